#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <utility>

// Records and services of the device SDK that the module hands device configuration to.
namespace VqSdk {

// Filled by the SDK when a call fails.
struct ErrDetail
{
    int iErrorCode = 0;
    QString strErrorText;
};

struct DevLogin_Info
{
    DevLogin_Info() = default;
    DevLogin_Info(qint64 deviceID, QString ip, int port, QString userName, QString password,
                  int reserved1 = 0, int reserved2 = 0)
        : llDeviceID(deviceID), strIP(std::move(ip)), iPort(port), strUserName(std::move(userName)),
          strPassword(std::move(password)), iReserved1(reserved1), iReserved2(reserved2)
    {
    }

    qint64 llDeviceID = -1;
    QString strIP;
    int iPort = 0;
    QString strUserName;
    QString strPassword;
    int iReserved1 = 0;
    int iReserved2 = 0;
};

// Extended configuration: sent to a device given by its login.
struct DevConfigEx_Base : ErrDetail
{
    virtual ~DevConfigEx_Base() = default;

    int iMainCommand = 0;
    int iSubCommand = 0;
};

struct DevConfigEx_RSBOXPowerOff : DevConfigEx_Base
{
    static constexpr int kMainCommand = 65;
    static constexpr int kSubCommand = 2;

    DevConfigEx_RSBOXPowerOff(const DevLogin_Info& login, bool powerOff) : stLogin(login), bPowerOff(powerOff)
    {
        iMainCommand = kMainCommand;
        iSubCommand = kSubCommand;
    }

    DevLogin_Info stLogin;
    bool bPowerOff = false;
};

// Configuration of a device the client manages, given by its id.
struct DevConfig_Base : ErrDetail
{
    virtual ~DevConfig_Base() = default;

    static constexpr int kDeviceIDSize = 32;

    int iKind = 0;
    char szDeviceID[kDeviceIDSize] = {}; // decimal, terminated
    bool bRefresh = false;
};

struct DevConfig_Device : DevConfig_Base
{
    static constexpr int kKind = 2;

    DevConfig_Device(qint64 deviceID, bool refresh)
    {
        iKind = kKind;
        bRefresh = refresh;
        std::snprintf(szDeviceID, sizeof szDeviceID, "%lld", static_cast<long long>(deviceID));
    }

    // -1 when the id field holds no number.
    qint64 DeviceID() const
    {
        bool ok = false;
        const qint64 id =
            QByteArray(szDeviceID, int(qstrnlen(szDeviceID, sizeof szDeviceID))).toLongLong(&ok);
        return ok ? id : -1;
    }

    int iVersion = -1; // filled by a successful query
    int iDeviceType = 0;
};

// The device-configuration query service (host services entry 6).
class IDevConfigQuery
{
public:
    virtual ~IDevConfigQuery() = default;
    virtual int GetDevConfig(DevConfig_Base* config) = 0; // 0 on success
};

// The device-configuration set service (host services entry 7).
class IDevConfigSet
{
public:
    virtual ~IDevConfigSet() = default;
    virtual int SetDevConfigEx(DevConfigEx_Base* config) = 0; // 0 on success
};

} // namespace VqSdk
