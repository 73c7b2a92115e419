// The basic settings page and its language package import, driven as an operator would.
#include "KestrelLogicService.h"
#include "LxDir.h"
#include "LxFileDialog.h"
#include "LxMessageBox.h"
#include "OperatorSeams.h"
#include "PageTestSupport.h"
#include "QSystem.h"
#include "QSystemBasicSettings.h"
#include "WritableProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

namespace {

// Packages the import is expected to open are encrypted with this text. The wrong-password case
// uses a different one, and the failure checks search the message shown to the operator for this
// exact text.
const char kPassword[] = "qomfix71539468";

// A file that cannot be opened reads as a null string, which compares equal to an empty one.
// Comparing two results therefore proves nothing about existence unless the content is checked
// too.
QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Creates the missing parent folders first, because QFile does not. A short write counts as
// failure, and the data is flushed when the local QFile is destroyed on return.
bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Blocks until the program ends and returns its exit code. The arguments go over as a list without
// a shell, so paths with spaces need no quoting.
int run(const QString& program, const QStringList& arguments, const QString& workingDir)
{
    QProcess process;
    process.setWorkingDirectory(workingDir);
    process.start(program, arguments);
    // This is false both after 60 seconds and when the program could not be started, so a missing
    // tool yields -1 instead of passing for exit code 0.
    if (!process.waitForFinished(60000))
        return -1;
    return process.exitCode();
}

} // namespace

// Each test prepares the QSystem singleton, builds a page from it with newLoadedPage, works the
// child widgets by object name and then checks the store, the recorded message boxes or the disk.
// Store values and queued answers must be in place before the step that reads them, since the page
// shows what the store held when it was loaded.
class tst_QSystemBasicSettings : public QObject
{
    Q_OBJECT

private:
    // Serves as the application's home folder through HARRIER_DESK_HOME and also holds the
    // generated packages. The folder is removed when the test object is destroyed.
    QTemporaryDir m_home;
    QTemporaryDir m_program; // a program folder of the test's own, so imports stay here
    // Stands in for the operator: answers are queued before a click, chosenFile is the file picked
    // for import, and boxes records the messages shown. With no answer queued, the import's
    // questions let it go on.
    OperatorSeams m_seams;

    // A password-protected package made with 7-Zip, holding one language folder.
    QString makePackage(const QString& fileName, const QString& language, const QString& password)
    {
        // The folder must outlive the 7-Zip run that reads it. The delete after that run removes
        // the whole tree.
        QTemporaryDir* source = new QTemporaryDir;
        source->setAutoRemove(true);
        writeFile(source->filePath(language + QStringLiteral("/language.ini")),
                  QStringLiteral("[Language]\nName=%1\n").arg(language).toUtf8());
        writeFile(source->filePath(language + QStringLiteral("/strings/main.ini")), "hello=bonjour\n");
        const QString package = m_home.filePath(QStringLiteral("packages/") + fileName);
        QDir().mkpath(QFileInfo(package).absolutePath());
        // The 7-Zip command "a" adds to an archive that already exists, so a package left by an
        // earlier row, perhaps damaged or under another password, has to go first.
        QFile::remove(package);
        // Running inside the source folder makes the entries start with the language name, as in
        // Francais/language.ini, instead of a temporary path. The -mhe=on switch encrypts the
        // entry names as well, so even listing the package needs the password.
        const int code = run(QStringLiteral(SEVEN_ZIP),
                             {QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-mhe=on"),
                              QStringLiteral("-p") + password, package, language},
                             source->path());
        delete source;
        // An empty string tells the caller that no package was made. That covers the -1 from run
        // and also 7-Zip's code 1, which is only a warning.
        return code == 0 ? package : QString();
    }

    // Only builds the path, whether or not the folder exists. Tests probe it to see whether an
    // import left anything behind.
    QString languageFolder(const QString& language) const
    {
        return m_program.filePath(QStringLiteral("Languages/") + language);
    }

