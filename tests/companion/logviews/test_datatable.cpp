// The data table: its time grid and sampling methods, columns, layout entry, and its CSV and
// XLSX files read back by Python.
#include "logviewsupport.h"

#include "shell/jsonutil.h"
#include "shell/widgetcontainer.h"
#include "viewer/tablewidget.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>

#include <QBuffer>
#include <QCheckBox>
#include <QDataStream>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <cmath>

using namespace logviews;

namespace {

// Altitude in m with one decimal, samples at 0, 250, 400 and 2400 ms (a gap of 2 s).
TelemetryVar altitude()
{
    // The raw values carry one decimal: 123 stands for 12.3 and -15 for -1.5. kAltitude below
    // repeats the same samples as real numbers, so the two must be changed together.
    return numeric(1, QStringLiteral("Altitude"), QStringLiteral("m"), {{0, 123}, {250, -15}, {400, 7}, {2400, 1000}}, 1);
}

// "Speed; fast" in km/h: a title with the separator in it; samples to 900 ms.
TelemetryVar speed()
{
    // No decimals are given, so the raw values are the speeds themselves. The semicolon in the
    // name makes the CSV writer quote the title.
    return numeric(2, QStringLiteral("Speed; fast"), QStringLiteral("km/h"), {{0, 10}, {300, 40}, {900, 100}});
}

// The value of a variable at t ms by an independent reading of its samples.
double expected(const QList<QPair<qint64, double>>& samples, qint64 t, int method)
{
    // Each interval includes its start and excludes its end, so a time equal to a sample belongs
    // to the interval that begins there. Linear example at 300 ms: -1.5 + (0.7 + 1.5) * 50 / 150 =
    // -0.7667.
    for (int i = 0; i + 1 < samples.size(); ++i) {
        const auto [t1, v1] = samples[i];
        const auto [t2, v2] = samples[i + 1];
        if (t1 <= t && t < t2) {
            if (method == 0)
                return v1 + (v2 - v1) * double(t - t1) / double(t2 - t1);
            if (method == 2 && t2 - t1 > 1500 && t != t1)
                return NAN;
            return v1;
        }
    }
    // Reached when no interval contains t, which includes the time of the last sample itself, as
    // that one starts no interval.
    return samples.last().second;
}

const QList<QPair<qint64, double>> kAltitude = {{0, 12.3}, {250, -1.5}, {400, 0.7}, {2400, 100.0}};

class DataTableTest : public HubTest
{
protected:
    void SetUp() override
    {
        // The base class creates the hub, so it has to run before the table is connected to it.
        HubTest::SetUp();
        table = new WidgetDataTable(nullptr);
        table->connectManager(hub);
        hub->addWidget(table);
        hub->setActive(table);
        // Published once table and hub are connected. From here on var() finds the two variables,
        // which the tests pass to addData().
        publish({sensor(kVario, QStringLiteral("Vario"), {altitude(), speed()})});
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the table goes first, so the hub outlives the widget registered
        // with it.
        delete table;
        HubTest::TearDown();
    }
    // Looked up afresh on each call. publish() assigns a new sensor list, so a pointer fetched
    // before it must not be used afterwards.
    const TelemetryVar* var(int param) { return telemetry.getConstData().getConstParamById(kVario, uint8_t(param)); }

    QTemporaryDir dir;
    WidgetDataTable* table = nullptr;
};

}  // namespace

