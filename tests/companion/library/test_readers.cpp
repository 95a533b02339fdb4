// ZML and NMEA logs: the readers on small files, and the files opened through the main window
// from the menu, by drag and drop and from the command line, then stored in the library.
#include "librarysupport.h"
#include "../telemetry/telemetrytestsupport.h"

#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "telemetry/dialogloadlog.h"
#include "telemetry/helperthreads.h"
#include "telemetry/modelfoldertree.h"
#include "telemetry/telemetrydata.h"
#include "telemetry/treemodel.h"
#include "telemetry/widgetmodel.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QThread>
#include <QUrl>

using namespace library;

namespace {

const char* const kZml =
    "<?xml version=\"1.0\"?>\n<log><flight>\n"
    " <dataStorage dataStorageID=\"1234557890\" name=\"Tx\">\n"
    "  <attrDescription attrID=\"1\" name=\"Voltage\" units=\"V\"/>\n"
    "  <entity plainData=\"1000;1;1;0;42\"/>\n"
    "  <entity plainData=\"1000;1\"/>\n"
    "  <entity plainData=\"3000;1;1;0;44\"/>\n"
    " </dataStorage>\n"
    " <dataStorage dataStorageID=\"77\">\n"
    "  <attrDescription attrID=\"x\" name=\"Odd\" units=\"\"/>\n"
    " </dataStorage>\n"
    " <dataStorage dataStorageID=\"1234557890\" name=\"Again\"><entity plainData=\"2000;1;1;0;43\"/></dataStorage>\n"
    "</flight></log>\n";

constexpr uint32_t kTx = 12345u + (57890u << 16);

QList<qint64> times(const TelemetryVar* var)
{
    QList<qint64> out;
    if (var)
        for (const TelemetryItem& item : var->getConstItems())
            out << item.getTimestamp();
    return out;
}

}  // namespace

TEST_F(LibraryTest, ZmlSensorsVariablesAndSamples)
{
    TelemetryData data;
    ASSERT_TRUE(data.loadData(writeFile(QStringLiteral("flight.zml"), kZml)));
    const TelemetryDataPackage& log = data.getConstData();
    ASSERT_EQ(log.getConstSensors().size(), 3);
    EXPECT_EQ(log.getConstSensors()[0].getName(), QStringLiteral("Tx"));
    EXPECT_EQ(log.getConstSensors()[1].getName(), QStringLiteral("-"));
    EXPECT_EQ(log.getConstSensors()[1].getId(), 77u);
    ASSERT_NE(log.getConstSensors()[1].getConstVar(0), nullptr);  // "x" is no number: parameter 0
    // Every sample of the id goes to its first sensor; the two-field line is skipped.
    const TelemetryVar* voltage = log.getConstParamById(kTx, 1);
    ASSERT_NE(voltage, nullptr);
    EXPECT_EQ(times(voltage), (QList<qint64>{0, 1000, 2000}));
    EXPECT_EQ(voltage->getConstItems().first().getRawInt(), 42);
    EXPECT_EQ(log.getLogName(), QStringLiteral("flight"));
    // The library remembers the variable.
    EXPECT_EQ(sql(QStringLiteral("select label, unit from sensors where id = %1 and param = 1").arg(kTx)), QStringLiteral("Voltage|V"));

    // Not XML at all, or cut off: refused, the open log stays.
    for (const QByteArray& broken : {QByteArray("<log><dataStorage name=\"a\">"), QByteArray("1000;1;1;0;42\n")}) {
        EXPECT_FALSE(data.loadData(writeFile(QStringLiteral("broken.zml"), broken))) << broken.constData();
        EXPECT_NE(data.getConstData().getConstParamById(kTx, 1), nullptr);
    }

    // Sample texts beyond ASCII and with entities come through as written.
    const QByteArray messages = "<log><dataStorage dataStorageID=\"5\">"
                                "<entity plainData=\"1000;1;16;0;Wind &amp; rain\"/>"
                                "<entity plainData=\"2000;1;16;0;H\xc3\xb6he \xe2\x86\x91\"/>"
                                "</dataStorage></log>";
    ASSERT_TRUE(data.loadData(writeFile(QStringLiteral("messages.zml"), messages)));
    const auto& texts = data.getConstData().getConstMessages();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].getText(), QStringLiteral("Wind & rain"));
    EXPECT_EQ(texts[1].getText(), QString::fromUtf8("H\xc3\xb6he \xe2\x86\x91"));
    EXPECT_EQ(texts[1].getTimestamp() - texts[0].getTimestamp(), 1000);
}

TEST_F(LibraryTest, NmeaFixesOnOneTimeLineAcrossMidnightAndGaps)
{
    const QByteArray text = python(QStringLiteral("nmea.py"),
                                   {QStringLiteral("GGA,235900,50.1,14.4,5,300.5"), QStringLiteral("RAW,$GPGSV,garbage"),
                                    QStringLiteral("GGA,000100,50.2,14.5,4,301.0"), QStringLiteral("GGA,000200,50.3,14.6,3,302.0"),
                                    QStringLiteral("RMC,000300,150526,50.4,-14.7"), QStringLiteral("GGA,003000,50.5,14.8,6,305.0"),
                                    QStringLiteral("GGA,003100,50.6,14.9,6,306.0")});
    ASSERT_TRUE(text.startsWith("$GPGGA"));
    TelemetryData data;
    ASSERT_TRUE(data.loadData(writeFile(QStringLiteral("track.nmea"), text)));
    const TelemetryDataPackage& log = data.getConstData();
    ASSERT_EQ(log.getConstSensors().size(), 1);
    EXPECT_EQ(log.getConstSensors()[0].getName(), QStringLiteral("GPS"));
    // 3 satellites give no fix; after the 27-minute gap the line goes on.
    EXPECT_EQ(times(log.getConstParamById(1, 2)), (QList<qint64>{0, 120000, 240000, 1860000, 1920000}));
    EXPECT_EQ(times(log.getConstParamById(1, 5)), (QList<qint64>{0, 120000, 1860000, 1920000}));
    EXPECT_EQ(log.getConstParamById(1, 5)->getConstItems()[1].getRawInt(), 4);
    EXPECT_EQ(times(log.getConstParamById(1, 14)), (QList<qint64>{240000}));
    EXPECT_EQ(log.getConstParamById(1, 6)->getConstItems().first().getRawInt(), 3005);
    EXPECT_NEAR(log.getConstParamById(1, 3)->getConstItems()[2].getRawDouble(), -14.7, 1e-4);
    EXPECT_NEAR(log.getConstParamById(1, 2)->getConstItems()[0].getRawDouble(), 50.1, 1e-4);
    ASSERT_NE(log.getConstParamById(1, 16), nullptr);  // the RMC's ground speed
    EXPECT_EQ(log.getConstSensors()[0].getConstVariables().first().getName(), QStringLiteral("Time"));

    // A file without a single fix is refused like any file that is not a log.
    const QByteArray noFix = python(QStringLiteral("nmea.py"), {QStringLiteral("GGA,120000,50.1,14.4,2,300"), QStringLiteral("RAW,hello")});
    EXPECT_FALSE(data.loadData(writeFile(QStringLiteral("nofix.txt"), noFix)));
    EXPECT_EQ(times(data.getConstData().getConstParamById(1, 2)).size(), 5);
}

