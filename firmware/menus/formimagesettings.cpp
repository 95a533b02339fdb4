/*
 * Edits the pictures, transparencies and colour profile of a model, writing each change to the
 * model at once instead of on leaving. buildMenu creates the controls and keeps pointers to those
 * that the static callbacks must read or update; callbacks shared by two controls tell them apart
 * by the sender. The model picture is fetched for each drawing, while the background is kept as a
 * thumbnail that must be rebuilt when its path changes. The chosen colour profile takes effect
 * immediately, and remove puts back that of the configured model unless the form is a step of a
 * sequence.
 */
#include "menus/formimagesettings.h"

#include "runtime/config.h"
#include "runtime/locale.h"
#include "ui/buttonbox.h"
#include "ui/canvas.h"
#include "ui/formmanager.h"
#include "ui/formselectfile.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/theme.h"

namespace {

enum : int {
  TXT_MAIN_SCREEN = 526,
  TXT_COLOR_PROFILE = 619,
  TXT_MODEL_IMAGE = 620,
  TXT_SELECT_IMAGE = 624,
  TXT_BACKGROUND_IMAGE = 625,
  TXT_TRANSPARENCY = 626,
  TXT_IMAGE_COLORS = 627,
};

constexpr uint32_t kOutlineGrey = 0xFF777777;

// Returns 0 for an empty path or a picture that cannot be had, so the canvas takes no height of
// its own.
int16_t modelImageHeight(const String& path) {
  if (path.length == 0) return 0;
  Media::MediaImage* picture = GetModelImage(path, 1);
  return picture && picture->pixels ? int16_t(picture->height) : 0;
}

// The picture at (15, 0) of the canvas with a grey outline, and its path beside it.
void drawPicture(DisplayAdapter* s, const Media::MediaImage* picture, const String& path) {
  // Stays 0 without a picture, which puts the path at x 25. A picture 100 wide moves it to 125,
  // ten pixels past the right edge.
  int w = 0;
  if (picture && picture->pixels) {
    w = picture->width;
    s->drawBitmap(picture->pixels, 15, 0, picture->width, picture->height, uint8_t(255), picture->depth);
    Current_Color = kOutlineGrey;
    s->roundedRectangle(s->offsetX() + 15, s->offsetY(), picture->width, picture->height, 0);
  }
  Form::setColor(s, ColorRole(1));
  s->string(s->offsetX() + 25 + w, s->offsetY() + s->height() / 2, path.data, Font_Enum(3));
}

}  // namespace

Form* FormImageSettings::instance(void*) { return new FormImageSettings(nullptr); }

FormImageSettings::FormImageSettings(Model* m) : SetupStepForm(m) {
  setStepButtons();
  helpPage = 49;
  setTitle(&text(TXT_IMAGE_COLORS));
  margin = 0;
  // Both picture links use this text, so it has to be complete before buildMenu runs.
  linkText.assign(text(TXT_SELECT_IMAGE));
  linkText.append(" >>");
  buildMenu();
}