TEST_F(DataTableTest, GridAndSamplingMethods)
{
    table->addData(var(1));
    DataTableModel* model = table->tableModel();
    // Row r stands for (r + 1) * 100 ms. With the last sample at 2400 ms the rows end at 2300,
    // which makes 23.
    ASSERT_EQ(model->rowCount(), 23);  // 100 .. 2300 ms: the last row lies before the last sample
    EXPECT_EQ(model->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("0:00:00.100"));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Altitude [m]"));
    // 130 is Qt::AlignRight (2) together with Qt::AlignVCenter (128).
    EXPECT_EQ(model->data(model->index(0, 0), Qt::TextAlignmentRole).toInt(), 130);
    // Method 1 holds the last sample.
    EXPECT_EQ(model->data(model->index(2, 0), Qt::DisplayRole).toString(), QStringLiteral("-1.50"));
    // Row 5 is 600 ms, where the sample of 400 ms is held although the next one comes only at
    // 2400. The next step looks at this same cell with gaps left empty.
    EXPECT_EQ(model->data(model->index(5, 0), Qt::DisplayRole).toString(), QStringLiteral("0.70"));
    // Method 2 leaves the 2-second gap empty.
    table->validOnlyBox()->setChecked(true);
    EXPECT_EQ(model->method(), TelemetryVar::HoldWithGaps);
    // 600 ms lies between the samples at 400 and 2400 ms, so the cell has no value at all, not a
    // zero or the old number.
    EXPECT_FALSE(model->data(model->index(5, 0), Qt::DisplayRole).isValid());
    // Interpolation; the valid-only box is then disabled.
    table->interpolateBox()->setChecked(true);
    EXPECT_FALSE(table->validOnlyBox()->isEnabled());
    EXPECT_EQ(model->method(), TelemetryVar::Linear);
    for (int r = 0; r < model->rowCount(); ++r) {
        const qint64 t = (r + 1) * 100;
        EXPECT_NEAR(model->getRows()[r].values.value(0), expected(kAltitude, t, 0), 1e-9) << t;
    }
    // The valid-only box keeps its tick while it is disabled. Turning interpolation off therefore
    // returns to HoldWithGaps and not to the plain hold the test began with.
    table->interpolateBox()->setChecked(false);
    EXPECT_TRUE(table->validOnlyBox()->isEnabled());
    EXPECT_EQ(model->method(), TelemetryVar::HoldWithGaps);
    // The same settings again do not rebuild.
    const int resets = model->resetCount();
    // resetCount() tells a real rebuild from a call that found nothing changed; the row count
    // alone could not show the difference.
    table->sampleRateChanged();
    EXPECT_EQ(model->resetCount(), resets);
    table->periodBox()->setValue(500);
    table->sampleRateChanged();
    // Rows at 500, 1000, 1500 and 2000 ms; 2500 would lie past the last sample. Setting the box
    // and calling sampleRateChanged() must together cost exactly one rebuild.
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->resetCount(), resets + 1);
}

TEST_F(DataTableTest, ColumnsMoveRemoveAndFollowNewSensorLists)
{
    table->addData(var(1));
    table->addData(var(2));
    table->addData(var(1));  // already shown: moves to the end, remembered once
    EXPECT_EQ(table->tableModel()->getTitles(), (QStringList{"Speed; fast [km/h]", "Altitude [m]"}));
    EXPECT_EQ(table->rememberedPairs(), (QList<TelemetrySimplePair>{{kVario, 2}, {kVario, 1}}));
    // A shorter column is empty in the later rows.
    EXPECT_FALSE(table->tableModel()->data(table->tableModel()->index(15, 0), Qt::DisplayRole).isValid());
    // A new log without the speed keeps the pair but shows no column.
    publish({sensor(kVario, QStringLiteral("Vario"), {altitude()})});
    // The speed is missing from this log, so it has no column, but its pair is remembered. That is
    // what brings the column back when a later list contains it again.
    EXPECT_EQ(table->shownVariables().size(), 1);
    EXPECT_EQ(table->rememberedPairs().size(), 2);
    // The header menu: remove one column, then all.
    publish({sensor(kVario, QStringLiteral("Vario"), {altitude(), speed()})});
    // The caller owns the returned menu, hence the unique_ptr. The speed is column 0 again after
    // its return, because columns follow the order of the remembered pairs.
    std::unique_ptr<QMenu> menu(table->buildHeaderMenu(0));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Remove \"Speed; fast\""));
    menu->actions()[0]->trigger();
    EXPECT_EQ(table->tableModel()->getTitles(), QStringList{"Altitude [m]"});
    // Section 5 has no column, so the entry for removing a single column is absent and only the
    // one that clears the table remains.
    std::unique_ptr<QMenu> all(table->buildHeaderMenu(5));
    ASSERT_EQ(all->actions().size(), 1);
    all->actions()[0]->trigger();
    EXPECT_EQ(table->tableModel()->columnCount(), 0);
    // Removing through the menu also forgets the pairs, unlike a log that merely lacks a sensor.
    EXPECT_TRUE(table->rememberedPairs().isEmpty());
}

