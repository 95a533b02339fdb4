// Fills every service that the toolkit asks of the rooms above it (ui/servicehooks.h): the
// sounds, the timers' announcements, the power form and the applications. Every program that
// starts the firmware calls it before the first form.
#pragma once

void installFirmwareServices();
