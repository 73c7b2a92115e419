#include "LanguagePackageArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

constexpr int kArchiverTimeoutMs = 10 * 60 * 1000;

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
    QProcess archiver;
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

} // namespace

QString LanguagePackageArchive::LanguageNameOf(const QString& packagePath)
{
    const int underscore = packagePath.lastIndexOf(QLatin1Char('_'));
    const int dot = packagePath.lastIndexOf(QLatin1Char('.'));
    const int start = underscore + 1; // no "_" starts at the beginning
    const int end = dot >= start ? dot : packagePath.size();
    return packagePath.mid(start, end - start);
}

bool LanguagePackageArchive::IsInsideTarget(const QString& entryPath)
{
    if (entryPath.isEmpty())
        return false;
    QString path = entryPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (path.startsWith(QLatin1Char('/')) || drive.match(path).hasMatch())
        return false;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return !parts.contains(QStringLiteral(".."));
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
    // Technical listing: one "Key = Value" block per entry after the "----------" line.
    bool inEntries = false;
    QString path;
    bool isFolder = false;
    auto finishEntry = [&] {
        if (!path.isEmpty() && !isFolder)
            listing.files << path;
        path.clear();
        isFolder = false;
    };
    const QStringList lines = QString::fromLocal8Bit(run.output).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QStringLiteral("----------"))) {
            inEntries = true;
            continue;
        }
        if (!inEntries)
            continue;
        if (line.startsWith(QStringLiteral("Path = "))) {
            finishEntry();
            path = line.mid(7);
            if (!IsInsideTarget(path)) {
                listing.strError =
                    tr("The package holds a file outside its folder (\"%1\") and is refused.").arg(path);
                return listing;
            }
        } else if (line == QStringLiteral("Folder = +") ||
                   (line.startsWith(QStringLiteral("Attributes = ")) &&
                    line.mid(13).startsWith(QLatin1Char('D')))) {
            isFolder = true;
        }
    }
    finishEntry();
    if (listing.files.isEmpty()) {
        listing.strError = tr("The package holds no files.");
        return listing;
    }
    listing.bSucceeded = true;
    return listing;
}

LanguagePackageArchive::Result LanguagePackageArchive::UnZipPackage(const QString& packagePath,
                                                                    const QString& targetDir,
                                                                    const QString& program,
                                                                    const QString& password)
{
    Result result;
    const Listing listing = ListEntries(packagePath, program, password);
    if (!listing.bSucceeded) {
        result.strError = listing.strError;
        return result;
    }

    QDir target(targetDir);
    if (target.exists())
        target.rmpath(targetDir); // removes the folder only when it is empty
    if (!target.exists() && !QDir().mkpath(targetDir)) {
        result.strError = tr("The folder \"%1\" cannot be created.").arg(QDir::toNativeSeparators(targetDir));
        return result;
    }

    QTemporaryDir staging(target.filePath(QStringLiteral(".import-XXXXXX")));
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
        if (!QFileInfo(stagingDir.filePath(relative)).isFile()) {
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
