#include <gtest/gtest.h>

#include "telemetry/telemetryunits.h"

namespace {

const QString kDegC = QString::fromUtf8("\xC2\xB0" "C");
const QString kDegF = QString::fromUtf8("\xC2\xB0" "F");

TEST(Units, ConvertType) {
  struct {
    QString unit, target;
    int index;
    unsigned char family;
  } cases[] = {
      {"m", "ft.", 2, 1},     {"m", "feet", 0, 1},     {"M", "km", 0, 0},
      {"m/s", "kt.", 4, 2},   {kDegC, kDegF, 1, 3},     {"kPa", "b", 4, 4},
      {"ml", "gal", 4, 5},    {"mlM", "gpm", 3, 6},    {"mlM", "mlM", 0, 6},
      {"V", "V", 0, 0},
  };
  for (const auto& c : cases) {
    unsigned char family = 99;
    EXPECT_EQ(c.index, GetConvertType(c.unit, c.target, &family)) << c.unit.toStdString();
    EXPECT_EQ(c.family, family) << c.unit.toStdString();
  }
}

TEST(Units, DisplayUnitAndType) {
  EXPECT_EQ(kDegF, GetTelemetryUnit(kDegC, 1));
  EXPECT_EQ(kDegF, GetTelemetryUnit(kDegC, 7));
  EXPECT_EQ(kDegC, GetTelemetryUnit(kDegC, 0));
  EXPECT_EQ(QStringLiteral("m"), GetTelemetryUnit("m", 5));
  EXPECT_EQ(QStringLiteral("mi."), GetTelemetryUnit("m", 4));
  EXPECT_EQ(QStringLiteral("gpm"), GetTelemetryUnit("mlM", 3));
  EXPECT_EQ(QStringLiteral("mlM"), GetTelemetryUnit("mlM", 4));
  EXPECT_EQ(QStringLiteral("V"), GetTelemetryUnit("V", 1));
  EXPECT_EQ(3, GetTelemetryType(kDegC, 9));
  EXPECT_EQ(0, GetTelemetryType("m", 5));
  EXPECT_EQ(0, GetTelemetryType("m", 0));
  EXPECT_EQ(2, GetTelemetryType("m/s", 1));
}

TEST(Units, ConvertValues) {
  EXPECT_DOUBLE_EQ(212, ConvertTelemetryVal(3, 1, 100));
  EXPECT_DOUBLE_EQ(100, ConvertTelemetryVal(3, 0, 100));
  EXPECT_DOUBLE_EQ(36, ConvertTelemetryVal(2, 1, 10));
  EXPECT_DOUBLE_EQ(3280.84, ConvertTelemetryVal(1, 2, 1000));
  EXPECT_DOUBLE_EQ(0.1450378911, ConvertTelemetryVal(4, 2, 1));
  EXPECT_DOUBLE_EQ(5, ConvertTelemetryVal(0, 3, 5));
  EXPECT_DOUBLE_EQ(5, ConvertTelemetryVal(9, 1, 5));
}

TEST(Units, ConvertLists) {
  EXPECT_EQ(4, GetConvertList("mlM").size());
  EXPECT_EQ(QStringLiteral("ml/m"), GetConvertList("mlM").first());
  EXPECT_TRUE(GetConvertList("V").isEmpty());
  EXPECT_EQ((QList<QString>{kDegC, kDegF}), GetConvertList(kDegC));
  EXPECT_EQ(5, GetConvertList("kPa").size());
}

TEST(Units, SensorIdTable) {
  EXPECT_EQ(1, ID_indextab(0xA803));
  EXPECT_EQ(18, ID_indextab(0xA300));
  EXPECT_EQ(17, ID_indextab(0xA301));
  EXPECT_EQ(0, ID_indextab(0xA544));
  EXPECT_EQ(0, ID_indextab(0xA6A9));
  EXPECT_EQ(21, ID_indextab(0xAA83));
  EXPECT_EQ(255, ID_indextab(0x1234));
  EXPECT_EQ(static_cast<unsigned char>(-1), ID_indextab(0xAA84));
  EXPECT_TRUE(ID_IsLumex(0xA801));
  EXPECT_TRUE(ID_IsLumex(0xA804));
  EXPECT_FALSE(ID_IsLumex(0xA805));

  EXPECT_EQ(-200, ID_minrange(1, 5));
  EXPECT_EQ(8000, ID_maxrange(1, 5));
  EXPECT_EQ(3, ID_pointrange(1, 11));
  EXPECT_EQ(1, ID_pointrange(1, 14));
  EXPECT_EQ(94000, ID_minrange(2, 3));
  EXPECT_EQ(2, ID_pointrange(2, 3));
  EXPECT_EQ(-1, ID_minrange(1, 15));  // above the row's highest param
  EXPECT_EQ(0, ID_maxrange(1, 15));
  EXPECT_EQ(0, ID_pointrange(2, 6));
  EXPECT_EQ(0, ID_maxrange(21, 11));
  EXPECT_EQ(-1, ID_minrange(200, 0));
}

}  // namespace
