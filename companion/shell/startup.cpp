#include "startup.h"

#include "config.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QSqlDatabase>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <cstdio>

namespace startup {

QString chooseLanguage(const QString& saved, const QString& systemLocaleName, const QStringList& args)
{
    QString code = saved;
    if (code.isEmpty()) {
        code = systemLocaleName.left(2);
        for (const QString& arg : args) {
            if (arg.startsWith(QLatin1String("-l"))) {
                code = arg.mid(2, 2);
                break;
            }
        }
    }
    return code.toLower();
}

bool testMode(const QStringList& args, bool current)
{
    for (const QString& arg : args) {
        if (arg == QLatin1String("-enabletest"))
            return true;
        if (arg == QLatin1String("-disabletest"))
            return false;
    }
    return current;
}

QString logFileArgument(const QStringList& args, const QString& startFolder)
{
    static const char* const kExtensions[] = {".log", ".zml", ".nmea", ".txt"};
    for (const QString& arg : args) {
        for (const char* ext : kExtensions) {
            if (arg.endsWith(QLatin1String(ext), Qt::CaseInsensitive))
                return QDir::cleanPath(QDir(startFolder).absoluteFilePath(arg));
        }
    }
    return QString();
}

QString applicationLogPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
           + QStringLiteral("/Application.log");
}

bool sessionBusReachable(const QByteArray& address, const QString& runtimeFolder, bool launcherFound)
{
    if (!address.isEmpty() || launcherFound)
        return true;
    return !runtimeFolder.isEmpty() && QFileInfo::exists(runtimeFolder + QStringLiteral("/bus"));
}

void skipUnreachableSessionBus()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const bool launcherFound = !QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty();
    if (!sessionBusReachable(qgetenv("DBUS_SESSION_BUS_ADDRESS"), qEnvironmentVariable("XDG_RUNTIME_DIR"),
                             launcherFound))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
#endif
}

void loadWindowPlugins()
{
    // Reading an image of an unknown format asks every image plugin, as the window's icons do.
    QImageReader(QStringLiteral(":/Icons/Program/Resources/help16x16.png")).canRead();
    const QString name = QStringLiteral("plugin-load");
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    QSqlDatabase::removeDatabase(name);
}

namespace {

// Sees every event of the application until the window's first paint, then goes.
class FirstPaintTrace : public QObject
{
public:
    explicit FirstPaintTrace(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == window_) {
            qApp->removeEventFilter(this);
            // Written once the paint is done and the frame has gone to the screen.
            QTimer::singleShot(0, this, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
            });
        }
        return false;
    }

private:
    QWidget* window_;
};

}  // namespace

void traceFirstPaint(QWidget* window)
{
    if (qEnvironmentVariableIsEmpty("KORVAN_STUDIO_TRACE"))
        return;
    qApp->installEventFilter(new FirstPaintTrace(window));
}

}  // namespace startup

void setupLanguage(QApplication& app, int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    const QString code = startup::chooseLanguage(Config::getInstance()->language,
                                                 QLocale::system().name(), args);
    QLocale::setDefault(QLocale(code));

    auto* qtTranslator = new QTranslator(&app);
    // Qt's own texts; without a translation for this locale they stay English.
    (void)qtTranslator->load(QStringLiteral("qt_") + QLocale().name(),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath));

    auto* translator = new QTranslator(&app);
    const QString name = QStringLiteral("KorvanStudio_") + code;
    if (!translator->load(QStringLiteral(":/Translations/") + name) && !translator->load(name))
        qDebug() << "Error loading language " << name;

    QCoreApplication::installTranslator(qtTranslator);
    QCoreApplication::installTranslator(translator);
}
