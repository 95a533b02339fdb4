// Answers every message box that opens while the object lives with the given button (offscreen
// a box would wait for a click) and keeps the texts it saw.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class MessageBoxAnswer {
public:
  explicit MessageBoxAnswer(QMessageBox::StandardButton answer = QMessageBox::Ok) : answer_(answer) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      texts_ << box->text();
      if (QAbstractButton* b = box->button(answer_)) b->click();
      else box->accept();
    });
    timer_.start();
  }
  void setAnswer(QMessageBox::StandardButton answer) { answer_ = answer; }
  const QStringList& texts() const { return texts_; }
  // The text of the last box; empty when none opened.
  QString text() const { return texts_.isEmpty() ? QString() : texts_.last(); }

private:
  QTimer timer_;
  QMessageBox::StandardButton answer_;
  QStringList texts_;
};
