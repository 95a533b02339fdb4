<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs">
<context>
    <name>Config</name>
    <message>
        <source>Red</source>
        <translation>Červené</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Modré</translation>
    </message>
    <message>
        <source>Damaged library</source>
        <translation>Poškozená knihovna</translation>
    </message>
    <message>
        <source>&lt;b&gt;The library of models and logs is damaged&lt;/b&gt;&lt;br&gt;%1&lt;br&gt;&lt;br&gt;File: %2&lt;br&gt;&lt;br&gt;Nothing has been written into it. Keep it as it is (it is only read, and nothing can be stored in the library), or start a new, empty library; the damaged file is then kept beside it as &quot;%3&quot;.</source>
        <translation>&lt;b&gt;Knihovna modelů a záznamů je poškozená&lt;/b&gt;&lt;br&gt;%1&lt;br&gt;&lt;br&gt;Soubor: %2&lt;br&gt;&lt;br&gt;Nic do ní nebylo zapsáno. Ponechte ji beze změny (bude se jen číst a do knihovny nepůjde nic uložit), nebo založte novou, prázdnou knihovnu; poškozený soubor pak zůstane vedle ní jako „%3“.</translation>
    </message>
    <message>
        <source>Keep it as it is</source>
        <translation>Ponechat beze změny</translation>
    </message>
    <message>
        <source>Start a new library</source>
        <translation>Založit novou knihovnu</translation>
    </message>
</context>
<context>
    <name>DatabaseManager</name>
    <message>
        <source>Database reinitialization</source>
        <translation>Nová inicializace databáze</translation>
    </message>
</context>
<context>
    <name>DialogLoadLayout</name>
    <message>
        <source>Select layout</source>
        <translation>Vybrat rozvržení</translation>
    </message>
    <message>
        <source>Select layout from the list</source>
        <translation>Vyberte rozvržení ze seznamu</translation>
    </message>
    <message>
        <source>Delete layout</source>
        <translation>Smazat rozvržení</translation>
    </message>
    <message>
        <source>Date: %1&lt;br&gt;%2</source>
        <translation>Datum: %1&lt;br&gt;%2</translation>
    </message>
    <message>
        <source>d-M-yyyy</source>
        <translation>d. M. yyyy</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2&lt;br&gt;&lt;br&gt;&lt;i&gt;Created: %3&lt;/i&gt;</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2&lt;br&gt;&lt;br&gt;&lt;i&gt;Vytvořeno: %3&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Potvrzení</translation>
    </message>
    <message>
        <source>Really delete layout?</source>
        <translation>Opravdu smazat rozvržení?</translation>
    </message>
</context>
<context>
    <name>DialogSaveLayout</name>
    <message>
        <source>Save layout to database</source>
        <translation>Uložit rozvržení do databáze</translation>
    </message>
    <message>
        <source>Save layout</source>
        <translation>Uložit rozvržení</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Obrázek</translation>
    </message>
    <message>
        <source>Layout name</source>
        <translation>Název rozvržení</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Informace</translation>
    </message>
    <message>
        <source>Please set the layout name</source>
        <translation>Zadejte prosím název rozvržení</translation>
    </message>
    <message>
        <source>Layout error</source>
        <translation>Chyba rozvržení</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Rozvržení nelze uložit:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
</context>
<context>
    <name>LogFileLoader</name>
    <message>
        <source>Sensor</source>
        <translation>Senzor</translation>
    </message>
