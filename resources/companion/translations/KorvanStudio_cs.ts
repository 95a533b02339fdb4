<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs">
<context>
    <name>AbstractDownloader</name>
    <message>
        <source>Unable to store the downloaded data.</source>
        <translation>Stažená data nelze uložit.</translation>
    </message>
    <message>
        <source>The download is larger than %1 and was stopped.</source>
        <translation>Stahovaná data jsou větší než %1, stahování bylo zastaveno.</translation>
    </message>
</context>
<context>
    <name>AppDownloader</name>
    <message>
        <source>The destination &quot;%1&quot; is not a path in the transmitter&apos;s Apps folder.</source>
        <translation>Cíl „%1“ neleží ve složce Apps vysílače.</translation>
    </message>
    <message>
        <source>Unable to create folder %1.</source>
        <translation>Složku %1 nelze vytvořit.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; hash validation failed.</source>
        <translation>Kontrolní součet souboru „%1“ nesouhlasí.</translation>
    </message>
    <message>
        <source>Unable to save output file &apos;%1&apos;.</source>
        <translation>Výstupní soubor „%1“ nelze uložit.</translation>
    </message>
    <message>
        <source>Download aborted.</source>
        <translation>Stahování přerušeno.</translation>
    </message>
</context>
<context>
    <name>AppManagerPage</name>
    <message>
        <source>Lua App Manager</source>
        <translation>Správce aplikací Lua</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
</context>
<context>
    <name>AppManagerPages</name>
    <message>
        <source>Lua App Manager</source>
        <translation>Správce aplikací Lua</translation>
    </message>
    <message>
        <source>Manage Lua applications in your Arvex transmitter.</source>
        <translation>Spravuje aplikace Lua ve vysílači Arvex.</translation>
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
        <translation>Verze: %1</translation>
    </message>
    <message>
        <source>Supported transmitters:</source>
        <translation>Podporované vysílače:</translation>
    </message>
</context>
<context>
    <name>AppsListModel</name>
    <message>
        <source>Apps list already contains an app with the same filename as another app in source &quot;%1&quot;. This source will be ignored.</source>
        <translation>Seznam aplikací už obsahuje aplikaci se stejným názvem souboru jako jiná aplikace ve zdroji „%1“. Tento zdroj bude vynechán.</translation>
    </message>
    <message>
        <source>Source &quot;%1&quot; is not valid app source. This source contains more apps with the same filename and will be ignored.</source>
        <translation>Zdroj „%1“ není platný zdroj aplikací. Obsahuje více aplikací se stejným názvem souboru a bude vynechán.</translation>
    </message>
    <message>
        <source>Source &quot;%1&quot; is not valid app source.</source>
        <translation>Zdroj „%1“ není platný zdroj aplikací.</translation>
    </message>
    <message>
        <source>Source &quot;%1&quot;: these apps have no main file (a &quot;.lua&quot; or &quot;.lc&quot; file directly in &quot;Apps&quot;) and are not listed: %2.</source>
        <translation>Zdroj „%1“: tyto aplikace nemají hlavní soubor (soubor „.lua“ nebo „.lc“ přímo ve složce „Apps“) a nejsou uvedeny: %2.</translation>
    </message>
</context>
<context>
    <name>AppsManager</name>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Instalovat</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Odinstalovat</translation>
    </message>
    <message>
        <source>Show only installed</source>
        <translation>Jen nainstalované</translation>
    </message>
    <message>
        <source>Show only compatible</source>
        <translation>Jen kompatibilní</translation>
    </message>
    <message>
        <source>Show only updatable</source>
        <translation>Jen s aktualizací</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Hledat</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Upozornění</translation>
    </message>
    <message>
        <source>%1 applications found.</source>
        <translation>Nalezené aplikace: %1.</translation>
    </message>
    <message>
        <source>Author: %1</source>
        <translation>Autor: %1</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Verze: %1</translation>
    </message>
    <message>
        <source>Updating: %1.</source>
        <translation>Aktualizace: %1.</translation>
    </message>
    <message>
        <source>Installing: %1.</source>
        <translation>Instalace: %1.</translation>
    </message>
    <message>
        <source>%1 has been successfully installed.</source>
        <translation>Aplikace %1 byla úspěšně nainstalována.</translation>
    </message>
    <message>
        <source>Failed to install %1.</source>
        <translation>Aplikaci %1 se nepodařilo nainstalovat.</translation>
    </message>
    <message>
        <source>Removing: %1.</source>
        <translation>Odebírání: %1.</translation>
    </message>
    <message>
        <source>%1 has been successfully uninstalled.</source>
        <translation>Aplikace %1 byla úspěšně odinstalována.</translation>
    </message>
    <message>
        <source>Failed to uninstall %1.</source>
        <translation>Aplikaci %1 se nepodařilo odinstalovat.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualizovat</translation>
    </message>
    <message>
        <source>Apps lists could not be loaded: %1</source>
        <translation>Seznamy aplikací nelze načíst: %1</translation>
    </message>
    <message>
        <source>An error occurred while downloading Lua-apps list. Try again later.</source>
        <translation>Při stahování seznamu aplikací Lua došlo k chybě. Zkuste to později.</translation>
    </message>
    <message>
        <source>Error message:</source>
        <translation>Chybové hlášení:</translation>
    </message>
    <message>
        <source>Loading apps...</source>
        <translation>Načítání aplikací...</translation>
    </message>
</context>
<context>
    <name>BackupBackupProgressPage</name>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Záloha vysílače Arvex</translation>
    </message>
    <message>
        <source>Do you really want to cancel the backup process?</source>
        <translation>Opravdu chcete zálohování přerušit?</translation>
    </message>
    <message>
        <source>There was an error during creating the backup in database. Database might be corrupted. Try again later.</source>
        <translation>Při vytváření zálohy v databázi došlo k chybě. Databáze může být poškozená. Zkuste to později.</translation>
    </message>
</context>
<context>
    <name>BackupFinishPage</name>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Záloha vysílače Arvex</translation>
    </message>
    <message>
        <source>The transmitter backup has been successfully created.</source>
        <translation>Záloha vysílače byla úspěšně vytvořena.</translation>
    </message>
</context>
<context>
    <name>BackupInformationPage</name>
    <message>
        <source>Save backup to internal database (in this PC)</source>
        <translation>Uložit zálohu do interní databáze (v tomto počítači)</translation>
    </message>
    <message>
        <source>Backup name</source>
        <translation>Název zálohy</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Save backup to a file</source>
        <translation>Uložit zálohu do souboru</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Procházet...</translation>
    </message>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Záloha vysílače Arvex</translation>
    </message>
    <message>
        <source>Back up</source>
        <translation>Zálohovat</translation>
    </message>
    <message>
        <source>Backup location</source>
        <translation>Umístění zálohy</translation>
    </message>
    <message>
        <source>Backup contents</source>
        <translation>Obsah zálohy</translation>
    </message>
    <message>
        <source>Backup file</source>
        <translation>Soubor zálohy</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informace</translation>
    </message>
    <message>
        <source>Please enter the backup name.</source>
        <translation>Zadejte prosím název zálohy.</translation>
    </message>
    <message>
        <source>Backup too large.</source>
        <translation>Záloha je příliš velká.</translation>
    </message>
    <message>
        <source>Size of selected files is more than %1. Maximum allowed backup size for a database storage is %2. Deselect unnecessary files or save backup to a file.</source>
        <translation>Velikost vybraných souborů přesahuje %1. Největší povolená velikost zálohy v databázi je %2. Odznačte nepotřebné soubory, nebo zálohu uložte do souboru.</translation>
    </message>
    <message>
        <source>Large backup.</source>
        <translation>Velká záloha.</translation>
    </message>
    <message>
        <source>It&apos;s recommended to keep the backup size in database under %1 but size of selected files is actually %2. Do you want to continue?</source>
        <translation>Doporučujeme, aby záloha v databázi nepřesáhla %1, vybrané soubory však mají %2. Chcete pokračovat?</translation>
    </message>
    <message>
        <source>Invalid file location entered.</source>
        <translation>Zadané umístění souboru je neplatné.</translation>
    </message>
    <message>
        <source>Invalid file name entered.</source>
        <translation>Zadaný název souboru je neplatný.</translation>
    </message>
</context>
<context>
    <name>BackupIntroPage</name>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Záloha vysílače Arvex</translation>
    </message>
    <message>
        <source>This wizard will guide you through a backup process of your Korvan Arvex transmitter.</source>
        <translation>Tento průvodce vás provede zálohováním vysílače Korvan Arvex.</translation>
    </message>
