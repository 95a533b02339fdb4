// The window in which bus devices get new firmware one after another: it keeps the serial
// link in update mode, logs the updater's reports, lists the device database's firmware for
// the connected device with its release notes, starts an update from the list or from a
// file, and gives an overview of every device in the database.
#pragma once

#include "devices/deviceupdater.h"

#include <QDialog>
#include <QModelIndex>
#include <QSqlQueryModel>
#include <QString>
#include <QStringList>

class QSortFilterProxyModel;
class SerialPortWrapper;
class Ui_DialogUpdater;

// The database overview: one row a hardware and variant; the version column is shown as the
// four BCD digits of the stored value ("1.05" for 0x0105).
class UpdatesModel : public QSqlQueryModel
{
    Q_OBJECT
public:
    using QSqlQueryModel::QSqlQueryModel;

    QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;
    static QString decodeVersion(uint16_t version);
};

class DialogUpdater : public QDialog
{
    Q_OBJECT
public:
    explicit DialogUpdater(QWidget* parent = nullptr);
    ~DialogUpdater() override;

    // Plain notes go into a page of their own; a text with an html element is kept as it is.
    static QString wrapNotes(const QString& notes);

public slots:
    void updaterStatusChanged(UpdatingStatus status);
    void updaterSetFirmwares(QStringList firmwares);
    void updaterRequestUpdateInfo();
    void updaterDetectedUpdateInfo(QStringList info);
    void updaterStartUpdate();
    void updaterUpdateProgress(int value);
    void on_nextDevice_clicked();
    void updaterSelectCustomUpdate();
    void on_updOverviewCurrentRowChanged(const QModelIndex& current, const QModelIndex& previous);
    void on_filterLineEdit_textChanged(const QString& text);
    void overviewClearFilter();
    void portOpenedChanged(bool opened);

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void updaterInitStatusText();
    void updaterAppendStatus(const QString& text, bool error);
    void setUpdateMode(bool enabled);
    QModelIndex databaseInfoRow() const;
    void hideDatabaseInfoRow();
    void overviewShowDescription(const QModelIndex& index);

    const int databaseInfoId = 0;
    Ui_DialogUpdater* ui;
    SerialPortWrapper* link;
    UpdatesModel* overviewModel;
    QSortFilterProxyModel* overviewFilter;
    const QString infoIcon;
    const QString errorIcon;
    QString customUpdateFile;
    const QString noteSeparator;
    bool updateModeLeft = false;
};
