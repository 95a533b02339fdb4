// The model set-up forms' one-bit pictures: list keys, the model types, the wing and tail
// outlines and the helicopter's rotor head.
#include "ui/images.h"

#include "ui/picturebits.h"

#include <initializer_list>

namespace {

template <int W, int H>
using SetupBits = PictureBits<W, H>;

SetupBits<22, 22> setButtonDown, setButtonUp;
SetupBits<30, 23> setDeleteBits, setAddBits;
SetupBits<34, 23> setForward, setBackward;
SetupBits<25, 23> setOptions;
SetupBits<63, 56> setAircraft, setCopter;
SetupBits<72, 56> setHeli;
SetupBits<67, 56> setGeneral;
SetupBits<30, 24> setGeneralSmall;
SetupBits<310, 40> setWingMain;
SetupBits<96, 40> setTailClassic, setTail22;
SetupBits<100, 40> setTailV;
SetupBits<80, 80> setHeliTop;
SetupBits<96, 32> setVantor;
SetupBits<24, 20> setServoHold;
SetupBits<22, 22> setRefresh;

struct SetupPainter {
  SetupPainter() {
    for (int i = 0; i < 8; ++i) {
      setButtonDown.fill(3 + i, 7 + i, 16 - 2 * i, 1);
      setButtonUp.fill(3 + i, 14 - i, 16 - 2 * i, 1);
    }
    // A bin.
    setDeleteBits.fill(7, 2, 16, 2);
    setDeleteBits.fill(12, 0, 6, 2);
    setDeleteBits.frame(9, 5, 12, 17);
    for (int x : {12, 15, 18}) setDeleteBits.fill(x, 8, 1, 11);
    // A plus.
    setAddBits.fill(13, 3, 4, 17);
    setAddBits.fill(6, 10, 18, 4);
    setForward.fill(3, 9, 18, 5);
    setForward.arrow(20, 2, 19, true);
    setBackward.fill(13, 9, 18, 5);
    setBackward.arrow(3, 2, 19, false);
    // Three sliders.
    for (int r = 0; r < 3; ++r) {
      setOptions.fill(2, 4 + 7 * r, 21, 1);
      setOptions.fill(5 + 6 * r, 2 + 7 * r, 3, 5);
    }
    // An aeroplane from above.
    setAircraft.fill(30, 0, 4, 56);
    setAircraft.fill(0, 16, 63, 6);
    setAircraft.fill(20, 46, 24, 4);
    setAircraft.fill(31, 40, 2, 6);
    // A helicopter from the side.
    setHeli.fill(4, 0, 64, 3);
    setHeli.fill(34, 3, 3, 6);
    setHeli.fill(16, 9, 28, 18);
    setHeli.fill(44, 15, 24, 4);
    setHeli.fill(66, 6, 4, 14);
    setHeli.fill(12, 36, 36, 3);
    setHeli.fill(20, 27, 3, 9);
    setHeli.fill(38, 27, 3, 9);
    // A quadcopter: four rotors on a cross.
    setCopter.line(10, 8, 52, 47);
    setCopter.line(52, 8, 10, 47);
    for (int cx : {10, 52})
      for (int cy : {8, 47}) setCopter.ring(cx, cy, 8);
    setCopter.fill(26, 22, 11, 11);
    // A setGeneral model: a car.
    setGeneral.frame(6, 14, 56, 22);
    setGeneral.frame(18, 4, 30, 11);
    setGeneral.ring(18, 42, 9);
    setGeneral.ring(50, 42, 9);
    setGeneralSmall.frame(3, 4, 24, 12);
    setGeneralSmall.ring(8, 18, 4);
    setGeneralSmall.ring(22, 18, 4);
    // The wing: outline of a straight wing with a fuselage stub.
    setWingMain.frame(4, 10, 302, 20);
    setWingMain.fill(150, 0, 10, 40);
    // Tails: a tailplane with a fin, a V, and two fins.
    setTailClassic.frame(6, 20, 84, 10);
    setTailClassic.fill(45, 0, 6, 40);
    setTail22.frame(6, 20, 84, 10);
    setTail22.fill(20, 4, 4, 32);
    setTail22.fill(72, 4, 4, 32);
    setTailV.line(50, 36, 8, 4);
    setTailV.line(50, 35, 8, 3);
    setTailV.line(50, 36, 92, 4);
    setTailV.line(50, 35, 92, 3);
    setTailV.fill(47, 30, 6, 10);
    // The rotor head from above: a disc outline with the blades.
    setHeliTop.ring(40, 40, 38);
    setHeliTop.fill(2, 39, 76, 3);
    setHeliTop.fill(39, 2, 3, 76);
    // A flybarless unit: a box with its cable.
    setVantor.frame(2, 4, 60, 24);
    setVantor.fill(62, 15, 30, 2);
    setVantor.fill(10, 12, 44, 8);
    // A servo with its arm held in a clamp.
    setServoHold.frame(2, 8, 20, 11);
    setServoHold.fill(11, 0, 2, 8);
    setServoHold.fill(5, 2, 2, 6);
    setServoHold.fill(17, 2, 2, 6);
    setServoHold.fill(5, 2, 14, 2);
    // Two arrows around a ring: the next view.
    setRefresh.ring(11, 11, 8);
    setRefresh.fill(15, 1, 6, 2);
    setRefresh.fill(19, 1, 2, 6);
    setRefresh.fill(1, 15, 2, 6);
    setRefresh.fill(1, 19, 6, 2);
  }
} setupPainter;

}  // namespace

namespace Images {
const Image ButtonDown{22, 22, 1, setButtonDown.data};
const Image ButtonUp{22, 22, 1, setButtonUp.data};
const Image Delete{30, 23, 1, setDeleteBits.data};
const Image Add{30, 23, 1, setAddBits.data};
const Image Forward{34, 23, 1, setForward.data};
const Image Backward{34, 23, 1, setBackward.data};
const Image Options{25, 23, 1, setOptions.data};
const Image ServoHold{24, 20, 1, setServoHold.data};
const Image Refresh{22, 22, 1, setRefresh.data};
const Image ModelAircraft{63, 56, 1, setAircraft.data};
const Image ModelHeli{72, 56, 1, setHeli.data};
const Image ModelGeneral{67, 56, 1, setGeneral.data};
const Image ModelGeneralSorel{67, 56, 1, setGeneral.data};
const Image ModelCopter{63, 56, 1, setCopter.data};
const Image ModelGeneralSmall{30, 24, 1, setGeneralSmall.data};
const Image WingMain{310, 40, 1, setWingMain.data};
const Image WingTailClassic{96, 40, 1, setTailClassic.data};
const Image WingTailV{100, 40, 1, setTailV.data};
const Image Tail22{96, 40, 1, setTail22.data};
const Image HeliTop{80, 80, 1, setHeliTop.data};
const Image Vantor{96, 32, 1, setVantor.data};
}  // namespace Images