</context>
<context>
    <name>BackupPages</name>
    <message>
        <source>Transmitter Backup</source>
        <translation>Záloha vysílače</translation>
    </message>
    <message>
        <source>Helps you to create a backup of your transmitter.</source>
        <translation>Pomůže vám vytvořit zálohu vysílače.</translation>
    </message>
</context>
<context>
    <name>BackupScope</name>
    <message>
        <source>Minimal</source>
        <translation>Minimální</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standardní</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Úplná</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Vlastní</translation>
    </message>
</context>
<context>
    <name>BackupSelectionPage</name>
    <message>
        <source>Select backup type:</source>
        <translation>Vyberte typ zálohy:</translation>
    </message>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Záloha vysílače Arvex</translation>
    </message>
</context>
<context>
    <name>BackupWorker</name>
    <message>
        <source>Could not create backup file, backup process will be aborted. Try again later.</source>
        <translation>Soubor zálohy nelze vytvořit, zálohování bude přerušeno. Zkuste to později.</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>Soubor nelze otevřít</translation>
    </message>
    <message>
        <source>There was an error during creating backup in database. Database might be corrupted. Try again later.</source>
        <translation>Při vytváření zálohy v databázi došlo k chybě. Databáze může být poškozená. Zkuste to později.</translation>
    </message>
    <message>
        <source>There was an error during creating backup file</source>
        <translation>Při vytváření souboru zálohy došlo k chybě</translation>
    </message>
</context>
<context>
    <name>BackupsModel</name>
    <message>
        <source>Backup name</source>
        <translation>Název zálohy</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Vysílač</translation>
    </message>
    <message>
        <source>Creation date</source>
        <translation>Datum vytvoření</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Velikost</translation>
    </message>
</context>
<context>
    <name>CProgTabs</name>
    <message>
        <source>%1. %2 Version %3</source>
        <translation>%1. %2 verze %3</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>The library is damaged and only read: nothing can be stored in it, changed or deleted.</source>
        <translation>Knihovna je poškozená a jen se čte: nelze do ní nic uložit, nic v ní změnit ani smazat.</translation>
    </message>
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
    <name>DataTableModel</name>
    <message>
        <source>H:mm:ss.zzz</source>
        <translation>H:mm:ss.zzz</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Čas</translation>
    </message>
    <message>
        <source>Exporting to CSV file...</source>
        <translation>Export do souboru CSV...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Exporting to Excel file...</source>
        <translation>Export do souboru Excel...</translation>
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
        <translation>Velikost</translation>
    </message>
</context>
<context>
    <name>DeviceUpdater</name>
    <message>
        <source>Error getting device info</source>
        <translation>Chyba při čtení údajů o zařízení</translation>
    </message>
    <message>
        <source>Connected: ID = [%1:%2], Firmware ver.: &lt;b&gt;%3&lt;/b&gt; &lt;i&gt;(HW=%4, BL=%5)&lt;/i&gt;</source>
        <translation>Připojeno: ID = [%1:%2], verze firmwaru: &lt;b&gt;%3&lt;/b&gt; &lt;i&gt;(HW=%4, BL=%5)&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Device Disconnected</source>
        <translation>Zařízení odpojeno</translation>
    </message>
    <message>
        <source>Update finished</source>
        <translation>Aktualizace dokončena</translation>
    </message>
    <message>
        <source>Please reconnect your device to the USB Adapter.</source>
        <translation>Připojte prosím zařízení znovu k adaptéru USB.</translation>
    </message>
    <message>
        <source>Device detected</source>
        <translation>Zařízení nalezeno</translation>
    </message>
    <message>
        <source>Invalid update file.</source>
        <translation>Neplatný soubor aktualizace.</translation>
    </message>
    <message>
        <source>Unable to open the update file.</source>
        <translation>Soubor aktualizace nelze otevřít.</translation>
    </message>
    <message>
        <source>Error while programming the device.</source>
        <translation>Chyba při programování zařízení.</translation>
    </message>
    <message>
        <source>Error while programming the device. Retrying.</source>
        <translation>Chyba při programování zařízení. Nový pokus.</translation>
    </message>
</context>
<context>
    <name>Dial</name>
    <message>
        <source>Drag sensor param here</source>
        <translation>Sem přetáhněte parametr</translation>
    </message>
</context>
<context>
    <name>DialogConfig</name>
    <message>
        <source>Configuration</source>
        <translation>Nastavení</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Základní</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Motiv</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Zobrazení</translation>
    </message>
    <message>
        <source>Apps sources</source>
        <translation>Zdroje aplikací</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Jazyk</translation>
    </message>
    <message>
        <source>Note: The language change will take effect after restart!</source>
        <translation>Poznámka: Změna jazyka se projeví po restartu!</translation>
    </message>
    <message>
        <source>Select communication port</source>
        <translation>Vyberte komunikační port</translation>
    </message>
    <message>
        <source>COM Port</source>
        <translation>Port COM</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Obnovit</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Select joystick</source>
        <translation>Vyberte joystick</translation>
    </message>
    <message>
        <source>Use joystick</source>
        <translation>Použít joystick</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Žádný</translation>
    </message>
    <message>
        <source>Delete program cache</source>
        <translation>Smazat mezipaměť programu</translation>
    </message>
    <message>
        <source>Delete cached sensors</source>
        <translation>Smazat uložené senzory</translation>
    </message>
    <message>
        <source>Delete cached maps</source>
        <translation>Smazat uložené mapy</translation>
    </message>
    <message>
        <source>Delete cached firmware updates</source>
        <translation>Smazat uložené aktualizace firmwaru</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Smazat</translation>
    </message>
    <message>
        <source>Open &quot;Transmitter Wizard&quot; after connecting the transmitter</source>
        <translation>Po připojení vysílače otevřít „Průvodce vysílačem“</translation>
    </message>
    <message>
        <source>Check for updates on startup</source>
        <translation>Při spuštění zkontrolovat aktualizace</translation>
    </message>
    <message>
        <source>Info: One repository per line in the following format:&lt;br&gt;&lt;a href=&quot;https://update.korvan-models.com/apps/apps.json&quot;&gt;https://update.korvan-models.com/apps/apps.json&lt;/a&gt;</source>
        <translation>Info: Jeden repozitář na řádek v tomto tvaru:&lt;br&gt;&lt;a href=&quot;https://update.korvan-models.com/apps/apps.json&quot;&gt;https://update.korvan-models.com/apps/apps.json&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Test (%1)</source>
        <translation>Test (%1)</translation>
    </message>
    <message>
        <source>Opened</source>
        <translation>Otevřeno</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Zavřeno</translation>
    </message>
    <message>
        <source>Device: %1</source>
        <translation>Zařízení: %1</translation>
    </message>
    <message>
        <source>sensors</source>
        <translation>senzory</translation>
    </message>
    <message>
        <source>maps</source>
        <translation>mapy</translation>
    </message>
    <message>
        <source>firmware updates</source>
        <translation>aktualizace firmwaru</translation>
    </message>
    <message>
        <source>deleted: %1</source>
        <translation>smazáno: %1</translation>
    </message>
    <message>
        <source>not deleted: %1</source>
        <translation>nesmazáno: %1</translation>
    </message>
    <message>
        <source>Delete cache (%1)</source>
        <translation>Smazání mezipaměti (%1)</translation>
    </message>
</context>
<context>
    <name>DialogEditLog</name>
    <message>
        <source>Edit log file</source>
        <translation>Upravit záznam</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save the log file&apos;s properties&lt;/b&gt;</source>
        <translation>&lt;b&gt;Vlastnosti záznamu nelze uložit&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>DialogKMLExport</name>
    <message>
        <source>KML Export Properties</source>
        <translation>Vlastnosti exportu KML</translation>
    </message>
    <message>
        <source>Coordinate properties</source>
        <translation>Souřadnice</translation>
    </message>
    <message>
        <source>GPS Latitude</source>
        <translation>Zeměpisná šířka GPS</translation>
    </message>
    <message>
        <source>GPS Longitude</source>
        <translation>Zeměpisná délka GPS</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Nadmořská výška</translation>
    </message>
    <message>
        <source>%1%2. Param</source>
        <translation>%1%2. Param</translation>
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
    <message>
        <source>Layout error</source>
        <translation>Chyba rozvržení</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to delete the layout&lt;/b&gt;</source>
        <translation>&lt;b&gt;Rozvržení nelze smazat&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>DialogLoadLog</name>
    <message>
        <source>Save log file to database</source>
        <translation>Uložit záznam do databáze</translation>
    </message>
    <message>
        <source>Hint: Select a model first.</source>
        <translation>Tip: Nejprve vyberte model.</translation>
    </message>
    <message>
        <source>d-M-yyyy hh:mm:ss</source>
        <translation>d. M. yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to store the log in the library&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Záznam nelze uložit do knihovny&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Log properties</source>
        <translation>Vlastnosti záznamu</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Název</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Assign model and folder</source>
        <translation>Přiřadit model a složku</translation>
    </message>
