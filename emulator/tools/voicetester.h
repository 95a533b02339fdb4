// A developer's dialog for the voice announcement engine: a value with its label, decimals
// and unit, shown as text and as the sound files the engine would play for it.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QTextEdit;
class Voice;

class Voicetester : public QDialog {
  Q_OBJECT
public:
  explicit Voicetester(QWidget* parent = nullptr);
  ~Voicetester() override;

  // Loads a voice table file as "Open numbers.jsn..." does after its file dialog; false (and the
  // warning box) when the engine refuses it.
  bool loadTable(const QString& path);
  // The unit a parameter label fixes, or null for labels that take the unit box's choice.
  static const char* fixedUnit(const QString& label);

private slots:
  void on_pushButton_2_clicked();
  void on_pushButton_clicked();

private:
  std::unique_ptr<Voice> voice_;
  QComboBox* labels_ = nullptr;
  QDoubleSpinBox* value_ = nullptr;
  QComboBox* decimals_ = nullptr;
  QComboBox* units_ = nullptr;
  QTextEdit* result_ = nullptr;
};
