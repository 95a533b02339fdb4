#include "telemetry/telemetryselect.h"

#include "runtime/locale.h"
#include "telemetry/picklist.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"

namespace {
enum : int { kMsgSelect = 464 };
constexpr uint8_t kNoneMask = 16;

const Image* const kPictures[] = {&Images::System, &Images::Timer, &Images::App, &Images::Servos,
                                  &Images::Sensors};

const char* nameOf(const picklist::Category& c) { return c.message ? locale.get(c.message).data : "Lua"; }
}  // namespace

uint8_t TelemetrySelectBox::getMaskType(const TimerTelemList& e) { return picklist::getMaskType(e); }

TelemetrySelectBox::TelemetrySelectBox(const Vector<TimerTelemList>& list, Vector<String*>& texts,
                                       Font_Enum font, bool rightAlign)
    : Selectbox(texts.data, texts.count, font, rightAlign), entries(list), names(texts) {}

bool TelemetrySelectBox::buttonClicked(ButtonCode code, int count) {
  if (code != BUTTON_ENTER) return Selectbox::buttonClicked(code, count);
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormInputTelemetry(this), true);
  if (fm->formResult != 0 && changeCallback) changeCallback(callbackContext, this);
  return true;
}

FormInputTelemetry::FormInputTelemetry(TelemetrySelectBox* b)
    : box(b), indexAtOpening(b ? b->selected : -1), titleText(locale.get(kMsgSelect)) {
  setTitle(&titleText);
  setBorder(BORDER_ROUNDED, COLOR_TEXT, true, COLOR_ROW, true);
  setButton(0, SOFTKEY_TEXT, &locale.get(MSG_ESC));
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  uint16_t mask = 0;
  if (box && box->selected >= 0 && unsigned(box->selected) < box->entries.count)
    mask = TelemetrySelectBox::getMaskType(box->entries[unsigned(box->selected)]);
  if (!picklist::category(mask)) mask = 0;
  category = mask;
  buildMenu(mask);
}

FormInputTelemetry::~FormInputTelemetry() {}

void FormInputTelemetry::buildMenu(uint16_t mask) {
  clearComponents();
  rowValues.setSize(0);
  if (!box || !picklist::category(mask)) {
    category = 0;
    buildCategoryList();
  } else {
    category = mask;
    buildCategoryPage(mask);
  }
}

void FormInputTelemetry::buildCategoryList() {
  titleText.assign(locale.get(kMsgSelect));
  const uint8_t present = box ? picklist::presentSections(box->entries) : 0;
  if (present & kNoneMask) {
    auto* r = new Row;
    auto* icon = new Buttonbox(nullptr, &Images::RejectBig, Font::getFont(0));
    icon->flags &= uint8_t(~FLAG_FOCUSABLE);
    r->addComponent(icon, 30);
    const char* first = box->optionText(0);
    r->addComponent(new Label(first ? first : "", false, 10, Font::getFont(box->selected == 0 ? 1 : 0)));
    if (addComponent(r) == 0) {
      rowValues.append(kNoneMask);
    } else {
      delete r;
    }
  }
  for (const picklist::Category& c : picklist::CATEGORIES) {
    if (!(present & c.mask)) continue;
    auto* r = new Row;
    auto* icon = new Buttonbox(nullptr, kPictures[c.picture], Font::getFont(0));
    icon->flags &= uint8_t(~FLAG_FOCUSABLE);
    r->addComponent(icon, 30);
    String caption(nameOf(c));
    caption.append(">>");
    auto* link = new LinkSmall(caption, false, 10, Font::getFont(1));
    link->setChangeCallback(&FormInputTelemetry::linkClicked, this);
    r->addComponent(link);
    if (addComponent(r) != 0) {
      delete r;
      continue;
    }
    rowValues.append(c.mask);
  }
  setFocus(true, refocusRow < int(rowValues.count) ? refocusRow : 0);
}

void FormInputTelemetry::buildCategoryPage(uint16_t mask) {
  const picklist::Category* c = picklist::category(mask);
  titleText.assign(locale.get(kMsgSelect));
  titleText.append(": ");
  titleText.append(nameOf(*c));
  String back("<<  ");
  back.append(locale.get(MSG_BACK));
  auto* link = new LinkSmall(back, false, 10, Font::getFont(1));
  link->setChangeCallback(&FormInputTelemetry::linkClicked, this);
  addComponent(link);
  rowValues.append(0);
  const Image* icon = mask == 8 ? &Images::System : mask == 2 ? &Images::Timer : mask == 64 ? &Images::App : nullptr;
  int focusRow = 0;
  for (unsigned i = 0; i < box->entries.count && i < kMaxEntries; ++i) {
    const TimerTelemList& e = box->entries[i];
    if (!picklist::listedIn(e, mask)) continue;
    auto* r = new Row;
    auto* b = new Buttonbox(nullptr, icon, Font::getFont(0));
    b->flags &= uint8_t(~FLAG_FOCUSABLE);
    r->addComponent(b, 30);
    const char* text = box->optionText(int(i));
    const bool current = int(i) == box->selected;
    r->addComponent(new Label(text ? text : "", false, 10, Font::getFont(current ? 1 : 0)), 270);
    if (addComponent(r) != 0) {
      delete r;
      continue;
    }
    if (current) focusRow = int(rowValues.count);
    rowValues.append(uint8_t(i));
  }
  setFocus(true, focusRow);
}

void FormInputTelemetry::linkClicked(void* form, FormComponent* sender) {
  (void)sender;
  auto* self = static_cast<FormInputTelemetry*>(form);
  const int row = self->focusIndex;
  if (self->category != 0) {
    if (row == 0) {
      self->category = 0;
      self->rebuildPending = true;
    }
    return;
  }
  if (row < 0 || unsigned(row) >= self->rowValues.count) return;
  const uint8_t mask = self->rowValues[unsigned(row)];
  if (mask == kNoneMask) return;
  self->refocusRow = int16_t(row);
  self->category = mask;
  self->rebuildPending = true;
}

void FormInputTelemetry::choose(int index) {
  if (box && index != box->selected) {
    accepted = 1;
    box->setIndex(index);
  }
  removeForm();
}

bool FormInputTelemetry::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  const int row = focusIndex;
  switch (code) {
    case BUTTON_F1:
    case BUTTON_ESC:
      if (category == 0) {
        removeForm();
      } else {
        category = 0;
        buildMenu(0);
      }
      return true;
    case BUTTON_F5:
    case BUTTON_ENTER:
      if (row < 0 || unsigned(row) >= rowValues.count) return true;
      if (category == 0) {
        if (rowValues[unsigned(row)] == kNoneMask) choose(0);
      } else if (row > 0) {
        choose(rowValues[unsigned(row)]);
      }
      return true;
    default:
      return false;
  }
}

void FormInputTelemetry::printForm(DisplayAdapter* surface) {
  if (rebuildPending) {
    rebuildPending = false;
    buildMenu(category);
  }
  Form::printForm(surface);
}
