#pragma once

#include "HarrierDeskClientExport.h"
#include "VqSdk.h"

// Stand-in for the device SDK's configuration services: it asks the devices of the logic
// service's list over the network. Each call blocks for at most one answer time-out.
class HDCLIENT_EXPORT KestrelDeviceSdk : public VqSdk::IDevConfigQuery, public VqSdk::IDevConfigSet
{
public:
    enum Result
    {
        kOk = 0,
        kUnknownConfig = 1, // a record this SDK does not handle
        kUnknownDevice = 2,
        kNoAnswer = 3,
        kRefused = 4 // the device answered with an error, e.g. a wrong login
    };

    static KestrelDeviceSdk* GetInstance();

    // The entries of the host services table.
    VqSdk::IDevConfigQuery* ConfigQuery() { return this; }
    VqSdk::IDevConfigSet* ConfigSet() { return this; }

    int GetDevConfig(VqSdk::DevConfig_Base* config) override;
    int SetDevConfigEx(VqSdk::DevConfigEx_Base* config) override;

private:
    KestrelDeviceSdk() = default;
};
