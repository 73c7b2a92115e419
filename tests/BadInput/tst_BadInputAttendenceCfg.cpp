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
        QFETCH(int, field);
        QFETCH(int, input);
        BadInput::Run<QSystemAttendenceCfg>(QStringLiteral("btnAttendenceConfig"), Fields().at(field),
                                            BadInput::Inputs().at(input));
    }

private:
    static QVector<BadInput::Field> Fields()
    {
        using BadInput::MailReady;
        using BadInput::Named;
        QVector<BadInput::Field> fields{
            {"server", Named("edtServer"), MailReady("edtServer")},
            {"port", Named("edtPort"), MailReady("edtPort")},
            {"user", Named("edtUser"), MailReady("edtUser")},
            {"password", Named("edtPwd"), MailReady("edtPwd")},
            {"sender", Named("edtSender"), MailReady("edtSender")},
        };
        static const char* const receivers[] = {"edtReciver1", "edtReciver2", "edtReciver3", "edtReciver4",
                                                "edtReciver5"};
        for (int i = 0; i < 5; ++i)
            fields.append({receivers[i], Named(receivers[i]), MailReady(receivers[i], i + 1)});
        return fields;
    }
};

QTEST_MAIN(tst_BadInputAttendenceCfg)
#include "tst_BadInputAttendenceCfg.moc"
