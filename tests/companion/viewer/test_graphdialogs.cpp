// The curve properties dialog, the picture export and the interval analysis of the graph.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QComboBox>
#include <QTimer>

#include "ui_widgetgraphexport.h"
#include "ui_widgetgraphproperties.h"
#include "viewer/widgetgraph.h"
#include "viewer/widgetgraphexport.h"
#include "viewer/widgetgraphproperties.h"
#include "viewertestsupport.h"

namespace {

using viewertest::kVario;

// Compares texts with the mnemonic mark taken out, so "&Ok" matches "Ok"; text() returns a copy,
// so the button keeps its mark. The first match is clicked. With no match the test is marked as
// failed but goes on.
void clickButton(QWidget* window, const QString& text)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->text().remove(QLatin1Char('&')) == text) {
            b->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

}  // namespace

// Takes the URLs the desktop is asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public slots:
    // Called by name through the desktop's URL handler, so it has to stay a slot called "open"
    // that takes one QUrl.
    void open(const QUrl& url) { urls.append(url); }

public:
    QList<QUrl> urls;
};

// Each test starts with a graph showing two curves of one sensor: "Alt" at index 0 and "Big" at
// index 1. The per-curve commands and the variable list of the analysis dialog are addressed by
// these indexes.
class GraphDialogTest : public viewertest::GraphHubTest
{
protected:
    void SetUp() override
    {
        GraphHubTest::SetUp();
        TelemetryVar big(3, "Big", "m");
        // 2000000 at 0 s, then 3000000, 4000000 and 5000000 at 1, 2 and 3 s: few enough values to
        // work out the statistics by hand.
        for (int i = 0; i < 4; ++i)
            big.addItem(TelemetryItem(TelemetryItem::Int32, 0, 2000000 + 1000000 * i, i * 1000), true);
        publish({sensor(kVario, "MVario", {viewertest::ramp(2, "Alt", "m", 60, 1000), big})});
        // The order of these two calls fixes the curve indexes the tests use.
        graph->addData(var(2));
        graph->addData(var(3));
    }
    const TelemetryVar* var(int param) const
    {
        return telemetry.getConstData().getConstParamById(TelemetrySimplePair(kVario, uint32_t(param)));
    }
    // Runs a per-curve command of the menu for the shown variable at index.
    void command(void (WidgetGraph::*slot)(), int index)
    {
        // The slot takes no argument, so the index travels in the action's data. The connection is
        // direct within one thread: the slot has returned before the local action is destroyed.
        QAction action;
        action.setData(index);
        QObject::connect(&action, &QAction::triggered, graph, slot);
        action.trigger();
    }
    QString value(int slot, int row)
    {
        QLabel* label = graph->analysisWindow(slot)->findChild<QLabel*>(QStringLiteral("value%1").arg(row));
        return label != nullptr ? label->text() : QStringLiteral("<none>");
    }
};

