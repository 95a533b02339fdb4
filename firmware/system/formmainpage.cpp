/*
 * Lays the model's listed items out on pages of six slots and draws the current page. For each
 * slot, printForm looks up the item that starts there, copies its record out of the model inside
 * an editing bracket, fills the box and hands the copy to the printer for its kind; the paging
 * box, the logo box and the open settings panel follow on top. One walk over the list decides
 * every placement, and both the slot lookup and the page count use it, so they agree. Radio values
 * are buffered first and refreshed less often than frames are drawn.
 */
#include "system/formmainpage.h"

#include <string.h>

#include "lua/lua.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "runtime/txhelpers.h"
#include "system/systemimages.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/modelpictures.h"
#include "ui/theme.h"

namespace Images {
// Model-type pictures of the paging box: the common pictures serve at this size; the helicopter
// of the other line has no picture of its own here.
const Image& ModelHeliSmall = ModelHeli;
const Image& ModelCopterSmall = ModelCopter;
const Image& ModelAircraftSmall = ModelAircraft;
const Image& ModelGeneralSmall = ModelGeneral;
const Image& ModelGeneralSmallSorel = ModelGeneralSorel;
}  // namespace Images

namespace {

enum : int {
  MSG_STOP = 40,
  MSG_CLR = 41,
  MSG_TEACHER = 240,
  MSG_IDLE = 344,
  MSG_DOUBLE_PATH = 435,
};

constexpr int kBoxRadius = 10;
constexpr const char* kLogoFile = "./Img/logo225.bin";
constexpr uint16_t kStudentSilentMs = 2000;

// The model's opacity replaces the top byte of the colour: opacity 0x80 on a panel colour ending
// in 112233 gives 0x80112233.
uint32_t panelColor(const Model* m) {
  return (GetColor(COLOR_PANEL) & 0xFFFFFF) | (uint32_t(m->mainPageOpacity) << 24);
}

// The item's box at (x, y) relative to the surface, clipped by it.
void fillBox(DisplayAdapter* s, int x, int y, int w, int h, const Model* m) {
  // Current_Color stays the panel colour afterwards, so a caller sets the text colour before it
  // draws on the box.
  Current_Color = panelColor(m);
  s->filledRoundedRectangle(s->offsetX() + x, s->offsetY() + y, w, h, kBoxRadius);
}

const Image& modelPicture(const Model* m) {
  switch (m->modelType) {
    case MODEL_HELI:
      // The special helicopter picture needs both the flag and a width above zero; otherwise the
      // common one serves.
      return m->heliFlag == 1 && Images::Vantor.width ? Images::Vantor : Images::ModelHeliSmall;
    case MODEL_COPTER:
      return Images::ModelCopterSmall;
    case MODEL_AERO:
      return Images::ModelAircraftSmall;
    default:
      return isSorelXX() ? Images::ModelGeneralSmallSorel : Images::ModelGeneralSmall;
  }
}

// x and y are relative to the surface, as drawBitmap takes them; string and filledRoundedRectangle
// need the surface's offset added by the caller.
void drawImage(DisplayAdapter* s, const Image& p, int x, int y) {
  s->drawBitmap(p.data, x, y, p.width, p.height, uint8_t(255), p.format);
}

}  // namespace

FormMainPage::FormMainPage() : model(config.getModel()) {
  setButton(0, SOFTKEY_IMAGE, &Images::Options);
  setButton(1, SOFTKEY_IMAGE_DISABLED, &Images::ButtonLeft);
  setButton(2, SOFTKEY_IMAGE_DISABLED, &Images::ButtonRight);
  setButton(3, SOFTKEY_TEXT, &locale.get(MSG_STOP));
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_CLR));
  // The screen starts at its first page: the model's earlier activation needs no reset.
  if (model) model->reloaded = false;
  rebuildMenu();
}

FormMainPage::~FormMainPage() {}

