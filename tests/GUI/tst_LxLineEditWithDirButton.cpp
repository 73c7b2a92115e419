/*
 * Checks that the browse button of a path editor asks for the right dialog and puts the answer in
 * the text. A responder set on LxFileDialog takes the place of the dialog: it receives the request
 * and returns a path, or an empty string for cancel. It is set through a static call and not on
 * one editor, so each test sets it before the click and cleanup() clears it.
 */
#include "LxFileDialog.h"
#include "LxLineEditWithDirButton.h"

#include <QAction>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using UICommonMdl::LxLineEditWithDirButton;

namespace {

// A kind of -1 matches none of the types 0 to 2, so a request that never came cannot look like a
// real one.
struct DialogCall
{
    int calls = 0;
    int kind = -1;
    QString caption;
    QString dir;
    QString filter;
};

} // namespace

class tst_LxLineEditWithDirButton : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and each data row, even a failed one. The responders capture locals of
    // the test by reference and must not outlive it.
    void cleanup() { LxFileDialog::SetResponder({}); }

    void browseOpensTheDialogOfItsType_data();
    void browseOpensTheDialogOfItsType();
    void cancelKeepsTheText();
    void editorsShareOneFolderIcon();

private:
    static void ClickBrowse(LxLineEditWithDirButton& edit)
    {
        // The line edit draws its trailing action as a tool button.
        auto* button = edit.findChild<QToolButton*>();
        // A failed QVERIFY returns from this helper only; the test is marked as failed but its
        // next lines still run.
        QVERIFY(button);
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

void tst_LxLineEditWithDirButton::browseOpensTheDialogOfItsType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expectedFilter");

    QTest::newRow("open file") << 0 << "/sounds/alarm.wav"
                               << "Sound file (*.wav)";
    QTest::newRow("save file") << 1 << "/backup/data.dedata"
                               << "Sound file (*.wav)";
    // Choosing a folder involves no filter, so an empty one is expected.
    QTest::newRow("directory") << 2 << "/storage/pictures"
                               << "";
}

void tst_LxLineEditWithDirButton::browseOpensTheDialogOfItsType()
{
    QFETCH(int, type);
    QFETCH(QString, answer);
    QFETCH(QString, expectedFilter);

    DialogCall call;
    LxFileDialog::SetResponder(
        [&](int kind, const QString& caption, const QString& dir, const QString& filter) {
            ++call.calls;
            call.kind = kind;
            call.caption = caption;
            call.dir = dir;
            call.filter = filter;
            return answer;
        });

    LxLineEditWithDirButton edit;
    edit.setReadOnly(true); // the path editor shows its path read-only
    // Neither the start folder nor an answer, so the checks show that /start is passed on and this
    // text is replaced.
    edit.setText("/old");
    edit.SetDialogType(type);
    if (type == LxLineEditWithDirButton::Directory)
        edit.SetSelectDirectory("Select Folder", "/start", QFileDialog::ShowDirsOnly);
    else
        edit.SetOpenFile("Select File", "/start", "Sound file (*.wav)");
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // Created after setText(), so only the change made by the click is counted.
    QSignalSpy changed(&edit, &QLineEdit::textChanged);

    ClickBrowse(edit);

    QCOMPARE(call.calls, 1);
    QCOMPARE(call.kind, type);
    QCOMPARE(call.caption, QString(type == 2 ? "Select Folder" : "Select File"));
    QCOMPARE(call.dir, QString("/start"));
    QCOMPARE(call.filter, expectedFilter);
    QCOMPARE(edit.text(), answer);
    QCOMPARE(changed.count(), 1);
}

void tst_LxLineEditWithDirButton::cancelKeepsTheText()
{
    int calls = 0;
    LxFileDialog::SetResponder([&](int, const QString&, const QString&, const QString&) {
        ++calls;
        return QString();
    });

    LxLineEditWithDirButton edit;
    edit.SetDialogType(LxLineEditWithDirButton::Directory);
    edit.setText("/storage/records");
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QSignalSpy changed(&edit, &QLineEdit::textChanged);

    ClickBrowse(edit);

    // Without this check the test would also pass if the click did nothing.
    QCOMPARE(calls, 1);
    QCOMPARE(edit.text(), QString("/storage/records"));
    QCOMPARE(changed.count(), 0);
}

// A page holds about a hundred editors; each must not make its own icon.
void tst_LxLineEditWithDirButton::editorsShareOneFolderIcon()
{
    LxLineEditWithDirButton first;
    LxLineEditWithDirButton second;
    const QIcon icon = first.findChild<QAction*>(QStringLiteral("LxBrowseAction"))->icon();
    // Null icons have the cache key 0, so two of them would compare equal below.
    QVERIFY(!icon.isNull());
    QCOMPARE(second.findChild<QAction*>(QStringLiteral("LxBrowseAction"))->icon().cacheKey(),
             icon.cacheKey());
}

QTEST_MAIN(tst_LxLineEditWithDirButton)
#include "tst_LxLineEditWithDirButton.moc"
