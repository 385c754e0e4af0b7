<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DlgDeepScan</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>What is Deep Scan?</source>
        <translation>Was ist der Tiefenscan?</translation>
    </message>
    <message>
        <source>1. Deep Scan uses byte-by-byte disk scanning technology. It will scan full storage. Compared with Standard Scan, more data will be scanned under this mode, but more time will be used.</source>
        <translation>1. Der Tiefenscan durchsucht den Speicher Byte für Byte, also den ganzen Speicher. Verglichen mit dem Standardscan findet er mehr Daten, braucht aber auch mehr Zeit.</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Hinweis:</translation>
    </message>
    <message>
        <source>1. Your device will be disconnected while rooting. Don't worry. We'll reconnect your device to Deep Scan automatically, and all your data will be scanned again.</source>
        <translation>1. Während des Rootens wird die Verbindung zu Ihrem Gerät getrennt. Keine Sorge: Wir verbinden Ihr Gerät für den Tiefenscan automatisch wieder, und alle Ihre Daten werden erneut durchsucht.</translation>
    </message>
    <message>
        <source>2. Please exit root tools after rooting your device. Then, click Start Deep Scan button to scan more data you have lost.</source>
        <translation>2. Beenden Sie die Root-Werkzeuge, nachdem Ihr Gerät gerootet ist. Klicken Sie dann auf „Tiefenscan starten“, um mehr verlorene Daten zu finden.</translation>
    </message>
    <message>
        <source>Start Deep Scan</source>
        <translation>Tiefenscan starten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>2. If you want to use Deep Scan, your phone must be rooted before. But now your phone is &lt;span style="color:red; "&gt;&lt;b&gt;unrooted&lt;/b&gt;&lt;/span&gt;.</source>
        <translation>2. Für den Tiefenscan muss Ihr Telefon zuvor gerootet sein. Ihr Telefon ist aber &lt;span style="color:red; "&gt;&lt;b&gt;nicht gerootet&lt;/b&gt;&lt;/span&gt;.</translation>
    </message>
    <message>
        <source>3. You can click &lt;a href="a"&gt;recommended root tools&lt;/a&gt; to learn and use them or contact phone manufacturer for help.</source>
        <translation>3. Klicken Sie auf &lt;a href="a"&gt;empfohlene Root-Werkzeuge&lt;/a&gt;, um sie kennenzulernen und zu verwenden, oder wenden Sie sich an den Hersteller Ihres Telefons.</translation>
    </message>
</context>
<context>
    <name>DlgDisconnect</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Your device is detected disconnected.</source>
        <translation>Die Verbindung zu Ihrem Gerät wurde getrennt.</translation>
    </message>
    <message>
        <source>1. Now you can view and recover some data. If you want to recover all data, you should reconnect your device and re-scan.</source>
        <translation>1. Sie können jetzt einen Teil der Daten ansehen und wiederherstellen. Um alle Daten wiederherzustellen, verbinden Sie Ihr Gerät erneut und scannen Sie noch einmal.</translation>
    </message>
    <message>
        <source>Re-Scan</source>
        <translation>Neu scannen</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>2. Click &lt;b&gt;Re-Scan&lt;/b&gt; button to Re-Connect your device and scan again. Or Click &lt;b&gt;Continue&lt;/b&gt; button to recover data from current scanning result.</source>
        <translation>2. Klicken Sie auf &lt;b&gt;Neu scannen&lt;/b&gt;, um Ihr Gerät wieder zu verbinden und erneut zu scannen, oder auf &lt;b&gt;Weiter&lt;/b&gt;, um Daten aus dem jetzigen Scanergebnis wiederherzustellen.</translation>
    </message>
