<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AbstractDownloader</name>
    <message>
        <source>Unable to store the downloaded data.</source>
        <translation>Impossible d&apos;enregistrer les données téléchargées.</translation>
    </message>
    <message>
        <source>The download is larger than %1 and was stopped.</source>
        <translation>Le téléchargement dépasse %1 et a été interrompu.</translation>
    </message>
</context>
<context>
    <name>AppDownloader</name>
    <message>
        <source>The destination &quot;%1&quot; is not a path in the transmitter&apos;s Apps folder.</source>
        <translation>La destination « %1 » n&apos;est pas un chemin dans le dossier Apps de l&apos;émetteur.</translation>
    </message>
    <message>
        <source>Unable to create folder %1.</source>
        <translation>Impossible de créer le dossier %1.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; hash validation failed.</source>
        <translation>La vérification de la somme de contrôle du fichier « %1 » a échoué.</translation>
    </message>
    <message>
        <source>Unable to save output file &apos;%1&apos;.</source>
        <translation>Impossible d&apos;enregistrer le fichier de sortie « %1 ».</translation>
    </message>
    <message>
        <source>Download aborted.</source>
        <translation>Téléchargement interrompu.</translation>
    </message>
</context>
<context>
    <name>AppManagerPage</name>
    <message>
        <source>Lua App Manager</source>
        <translation>Gestionnaire d&apos;apps Lua</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>AppManagerPages</name>
    <message>
        <source>Lua App Manager</source>
        <translation>Gestionnaire d&apos;apps Lua</translation>
    </message>
    <message>
        <source>Manage Lua applications in your Arvex transmitter.</source>
        <translation>Gérer les applications Lua de votre émetteur Arvex.</translation>
    </message>
</context>
<context>
    <name>AppsListDelegate</name>
    <message>
        <source>Author: %1</source>
        <translation>Auteur : %1</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version : %1</translation>
    </message>
    <message>
        <source>Supported transmitters:</source>
        <translation>Émetteurs pris en charge :</translation>
    </message>
</context>
<context>
    <name>AppsListModel</name>
    <message>
        <source>Apps list already contains an app with the same filename as another app in source &quot;%1&quot;. This source will be ignored.</source>
        <translation>La liste contient déjà une app portant le même nom de fichier qu&apos;une app de la source « %1 ». Cette source sera ignorée.</translation>
    </message>
    <message>
        <source>Source &quot;%1&quot; is not valid app source. This source contains more apps with the same filename and will be ignored.</source>
        <translation>La source « %1 » n&apos;est pas une source d&apos;apps valide. Elle contient plusieurs apps portant le même nom de fichier et sera ignorée.</translation>
    </message>
    <message>
        <source>Source &quot;%1&quot; is not valid app source.</source>
        <translation>La source « %1 » n&apos;est pas une source d&apos;apps valide.</translation>
    </message>
    <message>
        <source>Source &quot;%1&quot;: these apps have no main file (a &quot;.lua&quot; or &quot;.lc&quot; file directly in &quot;Apps&quot;) and are not listed: %2.</source>
        <translation>Source « %1 » : ces apps n&apos;ont pas de fichier principal (un fichier « .lua » ou « .lc » directement dans « Apps ») et ne sont pas listées : %2.</translation>
    </message>
</context>
<context>
    <name>AppsManager</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Désinstaller</translation>
    </message>
    <message>
        <source>Show only installed</source>
        <translation>Afficher seulement les installées</translation>
    </message>
    <message>
        <source>Show only compatible</source>
        <translation>Afficher seulement les compatibles</translation>
    </message>
    <message>
        <source>Show only updatable</source>
        <translation>Afficher seulement celles à mettre à jour</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>%1 applications found.</source>
        <translation>Applications trouvées : %1.</translation>
    </message>
    <message>
        <source>Author: %1</source>
        <translation>Auteur : %1</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version : %1</translation>
    </message>
    <message>
        <source>Updating: %1.</source>
        <translation>Mise à jour : %1.</translation>
    </message>
    <message>
        <source>Installing: %1.</source>
        <translation>Installation : %1.</translation>
    </message>
    <message>
        <source>%1 has been successfully installed.</source>
        <translation>%1 a été installée avec succès.</translation>
    </message>
    <message>
        <source>Failed to install %1.</source>
        <translation>Échec de l&apos;installation de %1.</translation>
    </message>
    <message>
        <source>Removing: %1.</source>
        <translation>Suppression : %1.</translation>
    </message>
    <message>
        <source>%1 has been successfully uninstalled.</source>
        <translation>%1 a été désinstallée avec succès.</translation>
    </message>
    <message>
        <source>Failed to uninstall %1.</source>
        <translation>Échec de la désinstallation de %1.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Apps lists could not be loaded: %1</source>
        <translation>Les listes d&apos;apps n&apos;ont pas pu être chargées : %1</translation>
    </message>
    <message>
        <source>An error occurred while downloading Lua-apps list. Try again later.</source>
        <translation>Une erreur s&apos;est produite lors du téléchargement de la liste des apps Lua. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>Error message:</source>
        <translation>Message d&apos;erreur :</translation>
    </message>
    <message>
        <source>Loading apps...</source>
        <translation>Chargement des apps...</translation>
    </message>
</context>
<context>
    <name>BackupBackupProgressPage</name>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Sauvegarde de l&apos;émetteur Arvex</translation>
    </message>
    <message>
        <source>Do you really want to cancel the backup process?</source>
        <translation>Voulez-vous vraiment annuler la sauvegarde ?</translation>
    </message>
    <message>
        <source>There was an error during creating the backup in database. Database might be corrupted. Try again later.</source>
        <translation>Une erreur s&apos;est produite lors de la création de la sauvegarde dans la base de données. La base de données est peut-être endommagée. Réessayez plus tard.</translation>
    </message>
</context>
<context>
    <name>BackupFinishPage</name>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Sauvegarde de l&apos;émetteur Arvex</translation>
    </message>
    <message>
        <source>The transmitter backup has been successfully created.</source>
        <translation>La sauvegarde de l&apos;émetteur a été créée avec succès.</translation>
    </message>
</context>
<context>
    <name>BackupInformationPage</name>
    <message>
        <source>Save backup to internal database (in this PC)</source>
        <translation>Enregistrer la sauvegarde dans la base de données interne (sur ce PC)</translation>
    </message>
    <message>
        <source>Backup name</source>
        <translation>Nom de la sauvegarde</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Save backup to a file</source>
        <translation>Enregistrer la sauvegarde dans un fichier</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Sauvegarde de l&apos;émetteur Arvex</translation>
    </message>
    <message>
        <source>Back up</source>
        <translation>Sauvegarder</translation>
    </message>
    <message>
        <source>Backup location</source>
        <translation>Emplacement de la sauvegarde</translation>
    </message>
    <message>
        <source>Backup contents</source>
        <translation>Contenu de la sauvegarde</translation>
    </message>
    <message>
        <source>Backup file</source>
        <translation>Fichier de sauvegarde</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Please enter the backup name.</source>
        <translation>Veuillez saisir le nom de la sauvegarde.</translation>
    </message>
    <message>
        <source>Backup too large.</source>
        <translation>Sauvegarde trop volumineuse.</translation>
    </message>
    <message>
        <source>Size of selected files is more than %1. Maximum allowed backup size for a database storage is %2. Deselect unnecessary files or save backup to a file.</source>
        <translation>Les fichiers choisis dépassent %1. Une sauvegarde dans la base de données ne peut pas dépasser %2. Désélectionnez les fichiers inutiles ou enregistrez la sauvegarde dans un fichier.</translation>
    </message>
    <message>
        <source>Large backup.</source>
        <translation>Sauvegarde volumineuse.</translation>
    </message>
    <message>
        <source>It&apos;s recommended to keep the backup size in database under %1 but size of selected files is actually %2. Do you want to continue?</source>
        <translation>Il est conseillé de garder une sauvegarde dans la base de données sous %1, mais les fichiers choisis font %2. Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Invalid file location entered.</source>
        <translation>Emplacement de fichier saisi non valide.</translation>
    </message>
    <message>
        <source>Invalid file name entered.</source>
        <translation>Nom de fichier saisi non valide.</translation>
    </message>
</context>
<context>
    <name>BackupIntroPage</name>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Sauvegarde de l&apos;émetteur Arvex</translation>
    </message>
    <message>
        <source>This wizard will guide you through a backup process of your Korvan Arvex transmitter.</source>
        <translation>Cet assistant vous guide pas à pas dans la sauvegarde de votre émetteur Korvan Arvex.</translation>
    </message>
</context>
<context>
    <name>BackupPages</name>
    <message>
        <source>Transmitter Backup</source>
        <translation>Sauvegarde de l&apos;émetteur</translation>
    </message>
    <message>
        <source>Helps you to create a backup of your transmitter.</source>
        <translation>Vous aide à créer une sauvegarde de votre émetteur.</translation>
    </message>
</context>
<context>
    <name>BackupScope</name>
    <message>
        <source>Minimal</source>
        <translation>Minimale</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Complète</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisée</translation>
    </message>
</context>
<context>
    <name>BackupSelectionPage</name>
    <message>
        <source>Select backup type:</source>
        <translation>Choisissez le type de sauvegarde :</translation>
    </message>
    <message>
        <source>Arvex Transmitter Backup</source>
        <translation>Sauvegarde de l&apos;émetteur Arvex</translation>
    </message>
</context>
<context>
    <name>BackupWorker</name>
    <message>
        <source>Could not create backup file, backup process will be aborted. Try again later.</source>
        <translation>Le fichier de sauvegarde n&apos;a pas pu être créé, la sauvegarde va être interrompue. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>Impossible d&apos;ouvrir le fichier</translation>
    </message>
    <message>
        <source>There was an error during creating backup in database. Database might be corrupted. Try again later.</source>
        <translation>Une erreur s&apos;est produite lors de la création de la sauvegarde dans la base de données. La base de données est peut-être endommagée. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>There was an error during creating backup file</source>
        <translation>Une erreur s&apos;est produite lors de la création du fichier de sauvegarde</translation>
    </message>
