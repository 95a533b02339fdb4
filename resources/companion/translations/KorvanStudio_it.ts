<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>AbstractDownloader</name>
    <message>
        <source>Unable to store the downloaded data.</source>
        <translation>Impossibile salvare i dati scaricati.</translation>
    </message>
    <message>
        <source>The download is larger than %1 and was stopped.</source>
        <translation>Il download supera %1 ed è stato interrotto.</translation>
    </message>
</context>
<context>
    <name>AppDownloader</name>
    <message>
        <source>The destination &quot;%1&quot; is not a path in the transmitter&apos;s Apps folder.</source>
        <translation>La destinazione &quot;%1&quot; non è un percorso nella cartella Apps del trasmettitore.</translation>
    </message>
    <message>
        <source>Unable to create folder %1.</source>
        <translation>Impossibile creare la cartella %1.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; hash validation failed.</source>
        <translation>Verifica dell&apos;hash del file &quot;%1&quot; non riuscita.</translation>
    </message>
    <message>
        <source>Unable to save output file &apos;%1&apos;.</source>
        <translation>Impossibile salvare il file di output &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Download aborted.</source>
        <translation>Download interrotto.</translation>
    </message>
</context>
<context>
    <name>AppManagerPage</name>
    <message>
        <source>Lua App Manager</source>
        <translation>Gestione app Lua</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>AppManagerPages</name>
    <message>
        <source>Lua App Manager</source>
        <translation>Gestione app Lua</translation>
    </message>
    <message>
        <source>Manage Lua applications in your Arvex transmitter.</source>
        <translation>Gestisci le applicazioni Lua del trasmettitore Arvex.</translation>
    </message>
</context>
<context>
    <name>AppsListDelegate</name>
    <message>
        <source>Author: %1</source>
        <translation>Autore: %1</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Versione: %1</translation>
    </message>
    <message>
        <source>Supported transmitters:</source>
        <translation>Trasmettitori supportati:</translation>
    </message>
</context>
<context>
    <name>AppsListModel</name>
    <message>
        <source>Apps list already contains an app with the same filename as another app in source &quot;%1&quot;. This source will be ignored.</source>
        <translation>L&apos;elenco delle app contiene già un&apos;app con lo stesso nome file di un&apos;altra app della sorgente &quot;%1&quot;. Questa sorgente verrà ignorata.</translation>
    </message>
    <message>
        <source>Source &quot;%1&quot; is not valid app source. This source contains more apps with the same filename and will be ignored.</source>
        <translation>La sorgente &quot;%1&quot; non è una sorgente di app valida. Contiene più app con lo stesso nome file e verrà ignorata.</translation>
    </message>
    <message>
        <source>Source &quot;%1&quot; is not valid app source.</source>
        <translation>La sorgente &quot;%1&quot; non è una sorgente di app valida.</translation>
    </message>
    <message>
        <source>Source &quot;%1&quot;: these apps have no main file (a &quot;.lua&quot; or &quot;.lc&quot; file directly in &quot;Apps&quot;) and are not listed: %2.</source>
        <translation>Sorgente &quot;%1&quot;: queste app non hanno un file principale (un file &quot;.lua&quot; o &quot;.lc&quot; direttamente in &quot;Apps&quot;) e non sono elencate: %2.</translation>
    </message>
</context>
<context>
    <name>AppsManager</name>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installa</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Disinstalla</translation>
    </message>
    <message>
        <source>Show only installed</source>
        <translation>Solo installate</translation>
    </message>
    <message>
        <source>Show only compatible</source>
        <translation>Solo compatibili</translation>
    </message>
    <message>
        <source>Show only updatable</source>
        <translation>Solo aggiornabili</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>%1 applications found.</source>
        <translation>App trovate: %1.</translation>
    </message>
    <message>
        <source>Author: %1</source>
        <translation>Autore: %1</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Versione: %1</translation>
    </message>
    <message>
        <source>Updating: %1.</source>
        <translation>Aggiornamento: %1.</translation>
    </message>
    <message>
        <source>Installing: %1.</source>
        <translation>Installazione: %1.</translation>
    </message>
    <message>
        <source>%1 has been successfully installed.</source>
        <translation>%1 è stata installata correttamente.</translation>
    </message>
    <message>
        <source>Failed to install %1.</source>
        <translation>Installazione di %1 non riuscita.</translation>
    </message>
    <message>
        <source>Removing: %1.</source>
        <translation>Rimozione: %1.</translation>
    </message>
    <message>
        <source>%1 has been successfully uninstalled.</source>
        <translation>%1 è stata disinstallata correttamente.</translation>
    </message>
    <message>
        <source>Failed to uninstall %1.</source>
        <translation>Disinstallazione di %1 non riuscita.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Apps lists could not be loaded: %1</source>
        <translation>Impossibile caricare gli elenchi delle app: %1</translation>
    </message>
    <message>
        <source>An error occurred while downloading Lua-apps list. Try again later.</source>
        <translation>Errore durante il download dell&apos;elenco delle app Lua. Riprova più tardi.</translation>
    </message>
    <message>
        <source>Error message:</source>
        <translation>Messaggio di errore:</translation>
    </message>
    <message>
        <source>Loading apps...</source>
        <translation>Caricamento app...</translation>
    </message>
</context>
<context>
    <name>BackupBackupProgressPage</name>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Backup del trasmettitore Arvex</translation>
    </message>
    <message>
        <source>Do you really want to cancel the backup process?</source>
        <translation>Annullare davvero il backup?</translation>
    </message>
    <message>
        <source>There was an error during creating the backup in database. Database might be corrupted. Try again later.</source>
        <translation>Errore durante la creazione del backup nel database. Il database potrebbe essere danneggiato. Riprova più tardi.</translation>
    </message>
</context>
<context>
    <name>BackupFinishPage</name>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Backup del trasmettitore Arvex</translation>
    </message>
    <message>
        <source>The transmitter backup has been successfully created.</source>
        <translation>Il backup del trasmettitore è stato creato correttamente.</translation>
    </message>
</context>
<context>
    <name>BackupInformationPage</name>
    <message>
        <source>Save backup to internal database (in this PC)</source>
        <translation>Salva il backup nel database interno (su questo PC)</translation>
    </message>
    <message>
        <source>Backup name</source>
        <translation>Nome del backup</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Save backup to a file</source>
        <translation>Salva il backup in un file</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Sfoglia...</translation>
    </message>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Backup del trasmettitore Arvex</translation>
    </message>
    <message>
        <source>Back up</source>
        <translation>Esegui backup</translation>
    </message>
    <message>
        <source>Backup location</source>
        <translation>Posizione del backup</translation>
    </message>
    <message>
        <source>Backup contents</source>
        <translation>Contenuto del backup</translation>
    </message>
    <message>
        <source>Backup file</source>
        <translation>File di backup</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informazione</translation>
    </message>
    <message>
        <source>Please enter the backup name.</source>
        <translation>Inserire il nome del backup.</translation>
    </message>
    <message>
        <source>Backup too large.</source>
        <translation>Backup troppo grande.</translation>
    </message>
    <message>
        <source>Size of selected files is more than %1. Maximum allowed backup size for a database storage is %2. Deselect unnecessary files or save backup to a file.</source>
        <translation>La dimensione dei file selezionati supera %1. La dimensione massima di un backup nel database è %2. Deseleziona i file non necessari o salva il backup in un file.</translation>
    </message>
    <message>
        <source>Large backup.</source>
        <translation>Backup di grandi dimensioni.</translation>
    </message>
    <message>
        <source>It&apos;s recommended to keep the backup size in database under %1 but size of selected files is actually %2. Do you want to continue?</source>
        <translation>Si consiglia di mantenere il backup nel database sotto %1, ma i file selezionati occupano %2. Continuare?</translation>
    </message>
    <message>
        <source>Invalid file location entered.</source>
        <translation>Il percorso del file inserito non è valido.</translation>
    </message>
    <message>
        <source>Invalid file name entered.</source>
        <translation>Il nome del file inserito non è valido.</translation>
    </message>
</context>
<context>
    <name>BackupIntroPage</name>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Backup del trasmettitore Arvex</translation>
    </message>
    <message>
        <source>This wizard will guide you through a backup process of your Korvan Arvex transmitter.</source>
        <translation>Questa procedura guidata ti accompagna nel backup del trasmettitore Korvan Arvex.</translation>
    </message>
</context>
<context>
    <name>BackupPages</name>
    <message>
        <source>Transmitter Backup</source>
        <translation>Backup del trasmettitore</translation>
    </message>
    <message>
        <source>Helps you to create a backup of your transmitter.</source>
        <translation>Ti aiuta a creare un backup del trasmettitore.</translation>
    </message>
</context>
<context>
    <name>BackupScope</name>
    <message>
        <source>Minimal</source>
        <translation>Minimo</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Completo</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizzato</translation>
    </message>
</context>
<context>
    <name>BackupSelectionPage</name>
    <message>
        <source>Select backup type:</source>
        <translation>Seleziona il tipo di backup:</translation>
    </message>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Backup del trasmettitore Arvex</translation>
    </message>
</context>
<context>
    <name>BackupWorker</name>
    <message>
        <source>Could not create backup file, backup process will be aborted. Try again later.</source>
        <translation>Impossibile creare il file di backup, il backup verrà interrotto. Riprova più tardi.</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>Impossibile aprire il file</translation>
    </message>
    <message>
        <source>There was an error during creating backup in database. Database might be corrupted. Try again later.</source>
        <translation>Errore durante la creazione del backup nel database. Il database potrebbe essere danneggiato. Riprova più tardi.</translation>
    </message>
    <message>
        <source>There was an error during creating backup file</source>
        <translation>Errore durante la creazione del file di backup</translation>
    </message>
