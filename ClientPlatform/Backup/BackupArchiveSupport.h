#pragma once

// What the writing and the checking of backup files share: libarchive handles that free
// themselves, the chunk both stream in, and the checksum both compute as the data streams.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>

#include <memory>

namespace BackupArchiveSupport {

constexpr qint64 kChunk = 64 * 1024;
// What a file's data is read in: fewer calls into libarchive and the compressor.
constexpr qint64 kDataChunk = 1024 * 1024;

// SHA-256 by OpenSSL, which uses the processor's SHA instructions where it has them: the
// checksums then cost a fraction of the compression.
class Sha256
{
public:
    Sha256() : m_context(EVP_MD_CTX_new())
    {
        m_ok = m_context && EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr) == 1;
    }
    ~Sha256() { EVP_MD_CTX_free(m_context); }
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Add(const char* data, qint64 length)
    {
        m_ok = m_ok && EVP_DigestUpdate(m_context, data, size_t(length)) == 1;
    }
    // Lower-case hex, as the manifest keeps it; empty when the digest failed.
    QString Hex()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (!m_ok || EVP_DigestFinal_ex(m_context, digest, &length) != 1)
            return QString();
        m_ok = false;
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex());
    }

private:
    EVP_MD_CTX* m_context;
    bool m_ok = false;
};

struct ArchiveWriteFree
{
    void operator()(archive* a) const { archive_write_free(a); }
};
struct ArchiveReadFree
{
    void operator()(archive* a) const { archive_read_free(a); }
};
struct EntryFree
{
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};
using WriteArchive = std::unique_ptr<archive, ArchiveWriteFree>;
using ReadArchive = std::unique_ptr<archive, ArchiveReadFree>;
using Entry = std::unique_ptr<archive_entry, EntryFree>;

} // namespace BackupArchiveSupport