TEST_F(DataTableTest, DropOfASensorVariable)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The drop data is the sensor id as 32 bits followed by the parameter as 8 bits, in
    // QDataStream's format. Both the order and the widths must match what the table reads.
    stream << qint32(kVario) << qint8(2);
    QMimeData mime;
    mime.setData(QStringLiteral("application/x-korvanstudiosensor"), bytes);
    // With no active widget beforehand, the later check proves that the drop itself made the table
    // active.
    hub->setActive(nullptr);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // QWidget::event() is protected while QObject::event() is public and virtual, so the cast lets
    // the test deliver the drop directly.
    static_cast<QObject*>(table)->event(&drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(hub->getActiveWidget(), table);
    EXPECT_EQ(table->shownVariables(), QList<const TelemetryVar*>{var(2)});
}

TEST_F(DataTableTest, LiveValuesOnlyExtendTheColumns)
{
    table->addData(var(1));
    // Read after addData(), so that a rebuild caused by adding the column is not counted against
    // the live value.
    const int resets = table->tableModel()->resetCount();
    // The item is added to the variable in place. Calling publish() would replace the sensors and
    // announce a new list, which is a different path from a live value.
    TelemetryVar* alt = telemetry.getData().getSensor(kVario)->getVar(1);
    alt->addItem(TelemetryItem(TelemetryItem::Int16, 1, 50, 3000), true);
    emit hub->valueAddedRequest(&telemetry.getConstData().getConstSensors());
    // The last sample is now at 3000 ms, so the rows run from 100 to 2900 ms: 29 instead of 23,
    // with no model reset.
    EXPECT_EQ(table->tableModel()->rowCount(), 29);
    EXPECT_EQ(table->tableModel()->resetCount(), resets);
    EXPECT_EQ(table->tableModel()->getRows().last().time, 2900);
}

TEST_F(DataTableTest, CsvFileReadBackByPython)
{
    table->interpolateBox()->setChecked(true);
    table->addData(var(1));
    table->addData(var(2));
    const QString path = dir.filePath(QStringLiteral("table.csv"));
    ASSERT_TRUE(table->tableModel()->exportCSV(path));
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // Only the title that contains the separator is quoted. The checks after it require bare line
    // feeds and no UTF-8 byte order mark.
    EXPECT_TRUE(bytes.startsWith("Time;Altitude [m];\"Speed; fast [km/h]\"\n")) << bytes.left(80).constData();
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // At 300 ms the altitude is -0.7667, written as -0.77, and the speed has a sample of exactly
    // 40.
    EXPECT_TRUE(bytes.contains("\n0:00:00.300;-0.77;40.00\n")) << bytes.constData();
    // Python's csv module reads the same columns; the values match an independent reading.
    const QString rows = python(QStringLiteral(
        "import csv,sys\n"
        "r=list(csv.reader(open(sys.argv[1],newline='',encoding='utf-8'),delimiter=';'))\n"
        "print(len(r[0]),r[0][2])\n"
        "for row in r[1:]: print('|'.join(row))\n"), {path});
    const QStringList lines = rows.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first line is the script's own summary of the header, followed by the 23 rows, so
    // lines[i] belongs to i * 100 ms.
    ASSERT_EQ(lines.size(), 24);
    EXPECT_EQ(lines[0], QStringLiteral("3 Speed; fast [km/h]"));
    const QList<QPair<qint64, double>> speedSamples = {{0, 10}, {300, 40}, {900, 100}};
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('|'));
        ASSERT_EQ(cells.size(), 3) << lines[i].toStdString();
        const qint64 t = i * 100;
        EXPECT_EQ(cells[1], QString::number(expected(kAltitude, t, 0), 'f', 2)) << t;
        // The speed ends at 900 ms, and like the grid itself a column stops before its last
        // sample: the cell at 900 ms is already empty.
        if (t < 900)
            EXPECT_EQ(cells[2], QString::number(expected(speedSamples, t, 0), 'f', 2)) << t;
        else
            EXPECT_TRUE(cells[2].isEmpty()) << t;
    }
}

