// The file path page: every folder change checked at once, driven through the browse button.
#include "LxFileDialog.h"
#include "LxLineEditWithDirButton.h"
#include "LxMessageBox.h"
#include "OperatorSeams.h"
#include "PageTestSupport.h"
#include "QCommon.h"
#include "QSystem.h"
#include "QSystemFileEditor.h"
#include "QSystemFilepathCfg.h"

#include <QAction>
#include <QLabel>
#include <QtTest>

namespace {

// Runs the page against the QSystem singleton while lambdas stand in for the folder dialog, the
// free-space figure and the rights question. init() refills the store and installs those lambdas,
// which read members of the test object. A test sets the members, builds a page and calls
// browse(), which presses the action as an operator would. It then compares the editor's text, the
// recorded boxes and dialog calls, and the stored field.
const QString kApostrophe = QStringLiteral("Path can't include ',please choice again!");

// Ties an editor on the page to the store field it edits, so the tests can loop over the paths
// instead of repeating themselves.
struct PathField
{
    // Object name the editor is looked up by; everyPathRoundTrips also uses it as the row name and
    // as the last part of the chosen folder.
    const char* editor;
    QString QSystem::*field;
};

// The order matters: defaultsAndHiddenRows matches these entries by index with the default folders
// and, in its last check, with the dialog captions. A new entry has to be added there too.
const PathField kPathFields[] = {
    {"filePic", &QSystem::strPicturePath},           {"fileRecord", &QSystem::strRecordPath},
    {"faceDetectPicPath", &QSystem::strFacePicPath}, {"HumanTraitPicPath", &QSystem::strHumanTraitPicPath},
    {"FaceGatherPath", &QSystem::strFaceGatherPath},
};

QSystemFileEditor* editor(QWidget* page, const char* name)
{
    return child<QSystemFileEditor>(page, QString::fromLatin1(name));
}

} // namespace

class tst_QSystemFilepathCfg : public QObject
{
    Q_OBJECT

private:
    OperatorSeams m_seams;
    QString m_choice;           // what the next folder dialog returns
    QStringList m_dialogStarts; // the folder each dialog started in
    QStringList m_captions;
    // Free space reported for any folder, in MiB; -1 stands for a volume that can't be read.
    qint64 m_freeMB = 500000;
    bool m_needsAdmin = false;

    // The operator presses the browse button and picks m_choice.
    void browse(QSystemFileEditor* pathEditor, const QString& choice)
    {
        // The choice has to be in place before trigger(), because the dialog responder runs inside
        // that call and returns m_choice.
        m_choice = choice;
        pathEditor->LineEdit()->BrowseAction()->trigger();
    }

private slots:
    void init()
    {
        m_seams.Reset();
        m_dialogStarts.clear();
        m_captions.clear();
        m_freeMB = 500000;
        m_needsAdmin = false;
        // Assigns just the SystemSettingsRecord part of the singleton, so its settings return to
        // their defaults while the object, and pointers to it, stay the same.
        static_cast<SystemSettingsRecord&>(*QSystem::GetInstance()) = SystemSettingsRecord();
        QSystem* store = QSystem::GetInstance();
        store->strPicturePath = QStringLiteral("/srv/pictures");
        store->strRecordPath = QStringLiteral("/srv/records");
        store->strFacePicPath = QStringLiteral("/srv/faces");
        store->strHumanTraitPicPath = QStringLiteral("/srv/humans");
        store->strFaceGatherPath = QStringLiteral("/srv/gather");
        // Capturing this rather than values lets a test change m_choice, m_freeMB or m_needsAdmin
        // after init() and have the next dialog or check see it.
        LxFileDialog::SetResponder([this](int, const QString& caption, const QString& dir, const QString&) {
            m_captions << caption;
            m_dialogStarts << dir;
            return m_choice;
        });
        QCommon::SetDiskFreeSpaceProvider([this](const QString&) { return m_freeMB; });
        QSystem::SetNeedModifyProvider([this](const QString&) { return m_needsAdmin; });
    }

    void cleanup() { resetPathSeams(); }

    void everyPathRoundTrips_data()
    {
        QTest::addColumn<int>("row");
        // The row carries an index into kPathFields, since an int column needs no metatype
        // declaration as a PathField would.
        for (int i = 0; i < int(std::size(kPathFields)); ++i)
            QTest::newRow(kPathFields[i].editor) << i;
    }

