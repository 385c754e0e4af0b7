#!/usr/bin/env python3
"""Writes the stand-in USB driver packages of download-server/drivers.

The makers' packages are Windows installers and are not served here; these
small text files (and zip archives of them) take their place. driver-setup
(platform/programs/driver-setup) accepts them in place of the makers'
installers. The output is byte-for-byte the same on every run (stored zip
entries, fixed dates), so the digests in device/DriverDownloader.cpp stay
valid; print them with --digests after a change.
"""
import hashlib
import os
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, os.pardir, "download-server", "drivers")

SONY_LISTS = {
    "sa0107": "5189 6189 8189 518a 618a 818a 518d 618d 818d 5193 6193 8193 5194 6194 8194 5197 6197 8197 "
              "5198 6198 8198",
    "sa0111": "51af 61af 81af f1af 51b0 61b0 81b0 91b0 d1b0 f1b0 51b1 61b1 81b1 f1b1 51b2 61b2 81b2 91b2 "
              "d1b2 f1b2 51b3 61b3 81b3 f1b3 51ba 61ba 81ba f1ba 51bb 61bb 81bb f1bb 51bf 61bf 81bf f1bf "
              "51c0 61c0 81c0 f1c0",
    "sa0113": "51d9 61d9 81d9 51da 61da 81da 51db 61db 81db",
    "so0106": "51aa 61aa 81aa 51ab 61ab 81ab 51b8 61b8 81b8",
}


def package_text(maker, vendor, installer, products=None):
    lines = [
        "stand-in driver package 1",
        "maker: " + maker,
        "vendor: " + vendor,
        "installer: " + installer,
    ]
    if products:
        lines.append("products: " + products)
    lines += [
        "",
        "This file holds no driver and is no program. driver-setup takes it in",
        "place of the maker's installer and records the vendor id; nothing is",
        "installed on the computer.",
        "",
    ]
    return "\n".join(lines).encode("ascii")


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def write_zip(name, entries):
    path = os.path.join(OUT, name)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as z:
        for entry, data in entries:
            info = zipfile.ZipInfo(entry, date_time=(2020, 1, 1, 0, 0, 0))
            info.external_attr = 0o644 << 16
            info.create_system = 3
            z.writestr(info, data)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("SAMSUNG_USB_Driver_for_Mobile_Phones.exe",
          package_text("Samsung", "04e8", "SAMSUNG_USB_Driver_for_Mobile_Phones.exe"))
    write("HTCDriver_4.5.0.001_20130819.exe", package_text("HTC", "0bb4", "HTCDriver_4.5.0.001_20130819.exe"))
    write("LGMobileDriver_WHQL_Ver_4.0.4.exe", package_text("LG", "1004", "LGMobileDriver_WHQL_Ver_4.0.4.exe"))
    for bits in ("32", "64"):
        write("Motorola_Mobile_Drivers_%sbit.msi" % bits,
              package_text("Motorola", "22b8", "Motorola_Mobile_Drivers_%sbit.msi" % bits))
    for name, products in SONY_LISTS.items():
        write_zip(name + ".zip", [(name + "adb.inf", package_text("Sony", "0fce", name + "adb.inf", products))])
    write_zip("huawei.4.0.5.300.zip", [("DriverSetup.exe", package_text("Huawei", "12d1", "DriverSetup.exe"))])
    if "--digests" in sys.argv:
        for name in sorted(os.listdir(OUT)):
            path = os.path.join(OUT, name)
            if os.path.isfile(path) and not name.endswith(".cmake"):
                with open(path, "rb") as f:
                    print(hashlib.md5(f.read()).hexdigest(), name)


if __name__ == "__main__":
    main()
