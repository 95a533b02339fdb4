// Driving this program's own windows on the X screen it runs on (the main-path children): the
// real pointer through xdotool, and waits for what the X server shows instead of pauses.
#pragma once

#include "screenshot.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace realwin {

// Runs xdotool on this program's display; its standard output.
inline QByteArray xdo(const QStringList& args)
{
    return xtool(qEnvironmentVariable("DISPLAY"), QStringLiteral("xdotool"), args);
}

// Every pending paint of the shown windows has reached the X server.
inline void flushPaint()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->repaint();
    QGuiApplication::sync();
}

// A screenshot of the display once the windows' paints have reached it.
inline QImage shoot(const QString& file)
{
    flushPaint();
    return grabScreen(qEnvironmentVariable("DISPLAY"), file);
}

// Waits until the widget is shown, enabled and its window exposed, moves the pointer to `local`
// of it (xdotool waits until the server has moved it) and clicks `count` times. False when the
// widget never became clickable.
inline bool clickAt(QWidget* widget, QPoint local, int count = 1)
{
    const bool ready = QTest::qWaitFor(
        [&] {
            QWindow* handle = widget->window()->windowHandle();
            return widget->isVisible() && widget->isEnabled() && handle && handle->isExposed();
        },
        30000);
    if (!ready)
        return false;
    flushPaint();  // pending layouts move the widget before its place is taken
    const QPoint at = widget->mapToGlobal(local);
    xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())});
    xdo({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(count), QStringLiteral("--delay"),
         QStringLiteral("80"), QStringLiteral("1")});
    return true;
}

inline bool clickOn(QWidget* widget, int count = 1)
{
    return clickAt(widget, widget->rect().center(), count);
}

}  // namespace realwin
