// Helpers of the update tests: the stand-in update server (a Python script speaking TLS with
// a certificate made for the run), a storage card seeded like corvina-sim's data folder and
// the outside tools that check what was written.
#pragma once

#include "../testfiles.h"
#include "shell/config.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>
#include <functional>

namespace updtest {

inline QByteArray runTool(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    if (exitCode != nullptr)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

// The hash of a file as sha1sum reports it.
inline QString sha1sum(const QString& path)
{
    return QString::fromLatin1(runTool(QStringLiteral(UPD_SHA1SUM), {path}).left(40));
}

inline QString sha1(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

using testfiles::filesBelow;
using testfiles::readAll;
using testfiles::waitUntil;
using testfiles::writeBytes;

// The program's connections trust the server's certificate, or not.
inline void trustCertificate(const QString& certificate, bool trusted)
{
    static const QList<QSslCertificate> system = QSslConfiguration::defaultConfiguration().caCertificates();
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> cas = system;
    if (trusted)
        cas.append(QSslCertificate::fromPath(certificate));
    config.setCaCertificates(cas);
    QSslConfiguration::setDefaultConfiguration(config);
    // Connections made under the former trust are not used again.
    Config::getInstance()->networkManager->clearConnectionCache();
}

class UpdateServer
{
public:
    UpdateServer()
    {
        EXPECT_TRUE(dir.isValid());
        root = dir.filePath(QStringLiteral("www"));
        QDir().mkpath(root);
        cert = dir.filePath(QStringLiteral("cert.pem"));
        key = dir.filePath(QStringLiteral("key.pem"));
        log = dir.filePath(QStringLiteral("requests.log"));
        int code = -1;
        runTool(QStringLiteral(UPD_OPENSSL),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                 QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                 QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                 QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-addext"),
                 QStringLiteral("basicConstraints=critical,CA:TRUE")},
                &code);
        EXPECT_EQ(code, 0);
        process.start(QStringLiteral(UPD_PYTHON),
                      {QStringLiteral(UPD_TEST_DIR "/updateserver.py"), root, log, cert, key});
        EXPECT_TRUE(process.waitForStarted());
        EXPECT_TRUE(waitUntil([this] { return process.canReadLine(); }, 15000));
        port = process.readLine().trimmed().toInt();
        EXPECT_GT(port, 0);
        trustCertificate(cert, true);
        Config::getInstance()->updateServerUrl = base();
    }
    ~UpdateServer()
    {
        process.kill();
        process.waitForFinished();
        trustCertificate(cert, false);
    }

    QString base() const { return QStringLiteral("https://127.0.0.1:%1").arg(port); }
    QString url(const QString& path) const { return base() + path; }
    // Puts a file at the path on the server; its address.
    QString put(const QString& path, const QByteArray& bytes)
    {
        EXPECT_TRUE(writeBytes(root + path, bytes));
        return url(path);
    }
    QStringList requests() const
    {
        return QString::fromUtf8(readAll(log)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    void clearLog() { QFile::remove(log); }

    QTemporaryDir dir;
    QString root;
    QString cert;
    QString key;
    QString log;
    QProcess process;
    int port = 0;
};

// A storage card as corvina-sim seeds its data folder; a short path, as the transmitter's
// record keeps its mount point in 31 bytes.
class Card
{
public:
    Card() : dir(QStringLiteral("/tmp/ku-XXXXXX"))
    {
        EXPECT_TRUE(dir.isValid());
        root = dir.path() + QStringLiteral("/card");
        const QString from = QStringLiteral(KORVAN_CORVINA_DATA);
        QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QString target = QDir(root).filePath(QDir(from).relativeFilePath(source));
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(source, target);
            QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        QDir(root).mkpath(QStringLiteral("Apps"));
    }
    QString path(const QString& relative) const { return QDir(root).filePath(relative); }

    QTemporaryDir dir;
    QString root;
};

}  // namespace updtest
