#include "LanguagePackageArchive.h"

#include "ClientPaths.h"
#include "ParentBoundProcess.h"
#include "QCommon.h"
#include "SafeFileIO.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QVector>

#include <limits>

#ifdef Q_OS_UNIX
#include <cstdio>
#endif

namespace {

constexpr int kArchiverTimeoutMs = 10 * 60 * 1000;
constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kChunk = 64 * 1024;
const char kStagingPrefix[] = ".import-";
// In the staging folder: the unpacked files, and the files of the target they replace.
const char kUnpackedFolder[] = "unpacked";
const char kReplacedFolder[] = "replaced";

// The texts of this unit, in the class's translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(LanguagePackageArchive)
};

struct ArchiverRun
{
    bool bStarted = false;
    int exitCode = -1;
    QByteArray output;
};

ArchiverRun RunArchiver(const QString& program, const QStringList& arguments)
{
    ParentBoundProcess archiver;
    archiver.setProgram(program);
    archiver.setArguments(arguments);
    // A wrong password must fail, not wait for an answer on the console.
    archiver.setStandardInputFile(QProcess::nullDevice());
    archiver.setProcessChannelMode(QProcess::MergedChannels);
    archiver.start();
    ArchiverRun run;
    if (!archiver.waitForStarted())
        return run;
    run.bStarted = true;
    if (!archiver.waitForFinished(kArchiverTimeoutMs)) {
        archiver.kill();
        archiver.waitForFinished();
        return run;
    }
    run.output = archiver.readAll();
    if (archiver.exitStatus() == QProcess::NormalExit)
        run.exitCode = archiver.exitCode();
    return run;
}

// One "Key = Value" line of the archiver's technical listing; an empty value ends in " = ".
bool SplitListingLine(const QString& line, QString* key, QString* value)
{
    const int separator = line.indexOf(QStringLiteral(" = "));
    if (separator <= 0)
        return false;
    *key = line.left(separator);
    *value = line.mid(separator + 3);
    return true;
}

// The type letter of the Unix mode the listing shows ("-rw-r--r--", "lrwxrwxrwx"); null when none.
QChar UnixFileType(const QString& attributes)
{
    static const QRegularExpression mode(QStringLiteral("(?:^|\\s)([-dlcbps0?])[rwxsStT-]{9}(?:\\s|$)"));
    const QRegularExpressionMatch match = mode.match(attributes);
    return match.hasMatch() ? match.captured(1).at(0) : QChar();
}

// The Windows attribute letters the listing shows first ("D", "RDA", "A").
bool HasFolderAttribute(const QString& attributes)
{
    static const QRegularExpression letters(QStringLiteral("^[A-Z_]+(?:\\s|$)"));
    const QRegularExpressionMatch match = letters.match(attributes);
    return match.hasMatch() && match.captured(0).contains(QLatin1Char('D'));
}

