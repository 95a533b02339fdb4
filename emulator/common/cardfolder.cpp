/*
 * Fills an emulator's data folder from files compiled into the program. prepare asks needsSeeding,
 * then runs either seed or provideLanguages. Both hand copyLanguages a copy function, and that is
 * where they differ: replace overwrites a language file, provide keeps one that can be read. A
 * version change thus renews the language files but leaves a readable Calib.jsn and Config.jsn
 * alone.
 */
#include "cardfolder.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

const char* const kSubFolders[] = {"Model", "Log", "Img", "Lang", "Apps"};

bool readable(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly);
}

// Copies the resource over target, whatever target holds.
void replace(const QString& resource, const QString& target) {
  const QFileInfo info(target);
  // QFile::copy does not overwrite, so an old target has to go first. exists() follows links and
  // is false for a dangling one, hence the separate link test.
  if (info.exists() || info.isSymLink()) {
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    QFile::remove(target);
  }
  // A copy of a resource is read-only.
  if (QFile::copy(resource, target))
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ReadOwner |
                                      QFileDevice::WriteOwner);
}

// Copies the resource to target unless target can be read already.
void provide(const QString& resource, const QString& target) {
  if (!readable(target)) replace(resource, target);
}

// The table "<code>.jsn" of each language as "Lang/<code>/lang.jsn", with the language's
// other files (the font files of a script the built-in fonts lack); a code without a table
// is skipped.
void copyLanguages(QDir& dir, const QStringList& languages, void (*copy)(const QString&, const QString&)) {
  for (const QString& code : languages) {
    const QString folder = QString("Lang/%1").arg(code);
    const QDir extra(QString(":/Resources/Lang/%1").arg(code));
    // A language without extra files gives an empty list, so no folder is made for it here. Extra
    // files are copied before the table is looked for, and so arrive even when there is no table.
    for (const QString& name : extra.entryList(QDir::Files)) {
      dir.mkpath(folder);
      copy(extra.filePath(name), dir.filePath(folder + "/" + name));
    }
    const QString resource = QString(":/Resources/%1.jsn").arg(code);
    if (!QFile::exists(resource)) continue;
    dir.mkpath(folder);
    copy(resource, dir.filePath(folder + "/lang.jsn"));
  }
}

}  // namespace

namespace CardFolder {

QString path(const QString& name) {
  // The generic location contains no application name, so `name` alone keeps the emulators'
  // folders apart.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         "/Korvan-Studio/" + name;
}

bool needsSeeding(const QString& path, const QString& version) {
  const QDir dir(path);
  if (!dir.exists()) return true;
  QFile file(dir.filePath("Config.jsn"));
  if (!file.open(QIODevice::ReadOnly)) return true;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
  // A file that opens but holds no JSON object does not trigger seeding; seed would keep such a
  // readable file anyway.
  if (!doc.isObject()) return false;
  // A missing or non-string version reads as empty and counts as a mismatch against any non-empty
  // `version`.
  const QString found = doc.object().value("version").toString();
  qDebug() << "Version detected: " << found;
  if (found == version) return false;
  qDebug() << "Version does not match. Setting default language for version " << version;
  return true;
}

bool seed(const QString& path, const QStringList& languages) {
  QDir dir(path);
  // mkpath also succeeds when the folder already exists, so reseeding an existing folder returns
  // true.
  const bool created = dir.mkpath(".");
  for (const char* sub : kSubFolders) dir.mkpath(sub);
  provide(":/Resources/Calib.jsn", dir.filePath("Calib.jsn"));
  provide(":/Resources/Config.jsn", dir.filePath("Config.jsn"));
  copyLanguages(dir, languages, replace);
  return created;
}

void provideLanguages(const QString& path, const QStringList& languages) {
  QDir dir(path);
  copyLanguages(dir, languages, provide);
}

bool prepare(const QString& path, const QString& version, const QStringList& languages) {
  if (needsSeeding(path, version)) return seed(path, languages);
  // needsSeeding has already found the folder here, so true is returned even if a language file
  // could not be copied.
  provideLanguages(path, languages);
  return true;
}

}  // namespace CardFolder
