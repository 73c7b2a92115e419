#pragma once

#include <functional>

#include <QString>
#include <QStringList>

// Unpacks a password-protected language package with the external archiver.
class LanguagePackageArchive
{
public:
    struct Result
    {
        bool bSucceeded = false;
        QString strError;  // for the operator; never holds the password
        QStringList files; // absolute paths of the files the package put into the target folder
    };

    // The language a package file names: the text of its file name between the last "_" and
    // the last "." (from the start when there is no "_").
    static QString LanguageNameOf(const QString& packagePath);

    // Empty when the package is a regular file that can be read (never a link, FIFO or device);
    // otherwise why it is refused, for the operator.
    static QString CheckPackageFile(const QString& packagePath);

    // Lists the package first and refuses entries that are not files in the folder of the
    // package's language (LanguageNameOf), links, and more listed bytes than maxUnpackedBytes or
    // the target's free space. Each file is then unpacked through the archiver's output into a
    // staging folder, counting the bytes really written, and the archiver is stopped as soon as
    // they pass either limit. The files are moved into place only when all of them unpacked; a
    // failed import leaves the target folder as it was.
    static Result UnZipPackage(const QString& packagePath, const QString& targetDir, const QString& program,
                               const QString& password, qint64 maxUnpackedBytes);
    // The same, and once the files are in place, complete runs: an error it returns (for the
    // operator) undoes the import as if unpacking had failed, replaced files put back.
    static Result UnZipPackage(const QString& packagePath, const QString& targetDir, const QString& program,
                               const QString& password, qint64 maxUnpackedBytes,
                               const std::function<QString()>& complete);

    struct Listing
    {
        bool bSucceeded = false;
        QString strError;
        QStringList files;        // relative paths of regular files
        QList<qint64> sizes;      // the size the listing gives each of them
        qint64 unpackedBytes = 0; // what the listing claims in all
    };
    // Reads the archiver's technical listing ("l -slt") and refuses what UnZipPackage refuses.
    static Listing ParseListing(const QByteArray& output);
    // True when an entry path stays inside the folder it is unpacked into.
    static bool IsInsideTarget(const QString& entryPath);

private:
    static Listing ListEntries(const QString& packagePath, const QString& program, const QString& password);
    static void RemoveLeftoverStaging(const QString& targetDir);
    // The listed files as paths below the target, when all of them are in the language's folder
    // and none is there twice; otherwise why the package is refused.
    static QString OwnLanguagePaths(const Listing& listing, const QString& language, QStringList* relatives);
};
