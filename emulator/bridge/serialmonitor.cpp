/*
 * Lets the user choose a serial port and shows whether it is open. A choice in the list goes
 * through setSerialPort into the SerialParameters of DeviceSimulate::INSTANCE; no port is opened
 * here. In the other direction a 100 ms timer runs refresh, which polls the same object and brings
 * tool tips, list and picture into line with it. While INSTANCE is null the list offers just
 * "None" and the picture shows the closed state.
 */
#include "serialmonitor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QStatusBar>
#include <QSerialPortInfo>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include "devicesimulate.h"
#include "serialparameters.h"

SerialComboBox::SerialComboBox(QWidget* parent) : QComboBox(parent) {
  // Qt emits activated for a choice by the user, not for setCurrentIndex, so the index changes
  // made in fillPortsInfo and refresh never write the stored port name.
  connect(this, &QComboBox::activated, this, &SerialComboBox::setSerialPort);
  QStyleOptionComboBox option;
  option.initFrom(this);
  const int arrow = style()->pixelMetric(QStyle::PM_ScrollBarExtent, &option, this);
  setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("ttyUSB99_")) + arrow + 2);
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
  fillPortsInfo();
}

void SerialComboBox::fillPortsInfo() {
  clear();
  addItem(tr("None"));
  if (!DeviceSimulate::INSTANCE) return;
  const QString wanted = DeviceSimulate::INSTANCE->parameters()->portName();
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    addItem(info.portName(), info.portName());
    // When the wanted port is not plugged in, the list stays on "None", but the stored name is
    // kept.
    if (info.portName() == wanted) setCurrentIndex(count() - 1);
  }
}

void SerialComboBox::showPopup() {
  fillPortsInfo();
  QComboBox::showPopup();
}

void SerialComboBox::setSerialPort(int index) {
  if (!DeviceSimulate::INSTANCE) return;
  SerialParameters* p = DeviceSimulate::INSTANCE->parameters();
  // "None" was added without item data, so it reads as an empty name here whatever its translated
  // text is.
  const QString name = itemData(index).toString();
  if (name.isEmpty()) {
    if (!p->portName().isEmpty()) p->setPortName(QString());
  } else if (name != p->portName()) {
    p->setPortName(name);
  }
}

SerialMonitor::SerialMonitor(QWidget* parent)
    : QWidget(parent),
      open_(QStringLiteral(":/Resources/nm_adhoc.png")),
      closed_(QStringLiteral(":/Resources/nm_no_connection.png")) {
  box_ = new SerialComboBox(this);
  box_->setFocusPolicy(Qt::NoFocus);
  picture_ = new QLabel(this);
  picture_->setPixmap(closed_);
  picture_->setFixedWidth(qMax(open_.width(), closed_.width()));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 0, 2, 0);
  layout->addWidget(box_);
  layout->addWidget(picture_);
  timer_ = new QTimer(this);
  timer_->setInterval(100);
  connect(timer_, &QTimer::timeout, this, &SerialMonitor::refresh);
  timer_->start();
}

void SerialMonitor::refresh() {
  SerialParameters* p = DeviceSimulate::INSTANCE ? DeviceSimulate::INSTANCE->parameters() : nullptr;
  // The last port error is the picture's tool tip, so a failed choice says why.
  const QString error = p ? p->errorString() : QString();
  // Comparing with the last shown text makes a message appear once per change; otherwise every
  // tick would restart its 10 seconds in the status bar.
  if (error != shownError_) {
    shownError_ = error;
    picture_->setToolTip(error);
    box_->setToolTip(error);
    QString plain = error;
    // Breaks become spaces before the other tags are stripped, or words would run together:
    // "busy<br>retry" gives "busy retry", not "busyretry".
    plain.replace(QStringLiteral("<br>"), QStringLiteral(" "));
    plain.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    plain.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (auto* bar = qobject_cast<QStatusBar*>(parentWidget()); bar && !plain.isEmpty())
      bar->showMessage(plain, 10000);
  }
  if (p && p->isOpen()) {
    const QString wanted = p->portName();
    // An empty name matches "None" at index 0. Without the second condition the texts would differ
    // on every tick and the list would be refilled each time.
    if (box_->currentText() != wanted && !(wanted.isEmpty() && box_->currentIndex() == 0)) {
      const int i = box_->findText(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive);
      if (i >= 1) box_->setCurrentIndex(i);
      else box_->fillPortsInfo();
    }
    // The picture is set only when it changes: setting it repaints the status bar.
    if (!showsOpen_) picture_->setPixmap(open_);
    showsOpen_ = true;
  } else {
    box_->setCurrentIndex(0);
    if (showsOpen_) picture_->setPixmap(closed_);
    showsOpen_ = false;
  }
}
