/*
 * Converts text tables between bytes and id/text entries, in JSON, CSV and C header form. Reading
 * JSON goes from readTable to parseTable, where the firmware parser pulls bytes through a memory
 * callback; writing goes from tableText, whose callback gathers the output, to saveBytes. The CSV
 * and header functions work on memory and leave file access to the caller. Nothing here keeps
 * state between calls.
 */
#include "langfiles.h"

#include <QFile>

#include "runtime/json.h"
#include "savefile.h"

namespace {

struct LangMemoryInput {
  const QByteArray* bytes;
  int position;
};

// Parser callback: each data call copies at most size bytes and advances position, so with 300
// bytes and a size of 128 it returns 128, 128, 44 and then -1 for the end.
int langReadMemory(unsigned char* buffer, int size, bool control, const void* context) {
  if (control) return context ? 0 : -1;  // open, or close
  auto* in = static_cast<LangMemoryInput*>(const_cast<void*>(context));
  const int left = int(in->bytes->size()) - in->position;
  if (left <= 0 || size <= 0) return -1;
  const int n = left < size ? left : size;
  memcpy(buffer, in->bytes->constData() + in->position, size_t(n));
  in->position += n;
  return n;
}

// Writer callback: the opening call empties the output, so old contents of the array do not
// survive, and later calls append the filled part of the buffer. It returns 1 while more may
// follow and 0 once close is set.
int langWriteMemory(Buffer128* buffer, bool open, bool close, const void* context) {
  auto* out = static_cast<QByteArray*>(const_cast<void*>(context));
  if (open) {
    out->clear();
    return close ? 0 : 1;
  }
  if (buffer && buffer->fill > 0 && buffer->fill <= int(sizeof buffer->data))
    out->append(reinterpret_cast<const char*>(buffer->data), buffer->fill);
  return close ? 0 : 1;
}

QString langJsonError(JsonError code, int line) {
  switch (code) {
    case JSON_ERROR_IO:
      return QStringLiteral("the file could not be read");
    case JSON_ERROR_MEMORY:
      return QStringLiteral("out of memory at line %1").arg(line);
    default:
      return QStringLiteral("syntax error at line %1").arg(line);
  }
}

QByteArray csvField(const QByteArray& field) {
  // parseCsv trims unquoted fields, so white space at an edge survives only inside quotes.
  const bool edgeSpace = !field.isEmpty() && (QChar(field.front()).isSpace() || QChar(field.back()).isSpace());
  if (!edgeSpace && !field.contains(';') && !field.contains('"') && !field.contains('\n') && !field.contains('\r'))
    return field;
  QByteArray quoted = field;
  quoted.replace("\"", "\"\"");
  return '"' + quoted + '"';
}

}  // namespace

namespace LangFiles {

ReadResult parseTable(const QByteArray& bytes) {
  ReadResult result;
  Json json;
  LangMemoryInput in{&bytes, 0};
  const JsonError code = json.Parse(langReadMemory, nullptr, &in, nullptr);
  if (code != JSON_OK) {
    result.error = langJsonError(code, json.getLine());
    return result;
  }
  result.parsed = true;
  // Null when the root is no array; the result then has parsed set, rootIsArray clear and no error
  // text, which lets callers tell it from a failed parse.
  Vector<JsonValue*>* items = json.getRoot()->getArray();
  if (!items) return result;
  result.rootIsArray = true;
  for (unsigned i = 0; i < items->count; ++i) {
    JsonValue* item = items->data[i];
    Vector<JsonKeyValue*>* members = item ? item->getObject() : nullptr;
    if (!members) continue;
    const int32_t* id = Json::findInt(members, "id");
    const String* text = Json::findString(members, "text");
    if (!id || !text) continue;
    result.entries.push_back(Entry{*id, QString::fromUtf8(text->data ? text->data : "", text->length)});
  }
  return result;
}

ReadResult readTable(const QString& path) {
  QFile file(path);
  ReadResult result;
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = QStringLiteral("the file could not be opened");
    return result;
  }
  if (file.size() > kMaxTableFile) {
    result.error = QStringLiteral("the file is larger than %1 bytes").arg(kMaxTableFile);
    return result;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    result.error = QStringLiteral("the file could not be read");
    return result;
  }
  return parseTable(bytes);
}

