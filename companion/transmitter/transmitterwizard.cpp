/*
 * Runs the transmitter tasks in one wizard window, where an intro page offers a button for each
 * page set. A set's pages are registered in a block of ten page ids, and the button jumps straight
 * to the first page of its block. Closing and cancelling both ask the current page first, so a
 * page can keep the window open.
 */
#include "transmitter/transmitterwizard.h"

#include "transmitter/backuppages.h"
#include "transmitter/managebackups.h"
#include "transmitter/restorepages.h"
#include "transmitter/synclogspages.h"
#include "updates/appmanagerpages.h"
#include "updates/updaterpages.h"

#include <QCloseEvent>
#include <QCommandLinkButton>
#include <QIcon>
#include <QRegularExpression>
#include <QVBoxLayout>

// The sets are built on the first call and shared by later wizards. Their order fixes both the
// order of the buttons and the page id blocks.
const QList<TransmitterPages*>& TransmitterWizard::allPageSets()
{
    static const QList<TransmitterPages*> sets = {new BackupPages(), new ManageBackupsPages(), new RestorePages(),
                                                  new SyncLogsPages(), UpdaterPages::getInstance(),
                                                  AppManagerPages::getInstance()};
    return sets;
}

TransmitterWizard::TransmitterWizard(const Device& record, QWidget* parent) : QWizard(parent), device(record)
{
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Window | Qt::CustomizeWindowHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowModality(Qt::ApplicationModal);
    // The wizard deletes itself when closed, so it must be created with new and not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWizardStyle(QWizard::ModernStyle);
    setOptions(QWizard::NoBackButtonOnLastPage | QWizard::NoCancelButtonOnLastPage);
    setWindowIcon(QIcon(QStringLiteral(":/Icons/Program/Resources/transmitter32x32.png")));
    setMinimumSize(680, 510);
    setWindowTitle(tr("Korvan Transmitter Wizard"));
    for (TransmitterPages* set : allPageSets())
        addPages(set);
    // Comes after the loop because IntroPage creates its buttons in its constructor from the sets
    // registered so far.
    setPage(1, new IntroPage(pageSets, this));
    setStartId(1);
    setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::CommitButton,
                     QWizard::FinishButton, QWizard::CancelButton});
    resize(800, 600);
    startUpdateOffer();
}

TransmitterWizard::~TransmitterWizard() = default;

// Page ids are the block's base plus the set's own page number. With base 20 and pages 1 to 3 the
// ids are 21, 22 and 23, and the next set starts at 30. Page numbers must stay below 10 to keep
// out of the next block.
void TransmitterWizard::addPages(TransmitterPages* set)
{
    pageSets.append(set);
    const QList<QWizardPage*> pages = set->createPages(this);
    for (int local = set->firstPage(); local <= set->lastPage() && local - set->firstPage() < pages.size(); ++local)
        setPage(nextPageBase + local, pages.at(local - set->firstPage()));
    nextPageBase += 10;
}

// A negative override means none is set, and the order of pages is left to QWizard.
int TransmitterWizard::nextId() const
{
    if (nextIdOverride >= 0)
        return nextIdOverride;
    return QWizard::nextId();
}

void TransmitterWizard::closeEvent(QCloseEvent* event)
{
    if (QWizardPage* page = currentPage()) {
        // close() returns false when the page refuses its close event, and then the window stays
        // open too.
        if (!page->close()) {
            event->ignore();
            return;
        }
    }
    QWizard::closeEvent(event);
}

// The Cancel button and the Escape key arrive here without a close event, so the page has to be
// asked here as well.
void TransmitterWizard::reject()
{
    if (QWizardPage* page = currentPage()) {
        if (!page->close())
            return;
    }
    QWizard::reject();
}

IntroPage::IntroPage(const QList<TransmitterPages*>& pageSets, QWidget* parent) : QWizardPage(parent)
{
    setButtonText(QWizard::FinishButton, tr("Exit"));
    auto* layout = new QVBoxLayout(this);
    for (int k = 0; k < pageSets.size(); ++k) {
        TransmitterPages* set = pageSets.at(k);
        auto* button = new QCommandLinkButton(set->getIntent(), set->getDescription(), this);
        QFont font = button->font();
        font.setPointSizeF(font.pointSizeF() * 1.1);
        button->setFont(font);
        button->setIcon(QIcon(QStringLiteral(":/Icons/Program/Resources/li-fw16x16.png")));
        // Must agree with the ids given out in addPages(): the third set (k = 2) with first page 0
        // is reached at 30.
        const int target = 10 + 10 * k + set->firstPage();
        connect(button, &QCommandLinkButton::clicked, this, [this, target] {
            // The override is in force only during next(), so a later move from this page doesn't
            // repeat the old target.
            nextIdOverride = target;
            if (wizard() != nullptr)
                wizard()->next();
            nextIdOverride = -1;
        });
        layout->addWidget(button);
    }
    layout->addStretch();
    // Shows the Finish button, labelled "Exit", on the intro page although further pages are
    // registered.
    setFinalPage(true);
}

// Positive when the given version is newer than the device's, zero when equal, negative when
// older. Both are packed as major, minor and build into 8, 8 and 16 bits, so the parts must fit
// those widths. For a device at 3.5 build 10, "3.6" gives 65526 and "3.5" gives -10, as a missing
// build counts as 0. Text that doesn't match the pattern is compared as version 0.
int Transmitters::compareTransmitterVersions(const Device& device, const QString& version)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+).(\\d+)(.(\\d+))?$"));
    const QRegularExpressionMatch match = pattern.match(version);
    uint32_t value = 0;
    if (match.hasMatch()) {
        const auto number = [&](int group) {
            bool ok = false;
            const uint32_t n = match.captured(group).toUInt(&ok);
            return ok ? n : 0u;
        };
        value = (number(1) << 24) | (number(2) << 16);
        if (match.capturedLength(4) > 0)
            value |= number(4);
    }
    const uint32_t own = (uint32_t(device.versionH) << 24) | (uint32_t(device.versionL) << 16) | device.build;
    return int32_t(value - own);
}
