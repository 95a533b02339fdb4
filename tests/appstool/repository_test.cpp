/*
 * Builds small project folders on disk, has AppConfigModel::saveRepo() write a repository for
 * them, and reads the resulting JSON back to compare it with what lies in the folders. The
 * arguments of saveRepo() carry the data in: the output path, the base address put in front of
 * links, the project folder, and in some tests a report and the path of the project file. Two
 * outcomes are kept apart: an entry outside the project is skipped and reported while the save
 * succeeds, but an unreadable file makes the save fail and leaves the previous repository in
 * place. The path check relativeInside() and the digest function generateHash() are also tested
 * directly.
 */
#include "appconfig.h"
#include "testutil.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <unistd.h>

namespace {

const QString kUrl = QStringLiteral("http://apps.example.org/repo/");

// Returns a value, so it must use EXPECT, as ASSERT works in void functions only. After a failed
// open or parse it goes on and returns an empty object, and the callers then see an empty
// "applications" array.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError);
    return doc.object();
}

// The description path needs no file behind it: the tests expect it to become a link and do not
// look for it on disk. The icon stays unset, so a test that wants a picture link sets it on the
// returned copy.
AppConfig appWithFiles(const QStringList &files)
{
    AppConfig cfg;
    cfg.names = {{"en", "App"}, {"de", "Anw"}};
    cfg.author = "Me";
    cfg.version = QVersionNumber(2, 1);
    cfg.date = QDate(2022, 12, 1);
    cfg.hardware = {678, 3859};
    cfg.descriptions = {{"en", "doc/en.html"}};
    cfg.files = files;
    return cfg;
}

// Sorts the result because the order in which a folder walk meets its files is not fixed; expected
// lists have to be written in sorted order too.
QStringList destinations(const QJsonObject &app)
{
    QStringList out;
    for (const QJsonValue &file : app["files"].toArray())
        out.append(file["destination"].toString());
    out.sort();
    return out;
}

} // namespace

// Takes the expected digest and size from sha1sum and stat, so a mistake in the hashing code
// cannot hide in the expectation.
TEST(Repository, EveryFileWithTheSizeAndDigestOfTheSystemTools)
{
    ProjectDir dir;
    // The sizes 63, 64 and 65 lie around the 64-byte block of SHA-1, 0 is the file without data,
    // and 1 << 20 is 1048576 bytes, which tests reading of larger content.
    const qsizetype sizes[] = {0, 1, 63, 64, 65, 4096, 100000, 1 << 20};
    QStringList expected;
    int seed = 0;
    for (qsizetype size : sizes) {
        const QString name = QStringLiteral("MyApp/data/file%1.bin").arg(seed);
        // The name uses the seed before it is raised here, so size 0 goes to file0.bin and 1 << 20
        // to file7.bin. Different seeds give different bytes, so digests assigned to the wrong
        // file show up.
        dir.write(name, patternBytes(size, seed++));
        expected.append(name);
    }
    dir.write("MyApp/main.lua", "return 1\n");
    dir.write("MyApp/img/logo.png", patternBytes(777, 99));
    dir.write("Ünïcode app/ä b.lua", "-- ä\n");
    // Left out of the expected list on purpose: walking a folder has to skip names that begin with
    // a dot.
    dir.write("MyApp/.hidden", "not published");
    expected << "MyApp/main.lua" << "MyApp/img/logo.png" << "Ünïcode app/ä b.lua";
    expected.sort();

    AppConfigModel model;
    // Mixes a folder, a single file with spaces and non-ASCII letters, and a name that does not
    // exist. The last one is neither listed nor a reason for the save to fail.
    model.apps = {appWithFiles({"MyApp", "Ünïcode app/ä b.lua", "gone.lua"})};
    const QString out = dir.path("Apps.json");
    ASSERT_TRUE(model.saveRepo(out, kUrl, dir.path()));

    const QJsonArray apps = readJson(out)["applications"].toArray();
    ASSERT_EQ(apps.size(), 1);
    const QJsonArray files = apps[0]["files"].toArray();
    QStringList seen;
    for (const QJsonValue &value : files) {
        const QJsonObject file = value.toObject();
        // Cuts off the five characters of "Apps/", so "Apps/MyApp/main.lua" gives
        // "MyApp/main.lua". The next check proves that the part cut off really was that prefix.
        const QString relative = file["destination"].toString().mid(5);
        ASSERT_EQ(file["destination"].toString(), "Apps/" + relative);
        // The link is compared as plain text, so spaces and umlauts have to stand in it unencoded.
        EXPECT_EQ(file["url"].toString(), kUrl + relative);
        const QString path = dir.path(relative);
        // The tool prints the digest, then the file name; the first field is the digest. If the
        // tool fails the text is empty, and the length check of 40 hex digits stops the test
        // before two empty strings could compare as equal.
        const QString sha1 = runTool("sha1sum", {path}).section(u' ', 0, 0);
        const QString size = runTool("stat", {"-c", "%s", path}).trimmed();
        ASSERT_EQ(sha1.size(), 40) << qPrintable(path);
        EXPECT_EQ(file["hash"].toString(), sha1) << qPrintable(relative);
        // toInteger() gives 0 for a JSON string, so for a file with content this also requires the
        // size to be stored as a number.
        EXPECT_EQ(QString::number(file["size"].toInteger()), size) << qPrintable(relative);
        seen.append(relative);
    }
    seen.sort();
    // Comparing the complete sorted lists catches missing, additional and doubled entries alike.
    EXPECT_EQ(seen, expected);
}

