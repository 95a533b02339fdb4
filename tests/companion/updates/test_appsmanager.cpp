// The app manager widget and its wizard page: the filters and the search, installing and
// removing through the buttons with the card checked by sha1sum, a failed update that keeps
// the installed version, a failed first install that leaves nothing, and the page's status
// bar in the wizard's button row.
#include "appssupport.h"

#include "../shell/testsupport.h"
#include "cataloguesupport.h"
#include "transmitter/transmitterwizard.h"
#include "updates/appmanagerpages.h"
#include "updates/appslistmodel.h"
#include "updates/appsmanager.h"
#include "desktop/simplewebviewer.h"

#include <QCheckBox>
#include <QCommandLinkButton>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace updtest;

namespace {

// Goes through the proxy and not the list model, so the result holds only the rows that pass the
// current filters, in the order shown.
QStringList visibleNames(const AppsManager& manager)
{
    QStringList out;
    const QAbstractItemModel* proxy = manager.proxyModel();
    for (int row = 0; row < proxy->rowCount(); ++row)
        out << proxy->index(row, 0).data().toString();
    return out;
}

// Calls fetchMore inside the polled condition, so a further fetch starts as soon as the model
// offers one. It has to come before the check of the sources, because fresh sources are neither
// loaded nor failed until something starts them. A list that fails still ends the wait with true.
bool loadList(AppsManager& manager)
{
    AppsListModel* model = manager.listModel();
    return waitUntil([&] {
        if (model->canFetchMore(QModelIndex()))
            model->fetchMore(QModelIndex());
        for (const AppsSource* s : model->appSources())
            if (!s->loaded && !s->failed)
                return false;
        return true;
    });
}

// Changes the selection model directly, which works even when the widget is not visible.
// ClearAndSelect leaves exactly one app selected.
void selectApp(AppsManager& manager, const QString& name)
{
    const QAbstractItemModel* proxy = manager.proxyModel();
    for (int row = 0; row < proxy->rowCount(); ++row) {
        if (proxy->index(row, 0).data().toString() == name) {
            manager.listView()->selectionModel()->select(proxy->index(row, 0), QItemSelectionModel::ClearAndSelect);
            return;
        }
    }
    // Marks the test as failed but does not stop it; the later checks then run with the old
    // selection.
    ADD_FAILURE() << "no row " << name.toStdString();
}

// A list written by hand for the filters: hardware and minimum firmware per app.
QString filterList(UpdateServer& server)
{
    // A null minfw leaves the key out of the entry, and hw may be an array or a single number.
    struct Entry
    {
        const char* name;
        const char* author;
        QJsonValue hw;
        const char* minfw;
    };
    // For transmitter 3866 with firmware 5.2, "Plain", "Logger" and "Gauges" fit. "Newer" asks for
    // 5.3, "Elsewhere" lists only 17, and the empty array of "Nobody" fits no transmitter at all.
    // "Logger" alone has another author, which the search by author relies on.
    const Entry entries[] = {{"Plain", "Korvan", QJsonArray{3866, 3867}, nullptr},
                             {"Newer", "Korvan", QJsonArray{3866}, "5.3"},
                             {"Elsewhere", "Korvan", QJsonArray{17}, nullptr},
                             {"Nobody", "Korvan", QJsonArray{}, nullptr},
                             {"Logger", "GPS works", 3866, nullptr},
                             {"Gauges", "Korvan", 3866, nullptr}};
    QJsonArray list;
    for (const Entry& e : entries) {
        // The content has no line end, so "Plain" is exactly "-- Plain". FiltersAndSearch writes
        // the same bytes to the card to make that app count as up to date; change one and the
        // other has to follow.
        const QByteArray bytes = QByteArray("-- ") + e.name;
        const QString main = QStringLiteral("Apps/%1.lua").arg(QLatin1String(e.name));
        QJsonObject o{{QStringLiteral("name"), QJsonObject{{QStringLiteral("en"), QLatin1String(e.name)}}},
                      {QStringLiteral("version"), QStringLiteral("1")},
                      {QStringLiteral("releaseDate"), QStringLiteral("2026-01-01")},
                      {QStringLiteral("author"), QLatin1String(e.author)},
                      {QStringLiteral("hw"), e.hw},
                      {QStringLiteral("files"), QJsonArray{QJsonObject{{QStringLiteral("url"), server.put(QStringLiteral("/hand/") + main, bytes)},
                                                                       {QStringLiteral("hash"), sha1(bytes)},
                                                                       {QStringLiteral("size"), int(bytes.size())},
                                                                       {QStringLiteral("destination"), main}}}}};
        if (e.minfw != nullptr)
            o.insert(QStringLiteral("minfw"), QLatin1String(e.minfw));
        list.append(o);
    }
    // This is the path of the default list, so tests that set no custom sources load it.
    return server.put(QStringLiteral("/files/update-arvex/apps.json"),
                      QJsonDocument(QJsonObject{{QStringLiteral("applications"), list}}).toJson());
}

}  // namespace

