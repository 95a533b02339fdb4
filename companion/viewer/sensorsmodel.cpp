/*
 * Shows telemetry sensors as a two-level tree of three columns, with sensors at the top and their
 * variables below. Each index carries the address of the telemetry object itself, and whether that
 * is a sensor or a variable is decided by looking the address up in the sensor list. The list
 * given to sensorsChanged() must therefore stay alive and unmoved until the next call replaces it.
 * An edited unit leaves through unitChanged first and is then written to the database.
 */
#include "sensorsmodel.h"

#include "shell/config.h"
#include "shell/databasemanager.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QIcon>

SensorsModel::SensorsModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

// Compares addresses without dereferencing the pointer, so it can be asked before the type behind
// an index is known.
bool SensorsModel::isSensor(const void* pointer) const
{
    for (const TelemetrySensor* sensor : sensors) {
        if (sensor == pointer)
            return true;
    }
    return false;
}

const TelemetrySensor* SensorsModel::sensorAt(const QModelIndex& index) const
{
    if (!index.isValid() || !isSensor(index.internalPointer()))
        return nullptr;
    return static_cast<const TelemetrySensor*>(index.internalPointer());
}

// Whatever is not a listed sensor is cast to a variable, so the index must come from this model's
// current contents.
const TelemetryVar* SensorsModel::variableAt(const QModelIndex& index) const
{
    if (!index.isValid() || isSensor(index.internalPointer()))
        return nullptr;
    return static_cast<const TelemetryVar*>(index.internalPointer());
}

QModelIndex SensorsModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex() checks row and column against rowCount() and columnCount(), which keeps both
    // at(row) calls below in range.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    if (!parent.isValid())
        return createIndex(row, column, const_cast<TelemetrySensor*>(sensors.at(row)));
    const TelemetrySensor* sensor = sensorAt(parent);
    if (sensor == nullptr)
        return QModelIndex();
    return createIndex(row, column, const_cast<TelemetryVar*>(&sensor->getConstVariables().at(row)));
}

// The sensor is found by the id its variable carries, which relies on ids being unique in the
// list. A sensor's own index yields no variable and so has no parent.
QModelIndex SensorsModel::parent(const QModelIndex& index) const
{
    const TelemetryVar* var = variableAt(index);
    if (var == nullptr)
        return QModelIndex();
    for (int row = 0; row < sensors.size(); ++row) {
        if (sensors.at(row)->getId() == var->getSensorID())
            return createIndex(row, 0, const_cast<TelemetrySensor*>(sensors.at(row)));
    }
    return QModelIndex();
}

int SensorsModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(sensors.size());
    if (const TelemetrySensor* sensor = sensorAt(parent))
        return int(sensor->getConstVariables().size());
    return 0;
}

int SensorsModel::columnCount(const QModelIndex&) const
{
    return 3;
}

