// Files are replaced atomically and durably (desktop/savefile.h): the new contents go to a
// temporary file in the same folder, which is synced and renamed over the target, and the
// folder is synced. The old file stays when anything fails.
#pragma once

#include <QByteArray>
#include <QString>

bool writeFileAtomically(const QString& path, const QByteArray& data);