TEST_F(GraphDialogTest, PropertiesEditTheCurveLiveAndCancelRestoresIt)
{
    command(&WidgetGraph::sensorProperties, 0);
    WidgetGraphProperties* dialog = graph->propertiesDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(graph->axesLocked());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Chart properties: Alt"));
    // An automatic range opens with the variable's own range.
    EXPECT_DOUBLE_EQ(dialog->editedRecord().rangeMax, 59);
    // A copy, not a reference: the edits below change the curve's own record, and the values from
    // before are needed after the cancel.
    const TelemetryProperties before = graph->curveProperties().first();

    QSignalSpy spy(dialog, &WidgetGraphProperties::propertiesChanged);
    // Loads the form a second time, now with the spy listening; the load on opening came too early
    // for it to see.
    dialog->setProperties(graph->curveProperties().first(), "Alt");
    EXPECT_TRUE(spy.isEmpty());  // loading emits nothing

    Ui::WidgetGraphProperties* ui = dialog->form();
    ui->fillChartBox->setChecked(true);
    // Percent is scaled to 0 ... 255 and rounded: 50 % is 127.5 and is stored as 128. The row with
    // 100 comes last because the check after the loop expects 255 on the curve.
    const struct
    {
        double percent;
        int stored;
    } transparencies[] = {{50, 128}, {0, 0}, {100, 255}};
    for (const auto& c : transparencies) {
        ui->transparencyBox->setValue(c.percent);
        EXPECT_EQ(dialog->editedRecord().fillTransparency, c.stored) << c.percent;
    }
    EXPECT_EQ(graph->curveProperties().first().fillTransparency, 255);  // applied live
    ui->lineWidthBox->setValue(0.1);
    EXPECT_DOUBLE_EQ(graph->curveProperties().first().lineWidth, 0.5);  // the box's least value
    // Five edits precede this. The bound is lower because an edit equal to what the form already
    // shows changes nothing.
    EXPECT_GT(spy.size(), 3);

    // Cancelling sends the opening record through propertiesChanged once more, which is how the
    // curve gets its old values back.
    dialog->reject();
    EXPECT_EQ(spy.last().first().value<TelemetryProperties>().sensor, before.sensor);
    const TelemetryProperties& after = graph->curveProperties().first();
    EXPECT_EQ(after.fillChart, before.fillChart);
    EXPECT_EQ(after.fillTransparency, before.fillTransparency);
    EXPECT_DOUBLE_EQ(after.lineWidth, before.lineWidth);
    EXPECT_FALSE(graph->axesLocked());
    // The record is detached: a late colour preview changes no curve.
    dialog->setColor(QColor(1, 2, 3));
    EXPECT_NE(graph->curveProperties().first().color, QColor(1, 2, 3));
}

TEST_F(GraphDialogTest, RangeBoxesKeepTheirGapAndTransparencyShowsAsPercent)
{
    TelemetryProperties r(TelemetrySimplePair(kVario, 2));
    r.fillTransparency = 128;
    r.autoRange = true;
    WidgetGraphProperties dialog(r, "Alt", nullptr);
    Ui::WidgetGraphProperties* ui = dialog.form();
    // 128 of 255 is 50.2 %, shown without decimals.
    EXPECT_EQ(ui->transparencyBox->text(), QStringLiteral("50%"));
    EXPECT_FALSE(ui->maxBox->isEnabled());
    ui->autoRangeBox->setChecked(false);  // 0 ... 0 opens up to 0 ... 0.1
    EXPECT_DOUBLE_EQ(dialog.editedRecord().rangeMax, 0.1);
    EXPECT_EQ(dialog.editedRecord().valueOffset, 0);
    EXPECT_TRUE(ui->maxBox->isEnabled());

    r.autoRange = false;
    r.rangeMin = 0;
    r.rangeMax = 5.05;
    dialog.setProperties(r, "Alt");
    // Only 0.05 would be left below the maximum of 5.05, but the gap is at least 0.1, so the box
    // being edited gives way: 5.05 - 0.1 = 4.95. Below, the maximum is the one edited and is moved
    // up to 5 + 0.1 = 5.1.
    ui->minBox->setValue(5);
    EXPECT_NEAR(dialog.editedRecord().rangeMin, 4.95, 1e-9);
    r.rangeMin = 5;
    r.rangeMax = 10;
    dialog.setProperties(r, "Alt");
    ui->maxBox->setValue(5.05);
    EXPECT_NEAR(dialog.editedRecord().rangeMax, 5.1, 1e-9);
}

