/*
 * Keeps the settings page of one device in step with the device itself. Each call of step rebuilds
 * the page if asked to, takes the answers that have come in, and queues the next request: missing
 * values first, then repeated reads, then changed values. An edit only marks its parameter
 * CHANGED; writePass sends it, and the mark goes when the answer to a write carries the same
 * value. The busy flag keeps the form's own drawing from being taken for edits, and the model and
 * device table are used inside the model's editing bracket.
 */
#include "devices/deviceeditsession.h"

#include <stdio.h>
#include <string.h>

#include "devices/devicecommands.h"
#include "devices/devices.h"
#include "model/model.h"
#include "model/records.h"
#include "runtime/files.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"

namespace {

constexpr uint8_t kDevExLimit = 15;
constexpr int32_t kDevExIdleMs = 1000;
constexpr int32_t kDevExRetryMs = 100;
constexpr int32_t kDevExLiveMs = 40;
constexpr uint8_t kDevExWizardEnd = 0;
constexpr uint8_t kDevExWizardLast = 63;
// Asks goToPage for the page before, whatever its number.
constexpr uint8_t kDevExPageBack = 255;
constexpr int kDevExChannelDigits = 16;

// A request under construction: runs of (address, count[, data]).
struct DevExRequest {
  // Room for eight read headers of three bytes.
  uint8_t data[24] = {};
  uint8_t length = 0;
  uint8_t answer = 0;       // bytes the answer will carry
  int runStart = -1;        // position of the open run's header; -1 none
  uint32_t runEnd = 0;      // address after the open run
};

// Writes a parameter's value in its size, least significant byte first (size 3: zeros).
void devExPutValue(uint8_t* out, const DevParam& p) {
  // Size 2 and value 0x1234 give 34 12.
  for (int i = 0; i < p.size; ++i) out[i] = p.size == 3 ? 0 : uint8_t(p.value >> (8 * i));
}

const String& devExText(int id) { return locale.get(LocaleMessages(id)); }

}  // namespace

DeviceEditSession::DeviceEditSession(Model* m, DeviceStruct* devices, uint32_t id)
    : model(m), deviceStruct(devices), deviceId(id) {}

DeviceEditSession::~DeviceEditSession() {
  // The names were allocated by buildChannelList and belong to the session.
  for (unsigned i = 0; i < channelNames.count; ++i) delete channelNames[i];
}

bool DeviceEditSession::devicePresent() const {
  if (deviceId == 0 || !model || !deviceStruct) return false;
  model->startEditing();
  const bool present = deviceStruct->getDeviceById(deviceId) != nullptr;
  model->finishEditing(false);
  return present;
}

// ---- Page stack ----

void DeviceEditSession::goToPage(uint8_t page, const char* file) {
  // Moves through a stack of pages whose last entry is the one shown. With 1, 2 on the stack, page
  // 1 or 255 goes back to 1, while page 3 makes it 1, 2, 3. Asking for the page already on top
  // leaves the stack alone, unless the entry below is the same page, and just reloads it.
  const unsigned n = pageStack.count;
  if (n && page == pageStack[n - 1].page) {
    if ((n >= 2 && pageStack[n - 2].page == page) || page == kDevExPageBack) pageStack.setSize(n - 1);
  } else if (n && ((n >= 2 && page == pageStack[n - 2].page) || page == kDevExPageBack)) {
    pageStack[n - 1].focus = focusedItem();
    pageStack.setSize(n - 1);
  } else {
    // The focus is kept in the entry being left, before the new one covers it.
    if (n) pageStack[n - 1].focus = focusedItem();
    PageEntry entry;
    entry.page = page;
    // A link without a file name stays in the file of the current page.
    const char* stem = file && file[0] ? file : (n ? pageStack[n - 1].file : "");
    strlcpy(entry.file, stem, sizeof entry.file);
    // A full stack loses its oldest page, so going back then ends one page later than the start.
    if (n >= unsigned(kMaxPages)) {
      for (unsigned i = 1; i < n; ++i) pageStack[i - 1] = pageStack[i];
      pageStack.setSize(n - 1);
    }
    pageStack.append(entry);
  }
  reloadPage = 1;
  stackChanged();
}

void DeviceEditSession::goBackPage() {
  if (pageStack.count > 1) {
    pageStack.setSize(pageStack.count - 1);
    // Coming back to the page where the wizard was entered ends the wizard.
    if (pageStack[pageStack.count - 1].page == wizardPage) wizardPage = 0;
    reloadPage = 1;
  } else if (writesDone) {
    closeEdit();
  }
  stackChanged();
}