</context>
<context>
    <name>DlgNoRootTip</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Standard Scan has been finished! You can view and recover your data now. If you can't find the data you want, please click Deep Scan button to get more lost data.</source>
        <translation>Der Standardscan ist fertig! Sie können Ihre Daten jetzt ansehen und wiederherstellen. Wenn Sie die gesuchten Daten nicht finden, klicken Sie auf „Tiefenscan“, um mehr verlorene Daten zu finden.</translation>
    </message>
    <message>
        <source>Don't remind me</source>
        <translation>Nicht mehr erinnern</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DlgRecoverTip</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Some data can't be recovered to your computer because your device is disconnected. If you want to recover all data, please reconnect your device and re-scan.</source>
        <translation>Einige Daten können nicht auf Ihrem Computer wiederhergestellt werden, weil die Verbindung zu Ihrem Gerät getrennt ist. Um alle Daten wiederherzustellen, verbinden Sie Ihr Gerät erneut und scannen Sie noch einmal.</translation>
    </message>
    <message>
        <source>Continue Recover</source>
        <translation>Trotzdem wiederherstellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>DlgStartRecover</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Save the file to below path</source>
        <translation>Die Dateien unter diesem Pfad speichern</translation>
    </message>
    <message>
        <source>Output Folder:</source>
        <translation>Zielordner:</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Zielordner wählen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Require Space: %1</source>
        <translation>Benötigter Platz: %1</translation>
    </message>
    <message>
        <source>Free Disk Space: %1</source>
        <translation>Freier Speicherplatz: %1</translation>
    </message>
    <message>
        <source>Select a path to save the recovered files.</source>
        <translation>Wählen Sie einen Pfad für die wiederhergestellten Dateien.</translation>
    </message>
    <message>
        <source>"%1" is not writable. Please select another one.</source>
        <translation>„%1“ ist nicht beschreibbar. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>Opps! "%1:" disk has not enough space to save the recovered files, please select another disk.</source>
        <translation>Hoppla! Auf dem Datenträger „%1:“ ist nicht genug Platz für die wiederhergestellten Dateien. Bitte wählen Sie einen anderen Datenträger.</translation>
    </message>
</context>
<context>
    <name>FrmOverwritePrompt</name>
    <message>
        <source>As the new data overwrite some parts of the deleted contacts, so you will see some incorrect time, data and messy code in the scanned contacts. Don't worry, that will not affect the correct contacts.</source>
        <translation>Da neue Daten Teile der gelöschten Kontakte überschrieben haben, sehen Sie in den gefundenen Kontakten teils falsche Zeiten, Daten und Zeichensalat. Keine Sorge: Die intakten Kontakte sind davon nicht betroffen.</translation>
    </message>
    <message>
        <source>As the new data overwrite some parts of the deleted messages, so you will see some incorrect time, data and messy code in the scanned messages. Don't worry, that will not affect the correct messages.</source>
        <translation>Da neue Daten Teile der gelöschten Nachrichten überschrieben haben, sehen Sie in den gefundenen Nachrichten teils falsche Zeiten, Daten und Zeichensalat. Keine Sorge: Die intakten Nachrichten sind davon nicht betroffen.</translation>
    </message>
    <message>
        <source>As the new data overwrite some parts of the deleted call logs, so you will see some incorrect time, data and messy code in the scanned call logs. Don't worry, that will not affect the correct call logs.</source>
        <translation>Da neue Daten Teile der gelöschten Anrufprotokolle überschrieben haben, sehen Sie in den gefundenen Anrufen teils falsche Zeiten, Daten und Zeichensalat. Keine Sorge: Die intakten Anrufe sind davon nicht betroffen.</translation>
    </message>
    <message>
        <source>As the new data overwrite some parts of the deleted WhatsApp chat log, so you will see some incorrect time, data and messy code in the scanned WhatsApp chat log. Don't worry, that will not affect the correct WhatsApp chat log.</source>
        <translation>Da neue Daten Teile der gelöschten WhatsApp-Chats überschrieben haben, sehen Sie in den gefundenen Chats teils falsche Zeiten, Daten und Zeichensalat. Keine Sorge: Die intakten Chats sind davon nicht betroffen.</translation>
    </message>
</context>
<context>
    <name>dlgDeepScanFloat</name>
    <message>
        <source>If you can't find the data you want, please click Deep Scan to scan more data.</source>
        <translation>Wenn Sie die gesuchten Daten nicht finden, klicken Sie auf „Tiefenscan“, um mehr Daten zu finden.</translation>
    </message>
</context>
<context>
    <name>dlgRecoverProgress</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Recovering data, please wait...</source>
        <translation>Daten werden wiederhergestellt, bitte warten …</translation>
    </message>
    <message>
        <source>Are you sure you want to stop recovery?
If yes, the selected files can't be recovered completely.</source>
        <translation>Möchten Sie die Wiederherstellung wirklich abbrechen?
