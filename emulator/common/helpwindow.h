// The About box of both emulators: product title, the firmware version ("Version 6.04." or
// "Version 5.08.") with the build, the maker's block and the key help.
#pragma once

#include <QDialog>

class HelpWindow : public QDialog {
  Q_OBJECT
public:
  explicit HelpWindow(const QString& version, QWidget* parent = nullptr);
};
