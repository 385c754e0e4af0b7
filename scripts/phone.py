#!/usr/bin/env python3
"""Plugs virtual phones into the phones folder the program watches, pulls
them out again, and reads and sets the program's application parameters.

    phone.py plug KIND [NAME]    a phone of KIND in folder NAME (default: KIND)
    phone.py pull NAME           removes phone folder NAME
    phone.py root NAME           roots phone NAME, as the user's root tools would
    phone.py folder              prints the phones folder
    phone.py param get KEY       prints an application parameter
    phone.py param set KEY VALUE sets one ("Device/demoPhone" "false")

The program keeps its settings with QSettings in
$XDG_CONFIG_HOME/PhoneRecover/PhoneRecover.conf (~/.config by default), its
application parameters in the group "<product id>/params"; the product file
is chosen as the program chooses it: APP_PRODUCT_FILE, the setting
"productFile", the application folder's (APP_FOLDER, else build/PhoneRecover). The phones folder is the parameter
"Device/phonesFolder", else "phones" in the product data folder.
"""

import configparser
import json
import os
import re
import shutil
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEMO = os.path.join(ROOT, "resources", "phones", "demo")
DATA_FILES = ("contacts.json", "messages.json", "calllogs.json", "whatsapp.json", "media.json")
NAME = re.compile(r"^[A-Za-z0-9][A-Za-z0-9._-]{0,63}$")

# Descriptions of each kind (docs/virtual-phone.md); every kind carries the
# demo phone's data, so that its road ends in a scan with something to show.
KINDS = {
    # Ready over USB with debugging on, Android 9: a standard scan (no
    # rooting from Android 7 on), then the deep-scan offer; backup, restore.
    "ready": {"androidVersion": "9", "status": 3, "message": 13},
    # In download mode, a model with a package on the download server; after
    # a good flash it restarts in Kestro mode and is scanned.
    "broken": {"model": "SM-G900F", "maker": "SAMSUNG", "status": 9, "message": 33,
               "arrival": False, "flash": {"stepMs": 5, "restartMs": 300}},
    # USB debugging off; switched on 8 s after it is plugged in.
    "no-debugging": {"status": 2, "message": 12,
                     "script": [{"afterMs": 8000, "message": 13, "status": 3}]},
    # The computer not authorised on the phone; authorised 5 s later.
    "unauthorised": {"status": 2, "message": 15,
                     "script": [{"afterMs": 5000, "message": 13, "status": 3}]},
    # Needs the maker's USB driver (until its vendor id is listed as installed).
    "needs-driver": {"vid": "04e8", "pid": "6860", "driver": "missing", "status": 3, "message": 13},
    # Refuses every companion-app permission it is asked for.
    "refuses-permissions": {"status": 3, "message": 13,
                            "permissions": {"0": False, "1": False, "2": False, "3": False},
                            "permissionRequest": {"answer": "deny", "delayMs": 300}},
}


class Failure(Exception):
    pass


def home():
    return os.path.expanduser("~")


def config_file():
    base = os.environ.get("XDG_CONFIG_HOME") or os.path.join(home(), ".config")
    return os.path.join(base, "PhoneRecover", "PhoneRecover.conf")


def data_home():
    return os.environ.get("XDG_DATA_HOME") or os.path.join(home(), ".local", "share")


# QSettings' INI form: "[section]" is a key's first part, the rest is joined
# by backslashes; a value may be quoted and carries C-like escapes
# ("\x<hex>" for characters outside ASCII).
def read_settings():
    parser = configparser.RawConfigParser(delimiters=("=",), strict=False, interpolation=None,
                                          comment_prefixes=(";",), empty_lines_in_values=False)
    parser.optionxform = str
    path = config_file()
    if os.path.exists(path):
        with open(path, encoding="utf-8", errors="surrogateescape") as f:
            parser.read_file(f)
    return parser


