// Main window: the settings dialog and the About box, help pages, updates of the program and
// the other programs of the suite started from the Tools menu.
#include "mainwindow.h"

#include "config.h"
#include "dialogconfig.h"
#include "formabout.h"
#include "programlauncher.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace {

const char* const kStudioVersion = "1.2.3";

}  // namespace

void MainWindow::on_actionConfiguration_triggered()
{
    auto* dialog = new DialogConfig(this);
    connect(dialog, &DialogConfig::configUpdated, this, &MainWindow::updateStatus);
    dialog->showNormal();
}

void MainWindow::on_actionAbout_triggered()
{
    FormAbout about(this);
    about.exec();
}

void MainWindow::openHelpPage(const QString& fileName, const char* missingMessage)
{
    // The platform's form of a local file, whatever the folder's characters.
    const QUrl url = QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/Help/") + fileName);
    if (!QDesktopServices::openUrl(url))
        qDebug() << missingMessage << url.toString();
}

void MainWindow::on_actionHelp_contents_triggered()
{
    openHelpPage(tr("index-en.html"), "Help file not found: ");
}

void MainWindow::on_actionRelease_Notes_triggered()
{
    openHelpPage(tr("changelog-en.html"), "Changelog file not found: ");
}

void MainWindow::startProgram(const QString& fileName)
{
    const QString path = QFileInfo(QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName).absoluteFilePath();
    if (programs == nullptr) {
        // Ends the programs with the window, as a power-off would.
        programs = new ProgramLauncher(this);
        connect(programs, &ProgramLauncher::failedToStart, this, [this](const QString& program, const QString& reason) {
            critical(tr("Error"), tr("<b>Unable to start the program:</b><ul><li>%1</li></ul>%2")
                                      .arg(program.toHtmlEscaped(), reason.toHtmlEscaped()));
        });
    }
    programs->start(path);
}

void MainWindow::on_actionMarlet_Emulator_triggered()
{
    startProgram(QStringLiteral("marlet-sim"));
}

void MainWindow::on_actionCorvina_Emulator_triggered()
{
    startProgram(QStringLiteral("corvina-sim"));
}

void MainWindow::on_actionAppwright_triggered()
{
    startProgram(QStringLiteral("appwright"));
}

void MainWindow::onUpdateDetected(const QString& versionFound, bool isDevBuild)
{
    const QString question =
        isDevBuild ? tr("New <i>testing</i> version of Korvan Studio is available: <b>%1</b>.<br><br>Close the program and download the update?")
                   : tr("New version of Korvan Studio is available: <b>%1</b>.<br><br>Close the program and download the update?");
    if (QMessageBox::question(this, tr("Korvan Studio Update"), question.arg(versionFound.toHtmlEscaped()),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    QStringList arguments{QStringLiteral("--updater")};
    if (isDevBuild) {
        const QString catalogue = UpdateChecker::getStudioDevUpdateUrl();
        const qsizetype slash = catalogue.lastIndexOf(QLatin1Char('/'));
        arguments << QStringLiteral("--addTempRepository") << (slash < 0 ? catalogue : catalogue.left(slash));
    }
    const QString folder = QCoreApplication::applicationDirPath();
    if (QProcess::startDetached(folder + QStringLiteral("/maintenancetool"), arguments, folder))
        close();
    else
        critical(tr("Error"), tr("Unable to start the updater, please update manually."));
}

void MainWindow::onUpdateNotFound(bool successOperation)
{
    const QString detail = successOperation
        ? QStringLiteral("<ul><li>%1</li><li>%2</li></ul>")
              .arg(tr("You have the lastest definition of device updates"),
                   tr("You are using the latest version of Korvan Studio (%1)").arg(QLatin1String(kStudioVersion)))
        : QStringLiteral("<ul><li>%1</li></ul>").arg(tr("Connection error"));
    QMessageBox::information(this, tr("Korvan Studio Update"), tr("<b>Update not available:</b> %1").arg(detail));
}

void MainWindow::onDownloadDeviceStatus(int value)
{
    if (value < 0)
        QMessageBox::warning(this, tr("Korvan Studio Update"), tr("Error getting device updates"));
    else
        setStatusMessage(tr("Downloading device updates: %1%").arg(value));
}
