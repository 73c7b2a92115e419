// The alarm-mail block on the event page, driven as an operator would: the checks and their
// notices, receiver rows, validation, the mail settings record and test results.
#include "LxMessageBox.h"
#include "LxMessageNotify.h"
#include "NetApp.h"
#include "OperatorSeams.h"
#include "PageTestSupport.h"
#include "PendingNotices.h"
#include "QSystem.h"
#include "QSystemEventCfg.h"
#include "QSystemMailBlock.h"
#include "QSystemMailHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <thread>

namespace {

// Checks the mail block at three levels: the widgets, the QSystem fields they load from and save
// to, and the raw bytes of the tagSMTPConfig record. init() stores a complete, valid set of mail
// settings, so a test changes what it is about and then builds a page from the store. Notices and
// message boxes collect in m_seams, where tests compare their texts. Test results enter through
// static callbacks, often from another thread, so those tests must let the event loop run before
// they look for a notice.
QByteArray fieldBytes(const tagSMTPConfig& config, int offset, int size)
{
    return QByteArray(reinterpret_cast<const char*>(&config) + offset, size);
}

// Expected content of a fixed-size text field: padded("secret", 32) is six letters and 26 zero
// bytes. Comparing the whole field also catches leftovers after the text. The text must not be
// longer than size, or the result has the wrong length.
QByteArray padded(const QByteArray& text, int size)
{
    return text + QByteArray(size - text.size(), '\0');
}

} // namespace

// A second host page class, as a page with its own mail fields (no interval, no TLS options)
// hosts the block: everything mail-specific comes from the block and QSystemMailHost.
class SecondMailHost : public QWidget
{
    Q_OBJECT
public:
    // The block is a child of this widget, so Qt deletes it. m_mail is declared after the mail
    // fields, so these already hold their values when the block is created.
    SecondMailHost() : m_mail(new QSystemMailBlock(this))
    {
        // The block gets pointers to this host's own members. No interval pointer is set, and
        // secondHostHasItsOwnFieldsAndPages checks that such a host has no edtInterval.
        QSystemMailFields fields;
        fields.bEnable = &bEnable;
        fields.strServer = &strServer;
        fields.iPort = &iPort;
        fields.strUser = &strUser;
        fields.strPassword = &strPassword;
        fields.strSender = &strSender;
        fields.lstReceivers = &lstReceivers;
        fields.iEncryptType = &iEncryptType;
        Host::SetUp(this, m_mail, fields);
        Host::Enter(this);
    }
    // Pairs with Enter() in the constructor. Leaving in the destructor body means it happens while
    // the members still exist.
    ~SecondMailHost() override { Host::Leave(this); }

    QSystemMailBlock* Mail() const { return m_mail; }
    bool CheckSMTPParam() { return m_mail->CheckSMTPParam(); }
    // Static, so that it can serve as a plain function callback; the page it is meant for travels
    // in pUser.
    static int SMTPTestCallBack(int iCode, const char* szText, void* pUser)
    {
        return Host::ForwardResult(iCode, szText, pUser);
    }

    bool bEnable = true;
    QString strServer = QStringLiteral("mail.example.com");
    int iPort = 25;
    QString strUser = QStringLiteral("alice"), strPassword = QStringLiteral("secret");
    QString strSender = QStringLiteral("alice@example.com");
    QStringList lstReceivers{QStringLiteral("bob@example.com")};
    int iEncryptType = 1;

signals:
    void SignalTestMailResult(QString message);

private:
    using Host = QSystemMailHost<SecondMailHost>;
    QSystemMailBlock* m_mail;
};

class tst_QSystemMailBlock : public QObject
{
    Q_OBJECT

private:
    OperatorSeams m_seams;

    static QLineEdit* edit(QWidget* page, const QString& name) { return child<QLineEdit>(page, name); }
    // Rows count from 1 to 5. The delete buttons are numbered one lower: btnDel1 belongs to row 2,
    // and btnDel3 to row 4.
    static QLineEdit* receiver(QWidget* page, int row)
    {
        return edit(page, QStringLiteral("edtReciver%1").arg(row));
    }