</context>
<context>
    <name>DialogLoadLogs</name>
    <message>
        <source>&lt;b&gt;Unable to store the log in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Záznam nelze uložit do knihovny:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Stored before it:&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>Uloženo před ním:&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Assign model and folder</source>
        <translation>Přiřadit model a složku</translation>
    </message>
</context>
<context>
    <name>DialogLumex</name>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Záznamy</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Načíst</translation>
    </message>
    <message>
        <source>No records found.</source>
        <translation>Nenalezeny žádné záznamy.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Lumex Import</source>
        <translation>Import Lumex</translation>
    </message>
    <message>
        <source>Lumex Importer Error</source>
        <translation>Chyba importu Lumex</translation>
    </message>
    <message>
        <source>Error loading data record</source>
        <translation>Chyba při načítání datového záznamu</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
</context>
<context>
    <name>DialogRvMaxel</name>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Záznamy</translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation>Zvukové soubory</translation>
    </message>
    <message>
        <source>Ravlet screen</source>
        <translation>Obrazovka Ravlet</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Načíst</translation>
    </message>
    <message>
        <source>Ravlet Maxel Dialog</source>
        <translation>Ravlet Maxel</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Název souboru</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Velikost</translation>
    </message>
    <message>
        <source>Ravlet Maxel Error</source>
        <translation>Chyba Ravlet Maxel</translation>
    </message>
    <message>
        <source>Error loading data record</source>
        <translation>Chyba při načítání datového záznamu</translation>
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
    <name>DialogUpdater</name>
    <message>
        <source>Device Updater</source>
        <translation>Aktualizace zařízení</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualizovat</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stav</translation>
    </message>
    <message>
        <source>Selected port:</source>
        <translation>Vybraný port:</translation>
    </message>
    <message>
        <source>Clear text</source>
        <translation>Vymazat text</translation>
    </message>
    <message>
        <source>Selected update</source>
        <translation>Vybraná aktualizace</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Select a file...</source>
        <translation>Vybrat soubor...</translation>
    </message>
    <message>
        <source>Next device...</source>
        <translation>Další zařízení...</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Přehled</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtr</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Filter devices using wildcards&lt;br/&gt;* - matches zero or more of any characters&lt;br/&gt;? - matches any single character&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Filtr zařízení se zástupnými znaky&lt;br/&gt;* – libovolný počet libovolných znaků (i žádný)&lt;br/&gt;? – právě jeden libovolný znak&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Clears the Filter</source>
        <translation>Vymaže filtr</translation>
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
        <translation>Název</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Verze</translation>
    </message>
    <message>
        <source>Setting updater mode</source>
        <translation>Přepínání do režimu aktualizace</translation>
    </message>
    <message>
        <source>Serial port closed</source>
        <translation>Sériový port zavřen</translation>
    </message>
    <message>
        <source>Device database doesn&apos;t exist</source>
        <translation>Databáze zařízení neexistuje</translation>
    </message>
    <message>
        <source>yyyy-M-d hh:mm:ss</source>
        <translation>d. M. yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Update not found</source>
        <translation>Aktualizace nenalezena</translation>
    </message>
    <message>
        <source>Open update file</source>
        <translation>Otevřít soubor aktualizace</translation>
    </message>
    <message>
        <source>Binary files (*.bin)</source>
        <translation>Binární soubory (*.bin)</translation>
    </message>
    <message>
        <source>Custom update file. Press &lt;b&gt;Update&lt;/b&gt; to start the update.</source>
        <translation>Vlastní soubor aktualizace. Aktualizaci spustíte tlačítkem &lt;b&gt;Aktualizovat&lt;/b&gt;.</translation>
    </message>
</context>
<context>
    <name>FontConverter</name>
    <message>
        <source>Font Converter</source>
        <translation>Převodník písem</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Písmo:</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normální</translation>
    </message>
    <message>
        <source>Demibold</source>
        <translation>Polotučné</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Tučné</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Extra tučné</translation>
    </message>
    <message>
        <source>Font Height:</source>
        <translation>Výška písma:</translation>
    </message>
    <message>
        <source>Monochromatic</source>
        <translation>Jednobarevné</translation>
    </message>
    <message>
        <source>4bit Aplha</source>
        <translation>4bitová alfa</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Zobrazit</translation>
    </message>
    <message>
        <source>Save (.h)</source>
        <translation>Uložit (.h)</translation>
    </message>
    <message>
        <source>Analzye File</source>
        <translation>Analyzovat soubor</translation>
    </message>
    <message>
        <source>Language code:</source>
        <translation>Kód jazyka:</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Pokročilé</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Šířka:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Výška:</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Posun</translation>
    </message>
    <message>
        <source>Sharpen:</source>
        <translation>Zostření:</translation>
    </message>
    <message>
        <source>Open language file</source>
        <translation>Otevřít jazykový soubor</translation>
    </message>
    <message>
        <source>Language files (*.jsn);;All files(*.*)</source>
        <translation>Jazykové soubory (*.jsn);;Všechny soubory(*.*)</translation>
    </message>
    <message>
        <source>Save header file</source>
        <translation>Uložit hlavičkový soubor</translation>
    </message>
    <message>
        <source>Header files (*.h);;All files(*.*)</source>
        <translation>Hlavičkové soubory (*.h);;Všechny soubory(*.*)</translation>
    </message>
    <message>
        <source>Error operation</source>
        <translation>Chyba operace</translation>
    </message>
    <message>
        <source>Error font header: Unable to open file</source>
        <translation>Chyba hlavičky písma: Soubor nelze otevřít</translation>
    </message>
    <message>
        <source>Error font binary: %1 bytes, a font file must stay below %2 bytes</source>
        <translation>Chyba binárního písma: %1 bajtů, soubor písma musí mít méně než %2 bajtů</translation>
    </message>
    <message>
        <source>Error font binary: Unable to open file</source>
        <translation>Chyba binárního písma: Soubor nelze otevřít</translation>
    </message>
</context>
<context>
    <name>FormAbout</name>
    <message>
        <source>About</source>
        <translation>O aplikaci</translation>
    </message>
    <message>
        <source>Built with Qt %1 by %2 on %3</source>
        <translation>Sestaveno s Qt %1 překladačem %2 dne %3</translation>
    </message>