TEST_F(DataTableTest, XlsxFileReadBackByOpenpyxl)
{
    table->interpolateBox()->setChecked(true);
    table->addData(var(1));
    table->addData(var(2));
    const QString path = dir.filePath(QStringLiteral("table.xlsx"));
    ASSERT_TRUE(table->tableModel()->exportExcel(path));
    // openpyxl may return a time cell as a time or as a timedelta, and the script turns both into
    // milliseconds. Anything else, such as text, prints -1 and fails the comparison below.
    const QString out = python(QStringLiteral(
        "import openpyxl,sys,datetime\n"
        "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(ws.cell(1,1).value,ws.cell(1,1).font.b,ws.cell(1,3).value,ws.cell(1,3).font.b)\n"
        "print(ws.max_row)\n"
        "for r in range(2,ws.max_row+1):\n"
        "  t=ws.cell(r,1).value\n"
        "  ms=round((t.hour*3600+t.minute*60+t.second)*1000+t.microsecond/1000) if isinstance(t,datetime.time) else (round(t.total_seconds()*1000) if isinstance(t,datetime.timedelta) else -1)\n"
        "  print(ms,repr(ws.cell(r,2).value),repr(ws.cell(r,3).value))\n"), {path});
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Time True Speed; fast [km/h] True"));
    EXPECT_EQ(lines[1], QStringLiteral("24"));
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char(' '));
        ASSERT_EQ(cells.size(), 3);
        const qint64 t = (i - 1) * 100;
        EXPECT_EQ(cells[0].toLongLong(), t);  // a time value, not text
        // Full precision, not two decimals.
        EXPECT_NEAR(cells[1].toDouble(), expected(kAltitude, t, 0), 1e-12) << t;
        if (t >= 900) {
            EXPECT_EQ(cells[2], QStringLiteral("None")) << t;
        }
    }
    EXPECT_GT(lines[4].split(QLatin1Char(' '))[1].size(), 10);  // 300 ms: -0.7666..., all its digits
}

// The Excel writer and QuaZip (transmitter backups) both use zip functions of the same names in
// one program; each must get its own: an Excel export, then a QuaZip archive, then another export.
TEST_F(DataTableTest, ExcelExportsAndQuaZipArchivesLiveInOneProgram)
{
    table->addData(var(1));
    const QString first = dir.filePath(QStringLiteral("first.xlsx"));
    ASSERT_TRUE(table->tableModel()->exportExcel(first));

    const QString archive = dir.filePath(QStringLiteral("backup.zip"));
    {
        // The block ends the archive's life before the second export. Errors of an entry or of the
        // archive can also arise on closing, so both error codes are read after close().
        QuaZip zip(archive);
        ASSERT_TRUE(zip.open(QuaZip::mdCreate));
        QuaZipFile entry(&zip);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("Model/a.jsn"))));
        ASSERT_EQ(entry.write("{\"Global\":{}}"), 13);
        entry.close();
        ASSERT_EQ(entry.getZipError(), 0);
        zip.close();
        ASSERT_EQ(zip.getZipError(), 0);
    }
    const QString second = dir.filePath(QStringLiteral("second.xlsx"));
    ASSERT_TRUE(table->tableModel()->exportExcel(second));

    // unzip -t unpacks every entry in memory and checks its checksum, so an archive that only
    // looks right from its directory does not pass.
    for (const QString& file : {first, archive, second}) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), file});
        ASSERT_TRUE(unzip.waitForFinished(30000));
        EXPECT_EQ(unzip.exitCode(), 0) << file.toStdString() << unzip.readAllStandardOutput().toStdString();
    }
    EXPECT_EQ(python(QStringLiteral("import openpyxl,sys\nprint(openpyxl.load_workbook(sys.argv[1]).active.cell(1,1).value)\n"),
                     {second}).trimmed(),
              QStringLiteral("Time"));
}