    // Counts exact, case-sensitive matches. findText stops at the first hit and could not reveal a
    // duplicate: for English, Français, Français this returns 2 for Français.
    static int comboCount(QComboBox* combo, const QString& text)
    {
        int n = 0;
        for (int i = 0; i < combo->count(); ++i)
            n += combo->itemText(i) == text ? 1 : 0;
        return n;
    }

private slots:
    // Runs once before the other tests and redirects both the home and the program folder, so it
    // has to come before any page is built. If the check fails, Qt Test skips the remaining tests.
    void initTestCase()
    {
        qputenv("HARRIER_DESK_HOME", m_home.path().toLocal8Bit());
        QVERIFY(UseWritableProgramFolder(QStringLiteral(HARRIER_PROGRAM_DIR), m_program.path()));
    }

    // Runs before each test function and again before each data row, so no row depends on what the
    // previous one saved, answered or imported.
    void init()
    {
        m_seams.Reset();
        // A language folder left by an earlier import would bring up the question about an
        // existing language and change the expected list of boxes. A folder that is not there is
        // no error.
        QDir(languageFolder(QStringLiteral("Francais"))).removeRecursively();
        QSystem* store = resetStore();
        // Set after the reset so that the reset cannot overwrite it. The missing-archiver row
        // changes this field, and this line puts it back for the next row.
        store->strLanguageArchiver = QStringLiteral(SEVEN_ZIP);
        // With both flags starting at false, a true seen later comes from the test's own steps.
        store->bLanguageChanged = false;
        store->bSkinChanged = false;
    }

    // The last row queues Cancel and still ends unchecked: clearing the box opens no question, so
    // the answer is not consulted. Only turning the option on needs consent.
    void autoCheckTimeAsksBeforeChecking_data()
    {
        QTest::addColumn<bool>("checkedBefore");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("boxesAsked");
        QTest::addColumn<bool>("checkedAfter");
        QTest::newRow("refused") << false << int(LxMessageBox::Cancel) << 1 << false;
        QTest::newRow("confirmed") << false << int(LxMessageBox::Confirm) << 1 << true;
        QTest::newRow("unchecking never asks") << true << int(LxMessageBox::Cancel) << 0 << false;
    }

    void autoCheckTimeAsksBeforeChecking()
    {
        QFETCH(bool, checkedBefore);
        QFETCH(int, answer);
        QFETCH(int, boxesAsked);
        QFETCH(bool, checkedAfter);
        // The store is set before the page is built because loading copies the value into the
        // check box.
        QSystem::GetInstance()->bAutoCheckTime = checkedBefore;
        QScopedPointer<QSystemBasicSettings> page(newLoadedPage<QSystemBasicSettings>());
        auto* box = child<QCheckBox>(page.data(), "chkAutoCheckTime");
        QCOMPARE(box->isChecked(), checkedBefore);
        // The question opens while the click is being handled, so its answer has to be queued
        // beforehand.
        m_seams.answers << answer;
        tick(box);
        QCOMPARE(m_seams.boxes.size(), boxesAsked);
        // Calling first() on an empty list is not allowed, so the text is compared only when a box
        // was expected.
        if (boxesAsked)
            QCOMPARE(
                m_seams.boxes.first().text,
                QStringLiteral(
                    "The operation will change the device time as the PC time. Are you sure to continue?"));
        QCOMPARE(box->isChecked(), checkedAfter);
        // The time field follows the final state of the check box, so a refused question leaves it
        // disabled.
        QCOMPARE(child<QTimeEdit>(page.data(), "timeEdit")->isEnabled(), checkedAfter);
    }

