/*
 * A dialog for choosing a font and its options, with a grid that previews the characters and a
 * command that saves them as a header file and a font file. A change in a font, depth or advanced
 * control runs updateArea, which builds a new FontConfig from all of them and hands it to the
 * grid; the grid then renders the characters it has to paint. Saving renders each character again
 * with the same generateBitmap, turns the images into the converter's glyphs and lets
 * fontconv::Converter produce both outputs. The grid's list has to stay sorted and free of
 * duplicates for that.
 */
#include "fontconverter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "fontconv/fontconv.h"
#include "korvan/shared.h"
#include "savefile.h"

// ---- one glyph -------------------------------------------------------------------------

QImage BitmapChar2::generateBitmap() const {
  const FontConfig& c = *config_;
  const QFontMetrics fm(c.font);
  // A character that the font lacks gives a null image: nothing is drawn in the grid, and saving
  // makes it a glyph of width 0.
  if (!fm.inFont(QChar(code_))) return QImage();
  // A tab is drawn as two spaces, which sets its width.
  const QString text = code_ == 9 ? QStringLiteral("  ") : QString(QChar(code_));
  int a = fm.horizontalAdvance(text);
  // The advanced width is an upper limit, not a fixed width: with 14, an advance of 9 stays 9 and
  // one of 20 becomes 14.
  if (c.advanced) a = std::min(a, c.width);
  const int h = c.height;
  if (a <= 0 || h <= 0) return QImage();
  QImage image(a, h, QImage::Format_Grayscale8);
  image.fill(Qt::white);
  {
    // The painter has to be finished before the image is converted or its lines are changed; the
    // end of this block sees to that.
    QPainter p(&image);
    p.setFont(c.font);
    p.setPen(Qt::black);
    if (c.advanced) {
      // Both corners belong to the rectangle, hence the - 1. The text is centred in what the left
      // offset leaves over, so it moves by half of it: with a = 10 and an offset of 4 the box is 6
      // wide and its centre moves by 2. The top offset counts in full.
      p.drawText(QRect(QPoint(c.offsetLeft, c.offsetTop), QPoint(a - 1, h - 1)), Qt::AlignHCenter | Qt::AlignTop,
                 text);
    } else {
      // This form of drawText takes the baseline, so the ascent puts the top of the line on row 0.
      p.drawText(0, fm.ascent(), text);
    }
  }
  // ThresholdDither makes each pixel black or white without a dither pattern. Returning here lets
  // monochrome win over 4 bits, as in Converter::bitsPerPixel.
  if (c.monochrome) return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
  if (c.fourBit) {
    for (int y = 0; y < h; ++y) {
      uchar* line = image.scanLine(y);
      for (int x = 0; x < a; ++x) {
        // Rounds the grey to a multiple of 16, so that the preview shows the saved levels: 100
        // becomes level 6 and is stored as 96. White gives 16 * 16 = 256 and is capped to 255,
        // since a byte would wrap it to black.
        const int level = int(line[x] * 0.0625 + 0.5);
        line[x] = uchar(std::min(level * 16, 255));
      }
    }
  }
  return image;
}

// ---- the grid --------------------------------------------------------------------------

CharacterWidget::CharacterWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("characterWidget");
  // The grid starts with the same set that fontFile leaves out by count. Characters added later
  // come on top of it.
  for (uint32_t code : fontconv::startingCharacters()) chars_.emplace_back(config_, uint16_t(code));
  sortAndResize();
}

void CharacterWidget::setFont(const FontConfig& config) {
  config_ = config;
  // The cell size has to be known before adjustSize, which asks sizeHint for the widget's size.
  calculateSquareSize();
  adjustSize();
  update();
}

void CharacterWidget::updateFontMerging(bool enable) {
  // This lasts only until the next setFont, which replaces the whole configuration, style strategy
  // included.
  config_.font.setStyleStrategy(enable ? QFont::PreferDefault : QFont::NoFontMerging);
  adjustSize();
  update();
}

void CharacterWidget::appendChars(const QString& text) {
  // The text is taken in 16-bit UTF-16 units, the size of a character's code here. Repeated ones
  // are welcome, as sortAndResize drops them.
  for (QChar ch : text) chars_.emplace_back(config_, ch.unicode());
  sortAndResize();
}

void CharacterWidget::sortAndResize() {
  // Sorting brings equal codes together, and unique removes only neighbours. saveFiles passes the
  // list on in this order, and Converter::setGlyphs expects it sorted with each code once.
  std::stable_sort(chars_.begin(), chars_.end(),
                   [](const BitmapChar2& a, const BitmapChar2& b) { return a.code() < b.code(); });
  chars_.erase(std::unique(chars_.begin(), chars_.end(),
                           [](const BitmapChar2& a, const BitmapChar2& b) { return a.code() == b.code(); }),
               chars_.end());
  calculateSquareSize();
  adjustSize();
  update();
}

