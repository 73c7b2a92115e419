// Settings passwords when the credential store is there but cannot always be read. Runs with
// a throwaway keyring on a session bus of its own; the seam of CredentialStore stands for a
// secret service that is not running yet.
#include "CredentialStore.h"
#include "LxMessageNotify.h"
#include "PasswordProbe.h"
#include "PendingNotices.h"
#include "QSystem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QtTest>

namespace {

constexpr char kUnreadableStart[] = "HARRIER_TEST_UNREADABLE_START";
constexpr char kTyped[] = "HARRIER_TEST_TYPED_PASSWORD";

// A client started before the secret service: its load cannot read the store, which is
// back by the time the operator saves. Prints the alarm password in memory, then the notices.
int RunUnreadableStart(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList notices;
    QObject::connect(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified,
                     [&notices](int, const QString&, const QString& text) { notices << text; });
    CredentialStore::SetUnreachable(true);
    QSystem* store = QSystem::GetInstance();
    CredentialStore::SetUnreachable(false);
    const QString memory = store->strSMTPPassword;
    if (qEnvironmentVariableIsSet(kTyped))
        store->strSMTPPassword = qEnvironmentVariable(kTyped);
    const bool saved = store->WriteNorConfig() && store->WriteAlarmConfig();
    DeletePendingNotices();
    std::printf("%s\n%s\n%s\n", saved ? "saved" : "not saved", memory.toUtf8().constData(),
                notices.join(QLatin1Char('|')).toUtf8().constData());
    return 0;
}

// RunUnreadableStart in a fresh process; the operator types `typed` unless it is empty.
QStringList RunUnreadableStartChild(const QString& typed = QString())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kUnreadableStart), QStringLiteral("1"));
    if (!typed.isEmpty())
        environment.insert(QLatin1String(kTyped), typed);
    return RunTestProcess(environment);
}

QString InKeyring(const QString& key)
{
    QString secret;
    return CredentialStore().Read(key, &secret) == CredentialStore::Status::Ok ? secret
                                                                               : QStringLiteral("<none>");
}

} // namespace

class tst_StoredPasswords : public QObject
{
    Q_OBJECT

    QSystem* m_store = nullptr;

    void SaveBoth(const QString& alarm, const QString& attendance)
    {
        m_store->strSMTPPassword = alarm;
        m_store->strAttSMTPPassword = attendance;
        QVERIFY(m_store->WriteNorConfig());
        QVERIFY(m_store->WriteAlarmConfig());
    }

    // The keyring holds an alarm password; the alarm file is the only one and carries the mark
    // (undefined: none, as an older version wrote it; null: no file at all) and, when given, a
    // fallback password.
    static void PutAlarmFile(const QJsonValue& mark, const QString& fallback = QString())
    {
        QCOMPARE(CredentialStore().Write(QStringLiteral("strSMTPPassword"), QStringLiteral("behind-Pa55")),
                 CredentialStore::Status::Ok);
        const QFileInfo path(QSystem::SettingsFilePath(QStringLiteral("AlarmConfig")));
        QDir folder = path.absoluteDir();
        const QStringList files = folder.entryList({path.fileName() + QLatin1Char('*')}, QDir::Files);
        for (const QString& file : files)
            QVERIFY(folder.remove(file));
        if (mark.isNull())
            return;
        QJsonObject stored{{QStringLiteral("strSMTPServer"), QStringLiteral("mail.example")}};
        if (!mark.isUndefined())
            stored.insert(QStringLiteral("strSMTPPasswordInStore"), mark);
        if (!fallback.isEmpty())
            stored.insert(QStringLiteral("strSMTPPasswordFallback"),
                          QString::fromLatin1(fallback.toUtf8().toBase64()));
        QFile file(path.filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(stored).toJson());
    }

private slots:
    void initTestCase()
    {
        m_store = QSystem::GetInstance();
        QCOMPARE(CredentialStore().Write(QStringLiteral("probe"), QStringLiteral("x")),
                 CredentialStore::Status::Ok);
    }
    void cleanup()
    {
        CredentialStore::SetUnreachable(false);
        DeletePendingNotices();
    }

