#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <string>
#include <vector>

#include "devices/bteadeviceproxy.h"
#include "fwdata/json.h"

namespace {

const char* const kTestKeyHex = "0123456789ABCDEFFEDCBA9876543210";

// Writes an enciphered file with the independent Python encipherer; keyHex "-" leaves it plain.
QString makeBteaFile(const QTemporaryDir& dir, const QString& name, int keyIndex,
                     const QString& keyHex, const QByteArray& body) {
  const QString bodyPath = dir.filePath(name + ".body");
  QFile bodyFile(bodyPath);
  EXPECT_TRUE(bodyFile.open(QIODevice::WriteOnly));
  bodyFile.write(body);
  bodyFile.close();
  const QString out = dir.filePath(name);
  QProcess p;
  p.start(QStringLiteral(KORVAN_TEST_PYTHON),
          {QStringLiteral(KORVAN_DEVICES_TEST_DATA "/btea_file.py"), out,
           QString::number(keyIndex), keyHex, bodyPath});
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return out;
}

QByteArray sampleBody(int size) {
  QByteArray body;
  for (int i = 0; i < size; ++i) body.append(char((i * 37 + 11) & 0xFF));
  return body;
}

QByteArray rawFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// Collects critical messages while it lives.
struct CriticalCatcher {
  static QStringList& lines() {
    static QStringList l;
    return l;
  }
  static void handler(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (type == QtCriticalMsg) lines().append(msg);
  }
  CriticalCatcher() {
    lines().clear();
    previous = qInstallMessageHandler(handler);
  }
  ~CriticalCatcher() { qInstallMessageHandler(previous); }
  QtMessageHandler previous;
};

class BteaProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    BTEA_SetKey(bteaKeyFromHex(QString::fromLatin1(kTestKeyHex)));
  }
  void TearDown() override { BTEA_SetKey(std::nullopt); }
  QTemporaryDir dir;
};

TEST_F(BteaProxyTest, EncipheredBodiesReadBackWhole) {
  // Sizes around the block length: empty, one word (stored plain), a short run, exactly a
  // block, a block and two words, several blocks and a tail.
  for (int size : {0, 4, 8, 124, 128, 136, 260, 1000}) {
    SCOPED_TRACE(size);
    const QByteArray body = sampleBody(size);
    const QString path = makeBteaFile(dir, QStringLiteral("d%1.bin").arg(size), 7,
                                      QString::fromLatin1(kTestKeyHex), body);
    if (size >= 8) {
      EXPECT_NE(rawFile(path).mid(16), body);  // really enciphered
    }
    QFile file(path);
    BTEADeviceProxy proxy(&file);
    ASSERT_TRUE(proxy.open(QIODevice::ReadOnly));
    EXPECT_EQ(proxy.readAll(), body);
    EXPECT_TRUE(proxy.atEnd());
    EXPECT_EQ(proxy.keyIndex(), 7);
  }
}

