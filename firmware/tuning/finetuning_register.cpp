// The menus open the flight-mode, trim, rate, curve and free-mix forms by their menu codes.
#include "menus/menutable.h"
#include "tuning/formflightmode.h"

REGISTER_MENU_FORM(MENU_FLIGHT_MODES, &FormFlightMode::instance);
#include "tuning/formdrexpo.h"
REGISTER_MENU_FORM(MENU_DR_EXPO, &FormDrExpo::instance);
