#pragma once

#include "SystemConfigUIExport.h"

#include <QSystem.h>

#include <QHash>
#include <QString>
#include <QVector>

class ISettingsRecordView;
class QVariant;
class QWidget;
struct SettingDeclaration;

// One setting whose shown value differs from the store, in the operator's words.
struct SettingChange
{
    QString key;         // the declaration's key
    QString page;        // the page's title
    QString setting;     // the setting's label as the page shows it
    QString before;      // what the page showed for the stored value: list entry, "On"/"Off", time, path
    QString after;       // what it shows now
    bool secret = false; // a password: before and after stay empty, the list says "changed"
};

// Works out which declared settings the pages show differently from the store. It compares
// what each page would save with what it would save when it shows the store (the baseline),
// so that a value the page shows in its own way (a time without seconds, an unknown entry) is
// no change; passwords count as changed once the operator typed over them.
class SYSTEMCONFIGUI_EXPORT SettingsChangeList
{
public:
    struct Page
    {
        QString title;
        QWidget* widget = nullptr;
        ISettingsRecordView* view = nullptr;
    };
    struct Found
    {
        SettingChange change;
        int page = -1;             // index into the pages given
        QWidget* marked = nullptr; // the label (or check box) that names the setting; may be null
    };

    // What the pages save while they show `store`: after every load and every apply.
    void TakeBaseline(const QVector<Page>& pages, const SystemSettingsRecord& store);
    QVector<Found> Find(const QVector<Page>& pages, const SystemSettingsRecord& store) const;
    // What the pages saved at the last baseline.
    const SystemSettingsRecord& Baseline() const { return m_baseline; }

    // "Page · Setting: before → after", a password "Page · Setting: changed".
    static QString LineOf(const SettingChange& change);
    // The label that names a control on its page: the check box's own text, the label before it
    // in its row, or the label of its grid row; null when none does.
    static QWidget* LabelOf(QWidget* control, const QWidget* page);
    static QString LabelText(const QWidget* label);
    // A value of a setting as the page in `within` that shows it would show it, as the list
    // describes a change (the list entry, "On"/"Off", minutes where the file holds seconds);
    // empty when no page there shows the setting.
    static QString ShownValue(const QWidget* within, const SettingDeclaration& declaration,
                              const QVariant& value);

private:
    SystemSettingsRecord m_baseline;
    // The controls each page drives by code of its own, by key; they stay as the pages were built.
    mutable QVector<QHash<QString, QWidget*>> m_ownControls;
};
