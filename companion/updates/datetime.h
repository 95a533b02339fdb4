// Short date formats of the companion's views: the locale's, always with a four-digit year.
#pragma once

#include <QLocale>
#include <QString>

class DateTime {
 public:
  static QString shortDateFormat(const QLocale& locale);
  static QString shortDateTimeFormat(const QLocale& locale);
  // A format with exactly two 'y' gets "yyyy" in place of "yy"; any other passes unchanged.
  static QString widenYear(QString format);
};
