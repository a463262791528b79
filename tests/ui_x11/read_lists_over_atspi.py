#!/usr/bin/python3
"""Reads the windows and drop-down lists of one running program over AT-SPI,
as a screen reader does, for the test that drives the program's windows.

Called with the program's process id. Prints "ready" once the program is on
the accessibility bus, then answers each line "read" on standard input with
one JSON line:
- "combos": every combo box that is showing, with its name, the text of its
  Text interface (null without one), the names of the entries its list child
  marks as selected, and the names of the objects it is labelled by;
- "announced": the list entries the program has told the bus are selected
  now (an event a screen reader speaks), since the previous answer;
each line "news" with the "announced" part alone; each line "windows" with
the names of the windows that are showing ("windows"), as a screen reader
names a window; and each line "entries" followed by a JSON object
{"window": name, "list": name} with the lists of the showing combo boxes of
that name in the showing windows of that name, as a screen reader reads an
open list: every entry's name and the entries it marks as selected
("lists", one per box). Ends at "quit" or at the end of its input.
"""

import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# A slow machine may take long to start the bus and the program, and to
# answer.
FIND_PROGRAM_SECONDS = 120
ANSWER_MS = 60000

# Item containers: their children are entries or cells, never lists.
ITEM_CONTAINERS = {
    Atspi.Role.TABLE,
    Atspi.Role.TREE_TABLE,
    Atspi.Role.TREE,
    Atspi.Role.LIST,
    Atspi.Role.LIST_BOX,
    Atspi.Role.MENU_BAR,
    Atspi.Role.MENU,
}

# Children of the application that are no windows of a user's: the popup
# menus that are open, and tool tips.
NOT_WINDOWS = {Atspi.Role.MENU, Atspi.Role.TOOL_TIP}


def find_program(pid):
    deadline = time.monotonic() + FIND_PROGRAM_SECONDS
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except GLib.Error:
                pass
        time.sleep(0.2)
    return None


def showing(obj):
    return obj.get_state_set().contains(Atspi.StateType.SHOWING)


def list_entries(obj):
    """The entries of a combo box's list child and those it marks as
    selected."""
    entries = []
    selected = []
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is None or child.get_role() != Atspi.Role.LIST:
            continue
        for j in range(child.get_child_count()):
            entry = child.get_child_at_index(j)
            if entry is None:
                continue
            entries.append(entry.get_name())
            if entry.get_state_set().contains(Atspi.StateType.SELECTED):
                selected.append(entry.get_name())
    return entries, selected


def combo_box(obj):
    text = None
    if "Text" in obj.get_interfaces():
        text = Atspi.Text.get_text(obj, 0, Atspi.Text.get_character_count(obj))
    _, selected = list_entries(obj)
    labels = []
    for relation in obj.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            labels += [relation.get_target(k).get_name() for k in range(relation.get_n_targets())]
    return {"name": obj.get_name(), "text": text, "selected": selected, "labelledBy": labels}


def combo_boxes(obj, found):
    """Collects the combo boxes that are showing."""
    role = obj.get_role()
    if role != Atspi.Role.APPLICATION and not showing(obj):
        return
    if role == Atspi.Role.COMBO_BOX:
        found.append(obj)
        return
    if role in ITEM_CONTAINERS:
        return
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is not None:
            combo_boxes(child, found)


def windows(app):
    """The windows that are showing."""
    found = []
    for i in range(app.get_child_count()):
        child = app.get_child_at_index(i)
        if child is not None and child.get_role() not in NOT_WINDOWS and showing(child):
            found.append(child)
    return found


class Reader:
    def __init__(self, app):
        self.app = app
        self.announced = []

    def on_event(self, event):
        if event.type != "object:state-changed:selected" or event.detail1 != 1 or event.source is None:
            return
        # Read at once: a list filled anew drops its old entries. While the
        # program is busy the question waits for it.
        try:
            if event.source.get_role() == Atspi.Role.LIST_ITEM:
                self.announced.append(event.source.get_name())
        except GLib.Error:
            pass  # gone already

    def news(self):
        # The events the program sent before the question come in before
        # its answer to a question of ours: take them in first.
        window = self.app.get_child_at_index(0)
        if window is not None and "Component" in window.get_interfaces():
            Atspi.Component.get_extents(window, Atspi.CoordType.SCREEN)
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        announced, self.announced = self.announced, []
        return announced

    def answer(self, command):
        if command == "news":
            return json.dumps({"announced": self.news()})
        announced = self.news()
        if command == "windows":
            return json.dumps({"windows": [w.get_name() for w in windows(self.app)], "announced": announced})
        found = []
        if command.startswith("entries "):
            wanted = json.loads(command[len("entries "):])
            for window in windows(self.app):
                if window.get_name() == wanted["window"]:
                    combo_boxes(window, found)
            lists = []
            for obj in found:
                if obj.get_name() == wanted["list"]:
                    entries, selected = list_entries(obj)
                    lists.append({"entries": entries, "selected": selected})
            return json.dumps({"lists": lists, "announced": announced})
        combo_boxes(self.app, found)
        return json.dumps({"combos": [combo_box(obj) for obj in found], "announced": announced})


def main():
    Atspi.init()
    Atspi.set_timeout(ANSWER_MS, FIND_PROGRAM_SECONDS * 1000)
    app = find_program(int(sys.argv[1]))
    if app is None:
        print("program not found on the accessibility bus", flush=True)
        return 1
    reader = Reader(app)
    # As a screen reader does: it listens to what changes and keeps what it
    # has read (the library keeps it while its event loop runs), so a list
    # that changes without telling is read as it was.
    listener = Atspi.EventListener.new(reader.on_event)
    for event in ("object:state-changed", "object:property-change", "object:children-changed"):
        listener.register(event)

    def on_input(source, condition):
        line = sys.stdin.readline()
        command = line.strip()
        if not line or command == "quit":
            Atspi.event_quit()
            return False
        if command in ("read", "news", "windows") or command.startswith("entries "):
            print(reader.answer(command), flush=True)
        return True

    GLib.io_add_watch(sys.stdin, GLib.PRIORITY_DEFAULT, GLib.IOCondition.IN | GLib.IOCondition.HUP, on_input)
    print("ready", flush=True)
    Atspi.event_main()
    return 0


if __name__ == "__main__":
    sys.exit(main())