</context>
<context>
    <name>IntroPage</name>
    <message>
        <source>Exit</source>
        <translation>Konec</translation>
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
    <name>LoggedProgressPage</name>
    <message>
        <source>Show details</source>
        <translation>Zobrazit podrobnosti</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Skrýt podrobnosti</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Finished.</source>
        <translation>Dokončeno.</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>Zrušeno.</translation>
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
    <name>LumexImporter</name>
    <message>
        <source>No Lumex module detected.</source>
        <translation>Nebyl nalezen žádný modul Lumex.</translation>
    </message>
    <message>
        <source>USB adapter not found</source>
        <translation>Adaptér USB nenalezen</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>Chyba stahování</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The logs were not offered to the library. %1</source>
        <translation>Záznamy nebyly nabídnuty k uložení do knihovny. %1</translation>
    </message>
    <message>
        <source>The log was not offered to the library. %1</source>
        <translation>Záznam nebyl nabídnut k uložení do knihovny. %1</translation>
    </message>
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
        <translation>Vyhledávání testovacích verzí je zapnuto! Pro vypnutí spusťte s parametrem &quot;-disabletest&quot;.</translation>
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
    <message>
        <source>Critical Error</source>
        <translation>Kritická chyba</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Znovu připojit</translation>
    </message>
    <message>
        <source>Save as KML file</source>
        <translation>Uložit jako soubor KML</translation>
    </message>
    <message>
        <source>KML files (*.kml);;All files(*.*)</source>
        <translation>Soubory KML (*.kml);;Všechny soubory(*.*)</translation>
    </message>
    <message>
        <source>Sensor Error</source>
        <translation>Chyba senzoru</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;Sensor doesn&apos;t exist&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Soubor KML nelze exportovat:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;Senzor neexistuje&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>KML Export Error</source>
        <translation>Chyba exportu KML</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;The track has no GPS fix&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Soubor KML nelze exportovat:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;Trasa nemá žádnou polohu GPS&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Soubor KML nelze exportovat:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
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
        <translation>&lt;b&gt;Program nelze spustit:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;%2</translation>
    </message>
    <message>
        <source>New &lt;i&gt;testing&lt;/i&gt; version of Korvan Studio is available: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Close the program and download the update?</source>
        <translation>Je k dispozici nová &lt;i&gt;testovací&lt;/i&gt; verze Korvan Studia: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Zavřít program a stáhnout aktualizaci?</translation>
    </message>
    <message>
        <source>New version of Korvan Studio is available: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Close the program and download the update?</source>
        <translation>Je k dispozici nová verze Korvan Studia: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Zavřít program a stáhnout aktualizaci?</translation>
    </message>
    <message>
        <source>Korvan Studio Update</source>
        <translation>Aktualizace Korvan Studia</translation>
    </message>
    <message>
        <source>Unable to start the updater, please update manually.</source>
        <translation>Aktualizační program nelze spustit, aktualizujte prosím ručně.</translation>
    </message>
    <message>
        <source>You have the lastest definition of device updates</source>
        <translation>Máte nejnovější definici aktualizací zařízení</translation>
    </message>
    <message>
        <source>You are using the latest version of Korvan Studio (%1)</source>
        <translation>Používáte nejnovější verzi Korvan Studia (%1)</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Chyba připojení</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update not available:&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;Aktualizace není k dispozici:&lt;/b&gt; %1</translation>
    </message>
    <message>
        <source>Error getting device updates</source>
        <translation>Chyba při získávání aktualizací zařízení</translation>
    </message>
    <message>
        <source>Downloading device updates: %1%</source>
        <translation>Stahování aktualizací zařízení: %1 %</translation>
    </message>
    <message>
        <source>New definition of device updates from &lt;b&gt;%1&lt;/b&gt; is available.&lt;br&gt;&lt;br&gt;Download the definition?</source>
        <translation>Je k dispozici nová definice aktualizací zařízení ze dne &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Stáhnout definici?</translation>
    </message>
</context>
<context>
    <name>ManageBackupsManagePage</name>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Backups viewer</source>
        <translation>Prohlížeč záloh</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Delete backup</source>
        <translation>Smazat zálohu</translation>
    </message>
    <message>
        <source>Do you really want to permanently remove the backup?</source>
        <translation>Opravdu chcete zálohu trvale odstranit?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>There was an error while removing the backup.</source>
        <translation>Při odstraňování zálohy došlo k chybě.</translation>
    </message>
</context>
<context>
    <name>ManageBackupsPages</name>
    <message>
        <source>View backups</source>
        <translation>Zobrazit zálohy</translation>
    </message>
    <message>
        <source>Browse and remove transmitter backups in database.</source>
        <translation>Umožní procházet a odstraňovat zálohy vysílače v databázi.</translation>
    </message>
</context>
<context>
    <name>MapProvider</name>
    <message>
        <source>Roadmap</source>
        <translation>Silniční</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Základní</translation>
    </message>
    <message>
        <source>Aerial</source>
        <translation>Letecká</translation>
    </message>
    <message>
        <source>Outdoor</source>
        <translation>Turistická</translation>
    </message>
    <message>
        <source>Winter</source>
        <translation>Zimní</translation>
    </message>
</context>
<context>
    <name>MapTileCache</name>
    <message>
        <source>Error saving maps cache</source>
        <translation>Chyba při ukládání mezipaměti map</translation>
    </message>
</context>
<context>
    <name>ModelFolderTree</name>
    <message>
        <source>No log data stored: delete this entry</source>
        <translation>Data záznamu nejsou uložena: smažte tuto položku</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Soubor</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Podrobnosti</translation>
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
        <translation>Název souboru</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Snímek obrazovky</translation>
    </message>
    <message>
        <source>Model Data</source>
        <translation>Data modelu</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Rozvržení</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Vytvořeno</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Změněno</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Confirmation</source>
        <translation>Potvrzení</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please update your device &lt;ul&gt;&lt;li&gt;%1 Version %2.%3 &lt;i&gt;(Required %4.%5)&lt;/i&gt;&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>Aktualizujte prosím zařízení &lt;ul&gt;&lt;li&gt;%1 verze %2.%3 &lt;i&gt;(vyžadována %4.%5)&lt;/i&gt;&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Zeta Bus for export</source>
        <translation>Uložit export Zeta Bus</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export device&lt;br&gt; configuration to a file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Nastavení zařízení nelze&lt;br&gt; exportovat do souboru:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Zeta Bus exported data</source>
        <translation>Otevřít exportovaná data Zeta Bus</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import device&lt;br&gt; configuration from a file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Nastavení zařízení nelze&lt;br&gt; importovat ze souboru:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>(%1 folders, %2 logs)</source>
        <translation>(složky: %1, záznamy: %2)</translation>
    </message>
    <message>
        <source>[New Folder]</source>
        <translation>[Nová složka]</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Display error</source>
        <translation>Chyba zobrazení</translation>
    </message>
    <message>
        <source>Error encountered while loading graphics</source>
        <translation>Při načítání grafiky došlo k chybě</translation>
    </message>
    <message>
        <source>Export to KML...</source>
        <translation>Exportovat do KML...</translation>
    </message>
    <message>
        <source>Map provider</source>
        <translation>Poskytovatel map</translation>
    </message>
    <message>
        <source>Set map provider and map type</source>
        <translation>Nastavit poskytovatele a typ mapy</translation>
    </message>
    <message>
        <source>Clear map cache</source>
        <translation>Vymazat mezipaměť map</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Vlastnosti</translation>
    </message>
</context>
<context>
    <name>RestoreFinishPage</name>
    <message>
        <source>Arvex Transmitter Recovery</source>
        <translation>Obnova vysílače Arvex</translation>
    </message>
    <message>
        <source>Your transmitter has been successfully recovered.</source>
        <translation>Vysílač byl úspěšně obnoven.</translation>
    </message>
</context>
<context>
    <name>RestoreIntroPage</name>
    <message>
        <source>Arvex Transmitter Recovery</source>
        <translation>Obnova vysílače Arvex</translation>
    </message>
    <message>
        <source>This wizard will guide you through restoring your Korvan Arvex transmitter from backup.</source>
        <translation>Tento průvodce vás provede obnovou vysílače Korvan Arvex ze zálohy.</translation>
    </message>
</context>
<context>
    <name>RestorePages</name>
    <message>
        <source>Recover the Transmitter</source>
        <translation>Obnovit vysílač</translation>
    </message>
    <message>
        <source>Helps you to restore your transmitter from a backup.</source>
        <translation>Pomůže vám obnovit vysílač ze zálohy.</translation>
    </message>
</context>
<context>
    <name>RestoreProgressPage</name>
    <message>
        <source>Arvex Transmitter Recovery</source>
        <translation>Obnova vysílače Arvex</translation>
    </message>
    <message>
        <source>Do you really want to cancel the recovery process?</source>
        <translation>Opravdu chcete obnovu přerušit?</translation>
    </message>
</context>
<context>
    <name>RestoreSelectionPage</name>
    <message>
        <source>Browse...</source>
        <translation>Procházet...</translation>
    </message>
    <message>
        <source>Arvex Transmitter Recovery</source>
        <translation>Obnova vysílače Arvex</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Obnovit</translation>
    </message>
    <message>
        <source>Backup details</source>
        <translation>Podrobnosti zálohy</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Obsah</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Databáze</translation>
    </message>
    <message>
        <source>Select your backup file:</source>
        <translation>Vyberte soubor zálohy:</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Soubor</translation>
    </message>
    <message>
        <source>Select backup source:</source>
        <translation>Vyberte zdroj zálohy:</translation>
    </message>
    <message>
        <source>Backup file</source>
        <translation>Soubor zálohy</translation>
    </message>
    <message>
        <source>No backup selected</source>
        <translation>Není vybrána žádná záloha</translation>
    </message>
    <message>
        <source>Please select backup.</source>
        <translation>Vyberte prosím zálohu.</translation>
    </message>
    <message>
        <source>No file selected</source>
        <translation>Není vybrán žádný soubor</translation>
    </message>
    <message>
        <source>Please select a valid file.</source>
        <translation>Vyberte prosím platný soubor.</translation>
    </message>
    <message>
        <source>Invalid file</source>
        <translation>Neplatný soubor</translation>
    </message>
    <message>
        <source>Selected file is not a valid backup. Please select a valid backup.</source>
        <translation>Vybraný soubor není platná záloha. Vyberte prosím platnou zálohu.</translation>
    </message>