</context>
<context>
    <name>BackupsModel</name>
    <message>
        <source>Backup name</source>
        <translation>Nom de la sauvegarde</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Émetteur</translation>
    </message>
    <message>
        <source>Creation date</source>
        <translation>Date de création</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
</context>
<context>
    <name>CProgTabs</name>
    <message>
        <source>%1. %2 Version %3</source>
        <translation>%1. %2 version %3</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>The library is damaged and only read: nothing can be stored in it, changed or deleted.</source>
        <translation>La bibliothèque est endommagée et seulement lue : rien ne peut y être enregistré, modifié ou supprimé.</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Damaged library</source>
        <translation>Bibliothèque endommagée</translation>
    </message>
    <message>
        <source>&lt;b&gt;The library of models and logs is damaged&lt;/b&gt;&lt;br&gt;%1&lt;br&gt;&lt;br&gt;File: %2&lt;br&gt;&lt;br&gt;Nothing has been written into it. Keep it as it is (it is only read, and nothing can be stored in the library), or start a new, empty library; the damaged file is then kept beside it as &quot;%3&quot;.</source>
        <translation>&lt;b&gt;La bibliothèque des modèles et des journaux est endommagée&lt;/b&gt;&lt;br&gt;%1&lt;br&gt;&lt;br&gt;Fichier : %2&lt;br&gt;&lt;br&gt;Rien n&apos;y a été écrit. Gardez-la telle quelle (elle est alors seulement lue, et rien ne peut être enregistré dans la bibliothèque), ou créez une nouvelle bibliothèque vide ; le fichier endommagé est alors conservé à côté sous le nom « %3 ».</translation>
    </message>
    <message>
        <source>Keep it as it is</source>
        <translation>La garder telle quelle</translation>
    </message>
    <message>
        <source>Start a new library</source>
        <translation>Créer une nouvelle bibliothèque</translation>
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
        <translation>Temps</translation>
    </message>
    <message>
        <source>Exporting to CSV file...</source>
        <translation>Export vers un fichier CSV...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Exporting to Excel file...</source>
        <translation>Export vers un fichier Excel...</translation>
    </message>
</context>
<context>
    <name>DatabaseManager</name>
    <message>
        <source>Database reinitialization</source>
        <translation>Réinitialisation de la base de données</translation>
    </message>
</context>
<context>
    <name>DeviceRecordsModel</name>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
</context>
<context>
    <name>DeviceUpdater</name>
    <message>
        <source>Error getting device info</source>
        <translation>Erreur lors de la lecture des informations de l&apos;appareil</translation>
    </message>
    <message>
        <source>Connected: ID = [%1:%2], Firmware ver.: &lt;b&gt;%3&lt;/b&gt; &lt;i&gt;(HW=%4, BL=%5)&lt;/i&gt;</source>
        <translation>Connecté : ID = [%1:%2], version firmware : &lt;b&gt;%3&lt;/b&gt; &lt;i&gt;(HW=%4, BL=%5)&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Device Disconnected</source>
        <translation>Appareil déconnecté</translation>
    </message>
    <message>
        <source>Update finished</source>
        <translation>Mise à jour terminée</translation>
    </message>
    <message>
        <source>Please reconnect your device to the USB Adapter.</source>
        <translation>Veuillez reconnecter votre appareil à l&apos;adaptateur USB.</translation>
    </message>
    <message>
        <source>Device detected</source>
        <translation>Appareil détecté</translation>
    </message>
    <message>
        <source>Invalid update file.</source>
        <translation>Fichier de mise à jour non valide.</translation>
    </message>
    <message>
        <source>Unable to open the update file.</source>
        <translation>Impossible d&apos;ouvrir le fichier de mise à jour.</translation>
    </message>
    <message>
        <source>Error while programming the device.</source>
        <translation>Erreur lors de la programmation de l&apos;appareil.</translation>
    </message>
    <message>
        <source>Error while programming the device. Retrying.</source>
        <translation>Erreur lors de la programmation de l&apos;appareil. Nouvel essai.</translation>
    </message>
</context>
<context>
    <name>Dial</name>
    <message>
        <source>Drag sensor param here</source>
        <translation>Glissez un paramètre ici</translation>
    </message>
</context>
<context>
    <name>DialogConfig</name>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Thème</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Apps sources</source>
        <translation>Sources d&apos;apps</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Note: The language change will take effect after restart!</source>
        <translation>Remarque : la nouvelle langue s&apos;applique après un redémarrage !</translation>
    </message>
    <message>
        <source>Select communication port</source>
        <translation>Choisir le port de communication</translation>
    </message>
    <message>
        <source>COM Port</source>
        <translation>Port COM</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>Select joystick</source>
        <translation>Choisir le joystick</translation>
    </message>
    <message>
        <source>Use joystick</source>
        <translation>Utiliser le joystick</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Delete program cache</source>
        <translation>Vider le cache du programme</translation>
    </message>
    <message>
        <source>Delete cached sensors</source>
        <translation>Supprimer les capteurs en cache</translation>
    </message>
    <message>
        <source>Delete cached maps</source>
        <translation>Supprimer les cartes en cache</translation>
    </message>
    <message>
        <source>Delete cached firmware updates</source>
        <translation>Supprimer les mises à jour firmware en cache</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Open &quot;Transmitter Wizard&quot; after connecting the transmitter</source>
        <translation>Ouvrir « Assistant émetteur » après la connexion de l&apos;émetteur</translation>
    </message>
    <message>
        <source>Check for updates on startup</source>
        <translation>Rechercher des mises à jour au démarrage</translation>
    </message>
    <message>
        <source>Info: One repository per line in the following format:&lt;br&gt;&lt;a href=&quot;https://update.korvan-models.com/apps/apps.json&quot;&gt;https://update.korvan-models.com/apps/apps.json&lt;/a&gt;</source>
        <translation>Info : une source par ligne, au format suivant :&lt;br&gt;&lt;a href=&quot;https://update.korvan-models.com/apps/apps.json&quot;&gt;https://update.korvan-models.com/apps/apps.json&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Test (%1)</source>
        <translation>Tester (%1)</translation>
    </message>
    <message>
        <source>Opened</source>
        <translation>ouvert</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>fermé</translation>
    </message>
    <message>
        <source>Device: %1</source>
        <translation>Appareil : %1</translation>
    </message>
    <message>
        <source>sensors</source>
        <translation>capteurs</translation>
    </message>
    <message>
        <source>maps</source>
        <translation>cartes</translation>
    </message>
    <message>
        <source>firmware updates</source>
        <translation>mises à jour firmware</translation>
    </message>
    <message>
        <source>deleted: %1</source>
        <translation>supprimé : %1</translation>
    </message>
    <message>
        <source>not deleted: %1</source>
        <translation>non supprimé : %1</translation>
    </message>
    <message>
        <source>Delete cache (%1)</source>
        <translation>Vider le cache (%1)</translation>
    </message>
</context>
<context>
    <name>DialogEditLog</name>
    <message>
        <source>Edit log file</source>
        <translation>Modifier le fichier journal</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save the log file&apos;s properties&lt;/b&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;enregistrer les propriétés du fichier journal&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>DialogKMLExport</name>
    <message>
        <source>KML Export Properties</source>
        <translation>Propriétés de l&apos;export KML</translation>
    </message>
    <message>
        <source>Coordinate properties</source>
        <translation>Coordonnées</translation>
    </message>
    <message>
        <source>GPS Latitude</source>
        <translation>Latitude GPS</translation>
    </message>
    <message>
        <source>GPS Longitude</source>
        <translation>Longitude GPS</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Altitude</translation>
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
        <translation>Choisir une disposition</translation>
    </message>
    <message>
        <source>Select layout from the list</source>
        <translation>Choisir une disposition dans la liste</translation>
    </message>
    <message>
        <source>Delete layout</source>
        <translation>Supprimer la disposition</translation>
    </message>
    <message>
        <source>Date: %1&lt;br&gt;%2</source>
        <translation>Date : %1&lt;br&gt;%2</translation>
    </message>
    <message>
        <source>d-M-yyyy</source>
        <translation>d/M/yyyy</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2&lt;br&gt;&lt;br&gt;&lt;i&gt;Created: %3&lt;/i&gt;</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2&lt;br&gt;&lt;br&gt;&lt;i&gt;Créée le : %3&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Really delete layout?</source>
        <translation>Supprimer vraiment la disposition ?</translation>
    </message>
    <message>
        <source>Layout error</source>
        <translation>Erreur de disposition</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to delete the layout&lt;/b&gt;</source>
        <translation>&lt;b&gt;Impossible de supprimer la disposition&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>DialogLoadLog</name>
    <message>
        <source>Save log file to database</source>
        <translation>Enregistrer le fichier journal dans la base</translation>
    </message>
    <message>
        <source>Hint: Select a model first.</source>
        <translation>Conseil : choisissez d&apos;abord un modèle.</translation>
    </message>
    <message>
        <source>d-M-yyyy hh:mm:ss</source>
        <translation>d/M/yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to store the log in the library&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Impossible d&apos;enregistrer le journal dans la bibliothèque&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Log properties</source>
        <translation>Propriétés du journal</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Assign model and folder</source>
        <translation>Attribuer un modèle et un dossier</translation>
    </message>
</context>
<context>
    <name>DialogLoadLogs</name>
    <message>
        <source>&lt;b&gt;Unable to store the log in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;enregistrer le journal dans la bibliothèque :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Stored before it:&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>Enregistrés avant celui-ci :&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Assign model and folder</source>
        <translation>Attribuer un modèle et un dossier</translation>
    </message>