TEST(Repository, ApplicationObject)
{
    ProjectDir dir;
    dir.write("a.lua", "x");
    AppConfig dated = appWithFiles({"a.lua"});
    dated.icon = "img/icon.png";
    AppConfig undated = appWithFiles({"a.lua"});
    // A null date and a null version must still produce their keys, with empty text as the value.
    undated.date = QDate();
    undated.version = QVersionNumber();

    AppConfigModel model;
    model.apps = {dated, undated};
    ASSERT_TRUE(model.saveRepo(dir.path("Apps.json"), kUrl, dir.path()));
    const QJsonArray apps = readJson(dir.path("Apps.json"))["applications"].toArray();
    ASSERT_EQ(apps.size(), 2);

    const QJsonObject first = apps[0].toObject();
    // QJsonObject::keys() returns the names in alphabetical order, so the list is written that
    // way. A new key in the output has to be added here at its sorted place.
    EXPECT_EQ(first.keys(), (QStringList{"author", "description", "files", "hw", "id", "name",
                                         "previewIcon", "releaseDate", "version"}));
    EXPECT_EQ(first["author"].toString(), "Me");
    EXPECT_EQ(first["description"].toObject()["en"].toString(), kUrl + "doc/en.html");
    EXPECT_EQ(first["hw"].toArray(), (QJsonArray{678, 3859}));
    // The default of -1 tells a missing id from the real id 0 of the first application.
    EXPECT_EQ(first["id"].toInt(-1), 0);
    EXPECT_EQ(first["name"].toObject()["de"].toString(), "Anw");
    EXPECT_EQ(first["previewIcon"].toString(), kUrl + "img/icon.png");
    EXPECT_EQ(first["version"].toString(), "2.1");
    // The app manager reads ISO 8601 (or RFC 2822).
    EXPECT_EQ(first["releaseDate"].toString(), "2022-12-01");
    EXPECT_TRUE(QDateTime::fromString(first["releaseDate"].toString(), Qt::ISODate).isValid());

    const QJsonObject second = apps[1].toObject();
    // With "x" as the default, an absent key or a value that is no string fails, while an empty
    // string passes.
    EXPECT_EQ(second["releaseDate"].toString("x"), "");
    // Without an icon the link is the bare base address, not an empty text.
    EXPECT_EQ(second["previewIcon"].toString(), kUrl);
    EXPECT_EQ(second["version"].toString("x"), "");
}

