// Downloads from the update server: one GET of one address with an inactivity watchdog,
// progress in percent and uniform error reporting. FileDownloader keeps the bytes in memory;
// SaveFileDownloader streams them into "<target>.jsdownload" and puts that file in place of
// the target only when the transfer is complete, written and (when a hash is expected)
// verified; the old target stays otherwise.
#pragma once

#include <QBuffer>
#include <QFile>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <QNetworkAccessManager>

class AbstractDownloader : public QObject
{
    Q_OBJECT
public:
    static constexpr int kWatchdogMs = 10000;
    // The most a download may bring. A list or catalogue is held in memory: the largest apps
    // list seen is about 82 MB, so 256 MiB leaves room to grow. A file is streamed to disk;
    // what goes onto a transmitter's card stays far below 1 GiB.
    static constexpr qint64 kMaxListBytes = qint64(256) << 20;
    static constexpr qint64 kMaxFileBytes = qint64(1) << 30;

    AbstractDownloader(const QUrl& url, QObject* parent = nullptr);
    ~AbstractDownloader() override;

    void startDownload();
    void abort();

    QString lastError;
    const QUrl url;
    // Both can go with the shared manager (the settings object) while the downloader lives.
    QPointer<QNetworkAccessManager> manager;
    QPointer<QNetworkReply> reply;
    int progress = 0;
    bool completed = false;
    // Received bytes could not be stored; the transfer was aborted.
    bool storeFailed = false;
    // The transfer went past the cap (announced or received) and was aborted.
    bool tooLarge = false;
    qint64 maximumSize() const { return maxBytes; }
    void setMaximumSize(qint64 bytes) { maxBytes = bytes; }

signals:
    void downloaded();
    void error(QString message);
    void downloadProgress(int value);
    void finished();

public slots:
    void onNetworkError(QNetworkReply::NetworkError code);
    void onNetworkReplyFinished();
    void dataReady();

protected:
    virtual QIODevice* getDevice() const = 0;
    virtual QString getDeviceOpenFailedMsg() const = 0;
    virtual void networkError() = 0;
    virtual bool networkReplyFinishedSuccess() = 0;
    // The text for received bytes that could not be stored (the transfer is then aborted).
    virtual QString getStoreFailedMsg() const;

    // Disconnects the current reply, aborts it when it still runs and lets it go.
    void dropReply();
    // Room for a transfer of the announced length (no growth copies on the way).
    virtual void reserve(qint64) {}

    qint64 maxBytes = kMaxListBytes;

private:
    void onProgress(qint64 received, qint64 total);
    void onWatchdog();
    void stopTooLarge();
    QString tooLargeText() const;

    QTimer watchdog;
    qint64 received = 0;
};

class FileDownloader : public AbstractDownloader
{
    Q_OBJECT
public:
    FileDownloader(const QUrl& url, QObject* parent = nullptr);
    ~FileDownloader() override;

    QBuffer* buffer;

protected:
    QIODevice* getDevice() const override { return buffer; }
    QString getDeviceOpenFailedMsg() const override;
    void networkError() override {}
    bool networkReplyFinishedSuccess() override { return true; }
    void reserve(qint64 bytes) override { buffer->buffer().reserve(bytes); }
};

class SaveFileDownloader : public AbstractDownloader
{
    Q_OBJECT
public:
    SaveFileDownloader(const QUrl& url, const QString& targetPath, QObject* parent = nullptr);
    ~SaveFileDownloader() override;

    // The SHA-1 (hexadecimal, any case) the transfer must have before it replaces the target;
    // empty for no check.
    void setExpectedHash(const QString& sha1) { expectedHash = sha1; }
    void removeFile();
    // With a deferred commit a verified transfer stays in its temporary file ("staged") until
    // commit() puts it in place of the target; the downloader's end removes an uncommitted one.
    void setDeferredCommit(bool deferred) { deferCommit = deferred; }
    bool isStaged() const { return staged; }
    bool commit(QString* error = nullptr);

    const QString& getTargetPath() const { return targetPath; }
    // After a transfer refused for its hash: true, and the hash it had.
    bool hashMismatch = false;
    QString computedHash;

protected:
    QIODevice* getDevice() const override { return file; }
    QString getDeviceOpenFailedMsg() const override;
    void networkError() override { removeFile(); }
    bool networkReplyFinishedSuccess() override;
    QString getStoreFailedMsg() const override;

private:
    bool fail(const QString& message);
    bool moveInPlace(QString* error);

    QFile* file;
    bool deferCommit = false;
    bool staged = false;
    QString targetPath;
    QString expectedHash;
};