</context>
<context>
    <name>DialogLumex</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Enregistrements</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>No records found.</source>
        <translation>Aucun enregistrement trouvé.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Lumex Import</source>
        <translation>Import Lumex</translation>
    </message>
    <message>
        <source>Lumex Importer Error</source>
        <translation>Erreur de l&apos;import Lumex</translation>
    </message>
    <message>
        <source>Error loading data record</source>
        <translation>Erreur de chargement de l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>DialogRvMaxel</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Enregistrements</translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation>Fichiers audio</translation>
    </message>
    <message>
        <source>Ravlet screen</source>
        <translation>Écran Ravlet</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Ravlet Maxel Dialog</source>
        <translation>Ravlet Maxel</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Ravlet Maxel Error</source>
        <translation>Erreur Ravlet Maxel</translation>
    </message>
    <message>
        <source>Error loading data record</source>
        <translation>Erreur de chargement de l&apos;enregistrement</translation>
    </message>
</context>
<context>
    <name>DialogSaveLayout</name>
    <message>
        <source>Save layout to database</source>
        <translation>Enregistrer la disposition dans la base</translation>
    </message>
    <message>
        <source>Save layout</source>
        <translation>Enregistrer la disposition</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Layout name</source>
        <translation>Nom de la disposition</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Please set the layout name</source>
        <translation>Veuillez saisir le nom de la disposition</translation>
    </message>
    <message>
        <source>Layout error</source>
        <translation>Erreur de disposition</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;enregistrer la disposition :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
</context>
<context>
    <name>DialogUpdater</name>
    <message>
        <source>Device Updater</source>
        <translation>Mise à jour des appareils</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Selected port:</source>
        <translation>Port choisi :</translation>
    </message>
    <message>
        <source>Clear text</source>
        <translation>Effacer le texte</translation>
    </message>
    <message>
        <source>Selected update</source>
        <translation>Mise à jour choisie</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Select a file...</source>
        <translation>Choisir un fichier...</translation>
    </message>
    <message>
        <source>Next device...</source>
        <translation>Appareil suivant...</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Vue d&apos;ensemble</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Filter devices using wildcards&lt;br/&gt;* - matches zero or more of any characters&lt;br/&gt;? - matches any single character&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Filtrer les appareils avec des jokers&lt;br/&gt;* - remplace zéro, un ou plusieurs caractères&lt;br/&gt;? - remplace un seul caractère&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Clears the Filter</source>
        <translation>Efface le filtre</translation>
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
        <translation>Nom</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Setting updater mode</source>
        <translation>Passage en mode mise à jour</translation>
    </message>
    <message>
        <source>Serial port closed</source>
        <translation>Port série fermé</translation>
    </message>
    <message>
        <source>Device database doesn&apos;t exist</source>
        <translation>La base de données des appareils n&apos;existe pas</translation>
    </message>
    <message>
        <source>yyyy-M-d hh:mm:ss</source>
        <translation>d/M/yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Update not found</source>
        <translation>Aucune mise à jour trouvée</translation>
    </message>
    <message>
        <source>Open update file</source>
        <translation>Ouvrir un fichier de mise à jour</translation>
    </message>
    <message>
        <source>Binary files (*.bin)</source>
        <translation>Fichiers binaires (*.bin)</translation>
    </message>
    <message>
        <source>Custom update file. Press &lt;b&gt;Update&lt;/b&gt; to start the update.</source>
        <translation>Fichier de mise à jour personnalisé. Appuyez sur &lt;b&gt;Mise à jour&lt;/b&gt; pour la lancer.</translation>
    </message>
</context>
<context>
    <name>FontConverter</name>
    <message>
        <source>Font Converter</source>
        <translation>Convertisseur de polices</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Police :</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Demibold</source>
        <translation>Demi-gras</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Extra-gras</translation>
    </message>
    <message>
        <source>Font Height:</source>
        <translation>Hauteur :</translation>
    </message>
    <message>
        <source>Monochromatic</source>
        <translation>Monochrome</translation>
    </message>
    <message>
        <source>4bit Aplha</source>
        <translation>Alpha 4 bits</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Save (.h)</source>
        <translation>Enregistrer (.h)</translation>
    </message>
    <message>
        <source>Analzye File</source>
        <translation>Analyser un fichier</translation>
    </message>
    <message>
        <source>Language code:</source>
        <translation>Code de langue :</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Largeur :</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Hauteur :</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Décalage</translation>
    </message>
    <message>
        <source>Sharpen:</source>
        <translation>Netteté :</translation>
    </message>
    <message>
        <source>Open language file</source>
        <translation>Ouvrir un fichier de langue</translation>
    </message>
    <message>
        <source>Language files (*.jsn);;All files(*.*)</source>
        <translation>Fichiers de langue (*.jsn);;Tous les fichiers(*.*)</translation>
    </message>
    <message>
        <source>Save header file</source>
        <translation>Enregistrer le fichier d&apos;en-tête</translation>
    </message>
    <message>
        <source>Header files (*.h);;All files(*.*)</source>
        <translation>Fichiers d&apos;en-tête (*.h);;Tous les fichiers(*.*)</translation>
    </message>
    <message>
        <source>Error operation</source>
        <translation>Erreur d&apos;opération</translation>
    </message>
    <message>
        <source>Error font header: Unable to open file</source>
        <translation>Erreur d&apos;en-tête de police : impossible d&apos;ouvrir le fichier</translation>
    </message>
    <message>
        <source>Error font binary: %1 bytes, a font file must stay below %2 bytes</source>
        <translation>Erreur de police binaire : %1 octets, un fichier de police doit rester sous %2 octets</translation>
    </message>
    <message>
        <source>Error font binary: Unable to open file</source>
        <translation>Erreur de police binaire : impossible d&apos;ouvrir le fichier</translation>
    </message>
</context>
<context>
    <name>FormAbout</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Built with Qt %1 by %2 on %3</source>
        <translation>Compilé avec Qt %1 et %2 le %3</translation>
    </message>
</context>
<context>
    <name>IntroPage</name>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>LogFileLoader</name>
    <message>
        <source>Sensor</source>
        <translation>Capteur</translation>
    </message>
</context>
<context>
    <name>LoggedProgressPage</name>
    <message>
        <source>Show details</source>
        <translation>Afficher les détails</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Masquer les détails</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Finished.</source>
        <translation>Terminé.</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>Annulé.</translation>
    </message>
</context>
<context>
    <name>Logger</name>
    <message>
        <source>Application exit</source>
        <translation>Fermeture de l&apos;application</translation>
    </message>
