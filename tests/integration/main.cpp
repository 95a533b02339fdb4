#include "../companion/telemetry/qtestmain.h"
