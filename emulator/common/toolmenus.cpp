#include "toolmenus.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

void connectToSlot(QMainWindow* window, QAction* action, const QByteArray& name) {
  QObject::connect(action, &QAction::triggered, window, [window, name] {
    QMetaObject::invokeMethod(window, QByteArray("on_" + name + "_triggered").constData());
  });
}

}  // namespace

void buildToolMenus(QMainWindow* window, const ToolEntry* entries, int count) {
  QMenu* tools = window->menuBar()->addMenu(QCoreApplication::translate("MainWindow", "Tools"));
  tools->setObjectName("menuTools");
  for (int i = 0; i < count; ++i) {
    const ToolEntry& e = entries[i];
    auto* a = new QAction(QCoreApplication::translate("MainWindow", e.text), window);
    a->setObjectName(QString::fromLatin1(e.name));
    tools->addAction(a);
    if (e.removed)
      a->deleteLater();
    else
      connectToSlot(window, a, QByteArray(e.name));
  }
  QMenu* help = window->menuBar()->addMenu(QCoreApplication::translate("MainWindow", "Help"));
  help->setObjectName("menuHelp");
  auto* about = new QAction(QCoreApplication::translate("MainWindow", "About"), window);
  about->setObjectName("actionAbout");
  help->addAction(about);
  connectToSlot(window, about, "actionAbout");
}
