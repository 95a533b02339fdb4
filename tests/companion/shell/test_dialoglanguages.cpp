// The program's dialogs in each language it ships: with the program's and Qt's translators
// installed as at start-up, no dialog shows an English text that has a translation, and every
// label, button, box title and column heading is shown whole inside its window.
#include <gtest/gtest.h>

#include "devices/dialoglumex.h"
#include "devices/dialogrvmaxel.h"
#include "devices/dialogupdater.h"
#include "devices/serialportwrapper.h"
#include "devices/widgetzetabusconfig.h"
#include "devices/widgetzetabusparams.h"
#include "devices/zetabusshared.h"
#include "shell/config.h"
#include "shell/dialogconfig.h"
#include "shell/dialogguard.h"
#include "shell/dialogloadlayout.h"
#include "shell/dialogsavelayout.h"
#include "shell/formabout.h"
#include "shell/widgetmanager.h"
#include "telemetry/dialogeditlog.h"
#include "telemetry/dialogloadlog.h"
#include "telemetry/telemetrydata.h"
#include "viewer/gaugesdial.h"
#include "viewer/gaugeshorizon.h"
#include "viewer/kmlexport.h"
#include "viewer/mappropertiesdialog.h"
#include "viewer/widgetgraph.h"
#include "viewer/widgetgraphexport.h"
#include "viewer/widgetgraphproperties.h"
#include "../languagecheck.h"
#include "../privatefolders.h"
#include "zetatestdevice.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Builds the dialogs one at a time and inspects each as it is shown, once per language code given
// at the end. The fixture installs the translators before it opens a private library, since texts
// fetched at construction keep the language of that moment. One test runs a table of factories
// through show, inspect, close and delete; the other answers the modal file dialogs of settings
// import and export from a timer.
struct DialogCase
{
    // Goes into the failure trace and the screenshot's file name, as in "de-save layout.png".
    const char* name;
    // Returns a new widget without a parent, which the caller must get rid of.
    std::function<QWidget*()> make;
};

class DialogLanguages : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        language = std::make_unique<langcheck::InstalledLanguage>();
        ASSERT_TRUE(language->install(QString::fromLatin1(GetParam())));
        // The library's models take their headings when made: after the translators, as at start-up.
        library = std::make_unique<PrivateLibrary>();
        ASSERT_TRUE(library->open());
    }
    // Undoes SetUp in reverse order. It also runs when an assertion in SetUp failed, and a reset
    // on a pointer still null does nothing.
    void TearDown() override
    {
        library.reset();
        language.reset();
    }

    std::unique_ptr<langcheck::InstalledLanguage> language;
    std::unique_ptr<PrivateLibrary> library;
};

