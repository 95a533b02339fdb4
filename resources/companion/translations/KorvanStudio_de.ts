<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Config</name>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Damaged library</source>
        <translation>Beschädigte Bibliothek</translation>
    </message>
    <message>
        <source>&lt;b&gt;The library of models and logs is damaged&lt;/b&gt;&lt;br&gt;%1&lt;br&gt;&lt;br&gt;File: %2&lt;br&gt;&lt;br&gt;Nothing has been written into it. Keep it as it is (it is only read, and nothing can be stored in the library), or start a new, empty library; the damaged file is then kept beside it as &quot;%3&quot;.</source>
        <translation>&lt;b&gt;Die Bibliothek der Modelle und Logs ist beschädigt&lt;/b&gt;&lt;br&gt;%1&lt;br&gt;&lt;br&gt;Datei: %2&lt;br&gt;&lt;br&gt;Es wurde nichts in sie geschrieben. Lassen Sie sie unverändert (sie wird dann nur gelesen, und in der Bibliothek kann nichts gespeichert werden), oder legen Sie eine neue, leere Bibliothek an; die beschädigte Datei bleibt dann daneben als „%3“ erhalten.</translation>
    </message>
    <message>
        <source>Keep it as it is</source>
        <translation>Unverändert lassen</translation>
    </message>
    <message>
        <source>Start a new library</source>
        <translation>Neue Bibliothek anlegen</translation>
    </message>
</context>
<context>
    <name>DatabaseManager</name>
    <message>
        <source>Database reinitialization</source>
        <translation>Neuinitialisierung der Datenbank</translation>
    </message>
</context>
<context>
    <name>DialogLoadLayout</name>
    <message>
        <source>Select layout</source>
        <translation>Layout auswählen</translation>
    </message>
    <message>
        <source>Select layout from the list</source>
        <translation>Layout aus der Liste auswählen</translation>
    </message>
    <message>
        <source>Delete layout</source>
        <translation>Layout löschen</translation>
    </message>
    <message>
        <source>Date: %1&lt;br&gt;%2</source>
        <translation>Datum: %1&lt;br&gt;%2</translation>
    </message>
    <message>
        <source>d-M-yyyy</source>
        <translation>d.M.yyyy</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2&lt;br&gt;&lt;br&gt;&lt;i&gt;Created: %3&lt;/i&gt;</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2&lt;br&gt;&lt;br&gt;&lt;i&gt;Erstellt: %3&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Really delete layout?</source>
        <translation>Layout wirklich löschen?</translation>
    </message>
</context>
<context>
    <name>DialogSaveLayout</name>
    <message>
        <source>Save layout to database</source>
        <translation>Layout in der Datenbank speichern</translation>
    </message>
    <message>
        <source>Save layout</source>
        <translation>Layout speichern</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Layout name</source>
        <translation>Name des Layouts</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Please set the layout name</source>
        <translation>Bitte einen Namen für das Layout eingeben</translation>
    </message>
    <message>
        <source>Layout error</source>
        <translation>Layoutfehler</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Layout kann nicht gespeichert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
</context>
<context>
    <name>LogFileLoader</name>
    <message>
        <source>Sensor</source>
        <translation>Sensor</translation>
    </message>
