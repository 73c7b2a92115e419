#pragma once

#include <QIcon>
#include <QString>
#include <QVariant>
#include <QtPlugin>

class QWidget;

// Interfaces cross library boundaries through dynamic_cast, so their type information must be
// visible to every module of the process.
#if defined(__GNUC__) && !defined(_WIN32)
#define LXPLUGIN_INTERFACE __attribute__((visibility("default")))
#else
#define LXPLUGIN_INTERFACE
#endif

// The client's plugin framework. Operations are listed in the order of their virtual slots.
namespace LxPluginAPI {

// A plugin object of the client; the first operation names it.
class LXPLUGIN_INTERFACE IAbstractResourceManager
{
public:
    virtual QString GetPluginName() const = 0;
    virtual ~IAbstractResourceManager() = default;
};

class LXPLUGIN_INTERFACE IAbstractWidget
{
public:
    virtual ~IAbstractWidget() = default;       // 0
    virtual QString GetName() const = 0;        // 1
    virtual QWidget* GetWidget() = 0;           // 2: creates the widget on first request
    virtual QString GetTitle() const = 0;       // 3
    virtual QIcon GetIcon() const = 0;          // 4
    virtual QString GetDescription() const = 0; // 5
    virtual QString GetGroupName() const = 0;   // 6
    virtual QString GetToolTip() const = 0;     // 7
    virtual QString GetShortcut() const = 0;    // 8
    virtual QIcon GetHoverIcon() const = 0;     // 9
    virtual QString GetStyleName() const = 0;   // 10
    virtual QIcon GetPressedIcon() const = 0;   // 11
    virtual QVariant GetProperty() const = 0;   // 12
    virtual bool IsWidgetExist() const = 0;     // 13
};

class LXPLUGIN_INTERFACE IAbstractUI
{
public:
    virtual ~IAbstractUI() = default;                             // 0
    virtual IAbstractWidget* CreateWidget() = 0;                  // 1
    virtual IAbstractWidget* FindWidget(const QString& name) = 0; // 2
};

class LXPLUGIN_INTERFACE IPluginAPI
{
public:
    virtual ~IPluginAPI() = default;                              // 0
    virtual QString GetPluginName() const = 0;                    // 1
    virtual QString GetPluginVersion() const = 0;                 // 2
    virtual bool AddPlugin(IAbstractResourceManager* plugin) = 0; // 3
    virtual bool Initialize() = 0;                                // 4
    virtual bool Start() = 0;                                     // 5
    virtual void Stop() = 0;                                      // 6
    virtual void CreateUI() = 0;                                  // 7
    virtual void Release() = 0;                                   // 8
};

class LXPLUGIN_INTERFACE IClientUIPluginAPI : public IPluginAPI
{
public:
    virtual IAbstractUI* GetUI() = 0; // 9
};

} // namespace LxPluginAPI

#define IClientUIPluginAPI_iid "com.LxPluginAPI.IClientUIPluginAPI(1.0)"
Q_DECLARE_INTERFACE(LxPluginAPI::IClientUIPluginAPI, IClientUIPluginAPI_iid)
