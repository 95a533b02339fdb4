// The file dialogs of a bus device's settings export and import speak the user's language:
// their file type filter comes from the translation the program ships.
#include "devices/devicesettings.h"
#include "devices/zetabusshared.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <QTranslator>

#include <functional>

namespace {

constexpr char kFilter[] = "JSON files (*.jsn);;All files(*.*)";

// Runs the call; the file dialog it opens is cancelled, and its filters are returned.
QStringList filtersOfDialogIn(const std::function<void()>& call)
{
    QStringList filters;
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        seen = true;
        filters = dialog->nameFilters();
        dialog->reject();
    });
    poll.start();
    call();
    poll.stop();
    EXPECT_TRUE(seen);
    return filters;
}

TEST(ZetaBusFiles, TheSettingsFileDialogsShowTheirFilterInTheLanguage)
{
    const QStringList languages = QDir(QStringLiteral(":/Translations")).entryList({QStringLiteral("KorvanStudio_*.qm")});
    ASSERT_FALSE(languages.isEmpty());
    int translated = 0;
    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(":/Translations/") + language));
        QCoreApplication::installTranslator(&translator);
        const QString expected = QCoreApplication::translate("ZetaBus", kFilter);
        if (expected != QLatin1String(kFilter))
            ++translated;
        DeviceSettings settings;
        EXPECT_EQ(filtersOfDialogIn([&] { EXPECT_FALSE(ZetaBus::exportSettings(nullptr, settings)); }).join(QStringLiteral(";;")),
                  expected);
        DevParamVector written;
        EXPECT_EQ(filtersOfDialogIn([&] { EXPECT_FALSE(ZetaBus::importSettings(nullptr, settings, &written)); })
                      .join(QStringLiteral(";;")),
                  expected);
        QCoreApplication::removeTranslator(&translator);
    }
    // At least one shipped language translates the filter, so the comparison above can fail.
    EXPECT_GT(translated, 0);
}

}  // namespace
