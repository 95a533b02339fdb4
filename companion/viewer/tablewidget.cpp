/*
 * Shows chosen telemetry variables as table columns and lets the user add, remove, sample and
 * export them. Two lists carry the state: pairs remembers the choice by sensor id and parameter
 * and is what layouts store, while variables holds pointers to the variables found at present, one
 * for each model column and in the same order. When the sensor list changes, sensorsUpdated
 * rebuilds variables and the model from pairs; when only values arrive, dataUpdated extends the
 * columns in place. The settings controls all lead to sampleRateChanged, which hands their state
 * to the model.
 */
#include "tablewidget.h"

#include "gaugespage.h"

#include "shell/config.h"
#include "shell/jsonutil.h"
#include "shell/widgetmanager.h"
#include "telemetry/telemetrydata.h"

#include <QApplication>
#include <QCheckBox>
#include <QDataStream>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

WidgetDataTable::WidgetDataTable(QWidget* parent)
    : StudioWidget<QWidget>(parent)
{
    setMinimumSize(300, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAcceptDrops(true);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    layout->addWidget(tabs);
    view = new QTableView(tabs);
    tabs->addTab(view, QIcon(QStringLiteral(":/Icons/Program/Resources/table32x32.png")), tr("Data"));
    auto* settings = new QWidget(tabs);
    tabs->addTab(settings, QIcon(QStringLiteral(":/Icons/Program/Resources/config32x32.png")), tr("Settings"));
    auto* settingsLayout = new QVBoxLayout(settings);
    settingsLayout->addSpacerItem(new QSpacerItem(10, 10));
    auto* group = new QGroupBox(tr("Table properties"), settings);
    group->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    group->setMaximumWidth(500);
    settingsLayout->addWidget(group);
    settingsLayout->addSpacerItem(new QSpacerItem(0, 10, QSizePolicy::Expanding, QSizePolicy::Expanding));

    auto* form = new QFormLayout(group);
    periodSpin = new QSpinBox(group);
    // The range also bounds what load sets: a stored period of 50 becomes 100 and one of 20000
    // becomes 10000.
    periodSpin->setRange(100, 10000);
    periodSpin->setSingleStep(100);
    periodSpin->setSuffix(QStringLiteral("ms"));
    periodSpin->setValue(100);
    form->addRow(tr("Sampling period:"), periodSpin);
    interpolateCheck = new QCheckBox(tr("Interpolate values"), group);
    interpolateCheck->setToolTip(tr("Smooths the data table"));
    interpolateCheck->setStatusTip(tr("Smooths the data table"));
    form->addRow(interpolateCheck);
    validCheck = new QCheckBox(tr("Show only valid data"), group);
    const QString validTip = tr("Only valid values shall be displayed. If not valid, empty cell is shown.");
    validCheck->setToolTip(validTip);
    validCheck->setStatusTip(validTip);
    form->addRow(validCheck);
    excelButton = new QPushButton(QIcon(QStringLiteral(":/Icons/Program/Resources/excel32x32.png")),
                                  tr("Export to XLSX..."), group);
    form->addRow(tr("Export options:"), excelButton);
    csvButton = new QPushButton(QIcon(QStringLiteral(":/Icons/Program/Resources/table-add32x32.png")),
                                tr("Export to CSV..."), group);
    form->addRow(csvButton);

    model = new DataTableModel(this);
    view->setModel(model);
    view->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view->horizontalHeader(), &QWidget::customContextMenuRequested, this, &WidgetDataTable::contextMenu);
    // editingFinished rather than valueChanged, so typing 1500 rebuilds the table once at the end
    // and not at each digit.
    connect(periodSpin, &QSpinBox::editingFinished, this, &WidgetDataTable::sampleRateChanged);
    connect(interpolateCheck, &QCheckBox::stateChanged, this, &WidgetDataTable::sampleRateChanged);
    connect(validCheck, &QCheckBox::stateChanged, this, &WidgetDataTable::sampleRateChanged);
    connect(excelButton, &QPushButton::clicked, this, &WidgetDataTable::exportExcelClicked);
    connect(csvButton, &QPushButton::clicked, this, &WidgetDataTable::exportCSVClicked);
}

void WidgetDataTable::connectManager(WidgetManager* m)
{
    // Each call makes its own connections, so a second call with the same manager would run every
    // slot twice for a signal.
    manager = m;
    connect(m, &WidgetManager::addSensorRequest, this, &WidgetDataTable::addData);
    connect(m, &WidgetManager::updateSensorsRequest, this, &WidgetDataTable::sensorsUpdated);
    connect(m, &WidgetManager::valueAddedRequest, this, &WidgetDataTable::dataUpdated);
}