</context>
<context>
    <name>BackupsModel</name>
    <message>
        <source>Backup name</source>
        <translation>Nome del backup</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Trasmettitore</translation>
    </message>
    <message>
        <source>Creation date</source>
        <translation>Data di creazione</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
</context>
<context>
    <name>CProgTabs</name>
    <message>
        <source>%1. %2 Version %3</source>
        <translation>%1. %2 versione %3</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>The library is damaged and only read: nothing can be stored in it, changed or deleted.</source>
        <translation>La libreria è danneggiata e viene solo letta: non vi si può salvare, modificare o eliminare nulla.</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rosso</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blu</translation>
    </message>
    <message>
        <source>Damaged library</source>
        <translation>Libreria danneggiata</translation>
    </message>
    <message>
        <source>&lt;b&gt;The library of models and logs is damaged&lt;/b&gt;&lt;br&gt;%1&lt;br&gt;&lt;br&gt;File: %2&lt;br&gt;&lt;br&gt;Nothing has been written into it. Keep it as it is (it is only read, and nothing can be stored in the library), or start a new, empty library; the damaged file is then kept beside it as &quot;%3&quot;.</source>
        <translation>&lt;b&gt;La libreria dei modelli e dei log è danneggiata&lt;/b&gt;&lt;br&gt;%1&lt;br&gt;&lt;br&gt;File: %2&lt;br&gt;&lt;br&gt;Non vi è stato scritto nulla. Lasciala così com&apos;è (viene solo letta e nella libreria non si può salvare nulla), oppure crea una nuova libreria vuota; il file danneggiato viene allora conservato accanto come &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>Keep it as it is</source>
        <translation>Lasciala così com&apos;è</translation>
    </message>
    <message>
        <source>Start a new library</source>
        <translation>Crea una nuova libreria</translation>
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
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Exporting to CSV file...</source>
        <translation>Esportazione nel file CSV...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Exporting to Excel file...</source>
        <translation>Esportazione nel file Excel...</translation>
    </message>
</context>
<context>
    <name>DatabaseManager</name>
    <message>
        <source>Database reinitialization</source>
        <translation>Reinizializzazione del database</translation>
    </message>
</context>
<context>
    <name>DeviceRecordsModel</name>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
</context>
<context>
    <name>DeviceUpdater</name>
    <message>
        <source>Error getting device info</source>
        <translation>Errore nella lettura delle informazioni del dispositivo</translation>
    </message>
    <message>
        <source>Connected: ID = [%1:%2], Firmware ver.: &lt;b&gt;%3&lt;/b&gt; &lt;i&gt;(HW=%4, BL=%5)&lt;/i&gt;</source>
        <translation>Connesso: ID = [%1:%2], versione firmware: &lt;b&gt;%3&lt;/b&gt; &lt;i&gt;(HW=%4, BL=%5)&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Device Disconnected</source>
        <translation>Dispositivo scollegato</translation>
    </message>
    <message>
        <source>Update finished</source>
        <translation>Aggiornamento finito</translation>
    </message>
    <message>
        <source>Please reconnect your device to the USB Adapter.</source>
        <translation>Ricollega il dispositivo all&apos;adattatore USB.</translation>
    </message>
    <message>
        <source>Device detected</source>
        <translation>Dispositivo rilevato</translation>
    </message>
    <message>
        <source>Invalid update file.</source>
        <translation>File di aggiornamento non valido.</translation>
    </message>
    <message>
        <source>Unable to open the update file.</source>
        <translation>Impossibile aprire il file di aggiornamento.</translation>
    </message>
    <message>
        <source>Error while programming the device.</source>
        <translation>Errore durante la programmazione del dispositivo.</translation>
    </message>
    <message>
        <source>Error while programming the device. Retrying.</source>
        <translation>Errore durante la programmazione del dispositivo. Nuovo tentativo.</translation>
    </message>
</context>
<context>
    <name>Dial</name>
    <message>
        <source>Drag sensor param here</source>
        <translation>Trascina qui un parametro</translation>
    </message>
</context>
<context>
    <name>DialogConfig</name>
    <message>
        <source>Configuration</source>
        <translation>Configurazione</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Generale</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Visualizzazione</translation>
    </message>
    <message>
        <source>Apps sources</source>
        <translation>Sorgenti app</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Note: The language change will take effect after restart!</source>
        <translation>Nota: il cambio di lingua avrà effetto al riavvio!</translation>
    </message>
    <message>
        <source>Select communication port</source>
        <translation>Seleziona la porta di comunicazione</translation>
    </message>
    <message>
        <source>COM Port</source>
        <translation>Porta COM</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Select joystick</source>
        <translation>Seleziona il joystick</translation>
    </message>
    <message>
        <source>Use joystick</source>
        <translation>Usa joystick</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>Delete program cache</source>
        <translation>Elimina la cache del programma</translation>
    </message>
    <message>
        <source>Delete cached sensors</source>
        <translation>Elimina i sensori in cache</translation>
    </message>
    <message>
        <source>Delete cached maps</source>
        <translation>Elimina le mappe in cache</translation>
    </message>
    <message>
        <source>Delete cached firmware updates</source>
        <translation>Elimina gli aggiornamenti firmware in cache</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Open &quot;Transmitter Wizard&quot; after connecting the transmitter</source>
        <translation>Apri la &quot;Procedura guidata del trasmettitore&quot; dopo aver collegato il trasmettitore</translation>
    </message>
    <message>
        <source>Check for updates on startup</source>
        <translation>Controlla gli aggiornamenti all&apos;avvio</translation>
    </message>
    <message>
        <source>Info: One repository per line in the following format:&lt;br&gt;&lt;a href=&quot;https://update.korvan-models.com/apps/apps.json&quot;&gt;https://update.korvan-models.com/apps/apps.json&lt;/a&gt;</source>
        <translation>Info: un repository per riga nel formato seguente:&lt;br&gt;&lt;a href=&quot;https://update.korvan-models.com/apps/apps.json&quot;&gt;https://update.korvan-models.com/apps/apps.json&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Test (%1)</source>
        <translation>Test (%1)</translation>
    </message>
    <message>
        <source>Opened</source>
        <translation>Aperta</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Chiusa</translation>
    </message>
    <message>
        <source>Device: %1</source>
        <translation>Dispositivo: %1</translation>
    </message>
    <message>
        <source>sensors</source>
        <translation>sensori</translation>
    </message>
    <message>
        <source>maps</source>
        <translation>mappe</translation>
    </message>
    <message>
        <source>firmware updates</source>
        <translation>aggiornamenti firmware</translation>
    </message>
    <message>
        <source>deleted: %1</source>
        <translation>eliminati: %1</translation>
    </message>
    <message>
        <source>not deleted: %1</source>
        <translation>non eliminati: %1</translation>
    </message>
    <message>
        <source>Delete cache (%1)</source>
        <translation>Eliminazione cache (%1)</translation>
    </message>
</context>
<context>
    <name>DialogEditLog</name>
    <message>
        <source>Edit log file</source>
        <translation>Modifica file di log</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save the log file&apos;s properties&lt;/b&gt;</source>
        <translation>&lt;b&gt;Impossibile salvare le proprietà del file di log&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>DialogKMLExport</name>
    <message>
        <source>KML Export Properties</source>
        <translation>Proprietà esportazione KML</translation>
    </message>
    <message>
        <source>Coordinate properties</source>
        <translation>Coordinate</translation>
    </message>
    <message>
        <source>GPS Latitude</source>
        <translation>Latitudine GPS</translation>
    </message>
    <message>
        <source>GPS Longitude</source>
        <translation>Longitudine GPS</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Altitudine</translation>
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
        <translation>Seleziona layout</translation>
    </message>
    <message>
        <source>Select layout from the list</source>
        <translation>Seleziona un layout dall&apos;elenco</translation>
    </message>
    <message>
        <source>Delete layout</source>
        <translation>Elimina layout</translation>
    </message>
    <message>
        <source>Date: %1&lt;br&gt;%2</source>
        <translation>Data: %1&lt;br&gt;%2</translation>
    </message>
    <message>
        <source>d-M-yyyy</source>
        <translation>d/M/yyyy</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2&lt;br&gt;&lt;br&gt;&lt;i&gt;Created: %3&lt;/i&gt;</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2&lt;br&gt;&lt;br&gt;&lt;i&gt;Creato: %3&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Really delete layout?</source>
        <translation>Eliminare davvero il layout?</translation>
    </message>
    <message>
        <source>Layout error</source>
        <translation>Errore di layout</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to delete the layout&lt;/b&gt;</source>
        <translation>&lt;b&gt;Impossibile eliminare il layout&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>DialogLoadLog</name>
    <message>
        <source>Save log file to database</source>
        <translation>Salva il file di log nel database</translation>
    </message>
    <message>
        <source>Hint: Select a model first.</source>
        <translation>Suggerimento: seleziona prima un modello.</translation>
    </message>
    <message>
        <source>d-M-yyyy hh:mm:ss</source>
        <translation>d/M/yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to store the log in the library&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Impossibile salvare il log nella libreria&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Log properties</source>
        <translation>Proprietà del log</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Assign model and folder</source>
        <translation>Assegna modello e cartella</translation>
    </message>
</context>
<context>
    <name>DialogLoadLogs</name>
    <message>
        <source>&lt;b&gt;Unable to store the log in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile salvare il log nella libreria:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Stored before it:&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>Salvati prima di esso:&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Assign model and folder</source>
        <translation>Assegna modello e cartella</translation>
    </message>
