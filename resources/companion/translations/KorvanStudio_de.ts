<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AbstractDownloader</name>
    <message>
        <source>Unable to store the downloaded data.</source>
        <translation>Die heruntergeladenen Daten können nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The download is larger than %1 and was stopped.</source>
        <translation>Der Download ist größer als %1 und wurde abgebrochen.</translation>
    </message>
</context>
<context>
    <name>AppDownloader</name>
    <message>
        <source>The destination &quot;%1&quot; is not a path in the transmitter&apos;s Apps folder.</source>
        <translation>Das Ziel „%1“ ist kein Pfad im Apps-Ordner des Senders.</translation>
    </message>
    <message>
        <source>Unable to create folder %1.</source>
        <translation>Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; hash validation failed.</source>
        <translation>Die Prüfsumme der Datei „%1“ stimmt nicht.</translation>
    </message>
    <message>
        <source>Unable to save output file &apos;%1&apos;.</source>
        <translation>Ausgabedatei „%1“ kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Download aborted.</source>
        <translation>Download abgebrochen.</translation>
    </message>
</context>
<context>
    <name>AppManagerPage</name>
    <message>
        <source>Lua App Manager</source>
        <translation>Lua-App-Manager</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>AppManagerPages</name>
    <message>
        <source>Lua App Manager</source>
        <translation>Lua-App-Manager</translation>
    </message>
    <message>
        <source>Manage Lua applications in your Arvex transmitter.</source>
        <translation>Lua-Apps in Ihrem Arvex-Sender verwalten.</translation>
    </message>
</context>
<context>
    <name>AppsListDelegate</name>
    <message>
        <source>Author: %1</source>
        <translation>Autor: %1</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Supported transmitters:</source>
        <translation>Unterstützte Sender:</translation>
    </message>
</context>
<context>
    <name>AppsListModel</name>
    <message>
        <source>Apps list already contains an app with the same filename as another app in source &quot;%1&quot;. This source will be ignored.</source>
        <translation>Die App-Liste enthält bereits eine App mit demselben Dateinamen wie eine App der Quelle „%1“. Diese Quelle wird ignoriert.</translation>
    </message>
    <message>
        <source>Source &quot;%1&quot; is not valid app source. This source contains more apps with the same filename and will be ignored.</source>
        <translation>Die Quelle „%1“ ist keine gültige App-Quelle. Sie enthält mehrere Apps mit demselben Dateinamen und wird ignoriert.</translation>
    </message>
    <message>
        <source>Source &quot;%1&quot; is not valid app source.</source>
        <translation>Die Quelle „%1“ ist keine gültige App-Quelle.</translation>
    </message>
    <message>
        <source>Source &quot;%1&quot;: these apps have no main file (a &quot;.lua&quot; or &quot;.lc&quot; file directly in &quot;Apps&quot;) and are not listed: %2.</source>
        <translation>Quelle „%1“: Diese Apps haben keine Hauptdatei (eine „.lua“- oder „.lc“-Datei direkt in „Apps“) und werden nicht aufgeführt: %2.</translation>
    </message>
</context>
<context>
    <name>AppsManager</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Deinstallieren</translation>
    </message>
    <message>
        <source>Show only installed</source>
        <translation>Nur installierte anzeigen</translation>
    </message>
    <message>
        <source>Show only compatible</source>
        <translation>Nur kompatible anzeigen</translation>
    </message>
    <message>
        <source>Show only updatable</source>
        <translation>Nur aktualisierbare anzeigen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>%1 applications found.</source>
        <translation>Gefundene Apps: %1.</translation>
    </message>
    <message>
        <source>Author: %1</source>
        <translation>Autor: %1</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Updating: %1.</source>
        <translation>Wird aktualisiert: %1.</translation>
    </message>
    <message>
        <source>Installing: %1.</source>
        <translation>Wird installiert: %1.</translation>
    </message>
    <message>
        <source>%1 has been successfully installed.</source>
        <translation>%1 wurde erfolgreich installiert.</translation>
    </message>
    <message>
        <source>Failed to install %1.</source>
        <translation>%1 konnte nicht installiert werden.</translation>
    </message>
    <message>
        <source>Removing: %1.</source>
        <translation>Wird entfernt: %1.</translation>
    </message>
    <message>
        <source>%1 has been successfully uninstalled.</source>
        <translation>%1 wurde erfolgreich deinstalliert.</translation>
    </message>
    <message>
        <source>Failed to uninstall %1.</source>
        <translation>%1 konnte nicht deinstalliert werden.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Apps lists could not be loaded: %1</source>
        <translation>Die App-Listen konnten nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>An error occurred while downloading Lua-apps list. Try again later.</source>
        <translation>Beim Herunterladen der Liste der Lua-Apps ist ein Fehler aufgetreten. Versuchen Sie es später noch einmal.</translation>
    </message>
    <message>
        <source>Error message:</source>
        <translation>Fehlermeldung:</translation>
    </message>
    <message>
        <source>Loading apps...</source>
        <translation>Apps werden geladen...</translation>
    </message>
</context>
<context>
    <name>BackupBackupProgressPage</name>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Backup des Arvex-Senders</translation>
    </message>
    <message>
        <source>Do you really want to cancel the backup process?</source>
        <translation>Wollen Sie das Backup wirklich abbrechen?</translation>
    </message>
    <message>
        <source>There was an error during creating the backup in database. Database might be corrupted. Try again later.</source>
        <translation>Beim Anlegen des Backups in der Datenbank ist ein Fehler aufgetreten. Die Datenbank ist möglicherweise beschädigt. Versuchen Sie es später noch einmal.</translation>
    </message>
</context>
<context>
    <name>BackupFinishPage</name>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Backup des Arvex-Senders</translation>
    </message>
    <message>
        <source>The transmitter backup has been successfully created.</source>
        <translation>Das Backup des Senders wurde erfolgreich erstellt.</translation>
    </message>
</context>
<context>
    <name>BackupInformationPage</name>
    <message>
        <source>Save backup to internal database (in this PC)</source>
        <translation>Backup in der internen Datenbank speichern (auf diesem PC)</translation>
    </message>
    <message>
        <source>Backup name</source>
        <translation>Name des Backups</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Save backup to a file</source>
        <translation>Backup in einer Datei speichern</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Backup des Arvex-Senders</translation>
    </message>
    <message>
        <source>Back up</source>
        <translation>Backup erstellen</translation>
    </message>
    <message>
        <source>Backup location</source>
        <translation>Speicherort des Backups</translation>
    </message>
    <message>
        <source>Backup contents</source>
        <translation>Inhalt des Backups</translation>
    </message>
    <message>
        <source>Backup file</source>
        <translation>Backup-Datei</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Please enter the backup name.</source>
        <translation>Bitte geben Sie einen Namen für das Backup ein.</translation>
    </message>
    <message>
        <source>Backup too large.</source>
        <translation>Backup zu groß.</translation>
    </message>
    <message>
        <source>Size of selected files is more than %1. Maximum allowed backup size for a database storage is %2. Deselect unnecessary files or save backup to a file.</source>
        <translation>Die ausgewählten Dateien sind größer als %1. Ein Backup in der Datenbank darf höchstens %2 groß sein. Wählen Sie nicht benötigte Dateien ab oder speichern Sie das Backup in einer Datei.</translation>
    </message>
    <message>
        <source>Large backup.</source>
        <translation>Großes Backup.</translation>
    </message>
    <message>
        <source>It&apos;s recommended to keep the backup size in database under %1 but size of selected files is actually %2. Do you want to continue?</source>
        <translation>Ein Backup in der Datenbank sollte kleiner als %1 sein, die ausgewählten Dateien sind jedoch %2 groß. Wollen Sie fortfahren?</translation>
    </message>
    <message>
        <source>Invalid file location entered.</source>
        <translation>Ungültiger Speicherort angegeben.</translation>
    </message>
    <message>
        <source>Invalid file name entered.</source>
        <translation>Ungültiger Dateiname angegeben.</translation>
    </message>
