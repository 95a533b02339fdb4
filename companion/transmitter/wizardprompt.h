// The questions and messages of the transmitter wizard's pages. Every box is a real modal
// message box, so a person, or a test driving the window, answers it the same way.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;
class QWizard;

namespace WizardPrompt {

// Runs the box as a dialog of the window its parent is in: a close of that window asked for
// meanwhile (a worker's fatal error) waits until the box has returned.
int exec(QMessageBox& box);
// Rejects the wizard soon (queued), once none of its dialogs runs any more.
void rejectWhenFree(QWizard* wizard);

void critical(QWidget* parent, const QString& title, const QString& text);
void information(QWidget* parent, const QString& title, const QString& text);
// Yes or No.
bool question(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon = QMessageBox::Question);
// The answer to a per-item error: Abort, Retry or Ignore (any other button for a closed box).
QMessageBox::StandardButton fileError(QWidget* parent, const QString& text);

// The close question of a progress page, Yes or No. While it is open, the page's reject
// signal answers it Yes and its success signal No.
template <class Page>
bool confirmCancel(Page* page, const QString& text, void (Page::*rejectSignal)(), void (Page::*successSignal)())
{
    QMessageBox box(QMessageBox::Question, QMessageBox::tr("Confirmation"), text, QMessageBox::Yes | QMessageBox::No,
                    page);
    box.setEscapeButton(QMessageBox::No);
    const auto yes = QObject::connect(page, rejectSignal, &box, [&box] { box.done(QMessageBox::Yes); });
    const auto no = QObject::connect(page, successSignal, &box, [&box] { box.done(QMessageBox::No); });
    const int answer = exec(box);
    QObject::disconnect(yes);
    QObject::disconnect(no);
    return answer == QMessageBox::Yes;
}

}  // namespace WizardPrompt
