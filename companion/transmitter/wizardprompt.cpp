#include "transmitter/wizardprompt.h"

#include "shell/dialogguard.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWizard>

namespace WizardPrompt {

int exec(QMessageBox& box)
{
    QWidget* parent = box.parentWidget();
    if (parent == nullptr)
        return box.exec();
    return DialogGuard::of(parent->window()).run([&] { return box.exec(); });
}

void rejectWhenFree(QWizard* wizard)
{
    if (wizard == nullptr)
        return;
    QPointer<QWizard> alive(wizard);
    DialogGuard::of(wizard).close([alive] {
        if (alive)
            alive->reject();
    });
}

void critical(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    exec(box);
}

void information(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    exec(box);
}

bool question(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setEscapeButton(QMessageBox::No);
    return exec(box) == QMessageBox::Yes;
}

QMessageBox::StandardButton fileError(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("WizardPrompt", "Error"), text,
                    QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, parent);
    box.setEscapeButton(QMessageBox::Abort);
    return QMessageBox::StandardButton(exec(box));
}

}  // namespace WizardPrompt
