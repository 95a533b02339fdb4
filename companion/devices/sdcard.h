// The terminal device's memory card as the companion reads it through the link: the
// information block, the two sector tables, the five file tables (FATs) and the sensor block,
// cached between loads, and the sectors of one file on request.
#pragma once

#include "telemetry/sensordata.h"

#include <QList>
#include <QMetaType>

#include <stdint.h>

#include <functional>

class QSerialPort;

// One 32-byte FAT entry as it lies on the card (little-endian fields).
#pragma pack(push, 1)
struct SoundFatItem_t
{
    uint16_t attr;
    uint16_t res1;
    uint32_t start;     // first sector, relative to the section's data area
    uint32_t len;       // bytes
    uint8_t name[12];   // NUL-padded, not necessarily terminated
    uint32_t binaryRTC; // FAT directory date and time
    uint16_t res2;
    uint16_t unused;
};
#pragma pack(pop)
static_assert(sizeof(SoundFatItem_t) == 32, "a FAT entry is 32 bytes");

using SoundFATVector = QList<SoundFatItem_t>;
Q_DECLARE_METATYPE(SoundFatItem_t)
Q_DECLARE_METATYPE(SoundFATVector)

// The local date and time of a FAT directory time stamp; a day or month of 0 counts as 1.
class QDateTime;
QDateTime fatTimestampToDateTime(uint32_t stamp);

// Raw sectors of one table.
class CSdcArray
{
public:
    CSdcArray() = default;
    ~CSdcArray() { close(); }
    CSdcArray(const CSdcArray&) = delete;
    CSdcArray& operator=(const CSdcArray&) = delete;

    void init(uint32_t startSector, int32_t sectorCount);
    void init();
    void close();

    uint8_t* data = nullptr;
    uint32_t used = 0;
    int32_t allocated = 0;
    uint32_t startSector = 0;
    int32_t sectorCount = 0;
};

// One FAT. Entry indexes past the table read as empty entries and are not written.
class CSdcFat
{
public:
    static constexpr uint16_t kInUse = 0x8000;
    static constexpr uint16_t kNotValid = 0x4000;

    CSdcFat();

    CSdcArray array;

    uint32_t entryCount() const { return dataRef == nullptr ? 0 : usedRef / 32; }
    static bool isValid(uint16_t attr) { return (attr & kInUse) != 0 && (attr & kNotValid) == 0; }
    int getItemCnt() const;
    // FAT index of the k-th valid entry, -1 when there are not that many.
    int validIndex(int k) const;
    uint32_t getItemStart(int i) const;
    uint32_t getItemLen(int i) const;
    void getItemName(int i, char name[13]) const;
    uint16_t getAttr(int i) const;
    uint16_t getRes1(int i) const;
    uint16_t getRes2(int i) const;
    uint32_t getBinaryRTC(int i) const;
    void setItemStart(int i, uint32_t v);
    void setItemLen(int i, uint32_t v);
    void setItemName(int i, const char* name);
    void setAttr(int i, uint16_t v);
    void setRes1(int i, uint16_t v);
    void setRes2(int i, uint16_t v);
    void setBinaryRTC(int i, uint32_t v);
    SoundFATVector listValidRecords() const;
    void dbgListFat(int all) const;

private:
    const SoundFatItem_t* entry(int i) const;
    SoundFatItem_t* entry(int i);

    uint8_t*& dataRef;
    uint32_t& usedRef;
};

class CSdcard
{
public:
    static constexpr int kSections = 5;
    static constexpr int kSecTabBytes = 616;
    static constexpr int kBlockBytes = 560;
    static constexpr int kSensorRecords = 25;
    static constexpr int kSensorRecordBytes = 20;
    // Largest FAT the reader accepts, in sectors (32768 entries); a card claiming more is refused.
    static constexpr uint32_t kMaxFatSectors = 2048;
    // Largest sensor block, in sectors (one device each).
    static constexpr uint32_t kMaxSensorSectors = 1024;
    static constexpr uint32_t kSectorsPerRequest = 5;
    enum Result { Ok = 0, NoSecTab = 1, BadSection = 2, TooLarge = 3, PastDataArea = 4 };

    CSdcard();
    ~CSdcard();
    CSdcard(const CSdcard&) = delete;
    CSdcard& operator=(const CSdcard&) = delete;

    void setSerial(QSerialPort* port) { serial = port; }
    // Progress of sector reads in percent.
    std::function<void(int)> progress;

    int readInfoBlock();
    bool getRvInfo(char* name, uint16_t* hw, uint16_t* sw, uint32_t* id) const;
    int copyInfoBlock(uint8_t* buffer, int length) const;
    void invalidate();

    uint32_t getSecTabVersion() const;
    uint32_t getSecTab_addrFat1(int s) const { return secTabField(s, 0); }
    uint32_t getSecTab_addrFat2(int s) const { return secTabField(s, 1); }
    uint32_t getSecTab_lenFat(int s) const { return secTabField(s, 2); }
    uint32_t getSecTab_addrData(int s) const { return secTabField(s, 3); }
    uint32_t getSecTab_lenData(int s) const { return secTabField(s, 4); }
    uint32_t getSecTab_activeFat(int s) const;
    uint32_t getSecTab_addrFatActive(int s) const;
    uint32_t getSecTab_addrFatInactive(int s) const;

    int readSecTab();
    int readFat(int section);
    int readFat();
    int readMxBlock();
    // Reads the data of FAT entry `entry` of `section` into `destination` (room for `capacity` bytes).
    int readSecItem(int section, int entry, uint8_t* destination, uint32_t capacity);
    int writeFat(int section);

    // The sensor records of the sensor block: each record is decoded alone (so tests and
    // fuzzing can feed it bytes); false for an empty or malformed record.
    static bool decodeSensorRecord(const uint8_t* record, uint32_t deviceId, SensorData* out);
    // The information block's fields from raw bytes (the same rules as getRvInfo).
    static bool parseInfoBlock(const uint8_t* block, uint32_t length, char* name, uint16_t* hw, uint16_t* sw,
                               uint32_t* id);

    const CSdcFat& fat(int section) const { return fats[section]; }
    const QList<SensorData>& getSensors() const { return sensors; }
    bool isLoaded() const { return tablesLoaded != 0; }
    uint32_t getMxBlockCnt() const { return mxBlockCnt; }

private:
    uint32_t secTabField(int s, int field) const;
    void releaseMxBlock();

    QSerialPort* serial = nullptr;
    uint32_t secTabValid = 0;
    uint32_t tablesLoaded = 0;
    uint8_t secTab[kSecTabBytes] = {};
    CSdcFat fats[kSections];
    uint32_t infoLen = 0;
    uint32_t mxBlockCnt = 0;
    QList<SensorData> sensors;
    uint8_t activeSecTab[kBlockBytes] = {};
    uint8_t info[kBlockBytes] = {};
    uint8_t* mxBlock = nullptr;
};
