#include "LxLineEditWithDirButton.h"

#include "LxFileDialog.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QStyle>

namespace UICommonMdl {

namespace {

// One folder icon for every editor: a page may hold a hundred of them, and each icon made
// anew loads and scales its images again.
QIcon FolderIcon()
{
    static QIcon* icon = nullptr;
    if (!icon) {
        icon = new QIcon(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
        // Freed with the application, whose style and pixmaps it belongs to.
        QObject::connect(qApp, &QObject::destroyed, [] {
            delete icon;
            icon = nullptr;
        });
    }
    return *icon;
}

} // namespace

LxLineEditWithDirButton::LxLineEditWithDirButton(QWidget* parent)
    : QLineEdit(parent), m_options(QFileDialog::ShowDirsOnly)
{
    // Made whole before it goes into the field: each change after would update its button again.
    m_browse = new QAction(FolderIcon(), tr("Browse"), this); // the name a screen reader gives the button
    m_browse->setObjectName(QStringLiteral("LxBrowseAction"));
    m_browse->setToolTip(tr("Browse"));
    // The button inside the field takes no focus; Alt+Down opens the dialog from the keyboard.
    m_browse->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    m_browse->setShortcutContext(Qt::WidgetShortcut);
    connect(m_browse, &QAction::triggered, this, &LxLineEditWithDirButton::OnBrowse);
    addAction(m_browse, QLineEdit::TrailingPosition);
}

void LxLineEditWithDirButton::SetDialogType(int type)
{
    m_type = type;
}

void LxLineEditWithDirButton::SetSelectDirectory(const QString& caption, const QString& directory,
                                                 QFileDialog::Options options)
{
    m_caption = caption;
    m_directory = directory;
    m_options = options;
}

void LxLineEditWithDirButton::SetOpenFile(const QString& caption, const QString& startFolder,
                                          const QString& filter)
{
    m_caption = caption;
    m_directory = startFolder;
    m_filter = filter;
}

void LxLineEditWithDirButton::OnBrowse()
{
    QString choice;
    switch (m_type) {
    case SaveFile:
        choice = LxFileDialog::GetSaveFileName(this, m_caption, m_directory, m_filter);
        break;
    case Directory:
        choice = LxFileDialog::GetExistingDirectory(this, m_caption, m_directory);
        break;
    default:
        choice = LxFileDialog::GetOpenFileName(this, m_caption, m_directory, m_filter);
        break;
    }
    if (!choice.isEmpty())
        setText(choice);
}

} // namespace UICommonMdl