</context>
<context>
    <name>DialogLumex</name>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Registrazioni</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Carica</translation>
    </message>
    <message>
        <source>No records found.</source>
        <translation>Nessuna registrazione trovata.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Lumex Import</source>
        <translation>Importazione Lumex</translation>
    </message>
    <message>
        <source>Lumex Importer Error</source>
        <translation>Errore importazione Lumex</translation>
    </message>
    <message>
        <source>Error loading data record</source>
        <translation>Errore nel caricamento della registrazione</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
</context>
<context>
    <name>DialogRvMaxel</name>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Registrazioni</translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation>File audio</translation>
    </message>
    <message>
        <source>Ravlet screen</source>
        <translation>Schermata Ravlet</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Carica</translation>
    </message>
    <message>
        <source>Ravlet Maxel Dialog</source>
        <translation>Ravlet Maxel</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nome file</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Ravlet Maxel Error</source>
        <translation>Errore Ravlet Maxel</translation>
    </message>
    <message>
        <source>Error loading data record</source>
        <translation>Errore nel caricamento della registrazione</translation>
    </message>
</context>
<context>
    <name>DialogSaveLayout</name>
    <message>
        <source>Save layout to database</source>
        <translation>Salva layout nel database</translation>
    </message>
    <message>
        <source>Save layout</source>
        <translation>Salva layout</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Immagine</translation>
    </message>
    <message>
        <source>Layout name</source>
        <translation>Nome del layout</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Please set the layout name</source>
        <translation>Inserire il nome del layout</translation>
    </message>
    <message>
        <source>Layout error</source>
        <translation>Errore di layout</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile salvare il layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
</context>
<context>
    <name>DialogUpdater</name>
    <message>
        <source>Device Updater</source>
        <translation>Aggiornamento dispositivi</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Selected port:</source>
        <translation>Porta selezionata:</translation>
    </message>
    <message>
        <source>Clear text</source>
        <translation>Cancella testo</translation>
    </message>
    <message>
        <source>Selected update</source>
        <translation>Aggiornamento selezionato</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Select a file...</source>
        <translation>Seleziona un file...</translation>
    </message>
    <message>
        <source>Next device...</source>
        <translation>Dispositivo successivo...</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Panoramica</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Filter devices using wildcards&lt;br/&gt;* - matches zero or more of any characters&lt;br/&gt;? - matches any single character&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Filtra i dispositivi con caratteri jolly&lt;br/&gt;* - zero o più caratteri qualsiasi&lt;br/&gt;? - un singolo carattere qualsiasi&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Clears the Filter</source>
        <translation>Cancella il filtro</translation>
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
        <translation>Nome</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message>
        <source>Setting updater mode</source>
        <translation>Attivazione modalità aggiornamento</translation>
    </message>
    <message>
        <source>Serial port closed</source>
        <translation>Porta seriale chiusa</translation>
    </message>
    <message>
        <source>Device database doesn&apos;t exist</source>
        <translation>Il database dei dispositivi non esiste</translation>
    </message>
    <message>
        <source>yyyy-M-d hh:mm:ss</source>
        <translation>d/M/yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Update not found</source>
        <translation>Aggiornamento non trovato</translation>
    </message>
    <message>
        <source>Open update file</source>
        <translation>Apri file di aggiornamento</translation>
    </message>
    <message>
        <source>Binary files (*.bin)</source>
        <translation>File binari (*.bin)</translation>
    </message>
    <message>
        <source>Custom update file. Press &lt;b&gt;Update&lt;/b&gt; to start the update.</source>
        <translation>File di aggiornamento personalizzato. Premi &lt;b&gt;Aggiorna&lt;/b&gt; per avviare l&apos;aggiornamento.</translation>
    </message>
</context>
<context>
    <name>FontConverter</name>
    <message>
        <source>Font Converter</source>
        <translation>Convertitore di font</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Demibold</source>
        <translation>Semigrassetto</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Grassetto</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Nero</translation>
    </message>
    <message>
        <source>Font Height:</source>
        <translation>Altezza font:</translation>
    </message>
    <message>
        <source>Monochromatic</source>
        <translation>Monocromatico</translation>
    </message>
    <message>
        <source>4bit Aplha</source>
        <translation>Alfa a 4 bit</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostra</translation>
    </message>
    <message>
        <source>Save (.h)</source>
        <translation>Salva (.h)</translation>
    </message>
    <message>
        <source>Analzye File</source>
        <translation>Analizza file</translation>
    </message>
    <message>
        <source>Language code:</source>
        <translation>Codice lingua:</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avanzate</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Larghezza:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Altezza:</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>Sharpen:</source>
        <translation>Nitidezza:</translation>
    </message>
    <message>
        <source>Open language file</source>
        <translation>Apri file di lingua</translation>
    </message>
    <message>
        <source>Language files (*.jsn);;All files(*.*)</source>
        <translation>File di lingua (*.jsn);;Tutti i file(*.*)</translation>
    </message>
    <message>
        <source>Save header file</source>
        <translation>Salva file header</translation>
    </message>
    <message>
        <source>Header files (*.h);;All files(*.*)</source>
        <translation>File header (*.h);;Tutti i file(*.*)</translation>
    </message>
    <message>
        <source>Error operation</source>
        <translation>Errore nell&apos;operazione</translation>
    </message>
    <message>
        <source>Error font header: Unable to open file</source>
        <translation>Errore header del font: impossibile aprire il file</translation>
    </message>
    <message>
        <source>Error font binary: %1 bytes, a font file must stay below %2 bytes</source>
        <translation>Errore font binario: %1 byte, un file di font deve restare sotto %2 byte</translation>
    </message>
    <message>
        <source>Error font binary: Unable to open file</source>
        <translation>Errore font binario: impossibile aprire il file</translation>
    </message>
</context>
<context>
    <name>FormAbout</name>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Built with Qt %1 by %2 on %3</source>
        <translation>Compilato con Qt %1 tramite %2 il %3</translation>
    </message>
</context>
<context>
    <name>IntroPage</name>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
</context>
<context>
    <name>LogFileLoader</name>
    <message>
        <source>Sensor</source>
        <translation>Sensore</translation>
    </message>
</context>
<context>
    <name>LoggedProgressPage</name>
    <message>
        <source>Show details</source>
        <translation>Mostra dettagli</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Nascondi dettagli</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Finished.</source>
        <translation>Completato.</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>Annullato.</translation>
    </message>
</context>
<context>
    <name>Logger</name>
    <message>
        <source>Application exit</source>
        <translation>Uscita dall&apos;applicazione</translation>
    </message>
