#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>

#include "updates/datetime.h"

namespace {

TEST(DateTimeFormats, YearWidenedOnlyWhenTwoLetters) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"d.M.yy", "d.M.yyyy"},
      {"M/d/yy h:mm AP", "M/d/yyyy h:mm AP"},
      {"dd.MM.yyyy", "dd.MM.yyyy"},
      {"yyy-MM-dd", "yyy-MM-dd"},
      {"y.M.d", "y.M.d"},
      {"dd/MM", "dd/MM"},
      {"YY.MM.dd", "YY.MM.dd"},  // case-sensitive: no 'y' at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(DateTime::widenYear(QString::fromLatin1(c.in)), QString::fromLatin1(c.out));
  }
}

TEST(DateTimeFormats, LocalesGiveFourDigitYears) {
  const QDate date(2026, 3, 7);
  const QDateTime when(date, QTime(14, 5), Qt::UTC);
  for (const char* name : {"en_US", "de_DE", "cs_CZ", "en_GB", "ja_JP", "fr_FR"}) {
    SCOPED_TRACE(name);
    const QLocale locale{QString::fromLatin1(name)};
    const QString dateText = locale.toString(date, DateTime::shortDateFormat(locale));
    const QString dateTimeText = locale.toString(when, DateTime::shortDateTimeFormat(locale));
    EXPECT_TRUE(dateText.contains(QLatin1String("2026"))) << dateText.toStdString();
    EXPECT_TRUE(dateTimeText.contains(QLatin1String("2026"))) << dateTimeText.toStdString();
    // Apart from the year the locale's own format is kept.
    const QString original = locale.dateFormat(QLocale::ShortFormat);
    EXPECT_EQ(DateTime::shortDateFormat(locale).size() - original.size(),
              original.count(QLatin1Char('y')) == 2 ? 2 : 0);
  }
}

}  // namespace
