<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FrmBrickedPhoneState</name>
    <message>
        <source>Frame</source>
        <translation>Rahmen</translation>
    </message>
</context>
<context>
    <name>FrmEnterDownloadModeStep</name>
    <message>
        <source>Frame</source>
        <translation>Rahmen</translation>
    </message>
</context>
<context>
    <name>FrmStartup</name>
    <message>
        <source>Are you sure to go back to the main interface? If so, all previous operations will not be saved and you will need to start from the beginning next time.</source>
        <translation>Möchten Sie wirklich zur Startseite zurückkehren? Dann wird nichts von dem bisher Erledigten gespeichert, und Sie müssen beim nächsten Mal von vorn beginnen.</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?
If exit, all finished operations will not be saved and you need try again from beginning.</source>
        <translation>Möchten Sie das Programm wirklich beenden?
Dann wird nichts von dem bisher Erledigten gespeichert, und Sie müssen von vorn beginnen.</translation>
    </message>
    <message>
        <source>Please wait process to complete, or your device may be damaged.</source>
        <translation>Bitte warten Sie, bis der Vorgang abgeschlossen ist, sonst kann Ihr Gerät beschädigt werden.</translation>
    </message>
    <message>
        <source>Exiting the program now will probably make your device into a brick, are you sure to continue?</source>
        <translation>Wenn Sie das Programm jetzt beenden, wird Ihr Gerät wahrscheinlich unbrauchbar. Möchten Sie trotzdem fortfahren?</translation>
    </message>
    <message>
        <source>-Select your device name-</source>
        <translation>-Gerätename auswählen-</translation>
    </message>
    <message>
        <source>-Select your device model-</source>
        <translation>-Gerätemodell auswählen-</translation>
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
        <source>Tips: An app &quot;%1&quot; will be installed on device during connecting.</source>
        <translation>Hinweis: Beim Verbinden wird die App „%1“ auf dem Gerät installiert.</translation>
    </message>
    <message>
        <source>&lt;a style=&quot;text-decoration: underline; color: %1;&quot; href=&quot;%2&quot;&gt;If can not allow on your device, how to do?&lt;/a&gt;</source>
        <translation>&lt;a style=&quot;text-decoration: underline; color: %1;&quot; href=&quot;%2&quot;&gt;Was tun, wenn Sie es auf dem Gerät nicht zulassen können?&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Stuck in the Startup screen</source>
        <translation>Hängt im Startbildschirm</translation>
    </message>
    <message>
        <source>Stuck in the Download mode</source>
        <translation>Hängt im Download-Modus</translation>
    </message>
    <message>
        <source>Stuck in the Kestro interface</source>
        <translation>Hängt in der Kestro-Oberfläche</translation>
    </message>
    <message>
        <source>Black screen</source>
        <translation>Schwarzer Bildschirm</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Still stuck in the Download mode, &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;fix it to normal&lt;/a&gt;.</source>
        <translation>Hängt noch im Download-Modus? &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;Normal starten&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>Still stuck in the Kestro mode, &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;fix it to normal&lt;/a&gt;.</source>
        <translation>Hängt noch im Kestro-Modus? &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;Normal starten&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>The list of supported bricked problem is limited. If you need more information about bricked phone, click &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;here&lt;/a&gt;.</source>
        <translation>Die Liste der unterstützten Probleme ist begrenzt. Mehr über nicht mehr startende Telefone erfahren Sie &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;hier&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>I agree with &lt;a href =&quot;a&quot; style=&quot;color: %1&quot;&gt;the disclaimer&lt;/a&gt;</source>
        <translation>Ich stimme dem &lt;a href =&quot;a&quot; style=&quot;color: %1&quot;&gt;Haftungsausschluss&lt;/a&gt; zu</translation>
    </message>
    <message>
        <source>&lt;a href =&quot;a&quot; style=&quot;color: %1; text-decoration:none;&quot;&gt;No my device in the list &amp;gt;&amp;gt;&lt;/a&gt;</source>
        <translation>&lt;a href =&quot;a&quot; style=&quot;color: %1; text-decoration:none;&quot;&gt;Mein Gerät fehlt in der Liste &amp;gt;&amp;gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>If the screen is broken and you cannot touch it, please try &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;Broken Android Data Extraction&lt;/a&gt;.</source>
        <translation>Ist der Bildschirm defekt und reagiert nicht auf Berührung, versuchen Sie die &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;Datenrettung von defekten Android-Geräten&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>Power off the phone.</source>
        <translation>Schalten Sie das Telefon aus.</translation>
    </message>
    <message>
        <source>Press and hold the Volume Down + Home + Power button.</source>
        <translation>Halten Sie Leiser + Home + Ein/Aus gedrückt.</translation>
    </message>
    <message>
        <source>Press the Volume Up button to enter download mode.</source>
        <translation>Drücken Sie Lauter, um in den Download-Modus zu wechseln.</translation>
    </message>
    <message>
        <source>If you want to scan and export the existing data, please click %1.</source>
        <translation>Um die vorhandenen Daten zu scannen und zu exportieren, klicken Sie auf %1.</translation>
    </message>
    <message>
        <source>%1&gt;&gt;</source>
        <translation>%1&gt;&gt;</translation>
    </message>
    <message>
        <source>Please connect your Android device to PC via USB.</source>
        <translation>Bitte verbinden Sie Ihr Android-Gerät per USB mit dem Computer.</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Under the Apps, find the &quot;%1&quot;</source>
        <translation>Suchen Sie unter den Apps „%1“</translation>
    </message>
    <message>
        <source>Click the %1 and then click &quot;Allow&quot;</source>
        <translation>Tippen Sie auf %1 und dann auf „Zulassen“</translation>
    </message>
