#include "jsonutil.h"

namespace jsonutil {

QString text(const String* value)
{
    return QString::fromUtf8(value->c_str(), int(value->getLength()));
}

QByteArray bytes(const String* value)
{
    return QByteArray(value->c_str(), int(value->getLength()));
}

void writeString(Json& json, const char* key, const QByteArray& utf8)
{
    json.openObjectVar(key);
    json.addString(utf8.constData());
    json.closeObjectVar();
}

void writeInt(Json& json, const char* key, int value)
{
    json.openObjectVar(key);
    json.addInt(value);
    json.closeObjectVar();
}

}  // namespace jsonutil
