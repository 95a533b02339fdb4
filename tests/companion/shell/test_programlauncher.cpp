// The programs KorvanStudio starts from its Tools menu, played by small shell scripts: when
// KorvanStudio ends they are asked to end (one that saves on SIGTERM ends by itself), one
// that ignores the request is killed after the grace time, and their output goes to
// KorvanStudio's own output instead of piling up in it.
#include "shell/programlauncher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Each script marks its start in "<script>.started" and loops until it ends.
const char* const kSavesOnTerm =
    "#!/bin/sh\n"
    "trap 'echo saved > \"$0.term\"; exit 0' TERM\n"
    "echo up > \"$0.started\"\n"
    "while :; do sleep 0.05; done\n";
const char* const kIgnoresTerm =
    "#!/bin/sh\n"
    "trap '' TERM\n"
    "echo up > \"$0.started\"\n"
    "while :; do sleep 0.05; done\n";
const char* const kChatty =
    "#!/bin/sh\n"
    "trap 'exit 0' TERM\n"
    "i=0\n"
    "while [ $i -lt 3000 ]; do echo \"chatty line $i\"; i=$((i+1)); done\n"
    "echo up > \"$0.started\"\n"
    "while :; do sleep 0.05; done\n";

QString writeScript(const QTemporaryDir& dir, const QString& name, const char* text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0)
        return QString();
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

bool waitForFile(const QString& path)
{
    return QTest::qWaitFor([&] { return QFile::exists(path); }, 180000);
}

}  // namespace

TEST(ProgramLauncher, EndsProgramsAsAPowerOffAndKillsOnlyTheOneThatStaysUp)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString saves = writeScript(dir, QStringLiteral("saves"), kSavesOnTerm);
    const QString stubborn = writeScript(dir, QStringLiteral("stubborn"), kIgnoresTerm);
    // Ends the programs also when a check below gives up early.
    const auto launcher = std::make_unique<ProgramLauncher>(nullptr, 2000);
    QProcess* savesProcess = launcher->start(saves);
    QProcess* stubbornProcess = launcher->start(stubborn);
    ASSERT_TRUE(waitForFile(saves + QStringLiteral(".started")));
    ASSERT_TRUE(waitForFile(stubborn + QStringLiteral(".started")));
    ASSERT_TRUE(savesProcess->waitForStarted(180000));
    ASSERT_TRUE(stubbornProcess->waitForStarted(180000));
    ASSERT_EQ(savesProcess->state(), QProcess::Running);
    ASSERT_EQ(stubbornProcess->state(), QProcess::Running);

    launcher->endAll();
    // The one that saves on SIGTERM did so and ended by itself; the other was killed.
    EXPECT_TRUE(QFile::exists(saves + QStringLiteral(".term")));
    EXPECT_EQ(savesProcess->state(), QProcess::NotRunning);
    EXPECT_EQ(savesProcess->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(savesProcess->exitCode(), 0);
    EXPECT_EQ(stubbornProcess->state(), QProcess::NotRunning);
    EXPECT_EQ(stubbornProcess->exitStatus(), QProcess::CrashExit);
}

TEST(ProgramLauncher, EndsTheProgramsWhenItIsDestroyed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString saves = writeScript(dir, QStringLiteral("saves"), kSavesOnTerm);
    {
        ProgramLauncher launcher;
        launcher.start(saves);
        ASSERT_TRUE(waitForFile(saves + QStringLiteral(".started")));
    }
    EXPECT_TRUE(QFile::exists(saves + QStringLiteral(".term")));
}

TEST(ProgramLauncher, OutputGoesToThisProgramsOwnOutput)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chatty = writeScript(dir, QStringLiteral("chatty"), kChatty);
    // This process's stdout goes to a file while the child starts; the child inherits it.
    const QString captured = dir.filePath(QStringLiteral("stdout.txt"));
    fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int file = open(QFile::encodeName(captured).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(saved, 0);
    ASSERT_GE(file, 0);
    dup2(file, STDOUT_FILENO);
    close(file);
    ProgramLauncher launcher;
    QProcess* process = launcher.start(chatty);
    const bool started = process->waitForStarted(60000);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    ASSERT_TRUE(started);
    ASSERT_TRUE(waitForFile(chatty + QStringLiteral(".started")));
    QCoreApplication::processEvents();
    EXPECT_EQ(process->bytesAvailable(), 0);
    EXPECT_TRUE(process->readAllStandardOutput().isEmpty());
    QFile out(captured);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray text = out.readAll();
    EXPECT_TRUE(text.startsWith("chatty line 0\n"));
    EXPECT_TRUE(text.endsWith("chatty line 2999\n"));
    launcher.endAll();
}