FormMainPage::Footprint FormMainPage::footprint(const TimerTelemList& item) {
  if (item.kind() == DISPLAYED_SYSTEM && item.id == FormMainPage::kTerminalItem) return FOOT_TERMINAL;
  if (item.kind() == DISPLAYED_LUA) {
    // An application window that does not exist counts as a single item.
    const Lua::AppTelemetry* window = Lua::getTelemetry(uint32_t(item.id), item.param);
    if (!window) return FOOT_SINGLE;
    // The window's own size wins over the item's setting. Only size 0 leaves the choice to
    // doubleSize().
    if (window->size >= 3) return FOOT_PAGE;
    if (window->size == 2 || (window->size == 0 && item.doubleSize())) return FOOT_DOUBLE;
    return FOOT_SINGLE;
  }
  return item.doubleSize() ? FOOT_DOUBLE : FOOT_SINGLE;
}

template <class Visit>
void FormMainPage::walk(Visit visit, int* endPage, int* endSlot) {
  // p and s are the next free page and slot. Slots 0 and 1 form the upper left column, 2 to 5 the
  // right one. A single, a double and a terminal item get slot 0, slots 2-3, and slots 0-3 of the
  // next page.
  int p = 0, s = 0;
  for (int i = 0;; ++i) {
    TimerTelemList* item = model->getDisplayedItem(int16_t(i), int16_t(flightMode));
    if (!item) break;
    int placed = s, next = s + 1;
    switch (footprint(*item)) {
      case FOOT_TERMINAL:
        // The terminal covers slots 0 to 3, so it begins a new page unless this one is still
        // empty. Slots 4 and 5 stay free for the items after it.
        if (s != 0) ++p;
        placed = 0;
        next = 4;
        break;
      case FOOT_PAGE:
        if (s != 0) ++p;
        placed = 0;
        next = kSlots;
        break;
      case FOOT_DOUBLE:
        // A double box cannot join slots 1 and 2, which lie in different columns, nor slot 5 and
        // the next page. The slot it skips stays empty.
        if (s == 1) placed = 2;
        if (s == 5) {
          ++p;
          placed = 0;
        }
        next = placed + 2;
        break;
      case FOOT_SINGLE:
        break;
    }
    const bool stop = visit(i, p, placed);
    // The position advances before a stop is obeyed, because the end position must lie behind the
    // item just visited.
    s = next;
    if (s >= kSlots) {
      ++p;
      s = 0;
    }
    if (stop) break;
  }
  *endPage = p;
  *endSlot = s;
}

int FormMainPage::getDisplayIndex(int wantedPage, int slot, int) {
  int found = -1, p = 0, s = 0;
  walk(
      [&](int index, int itemPage, int itemSlot) {
        // Placement only moves forward, so an item beyond the wanted page ends the search. A slot
        // that is skipped, or covered by a larger box that starts earlier, gives -1.
        if (itemPage > wantedPage) return true;
        if (itemPage == wantedPage && itemSlot == slot) {
          found = index;
          return true;
        }
        return false;
      },
      &p, &s);
  return found;
}

int FormMainPage::getMaxTelemetryIndex() {
  int p = 0, s = 0;
  walk([](int, int, int) { return false; }, &p, &s);
  // When the last item fills its page, the walk ends at slot 0 of a page that holds nothing. Six
  // single items end at page 1, slot 0, and give 0; seven give 1. An empty list gives 0.
  return s == 0 && p != 0 ? p - 1 : p;
}

// Antenna levels 1-4, then the receiver voltages 1, 2 and 900 MHz (little-endian 16 bits);
// bytes 8 and 9 are the 900 MHz antenna levels, which the emulated radio never reports.
void FormMainPage::refreshBufferedValues() {
  const uint8_t antennas[4] = {txAntenna1, txAntenna2, txAntenna3, txAntenna4};
  memcpy(txTelemetryBuffered, antennas, 4);
  const uint16_t volts[3] = {rxVoltage1, rxVoltage2, rxVoltage900};
  // Offsets of the low bytes, which buffered16() reads back: 498 is stored as 0xF2, 0x01 and
  // printed as 4.98.
  const int at[3] = {4, 6, 10};
  for (int i = 0; i < 3; ++i) {
    txTelemetryBuffered[at[i]] = uint8_t(volts[i]);
    txTelemetryBuffered[at[i] + 1] = uint8_t(volts[i] >> 8);
  }
  config.getStats(&stats, false);
}

