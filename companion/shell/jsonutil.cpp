/*
 * Converts the reader's strings to Qt types and copies parsed values into KeptValue trees that no
 * longer depend on the parser's objects. keep() and keepMembers() call each other to descend
 * through nested values; write() and writeMembers() walk the tree the same way to put it out
 * again.
 */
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

KeptValue keepMembers(Vector<JsonKeyValue*>* object, const char* skipKey)
{
    KeptValue kept;
    kept.type = JSON_OBJECT;
    if (object == nullptr)
        return kept;
    // With a null skipKey this starts as true, so the comparison below never sees the null. Only
    // the first match is dropped: for keys "A", "a", "b" and skipKey "a", "A" goes while "a" and
    // "b" stay.
    bool skipped = skipKey == nullptr;
    for (int i = 0; i < int(object->count()); ++i) {
        JsonKeyValue* member = (*object)[i];
        const QByteArray key = bytes(&member->key);
        if (!skipped && key.compare(skipKey, Qt::CaseInsensitive) == 0) {
            skipped = true;
            continue;
        }
        // Keys and children grow together; writeMembers() relies on both having the same index.
        kept.keys.push_back(key);
        kept.children.push_back(keep(member->value));
    }
    return kept;
}

KeptValue keep(JsonValue& value)
{
    KeptValue kept;
    kept.type = value.getType();
    switch (kept.type) {
    case JSON_INT:
        kept.number = *value.getInt();
        break;
    case JSON_STRING:
        kept.text = bytes(value.getString());
        break;
    case JSON_ARRAY: {
        Vector<JsonValue*>* elements = value.getArray();
        for (int i = 0; i < int(elements->count()); ++i)
            kept.children.push_back(keep(*(*elements)[i]));
        break;
    }
    case JSON_OBJECT:
        // Replaces the whole record, type included; a null object comes back as an object without
        // members.
        kept = keepMembers(value.getObject(), nullptr);
        break;
    default:
        break;
    }
    return kept;
}

void writeMembers(Json& json, const KeptValue& object)
{
    for (size_t i = 0; i < object.children.size(); ++i) {
        // An empty value has nothing to write, so its key is left out too rather than opened
        // without a value.
        if (object.children[i].type == JSON_EMPTY)
            continue;
        json.openObjectVar(object.keys[i].constData());
        write(json, object.children[i]);
        json.closeObjectVar();
    }
}

void write(Json& json, const KeptValue& value)
{
    switch (value.type) {
    case JSON_INT:
        json.addInt(value.number);
        break;
    case JSON_STRING:
        json.addString(value.text.constData());
        break;
    case JSON_ARRAY:
        json.openArray();
        for (const KeptValue& element : value.children)
            write(json, element);
        json.closeArray();
        break;
    case JSON_OBJECT:
        json.openObject();
        writeMembers(json, value);
        json.closeObject();
        break;
    default:
        break;
    }
}

}  // namespace jsonutil
