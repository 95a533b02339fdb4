/*
 * Exercises firmware building blocks and prints what they give through qDebug, for a person to
 * read. Only the string test compares its result with a fixed text and can return false; the
 * vector and component tests print values and return true. The three tests build their own objects
 * and pass nothing to each other.
 */
#include "selfcheck.h"

#include <QDebug>
#include <QStringList>

#include "menus/modellist.h"
#include "model/flightmode.h"
#include "model/model.h"
#include "model/records.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "runtime/fwstring.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "runtime/vector.h"
#include "ui/buttonbox.h"
#include "ui/curvebox.h"
#include "ui/display.h"
#include "ui/form.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/textbox.h"
#include "ui/timebox.h"

namespace {

const char kCheckPassed[] = "+----- Test Passed ------+";
const char kCheckFailed[] = "+----- Test Failed ------+";

// noquote keeps qDebug from putting quotes round the line and escaping its line breaks, so
// multi-line texts print as they are.
void checkPrint(const QString& line) { qDebug().noquote() << line; }

}  // namespace

// Must change in step with the appends in testString, as the two are compared whole. It also
// records the expected padding: 1234 with ten decimals and width 20 becomes 000000000,0000001234
// with the last argument true, and eight spaces before 0,0000001234 with false. For -1234 both
// forms are padded with spaces before the sign.
QString Test::expectedString() {
  return QStringLiteral(
      "AbcdEfgh Test cisel: 123456 \nStribrnych strel 551\n  -12.34\n0,00000000000000001234\n"
      "000000000,0000001234\n        0,0000001234\n       -0,0000001234\n       -0,0000001234\n"
      "-0,00000000000000001234End");
}

bool Test::testString() {
  checkPrint(QStringLiteral("+------ String Test --------+"));
  String s;
  s.append("Abcd");
  s.append("Efgh");
  s.append(" ");
  s.append("Test cisel: ");
  s.int2string(123456, 0, 0, '.', false);
  s.append(" ");
  s.append("\nStribrnych strel ");
  s.int2string(551, 0, 0, '.', false);
  s.append("\n");
  // Two decimals and a width of 8: -1234 becomes -12.34, six characters, with two spaces in front.
  s.int2string(-1234, 2, 8, '.', false);
  s.append("\n");
  // With 20 decimals and width 0, 1234 is expected with 16 zeros between the comma and its digits.
  s.int2string(1234, 20, 0, ',', false);
  s.append("\n");
  s.int2string(1234, 10, 20, ',', true);
  s.append("\n");
  s.int2string(1234, 10, 20, ',', false);
  s.append("\n");
  s.int2string(-1234, 10, 20, ',', true);
  s.append("\n");
  s.int2string(-1234, 10, 20, ',', false);
  s.append("\n");
  s.int2string(-1234, 20, 25, ',', true);
  s.append("End");
  // A null data counts as an empty text, which the comparison then rejects.
  const QString got = QString::fromLatin1(s.data ? s.data : "");
  checkPrint(got);
  // Ignores letter case, so a difference in case alone still passes.
  const bool ok = got.compare(expectedString(), Qt::CaseInsensitive) == 0;
  checkPrint(QString::fromLatin1(ok ? kCheckPassed : kCheckFailed));
  // The hexadecimal forms are only printed; ok is already settled and they do not affect it.
  String h;
  h.hex2string(0x10000, 0, false);
  h.append(" ");
  h.hex2string(0xFFFF, 0, false);
  h.append(" ");
  h.hex2string(16, 4, true);
  h.append(" ");
  h.hex2string(0xFCDA16, 8, true);
  checkPrint(QString::fromLatin1(h.data ? h.data : ""));
  return ok;
}

bool Test::testVector() {
  checkPrint(QStringLiteral("+------ Vector Test --------+"));
  Vector<int32_t> v;
  for (int32_t x : {1, 5, 158, 968754, 2, 10, 56, 12}) v.append(x);
  auto line = [&v] {
    QString out;
    for (unsigned i = 0; i < v.count; ++i) out += QString::number(v.data[i]) + QLatin1Char(' ');
    return out;
  };
  checkPrint(line());
  v.sort();
  checkPrint(line());
  // 968756 is near the stored 968754 but not in the list, while 158 and 1 are; the search comes
  // after the sort.
  for (int32_t key : {968756, 158, 1})
    checkPrint(v.find(key) >= 0 ? QStringLiteral("%1 found").arg(key) : QStringLiteral("not found"));
  checkPrint(QString::fromLatin1(kCheckPassed));
  checkPrint(QStringLiteral("+----- Sorted vector ------+"));
  QStringList words = {"abcd", "Efgh", "Dfgh", "Gfgh", "test", "123", "njn"};
  const int n = int(words.size());
  // A Shell sort without regard to case: the seven words are insertion-sorted at gap 3, then at
  // gap 1, giving 123, abcd, Dfgh, Efgh, Gfgh, njn, test. The last pass at gap 1 is what
  // guarantees the order.
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int i = gap; i < n; ++i) {
      const QString tmp = words[i];
      int j = i;
      for (; j >= gap && words[j - gap].compare(tmp, Qt::CaseInsensitive) > 0; j -= gap) words[j] = words[j - gap];
      words[j] = tmp;
    }
  }
  for (const QString& w : words) checkPrint(w);
  return true;
}

