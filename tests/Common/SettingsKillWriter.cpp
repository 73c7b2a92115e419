// Test helper for tst_SettingsKill: starts as the client does (one load of the settings), says
// which version of each group it found, then writes the three groups in a loop until it is
// killed, saying each version once its write has returned. With --once it writes one round
// and ends; with --load it only says what it found.
#include "QSystem.h"

#include <QString>

#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

// Every field of a group carries the same version; -1 when they disagree.
int Version(const QString& a, const QString& b, const QString& prefix)
{
    if (a.isEmpty() || !a.startsWith(prefix))
        return 0;
    const QString rest = a.mid(prefix.size());
    return b == prefix + rest ? rest.toInt() : -1;
}

void Say(const QByteArray& line)
{
    // Unbuffered, so that nothing said is lost to the kill.
    const QByteArray text = line + '\n';
    if (::write(STDOUT_FILENO, text.constData(), size_t(text.size())) != text.size())
        std::perror("write");
}

} // namespace

int main(int argc, char** argv)
{
    const bool once = argc > 1 && std::strcmp(argv[1], "--once") == 0;
    const bool loadOnly = argc > 1 && std::strcmp(argv[1], "--load") == 0;
    QSystem* store = QSystem::GetInstance();
    const int normal = Version(store->strAttSMTPServer, store->strAttSMTPSender, QStringLiteral("/v/"));
    const int normalPassword =
        Version(store->strAttSMTPPassword, store->strAttSMTPPassword, QStringLiteral("att-"));
    const int file = Version(store->strPicturePath, store->strRecordPath, QStringLiteral("/v/"));
    const int alarm = Version(store->strSMTPServer, store->strSMTPSender, QStringLiteral("v"));
    const int alarmPassword = Version(store->strSMTPPassword, store->strSMTPPassword, QStringLiteral("pw-"));
    int version = qMax(normal, qMax(file, alarm)) + 1;
    Say(QByteArray("loaded ") + QByteArray::number(normal) + ' ' + QByteArray::number(normalPassword) + ' ' +
        QByteArray::number(file) + ' ' + QByteArray::number(alarm) + ' ' + QByteArray::number(alarmPassword) +
        " start " + QByteArray::number(version));
    if (loadOnly)
        return 0;
    for (;; ++version) {
        const QString v = QString::number(version);
        store->strAttSMTPServer = store->strAttSMTPSender = QStringLiteral("/v/") + v;
        store->strAttSMTPPassword = QStringLiteral("att-") + v;
        if (store->WriteNorConfig())
            Say("N " + v.toLatin1());
        store->strPicturePath = store->strRecordPath = QStringLiteral("/v/") + v;
        if (store->WriteFileConfig())
            Say("F " + v.toLatin1());
        store->strSMTPServer = store->strSMTPSender = QStringLiteral("v") + v;
        store->strSMTPPassword = QStringLiteral("pw-") + v;
        if (store->WriteAlarmConfig())
            Say("A " + v.toLatin1());
        if (once)
            return 0;
    }
}
