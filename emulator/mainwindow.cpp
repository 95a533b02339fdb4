#include "mainwindow.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QMessageBox>
#include <QPixmap>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

#include "datafolder.h"
#include "driver_display.h"
#include "firmwarehost.h"
#include "runtime/config.h"
#include "firmwarethread.h"
#include "hal/hal.h"
#include "sxcontrol.h"
#include "ui_mainwindow.h"

MainWindow* window = nullptr;

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), ui(new Ui::MainWindow) {
  prepareFirmwareMemory();
  ui->setupUi(this);
  setUpView();
  for (int i = 0; i < kSwitches; ++i) {
    SxControl* sx = new SxControl(QString("S%1").arg(QChar('a' + i)), this);
    switches_.append(sx);
    // Between the two spacers of the row.
    ui->switchRow->insertWidget(ui->switchRow->count() - 1, sx);
  }
  setUpInputs();

  const QString data = DataFolder::path();
  if (DataFolder::needsSeeding(data) && !DataFolder::seed(data))
    QMessageBox::warning(this, tr("Error"), tr("Error creating user data"), QMessageBox::Ok);
  QDir::setCurrent(data);

  timer_ = new QTimer(this);
  thread_.reset(new MyThread());
  connect(thread_.get(), &QThread::finished, this, &MainWindow::firmwareFinished,
          Qt::QueuedConnection);
  connect(timer_, &QTimer::timeout, this, &MainWindow::tickEvent);
  timer_->start(kTickMs);

  driver_->setFocus();
  setMaximumSize(minimumSizeHint());
}

MainWindow::~MainWindow() {
  config.setTurnOff();
  if (thread_->isRunning()) thread_->wait();
  thread_.reset();
  // The scene owns the proxy; the proxy gives the driver up on its way out.
  if (proxy_) proxy_->setWidget(nullptr);
  driver_->deleteLater();
}

void MainWindow::setUpView() {
  QGraphicsScene* scene = new QGraphicsScene(this);
  ScreenChangeFilter* filter = new ScreenChangeFilter(this);
  driver_ = new DisplayDriver();
  driver_->setFixedSize(hal::kScreenWidth, hal::kScreenHeight);
  ui->graphicsView->setScene(scene);
  ui->graphicsView->installEventFilter(filter);
  ui->graphicsView->setFixedSize(driver_->size());
  proxy_ = scene->addWidget(driver_);
  fitViewToScreen();
  connect(filter, &ScreenChangeFilter::screenChanged, this, &MainWindow::fitViewToScreen);
}

// One frame-buffer pixel covers one physical pixel on any screen.
void MainWindow::fitViewToScreen() {
  proxy_->setScale(1.0 / devicePixelRatioF());
  ui->graphicsView->scene()->setSceneRect(proxy_->sceneBoundingRect());
}

void MainWindow::tickEvent() {
  if (first_) {
    first_ = false;
    thread_->start(QThread::InheritPriority);
  }
  // The widgets follow the switch types of the firmware's settings.
  for (int i = 0; i < switches_.size(); ++i) switches_[i]->setType(FirmwareHost::switchType(i));
  driver_->update();
  if (fileOpenRequest.load()) openModelFile();
  if (keyRelease_.isValid() && keyRelease_.elapsed() > kKeyReleaseMs) {
    // A release lost while the window had no focus.
    keyRelease_.invalidate();
    buttonStates.store(0);
  }
}

// The firmware reads only the storage card: a file chosen elsewhere on the host is copied to
// the card's import folder first. The card path handed over; empty when there is none.
QString MainWindow::cardPathOf(const QString& chosen) {
  if (chosen.isEmpty()) return QString();
  const QDir card(DataFolder::path());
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
void MainWindow::openModelFile() {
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

void MainWindow::firmwareFinished() {
  config.setTurnOff();
  QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (config.isTurningOff()) {
    event->accept();
    return;
  }
  // The transmitter switches itself off through its power-off form.
  setButton(BUTTON_POWER);
  QThread::msleep(300);
  clrButton(BUTTON_POWER);
  event->ignore();
}

void MainWindow::appendLog(const QString& text) {
  QTextCursor cursor = ui->dbgText->textCursor();
  cursor.movePosition(QTextCursor::End);
  ui->dbgText->setTextCursor(cursor);
  ui->dbgText->insertPlainText(text);
  ui->dbgText->verticalScrollBar()->setValue(ui->dbgText->verticalScrollBar()->maximum());
}

void MainWindow::on_pushButton_20_clicked() { ui->dbgText->clear(); }

void MainWindow::on_actionSave_screenshot_triggered() {
  const QString name = QFileDialog::getSaveFileName(this, tr("Save screenshot"), QString(),
                                                    tr("PNG files (*.png)"));
  if (name.isEmpty()) return;
  QPixmap pixmap(driver_->size());
  driver_->render(&pixmap, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
  pixmap.save(name);
}

void MainWindow::on_actionClose_triggered() { QCoreApplication::quit(); }

void MainWindow::on_actionOpen_data_folder_triggered() {
  QDesktopServices::openUrl(QUrl::fromLocalFile(DataFolder::path()));
}