    // Collects rows up to the first hidden one, so a gap would cut the list short. isHidden()
    // tells whether a row itself was hidden, which also works on a page that hasn't been shown,
    // where isVisible() would be false throughout.
    static QStringList rowsInUse(QWidget* page)
    {
        QStringList rows;
        for (int row = 1; row <= 5 && !receiver(page, row)->isHidden(); ++row)
            rows << receiver(page, row)->text();
        return rows;
    }

    // The block's fields on the event page: the table's rows, then the receivers.
    static QVector<PageRow> mailRows()
    {
        QSystem* store = QSystem::GetInstance();
        // Turns a pointer to member into a getter that reads the store when called, so it sees the
        // value after a save. It captures by copy because the getters outlive this function.
        auto field = [store](auto member) { return [store, member] { return QVariant(store->*member); }; };
        // Each new value differs from the one init() stores, for example port 2525 against 587, so
        // a field that was not saved would be noticed. The encryption is picked by its text, SSL,
        // but stored as the number 2.
        return {
            {"smtp", byName("chkSMTP"), false, field(&QSystem::bSMTPEnable), false},
            {"server", byName("edtServer"), "smtp.example.net", field(&QSystem::strSMTPServer),
             "smtp.example.net"},
            {"port", byName("edtPort"), "2525", field(&QSystem::iSMTPPort), 2525},
            {"user", byName("edtUser"), "carol", field(&QSystem::strSMTPUser), "carol"},
            {"password", byName("edtPwd"), "other", field(&QSystem::strSMTPPassword), "other"},
            {"sender", byName("edtSender"), "carol@example.net", field(&QSystem::strSMTPSender),
             "carol@example.net"},
            {"encryption", byName("cmbEncryptStyle"), "SSL", field(&QSystem::iSMTPEncryptType), 2},
            {"interval", byName("edtInterval"), "120", field(&QSystem::iSMTPSendInterval), 120},
            {"receiver", byName("edtReciver1"), "dave@example.net", field(&QSystem::lstSMTPReceivers),
             QStringList{"dave@example.net"}},
        };
    }

private slots:
    void init()
    {
        m_seams.Reset();
        QSystem* store = QSystem::GetInstance();
        // Loading comes first so that the assignments below win over whatever the configuration
        // holds.
        store->LoadConfing();
        store->bSMTPEnable = true;
        store->strSMTPServer = QStringLiteral("mail.example.com");
        store->iSMTPPort = 587;
        store->strSMTPUser = QStringLiteral("alice");
        store->strSMTPPassword = QStringLiteral("secret");
        store->strSMTPSender = QStringLiteral("alice@example.com");
        store->lstSMTPReceivers = QStringList{QStringLiteral("bob@example.com")};
        // Shown as TLS in cmbEncryptStyle, as loadShowsTheStoredMail checks.
        store->iSMTPEncryptType = 1;
        store->iSMTPSendInterval = 60;
    }

    void cleanup() { DeletePendingNotices(); }

