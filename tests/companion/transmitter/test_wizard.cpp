// The transmitter wizard and its backup, restore and backup-list pages, driven as a user does:
// task buttons, page fields, Next and the commit buttons, with the message boxes answered.
#include "wizardsupport.h"

#include <QTest>

#include "transmitter/backuppages.h"
#include "transmitter/checkablefilesystemmodel.h"
#include "transmitter/managebackups.h"
#include "transmitter/restorepages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTextEdit>
#include <QHeaderView>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// Each test gets a fresh card with one model, one file under Apps and one under Audio. The
// Standard scope takes Apps and leaves Audio out, so the two files show which side of the scope a
// backup honours.
class WizardTest : public txtest::LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        model = card.addModel(QStringLiteral("Skylark"));
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can rely on a
        // non-empty model path.
        ASSERT_FALSE(model.isEmpty());
        ASSERT_TRUE(txtest::writeBytes(card.path(QStringLiteral("Apps/Tool/main.lua")), "print('hi')\n"));
        ASSERT_TRUE(txtest::writeBytes(card.path(QStringLiteral("Audio/beep.wav")), "RIFF"));
        driver = std::make_unique<ModalDriver>();
    }
    void TearDown() override
    {
        // The driver goes before the base fixture is torn down. Left to the destructor, it would
        // outlive that step, which is why it is held by a pointer.
        driver.reset();
        LibraryFixture::TearDown();
    }
    // Opens the backup task and waits until the selection page shows the card with the
    // standard scope applied.
    BackupSelectionPage* openBackupSelection(TransmitterWizard& wizard)
    {
        wizard.show();
        EXPECT_TRUE(txtest::openTask(wizard, QStringLiteral("Transmitter Backup")));
        txtest::press(wizard, QWizard::NextButton);
        auto* page = qobject_cast<BackupSelectionPage*>(wizard.currentPage());
        // ASSERT macros return void and cannot be used in a function with a result, so a wrong
        // page is reported here and null is returned. Callers must assert on the pointer.
        EXPECT_NE(page, nullptr);
        if (page == nullptr)
            return nullptr;
        // The file model may still be null and its ticks may come later, so each poll fetches the
        // model anew. The ticked Model folder is the sign that the scope has been applied.
        EXPECT_TRUE(txtest::waitUntil([&] {
            CheckableFileSystemModel* m = page->fileModel();
            return m != nullptr
                   && m->data(m->index(card.path(QStringLiteral("Model"))), Qt::CheckStateRole).toInt() == Qt::Checked;
        }));
        return page;
    }
    // Takes a path relative to the card root and returns the Qt::CheckState as an int.
    int stateOf(BackupSelectionPage* page, const char* name)
    {
        CheckableFileSystemModel* m = page->fileModel();
        return m->data(m->index(card.path(QString::fromLatin1(name))), Qt::CheckStateRole).toInt();
    }

    txtest::Card card;
    QString model;
    std::unique_ptr<ModalDriver> driver;
};

}  // namespace

TEST(TransmitterVersions, ANewerVersionTextComparesPositive)
{
    Device d;
    d.versionH = 5;
    d.versionL = 6;
    d.build = 100;
    // The sign describes the text against the device: with the device at 5.6.100, "5.6.101" is
    // positive. A text without a build, such as "5.6", ranks below it.
    EXPECT_GT(Transmitters::compareTransmitterVersions(d, QStringLiteral("5.6.101")), 0);
    EXPECT_EQ(Transmitters::compareTransmitterVersions(d, QStringLiteral("5.6.100")), 0);
    EXPECT_LT(Transmitters::compareTransmitterVersions(d, QStringLiteral("5.6")), 0);
    EXPECT_LT(Transmitters::compareTransmitterVersions(d, QStringLiteral("5")), 0);
    // With build 0, "5x6y0" compares equal, so separators other than dots are accepted and the
    // numbers alone decide.
    d.build = 0;
    EXPECT_EQ(Transmitters::compareTransmitterVersions(d, QStringLiteral("5x6y0")), 0);
    EXPECT_GT(Transmitters::compareTransmitterVersions(d, QStringLiteral("5x6y7")), 0);
}

