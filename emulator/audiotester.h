// A developer's window for the voice-command recogniser: feeds a WAV recording to it hop by
// hop, keeps every word it cuts out and compares each new word with all kept words.
#pragma once

#include <QFrame>
#include <QString>

#include "runtime/timeseries.h"
#include "runtime/vector.h"

class QComboBox;
class QLabel;
class QTableWidget;

class AudioTester : public QFrame {
  Q_OBJECT
public:
  explicit AudioTester(QWidget* parent = nullptr);
  ~AudioTester() override;

  // "Open file for recognition" on a given file; false (and a message) when the file can't be
  // read or holds no samples after its header.
  bool recognise(const QString& path);
  int wordCount() const { return words_.count; }

private slots:
  void on_pushButton_clicked();
  void on_freqBox_currentIndexChanged(int index);
  void on_pushButton_2_clicked();

private:
  QString fileName_;
  int frameCounter_ = 0;
  Vector<TimeSeries> words_;
  QLabel* path_ = nullptr;
};