void DeviceEditSession::applyWizard(uint8_t wizard) {
  // Only the low seven bits count. Values 1 to 63 remember the current page as the place to return
  // to; 0 drops pages until that one is on top, or the last one is left. Other values do nothing.
  wizard &= 0x7F;
  if (wizard >= 1 && wizard <= kDevExWizardLast) {
    if (pageStack.count) wizardPage = pageStack[pageStack.count - 1].page;
  } else if (wizard == kDevExWizardEnd && wizardPage != 0) {
    while (pageStack.count > 1 && pageStack[pageStack.count - 1].page != wizardPage)
      pageStack.setSize(pageStack.count - 1);
    wizardPage = 0;
  }
}

void DeviceEditSession::followLink(const GuiParam& item) {
  // This must come before goToPage, because it reads the top of the stack as the page that holds
  // the link.
  applyWizard(item.wizard);
  if (item.meaning == GuiParam::MEANING_RESET) reloadPage = resetValues = 1;
  goToPage(item.page, item.file);
}

const Command* DeviceEditSession::linkPressed(FormComponent* sender, GuiParam** item) {
  *item = busy || !sender ? nullptr : itemOf(sender);
  // A link is followed at once and gives null, though its item is still handed out; only a COMMAND
  // item yields a command for the caller to handle.
  if (!*item) return nullptr;
  if ((*item)->type == GuiParam::LINK) followLink(**item);
  return (*item)->type == GuiParam::COMMAND ? settings.getCommandById((*item)->otherId) : nullptr;
}

void DeviceEditSession::queueCommand(const Command& command, GuiParam& item) {
  // secondByte is used as the width of the value, held to 1 to 4 bytes. Command 0x0102 with width
  // 2 and value 300 becomes 02 01 02 2C 01.
  const uint8_t size = command.secondByte < 1 ? 1 : command.secondByte > 4 ? 4 : command.secondByte;
  uint8_t run[7] = {uint8_t(command.commandNumber), uint8_t(command.commandNumber >> 8), size};
  for (int i = 0; i < size; ++i) run[3 + i] = uint8_t(uint32_t(item.value) >> (8 * i));
  model->startEditing();
  deviceStruct->addWriteBufferCommand(run, uint8_t(3 + size), deviceId, kDevExLimit, WRITE_MODE, false);
  model->finishEditing(false);
  // readData needs the item when the answer arrives, for its reset, wizard step and page; a reload
  // in step forgets it.
  pendingCommand = &item;
}

// ---- Answers ----

void DeviceEditSession::readData(const uint8_t* data, uint8_t length, bool verify) {
  // Walks an answer made of runs of address, count and data, where one run may cover several
  // parameters that follow each other. With verify the data is the echo of a write and is only
  // compared, never stored.
  bool decoded = false;
  unsigned pos = 0;
  bool command = false;
  while (length >= 3 && pos + 2 < length && !command) {
    uint16_t addr = uint16_t(data[pos] | data[pos + 1] << 8);
    const unsigned count = data[pos + 2];
    pos += 3;
    unsigned taken = 0;
    while (taken < count) {
      DevParam* p = settings.getDeviceParamByAddr(addr);
      if (!p) {
        // An address that no parameter has marks the answer to a command, and nothing after it is
        // decoded.
        command = true;
        break;
      }
      const unsigned s = p->size;
      // A run that claims more than the answer holds: the rest of the answer is dropped.
      if (pos + s > length) {
        pos = length;
        break;
      }
      // Values of 1, 2 or 4 bytes are put together low byte first; other sizes are stored as 0.
      const bool plain = s == 1 || s == 2 || s == 4;
      uint32_t v = 0;
      for (unsigned i = 0; plain && i < s; ++i) v |= uint32_t(data[pos + i]) << (8 * i);
      if (!verify) p->readCount = 0;  // answered: only asks in a row without an answer count
      if (verify) {
        // Shifting 32 bits by 32 is undefined, hence the separate case for four bytes.
        const uint32_t mask = s >= 4 ? 0xFFFFFFFFu : (1u << (8 * s)) - 1u;
        // The mark goes only if the value is still the one written. When 5 was sent and the user
        // has since set 6, the echo of 5 leaves 6 waiting for the next write.
        if (!plain || (p->value & mask) == v) p->flags = uint16_t(p->flags & ~DevParam::CHANGED);
      } else if (p->flags & DevParam::CHANGED) {
        // A change not yet written stays: the write that follows sends it.
        p->flags = uint16_t((p->flags | DevParam::VALID) & ~DevParam::READ_REQUEST);
      } else {
        // Only a first value or one asked for again is flagged for drawing.
        if (!(p->flags & DevParam::VALID) || (p->flags & DevParam::READ_REQUEST)) p->flags |= DevParam::NEW_VALUE;
        p->value = plain ? v : 0;
        p->flags = uint16_t((p->flags | DevParam::VALID) & ~(DevParam::CHANGED | DevParam::READ_REQUEST));
      }
      decoded = true;
      addr = uint16_t(addr + s);
      pos += s;
      taken += s;
    }
  }
  if (command) {
    if (pendingCommand && pendingCommand->type == GuiParam::COMMAND) {
      GuiParam* item = pendingCommand;
      if (item->meaning == GuiParam::MEANING_RESET) {
        reloadPage = resetValues = 1;
        decoded = true;
      }
      // The wizard step works on the page the command was pressed on, so it precedes the page
      // change.
      applyWizard(item->wizard);
      if (item->page != 0) goToPage(item->page, "");
    }
    pendingCommand = nullptr;
  }
  // After an answer that gave no parameter and was no reset, readPass and writePass go by the
  // shorter limit.
  if (!decoded) stateFlags |= SHORT_REQUESTS;
}

