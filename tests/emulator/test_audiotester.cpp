// corvina-sim's audio tester on WAV files made by python3 at test time, and its font
// converter opened by the window's slot, offscreen.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "audio/speech.h"
#include "audio/wordmatch.h"
#include "audiotester.h"
#include "firmwarethread.h"
#include "fontconv/fontconverter.h"
#include "mainwindow.h"
#include "messageboxanswer.h"

namespace {

// Qt's message handler is process-wide and may be called from any thread that logs, so each access
// to audioLines takes this mutex.
std::mutex audioLinesMutex;
QStringList audioLines;

// While this is installed, text with neither prefix is dropped, Qt's own warnings included.
void collectAudioLines(QtMsgType, const QMessageLogContext&, const QString& text) {
  std::lock_guard<std::mutex> lock(audioLinesMutex);
  if (text.startsWith("Frame ") || text.startsWith("Index ")) audioLines << text;
}

// A 16-bit mono WAV at 11025 Hz: "s<hops>" silence, "v<hops>" a voiced vowel-like sound
// (110.25 Hz and two harmonics), hops of 110 samples; extra samples after the last part.
const char* const kWavMaker = R"(
import math, struct, sys, wave
out, extra, parts = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
samples = []
for p in parts:
    n = int(p[1:]) * 110
    for i in range(n):
        if p[0] == 'v':
            t = 2 * math.pi * 110.25 * i / 11025
            samples.append(round(9000 * (0.6 * math.sin(t) + 0.3 * math.sin(2 * t) + 0.2 * math.sin(3 * t))))
        else:
            samples.append(0)
samples += [0] * extra
w = wave.open(out, 'wb')
w.setnchannels(1); w.setsampwidth(2); w.setframerate(11025)
w.writeframes(struct.pack('<%dh' % len(samples), *samples))
w.close()
)";