</context>
<context>
    <name>Logger</name>
    <message>
        <source>Application exit</source>
        <translation>Programmende</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Korvan Studio</source>
        <translation>Korvan Studio</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Configuration...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Opens configuraiton dialog</source>
        <translation>Öffnet den Einstellungsdialog</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Exits the application</source>
        <translation>Beendet das Programm</translation>
    </message>
    <message>
        <source>Open log file</source>
        <translation>Logdatei öffnen</translation>
    </message>
    <message>
        <source>Select &amp; open log file</source>
        <translation>Logdatei auswählen und öffnen</translation>
    </message>
    <message>
        <source>Reset toolbars</source>
        <translation>Werkzeugleisten zurücksetzen</translation>
    </message>
    <message>
        <source>Reset toolbars to the default state</source>
        <translation>Setzt die Werkzeugleisten auf den Ausgangszustand zurück</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Save layout</source>
        <translation>Layout speichern</translation>
    </message>
    <message>
        <source>Load layout</source>
        <translation>Layout laden</translation>
    </message>
    <message>
        <source>Export layout...</source>
        <translation>Layout exportieren...</translation>
    </message>
    <message>
        <source>Export current layout to file</source>
        <translation>Aktuelles Layout in eine Datei exportieren</translation>
    </message>
    <message>
        <source>Import layout...</source>
        <translation>Layout importieren...</translation>
    </message>
    <message>
        <source>Import layout from file</source>
        <translation>Layout aus einer Datei importieren</translation>
    </message>
    <message>
        <source>Device Updater</source>
        <translation>Geräte-Update</translation>
    </message>
    <message>
        <source>Ravlet Maxel</source>
        <translation>Ravlet Maxel</translation>
    </message>
    <message>
        <source>Close log file</source>
        <translation>Logdatei schließen</translation>
    </message>
    <message>
        <source>Help contents</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Änderungen</translation>
    </message>
    <message>
        <source>Marlet Emulator</source>
        <translation>Marlet-Emulator</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Wiedergabe/Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Increase Rate</source>
        <translation>Schneller</translation>
    </message>
    <message>
        <source>Decrease Rate</source>
        <translation>Langsamer</translation>
    </message>
    <message>
        <source>Reset Rate</source>
        <translation>Normale Geschwindigkeit</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Nächster Schritt</translation>
    </message>
    <message>
        <source>Previous Step</source>
        <translation>Vorheriger Schritt</translation>
    </message>
    <message>
        <source>Start Real-Time Recording</source>
        <translation>Echtzeitaufzeichnung starten</translation>
    </message>
    <message>
        <source>Lumex Import</source>
        <translation>Lumex-Import</translation>
    </message>
    <message>
        <source>Export log file</source>
        <translation>Logdatei exportieren</translation>
    </message>
    <message>
        <source>Transmitter Wizard</source>
        <translation>Sender-Assistent</translation>
    </message>
    <message>
        <source>Appwright</source>
        <translation>Appwright</translation>
    </message>
    <message>
        <source>Corvina Emulator</source>
        <translation>Corvina-Emulator</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Error creating user data</source>
        <translation>Fehler beim Anlegen der Benutzerdaten</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading database&lt;/b&gt;&lt;br&gt;&lt;br&gt;Exiting...</source>
        <translation>&lt;b&gt;Fehler beim Laden der Datenbank&lt;/b&gt;&lt;br&gt;&lt;br&gt;Programm wird beendet...</translation>
    </message>
    <message>
        <source>Checking for testing builds is enabled! Start with &quot;-disabletest&quot; parameter to disable.</source>
        <translation>Die Suche nach Testversionen ist eingeschaltet! Zum Ausschalten mit dem Parameter "-disabletest" starten.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Configuration not loaded&lt;/b&gt;&lt;br&gt;&lt;br&gt;Reinitializing...</source>
        <translation>&lt;b&gt;Einstellungen nicht geladen&lt;/b&gt;&lt;br&gt;&lt;br&gt;Neuinitialisierung...</translation>
    </message>
    <message>
        <source>Serial port connected</source>
        <translation>Serielle Schnittstelle verbunden</translation>
    </message>
    <message>
        <source>Serial port closed</source>
        <translation>Serielle Schnittstelle geschlossen</translation>
    </message>
    <message>
        <source>Korvan Studio: Data Window</source>
        <translation>Korvan Studio: Datenfenster</translation>
    </message>
    <message>
        <source>Layout error</source>
        <translation>Layoutfehler</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import default layout file&lt;/b&gt;</source>
        <translation>&lt;b&gt;Standardlayout kann nicht importiert werden&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Save layout as</source>
        <translation>Layout speichern unter</translation>
    </message>
    <message>
        <source>JSON data files (*.jsn);;All files(*.*)</source>
        <translation>JSON-Dateien (*.jsn);;Alle Dateien(*.*)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Layoutdatei kann nicht gespeichert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Import layout</source>
        <translation>Layout importieren</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import layout file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Layoutdatei kann nicht importiert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout:&lt;/b&gt;</source>
        <translation>&lt;b&gt;Layout kann nicht gespeichert werden:&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Layout kann nicht geladen werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load layout for model:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Loading default layout now...</source>
        <translation>&lt;b&gt;Layout des Modells kann nicht geladen werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Das Standardlayout wird geladen...</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save session for the current model:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Sitzung des aktuellen Modells kann nicht gespeichert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Korvan Arvex log file</source>
        <translation>Korvan-Arvex-Logdatei öffnen</translation>
    </message>
    <message>
        <source>Log files (*.log *.zml *.nmea *.txt);;All files(*.*)</source>
        <translation>Logdateien (*.log *.zml *.nmea *.txt);;Alle Dateien(*.*)</translation>
    </message>
    <message>
        <source>Save as Log file</source>
        <translation>Als Logdatei speichern</translation>
    </message>
    <message>
        <source>LOG files (*.log);;All files(*.*)</source>
        <translation>LOG-Dateien (*.log);;Alle Dateien(*.*)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Error writing to disk</source>
        <translation>&lt;b&gt;Logdatei kann nicht exportiert werden&lt;/b&gt;&lt;br&gt;Fehler beim Schreiben</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load the logfile:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Logdatei kann nicht geladen werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load the logfile&lt;/b&gt;</source>
        <translation>&lt;b&gt;Logdatei kann nicht geladen werden&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Error while closing</source>
        <translation>Fehler beim Beenden</translation>
    </message>
    <message>
        <source>Unable to save application data</source>
        <translation>Programmdaten können nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Unable to save configuration</source>
        <translation>Einstellungen können nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Telemetry recording controls</source>
        <translation>Telemetrie-Aufzeichnung</translation>
    </message>
    <message>
        <source>Start real-time telemetry</source>
        <translation>Echtzeit-Telemetrie starten</translation>
    </message>
    <message>
        <source>Pause real-time telemetry</source>
        <translation>Echtzeit-Telemetrie anhalten</translation>
    </message>
    <message>
        <source>Stop real-time telemetry</source>
        <translation>Echtzeit-Telemetrie beenden</translation>
    </message>
    <message>
        <source>Telemetry playback controls</source>
        <translation>Telemetrie-Wiedergabe</translation>
    </message>
    <message>
        <source>Position in time</source>
        <translation>Zeitposition</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Start/pause playback</source>
        <translation>Wiedergabe starten/anhalten</translation>
    </message>
    <message>
        <source>Stop playback</source>
        <translation>Wiedergabe beenden</translation>
    </message>
    <message>
        <source>The library is damaged and only read: nothing can be stored in it (%1)</source>
        <translation>Die Bibliothek ist beschädigt und wird nur gelesen: Es kann nichts in ihr gespeichert werden (%1)</translation>
    </message>
    <message>
        <source>&lt;b&gt;This library entry holds no log data&lt;/b&gt;&lt;br&gt;Its log was not stored completely. Delete the entry?</source>
        <translation>&lt;b&gt;Dieser Bibliothekseintrag enthält keine Logdaten&lt;/b&gt;&lt;br&gt;Sein Log wurde nicht vollständig gespeichert. Den Eintrag löschen?</translation>
    </message>
    <message>
        <source>Delete entry</source>
        <translation>Eintrag löschen</translation>
    </message>
    <message>
        <source>&lt;b&gt;The log of this library entry cannot be read&lt;/b&gt;&lt;br&gt;Its stored data is damaged. Delete the entry?</source>
        <translation>&lt;b&gt;Das Log dieses Bibliothekseintrags kann nicht gelesen werden&lt;/b&gt;&lt;br&gt;Seine gespeicherten Daten sind beschädigt. Den Eintrag löschen?</translation>
    </message>
    <message>
        <source>The library is damaged and cannot be read: nothing is shown from it or stored in it (%1)</source>
        <translation>Die Bibliothek ist beschädigt und kann nicht gelesen werden: Es wird nichts aus ihr angezeigt und nichts in ihr gespeichert (%1)</translation>
    </message>
    <message>
        <source>The library is damaged and only read: part of it cannot be read, and nothing can be stored in it (%1)</source>
        <translation>Die Bibliothek ist beschädigt und wird nur gelesen: Ein Teil von ihr kann nicht gelesen werden, und es kann nichts in ihr gespeichert werden (%1)</translation>
    </message>