def split_key(key):
    parts = key.split("/")
    if len(parts) == 1:
        return "General", key
    return parts[0], "\\".join(parts[1:])


def unescape(raw):
    out, quoted, i = [], False, 0
    escapes = {"a": "\a", "b": "\b", "f": "\f", "n": "\n", "r": "\r", "t": "\t", "v": "\v",
               "0": "\0", "\\": "\\", "\"": "\"", "'": "'", "?": "?", ";": ";", ",": ","}
    while i < len(raw):
        c = raw[i]
        if c == "\"":
            quoted = not quoted
        elif c == "\\" and i + 1 < len(raw):
            i += 1
            c = raw[i]
            if c == "x":
                j = i + 1
                while j < len(raw) and raw[j] in "0123456789abcdefABCDEF":
                    j += 1
                if j > i + 1:
                    out.append(chr(int(raw[i + 1:j], 16)))
                i = j
                continue
            out.append(escapes.get(c, c))
        else:
            out.append(c)
        i += 1
    return "".join(out)


def escape(value):
    if re.fullmatch(r"[A-Za-z0-9_./~+-]*", value):
        return value
    out, hex_before = ["\""], False
    for c in value:
        if hex_before and c in "0123456789abcdefABCDEF":
            out.append("\"\"")  # ends the escape's hex digits
        hex_before = False
        if c in "\\\"":
            out.append("\\" + c)
        elif c == "\n":
            out.append("\\n")
        elif c == "\t":
            out.append("\\t")
        elif ord(c) < 0x20 or ord(c) > 0x7e:
            out.append("\\x%x" % ord(c))
            hex_before = True
        else:
            out.append(c)
    out.append("\"")
    return "".join(out)


def setting(parser, key):
    section, option = split_key(key)
    if parser.has_option(section, option):
        return unescape(parser.get(section, option))
    return None


def set_setting(key, value):
    parser = read_settings()
    section, option = split_key(key)
    if not parser.has_section(section):
        parser.add_section(section)
    parser.set(section, option, escape(value))
    path = config_file()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    fd, temp = tempfile.mkstemp(prefix=".PhoneRecover.", dir=os.path.dirname(path))
    with os.fdopen(fd, "w", encoding="utf-8", errors="surrogateescape") as f:
        parser.write(f, space_around_delimiters=False)
    os.replace(temp, path)


def product_id(parser):
    path = os.environ.get("APP_PRODUCT_FILE") or setting(parser, "productFile")
    if not path:
        app = os.environ.get("APP_FOLDER") or os.path.join(ROOT, "build", "PhoneRecover")
        path = os.path.join(app, "resources", "product", "product.json")
        if not os.path.exists(path):
            path = os.path.join(ROOT, "resources", "product", "product.json")
    try:
        with open(path, encoding="utf-8") as f:
            return str(json.load(f).get("productID", ""))
    except (OSError, ValueError, AttributeError):
        return ""


def param_key(parser, key):
    return (product_id(parser) or "product") + "/params/" + key


def phones_folder():
    parser = read_settings()
    folder = setting(parser, param_key(parser, "Device/phonesFolder"))
    if folder:
        return folder
    name = (product_id(parser) or "default").replace("/", "_")
    return os.path.join(data_home(), "PhoneRecover", name, "phones")


def checked_name(name):
    if not NAME.match(name):
        raise Failure("a phone name is letters, digits, '.', '_' and '-' (not first), at most 64: %r" % name)
    return name


def serial_of(name):
    return re.sub(r"[^A-Z0-9]", "", name.upper()) or "PHONE"


