/*
 * Keeps the card's tables in memory and uses them to find sectors, with a short-lived codec object
 * for each transfer. The order matters: the section table gives the addresses, the file tables are
 * read from those, section 0's table leads to the sensor records, and an item can be read only
 * through its loaded entry. A validity flag guards the section table, and zero stands for an
 * unknown address or length, which the readers and the writer refuse. Table entries are raw bytes
 * viewed as structs behind one bounds check.
 */
#include "devices/sdcard.h"

#include "devices/rvmmsg.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QTime>

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {

// Built byte by byte, so it works at unaligned offsets and in any host byte order.
uint32_t sdcLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t sdcLe16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

void sdcDebug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void sdcDebug(const char* fmt, ...)
{
    char line[160];
    va_list args;
    va_start(args, fmt);
    // Text beyond 159 characters is cut off, not written past the buffer.
    vsnprintf(line, sizeof line, fmt, args);
    va_end(args);
    qDebug().noquote() << line;
}

}  // namespace

// Unpacks bit fields, from the lowest: two-second units, minutes, hours, day, month, years since
// 1980. For example 0x586F53CA is 2024-03-15 10:30:20, with 10 in the lowest field giving 20
// seconds.
QDateTime fatTimestampToDateTime(uint32_t stamp)
{
    const int seconds = int(stamp & 0x1F) * 2;
    const int minutes = int(stamp >> 5 & 0x3F);
    const int hours = int(stamp >> 11 & 0x1F);
    int day = int(stamp >> 16 & 0x1F);
    int month = int(stamp >> 21 & 0x0F);
    const int year = 1980 + int(stamp >> 25);
    // Zero is no calendar day or month; raising both to 1 turns an all-zero stamp into 1 January
    // 1980 instead of an invalid date.
    if (day == 0)
        day = 1;
    if (month == 0)
        month = 1;
    return QDateTime(QDate(year, month, day), QTime(hours, minutes, seconds), Qt::LocalTime);
}

// ---- CSdcArray ----

void CSdcArray::init(uint32_t start, int32_t count)
{
    // Frees the previous buffer first, so the array can be loaded repeatedly. The new buffer is
    // zeroed and has at least one sector, while used stays 0 until a reader has filled it.
    close();
    startSector = start;
    sectorCount = count <= 0 ? 1 : count;
    allocated = sectorCount * CRvmMsg::kSector;
    data = new uint8_t[size_t(allocated)]();
    used = 0;
}

void CSdcArray::init()
{
    // Forgets the pointer without freeing it; a buffer still owned must go through close.
    data = nullptr;
    used = 0;
    allocated = 0;
    startSector = 0;
    sectorCount = 0;
}

void CSdcArray::close()
{
    delete[] data;
    init();
}

// ---- CSdcFat ----

CSdcFat::CSdcFat() : dataRef(array.data), usedRef(array.used)
{
    qRegisterMetaType<SoundFATVector>("SoundFATVector");
}

// Views the raw table bytes as an array of entries. The pointer lasts only until the array is
// loaded again; null means the row is outside the table, which the getters turn into a default and
// the setters ignore.
const SoundFatItem_t* CSdcFat::entry(int i) const
{
    if (i < 0 || uint32_t(i) >= entryCount())
        return nullptr;
    return reinterpret_cast<const SoundFatItem_t*>(dataRef) + i;
}

SoundFatItem_t* CSdcFat::entry(int i)
{
    // The cast to const picks the other overload; without it this function would call itself.
    return const_cast<SoundFatItem_t*>(static_cast<const CSdcFat*>(this)->entry(i));
}

// Counts valid rows, not all rows, so the result is a limit for positions and not for row numbers.
int CSdcFat::getItemCnt() const
{
    int n = 0;
    for (uint32_t i = 0; i < entryCount(); i++)
        n += isValid(getAttr(int(i))) ? 1 : 0;
    return n;
}

int CSdcFat::validIndex(int k) const
{
    if (k < 0)
        return -1;
    for (uint32_t i = 0; i < entryCount(); i++) {
        // k is lowered only on valid rows, because the test before it short-circuits. With rows 0,
        // 2 and 5 valid, k = 1 becomes 0 at row 0 and matches at row 2.
        if (isValid(getAttr(int(i))) && k-- == 0)
            return int(i);
    }
    return -1;
}