    void everyPathRoundTrips()
    {
        QFETCH(int, row);
        const PathField path = kPathFields[row];
        // The folder differs per row, for example /media/disk/filePic, so a value saved into a
        // neighbouring field would not match.
        const QString chosen = QStringLiteral("/media/disk/") + QLatin1String(path.editor);
        // The change is made by browsing rather than by typing. The lambda holds references to
        // path and chosen, which live until verifyRoundTrip returns.
        const PageRow binding{path.editor, byName(path.editor),
                              chosen,      storedField(path.field),
                              chosen,      true,
                              {},          [&](QWidget* page) { browse(editor(page, path.editor), chosen); }};
        verifyRoundTrip<QSystemFilepathCfg>(binding);
        QVERIFY(m_seams.boxes.isEmpty());
    }

    // Each change runs the checks in turn: apostrophe, free space, administrator rights.
    void aChangeIsChecked_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<qint64>("freeMB");
        QTest::addColumn<bool>("needsAdmin");
        QTest::addColumn<int>("answer");
        // The path expected in the editor after the change and in the store after Save(): the new
        // one if accepted, the old one if refused.
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QStringList>("boxes");

        const QString old = QStringLiteral("/srv/pictures");
        const int confirm = LxMessageBox::Confirm;
        const int cancel = LxMessageBox::Cancel;
        QTest::newRow("backslashes become slashes")
            << "D:\\Pics" << qint64(500000) << false << confirm << "D:/Pics" << QStringList();
        // needsAdmin is true here, yet the rights question is not expected: a refused apostrophe
        // ends the checks.
        QTest::newRow("apostrophe refused, old path back")
            << "/media/it's" << qint64(500000) << true << confirm << old << QStringList{kApostrophe};
        QTest::newRow("1023 MiB warned but accepted")
            << "/media/small" << qint64(1023) << false << confirm << "/media/small"
            << QStringList{lowSpace("/media/small")};
        // Together with the row above this fixes the limit: 1023 warns, 1024 does not.
        QTest::newRow("1024 MiB is enough")
            << "/media/enough" << qint64(1024) << false << confirm << "/media/enough" << QStringList();
        // -1 is below 1024 as a number, so it has to be told apart from a small amount of free
        // space.
        QTest::newRow("unreadable volume is not called full")
            << "/media/unknown" << qint64(-1) << false << confirm << "/media/unknown" << QStringList();
        // The question quotes the path with its slashes already converted, so the conversion comes
        // before this check.
        QTest::newRow("rights question confirmed")
            << "C:\\Program Files\\Pics" << qint64(500000) << true << confirm << "C:/Program Files/Pics"
            << QStringList{rightsQuestion("C:/Program Files/Pics")};
        QTest::newRow("rights question refused keeps the old path")
            << "C:\\Windows\\Pics" << qint64(500000) << true << cancel << old
            << QStringList{rightsQuestion("C:/Windows/Pics")};
        // Low space is a warning and does not end the checks, so both boxes appear, in this order,
        // and the rights question decides.
        QTest::newRow("low space, then refused") << "C:/" << qint64(10) << true << cancel << old
                                                 << QStringList{lowSpace("C:/"), rightsQuestion("C:/")};
    }

    void aChangeIsChecked()
    {
        QFETCH(QString, chosen);
        QFETCH(qint64, freeMB);
        QFETCH(bool, needsAdmin);
        QFETCH(int, answer);
        QFETCH(QString, kept);
        QFETCH(QStringList, boxes);
        m_freeMB = freeMB;
        m_needsAdmin = needsAdmin;
        QScopedPointer<QSystemFilepathCfg> page(newLoadedPage<QSystemFilepathCfg>());
        QSystemFileEditor* pictures = editor(page.data(), "filePic");

        // Two answers are queued because a row can raise two boxes. In the last row the first
        // Cancel goes to the low-space warning, and the rights question still follows it.
        m_seams.answers << answer << answer;
        browse(pictures, chosen);
        QCOMPARE(m_seams.BoxTexts(), boxes);
        for (const OperatorSeams::Box& box : qAsConst(m_seams.boxes)) {
            QCOMPARE(box.title, QStringLiteral("Prompt"));
            // Only the rights question offers a choice; the apostrophe and low-space boxes have a
            // single Confirm button.
            const bool question = box.text.contains(QLatin1String("non-admin"));
            QCOMPARE(box.buttons, question ? int(LxMessageBox::ConfirmCancel) : int(LxMessageBox::Confirm));
        }
        QCOMPARE(pictures->Text(), kept);
        QVERIFY(page->Save());
        QCOMPARE(QSystem::GetInstance()->strPicturePath, kept);
    }

    // A refusal puts back the last accepted path, not the one loaded; the browse dialog starts
    // in the accepted folder.
    void refusalRestoresTheLastAcceptedPath()
    {
        QScopedPointer<QSystemFilepathCfg> page(newLoadedPage<QSystemFilepathCfg>());
        QSystemFileEditor* records = editor(page.data(), "fileRecord");
        browse(records, QStringLiteral("/media/first"));
        QCOMPARE(records->Text(), QStringLiteral("/media/first"));
        browse(records, QStringLiteral("/media/bob's"));
        QCOMPARE(records->Text(), QStringLiteral("/media/first"));
        // Turned on only now, so that /media/first was accepted without a question.
        m_needsAdmin = true;
        m_seams.answers << int(LxMessageBox::Cancel);
        browse(records, QStringLiteral("/root/records"));
        QCOMPARE(records->Text(), QStringLiteral("/media/first"));
        // The third dialog starts in /media/first as well: the refused bob's folder did not become
        // the start folder.
        QCOMPARE(m_dialogStarts, (QStringList{"/srv/records", "/media/first", "/media/first"}));
        QVERIFY(page->IsModified());
    }

    // Stored paths are shown as they are, without questions; only the operator's changes are checked.
    void loadingAsksNothing()
    {
        // These values would raise both the space warning and the rights question if loading ran
        // the checks, and the stored path adds an apostrophe.
        m_freeMB = 1;
        m_needsAdmin = true;
        QSystem::GetInstance()->strPicturePath = QStringLiteral("C:/Program Files/it's");
        QScopedPointer<QSystemFilepathCfg> page(newLoadedPage<QSystemFilepathCfg>());
        page->Load();
        QCOMPARE(editor(page.data(), "filePic")->Text(), QStringLiteral("C:/Program Files/it's"));
        QVERIFY(m_seams.boxes.isEmpty());
        QVERIFY(!page->IsModified());
    }

    void defaultsAndHiddenRows()
    {
        QSystemFilepathCfg page; // not loaded: the folders it starts with
        const QStringList defaults{"Capture", "Record", "FacePictures", "HumanTraitPictures", "FaceGather"};
        for (int i = 0; i < defaults.size(); ++i)
            QCOMPARE(editor(&page, kPathFields[i].editor)->Text(), QGetAbsolutePath(defaults.at(i)));
        QVERIFY(m_seams.boxes.isEmpty());

        // isVisible() is false for every child of a window that isn't shown, so without this the
        // hidden rows would pass for the wrong reason.
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        for (const char* shown : {"ctnFilePic", "ctnFileRecord"})
            QVERIFY(child<QWidget>(&page, shown)->isVisible());
        for (const char* hidden : {"ctnFaceDetectPic", "ctnHumanTraitPic", "ctnFaceGather"})
            QVERIFY(!child<QWidget>(&page, hidden)->isVisible());
        QCOMPARE(child<QLabel>(&page, "lblFilePic")->text(), QStringLiteral("Event Pic Path"));
        QCOMPARE(child<QLabel>(&page, "lblFileRecord")->text(), QStringLiteral("Record Path"));

        // Triggering the action directly works for the hidden rows too, which could not be
        // clicked.
        for (const PathField& path : kPathFields)
            browse(editor(&page, path.editor), QStringLiteral("/media/x"));
        // The captions come in kPathFields order; the last one, for FaceGatherPath, is empty.
        QCOMPARE(m_captions, (QStringList{"Open Directory", "Open Directory", "Open Directory",
                                          "Open Directory", QString()}));
    }
};

QTEST_MAIN(tst_QSystemFilepathCfg)
#include "tst_QSystemFilepathCfg.moc"
