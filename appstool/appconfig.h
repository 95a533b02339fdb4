#pragma once

#include <QCryptographicHash>
#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVersionNumber>

class QTextStream;

// Transmitter type: an index into TX_IDS, 0 to TX_TYPE_COUNT - 1.
using TxType = int;
constexpr int TX_TYPE_COUNT = 21;
// Hardware ids of the transmitter types, indexed by type (not sorted by id).
extern const qint32 TX_IDS[TX_TYPE_COUNT];

// One application of the catalogue.
struct AppConfig
{
    QMap<QString, QString> names;        // language code -> display name; "en" is the default
    QString author;
    QVersionNumber version;
    QDate date;
    QString icon;                        // relative to the project directory
    QVersionNumber minTxVersion;         // only the first two segments are stored
    QList<qint32> hardware;              // ids of the compatible transmitters, in the order set
    QMap<QString, QString> descriptions; // language code -> HTML page, relative to the project
    QStringList files;                   // files and folders, relative to the project

    bool isCompatible(TxType type) const;

    bool operator==(const AppConfig &other) const;
    bool operator!=(const AppConfig &other) const { return !(*this == other); }
};

// The records of one project, the current record and whether they differ from the file.
class AppConfigModel : public QObject
{
    Q_OBJECT

public:
    explicit AppConfigModel(QObject *parent = nullptr);

    QList<AppConfig> apps;
    int currentIndex = -1;
    bool modified = false;
    // The address the repository is published at (the prefix of its URLs), kept in the
    // project file's header line; empty when the file has none.
    QString repositoryUrl;

    void setRepositoryUrl(const QString &url);

    const AppConfig *getAppCfg(int index) const;
    AppConfig getCurrentCfg() const;

    void clear();
    void setDescriptionFiles(const QMap<QString, QString> &descriptions);
    void setAppFiles(const QStringList &files);
    void applyChanges(const QMap<QString, QString> &names, const QString &author,
                      const QString &version, const QDate &date, const QString &icon,
                      const QString &minTxVersion, const QList<TxType> &types);

    // Why a project file was not read, and the line where the failing record starts.
    struct LoadError
    {
        enum Kind { None, CantOpen, Malformed, UnclosedQuote };
        Kind kind = None;
        int line = 0;
    };

    // Reads a project file; false when it can't be opened or a record is malformed. A quoted
    // field still open at the end of the file is an error, with the records before it read.
    bool load(const QString &path, LoadError *error = nullptr);
    // Writes the project file atomically; false when it can't be written.
    bool save(const QString &path);
    // What a generation of the repository left out.
    struct RepoReport
    {
        QStringList unreadable; // files whose digest can't be taken: nothing was written
        QStringList outside;    // entries and linked paths outside the project, skipped
        QStringList noMainFile; // apps without a ".lua" or ".lc" file directly in "Apps"
        QStringList noDescription; // apps without a description page: the manager shows none
    };

    // Writes the JSON repository (repository.cpp). False when the output can't be written or
    // a file of an application can't be read; those files are listed in report->unreadable
    // and the output is then left as it was. Entries outside the project are skipped and
    // listed in report->outside; the catalogue file and the output are never published.
    // Apps that the companion can't list for want of a main file are named in
    // report->noMainFile; they are written all the same.
    bool saveRepo(const QString &path, const QString &repositoryUrl, const QString &projectDir,
                  RepoReport *report = nullptr, const QString &catalogue = QString()) const;
    // The repository address as it is stored and used: it ends with "/", so that a path
    // appended to it stays a path below it.
    static QString normalisedRepositoryUrl(const QString &url);

public slots:
    void createNew();
    void setIndex(int index);
    void removeCurrent();

signals:
    void currentIndexChanged(int index);
    void appsChanged();

private:
    AppConfig *current();
};

// A minimum firmware version as stored and shown: 5.8 -> "5.08", no segments -> "0.00".
QString minVersionText(const QVersionNumber &version);

// Lenient date parsing: RFC 2822, Qt text form, ISO 8601, the locale's long form, dd-MM-yyyy.
QDate toDate(const QString &text);

// Reads one record of the project file into fields; false at the end of the stream.
// Fields are separated by ";"; a field that begins with a double quote is quoted (a doubled
// quote inside stands for one, and a quoted field may hold ";" and line breaks).
// *unterminated is set when the stream ends inside a quoted field; *lines is increased by
// the number of lines the record took.
bool readCSVRow(QTextStream &in, QStringList &fields, bool *unterminated = nullptr,
                int *lines = nullptr);

// Joins entries with the separator, quoting those that would not survive splitting.
QString joinQuoted(const QStringList &entries, QChar separator, bool quoteEmpty);
// Splits at the separator outside quoted entries. *unterminated is set when the text ends
// inside a quoted entry.
QStringList splitQuoted(QStringView text, QChar separator, bool *unterminated = nullptr);

// Digest of a whole file as lower-case hex; empty when the file can't be opened or read.
QString generateHash(const QString &path, QCryptographicHash::Algorithm algorithm);

// The path of target (absolute, or relative to dir) relative to dir when it lies strictly inside
// dir once "." and ".." are resolved; empty otherwise. With resolveLinks, symbolic links in
// both paths are resolved first, as far as the paths exist.
QString relativeInside(const QString &dir, const QString &target, bool resolveLinks);