class AudioTesterTool : public ::testing::Test {
protected:
  // voiceRecognition outlives a single test, so its flags are put back here and again in TearDown.
  // The list is cleared once the collector is in place, so a test starts with no lines from an
  // earlier one.
  void SetUp() override {
    prepareFirmwareMemory();
    CMNReset();
    voiceRecognition.enabled = false;
    voiceRecognition.initialised = false;
    voiceRecognition.setPushToTalkActive(false, true);
    old_ = qInstallMessageHandler(collectAudioLines);
    std::lock_guard<std::mutex> lock(audioLinesMutex);
    audioLines.clear();
  }
  void TearDown() override {
    qInstallMessageHandler(old_);
    voiceRecognition.enabled = false;
    voiceRecognition.initialised = false;
  }
  // The file holds 44 header bytes plus two for each sample: parts s15 v40 s45 with no extra give
  // 100 hops, 11000 samples, 22044 bytes. The EXPECTs record a failure but do not stop the test,
  // so the path comes back even when python3 failed.
  QString wav(const QString& name, int extraSamples, const QStringList& parts) {
    const QString path = dir.filePath(name);
    QProcess py;
    py.start(KORVAN_TEST_PYTHON, QStringList{"-c", kWavMaker, path, QString::number(extraSamples)} + parts);
    EXPECT_TRUE(py.waitForFinished(30000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    EXPECT_EQ(QFile(path).size() % 2, 0);
    return path;
  }
  // Takes the collected lines and empties the list, so a call returns only what was logged since
  // the one before. A test that runs recognise twice relies on this to tell the runs apart.
  QStringList lines() {
    std::lock_guard<std::mutex> lock(audioLinesMutex);
    QStringList out = audioLines;
    audioLines.clear();
    return out;
  }

  QTemporaryDir dir;
  QtMessageHandler old_ = nullptr;
};

}  // namespace

TEST_F(AudioTesterTool, FramesOf110SamplesAfterTheHeader) {
  AudioTester t;
  // 44 + 2200 bytes: ten full frames and one empty one.
  ASSERT_TRUE(t.recognise(wav("ten.wav", 1100, {})));
  // The whole list is compared, so an "Index " line from a falsely detected word would fail this
  // too.
  QStringList want;
  for (int i = 0; i <= 10; ++i) want << QStringLiteral("Frame %1").arg(i);
  EXPECT_EQ(lines(), want);
  // One sample more: the eleventh frame is short, and the counter starts again at 0.
  ASSERT_TRUE(t.recognise(wav("eleven.wav", 1101, {})));
  // 1101 samples are ten frames of 110 and one of a single sample, again eleven lines.
  const QStringList got = lines();
  ASSERT_EQ(got.size(), 11);
  EXPECT_EQ(got.first(), "Frame 0");
  EXPECT_EQ(t.wordCount(), 0);
}

TEST_F(AudioTesterTool, WordsOfTheFirstFileAreFoundAndComparedWithAllKeptWords) {
  AudioTester t;
  // 15 hops of silence, 40 voiced and 45 of silence, about one second in all.
  const QString word = wav("word.wav", 0, {"s15", "v40", "s45"});
  ASSERT_TRUE(t.recognise(word));
  QStringList distances;
  for (const QString& l : lines())
    if (l.startsWith("Index ")) distances << l;
  // Push-to-talk set before the recogniser's start still lets the first file's word through.
  ASSERT_EQ(distances.size(), 1);
  EXPECT_EQ(distances[0], "Index 0,Distance 0");
  EXPECT_EQ(t.wordCount(), 1);

  // The same tester hears the same file again: the word is kept a second time, not merged, and is
  // compared with the earlier one and with itself. Only the comparison with itself must give
  // exactly 0.
  ASSERT_TRUE(t.recognise(word));
  distances.clear();
  for (const QString& l : lines())
    if (l.startsWith("Index ")) distances << l;
  ASSERT_EQ(distances.size(), 2);
  EXPECT_TRUE(distances[0].startsWith("Index 0,Distance ")) << distances[0].toStdString();
  EXPECT_EQ(distances[1], "Index 1,Distance 0");
  EXPECT_EQ(t.wordCount(), 2);
}

TEST_F(AudioTesterTool, ShortOrMissingFilesGiveAMessage) {
  AudioTester t;
  struct Case {
    const char* name;
    QByteArray bytes;  // null: no file
  };
  // The length 12 is explicit because the literal contains zero bytes, where a plain conversion
  // would stop. QByteArray("") is empty but not null, so that file is created with no bytes.
  for (const Case& c : {Case{"short.wav", QByteArray("RIFF\x10\0\0\0WAVE", 12)}, Case{"empty.wav", QByteArray("")},
                        Case{"none.wav", QByteArray()}}) {
    const QString path = dir.filePath(c.name);
    if (!c.bytes.isNull()) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.bytes);
    }
    // Set up before recognise, so that it is there when the message appears.
    MessageBoxAnswer box;
    EXPECT_FALSE(t.recognise(path)) << c.name;
    EXPECT_TRUE(box.text().contains(c.name)) << c.name << ": " << box.text().toStdString();
    EXPECT_TRUE(lines().isEmpty()) << c.name;
  }
  // An exact header with no samples is one empty frame.
  ASSERT_TRUE(t.recognise(wav("header.wav", 0, {})));
  // Whole frames plus one, as with 1100 samples: 0 / 110 + 1 gives a single line.
  EXPECT_EQ(lines(), QStringList{"Frame 0"});
}

TEST(FontConverterWindow, TheRemovedEntrysSlotOpensAModelessConverter) {
  QTemporaryDir tmp;
  // Set before the window is built, so that settings looked up through this variable land in the
  // temporary folder.
  qputenv("XDG_CONFIG_HOME", tmp.path().toUtf8());
  auto* w = new MainWindow();
  w->on_actionFont_converter_triggered();
  auto* d = w->findChild<FontConverter*>();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->isModal());
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->windowTitle(), "Font Converter");
  EXPECT_EQ(d->grid()->characters().size(), 243u);
  w->on_actionAudio_tester_triggered();
  AudioTester* shown = nullptr;
  // Searched among the top-level widgets, so the check does not depend on the tester being a child
  // of the window.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* a = qobject_cast<AudioTester*>(top)) shown = a;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->windowTitle(), "AudioTester");
  shown->close();
  delete w;
  // No event loop runs here, so objects waiting on deleteLater are destroyed by this call, while
  // the application still exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The working folder belongs to the whole process; it is moved before tmp is removed at the end
  // of the scope.
  QDir::setCurrent(QDir::tempPath());
}
