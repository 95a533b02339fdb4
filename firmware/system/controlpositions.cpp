/*
 * Supplies the places of the controls on the front picture for two product lines and collects the
 * names of controls to be listed as text. Both tables must keep the same order, since one position
 * number indexes either.
 */
#include "system/controlpositions.h"

#include "model/control.h"
#include "runtime/fwstring.h"

namespace {

// These places match what paint draws without a shift: the seventh entry is the ring at (254,
// 230), so a change to one needs the other.
const ControlPosition SOREL_POSITION[devicepicture::kMarkedControls] = {
    {322, 195, 60, 10}, {347, 170, 10, 60}, {93, 170, 10, 60},  {68, 195, 60, 10},
    {426, 116, 20, 40}, {2, 116, 20, 40},   {254, 230, 28, 28}, {166, 230, 28, 28},
    {21, 58, 18, 20},   {41, 50, 18, 20},   {50, 86, 18, 20},   {78, 76, 18, 20},
    {353, 76, 18, 20},  {381, 86, 18, 20},  {390, 50, 18, 20},  {410, 58, 18, 20},
    {352, 200, 1, 1},   {98, 200, 1, 1},    {86, 188, 24, 24},  {340, 188, 24, 24},
};
// The sixth entry starts 5 pixels left of the picture, so x has to stay signed.
const ControlPosition TARVO_POSITION[devicepicture::kMarkedControls] = {
    {338, 200, 60, 10}, {363, 175, 10, 60}, {78, 175, 10, 60},  {53, 200, 60, 10},
    {433, 128, 20, 40}, {-5, 128, 20, 40},  {322, 125, 28, 28}, {99, 125, 28, 28},
    {25, 94, 18, 20},   {48, 113, 18, 20},  {71, 113, 18, 20},  {109, 94, 18, 20},
    {143, 241, 18, 20}, {287, 241, 18, 20}, {321, 94, 18, 20},  {359, 113, 18, 20},
    {382, 113, 18, 20}, {405, 94, 18, 20},  {71, 193, 24, 24},  {356, 193, 24, 24},
};

}  // namespace

const ControlPosition* devicepicture::positions(bool sorel) { return sorel ? SOREL_POSITION : TARVO_POSITION; }

void devicepicture::appendName(String& list, const ControlItem& c) {
  if (list.length) list.append(", ");
  // The label may fill all its bytes without a terminator; the extra zeroed byte ends the copy.
  char name[sizeof c.label + 1] = {};
  for (unsigned i = 0; i < sizeof c.label; ++i) name[i] = c.label[i];
  list.append(name);
}