void FormImageSettings::buildMenu() {
  Model* m = model;
  Frame* f = addGroupFrame(this, false);
  f->addComponent(new Label(text(TXT_MAIN_SCREEN).data, false, 0, Font_Enum(1)));
  // The model stores opacity from 0 to 255, the box shows transparency in percent. Opacity 255
  // gives 0, 0 gives 100, and 128 gives 12928 / 255 = 50, so 50. Adding 128 rounds to the nearest
  // percent.
  opacityBox = new Intbox32(0, 100, 100 - ((m->mainPageOpacity * 100 + 128) / 255), 1, 3,
                            &locale.get(LocaleMessages(TXT_PERCENT)), Font_Enum(0));
  opacityBox->setChangeCallback(&transparencyIndexChanged, this);
  Row* r = new Row();
  r->addComponent(new Label(text(TXT_TRANSPARENCY).data, false, 0, Font_Enum(0)));
  r->addComponent(opacityBox);
  f->addComponent(r);

  f = addGroupFrame(this, true);
  f->addComponent(new Label(text(TXT_MODEL_IMAGE).data, false, 0, Font_Enum(1)));
  f->addComponent(new Spacer(0, 4));
  modelCanvas = new Canvas(
      Delegate<void(DisplayAdapter*)>::from<FormImageSettings, &FormImageSettings::printModelImage>(this),
      -1, modelImageHeight(m->imagePath));
  f->addComponent(modelCanvas);
  f->addComponent(new Spacer(0, 4));
  LinkSmall* link = new LinkSmall(linkText, false, 10, Font_Enum(0));
  link->setChangeCallback(&selectedIndexChanged, this);
  modelLink = link;
  f->addComponent(link);

  f = addGroupFrame(this, true);
  f->addComponent(new Label(text(TXT_COLOR_PROFILE).data, false, 2, Font_Enum(1)));
  f->addComponent(new Spacer(0, 4));
  const char* const* names = nullptr;
  const int count = GetColorProfileNames(&names);
  colorBox = new Selectbox(names, count, Font_Enum(0), true);
  // A model's id that no profile has (a new model's 0) shows the profile that is in effect.
  colorBox->setIndex(GetColorIndexInEffect(m->colorScheme));
  colorBox->setChangeCallback(&colorIndexChanged, this);
  r = new Row();
  Spacer* flexible = new Spacer(0, 0);
  flexible->setStretch(true);
  r->addComponent(flexible);
  r->addComponent(colorBox);
  f->addComponent(r);
  // Shows the form in the colours of the model being edited, which need not be the configured
  // model.
  config.setColorProfile(m->colorScheme);

  f = addGroupFrame(this, true);
  r = new Row();
  r->addComponent(new Label(text(TXT_BACKGROUND_IMAGE).data, false, 0, Font_Enum(1)));
  bgButton = new Buttonbox(nullptr, m->backgroundImage ? &Images::ConfirmSmall : &Images::RejectSmall,
                           Font_Enum(0));
  bgButton->clickAction =
      Delegate<void()>(this, [](const void* o) {
        buttonIndexChanged(const_cast<void*>(o), nullptr);
      });
  r->addComponent(bgButton);
  f->addComponent(r);
  f->addComponent(new Spacer(0, 4));
  // Must come before the canvas is created, whose height is taken from the thumbnail.
  createBgImgThumbnail(m->backgroundImagePath);
  bgCanvas = new Canvas(
      Delegate<void(DisplayAdapter*)>::from<FormImageSettings, &FormImageSettings::printBgImage>(this), -1,
      int16_t(thumbnail.pixels ? thumbnail.height : 0));
  f->addComponent(bgCanvas);
  f->addComponent(new Spacer(0, 4));
  LinkSmall* bgLinkSmall = new LinkSmall(linkText, false, 10, Font_Enum(0));
  bgLinkSmall->setChangeCallback(&selectedIndexChanged, this);
  bgLink = bgLinkSmall;
  f->addComponent(bgLinkSmall);
  bgTransparencyBox = new Intbox32(0, 100, m->backgroundTransparency, 1, 3,
                                   &locale.get(LocaleMessages(TXT_PERCENT)), Font_Enum(0));
  bgTransparencyBox->setChangeCallback(&transparencyIndexChanged, this);
  bgTransparencyRow = new Row();
  bgTransparencyRow->addComponent(new Label(text(TXT_TRANSPARENCY).data, false, 0, Font_Enum(0)));
  bgTransparencyRow->addComponent(bgTransparencyBox);
  f->addComponent(bgTransparencyRow);
  showBackground(m->backgroundImage != 0);
}

// Hides the background controls without removing them, so their settings survive while the picture
// is off. All three pointers must be set before the first call, which is why buildMenu calls this
// last.
void FormImageSettings::showBackground(bool on) {
  bgCanvas->setVisible(on);
  bgLink->setVisible(on);
  bgTransparencyRow->setVisible(on);
}

