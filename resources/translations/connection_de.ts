<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DlgAdbInvalid</name>
    <message>
        <source>Trouble Shooting</source>
        <translation>Fehlerbehebung</translation>
    </message>
    <message>
        <source>To continue connecting your device, please follow suggestion below to operate.</source>
        <translation>Um die Verbindung mit Ihrem Gerät fortzusetzen, folgen Sie bitte den Hinweisen unten.</translation>
    </message>
    <message>
        <source>If your device appears "Allow USB debugging" window just like below, please click OK to make the current device  be connected correctly.</source>
        <translation>Wenn Ihr Gerät das Fenster „USB-Debugging zulassen“ wie unten zeigt, tippen Sie bitte auf OK, damit das Gerät richtig verbunden wird.</translation>
    </message>
    <message>
        <source>Show again</source>
        <translation>Erneut anzeigen</translation>
    </message>
    <message>
        <source>If your device can not appear "Allow USB debugging" window just like above, please follow suggestion below to have a try.</source>
        <translation>Wenn Ihr Gerät das Fenster „USB-Debugging zulassen“ wie oben nicht zeigt, versuchen Sie bitte Folgendes.</translation>
    </message>
    <message>
        <source>1. Unplug the USB cable and connect the device again.</source>
        <translation>1. Ziehen Sie das USB-Kabel ab und verbinden Sie das Gerät erneut.</translation>
    </message>
    <message>
        <source>2. Need 5 steps to finish: Open device screen-----Go to the Settings----Choose Develop Options----Uncheck the USB debugging mode----Check the USB debugging mode again.</source>
        <translation>2. In 5 Schritten: Bildschirm des Geräts entsperren-----Einstellungen öffnen----Entwickleroptionen wählen----USB-Debugging ausschalten----USB-Debugging wieder einschalten.</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Hinweis:</translation>
    </message>
    <message>
        <source>If the screen is broken and you cannot touch it, please try &lt;a href="a" style="color: %1;"&gt;%2&lt;/a&gt;.</source>
        <translation>Wenn der Bildschirm defekt ist und Sie ihn nicht bedienen können, versuchen Sie bitte &lt;a href="a" style="color: %1;"&gt;%2&lt;/a&gt;.</translation>
    </message>
</context>
<context>
    <name>DlgApkInstallFailed</name>
    <message>
        <source>Please enable "Install via USB" option in "Developer options". When Kestro installation prompt pops up on your phone, please click "Install".</source>
        <translation>Bitte aktivieren Sie „Über USB installieren“ in den „Entwickleroptionen“. Wenn auf Ihrem Telefon die Installationsabfrage von Kestro erscheint, tippen Sie bitte auf „Installieren“.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Velmira App is an assistant tool for computer programs to connect mobile phone for scanning. Don't worry about data security on your phone. If you have any questions, please check our &lt;a href="a"&gt;Privacy Policy&lt;/a&gt;.</source>
        <translation>Die Velmira-App ist ein Hilfsprogramm, mit dem sich Computerprogramme zum Scannen mit dem Telefon verbinden. Um die Sicherheit der Daten auf Ihrem Telefon müssen Sie sich keine Sorgen machen. Bei Fragen lesen Sie bitte unsere &lt;a href="a"&gt;Datenschutzerklärung&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>Please enable "Install via USB" option in "Developer options".When Velmira installation prompt pops up on your phone, please click "Install".</source>
        <translation>Bitte aktivieren Sie „Über USB installieren“ in den „Entwickleroptionen“. Wenn auf Ihrem Telefon die Installationsabfrage von Velmira erscheint, tippen Sie bitte auf „Installieren“.</translation>
    </message>
    <message>
        <source>Kestro App is an assistant tool for computer programs to connect mobile phone for scanning. Don't worry about data security on your phone. If you have any questions, please check our &lt;a href="a"&gt;Privacy Policy&lt;/a&gt;.</source>
        <translation>Die Kestro-App ist ein Hilfsprogramm, mit dem sich Computerprogramme zum Scannen mit dem Telefon verbinden. Um die Sicherheit der Daten auf Ihrem Telefon müssen Sie sich keine Sorgen machen. Bei Fragen lesen Sie bitte unsere &lt;a href="a"&gt;Datenschutzerklärung&lt;/a&gt;.</translation>
    </message>
