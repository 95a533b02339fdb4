// Registers the trainer and wireless-modes form and the helicopter tuning assistant with the
// menus, the main screen and the dialogs that open them.
#pragma once

void registerTrainerForms();