TEST_F(LibraryTest, LogsOpenFromMenuDropAndCommandLineAndAreStoredInTheLibrary)
{
    const QString zml = writeFile(QStringLiteral("a/flight.zml"), kZml);
    const QString nmea = writeFile(QStringLiteral("b/track.nmea"),
                                   python(QStringLiteral("nmea.py"), {QStringLiteral("GGA,101500,50.1,14.4,5,300"),
                                                                      QStringLiteral("GGA,101501,50.1,14.4,5,301")}));
    const QString bad = writeFile(QStringLiteral("c/bad.zml"), "<dataStorage");
    const int model = addModel(QStringLiteral("Glider"));
    MainWindow window;
    ASSERT_TRUE(window.initialised);
    // The offer to store the log that opened last; the older ones are closed, as they block
    // the window (they are application-modal).
    auto offered = [&window](bool keepLast) {
        QList<DialogLoadLog*> dialogs = window.findChildren<DialogLoadLog*>();
        DialogLoadLog* last = dialogs.isEmpty() ? nullptr : dialogs.last();
        for (DialogLoadLog* d : dialogs)
            if (d != last || !keepLast)
                d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return last != nullptr;
    };

    // From the menu.
    driver->answerFile(zml);
    window.findChild<QAction*>(QStringLiteral("actionOpen_log_file"))->trigger();
    EXPECT_NE(window.getLog()->getConstData().getConstParamById(kTx, 1), nullptr);
    EXPECT_TRUE(offered(false));

    // A malformed one from the menu: a clear message, the open log stays.
    driver->answerFile(bad);
    window.findChild<QAction*>(QStringLiteral("actionOpen_log_file"))->trigger();
    EXPECT_TRUE(boxShown(QStringLiteral("Error"), QStringLiteral("Unable to load the logfile:")));
    EXPECT_TRUE(boxShown(QStringLiteral("Error"), QStringLiteral("bad.zml")));
    EXPECT_NE(window.getLog()->getConstData().getConstParamById(kTx, 1), nullptr);

    // Dropped.
    offered(false);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(nmea), QUrl::fromLocalFile(zml)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    EXPECT_NE(window.getLog()->getConstData().getConstParamById(1, 2), nullptr);
    EXPECT_EQ(window.getLog()->getConstData().getConstParamById(kTx, 1), nullptr);
    EXPECT_TRUE(offered(false));

    // From the command line, relative to the program's folder.
    window.loadLogFile(startup::logFileArgument({QStringLiteral("-lde"), QDir(QCoreApplication::applicationDirPath()).relativeFilePath(zml)},
                                                QCoreApplication::applicationDirPath()));
    EXPECT_NE(window.getLog()->getConstData().getConstParamById(kTx, 1), nullptr);
    EXPECT_TRUE(offered(false));

    // The NMEA log again, stored through the offer into the model chosen there.
    window.loadLogFile(nmea);
    ASSERT_TRUE(offered(true));
    DialogLoadLog* dialog = window.findChild<DialogLoadLog*>();
    ASSERT_NE(dialog, nullptr);
    QPushButton* ok = dialog->buttons()->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(dialog->nameEdit()->text(), QStringLiteral(": track"));
    ASSERT_TRUE(dialog->libraryWidget()->setCurrentModel(QStringLiteral("glider")));
    EXPECT_TRUE(ok->isEnabled());
    dialog->nameEdit()->setText(QStringLiteral("Evening track"));
    ok->click();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(sql(QStringLiteral("select filename, modelId, folderId is null, lengthms from logs")),
              QStringLiteral("Evening track|%1|1|1000").arg(model));
    const int stored = sql(QStringLiteral("select id from logs")).toInt();
    // The stored copy is the open log now, marked in the library.
    EXPECT_EQ(int(window.getLog()->getConstData().getLogId()), stored);
    EXPECT_EQ(Config::getDatabase()->getModelTableModel()->getCurrentID(), unsigned(model));
    EXPECT_EQ(Config::getDatabase()->getTreeModel()->getFileId(Config::getDatabase()->getTreeModel()->getCurrentIndex()), stored);
    TelemetryData back;
    ASSERT_TRUE(back.loadData(Config::getDatabase()->getLogFileById(stored), QDateTime(), stored));
    EXPECT_EQ(back.getConstData().getConstParamById(1, 6)->getConstItems().size(), 2);

    // Opening the same file again opens the library's copy.
    window.loadLogFile(nmea);
    EXPECT_EQ(int(window.getLog()->getConstData().getLogId()), stored);
}

