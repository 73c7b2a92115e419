#pragma once

// Encrypted backup files: the whole archive stream sealed with libsodium's secretstream
// (XChaCha20-Poly1305) under a key derived from the operator's password with Argon2id, so
// that nothing of the archive, its manifest included, is readable without the password.
//
// A file is a header followed by chunks. Each chunk seals kPlainChunk bytes of the stream,
// the last one fewer (maybe none) and tagged FINAL, so a file cut at any byte is refused.
// The header, little-endian:
//   magic (8) | format version (u32) | Argon2id opslimit (u64) | memlimit (u64) | salt (16)
//   | secretstream header (24)
//   | password check (32, BLAKE2b keyed with a second key from the password, over all before)
//   | checksum of all before (16, BLAKE2b)
// The checksum tells a damaged header from a wrong password; the password check tells a wrong
// password before any chunk is read.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class QIODevice;

namespace BackupCipher {

constexpr char kMagic[] = "HDBAKENC"; // the first 8 bytes; the terminating NUL is not written
constexpr int kMagicSize = 8;
constexpr quint32 kFormatVersion = 1;
constexpr int kHeaderSize = 8 + 4 + 8 + 8 + 16 + 24 + 16 + 32;
constexpr qint64 kPlainChunk = 64 * 1024;
constexpr qint64 kChunkOverhead = 17; // secretstream's tag and MAC
constexpr qint64 kSealedChunk = kPlainChunk + kChunkOverhead;

// The cost new files are derived with: well under a second, and 16 MiB.
constexpr quint64 kOpsLimit = 3;
constexpr quint64 kMemLimit = 16 * 1024 * 1024;
// What a file may ask of the reader; a header beyond is refused before anything is allocated.
constexpr quint64 kMaxOpsLimit = 10;
constexpr quint64 kMaxMemLimit = 32 * 1024 * 1024;

// True when the bytes start like an encrypted backup.
inline bool HasMagic(const QByteArray& head)
{
    return head.startsWith(QByteArray::fromRawData(kMagic, kMagicSize));
}

enum class Status
{
    Ok,
    WrongPassword, // the header is whole, but the password does not open it
    Damaged,       // a damaged or changed header or chunk, a cut-off file or bytes after its end
    Failed         // the key could not be derived (memory)
};

// Seals a stream into a sink: Start writes the header, Write the data in whole chunks, Finish
// the last chunk. A sink that refuses bytes fails the call that fed it.
class Encryptor
{
public:
    using Sink = std::function<bool(const char* data, qint64 size)>;
    explicit Encryptor(Sink sink);
    ~Encryptor(); // the key and the buffered data are zeroed
    Encryptor(const Encryptor&) = delete;
    Encryptor& operator=(const Encryptor&) = delete;

    // The password's bytes are zeroed once the key is derived. Test seam: a new file's cost
    // is kOpsLimit and kMemLimit unless others are given.
    bool Start(const QString& password, quint64 opsLimit = kOpsLimit, quint64 memLimit = kMemLimit);
    bool Write(const char* data, qint64 size);
    bool Finish();

private:
    struct State;
    bool Seal(bool last);
    Sink m_sink;
    std::unique_ptr<State> m_state;
};

// Opens a sealed stream from a device at its start and gives the plain stream back.
class Decryptor
{
public:
    explicit Decryptor(QIODevice* input);
    ~Decryptor(); // the key and the decrypted data are zeroed
    Decryptor(const Decryptor&) = delete;
    Decryptor& operator=(const Decryptor&) = delete;

    // Reads and checks the header from the device's start and derives the key; Ok, or why not.
    // The password's bytes are zeroed once the key is derived.
    Status Open(const QString& password);
    // Back to the first byte of the plain stream (the key is kept).
    bool Rewind();
    // Up to max plain bytes; 0 only at the end of a whole stream (its FINAL chunk read and
    // nothing after it), -1 on failure (status() says why).
    qint64 Read(char* buffer, qint64 max);
    Status status() const { return m_status; }

private:
    struct State;
    bool NextChunk();
    bool Fail(Status status);
    QIODevice* m_input;
    Status m_status = Status::Ok;
    std::unique_ptr<State> m_state;
};

} // namespace BackupCipher