// Adds var as the last column. Pass remember as false when var comes from pairs already:
// sensorsUpdated walks that list while calling this, and an append would change it under the loop
// and double the entry.
void WidgetDataTable::addTelemetryVar(const TelemetryVar* var, bool remember)
{
    if (remember)
        pairs.append(TelemetrySimplePair(var->getSensorID(), var->getParam()));
    variables.append(var);
    model->addSensor(var);
}

void WidgetDataTable::removeSensor(const TelemetryVar* var)
{
    if (var == nullptr)
        return;
    // Both lists must lose the variable, or it would come back with the next sensorsUpdated.
    variables.removeAll(var);
    pairs.removeAll(TelemetrySimplePair(var->getSensorID(), var->getParam()));
    // Values are keyed by column number and the columns to the right move down by one, so the
    // whole table is sampled again.
    model->resetSensors(variables);
}

void WidgetDataTable::addData(const TelemetryVar* var)
{
    // The request reaches every connected table, and only the active one takes the variable.
    if (var == nullptr || manager == nullptr || manager->getActiveWidget() != this)
        return;
    // Removing first keeps a variable from showing twice; one that is shown already moves to the
    // last column.
    removeSensor(var);
    addTelemetryVar(var, true);
}

void WidgetDataTable::sensorsUpdated(const QList<TelemetrySensor>* sensors)
{
    // The pointers lead into the sensor data, so they are dropped before anything else and looked
    // up afresh in the new list. With a null list the table stays empty, but pairs is kept.
    variables.clear();
    model->clear();
    if (sensors == nullptr)
        return;
    // Going through pairs keeps the columns in the order they were chosen. A pair without a match
    // is passed over but stays remembered, so its column returns once the sensor does. Until then
    // the positions differ: with A, B and C remembered and B absent, column 1 is C. A column
    // number therefore indexes variables, not pairs.
    for (const TelemetrySimplePair& pair : std::as_const(pairs)) {
        for (const TelemetrySensor& sensor : *sensors) {
            if (sensor.getId() != pair.sensorId)
                continue;
            if (const TelemetryVar* var = sensor.getConstVar(int(pair.param)))
                addTelemetryVar(var, false);
            break;
        }
    }
}

void WidgetDataTable::dataUpdated(const QList<TelemetrySensor>*)
{
    // The position is read before the update, since new rows raise the maximum. The view follows
    // only if it was within 50 steps of the end: with a maximum of 400 it follows from 360 but
    // stays put at 340, so a reader who has scrolled up is not moved.
    QScrollBar* bar = view->verticalScrollBar();
    const int value = bar->value();
    const int maximum = bar->maximum();
    if (model->updateSensors(variables) && value >= maximum - 50)
        view->scrollToBottom();
}

void WidgetDataTable::sampleRateChanged()
{
    // Interpolation overrides the valid-only choice in the model, so the box is greyed out
    // meanwhile; it keeps its tick for later.
    validCheck->setEnabled(!interpolateCheck->isChecked());
    model->setSamplingPeriod(periodSpin->value(), interpolateCheck->isChecked(), validCheck->isChecked(), variables);
}

// The caller disposes of the menu; otherwise it lives as long as this widget, its parent. A column
// outside variables, such as the -1 for a click beside the last header section, gives a menu with
// "Remove all" alone.
QMenu* WidgetDataTable::buildHeaderMenu(int column)
{
    auto* menu = new QMenu(tr("Data table menu"), this);
    if (column >= 0 && column < variables.size()) {
        QAction* remove = menu->addAction(style()->standardIcon(QStyle::SP_BrowserStop),
                                          tr("Remove \"%1\"").arg(variables[column]->getName()));
        // deleteSensor reads the column back from the action's data, where -1 stands for all
        // columns.
        remove->setData(column);
        connect(remove, &QAction::triggered, this, &WidgetDataTable::deleteSensor);
    }
    QAction* all = menu->addAction(style()->standardIcon(QStyle::SP_BrowserStop), tr("Remove all"));
    all->setData(-1);
    connect(all, &QAction::triggered, this, &WidgetDataTable::deleteSensor);
    return menu;
}

void WidgetDataTable::contextMenu(QPoint pos)
{
    QHeaderView* header = view->horizontalHeader();
    const int column = header->logicalIndexAt(pos.x());
    QMenu* menu = buildHeaderMenu(column);
    menu->exec(header->viewport()->mapToGlobal(pos));
    // Deleted once control is back in the event loop, not while the menu's own events may still be
    // in progress.
    menu->deleteLater();
}

void WidgetDataTable::deleteSensor()
{
    // sender() is set only while a signal is being delivered, so a direct call does nothing. The
    // type test matters because an action without data would convert to 0 and remove the first
    // column.
    auto* action = qobject_cast<QAction*>(sender());
    if (action == nullptr || action->data().typeId() != QMetaType::Int)
        return;
    const int column = action->data().toInt();
    if (column >= 0) {
        // Checked again because events run while the menu is open, and sensorsUpdated may have
        // shortened the list since.
        if (column < variables.size())
            removeSensor(variables[column]);
    } else if (column == -1) {
        variables.clear();
        pairs.clear();
        model->clear();
    }
}