namespace {

// ZML documents that a stream reader could take differently from a whole-document reader:
// storages inside storages (their elements count for both), prefixed names, the root element,
// line ends, entities, CDATA, comments, attributes in any order and cut or malformed documents.
const telemetrytest::LogCase kZmlEdges[] = {
    {"nested storages", "<log><dataStorage dataStorageID=\"5\" name=\"Out\"><attrDescription attrID=\"1\" name=\"A\" units=\"m\"/>"
                        "<dataStorage dataStorageID=\"6\" name=\"In\"><attrDescription attrID=\"1\" name=\"B\" units=\"\"/>"
                        "<entity plainData=\"10;1;1;0;7\"/></dataStorage><entity plainData=\"20;1;1;0;8\"/></dataStorage></log>",
     true, "[|] S5'Out' v1'A'm: 0:1/0/7 10:1/0/8 v1'B': S6'In' v1'B': 0:1/0/7"},
    {"the root is no storage", "<dataStorage dataStorageID=\"5\"><entity plainData=\"10;1;1;0;7\"/></dataStorage>", true, "[|]"},
    {"prefixed names are other names", "<log xmlns:z=\"u\"><z:dataStorage dataStorageID=\"5\"/><dataStorage z:name=\"x\" dataStorageID=\"6\"/></log>",
     true, "[|] S6'-'"},
    {"undeclared prefix", "<log><z:dataStorage dataStorageID=\"5\"/></log>", true, "[|]"},
    {"CRLF and entities", "<?xml version=\"1.0\"?>\r\n<log>\r\n<dataStorage dataStorageID=\"5\" name=\"A&amp;B\">\r\n"
                          "<attrDescription attrID=\" 2 \" name=\"&#x56;\" units=\"&lt;\"/>\r\n"
                          "<entity plainData=\"10;2;1;0;&#52;2\"/>\r\n</dataStorage>\r\n</log>\r\n",
     true, "[|] S5'A&B' v2'V'<: 0:1/0/42"},
    {"samples outside any storage", "<log><entity plainData=\"10;1;1;0;7\"/><dataStorage dataStorageID=\"5\"/></log>", true, "[|] S5'-'"},
    {"empty file", "", false, ""},
    {"cut document", "<log><dataStorage dataStorageID=\"5\">", false, ""},
    {"text after the root", "<log/><log/>", false, ""},
    {"bad attribute", "<log><dataStorage dataStorageID=5/></log>", false, ""},
    {"entities, tabs, line ends and a lone CR (text mode drops it) in values",
     "<log><dataStorage name='Tab\there\rX' dataStorageID=\"5\"><attrDescription units=\"&quot;m&quot;\" name=\"A&apos;s\" attrID=\"1\"/>"
     "<entity plainData=\"10;1;16;0;a &lt;b&gt;\n\tc\r\nd\"/><entity plainData=\"20;1;1;0;7\"/></dataStorage></log>",
     true, "[|] S5'Tab hereX' v1'A's'\"m\": 10:1/0/7 M5@0'a <b>  c d'2/0"},
    {"CDATA, comments and a full declaration",
     "<?xml version='1.0' encoding='utf-8' standalone=\"yes\"?>\n<!-- head -->\n<log><![CDATA[<entity plainData=\"1;1;1;0;9\"/>]]>"
     "<dataStorage dataStorageID=\"5\"><!-- <entity plainData=\"2;1;1;0;9\"/> --><attrDescription attrID=\"1\" name=\"A\" units=\"\"/>"
     "text \"quoted\" ] > &amp;<entity plainData=\"10;1;1;0;7\"/></dataStorage></log>\n<!---->\n",
     true, "[|] S5'-' v1'A': 0:1/0/7"},
    {"attributes in another order, quotes and spaces",
     "<log ><dataStorage name = 'N' dataStorageID = '5' ><attrDescription units='V' attrID='1' name='A' />"
     "<entity other=\"x\" plainData = '10;1;1;0;7' /></dataStorage ><entity plainData=\"20;1;1;0;8\"/></log >",
     true, "[|] S5'N' v1'A'V: 0:1/0/7"},
    {"empty and missing attributes", "<log><dataStorage dataStorageID=\"5\" name=\"\"><attrDescription attrID=\"1\" name=\"\"/>"
                                     "<attrDescription attrID=\"2\" units=\"\"/><entity/><entity plainData=\"\"/></dataStorage></log>",
     true, "[|] S5'-' v1'': v2'':"},
    {"samples written otherwise", "<log><dataStorage dataStorageID=\"5\"><attrDescription attrID=\"1\" name=\"A\" units=\"\"/>"
                                  "<entity plainData=\"10;1;1;0;1\" x=\"y\"/><entity plainData=\"20;1;1;0;2\"></entity>"
                                  "<entity plainData=\"30;1;1;0;3\" \n/><entity\tplainData=\"40;1;1;0;4\"/><entityX plainData=\"50;1;1;0;5\"/>"
                                  "<entity plainData=\"60;1;1;0;6\"/></dataStorage></log>",
     true, "[|] S5'-' v1'A': 0:1/0/1 10:1/0/2 20:1/0/3 30:1/0/4 50:1/0/6"},
    {"a space inside a sample's '/>'", "<log><dataStorage dataStorageID=\"5\"><entity plainData=\"10;1;1;0;7\"/ ></dataStorage></log>", false, ""},
    {"a sample with its attribute twice", "<log><dataStorage dataStorageID=\"5\"><entity plainData=\"10;1;1;0;7\" plainData=\"1\"/></dataStorage></log>", false, ""},
    {"a sample without a space after its value", "<log><dataStorage dataStorageID=\"5\"><entity plainData=\"10;1;1;0;7\"x=\"1\"/></dataStorage></log>", false, ""},
    {"cut inside a sample", "<log><dataStorage dataStorageID=\"5\"><entity plainData=\"10;1;1", false, ""},
    {"cut inside a tag", "<log><dataStorage dataStorageID=\"5\"><entity plainData=\"10;1;1;0;7\"/", false, ""},
    {"cut after a comment's start", "<log><!-- a", false, ""},
    {"a second attribute of the same name", "<log><dataStorage dataStorageID=\"5\" dataStorageID=\"6\"/></log>", false, ""},
    {"no space between attributes", "<log><dataStorage dataStorageID=\"5\"name=\"a\"/></log>", false, ""},
    {"end tag of another element", "<log><dataStorage></log></dataStorage>", false, ""},
    {"]]> in text", "<log>a]]>b</log>", false, ""},
    {"unknown entity", "<log><dataStorage dataStorageID=\"5\"><entity plainData=\"10;1;1;0;&nbsp;\"/></dataStorage></log>", false, ""},
    {"a bare ampersand", "<log>a & b</log>", false, ""},
    {"'<' in a value", "<log><dataStorage dataStorageID=\"<5\"/></log>", false, ""},
    {"a control character", "<log>\x01</log>", false, ""},
    {"two dashes in a comment", "<log><!-- a -- b --></log>", false, ""},
    {"a declaration after white space", " <?xml version=\"1.0\"?><log/>", false, ""},
    {"a declaration without version", "<?xml encoding=\"UTF-8\"?><log/>", false, ""},
    {"text before the root", "x<log/>", false, ""},
    {"a root without its '<'", "log/>", false, ""},
};

}  // namespace

TEST_F(LibraryTest, ZmlEdgesReadAsWholeDocuments)
{
    for (const auto& c : kZmlEdges) {
        TelemetryData data;
        const bool ok = data.loadData(writeFile(QStringLiteral("edge.zml"), c.text));
        EXPECT_EQ(ok, c.ok) << c.name;
        if (ok) {
            EXPECT_EQ(telemetrytest::describeLog(data.getConstData()), c.want) << c.name;
        }
    }
}

