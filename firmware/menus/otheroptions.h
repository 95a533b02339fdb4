// What both generations' "Other Model Options" forms show of the throttle.
#pragma once

class Model;
class String;

// "(Channel: 1,2,3,5,...)": the channels (from 1) that drive the throttle, at most four listed;
// empty when none does.
void throttleChannelsText(Model* model, String* out);
