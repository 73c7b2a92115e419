/*
 * Keeps one row per folder, tying an editor to its settings field, its default folder and the last
 * path that passed the checks. A change of text runs the row's slot and CheckChange, which either
 * records the new path in strAccepted or puts the old one back. Load and SetDefault fill the
 * editors through the bindings and ShowUnchecked instead. Code that sets an editor's text
 * disconnects the row first and reconnects it afterwards, or its own change would start the
 * checks.
 */
#include "QSystemFilepathCfg.h"
#include "ui_QSystemFilepathCfg.h"

#include "FolderChoiceCheck.h"
#include "PageBindings.h"

#include "LxLineEditWithDirButton.h"
#include "LxMessageBox.h"
#include "QSystem.h"
#include "QSystemFileEditor.h"

namespace {

// Indexes into m_rows, so the order here must match the order of the list built in the
// constructor.
enum Row
{
    PicRow,
    RecordRow,
    FacePicRow,
    HumanTraitRow,
    FaceGatherRow
};

} // namespace

QSystemFilepathCfg::QSystemFilepathCfg(QWidget* parent)
    : QWidget(parent), ui(new Ui::QSystemFilepathCfg), m_bindings(new PageBindings)
{
    QSystem* store = QSystem::GetInstance();
    ui->setupUi(this);
    m_rows = {
        {ui->filePic, QStringLiteral("Capture"), &store->strPicturePath,
         &QSystemFilepathCfg::OnPicPathChanged, QString()},
        {ui->fileRecord, QStringLiteral("Record"), &store->strRecordPath,
         &QSystemFilepathCfg::OnRecPathtChanged, QString()},
        {ui->faceDetectPicPath, QStringLiteral("FacePictures"), &store->strFacePicPath,
         &QSystemFilepathCfg::OnFacePathChanged, QString()},
        {ui->HumanTraitPicPath, QStringLiteral("HumanTraitPictures"), &store->strHumanTraitPicPath,
         &QSystemFilepathCfg::OnHumanTraitPathChanged, QString()},
        {ui->FaceGatherPath, QStringLiteral("FaceGather"), &store->strFaceGatherPath,
         &QSystemFilepathCfg::OnFaceGatherPathChanged, QString()},
    };
    for (const PathRow& row : qAsConst(m_rows))
        m_bindings->Add(bindPath(row.editor, row.field));

    // The face-gather folder is chosen with the browse dialog's own caption.
    for (int i = PicRow; i <= HumanTraitRow; ++i)
        m_rows[i].editor->SetCaption(tr("Open Directory"));

    // Comes after the captions are set, because ShowUnchecked ends in ApplySettings, which hands
    // the stored caption to the browse button.
    SetDefault();

    // The hidden rows stay in m_rows and in the bindings, so they are still loaded and saved with
    // the visible ones.
    ui->ctnFaceDetectPic->hide();
    ui->ctnHumanTraitPic->hide();
    ui->ctnFaceGather->hide();
    for (const PathRow& row : qAsConst(m_rows))
        Connect(row);
}

QSystemFilepathCfg::~QSystemFilepathCfg()
{
    delete ui;
}

void QSystemFilepathCfg::Connect(const PathRow& row)
{
    connect(row.editor->LineEdit(), &QLineEdit::textChanged, this, row.onChanged);
}

void QSystemFilepathCfg::Disconnect(const PathRow& row)
{
    // Must name the same signal and slot as Connect; with no such connection it changes nothing.
    disconnect(row.editor->LineEdit(), &QLineEdit::textChanged, this, row.onChanged);
}

// Puts a path into the editor as the accepted one, without running the checks on it.
void QSystemFilepathCfg::ShowUnchecked(PathRow& row, const QString& path)
{
    Disconnect(row);
    row.editor->SetText(path);
    // Follows SetText because a folder editor passes its current text on as the place where
    // browsing starts.
    row.editor->ApplySettings();
    row.strAccepted = row.editor->Text();
    Connect(row);
}

void QSystemFilepathCfg::SetDefault()
{
    // Loading the bindings writes into the editors, so the rows are cut off first; ShowUnchecked
    // connects each one again.
    for (const PathRow& row : qAsConst(m_rows))
        Disconnect(row);
    m_bindings->LoadDefaults();
    // The store's empty path stands for the row's default folder, which the page shows.
    for (PathRow& row : m_rows)
        ShowUnchecked(row, QGetAbsolutePath(row.strDefaultFolder));
}

void QSystemFilepathCfg::Load()
{
    LoadFrom(*QSystem::GetInstance());
}

// The folders of a record are shown as accepted, unchecked, as the store's are.
void QSystemFilepathCfg::LoadFrom(const SystemSettingsRecord& record)
{
    for (const PathRow& row : qAsConst(m_rows))
        Disconnect(row);
    m_bindings->LoadKeepingSecrets(record);
    // Each editor already holds its loaded text, so this leaves the text alone and only updates
    // the browse button, strAccepted and the connection.
    for (PathRow& row : m_rows)
        ShowUnchecked(row, row.editor->Text());
}

void QSystemFilepathCfg::SaveTo(SystemSettingsRecord& record) const
{
    m_bindings->Save(record);
}

bool QSystemFilepathCfg::Save()
{
    SaveTo(*QSystem::GetInstance());
    // Nothing can be refused here, since operator changes are checked when they are made.
    return true;
}

bool QSystemFilepathCfg::IsModified()
{
    return m_bindings->Differs();
}

void QSystemFilepathCfg::OnPicPathChanged()
{
    CheckChange(m_rows[PicRow]);
}

void QSystemFilepathCfg::OnRecPathtChanged()
{
    CheckChange(m_rows[RecordRow]);
}

void QSystemFilepathCfg::OnFacePathChanged()
{
    CheckChange(m_rows[FacePicRow]);
}

void QSystemFilepathCfg::OnHumanTraitPathChanged()
{
    CheckChange(m_rows[HumanTraitRow]);
}

void QSystemFilepathCfg::OnFaceGatherPathChanged()
{
    CheckChange(m_rows[FaceGatherRow]);
}

void QSystemFilepathCfg::CheckChange(PathRow& row)
{
    // Stays disconnected until the end, as the SetText calls below would otherwise re-enter this
    // method.
    Disconnect(row);
    const QString path = row.editor->Text().replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The old path is back before any message opens. With "D:/A" accepted and "E:\B" chosen, path
    // is "E:/B", the field shows "D:/A" during the checks, and then "E:/B" only if they accept it.
    row.editor->SetText(row.strAccepted);

    if (path.contains(QLatin1Char('\''))) {
        LxMessageBox::ShowInformation(this, tr("Prompt"), tr("Path can't include ',please choice again!"),
                                      LxMessageBox::Confirm);
        // The early return needs its own reconnect, or later changes to this row would go
        // unchecked.
        Connect(row);
        return;
    }
    if (AcceptPath(path))
        row.strAccepted = path;
    row.editor->SetText(row.strAccepted);
    row.editor->ApplySettings();
    Connect(row);
}

bool QSystemFilepathCfg::AcceptPath(const QString& path)
{
    // Supplies this page's wording to the shared folder check, whose result alone decides whether
    // CheckChange keeps the path.
    return AcceptChosenFolder(
        this, path,
        {tr("Prompt"), tr("Path \"%1\" Not enough free storage space please change the path"),
         tr("Path \"%1\" may be not valid for non-admin windows users. Are you sure to accept it?")});
}