</context>
<context>
    <name>RestoreWorker</name>
    <message>
        <source>There was an error during reading backup from database.</source>
        <translation>Při čtení zálohy z databáze došlo k chybě.</translation>
    </message>
    <message>
        <source>Unable to open the backup. If problem persists the backup is probably corrupted.</source>
        <translation>Zálohu nelze otevřít. Pokud potíže přetrvávají, je záloha nejspíš poškozená.</translation>
    </message>
    <message>
        <source>Unable to create &quot;%1&quot; file. Can&apos;t proceed to restoration.</source>
        <translation>Soubor „%1“ nelze vytvořit. Obnovu nelze provést.</translation>
    </message>
    <message>
        <source>An unexpected error has occurred.</source>
        <translation>Došlo k neočekávané chybě.</translation>
    </message>
    <message>
        <source>Unable to recover</source>
        <translation>Obnova není možná</translation>
    </message>
</context>
<context>
    <name>RvMManager</name>
    <message>
        <source>&lt;b&gt;Serial port error:&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Chyba sériového portu:&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
</context>
<context>
    <name>SDLJoystick</name>
    <message>
        <source>Not connected (%1)</source>
        <translation>Nepřipojeno (%1)</translation>
    </message>
</context>
<context>
    <name>SaveFileDownloader</name>
    <message>
        <source>Unable to save output file &apos;%1&apos;.</source>
        <translation>Výstupní soubor „%1“ nelze uložit.</translation>
    </message>
</context>
<context>
    <name>SensorsModel</name>
    <message>
        <source>Unnamed sensor</source>
        <translation>Nepojmenovaný senzor</translation>
    </message>
    <message>
        <source>%1. Param</source>
        <translation>%1. Param</translation>
    </message>
    <message>
        <source>(%1 items)</source>
        <translation>(položky: %1)</translation>
    </message>
    <message>
        <source>Sensor param</source>
        <translation>Parametr senzoru</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Jednotka</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Informace</translation>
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
    <name>SerialPortWrapper</name>
    <message>
        <source>Unable to open serial port %1.
Error: %2</source>
        <translation>Sériový port %1 nelze otevřít.
Chyba: %2</translation>
    </message>
    <message>
        <source>Unable to set serial port parameters!
Error: %1</source>
        <translation>Parametry sériového portu nelze nastavit!
Chyba: %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;Serial port error:&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Chyba sériového portu:&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Zeta Bus: Device disconnected</source>
        <translation>Zeta Bus: Zařízení odpojeno</translation>
    </message>
    <message>
        <source>Zeta Bus: Error reading device</source>
        <translation>Zeta Bus: Chyba čtení ze zařízení</translation>
    </message>
    <message>
        <source>Zeta Bus: Error writing device</source>
        <translation>Zeta Bus: Chyba zápisu do zařízení</translation>
    </message>
</context>
<context>
    <name>SimpleWebViewer</name>
    <message>
        <source>Loading...</source>
        <translation>Načítání...</translation>
    </message>
    <message>
        <source>Connection error.</source>
        <translation>Chyba připojení.</translation>
    </message>
</context>
<context>
    <name>SyncLogsFinishPage</name>
    <message>
        <source>Arvex Log Sync</source>
        <translation>Synchronizace záznamů Arvex</translation>
    </message>
    <message>
        <source>Your log files have been successfully synchronized with Korvan Studio.</source>
        <translation>Záznamy byly úspěšně synchronizovány s Korvan Studiem.</translation>
    </message>
</context>
<context>
    <name>SyncLogsPages</name>
    <message>
        <source>Synchronize log files</source>
        <translation>Synchronizovat záznamy</translation>
    </message>
    <message>
        <source>Synchronize the transmitter log files with Korvan Studio.</source>
        <translation>Synchronizuje záznamy vysílače s Korvan Studiem.</translation>
    </message>
</context>
<context>
    <name>SyncLogsSyncPage</name>
    <message>
        <source>Unable to create the log folder in database</source>
        <translation>Složku záznamů v databázi nelze vytvořit</translation>
    </message>
    <message>
        <source>Unable to save the log file to database</source>
        <translation>Záznam nelze uložit do databáze</translation>
    </message>
    <message>
        <source>Arvex Log Sync</source>
        <translation>Synchronizace záznamů Arvex</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>Synchronizovat</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Transmitter disconnected. Aborting synchronization.</source>
        <translation>Vysílač odpojen. Synchronizace se přerušuje.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Smazat</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Smazat složku</translation>
    </message>
    <message>
        <source>Do you really want to remove the folder permanently?</source>
        <translation>Opravdu chcete složku trvale odstranit?</translation>
    </message>
    <message>
        <source>Delete log file</source>
        <translation>Smazat záznam</translation>
    </message>
    <message>
        <source>Do you really want to remove the log file permanently?</source>
        <translation>Opravdu chcete záznam trvale odstranit?</translation>
    </message>
    <message>
        <source>There was an error during removing the folder.</source>
        <translation>Při odstraňování složky došlo k chybě.</translation>
    </message>
    <message>
        <source>There was an error during removing the log file.</source>
        <translation>Při odstraňování záznamu došlo k chybě.</translation>
    </message>
    <message>
        <source>No log file selected.</source>
        <translation>Není vybrán žádný záznam.</translation>
    </message>
    <message>
        <source>Select at least one log file.</source>
        <translation>Vyberte alespoň jeden záznam.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Potvrzení</translation>
    </message>
    <message>
        <source>Do you want to abort the synchronization?</source>
        <translation>Chcete synchronizaci přerušit?</translation>
    </message>
</context>
<context>
    <name>SyncWorker</name>
    <message>
        <source>There was an error during creating a model in database.</source>
        <translation>Při vytváření modelu v databázi došlo k chybě.</translation>
    </message>
    <message>
        <source>Unable to open the log file</source>
        <translation>Záznam nelze otevřít</translation>
    </message>
    <message>
        <source>Unable to load the log file</source>
        <translation>Záznam nelze načíst</translation>
    </message>
</context>
<context>
    <name>TelemetryData</name>
    <message>
        <source>Sensor</source>
        <translation>Senzor</translation>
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
        <translation>Model</translation>
    </message>
    <message>
        <source>Log files</source>
        <translation>Záznamy</translation>
    </message>
</context>
<context>
    <name>TransmitterWizard</name>
    <message>
        <source>Korvan Transmitter Wizard</source>
        <translation>Průvodce vysílačem Korvan</translation>
    </message>
    <message>
        <source>Your transmitter version:</source>
        <translation>Verze vašeho vysílače:</translation>
    </message>
    <message>
        <source>Latest transmitter version:</source>
        <translation>Nejnovější verze vysílače:</translation>
    </message>
    <message>
        <source>Transmitter update available</source>
        <translation>K dispozici je aktualizace vysílače</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Aktualizovat nyní</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Později</translation>
    </message>
</context>
<context>
    <name>UnknownLeafWidget</name>
    <message>
        <source>The window &quot;%1&quot; is not available in this version. Its settings are kept.</source>
        <translation>Okno „%1“ není v této verzi k dispozici. Jeho nastavení zůstává zachováno.</translation>
    </message>
</context>
<context>
    <name>UpdateBackupSettingsPromptPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Aktualizace vysílače Arvex</translation>
    </message>
    <message>
        <source>Your transmitter settings will be backed up in the next step.

We strongly recommend you to perform this step. However, if you have already backed up your settings
or just don&apos;t want to do the backup you can skip directly to the updater.</source>
        <translation>V dalším kroku se zálohuje nastavení vysílače.

Důrazně doporučujeme tento krok provést. Pokud však již máte nastavení zálohované
nebo zálohu prostě nechcete, můžete přejít rovnou k aktualizaci.</translation>
    </message>
    <message>
        <source>Skip the backup</source>
        <translation>Přeskočit zálohu</translation>
    </message>
