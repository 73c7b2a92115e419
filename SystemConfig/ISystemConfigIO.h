#pragma once

#include "SystemConfigUIExport.h"

// What the configuration dialog asks of every settings page. A page is a QWidget that also
// inherits this interface publicly; the dialog reaches it only through these operations.
// Exported so that pages living in other modules cast to it across library boundaries.
class SYSTEMCONFIGUI_EXPORT ISystemConfigIO
{
public:
    // Copies the controls into the settings store; false stops the dialog's save.
    virtual bool Save() = 0;
    // Fills the controls from the settings store.
    virtual void Load() = 0;
    // Puts the controls into their initial state; the page's constructor ends with it.
    virtual void SetDefault() = 0;
    // True when a control differs from the settings store.
    virtual bool IsModified() = 0;
    // Checks the controls before any page saves; a page without its own check accepts.
    virtual bool Validate() { return true; }

    virtual ~ISystemConfigIO() = default;
};