</context>
<context>
    <name>BackupIntroPage</name>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Backup des Arvex-Senders</translation>
    </message>
    <message>
        <source>This wizard will guide you through a backup process of your Korvan Arvex transmitter.</source>
        <translation>Dieser Assistent führt Sie durch das Backup Ihres Korvan-Arvex-Senders.</translation>
    </message>
</context>
<context>
    <name>BackupPages</name>
    <message>
        <source>Transmitter Backup</source>
        <translation>Sender-Backup</translation>
    </message>
    <message>
        <source>Helps you to create a backup of your transmitter.</source>
        <translation>Hilft Ihnen, ein Backup Ihres Senders zu erstellen.</translation>
    </message>
</context>
<context>
    <name>BackupScope</name>
    <message>
        <source>Minimal</source>
        <translation>Minimal</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Vollständig</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
</context>
<context>
    <name>BackupSelectionPage</name>
    <message>
        <source>Select backup type:</source>
        <translation>Art des Backups wählen:</translation>
    </message>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Backup des Arvex-Senders</translation>
    </message>
</context>
<context>
    <name>BackupWorker</name>
    <message>
        <source>Could not create backup file, backup process will be aborted. Try again later.</source>
        <translation>Die Backup-Datei konnte nicht angelegt werden, das Backup wird abgebrochen. Versuchen Sie es später noch einmal.</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>Die Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>There was an error during creating backup in database. Database might be corrupted. Try again later.</source>
        <translation>Beim Anlegen des Backups in der Datenbank ist ein Fehler aufgetreten. Die Datenbank ist möglicherweise beschädigt. Versuchen Sie es später noch einmal.</translation>
    </message>
    <message>
        <source>There was an error during creating backup file</source>
        <translation>Beim Anlegen der Backup-Datei ist ein Fehler aufgetreten</translation>
    </message>
</context>
<context>
    <name>BackupsModel</name>
    <message>
        <source>Backup name</source>
        <translation>Name des Backups</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Creation date</source>
        <translation>Erstellt am</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
</context>
<context>
    <name>CProgTabs</name>
    <message>
        <source>%1. %2 Version %3</source>
        <translation>%1. %2 Version %3</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>The library is damaged and only read: nothing can be stored in it, changed or deleted.</source>
        <translation>Die Bibliothek ist beschädigt und wird nur gelesen: Es kann nichts in ihr gespeichert, geändert oder gelöscht werden.</translation>
    </message>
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
    <name>DataTableModel</name>
    <message>
        <source>H:mm:ss.zzz</source>
        <translation>H:mm:ss.zzz</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Exporting to CSV file...</source>
        <translation>Export in CSV-Datei...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Exporting to Excel file...</source>
        <translation>Export in Excel-Datei...</translation>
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
    <name>DeviceRecordsModel</name>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
</context>
<context>
    <name>DeviceUpdater</name>
    <message>
        <source>Error getting device info</source>
        <translation>Fehler beim Abfragen der Geräteinformationen</translation>
    </message>
    <message>
        <source>Connected: ID = [%1:%2], Firmware ver.: &lt;b&gt;%3&lt;/b&gt; &lt;i&gt;(HW=%4, BL=%5)&lt;/i&gt;</source>
        <translation>Verbunden: ID = [%1:%2], Firmware-Vers.: &lt;b&gt;%3&lt;/b&gt; &lt;i&gt;(HW=%4, BL=%5)&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Device Disconnected</source>
        <translation>Gerät getrennt</translation>
    </message>
    <message>
        <source>Update finished</source>
        <translation>Update fertig</translation>
    </message>
    <message>
        <source>Please reconnect your device to the USB Adapter.</source>
        <translation>Bitte schließen Sie Ihr Gerät erneut an den USB-Adapter an.</translation>
    </message>
    <message>
        <source>Device detected</source>
        <translation>Gerät erkannt</translation>
    </message>
    <message>
        <source>Invalid update file.</source>
        <translation>Ungültige Update-Datei.</translation>
    </message>
    <message>
        <source>Unable to open the update file.</source>
        <translation>Die Update-Datei kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Error while programming the device.</source>
        <translation>Fehler beim Programmieren des Geräts.</translation>
    </message>
    <message>
        <source>Error while programming the device. Retrying.</source>
        <translation>Fehler beim Programmieren des Geräts. Neuer Versuch.</translation>
    </message>
</context>
<context>
    <name>Dial</name>
    <message>
        <source>Drag sensor param here</source>
        <translation>Parameter hierher ziehen</translation>
    </message>
</context>
<context>
    <name>DialogConfig</name>
    <message>
        <source>Configuration</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Apps sources</source>
        <translation>App-Quellen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Note: The language change will take effect after restart!</source>
        <translation>Hinweis: Die neue Sprache gilt nach einem Neustart!</translation>
    </message>
    <message>
        <source>Select communication port</source>
        <translation>Schnittstelle wählen</translation>
    </message>
    <message>
        <source>COM Port</source>
        <translation>COM-Port</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Select joystick</source>
        <translation>Joystick wählen</translation>
    </message>
    <message>
        <source>Use joystick</source>
        <translation>Joystick verwenden</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Delete program cache</source>
        <translation>Programm-Cache löschen</translation>
    </message>
    <message>
        <source>Delete cached sensors</source>
        <translation>Gespeicherte Sensoren löschen</translation>
    </message>
    <message>
        <source>Delete cached maps</source>
        <translation>Gespeicherte Karten löschen</translation>
    </message>
    <message>
        <source>Delete cached firmware updates</source>
        <translation>Gespeicherte Firmware-Updates löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Open &quot;Transmitter Wizard&quot; after connecting the transmitter</source>
        <translation>„Sender-Assistent“ nach dem Anschließen des Senders öffnen</translation>
    </message>
    <message>
        <source>Check for updates on startup</source>
        <translation>Beim Start nach Updates suchen</translation>
    </message>
    <message>
        <source>Info: One repository per line in the following format:&lt;br&gt;&lt;a href=&quot;https://update.korvan-models.com/apps/apps.json&quot;&gt;https://update.korvan-models.com/apps/apps.json&lt;/a&gt;</source>
        <translation>Info: Eine Quelle pro Zeile in folgendem Format:&lt;br&gt;&lt;a href=&quot;https://update.korvan-models.com/apps/apps.json&quot;&gt;https://update.korvan-models.com/apps/apps.json&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Test (%1)</source>
        <translation>Test (%1)</translation>
    </message>
    <message>
        <source>Opened</source>
        <translation>geöffnet</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>geschlossen</translation>
    </message>
    <message>
        <source>Device: %1</source>
        <translation>Gerät: %1</translation>
    </message>
    <message>
        <source>sensors</source>
        <translation>Sensoren</translation>
    </message>
    <message>
        <source>maps</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>firmware updates</source>
        <translation>Firmware-Updates</translation>
    </message>
    <message>
        <source>deleted: %1</source>
        <translation>gelöscht: %1</translation>
    </message>
    <message>
        <source>not deleted: %1</source>
        <translation>nicht gelöscht: %1</translation>
    </message>
    <message>
        <source>Delete cache (%1)</source>
        <translation>Cache löschen (%1)</translation>
    </message>
</context>
<context>
    <name>DialogEditLog</name>
    <message>
        <source>Edit log file</source>
        <translation>Logdatei bearbeiten</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save the log file&apos;s properties&lt;/b&gt;</source>
        <translation>&lt;b&gt;Die Eigenschaften der Logdatei können nicht gespeichert werden&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>DialogKMLExport</name>
    <message>
        <source>KML Export Properties</source>
        <translation>Eigenschaften des KML-Exports</translation>
    </message>
    <message>
        <source>Coordinate properties</source>
        <translation>Koordinaten</translation>
    </message>
    <message>
        <source>GPS Latitude</source>
        <translation>GPS-Breite</translation>
    </message>
    <message>
        <source>GPS Longitude</source>
        <translation>GPS-Länge</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>%1%2. Param</source>
        <translation>%1%2. Param.</translation>
    </message>
    <message>
        <source>%1%2. %3	[%4]</source>
        <translation>%1%2. %3	[%4]</translation>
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
    <message>
        <source>Layout error</source>
        <translation>Layoutfehler</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to delete the layout&lt;/b&gt;</source>
        <translation>&lt;b&gt;Das Layout kann nicht gelöscht werden&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>DialogLoadLog</name>
    <message>
        <source>Save log file to database</source>
        <translation>Logdatei in der Datenbank speichern</translation>
    </message>
    <message>
        <source>Hint: Select a model first.</source>
        <translation>Hinweis: Wählen Sie zuerst ein Modell.</translation>
    </message>
    <message>
        <source>d-M-yyyy hh:mm:ss</source>
        <translation>d.M.yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to store the log in the library&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Das Log kann nicht in der Bibliothek gespeichert werden&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Log properties</source>
        <translation>Eigenschaften des Logs</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Assign model and folder</source>
        <translation>Modell und Ordner zuordnen</translation>
    </message>