void CharacterWidget::calculateSquareSize() {
  const int h = config_.advanced ? config_.height : QFontMetrics(config_.font, this).height();
  // paintEvent places the image 2 pixels below the cell's top, and the 4 extra pixels leave the
  // same margin below: a height of 18 gives 22. Small fonts still get cells of 16.
  square_ = std::max(16, h + 4);
}

QSize CharacterWidget::sizeHint() const {
  // Rounded up, so that a partly filled last row gets its space: with 32 columns, 243 characters
  // would take (243 + 31) / 32 = 8 rows.
  const int rows = (int(chars_.size()) + columns_ - 1) / columns_;
  return QSize(columns_ * square_, rows * square_);
}

void CharacterWidget::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect area = event->rect();
  p.fillRect(area, QBrush(Qt::green));
  p.setPen(QPen(Qt::gray));
  const int S = square_;
  // Only cells that touch the exposed area are visited, because each visit renders its glyph anew.
  // The last column is limited, as the area can reach beyond the grid.
  const int firstRow = area.top() / S, lastRow = area.bottom() / S;
  const int firstCol = area.left() / S, lastCol = std::min(area.right() / S, columns_ - 1);
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int col = firstCol; col <= lastCol; ++col) {
      const size_t index = size_t(row) * size_t(columns_) + size_t(col);
      // The index only grows from here on, so the first one past the end finishes the painting.
      if (index >= chars_.size()) return;
      // An outline is painted one pixel larger than its rectangle, so neighbouring cells share
      // their grid lines.
      p.drawRect(QRect(QPoint(col * S, row * S), QPoint((col + 1) * S - 1, (row + 1) * S - 1)));
      const QImage glyph = chars_[index].generateBitmap();
      p.drawImage(col * S + S / 2 - glyph.width() / 2, row * S + 2, glyph);
    }
  }
}

// ---- the dialog ------------------------------------------------------------------------

namespace {

// The core's glyph of a rendered image: ink is the high value.
fontconv::Glyph fontConverterGlyph(uint16_t code, const QImage& image, bool mono) {
  fontconv::Glyph g;
  g.codePoint = code;
  g.width = image.width();
  // A null image gives width 0 and an empty block, and the loops don't run.
  g.ink.resize(size_t(image.width()) * size_t(image.height()));
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      uint8_t v;
      if (mono) {
        // Only pure black counts as ink.
        v = qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0 ? 255 : 0;
      } else {
        // The weights add up to 32, and the shift divides by 32, so a grey pixel keeps its value:
        // 96 stays 96 and becomes ink 159. packGlyph turns that back into grey 96, the level
        // chosen in generateBitmap.
        v = uint8_t(255 - ((11 * qRed(p) + 16 * qGreen(p) + 5 * qBlue(p)) >> 5));
      }
      g.ink[size_t(y) * size_t(image.width()) + size_t(x)] = v;
    }
  return g;
}

QSpinBox* fontConverterSpin(QWidget* parent, const char* name, int lo, int hi, int value) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(lo, hi);
  s->setValue(value);
  return s;
}

QLabel* fontConverterLabel(QWidget* parent, const char* name, const QString& text, bool right = false) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  if (right) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

}  // namespace

