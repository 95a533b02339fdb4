// The files of the language tools: text tables of {"id", "text"} objects as the firmware reads
// and writes them (its JSON reader and writer, on memory of our own, never its shared file
// channel), the "ID;Original;Translation" CSV and the C header of a table. Writes replace the
// target atomically and report failure.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace LangFiles {

struct Entry {
  int32_t id = 0;
  QString text;
};

struct ReadResult {
  bool parsed = false;       // the whole value was read
  bool rootIsArray = false;  // and it is an array
  QString error;             // why it was not read ("" when parsed)
  // The elements that are objects with an integer "id" and a string "text" (member names
  // without regard to case), in array order; ids are not checked.
  std::vector<Entry> entries;
};

// Files above this size are refused unread.
constexpr qint64 kMaxTableFile = 4 * 1024 * 1024;

ReadResult parseTable(const QByteArray& bytes);
ReadResult readTable(const QString& path);

// The firmware writer's indented form of the entries, each an object "id" then "text"; false
// when the writer failed.
bool tableText(const std::vector<Entry>& entries, QByteArray* out);
bool saveTable(const QString& path, const std::vector<Entry>& entries);

// "ID;Original;Translation" and one line a message (id = index + 1). A field holding ";", a
// double quote or a line break, or starting or ending with white space, is quoted, its double
// quotes doubled.
QByteArray csvText(const QStringList& originals, const QStringList& translations);
// The lines of a CSV file: the first field as a decimal id (0 when it is not one) and the last
// field, without surrounding white space unless it is quoted. Quoted fields may hold ";",
// doubled quotes and line breaks; a line of one field gives that field as both.
std::vector<Entry> parseCsv(const QByteArray& bytes);

// A C literal's body: backslash, double quote and control characters escaped.
QByteArray cEscape(const QByteArray& utf8);
// The table as a C array named Messages_<LNG>, for the developer to name the language.
QByteArray headerText(const QStringList& translations);

// Writes bytes over path atomically; false (old file kept) on any failure.
bool saveBytes(const QString& path, const QByteArray& bytes);

}  // namespace LangFiles