</context>
<context>
    <name>DialogLoadLogs</name>
    <message>
        <source>&lt;b&gt;Unable to store the log in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Das Log kann nicht in der Bibliothek gespeichert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Stored before it:&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>Davor gespeichert:&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Assign model and folder</source>
        <translation>Modell und Ordner zuordnen</translation>
    </message>
</context>
<context>
    <name>DialogLumex</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Aufzeichnungen</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>No records found.</source>
        <translation>Keine Aufzeichnungen gefunden.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Lumex Import</source>
        <translation>Lumex-Import</translation>
    </message>
    <message>
        <source>Lumex Importer Error</source>
        <translation>Fehler beim Lumex-Import</translation>
    </message>
    <message>
        <source>Error loading data record</source>
        <translation>Fehler beim Laden des Datensatzes</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>DialogRvMaxel</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Aufzeichnungen</translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation>Audiodateien</translation>
    </message>
    <message>
        <source>Ravlet screen</source>
        <translation>Ravlet-Bildschirm</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Ravlet Maxel Dialog</source>
        <translation>Ravlet Maxel</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Ravlet Maxel Error</source>
        <translation>Ravlet-Maxel-Fehler</translation>
    </message>
    <message>
        <source>Error loading data record</source>
        <translation>Fehler beim Laden des Datensatzes</translation>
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
    <name>DialogUpdater</name>
    <message>
        <source>Device Updater</source>
        <translation>Geräte-Update</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Selected port:</source>
        <translation>Gewählte Schnittstelle:</translation>
    </message>
    <message>
        <source>Clear text</source>
        <translation>Text leeren</translation>
    </message>
    <message>
        <source>Selected update</source>
        <translation>Gewähltes Update</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Select a file...</source>
        <translation>Datei wählen...</translation>
    </message>
    <message>
        <source>Next device...</source>
        <translation>Nächstes Gerät...</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Filter devices using wildcards&lt;br/&gt;* - matches zero or more of any characters&lt;br/&gt;? - matches any single character&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Geräte mit Platzhaltern filtern&lt;br/&gt;* - passt auf beliebig viele Zeichen, auch keines&lt;br/&gt;? - passt auf genau ein beliebiges Zeichen&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Clears the Filter</source>
        <translation>Leert den Filter</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;br&gt;</source>
        <translation>&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Setting updater mode</source>
        <translation>Update-Modus wird gesetzt</translation>
    </message>
    <message>
        <source>Serial port closed</source>
        <translation>Serielle Schnittstelle geschlossen</translation>
    </message>
    <message>
        <source>Device database doesn&apos;t exist</source>
        <translation>Die Gerätedatenbank existiert nicht</translation>
    </message>
    <message>
        <source>yyyy-M-d hh:mm:ss</source>
        <translation>d.M.yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Update not found</source>
        <translation>Kein Update gefunden</translation>
    </message>
    <message>
        <source>Open update file</source>
        <translation>Update-Datei öffnen</translation>
    </message>
    <message>
        <source>Binary files (*.bin)</source>
        <translation>Binärdateien (*.bin)</translation>
    </message>
    <message>
        <source>Custom update file. Press &lt;b&gt;Update&lt;/b&gt; to start the update.</source>
        <translation>Eigene Update-Datei. Drücken Sie &lt;b&gt;Update&lt;/b&gt;, um das Update zu starten.</translation>
    </message>
</context>
<context>
    <name>FontConverter</name>
    <message>
        <source>Font Converter</source>
        <translation>Schriftkonverter</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Schrift:</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Demibold</source>
        <translation>Halbfett</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Extrafett</translation>
    </message>
    <message>
        <source>Font Height:</source>
        <translation>Schrifthöhe:</translation>
    </message>
    <message>
        <source>Monochromatic</source>
        <translation>Monochrom</translation>
    </message>
    <message>
        <source>4bit Aplha</source>
        <translation>4-Bit-Alpha</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Save (.h)</source>
        <translation>Speichern (.h)</translation>
    </message>
    <message>
        <source>Analzye File</source>
        <translation>Datei analysieren</translation>
    </message>
    <message>
        <source>Language code:</source>
        <translation>Sprachcode:</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Versatz</translation>
    </message>
    <message>
        <source>Sharpen:</source>
        <translation>Schärfen:</translation>
    </message>
    <message>
        <source>Open language file</source>
        <translation>Sprachdatei öffnen</translation>
    </message>
    <message>
        <source>Language files (*.jsn);;All files(*.*)</source>
        <translation>Sprachdateien (*.jsn);;Alle Dateien(*.*)</translation>
    </message>
    <message>
        <source>Save header file</source>
        <translation>Header-Datei speichern</translation>
    </message>
    <message>
        <source>Header files (*.h);;All files(*.*)</source>
        <translation>Header-Dateien (*.h);;Alle Dateien(*.*)</translation>
    </message>
    <message>
        <source>Error operation</source>
        <translation>Fehler bei der Operation</translation>
    </message>
    <message>
        <source>Error font header: Unable to open file</source>
        <translation>Fehler Schrift-Header: Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Error font binary: %1 bytes, a font file must stay below %2 bytes</source>
        <translation>Fehler Schrift-Binärdatei: %1 Bytes, eine Schriftdatei muss kleiner als %2 Bytes bleiben</translation>
    </message>
    <message>
        <source>Error font binary: Unable to open file</source>
        <translation>Fehler Schrift-Binärdatei: Datei kann nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>FormAbout</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Built with Qt %1 by %2 on %3</source>
        <translation>Erstellt mit Qt %1 und %2 am %3</translation>
    </message>
