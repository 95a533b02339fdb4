/*
 * Both dialogs build the same library chooser and button box, and OK stays disabled until the
 * chooser's modelSelected signal reports a nonzero model id. OK then runs the overridden accept(),
 * which writes through the chooser's newTelemetryFile(), emits modelActivated and closes the
 * dialog only when everything was stored. The dialog for one log looks its data up in the manager
 * whenever it needs it; the one for several keeps its own list and a position in it that outlives
 * a failed attempt.
 */
#include "telemetry/dialogloadlog.h"

#include <QtCore/QLocale>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include "shell/config.h"
#include "shell/databasemanager.h"
#include "shell/widgetmanager.h"
#include "telemetry/logpropertiesbox.h"
#include "telemetry/modelfoldertree.h"
#include "telemetry/widgetmodel.h"

namespace {

// The group "Assign model and folder" holding a library widget in choosing mode.
WidgetModel* makeLibraryChooser(QSplitter* splitter, const QString& title) {
  auto* group = new QGroupBox(title, splitter);
  group->setObjectName(QStringLiteral("groupBox"));
  auto* layout = new QVBoxLayout(group);
  auto* widget = new WidgetModel(group);
  widget->setObjectName(QStringLiteral("widgetModels"));
  widget->setEditingEnabled(false);
  widget->setAddButtonsVisible(true);
  layout->addWidget(widget);
  splitter->addWidget(group);
  return widget;
}

QDialogButtonBox* makeButtons(QDialog* dialog) {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  box->setObjectName(QStringLiteral("buttonBox"));
  // QDialog::accept is virtual, so this pointer still reaches the dialog's own accept(), which
  // stores before it closes.
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  // No model is chosen yet; the modelSelected handler in each constructor turns OK on and off from
  // here on.
  box->button(QDialogButtonBox::Ok)->setEnabled(false);
  // Return anywhere in the dialog (but in the multi-line description) presses OK.
  box->button(QDialogButtonBox::Ok)->setDefault(true);
  return box;
}

void prepareSavingDialog(QDialog* dialog, int width) {
  dialog->setWindowTitle(QCoreApplication::translate("DialogLoadLog", "Save log file to database"));
  dialog->resize(width, 385);
  dialog->setSizeGripEnabled(true);
  dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // With show() instead of exec(), this modality blocks the other windows while the caller of
  // show() carries on at once.
  dialog->setWindowModality(Qt::ApplicationModal);
}

}  // namespace

// ---------------------------------------------------------------------------- one log

DialogLoadLog::DialogLoadLog(WidgetManager* hub, QWidget* parent)
    : QDialog(parent), hintText(tr("Hint: Select a model first.")), manager(hub) {
  prepareSavingDialog(this, 498);
  auto* layout = new QVBoxLayout(this);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setObjectName(QStringLiteral("splitter"));
  widgetModels = makeLibraryChooser(splitter, tr("Assign model and folder"));
  widgetModels->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  QGroupBox* properties = makeLogPropertiesBox(splitter, &name, &description);
  properties->setObjectName(QStringLiteral("groupBox_2"));
  splitter->addWidget(properties);
  layout->addWidget(splitter);
  auto* row = new QHBoxLayout;
  hintLabel = new QLabel(this);
  hintLabel->setObjectName(QStringLiteral("hintLabel"));
  row->addWidget(hintLabel);
  row->addStretch();
  buttonBox = makeButtons(this);
  row->addWidget(buttonBox);
  layout->addLayout(row);
  hintLabel->setText(hintText);

  // Model id 0 means no model is selected: OK goes off and the hint comes back. The second
  // argument is not needed here.
  connect(widgetModels, &WidgetModel::modelSelected, this, [this](int modelId, int) {
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(modelId != 0);
    hintLabel->setText(modelId != 0 ? QString() : hintText);
  });

  const TelemetryDataPackage& log = package();
  description->setPlainText(log.getComment() + QStringLiteral("\n\n") +
                            log.getLogDateTime().toString(tr("d-M-yyyy hh:mm:ss")));
  // Both values go in with one arg() call, so a "%2" inside a model name stays as it is. Model
  // "Glider" and log "Flight 3" give "Glider: Flight 3".
  name->setText(QStringLiteral("%1: %2").arg(log.getModelName(), log.getLogName()));
  // Typing replaces the suggested name at once.
  name->selectAll();
}

