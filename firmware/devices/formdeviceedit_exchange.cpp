// The device configuration form's page stack (links, commands, wizards) and its exchange with
// the device: read requests for parameters without a value and for refreshed items, write
// requests for changed parameters, and the answers stored or checked.
#include <string.h>

#include "devices/devices.h"
#include "devices/formdeviceedit.h"
#include "menus/setupstep.h"
#include "model/model.h"
#include "runtime/fwmath.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"

namespace {

enum : int {
  kDevExMsgApplyChanges = 360,
  kDevExMsgDisconnected = 545,
  kDevExMsgReadFailed = 546,
  kDevExMsgWriteFailed = 547,
};

constexpr uint8_t kDevExLimit = 15;
constexpr int32_t kDevExIdleMs = 1000;
constexpr int32_t kDevExRetryMs = 100;
constexpr int32_t kDevExLiveMs = 40;
constexpr uint8_t kDevExWizardEnd = 0;
constexpr uint8_t kDevExWizardLast = 63;
constexpr uint8_t kDevExPageBack = 255;

// A request under construction: runs of (address, count[, data]).
struct DevExRequest {
  uint8_t data[24] = {};
  uint8_t length = 0;
  uint8_t answer = 0;       // bytes the answer will carry
  int runStart = -1;        // position of the open run's header; -1 none
  uint32_t runEnd = 0;      // address after the open run
};

// Writes a parameter's value in its size, least significant byte first (size 3: zeros).
void devExPutValue(uint8_t* out, const DevParam& p) {
  for (int i = 0; i < p.size; ++i) out[i] = p.size == 3 ? 0 : uint8_t(p.value >> (8 * i));
}

}  // namespace

// ---- Page stack ----

uint16_t FormDeviceEdit::focusedItem() {
  for (FormComponent* c = getFocusedComponent(); c && c != this; c = c->parent) {
    const int at = componentIndex(c);
    if (at >= 0) return uint16_t(at);
  }
  return 0;
}

void FormDeviceEdit::goToPage(uint8_t page, const char* file) {
  const unsigned n = pageStack.count;
  if (n && page == pageStack[n - 1].page) {
    if ((n >= 2 && pageStack[n - 2].page == page) || page == kDevExPageBack) pageStack.setSize(n - 1);
  } else if (n && ((n >= 2 && page == pageStack[n - 2].page) || page == kDevExPageBack)) {
    pageStack[n - 1].focus = focusedItem();
    pageStack.setSize(n - 1);
  } else {
    if (n) pageStack[n - 1].focus = focusedItem();
    PageEntry entry;
    entry.page = page;
    const char* stem = file && file[0] ? file : (n ? pageStack[n - 1].file : "");
    strlcpy(entry.file, stem, sizeof entry.file);
    if (n >= unsigned(kMaxPages)) {
      for (unsigned i = 1; i < n; ++i) pageStack[i - 1] = pageStack[i];
      pageStack.setSize(n - 1);
    }
    pageStack.append(entry);
  }
  reloadPage = 1;
  checkButtons();
}

void FormDeviceEdit::goBackPage() {
  if (pageStack.count > 1) {
    pageStack.setSize(pageStack.count - 1);
    if (pageStack[pageStack.count - 1].page == wizardPage) wizardPage = 0;
    reloadPage = 1;
  } else if (writesDone) {
    Form::removeForm();
  }
  checkButtons();
}

void FormDeviceEdit::applyWizard(uint8_t wizard) {
  wizard &= 0x7F;
  if (wizard >= 1 && wizard <= kDevExWizardLast) {
    if (pageStack.count) wizardPage = pageStack[pageStack.count - 1].page;
  } else if (wizard == kDevExWizardEnd && wizardPage != 0) {
    while (pageStack.count > 1 && pageStack[pageStack.count - 1].page != wizardPage)
      pageStack.setSize(pageStack.count - 1);
    wizardPage = 0;
  }
}