</context>
<context>
    <name>LumexImporter</name>
    <message>
        <source>No Lumex module detected.</source>
        <translation>Aucun module Lumex détecté.</translation>
    </message>
    <message>
        <source>USB adapter not found</source>
        <translation>Adaptateur USB introuvable</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>Erreur de téléchargement</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The logs were not offered to the library. %1</source>
        <translation>Les journaux n&apos;ont pas été proposés à la bibliothèque. %1</translation>
    </message>
    <message>
        <source>The log was not offered to the library. %1</source>
        <translation>Le journal n&apos;a pas été proposé à la bibliothèque. %1</translation>
    </message>
    <message>
        <source>Korvan Studio</source>
        <translation>Korvan Studio</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Disposition</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Configuration...</source>
        <translation>Configuration...</translation>
    </message>
    <message>
        <source>Opens configuraiton dialog</source>
        <translation>Ouvre la fenêtre de configuration</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Exits the application</source>
        <translation>Quitte l&apos;application</translation>
    </message>
    <message>
        <source>Open log file</source>
        <translation>Ouvrir un fichier journal</translation>
    </message>
    <message>
        <source>Select &amp; open log file</source>
        <translation>Choisir et ouvrir un fichier journal</translation>
    </message>
    <message>
        <source>Reset toolbars</source>
        <translation>Réinitialiser les barres d&apos;outils</translation>
    </message>
    <message>
        <source>Reset toolbars to the default state</source>
        <translation>Remet les barres d&apos;outils dans leur état initial</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Save layout</source>
        <translation>Enregistrer la disposition</translation>
    </message>
    <message>
        <source>Load layout</source>
        <translation>Charger une disposition</translation>
    </message>
    <message>
        <source>Export layout...</source>
        <translation>Exporter la disposition...</translation>
    </message>
    <message>
        <source>Export current layout to file</source>
        <translation>Exporter la disposition actuelle dans un fichier</translation>
    </message>
    <message>
        <source>Import layout...</source>
        <translation>Importer une disposition...</translation>
    </message>
    <message>
        <source>Import layout from file</source>
        <translation>Importer une disposition depuis un fichier</translation>
    </message>
    <message>
        <source>Device Updater</source>
        <translation>Mise à jour des appareils</translation>
    </message>
    <message>
        <source>Ravlet Maxel</source>
        <translation>Ravlet Maxel</translation>
    </message>
    <message>
        <source>Close log file</source>
        <translation>Fermer le fichier journal</translation>
    </message>
    <message>
        <source>Help contents</source>
        <translation>Sommaire de l&apos;aide</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Historique des versions</translation>
    </message>
    <message>
        <source>Marlet Emulator</source>
        <translation>Émulateur Marlet</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Lecture/Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Increase Rate</source>
        <translation>Accélérer</translation>
    </message>
    <message>
        <source>Decrease Rate</source>
        <translation>Ralentir</translation>
    </message>
    <message>
        <source>Reset Rate</source>
        <translation>Vitesse normale</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Pas suivant</translation>
    </message>
    <message>
        <source>Previous Step</source>
        <translation>Pas précédent</translation>
    </message>
    <message>
        <source>Start Real-Time Recording</source>
        <translation>Démarrer l&apos;enregistrement en temps réel</translation>
    </message>
    <message>
        <source>Lumex Import</source>
        <translation>Import Lumex</translation>
    </message>
    <message>
        <source>Export log file</source>
        <translation>Exporter le fichier journal</translation>
    </message>
    <message>
        <source>Transmitter Wizard</source>
        <translation>Assistant émetteur</translation>
    </message>
    <message>
        <source>Appwright</source>
        <translation>Appwright</translation>
    </message>
    <message>
        <source>Corvina Emulator</source>
        <translation>Émulateur Corvina</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Error creating user data</source>
        <translation>Erreur lors de la création des données utilisateur</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading database&lt;/b&gt;&lt;br&gt;&lt;br&gt;Exiting...</source>
        <translation>&lt;b&gt;Erreur de chargement de la base de données&lt;/b&gt;&lt;br&gt;&lt;br&gt;Fermeture...</translation>
    </message>
    <message>
        <source>Checking for testing builds is enabled! Start with &quot;-disabletest&quot; parameter to disable.</source>
        <translation>La recherche de versions de test est activée ! Lancez avec le paramètre &quot;-disabletest&quot; pour la désactiver.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Configuration not loaded&lt;/b&gt;&lt;br&gt;&lt;br&gt;Reinitializing...</source>
        <translation>&lt;b&gt;Configuration non chargée&lt;/b&gt;&lt;br&gt;&lt;br&gt;Réinitialisation...</translation>
    </message>
    <message>
        <source>Serial port connected</source>
        <translation>Port série connecté</translation>
    </message>
    <message>
        <source>Serial port closed</source>
        <translation>Port série fermé</translation>
    </message>
    <message>
        <source>Korvan Studio: Data Window</source>
        <translation>Korvan Studio : fenêtre de données</translation>
    </message>
    <message>
        <source>Layout error</source>
        <translation>Erreur de disposition</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import default layout file&lt;/b&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;importer la disposition par défaut&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Save layout as</source>
        <translation>Enregistrer la disposition sous</translation>
    </message>
    <message>
        <source>JSON data files (*.jsn);;All files(*.*)</source>
        <translation>Fichiers JSON (*.jsn);;Tous les fichiers(*.*)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;enregistrer le fichier de disposition :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Import layout</source>
        <translation>Importer une disposition</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import layout file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;importer le fichier de disposition :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout:&lt;/b&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;enregistrer la disposition :&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible de charger la disposition :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load layout for model:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Loading default layout now...</source>
        <translation>&lt;b&gt;Impossible de charger la disposition du modèle :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Chargement de la disposition par défaut...</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save session for the current model:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;enregistrer la session du modèle actuel :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Korvan Arvex log file</source>
        <translation>Ouvrir un fichier journal Korvan Arvex</translation>
    </message>
    <message>
        <source>Log files (*.log *.zml *.nmea *.txt);;All files(*.*)</source>
        <translation>Fichiers journaux (*.log *.zml *.nmea *.txt);;Tous les fichiers(*.*)</translation>
    </message>
    <message>
        <source>Save as Log file</source>
        <translation>Enregistrer comme fichier journal</translation>
    </message>
    <message>
        <source>LOG files (*.log);;All files(*.*)</source>
        <translation>Fichiers LOG (*.log);;Tous les fichiers(*.*)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Error writing to disk</source>
        <translation>&lt;b&gt;Impossible d&apos;exporter le fichier journal&lt;/b&gt;&lt;br&gt;Erreur d&apos;écriture sur le disque</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load the logfile:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible de charger le fichier journal :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load the logfile&lt;/b&gt;</source>
        <translation>&lt;b&gt;Impossible de charger le fichier journal&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Error while closing</source>
        <translation>Erreur à la fermeture</translation>
    </message>
    <message>
        <source>Unable to save application data</source>
        <translation>Impossible d&apos;enregistrer les données de l&apos;application</translation>
    </message>
    <message>
        <source>Unable to save configuration</source>
        <translation>Impossible d&apos;enregistrer la configuration</translation>
    </message>
    <message>
        <source>Telemetry recording controls</source>
        <translation>Commandes d&apos;enregistrement de la télémesure</translation>
    </message>
    <message>
        <source>Start real-time telemetry</source>
        <translation>Démarrer la télémesure en temps réel</translation>
    </message>
    <message>
        <source>Pause real-time telemetry</source>
        <translation>Mettre en pause la télémesure en temps réel</translation>
    </message>
    <message>
        <source>Stop real-time telemetry</source>
        <translation>Arrêter la télémesure en temps réel</translation>
    </message>
    <message>
        <source>Telemetry playback controls</source>
        <translation>Commandes de lecture de la télémesure</translation>
    </message>
    <message>
        <source>Position in time</source>
        <translation>Position dans le temps</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Start/pause playback</source>
        <translation>Démarrer/mettre en pause la lecture</translation>
    </message>
    <message>
        <source>Stop playback</source>
        <translation>Arrêter la lecture</translation>
    </message>
    <message>
        <source>The library is damaged and only read: nothing can be stored in it (%1)</source>
        <translation>La bibliothèque est endommagée et seulement lue : rien ne peut y être enregistré (%1)</translation>
    </message>
    <message>
        <source>&lt;b&gt;This library entry holds no log data&lt;/b&gt;&lt;br&gt;Its log was not stored completely. Delete the entry?</source>
        <translation>&lt;b&gt;Cette entrée de la bibliothèque ne contient aucune donnée de journal&lt;/b&gt;&lt;br&gt;Son journal n&apos;a pas été enregistré entièrement. Supprimer l&apos;entrée ?</translation>
    </message>
    <message>
        <source>Delete entry</source>
        <translation>Supprimer l&apos;entrée</translation>
    </message>
    <message>
        <source>&lt;b&gt;The log of this library entry cannot be read&lt;/b&gt;&lt;br&gt;Its stored data is damaged. Delete the entry?</source>
        <translation>&lt;b&gt;Le journal de cette entrée de la bibliothèque ne peut pas être lu&lt;/b&gt;&lt;br&gt;Ses données enregistrées sont endommagées. Supprimer l&apos;entrée ?</translation>
    </message>
    <message>
        <source>The library is damaged and cannot be read: nothing is shown from it or stored in it (%1)</source>
        <translation>La bibliothèque est endommagée et ne peut pas être lue : rien n&apos;en est affiché ni n&apos;y est enregistré (%1)</translation>
    </message>
    <message>
        <source>The library is damaged and only read: part of it cannot be read, and nothing can be stored in it (%1)</source>
        <translation>La bibliothèque est endommagée et seulement lue : une partie ne peut pas être lue, et rien ne peut y être enregistré (%1)</translation>
    </message>
    <message>
        <source>Critical Error</source>
        <translation>Erreur critique</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Reconnecter</translation>
    </message>
    <message>
        <source>Save as KML file</source>
        <translation>Enregistrer comme fichier KML</translation>
    </message>
    <message>
        <source>KML files (*.kml);;All files(*.*)</source>
        <translation>Fichiers KML (*.kml);;Tous les fichiers(*.*)</translation>
    </message>
    <message>
        <source>Sensor Error</source>
        <translation>Erreur de capteur</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;Sensor doesn&apos;t exist&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;exporter le fichier KML :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;Le capteur n&apos;existe pas&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>KML Export Error</source>
        <translation>Erreur de l&apos;export KML</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;The track has no GPS fix&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;exporter le fichier KML :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;La trace n&apos;a aucun point GPS valide&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;exporter le fichier KML :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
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
        <translation>&lt;b&gt;Impossible de lancer le programme :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;%2</translation>
    </message>
    <message>
        <source>New &lt;i&gt;testing&lt;/i&gt; version of Korvan Studio is available: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Close the program and download the update?</source>
        <translation>Une nouvelle version &lt;i&gt;de test&lt;/i&gt; de Korvan Studio est disponible : &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Fermer le programme et télécharger la mise à jour ?</translation>
    </message>
    <message>
        <source>New version of Korvan Studio is available: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Close the program and download the update?</source>
        <translation>Une nouvelle version de Korvan Studio est disponible : &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Fermer le programme et télécharger la mise à jour ?</translation>
    </message>
    <message>
        <source>Korvan Studio Update</source>
        <translation>Mise à jour de Korvan Studio</translation>
    </message>
    <message>
        <source>Unable to start the updater, please update manually.</source>
        <translation>Impossible de lancer le programme de mise à jour, veuillez mettre à jour manuellement.</translation>
    </message>
    <message>
        <source>You have the lastest definition of device updates</source>
        <translation>Vous avez la dernière définition des mises à jour des appareils</translation>
    </message>
    <message>
        <source>You are using the latest version of Korvan Studio (%1)</source>
        <translation>Vous utilisez la dernière version de Korvan Studio (%1)</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Erreur de connexion</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update not available:&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;Mise à jour non disponible :&lt;/b&gt; %1</translation>
    </message>
    <message>
        <source>Error getting device updates</source>
        <translation>Erreur lors de la récupération des mises à jour des appareils</translation>
    </message>
    <message>
        <source>Downloading device updates: %1%</source>
        <translation>Téléchargement des mises à jour des appareils : %1%</translation>
    </message>
    <message>
        <source>New definition of device updates from &lt;b&gt;%1&lt;/b&gt; is available.&lt;br&gt;&lt;br&gt;Download the definition?</source>
        <translation>Une nouvelle définition des mises à jour des appareils du &lt;b&gt;%1&lt;/b&gt; est disponible.&lt;br&gt;&lt;br&gt;Télécharger la définition ?</translation>
    </message>
</context>
<context>
    <name>ManageBackupsManagePage</name>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Backups viewer</source>
        <translation>Liste des sauvegardes</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Delete backup</source>
        <translation>Supprimer la sauvegarde</translation>
    </message>
    <message>
        <source>Do you really want to permanently remove the backup?</source>
        <translation>Voulez-vous vraiment supprimer définitivement la sauvegarde ?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>There was an error while removing the backup.</source>
        <translation>Une erreur s&apos;est produite lors de la suppression de la sauvegarde.</translation>
    </message>
</context>
<context>
    <name>ManageBackupsPages</name>
    <message>
        <source>View backups</source>
        <translation>Voir les sauvegardes</translation>
    </message>
    <message>
        <source>Browse and remove transmitter backups in database.</source>
        <translation>Parcourir et supprimer les sauvegardes de l&apos;émetteur dans la base de données.</translation>
    </message>