// ---- Requests ----

bool DeviceEditSession::readPass(bool rereads) {
  // Packs wanted parameters into as few runs as it can. The first kind of pass asks for readable
  // values still missing, the other for those marked READ_REQUEST. The result tells whether
  // anything was wanted, even if queueing failed.
  const uint8_t limit = (stateFlags & SHORT_REQUESTS) ? kShortAnswerLimit : kAnswerLimit;
  DevExRequest r;
  bool any = false;
  auto queue = [&]() {
    model->startEditing();
    const bool ok = deviceStruct->addReadBufferCommand(r.data, r.length, deviceId, kDevExLimit);
    model->finishEditing(false);
    // A request that was not accepted is tried again after 100 ms instead of the idle second.
    if (!ok) requestCountdown = kDevExRetryMs;
    r = DevExRequest();
    return ok;
  };
  for (int i = 0; i < settings.paramCount(); ++i) {
    DevParam* p = settings.getDeviceParam(i);
    const bool wanted = rereads ? (p->flags & DevParam::READ_REQUEST) != 0
                                : (p->flags & DevParam::READABLE) && !(p->flags & DevParam::VALID);
    if (!wanted) {
      // A parameter that is not wanted ends the open run but not the request.
      r.runStart = -1;
      continue;
    }
    // A parameter that stays unanswered too often loses READABLE and WRITABLE. valuesComplete then
    // stops waiting for it, so the page can still be shown.
    if (!rereads && ++p->readCount > kMaxRetries) {
      p->flags = uint16_t((p->flags & ~(DevParam::READABLE | DevParam::WRITABLE)) | DevParam::KEEP_C);
      r.runStart = -1;
      continue;
    }
    any = true;
    // Extending a run saves a header: two 2-byte parameters at 0x10 and 0x12 go out as 10 00 04
    // and bring 7 bytes back, where two runs would bring 10. The count must also fit its one byte.
    if (r.runStart >= 0 && p->addr == r.runEnd && r.answer + p->size <= limit &&
        r.data[r.runStart + 2] + p->size <= 255) {
      r.data[r.runStart + 2] = uint8_t(r.data[r.runStart + 2] + p->size);
      r.answer = uint8_t(r.answer + p->size);
      r.runEnd += p->size;
      continue;
    }
    if (r.answer + 3 + p->size <= limit && r.length + 3 <= int(sizeof r.data)) {
      r.runStart = r.length;
      r.data[r.length++] = uint8_t(p->addr);
      r.data[r.length++] = uint8_t(p->addr >> 8);
      r.data[r.length++] = p->size;
      r.answer = uint8_t(r.answer + 3 + p->size);
      r.runEnd = uint32_t(p->addr) + p->size;
      continue;
    }
    // The request is full.
    if (!queue() || rereads) return true;
    --i;  // this parameter starts the next request
  }
  if (r.length) queue();
  return any;
}

