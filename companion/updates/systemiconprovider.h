// The platform's folder and file icons for the update file trees.
#pragma once

#include <QFileIconProvider>
#include <QIcon>
#include <QString>

class SystemIconProvider : public QFileIconProvider
{
public:
    static QFileIconProvider* getInstance();
    static QIcon dirIcon();
    static QIcon fileIcon(const QString& path);
};
