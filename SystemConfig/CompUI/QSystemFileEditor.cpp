#include "QSystemFileEditor.h"
#include "ui_QSystemFileEditor.h"

#include "LxLineEditWithDirButton.h"

using UICommonMdl::LxLineEditWithDirButton;

QSystemFileEditor::QSystemFileEditor(QWidget* parent) : QWidget(parent), ui(new Ui::QSystemFileEditor)
{
    ui->setupUi(this);
    ui->edtPath->SetDialogType(LxLineEditWithDirButton::Directory);
    // A form's tab order can name the editor; the field inside takes the focus.
    setFocusPolicy(ui->edtPath->focusPolicy());
    setFocusProxy(ui->edtPath);
}

QSystemFileEditor::~QSystemFileEditor()
{
    delete ui;
}

void QSystemFileEditor::SetOpenFileMode()
{
    m_mode = OpenFileMode;
    ui->edtPath->SetDialogType(LxLineEditWithDirButton::OpenFile);
}

void QSystemFileEditor::ApplySettings()
{
    if (m_mode == DirectoryMode)
        ui->edtPath->SetSelectDirectory(m_caption, ui->edtPath->text(), QFileDialog::ShowDirsOnly);
    else
        ui->edtPath->SetOpenFile(m_caption, m_startDirectory, m_filter);
}

QString QSystemFileEditor::Text() const
{
    return ui->edtPath->text();
}

void QSystemFileEditor::SetText(const QString& text)
{
    // Pages listen to textChanged; an unchanged text must not look like an edit.
    if (ui->edtPath->text() != text)
        ui->edtPath->setText(text);
}

LxLineEditWithDirButton* QSystemFileEditor::LineEdit() const
{
    return ui->edtPath;
}