// The background value is stored as the percentage itself. The main screen value is turned back
// into opacity: 50 gives (25550 - 12750) / 100 = 128, which buildMenu shows as 50 again. The extra
// 50 in 25550 rounds, and the ends 0 and 100 give 255 and 0.
void FormImageSettings::transparencyIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormImageSettings*>(context);
  Model* m = self->model;
  m->startEditing();
  if (sender == self->bgTransparencyBox) m->backgroundTransparency = uint8_t(self->bgTransparencyBox->value);
  else if (sender == self->opacityBox) m->mainPageOpacity = uint8_t((25550 - self->opacityBox->value * 255) / 100);
  m->finishEditing(true);
}

void FormImageSettings::colorIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormImageSettings*>(context);
  const ColorProfile* profile = GetColorProfile(self->colorBox->selected);
  self->model->startEditing();
  // The profile's id is stored, not its position in the box, so the two must not be mixed up;
  // buildMenu maps the id back to an index.
  self->model->colorScheme = profile ? uint8_t(profile->id) : 0;
  self->model->finishEditing(true);
  config.setColorProfile(self->model->colorScheme);
}

void FormImageSettings::buttonIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormImageSettings*>(context);
  Model* m = self->model;
  m->startEditing();
  m->backgroundImage = m->backgroundImage ? 0 : 1;
  m->finishEditing(true);
  self->bgButton->picture = m->backgroundImage ? &Images::ConfirmSmall : &Images::RejectSmall;
  self->bgButton->selected = 0;
  self->showBackground(m->backgroundImage != 0);
}

// The file form runs modally, so path holds the choice when addForm returns; a result of 0 leaves
// the model untouched. The canvas height is set anew in both branches, since the new picture may
// be missing or differ in height.
void FormImageSettings::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormImageSettings*>(context);
  String path("./Img");
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormSelectFile(&path, "jpg,jpeg,png", true, false, false, true), true);
  if (fm->formResult == 0) return;
  Model* m = self->model;
  m->startEditing();
  if (sender == self->modelLink) {
    m->imagePath.assign(path);
    m->finishEditing(true);
    self->modelCanvas->fixedHeight = modelImageHeight(m->imagePath);
  } else {
    m->backgroundImagePath.assign(path);
    m->finishEditing(true);
    self->createBgImgThumbnail(m->backgroundImagePath);
    self->bgCanvas->fixedHeight = int16_t(self->thumbnail.pixels ? self->thumbnail.height : 0);
  }
}

void FormImageSettings::createBgImgThumbnail(const String& path) {
  Media::MediaImage loaded;
  // An empty path counts as a failed load; any code other than 0 would do here.
  const int rc = path.length ? Media::MediaImage::createImageFromFile(&loaded, path.data) : 5;
  // Emptied before the new picture is made, so a failed load leaves no thumbnail instead of the
  // previous one.
  thumbnail.reset();
  if (rc == 0 && loaded.pixels) loaded.getResized(&thumbnail, kThumbWidth, kThumbHeight, Media::Fill);
  // Keeps the rule that a thumbnail with pixels has exactly the fixed size; anything else is
  // dropped and only the path is drawn.
  if (thumbnail.pixels && (thumbnail.width != kThumbWidth || thumbnail.height != kThumbHeight))
    thumbnail.reset();
}

void FormImageSettings::printModelImage(DisplayAdapter* s) {
  if (model->imagePath.length == 0) return;
  drawPicture(s, GetModelImage(model->imagePath, 1), model->imagePath);
}

void FormImageSettings::printBgImage(DisplayAdapter* s) {
  if (model->backgroundImagePath.length == 0) return;
  drawPicture(s, &thumbnail, model->backgroundImagePath);
}

void FormImageSettings::remove() {
  Form::removeForm();
  // Undoes the preview when the edited model is not the configured one. Within a sequence the
  // profile stays in effect after this step.
  if (!inSequence) config.setColorProfile(config.getModel()->colorScheme);
}

// The flags are set before remove and record which way the step was left. F1 goes back only within
// a sequence and is otherwise not handled; F5 closes the form in both cases but sets nextPressed
// only in a sequence.
bool FormImageSettings::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_ESC || (code == BUTTON_F1 && inSequence)) {
    backPressed = true;
    remove();
    return true;
  }
  if (code == BUTTON_F5) {
    if (inSequence) nextPressed = true;
    remove();
    return true;
  }
  return false;
}
