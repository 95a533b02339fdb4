// The SHA-1 check of a file against the hexadecimal text a catalogue gives.
#pragma once

#include <QCryptographicHash>
#include <QString>

namespace Cryptographic {
// True when the file's hash equals `expected` (any case). The computed hash, 40 lower-case
// hexadecimal digits for SHA-1, goes to `computed` when the file could be read.
bool validateFileHash(const QString& fileName, const QString& expected, QCryptographicHash::Algorithm algorithm,
                      QString* computed = nullptr);
}
