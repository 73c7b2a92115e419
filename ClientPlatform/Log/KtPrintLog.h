#pragma once

#include "HarrierDeskClientExport.h"

#include <QMutex>
#include <QString>

namespace ktl {

// The client's log: one text file in the user data folder, appended to by every part of the
// client, from any thread.
class HDCLIENT_EXPORT KtPrintLog
{
public:
    static KtPrintLog* instance();
    static QString LogFilePath();

    // Appends one line with the time, level, source place and tag; the text is written as it
    // is (it is never read as a format). False when the file cannot be written.
    bool Log(const char* sourceFile, int line, const char* function, const char* tag, int level,
             const QString& text);

private:
    KtPrintLog() = default;

    QMutex m_mutex;
};

} // namespace ktl
