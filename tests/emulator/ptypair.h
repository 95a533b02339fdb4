// A pair of connected pseudo-terminals made by socat, reachable under two links in a
// temporary folder: the program under test opens one, its peer the other.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

class PtyPair
{
public:
    // False when socat could not be started or its links did not appear.
    bool start()
    {
        if (!dir.isValid())
            return false;
        link = dir.filePath(QStringLiteral("tty-a"));
        peer = dir.filePath(QStringLiteral("tty-b"));
        socat.start(QStringLiteral("socat"),
                    {QStringLiteral("pty,raw,echo=0,link=") + link, QStringLiteral("pty,raw,echo=0,link=") + peer});
        if (!socat.waitForStarted(5000))
            return false;
        QDeadlineTimer deadline(60000);
        while (!(QFile::exists(link) && QFile::exists(peer)) && !deadline.hasExpired())
            QThread::msleep(10);
        return QFile::exists(link) && QFile::exists(peer);
    }
    // Ends socat: both ends go away as when a cable is pulled.
    void stop()
    {
        if (socat.state() == QProcess::NotRunning)
            return;
        socat.terminate();
        socat.waitForFinished(5000);
    }
    ~PtyPair() { stop(); }

    QTemporaryDir dir;
    QProcess socat;
    QString link;
    QString peer;
};

// The next line a peer process on one end writes (without its line end), waited for up to
// `ms`; empty when none came or the peer ended first. Peers tell this way when their end is
// open, so that nothing is sent into a line nobody reads (a full line stalls its writer).
inline QByteArray peerLine(QProcess& peer, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!peer.canReadLine() && !deadline.hasExpired() && peer.state() != QProcess::NotRunning)
        peer.waitForReadyRead(100);
    return peer.canReadLine() ? peer.readLine().trimmed() : QByteArray();
}

// Waits up to `ms` for `process` to end. True also when it had already ended: QProcess's own
// wait says false then, and reading a peer's last line can take in its end.
inline bool processEnded(QProcess& process, int ms)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(ms);
}
