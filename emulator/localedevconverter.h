// The device text converter: the texts of a device's text table as row headers, a translation
// typed or loaded beside each, saved as a table of the same form. Rows keep the ids of their
// source texts, and translations are matched and saved by those ids.
#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

class QPushButton;
class QTableWidget;

class localeDevConverter : public QWidget {
  Q_OBJECT
public:
  explicit localeDevConverter(QWidget* parent = nullptr);

  // The row header width of every window of the tool.
  static int headerWidth();
  static void setHeaderWidth(int width);

  // What the buttons do after their file dialog; false (and the message box) on failure.
  bool openDevice(const QString& path);
  bool openTranslation(const QString& path);
  bool saveTranslation(const QString& path);

  QTableWidget* table() const { return table_; }
  const std::vector<int32_t>& rowIds() const { return ids_; }

private slots:
  void on_pB_devOpen_clicked();
  void on_pB_resizeM_clicked();
  void on_pB_resizeP_clicked();
  void on_pB_transOpen_clicked();
  void on_pB_transSave_clicked();
  void on_pB_Close_clicked();

private:
  void fixHeaderWidth();
  void fail(const QString& text);

  QTableWidget* table_ = nullptr;
  QPushButton* resizeMinus_ = nullptr;
  QPushButton* resizePlus_ = nullptr;
  QPushButton* transOpen_ = nullptr;
  QPushButton* transSave_ = nullptr;
  std::vector<int32_t> ids_;  // the source id of each row
};
