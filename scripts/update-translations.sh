#!/usr/bin/env bash
# Collects the texts of the sources and forms into the translation files of
# each area (resources/translations/<area>_en.ts and <area>_de.ts) with
# lupdate; existing translations are kept, new texts come in unfinished.
# The areas and their files are the table scripts/translation-areas.txt.
# A text that another area already translates is left to that area (a file
# listed in several areas brings only its own area's texts). Fill the new
# texts (English: the source text) and run scripts/check-translations.py.
#   bash scripts/update-translations.sh [area...]   (default: every area)
# Areas marked "by-hand" in the table (brand keys built at run time) are
# never collected.
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=${LUPDATE:-lupdate}
LCONVERT=${LCONVERT:-lconvert}
TS=resources/translations
TABLE=scripts/translation-areas.txt

files_of() {
  sed -n -E "s/^$1:[[:space:]]*//p" "$TABLE"
}

areas=("$@")
if [ ${#areas[@]} -eq 0 ]; then
  mapfile -t areas < <(sed -n -E 's/^([a-z0-9]+):.*/\1/p' "$TABLE")
fi

for area in "${areas[@]}"; do
  files="$(files_of "$area")"
  if [ -z "$files" ]; then
    echo "update-translations: no area \"$area\" in $TABLE" >&2
    exit 1
  fi
  [ "$files" = by-hand ] && continue
  # shellcheck disable=SC2086
  "$LUPDATE" -silent -no-obsolete -locations none -I . -I platform $files \
    -ts "$TS/${area}_en.ts" "$TS/${area}_de.ts"
  for language in en de; do
    target="$TS/${area}_${language}.ts"
    if python3 - "$target" "$TS" "$language" <<'EOF'; then
import glob, os, sys
import xml.etree.ElementTree as ET

target, folder, language = sys.argv[1:4]

def key(context, message):
    comment = message.findtext("comment")
    source = message.findtext("source", "")
    return context.findtext("name", ""), source if comment is None else source + "\x00" + comment

others = set()
for path in glob.glob(os.path.join(folder, "*_%s.ts" % language)):
    if os.path.samefile(path, target):
        continue
    for context in ET.parse(path).getroot().iter("context"):
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is not None and translation.get("type") != "unfinished":
                others.add(key(context, message))

tree = ET.parse(target)
pruned = 0
for context in list(tree.getroot().iter("context")):
    for message in list(context.findall("message")):
        translation = message.find("translation")
        if translation is not None and translation.get("type") == "unfinished" and key(context, message) in others:
            context.remove(message)
            pruned += 1
for context in list(tree.getroot().findall("context")):
    if not context.findall("message"):
        tree.getroot().remove(context)
if pruned:
    tree.write(target, encoding="utf-8", xml_declaration=True)
sys.exit(0 if pruned else 1)
EOF
      # Back into lupdate's own layout.
      "$LCONVERT" -i "$target" -o "$target"
    fi
  done
done