</context>
<context>
    <name>IntroPage</name>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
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
    <name>LoggedProgressPage</name>
    <message>
        <source>Show details</source>
        <translation>Details anzeigen</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Details ausblenden</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Finished.</source>
        <translation>Fertig.</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>Abgebrochen.</translation>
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
    <name>LumexImporter</name>
    <message>
        <source>No Lumex module detected.</source>
        <translation>Kein Lumex-Modul erkannt.</translation>
    </message>
    <message>
        <source>USB adapter not found</source>
        <translation>USB-Adapter nicht gefunden</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>Fehler beim Herunterladen</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The logs were not offered to the library. %1</source>
        <translation>Die Logs wurden nicht zum Speichern in der Bibliothek angeboten. %1</translation>
    </message>
    <message>
        <source>The log was not offered to the library. %1</source>
        <translation>Das Log wurde nicht zum Speichern in der Bibliothek angeboten. %1</translation>
    </message>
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
        <translation>Die Suche nach Testversionen ist eingeschaltet! Zum Ausschalten mit dem Parameter &quot;-disabletest&quot; starten.</translation>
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
    <message>
        <source>Critical Error</source>
        <translation>Schwerer Fehler</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Neu verbinden</translation>
    </message>
    <message>
        <source>Save as KML file</source>
        <translation>Als KML-Datei speichern</translation>
    </message>
    <message>
        <source>KML files (*.kml);;All files(*.*)</source>
        <translation>KML-Dateien (*.kml);;Alle Dateien(*.*)</translation>
    </message>
    <message>
        <source>Sensor Error</source>
        <translation>Sensorfehler</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;Sensor doesn&apos;t exist&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;KML-Datei kann nicht exportiert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;Der Sensor existiert nicht&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>KML Export Error</source>
        <translation>Fehler beim KML-Export</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;The track has no GPS fix&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;KML-Datei kann nicht exportiert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;Die Strecke hat keinen GPS-Fix&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;KML-Datei kann nicht exportiert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>index-en.html</source>
        <translation>index-en.html</translation>
    </message>
    <message>
        <source>changelog-en.html</source>
        <translation>changelog-en.html</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to start the program:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;%2</source>
        <translation>&lt;b&gt;Das Programm kann nicht gestartet werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;%2</translation>
    </message>
    <message>
        <source>New &lt;i&gt;testing&lt;/i&gt; version of Korvan Studio is available: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Close the program and download the update?</source>
        <translation>Eine neue &lt;i&gt;Testversion&lt;/i&gt; von Korvan Studio ist verfügbar: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Das Programm schließen und das Update herunterladen?</translation>
    </message>
    <message>
        <source>New version of Korvan Studio is available: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Close the program and download the update?</source>
        <translation>Eine neue Version von Korvan Studio ist verfügbar: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Das Programm schließen und das Update herunterladen?</translation>
    </message>
    <message>
        <source>Korvan Studio Update</source>
        <translation>Korvan-Studio-Update</translation>
    </message>
    <message>
        <source>Unable to start the updater, please update manually.</source>
        <translation>Das Update-Programm kann nicht gestartet werden, bitte aktualisieren Sie von Hand.</translation>
    </message>
    <message>
        <source>You have the lastest definition of device updates</source>
        <translation>Sie haben die neueste Definition der Geräte-Updates</translation>
    </message>
    <message>
        <source>You are using the latest version of Korvan Studio (%1)</source>
        <translation>Sie verwenden die neueste Version von Korvan Studio (%1)</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Verbindungsfehler</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update not available:&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;Update nicht verfügbar:&lt;/b&gt; %1</translation>
    </message>
    <message>
        <source>Error getting device updates</source>
        <translation>Fehler beim Abrufen der Geräte-Updates</translation>
    </message>
    <message>
        <source>Downloading device updates: %1%</source>
        <translation>Geräte-Updates werden heruntergeladen: %1%</translation>
    </message>
    <message>
        <source>New definition of device updates from &lt;b&gt;%1&lt;/b&gt; is available.&lt;br&gt;&lt;br&gt;Download the definition?</source>
        <translation>Eine neue Definition der Geräte-Updates vom &lt;b&gt;%1&lt;/b&gt; ist verfügbar.&lt;br&gt;&lt;br&gt;Die Definition herunterladen?</translation>
    </message>
</context>
<context>
    <name>ManageBackupsManagePage</name>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Backups viewer</source>
        <translation>Backup-Übersicht</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Delete backup</source>
        <translation>Backup löschen</translation>
    </message>
    <message>
        <source>Do you really want to permanently remove the backup?</source>
        <translation>Wollen Sie das Backup wirklich endgültig löschen?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>There was an error while removing the backup.</source>
        <translation>Beim Löschen des Backups ist ein Fehler aufgetreten.</translation>
    </message>
</context>
<context>
    <name>ManageBackupsPages</name>
    <message>
        <source>View backups</source>
        <translation>Backups anzeigen</translation>
    </message>
    <message>
        <source>Browse and remove transmitter backups in database.</source>
        <translation>Backups des Senders in der Datenbank ansehen und löschen.</translation>
    </message>
</context>
<context>
    <name>MapProvider</name>
    <message>
        <source>Roadmap</source>
        <translation>Straßenkarte</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>Aerial</source>
        <translation>Luftbild</translation>
    </message>
    <message>
        <source>Outdoor</source>
        <translation>Outdoor</translation>
    </message>
    <message>
        <source>Winter</source>
        <translation>Winter</translation>
    </message>
</context>
<context>
    <name>MapTileCache</name>
    <message>
        <source>Error saving maps cache</source>
        <translation>Fehler beim Speichern des Karten-Caches</translation>
    </message>
</context>
<context>
    <name>ModelFolderTree</name>
    <message>
        <source>No log data stored: delete this entry</source>
        <translation>Keine Logdaten gespeichert: diesen Eintrag löschen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
</context>
<context>
    <name>ModelTableModel</name>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Bildschirmfoto</translation>
    </message>
    <message>
        <source>Model Data</source>
        <translation>Modelldaten</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please update your device &lt;ul&gt;&lt;li&gt;%1 Version %2.%3 &lt;i&gt;(Required %4.%5)&lt;/i&gt;&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>Bitte aktualisieren Sie Ihr Gerät &lt;ul&gt;&lt;li&gt;%1 Version %2.%3 &lt;i&gt;(Benötigt: %4.%5)&lt;/i&gt;&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Zeta Bus for export</source>
        <translation>Zeta-Bus-Export speichern</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export device&lt;br&gt; configuration to a file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Die Gerätekonfiguration kann nicht&lt;br&gt; in eine Datei exportiert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Zeta Bus exported data</source>
        <translation>Exportierte Zeta-Bus-Daten öffnen</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import device&lt;br&gt; configuration from a file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Die Gerätekonfiguration kann nicht&lt;br&gt; aus einer Datei importiert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>(%1 folders, %2 logs)</source>
        <translation>(Ordner: %1, Logs: %2)</translation>
    </message>
    <message>
        <source>[New Folder]</source>
        <translation>[Neuer Ordner]</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Display error</source>
        <translation>Anzeigefehler</translation>
    </message>
    <message>
        <source>Error encountered while loading graphics</source>
        <translation>Fehler beim Laden der Grafik</translation>
    </message>
    <message>
        <source>Export to KML...</source>
        <translation>Nach KML exportieren...</translation>
    </message>
    <message>
        <source>Map provider</source>
        <translation>Kartenanbieter</translation>
    </message>
    <message>
        <source>Set map provider and map type</source>
        <translation>Kartenanbieter und Kartentyp wählen</translation>
    </message>
    <message>
        <source>Clear map cache</source>
        <translation>Karten-Cache leeren</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
</context>
<context>
    <name>RestoreFinishPage</name>
    <message>
        <source>Arvex Transmitter Recovery</source>
        <translation>Wiederherstellung des Arvex-Senders</translation>
    </message>
    <message>
        <source>Your transmitter has been successfully recovered.</source>
        <translation>Ihr Sender wurde erfolgreich wiederhergestellt.</translation>
    </message>
</context>
<context>
    <name>RestoreIntroPage</name>
    <message>
        <source>Arvex Transmitter Recovery</source>
        <translation>Wiederherstellung des Arvex-Senders</translation>
    </message>
    <message>
        <source>This wizard will guide you through restoring your Korvan Arvex transmitter from backup.</source>
        <translation>Dieser Assistent führt Sie durch die Wiederherstellung Ihres Korvan-Arvex-Senders aus einem Backup.</translation>
    </message>
</context>
<context>
    <name>RestorePages</name>
    <message>
        <source>Recover the Transmitter</source>
        <translation>Sender wiederherstellen</translation>
    </message>
    <message>
        <source>Helps you to restore your transmitter from a backup.</source>
        <translation>Hilft Ihnen, Ihren Sender aus einem Backup wiederherzustellen.</translation>
    </message>
</context>
<context>
    <name>RestoreProgressPage</name>
    <message>
        <source>Arvex Transmitter Recovery</source>
        <translation>Wiederherstellung des Arvex-Senders</translation>
    </message>
    <message>
        <source>Do you really want to cancel the recovery process?</source>
        <translation>Wollen Sie die Wiederherstellung wirklich abbrechen?</translation>
    </message>
