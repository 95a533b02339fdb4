// Digests of whole files, shared by the desktop programs. SHA-1 runs on the processor's SHA
// instructions where it has them (several times the speed of the portable code); every other
// algorithm, and SHA-1 elsewhere, goes through QCryptographicHash.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QIODevice>

#include <cstdint>
#include <memory>

namespace desktop {

// An incremental digest, as QCryptographicHash.
class Digest
{
public:
    explicit Digest(QCryptographicHash::Algorithm algorithm);
    ~Digest();
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;

    void addData(const char* data, qint64 length);
    // The digest's bytes (not hexadecimal); the digest is finished then.
    QByteArray result();

private:
    struct Sha1;
    std::unique_ptr<Sha1> sha1;
    std::unique_ptr<QCryptographicHash> other;
};

// The digest of everything an opened device still gives, as lower-case hexadecimal text; size
// receives the number of bytes read. Empty on a read error.
QByteArray deviceDigestHex(QIODevice& device, QCryptographicHash::Algorithm algorithm, qint64* size = nullptr);

// Whether SHA-1 runs on the processor's SHA instructions here; false makes it use the portable
// code from now on (for comparing the two).
bool sha1Instructions();
void setSha1Instructions(bool use);

}  // namespace desktop
