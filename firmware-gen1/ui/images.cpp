/*
 * Paints small icons into static one-bit buffers with lines, boxes and discs, once, while the
 * program's static objects are being initialised. The Image constants at the end only point at
 * those buffers, so nothing is copied and the buffers must live as long as the program. Static
 * initialisers in other source files have no guaranteed order against this one and must not rely
 * on the pixels being there.
 */
#include "ui/images.h"

#include "ui/picturebits.h"

#include <initializer_list>

namespace {

template <int W, int H>
using Bits = PictureBits<W, H>;

// The buffers must be defined before painter: objects in one source file are initialised in order
// of definition, and the painting needs constructed buffers.
Bits<20, 20> help;
Bits<22, 20> offline;
Bits<6, 6> arrowCheck;
Bits<12, 16> reproOff;
Bits<12, 16> lock;
Bits<54, 20> battery;
Bits<8, 14> flash;
Bits<12, 12> rec, reject;
Bits<14, 14> stopSmall;
Bits<16, 16> edit;
Bits<15, 15> list;
Bits<12, 18> left, right;
Bits<24, 16> backspace;
Bits<39, 28> aircraft;
Bits<42, 20> heli;
Bits<30, 24> copter, general;
Bits<24, 18> graph;
Bits<12, 12> confirm;
Bits<16, 16> graphSmall;
Bits<24, 20> servos;

struct Painter {
  Painter() {
    // Disc centres are given in half pixels, so 20, 20 is the middle of the 20 x 20 picture. The
    // last argument, true, draws only the outline, which keeps the question mark inside visible.
    help.disc(20, 20, 20, true);
    help.fill(7, 5, 6, 2);
    help.fill(12, 6, 2, 4);
    help.fill(9, 9, 4, 2);
    help.fill(9, 10, 2, 3);
    help.fill(9, 14, 2, 2);

    // An antenna with a cross: no link.
    offline.fill(10, 4, 2, 16);
    offline.line(5, 4, 10, 9);
    offline.line(16, 4, 11, 9);
    offline.line(0, 0, 21, 19);
    offline.line(21, 0, 0, 19);

    arrowCheck.line(0, 3, 2, 5);
    arrowCheck.line(2, 5, 5, 0);

    // A speaker with a cross: muted.
    reproOff.fill(0, 5, 3, 6);
    reproOff.line(3, 5, 6, 2);
    reproOff.line(3, 10, 6, 13);
    reproOff.fill(6, 2, 1, 12);
    reproOff.line(8, 5, 11, 10);
    reproOff.line(11, 5, 8, 10);

    lock.disc(12, 12, 10, true);
    // The body covers the lower half of the ring, leaving its upper half as the shackle.
    lock.fill(0, 6, 12, 10);

    // Tip on the left, a solid body.
    battery.fill(0, 6, 4, 8);
    battery.fill(4, 0, 50, 20);

    flash.line(6, 0, 2, 7);
    // Repeating a slanted line one pixel aside makes the stroke two pixels thick; several icons
    // below do the same.
    flash.line(5, 0, 1, 7);
    flash.fill(1, 7, 6, 1);
    flash.line(6, 7, 2, 13);
    flash.line(5, 7, 1, 13);

    rec.disc(12, 12, 11);
    stopSmall.fill(1, 1, 12, 12);
    reject.line(1, 1, 10, 10);
    reject.line(2, 1, 10, 9);
    reject.line(10, 1, 1, 10);
    reject.line(9, 1, 1, 9);

    // A pencil.
    edit.line(2, 13, 12, 3);
    edit.line(3, 13, 13, 3);
    edit.line(2, 12, 12, 2);
    edit.line(12, 2, 14, 4);
    edit.fill(1, 13, 2, 2);

    for (int i = 0; i < 9; ++i) {
      // Each column is two pixels taller than the one before and centred on the same height,
      // giving a solid triangle. Column i = 0 has height 0 and paints nothing; i = 8 gives left a
      // column of 16 at x = 10 and right its mirror image at x = 1.
      left.fill(2 + i, 9 - i, 1, 2 * i);
      right.fill(9 - i, 9 - i, 1, 2 * i);
    }
    for (int i = 0; i < 8; ++i) backspace.fill(i, 8 - i, 1, 2 * i);
    backspace.frame(8, 0, 16, 16);
    backspace.fill(8, 1, 1, 14);
    backspace.line(12, 4, 19, 11);
    backspace.line(19, 4, 12, 11);

    // An aeroplane from above: fuselage, wing, tailplane.
    aircraft.fill(18, 0, 3, 28);
    aircraft.fill(0, 8, 39, 4);
    aircraft.fill(11, 23, 17, 3);
    // A helicopter from the side: rotor, cabin, tail boom, skids.
    heli.fill(2, 0, 38, 2);
    heli.fill(20, 2, 2, 3);
    heli.fill(10, 5, 16, 9);
    heli.fill(26, 8, 14, 2);
    heli.fill(38, 4, 3, 6);
    heli.fill(8, 17, 20, 2);
    heli.fill(12, 14, 2, 3);
    heli.fill(22, 14, 2, 3);
    // A quadcopter: four rotors on a cross.
    copter.line(5, 5, 24, 18);
    copter.line(24, 5, 5, 18);
    // 2 * c + 1 is the middle of pixel c in half pixels: 5 gives 11 and 24 gives 49.
    for (int cx : {5, 24})
      for (int cy : {5, 18}) copter.disc(2 * cx + 1, 2 * cy + 1, 10, true);
    copter.fill(12, 9, 6, 6);
    // A general model: a box with a wheel on each side.
    general.frame(3, 4, 24, 12);
    general.disc(17, 41, 8);
    general.disc(43, 41, 8);
    confirm.line(1, 6, 4, 9);
    confirm.line(1, 7, 4, 10);
    confirm.line(4, 9, 10, 2);
    confirm.line(4, 10, 10, 3);
    // Axes and a rising curve.
    graph.fill(1, 0, 2, 17);
    graph.fill(1, 16, 23, 2);
    graph.line(4, 13, 9, 7);
    graph.line(9, 7, 14, 10);
    graph.line(14, 10, 22, 2);
    graph.line(4, 14, 9, 8);
    graph.line(9, 8, 14, 11);
    graph.line(14, 11, 22, 3);
    graphSmall.fill(0, 0, 2, 16);
    graphSmall.fill(0, 14, 16, 2);
    graphSmall.line(3, 11, 7, 5);
    graphSmall.line(7, 5, 10, 8);
    graphSmall.line(10, 8, 15, 1);
    // A servo from above: its case, the mounting lugs and the output arm.
    servos.frame(4, 6, 16, 12);
    servos.fill(0, 10, 4, 4);
    servos.fill(20, 10, 4, 4);
    servos.disc(2 * 9 + 1, 2 * 9 + 1, 6);
    servos.fill(8, 0, 3, 9);
    for (int r = 0; r < 3; ++r) {
      // Three rows at y = 2, 7 and 12, each a bullet and a bar that ends at the last column, 4 +
      // 11 = 15.
      list.fill(0, 2 + 5 * r, 2, 2);
      list.fill(4, 2 + 5 * r, 11, 2);
    }
  }
} painter;

}  // namespace