FontConverter::FontConverter(QWidget* parent) : QDialog(parent) {
  setObjectName("FontConverter");
  setWindowTitle(tr("Font Converter"));
  resize(781, 573);
  auto* column = new QVBoxLayout(this);

  auto* row1 = new QHBoxLayout();
  QLabel* fontLabel = fontConverterLabel(this, "label", tr("Font:"), true);
  fontBox_ = new QFontComboBox(this);
  fontBox_->setObjectName("fontComboBox");
  fontBox_->setWritingSystem(QFontDatabase::Latin);
  fontBox_->setFontFilters(QFontComboBox::AllFonts);
  QFont initial(QStringLiteral("Consolas"), 14, 400);
  initial.setKerning(false);
  initial.setStyleStrategy(QFont::NoAntialias);
  fontBox_->setCurrentFont(initial);
  fontLabel->setBuddy(fontBox_);
  style_ = new QComboBox(this);
  style_->setObjectName("styleComboBox");
  // The positions are the weight entries that weightOf knows: 0 to 3 stand for 400, 600, 700 and
  // 900. Changing the order here changes the weights.
  style_->addItems({tr("Normal"), tr("Demibold"), tr("Bold"), tr("Black")});
  QLabel* heightLabel = fontConverterLabel(this, "label_5", tr("Font Height:"));
  fontHeight_ = fontConverterSpin(this, "fontHeightSpin", 1, 99, 14);
  heightLabel->setBuddy(fontHeight_);
  mono_ = new QCheckBox(tr("Monochromatic"), this);
  mono_->setObjectName("boxMonochrom");
  fourBit_ = new QCheckBox(tr("4bit Aplha"), this);
  fourBit_->setObjectName("box4bpp");
  auto* show = new QPushButton(tr("Show"), this);
  show->setObjectName("showBtn");
  auto* save = new QPushButton(tr("Save (.h)"), this);
  save->setObjectName("saveBtn");
  for (QWidget* w : std::initializer_list<QWidget*>{fontLabel, fontBox_, style_, heightLabel, fontHeight_, mono_,
                                                    fourBit_, show, save})
    row1->addWidget(w);
  column->addLayout(row1);

  auto* row2 = new QHBoxLayout();
  auto* analyze = new QPushButton(tr("Analzye File"), this);
  analyze->setObjectName("btnAnalyze");
  langCode_ = new QLineEdit(this);
  langCode_->setObjectName("lnLangCode");
  // The mask accepts two letters and turns them into lower case.
  langCode_->setInputMask(QStringLiteral("<AA"));
  langCode_->setMaxLength(2);
  langCode_->setText(QStringLiteral("en"));
  row2->addWidget(analyze);
  row2->addWidget(fontConverterLabel(this, "label_6", tr("Language code:")));
  row2->addWidget(langCode_);
  row2->addStretch();
  column->addLayout(row2);

  advanced_ = new QGroupBox(tr("Advanced"), this);
  advanced_->setObjectName("groupAdvanced");
  advanced_->setCheckable(true);
  advanced_->setChecked(false);
  auto* grid = new QGridLayout(advanced_);
  width_ = fontConverterSpin(advanced_, "widthSpin", 5, 40, 14);
  height_ = fontConverterSpin(advanced_, "heightSpin", 5, 50, 18);
  offsetLeft_ = fontConverterSpin(advanced_, "offsetLeftSpin", -99, 99, 0);
  offsetTop_ = fontConverterSpin(advanced_, "offsetSpin", -99, 99, 0);
  smooth_ = new QSlider(Qt::Horizontal, advanced_);
  smooth_->setObjectName("sldSmooth");
  smooth_->setRange(0, 400);
  smooth_->setTickPosition(QSlider::TicksAbove);
  smooth_->setTickInterval(20);
  smoothLevel_ = fontConverterLabel(advanced_, "lblSmoothLvl", QStringLiteral("0"));
  smoothLevel_->setAlignment(Qt::AlignCenter);
  grid->addWidget(fontConverterLabel(advanced_, "label_2", tr("Width:"), true), 0, 0);
  grid->addWidget(width_, 0, 1);
  grid->addWidget(fontConverterLabel(advanced_, "label_3", tr("Height:"), true), 0, 2);
  grid->addWidget(height_, 0, 3);
  grid->addWidget(fontConverterLabel(advanced_, "label_4", tr("Offset")), 0, 4);
  grid->addWidget(offsetLeft_, 0, 5);
  grid->addWidget(offsetTop_, 0, 6);
  grid->addWidget(fontConverterLabel(advanced_, "lblSharpen", tr("Sharpen:")), 1, 0);
  grid->addWidget(smoothLevel_, 1, 1);
  grid->addWidget(smooth_, 1, 2, 1, 5);
  column->addWidget(advanced_);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("scrollArea");
  // Created without a parent because setWidget makes the scroll area its owner.
  grid_ = new CharacterWidget();
  scroll->setWidget(grid_);
  column->addWidget(scroll, 1);

  // The signals are connected only after the controls and the grid exist, since updateArea reads
  // them all; setting the initial values above therefore triggers nothing. The call at the end
  // draws the first preview.
  connect(fontBox_, &QFontComboBox::currentFontChanged, this, &FontConverter::updateArea);
  connect(style_, &QComboBox::currentIndexChanged, this, &FontConverter::updateArea);
  connect(fontHeight_, &QSpinBox::valueChanged, this, &FontConverter::updateArea);
  connect(mono_, &QCheckBox::toggled, this, &FontConverter::updateArea);
  connect(fourBit_, &QCheckBox::toggled, this, &FontConverter::updateArea);
  connect(advanced_, &QGroupBox::toggled, this, &FontConverter::updateArea);
  for (QSpinBox* s : {width_, height_, offsetLeft_, offsetTop_})
    connect(s, &QSpinBox::valueChanged, this, &FontConverter::updateArea);
  // Connects the slots named on_<object name>_<signal>, such as on_saveBtn_clicked, with the
  // children of that name. They must exist by now, and changing an object name cuts its
  // connection.
  QMetaObject::connectSlotsByName(this);
  updateArea();
}