</context>
<context>
    <name>LumexImporter</name>
    <message>
        <source>No Lumex module detected.</source>
        <translation>Nessun modulo Lumex rilevato.</translation>
    </message>
    <message>
        <source>USB adapter not found</source>
        <translation>Adattatore USB non trovato</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>Errore di download</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The logs were not offered to the library. %1</source>
        <translation>I log non sono stati proposti per il salvataggio nella libreria. %1</translation>
    </message>
    <message>
        <source>The log was not offered to the library. %1</source>
        <translation>Il log non è stato proposto per il salvataggio nella libreria. %1</translation>
    </message>
    <message>
        <source>Korvan Studio</source>
        <translation>Korvan Studio</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Riproduzione</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Strumenti</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
    <message>
        <source>Configuration...</source>
        <translation>Configurazione...</translation>
    </message>
    <message>
        <source>Opens configuraiton dialog</source>
        <translation>Apre la finestra di configurazione</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Exits the application</source>
        <translation>Chiude l&apos;applicazione</translation>
    </message>
    <message>
        <source>Open log file</source>
        <translation>Apri file di log</translation>
    </message>
    <message>
        <source>Select &amp; open log file</source>
        <translation>Seleziona e apri un file di log</translation>
    </message>
    <message>
        <source>Reset toolbars</source>
        <translation>Ripristina barre degli strumenti</translation>
    </message>
    <message>
        <source>Reset toolbars to the default state</source>
        <translation>Ripristina lo stato predefinito delle barre degli strumenti</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Save layout</source>
        <translation>Salva layout</translation>
    </message>
    <message>
        <source>Load layout</source>
        <translation>Carica layout</translation>
    </message>
    <message>
        <source>Export layout...</source>
        <translation>Esporta layout...</translation>
    </message>
    <message>
        <source>Export current layout to file</source>
        <translation>Esporta il layout corrente in un file</translation>
    </message>
    <message>
        <source>Import layout...</source>
        <translation>Importa layout...</translation>
    </message>
    <message>
        <source>Import layout from file</source>
        <translation>Importa un layout da file</translation>
    </message>
    <message>
        <source>Device Updater</source>
        <translation>Aggiornamento dispositivi</translation>
    </message>
    <message>
        <source>Ravlet Maxel</source>
        <translation>Ravlet Maxel</translation>
    </message>
    <message>
        <source>Close log file</source>
        <translation>Chiudi file di log</translation>
    </message>
    <message>
        <source>Help contents</source>
        <translation>Sommario della guida</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Novità</translation>
    </message>
    <message>
        <source>Marlet Emulator</source>
        <translation>Emulatore Marlet</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Controlla aggiornamenti</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Riproduci/Pausa</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Increase Rate</source>
        <translation>Aumenta velocità</translation>
    </message>
    <message>
        <source>Decrease Rate</source>
        <translation>Riduci velocità</translation>
    </message>
    <message>
        <source>Reset Rate</source>
        <translation>Velocità normale</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Passo successivo</translation>
    </message>
    <message>
        <source>Previous Step</source>
        <translation>Passo precedente</translation>
    </message>
    <message>
        <source>Start Real-Time Recording</source>
        <translation>Avvia registrazione in tempo reale</translation>
    </message>
    <message>
        <source>Lumex Import</source>
        <translation>Importazione Lumex</translation>
    </message>
    <message>
        <source>Export log file</source>
        <translation>Esporta file di log</translation>
    </message>
    <message>
        <source>Transmitter Wizard</source>
        <translation>Procedura guidata del trasmettitore</translation>
    </message>
    <message>
        <source>Appwright</source>
        <translation>Appwright</translation>
    </message>
    <message>
        <source>Corvina Emulator</source>
        <translation>Emulatore Corvina</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Error creating user data</source>
        <translation>Errore nella creazione dei dati utente</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading database&lt;/b&gt;&lt;br&gt;&lt;br&gt;Exiting...</source>
        <translation>&lt;b&gt;Errore nel caricamento del database&lt;/b&gt;&lt;br&gt;&lt;br&gt;Uscita...</translation>
    </message>
    <message>
        <source>Checking for testing builds is enabled! Start with &quot;-disabletest&quot; parameter to disable.</source>
        <translation>La ricerca delle versioni di prova è attiva! Avviare con il parametro &quot;-disabletest&quot; per disattivarla.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Configuration not loaded&lt;/b&gt;&lt;br&gt;&lt;br&gt;Reinitializing...</source>
        <translation>&lt;b&gt;Configurazione non caricata&lt;/b&gt;&lt;br&gt;&lt;br&gt;Reinizializzazione...</translation>
    </message>
    <message>
        <source>Serial port connected</source>
        <translation>Porta seriale connessa</translation>
    </message>
    <message>
        <source>Serial port closed</source>
        <translation>Porta seriale chiusa</translation>
    </message>
    <message>
        <source>Korvan Studio: Data Window</source>
        <translation>Korvan Studio: finestra dati</translation>
    </message>
    <message>
        <source>Layout error</source>
        <translation>Errore di layout</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import default layout file&lt;/b&gt;</source>
        <translation>&lt;b&gt;Impossibile importare il layout predefinito&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Save layout as</source>
        <translation>Salva layout come</translation>
    </message>
    <message>
        <source>JSON data files (*.jsn);;All files(*.*)</source>
        <translation>File JSON (*.jsn);;Tutti i file(*.*)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile salvare il file di layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Import layout</source>
        <translation>Importa layout</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import layout file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile importare il file di layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout:&lt;/b&gt;</source>
        <translation>&lt;b&gt;Impossibile salvare il layout:&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile caricare il layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load layout for model:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Loading default layout now...</source>
        <translation>&lt;b&gt;Impossibile caricare il layout del modello:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Caricamento del layout predefinito...</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save session for the current model:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile salvare la sessione del modello corrente:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Korvan Arvex log file</source>
        <translation>Apri file di log Korvan Arvex</translation>
    </message>
    <message>
        <source>Log files (*.log *.zml *.nmea *.txt);;All files(*.*)</source>
        <translation>File di log (*.log *.zml *.nmea *.txt);;Tutti i file(*.*)</translation>
    </message>
    <message>
        <source>Save as Log file</source>
        <translation>Salva come file di log</translation>
    </message>
    <message>
        <source>LOG files (*.log);;All files(*.*)</source>
        <translation>File LOG (*.log);;Tutti i file(*.*)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Error writing to disk</source>
        <translation>&lt;b&gt;Impossibile esportare il file di log&lt;/b&gt;&lt;br&gt;Errore di scrittura su disco</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load the logfile:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile caricare il file di log:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load the logfile&lt;/b&gt;</source>
        <translation>&lt;b&gt;Impossibile caricare il file di log&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Error while closing</source>
        <translation>Errore durante la chiusura</translation>
    </message>
    <message>
        <source>Unable to save application data</source>
        <translation>Impossibile salvare i dati dell&apos;applicazione</translation>
    </message>
    <message>
        <source>Unable to save configuration</source>
        <translation>Impossibile salvare la configurazione</translation>
    </message>
    <message>
        <source>Telemetry recording controls</source>
        <translation>Controlli di registrazione della telemetria</translation>
    </message>
    <message>
        <source>Start real-time telemetry</source>
        <translation>Avvia telemetria in tempo reale</translation>
    </message>
    <message>
        <source>Pause real-time telemetry</source>
        <translation>Metti in pausa la telemetria in tempo reale</translation>
    </message>
    <message>
        <source>Stop real-time telemetry</source>
        <translation>Ferma la telemetria in tempo reale</translation>
    </message>
    <message>
        <source>Telemetry playback controls</source>
        <translation>Controlli di riproduzione della telemetria</translation>
    </message>
    <message>
        <source>Position in time</source>
        <translation>Posizione nel tempo</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Start/pause playback</source>
        <translation>Avvia/metti in pausa la riproduzione</translation>
    </message>
    <message>
        <source>Stop playback</source>
        <translation>Ferma la riproduzione</translation>
    </message>
    <message>
        <source>The library is damaged and only read: nothing can be stored in it (%1)</source>
        <translation>La libreria è danneggiata e viene solo letta: non vi si può salvare nulla (%1)</translation>
    </message>
    <message>
        <source>&lt;b&gt;This library entry holds no log data&lt;/b&gt;&lt;br&gt;Its log was not stored completely. Delete the entry?</source>
        <translation>&lt;b&gt;Questa voce della libreria non contiene dati di log&lt;/b&gt;&lt;br&gt;Il suo log non è stato salvato completamente. Eliminare la voce?</translation>
    </message>
    <message>
        <source>Delete entry</source>
        <translation>Elimina voce</translation>
    </message>
    <message>
        <source>&lt;b&gt;The log of this library entry cannot be read&lt;/b&gt;&lt;br&gt;Its stored data is damaged. Delete the entry?</source>
        <translation>&lt;b&gt;Il log di questa voce della libreria non può essere letto&lt;/b&gt;&lt;br&gt;I suoi dati salvati sono danneggiati. Eliminare la voce?</translation>
    </message>
    <message>
        <source>The library is damaged and cannot be read: nothing is shown from it or stored in it (%1)</source>
        <translation>La libreria è danneggiata e non può essere letta: non ne viene mostrato nulla e non vi si può salvare nulla (%1)</translation>
    </message>
    <message>
        <source>The library is damaged and only read: part of it cannot be read, and nothing can be stored in it (%1)</source>
        <translation>La libreria è danneggiata e viene solo letta: una parte non può essere letta e non vi si può salvare nulla (%1)</translation>
    </message>
    <message>
        <source>Critical Error</source>
        <translation>Errore critico</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Riconnetti</translation>
    </message>
    <message>
        <source>Save as KML file</source>
        <translation>Salva come file KML</translation>
    </message>
    <message>
        <source>KML files (*.kml);;All files(*.*)</source>
        <translation>File KML (*.kml);;Tutti i file(*.*)</translation>
    </message>
    <message>
        <source>Sensor Error</source>
        <translation>Errore del sensore</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;Sensor doesn&apos;t exist&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile esportare il file KML:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;Il sensore non esiste&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>KML Export Error</source>
        <translation>Errore esportazione KML</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;The track has no GPS fix&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile esportare il file KML:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;Il percorso non ha alcun fix GPS&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile esportare il file KML:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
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
        <translation>&lt;b&gt;Impossibile avviare il programma:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;%2</translation>
    </message>
    <message>
        <source>New &lt;i&gt;testing&lt;/i&gt; version of Korvan Studio is available: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Close the program and download the update?</source>
        <translation>È disponibile una nuova versione &lt;i&gt;di prova&lt;/i&gt; di Korvan Studio: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Chiudere il programma e scaricare l&apos;aggiornamento?</translation>
    </message>
    <message>
        <source>New version of Korvan Studio is available: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Close the program and download the update?</source>
        <translation>È disponibile una nuova versione di Korvan Studio: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Chiudere il programma e scaricare l&apos;aggiornamento?</translation>
    </message>
    <message>
        <source>Korvan Studio Update</source>
        <translation>Aggiornamento di Korvan Studio</translation>
    </message>
    <message>
        <source>Unable to start the updater, please update manually.</source>
        <translation>Impossibile avviare il programma di aggiornamento, aggiorna manualmente.</translation>
    </message>
    <message>
        <source>You have the lastest definition of device updates</source>
        <translation>Hai già la definizione più recente degli aggiornamenti dei dispositivi</translation>
    </message>
    <message>
        <source>You are using the latest version of Korvan Studio (%1)</source>
        <translation>Stai usando la versione più recente di Korvan Studio (%1)</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Errore di connessione</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update not available:&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;Aggiornamento non disponibile:&lt;/b&gt; %1</translation>
    </message>
    <message>
        <source>Error getting device updates</source>
        <translation>Errore nel recupero degli aggiornamenti dei dispositivi</translation>
    </message>
    <message>
        <source>Downloading device updates: %1%</source>
        <translation>Download degli aggiornamenti dei dispositivi: %1%</translation>
    </message>
    <message>
        <source>New definition of device updates from &lt;b&gt;%1&lt;/b&gt; is available.&lt;br&gt;&lt;br&gt;Download the definition?</source>
        <translation>È disponibile una nuova definizione degli aggiornamenti dei dispositivi del &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Scaricare la definizione?</translation>
    </message>
</context>
<context>
    <name>ManageBackupsManagePage</name>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Backups viewer</source>
        <translation>Visualizzatore backup</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Delete backup</source>
        <translation>Elimina backup</translation>
    </message>
    <message>
        <source>Do you really want to permanently remove the backup?</source>
        <translation>Eliminare definitivamente il backup?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>There was an error while removing the backup.</source>
        <translation>Errore durante l&apos;eliminazione del backup.</translation>
    </message>
</context>
<context>
    <name>ManageBackupsPages</name>
    <message>
        <source>View backups</source>
        <translation>Visualizza backup</translation>
    </message>
    <message>
        <source>Browse and remove transmitter backups in database.</source>
        <translation>Sfoglia ed elimina i backup del trasmettitore nel database.</translation>
    </message>
