// The gps table against an independent haversine, the Mercator helpers, the dir iterator
// over the card and the gpio table.
#include <dirent.h>
#include <math.h>

#include "luatest.h"

namespace {

// What the code printed after the load line.
std::string gpsPrinted(const std::string& all) {
  // Output without a newline comes back whole, so a run that stopped before the load line still
  // shows its text in a failed comparison.
  const size_t line = all.find('\n');
  return line == std::string::npos ? all : all.substr(line + 1);
}

// Takes degrees and returns metres along the great circle, on a sphere of 6378137 m plus the
// altitude. It works in double precision, well above the 32-bit floats it is compared with. One
// degree of longitude at latitude 50 gives about 71554 m, and an altitude of 1000 m adds about 11
// m.
double haversineMetres(double lat1, double lon1, double lat2, double lon2, double altitude) {
  const double r = M_PI / 180;
  const double a = pow(sin((lat2 - lat1) * r / 2), 2) + cos(lat1 * r) * cos(lat2 * r) * pow(sin((lon2 - lon1) * r / 2), 2);
  return 2 * atan2(sqrt(a), sqrt(1 - a)) * (6378137.0 + altitude);
}

}  // namespace

class LuaGps : public LuaTest {
protected:
  // Lets one test run many snippets: the captured text, the host and the app list are all emptied
  // first, so the result belongs to this snippet alone. What it wrote to err stays there for the
  // failure message.
  std::string printed(const std::string& code) {
    out.clear();
    err.clear();
    Lua::resetForTests();
    clearVector(apps);
    return gpsPrinted(run(code));
  }
};

TEST_F(LuaGps, DistancesMatchAHaversineWithTheTransmittersRadius) {
  struct Case {
    double lat1, lon1, lat2, lon2, altitude;
  } const cases[] = {
      {50, 14, 50, 15, 0},      {50, 14, 50, 15, 1000}, {49.1, 17.2, 49.2, 17.25, 0},
      {-33.9, 151.2, 51.5, -0.1, 0}, {0, 179.5, 0, -179.5, 0}, {10, 10, 10, 10, 0},
  };
  // The pair 179.5 and -179.5 crosses the date line and must come out as one degree, not 359. The
  // identical points must give 0, where only the fixed part of the tolerance is left.
  for (const Case& c : cases) {
    char code[256];
    // The doubled percent sign leaves '%.1f' for Lua's own format call. The coordinates are quoted
    // because a bare number in the script would first be rounded to a 32-bit float.
    snprintf(code, sizeof code,
             "local p = gps.newPoint('%.6f', '%.6f', %g)\n"
             "print(string.format('%%.1f', gps.getDistance(p, '%.6f', '%.6f')))",
             c.lat1, c.lon1, c.altitude, c.lat2, c.lon2);
    SCOPED_TRACE(code);
    const double expected = haversineMetres(c.lat1, c.lon1, c.lat2, c.lon2, c.altitude);
    // Printing one decimal can shift the value by 0.05, which is the fixed part of the tolerance.
    // At roughly 17,000 km the relative part allows about 3.4 m more.
    const double got = atof(printed(code).c_str());
    // Results are 32-bit floats: 7 significant digits.
    EXPECT_NEAR(got, expected, fabs(expected) * 2e-7 + 0.05);
  }
  // A literal result checks the distance without haversineMetres. It also covers coordinates given
  // as numbers and a point with no altitude.
  EXPECT_EQ(printed("print(string.format('%.0f', gps.getDistance(gps.newPoint(50, 14), gps.newPoint(50, 15))))"),
            "71554\n");
}