// Looked up anew at each call: accept() stores the data the manager holds then, while the name and
// description fields were filled in the constructor.
const TelemetryDataPackage& DialogLoadLog::package() const {
  return manager->getTelemetry()->getConstData();
}

// Preselects the log's model by name, and asks for a new one when setCurrentModel() returns false.
// This happens on showing, before OK is pressed. A log without a model name leaves the choice to
// the user.
void DialogLoadLog::showDialog() {
  show();
  const QString model = package().getModelName();
  if (!model.isEmpty() && !widgetModels->setCurrentModel(model)) widgetModels->newModel(model);
}

void DialogLoadLog::accept() {
  const TelemetryDataPackage& log = package();
  ModelFolderTree* entry =
      widgetModels->newTelemetryFile(name->text(), description->toPlainText(), log.getLogDateTime(), log);
  // Without an entry the dialog stays open with the user's text, so OK can be pressed again. The
  // database pointer may be null, which leaves the reason empty; its text is escaped because the
  // message is HTML.
  if (!entry) {
    DatabaseManager* db = Config::getDatabase();
    QMessageBox::critical(this, tr("Error"),
                          tr("<b>Unable to store the log in the library</b><br>%1")
                              .arg(db ? db->lastError().text().toHtmlEscaped() : QString()));
    return;
  }
  // Emitted before the dialog closes, with the ids of the entry just made.
  emit modelActivated(entry->getModelId(), entry->id);
  QDialog::accept();
}

// ---------------------------------------------------------------------------- several logs

DialogLoadLogs::DialogLoadLogs(const QList<TelemetryDataPackage>& list, QWidget* parent)
    : QDialog(parent), logs(list) {
  prepareSavingDialog(this, 247);
  auto* layout = new QVBoxLayout(this);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setObjectName(QStringLiteral("splitter"));
  widgetModels = makeLibraryChooser(splitter, tr("Assign model and folder"));
  layout->addWidget(splitter);
  buttonBox = makeButtons(this);
  layout->addWidget(buttonBox);
  // The id is kept because accept() passes it on in modelActivated.
  connect(widgetModels, &WidgetModel::modelSelected, this, [this](int id, int) {
    modelId = id;
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(id != 0);
  });
}

// The loop runs on the member stored, which moves on only after a success. With five logs and a
// failure at the third, stored is 2, and the next OK begins with that third log instead of filing
// the first two twice.
void DialogLoadLogs::accept() {
  QStringList names;
  for (; stored < logs.size(); ++stored) {
    const TelemetryDataPackage& log = logs[stored];
    // The date in the system's long format serves as the description, as this dialog has no field
    // for one.
    const QString date = log.getLogDateTime().toString(QLocale::system().dateTimeFormat(QLocale::LongFormat));
    if (!widgetModels->newTelemetryFile(log.getLogName(), date, log.getLogDateTime(), log)) {
      // The logs before this one are in the library; the user is told which.
      QString text = tr("<b>Unable to store the log in the library:</b><ul><li>%1</li></ul>")
                         .arg(log.getLogName().toHtmlEscaped());
      // The list starts empty at each OK, so it names the logs stored in this attempt only, and is
      // left out when the first one tried fails.
      if (!names.isEmpty())
        text += tr("Stored before it:<ul><li>%1</li></ul>").arg(names.join(QStringLiteral("</li><li>")));
      QMessageBox::critical(this, tr("Error"), text);
      return;
    }
    names.append(log.getLogName().toHtmlEscaped());
  }
  // Log id 0, as no single log stands for the whole list.
  emit modelActivated(modelId, 0);
  QDialog::accept();
}
