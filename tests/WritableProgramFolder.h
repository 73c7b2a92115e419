#pragma once

#include "LxDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// A program folder the language import may write to, holding copies of the shipped language
// files; the client is pointed at it. False when a file cannot be copied or the client does
// not take the folder.
inline bool UseWritableProgramFolder(const QString& shippedFolder, const QString& folder)
{
    for (const QString& shipped :
         {QStringLiteral("Languages/En/language.ini"), QStringLiteral("Languages/Cn/language.ini"),
          QStringLiteral("RS-BOX/Config/En/Lang.ini"), QStringLiteral("RS-BOX/Config/Cn/Lang.ini")}) {
        const QString target = folder + QLatin1Char('/') + shipped;
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(shippedFolder + QLatin1Char('/') + shipped, target))
            return false;
    }
    qputenv("HARRIER_DESK_PROGRAM_DIR", folder.toLocal8Bit());
    return QDir(LxDir::GetCurrentPath()).canonicalPath() == QDir(folder).canonicalPath();
}
