#include "ui/images_sources.h"

#include "ui/imageshapes.h"

namespace {

using namespace imageshapes;

constexpr float kGate[] = {2, 4, 9, 4, 15, 10, 9, 16, 2, 16};
constexpr float kArrowUp[] = {10, 1, 16, 8, 4, 8};
constexpr float kFlag[] = {5, 2, 17, 5, 5, 9};
constexpr float kLetterA[] = {6, 16, 9, 4, 11, 4, 14, 16, 12, 16, 10, 7, 8, 16};
constexpr float kAnnounceSpeaker[] = {1, 6, 5, 6, 10, 1, 10, 15, 5, 10, 1, 10};
constexpr float kAnnounceNoteFlag[] = {13, 1, 19, 4, 19, 7, 13, 4};
constexpr float kDelayStepUp[] = {1, 18, 9, 18, 9, 4, 19, 4, 19, 7, 12, 7, 12, 21, 1, 21};
constexpr float kDelayStepDown[] = {1, 4, 12, 4, 12, 18, 19, 18, 19, 21, 9, 21, 9, 7, 1, 7};
constexpr float kWave[] = {1, 14, 4, 8, 7, 14, 10, 4, 13, 14, 16, 8, 19, 14, 19, 16, 1, 16};

// A logic gate with its inputs and output.
constexpr Shape sLogSw[] = {poly(kGate), rect(0, 6.5f, 3, 7.5f), rect(0, 12.5f, 3, 13.5f),
                            rect(15, 9.5f, 20, 10.5f)};
// Three axes of a motion sensor.
constexpr Shape sGyro[] = {line(10, 10, 10, 1, 2), line(10, 10, 18, 15, 2), line(10, 10, 2, 15, 2),
                           circle(10, 10, 3)};
// Steps of a sequence.
constexpr Shape sSequencer[] = {rect(1, 14, 7, 18), rect(7, 9, 13, 18), rect(13, 3, 19, 18)};
// A stick in its gimbal.
constexpr Shape sStickSetup[] = {circle(10, 10, 9), circle(10, 10, 7, true), line(10, 10, 15, 4, 2.5f),
                                 circle(15, 4, 2.5f)};
// A trim bar with its marker.
constexpr Shape sDigitrim[] = {rect(1, 9, 19, 11), rect(12, 4, 15, 16)};
// A curve through its axes.
constexpr Shape sFunction[] = {rect(1, 1, 2.5f, 19), rect(1, 17.5f, 19, 19), line(3, 16, 9, 9, 2),
                               line(9, 9, 18, 3, 2)};
// A speaker sounding, and a note: a flight mode's announcement.
constexpr Shape sReproOn[] = {poly(kAnnounceSpeaker), circle(12, 8, 9), circle(12, 8, 7, true),
                              circle(12, 8, 5), circle(12, 8, 3, true), rect(0, 0, 12, 20, true),
                              poly(kAnnounceSpeaker)};
constexpr Shape sNote[] = {circle(8, 15, 4), rect(10, 1, 13, 15), poly(kAnnounceNoteFlag)};
// Up and down behaviour of a logical switch: a step after a delay, or a ramp.
constexpr Shape sDelayStepUp[] = {poly(kDelayStepUp)};
constexpr Shape sDelayRampUp[] = {line(2, 20, 19, 4, 3), rect(1, 19, 6, 22)};
constexpr Shape sDelayStepDown[] = {poly(kDelayStepDown)};
constexpr Shape sDelayRampDown[] = {line(2, 4, 19, 20, 3), rect(15, 19, 20, 22)};
// Sound waves.
constexpr Shape sVoice[] = {poly(kWave)};
// Four application tiles.
constexpr Shape sApp[] = {rect(2, 2, 9, 9), rect(11, 2, 18, 9), rect(2, 11, 9, 18), rect(11, 11, 18, 18)};
// A flag on a pole.
constexpr Shape sFmode[] = {rect(4, 1, 5.5f, 19), poly(kFlag)};
// Trim bars: horizontal on the left, vertical on the right, with the stick's side marked.
constexpr Shape sTrim1[] = {rect(1, 9, 19, 11), rect(1, 5, 4, 15)};
constexpr Shape sTrim2[] = {rect(9, 1, 11, 19), rect(5, 1, 15, 4)};
constexpr Shape sTrim3[] = {rect(9, 1, 11, 19), rect(5, 16, 15, 19)};
constexpr Shape sTrim4[] = {rect(1, 9, 19, 11), rect(16, 5, 19, 15)};
// A switch point on a scale.
constexpr Shape sSwitchPoint[] = {rect(1, 14, 19, 16), poly(kArrowUp), rect(9, 8, 11, 14)};
// A gear.
constexpr Shape sSystem[] = {circle(10, 10, 7), rect(8.5f, 0, 11.5f, 20), rect(0, 8.5f, 20, 11.5f),
                             line(3, 3, 17, 17, 3), line(17, 3, 3, 17, 3), circle(10, 10, 3, true)};
// A stopwatch.
constexpr Shape sTimer[] = {circle(10, 11, 8.5f), circle(10, 11, 6.5f, true), rect(8, 0, 12, 2),
                            line(10, 11, 10, 6, 2), line(10, 11, 13, 13, 2)};
// The file lists' keys and rows.
constexpr Shape sPlay[] = {poly(kPlayOutline)};
constexpr Shape sStop[] = {rect(4, 4, 16, 16)};
// The scopes of a flight-mode dependent value: a globe (every flight mode), one ring (each its
// own), and the letter of the flight-mode group in a ring.
constexpr Shape sGlobal[] = {circle(10, 10, 9),       circle(10, 10, 7.5f, true), rect(9.25f, 1, 10.75f, 19),
                             rect(1, 9.25f, 19, 10.75f), circle(10, 10, 9.5f), circle(10, 10, 8, true),
                             line(10, 1, 6, 10, 1.5f), line(6, 10, 10, 19, 1.5f), line(10, 1, 14, 10, 1.5f),
                             line(14, 10, 10, 19, 1.5f), rect(9.25f, 1, 10.75f, 19), rect(1, 9.25f, 19, 10.75f)};
constexpr Shape sSingle[] = {circle(10, 10, 9), circle(10, 10, 7, true), circle(10, 10, 4)};
// A ring with a letter A or B inside.
constexpr Shape sFmA[] = {circle(10, 10, 9.5f), circle(10, 10, 8, true), poly(kLetterA),
                          rect(7.5f, 11, 12.5f, 12.5f)};
constexpr Shape sFmB[] = {circle(10, 10, 9.5f), circle(10, 10, 8, true),
                          rect(6.5f, 4, 8.5f, 16), circle(10, 7, 3), circle(10, 7, 1.5f, true),
                          circle(10.5f, 13, 3), circle(10.5f, 13, 1.5f, true),
                          rect(8.5f, 5.5f, 10, 8.5f, true), rect(8.5f, 11.5f, 10.5f, 14.5f, true)};
// Yes and no, large.
constexpr Shape sConfirmBig[] = {line(4, 14, 12, 22, 5), line(12, 22, 28, 5, 5)};
constexpr Shape sRejectBig[] = {line(5, 5, 23, 23, 5), line(5, 23, 23, 5, 5)};
// A gauge.
constexpr Shape sSensors[] = {circle(10, 12, 9), circle(10, 12, 7, true), rect(0, 12, 20, 20, true),
                              line(10, 12, 15, 6, 2), circle(10, 12, 2)};

// One arrow to the right, or arrows both ways.
constexpr float kHeadRight[] = {13, 5, 19, 10, 13, 15};
constexpr float kHeadLeft[] = {7, 5, 1, 10, 7, 15};
constexpr Shape sSingleDir[] = {rect(3, 9, 14, 11), poly(kHeadRight)};
constexpr Shape sDoubleDir[] = {rect(6, 9, 14, 11), poly(kHeadRight), poly(kHeadLeft)};
// Axes and an S-shaped curve.
constexpr Shape sCurve[] = {rect(1, 10, 21, 11), rect(10.5f, 1, 11.5f, 21), line(2, 19, 7, 15, 2),
                            line(7, 15, 11, 11, 2), line(11, 11, 15, 7, 2), line(15, 7, 20, 3, 2)};
// A servo with its arm (the output monitor's key), plus and minus.
constexpr Shape sServoDisplay[] = {rect(2, 7, 22, 18), rect(0, 10, 24, 13), circle(8, 7, 3),
                                   line(8, 7, 15, 1, 3), circle(8, 7, 1, true)};
constexpr Shape sInc[] = {rect(2, 8.5f, 18, 11.5f), rect(8.5f, 2, 11.5f, 18)};
constexpr Shape sDec[] = {rect(2, 8.5f, 18, 11.5f)};

// A magnifier with plus and minus: the graphs' zoom keys.
constexpr Shape sZoomIn[] = {circle(8, 8, 7), circle(8, 8, 5, true), line(13, 13, 18, 18, 3),
                             rect(5, 7.25f, 11, 8.75f), rect(7.25f, 5, 8.75f, 11)};
constexpr Shape sZoomOut[] = {circle(8, 8, 7), circle(8, 8, 5, true), line(13, 13, 18, 18, 3),
                              rect(5, 7.25f, 11, 8.75f)};

// An "i" in a ring.
constexpr Shape sInfo[] = {circle(14, 14, 12), circle(14, 14, 10, true), circle(14, 8, 2),
                           rect(12.5f, 12, 15.5f, 21)};
// A dial, an arrow towards a plug.
constexpr Shape sCmdLinkTarvo[] = {circle(7, 12, 6),     circle(7, 12, 4, true),   circle(7, 12, 1.5f),
                                   rect(13, 11, 18, 13), poly(kCommandLinkArrow), rect(24, 8, 29, 16)};

auto pInfo = draw<28, 28, 8>(sInfo);
auto pCmdLinkTarvo = draw<30, 24, 8>(sCmdLinkTarvo);
auto pLogSw = draw<20, 20, 8>(sLogSw);
auto pZoomIn = draw<20, 20, 8>(sZoomIn);
auto pZoomOut = draw<20, 20, 8>(sZoomOut);
auto pGyro = draw<20, 20, 8>(sGyro);
auto pSequencer = draw<20, 20, 8>(sSequencer);
auto pStickSetup = draw<20, 20, 8>(sStickSetup);
auto pDigitrim = draw<20, 20, 8>(sDigitrim);
auto pFunction = draw<20, 20, 8>(sFunction);
auto pVoice = draw<20, 20, 8>(sVoice);
auto pApp = draw<20, 20, 8>(sApp);
auto pFmode = draw<20, 20, 8>(sFmode);
auto pTrim1 = draw<20, 20, 8>(sTrim1);
auto pTrim2 = draw<20, 20, 8>(sTrim2);
auto pTrim3 = draw<20, 20, 8>(sTrim3);
auto pTrim4 = draw<20, 20, 8>(sTrim4);
auto pSwitchPoint = draw<20, 20, 8>(sSwitchPoint);
auto pSystem = draw<20, 20, 8>(sSystem);
auto pSensors = draw<20, 20, 8>(sSensors);
auto pTimer = draw<20, 20, 8>(sTimer);
auto pPlay = draw<20, 20, 8>(sPlay);
auto pStop = draw<20, 20, 8>(sStop);
auto pGlobal = draw<20, 20, 8>(sGlobal);
auto pReproOn = draw<24, 20, 8>(sReproOn);
auto pNote = draw<20, 20, 8>(sNote);
auto pDelayStepUp = draw<22, 24, 8>(sDelayStepUp);
auto pDelayRampUp = draw<22, 24, 8>(sDelayRampUp);
auto pDelayStepDown = draw<22, 24, 8>(sDelayStepDown);
auto pDelayRampDown = draw<22, 24, 8>(sDelayRampDown);
auto pSingle = draw<20, 20, 8>(sSingle);
auto pFmA = draw<20, 20, 8>(sFmA);
auto pFmB = draw<20, 20, 8>(sFmB);
auto pConfirmBig = draw<32, 28, 8>(sConfirmBig);
auto pRejectBig = draw<28, 28, 8>(sRejectBig);
auto pSingleDir = draw<20, 20, 8>(sSingleDir);
auto pDoubleDir = draw<20, 20, 8>(sDoubleDir);
auto pCurve = draw<22, 22, 8>(sCurve);
auto pServoDisplay = draw<24, 20, 8>(sServoDisplay);
auto pInc = draw<20, 20, 8>(sInc);
auto pDec = draw<20, 20, 8>(sDec);

constexpr float kSrDiag1[] = {14, 2, 22, 2, 22, 10};
constexpr float kSrDiag2[] = {14, 22, 22, 22, 22, 14};
constexpr float kSrDiag3[] = {10, 2, 2, 2, 2, 10};
constexpr float kSrDiag4[] = {10, 22, 2, 22, 2, 14};
constexpr Shape sSrTopRight[] = {line(3, 21, 20, 4, 3), poly(kSrDiag1)};
constexpr Shape sSrDownRight[] = {line(3, 3, 20, 20, 3), poly(kSrDiag2)};
constexpr Shape sSrTopLeft[] = {line(21, 21, 4, 4, 3), poly(kSrDiag3)};
constexpr Shape sSrDownLeft[] = {line(21, 3, 4, 20, 3), poly(kSrDiag4)};
auto pSrTopRight = draw<24, 24, 8>(sSrTopRight);
auto pSrDownRight = draw<24, 24, 8>(sSrDownRight);
auto pSrTopLeft = draw<24, 24, 8>(sSrTopLeft);
auto pSrDownLeft = draw<24, 24, 8>(sSrDownLeft);
constexpr float kTlArrowHead[] = {0, 7, 12, 0, 12, 14};
constexpr Shape sTlArrow[] = {poly(kTlArrowHead), rect(10, 5, 18, 9)};
auto pTlArrow = draw<18, 14, 8>(sTlArrow);
// A branch of a tree: a row that belongs to the one above it.
constexpr Shape sTreeL[] = {rect(4, 0, 6, 12), rect(4, 10, 16, 12)};
auto pTreeL = draw<16, 14, 8>(sTreeL);
// A diskette crossed out, and a list with a pointer at its second row: the start-up question's
// keys.
constexpr Shape sDontSave[] = {rect(2, 2, 24, 24), rect(4, 4, 22, 22, true), rect(7, 2, 19, 9),
                               line(1, 1, 25, 25, 2), line(25, 1, 1, 25, 2)};
constexpr float kPointer[] = {1, 6, 1, 15, 6, 10.5f};
constexpr Shape sModelSelect[] = {rect(10, 3, 24, 6), rect(10, 9, 24, 12), rect(10, 15, 24, 18),
                                  rect(10, 21, 24, 24), poly(kPointer)};
auto pDontSave = draw<26, 26, 8>(sDontSave);
auto pModelSelect = draw<26, 26, 8>(sModelSelect);

}  // namespace

