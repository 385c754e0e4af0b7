<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DlgPermission</name>
    <message>
        <source>You need to authorize Kestro App on your phone before scanning.</source>
        <translation>Bitte erlauben Sie der Kestro-App vor dem Scan den Zugriff auf Ihrem Telefon.</translation>
    </message>
    <message>
        <source>Permission popup window differs for different mobile phone brand and system. Please allow permissions according to the popup window on your own phone.</source>
        <translation>Das Berechtigungsfenster sieht je nach Telefonmarke und System anders aus. Bitte erteilen Sie die Berechtigungen so, wie das Fenster auf Ihrem Telefon es anzeigt.</translation>
    </message>
    <message>
        <source>Please tap Allow button on your phone, as shown on left, to access contacts, photos, messages, call logs, documents, etc. for scanning. We claim not to collect any of your personal information.</source>
        <translation>Bitte tippen Sie auf Ihrem Telefon wie links gezeigt auf „Zulassen“, damit Kontakte, Fotos, Nachrichten, Anrufprotokolle, Dokumente usw. gescannt werden können. Wir erheben keine Ihrer persönlichen Daten.</translation>
    </message>
    <message>
        <source>Access Contacts permissions</source>
        <translation>Zugriff auf Kontakte</translation>
    </message>
    <message>
        <source>Access Call log permissions</source>
        <translation>Zugriff auf Anrufprotokolle</translation>
    </message>
    <message>
        <source>Access Messages permissions</source>
        <translation>Zugriff auf Nachrichten</translation>
    </message>
    <message>
        <source>Access Storage permissions</source>
        <translation>Zugriff auf Speicher</translation>
    </message>
    <message>
        <source>If you have authorized but didn't detect authorization status correctly, please tap I Have Authorized to access permissions for scanning. &lt;a href="a"&gt;If there is no authorization window pop up on your phone, please click here to jump to App Permissions page and allow permissions for scanning.&lt;/a&gt;</source>
        <translation>Wenn Sie die Berechtigungen erteilt haben, sie aber nicht richtig erkannt wurden, tippen Sie auf „Ich habe zugestimmt“, um mit den Berechtigungen zu scannen. &lt;a href="a"&gt;Erscheint auf Ihrem Telefon kein Berechtigungsfenster, klicken Sie hier, um die Seite der App-Berechtigungen zu öffnen und die Berechtigungen für den Scan zu erteilen.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>I Have Authorized</source>
        <translation>Ich habe zugestimmt</translation>
    </message>
    <message>
        <source>Scan authorized files</source>
        <translation>Freigegebene Dateien scannen</translation>
    </message>
    <message>
        <source>You need to authorize Velmira App on your phone before scanning.</source>
        <translation>Bitte erlauben Sie der Velmira-App vor dem Scan den Zugriff auf Ihrem Telefon.</translation>
    </message>
    <message>
        <source>Velmira App is an assistant tool for computer programs to connect mobile phone for scanning. Don't worry about data security on your phone. If you have any questions, please check our &lt;a href="a"&gt;Privacy Policy&lt;/a&gt;.</source>
        <translation>Die Velmira-App ist ein Hilfsprogramm, über das Computerprogramme das Telefon für den Scan verbinden. Um die Sicherheit der Daten auf Ihrem Telefon müssen Sie sich keine Sorgen machen. Bei Fragen lesen Sie bitte unsere &lt;a href="a"&gt;Datenschutzerklärung&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>Kestro App is an assistant tool for computer programs to connect mobile phone for scanning. Don't worry about data security on your phone. If you have any questions, please check our &lt;a href="a"&gt;Privacy Policy&lt;/a&gt;.</source>
        <translation>Die Kestro-App ist ein Hilfsprogramm, über das Computerprogramme das Telefon für den Scan verbinden. Um die Sicherheit der Daten auf Ihrem Telefon müssen Sie sich keine Sorgen machen. Bei Fragen lesen Sie bitte unsere &lt;a href="a"&gt;Datenschutzerklärung&lt;/a&gt;.</translation>
    </message>
</context>
<context>
    <name>DlgPermissionNotGrant</name>
    <message>
        <source>We detected non-authorized items on your phone. Many files can't be scanned for unauthorized scan. Please confirm your choice to go back for permissions or continue to scan authorized files.</source>
        <translation>Auf Ihrem Telefon wurden nicht erteilte Berechtigungen erkannt. Ohne sie können viele Dateien nicht gescannt werden. Bitte entscheiden Sie, ob Sie zurückgehen und die Berechtigungen erteilen oder nur die freigegebenen Dateien scannen möchten.</translation>
    </message>
    <message>
        <source>Go back for permission</source>
        <translation>Zurück zu den Berechtigungen</translation>
    </message>
    <message>
        <source>Continue to scan authorized files</source>
        <translation>Freigegebene Dateien weiter scannen</translation>
    </message>
    <message>
        <source>Access Contacts permissions: %1</source>
        <translation>Zugriff auf Kontakte: %1</translation>
    </message>
    <message>
        <source>Access Call log permissions:  %1</source>
        <translation>Zugriff auf Anrufprotokolle:  %1</translation>
    </message>
    <message>
        <source>Access Messages permissions: %1</source>
        <translation>Zugriff auf Nachrichten: %1</translation>
    </message>
    <message>
        <source>Access Storage permissions: %1</source>
        <translation>Zugriff auf Speicher: %1</translation>
    </message>
    <message>
        <source>Unauthorized</source>
        <translation>Nicht erteilt</translation>
    </message>
    <message>
        <source>Authorized</source>
        <translation>Erteilt</translation>
    </message>
</context>
<context>
    <name>DlgPermissionWarning</name>
    <message>
        <source>Few data can be scanned for incomplete authorization. Are you sure you want to scan data without permission?</source>
        <translation>Ohne vollständige Berechtigungen können nur wenige Daten gescannt werden. Möchten Sie wirklich ohne Berechtigung scannen?</translation>
    </message>
    <message>
        <source>Go back for permission</source>
        <translation>Zurück zu den Berechtigungen</translation>
    </message>
    <message>
        <source>Continue to scan authorized files</source>
        <translation>Freigegebene Dateien weiter scannen</translation>
    </message>
</context>
<context>
    <name>FrmPermissionState</name>
    <message>
        <source>Authorization failed</source>
        <translation>Berechtigung verweigert</translation>
    </message>
    <message>
        <source>Successful authorization</source>
        <translation>Berechtigung erteilt</translation>
    </message>
    <message>
        <source>Waiting for authorization...</source>
        <translation>Warten auf Berechtigung...</translation>
    </message>
    <message>
        <source>&lt;a href="a"&gt;Retry&lt;/a&gt;</source>
        <translation>&lt;a href="a"&gt;Erneut versuchen&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>FrmStartup</name>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Please choose at least one file type to scan.</source>
        <translation>Bitte wählen Sie mindestens einen Dateityp zum Scannen aus.</translation>
    </message>
    <message>
        <source>Opps! Failed to finish the Superuser Request.Now you can still continue to scan, but the scanned files may not complete.</source>
        <translation>Hoppla! Die Superuser-Anfrage konnte nicht abgeschlossen werden. Sie können trotzdem weiter scannen, die gescannten Dateien sind dann aber möglicherweise nicht vollständig.</translation>
    </message>
</context>
</TS>