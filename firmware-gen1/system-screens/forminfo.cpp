/*
 * Shows fixed text lines built once and a radio part drawn anew on each pass. The constructor
 * composes the product, version and card lines and puts the three link identifiers into labels;
 * printForm then draws the band texts at the right of those same lines and the silent-link marks
 * between the two. The label heights and the drawing constants therefore have to agree.
 */
#include "system-screens/forminfo.h"

#include "model/model.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "runtime/radio.h"
#include "runtime/txhelpers.h"
#include "system-screens/systemhooks.h"
#include "ui/images.h"
#include "ui/textcomponents.h"

namespace {

enum : int { kIfOk = 10, kIfInfo = 58, kIfProduct = 227, kIfVersion = 228, kIfSdFree = 230, kIfMbOf = 231 };
constexpr const char* kIfBuild = "5.08, Nov 21 2025";
// The emulated card's free and whole space in tenths of a megabyte.
constexpr int kIfSdFreeTenths = 5120;
// In tenths, 5120 stands for 512 MB and 40960 for 4096 MB.
constexpr int kIfSdTotalTenths = 40960;
constexpr int kIfBandRight = 310;
constexpr int kIfBandTop = 77;
constexpr int kIfLineHeight = 18;
constexpr int kIfMarkTop = 74;
// The identifiers take the band texts' small bold font, in which an identifier and its band
// share the line; the silent-link mark stands in the gap between them.
constexpr Font_Enum kIfIdFont = FONT_10x12_BOLD;
constexpr int kIfMarkGap = 3;
constexpr uint16_t kIfSilentMs = 2000;

Label* infoLine(Frame* to, const char* line) {
  Label* label = new Label(line, 0);
  to->addComponent(label);
  return label;
}

}  // namespace

Form* FormInfo::instance(void*) { return new FormInfo(); }

// The first matching region wins. Japan is tested in the negative, so 863 - 870MHz is the answer
// for a build that matches no region here, and only a Japanese build reaches the last line, where
// the series picks the band.
const char* FormInfo::band900() {
  if (isFCC()) return "Duovel 900 (902 - 928MHz)";
  if (isAU()) return "Duovel 900 (918 - 926MHz)";
  if (isTW()) return "Duovel 900 (920 - 925MHz)";
  if (!isJP()) return "Duovel 900 (863 - 870MHz)";
  return isEphra() || isFolvin() ? "Duovel 900 (916 - 928MHz)" : "Duovel 900 (921 - 928MHz)";
}

FormInfo::FormInfo() : model(config.getModel()), title_(text(kIfInfo)), ok_(text(kIfOk)) {
  buttons[4] = {KEY_TEXT, &ok_};
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, false));

  String line(text(kIfProduct));
  appendTxName(line);
  infoLine(content, line.data);
  line.assign(text(kIfVersion));
  line.append(kIfBuild);
  line.append(" Lua");
  infoLine(content, line.data);
  content->addComponent(new Spacer(-1, 4));
  line.assign(text(kIfSdFree));
  line.int2string(kIfSdFreeTenths, 1, 0, '.', false);
  line.append(text(kIfMbOf));
  line.int2string(kIfSdTotalTenths, 1, 0, '.', false);
  line.append("MB");
  infoLine(content, line.data);
  content->addComponent(new Spacer(-1, 10));

  String ids[3];
  // Without a model the strings stay empty, but the three labels are still created.
  if (model) {
    model->startEditing();
    model->linkIdentities(ids, config.trainerMode);
    model->finishEditing(false);
  }
  for (int i = 0; i < 3; ++i) {
    idLabels[i] = infoLine(content, ids[i].data);
    idLabels[i]->font = kIfIdFont;
    // The same height is the step between the band texts in printForm (77, 95, 113), which keeps
    // each identifier level with its band.
    idLabels[i]->height = kIfLineHeight;
  }
}

void FormInfo::printForm(DisplayAdapter* a) {
  const char* bands[3] = {"Duovel 2.4 (2400 - 2483MHz)", "Duovel 2.4 (2400 - 2483MHz)", band900()};
  int bandLeft = kIfBandRight;
  for (int i = 0; i < 3; ++i) {
    const int x = kIfBandRight - Font::getFontWidth(FONT_10x12_BOLD, bands[i], -1);
    // Ends as the left edge of the widest band text, so the marks share one column: text widths of
    // 180 and 200 give edges 130 and 110, and 110 is kept.
    if (x < bandLeft) bandLeft = x;
    a->string(x, kIfBandTop + i * kIfLineHeight, bands[i], FONT_10x12_BOLD);
  }
  // Marks are drawn only while the timestamp is odd, which makes them blink; the band texts are
  // already drawn by then.
  if ((Config::getTimestamp() & 1) == 0) return;
  const bool secondModule = config.trainerMode == TRAINER_TEACHER || config.trainerMode == TRAINER_DOUBLE_PATH;
  const bool has900 = model && (model->radioFlags & Model::RF_RX900);
  // The second and third links count as silent only when the trainer mode or the model uses them.
  // Otherwise the timeout of an unused link would raise a mark.
  const bool silent[3] = {packetTimeout1 >= kIfSilentMs, secondModule && packetTimeout2 >= kIfSilentMs,
                          has900 && packetTimeout900 >= kIfSilentMs};
  for (int i = 0; i < 3; ++i)
    if (silent[i])
      a->bitmap(Images::WaitSmall, bandLeft - kIfMarkGap - Images::WaitSmall.width, kIfMarkTop + i * kIfLineHeight, 0);
}

bool FormInfo::buttonClicked(ButtonCode code, int) {
  if (code != BTN_F5 && code != BTN_ESC) return false;
  removeForm();
  return true;
}
