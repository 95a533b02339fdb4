#include "telemetry/zmllogloader.h"

#include <QtCore/QIODevice>
#include <QtXml/QDomDocument>

#include "shell/config.h"
#include "shell/databasemanager.h"
#include "telemetry/telemetrymodel.h"
#include "telemetry/telemetryunits.h"

namespace {

// Ten characters are two five-digit halves, low 16 bits first; anything else one number.
uint32_t zmlSensorId(const QString& text) {
  if (text.size() == 10)
    return uint32_t(text.left(5).toUInt()) + (uint32_t(text.mid(5).toUInt()) << 16);
  return uint32_t(text.toULongLong());
}

void zmlAddVariable(TelemetrySensor& sensor, uint32_t id, const QDomElement& description, DatabaseManager* db) {
  bool ok = false;
  const int param = description.attribute(QStringLiteral("attrID")).toInt(&ok);
  const QString label = description.attribute(QStringLiteral("name"));
  const QString unit = description.attribute(QStringLiteral("units"));
  TelemetryVar var(ok ? param : 0, label, unit);
  LogFileLoader::applySensorRow(db, id, var, var.getUnit());
  sensor.addVariable(var, false);
}

}  // namespace

bool ZMLLogLoader::loadLog(TelemetryDataPackage* pkg) {
  package = pkg;
  if (!device || !device->isOpen() || !package) return false;
  QDomDocument document;
  if (!document.setContent(device)) return false;
  document.normalize();
  DatabaseManager* db = Config::getDatabase();

  const QDomNodeList storages = document.documentElement().elementsByTagName(QStringLiteral("dataStorage"));
  for (int i = 0; i < storages.size(); ++i) {
    const QDomElement storage = storages.at(i).toElement();
    if (storage.isNull()) continue;
    const QString idText = storage.attribute(QStringLiteral("dataStorageID"));
    const uint32_t id = zmlSensorId(idText);
    QString name = storage.attribute(QStringLiteral("name"));
    if (name.isEmpty()) name = QStringLiteral("-");
    package->getSensors().append(TelemetrySensor(id, name));
    TelemetrySensor& sensor = package->getSensors().last();

    const QDomNodeList descriptions = storage.elementsByTagName(QStringLiteral("attrDescription"));
    for (int d = 0; d < descriptions.size(); ++d) {
      const QDomElement description = descriptions.at(d).toElement();
      if (!description.isNull()) zmlAddVariable(sensor, id, description, db);
    }

    const QDomNodeList entities = storage.elementsByTagName(QStringLiteral("entity"));
    for (int e = 0; e < entities.size(); ++e) {
      const QDomElement entity = entities.at(e).toElement();
      if (entity.isNull()) continue;
      QList<QString> fields = entity.attribute(QStringLiteral("plainData")).split(QLatin1Char(';'));
      if (fields.size() <= 2) continue;
      fields.insert(1, idText);
      parseLineParams(fields);
    }
  }
  return true;
}