</context>
<context>
    <name>MapProvider</name>
    <message>
        <source>Roadmap</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>De base</translation>
    </message>
    <message>
        <source>Aerial</source>
        <translation>Aérienne</translation>
    </message>
    <message>
        <source>Outdoor</source>
        <translation>Randonnée</translation>
    </message>
    <message>
        <source>Winter</source>
        <translation>Hiver</translation>
    </message>
</context>
<context>
    <name>MapTileCache</name>
    <message>
        <source>Error saving maps cache</source>
        <translation>Erreur lors de l&apos;enregistrement du cache des cartes</translation>
    </message>
</context>
<context>
    <name>ModelFolderTree</name>
    <message>
        <source>No log data stored: delete this entry</source>
        <translation>Aucune donnée de journal enregistrée : supprimez cette entrée</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
</context>
<context>
    <name>ModelTableModel</name>
    <message>
        <source>Filename</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Capture d&apos;écran</translation>
    </message>
    <message>
        <source>Model Data</source>
        <translation>Données du modèle</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Disposition</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Créé</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please update your device &lt;ul&gt;&lt;li&gt;%1 Version %2.%3 &lt;i&gt;(Required %4.%5)&lt;/i&gt;&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>Veuillez mettre à jour votre appareil &lt;ul&gt;&lt;li&gt;%1 version %2.%3 &lt;i&gt;(requise : %4.%5)&lt;/i&gt;&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Zeta Bus for export</source>
        <translation>Enregistrer l&apos;export Zeta Bus</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export device&lt;br&gt; configuration to a file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;exporter la configuration&lt;br&gt; de l&apos;appareil dans un fichier :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Zeta Bus exported data</source>
        <translation>Ouvrir des données Zeta Bus exportées</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import device&lt;br&gt; configuration from a file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;importer la configuration&lt;br&gt; de l&apos;appareil depuis un fichier :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>(%1 folders, %2 logs)</source>
        <translation>(dossiers : %1, journaux : %2)</translation>
    </message>
    <message>
        <source>[New Folder]</source>
        <translation>[Nouveau dossier]</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Display error</source>
        <translation>Erreur d&apos;affichage</translation>
    </message>
    <message>
        <source>Error encountered while loading graphics</source>
        <translation>Erreur lors du chargement des graphismes</translation>
    </message>
    <message>
        <source>Export to KML...</source>
        <translation>Exporter en KML...</translation>
    </message>
    <message>
        <source>Map provider</source>
        <translation>Fournisseur de cartes</translation>
    </message>
    <message>
        <source>Set map provider and map type</source>
        <translation>Choisir le fournisseur et le type de carte</translation>
    </message>
    <message>
        <source>Clear map cache</source>
        <translation>Vider le cache des cartes</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propriétés</translation>
    </message>
</context>
<context>
    <name>RestoreFinishPage</name>
    <message>
        <source>Arvex Transmitter Recovery</source>
        <translation>Restauration de l&apos;émetteur Arvex</translation>
    </message>
    <message>
        <source>Your transmitter has been successfully recovered.</source>
        <translation>Votre émetteur a été restauré avec succès.</translation>
    </message>
</context>
<context>
    <name>RestoreIntroPage</name>
    <message>
        <source>Arvex Transmitter Recovery</source>
        <translation>Restauration de l&apos;émetteur Arvex</translation>
    </message>
    <message>
        <source>This wizard will guide you through restoring your Korvan Arvex transmitter from backup.</source>
        <translation>Cet assistant vous guide pas à pas dans la restauration de votre émetteur Korvan Arvex à partir d&apos;une sauvegarde.</translation>
    </message>
</context>
<context>
    <name>RestorePages</name>
    <message>
        <source>Recover the Transmitter</source>
        <translation>Restaurer l&apos;émetteur</translation>
    </message>
    <message>
        <source>Helps you to restore your transmitter from a backup.</source>
        <translation>Vous aide à restaurer votre émetteur à partir d&apos;une sauvegarde.</translation>
    </message>
</context>
<context>
    <name>RestoreProgressPage</name>
    <message>
        <source>Arvex Transmitter Recovery</source>
        <translation>Restauration de l&apos;émetteur Arvex</translation>
    </message>
    <message>
        <source>Do you really want to cancel the recovery process?</source>
        <translation>Voulez-vous vraiment annuler la restauration ?</translation>
    </message>
</context>
<context>
    <name>RestoreSelectionPage</name>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>Arvex Transmitter Recovery</source>
        <translation>Restauration de l&apos;émetteur Arvex</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Backup details</source>
        <translation>Détails de la sauvegarde</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Contenu</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Base de données</translation>
    </message>
    <message>
        <source>Select your backup file:</source>
        <translation>Choisissez votre fichier de sauvegarde :</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Select backup source:</source>
        <translation>Choisissez la source de la sauvegarde :</translation>
    </message>
    <message>
        <source>Backup file</source>
        <translation>Fichier de sauvegarde</translation>
    </message>
    <message>
        <source>No backup selected</source>
        <translation>Aucune sauvegarde choisie</translation>
    </message>
    <message>
        <source>Please select backup.</source>
        <translation>Veuillez choisir une sauvegarde.</translation>
    </message>
    <message>
        <source>No file selected</source>
        <translation>Aucun fichier choisi</translation>
    </message>
    <message>
        <source>Please select a valid file.</source>
        <translation>Veuillez choisir un fichier valide.</translation>
    </message>
    <message>
        <source>Invalid file</source>
        <translation>Fichier non valide</translation>
    </message>
    <message>
        <source>Selected file is not a valid backup. Please select a valid backup.</source>
        <translation>Le fichier choisi n&apos;est pas une sauvegarde valide. Veuillez choisir une sauvegarde valide.</translation>
    </message>
</context>
<context>
    <name>RestoreWorker</name>
    <message>
        <source>There was an error during reading backup from database.</source>
        <translation>Une erreur s&apos;est produite lors de la lecture de la sauvegarde dans la base de données.</translation>
    </message>
    <message>
        <source>Unable to open the backup. If problem persists the backup is probably corrupted.</source>
        <translation>Impossible d&apos;ouvrir la sauvegarde. Si le problème persiste, la sauvegarde est probablement endommagée.</translation>
    </message>
    <message>
        <source>Unable to create &quot;%1&quot; file. Can&apos;t proceed to restoration.</source>
        <translation>Impossible de créer le fichier « %1 ». La restauration ne peut pas continuer.</translation>
    </message>
    <message>
        <source>An unexpected error has occurred.</source>
        <translation>Une erreur inattendue s&apos;est produite.</translation>
    </message>
    <message>
        <source>Unable to recover</source>
        <translation>Restauration impossible</translation>
    </message>
</context>
<context>
    <name>RvMManager</name>
    <message>
        <source>&lt;b&gt;Serial port error:&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Erreur du port série :&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
</context>
<context>
    <name>SDLJoystick</name>
    <message>
        <source>Not connected (%1)</source>
        <translation>Non connecté (%1)</translation>
    </message>
</context>
<context>
    <name>SaveFileDownloader</name>
    <message>
        <source>Unable to save output file &apos;%1&apos;.</source>
        <translation>Impossible d&apos;enregistrer le fichier de sortie « %1 ».</translation>
    </message>
</context>
<context>
    <name>SensorsModel</name>
    <message>
        <source>Unnamed sensor</source>
        <translation>Capteur sans nom</translation>
    </message>
    <message>
        <source>%1. Param</source>
        <translation>%1. Param.</translation>
    </message>
    <message>
        <source>(%1 items)</source>
        <translation>(éléments : %1)</translation>
    </message>
    <message>
        <source>Sensor param</source>
        <translation>Paramètre du capteur</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unité</translation>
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
        <translation>Aucun</translation>
    </message>
</context>
<context>
    <name>SerialPortWrapper</name>
    <message>
        <source>Unable to open serial port %1.
Error: %2</source>
        <translation>Impossible d&apos;ouvrir le port série %1.
Erreur : %2</translation>
    </message>
    <message>
        <source>Unable to set serial port parameters!
Error: %1</source>
        <translation>Impossible de régler les paramètres du port série !
Erreur : %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;Serial port error:&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Erreur du port série :&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Zeta Bus: Device disconnected</source>
        <translation>Zeta Bus : appareil déconnecté</translation>
    </message>
    <message>
        <source>Zeta Bus: Error reading device</source>
        <translation>Zeta Bus : erreur de lecture de l&apos;appareil</translation>
    </message>
    <message>
        <source>Zeta Bus: Error writing device</source>
        <translation>Zeta Bus : erreur d&apos;écriture de l&apos;appareil</translation>
    </message>
</context>
<context>
    <name>SimpleWebViewer</name>
    <message>
        <source>Loading...</source>
        <translation>Chargement...</translation>
    </message>
    <message>
        <source>Connection error.</source>
        <translation>Erreur de connexion.</translation>
    </message>
</context>
<context>
    <name>SyncLogsFinishPage</name>
    <message>
        <source>Arvex Log Sync</source>
        <translation>Synchronisation des journaux Arvex</translation>
    </message>
    <message>
        <source>Your log files have been successfully synchronized with Korvan Studio.</source>
        <translation>Vos fichiers journaux ont été synchronisés avec succès avec Korvan Studio.</translation>
    </message>
</context>
<context>
    <name>SyncLogsPages</name>
    <message>
        <source>Synchronize log files</source>
        <translation>Synchroniser les fichiers journaux</translation>
    </message>
    <message>
        <source>Synchronize the transmitter log files with Korvan Studio.</source>
        <translation>Synchroniser les fichiers journaux de l&apos;émetteur avec Korvan Studio.</translation>
    </message>
