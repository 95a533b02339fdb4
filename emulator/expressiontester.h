// A developer's dialog for the firmware's integer expression evaluator: the token list of the
// typed expression and its value.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QTextEdit;

class ExpressionTester : public QDialog {
  Q_OBJECT
public:
  struct Outcome {
    QString tokens;  // one line a token: kind name, tab, value
    QString value;   // the result in decimal, or "Error"
  };

  explicit ExpressionTester(QWidget* parent = nullptr);

  // Tokenizes and evaluates text the way the dialog does.
  static Outcome evaluate(const QString& text);
  // The names the dialog's evaluator resolves: p(x), min(...), max(...), in(x, ...); any
  // other name gives 0 and a debug line.
  static int32_t parseId(const char* name, int argc, const int32_t* args, bool* found, void* context);

private slots:
  void on_evalBtn_clicked();

private:
  QLineEdit* expression_ = nullptr;
  QTextEdit* tokens_ = nullptr;
  QLineEdit* value_ = nullptr;
};
