/*
 * Sets a model's picture, colour scheme and background picture with its transparency, and previews
 * them at once. The callbacks write each choice to the model between startEditing and
 * finishEditing(true), and printForm draws from the same model fields, so no separate preview
 * state is kept. While the form is open it suppresses the usual background and applies the chosen
 * colour scheme to the whole screen. The destructor takes both back unless the form ran as a step
 * of the set-up sequence.
 */
#include "menus/formimagesettings.h"

#include "model/model.h"
#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/formselectfile.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kIsPercent = 26,
  kIsColorProfile = 619,
  kIsSelectImage = 624,
  kIsBackground = 625,
  kIsTransparency = 626,
  kIsTitle = 627,
};
constexpr uint8_t kIsHelpPage = 49;
constexpr const char* kIsFolder = "./Img";
constexpr const char* kIsFilter = "jpg,jpeg,png";
constexpr Font_Enum kIsFont = FONT_14x18;
constexpr Font_Enum kIsPathFont = FONT_10x12_BOLD;
// The rows inside the content frame's margins; the captions take the room the longest
// translation needs, the picture button and the number the rest.
constexpr int16_t kIsRowWidth = FormImageSettings::kContentWidth - 2 * 5;
// Width of the background caption; its button gets what is left of kIsRowWidth, so a wider caption
// narrows the button.
constexpr int16_t kIsCaptionWidth = 143;
constexpr int16_t kIsTransparencyWidth = 112;

String selectImageText() {
  String t(text(kIsSelectImage));
  t.append(" >>");
  return t;
}

// A picked file's path into the model's field; false when nothing was chosen.
bool pickPicture(String& field) {
  FormManager* fm = FormManager::instance(nullptr);
  if (!fm) return false;
  // The file form starts in this folder and puts its choice into the same string. The field is
  // assigned only after a result other than 0, so cancelling leaves it unchanged.
  String path(kIsFolder);
  fm->addForm(new FormSelectFile(&path, kIsFilter, false, false, false, false), true);
  if (fm->result == 0) return false;
  field.assign(path);
  return true;
}

}  // namespace

// The base class settles model and wizardMode, which buildMenu and the destructor rely on.
FormImageSettings::FormImageSettings(Model* m)
    : SetupStepForm(m), title_(text(kIsTitle)), percent_(text(kIsPercent)) {
  setHelp(kIsHelpPage);
  setTitle(&title_);
  setComponent(new Frame(kContentWidth, int16_t(height), 5, true, true));
  buildMenu();
  // The form draws the background picture itself, as it is being set.
  if (FormManager* fm = FormManager::instance(nullptr)) fm->suppressBackground = 1;
}

FormImageSettings::~FormImageSettings() {
  // Within the sequence the background stays suppressed and the chosen scheme stays on the screen.
  if (wizardMode) return;
  // Outside the sequence the screen goes back to the active model's scheme.
  if (FormManager* fm = FormManager::instance(nullptr)) fm->suppressBackground = 0;
  if (Model* active = config.getModel()) config.setColorProfile(active->colorScheme);
}

// Turns a transparency in percent into an opacity from 0 to 255, clamping the input first. 0 gives
// 255, 100 gives 0, and 50 gives 12750 / 100 = 127, as the division drops the fraction.
uint8_t FormImageSettings::backgroundOpacity(int transparency) {
  if (transparency < 0) transparency = 0;
  if (transparency > 100) transparency = 100;
  return uint8_t((25500 - transparency * 255) / 100);
}

// Creates all rows, including those for the background, whether or not it is switched on;
// showBackgroundRows then decides which are visible.
void FormImageSettings::buildMenu() {
  content->clearComponents();
  imageLink = new LinkSmall(selectImageText(), -1, kIsFont);
  imageLink->callback = selectedIndexChanged;
  imageLink->callbackContext = this;
  content->addComponent(imageLink);

  content->addComponent(new Label(text(kIsColorProfile), kIsFont));
  colorBox = new CharSelectbox(COLOR_PROFILENAMES, kColorProfiles, kIsFont);
  // A scheme number outside the known profiles shows the first entry, without changing the model.
  colorBox->setIndex(model->colorScheme < kColorProfiles ? model->colorScheme : 0);
  colorBox->callback = colorIndexChanged;
  colorBox->callbackContext = this;
  // In a row of its own, so that the row shows the focus as the other lines do.
  Row* colorRow = new Row(1);
  colorRow->addComponent(colorBox, -1);
  content->addComponent(colorRow);
  content->addComponent(new Spacer(-1, 5));
  content->addComponent(new Spacer(-1, 5));

  Row* background = new Row(2);
  background->addComponent(new Label(text(kIsBackground), false, 0, kIsFont), kIsCaptionWidth);
  backgroundButton = new Buttonbox(model->backgroundImage ? &Images::ConfirmSmall : &Images::RejectSmall);
  backgroundButton->toggle = 1;
  backgroundButton->callback = buttonIndexChanged;
  backgroundButton->callbackContext = this;
  background->addComponent(backgroundButton, kIsRowWidth - kIsCaptionWidth);
  content->addComponent(background);

  backgroundLink = new LinkSmall(selectImageText(), -1, kIsFont);
  backgroundLink->callback = selectedIndexChanged;
  backgroundLink->callbackContext = this;
  content->addComponent(backgroundLink);

  transparencyRow = new Row(2);
  transparencyRow->addComponent(new Label(text(kIsTransparency), false, 0, kIsFont), kIsTransparencyWidth);
  transparencyBox = new Intbox(0, 100, int16_t(model->backgroundTransparency), 1, 3, &percent_, kIsFont);
  transparencyBox->boxFlags |= Intbox::NO_LIST_ICON;
  transparencyBox->callback = transparencyIndexChanged;
  transparencyBox->callbackContext = this;
  transparencyRow->addComponent(transparencyBox, kIsRowWidth - kIsTransparencyWidth);
  content->addComponent(transparencyRow);
  // Must come after both background rows exist, since it uses their pointers.
  showBackgroundRows();
  content->setFocus(true, 0);
}

