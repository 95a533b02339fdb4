// korvan-glprobe: makes an OpenGL context and says whether it was made and whether its
// renderer is a software one. KorvanStudio runs it at its start, so that the OpenGL driver
// loads into KorvanStudio only where a graph draws with it.
#include "viewer/openglprobe.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QByteArray text = openglprobe::describe(openglprobe::probeHere());
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