TEST(BackupNames, TheFileNameCheckAndSizesBeyondTwoGigabytes)
{
    // Spaces, underscores, hyphens and digits pass, and the extension may be in capitals. A
    // missing dot, parentheses or another extension is refused.
    EXPECT_TRUE(BackupLimits::isValidFileName(QStringLiteral("My backup_1-2.ZIP")));
    EXPECT_FALSE(BackupLimits::isValidFileName(QStringLiteral("backupzip")));
    EXPECT_FALSE(BackupLimits::isValidFileName(QStringLiteral("back(up).zip")));
    EXPECT_FALSE(BackupLimits::isValidFileName(QStringLiteral("backup.rar")));
    EXPECT_EQ(BackupLimits::sizeText(1000), QStringLiteral("1000 B"));
    // 3000000000 is above 2147483647, the largest signed 32-bit value, so the size has to stay 64
    // bits wide all the way. Units step by thousands, though exactly 1000 is still shown in bytes.
    EXPECT_EQ(BackupLimits::sizeText(3000000000LL), QStringLiteral("3 GB"));
    EXPECT_EQ(BackupLimits::sizeText(5000000000000LL), QStringLiteral("5 TB"));
}

TEST_F(WizardTest, TheTaskButtonsLeadToTheirPages)
{
    TransmitterWizard wizard(txtest::transmitterAt(card.root));
    wizard.show();
    EXPECT_EQ(wizard.currentId(), 1);
    ASSERT_TRUE(txtest::openTask(wizard, QStringLiteral("Recover the Transmitter")));
    EXPECT_EQ(wizard.currentId(), 30);
    // Back returns to the start page, whose buttons are needed to open the next task.
    txtest::press(wizard, QWizard::BackButton);
    ASSERT_TRUE(txtest::openTask(wizard, QStringLiteral("View backups")));
    EXPECT_EQ(wizard.currentId(), 20);
}

TEST_F(WizardTest, ScopesTickTheTopLevelAndTheMinimalFoldersStayLocked)
{
    TransmitterWizard wizard(txtest::transmitterAt(card.root));
    BackupSelectionPage* page = openBackupSelection(wizard);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->scopeBox()->currentText(), QStringLiteral("Standard"));
    EXPECT_EQ(stateOf(page, "Apps"), Qt::Checked);
    EXPECT_EQ(stateOf(page, "Audio"), Qt::Unchecked);
    EXPECT_EQ(stateOf(page, "Config.jsn"), Qt::Checked);
    CheckableFileSystemModel* m = page->fileModel();
    // Locked means that the item lacks the enabled flag, and this already holds in the Standard
    // scope.
    EXPECT_FALSE(m->flags(m->index(card.path(QStringLiteral("Model")))) & Qt::ItemIsEnabled);

    // The entry is found by its stored scope value, so the test depends on neither its position
    // nor its text.
    page->scopeBox()->setCurrentIndex(page->scopeBox()->findData(int(BackupScope::Minimal)));
    EXPECT_EQ(stateOf(page, "Apps"), Qt::Unchecked);
    EXPECT_EQ(stateOf(page, "Model"), Qt::Checked);
    // Ticking another folder by hand makes the scope "Custom"; choosing "Custom" keeps ticks.
    m->setData(m->index(card.path(QStringLiteral("Audio"))), int(Qt::Checked), Qt::CheckStateRole);
    EXPECT_EQ(page->scopeBox()->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(stateOf(page, "Audio"), Qt::Checked);
    // Without Audio the ticks match the Minimal set again, so the box returns to "Minimal" by
    // itself: its text follows the ticks in both directions.
    m->setData(m->index(card.path(QStringLiteral("Audio"))), int(Qt::Unchecked), Qt::CheckStateRole);
    EXPECT_EQ(page->scopeBox()->currentText(), QStringLiteral("Minimal"));
}

