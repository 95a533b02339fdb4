// The dialogs a window runs in nested event loops of its own (message boxes, file dialogs),
// and the closes asked for meanwhile. A window that deletes itself on close is never closed
// inside one of those loops: a close that comes then (a bus error, a worker's end) waits until
// the last of its dialogs has returned, and the code after a dialog sees that it is closing.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>

class DialogGuard
{
public:
    explicit DialogGuard(QWidget* window) : window(window) {}
    // The guard of a window that holds none itself (a wizard, whose pages run the dialogs):
    // made on first use, owned by the window.
    static DialogGuard& of(QWidget* window);

    DialogGuard(const DialogGuard&) = delete;
    DialogGuard& operator=(const DialogGuard&) = delete;

    // Runs `dialog` (a call that opens a modal dialog of the window) and gives back its result.
    template <typename Dialog>
    auto run(Dialog&& dialog) -> decltype(dialog())
    {
        Scope scope(*this);
        return std::forward<Dialog>(dialog)();
    }

    // Closes the window soon (queued), and never before the last of its dialogs has returned;
    // `how` closes it in place of QWidget::close (a wizard's reject).
    void close(std::function<void()> how = {});
    // A close was asked for: nothing more is done after a dialog.
    bool closing() const { return closeAsked; }
    // One of the window's dialogs is running.
    bool inDialog() const { return running > 0; }

private:
    struct Scope
    {
        explicit Scope(DialogGuard& g) : guard(g) { ++guard.running; }
        ~Scope() { guard.leave(); }
        DialogGuard& guard;
    };
    void leave();
    void closeWhenFree();

    QPointer<QWidget> window;
    std::function<void()> closer;
    int running = 0;
    bool closeAsked = false;
    bool scheduled = false;
    bool closed = false;
};