bool DeviceEditSession::writePass() {
  // Sends one request with as many changed values as fit. CHANGED is left set here, so a value is
  // sent again in later cycles until readData has seen it confirmed.
  const uint8_t limit = (stateFlags & SHORT_REQUESTS) ? kShortAnswerLimit : kAnswerLimit;
  DevExRequest r;
  bool any = false;
  for (int i = 0; i < settings.paramCount(); ++i) {
    DevParam* p = settings.getDeviceParam(i);
    const uint16_t due = DevParam::VALID | DevParam::WRITABLE | DevParam::CHANGED;
    if ((p->flags & due) != due) {
      r.runStart = -1;
      continue;
    }
    // Stops goBackPage from closing the form until valuesComplete finds no change waiting.
    if (!any) writesDone = 0;
    any = true;
    if (r.runStart >= 0 && p->addr == r.runEnd && r.length + p->size <= limit &&
        r.data[r.runStart + 2] + p->size <= 255) {
      devExPutValue(r.data + r.length, *p);
      r.length = uint8_t(r.length + p->size);
      r.data[r.runStart + 2] = uint8_t(r.data[r.runStart + 2] + p->size);
      r.runEnd += p->size;
      continue;
    }
    // What no longer fits stays CHANGED and goes with a later cycle.
    if (r.length + 3 + p->size > limit) break;
    r.runStart = r.length;
    r.data[r.length++] = uint8_t(p->addr);
    r.data[r.length++] = uint8_t(p->addr >> 8);
    r.data[r.length++] = p->size;
    devExPutValue(r.data + r.length, *p);
    r.length = uint8_t(r.length + p->size);
    r.runEnd = uint32_t(p->addr) + p->size;
  }
  if (!any) return false;
  // While a failsafe item has the focus in live mode, the next cycle follows after 40 ms instead
  // of 100.
  const bool live = (stateFlags & LIVE_FAILSAFE) && (stateFlags & FAILSAFE_FOCUSED);
  model->startEditing();
  deviceStruct->addWriteBufferCommand(r.data, r.length, deviceId, kDevExLimit,
                                      live ? WRITE_MODE_LIVE : WRITE_MODE, false);
  model->finishEditing(false);
  requestCountdown = live ? kDevExLiveMs : kDevExRetryMs;
  return true;
}

bool DeviceEditSession::requestCycle() {
  // Set first, because the passes below may shorten it.
  requestCountdown = kDevExIdleMs;
  if (readPass(false)) return true;
  if (readPass(true)) return true;
  // Writes wait until there is nothing left to read.
  return writePass();
}

void DeviceEditSession::queueFailsafeValue(const DevParam& p) {
  // Three header bytes and up to four bytes of value.
  uint8_t run[7] = {uint8_t(p.addr), uint8_t(p.addr >> 8), p.size};
  devExPutValue(run + 3, p);
  model->startEditing();
  deviceStruct->addWriteBufferCommand(run, uint8_t(3 + p.size), deviceId, 0, WRITE_MODE_FAILSAFE, false);
  model->finishEditing(false);
}

// Takes the read answer, then the write answer, through the same buffer, so each is decoded before
// the next is fetched. If several things fail, the last one found is reported: a failed write
// before a failed read before a lost device.
DeviceEditSession::Failure DeviceEditSession::exchange(bool* stored) {
  Failure failure = NO_FAILURE;
  *stored = false;
  uint8_t answer[CommandSlot::kDataSize];
  uint8_t length = 0, status = 0;
  model->startEditing();
  if (deviceStruct->getDeviceState(deviceId) != DEVICE_ACTIVE) failure = DISCONNECTED;
  const bool readAnswer = deviceStruct->getResponse(bus::kRead, deviceId, answer, &length, &status);
  model->finishEditing(false);
  if (readAnswer) {
    if (status != 0) {
      failure = READ_FAILED;
    } else {
      readData(answer, length, false);
      // An answer frees the way for the next request in this same call.
      requestCountdown = 0;
      *stored = true;
    }
  }
  model->startEditing();
  const bool writeAnswer = deviceStruct->getResponse(bus::kWrite, deviceId, answer, &length, &status);
  model->finishEditing(false);
  if (writeAnswer) {
    if (status != 0) {
      failure = WRITE_FAILED;
    } else {
      readData(answer, length, true);
      requestCountdown = 0;
      *stored = true;
    }
  }
  if (failure == NO_FAILURE) {
    // A refresh that has come due starts a cycle at once, even with the countdown still running.
    const bool refresh = settings.refreshGuiParams(kTickMs);
    if (refresh || requestCountdown <= 0)
      requestCycle();
    else
      requestCountdown -= kTickMs;
  }
  return failure;
}

