#!/usr/bin/env python3
"""Writes the demo phone's description, records and non-picture media into
resources/phones/demo. Pictures and video frames come first from
scripts/make-demo-assets.cpp (see there)."""
import base64, json, math, os, struct

ROOT = "resources/phones/demo"
STORAGE = ROOT + "/storage"
FRAMES = "/tmp/demo-frames"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def write_json(name, value):
    write(ROOT + "/" + name, (json.dumps(value, indent=2, ensure_ascii=False) + "\n").encode("utf-8"))


def wav(seconds, freq, rate=8000):
    n = int(seconds * rate)
    samples = b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * freq * i / rate))) for i in range(n))
    return (b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVE" + b"fmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16) + b"data" + struct.pack("<I", len(samples)) + samples)


def chunk(tag, data):
    pad = b"\0" if len(data) % 2 else b""
    return tag + struct.pack("<I", len(data)) + data + pad


def lst(kind, data):
    return b"LIST" + struct.pack("<I", len(data) + 4) + kind + data


def avi(frames, fps, width, height):
    """A Motion-JPEG AVI of the given JPEG frames."""
    us = int(1000000 / fps)
    big = max(len(f) for f in frames)
    avih = struct.pack("<IIIIIIIIII4I", us, big * fps, 0, 0x10, len(frames), 0, 1, big, width, height, 0, 0, 0, 0)
    strh = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", b"MJPG", 0, 0, 0, 0, 1, fps, 0, len(frames), big,
                       0xFFFFFFFF, 0, 0, 0, width, height)
    strf = struct.pack("<IiiHH4sIiiII", 40, width, height, 1, 24, b"MJPG", width * height * 3, 0, 0, 0, 0)
    hdrl = lst(b"hdrl", chunk(b"avih", avih) + lst(b"strl", chunk(b"strh", strh) + chunk(b"strf", strf)))
    movi_body = b""
    index = b""
    offset = 4
    for f in frames:
        c = chunk(b"00dc", f)
        index += struct.pack("<4sIII", b"00dc", 0x10, offset, len(f))
        movi_body += c
        offset += len(c)
    movi = lst(b"movi", movi_body)
    body = b"AVI " + hdrl + movi + chunk(b"idx1", index)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def pdf(lines):
    text = "BT /F1 14 Tf 50 780 Td 18 TL " + " ".join("(%s) '" % l.replace("(", "\\(").replace(")", "\\)") for l in lines) + " ET"
    objects = [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length %d >>\nstream\n%s\nendstream" % (len(text), text),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ]
    out = b"%PDF-1.4\n"
    offsets = []
    for i, o in enumerate(objects, 1):
        offsets.append(len(out))
        out += ("%d 0 obj\n%s\nendobj\n" % (i, o)).encode("latin-1")
    xref = len(out)
    out += ("xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)).encode()
    for off in offsets:
        out += ("%010d 00000 n \n" % off).encode()
    out += ("trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)).encode()
    return out


def main():
    frames = [open(os.path.join(FRAMES, "%02d.jpg" % i), "rb").read() for i in range(20)]
    write(STORAGE + "/Movies/Demo clip.avi", avi(frames, 10, 160, 120))
    write(STORAGE + "/Music/Demo tune.wav", wav(1.0, 440))
    write(STORAGE + "/Recordings/Voice 001.wav", wav(0.5, 660))
    write(STORAGE + "/WhatsApp/Media/WhatsApp Audio/AUD-20240520-WA0002.wav", wav(0.4, 520))
    write(STORAGE + "/Documents/Welcome.pdf", pdf(["Welcome to the demo phone.", "This document lives in Documents."]))
    write(STORAGE + "/Documents/notes.txt", b"Shopping: milk, bread, apples.\nCall the garage on Friday.\n")
    write(STORAGE + "/Download/old-report.txt", b"Quarterly report draft (deleted from the phone).\n")
    photo = base64.b64encode(open(os.path.join(FRAMES, "contact.jpg"), "rb").read()).decode()

    write_json("device.json", {
        "serial": "DEMO0123456789",
        "vid": "04E8", "pid": "6860", "deviceId": "usb:demo-1",
        "maker": "SAMSUNG", "model": "SM-N9005", "color": "Black",
        "description": "Samsung Galaxy Note 3 (demo phone)",
        "androidVersion": "5.0",
        "properties": {"0": "N9005XXUGBOK6", "3": "85", "4": "10240", "5": "32768", "8": "0", "9": "0",
                       "10": "/storage/emulated/0", "11": "en-US", "17": "Qualcomm MSM8974", "18": "4",
                       "21": "LRX21V.N9005XXUGBOK6", "22": "3.4.0-demo"},
        "status": 3, "message": 13, "adbInterfaceReady": True,
        "permissions": {"0": True, "1": True, "2": True, "3": True},
        "permissionRequest": {"answer": "grant", "delayMs": 300},
        "root": {"rooted": False, "succeeds": True, "steps": 20, "stepMs": 150, "superuserType": 1},
        "defaultSmsApp": "com.android.mms",
        "logcat": ["I/ActivityManager: demo phone ready"],
    })

    write_json("contacts.json", [
        {"id": 1, "displayName": "Anna Berg", "firstName": "Anna", "lastName": "Berg", "company": "Northwind",
         "jobTitle": "Engineer", "birthdayHaveYear": True, "birthday": "1990-03-14T00:00:00",
         "notes": "Met at the conference.", "photo": photo, "groups": ["Friends"],
         "phones": [{"id": 11, "type": "mobile", "label": "", "value": "+15550100"}],
         "emails": [{"id": 12, "type": "work", "label": "", "value": "anna@example.com"}],
         "addresses": [{"id": 13, "type": "home", "label": "", "country": "Sweden", "countryCode": "SE",
                        "state": "", "city": "Uppsala", "street": "Storgatan 1", "postalCode": "75320",
                        "address": "Storgatan 1, 75320 Uppsala, Sweden"}],
         "dates": [{"id": 14, "type": "anniversary", "label": "", "haveYear": True, "date": "2015-06-20T00:00:00"}],
         "ims": [{"id": 15, "type": "", "label": "", "service": 7, "serviceName": "Jabber", "user": "anna@jabber.example"}],
         "urls": [{"id": 16, "type": "homepage", "label": "", "value": "https://example.com/anna"}],
         "relateds": [{"id": 17, "type": "sister", "label": "", "value": "Eva Berg"}],
         "deleted": False},
        {"id": 2, "displayName": "Ben Carter", "firstName": "Ben", "lastName": "Carter",
         "phones": [{"id": 21, "type": "mobile", "label": "", "value": "+15550101"},
                    {"id": 22, "type": "home", "label": "", "value": "+15550111"}],
         "groups": ["Family"], "deleted": False},
        {"id": 3, "displayName": "Chen Li", "firstName": "Li", "lastName": "Chen", "nickName": "Lee",
         "phones": [{"id": 31, "type": "work", "label": "", "value": "+15550102"}], "deleted": False},
        {"id": 4, "displayName": "Dora Old", "firstName": "Dora", "lastName": "Old",
         "phones": [{"id": 41, "type": "mobile", "label": "", "value": "+15550199"}], "deleted": True},
        {"id": 5, "displayName": "Garage", "company": "Quick Fix Garage",
         "phones": [{"id": 51, "type": "custom", "label": "Workshop", "value": "+15550150"}], "deleted": False},
    ])

    write_json("messages.json", [
        {"id": 1, "threadId": 1, "address": "+15550100", "name": "Anna Berg", "dateReceived": "2024-05-01T08:00:00",
         "body": "Are we still on for lunch?", "type": 1, "read": 1, "deleted": False},
        {"id": 2, "threadId": 1, "address": "+15550100", "name": "Anna Berg", "dateSent": "2024-05-01T08:02:10",
         "dateReceived": "2024-05-01T08:02:10", "body": "Yes, 12:30 at the park.", "type": 2, "read": 1, "deleted": False},
        {"id": 3, "threadId": 1, "address": "+15550100", "name": "Anna Berg", "dateReceived": "2024-05-01T09:31:00",
         "body": "Look at this view!", "type": 1, "read": 1, "deleted": False,
         "parts": [{"mime": "image/jpeg", "file": "DCIM/Camera/IMG_20240501_093012.jpg"}]},
        {"id": 4, "threadId": 1, "address": "+15550100", "name": "Anna Berg", "dateReceived": "2024-05-02T21:15:00",
         "body": "Sorry about yesterday, forget what I said.", "type": 1, "read": 1, "deleted": True},
        {"id": 5, "threadId": 2, "address": "+15550101", "name": "Ben Carter", "dateReceived": "2024-06-12T17:00:00",
         "body": "Dinner at mum's on Sunday.", "type": 1, "read": 0, "deleted": False},
        {"id": 6, "threadId": 2, "address": "+15550101", "name": "Ben Carter", "dateSent": "2024-06-12T17:05:00",
         "dateReceived": "2024-06-12T17:05:00", "body": "I'll bring dessert.", "type": 2, "read": 1, "deleted": False},
        {"id": 7, "threadId": 3, "address": "55555", "dateReceived": "2024-07-01T10:00:00",
         "body": "Your code is 482913.", "type": 1, "read": 1, "deleted": True},
        {"id": 8, "threadId": 4, "address": "+15550150", "name": "Garage", "dateSent": "2024-07-05T16:40:00",
         "body": "Is the car ready?", "type": 3, "read": 1, "deleted": False},
    ])

    write_json("calllogs.json", [
        {"address": "+15550100", "date": "2024-05-01T07:55:00", "duration": 125, "type": 1, "name": "Anna Berg",
         "contactId": 1, "countryCode": "US", "isNew": 0, "deleted": False},
        {"address": "+15550101", "date": "2024-06-12T16:50:00", "duration": 42, "type": 2, "name": "Ben Carter",
         "contactId": 2, "countryCode": "US", "isNew": 0, "deleted": False},
        {"address": "+15550102", "date": "2024-06-20T09:10:00", "duration": 0, "type": 3, "name": "Chen Li",
         "contactId": 3, "countryCode": "US", "isNew": 1, "deleted": False},
        {"address": "+15550150", "date": "2024-07-05T16:30:00", "duration": 300, "type": 2, "name": "Garage",
         "contactId": 5, "countryCode": "US", "isNew": 0, "deleted": False},
        {"address": "+15550199", "date": "2024-04-10T20:00:00", "duration": 610, "type": 1, "name": "Dora Old",
         "contactId": 4, "countryCode": "US", "isNew": 0, "deleted": True},
        {"address": "+15550777", "date": "2024-04-11T11:11:00", "duration": 15, "type": 5, "name": "",
         "contactId": 0, "countryCode": "US", "isNew": 0, "deleted": True},
    ])

    write_json("whatsapp.json", [
        {"id": 1, "jid": "15550100@s.whatsapp.net", "subject": "Anna Berg", "type": 0, "members": ["Anna Berg"],
         "deleted": False, "messages": [
            {"id": 101, "date": "2024-05-20T14:20:00", "member": "Anna Berg", "fromMe": False, "type": 0,
             "text": "Photos from the trip coming up", "deleted": False},
            {"id": 102, "date": "2024-05-20T14:22:00", "member": "Anna Berg", "fromMe": False, "type": 1,
             "text": "", "media": "WhatsApp/Media/WhatsApp Images/IMG-20240520-WA0001.jpg", "deleted": False},
            {"id": 103, "date": "2024-05-20T14:25:00", "fromMe": True, "type": 0, "text": "Lovely!",
             "sentDone": True, "deleted": False},
            {"id": 104, "date": "2024-05-20T14:26:00", "fromMe": True, "type": 0, "text": "Oops, wrong chat",
             "deleted": True},
            {"id": 105, "date": "2024-05-20T14:30:00", "member": "Anna Berg", "fromMe": False, "type": 2,
             "text": "", "media": "WhatsApp/Media/WhatsApp Audio/AUD-20240520-WA0002.wav", "deleted": False}]},
        {"id": 2, "jid": "1234567890-1500000000@g.us", "subject": "Family", "type": 1,
         "members": ["Ben Carter", "Anna Berg"], "deleted": False, "messages": [
            {"id": 201, "date": "2024-06-13T08:00:00", "type": 6, "text": "Ben Carter created the group",
             "deleted": False},
            {"id": 202, "date": "2024-06-13T08:01:00", "member": "Ben Carter", "fromMe": False, "type": 0,
             "text": "Sunday lunch at 1?", "deleted": False},
            {"id": 203, "date": "2024-06-13T08:05:00", "fromMe": True, "type": 0, "text": "Works for me",
             "sentDone": False, "deleted": False}]},
        {"id": 3, "jid": "15550199@s.whatsapp.net", "subject": "Dora Old", "type": 0, "members": ["Dora Old"],
         "deleted": True, "messages": [
            {"id": 301, "date": "2024-04-09T19:00:00", "member": "Dora Old", "fromMe": False, "type": 0,
             "text": "See you tomorrow", "deleted": True}]},
    ])

    write_json("media.json", [
        {"path": "DCIM/.trash/IMG_20240415_070707.jpg", "deleted": True, "date": "2024-04-15T07:07:07"},
        {"path": "DCIM/Camera/IMG_20240501_093012.jpg", "date": "2024-05-01T09:30:12", "width": 160, "height": 120},
        {"path": "DCIM/Camera/IMG_20240612_181544.jpg", "date": "2024-06-12T18:15:44", "width": 160, "height": 120},
        {"path": "DCIM/Camera/IMG_20240703_120001.jpg", "date": "2024-07-03T12:00:01", "width": 160, "height": 120},
        {"path": "Movies/Demo clip.avi", "title": "Demo clip", "duration": 2000, "width": 160, "height": 120,
         "date": "2024-07-03T12:05:00"},
        {"path": "Music/Demo tune.wav", "title": "Demo tune", "artist": "Demo Band", "album": "Demo Album",
         "duration": 1000, "year": 2024, "date": "2024-03-01T10:00:00"},
        {"path": "Recordings/Voice 001.wav", "title": "Voice 001", "duration": 500, "deleted": True,
         "date": "2024-04-01T10:00:00"},
        {"path": "Download/old-report.txt", "deleted": True, "date": "2024-02-01T10:00:00"},
        # the phone's dates of the files the media store does not describe
        {"path": "WhatsApp/Media/WhatsApp Images/IMG-20240520-WA0001.jpg", "date": "2024-05-20T14:22:00"},
        {"path": "WhatsApp/Media/WhatsApp Audio/AUD-20240520-WA0002.wav", "date": "2024-05-20T14:30:00"},
        {"path": "Pictures/Screenshots/Screenshot_20240710.png", "date": "2024-07-10T08:15:00"},
        {"path": "Documents/Welcome.pdf", "date": "2024-01-15T12:00:00"},
        {"path": "Documents/notes.txt", "date": "2024-06-01T19:45:00"},
    ])


if __name__ == "__main__":
    main()
