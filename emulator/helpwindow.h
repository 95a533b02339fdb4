// The About box: product title, version and build, the maker's block and the key help.
#pragma once

#include <QDialog>

class HelpWindow : public QDialog {
  Q_OBJECT
public:
  explicit HelpWindow(QWidget* parent = nullptr);
};