TEST_P(DialogLanguages, EveryDialogReadsWholeInTheLanguage)
{
    TelemetryData telemetry;
    WidgetManager hub(&telemetry, nullptr);
    SerialPortWrapper busMaster;
    WidgetGraph graph(nullptr);
    graph.connectManager(&hub);
    QTemporaryDir descriptions;
    ASSERT_TRUE(descriptions.isValid() && writeZetaTestDescription(descriptions.path()));
    // Declared after the temporary folder, so it runs before that folder is removed and the
    // devices folder setting does not outlive it, even when an assertion ends the test early.
    const auto noDescriptions = qScopeGuard([] { DeviceSettings::setDevicesFolder(QString()); });
    QStandardItemModel logs(1, 2);
    logs.setItem(0, 0, new QStandardItem(QStringLiteral("Evening")));
    logs.setItem(0, 1, new QStandardItem(QStringLiteral("calm")));
    // Nothing is built here: the lambdas run in the loop below. Those with [&] use the objects
    // above by reference, so these must be declared before the loop and outlive it.
    const DialogCase cases[] = {
        {"configuration", [] { return new DialogConfig(nullptr); }},
        {"about", [] { return new FormAbout(nullptr); }},
        {"device updater", [] { return new DialogUpdater(nullptr); }},
        {"save layout", [] { return new DialogSaveLayout(QPixmap(), QByteArray(), nullptr); }},
        {"load layout", [] { return new DialogLoadLayout(nullptr); }},
        {"store a log", [&] { return new DialogLoadLog(&hub, nullptr); }},
        {"store logs", [] { return new DialogLoadLogs({}, nullptr); }},
        {"KML export", [&] { return new DialogKMLExport(&hub, nullptr); }},
        {"edit log", [&] { return new DialogEditLog(&logs, logs.index(0, 0), nullptr); }},
        {"export image", [&] { return new WidgetGraphExport(&graph, nullptr); }},
        {"chart properties",
         [] { return new WidgetGraphProperties(TelemetryProperties(TelemetrySimplePair{}), QStringLiteral("Alt"), nullptr); }},
        {"dial properties", [] { return new WidgetDialProperties(DialProperties{}, nullptr); }},
        {"horizon properties", [] { return new WidgetHorizonProperties(nullptr); }},
        {"map properties", [] { return new WidgetMapsProperties(nullptr); }},
        {"device registers", [&] { return new WidgetZetaBusParams(zetaTestDevice(), &busMaster, nullptr); }},
        {"device configuration", [&] { return new WidgetZetaBusConfig(zetaTestDevice(), &busMaster, nullptr); }},
        {"Lumex import", [&] { return new DialogLumex(&busMaster, nullptr); }},
        {"Ravlet Maxel", [&] { return new DialogRvMaxel(&busMaster, nullptr); }},
    };
    // Names the folder for the screenshots; when unset, none are taken. It must exist, as saving a
    // pixmap creates no folder.
    const QString keep = qEnvironmentVariable("KORVAN_KEEP_SHOTS");
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Becomes null if the dialog is deleted on the way, which the clean-up after close()
        // relies on.
        QPointer<QWidget> dialog = c.make();
        ASSERT_TRUE(dialog);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QCoreApplication::processEvents();
        const langcheck::Finding found = langcheck::inspect(dialog, language->english);
        // Expectations, not assertions, so one run reports the findings of all dialogs that open.
        EXPECT_TRUE(found.english.isEmpty()) << "English left:\n  " << found.english.join(QStringLiteral("\n  ")).toStdString();
        EXPECT_TRUE(found.cut.isEmpty()) << "not shown whole:\n  " << found.cut.join(QStringLiteral("\n  ")).toStdString();
        if (!keep.isEmpty())
            dialog->grab().save(QStringLiteral("%1/%2-%3.png").arg(keep, QLatin1String(GetParam()), QLatin1String(c.name)));
        dialog->close();
        // A dialog with WA_DeleteOnClose has already scheduled its own deletion in close();
        // deleting it here as well would take it out of Qt's hands, so only the others are
        // deleted.
        if (dialog && !dialog->testAttribute(Qt::WA_DeleteOnClose))
            delete dialog;
        // Carries out such scheduled deletions now, so that the dialog is gone before the next one
        // is made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The file dialogs of a device's settings (import and export) name their files in the language.
TEST_P(DialogLanguages, DeviceSettingsFileDialogsNameTheirFilesInTheLanguage)
{
    const char* const filter = "JSON files (*.jsn);;All files(*.*)";
    const QString translated = QCoreApplication::translate("ZetaBus", filter);
    // translate() returns the source text when it finds no translation. Without this check an
    // untranslated filter would match itself below.
    ASSERT_NE(translated, QString::fromLatin1(filter));
    QStringList seen;
    QTimer answer;
    // Import and export block in their dialog's own event loop, where this timer still fires.
    // Ticks without a visible file dialog do nothing.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        // nameFilters() splits the filter at ";;" into its two entries; joining them again gives a
        // text comparable with the translated one.
        seen << dialog->nameFilters().join(QStringLiteral(";;"));
        dialog->reject();
    });
    // Must start before the calls below, which would otherwise wait for a user.
    answer.start(5);
    DeviceSettings settings;
    DevParamVector written;
    DialogGuard dialogs(nullptr);
    // A rejected dialog makes both calls return false.
    EXPECT_FALSE(ZetaBus::importSettings(nullptr, dialogs, settings, &written));
    EXPECT_FALSE(ZetaBus::exportSettings(nullptr, dialogs, settings));
    // Expects exactly two entries, one per dialog: a dialog that never appeared would leave one.
    EXPECT_EQ(seen.join(QLatin1Char('|')).toStdString(), QStringList({translated, translated}).join(QLatin1Char('|')).toStdString());
}

// Two tests in four languages give eight runs. The code becomes the end of the test's name, where
// GoogleTest accepts only letters, digits and underscores, so a code such as "pt-BR" would need
// converting.
INSTANTIATE_TEST_SUITE_P(Shipped, DialogLanguages, ::testing::Values("de", "fr", "cs", "it"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
