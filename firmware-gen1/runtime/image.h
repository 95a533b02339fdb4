// The picture record that the codecs fill and the drawing surface draws: the first
// generation's, beside its fonts.
#pragma once

#include "runtime/font.h"