</context>
<context>
    <name>Logger</name>
    <message>
        <source>Application exit</source>
        <translation>Ukončení aplikace</translation>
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
        <translation>Soubor</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Rozvržení</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Přehrávání</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Nástroje</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Nápověda</translation>
    </message>
    <message>
        <source>Configuration...</source>
        <translation>Nastavení...</translation>
    </message>
    <message>
        <source>Opens configuraiton dialog</source>
        <translation>Otevře dialog nastavení</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Konec</translation>
    </message>
    <message>
        <source>Exits the application</source>
        <translation>Ukončí aplikaci</translation>
    </message>
    <message>
        <source>Open log file</source>
        <translation>Otevřít záznam</translation>
    </message>
    <message>
        <source>Select &amp; open log file</source>
        <translation>Vybrat a otevřít záznam</translation>
    </message>
    <message>
        <source>Reset toolbars</source>
        <translation>Obnovit panely nástrojů</translation>
    </message>
    <message>
        <source>Reset toolbars to the default state</source>
        <translation>Obnoví výchozí stav panelů nástrojů</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O aplikaci</translation>
    </message>
    <message>
        <source>Save layout</source>
        <translation>Uložit rozvržení</translation>
    </message>
    <message>
        <source>Load layout</source>
        <translation>Načíst rozvržení</translation>
    </message>
    <message>
        <source>Export layout...</source>
        <translation>Exportovat rozvržení...</translation>
    </message>
    <message>
        <source>Export current layout to file</source>
        <translation>Exportovat aktuální rozvržení do souboru</translation>
    </message>
    <message>
        <source>Import layout...</source>
        <translation>Importovat rozvržení...</translation>
    </message>
    <message>
        <source>Import layout from file</source>
        <translation>Importovat rozvržení ze souboru</translation>
    </message>
    <message>
        <source>Device Updater</source>
        <translation>Aktualizace zařízení</translation>
    </message>
    <message>
        <source>Ravlet Maxel</source>
        <translation>Ravlet Maxel</translation>
    </message>
    <message>
        <source>Close log file</source>
        <translation>Zavřít záznam</translation>
    </message>
    <message>
        <source>Help contents</source>
        <translation>Obsah nápovědy</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Seznam změn</translation>
    </message>
    <message>
        <source>Marlet Emulator</source>
        <translation>Emulátor Marlet</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Zkontrolovat aktualizace</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Přehrát/Pozastavit</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Zastavit</translation>
    </message>
    <message>
        <source>Increase Rate</source>
        <translation>Zrychlit</translation>
    </message>
    <message>
        <source>Decrease Rate</source>
        <translation>Zpomalit</translation>
    </message>
    <message>
        <source>Reset Rate</source>
        <translation>Normální rychlost</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Další krok</translation>
    </message>
    <message>
        <source>Previous Step</source>
        <translation>Předchozí krok</translation>
    </message>
    <message>
        <source>Start Real-Time Recording</source>
        <translation>Spustit záznam v reálném čase</translation>
    </message>
    <message>
        <source>Lumex Import</source>
        <translation>Import Lumex</translation>
    </message>
    <message>
        <source>Export log file</source>
        <translation>Exportovat záznam</translation>
    </message>
    <message>
        <source>Transmitter Wizard</source>
        <translation>Průvodce vysílačem</translation>
    </message>
    <message>
        <source>Appwright</source>
        <translation>Appwright</translation>
    </message>
    <message>
        <source>Corvina Emulator</source>
        <translation>Emulátor Corvina</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Error creating user data</source>
        <translation>Chyba při vytváření uživatelských dat</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading database&lt;/b&gt;&lt;br&gt;&lt;br&gt;Exiting...</source>
        <translation>&lt;b&gt;Chyba při načítání databáze&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ukončuji...</translation>
    </message>
    <message>
        <source>Checking for testing builds is enabled! Start with &quot;-disabletest&quot; parameter to disable.</source>
        <translation>Vyhledávání testovacích verzí je zapnuto! Pro vypnutí spusťte s parametrem "-disabletest".</translation>
    </message>
    <message>
        <source>&lt;b&gt;Configuration not loaded&lt;/b&gt;&lt;br&gt;&lt;br&gt;Reinitializing...</source>
        <translation>&lt;b&gt;Nastavení nebylo načteno&lt;/b&gt;&lt;br&gt;&lt;br&gt;Nová inicializace...</translation>
    </message>
    <message>
        <source>Serial port connected</source>
        <translation>Sériový port připojen</translation>
    </message>
    <message>
        <source>Serial port closed</source>
        <translation>Sériový port zavřen</translation>
    </message>
    <message>
        <source>Korvan Studio: Data Window</source>
        <translation>Korvan Studio: datové okno</translation>
    </message>
    <message>
        <source>Layout error</source>
        <translation>Chyba rozvržení</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import default layout file&lt;/b&gt;</source>
        <translation>&lt;b&gt;Výchozí rozvržení nelze importovat&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Save layout as</source>
        <translation>Uložit rozvržení jako</translation>
    </message>
    <message>
        <source>JSON data files (*.jsn);;All files(*.*)</source>
        <translation>Soubory JSON (*.jsn);;Všechny soubory(*.*)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Soubor rozvržení nelze uložit:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Import layout</source>
        <translation>Importovat rozvržení</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import layout file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Soubor rozvržení nelze importovat:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout:&lt;/b&gt;</source>
        <translation>&lt;b&gt;Rozvržení nelze uložit:&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Rozvržení nelze načíst:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load layout for model:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Loading default layout now...</source>
        <translation>&lt;b&gt;Rozvržení modelu nelze načíst:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Načítám výchozí rozvržení...</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save session for the current model:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Relaci aktuálního modelu nelze uložit:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Korvan Arvex log file</source>
        <translation>Otevřít záznam Korvan Arvex</translation>
    </message>
    <message>
        <source>Log files (*.log *.zml *.nmea *.txt);;All files(*.*)</source>
        <translation>Záznamy (*.log *.zml *.nmea *.txt);;Všechny soubory(*.*)</translation>
    </message>
    <message>
        <source>Save as Log file</source>
        <translation>Uložit jako záznam</translation>
    </message>
    <message>
        <source>LOG files (*.log);;All files(*.*)</source>
        <translation>Soubory LOG (*.log);;Všechny soubory(*.*)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Error writing to disk</source>
        <translation>&lt;b&gt;Záznam nelze exportovat&lt;/b&gt;&lt;br&gt;Chyba zápisu na disk</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load the logfile:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Záznam nelze načíst:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load the logfile&lt;/b&gt;</source>
        <translation>&lt;b&gt;Záznam nelze načíst&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Error while closing</source>
        <translation>Chyba při ukončování</translation>
    </message>
    <message>
        <source>Unable to save application data</source>
        <translation>Data aplikace nelze uložit</translation>
    </message>
    <message>
        <source>Unable to save configuration</source>
        <translation>Nastavení nelze uložit</translation>
    </message>
    <message>
        <source>Telemetry recording controls</source>
        <translation>Ovládání záznamu telemetrie</translation>
    </message>
    <message>
        <source>Start real-time telemetry</source>
        <translation>Spustit telemetrii v reálném čase</translation>
    </message>
    <message>
        <source>Pause real-time telemetry</source>
        <translation>Pozastavit telemetrii v reálném čase</translation>
    </message>
    <message>
        <source>Stop real-time telemetry</source>
        <translation>Zastavit telemetrii v reálném čase</translation>
    </message>
    <message>
        <source>Telemetry playback controls</source>
        <translation>Ovládání přehrávání telemetrie</translation>
    </message>
    <message>
        <source>Position in time</source>
        <translation>Pozice v čase</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Čas</translation>
    </message>
    <message>
        <source>Start/pause playback</source>
        <translation>Spustit/pozastavit přehrávání</translation>
    </message>
    <message>
        <source>Stop playback</source>
        <translation>Zastavit přehrávání</translation>
    </message>
    <message>
        <source>The library is damaged and only read: nothing can be stored in it (%1)</source>
        <translation>Knihovna je poškozená a jen se čte: nelze do ní nic uložit (%1)</translation>
    </message>
    <message>
        <source>&lt;b&gt;This library entry holds no log data&lt;/b&gt;&lt;br&gt;Its log was not stored completely. Delete the entry?</source>
        <translation>&lt;b&gt;Tato položka knihovny neobsahuje žádná data záznamu&lt;/b&gt;&lt;br&gt;Její záznam nebyl uložen celý. Smazat položku?</translation>
    </message>
    <message>
        <source>Delete entry</source>
        <translation>Smazat položku</translation>
    </message>
    <message>
        <source>&lt;b&gt;The log of this library entry cannot be read&lt;/b&gt;&lt;br&gt;Its stored data is damaged. Delete the entry?</source>
        <translation>&lt;b&gt;Záznam této položky knihovny nelze přečíst&lt;/b&gt;&lt;br&gt;Jeho uložená data jsou poškozená. Smazat položku?</translation>
    </message>
    <message>
        <source>The library is damaged and cannot be read: nothing is shown from it or stored in it (%1)</source>
        <translation>Knihovna je poškozená a nelze ji přečíst: nic z ní není zobrazeno a nic do ní nelze uložit (%1)</translation>
    </message>
    <message>
        <source>The library is damaged and only read: part of it cannot be read, and nothing can be stored in it (%1)</source>
        <translation>Knihovna je poškozená a jen se čte: část z ní nelze přečíst a nic do ní nelze uložit (%1)</translation>
    </message>