    // A password the store did not give at start is not an empty one: a save leaves it, unless
    // the operator typed a new one, and the operator hears of it once.
    void aPasswordThatCouldNotBeReadIsKept_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("saved as loaded") << "kept-Pa55"
                                         << ""
                                         << "kept-Pa55";
        QTest::newRow("a new one typed") << "kept-Pa55"
                                         << "typed-Pa55"
                                         << "typed-Pa55";
        QTest::newRow("none was stored") << ""
                                         << ""
                                         << "<none>";
    }

    void aPasswordThatCouldNotBeReadIsKept()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        SaveBoth(stored, stored.isEmpty() ? QString() : QStringLiteral("att-Pa55"));
        QCOMPARE(InKeyring(QStringLiteral("strSMTPPassword")),
                 stored.isEmpty() ? QStringLiteral("<none>") : stored);

        const QStringList child = RunUnreadableStartChild(typed);
        QCOMPARE(child.value(0), QStringLiteral("saved"));
        QCOMPARE(child.value(1), QString()); // nothing could be read
        const QString notice =
            stored.isEmpty()
                ? QString()
                : QStringLiteral("The stored mail password could not be read; it is kept unchanged.");
        QCOMPARE(child.value(2), notice);

        QCOMPARE(InKeyring(QStringLiteral("strSMTPPassword")), kept);
        QCOMPARE(InKeyring(QStringLiteral("strAttSMTPPassword")),
                 stored.isEmpty() ? QStringLiteral("<none>") : QStringLiteral("att-Pa55"));
        const QStringList next = PasswordsAtNextStart();
        QCOMPARE(next.value(0), kept == QLatin1String("<none>") ? QString() : kept);
        // The store still counts as holding it: the next start that cannot read it tells again.
        QCOMPARE(RunUnreadableStartChild().value(2), notice);
    }

    // A fallback entry is written only while the store cannot be reached, and dropped by the
    // next write that reaches it: it is newer than what the store holds.
    void aNewerFallbackWinsOverTheStore()
    {
        SaveBoth(QStringLiteral("old-Pa55"), QStringLiteral("att-Pa55"));
        CredentialStore::SetUnreachable(true);
        m_store->strSMTPPassword = QStringLiteral("new-Pa55");
        QVERIFY(m_store->WriteAlarmConfig());
        CredentialStore::SetUnreachable(false);
        QCOMPARE(InKeyring(QStringLiteral("strSMTPPassword")), QStringLiteral("old-Pa55"));
        QCOMPARE(PasswordsAtNextStart().value(0), QStringLiteral("new-Pa55"));

        QVERIFY(m_store->WriteAlarmConfig());
        QCOMPARE(InKeyring(QStringLiteral("strSMTPPassword")), QStringLiteral("new-Pa55"));
        QFile file(QSystem::SettingsFilePath(QStringLiteral("AlarmConfig")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("Fallback"));
    }

    // Whatever the mark says, a fallback in the file was written after the store's value (a
    // write that reaches the store drops it), so it is the one loaded; the store is not asked.
    void theFallbackWinsWhateverTheMark_data()
    {
        QTest::addColumn<QJsonValue>("mark");
        QTest::newRow("marked as held") << QJsonValue(true);
        QTest::newRow("older file without marks") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("marked as not held") << QJsonValue(false);
    }

    void theFallbackWinsWhateverTheMark()
    {
        QFETCH(QJsonValue, mark);
        PutAlarmFile(mark, QStringLiteral("file-Pa55"));
        QCOMPARE(PasswordsAtNextStart().value(0), QStringLiteral("file-Pa55"));
    }

    // A save sends only a password that changed since the store last gave or took it.
    void anUnchangedPasswordIsNotSentAgain()
    {
        SaveBoth(QStringLiteral("same-Pa55"), QStringLiteral("att-Pa55"));
        QCOMPARE(CredentialStore().Write(QStringLiteral("strSMTPPassword"), QStringLiteral("behind-Pa55")),
                 CredentialStore::Status::Ok);
        SaveBoth(QStringLiteral("same-Pa55"), QStringLiteral("att-Pa55"));
        QCOMPARE(InKeyring(QStringLiteral("strSMTPPassword")), QStringLiteral("behind-Pa55"));
        SaveBoth(QStringLiteral("new-Pa55"), QStringLiteral("att-Pa55"));
        QCOMPARE(InKeyring(QStringLiteral("strSMTPPassword")), QStringLiteral("new-Pa55"));
    }

    // At start the store is asked only for a password its file marks as held there, so a start
    // without stored passwords never loads the keyring; a file of an older version, which marks
    // none, still has the store asked.
    void theStoreIsAskedOnlyForWhatTheFileMarks_data()
    {
        QTest::addColumn<QJsonValue>("mark"); // undefined: no mark; null: no file at all
        QTest::addColumn<QString>("read");
        QTest::newRow("marked as held") << QJsonValue(true) << "behind-Pa55";
        QTest::newRow("marked as not held") << QJsonValue(false) << "";
        QTest::newRow("older file without marks") << QJsonValue(QJsonValue::Undefined) << "behind-Pa55";
        QTest::newRow("no file") << QJsonValue() << "";
    }

    void theStoreIsAskedOnlyForWhatTheFileMarks()
    {
        QFETCH(QJsonValue, mark);
        QFETCH(QString, read);
        PutAlarmFile(mark);
        QCOMPARE(PasswordsAtNextStart().value(0), read);
    }

    // What the store holds for an older file is not known: a start that cannot read the store
    // and saves keeps the password for the next start that can.
    void anOlderFilesPasswordOutlivesAnUnreadableStart()
    {
        PutAlarmFile(QJsonValue(QJsonValue::Undefined));
        QCOMPARE(RunUnreadableStartChild().value(0), QStringLiteral("saved"));
        QCOMPARE(PasswordsAtNextStart().value(0), QStringLiteral("behind-Pa55"));
    }

    // A damaged file gives way to its backup, and so do the passwords kept in it.
    void theBackupBringsItsOwnPasswords()
    {
        CredentialStore::SetUnreachable(true);
        SaveBoth(QStringLiteral("first-Pa55"), QStringLiteral("att-first-Pa55"));
        SaveBoth(QStringLiteral("second-Pa55"), QStringLiteral("att-second-Pa55"));
        CredentialStore::SetUnreachable(false);
        for (const QString& group : {QStringLiteral("AlarmConfig"), QStringLiteral("NorConfig")}) {
            QFile file(QSystem::SettingsFilePath(group));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("{ torn");
        }
        QCOMPARE(PasswordsAtNextStart(),
                 (QStringList{QStringLiteral("first-Pa55"), QStringLiteral("att-first-Pa55")}));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kProbeVariable))
        return RunPasswordProbe(argc, argv);
    if (qEnvironmentVariableIsSet(kUnreadableStart))
        return RunUnreadableStart(argc, argv);
    QApplication app(argc, argv);
    tst_StoredPasswords test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_StoredPasswords.moc"
