#!/usr/bin/env python3
"""Checks that every text of the program is translated in every shipped language.

lupdate collects the texts of the sources and forms into a temporary file
(the shipped .ts files are never rewritten); every (context, source) it finds
must have a finished, non-empty translation in one of the shipped
<area>_<language>.ts files of each language, and no shipped file may hold an
unfinished entry. When DIR holds the table of areas
(scripts/translation-areas.txt, which scripts/update-translations.sh reads
too), every shipped file must belong to an area of the table, every area must
ship both languages and every file the table lists must exist. Each problem
is printed; the exit code is 1 when there is any.

    python3 scripts/check-translations.py [--root DIR] [--lupdate PROGRAM]

DIR (default: the repository) holds the sources in SOURCE_DIRS and the
translations in resources/translations.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SOURCE_DIRS = ["app", "ui", "device", "startup", "review", "backup", "broken", "net", "platform",
               "resources/forms"]
TS_DIR = "resources/translations"
AREA_TABLE = "scripts/translation-areas.txt"
LANGUAGES = ["de", "en"]


def read_areas(path):
    """The table of areas: area -> listed files (None for an area kept by hand)."""
    areas = {}
    with open(path, encoding="utf-8") as table:
        for line in table:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            area, _, files = line.partition(":")
            files = files.split()
            areas[area.strip()] = None if files == ["by-hand"] else files
    return areas


def area_problems(root, ts_dir):
    table = os.path.join(root, AREA_TABLE)
    if not os.path.exists(table):
        return []
    areas = read_areas(table)
    problems = []
    for area in sorted(areas):
        for language in LANGUAGES:
            if not os.path.exists(os.path.join(ts_dir, "%s_%s.ts" % (area, language))):
                problems.append("area %s: no %s_%s.ts" % (area, area, language))
        for name in areas[area] or []:
            if not os.path.exists(os.path.join(root, name)):
                problems.append("area %s: no file %s" % (area, name))
    for name in sorted(os.listdir(ts_dir)):
        base, ext = os.path.splitext(name)
        if ext == ".ts" and "_" in base and base.rsplit("_", 1)[0] not in areas:
            problems.append("%s: in no area of %s" % (name, AREA_TABLE))
    return problems


def messages(path):
    """Yields (context, source, translation element) of a .ts file."""
    root = ET.parse(path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            source = message.findtext("source", "")
            comment = message.findtext("comment")
            key = (name, source if comment is None else source + "\x00" + comment)
            yield key, message.find("translation")


def finished(translation):
    if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
        return False
    forms = translation.findall("numerusform")
    if forms:
        return all((f.text or "").strip() for f in forms)
    return bool((translation.text or "").strip())


def shown(key):
    context, source = key
    return "%s: %r" % (context, source.replace("\x00", " / "))


def collect_texts(root, lupdate, work):
    dirs = [d for d in SOURCE_DIRS if os.path.isdir(os.path.join(root, d))]
    target = os.path.join(work, "all.ts")
    cmd = [lupdate, "-silent", "-no-obsolete", "-locations", "none", "-I", root,
           "-I", os.path.join(root, "platform")] + [os.path.join(root, d) for d in dirs] + ["-ts", target]
    result = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, universal_newlines=True)
    if result.returncode != 0 or not os.path.exists(target):
        sys.stderr.write(result.stderr)
        raise SystemExit("lupdate failed")
    return {key for key, _ in messages(target)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--lupdate", default=os.environ.get("LUPDATE") or shutil.which("lupdate") or "lupdate")
    args = parser.parse_args()
    root = os.path.abspath(args.root)

    ts_dir = os.path.join(root, TS_DIR)
    done = {}  # language -> finished keys
    problems = area_problems(root, ts_dir)
    for name in sorted(os.listdir(ts_dir)):
        base, ext = os.path.splitext(name)
        if ext != ".ts" or "_" not in base:
            continue
        language = base.rsplit("_", 1)[1]
        keys = done.setdefault(language, set())
        for key, translation in messages(os.path.join(ts_dir, name)):
            if translation is not None and translation.get("type") == "unfinished":
                problems.append("%s: unfinished: %s" % (name, shown(key)))
            elif finished(translation):
                keys.add(key)

    with tempfile.TemporaryDirectory() as work:
        texts = collect_texts(root, args.lupdate, work)
    for language in sorted(done):
        for key in sorted(texts - done[language]):
            problems.append("missing %s: %s" % (language, shown(key)))

    for line in problems:
        print(line)
    print("translations: %d texts, languages %s: %s" % (len(texts), ", ".join(sorted(done)),
                                                        "ok" if not problems else "%d problems" % len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