// Holds one manager per test, pointed at the test's card, and keeps every status it announces.
class AppsManagerTest : public AppsServerTest
{
protected:
    void SetUp() override
    {
        // The base class has to prepare the server and the card before the manager is pointed at
        // them.
        AppsServerTest::SetUp();
        manager.setTransmitterPath(card.root);
        QObject::connect(&manager, &AppsManager::statusChanged, [this](const QString& m, int) { statuses << m; });
    }
    // Searches the whole history and not only the latest message, so a status that was replaced
    // quickly is still found. For the same reason a test that waits for a text a second time has
    // to clear statuses first, or the old entry ends the wait at once.
    bool waitForStatus(const QString& text, int ms = 60000)
    {
        return waitUntil([&] { return statuses.contains(text); }, ms);
    }
    AppsManager manager;
    QStringList statuses;
};

TEST_F(AppsManagerTest, FiltersAndSearch)
{
    filterList(*server);
    manager.proxyModel()->setCurrentTransmitter(3866);
    manager.proxyModel()->setCurrentTransmitterFW(QVersionNumber(5, 2));
    manager.setCustomAppsSources({});
    ASSERT_TRUE(loadList(manager));
    EXPECT_TRUE(manager.compatibleBox()->isChecked());
    // Compatible: the hardware list holds 3866 and the firmware is not below the minimum.
    EXPECT_EQ(visibleNames(manager), (QStringList{QStringLiteral("Plain"), QStringLiteral("Logger"), QStringLiteral("Gauges")}));
    struct FirmwareCase
    {
        QVersionNumber firmware;
        bool newerShown;
    };
    // Versions are compared number by number: 5.10 is above 5.3 although it would sort below it as
    // text. Firmware equal to the minimum is enough.
    for (const FirmwareCase& c : {FirmwareCase{QVersionNumber(5, 3), true}, FirmwareCase{QVersionNumber(5, 10), true},
                                  FirmwareCase{QVersionNumber(5, 2), false}}) {
        manager.proxyModel()->setCurrentTransmitterFW(c.firmware);
        // Makes the proxy test its rows again with the new firmware.
        manager.proxyModel()->invalidate();
        EXPECT_EQ(visibleNames(manager).contains(QStringLiteral("Newer")), c.newerShown) << c.firmware.toString().toStdString();
    }
    // Without the box neither hardware nor firmware is looked at, so even "Nobody" appears.
    manager.compatibleBox()->setChecked(false);
    EXPECT_EQ(visibleNames(manager).size(), 6);
    EXPECT_EQ(statuses.last(), QStringLiteral("6 applications found."));

    // Search by name or author, any letter case, with wildcards.
    struct SearchCase
    {
        const char* text;
        QStringList shown;
    };
    // "gps" finds "Logger" through its author, "GPS works". "g*s" matches the same author and the
    // name "Gauges". The last entry calls visibleNames while the table is built, before any text
    // is set, so it holds all six names.
    const SearchCase searches[] = {{"gps", {QStringLiteral("Logger")}},
                                   {"g*s", {QStringLiteral("Logger"), QStringLiteral("Gauges")}},
                                   {"ELSE", {QStringLiteral("Elsewhere")}},
                                   {"", visibleNames(manager)}};
    for (const SearchCase& c : searches) {
        manager.filterEdit()->setText(QLatin1String(c.text));
        EXPECT_EQ(visibleNames(manager), c.shown) << c.text;
    }

    // The installed and updatable boxes go together; only installed apps whose main file
    // differs from the list's count as updatable.
    ASSERT_TRUE(writeBytes(card.path(QStringLiteral("Apps/Plain.lua")), "-- Plain"));
    // "Plain" now has the bytes of the list and "Gauges" has others, so both are installed and
    // only "Gauges" can be updated.
    ASSERT_TRUE(writeBytes(card.path(QStringLiteral("Apps/Gauges.lua")), "-- older gauges"));
    // Updatable implies installed, so checking this box checks the other one. Clearing it again
    // leaves the installed box on, while clearing the installed box takes the updatable one with
    // it.
    manager.updatableBox()->setChecked(true);
    EXPECT_TRUE(manager.installedBox()->isChecked());
    EXPECT_EQ(visibleNames(manager), QStringList{QStringLiteral("Gauges")});
    manager.updatableBox()->setChecked(false);
    EXPECT_TRUE(manager.installedBox()->isChecked());
    EXPECT_EQ(visibleNames(manager), (QStringList{QStringLiteral("Plain"), QStringLiteral("Gauges")}));
    manager.updatableBox()->setChecked(true);
    manager.installedBox()->setChecked(false);
    EXPECT_FALSE(manager.updatableBox()->isChecked());
}

