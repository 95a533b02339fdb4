/*
 * Holds a project's records, edits the current one and reads and writes them as
 * semicolon-separated text. Edits to a record go to the one at currentIndex, set modified and emit
 * appsChanged, from which a view redraws itself. load and save mirror each other: save joins a
 * record's fields in a fixed order with joinQuoted, and load takes them apart with readCSVRow and
 * reads them by position. The file list is joined the same way with commas inside one field, so
 * its quoting is nested in that of the record.
 */
#include "appconfig.h"

#include "desktop/savefile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTextStream>

// The position is the type and the value is what a project file stores: type 8 is written as 652
// and type 10 as 3857. Moving an entry changes what a type number means, in the window's check
// boxes too.
const qint32 TX_IDS[TX_TYPE_COUNT] = {
    673, 674, 675, 676, 677, 678, 679, 680, 652, 653, 3857,
    3858, 3859, 3860, 3861, 3862, 3863, 3864, 3865, 3866, 3867,
};

namespace {

// Names the columns in the order in which save writes them. load recognises the line by NAME in
// the first field and otherwise goes by position, so a new order has to be made in save and load
// as well.
const QString kHeader = QStringLiteral("NAME;AUTHOR;VERSION;HARDWARE;DATE;DESCRIPTION;FILES_FOLDERS;ICON;MIN_TXVER");
// The header's field that holds the repository's address (readers before it skip the header).
const QString kRepositoryField = QStringLiteral("REPOSITORY=");
const QString kDateFormat = QStringLiteral("dd-MM-yyyy");
constexpr QChar kFieldSeparator = u';';
constexpr QChar kListSeparator = u',';

// fromString stops at the first character that can't belong to a version, so quotes are dropped
// first. 1.2rc gives 1.2, and text without a leading number gives a version without segments.
QVersionNumber parseVersion(QString text)
{
    text.remove(u'"');
    return QVersionNumber::fromString(text);
}

QString compactJson(const QMap<QString, QString> &map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Returns false on text that isn't JSON, empty text included, and then leaves map as it was. JSON
// that is no object gives an empty map.
bool readLanguageMap(const QString &text, QMap<QString, QString> &map)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    map.clear();
    const QJsonObject object = doc.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        map.insert(it.key(), it.value().toVariant().toString());
    return true;
}

// Says whether splitting would change the bare entry. A quote matters only at the start, as the
// splitter takes a later one for plain text. keepBlank also protects empty entries and outer
// spaces, which the file list needs: load trims that field and takes an empty one as no files.
bool needsQuotes(const QString &entry, QChar separator, bool keepBlank)
{
    if (entry.contains(separator) || entry.contains(u'\n') || entry.contains(u'\r')
        || entry.startsWith(u'"'))
        return true;
    if (!keepBlank)
        return false;
    return entry.isEmpty() || entry.front().isSpace() || entry.back().isSpace();
}

} // namespace

bool AppConfig::isCompatible(TxType type) const
{
    // Types 0 and 1 count as one: hardware that holds only 674 is compatible with both.
    if (type == 0 || type == 1)
        return hardware.contains(TX_IDS[0]) || hardware.contains(TX_IDS[1]);
    if (type < 0 || type >= TX_TYPE_COUNT)
        return false;
    return hardware.contains(TX_IDS[type]);
}

bool AppConfig::operator==(const AppConfig &o) const
{
    // The comparison is strict: hardware or files in another order differ, and so do the versions
    // 1.0 and 1.0.0.
    return names == o.names && author == o.author && version == o.version && date == o.date
        && icon == o.icon && minTxVersion == o.minTxVersion && hardware == o.hardware
        && descriptions == o.descriptions && files == o.files;
}

AppConfigModel::AppConfigModel(QObject *parent) : QObject(parent) {}

// The pointer leads into apps and is good only until the list changes. Null stands for an index
// without a record, such as -1.
const AppConfig *AppConfigModel::getAppCfg(int index) const
{
    if (index < 0 || index >= apps.size())
        return nullptr;
    return &apps[index];
}

AppConfig *AppConfigModel::current()
{
    if (currentIndex < 0 || currentIndex >= apps.size())
        return nullptr;
    return &apps[currentIndex];
}

AppConfig AppConfigModel::getCurrentCfg() const
{
    const AppConfig *cfg = getAppCfg(currentIndex);
    return cfg ? *cfg : AppConfig();
}

// The index is stored unchecked, as getAppCfg and current test the range. Only the selection
// signal is sent, because the records haven't changed.
void AppConfigModel::setIndex(int index)
{
    currentIndex = index;
    emit currentIndexChanged(index);
}

void AppConfigModel::createNew()
{
    AppConfig cfg;
    cfg.names.insert(QStringLiteral("en"), QStringLiteral("[New App]"));
    apps.append(cfg);
    currentIndex = int(apps.size()) - 1;
    modified = true;
    emit appsChanged();
}