uint32_t CSdcFat::getItemStart(int i) const
{
    const SoundFatItem_t* e = entry(i);
    // Zero would be a usable start sector, so a missing row reports the highest value instead.
    return e == nullptr ? 0xFFFFFFFFu : e->start;
}

uint32_t CSdcFat::getItemLen(int i) const
{
    const SoundFatItem_t* e = entry(i);
    return e == nullptr ? 0 : e->len;
}

void CSdcFat::getItemName(int i, char name[13]) const
{
    const SoundFatItem_t* e = entry(i);
    // The thirteenth byte stays zero and ends a name that fills all 12; a missing row gives an
    // empty string.
    memset(name, 0, 13);
    if (e != nullptr)
        memcpy(name, e->name, 12);
}

uint16_t CSdcFat::getAttr(int i) const
{
    const SoundFatItem_t* e = entry(i);
    return e == nullptr ? 0 : e->attr;
}

uint16_t CSdcFat::getRes1(int i) const
{
    const SoundFatItem_t* e = entry(i);
    return e == nullptr ? 0 : e->res1;
}

uint16_t CSdcFat::getRes2(int i) const
{
    const SoundFatItem_t* e = entry(i);
    return e == nullptr ? 0 : e->res2;
}

uint32_t CSdcFat::getBinaryRTC(int i) const
{
    const SoundFatItem_t* e = entry(i);
    return e == nullptr ? 0 : e->binaryRTC;
}

// Like the other setters, this changes only the copy in memory; writeFat sends it to the card.
void CSdcFat::setItemStart(int i, uint32_t v)
{
    if (SoundFatItem_t* e = entry(i))
        e->start = v;
}

void CSdcFat::setItemLen(int i, uint32_t v)
{
    if (SoundFatItem_t* e = entry(i))
        e->len = v;
}

void CSdcFat::setItemName(int i, const char* name)
{
    SoundFatItem_t* e = entry(i);
    if (e == nullptr)
        return;
    // Padded with NULs, so nothing of a longer old name remains. A name that fills the field has
    // no NUL, and a null name clears it.
    memset(e->name, 0, sizeof e->name);
    if (name != nullptr)
        memcpy(e->name, name, qMin(strlen(name), sizeof e->name));
}

void CSdcFat::setAttr(int i, uint16_t v)
{
    if (SoundFatItem_t* e = entry(i))
        e->attr = v;
}

void CSdcFat::setRes1(int i, uint16_t v)
{
    if (SoundFatItem_t* e = entry(i))
        e->res1 = v;
}

void CSdcFat::setRes2(int i, uint16_t v)
{
    if (SoundFatItem_t* e = entry(i))
        e->res2 = v;
}

void CSdcFat::setBinaryRTC(int i, uint32_t v)
{
    if (SoundFatItem_t* e = entry(i))
        e->binaryRTC = v;
}

// Returns copies in table order, so position k in the list is row validIndex(k).
SoundFATVector CSdcFat::listValidRecords() const
{
    SoundFATVector out;
    for (uint32_t i = 0; i < entryCount(); i++) {
        const SoundFatItem_t* e = entry(int(i));
        if (isValid(e->attr))
            out.append(*e);
    }
    return out;
}

void CSdcFat::dbgListFat(int all) const
{
    qDebug() << "Fat items list:";
    for (uint32_t i = 0; i < entryCount(); i++) {
        const SoundFatItem_t* e = entry(int(i));
        // Invalid rows are listed only when all is nonzero; the printed numbers start at 1.
        if (all == 0 && !isValid(e->attr))
            continue;
        char name[13];
        getItemName(int(i), name);
        sdcDebug("%3d 0x%04X \"%s\" start=%5d len=%-6d", int(i + 1), e->attr, name, int(e->start), int(e->len));
    }
}

// ---- CSdcard ----

CSdcard::CSdcard() = default;

CSdcard::~CSdcard()
{
    releaseMxBlock();
}

void CSdcard::releaseMxBlock()
{
    delete[] mxBlock;
    mxBlock = nullptr;
}

