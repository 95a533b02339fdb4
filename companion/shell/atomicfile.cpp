/*
 * Passes path and data on to desktop::saveFileAtomically() and returns its result.
 */
#include "atomicfile.h"

#include "desktop/savefile.h"

bool writeFileAtomically(const QString& path, const QByteArray& data)
{
    return desktop::saveFileAtomically(path, data);
}