namespace Images {
const Image LogSw = image(pLogSw);
const Image ZoomIn = image(pZoomIn);
const Image ZoomOut = image(pZoomOut);
const Image Gyro = image(pGyro);
const Image Sequencer = image(pSequencer);
const Image StickSetup = image(pStickSetup);
const Image Digitrim = image(pDigitrim);
const Image Function = image(pFunction);
const Image Voice = image(pVoice);
const Image App = image(pApp);
const Image Fmode = image(pFmode);
const Image Trim1 = image(pTrim1);
const Image Trim2 = image(pTrim2);
const Image Trim3 = image(pTrim3);
const Image Trim4 = image(pTrim4);
const Image SwitchPoint = image(pSwitchPoint);
const Image System = image(pSystem);
const Image Sensors = image(pSensors);
const Image Timer = image(pTimer);
const Image PlayButton = image(pPlay);
const Image StopButton = image(pStop);
const Image Global = image(pGlobal);
const Image Single = image(pSingle);
const Image FM_A = image(pFmA);
const Image FM_B = image(pFmB);
const Image ConfirmBig = image(pConfirmBig);
const Image RejectBig = image(pRejectBig);
const Image SingleDir = image(pSingleDir);
const Image DoubleDir = image(pDoubleDir);
const Image Curve = image(pCurve);
const Image ServoDisplay = image(pServoDisplay);
const Image Inc = image(pInc);
const Image Dec = image(pDec);
const Image ReproOn = image(pReproOn);
const Image Note = image(pNote);
const Image DelayStepUp = image(pDelayStepUp);
const Image DelayRampUp = image(pDelayRampUp);
const Image DelayStepDown = image(pDelayStepDown);
const Image DelayRampDown = image(pDelayRampDown);
const Image TopRight = image(pSrTopRight);
const Image DownRight = image(pSrDownRight);
const Image TopLeft = image(pSrTopLeft);
const Image DownLeft = image(pSrDownLeft);
const Image Arrow = image(pTlArrow);
const Image TreeL = image(pTreeL);
const Image DontSave = image(pDontSave);
const Image ModelSelect = image(pModelSelect);
const Image Info = image(pInfo);
const Image CmdLinkTarvo = image(pCmdLinkTarvo);
}  // namespace Images
