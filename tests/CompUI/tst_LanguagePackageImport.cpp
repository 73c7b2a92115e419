// The language package import of the basic settings page, with real 7-Zip packages, a real
// archiver and real processes: what is refused before anything is unpacked, what an import
// leaves behind, and what happens when the client dies during one.
#include "LxDir.h"
#include "LxMessageBox.h"
#include "OperatorSeams.h"
#include "PageTestSupport.h"
#include "QCommon.h"
#include "QSystem.h"
#include "QSystemBasicSettings.h"
#include "SafeFileIO.h"
#include "WritableProgramFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kPassword[] = "qomfix71539468";
const char kImportQuestion[] = "Import need to restart software. Are you sure to go on?";
const char kChildOption[] = "--import-child";
constexpr qint64 kZerosBytes = 3 * 1024 * 1024;

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

bool writeScript(const QString& path, const QString& text)
{
    return writeFile(path, text.toUtf8()) &&
           QFile::setPermissions(path,
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

int run(const QString& program, const QStringList& arguments, const QString& workingDir,
        const QByteArray& input = QByteArray())
{
    QProcess process;
    process.setWorkingDirectory(workingDir);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return -1;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Set in main: the test has a mount namespace of its own, so what it mounts goes with it.
bool g_privateMounts = false;

bool usePrivateMounts()
{
    // Before any thread starts: the namespace is each thread's own from then on.
    return ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
           ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Every entry below a folder, links not followed: its type, permissions and bytes.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QByteArray mode = QByteArray::number(int(info.permissions()), 16);
        entries.insert(QDir(folder).relativeFilePath(info.filePath()),
                       info.isSymLink() ? "link " + info.symLinkTarget().toUtf8()
                       : info.isDir()   ? "folder " + mode
                                        : "file " + mode + ' ' + readFile(info.filePath()));
    }
    return entries;
}

// Gone, or a zombie nobody has reaped yet.
bool processRuns(qint64 pid)
{
    const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const int close = stat.lastIndexOf(')');
    return close > 0 && stat.size() > close + 2 && stat.at(close + 2) != 'Z';
}

QSystemBasicSettings* newPage()
{
    return newLoadedPage<QSystemBasicSettings>();
}

// Started as a child by the kill test: imports until it is killed.
int runImportChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 4)
        return 2;
    OperatorSeams seams;
    seams.chosenFile = QString::fromLocal8Bit(argv[3]);
    QSystem::GetInstance()->strLanguageArchiver = QString::fromLocal8Bit(argv[2]);
    QScopedPointer<QSystemBasicSettings> page(newPage());
    child<QPushButton>(page.data(), "btnImportPkg")->click();
    return 0;
}

} // namespace

// A failure inside the helper ends the test function, not only the helper.
#define VERIFY_REFUSED(page, reason)                                                                         \
    do {                                                                                                     \
        verifyRefused(page, reason);                                                                         \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)

