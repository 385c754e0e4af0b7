<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FrmBackupAndRestore</name>
    <message>
        <source>Preparing data</source>
        <translation>Daten werden vorbereitet</translation>
    </message>
    <message>
        <source>Backing up contacts</source>
        <translation>Kontakte werden gesichert</translation>
    </message>
    <message>
        <source>Backing up messages</source>
        <translation>Nachrichten werden gesichert</translation>
    </message>
    <message>
        <source>Backing up call logs</source>
        <translation>Anrufprotokolle werden gesichert</translation>
    </message>
    <message>
        <source>Backing up photos</source>
        <translation>Fotos werden gesichert</translation>
    </message>
    <message>
        <source>Backing up videos</source>
        <translation>Videos werden gesichert</translation>
    </message>
    <message>
        <source>Backing up audio</source>
        <translation>Audiodateien werden gesichert</translation>
    </message>
    <message>
        <source>Backing up documents</source>
        <translation>Dokumente werden gesichert</translation>
    </message>
    <message>
        <source>Contacts backup completed</source>
        <translation>Kontakte gesichert</translation>
    </message>
    <message>
        <source>Messages backup completed</source>
        <translation>Nachrichten gesichert</translation>
    </message>
    <message>
        <source>Call Logs backup completed</source>
        <translation>Anrufprotokolle gesichert</translation>
    </message>
    <message>
        <source>Photos backup completed</source>
        <translation>Fotos gesichert</translation>
    </message>
    <message>
        <source>Videos backup completed</source>
        <translation>Videos gesichert</translation>
    </message>
    <message>
        <source>Audio backup completed</source>
        <translation>Audiodateien gesichert</translation>
    </message>
    <message>
        <source>Documents backup completed</source>
        <translation>Dokumente gesichert</translation>
    </message>
    <message>
        <source>Checking files</source>
        <translation>Dateien werden geprüft</translation>
    </message>
    <message>
        <source>Restoring contacts backup</source>
        <translation>Kontakte werden wiederhergestellt</translation>
    </message>
    <message>
        <source>Restoring messages backup</source>
        <translation>Nachrichten werden wiederhergestellt</translation>
    </message>
    <message>
        <source>Restoring call logs backup</source>
        <translation>Anrufprotokolle werden wiederhergestellt</translation>
    </message>
    <message>
        <source>Restoring photos backup</source>
        <translation>Fotos werden wiederhergestellt</translation>
    </message>
    <message>
        <source>Restoring videos backup</source>
        <translation>Videos werden wiederhergestellt</translation>
    </message>
    <message>
        <source>Restoring audio backup</source>
        <translation>Audiodateien werden wiederhergestellt</translation>
    </message>
    <message>
        <source>Restoring documents backup</source>
        <translation>Dokumente werden wiederhergestellt</translation>
    </message>
    <message>
        <source>Contacts backup restored</source>
        <translation>Kontakte wiederhergestellt</translation>
    </message>
    <message>
        <source>Messages backup restored</source>
        <translation>Nachrichten wiederhergestellt</translation>
    </message>
    <message>
        <source>Call Logs backup restored</source>
        <translation>Anrufprotokolle wiederhergestellt</translation>
    </message>
    <message>
        <source>Photos backup restored</source>
        <translation>Fotos wiederhergestellt</translation>
    </message>
    <message>
        <source>Videos backup restored</source>
        <translation>Videos wiederhergestellt</translation>
    </message>
    <message>
        <source>Audio backup restored</source>
        <translation>Audiodateien wiederhergestellt</translation>
    </message>
    <message>
        <source>Documents backup restored</source>
        <translation>Dokumente wiederhergestellt</translation>
    </message>
    <message>
        <source>Please select the type of data you want to back up.</source>
        <translation>Bitte wählen Sie die Datenarten, die Sie sichern möchten.</translation>
    </message>
    <message>
        <source>The device is performing a backup operation. Are you sure to cancel the process?</source>
        <translation>Das Gerät wird gerade gesichert. Möchten Sie den Vorgang wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Insufficient disk. The backup needs %1 space, so please clean up the disk or select another path for the backup file.</source>
        <translation>Zu wenig Speicherplatz. Die Sicherung braucht %1. Bitte schaffen Sie Platz auf dem Datenträger oder wählen Sie einen anderen Ordner für die Sicherung.</translation>
    </message>
    <message>
        <source>Backup failed for device disconnection or missing backup path. Please check and try again later.</source>
        <translation>Die Sicherung ist fehlgeschlagen, weil das Gerät getrennt wurde oder der Sicherungsordner fehlt. Bitte prüfen Sie dies und versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>No such data has not been found on your device. You can select other file types for backup.</source>
        <translation>Auf Ihrem Gerät wurden keine solchen Daten gefunden. Sie können andere Datenarten für die Sicherung wählen.</translation>
    </message>
    <message>
        <source>Totally back up %1</source>
        <translation>Insgesamt gesichert: %1</translation>
    </message>
    <message>
        <source>Succeed to back up %1 items</source>
        <translation>%1 Einträge erfolgreich gesichert</translation>
    </message>
    <message>
        <source>Fail to back up %1 items</source>
        <translation>%1 Einträge nicht gesichert</translation>
    </message>
    <message>
        <source>Please select a backup file first.</source>
        <translation>Bitte wählen Sie zuerst eine Sicherung.</translation>
    </message>
    <message>
        <source>The backup file you selected is corrupt or missing. Please choose another backup file to restore data.</source>
        <translation>Die gewählte Sicherung ist beschädigt oder fehlt. Bitte wählen Sie eine andere Sicherung zum Wiederherstellen.</translation>
    </message>
    <message>
        <source>The current backup needs at least %1MB of the device. Please ensure that the device memory is sufficient. If not, pleae click the Cancel button and clean up the phone memory.</source>
        <translation>Diese Sicherung braucht mindestens %1 MB auf dem Gerät. Bitte sorgen Sie für genügend freien Gerätespeicher. Falls nicht, klicken Sie auf „Abbrechen“ und geben Sie Speicher auf dem Telefon frei.</translation>
    </message>
    <message>
        <source>Restore process failed. Please check the device connection and try again later.</source>
        <translation>Die Wiederherstellung ist fehlgeschlagen. Bitte prüfen Sie die Verbindung zum Gerät und versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>Totally restore %1</source>
        <translation>Insgesamt wiederhergestellt: %1</translation>
    </message>
    <message>
        <source>Succeed to restore %1 items</source>
        <translation>%1 Einträge erfolgreich wiederhergestellt</translation>
    </message>
    <message>
        <source>Fail to restore %1 items</source>
        <translation>%1 Einträge nicht wiederhergestellt</translation>
    </message>
    <message>
        <source>The device is performing a restore operation. Are you sure to cancel the process?</source>
        <translation>Das Gerät wird gerade wiederhergestellt. Möchten Sie den Vorgang wirklich abbrechen?</translation>
    </message>
    <message>
        <source>The process of SMS restore to device needs to set &quot;%1&quot; as the default SMS app. Please tap on &quot;Yes&quot; on your android phone.</source>
        <translation>Zum Wiederherstellen der SMS muss „%1“ die Standard-SMS-App sein. Bitte tippen Sie auf Ihrem Android-Telefon auf „Ja“.</translation>
    </message>
    <message>
        <source>You have refused to set &quot;%1&quot; as the default SMS app, so that SMS can not be restored to device. Click &quot;OK&quot; to skip SMS and continue to restore other files or click &quot;Cancel&quot; to reset &quot;%1&quot; as the default SMS app.</source>
        <translation>Sie haben abgelehnt, „%1“ als Standard-SMS-App festzulegen, daher können keine SMS auf das Gerät zurückgeschrieben werden. Klicken Sie auf „OK“, um die SMS zu überspringen und die übrigen Daten wiederherzustellen, oder auf „Abbrechen“, um „%1“ erneut als Standard-SMS-App festzulegen.</translation>
    </message>
    <message>
        <source>Please tap on &quot;Yes&quot; on your Android phone and set the default SMS app back.</source>
        <translation>Bitte tippen Sie auf Ihrem Android-Telefon auf „Ja“ und stellen Sie die bisherige Standard-SMS-App wieder ein.</translation>
    </message>
    <message>
        <source>Download has been canceled</source>
        <translation>Der Download wurde abgebrochen</translation>
    </message>
    <message>
        <source>Driver download failed, please check your internet connection.
