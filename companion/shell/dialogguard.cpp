#include "shell/dialogguard.h"

#include <QMetaObject>

void DialogGuard::close()
{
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
    // Queued: the call that ran the last dialog returns first, and whatever called that (a QML
    // handler, the constructor). A dialog opened in between puts the close off again.
    if (window)
        QMetaObject::invokeMethod(
            window,
            [this] {
                if (running == 0)
                    window->close();
            },
            Qt::QueuedConnection);
}
