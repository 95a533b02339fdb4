// The registers of one bus device as a table: address, size, description, value, flags.
#pragma once

#include "devices/devicesettings.h"

#include <QAbstractTableModel>
#include <QStringList>

class ZetaBusTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct TableItem
    {
        int16_t paramId = 0;
        uint16_t address = 0;
        int8_t size = 0;
        uint32_t value = 0;  // an integer, or a float's bits when isFloat
        bool flagR = false, flagW = false, flagC = false;
        bool valid = false;
        bool isFloat = false;
        bool flagB = false, flagD = false;
        QString description;

        float floatValue() const;
        void setFloat(float f);
    };

    explicit ZetaBusTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void setZetaBusData(DeviceSettings& settings);
    bool isIndexEditable(const QModelIndex& index) const;
    const QList<TableItem>& tableItems() const { return items; }

signals:
    void paramChanged(int paramId, int value);

public slots:
    void ZetaBusValuesLoaded(DevParamVector params);
    void clear();

private:
    QString cellText(const TableItem& item, int column) const;

    QStringList titles;
    QList<TableItem> items;
};
