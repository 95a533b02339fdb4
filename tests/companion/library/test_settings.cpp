// The settings dialog, the About box, help pages, the maintenance tool and the other programs
// started from the main window.
#include "librarysupport.h"

#include "devices/cprogtabs.h"
#include "shell/dialogconfig.h"
#include "shell/formabout.h"
#include "shell/mainwindow.h"
#include "viewer/maptilecache.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace library;

namespace {

// Receives the addresses the program asks the desktop to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public slots:
    // QDesktopServices finds this slot by the name passed to setUrlHandler, so it must stay a slot
    // called open that takes one QUrl.
    void open(const QUrl& url) { urls.append(url); }

public:
    // Kept in the order of the calls, since the test compares the whole list and not just its
    // members.
    QList<QUrl> urls;
};

}  // namespace

TEST_F(LibraryTest, SettingsDialogStoresSourcesAndReportsEachDeletion)
{
    // One row, one tile and one firmware file are put in place first. Without them the checks
    // after the click would hold even if nothing had been deleted.
    SensorData row;
    row.id = 5;
    row.param = 1;
    row.label = QStringLiteral("Speed");
    ASSERT_TRUE(Config::getDatabase()->addSensorData(row));
    QDir().mkpath(MapTileCache::cacheFolder());
    QFile tile(MapTileCache::cacheFolder() + QStringLiteral("/1_2_3.png"));
    ASSERT_TRUE(tile.open(QIODevice::WriteOnly));
    tile.close();
    // Set before the dialog is built, because its edit field is expected to show this source
    // straight after construction.
    Config::getInstance()->appSources = {QStringLiteral("http://old/apps.json")};
    // QFile creates a file but not its folder, so without this the open further down would fail on
    // a fresh machine.
    QDir().mkpath(QFileInfo(CProgTabs::getUpdFileLocation()).absolutePath());

    auto* dialog = new DialogConfig(nullptr);
    EXPECT_EQ(dialog->tabs()->count(), 2);
    EXPECT_EQ(dialog->tabs()->tabText(1), QStringLiteral("Apps sources"));
    EXPECT_EQ(dialog->appSourcesEdit()->toPlainText(), QStringLiteral("http://old/apps.json"));

    dialog->sensorsBox()->setChecked(true);
    dialog->mapsBox()->setChecked(true);
    dialog->updatesBox()->setChecked(true);
    QFile devices(CProgTabs::getUpdFileLocation());
    ASSERT_TRUE(devices.open(QIODevice::WriteOnly));
    devices.close();
    dialog->deleteButton()->click();
    EXPECT_EQ(sql(QStringLiteral("select count(*) from sensors")), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(tile.fileName()));
    EXPECT_FALSE(QFile::exists(devices.fileName()));
    EXPECT_EQ(dialog->deleteButton()->text(), QStringLiteral("Delete cache (deleted: sensors, maps, firmware updates)"));

    // A database that refuses: said, not "deleted".
    sql(QStringLiteral("create trigger keep before delete on sensors begin select raise(abort, 'kept'); end"));
    // SQLite runs a delete trigger once for each row. The first click emptied the table, so a row
    // has to be back in it or the trigger would not fire and the deletion would succeed.
    ASSERT_TRUE(Config::getDatabase()->addSensorData(row));
    // With only the sensors left ticked, the button's text must name that one failure. It also
    // shows that the earlier "deleted" list is replaced and not added to.
    dialog->mapsBox()->setChecked(false);
    dialog->updatesBox()->setChecked(false);
    dialog->deleteButton()->click();
    EXPECT_EQ(dialog->deleteButton()->text(), QStringLiteral("Delete cache (not deleted: sensors)"));

    dialog->appSourcesEdit()->setPlainText(QStringLiteral("http://a/apps.json\n\nhttp://b/apps.json\nhttp://a/apps.json"));
    dialog->updateCheckBox()->setChecked(false);
    dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(Config::getInstance()->appSources, (QStringList{QStringLiteral("http://a/apps.json"), QStringLiteral("http://b/apps.json")}));
    EXPECT_FALSE(Config::getInstance()->autoUpdate);
    // No event loop runs in the test body, so pending deferred deletions are delivered by hand
    // here. The dialog pointer must not be used after this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    FormAbout about(nullptr);
    EXPECT_TRUE(about.aboutLabel()->text().contains(QStringLiteral("Korvan Studio <i>V 1.2.3</i>")));
}