QString NativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The entry path as the target folder will see it: "/" separators, no "." or empty parts.
QString CleanEntryPath(const QString& entryPath)
{
    return QDir::cleanPath(QString(entryPath).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// The name the archiver is given for the package. On Linux it is the file the client has
// already opened and checked, so a package swapped for a FIFO or a link afterwards is not read.
QString ArchiverInputOf(const QFile& package)
{
#ifdef Q_OS_LINUX
    const QString opened =
        QStringLiteral("/proc/%1/fd/%2").arg(QCoreApplication::applicationPid()).arg(package.handle());
    if (QFileInfo::exists(opened))
        return opened;
#endif
    return package.fileName();
}

// Renames a file or link without following it; the new name must be free.
bool MoveEntry(const QString& from, const QString& to)
{
#ifdef Q_OS_UNIX
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#else
    return QFile::rename(from, to);
#endif
}

enum class StreamEnd
{
    Done,
    NotStarted,
    Failed,     // the archiver failed, was killed or did not end in time
    OverLimit,  // more bytes than the room left
    WriteFailed // the disk refused a write; the file's error says why
};

// Runs the archiver and writes what it puts out into the file, never more than room bytes:
// the archiver is killed as soon as its output would pass them.
StreamEnd StreamArchiver(const QString& program, const QStringList& arguments, QFileDevice* out, qint64 room,
                         qint64* written)
{
    ParentBoundProcess archiver;
    archiver.setProgram(program);
    archiver.setArguments(arguments);
    archiver.setStandardInputFile(QProcess::nullDevice());
    archiver.setStandardErrorFile(QProcess::nullDevice());
    archiver.setReadChannel(QProcess::StandardOutput);
    archiver.start(QIODevice::ReadOnly);
    if (!archiver.waitForStarted())
        return StreamEnd::NotStarted;
    const auto stop = [&archiver](StreamEnd end) {
        archiver.kill();
        archiver.waitForFinished();
        return end;
    };
    const QDeadlineTimer deadline(kArchiverTimeoutMs);
    QByteArray chunk(int(kChunk), Qt::Uninitialized);
    for (;;) {
        const qint64 n = archiver.read(chunk.data(), kChunk);
        if (n > 0) {
            if (n > room - *written)
                return stop(StreamEnd::OverLimit);
            if (!SafeFileIO::WriteAll(out, chunk.constData(), n))
                return stop(StreamEnd::WriteFailed);
            *written += n;
            continue;
        }
        // Once the archiver has ended, the end of its output reads as -1.
        if (archiver.state() == QProcess::NotRunning)
            break;
        if (n < 0)
            return stop(StreamEnd::Failed);
        const int wait = int(qBound<qint64>(0, deadline.remainingTime(), kArchiverTimeoutMs));
        if (!archiver.waitForReadyRead(wait) && archiver.state() != QProcess::NotRunning)
            return stop(StreamEnd::Failed); // no output in time
    }
    return archiver.exitStatus() == QProcess::NormalExit && archiver.exitCode() == 0 ? StreamEnd::Done
                                                                                     : StreamEnd::Failed;
}

// Moves staged files into the target folder one by one, keeping what each replaces and every
// folder it creates, so that Undo leaves the target as it was.
class Placement
{
public:
    Placement(const QString& targetDir, const QString& asideDir) : m_target(targetDir), m_aside(asideDir) {}

    bool Place(const QString& staged, const QString& relative, QString* error)
    {
        const QString destination = m_target.filePath(relative);
        if (!MakeParents(relative, error))
            return false;
        Move move{destination, QString()};
        if (SafeFileIO::Exists(destination)) {
            // A folder of the same name holds files of its own; it is not replaced.
            if (SafeFileIO::IsRealFolder(destination) || !MakeOwnerOnlyPath(m_aside)) {
                *error = Texts::tr("The file \"%1\" cannot be written.").arg(NativePath(destination));
                return false;
            }
            move.aside = QDir(m_aside).filePath(QString::number(m_moves.size()));
            if (!MoveEntry(destination, move.aside)) {
                *error = Texts::tr("The file \"%1\" cannot be written.").arg(NativePath(destination));
                return false;
            }
        }
        if (!MoveEntry(staged, destination)) {
            if (!move.aside.isEmpty())
                MoveEntry(move.aside, destination);
            *error = Texts::tr("The file \"%1\" cannot be written.").arg(NativePath(destination));
            return false;
        }
        m_moves << move;
        return true;
    }

    void Undo()
    {
        for (auto it = m_moves.crbegin(); it != m_moves.crend(); ++it) {
            SafeFileIO::RemoveTree(it->destination);
            if (!it->aside.isEmpty())
                MoveEntry(it->aside, it->destination);
        }
        for (auto it = m_createdFolders.crbegin(); it != m_createdFolders.crend(); ++it)
            QDir().rmdir(*it);
        m_moves.clear();
        m_createdFolders.clear();
    }

    QStringList Placed() const
    {
        QStringList files;
        for (const Move& move : m_moves)
            files << QFileInfo(move.destination).absoluteFilePath();
        return files;
    }

private:
    // Each folder on the way is a real folder (a link there is not gone through) or is made.
    bool MakeParents(const QString& relative, QString* error)
    {
        const QStringList parts = relative.split(QLatin1Char('/'));
        QString folder = m_target.path();
        for (int i = 0; i + 1 < parts.size(); ++i) {
            folder += QLatin1Char('/') + parts.at(i);
            if (SafeFileIO::IsRealFolder(folder))
                continue;
            if (SafeFileIO::Exists(folder) || !MakeOwnerOnlyPath(folder)) {
                *error = Texts::tr("The folder \"%1\" cannot be written.").arg(NativePath(folder));
                return false;
            }
            m_createdFolders << folder;
        }
        return true;
    }

    struct Move
    {
        QString destination;
        QString aside; // where the file it replaced waits; empty when there was none
    };
    const QDir m_target;
    const QString m_aside;
    QVector<Move> m_moves;
    QStringList m_createdFolders;
};

// How many bytes the unpacked files may take in all, and what the operator is told when the
// package would take more.
struct Room
{
    qint64 bytes = 0;
    QString strExceeded;
};

// Unpacks one entry through the archiver's output into staged with a checked write, adding its
// bytes to written and never passing the room; empty, or why not. shownAs names the file for
// the operator.
QString UnpackEntry(const QString& program, const QString& password, const QString& package,
                    const QString& entry, qint64 listedSize, const QString& staged, const QString& shownAs,
                    const Room& room, qint64* written)
{
    const auto cannotWrite = [&](const QFileDevice& file) {
        return Texts::tr("The file \"%1\" cannot be written (%2).")
            .arg(NativePath(shownAs), file.errorString());
    };
    if (!MakeOwnerOnlyPath(QFileInfo(staged).path()))
        return Texts::tr("The folder \"%1\" cannot be written.").arg(NativePath(QFileInfo(shownAs).path()));
    QSaveFile file(staged);
    if (!SafeFileIO::OpenForSave(&file))
        return cannotWrite(file);
    const qint64 before = *written;
    // -spd: the entry is a name, not a wildcard; "--": nothing after it is a switch.
    const StreamEnd end =
        StreamArchiver(program,
                       {QStringLiteral("x"), QStringLiteral("-so"), QStringLiteral("-spd"),
                        QStringLiteral("-p") + password, QStringLiteral("--"), package, entry},
                       &file, room.bytes, written);
    switch (end) {
    case StreamEnd::Done:
        break;
    case StreamEnd::NotStarted:
        return Texts::tr("The archiver \"%1\" cannot be started.").arg(program);
    case StreamEnd::Failed:
        return Texts::tr("The package is damaged or its password is wrong.");
    case StreamEnd::OverLimit:
        return room.strExceeded;
    case StreamEnd::WriteFailed:
        return cannotWrite(file);
    }
    const qint64 size = *written - before;
    if (size < listedSize)
        return Texts::tr("The package did not unpack completely.");
    if (size > listedSize)
        return Texts::tr("\"%1\" in the package is larger than its listing says; the package is refused.")
            .arg(entry);
    return SafeFileIO::Commit(&file) ? QString() : cannotWrite(file);
}

} // namespace

QString LanguagePackageArchive::LanguageNameOf(const QString& packagePath)
{
    // Only the file name counts: folders on the way ("/home/john_doe/...") may hold "_" too.
    const QString name = QFileInfo(packagePath).fileName();
    const int underscore = name.lastIndexOf(QLatin1Char('_'));
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const int start = underscore + 1; // no "_" starts at the beginning
    const int end = dot >= start ? dot : name.size();
    return name.mid(start, end - start);
}

bool LanguagePackageArchive::IsInsideTarget(const QString& entryPath)
{
    if (entryPath.isEmpty())
        return false;
    QString path = entryPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    // A leading ":" makes Qt read the path as one of its resources, not a file in the target.
    if (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char(':')) ||
        drive.match(path).hasMatch())
        return false;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return !parts.isEmpty() && !parts.contains(QStringLiteral(".."));
}

