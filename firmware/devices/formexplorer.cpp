/*
 * Lists the devices accepted by explorer::listed below a link to the storage card, and opens the
 * file browser of the one chosen. buildMenu copies the table into snapshot and builds the tree
 * from the copy; the link comes first, so child n belongs to rows[n - 1]. The timer compares the
 * live table with snapshot and either rebuilds the page or just updates the presence marks.
 */
#include "devices/formexplorer.h"

#include <stdio.h>
#include <string.h>

#include "devices/devicelist.h"
#include "devices/explorerfiles.h"
#include "devices/formfiletransfer.h"
#include "menus/setupstep.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "system/formmainpage.h"
#include "ui/formmanager.h"
#include "ui/formselectfile.h"
#include "system/systemimages.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"

namespace {

enum : int { kExpMsgOk = 10, kExpMsgTitle = 704, kExpMsgCard = 708 };

const Image* explorerPresence(DeviceState state) {
  return state == DEVICE_ACTIVE ? &Images::ConfirmSmall : &Images::RejectSmall;
}

}  // namespace

Form* FormExplorer::instance(void*) { return new FormExplorer(config.getModel()); }

FormExplorer::FormExplorer(Model* m) : model(m) {
  setTitle(&text(kExpMsgTitle));
  setButton(4, SOFTKEY_TEXT, &text(kExpMsgOk));
  buildMenu();
}

void FormExplorer::rowText(const Device& d, String* out) {
  char name[Device::kNameSize];
  memcpy(name, d.name, sizeof name);
  // A name that fills the whole array would have no terminator, so the last byte of the copy is
  // made one.
  name[Device::kNameSize - 1] = 0;
  // Padding lines up the port numbers: "Rx" on port 3 becomes "Rx", twelve spaces and "[3]". A
  // name longer than kNameColumns is not cut.
  out->assign(name);
  while (out->length < kNameColumns) out->append(' ');
  if (d.port != 0) {
    // Holds seven characters and the terminator, enough for "[65535]".
    char n[8];
    snprintf(n, sizeof n, "[%u]", unsigned(d.port));
    out->append(n);
  }
}

void FormExplorer::buildMenu() {
  const int previous = focusIndex;
  snapshot.setSize(0);
  DeviceStruct* table = Model::getDeviceStruct();
  // The records are copied inside the edit, so the layout below can work without the table.
  if (model) model->startEditing();
  for (int i = 0; i < table->deviceCount(); ++i)
    if (const Device* d = table->getDevice(i)) snapshot.append(*d);
  if (model) model->finishEditing(false);
  rows.setSize(0);
  clearComponents();
  LinkSmall* card = new LinkSmall(text(kExpMsgCard), false, 10, Font::getFont(1));
  card->setChangeCallback(&FormExplorer::linkClicked, this);
  addComponent(card);
  listDevices();
  int want = previous < 0 ? 0 : previous;
  // The list may have shrunk: a previous index of 5 with four children becomes 3, and the loop
  // then tries 3, 2 and 1 until one takes the focus.
  if (want >= children.count) want = children.count - 1;
  while (want > 0 && !focusFront(want)) --want;
  // The loop never tries index 0, so the card link is focused here.
  if (want == 0) focusFront(0);
}

void FormExplorer::listDevices() {
  devicelist::walkTree(snapshot, explorer::listed,
                       [this](const Device& d, uint32_t parent, int depth) { addDeviceRow(d, parent, depth); });
}

// The parent given by the walk is not used; the tree picture follows the parent stored in the
// record, while the indent follows the depth.
void FormExplorer::addDeviceRow(const Device& d, uint32_t, int depth) {
  Row* row = new Row();
  if (depth > 0) row->addComponent(new Spacer(int16_t(8 * depth), 1), int16_t(8 * depth));
  if (d.parent != 0) row->addComponent(new PanelPicture(&Images::TreeL, 20, 20, false), 20);
  String name;
  rowText(d, &name);
  Label* label = new Label(name.data, false, 10, Font::getFont(0));
  label->disableFocus(true);
  row->addComponent(label);
  PanelPicture* presence = new PanelPicture(explorerPresence(d.state), 20, 20, false);
  row->addComponent(presence, 20);
  Label* arrow = new Label(">>", true, 12, Font::getFont(0));
  arrow->disableFocus(true);
  row->addComponent(arrow);
  addComponent(row);
  DeviceRow entry;
  entry.id = d.id;
  // Kept so that the timer can change the mark without rebuilding the row.
  entry.presence = presence;
  rows.append(entry);
}

bool FormExplorer::timerCallback() {
  DeviceStruct* table = Model::getDeviceStruct();
  if (model) model->startEditing();
  // Devices are compared position by position, so two that trade places count as a change as well
  // as one added, removed or replaced. The first difference ends the loop.
  bool changed = table->deviceCount() != int(snapshot.count);
  for (unsigned i = 0; !changed && i < snapshot.count; ++i) {
    const Device* d = table->getDevice(int(i));
    changed = !d || d->id != snapshot[i].id || d->hw != snapshot[i].hw;
  }
  if (!changed)
    for (unsigned i = 0; i < rows.count; ++i)
      rows[i].presence->picture = explorerPresence(table->getDeviceState(rows[i].id));
  if (model) model->finishEditing(false);
  // buildMenu starts an edit of its own, so it is called after this one is finished.
  if (changed) buildMenu();
  return true;
}

bool FormExplorer::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    case BUTTON_ENTER:
      // Index 0 is the card link, which has no entry in rows; focus index 3 means rows[2].
      if (focusIndex >= 1 && focusIndex - 1 < int(rows.count)) {
        const uint32_t id = rows[unsigned(focusIndex - 1)].id;
        FormManager::instance()->addForm(new FormFileTransferDialog(model, Model::getDeviceStruct(), id), true);
        return true;
      }
      return false;
    default:
      return false;
  }
}

void FormExplorer::linkClicked(void* context, FormComponent*) {
  FormExplorer* self = static_cast<FormExplorer*>(context);
  if (!self || self->focusIndex < 0) return;
  FormManager* fm = FormManager::instance();
  // Cancelling or an empty path ends the loop. The path is a member, so it outlives each picker
  // and is handed to the next one.
  for (;;) {
    FormSelectFile* picker = new FormSelectFile(&self->path, "", true, false, true, true);
    picker->setTitle(&text(kExpMsgTitle));
    fm->addForm(picker, true);
    if (fm->formResult == 0 || self->path.length == 0) return;
    // Sound files and other files bring the picker back; so do pictures and pages for now,
    // as the program has no picture or page viewer yet.
  }
}
