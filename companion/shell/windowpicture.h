// A picture of a window as it shows, for the previews of saved layouts.
#pragma once

#include <QPixmap>

class QWidget;

// The window drawn into a picture of its size, on white; what its OpenGL and Qt Quick parts
// draw (which rendering the widgets leaves out) is taken from those parts themselves.
QPixmap windowPicture(QWidget* window);