void FormMainPage::printAppWindow(DisplayAdapter* box, const TimerTelemList& item) {
  const Font_Enum font = Font::getFont(0);
  const Lua::AppTelemetry* window = Lua::getTelemetry(uint32_t(item.id), item.param);
  if (!window) {
    // No application registered this window.
    box->string(box->offsetX() + 5, box->offsetY() + 5, "...", font);
    return;
  }
  box->string(box->offsetX() + 5, box->offsetY() + 5, window->label, font);
  // What an application draws is its own: no digest accounts for it.
  if (DisplayAdapter::digest) {
    DisplayAdapter::digest->unknown = true;
    return;
  }
  // The application draws below its title, on a surface of the box's size.
  DisplayAdapter content(box);
  content.setDimensions(1, Font::getFontHeight(font) + 6, box->width(), box->height());
  Lua::runPrintTelemetry(uint32_t(item.id), item.param, &content);
}

void FormMainPage::printForm(DisplayAdapter* s) {
  // The counter starts at 15, so the first frame refreshes and sets it to 0; frames drawn while it
  // is still 0 refresh too. At 20 ms a tick, 15 ticks make the 300 ms period.
  const bool refresh = refreshCounter > FormMainPage::kRefreshTicks - 1 || refreshCounter == 0;
  if (refreshCounter > FormMainPage::kRefreshTicks - 1) refreshCounter = 0;
  if (refresh) refreshBufferedValues();
  // printTrim and printTimer set these bits again, so after the frame they tell whether such an
  // item was really drawn.
  stateBits &= uint8_t(~(SB_TRIMS_DRAWN | SB_LAP_DRAWN));
  if (!model) return;

  const int W = s->width(), H = s->height();
  // Two columns and four rows with gaps of 10. A surface of 480 x 270 gives cw = 235 and rh = 60,
  // with rows at 0, 70, 140 and 210.
  const int cw = (W - 10) / 2, rh = (H - 30) / 4;
  const int slotX[kSlots] = {0, 0, cw + 10, cw + 10, cw + 10, cw + 10};
  const int slotY[kSlots] = {0, rh + 10, 0, rh + 10, 2 * (rh + 10), 3 * (rh + 10)};
  bool logoOn = true, pagingOn = true;

  for (int slot = 0; slot < kSlots; ++slot) {
    const int index = getDisplayIndex(page, slot);
    // The logo box lies where slots 4 and 5 are, so an item starting in either takes its place.
    if (index != -1 && slot >= 4) logoOn = false;
    // Copies of what the printers read, taken inside one editing bracket.
    bool found = false, haveRecord = false;
    TimerTelemList item;
    Timer timer;
    Telemetry sensor, device;
    int order = 0;
    // A slot without an item arrives here with index -1 and relies on the lookup giving null,
    // which leaves found false.
    model->startEditing();
    if (const TimerTelemList* listed =
            model->getDisplayedItem(int16_t(index), int16_t(flightMode))) {
      found = true;
      item = *listed;
      if (item.kind() == DISPLAYED_TIMER) {
        if (const Timer* t = model->getTimerById(int16_t(item.id & 0xFFFF))) {
          timer = *t;
          haveRecord = true;
        }
      } else if (item.kind() == DISPLAYED_SENSOR) {
        if (Telemetry* t = model->getTelemetryByIdPtr(uint32_t(item.id), item.param, nullptr)) {
          // The clock sensor follows every frame, the others the 300 ms refresh.
          const bool clock = t->id == model->clockId && t->param == model->clockParameter;
          // printTelemetry shows reference, not value. It is stored in the model's own sensor so
          // that the frames between two refreshes copy the same number again.
          if (refresh || clock) t->reference = t->value;
          sensor = *t;
          if (const Telemetry* d = model->getTelemetryByIdPtr(uint32_t(item.id), 0, nullptr))
            device = *d;
          order = model->getSensorLabelOrder(&device);
          haveRecord = true;
        }
      }
    }
    model->finishEditing(true);
    if (!found) continue;

    int w = cw, h = rh;
    bool boxed = true;
    switch (footprint(item)) {
      case FOOT_TERMINAL:
        w = 2 * cw + 10;
        h = 2 * rh + 10;
        break;
      case FOOT_PAGE: {
        w = W;
        h = 4 * rh + 30;
        // A window larger than 3 has the page to itself: no box, no paging and no logo.
        const Lua::AppTelemetry* window = Lua::getTelemetry(uint32_t(item.id), item.param);
        // At size 3 exactly, the window keeps its box, and the paging and logo boxes are drawn
        // over its lower half.
        if (window && window->size > 3) boxed = pagingOn = logoOn = false;
        break;
      }
      case FOOT_DOUBLE:
        h = 2 * rh + 10;
        break;
      case FOOT_SINGLE:
        break;
    }
    if (boxed) fillBox(s, slotX[slot], slotY[slot], w, h, model);
    DisplayAdapter box(s);
    box.setDimensions(slotX[slot], slotY[slot], w, h);
    Current_Color = GetColor(COLOR_TEXT);
    switch (item.kind()) {
      case DISPLAYED_TIMER:
        if (haveRecord) printTimer(&box, timer, item.doubleSize());
        break;
      case DISPLAYED_SENSOR:
        if (haveRecord) printTelemetry(&box, sensor, device, order, item.doubleSize());
        break;
      case DISPLAYED_SYSTEM:
        printSystemItem(&box, item);
        break;
      case DISPLAYED_LUA:
        printAppWindow(&box, item);
        break;
      default:
        break;
    }
  }

  // Set before displayPaging, which clamps the page to it and prints it.
  lastPage = int16_t(getMaxTelemetryIndex());
  const int lowerY = 2 * (rh + 10), lowerH = 2 * rh + 10;
  if (!model->getDisplayedItem(0, int16_t(flightMode))) {
    // Nothing to show: the whole upper area is free for the logos.
    Current_Color = GetColor(COLOR_TEXT);
    drawImage(s, Images::LogoTop, 0, 50);
    printLogo(s, 242, 45);
  }
  if (pagingOn) {
    DisplayAdapter area(s);
    area.setDimensions(0, lowerY, cw, lowerH);
    displayPaging(&area);
  }
  if (logoOn) {
    DisplayAdapter area(s);
    area.setDimensions(cw + 10, lowerY, cw, lowerH);
    displayLogo(&area);
  }
  if (settingsOpen) {
    // The panel is drawn last, over the boxes, and stands on the lower edge. A negative
    // fixedHeight means its height follows from its components.
    const int panelHeight = fixedHeight < 0 ? componentHeight() : fixedHeight;
    DisplayAdapter area(s);
    area.setDimensions(0, H - panelHeight, panelWidth, panelHeight);
    Form::printForm(&area);
  }
}

