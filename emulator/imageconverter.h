// Turns a picture into the body of a C array for the firmware: 1 bit a pixel (black and
// white), an alpha byte a pixel, or three or four colour bytes a pixel.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

class QCheckBox;
class QRadioButton;
class QWidget;

class ImageConverter : public QDialog {
  Q_OBJECT
public:
  enum Mode { MODE_BW, MODE_ALPHA, MODE_GRAY_ALPHA, MODE_RGB, MODE_ARGB };

  explicit ImageConverter(QWidget* parent = nullptr);

  // Black and white: white where the HSL lightness exceeds 128, black elsewhere, all opaque.
  static QImage toBlackWhite(const QImage& source);
  // The whole header text for the shown image of the given size and mode.
  static QByteArray headerText(const QString& path, const QImage& shown, QSize size, Mode mode);

  // The dialog's steps on a given file (the slots ask for the name first).
  bool openFile(const QString& path);
  bool saveFile(const QString& path);
  Mode mode() const;
  const QImage& shownImage() const { return shown_; }

private slots:
  void on_openBtn_clicked();
  void on_smoothBox_clicked();
  void on_saveBtn_clicked();
  void on_closeBtn_clicked();

private:
  void rebuildShown();

  QImage source_;
  QImage shown_;
  QWidget* picture_ = nullptr;
  QCheckBox* smooth_ = nullptr;
  QRadioButton* alpha_ = nullptr;
  QRadioButton* grayAlpha_ = nullptr;
  QRadioButton* rgb_ = nullptr;
  QRadioButton* rgba_ = nullptr;
};
