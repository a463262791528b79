#pragma once

// Every window of the program, opened as a user opens it: the main window
// with each of its pages (and their own tabs) for the device types given,
// filled with a project that uses every part of the page, one showing per
// page that looks different; the popup editors and the calendar; the
// dialogs through their commands and buttons, with the windows they open in
// turn; and every other window the main window owns, as it is. The
// screenshot gallery takes its pictures from it, and the checks over every
// window look at the same windows, so a new window is met by both.
//
// Needs the program's windows created and started (the main window shown
// with a project) and the messages answered.

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <set>
#include <vector>

class QWidget;

enum class TWindowKind {
    Page, // the main window showing a page; Name is "main-<sheet>[.<tab>]"
    Editor, // a popup editor or the calendar, shown on its own
    Dialog, // a window opened by a command or a button, or shown as it is
};

struct TWindowVisit {
    QWidget* Window = nullptr;
    QString Name; // the window's picture name
    TWindowKind Kind = TWindowKind::Dialog;
    int DeviceType = 0;
    QString Variant; // "a" for the pages of a project with an astro channel
    bool AsItIs = false; // shown on its own, not through a command
};

class TWindowWalker {
public:
    struct Options {
        // The device types whose pages are shown, and which the dialogs'
        // commands may use; empty: every type a project can be of.
        std::vector<int> DeviceTypes;
        // Input that only gives the windows more to show: a channel made an
        // astro channel, the user's own summer/winter rule chosen, a holiday
        // set copied into an own one and named. Off for a check that no
        // input may precede.
        bool Fill = true;
    };

    explicit TWindowWalker(Options options);

    // While a window is shown.
    std::function<void(const TWindowVisit&)> OnWindow;
    // Around each window: before its command (or page, or showing) runs,
    // and once it is closed again (a page: still shown, nothing typed).
    std::function<void(const QString& name)> BeforeOpen;
    std::function<void(const QString& name)> AfterClose;

    // The main window's pages for every device type.
    void Pages();
    // The popup editors and the calendar.
    void Editors();
    // Every dialog through its command or button, the print preview, and a
    // message (the save question of File > New).
    void CommandDialogs();
    // Every window the main window owns that none of the above showed.
    void OtherWindows();
    // All of the above, in this order.
    void All();

    // Windows named but not opened: no device type offers their command.
    const QStringList& Missed() const { return missed_; }
    // Windows without a single control (not built yet).
    const QStringList& Empty() const { return empty_; }

    // The device types offered by the device choice, in its order, and
    // every type a project can be of (those first).
    static std::vector<int> OfferedDeviceTypes();
    static std::vector<int> AllDeviceTypes();
    // A project of the type that fills every page, opened as a loaded file.
    static void LoadRichProject(int type);
    static void Settle();

private:
    void TakePages(int type, const QString& variant, std::set<QString>& seen);
    static bool PickOnItsPage(const char* name, int index);
    void Visit(QWidget* w, const QString& name, TWindowKind kind, const QString& variant = {});
    void Modal(const QString& picture, const std::function<void()>& open,
        const std::function<void(QWidget*)>& prepare = {}, const std::function<void(QWidget*)>& then = {});
    void Command(const char* action, const QString& picture, const std::function<void(QWidget*)>& prepare = {},
        const std::function<void(QWidget*)>& then = {});
    void PageButton(const QString& button, const QString& picture, const std::function<void(QWidget*)>& then = {});
    void OpenedBy(const QString& button, void (*routine)(), const QString& picture,
        const std::function<void(QWidget*)>& then = {});
    bool UseTypeFor(const QStringList& pictures, const std::function<bool()>& ready);
    bool UseTypeWhere(const std::function<bool()>& ready) const;
    void Before(const QString& name) const;
    void After(const QString& name) const;

    Options options_;
    std::vector<int> types_;
    QStringList missed_;
    QStringList empty_;
    std::set<QString> taken_;
};
