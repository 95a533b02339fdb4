#include "shell/dialogguard.h"

#include <QMetaObject>

void DialogGuard::close(std::function<void()> how)
{
    if (!closeAsked)
        closer = std::move(how);
    closeAsked = true;
    closeWhenFree();
}

void DialogGuard::leave()
{
    if (--running == 0 && closeAsked)
        closeWhenFree();
}

void DialogGuard::closeWhenFree()
{
    if (!window || scheduled)
        return;
    scheduled = true;
    // Queued: the call that ran the last dialog returns first, and whatever called that (a QML
    // handler, the constructor). A dialog opened in between puts the close off again.
    QMetaObject::invokeMethod(
        window,
        [this] {
            scheduled = false;
            if (running != 0 || closed)
                return;
            closed = true;
            if (closer)
                closer();
            else
                window->close();
        },
        Qt::QueuedConnection);
}