int DeviceEditSession::failureMessage(Failure failure, int* seconds) {
  model->startEditing();
  deviceStruct->reset(false);
  model->finishEditing(false);
  *seconds = failure == DISCONNECTED ? 1 : 3;
  return failure == WRITE_FAILED ? kMsgWriteFailed : failure == READ_FAILED ? kMsgReadFailed : kMsgDisconnected;
}

// Returns 0, or the id of a message with its seconds when the exchange failed.
int DeviceEditSession::step(int* seconds) {
  if (reloadPage) {
    // Old values are cleared before the page is built and filled.
    if (resetValues) settings.reset();
    rebuildPage();
    setValues();
    requestCountdown = 0;
    pendingCommand = nullptr;
    // Cleared only now: updateItem takes reloadPage as a sign to draw items without a new value
    // too.
    reloadPage = resetValues = 0;
  }
  bool stored = false;
  const Failure failure = exchange(&stored);
  if (failure != NO_FAILURE) return failureMessage(failure, seconds);
  if (stored) setValues();
  // Every fifth call renews the inputs, the visibility and the failsafe focus.
  if (tickCounter == 0) {
    stateFlags = uint8_t(stateFlags & ~FAILSAFE_FOCUSED);
    const int n = itemCount();
    for (int i = 0; i < n; ++i) {
      GuiParam* item = settings.getGuiParam(i);
      if (!item) continue;
      // A command that is gone leaves the old text in place here, whereas setValues blanks it.
      if (item->type == GuiParam::INPUT) updateInput(i, false);
      showItem(i, settings.isGuiItemVisible(*item));
      if (itemFocused(i) && item->meaning == GuiParam::MEANING_FS_VAL &&
          (item->type == GuiParam::LIST || item->type == GuiParam::INT) && item->paramId != 0) {
        if (const DevParam* p = settings.getParamById(item->paramId)) {
          if (stateFlags & LIVE_FAILSAFE) queueFailsafeValue(*p);
          stateFlags |= FAILSAFE_FOCUSED;
        }
      }
    }
    // Live mode ends as soon as the focus is on no failsafe item.
    if (!(stateFlags & FAILSAFE_FOCUSED)) stateFlags = uint8_t(stateFlags & ~LIVE_FAILSAFE);
  }
  tickCounter = uint8_t((tickCounter + 1) % 5);
  return 0;
}

// ---- Showing values ----

void DeviceEditSession::updateItem(int index, GuiParam& item) {
  DevParam* p = settings.getParamById(item.paramId);
  if (!p) return;
  // Buttons and charts are drawn on each call; the other kinds only when due, so a box is not
  // overwritten without a new value.
  const bool due = (p->flags & DevParam::NEW_VALUE) || reloadPage;
  switch (item.type) {
    case GuiParam::BUTTON:
      showButton(index, (p->flags & DevParam::VALID) && buttonOn(item, paramValue(p)));
      return;
    case GuiParam::CHART: {
      p->flags = uint16_t(p->flags & ~DevParam::NEW_VALUE);
      const DevParam* q = p;
      for (int j = 0; q && j < item.count; ++j) {
        // Points without a value yet are passed over, but the walk goes on to the next address.
        if (q->flags & DevParam::VALID) showChartPoint(index, uint8_t(j), int16_t(paramValue(q)));
        q = nextInRun(q);
      }
      return;
    }
    case GuiParam::LIST:
    case GuiParam::INT:
    case GuiParam::CHANNEL:
    case GuiParam::TIME:
    case GuiParam::DATE:
    case GuiParam::TEXT:
      if (!due) return;
      break;
    default:
      return;
  }
  switch (item.type) {
    case GuiParam::LIST:
      showList(index, int16_t(paramValue(p)));
      break;
    case GuiParam::INT:
      showNumber(index, item, *p);
      break;
    case GuiParam::CHANNEL: {
      String caption;
      channelCaption(item, &caption);
      // The low byte is read as signed, so 255 shows channel -1.
      showChannel(index, int8_t(uint8_t(paramValue(p))), caption);
      break;
    }
    case GuiParam::TIME:
      showTime(index, paramValue(p) * timeScale(item.decimals));
      break;
    case GuiParam::DATE: {
      uint16_t year = 0;
      uint8_t month = 0, day = 0;
      getDate(uint16_t(paramValue(p)), &year, &month, &day);
      showDate(index, year, month, day);
      break;
    }
    default: {
      String t;
      if (paramText(item, p, &t)) showText(index, t);
      break;
    }
  }
  p->flags = uint16_t(p->flags & ~DevParam::NEW_VALUE);
}

