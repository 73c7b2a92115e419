// The path field: one text change per real change, directory mode until switched, and the
// browse dialog opened with what the page configured.
#include "LxFileDialog.h"
#include "LxLineEditWithDirButton.h"
#include "QSystemFileEditor.h"

#include <QAction>
#include <QSignalSpy>
#include <QtTest>

class tst_QSystemFileEditor : public QObject
{
    Q_OBJECT

private:
    // Holds the arguments of the latest browse request. A kind of -1 means that no dialog has been
    // asked for yet.
    struct Request
    {
        int kind = -1;
        QString caption, dir, filter;
    };
    Request m_request;
    // The path the next dialog returns; an empty one stands for a cancelled dialog.
    QString m_choice;

private slots:
    void initTestCase()
    {
        // The responder is shared by all file dialogs and captures this object, so it is installed
        // once and has to be removed before the object goes away.
        LxFileDialog::SetResponder(
            [this](int kind, const QString& caption, const QString& dir, const QString& filter) {
                m_request = Request{kind, caption, dir, filter};
                return m_choice;
            });
    }

    void cleanupTestCase() { LxFileDialog::SetResponder({}); }

    void sameTextTwiceChangesOnce()
    {
        QSystemFileEditor editor;
        // Watches the inner line edit from before the first SetText(), so the first change is
        // counted and the repeated text must add nothing.
        QSignalSpy changes(editor.LineEdit(), &QLineEdit::textChanged);
        editor.SetText(QStringLiteral("/a/b"));
        editor.SetText(QStringLiteral("/a/b"));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(editor.Text(), QStringLiteral("/a/b"));
        QVERIFY(editor.LineEdit()->isReadOnly());
        QCOMPARE(editor.height(), 26);
    }

    void directoryModeBrowsesFromCurrentText()
    {
        QSystemFileEditor editor;
        QCOMPARE(editor.GetMode(), int(QSystemFileEditor::DirectoryMode));
        editor.SetCaption(QStringLiteral("Pick"));
        editor.SetText(QStringLiteral("/start"));
        // Called after the setters and before browsing, so the dialog request below reflects the
        // caption and text set above.
        editor.ApplySettings();
        m_choice = QStringLiteral("/chosen");
        editor.LineEdit()->BrowseAction()->trigger();
        QCOMPARE(m_request.kind, int(LxFileDialog::Directory));
        QCOMPARE(m_request.caption, QStringLiteral("Pick"));
        QCOMPARE(m_request.dir, QStringLiteral("/start"));
        QCOMPARE(editor.Text(), QStringLiteral("/chosen"));
    }

    void fileModeUsesFilterAndStartDirectory()
    {
        QSystemFileEditor editor;
        editor.SetOpenFileMode();
        editor.SetCaption(QStringLiteral("Select"));
        editor.SetFilter(QStringLiteral("Wav Files (*.wav)"));
        editor.SetStartDirectory(QStringLiteral("/sounds"));
        editor.ApplySettings();
        // The test object is shared between tests, so without this the path chosen in an earlier
        // one would still be returned.
        m_choice.clear(); // cancelled: the text stays
        editor.SetText(QStringLiteral("kept.wav"));
        editor.LineEdit()->BrowseAction()->trigger();
        QCOMPARE(m_request.kind, int(LxFileDialog::Open));
        // In file mode the dialog opens in the configured start directory, whereas directory mode
        // starts from the text in the field; "kept.wav" plays no part here.
        QCOMPARE(m_request.dir, QStringLiteral("/sounds"));
        QCOMPARE(m_request.filter, QStringLiteral("Wav Files (*.wav)"));
        QCOMPARE(editor.Text(), QStringLiteral("kept.wav"));
    }
};

QTEST_MAIN(tst_QSystemFileEditor)
#include "tst_QSystemFileEditor.moc"
