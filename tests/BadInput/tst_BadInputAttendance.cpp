// Bad input in every line edit of the data management page (the retention days, shown with timed clearing
// on), applied through the dialog.
#include "BadInputSupport.h"
#include "QSystemAttendance.h"

#include <QCheckBox>

namespace {

void TimedClearingOn(QWidget* page)
{
    auto* box = page->findChild<QCheckBox*>(QStringLiteral("chkTimingClear"));
    if (!box->isChecked())
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
}

} // namespace

class tst_BadInputAttendance : public QObject
{
    Q_OBJECT
private slots:
    void badInputEndsWell_data() { BadInput::AddRows(Fields()); }
    void badInputEndsWell()
    {
        QFETCH(int, field);
        QFETCH(int, input);
        BadInput::Run<QSystemAttendance>(QStringLiteral("btnDataManagement"), Fields().at(field),
                                         BadInput::Inputs().at(input));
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
