<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Config</name>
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
        <translation>&lt;b&gt;La bibliothèque des modèles et des journaux est endommagée&lt;/b&gt;&lt;br&gt;%1&lt;br&gt;&lt;br&gt;Fichier : %2&lt;br&gt;&lt;br&gt;Rien n'y a été écrit. Gardez-la telle quelle (elle est alors seulement lue, et rien ne peut être enregistré dans la bibliothèque), ou créez une nouvelle bibliothèque vide ; le fichier endommagé est alors conservé à côté sous le nom « %3 ».</translation>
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
    <name>DatabaseManager</name>
    <message>
        <source>Database reinitialization</source>
        <translation>Réinitialisation de la base de données</translation>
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
        <translation>&lt;b&gt;Impossible d'enregistrer la disposition :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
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
    <name>Logger</name>
    <message>
        <source>Application exit</source>
        <translation>Fermeture de l'application</translation>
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
        <translation>Quitte l'application</translation>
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
        <translation>Réinitialiser les barres d'outils</translation>
    </message>
    <message>
        <source>Reset toolbars to the default state</source>
        <translation>Remet les barres d'outils dans leur état initial</translation>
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
        <translation>Sommaire de l'aide</translation>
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
        <translation>Démarrer l'enregistrement en temps réel</translation>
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
        <translation>La recherche de versions de test est activée ! Lancez avec le paramètre "-disabletest" pour la désactiver.</translation>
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
        <translation>&lt;b&gt;Impossible d'importer la disposition par défaut&lt;/b&gt;</translation>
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
        <translation>&lt;b&gt;Impossible d'enregistrer le fichier de disposition :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Import layout</source>
        <translation>Importer une disposition</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import layout file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d'importer le fichier de disposition :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout:&lt;/b&gt;</source>
        <translation>&lt;b&gt;Impossible d'enregistrer la disposition :&lt;/b&gt;</translation>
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
        <translation>&lt;b&gt;Impossible d'enregistrer la session du modèle actuel :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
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
        <translation>&lt;b&gt;Impossible d'exporter le fichier journal&lt;/b&gt;&lt;br&gt;Erreur d'écriture sur le disque</translation>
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
        <translation>Impossible d'enregistrer les données de l'application</translation>
    </message>
    <message>
        <source>Unable to save configuration</source>
        <translation>Impossible d'enregistrer la configuration</translation>
    </message>
    <message>
        <source>Telemetry recording controls</source>
        <translation>Commandes d'enregistrement de la télémétrie</translation>
    </message>
    <message>
        <source>Start real-time telemetry</source>
        <translation>Démarrer la télémétrie en temps réel</translation>
    </message>
    <message>
        <source>Pause real-time telemetry</source>
        <translation>Mettre en pause la télémétrie en temps réel</translation>
    </message>
    <message>
        <source>Stop real-time telemetry</source>
        <translation>Arrêter la télémétrie en temps réel</translation>
    </message>
    <message>
        <source>Telemetry playback controls</source>
        <translation>Commandes de lecture de la télémétrie</translation>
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
        <translation>&lt;b&gt;Cette entrée de la bibliothèque ne contient aucune donnée de journal&lt;/b&gt;&lt;br&gt;Son journal n'a pas été enregistré entièrement. Supprimer l'entrée ?</translation>
    </message>
    <message>
        <source>Delete entry</source>
        <translation>Supprimer l'entrée</translation>
    </message>
    <message>
        <source>&lt;b&gt;The log of this library entry cannot be read&lt;/b&gt;&lt;br&gt;Its stored data is damaged. Delete the entry?</source>
        <translation>&lt;b&gt;Le journal de cette entrée de la bibliothèque ne peut pas être lu&lt;/b&gt;&lt;br&gt;Ses données enregistrées sont endommagées. Supprimer l'entrée ?</translation>
    </message>
    <message>
        <source>The library is damaged and cannot be read: nothing is shown from it or stored in it (%1)</source>
        <translation>La bibliothèque est endommagée et ne peut pas être lue : rien n'en est affiché ni n'y est enregistré (%1)</translation>
    </message>
    <message>
        <source>The library is damaged and only read: part of it cannot be read, and nothing can be stored in it (%1)</source>
        <translation>La bibliothèque est endommagée et seulement lue : une partie ne peut pas être lue, et rien ne peut y être enregistré (%1)</translation>
    </message>
</context>
<context>
    <name>ModelFolderTree</name>
    <message>
        <source>No log data stored: delete this entry</source>
        <translation>Aucune donnée de journal enregistrée : supprimez cette entrée</translation>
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
    <name>TelemetryMessage</name>
    <message>
        <source>Alarm: %1</source>
        <translation>Alarme : %1</translation>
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
</TS>
