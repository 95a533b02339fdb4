#include <QApplication>
#include <QLocale>

#include "mainwindow.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale::c());
  MainWindow* w = new MainWindow();
  w->setWindowTitle(QCoreApplication::translate("MainWindow", "Korvan Corvina Emulator"));
  window = w;
  w->show();
  const int result = app.exec();
  window = nullptr;
  delete w;
  return result;
}
