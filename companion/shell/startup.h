// Start-up steps of KorvanStudio that main() runs in order; kept apart from main() so
// they can be exercised without starting the program.
#pragma once

#include <QString>
#include <QStringList>

class QApplication;
class QWidget;

namespace startup {

// The language code: the saved one, else the system locale's first two characters
// overridden by the first argument beginning with "-l" (the two characters after it).
// Lower-cased. args holds the arguments after the program name.
QString chooseLanguage(const QString& saved, const QString& systemLocaleName, const QStringList& args);

// The first argument that is exactly "-enabletest" or "-disabletest" decides; without
// either the current value stays.
bool testMode(const QStringList& args, bool current);

// The first argument ending in .log, .zml, .nmea or .txt (any case), made absolute
// against startFolder (the working folder the program was started in); empty when there is
// none. args holds the arguments after the program name.
QString logFileArgument(const QStringList& args, const QString& startFolder);

// "<data folder>/Application.log"
QString applicationLogPath();

// Whether the session bus can be reached at all: its address is given, the user's runtime
// folder holds its socket, or dbus-launch is there to find or start one.
bool sessionBusReachable(const QByteArray& address, const QString& runtimeFolder, bool launcherFound);

// Where the session bus cannot be reached, gives it an address that fails at once: without
// one, libdbus tries to start dbus-launch for the menu bar and the accessibility bridge
// while the main window is made. Called before the application object exists.
void skipUnreachableSessionBus();

// The Qt Quick pages (dial, values, horizon, device pages) draw with the software scene graph,
// so that only a graph brings OpenGL into a window. Called before any Qt Quick page is made.
void drawQuickInSoftware();

// Loads the plugins the main window's construction uses (image formats, the SQLite driver)
// before the window is made.
void loadWindowPlugins();

// With KORVAN_STUDIO_TRACE set and not empty, writes "painted" to standard output once the
// first paint of `window` (or of a widget in it) has been handled, and "whole" once its slow
// leaves (graph, gauges) have been built and have drawn: the benchmarks time the start to
// those lines. Nothing happens without the variable.
void traceFirstPaint(QWidget* window);

}  // namespace startup

// Chooses the language, makes it the default locale and installs Qt's and the program's
// translators as children of the application.
void setupLanguage(QApplication& app, int argc, char** argv);