</context>
<context>
    <name>UpdateCheckPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Aktualizace vysílače Arvex</translation>
    </message>
    <message>
        <source>Detected device</source>
        <translation>Nalezené zařízení</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Verze</translation>
    </message>
    <message>
        <source>Searching for updates...</source>
        <translation>Hledání aktualizací...</translation>
    </message>
    <message>
        <source>No updates found for your device.</source>
        <translation>Pro vaše zařízení nebyly nalezeny žádné aktualizace.</translation>
    </message>
    <message>
        <source>Updates found:</source>
        <translation>Nalezené aktualizace:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>There was an error during downloading the updates list. Try again later.</source>
        <translation>Při stahování seznamu aktualizací došlo k chybě. Zkuste to později.</translation>
    </message>
    <message>
        <source>Error message:</source>
        <translation>Chybové hlášení:</translation>
    </message>
</context>
<context>
    <name>UpdateFinishPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Aktualizace vysílače Arvex</translation>
    </message>
    <message>
        <source>The update files have been successfully instaled to the transmitter. Please disconnect it from your PC and reboot.</source>
        <translation>Soubory aktualizace byly úspěšně nainstalovány do vysílače. Odpojte jej prosím od počítače a restartujte.</translation>
    </message>
</context>
<context>
    <name>UpdateIntroPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Aktualizace vysílače Arvex</translation>
    </message>
    <message>
        <source>This wizard will guide you through the updating process of your Korvan Arvex transmitter.</source>
        <translation>Tento průvodce vás provede aktualizací vysílače Korvan Arvex.</translation>
    </message>
</context>
<context>
    <name>UpdateProgressPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Aktualizace vysílače Arvex</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>
%1 file(s) were not written.</source>
        <translation>
Nezapsané soubory: %1.</translation>
    </message>
    <message>
        <source>Update finished.</source>
        <translation>Aktualizace dokončena.</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Potvrzení</translation>
    </message>
    <message>
        <source>Do you really want to abort the updating process?</source>
        <translation>Opravdu chcete aktualizaci přerušit?</translation>
    </message>
    <message>
        <source>Update canceled.</source>
        <translation>Aktualizace zrušena.</translation>
    </message>
</context>
<context>
    <name>UpdateType</name>
    <message>
        <source>Standard</source>
        <translation>Standardní</translation>
    </message>
    <message>
        <source>Restore default</source>
        <translation>Obnovení výchozího stavu</translation>
    </message>
    <message>
        <source>Devices only</source>
        <translation>Jen zařízení</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Vlastní</translation>
    </message>
</context>
<context>
    <name>UpdateUpdateOverviewPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Aktualizace vysílače Arvex</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualizovat</translation>
    </message>
    <message>
        <source>Select the update type:</source>
        <translation>Vyberte typ aktualizace:</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Soubor</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Velikost</translation>
    </message>
    <message>
        <source>File description</source>
        <translation>Popis souboru</translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>Nic není vybráno</translation>
    </message>
    <message>
        <source>Nothing was selected for the update. Please select at least one item.</source>
        <translation>Pro aktualizaci nebylo nic vybráno. Vyberte prosím alespoň jednu položku.</translation>
    </message>
</context>
<context>
    <name>UpdateWorker</name>
    <message>
        <source>The destination &quot;%1&quot; is not a path on the transmitter. The file was not written.</source>
        <translation>Cíl „%1“ není cesta ve vysílači. Soubor nebyl zapsán.</translation>
    </message>
    <message>
        <source>A folder with the same name as the file &quot;%1&quot; exist. This folder can&apos;t be removed automatically. Please remove the folder manually and try again later.</source>
        <translation>Existuje složka se stejným názvem jako soubor „%1“. Tuto složku nelze odstranit automaticky. Odstraňte ji prosím ručně a zkuste to znovu.</translation>
    </message>
    <message>
        <source>Can&apos;t create path &quot;%1&quot; on the device.</source>
        <translation>Cestu „%1“ nelze v zařízení vytvořit.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already up-to-date and valid.</source>
        <translation>Soubor „%1“ je již aktuální a platný.</translation>
    </message>
    <message>
        <source>Updater error.</source>
        <translation>Chyba aktualizace.</translation>
    </message>
</context>
<context>
    <name>UpdaterPages</name>
    <message>
        <source>Transmitter Update</source>
        <translation>Aktualizace vysílače</translation>
    </message>
    <message>
        <source>Update your transmitter to the latest version.</source>
        <translation>Aktualizuje vysílač na nejnovější verzi.</translation>
    </message>
</context>
<context>
    <name>Values</name>
    <message>
        <source>Drag sensor param here</source>
        <translation>Sem přetáhněte parametr</translation>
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
<context>
    <name>WidgetDataTable</name>
    <message>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Nastavení</translation>
    </message>
    <message>
        <source>Table properties</source>
        <translation>Vlastnosti tabulky</translation>
    </message>
    <message>
        <source>Sampling period:</source>
        <translation>Vzorkovací perioda:</translation>
    </message>
    <message>
        <source>Interpolate values</source>
        <translation>Interpolovat hodnoty</translation>
    </message>
    <message>
        <source>Smooths the data table</source>
        <translation>Vyhladí datovou tabulku</translation>
    </message>
    <message>
        <source>Show only valid data</source>
        <translation>Zobrazit jen platná data</translation>
    </message>
    <message>
        <source>Only valid values shall be displayed. If not valid, empty cell is shown.</source>
        <translation>Zobrazí se jen platné hodnoty. U neplatné hodnoty zůstane buňka prázdná.</translation>
    </message>
    <message>
        <source>Export to XLSX...</source>
        <translation>Exportovat do XLSX...</translation>
    </message>
    <message>
        <source>Export options:</source>
        <translation>Možnosti exportu:</translation>
    </message>
    <message>
        <source>Export to CSV...</source>
        <translation>Exportovat do CSV...</translation>
    </message>
    <message>
        <source>Data table menu</source>
        <translation>Nabídka datové tabulky</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot;</source>
        <translation>Odebrat „%1“</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Odebrat vše</translation>
    </message>
    <message>
        <source>Save as CSV file</source>
        <translation>Uložit jako soubor CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files(*.*)</source>
        <translation>Soubory CSV (*.csv);;Všechny soubory(*.*)</translation>
    </message>
    <message>
        <source>CSV Export Error</source>
        <translation>Chyba exportu CSV</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export CSV file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Soubor CSV nelze exportovat:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Save as XLSX file</source>
        <translation>Uložit jako soubor XLSX</translation>
    </message>
    <message>
        <source>XLSX files (*.xlsx);;All files(*.*)</source>
        <translation>Soubory XLSX (*.xlsx);;Všechny soubory(*.*)</translation>
    </message>
    <message>
        <source>XLSX Export Error</source>
        <translation>Chyba exportu XLSX</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export XLSX file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Soubor XLSX nelze exportovat:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
</context>
<context>
    <name>WidgetDeviceTree</name>
    <message>
        <source>Device</source>
        <translation>Zařízení</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Informace</translation>
    </message>
    <message>
        <source>ID: [%1:%2], Version %3, HW %4</source>
        <translation>ID: [%1:%2], verze %3, HW %4</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Verze %1</translation>
    </message>
    <message>
        <source>Connected devices</source>
        <translation>Připojená zařízení</translation>
    </message>
    <message>
        <source>Edit properties...</source>
        <translation>Upravit vlastnosti...</translation>
    </message>
    <message>
        <source>Opens device properties dialog</source>
        <translation>Otevře dialog vlastností zařízení</translation>
    </message>
    <message>
        <source>Show all registers</source>
        <translation>Zobrazit všechny registry</translation>
    </message>
    <message>
        <source>Displays all device registers</source>
        <translation>Zobrazí všechny registry zařízení</translation>
    </message>
    <message>
        <source>Open device dialog...</source>
        <translation>Otevřít dialog zařízení...</translation>
    </message>
    <message>
        <source>Opens device dialog</source>
        <translation>Otevře dialog zařízení</translation>
    </message>
    <message>
        <source>Refresh sensors</source>
        <translation>Obnovit senzory</translation>
    </message>
    <message>
        <source>Refresh sensor list</source>
        <translation>Obnoví seznam senzorů</translation>
    </message>
</context>
<context>
    <name>WidgetDial</name>
    <message>
        <source>Latest values</source>
        <translation>Poslední hodnoty</translation>
    </message>
    <message>
        <source>Values under cursor</source>
        <translation>Hodnoty pod kurzorem</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Vlastnosti...</translation>
    </message>
    <message>
        <source>Remove sensor</source>
        <translation>Odebrat senzor</translation>
    </message>
