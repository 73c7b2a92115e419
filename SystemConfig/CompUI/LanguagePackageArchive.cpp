#include "LanguagePackageArchive.h"

#include "ParentBoundProcess.h"
#include "QCommon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <limits>

namespace {

constexpr int kArchiverTimeoutMs = 10 * 60 * 1000;
constexpr qint64 kMiB = 1024 * 1024;
const char kStagingPrefix[] = ".import-";

QString tr(const char* text)
{
    return QCoreApplication::translate("LanguagePackageArchive", text);
}

struct ArchiverRun
{
    bool bStarted = false;
    int exitCode = -1;
    QByteArray output;
};

ArchiverRun runArchiver(const QString& program, const QStringList& arguments)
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
bool splitListingLine(const QString& line, QString* key, QString* value)
{
    const int separator = line.indexOf(QStringLiteral(" = "));
    if (separator <= 0)
        return false;
    *key = line.left(separator);
    *value = line.mid(separator + 3);
    return true;
}

// The type letter of the Unix mode the listing shows ("-rw-r--r--", "lrwxrwxrwx"); null when none.
QChar unixFileType(const QString& attributes)
{
    static const QRegularExpression mode(QStringLiteral("(?:^|\\s)([-dlcbps0?])[rwxsStT-]{9}(?:\\s|$)"));
    const QRegularExpressionMatch match = mode.match(attributes);
    return match.hasMatch() ? match.captured(1).at(0) : QChar();
}

// The Windows attribute letters the listing shows first ("D", "RDA", "A").
bool hasFolderAttribute(const QString& attributes)
{
    static const QRegularExpression letters(QStringLiteral("^[A-Z_]+(?:\\s|$)"));
    const QRegularExpressionMatch match = letters.match(attributes);
    return match.hasMatch() && match.captured(0).contains(QLatin1Char('D'));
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
    const ArchiverRun run = runArchiver(
        program, {QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-p") + password, packagePath});
    if (!run.bStarted) {
        listing.strError = tr("The archiver \"%1\" cannot be started.").arg(program);
        return listing;
    }
    if (run.exitCode != 0) {
        listing.strError = tr("The package is damaged or its password is wrong.");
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
                tr("The package holds a file outside its folder (\"%1\") and is refused.").arg(entry.path);
            return false;
        }
        // A link could point anywhere, whatever the archiver would make of it.
        if (entry.bLink) {
            listing.strError = tr("The package holds a link (\"%1\") and is refused.").arg(entry.path);
            return false;
        }
        if (!entry.bFolder) {
            // "." or "a/.." name the target folder itself, never a file in it.
            if (QDir::cleanPath(QString(entry.path).replace(QLatin1Char('\\'), QLatin1Char('/'))) ==
                QLatin1String(".")) {
                listing.strError = tr("The package holds a file outside its folder (\"%1\") and is refused.")
                                       .arg(entry.path);
                return false;
            }
            if (!entry.bSizeKnown) {
                listing.strError = tr("The size of \"%1\" in the package is not known.").arg(entry.path);
                return false;
            }
            listing.files << entry.path;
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
        if (!inEntries || !splitListingLine(line, &key, &value))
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
            const QChar type = unixFileType(value);
            entry.bFolder = entry.bFolder || type == QLatin1Char('d') || hasFolderAttribute(value);
            entry.bLink = entry.bLink || type == QLatin1Char('l');
        } else if (key == QLatin1String("Symbolic Link") || key == QLatin1String("Hard Link") ||
                   key == QLatin1String("Link")) {
            entry.bLink = entry.bLink || !value.trimmed().isEmpty();
        }
    }
    if (!finishEntry())
        return listing;
    if (listing.files.isEmpty()) {
        listing.strError = tr("The package holds no files.");
        return listing;
    }
    listing.bSucceeded = true;
    return listing;
}

void LanguagePackageArchive::RemoveLeftoverStaging(const QString& targetDir)
{
    // An import that was killed leaves its staging folder; one import runs at a time.
    const QFileInfoList leftovers = QDir(targetDir).entryInfoList(
        {QString::fromLatin1(kStagingPrefix) + QLatin1Char('*')},
        QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& leftover : leftovers) {
        if (leftover.isDir() && !leftover.isSymLink())
            QDir(leftover.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(leftover.absoluteFilePath());
    }
}

void LanguagePackageArchive::RemoveFiles(const QStringList& files)
{
    for (const QString& file : files) {
        QFile::remove(file);
        QDir().rmdir(QFileInfo(file).absolutePath()); // only when it is left empty
    }
}

LanguagePackageArchive::Result
LanguagePackageArchive::UnZipPackage(const QString& packagePath, const QString& targetDir,
                                     const QString& program, const QString& password, qint64 maxUnpackedBytes)
{
    Result result;
    const Listing listing = ListEntries(packagePath, program, password);
    if (!listing.bSucceeded) {
        result.strError = listing.strError;
        return result;
    }
    // A small package may unpack to gigabytes.
    if (listing.unpackedBytes > maxUnpackedBytes) {
        result.strError = tr("The package unpacks to %1 MiB, more than the %2 MiB allowed.")
                              .arg((listing.unpackedBytes + kMiB - 1) / kMiB)
                              .arg(maxUnpackedBytes / kMiB);
        return result;
    }

    QDir target(targetDir);
    if (target.exists())
        target.rmpath(targetDir); // removes the folder only when it is empty
    if (!target.exists() && !QDir().mkpath(targetDir)) {
        result.strError = tr("The folder \"%1\" cannot be created.").arg(QDir::toNativeSeparators(targetDir));
        return result;
    }
    RemoveLeftoverStaging(targetDir);
    const qint64 freeMiB = QCommon::GetDiskFreeSpaceMB(targetDir);
    if (freeMiB >= 0 && listing.unpackedBytes > freeMiB * kMiB) {
        result.strError = tr("The package unpacks to %1 MiB, but only %2 MiB are free in \"%3\".")
                              .arg((listing.unpackedBytes + kMiB - 1) / kMiB)
                              .arg(freeMiB)
                              .arg(QDir::toNativeSeparators(targetDir));
        return result;
    }

    QTemporaryDir staging(target.filePath(QString::fromLatin1(kStagingPrefix) + QStringLiteral("XXXXXX")));
    if (!staging.isValid()) {
        result.strError = tr("The folder \"%1\" cannot be written.").arg(QDir::toNativeSeparators(targetDir));
        return result;
    }
    const ArchiverRun run =
        runArchiver(program, {QStringLiteral("x"), packagePath, QStringLiteral("-p") + password,
                              QStringLiteral("-o") + staging.path(), QStringLiteral("-Y")});
    if (!run.bStarted) {
        result.strError = tr("The archiver \"%1\" cannot be started.").arg(program);
        return result;
    }
    if (run.exitCode != 0) {
        result.strError = tr("The package is damaged or its password is wrong.");
        return result;
    }

    const QDir stagingDir(staging.path());
    for (const QString& relative : listing.files) {
        const QFileInfo unpacked(stagingDir.filePath(relative));
        if (!unpacked.isFile() || unpacked.isSymLink()) {
            result.strError = tr("The package did not unpack completely.");
            return result;
        }
    }
    for (const QString& relative : listing.files) {
        const QString destination = target.filePath(relative);
        QDir().mkpath(QFileInfo(destination).absolutePath());
        QFile::remove(destination);
        if (!QFile::rename(stagingDir.filePath(relative), destination)) {
            result.strError =
                tr("The file \"%1\" cannot be written.").arg(QDir::toNativeSeparators(destination));
            return result;
        }
        result.files << QFileInfo(destination).absoluteFilePath();
    }
    result.bSucceeded = true;
    return result;
}
