// corvina-sim's data folder (see CardFolder): "Korvan-Studio/Emulator", seeded for the
// firmware's settings version.
#pragma once

#include <QString>

namespace DataFolder {

QString path();
bool needsSeeding(const QString& path);
bool seed(const QString& path);
// What the window does at start (CardFolder::prepare).
bool prepare(const QString& path);

}  // namespace DataFolder
