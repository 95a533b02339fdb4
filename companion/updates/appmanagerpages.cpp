#include "updates/appmanagerpages.h"

#include "shell/config.h"
#include "transmitter/checkablefilesystemmodel.h"
#include "transmitter/backuppages.h"
#include "transmitter/transmitterwizard.h"
#include "updates/appsmanager.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QVersionNumber>

AppManagerPage::AppManagerPage(QWidget* parent) : QWizardPage(parent), status(new QStatusBar(this))
{
    setTitle(tr("Lua App Manager"));
    setButtonText(QWizard::FinishButton, tr("Close"));
    status->setSizeGripEnabled(false);
    status->hide();
    new QVBoxLayout(this);
    setFinalPage(true);
}

namespace {
// The wizard's row of buttons: the first child widget whose layout holds a horizontal box.
QHBoxLayout* findWizardButtonRow(QWizard* wizard)
{
    for (QObject* child : wizard->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget->layout() == nullptr)
            continue;
        QLayout* layout = widget->layout();
        for (int i = 0; i < layout->count(); ++i) {
            if (auto* row = qobject_cast<QHBoxLayout*>(layout->itemAt(i)->layout()))
                return row;
        }
    }
    return nullptr;
}
}  // namespace

void AppManagerPage::initializePage()
{
    QWizard* w = wizard();
    if (w == nullptr)
        return;
    w->setOption(QWizard::NoBackButtonOnLastPage, false);
    if (manager == nullptr) {
        manager = new AppsManager(this);
        connect(manager, &AppsManager::statusChanged, status, &QStatusBar::showMessage);
        layout()->addWidget(manager);
    }
    if (auto* tx = qobject_cast<TransmitterWizard*>(w)) {
        manager->setTransmitterPath(WizardPages::volumePath(tx));
        manager->proxyModel()->currentHardwareId = tx->device.versionHW;
        manager->proxyModel()->currentFirmware = QVersionNumber(int(tx->device.versionH), int(tx->device.versionL));
    }
    manager->setCustomAppsSources(Config::getInstance()->appSources);
    if (buttonRow == nullptr)
        buttonRow = findWizardButtonRow(w);
    if (buttonRow != nullptr) {
        delete buttonRow->takeAt(0);
        buttonRow->insertWidget(0, status);
        status->show();
        buttonRow->invalidate();
    }
}

void AppManagerPage::cleanupPage()
{
    if (QWizard* w = wizard())
        w->setOption(QWizard::NoBackButtonOnLastPage, true);
    if (manager != nullptr)
        manager->setCustomAppsSources({});
    if (buttonRow != nullptr) {
        QLayoutItem* item = buttonRow->takeAt(0);
        if (item != nullptr && item->widget() == status)
            delete item;
        else if (item != nullptr)
            buttonRow->insertItem(0, item);
        status->hide();
        buttonRow->insertStretch(0, 1);
        buttonRow->invalidate();
    }
}

AppManagerPages::AppManagerPages()
    : intent(QCoreApplication::translate("AppManagerPages", "Lua App Manager"))
    , description(QCoreApplication::translate("AppManagerPages", "Manage Lua applications in your Arvex transmitter."))
{
}

AppManagerPages* AppManagerPages::getInstance()
{
    static AppManagerPages* pages = new AppManagerPages();
    return pages;
}

QList<QWizardPage*> AppManagerPages::createPages(QWidget* parent)
{
    return {new AppManagerPage(parent)};
}
