// Writes the chosen files of a transmitter update onto the transmitter's volume, one after
// another: a file whose copy already has the catalogue's SHA-1 is skipped, any other is
// downloaded, verified and only then put in place (three transfers at most).
#pragma once

#include "transmitter/fileworker.h"
#include "updates/filetree.h"

#include <QList>
#include <QString>

class SaveFileDownloader;

namespace UpdatePaths {
// The absolute path of a catalogue destination on the card at root: relative, "/"-separated,
// without empty, "." or ".." segments or backslashes, and not leading out through a link.
// Empty when the destination is refused.
QString resolveOnCard(const QString& root, const QString& destination);
// The same for an application's file: the destination must also lie in the card's "Apps"
// folder, and "Apps" itself must not lead off the card.
QString resolveInApps(const QString& root, const QString& destination);
}

class UpdateWorker : public AbstractFileWorker
{
    Q_OBJECT
public:
    enum ErrorType { Fatal = 0, FileError = 1 };
    Q_ENUM(ErrorType)

    UpdateWorker(const QString& rootPath, const QList<File>& files);
    ~UpdateWorker() override;

    // Files passed over after an error (the user's Ignore).
    int skippedFiles() const { return skipped.load(); }

signals:
    void error(UpdateWorker::ErrorType type, QString message);

protected:
    void startWorker() override;

private:
    enum Outcome { Done, Failed, Stopped };
    Outcome handleFile(const File& file);
    Outcome download(const File& file, const QString& target);
    // Reports an error and waits for the page's answer; Stopped on Abort.
    Outcome reportError(const QString& message);
    // Runs one transfer to its end, or until Abort.
    bool runTransfer(SaveFileDownloader* downloader);

    QList<File> files;
    QString rootPath;
    std::atomic<int> skipped{0};
};
