// The fine-tuning forms, registered under their menu codes.
#pragma once

void registerFineTuning();
