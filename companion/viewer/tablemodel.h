// The data table's model: chosen variables as columns, sampled on an even time grid (one
// row a period, the first at one period), with its CSV and XLSX exports.
#pragma once

#include "telemetry/telemetrymodel.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>

class DataTableModel : public QAbstractTableModel
{
    // Its texts are translated as the table's own, not the base model's.
    Q_DECLARE_TR_FUNCTIONS(DataTableModel)

public:
    struct TableItem
    {
        qint64 time = 0;
        QMap<int, double> values;
    };

    explicit DataTableModel(QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void addSensor(const TelemetryVar* var);
    bool resetSensors(const QList<const TelemetryVar*>& vars);
    void clear();
    bool updateSensor(const TelemetryVar* var, int column);
    bool updateSensors(const QList<const TelemetryVar*>& vars);
    void setSamplingPeriod(int period, bool interpolate, bool validOnly, const QList<const TelemetryVar*>& vars);

    bool exportCSV(const QString& path);
    bool exportExcel(const QString& path);
    // The CSV text of the table (UTF-8, LF line ends, fields quoted where they need it).
    QByteArray csvLine(int row) const;
    QByteArray csvTitleLine() const;

    TelemetryVar::Method method() const;
    int getPeriod() const { return period; }
    const QList<TableItem>& getRows() const { return rows; }
    const QStringList& getTitles() const { return titles; }
    // How many times the table was rebuilt from the start (tests).
    int resetCount() const { return resets; }

    // A row time as time of day ("H:mm:ss.zzz"); empty from 24 hours on.
    static QString timeText(qint64 ms);
    static QString valueText(double value);

private:
    bool addItemsPrivate(const TelemetryVar* var, int column, TelemetryVar::Method method, int startRow);

    QStringList titles;
    QList<TableItem> rows;
    int period = 100;
    bool interpolate = false;
    bool validOnly = false;
    int resets = 0;
};