TEST_F(AppsManagerTest, InstallAndUninstallThroughTheButtons)
{
    AppsProject project(*server);
    project.publish({clockApp(project), gpsApp(project)});
    manager.proxyModel()->setCurrentTransmitter(3866);
    manager.setCustomAppsSources({});
    // Showing the manager is what starts the loading here, so the status has to change right away.
    manager.show();
    EXPECT_EQ(statuses.last(), QStringLiteral("Loading apps..."));
    ASSERT_TRUE(loadList(manager));
    ASSERT_TRUE(waitForStatus(QStringLiteral("2 applications found.")));
    // Nothing is selected yet, so neither button has an app to work on.
    EXPECT_FALSE(manager.installButton()->isEnabled());
    EXPECT_FALSE(manager.uninstallButton()->isEnabled());
    selectApp(manager, QStringLiteral("Clock"));
    ASSERT_TRUE(manager.installButton()->isEnabled());
    EXPECT_FALSE(manager.uninstallButton()->isEnabled());

    manager.installButton()->click();
    ASSERT_TRUE(waitForStatus(QStringLiteral("Clock has been successfully installed.")));
    // Only its presence is checked, as the status for success has already followed it.
    EXPECT_TRUE(statuses.contains(QStringLiteral("Installing: Clock.")));
    for (const QString& f : {QStringLiteral("Clock.lua"), QStringLiteral("Clock/face.png"), QStringLiteral("Clock/lib/util.lua")})
        EXPECT_EQ(sha1sum(card.path(QStringLiteral("Apps/") + f)), sha1(project.bytes(f))) << f.toStdString();
    // The two buttons change places without a new selection, so they have to follow the state of
    // the card.
    EXPECT_FALSE(manager.installButton()->isEnabled());
    EXPECT_TRUE(manager.uninstallButton()->isEnabled());
    EXPECT_FALSE(manager.progressDialog()->isVisible());

    // A file the list does not know, placed in the app's own folder, to show that removing an app
    // takes only the app's files.
    ASSERT_TRUE(writeBytes(card.path(QStringLiteral("Apps/Clock/mine.txt")), "user file"));
    manager.uninstallButton()->click();
    // Checked without waiting: unlike an install, which has to download, removing is done when the
    // click returns.
    EXPECT_EQ(statuses.last(), QStringLiteral("Clock has been successfully uninstalled."));
    EXPECT_FALSE(QFile::exists(card.path(QStringLiteral("Apps/Clock.lua"))));
    // The app's files are gone also from the subfolder, while the folder "Clock" has to stay for
    // the file that is not the app's.
    EXPECT_FALSE(QFile::exists(card.path(QStringLiteral("Apps/Clock/lib/util.lua"))));
    EXPECT_EQ(readAll(card.path(QStringLiteral("Apps/Clock/mine.txt"))), QByteArray("user file"));
    EXPECT_TRUE(manager.installButton()->isEnabled());
    EXPECT_FALSE(manager.uninstallButton()->isEnabled());
}