QVariant SensorsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int column = index.column();
    if (const TelemetrySensor* sensor = sensorAt(index)) {
        if (column == 0 && role == Qt::DisplayRole)
            return sensor->getName().isEmpty() ? tr("Unnamed sensor") : sensor->getName();
        // The low 16 bits come first, then the rest, each padded to five digits: id 0x51234 gives
        // "ID: [04660:00005]". Ids up to 0x8000 show nothing here.
        if (column == 2 && role == Qt::DisplayRole && sensor->getId() > 0x8000)
            return QStringLiteral("ID: [%1:%2]")
                .arg(sensor->getId() & 0xFFFF, 5, 10, QLatin1Char('0'))
                .arg(sensor->getId() >> 16, 5, 10, QLatin1Char('0'));
        if (column == 2 && role == Qt::ForegroundRole)
            return QBrush(QColor(0x55, 0x55, 0x55));
        // Sensor rows have no edit value, which also keeps their unit column read-only in flags().
        return QVariant();
    }
    const TelemetryVar* var = variableAt(index);
    if (var == nullptr)
        return QVariant();
    const bool named = !var->getName().isEmpty();
    // Padded with a space to two characters, so parameter 3 becomes " 3" and lines up with "12".
    const QString number = QStringLiteral("%1").arg(var->getParam(), 2, 10, QLatin1Char(' '));
    switch (column) {
    case 0:
        if (role == Qt::DisplayRole)
            return named ? QStringLiteral("%1. %2").arg(number, var->getName()) : tr("%1. Param").arg(number);
        break;
    case 1:
        if (role == Qt::DisplayRole && named)
            return QStringLiteral("[%1]").arg(var->getUnit());
        // The edit value is the bare unit, without the brackets of the display text. An empty unit
        // gives no value, and flags() then leaves the cell read-only.
        if (role == Qt::EditRole && !var->getUnit().isEmpty())
            return var->getUnit();
        break;
    case 2:
        if (role == Qt::DisplayRole && named)
            return tr("(%1 items)").arg(var->getConstItems().size());
        if (role == Qt::DecorationRole) {
            // Tested before the type, so a GPS variable without items gets the cancel icon and not
            // the globe.
            if (var->getConstItems().isEmpty())
                return QIcon(QStringLiteral(":/Icons/Program/Resources/cancel16x16.png"));
            if (var->getType() == TelemetryItem::Gps)
                return QIcon(QStringLiteral(":/Icons/Program/Resources/globe16x16.png"));
            if (var->getType() == TelemetryItem::DateTime)
                return QIcon(QStringLiteral(":/Icons/Program/Resources/clock16x16.png"));
            return QIcon(QStringLiteral(":/Icons/Program/Resources/chart16x16.png"));
        }
        if (role == Qt::FontRole) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        if (role == Qt::ForegroundRole)
            return QBrush(QColor(0x55, 0x55, 0x55));
        break;
    default:
        break;
    }
    return QVariant();
}

QVariant SensorsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
        return tr("Sensor param");
    case 1:
        return tr("Unit");
    case 2:
        return tr("Info");
    default:
        return QVariant();
    }
}

Qt::ItemFlags SensorsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags base = QAbstractItemModel::flags(index);
    if (index.column() == 1 && data(index, Qt::EditRole).isValid())
        base |= Qt::ItemIsEditable;
    return base;
}

// Accepts edits of a variable's unit column only. The result tells about the database step:
// unitChanged has already been emitted when the database is absent or holds no row for the sensor.
bool SensorsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const TelemetryVar* var = variableAt(index);
    if (role != Qt::EditRole || index.column() != 1 || var == nullptr)
        return false;
    const QString text = value.toString();
    // An unchanged text stops here, before the signal, so closing an editor without a change
    // causes no model reset.
    if (text == data(index, Qt::EditRole).toString())
        return false;
    // The signal makes the telemetry model publish its sensors again, which resets this
    // model: nothing of the variable is read after it.
    const TelemetrySimplePair key(var->getSensorID(), var->getParam());
    emit unitChanged(key, text);

    SensorData row;
    DatabaseManager* db = Config::getDatabase();
    if (db == nullptr || !db->getSensorDataById(key.sensorId, uchar(key.param), &row))
        return false;
    if (text.isEmpty() || text == row.unitConversion)
        row.unitConversion = QString();
    else
        row.unitConversion = text;
    return db->updateSensorData(row);
}

// Refills the list inside a reset, so that views drop indexes still pointing at the former
// sensors. A null list leaves the model empty.
void SensorsModel::sensorsChanged(const QList<TelemetrySensor>* list)
{
    beginResetModel();
    sensors.clear();
    if (list != nullptr) {
        // The loop variable has to be a reference: the addresses kept are those of the list's own
        // elements.
        for (const TelemetrySensor& sensor : *list)
            sensors.append(&sensor);
    }
    endResetModel();
}

// Announces new item counts and icons in the info column without a reset, so views keep their
// selection and expanded rows. It suits only changes within existing variables; added or removed
// rows need sensorsChanged().
void SensorsModel::refreshInfo()
{
    for (int row = 0; row < sensors.size(); ++row) {
        const QModelIndex sensorIndex = index(row, 2);
        emit dataChanged(sensorIndex, sensorIndex);
        const int count = rowCount(index(row, 0));
        // The parent is taken in column 0, the same one parent() returns. With no variables the
        // last row would be -1, hence the check on count.
        if (count > 0)
            emit dataChanged(index(0, 2, index(row, 0)), index(count - 1, 2, index(row, 0)));
    }
}
