// The wizard through which the user works with a plugged-in transmitter: a first page with
// one button a task, and each task's run of pages under its own block of page numbers.
#pragma once

#include "devices/device.h"
#include "transmitter/fileworker.h"

#include <QList>
#include <QWizard>
#include <QWizardPage>

class UpdatesSource;

class TransmitterWizard : public QWizard
{
    Q_OBJECT
public:
    TransmitterWizard(const Device& device, QWidget* parent = nullptr);
    ~TransmitterWizard() override;

    int nextId() const override;
    // The page sets of the process, created on first use and shared by every wizard.
    static const QList<TransmitterPages*>& allPageSets();

    Device device;

public slots:
    void reject() override;
    // Offers to go straight to the update pages when a newer transmitter version is
    // published (transmitterwizard_updates.cpp).
    void onUpdatesDataReady();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addPages(TransmitterPages* pages);
    void startUpdateOffer();

    int nextPageBase = 10;
    QList<TransmitterPages*> pageSets;
    int nextIdOverride = -1;
    UpdatesSource* updatesSource = nullptr;
};

class IntroPage : public QWizardPage
{
    Q_OBJECT
public:
    IntroPage(const QList<TransmitterPages*>& pageSets, QWidget* parent);
    int nextId() const override { return nextIdOverride; }

private:
    int nextIdOverride = -1;
};

namespace Transmitters {
// Positive when the version text ("5.6" or "5.6.101") names a newer version than the
// transmitter's.
int compareTransmitterVersions(const Device& device, const QString& version);
}