int CSdcard::readInfoBlock()
{
    CRvmMsg msg(serial);
    // The codec sets infoLen to 0 before asking, so after a failed poll getRvInfo reports nothing
    // instead of old data.
    return msg.readInfoBlock(info, kBlockBytes, &infoLen);
}

// Expects a 16-byte name followed by 3-byte entries. The name buffer needs 17 bytes, and a block
// of 30 bytes or less leaves the outputs untouched.
bool CSdcard::parseInfoBlock(const uint8_t* block, uint32_t length, char* name, uint16_t* hw, uint16_t* sw,
                             uint32_t* id)
{
    if (length <= 30)
        return false;
    strncpy(name, reinterpret_cast<const char*>(block), 16);
    name[16] = '\0';
    // Works on spaces between index 1 and 15, so the name ends at the first of them.
    for (int i = 15; i >= 1; i--) {
        if (name[i] == ' ')
            name[i] = '\0';
    }
    *hw = 0;
    *sw = 0;
    uint32_t ident = 0;
    // Each entry is a tag and a 16-bit value; both value bytes must lie inside the block.
    for (uint32_t i = 16; i + 2 < length; i += 3) {
        const uint16_t v = sdcLe16(block + i + 1);
        switch (block[i]) {
        case 'A':
            // The two halves of the identifier come in separate entries and in either order: 'A'
            // with 0x1234 and 'P' with 0x5678 give 0x12345678.
            ident = (ident & 0xFFFF) | uint32_t(v) << 16;
            break;
        case 'P':
            ident = (ident & 0xFFFF0000u) | v;
            break;
        case 'H':
            *hw = v;
            break;
        case 'S':
            *sw = v;
            break;
        default:
            break;
        }
    }
    *id = ident;
    return true;
}

bool CSdcard::getRvInfo(char* name, uint16_t* hw, uint16_t* sw, uint32_t* id) const
{
    return parseInfoBlock(info, qMin<uint32_t>(infoLen, kBlockBytes), name, hw, sw, id);
}

int CSdcard::copyInfoBlock(uint8_t* buffer, int length) const
{
    // Limited by the caller's buffer and by what was received; the number of bytes copied is
    // returned.
    const int n = qMin(length, int(qMin<uint32_t>(infoLen, kBlockBytes)));
    if (n <= 0)
        return 0;
    memcpy(buffer, info, size_t(n));
    return n;
}

void CSdcard::invalidate()
{
    // With this flag at 0, address queries return 0, and transfers of tables and items are refused
    // until readSecTab succeeds again.
    secTabValid = 0;
    tablesLoaded = 0;
    info[0] = 0;
    infoLen = 0;
    mxBlockCnt = 0;
    releaseMxBlock();
}

uint32_t CSdcard::secTabField(int s, int field) const
{
    if (secTabValid == 0 || s < 0 || s >= kSections)
        return 0;
    // Behind a 4-byte version lie 20 bytes per section, five 32-bit fields each: section 4, field
    // 2 is at 4 + 80 + 8 = 92.
    return sdcLe32(secTab + 4 + 20 * s + 4 * field);
}

uint32_t CSdcard::getSecTabVersion() const
{
    return secTabValid == 0 ? 0 : sdcLe32(secTab);
}

uint32_t CSdcard::getSecTab_activeFat(int s) const
{
    if (secTabValid == 0 || s < 0 || s >= kSections)
        return 0;
    return activeSecTab[s];
}

uint32_t CSdcard::getSecTab_addrFatActive(int s) const
{
    // Each section has two table copies, and only 1 and 2 name one; other values give address 0.
    switch (getSecTab_activeFat(s)) {
    case 1:
        return getSecTab_addrFat1(s);
    case 2:
        return getSecTab_addrFat2(s);
    default:
        return 0;  // "Error activeFat, sect=": the hook writes nothing
    }
}

uint32_t CSdcard::getSecTab_addrFatInactive(int s) const
{
    switch (getSecTab_activeFat(s)) {
    case 1:
        return getSecTab_addrFat2(s);
    case 2:
        return getSecTab_addrFat1(s);
    default:
        return 0;
    }
}