void FormMainPage::displayPaging(DisplayAdapter* s) {
  const int Wb = s->width(), Hb = s->height();
  const int ox = s->offsetX(), oy = s->offsetY();
  const Font_Enum f1 = Font::getFont(1), f2 = Font::getFont(2);
  Current_Color = panelColor(model);
  s->filledRoundedRectangle(ox, oy, Wb, Hb, kBoxRadius);

  Current_Color = GetColor(COLOR_TEXT);
  s->string(ox + 5, oy + 5, model->name.data, f2 | FONT_XOR);

  // Without a path, or when the image has no pixels, the picture of the model type is drawn
  // instead.
  Media::MediaImage* picture =
      model->imagePath.length ? GetModelImage(model->imagePath, 2) : nullptr;
  if (picture && picture->pixels) {
    s->drawBitmap(picture->pixels, (Wb - picture->width) / 2, (Hb - picture->height) / 2,
                  picture->width, picture->height, uint8_t(255), picture->depth);
  } else {
    const Image& p = modelPicture(model);
    Current_Color = GetColor(COLOR_TEXT);
    drawImage(s, p, Wb - p.width - 5, (Hb - p.height) / 2);
  }

  model->startEditing();
  const String* throttle = nullptr;
  // Throttle cut is tested first and hides idle when both are on. The pointer refers to a locale
  // text, not to the model, so it may be used after the bracket.
  if (model->throttleCutSwitch.isAssigned() && model->throttleCutSwitch.getValue() >= 1)
    throttle = &locale.get(MSG_OFF);
  else if (model->throttleIdleSwitch.isAssigned() && model->throttleIdleSwitch.getValue() > 0)
    throttle = &locale.get(MSG_IDLE);
  model->finishEditing(false);
  if (throttle) {
    const Font_Enum f = f2 | FONT_REVERSED;
    const int tw = Font::getFontWidth(f, throttle->data, 255);
    Current_Color = GetColor(COLOR_SELECTION);
    s->filledRoundedRectangle(ox + Wb - tw - 10, oy, tw + 10, Font::getFontHeight(f) + 5, kBoxRadius);
    Current_Color = GetColor(COLOR_FOCUS_TEXT);
    s->string(ox + Wb - tw - 5, oy + 5, throttle->data, f);
  }

  const int trainerY = Hb - Font::getFontHeight(f1) - 5;
  Current_Color = GetColor(COLOR_TEXT);
  switch (config.trainerMode) {
    case TRAINER_STUDENT:
      s->string(ox + 5, oy + trainerY, locale.get(MSG_STUDENT).data, f1);
      break;
    case TRAINER_TEACHER:
    case TRAINER_TEACHER_PPM: {
      const String& t = locale.get(MSG_TEACHER);
      s->string(ox + 5, oy + trainerY, t.data, f1);
      // Only TRAINER_TEACHER watches the packet timeout; with TRAINER_TEACHER_PPM the trainer
      // switch alone decides between the two symbols.
      const bool silent = config.trainerMode == TRAINER_TEACHER && packetTimeout2 >= kStudentSilentMs;
      const bool off = !model->trainerSwitch.isAssigned() || model->trainerSwitch.getValue() < 1 || silent;
      Current_Color = GetColor(off ? COLOR_ALARM : COLOR_ACCENT);
      drawImage(s, off ? Images::RejectSmall : Images::ConfirmSmall,
                Font::getFontWidth(f1, t.data, 255) + 10, Hb - Font::getFontHeight(f1) + 5);
      break;
    }
    case TRAINER_DOUBLE_PATH:
      s->string(ox + 5, oy + trainerY, locale.get(MSG_DOUBLE_PATH).data, f1);
      break;
    default:
      break;
  }

  // The list can shrink while a late page is open: page 3 with lastPage 1 becomes page 1 and
  // prints "2/2". The boxes of this frame were already looked up with the old page.
  if (lastPage < page) page = lastPage;
  String number;
  number.int2string(page + 1, 0, 0, '.', false);
  number.append('/');
  number.int2string(lastPage + 1, 0, 0, '.', false);
  Current_Color = GetColor(COLOR_TEXT);
  const int nw = Font::getFontWidth(f2, number.data, 255);
  s->string(ox + Wb - nw - 5, oy + Hb - Font::getFontHeight(f2) - 5, number.data, f2);
}

void FormMainPage::displayLogo(DisplayAdapter* s) {
  if (logoFailed) return;
  // The picture is loaded once and kept. A failure is remembered as a nonzero code, 1 if the
  // loader reported success without pixels, so the file is not opened again on every frame.
  if (!logo.pixels) {
    const int r = Media::MediaImage::createPngFromFileAlpha(&logo, kLogoFile);
    if (r != 0 || !logo.pixels) {
      logoFailed = r != 0 ? uint32_t(r) : 1;
      return;
    }
  }
  s->drawBitmap(logo.pixels, (s->width() - logo.width) / 2, (s->height() - logo.height) / 2,
                logo.width, logo.height, uint8_t(255), logo.depth);
}
