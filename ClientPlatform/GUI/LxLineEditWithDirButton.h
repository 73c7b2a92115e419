#pragma once

#include "HarrierDeskClientExport.h"

#include <QFileDialog>
#include <QLineEdit>

namespace UICommonMdl {

// Line edit with a browse button; the choice made in the dialog replaces the text.
class HDCLIENT_EXPORT LxLineEditWithDirButton : public QLineEdit
{
    Q_OBJECT
public:
    enum DialogType
    {
        OpenFile = 0,
        SaveFile = 1,
        Directory = 2,
    };

    explicit LxLineEditWithDirButton(QWidget* parent = nullptr);

    void SetDialogType(int type);
    int DialogType() const { return m_type; }
    void SetSelectDirectory(const QString& caption, const QString& directory,
                            QFileDialog::Options options = QFileDialog::ShowDirsOnly);
    void SetOpenFile(const QString& caption, const QString& startFolder, const QString& filter);

    QAction* BrowseAction() const { return m_browse; }

public slots:
    // Opens the dialog of the current type; a non-empty choice becomes the text.
    void OnBrowse();

private:
    QAction* m_browse = nullptr;
    int m_type = OpenFile;
    QString m_caption;
    QString m_directory;
    QString m_filter;
    QFileDialog::Options m_options;
};

} // namespace UICommonMdl
