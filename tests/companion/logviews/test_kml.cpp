// KML export: the variable choice of the dialog and the exact document of the writer,
// checked by xmllint.
#include "logviewsupport.h"

#include "viewer/kmlexport.h"

#include <QComboBox>
#include <QProcess>
#include <QTemporaryDir>

using namespace logviews;

namespace {

constexpr uint32_t kGps = 0x00060001;

// Both id and position matter: the tests fetch latitude with getConstVar(1) and longitude with
// getConstVar(2). Each pair holds a time in milliseconds and a value in degrees.
TelemetrySensor gpsSensor(const QList<QPair<qint64, double>>& lat, const QList<QPair<qint64, double>>& lon)
{
    return sensor(kGps, QStringLiteral("GPS"),
                  {coordinate(1, QStringLiteral("Latitude"), false, lat), coordinate(2, QStringLiteral("Longitude"), true, lon)});
}

// A file that cannot be opened gives an empty array, so it shows up as a failed text comparison in
// the caller.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class KmlTest : public HubTest
{
protected:
    // GoogleTest builds a new fixture object for each test, so no test sees another's files; the
    // folder goes with the object.
    QTemporaryDir dir;
};

TEST_F(KmlTest, DialogPreselectsLatitudeLongitudeAndAltitude)
{
    // The vario offers an umlaut name, its ASCII spelling, and a variable with neither name nor
    // samples, all in metres, so the name has to decide the altitude choice and not the unit.
    publish({gpsSensor({{0, 50.1}}, {{0, 14.5}}),
             sensor(kVario, QStringLiteral("Vario"),
                    {numeric(1, QStringLiteral("H\u00f6he"), QStringLiteral("m"), {{0, 1}}),
                     numeric(2, QStringLiteral("Hoehe"), QStringLiteral("m"), {{0, 1}}), numeric(3, QString(), QStringLiteral("m"), {})})});
    DialogKMLExport dialog(hub, nullptr);
    EXPECT_TRUE(dialog.okEnabled());
    EXPECT_EQ(dialog.getSelectedParam(1), TelemetrySimplePair(kGps, 1));
    EXPECT_EQ(dialog.getSelectedParam(2), TelemetrySimplePair(kGps, 2));
    EXPECT_EQ(dialog.getSelectedParam(3), TelemetrySimplePair(kVario, 2));  // not the umlaut spelling
    // Nothing in this data matches the fourth list, which therefore reports a default pair.
    EXPECT_EQ(dialog.getSelectedParam(4), TelemetrySimplePair());
    QComboBox* alt = dialog.list(3);
    ASSERT_EQ(alt->count(), 6);  // two, a separator, three
    EXPECT_EQ(alt->itemText(0), QStringLiteral("GPS:  1. Latitude\t[]"));
    EXPECT_TRUE(alt->itemText(2).isEmpty());  // the separator
    // Separators count as rows in a QComboBox: GPS takes 0 and 1, the separator 2, the vario 3 to
    // 5. The nameless variable reads "Param", without tab or unit although "m" was given.
    EXPECT_EQ(alt->itemText(5), QStringLiteral("Vario:  3. Param"));
}

TEST_F(KmlTest, DialogWithoutGpsKeepsOkDisabledUntilAChange)
{
    publish({sensor(kVario, QStringLiteral("Vario"), {numeric(1, QStringLiteral("Climb"), QStringLiteral("m/s"), {{0, 1}}),
                                                     numeric(2, QStringLiteral("Temp"), QStringLiteral("C"), {{0, 1}})})});
    DialogKMLExport dialog(hub, nullptr);
    EXPECT_EQ(dialog.list(1)->currentIndex(), 0);
    EXPECT_FALSE(dialog.okEnabled());
    // QComboBox signals a change of index only when the index differs, so this has to pick a row
    // other than the current one. Changing the altitude list alone enables OK.
    dialog.list(3)->setCurrentIndex(1);
    EXPECT_TRUE(dialog.okEnabled());
}

TEST_F(KmlTest, DocumentTextAndXmllint)
{
    // A first sample without a fix, one on longitude 0, and an altitude that ends early.
    const TelemetrySensor gps = gpsSensor({{0, 0.0}, {1000, 50.1}, {2000, 50.2}, {3000, 50.3}, {4000, 50.4}},
                                          {{0, 0.0}, {1000, 14.5}, {2000, 0.0}, {3000, 14.7}, {4000, 14.8}});
    // Altitudes are whole numbers with one decimal place, so 3125 stands for 312.5 m. The fix at
    // 4000 ms has no altitude of its own and takes the last one, 400.
    const TelemetrySensor vario = sensor(kVario, QStringLiteral("Vario"),
                                         {numeric(1, QStringLiteral("Altitude"), QStringLiteral("m"), {{0, 3000}, {1000, 3125}, {3000, 4000}}, 1)});
    KmlWriter writer;
    writer.setDeparture(0);
    // Deliberately past the end: five samples have indexes 0 to 4, and getFinish() has to report 4
    // once the file is saved.
    writer.setFinish(10);
    writer.setFlightPoints(gps.getConstVar(1), gps.getConstVar(2), vario.getConstVar(1));
    ASSERT_TRUE(writer.hasTrack());
    const QString path = dir.filePath(QStringLiteral("track.kml"));
    ASSERT_TRUE(writer.save(path));
    EXPECT_EQ(writer.getFinish(), 4);
    const QByteArray text = read(path);
    // Compared byte for byte, including the space after each coordinate. Points run longitude,
    // latitude, altitude, while setFlightPoints() takes latitude first. Samples 0 and 2 are
    // dropped for their zero coordinates, leaving three of five, and Start repeats the first point
    // kept, not sample 0.
    const QByteArray head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<kml xmlns=\"http://earth.google.com/kml/2.0\">\n"
        "  <Folder>   <Placemark>\n"
        "     <name>GPS tracklog</name>\n"
        "     <description></description>\n"
        "     <visibility>1</visibility>\n"
        "     <open>0</open>\n"
        "     <Style>\n"
        "       <LineStyle>\n"
        "         <color>ff00a5ff</color>\n"
        "         <width>3</width>\n"
        "       </LineStyle>\n"
        "     </Style>\n"
        "     <LineString>\n"
        "     <altitudeMode>absolute</altitudeMode>\n"
        "     <coordinates>\n"
        "14.5000000,50.1000000,312.5 \n"
        "14.7000000,50.3000000,400 \n"
        "14.8000000,50.4000000,400 \n"
        "     </coordinates>\n"
        "   </LineString>\n"
        " </Placemark>\n"
        "  <Placemark>\n"
        "    <name>Start</name>\n"
        "    <Style>\n"
        "      <IconStyle>\n"
        "        <Icon>\n"
        "          <href>http://maps.google.com/mapfiles/kml/paddle/go.png</href>\n"
        "        </Icon>\n"
        "      </IconStyle>\n"
        "    </Style>\n"
        "    <Point>\n"
        "      <altitudeMode>absolute</altitudeMode>\n"
        "      <coordinates>14.5000000,50.1000000,312.5 </coordinates>\n"
        "    </Point>\n"
        "  </Placemark>\n"
        "  <Placemark>\n"
        "    <name>Landing</name>\n";
    EXPECT_TRUE(text.startsWith(head)) << text.constData();
    // Landing repeats the last point kept. The text between its name and its coordinates is not
    // compared.
    EXPECT_TRUE(text.endsWith("      <coordinates>14.8000000,50.4000000,400 </coordinates>\n"
                              "    </Point>\n"
                              "  </Placemark>\n"
                              "  </Folder>\n"
                              "</kml>\n"))
        << text.constData();
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    // Also false when xmllint cannot be started, so the tool has to be installed where the test
    // runs.
    ASSERT_TRUE(lint.waitForFinished(10000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().constData();
}

TEST_F(KmlTest, NoTrackAndUnwritableFile)
{
    const TelemetrySensor none = gpsSensor({{0, 0.0}}, {{0, 0.0}});
    KmlWriter writer;
    // A null altitude is accepted. The single 0/0 sample is dropped as having no fix, which leaves
    // no track.
    writer.setFlightPoints(none.getConstVar(1), none.getConstVar(2), nullptr);
    EXPECT_FALSE(writer.hasTrack());
    const TelemetrySensor empty = gpsSensor({}, {});
    writer.setFlightPoints(empty.getConstVar(1), empty.getConstVar(2), nullptr);
    EXPECT_FALSE(writer.hasTrack());
    // The folder is writable here, so the refusal comes from the missing track.
    EXPECT_FALSE(writer.save(dir.filePath(QStringLiteral("empty.kml"))));
    const TelemetrySensor gps = gpsSensor({{0, 50.0}}, {{0, 14.0}});
    writer.setFlightPoints(gps.getConstVar(1), gps.getConstVar(2), nullptr);
    // Now there is a track but no parent folder: save() reports failure and does not create the
    // folder. The same writer must still succeed with the next path.
    EXPECT_FALSE(writer.save(dir.filePath(QStringLiteral("missing/folder/t.kml"))));
    EXPECT_TRUE(writer.save(dir.filePath(QStringLiteral("ok.kml"))));
    // Without an altitude variable the height is written as 0.
    EXPECT_TRUE(read(dir.filePath(QStringLiteral("ok.kml"))).contains("14.0000000,50.0000000,0 \n"));
}
