// The OpenGL probe: its program's answer read, and a sound answer where the program is missing,
// dies, fails or prints rubbish (a context made in this process, as the graph then needs).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "viewer/openglprobe.h"

using openglprobe::Kind;

// Each case feeds parse one complete text. A kind comes back only when the text settles the
// question: "context no" is enough alone, while "context yes" also needs one software line. The
// renderer line is optional, as the fourth case shows, and that case also has spaces and a
// carriage return around the lines that must not matter.
TEST(OpenGLProbe, ReadsTheProgramsAnswer)
{
    const struct
    {
        const char* output;
        std::optional<Kind> kind;
    } cases[] = {
        {"context no\n", Kind::None},
        {"context yes\nrenderer llvmpipe (LLVM 15.0.6, 256 bits)\nsoftware yes\n", Kind::Software},
        {"context yes\nrenderer AMD Radeon RX 6600 (radeonsi)\nsoftware no\n", Kind::Hardware},
        {"  context yes  \r\nsoftware no\r\n", Kind::Hardware},
        {"", std::nullopt},
        {"garbage\n", std::nullopt},
        {"context maybe\n", std::nullopt},
        {"context yes\n", std::nullopt},                          // not said whether software
        {"context yes\nsoftware yes\nsoftware no\n", std::nullopt},  // said twice
        {"context no\ncontext yes\n", std::nullopt},
        {"software no\n", std::nullopt},
        {"contextyes\n", std::nullopt},
    };
    // The text is added to the failure message because the cases share one expectation; EXPECT
    // lets the rest run after a mismatch.
    for (const auto& c : cases)
        EXPECT_EQ(openglprobe::parse(c.output), c.kind) << c.output;
}

TEST(OpenGLProbe, SoftwareRenderersAreKnown)
{
    for (const char* renderer : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 swrast",
                                 "Software Rasterizer"})
        EXPECT_TRUE(openglprobe::isSoftwareRenderer(QLatin1String(renderer))) << renderer;
    // The last of these names LLVM just as the llvmpipe string does, yet is hardware, so a match
    // on "LLVM" alone would sort it wrongly.
    for (const char* renderer : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1060/PCIe/SSE2",
                                 "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"})
        EXPECT_FALSE(openglprobe::isSoftwareRenderer(QLatin1String(renderer))) << renderer;
    // Without a context the renderer does not count; with one, its name decides between Software
    // and Hardware.
    EXPECT_EQ(openglprobe::kindOf({false, QString()}), Kind::None);
    EXPECT_EQ(openglprobe::kindOf({true, QStringLiteral("llvmpipe")}), Kind::Software);
    EXPECT_EQ(openglprobe::kindOf({true, QStringLiteral("Mesa Intel(R) Xe Graphics")}), Kind::Hardware);
}

TEST(OpenGLProbe, WhatItPrintsIsReadBack)
{
    // The third renderer has a line break followed by "software yes". Printed raw, it would put a
    // second software line into the output, so describe has to keep the name from being read as an
    // answer.
    for (const openglprobe::Finding& f : {openglprobe::Finding{false, QString()},
                                          openglprobe::Finding{true, QStringLiteral("llvmpipe (LLVM 15)")},
                                          openglprobe::Finding{true, QStringLiteral("Radeon\nsoftware yes")}})
        EXPECT_EQ(openglprobe::parse(openglprobe::describe(f)), openglprobe::kindOf(f)) << f.renderer.toStdString();
}

namespace {

// A stand-in for the probe program: a script with the given body.
QString script(const QTemporaryDir& dir, const QString& name, const QByteArray& body)
{
    // Gives the path of the written script, or an empty string if the file cannot be opened. The
    // script lives in dir, so dir must outlast each process started from it.
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("#!/bin/sh\n" + body);
    file.close();
    // The execute bit is what lets the file be started as a program through its "#!/bin/sh" line.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}  // namespace

TEST(OpenGLProbe, AProgramThatGivesNoAnswerLeavesItToThisProcess)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // What this process finds by itself is the expected result of settle for each failing program
    // below.
    const Kind here = openglprobe::kindOf(openglprobe::probeHere());
    // "dies" leaves half an answer before it kills itself, and "fails" prints a full valid one but
    // exits with 3, so output alone must not be believed. In "hangs", exec makes sleep the started
    // process itself instead of a child of the shell.
    const struct
    {
        const char* what;
        QString program;
    } cases[] = {
        {"missing", dir.filePath(QStringLiteral("no-such-probe"))},
        {"dies", script(dir, QStringLiteral("dies"), "echo 'context yes'\nkill -KILL $$\n")},
        {"fails", script(dir, QStringLiteral("fails"), "echo 'context no'\nexit 3\n")},
        {"rubbish", script(dir, QStringLiteral("rubbish"), "echo 'Segmentation fault'\n")},
        {"hangs", script(dir, QStringLiteral("hangs"), "exec sleep 60\n")},
    };
    for (const auto& c : cases) {
        openglprobe::Process process;
        process.start(c.program);
        // The hanging script gets 500 ms, since its wait is bound to run out; the others get 30 s,
        // so that a slow machine is not taken for a missing answer.
        EXPECT_EQ(process.answer(c.program.endsWith(QLatin1String("hangs")) ? 500 : 30000), std::nullopt) << c.what;
        // A second process is started because answer has already waited for the first; settle does
        // its own waiting and then falls back to this process.
        openglprobe::Process again;
        again.start(c.program);
        EXPECT_EQ(openglprobe::settle(again, c.program.endsWith(QLatin1String("hangs")) ? 500 : 30000), here) << c.what;
    }
    // An answer is taken as it is given.
    openglprobe::Process told;
    // The doubled backslashes reach the script as \n, which the shell's printf turns into line
    // breaks.
    told.start(script(dir, QStringLiteral("hardware"), "printf 'context yes\\nrenderer Radeon\\nsoftware no\\n'\n"));
    EXPECT_EQ(openglprobe::settle(told, 30000), Kind::Hardware);
    // Never started: nothing to wait for.
    openglprobe::Process idle;
    EXPECT_EQ(idle.answer(1000), std::nullopt);
}

TEST(OpenGLProbe, TheProgramBesideAgreesWithThisProcess)
{
    // The program built beside the tests, on this platform.
    openglprobe::Process process;
    process.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + openglprobe::programName());
    // An empty optional equals no Kind, so a program that is missing or silent fails here too.
    EXPECT_EQ(process.answer(60000), openglprobe::kindOf(openglprobe::probeHere()));
}