</context>
<context>
    <name>WidgetDialProperties</name>
    <message>
        <source>Dial properties</source>
        <translation>Vlastnosti ukazatele</translation>
    </message>
    <message>
        <source>Automatic range</source>
        <translation>Automatický rozsah</translation>
    </message>
    <message>
        <source>Manual range: Maximum</source>
        <translation>Ruční rozsah: maximum</translation>
    </message>
    <message>
        <source>Manual range: Minimum</source>
        <translation>Ruční rozsah: minimum</translation>
    </message>
</context>
<context>
    <name>WidgetFactory</name>
    <message>
        <source>Model selection</source>
        <translation>Výběr modelu</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Graf</translation>
    </message>
    <message>
        <source>GPS map</source>
        <translation>Mapa GPS</translation>
    </message>
    <message>
        <source>Available telemetry</source>
        <translation>Dostupná telemetrie</translation>
    </message>
    <message>
        <source>Device Explorer</source>
        <translation>Průzkumník zařízení</translation>
    </message>
    <message>
        <source>Korvan RSS reader</source>
        <translation>Čtečka RSS Korvan</translation>
    </message>
    <message>
        <source>Actual values</source>
        <translation>Aktuální hodnoty</translation>
    </message>
    <message>
        <source>Data table</source>
        <translation>Datová tabulka</translation>
    </message>
    <message>
        <source>Dial</source>
        <translation>Ukazatel</translation>
    </message>
    <message>
        <source>Artificial horizon</source>
        <translation>Umělý horizont</translation>
    </message>
</context>
<context>
    <name>WidgetGraph</name>
    <message>
        <source>Graph 
Analysis</source>
        <translation>Analýza
grafu</translation>
    </message>
    <message>
        <source>Number of values</source>
        <translation>Počet hodnot</translation>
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
        <translation>Průměr</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Medián</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Variance</source>
        <translation>Rozptyl</translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation>Směrodatná odchylka</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Čas začátku</translation>
    </message>
    <message>
        <source>Initial value</source>
        <translation>Počáteční hodnota</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>Čas konce</translation>
    </message>
    <message>
        <source>End value</source>
        <translation>Koncová hodnota</translation>
    </message>
    <message>
        <source>Graph Analysis</source>
        <translation>Analýza grafu</translation>
    </message>
    <message>
        <source>Pick a sensor to analyze</source>
        <translation>Vyberte senzor k analýze</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Analysis wasn&apos;t created</source>
        <translation>Analýza nebyla vytvořena</translation>
    </message>
    <message>
        <source>You have reached the maximum amount of analyses you can create</source>
        <translation>Dosáhli jste největšího možného počtu analýz</translation>
    </message>
    <message>
        <source>Graph analysis</source>
        <translation>Analýza grafu</translation>
    </message>
    <message>
        <source>Sensor name: </source>
        <translation>Název senzoru: </translation>
    </message>
    <message>
        <source>%1: </source>
        <translation>%1: </translation>
    </message>
    <message>
        <source>Change values</source>
        <translation>Změnit hodnoty</translation>
    </message>
    <message>
        <source>Adjust time</source>
        <translation>Upravit čas</translation>
    </message>
    <message>
        <source>Visualization menu</source>
        <translation>Nabídka zobrazení</translation>
    </message>
    <message>
        <source>Show alarms (%1 items)</source>
        <translation>Zobrazit alarmy (počet: %1)</translation>
    </message>
    <message>
        <source>Show time grid</source>
        <translation>Zobrazit časovou mřížku</translation>
    </message>
    <message>
        <source>Reset timeline</source>
        <translation>Obnovit časovou osu</translation>
    </message>
    <message>
        <source>Export image...</source>
        <translation>Exportovat obrázek...</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Motiv</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Bílý</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Černý</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Šedý</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Vlastnosti...</translation>
    </message>
    <message>
        <source>Auto zoom</source>
        <translation>Automatický rozsah</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Odebrat</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Odebrat vše</translation>
    </message>
</context>
<context>
    <name>WidgetGraphExport</name>
    <message>
        <source>Export image</source>
        <translation>Export obrázku</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>Nastavení exportu</translation>
    </message>
    <message>
        <source>&lt;b&gt;Exported image&lt;/b&gt;</source>
        <translation>&lt;b&gt;Exportovaný obrázek&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Set file...</source>
        <translation>Vybrat soubor...</translation>
    </message>
    <message>
        <source>Image width</source>
        <translation>Šířka obrázku</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Image height</source>
        <translation>Výška obrázku</translation>
    </message>
    <message>
        <source>Export PNG image</source>
        <translation>Exportovat obrázek PNG</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Obrázky PNG (*.png)</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Soubor existuje</translation>
    </message>
    <message>
        <source>File exists. Overwrite?</source>
        <translation>Soubor již existuje. Přepsat?</translation>
    </message>
    <message>
        <source>Ouf of memory</source>
        <translation>Nedostatek paměti</translation>
    </message>
    <message>
        <source>Unable to allocate enough memory for the image. Image resolution may be too large.</source>
        <translation>Pro obrázek nelze vyhradit dost paměti. Rozlišení obrázku je možná příliš velké.</translation>
    </message>
    <message>
        <source>Unable to save the image to %1: %2</source>
        <translation>Obrázek nelze uložit do %1: %2</translation>
    </message>
</context>
<context>
    <name>WidgetGraphProperties</name>
    <message>
        <source>Visual appearance</source>
        <translation>Vzhled</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Barva</translation>
    </message>
    <message>
        <source>Set color...</source>
        <translation>Nastavit barvu...</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Šířka čáry</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Fill chart</source>
        <translation>Vyplnit graf</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>[Y] axis properties</source>
        <translation>Vlastnosti osy [Y]</translation>
    </message>
    <message>
        <source>Shows grid on Y axis</source>
        <translation>Zobrazí mřížku na ose Y</translation>
    </message>
    <message>
        <source>Show grid</source>
        <translation>Zobrazit mřížku</translation>
    </message>
    <message>
        <source>Lock the range against accidental changes</source>
        <translation>Zamkne rozsah proti nechtěné změně</translation>
    </message>
    <message>
        <source>Lock [Y] axis</source>
        <translation>Zamknout osu [Y]</translation>
    </message>
    <message>
        <source>Automatic range</source>
        <translation>Automatický rozsah</translation>
    </message>
    <message>
        <source>Manual range: Maximum</source>
        <translation>Ruční rozsah: maximum</translation>
    </message>
    <message>
        <source>Manual range: Minimum</source>
        <translation>Ruční rozsah: minimum</translation>
    </message>
    <message>
        <source>Convert to unit</source>
        <translation>Převést na jednotku</translation>
    </message>
    <message>
        <source>Set the units to be displayed</source>
        <translation>Nastaví zobrazované jednotky</translation>
    </message>
    <message>
        <source>Set as default sensor properties</source>
        <translation>Nastavit jako výchozí vlastnosti senzoru</translation>
    </message>
    <message>
        <source>Chart properties: %1</source>
        <translation>Vlastnosti grafu: %1</translation>
    </message>
</context>
<context>
    <name>WidgetHorizon</name>
    <message>
        <source>Properties</source>
        <translation>Vlastnosti</translation>
    </message>
</context>
<context>
    <name>WidgetHorizonProperties</name>
    <message>
        <source>Horizon properties</source>
        <translation>Vlastnosti horizontu</translation>
    </message>
    <message>
        <source>Selected sensors</source>
        <translation>Vybrané senzory</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Klonění</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Klopení</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Nenastaveno</translation>
    </message>
</context>
<context>
    <name>WidgetLogSensors</name>
    <message>
        <source>Export to KML...</source>
        <translation>Exportovat do KML...</translation>
    </message>
    <message>
        <source>Exports the GPS path to KML</source>
        <translation>Exportuje trasu GPS do KML</translation>
    </message>
    <message>
        <source>Delete sensors</source>
        <translation>Smazat senzory</translation>
    </message>
    <message>
        <source>Delete sensor list</source>
        <translation>Smaže seznam senzorů</translation>
    </message>
    <message>
        <source>Realtime logging</source>
        <translation>Záznam v reálném čase</translation>
    </message>
    <message>
        <source>Start/stop real-time logging</source>
        <translation>Spustí/zastaví záznam v reálném čase</translation>
    </message>
