// The update task of the transmitter wizard on a card: the offer of the newer version, the
// check page, skipping the backup, the overview by update type and the progress to the end;
// the files on the card checked with sha1sum. Also the settings dialog's removal of the
// device database.
#include "cataloguesupport.h"

#include "../shell/testsupport.h"
#include "devices/cprogtabs.h"
#include "shell/dialogconfig.h"
#include "transmitter/transmitterwizard.h"
#include "updates/updatepages.h"
#include "updates/updatessource.h"
#include "updates/updaterpages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace updtest;

namespace {

// Lists the ticked leaves of the tree. Items with children are skipped, and so are hidden ones,
// which may carry a tick that is not on view. The names are sorted, so expectations do not depend
// on the order in the tree.
QStringList tickedFiles(QTreeWidget* tree)
{
    QStringList out;
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
        if ((*it)->childCount() == 0 && !(*it)->isHidden() && (*it)->checkState(0) == Qt::Checked)
            out << (*it)->text(0);
    }
    out.sort();
    return out;
}

// click() on a disabled button does nothing, so the state is asserted first. A failed ASSERT
// returns only from this helper and not from the test, which is why the page id is checked after
// each press.
void press(QWizard& wizard, QWizard::WizardButton which)
{
    QAbstractButton* button = wizard.button(which);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << int(which);
    button->click();
}

}  // namespace

class WizardUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Config::getInstance()->checkDev = false;
        QDir().mkpath(Config::configLocation());
        // A fatal failure in SetUp makes the framework skip the test body, so no wizard is built
        // when this step fails.
        ASSERT_TRUE(Config::initializeDb());
    }
    // Each test gets a server and a card of its own, so published files and changes to the card do
    // not carry over.
    UpdateServer server;
    Card card;
};

TEST_F(WizardUpdateTest, OfferCheckSkipBackupOverviewAndProgress)
{
    // An older text of the application, different from the one expected on the card at the end, so
    // that its update can be seen.
    ASSERT_TRUE(writeBytes(card.path(QStringLiteral("Apps/Clock.lua")), "-- old clock\n"));
    const QByteArray config = readAll(card.path(QStringLiteral("Config.jsn")));
    // One file for each treatment: forceRewrite with the bytes the card already has, no flag,
    // downloadOnly and optional. After a Standard update rx8.bin has been fetched, while guide.txt
    // and opt.png are not on the card.
    publishCatalogue(server, {{QStringLiteral("Config.jsn"), config, QStringLiteral("forceRewrite"), {}},
                              {QStringLiteral("Devices/RX/rx8.bin"), QByteArray(4000, 'x'), {}, {}},
                              {QStringLiteral("Manual/guide.txt"), "guide", QStringLiteral("downloadOnly"), {}},
                              {QStringLiteral("Img/opt.png"), "opt", QStringLiteral("optional"), {}}});
    ModalDriver driver;
    driver.onBox([](QMessageBox* box) {
        if (QAbstractButton* yes = box->button(QMessageBox::Yes))
            yes->click();
        else
            box->escapeButton()->click();
    });
    TransmitterWizard wizard(transmitterFor(card.root));
    wizard.show();
    // 5.6 build 100 against 5.7: offered, and "Update now" opens the update pages.
    ASSERT_TRUE(waitUntil([&] { return wizard.currentId() == 50; }));
    ASSERT_FALSE(driver.boxes.isEmpty());
    EXPECT_EQ(driver.boxes.first().title, QStringLiteral("Transmitter update available"));
    // Build 100 of 5.6 is shown as 5.06.0100, the minor number filled to two digits and the build
    // to four.
    EXPECT_EQ(driver.boxes.first().text, QStringLiteral("Your transmitter version: 5.06.0100\nLatest transmitter version: 5.7"));

    press(wizard, QWizard::NextButton);
    ASSERT_EQ(wizard.currentId(), 51);
    auto* check = qobject_cast<UpdateCheckPage*>(wizard.currentPage());
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->deviceBlock()->text().contains(QStringLiteral("5.06.0100")));
    ASSERT_TRUE(waitUntil([&] { return check->list()->count() == 1; }));
    EXPECT_EQ(check->status()->text(), QStringLiteral("Updates found:"));
    // A single offer is not preselected: Next stays off until a row is chosen.
    EXPECT_FALSE(wizard.button(QWizard::NextButton)->isEnabled());
    check->list()->setCurrentRow(0);
    ASSERT_TRUE(wizard.button(QWizard::NextButton)->isEnabled());
    press(wizard, QWizard::NextButton);
    ASSERT_EQ(wizard.currentId(), 52);
    ASSERT_TRUE(wizard.button(QWizard::CustomButton1)->isVisible());
    EXPECT_EQ(wizard.button(QWizard::CustomButton1)->text(), QStringLiteral("Skip the backup"));
    wizard.button(QWizard::CustomButton1)->click();
    ASSERT_EQ(wizard.currentId(), 56);
    // The custom button belongs to the backup page and must not stay behind on the overview.
    EXPECT_FALSE(wizard.button(QWizard::CustomButton1)->isVisible());

    auto* overview = qobject_cast<UpdateUpdateOverviewPage*>(wizard.currentPage());
    ASSERT_NE(overview, nullptr);
    // Standard: the download-only file unticked, the missing optional one not shown, the
    // installed application ticked.
    EXPECT_EQ(tickedFiles(overview->tree()), (QStringList{QStringLiteral("Clock"), QStringLiteral("Config.jsn"), QStringLiteral("rx8.bin")}));
    overview->typeBox()->setCurrentIndex(UpdateType::RestoreDefault);
    EXPECT_EQ(tickedFiles(overview->tree()),
              (QStringList{QStringLiteral("Clock"), QStringLiteral("Config.jsn"), QStringLiteral("guide.txt"), QStringLiteral("rx8.bin")}));
    // Of the ticked files, only the one below Devices/ remains; the application and Config.jsn
    // lose their ticks.
    overview->typeBox()->setCurrentIndex(UpdateType::DevicesOnly);
    EXPECT_EQ(tickedFiles(overview->tree()), QStringList{QStringLiteral("rx8.bin")});
    overview->typeBox()->setCurrentIndex(UpdateType::Standard);
    // A tick by the user makes the type Custom.
    for (QTreeWidgetItemIterator it(overview->tree()); *it != nullptr; ++it)
        if ((*it)->text(0) == QStringLiteral("Clock"))
            (*it)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(overview->typeBox()->currentIndex(), int(UpdateType::Custom));
    // Choosing Standard again has to tick Clock once more. Otherwise the update would leave the
    // old application on the card and the check of Clock.lua below would fail.
    overview->typeBox()->setCurrentIndex(UpdateType::Standard);
    EXPECT_EQ(wizard.button(QWizard::CommitButton)->text(), QStringLiteral("Update"));

    // From here the log holds only requests made after the overview, so the checks on it at the
    // end speak of the update itself.
    server.clearLog();
    press(wizard, QWizard::CommitButton);
    ASSERT_EQ(wizard.currentId(), 57);
    auto* progress = qobject_cast<UpdateProgressPage*>(wizard.currentPage());
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(waitUntil([&] { return progress->isComplete(); }, 60000));
    // The one box is the offer from the start; an error or a question during the update would have
    // added another.
    EXPECT_TRUE(driver.boxes.size() == 1) << driver.boxes.last().text.toStdString();
    EXPECT_TRUE(progress->log()->toPlainText().endsWith(QStringLiteral("Update finished.")));
    EXPECT_EQ(progress->progress()->value(), 100);
    press(wizard, QWizard::NextButton);
    EXPECT_EQ(wizard.currentId(), 58);

    EXPECT_EQ(sha1sum(card.path(QStringLiteral("Devices/RX/rx8.bin"))), sha1(QByteArray(4000, 'x')));
    EXPECT_EQ(sha1sum(card.path(QStringLiteral("Apps/Clock.lua"))), sha1("-- clock app\nreturn {}\n"));
    EXPECT_FALSE(QFile::exists(card.path(QStringLiteral("Manual/guide.txt"))));
    EXPECT_FALSE(QFile::exists(card.path(QStringLiteral("Img/opt.png"))));
    const QStringList requests = server.requests();
    // Config.jsn was ticked and marked forceRewrite, yet it is not fetched: the card already has
    // the same bytes.
    EXPECT_FALSE(requests.contains(QStringLiteral("/files/arvex/Config.jsn")));
    EXPECT_TRUE(requests.contains(QStringLiteral("/files/arvex/Devices/RX/rx8.bin")));
}