</context>
<context>
    <name>RestoreSelectionPage</name>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Arvex Transmitter Recovery</source>
        <translation>Wiederherstellung des Arvex-Senders</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Backup details</source>
        <translation>Details des Backups</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>Select your backup file:</source>
        <translation>Wählen Sie Ihre Backup-Datei:</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Select backup source:</source>
        <translation>Quelle des Backups wählen:</translation>
    </message>
    <message>
        <source>Backup file</source>
        <translation>Backup-Datei</translation>
    </message>
    <message>
        <source>No backup selected</source>
        <translation>Kein Backup gewählt</translation>
    </message>
    <message>
        <source>Please select backup.</source>
        <translation>Bitte wählen Sie ein Backup.</translation>
    </message>
    <message>
        <source>No file selected</source>
        <translation>Keine Datei gewählt</translation>
    </message>
    <message>
        <source>Please select a valid file.</source>
        <translation>Bitte wählen Sie eine gültige Datei.</translation>
    </message>
    <message>
        <source>Invalid file</source>
        <translation>Ungültige Datei</translation>
    </message>
    <message>
        <source>Selected file is not a valid backup. Please select a valid backup.</source>
        <translation>Die gewählte Datei ist kein gültiges Backup. Bitte wählen Sie ein gültiges Backup.</translation>
    </message>
</context>
<context>
    <name>RestoreWorker</name>
    <message>
        <source>There was an error during reading backup from database.</source>
        <translation>Beim Lesen des Backups aus der Datenbank ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Unable to open the backup. If problem persists the backup is probably corrupted.</source>
        <translation>Das Backup kann nicht geöffnet werden. Wenn das Problem bleibt, ist das Backup wahrscheinlich beschädigt.</translation>
    </message>
    <message>
        <source>Unable to create &quot;%1&quot; file. Can&apos;t proceed to restoration.</source>
        <translation>Die Datei „%1“ kann nicht angelegt werden. Die Wiederherstellung kann nicht fortgesetzt werden.</translation>
    </message>
    <message>
        <source>An unexpected error has occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>Unable to recover</source>
        <translation>Wiederherstellung nicht möglich</translation>
    </message>
</context>
<context>
    <name>RvMManager</name>
    <message>
        <source>&lt;b&gt;Serial port error:&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Fehler der seriellen Schnittstelle:&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
</context>
<context>
    <name>SDLJoystick</name>
    <message>
        <source>Not connected (%1)</source>
        <translation>Nicht verbunden (%1)</translation>
    </message>
</context>
<context>
    <name>SaveFileDownloader</name>
    <message>
        <source>Unable to save output file &apos;%1&apos;.</source>
        <translation>Ausgabedatei „%1“ kann nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>SensorsModel</name>
    <message>
        <source>Unnamed sensor</source>
        <translation>Unbenannter Sensor</translation>
    </message>
    <message>
        <source>%1. Param</source>
        <translation>%1. Param.</translation>
    </message>
    <message>
        <source>(%1 items)</source>
        <translation>(Einträge: %1)</translation>
    </message>
    <message>
        <source>Sensor param</source>
        <translation>Sensorparameter</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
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
    <name>SerialPortWrapper</name>
    <message>
        <source>Unable to open serial port %1.
Error: %2</source>
        <translation>Die serielle Schnittstelle %1 kann nicht geöffnet werden.
Fehler: %2</translation>
    </message>
    <message>
        <source>Unable to set serial port parameters!
Error: %1</source>
        <translation>Die Parameter der seriellen Schnittstelle können nicht gesetzt werden!
Fehler: %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;Serial port error:&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Fehler der seriellen Schnittstelle:&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Zeta Bus: Device disconnected</source>
        <translation>Zeta Bus: Gerät getrennt</translation>
    </message>
    <message>
        <source>Zeta Bus: Error reading device</source>
        <translation>Zeta Bus: Fehler beim Lesen des Geräts</translation>
    </message>
    <message>
        <source>Zeta Bus: Error writing device</source>
        <translation>Zeta Bus: Fehler beim Schreiben des Geräts</translation>
    </message>
</context>
<context>
    <name>SimpleWebViewer</name>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen...</translation>
    </message>
    <message>
        <source>Connection error.</source>
        <translation>Verbindungsfehler.</translation>
    </message>
</context>
<context>
    <name>SyncLogsFinishPage</name>
    <message>
        <source>Arvex Log Sync</source>
        <translation>Arvex-Log-Abgleich</translation>
    </message>
    <message>
        <source>Your log files have been successfully synchronized with Korvan Studio.</source>
        <translation>Ihre Logdateien wurden erfolgreich mit Korvan Studio abgeglichen.</translation>
    </message>
</context>
<context>
    <name>SyncLogsPages</name>
    <message>
        <source>Synchronize log files</source>
        <translation>Logdateien abgleichen</translation>
    </message>
    <message>
        <source>Synchronize the transmitter log files with Korvan Studio.</source>
        <translation>Die Logdateien des Senders mit Korvan Studio abgleichen.</translation>
    </message>
</context>
<context>
    <name>SyncLogsSyncPage</name>
    <message>
        <source>Unable to create the log folder in database</source>
        <translation>Der Log-Ordner kann in der Datenbank nicht angelegt werden</translation>
    </message>
    <message>
        <source>Unable to save the log file to database</source>
        <translation>Die Logdatei kann nicht in der Datenbank gespeichert werden</translation>
    </message>
    <message>
        <source>Arvex Log Sync</source>
        <translation>Arvex-Log-Abgleich</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>Abgleichen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Transmitter disconnected. Aborting synchronization.</source>
        <translation>Sender getrennt. Der Abgleich wird abgebrochen.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Ordner löschen</translation>
    </message>
    <message>
        <source>Do you really want to remove the folder permanently?</source>
        <translation>Wollen Sie den Ordner wirklich endgültig löschen?</translation>
    </message>
    <message>
        <source>Delete log file</source>
        <translation>Logdatei löschen</translation>
    </message>
    <message>
        <source>Do you really want to remove the log file permanently?</source>
        <translation>Wollen Sie die Logdatei wirklich endgültig löschen?</translation>
    </message>
    <message>
        <source>There was an error during removing the folder.</source>
        <translation>Beim Löschen des Ordners ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>There was an error during removing the log file.</source>
        <translation>Beim Löschen der Logdatei ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>No log file selected.</source>
        <translation>Keine Logdatei gewählt.</translation>
    </message>
    <message>
        <source>Select at least one log file.</source>
        <translation>Wählen Sie mindestens eine Logdatei.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Do you want to abort the synchronization?</source>
        <translation>Wollen Sie den Abgleich abbrechen?</translation>
    </message>
</context>
<context>
    <name>SyncWorker</name>
    <message>
        <source>There was an error during creating a model in database.</source>
        <translation>Beim Anlegen eines Modells in der Datenbank ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Unable to open the log file</source>
        <translation>Die Logdatei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Unable to load the log file</source>
        <translation>Die Logdatei kann nicht geladen werden</translation>
    </message>
</context>
<context>
    <name>TelemetryData</name>
    <message>
        <source>Sensor</source>
        <translation>Sensor</translation>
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
    <name>TransmitterLogsModel</name>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Log files</source>
        <translation>Logdateien</translation>
    </message>
</context>
<context>
    <name>TransmitterWizard</name>
    <message>
        <source>Korvan Transmitter Wizard</source>
        <translation>Korvan-Sender-Assistent</translation>
    </message>
    <message>
        <source>Your transmitter version:</source>
        <translation>Version Ihres Senders:</translation>
    </message>
    <message>
        <source>Latest transmitter version:</source>
        <translation>Neueste Senderversion:</translation>
    </message>
    <message>
        <source>Transmitter update available</source>
        <translation>Sender-Update verfügbar</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Jetzt aktualisieren</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
</context>
<context>
    <name>UnknownLeafWidget</name>
    <message>
        <source>The window &quot;%1&quot; is not available in this version. Its settings are kept.</source>
        <translation>Das Fenster „%1“ ist in dieser Version nicht verfügbar. Seine Einstellungen bleiben erhalten.</translation>
    </message>
</context>
<context>
    <name>UpdateBackupSettingsPromptPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Update des Arvex-Senders</translation>
    </message>
    <message>
        <source>Your transmitter settings will be backed up in the next step.

We strongly recommend you to perform this step. However, if you have already backed up your settings
or just don&apos;t want to do the backup you can skip directly to the updater.</source>
        <translation>Im nächsten Schritt wird ein Backup der Einstellungen Ihres Senders erstellt.