namespace Images {
// Width and height repeat the buffer's template arguments and must change with them, since the
// pointer carries no size. The extern declarations in images.h give these constants external
// linkage; a const at namespace scope would otherwise be local to this source file.
const Image Help{20, 20, 1, help.data};
const Image OfflineSmall{22, 20, 1, offline.data};
const Image ArrowCheck{6, 6, 1, arrowCheck.data};
const Image ReproOff{12, 16, 1, reproOff.data};
const Image ThrotleLockSmall{12, 16, 1, lock.data};
const Image Battery{54, 20, 1, battery.data};
const Image Flash{8, 14, 1, flash.data};
const Image Rec{12, 12, 1, rec.data};
const Image StopSmall{14, 14, 1, stopSmall.data};
const Image RejectSmall{12, 12, 1, reject.data};
const Image EditIcon{16, 16, 1, edit.data};
const Image ListIcon{15, 15, 1, list.data};
const Image ButtonLeft{12, 18, 1, left.data};
const Image ButtonRight{12, 18, 1, right.data};
const Image Backspace{24, 16, 1, backspace.data};
const Image ModelAircraftSmall{39, 28, 1, aircraft.data};
const Image ModelHeliSmall{42, 20, 1, heli.data};
const Image ModelCopterSmall{30, 24, 1, copter.data};
const Image ModelGeneralSmallSorel{30, 24, 1, general.data};
const Image Graph{24, 18, 1, graph.data};
const Image ConfirmSmall{12, 12, 1, confirm.data};
const Image GraphSmall{16, 16, 1, graphSmall.data};
const Image Servos{24, 20, 1, servos.data};
}  // namespace Images