TEST_F(WizardUpdateTest, NoOfferForACurrentTransmitterAndNothingSelected)
{
    // The catalogue's version equals the card's 5.6 build 100, so there is nothing newer to offer.
    publishCatalogue(server, {{QStringLiteral("Img/opt.png"), "opt", QStringLiteral("optional"), {}}}, QStringLiteral("5.6.100"));
    ModalDriver driver;
    TransmitterWizard wizard(transmitterFor(card.root));
    // The wizard hears of the catalogue before the spy does.
    auto* source = wizard.findChild<UpdatesSource*>();
    ASSERT_NE(source, nullptr);
    QSignalSpy ready(source, &UpdatesSource::dataReady);
    wizard.show();
    // The catalogue arrives; no offer, the wizard stays on its first page.
    // (A catalogue already at hand was handed over while the wizard was made.)
    const bool atHand = !UpdatesSource::findUpdatesForHw(3866).isEmpty();
    // A signal sent before the spy existed is not counted, so waiting for one would run out when
    // the catalogue was already at hand.
    ASSERT_TRUE(atHand || waitUntil([&] { return !ready.isEmpty(); }));
    // Without a catalogue, the absence of an offer would prove nothing.
    ASSERT_FALSE(UpdatesSource::findUpdatesForHw(3866).isEmpty());
    EXPECT_TRUE(driver.boxes.isEmpty());
    EXPECT_EQ(wizard.currentId(), 1);
}

TEST(SettingsDialog, DeletesTheDeviceDatabase)
{
    const QString db = CProgTabs::getUpdFileLocation();
    QDir().mkpath(QFileInfo(db).absolutePath());
    // A database left by an earlier run could already hold the table, and creating it again would
    // fail.
    QFile::remove(db);
    int code = -1;
    runTool(QStringLiteral(UPD_SQLITE3), {db, QStringLiteral("create table files(hw_id int);")}, &code);
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(QFile::exists(db));
    DialogConfig dialog(nullptr);
    // The box selects what the button deletes, so it is ticked before the click.
    dialog.findChild<QCheckBox*>(QStringLiteral("delUpdates"))->setChecked(true);
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("delBtn"));
    button->click();
    EXPECT_FALSE(QFile::exists(db));
    // The outcome is reported in the button's own text, which names what was deleted.
    EXPECT_TRUE(button->text().contains(QStringLiteral("deleted: firmware updates"))) << button->text().toStdString();
}