    // An empty "told" means that the question is the only box. In the last row Gate is offline,
    // yet "set" stays true because the two reachable devices must still be corrected.
    void checkTimeSetsEveryDeviceClock_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("gateOnline");
        QTest::addColumn<bool>("set");
        QTest::addColumn<QString>("told");
        QTest::newRow("confirmed") << int(LxMessageBox::Confirm) << true << true << QString();
        QTest::newRow("refused") << int(LxMessageBox::Cancel) << true << false << QString();
        QTest::newRow("a device out of reach is named")
            << int(LxMessageBox::Confirm) << false << true
            << "The clock of these devices could not be set to the PC time: Gate";
    }

    void checkTimeSetsEveryDeviceClock()
    {
        QFETCH(int, answer);
        QFETCH(bool, gateOnline);
        QFETCH(bool, set);
        QFETCH(QString, told);
        KestrelLogicService* logic = KestrelLogicService::GetInstance();
        // The device list belongs to a singleton and outlives a test. A failed check returns early
        // and skips the removal at the end, so the list is also emptied here.
        logic->RemoveAllDevices();
        KestrelDevice device;
        device.bOnline = true;
        // The offsets are 3,600,000 ms and -90,000 ms, covering both signs. Both lie well beyond
        // the 5000 ms limit used below, so a clock that was not touched cannot pass for one that
        // was set.
        device.iClockOffsetMs = 3600 * 1000;
        const qint64 first = logic->AddDevice(device);
        device.iClockOffsetMs = -90 * 1000;
        const qint64 second = logic->AddDevice(device);
        // The same struct is reused, so Gate also carries the -90,000 ms offset. Its id is not
        // kept, because the clock check below covers only the two devices that are online in every
        // row.
        device.strName = QStringLiteral("Gate");
        device.bOnline = gateOnline;
        logic->AddDevice(device);

        QScopedPointer<QSystemBasicSettings> page(newLoadedPage<QSystemBasicSettings>());
        // The second answer closes the report about unreachable devices. In rows without that
        // report it stays in the queue.
        m_seams.answers << answer << int(LxMessageBox::Close);
        QTest::mouseClick(child<QPushButton>(page.data(), "btnTiming"), Qt::LeftButton);
        QCOMPARE(m_seams.boxes.size(), told.isEmpty() ? 1 : 2);
        if (!told.isEmpty())
            QCOMPARE(m_seams.boxes.last().text, told);
        for (qint64 id : {first, second}) {
            // A refused question must leave 3,600,000 and -90,000 as they were, which makes the
            // comparison false. A set clock may be up to five seconds off, which allows for the
            // time the test itself takes.
            KestrelDevice after;
            QVERIFY(logic->GetDevice(id, &after));
            QCOMPARE(qAbs(after.iClockOffsetMs) < 5000, set);
        }
        logic->RemoveAllDevices();
    }

    // The rows name widgets by object name and between them reach each branch of the type chain in
    // the test.
    void loadThenUnmodifiedAndEachControlCounts_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("journal days") << "lineEdit";
        QTest::newRow("skin") << "comboSkin";
        QTest::newRow("language") << "comboLanguage";
        QTest::newRow("close action") << "m_cmbCloseRemind";
        QTest::newRow("auto start") << "chkAutoStart";
        QTest::newRow("maximum behaviour") << "radioFullScreen";
        QTest::newRow("time") << "timeEdit";
    }

    void loadThenUnmodifiedAndEachControlCounts()
    {
        QFETCH(QString, control);
        QScopedPointer<QSystemBasicSettings> page(newLoadedPage<QSystemBasicSettings>());
        QVERIFY(!page->IsModified());
        QWidget* widget = page->findChild<QWidget*>(control);
        QVERIFY(widget);
        // Whatever the widget type, the edit has to differ from the loaded value. A combo box at 0
        // moves to 1 and any other index moves to 0, a check box is inverted, and a time of 23:59
        // wraps to 00:00, which still differs.
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setText(QStringLiteral("45"));
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            combo->setCurrentIndex(combo->currentIndex() == 0 ? 1 : 0);
        else if (auto* radio = qobject_cast<QRadioButton*>(widget))
            radio->setChecked(true);
        else if (auto* check = qobject_cast<QCheckBox*>(widget))
            check->setChecked(!check->isChecked());
        else if (auto* time = qobject_cast<QTimeEdit*>(widget))
            time->setTime(time->time().addSecs(60));
        QVERIFY(page->IsModified());
        QVERIFY(page->Save());
        // Loading again compares the page with what was really stored. A control that was saved
        // wrongly or marked as changed by its own loading would show up in the next check.
        page->Load();
        QVERIFY(!page->IsModified());
    }