int CSdcard::readSecTab()
{
    // Cleared first, so a failed read cannot leave an older table in use. It is set only when both
    // tables have arrived, since an address needs the active copy's number as well.
    secTabValid = 0;
    CRvmMsg msg(serial);
    int rc = msg.readSecTab(secTab, kSecTabBytes);
    if (rc != 0)
        return rc;
    rc = msg.readActiveSecTab(activeSecTab, kBlockBytes);
    if (rc == 0) {
        secTabValid = 1;
        sdcDebug("SecTabVersion=0x%04X", getSecTabVersion());
        for (int s = 0; s < kSections; s++)
            sdcDebug("Sec%d, active FAT=%d", s, int(getSecTab_activeFat(s)));
    }
    return rc;
}

int CSdcard::readFat(int section)
{
    if (secTabValid == 0)
        return NoSecTab;
    if (section < 0 || section >= kSections)
        return BadSection;
    const uint32_t address = getSecTab_addrFatActive(section);
    const uint32_t length = getSecTab_lenFat(section);
    if (address == 0 || length == 0)
        return TooLarge;
    // The length comes from the card, so it is limited before memory is allocated for it.
    if (length > kMaxFatSectors) {
        qWarning() << "Card FAT of section" << section << "claims" << length << "sectors: refused";
        return TooLarge;
    }
    CSdcArray& a = fats[section].array;
    // From here the old table is gone; if the transfer fails, used stays 0 and the section looks
    // empty.
    a.init(address, int32_t(length));
    CRvmMsg msg(serial);
    msg.progress = progress;
    const int rc = msg.readSectors(address, length, kSectorsPerRequest, a.data);
    if (rc == 0)
        a.used = length * CRvmMsg::kSector;
    return rc;
}

int CSdcard::readFat()
{
    if (tablesLoaded != 0)
        return 0;
    tablesLoaded = 0;
    // The return code is not needed, since the flag checked next tells whether the table arrived.
    if (secTabValid == 0)
        readSecTab();
    if (secTabValid == 0)
        return NoSecTab;
    for (int s = 0; s < kSections; s++) {
        sdcDebug("ReadFAT %u/%d", unsigned(s + 1), kSections);
        const int rc = readFat(s);
        if (rc != 0)
            return rc;
    }
    // Must follow the loop, because it works on section 0's table. Only a complete pass sets
    // tablesLoaded, so a failure anywhere makes the next call read all sections again.
    const int rc = readMxBlock();
    if (rc == 0)
        tablesLoaded = 1;
    return rc;
}

bool CSdcard::decodeSensorRecord(const uint8_t* record, uint32_t deviceId, SensorData* out)
{
    // 0 and 0xFF mark an empty record; other values are one above the parameter number.
    if (record[0] == 0 || record[0] == 0xFF)
        return false;
    // The upper five bits are the label length and the lower three the unit length: 0x2A means 5
    // and 2, so the label is bytes 2 to 6 and the unit bytes 7 and 8. The texts have no
    // terminator.
    const int labelLength = record[1] >> 3;
    const int unitLength = record[1] & 0x07;
    if (2 + labelLength + unitLength > kSensorRecordBytes) {
        qDebug() << "Sensor record of" << Qt::hex << deviceId << "announces" << Qt::dec << labelLength + unitLength
                 << "text bytes in a 20-byte record: dropped";
        return false;
    }
    *out = SensorData();
    out->id = deviceId;
    out->param = uint8_t(record[0] - 1);
    out->label = QString::fromLatin1(reinterpret_cast<const char*>(record + 2), labelLength);
    out->unit = QString::fromLatin1(reinterpret_cast<const char*>(record + 2 + labelLength), unitLength);
    return true;
}

