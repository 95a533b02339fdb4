/*
 * Finds out whether an OpenGL context can be made and whether its renderer is software. One
 * process turns a Finding into short text lines with describe(); another runs that program through
 * Process, and parse() turns the lines back into a Kind. settle() joins both ways: call start()
 * first, then settle(), which probes in this process when no usable answer came.
 */
#include "openglprobe.h"

#include <QGuiApplication>
#include <QList>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QProcess>

namespace openglprobe {

bool isSoftwareRenderer(const QString& renderer)
{
    for (const char* mark : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (renderer.contains(QLatin1String(mark), Qt::CaseInsensitive))
            return true;
    return QCoreApplication::testAttribute(Qt::AA_UseSoftwareOpenGL)
        || qEnvironmentVariable("QT_OPENGL") == QLatin1String("software");
}

// An empty renderer, left when the context was created but could not be made current, counts as
// Hardware unless Qt itself is set to software.
Kind kindOf(const Finding& finding)
{
    if (!finding.context)
        return Kind::None;
    return isSoftwareRenderer(finding.renderer) ? Kind::Software : Kind::Hardware;
}

QByteArray describe(const Finding& finding)
{
    QByteArray text = finding.context ? "context yes\n" : "context no\n";
    if (finding.context) {
        // simplified() folds line breaks into spaces, so a renderer name cannot spill onto a line
        // that parse() would read as a flag.
        text += "renderer " + finding.renderer.simplified().toUtf8() + '\n';
        text += kindOf(finding) == Kind::Software ? "software yes\n" : "software no\n";
    }
    return text;
}

std::optional<Kind> parse(const QByteArray& output)
{
    std::optional<bool> context;
    std::optional<bool> software;
    for (const QByteArray& line : output.split('\n')) {
        const QByteArray l = line.trimmed();
        // Returns false only for a bad or repeated value. A line with another key, such as the
        // renderer line, passes as true and is ignored.
        auto flag = [&l](const char* key, std::optional<bool>& out) {
            const QByteArray k(key);
            if (!l.startsWith(k + ' '))
                return true;
            const QByteArray v = l.mid(k.size() + 1).trimmed();
            if (v != "yes" && v != "no")
                return false;
            if (out.has_value())
                return false;  // said twice
            out = v == "yes";
            return true;
        };
        if (!flag("context", context) || !flag("software", software))
            return std::nullopt;
    }
    if (!context)
        return std::nullopt;
    if (!*context)
        return Kind::None;
    // A context without the software line is an incomplete answer, whereas "context no" needs
    // nothing more.
    if (!software)
        return std::nullopt;
    return *software ? Kind::Software : Kind::Hardware;
}

Finding probeHere()
{
    Finding finding;
    QOpenGLContext context;
    if (!context.create())
        return finding;
    finding.context = true;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (context.makeCurrent(&surface)) {
        const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
        finding.renderer = QString::fromUtf8(name != nullptr ? name : "");
        context.doneCurrent();
    }
    return finding;
}

QString programName()
{
    return QStringLiteral("korvan-glprobe");
}

Process::Process() = default;

Process::~Process()
{
    if (process && process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(5000);
    }
}

void Process::start(const QString& program)
{
    process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // On the platform this program draws on, whatever chose it.
    process->start(program, {QStringLiteral("-platform"), QGuiApplication::platformName()});
}

std::optional<Kind> Process::answer(int timeoutMs)
{
    if (!process)
        return std::nullopt;
    if (process->state() != QProcess::NotRunning && !process->waitForFinished(timeoutMs)) {
        process->kill();
        process->waitForFinished(5000);
        return std::nullopt;
    }
    // A process that never started still reports a normal exit and code 0, so the start error is
    // tested separately.
    if (process->error() == QProcess::FailedToStart || process->exitStatus() != QProcess::NormalExit
        || process->exitCode() != 0)
        return std::nullopt;
    return parse(process->readAllStandardOutput());
}

// Kind::None is an answer too and does not cause the probe in this process.
Kind settle(Process& process, int timeoutMs)
{
    const std::optional<Kind> told = process.answer(timeoutMs);
    return told ? *told : kindOf(probeHere());
}

}  // namespace openglprobe
