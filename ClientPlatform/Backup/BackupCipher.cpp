/*
 * Seals a byte stream into chunks under a password and opens it again. Start derives two keys and
 * sends the finished header to the sink; Write gathers bytes in a buffer that Seal empties
 * whenever it is full, and Finish seals the rest. On the reading side Open checks the header,
 * leaving the costly key derivation until the cheap tests have passed, and Read then hands out one
 * decrypted chunk at a time, calling NextChunk when it is used up. Each side keeps its key
 * material and plain text in a State that is zeroed when destroyed, and a failure lasts until
 * Start or Open is called again.
 */
#include "BackupCipher.h"

#include <QIODevice>
#include <QtEndian>

#include <sodium.h>

#include <cstring>

namespace BackupCipher {

namespace {

constexpr int kSaltSize = crypto_pwhash_SALTBYTES;
constexpr int kStreamHeaderSize = crypto_secretstream_xchacha20poly1305_HEADERBYTES;
constexpr int kKeySize = crypto_secretstream_xchacha20poly1305_KEYBYTES;
constexpr int kCheckKeySize = 32;
constexpr int kChecksumSize = 16;
constexpr int kPasswordCheckSize = 32;
// Where the header's parts start.
constexpr int kVersionAt = kMagicSize;
// The parts start at bytes 8, 12, 20, 28, 44, 68 and 100, and the header ends at 116. Each offset
// builds on the one before, so a change to one part moves all that follow and existing files no
// longer fit.
constexpr int kOpsAt = kVersionAt + 4;
constexpr int kMemAt = kOpsAt + 8;
constexpr int kSaltAt = kMemAt + 8;
constexpr int kStreamHeaderAt = kSaltAt + kSaltSize;
constexpr int kPasswordCheckAt = kStreamHeaderAt + kStreamHeaderSize;
constexpr int kChecksumAt = kPasswordCheckAt + kPasswordCheckSize;
static_assert(kChecksumAt + kChecksumSize == kHeaderSize, "header layout");
static_assert(kChunkOverhead == crypto_secretstream_xchacha20poly1305_ABYTES, "chunk overhead");
// Open refuses limits above the maxima, so a default raised past them would write files that
// cannot be read back.
static_assert(kMemLimit <= kMaxMemLimit && kOpsLimit <= kMaxOpsLimit, "own files are readable");

using Header = unsigned char[kHeaderSize];

// The stream key and the key of the password check, from one Argon2id run.
struct Keys
{
    // Derive fills the struct as one block of 64 bytes: the first 32 are the stream key, the last
    // 32 the check key. Field order and sizes are thus part of the file format.
    unsigned char stream[kKeySize];
    unsigned char check[kCheckKeySize];
    ~Keys() { sodium_memzero(this, sizeof *this); }
};

// False when Argon2id could not run; the keys must then not be used. The same password, salt and
// limits give the same keys, which is why the header stores the salt and both limits.
bool Derive(const QString& password, const unsigned char* salt, quint64 opsLimit, quint64 memLimit,
            Keys* keys)
{
    QByteArray bytes = password.toUtf8(); // a copy of its own, zeroed below
    const int result =
        crypto_pwhash(reinterpret_cast<unsigned char*>(keys), sizeof *keys, bytes.constData(),
                      quint64(bytes.size()), salt, opsLimit, size_t(memLimit), crypto_pwhash_ALG_ARGON2ID13);
    sodium_memzero(bytes.data(), size_t(bytes.size()));
    return result == 0;
}

// Covers bytes 0 to 99, all that comes before its own slot. It uses no key, so it can be checked
// before the password is tried.
void Checksum(const Header header, unsigned char* out)
{
    crypto_generichash(out, kChecksumSize, header, kChecksumAt, nullptr, 0);
}

// Covers bytes 0 to 67. The hash is keyed, so a header changed there no longer matches even if its
// plain checksum was computed anew.
void PasswordCheck(const Header header, const Keys& keys, unsigned char* out)
{
    crypto_generichash(out, kPasswordCheckSize, header, kPasswordCheckAt, keys.check, kCheckKeySize);
}

// Reads until size bytes or the end; -1 on a read error.
qint64 ReadFully(QIODevice* input, unsigned char* buffer, qint64 size)
{
    // A device may return fewer bytes than asked before its end, hence the loop: a short count
    // from here means the end of the data, and the callers rely on that.
    qint64 total = 0;
    while (total < size) {
        const qint64 n = input->read(reinterpret_cast<char*>(buffer) + total, size - total);
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        total += n;
    }
    return total;
}

} // namespace

struct Encryptor::State
{
    crypto_secretstream_xchacha20poly1305_state stream;
    unsigned char plain[kPlainChunk];
    unsigned char sealed[kSealedChunk];
    // Bytes waiting in plain. Between calls it stays below kPlainChunk, since Write seals a full
    // buffer at once.
    qint64 used = 0;
    bool failed = false;
    bool finished = false;
    ~State() { sodium_memzero(this, sizeof *this); }
};

Encryptor::Encryptor(Sink sink) : m_sink(std::move(sink)) {}

Encryptor::~Encryptor() = default;

bool Encryptor::Start(const QString& password, quint64 opsLimit, quint64 memLimit)
{
    // sodium_init returns 1 when the library is already set up, so only a negative result is a
    // failure.
    if (sodium_init() < 0)
        return false;
    m_state.reset(new State);
    Header header{};
    std::memcpy(header, kMagic, kMagicSize);
    qToLittleEndian<quint32>(kFormatVersion, header + kVersionAt);
    qToLittleEndian<quint64>(opsLimit, header + kOpsAt);
    qToLittleEndian<quint64>(memLimit, header + kMemAt);
    randombytes_buf(header + kSaltAt, kSaltSize);
    Keys keys;
    if (!Derive(password, header + kSaltAt, opsLimit, memLimit, &keys) ||
        crypto_secretstream_xchacha20poly1305_init_push(&m_state->stream, header + kStreamHeaderAt,
                                                        keys.stream) != 0) {
        m_state->failed = true;
        return false;
    }
    // The order matters: the password check covers the stream header that init_push has just
    // written, and the checksum covers the password check.
    PasswordCheck(header, keys, header + kPasswordCheckAt);
    Checksum(header, header + kChecksumAt);
    if (!m_sink(reinterpret_cast<const char*>(header), kHeaderSize))
        m_state->failed = true;
    return !m_state->failed;
}

// For 150000 bytes, two chunks of 65536 are sealed here and 18928 bytes wait for Finish. The file
// then has 116 + 2 * 65553 + 18945 = 150167 bytes.
bool Encryptor::Write(const char* data, qint64 size)
{
    if (!m_state || m_state->failed || m_state->finished)
        return false;
    while (size > 0) {
        const qint64 take = qMin(size, kPlainChunk - m_state->used);
        std::memcpy(m_state->plain + m_state->used, data, size_t(take));
        m_state->used += take;
        data += take;
        size -= take;
        if (m_state->used == kPlainChunk && !Seal(false))
            return false;
    }
    return true;
}

bool Encryptor::Finish()
{
    if (!m_state || m_state->failed || m_state->finished)
        return false;
    // Set before sealing, so no second FINAL chunk can follow even if the sink refuses this one.
    // When the stream is an exact multiple of kPlainChunk, the buffer is empty and the last chunk
    // is just the 17 bytes of overhead.
    m_state->finished = true;
    return Seal(true);
}

bool Encryptor::Seal(bool last)
{
    unsigned long long sealedSize = 0;
    crypto_secretstream_xchacha20poly1305_push(&m_state->stream, m_state->sealed, &sealedSize, m_state->plain,
                                               quint64(m_state->used), nullptr, 0,
                                               last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL
                                                    : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
    sodium_memzero(m_state->plain, size_t(m_state->used));
    m_state->used = 0;
    if (!m_sink(reinterpret_cast<const char*>(m_state->sealed), qint64(sealedSize)))
        m_state->failed = true;
    return !m_state->failed;
}

struct Decryptor::State
{
    crypto_secretstream_xchacha20poly1305_state stream;
    // Kept with the stream header for Rewind: the stream state moves on with each chunk and cannot
    // be turned back, only set up anew.
    unsigned char key[kKeySize];
    unsigned char streamHeader[kStreamHeaderSize];
    unsigned char sealed[kSealedChunk];
    unsigned char plain[kPlainChunk];
    qint64 length = 0; // of the decrypted chunk in plain
    qint64 position = 0;
    bool finished = false;
    ~State() { sodium_memzero(this, sizeof *this); }
};

Decryptor::Decryptor(QIODevice* input) : m_input(input) {}

Decryptor::~Decryptor() = default;

Status Decryptor::Open(const QString& password)
{
    // Dropped first, so that after a failed Open no earlier key remains and Read returns -1.
    m_state.reset();
    if (sodium_init() < 0)
        return m_status = Status::Failed;
    Header header{};
    if (!m_input->seek(0) || ReadFully(m_input, header, kHeaderSize) != kHeaderSize ||
        std::memcmp(header, kMagic, kMagicSize) != 0)
        return m_status = Status::Damaged;
    unsigned char checksum[kChecksumSize];
    Checksum(header, checksum);
    const quint32 version = qFromLittleEndian<quint32>(header + kVersionAt);
    const quint64 opsLimit = qFromLittleEndian<quint64>(header + kOpsAt);
    const quint64 memLimit = qFromLittleEndian<quint64>(header + kMemAt);
    // Bounded before anything is derived: a hostile header must not make the reader allocate
    // or compute without end.
    if (sodium_memcmp(checksum, header + kChecksumAt, kChecksumSize) != 0 || version != kFormatVersion ||
        opsLimit < crypto_pwhash_OPSLIMIT_MIN || opsLimit > kMaxOpsLimit ||
        memLimit < crypto_pwhash_MEMLIMIT_MIN || memLimit > kMaxMemLimit)
        return m_status = Status::Damaged;
    Keys keys;
    if (!Derive(password, header + kSaltAt, opsLimit, memLimit, &keys))
        return m_status = Status::Failed;
    unsigned char check[kPasswordCheckSize];
    PasswordCheck(header, keys, check);
    if (sodium_memcmp(check, header + kPasswordCheckAt, kPasswordCheckSize) != 0)
        return m_status = Status::WrongPassword;
    m_state.reset(new State);
    std::memcpy(m_state->key, keys.stream, kKeySize);
    std::memcpy(m_state->streamHeader, header + kStreamHeaderAt, kStreamHeaderSize);
    // Rewind refuses to work unless the status is Ok, so this comes before the call.
    m_status = Status::Ok;
    if (!Rewind())
        return m_status = Status::Damaged;
    return m_status;
}

bool Decryptor::Rewind()
{
    if (!m_state || m_status != Status::Ok || !m_input->seek(kHeaderSize) ||
        crypto_secretstream_xchacha20poly1305_init_pull(&m_state->stream, m_state->streamHeader,
                                                        m_state->key) != 0)
        return false;
    sodium_memzero(m_state->plain, sizeof m_state->plain);
    // Equal values mean that nothing is left to hand out, so the next Read fetches the first
    // chunk.
    m_state->length = m_state->position = 0;
    m_state->finished = false;
    return true;
}

// One call gives at most the rest of one chunk: asked for 100000 bytes at the start of a long
// stream, it returns 65536, so callers loop until 0. Chunks before the last are full, so a
// decrypted length of 0 comes only from an empty last chunk, and the 0 returned for it already
// means the end.
qint64 Decryptor::Read(char* buffer, qint64 max)
{
    if (!m_state || m_status != Status::Ok)
        return -1;
    if (m_state->position == m_state->length) {
        if (m_state->finished)
            return 0;
        if (!NextChunk())
            return -1;
    }
    const qint64 n = qMin(max, m_state->length - m_state->position);
    std::memcpy(buffer, m_state->plain + m_state->position, size_t(n));
    m_state->position += n;
    return n;
}

// Chunks before the last are whole and tagged as messages; the last is tagged FINAL and
// nothing follows it.
bool Decryptor::NextChunk()
{
    // A file cut exactly between two chunks gives 0 bytes here, fewer than the 17 an empty chunk
    // takes, so a lost last chunk is noticed.
    const qint64 size = ReadFully(m_input, m_state->sealed, kSealedChunk);
    if (size < kChunkOverhead)
        return Fail(Status::Damaged);
    unsigned long long length = 0;
    unsigned char tag = 0;
    if (crypto_secretstream_xchacha20poly1305_pull(&m_state->stream, m_state->plain, &length, &tag,
                                                   m_state->sealed, quint64(size), nullptr, 0) != 0)
        return Fail(Status::Damaged);
    if (tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL) {
        // Bytes after a short last chunk were read along with it and made the pull above fail.
        // This probe finds those that follow a last chunk of full length.
        unsigned char after;
        if (ReadFully(m_input, &after, 1) != 0)
            return Fail(Status::Damaged);
        m_state->finished = true;
    } else if (tag != crypto_secretstream_xchacha20poly1305_TAG_MESSAGE || size != kSealedChunk) {
        return Fail(Status::Damaged);
    }
    m_state->length = qint64(length);
    m_state->position = 0;
    return true;
}

// The status stays until the next Open, so from here on Read gives -1 and Rewind false. It returns
// false so that NextChunk can record the cause and leave in one statement.
bool Decryptor::Fail(Status status)
{
    m_status = status;
    if (m_state)
        sodium_memzero(m_state->plain, sizeof m_state->plain);
    return false;
}

} // namespace BackupCipher
