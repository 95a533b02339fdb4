#include "updates/updaterpages.h"

#include "desktop/simplewebviewer.h"
#include "devices/serialportwrapper.h"
#include "devices/widgetdevicetree.h"
#include "shell/config.h"
#include "transmitter/backuppages.h"
#include "transmitter/checkablefilesystemmodel.h"
#include "transmitter/transmitterwatcher.h"
#include "transmitter/transmitterwizard.h"
#include "transmitter/wizardprompt.h"
#include "updates/updatepages.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

UpdateIntroPage::UpdateIntroPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("Arvex Transmitter Update"));
    auto* label = new QLabel(tr("This wizard will guide you through the updating process of your Korvan Arvex transmitter."),
                             this);
    label->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

UpdateCheckPage::UpdateCheckPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("Arvex Transmitter Update"));
    deviceLabel = new QLabel(this);
    progressBar = new QProgressBar(this);
    progressBar->setTextVisible(false);
    statusLabel = new QLabel(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    updateList = new QListWidget(splitter);
    updateList->setSelectionMode(QAbstractItemView::SingleSelection);
    descriptionViewer = new SimpleWebViewer(splitter);
    splitter->addWidget(updateList);
    splitter->addWidget(descriptionViewer);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(deviceLabel);
    layout->addWidget(group);
    layout->addSpacing(10);
    if (Config::getInstance()->checkDev)
        layout->addWidget(new QLabel(QStringLiteral("Warning: Checking for testing firmware only!"), this));
    layout->addWidget(progressBar);
    layout->addWidget(statusLabel);
    layout->addSpacing(30);
    layout->addWidget(splitter, 1);

    connect(updateList, &QListWidget::itemSelectionChanged, this, &UpdateCheckPage::onSelectionChanged);
    connect(&updatesSource, &UpdatesSource::dataReady, this, &UpdateCheckPage::onUpdatesDataReady);
    connect(&updatesSource, &UpdatesSource::error, this, &UpdateCheckPage::onUpdatesDataError);
    if (SerialPortWrapper* link = Config::getInstance()->serialPort)
        connect(link, &SerialPortWrapper::deviceAdded, this, &UpdateCheckPage::onConnectedDevicesChanged);
    QFile css(QStringLiteral(":/Data/Resources/appsManagerHtml.css"));
    if (css.open(QIODevice::ReadOnly))
        descriptionViewer->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));
}

void UpdateCheckPage::initializePage()
{
    TransmitterWizard* w = WizardPages::transmitterWizard(this);
    if (w == nullptr)
        return;
    const Device& device = w->device;
    deviceLabel->setText(QStringLiteral("<h3>%1</h3>").arg(tr("Detected device"))
                         + QStringLiteral("<div style=\"margin-left:1em;\">")
                         + QStringLiteral("<b>%1</b>: %2<br><b>%3</b>: %4")
                               .arg(tr("Model"), QString::fromLatin1(Transmitters::nameForHardware(device.versionHW)).toHtmlEscaped(),
                                    tr("Version"), Transmitters::getVersionFormated(device))
                         + QStringLiteral("</div>"));
    updateList->clear();
    descriptionViewer->clear();
    statusLabel->setText(tr("Searching for updates..."));
    progressBar->setRange(0, 0);
    updateList->hide();
    descriptionViewer->hide();
    updates.clear();
    updatesSource.reloadData(device);
    emit completeChanged();
}

void UpdateCheckPage::cleanupPage()
{
    updatesSource.disconnect(this);
    connect(&updatesSource, &UpdatesSource::dataReady, this, &UpdateCheckPage::onUpdatesDataReady);
    connect(&updatesSource, &UpdatesSource::error, this, &UpdateCheckPage::onUpdatesDataError);
    QWizardPage::cleanupPage();
}

void UpdateCheckPage::onUpdatesDataReady()
{
    TransmitterWizard* w = WizardPages::transmitterWizard(this);
    if (w == nullptr)
        return;
    progressBar->setRange(0, 1);
    progressBar->setValue(1);
    const QList<Update> list = UpdatesSource::findUpdatesForHw(w->device.versionHW);
    if (list.isEmpty()) {
        statusLabel->setText(tr("No updates found for your device."));
        return;
    }
    updates = list;
    const QSignalBlocker blocker(updateList);
    updateList->clear();
    for (const Update& update : updates)
        updateList->addItem(update.name);
    statusLabel->setText(tr("Updates found:"));
    updateList->show();
    descriptionViewer->show();
}

void UpdateCheckPage::onSelectionChanged()
{
    const QList<QListWidgetItem*> selected = updateList->selectedItems();
    if (selected.size() != 1)
        return;
    const int index = updateList->row(selected.first());
    if (index < 0 || index >= updates.size())
        return;
    const Update& update = updates.at(index);
    descriptionViewer->setSource(UpdatesSource::dataLocation.resolved(update.description), QTextDocument::UnknownResource);
    emit selectedUpdateChanged(update);
    emit completeChanged();
}

bool UpdateCheckPage::isComplete() const
{
    return updateList->selectedItems().size() == 1;
}

void UpdateCheckPage::onUpdatesDataError(const QString& message)
{
    if (errorBox != nullptr)
        return;
    errorBox = new QMessageBox(this);
    errorBox->setWindowTitle(tr("Error"));
    errorBox->setIcon(QMessageBox::Critical);
    errorBox->setText(QStringLiteral("%1\n%2\n  %3")
                          .arg(tr("There was an error during downloading the updates list. Try again later."),
                               tr("Error message:"), message));
    if (QWizard* w = wizard())
        connect(errorBox, &QMessageBox::finished, w, [w] { WizardPrompt::rejectWhenFree(w); });
    errorBox->open();
}

