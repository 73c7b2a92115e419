#pragma once

#include "ISettingsRecordView.h"
#include "ISystemConfigIO.h"
#include "SystemConfigUIExport.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

class PageBindings;
namespace Ui {
class QSystemFilepathCfg;
}
class QSystemFileEditor;

// "File Path": the folders of event pictures and recordings (and three hidden picture folders),
// each change checked at once.
class SYSTEMCONFIGUI_EXPORT QSystemFilepathCfg : public QWidget,
                                                 public ISystemConfigIO,
                                                 public ISettingsRecordView
{
    Q_OBJECT
public:
    explicit QSystemFilepathCfg(QWidget* parent = nullptr);
    ~QSystemFilepathCfg() override;

    bool Save() override;
    void Load() override;
    void LoadFrom(const SystemSettingsRecord& record) override;
    void SaveTo(SystemSettingsRecord& record) const override;
    void SetDefault() override;
    bool IsModified() override;

protected slots:
    void OnPicPathChanged();
    void OnRecPathtChanged();
    void OnFacePathChanged();
    void OnHumanTraitPathChanged();
    void OnFaceGatherPathChanged();

private:
    // One folder row: its editor, the folder it starts with, its field, the slot that checks a
    // change, and the last path the checks accepted.
    struct PathRow
    {
        QSystemFileEditor* editor = nullptr;
        QString strDefaultFolder;
        QString* field = nullptr; // in the settings store
        void (QSystemFilepathCfg::*onChanged)() = nullptr;
        QString strAccepted;
    };

    void Connect(const PathRow& row);
    void Disconnect(const PathRow& row);
    void ShowUnchecked(PathRow& row, const QString& path);
    void CheckChange(PathRow& row);
    bool AcceptPath(const QString& path);

    Ui::QSystemFilepathCfg* ui;
    QVector<PathRow> m_rows;
    std::unique_ptr<PageBindings> m_bindings;
};
