// Text encodings of the transmitter's text log. Names and units are written in
// Windows-1250 where that encoding holds them and in UTF-8 otherwise; readers take a field
// that is valid UTF-8 as UTF-8 and anything else as Windows-1250.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

class QTextCodec;

namespace logtext {

QTextCodec* windows1250();  // null when the platform lacks the codec
QByteArray encodeLabel(const QString& text);
QString decodeLabel(QByteArrayView bytes);
QString decodeUtf8(QByteArrayView bytes);

}  // namespace logtext
