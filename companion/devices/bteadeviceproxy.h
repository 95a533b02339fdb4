// Read-only device that deciphers an enciphered description file (".bin") while it is read.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Key table of the enciphered files. Only index 7 can carry a key; it is a setting
// (no key is built in), given as 32 hex digits, four little-endian words in order.
using BteaKey = std::array<uint32_t, 4>;
const uint32_t* BTEA_GetKey(uint8_t index);
void BTEA_SetKey(const std::optional<BteaKey>& key);
std::optional<BteaKey> bteaKeyFromHex(const QString& hex);

class BTEADeviceProxy : public QIODevice {
  Q_OBJECT
 public:
  static constexpr int kHeaderBytes = 16;
  static constexpr int kBlockBytes = 128;

  explicit BTEADeviceProxy(QIODevice* source, QObject* parent = nullptr);

  bool open(OpenMode mode) override;
  void close() override;
  bool isSequential() const override;
  qint64 pos() const override;
  qint64 size() const override;
  bool atEnd() const override;
  qint64 bytesAvailable() const override;
  qint64 bytesToWrite() const override;
  bool canReadLine() const override;
  bool seek(qint64 position) override;
  bool reset() override;

  // XXTEA on a run of words in place: n > 1 enciphers, n < -1 deciphers -n words.
  static void btea(uint32_t* words, int n, const uint32_t key[4]);

  uint8_t keyIndex() const { return keyIndex_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

 private:
  void cleanBtea();
  bool readHeader();
  // Reads the next body block from the source and deciphers it; false on a read error.
  bool fillBlock();

  QIODevice* source_;
  bool headerRead_ = false;
  uint8_t keyIndex_ = 0;
  uint8_t headerByte1_ = 0;
  uint32_t headerWord_ = 0;
  // Deciphered bytes of the current block not handed out yet.
  QByteArray pending_;
  // Bytes of the current block to drop after a seek into its middle.
  int skip_ = 0;
  // Header bytes taken by a read that the base class's position does not count.
  qint64 headerOffset_ = 0;
};
