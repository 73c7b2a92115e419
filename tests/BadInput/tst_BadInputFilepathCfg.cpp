// Bad input in every line edit of the file path page (the path fields on show; the face picture rows are
// hidden on every build), applied through the dialog.
#include "BadInputSupport.h"
#include "LxLineEditWithDirButton.h"
#include "QSystemFileEditor.h"
#include "QSystemFilepathCfg.h"

namespace {

std::function<QLineEdit*(QWidget*)> PathOf(const char* editor)
{
    return [editor](QWidget* page) -> QLineEdit* {
        auto* found = page->findChild<QSystemFileEditor*>(QLatin1String(editor));
        if (!found)
            qFatal("no path editor %s", editor);
        return found->LineEdit();
    };
}

} // namespace

class tst_BadInputFilepathCfg : public QObject
{
    Q_OBJECT
private slots:
    void badInputEndsWell_data() { BadInput::AddRows(Fields()); }
    void badInputEndsWell() { BadInput::RunRow<QSystemFilepathCfg>(QStringLiteral("btnFilePath"), Fields()); }

private:
    static QVector<BadInput::Field> Fields()
    {
        return {{"pictures", PathOf("filePic")}, {"recordings", PathOf("fileRecord")}};
    }
};

QTEST_MAIN(tst_BadInputFilepathCfg)
#include "tst_BadInputFilepathCfg.moc"
