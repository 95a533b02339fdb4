#include "screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace screenfit {

QRect firstWindowGeometry(const QRect& available)
{
    const QSize size = QSize(available.width() * 9 / 10, available.height() * 9 / 10).boundedTo(QSize(1600, 1000));
    QRect r(QPoint(0, 0), size);
    r.moveCenter(available.center());
    return r;
}

QRect ontoScreen(const QRect& window, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return window;
    QRect best = screens.first();
    qint64 bestArea = 0;
    for (const QRect& screen : screens) {
        const QRect common = screen.intersected(window);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        if (area > bestArea) {
            bestArea = area;
            best = screen;
        }
    }
    if (best.contains(window))
        return window;
    QRect r(window.topLeft(), window.size().boundedTo(best.size()));
    r.moveLeft(std::clamp(r.left(), best.left(), best.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), best.top(), best.bottom() + 1 - r.height()));
    return r;
}

void keepOnScreen(QWidget* window)
{
    QList<QRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            screens.append(screen->availableGeometry());
    const QRect placed = ontoScreen(window->geometry(), screens);
    if (placed != window->geometry())
        window->setGeometry(placed);
}

}  // namespace screenfit
