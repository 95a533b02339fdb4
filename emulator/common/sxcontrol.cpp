#include "sxcontrol.h"

#include <QEvent>

#include "hostinputs.h"
#include "ui_sxcontrol.h"

SxControl::SxControl(const QString& label, QWidget* parent)
    : QWidget(parent), ui_(new Ui::SxControl) {
  ui_->setupUi(this);
  ui_->label->setText(label);
  setEnabled(false);
  connect(ui_->slider, &QSlider::valueChanged, this, [this] { emit positionChanged(getPos()); });
}

SxControl::~SxControl() = default;

QSlider* SxControl::slider() const { return ui_->slider; }

void SxControl::setType(int type) {
  if (type == type_) return;
  type_ = type;
  switch (type) {
    case HostInputs::kTwoPositions:
      ui_->slider->setMinimum(0);
      ui_->slider->removeEventFilter(this);
      setEnabled(true);
      break;
    case HostInputs::kThreePositions:
      ui_->slider->setMinimum(-1);
      ui_->slider->removeEventFilter(this);
      setEnabled(true);
      break;
    case HostInputs::kButton:
      ui_->slider->setMinimum(0);
      ui_->slider->setValue(0);
      ui_->slider->installEventFilter(this);
      setEnabled(true);
      break;
    default:
      setEnabled(false);
      break;
  }
  emit positionChanged(getPos());
}

int SxControl::getPos() const { return HostInputs::switchPosition(type_, ui_->slider->value()); }

void SxControl::move(bool up) {
  if (!isEnabled()) return;
  QSlider* s = ui_->slider;
  s->setValue(up ? qMin(s->maximum(), s->value() + 1) : qMax(s->minimum(), s->value() - 1));
}

void SxControl::release() {
  if (type_ == HostInputs::kButton) ui_->slider->setValue(0);
}

bool SxControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->slider && event->type() == QEvent::MouseButtonRelease &&
      type_ == HostInputs::kButton)
    ui_->slider->setValue(0);
  return QWidget::eventFilter(watched, event);
}
