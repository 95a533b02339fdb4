// What the configuration pages of a bus device do apart from drawing, the same in both
// generations: the page stack followed through links, commands and wizards, the 20 ms exchange
// that reads the description's parameters from the device, writes the user's changes and checks
// the answers, and the values the page items take from and give to the parameters.
#pragma once

#include <stdint.h>

#include "devices/devicesettings.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"

class DeviceStruct;
class FormComponent;
class Model;
struct Device;

class DeviceEditSession {
public:
  static constexpr int kMaxPages = 16;
  static constexpr int kFileStem = 9;          // 8 characters and the terminator
  static constexpr int kAnswerLimit = 22;      // data bytes an answer may carry
  static constexpr int kShortAnswerLimit = 20;
  static constexpr int kMaxRetries = 10;
  static constexpr int16_t kTickMs = 20;
  static constexpr int kExportName = 8;
  static constexpr const char* kExportFolder = "./Export";

  enum : uint8_t {
    LIVE_FAILSAFE = 0x01,
    FAILSAFE_FOCUSED = 0x02,
    FIRMWARE_OUTDATED = 0x04,
    SHORT_REQUESTS = 0x08,
  };
  enum : uint8_t { WRITE_MODE = 2, WRITE_MODE_FAILSAFE = 4, WRITE_MODE_LIVE = 6 };
  enum Failure : uint8_t { NO_FAILURE, DISCONNECTED, READ_FAILED, WRITE_FAILED };
  enum : int {
    kMsgResultBase = 313,
    kMsgNotRecognized = 544,
    kMsgDisconnected = 545,
    kMsgReadFailed = 546,
    kMsgWriteFailed = 547,
    kMsgUpdate = 585,
    kMsgMinimumVersion = 586,
  };

  struct PageEntry {
    uint16_t focus = 0;
    uint8_t page = 0;
    char file[kFileStem] = {};
  };

  // Where a page's components go, in the description's order: while an open row has room an
  // item goes into it (onto the page when the row refuses it); an OPEN_ROW item opens a row
  // for the next `count` items. RowT is the generation's row component.
  template <class RowT>
  struct PageRows {
    RowT* open = nullptr;
    int room = 0;
    // The row the item goes into, or null for the page.
    RowT* rowFor(const GuiParam& item) {
      if (!open || room <= 0 || item.type == GuiParam::OPEN_ROW) return nullptr;
      --room;
      return open;
    }
    // After the item's component is placed: an OPEN_ROW item's row takes the next items.
    void placed(const GuiParam& item, FormComponent* component) {
      if (item.type != GuiParam::OPEN_ROW) return;
      open = static_cast<RowT*>(component);
      room = item.count;
    }
  };

  DeviceEditSession(Model* model, DeviceStruct* devices, uint32_t deviceId);
  virtual ~DeviceEditSession();
  DeviceEditSession(const DeviceEditSession&) = delete;
  DeviceEditSession& operator=(const DeviceEditSession&) = delete;

  // The form's side: the index of the focused page item, closing, and the soft keys after a
  // change of the stack.
  virtual uint16_t focusedItem() = 0;
  virtual void closeEdit() = 0;
  virtual void stackChanged() {}
  // The page built again for the top entry (not as the first build).
  virtual void rebuildPage() = 0;
  // The page content shown (true) or the waiting screen.
  virtual void showContent(bool shown) = 0;

  // The components of the page items, by item index (the form maps them to its own boxes).
  virtual int itemCount() const = 0;
  virtual bool itemFocused(int item) = 0;
  virtual void showItem(int item, bool visible) = 0;
  virtual void showList(int item, int16_t key) = 0;
  virtual void showNumber(int item, const GuiParam& g, const DevParam& p) = 0;
  virtual void showChannel(int item, int8_t channel, const String& caption) = 0;
  virtual void showButton(int item, bool on) = 0;
  virtual void showChartPoint(int item, uint8_t point, int16_t value) = 0;
  virtual void showTime(int item, int32_t milliseconds) = 0;
  virtual void showDate(int item, uint16_t year, uint8_t month, uint8_t day) = 0;
  virtual void showText(int item, const String& text) = 0;
  // An input item's command: its source text and raw value (empty text: no command stored).
  virtual void showInput(int item, const char* source, int16_t value) = 0;

  // True when the model, the table and the device are there (the form opens only then).
  bool devicePresent() const;

  // ---- Page stack ----
  void goToPage(uint8_t page, const char* file);
  void goBackPage();
  void applyWizard(uint8_t wizard);
  // A link's navigation (wizard, reset, page).
  void followLink(const GuiParam& item);
  // A link or command component pressed: a link is followed; for a command item its command
  // is returned (the form confirms and queues it), else null.
  const Command* linkPressed(FormComponent* sender, GuiParam** item);
  // Queues a command's write (after any confirmation the form asked for); the item becomes the
  // pending command.
  void queueCommand(const Command& command, GuiParam& item);

  // ---- Exchange ----
  // Decodes an answer's runs; verify for the answer to a write.
  void readData(const uint8_t* data, uint8_t length, bool verify);
  // One request cycle; true when anything was requested.
  bool requestCycle();
  // The answers and requests of one tick; `stored` tells whether an answer was taken.
  Failure exchange(bool* stored);
  // Frees the table's command slots and returns the text and seconds of the failure's message.
  int failureMessage(Failure failure, int* seconds);
  // The 20 ms step: a pending reload, the exchange, the values of an answer shown and, every
  // fifth tick, the inputs, the visibility and the fail-safe item. 0, or the message of a
  // failure (the caller shows it for `seconds` and closes).
  int step(int* seconds);
  // Every item's component takes its parameter's value (when new or on a reload), the inputs
  // their commands, then the visibility; the content is shown once the values are complete.
  // Callbacks are held meanwhile; the soft keys follow (stackChanged).
  void setValues();
  void applyVisibility();
  // An input item's command from the model into its component (emptied when asked).
  void updateInput(int item, bool clearMissing);
  // Writes a focused fail-safe item's value at once.
  void queueFailsafeValue(const DevParam& p);

