// Words of marlet-sim's forms in every shipped language: soft keys and captions from the
// language table, not literals; headings padded by characters; two rows never called alike;
// the switch dialog's source menu holding its texts in their cells.
#include <string>
#include <vector>

#include "applications/formfmradio.h"
#include "audio/formvoiceoutput.h"
#include "langtables.h"
#include "menus/formbasicproperties.h"
#include "runtime/font.h"
#include "runtime/locale.h"
#include "system-screens/formaccelerometer.h"
#include "ui/forminputbox2.h"
#include "ui/langfonts.h"
#include "ui/textcomponents.h"

#include "formmisfits.h"
#include "system_screens_fixture.h"

namespace {

int chars(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

class WordsGen1Test : public ActiveModelTest {
protected:
  void TearDown() override {
    FontFile::reset();
    locale.reset();
    ActiveModelTest::TearDown();
  }
  // Runs `check` in every shipped language, the language's table (and fonts) loaded.
  template <typename F>
  void inEveryLanguage(F check) {
    const std::vector<std::string> codes = langtables::codes(KORVAN_FW1_LANG_TABLES);
    ASSERT_GE(codes.size(), 9u);
    for (const std::string& code : codes) {
      SCOPED_TRACE(code);
      ASSERT_TRUE(langfonts::loadShipped(KORVAN_FW1_LANG_TABLES, KORVAN_ZH_FONTS, code));
      check(code);
      FontFile::reset();
    }
  }
  static std::string labelText(FormComponent* c) {
    auto* label = dynamic_cast<Label*>(c);
    return label && label->label.data ? label->label.data : "";
  }
};

}  // namespace

TEST_F(WordsGen1Test, TheTunersOkIsTheLanguagesWord) {
  inEveryLanguage([](const std::string&) {
    FormFMRadio tuner;
    const auto* ok = static_cast<const String*>(tuner.buttons[4].caption);
    ASSERT_NE(ok, nullptr);
    EXPECT_STREQ(ok->data, text(10));
  });
}

// The captions of a sensor's line: "Repeat" is the table's word, and every caption fits.
TEST_F(WordsGen1Test, SensorsAndVariablesRepeatIsTheTablesWord) {
  inEveryLanguage([this](const std::string& code) {
    FormVoiceSensors form(m);
    ASSERT_NE(form.firstRow, nullptr);
    EXPECT_EQ(labelText(form.firstRow->getComponent(1)), text(374));
    for (const std::string& line : formmisfits::misfits("FormVoiceSensors", &form))
      if (line.find(" row/") != std::string::npos) ADD_FAILURE() << code << " " << line;
  });
}

// Each heading is its group's word, padded with blanks to 12 characters (not bytes), then the
// axes.
TEST_F(WordsGen1Test, TheAccelerometersHeadingsArePaddedByCharacters) {
  inEveryLanguage([](const std::string&) {
    FormAccelerometer form;
    std::vector<std::string> headings;
    for (int i = 0; i < form.content->count(); ++i) {
      const std::string t = labelText(form.content->getComponent(i));
      if (t.find("[x,y,z]") != std::string::npos) headings.push_back(t);
    }
    ASSERT_EQ(headings.size(), 3u);
    const int words[3] = {512, 514, 455};
    for (int g = 0; g < 3; ++g) {
      const std::string word = text(words[g]);
      const int width = std::max(12, chars(word));
      const std::string want = word + std::string(size_t(width - chars(word)), ' ') + "[x,y,z]";
      EXPECT_EQ(headings[size_t(g)], want);
    }
  });
}

// Basic Properties' name and label rows are called apart.
TEST_F(WordsGen1Test, BasicPropertiesNameAndLabelAreCalledApart) {
  inEveryLanguage([](const std::string&) {
    FormBasicProperties form(nullptr);
    const std::string name = labelText(form.content->getComponent(0)->getComponent(0));
    const std::string label = labelText(form.content->getComponent(1)->getComponent(0));
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name, label);
  });
}

// The switch dialog's source menu: the top list's links beside their ">>" and the motion
// axes' descriptions beside their bars, in every language.
TEST_F(WordsGen1Test, TheSourceMenusTextsKeepToTheirCells) {
  std::vector<std::string> found;
  inEveryLanguage([&](const std::string& code) {
    SwitchItem item(false, false);
    auto* f = new FormInputBox2(&item);
    // F1 shows the menu; once it shows, ENTER on its second row opens the motion axes.
    int step = 0;
    runForm(f, [&](unsigned) {
      testhost::releaseAllKeys();
      if (step == 0) {
        testhost::pressKeys(BTN_F1);
        step = 1;
      } else if (step == 1 && f->menuShown() && f->submenu == 0 && f->content->count() > 1) {
        for (const std::string& line : formmisfits::misfits("top list", f)) found.push_back(code + " " + line);
        f->content->setFocus(true, 1);
        testhost::pressKeys(BTN_ENTER);
        step = 2;
      } else if (step == 2 && f->submenu == 2 && f->content->count() > 1) {
        for (const std::string& line : formmisfits::misfits("motion axes", f)) found.push_back(code + " " + line);
        return true;
      }
      return false;
    });
    EXPECT_EQ(step, 2) << "the motion axes did not open";
    testhost::releaseAllKeys();
  });
  for (const std::string& line : found) ADD_FAILURE() << line;
}
