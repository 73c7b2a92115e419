// Bad input in every line edit of the monitor page, applied through the dialog.
#include "BadInputSupport.h"
#include "QSystemPreviewAndRecordCfg.h"
#include "UserExperienceCtrl.h"

class tst_BadInputPreviewAndRecordCfg : public QObject
{
    Q_OBJECT
private slots:
    // The page is offered only with its solution.
    void initTestCase()
    {
        UserExperienceCtrl::GetInstance()->SetSolutionEnable(UserExperienceCtrl::MonitorSolution, true);
    }
    void badInputEndsWell_data() { BadInput::AddRows(Fields()); }
    void badInputEndsWell()
    {
        BadInput::RunRow<QSystemPreviewAndRecordCfg>(QStringLiteral("btnPreviewAndRecord"), Fields());
    }

private:
    static QVector<BadInput::Field> Fields()
    {
        return {{"local record time", BadInput::Named("editLocalRecordTime"), {}, true}};
    }
};

QTEST_MAIN(tst_BadInputPreviewAndRecordCfg)
#include "tst_BadInputPreviewAndRecordCfg.moc"