TEST_F(AppsManagerTest, AFailedUpdateKeepsTheInstalledVersionAFailedInstallLeavesNothing)
{
    AppsProject project(*server);
    project.publish({clockApp(project)});
    manager.setCustomAppsSources({});
    ASSERT_TRUE(loadList(manager));
    ASSERT_TRUE(manager.installApp(0));
    ASSERT_TRUE(waitForStatus(QStringLiteral("Clock has been successfully installed.")));
    // Records the state of version 1, both the file names and the bytes of the main file, to
    // compare with after the failure.
    const QStringList before = filesBelow(card.path(QStringLiteral("Apps")));
    const QString mainHash = sha1sum(card.path(QStringLiteral("Apps/Clock.lua")));

    // Version 2 whose library arrives with other bytes than listed.
    project.publish({clockApp(project, "-- clock 2\n", "-- util 2\n")});
    // Has to come after publish: the list then holds the hash of "-- util 2" while the server
    // delivers other bytes. Written before, it would be overwritten or listed with its own hash.
    project.put(QStringLiteral("Clock/lib/util.lua"), "-- tampered\n");
    // Setting the sources again discards the loaded rows, so the manager reads the list of version
    // 2.
    manager.setCustomAppsSources({});
    ASSERT_TRUE(loadList(manager));
    ModalDriver driver;
    statuses.clear();
    manager.updateApp(0);
    ASSERT_TRUE(waitForStatus(QStringLiteral("Failed to install Clock.")));
    ASSERT_TRUE(waitUntil([&] { return !driver.boxes.isEmpty(); }));
    EXPECT_EQ(driver.boxes.first().title, QStringLiteral("Error"));
    // The message gives the file's bare name and not its path.
    EXPECT_EQ(driver.boxes.first().text, QStringLiteral("Failed to install Clock.\nFile \"util.lua\" hash validation failed."));
    EXPECT_TRUE(statuses.contains(QStringLiteral("Updating: Clock.")));
    // No file may be added either, so nothing of the attempt may stay behind. The new main file
    // does match its hash, yet it must not replace the old one when another file of the app fails.
    EXPECT_EQ(filesBelow(card.path(QStringLiteral("Apps"))), before);
    EXPECT_EQ(sha1sum(card.path(QStringLiteral("Apps/Clock.lua"))), mainHash);
    EXPECT_TRUE(manager.listModel()->index(0).data(AppsListModel::InstalledRole).toBool());

    // On a card without the app the same failure leaves neither files nor folders.
    Card fresh;
    manager.setTransmitterPath(fresh.root);
    // Both histories have to be emptied, because the same status and the same box come again and
    // the waits below would end on the old ones.
    driver.boxes.clear();
    statuses.clear();
    manager.installApp(0);
    ASSERT_TRUE(waitForStatus(QStringLiteral("Failed to install Clock.")));
    ASSERT_TRUE(waitUntil([&] { return !driver.boxes.isEmpty(); }));
    EXPECT_TRUE(filesBelow(fresh.path(QStringLiteral("Apps"))).isEmpty())
        << filesBelow(fresh.path(QStringLiteral("Apps"))).join(QLatin1Char(',')).toStdString();
    // The app's folder is checked by itself, since an empty folder would not show up among the
    // files. "Apps" belongs to the card and stays.
    EXPECT_FALSE(QFileInfo::exists(fresh.path(QStringLiteral("Apps/Clock"))));
    EXPECT_TRUE(QFileInfo(fresh.path(QStringLiteral("Apps"))).isDir());
}