// An address given without its final "/" still has the paths below it.
TEST(Repository, AnAddressWithoutItsSlashKeepsThePathsBelowIt)
{
    ProjectDir dir;
    dir.write("Clock.lua", "x");
    AppConfig app = appWithFiles({"Clock.lua"});
    app.icon = "img/icon.png";
    // Has neither files nor an icon, so its preview link shows the base address alone, including
    // the slash that was added.
    AppConfig plain = appWithFiles({});
    AppConfigModel model;
    model.apps = {app, plain};
    const struct { const char *given; const char *base; } cases[] = {
        {"http://127.0.0.1:18217", "http://127.0.0.1:18217/"},
        {"http://127.0.0.1:18217/", "http://127.0.0.1:18217/"},
        {"https://example.com/apps", "https://example.com/apps/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        // Each round writes over the same Apps.json. That does not disturb the file lists, as the
        // applications name Clock.lua or nothing, not the folder.
        ASSERT_TRUE(model.saveRepo(dir.path("Apps.json"), c.given, dir.path()));
        const QJsonArray apps = readJson(dir.path("Apps.json"))["applications"].toArray();
        const QString base = c.base;
        const QJsonObject first = apps[0].toObject();
        EXPECT_EQ(first["files"].toArray()[0].toObject()["url"].toString(), base + "Clock.lua");
        EXPECT_EQ(first["previewIcon"].toString(), base + "img/icon.png");
        EXPECT_EQ(first["description"].toObject()["en"].toString(), base + "doc/en.html");
        EXPECT_EQ(apps[1].toObject()["previewIcon"].toString(), base);
    }
}

// Saves one model three times with changing applications and folders, to show that a run depends
// on its arguments and the current list and keeps nothing from the run before.
TEST(Repository, EmptyProjectAndSuccessiveGenerations)
{
    ProjectDir one;
    ProjectDir two;
    AppConfigModel model;
    // A model without applications is no error: the result is a valid document with an empty
    // array, so a reader finds the key in any case.
    ASSERT_TRUE(model.saveRepo(one.path("Apps.json"), kUrl, one.path()));
    const QJsonObject top = readJson(one.path("Apps.json"));
    EXPECT_EQ(top.keys(), QStringList{"applications"});
    EXPECT_TRUE(top["applications"].isArray());
    EXPECT_TRUE(top["applications"].toArray().isEmpty());

    one.write("A/a.lua", "a");
    one.write("B/b.lua", "b");
    two.write("A/c.lua", "c");
    model.apps = {appWithFiles({"A"}), appWithFiles({"B"})};
    ASSERT_TRUE(model.saveRepo(one.path("Apps.json"), kUrl, one.path()));
    QJsonArray apps = readJson(one.path("Apps.json"))["applications"].toArray();
    EXPECT_EQ(destinations(apps[0].toObject()), QStringList{"Apps/A/a.lua"});
    EXPECT_EQ(destinations(apps[1].toObject()), QStringList{"Apps/B/b.lua"});

    // The second folder has A/c.lua but no folder B. The first application must list the new file
    // and not a.lua from the earlier run, and the second one stays in the catalogue with an empty
    // file list.
    ASSERT_TRUE(model.saveRepo(two.path("Apps.json"), "http://other/", two.path()));
    apps = readJson(two.path("Apps.json"))["applications"].toArray();
    EXPECT_EQ(destinations(apps[0].toObject()), QStringList{"Apps/A/c.lua"});
    EXPECT_EQ(apps[0].toObject()["files"].toArray()[0].toObject()["url"].toString(),
              "http://other/A/c.lua");
    EXPECT_TRUE(apps[1].toObject()["files"].toArray().isEmpty());
}

TEST(Repository, InsideTheProjectIsARealPathCheck)
{
    // An empty third column means that the target is not below the folder; the folder itself
    // counts as not below. Relative targets start from the folder: "../proj/x" becomes /p/proj/x
    // and gives "x". The proj2 rows guard against comparing bare text, since "/p/proj" is also the
    // beginning of "/p/proj2". The row with "/" covers a folder that already ends in its
    // separator.
    const struct { const char *dir; const char *target; const char *relative; } cases[] = {
        {"/p/proj", "/p/proj/a.html", "a.html"},
        {"/p/proj", "/p/proj2/a.html", ""},
        {"/p/proj", "/p/proj", ""},
        {"/p/proj", "/p/proj/", ""},
        {"/p/proj/", "/p/proj/sub/x", "sub/x"},
        {"/p/proj", "/p/proj/sub/../../proj2/x", ""},
        {"/p/proj", "sub/./x/../y", "sub/y"},
        {"/p/proj", "../proj/x", "x"},
        {"/p/proj", "../x", ""},
        {"/p/proj", "a/../../x", ""},
        {"/p/proj", "", ""},
        {"/p/proj", ".", ""},
        {"/", "/etc/x", "etc/x"},
    };
    for (const auto &c : cases) {
        // The false keeps links unresolved, so these folders do not have to exist.
        EXPECT_EQ(relativeInside(c.dir, c.target, false), QString::fromLatin1(c.relative))
            << c.dir << " " << c.target;
    }

    // With links resolved: a link out of the project leaves it, a link to the project enters it.
    ProjectDir root;
    QDir(root.path()).mkpath("proj/sub");
    QDir(root.path()).mkpath("proj2");
    ASSERT_TRUE(QFile::link(root.path("proj2"), root.path("proj/out")));
    ASSERT_TRUE(QFile::link(root.path("proj"), root.path("alias")));
    EXPECT_EQ(relativeInside(root.path("proj"), root.path("proj/out/x.html"), true), "");
    // The file new.html does not exist, so resolving has to work on the part of the path that
    // does: alias leads to proj, and "sub/new.html" remains.
    EXPECT_EQ(relativeInside(root.path("proj"), root.path("alias/sub/new.html"), true), "sub/new.html");
    // The project folder may itself be given through a link; both sides have to be resolved before
    // they are compared.
    EXPECT_EQ(relativeInside(root.path("alias"), root.path("proj/sub"), true), "sub");
}

TEST(Repository, EntriesLeavingTheProjectAreNotPublished)
{
    ProjectDir root;
    root.write("proj/in.lua", "in");
    root.write("proj2/secret.lua", "secret");
    root.write("outside.lua", "outside");
    AppConfigModel model;
    // The entry "sub/../in.lua" is reduced to "in.lua" although there is no folder sub, and it is
    // published under the reduced name. The entry "." is the project folder itself and is refused
    // like an outside path.
    model.apps = {appWithFiles({"../outside.lua", "../proj2/secret.lua", "/etc/hostname", "",
                                ".", "sub/../in.lua"})};
    AppConfigModel::RepoReport report;
    // Entries outside the project do not make the save fail; the report is where the caller learns
    // of them.
    ASSERT_TRUE(model.saveRepo(root.path("Apps.json"), kUrl, root.path("proj"), &report));
    const QJsonArray apps = readJson(root.path("Apps.json"))["applications"].toArray();
    EXPECT_EQ(destinations(apps[0].toObject()), QStringList{"Apps/in.lua"});
    // Every skipped entry is reported; an empty entry names nothing.
    EXPECT_EQ(report.outside,
              (QStringList{"../outside.lua", "../proj2/secret.lua", "/etc/hostname", "."}));
    EXPECT_TRUE(report.unreadable.isEmpty());
}

// Links are followed only as far as the project goes: a folder link to a parent folder, or a
// file link out of the project, publishes nothing from outside it, and the project file and
// the repository itself are never published.
TEST(Repository, LinksOutOfTheProjectAndTheCatalogueAreNotPublished)
{
    ProjectDir root;
    // The full path returned here is later passed as the last argument of saveRepo(), which tells
    // it which project file to leave out.
    const QString catalogue = root.write("proj/Apps.csv", "NAME;...\n");
    root.write("proj/Apps.json", "old repository");
    root.write("proj/App/main.lua", "main");
    root.write("proj/Other/lib.lua", "lib");
    root.write("secret/key.txt", "secret");
    root.write("near.lua", "near");
    ASSERT_TRUE(QFile::link(root.path("proj"), root.path("proj/App/up")));        // the project
    // An empty relative path gives the temporary folder itself, the parent of proj.
    ASSERT_TRUE(QFile::link(root.path(""), root.path("proj/App/top")));           // its parent
    ASSERT_TRUE(QFile::link(root.path("secret"), root.path("proj/App/secret")));  // outside
    ASSERT_TRUE(QFile::link(root.path("near.lua"), root.path("proj/App/near.lua")));
    AppConfigModel model;
    model.apps = {appWithFiles({"App"})};
    AppConfigModel::RepoReport report;
    ASSERT_TRUE(model.saveRepo(root.path("proj/Apps.json"), kUrl, root.path("proj"), &report, catalogue));
    const QJsonArray apps = readJson(root.path("proj/Apps.json"))["applications"].toArray();
    // The link "up" leads to the project, so its content is published below App/up. Of that
    // content Apps.csv and Apps.json are left out, App is not entered a second time, and
    // Other/lib.lua remains.
    EXPECT_EQ(destinations(apps[0].toObject()),
              (QStringList{"Apps/App/main.lua", "Apps/App/up/Other/lib.lua"}));
    QStringList outside = report.outside;
    outside.sort();
    // The report holds the absolute paths of the links, not of their targets. The link "up" is
    // absent because it ends inside the project.
    EXPECT_EQ(outside, (QStringList{root.path("proj/App/near.lua"), root.path("proj/App/secret"),
                                    root.path("proj/App/top")}));
}

// Builds a link from a folder to itself and a loop through two folders. Both self and shared/back
// lead to MyApp, where the walk began, so they must add nothing; lib.lua is still reached once
// through shared.
TEST(Repository, LinkCyclesEnd)
{
    ProjectDir dir;
    dir.write("MyApp/main.lua", "main");
    dir.write("Shared/lib.lua", "lib");
    ASSERT_TRUE(QFile::link(dir.path("MyApp"), dir.path("MyApp/self")));
    ASSERT_TRUE(QFile::link(dir.path("MyApp"), dir.path("Shared/back")));
    ASSERT_TRUE(QFile::link(dir.path("Shared"), dir.path("MyApp/shared")));
    AppConfigModel model;
    model.apps = {appWithFiles({"MyApp"})};
    ASSERT_TRUE(model.saveRepo(dir.path("Apps.json"), kUrl, dir.path()));
    const QJsonArray apps = readJson(dir.path("Apps.json"))["applications"].toArray();
    EXPECT_EQ(destinations(apps[0].toObject()),
              (QStringList{"Apps/MyApp/main.lua", "Apps/MyApp/shared/lib.lua"}));
}

TEST(Repository, UnwritableTarget)
{
    ProjectDir dir;
    dir.write("a.lua", "a");
    AppConfigModel model;
    model.apps = {appWithFiles({"a.lua"})};
    // A folder with the name of the output file blocks writing even for root, whom file
    // permissions would not stop.
    QDir(dir.path()).mkdir("Apps.json");
    EXPECT_FALSE(model.saveRepo(dir.path("Apps.json"), kUrl, dir.path()));
    // The missing parent folder is not created; the save reports failure.
    EXPECT_FALSE(model.saveRepo(dir.path("missing/Apps.json"), kUrl, dir.path()));
}

TEST(Repository, UnreadableFileIsNotPublishedWithAnEmptyDigest)
{
    ProjectDir dir;
    dir.write("App/ok.lua", "fine");
    // Serves as the earlier repository whose bytes must be unchanged after the failed save.
    const QString old = dir.write("Apps.json", "previous repository");
    AppConfigModel model;
    AppConfigModel::RepoReport report;
    if (geteuid() == 0) {
        // Permissions don't stop root: a file that exists but fails on reading does. It must
        // lie inside the project, so the project is the process's own folder of /proc.
        const QString self = QFileInfo("/proc/self").canonicalFilePath();
        EXPECT_TRUE(generateHash(self + "/mem", QCryptographicHash::Sha1).isEmpty());
        model.apps = {appWithFiles({"mem"})};
        EXPECT_FALSE(model.saveRepo(old, kUrl, self, &report));
        EXPECT_EQ(report.unreadable, QStringList{self + "/mem"});
    } else {
        dir.write("App/bad.bin", "secret");
        // Takes away all permission bits, so opening the file fails for a normal user while a
        // folder listing still shows it.
        QFile::setPermissions(dir.path("App/bad.bin"), QFileDevice::Permissions());
        EXPECT_TRUE(generateHash(dir.path("App/bad.bin"), QCryptographicHash::Sha1).isEmpty());
        model.apps = {appWithFiles({"App"})};
        EXPECT_FALSE(model.saveRepo(old, kUrl, dir.path(), &report));
        EXPECT_EQ(report.unreadable, QStringList{dir.path("App/bad.bin")});
    }
    // One unreadable file is enough to keep the old repository: a failed save must not leave a
    // partial or empty one in its place.
    EXPECT_EQ(dir.read("Apps.json"), QByteArray("previous repository"));
}

// An empty file has a real SHA-1 digest, that of zero bytes, whereas an empty result means that
// the file could not be read. Callers rely on this difference.
TEST(Repository, DigestOfAnEmptyFile)
{
    ProjectDir dir;
    dir.write("empty", "");
    EXPECT_EQ(generateHash(dir.path("empty"), QCryptographicHash::Sha1),
              "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_TRUE(generateHash(dir.path("missing"), QCryptographicHash::Sha1).isEmpty());
}
