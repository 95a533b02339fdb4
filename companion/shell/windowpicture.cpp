/*
 * Renders the ordinary widgets first, then paints the grabbed frames of visible OpenGL and Qt
 * Quick parts over their places.
 */
#include "shell/windowpicture.h"

#include <QImage>
#include <QOpenGLWidget>
#include <QPainter>
#include <QQuickWidget>
#include <QWidget>

QPixmap windowPicture(QWidget* window)
{
    QPixmap picture(window->size());
    picture.fill(Qt::white);
    window->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    QPainter painter(&picture);
    // A grabbed frame is in device pixels: at a scale factor of 2, a part of 200 by 100 gives 400
    // by 200. Drawing into the part's rectangle fits it back.
    auto place = [&](QWidget* part, const QImage& image) {
        if (!image.isNull())
            painter.drawImage(QRect(part->mapTo(window, QPoint()), part->size()), image);
    };
    // Parts shown in windows of their own (undocked) are not in this one.
    auto shown = [window](QWidget* part) { return part->isVisible() && part->window() == window; };
    for (QOpenGLWidget* part : window->findChildren<QOpenGLWidget*>())
        if (shown(part))
            place(part, part->grabFramebuffer());
    for (QQuickWidget* part : window->findChildren<QQuickWidget*>())
        if (shown(part))
            place(part, part->grabFramebuffer());
    return picture;
}