// No list can be had (the server has none): the status leaves "Loading apps..." and names
// the lists that failed.
TEST_F(AppsManagerTest, WhenEveryListFailsTheStatusSaysWhich)
{
    // Asks the server only for the address and puts no file there. The default list is not
    // published either, so both downloads fail.
    const QString own = server->url(QStringLiteral("/lists/own.json"));
    ModalDriver driver;
    manager.setCustomAppsSources({own});
    manager.show();
    EXPECT_EQ(statuses.last(), QStringLiteral("Loading apps..."));
    ASSERT_TRUE(loadList(manager));
    // The default list is named first although the call names only the user's own, in line with
    // the order of the sources.
    const QString expected =
        QStringLiteral("Apps lists could not be loaded: %1, %2").arg(AppsListModel::defaultSource(), own);
    ASSERT_TRUE(waitForStatus(expected)) << statuses.join(QLatin1Char('\n')).toStdString();
    // Each failed list gets a box of its own, while the status sums them up in one line.
    ASSERT_TRUE(waitUntil([&] { return driver.boxes.size() == 2; }));
    // No later message, such as a count of applications, may replace this status.
    EXPECT_EQ(statuses.last(), expected);
}

TEST_F(AppsManagerTest, WizardPageTakesTheButtonRowOnce)
{
    AppsProject project(*server);
    project.publish({clockApp(project)});
    // The wizard takes its settings from the shared configuration, so they are brought into a
    // known state, and the database is set up, before it is built.
    Config::getInstance()->checkDev = false;
    Config::getInstance()->appSources.clear();
    QDir().mkpath(Config::configLocation());
    ASSERT_TRUE(Config::initializeDb());
    TransmitterWizard wizard(transmitterFor(card.root));
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    auto* page = qobject_cast<AppManagerPage*>(wizard.page(60));
    ASSERT_NE(page, nullptr);
    QCommandLinkButton* task = nullptr;
    for (QCommandLinkButton* b : wizard.page(1)->findChildren<QCommandLinkButton*>())
        if (b->text() == QStringLiteral("Lua App Manager"))
            task = b;
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->description(), QStringLiteral("Manage Lua applications in your Arvex transmitter."));

    // Counts the page's status bar over all horizontal layouts of the wizard, so a second
    // insertion or one left behind shows up wherever it is.
    const auto statusBarsInRow = [&] {
        int n = 0;
        for (QHBoxLayout* row : wizard.findChildren<QHBoxLayout*>())
            for (int i = 0; i < row->count(); ++i)
                if (row->itemAt(i)->widget() == page->statusBar())
                    ++n;
        return n;
    };
    const QString extra = project.publish({gpsApp(project)}, QStringLiteral("/lists/extra.json"));
    // The second visit is the real test: entering again must not add the bar or the manager twice.
    // The extra list is already published but enters the settings only at the end of the first
    // visit.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        task->click();
        ASSERT_EQ(wizard.currentId(), 60);
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Korvan Transmitter Wizard"));
        EXPECT_TRUE(wizard.button(QWizard::BackButton)->isVisible());
        EXPECT_EQ(wizard.button(QWizard::FinishButton)->text(), QStringLiteral("Close"));
        EXPECT_EQ(statusBarsInRow(), 1);
        EXPECT_TRUE(page->statusBar()->isVisible());
        EXPECT_EQ(page->findChildren<AppsManager*>().size(), 1);
        // Fetched again on each visit, so no pointer from the visit before is used.
        AppsManager* m = page->appsManager();
        EXPECT_EQ(m->proxyModel()->currentHardwareId, 3866);
        EXPECT_EQ(m->proxyModel()->currentFirmware, QVersionNumber(5, 6));
        // The list the settings name on this visit is used.
        EXPECT_EQ(m->listModel()->appSources().size(), visit == 0 ? 1 : 2);
        // The first visit shows the one app of the default list, the second also the one of the
        // extra list, so visit + 1 is the expected count both times.
        ASSERT_TRUE(waitUntil([&] { return m->proxyModel()->rowCount() == visit + 1; }));
        EXPECT_EQ(page->statusBar()->currentMessage(), QStringLiteral("%1 applications found.").arg(visit + 1));
        wizard.back();
        ASSERT_EQ(wizard.currentId(), 1);
        // Leaving the page has to take the bar out of the button row, which the wizard shares
        // among its pages.
        EXPECT_EQ(statusBarsInRow(), 0);
        EXPECT_FALSE(page->statusBar()->isVisible());
        Config::getInstance()->appSources = {extra};
    }
    // The configuration outlives the test, so the extra list is removed for those that run after
    // it.
    Config::getInstance()->appSources.clear();
}

