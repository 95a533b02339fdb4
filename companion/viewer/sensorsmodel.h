// The item model of the sensor tree: the sensors of the telemetry model's last published
// list, with their variables as children.
#pragma once

#include "telemetry/telemetrymodel.h"

#include <QAbstractItemModel>
#include <QList>

class SensorsModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit SensorsModel(QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The sensor or variable of an index; null for the other kind.
    const TelemetrySensor* sensorAt(const QModelIndex& index) const;
    const TelemetryVar* variableAt(const QModelIndex& index) const;
    // Reports the Info column of every row as changed.
    void refreshInfo();

signals:
    void unitChanged(TelemetrySimplePair sensor, QString unit);

public slots:
    void sensorsChanged(const QList<TelemetrySensor>* sensors);

private:
    bool isSensor(const void* pointer) const;

    QList<const TelemetrySensor*> sensors;
};
