// Pictures of the fine-tuning editors (single and double direction, the curve key) and the
// scopes' pictures, shared with the first generation (ui/images_sources.h).
#pragma once

#include "ui/images.h"
#include "ui/images_sources.h"
