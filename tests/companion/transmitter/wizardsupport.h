// Driving the transmitter wizard in a test: its task buttons, its pages and its buttons.
#pragma once

#include "cardsupport.h"
#include "transmitter/transmitterwizard.h"

#include <QAbstractButton>
#include <QCommandLinkButton>
#include <QTest>

namespace txtest {

// Clicks the task button whose text is `intent` on the wizard's first page.
inline bool openTask(TransmitterWizard& wizard, const QString& intent)
{
    for (QCommandLinkButton* button : wizard.page(1)->findChildren<QCommandLinkButton*>()) {
        if (button->text() == intent) {
            button->click();
            return true;
        }
    }
    return false;
}

inline void press(TransmitterWizard& wizard, QWizard::WizardButton which)
{
    QAbstractButton* button = wizard.button(which);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << int(which);
    button->click();
}

}  // namespace txtest