// Samples with signed values, as ZML logs write them, among samples whose odd fields are read
// one by one: every value as written, a malformed one as 0, a sample with a sign elsewhere
// skipped where its fields say so.
TEST_F(LibraryTest, ZmlSignedAndOddSamplesKeepTheirValues)
{
    QByteArray zml = "<?xml version=\"1.0\"?>\n<ZmlLog><flight>\n"
                     " <dataStorage dataStorageID=\"4300000001\" name=\"S\">\n"
                     "  <attrDescription attrID=\"1\" name=\"A\" units=\"V\"/><attrDescription attrID=\"2\" name=\"B\" units=\"m\"/>\n";
    QList<int32_t> wantA, wantB;
    QList<qint64> wantTimes;
    const char* const odd[] = {"3-4", "--3", "-", " -5", "-2147483649", "4294967295", "-2147483648", "+7", "-0"};
    const int32_t oddValue[] = {0, 0, 0, -5, 0, -1, INT32_MIN, 7, 0};
    for (int t = 1; t <= 400; t++) {
        const int a = t % 977 - 400, b = t * 7919 % 100003 - 50000;
        QByteArray bText = QByteArray::number(b);
        int32_t bValue = b;
        if (t % 10 == 0) {
            bText = odd[(t / 10) % 9];
            bValue = oddValue[(t / 10) % 9];
        }
        zml += "  <entity plainData=\"" + QByteArray::number(t * 100) + ";1;1;1;" + QByteArray::number(a) + ";2;4;2;" +
               bText + "\"/>\n";
        wantTimes << (t - 1) * 100;
        wantA << a;
        wantB << bValue;
    }
    zml += " </dataStorage>\n</flight></ZmlLog>\n";
    TelemetryData data;
    ASSERT_TRUE(data.loadData(writeFile(QStringLiteral("signed.zml"), zml)));
    const uint32_t id = 43000u + (1u << 16);
    const TelemetryVar* a = data.getConstData().getConstParamById(id, 1);
    const TelemetryVar* b = data.getConstData().getConstParamById(id, 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    QList<int32_t> gotA, gotB;
    for (const TelemetryItem& item : a->getConstItems()) gotA << item.getRawInt();
    for (const TelemetryItem& item : b->getConstItems()) gotB << item.getRawInt();
    EXPECT_EQ(gotA, wantA);
    EXPECT_EQ(gotB, wantB);
    EXPECT_EQ(times(a), wantTimes);
    EXPECT_EQ(times(b), wantTimes);

    // A line feed inside a sample (a character reference) is part of its field, as a blank is.
    const QByteArray lineFeed = "<log><dataStorage dataStorageID=\"5\"><attrDescription attrID=\"1\" name=\"A\" units=\"\"/>"
                                "<attrDescription attrID=\"2\" name=\"B\" units=\"\"/>"
                                "<entity plainData=\"10;1;1;0;7&#10;;2;1;0;8\"/></dataStorage></log>";
    ASSERT_TRUE(data.loadData(writeFile(QStringLiteral("linefeed.zml"), lineFeed)));
    for (const auto& [param, want] : {std::pair{1, 0}, std::pair{2, 8}}) {
        const TelemetryVar* var = data.getConstData().getConstParamById(5, param);
        ASSERT_NE(var, nullptr);
        ASSERT_EQ(var->getConstItems().size(), 1) << param;
        EXPECT_EQ(var->getConstItems().first().getRawInt(), want) << param;
    }
}

// The same documents with a comment beyond ASCII at the end, which QXmlStreamReader reads
// instead of the byte scanner: both give the same package and the same rows of the sensors
// table (empty and missing labels and units apart).
TEST_F(LibraryTest, ZmlScannerReadsAsQXmlStreamReader)
{
    QByteArray many = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZmlLog><flight>\n";
    for (int s = 0; s < 3; s++) {
        many += " <dataStorage dataStorageID=\"43" + QByteArray::number(s) + "0000001\" name=\"Sensor\">\n"
                "  <attrDescription attrID=\"1\" name=\"A\" units=\"V\"/><attrDescription attrID=\"2\" name=\"B\" units=\"m\"/>\n";
        for (int t = 1; t <= 5000; t++)
            many += "  <entity plainData=\"" + QByteArray::number(t * 100) + ";1;1;1;" + QByteArray::number(t % 977 - 400) +
                    ";2;4;2;" + QByteArray::number(t * 7919 % 100003) + "\"/>\n";
        many += " </dataStorage>\n";
    }
    many += "</flight></ZmlLog>\n";
    std::vector<telemetrytest::LogCase> cases(std::begin(kZmlEdges), std::end(kZmlEdges));
    cases.push_back({"many samples", many, true, ""});
    cases.push_back({"the fixture", kZml, true, ""});
    const auto read = [this](const QByteArray& text, TelemetryData& data, QString& rows) {
        Config::getDatabase()->deleteSensors();
        const bool ok = data.loadData(writeFile(QStringLiteral("same.zml"), text));
        rows = sql(QStringLiteral("select id, param, quote(label), quote(unit) from sensors order by id, param"));
        return ok;
    };
    for (const auto& c : cases) {
        TelemetryData scanned, parsed;
        QString scannedRows, parsedRows;
        const bool ok = read(c.text, scanned, scannedRows);
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_EQ(read(c.text + "<!-- \xc3\xa9 -->", parsed, parsedRows), ok) << c.name;
        if (!ok)
            continue;
        EXPECT_EQ(telemetrytest::describeLog(scanned.getConstData()), telemetrytest::describeLog(parsed.getConstData())) << c.name;
        telemetrytest::expectSameLog(scanned.getConstData(), parsed.getConstData());
        EXPECT_EQ(scannedRows, parsedRows) << c.name;
    }
}

// Samples read where they stand in the file, with their storage's id, against the same
// samples read by QXmlStreamReader as lines with the id put in: values at the edges of what a
// plain line holds, lines across the reader's 64-byte steps, and random fields, under ids of
// every length (ten digits are two halves) and ids that are no plain number.
TEST_F(LibraryTest, ZmlSamplesReadWhereTheyStandAsTheirLines)
{
    std::vector<QByteArray> values = {
        "1000;1;1;0;42", "1000;12;4;2;-123456789", "4294967295;1;1;0;5", "4294967296;1;1;0;5",
        "12345678901;1;1;0;5", "0;1;1;0;5", "1000", "1000;", ";1;1;0;5", "1000;1;1;0;", "1000;1;1;0;5;",
        "1000;1;1;0;5;;", "1000;1;16;0;5", "1000;1;1;0;123456789012345678", "1000;1;1;0;1234567890123456789",
        "1000;1;1;0;5-", "1000;1;1;0;--5", "1000;1;1;0;-", "1000;1;1;0;-2147483648", "1000;1;1;0;4294967295",
        "1000;1;1;0;5 ", "1000;1;1;0;5x", "1000;1;1;0;5x;2;1;0;7", "1000;1;1;0;5 ;2;1;0;7", "1000;1;1", "1000;-1;1;0;5", "1000;1;1;0;12345678", "1000;1;1;0;123456789",
        "7;1;1;0;5", "1000;123;12;99;5",
    };
    QRandomGenerator rng(85);
    // Long lines whose end falls on every byte of a 64-byte step.
    for (int pad = 0; pad < 64; pad++) {
        QByteArray v = QByteArray::number(1000 + pad);
        for (int g = 0; g < 9; g++)
            v += ";" + QByteArray::number(g + 1) + ";1;0;" + QByteArray::number(int(rng.bounded(2001)) - 1000);
        values.push_back(v + ";9;1;0;" + QByteArray(pad % 19 + 1, '7'));
    }
    // Random fields from pieces that plain lines hold and pieces they do not.
    const char* const pieces[] = {"0", "7", "12", "-3", "4294967295", "99999999999", "-", "", "1-2", " ", "x", "16"};
    for (int n = 0; n < 1500; n++) {
        QByteArray v = QByteArray::number(rng.bounded(1, 100000));
        const int fields = int(rng.bounded(14));
        for (int f = 0; f < fields; f++)
            v += ";" + (rng.bounded(5) == 0 ? QByteArray(pieces[rng.bounded(int(std::size(pieces)))])
                                                      : QByteArray::number(int(rng.bounded(200)) - 50));
        values.push_back(v);
    }
    QByteArray zml = "<?xml version=\"1.0\"?>\n<log>\n";
    for (const char* id : {"4300000001", "5", "12345", "123456789012345678", "1234567890123456789", "abc"}) {
        zml += QByteArray(" <dataStorage dataStorageID=\"") + id + "\">\n";
        for (int param = 1; param <= 12; param++)
            zml += "  <attrDescription attrID=\"" + QByteArray::number(param) + "\" name=\"P\" units=\"\"/>\n";
        for (const QByteArray& v : values) zml += "  <entity plainData=\"" + v + "\"/>\n";
        zml += " </dataStorage>\n";
    }
    zml += "</log>\n";
    TelemetryData scanned, parsed;
    ASSERT_TRUE(scanned.loadData(writeFile(QStringLiteral("where.zml"), zml)));
    ASSERT_TRUE(parsed.loadData(writeFile(QStringLiteral("where.zml"), zml + "<!-- \xc3\xa9 -->")));
    ASSERT_EQ(scanned.getConstData().getConstSensors().size(), 6);
    qsizetype samples = 0;
    for (const TelemetryVar& v : scanned.getConstData().getConstSensors()[0].getConstVariables())
        samples += v.getConstItems().size();
    EXPECT_GT(samples, 64 * 10);  // the long lines' at least
    EXPECT_EQ(telemetrytest::describeLog(scanned.getConstData()), telemetrytest::describeLog(parsed.getConstData()));
    telemetrytest::expectSameLog(scanned.getConstData(), parsed.getConstData());
}

namespace {

// A ZML document of storages, each an id and its samples' values, under two variables.
QByteArray zmlOfStorages(const std::vector<std::pair<QByteArray, std::vector<QByteArray>>>& storages)
{
    QByteArray zml = "<?xml version=\"1.0\"?>\n<log>\n";
    for (const auto& [id, samples] : storages) {
        zml += " <dataStorage dataStorageID=\"" + id + "\">\n"
               "  <attrDescription attrID=\"1\" name=\"A\" units=\"V\"/><attrDescription attrID=\"2\" name=\"B\" units=\"\"/>\n";
        for (const QByteArray& v : samples) zml += "  <entity plainData=\"" + v + "\"/>\n";
        zml += " </dataStorage>\n";
    }
    return zml + "</log>\n";
}

// Samples from time `from` on, a step apart, each with both variables; times of 32 bits, as
// the transmitter's clock wraps.
std::vector<QByteArray> zmlSamples(qint64 from, qint64 step, int count)
{
    std::vector<QByteArray> out;
    for (int i = 0; i < count; i++)
        out.push_back(QByteArray::number((from + i * step) % 4294967296LL) + ";1;1;0;" + QByteArray::number(i % 200 - 100) + ";2;4;1;" +
                      QByteArray::number(i * 37 % 1000));
    return out;
}

// The document with a third variable described after the first storage's `after`-th sample,
// and each of that storage's samples with a value for it.
QByteArray withLateDescription(const QByteArray& zml, int after)
{
    const qsizetype storageEnd = zml.indexOf("</dataStorage>");
    QByteArray head;
    int samples = 0;
    for (const QByteArray& line : zml.left(storageEnd).split('\n')) {
        if (!line.startsWith("  <entity")) {
            head += line + '\n';
            continue;
        }
        if (samples++ == after)
            head += "  <attrDescription attrID=\"3\" name=\"C\" units=\"\"/>\n";
        head += line.chopped(3) + ";3;1;0;7\"/>\n";
    }
    return head.chopped(1) + zml.mid(storageEnd);
}

std::vector<QByteArray> operator+(std::vector<QByteArray> a, const std::vector<QByteArray>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Storages read each on its own (side by side for a long log) give what QXmlStreamReader's
// reading, one storage after the other, gives: times that run across the 32-bit wrap within a
// storage or from one into the next, either way, storages that share an id or have one that is
// no plain number, samples that are no plain line (a reference, a stray byte, a time of 0), an
// empty storage, one inside another, a description after samples, the smallest time in any
// storage, first or late in it, and a long log.
TEST_F(LibraryTest, ZmlStoragesReadApartAsOneAfterTheOther)
{
    const qint64 top = 4294967295;
    const QByteArray nested = "<log><dataStorage dataStorageID=\"11\"><attrDescription attrID=\"1\" name=\"A\" units=\"\"/>"
                              "<entity plainData=\"100;1;1;0;1\"/><dataStorage dataStorageID=\"12\">"
                              "<attrDescription attrID=\"1\" name=\"A\" units=\"\"/><entity plainData=\"200;1;1;0;2\"/>"
                              "</dataStorage><entity plainData=\"300;1;1;0;3\"/></dataStorage></log>\n";
    std::vector<std::pair<QByteArray, std::vector<QByteArray>>> longLog;
    for (int k = 0; k < 4; k++)
        longLog.push_back({"43" + QByteArray::number(k) + "0000001", zmlSamples(100 + k, 100, 60000)});
    // Long storages are read in parts of several thousand lines: lines that give one variable
    // no sample, a line that gives one two, a wrap, each in a later part than the first.
    std::vector<QByteArray> firstOnly;
    for (int i = 0; i < 3000; i++)
        firstOnly.push_back(QByteArray::number(100000 + i * 10) + ";1;1;0;" + QByteArray::number(i % 50));
    const std::vector<QByteArray> withGaps = zmlSamples(1000, 10, 9000) + firstOnly + zmlSamples(200000, 10, 9000) + firstOnly;
    const std::vector<QByteArray> twice = zmlSamples(1000, 10, 12000) + std::vector<QByteArray>{"130000;1;1;0;5;1;1;0;6"} + zmlSamples(130010, 10, 9000);
    struct Case {
        const char* name;
        QByteArray text;
    };
    const Case cases[] = {
        {"apart", zmlOfStorages({{"1", zmlSamples(1000, 10, 50)}, {"2", zmlSamples(900, 10, 50)}, {"4300000001", zmlSamples(5000, 1, 50)}})},
        {"wrap within a storage", zmlOfStorages({{"1", zmlSamples(top - 3000, 10, 50)}, {"2", zmlSamples(top - 200, 10, 50)}, {"3", zmlSamples(2000, 10, 50)}})},
        {"wrap into the next storage", zmlOfStorages({{"1", zmlSamples(top - 2000, 10, 50)}, {"2", zmlSamples(100, 10, 50)}})},
        {"back across the wrap into the next", zmlOfStorages({{"1", zmlSamples(100, 10, 50)}, {"2", zmlSamples(top - 2000, 10, 50)}})},
        {"half the range apart", zmlOfStorages({{"1", zmlSamples(1, 1, 5)}, {"2", zmlSamples(0x80000005LL, 1, 5)}})},
        {"one id twice", zmlOfStorages({{"7", zmlSamples(1000, 10, 50)}, {"8", zmlSamples(1000, 10, 50)}, {"7", zmlSamples(3000, 10, 50)}})},
        {"an id that is no number", zmlOfStorages({{"7", zmlSamples(1000, 10, 50)}, {"x7", zmlSamples(1000, 10, 50)}})},
        {"a reference", zmlOfStorages({{"1", zmlSamples(1000, 10, 50)}, {"2", zmlSamples(1000, 10, 20) + std::vector<QByteArray>{"1500;1;1;0;&#55;"} + zmlSamples(1600, 10, 20)}})},
        {"a stray byte", zmlOfStorages({{"1", zmlSamples(1000, 10, 50)}, {"2", zmlSamples(1000, 10, 20) + std::vector<QByteArray>{"1500;1;1;0;5x;2;4;1;6"}}})},
        {"a time of 0", zmlOfStorages({{"1", zmlSamples(1000, 10, 50)}, {"2", std::vector<QByteArray>{"0;1;1;0;New name"} + zmlSamples(1000, 10, 20)}})},
        {"an empty storage", zmlOfStorages({{"1", zmlSamples(1000, 10, 50)}, {"2", {}}, {"3", zmlSamples(top - 100, 10, 5)}})},
        {"a storage inside another", nested},
        {"a long log", zmlOfStorages(longLog)},
        {"a wrap inside a storage", zmlOfStorages({{"1", zmlSamples(top - 10000, 10, 2000)}, {"2", zmlSamples(5000, 10, 2000)}})},
        {"across the wrap and back within a storage",
         zmlOfStorages({{"1", zmlSamples(1000, 10, 500) + zmlSamples(top - 500, 1, 100) + zmlSamples(200000, 10, 1500)},
                        {"2", zmlSamples(900, 10, 1000)}})},
        {"a smaller time late in a storage", zmlOfStorages({{"1", zmlSamples(90000, 10, 1000) + zmlSamples(50, 10, 1000)}, {"2", zmlSamples(10, 10, 1000)}})},
        {"the smallest time late in a storage", zmlOfStorages({{"1", zmlSamples(90000, 10, 1000) + zmlSamples(50, 10, 1000)}, {"2", zmlSamples(1000, 10, 1000)}})},
        {"a description after samples", withLateDescription(zmlOfStorages({{"1", zmlSamples(1000, 10, 2000)}, {"2", zmlSamples(1000, 10, 100)}}), 1000)},
        {"one long storage", zmlOfStorages({{"4300000001", zmlSamples(100, 100, 40000)}})},
        {"lines without a value in the later parts", zmlOfStorages({{"1", withGaps}, {"2", zmlSamples(900, 10, 30000)}})},
        {"a value twice in a line of a later part", zmlOfStorages({{"1", zmlSamples(900, 10, 100)}, {"2", twice}})},
        {"a wrap in a later part", zmlOfStorages({{"1", zmlSamples(top - 150000, 10, 30000)}, {"2", zmlSamples(900, 10, 100)}})},
    };
    for (const Case& c : cases) {
        TelemetryData apart, parsed;
        ASSERT_TRUE(apart.loadData(writeFile(QStringLiteral("apart.zml"), c.text))) << c.name;
        ASSERT_TRUE(parsed.loadData(writeFile(QStringLiteral("apart.zml"), c.text + "<!-- \xc3\xa9 -->"))) << c.name;
        EXPECT_EQ(apart.getConstData().getTimeOrigin(), parsed.getConstData().getTimeOrigin()) << c.name;
        EXPECT_EQ(telemetrytest::describeLog(apart.getConstData()), telemetrytest::describeLog(parsed.getConstData())) << c.name;
        telemetrytest::expectSameLog(apart.getConstData(), parsed.getConstData());
    }
}

namespace {

// A device that can only be read forwards, a few kilobytes a read, and fails after failAt
// bytes when that is set.
class TrickleDevice : public QIODevice {
public:
    TrickleDevice(QByteArray bytes, qint64 failAt = -1) : bytes(std::move(bytes)), failAt(failAt) {}
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (failAt >= 0 && at >= failAt)
            return -1;
        const qint64 n = std::min({maxSize, qint64(4093), qint64(bytes.size()) - at});
        memcpy(data, bytes.constData() + at, size_t(n));
        at += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes;
    qint64 failAt;
    qint64 at = 0;
};

}  // namespace

// A long document through a device that gives it a piece at a time: its buffer grows past the
// size kept in blocks, and the log reads as the same file does (in text mode, with carriage
// returns dropped after the growth). A device that fails on the way gives no log.
TEST_F(LibraryTest, ZmlFromADeviceReadAPieceAtATime)
{
    // Two storages of two variables, a carriage return before each line feed.
    QByteArray zml = "<log>\r\n";
    for (const char* id : {"4300000001", "4300000002"}) {
        zml += QByteArray(" <dataStorage dataStorageID=\"") + id + "\">\r\n  <attrDescription attrID=\"1\" name=\"A\" units=\"V\"/>"
               "<attrDescription attrID=\"2\" name=\"B\" units=\"\"/>\r\n";
        for (int t = 1; t <= 15000; t++)
            zml += QStringLiteral("  <entity plainData=\"%1;1;1;0;%2;2;4;1;%3\"/>\r\n").arg(t * 20).arg(t % 501 - 250).arg(t * 31 % 9973).toLatin1();
        zml += " </dataStorage>\r\n";
    }
    zml += "</log>\r\n";
    ASSERT_GT(zml.size(), 1 << 20);

    TelemetryData fromFile, fromDevice;
    ASSERT_TRUE(fromFile.loadData(writeFile(QStringLiteral("pieces.zml"), zml)));
    TrickleDevice device(zml);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Text));
    ASSERT_TRUE(fromDevice.loadData(&device, TelemetryData::ZmlLog, QStringLiteral("pieces"), QDateTime()));
    EXPECT_EQ(fromDevice.getConstData().getConstSensors().size(), 2);
    EXPECT_EQ(telemetrytest::describeLog(fromDevice.getConstData()), telemetrytest::describeLog(fromFile.getConstData()));
    telemetrytest::expectSameLog(fromDevice.getConstData(), fromFile.getConstData());

    for (const qint64 failAt : {qint64(0), qint64(700000), qint64(zml.size() - 10)}) {
        TrickleDevice failing(zml, failAt);
        ASSERT_TRUE(failing.open(QIODevice::ReadOnly | QIODevice::Text));
        EXPECT_FALSE(fromDevice.loadData(&failing, TelemetryData::ZmlLog, QStringLiteral("failing"), QDateTime()))
            << failAt;
        // The log read before stays.
        telemetrytest::expectSameLog(fromDevice.getConstData(), fromFile.getConstData());
    }
}

// A sample whose value holds a character that means something in XML, or one the byte scanner
// leaves to QXmlStreamReader, at every place from its value's start to past two of the
// scanner's 16-byte steps: read (or refused) as QXmlStreamReader reads it.
TEST_F(LibraryTest, ZmlSpecialCharactersAtEveryPlaceOfAValue)
{
    const char* const specials[] = {"&amp;", "&lt;", "\t", "\n", "'", "]", ">", "\x7f", "\xc3\xa9", "<", "\x01", "&bad;"};
    for (const char* special : specials) {
        for (int at = 0; at <= 40; at++) {
            const QByteArray value = "1000;1;1;0;" + QByteArray(at, '0') + special + "7;2;1;0;5";
            const QByteArray zml = "<log><dataStorage dataStorageID=\"5\"><attrDescription attrID=\"1\" name=\"A\" units=\"\"/>"
                                   "<attrDescription attrID=\"2\" name=\"B\" units=\"\"/>"
                                   "<entity plainData=\"" + value + "\"/><entity plainData=\"2000;1;1;0;8\"/></dataStorage></log>\n";
            TelemetryData scanned, parsed;
            const bool ok = scanned.loadData(writeFile(QStringLiteral("special.zml"), zml));
            EXPECT_EQ(parsed.loadData(writeFile(QStringLiteral("special.zml"), zml + "<!-- \xc3\xa9 -->")), ok)
                << special << " at " << at;
            if (ok)
                EXPECT_EQ(telemetrytest::describeLog(scanned.getConstData()), telemetrytest::describeLog(parsed.getConstData()))
                    << special << " at " << at;
        }
    }
}

// A long file is read in place, the samples of its pieces found side by side: each log reads as
// the same bytes from a device read forwards only, and as the file read without helper threads.
// The documents have samples across the pieces' edges, between other elements, outside any
// storage, not plain, in storages inside storages; a document with carriage returns (dropped
// in text mode), one broken at its end, one beyond ASCII at its end.
TEST_F(LibraryTest, ZmlReadInPlaceAsReadFromADevice)
{
    const auto document = [](bool mixed) {
        QByteArray body;
        for (int s = 0; s < 3; s++) {
            body += " <dataStorage dataStorageID=\"4300" + QByteArray::number(s) + "00001\" name=\"S\">\n"
                    "  <attrDescription attrID=\"1\" name=\"A\" units=\"V\"/><attrDescription attrID=\"2\" name=\"B\" units=\"\"/>\n";
            if (mixed && s == 1)
                body += "  <dataStorage dataStorageID=\"99\"><attrDescription attrID=\"1\" name=\"C\" units=\"\"/>\n";
            // Lines of changing length, so that the pieces end anywhere in them.
            for (int t = 1; body.size() < (s + 1) * (3 << 20) / 2; t++) {
                body += "  <entity plainData=\"" + QByteArray::number(t * 10) + ";1;1;0;" + QByteArray::number(t % 9973) + ";2;1;0;" +
                        QByteArray::number(t * 7) + QByteArray(t % 13, '0') + "1\"/>\n";
                if (!mixed || t % 997 != 0)
                    continue;
                switch (t / 997 % 5) {
                    case 0: body += "  <!-- a comment <entity plainData=\"5;1;1;0;1\"/> -->\n"; break;
                    case 1: body += "  <entity plainData=\"" + QByteArray::number(t * 10 + 1) + ";1;1;0;&#55;\"/>\n"; break;
                    case 2: body += "  <entity x=\"1\" plainData=\"" + QByteArray::number(t * 10 + 2) + ";1;1;0;8\"/>\n"; break;
                    case 3: body += "  text between\t<other/>"; break;
                    case 4: body += "<![CDATA[<entity plainData=\"6;1;1;0;1\"/>]]>"; break;
                }
            }
            if (mixed && s == 1)
                body += "  </dataStorage>\n";
            body += " </dataStorage>\n";
            if (mixed)
                body += " <entity plainData=\"7;1;1;0;1\"/>\n";
        }
        return "<?xml version=\"1.0\"?>\n<log>\n" + body + "</log>\n";
    };
    const QByteArray plain = document(false), mixed = document(true);
    ASSERT_GT(plain.size(), 4 << 20);
    QByteArray crlf = mixed;
    crlf.replace("\n", "\r\n");
    struct Case {
        const char* name;
        QByteArray text;
        bool ok;
    };
    const Case cases[] = {
        {"plain", plain, true},
        {"mixed", mixed, true},
        {"carriage returns", crlf, true},
        {"broken at the end", plain + "<x>", false},
        {"beyond ASCII at the end", mixed + "<!-- \xc3\xa9 -->", true},
    };
    for (const Case& c : cases) {
        TelemetryData inPlace, forwards, alone;
        const QString path = writeFile(QStringLiteral("inplace.zml"), c.text);
        EXPECT_EQ(inPlace.loadData(path), c.ok) << c.name;
        TrickleDevice device(c.text);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Text));
        EXPECT_EQ(forwards.loadData(&device, TelemetryData::ZmlLog, QStringLiteral("forwards"), QDateTime()), c.ok) << c.name;
        helperthreads::setLimit(0);
        EXPECT_EQ(alone.loadData(path), c.ok) << c.name;
        helperthreads::setLimit(-1);
        if (!c.ok)
            continue;
        EXPECT_EQ(inPlace.getConstData().getConstSensors().size(), QByteArray(c.name) == "plain" ? 3 : 4) << c.name;
        EXPECT_EQ(telemetrytest::describeLog(inPlace.getConstData()), telemetrytest::describeLog(forwards.getConstData())) << c.name;
        telemetrytest::expectSameLog(inPlace.getConstData(), forwards.getConstData());
        telemetrytest::expectSameLog(alone.getConstData(), forwards.getConstData());
    }
}

