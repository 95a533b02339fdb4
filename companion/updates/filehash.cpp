#include "updates/filehash.h"

#include "desktop/filedigest.h"

#include <QDebug>
#include <QFile>

bool Cryptographic::validateFileHash(const QString& fileName, const QString& expected,
                                     QCryptographicHash::Algorithm algorithm, QString* computed)
{
    if (!QFile::exists(fileName))
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !file.isReadable()) {
        qDebug() << "Unable to read file" << fileName << "for its hash:" << file.errorString();
        return false;
    }
    const QByteArray digest = desktop::deviceDigestHex(file, algorithm);
    if (digest.isEmpty()) {
        qDebug() << "Unable to read file" << fileName << "for its hash:" << file.errorString();
        return false;
    }
    const QString text = QString::fromLatin1(digest);
    if (computed != nullptr)
        *computed = text;
    return expected.compare(text, Qt::CaseInsensitive) == 0;
}
