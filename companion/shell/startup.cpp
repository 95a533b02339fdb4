#include "startup.h"

#include "config.h"
#include "unknownleaf.h"
#include "viewer/widgetgraph.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QOpenGLWidget>
#include <QPointer>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSet>
#include <QStandardPaths>
#include <QSqlDatabase>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <algorithm>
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

void drawQuickInSoftware()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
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

void writeTrace(const char* line)
{
    std::fputs(line, stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

// Sees every event of the application until the window is whole: "painted" once its first
// paint is done, "whole" once no place is held for a slow leaf any more and every graph and
// Qt Quick page in it (or in its data windows) has drawn a frame and been painted since.
class FirstPaintTrace : public QObject
{
public:
    explicit FirstPaintTrace(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show) {
            // A page has drawn once its scene has been rendered.
            if (auto* page = qobject_cast<QQuickWidget*>(widget))
                connect(page->quickWindow(), &QQuickWindow::afterRendering, this,
                        [this, page = QPointer<QQuickWidget>(page)] { rendered_.insert(page.data()); },
                        Qt::DirectConnection);
        }
        if (event->type() != QEvent::Paint || !within(widget))
            return false;
        if (!painted_ && widget->window() == window_) {
            painted_ = true;
            // Written once the paint is done and the frame has gone to the screen.
            QTimer::singleShot(0, this, [] { writeTrace("painted"); });
        }
        // A graph draws in its paint; a page shows a frame it has rendered.
        if (qobject_cast<QOpenGLWidget*>(widget) || qobject_cast<WidgetGraph*>(widget) || rendered_.contains(widget))
            drawn_.insert(widget);
        if (whole()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [] { writeTrace("whole"); });
        }
        return false;
    }

private:
    // In the window or in one of its data windows.
    bool within(const QObject* object) const
    {
        for (; object != nullptr; object = object->parent())
            if (object == window_)
                return true;
        return false;
    }

    bool whole() const
    {
        const QList<QWidget*> widgets = window_->findChildren<QWidget*>();
        return std::none_of(widgets.begin(), widgets.end(), [this](QWidget* w) {
            if (dynamic_cast<PendingLeafWidget*>(w) != nullptr)
                return true;
            const bool drawsItself = qobject_cast<QOpenGLWidget*>(w) || qobject_cast<WidgetGraph*>(w)
                || qobject_cast<QQuickWidget*>(w);
            return drawsItself && w->isVisible() && !drawn_.contains(w);
        });
    }

    QWidget* window_;
    bool painted_ = false;
    QSet<QObject*> rendered_;
    QSet<QObject*> drawn_;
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