// Long logs opened from the window's menu are read in place (mapped): each shows the log that
// the same bytes give from a device, and a long ZML log broken at its end gives the window's
// message and leaves the open log.
TEST_F(LibraryTest, LongLogsOpenFromTheMenuAsFromADevice)
{
    std::vector<std::pair<QByteArray, std::vector<QByteArray>>> storages;
    for (int k = 0; k < 4; k++)
        storages.push_back({"43" + QByteArray::number(k) + "0000001", zmlSamples(100 + k, 100, 25000)});
    const QByteArray zmlText = zmlOfStorages(storages);
    QByteArray nmeaText;
    for (int i = 0; nmeaText.size() < (9 << 19); i++) {
        const int ms = 36000000 + i * 200;
        const QByteArray time = QByteArray::number(ms / 3600000) + QByteArray::number(ms / 60000 % 60).rightJustified(2, '0') +
                                QByteArray::number(ms / 1000 % 60).rightJustified(2, '0') + '.' +
                                QByteArray::number(ms % 1000 / 10).rightJustified(2, '0');
        const QByteArray minutes = QByteArray::number(6 + i % 1000 / 1000.0, 'f', 4).rightJustified(7, '0');
        for (const QByteArray& body : {"GPGGA," + time + ",50" + minutes + ",N,014" + minutes + ",E,1,08,0.9," +
                                           QByteArray::number(300 + i % 50) + ".0,M,46.9,M,,",
                                       "GPRMC," + time + ",A,50" + minutes + ",N,014" + minutes + ",E,12.5,84.4,150526,3.1,W"}) {
            char sum = 0;
            for (const char c : body) sum ^= c;
            nmeaText += "$" + body + "*" + QByteArray::number(uchar(sum), 16).toUpper().rightJustified(2, '0') + "\r\n";
        }
    }
    ASSERT_GT(zmlText.size(), 4 << 20);
    ASSERT_GT(nmeaText.size(), 4 << 20);
    const QString zml = writeFile(QStringLiteral("long/flight.zml"), zmlText);
    const QString nmea = writeFile(QStringLiteral("long/track.nmea"), nmeaText);
    const QString broken = writeFile(QStringLiteral("long/broken.zml"), zmlText + "<x>");
    MainWindow window;
    ASSERT_TRUE(window.initialised);
    const auto closeOffers = [&window] {
        for (DialogLoadLog* d : window.findChildren<DialogLoadLog*>())
            d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const struct {
        QString path;
        QByteArray text;
        TelemetryData::LogFormat format;
        int sensors;
    } cases[] = {{zml, zmlText, TelemetryData::ZmlLog, 4}, {nmea, nmeaText, TelemetryData::NmeaLog, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        driver->answerFile(c.path);
        window.findChild<QAction*>(QStringLiteral("actionOpen_log_file"))->trigger();
        closeOffers();
        TrickleDevice device(c.text);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Text));
        TelemetryData want;
        ASSERT_TRUE(want.loadData(&device, c.format, QStringLiteral("want"), QDateTime()));
        const TelemetryDataPackage& shown = window.getLog()->getConstData();
        EXPECT_EQ(shown.getConstSensors().size(), c.sensors);
        EXPECT_EQ(telemetrytest::describeLog(shown), telemetrytest::describeLog(want.getConstData()));
        telemetrytest::expectSameLog(shown, want.getConstData());
    }
    driver->answerFile(broken);
    window.findChild<QAction*>(QStringLiteral("actionOpen_log_file"))->trigger();
    EXPECT_TRUE(boxShown(QStringLiteral("Error"), QStringLiteral("broken.zml")));
    EXPECT_EQ(window.getLog()->getConstData().getConstSensors().size(), 1);  // the NMEA log stays
    closeOffers();
}

