#include "qtestmain.h"