</context>
<context>
    <name>SyncLogsSyncPage</name>
    <message>
        <source>Unable to create the log folder in database</source>
        <translation>Impossible de créer le dossier des journaux dans la base de données</translation>
    </message>
    <message>
        <source>Unable to save the log file to database</source>
        <translation>Impossible d&apos;enregistrer le fichier journal dans la base de données</translation>
    </message>
    <message>
        <source>Arvex Log Sync</source>
        <translation>Synchronisation des journaux Arvex</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>Synchroniser</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Transmitter disconnected. Aborting synchronization.</source>
        <translation>Émetteur déconnecté. Abandon de la synchronisation.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Supprimer le dossier</translation>
    </message>
    <message>
        <source>Do you really want to remove the folder permanently?</source>
        <translation>Voulez-vous vraiment supprimer définitivement le dossier ?</translation>
    </message>
    <message>
        <source>Delete log file</source>
        <translation>Supprimer le fichier journal</translation>
    </message>
    <message>
        <source>Do you really want to remove the log file permanently?</source>
        <translation>Voulez-vous vraiment supprimer définitivement le fichier journal ?</translation>
    </message>
    <message>
        <source>There was an error during removing the folder.</source>
        <translation>Une erreur s&apos;est produite lors de la suppression du dossier.</translation>
    </message>
    <message>
        <source>There was an error during removing the log file.</source>
        <translation>Une erreur s&apos;est produite lors de la suppression du fichier journal.</translation>
    </message>
    <message>
        <source>No log file selected.</source>
        <translation>Aucun fichier journal choisi.</translation>
    </message>
    <message>
        <source>Select at least one log file.</source>
        <translation>Choisissez au moins un fichier journal.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Do you want to abort the synchronization?</source>
        <translation>Voulez-vous abandonner la synchronisation ?</translation>
    </message>
</context>
<context>
    <name>SyncWorker</name>
    <message>
        <source>There was an error during creating a model in database.</source>
        <translation>Une erreur s&apos;est produite lors de la création d&apos;un modèle dans la base de données.</translation>
    </message>
    <message>
        <source>Unable to open the log file</source>
        <translation>Impossible d&apos;ouvrir le fichier journal</translation>
    </message>
    <message>
        <source>Unable to load the log file</source>
        <translation>Impossible de charger le fichier journal</translation>
    </message>
</context>
<context>
    <name>TelemetryData</name>
    <message>
        <source>Sensor</source>
        <translation>Capteur</translation>
    </message>
</context>
<context>
    <name>TelemetryMessage</name>
    <message>
        <source>Alarm: %1</source>
        <translation>Alarme : %1</translation>
    </message>
</context>
<context>
    <name>TransmitterLogsModel</name>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Log files</source>
        <translation>Fichiers journaux</translation>
    </message>
</context>
<context>
    <name>TransmitterWizard</name>
    <message>
        <source>Korvan Transmitter Wizard</source>
        <translation>Assistant de l&apos;émetteur Korvan</translation>
    </message>
    <message>
        <source>Your transmitter version:</source>
        <translation>Version de votre émetteur :</translation>
    </message>
    <message>
        <source>Latest transmitter version:</source>
        <translation>Dernière version de l&apos;émetteur :</translation>
    </message>
    <message>
        <source>Transmitter update available</source>
        <translation>Mise à jour de l&apos;émetteur disponible</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
</context>
<context>
    <name>UnknownLeafWidget</name>
    <message>
        <source>The window &quot;%1&quot; is not available in this version. Its settings are kept.</source>
        <translation>La fenêtre « %1 » n&apos;est pas disponible dans cette version. Ses réglages sont conservés.</translation>
    </message>
</context>
<context>
    <name>UpdateBackupSettingsPromptPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Mise à jour de l&apos;émetteur Arvex</translation>
    </message>
    <message>
        <source>Your transmitter settings will be backed up in the next step.

We strongly recommend you to perform this step. However, if you have already backed up your settings
or just don&apos;t want to do the backup you can skip directly to the updater.</source>
        <translation>Les réglages de votre émetteur vont être sauvegardés à l&apos;étape suivante.

Nous vous recommandons vivement d&apos;effectuer cette étape. Si vous avez déjà sauvegardé vos réglages
ou ne souhaitez pas de sauvegarde, vous pouvez passer directement à la mise à jour.</translation>
    </message>
    <message>
        <source>Skip the backup</source>
        <translation>Passer la sauvegarde</translation>
    </message>
</context>
<context>
    <name>UpdateCheckPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Mise à jour de l&apos;émetteur Arvex</translation>
    </message>
    <message>
        <source>Detected device</source>
        <translation>Appareil détecté</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Searching for updates...</source>
        <translation>Recherche des mises à jour...</translation>
    </message>
    <message>
        <source>No updates found for your device.</source>
        <translation>Aucune mise à jour trouvée pour votre appareil.</translation>
    </message>
    <message>
        <source>Updates found:</source>
        <translation>Mises à jour trouvées :</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>There was an error during downloading the updates list. Try again later.</source>
        <translation>Une erreur s&apos;est produite lors du téléchargement de la liste des mises à jour. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>Error message:</source>
        <translation>Message d&apos;erreur :</translation>
    </message>
</context>
<context>
    <name>UpdateFinishPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Mise à jour de l&apos;émetteur Arvex</translation>
    </message>
    <message>
        <source>The update files have been successfully instaled to the transmitter. Please disconnect it from your PC and reboot.</source>
        <translation>Les fichiers de mise à jour ont été installés avec succès sur l&apos;émetteur. Veuillez le déconnecter de votre PC et le redémarrer.</translation>
    </message>
</context>
<context>
    <name>UpdateIntroPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Mise à jour de l&apos;émetteur Arvex</translation>
    </message>
    <message>
        <source>This wizard will guide you through the updating process of your Korvan Arvex transmitter.</source>
        <translation>Cet assistant vous guide pas à pas dans la mise à jour de votre émetteur Korvan Arvex.</translation>
    </message>
</context>
<context>
    <name>UpdateProgressPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Mise à jour de l&apos;émetteur Arvex</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>
%1 file(s) were not written.</source>
        <translation>
%1 fichier(s) n&apos;a (n&apos;ont) pas été écrit(s).</translation>
    </message>
    <message>
        <source>Update finished.</source>
        <translation>Mise à jour terminée.</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Do you really want to abort the updating process?</source>
        <translation>Voulez-vous vraiment interrompre la mise à jour ?</translation>
    </message>
    <message>
        <source>Update canceled.</source>
        <translation>Mise à jour annulée.</translation>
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
        <translation>Réglages d&apos;usine</translation>
    </message>
    <message>
        <source>Devices only</source>
        <translation>Appareils seulement</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisée</translation>
    </message>
</context>
<context>
    <name>UpdateUpdateOverviewPage</name>
    <message>
        <source>Arvex Transmitter Update</source>
        <translation>Mise à jour de l&apos;émetteur Arvex</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>Select the update type:</source>
        <translation>Choisissez le type de mise à jour :</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>File description</source>
        <translation>Description du fichier</translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>Rien de choisi</translation>
    </message>
    <message>
        <source>Nothing was selected for the update. Please select at least one item.</source>
        <translation>Rien n&apos;a été choisi pour la mise à jour. Veuillez choisir au moins un élément.</translation>
    </message>
</context>
<context>
    <name>UpdateWorker</name>
    <message>
        <source>The destination &quot;%1&quot; is not a path on the transmitter. The file was not written.</source>
        <translation>La destination « %1 » n&apos;est pas un chemin sur l&apos;émetteur. Le fichier n&apos;a pas été écrit.</translation>
    </message>
    <message>
        <source>A folder with the same name as the file &quot;%1&quot; exist. This folder can&apos;t be removed automatically. Please remove the folder manually and try again later.</source>
        <translation>Un dossier porte le même nom que le fichier « %1 ». Ce dossier ne peut pas être supprimé automatiquement. Veuillez le supprimer manuellement et réessayer plus tard.</translation>
    </message>
    <message>
        <source>Can&apos;t create path &quot;%1&quot; on the device.</source>
        <translation>Impossible de créer le chemin « %1 » sur l&apos;appareil.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already up-to-date and valid.</source>
        <translation>Le fichier « %1 » est déjà à jour et valide.</translation>
    </message>
    <message>
        <source>Updater error.</source>
        <translation>Erreur de mise à jour.</translation>
    </message>
</context>
<context>
    <name>UpdaterPages</name>
    <message>
        <source>Transmitter Update</source>
        <translation>Mise à jour de l&apos;émetteur</translation>
    </message>
    <message>
        <source>Update your transmitter to the latest version.</source>
        <translation>Mettre votre émetteur à jour vers la dernière version.</translation>
    </message>
</context>
<context>
    <name>Values</name>
    <message>
        <source>Drag sensor param here</source>
        <translation>Glissez un paramètre ici</translation>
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
        <translation>Korvan Studio : fenêtre de données</translation>
    </message>
    <message>
        <source>Set window type</source>
        <translation>Type de fenêtre</translation>
    </message>
    <message>
        <source>Add window horizontally</source>
        <translation>Ajouter une fenêtre à côté</translation>
    </message>
    <message>
        <source>Add window vertically</source>
        <translation>Ajouter une fenêtre dessous</translation>
    </message>
    <message>
        <source>Undock window</source>
        <translation>Détacher la fenêtre</translation>
    </message>
    <message>
        <source>Copy window properties</source>
        <translation>Copier les propriétés de la fenêtre</translation>
    </message>
    <message>
        <source>Paste window properties</source>
        <translation>Coller les propriétés de la fenêtre</translation>
    </message>
    <message>
        <source>Remove window</source>
        <translation>Supprimer la fenêtre</translation>
    </message>