</context>
<context>
    <name>ModelFolderTree</name>
    <message>
        <source>No log data stored: delete this entry</source>
        <translation>Data záznamu nejsou uložena: smažte tuto položku</translation>
    </message>
</context>
<context>
    <name>SerialComboBox</name>
    <message>
        <source>None</source>
        <translation>Žádný</translation>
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
        <translation>Menu</translation>
    </message>
    <message>
        <source>Korvan Studio: Data Window</source>
        <translation>Korvan Studio: datové okno</translation>
    </message>
    <message>
        <source>Set window type</source>
        <translation>Typ okna</translation>
    </message>
    <message>
        <source>Add window horizontally</source>
        <translation>Přidat okno vodorovně</translation>
    </message>
    <message>
        <source>Add window vertically</source>
        <translation>Přidat okno svisle</translation>
    </message>
    <message>
        <source>Undock window</source>
        <translation>Uvolnit okno</translation>
    </message>
    <message>
        <source>Copy window properties</source>
        <translation>Kopírovat vlastnosti okna</translation>
    </message>
    <message>
        <source>Paste window properties</source>
        <translation>Vložit vlastnosti okna</translation>
    </message>
    <message>
        <source>Remove window</source>
        <translation>Odebrat okno</translation>
    </message>
</context>
</TS>
