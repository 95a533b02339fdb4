#include "shell/dialogguard.h"

#include <QMetaObject>
#include <QObject>

namespace {

class GuardHolder : public QObject
{
public:
    explicit GuardHolder(QWidget* window) : QObject(window), guard(window)
    {
        setObjectName(QStringLiteral("korvan-dialog-guard"));
    }
    DialogGuard guard;
};

}  // namespace

DialogGuard& DialogGuard::of(QWidget* window)
{
    const QString name = QStringLiteral("korvan-dialog-guard");
    for (QObject* child : window->children())
        if (child->objectName() == name)
            if (auto* holder = dynamic_cast<GuardHolder*>(child))
                return holder->guard;
    return (new GuardHolder(window))->guard;
}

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
            const QPointer<QWidget> alive = window;
            const std::function<void()> how = closer;
            if (how)
                how();
            else
                window->close();
            // Refused (a page that asked and was told No): the window lives on, and a later
            // close is asked for afresh.
            if (alive && alive->isVisible()) {
                closed = false;
                closeAsked = false;
                closer = nullptr;
            }
        },
        Qt::QueuedConnection);
}