</context>
<context>
    <name>WidgetDataTable</name>
    <message>
        <source>Data</source>
        <translation>Données</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Table properties</source>
        <translation>Propriétés du tableau</translation>
    </message>
    <message>
        <source>Sampling period:</source>
        <translation>Période d&apos;échantillonnage :</translation>
    </message>
    <message>
        <source>Interpolate values</source>
        <translation>Interpoler les valeurs</translation>
    </message>
    <message>
        <source>Smooths the data table</source>
        <translation>Lisse le tableau de données</translation>
    </message>
    <message>
        <source>Show only valid data</source>
        <translation>Afficher seulement les données valides</translation>
    </message>
    <message>
        <source>Only valid values shall be displayed. If not valid, empty cell is shown.</source>
        <translation>Seules les valeurs valides sont affichées. Une valeur non valide donne une cellule vide.</translation>
    </message>
    <message>
        <source>Export to XLSX...</source>
        <translation>Exporter en XLSX...</translation>
    </message>
    <message>
        <source>Export options:</source>
        <translation>Options d&apos;export :</translation>
    </message>
    <message>
        <source>Export to CSV...</source>
        <translation>Exporter en CSV...</translation>
    </message>
    <message>
        <source>Data table menu</source>
        <translation>Menu du tableau de données</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot;</source>
        <translation>Supprimer « %1 »</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Tout supprimer</translation>
    </message>
    <message>
        <source>Save as CSV file</source>
        <translation>Enregistrer comme fichier CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files(*.*)</source>
        <translation>Fichiers CSV (*.csv);;Tous les fichiers(*.*)</translation>
    </message>
    <message>
        <source>CSV Export Error</source>
        <translation>Erreur de l&apos;export CSV</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export CSV file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;exporter le fichier CSV :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Save as XLSX file</source>
        <translation>Enregistrer comme fichier XLSX</translation>
    </message>
    <message>
        <source>XLSX files (*.xlsx);;All files(*.*)</source>
        <translation>Fichiers XLSX (*.xlsx);;Tous les fichiers(*.*)</translation>
    </message>
    <message>
        <source>XLSX Export Error</source>
        <translation>Erreur de l&apos;export XLSX</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export XLSX file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;exporter le fichier XLSX :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
</context>
<context>
    <name>WidgetDeviceTree</name>
    <message>
        <source>Device</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>ID: [%1:%2], Version %3, HW %4</source>
        <translation>ID : [%1:%2], version %3, HW %4</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Connected devices</source>
        <translation>Appareils connectés</translation>
    </message>
    <message>
        <source>Edit properties...</source>
        <translation>Modifier les propriétés...</translation>
    </message>
    <message>
        <source>Opens device properties dialog</source>
        <translation>Ouvre la fenêtre des propriétés de l&apos;appareil</translation>
    </message>
    <message>
        <source>Show all registers</source>
        <translation>Afficher tous les registres</translation>
    </message>
    <message>
        <source>Displays all device registers</source>
        <translation>Affiche tous les registres de l&apos;appareil</translation>
    </message>
    <message>
        <source>Open device dialog...</source>
        <translation>Ouvrir la fenêtre de l&apos;appareil...</translation>
    </message>
    <message>
        <source>Opens device dialog</source>
        <translation>Ouvre la fenêtre de l&apos;appareil</translation>
    </message>
    <message>
        <source>Refresh sensors</source>
        <translation>Actualiser les capteurs</translation>
    </message>
    <message>
        <source>Refresh sensor list</source>
        <translation>Actualiser la liste des capteurs</translation>
    </message>
</context>
<context>
    <name>WidgetDial</name>
    <message>
        <source>Latest values</source>
        <translation>Dernières valeurs</translation>
    </message>
    <message>
        <source>Values under cursor</source>
        <translation>Valeurs sous le curseur</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Propriétés...</translation>
    </message>
    <message>
        <source>Remove sensor</source>
        <translation>Retirer le capteur</translation>
    </message>
</context>
<context>
    <name>WidgetDialProperties</name>
    <message>
        <source>Dial properties</source>
        <translation>Propriétés du cadran</translation>
    </message>
    <message>
        <source>Automatic range</source>
        <translation>Plage automatique</translation>
    </message>
    <message>
        <source>Manual range: Maximum</source>
        <translation>Plage manuelle : maximum</translation>
    </message>
    <message>
        <source>Manual range: Minimum</source>
        <translation>Plage manuelle : minimum</translation>
    </message>
</context>
<context>
    <name>WidgetFactory</name>
    <message>
        <source>Model selection</source>
        <translation>Choix du modèle</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <source>GPS map</source>
        <translation>Carte GPS</translation>
    </message>
    <message>
        <source>Available telemetry</source>
        <translation>Télémesure disponible</translation>
    </message>
    <message>
        <source>Device Explorer</source>
        <translation>Explorateur d&apos;appareils</translation>
    </message>
    <message>
        <source>Korvan RSS reader</source>
        <translation>Lecteur RSS Korvan</translation>
    </message>
    <message>
        <source>Actual values</source>
        <translation>Valeurs actuelles</translation>
    </message>
    <message>
        <source>Data table</source>
        <translation>Tableau de données</translation>
    </message>
    <message>
        <source>Dial</source>
        <translation>Cadran</translation>
    </message>
    <message>
        <source>Artificial horizon</source>
        <translation>Horizon artificiel</translation>
    </message>
</context>
<context>
    <name>WidgetGraph</name>
    <message>
        <source>Graph 
Analysis</source>
        <translation>Analyse
graphique</translation>
    </message>
    <message>
        <source>Number of values</source>
        <translation>Nombre de valeurs</translation>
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
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Médiane</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Variance</source>
        <translation>Variance</translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation>Écart type</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Heure de début</translation>
    </message>
    <message>
        <source>Initial value</source>
        <translation>Valeur initiale</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>Heure de fin</translation>
    </message>
    <message>
        <source>End value</source>
        <translation>Valeur finale</translation>
    </message>
    <message>
        <source>Graph Analysis</source>
        <translation>Analyse graphique</translation>
    </message>
    <message>
        <source>Pick a sensor to analyze</source>
        <translation>Choisissez un capteur à analyser</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Analysis wasn&apos;t created</source>
        <translation>L&apos;analyse n&apos;a pas été créée</translation>
    </message>
    <message>
        <source>You have reached the maximum amount of analyses you can create</source>
        <translation>Vous avez atteint le nombre maximal d&apos;analyses possibles</translation>
    </message>
    <message>
        <source>Graph analysis</source>
        <translation>Analyse graphique</translation>
    </message>
    <message>
        <source>Sensor name: </source>
        <translation>Nom du capteur : </translation>
    </message>
    <message>
        <source>%1: </source>
        <translation>%1 : </translation>
    </message>
    <message>
        <source>Change values</source>
        <translation>Modifier les valeurs</translation>
    </message>
    <message>
        <source>Adjust time</source>
        <translation>Ajuster l&apos;heure</translation>
    </message>
    <message>
        <source>Visualization menu</source>
        <translation>Menu d&apos;affichage</translation>
    </message>
    <message>
        <source>Show alarms (%1 items)</source>
        <translation>Afficher les alarmes (nombre : %1)</translation>
    </message>
    <message>
        <source>Show time grid</source>
        <translation>Afficher la grille du temps</translation>
    </message>
    <message>
        <source>Reset timeline</source>
        <translation>Réinitialiser l&apos;axe du temps</translation>
    </message>
    <message>
        <source>Export image...</source>
        <translation>Exporter l&apos;image...</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Thème</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Propriétés...</translation>
    </message>
    <message>
        <source>Auto zoom</source>
        <translation>Zoom auto</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Tout supprimer</translation>
    </message>
</context>
<context>
    <name>WidgetGraphExport</name>
    <message>
        <source>Export image</source>
        <translation>Exporter l&apos;image</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>Réglages de l&apos;export</translation>
    </message>
    <message>
        <source>&lt;b&gt;Exported image&lt;/b&gt;</source>
        <translation>&lt;b&gt;Image exportée&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Set file...</source>
        <translation>Choisir le fichier...</translation>
    </message>
    <message>
        <source>Image width</source>
        <translation>Largeur de l&apos;image</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Image height</source>
        <translation>Hauteur de l&apos;image</translation>
    </message>
    <message>
        <source>Export PNG image</source>
        <translation>Exporter une image PNG</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Images PNG (*.png)</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Le fichier existe</translation>
    </message>
    <message>
        <source>File exists. Overwrite?</source>
        <translation>Le fichier existe déjà. Le remplacer ?</translation>
    </message>
    <message>
        <source>Ouf of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Unable to allocate enough memory for the image. Image resolution may be too large.</source>
        <translation>Impossible d&apos;allouer assez de mémoire pour l&apos;image. La résolution est peut-être trop élevée.</translation>
    </message>
    <message>
        <source>Unable to save the image to %1: %2</source>
        <translation>Impossible d&apos;enregistrer l&apos;image dans %1 : %2</translation>
    </message>
</context>
<context>
    <name>WidgetGraphProperties</name>
    <message>
        <source>Visual appearance</source>
        <translation>Apparence</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Set color...</source>
        <translation>Choisir la couleur...</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Épaisseur du trait</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Fill chart</source>
        <translation>Remplir le graphique</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>[Y] axis properties</source>
        <translation>Propriétés de l&apos;axe [Y]</translation>
    </message>
    <message>
        <source>Shows grid on Y axis</source>
        <translation>Affiche la grille de l&apos;axe Y</translation>
    </message>
    <message>
        <source>Show grid</source>
        <translation>Afficher la grille</translation>
    </message>
    <message>
        <source>Lock the range against accidental changes</source>
        <translation>Protège la plage contre les modifications accidentelles</translation>
    </message>
    <message>
        <source>Lock [Y] axis</source>
        <translation>Verrouiller l&apos;axe [Y]</translation>
    </message>
    <message>
        <source>Automatic range</source>
        <translation>Plage automatique</translation>
    </message>
    <message>
        <source>Manual range: Maximum</source>
        <translation>Plage manuelle : maximum</translation>
    </message>
    <message>
        <source>Manual range: Minimum</source>
        <translation>Plage manuelle : minimum</translation>
    </message>
    <message>
        <source>Convert to unit</source>
        <translation>Convertir dans l&apos;unité</translation>
    </message>
    <message>
        <source>Set the units to be displayed</source>
        <translation>Définit l&apos;unité affichée</translation>
    </message>
    <message>
        <source>Set as default sensor properties</source>
        <translation>Définir comme propriétés par défaut du capteur</translation>
    </message>
    <message>
        <source>Chart properties: %1</source>
        <translation>Propriétés du graphique : %1</translation>
    </message>