void FormDeviceEdit::LinkClicked(void* context, FormComponent* sender) {
  FormDeviceEdit* self = static_cast<FormDeviceEdit*>(context);
  if (!self || !sender || self->busy) return;
  GuiParam* item = self->itemOf(sender);
  if (!item) return;
  if (item->type == GuiParam::LINK) {
    self->applyWizard(item->wizard);
    if (item->meaning == GuiParam::MEANING_RESET) self->reloadPage = self->resetValues = 1;
    self->goToPage(item->page, item->file);
  } else if (item->type == GuiParam::COMMAND) {
    self->sendCommand(*item);
  }
}

void FormDeviceEdit::sendCommand(GuiParam& item) {
  const Command* command = settings.getCommandById(item.otherId);
  if (!command) return;
  if (command->flags & Command::CONFIRM) {
    FormManager* fm = FormManager::instance();
    fm->addForm(new FormYesNo(&text(kDevExMsgApplyChanges), &command->label, nullptr, 0, false, 0), true);
    if (fm->formResult == 0) return;
  }
  const uint8_t size = command->secondByte < 1 ? 1 : command->secondByte > 4 ? 4 : command->secondByte;
  uint8_t run[7] = {uint8_t(command->commandNumber), uint8_t(command->commandNumber >> 8), size};
  for (int i = 0; i < size; ++i) run[3 + i] = uint8_t(uint32_t(item.value) >> (8 * i));
  model->startEditing();
  deviceStruct->addWriteBufferCommand(run, uint8_t(3 + size), deviceId, kDevExLimit, WRITE_MODE, false);
  model->finishEditing(false);
  Form::setStatusMessage(&command->label, 2);
  pendingCommand = &item;
}

// ---- Answers ----

void FormDeviceEdit::readData(const uint8_t* data, uint8_t length, bool verify) {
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
        command = true;
        break;
      }
      const unsigned s = p->size;
      // A run that claims more than the answer holds: the rest of the answer is dropped.
      if (pos + s > length) {
        pos = length;
        break;
      }
      const bool plain = s == 1 || s == 2 || s == 4;
      uint32_t v = 0;
      for (unsigned i = 0; plain && i < s; ++i) v |= uint32_t(data[pos + i]) << (8 * i);
      if (!verify) p->readCount = 0;  // answered: only asks in a row without an answer count
      if (verify) {
        const uint32_t mask = s >= 4 ? 0xFFFFFFFFu : (1u << (8 * s)) - 1u;
        if (!plain || (p->value & mask) == v) p->flags = uint16_t(p->flags & ~DevParam::CHANGED);
      } else if (p->flags & DevParam::CHANGED) {
        // A change not yet written stays: the write that follows sends it.
        p->flags = uint16_t((p->flags | DevParam::VALID) & ~DevParam::READ_REQUEST);
      } else {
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
      applyWizard(item->wizard);
      if (item->page != 0) goToPage(item->page, "");
    }
    pendingCommand = nullptr;
  }
  if (!decoded) stateFlags |= SHORT_REQUESTS;
}

// ---- Requests ----

