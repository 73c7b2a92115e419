#pragma once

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

    // Lists the package first and refuses entries that would land outside the target folder,
    // links, and more unpacked bytes than maxUnpackedBytes or the target's free space; extracts
    // into a staging folder and moves the files into place only when the archiver succeeded, so
    // a failed import leaves the target folder as it was.
    static Result UnZipPackage(const QString& packagePath, const QString& targetDir, const QString& program,
                               const QString& password, qint64 maxUnpackedBytes);

    // Removes files an import put into place (used when the import cannot be completed).
    static void RemoveFiles(const QStringList& files);

    struct Listing
    {
        bool bSucceeded = false;
        QString strError;
        QStringList files; // relative paths of regular files
        qint64 unpackedBytes = 0;
    };
    // Reads the archiver's technical listing ("l -slt") and refuses what UnZipPackage refuses.
    static Listing ParseListing(const QByteArray& output);
    // True when an entry path stays inside the folder it is unpacked into.
    static bool IsInsideTarget(const QString& entryPath);

private:
    static Listing ListEntries(const QString& packagePath, const QString& program, const QString& password);
    static void RemoveLeftoverStaging(const QString& targetDir);
};