namespace {

// A device that can be read at any place, that says it is shorter than it is by hidden bytes
// (a file that grows while read) or fails once failAt bytes are read. Like a slow disk it gives
// a few kilobytes a read, a little later each, so that the bytes are mostly scanned as they
// come (an element cut where the bytes so far end, scanned again once it is whole).
class ShiftyBuffer : public QBuffer {
public:
    ShiftyBuffer(const QByteArray& bytes, qint64 hidden, qint64 failAt) : hidden(hidden), failAt(failAt) { setData(bytes); }
    qint64 size() const override { return QBuffer::size() - hidden; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (failAt >= 0 && pos() + maxSize > failAt)
            return -1;
        QThread::usleep(200);
        return QBuffer::readData(data, std::min(maxSize, qint64(4093)));
    }

private:
    qint64 hidden;
    qint64 failAt;
};

}  // namespace

// A long log is read on a thread of its own while it is scanned: read from a device that can be
// read at any place, each log reads as the same bytes from a device read forwards only (read
// whole before the scan), line ends, a document broken or beyond ASCII at its end, a file that
// grows while read and one that fails on the way all alike.
TEST_F(LibraryTest, ZmlReadWhileScannedAsReadWhole)
{
    QByteArray body;
    for (int s = 0; s < 2; s++) {
        body += " <dataStorage dataStorageID=\"4300" + QByteArray::number(s) + "00001\" name=\"S\">\n"
                "  <attrDescription attrID=\"1\" name=\"A\" units=\"V\"/><attrDescription attrID=\"2\" name=\"B\" units=\"\"/>\n";
        // Lines of changing length, so that the pieces read end anywhere in them.
        for (int t = 1; body.size() < (s + 1) * (5 << 19); t++)
            body += "  <entity plainData=\"" + QByteArray::number(t * 10) + ";1;1;0;" + QByteArray::number(t % 9973) +
                    ";2;1;0;" + QByteArray::number(t * 7) + "\" x=\"" + QByteArray(t % 37, 'a') + "\"/>\n";
        body += " </dataStorage>\n";
    }
    const QByteArray plain = "<?xml version=\"1.0\"?>\n<log>\n" + body + "</log>\n";
    // Carriage returns at the lines' ends and inside values, all dropped in text mode.
    QByteArray crlf = plain;
    crlf.replace("\n", "\r\n").replace("\" x=", "1\r1\" x=");
    struct Case {
        const char* name;
        QByteArray text;
        qint64 hidden;
        qint64 failAt;
    };
    const Case cases[] = {
        {"plain", plain, 0, -1},
        {"carriage returns", crlf, 0, -1},
        {"broken at the end", plain + "<x>", 0, -1},
        {"beyond ASCII at the end", plain + "<!-- \xc3\xa9 -->", 0, -1},
        {"grown while read", plain, 3 << 20, -1},
        {"grown while read, carriage returns", crlf, 100, -1},
        {"failing on the way", plain, 0, 3 << 20},
    };
    for (const Case& c : cases) {
        TelemetryData whole, aside;
        TrickleDevice forwards(c.text, c.failAt);
        ASSERT_TRUE(forwards.open(QIODevice::ReadOnly | QIODevice::Text));
        const bool ok = whole.loadData(&forwards, TelemetryData::ZmlLog, QStringLiteral("whole"), QDateTime());
        EXPECT_EQ(ok, c.failAt < 0 && !QByteArray(c.name).startsWith("broken")) << c.name;
        ShiftyBuffer buffer(c.text, c.hidden, c.failAt);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly | QIODevice::Text));
        EXPECT_EQ(aside.loadData(&buffer, TelemetryData::ZmlLog, QStringLiteral("aside"), QDateTime()), ok) << c.name;
        if (!ok)
            continue;
        EXPECT_EQ(aside.getConstData().getConstSensors().size(), 2) << c.name;
        EXPECT_EQ(telemetrytest::describeLog(aside.getConstData()), telemetrytest::describeLog(whole.getConstData())) << c.name;
        telemetrytest::expectSameLog(aside.getConstData(), whole.getConstData());
    }
}
