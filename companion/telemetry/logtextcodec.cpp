/*
 * Encodes labels for the text log and decodes them again, choosing the encoding so that
 * decodeLabel, which tries UTF-8 first, gives back the text that encodeLabel took.
 */
#include "telemetry/logtextcodec.h"

#include <QtCore/QStringDecoder>
#include <QtCore5Compat/QTextCodec>

namespace logtext {

namespace {
bool isAscii(QByteArrayView bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool isUtf8(QByteArrayView bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The decoder converts only when its result becomes a QString, so this assignment must precede
  // hasError(). Being stateless, it counts a sequence cut off at the end as an error.
  QString ignored = utf8.decode(bytes);
  return !utf8.hasError();
}
}  // namespace

QTextCodec* windows1250() {
  static QTextCodec* codec = QTextCodec::codecForName("Windows-1250");
  return codec;
}

QByteArray encodeLabel(const QString& text) {
  QTextCodec* codec = windows1250();
  if (codec && codec->canEncode(text)) {
    // "°C" becomes B0 43, which is no UTF-8, and is kept; "Ă„" becomes C3 84, which would read as
    // "Ä", so it goes out as UTF-8.
    QByteArray bytes = codec->fromUnicode(text);
    // Bytes that would also read as UTF-8 are written as UTF-8, so readers cannot mistake them.
    if (codec->toUnicode(bytes) == text && (isAscii(bytes) || !isUtf8(bytes))) return bytes;
  }
  return text.toUtf8();
}

QString decodeUtf8(QByteArrayView bytes) {
  return QString::fromUtf8(bytes.data(), bytes.size());
}

QString decodeLabel(QByteArrayView bytes) {
  if (isAscii(bytes)) return QString::fromLatin1(bytes.data(), bytes.size());
  if (isUtf8(bytes)) return decodeUtf8(bytes);
  if (QTextCodec* codec = windows1250()) return codec->toUnicode(bytes.data(), int(bytes.size()));
  return QString::fromLocal8Bit(bytes.data(), bytes.size());
}

}  // namespace logtext
