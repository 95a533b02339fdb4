#include "devices/formexplorer.h"

#include "devices/devicelist.h"
#include "devices/devicerows.h"
#include "devices/explorerfiles.h"
#include "devices/formfiletransfer.h"
#include "ui/formimagedata.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/formselectfile.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/textcomponents.h"

namespace {

constexpr int16_t kExpTreeWidth = 20;
constexpr int16_t kExpNameWidth = 230;
constexpr int16_t kExpNameWidthBelow = 210;
constexpr int16_t kExpMarkWidth = 30;
constexpr int16_t kExpArrowWidth = 40;
constexpr int kExpIndent = 8;

}  // namespace

Form* (*FormExplorer::pageViewer)(const char* path) = nullptr;

Form* FormExplorer::instance(void*) { return new FormExplorer(config.getModel()); }

FormExplorer::FormExplorer(Model* m)
    : model(m), title_(text(explorer::kMsgTitle)), ok_(text(explorer::kMsgOk)) {
  buttons[4] = {KEY_TEXT, &ok_};
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  buildMenu();
}

void FormExplorer::buildMenu() {
  const int previous = content->focusedIndex;
  content->clearComponents();
  devicelist::takeCopy(model, &copy);
  rows.setSize(0);
  LinkSmall* card = new LinkSmall(text(explorer::kMsgCard), -1, false, 0, 1);
  card->setLinks(false, true);
  card->callback = &FormExplorer::linkClicked;
  card->callbackContext = this;
  content->addComponent(card);
  listDevices();
  if (!content->setFocus(true, previous > 0 ? previous : 0)) content->setFocus(true, 0);
}

void FormExplorer::listDevices() {
  devicelist::walkTree(copy, explorer::listed,
                       [this](const Device& d, uint32_t parent, int depth) { addDeviceRow(d, parent, depth); });
}

void FormExplorer::addDeviceRow(const Device& d, uint32_t parent, int depth) {
  String label;
  devicelist::rowText(d, &label);
  BigRow* row = new BigRow(5);
  if (depth > 0) row->addComponent(new Spacer(-1, 1), int16_t(kExpIndent * depth));
  if (parent != 0) row->addComponent(devicePicture(&Images::TreeL), kExpTreeWidth);
  row->addComponent(new Label(label.data, false, 0, 0),
                    int16_t(depth == 0 ? kExpNameWidth : kExpNameWidthBelow - kExpIndent * depth));
  Buttonbox* presence = devicePicture(devicePresence(d.state));
  row->addComponent(presence, kExpMarkWidth);
  row->addComponent(new Label(">>", true, 12, 0), kExpArrowWidth);
  content->addComponent(row);
  DeviceRow entry;
  entry.id = d.id;
  entry.presence = presence;
  rows.append(entry);
}

bool FormExplorer::timerCallback() {
  if (devicelist::refreshStates(model, copy, rows, [](DeviceRow& row, DeviceState state) {
        row.presence->image = devicePresence(state);
      }))
    buildMenu();
  return true;
}

bool FormExplorer::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    case BTN_ENTER: {
      const int row = content->focusedIndex;
      if (row < 1 || row - 1 >= int(rows.count) || rows[unsigned(row - 1)].id == 0) return false;
      FormManager::instance(nullptr)->addForm(
          new FormFileTransferDialog(model, Model::getDeviceStruct(), rows[unsigned(row - 1)].id), true);
      return true;
    }
    default:
      return false;
  }
}

void FormExplorer::linkClicked(void* context, FormComponent*) {
  FormExplorer* self = static_cast<FormExplorer*>(context);
  if (!self || self->content->focusedIndex < 0) return;
  FormManager* fm = FormManager::instance(nullptr);
  for (;;) {
    // Deleting on the card is for an unlocked transmitter only.
    FormSelectFile* picker = new FormSelectFile(&self->path, "", !config.isLocked(), false, true, true);
    picker->setTitle(&self->title_);
    fm->addForm(picker, true);
    if (fm->result == 0 || self->path.length == 0) break;
    Form* viewer = nullptr;
    switch (explorer::viewerFor(self->path.data)) {
      case explorer::VIEW_PICTURE:
        viewer = new FormImageData(self->path.data);
        break;
      case explorer::VIEW_PAGE:
        viewer = pageViewer ? pageViewer(self->path.data) : nullptr;
        break;
      default:
        break;
    }
    if (viewer) fm->addForm(viewer, true);
  }
  FormComponent::preventDefault();
}
