// One switch widget of the window ("Sa" to "Sj"): a small slider whose behaviour follows the
// control type that the firmware's switch settings give the switch (HostInputs numbering).
#pragma once

#include <QWidget>
#include <memory>

#include "hostinputs.h"

namespace Ui {
class SxControl;
}
class QSlider;

class SxControl : public QWidget {
  Q_OBJECT
public:
  SxControl(const QString& label, QWidget* parent = nullptr);
  ~SxControl() override;

  // Two positions, three positions or a button that springs back; any other type disables
  // the widget and leaves its slider as it is.
  void setType(int type);
  int type() const { return type_; }
  // -4000, 0 or 4000.
  int getPos() const;
  // One step up or down; nothing while disabled.
  void move(bool up);
  // The keyboard let the switch go: a button springs back.
  void release();

  QSlider* slider() const;

signals:
  // The reported position may have changed (value or type).
  void positionChanged(int position);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::unique_ptr<Ui::SxControl> ui_;
  int type_ = HostInputs::kAbsent;
};
