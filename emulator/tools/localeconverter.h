// The language table editor: the firmware's messages in English beside an editable
// translation, read and written as a language file, a CSV file and a C header. The firmware's
// language table is read and switched on the firmware thread, never from this window.
#pragma once

#include <QAbstractTableModel>
#include <QFrame>
#include <QStringList>

class QComboBox;
class QTableView;

class LocaleModel : public QAbstractTableModel {
  Q_OBJECT
public:
  static const int kMessages;  // rows: every message of the firmware
  static const int kTranslationColumn;  // the column of the translations, the only one edited

  explicit LocaleModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Takes the texts of the firmware's active language (asked of the firmware thread; at once
  // when none runs); saved afterwards.
  void reload();
  // The texts reload shows: the firmware's active table, message by message.
  static QStringList firmwareTexts();
  void setTranslations(const QStringList& texts);

  // File operations; false with the reason in error when nothing was read or written.
  bool openJson(const QString& path, QString* error = nullptr);
  bool saveJson(const QString& path);
  bool openCsv(const QString& path);
  bool saveCsv(const QString& path);
  bool saveHeader(const QString& path);

  const QStringList& translations() const { return translations_; }
  // The texts shown as row labels (the first generation's table).
  const QStringList& rowLabels() const { return rowLabels_; }
  bool isSaved() const { return saved_; }

signals:
  void reloaded();

private:
  void setTranslation(int32_t id, const QString& text);

  QStringList translations_;
  QStringList rowLabels_;
  bool saved_ = true;
};

class Localeconverter : public QFrame {
  Q_OBJECT
public:
  explicit Localeconverter(QWidget* parent = nullptr);

  LocaleModel* model() const { return model_; }
  QComboBox* languageBox() const { return box_; }
  // What the buttons do after their file dialog; false (and the message box) on failure.
  bool openJson(const QString& path);
  bool saveJson(const QString& path);
  bool openCsv(const QString& path);
  bool saveCsv(const QString& path);
  bool saveHeader(const QString& path);

private slots:
  void on_comboBox_currentIndexChanged(int index);
  void on_pushButton_clicked();
  void on_pushButton_2_clicked();
  void on_pushButton_5_clicked();
  void on_pushButton_4_clicked();
  void on_pushButton_6_clicked();
  void on_pushButton_3_clicked();

private:
  void fail(const QString& text);

  LocaleModel* model_ = nullptr;
  QComboBox* box_ = nullptr;
  QTableView* view_ = nullptr;
  int previousIndex_ = 0;
};
