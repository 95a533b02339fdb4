#include "datafolder.h"

#include "cardfolder.h"
#include "corvinaprofile.h"

namespace DataFolder {

QString path() { return CardFolder::path(corvinaProfile().dataFolder); }

bool needsSeeding(const QString& path) {
  return CardFolder::needsSeeding(path, corvinaProfile().version);
}

bool seed(const QString& path) { return CardFolder::seed(path, corvinaProfile().languages); }

bool prepare(const QString& path) {
  return CardFolder::prepare(path, corvinaProfile().version, corvinaProfile().languages);
}

}  // namespace DataFolder
