#include "devices/bteadeviceproxy.h"

#include "korvan/btea.h"

#include <QDebug>
#include <QtEndian>

namespace {
std::optional<BteaKey>& bteaProxyKeySlot() {
  static std::optional<BteaKey> key;
  return key;
}
constexpr uint8_t kBteaProxyKeyedIndex = 7;
constexpr uint8_t kBteaProxyHighestIndex = 7;
}  // namespace

const uint32_t* BTEA_GetKey(uint8_t index) {
  const auto& key = bteaProxyKeySlot();
  if (index != kBteaProxyKeyedIndex || !key) return nullptr;
  return key->data();
}

void BTEA_SetKey(const std::optional<BteaKey>& key) { bteaProxyKeySlot() = key; }

std::optional<BteaKey> bteaKeyFromHex(const QString& hex) {
  const QString text = hex.trimmed();
  if (text.size() != 32) return std::nullopt;
  BteaKey key{};
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    key[size_t(i)] = text.mid(i * 8, 8).toUInt(&ok, 16);
    if (!ok) return std::nullopt;
  }
  return key;
}

BTEADeviceProxy::BTEADeviceProxy(QIODevice* source, QObject* parent)
    : QIODevice(parent), source_(source) {}

bool BTEADeviceProxy::open(OpenMode mode) {
  if (!source_) return false;
  const bool ok = source_->isOpen() ? (source_->openMode() & mode) == (mode & ReadWrite)
                                    : source_->open(mode);
  if (ok) QIODevice::open(mode);
  return ok;
}

void BTEADeviceProxy::close() {
  QIODevice::close();
  if (source_) source_->close();
  cleanBtea();
  pending_.clear();
  skip_ = 0;
  headerOffset_ = 0;
}

bool BTEADeviceProxy::isSequential() const { return source_ ? source_->isSequential() : true; }

// Positions count the header, like the source's. The header that the first read takes
// unasked is added here; a seek already counts it.
qint64 BTEADeviceProxy::pos() const { return QIODevice::pos() + headerOffset_; }

qint64 BTEADeviceProxy::size() const { return source_ ? source_->size() : 0; }

bool BTEADeviceProxy::atEnd() const { return bytesAvailable() <= 0; }

qint64 BTEADeviceProxy::bytesAvailable() const {
  if (!source_ || !isOpen()) return 0;
  if (!isSequential()) return qMax<qint64>(size() - pos(), 0);
  return QIODevice::bytesAvailable() + pending_.size() + source_->bytesAvailable();
}

qint64 BTEADeviceProxy::bytesToWrite() const { return source_ ? source_->bytesToWrite() : 0; }

bool BTEADeviceProxy::canReadLine() const { return source_ ? source_->canReadLine() : false; }

bool BTEADeviceProxy::seek(qint64 position) {
  if (!source_ || position < 0 || !QIODevice::seek(position)) return false;
  pending_.clear();
  skip_ = 0;
  // The header is read once; a seek does not read it again, but needs its key index.
  if (!headerRead_ && (!source_->seek(0) || !readHeader())) return false;
  headerOffset_ = 0;
  // Blocks are counted from the body's start: go to the block's start and drop its head.
  const qint64 body = qMax<qint64>(position - kHeaderBytes, 0);
  skip_ = int(body % kBlockBytes);
  return source_->seek(kHeaderBytes + body - skip_);
}

bool BTEADeviceProxy::reset() {
  cleanBtea();
  pending_.clear();
  skip_ = 0;
  headerOffset_ = 0;
  // The base class's reset would come back through seek, which reads the header.
  if (!source_ || !QIODevice::seek(0)) return false;
  return source_->reset();
}

void BTEADeviceProxy::btea(uint32_t* words, int n, const uint32_t key[4]) {
  korvan::btea(words, n, key);
}

void BTEADeviceProxy::cleanBtea() {
  headerRead_ = false;
  keyIndex_ = 0;
  headerByte1_ = 0;
  headerWord_ = 0;
}

bool BTEADeviceProxy::readHeader() {
  char header[kHeaderBytes];
  const qint64 got = source_->read(header, kHeaderBytes);
  if (got != kHeaderBytes || uint8_t(header[0]) > kBteaProxyHighestIndex) {
    qCritical() << "BTEA invalid header.";
    return false;
  }
  keyIndex_ = uint8_t(header[0]);
  headerByte1_ = uint8_t(header[1]);
  headerWord_ = qFromLittleEndian<uint32_t>(header + 2);
  headerRead_ = true;
  headerOffset_ = kHeaderBytes;
  return true;
}

bool BTEADeviceProxy::fillBlock() {
  QByteArray block(kBlockBytes, '\0');
  qint64 got = 0;
  while (got < kBlockBytes) {
    const qint64 n = source_->read(block.data() + got, kBlockBytes - got);
    if (n < 0) return false;
    if (n == 0) break;
    got += n;
  }
  if (got % 4 != 0) return false;
  block.truncate(int(got));
  const int words = int(got / 4);
  const uint32_t* key = BTEA_GetKey(keyIndex_);
  if (key && words > 1) {
    std::vector<uint32_t> run(size_t(words), 0);
    for (int i = 0; i < words; ++i) run[size_t(i)] = qFromLittleEndian<uint32_t>(block.constData() + i * 4);
    korvan::btea(run.data(), -words, key);
    for (int i = 0; i < words; ++i) qToLittleEndian(run[size_t(i)], block.data() + i * 4);
  }
  pending_ = block;
  if (skip_ > 0) {
    pending_.remove(0, qMin(skip_, int(pending_.size())));
    skip_ = 0;
  }
  return true;
}

qint64 BTEADeviceProxy::readData(char* data, qint64 maxSize) {
  if (!source_) return -1;
  if (!headerRead_ && !readHeader()) return -1;
  if (maxSize <= 3) return 0;
  const qint64 want = maxSize & ~qint64(3);
  qint64 done = 0;
  while (done < want) {
    if (pending_.isEmpty()) {
      if (!fillBlock()) return done > 0 ? done : -1;
      if (pending_.isEmpty()) break;
    }
    const qint64 take = qMin<qint64>(want - done, pending_.size());
    memcpy(data + done, pending_.constData(), size_t(take));
    pending_.remove(0, int(take));
    done += take;
  }
  return done;
}

qint64 BTEADeviceProxy::writeData(const char*, qint64) { return -1; }
