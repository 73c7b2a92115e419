// Bad input in every line edit of the basic settings page, applied through the dialog.
#include "BadInputSupport.h"
#include "QSystemBasicSettings.h"

class tst_BadInputBasicSettings : public QObject
{
    Q_OBJECT
private slots:
    void badInputEndsWell_data() { BadInput::AddRows(Fields()); }
    void badInputEndsWell()
    {
        QFETCH(int, field);
        QFETCH(int, input);
        BadInput::Run<QSystemBasicSettings>(QStringLiteral("btnBasicSettings"), Fields().at(field),
                                            BadInput::Inputs().at(input));
    }

private:
    static QVector<BadInput::Field> Fields() { return {{"journal days", BadInput::Named("lineEdit")}}; }
};

QTEST_MAIN(tst_BadInputBasicSettings)
#include "tst_BadInputBasicSettings.moc"