</context>
<context>
    <name>DlgOtherAdbRunning</name>
    <message>
        <source>You can click to learn more about &lt;a href="a"&gt;recognizing program through process&lt;/a&gt;.</source>
        <translation>Hier erfahren Sie mehr darüber, &lt;a href="a"&gt;wie man ein Programm an seinem Prozess erkennt&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>The following processes of other mobile phone manager software will affect the device connection. Please shut down other mobile phone manager software and processes before using %1.</source>
        <translation>Die folgenden Prozesse anderer Telefonverwaltungsprogramme stören die Verbindung zum Gerät. Bitte beenden Sie diese Programme und Prozesse, bevor Sie %1 verwenden.</translation>
    </message>
    <message>
        <source>Rogue sofware and its process are occupying the device connection. Please close them all according to the following path and then manage your device better.</source>
        <translation>Fremde Software und ihre Prozesse belegen die Verbindung zum Gerät. Bitte schließen Sie sie anhand der folgenden Pfade, um Ihr Gerät wieder verwalten zu können.</translation>
    </message>
    <message>
        <source>Are you sure to quit connecting your device and manage your Android files?</source>
        <translation>Möchten Sie das Verbinden Ihres Geräts und die Verwaltung Ihrer Android-Dateien wirklich abbrechen?</translation>
    </message>
