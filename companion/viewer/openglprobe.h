// Whether this machine draws OpenGL, and with what: asked of the probe program beside
// KorvanStudio, so that the OpenGL driver loads into the program only where a graph uses it.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QProcess;

namespace openglprobe {

enum class Kind { None, Software, Hardware };

// What a context made on this machine told.
struct Finding
{
    bool context = false;
    QString renderer;
};

// Mesa's software rasterisers, or Qt told to use software OpenGL.
bool isSoftwareRenderer(const QString& renderer);
Kind kindOf(const Finding& finding);

// The probe program's output, and its reading: nothing for output that is not an answer.
QByteArray describe(const Finding& finding);
std::optional<Kind> parse(const QByteArray& output);

// Makes a context in this process (the driver loads here). Needs the application object.
Finding probeHere();

// The probe program's name, beside the program that starts it.
QString programName();

// The probe program run beside the start.
class Process
{
public:
    Process();
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Starts `program` on the application's platform and returns at once.
    void start(const QString& program);
    // Its answer, waiting up to `timeoutMs` for it to end; nothing when it was not started,
    // could not start, died, took longer or printed no answer.
    std::optional<Kind> answer(int timeoutMs);

private:
    std::unique_ptr<QProcess> process;
};

// The probe program's answer; where it gives none within `timeoutMs`, a context made here.
Kind settle(Process& process, int timeoutMs);

}  // namespace openglprobe