TEST_F(GraphDialogTest, OkStoresTheDefaultsOfTheVariable)
{
    SensorData row;
    row.id = kVario;
    row.param = 2;
    row.label = "Alt";
    row.unit = "m";
    row.unitConversion = "km";
    // Stored before the dialog opens, so that the "ft." picked later can be told from the "km"
    // already in the row.
    ASSERT_TRUE(db->addSensorData(row));
    command(&WidgetGraph::sensorProperties, 0);
    WidgetGraphProperties* dialog = graph->propertiesDialog();
    Ui::WidgetGraphProperties* ui = dialog->form();
    EXPECT_TRUE(ui->unitCombo->isVisibleTo(dialog));
    EXPECT_EQ(ui->unitCombo->count(), 5);
    dialog->setColor(QColor(0x10, 0x20, 0x30));
    // The unit applies at once: the telemetry converts the variable.
    ui->unitCombo->setCurrentText(QStringLiteral("ft."));
    ASSERT_EQ(graph->shownVariables().size(), 2);
    EXPECT_EQ(graph->shownVariables().first()->getUnit(), QStringLiteral("ft."));
    dialog->accept();
    const QString file = dir.filePath(QStringLiteral("data.sqlite"));
    // Automatic range: stored as 0 and 0; the unit chosen differs from the stored "km".
    EXPECT_EQ(viewertest::sqlite(file, QStringLiteral("select defaultColor, defaultMin, defaultMax, unitConversion, updated "
                                          "from sensors where id=%1 and param=2").arg(kVario)),
              QStringLiteral("%1|0.0|0.0|ft.|1").arg(0xFF102030u));
    EXPECT_EQ(graph->curveProperties().first().color, QColor(0x10, 0x20, 0x30));
    // Locked axes are released when the dialog finishes.
    EXPECT_FALSE(graph->axesLocked());
}

TEST_F(GraphDialogTest, ExportSavesThePictureOrSaysWhyNot)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    Config::setPngExportProperties(QString(), 640, 480);

    // The dialog destroys itself after a successful export; the QPointer turns null then and makes
    // this visible.
    QPointer<WidgetGraphExport> dialog = new WidgetGraphExport(graph, nullptr);
    Ui::WidgetGraphExport* ui = dialog->form();
    EXPECT_EQ(ui->widthBox->value(), 640);
    // Sizes outside the boxes' limits are clamped: 100 becomes 200 here and 9999 becomes 4096
    // below.
    ui->widthBox->setValue(100);
    EXPECT_EQ(ui->widthBox->value(), 200);
    ui->widthBox->setValue(320);
    ui->heightBox->setValue(9999);
    EXPECT_EQ(ui->heightBox->value(), 4096);
    ui->heightBox->setValue(240);

    // A folder that does not exist: the dialog says so and stays open.
    const QString bad = dir.filePath(QStringLiteral("missing/graph.png"));
    ui->pathEdit->setText(bad);
    QString message;
    // Has to be set up before accept(), which does not return until the message box is closed.
    viewertest::onNextModal([&message](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            message = box->text();
            box->accept();
        }
    });
    dialog->accept();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(message.contains(bad)) << message.toStdString();
    EXPECT_TRUE(catcher.urls.isEmpty());
    EXPECT_EQ(Config::getInstance()->pngExportPath, bad);  // kept before saving

    // The space and the '#' are deliberate: in a URL parsed from plain text, '#' would start a
    // fragment and cut the path short.
    const QString good = dir.filePath(QStringLiteral("my graph #1.png"));
    ui->pathEdit->setText(good);
    dialog->accept();
    QApplication::processEvents();
    const QImage back(good);
    EXPECT_EQ(back.size(), QSize(320, 240));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.first(), QUrl::fromLocalFile(good));
    EXPECT_EQ(catcher.urls.first().toLocalFile(), good);
    EXPECT_EQ(Config::getInstance()->pngExportWidth, 320);
    // processEvents() does not deliver deferred deletions, so they are sent explicitly before the
    // pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());  // closed and destroyed

    // A typed name of an existing file asks first; No keeps the file and the dialog.
    dialog = new WidgetGraphExport(graph, nullptr);
    EXPECT_EQ(dialog->form()->pathEdit->text(), good);
    // A width other than the saved 320 shows which picture is on disk: still 320 after No, 200
    // after Yes.
    dialog->form()->widthBox->setValue(200);
    QString question;
    viewertest::onNextModal([&question](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            question = box->text();
            box->button(QMessageBox::No)->click();
        }
    });
    dialog->accept();
    EXPECT_EQ(question, QStringLiteral("File exists. Overwrite?"));
    EXPECT_EQ(QImage(good).size(), QSize(320, 240));
    viewertest::onNextModal([](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w))
            box->button(QMessageBox::Yes)->click();
    });
    dialog->accept();
    EXPECT_EQ(QImage(good).size(), QSize(200, 240));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Does nothing if the dialog is already gone, since the pointer is null then.
    delete dialog.data();
    // The handler refers to the local catcher, so it is removed before the catcher goes out of
    // scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

