/*
 * Registers the timer form and the displayed-timers form under their menu codes.
 */
#include "menus/timerstelemetry.h"

#include "menus/formdisplayedtimers.h"
#include "menus/formtimers.h"
#include "menus/menucodes.h"

void registerTimersTelemetry() {
  registerMenuForm(MC_TIMERS, FormTimers::instance);
  registerMenuForm(MC_DISPLAYED, FormDisplayedTimers::instance);
}