Wir empfehlen dringend, diesen Schritt auszuführen. Wenn Sie Ihre Einstellungen aber schon gesichert haben
oder kein Backup wünschen, können Sie direkt zum Update springen.</translation>
    </message>
    <message>
        <source>Skip the backup</source>
        <translation>Backup überspringen</translation>
    </message>
</context>
<context>
    <name>UpdateCheckPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Update des Arvex-Senders</translation>
    </message>
    <message>
        <source>Detected device</source>
        <translation>Erkanntes Gerät</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Searching for updates...</source>
        <translation>Suche nach Updates...</translation>
    </message>
    <message>
        <source>No updates found for your device.</source>
        <translation>Keine Updates für Ihr Gerät gefunden.</translation>
    </message>
    <message>
        <source>Updates found:</source>
        <translation>Gefundene Updates:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>There was an error during downloading the updates list. Try again later.</source>
        <translation>Beim Herunterladen der Update-Liste ist ein Fehler aufgetreten. Versuchen Sie es später noch einmal.</translation>
    </message>
    <message>
        <source>Error message:</source>
        <translation>Fehlermeldung:</translation>
    </message>
</context>
<context>
    <name>UpdateFinishPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Update des Arvex-Senders</translation>
    </message>
    <message>
        <source>The update files have been successfully instaled to the transmitter. Please disconnect it from your PC and reboot.</source>
        <translation>Die Update-Dateien wurden erfolgreich auf dem Sender installiert. Bitte trennen Sie ihn vom PC und starten Sie ihn neu.</translation>
    </message>
</context>
<context>
    <name>UpdateIntroPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Update des Arvex-Senders</translation>
    </message>
    <message>
        <source>This wizard will guide you through the updating process of your Korvan Arvex transmitter.</source>
        <translation>Dieser Assistent führt Sie durch das Update Ihres Korvan-Arvex-Senders.</translation>
    </message>
</context>
<context>
    <name>UpdateProgressPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Update des Arvex-Senders</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>
%1 file(s) were not written.</source>
        <translation>
%1 Datei(en) wurde(n) nicht geschrieben.</translation>
    </message>
    <message>
        <source>Update finished.</source>
        <translation>Update fertig.</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Do you really want to abort the updating process?</source>
        <translation>Wollen Sie das Update wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Update canceled.</source>
        <translation>Update abgebrochen.</translation>
    </message>
</context>
<context>
    <name>UpdateType</name>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Restore default</source>
        <translation>Werkseinstellungen</translation>
    </message>
    <message>
        <source>Devices only</source>
        <translation>Nur Geräte</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
</context>
<context>
    <name>UpdateUpdateOverviewPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Update des Arvex-Senders</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Select the update type:</source>
        <translation>Art des Updates wählen:</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>File description</source>
        <translation>Dateibeschreibung</translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>Nichts gewählt</translation>
    </message>
    <message>
        <source>Nothing was selected for the update. Please select at least one item.</source>
        <translation>Für das Update wurde nichts gewählt. Bitte wählen Sie mindestens einen Eintrag.</translation>
    </message>
</context>
<context>
    <name>UpdateWorker</name>
    <message>
        <source>The destination &quot;%1&quot; is not a path on the transmitter. The file was not written.</source>
        <translation>Das Ziel „%1“ ist kein Pfad auf dem Sender. Die Datei wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>A folder with the same name as the file &quot;%1&quot; exist. This folder can&apos;t be removed automatically. Please remove the folder manually and try again later.</source>
        <translation>Es gibt einen Ordner mit demselben Namen wie die Datei „%1“. Dieser Ordner kann nicht automatisch entfernt werden. Bitte entfernen Sie ihn von Hand und versuchen Sie es später noch einmal.</translation>
    </message>
    <message>
        <source>Can&apos;t create path &quot;%1&quot; on the device.</source>
        <translation>Der Pfad „%1“ kann auf dem Gerät nicht angelegt werden.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already up-to-date and valid.</source>
        <translation>Die Datei „%1“ ist bereits aktuell und gültig.</translation>
    </message>
    <message>
        <source>Updater error.</source>
        <translation>Fehler beim Update.</translation>
    </message>
</context>
<context>
    <name>UpdaterPages</name>
    <message>
        <source>Transmitter Update</source>
        <translation>Sender-Update</translation>
    </message>
    <message>
        <source>Update your transmitter to the latest version.</source>
        <translation>Ihren Sender auf die neueste Version bringen.</translation>
    </message>
