// The emulator's data folder: the emulated storage card and the working directory of the
// firmware, under the platform's configuration location. On start-up it is created with its
// sub-folders and given the compiled-in default files that it lacks.
#pragma once

#include <QString>

namespace DataFolder {

// The configuration location (XDG_CONFIG_HOME on Linux) + "/Korvan-Studio/Emulator".
QString path();

// Whether the folder at `path` wants seeding: it is missing, its "Config.jsn" cannot be
// opened, or that file is a JSON object whose "version" is not the firmware's.
bool needsSeeding(const QString& path);

// Creates the folder and its sub-folders and copies each compiled-in default whose file is
// missing or cannot be read; files the user has are kept. False when the folder itself
// cannot be created (failed copies are not reported).
bool seed(const QString& path);

}  // namespace DataFolder
