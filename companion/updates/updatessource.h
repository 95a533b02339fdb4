// The transmitter update catalogue: the index "source.json" maps regions of transmitters to
// region folders and language variants; the region's update file lists the updates and all
// their files. Loaded for one transmitter together with the default apps list.
#pragma once

#include "devices/device.h"
#include "updates/appssource.h"
#include "updates/filetree.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTreeWidgetItem>
#include <QUrl>

class Update
{
public:
    // The update's file tree, built from the catalogue on first use.
    const Folder& getRootFolder() const;

    int id = -1;
    QString name;
    QString update;
    QUrl description;
    QDateTime releaseDate;
    QList<int> hw;
    int variant = 1;
    mutable Folder root;
    QList<LuaApp> apps;

    Update() { root.name = QStringLiteral("/"); }
};
Q_DECLARE_METATYPE(Update)

class UpdateType
{
    Q_DECLARE_TR_FUNCTIONS(UpdateType)
public:
    enum Type { Standard = 0, RestoreDefault = 1, DevicesOnly = 2, Custom = 3 };
    explicit UpdateType(Type value);
    QString name() const { return names.at(type); }

    Type type;
    QStringList names;
};

class QFSTreeWidgetItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    QVariant data(int column, int role) const override { return QTreeWidgetItem::data(column, role); }
    void setData(int column, int role, const QVariant& value) override;
    bool operator<(const QTreeWidgetItem& other) const override;
};

class UpdatesSource : public QObject
{
    Q_OBJECT
public:
    explicit UpdatesSource(QObject* parent = nullptr);

    void reloadData(const Device& device);

    static QList<Update> findUpdatesForHw(int hw);
    static QList<Update> findAllUpdateds();
    static QList<Update> findUpdatesWhereHw(const int* hw);
    static QList<File> findFilesForUpdate(int id);

    // The catalogue bases and the default apps list, from the update server setting.
    static QUrl source();
    static QUrl sourceDev();
    static QUrl appsListUrl();
    static AppsSource& appSource();
    static QByteArray data;
    static QUrl dataLocation;

    bool updatesReady = false;
    bool appsReady = false;

signals:
    void dataReady();
    void error(QString message);

public slots:
    void onAppSourceDataReady();

private:
    void loadUpdateSource(const QByteArray& bytes, const Device& device);
};
