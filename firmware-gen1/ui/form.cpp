#include "ui/form.h"

#include <string.h>

#include "hal/hal.h"
#include "runtime/fwstring.h"
#include "runtime/statussink.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/uihooks.h"

Form::Form()
    : title(nullptr), width(320), height(185), top(0), left(0), spare(0), contentTop(0),
      contentLeft(0), formFlags(BUTTONS_SHOWN), content(nullptr), firstRow(nullptr), help(0) {
  for (SoftKey& b : buttons) b = {KEY_EMPTY, nullptr};
}

Form::~Form() {
  delete firstRow;
  delete content;
}

bool Form::buttonClicked(ButtonCode, int) { return true; }
bool Form::timerCallback() { return false; }
int Form::getTimeout() { return 0; }
int64_t Form::returnValue() { return 0; }
void Form::printForm(DisplayAdapter*) {}

void Form::setFirstRow(Row* row) {
  const uint16_t before = height;
  if (!firstRow && row)
    height = uint16_t(height - row->getHeight());
  else if (firstRow && !row)
    height = uint16_t(height + firstRow->getHeight());
  firstRow = row;
  // A content frame made over the whole area before the row was pinned keeps to the area.
  if (content && content->height == before) content->height = height;
}

void Form::setTitle(String* text) {
  const uint16_t before = height;
  if (!title && text)
    height = uint16_t(height - kTitleHeight);
  else if (title && !text)
    height = uint16_t(height + kTitleHeight);
  title = text;
  // A content frame made over the whole area before the title was set keeps to the area.
  if (content && content->height == before) content->height = height;
}

void Form::setDisableButtons(bool disable) {
  const bool shown = formFlags & BUTTONS_SHOWN;
  if (disable && shown) height = uint16_t(height + kButtonsHeight);
  if (!disable && !shown) height = uint16_t(height - kButtonsHeight);
  formFlags = uint8_t(disable ? formFlags & ~BUTTONS_SHOWN : formFlags | BUTTONS_SHOWN);
}

void Form::setColor(DisplayAdapter* a, ColorRole role) { a->setColor(GetColor(role)); }

void Form::removeForm() {
  if (FormManager* m = FormManager::instance(nullptr)) m->closeRequest = 1;
}

// ---- The status banner

namespace {

// A title too wide to be centred beside the help icon ends this far before the icon; it
// never starts left of the margin.
constexpr int kTitleIconGap = 4;
constexpr int kTitleMargin = 5;

void storeMessage(const char* text, int seconds) {
  if (text && *text) {
    if (statusMessage.assign(text)) {
      // Longer than the banner's buffer: keep what fits, ending on a whole character.
      char cut[60];
      unsigned n = 0;
      while (text[n] && n < sizeof(cut) - 1) ++n;
      while (n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80) --n;
      for (unsigned i = 0; i < n; ++i) cut[i] = text[i];
      cut[n] = 0;
      statusMessage.assign(cut);
    }
    messageNew = 1;
  } else {
    statusMessage.clear();
    messageNew = 0;
  }
  messageTimeout = txGetTime() + uint64_t(int64_t(seconds) * 1000);
}

// What the logic posts to the status sink shows on the forms' status line.
void showPostedStatus(const char* text, bool voice, uint8_t cls, uint8_t type, int seconds) {
  if (voice) Form::setStatusMessage(text, cls, type, seconds);
  else Form::setStatusMessage(text, seconds);
}
const bool statusSinkFilled = (StatusSink::setShow(showPostedStatus), true);

}  // namespace

void Form::setStatusMessage(const char* text, int seconds) {
  storeMessage(text, seconds);
  messageClass = messageType = messageVoiceWaiting = 0;
}

void Form::setStatusMessage(String* text, int seconds) {
  setStatusMessage(text ? text->data : nullptr, text ? seconds : 0);
}

void Form::setStatusMessage(const char* text, uint8_t cls, uint8_t type, int seconds) {
  storeMessage(text, seconds);
  if (cls != messageClass || type != messageType) {
    messageClass = cls;
    messageType = type;
    messageVoiceWaiting = 1;
  }
}

bool Form::isNewStatusMessage() { return messageNew; }
bool Form::isNewVoiceMessage() { return messageVoiceWaiting; }

bool Form::getNewVoiceMessage(uint8_t* cls, uint8_t* type) {
  if (!messageVoiceWaiting) return false;
  messageVoiceWaiting = 0;
  *type = messageType;
  *cls = messageClass;
  return true;
}