</context>
<context>
    <name>WidgetMaps</name>
    <message>
        <source>Map tiles are unavailable: the map service cannot be reached. Only tiles kept from earlier are shown.</source>
        <translation>Mapové dlaždice nejsou k dispozici: mapová služba je nedostupná. Zobrazují se jen dříve uložené dlaždice.</translation>
    </message>
</context>
<context>
    <name>WidgetMapsProperties</name>
    <message>
        <source>Map properties</source>
        <translation>Vlastnosti mapy</translation>
    </message>
    <message>
        <source>Restrict displayed route</source>
        <translation>Omezit zobrazenou trasu</translation>
    </message>
    <message>
        <source>Change line color</source>
        <translation>Měnit barvu čáry</translation>
    </message>
    <message>
        <source>Position sensor</source>
        <translation>Senzor polohy</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Zeměpisná šířka</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Zeměpisná délka</translation>
    </message>
    <message>
        <source>Display only last</source>
        <translation>Zobrazit jen posledních</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Barva čáry</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Senzor</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Barva</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Hodnota</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Nenastaveno</translation>
    </message>
</context>
<context>
    <name>WidgetModel</name>
    <message>
        <source>Library</source>
        <translation>Knihovna</translation>
    </message>
    <message>
        <source>New model</source>
        <translation>Nový model</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Nová složka</translation>
    </message>
    <message>
        <source>Models</source>
        <translation>Modely</translation>
    </message>
    <message>
        <source>Create model...</source>
        <translation>Vytvořit model...</translation>
    </message>
    <message>
        <source>Edit model...</source>
        <translation>Upravit model...</translation>
    </message>
    <message>
        <source>Delete model</source>
        <translation>Smazat model</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Složky</translation>
    </message>
    <message>
        <source>Create folder...</source>
        <translation>Vytvořit složku...</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Upravit</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Smazat složku</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otevřít</translation>
    </message>
    <message>
        <source>Export log file</source>
        <translation>Exportovat záznam</translation>
    </message>
    <message>
        <source>Delete file</source>
        <translation>Smazat soubor</translation>
    </message>
    <message>
        <source>Model name:</source>
        <translation>Název modelu:</translation>
    </message>
    <message>
        <source>[New model]</source>
        <translation>[Nový model]</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to create the model&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Model nelze vytvořit&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Really delete model and all its associated data?</source>
        <translation>Opravdu smazat model a všechna jeho data?</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to delete the model&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Model nelze smazat&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Folder name:</source>
        <translation>Název složky:</translation>
    </message>
    <message>
        <source>Really delete folder and all its contents?</source>
        <translation>Opravdu smazat složku a celý její obsah?</translation>
    </message>
    <message>
        <source>Really delete the log file?</source>
        <translation>Opravdu smazat záznam?</translation>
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
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Log file doesn&apos;t exist</source>
        <translation>&lt;b&gt;Záznam nelze exportovat&lt;/b&gt;&lt;br&gt;Záznam neexistuje</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Error writing to disk</source>
        <translation>&lt;b&gt;Záznam nelze exportovat&lt;/b&gt;&lt;br&gt;Chyba zápisu na disk</translation>
    </message>
</context>
<context>
    <name>WidgetRSS</name>
    <message>
        <source>Korvan model RSS</source>
        <translation>RSS Korvan model</translation>
    </message>
    <message>
        <source>http://news.korvan-models.com/en/rss/</source>
        <translation>http://news.korvan-models.com/en/rss/</translation>
    </message>
    <message>
        <source>Too many redirects.</source>
        <translation>Příliš mnoho přesměrování.</translation>
    </message>
    <message>
        <source>The news could not be loaded: %1</source>
        <translation>Novinky nelze načíst: %1</translation>
    </message>
    <message>
        <source>the server answered with status %1.</source>
        <translation>server odpověděl stavem %1.</translation>
    </message>
    <message>
        <source>&lt;tr class=&quot;%3&quot;&gt;&lt;td class=&quot;article&quot;&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;table cellpadding=&quot;5&quot;&gt;&lt;tr&gt;&lt;td bgcolor=&quot;#ffffff&quot; valign=&quot;middle&quot;&gt;%5&lt;/td&gt;&lt;td  valign=&quot;top&quot;&gt;&lt;div align=&quot;justify&quot;&gt;%4&lt;/div&gt;&lt;div align=&quot;right&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Detail&lt;/a&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;</source>
        <translation>&lt;tr class=&quot;%3&quot;&gt;&lt;td class=&quot;article&quot;&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;table cellpadding=&quot;5&quot;&gt;&lt;tr&gt;&lt;td bgcolor=&quot;#ffffff&quot; valign=&quot;middle&quot;&gt;%5&lt;/td&gt;&lt;td  valign=&quot;top&quot;&gt;&lt;div align=&quot;justify&quot;&gt;%4&lt;/div&gt;&lt;div align=&quot;right&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Podrobnosti&lt;/a&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;</translation>
    </message>
    <message>
        <source>the feed is not valid RSS (line %1: %2).</source>
        <translation>kanál není platné RSS (řádek %1: %2).</translation>
    </message>
    <message>
        <source>the feed holds no news items.</source>
        <translation>kanál neobsahuje žádné novinky.</translation>
    </message>
</context>
<context>
    <name>WidgetValuesQuick</name>
    <message>
        <source>Latest values</source>
        <translation>Poslední hodnoty</translation>
    </message>
    <message>
        <source>Values under cursor</source>
        <translation>Hodnoty pod kurzorem</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot;</source>
        <translation>Odebrat „%1“</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Odebrat vše</translation>
    </message>
</context>
<context>
    <name>WidgetZetaBusConfig</name>
    <message>
        <source>Zeta Bus Device Properties</source>
        <translation>Vlastnosti zařízení Zeta Bus</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Error loading device configuration file: %1</source>
        <translation>Chyba při načítání konfiguračního souboru zařízení: %1</translation>
    </message>
    <message>
        <source>%1 :: Zeta Bus</source>
        <translation>%1 :: Zeta Bus</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Informace o zařízení</translation>
    </message>
    <message>
        <source>&lt;b&gt;Execude command?&lt;/b&gt;&lt;p&gt;- %1&lt;/p&gt;</source>
        <translation>&lt;b&gt;Provést příkaz?&lt;/b&gt;&lt;p&gt;- %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Device error</source>
        <translation>Chyba zařízení</translation>
    </message>
    <message>
        <source>Error executing command</source>
        <translation>Chyba při provádění příkazu</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Kanál %1</translation>
    </message>
</context>
<context>
    <name>WidgetZetaBusParams</name>
    <message>
        <source>Zeta Bus Device Properties</source>
        <translation>Vlastnosti zařízení Zeta Bus</translation>
    </message>
    <message>
        <source>Import settings from file...</source>
        <translation>Importovat nastavení ze souboru...</translation>
    </message>
    <message>
        <source>Export settings to file...</source>
        <translation>Exportovat nastavení do souboru...</translation>
    </message>
    <message>
        <source>RW values are editable in test mode.</source>
        <translation>Hodnoty RW lze upravovat v testovacím režimu.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Error loading device configuration file: %1</source>
        <translation>Chyba při načítání konfiguračního souboru zařízení: %1</translation>
    </message>
    <message>
        <source>Zeta Bus Device Properties: %1</source>
        <translation>Vlastnosti zařízení Zeta Bus: %1</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Informace o zařízení</translation>
    </message>
    <message>
        <source>Device error</source>
        <translation>Chyba zařízení</translation>
    </message>
</context>
<context>
    <name>WizardPrompt</name>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
</context>
<context>
    <name>ZetaBus</name>
    <message>
        <source>JSON files (*.jsn);;All files(*.*)</source>
        <translation>Soubory JSON (*.jsn);;Všechny soubory(*.*)</translation>
    </message>
</context>
<context>
    <name>ZetaBusTableModel</name>
    <message>
        <source>Address</source>
        <translation>Adresa</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Velikost</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Hodnota</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Vlastnosti</translation>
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
        <translation>Žádný</translation>
    </message>
</context>
<context>
    <name>ZetaRoot</name>
    <message>
        <source>&lt;&lt; Import settings</source>
        <translation>&lt;&lt; Import nastavení</translation>
    </message>
    <message>
        <source>Export settings &gt;&gt;</source>
        <translation>Export nastavení &gt;&gt;</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Načítání</translation>
    </message>
</context>
</TS>
