// Rewrites a JSON file as a Qt program saving it through QJsonDocument does: the members of
// every object sorted by key, numbers and texts in Qt's own form.
//   qt_json_rewrite <in> <out> [compact]
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: qt_json_rewrite <in> <out> [compact]\n");
    return 2;
  }
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly)) return 3;
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &error);
  if (doc.isNull()) {
    std::fprintf(stderr, "%s\n", qPrintable(error.errorString()));
    return 4;
  }
  const bool compact = argc > 3 && std::strcmp(argv[3], "compact") == 0;
  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 5;
  const QByteArray bytes = doc.toJson(compact ? QJsonDocument::Compact : QJsonDocument::Indented);
  if (out.write(bytes) != bytes.size() || !out.flush()) return 6;
  return 0;
}