TEST_F(DataTableTest, ExportsThatCannotBeWrittenFail)
{
    table->addData(var(1));
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/table"));
    EXPECT_FALSE(table->tableModel()->exportCSV(missing + ".csv"));
    EXPECT_FALSE(table->tableModel()->exportExcel(missing + ".xlsx"));
    // A folder in the file's place (refused for every user, root too): both exports fail, the
    // folder stays and nothing is left beside it.
    const QString taken = dir.filePath(QStringLiteral("taken"));
    // Folders with the very names of the target files, so the place can be neither opened for
    // writing nor replaced by a finished file.
    QDir().mkpath(taken + "/t.csv");
    QDir().mkpath(taken + "/t.xlsx");
    EXPECT_FALSE(table->tableModel()->exportCSV(taken + "/t.csv"));
    EXPECT_FALSE(table->tableModel()->exportExcel(taken + "/t.xlsx"));
    EXPECT_TRUE(QFileInfo(taken + "/t.csv").isDir());
    EXPECT_TRUE(QFileInfo(taken + "/t.xlsx").isDir());
    // Hidden entries are counted as well, so a temporary file left behind under a dotted name
    // would raise the count above the two folders.
    EXPECT_EQ(QDir(taken).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);
}

TEST_F(DataTableTest, EmptyTableExports)
{
    const QString csv = dir.filePath(QStringLiteral("empty.csv"));
    ASSERT_TRUE(table->tableModel()->exportCSV(csv));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Without columns the header keeps the separator after Time, and no data row follows.
    EXPECT_EQ(f.readAll(), QByteArray("Time;\n"));
    const QString xlsx = dir.filePath(QStringLiteral("empty.xlsx"));
    ASSERT_TRUE(table->tableModel()->exportExcel(xlsx));
    EXPECT_EQ(python(QStringLiteral("import openpyxl,sys\nws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                    "print(ws.max_row,ws.max_column,ws.cell(1,1).value,ws.cell(1,1).font.b)\n"),
                     {xlsx})
                  .trimmed(),
              QStringLiteral("1 1 Time True"));
}

TEST_F(DataTableTest, LayoutEntry)
{
    table->addData(var(2));
    table->periodBox()->setValue(300);
    table->interpolateBox()->setChecked(true);
    // save() writes the members of an object that is already open, so the helper opens and closes
    // the surrounding one, which gives {} when the table writes nothing.
    auto save = [&](bool isExport) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        Json json;
        json.openFile(WriteBuffer, &buffer);
        json.openObject();
        table->save(&json, isExport);
        json.closeObject();
        json.closeFile();
        return bytes;
    };
    // An export writes none of the table's settings, neither the sensors nor the sampling.
    EXPECT_EQ(save(true), QByteArray("{}"));
    // 327681 is kVario, 0x00050001, in decimal: 5 * 65536 + 1. Smooth holds the interpolation box
    // and Valid the valid-only box.
    EXPECT_EQ(save(false), QByteArray("{\"Sensors\":[[327681,2]],\"Period\":300,\"Smooth\":1,\"Valid\":0}"));

    auto load = [&](const QByteArray& text) {
        QByteArray bytes = text;
        QBuffer buffer(&bytes);
        Json json;
        EXPECT_EQ(json.Parse(ReadChunk, nullptr, &buffer, nullptr), 0);
        WidgetDataTable* other = new WidgetDataTable(nullptr);
        other->connectManager(hub);
        EXPECT_EQ(other->load(json.getRoot().getObject()), 0);
        return std::unique_ptr<WidgetDataTable>(other);
    };
    // The one-element entry [5] is passed over and the pair after it is still read. Neither the
    // string nor [1,1], whose sensor is not in this log, ends up among the remembered pairs.
    auto restored = load("{\"Sensors\":[[327681,2],[5],[327681,1],\"x\",[1,1]],\"Period\":20000,\"Smooth\":0,\"Valid\":1}");
    EXPECT_EQ(restored->rememberedPairs(), (QList<TelemetrySimplePair>{{kVario, 2}, {kVario, 1}}));
    // A period of 20000 is brought down to the box's upper limit.
    EXPECT_EQ(restored->periodBox()->value(), 10000);
    EXPECT_TRUE(restored->validOnlyBox()->isChecked());
    // The loaded table is connected to the same hub, so a newly published sensor list must give it
    // a column for each of its two pairs.
    publish({sensor(kVario, QStringLiteral("Vario"), {altitude(), speed()})});
    EXPECT_EQ(restored->shownVariables().size(), 2);
    // Smooth is missing here. The load still reports 0, but neither the period of 500 nor the
    // valid-only flag is taken over, and both boxes keep their defaults.
    auto partial = load("{\"Sensors\":[],\"Period\":500,\"Valid\":1}");
    EXPECT_EQ(partial->periodBox()->value(), 100);
    EXPECT_FALSE(partial->validOnlyBox()->isChecked());
}

