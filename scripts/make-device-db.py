#!/usr/bin/env python3
"""Builds resources/data/device.sqlite, the shipped device database.

Tables:
  info(key, value)            -- "schema" and "version" of the file
  vendor(vid, name)           -- USB vendor ids, four lower-case hex digits
  product(vid, pid, name)     -- known vendor/product id pairs

Run from the source tree: python3 scripts/make-device-db.py
"""
import os
import sqlite3
import sys

VERSION = "1"

VENDORS = [
    ("04e8", "Samsung", [("6860", "Galaxy (MTP, adb)"), ("6866", "Galaxy (PTP, adb)"),
                          ("685d", "Galaxy (download mode)")]),
    ("0bb4", "HTC", [("0c02", "Android phone (adb)"), ("0c87", "Android phone (MTP, adb)")]),
    ("0fce", "Sony", [("51e0", "Xperia (MTP, adb)"), ("61e0", "Xperia (adb)")]),
    ("1004", "LG", [("631c", "Android phone (MTP)"), ("633e", "Android phone (MTP, adb)")]),
    ("12d1", "Huawei", [("1052", "Android phone (adb)"), ("107e", "Android phone (MTP, adb)")]),
    ("18d1", "Google", [("4ee2", "Nexus/Pixel (MTP, adb)"), ("4ee7", "Pixel (adb)"),
                         ("d001", "Nexus (sideload)")]),
    ("22b8", "Motorola", [("2e76", "Android phone (MTP, adb)"), ("2e81", "Android phone (adb)")]),
    ("2717", "Xiaomi", [("ff48", "Android phone (MTP, adb)"), ("ff40", "Android phone (MTP)")]),
]


def build(path):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.executescript(
        """
        PRAGMA page_size = 4096;
        CREATE TABLE info (key TEXT PRIMARY KEY, value TEXT NOT NULL);
        CREATE TABLE vendor (vid TEXT PRIMARY KEY, name TEXT NOT NULL);
        CREATE TABLE product (
            vid TEXT NOT NULL REFERENCES vendor(vid),
            pid TEXT NOT NULL,
            name TEXT NOT NULL,
            PRIMARY KEY (vid, pid)
        );
        """
    )
    db.executemany("INSERT INTO info VALUES (?, ?)", [("schema", "1"), ("version", VERSION)])
    for vid, name, products in VENDORS:
        db.execute("INSERT INTO vendor VALUES (?, ?)", (vid, name))
        db.executemany("INSERT INTO product VALUES (?, ?, ?)", [(vid, pid, n) for pid, n in products])
    db.commit()
    db.execute("VACUUM")
    db.close()


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "data", "device.sqlite")
    build(out)
    print(out)
