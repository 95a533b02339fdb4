#include "updates/datetime.h"

QString DateTime::widenYear(QString format) {
  if (format.count(QLatin1Char('y')) == 2) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  return format;
}

QString DateTime::shortDateFormat(const QLocale& locale) {
  return widenYear(locale.dateFormat(QLocale::ShortFormat));
}

QString DateTime::shortDateTimeFormat(const QLocale& locale) {
  return widenYear(locale.dateTimeFormat(QLocale::ShortFormat));
}
