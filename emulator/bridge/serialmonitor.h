// The serial port choice in the status bar: a list of the ports with "None" first and a picture
// of the port's state. The GUI only records the wanted port; the bus bridge opens it.
#pragma once

#include <QComboBox>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QTimer;

class SerialComboBox : public QComboBox {
  Q_OBJECT
public:
  explicit SerialComboBox(QWidget* parent = nullptr);
  void showPopup() override;

public slots:
  void fillPortsInfo();
  void setSerialPort(int index);
};

class SerialMonitor : public QWidget {
  Q_OBJECT
public:
  explicit SerialMonitor(QWidget* parent = nullptr);

  SerialComboBox* comboBox() const { return box_; }
  QLabel* pictureLabel() const { return picture_; }
  bool showsOpen() const { return showsOpen_; }

private slots:
  void refresh();

private:
  QPixmap open_;
  QPixmap closed_;
  SerialComboBox* box_ = nullptr;
  QLabel* picture_ = nullptr;
  QTimer* timer_ = nullptr;
  bool showsOpen_ = false;
  QString shownError_;
};