TEST_F(LuaGps, PointFunctions) {
  // Some expected values can be worked out by hand. 1000 m north is 1000 / 6378137 radians, or
  // 0.00898315 degrees. 50 km east of longitude 179.9 is about 180.35, which must wrap to -179.65.
  // West is a bearing of 270, not -90.
  struct Case {
    const char* code;
    // Tabs separate the values of one print call. A lone newline means that the function returned
    // no value at all, since a returned nil would print as "nil".
    const char* printed;
  } const cases[] = {
      {"local p = gps.newPoint(0, 0) print(gps.getBearing(p, 0, 1), gps.getBearing(p, 1, 0), gps.getBearing(p, 0, -1))",
       "90.0\t0.0\t270.0\n"},
      {"local p = gps.newPoint('49.12345678', '17.87654321') print(gps.getStrig(p))", "49.12345678\t17.87654321\n"},
      {"local p = gps.newPoint('49.12345678', '17.87654321') local a, b = gps.getValue(p) "
       "print(a == 49.12345678, math.abs(a - 49.12345678) < 1e-5, math.abs(b - 17.87654321) < 1e-5)",
       "true\ttrue\ttrue\n"},
      {"print(gps.getStrig(gps.getDestination(gps.newPoint(0, 0), 0, 45)))", "0.00000000\t0.00000000\n"},
      {"local d = gps.getDestination(gps.newPoint(0, 179.9), 50000, 90) local a, b = gps.getStrig(d) "
       "print(tonumber(b) < -179 and tonumber(b) > -180)",
       "true\n"},
      {"local p = gps.newPoint(10, 20, 5) local d = gps.getDestination(p, 1000, 0) print(gps.getStrig(gps.newPoint(d)))",
       "10.00898315\t20.00000000\n"},
      {"local p = gps.newPoint(49, 17) print(gps.getLcdXY(p, p, 12))", "0.0\t0.0\n"},
      {"local r = gps.newPoint(49.5, 17.25) print(gps.getStrig(gps.getLL(0, 0, r, 10)))", "49.50000000\t17.25000000\n"},
      {"local p = gps.newPoint(49, 17) local x, y = gps.m2px(p, 1000, -250, 14) local a, b = gps.px2m(p, x, y, 14) "
       "print(math.abs(a - 1000) < 0.01, math.abs(b + 250) < 0.01)",
       "true\ttrue\n"},
      {"local p = gps.newPoint(49, 17) local a = gps.getStrig(p) gps.offset(p, 0.0005, 0.0004, 10) print(gps.getStrig(p))",
       "49.00000000\t17.00000000\n"},
      {"local p = gps.newPoint(49, 17) print(gps.m2px(p, 100, 100, 0) == gps.m2px(p, 100, 100, 1), "
       "gps.m2px(p, 100, 100, 30) == gps.m2px(p, 100, 100, 21))",
       "true\ttrue\n"},
      {"local r = gps.newPoint(49, 17) local q = gps.getLL(100, -50, r, 15) print(gps.getLcdXY(q, r, 15))",
       "100.0\t-50.0\n"},
      {"print(gps.getLcdXY(gps.newPoint(86, 0), gps.newPoint(0, 0), 5))", "\n"},
      {"print(pcall(gps.getDistance, 5, 1, 2))", "false\tbad argument #1 to 'gps.getDistance' (GpsPoint expected, got number)\n"},
      {"print(gps.getStrig(gps.newPoint('abc', '')))", "0.00000000\t0.00000000\n"},
  };
  // In the zoom case each m2px call next to == is cut to its first result, so only x is compared.
  // It shows zoom 0 acting as 1 and zoom 30 acting as 21.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(printed(c.code), c.printed) << err;
  }
}