    void loadShowsTheStoredMail()
    {
        // Six addresses and a blank for five rows. The blank is skipped instead of taking a row,
        // so e@x still lands in row 5 and f@x has no place.
        QSystem::GetInstance()->lstSMTPReceivers = QStringList{QStringLiteral("a@x"), QString(),
                                                               QStringLiteral("b@x"), QStringLiteral("c@x"),
                                                               QStringLiteral("d@x"), QStringLiteral("e@x"),
                                                               QStringLiteral("f@x")};
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        QCOMPARE(edit(page.data(), "edtPort")->text(), QStringLiteral("587"));
        QCOMPARE(edit(page.data(), "edtPwd")->echoMode(), QLineEdit::Password);
        QCOMPARE(child<QComboBox>(page.data(), "cmbEncryptStyle")->currentText(), QStringLiteral("TLS"));
        QCOMPARE(rowsInUse(page.data()), (QStringList{"a@x", "b@x", "c@x", "d@x", "e@x"}));
        // The blank and the sixth entry are not shown, so the page differs from that list.
        QVERIFY(page->IsModified());
        // Storing the list as shown removes that difference, so the password steps below start
        // from an unmodified page.
        QSystem::GetInstance()->lstSMTPReceivers = page->GetReceiverList();
        QVERIFY(!page->IsModified());
        // The password counts when the operator types over what was loaded, not when the
        // credential store fills in the stored one behind the page.
        QSystem::GetInstance()->strSMTPPassword = QStringLiteral("from the keyring");
        QVERIFY(!page->IsModified());
        // The field goes from "secret" to "secre", and the "t" below restores it. The page then
        // counts as unmodified although the store holds another password, so the comparison is
        // with the loaded text.
        QTest::keyClick(edit(page.data(), "edtPwd"), Qt::Key_Backspace);
        QVERIFY(page->IsModified());
        QTest::keyClicks(edit(page.data(), "edtPwd"), "t");
        QVERIFY(!page->IsModified());
        edit(page.data(), "edtServer")->setText(QStringLiteral("other.example.com"));
        QVERIFY(page->IsModified());
    }

    void everyFieldRoundTrips_data() { addPageRows(mailRows()); }

    void everyFieldRoundTrips()
    {
        QFETCH(int, row);
        // The table is built anew here, in the order everyFieldRoundTrips_data saw, so the index
        // picks the same row.
        verifyRoundTrip<QSystemEventCfg>(mailRows().at(row));
    }

    void smtpBoxShowsTheBlock()
    {
        QSystem::GetInstance()->bSMTPEnable = false;
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        QVERIFY(child<QWidget>(page.data(), "wndSMTP")->isHidden());
        auto* box = child<QCheckBox>(page.data(), "chkSMTP");
        // Aims at the check mark near the left edge. A check box reacts only to clicks on its mark
        // and label, and the centre of a wide one may lie outside both.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
        QVERIFY(!child<QWidget>(page.data(), "wndSMTP")->isHidden());
        QVERIFY(page->IsModified());
    }

