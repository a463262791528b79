#!/bin/sh
# Regenerates po/kestrom.pot from the code and the forms and merges it into
# every po/<code>.po. Run from anywhere; needs xgettext, msgmerge, python3.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
cd "$root"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Texts of the forms: every <string> of a .ui file that is not marked
# notr="true", written as tr_() calls so that xgettext reads them like code.
find model device files ui simulation -name '*.ui' 2>/dev/null | sort > "$tmp/forms"
python3 - "$tmp/forms" "$tmp/forms.cpp" <<'PY'
import sys, xml.etree.ElementTree as ET
forms, out = sys.argv[1], sys.argv[2]
with open(out, "w", encoding="utf-8") as f:
    for path in open(forms, encoding="utf-8").read().split():
        f.write("// %s\n" % path)
        for s in ET.parse(path).iter("string"):
            if s.get("notr") == "true" or not s.text:
                continue
            text = s.text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\r", "\\r")
            f.write('tr_("%s");\n' % text)
PY

find model device files ui simulation \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort > "$tmp/sources"
echo "$tmp/forms.cpp" >> "$tmp/sources"

xgettext --from-code=UTF-8 --language=C++ -k --keyword=tr_ --no-location --sort-output \
    --package-name=Plexa --package-version=2.0 --msgid-bugs-address= \
    --files-from="$tmp/sources" --output="$tmp/kestrom.pot" 2> "$tmp/xgettext.log" || { cat "$tmp/xgettext.log"; exit 1; }
# Some ids hold "\n\r" on purpose and no bug address is wanted; other warnings
# are shown.
grep -v -e "should not contain the '\\\\r'" -e "msgid-bugs-address" -e "Makevars" -e "MSGID_BUGS_ADDRESS" \
    -e "specify an --msgid" "$tmp/xgettext.log" >&2 || true
# The header's charset placeholder: the catalogs are UTF-8.
sed -e 's/charset=CHARSET/charset=UTF-8/' "$tmp/kestrom.pot" > "$here/kestrom.pot"

for po in "$here"/*.po; do
    [ -e "$po" ] || continue
    msgmerge --quiet --update --backup=none --no-fuzzy-matching --no-location --sort-output "$po" "$here/kestrom.pot"
done
