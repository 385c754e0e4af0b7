<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DlgPermission</name>
    <message>
        <source>You need to authorize Kestro App on your phone before scanning.</source>
        <translation>You need to authorize Kestro App on your phone before scanning.</translation>
    </message>
    <message>
        <source>Permission popup window differs for different mobile phone brand and system. Please allow permissions according to the popup window on your own phone.</source>
        <translation>Permission popup window differs for different mobile phone brand and system. Please allow permissions according to the popup window on your own phone.</translation>
    </message>
    <message>
        <source>Please tap Allow button on your phone, as shown on left, to access contacts, photos, messages, call logs, documents, etc. for scanning. We claim not to collect any of your personal information.</source>
        <translation>Please tap Allow button on your phone, as shown on left, to access contacts, photos, messages, call logs, documents, etc. for scanning. We claim not to collect any of your personal information.</translation>
    </message>
    <message>
        <source>Access Contacts permissions</source>
        <translation>Access Contacts permissions</translation>
    </message>
    <message>
        <source>Access Call log permissions</source>
        <translation>Access Call log permissions</translation>
    </message>
    <message>
        <source>Access Messages permissions</source>
        <translation>Access Messages permissions</translation>
    </message>
    <message>
        <source>Access Storage permissions</source>
        <translation>Access Storage permissions</translation>
    </message>
    <message>
        <source>If you have authorized but didn't detect authorization status correctly, please tap I Have Authorized to access permissions for scanning. &lt;a href="a"&gt;If there is no authorization window pop up on your phone, please click here to jump to App Permissions page and allow permissions for scanning.&lt;/a&gt;</source>
        <translation>If you have authorized but didn't detect authorization status correctly, please tap I Have Authorized to access permissions for scanning. &lt;a href="a"&gt;If there is no authorization window pop up on your phone, please click here to jump to App Permissions page and allow permissions for scanning.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>I Have Authorized</source>
        <translation>I Have Authorized</translation>
    </message>
    <message>
        <source>Scan authorized files</source>
        <translation>Scan authorized files</translation>
    </message>
    <message>
        <source>You need to authorize Velmira App on your phone before scanning.</source>
        <translation>You need to authorize Velmira App on your phone before scanning.</translation>
    </message>
    <message>
        <source>Velmira App is an assistant tool for computer programs to connect mobile phone for scanning. Don't worry about data security on your phone. If you have any questions, please check our &lt;a href="a"&gt;Privacy Policy&lt;/a&gt;.</source>
        <translation>Velmira App is an assistant tool for computer programs to connect mobile phone for scanning. Don't worry about data security on your phone. If you have any questions, please check our &lt;a href="a"&gt;Privacy Policy&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>Kestro App is an assistant tool for computer programs to connect mobile phone for scanning. Don't worry about data security on your phone. If you have any questions, please check our &lt;a href="a"&gt;Privacy Policy&lt;/a&gt;.</source>
        <translation>Kestro App is an assistant tool for computer programs to connect mobile phone for scanning. Don't worry about data security on your phone. If you have any questions, please check our &lt;a href="a"&gt;Privacy Policy&lt;/a&gt;.</translation>
    </message>
</context>
<context>
    <name>DlgPermissionNotGrant</name>
    <message>
        <source>We detected non-authorized items on your phone. Many files can't be scanned for unauthorized scan. Please confirm your choice to go back for permissions or continue to scan authorized files.</source>
        <translation>We detected non-authorized items on your phone. Many files can't be scanned for unauthorized scan. Please confirm your choice to go back for permissions or continue to scan authorized files.</translation>
    </message>
    <message>
        <source>Go back for permission</source>
        <translation>Go back for permission</translation>
    </message>
    <message>
        <source>Continue to scan authorized files</source>
        <translation>Continue to scan authorized files</translation>
    </message>
    <message>
        <source>Access Contacts permissions: %1</source>
        <translation>Access Contacts permissions: %1</translation>
    </message>
    <message>
        <source>Access Call log permissions:  %1</source>
        <translation>Access Call log permissions:  %1</translation>
    </message>
    <message>
        <source>Access Messages permissions: %1</source>
        <translation>Access Messages permissions: %1</translation>
    </message>
    <message>
        <source>Access Storage permissions: %1</source>
        <translation>Access Storage permissions: %1</translation>
    </message>
    <message>
        <source>Unauthorized</source>
        <translation>Unauthorized</translation>
    </message>
    <message>
        <source>Authorized</source>
        <translation>Authorized</translation>
    </message>
</context>
<context>
    <name>DlgPermissionWarning</name>
    <message>
        <source>Few data can be scanned for incomplete authorization. Are you sure you want to scan data without permission?</source>
        <translation>Few data can be scanned for incomplete authorization. Are you sure you want to scan data without permission?</translation>
    </message>
    <message>
        <source>Go back for permission</source>
        <translation>Go back for permission</translation>
    </message>
    <message>
        <source>Continue to scan authorized files</source>
        <translation>Continue to scan authorized files</translation>
    </message>
</context>
<context>
    <name>FrmPermissionState</name>
    <message>
        <source>Authorization failed</source>
        <translation>Authorization failed</translation>
    </message>
    <message>
        <source>Successful authorization</source>
        <translation>Successful authorization</translation>
    </message>
    <message>
        <source>Waiting for authorization...</source>
        <translation>Waiting for authorization...</translation>
    </message>
    <message>
        <source>&lt;a href="a"&gt;Retry&lt;/a&gt;</source>
        <translation>&lt;a href="a"&gt;Retry&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>FrmStartup</name>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Please choose at least one file type to scan.</source>
        <translation>Please choose at least one file type to scan.</translation>
    </message>
    <message>
        <source>Opps! Failed to finish the Superuser Request.Now you can still continue to scan, but the scanned files may not complete.</source>
        <translation>Opps! Failed to finish the Superuser Request.Now you can still continue to scan, but the scanned files may not complete.</translation>
    </message>
</context>
</TS>