</context>
<context>
    <name>MapProvider</name>
    <message>
        <source>Roadmap</source>
        <translation>Stradale</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Aerial</source>
        <translation>Satellite</translation>
    </message>
    <message>
        <source>Outdoor</source>
        <translation>Outdoor</translation>
    </message>
    <message>
        <source>Winter</source>
        <translation>Invernale</translation>
    </message>
</context>
<context>
    <name>MapTileCache</name>
    <message>
        <source>Error saving maps cache</source>
        <translation>Errore nel salvataggio della cache delle mappe</translation>
    </message>
</context>
<context>
    <name>ModelFolderTree</name>
    <message>
        <source>No log data stored: delete this entry</source>
        <translation>Nessun dato di log salvato: elimina questa voce</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Dettagli</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
</context>
<context>
    <name>ModelTableModel</name>
    <message>
        <source>Filename</source>
        <translation>Nome file</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modello</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>Model Data</source>
        <translation>Dati del modello</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Creato</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modificato</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Confirmation</source>
        <translation>Conferma</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please update your device &lt;ul&gt;&lt;li&gt;%1 Version %2.%3 &lt;i&gt;(Required %4.%5)&lt;/i&gt;&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>Aggiorna il dispositivo &lt;ul&gt;&lt;li&gt;%1 versione %2.%3 &lt;i&gt;(richiesta %4.%5)&lt;/i&gt;&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Zeta Bus for export</source>
        <translation>Salva esportazione Zeta Bus</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export device&lt;br&gt; configuration to a file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile esportare la configurazione&lt;br&gt; del dispositivo in un file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Zeta Bus exported data</source>
        <translation>Apri dati Zeta Bus esportati</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import device&lt;br&gt; configuration from a file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile importare la configurazione&lt;br&gt; del dispositivo da un file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>(%1 folders, %2 logs)</source>
        <translation>(cartelle: %1, log: %2)</translation>
    </message>
    <message>
        <source>[New Folder]</source>
        <translation>[Nuova cartella]</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Display error</source>
        <translation>Errore di visualizzazione</translation>
    </message>
    <message>
        <source>Error encountered while loading graphics</source>
        <translation>Errore durante il caricamento della grafica</translation>
    </message>
    <message>
        <source>Export to KML...</source>
        <translation>Esporta in KML...</translation>
    </message>
    <message>
        <source>Map provider</source>
        <translation>Fornitore mappe</translation>
    </message>
    <message>
        <source>Set map provider and map type</source>
        <translation>Imposta fornitore e tipo di mappa</translation>
    </message>
    <message>
        <source>Clear map cache</source>
        <translation>Svuota cache mappe</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Proprietà</translation>
    </message>
</context>
<context>
    <name>RestoreFinishPage</name>
    <message>
        <source>Arvex Transmitter Recovery</source>
        <translation>Ripristino del trasmettitore Arvex</translation>
    </message>
    <message>
        <source>Your transmitter has been successfully recovered.</source>
        <translation>Il trasmettitore è stato ripristinato correttamente.</translation>
    </message>
</context>
<context>
    <name>RestoreIntroPage</name>
    <message>
        <source>Arvex Transmitter Recovery</source>
        <translation>Ripristino del trasmettitore Arvex</translation>
    </message>
    <message>
        <source>This wizard will guide you through restoring your Korvan Arvex transmitter from backup.</source>
        <translation>Questa procedura guidata ti accompagna nel ripristino del trasmettitore Korvan Arvex da un backup.</translation>
    </message>
</context>
<context>
    <name>RestorePages</name>
    <message>
        <source>Recover the Transmitter</source>
        <translation>Ripristina il trasmettitore</translation>
    </message>
    <message>
        <source>Helps you to restore your transmitter from a backup.</source>
        <translation>Ti aiuta a ripristinare il trasmettitore da un backup.</translation>
    </message>
</context>
<context>
    <name>RestoreProgressPage</name>
    <message>
        <source>Arvex Transmitter Recovery</source>
        <translation>Ripristino del trasmettitore Arvex</translation>
    </message>
    <message>
        <source>Do you really want to cancel the recovery process?</source>
        <translation>Annullare davvero il ripristino?</translation>
    </message>
</context>
<context>
    <name>RestoreSelectionPage</name>
    <message>
        <source>Browse...</source>
        <translation>Sfoglia...</translation>
    </message>
    <message>
        <source>Arvex Transmitter Recovery</source>
        <translation>Ripristino del trasmettitore Arvex</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Backup details</source>
        <translation>Dettagli del backup</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Contenuto</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Select your backup file:</source>
        <translation>Seleziona il file di backup:</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Select backup source:</source>
        <translation>Seleziona l&apos;origine del backup:</translation>
    </message>
    <message>
        <source>Backup file</source>
        <translation>File di backup</translation>
    </message>
    <message>
        <source>No backup selected</source>
        <translation>Nessun backup selezionato</translation>
    </message>
    <message>
        <source>Please select backup.</source>
        <translation>Seleziona un backup.</translation>
    </message>
    <message>
        <source>No file selected</source>
        <translation>Nessun file selezionato</translation>
    </message>
    <message>
        <source>Please select a valid file.</source>
        <translation>Seleziona un file valido.</translation>
    </message>
    <message>
        <source>Invalid file</source>
        <translation>File non valido</translation>
    </message>
    <message>
        <source>Selected file is not a valid backup. Please select a valid backup.</source>
        <translation>Il file selezionato non è un backup valido. Seleziona un backup valido.</translation>
    </message>
</context>
<context>
    <name>RestoreWorker</name>
    <message>
        <source>There was an error during reading backup from database.</source>
        <translation>Errore durante la lettura del backup dal database.</translation>
    </message>
    <message>
        <source>Unable to open the backup. If problem persists the backup is probably corrupted.</source>
        <translation>Impossibile aprire il backup. Se il problema persiste, il backup è probabilmente danneggiato.</translation>
    </message>
    <message>
        <source>Unable to create &quot;%1&quot; file. Can&apos;t proceed to restoration.</source>
        <translation>Impossibile creare il file &quot;%1&quot;. Il ripristino non può procedere.</translation>
    </message>
    <message>
        <source>An unexpected error has occurred.</source>
        <translation>Si è verificato un errore imprevisto.</translation>
    </message>
    <message>
        <source>Unable to recover</source>
        <translation>Impossibile ripristinare</translation>
    </message>
</context>
<context>
    <name>RvMManager</name>
    <message>
        <source>&lt;b&gt;Serial port error:&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Errore della porta seriale:&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
</context>
<context>
    <name>SDLJoystick</name>
    <message>
        <source>Not connected (%1)</source>
        <translation>Non connesso (%1)</translation>
    </message>
</context>
<context>
    <name>SaveFileDownloader</name>
    <message>
        <source>Unable to save output file &apos;%1&apos;.</source>
        <translation>Impossibile salvare il file di output &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>SensorsModel</name>
    <message>
        <source>Unnamed sensor</source>
        <translation>Sensore senza nome</translation>
    </message>
    <message>
        <source>%1. Param</source>
        <translation>%1. Param</translation>
    </message>
    <message>
        <source>(%1 items)</source>
        <translation>(elementi: %1)</translation>
    </message>
    <message>
        <source>Sensor param</source>
        <translation>Parametro sensore</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unità</translation>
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
        <translation>Nessuna</translation>
    </message>
</context>
<context>
    <name>SerialPortWrapper</name>
    <message>
        <source>Unable to open serial port %1.
Error: %2</source>
        <translation>Impossibile aprire la porta seriale %1.
Errore: %2</translation>
    </message>
    <message>
        <source>Unable to set serial port parameters!
Error: %1</source>
        <translation>Impossibile impostare i parametri della porta seriale!
Errore: %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;Serial port error:&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Errore della porta seriale:&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Zeta Bus: Device disconnected</source>
        <translation>Zeta Bus: dispositivo scollegato</translation>
    </message>
    <message>
        <source>Zeta Bus: Error reading device</source>
        <translation>Zeta Bus: errore di lettura dal dispositivo</translation>
    </message>
    <message>
        <source>Zeta Bus: Error writing device</source>
        <translation>Zeta Bus: errore di scrittura sul dispositivo</translation>
    </message>
</context>
<context>
    <name>SimpleWebViewer</name>
    <message>
        <source>Loading...</source>
        <translation>Caricamento...</translation>
    </message>
    <message>
        <source>Connection error.</source>
        <translation>Errore di connessione.</translation>
    </message>
</context>
<context>
    <name>SyncLogsFinishPage</name>
    <message>
        <source>Arvex Log Sync</source>
        <translation>Sincronizzazione log Arvex</translation>
    </message>
    <message>
        <source>Your log files have been successfully synchronized with Korvan Studio.</source>
        <translation>I file di log sono stati sincronizzati correttamente con Korvan Studio.</translation>
    </message>
</context>
<context>
    <name>SyncLogsPages</name>
    <message>
        <source>Synchronize log files</source>
        <translation>Sincronizza file di log</translation>
    </message>
    <message>
        <source>Synchronize the transmitter log files with Korvan Studio.</source>
        <translation>Sincronizza i file di log del trasmettitore con Korvan Studio.</translation>
    </message>
