// The Lua applications of the default apps list and the user's own lists, merged into one
// list model: lists load when a view fetches (the default list alone first), a list that
// would bring a second app with the same main-file name is refused whole, preview icons load
// when first shown, and each row tells whether the app is installed on the transmitter and
// whether its installed main file is the catalogue's.
#pragma once

#include "updates/appssource.h"

#include <QAbstractListModel>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QString>

class FileDownloader;

class AppsListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        VersionRole = Qt::UserRole,
        AuthorRole,
        InstalledRole,
        UpToDateRole,
        HardwareIdsRole,
        MinFirmwareRole,
    };

    class LuaAppPrivate : public LuaApp
    {
    public:
        explicit LuaAppPrivate(const LuaApp& app) : LuaApp(app) {}
        explicit LuaAppPrivate(LuaApp&& app) : LuaApp(std::move(app)) {}
        ~LuaAppPrivate();

        bool iconRequested = false;
        QPixmap icon;
        FileDownloader* iconDownloader = nullptr;
    };

    explicit AppsListModel(QObject* parent = nullptr);
    ~AppsListModel() override;

    // The default apps list on the update server (the server is a setting).
    static QString defaultSource();

    void setCustomAppSources(QList<QString> sources);
    void initSources(const QList<QString>& urls);
    void downloadAppIcon(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void fetchMore(const QModelIndex& parent) override;
    bool canFetchMore(const QModelIndex& parent) const override;

    // The app of a row; null outside the list.
    const LuaApp* appAt(int row) const;
    const QList<AppsSource*>& appSources() const { return sources; }

    QString transmitterPath;

signals:
    void appsLoaded();
    // A list that could not be fetched.
    void error(QString message);
    // What a fetched list holds that is refused (apps left out, a list ignored), and why.
    void warning(QString message);

public slots:
    void onAppsInfoDataReady(const AppsSource* source);
    void onAppsSourceLoadingFinished(int sourceIndex);

private:
    static bool isPending(const AppsSource* source) { return !source->loaded && !source->failed; }

    QList<AppsSource*> sources;
    QList<LuaAppPrivate*> apps;
    QMap<QString, int> rowByMainFile;
};