TEST_F(AppsManagerTest, ReloadingTheListDuringAnInstallFinishesIt)
{
    AppsProject project(*server);
    project.publish({clockApp(project)});
    manager.setCustomAppsSources({});
    ASSERT_TRUE(loadList(manager));
    // Returns true once the install has started, before the files have arrived.
    ASSERT_TRUE(manager.installApp(0));
    // Leaving the page empties the list while the files are on their way.
    manager.setCustomAppsSources({});
    // The row the install began with is gone at this point, so the running install cannot depend
    // on it.
    EXPECT_EQ(manager.listModel()->rowCount(), 0);
    ASSERT_TRUE(waitForStatus(QStringLiteral("Clock has been successfully installed.")));
    // Looks at a file in a subfolder, to show that the install went beyond the main file.
    EXPECT_EQ(sha1sum(card.path(QStringLiteral("Apps/Clock/lib/util.lua"))), sha1(project.bytes(QStringLiteral("Clock/lib/util.lua"))));
}

TEST_F(AppsManagerTest, TheContextMenuUpdatesTheRowUnderThePointer)
{
    AppsProject project(*server);
    project.publish({clockApp(project)});
    // The widget needs a size and has to be shown, since the row's rectangle is used as the
    // pointer position further down.
    manager.resize(700, 500);
    manager.show();
    manager.proxyModel()->setCurrentTransmitter(3866);
    manager.setCustomAppsSources({});
    ASSERT_TRUE(loadList(manager));
    ASSERT_TRUE(manager.installApp(0));
    ASSERT_TRUE(waitForStatus(QStringLiteral("Clock has been successfully installed.")));
    // Makes the installed app differ from the list, which is what enables "Update".
    ASSERT_TRUE(writeBytes(card.path(QStringLiteral("Apps/Clock.lua")), "-- edited on the transmitter\n"));

    ModalDriver driver;
    QStringList enabled;
    // Set before the menu is requested, because the menu is handled within that call and the
    // result is checked right after it.
    driver.onMenu([&](QMenu* menu) {
        // The enabled entries are noted in a loop of their own before any is triggered, as
        // starting the update could change them.
        for (QAction* action : menu->actions())
            if (action->isEnabled())
                enabled << action->text();
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Update"))
                action->trigger();
        menu->close();
    });
    // The first install left the same success text in the history, and the wait below would end on
    // it.
    statuses.clear();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&manager));
    QCoreApplication::processEvents();
    const QRect row = manager.listView()->visualRect(manager.proxyModel()->index(0, 0));
    // Confirms that the chosen point really hits a row before it is used as the pointer position.
    // No app is selected in this test, so the menu has to work from the point alone.
    ASSERT_TRUE(manager.listView()->indexAt(row.center()).isValid());
    manager.onCustomMenuRequested(row.center());
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("Update"), QStringLiteral("Uninstall")}));
    ASSERT_TRUE(waitForStatus(QStringLiteral("Clock has been successfully installed.")));
    // An update announces itself with a text of its own, which shows that the entry did not start
    // a plain install.
    EXPECT_EQ(statuses.first(), QStringLiteral("Updating: Clock."));
    EXPECT_EQ(readAll(card.path(QStringLiteral("Apps/Clock.lua"))), project.bytes(QStringLiteral("Clock.lua")));
}

