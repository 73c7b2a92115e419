// Bad input in every line edit of the event page and its mail block, applied through the
// dialog: the mail fields with the mail switched on and the other fields valid, the sound path
// of the selected event and the one sound for all events.
#include "BadInputSupport.h"
#include "LxLineEditWithDirButton.h"
#include "QSystemEventCfg.h"
#include "QSystemFileEditor.h"

#include <QCheckBox>

namespace {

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
    void badInputEndsWell() { BadInput::RunRow<QSystemEventCfg>(QStringLiteral("btnEvent"), Fields()); }

private:
    static QVector<BadInput::Field> Fields()
    {
        QVector<BadInput::Field> fields = BadInput::MailFields(true);
        // The sound paths, between the account and the receiver rows.
        fields.insert(6, {"event sound", ShownSoundPath,
                          [](QWidget* page) { SetChecked(page, "chkGlobalWav", false); }});
        fields.insert(7, {"sound for all", ShownSoundPath,
                          [](QWidget* page) { SetChecked(page, "chkGlobalWav", true); }});
        return fields;
    }
};

QTEST_MAIN(tst_BadInputEventCfg)
#include "tst_BadInputEventCfg.moc"
