/*
 * Looks up built-in pictures by name in a fixed table, for callers that know a picture only by its
 * string.
 */
#include <string.h>

#include "ui/images.h"

namespace {
// Holds an address instead of a copy, so the table does not depend on which source's images are
// initialised first.
struct Named {
  const char* name;
  const Image* image;
};
// This generation's pictures under the names that Lua apps and forms give them.
const Named kNamed[] = {
    {":help", &Images::Help},           {":sndOff", &Images::ReproOff},
    {":left", &Images::ButtonLeft},     {":right", &Images::ButtonRight},
    {":up", &Images::ButtonUp},         {":down", &Images::ButtonDown},
    {":ok", &Images::ConfirmSmall},     {":cross", &Images::RejectSmall},
    {":edit", &Images::EditIcon},       {":list", &Images::ListIcon},
    {":modelG", &Images::ModelGeneral}, {":modelGDS", &Images::ModelGeneralSorel},
    {":modelAir", &Images::ModelAircraft}, {":modelHeli", &Images::ModelHeli},
    {":modelCopter", &Images::ModelCopter}, {":rec", &Images::Rec},
    {":stopSmall", &Images::StopSmall}, {":tools", &Images::Options},
    {":add", &Images::Add},             {":delete", &Images::Delete},
    {":graphBig", &Images::Graph},      {":graph", &Images::GraphSmall},
    {":forward", &Images::Forward},     {":backward", &Images::Backward},
    {":backspace", &Images::Backspace},
};
}  // namespace

// The match is exact and includes the colon: ":tools" finds Images::Options, "tools" gives null,
// as does a null name. The result points to a static picture and must not be deleted.
const Image* getInternalImage(const char* name) {
  if (!name) return nullptr;
  for (const Named& n : kNamed)
    if (strcmp(n.name, name) == 0) return n.image;
  return nullptr;
}