</context>
<context>
    <name>SyncLogsSyncPage</name>
    <message>
        <source>Unable to create the log folder in database</source>
        <translation>Impossibile creare la cartella dei log nel database</translation>
    </message>
    <message>
        <source>Unable to save the log file to database</source>
        <translation>Impossibile salvare il file di log nel database</translation>
    </message>
    <message>
        <source>Arvex Log Sync</source>
        <translation>Sincronizzazione log Arvex</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>Sincronizza</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Transmitter disconnected. Aborting synchronization.</source>
        <translation>Trasmettitore scollegato. Sincronizzazione interrotta.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Elimina cartella</translation>
    </message>
    <message>
        <source>Do you really want to remove the folder permanently?</source>
        <translation>Eliminare definitivamente la cartella?</translation>
    </message>
    <message>
        <source>Delete log file</source>
        <translation>Elimina file di log</translation>
    </message>
    <message>
        <source>Do you really want to remove the log file permanently?</source>
        <translation>Eliminare definitivamente il file di log?</translation>
    </message>
    <message>
        <source>There was an error during removing the folder.</source>
        <translation>Errore durante l&apos;eliminazione della cartella.</translation>
    </message>
    <message>
        <source>There was an error during removing the log file.</source>
        <translation>Errore durante l&apos;eliminazione del file di log.</translation>
    </message>
    <message>
        <source>No log file selected.</source>
        <translation>Nessun file di log selezionato.</translation>
    </message>
    <message>
        <source>Select at least one log file.</source>
        <translation>Seleziona almeno un file di log.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Do you want to abort the synchronization?</source>
        <translation>Interrompere la sincronizzazione?</translation>
    </message>
</context>
<context>
    <name>SyncWorker</name>
    <message>
        <source>There was an error during creating a model in database.</source>
        <translation>Errore durante la creazione di un modello nel database.</translation>
    </message>
    <message>
        <source>Unable to open the log file</source>
        <translation>Impossibile aprire il file di log</translation>
    </message>
    <message>
        <source>Unable to load the log file</source>
        <translation>Impossibile caricare il file di log</translation>
    </message>
</context>
<context>
    <name>TelemetryData</name>
    <message>
        <source>Sensor</source>
        <translation>Sensore</translation>
    </message>
</context>
<context>
    <name>TelemetryMessage</name>
    <message>
        <source>Alarm: %1</source>
        <translation>Allarme: %1</translation>
    </message>
</context>
<context>
    <name>TransmitterLogsModel</name>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modello</translation>
    </message>
    <message>
        <source>Log files</source>
        <translation>File di log</translation>
    </message>
</context>
<context>
    <name>TransmitterWizard</name>
    <message>
        <source>Korvan Transmitter Wizard</source>
        <translation>Procedura guidata del trasmettitore Korvan</translation>
    </message>
    <message>
        <source>Your transmitter version:</source>
        <translation>Versione del trasmettitore:</translation>
    </message>
    <message>
        <source>Latest transmitter version:</source>
        <translation>Ultima versione del trasmettitore:</translation>
    </message>
    <message>
        <source>Transmitter update available</source>
        <translation>Aggiornamento del trasmettitore disponibile</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Aggiorna ora</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Più tardi</translation>
    </message>
</context>
<context>
    <name>UnknownLeafWidget</name>
    <message>
        <source>The window &quot;%1&quot; is not available in this version. Its settings are kept.</source>
        <translation>La finestra &quot;%1&quot; non è disponibile in questa versione. Le sue impostazioni vengono mantenute.</translation>
    </message>
</context>
<context>
    <name>UpdateBackupSettingsPromptPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Aggiornamento del trasmettitore Arvex</translation>
    </message>
    <message>
        <source>Your transmitter settings will be backed up in the next step.

We strongly recommend you to perform this step. However, if you have already backed up your settings
or just don&apos;t want to do the backup you can skip directly to the updater.</source>
        <translation>Nel passo successivo verrà eseguito il backup delle impostazioni del trasmettitore.

Ti consigliamo vivamente di eseguire questo passo. Se però hai già un backup delle impostazioni
o non vuoi farlo, puoi passare direttamente all&apos;aggiornamento.</translation>
    </message>
    <message>
        <source>Skip the backup</source>
        <translation>Salta il backup</translation>
    </message>
</context>
<context>
    <name>UpdateCheckPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Aggiornamento del trasmettitore Arvex</translation>
    </message>
    <message>
        <source>Detected device</source>
        <translation>Dispositivo rilevato</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modello</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message>
        <source>Searching for updates...</source>
        <translation>Ricerca aggiornamenti...</translation>
    </message>
    <message>
        <source>No updates found for your device.</source>
        <translation>Nessun aggiornamento trovato per il dispositivo.</translation>
    </message>
    <message>
        <source>Updates found:</source>
        <translation>Aggiornamenti trovati:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>There was an error during downloading the updates list. Try again later.</source>
        <translation>Errore durante il download dell&apos;elenco degli aggiornamenti. Riprova più tardi.</translation>
    </message>
    <message>
        <source>Error message:</source>
        <translation>Messaggio di errore:</translation>
    </message>
</context>
<context>
    <name>UpdateFinishPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Aggiornamento del trasmettitore Arvex</translation>
    </message>
    <message>
        <source>The update files have been successfully instaled to the transmitter. Please disconnect it from your PC and reboot.</source>
        <translation>I file di aggiornamento sono stati installati correttamente nel trasmettitore. Scollegalo dal PC e riavvialo.</translation>
    </message>
</context>
<context>
    <name>UpdateIntroPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Aggiornamento del trasmettitore Arvex</translation>
    </message>
    <message>
        <source>This wizard will guide you through the updating process of your Korvan Arvex transmitter.</source>
        <translation>Questa procedura guidata ti accompagna nell&apos;aggiornamento del trasmettitore Korvan Arvex.</translation>
    </message>
</context>
<context>
    <name>UpdateProgressPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Aggiornamento del trasmettitore Arvex</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>
%1 file(s) were not written.</source>
        <translation>
File non scritti: %1.</translation>
    </message>
    <message>
        <source>Update finished.</source>
        <translation>Aggiornamento finito.</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Do you really want to abort the updating process?</source>
        <translation>Interrompere davvero l&apos;aggiornamento?</translation>
    </message>
    <message>
        <source>Update canceled.</source>
        <translation>Aggiornamento annullato.</translation>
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
        <translation>Ripristino predefiniti</translation>
    </message>
    <message>
        <source>Devices only</source>
        <translation>Solo dispositivi</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizzato</translation>
    </message>
</context>
<context>
    <name>UpdateUpdateOverviewPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Aggiornamento del trasmettitore Arvex</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Select the update type:</source>
        <translation>Seleziona il tipo di aggiornamento:</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>File description</source>
        <translation>Descrizione del file</translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>Nessuna selezione</translation>
    </message>
    <message>
        <source>Nothing was selected for the update. Please select at least one item.</source>
        <translation>Non è stato selezionato nulla da aggiornare. Seleziona almeno un elemento.</translation>
    </message>
</context>
<context>
    <name>UpdateWorker</name>
    <message>
        <source>The destination &quot;%1&quot; is not a path on the transmitter. The file was not written.</source>
        <translation>La destinazione &quot;%1&quot; non è un percorso del trasmettitore. Il file non è stato scritto.</translation>
    </message>
    <message>
        <source>A folder with the same name as the file &quot;%1&quot; exist. This folder can&apos;t be removed automatically. Please remove the folder manually and try again later.</source>
        <translation>Esiste una cartella con lo stesso nome del file &quot;%1&quot;. Questa cartella non può essere eliminata automaticamente. Eliminala manualmente e riprova.</translation>
    </message>
    <message>
        <source>Can&apos;t create path &quot;%1&quot; on the device.</source>
        <translation>Impossibile creare il percorso &quot;%1&quot; sul dispositivo.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already up-to-date and valid.</source>
        <translation>Il file &quot;%1&quot; è già aggiornato e valido.</translation>
    </message>
    <message>
        <source>Updater error.</source>
        <translation>Errore di aggiornamento.</translation>
    </message>
</context>
<context>
    <name>UpdaterPages</name>
    <message>
        <source>Transmitter Update</source>
        <translation>Aggiornamento del trasmettitore</translation>
    </message>
    <message>
        <source>Update your transmitter to the latest version.</source>
        <translation>Aggiorna il trasmettitore all&apos;ultima versione.</translation>
    </message>
</context>
<context>
    <name>Values</name>
    <message>
        <source>Drag sensor param here</source>
        <translation>Trascina qui un parametro</translation>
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
        <translation>Korvan Studio: finestra dati</translation>
    </message>
    <message>
        <source>Set window type</source>
        <translation>Tipo di finestra</translation>
    </message>
    <message>
        <source>Add window horizontally</source>
        <translation>Aggiungi finestra in orizzontale</translation>
    </message>
    <message>
        <source>Add window vertically</source>
        <translation>Aggiungi finestra in verticale</translation>
    </message>
    <message>
        <source>Undock window</source>
        <translation>Sgancia finestra</translation>
    </message>
    <message>
        <source>Copy window properties</source>
        <translation>Copia proprietà della finestra</translation>
    </message>
    <message>
        <source>Paste window properties</source>
        <translation>Incolla proprietà della finestra</translation>
    </message>
    <message>
        <source>Remove window</source>
        <translation>Rimuovi finestra</translation>
    </message>
