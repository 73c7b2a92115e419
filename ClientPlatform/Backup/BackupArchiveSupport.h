#pragma once

// What the writing and the checking of backup files share: libarchive handles that free
// themselves, the chunk both stream in, and the checksum both compute as the data streams.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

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

// The checksum of a file taken on a thread of its own while this one hands the same chunks on
// (to the compressor, or to the unpacked file): the two run side by side and the data is still
// read once. Chunks are read
// into its two buffers in turn; one is filled only once the thread has hashed what it held.
class ChunkHasher
{
public:
    ChunkHasher()
        : m_buffers{QByteArray(int(kDataChunk), Qt::Uninitialized),
                    QByteArray(int(kDataChunk), Qt::Uninitialized)}
    {
        m_thread = std::thread([this] { Run(); });
    }
    ~ChunkHasher()
    {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_quit = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    ChunkHasher(const ChunkHasher&) = delete;
    ChunkHasher& operator=(const ChunkHasher&) = delete;

    // A new file's checksum.
    void Begin()
    {
        WaitFor(m_posted);
        m_hash.reset(new Sha256);
    }
    // The buffer the next chunk is read into, free of what the thread still hashes.
    QByteArray& Next()
    {
        WaitFor(m_posted - 1);
        return m_buffers[m_posted % 2];
    }
    // The chunk read into Next() is hashed on the thread.
    void Post(qint64 length)
    {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_lengths[m_posted % 2] = length;
            ++m_posted;
        }
        m_changed.notify_all();
    }
    // The file's checksum once every chunk posted is hashed.
    QString Finish()
    {
        WaitFor(m_posted);
        return m_hash->Hex();
    }

private:
    void WaitFor(qint64 hashed)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait(lock, [&] { return m_hashed >= hashed; });
    }
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        for (;;) {
            m_changed.wait(lock, [&] { return m_quit || m_hashed < m_posted; });
            if (m_hashed == m_posted) // and quitting
                return;
            const int slot = int(m_hashed % 2);
            lock.unlock();
            m_hash->Add(m_buffers[slot].constData(), m_lengths[slot]);
            lock.lock();
            ++m_hashed;
            m_changed.notify_all();
        }
    }

    QByteArray m_buffers[2];
    qint64 m_lengths[2] = {0, 0};
    std::unique_ptr<Sha256> m_hash{new Sha256};
    std::mutex m_lock;
    std::condition_variable m_changed;
    qint64 m_posted = 0; // chunks handed to the thread
    qint64 m_hashed = 0; // of those, hashed
    bool m_quit = false;
    std::thread m_thread;
};

} // namespace BackupArchiveSupport
