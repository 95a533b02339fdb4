// What the window tests that give marlet-sim Lua apps share (test_marlet_xvfb_lua.cpp).
#pragma once

#include <QByteArray>
#include <QString>

namespace marlet_lua {

// An app's ID: CRC-16 (reflected, polynomial 0x8408, initial value 0) of its file name.
int appId(const QByteArray& name);
// Writes the bytes as the file; false when it could not be written whole.
bool writeFile(const QString& path, const QByteArray& bytes);

}  // namespace marlet_lua