</context>
<context>
    <name>DlgUSBDebugging</name>
    <message>
        <source>Connection required</source>
        <translation>Verbindung erforderlich</translation>
    </message>
    <message>
        <source>Please follow the steps below to open USB debugging mode and click OK button.</source>
        <translation>Bitte schalten Sie mit den folgenden Schritten das USB-Debugging ein und klicken Sie dann auf OK.</translation>
    </message>
    <message>
        <source>&lt;a href="#"&gt;Click here to see how to open USB debugging on different models&lt;/a&gt;</source>
        <translation>&lt;a href="#"&gt;Hier sehen Sie, wie Sie USB-Debugging auf verschiedenen Modellen einschalten&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Android 6.0 or above</source>
        <translation>Android 6.0 oder höher</translation>
    </message>
    <message>
        <source>Android 4.2 - 5.1.1</source>
        <translation>Android 4.2 - 5.1.1</translation>
    </message>
    <message>
        <source>Android 4.0 - 4.1.2</source>
        <translation>Android 4.0 - 4.1.2</translation>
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
        <source>If USB debugging is turned on, please re-connect your Android device and retry.</source>
        <translation>Wenn USB-Debugging eingeschaltet ist, verbinden Sie Ihr Android-Gerät bitte erneut und versuchen Sie es noch einmal.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Enter "&lt;b&gt;%1&lt;/b&gt;".</source>
        <translation>Öffnen Sie „&lt;b&gt;%1&lt;/b&gt;“.</translation>
    </message>
    <message>
        <source>Choose "&lt;b&gt;%1&lt;/b&gt;".</source>
        <translation>Wählen Sie „&lt;b&gt;%1&lt;/b&gt;“.</translation>
    </message>
    <message>
        <source>"&lt;b&gt;%1&lt;/b&gt;".</source>
        <translation>„&lt;b&gt;%1&lt;/b&gt;“.</translation>
    </message>
    <message>
        <source>Tap "&lt;b&gt;%1&lt;/b&gt;" for 7 times consecutively.</source>
        <translation>Tippen Sie 7-mal nacheinander auf „&lt;b&gt;%1&lt;/b&gt;“.</translation>
    </message>
    <message>
        <source>Back to "&lt;b&gt;%1&lt;/b&gt;", choose "&lt;b&gt;%2&lt;/b&gt;".</source>
        <translation>Zurück zu „&lt;b&gt;%1&lt;/b&gt;“, wählen Sie „&lt;b&gt;%2&lt;/b&gt;“.</translation>
    </message>
    <message>
        <source>Find and enter "&lt;b&gt;%1&lt;/b&gt;" (Possibly under "&lt;b&gt;%2&lt;/b&gt;" or "&lt;b&gt;%3&lt;/b&gt;" in some models).</source>
        <translation>Suchen und öffnen Sie „&lt;b&gt;%1&lt;/b&gt;“ (bei manchen Modellen unter „&lt;b&gt;%2&lt;/b&gt;“ oder „&lt;b&gt;%3&lt;/b&gt;“).</translation>
    </message>
    <message>
        <source>Find and enter "&lt;b&gt;%1&lt;/b&gt;". Skip to next step if you don't see it.</source>
        <translation>Suchen und öffnen Sie „&lt;b&gt;%1&lt;/b&gt;“. Wenn es nicht vorhanden ist, fahren Sie mit dem nächsten Schritt fort.</translation>
    </message>
    <message>
        <source>Tap "&lt;b&gt;%1&lt;/b&gt;" for 7 times consecutively. Then a prompt says "&lt;b&gt;%2&lt;/b&gt;".</source>
        <translation>Tippen Sie 7-mal nacheinander auf „&lt;b&gt;%1&lt;/b&gt;“. Danach erscheint die Meldung „&lt;b&gt;%2&lt;/b&gt;“.</translation>
    </message>
    <message>
        <source>Back to "&lt;b&gt;%1&lt;/b&gt;".</source>
        <translation>Zurück zu „&lt;b&gt;%1&lt;/b&gt;“.</translation>
    </message>
    <message>
        <source>Find and enter "&lt;b&gt;%1&lt;/b&gt;" (Possibly under "&lt;b&gt;%2&lt;/b&gt;" - "&lt;b&gt;%3&lt;/b&gt;" or "&lt;b&gt;%4&lt;/b&gt;" in some models).</source>
        <translation>Suchen und öffnen Sie „&lt;b&gt;%1&lt;/b&gt;“ (bei manchen Modellen unter „&lt;b&gt;%2&lt;/b&gt;“ - „&lt;b&gt;%3&lt;/b&gt;“ oder „&lt;b&gt;%4&lt;/b&gt;“).</translation>
    </message>
    <message>
        <source>Enable "&lt;b&gt;%1&lt;/b&gt;". Confirm if prompted.</source>
        <translation>Schalten Sie „&lt;b&gt;%1&lt;/b&gt;“ ein. Bestätigen Sie, wenn Sie gefragt werden.</translation>
    </message>
    <message>
        <source>Find and enable "&lt;b&gt;%1&lt;/b&gt;". Confirm if prompted.</source>
        <translation>Suchen Sie „&lt;b&gt;%1&lt;/b&gt;“ und schalten Sie es ein. Bestätigen Sie, wenn Sie gefragt werden.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>About phone</source>
        <translation>Über das Telefon</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>Software information</source>
        <translation>Softwareinformationen</translation>
    </message>
    <message>
        <source>Build number</source>
        <translation>Build-Nummer</translation>
    </message>
    <message>
        <source>You're now a developer!</source>
        <translation>Sie sind jetzt Entwickler!</translation>
    </message>
    <message>
        <source>Developer options</source>
        <translation>Entwickleroptionen</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>USB debugging</source>
        <translation>USB-Debugging</translation>
    </message>
    <message>
        <source>2,3,4</source>
        <translation>2, 3, 4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>2,3</source>
        <translation>2, 3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>If the screen is broken and you cannot touch it, please try &lt;a href="a" style="color: %1;"&gt;%2&lt;/a&gt;.</source>
        <translation>Wenn der Bildschirm defekt ist und Sie ihn nicht bedienen können, versuchen Sie bitte &lt;a href="a" style="color: %1;"&gt;%2&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>If you have already gotten to Developer options, please skip step %1 and %2.</source>
        <translation>Wenn Sie die Entwickleroptionen bereits geöffnet haben, überspringen Sie bitte die Schritte %1 und %2.</translation>
    </message>
