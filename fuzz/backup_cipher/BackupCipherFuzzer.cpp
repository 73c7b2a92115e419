// The encrypted backup reader on arbitrary bytes: the header parse, the key derivation within
// its bounds and every chunk. The first byte picks how the rest is read: as it is, or with the
// header's checksum made whole again (as a writer that means harm would), so that the bounds
// of the Argon2 cost and the password check are reached too. Whatever the bytes, the reader
// gives no more plain bytes than the file holds, fails for good once it failed, ends only at a
// whole stream, and reads the same stream again after a rewind.
#include "BackupCipher.h"
#include "FuzzSupport.h"

#include <QBuffer>

#include <sodium.h>

#include <cstdint>

namespace {

// The password of the seeds.
const QString kPassword = QStringLiteral("fuzz");

// Reads the whole plain stream in reads of varying sizes; the last result (0 or -1) is kept.
QByteArray ReadAll(BackupCipher::Decryptor& decryptor, qint64* last)
{
    QByteArray plain;
    char buffer[8192];
    qint64 step = 1;
    qint64 n;
    while ((n = decryptor.Read(buffer, step)) > 0) {
        FuzzSupport::Check(n <= step, "a read gives at most what was asked");
        plain.append(buffer, int(n));
        step = step * 3 % qint64(sizeof buffer) + 1;
    }
    *last = n;
    return plain;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace FuzzSupport;
    if (size < 1)
        return 0;
    Check(sodium_init() >= 0, "libsodium starts");
    const bool reseal = data[0] & 1;
    QByteArray bytes(reinterpret_cast<const char*>(data) + 1, int(size - 1));
    if (reseal && bytes.size() >= BackupCipher::kHeaderSize) {
        constexpr int kChecksumSize = 16;
        auto* header = reinterpret_cast<unsigned char*>(bytes.data());
        crypto_generichash(header + BackupCipher::kHeaderSize - kChecksumSize, kChecksumSize, header,
                           BackupCipher::kHeaderSize - kChecksumSize, nullptr, 0);
    }
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    BackupCipher::Decryptor decryptor(&input);
    const BackupCipher::Status opened = decryptor.Open(kPassword);
    if (opened != BackupCipher::Status::Ok) {
        char byte;
        Check(decryptor.Read(&byte, 1) == -1, "a stream that did not open gives nothing");
        Check(decryptor.status() == opened, "the status stays what the open said");
        return 0;
    }
    Check(bytes.size() >= BackupCipher::kHeaderSize, "an opened stream has a whole header");
    qint64 last = 0;
    const QByteArray plain = ReadAll(decryptor, &last);
    Check(plain.isEmpty() ||
              plain.size() <= bytes.size() - BackupCipher::kHeaderSize - BackupCipher::kChunkOverhead,
          "no more plain bytes than the file holds");
    if (last < 0) {
        Check(decryptor.status() == BackupCipher::Status::Damaged, "a failed chunk is damage");
        char byte;
        Check(decryptor.Read(&byte, 1) == -1, "a failed stream stays failed");
        return 0;
    }
    Check(decryptor.status() == BackupCipher::Status::Ok, "a whole stream ends well");
    // Whole: every chunk but the last was full, so the sizes add up exactly.
    const qint64 chunks = plain.size() / BackupCipher::kPlainChunk + 1;
    Check(bytes.size() == BackupCipher::kHeaderSize + plain.size() + chunks * BackupCipher::kChunkOverhead,
          "a whole stream is its chunks and nothing more");
    Check(decryptor.Rewind(), "a whole stream rewinds");
    qint64 again = 0;
    Check(ReadAll(decryptor, &again) == plain && again == 0, "the same stream after a rewind");
    return 0;
}
