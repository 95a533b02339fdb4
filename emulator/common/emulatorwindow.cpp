#include "emulatorwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "cardfolder.h"
#include "firmwaretrace.h"
#include "hal/buttons.h"
#include "hal/hal.h"
#include "sxcontrol.h"
#include "ui_emulatorwindow.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Tells when the watched widget moved to another screen (its pixel ratio may differ).
class ScreenChangeFilter : public QObject {
public:
  ScreenChangeFilter(QObject* parent, std::function<void()> changed)
      : QObject(parent), changed_(std::move(changed)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ScreenChangeInternal) changed_();
    return QObject::eventFilter(watched, event);
  }

private:
  std::function<void()> changed_;
};

}  // namespace

// exit() on the GUI thread (Qt's X platform calls it when the X server goes away) destroys the
// thread's thread_local objects before any static object: this guard switches the firmware off
// then, so its thread never runs over static objects being destroyed.
struct EmulatorWindow::ExitGuard {
  EmulatorWindow* window = nullptr;
  ~ExitGuard() {
    if (window) window->stopFirmwareAtExit();
  }
};

EmulatorWindow::ExitGuard& EmulatorWindow::exitGuard() {
  thread_local ExitGuard guard;
  return guard;
}

// The transmitter switches off and saves as on SIGTERM. A firmware still held after that (by a
// host dialog nobody can answer now) is left running and the program ends at once, destroying
// nothing under it.
void EmulatorWindow::stopFirmwareAtExit() {
  constexpr int kSaveMs = 60000;
  constexpr int kStopMs = 5000;
  if (!thread_ || !thread_->isRunning()) return;
  if (hooks_.requestPowerOff) hooks_.requestPowerOff();
  else hooks_.setTurnOff();
  if (thread_->wait(QDeadlineTimer(kSaveMs))) return;
  hooks_.setTurnOff();
  if (thread_->wait(QDeadlineTimer(kStopMs))) return;
  fflush(nullptr);
  _exit(EXIT_FAILURE);
}

EmulatorWindow::EmulatorWindow(const EmulatorProfile& profile, const FirmwareHooks& hooks,
                               QWidget* parent)
    : QMainWindow(parent), profile_(profile), hooks_(hooks), ui(new Ui::MainWindow) {
  ui->setupUi(this);
  setWindowTitle(profile_.title);
  for (int i = 0; i < kSwitches; ++i) {
    SxControl* sx = new SxControl(QString("S%1").arg(QChar(HostInputs::switchLetter(i))), this);
    switches_.append(sx);
    // Between the two spacers of the row.
    ui->switchRow->insertWidget(ui->switchRow->count() - 1, sx);
  }
  // The proportional controls P9 and P10 beside the switches.
  for (const char* name : {"P9", "P10"}) {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(name, box);
    label->setAlignment(Qt::AlignHCenter);
    auto* slider = new QSlider(Qt::Vertical, box);
    slider->setObjectName(QString(name).toLower() + "Slider");
    slider->setRange(-4000, 4000);
    slider->setPageStep(500);
    slider->setFocusPolicy(Qt::NoFocus);
    slider->setFixedHeight(60);
    column->addWidget(label);
    column->addWidget(slider, 0, Qt::AlignHCenter);
    ui->switchRow->insertWidget(ui->switchRow->count() - 1, box);
  }
  setUpInputs();
}

EmulatorWindow::~EmulatorWindow() {
  if (exitGuard().window == this) exitGuard().window = nullptr;
  hooks_.setTurnOff();
  if (thread_ && thread_->isRunning()) thread_->wait();
  thread_.reset();
  // The scene owns the proxy; the proxy gives the LCD up on its way out.
  if (proxy_) proxy_->setWidget(nullptr);
  if (lcd_) lcd_->deleteLater();
}

QString EmulatorWindow::dataFolder() const { return CardFolder::path(profile_.dataFolder); }

void EmulatorWindow::start(LcdView* lcd, QThread* firmware) {
  lcd_ = lcd;
  thread_.reset(firmware);
  exitGuard().window = this;
  setUpView();

  const QString data = dataFolder();
  if (!CardFolder::prepare(data, profile_.version, profile_.languages))
    QMessageBox::warning(this, tr("Error"), tr("Error creating user data"), QMessageBox::Ok);
  QDir::setCurrent(data);

  timer_ = new QTimer(this);
  connect(thread_.get(), &QThread::finished, this, &EmulatorWindow::firmwareFinished,
          Qt::QueuedConnection);
  connect(timer_, &QTimer::timeout, this, &EmulatorWindow::tickEvent);
  timer_->start(kTickMs);

  lcd_->setFocus(Qt::OtherFocusReason);
  setMaximumSize(minimumSizeHint());
}

void EmulatorWindow::setUpView() {
  QGraphicsScene* scene = new QGraphicsScene(this);
  ScreenChangeFilter* filter = new ScreenChangeFilter(this, [this] { fitViewToScreen(); });
  ui->graphicsView->setScene(scene);
  ui->graphicsView->installEventFilter(filter);
  ui->graphicsView->setFixedSize(lcd_->size());
  proxy_ = scene->addWidget(lcd_);
  fitViewToScreen();
}

// One LCD pixel covers one physical pixel on any screen.
void EmulatorWindow::fitViewToScreen() {
  proxy_->setScale(1.0 / devicePixelRatioF());
  ui->graphicsView->scene()->setSceneRect(proxy_->sceneBoundingRect());
}