class tst_LanguagePackageImport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QTemporaryDir m_program; // a program folder of the test's own, so imports stay here
    OperatorSeams m_seams;
    QMap<QString, QByteArray> m_languagesBefore;

    using Files = QMap<QString, QByteArray>;

    static Files francais(const QByteArray& strings = "hello=bonjour\n")
    {
        return {{QStringLiteral("Francais/language.ini"), "[Language]\nName=Francais\n"},
                {QStringLiteral("Francais/strings/main.ini"), strings}};
    }

    QString packagePath(const QString& fileName) const
    {
        return m_home.filePath(QStringLiteral("packages/") + fileName);
    }

    // A password-protected 7-Zip package of the given files; prepare may add more to the source
    // folder (links, large files) before it is packed.
    QString makePackage(const QString& fileName, const Files& files,
                        const std::function<void(const QDir&)>& prepare = {},
                        const QString& password = QLatin1String(kPassword))
    {
        QTemporaryDir source;
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            writeFile(source.filePath(it.key()), it.value());
        if (prepare)
            prepare(QDir(source.path()));
        const QString package = packagePath(fileName);
        QDir().mkpath(QFileInfo(package).absolutePath());
        QFile::remove(package);
        QStringList arguments{QStringLiteral("a"),
                              QStringLiteral("-t7z"),
                              QStringLiteral("-mx1"),
                              QStringLiteral("-mhe=on"),
                              QStringLiteral("-snl"),
                              QStringLiteral("-p") + password,
                              package};
        arguments << QDir(source.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        return run(QStringLiteral(SEVEN_ZIP), arguments, source.path()) == 0 ? package : QString();
    }

    // Adds one entry under a name the file system could not give it ("../x", "/x").
    static bool addNamedEntry(const QString& package, const QString& name)
    {
        return run(QStringLiteral(SEVEN_ZIP),
                   {QStringLiteral("a"), QStringLiteral("-mhe=on"), QStringLiteral("-si") + name,
                    QStringLiteral("-p") + QLatin1String(kPassword), package},
                   QFileInfo(package).absolutePath(), "escaped\n") == 0;
    }

    QString languageFolder(const QString& language) const
    {
        return m_program.filePath(QStringLiteral("Languages/") + language);
    }

    QString archiverLog() const { return m_home.filePath(QStringLiteral("archiver.log")); }

    // The real archiver behind a script that notes each command it is given.
    QString loggingArchiver() const
    {
        const QString script = m_home.filePath(QStringLiteral("logging-7z.sh"));
        writeScript(script, QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\nexec '%2' \"$@\"\n")
                                .arg(archiverLog(), QStringLiteral(SEVEN_ZIP)));
        return script;
    }

    QStringList archiverCommands() const
    {
        return QString::fromUtf8(readFile(archiverLog())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QStringList stagingLeftovers() const
    {
        return QDir(languagesFolder())
            .entryList({QStringLiteral(".import-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // The real archiver, but its listing gives the size of "Francais/zeros.bin" as listedSize
    // (unchanged when empty), and with endless set its unpacking output never ends.
    QString lyingArchiver(const QString& listedSize, bool endless) const
    {
        const QString script = m_home.filePath(QStringLiteral("lying-7z.sh"));
        writeScript(script, QStringLiteral("#!/bin/sh\n"
                                           "if [ \"$1\" = l ] && [ -n '%3' ]; then\n"
                                           "  '%1' \"$@\" | sed 's/^Size = %2$/Size = %3/'\n"
                                           "  exit 0\n"
                                           "fi\n"
                                           "if [ \"$1\" = x ] && [ %4 = 1 ]; then\n"
                                           "  echo $$ > '%5'\n"
                                           "  exec cat /dev/zero\n"
                                           "fi\n"
                                           "exec '%1' \"$@\"\n")
                                .arg(QStringLiteral(SEVEN_ZIP))
                                .arg(kZerosBytes)
                                .arg(listedSize)
                                .arg(endless ? 1 : 0)
                                .arg(archiverPidFile()));
        return script;
    }

    QString archiverPidFile() const { return m_home.filePath(QStringLiteral("archiver.pid")); }

    // Three MiB of zeros: a package of a few kilobytes.
    static void addZeros(const QDir& dir)
    {
        QFile zeros(dir.filePath(QStringLiteral("Francais/zeros.bin")));
        if (zeros.open(QIODevice::WriteOnly))
            zeros.resize(kZerosBytes);
    }

    static bool holds(QComboBox* combo, const QString& text) { return combo->findText(text) >= 0; }

    QString languagesFolder() const { return m_program.filePath(QStringLiteral("Languages")); }

    // Remembers the languages folder as it is, for verifyRefused, and imports.
    void clickImport(QSystemBasicSettings* page)
    {
        m_languagesBefore = snapshot(languagesFolder());
        QTest::mouseClick(child<QPushButton>(page, "btnImportPkg"), Qt::LeftButton);
    }

    // The import was refused with this reason, and nothing of the package was installed.
    void verifyRefused(QSystemBasicSettings* page, const QString& reason)
    {
        QCOMPARE(m_seams.boxes.size(), 2);
        const QString text = m_seams.boxes.last().text;
        QVERIFY2(text.startsWith(QStringLiteral("Import Failed!\n")), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        QVERIFY(!text.contains(QLatin1String(kPassword)));
        QCOMPARE(snapshot(languagesFolder()), m_languagesBefore);
        QVERIFY(stagingLeftovers().isEmpty());
        QVERIFY(!holds(child<QComboBox>(page, "comboLanguage"), QStringLiteral("Français")));
        QVERIFY(page->Save());
        QVERIFY(!QSystem::GetInstance()->bLanguageChanged);
    }

private slots:
    void initTestCase()
    {
        qputenv("HARRIER_DESK_HOME", m_home.path().toLocal8Bit());
        QVERIFY(UseWritableProgramFolder(QStringLiteral(HARRIER_PROGRAM_DIR), m_program.path()));
    }

    void init()
    {
        m_seams.Reset();
        QDir(languageFolder(QStringLiteral("Francais"))).removeRecursively();
        QDir(m_home.filePath(QStringLiteral("RS-BOX"))).removeRecursively();
        QDir(m_home.filePath(QStringLiteral("packages"))).removeRecursively();
        QFile::remove(archiverLog());
        resetPathSeams();
        QSystem* store = resetStore();
        store->strLanguageArchiver = QStringLiteral(SEVEN_ZIP);
        store->bLanguageChanged = false;
    }

    // Folders on the way may hold "_" too; only the file name names the language.
    void languageComesFromTheFileName_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<bool>("matches");
        QTest::newRow("underscore in a folder") << "home/john_doe/Downloads/Francais.dedata" << true;
        QTest::newRow("prefix in the file name") << "dl_2024/lang_Francais.dedata" << true;
        QTest::newRow("from the last underscore to the last dot") << "a_b_Francais.old.dedata" << false;
        QTest::newRow("case differs") << "lang_francais.dedata" << false;
    }

    void languageComesFromTheFileName()
    {
        QFETCH(QString, relativePath);
        QFETCH(bool, matches);
        const QString built = makePackage(QStringLiteral("built.dedata"), francais());
        QVERIFY(!built.isEmpty());
        m_seams.chosenFile = packagePath(relativePath);
        QDir().mkpath(QFileInfo(m_seams.chosenFile).absolutePath());
        QVERIFY(QFile::rename(built, m_seams.chosenFile));
        QScopedPointer<QSystemBasicSettings> page(newPage());
        clickImport(page.data());
        QCOMPARE(m_seams.BoxTexts(), (QStringList{QLatin1String(kImportQuestion),
                                                  matches ? QStringLiteral("Import Success!")
                                                          : QStringLiteral("Language Mismatch!")}));
        QCOMPARE(holds(child<QComboBox>(page.data(), "comboLanguage"), QStringLiteral("Français")), matches);
    }

    // Our own listing check refuses these, whatever the archiver would make of them: the archiver
    // is never asked to unpack, and the notice names the entry.
    void hostileEntriesAreRefusedBeforeUnpacking_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("link");   // a symbolic link of this name instead of a named entry
        QTest::addColumn<QString>("reason"); // what the notice says about it
        const QString outside = QStringLiteral("outside its folder (\"%1\")");
        for (const char* name : {"../escaped.txt", "Francais/../../escaped.txt", "..", "Francais/..",
                                 "a\\..\\..\\escaped.txt", "C:/escaped.txt"})
            QTest::newRow(name) << name << QString() << outside.arg(QLatin1String(name));
        const QString absolute = m_home.filePath(QStringLiteral("escaped.txt"));
        QTest::newRow("absolute") << absolute << QString() << outside.arg(absolute);
        QTest::newRow("link out of the folder") << QString() << m_home.filePath(QStringLiteral("secret.txt"))
                                                << QStringLiteral("a link (\"Francais/strings/secret.ini\")");
        QTest::newRow("link inside the folder") << QString() << QStringLiteral("../language.ini")
                                                << QStringLiteral("a link (\"Francais/strings/secret.ini\")");
        // A package names the language it is for; other languages' files are not its to replace.
        const QString foreign =
            QStringLiteral("holds \"%1\", which is not in the folder of its language \"Francais\"");
        for (const char* name : {"En/language.ini", "./Cn/language.ini", "language.ini",
                                 "francais/language.ini", "Francais.ini", "Deutsch/language.ini"})
            QTest::newRow(name) << name << QString() << foreign.arg(QLatin1String(name));
    }

    void hostileEntriesAreRefusedBeforeUnpacking()
    {
        QFETCH(QString, entry);
        QFETCH(QString, link);
        QFETCH(QString, reason);
        QVERIFY(writeFile(m_home.filePath(QStringLiteral("secret.txt")), "secret\n"));
        m_seams.chosenFile =
            makePackage(QStringLiteral("lang_Francais.dedata"), francais(), [&](const QDir& dir) {
                if (!link.isEmpty())
                    QFile::link(link, dir.filePath(QStringLiteral("Francais/strings/secret.ini")));
            });
        QVERIFY(!m_seams.chosenFile.isEmpty());
        if (!entry.isEmpty())
            QVERIFY(addNamedEntry(m_seams.chosenFile, entry));
        QSystem::GetInstance()->strLanguageArchiver = loggingArchiver();

        QScopedPointer<QSystemBasicSettings> page(newPage());
        clickImport(page.data());
        VERIFY_REFUSED(page.data(), reason);
        QCOMPARE(archiverCommands(), QStringList{QStringLiteral("l")});
        QVERIFY(!QFileInfo::exists(m_program.filePath(QStringLiteral("escaped.txt"))));
        QVERIFY(!QFileInfo::exists(m_program.filePath(QStringLiteral("Languages/escaped.txt"))));
    }

    // Links of other package formats, seen in their own listing fields.
    void tarLinksAreRefused_data()
    {
        QTest::addColumn<bool>("hardLink");
        QTest::newRow("symbolic link") << false;
        QTest::newRow("hard link") << true;
    }

    void tarLinksAreRefused()
    {
        QFETCH(bool, hardLink);
        QTemporaryDir source;
        QVERIFY(writeFile(source.filePath(QStringLiteral("Francais/language.ini")), "x\n"));
        const QString linkName = source.filePath(QStringLiteral("Francais/other.ini"));
        if (!hardLink)
            QVERIFY(QFile::link(m_home.filePath(QStringLiteral("secret.txt")), linkName));
        else
            QCOMPARE(run(QStringLiteral("ln"),
                         {source.filePath(QStringLiteral("Francais/language.ini")), linkName}, source.path()),
                     0);
        m_seams.chosenFile = packagePath(QStringLiteral("lang_Francais.dedata"));
        QDir().mkpath(QFileInfo(m_seams.chosenFile).absolutePath());
        QCOMPARE(run(QStringLiteral("tar"),
                     {QStringLiteral("cf"), m_seams.chosenFile, QStringLiteral("Francais")}, source.path()),
                 0);
        QSystem::GetInstance()->strLanguageArchiver = loggingArchiver();

        QScopedPointer<QSystemBasicSettings> page(newPage());
        clickImport(page.data());
        // tar stores the second name of a hard link as the link.
        VERIFY_REFUSED(page.data(), QStringLiteral("a link (\"Francais/"));
        QCOMPARE(archiverCommands(), QStringList{QStringLiteral("l")});
    }

    void packagesWithoutFilesAreRefused_data()
    {
        QTest::addColumn<bool>("withFolder");
        QTest::newRow("no entries") << false;
        QTest::newRow("only a folder") << true;
    }

    void packagesWithoutFilesAreRefused()
    {
        QFETCH(bool, withFolder);
        m_seams.chosenFile = packagePath(QStringLiteral("lang_Francais.dedata"));
        QDir().mkpath(QFileInfo(m_seams.chosenFile).absolutePath());
        if (withFolder) {
            m_seams.chosenFile = makePackage(QStringLiteral("lang_Francais.dedata"), {},
                                             [](const QDir& dir) { dir.mkpath(QStringLiteral("Francais")); });
        } else {
            // An empty zip archive: its end record only.
            QVERIFY(writeFile(m_seams.chosenFile, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')));
        }
        QVERIFY(QFileInfo(m_seams.chosenFile).isFile());
        QSystem::GetInstance()->strLanguageArchiver = loggingArchiver();

        QScopedPointer<QSystemBasicSettings> page(newPage());
        clickImport(page.data());
        VERIFY_REFUSED(page.data(), QStringLiteral("The package holds no files."));
        QCOMPARE(archiverCommands(), QStringList{QStringLiteral("l")});
    }

    // An archiver that lists a file, says it unpacked it and did not.
    void incompleteUnpackIsRefused()
    {
        m_seams.chosenFile = makePackage(QStringLiteral("lang_Francais.dedata"), francais());
        const QString archiver = m_home.filePath(QStringLiteral("lazy-7z.sh"));
        QVERIFY(writeScript(archiver,
                            QStringLiteral("#!/bin/sh\n"
                                           "if [ \"$1\" = l ]; then\n"
                                           "  printf 'Listing archive: x\\n--\\nPath = x\\n----------\\n'\n"
                                           "  printf 'Path = Francais/language.ini\\nFolder = -\\n'\n"
                                           "  printf 'Size = 3\\nAttributes = A -rw-r--r--\\n\\n'\n"
                                           "fi\n"
                                           "exit 0\n")));
        QSystem::GetInstance()->strLanguageArchiver = archiver;
        QScopedPointer<QSystemBasicSettings> page(newPage());
        clickImport(page.data());
        VERIFY_REFUSED(page.data(), QStringLiteral("The package did not unpack completely."));
        QVERIFY(stagingLeftovers().isEmpty());
    }

    // A small package may unpack to far more than the language folder should take.
    void oversizedPackagesAreRefused_data()
    {
        QTest::addColumn<int>("limitMiB"); // 0 keeps the store's default
        QTest::addColumn<qint64>("unpackedBytes");
        QTest::addColumn<qint64>("freeMiB"); // -1: the real free space
        QTest::addColumn<QString>("reason"); // empty: imported
        const qint64 MiB = 1024 * 1024;
        QTest::newRow("over the default limit")
            << 0 << 257 * MiB << qint64(-1) << "unpacks to 257 MiB, more than the 256 MiB allowed";
        QTest::newRow("over a lowered limit") << 2 << 3 * MiB << qint64(-1) << "more than the 2 MiB allowed";
        QTest::newRow("at a lowered limit") << 2 << 2 * MiB - 100 << qint64(-1) << "";
        QTest::newRow("more than the free space") << 0 << 3 * MiB << qint64(2) << "only 2 MiB are free";
    }

    void oversizedPackagesAreRefused()
    {
        QFETCH(int, limitMiB);
        QFETCH(qint64, unpackedBytes);
        QFETCH(qint64, freeMiB);
        QFETCH(QString, reason);
        // Zeros in a sparse file: the package stays a few kilobytes.
        m_seams.chosenFile =
            makePackage(QStringLiteral("lang_Francais.dedata"), francais(), [&](const QDir& dir) {
                QFile zeros(dir.filePath(QStringLiteral("Francais/zeros.bin")));
                if (zeros.open(QIODevice::WriteOnly))
                    zeros.resize(unpackedBytes - francais().first().size() - francais().last().size());
            });
        QVERIFY(!m_seams.chosenFile.isEmpty());
        QVERIFY(QFileInfo(m_seams.chosenFile).size() < 1024 * 1024);
        QSystem* store = QSystem::GetInstance();
        if (limitMiB)
            store->iLanguagePackageMaxMiB = limitMiB;
        if (freeMiB >= 0)
            QCommon::SetDiskFreeSpaceProvider([freeMiB](const QString&) { return freeMiB; });
        store->strLanguageArchiver = loggingArchiver();

        QScopedPointer<QSystemBasicSettings> page(newPage());
        clickImport(page.data());
        resetPathSeams();
        if (reason.isEmpty()) {
            QCOMPARE(m_seams.BoxTexts().last(), QStringLiteral("Import Success!"));
            QCOMPARE(QFileInfo(languageFolder(QStringLiteral("Francais/zeros.bin"))).size(),
                     unpackedBytes - francais().first().size() - francais().last().size());
            return;
        }
        VERIFY_REFUSED(page.data(), reason);
        QCOMPARE(archiverCommands(), QStringList{QStringLiteral("l")});
    }

    // A package that is not a regular file is refused before the archiver sees it: a FIFO would
    // block it, a device would never end.
    void packagesThatAreNotFilesAreRefused_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "lang_Francais.dedata"
                              << "fifo";
        QTest::newRow("link to /dev/zero") << "x.dedata"
                                           << "zero";
        QTest::newRow("link to a package") << "lang_Francais.dedata"
                                           << "link";
        QTest::newRow("folder") << "lang_Francais.dedata"
                                << "folder";
    }

    void packagesThatAreNotFilesAreRefused()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, kind);
        const QString built = makePackage(QStringLiteral("built.dedata"), francais());
        QVERIFY(!built.isEmpty());
        m_seams.chosenFile = packagePath(fileName);
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(m_seams.chosenFile).constData(), 0600), 0);
        else if (kind == QLatin1String("zero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_seams.chosenFile));
        else if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(built, m_seams.chosenFile));
        else
            QVERIFY(QDir().mkpath(m_seams.chosenFile));
        QSystem::GetInstance()->strLanguageArchiver = loggingArchiver();

        QScopedPointer<QSystemBasicSettings> page(newPage());
        clickImport(page.data());
        VERIFY_REFUSED(page.data(), QStringLiteral("The package \"%1\" is not a regular file and is refused.")
                                        .arg(QDir::toNativeSeparators(m_seams.chosenFile)));
        QVERIFY(archiverCommands().isEmpty());
    }

    // The listing is only what the package claims: the limits hold for the bytes that reach the
    // disk. The languages folder is a small file system of its own here, so that an import
    // that went on writing would find its end and not the test machine's.
    void writtenBytesAreBounded_data()
    {
        QTest::addColumn<QString>("listedSize"); // what the listing says of 3 MiB; empty: the truth
        QTest::addColumn<bool>("endless");       // the archiver's output never ends
        QTest::addColumn<int>("limitMiB");
        QTest::addColumn<qint64>("freeMiB"); // as the client is told; -1: the real free space
        QTest::addColumn<int>("diskMiB");
        QTest::addColumn<QString>("reason");
        const QString allowed = QStringLiteral("unpacks to more than the 1 MiB allowed.");
        QTest::newRow("listed smaller than it is") << "1000" << false << 1 << qint64(-1) << 8 << allowed;
        QTest::newRow("listed smaller, under the limit")
            << "1000" << false << 256 << qint64(-1) << 8
            << "\"Francais/zeros.bin\" in the package is larger than its listing says";
        QTest::newRow("listed as empty") << "0" << false << 1 << qint64(-1) << 8 << allowed;
        QTest::newRow("output that never ends") << "1000" << true << 1 << qint64(-1) << 8 << allowed;
        QTest::newRow("free space told")
            << "1000" << false << 256 << qint64(1) << 8 << "unpacks to more than the 1 MiB free in";
        QTest::newRow("real free space") << "1000" << false << 256 << qint64(-1) << 2 << "MiB free in";
        QTest::newRow("the disk fills up") << "" << false << 256 << qint64(100) << 2 << "cannot be written";
    }

    void writtenBytesAreBounded()
    {
        QFETCH(QString, listedSize);
        QFETCH(bool, endless);
        QFETCH(int, limitMiB);
        QFETCH(qint64, freeMiB);
        QFETCH(int, diskMiB);
        QFETCH(QString, reason);
        if (!g_privateMounts)
            QSKIP("a file system of the test's own needs root and a mount namespace");
        m_seams.chosenFile = makePackage(QStringLiteral("lang_Francais.dedata"), francais(), addZeros);
        QVERIFY(!m_seams.chosenFile.isEmpty());
        const QByteArray disk = QFile::encodeName(languagesFolder());
        QCOMPARE(::mount("tmpfs", disk.constData(), "tmpfs", 0,
                         qPrintable(QStringLiteral("size=%1m").arg(diskMiB))),
                 0);
        const auto unmount = qScopeGuard([disk] { ::umount2(disk.constData(), MNT_DETACH); });
        // What an import must leave as it is: another language, and this one's older files.
        QVERIFY(writeFile(languageFolder(QStringLiteral("En/language.ini")), "[Language]\nName=En\n"));
        QVERIFY(writeFile(languageFolder(QStringLiteral("Francais/language.ini")), "older\n"));
        QFile::remove(archiverPidFile());
        QSystem* store = QSystem::GetInstance();
        store->iLanguagePackageMaxMiB = limitMiB;
        store->strLanguageArchiver = lyingArchiver(listedSize, endless);
        if (freeMiB >= 0)
            QCommon::SetDiskFreeSpaceProvider([freeMiB](const QString&) { return freeMiB; });

        QScopedPointer<QSystemBasicSettings> page(newPage());
        clickImport(page.data());
        resetPathSeams();
        VERIFY_REFUSED(page.data(), reason);
        if (endless) {
            const qint64 pid = readFile(archiverPidFile()).trimmed().toLongLong();
            QVERIFY(pid > 0);
            QVERIFY(!processRuns(pid));
        }
    }

    // The archiver reads the file the client checked, even when another one takes its name
    // once the check is done.
    void packageSwappedAfterTheCheckIsNotRead()
    {
        const QString other = makePackage(QStringLiteral("other.dedata"), francais("hello=swapped\n"));
        m_seams.chosenFile = makePackage(QStringLiteral("lang_Francais.dedata"), francais());
        QVERIFY(!other.isEmpty() && !m_seams.chosenFile.isEmpty());
        const QString archiver = m_home.filePath(QStringLiteral("swapping-7z.sh"));
        QVERIFY(writeScript(archiver,
                            QStringLiteral("#!/bin/sh\n"
                                           "if [ \"$1\" = l ] && [ -e '%1' ]; then mv -f '%1' '%2'; fi\n"
                                           "exec '%3' \"$@\"\n")
                                .arg(other, m_seams.chosenFile, QStringLiteral(SEVEN_ZIP))));
        QSystem::GetInstance()->strLanguageArchiver = archiver;

        QScopedPointer<QSystemBasicSettings> page(newPage());
        clickImport(page.data());
        QCOMPARE(m_seams.BoxTexts().last(), QStringLiteral("Import Success!"));
        QVERIFY(!QFileInfo::exists(other)); // the swap did happen
        QCOMPARE(readFile(languageFolder(QStringLiteral("Francais/strings/main.ini"))),
                 QByteArray("hello=bonjour\n"));
    }

    // A languages folder the failed import made is not left behind either.
    void madeLanguagesFolderIsRemoved()
    {
        m_seams.chosenFile = makePackage(QStringLiteral("lang_Francais.dedata"), francais(), addZeros);
        QVERIFY(!m_seams.chosenFile.isEmpty());
        const QString kept = m_program.filePath(QStringLiteral("Languages.kept"));
        QVERIFY(QDir().rename(languagesFolder(), kept));
        const auto restore = qScopeGuard([&] { QDir().rename(kept, languagesFolder()); });
        QSystem* store = QSystem::GetInstance();
        store->iLanguagePackageMaxMiB = 1;
        store->strLanguageArchiver = lyingArchiver(QStringLiteral("1000"), false);

        QScopedPointer<QSystemBasicSettings> page(newPage());
        clickImport(page.data());
        VERIFY_REFUSED(page.data(), QStringLiteral("unpacks to more than the 1 MiB allowed."));
        QVERIFY(!SafeFileIO::Exists(languagesFolder()));
    }

    // A file that cannot be put in place undoes the files placed before it.
    void failedPlacingLeavesTheTargetAsItWas_data()
    {
        QTest::addColumn<bool>("link"); // a link where the package needs a folder, else a folder
                                        // where it puts a file
        QTest::newRow("a folder in the way") << false;
        QTest::newRow("a link in the way") << true;
    }

    void failedPlacingLeavesTheTargetAsItWas()
    {
        QFETCH(bool, link);
        m_seams.chosenFile = makePackage(QStringLiteral("lang_Francais.dedata"), francais());
        QVERIFY(!m_seams.chosenFile.isEmpty());
        QVERIFY(writeFile(languageFolder(QStringLiteral("Francais/language.ini")), "older\n"));
        const QString outside = m_home.filePath(QStringLiteral("outside"));
        QDir(outside).removeRecursively();
        QVERIFY(QDir().mkpath(outside));
        QString reason;
        if (link) {
            QVERIFY(QFile::link(outside, languageFolder(QStringLiteral("Francais/strings"))));
            reason = QStringLiteral("The folder \"%1\" cannot be written.")
                         .arg(QDir::toNativeSeparators(languageFolder(QStringLiteral("Francais/strings"))));
        } else {
            QVERIFY(
                writeFile(languageFolder(QStringLiteral("Francais/strings/main.ini/keep.ini")), "kept\n"));
            reason = QStringLiteral("The file \"%1\" cannot be written.")
                         .arg(QDir::toNativeSeparators(
                             languageFolder(QStringLiteral("Francais/strings/main.ini"))));
        }

        QScopedPointer<QSystemBasicSettings> page(newPage());
        clickImport(page.data());
        VERIFY_REFUSED(page.data(), reason);
        QVERIFY(QDir(outside).isEmpty());
    }

    void failingDatabaseSwitchIsReported()
    {
        m_seams.chosenFile = makePackage(QStringLiteral("lang_Francais.dedata"), francais());
        // A folder where the record goes makes the write fail, even for root.
        QVERIFY(QDir().mkpath(QSystem::LanguageDatabasePath()));
        QScopedPointer<QSystemBasicSettings> page(newPage());
        clickImport(page.data());
        VERIFY_REFUSED(page.data(), QStringLiteral("The client's language data cannot be switched."));
        // Not left half installed: the next import switches the databases again.
        QSystem::GetInstance()->LoadConfing();
        QCOMPARE(QSystem::GetInstance()->vecLanguageInfo.at(2).bInstalled, 0);
    }

    // The first import switches the databases to the new language's id; importing it again
    // unpacks again and leaves them alone. The operator's pick is kept through both.
    void importThenImportAgain()
    {
        QSystem* store = QSystem::GetInstance();
        m_seams.chosenFile = makePackage(QStringLiteral("lang_Francais.dedata"), francais());
        QScopedPointer<QSystemBasicSettings> page(newPage());
        auto* language = child<QComboBox>(page.data(), "comboLanguage");
        language->setCurrentIndex(language->findText(QStringLiteral("中文")));
        // The GUI thread goes on reading the store while the task runs, as the client's daily
        // device-time check does; a thread sanitizer sees any write of the task to it.
        QTimer reader;
        int reads = 0;
        connect(&reader, &QTimer::timeout, [&] {
            reads += store->strAutoCheckTime.size() + store->vecLanguageInfo.size() + store->iLanguageID;
        });
        reader.start(0);
        clickImport(page.data());
        QCOMPARE(m_seams.BoxTexts(),
                 (QStringList{QLatin1String(kImportQuestion), QStringLiteral("Import Success!")}));
        QCOMPARE(language->currentText(), QStringLiteral("中文"));
        QCOMPARE(store->iLanguageID, 2);
        // What the import made is the client's alone.
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        for (const char* made : {"Francais", "Francais/strings", "Francais/strings/main.ini"})
            QCOMPARE(int(QFileInfo(languageFolder(QLatin1String(made))).permissions() & others), 0);

        const QJsonObject record =
            QJsonDocument::fromJson(readFile(QSystem::LanguageDatabasePath())).object();
        QCOMPARE(record.value(QStringLiteral("languageId")).toInt(), 3);
        QCOMPARE(record.value(QStringLiteral("languageName")).toString(), QStringLiteral("Francais"));
        QCOMPARE(QDir(record.value(QStringLiteral("folder")).toString()).canonicalPath(),
                 QDir(languageFolder(QStringLiteral("Francais"))).canonicalPath());

        const QByteArray untouched = "not switched again\n";
        QVERIFY(writeFile(QSystem::LanguageDatabasePath(), untouched));
        m_seams.boxes.clear();
        m_seams.chosenFile = makePackage(QStringLiteral("lang_Francais.dedata"), francais("hello=salut\n"));
        clickImport(page.data());
        QCOMPARE(m_seams.BoxTexts(),
                 (QStringList{QLatin1String(kImportQuestion),
                              QStringLiteral("The language has existed. Are you sure to go on?"),
                              QStringLiteral("Import Success!")}));
        QCOMPARE(readFile(languageFolder(QStringLiteral("Francais/strings/main.ini"))),
                 QByteArray("hello=salut\n"));
        QCOMPARE(readFile(QSystem::LanguageDatabasePath()), untouched);
        QCOMPARE(language->currentText(), QStringLiteral("中文"));
    }

    // The recorder's language file: a failed copy is told and offers no restart.
    void languageFileCopy_data()
    {
        QTest::addColumn<bool>("blocked");
        QTest::newRow("copied") << false;
        QTest::newRow("cannot be written") << true;
    }

    void languageFileCopy()
    {
        QFETCH(bool, blocked);
        QSystem* store = QSystem::GetInstance();
        const QString base = QDir::cleanPath(QgetConfBasePath() + QStringLiteral("/../RS-BOX/Config"));
        const QString active = base + QStringLiteral("/Lang.ini");
        QVERIFY(QFileInfo(base + QStringLiteral("/Cn/Lang.ini")).isFile());
        if (blocked)
            QVERIFY(QDir().mkpath(active)); // a folder there makes the write fail, even for root
        QScopedPointer<QSystemBasicSettings> page(newPage());
        auto* language = child<QComboBox>(page.data(), "comboLanguage");
        language->setCurrentIndex(language->findText(QStringLiteral("中文")));
        QVERIFY(page->Save());
        QCOMPARE(store->bLanguageChanged, !blocked);
        if (blocked) {
            QCOMPARE(m_seams.BoxTexts(),
                     QStringList{QStringLiteral("The language file \"%1\" could not be written.")
                                     .arg(QDir::toNativeSeparators(active))});
        } else {
            QVERIFY(m_seams.boxes.isEmpty());
            QCOMPARE(readFile(active), readFile(base + QStringLiteral("/Cn/Lang.ini")));
        }
    }

    // The client killed while the archiver unpacks takes the archiver with it; the staging
    // folder it leaves is removed by the next import.
    void archiverDiesWithTheClient()
    {
        m_seams.chosenFile = makePackage(QStringLiteral("lang_Francais.dedata"), francais());
        const QString pidFile = m_home.filePath(QStringLiteral("archiver.pid"));
        QFile::remove(pidFile);
        const QString archiver = m_home.filePath(QStringLiteral("stuck-7z.sh"));
        QVERIFY(writeScript(archiver, QStringLiteral("#!/bin/sh\n"
                                                     "if [ \"$1\" = x ]; then\n"
                                                     "  echo $$ > '%1.tmp' && mv '%1.tmp' '%1'\n"
                                                     "  exec sleep 300\n"
                                                     "fi\n"
                                                     "exec '%2' \"$@\"\n")
                                          .arg(pidFile, QStringLiteral(SEVEN_ZIP))));
        QProcess client;
        client.setProcessChannelMode(QProcess::ForwardedChannels);
        client.start(QCoreApplication::applicationFilePath(),
                     {QLatin1String(kChildOption), archiver, m_seams.chosenFile});
        QVERIFY(client.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pidFile) || client.state() == QProcess::NotRunning,
                                 120000);
        QVERIFY(QFileInfo::exists(pidFile));
        const qint64 pid = readFile(pidFile).trimmed().toLongLong();
        QVERIFY(pid > 0);
        // Whatever the outcome, the stand-in archiver does not outlive the test.
        const auto reap = qScopeGuard([pid] {
            if (processRuns(pid))
                ::kill(pid_t(pid), SIGKILL);
        });
        QVERIFY(processRuns(pid));
        QCOMPARE(stagingLeftovers().size(), 1);

        client.kill();
        QVERIFY(client.waitForFinished());
        QTRY_VERIFY_WITH_TIMEOUT(!processRuns(pid), 30000);

        QCOMPARE(stagingLeftovers().size(), 1);
        QScopedPointer<QSystemBasicSettings> page(newPage());
        clickImport(page.data());
        QCOMPARE(m_seams.BoxTexts().last(), QStringLiteral("Import Success!"));
        QVERIFY(stagingLeftovers().isEmpty());
    }
};

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], kChildOption) == 0)
        return runImportChild(argc, argv);
    g_privateMounts = usePrivateMounts();
    QApplication app(argc, argv);
    tst_LanguagePackageImport test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_LanguagePackageImport.moc"