int Form::statusLines(const char* text, int room, Font_Enum font, String* lines, int capacity) {
  int n = 0;
  const char* p = text ? text : "";
  char line[kStatusCapacity];
  while (*p && n < capacity) {
    const char* end = strchr(p, '\n');
    if (!end) end = p + strlen(p);
    size_t length = size_t(end - p) < sizeof line - 1 ? size_t(end - p) : sizeof line - 1;
    memcpy(line, p, length);
    line[length] = 0;
    if (n < capacity - 1 && Font::getFontWidth(font, line, -1) > room) {
      // The longest head that fits, cut after a whole character; a blank within it or just
      // after it ends the line there instead.
      size_t fits = 0, blank = 0;
      for (size_t i = 0; i < length;) {
        size_t next = i + 1;
        while (next < length && (uint8_t(line[next]) & 0xC0) == 0x80) ++next;
        const char keep = line[next];
        line[next] = 0;
        const bool inside = Font::getFontWidth(font, line, -1) <= room;
        line[next] = keep;
        if (!inside) break;
        if (line[i] == ' ') blank = i;
        fits = next;
        i = next;
      }
      if (fits < length && line[fits] == ' ') blank = fits;
      length = blank > 0 ? blank : fits > 0 ? fits : 1;
      line[length] = 0;
      end = p + length;
    }
    lines[n++].assign(line);
    p = end;
    while (*p == ' ') ++p;
    if (*p == '\n') ++p;
  }
  return n;
}

void Form::printStatusMessage(DisplayAdapter* a) {
  const uint64_t now = txGetTime();
  if (now >= messageTimeout || statusMessage.length == 0) {
    statusMessage.clear();
    messageTimeout = 0;
    messageClass = messageType = messageNew = messageVoiceWaiting = 0;
    return;
  }
  const uint64_t left = messageTimeout - now;
  const uint32_t alpha = uint32_t(left < 255 ? left : 255) << 24;
  // At its newlines; a line wider than the screen in the banner's font takes the small bold
  // font when every line fits there, else it breaks at its last blank that fits.
  const int room = int(a->width) - 2 * kStatusMargin;
  String lines[kStatusLines];
  Font_Enum font = FONT_14x18_BOLD;
  const int asWritten = statusLines(statusMessage.data, 1 << 14, font, lines, kStatusLines);
  bool small = true;
  for (int i = 0; i < asWritten; ++i)
    small = small && Font::getFontWidth(FONT_10x12_BOLD, lines[i].data, -1) <= room;
  int n = statusLines(statusMessage.data, room, font, lines, kStatusLines);
  if (n > asWritten && small) {
    font = FONT_10x12_BOLD;
    n = statusLines(statusMessage.data, 1 << 14, font, lines, kStatusLines);
  }
  const int f = Font::getFontHeight(font);
  const unsigned boxH = unsigned(n * f + 24 + (n > 1 ? (n - 1) * 4 : 0));
  a->setColor((GetColor(8) & 0xFFFFFF) | alpha);
  a->filledRectangle(0, 0, a->width, boxH);
  a->setColor((GetColor(9) & 0xFFFFFF) | alpha);
  for (int i = 0; i < n; ++i)
    a->string((a->width - Font::getFontWidth(font, lines[i].data, -1)) / 2, 10 + i * (f + 4), lines[i], font);
}

// ---- Lua applications

namespace {
constexpr int kLuaInitStep = 0;
}

void Form::enableLuaLoad(int arg) {
  UiHooks& hooks = uiHooks();
  if (!hooks.luaActive() && !hooks.luaLoadApps()) setStatusMessage(uiText(692), 3);
  hooks.luaRunStep(kLuaInitStep, arg);
}

void Form::disableLuaBackup() {
  if (uiHooks().luaActive()) uiHooks().luaBackupAndClose();
}

// ---- Keys

bool Form::buttonClickedDefault(ButtonCode code, int) {
  FormManager* m = FormManager::instance(nullptr);
  switch (code) {
    case BTN_POWER:
      if (!powerFormDisabled && m) {
        powerFormBtnPressed = 1;
        m->unwindRequest = 1;
      }
      return true;
    case BTN_TRIM0_UP: handleTrim(0, true); return true;
    case BTN_TRIM0_DOWN: handleTrim(0, false); return true;
    case BTN_TRIM1_UP: handleTrim(1, true); return true;
    case BTN_TRIM1_DOWN: handleTrim(1, false); return true;
    case BTN_TRIM2_UP: handleTrim(2, true); return true;
    case BTN_TRIM2_DOWN: handleTrim(2, false); return true;
    case BTN_TRIM3_UP: handleTrim(3, true); return true;
    case BTN_TRIM3_DOWN: handleTrim(3, false); return true;
    default: return false;
  }
}

void Form::handleTrim(int16_t trim, bool up) {
  FormManager* m = FormManager::instance(nullptr);
  if (uiHooks().usbConnected()) {
    if (m) m->ignoreHeldKeys = 1;
    return;
  }
  int16_t value = 0;
  const bool moved = uiHooks().trimStep(trim, up, &value);
  if (m && (!moved || value == 0 || value == 100 || value == -100)) m->ignoreHeldKeys = 1;
}

// ---- Drawing

void Form::printComponent(DisplayAdapter* b) {
  if (!content) return;
  b->setDimensions(contentLeft, contentTop, width, height);
  if (!(formFlags & CONTENT_OPAQUE) || !content->isVisible()) {
    content->printComponent(b, false);
    return;
  }
  DisplayAdapter c(b);
  setColor(&c, 0);
  c.filledRectangle(0, 1, content->getWidth(), content->getHeight());
  content->printComponent(&c, false);
}

