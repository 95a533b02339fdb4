#include "updates/systemiconprovider.h"

#include <QFileInfo>

QFileIconProvider* SystemIconProvider::getInstance()
{
    static SystemIconProvider provider;
    return &provider;
}

QIcon SystemIconProvider::dirIcon()
{
    static QIcon folder;
    if (folder.isNull())
        folder = getInstance()->icon(QAbstractFileIconProvider::Folder);
    return folder;
}

QIcon SystemIconProvider::fileIcon(const QString& path)
{
    return getInstance()->icon(QFileInfo(path));
}