TEST_F(WizardTest, ABackupThroughThePagesLandsInTheDatabaseAndIsListed)
{
    TransmitterWizard wizard(txtest::transmitterAt(card.root));
    BackupSelectionPage* selection = openBackupSelection(wizard);
    ASSERT_NE(selection, nullptr);
    txtest::press(wizard, QWizard::NextButton);
    auto* info = qobject_cast<BackupInformationPage*>(wizard.currentPage());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->nameEdit()->text(), QStringLiteral("Korvan Lurvan"));
    // The proposed file name replaces the space with a hyphen and pads the version, giving two
    // digits for the 6 and four for the 100.
    EXPECT_TRUE(info->fileEdit()->text().endsWith(QStringLiteral("/Korvan-Lurvan_V5.06.0100.zip")));
    EXPECT_TRUE(info->overview()->text().startsWith(QStringLiteral("Korvan Lurvan, ")));
    // The contents tree shows the folders with their files below them.
    const QList<QTreeWidgetItem*> found = info->contentsTree()->findItems(QStringLiteral("Model"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first()->child(0)->text(0), QFileInfo(model).fileName());

    info->nameEdit()->setText(QStringLiteral("Weekend"));
    txtest::press(wizard, QWizard::CommitButton);
    // The commit starts the backup and the wizard reaches page 14 only later, so the database must
    // not be read before this wait ends.
    ASSERT_TRUE(txtest::waitUntil([&] { return wizard.currentId() == 14; }, 30000));
    EXPECT_TRUE(driver->boxes.isEmpty());
    // The third column is a comparison: 1 means that the stored size equals the byte length of the
    // stored archive. The columns come back joined by "|".
    EXPECT_EQ(sql(QStringLiteral("select name, hwid, size = length(data) from backups")), QStringLiteral("Weekend|3866|1"));
    const QStringList list = Config::getDatabase()->getBackupFileListById(sql(QStringLiteral("select id from backups")).toInt());
    // The list holds paths relative to the card root, the same form as the model member. The Audio
    // file is missing because the Standard scope does not tick that folder.
    EXPECT_TRUE(list.contains(model));
    EXPECT_TRUE(list.contains(QStringLiteral("Apps/Tool/main.lua")));
    EXPECT_FALSE(list.contains(QStringLiteral("Audio/beep.wav")));
    EXPECT_TRUE(txtest::temporaryLeftovers().isEmpty());

    // The backup list shows it with the transmitter's name; deleting asks first.
    TransmitterWizard viewer(txtest::transmitterAt(card.root));
    viewer.show();
    ASSERT_TRUE(txtest::openTask(viewer, QStringLiteral("View backups")));
    auto* manage = qobject_cast<ManageBackupsManagePage*>(viewer.currentPage());
    ASSERT_NE(manage, nullptr);
    QAbstractItemModel* rows = manage->backupView()->model();
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->index(0, 2).data().toString(), QStringLiteral("Korvan Lurvan"));
    // The transmitter, the creation date and the size are shown whole, their headers too; the
    // name takes the room left.
    QTreeView* backups = manage->backupView();
    for (int column : {2, 4, 5}) {
        // The width needed is the larger of the header's and the contents' hints. QTreeView makes
        // sizeHintForColumn protected while its base class has it public, hence the cast; the
        // virtual call still reaches the tree view's own version.
        const int needed = std::max(backups->header()->sectionSizeHint(column),
                                    static_cast<QAbstractItemView*>(backups)->sizeHintForColumn(column));
        EXPECT_TRUE(txtest::waitUntil([&] { return backups->columnWidth(column) >= needed; }, 10000))
            << column << ": " << backups->columnWidth(column) << " < " << needed;
    }
    manage->backupView()->setCurrentIndex(rows->index(0, 1));
    EXPECT_FALSE(manage->descriptionBox()->toPlainText().isEmpty());
    const QPoint at = manage->backupView()->visualRect(rows->index(0, 1)).center();
    // Both handlers must be set before onCustomMenuRequested, because that call runs the menu and
    // then the question in their own loops and returns only after they are answered.
    driver->onMenu([](QMenu* menu) {
        // Chosen from the menu's own loop, as a user does.
        QTimer::singleShot(0, menu, [menu] {
            menu->setActiveAction(menu->actions().first());
            QTest::keyClick(menu, Qt::Key_Return);
        });
    });
    driver->onBox([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    manage->onCustomMenuRequested(at);
    // Answering No keeps the row, so the same position still hits it for the second request, which
    // answers Yes.
    EXPECT_EQ(sql(QStringLiteral("select count(*) from backups")), QStringLiteral("1"));
    driver->onMenu([](QMenu* menu) {
        // Chosen from the menu's own loop, as a user does.
        QTimer::singleShot(0, menu, [menu] {
            menu->setActiveAction(menu->actions().first());
            QTest::keyClick(menu, Qt::Key_Return);
        });
    });
    driver->onBox([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    manage->onCustomMenuRequested(at);
    EXPECT_EQ(sql(QStringLiteral("select count(*) from backups")), QStringLiteral("0"));
    // The open view's model drops the row too, without the page being opened again.
    EXPECT_EQ(rows->rowCount(), 0);
}

TEST_F(WizardTest, DatabaseSizeLimitsAskAndRefuse)
{
    struct Case
    {
        qint64 size;
        bool asked;
        bool refused;
    };
    // Each limit is tested at its last allowed byte and one past it. 8388608 (8 x 1024 x 1024)
    // passes silently and one more byte asks; 33554432 (32 x 1024 x 1024) still asks and one more
    // byte is refused outright.
    const Case cases[] = {{8388608, false, false}, {8388609, true, false}, {33554432, true, false}, {33554433, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        QFile big(card.path(QStringLiteral("Audio/big.bin")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // resize gives the file its length without the test writing the bytes. It is closed before
        // the page gets its path.
        ASSERT_TRUE(big.resize(c.size));
        big.close();
        BackupInformationPage page(nullptr);
        page.setBackupPaths({big.fileName()});
        page.nameEdit()->setText(QStringLiteral("x"));
        // The driver collects boxes across cases, so the list is emptied for the count and first()
        // below to describe this size only.
        driver->boxes.clear();
        // The question offers No and the refusal only Ok, so one handler serves both. Since the
        // question is answered No, validatePage is true only for 8388608, the case without a box.
        driver->onBox([](QMessageBox* box) {
            if (QAbstractButton* no = box->button(QMessageBox::No))
                no->click();
            else
                box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(page.validatePage(), !c.asked && !c.refused);
        ASSERT_EQ(driver->boxes.size(), (c.asked || c.refused) ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(driver->boxes.first().title, QStringLiteral("Large backup."));
        }
        if (c.refused) {
            EXPECT_EQ(driver->boxes.first().title, QStringLiteral("Backup too large."));
        }
    }
}

TEST_F(WizardTest, ARestoreFromAZipFileThroughThePages)
{
    // A backup made by the backup task, and another transmitter's update package.
    const QString zip = card.dir.path() + QStringLiteral("/backup.zip");
    BackupInfo info;
    info.storage = BackupStorage::File;
    info.filePath = zip;
    auto* worker = new BackupWorker(card.root, {card.path(QStringLiteral("Model")), card.path(model), card.path(QStringLiteral("Config.jsn"))},
                                    QDir(QDir::tempPath()).filePath(QStringLiteral("b.zip")), info);
    ASSERT_TRUE(txtest::runToEnd(worker));
    delete worker;
    // The archive is complete and the original bytes are kept before the model is overwritten, so
    // only a real restore can make the two equal again.
    const QByteArray modelBytes = txtest::readAll(card.path(model));
    ASSERT_TRUE(txtest::writeBytes(card.path(model), "changed"));

    // The hardware id selects the update file name: 3866 gives LURVAN.BIN and an unknown id gives
    // an empty name. The package built below holds HOVIC.BIN instead, so it belongs to another
    // transmitter.
    EXPECT_EQ(RestoreFiles::updateFileName(3866), QStringLiteral("LURVAN.BIN"));
    EXPECT_EQ(RestoreFiles::updateFileName(999), QString());

    TransmitterWizard wizard(txtest::transmitterAt(card.root));
    wizard.show();
    ASSERT_TRUE(txtest::openTask(wizard, QStringLiteral("Recover the Transmitter")));
    txtest::press(wizard, QWizard::NextButton);
    auto* selection = qobject_cast<RestoreSelectionPage*>(wizard.currentPage());
    ASSERT_NE(selection, nullptr);
    // Nothing chosen on the database tab: the page stays.
    txtest::press(wizard, QWizard::CommitButton);
    ASSERT_EQ(driver->boxes.size(), 1);
    EXPECT_EQ(driver->boxes.first().text, QStringLiteral("Please select backup."));
    EXPECT_EQ(wizard.currentPage(), selection);

    selection->tabs()->setCurrentIndex(1);
    const QString other = card.dir.path() + QStringLiteral("/other.zip");
    // The target path is passed as an argument and not pasted into the script, so it needs no
    // quoting. The exit code is asserted because the next step needs the archive to exist.
    ASSERT_EQ(txtest::run(QStringLiteral(TX_PYTHON),
                          {QStringLiteral("-c"),
                           QStringLiteral("import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1],'w')\nz.writestr('Update/HOVIC.BIN',b'x')\nz.close()"),
                           other})
                  .exitCode,
              0);
    selection->fileEdit()->setText(other);
    txtest::press(wizard, QWizard::CommitButton);
    // The boxes are not cleared in this test, so the count includes the earlier "Please select
    // backup." and the new one is last.
    ASSERT_EQ(driver->boxes.size(), 2);
    EXPECT_EQ(driver->boxes.last().title, QStringLiteral("Invalid file"));

    // The same page accepts another file after both refusals, so a rejected choice does not end
    // the restore.
    selection->fileEdit()->setText(zip);
    txtest::press(wizard, QWizard::CommitButton);
    ASSERT_TRUE(txtest::waitUntil([&] { return wizard.currentId() == 33; }, 30000));
    EXPECT_EQ(txtest::readAll(card.path(model)), modelBytes);
    // Besides the archived files, a restore leaves this marker on the card, compared byte for
    // byte.
    EXPECT_EQ(txtest::readAll(card.path(QStringLiteral("Config/Backup.jsn"))), QByteArray("{\"restore-successful\":1}"));
}
