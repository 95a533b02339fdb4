// appwright's side of the apps tests: writes the JSON repository of a project with
// appwright's own repository writer.
//   aw_repo <output> <repository url> <project dir> <app>...
// Each app is "name|author|version|yyyy-MM-dd|icon|hw,hw|file,file" with paths relative
// to the project folder, and the description page "<name>.html"; "|-" after it: no page. Exit code 0 when the repository was written.
#include "appconfig.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: aw_repo <output> <url> <project> <app>...\n");
        return 2;
    }
    AppConfigModel model;
    for (int i = 4; i < args.size(); ++i) {
        const QStringList f = args.at(i).split(QLatin1Char('|'));
        if (f.size() != 7 && !(f.size() == 8 && f.at(7) == QLatin1String("-"))) {
            std::fprintf(stderr, "bad app: %s\n", qPrintable(args.at(i)));
            return 2;
        }
        AppConfig cfg;
        cfg.names.insert(QStringLiteral("en"), f.at(0));
        cfg.author = f.at(1);
        cfg.version = QVersionNumber::fromString(f.at(2));
        cfg.date = QDate::fromString(f.at(3), Qt::ISODate);
        cfg.icon = f.at(4);
        for (const QString& id : f.at(5).split(QLatin1Char(','), Qt::SkipEmptyParts))
            cfg.hardware.append(id.toInt());
        if (f.size() == 7)
            cfg.descriptions.insert(QStringLiteral("en"), f.at(0) + QStringLiteral(".html"));
        cfg.files = f.at(6).split(QLatin1Char(','), Qt::SkipEmptyParts);
        model.apps.append(cfg);
    }
    AppConfigModel::RepoReport report;
    if (!model.saveRepo(args.at(1), args.at(2), args.at(3), &report)) {
        std::fprintf(stderr, "not written; unreadable: %s\n", qPrintable(report.unreadable.join(QLatin1Char(','))));
        return 1;
    }
    return 0;
}
