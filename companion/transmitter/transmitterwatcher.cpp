/*
 * Finds transmitters by polling and turns each into a Device record. A pass narrows the block
 * devices down by their removable flag, vendor and model, looks up where they are mounted and
 * reads the configuration on the volume. The mount point identifies a transmitter from one pass to
 * the next: comparing the current set with the previous one yields the removals. A map from mount
 * point to device path lets a removal carry the same id as the announcement. Work starts when the
 * owner starts watcherThread, and each pass arms the timer for the next.
 */
#include "transmitter/transmitterwatcher.h"

#include "fwdata/json.h"
#include "shell/jsonutil.h"

#include <QDir>
#include <QFile>
#include <QTimer>

const char* TransmitterWatcher::vendorStr = "Korvan";
const char* TransmitterWatcher::productStr = "Arvex Flash";

namespace {

struct TxHardwareRow
{
    int code;
    const char* name;
};

// A name can stand for several codes, for example 678 and 3859 are both "Korvan Ephra", so a name
// can't be turned back into one code. The row order is also the order of hardwareCodes().
const TxHardwareRow kTxHardware[] = {
    {673, "Korvan Avrel"},    {674, "Korvan Avrel"},   {675, "Korvan Brenic"},  {676, "Korvan Dornet"},
    {677, "Korvan Calvix"},   {678, "Korvan Ephra"},   {679, "Korvan Folvin"},  {680, "Korvan Gastrel"},
    {652, "Korvan Hovic"},    {653, "Korvan Ilvane"},  {3857, "Korvan Jorvec"}, {3858, "Korvan Kestin"},
    {3859, "Korvan Ephra"},   {3860, "Korvan Folvin"}, {3861, "Korvan Hovic"},  {3862, "Korvan Ilvane"},
    {3863, "Korvan Jorvec"},  {3864, "Korvan Kestin"}, {3865, "Korvan Gastrel"}, {3866, "Korvan Lurvan"},
    {3867, "Korvan Mivor"},
};

// A file that can't be opened gives an empty string, which fails the tests in checkTransmitters()
// and so skips the device.
QString txFirstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n'));
}

// The identifier: the code of the block device name's last character.
uint32_t txIdFromDevice(const QString& devicePath)
{
    if (devicePath.isEmpty())
        return 0;
    // "/dev/sdb" gives 98, the code of 'b'. Zero stands for no usable id, be it an empty path or a
    // character above 255.
    const ushort code = devicePath.at(devicePath.size() - 1).unicode();
    return code > 255 ? 0 : code;
}

}  // namespace

const char* Transmitters::nameForHardware(int hw)
{
    for (const TxHardwareRow& row : kTxHardware)
        if (row.code == hw)
            return row.name;
    return "Unknown Transmitter";
}

QList<int> Transmitters::hardwareCodes()
{
    QList<int> codes;
    for (const TxHardwareRow& row : kTxHardware)
        codes.append(row.code);
    return codes;
}

// Builds the record in the state Unidentified. Without a table the MCU rows stay empty and marked
// invalid. With one they are assigned to the record's own list, so the table may be a local
// variable, as it is in announce().
Device Transmitters::createTransmitter(uint32_t id, const char* name, uint16_t versionHW, uint8_t versionH,
                                       uint8_t versionL, uint16_t build, bool fontInstalled,
                                       const TransmitterIdTable* table, const char* path)
{
    Device d;
    d.id = id;
    strcpy_safe(d.name, sizeof d.name, name);
    d.versionHW = versionHW;
    d.protocol = 1;
    d.versionH = versionH;
    d.versionL = versionL;
    d.build = build;
    strcpy_safe(d.path, sizeof d.path, path);
    d.devType = Transmitter;
    d.state = Unidentified;
    auto data = QSharedPointer<TransmitterData>::create();
    data->fontInstalled = fontInstalled;
    if (table != nullptr) {
        data->mcuRows = table->rows;
        data->mcuRowsValid = table->loaded;
    }
    d.userData = data;
    return d;
}

