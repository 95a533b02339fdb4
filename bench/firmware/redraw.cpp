// A full redraw of the screen into the frame buffer: the status bar, then a form with a title,
// soft keys and 20 rows of labels, number boxes (with and without bars), selection boxes,
// formatted labels and links, over the model's background picture (480 x 440, 30 %
// transparent). One iteration is one FormManager::redraw, hand-over of the frame included.
// After the runs each frame's share of the 40 ms redraw budget is printed.
#include <benchmark/benchmark.h>
#include <lodepng.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "benchscreen.h"
#include "benchreport.h"
#include "hal/hal.h"
#include "model/model.h"
#include "runtime/alarms.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "screen.h"
#include "testhost.h"
#include "ui/font.h"
#include "ui/form.h"
#include "ui/formheader.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

constexpr int kRows = 20;

const char* const kModes[] = {"Normal", "Thermal", "Speed", "Landing"};

int32_t rowValue(const char*, int argc, const int32_t* args, bool* found, void*) {
  *found = argc == 1;
  return argc == 1 ? args[0] * 37 : 0;
}

// A colourful 480 x 440 picture on the card.
bool writeBackground(const char* name) {
  std::vector<unsigned char> rgb;
  rgb.reserve(480 * 440 * 3);
  for (int y = 0; y < 440; ++y)
    for (int x = 0; x < 480; ++x) {
      rgb.push_back(static_cast<unsigned char>(x / 2));
      rgb.push_back(static_cast<unsigned char>(y / 2));
      rgb.push_back(static_cast<unsigned char>((x + y) / 4));
    }
  return lodepng::encode(name, rgb, 480, 440, LCT_RGB, 8) == 0;
}

Form* buildForm(const String* title, const String* keyText) {
  auto* form = new Form;
  form->setTitle(title);
  form->setButton(0, SOFTKEY_TEXT, keyText);
  form->setButton(2, SOFTKEY_IMAGE, &Images::Add);
  form->setButton(4, SOFTKEY_TEXT_HIGHLIGHTED, keyText);
  const Font_Enum font = Font::getFont(1);
  for (int i = 0; i < kRows; ++i) {
    auto* row = new Row;
    char name[32];
    std::snprintf(name, sizeof(name), "Setting number %d", i + 1);
    row->addComponent(new Label(name, false, 5, font));
    switch (i % 5) {
      case 0:
        row->addComponent(new Intbox32(-100, 100, i * 7 - 50, 1, 4, nullptr, font));
        break;
      case 1: {
        auto* bar = new Intbox32(-100, 100, 60 - i * 4, 1, 4, nullptr, font);
        bar->options |= Intbox32::SHOW_BAR | Intbox32::CENTRED_BAR;
        row->addComponent(bar);
        break;
      }
      case 2:
        row->addComponent(new Selectbox(kModes, 4, font, true));
        break;
      case 3: {
        char tmpl[48];
        std::snprintf(tmpl, sizeof(tmpl), "{v(%d)}2 V", i);
        auto* label = new LabelFormatted(String(tmpl), true, 5, font);
        label->resolver = rowValue;
        row->addComponent(label);
        break;
      }
      default:
        row->addComponent(new LinkSmall("Details>>", true, 5, font));
        break;
    }
    form->addComponent(row);
  }
  form->focusNext();
  return form;
}

void BM_FullRedraw(benchmark::State& state) {
  Card card;
  if (!card.ok()) {
    state.SkipWithError("no temporary card");
    return;
  }
  FormManager* fm = freshScreen();

  const bool picture = state.range(0) != 0;
  Model* m = config.getModel();
  if (picture) {
    if (!writeBackground("back.png")) {
      state.SkipWithError("cannot write the background picture");
      return;
    }
    m->backgroundImagePath.assign("back.png");
    m->backgroundImage = 1;
    m->backgroundTransparency = 30;
  }

  FormHeader header;
  fm->setHeader(&header);
  String title("Benchmark settings");
  String keyText("Edit");
  Form* form = buildForm(&title, &keyText);
  form->backgroundFlag = picture ? 1 : 0;
  formVec.append(form);

  fm->redraw();
  // Checks of the first frame: the background picture shows through where no row covers it.
  const uint32_t corner = testhost::screen::displayPixel(470, 470);
  if (picture && GetBgImage(m->backgroundImagePath)->pixels == nullptr)
    state.SkipWithError("the background picture was not loaded");
  if (pixelsOtherThan(corner) < 1000) state.SkipWithError("the form drew nothing");

  timeRedraws(state, fm);

  fm->setHeader(nullptr);
  fm->reset();
  ResetThemeImages();
  m->backgroundImagePath.clear();
}
BENCHMARK(BM_FullRedraw)->ArgName("picture")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runRedrawBenchmarks(argc, argv); }
