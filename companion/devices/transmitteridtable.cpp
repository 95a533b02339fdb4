#include "transmitteridtable.h"

#include <QFile>
#include <QRegularExpression>

#include <string.h>

namespace {

uint16_t idTableNumber(const QString& text, int base)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, base);
    if (!ok || value > 0x7FFFFFFFLL || value < -0x80000000LL)
        return 0;
    return uint16_t(value & 0xFFFF);
}

}  // namespace

int TransmitterIdTable::parseTable(const char* path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression line(
        QStringLiteral("^\\s*(\\w+)\\s+(\\d+):(\\d+)\\s+HW=(\\w+)\\s+BL=(\\w+)\\s+SW=(\\w+)\\s*$"));
    for (;;) {
        const QByteArray raw = file.readLine();
        if (raw.isEmpty())
            break;
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(raw));
        if (!m.hasMatch())
            continue;
        McuInfo row;
        const QByteArray name = m.captured(1).toUtf8();
        memcpy(row.name, name.constData(), size_t(qMin<qsizetype>(name.size(), sizeof row.name)));
        row.firstId = idTableNumber(m.captured(2), 10);
        row.secondId = idTableNumber(m.captured(3), 10);
        row.hw = idTableNumber(m.captured(4), 16);
        row.bl = idTableNumber(m.captured(5), 16);
        row.sw = idTableNumber(m.captured(6), 16);
        rows.append(row);
    }
    loaded = !rows.isEmpty();
    return 0;
}

const McuInfo* TransmitterIdTable::findMcu(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (const McuInfo& row : rows)
        if (strncmp(row.name, name, sizeof row.name) == 0)
            return &row;
    return nullptr;
}