</context>
<context>
    <name>ModelFolderTree</name>
    <message>
        <source>No log data stored: delete this entry</source>
        <translation>Keine Logdaten gespeichert: diesen Eintrag löschen</translation>
    </message>
</context>
<context>
    <name>SerialComboBox</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>TelemetryMessage</name>
    <message>
        <source>Alarm: %1</source>
        <translation>Alarm: %1</translation>
    </message>
</context>
<context>
    <name>WidgetContainer</name>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Korvan Studio: Data Window</source>
        <translation>Korvan Studio: Datenfenster</translation>
    </message>
    <message>
        <source>Set window type</source>
        <translation>Fenstertyp wählen</translation>
    </message>
    <message>
        <source>Add window horizontally</source>
        <translation>Fenster daneben hinzufügen</translation>
    </message>
    <message>
        <source>Add window vertically</source>
        <translation>Fenster darunter hinzufügen</translation>
    </message>
    <message>
        <source>Undock window</source>
        <translation>Fenster lösen</translation>
    </message>
    <message>
        <source>Copy window properties</source>
        <translation>Fenstereigenschaften kopieren</translation>
    </message>
    <message>
        <source>Paste window properties</source>
        <translation>Fenstereigenschaften einfügen</translation>
    </message>
    <message>
        <source>Remove window</source>
        <translation>Fenster entfernen</translation>
    </message>
</context>
</TS>
