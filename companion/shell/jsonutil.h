// Small conveniences over the companion's Json reader and writer for Qt types.
#pragma once

#include "fwdata/json.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace jsonutil {

QString text(const String* value);
QByteArray bytes(const String* value);

// One member with a string (UTF-8) or an integer value.
void writeString(Json& json, const char* key, const QByteArray& utf8);
void writeInt(Json& json, const char* key, int value);

// A copy of a parsed value that can be written again as it was read: members keep their
// order and keys, strings their bytes.
struct KeptValue
{
    JsonGrammar type = JSON_EMPTY;
    int number = 0;
    QByteArray text;
    std::vector<QByteArray> keys;     // members of an object, one for each child
    std::vector<KeptValue> children;  // elements of an array or values of an object's members
};

KeptValue keep(JsonValue& value);
// The members of an object, except the first whose key is skipKey (without regard to case).
KeptValue keepMembers(Vector<JsonKeyValue*>* object, const char* skipKey);
void write(Json& json, const KeptValue& value);
// Writes the members of a kept object into the object open in json.
void writeMembers(Json& json, const KeptValue& object);

}  // namespace jsonutil