</context>
<context>
    <name>WidgetDataTable</name>
    <message>
        <source>Data</source>
        <translation>Dati</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Table properties</source>
        <translation>Proprietà tabella</translation>
    </message>
    <message>
        <source>Sampling period:</source>
        <translation>Periodo di campionamento:</translation>
    </message>
    <message>
        <source>Interpolate values</source>
        <translation>Interpola valori</translation>
    </message>
    <message>
        <source>Smooths the data table</source>
        <translation>Rende più uniforme la tabella dati</translation>
    </message>
    <message>
        <source>Show only valid data</source>
        <translation>Mostra solo dati validi</translation>
    </message>
    <message>
        <source>Only valid values shall be displayed. If not valid, empty cell is shown.</source>
        <translation>Vengono mostrati solo i valori validi. Se un valore non è valido, la cella resta vuota.</translation>
    </message>
    <message>
        <source>Export to XLSX...</source>
        <translation>Esporta in XLSX...</translation>
    </message>
    <message>
        <source>Export options:</source>
        <translation>Opzioni di esportazione:</translation>
    </message>
    <message>
        <source>Export to CSV...</source>
        <translation>Esporta in CSV...</translation>
    </message>
    <message>
        <source>Data table menu</source>
        <translation>Menu tabella dati</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot;</source>
        <translation>Rimuovi &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Rimuovi tutto</translation>
    </message>
    <message>
        <source>Save as CSV file</source>
        <translation>Salva come file CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files(*.*)</source>
        <translation>File CSV (*.csv);;Tutti i file(*.*)</translation>
    </message>
    <message>
        <source>CSV Export Error</source>
        <translation>Errore esportazione CSV</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export CSV file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile esportare il file CSV:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Save as XLSX file</source>
        <translation>Salva come file XLSX</translation>
    </message>
    <message>
        <source>XLSX files (*.xlsx);;All files(*.*)</source>
        <translation>File XLSX (*.xlsx);;Tutti i file(*.*)</translation>
    </message>
    <message>
        <source>XLSX Export Error</source>
        <translation>Errore esportazione XLSX</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export XLSX file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile esportare il file XLSX:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
</context>
<context>
    <name>WidgetDeviceTree</name>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>ID: [%1:%2], Version %3, HW %4</source>
        <translation>ID: [%1:%2], versione %3, HW %4</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versione %1</translation>
    </message>
    <message>
        <source>Connected devices</source>
        <translation>Dispositivi connessi</translation>
    </message>
    <message>
        <source>Edit properties...</source>
        <translation>Modifica proprietà...</translation>
    </message>
    <message>
        <source>Opens device properties dialog</source>
        <translation>Apre la finestra delle proprietà del dispositivo</translation>
    </message>
    <message>
        <source>Show all registers</source>
        <translation>Mostra tutti i registri</translation>
    </message>
    <message>
        <source>Displays all device registers</source>
        <translation>Mostra tutti i registri del dispositivo</translation>
    </message>
    <message>
        <source>Open device dialog...</source>
        <translation>Apri finestra del dispositivo...</translation>
    </message>
    <message>
        <source>Opens device dialog</source>
        <translation>Apre la finestra del dispositivo</translation>
    </message>
    <message>
        <source>Refresh sensors</source>
        <translation>Aggiorna sensori</translation>
    </message>
    <message>
        <source>Refresh sensor list</source>
        <translation>Aggiorna l&apos;elenco dei sensori</translation>
    </message>
</context>
<context>
    <name>WidgetDial</name>
    <message>
        <source>Latest values</source>
        <translation>Ultimi valori</translation>
    </message>
    <message>
        <source>Values under cursor</source>
        <translation>Valori sotto il cursore</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Proprietà...</translation>
    </message>
    <message>
        <source>Remove sensor</source>
        <translation>Rimuovi sensore</translation>
    </message>
</context>
<context>
    <name>WidgetDialProperties</name>
    <message>
        <source>Dial properties</source>
        <translation>Proprietà indicatore</translation>
    </message>
    <message>
        <source>Automatic range</source>
        <translation>Intervallo automatico</translation>
    </message>
    <message>
        <source>Manual range: Maximum</source>
        <translation>Intervallo manuale: massimo</translation>
    </message>
    <message>
        <source>Manual range: Minimum</source>
        <translation>Intervallo manuale: minimo</translation>
    </message>
</context>
<context>
    <name>WidgetFactory</name>
    <message>
        <source>Model selection</source>
        <translation>Selezione modello</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Grafico</translation>
    </message>
    <message>
        <source>GPS map</source>
        <translation>Mappa GPS</translation>
    </message>
    <message>
        <source>Available telemetry</source>
        <translation>Telemetria disponibile</translation>
    </message>
    <message>
        <source>Device Explorer</source>
        <translation>Esplora dispositivi</translation>
    </message>
    <message>
        <source>Korvan RSS reader</source>
        <translation>Lettore RSS Korvan</translation>
    </message>
    <message>
        <source>Actual values</source>
        <translation>Valori attuali</translation>
    </message>
    <message>
        <source>Data table</source>
        <translation>Tabella dati</translation>
    </message>
    <message>
        <source>Dial</source>
        <translation>Indicatore</translation>
    </message>
    <message>
        <source>Artificial horizon</source>
        <translation>Orizzonte artificiale</translation>
    </message>
</context>
<context>
    <name>WidgetGraph</name>
    <message>
        <source>Graph 
Analysis</source>
        <translation>Analisi
grafico</translation>
    </message>
    <message>
        <source>Number of values</source>
        <translation>Numero di valori</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Massimo</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimo</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Mediana</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Moda</translation>
    </message>
    <message>
        <source>Variance</source>
        <translation>Varianza</translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation>Deviazione standard</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Istante iniziale</translation>
    </message>
    <message>
        <source>Initial value</source>
        <translation>Valore iniziale</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>Istante finale</translation>
    </message>
    <message>
        <source>End value</source>
        <translation>Valore finale</translation>
    </message>
    <message>
        <source>Graph Analysis</source>
        <translation>Analisi del grafico</translation>
    </message>
    <message>
        <source>Pick a sensor to analyze</source>
        <translation>Scegli un sensore da analizzare</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Analysis wasn&apos;t created</source>
        <translation>L&apos;analisi non è stata creata</translation>
    </message>
    <message>
        <source>You have reached the maximum amount of analyses you can create</source>
        <translation>Hai raggiunto il numero massimo di analisi che puoi creare</translation>
    </message>
    <message>
        <source>Graph analysis</source>
        <translation>Analisi del grafico</translation>
    </message>
    <message>
        <source>Sensor name: </source>
        <translation>Nome sensore: </translation>
    </message>
    <message>
        <source>%1: </source>
        <translation>%1: </translation>
    </message>
    <message>
        <source>Change values</source>
        <translation>Modifica valori</translation>
    </message>
    <message>
        <source>Adjust time</source>
        <translation>Regola tempo</translation>
    </message>
    <message>
        <source>Visualization menu</source>
        <translation>Menu visualizzazione</translation>
    </message>
    <message>
        <source>Show alarms (%1 items)</source>
        <translation>Mostra allarmi (totale: %1)</translation>
    </message>
    <message>
        <source>Show time grid</source>
        <translation>Mostra griglia temporale</translation>
    </message>
    <message>
        <source>Reset timeline</source>
        <translation>Ripristina asse temporale</translation>
    </message>
    <message>
        <source>Export image...</source>
        <translation>Esporta immagine...</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Bianco</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Nero</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grigio</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Proprietà...</translation>
    </message>
    <message>
        <source>Auto zoom</source>
        <translation>Intervallo automatico</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Rimuovi tutto</translation>
    </message>
</context>
<context>
    <name>WidgetGraphExport</name>
    <message>
        <source>Export image</source>
        <translation>Esporta immagine</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>Impostazioni di esportazione</translation>
    </message>
    <message>
        <source>&lt;b&gt;Exported image&lt;/b&gt;</source>
        <translation>&lt;b&gt;Immagine esportata&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Set file...</source>
        <translation>Scegli file...</translation>
    </message>
    <message>
        <source>Image width</source>
        <translation>Larghezza immagine</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Image height</source>
        <translation>Altezza immagine</translation>
    </message>
    <message>
        <source>Export PNG image</source>
        <translation>Esporta immagine PNG</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Immagini PNG (*.png)</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Il file esiste</translation>
    </message>
    <message>
        <source>File exists. Overwrite?</source>
        <translation>Il file esiste già. Sovrascriverlo?</translation>
    </message>
    <message>
        <source>Ouf of memory</source>
        <translation>Memoria insufficiente</translation>
    </message>
    <message>
        <source>Unable to allocate enough memory for the image. Image resolution may be too large.</source>
        <translation>Impossibile allocare memoria sufficiente per l&apos;immagine. La risoluzione potrebbe essere troppo alta.</translation>
    </message>
    <message>
        <source>Unable to save the image to %1: %2</source>
        <translation>Impossibile salvare l&apos;immagine in %1: %2</translation>
    </message>
</context>
<context>
    <name>WidgetGraphProperties</name>
    <message>
        <source>Visual appearance</source>
        <translation>Aspetto</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Set color...</source>
        <translation>Scegli colore...</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Spessore linea</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Fill chart</source>
        <translation>Riempi grafico</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>[Y] axis properties</source>
        <translation>Proprietà asse [Y]</translation>
    </message>
    <message>
        <source>Shows grid on Y axis</source>
        <translation>Mostra la griglia sull&apos;asse Y</translation>
    </message>
    <message>
        <source>Show grid</source>
        <translation>Mostra griglia</translation>
    </message>
    <message>
        <source>Lock the range against accidental changes</source>
        <translation>Blocca l&apos;intervallo contro modifiche accidentali</translation>
    </message>
    <message>
        <source>Lock [Y] axis</source>
        <translation>Blocca asse [Y]</translation>
    </message>
    <message>
        <source>Automatic range</source>
        <translation>Intervallo automatico</translation>
    </message>
    <message>
        <source>Manual range: Maximum</source>
        <translation>Intervallo manuale: massimo</translation>
    </message>
    <message>
        <source>Manual range: Minimum</source>
        <translation>Intervallo manuale: minimo</translation>
    </message>
    <message>
        <source>Convert to unit</source>
        <translation>Converti in unità</translation>
    </message>
    <message>
        <source>Set the units to be displayed</source>
        <translation>Imposta le unità da mostrare</translation>
    </message>
    <message>
        <source>Set as default sensor properties</source>
        <translation>Imposta come proprietà predefinite del sensore</translation>
    </message>
    <message>
        <source>Chart properties: %1</source>
        <translation>Proprietà grafico: %1</translation>
    </message>