void DeviceEditSession::updateInput(int index, bool clearMissing) {
  const GuiParam* item = settings.getGuiParam(index);
  const Command* command = item ? settings.getCommandById(item->otherId) : nullptr;
  char source[10] = {};
  int16_t value = 0;
  bool found = false;
  // Text and value are copied inside the bracket and drawn after it.
  model->startEditing();
  if (const DeviceControlCommand* dc = command ? model->getDeviceCommandByCommandId(*command) : nullptr) {
    dc->getDescription(source, int(sizeof source));
    value = int16_t(dc->getRawValue());
    found = true;
  }
  model->finishEditing(false);
  if (found || clearMissing) showInput(index, source, value);
}

void DeviceEditSession::applyVisibility() {
  const int n = itemCount();
  for (int i = 0; i < n; ++i) {
    const GuiParam* item = settings.getGuiParam(i);
    if (item) showItem(i, settings.isGuiItemVisible(*item));
  }
}

void DeviceEditSession::setValues() {
  // Filling the boxes may report changes; with busy set, beginEdit and beginButton turn them down.
  busy = 1;
  const int n = itemCount();
  for (int i = 0; i < n; ++i) {
    GuiParam* item = settings.getGuiParam(i);
    if (item && item->type != GuiParam::INPUT && item->hasParam()) updateItem(i, *item);
  }
  for (int i = 0; i < n; ++i) {
    GuiParam* item = settings.getGuiParam(i);
    if (item && item->type == GuiParam::INPUT) updateInput(i, true);
  }
  applyVisibility();
  showContent(valuesComplete());
  busy = 0;
  stackChanged();
}

// ---- Edits ----

int DeviceEditSession::componentIndex(FormComponent* c) const {
  for (unsigned i = 0; i < components.count; ++i)
    if (components[i] == c) return int(i);
  return -1;
}

// Opens an edit. A non-null result leaves busy set, so the caller must finish with endEdit; on
// null there is nothing to end. The parameter can be null even when the item is not.
GuiParam* DeviceEditSession::beginEdit(FormComponent* sender, DevParam** p) {
  *p = nullptr;
  if (busy) return nullptr;
  GuiParam* item = itemOf(sender);
  if (!item) return nullptr;
  busy = 1;
  item->refreshTimer = 0;
  *p = settings.getParamById(item->paramId);
  return item;
}

// Like beginEdit, but it needs a button with a parameter and also works out the value to store.
GuiParam* DeviceEditSession::beginButton(FormComponent* sender, DevParam** p, int32_t* value) {
  *p = nullptr;
  if (busy) return nullptr;
  GuiParam* item = itemOf(sender);
  DevParam* param = item && item->type == GuiParam::BUTTON ? settings.getParamById(item->paramId) : nullptr;
  if (!param) return nullptr;
  busy = 1;
  *p = param;
  *value = buttonToggled(*item, *param);
  return item;
}

void DeviceEditSession::endEdit(bool stored) {
  // Which items show can depend on the value just stored.
  if (stored) applyVisibility();
  busy = 0;
}

// ---- Page ----

int DeviceEditSession::loadPage(bool firstBuild, Device* device) {
  // Returns -1 when the device has left the table, 0 on success, otherwise the code from loading
  // the settings.
  const PageEntry top = pageStack.count ? pageStack[pageStack.count - 1] : PageEntry();
  *device = Device();
  model->startEditing();
  const Device* d = deviceStruct->getDeviceById(deviceId);
  // The copy lets loading run after the bracket has closed.
  if (d) *device = *d;
  model->finishEditing(false);
  if (!d) return -1;
  const int result = settings.loadAllSettings(*device, top.page, top.file, firstBuild);
  if (result == 0 && firstBuild) {
    // The low part counts only when the high parts are equal: 1.1F is older than 1.20, but 2.00 is
    // not.
    const bool older = device->verH < settings.reqVerH ||
                       (device->verH == settings.reqVerH && device->verL < settings.reqVerL);
    stateFlags = uint8_t(older ? stateFlags | FIRMWARE_OUTDATED : stateFlags & ~FIRMWARE_OUTDATED);
  }
  return result;
}

void DeviceEditSession::errorCaption(int result, String* out) {
  out->assign("Error: ");
  out->append(devExText(result == 5 ? kMsgNotRecognized : kMsgResultBase + result));
}