private:
    // Every field of the page: the table's rows, then the hand-written ones.
    static QVector<PageRow> pageRows()
    {
        QSystem* store = QSystem::GetInstance();
        // Turns a member pointer into a reader that runs when called, not when the table is built.
        // The same row can thus report the value as it stands after a save.
        auto field = [store](auto member) { return [store, member] { return QVariant(store->*member); }; };
        // Where the entered and expected values differ, the page translates between label and
        // code: "Medium" is stored as 4, "12 Hour Standard" as 1 and "Dusty Blue" as "DustyBlue".
        return {
            {"auto check time", byName("chkAutoCheckTime"), true, field(&QSystem::bAutoCheckTime), true},
            {"check time", byName("timeEdit"), QTime(21, 30), field(&QSystem::strAutoCheckTime), "21:30:00"},
            {"journal days", byName("lineEdit"), "45", field(&QSystem::iJournalSaveDays), 45},
            {"date format", byName("comboDateFormat"), "dd/MM/yyyy", field(&QSystem::strDateFormat),
             "dd/MM/yyyy"},
            {"time format", byName("comboTimeFormat"), "12 Hour Standard", field(&QSystem::iTimeFormat), 1},
            {"network ability", byName("comboNetAbility"), "Medium", field(&QSystem::iNetAbility), 4},
            {"float window", byName("chkFloatWindow"), true, field(&QSystem::bShowFloatWindow), true},
            {"initial page", byName("comboDefaultPage"), "Resume Last Page", field(&QSystem::iInitialPage),
             4},
            {"close action", byName("m_cmbCloseRemind"), "Exit the program", field(&QSystem::iCloseAction),
             1},
            {"don't remind", byName("m_ChkDontRemind"), true, field(&QSystem::bDontRemind), 1},
            {"auto start", byName("chkAutoStart"), true, field(&QSystem::bAutoStart), true},
            {"language", byName("comboLanguage"), QStringLiteral("中文"), field(&QSystem::iLanguageID), 2},
            {"skin", byName("comboSkin"), "Dusty Blue", field(&QSystem::strSkin), "DustyBlue"},
            {"full screen", byName("radioFullScreen"), true, field(&QSystem::iMaximumBehaviour), 0},
            {"maximum window", byName("radioMaximumWindow"), true, field(&QSystem::iMaximumBehaviour), 1,
             true, [store] { store->iMaximumBehaviour = 0; }},
            {"experience plan", byName("chkExperiencePlan"), true, field(&QSystem::iExperiencePlan), 1,
             false},
        };
    }

