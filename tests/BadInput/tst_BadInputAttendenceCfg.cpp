// Bad input in every line edit of the attendance summary page (its mail account), applied
// through the dialog with the mail switched on and the other fields valid.
#include "BadInputSupport.h"
#include "QSystemAttendenceCfg.h"

class tst_BadInputAttendenceCfg : public QObject
{
    Q_OBJECT
private slots:
    void badInputEndsWell_data() { BadInput::AddRows(Fields()); }
    void badInputEndsWell()
    {
        BadInput::RunRow<QSystemAttendenceCfg>(QStringLiteral("btnAttendenceConfig"), Fields());
    }

private:
    static QVector<BadInput::Field> Fields() { return BadInput::MailFields(false); }
};

QTEST_MAIN(tst_BadInputAttendenceCfg)
#include "tst_BadInputAttendenceCfg.moc"
