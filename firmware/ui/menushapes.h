// The outlines of the menu pictures and of the lock and key pictures: both generations draw
// them from the same shapes, each at its own size (the shapes are laid out on 28 x 28, the
// key on 20 x 20).
#pragma once

#include "ui/imageshapes.h"

namespace menushapes {

using namespace imageshapes;

// The arrow head of a turn (the refresh key and the snap roll).
constexpr float kRefreshHead[] = {13, 0, 20, 5, 13, 9};

// Menu pictures, 28 x 28.
constexpr float kVTail[] = {4, 4, 14, 20, 24, 4, 20, 4, 14, 14, 8, 4};
// Shared by sDeltaIcon and sImages, so moving a point changes both pictures.
constexpr float kDelta[] = {14, 2, 26, 24, 2, 24};
constexpr float kBell[] = {6, 20, 8, 8, 14, 4, 20, 8, 22, 20};
// A box from x = 2 to 8 that widens into a cone up to x = 15, symmetrical about y = 14 like the
// bar sVolume puts beside it.
constexpr float kSpeakerBig[] = {2, 10, 8, 10, 15, 3, 15, 25, 8, 18, 2, 18};
// Shapes are painted in list order, and a trailing true cuts the shape out of what is already
// there. Here three bars stand 9 apart and the small cut marks the middle one.
constexpr Shape sSelect[] = {rect(2, 3, 26, 7), rect(2, 12, 26, 16), rect(2, 21, 26, 25),
                             rect(3, 13, 5, 15, true)};
// The plus comes after the cut that hollows the page; placed before it, its left end at x = 17 to
// 19 would still show, but anything reaching further in would be erased.
constexpr Shape sNewModel[] = {rect(3, 2, 19, 26), rect(5, 4, 17, 24, true), rect(17, 16, 27, 19),
                               rect(20.5f, 12.5f, 23.5f, 22.5f)};
constexpr Shape sBasic[] = {rect(2, 3, 26, 25), rect(4, 5, 24, 23, true), rect(7, 9, 21, 11),
                            rect(7, 13, 21, 15), rect(7, 17, 16, 19)};
constexpr Shape sSwashmix[] = {circle(14, 14, 11), circle(14, 14, 8, true), circle(14, 3, 3),
                               circle(4.5f, 19.5f, 3), circle(23.5f, 19.5f, 3), circle(14, 14, 2)};
constexpr Shape sServoSetup[] = {rect(2, 13, 22, 24), rect(0, 16, 24, 20), circle(8, 13, 3),
                                 line(8, 13, 14, 7, 2.5f), circle(22, 6, 5), circle(22, 6, 2.5f, true)};
// Neighbouring strokes share their end points, (10, 17) and (18, 11), so the curve has no gaps;
// move such a point in both strokes. The same holds for sCurveIcon.
constexpr Shape sExpo[] = {rect(2, 13, 26, 15), rect(13, 2, 15, 26), line(2, 24, 10, 17, 2.5f),
                           line(10, 17, 18, 11, 2.5f), line(18, 11, 26, 4, 2.5f)};
constexpr Shape sCurveIcon[] = {rect(2, 2, 4, 26), rect(2, 24, 26, 26), line(5, 22, 10, 10, 2.5f),
                                line(10, 10, 17, 16, 2.5f), line(17, 16, 25, 4, 2.5f)};
// The left block rises 8 above the centre bar and the right one drops 4 below it, a ratio of two
// to one.
constexpr Shape sDiff[] = {rect(2, 13, 26, 15), rect(4, 5, 10, 13), rect(18, 15, 24, 19)};
constexpr Shape sVTailIcon[] = {poly(kVTail)};
// The fin leaves a gap of 0.5 to each half.
constexpr Shape sAilevator[] = {rect(2, 16, 12, 20), rect(16, 16, 26, 20), rect(12.5f, 4, 15.5f, 22)};
constexpr Shape sDeltaIcon[] = {poly(kDelta), circle(14, 18, 4, true)};
constexpr Shape sButterfly[] = {line(14, 14, 3, 5, 4), line(14, 14, 25, 5, 4), line(14, 14, 5, 24, 4),
                                line(14, 14, 23, 24, 4)};
// The disc in the middle covers the joint where the three strokes meet.
constexpr Shape sMix[] = {line(3, 6, 14, 14, 3), line(3, 22, 14, 14, 3), line(14, 14, 25, 14, 3),
                          circle(14, 14, 4)};
constexpr Shape sNoteIcon[] = {circle(9, 21, 5), rect(12, 3, 15, 21), rect(12, 3, 24, 7)};
// The clapper's circle spans y = 20 to 26, so it just touches the lower edge of the bell.
constexpr Shape sAlarm[] = {poly(kBell), circle(14, 23, 3)};
constexpr Shape sMainScreen[] = {rect(2, 4, 26, 24), rect(4, 6, 24, 22, true), rect(6, 8, 14, 13),
                                 rect(16, 8, 22, 20), rect(6, 15, 14, 20)};
// The crossed bars reach 3 past the disc of radius 11 and form the teeth. They also run across the
// hole, which is why the same circle is cut again at the end.
constexpr Shape sConfig[] = {circle(14, 14, 11), circle(14, 14, 5, true), rect(12, 0, 16, 28),
                             rect(0, 12, 28, 16), circle(14, 14, 5, true)};
// The rectangle removes everything from y = 24 down and leaves arcs; the dot is drawn again after
// it so that it is a full circle.
constexpr Shape sWireless[] = {circle(14, 24, 3), circle(14, 24, 10), circle(14, 24, 8, true),
                               circle(14, 24, 16), circle(14, 24, 14, true), rect(0, 24, 28, 28, true),
                               circle(14, 24, 3)};
constexpr Shape sPlayer[] = {circle(14, 14, 12), circle(14, 14, 10, true), poly(kPlayOutline)};
constexpr Shape sRavlet[] = {rect(6, 2, 22, 26), rect(8, 4, 20, 12, true), circle(11, 17, 2),
                             circle(17, 17, 2), circle(11, 22, 2), circle(17, 22, 2)};
constexpr Shape sUsb[] = {rect(12.5f, 3, 15.5f, 24), circle(14, 24, 3), line(14, 16, 7, 11, 2.5f),
                          line(14, 12, 21, 8, 2.5f), rect(5, 8, 9, 12), circle(21, 7, 2)};
// At y = 17 the strokes are centred on x = 7.5 and 20.5, so the crossbar from 8 to 20 ends inside
// them.
constexpr Shape sVarioIcon[] = {line(4, 24, 14, 4, 3), line(14, 4, 24, 24, 3), rect(8, 16, 20, 18)};
constexpr Shape sVolume[] = {poly(kSpeakerBig), rect(18, 12, 26, 16)};
// Only the third bar, with its top at y = 4, passes the limit line at 6 to 7.5.
constexpr Shape sThroLimit[] = {rect(2, 20, 26, 22), rect(6, 8, 10, 20), rect(12, 12, 16, 20),
                                rect(18, 4, 22, 20), rect(2, 6, 26, 7.5f)};
// The cut opens the upper right quarter of the ring. The arrow head lies mostly in that quarter
// and has to follow the cut.
constexpr Shape sSnaproll[] = {circle(14, 14, 11), circle(14, 14, 8, true), rect(14, 0, 28, 14, true),
                               poly(kRefreshHead)};
// Two cuts of 6 x 2 crossing at (19, 15) make the direction pad.
constexpr Shape sGames[] = {rect(3, 9, 25, 21), circle(9, 15, 2, true), rect(18, 12, 20, 18, true),
                            rect(16, 14, 22, 16, true)};
constexpr Shape sDataAnalyzer[] = {rect(2, 2, 4, 26), rect(2, 24, 26, 26), rect(7, 14, 10, 22),
                                   rect(13, 8, 16, 22), rect(19, 12, 22, 22)};
// The handle starts about 7.1 from the lens centre, between the radii 5.5 and 8, so it joins the
// ring without entering the glass.
constexpr Shape sDevExplorer[] = {circle(11, 11, 8), circle(11, 11, 5.5f, true), line(16, 16, 25, 25, 4)};
constexpr Shape sImages[] = {rect(2, 4, 26, 24), rect(4, 6, 24, 22, true), poly(kDelta), circle(20, 10, 2.5f)};
constexpr Shape sMicrophone[] = {rect(10, 2, 18, 16), circle(14, 2, 4), circle(14, 16, 4),
                                 rect(13, 20, 15, 26), rect(8, 25, 20, 27)};
constexpr Shape sMainScreen2[] = {rect(2, 4, 26, 24), rect(4, 6, 24, 22, true), circle(14, 14, 5)};
// The last cut opens the lower part of the shackle above the body, leaving its two legs. In the
// picture list this outline and the next appear as ThrotleLockBig and ThrotleUnLockBig.
constexpr Shape sThrottleLock[] = {rect(6, 13, 22, 26), circle(14, 10, 6), circle(14, 10, 3.5f, true),
                                   rect(10, 10, 18, 13, true)};
// The shackle of sThrottleLock moved by 6 to the right and 2 up; its cut is deeper, down to y =
// 13, where the body begins.
constexpr Shape sThrottleUnlock[] = {rect(6, 13, 22, 26), circle(20, 8, 6), circle(20, 8, 3.5f, true),
                                     rect(16, 8, 24, 13, true)};
// Laid out on 20 x 20, unlike the others, and not in the picture list. The shaft and teeth each
// overlap what they join, so no seam shows.
constexpr Shape sKey[] = {circle(5.5f, 10, 5), circle(5.5f, 10, 2.5f, true), rect(9, 8.5f, 19, 11.5f),
                          rect(15, 11, 17, 15), rect(12, 11, 14, 14)};
// The tab's lower edge at y = 8 is the top of the folder body, so the two must move together.
constexpr float kFolderTab[] = {2, 5, 9, 5, 11, 8, 2, 8};
constexpr Shape sFolderLink[] = {poly(kFolderTab), rect(2, 8, 26, 24), rect(4, 10, 24, 22, true),
                                 line(10, 18, 20, 12, 2)};

}  // namespace menushapes