TEST_F(DataTableTest, FormLabelsInAThemedWorkspaceUseThePalettesTextColour)
{
    // The table in a workspace container under each theme: the container's title is the
    // theme's white, the labels of the table's settings keep the palette's text colour.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    const QString savedSheet = app->styleSheet();
    // The manager is a static member shared by all containers. It is put back at the end, together
    // with the style sheet, for tests that run later in the same process.
    WidgetManager* savedHub = WidgetContainer::Manager;
    WidgetContainer::Manager = hub;
    for (unsigned long theme : {0ul, 1ul}) {
        Config::setCurrentThemeIndex(theme);
        ASSERT_FALSE(app->styleSheet().isEmpty());
        WidgetContainer container(static_cast<QWidget*>(nullptr));
        auto* leaf = dynamic_cast<WidgetDataTable*>(container.createWidget(QStringLiteral("DataTable")));
        ASSERT_NE(leaf, nullptr);
        container.resize(600, 400);
        container.show();
        QCoreApplication::processEvents();
        QLabel* label = nullptr;
        // The label is found through the field it belongs to, and only the form that contains the
        // period box returns one. Its text is checked separately.
        for (QFormLayout* form : leaf->findChildren<QFormLayout*>())
            if (label == nullptr)
                label = qobject_cast<QLabel*>(form->labelForField(leaf->periodBox()));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QStringLiteral("Sampling period:"));
        // Style sheet colours reach a widget's palette when it is polished, so reading the colour
        // earlier could give the unstyled one.
        label->ensurePolished();
        EXPECT_EQ(label->palette().color(label->foregroundRole()), QApplication::palette(label).color(QPalette::WindowText))
            << theme;
        // Guards against the title's white spreading from the container to the labels nested
        // inside it.
        EXPECT_NE(label->palette().color(label->foregroundRole()), QColor(Qt::white)) << theme;
        // Only direct children are searched; a deep search could return one of the table's own
        // labels instead of the title.
        QLabel* title = container.findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(title, nullptr);
        title->ensurePolished();
        EXPECT_EQ(title->palette().color(title->foregroundRole()), QColor(Qt::white)) << theme;
    }
    app->setStyleSheet(savedSheet);
    WidgetContainer::Manager = savedHub;
}

namespace {

// A long text log: "Pulse" has an item every 100 ms, each value unlike the one before, and
// "Beacon" one every 1700 ms (gaps above 1.5 s). Both run past 2^20 ms, so the rows meet the
// items at the times just below 2^16 .. 2^20 ms.
struct LongLog
{
    // A multiple of both steps (11050 * 100 and 650 * 1700), so both series end at the same time,
    // and above 2^20 = 1048576.
    static constexpr qint64 kEnd = 1105000;  // the last item of both
    QList<QPair<qint64, int>> pulse;
    QList<QPair<qint64, int>> beacon;