TEST_F(BteaProxyTest, BlocksLineUpWhateverTheReadSizes) {
  // Reads that start inside a block still decipher whole blocks from the body's start.
  const QByteArray body = sampleBody(1000);
  const QString path =
      makeBteaFile(dir, QStringLiteral("chunks.bin"), 7, QString::fromLatin1(kTestKeyHex), body);
  for (int chunk : {4, 52, 100, 128, 200, 333}) {
    SCOPED_TRACE(chunk);
    QFile file(path);
    BTEADeviceProxy proxy(&file);
    ASSERT_TRUE(proxy.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    QByteArray got;
    QByteArray buf(chunk, '\0');
    for (;;) {
      const qint64 n = proxy.read(buf.data(), chunk);
      ASSERT_GE(n, 0);
      if (n == 0) break;
      got.append(buf.constData(), int(n));
    }
    EXPECT_EQ(got, body);
  }
}

TEST_F(BteaProxyTest, KeyIndexWithoutKeyPassesTheBodyThrough) {
  const QByteArray body = sampleBody(300);
  // A plain body under index 3 reads as stored.
  QFile plain(makeBteaFile(dir, QStringLiteral("plain.bin"), 3, QStringLiteral("-"), body));
  BTEADeviceProxy plainProxy(&plain);
  ASSERT_TRUE(plainProxy.open(QIODevice::ReadOnly));
  EXPECT_EQ(plainProxy.readAll(), body);

  // Index 7 without a configured key: nothing is deciphered.
  const QString path =
      makeBteaFile(dir, QStringLiteral("nokey.bin"), 7, QString::fromLatin1(kTestKeyHex), body);
  BTEA_SetKey(std::nullopt);
  QFile file(path);
  BTEADeviceProxy proxy(&file);
  ASSERT_TRUE(proxy.open(QIODevice::ReadOnly));
  EXPECT_EQ(proxy.readAll(), rawFile(path).mid(16));
}

TEST_F(BteaProxyTest, BadHeadersAndBodiesFailTheRead) {
  struct Case {
    const char* name;
    QByteArray bytes;
    bool criticalLine;
  };
  const Case cases[] = {
      {"short header", QByteArray(10, '\0'), true},
      {"key index 8", QByteArray(1, '\x08') + QByteArray(15, '\0') + sampleBody(8), true},
      {"key index 255", QByteArray(1, '\xFF') + QByteArray(15, '\0') + sampleBody(8), true},
      {"body not whole words", QByteArray(1, '\x03') + QByteArray(15, '\0') + sampleBody(7), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray bytes = c.bytes;
    QBuffer buffer(&bytes);
    BTEADeviceProxy proxy(&buffer);
    ASSERT_TRUE(proxy.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    CriticalCatcher catcher;
    char buf[128];
    qint64 n = 0;
    for (int i = 0; i < 4 && (n = proxy.read(buf, sizeof buf)) > 0; ++i) {
    }
    EXPECT_EQ(n, -1);
    EXPECT_EQ(CriticalCatcher::lines().contains(QStringLiteral("BTEA invalid header.")),
              c.criticalLine);
  }
}

TEST_F(BteaProxyTest, HeaderOnlyFileIsEmptyAndWritingFails) {
  QByteArray bytes(16, '\x07');
  bytes[0] = 7;
  QBuffer buffer(&bytes);
  BTEADeviceProxy proxy(&buffer);
  ASSERT_TRUE(proxy.open(QIODevice::ReadWrite));
  EXPECT_TRUE(proxy.readAll().isEmpty());
  EXPECT_EQ(proxy.write("abcd", 4), -1);
  EXPECT_EQ(bytes.size(), 16);
}

TEST_F(BteaProxyTest, PositionsCountTheHeaderAndSeekReset) {
  const QByteArray body = sampleBody(600);
  const QString path =
      makeBteaFile(dir, QStringLiteral("seek.bin"), 7, QString::fromLatin1(kTestKeyHex), body);
  QFile file(path);
  BTEADeviceProxy proxy(&file);
  ASSERT_TRUE(proxy.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
  EXPECT_EQ(proxy.size(), 616);
  EXPECT_EQ(proxy.read(20), body.left(20));
  EXPECT_EQ(proxy.pos(), 36);

  // A seek into the middle of a block: the header is not read again.
  for (qint64 at : {16, 146, 300, 400, 612}) {
    SCOPED_TRACE(at);
    ASSERT_TRUE(proxy.seek(at));
    EXPECT_EQ(proxy.pos(), at);
    EXPECT_EQ(proxy.read(40), body.mid(int(at - 16), 40));
  }

  // After reset the header is read again and the body starts over.
  ASSERT_TRUE(proxy.reset());
  EXPECT_EQ(proxy.read(600), body);
  EXPECT_TRUE(proxy.atEnd());
}

TEST_F(BteaProxyTest, JsonReaderSeesPlainDescription) {
  const QByteArray text =
      "{\"Name\":\"TESTDEV\",\"Params\":[" + QByteArray("{\"Id\":1,\"Min\":0,\"Max\":100},").repeated(20) +
      "{\"Id\":2}]}";
  QByteArray padded = text;
  while (padded.size() % 4) padded.append(' ');
  const QString path =
      makeBteaFile(dir, QStringLiteral("desc.bin"), 7, QString::fromLatin1(kTestKeyHex), padded);
  {
    QFile file(path);
    BTEADeviceProxy proxy(&file);
    Json json;
    EXPECT_EQ(json.Parse(ReadChunk, nullptr, &proxy, nullptr), int(Json::Ok));
  }
  // The same file without its key is noise to the reader.
  BTEA_SetKey(std::nullopt);
  {
    QFile file(path);
    BTEADeviceProxy proxy(&file);
    Json json;
    EXPECT_NE(json.Parse(ReadChunk, nullptr, &proxy, nullptr), int(Json::Ok));
  }
  // A broken header fails the read: the description is not loaded.
  QByteArray broken = rawFile(path);
  broken[0] = 9;
  QBuffer buffer(&broken);
  BTEADeviceProxy proxy(&buffer);
  Json json;
  CriticalCatcher catcher;
  EXPECT_NE(json.Parse(ReadChunk, nullptr, &proxy, nullptr), int(Json::Ok));
  EXPECT_TRUE(CriticalCatcher::lines().contains(QStringLiteral("BTEA invalid header.")));
}

TEST(BteaKey, FromHex) {
  struct Case {
    const char* text;
    bool ok;
    uint32_t first, last;
  };
  const Case cases[] = {
      {"0123456789abcdefFEDCBA9876543210", true, 0x01234567u, 0x76543210u},
      {"  0123456789ABCDEFFEDCBA9876543210 ", true, 0x01234567u, 0x76543210u},
      {"0123456789ABCDEFFEDCBA987654321", false, 0, 0},
      {"0123456789ABCDEFFEDCBA98765432100", false, 0, 0},
      {"0123456789ABCDEFFEDCBA98765432zz", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto key = bteaKeyFromHex(QString::fromLatin1(c.text));
    ASSERT_EQ(key.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ((*key)[0], c.first);
      EXPECT_EQ((*key)[3], c.last);
    }
  }
  // Only index 7 carries a key.
  BTEA_SetKey(bteaKeyFromHex(QString::fromLatin1(kTestKeyHex)));
  EXPECT_NE(BTEA_GetKey(7), nullptr);
  for (uint8_t i : {0, 3, 6, 8}) EXPECT_EQ(BTEA_GetKey(i), nullptr);
  BTEA_SetKey(std::nullopt);
  EXPECT_EQ(BTEA_GetKey(7), nullptr);
}

TEST(BteaRoutine, RoundTripAndShortRunsUnchanged) {
  const uint32_t key[4] = {1, 2, 3, 4};
  for (int n : {2, 3, 32, 33}) {
    SCOPED_TRACE(n);
    std::vector<uint32_t> words(static_cast<size_t>(n), 0u);
    for (int i = 0; i < n; ++i) words[size_t(i)] = uint32_t(i * 2654435761u);
    const auto original = words;
    BTEADeviceProxy::btea(words.data(), n, key);
    EXPECT_NE(words, original);
    BTEADeviceProxy::btea(words.data(), -n, key);
    EXPECT_EQ(words, original);
  }
  uint32_t one[1] = {42};
  for (int n : {-1, 0, 1}) {
    BTEADeviceProxy::btea(one, n, key);
    EXPECT_EQ(one[0], 42u);
  }
}

}  // namespace