// The rows are hidden rather than removed, so the chosen path and transparency survive switching
// the background off and on.
void FormImageSettings::showBackgroundRows() {
  backgroundLink->setVisible(model->backgroundImage != 0);
  transparencyRow->setVisible(model->backgroundImage != 0);
}

// Serves both picture links: the sender decides between the model's own picture and the
// background.
void FormImageSettings::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* f = static_cast<FormImageSettings*>(context);
  String& field = sender == f->imageLink ? f->model->imagePath : f->model->backgroundImagePath;
  // The choice goes into a local string first, so editing is not open while the file form is shown
  // and a cancel never touches the model.
  String chosen;
  if (!pickPicture(chosen)) return;
  f->model->startEditing();
  field.assign(chosen);
  f->model->finishEditing(true);
}

void FormImageSettings::colorIndexChanged(void* context, FormComponent*) {
  auto* f = static_cast<FormImageSettings*>(context);
  const uint8_t scheme = uint8_t(f->colorBox->index);
  f->model->startEditing();
  f->model->colorScheme = scheme;
  f->model->finishEditing(true);
  // Applied at once so that the user sees the scheme; outside the sequence the destructor later
  // returns to the active model's scheme.
  config.setColorProfile(scheme);
}

// Flips the background between 0 and 1, then brings the button picture and the dependent rows into
// line with the model.
void FormImageSettings::buttonIndexChanged(void* context, FormComponent*) {
  auto* f = static_cast<FormImageSettings*>(context);
  f->model->startEditing();
  f->model->backgroundImage = f->model->backgroundImage ? 0 : 1;
  f->model->finishEditing(true);
  f->backgroundButton->image = f->model->backgroundImage ? &Images::ConfirmSmall : &Images::RejectSmall;
  f->showBackgroundRows();
}

void FormImageSettings::transparencyIndexChanged(void* context, FormComponent*) {
  auto* f = static_cast<FormImageSettings*>(context);
  f->model->startEditing();
  // The box runs from 0 to 100, so the value fits the byte.
  f->model->backgroundTransparency = uint8_t(f->transparencyBox->selectedValue());
  f->model->finishEditing(true);
}

// Outside the sequence F1 has no step to go back to and is left unhandled; all other cases go to
// stepKeys.
bool FormImageSettings::buttonClicked(ButtonCode code, int) {
  if (code == BTN_F1 && !wizardMode) return false;
  return stepKeys(code);
}

// Draws the background first, so that the model picture, its frame and the path lie on top of it.
// A picture that cannot be had is left out.
void FormImageSettings::printForm(DisplayAdapter* a) {
  if (model->backgroundImage && model->backgroundImagePath.length) {
    // The background is centred at its own size. One 40 pixels wider than the display starts at x
    // = -20, so it overhangs equally on both sides.
    Media::MediaImage* bg = GetBgImage(model->backgroundImagePath);
    if (bg && bg->pixels)
      a->bitmap(bg->pixels, (int(a->width) - int(bg->width)) / 2, (int(a->height) - int(bg->height)) / 2,
                int(bg->width), int(bg->height), backgroundOpacity(model->backgroundTransparency), bg->bpp);
  }
  if (!model->imagePath.length) return;
  const int right = int(a->width) - kContentWidth;
  Media::MediaImage* picture = GetModelImage(model->imagePath, 1);
  // Without a picture the path stands at the top of the picture area. With one 80 pixels high,
  // bottom becomes kPictureTop + 82, which clears the frame, and the text starts 2 further down.
  int bottom = kPictureTop;
  if (picture && picture->pixels) {
    const int w = int(picture->width), h = int(picture->height);
    // Centres the picture in the area right of the content: with 120 pixels there and a width of
    // 100 it starts 10 in.
    const int x = kContentWidth + (right - w) / 2;
    a->bitmap(picture->pixels, x, kPictureTop, w, h, 255, picture->bpp);
    a->setColor(kFrameColor);
    // The frame lies one pixel outside the picture on each side, hence the 2 added to width and
    // height.
    a->rectangle(x - 1, kPictureTop - 1, unsigned(w + 2), unsigned(h + 2));
    bottom = kPictureTop + h + 2;
  }
  Form::setColor(a, 1);
  // Centred like the picture. A path wider than the area makes the offset negative, so it then
  // begins left of kContentWidth.
  a->string(kContentWidth + (right - Font::getFontWidth(kIsPathFont, model->imagePath.data, -1)) / 2, bottom + 2,
            model->imagePath, kIsPathFont);
}