LanguagePackageArchive::Listing LanguagePackageArchive::ListEntries(const QString& packagePath,
                                                                    const QString& program,
                                                                    const QString& password)
{
    Listing listing;
    const ArchiverRun run = RunArchiver(
        program, {QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-p") + password, packagePath});
    if (!run.bStarted) {
        listing.strError = Texts::tr("The archiver \"%1\" cannot be started.").arg(program);
        return listing;
    }
    if (run.exitCode != 0) {
        listing.strError = Texts::tr("The package is damaged or its password is wrong.");
        return listing;
    }
    return ParseListing(run.output);
}

LanguagePackageArchive::Listing LanguagePackageArchive::ParseListing(const QByteArray& output)
{
    Listing listing;
    // Technical listing: one "Key = Value" block per entry after the "----------" line.
    struct Entry
    {
        QString path;
        bool bFolder = false;
        bool bLink = false;
        bool bSizeKnown = false;
        qint64 size = 0;
    };
    bool inEntries = false;
    bool seenEntry = false;
    Entry entry;
    auto finishEntry = [&]() -> bool {
        if (!seenEntry)
            return true;
        if (!IsInsideTarget(entry.path)) {
            listing.strError =
                Texts::tr("The package holds a file outside its folder (\"%1\") and is refused.")
                    .arg(entry.path);
            return false;
        }
        // A link could point anywhere, whatever the archiver would make of it.
        if (entry.bLink) {
            listing.strError = Texts::tr("The package holds a link (\"%1\") and is refused.").arg(entry.path);
            return false;
        }
        if (!entry.bFolder) {
            // "." or "a/.." name the target folder itself, never a file in it.
            if (QDir::cleanPath(QString(entry.path).replace(QLatin1Char('\\'), QLatin1Char('/'))) ==
                QLatin1String(".")) {
                listing.strError =
                    Texts::tr("The package holds a file outside its folder (\"%1\") and is refused.")
                        .arg(entry.path);
                return false;
            }
            if (!entry.bSizeKnown) {
                listing.strError =
                    Texts::tr("The size of \"%1\" in the package is not known.").arg(entry.path);
                return false;
            }
            listing.files << entry.path;
            listing.sizes << entry.size;
            // Sizes near the limit of the type must not wrap around to a small total.
            listing.unpackedBytes = entry.size > std::numeric_limits<qint64>::max() - listing.unpackedBytes
                                        ? std::numeric_limits<qint64>::max()
                                        : listing.unpackedBytes + entry.size;
        }
        entry = Entry();
        seenEntry = false;
        return true;
    };
    const QStringList lines = QString::fromLocal8Bit(output).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QStringLiteral("----------"))) {
            inEntries = true;
            continue;
        }
        QString key;
        QString value;
        if (!inEntries || !SplitListingLine(line, &key, &value))
            continue;
        if (key == QLatin1String("Path")) {
            if (!finishEntry())
                return listing;
            entry.path = value;
            seenEntry = true;
        } else if (key == QLatin1String("Folder")) {
            entry.bFolder = entry.bFolder || value == QLatin1String("+");
        } else if (key == QLatin1String("Size")) {
            entry.size = value.trimmed().toLongLong(&entry.bSizeKnown);
            entry.bSizeKnown = entry.bSizeKnown && entry.size >= 0;
        } else if (key == QLatin1String("Attributes") || key == QLatin1String("Mode")) {
            const QChar type = UnixFileType(value);
            entry.bFolder = entry.bFolder || type == QLatin1Char('d') || HasFolderAttribute(value);
            entry.bLink = entry.bLink || type == QLatin1Char('l');
        } else if (key == QLatin1String("Symbolic Link") || key == QLatin1String("Hard Link") ||
                   key == QLatin1String("Link")) {
            entry.bLink = entry.bLink || !value.trimmed().isEmpty();
        }
    }
    if (!finishEntry())
        return listing;
    if (listing.files.isEmpty()) {
        listing.strError = Texts::tr("The package holds no files.");
        return listing;
    }
    listing.bSucceeded = true;
    return listing;
}

