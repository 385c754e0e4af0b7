<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DlgEnterPassword</name>
    <message>
        <source>Please enter the password</source>
        <translation>Bitte geben Sie das Passwort ein</translation>
    </message>
    <message>
        <source>Please enter the password again</source>
        <translation>Bitte geben Sie das Passwort erneut ein</translation>
    </message>
</context>
<context>
    <name>DlgSelectBackupPath</name>
    <message>
        <source>Choose a destination folder to save the backup file.</source>
        <translation>Wählen Sie einen Zielordner für die Sicherungsdatei.</translation>
    </message>
    <message>
        <source>You do not have the write permission for this destination folder. Please select another path.</source>
        <translation>Sie haben keine Schreibberechtigung für diesen Zielordner. Bitte wählen Sie einen anderen Pfad.</translation>
    </message>
    <message>
        <source>You have changed some settings. Do you want to save the changes before exiting?</source>
        <translation>Sie haben Einstellungen geändert. Möchten Sie die Änderungen vor dem Schließen speichern?</translation>
    </message>
</context>
<context>
    <name>FrmBackupAndRestore</name>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Open Flolder Location</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>%1 connected.</source>
        <translation>%1 verbunden.</translation>
    </message>
    <message>
        <source>Preparing data</source>
        <translation>Daten werden vorbereitet</translation>
    </message>
    <message>
        <source>Checking files</source>
        <translation>Dateien werden geprüft</translation>
    </message>
    <message>
        <source>Are you sure to exit? If you exit, all previous operations will not be saved and you will need to start from the beginning for the next time.</source>
        <translation>Möchten Sie wirklich beenden? Beim Beenden werden alle bisherigen Schritte nicht gespeichert, und Sie müssen beim nächsten Mal von vorn beginnen.</translation>
    </message>
    <message>
        <source>The device is performing a backup operation. Are you sure to cancel the process?</source>
        <translation>Das Gerät wird gerade gesichert. Möchten Sie den Vorgang wirklich abbrechen?</translation>
    </message>
    <message>
        <source>The device is performing a restore operation. Are you sure to cancel the process?</source>
        <translation>Das Gerät wird gerade wiederhergestellt. Möchten Sie den Vorgang wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Are you sure to go back to the main interface? If so, all previous operations will not be saved and you will need to start from the beginning next time.</source>
        <translation>Möchten Sie wirklich zur Startseite zurückkehren? Dann werden alle bisherigen Schritte nicht gespeichert, und Sie müssen beim nächsten Mal von vorn beginnen.</translation>
    </message>
    <message>
        <source>The device is creating a backup. Are you sure to cancel the process and return to the main interface?</source>
        <translation>Das Gerät wird gerade gesichert. Möchten Sie den Vorgang wirklich abbrechen und zur Startseite zurückkehren?</translation>
    </message>
    <message>
        <source>The device is restoring files. Are you sure to cancel the process and return to the main interface?</source>
        <translation>Auf dem Gerät werden gerade Dateien wiederhergestellt. Möchten Sie den Vorgang wirklich abbrechen und zur Startseite zurückkehren?</translation>
    </message>
    <message>
        <source>To view the previous backup files&gt;&gt;</source>
        <translation>Frühere Sicherungen anzeigen&gt;&gt;</translation>
    </message>
    <message>
        <source>Opps! As there was not enough space on device, %1 connecting helper failed to install on device. Please try to clean up the space on your device and try again later.</source>
        <translation>Hoppla! Da auf dem Gerät nicht genug Speicher frei war, konnte der Verbindungshelfer von %1 nicht installiert werden. Bitte schaffen Sie Platz auf dem Gerät und versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>Are you sure to delete this backup file from your computer?</source>
        <translation>Möchten Sie diese Sicherung wirklich von Ihrem Computer löschen?</translation>
    </message>
    <message>
        <source>Select a backup file</source>
        <translation>Sicherung auswählen</translation>
    </message>
    <message>
        <source>The backup is invalid. Please select another one.</source>
        <translation>Die Sicherung ist ungültig. Bitte wählen Sie eine andere.</translation>
    </message>
