/*
 * Holds the tables that turn a menu code into a row's text, picture and form, and the registry of
 * form factories. A link gets its fixed factory from MenuCodes; when chosen, that factory calls
 * createMenuForm, which looks the code up in registered. Because the lookup waits until then, a
 * row may be built before its form is registered. The tables are indexed by code, so a new code
 * needs its entry at the same position in each.
 */
#include "menus/menucodes.h"

#include "runtime/fwstring.h"
#include "system-screens/systemhooks.h"
#include "ui/form.h"
#include "ui/images.h"
#include "ui/images_sources.h"

const int16_t MenuLabels[kMenuForms] = {
    25,  59,  60,  61,  338, 62,  63,  64,  65,  361, 66,  67,  70,  339, 367, 384, 385, 386, 441,
    68,  357, 77,  356, 372, 71,  354, 72,  73,  74,  232, 233, 79,  378, 75,  78,  115, 267, 347,
    395, 310, 58,  450, 456, 461, 474, 505, 497, 510, 484, 517, 56,  548, 342, 563, -1,  604, 606,
    627, 693, 526, 644, 643, 641, 711, 704, 675, 266};

namespace I = Images;
// Sized by its entries, which must come to kMenuForms to agree with the declaration in the header.
// Code 0 has a text but no picture; code 54 has neither.
const Image* const MenuIcons[] = {
    nullptr,        &I::Select,     &I::NewModel,    &I::Basic,       &I::Swashmix,
    &I::Function,   &I::Servos,     &I::ServoSetup,  &I::Fmode,       &I::Digitrim,
    &I::Function,   &I::Expo,       &I::CurveIcon,   &I::Gyro,        &I::Diff,
    &I::VTailIcon,  &I::Ailevator,  &I::Delta,       &I::Butterfly,   &I::Mix,
    &I::Sensors,    &I::StickSetup, &I::LogSw,       &I::NoteIcon,    &I::Timer,
    &I::Alarm,      &I::Sensors,    &I::MainScreen,  &I::Config,      &I::StickSetup,
    &I::StickSetup, &I::Servos,     &I::NoteIcon,    &I::Function,    &I::Wireless,
    &I::Digitrim,   &I::Basic,      &I::Player,      &I::Ravlet,      &I::Usb,
    &I::Info,       &I::VarioIcon,  &I::Volume,      &I::ThroLimit,   &I::Voice,
    &I::Snaproll,   &I::Sequencer,  &I::Games,       &I::Gyro,        &I::Wireless,
    &I::DataAnalyzer, &I::DevExplorer, &I::Swashmix, &I::Fmode,       nullptr,
    &I::NoteIcon,   &I::Function,
    // The forms the menus open outside the user-menu codes.
    &I::Images,     &I::Servos,     &I::MainScreen2, &I::Images,      &I::Microphone,
    &I::Radio,      &I::Help,       &I::FolderLinkIcon, &I::App,      &I::Advanced};

namespace {

constexpr int kStatusSeconds = 3;
FormFactory registered[kMenuForms] = {};

// Factories receive only the link's argument, not the code, so each code needs a function of its
// own: codeFactory<16> calls createMenuForm(16, argument).
template <int Code>
Form* codeFactory(void* argument) {
  return createMenuForm(Code, argument);
}

}  // namespace

const FormFactory MenuCodes[kMenuForms] = {
    codeFactory<0>, codeFactory<1>, codeFactory<2>, codeFactory<3>, codeFactory<4>,
    codeFactory<5>, codeFactory<6>, codeFactory<7>, codeFactory<8>, codeFactory<9>,
    codeFactory<10>, codeFactory<11>, codeFactory<12>, codeFactory<13>, codeFactory<14>,
    codeFactory<15>, codeFactory<16>, codeFactory<17>, codeFactory<18>, codeFactory<19>,
    codeFactory<20>, codeFactory<21>, codeFactory<22>, codeFactory<23>, codeFactory<24>,
    codeFactory<25>, codeFactory<26>, codeFactory<27>, codeFactory<28>, codeFactory<29>,
    codeFactory<30>, codeFactory<31>, codeFactory<32>, codeFactory<33>, codeFactory<34>,
    codeFactory<35>, codeFactory<36>, codeFactory<37>, codeFactory<38>, codeFactory<39>,
    codeFactory<40>, codeFactory<41>, codeFactory<42>, codeFactory<43>, codeFactory<44>,
    codeFactory<45>, codeFactory<46>, codeFactory<47>, codeFactory<48>, codeFactory<49>,
    codeFactory<50>, codeFactory<51>, codeFactory<52>, codeFactory<53>, codeFactory<54>,
    codeFactory<55>, codeFactory<56>, codeFactory<57>, codeFactory<58>, codeFactory<59>,
    codeFactory<60>, codeFactory<61>, codeFactory<62>, codeFactory<63>, codeFactory<64>,
    codeFactory<65>, codeFactory<66>};

// A later call replaces the earlier factory, and null brings back the "not available" message.
// Codes outside 0 to 66 are ignored.
void registerMenuForm(int code, FormFactory factory) {
  if (code >= 0 && code < kMenuForms) registered[code] = factory;
}

// A code out of range gives null silently; a code without a factory gives null and a status
// message, with "?" as the name where the label is -1.
Form* createMenuForm(int code, void* argument) {
  if (code < 0 || code >= kMenuForms) return nullptr;
  if (registered[code]) return registered[code](argument);
  String message(MenuLabels[code] >= 0 ? text(MenuLabels[code]) : "?");
  message.append(": not available");
  Form::setStatusMessage(&message, kStatusSeconds);
  return nullptr;
}

// The code indexes the tables unchecked, so callers must pass 0 to 66, and a code with label -1
// needs its own textId.
Link* menuLink(int code, int textId) {
  return new Link(text(textId >= 0 ? textId : MenuLabels[code]), -1, MenuCodes[code], MenuIcons[code]);
}