bool FormDeviceEdit::readPass(bool rereads) {
  const uint8_t limit = (stateFlags & SHORT_REQUESTS) ? kShortAnswerLimit : kAnswerLimit;
  DevExRequest r;
  bool any = false;
  auto queue = [&]() {
    model->startEditing();
    const bool ok = deviceStruct->addReadBufferCommand(r.data, r.length, deviceId, kDevExLimit);
    model->finishEditing(false);
    if (!ok) requestCountdown = kDevExRetryMs;
    r = DevExRequest();
    return ok;
  };
  for (int i = 0; i < settings.paramCount(); ++i) {
    DevParam* p = settings.getDeviceParam(i);
    const bool wanted = rereads ? (p->flags & DevParam::READ_REQUEST) != 0
                                : (p->flags & DevParam::READABLE) && !(p->flags & DevParam::VALID);
    if (!wanted) {
      r.runStart = -1;
      continue;
    }
    if (!rereads && ++p->readCount > kMaxRetries) {
      p->flags = uint16_t((p->flags & ~(DevParam::READABLE | DevParam::WRITABLE)) | DevParam::KEEP_C);
      r.runStart = -1;
      continue;
    }
    any = true;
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

bool FormDeviceEdit::writePass() {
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
  const bool live = (stateFlags & LIVE_FAILSAFE) && (stateFlags & FAILSAFE_FOCUSED);
  model->startEditing();
  deviceStruct->addWriteBufferCommand(r.data, r.length, deviceId, kDevExLimit,
                                      live ? WRITE_MODE_LIVE : WRITE_MODE, false);
  model->finishEditing(false);
  requestCountdown = live ? kDevExLiveMs : kDevExRetryMs;
  return true;
}

bool FormDeviceEdit::requestCycle() {
  requestCountdown = kDevExIdleMs;
  if (readPass(false)) return true;
  if (readPass(true)) return true;
  return writePass();
}

void FormDeviceEdit::queueFailsafeValue(const DevParam& p) {
  uint8_t run[7] = {uint8_t(p.addr), uint8_t(p.addr >> 8), p.size};
  devExPutValue(run + 3, p);
  model->startEditing();
  deviceStruct->addWriteBufferCommand(run, uint8_t(3 + p.size), deviceId, 0, WRITE_MODE_FAILSAFE, false);
  model->finishEditing(false);
}

// ---- The 20 ms step ----

bool FormDeviceEdit::timerCallback() {
  // A form whose device was not there when it opened is closing: it exchanges nothing.
  if (!model || !deviceStruct || pageStack.count == 0) return false;
  if (reloadPage) {
    if (resetValues) settings.reset();
    if (pageStack.count) buildMenu(false);
    setValues();
    requestCountdown = 0;
    pendingCommand = nullptr;
    reloadPage = resetValues = 0;
  }
  enum { NONE, DISCONNECTED, READ_FAILED, WRITE_FAILED } failure = NONE;
  bool stored = false;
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
      requestCountdown = 0;
      stored = true;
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
      stored = true;
    }
  }
  if (failure == NONE) {
    const bool refresh = settings.refreshGuiParams(kTickMs);
    if (refresh || requestCountdown <= 0)
      requestCycle();
    else
      requestCountdown -= kTickMs;
  }
  if (failure != NONE) {
    const int message = failure == WRITE_FAILED  ? kDevExMsgWriteFailed
                        : failure == READ_FAILED ? kDevExMsgReadFailed
                                                 : kDevExMsgDisconnected;
    Form::setStatusMessage(&text(message), failure == DISCONNECTED ? 1 : 3);
    model->startEditing();
    deviceStruct->reset(false);
    model->finishEditing(false);
    Form::removeForm();
    return true;
  }
  if (stored) setValues();

  if (tickCounter == 0) {
    stateFlags = uint8_t(stateFlags & ~FAILSAFE_FOCUSED);
    for (unsigned i = 0; i < components.count; ++i) {
      GuiParam* item = settings.getGuiParam(int(i));
      if (!item) continue;
      FormComponent* c = components[i];
      if (item->type == GuiParam::INPUT) updateInputBox(*item, c, false);
      c->setVisible(settings.isGuiItemVisible(*item));
      if (c->hasFocus() && item->meaning == GuiParam::MEANING_FS_VAL &&
          (item->type == GuiParam::LIST || item->type == GuiParam::INT) && item->paramId != 0) {
        const DevParam* p = settings.getParamById(item->paramId);
        if (p) {
          if (stateFlags & LIVE_FAILSAFE) queueFailsafeValue(*p);
          stateFlags |= FAILSAFE_FOCUSED;
        }
      }
    }
    if (!(stateFlags & FAILSAFE_FOCUSED)) stateFlags = uint8_t(stateFlags & ~LIVE_FAILSAFE);
  }
  tickCounter = uint8_t((tickCounter + 1) % 5);
  checkButtons();
  return stored;
}