  // ---- Page ----
  // Loads the description for the top page; 0 or the reader's result code. `device` receives
  // the device's record (empty when it is gone). The first build checks the firmware version.
  int loadPage(bool firstBuild, Device* device);
  // "Error: <reason>" of a result code.
  static void errorCaption(int result, String* out);
  // "<name>.jsn, Line: <n>" of an error page.
  static void errorLineText(const Device& device, uint32_t line, String* out);
  // "<label> <major hex>.<minor 2 hex>" of the minimum firmware version.
  void minimumVersionText(String* out) const;
  // The channel list: one label an output channel (24 in the model's 24-channel mode, else 16)
  // with the key values 1 to N.
  void buildChannelList();
  // The channel a "channel" label names: the first number among its first 16 characters; 0 none.
  static int labelChannel(const String& text);
  // A label item meant as a channel's name takes the name of the channel its text names (kept
  // when it names none in the list).
  void nameChannelLabel(GuiParam& item) const;
  // True when every readable parameter has a value and at most one change waits; sets the
  // ready flag when none waits.
  bool valuesComplete();

  // ---- Values ----
  static int32_t paramValue(const DevParam* p) { return p ? p->getValue() : 0; }
  // Stores a value edited on the page and marks it to be written.
  static void storeParam(DevParam* p, int32_t value);
  // A number item in a 32-bit box: its bounds pass 16 bits (cut to 16 bits they would cross).
  static bool wideNumber(const GuiParam& item);
  // The value a 32-bit number box shows: a narrow parameter with bounds from 0 upwards reads
  // unsigned.
  int32_t wideNumberValue(const GuiParam& item, const DevParam* p) const;
  // Milliseconds a unit of a time item (decimals 0 to 2).
  static int32_t timeScale(uint8_t decimals);
  // A button's state: the bit (bitNo below 128) or the whole value.
  static bool buttonOn(const GuiParam& item, int32_t value);
  // The value a press of the button stores.
  static int32_t buttonToggled(const GuiParam& item, const DevParam& p);
  // The next parameter of a run: the one at the address after p.
  DevParam* nextInRun(const DevParam* p);
  // The text of a text item from its parameters; false while one of them has no value.
  bool paramText(const GuiParam& item, DevParam* p, String* out);
  // Stores a text into the item's parameters, 0 after its end.
  void storeText(const GuiParam& item, DevParam* p, const String& t);
  // The picture file of a bitmap item: its text plus ".jpg" (ext 4) or ".png" (ext 2), both
  // compressed pictures, or ".bmp" (ext 1); true for a compressed picture.
  static bool bitmapName(const GuiParam& item, String* name);
  // The caption of a channel item: empty without a text, else the text's value.
  void channelCaption(const GuiParam& item, String* out);
  // An edit on the page: stored and written at the next tick.
  void storeEdit(DevParam* p, int32_t value);

  // ---- Edits ----
  // The page item of a component's callback and its parameter; null while the page is being
  // filled. The edit ends with endEdit.
  GuiParam* beginEdit(FormComponent* sender, DevParam** p);
  // A button pressed: its item, with its parameter and the toggled value, and the page busy
  // until the device has answered (setValues); null, and nothing changed, when the page is
  // busy or the device lacks the button's parameter.
  GuiParam* beginButton(FormComponent* sender, DevParam** p, int32_t* value);
  void endEdit(bool stored);
  int componentIndex(FormComponent* c) const;
  GuiParam* itemOf(FormComponent* c) { return settings.getGuiParam(componentIndex(c)); }
  // The component of a page item (null past the table).
  FormComponent* itemComponent(int item) const {
    return item >= 0 && item < int(components.count) ? components[unsigned(item)] : nullptr;
  }

  // ---- Export and import ----
  // The device's name and its first 8 characters as the default export name.
  void exportDefaultName(char* fullName, String* name);
  // The export path of a name ("./Export/<name>.jsn", the folder made); 0, or the message
  // to show (an empty name, a name that would leave the folder).
  int exportPath(const String& name, String* path);
  // After a successful import: all values written again and the page reloaded.
  void imported();

  Model* model;
  DeviceStruct* deviceStruct;
  DeviceSettings settings;
  uint32_t deviceId;
  Vector<PageEntry> pageStack;
  uint8_t wizardPage = 0;
  uint8_t reloadPage = 1;
  uint8_t resetValues = 0;
  uint8_t writesDone = 1;
  int32_t requestCountdown = 0;
  uint8_t tickCounter = 0;
  uint8_t stateFlags = 0;
  GuiParam* pendingCommand = nullptr;
  uint8_t busy = 1;                    // the page is being filled: no component callbacks
  Vector<FormComponent*> components;  // one a page item, owned by the form's page
  Vector<String*> channelNames;
  Vector<int16_t> channelValues;
  uint8_t statusCounter = 0;
  String versionText;

private:
  void updateItem(int index, GuiParam& item);
  bool readPass(bool rereads);
  bool writePass();
};