private slots:
    void everyFieldRoundTrips_data() { addPageRows(pageRows()); }

    // The data table carries only a row number, and the row itself, with its callables, is looked
    // up in a freshly built table. The order of pageRows must therefore be the same on each call.
    void everyFieldRoundTrips()
    {
        QFETCH(int, row);
        verifyRoundTrip<QSystemBasicSettings>(pageRows().at(row));
    }

    // Saving a new language once leaves nothing to save, so closing asks no question.
    void savedLanguageIsNoLongerAChange()
    {
        QScopedPointer<QSystemBasicSettings> page(newLoadedPage<QSystemBasicSettings>());
        auto* language = child<QComboBox>(page.data(), "comboLanguage");
        // findText returns -1 for a missing name, which would clear the selection, so this relies
        // on the reset store offering the language.
        language->setCurrentIndex(language->findText(QStringLiteral("中文")));
        QVERIFY(page->Save());
        QVERIFY(!page->IsModified());
        // Going back to the language that was loaded is a change again.
        language->setCurrentIndex(language->findText(QStringLiteral("English")));
        // A page that still compared with the language it first loaded would see English as
        // unchanged here. The reference has to move to the saved language.
        QVERIFY(page->IsModified());
    }

    // A refused save changes nothing: not the language, its file, nor the restart flag.
    void emptyJournalRefusesTheWholeSave()
    {
        QSystem* store = QSystem::GetInstance();
        QScopedPointer<QSystemBasicSettings> page(newLoadedPage<QSystemBasicSettings>());
        const QString activeLang =
            QDir::cleanPath(QgetConfBasePath() + QStringLiteral("/../RS-BOX/Config/Lang.ini"));
        // With the file gone beforehand, its absence after the refused save proves that nothing
        // was copied.
        QFile::remove(activeLang);
        auto* language = child<QComboBox>(page.data(), "comboLanguage");
        language->setCurrentIndex(language->findText(QStringLiteral("中文")));
        // A second, valid change is left pending beside the invalid field, to show that the
        // refusal holds back good values as well. Ticking the box does not write to the store, so
        // the value read next is still the old one.
        child<QCheckBox>(page.data(), "chkAutoStart")->setChecked(!store->bAutoStart);
        const bool autoStart = store->bAutoStart;
        child<QLineEdit>(page.data(), "lineEdit")->clear();

        // The checks below can hold only if the journal field is validated before the first write
        // to the store or the disk.
        QVERIFY(!page->Save());
        QCOMPARE(m_seams.BoxTexts(),
                 QStringList{QStringLiteral("Journal save time should be within 1-9999 days.")});
        QCOMPARE(m_seams.boxes.first().buttons, int(LxMessageBox::Ok));
        QCOMPARE(store->iLanguageID, 1);
        QVERIFY(!store->bLanguageChanged);
        QCOMPARE(store->bAutoStart, autoStart);
        QVERIFY(!QFileInfo::exists(activeLang));
        // The field stays empty as the operator left it, and is not refilled from the store.
        QCOMPARE(child<QLineEdit>(page.data(), "lineEdit")->text(), QString());
    }

    void languageChangeCopiesItsFileAndAsksRestart()
    {
        QSystem* store = QSystem::GetInstance();
        QScopedPointer<QSystemBasicSettings> page(newLoadedPage<QSystemBasicSettings>());
        auto* language = child<QComboBox>(page.data(), "comboLanguage");
        language->setCurrentIndex(language->findText(QStringLiteral("中文")));
        QVERIFY(page->Save());
        QCOMPARE(store->iLanguageID, 2);
        QVERIFY(store->bLanguageChanged);
        const QString base =
            QDir::cleanPath(QgetConfBasePath() + QStringLiteral("/../RS-BOX/Config")) + QLatin1Char('/');
        // Choosing language 2 makes the active Lang.ini a copy of the one in the Cn folder.
        QCOMPARE(readFile(base + QStringLiteral("Lang.ini")), readFile(base + QStringLiteral("Cn/Lang.ini")));
        // Two unreadable files would both read as empty and compare equal, so this check proves
        // that there is real content.
        QVERIFY(readFile(base + QStringLiteral("Lang.ini")).contains(QStringLiteral("Cn")));
        // The flag describes the latest save only. A second save without a change clears it, so
        // code acting on it has to read it before saving again.
        QVERIFY(page->Save());
        QVERIFY(!store->bLanguageChanged);
    }

    void skinChangeSetsTheFlagOnce()
    {
        QSystem* store = QSystem::GetInstance();
        QScopedPointer<QSystemBasicSettings> page(newLoadedPage<QSystemBasicSettings>());
        // Entry 1 is shown as "Dusty Blue" and stored without the space.
        child<QComboBox>(page.data(), "comboSkin")->setCurrentIndex(1);
        QVERIFY(page->Save());
        QCOMPARE(store->strSkin, QStringLiteral("DustyBlue"));
        QVERIFY(store->bSkinChanged);
        QVERIFY(page->Save());
        QVERIFY(!store->bSkinChanged);
    }

    void unknownMaximumBehaviourNeverCountsAsModified()
    {
        // The value 2 matches neither radio button, so loading selects nothing for it and the
        // button checked by default stays.
        QSystem::GetInstance()->iMaximumBehaviour = 2;
        QScopedPointer<QSystemBasicSettings> page(newLoadedPage<QSystemBasicSettings>());
        QVERIFY(!child<QRadioButton>(page.data(), "radioFullScreen")->isChecked());
        // The page stands for 1 while the store holds 2. A plain comparison would report a change
        // the operator never made and raise a question on closing.
        QVERIFY(!page->IsModified());
        QVERIFY(page->Save());
        QCOMPARE(QSystem::GetInstance()->iMaximumBehaviour, 1); // the radio left checked by the defaults
    }

    void singleLanguageTableOffersChinese()
    {
        QSystem* store = QSystem::GetInstance();
        // With one language left in the table the list is disabled, yet its last entry is still
        // the Chinese name belonging to default language 2.
        store->vecLanguageInfo.resize(1);
        store->iDefaultLanguageID = 2;
        QScopedPointer<QSystemBasicSettings> page(newLoadedPage<QSystemBasicSettings>());
        auto* language = child<QComboBox>(page.data(), "comboLanguage");
        QVERIFY(!language->isEnabled());
        QCOMPARE(language->itemText(language->count() - 1), QStringLiteral("中文"));
        // isHidden reports an explicit hide, whether or not the page itself is on screen.
        QVERIFY(child<QWidget>(page.data(), "lblTip")->isHidden());
    }

    // The language lists may skip measuring their names, but never end up narrower than the
    // widest name needs.
    void languageListsFitTheirWidestName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pointSize"); // set on the page once it is built; 0 for none
        QTest::newRow("short") << QStringLiteral("Dansk") << 0;
        QTest::newRow("long Latin") << QStringLiteral("Português do Brasil (variante longa)") << 0;
        QTest::newRow("long CJK") << QStringLiteral("中文（繁體，香港特別行政區）") << 0;
        QTest::newRow("Arabic") << QStringLiteral("العربية الفصحى المعاصرة") << 0;
        QTest::newRow("short, large font later") << QStringLiteral("Dansk") << 40;
    }

    void languageListsFitTheirWidestName()
    {
        QFETCH(QString, name);
        QFETCH(int, pointSize);
        QSystem* store = QSystem::GetInstance();
        LanguageInfo extra;
        extra.bInstalled = 1;
        extra.strLanguageName = QStringLiteral("Extra");
        extra.strDisplayName = name;
        // The entry must be in the store before the page is built, because the page fills both
        // lists from there.
        store->vecLanguageInfo.push_back(extra);
        QScopedPointer<QSystemBasicSettings> page(newLoadedPage<QSystemBasicSettings>());
        // Changing the font after construction makes any width measured earlier out of date, so
        // the lists have to adapt to the new font.
        if (pointSize > 0) {
            QFont font = page->font();
            font.setPointSize(pointSize);
            page->setFont(font);
        }
        for (const char* list : {"comboLanguage", "comboVoice"}) {
            auto* combo = child<QComboBox>(page.data(), list);
            QComboBox plain; // Qt's own hint measures every entry
            // Both boxes must measure with the same font, or the widths could not be compared.
            plain.setFont(combo->font());
            for (int i = 0; i < combo->count(); ++i)
                plain.addItem(combo->itemText(i));
            // A list may reserve its room through a minimum width or through its size hint, so the
            // larger counts. With a minimum of 120 and a hint of 90, 120 is what the plain box's
            // hint is compared with.
            const int width = qMax(combo->minimumWidth(), combo->sizeHint().width());
            QVERIFY2(
                width >= plain.sizeHint().width(),
                qPrintable(QStringLiteral("%1: %2 < %3").arg(list).arg(width).arg(plain.sizeHint().width())));
        }
    }

    void importInstallsTheLanguage()
    {
        QSystem* store = QSystem::GetInstance();
        // The part of the file name after "lang_" has to match the language exactly. The folder is
        // spelled Francais, while the lists show the display name Français.
        m_seams.chosenFile = makePackage(QStringLiteral("lang_Francais.dedata"), QStringLiteral("Francais"),
                                         QLatin1String(kPassword));
        QVERIFY(!m_seams.chosenFile.isEmpty());
        QScopedPointer<QSystemBasicSettings> page(newLoadedPage<QSystemBasicSettings>());
        auto* language = child<QComboBox>(page.data(), "comboLanguage");
        // The name must be absent at first, so that the count of 1 after the import is due to the
        // import.
        QCOMPARE(language->findText(QStringLiteral("Français")), -1);

        QTest::mouseClick(child<QPushButton>(page.data(), "btnImportPkg"), Qt::LeftButton);
        QCOMPARE(m_seams.BoxTexts(),
                 (QStringList{QStringLiteral("Import need to restart software. Are you sure to go on?"),
                              QStringLiteral("Import Success!")}));
        QVERIFY(QFileInfo(languageFolder(QStringLiteral("Francais")) + QStringLiteral("/strings/main.ini"))
                    .isFile());
        // The lists are refilled on the open page without a new load, so this guards against both
        // a missing entry and one that was appended twice.
        QCOMPARE(comboCount(language, QStringLiteral("Français")), 1);
        QCOMPARE(comboCount(child<QComboBox>(page.data(), "comboVoice"), QStringLiteral("Français")), 1);
        QCOMPARE(language->currentText(), QStringLiteral("English")); // the shown language stays selected

        // Importing it again asks first, and the lists still hold each language once.
        m_seams.boxes.clear();
        QTest::mouseClick(child<QPushButton>(page.data(), "btnImportPkg"), Qt::LeftButton);
        QCOMPARE(m_seams.BoxTexts(),
                 (QStringList{QStringLiteral("Import need to restart software. Are you sure to go on?"),
                              QStringLiteral("The language has existed. Are you sure to go on?"),
                              QStringLiteral("Import Success!")}));
        QCOMPARE(comboCount(child<QComboBox>(page.data(), "comboVoice"), QStringLiteral("Français")), 1);
        QCOMPARE(comboCount(child<QComboBox>(page.data(), "comboVoice"), QStringLiteral("English")), 1);

        // The save offers the language restart even though the selection did not change.
        store->bLanguageChanged = false;
        QVERIFY(page->Save());
        QVERIFY(store->bLanguageChanged);
    }

    // The restart question comes first in each row, before the file name is checked. Rows with no
    // answers pass that question and stop at the mismatch, and the last row confirms it and then
    // refuses to replace the installed language.
    void importRefusals_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("texts");
        const QString restart = QStringLiteral("Import need to restart software. Are you sure to go on?");
        QTest::newRow("import question refused")
            << "lang_Francais.dedata" << QList<int>{int(LxMessageBox::Cancel)} << QStringList{restart};
        QTest::newRow("case-only difference") << "lang_francais.dedata" << QList<int>{}
                                              << QStringList{restart, QStringLiteral("Language Mismatch!")};
        QTest::newRow("unknown language")
            << "pack.dedata" << QList<int>{} << QStringList{restart, QStringLiteral("Language Mismatch!")};
        QTest::newRow("installed language, refused")
            << "lang_En.dedata" << QList<int>{int(LxMessageBox::Confirm), int(LxMessageBox::Cancel)}
            << QStringList{restart, QStringLiteral("The language has existed. Are you sure to go on?")};
    }

    void importRefusals()
    {
        QFETCH(QString, fileName);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, texts);
        // The package holds the Francais folder whatever the file is called, so the absence of
        // that folder afterwards shows that nothing was unpacked, even for lang_En.
        m_seams.chosenFile = makePackage(fileName, QStringLiteral("Francais"), QLatin1String(kPassword));
        m_seams.answers = answers;
        QScopedPointer<QSystemBasicSettings> page(newLoadedPage<QSystemBasicSettings>());
        QTest::mouseClick(child<QPushButton>(page.data(), "btnImportPkg"), Qt::LeftButton);
        QCOMPARE(m_seams.BoxTexts(), texts);
        QVERIFY(!QFileInfo::exists(languageFolder(QStringLiteral("Francais"))));
        QVERIFY(page->Save());
        // Unlike after a successful import, a save following a refused one must not ask for a
        // restart.
        QVERIFY(!QSystem::GetInstance()->bLanguageChanged);
    }

    // A package that cannot be unpacked must not end in success, and changes nothing.
    void failedImportChangesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("wrong password") << "password";
        QTest::newRow("damaged package") << "damaged";
        QTest::newRow("archiver missing") << "archiver";
        QTest::newRow("entry outside the folder") << "traversal";
        QTest::newRow("absolute entry") << "absolute";
    }

    void failedImportChangesNothing()
    {
        QFETCH(QString, kind);
        QSystem* store = QSystem::GetInstance();
        const QString package = m_home.filePath(QStringLiteral("packages/lang_Francais.dedata"));
        if (kind == QLatin1String("password")) {
            m_seams.chosenFile = makePackage(QStringLiteral("lang_Francais.dedata"),
                                             QStringLiteral("Francais"), QStringLiteral("not-the-password"));
        } else if (kind == QLatin1String("damaged")) {
            m_seams.chosenFile = makePackage(QStringLiteral("lang_Francais.dedata"),
                                             QStringLiteral("Francais"), QLatin1String(kPassword));
            QFile file(m_seams.chosenFile);
            // ReadWrite keeps the existing content, where WriteOnly would truncate it. In a file
            // of 400 bytes, bytes 200 to 263 are overwritten, and the file is closed at the end of
            // this block, before the import reads it.
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.seek(file.size() / 2);
            file.write(QByteArray(64, 'x'));
        } else if (kind == QLatin1String("archiver")) {
            m_seams.chosenFile = makePackage(QStringLiteral("lang_Francais.dedata"),
                                             QStringLiteral("Francais"), QLatin1String(kPassword));
            store->strLanguageArchiver = QStringLiteral("no-such-archiver-program");
        } else {
            // A zip whose entry names climb out of the target folder.
            const QString entry = kind == QLatin1String("traversal")
                                      ? QStringLiteral("../escaped.txt")
                                      : m_home.filePath(QStringLiteral("absolute.txt"));
            QFile::remove(package);
            // Python's zipfile stores the given names unchanged. From the Languages folder,
            // "../escaped.txt" would land directly in the program folder, which is where the check
            // below looks. The ordinary Francais entry keeps the package otherwise plausible.
            const QString script =
                QStringLiteral("import sys, zipfile\n"
                               "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                               "    z.writestr('Francais/language.ini', 'x')\n"
                               "    z.writestr(zipfile.ZipInfo(sys.argv[2]), 'escaped')\n");
            // With -c, argv[0] is "-c" itself, so the package is argv[1] and the entry name
            // argv[2].
            QCOMPARE(
                run(QStringLiteral("python3"), {QStringLiteral("-c"), script, package, entry}, m_home.path()),
                0);
            m_seams.chosenFile = package;
        }
        // Without this check a package that was never built would also make the import fail, and
        // the row would pass for the wrong reason.
        QVERIFY(QFileInfo(m_seams.chosenFile).isFile());

        QScopedPointer<QSystemBasicSettings> page(newLoadedPage<QSystemBasicSettings>());
        auto* language = child<QComboBox>(page.data(), "comboLanguage");
        // Taken before the click, so that the lists can be compared with their state before the
        // failed import.
        const int selected = language->currentIndex();
        const int count = language->count();
        QTest::mouseClick(child<QPushButton>(page.data(), "btnImportPkg"), Qt::LeftButton);

        // One box is the restart question and the other the failure report.
        QCOMPARE(m_seams.boxes.size(), 2);
        // Only the start is fixed, because details may follow it. Those details must not repeat
        // the package password, which the next check covers.
        QVERIFY2(m_seams.boxes.last().text.startsWith(QStringLiteral("Import Failed!")),
                 qPrintable(m_seams.boxes.last().text));
        QVERIFY(!m_seams.boxes.last().text.contains(QLatin1String(kPassword)));
        QVERIFY(!m_seams.BoxTexts().contains(QStringLiteral("Import Success!")));
        // Entries unpacked before the failure must not remain either, or a later import would find
        // a half-filled language.
        QVERIFY(!QFileInfo::exists(languageFolder(QStringLiteral("Francais"))));
        QVERIFY(!QFileInfo::exists(m_program.filePath(QStringLiteral("escaped.txt"))));
        QVERIFY(!QFileInfo::exists(m_home.filePath(QStringLiteral("absolute.txt"))));
        QCOMPARE(language->currentIndex(), selected);
        QCOMPARE(language->count(), count);
        QVERIFY(!store->bLanguageChanged);
        // The failed import must also leave no pending restart in the page that the next save
        // would turn into the flag.
        QVERIFY(page->Save());
        QVERIFY(!store->bLanguageChanged);
    }
};

// Supplies main with an application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_QSystemBasicSettings)
#include "tst_QSystemBasicSettings.moc"
