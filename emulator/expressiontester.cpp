#include "expressiontester.h"

#include <QDebug>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <cstring>

#include "runtime/expr.h"
#include "runtime/fwstring.h"

namespace {

const char* const kExprLexTexts[] = {"EEOF",   "SEMICOL", "DASH",     "EQUAL",    "ASSIGN",    "LEQUAL",    "GEQUAL",
                                     "NEQUAL", "LESSER",  "GREATER",  "LSHIFT",   "RSHIFT",    "PLUS",      "MINUS",
                                     "MUL",    "DIV",     "AND",      "OR",       "NOT",       "BIT_AND",   "BIT_OR",
                                     "LBRACKET", "RBRACKET", "CONST_INT", "CONST_STR", "CONST_FLOAT", "ID"};
constexpr int kExprLexCount = int(sizeof kExprLexTexts / sizeof kExprLexTexts[0]);
// Longest name text shown for a token.
constexpr int kExprNameShown = 18;

}  // namespace

ExpressionTester::ExpressionTester(QWidget* parent) : QDialog(parent) {
  setObjectName("ExpressionTester");
  setWindowTitle(tr("Dialog"));
  resize(717, 467);
  auto* grid = new QGridLayout(this);
  expression_ = new QLineEdit(this);
  expression_->setObjectName("lineEdit");
  auto* eval = new QPushButton(tr("Evaluate"), this);
  eval->setObjectName("evalBtn");
  eval->setDefault(true);
  tokens_ = new QTextEdit(this);
  tokens_->setObjectName("resultBox");
  value_ = new QLineEdit(this);
  value_->setObjectName("lineEdit_2");
  value_->setReadOnly(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
  buttons->setObjectName("buttonBox");
  grid->addWidget(expression_, 0, 0);
  grid->addWidget(eval, 0, 1);
  grid->addWidget(tokens_, 1, 0, 1, 2);
  grid->addWidget(value_, 2, 0, 1, 2);
  grid->addWidget(buttons, 3, 0, 1, 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  QMetaObject::connectSlotsByName(this);
}

int32_t ExpressionTester::parseId(const char* name, int argc, const int32_t* args, bool* found, void*) {
  if (std::strcmp(name, "p") == 0) {
    if (argc != 1) return 0;
    *found = true;
    return args[0] + 1;
  }
  const bool isMin = std::strcmp(name, "min") == 0;
  if (isMin || std::strcmp(name, "max") == 0) {
    if (argc < 1) return 0;
    int32_t r = args[0];
    for (int i = 1; i < argc; ++i) r = isMin ? std::min(r, args[i]) : std::max(r, args[i]);
    *found = true;
    return r;
  }
  if (std::strcmp(name, "in") == 0) {
    if (argc < 2) return 0;
    *found = true;
    for (int i = 1; i < argc; ++i)
      if (args[i] == args[0]) return 1;
    return 0;
  }
  QString line = QString::fromUtf8(name) + QStringLiteral(" = ");
  for (int i = 0; i < argc; ++i) line += QString::number(args[i]) + QStringLiteral(", ");
  qDebug().noquote() << line;
  *found = true;
  return 0;
}

ExpressionTester::Outcome ExpressionTester::evaluate(const QString& text) {
  String source(text.toUtf8().constData());
  Expr expr(&ExpressionTester::parseId, nullptr);
  expr.reset(&source);
  Outcome out;
  Expr::TokenData data;
  for (;;) {
    std::memset(&data, 0, sizeof data);
    const int32_t kind = expr.getToken(data);
    if (kind == 0) break;
    if (kind < 0) {
      out.tokens += QStringLiteral("Lexical Error on line: ") + QString::number(expr.line);
      break;
    }
    out.tokens += QString::fromLatin1(kind < kExprLexCount ? kExprLexTexts[kind] : "?") + QLatin1Char('\t');
    switch (data.type) {
      case Expr::KIND_INT:
        out.tokens += QString::number(data.intValue);
        break;
      case Expr::KIND_TEXT:
        out.tokens += QString::fromUtf8(data.text, int(strnlen(data.text, std::min<size_t>(kExprNameShown, sizeof data.text))));
        break;
      case Expr::KIND_FLOAT:
        out.tokens += QString::number(double(data.floatValue), 'g', 6);
        break;
      default:
        break;
    }
    out.tokens += QLatin1Char('\n');
  }
  const int32_t result = expr.parseString(&source);
  out.value = expr.error ? QStringLiteral("Error") : QString::number(result);
  return out;
}

void ExpressionTester::on_evalBtn_clicked() {
  const Outcome o = evaluate(expression_->text());
  tokens_->setPlainText(o.tokens);
  value_->setText(o.value);
}