void EmulatorWindow::tickEvent() {
  if (first_) {
    first_ = false;
    thread_->start(QThread::InheritPriority);
    timer_->setInterval(kLaterTickMs);
  }
  // The widgets follow the switch types of the firmware's settings.
  for (int i = 0; i < switches_.size(); ++i) switches_[i]->setType(hooks_.switchType(i));
  lcd_->refresh();
  // Where the LCD stands is asked of the X server: only for the trace.
  if (isVisible() && FirmwareTrace::enabled()) {
    const QPoint lcd = ui->graphicsView->viewport()->mapToGlobal(ui->graphicsView->mapFromScene(proxy_->scenePos()));
    FirmwareTrace::lcdAt(lcd.x(), lcd.y());
    traceKeyPlaces();
  }
  if (fileOpenRequest.load()) openModelFile();
  if (profile_.keyLatchMs > 0 && keyLatch_.isValid() && keyLatch_.elapsed() > profile_.keyLatchMs) {
    // A release lost while the window had no focus.
    keyLatch_.invalidate();
    buttonStates.store(0);
  }
}

// The firmware reads only the storage card: a file chosen elsewhere on the host is copied to
// the card's import folder first. The card path handed over; empty when there is none.
QString EmulatorWindow::cardPathOf(const QString& chosen) const {
  if (chosen.isEmpty()) return QString();
  const QDir card(dataFolder());
  const QFileInfo info(chosen);
  const QString relative = card.relativeFilePath(info.absoluteFilePath());
  if (!relative.startsWith("..") && !QDir::isAbsolutePath(relative)) return "./" + relative;
  const QString folder = card.filePath(kImportFolder);
  if (!QDir().mkpath(folder)) return QString();
  const QString copy = folder + "/" + info.fileName();
  QFile::remove(copy);
  if (!QFile::copy(info.absoluteFilePath(), copy)) return QString();
  return QString("./%1/%2").arg(kImportFolder, info.fileName());
}

// The firmware waits for the dialog's answer; the keys held when it opened are let go.
void EmulatorWindow::openModelFile() {
  // The dialog's own event loop runs this timer too.
  if (fileDialogOpen_) return;
  fileDialogOpen_ = true;
  const QString name = QFileDialog::getOpenFileName(this, tr("Open json model file"), QString(),
                                                    tr("Json files (*.jsn);;All files(*.*)"));
  setFileOpenName(cardPathOf(name).toUtf8().constData());
  buttonStates.store(0);
  fileDialogOpen_ = false;
  fileOpenRequest.store(false);
}

void EmulatorWindow::endOnRequest() {
  const bool running = !first_ && thread_ && thread_->isRunning();
  if (endRequested_ || !running || !hooks_.requestPowerOff) {
    QCoreApplication::quit();
    return;
  }
  endRequested_ = true;
  // A file dialog the firmware waits for is answered "cancelled" first.
  if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  hooks_.requestPowerOff();
}

void EmulatorWindow::firmwareFinished() {
  hooks_.setTurnOff();
  QCoreApplication::quit();
}

void EmulatorWindow::closeEvent(QCloseEvent* event) {
  if (hooks_.turningOff()) {
    event->accept();
    return;
  }
  // The transmitter switches itself off through its power-off form: a tap of the power key,
  // which the key mask keeps for the firmware's next read.
  setButton(BUTTON_POWER);
  clrButton(BUTTON_POWER);
  if (hooks_.requestClose) hooks_.requestClose();
  event->ignore();
}

void EmulatorWindow::postLog(EmulatorWindow* window, const char* text) {
  if (!window || !text) return;
  QMetaObject::invokeMethod(window, "appendLog", Qt::QueuedConnection,
                            Q_ARG(QString, QString::fromUtf8(text)));
}

void EmulatorWindow::appendLog(const QString& text) {
  QTextCursor cursor = ui->dbgText->textCursor();
  cursor.movePosition(QTextCursor::End);
  ui->dbgText->setTextCursor(cursor);
  ui->dbgText->insertPlainText(text);
  ui->dbgText->verticalScrollBar()->setValue(ui->dbgText->verticalScrollBar()->maximum());
}

void EmulatorWindow::on_pushButton_20_clicked() { ui->dbgText->clear(); }

void EmulatorWindow::on_actionSave_screenshot_triggered() {
  const QString name = QFileDialog::getSaveFileName(this, tr("Save screenshot"), QString(),
                                                    tr("PNG files (*.png)"));
  if (name.isEmpty()) return;
  QPixmap pixmap(lcd_->size());
  lcd_->render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  pixmap.save(name);
}

void EmulatorWindow::on_actionClose_triggered() { QCoreApplication::quit(); }

void EmulatorWindow::on_actionOpen_data_folder_triggered() {
  QDesktopServices::openUrl(QUrl::fromLocalFile(dataFolder()));
}

void EmulatorWindow::addReloadButton(std::atomic<uint8_t>* request) {
  auto* bar = findChild<QHBoxLayout*>("consoleBar");
  if (!bar) return;
  auto* reload = new QPushButton(tr("Reload Lua"), this);
  reload->setObjectName("btnReload");
  reload->setFocusPolicy(Qt::NoFocus);
  bar->insertWidget(bar->count() - 1, reload);
  connect(reload, &QPushButton::clicked, this, [request] { request->store(1); });
}