    LongLog()
    {
        // The values run -3 to 3 and start over, so neighbours always differ, and a row that picks
        // the item before or after its own shows a wrong value.
        for (qint64 t = 0, i = 0; t <= kEnd; t += 100, ++i)
            pulse.append({t, int(i % 7) - 3});
        for (qint64 t = 0, i = 0; t <= kEnd; t += 1700, ++i)
            beacon.append({t, int(i % 1000)});
    }
    // The log's lines start at 1 s: the reader counts time from its first line.
    QByteArray text() const
    {
        QByteArray out = "# Long\n000000000;0010000002;0;Probe; \n000000000;0010000002;1;Pulse;V\n"
                         "000000000;0010000002;2;Beacon;m\n";
        int b = 0;
        // Each beacon time is a multiple of 100 and therefore falls on a pulse time, so its value
        // can be appended to that pulse's line and b only moves forward.
        for (const auto& [t, v] : pulse) {
            // The pulse is written with two decimals, so its value is multiplied by 100: -3
            // becomes -300 and is read as -3.00. The beacon has none and is written as it is.
            out += QByteArray::number(t + 1000).rightJustified(9, '0') + ";0010000002;1;1;2;" + QByteArray::number(v * 100);
            if (b < beacon.size() && beacon[b].first == t)
                out += ";2;1;0;" + QByteArray::number(beacon[b++].second);
            out += '\n';
        }
        return out;
    }
};

// The value of the last item at or before t (whole milliseconds), method 1; method 2 leaves a
// gap above 1500 ms empty except exactly at an item's time.
double heldAt(const QList<QPair<qint64, int>>& items, qint64 t, int method)
{
    // Compares whole milliseconds only, so no rounding can shift a row to the neighbouring item.
    // This is what makes it a reference for the table.
    int i = 0;
    while (i + 1 < items.size() && items[i + 1].first <= t)
        ++i;
    // The beacon's 1700 ms steps all exceed the limit: at 1700 ms the value is 1, at 1800 ms it is
    // empty. The pulse, with steps of 100 ms, never has a gap.
    if (method == 2 && i + 1 < items.size() && items[i + 1].first - items[i].first > 1500 && t != items[i].first)
        return NAN;
    return items[i].second;
}

}  // namespace

