// Copies one Lua application from its apps list onto the transmitter's card: folders are made,
// files that already have their catalogue SHA-1 are skipped, the others are fetched one at a
// time (three transfers at most each) and verified. Verified files wait beside their targets
// and are put in place together only when every file arrived, so a failed or cancelled copy
// leaves the version that was installed. Ends with exactly one finished().
#pragma once

#include "updates/appssource.h"

#include <QDir>
#include <QList>
#include <QObject>
#include <QString>

class SaveFileDownloader;

class AppDownloader : public QObject
{
    Q_OBJECT
public:
    AppDownloader(const QString& rootPath, const LuaApp* app, QObject* parent = nullptr);
    ~AppDownloader() override;

    // The app being copied: the downloader's own copy, so a list reloaded meanwhile does not
    // take it away.
    const LuaApp* app;
    bool success = false;
    QString errorString;

signals:
    void filesDownloaded(int files);
    void finished();

public slots:
    void download();
    void cancel();
    void onFileDownloaderFinished(SaveFileDownloader* downloader);

private:
    struct FileToDownload
    {
        const File* file = nullptr;
        SaveFileDownloader* downloader = nullptr;
        int retriesLeft = 2;
        bool started = false;
    };

    void prepareFolder(const QString& relativeParent, const Folder& folder);
    void prepareFile(const File& file);
    void fail(const QString& message);
    void fileDone();
    void startNext();
    // Puts every verified file in place; on a failure the files already moved are put back.
    bool commitStaged();
    void discardStaged();
    void emitFinished();

    LuaApp ownApp;
    QDir root;
    QList<FileToDownload> queue;
    QList<SaveFileDownloader*> stagedFiles;
    bool finishEmitted = false;
    int filesDone = 0;
};
