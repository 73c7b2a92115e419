#pragma once

#include "SystemConfigUIExport.h"

#include <QString>
#include <QWidget>

namespace Ui {
class QSystemFileEditor;
}
namespace UICommonMdl {
class LxLineEditWithDirButton;
}

// A read-only path field with a browse button, for a folder or (after SetOpenFileMode) a file.
// Configure it with the setters, then ApplySettings.
class SYSTEMCONFIGUI_EXPORT QSystemFileEditor : public QWidget
{
    Q_OBJECT // for qobject_cast only; the editor has no signals or slots
        public : enum Mode {
            DirectoryMode = 1,
            OpenFileMode = 2,
        };

    explicit QSystemFileEditor(QWidget* parent = nullptr);
    ~QSystemFileEditor() override;

    void SetOpenFileMode();
    int GetMode() const { return m_mode; }
    void SetCaption(const QString& caption) { m_caption = caption; }
    void SetFilter(const QString& filter) { m_filter = filter; }
    void SetStartDirectory(const QString& directory) { m_startDirectory = directory; }
    // Hands the stored settings to the browse button; a folder editor starts at its current text.
    void ApplySettings();

    QString Text() const;
    void SetText(const QString& text);
    UICommonMdl::LxLineEditWithDirButton* LineEdit() const;

private:
    Ui::QSystemFileEditor* ui;
    int m_mode = DirectoryMode;
    QString m_caption;
    QString m_filter;
    QString m_startDirectory;
};