void AppConfigModel::removeCurrent()
{
    if (current())
        apps.removeAt(currentIndex);
    modified = true;
    // The record after the deleted one moves into its place; if the last was deleted, the one
    // before it becomes current. With three records and index 2 the result is 1, and with a single
    // record it is -1.
    currentIndex = qMin(currentIndex, int(apps.size()) - 1);
    emit appsChanged();
}

void AppConfigModel::clear()
{
    apps.clear();
    currentIndex = -1;
    modified = false;
    repositoryUrl.clear();
    emit appsChanged();
}

// Sends no signal, so a caller that shows the modified state must refresh it itself.
void AppConfigModel::setRepositoryUrl(const QString &url)
{
    if (url == repositoryUrl)
        return;
    repositoryUrl = url;
    modified = true;
}

void AppConfigModel::setDescriptionFiles(const QMap<QString, QString> &descriptions)
{
    if (AppConfig *cfg = current()) {
        cfg->descriptions = descriptions;
        modified = true;
    }
    emit appsChanged();
}

void AppConfigModel::setAppFiles(const QStringList &files)
{
    if (AppConfig *cfg = current()) {
        cfg->files = files;
        modified = true;
    }
    emit appsChanged();
}

void AppConfigModel::applyChanges(const QMap<QString, QString> &names, const QString &author,
                                  const QString &version, const QDate &date, const QString &icon,
                                  const QString &minTxVersion, const QList<TxType> &types)
{
    AppConfig *cfg = current();
    if (!cfg)
        return;
    cfg->names = names;
    cfg->author = author;
    cfg->version = parseVersion(version);
    cfg->date = date;
    cfg->icon = icon;
    cfg->minTxVersion = parseVersion(minTxVersion);
    // Rebuilt in the order of types; numbers outside the table are dropped before they can index
    // it.
    cfg->hardware.clear();
    for (TxType type : types) {
        if (type >= 0 && type < TX_TYPE_COUNT)
            cfg->hardware.append(TX_IDS[type]);
    }
    modified = true;
    emit appsChanged();
}

// A file that can't be opened leaves the model as it was, while a malformed record ends the
// reading with the earlier records still in apps. Neither emits appsChanged, so the caller has to
// clear the model or redraw.
bool AppConfigModel::load(const QString &path, LoadError *error)
{
    LoadError none;
    LoadError &result = error ? *error : none;
    result = LoadError();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        result.kind = LoadError::CantOpen;
        return false;
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    apps.clear();
    repositoryUrl.clear();

    QStringList fields;
    int lines = 0;
    for (;;) {
        const int first = lines + 1;
        bool unterminated = false;
        if (!readCSVRow(in, fields, &unterminated, &lines))
            break;
        result.line = first;
        if (unterminated) {
            // The records before it are what the file holds that can be read: they are kept.
            result.kind = LoadError::UnclosedQuote;
            modified = false;
            emit appsChanged();
            return false;
        }
        // first() needs an entry, and there is one even for a blank line, which gives a single
        // empty field and then fails the count below.
        if (fields.first() == QLatin1String("NAME")) {
            for (const QString &field : std::as_const(fields))
                if (field.startsWith(kRepositoryField))
                    repositoryUrl = field.mid(kRepositoryField.size());
            continue;
        }
        // Set in advance so that the early returns below report it, and taken back once the record
        // is stored.
        result.kind = LoadError::Malformed;
        if (fields.size() < 7)
            return false;
        AppConfig cfg;
        if (!readLanguageMap(fields[0], cfg.names))
            return false;
        cfg.author = fields[1];
        cfg.version = parseVersion(fields[2]);
        const QStringList ids = fields[3].split(kListSeparator);
        for (const QString &id : ids)
            cfg.hardware.append(id.toInt());
        // A date that fits no format doesn't reject the record: it stays invalid, and save writes
        // an empty field for it.
        cfg.date = toDate(fields[4].trimmed());
        if (!readLanguageMap(fields[5], cfg.descriptions))
            return false;
        // Splitting empty text would give one file with an empty name.
        const QString files = fields[6].trimmed();
        if (!files.isEmpty())
            cfg.files = splitQuoted(files, kListSeparator);
        if (fields.size() > 7)
            cfg.icon = fields[7];
        if (fields.size() > 8)
            cfg.minTxVersion = parseVersion(fields[8]);
        apps.append(cfg);
        result.kind = LoadError::None;
    }
    result = LoadError();
    modified = false;
    emit appsChanged();
    return true;
}

