/*
 * Runs Logger against a file in a fresh temporary folder and checks the text it leaves there. A
 * run starts with a three-line banner when a Logger is constructed and ends with an exit line when
 * it is destroyed, so object lifetime decides what the file holds. The static Logger::log is
 * tested through the shared pointer logger, which the tests set themselves and the fixture clears
 * again.
 */
#include "shell/logger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>

namespace {

// Text mode turns CRLF into a line feed, so splitting works on each platform. A file that cannot
// be opened gives an empty string, which splits into one entry and stops at the size assertions
// before any line is indexed.
QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Matches 21 characters: 10 for the date, 3 for the separator, 8 for the time. It has no anchors;
// the tests add their own.
const QString kStamp = QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\| \\d\\d:\\d\\d:\\d\\d");

class LoggerTest : public ::testing::Test
{
protected:
    // Also runs after a failed ASSERT. The pointer outlives the fixture, so a leftover value would
    // reach the next test; tests that delete it early null it, which makes this delete harmless.
    // The folder is removed only afterwards.
    void TearDown() override
    {
        delete logger;
        logger = nullptr;
    }
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("Application.log")); }
};

TEST_F(LoggerTest, BannerAndExitLineBracketOneRun)
{
    logger = new Logger(path());
    Logger::log(QStringLiteral("System"), QStringLiteral("Database update to 0.5.4"));
    delete logger;
    logger = nullptr;

    const QStringList lines = readAll(path()).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], QString(80, QLatin1Char('#')));
    EXPECT_EQ(lines[1].size(), 80);
    // 2 + 21 + 56 + 1 characters make the 80 checked above.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^# ") + kStamp + QStringLiteral(" {56}#$"))
                    .match(lines[1]).hasMatch()) << qPrintable(lines[1]);
    EXPECT_EQ(lines[2], QString(80, QLatin1Char('#')));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + kStamp
                                   + QStringLiteral(" \\| System \\.\\.\\. Database update to 0\\.5\\.4$"))
                    .match(lines[3]).hasMatch()) << qPrintable(lines[3]);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + kStamp + QStringLiteral(" \\.\\.\\. Application exit$"))
                    .match(lines[4]).hasMatch()) << qPrintable(lines[4]);
    // The exit line ends with three line feeds.
    EXPECT_TRUE(readAll(path()).endsWith(QStringLiteral("Application exit\n\n\n")));
}

TEST_F(LoggerTest, SecondRunAppends)
{
    { Logger first(path()); }
    { Logger second(path()); }
    const QString text = readAll(path());
    // Two full rows per banner, two runs. Overlapping matches count, so a row of 81 would add one
    // more.
    EXPECT_EQ(text.count(QString(80, QLatin1Char('#'))), 4);
    EXPECT_EQ(text.count(QStringLiteral("Application exit")), 2);
}

TEST_F(LoggerTest, EmptyTagAndMultiLineText)
{
    logger = new Logger(path());
    Logger::log(QString(), QStringLiteral("first\nsecond"));
    // Read while the logger still exists, so the entry must reach the file before destruction.
    const QStringList lines = readAll(path()).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + kStamp + QStringLiteral(" \\.\\.\\. first$"))
                    .match(lines[3]).hasMatch()) << qPrintable(lines[3]);
    // Only the first line of an entry carries the stamp.
    EXPECT_EQ(lines[4], QStringLiteral("second"));
}

TEST_F(LoggerTest, NothingIsWrittenWithoutAnInstanceOrAnOpenFile)
{
    Logger::log(QStringLiteral("System"), QStringLiteral("lost"));  // no instance: no crash

    // A path inside a plain file cannot be opened: the instance stays closed.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    logger = new Logger(dir.filePath(QStringLiteral("blocker/Application.log")));
    EXPECT_FALSE(logger->isOpen());
    Logger::log(QStringLiteral("System"), QStringLiteral("lost"));
    delete logger;
    logger = nullptr;
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("blocker/Application.log"))));
}

TEST_F(LoggerTest, MissingFolderIsCreatedSoTheFirstRunIsLogged)
{
    const QString nested = dir.filePath(QStringLiteral("new/data/Application.log"));
    logger = new Logger(nested);
    EXPECT_TRUE(logger->isOpen());
    Logger::log(QString(), QStringLiteral("first start"));
    EXPECT_TRUE(readAll(nested).contains(QStringLiteral("first start")));
}

TEST_F(LoggerTest, ExitLineIsTranslated)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/Translations/KorvanStudio_de")));
    QCoreApplication::installTranslator(&translator);
    { Logger run(path()); }
    // Removed only after the block has ended the run, because the exit text is translated on
    // destruction.
    QCoreApplication::removeTranslator(&translator);
    const QString text = readAll(path());
    EXPECT_FALSE(text.contains(QStringLiteral("Application exit")));
    EXPECT_TRUE(text.contains(QStringLiteral("Programmende"))) << qPrintable(text);
}

}  // namespace
