<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DlgDetailInfo</name>
    <message>
        <source>Device Information</source>
        <translation>Device Information</translation>
    </message>
    <message>
        <source>Device Name: </source>
        <translation>Device Name: </translation>
    </message>
    <message>
        <source>Build Number: </source>
        <translation>Build Number: </translation>
    </message>
    <message>
        <source>Device Mode: </source>
        <translation>Device Model: </translation>
    </message>
    <message>
        <source>Kernel Version: </source>
        <translation>Kernel Version: </translation>
    </message>
    <message>
        <source>OS Version: </source>
        <translation>OS Version: </translation>
    </message>
    <message>
        <source>Basedband Version: </source>
        <translation>Basedband Version: </translation>
    </message>
    <message>
        <source>Battery: </source>
        <translation>Battery: </translation>
    </message>
    <message>
        <source>CPU Model: </source>
        <translation>CPU Model: </translation>
    </message>
    <message>
        <source>Language: </source>
        <translation>Language: </translation>
    </message>
    <message>
        <source>CPU Core: </source>
        <translation>CPU Core: </translation>
    </message>
    <message>
        <source>Phone Space:</source>
        <translation>Phone Space:</translation>
    </message>
    <message>
        <source>SD Card Space:</source>
        <translation>SD Card Space:</translation>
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
        <translation>Size:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Date taken:</source>
        <translation>Date taken:</translation>
    </message>
    <message>
        <source>Place taken:</source>
        <translation>Place taken:</translation>
    </message>
    <message>
        <source>Camera model:</source>
        <translation>Camera model:</translation>
    </message>
</context>
<context>
    <name>PRFileItemDelegate</name>
    <message>
        <source>The file cannot be previewed, please recover it first.</source>
        <translation>The file cannot be previewed, please recover it first.</translation>
    </message>
    <message>
        <source>Show detailed info.</source>
        <translation>Show detailed info.</translation>
    </message>
</context>
<context>
    <name>SmsDetailWdg</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>Only display the deleted messages</source>
        <translation>Only display the deleted messages</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>Deleted: &lt;font color =&apos;red&apos;&gt;%1&lt;/font&gt;</source>
        <translation>Deleted: &lt;font color =&apos;red&apos;&gt;%1&lt;/font&gt;</translation>
    </message>
</context>
<context>
    <name>dlgPreviewImage</name>
    <message>
        <source>Photo Viewer</source>
        <translation>Photo Viewer</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Rotate Counterclockwise</source>
        <translation>Rotate Counterclockwise</translation>
    </message>
    <message>
        <source>Rotate Clockwise</source>
        <translation>Rotate Clockwise</translation>
    </message>
</context>
<context>
    <name>frmRecoverReview</name>
    <message>
        <source>Device Name: %1</source>
        <translation>Device Name: %1</translation>
    </message>
    <message>
        <source>Device Type: %1</source>
        <translation>Device Type: %1</translation>
    </message>
    <message>
        <source>Andriod Version: %1</source>
        <translation>Android Version: %1</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#more-info&quot; style=&quot;color:%1&quot;&gt;More info&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#more-info&quot; style=&quot;color:%1&quot;&gt;More info&lt;/a&gt;</translation>
    </message>
</context>
</TS>
