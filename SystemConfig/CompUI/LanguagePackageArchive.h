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

    // The language a package file names: the text between the last "_" and the last ".".
    static QString LanguageNameOf(const QString& packagePath);

    // Lists the package first and refuses entries that would land outside the target folder;
    // extracts into a staging folder and moves the files into place only when the archiver
    // succeeded, so a failed import leaves the target folder as it was.
    static Result UnZipPackage(const QString& packagePath, const QString& targetDir, const QString& program,
                               const QString& password);

private:
    struct Listing
    {
        bool bSucceeded = false;
        QString strError;
        QStringList files; // relative paths of regular files
    };
    static Listing ListEntries(const QString& packagePath, const QString& program, const QString& password);
    static bool IsInsideTarget(const QString& entryPath);
};
