// The Lua app manager: the filtered, searchable list of the apps lists' applications, the
// selected app's description, and installing, updating and removing apps in the "Apps"
// folder of the plugged-in transmitter.
#pragma once

#include "updates/appssource.h"

#include <QDir>
#include <QList>
#include <QSortFilterProxyModel>
#include <QVersionNumber>
#include <QWidget>

class AppDownloader;
class AppsListModel;
class QCheckBox;
class QItemSelection;
class QLineEdit;
class QListView;
class QProgressDialog;
class QPushButton;
class QSplitter;
class SimpleWebViewer;

class AppsSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    bool filterInstalled = false;
    bool filterCompatible = false;
    bool filterUpdatable = false;
    int currentHardwareId = 0;
    QVersionNumber currentFirmware;

public slots:
    void setFilterInstalled(bool filter);
    void setFilterCompatible(bool filter);
    void setFilterUpdatable(bool filter);
    void setCurrentTransmitter(int hwId) { currentHardwareId = hwId; }
    void setCurrentTransmitterFW(const QVersionNumber& version) { currentFirmware = version; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

class AppsManager : public QWidget
{
    Q_OBJECT
public:
    explicit AppsManager(QWidget* parent = nullptr);
    ~AppsManager() override;

    void setTransmitterPath(const QString& path);
    void setCustomAppsSources(const QList<QString>& sources);
    QString getAppsCountMessage() const;

    bool installApp(int row);
    bool removeApp(int row);
    // Deletes the app's files and the folders they leave empty; false when the main file
    // stays. Only the app's own files go: foreign files and their folders stay.
    bool doRemoveApp(const LuaApp& app);
    // Starts the update of a row (the context menu's "Update").
    void updateApp(int row);

    AppsListModel* listModel() const { return model; }
    AppsSortFilterProxyModel* proxyModel() const { return proxy; }
    QListView* listView() const { return list; }
    QLineEdit* filterEdit() const { return filter; }
    QPushButton* installButton() const { return install; }
    QPushButton* uninstallButton() const { return uninstall; }
    QCheckBox* installedBox() const { return showInstalled; }
    QCheckBox* compatibleBox() const { return showCompatible; }
    QCheckBox* updatableBox() const { return showUpdatable; }
    SimpleWebViewer* viewer() const { return descriptionViewer; }
    QProgressDialog* progressDialog() const { return progress; }
    const QDir& rootDir() const { return root; }

signals:
    void statusChanged(QString message, int timeout);
    void error();

public slots:
    void onCustomMenuRequested(const QPoint& point);
    void onAppDownloaderFinished();
    void onAppFilterTextChanged(const QString& text);
    void onInstallAppClicked();
    void onUninstallAppClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWidgets();
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void updateButtons();
    void onModelError(const QString& message);
    void startInstall(int row, bool update);
    void removeFolder(const QString& relativeParent, const Folder& folder);
    void removeAppFile(const File& file);

    QDir root;
    QList<AppDownloader*> downloaders;
    // Apps that were installed when their download began: a failed update keeps them.
    QList<AppDownloader*> updates;
    int selectedRow = -1;
    AppsListModel* model;
    AppsSortFilterProxyModel* proxy;
    QListView* list;
    QLineEdit* filter;
    QPushButton* clearButton;
    QSplitter* splitter;
    SimpleWebViewer* descriptionViewer;
    QPushButton* install;
    QPushButton* uninstall;
    QCheckBox* showInstalled;
    QCheckBox* showCompatible;
    QCheckBox* showUpdatable;
    QProgressDialog* progress;
};
