// Bad input in every line edit of the event page and its mail block, applied through the
// dialog: the mail fields with the mail switched on and the other fields valid, the sound path
// of the selected event and the one sound for all events.
#include "BadInputSupport.h"
#include "LxLineEditWithDirButton.h"
#include "QSystemEventCfg.h"
#include "QSystemFileEditor.h"

#include <QCheckBox>

namespace {

void SetChecked(QWidget* page, const char* name, bool checked)
{
    auto* box = page->findChild<QCheckBox*>(QLatin1String(name));
    if (!box)
        qFatal("no check box %s", name);
    if (box->isChecked() != checked)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
}

// The mail switched on, every mail field valid but the one under test, and as many receiver
// rows as that field needs.
std::function<void(QWidget*)> MailReady(const char* skip, int receiverRows = 1)
{
    return [skip, receiverRows](QWidget* page) {
        SetChecked(page, "chkSMTP", true);
        auto* add = page->findChild<QPushButton*>(QStringLiteral("btnAdd"));
        for (int i = 1; i < receiverRows; ++i) {
            if (page->findChild<QLineEdit*>(QStringLiteral("edtReciver%1").arg(i + 1))->isHidden())
                QTest::mouseClick(add, Qt::LeftButton);
        }
        const QList<QPair<const char*, QString>> valid{{"edtServer", QStringLiteral("mail.example.com")},
                                                       {"edtPort", QStringLiteral("25")},
                                                       {"edtUser", QStringLiteral("alice")},
                                                       {"edtPwd", QStringLiteral("secret")},
                                                       {"edtSender", QStringLiteral("alice@example.com")},
                                                       {"edtInterval", QStringLiteral("60")}};
        for (const auto& pair : valid) {
            if (qstrcmp(pair.first, skip) != 0)
                page->findChild<QLineEdit*>(QLatin1String(pair.first))->setText(pair.second);
        }
        for (int i = 1; i <= receiverRows; ++i) {
            const QString name = QStringLiteral("edtReciver%1").arg(i);
            if (name != QLatin1String(skip))
                page->findChild<QLineEdit*>(name)->setText(QStringLiteral("bob%1@example.com").arg(i));
        }
    };
}

// The path field of the sound editor on show.
QLineEdit* ShownSoundPath(QWidget* page)
{
    const auto editors = page->findChildren<QSystemFileEditor*>();
    for (QSystemFileEditor* editor : editors) {
        if (editor->isVisibleTo(page))
            return editor->LineEdit();
    }
    qFatal("no sound editor on show");
    return nullptr;
}

} // namespace

class tst_BadInputEventCfg : public QObject
{
    Q_OBJECT
private slots:
    void badInputEndsWell_data() { BadInput::AddRows(Fields()); }
    void badInputEndsWell()
    {
        QFETCH(int, field);
        QFETCH(int, input);
        BadInput::Run<QSystemEventCfg>(QStringLiteral("btnEvent"), Fields().at(field),
                                       BadInput::Inputs().at(input));
    }

private:
    static QVector<BadInput::Field> Fields()
    {
        using BadInput::Named;
        QVector<BadInput::Field> fields{
            {"server", Named("edtServer"), MailReady("edtServer")},
            {"port", Named("edtPort"), MailReady("edtPort")},
            {"user", Named("edtUser"), MailReady("edtUser")},
            {"password", Named("edtPwd"), MailReady("edtPwd")},
            {"sender", Named("edtSender"), MailReady("edtSender")},
            {"interval", Named("edtInterval"), MailReady("edtInterval")},
            {"event sound", ShownSoundPath, [](QWidget* page) { SetChecked(page, "chkGlobalWav", false); }},
            {"sound for all", ShownSoundPath, [](QWidget* page) { SetChecked(page, "chkGlobalWav", true); }},
        };
        static const char* const receivers[] = {"edtReciver1", "edtReciver2", "edtReciver3", "edtReciver4",
                                                "edtReciver5"};
        for (int i = 0; i < 5; ++i)
            fields.append({receivers[i], Named(receivers[i]), MailReady(receivers[i], i + 1)});
        return fields;
    }
};

QTEST_MAIN(tst_BadInputEventCfg)
#include "tst_BadInputEventCfg.moc"
