// Where windows go on the screens: the main window of a first start, and windows whose saved
// place lies (almost) off every screen.
#pragma once

#include <QList>
#include <QRect>

class QWidget;

namespace screenfit {

// The main window of a first start: nine tenths of the screen's free area (at most
// 1600 x 1000), in its middle.
QRect firstWindowGeometry(const QRect& available);

// The window's rectangle moved (and shrunk where it is bigger) into the free area of the
// screen that shows most of it, or of the first screen when none shows any of it. A
// rectangle that lies wholly on that screen is kept.
QRect ontoScreen(const QRect& window, const QList<QRect>& screens);

// Moves a top-level window with ontoScreen over the free areas of the present screens.
void keepOnScreen(QWidget* window);

}  // namespace screenfit