Dann werden die gewählten Dateien nicht vollständig wiederhergestellt.</translation>
    </message>
</context>
<context>
    <name>dlgScanFailed</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>The scan has been interrupted by unknown connection error. You can do the following:</source>
        <translation>Der Scan wurde durch einen unbekannten Verbindungsfehler unterbrochen. Sie können Folgendes tun:</translation>
    </message>
    <message>
        <source>1.</source>
        <translation>1.</translation>
    </message>
    <message>
        <source>Rescan to get the complete data, but the current scan results will be lost.</source>
        <translation>Neu scannen, um alle Daten zu erhalten; die jetzigen Scanergebnisse gehen dabei verloren.</translation>
    </message>
    <message>
        <source>2.</source>
        <translation>2.</translation>
    </message>
    <message>
        <source>View and recover scanned files.</source>
        <translation>Die gefundenen Dateien ansehen und wiederherstellen.</translation>
    </message>
    <message>
        <source>Re-scan</source>
        <translation>Neu scannen</translation>
    </message>
    <message>
        <source>View and Recover</source>
        <translation>Ansehen und wiederherstellen</translation>
    </message>
</context>
<context>
    <name>frmRecoverReview</name>
    <message>
        <source>Please check item(s) to recover.</source>
        <translation>Bitte wählen Sie die Einträge aus, die wiederhergestellt werden sollen.</translation>
    </message>
    <message>
        <source>"%1" is not writable. Please select another one.</source>
        <translation>„%1“ ist nicht beschreibbar. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>%1 item(s) could not be recovered.</source>
        <translation>%1 Eintrag/Einträge konnten nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>Are you sure you want to go back? 
If yes, the current scanned files will not be saved.</source>
        <translation>Möchten Sie wirklich zurückgehen? 
Dann werden die jetzt gefundenen Dateien nicht gespeichert.</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?
If yes, all current scanned files will not be saved.</source>
        <translation>Möchten Sie das Programm wirklich beenden?
Dann werden alle jetzt gefundenen Dateien nicht gespeichert.</translation>
    </message>
    <message>
        <source>Are you sure you want to return to the main interface? If so, all current scanned files will not be saved.</source>
        <translation>Möchten Sie wirklich zur Startseite zurückkehren? Dann werden alle jetzt gefundenen Dateien nicht gespeichert.</translation>
    </message>
    <message>
        <source>Recovery incompleted, if you want to recover more files, please click the "Recover" button.</source>
        <translation>Die Wiederherstellung ist unvollständig. Um mehr Dateien wiederherzustellen, klicken Sie auf „Wiederherstellen“.</translation>
    </message>
    <message>
        <source>Scanning incompleted as some unknown error occurred. You can choose to preview and recover the current scanned files or go back and try again.</source>
        <translation>Der Scan ist wegen eines unbekannten Fehlers unvollständig. Sie können die bisher gefundenen Dateien ansehen und wiederherstellen oder zurückgehen und es erneut versuchen.</translation>
    </message>
    <message>
        <source>If you exit Recovery Mode, device will not restore data, do you confirm you exit Recover Mode?</source>
        <translation>Wenn Sie den Wiederherstellungsmodus verlassen, stellt das Gerät keine Daten mehr her. Möchten Sie den Wiederherstellungsmodus wirklich verlassen?</translation>
    </message>
    <message>
        <source>Recovery stopped. The items recovered before the stop are in:
%1</source>
        <translation>Wiederherstellung angehalten. Die bis dahin wiederhergestellten Einträge liegen in:
%1</translation>
    </message>
    <message>
        <source>%1 item(s) have been recovered to:
%2</source>
        <translation>%1 Eintrag/Einträge wurden wiederhergestellt nach:
%2</translation>
    </message>
    <message>
        <source>Recovery could not be completed. The items recovered so far are in:
%1</source>
        <translation>Die Wiederherstellung konnte nicht abgeschlossen werden. Die bisher wiederhergestellten Einträge liegen in:
%1</translation>
    </message>
    <message>
        <source>Recovery completed. %1 item(s) have been recovered to:
%2</source>
        <translation>Wiederherstellung abgeschlossen. %1 Eintrag/Einträge wurden wiederhergestellt nach:
%2</translation>
    </message>
</context>
</TS>