void UpdateCheckPage::onConnectedDevicesChanged(Vector<Device> devices)
{
    TransmitterWizard* w = WizardPages::transmitterWizard(this);
    if (w == nullptr)
        return;
    for (const Device& device : devices)
        if (device.id == w->device.id)
            return;
    qDebug() << "Device Removed!!!";
}

UpdateBackupSettingsPromptPage::UpdateBackupSettingsPromptPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("Arvex Transmitter Update"));
    promptLabel = new QLabel(tr("Your transmitter settings will be backed up in the next step.\n\nWe strongly recommend you "
                                "to perform this step. However, if you have already backed up your settings\nor just don't "
                                "want to do the backup you can skip directly to the updater."),
                             this);
    promptLabel->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel);
}

void UpdateBackupSettingsPromptPage::initializePage()
{
    QWizard* w = wizard();
    if (WizardPages::transmitterWizard(this) == nullptr)
        return;
    // The wizard's own layout, kept to be restored when the user goes back from here.
    savedButtonLayout.clear();
    for (QWizard::WizardButton b : {QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::CommitButton,
                                    QWizard::FinishButton, QWizard::CancelButton})
        savedButtonLayout.append(b);
    QList<QWizard::WizardButton> layout = savedButtonLayout;
    layout.insert(layout.indexOf(QWizard::NextButton), QWizard::CustomButton1);
    w->setButtonLayout(layout);
    w->setButtonText(QWizard::CustomButton1, tr("Skip the backup"));
    connect(w->button(QWizard::CustomButton1), &QAbstractButton::clicked, this,
            &UpdateBackupSettingsPromptPage::onSkipClicked, Qt::UniqueConnection);
    w->button(QWizard::CustomButton1)->setVisible(isVisible());
}

void UpdateBackupSettingsPromptPage::cleanupPage()
{
    QWizard* w = wizard();
    if (w != nullptr && WizardPages::transmitterWizard(this) != nullptr) {
        disconnect(w->button(QWizard::CustomButton1), &QAbstractButton::clicked, this,
                   &UpdateBackupSettingsPromptPage::onSkipClicked);
        if (!savedButtonLayout.isEmpty())
            w->setButtonLayout(savedButtonLayout);
        savedButtonLayout.clear();
    }
    QWizardPage::cleanupPage();
}

void UpdateBackupSettingsPromptPage::showEvent(QShowEvent* event)
{
    QWizardPage::showEvent(event);
    if (!event->spontaneous() && wizard() != nullptr)
        wizard()->button(QWizard::CustomButton1)->setVisible(!savedButtonLayout.isEmpty());
}

void UpdateBackupSettingsPromptPage::hideEvent(QHideEvent* event)
{
    QWizardPage::hideEvent(event);
    if (!event->spontaneous() && wizard() != nullptr)
        wizard()->button(QWizard::CustomButton1)->setVisible(false);
}

void UpdateBackupSettingsPromptPage::onSkipClicked()
{
    if (wizard() == nullptr)
        return;
    skipRequested = true;
    wizard()->next();
    skipRequested = false;
}

int UpdateBackupSettingsPromptPage::nextId() const
{
    if (wizard() == nullptr)
        return -1;
    return wizard()->currentId() + (skipRequested ? 4 : 1);
}

UpdateFinishPage::UpdateFinishPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("Arvex Transmitter Update"));
    auto* label = new QLabel(tr("The update files have been successfully instaled to the transmitter. Please disconnect "
                                "it from your PC and reboot."),
                             this);
    label->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    setFinalPage(true);
}

UpdaterPages::UpdaterPages()
    : intent(QCoreApplication::translate("UpdaterPages", "Transmitter Update"))
    , description(QCoreApplication::translate("UpdaterPages", "Update your transmitter to the latest version."))
{
}

UpdaterPages* UpdaterPages::getInstance()
{
    static UpdaterPages* pages = new UpdaterPages();
    return pages;
}

QList<QWizardPage*> UpdaterPages::createPages(QWidget* parent)
{
    auto* intro = new UpdateIntroPage(parent);
    auto* check = new UpdateCheckPage(parent);
    auto* prompt = new UpdateBackupSettingsPromptPage(parent);
    auto* selection = new BackupSelectionPage(parent);
    auto* information = new BackupInformationPage(parent);
    auto* backup = new BackupBackupProgressPage(parent);
    auto* overview = new UpdateUpdateOverviewPage(parent);
    auto* progress = new UpdateProgressPage(parent);
    auto* finish = new UpdateFinishPage(parent);
    QObject::connect(selection, &BackupSelectionPage::pathsSelected, information, &BackupInformationPage::setBackupPaths,
                     Qt::DirectConnection);
    QObject::connect(selection, &BackupSelectionPage::pathsSelected, backup, &BackupBackupProgressPage::setBackupPaths,
                     Qt::DirectConnection);
    QObject::connect(information, &BackupInformationPage::saveLocationChanged, backup,
                     &BackupBackupProgressPage::setBackupInfo, Qt::DirectConnection);
    QObject::connect(check, &UpdateCheckPage::selectedUpdateChanged, overview, &UpdateUpdateOverviewPage::setSelectedUpdate,
                     Qt::DirectConnection);
    QObject::connect(overview, &UpdateUpdateOverviewPage::filesToUpdateSelected, progress,
                     &UpdateProgressPage::setFilesToUpdate, Qt::DirectConnection);
    return {intro, check, prompt, selection, information, backup, overview, progress, finish};
}
