#include "telemetry/zmllogloader.h"

#include <QtCore/QIODevice>
#include <QtCore/QXmlStreamReader>

#include <algorithm>
#include <vector>

#include "shell/config.h"
#include "shell/databasemanager.h"
#include "telemetry/sampleblocks.h"
#include "telemetry/telemetrymodel.h"
#include "telemetry/telemetryunits.h"

namespace {

// Ten characters are two five-digit halves, low 16 bits first; anything else one number.
uint32_t zmlSensorId(const QString& text) {
  if (text.size() == 10)
    return uint32_t(text.left(5).toUInt()) + (uint32_t(text.mid(5).toUInt()) << 16);
  return uint32_t(text.toULongLong());
}

struct ZmlDescription {
  QString attrId;
  QString name;
  QString units;
};

// A "dataStorage" element with the descriptions and samples inside it, at any depth (a
// storage inside another one gives them to both).
// Long arrays of the document in huge-page blocks: their memory is all fresh.
template <class T>
using BlockVector = std::vector<T, sampleblocks::Allocator<T>>;

struct ZmlStorage {
  QString id;
  QString name;
  std::vector<ZmlDescription> descriptions;
  BlockVector<qsizetype> entities;  // indexes into ZmlDocument::sampleStart
};

// The samples as UTF-8 lines, one after the other.
struct ZmlDocument {
  std::vector<ZmlStorage> storages;  // in the order their start tags come
  BlockVector<char> sampleText;
  BlockVector<qsizetype> sampleStart;  // sample i is sampleText[sampleStart[i], sampleStart[i + 1])
};

// Appends the text as UTF-8, plain ASCII without a copy of its own.
void appendUtf8(QStringView text, BlockVector<char>& out) {
  for (const QChar c : text)
    if (c.unicode() >= 0x80) {
      const QByteArray utf8 = text.toUtf8();
      out.insert(out.end(), utf8.cbegin(), utf8.cend());
      return;
    }
  const size_t at = out.size();
  out.resize(at + size_t(text.size()));
  char* p = out.data() + at;
  for (const QChar c : text) *p++ = char(c.unicode());
}

// Reads the whole document; false when it is not well-formed. The root element itself is no
// storage, description or sample, only the elements inside it.
bool readZml(QIODevice* device, ZmlDocument* doc) {
  QXmlStreamReader xml(device);
  xml.setNamespaceProcessing(false);  // names are taken as written, prefixes and all
  std::vector<size_t> open;           // the storages whose elements are open, by index
  std::vector<bool> isStorage;        // per open element
  int depth = 0;
  // The samples are part of the file: room for all of them at once.
  if (!device->isSequential()) doc->sampleText.reserve(size_t(std::max<qint64>(device->size() - device->pos(), 0)));
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::EndElement) {
      --depth;
      if (!isStorage.empty()) {
        if (isStorage.back()) open.pop_back();
        isStorage.pop_back();
      }
      continue;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    ++depth;
    const QStringView name = xml.qualifiedName();
    const QXmlStreamAttributes attributes = xml.attributes();
    const bool inside = depth > 1;
    const bool storage = inside && name == QLatin1String("dataStorage");
    isStorage.push_back(storage);
    if (!inside) continue;
    if (storage) {
      ZmlStorage s;
      s.id = attributes.value(QLatin1String("dataStorageID")).toString();
      s.name = attributes.value(QLatin1String("name")).toString();
      doc->storages.push_back(std::move(s));
      open.push_back(doc->storages.size() - 1);
    } else if (name == QLatin1String("attrDescription")) {
      if (open.empty()) continue;
      const ZmlDescription d{attributes.value(QLatin1String("attrID")).toString(),
                             attributes.value(QLatin1String("name")).toString(),
                             attributes.value(QLatin1String("units")).toString()};
      for (size_t i : open) doc->storages[i].descriptions.push_back(d);
    } else if (name == QLatin1String("entity")) {
      if (open.empty()) continue;
      const qsizetype index = qsizetype(doc->sampleStart.size());
      doc->sampleStart.push_back(qsizetype(doc->sampleText.size()));
      appendUtf8(attributes.value(QLatin1String("plainData")), doc->sampleText);
      for (size_t i : open) doc->storages[i].entities.push_back(index);
    }
  }
  doc->sampleStart.push_back(qsizetype(doc->sampleText.size()));
  return !xml.hasError();
}

}  // namespace

bool ZMLLogLoader::loadLog(TelemetryDataPackage* pkg) {
  package = pkg;
  if (!device || !device->isOpen() || !package) return false;
  ZmlDocument doc;
  if (!readZml(device, &doc)) return false;
  DatabaseManager* db = Config::getDatabase();

  Fields fields;
  for (const ZmlStorage& storage : doc.storages) {
    const uint32_t id = zmlSensorId(storage.id);
    package->getSensors().append(TelemetrySensor(id, storage.name.isEmpty() ? QStringLiteral("-") : storage.name));
    TelemetrySensor& sensor = package->getSensors().last();

    for (const ZmlDescription& d : storage.descriptions) {
      bool ok = false;
      const int param = d.attrId.toInt(&ok);
      TelemetryVar var(ok ? param : 0, d.name, d.units);
      applySensorRow(db, id, var, var.getUnit());
      sensor.addVariable(var, false);
    }
    // A variable takes at most one sample of each of the storage's lines, as a rule.
    for (TelemetryVar& v : sensor.getVariables())
      reserveSamples(v.getItems(), v.getItems().size() + qsizetype(storage.entities.size()));

    // Each sample is a text-log line without its sensor id: the storage's id goes in as the
    // second field.
    const QByteArray idText = storage.id.toUtf8();
    for (qsizetype e : storage.entities) {
      const qsizetype start = doc.sampleStart[size_t(e)];
      splitLine(QByteArrayView(doc.sampleText.data() + start, doc.sampleStart[size_t(e) + 1] - start), fields);
      if (fields.size() <= 2) continue;
      fields.insert(1, QByteArrayView(idText));
      parseLineParams(fields);
    }
  }
  return true;
}
