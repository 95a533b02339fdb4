// The menus open the flight-mode, trim, rate, curve and free-mix forms by their menu codes.
#include "menus/menutable.h"
#include "tuning/formflightmode.h"

REGISTER_MENU_FORM(MENU_FLIGHT_MODES, &FormFlightMode::instance);
#include "tuning/formdrexpo.h"
REGISTER_MENU_FORM(MENU_DR_EXPO, &FormDrExpo::instance);
#include "tuning/formmixer.h"
REGISTER_MENU_FORM(MENU_FREE_MIXES, &FormMixer::instance);
#include "tuning/formtrim.h"
#include "ui/formregistry.h"
REGISTER_MENU_FORM(MENU_TRIM, &FormTrim::instance);
// The main screen opens the trim view when a trim moves.
REGISTER_EXTERNAL_FORM(EXT_TRIM, [](Model* model, bool) -> Form* { return new FormTrim(model); });
#include "tuning/formflighttrim.h"
REGISTER_MENU_FORM(MENU_FLIGHT_MODE_TRIM, &FormFlightTrim::instance);
#include "tuning/formfunccurve.h"
REGISTER_MENU_FORM(MENU_FUNCTION_CURVES, &FormFuncCurveDisplay::instance);
#include "tuning/formdigitaltrim.h"
REGISTER_MENU_FORM(MENU_DIGITAL_TRIM, &FormDigitalTrim::instance);
