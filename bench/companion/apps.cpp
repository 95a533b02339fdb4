// The app manager's list with 500 apps installed on the card: one full paint of the rows by
// the list's delegate. Every painted row asks whether its app is installed and whether the
// installed main file still has the list's hash, so each paint hashes 500 files; the counter
// "sha1_per_paint" shows how many. No target: the figure is watched, not judged.
#include "shell/config.h"
#include "updates/appslistdelegate.h"
#include "updates/appslistmodel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QIdentityProxyModel>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QPainter>
#include <QTemporaryDir>

namespace {

constexpr int kApps = 500;

bool writeBenchFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct InstalledApps
{
    QTemporaryDir server;
    QTemporaryDir card;
    AppsListModel* model = nullptr;
};

// The default list served from a local folder (file: addresses) and every app installed on
// the card, one in four of them an older version.
InstalledApps& installedApps()
{
    static InstalledApps apps;
    if (apps.model != nullptr)
        return apps;
    QJsonArray list;
    for (int i = 0; i < kApps; ++i) {
        // Main files of a few kB, as Lua apps are.
        QByteArray main = QByteArray("-- app ") + QByteArray::number(i) + '\n' + QByteArray(2048 + (i % 7) * 1024, 'a' + char(i % 26));
        const QString destination = QStringLiteral("Apps/App%1.lua").arg(i);
        if (!writeBenchFile(QDir(apps.card.path()).filePath(destination), i % 4 == 0 ? main + "old" : main))
            std::abort();
        list.append(QJsonObject{
            {QStringLiteral("name"), QJsonObject{{QStringLiteral("en"), QStringLiteral("App %1").arg(i)}}},
            {QStringLiteral("version"), QStringLiteral("1.%1").arg(i % 10)},
            {QStringLiteral("releaseDate"), QStringLiteral("2026-10-01")},
            {QStringLiteral("author"), QStringLiteral("Author %1").arg(i % 13)},
            {QStringLiteral("hw"), QJsonArray{3866, 3867}},
            {QStringLiteral("files"),
             QJsonArray{QJsonObject{{QStringLiteral("url"), QStringLiteral("file:///nowhere/App%1.lua").arg(i)},
                                    {QStringLiteral("hash"), QString::fromLatin1(QCryptographicHash::hash(main, QCryptographicHash::Sha1).toHex())},
                                    {QStringLiteral("size"), int(main.size())},
                                    {QStringLiteral("destination"), destination}}}}});
    }
    const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("applications"), list}}).toJson();
    if (!writeBenchFile(apps.server.path() + QStringLiteral("/files/update-arvex/apps.json"), json))
        std::abort();
    Config::getInstance()->updateServerUrl = QUrl::fromLocalFile(apps.server.path()).toString();
    apps.model = new AppsListModel();
    apps.model->transmitterPath = apps.card.path();
    apps.model->setCustomAppSources({});
    apps.model->fetchMore(QModelIndex());
    QElapsedTimer clock;
    clock.start();
    while (apps.model->rowCount() < kApps && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (apps.model->rowCount() != kApps)
        std::abort();
    return apps;
}

// Counts the hash questions the rows ask (each is one SHA-1 of an installed main file).
class HashCountingProxy : public QIdentityProxyModel
{
public:
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == AppsListModel::UpToDateRole)
            ++hashes;
        return QIdentityProxyModel::data(index, role);
    }
    mutable int64_t hashes = 0;
};

void BM_PaintInstalledAppsList(benchmark::State& state)
{
    InstalledApps& apps = installedApps();
    HashCountingProxy proxy;
    proxy.setSourceModel(apps.model);
    QListView view;
    view.setModel(&proxy);
    AppsListDelegate delegate(&view);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.widget = &view;
    const int rowHeight = delegate.sizeHint(option, proxy.index(0, 0)).height();
    QImage canvas(400, rowHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&canvas);
        for (int row = 0; row < kApps; ++row) {
            option.rect = QRect(0, 0, 400, rowHeight);
            delegate.paint(&painter, option, proxy.index(row, 0));
        }
    }
    state.counters["sha1_per_paint"] = double(proxy.hashes) / double(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()) * kApps);
}
BENCHMARK(BM_PaintInstalledAppsList)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