int Form::listSurface(DisplayAdapter* rows) {
  if (!content) return 0;
  const int p = content->padding;
  rows->setDimensions(int16_t(contentLeft + p), int16_t(contentTop + p), uint16_t(content->width - 2 * p),
                      uint16_t(content->height - 2 * p));
  rows->scroll(content->scrollPos);
  return p;
}

int Form::rowY(const FormComponent* row) {
  if (!content || !row) return -1;
  for (int i = 0; i < content->count(); ++i)
    if (content->getComponent(i) == row) return content->padding + content->getComponentsTop(i) - content->scrollPos;
  return -1;
}

int Form::titleX(int width, int textWidth, bool helpIcon) {
  const int iconX = width - Images::Help.width - 5;
  int x = width / 2 - textWidth / 2;
  if (helpIcon && x + textWidth > iconX - kTitleIconGap) {
    x = iconX - kTitleIconGap - textWidth;
    if (x < kTitleMargin) x = kTitleMargin;
  }
  return x;
}

void Form::printTitle(DisplayAdapter* a) {
  if (!title) return;
  setColor(a, 1);
  const int tw = Font::getFontWidth(FONT_19x22_BOLD, title->data, -1);
  const bool helpIcon = !uiHooks().chineseLanguage() && help != 0;
  const int x = titleX(a->width, tw, helpIcon);
  a->string(x, 19 - Font::getFontHeight(FONT_19x22_BOLD) / 2, *title, FONT_19x22_BOLD);
  a->line(5, 32, a->width - 6, 32);
  if (!helpIcon) return;
  const Image& icon = Images::Help;
  const int iconX = a->width - icon.width - 5;
  int alpha = 127, hint = 0;
  if (helpDisplayed && helpTimeout < 5000) {
    helpTimeout = 0;
  } else if (helpTimeout > 5000) {
    int t = 0;
    if (helpTimeout < 10000) {
      t = (helpTimeout - 5000) / 8;
      hint = helpTimeout - 5000 > 2047 ? 255 : t;
      alpha = t + 127 < 255 ? t + 127 : 255;
    } else if (helpTimeout < 15000) {
      helpDisplayed = 1;
      t = (15000 - helpTimeout) / 8;
      hint = 15000 - helpTimeout > 2047 ? 255 : t;
      alpha = t + 127 < 255 ? t + 127 : 255;
    }
  }
  a->setColor((GetColor(1) & 0xFFFFFF) | uint32_t(alpha) << 24);
  a->bitmap(icon, iconX, 5);
  if (hint <= 0) return;
  const char* text = uiText(710);
  const int w = Font::getFontWidth(FONT_10x12_BOLD, text, -1);
  a->setColor((GetColor(6) & 0xFFFFFF) | uint32_t(hint) << 24);
  a->filledRectangle(iconX - w - 20, 1, unsigned(w + icon.width + 30), unsigned(icon.height + 10));
  a->setColor((GetColor(1) & 0xFFFFFF) | uint32_t(hint) << 24);
  a->string(iconX - w - 5, 8, text, FONT_10x12_BOLD);
}

void Form::printButtons(DisplayAdapter* a) {
  if (!(formFlags & BUTTONS_SHOWN)) return;
  const int y = a->height - kButtonsHeight;
  for (int i = 0; i < 5; ++i) {
    const uint32_t kind = buttons[i].kind;
    if (kind > KEY_EMPTY) continue;
    const int x = 64 * i, centre = x + 32;
    const unsigned boxW = kind == KEY_PICTURE_MARKED ? 62 : (i == 4 ? 64 : 62);
    const bool active = kind == KEY_PICTURE || kind == KEY_TEXT || kind == KEY_EMPTY;
    setColor(a, active ? 2 : 6);
    a->filledRectangle(x, y, boxW, kButtonsHeight);
    if (kind == KEY_EMPTY) continue;
    const bool marked = kind == KEY_TEXT_MARKED || kind == KEY_PICTURE_MARKED;
    setColor(a, kind <= KEY_TEXT ? 3 : marked ? 8 : 7);
    if (kind >= KEY_TEXT && kind <= KEY_TEXT_INACTIVE) {
      if (const String* text = static_cast<const String*>(buttons[i].caption)) {
        const int tw = Font::getFontWidth(FONT_19x22_BOLD, text->data, -1);
        a->string(centre - tw / 2, y + 1, text->data,
                  kind == KEY_TEXT ? Font_Enum(FONT_19x22_BOLD | 8) : Font_Enum(FONT_19x22_BOLD));
      }
    } else if (const Image* image = static_cast<const Image*>(buttons[i].caption)) {
      a->bitmap(*image, centre - image->width / 2, y + 12 - image->height / 2,
                kind == KEY_PICTURE ? 8 : 0);
    }
    if (marked) {
      a->rectangle(x, y, 62, 25);
      a->rectangle(x + 1, y + 1, 60, 23);
    }
  }
}
