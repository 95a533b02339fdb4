// Small conveniences over the companion's Json reader and writer for Qt types.
#pragma once

#include "devices/json.h"

#include <QByteArray>
#include <QString>

namespace jsonutil {

QString text(const String* value);
QByteArray bytes(const String* value);

// One member with a string (UTF-8) or an integer value.
void writeString(Json& json, const char* key, const QByteArray& utf8);
void writeInt(Json& json, const char* key, int value);

}  // namespace jsonutil
