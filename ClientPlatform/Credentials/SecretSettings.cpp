/*
 * Moves the passwords listed in kSecrets between the settings record and the credential store,
 * with a Base64 entry in the settings JSON as the fallback. Write handles one settings group per
 * call, Load the fields of both groups. On loading, a fallback entry wins over the store.
 */
#include "SecretSettings.h"

#include "CredentialStore.h"
#include "LxMessageNotify.h"

#include <QApplication>
#include <QThread>
#include <QtDebug>

#include <atomic>

namespace {

struct SecretField
{
    SettingsGroup group;
    const char* key;
    QString SystemSettingsRecord::*member;
};

// The key names the store entry and, through FallbackKey, the JSON entry; a renamed key no longer
// finds passwords saved before.
const SecretField kSecrets[] = {
    {SettingsGroup::Alarm, "strSMTPPassword", &SystemSettingsRecord::strSMTPPassword},
    {SettingsGroup::Normal, "strAttSMTPPassword", &SystemSettingsRecord::strAttSMTPPassword},
    {SettingsGroup::Normal, "strRSBOXPassword", &SystemSettingsRecord::strRSBOXPassword},
};

// Only Base64, so the password is not readable at a glance in the file; the file is the
// fallback when nothing better exists, not a safe.
QString Encode(const QString& secret)
{
    return QString::fromLatin1(secret.toUtf8().toBase64());
}

QString Decode(const QString& stored)
{
    return QString::fromUtf8(QByteArray::fromBase64(stored.toLatin1()));
}

void TellFallbackOnce()
{
    static std::atomic_bool told{false};
    // exchange() returns the former value, so of several threads arriving together just one goes
    // on.
    if (told.exchange(true))
        return;
    const QString text = QCoreApplication::translate(
        "QSystem", "No credential store is available. The mail passwords are kept in the settings file.");
    qWarning("Settings: no credential store reachable; mail passwords kept in the settings files");
    QCoreApplication* app = QCoreApplication::instance();
    // The cast also gives null when there is no application, so app can be used below.
    if (!qobject_cast<QApplication*>(app))
        return;
    const auto notify = [text] { LxSingleton<LxMessageNotify>::Instance()->AddTextNotification(text); };
    // The notification is added in the application's thread; the lambda holds its own copy of the
    // text, which outlives this call when queued.
    if (QThread::currentThread() == app->thread())
        notify();
    else
        QMetaObject::invokeMethod(app, notify, Qt::QueuedConnection);
}

} // namespace

QString SecretSettings::FallbackKey(const char* field)
{
    // "strSMTPPassword" becomes "strSMTPPasswordFallback".
    return QLatin1String(field) + QStringLiteral("Fallback");
}

// Adds fallback entries but removes none, so the object passed in must not carry an old one, which
// Load would prefer.
void SecretSettings::Write(const SystemSettingsRecord& record, SettingsGroup group, QJsonObject* file)
{
    const CredentialStore store;
    const SystemSettingsRecord defaults;
    for (const SecretField& secret : kSecrets) {
        if (secret.group != group)
            continue;
        // A built-in default (the recorder's factory login) is no secret of the operator's: not kept.
        const QString value =
            record.*secret.member == defaults.*secret.member ? QString() : record.*secret.member;
        // An empty value removes the entry, so that a cleared password is not loaded again.
        const CredentialStore::Status status = value.isEmpty()
                                                   ? store.Remove(QLatin1String(secret.key))
                                                   : store.Write(QLatin1String(secret.key), value);
        if (status != CredentialStore::Status::Unavailable || value.isEmpty())
            continue;
        file->insert(FallbackKey(secret.key), Encode(value));
        TellFallbackOnce();
    }
}

void SecretSettings::Load(SystemSettingsRecord& record, const QJsonObject& normalFile,
                          const QJsonObject& alarmFile)
{
    const CredentialStore store;
    for (const SecretField& secret : kSecrets) {
        const QJsonObject& file = secret.group == SettingsGroup::Alarm ? alarmFile : normalFile;
        // A fallback entry is newer than the store: a write that reaches the store drops it.
        const QJsonValue stored = file.value(FallbackKey(secret.key));
        if (stored.isString()) {
            record.*secret.member = Decode(stored.toString());
            continue;
        }
        QString value;
        // On NotFound or Unavailable the field keeps the value the record came with.
        if (store.Read(QLatin1String(secret.key), &value) == CredentialStore::Status::Ok)
            record.*secret.member = value;
    }
}
