<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DlgFeedback</name>
    <message>
        <source>&lt;b&gt;Thanks for your feedback.&lt;/b&gt;</source>
        <translation>&lt;b&gt;Vielen Dank für Ihr Feedback.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>Contents:</source>
        <translation>Inhalt:</translation>
    </message>
    <message>
        <source>Attach the log file</source>
        <translation>Protokolldatei anhängen</translation>
    </message>
    <message>
        <source>Attach the database file</source>
        <translation>Datenbankdatei anhängen</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>&lt;a href="http://attachment" style="color:%1;"&gt;Add attachment&lt;/a&gt;</source>
        <translation>&lt;a href="http://attachment" style="color:%1;"&gt;Anhang hinzufügen&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Please enter valid email address</source>
        <translation>Bitte geben Sie eine gültige E-Mail-Adresse ein</translation>
    </message>
    <message>
        <source>Please enter your email address</source>
        <translation>Bitte geben Sie Ihre E-Mail-Adresse ein</translation>
    </message>
    <message>
        <source>Please leave your comment, suggestion or error you encountered</source>
        <translation>Bitte schreiben Sie Ihren Kommentar, Ihren Vorschlag oder den aufgetretenen Fehler</translation>
    </message>
    <message>
        <source>1.If you have any comment, suggestion or encounter any error when using the product, please tell us here.</source>
        <translation>1. Wenn Sie einen Kommentar oder Vorschlag haben oder bei der Nutzung des Produkts auf einen Fehler stoßen, teilen Sie es uns bitte hier mit.</translation>
    </message>
    <message>
        <source>2.The more information you provide, the sooner we will help you solve the problem.</source>
        <translation>2. Je mehr Informationen Sie uns geben, desto schneller können wir Ihnen helfen, das Problem zu lösen.</translation>
    </message>
    <message>
        <source>Attach File(s).</source>
        <translation>Datei(en) anhängen.</translation>
    </message>
    <message>
        <source>All Files(*.*);;</source>
        <translation>Alle Dateien(*.*);;</translation>
    </message>
    <message>
        <source>The maximal size of attachment is 15MB. Your file size has surpassed the requirement.</source>
        <translation>Anhänge dürfen höchstens 15 MB groß sein. Ihre Dateien überschreiten diese Grenze.</translation>
    </message>
    <message>
        <source>Invalid email address!</source>
        <translation>Ungültige E-Mail-Adresse!</translation>
    </message>
    <message>
        <source>Failed to run Feedback application, click Retry to try again or Cancel to stop the current task.</source>
        <translation>Das Feedback-Programm konnte nicht gestartet werden. Klicken Sie auf „Wiederholen“, um es erneut zu versuchen, oder auf „Abbrechen“, um den Vorgang zu beenden.</translation>
    </message>
    <message>
        <source>Your feedback has been submitted successfully. Thank you!</source>
        <translation>Ihr Feedback wurde erfolgreich gesendet. Vielen Dank!</translation>
    </message>
    <message>
        <source>Your feedback was saved on this computer but not sent: no feedback address is set.</source>
        <translation>Ihr Feedback wurde auf diesem Computer gespeichert, aber nicht gesendet: Es ist keine Feedback-Adresse festgelegt.</translation>
    </message>
    <message>
        <source>Your feedback could not be sent (error %1). It was saved on this computer; please submit it again later.</source>
        <translation>Ihr Feedback konnte nicht gesendet werden (Fehler %1). Es wurde auf diesem Computer gespeichert; bitte senden Sie es später erneut.</translation>
    </message>
</context>
<context>
    <name>dlgPreference</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Output Folder:</source>
        <translation>Ausgabeordner:</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Ausgabeordner wählen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Automatically open the output folder after recovery</source>
        <translation>Ausgabeordner nach der Wiederherstellung automatisch öffnen</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>Backup Folder:</source>
        <translation>Sicherungsordner:</translation>
    </message>
    <message>
        <source>Update Settings</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>Check for Updates Automatically</source>
        <translation>Automatisch nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Select a path to save the recovered files.</source>
        <translation>Wählen Sie einen Ort für die wiederhergestellten Dateien.</translation>
    </message>
    <message>
        <source>"%1" is not writable. Please select another one.</source>
        <translation>„%1“ ist nicht beschreibbar. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>Choose a destination folder to save the backup file</source>
        <translation>Wählen Sie einen Zielordner für die Sicherungsdatei</translation>
    </message>
    <message>
        <source>You do not have the write permission for this destination folder. Please select another path.</source>
        <translation>Sie haben keine Schreibrechte für diesen Zielordner. Bitte wählen Sie einen anderen Pfad.</translation>
    </message>
    <message>
        <source>You have changed some settings. Do you want to save the changes before exiting?</source>
        <translation>Sie haben Einstellungen geändert. Möchten Sie die Änderungen vor dem Schließen speichern?</translation>
    </message>
</context>
<context>
    <name>UICommonUtils</name>
    <message>
        <source>The folder &quot;%1&quot; could not be opened. Please open it in your file manager.</source>
        <translation>Der Ordner „%1“ konnte nicht geöffnet werden. Bitte öffnen Sie ihn in Ihrem Dateimanager.</translation>
    </message>
</context>
<context>
    <name>frmButtonWithProgress</name>
    <message>
        <source>&quot;%1&quot; could not be opened.</source>
        <translation>„%1“ konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>No page is set for this product.</source>
        <translation>Für dieses Produkt ist keine Seite festgelegt.</translation>
    </message>
</context>
</TS>