QString Transmitters::decodeMountField(const QString& field)
{
    QString out;
    out.reserve(field.size());
    for (int i = 0; i < field.size(); i++) {
        // A backslash counts as an escape only if three characters follow. In "My\040Card" the
        // octal 040 is 32, a space, and the index skips the digits. Text that isn't octal, or a
        // value above 255 such as "\777", is kept as it stands.
        if (field.at(i) == QLatin1Char('\\') && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += field.at(i);
    }
    return out;
}

// The object has no parent because Qt refuses to move a child to another thread. The timer is its
// child and moves along, so the thread's started signal starts it in the thread it lives in, as Qt
// demands. The types are registered so that the signals can be queued to receivers in other
// threads.
TransmitterWatcher::TransmitterWatcher(int intervalMs, const QString& blockRoot, const QString& mountTable)
    : QObject(nullptr)
    , checkTimer(new QTimer(this))
    , blockRoot(blockRoot)
    , mountTable(mountTable)
{
    qRegisterMetaType<Device>("Device");
    qRegisterMetaType<uint32_t>("uint32_t");
    moveToThread(&watcherThread);
    checkTimer->setSingleShot(true);
    checkTimer->setInterval(intervalMs);
    connect(checkTimer, &QTimer::timeout, this, &TransmitterWatcher::checkTransmitters);
    connect(&watcherThread, &QThread::started, checkTimer, qOverload<>(&QTimer::start));
    connect(&watcherThread, &QThread::finished, checkTimer, &QTimer::stop);
}

// Waits for a running pass to end before the members it uses are destroyed. The destructor must
// therefore run outside watcherThread, which can't wait for itself.
TransmitterWatcher::~TransmitterWatcher()
{
    watcherThread.quit();
    watcherThread.wait();
}

// Returns the mount point of the first matching entry, or an empty string. The prefix match finds
// partitions: for "sdb" the line "/dev/sdb1 /media/TX vfat" gives "/media/TX".
QString TransmitterWatcher::mountPointOf(const QString& blockName) const
{
    QFile file(mountTable);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QString prefix = QStringLiteral("/dev/") + blockName;
    for (;;) {
        const QByteArray line = file.readLine();
        // The end is recognised by an empty read, since files under /proc report a size of zero. A
        // blank line still holds its line break and doesn't stop the loop.
        if (line.isEmpty())
            break;
        // The line is split before decoding; a decoded space would otherwise break the path into
        // two fields.
        const QStringList fields = QString::fromUtf8(line).trimmed().split(QLatin1Char(' '));
        if (fields.size() >= 2 && fields.at(0).startsWith(prefix))
            return Transmitters::decodeMountField(fields.at(1));
    }
    return QString();
}

// Runs one pass in the watcher thread. A matching device that is not mounted yet is skipped and
// gets another chance in the next pass.
void TransmitterWatcher::checkTransmitters()
{
    QSet<QString> current;
    const QDir block(blockRoot);
    const QStringList entries =
        block.entryList({QStringLiteral("sd*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& name : entries) {
        const QString p = block.filePath(name);
        if (txFirstLine(p + QStringLiteral("/removable")) != QLatin1String("1"))
            continue;
        if (!txFirstLine(p + QStringLiteral("/device/vendor")).contains(QLatin1String(vendorStr), Qt::CaseInsensitive))
            continue;
        if (!txFirstLine(p + QStringLiteral("/device/model")).contains(QLatin1String(productStr), Qt::CaseInsensitive))
            continue;
        const QString mountPoint = mountPointOf(name);
        if (mountPoint.isEmpty())
            continue;
        current.insert(mountPoint);
        mountpointToDevice.insert(mountPoint, QStringLiteral("/dev/") + name);
    }
    // Announces all transmitters present, not just new ones. A configuration that couldn't be read
    // is thus tried again, and receivers of transmitterConnected must expect repeats.
    for (const QString& mountPoint : std::as_const(current))
        announce(mountPoint);
    for (const QString& gone : std::as_const(previousTransmitters)) {
        if (current.contains(gone))
            continue;
        // The id has to be taken before the map entry goes; afterwards the lookup would give an
        // empty path and the id 0.
        const uint32_t id = txIdFromDevice(mountpointToDevice.value(gone));
        mountpointToDevice.remove(gone);
        emit transmitterRemoved(id);
    }
    previousTransmitters = current;
    // The timer is single-shot and armed last, so a slow pass delays the next one instead of
    // piling up timeouts.
    checkTimer->start();
}

// Reads the volume's configuration and emits the record. It gives up silently when the file can't
// be opened or parsed, or when "version" or "hw" is absent; "build" and "FontInst" may be missing
// and then count as 0 and false.
void TransmitterWatcher::announce(const QString& mountPoint)
{
    // The transmitter keeps its settings in "Config/Config.jsn"; the emulator's storage card
    // keeps them at its root beside the "Config" folder. The first that exists is read.
    const QDir volume(mountPoint);
    QString configPath = volume.absoluteFilePath(QStringLiteral("Config/Config.jsn"));
    if (!QFile::exists(configPath))
        configPath = volume.absoluteFilePath(QStringLiteral("Config.jsn"));
    QFile file(configPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    Json json;
    if (json.Parse(ReadChunk, nullptr, &file, nullptr) != 0)
        return;
    Vector<JsonKeyValue*>* root = json.getRoot().getObject();
    if (root == nullptr)
        return;
    const String* version = Json::findString("version", root);
    const int* hw = Json::findInt("hw", root);
    if (version == nullptr || hw == nullptr)
        return;
    // "3.12" gives major 3 and minor 12. A missing part reads as an empty string and becomes 0, so
    // "4" means 4.0.
    const QStringList parts = jsonutil::text(version).split(QLatin1Char('.'));
    const uint8_t major = uint8_t(parts.value(0).toInt());
    const uint8_t minor = uint8_t(parts.value(1).toInt());
    const String* buildText = Json::findString("build", root);
    const uint16_t build = buildText ? uint16_t(jsonutil::text(buildText).toInt()) : 0;
    const int* font = Json::findInt("FontInst", root);

    TransmitterIdTable table;
    table.parseTable(volume.absoluteFilePath(QStringLiteral("Config/.MCU_ID")).toLatin1().constData());
    const Device d = Transmitters::createTransmitter(
        txIdFromDevice(mountpointToDevice.value(mountPoint)), Transmitters::nameForHardware(*hw), uint16_t(*hw), major,
        minor, build, font != nullptr && *font != 0, &table, mountPoint.toLatin1().constData());
    emit transmitterConnected(d);
}
