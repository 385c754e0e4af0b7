<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DlgDeviceModelTips</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Please open the battery to view the device name.</source>
        <translation>Bitte öffnen Sie das Akkufach, um den Gerätenamen zu sehen.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DlgDisclaimer</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>WARRANTY DISCLAIMER</source>
        <translation>GEWÄHRLEISTUNGSAUSSCHLUSS</translation>
    </message>
    <message>
        <source>Notice to Users
Before using &quot;%3&quot;, please read the disclaimer carefully. By going on with &quot;%3&quot; you accept the terms below and bear the risks of using it.
1. RISKS
1.1 Gaining access to the phone&apos;s system may void the warranty of your phone.
1.2 The program cannot be guaranteed to be compatible with every system and every device; it offers features to recover your data.
If you need help, our technical support answers by e-mail.
2. WARRANTY DISCLAIMER
2.1 You use the program at your own risk. To the extent the law allows, %1 is not liable for any damages that arise from its use.
2.2 The %2 Team is not responsible for losses caused by failures of the network, the system, the phone, by viruses or by force majeure.
2.3 %2 is not responsible for what other applications on the phone do with the privileges obtained.</source>
        <translation>Hinweis für Benutzer
Bitte lesen Sie vor der Verwendung von &quot;%3&quot; diesen Haftungsausschluss sorgfältig. Wer &quot;%3&quot; weiter verwendet, akzeptiert die folgenden Bedingungen und trägt die Risiken der Nutzung.
1. RISIKEN
1.1 Der Zugriff auf das System des Telefons kann die Garantie Ihres Telefons erlöschen lassen.
1.2 Es kann nicht garantiert werden, dass das Programm mit jedem System und jedem Gerät kompatibel ist; es bietet Funktionen zur Wiederherstellung Ihrer Daten.
Wenn Sie Hilfe brauchen, antwortet unser technischer Support per E-Mail.
2. GEWÄHRLEISTUNGSAUSSCHLUSS
2.1 Sie verwenden das Programm auf eigenes Risiko. Soweit gesetzlich zulässig, haftet %1 nicht für Schäden, die aus seiner Verwendung entstehen.
2.2 Das %2-Team ist nicht verantwortlich für Verluste durch Ausfälle des Netzwerks, des Systems oder des Telefons, durch Viren oder durch höhere Gewalt.
2.3 %2 ist nicht verantwortlich für das, was andere Anwendungen auf dem Telefon mit den erhaltenen Berechtigungen tun.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DlgRecoverFailed</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Recovery is failed, please make sure that your device is able to normally enter the system, if your device still has problems, please &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;contact us&lt;/a&gt;.</source>
        <translation>Die Wiederherstellung ist fehlgeschlagen. Bitte stellen Sie sicher, dass Ihr Gerät normal ins System starten kann. Wenn Ihr Gerät weiterhin Probleme hat, &lt;a href=&quot;a&quot; style=&quot;color: %1;&quot;&gt;kontaktieren Sie uns&lt;/a&gt;.</translation>
    </message>
</context>
<context>
    <name>DlgSubmitNoDevice</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Please fill in your device brand, name and model, and then we can try to help you fix the device to normal.</source>
        <translation>Bitte geben Sie Marke, Namen und Modell Ihres Geräts ein, damit wir versuchen können, Ihnen bei der Reparatur zu helfen.</translation>
    </message>
    <message>
        <source>Device Brand:</source>
        <translation>Gerätemarke:</translation>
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
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>e.g. Samsung</source>
        <translation>z. B. Samsung</translation>
    </message>
    <message>
        <source>e.g. Galaxy S7</source>
        <translation>z. B. Galaxy S7</translation>
    </message>
    <message>
        <source>e.g. SM-G9300</source>
        <translation>z. B. SM-G9300</translation>
    </message>
    <message>
        <source>Your device was saved on this computer but not sent: no report address is set.</source>
        <translation>Ihr Gerät wurde auf diesem Computer gespeichert, aber nicht gesendet: Es ist keine Meldeadresse festgelegt.</translation>
    </message>
</context>
<context>
    <name>FrmStartup</name>
    <message>
        <source>-Select your device name-</source>
        <translation>-Gerätenamen wählen-</translation>
    </message>
    <message>
        <source>-Select your device model-</source>
        <translation>-Gerätemodell wählen-</translation>
    </message>
    <message>
        <source>Download failed, please make sure the network is connected and try again.</source>
        <translation>Der Download ist fehlgeschlagen. Bitte prüfen Sie die Netzwerkverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Please connect your phone to the computer.</source>
        <translation>Bitte verbinden Sie Ihr Telefon mit dem Computer.</translation>
    </message>
    <message>
        <source>The device is disconnected, please connect and try again.</source>
        <translation>Die Verbindung zum Gerät wurde getrennt. Bitte verbinden Sie es und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Please select the bricked type and click Next button.</source>
        <translation>Bitte wählen Sie den Zustand des Geräts und klicken Sie auf Weiter.</translation>
    </message>
    <message>
        <source>Please connect your phone to computer.</source>
        <translation>Bitte verbinden Sie Ihr Telefon mit dem Computer.</translation>
    </message>
    <message>
        <source>Please select your device name and model, make sure that you have read and checked the Disclaimer, and then click Confirm button to do the next step.</source>
        <translation>Bitte wählen Sie Gerätenamen und Modell, lesen Sie den Haftungsausschluss und setzen Sie das Häkchen, und klicken Sie dann auf Bestätigen, um fortzufahren.</translation>
    </message>
    <message>
        <source>Left time: %1</source>
        <translation>Verbleibende Zeit: %1</translation>
    </message>
    <message>
        <source>There will be a few minutes can be downloaded successfully, are you sure to stop the download process?</source>
        <translation>Der Download ist in wenigen Minuten abgeschlossen. Möchten Sie ihn wirklich abbrechen?</translation>
    </message>
    <message>
        <source>The connected phone is not in the Download mode.</source>
        <translation>Das verbundene Telefon ist nicht im Download-Modus.</translation>
    </message>
    <message>
        <source>The connected phone is not in the Kestro interface.</source>
        <translation>Das verbundene Telefon ist nicht in der Kestro-Oberfläche.</translation>
    </message>
    <message>
        <source>Download failed: no download address is set for the flash packages (&quot;urlFlashPackage&quot;).</source>
        <translation>Der Download ist fehlgeschlagen: Für die Flash-Pakete ist keine Download-Adresse festgelegt („urlFlashPackage“).</translation>
    </message>
    <message>
        <source>Download failed: the download server answered with error %1.</source>
        <translation>Der Download ist fehlgeschlagen: Der Download-Server hat mit Fehler %1 geantwortet.</translation>
    </message>
    <message>
        <source>Download failed: the downloaded file could not be used (error %1). Please try again.</source>
        <translation>Der Download ist fehlgeschlagen: Die heruntergeladene Datei ist nicht verwendbar (Fehler %1). Bitte versuchen Sie es erneut.</translation>
    </message>
</context>
</TS>
