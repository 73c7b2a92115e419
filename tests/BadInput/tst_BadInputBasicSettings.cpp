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
        BadInput::RunRow<QSystemBasicSettings>(QStringLiteral("btnBasicSettings"), Fields());
    }

private:
    static QVector<BadInput::Field> Fields() { return {{"journal days", BadInput::Named("lineEdit")}}; }
};

QTEST_MAIN(tst_BadInputBasicSettings)
#include "tst_BadInputBasicSettings.moc"