TEST_F(LibraryTest, HelpPagesGoToTheDesktopAsLocalFiles)
{
    UrlRecorder recorder;
    // The handler is registered for the whole process and only for the file scheme. Pages opened
    // under another scheme would not reach the recorder and the final comparison would fail.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    {
        MainWindow window;
        window.findChild<QAction*>(QStringLiteral("actionHelp_contents"))->trigger();
        window.findChild<QAction*>(QStringLiteral("actionRelease_Notes"))->trigger();
    }
    // The recorder is a local object, so the process-wide registration is taken back before the
    // test returns.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    const QString help = QCoreApplication::applicationDirPath() + QStringLiteral("/Help/");
    EXPECT_EQ(recorder.urls, (QList<QUrl>{QUrl::fromLocalFile(help + QStringLiteral("index-en.html")),
                                          QUrl::fromLocalFile(help + QStringLiteral("changelog-en.html"))}));
}

TEST_F(LibraryTest, TheMaintenanceToolGetsTheUpdaterArguments)
{
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/maintenancetool");
    const QString record = files.filePath(QStringLiteral("arguments.txt"));
    // Keeps the test from overwriting a tool that is really there, and from deleting it further
    // down.
    ASSERT_FALSE(QFile::exists(tool)) << "a maintenance tool is in the way";
    {
        // The block closes the script before it is started: the text must be flushed, and Linux
        // refuses to execute a file that is still open for writing.
        QFile script(tool);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes one argument per line and then its working directory into a .part
        // file, and renames that at the end. The wait below therefore never sees a half-written
        // record.
        script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1.part'\npwd >> '%1.part'\nmv '%1.part' '%1'\n")
                         .arg(record)
                         .toUtf8());
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    Config::getInstance()->updateServerUrl = QStringLiteral("https://example.org");
    // Takes Yes where a box offers it and otherwise its first button, so that a box without a Yes
    // is answered too and cannot block the test.
    auto yesOrEscape = [](QMessageBox* box) {
        if (QAbstractButton* yes = box->button(QMessageBox::Yes))
            yes->click();
        else
            box->buttons().first()->click();
    };
    // Set before the slot is invoked: the question is modal, and the call would not come back
    // until something answers it.
    driver->onBox(yesOrEscape);
    {
        MainWindow window;
        window.show();
        QMetaObject::invokeMethod(&window, "onUpdateDetected", Q_ARG(QString, QStringLiteral("2.0.0")), Q_ARG(bool, true));
        EXPECT_FALSE(window.isVisible());  // closed for the update
    }
    // The tool runs as a process of its own, so its record appears some time after the window has
    // closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 30000));
    QFile::remove(tool);
    QFile out(record);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // The last entry is the script's pwd, so the tool must be started in the program's folder. The
    // true passed above gives the korvanstudiodev repository under the configured server.
    EXPECT_EQ(QString::fromUtf8(out.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("--updater"), QStringLiteral("--addTempRepository"),
                           QStringLiteral("https://example.org/korvanstudiodev/linux_x64"), QCoreApplication::applicationDirPath()}));
    EXPECT_TRUE(boxShown(QStringLiteral("Korvan Studio Update"), QStringLiteral("<i>testing</i>")));

    // Without the tool: said, and the program stays.
    driver->boxes.clear();
    MainWindow window;
    window.show();
    QMetaObject::invokeMethod(&window, "onUpdateDetected", Q_ARG(QString, QStringLiteral("2.0.0")), Q_ARG(bool, false));
    EXPECT_TRUE(boxShown(QStringLiteral("Error"), QStringLiteral("Unable to start the updater")));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(LibraryTest, AProgramThatCannotStartIsReported)
{
    // The test needs the program to be absent. Where it exists the start would succeed and no
    // error box would come, hence the skip.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/marlet-sim");
    if (QFile::exists(program))
        GTEST_SKIP() << "marlet-sim is built beside the tests";
    MainWindow window;
    window.findChild<QAction*>(QStringLiteral("actionMarlet_Emulator"))->trigger();
    // The test waits for the box instead of expecting it as soon as trigger() returns, so a start
    // failure that is reported later from the event loop counts too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !driver->boxes.isEmpty(); }, 30000));
    EXPECT_TRUE(boxShown(QStringLiteral("Error"), QStringLiteral("Unable to start the program:")));
    EXPECT_TRUE(boxShown(QStringLiteral("Error"), QStringLiteral("marlet-sim")));
}

#include "test_settings.moc"