// The pictures drawn from these outlines, each generation at its own size: the list calls
// X(picture name, outline) once for each.
#define KORVAN_MENU_PICTURES(X) \
  X(Select, sSelect) X(NewModel, sNewModel) X(Basic, sBasic) X(Swashmix, sSwashmix) \
  X(ServoSetup, sServoSetup) X(Expo, sExpo) X(CurveIcon, sCurveIcon) X(Diff, sDiff) \
  X(VTailIcon, sVTailIcon) X(Ailevator, sAilevator) X(Delta, sDeltaIcon) \
  X(Butterfly, sButterfly) X(Mix, sMix) X(NoteIcon, sNoteIcon) X(Alarm, sAlarm) \
  X(MainScreen, sMainScreen) X(Config, sConfig) X(Wireless, sWireless) X(Player, sPlayer) \
  X(Ravlet, sRavlet) X(Usb, sUsb) X(VarioIcon, sVarioIcon) X(Volume, sVolume) \
  X(ThroLimit, sThroLimit) X(Snaproll, sSnaproll) X(Games, sGames) \
  X(DataAnalyzer, sDataAnalyzer) X(DevExplorer, sDevExplorer) X(Images, sImages) \
  X(Microphone, sMicrophone) X(MainScreen2, sMainScreen2) X(ThrotleLockBig, sThrottleLock) \
  X(ThrotleUnLockBig, sThrottleUnlock)
// The Images entry of a picture over the pixels p<name> that a generation drew from the list.
#define KORVAN_MENU_PICTURE_IMAGE(name, outline) const Image name = image(p##name);
