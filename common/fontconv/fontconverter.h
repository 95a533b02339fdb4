// The font converter dialog of both emulators: renders a desktop font into the bitmap-font
// tables of the firmware (a C header) and a per-language font file, through the converter core.
#pragma once

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <stdint.h>

#include <vector>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;

// The rendering settings shared by the grid and every glyph.
struct FontConfig {
  QFont font;
  bool advanced = false;
  int width = 14;       // advanced: upper limit of a glyph's width
  int height = 18;      // height of every glyph image
  int offsetLeft = 0;   // advanced: the drawing rectangle's left edge
  int offsetTop = 0;    // advanced: its top edge
  bool fourBit = false;
  bool monochrome = false;
};

// One character of the set, rendered anew from the settings whenever it is asked for.
class BitmapChar2 {
public:
  BitmapChar2(const FontConfig& config, uint16_t code) : config_(&config), code_(code) {}
  uint16_t code() const { return code_; }
  // 1-bit in monochrome mode, else 8-bit grey, black ink on white; empty (0 x 0) when the font
  // lacks the character.
  QImage generateBitmap() const;

private:
  const FontConfig* config_;
  uint16_t code_;
};

class CharacterWidget : public QWidget {
  Q_OBJECT
public:
  explicit CharacterWidget(QWidget* parent = nullptr);

  void setFont(const FontConfig& config);
  void updateFontMerging(bool enable);
  // Adds every UTF-16 code unit of the text, keeping the list sorted and free of repeats.
  void appendChars(const QString& text);
  QSize sizeHint() const override;

  const FontConfig& config() const { return config_; }
  const std::vector<BitmapChar2>& characters() const { return chars_; }
  int squareSize() const { return square_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void calculateSquareSize();
  void sortAndResize();

  FontConfig config_;
  std::vector<BitmapChar2> chars_;
  int columns_ = 16;
  int square_ = 16;
};

class FontConverter : public QDialog {
  Q_OBJECT
public:
  explicit FontConverter(QWidget* parent = nullptr);

  int getWeight() const;
  bool isAdvancedEnabled() const;
  bool isMonochromatic() const;
  CharacterWidget* grid() const { return grid_; }

  // The dialog's steps on given files (the slots ask for the names first): adds the characters
  // of a language file; writes the header and the font file beside it. False when something
  // was not done; the user was told why.
  bool appendLanguageFile(const QString& path);
  bool saveFiles(const QString& headerPath);

public slots:
  void updateArea();

private slots:
  void on_showBtn_clicked();
  void on_saveBtn_clicked();
  void on_btnAnalyze_clicked();
  void on_sldSmooth_valueChanged(int value);

private:
  void warn(const QString& text);

  QFontComboBox* fontBox_ = nullptr;
  QComboBox* style_ = nullptr;
  QSpinBox* fontHeight_ = nullptr;
  QCheckBox* mono_ = nullptr;
  QCheckBox* fourBit_ = nullptr;
  QLineEdit* langCode_ = nullptr;
  QGroupBox* advanced_ = nullptr;
  QSpinBox* width_ = nullptr;
  QSpinBox* height_ = nullptr;
  QSpinBox* offsetLeft_ = nullptr;
  QSpinBox* offsetTop_ = nullptr;
  QSlider* smooth_ = nullptr;
  QLabel* smoothLevel_ = nullptr;
  CharacterWidget* grid_ = nullptr;
};
