#pragma once

#include "SystemConfigUIExport.h"

#include <QString>

struct SettingDeclaration;
struct SystemSettingsRecord;

// What a settings page offers besides ISystemConfigIO: it shows the values of any record and
// writes what it shows into any record, and does nothing else (no file written, no notice, no
// hand-over to the mail library, no change of what the page compares with). Passwords are never
// loaded from another record. A page's Load() and Save() are these on the store plus their effects.
class SYSTEMCONFIGUI_EXPORT ISettingsRecordView
{
public:
    virtual void LoadFrom(const SystemSettingsRecord& record) = 0;
    virtual void SaveTo(SystemSettingsRecord& record) const = 0;
    // The text the page shows for a setting it shows by code of its own (ShownBy), for the value
    // in `record`; empty for the others, which their bindings describe.
    virtual QString ShownText(const SettingDeclaration& declaration, const SystemSettingsRecord& record) const
    {
        Q_UNUSED(declaration)
        Q_UNUSED(record)
        return QString();
    }

    virtual ~ISettingsRecordView() = default;
};