int CSdcard::readMxBlock()
{
    const CSdcArray& a = fats[0].array;
    uint32_t length = a.data == nullptr ? 0 : a.used;
    // Trailing entries of 0 or 65535 are padding. A 512-byte table with three devices shrinks to
    // 12 bytes, so three sectors are read.
    while (length > 3) {
        const uint32_t last = sdcLe32(a.data + length - 4);
        if (last != 0 && last != 65535)
            break;
        length -= 4;
    }
    if (length % 4 != 0) {
        sdcDebug("Error: MxBlock bLen=%u", length);
        return 1;
    }
    sdcDebug("MxBlock len=%u", length / 16);
    // The old block goes before the size check, so each later failure leaves mxBlockCnt at 0.
    releaseMxBlock();
    mxBlockCnt = 0;
    const uint32_t n = length / 4;
    // One sector per entry, inside section 0's data area: a table claiming more is refused.
    if (n > getSecTab_lenData(0) || n > kMaxSensorSectors) {
        sdcDebug("Error: MxBlock of %u sectors, data area %u", n, getSecTab_lenData(0));
        return 1;
    }
    mxBlock = new uint8_t[size_t(n) * CRvmMsg::kSector + 1]();
    CRvmMsg msg(serial);
    msg.progress = progress;
    const int rc = msg.readSectors(getSecTab_addrData(0), n, kSectorsPerRequest, mxBlock);
    if (rc != 0) {
        sdcDebug("Error readMxBlock rv=%d", rc);
        return 1;
    }
    mxBlockCnt = n;
    sdcDebug("mxBlockCnt=%u", n);
    // Cleared only after a complete read; a failed one keeps the previous list.
    sensors.clear();
    for (uint32_t h = 0; h < n; h++) {
        const uint8_t* entryBytes = a.data + 4 * h;
        // The high half comes first, each half with its low byte first: 34 12 78 56 is 0x12345678.
        // Entry h belongs to sector h of the block.
        const uint32_t deviceId = uint32_t(sdcLe16(entryBytes)) << 16 | sdcLe16(entryBytes + 2);
        const uint8_t* sector = mxBlock + size_t(h) * CRvmMsg::kSector;
        for (int r = 0; r < kSensorRecords; r++) {
            SensorData s;
            if (decodeSensorRecord(sector + r * kSensorRecordBytes, deviceId, &s))
                sensors.append(s);
        }
    }
    return 0;
}

// The entry is a table row, not a position among valid rows; readLogItem converts it with
// validIndex.
int CSdcard::readSecItem(int section, int entry, uint8_t* destination, uint32_t capacity)
{
    if (secTabValid == 0)
        return NoSecTab;
    if (section < 0 || section >= kSections)
        return BadSection;
    const CSdcFat& f = fats[section];
    if (entry < 0 || uint32_t(entry) >= f.entryCount())
        return TooLarge;
    const uint32_t length = f.getItemLen(entry);
    if (length > capacity)
        return TooLarge;
    // 64-bit arithmetic: a length near 4 GB or a start near the top must not wrap.
    const uint64_t sectors = (uint64_t(length) + 511) / 512;
    // The entry's start counts from the section's data area, so start plus size must stay within
    // that area's length.
    if (uint64_t(f.getItemStart(entry)) + sectors > getSecTab_lenData(section))
        return PastDataArea;
    if (length == 0)
        return 0;
    // Sectors arrive whole, while the destination needs only the item's bytes: 1000 bytes take two
    // sectors, and 1000 of the 1024 are copied. On failure the destination stays untouched.
    QByteArray scratch(int(sectors * CRvmMsg::kSector), '\0');
    CRvmMsg msg(serial);
    msg.progress = progress;
    const int rc = msg.readSectors(getSecTab_addrData(section) + f.getItemStart(entry), uint32_t(sectors),
                                   kSectorsPerRequest, reinterpret_cast<uint8_t*>(scratch.data()));
    if (rc == 0)
        memcpy(destination, scratch.constData(), length);
    return rc;
}

int CSdcard::writeFat(int section)
{
    if (secTabValid == 0)
        return NoSecTab;
    if (section < 0 || section >= kSections)
        return BadSection;
    // The copy not in use is overwritten, so the active one stays readable if the write breaks
    // off. This does not switch the active copy.
    const uint32_t address = getSecTab_addrFatInactive(section);
    const uint32_t length = getSecTab_lenFat(section);
    const CSdcArray& a = fats[section].array;
    // The loaded buffer must cover the full table length, since writeSectors reads that many bytes
    // from it: 8 sectors need 4096.
    if (address == 0 || length == 0 || a.data == nullptr || uint64_t(length) * CRvmMsg::kSector > uint32_t(a.allocated))
        return TooLarge;
    CRvmMsg msg(serial);
    return msg.writeSectors(address, length, a.data, 1);
}