def plug(kind, name=None):
    if kind not in KINDS:
        raise Failure("unknown kind %r; kinds: %s" % (kind, ", ".join(KINDS)))
    folder = phones_folder()
    os.makedirs(folder, exist_ok=True)
    if name is None:
        name, n = kind, 1
        while os.path.exists(os.path.join(folder, name)):
            n += 1
            name = "%s-%d" % (kind, n)
    target = os.path.join(folder, checked_name(name))
    if os.path.lexists(target):
        raise Failure("%s is plugged in already (%s)" % (name, target))

    with open(os.path.join(DEMO, "device.json"), encoding="utf-8") as f:
        description = json.load(f)
    description.pop("deviceId", None)
    description.update(json.loads(json.dumps(KINDS[kind])))
    description["serial"] = serial_of(name)
    description["description"] = "Virtual phone (%s)" % kind

    # Laid out under a hidden name (the device centre skips those) and
    # renamed in, so that it is never seen half-written.
    staging = tempfile.mkdtemp(prefix="." + name + ".", dir=folder)
    try:
        for f in DATA_FILES:
            if os.path.exists(os.path.join(DEMO, f)):
                shutil.copyfile(os.path.join(DEMO, f), os.path.join(staging, f))
        shutil.copytree(os.path.join(DEMO, "storage"), os.path.join(staging, "storage"), symlinks=True)
        with open(os.path.join(staging, "device.json"), "w", encoding="utf-8") as f:
            json.dump(description, f, indent=2)
        os.chmod(staging, 0o755)
        os.rename(staging, target)
    except BaseException:
        shutil.rmtree(staging, ignore_errors=True)
        raise
    print("plugged %s: %s (serial %s)" % (kind, target, description["serial"]))


def pull(name):
    folder, target = phone_folder(name)
    # Renamed out of sight first: the device centre sees it go at once.
    gone = tempfile.mkdtemp(prefix="." + name + ".pulled.", dir=folder)
    os.rename(target, os.path.join(gone, name))
    shutil.rmtree(gone)
    print("pulled %s" % name)


def phone_folder(name):
    folder = phones_folder()
    target = os.path.join(folder, checked_name(name))
    if os.path.islink(target) or not os.path.isfile(os.path.join(target, "device.json")):
        plugged = sorted(n for n in os.listdir(folder) if not n.startswith(".")
                         and os.path.isfile(os.path.join(folder, n, "device.json"))) \
            if os.path.isdir(folder) else []
        raise Failure("no phone %r in %s; plugged: %s" % (name, folder, ", ".join(plugged) or "none"))
    return folder, target


def root(name):
    _, target = phone_folder(name)
    path = os.path.join(target, "device.json")
    with open(path, encoding="utf-8") as f:
        description = json.load(f)
    if not isinstance(description.get("root"), dict):
        description["root"] = {}
    description["root"]["rooted"] = True
    # Written beside and renamed over, so the device centre never reads half of it.
    fd, temp = tempfile.mkstemp(prefix=".device.", dir=target)
    with os.fdopen(fd, "w", encoding="utf-8") as f:
        json.dump(description, f, indent=2)
    os.chmod(temp, 0o644)
    os.replace(temp, path)
    print("rooted %s" % name)


def usage():
    print(__doc__.split("\n\n")[1], file=sys.stderr)
    print("kinds: " + ", ".join(KINDS), file=sys.stderr)
    return 2


def main(args):
    try:
        if len(args) in (2, 3) and args[0] == "plug":
            plug(*args[1:])
        elif len(args) == 2 and args[0] == "pull":
            pull(args[1])
        elif len(args) == 2 and args[0] == "root":
            root(args[1])
        elif args == ["folder"]:
            print(phones_folder())
        elif len(args) == 3 and args[:2] == ["param", "get"]:
            parser = read_settings()
            value = setting(parser, param_key(parser, args[2]))
            if value is None:
                return 1
            print(value)
        elif len(args) == 4 and args[:2] == ["param", "set"]:
            if not re.fullmatch(r"[A-Za-z0-9_]+(/[A-Za-z0-9_]+)*", args[2]):
                raise Failure("a parameter key is names joined by '/': %r" % args[2])
            set_setting(param_key(read_settings(), args[2]), args[3])
        else:
            return usage()
    except Failure as e:
        print("phone: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