</context>
<context>
    <name>FrmStartup</name>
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
        <translation>Die Treiberinstallation ist fehlgeschlagen. Bitte versuchen Sie es später erneut.
Fehler: %1</translation>
    </message>
    <message>
        <source>Opps! As there is not enough space on device, %1 connecting helper failed to install on device. Please try to delete some files on device and try again.</source>
        <translation>Hoppla! Auf dem Gerät ist nicht genug Platz, daher konnte der Verbindungshelfer von %1 nicht installiert werden. Bitte löschen Sie einige Dateien auf dem Gerät und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Unknown error occurred. Please disconnect the current device and then reconnect it.</source>
        <translation>Ein unbekannter Fehler ist aufgetreten. Bitte trennen Sie das Gerät und verbinden Sie es dann erneut.</translation>
    </message>
</context>
<context>
    <name>dlgAdbConflict</name>
    <message>
        <source>Some programs have blocked the connection and communication of the device. To avoid incomplete scan, please follow the instruction below to close the program.</source>
        <translation>Einige Programme blockieren die Verbindung und Kommunikation mit dem Gerät. Damit der Scan vollständig wird, schließen Sie diese Programme bitte wie unten beschrieben.</translation>
    </message>
    <message>
        <source>The following processes were started by the programs that blocked the connection and communication. Please close the programs accordingly.</source>
        <translation>Die folgenden Prozesse wurden von den Programmen gestartet, die Verbindung und Kommunikation blockieren. Bitte schließen Sie die zugehörigen Programme.</translation>
    </message>
    <message>
        <source>&lt;a href="#"&gt;Learn how to find the program according to the process path.&lt;/a&gt;</source>
        <translation>&lt;a href="#"&gt;So finden Sie das Programm anhand des Prozesspfads.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>All programs have been terminated. Click "OK" to continue.</source>
        <translation>Alle Programme wurden beendet. Klicken Sie auf „OK“, um fortzufahren.</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>dlgAdbConflict2</name>
    <message>
        <source>Some programs have blocked the scan. You can do the following:</source>
        <translation>Einige Programme haben den Scan blockiert. Sie haben folgende Möglichkeiten:</translation>
    </message>
    <message>
        <source>1.</source>
        <translation>1.</translation>
    </message>
    <message>
        <source>Close the programs that blocked the scan and rescan, but the current scan results will be lost.</source>
        <translation>Die blockierenden Programme schließen und erneut scannen; die aktuellen Scanergebnisse gehen dabei verloren.</translation>
    </message>
    <message>
        <source>The following processes were started by the programs that blocked the scan. Please close the programs accordingly.</source>
        <translation>Die folgenden Prozesse wurden von den Programmen gestartet, die den Scan blockiert haben. Bitte schließen Sie die zugehörigen Programme.</translation>
    </message>
    <message>
        <source>&lt;a href="#"&gt;Learn how to find the program according to the process path.&lt;/a&gt;</source>
        <translation>&lt;a href="#"&gt;So finden Sie das Programm anhand des Prozesspfads.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>All the programs that blocked the scan have been closed. Click "Re-Scan" to scan again.</source>
        <translation>Alle Programme, die den Scan blockiert haben, wurden geschlossen. Klicken Sie auf „Erneut scannen“, um neu zu scannen.</translation>
    </message>
    <message>
        <source>2.</source>
        <translation>2.</translation>
    </message>
    <message>
        <source>View and recover scanned files.</source>
        <translation>Gescannte Dateien ansehen und wiederherstellen.</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Re-Scan</source>
        <translation>Erneut scannen</translation>
    </message>
    <message>
        <source>View and Recover</source>
        <translation>Ansehen und wiederherstellen</translation>
    </message>