</context>
<context>
    <name>Values</name>
    <message>
        <source>Drag sensor param here</source>
        <translation>Parameter hierher ziehen</translation>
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
<context>
    <name>WidgetDataTable</name>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Table properties</source>
        <translation>Tabelleneigenschaften</translation>
    </message>
    <message>
        <source>Sampling period:</source>
        <translation>Abtastintervall:</translation>
    </message>
    <message>
        <source>Interpolate values</source>
        <translation>Werte interpolieren</translation>
    </message>
    <message>
        <source>Smooths the data table</source>
        <translation>Glättet die Datentabelle</translation>
    </message>
    <message>
        <source>Show only valid data</source>
        <translation>Nur gültige Daten anzeigen</translation>
    </message>
    <message>
        <source>Only valid values shall be displayed. If not valid, empty cell is shown.</source>
        <translation>Nur gültige Werte werden angezeigt. Ein ungültiger Wert gibt eine leere Zelle.</translation>
    </message>
    <message>
        <source>Export to XLSX...</source>
        <translation>Nach XLSX exportieren...</translation>
    </message>
    <message>
        <source>Export options:</source>
        <translation>Export-Optionen:</translation>
    </message>
    <message>
        <source>Export to CSV...</source>
        <translation>Nach CSV exportieren...</translation>
    </message>
    <message>
        <source>Data table menu</source>
        <translation>Menü der Datentabelle</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot;</source>
        <translation>„%1“ entfernen</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Save as CSV file</source>
        <translation>Als CSV-Datei speichern</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files(*.*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien(*.*)</translation>
    </message>
    <message>
        <source>CSV Export Error</source>
        <translation>Fehler beim CSV-Export</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export CSV file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;CSV-Datei kann nicht exportiert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Save as XLSX file</source>
        <translation>Als XLSX-Datei speichern</translation>
    </message>
    <message>
        <source>XLSX files (*.xlsx);;All files(*.*)</source>
        <translation>XLSX-Dateien (*.xlsx);;Alle Dateien(*.*)</translation>
    </message>
    <message>
        <source>XLSX Export Error</source>
        <translation>Fehler beim XLSX-Export</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export XLSX file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;XLSX-Datei kann nicht exportiert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
</context>
<context>
    <name>WidgetDeviceTree</name>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>ID: [%1:%2], Version %3, HW %4</source>
        <translation>ID: [%1:%2], Version %3, HW %4</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Connected devices</source>
        <translation>Verbundene Geräte</translation>
    </message>
    <message>
        <source>Edit properties...</source>
        <translation>Eigenschaften bearbeiten...</translation>
    </message>
    <message>
        <source>Opens device properties dialog</source>
        <translation>Öffnet den Dialog der Geräteeigenschaften</translation>
    </message>
    <message>
        <source>Show all registers</source>
        <translation>Alle Register anzeigen</translation>
    </message>
    <message>
        <source>Displays all device registers</source>
        <translation>Zeigt alle Register des Geräts an</translation>
    </message>
    <message>
        <source>Open device dialog...</source>
        <translation>Gerätedialog öffnen...</translation>
    </message>
    <message>
        <source>Opens device dialog</source>
        <translation>Öffnet den Gerätedialog</translation>
    </message>
    <message>
        <source>Refresh sensors</source>
        <translation>Sensoren aktualisieren</translation>
    </message>
    <message>
        <source>Refresh sensor list</source>
        <translation>Sensorliste aktualisieren</translation>
    </message>
</context>
<context>
    <name>WidgetDial</name>
    <message>
        <source>Latest values</source>
        <translation>Aktuelle Werte</translation>
    </message>
    <message>
        <source>Values under cursor</source>
        <translation>Werte unter dem Cursor</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Eigenschaften...</translation>
    </message>
    <message>
        <source>Remove sensor</source>
        <translation>Sensor entfernen</translation>
    </message>
</context>
<context>
    <name>WidgetDialProperties</name>
    <message>
        <source>Dial properties</source>
        <translation>Eigenschaften des Zeigerinstruments</translation>
    </message>
    <message>
        <source>Automatic range</source>
        <translation>Automatischer Bereich</translation>
    </message>
    <message>
        <source>Manual range: Maximum</source>
        <translation>Manueller Bereich: Maximum</translation>
    </message>
    <message>
        <source>Manual range: Minimum</source>
        <translation>Manueller Bereich: Minimum</translation>
    </message>
</context>
<context>
    <name>WidgetFactory</name>
    <message>
        <source>Model selection</source>
        <translation>Modellauswahl</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>GPS map</source>
        <translation>GPS-Karte</translation>
    </message>
    <message>
        <source>Available telemetry</source>
        <translation>Verfügbare Telemetrie</translation>
    </message>
    <message>
        <source>Device Explorer</source>
        <translation>Geräte-Explorer</translation>
    </message>
    <message>
        <source>Korvan RSS reader</source>
        <translation>Korvan-RSS-Reader</translation>
    </message>
    <message>
        <source>Actual values</source>
        <translation>Aktuelle Werte</translation>
    </message>
    <message>
        <source>Data table</source>
        <translation>Datentabelle</translation>
    </message>
    <message>
        <source>Dial</source>
        <translation>Zeigerinstrument</translation>
    </message>
    <message>
        <source>Artificial horizon</source>
        <translation>Künstlicher Horizont</translation>
    </message>
</context>
<context>
    <name>WidgetGraph</name>
    <message>
        <source>Graph 
Analysis</source>
        <translation>Graph-
analyse</translation>
    </message>
    <message>
        <source>Number of values</source>
        <translation>Anzahl der Werte</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Mittelwert</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modalwert</translation>
    </message>
    <message>
        <source>Variance</source>
        <translation>Varianz</translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation>Standardabweichung</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>Initial value</source>
        <translation>Anfangswert</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>Endzeit</translation>
    </message>
    <message>
        <source>End value</source>
        <translation>Endwert</translation>
    </message>
    <message>
        <source>Graph Analysis</source>
        <translation>Graphanalyse</translation>
    </message>
    <message>
        <source>Pick a sensor to analyze</source>
        <translation>Sensor für die Analyse wählen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Analysis wasn&apos;t created</source>
        <translation>Die Analyse wurde nicht erstellt</translation>
    </message>
    <message>
        <source>You have reached the maximum amount of analyses you can create</source>
        <translation>Sie haben die höchste Anzahl möglicher Analysen erreicht</translation>
    </message>
    <message>
        <source>Graph analysis</source>
        <translation>Graphanalyse</translation>
    </message>
    <message>
        <source>Sensor name: </source>
        <translation>Sensorname: </translation>
    </message>
    <message>
        <source>%1: </source>
        <translation>%1: </translation>
    </message>
    <message>
        <source>Change values</source>
        <translation>Werte ändern</translation>
    </message>
    <message>
        <source>Adjust time</source>
        <translation>Zeit anpassen</translation>
    </message>
    <message>
        <source>Visualization menu</source>
        <translation>Menü der Anzeige</translation>
    </message>
    <message>
        <source>Show alarms (%1 items)</source>
        <translation>Alarme anzeigen (Anzahl: %1)</translation>
    </message>
    <message>
        <source>Show time grid</source>
        <translation>Zeitraster anzeigen</translation>
    </message>
    <message>
        <source>Reset timeline</source>
        <translation>Zeitachse zurücksetzen</translation>
    </message>
    <message>
        <source>Export image...</source>
        <translation>Bild exportieren...</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Farbschema</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Eigenschaften...</translation>
    </message>
    <message>
        <source>Auto zoom</source>
        <translation>Auto-Zoom</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Alle entfernen</translation>
    </message>
</context>
<context>
    <name>WidgetGraphExport</name>
    <message>
        <source>Export image</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>Export-Einstellungen</translation>
    </message>
    <message>
        <source>&lt;b&gt;Exported image&lt;/b&gt;</source>
        <translation>&lt;b&gt;Exportiertes Bild&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Set file...</source>
        <translation>Datei wählen...</translation>
    </message>
    <message>
        <source>Image width</source>
        <translation>Bildbreite</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Image height</source>
        <translation>Bildhöhe</translation>
    </message>
    <message>
        <source>Export PNG image</source>
        <translation>PNG-Bild exportieren</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Datei vorhanden</translation>
    </message>
    <message>
        <source>File exists. Overwrite?</source>
        <translation>Die Datei ist schon vorhanden. Überschreiben?</translation>
    </message>
    <message>
        <source>Ouf of memory</source>
        <translation>Nicht genug Speicher</translation>
    </message>
    <message>
        <source>Unable to allocate enough memory for the image. Image resolution may be too large.</source>
        <translation>Für das Bild kann nicht genug Speicher belegt werden. Die Auflösung ist vielleicht zu groß.</translation>
    </message>
    <message>
        <source>Unable to save the image to %1: %2</source>
        <translation>Das Bild kann nicht unter %1 gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>WidgetGraphProperties</name>
    <message>
        <source>Visual appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Set color...</source>
        <translation>Farbe wählen...</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Linienbreite</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Fill chart</source>
        <translation>Diagramm füllen</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>[Y] axis properties</source>
        <translation>Eigenschaften der [Y]-Achse</translation>
    </message>
    <message>
        <source>Shows grid on Y axis</source>
        <translation>Zeigt das Raster der Y-Achse</translation>
    </message>
    <message>
        <source>Show grid</source>
        <translation>Raster anzeigen</translation>
    </message>
    <message>
        <source>Lock the range against accidental changes</source>
        <translation>Schützt den Bereich vor versehentlichen Änderungen</translation>
    </message>
    <message>
        <source>Lock [Y] axis</source>
        <translation>[Y]-Achse sperren</translation>
    </message>
    <message>
        <source>Automatic range</source>
        <translation>Automatischer Bereich</translation>
    </message>
    <message>
        <source>Manual range: Maximum</source>
        <translation>Manueller Bereich: Maximum</translation>
    </message>
    <message>
        <source>Manual range: Minimum</source>
        <translation>Manueller Bereich: Minimum</translation>
    </message>
    <message>
        <source>Convert to unit</source>
        <translation>In Einheit umrechnen</translation>
    </message>
    <message>
        <source>Set the units to be displayed</source>
        <translation>Legt die angezeigte Einheit fest</translation>
    </message>
    <message>
        <source>Set as default sensor properties</source>
        <translation>Als Standard für diesen Sensor setzen</translation>
    </message>
    <message>
        <source>Chart properties: %1</source>
        <translation>Diagrammeigenschaften: %1</translation>
    </message>
</context>
<context>
    <name>WidgetHorizon</name>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
</context>
<context>
    <name>WidgetHorizonProperties</name>
    <message>
        <source>Horizon properties</source>
        <translation>Eigenschaften des Horizonts</translation>
    </message>
    <message>
        <source>Selected sensors</source>
        <translation>Gewählte Sensoren</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Rollen</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Nicken</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Nicht gesetzt</translation>
    </message>
</context>
<context>
    <name>WidgetLogSensors</name>
    <message>
        <source>Export to KML...</source>
        <translation>Nach KML exportieren...</translation>
    </message>
    <message>
        <source>Exports the GPS path to KML</source>
        <translation>Exportiert die GPS-Strecke nach KML</translation>
    </message>
    <message>
        <source>Delete sensors</source>
        <translation>Sensoren löschen</translation>
    </message>
    <message>
        <source>Delete sensor list</source>
        <translation>Sensorliste löschen</translation>
    </message>
    <message>
        <source>Realtime logging</source>
        <translation>Echtzeit-Logging</translation>
    </message>
    <message>
        <source>Start/stop real-time logging</source>
        <translation>Echtzeit-Logging starten/stoppen</translation>
    </message>
</context>
<context>
    <name>WidgetMaps</name>
    <message>
        <source>Map tiles are unavailable: the map service cannot be reached. Only tiles kept from earlier are shown.</source>
        <translation>Kartenkacheln nicht verfügbar: Der Kartendienst ist nicht erreichbar. Es werden nur früher gespeicherte Kacheln angezeigt.</translation>
    </message>
</context>
<context>
    <name>WidgetMapsProperties</name>
    <message>
        <source>Map properties</source>
        <translation>Karteneigenschaften</translation>
    </message>
    <message>
        <source>Restrict displayed route</source>
        <translation>Angezeigte Strecke begrenzen</translation>
    </message>
    <message>
        <source>Change line color</source>
        <translation>Linienfarbe ändern</translation>
    </message>
    <message>
        <source>Position sensor</source>
        <translation>Positionssensor</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Display only last</source>
        <translation>Nur die letzten anzeigen</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Linienfarbe</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Nicht gesetzt</translation>
    </message>
</context>
<context>
    <name>WidgetModel</name>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>New model</source>
        <translation>Neues Modell</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>Models</source>
        <translation>Modelle</translation>
    </message>
    <message>
        <source>Create model...</source>
        <translation>Modell anlegen...</translation>
    </message>
    <message>
        <source>Edit model...</source>
        <translation>Modell bearbeiten...</translation>
    </message>
    <message>
        <source>Delete model</source>
        <translation>Modell löschen</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Create folder...</source>
        <translation>Ordner anlegen...</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Ordner löschen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Export log file</source>
        <translation>Logdatei exportieren</translation>
    </message>
    <message>
        <source>Delete file</source>
        <translation>Datei löschen</translation>
    </message>
    <message>
        <source>Model name:</source>
        <translation>Modellname:</translation>
    </message>
    <message>
        <source>[New model]</source>
        <translation>[Neues Modell]</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to create the model&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Das Modell kann nicht angelegt werden&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Really delete model and all its associated data?</source>
        <translation>Modell und alle zugehörigen Daten wirklich löschen?</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to delete the model&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Das Modell kann nicht gelöscht werden&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Folder name:</source>
        <translation>Ordnername:</translation>
    </message>
    <message>
        <source>Really delete folder and all its contents?</source>
        <translation>Ordner und seinen ganzen Inhalt wirklich löschen?</translation>
    </message>
    <message>
        <source>Really delete the log file?</source>
        <translation>Logdatei wirklich löschen?</translation>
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
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Log file doesn&apos;t exist</source>
        <translation>&lt;b&gt;Logdatei kann nicht exportiert werden&lt;/b&gt;&lt;br&gt;Die Logdatei existiert nicht</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Error writing to disk</source>
        <translation>&lt;b&gt;Logdatei kann nicht exportiert werden&lt;/b&gt;&lt;br&gt;Fehler beim Schreiben</translation>
    </message>
</context>
<context>
    <name>WidgetRSS</name>
    <message>
        <source>Korvan model RSS</source>
        <translation>RSS der Korvan-Modelle</translation>
    </message>
    <message>
        <source>http://news.korvan-models.com/en/rss/</source>
        <translation>http://news.korvan-models.com/en/rss/</translation>
    </message>
    <message>
        <source>Too many redirects.</source>
        <translation>Zu viele Weiterleitungen.</translation>
    </message>
    <message>
        <source>The news could not be loaded: %1</source>
        <translation>Die Neuigkeiten konnten nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>the server answered with status %1.</source>
        <translation>der Server antwortete mit Status %1.</translation>
    </message>
    <message>
        <source>&lt;tr class=&quot;%3&quot;&gt;&lt;td class=&quot;article&quot;&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;table cellpadding=&quot;5&quot;&gt;&lt;tr&gt;&lt;td bgcolor=&quot;#ffffff&quot; valign=&quot;middle&quot;&gt;%5&lt;/td&gt;&lt;td  valign=&quot;top&quot;&gt;&lt;div align=&quot;justify&quot;&gt;%4&lt;/div&gt;&lt;div align=&quot;right&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Detail&lt;/a&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;</source>
        <translation>&lt;tr class=&quot;%3&quot;&gt;&lt;td class=&quot;article&quot;&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;table cellpadding=&quot;5&quot;&gt;&lt;tr&gt;&lt;td bgcolor=&quot;#ffffff&quot; valign=&quot;middle&quot;&gt;%5&lt;/td&gt;&lt;td  valign=&quot;top&quot;&gt;&lt;div align=&quot;justify&quot;&gt;%4&lt;/div&gt;&lt;div align=&quot;right&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Details&lt;/a&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;</translation>
    </message>
    <message>
        <source>the feed is not valid RSS (line %1: %2).</source>
        <translation>der Feed ist kein gültiges RSS (Zeile %1: %2).</translation>
    </message>
    <message>
        <source>the feed holds no news items.</source>
        <translation>der Feed enthält keine Neuigkeiten.</translation>
    </message>
</context>
<context>
    <name>WidgetValuesQuick</name>
    <message>
        <source>Latest values</source>
        <translation>Aktuelle Werte</translation>
    </message>
    <message>
        <source>Values under cursor</source>
        <translation>Werte unter dem Cursor</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot;</source>
        <translation>„%1“ entfernen</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Alle entfernen</translation>
    </message>
</context>
<context>
    <name>WidgetZetaBusConfig</name>
    <message>
        <source>Zeta Bus Device Properties</source>
        <translation>Eigenschaften des Zeta-Bus-Geräts</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Error loading device configuration file: %1</source>
        <translation>Fehler beim Laden der Gerätekonfigurationsdatei: %1</translation>
    </message>
    <message>
        <source>%1 :: Zeta Bus</source>
        <translation>%1 :: Zeta Bus</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Geräteinformationen</translation>
    </message>
    <message>
        <source>&lt;b&gt;Execude command?&lt;/b&gt;&lt;p&gt;- %1&lt;/p&gt;</source>
        <translation>&lt;b&gt;Befehl ausführen?&lt;/b&gt;&lt;p&gt;- %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Device error</source>
        <translation>Gerätefehler</translation>
    </message>
    <message>
        <source>Error executing command</source>
        <translation>Fehler beim Ausführen des Befehls</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Kanal %1</translation>
    </message>
</context>
<context>
    <name>WidgetZetaBusParams</name>
    <message>
        <source>Zeta Bus Device Properties</source>
        <translation>Eigenschaften des Zeta-Bus-Geräts</translation>
    </message>
    <message>
        <source>Import settings from file...</source>
        <translation>Einstellungen aus Datei importieren...</translation>
    </message>
    <message>
        <source>Export settings to file...</source>
        <translation>Einstellungen in Datei exportieren...</translation>
    </message>
    <message>
        <source>RW values are editable in test mode.</source>
        <translation>RW-Werte sind im Testmodus änderbar.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Error loading device configuration file: %1</source>
        <translation>Fehler beim Laden der Gerätekonfigurationsdatei: %1</translation>
    </message>
    <message>
        <source>Zeta Bus Device Properties: %1</source>
        <translation>Eigenschaften des Zeta-Bus-Geräts: %1</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Geräteinformationen</translation>
    </message>
    <message>
        <source>Device error</source>
        <translation>Gerätefehler</translation>
    </message>
</context>
<context>
    <name>WizardPrompt</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>ZetaBus</name>
    <message>
        <source>JSON files (*.jsn);;All files(*.*)</source>
        <translation>JSON-Dateien (*.jsn);;Alle Dateien(*.*)</translation>
    </message>
</context>
<context>
    <name>ZetaBusTableModel</name>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
</context>
<context>
    <name>ZetaChannel</name>
    <message>
        <source>Ch. </source>
        <translation>Kan. </translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
</context>
<context>
    <name>ZetaRoot</name>
    <message>
        <source>&lt;&lt; Import settings</source>
        <translation>&lt;&lt; Einstellungen importieren</translation>
    </message>
    <message>
        <source>Export settings &gt;&gt;</source>
        <translation>Einstellungen exportieren &gt;&gt;</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
</context>
</TS>