// Every cell of a long log's table, its CSV file and its XLSX sheet is the value of the last
// item at or before the row's time, also where the row's time in seconds is not exact.
TEST_F(DataTableTest, LongLogHoldsTheItemAtItsOwnTime)
{
    const LongLog log;
    int inexact = 0;  // row times that do not survive the way through seconds
    // Counts the times that come back smaller after dividing and multiplying by 1000. Such a time
    // compared with its own item would seem to lie before it and take the previous value. The
    // assertion makes sure the log contains such times.
    for (const auto& item : log.pulse)
        inexact += double(item.first) / 1000.0 * 1000.0 < double(item.first) ? 1 : 0;
    ASSERT_GT(inexact, 0);
    const QString path = dir.filePath(QStringLiteral("long.log"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(log.text());
    }
    ASSERT_TRUE(telemetry.loadData(path));
    const TelemetrySensor& probe = telemetry.getConstData().getConstSensors().first();
    ASSERT_EQ(probe.getConstVariables().size(), 2);
    // The pointers refer to the loaded telemetry data, so the columns are added only after
    // loadData() has put the new sensors in place.
    table->addData(probe.getConstVar(1));
    table->addData(probe.getConstVar(2));
    DataTableModel* model = table->tableModel();
    // 1105000 / 100 - 1 = 11049 rows, because the time of the last sample gets no row.
    const int rows = int(LongLog::kEnd / 100 - 1);  // 100 .. 1,104,900 ms
    // The order matters: the loop leaves the valid-only box ticked, and the two files exported
    // below are compared with method 2.
    for (const bool validOnly : {false, true}) {
        SCOPED_TRACE(validOnly ? "valid only" : "hold");
        table->validOnlyBox()->setChecked(validOnly);
        ASSERT_EQ(model->rowCount(), rows);
        int wrong = 0;
        for (int r = 0; r < rows; ++r) {
            const qint64 t = (r + 1) * 100;
            const double pulse = heldAt(log.pulse, t, validOnly ? 2 : 1);
            const double beacon = heldAt(log.beacon, t, validOnly ? 2 : 1);
            const double gotPulse = model->getRows()[r].values.value(0, NAN);
            const double gotBeacon = model->getRows()[r].values.value(1, NAN);
            // NaN is not equal to itself, so empty cells are compared through isnan. The others
            // must match exactly, since holding a sample involves no arithmetic that could round
            // it.
            const bool same = (std::isnan(pulse) ? std::isnan(gotPulse) : gotPulse == pulse) &&
                              (std::isnan(beacon) ? std::isnan(gotBeacon) : gotBeacon == beacon);
            // Every mismatch is counted, but only the first five are printed, so a general failure
            // does not flood the output with thousands of rows.
            if (!same && wrong++ < 5)
                ADD_FAILURE() << "row " << r << " at " << t << " ms: " << gotPulse << " " << gotBeacon << " instead of "
                              << pulse << " " << beacon;
        }
        EXPECT_EQ(wrong, 0);
    }

    // Both files of the valid-only table, read back by Python: one line per row.
    const QString csv = dir.filePath(QStringLiteral("long.csv"));
    const QString xlsx = dir.filePath(QStringLiteral("long.xlsx"));
    ASSERT_TRUE(model->exportCSV(csv));
    ASSERT_TRUE(model->exportExcel(xlsx));
    // Row 1 of the sheet is skipped as the header. A sheet row read this way may be shorter when
    // its last cell is empty, hence the length check before the third value.
    const QString out = python(QStringLiteral(
        "import csv,openpyxl,sys\n"
        "r=list(csv.reader(open(sys.argv[1],newline='',encoding='utf-8'),delimiter=';'))\n"
        "ws=openpyxl.load_workbook(sys.argv[2],read_only=True).active\n"
        "x=list(ws.iter_rows(min_row=2,values_only=True))\n"
        "print(len(r)-1,len(x))\n"
        "for c,s in zip(r[1:],x):\n"
        "  print(c[0],c[1],c[2],repr(s[1]),repr(s[2] if len(s)>2 else None))\n"), {csv, xlsx});
    QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line with the two row counts, then one for each row. zip() stops at the shorter list, so
    // the counts are checked on their own as well.
    ASSERT_EQ(lines.size(), rows + 1);
    EXPECT_EQ(lines.takeFirst(), QStringLiteral("%1 %1").arg(rows));
    int wrong = 0;
    for (int r = 0; r < rows; ++r) {
        const qint64 t = (r + 1) * 100;
        const double pulse = heldAt(log.pulse, t, 2);
        const double beacon = heldAt(log.beacon, t, 2);
        // An empty CSV cell leaves two spaces in a row, and the split below keeps that empty part,
        // so there are five cells either way. At 100 ms the line reads 0:00:00.100, -3.00,
        // nothing, -3, None.
        const QString want = QStringLiteral("%1 %2 %3 %4 %5")
                                 .arg(QTime::fromMSecsSinceStartOfDay(int(t)).toString(QStringLiteral("H:mm:ss.zzz")),
                                      std::isnan(pulse) ? QString() : QString::number(pulse, 'f', 2),
                                      std::isnan(beacon) ? QString() : QString::number(beacon, 'f', 2),
                                      std::isnan(pulse) ? QStringLiteral("None") : QString::number(pulse, 'g', 17),
                                      std::isnan(beacon) ? QStringLiteral("None") : QString::number(beacon, 'g', 17));
        const QString& got = lines[r];
        // Python writes 1.0 where Qt writes 1: the sheet's numbers compare as numbers.
        const QStringList cells = got.split(QLatin1Char(' '));
        const QStringList wanted = want.split(QLatin1Char(' '));
        // The time and both CSV cells must match character by character; only the two sheet values
        // are left for the numeric comparison.
        bool same = cells.size() == 5 && cells.mid(0, 3) == wanted.mid(0, 3);
        for (int c = 3; same && c < 5; ++c)
            same = wanted[c] == QStringLiteral("None") ? cells[c] == wanted[c] : cells[c].toDouble() == wanted[c].toDouble();
        if (!same && wrong++ < 5)
            ADD_FAILURE() << "line " << r << ": " << got.toStdString() << " instead of " << want.toStdString();
    }
    EXPECT_EQ(wrong, 0);
}