</context>
<context>
    <name>dlgEnterPassword</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Please set a password for this backup to continue encrypted backup.</source>
        <translation>Bitte legen Sie für diese Sicherung ein Passwort fest, um verschlüsselt zu sichern.</translation>
    </message>
    <message>
        <source>Please enter the password to view encrypted backup.</source>
        <translation>Bitte geben Sie das Passwort ein, um die verschlüsselte Sicherung anzuzeigen.</translation>
    </message>
    <message>
        <source>Please enter your password.</source>
        <translation>Bitte geben Sie Ihr Passwort ein.</translation>
    </message>
    <message>
        <source>Wrong password. Please enter the right passord.</source>
        <translation>Falsches Passwort. Bitte geben Sie das richtige Passwort ein.</translation>
    </message>
    <message>
        <source>The two passwords you enter are inconsistent. Please enter again.</source>
        <translation>Die beiden Passwörter stimmen nicht überein. Bitte geben Sie sie erneut ein.</translation>
    </message>
    <message>
        <source>Please set a 1-50 character password (digit, letter or common symbol).</source>
        <translation>Bitte legen Sie ein Passwort mit 1 bis 50 Zeichen fest (Ziffern, Buchstaben oder gängige Sonderzeichen).</translation>
    </message>
    <message>
        <source>Note: Please keep well the backup password as it will be used when you restore from this backup.</source>
        <translation>Hinweis: Bewahren Sie das Passwort gut auf, es wird für die Wiederherstellung aus dieser Sicherung benötigt.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>dlgSelectBackupPath</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Backup File Output</source>
        <translation>Speicherort der Sicherung</translation>
    </message>
    <message>
        <source>Backup Folder:</source>
        <translation>Sicherungsordner:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Don&apos;t remind me again</source>
        <translation>Nicht mehr nachfragen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>frmBackupAndRestore</name>
    <message>
        <source>Frame</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Please connect your Android device to PC via a USB cable.</source>
        <translation>Bitte verbinden Sie Ihr Android-Gerät über ein USB-Kabel mit dem PC.</translation>
    </message>
    <message>
        <source>Don&apos;t use other phone management software during the process to avoid conflicts in device connection.</source>
        <translation>Verwenden Sie währenddessen keine andere Telefonverwaltungssoftware, um Verbindungskonflikte zu vermeiden.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot;&gt;Device connected, but can&apos;t be recognized? Get more help.&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot;&gt;Gerät verbunden, aber nicht erkannt? Weitere Hilfe.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Connecting the device, please wait...</source>
        <translation>Das Gerät wird verbunden, bitte warten...</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Downloading matched driver</source>
        <translation>Passender Treiber wird heruntergeladen</translation>
    </message>
    <message>
        <source>Installing matched driver</source>
        <translation>Passender Treiber wird installiert</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The device disconnected, you need to click &quot;Retry&quot; to reconnect it</source>
        <translation>Die Verbindung zum Gerät wurde getrennt. Klicken Sie auf &quot;Erneut versuchen&quot;, um es wieder zu verbinden</translation>
    </message>
    <message>
        <source>Please try the following methods to establish a successful connection</source>
        <translation>Bitte versuchen Sie Folgendes, um eine Verbindung herzustellen</translation>
    </message>
    <message>
        <source>1. Use a different USB cable/port or re-plug your device.</source>
        <translation>1. Verwenden Sie ein anderes USB-Kabel oder einen anderen Anschluss, oder stecken Sie das Gerät neu ein.</translation>
    </message>
    <message>
        <source>2. Switch USB connection mode to &quot;Transfer files&quot; or &quot;MTP&quot; mode on your phone. &lt;a href=&quot;#&quot;&gt;Click to view switching tutorial.&lt;/a&gt;</source>
        <translation>2. Stellen Sie den USB-Modus am Telefon auf &quot;Dateien übertragen&quot; oder &quot;MTP&quot;. &lt;a href=&quot;#&quot;&gt;Anleitung zum Umschalten anzeigen.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>3. Turn on USB Debugging manually. &lt;a href=&quot;#&quot;&gt;Click how to enable USB Debugging authorization manually.&lt;/a&gt;</source>
        <translation>3. Schalten Sie USB-Debugging von Hand ein. &lt;a href=&quot;#&quot;&gt;So erlauben Sie USB-Debugging von Hand.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>4. Reboot your phone and try again.</source>
        <translation>4. Starten Sie das Telefon neu und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Still can&apos;t connect to computer? Perhaps there is no driver available on your computer for connecting device. Here is the guide of &lt;a href=&quot;#1&quot;&gt;installing driver manually&lt;/a&gt;. &lt;a href=&quot;#2&quot;&gt;Click here&lt;/a&gt; to get more help.</source>
        <translation>Immer noch keine Verbindung? Vielleicht fehlt auf Ihrem Computer der Treiber für das Gerät. Hier finden Sie die Anleitung zum &lt;a href=&quot;#1&quot;&gt;Installieren des Treibers von Hand&lt;/a&gt;. &lt;a href=&quot;#2&quot;&gt;Hier klicken&lt;/a&gt; für weitere Hilfe.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Please keep the device connected during the restore process.</source>
        <translation>Bitte lassen Sie das Gerät während der Wiederherstellung verbunden.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>The restored data will be added to the data on your device.</source>
        <translation>Die wiederhergestellten Daten werden zu den Daten auf Ihrem Gerät hinzugefügt.</translation>
    </message>
    <message>
        <source>Device connected, please select the data type to back up.</source>
        <translation>Gerät verbunden. Bitte wählen Sie die Datentypen für die Sicherung.</translation>
    </message>
    <message>
        <source>Contacts &amp;&amp; Messages</source>
        <translation>Kontakte &amp;&amp; Nachrichten</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <source>Call Logs</source>
        <translation>Anrufprotokolle</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Medien</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Encrypted Backup</source>
        <translation>Verschlüsselte Sicherung</translation>
    </message>
    <message>
        <source>Please do not disconnect the device or use the device during the process.</source>
        <translation>Bitte trennen Sie das Gerät nicht und benutzen Sie es während des Vorgangs nicht.</translation>
    </message>
    <message>
        <source>No available backup file. Would you like to back up your device?</source>
        <translation>Keine Sicherung vorhanden. Möchten Sie Ihr Gerät jetzt sichern?</translation>
    </message>
    <message>
        <source>Please select the backup file that you want to restore to the device. Then click &quot;Start&quot; button to preview and restore data from the backup.</source>
        <translation>Bitte wählen Sie die Sicherung, die Sie auf das Gerät zurückspielen möchten. Klicken Sie dann auf &quot;Starten&quot;, um die Daten der Sicherung anzusehen und wiederherzustellen.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Latest backup data</source>
        <translation>Datum der Sicherung</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Backup Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Back Up Now</source>
        <translation>Jetzt sichern</translation>
    </message>
    <message>
        <source>If the backup you want is not in the list, click &quot;Select&quot; to load your backup.</source>
        <translation>Sicherung nicht in der Liste? Mit &quot;Auswählen&quot; laden Sie sie.</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
</context>
</TS>
