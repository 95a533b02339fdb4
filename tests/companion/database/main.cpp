#include "../telemetry/qtestmain.h"