void LanguagePackageArchive::RemoveLeftoverStaging(const QString& targetDir)
{
    // An import that was killed leaves its staging folder; one import runs at a time.
    const QStringList leftovers =
        QDir(targetDir).entryList({QString::fromLatin1(kStagingPrefix) + QLatin1Char('*')},
                                  QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& leftover : leftovers)
        SafeFileIO::RemoveTree(QDir(targetDir).filePath(leftover));
}

QString LanguagePackageArchive::OwnLanguagePaths(const Listing& listing, const QString& language,
                                                 QStringList* relatives)
{
    // Only the package's own language: it must not replace the files of another one.
    QSet<QString> seen;
    for (const QString& file : listing.files) {
        const QString relative = CleanEntryPath(file);
        if (language.isEmpty() || !relative.startsWith(language + QLatin1Char('/')))
            return Texts::tr(
                       "The package holds \"%1\", which is not in the folder of its language \"%2\", and is "
                       "refused.")
                .arg(file, language);
        if (seen.contains(relative))
            return Texts::tr("The package holds \"%1\" more than once and is refused.").arg(file);
        seen.insert(relative);
        *relatives << relative;
    }
    return QString();
}

QString LanguagePackageArchive::CheckPackageFile(const QString& packagePath)
{
    QFile package;
    switch (SafeFileIO::OpenRegular(&package, packagePath)) {
    case SafeFileIO::ReadStatus::Ok:
        return QString();
    case SafeFileIO::ReadStatus::NotRegular:
        return Texts::tr("The package \"%1\" is not a regular file and is refused.")
            .arg(NativePath(packagePath));
    default:
        return Texts::tr("The package \"%1\" cannot be read.").arg(NativePath(packagePath));
    }
}

LanguagePackageArchive::Result
LanguagePackageArchive::UnZipPackage(const QString& packagePath, const QString& targetDir,
                                     const QString& program, const QString& password, qint64 maxUnpackedBytes)
{
    return UnZipPackage(packagePath, targetDir, program, password, maxUnpackedBytes, {});
}

