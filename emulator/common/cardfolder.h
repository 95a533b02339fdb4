// An emulator's data folder: the emulated storage card and the working directory of the
// firmware, under the platform's configuration location. On start-up it is created with its
// sub-folders and given the compiled-in default files (":/Resources/...") that it lacks.
#pragma once

#include <QString>
#include <QStringList>

namespace CardFolder {

// The configuration location (XDG_CONFIG_HOME on Linux) + "/Korvan-Studio/" + name.
QString path(const QString& name);

// Whether the folder at `path` wants seeding: it is missing, its "Config.jsn" cannot be
// opened, or that file is a JSON object whose "version" is not `version`.
bool needsSeeding(const QString& path, const QString& version);

// Creates the folder and its sub-folders, copies "Calib.jsn" and "Config.jsn" where they are
// missing or cannot be read (the user's calibration and settings are kept) and replaces the
// table "<code>.jsn" of each language as "Lang/<code>/lang.jsn", with the language's other
// files (a code without a table is skipped). False when the folder itself cannot be created
// (failed copies are not reported).
bool seed(const QString& path, const QStringList& languages);

// Copies each language's table and other files where the folder lacks them or cannot read
// them; what the folder holds stays.
void provideLanguages(const QString& path, const QStringList& languages);

// The start: seeds the folder when it wants seeding, else gives it the language files it
// lacks. False when the folder cannot be created.
bool prepare(const QString& path, const QString& version, const QStringList& languages);

}  // namespace CardFolder