void DeviceEditSession::errorLineText(const Device& device, uint32_t line, String* out) {
  char name[Device::kNameSize];
  memcpy(name, device.name, sizeof name);
  name[Device::kNameSize - 1] = 0;
  out->assign(name);
  out->append(".jsn, Line: ");
  out->uint2string(line, 0, 0, '.', false);
}

void DeviceEditSession::minimumVersionText(String* out) const {
  out->assign(devExText(kMsgMinimumVersion));
  char v[16];
  // Both parts print in hexadecimal, so 1 and 0x05 give " 1.05".
  snprintf(v, sizeof v, " %X.%02X", unsigned(settings.reqVerH), unsigned(settings.reqVerL));
  out->append(v);
}

void DeviceEditSession::buildChannelList() {
  Vector<String*>* names = &channelNames;
  Vector<int16_t>* values = &channelValues;
  model->startEditing();
  const int channels = devicecommands::channelCount(model);
  // Entry n names channel n + 1. Entries are added to whatever the lists already hold.
  for (int n = 0; n < channels; ++n) {
    String* name = new String();
    devicecommands::channelText(model, n, name);
    names->append(name);
    values->append(int16_t(n + 1));
  }
  model->finishEditing(false);
}

void DeviceEditSession::nameChannelLabel(GuiParam& item) const {
  if (item.meaning != GuiParam::MEANING_CHANNEL) return;
  // Needs the list from buildChannelList: a label with the number 3 becomes the third name, and a
  // number outside the list leaves the text as it is.
  const int n = labelChannel(item.text);
  if (n >= 1 && n <= int(channelNames.count)) item.text.assign(*channelNames[unsigned(n - 1)]);
}

int DeviceEditSession::labelChannel(const String& text) {
  const char* t = text.data ? text.data : "";
  for (int i = 0; i < kDevExChannelDigits && t[i]; ++i) {
    if (t[i] < '0' || t[i] > '9') continue;
    // The first number within the first 16 characters counts, so "CH 12 A 3" gives 12; the bound
    // on n keeps long digit strings from overflowing.
    int n = 0;
    while (i < kDevExChannelDigits && t[i] >= '0' && t[i] <= '9' && n < 100000) n = n * 10 + (t[i++] - '0');
    return n;
  }
  return 0;
}

bool DeviceEditSession::valuesComplete() {
  bool complete = true;
  int waiting = 0;
  for (int i = 0; i < settings.paramCount(); ++i) {
    const DevParam* p = settings.getDeviceParam(i);
    if ((p->flags & DevParam::READABLE) && !(p->flags & DevParam::VALID)) complete = false;
    if ((p->flags & DevParam::WRITABLE) && (p->flags & DevParam::CHANGED)) ++waiting;
  }
  // This side effect is what later lets goBackPage close the form.
  if (waiting == 0) writesDone = 1;
  // One waiting change is allowed, so the page stays up while a single edit is being written.
  return complete && waiting <= 1;
}

// ---- Values ----

void DeviceEditSession::storeParam(DevParam* p, int32_t value) {
  p->storeValue(value);
  // VALID is set too, because writePass skips a parameter without it, even one never read.
  p->flags |= DevParam::CHANGED | DevParam::VALID;
}

bool DeviceEditSession::wideNumber(const GuiParam& item) {
  // Bounds a 16-bit box cannot hold would be cut to their low 16 bits (a range of 0 to 40000
  // would become 0 to -25536): such an item takes the 32-bit box whatever its width.
  return item.minimum < INT16_MIN || item.maximum > INT16_MAX;
}

int32_t DeviceEditSession::wideNumberValue(const GuiParam& item, const DevParam* p) const {
  if (!p) return 0;
  // With a minimum of 0 or more, short values are read as unsigned: 0xFFFE in two bytes gives
  // 65534.
  if (item.minimum >= 0 && !(p->flags & DevParam::FLOAT) && (p->flags & DevParam::VALID) && (p->size == 1 || p->size == 2))
    return int32_t(p->size == 1 ? uint8_t(p->value) : uint16_t(p->value));
  return p->getValue();
}

// The factor that turns a value into thousandths: 25 with one decimal gives 2500.
int32_t DeviceEditSession::timeScale(uint8_t decimals) {
  switch (decimals) {
    case 0: return 1000;
    case 1: return 100;
    case 2: return 10;
    default: return 1;
  }
}