</context>
<context>
    <name>frmStartup</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Don&apos;t use other phone management software during the process to avoid conflicts in device connection.</source>
        <translation>Verwenden Sie währenddessen keine andere Telefonverwaltungssoftware, damit es keine Verbindungskonflikte gibt.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot;&gt;Device connected, but can&apos;t be recognized? Get more help.&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot;&gt;Gerät verbunden, aber nicht erkannt? Hier gibt es Hilfe.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Please choose a device to connect.</source>
        <translation>Bitte wählen Sie das Gerät, das verbunden werden soll.</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connecting the device, please wait...</source>
        <translation>Das Gerät wird verbunden, bitte warten …</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Downloading matched driver</source>
        <translation>Passenden Treiber herunterladen</translation>
    </message>
    <message>
        <source>Installing matched driver</source>
        <translation>Passenden Treiber installieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Failed to connect the device, click &quot;Retry&quot; to reconnect it</source>
        <translation>Das Gerät konnte nicht verbunden werden. Klicken Sie auf „Erneut versuchen“, um es noch einmal zu verbinden</translation>
    </message>
    <message>
        <source>Please try the following methods to establish a successful connection</source>
        <translation>Versuchen Sie Folgendes, damit die Verbindung gelingt</translation>
    </message>
    <message>
        <source>1. Use a different USB cable/port or re-plug your device.</source>
        <translation>1. Verwenden Sie ein anderes USB-Kabel oder einen anderen Anschluss, oder stecken Sie das Gerät neu ein.</translation>
    </message>
    <message>
        <source>2. Switch USB connection mode to &quot;Transfer files&quot; or &quot;MTP&quot; mode on your phone. &lt;a href=&quot;#&quot;&gt;Click to view switching tutorial.&lt;/a&gt;</source>
        <translation>2. Stellen Sie den USB-Modus des Telefons auf „Dateien übertragen“ oder „MTP“. &lt;a href=&quot;#&quot;&gt;Anleitung zum Umstellen ansehen.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>3. Turn on USB Debugging manually. &lt;a href=&quot;#&quot;&gt;Click how to enable USB Debugging authorization manually.&lt;/a&gt;</source>
        <translation>3. Schalten Sie das USB-Debugging von Hand ein. &lt;a href=&quot;#&quot;&gt;So erlauben Sie das USB-Debugging von Hand.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>4. Reboot your phone and try again.</source>
        <translation>4. Starten Sie das Telefon neu und versuchen Sie es noch einmal.</translation>
    </message>
    <message>
        <source>Still can&apos;t connect to computer? Perhaps there is no driver available on your computer for connecting device. Here is the guide of &lt;a href=&quot;#1&quot;&gt;installing driver manually&lt;/a&gt;. &lt;a href=&quot;#2&quot;&gt;Click here&lt;/a&gt; to get more help.</source>
        <translation>Noch immer keine Verbindung? Vielleicht fehlt auf dem Computer ein Treiber für das Gerät. Hier steht, wie Sie &lt;a href=&quot;#1&quot;&gt;den Treiber von Hand installieren&lt;/a&gt;. &lt;a href=&quot;#2&quot;&gt;Hier klicken&lt;/a&gt; für weitere Hilfe.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Please choose the file types you want to recover and then click the &quot; Next &quot; button.</source>
        <translation>Bitte wählen Sie die Dateiarten, die wiederhergestellt werden sollen, und klicken Sie dann auf „Weiter“.</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Checking device information...</source>
        <translation>Geräteinformationen werden geprüft …</translation>
    </message>
    <message>
        <source>Checking device information completed.</source>
        <translation>Geräteinformationen geprüft.</translation>
    </message>
    <message>
        <source>Further analyzing device for getting more deleted files...</source>
        <translation>Das Gerät wird weiter untersucht, um mehr gelöschte Dateien zu finden …</translation>
    </message>
    <message>
        <source>Further analyzing device completed.</source>
        <translation>Weitere Untersuchung des Geräts abgeschlossen.</translation>
    </message>
    <message>
        <source>Getting ready for scanning device...</source>
        <translation>Der Scan des Geräts wird vorbereitet …</translation>
    </message>
    <message>
        <source>Getting ready for scanning device completed.</source>
        <translation>Scan des Geräts vorbereitet.</translation>
    </message>
    <message>
        <source>Your phone is unrooted, so we cannot proceed Deep Scan, which can scan out more data than Standard Scan. Click Standard Scan to continue, or Rooting Tools to get rooting recommendations.</source>
        <translation>Ihr Telefon hat keinen Root-Zugriff, daher ist kein Tiefenscan möglich, der mehr Daten findet als der Standardscan. Klicken Sie auf „Standardscan“, um fortzufahren, oder auf „Root-Werkzeuge“ für Empfehlungen zum Rooten.</translation>
    </message>
    <message>
        <source>Getting root permission to find more deleted messages, contacts...</source>
        <translation>Root-Zugriff wird eingeholt, um mehr gelöschte Nachrichten, Kontakte … zu finden</translation>
    </message>
    <message>
        <source>Getting root permission success.</source>
        <translation>Root-Zugriff erhalten.</translation>
    </message>
    <message>
        <source>Tips:During the further analyzing process,the device will be restarted serveral times, please don&apos;t disconnect your device.</source>
        <translation>Hinweis: Während der weiteren Untersuchung startet das Gerät mehrmals neu. Bitte trennen Sie es nicht.</translation>
    </message>
    <message>
        <source>Standard Scan</source>
        <translation>Standardscan</translation>
    </message>
    <message>
        <source>Rooting Tools</source>
        <translation>Root-Werkzeuge</translation>
    </message>
    <message>
        <source>Click &quot;Retry&quot; button after you confirm your Android device has been rooted.</source>
        <translation>Klicken Sie auf „Erneut versuchen“, sobald Ihr Android-Gerät gerootet ist.</translation>
    </message>
    <message>
        <source>The software needs to get privilege to scan more deleted files, please try as below:</source>
        <translation>Das Programm braucht eine Berechtigung, um mehr gelöschte Dateien zu scannen. Bitte gehen Sie so vor:</translation>
    </message>
    <message>
        <source>If there is a pop-up window on your device, please:</source>
        <translation>Erscheint auf dem Gerät ein Fenster, dann:</translation>
    </message>
    <message>
        <source>Super User</source>
        <translation>Super User</translation>
    </message>
    <message>
        <source>or</source>
        <translation>oder</translation>
    </message>
    <message>
        <source>Super SU</source>
        <translation>Super SU</translation>
    </message>
    <message>
        <source>Kinguser</source>
        <translation>Kinguser</translation>
    </message>
    <message>
        <source>Click &quot;Allow&quot; on the device and make sure the request has been remembered forever.</source>
        <translation>Tippen Sie auf dem Gerät auf „Zulassen“ und sorgen Sie dafür, dass die Entscheidung dauerhaft gespeichert wird.</translation>
    </message>
    <message>
        <source>If there is  no such pop-up window on your device, please:</source>
        <translation>Erscheint auf dem Gerät kein solches Fenster, dann:</translation>
    </message>
    <message>
        <source>If the Superuser Request doesn&apos;t appear on your device,</source>
        <translation>Erscheint die Superuser-Anfrage nicht auf dem Gerät,</translation>
    </message>
    <message>
        <source> please click &lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;here.&lt;/span&gt;</source>
        <translation> klicken Sie bitte &lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;hier.&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Click &quot;Retry&quot; to try again.</source>
        <translation>Klicken Sie auf „Erneut versuchen“, um es noch einmal zu versuchen.</translation>
    </message>
    <message>
        <source>Please follow the steps below to make sure the Superuser Request can be set successfully and then click &quot;Next&quot; button to continue.</source>
        <translation>Gehen Sie bitte die folgenden Schritte durch, damit die Superuser-Anfrage gelingt, und klicken Sie dann auf „Weiter“.</translation>
    </message>
    <message>
        <source>Find the Super SU app on device</source>
        <translation>Öffnen Sie die App Super SU auf dem Gerät</translation>
    </message>
    <message>
        <source>Choose Access&gt;Grant and then &quot;Save&quot;</source>
        <translation>Wählen Sie Zugriff &gt; Gewähren und dann „Speichern“</translation>
    </message>
    <message>
        <source>Find the Super User app on device</source>
        <translation>Öffnen Sie die App Super User auf dem Gerät</translation>
    </message>
    <message>
        <source>Click &quot;Remove&quot; to delete all logs</source>
        <translation>Tippen Sie auf „Entfernen“, um alle Protokolle zu löschen</translation>
    </message>
    <message>
        <source>Find the Kinguser app on device</source>
        <translation>Öffnen Sie die App Kinguser auf dem Gerät</translation>
    </message>
    <message>
        <source>If you have finished 1,2 and 3, please disconnect and connect again.</source>
        <translation>Wenn Sie 1, 2 und 3 erledigt haben, trennen Sie das Gerät und verbinden Sie es erneut.</translation>
    </message>
    <message>
        <source>Failed to enable,</source>
        <translation>Aktivieren fehlgeschlagen,</translation>
    </message>
    <message>
        <source>&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;please contact us&lt;/span&gt;</source>
        <translation>&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;bitte kontaktieren Sie uns&lt;/span&gt;</translation>
    </message>
    <message>
        <source>You can click Retry button to try again, if you have not been able to exit Download mode, you can try the &quot;fix it to normal&quot; function.</source>
        <translation>Klicken Sie auf „Erneut versuchen“, um es noch einmal zu versuchen. Verlässt das Gerät den Download-Modus nicht, versuchen Sie „Normal starten“.</translation>
    </message>
    <message>
        <source>Detected that you device in Download mode.</source>
        <translation>Ihr Gerät befindet sich im Download-Modus.</translation>
    </message>
    <message>
        <source>Please click &quot;Exit&quot; button to exit the Download mode.</source>
        <translation>Klicken Sie auf „Beenden“, um den Download-Modus zu verlassen.</translation>
    </message>
    <message>
        <source>Exiting Download mode failed.</source>
        <translation>Der Download-Modus konnte nicht verlassen werden.</translation>
    </message>
    <message>
        <source>Hold down Power button for about 10 seconds or directly remove the battery.</source>
        <translation>Halten Sie die Ein/Aus-Taste etwa 10 Sekunden gedrückt oder nehmen Sie den Akku heraus.</translation>
    </message>
    <message>
        <source>Exiting Download mode succeeded.</source>
        <translation>Der Download-Modus wurde verlassen.</translation>
    </message>
    <message>
        <source>Please click &quot;Next&quot; button to continue the operation of Android data recovery.</source>
        <translation>Klicken Sie auf „Weiter“, um mit der Android-Datenrettung fortzufahren.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>You can click Retry button to try again, if you have not been able to exit Kestro mode, you can try the &quot;fix it to normal&quot; function.</source>
        <translation>Klicken Sie auf „Erneut versuchen“, um es noch einmal zu versuchen. Verlässt das Gerät den Kestro-Modus nicht, versuchen Sie „Normal starten“.</translation>
    </message>
    <message>
        <source>Detected that you device in Kestro mode.</source>
        <translation>Ihr Gerät befindet sich im Kestro-Modus.</translation>
    </message>
    <message>
        <source>Please click &quot;Exit&quot; button to exit the Kestro mode.</source>
        <translation>Klicken Sie auf „Beenden“, um den Kestro-Modus zu verlassen.</translation>
    </message>
    <message>
        <source>Exiting Kestro mode failed.</source>
        <translation>Der Kestro-Modus konnte nicht verlassen werden.</translation>
    </message>
    <message>
        <source>Exiting Kestro mode succeeded.</source>
        <translation>Der Kestro-Modus wurde verlassen.</translation>
    </message>
    <message>
        <source>If your phone belongs to the following question, please click on the correponding button, if not, please select the other questions to fix the bricked phone.</source>
        <translation>Trifft eines der folgenden Probleme auf Ihr Telefon zu, klicken Sie auf die passende Schaltfläche; sonst wählen Sie „Sonstiges“, um das Telefon zu reparieren.</translation>
    </message>
    <message>
        <source>Black Screen</source>
        <translation>Schwarzer Bildschirm</translation>
    </message>
    <message>
        <source>Cannot Touch</source>
        <translation>Keine Touch-Reaktion</translation>
    </message>
    <message>
        <source>Broken</source>
        <translation>Defekt</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Weitere</translation>
    </message>
    <message>
        <source>If your Android device stays in broken screen, black screen or non-responsive screen, you cannot enter password or cannot touch the screen, please click &quot;Start&quot; to try to recover data.</source>
        <translation>Ist der Bildschirm Ihres Android-Geräts defekt, schwarz oder reagiert er nicht, sodass Sie kein Passwort eingeben oder nichts antippen können, klicken Sie auf „Start“, um die Daten zu retten.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>If the system of your Android device is damaged, and you cannot operate it, please click &quot;Start&quot; to try to restore it.</source>
        <translation>Ist das System Ihres Android-Geräts beschädigt und lässt es sich nicht bedienen, klicken Sie auf „Start“, um es wiederherzustellen.</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Hinweis:</translation>
    </message>
    <message>
        <source>1. Currently we only support Samsung device in this mode.</source>
        <translation>1. In diesem Modus werden derzeit nur Samsung-Geräte unterstützt.</translation>
    </message>
    <message>
        <source>2. We can only recover existing data when using this mode.</source>
        <translation>2. In diesem Modus lassen sich nur vorhandene Daten retten.</translation>
    </message>
    <message>
        <source>Please select and confirm your device information and click &quot;Confirm&quot; button.</source>
        <translation>Bitte wählen und bestätigen Sie die Angaben zu Ihrem Gerät und klicken Sie auf „Bestätigen“.</translation>
    </message>
    <message>
        <source>If there is no type of your device in the list, Please click &quot;No my device&quot; in the list to submit the device type, and we will deal with it as soon as possible.</source>
        <translation>Fehlt Ihr Gerät in der Liste, klicken Sie auf „Mein Gerät fehlt“, um uns das Modell zu melden; wir kümmern uns so bald wie möglich darum.</translation>
    </message>
    <message>
        <source>Device Name:</source>
        <translation>Gerätename:</translation>
    </message>
    <message>
        <source>Device Model:</source>
        <translation>Gerätemodell:</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Now the supported list of device is limited. Please make sure to select the correct device model. If you choose not to match the models, your device may be irreversible risk.</source>
        <translation>Die Liste der unterstützten Geräte ist derzeit begrenzt. Wählen Sie unbedingt das richtige Modell; ein falsches Modell kann Ihr Gerät dauerhaft beschädigen.</translation>
    </message>
    <message>
        <source>Please follow the guide to enter the Download mode.</source>
        <translation>Folgen Sie der Anleitung, um in den Download-Modus zu wechseln.</translation>
    </message>
    <message>
        <source>In case that your device becomes bricked, please keep the device connecting and do not use your device.</source>
        <translation>Damit Ihr Gerät nicht unbrauchbar wird, lassen Sie es verbunden und benutzen Sie es nicht.</translation>
    </message>
    <message>
        <source>Repair successfully!</source>
        <translation>Reparatur erfolgreich!</translation>
    </message>
    <message>
        <source>Downloading the matching recovery package.</source>
        <translation>Das passende Wiederherstellungspaket wird heruntergeladen.</translation>
    </message>
    <message>
        <source>Repair completed.</source>
        <translation>Reparatur abgeschlossen.</translation>
    </message>
    <message>
        <source>Recovering your device.</source>
        <translation>Ihr Gerät wird wiederhergestellt.</translation>
    </message>
    <message>
        <source>Waiting for scanning.</source>
        <translation>Warten auf den Scan.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Please select the features you need and then follow the steps.</source>
        <translation>Bitte wählen Sie die gewünschte Funktion und folgen Sie dann den Schritten.</translation>
    </message>
    <message>
        <source>Device Data Backup</source>
        <translation>Gerätedaten sichern</translation>
    </message>
    <message>
        <source>One-click Backup</source>
        <translation>Sicherung mit einem Klick</translation>
    </message>
    <message>
        <source>Device Data Restore</source>
        <translation>Gerätedaten wiederherstellen</translation>
    </message>
    <message>
        <source>One-click Restore</source>
        <translation>Wiederherstellung mit einem Klick</translation>
    </message>
</context>
</TS>
