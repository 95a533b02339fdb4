// Fills what the toolkit asks of the applications (ui/servicehooks.h): their step and reload
// in the form stack's tick, their items of the header bar.
#pragma once

void installAppServices();
