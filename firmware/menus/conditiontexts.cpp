/*
 * Looks the logic type up in a nine-entry table after a range check, so no negative or too large
 * type indexes it.
 */
#include "menus/conditiontexts.h"

#include "gen_traits.h"

namespace {

constexpr int kCtLogicTypes = 9;

const char* const kCtConditionTexts[kCtLogicTypes] = {
    "", " AND ", " OR ", " Multi ", " XOR ", gen::kLogicRiseFallText, " A>B ", " A<B ", " A=B "};

}  // namespace

void appendCondition(int32_t logicType, String& out) {
  if (logicType >= 1 && logicType < kCtLogicTypes) out.append(kCtConditionTexts[logicType]);
}
