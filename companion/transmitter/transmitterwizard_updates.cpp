// The transmitter wizard's offer of a newer transmitter version, made once per wizard when
// the update catalogue has loaded.
#include "devices/widgetdevicetree.h"
#include "shell/dialogguard.h"
#include "transmitter/transmitterwizard.h"
#include "updates/updatessource.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {
const int kFirstUpdatePage = 50;
}

void TransmitterWizard::startUpdateOffer()
{
    updatesSource = new UpdatesSource(this);
    connect(updatesSource, &UpdatesSource::dataReady, this, &TransmitterWizard::onUpdatesDataReady);
    updatesSource->reloadData(device);
}

void TransmitterWizard::onUpdatesDataReady()
{
    disconnect(updatesSource, &UpdatesSource::dataReady, this, &TransmitterWizard::onUpdatesDataReady);
    const QList<Update> updates = UpdatesSource::findUpdatesForHw(device.versionHW);
    if (updates.isEmpty() || Transmitters::compareTransmitterVersions(device, updates.first().update) <= 0)
        return;
    const QString text = QStringLiteral("%1 %2\n%3 %4")
                             .arg(tr("Your transmitter version:"), Transmitters::getVersionFormated(device),
                                  tr("Latest transmitter version:"), updates.first().update);
    QMessageBox box(QMessageBox::Warning, tr("Transmitter update available"), text, QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(tr("Update now"));
    box.button(QMessageBox::No)->setText(tr("Later"));
    box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    DialogGuard& dialogs = DialogGuard::of(this);
    if (dialogs.run([&] { return box.exec(); }) != QMessageBox::Yes || dialogs.closing())
        return;
    nextIdOverride = kFirstUpdatePage;
    next();
    nextIdOverride = -1;
}