Error: %1</source>
        <translation>Der Treiber konnte nicht heruntergeladen werden. Bitte prüfen Sie Ihre Internetverbindung.
Fehler: %1</translation>
    </message>
    <message>
        <source>Installation has been canceled</source>
        <translation>Die Installation wurde abgebrochen</translation>
    </message>
    <message>
        <source>Driver installation failed, please try again later.
Error: %1</source>
        <translation>Der Treiber konnte nicht installiert werden. Bitte versuchen Sie es später erneut.
Fehler: %1</translation>
    </message>
    <message>
        <source>The device is disconnected. Please reconnect the device to your computer.</source>
        <translation>Das Gerät wurde getrennt. Bitte verbinden Sie es wieder mit Ihrem Computer.</translation>
    </message>
    <message>
        <source>%1 items were already on the device and were not restored again</source>
        <translation>%1 Einträge waren bereits auf dem Gerät und wurden nicht erneut wiederhergestellt</translation>
    </message>
</context>
<context>
    <name>dlgbackuprestorefinished</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Congratulations!</source>
        <translation>Herzlichen Glückwunsch!</translation>
    </message>
    <message>
        <source>You&apos;ve backed up your data.</source>
        <translation>Ihre Daten wurden gesichert.</translation>
    </message>
    <message>
        <source>You&apos;ve restored your backup.</source>
        <translation>Ihre Sicherung wurde wiederhergestellt.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
