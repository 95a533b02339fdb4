#include "imageconverter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "savefile.h"

namespace {

QString imageHex2(int v) { return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')); }

}  // namespace

ImageConverter::ImageConverter(QWidget* parent) : QDialog(parent) {
  setObjectName("ImageConverter");
  setWindowTitle(tr("Image Converter"));
  resize(733, 476);
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout();
  auto* open = new QPushButton(tr("Open image..."), this);
  open->setObjectName("openBtn");
  smooth_ = new QCheckBox(tr("Smooth image"), this);
  smooth_->setObjectName("smoothBox");
  smooth_->setChecked(true);
  alpha_ = new QRadioButton(tr("Alpha only"), this);
  alpha_->setObjectName("alphaRadio");
  alpha_->setChecked(true);
  grayAlpha_ = new QRadioButton(tr("Gray to Alpha"), this);
  grayAlpha_->setObjectName("gray2Alpha");
  rgb_ = new QRadioButton(tr("RGB (24)"), this);
  rgb_->setObjectName("rgbRadio");
  rgba_ = new QRadioButton(tr("ARGB (32)"), this);
  rgba_->setObjectName("rgbaRadio");
  auto* group = new QButtonGroup(this);
  for (QRadioButton* b : {alpha_, grayAlpha_, rgb_, rgba_}) group->addButton(b);
  auto* save = new QPushButton(tr("Save (.h)..."), this);
  save->setObjectName("saveBtn");
  auto* close = new QPushButton(tr("Close"), this);
  close->setObjectName("closeBtn");
  for (QWidget* w : std::initializer_list<QWidget*>{open, smooth_, alpha_, grayAlpha_, rgb_, rgba_, save, close})
    row->addWidget(w);
  column->addLayout(row);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("scrollArea");
  scroll->setWidgetResizable(true);
  picture_ = new QWidget();
  picture_->setObjectName("pictureWidget");
  picture_->setAutoFillBackground(true);
  scroll->setWidget(picture_);
  column->addWidget(scroll);
  QMetaObject::connectSlotsByName(this);
}

QImage ImageConverter::toBlackWhite(const QImage& source) {
  QImage out = source.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb p = line[x];
      const int hi = std::max({qRed(p), qGreen(p), qBlue(p)});
      const int lo = std::min({qRed(p), qGreen(p), qBlue(p)});
      line[x] = (hi + lo) / 2 > 128 ? qRgba(255, 255, 255, 255) : qRgba(0, 0, 0, 255);
    }
  }
  return out;
}

QByteArray ImageConverter::headerText(const QString& path, const QImage& shown, QSize size, Mode mode) {
  QString t = QStringLiteral("/* File ") + path + QStringLiteral("\n * This is an automatically generated header file.\n");
  t += QStringLiteral(" * Width of an image has been automatically aligned to 8-bits multiplication.\n * Image "
                      "properties: \n * Width : %1 px\n * Height: %2 px\n")
           .arg(size.width())
           .arg(size.height());
  static const char* const kFormats[] = {"1-bit B/W", "8-bit Alpha", "8-bit Alpha", "24-bit RGB", "32-bit ARGB"};
  t += QStringLiteral(" * Format: %1.\n */\n").arg(QLatin1String(kFormats[mode]));
  const QImage img = shown.convertToFormat(QImage::Format_ARGB32);
  const int units = mode == MODE_BW ? (img.width() + 7) / 8 : img.width();
  for (int y = 0; y < img.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < units; ++x) {
      switch (mode) {
        case MODE_BW: {
          int byte = 0;
          for (int b = 0; b < 8; ++b) {
            const int px = 8 * x + b;
            if (px >= img.width()) break;
            const QRgb p = line[px];
            if (qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0) byte |= 0x80 >> b;
          }
          t += QStringLiteral("0x") + imageHex2(byte).toUpper();
          break;
        }
        case MODE_ALPHA:
          t += QStringLiteral("0x") + imageHex2(qAlpha(line[x])).toUpper();
          break;
        case MODE_GRAY_ALPHA: {
          const QRgb p = line[x];
          const int gray = (11 * qRed(p) + 16 * qGreen(p) + 5 * qBlue(p)) >> 5;
          t += QStringLiteral("0x") + imageHex2(255 - gray).toUpper();
          break;
        }
        case MODE_RGB:
          t += QStringLiteral("0x%1,0x%2,0x%3")
                   .arg(imageHex2(qBlue(line[x])), imageHex2(qGreen(line[x])), imageHex2(qRed(line[x])));
          break;
        case MODE_ARGB:
          t += QStringLiteral("0x%1,0x%2,0x%3,0x%4")
                   .arg(imageHex2(qBlue(line[x])), imageHex2(qGreen(line[x])), imageHex2(qRed(line[x])),
                        imageHex2(qAlpha(line[x])));
          break;
      }
      if (!(y == img.height() - 1 && x == units - 1)) t += QStringLiteral(", ");
    }
    t += QLatin1Char('\n');
  }
  return t.toLatin1();
}

ImageConverter::Mode ImageConverter::mode() const {
  if (!smooth_->isChecked()) return MODE_BW;
  if (grayAlpha_->isChecked()) return MODE_GRAY_ALPHA;
  if (rgb_->isChecked()) return MODE_RGB;
  if (rgba_->isChecked()) return MODE_ARGB;
  return MODE_ALPHA;
}

void ImageConverter::rebuildShown() {
  shown_ = smooth_->isChecked() ? source_ : toBlackWhite(source_);
  QPalette pal = picture_->palette();
  pal.setBrush(QPalette::All, QPalette::Window, QBrush(shown_));
  picture_->setPalette(pal);
  picture_->setFixedSize(shown_.size());
}

bool ImageConverter::openFile(const QString& path) {
  QImage loaded;
  if (!loaded.load(path)) {
    QMessageBox::warning(this, tr("Error operation"), tr("Error loading picture"), QMessageBox::Ok);
    return false;
  }
  source_ = loaded;
  rebuildShown();
  return true;
}

bool ImageConverter::saveFile(const QString& path) {
  const QByteArray text = headerText(path, shown_, picture_->size(), mode());
  // The whole file replaces the old one in one step, or the old one stays.
  if (!desktop::saveFileAtomically(path, text)) {
    QMessageBox::warning(this, tr("Error operation"), tr("Error saving picture: Unable to open file."),
                         QMessageBox::Ok);
    return false;
  }
  return true;
}

void ImageConverter::on_openBtn_clicked() {
  const QString name = QFileDialog::getOpenFileName(this, tr("Image file"), QString(),
                                                    tr("Image files (*.png *.jpg *.bmp);;All files(*.*)"));
  if (!name.isEmpty()) openFile(name);
}

void ImageConverter::on_smoothBox_clicked() {
  for (QRadioButton* b : {alpha_, grayAlpha_, rgb_, rgba_}) b->setEnabled(smooth_->isChecked());
  rebuildShown();
}

void ImageConverter::on_saveBtn_clicked() {
  const QString name =
      QFileDialog::getSaveFileName(this, tr("Save header file"), QString(), tr("Header files (*.h);;All files(*.*)"));
  if (!name.isEmpty()) saveFile(name);
}

void ImageConverter::on_closeBtn_clicked() { close(); }
