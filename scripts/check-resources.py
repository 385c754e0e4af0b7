#!/usr/bin/env python3
"""Checks that every resource file the program names is in the application folder.

Names come from
  - the forms (resources/forms/*.ui): pixmaps and icons;
  - the skin sheets (resources/skins/*/*.qss): url(...) and the qproperty
    values that name files under $RES or $SKIN (lists split at "*" and "|");
  - the code: paths added to a resource lookup of YvResourceMgr
    (resourcesPath(), productResourceRoot(), skinDir()) and literal
    "images/..." paths.
A name with "%1" is a pattern: at least one file must match it. A skin value
without an extension names a folder or a file-name prefix (such as
".../permission" for "permission_0.png"); a code path without an extension
names a folder the program may fill itself and is not checked. Every picture
(.png, .gif, .jpg) found needs its "@2x" twin beside it. Each missing file is
printed with the place that names it; the exit code is 1 when any is missing.

    python3 scripts/check-resources.py --app APP_FOLDER [--root DIR]

APP_FOLDER is the built application folder (its resources/ is checked), DIR
the source tree (default: the repository).
"""
import argparse
import glob
import os
import re
import sys

CODE_DIRS = ["app", "ui", "device", "startup", "review", "backup", "broken", "net", "platform"]
PICTURES = (".png", ".gif", ".jpg", ".jpeg")
LOOKUP = re.compile(r'YvResourceMgr::(?:resourcesPath|productResourceRoot|skinDir)\([^)]*\)\s*\+\s*'
                    r'(?:QStringLiteral|QLatin1String|QString)?\(?\s*"([^"]+)"')
LITERAL = re.compile(r'"/?(images/[^"]+)"')
URL = re.compile(r'url\(\s*["\']?([^)"\']+)["\']?\s*\)')
QPROPERTY = re.compile(r'qproperty-[\w-]+\s*:\s*"([^"]*\$(?:RES|SKIN)[^"]*)"')
UI_PIXMAP = re.compile(r'<(?:pixmap|normaloff|normalon|disabledoff|disabledon|activeoff|activeon|'
                       r'selectedoff|selectedon|iconset)[^>]*>([^<]+)<')


def line_of(text, pos):
    return text.count("\n", 0, pos) + 1


def twin(path):
    stem, ext = os.path.splitext(path)
    return stem + "@2x" + ext


class Checker:
    def __init__(self, resources):
        self.resources = resources
        self.problems = []
        self.names = 0

    def missing(self, name, where):
        self.problems.append("missing: %s (named by %s)" % (name, where))

    def file(self, relative, where, pattern_ok=True, folder_ok=False, prefix_ok=False):
        """Checks one resource path relative to the resources folder."""
        self.names += 1
        relative = relative.lstrip("/")
        path = os.path.join(self.resources, relative)
        if pattern_ok and "%" in relative:
            matches = [m for m in glob.glob(re.sub(r"%\d", "*", path)) if "@2x" not in os.path.basename(m)]
            if not matches:
                self.missing(relative, where)
            for m in matches:
                self.pictureTwin(m, where)
            return
        if os.path.isfile(path):
            self.pictureTwin(path, where)
            return
        if folder_ok and os.path.isdir(path):
            return
        if prefix_ok:
            matches = [m for m in glob.glob(path + "*") if os.path.isfile(m) and "@2x" not in m]
            if matches:
                for m in matches:
                    self.pictureTwin(m, where)
                return
        self.missing(relative, where)

    def pictureTwin(self, path, where):
        if path.lower().endswith(PICTURES) and not os.path.isfile(twin(path)):
            self.missing(os.path.relpath(twin(path), self.resources), where)


def check_sheets(root, checker):
    for sheet in sorted(glob.glob(os.path.join(root, "resources", "skins", "*", "*.qss"))):
        skin = os.path.basename(os.path.dirname(sheet))
        text = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), open(sheet, encoding="utf-8").read(),
                      flags=re.S)
        where = os.path.relpath(sheet, root)

        def resolve(value):
            value = value.replace("$SKIN", "$RES/skins/" + skin)
            return value.split("$RES", 1)[1] if "$RES" in value else None

        for m in URL.finditer(text):
            relative = resolve(m.group(1))
            if relative is not None:
                checker.file(relative, "%s:%d" % (where, line_of(text, m.start())))
        for m in QPROPERTY.finditer(text):
            # A value may list several files, separated by "*" or "|".
            for value in re.split(r"[*|]", m.group(1)):
                relative = resolve(value)
                if relative is None:
                    continue
                has_ext = bool(os.path.splitext(relative)[1])
                checker.file(relative, "%s:%d" % (where, line_of(text, m.start())), folder_ok=not has_ext,
                             prefix_ok=not has_ext)


def check_forms(root, checker):
    for form in sorted(glob.glob(os.path.join(root, "resources", "forms", "*.ui"))):
        text = open(form, encoding="utf-8").read()
        for m in UI_PIXMAP.finditer(text):
            value = m.group(1).strip()
            if not value:
                continue
            value = re.sub(r"^(\.\./)+", "", value.replace(":/", "", 1) if value.startswith(":/") else value)
            checker.file(value, "%s:%d" % (os.path.relpath(form, root), line_of(text, m.start())))


def check_code(root, checker):
    for folder in CODE_DIRS:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                text = open(path, encoding="utf-8", errors="replace").read()
                where = os.path.relpath(path, root)
                seen = set()
                for regex in (LOOKUP, LITERAL):
                    for m in regex.finditer(text):
                        relative = m.group(1).lstrip("/")
                        if relative in seen or not os.path.splitext(relative)[1]:
                            continue
                        seen.add(relative)
                        checker.file(relative, "%s:%d" % (where, line_of(text, m.start())))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True, help="the application folder (holds resources/)")
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    checker = Checker(os.path.join(os.path.abspath(args.app), "resources"))
    check_sheets(root, checker)
    check_forms(root, checker)
    check_code(root, checker)
    for line in checker.problems:
        print(line)
    print("resources: %d names, %s" % (checker.names,
                                        "ok" if not checker.problems else "%d missing" % len(checker.problems)))
    return 1 if checker.problems else 0


if __name__ == "__main__":
    sys.exit(main())
