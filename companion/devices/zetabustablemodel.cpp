#include "devices/zetabustablemodel.h"

#include "devices/zetabusshared.h"
#include "shell/config.h"

#include <cmath>
#include <string.h>

float ZetaBusTableModel::TableItem::floatValue() const
{
    float f;
    memcpy(&f, &value, sizeof f);
    return f;
}

void ZetaBusTableModel::TableItem::setFloat(float f)
{
    memcpy(&value, &f, sizeof f);
}

ZetaBusTableModel::ZetaBusTableModel(QObject* parent) : QAbstractTableModel(parent)
{
    titles << tr("Address") << tr("Size") << tr("Description") << tr("Value") << tr("Properties");
}

int ZetaBusTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(items.size());
}

int ZetaBusTableModel::columnCount(const QModelIndex&) const
{
    return 5;
}

QString ZetaBusTableModel::cellText(const TableItem& item, int column) const
{
    switch (column) {
    case 0:
        return QStringLiteral("%1\t[0x%2]").arg(item.address, 4).arg(item.address, 4, 16, QLatin1Char('0'));
    case 1:
        return QString::number(item.size);
    case 2:
        return item.description.isEmpty() ? QStringLiteral("---") : item.description;
    case 3:
        if (!item.valid)
            return QStringLiteral("-");
        if (item.isFloat)
            return QString::number(double(item.floatValue()), 'f', 3);
        return QString::number(int32_t(item.value));
    case 4: {
        QString flags;
        const bool set[] = {item.flagR, item.flagW, item.flagC, item.isFloat, item.flagD, item.flagB};
        const char letters[] = "RWCFDB";
        for (int i = 0; i < 6; i++)
            if (set[i])
                flags += QLatin1Char(letters[i]);
        return flags;
    }
    default:
        return QString();
    }
}

QVariant ZetaBusTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= items.size() || index.column() >= 5)
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return cellText(items.at(index.row()), index.column());
    if (role == Qt::TextAlignmentRole) {
        switch (index.column()) {
        case 1:
        case 4:
            return int(Qt::AlignCenter);
        case 3:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    return QVariant();
}

QVariant ZetaBusTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < titles.size() ? QVariant(titles.at(section)) : QVariant();
}

bool ZetaBusTableModel::isIndexEditable(const QModelIndex& index) const
{
    if (!index.isValid() || index.column() != 3 || index.row() >= items.size())
        return false;
    const TableItem& item = items.at(index.row());
    return item.valid && cellText(item, 4).contains(QLatin1String("RW"), Qt::CaseInsensitive);
}

Qt::ItemFlags ZetaBusTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (Config::getInstance()->checkDev && isIndexEditable(index))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ZetaBusTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= items.size())
        return false;
    bool ok = false;
    const int v = value.toInt(&ok);
    if (!ok)
        return false;
    emit paramChanged(items.at(index.row()).paramId, v);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

void ZetaBusTableModel::setZetaBusData(DeviceSettings& settings)
{
    beginResetModel();
    items.clear();
    for (int i = 0; const DevParamMap* p = settings.getDeviceParam(i); i++) {
        TableItem item;
        item.paramId = int16_t(p->paramId);
        item.address = p->addr;
        item.size = int8_t(p->size);
        item.flagR = p->state & ParamRead;
        item.flagW = p->state & ParamWrite;
        item.flagC = p->state & ParamRefresh;
        item.isFloat = p->state & ParamFloat;
        item.flagB = p->state & ParamB;
        item.flagD = p->state & ParamD;
        item.valid = p->state & ParamLoaded;
        item.description = p->desc;
        if (!item.valid)
            item.value = 0;
        else if (item.isFloat)
            item.setFloat(ZetaBus::floatValue(*p));
        else
            item.value = uint32_t(ZetaBus::intValue(*p));
        items.append(item);
    }
    endResetModel();
}

void ZetaBusTableModel::ZetaBusValuesLoaded(DevParamVector params)
{
    if (items.isEmpty() || params.isEmpty())
        return;
    int lowest = -1, highest = -1;
    for (const DevParamMap& p : params) {
        int row = -1;
        for (int i = 0; i < items.size(); i++)
            if (items.at(i).address == p.addr) {
                row = i;
                break;
            }
        if (row < 0)
            continue;
        const bool read = p.state & ParamLoaded;
        const bool isFloat = p.state & ParamFloat;
        const int32_t newInt = read ? p.numericValue() : 0;
        const float newFloat = read && isFloat ? ZetaBus::floatValue(p) : 0.0f;
        TableItem& item = items[row];
        bool changed;
        if (item.valid && item.isFloat) {
            const float old = item.floatValue();
            changed = !(std::fabs(newFloat - old) * 100000.0f <= std::min(std::fabs(newFloat), std::fabs(old)));
            if (changed)
                item.setFloat(newFloat);
        } else if (item.valid) {
            changed = int32_t(item.value) != newInt;
            if (changed)
                item.value = uint32_t(newInt);
        } else {
            changed = true;
            if (item.isFloat)
                item.setFloat(newFloat);
            else
                item.value = uint32_t(newInt);
        }
        if (!changed)
            continue;
        item.valid = true;
        lowest = lowest < 0 ? row : std::min(lowest, row);
        highest = std::max(highest, row);
    }
    if (lowest >= 0)
        emit dataChanged(index(lowest, 3), index(highest, 3), {Qt::DisplayRole});
}

void ZetaBusTableModel::clear()
{
    beginResetModel();
    items.clear();
    endResetModel();
}