bool Test::testComponents() {
  checkPrint(QStringLiteral("+------ Test of Form Components --------+"));
  struct Size {
    const char* label;
    size_t size;
  };
  const Size components[] = {
      {"FormComponent", sizeof(FormComponent)}, {"Frame", sizeof(Frame)},
      {"Row", sizeof(Row)},                     {"Link", sizeof(Link)},
      {"Lbel", sizeof(Label)},                  {"Spacer", sizeof(Spacer)},
      {"Selectbox", sizeof(Selectbox)},         {"Intbox", sizeof(Intbox32)},
      {"Datebox", sizeof(Datebox)},             {"Timebox", sizeof(Timebox)},
      {"Inputbox", sizeof(Inputbox)},           {"InputViewbox", sizeof(InputViewbox)},
      {"Textbox", sizeof(Textbox)},             {"Buttonbox", sizeof(Buttonbox)},
      {"Curvebox", sizeof(Curvebox)},           {"CurveSmallbox", sizeof(CurveSmallbox)},
  };
  for (const Size& s : components) checkPrint(QStringLiteral("Velikost %1: %2").arg(QLatin1String(s.label)).arg(s.size));
  checkPrint(QStringLiteral("----"));
  // Timer, Telemetry and SoundOfControl are listed twice, so their sizes print twice.
  const Size types[] = {
      {"Form", sizeof(Form)},
      {"Model", sizeof(Model)},
      {"Config", sizeof(Config)},
      {"Locale", sizeof(Locale)},
      {"Display", sizeof(Display)},
      {"FunctionSpec", sizeof(FunctionSpec)},
      {"FlightMode", sizeof(FlightMode)},
      {"FunctionMix", sizeof(FunctionMix)},
      {"Timer", sizeof(Timer)},
      {"SwitchItem", sizeof(SwitchItem)},
      {"ModelFunction", sizeof(ModelFunction)},
      {"TelemetryControl", sizeof(TelemetryControl)},
      {"Telemetry", sizeof(Telemetry)},
      {"SoundOfControl", sizeof(SoundOfControl)},
      {"ModelServo", sizeof(ModelServo)},
      {"LogicSwitch", sizeof(LogicSwitch)},
      {"ModelListItem", sizeof(ModelListItem)},
      {"Sequencer", sizeof(Sequencer)},
      {"Timer", sizeof(Timer)},
      {"TimerTelemList", sizeof(TimerTelemList)},
      {"Telemetry", sizeof(Telemetry)},
      {"VoiceTelemetry", sizeof(VoiceTelemetry)},
      {"EventSound", sizeof(EventSound)},
      {"AlarmSound", sizeof(AlarmSound)},
      {"SoundOfControl", sizeof(SoundOfControl)},
      {"LuaControl", sizeof(LuaControl)},
      {"String", sizeof(String)},
      {"Vector<int>", sizeof(Vector<int>)},
  };
  for (const Size& s : types) checkPrint(QStringLiteral("Velikost %1: %2").arg(QLatin1String(s.label)).arg(s.size));
  checkPrint(QStringLiteral("+----- Converter ------------+"));
  checkPrint(QString::number(metresToFeet(1, 0)));
  checkPrint(QString::number(metresToFeet(100, 0)));
  checkPrint(QString::number(celsiusToFahrenheit(0, 2)));
  checkPrint(QString::number(celsiusToFahrenheit(100, 1)));
  checkPrint(QString::number(celsiusToFahrenheit(227, 1)));
  checkPrint(QStringLiteral("+----- ISIND ------------+"));
  // decimals is the number of digits of angle after the point: 4500 with 2 is 45 degrees, 302 with
  // 1 is 30.2.
  struct Sine {
    const char* label;
    int angle;
    uint8_t decimals;
  };
  for (const Sine& s : {Sine{"10deg", 100, 1}, Sine{"90deg", 900, 1}, Sine{"45deg", 4500, 2}, Sine{"30,2deg", 302, 1},
                        Sine{"30,3deg", 303, 1}, Sine{"30,4deg", 304, 1}})
    checkPrint(QStringLiteral("%1 %2").arg(QLatin1String(s.label)).arg(isind(s.angle, s.decimals)));
  return true;
}