</context>
<context>
    <name>WidgetHorizon</name>
    <message>
        <source>Properties</source>
        <translation>Propriétés</translation>
    </message>
</context>
<context>
    <name>WidgetHorizonProperties</name>
    <message>
        <source>Horizon properties</source>
        <translation>Propriétés de l&apos;horizon</translation>
    </message>
    <message>
        <source>Selected sensors</source>
        <translation>Capteurs choisis</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Roulis</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Tangage</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Non défini</translation>
    </message>
</context>
<context>
    <name>WidgetLogSensors</name>
    <message>
        <source>Export to KML...</source>
        <translation>Exporter en KML...</translation>
    </message>
    <message>
        <source>Exports the GPS path to KML</source>
        <translation>Exporte la trace GPS en KML</translation>
    </message>
    <message>
        <source>Delete sensors</source>
        <translation>Supprimer les capteurs</translation>
    </message>
    <message>
        <source>Delete sensor list</source>
        <translation>Supprimer la liste des capteurs</translation>
    </message>
    <message>
        <source>Realtime logging</source>
        <translation>Enregistrement en temps réel</translation>
    </message>
    <message>
        <source>Start/stop real-time logging</source>
        <translation>Démarrer/arrêter l&apos;enregistrement en temps réel</translation>
    </message>
</context>
<context>
    <name>WidgetMaps</name>
    <message>
        <source>Map tiles are unavailable: the map service cannot be reached. Only tiles kept from earlier are shown.</source>
        <translation>Tuiles de carte indisponibles : le service de cartes est injoignable. Seules les tuiles conservées auparavant sont affichées.</translation>
    </message>
</context>
<context>
    <name>WidgetMapsProperties</name>
    <message>
        <source>Map properties</source>
        <translation>Propriétés de la carte</translation>
    </message>
    <message>
        <source>Restrict displayed route</source>
        <translation>Limiter la trace affichée</translation>
    </message>
    <message>
        <source>Change line color</source>
        <translation>Changer la couleur du trait</translation>
    </message>
    <message>
        <source>Position sensor</source>
        <translation>Capteur de position</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Display only last</source>
        <translation>Afficher seulement les derniers</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Couleur du trait</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Capteur</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Non défini</translation>
    </message>
</context>
<context>
    <name>WidgetModel</name>
    <message>
        <source>Library</source>
        <translation>Bibliothèque</translation>
    </message>
    <message>
        <source>New model</source>
        <translation>Nouveau modèle</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Nouveau dossier</translation>
    </message>
    <message>
        <source>Models</source>
        <translation>Modèles</translation>
    </message>
    <message>
        <source>Create model...</source>
        <translation>Créer un modèle...</translation>
    </message>
    <message>
        <source>Edit model...</source>
        <translation>Modifier le modèle...</translation>
    </message>
    <message>
        <source>Delete model</source>
        <translation>Supprimer le modèle</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Create folder...</source>
        <translation>Créer un dossier...</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Supprimer le dossier</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Export log file</source>
        <translation>Exporter le fichier journal</translation>
    </message>
    <message>
        <source>Delete file</source>
        <translation>Supprimer le fichier</translation>
    </message>
    <message>
        <source>Model name:</source>
        <translation>Nom du modèle :</translation>
    </message>
    <message>
        <source>[New model]</source>
        <translation>[Nouveau modèle]</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to create the model&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Impossible de créer le modèle&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Really delete model and all its associated data?</source>
        <translation>Supprimer vraiment le modèle et toutes ses données ?</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to delete the model&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Impossible de supprimer le modèle&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Folder name:</source>
        <translation>Nom du dossier :</translation>
    </message>
    <message>
        <source>Really delete folder and all its contents?</source>
        <translation>Supprimer vraiment le dossier et tout son contenu ?</translation>
    </message>
    <message>
        <source>Really delete the log file?</source>
        <translation>Supprimer vraiment le fichier journal ?</translation>
    </message>
    <message>
        <source>Save as Log file</source>
        <translation>Enregistrer comme fichier journal</translation>
    </message>
    <message>
        <source>LOG files (*.log);;All files(*.*)</source>
        <translation>Fichiers LOG (*.log);;Tous les fichiers(*.*)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Log file doesn&apos;t exist</source>
        <translation>&lt;b&gt;Impossible d&apos;exporter le fichier journal&lt;/b&gt;&lt;br&gt;Le fichier journal n&apos;existe pas</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Error writing to disk</source>
        <translation>&lt;b&gt;Impossible d&apos;exporter le fichier journal&lt;/b&gt;&lt;br&gt;Erreur d&apos;écriture sur le disque</translation>
    </message>
</context>
<context>
    <name>WidgetRSS</name>
    <message>
        <source>Korvan model RSS</source>
        <translation>RSS des modèles Korvan</translation>
    </message>
    <message>
        <source>http://news.korvan-models.com/en/rss/</source>
        <translation>http://news.korvan-models.com/en/rss/</translation>
    </message>
    <message>
        <source>Too many redirects.</source>
        <translation>Trop de redirections.</translation>
    </message>
    <message>
        <source>The news could not be loaded: %1</source>
        <translation>Les actualités n&apos;ont pas pu être chargées : %1</translation>
    </message>
    <message>
        <source>the server answered with status %1.</source>
        <translation>le serveur a répondu avec le statut %1.</translation>
    </message>
    <message>
        <source>&lt;tr class=&quot;%3&quot;&gt;&lt;td class=&quot;article&quot;&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;table cellpadding=&quot;5&quot;&gt;&lt;tr&gt;&lt;td bgcolor=&quot;#ffffff&quot; valign=&quot;middle&quot;&gt;%5&lt;/td&gt;&lt;td  valign=&quot;top&quot;&gt;&lt;div align=&quot;justify&quot;&gt;%4&lt;/div&gt;&lt;div align=&quot;right&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Detail&lt;/a&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;</source>
        <translation>&lt;tr class=&quot;%3&quot;&gt;&lt;td class=&quot;article&quot;&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;table cellpadding=&quot;5&quot;&gt;&lt;tr&gt;&lt;td bgcolor=&quot;#ffffff&quot; valign=&quot;middle&quot;&gt;%5&lt;/td&gt;&lt;td  valign=&quot;top&quot;&gt;&lt;div align=&quot;justify&quot;&gt;%4&lt;/div&gt;&lt;div align=&quot;right&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Détails&lt;/a&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;</translation>
    </message>
    <message>
        <source>the feed is not valid RSS (line %1: %2).</source>
        <translation>le flux n&apos;est pas un RSS valide (ligne %1 : %2).</translation>
    </message>
    <message>
        <source>the feed holds no news items.</source>
        <translation>le flux ne contient aucune actualité.</translation>
    </message>
</context>
<context>
    <name>WidgetValuesQuick</name>
    <message>
        <source>Latest values</source>
        <translation>Dernières valeurs</translation>
    </message>
    <message>
        <source>Values under cursor</source>
        <translation>Valeurs sous le curseur</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot;</source>
        <translation>Supprimer « %1 »</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Tout supprimer</translation>
    </message>
</context>
<context>
    <name>WidgetZetaBusConfig</name>
    <message>
        <source>Zeta Bus Device Properties</source>
        <translation>Propriétés de l&apos;appareil Zeta Bus</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Error loading device configuration file: %1</source>
        <translation>Erreur de chargement du fichier de configuration de l&apos;appareil : %1</translation>
    </message>
    <message>
        <source>%1 :: Zeta Bus</source>
        <translation>%1 :: Zeta Bus</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Informations sur l&apos;appareil</translation>
    </message>
    <message>
        <source>&lt;b&gt;Execude command?&lt;/b&gt;&lt;p&gt;- %1&lt;/p&gt;</source>
        <translation>&lt;b&gt;Exécuter la commande ?&lt;/b&gt;&lt;p&gt;- %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Device error</source>
        <translation>Erreur de l&apos;appareil</translation>
    </message>
    <message>
        <source>Error executing command</source>
        <translation>Erreur lors de l&apos;exécution de la commande</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Voie %1</translation>
    </message>
</context>
<context>
    <name>WidgetZetaBusParams</name>
    <message>
        <source>Zeta Bus Device Properties</source>
        <translation>Propriétés de l&apos;appareil Zeta Bus</translation>
    </message>
    <message>
        <source>Import settings from file...</source>
        <translation>Importer les réglages depuis un fichier...</translation>
    </message>
    <message>
        <source>Export settings to file...</source>
        <translation>Exporter les réglages dans un fichier...</translation>
    </message>
    <message>
        <source>RW values are editable in test mode.</source>
        <translation>Les valeurs RW sont modifiables en mode test.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Error loading device configuration file: %1</source>
        <translation>Erreur de chargement du fichier de configuration de l&apos;appareil : %1</translation>
    </message>
    <message>
        <source>Zeta Bus Device Properties: %1</source>
        <translation>Propriétés de l&apos;appareil Zeta Bus : %1</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Informations sur l&apos;appareil</translation>
    </message>
    <message>
        <source>Device error</source>
        <translation>Erreur de l&apos;appareil</translation>
    </message>
</context>
<context>
    <name>WizardPrompt</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>ZetaBus</name>
    <message>
        <source>JSON files (*.jsn);;All files(*.*)</source>
        <translation>Fichiers JSON (*.jsn);;Tous les fichiers(*.*)</translation>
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
        <translation>Taille</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propriétés</translation>
    </message>
</context>
<context>
    <name>ZetaChannel</name>
    <message>
        <source>Ch. </source>
        <translation>Voie </translation>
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
        <translation>&lt;&lt; Importer les réglages</translation>
    </message>
    <message>
        <source>Export settings &gt;&gt;</source>
        <translation>Exporter les réglages &gt;&gt;</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Chargement</translation>
    </message>
</context>
</TS>