</context>
<context>
    <name>WidgetHorizon</name>
    <message>
        <source>Properties</source>
        <translation>Proprietà</translation>
    </message>
</context>
<context>
    <name>WidgetHorizonProperties</name>
    <message>
        <source>Horizon properties</source>
        <translation>Proprietà orizzonte</translation>
    </message>
    <message>
        <source>Selected sensors</source>
        <translation>Sensori selezionati</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Rollio</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Beccheggio</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Non impostato</translation>
    </message>
</context>
<context>
    <name>WidgetLogSensors</name>
    <message>
        <source>Export to KML...</source>
        <translation>Esporta in KML...</translation>
    </message>
    <message>
        <source>Exports the GPS path to KML</source>
        <translation>Esporta il percorso GPS in KML</translation>
    </message>
    <message>
        <source>Delete sensors</source>
        <translation>Elimina sensori</translation>
    </message>
    <message>
        <source>Delete sensor list</source>
        <translation>Elimina l&apos;elenco dei sensori</translation>
    </message>
    <message>
        <source>Realtime logging</source>
        <translation>Registrazione in tempo reale</translation>
    </message>
    <message>
        <source>Start/stop real-time logging</source>
        <translation>Avvia/ferma la registrazione in tempo reale</translation>
    </message>
</context>
<context>
    <name>WidgetMaps</name>
    <message>
        <source>Map tiles are unavailable: the map service cannot be reached. Only tiles kept from earlier are shown.</source>
        <translation>Tessere della mappa non disponibili: il servizio mappe non è raggiungibile. Vengono mostrate solo le tessere salvate in precedenza.</translation>
    </message>
</context>
<context>
    <name>WidgetMapsProperties</name>
    <message>
        <source>Map properties</source>
        <translation>Proprietà mappa</translation>
    </message>
    <message>
        <source>Restrict displayed route</source>
        <translation>Limita il percorso mostrato</translation>
    </message>
    <message>
        <source>Change line color</source>
        <translation>Cambia colore linea</translation>
    </message>
    <message>
        <source>Position sensor</source>
        <translation>Sensore di posizione</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitudine</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitudine</translation>
    </message>
    <message>
        <source>Display only last</source>
        <translation>Mostra solo gli ultimi</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Colore linea</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Sensore</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valore</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Non impostato</translation>
    </message>
</context>
<context>
    <name>WidgetModel</name>
    <message>
        <source>Library</source>
        <translation>Libreria</translation>
    </message>
    <message>
        <source>New model</source>
        <translation>Nuovo modello</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Nuova cartella</translation>
    </message>
    <message>
        <source>Models</source>
        <translation>Modelli</translation>
    </message>
    <message>
        <source>Create model...</source>
        <translation>Crea modello...</translation>
    </message>
    <message>
        <source>Edit model...</source>
        <translation>Modifica modello...</translation>
    </message>
    <message>
        <source>Delete model</source>
        <translation>Elimina modello</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Cartelle</translation>
    </message>
    <message>
        <source>Create folder...</source>
        <translation>Crea cartella...</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Elimina cartella</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Export log file</source>
        <translation>Esporta file di log</translation>
    </message>
    <message>
        <source>Delete file</source>
        <translation>Elimina file</translation>
    </message>
    <message>
        <source>Model name:</source>
        <translation>Nome modello:</translation>
    </message>
    <message>
        <source>[New model]</source>
        <translation>[Nuovo modello]</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to create the model&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Impossibile creare il modello&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Really delete model and all its associated data?</source>
        <translation>Eliminare davvero il modello e tutti i dati associati?</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to delete the model&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Impossibile eliminare il modello&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Folder name:</source>
        <translation>Nome cartella:</translation>
    </message>
    <message>
        <source>Really delete folder and all its contents?</source>
        <translation>Eliminare davvero la cartella e tutto il suo contenuto?</translation>
    </message>
    <message>
        <source>Really delete the log file?</source>
        <translation>Eliminare davvero il file di log?</translation>
    </message>
    <message>
        <source>Save as Log file</source>
        <translation>Salva come file di log</translation>
    </message>
    <message>
        <source>LOG files (*.log);;All files(*.*)</source>
        <translation>File LOG (*.log);;Tutti i file(*.*)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Log file doesn&apos;t exist</source>
        <translation>&lt;b&gt;Impossibile esportare il file di log&lt;/b&gt;&lt;br&gt;Il file di log non esiste</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Error writing to disk</source>
        <translation>&lt;b&gt;Impossibile esportare il file di log&lt;/b&gt;&lt;br&gt;Errore di scrittura su disco</translation>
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
        <translation>Troppi reindirizzamenti.</translation>
    </message>
    <message>
        <source>The news could not be loaded: %1</source>
        <translation>Impossibile caricare le notizie: %1</translation>
    </message>
    <message>
        <source>the server answered with status %1.</source>
        <translation>il server ha risposto con lo stato %1.</translation>
    </message>
    <message>
        <source>&lt;tr class=&quot;%3&quot;&gt;&lt;td class=&quot;article&quot;&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;table cellpadding=&quot;5&quot;&gt;&lt;tr&gt;&lt;td bgcolor=&quot;#ffffff&quot; valign=&quot;middle&quot;&gt;%5&lt;/td&gt;&lt;td  valign=&quot;top&quot;&gt;&lt;div align=&quot;justify&quot;&gt;%4&lt;/div&gt;&lt;div align=&quot;right&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Detail&lt;/a&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;</source>
        <translation>&lt;tr class=&quot;%3&quot;&gt;&lt;td class=&quot;article&quot;&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;table cellpadding=&quot;5&quot;&gt;&lt;tr&gt;&lt;td bgcolor=&quot;#ffffff&quot; valign=&quot;middle&quot;&gt;%5&lt;/td&gt;&lt;td  valign=&quot;top&quot;&gt;&lt;div align=&quot;justify&quot;&gt;%4&lt;/div&gt;&lt;div align=&quot;right&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Dettagli&lt;/a&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;</translation>
    </message>
    <message>
        <source>the feed is not valid RSS (line %1: %2).</source>
        <translation>il feed non è un RSS valido (riga %1: %2).</translation>
    </message>
    <message>
        <source>the feed holds no news items.</source>
        <translation>il feed non contiene notizie.</translation>
    </message>
</context>
<context>
    <name>WidgetValuesQuick</name>
    <message>
        <source>Latest values</source>
        <translation>Ultimi valori</translation>
    </message>
    <message>
        <source>Values under cursor</source>
        <translation>Valori sotto il cursore</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot;</source>
        <translation>Rimuovi &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Rimuovi tutto</translation>
    </message>
</context>
<context>
    <name>WidgetZetaBusConfig</name>
    <message>
        <source>Zeta Bus Device Properties</source>
        <translation>Proprietà dispositivo Zeta Bus</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Error loading device configuration file: %1</source>
        <translation>Errore nel caricamento del file di configurazione del dispositivo: %1</translation>
    </message>
    <message>
        <source>%1 :: Zeta Bus</source>
        <translation>%1 :: Zeta Bus</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Informazioni dispositivo</translation>
    </message>
    <message>
        <source>&lt;b&gt;Execude command?&lt;/b&gt;&lt;p&gt;- %1&lt;/p&gt;</source>
        <translation>&lt;b&gt;Eseguire il comando?&lt;/b&gt;&lt;p&gt;- %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Device error</source>
        <translation>Errore del dispositivo</translation>
    </message>
    <message>
        <source>Error executing command</source>
        <translation>Errore nell&apos;esecuzione del comando</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Canale %1</translation>
    </message>
</context>
<context>
    <name>WidgetZetaBusParams</name>
    <message>
        <source>Zeta Bus Device Properties</source>
        <translation>Proprietà dispositivo Zeta Bus</translation>
    </message>
    <message>
        <source>Import settings from file...</source>
        <translation>Importa impostazioni da file...</translation>
    </message>
    <message>
        <source>Export settings to file...</source>
        <translation>Esporta impostazioni in file...</translation>
    </message>
    <message>
        <source>RW values are editable in test mode.</source>
        <translation>I valori RW sono modificabili in modalità test.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Error loading device configuration file: %1</source>
        <translation>Errore nel caricamento del file di configurazione del dispositivo: %1</translation>
    </message>
    <message>
        <source>Zeta Bus Device Properties: %1</source>
        <translation>Proprietà dispositivo Zeta Bus: %1</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Informazioni dispositivo</translation>
    </message>
    <message>
        <source>Device error</source>
        <translation>Errore del dispositivo</translation>
    </message>
</context>
<context>
    <name>WizardPrompt</name>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
</context>
<context>
    <name>ZetaBus</name>
    <message>
        <source>JSON files (*.jsn);;All files(*.*)</source>
        <translation>File JSON (*.jsn);;Tutti i file(*.*)</translation>
    </message>
</context>
<context>
    <name>ZetaBusTableModel</name>
    <message>
        <source>Address</source>
        <translation>Indirizzo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valore</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Proprietà</translation>
    </message>
</context>
<context>
    <name>ZetaChannel</name>
    <message>
        <source>Ch. </source>
        <translation>Can. </translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/D</translation>
    </message>
</context>
<context>
    <name>ZetaRoot</name>
    <message>
        <source>&lt;&lt; Import settings</source>
        <translation>&lt;&lt; Importa impostazioni</translation>
    </message>
    <message>
        <source>Export settings &gt;&gt;</source>
        <translation>Esporta impostazioni &gt;&gt;</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Caricamento</translation>
    </message>
</context>
</TS>