bool DeviceEditSession::buttonOn(const GuiParam& item, int32_t value) {
  // Numbers below 128 pick a bit, counted modulo 32, so 35 tests bit 3; from 128 up the whole
  // value decides.
  if (item.bitNo < 128) return ((uint32_t(value) >> (item.bitNo % 32)) & 1u) != 0;
  return value != 0;
}

int32_t DeviceEditSession::buttonToggled(const GuiParam& item, const DevParam& p) {
  // A value not yet read counts as off, so the press turns it on.
  if (!(p.flags & DevParam::VALID)) return item.bitNo < 128 ? int32_t(1u << (item.bitNo % 32)) : 1;
  // Only the item's own bit changes: value 5 with bit 1 becomes 7.
  if (item.bitNo < 128) return int32_t(uint32_t(paramValue(&p)) ^ (1u << (item.bitNo % 32)));
  return paramValue(&p) == 0 ? 1 : 0;
}

DevParam* DeviceEditSession::nextInRun(const DevParam* p) {
  const uint32_t next = uint32_t(p->addr) + p->size;
  // Null past the end of the address range; callers stop their walk there.
  return next > 0xFFFF ? nullptr : settings.getDeviceParamByAddr(uint16_t(next));
}

bool DeviceEditSession::paramText(const GuiParam& item, DevParam* p, String* out) {
  out->clear();
  const DevParam* q = p;
  for (int j = 0; q && j < item.count; ++j) {
    // False as soon as a character before the end has not been read, and out may then hold part of
    // the text.
    if (!(q->flags & DevParam::VALID)) return false;
    const int32_t ch = paramValue(q);
    if (ch == 0) break;
    out->append(char(ch));
    q = nextInRun(q);
  }
  return true;
}

void DeviceEditSession::storeText(const GuiParam& item, DevParam* p, const String& t) {
  DevParam* q = p;
  for (int i = 0; q && i < item.count; ++i) {
    // Places after the text are filled with 0, which removes the rest of a longer old text. A text
    // that takes every place has no closing 0; paramText then stops at the count.
    const int32_t ch = i < int(t.length) ? int32_t(int8_t(t.data[i])) : 0;
    storeParam(q, ch);
    q = nextInRun(q);
  }
}

bool DeviceEditSession::bitmapName(const GuiParam& item, String* name) {
  name->assign(item.text);
  // With several bits set, .jpg goes before .png and .png before .bmp; the result is true for the
  // first two.
  if (item.ext & 4) name->append(".jpg");
  else if (item.ext & 2) name->append(".png");
  else if (item.ext & 1) name->append(".bmp");
  return (item.ext & 6) != 0;
}

void DeviceEditSession::channelCaption(const GuiParam& item, String* out) {
  out->clear();
  if (!item.text.length) return;
  const int32_t r = settings.parseExpr(item.text);
  // For a result of 40, prop 0 gives "OK", prop 1 "40%" and other values "40".
  if (item.prop == 0) {
    out->assign(r > 0 ? "OK" : "X");
  } else {
    out->int2string(r, 0, 0, '.', false);
    if (item.prop == 1) out->append("%");
  }
}

void DeviceEditSession::storeEdit(DevParam* p, int32_t value) {
  storeParam(p, value);
  // The next step can then send the change without waiting out the countdown.
  requestCountdown = 0;
}

// ---- Export and import ----

void DeviceEditSession::exportDefaultName(char* fullName, String* name) {
  // fullName must have room for kNameSize bytes; it stays empty when the device is not in the
  // table.
  memset(fullName, 0, Device::kNameSize);
  model->startEditing();
  if (const Device* d = deviceStruct->getDeviceById(deviceId)) memcpy(fullName, d->name, Device::kNameSize);
  model->finishEditing(false);
  fullName[Device::kNameSize - 1] = 0;
  name->assign(fullName);
  name->stripLength(kExportName);
}

// Returns 0 with the path filled in, or a message id with the path untouched.
int DeviceEditSession::exportPath(const String& name, String* path) {
  if (name.length == 0) return kMsgWriteFailed;
  // The entered name must stay inside the export folder.
  if (!isSafeDeviceFileName(name.data)) return kMsgResultBase + 7;
  createDir(kExportFolder);
  path->assign(kExportFolder);
  path->append('/');
  path->append(name);
  path->append(".jsn");
  return 0;
}

void DeviceEditSession::imported() {
  requestCountdown = 0;
  // resetValues is not set here, so this reload by itself does not clear the values.
  reloadPage = 1;
}