    void checkReportsTheFirstProblem_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("notice");
        QTest::newRow("server empty") << "edtServer"
                                      << ""
                                      << "Server name can not be empty!";
        // Breaks the character rule and not the empty rule, so the two server notices are told
        // apart.
        QTest::newRow("server with space")
            << "edtServer"
            << "mail server"
            << "Server name shall only contain numbers, letters, '.', '_' and '-'.";
        QTest::newRow("user of three spaces") << "edtUser"
                                              << "   "
                                              << "User name can not be empty!";
        // The limit counts bytes, not characters: 33 letters of two UTF-8 bytes make 66, over the
        // limit of 64.
        QTest::newRow("user too long in UTF-8") << "edtUser" << QString(33, QChar(0x00fc))
                                                << "User name is too long, at most 64 bytes are allowed!";
        QTest::newRow("password empty") << "edtPwd"
                                        << ""
                                        << "Please input password!";
        QTest::newRow("password of spaces") << "edtPwd"
                                            << "  "
                                            << "Please input password!";
        // Eleven characters of three UTF-8 bytes make 33, one over the limit of 32.
        QTest::newRow("password too long in UTF-8") << "edtPwd" << QString(11, QChar(0x20ac))
                                                    << "Password is too long, at most 32 bytes are allowed!";
        QTest::newRow("sender empty") << "edtSender"
                                      << ""
                                      << "Sender address can not be empty!";
        QTest::newRow("sender with space")
            << "edtSender"
            << "a b@x"
            << "Sender address shall only contain numbers, letters, '.', '_','-'and'@'.";
        QTest::newRow("first receiver empty") << "edtReciver1"
                                              << ""
                                              << "Please specify at least one receiver.";
        QTest::newRow("receiver with comma")
            << "edtReciver1"
            << "a,b@x"
            << "Receiver address shall only contain numbers, letters, '.', '_','-'and'@'.";
        // "add" is no widget name: it tells the test to press btnAdd, which opens a second row and
        // leaves it empty.
        QTest::newRow("added receiver left empty") << "add"
                                                   << ""
                                                   << "Receiver address cannot be empty!";
    }

    void checkReportsTheFirstProblem()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, notice);
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        // The untouched page has to pass first; this shows that the later notice comes from the
        // one field changed below.
        QVERIFY(page->CheckSMTPParam());
        QVERIFY(m_seams.notices.isEmpty());
        if (field == QLatin1String("add"))
            click(page.data(), "btnAdd");
        else
            edit(page.data(), field)->setText(text);
        QVERIFY(!page->Validate());
        // Exactly one notice is expected, so the checks stop at the first problem.
        QCOMPARE(m_seams.notices, QStringList{notice});
        QVERIFY(m_seams.boxes.isEmpty());
    }

    void portIsCorrectedNotReported_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("checked");
        QTest::newRow("emptied") << 587 << ""
                                 << "1";
        // The null text, unlike the empty one above, means that nothing is typed and the loaded 0
        // itself is checked.
        QTest::newRow("stored 0") << 0 << QString() << "1";
    }

    void portIsCorrectedNotReported()
    {
        QFETCH(int, stored);
        QFETCH(QString, typed);
        QFETCH(QString, checked);
        QSystem::GetInstance()->iSMTPPort = stored;
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        QLineEdit* port = edit(page.data(), "edtPort");
        QCOMPARE(port->text(), QString::number(stored));
        // isNull() rather than isEmpty(), because the "emptied" row has to reach setText() with
        // its empty text.
        if (!typed.isNull())
            port->setText(typed);
        QVERIFY(page->CheckSMTPParam());
        // The check writes 1 into the field and still succeeds, so the operator gets no notice
        // about it.
        QCOMPARE(port->text(), checked);
        QVERIFY(m_seams.notices.isEmpty());
    }

    void portAbove65535CannotBeTyped()
    {
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        QLineEdit* port = edit(page.data(), "edtPort");
        port->clear();
        // The keys arrive one by one. After 6553 the last 6 would make 65536, so that key is
        // refused and four digits remain.
        QTest::keyClicks(port, QStringLiteral("65536"));
        QCOMPARE(port->text(), QStringLiteral("6553"));
        port->clear();
        // 0 is refused as a first digit, so the field stays empty; a stored 0 can still be loaded,
        // as the test above shows.
        QTest::keyClicks(port, QStringLiteral("0"));
        QCOMPARE(port->text(), QString());
    }

    void sixthReceiverIsRefused()
    {
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        // One receiver is stored, so four more rows reach the limit of five without a notice.
        for (int i = 0; i < 4; ++i)
            click(page.data(), "btnAdd");
        QCOMPARE(rowsInUse(page.data()).size(), 5);
        QVERIFY(m_seams.notices.isEmpty());
        click(page.data(), "btnAdd");
        QCOMPARE(m_seams.notices, QStringList{QStringLiteral("The number of receivers reaches max.")});
        QCOMPARE(rowsInUse(page.data()).size(), 5);
    }

    void deletingARowMovesTheRowsBelowUp_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("row 2 of four") << "btnDel1" << QStringList{"a@x", "c@x", "d@x"};
        // Deletes the last row in use, where no row below has to move up.
        QTest::newRow("row 4 of four") << "btnDel3" << QStringList{"a@x", "b@x", "c@x"};
    }

    void deletingARowMovesTheRowsBelowUp()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, after);
        QSystem::GetInstance()->lstSMTPReceivers = QStringList{"a@x", "b@x", "c@x", "d@x"};
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        QCOMPARE(rowsInUse(page.data()).size(), 4);
        click(page.data(), button);
        QCOMPARE(rowsInUse(page.data()), after);
        // The row that disappears is the last one in use, whichever row was deleted: four become
        // three, so row 4 and its button btnDel3 go while btnDel2 stays.
        QVERIFY(receiver(page.data(), 4)->isHidden());
        QVERIFY(child<QPushButton>(page.data(), "btnDel3")->isHidden());
        QVERIFY(!child<QPushButton>(page.data(), "btnDel2")->isHidden());
        QCOMPARE(page->GetReceiverList(), after);
        // A row added again starts empty.
        click(page.data(), "btnAdd");
        // Row 4 showed d@x before, so the old text has to be cleared when the row is removed or
        // added again.
        QCOMPARE(rowsInUse(page.data()), after + QStringList{QString()});
    }

    void repeatedReceiverIsEmptied()
    {
        QSystem::GetInstance()->lstSMTPReceivers = QStringList{"a@x", "b@x"};
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        // hasFocus() below needs a window that is really on screen, so the page is shown and
        // waited for.
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.data()));
        click(page.data(), "btnAdd");
        QLineEdit* third = receiver(page.data(), 3);
        third->setFocus();
        QTest::keyClicks(third, QStringLiteral("a@x"));
        // Return ends the entry, as an operator would, and by then the whole address is there to
        // compare with the other rows.
        QTest::keyClick(third, Qt::Key_Return);
        QCOMPARE(m_seams.notices, QStringList{QStringLiteral("Receiver repeat,please enter again!")});
        QCOMPARE(third->text(), QString());
        // The focus stays in the emptied field, so the operator can type another address at once.
        QVERIFY(third->hasFocus());
        // A different address is accepted.
        QTest::keyClicks(third, QStringLiteral("c@x"));
        QTest::keyClick(third, Qt::Key_Return);
        // Still the one notice from the repeated address; c@x added none.
        QCOMPARE(m_seams.notices.size(), 1);
        QCOMPARE(page->GetReceiverList(), (QStringList{"a@x", "b@x", "c@x"}));
    }

    void intervalIsCheckedOnlyWithMailOn_data()
    {
        QTest::addColumn<bool>("mailOn");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("notices");
        // The texts must match exactly: this notice tells the operator that a changed interval
        // does not take effect at once.
        const QString changed = QStringLiteral(
            "The send interval will work after the end of the current interrupt or restart of client!");
        // The allowed range is 10 to 3600 seconds; this row and the next lie one step outside it.
        QTest::newRow("9, mail on") << true << "9" << false
                                    << QStringList{"The send interval can not less than 10s!"};
        QTest::newRow("3601, mail on")
            << true << "3601" << false << QStringList{"The send interval can not more than 3600s!"};
        // With mail off the same 9 is accepted and saved, and the change from 60 brings the notice
        // about when it takes effect.
        QTest::newRow("9, mail off") << false << "9" << true << QStringList{changed};
        // 60 is what init() stored, so there is no change to report.
        QTest::newRow("unchanged, mail on") << true << "60" << true << QStringList{};
    }

    void intervalIsCheckedOnlyWithMailOn()
    {
        QFETCH(bool, mailOn);
        QFETCH(QString, interval);
        QFETCH(bool, valid);
        QFETCH(QStringList, notices);
        QSystem::GetInstance()->bSMTPEnable = mailOn;
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        edit(page.data(), "edtInterval")->setText(interval);
        QCOMPARE(page->Validate(), valid);
        // A rejected interval is not saved. The notices are compared after this block, so those
        // raised while saving count too.
        if (valid) {
            QVERIFY(page->Save());
            QCOMPARE(QSystem::GetInstance()->iSMTPSendInterval, interval.toInt());
        }
        QCOMPARE(m_seams.notices, notices);
    }

    void unencryptedMailAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("valid");
        QTest::newRow("cancelled") << int(LxMessageBox::Cancel) << false;
        QTest::newRow("confirmed") << int(LxMessageBox::Confirm) << true;
    }

    void unencryptedMailAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, valid);
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        // The first entry means no encryption, which is what raises the question.
        child<QComboBox>(page.data(), "cmbEncryptStyle")->setCurrentIndex(0);
        // The answer has to be queued before Validate(), which asks the question and returns
        // whether the operator agreed.
        m_seams.answers << answer;
        QCOMPARE(page->Validate(), valid);
        QCOMPARE(m_seams.boxes.size(), 1);
        QCOMPARE(m_seams.boxes.first().title, QStringLiteral("Prompt"));
        QCOMPARE(m_seams.boxes.first().text,
                 QStringLiteral("Mail is not encrypted, whether to continue to save?"));
        QCOMPARE(m_seams.boxes.first().buttons, 9216);
    }

    void recordHasTheFixedLayout_data()
    {
        QTest::addColumn<QStringList>("receivers");
        QTest::addColumn<QByteArray>("joined");
        // A semicolon follows each address, the last one included.
        QTest::newRow("two receivers")
            << QStringList{"bob@x.org", "carol@y.org"} << QByteArray("bob@x.org;carol@y.org;");
        // A blank receiver adds nothing, not even its semicolon, so the field is all zeros.
        QTest::newRow("none") << QStringList{QString()} << QByteArray();
    }

    void recordHasTheFixedLayout()
    {
        QFETCH(QStringList, receivers);
        QFETCH(QByteArray, joined);
        QSystem* store = QSystem::GetInstance();
        store->lstSMTPReceivers = receivers;
        store->iSMTPEncryptType = 2;
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        tagSMTPConfig config;
        // Fills the record with a non-zero byte, so anything FillMailConfig() leaves unwritten
        // fails the zero comparisons below.
        std::memset(&config, 0x5a, sizeof config);
        page->FillMailConfig(config);
        // The offsets run on without a gap, each being the one before plus its size: 0 + 64 = 64,
        // 64 + 4 = 68, 68 + 1 = 69, up to 556 + 4 = 560. Reading by offset checks the layout
        // itself, so a moved or padded member fails here.
        QCOMPARE(fieldBytes(config, 0, 64), padded("mail.example.com", 64));
        // Numbers are stored with the low byte first; decoding from the bytes also copes with
        // offsets that aren't aligned.
        QCOMPARE(qFromLittleEndian<qint32>(fieldBytes(config, 64, 4).constData()), 587);
        QCOMPARE(fieldBytes(config, 68, 1), QByteArray(1, '\0'));
        QCOMPARE(fieldBytes(config, 69, 64), padded("alice", 64));
        QCOMPARE(fieldBytes(config, 133, 64), padded("alice@example.com", 64));
        QCOMPARE(fieldBytes(config, 197, 320), padded(joined, 320));
        QCOMPARE(fieldBytes(config, 517, 32), padded("secret", 32));
        QCOMPARE(fieldBytes(config, 549, 3), QByteArray(3, '\0'));
        QCOMPARE(qFromLittleEndian<qint32>(fieldBytes(config, 552, 4).constData()), 2);
        QCOMPARE(fieldBytes(config, 556, 4), QByteArray(4, '\0'));
        QVERIFY(m_seams.notices.isEmpty());
    }

    // Receivers that fill the record's receiver bytes exactly are all kept.
    void receiversFillingTheRecordAreKept_data()
    {
        QTest::addColumn<QStringList>("receivers");
        // Builds an address of the given length: "@x.org" takes 6 bytes, so 63 bytes are 57
        // letters and that ending.
        auto address = [](char c, int bytes) {
            return QString(bytes - 6, QLatin1Char(c)) + QStringLiteral("@x.org");
        };
        // Three addresses of 63 bytes and three semicolons make 192; the next row is one byte
        // shorter.
        QTest::newRow("192 bytes") << QStringList{address('a', 63), address('b', 63), address('c', 63)};
        QTest::newRow("191 bytes") << QStringList{address('a', 63), address('b', 63), address('c', 62)};
    }

    void receiversFillingTheRecordAreKept()
    {
        QFETCH(QStringList, receivers);
        QSystem::GetInstance()->lstSMTPReceivers = receivers;
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        QCOMPARE(page->GetReceiverList(), receivers);
        // Left uninitialised, so the comparison below holds only if FillMailConfig() also clears
        // the bytes after the text.
        tagSMTPConfig config;
        page->FillMailConfig(config);
        const QByteArray joined = (receivers.join(QLatin1Char(';')) + QLatin1Char(';')).toUtf8();
        // Guards the test data: addresses that no longer come close to the limit would make the
        // test pass without showing anything.
        QVERIFY(joined.size() >= 191 && joined.size() <= kSMTPReceiverBytes);
        QCOMPARE(fieldBytes(config, 197, 320), padded(joined, 320));
        QVERIFY(m_seams.notices.isEmpty());
    }

    void receiversBeyondTheRecordAreLeftOutAndNamed()
    {
        QStringList receivers;
        // With its semicolon each address takes 62 bytes: three make 186 and fit, while a fourth
        // would make 248.
        for (char c : {'a', 'b', 'c', 'd', 'e'})
            receivers << QString(55, QLatin1Char(c)) + QStringLiteral("@x.org"); // 61 bytes each
        QSystem::GetInstance()->lstSMTPReceivers = receivers;
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        tagSMTPConfig config;
        page->FillMailConfig(config);
        const QByteArray kept = (receivers[0] + ';' + receivers[1] + ';' + receivers[2] + ';').toUtf8();
        QCOMPARE(fieldBytes(config, 197, 320), padded(kept, 320));
        // One notice names both addresses left out, and not the ones that were kept.
        QCOMPARE(m_seams.notices.size(), 1);
        QVERIFY(m_seams.notices.first().contains(receivers[3]));
        QVERIFY(m_seams.notices.first().contains(receivers[4]));
        QVERIFY(!m_seams.notices.first().contains(receivers[2]));
    }

    void saveHandsTheRecordOverEvenWithMailOff()
    {
        QSystem::GetInstance()->bSMTPEnable = false;
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        edit(page.data(), "edtServer")->setText(QStringLiteral("smtp.example.net"));
        QVERIFY(page->Save());
        tagSMTPConfig config;
        // Reads back the record that Save() handed over; 0 means success.
        QCOMPARE(SMTP_GetMailConfig(&config), 0);
        QCOMPARE(fieldBytes(config, 0, 64), padded("smtp.example.net", 64));
        QCOMPARE(QSystem::GetInstance()->strSMTPServer, QStringLiteral("smtp.example.net"));
        QCOMPARE(QSystem::GetInstance()->lstSMTPReceivers, QStringList{QStringLiteral("bob@example.com")});
        // Saving brings the store in line with the page, so no change is left.
        QVERIFY(!page->IsModified());
    }

    void resultsReachOnlyLivePages_data()
    {
        QTest::addColumn<int>("code");
        // A null text is passed to the callback as a null pointer, and the notice then depends on
        // the code alone.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("notice");
        QTest::newRow("success") << 0 << QByteArray() << "Email test successful!";
        QTest::newRow("password") << 4 << QByteArray() << "Invalid Password!";
        QTest::newRow("tls") << 5 << QByteArray() << "SSLUnauthorized!";
        // The bytes c3 a4 are one letter in UTF-8. Decoding them as Latin-1 would give two
        // characters and fail the comparison.
        QTest::newRow("library text")
            << -3 << QByteArray("Relay denied \xc3\xa4") << QString::fromUtf8("Relay denied \xc3\xa4");
    }

    void resultsReachOnlyLivePages()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, text);
        QFETCH(QString, notice);
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        // Kept as a bare pointer, as the callback receives it, so it can be passed again after the
        // page is gone.
        void* user = page.data();
        std::thread([&] {
            QSystemEventCfg::SMTPTestCallBack(code, text.isNull() ? nullptr : text.constData(), user);
        }).join();
        // The thread has ended, but this thread has not run its event loop yet, so the result is
        // still waiting.
        QVERIFY(m_seams.notices.isEmpty()); // queued to the GUI thread
        // Runs the event loop until the notice appears or the wait times out.
        QTRY_COMPARE(m_seams.notices, QStringList{notice});

        // From here user points to a page that no longer exists. A late result for it has to be
        // dropped, so the count below stays at 1.
        page.reset();
        std::thread([&] { QSystemEventCfg::SMTPTestCallBack(code, text.constData(), user); }).join();
        QCoreApplication::processEvents();
        QCOMPARE(m_seams.notices.size(), 1);
    }

    // A second host class keeps its own fields and its own pages: a result reaches it through
    // its own callback only.
    void secondHostHasItsOwnFieldsAndPages()
    {
        SecondMailHost host;
        host.Mail()->Load();
        QCOMPARE(edit(&host, "edtServer")->text(), QStringLiteral("mail.example.com"));
        QVERIFY(!host.Mail()->IsModified());
        edit(&host, "edtServer")->setText(QStringLiteral("smtp.example.net"));
        QVERIFY(!host.findChild<QLineEdit*>(QStringLiteral("edtInterval"))); // not this host's field
        QVERIFY(host.Mail()->IsModified());
        host.Mail()->Save();
        QCOMPARE(host.strServer, QStringLiteral("smtp.example.net"));
        // The event page's settings are untouched: this host saved into its own members.
        QCOMPARE(QSystem::GetInstance()->strSMTPServer, QStringLiteral("mail.example.com"));
        QVERIFY(m_seams.notices.isEmpty()); // no interval, so no interval notice

        void* user = &host;
        // The pointer is a live page, but of the other class. The event page's callback does not
        // know it, so nothing is shown.
        std::thread([user] { QSystemEventCfg::SMTPTestCallBack(0, nullptr, user); }).join();
        QCoreApplication::processEvents();
        QVERIFY(m_seams.notices.isEmpty());
        // The same pointer through the host's own callback does bring the notice for code 4.
        std::thread([user] { SecondMailHost::SMTPTestCallBack(4, nullptr, user); }).join();
        QTRY_COMPARE(m_seams.notices, QStringList{QStringLiteral("Invalid Password!")});
    }

    void unknownCodeWithoutTextShowsNothing()
    {
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        // The callback returns 0 even though it has nothing to show.
        QCOMPARE(QSystemEventCfg::SMTPTestCallBack(42, nullptr, page.data()), 0);
        // Lets anything queued arrive first; without it the empty list would prove nothing.
        QCoreApplication::processEvents();
        QVERIFY(m_seams.notices.isEmpty());
    }

    void immediateTestFailuresHaveTheirNotice_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("notice");
        QTest::newRow("1") << 1 << "Failed to set email info!";
        // These codes are a separate set from those of SMTPTestCallBack: 5 is the receiver address
        // here but SSLUnauthorized there, so the two can't share a table.
        QTest::newRow("5") << 5 << "Failed to set email receiver address!";
        QTest::newRow("7") << 7 << "Failed to set email TLS encryption!";
        // Here a code without a text of its own gets a general notice, whereas the callback above
        // stays silent for one.
        QTest::newRow("other") << 9 << "Failed to test email!";
    }

    void immediateTestFailuresHaveTheirNotice()
    {
        QFETCH(int, code);
        QFETCH(QString, notice);
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        page->ShowSetMailError(code);
        // The notice is there as soon as the call returns, so no event loop is needed.
        QCOMPARE(m_seams.notices, QStringList{notice});
    }
};

QTEST_MAIN(tst_QSystemMailBlock)
#include "tst_QSystemMailBlock.moc"
