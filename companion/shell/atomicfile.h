// Files are replaced atomically: the new contents go to a temporary file in the same folder,
// which is then renamed over the target. The old file stays when anything fails.
#pragma once

#include <QByteArray>
#include <QString>

bool writeFileAtomically(const QString& path, const QByteArray& data);