</context>
<context>
    <name>dlgOtherAdbRunning</name>
    <message>
        <source>All processes are terminated. Click OK to continue.</source>
        <translation>Alle Prozesse sind beendet. Klicken Sie auf OK, um fortzufahren.</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>dlgUSBTransferFiles</name>
    <message>
        <source>Switch Connection Mode</source>
        <translation>Verbindungsmodus wechseln</translation>
    </message>
    <message>
        <source>Please follow the steps below to switch USB connection mode to "Transfer files" or "MTP" mode.</source>
        <translation>Bitte stellen Sie mit den folgenden Schritten den USB-Verbindungsmodus auf „Dateien übertragen“ oder „MTP“ um.</translation>
    </message>
    <message>
        <source>Note: The steps may be not exactly the same on different phones. Just view the guide as reference.</source>
        <translation>Hinweis: Die Schritte können sich je nach Telefon unterscheiden. Nehmen Sie die Anleitung als Orientierung.</translation>
    </message>
    <message>
        <source>1. Connect your phone to computer, and swipe down from the top of phone screen to open the notification panel.</source>
        <translation>1. Verbinden Sie Ihr Telefon mit dem Computer und wischen Sie vom oberen Bildschirmrand nach unten, um die Benachrichtigungen zu öffnen.</translation>
    </message>
    <message>
        <source>2. Find and tap USB Connection mode. (Possibly tap twice on some phones.)</source>
        <translation>2. Suchen Sie den USB-Verbindungsmodus und tippen Sie darauf (bei manchen Telefonen zweimal).</translation>
    </message>
    <message>
        <source>3. Make sure you have selected "Transfer files" or "MTP" mode.</source>
        <translation>3. Stellen Sie sicher, dass „Dateien übertragen“ oder „MTP“ ausgewählt ist.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>frmConnectTips</name>
    <message>
        <source>Please try the following methods to establish a successful connection</source>
        <translation>Versuchen Sie bitte Folgendes, um eine Verbindung herzustellen</translation>
    </message>
    <message>
        <source>1. Use a different USB cable/port or re-plug your device.</source>
        <translation>1. Verwenden Sie ein anderes USB-Kabel bzw. einen anderen Anschluss oder stecken Sie das Gerät neu ein.</translation>
    </message>
    <message>
        <source>2. Switch USB connection mode to "Transfer files" or "MTP" mode on your phone. &lt;a href="#"&gt;Click to view switching tutorial.&lt;/a&gt;</source>
        <translation>2. Stellen Sie den USB-Verbindungsmodus Ihres Telefons auf „Dateien übertragen“ oder „MTP“ um. &lt;a href="#"&gt;Zur Anleitung für das Umstellen.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>3. Turn on USB Debugging manually. &lt;a href="#"&gt;Click how to enable USB Debugging authorization manually.&lt;/a&gt;</source>
        <translation>3. Schalten Sie USB-Debugging von Hand ein. &lt;a href="#"&gt;So erlauben Sie USB-Debugging von Hand.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>4. Reboot your phone and try again.</source>
        <translation>4. Starten Sie Ihr Telefon neu und versuchen Sie es noch einmal.</translation>
    </message>
    <message>
        <source>Still can't connect to computer? Perhaps there is no driver available on your computer for connecting device. Here is the guide of &lt;a href="#1"&gt;installing driver manually&lt;/a&gt;. &lt;a href="#2"&gt;Click here&lt;/a&gt; to get more help.</source>
        <translation>Immer noch keine Verbindung zum Computer? Vielleicht fehlt auf Ihrem Computer ein Treiber für das Gerät. Hier ist die Anleitung zum &lt;a href="#1"&gt;Installieren des Treibers von Hand&lt;/a&gt;. &lt;a href="#2"&gt;Hier klicken&lt;/a&gt; für weitere Hilfe.</translation>
    </message>
</context>
</TS>
