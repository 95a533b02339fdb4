// corvina-sim's side of a model file marlet-sim wrote: loads it with the second generation's
// model on a headless host and prints the flight modes (in file order), the functions' fixed
// trims per mode and scope, the airbrake settings per mode and their scope, the announcement
// switch, the logical switches and the sequencers in use, one fact a line.
//   fw2_read_model <card folder> <model path inside it>
#include <stdio.h>
#include <unistd.h>

#include "model/model.h"
#include "testhost.h"

namespace {

void printSwitch(const char* what, const SwitchItem& s) {
  printf("%s %d %d %u %d %d\n", what, int(s.id), int(s.source), unsigned(s.flags), int(s.value),
         s.isAssigned() ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || chdir(argv[1]) != 0) {
    fprintf(stderr, "usage: fw2_read_model <card> <model>\n");
    return 2;
  }
  Model model(Model::kServoCount);
  const int rc = model.load(argv[2], false);
  if (rc != 0) {
    fprintf(stderr, "load: %d\n", rc);
    return 1;
  }
  printf("modes %d\n", int(model.flightModeCount));
  for (int i = 0; FlightMode* m = model.getFlightMode(i); ++i) {
    printf("mode %d id %d delay %d name %s|audio %s|\n", i, int(m->id), int(m->delay), m->name.data, m->audio);
    char what[32];
    snprintf(what, sizeof what, "switch %d", i);
    printSwitch(what, m->modeSwitch);
    printf("brake %d mix", i);
    for (int16_t v : m->brakeMix) printf(" %d", int(v));
    printf(" diff %d %d %d %d adjust %d %d %d %d offset %d delay %d %d curve %d smooth %d\n", m->brakeDiff[0],
           m->brakeDiff[1], m->brakeDiff[2], m->brakeDiff[3], m->brakeAdjust[0], m->brakeAdjust[1],
           m->brakeAdjust[2], m->brakeAdjust[3], int(m->brakeOffset), int(m->brakeDelayNeg), int(m->brakeDelayPos),
           int(m->brakeElevCurveType), int(m->brakeSmoothing));
    snprintf(what, sizeof what, "brakesw %d", i);
    printSwitch(what, m->brakeSwitch);
    snprintf(what, sizeof what, "brakeadj %d", i);
    printSwitch(what, m->brakeAdjustSwitch);
    for (int f = 0; FunctionSpec* s = m->getSpec(f); ++f)
      printf("trim %d %d %d %d %d %d\n", i, f, s->phaseTrim[0], s->phaseTrim[1], s->phaseTrim[2], s->phaseTrim[3]);
  }
  for (int f = 0; ModelFunction* fn = model.getFunction(f); ++f)
    printf("gtrim %d %d\n", f, (fn->flags & ModelFunction::G_TRIM) ? 1 : 0);
  printSwitch("announce", model.flightModeAnnounceSwitch);
  printf("gabrake %d\n", (model.globalBits & Model::GB_G_ABRAKE) ? 1 : 0);
  for (int i = 0; LogicSwitch* ls = model.getLogicSwitch(i); ++i) {
    printf("logic %d %s label %s|enabled %d cond %u ref %d %d type %d up %d down %d updown %u\n", i, ls->shortName,
           ls->label.data, ls->flags & LogicSwitch::ENABLED ? 1 : 0, unsigned(ls->conditions), int(ls->referenceA),
           int(ls->referenceB), int(ls->combination), int(ls->upTime), int(ls->downTime), unsigned(ls->upDownType));
  }
  for (int i = 0; Sequencer* q = model.getSequencer(i); ++i) {
    if (!q->forwardCount && !q->returnCount && !q->label.data[0]) continue;
    printf("seq %d label %s|out %d options %d fwd", i, q->label.data, int(q->outputNumber), int(q->options));
    for (int k = 0; k < q->forwardCount; ++k) printf(" %d:%d", int(q->forwardTimes[k]), int(q->forwardValues[k]));
    printf(" back");
    for (int k = 0; k < q->returnCount; ++k) printf(" %d:%d", int(q->returnTimes[k]), int(q->returnValues[k]));
    printf("\n");
    char what[32];
    snprintf(what, sizeof what, "seqsw %d", i);
    printSwitch(what, q->seqSwitch);
  }
  return 0;
}
