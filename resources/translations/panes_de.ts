<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DlgDetailInfo</name>
    <message>
        <source>Device Information</source>
        <translation>Geräteinformationen</translation>
    </message>
    <message>
        <source>Device Name: </source>
        <translation>Gerätename: </translation>
    </message>
    <message>
        <source>Build Number: </source>
        <translation>Build-Nummer: </translation>
    </message>
    <message>
        <source>Device Mode: </source>
        <translation>Gerätemodell: </translation>
    </message>
    <message>
        <source>Kernel Version: </source>
        <translation>Kernel-Version: </translation>
    </message>
    <message>
        <source>OS Version: </source>
        <translation>Betriebssystemversion: </translation>
    </message>
    <message>
        <source>Basedband Version: </source>
        <translation>Baseband-Version: </translation>
    </message>
    <message>
        <source>Battery: </source>
        <translation>Akku: </translation>
    </message>
    <message>
        <source>CPU Model: </source>
        <translation>CPU-Modell: </translation>
    </message>
    <message>
        <source>Language: </source>
        <translation>Sprache: </translation>
    </message>
    <message>
        <source>CPU Core: </source>
        <translation>CPU-Kerne: </translation>
    </message>
    <message>
        <source>Phone Space:</source>
        <translation>Telefonspeicher:</translation>
    </message>
    <message>
        <source>SD Card Space:</source>
        <translation>SD-Kartenspeicher:</translation>
    </message>
</context>
<context>
    <name>FrmDetailInfo</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Date taken:</source>
        <translation>Aufnahmedatum:</translation>
    </message>
    <message>
        <source>Place taken:</source>
        <translation>Aufnahmeort:</translation>
    </message>
    <message>
        <source>Camera model:</source>
        <translation>Kameramodell:</translation>
    </message>
</context>
<context>
    <name>PRFileItemDelegate</name>
    <message>
        <source>The file cannot be previewed, please recover it first.</source>
        <translation>Für diese Datei gibt es keine Vorschau. Bitte stellen Sie sie zuerst wieder her.</translation>
    </message>
    <message>
        <source>Show detailed info.</source>
        <translation>Details anzeigen.</translation>
    </message>
</context>
<context>
    <name>SmsDetailWdg</name>
    <message>
        <source>Frame</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>An:</translation>
    </message>
    <message>
        <source>Only display the deleted messages</source>
        <translation>Nur die gelöschten Nachrichten anzeigen</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Gesamt: %1</translation>
    </message>
    <message>
        <source>Deleted: &lt;font color =&apos;red&apos;&gt;%1&lt;/font&gt;</source>
        <translation>Gelöscht: &lt;font color =&apos;red&apos;&gt;%1&lt;/font&gt;</translation>
    </message>
</context>
<context>
    <name>dlgPreviewImage</name>
    <message>
        <source>Photo Viewer</source>
        <translation>Fotoanzeige</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Rotate Counterclockwise</source>
        <translation>Gegen den Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>Rotate Clockwise</source>
        <translation>Im Uhrzeigersinn drehen</translation>
    </message>
</context>
<context>
    <name>frmRecoverReview</name>
    <message>
        <source>Device Name: %1</source>
        <translation>Gerätename: %1</translation>
    </message>
    <message>
        <source>Device Type: %1</source>
        <translation>Gerätetyp: %1</translation>
    </message>
    <message>
        <source>Andriod Version: %1</source>
        <translation>Android-Version: %1</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#more-info&quot; style=&quot;color:%1&quot;&gt;More info&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#more-info&quot; style=&quot;color:%1&quot;&gt;Weitere Informationen&lt;/a&gt;</translation>
    </message>
</context>
</TS>