TEST_F(LuaGps, PositionFromGpsTelemetry) {
  Model* model = config.getModel();
  // The sensors belong to the model and not to this test, so the list is emptied before filling
  // and again at the end.
  clearVector(model->sensors);
  auto sensor = [&](uint8_t param, uint8_t type, int32_t value, uint8_t decimals, uint8_t age) {
    Telemetry t(177, param);
    t.dataType = type;
    t.value = value;
    t.decimals = decimals;
    t.age = age;
    model->sensors.append(t);
  };
  // 49 degrees and 7.407 minutes north; 17 degrees, 7.407 minutes and 16/32 thousandths west.
  sensor(1, Telemetry::TYPE_GPS, (49 << 16) | 7407, 0, 0);
  // The top byte adds 16/32 of a thousandth, so the minutes are 7.4075 and the result is
  // 17.12345833 degrees. The 2 in decimals goes with the minus sign of the expected value.
  sensor(2, Telemetry::TYPE_GPS, (16 << 24) | (17 << 16) | 7407, 2, 0);
  // This sensor has another type, the next one has no current value and parameter 9 does not
  // exist. Each of them must make the position nil although the latitude is good.
  sensor(3, 1, 1234, 0, 0);
  sensor(4, Telemetry::TYPE_GPS, (49 << 16) | 7407, 0, Telemetry::kNoValue);
  const std::string got = printed(R"(
    print(gps.getStrig(gps.getPosition(177, 1, 2)))
    print(gps.getPosition(177, 1, 3), gps.getPosition(177, 1, 4), gps.getPosition(177, 1, 9))
  )");
  char expected[128];
  snprintf(expected, sizeof expected, "%.8f\t%.8f\nnil\tnil\n", 49 + 7.407 / 60,
           -(17 + (7407 * 32 + 16) / 60000.0 * 0.03125));
  EXPECT_EQ(got, expected) << err;
  clearVector(model->sensors);
}

TEST_F(LuaGps, DirListsAFolderOfTheCard) {
  testhost::writeFile("Data/a.txt", "12345");
  testhost::writeFile("Data/Sub/b.txt", "x");
  // Directory order is not fixed, so the rows are sorted before they are compared. A folder's size
  // depends on the host's file system and is replaced by a dash.
  const std::string listing = printed(R"(
    local rows = {}
    for name, kind, size in dir('/Data') do
      rows[#rows + 1] = name .. ' ' .. kind .. ' ' .. (kind == 'file' and size or '-')
    end
    table.sort(rows)
    print(table.concat(rows, ','))
  )");
  EXPECT_EQ(listing, ". folder -,.. folder -,Sub folder -,a.txt file 5\n") << err;

  // The file makes the folder exist and is itself listed, so with "." and ".." the count is 3.
  // Calling the finished iterator again must still give nil. select('#') tells no result, 0, from
  // a single one, 1, even if that one is nil.
  testhost::writeFile("Empty/.keep", "");
  EXPECT_EQ(printed(R"(
    local it = dir('Empty')
    local n = 0
    while it() do n = n + 1 end
    print(n, it(), select('#', dir('/nothing-here')))
    print(pcall(dir, 'Data', 2))
    print(pcall(dir))
    print(select('#', dir('../../..')))
  )"),
            "3\tnil\t0\nfalse\tArguments do not match\nfalse\tArguments do not match\n1\n")
      << err;
}

TEST_F(LuaGps, AnAbandonedDirLoopClosesItsHandle) {
  testhost::writeFile("Data/a.txt", "1");
  // The directory opened here has a handle of its own in the list. It is counted in both calls, so
  // it cancels out in the comparison.
  const auto openHandles = [] {
    int n = 0;
    DIR* d = opendir("/proc/self/fd");
    while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
    closedir(d);
    return n;
  };
  const int before = openHandles();
  // After the break nothing refers to the iterator any more, so its handle depends on the
  // collector. The script forces full collections before the handles are counted again.
  printed("for i = 1, 20 do for name in dir('Data') do break end end collectgarbage() collectgarbage()");
  EXPECT_EQ(openHandles(), before);
}

// Lua cuts a call in the middle of an argument list to one value but expands the last one fully.
// Four calls printing three values therefore show that gpio.write returns nothing.
TEST_F(LuaGps, GpioChecksItsArgumentsOnly) {
  EXPECT_EQ(printed(R"(
    print(gpio.read(5), gpio.mode(5, 'out'), gpio.mode(5, 'in', 'up'), gpio.write(5, 1))
    print(pcall(gpio.mode, 5))
    print(pcall(gpio.write, 'x', 1))
  )"),
            "0\tnil\tnil\n"
            "false\tbad argument #2 to 'gpio.mode' (string expected, got no value)\n"
            "false\tbad argument #1 to 'gpio.write' (number expected, got string)\n")
      << err;
}
