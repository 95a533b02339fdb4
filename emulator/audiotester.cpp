/*
 * Builds the tester's window in code and runs a chosen recording through the shared
 * voiceRecognition object. The constructor names its children, and Qt ties the slots to them by
 * those names. The file button leads to recognise(), which reads the samples in hops, keeps each
 * finished word in words_ and logs its warp distance to the kept words. words_ lives as long as
 * the window, so a word is also compared with those of files opened earlier.
 */
#include "audiotester.h"

#include <QComboBox>
#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "audio/wordmatch.h"

namespace {

// The header is skipped, not parsed: what follows is taken as 16-bit samples in the host's byte
// order, whatever format the header gives.
constexpr qint64 kWavHeaderBytes = 44;
constexpr int kHopSamples = 110;

}  // namespace

AudioTester::AudioTester(QWidget* parent) : QFrame(parent, Qt::Dialog) {
  setObjectName("AudioTester");
  setWindowTitle(QStringLiteral("AudioTester"));
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Raised);
  resize(713, 481);
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout();
  auto* sinus = new QPushButton(tr("Run sinus"), this);
  sinus->setObjectName("pushButton");
  path_ = new QLabel(QStringLiteral("..."), this);
  path_->setObjectName("pathLabel");
  auto* label = new QLabel(tr("Output frequency"), this);
  label->setObjectName("label");
  auto* freq = new QComboBox(this);
  freq->setObjectName("freqBox");
  freq->addItems({"8000", "11250", "16000", "22500", "24000", "32000", "44100", "48000"});
  row->addWidget(sinus);
  row->addWidget(path_, 1);
  row->addWidget(label);
  row->addWidget(freq);
  column->addLayout(row);
  auto* table = new QTableWidget(0, 2, this);
  table->setObjectName("table");
  table->setHorizontalHeaderLabels({tr("Sample Left"), tr("Sample right")});
  QFont mono(QStringLiteral("Courier New"));
  mono.setBold(true);
  table->setFont(mono);
  table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table->setColumnWidth(0, 300);
  table->setColumnWidth(1, 300);
  table->setMinimumWidth(691);
  column->addWidget(table, 1);
  auto* group = new QGroupBox(tr("Voice analyzer"), this);
  group->setObjectName("groupBox");
  auto* groupRow = new QHBoxLayout(group);
  auto* recognition = new QPushButton(tr("Open file for recognition"), group);
  recognition->setObjectName("pushButton_2");
  auto* activity = new QPushButton(tr("Open file for voice activity"), group);
  activity->setObjectName("pushButton_3");
  groupRow->addWidget(recognition);
  groupRow->addWidget(activity);
  column->addWidget(group);
  // Has to come after the children exist and have their names: on_pushButton_2_clicked is tied to
  // the child named pushButton_2, and renaming just one of them breaks the link without a compile
  // error.
  QMetaObject::connectSlotsByName(this);
}

AudioTester::~AudioTester() {
  for (unsigned i = 0; i < words_.count; ++i) words_[i].destroy();
}

// Reserved buttons: the tool offers recognition only.
void AudioTester::on_pushButton_clicked() {}

void AudioTester::on_freqBox_currentIndexChanged(int) {}

void AudioTester::on_pushButton_2_clicked() {
  const QString path = QFileDialog::getOpenFileName(this, tr("Open wav file"), QString(),
                                                    tr("WAV files (*.wav);;All files(*.*)"));
  if (!path.isEmpty()) recognise(path);
}

bool AudioTester::recognise(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    QMessageBox::warning(this, tr("Audio tester"), tr("Unable to open file %1").arg(path));
    return false;
  }
  if (file.size() < kWavHeaderBytes || !file.seek(kWavHeaderBytes)) {
    QMessageBox::warning(this, tr("Audio tester"),
                         tr("%1 is too short for a WAV file: %2 bytes, the header alone takes %3")
                             .arg(path)
                             .arg(file.size())
                             .arg(kWavHeaderBytes));
    return false;
  }
  // Set only after both checks, so a file that fails them leaves the previous path on show.
  fileName_ = path;
  frameCounter_ = 0;
  path_->setText(path);
  // The recogniser keeps the push-to-talk state through the start-up of its first hop.
  voiceRecognition.enabled = true;
  voiceRecognition.setPushToTalkActive(true, false);
  short samples[kHopSamples];
  for (;;) {
    const qint64 got = file.read(reinterpret_cast<char*>(samples), sizeof samples);
    // A read error gives -1 and counts as no samples. With 500 bytes of sound the reads bring 220,
    // 220 and 60 bytes, so the hops hold 110, 110 and 30 samples.
    const int count = got > 0 ? int(got / 2) : 0;
    qDebug().noquote() << QStringLiteral("Frame %1").arg(frameCounter_++);
    voiceRecognition.analyse_frame(samples, count);
    if (voiceRecognition.isWordReady()) {
      words_.append(voiceRecognition.getNewWord());
      // Taken after the append, in case that moves the elements. The last pass of the loop
      // compares the new word with itself.
      const TimeSeries& fresh = words_[words_.count - 1u];
      for (unsigned i = 0; i < words_.count; ++i) {
        const float d = voiceRecognition.getWarpDistBetween(fresh, words_[i], VoiceRecognition::EuklideanDistance);
        qDebug().noquote() << QStringLiteral("Index %1,Distance %2").arg(i).arg(double(d));
      }
    }
    // Tested after the analysis so that a short last hop still counts. Sound of exactly 440 bytes
    // ends with a third hop of no samples.
    if (got < qint64(sizeof samples)) break;
  }
  return true;
}