bool tableText(const std::vector<Entry>& entries, QByteArray* out) {
  Json json;
  auto* items = new Vector<JsonValue*>();
  json.getRoot()->setValue(JSON_ARRAY, items);
  for (const Entry& e : entries) {
    auto* members = new Vector<JsonKeyValue*>();
    auto* item = new JsonValue();
    item->setValue(JSON_OBJECT, members);
    items->append(item);
    auto* id = new JsonKeyValue();
    id->key.assign("id");
    int32_t n = e.id;
    id->value.setValue(JSON_INT, &n);
    members->append(id);
    auto* text = new JsonKeyValue();
    text->key.assign("text");
    text->value.setValue(JSON_STRING, new String(e.text.toUtf8().constData()));
    members->append(text);
    // Tests the flags of both vectors at once, so that a table cut short by a failed allocation is
    // not written as if complete.
    if ((items->flags | members->flags) & VF_ALLOC_FAILED) return false;
  }
  return json.Serialize(langWriteMemory, out) == JSON_OK;
}

// saveBytes runs only after the whole text was made, so a failed serialization leaves the target
// file untouched.
bool saveTable(const QString& path, const std::vector<Entry>& entries) {
  QByteArray text;
  return tableText(entries, &text) && saveBytes(path, text);
}

QByteArray csvText(const QStringList& originals, const QStringList& translations) {
  QByteArray out = "ID;Original;Translation\n";
  for (int i = 0; i < translations.size(); ++i) {
    // value(i) gives an empty text when there are fewer originals than translations.
    out += QByteArray::number(i + 1) + ';' + csvField(originals.value(i).toUtf8()) + ';' +
           csvField(translations[i].toUtf8()) + '\n';
  }
  return out;
}

std::vector<Entry> parseCsv(const QByteArray& bytes) {
  std::vector<Entry> lines;
  QList<QByteArray> fields;
  QByteArray field;
  bool quoting = false;   // inside a quoted field
  bool wasQuoted = false; // the field had quotes: its text stands as written
  bool anything = false;  // the line has a character
  auto endField = [&] {
    fields << (wasQuoted ? field : field.trimmed());
    field.clear();
    wasQuoted = false;
  };
  auto endLine = [&] {
    endField();
    bool ok = false;
    const int id = QString::fromUtf8(fields.first()).trimmed().toInt(&ok);
    lines.push_back(Entry{ok ? id : 0, QString::fromUtf8(fields.last())});
    fields.clear();
    anything = false;
  };
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (quoting) {
      // Inside quotes, two quotes in a row add one and skip the second; a single one closes the
      // quoted part.
      if (c != '"') field += c;
      else if (i + 1 < bytes.size() && bytes[i + 1] == '"') field += bytes[++i];
      else quoting = false;
      continue;
    }
    if (c == ';') {
      endField();
      anything = true;
    } else if (c == '\n' || c == '\r') {
      // Takes a CR LF pair as one line end, so it yields no extra empty entry.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      endLine();
    } else if (c == '"' && !wasQuoted && field.trimmed().isEmpty()) {
      field.clear();
      quoting = wasQuoted = anything = true;
    } else if (!wasQuoted || (c != ' ' && c != '\t')) {
      field += c;
      anything = true;
    }
  }
  // Handles a last line without a line break; after a final break both conditions are false and no
  // entry is added.
  if (anything || !field.isEmpty()) endLine();
  return lines;
}

QByteArray cEscape(const QByteArray& utf8) {
  QByteArray out;
  out.reserve(utf8.size());
  for (qsizetype i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '?':  // no "??" may stand in the text: it could start a trigraph
        out += (i + 1 < utf8.size() && utf8[i + 1] == '?') || (i > 0 && utf8[i - 1] == '?') ? "\\?" : "?";
        break;
      default:
        // Three octal digits are the most an escape can take, so a digit that follows stays
        // separate: byte 1 before the character 2 gives \0012.
        if (uint8_t(c) < 0x20 || c == 0x7F) out += QByteArray("\\") + QByteArray::number(uint8_t(c), 8).rightJustified(3, '0');
        else out += c;
    }
  }
  return out;
}

QByteArray headerText(const QStringList& translations) {
  QByteArray body;
  for (int i = 0; i < translations.size(); ++i) {
    if (i) body += ",\n";
    body += '"' + cEscape(translations[i].toUtf8()) + '"';
  }
  return "static const char*  const  Messages_<LNG>[MESSAGES_SIZE]= \n{\n" + body + "\n};";
}

bool saveBytes(const QString& path, const QByteArray& bytes) { return desktop::saveFileAtomically(path, bytes); }

}  // namespace LangFiles
