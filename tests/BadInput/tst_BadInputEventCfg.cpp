// Bad input in every line edit of the event page and its mail block, applied through the
// dialog: the mail fields with the mail switched on and the other fields valid, the sound path
// of the selected event and the one sound for all events.
#include "BadInputSupport.h"
#include "LxLineEditWithDirButton.h"
#include "QSystemEventCfg.h"
#include "QSystemFileEditor.h"

#include <QCheckBox>

namespace {

using BadInput::MailReady;
using BadInput::SetChecked;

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
