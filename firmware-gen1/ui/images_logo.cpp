// The start-up picture and the series logos, painted in block letters, and the series logo's
// drawing.
#include "ui/images.h"

#include "runtime/txhelpers.h"
#include "ui/blockletters.h"
#include "ui/displayadapter.h"
#include "ui/picturebits.h"

namespace {

constexpr int kLogoWidth = 115, kLogoHeight = 33;

PictureBits<320, 85> logoTop;
PictureBits<kLogoWidth, kLogoHeight> logoSorel, logoTarvo;

template <class Bits>
void letters(Bits& bits, const char* text, int x, int y, int cell) {
  blockletters::word(text, x, y, cell, [&](int bx, int by, int) { bits.fill(bx, by, cell, cell); });
}

// A series name framed, its letters centred.
template <class Bits>
void seriesLogo(Bits& bits, const char* name) {
  constexpr int kCell = 3;
  bits.frame(0, 0, kLogoWidth, kLogoHeight);
  bits.frame(1, 1, kLogoWidth - 2, kLogoHeight - 2);
  letters(bits, name, (kLogoWidth - blockletters::wordWidth(5, kCell)) / 2, 6, kCell);
}

struct LogoPainter {
  LogoPainter() {
    // The product's name, the maker's under it and a bar along the bottom; the series logo
    // goes on the right.
    letters(logoTop, "MARLET", 14, 20, 4);
    letters(logoTop, "KORVAN", 14, 56, 2);
    logoTop.fill(0, 78, 320, 4);
    seriesLogo(logoSorel, "SOREL");
    seriesLogo(logoTarvo, "TARVO");
  }
} logoPainter;

}  // namespace

namespace Images {
const Image LogoTop{320, 85, 1, logoTop.data};
const Image LogoSorel{kLogoWidth, kLogoHeight, 1, logoSorel.data};
const Image LogoTarvo{kLogoWidth, kLogoHeight, 1, logoTarvo.data};
}  // namespace Images

void printLogo(DisplayAdapter* a, int x, int y) { a->bitmap(isSorelXX() ? Images::LogoSorel : Images::LogoTarvo, x, y + 10); }
