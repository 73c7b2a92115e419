// Bad input in every line edit of the data management page (the retention days, shown with timed clearing
// on), applied through the dialog.
#include "BadInputSupport.h"
#include "QSystemAttendance.h"

namespace {

void TimedClearingOn(QWidget* page)
{
    BadInput::SetChecked(page, "chkTimingClear", true);
}

} // namespace

class tst_BadInputAttendance : public QObject
{
    Q_OBJECT
private slots:
    void badInputEndsWell_data() { BadInput::AddRows(Fields()); }
    void badInputEndsWell()
    {
        BadInput::RunRow<QSystemAttendance>(QStringLiteral("btnDataManagement"), Fields());
    }

private:
    static QVector<BadInput::Field> Fields()
    {
        return {{"picture days", BadInput::Named("linePicEdit"), TimedClearingOn},
                {"data days", BadInput::Named("lineDataEdit"), TimedClearingOn}};
    }
};

QTEST_MAIN(tst_BadInputAttendance)
#include "tst_BadInputAttendance.moc"