void WidgetDataTable::exportCSVClicked()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save as CSV file"),
                                                      QDir(Config::getInstance()->lastDir).absolutePath(),
                                                      tr("CSV files (*.csv);;All files(*.*)"));
    // An empty path means the file dialog was cancelled; the last directory then stays as it is.
    if (path.isEmpty())
        return;
    Config::setLastDir(path);
    if (!model->exportCSV(path))
        QMessageBox::critical(this, tr("CSV Export Error"),
                              tr("<b>Unable to export CSV file:</b><ul><li>%1</li></ul>").arg(path), QMessageBox::Ok);
}

void WidgetDataTable::exportExcelClicked()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save as XLSX file"),
                                                      QDir(Config::getInstance()->lastDir).absolutePath(),
                                                      tr("XLSX files (*.xlsx);;All files(*.*)"));
    if (path.isEmpty())
        return;
    Config::setLastDir(path);
    if (!model->exportExcel(path))
        QMessageBox::critical(this, tr("XLSX Export Error"),
                              tr("<b>Unable to export XLSX file:</b><ul><li>%1</li></ul>").arg(path), QMessageBox::Ok);
}

void WidgetDataTable::dragEnterEvent(QDragEnterEvent* event)
{
    // Without acceptance here and in dragMoveEvent, Qt would not deliver the drop.
    if (event->mimeData()->hasFormat(QString::fromLatin1(kSensorMime)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void WidgetDataTable::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(kSensorMime)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void WidgetDataTable::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(QString::fromLatin1(kSensorMime))) {
        event->ignore();
        return;
    }
    QByteArray bytes = event->mimeData()->data(QString::fromLatin1(kSensorMime));
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    qint32 id = 0;
    qint8 param = 0;
    // The drag source must write the same layout: a 32-bit id, then an 8-bit parameter.
    stream >> id >> param;
    if (manager != nullptr && manager->getTelemetry() != nullptr) {
        const TelemetryDataPackage& p = manager->getTelemetry()->getConstData();
        if (const TelemetrySensor* sensor = p.getConstSensor(uint32_t(id))) {
            // The parameter is read as a signed byte and must be made unsigned before it is
            // widened: 200 arrives as -56, and the cast turns it back into 200.
            if (const TelemetryVar* var = sensor->getConstVar(int(uint8_t(param)))) {
                // As in addData, a variable already shown moves to the end, but the active widget
                // is not asked for, since the drop itself names the table.
                removeSensor(var);
                addTelemetryVar(var, true);
                update();
            }
        }
        // The table becomes the active one even if the sensor or variable was not found.
        manager->setActive(this);
    }
    event->acceptProposedAction();
}

int WidgetDataTable::save(Json* json, bool isExport)
{
    // An export gets nothing from the table; only a layout stores its choice and settings.
    if (isExport)
        return 0;
    // Written from pairs, so variables whose sensor is absent at the moment are kept in the layout
    // too. The keys must match those read in load.
    gauges::writePairs(*json, "Sensors", pairs);
    jsonutil::writeInt(*json, "Period", periodSpin->value());
    jsonutil::writeInt(*json, "Smooth", interpolateCheck->isChecked() ? 1 : 0);
    jsonutil::writeInt(*json, "Valid", validCheck->isChecked() ? 1 : 0);
    return 0;
}

int WidgetDataTable::load(Vector<JsonKeyValue*>* object)
{
    // Only the remembered choice is read here; the columns for it appear with the next
    // sensorsUpdated.
    gauges::readPairs(object, "Sensors", pairs);
    const int* period = Json::findInt("Period", object);
    const int* smooth = Json::findInt("Smooth", object);
    const int* valid = Json::findInt("Valid", object);
    // Each setChecked would otherwise run sampleRateChanged and could rebuild the table with half
    // the settings loaded. The period box needs no blocker, as setValue does not emit
    // editingFinished.
    const QSignalBlocker b1(interpolateCheck);
    const QSignalBlocker b2(validCheck);
    // The three settings count only together: a layout with a period of 500 but no "Valid" falls
    // back to 100 ms with both boxes off.
    if (period != nullptr && smooth != nullptr && valid != nullptr) {
        periodSpin->setValue(*period);
        interpolateCheck->setChecked(*smooth != 0);
        validCheck->setChecked(*valid != 0);
    } else {
        periodSpin->setValue(100);
        interpolateCheck->setChecked(false);
        validCheck->setChecked(false);
    }
    // Called by hand because the signals are blocked; it applies all the settings in one go and
    // sets whether the valid-only box is enabled.
    sampleRateChanged();
    return 0;
}
