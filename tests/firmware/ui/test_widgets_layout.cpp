// A settings form built of the value boxes, as a layout regression: time, duration and date
// (one in edit mode), a name and a password, a list box in picker mode and a file box.
#include "layout_reference.h"
#include "test_widgets_common.h"
#include "runtime/locale.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/label.h"
#include "ui/selectbox.h"
#include "ui/textbox.h"
#include "ui/timebox.h"

namespace {

const char* const kModes[] = {"Normal", "Sport", "Landing"};
const char* const kLayoutSounds[] = {"---", "Beep.wav", "Alarm.wav"};

class ValueBoxLayoutTest : public WidgetTest {
protected:
  static Row* row(const char* caption, FormComponent* value) {
    auto* r = new Row;
    r->addComponent(new Label(caption, false, 10, Font::getFont(1)));
    value->setStretch(true);
    r->addComponent(value);
    return r;
  }
};

}  // namespace

TEST_F(ValueBoxLayoutTest, SettingsForm) {
  auto* form = new Form;
  String title("Settings");
  form->setTitle(&title);
  const Font_Enum f = Font::getFont(1);
  auto* date = new Datebox(2024, 3, 7, f);
  form->addComponent(row("Time", new Timebox(false, false, 9, 5, 30, f)));
  form->addComponent(row("Countdown", new Timebox(true, -(90 * 60000 + 15000), f)));
  form->addComponent(row("Date", date));
  form->addComponent(row("Name", new Textbox(String("Glider 2"), 14, f, false)));
  auto* password = new Textbox(String("secret"), 14, f, false);
  password->echoMode = Textbox::PASSWORD;
  form->addComponent(row("Password", password));
  auto* mode = new Selectbox(kModes, 3, f, true);
  mode->pickerMode = 1;
  mode->setIndex(1);
  form->addComponent(row("Mode", mode));
  auto* sound = new FileSelectbox(kLayoutSounds, 3, f);
  sound->setIndex(2);
  form->addComponent(row("Sound", sound));
  place(form);
  date->setFocus();
  date->buttonClicked(BUTTON_ENTER, 1);  // already focused: starts editing on the year
  date->buttonClicked(BUTTON_ENTER, 1);  // the month
  ASSERT_TRUE(date->isEditing());
  fm->redraw();
  EXPECT_TRUE(matchesLayout("value_boxes"));
}

// A name box and a source box in automatic columns of a row (no column width, no stretch):
// each gets its natural width, so the text and the icon show; a file box is as wide as its
// widest file.
TEST_F(ValueBoxLayoutTest, BoxesInAutomaticColumnsAreAsWideAsTheirContent) {
  const Font_Enum f = Font::getFont(0);
  Row row;
  auto* number = new Label("01", true, 0, f);
  auto* name = new Textbox(String("Throttle cut"), 14, f, false);
  auto* source = new Inputbox(nullptr, f);
  row.addComponent(number);
  row.addComponent(name);
  row.addComponent(source);
  row.addComponent(new Label("last", false, 2, f), 60);
  EXPECT_EQ(name->componentWidth(), widget::textWidth("Throttle cut", f) + 2 * 10 +
                                        Images::EditIcon.width);
  EXPECT_EQ(source->componentWidth(),
            widget::textWidth(locale.get(MSG_ELLIPSIS).data, f) + 2 * 10 + 5 + 16);

  const char* const sounds[] = {"Beep.wav", "Alarm1.wav"};
  FileSelectbox file(sounds, 2, f);
  EXPECT_EQ(file.componentWidth(), widget::textWidth("Alarm1.wav", f) + 2 * file.margin +
                                       file.margin / 2 + Images::ListIcon.width);

  Place place(0, 0, 400, 24);
  row.printComponent(&place.box, false);
  const int nameX = 2 + number->componentWidth();
  const int sourceX = nameX + name->componentWidth();
  EXPECT_GT(place.countNotIn(nameX, 0, name->componentWidth(), 24, kGround), 40)
      << "the name is drawn";
  EXPECT_GT(place.countNotIn(sourceX, 0, source->componentWidth(), 24, kGround), 20)
      << "the source label and its list icon are drawn";
}