LanguagePackageArchive::Result
LanguagePackageArchive::UnZipPackage(const QString& packagePath, const QString& targetDir,
                                     const QString& program, const QString& password, qint64 maxUnpackedBytes,
                                     const std::function<QString()>& complete)
{
    Result result;
    // Held open to the end: the archiver reads this very file where the platform allows it.
    QFile package;
    if (SafeFileIO::OpenRegular(&package, packagePath) != SafeFileIO::ReadStatus::Ok) {
        result.strError = CheckPackageFile(packagePath);
        if (result.strError.isEmpty())
            result.strError = Texts::tr("The package \"%1\" cannot be read.").arg(NativePath(packagePath));
        return result;
    }
    const QString archiverInput = ArchiverInputOf(package);
    const Listing listing = ListEntries(archiverInput, program, password);
    if (!listing.bSucceeded) {
        result.strError = listing.strError;
        return result;
    }
    QStringList relatives;
    result.strError = OwnLanguagePaths(listing, LanguageNameOf(packagePath), &relatives);
    if (!result.strError.isEmpty())
        return result;
    // A small package may unpack to gigabytes.
    if (listing.unpackedBytes > maxUnpackedBytes) {
        result.strError = Texts::tr("The package unpacks to %1 MiB, more than the %2 MiB allowed.")
                              .arg((listing.unpackedBytes + kMiB - 1) / kMiB)
                              .arg(maxUnpackedBytes / kMiB);
        return result;
    }

    const bool targetWasThere = QFileInfo(targetDir).isDir();
    if (!targetWasThere && !MakeOwnerOnlyPath(targetDir)) {
        result.strError = Texts::tr("The folder \"%1\" cannot be created.").arg(NativePath(targetDir));
        return result;
    }
    const auto removeMadeTarget = qScopeGuard([&] {
        if (!result.bSucceeded && !targetWasThere)
            QDir().rmdir(targetDir); // only when nothing else came meanwhile
    });
    const QDir target(targetDir);
    RemoveLeftoverStaging(targetDir);
    const qint64 freeMiB = QCommon::GetDiskFreeSpaceMB(targetDir);
    if (freeMiB >= 0 && listing.unpackedBytes > freeMiB * kMiB) {
        result.strError = Texts::tr("The package unpacks to %1 MiB, but only %2 MiB are free in \"%3\".")
                              .arg((listing.unpackedBytes + kMiB - 1) / kMiB)
                              .arg(freeMiB)
                              .arg(NativePath(targetDir));
        return result;
    }

    QTemporaryDir staging(target.filePath(QString::fromLatin1(kStagingPrefix) + QStringLiteral("XXXXXX")));
    staging.setAutoRemove(false); // removed without following links, below
    const auto removeStaging = qScopeGuard([&staging] {
        if (staging.isValid())
            SafeFileIO::RemoveTree(staging.path());
    });
    if (!staging.isValid()) {
        result.strError = Texts::tr("The folder \"%1\" cannot be written.").arg(NativePath(targetDir));
        return result;
    }

    // The listing only says what the package claims: the limits hold for the bytes written.
    Room room;
    if (freeMiB >= 0 && freeMiB * kMiB < maxUnpackedBytes) {
        room.bytes = freeMiB * kMiB;
        room.strExceeded = Texts::tr("The package \"%1\" unpacks to more than the %2 MiB free in \"%3\".")
                               .arg(NativePath(packagePath))
                               .arg(freeMiB)
                               .arg(NativePath(targetDir));
    } else {
        room.bytes = maxUnpackedBytes;
        room.strExceeded = Texts::tr("The package \"%1\" unpacks to more than the %2 MiB allowed.")
                               .arg(NativePath(packagePath))
                               .arg(maxUnpackedBytes / kMiB);
    }
    const QDir stagingDir(QDir(staging.path()).filePath(QLatin1String(kUnpackedFolder)));
    qint64 written = 0;
    for (int i = 0; i < relatives.size(); ++i) {
        result.strError = UnpackEntry(program, password, archiverInput, listing.files.at(i),
                                      listing.sizes.at(i), stagingDir.filePath(relatives.at(i)),
                                      target.filePath(relatives.at(i)), room, &written);
        if (!result.strError.isEmpty())
            return result;
    }

    Placement placement(targetDir, QDir(staging.path()).filePath(QLatin1String(kReplacedFolder)));
    for (const QString& relative : relatives) {
        if (!placement.Place(stagingDir.filePath(relative), relative, &result.strError)) {
            placement.Undo();
            return result;
        }
    }
    if (complete) {
        result.strError = complete();
        if (!result.strError.isEmpty()) {
            placement.Undo();
            return result;
        }
    }
    result.files = placement.Placed();
    result.bSucceeded = true;
    return result;
}