// A list that downloaded but holds an app without a main file: a warning that names the app
// and why, no advice to retry. An app without a description page shows what the list says of
// it, never the list itself.
TEST_F(AppsManagerTest, AListsOwnRefusalIsAWarningAndAnAppWithoutAPageShowsItsDetails)
{
    AppsProject project(*server);
    // Gives "Gauges" nothing but a folder, while "Notes" below has a main file and lacks only the
    // description page.
    project.put(QStringLiteral("Gauges/main.lua"), "-- gauges\nreturn {}\n");
    project.put(QStringLiteral("Notes.lua"), "-- notes\nreturn {}\n");
    const ProjectApp gauges{QStringLiteral("Gauges"), QStringLiteral("Korvan"), QStringLiteral("1.1"), QStringLiteral("3866"),
                            {QStringLiteral("Gauges")}, QString()};
    ProjectApp notes{QStringLiteral("Notes"), QStringLiteral("Someone Else"), QStringLiteral("3.2"), QStringLiteral("3866"),
                     {QStringLiteral("Notes.lua")}, QString()};
    // Leaves the description out of the published entry.
    notes.described = false;
    project.publish({clockApp(project), gauges, notes});
    manager.proxyModel()->setCurrentTransmitter(3866);
    ModalDriver driver;
    manager.setCustomAppsSources({});
    manager.show();
    ASSERT_TRUE(loadList(manager));
    ASSERT_TRUE(waitUntil([&] { return !driver.boxes.isEmpty(); }));
    // Exactly one box: the dropped app is reported once and the two good ones cause no message.
    ASSERT_EQ(driver.boxes.size(), 1);
    EXPECT_EQ(driver.boxes.first().title, QStringLiteral("Warning"));
    EXPECT_TRUE(driver.boxes.first().text.contains(QStringLiteral("no main file"))) << driver.boxes.first().text.toStdString();
    EXPECT_TRUE(driver.boxes.first().text.contains(QStringLiteral("\"Gauges\""))) << driver.boxes.first().text.toStdString();
    EXPECT_FALSE(driver.boxes.first().text.contains(QStringLiteral("Try again"))) << driver.boxes.first().text.toStdString();
    EXPECT_EQ(visibleNames(manager), (QStringList{QStringLiteral("Clock"), QStringLiteral("Notes")}));

    selectApp(manager, QStringLiteral("Notes"));
    // Read right after the selection without waiting, as the details come from the loaded list and
    // need no download.
    const QString shown = manager.viewer()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Notes"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Someone Else"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("3.2"))) << shown.toStdString();
    // "applications" is the key every list starts from, so finding it here would mean that the
    // list's own text was shown as the page.
    EXPECT_FALSE(shown.contains(QStringLiteral("applications"))) << shown.toStdString();

    // An app with a page still shows the page.
    selectApp(manager, QStringLiteral("Clock"));
    // The page has to be fetched from the server first, so this one is waited for.
    ASSERT_TRUE(waitUntil([&] { return manager.viewer()->toPlainText().contains(QStringLiteral("A clock on the main screen.")); }))
        << manager.viewer()->toPlainText().toStdString();
}
