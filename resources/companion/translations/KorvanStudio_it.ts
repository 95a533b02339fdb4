<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>Config</name>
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
        <translation>&lt;b&gt;La libreria dei modelli e dei log è danneggiata&lt;/b&gt;&lt;br&gt;%1&lt;br&gt;&lt;br&gt;File: %2&lt;br&gt;&lt;br&gt;Non vi è stato scritto nulla. Lasciala così com'è (viene solo letta e nella libreria non si può salvare nulla), oppure crea una nuova libreria vuota; il file danneggiato viene allora conservato accanto come &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>Keep it as it is</source>
        <translation>Lasciala così com'è</translation>
    </message>
    <message>
        <source>Start a new library</source>
        <translation>Crea una nuova libreria</translation>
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
    <name>DialogLoadLayout</name>
    <message>
        <source>Select layout</source>
        <translation>Seleziona layout</translation>
    </message>
    <message>
        <source>Select layout from the list</source>
        <translation>Seleziona un layout dall'elenco</translation>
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
    <name>LogFileLoader</name>
    <message>
        <source>Sensor</source>
        <translation>Sensore</translation>
    </message>
</context>
<context>
    <name>Logger</name>
    <message>
        <source>Application exit</source>
        <translation>Uscita dall'applicazione</translation>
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
        <translation>Chiude l'applicazione</translation>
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
        <translation>Procedura guidata trasmittente</translation>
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
        <translation>La ricerca delle versioni di prova è attiva! Avviare con il parametro "-disabletest" per disattivarla.</translation>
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
        <translation>Impossibile salvare i dati dell'applicazione</translation>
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
</context>
<context>
    <name>ModelFolderTree</name>
    <message>
        <source>No log data stored: delete this entry</source>
        <translation>Nessun dato di log salvato: elimina questa voce</translation>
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
    <name>TelemetryMessage</name>
    <message>
        <source>Alarm: %1</source>
        <translation>Allarme: %1</translation>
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
</TS>
