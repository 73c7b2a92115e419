// The archiver's listing of a language package, as arbitrary archiver output: whatever it
// says, the files let through are relative paths inside the target folder, each with a size
// that is never negative, and their sizes add up.
#include "FuzzSupport.h"
#include "LanguagePackageArchive.h"

#include <cstdint>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace FuzzSupport;
    Start();
    const QByteArray output(reinterpret_cast<const char*>(data), int(size));
    const LanguagePackageArchive::Listing listing = LanguagePackageArchive::ParseListing(output);
    Check(listing.unpackedBytes >= 0, "the unpacked size is never negative");
    if (!listing.bSucceeded) {
        Check(!listing.strError.isEmpty(), "a refused listing says why");
        return 0;
    }
    Check(!listing.files.isEmpty(), "an accepted listing names files");
    Check(listing.sizes.size() == listing.files.size(), "every file has its listed size");
    qint64 total = 0;
    for (const qint64 size : listing.sizes) {
        Check(size >= 0, "a listed size is never negative");
        total = size > std::numeric_limits<qint64>::max() - total ? std::numeric_limits<qint64>::max()
                                                                  : total + size;
    }
    Check(total == listing.unpackedBytes, "the sizes add up to the unpacked size");
    for (const QString& file : listing.files) {
        Check(LanguagePackageArchive::IsInsideTarget(file), "every file stays inside the target");
        // The target folder is joined with the path as it is: it must not climb out of it.
        const QString target = QStringLiteral("/target");
        const QString joined = QDir::cleanPath(
            QDir(target).filePath(QString(file).replace(QLatin1Char('\\'), QLatin1Char('/'))));
        if (!joined.startsWith(target + QLatin1Char('/'))) {
            std::fprintf(stderr, "entry \"%s\" lands on \"%s\"\n", qUtf8Printable(file),
                         qUtf8Printable(joined));
            Fail("a joined path stays below the target");
        }
    }
    return 0;
}