TEST_F(GraphDialogTest, AnalysisWindowsShowTheStatisticsOfTheInterval)
{
    viewertest::onNextModal([](QWidget* w) { clickButton(w, QStringLiteral("Ok")); });
    graph->analyse(10500, 20500);  // items after 10.5 s (11) to after 20.5 s (21)
    ASSERT_EQ(graph->analysisSlotCount(), 1);
    ASSERT_NE(graph->analysisWindow(0), nullptr);
    // Eleven values, 11 to 21, with the sum 176: the average is 176 / 11 = 16.
    EXPECT_EQ(value(0, 1), QStringLiteral("11"));
    EXPECT_EQ(value(0, 2), QStringLiteral("21 m"));
    EXPECT_EQ(value(0, 3), QStringLiteral("11 m"));
    EXPECT_EQ(value(0, 4), QStringLiteral("16 m"));
    EXPECT_EQ(value(0, 5), QStringLiteral("<none>"));  // the median is not chosen by default
    EXPECT_EQ(value(0, 9), QStringLiteral("0h 0m 10s"));
    EXPECT_EQ(value(0, 11), QStringLiteral("0h 0m 20s"));

    // The second variable, values beyond 999999, all statistics: its own minimum.
    viewertest::onNextModal([](QWidget* w) {
        auto* combo = w->findChild<QComboBox*>();
        combo->setCurrentIndex(1);
        for (QCheckBox* box : w->findChildren<QCheckBox*>())
            box->setChecked(true);
        clickButton(w, QStringLiteral("Ok"));
    });
    graph->analyse(0, 5000);
    ASSERT_EQ(graph->analysisSlotCount(), 2);  // the first window is still open
    EXPECT_EQ(value(1, 3), QStringLiteral("3e+06 m"));  // items after 0 s: 1 s ... 3 s
    EXPECT_EQ(value(1, 2), QStringLiteral("5e+06 m"));
    // The mode: 3000000, 4000000 and 5000000 occur once each, and without a repeated value it is
    // 0.
    EXPECT_EQ(value(1, 6), QStringLiteral("0 m"));
    // Twelve bits, one for each statistic, all set by the ticked boxes.
    EXPECT_EQ(graph->statisticsMask(), 0xFFF);
    EXPECT_EQ(graph->lastAnalysedVariable(), 1);

    // A closed window frees its slot for the next analysis.
    graph->analysisWindow(0)->close();
    viewertest::onNextModal([](QWidget* w) {
        w->findChild<QComboBox*>()->setCurrentIndex(0);
        clickButton(w, QStringLiteral("Ok"));
    });
    graph->analyse(30000, 35000);
    // Still two: the new window took the freed slot 0 instead of adding a third.
    EXPECT_EQ(graph->analysisSlotCount(), 2);
    EXPECT_TRUE(graph->analysisWindow(0)->isVisible());
    // From the first item after 30 s to the first after 35 s: 31 to 36, six items.
    EXPECT_EQ(value(0, 1), QStringLiteral("6"));

    // Cancel: no window and the mask is 0 until the next dialog takes the saved one.
    viewertest::onNextModal([](QWidget* w) { clickButton(w, QStringLiteral("Cancel")); });
    graph->analyse(1000, 9000);
    EXPECT_EQ(graph->statisticsMask(), 0);
    EXPECT_EQ(graph->analysisSlotCount(), 2);

    // An interval wholly after the data is not analysed: no dialog at all.
    bool asked = false;
    // Should a dialog open after all, its event loop runs this timer, which notes it and cancels,
    // so the test fails instead of hanging. Without a dialog no event loop runs and the timer does
    // not fire.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&asked] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            asked = true;
            clickButton(w, QStringLiteral("Cancel"));
        }
    });
    guard.start(20);
    graph->analyse(100000, 200000);
    guard.stop();
    EXPECT_FALSE(asked);
}

#include "test_graphdialogs.moc"