// The text is built in memory before the file is touched. modified is cleared only after a
// successful write, so a failed save still counts as unsaved work.
bool AppConfigModel::save(const QString &path)
{
    QString text;
    QTextStream out(&text);
    out << kHeader;
    if (!repositoryUrl.isEmpty())
        out << kFieldSeparator << joinQuoted({kRepositoryField + repositoryUrl}, kFieldSeparator, false);
    out << '\n';
    for (const AppConfig &cfg : std::as_const(apps)) {
        QStringList ids;
        for (qint32 id : cfg.hardware)
            ids.append(QString::number(id));
        // The positions are the indexes load reads, from 0 for the names to 8 for the minimum
        // version.
        const QStringList row = {
            compactJson(cfg.names),
            cfg.author,
            cfg.version.toString(),
            ids.join(kListSeparator),
            cfg.date.isValid() ? cfg.date.toString(kDateFormat) : QString(),
            compactJson(cfg.descriptions),
            joinQuoted(cfg.files, kListSeparator, true),
            cfg.icon,
            minVersionText(cfg.minTxVersion),
        };
        // A file list that starts with a quote is quoted again here. The files "a,b" and "c" give
        // "a,b",c as the field and """a,b"",c" in the row; load removes the two layers in turn.
        out << joinQuoted(row, kFieldSeparator, false) << '\n';
    }
    out.flush();
    if (!desktop::saveFileAtomically(path, text.toUtf8()))
        return false;
    modified = false;
    return true;
}

QString minVersionText(const QVersionNumber &v)
{
    // Absent segments read as 0 and those after the second are dropped, so 5.12.3 gives 5.12.
    return QStringLiteral("%1.%2").arg(v.segmentAt(0)).arg(v.segmentAt(1), 2, 10, QChar(u'0'));
}

// The first format that fits wins, and the form save writes is tried last. The result is invalid
// when none fits.
QDate toDate(const QString &text)
{
    QDate date = QDate::fromString(text, Qt::RFC2822Date);
    if (date.isValid())
        return date;
    date = QDate::fromString(text, Qt::TextDate);
    if (date.isValid())
        return date;
    date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid())
        return date;
    date = QLocale().toDate(text, QLocale::LongFormat);
    if (date.isValid())
        return date;
    return QDate::fromString(text, kDateFormat);
}

QString joinQuoted(const QStringList &entries, QChar separator, bool keepBlank)
{
    QString out;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (i > 0)
            out += separator;
        const QString &entry = entries[i];
        if (needsQuotes(entry, separator, keepBlank)) {
            out += u'"';
            out += QString(entry).replace(u'"', QLatin1String("\"\""));
            out += u'"';
        } else {
            out += entry;
        }
    }
    return out;
}

namespace {

// Splits text at a separator outside quoted entries, fed in pieces: the state carries over
// from one piece to the next, so a record of many lines is read in one pass.
class QuotedSplitter
{
public:
    explicit QuotedSplitter(QChar separator) : separator(separator) {}

    // A quote opens quoting only in Start, before an entry's first character. With ';' as
    // separator, "a""b";c runs like this: the first quote leads to Quoted, the doubled one adds a
    // single quote, the next leads to Plain, the separator stores a"b and returns to Start, and c
    // waits for finish.
    void feed(QStringView text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (state == Quoted) {
                // The look-ahead for a doubled quote ends with the piece, so a piece must not be
                // cut inside a pair. readCSVRow keeps to this by feeding whole lines.
                if (c != u'"') {
                    entry += c;
                } else if (i + 1 < text.size() && text[i + 1] == u'"') {
                    entry += c;
                    ++i;
                } else {
                    state = Plain; // text after the closing quote is kept as it stands
                }
                continue;
            }
            if (state == Start && c == u'"') {
                state = Quoted;
                continue;
            }
            if (c == separator) {
                out.append(entry);
                entry.clear();
                state = Start;
            } else {
                entry += c;
                state = Plain;
            }
        }
    }
    // Inside a quoted entry: a line break belongs to the entry.
    bool inQuotes() const { return state == Quoted; }
    void addLineBreak() { entry += u'\n'; }
    // Stores the last entry, which no separator ends, even if it is empty: "a;" gives two entries.
    // The list is moved out, so the splitter is spent afterwards.
    QStringList finish()
    {
        out.append(entry);
        return std::move(out);
    }

private:
    enum State { Start, Plain, Quoted };
    const QChar separator;
    State state = Start;
    QString entry;
    QStringList out;
};

} // namespace

QStringList splitQuoted(QStringView text, QChar separator, bool *unterminated)
{
    QuotedSplitter splitter(separator);
    splitter.feed(text);
    if (unterminated)
        *unterminated = splitter.inQuotes();
    return splitter.finish();
}

// Returns true for a record with an unclosed quote too, with the fields read so far; only
// unterminated tells it from a complete one.
bool readCSVRow(QTextStream &in, QStringList &fields, bool *unterminated, int *lines)
{
    fields.clear();
    if (unterminated)
        *unterminated = false;
    if (in.atEnd())
        return false;
    QuotedSplitter splitter(kFieldSeparator);
    for (;;) {
        splitter.feed(in.readLine());
        if (lines)
            ++*lines;
        if (!splitter.inQuotes())
            break;
        if (in.atEnd()) {
            if (unterminated)
                *unterminated = true;
            break;
        }
        // readLine drops the line end, so it is put back here as \n while the quote is open.
        splitter.addLineBreak();
    }
    fields = splitter.finish();
    return true;
}
