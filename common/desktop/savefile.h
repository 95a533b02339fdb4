// Durable, atomic replacement of a whole file, shared by the desktop programs.
//
// The new contents go to a temporary file "<name>.saving-XXXXXX" in the target's folder,
// which is flushed to disk, renamed over the target, and then the folder itself is synced,
// so that a save survives a power loss once it has returned true. The old file is never
// removed first: any failure leaves it as it was. A save also removes the temporary files
// that earlier saves of the same target left behind when they were killed.
#pragma once

#include <QByteArray>
#include <QString>

namespace desktop {

bool saveFileAtomically(const QString& path, const QByteArray& data);

// Removes what interrupted saves of this target left in its folder: files named like our own
// temporary files for it, and, with withQtPattern, the "<name>.XXXXXX" files (six letters of both cases)
// of the Qt save files that earlier versions used. Only for targets in a folder of our own.
void removeSaveLeftovers(const QString& path, bool withQtPattern = false);

}  // namespace desktop
