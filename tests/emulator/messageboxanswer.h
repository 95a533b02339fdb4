// Answers every message box that opens while the object lives (offscreen a box would wait for a
// click) and keeps the text of the last one.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

class MessageBoxAnswer {
public:
  MessageBoxAnswer() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        text_ = box->text();
        box->accept();
      }
    });
    timer_.start();
  }
  QString text() const { return text_; }

private:
  QTimer timer_;
  QString text_;
};