int FontConverter::getWeight() const { return fontconv::weightOf(style_->currentIndex()); }

bool FontConverter::isAdvancedEnabled() const { return advanced_->isChecked(); }

bool FontConverter::isMonochromatic() const { return mono_->isChecked(); }

void FontConverter::updateArea() {
  FontConfig c;
  c.font = fontBox_->currentFont();
  c.font.setPixelSize(fontHeight_->value());
  c.font.setWeight(QFont::Weight(getWeight()));
  // Without antialiasing the glyph is drawn in plain black and white, which leaves the later
  // conversion to one bit few greys to decide on.
  c.font.setStyleStrategy(isMonochromatic() ? QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferBitmap)
                                            : QFont::PreferAntialias);
  c.advanced = isAdvancedEnabled();
  // The measured height depends on the pixel size, weight and strategy, so the font has to be
  // complete here. The other advanced values are copied in either case; generateBitmap uses them
  // only when the group is on.
  c.height = c.advanced ? height_->value() : QFontMetrics(c.font).height();
  c.width = width_->value();
  c.offsetLeft = offsetLeft_->value();
  c.offsetTop = offsetTop_->value();
  c.fourBit = fourBit_->isChecked();
  c.monochrome = isMonochromatic();
  grid_->setFont(c);
}

void FontConverter::on_showBtn_clicked() { updateArea(); }

void FontConverter::on_sldSmooth_valueChanged(int value) {
  smoothLevel_->setText(QString::number(value));
  updateArea();
}

void FontConverter::on_btnAnalyze_clicked() {
  const QString path = QFileDialog::getOpenFileName(this, tr("Open language file"), QString(),
                                                    tr("Language files (*.jsn);;All files(*.*)"));
  if (!path.isEmpty()) appendLanguageFile(path);
}

bool FontConverter::appendLanguageFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // The file isn't parsed: its whole text, names and punctuation included, is added to the
  // characters already there.
  grid_->appendChars(QString::fromUtf8(file.readAll()));
  return true;
}

void FontConverter::on_saveBtn_clicked() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Save header file"), QString(),
                                                    tr("Header files (*.h);;All files(*.*)"));
  if (!path.isEmpty()) saveFiles(path);
}

void FontConverter::warn(const QString& text) {
  QMessageBox::warning(this, tr("Error operation"), text, QMessageBox::Ok);
}

// The steps run in a fixed order: the header file is written first, then the font file is built,
// measured and written. When the second part fails, the result is false but the new header file
// stays.
bool FontConverter::saveFiles(const QString& headerPath) {
  const FontConfig& config = grid_->config();
  std::vector<fontconv::Glyph> glyphs;
  int H = 0;
  for (const BitmapChar2& ch : grid_->characters()) {
    const QImage image = ch.generateBitmap();
    // The common height comes from a letter's image, because a character that the font lacks has a
    // null image of height 0.
    if (ch.code() == 'X') H = image.height();
    glyphs.push_back(fontConverterGlyph(ch.code(), image, config.monochrome));
  }
  // The height and width of the settings stay at 0: setGlyphs receives the height as its own
  // argument, and each glyph brings its width.
  fontconv::Settings s;
  s.description = fontBox_->currentFont().toString().toStdString();
  s.pixelSize = fontHeight_->value();
  s.weightEntry = style_->currentIndex();
  s.monochrome = config.monochrome;
  s.fourBits = config.fourBit;
  s.advanced = config.advanced;
  s.offsetX = offsetLeft_->value();
  s.offsetY = offsetTop_->value();
  // The font file has room for two bytes, so the cut is made after the conversion to bytes.
  s.language = langCode_->text().toLocal8Bit().left(2).toStdString();
  fontconv::Converter conv;
  conv.setGlyphs(s, H, std::move(glyphs));

  const std::string header = conv.headerFile(headerPath.toStdString());
  if (!desktop::saveFileAtomically(headerPath, QByteArray::fromStdString(header))) {
    warn(tr("Error font header: Unable to open file"));
    return false;
  }
  const QString binPath = QString::fromStdString(fontconv::binaryPathFor(headerPath.toStdString()));
  // The default argument leaves out the starting set, so the font file holds only the characters
  // added to it, while the header file holds them all.
  const std::vector<uint8_t> bytes = conv.fontFile();
  if (bytes.size() >= korvan::kFontFileSizeLimit) {
    // The firmware would refuse it: an older file stays as it is.
    warn(tr("Error font binary: %1 bytes, a font file must stay below %2 bytes")
             .arg(bytes.size())
             .arg(korvan::kFontFileSizeLimit));
    return false;
  }
  if (!desktop::saveFileAtomically(binPath, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                       qsizetype(bytes.size())))) {
    warn(tr("Error font binary: Unable to open file"));
    return false;
  }
  return true;
}
