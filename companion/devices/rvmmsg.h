// The terminal device's request/reply codec on the serial link, and the splitter of the
// data-flow items of a recording read from its card.
#pragma once

#include <stdint.h>

#include <functional>

class QSerialPort;

class CRvmMsg
{
public:
    static constexpr int kMaxRx = 10260;
    static constexpr int kMaxTx = 17 + 512 * 17;  // a 17-sector write
    static constexpr int kSector = 512;
    enum RxStatus { RxIncomplete = 0, RxOk = 1, RxCrcError = 2, RxFsnError = 3 };
    enum Result { Ok = 0, NoPort = 1, ZeroPerRequest = 2, TooManyPerRequest = 3, AttemptsExhausted = 4,
                  WriteTimeout = 5, ReplyTimeout = 6 };

    explicit CRvmMsg(QSerialPort* port);
    void init();

    // Progress of readSectors in percent; the link manager hands it to the bus master.
    std::function<void(int)> progress;

    int readInfoBlock(uint8_t* buffer, int capacity, uint32_t* length);
    int readSecTab(uint8_t* buffer, int capacity) { return readTable(1, buffer, capacity); }
    int readActiveSecTab(uint8_t* buffer, int capacity) { return readTable(2, buffer, capacity); }
    int writeActiveSecTab(const uint8_t* data, int n);
    int readSectors(uint32_t address, uint32_t count, uint32_t perRequest, uint8_t* destination);
    int writeSectors(uint32_t address, uint32_t count, const uint8_t* data, uint32_t perRequest);

    int procByte(uint8_t byte);
    const uint8_t* getDataBF() const;
    int getDataBF_len() const;

    // Request builders: the frame is left in the transmit buffer; its length is returned.
    int prepMsgReadInfoBlock();
    int prepMsgReadSecTab(uint8_t table);
    int prepMsgWriteSecTab(uint8_t table, const uint8_t* data, int n);
    int prepMsgReadSector(uint32_t address, uint16_t count);
    int prepMsgWriteSector(uint32_t address, uint16_t count, const uint8_t* data);
    const uint8_t* txFrame() const { return tx; }
    int txLength() const { return txLen; }

    static uint32_t s_FSN;
    static void incFSN() { s_FSN = (s_FSN >= 1 && s_FSN <= 14) ? s_FSN + 1 : 1; }

private:
    int beginFrame(int dataLength);  // header of a form-2 request; returns the data offset
    int finishFrame(int dataEnd);
    void procMsg();
    int exchange(const std::function<bool()>& accepted, bool clearFirst);
    int readTable(uint8_t table, uint8_t* buffer, int capacity);
    bool copySecTab(uint8_t table, uint8_t* buffer, int capacity);
    bool readSectorsTest(uint16_t asked) const;
    bool serialWaitForData();

    QSerialPort* port;
    uint8_t tx[kMaxTx];
    uint8_t rx[kMaxRx];
    int txLen = 0;
    int rxCount = 0;
    int rxStatus = RxIncomplete;
    int rxExpected = 0;
};

class CRvDF
{
public:
    static constexpr int kMax = 520;
    void init() { count = 0; }
    // 0 incomplete, 1 complete, 3 bad start byte, 4 buffer full.
    int procByte(uint8_t byte);
    uint16_t getItemType() const { return count < 8 ? 0 : uint16_t(buf[0] | buf[1] << 8); }
    uint8_t getItemSource() const { return count < 8 ? 0 : buf[3]; }
    const uint8_t* getItemData() const { return buf + 4; }
    int getDataLen() const { return count < 8 ? 0 : count - 8; }
    uint32_t getItemTimestamp() const;

private:
    uint8_t buf[kMax] = {};
    int count = 0;
};
