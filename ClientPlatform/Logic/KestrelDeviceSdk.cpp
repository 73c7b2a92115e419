/*
 * Answers configuration records by one blocking exchange with the device. A call first checks the
 * record's dynamic type and its command numbers, then sends the matching request and turns the
 * JSON answer into a Result code. The version query finds the address and login in the logic
 * service's list by device id, while the power-off command carries its own login. Failures after
 * the null check also leave code and text in the record itself.
 */
#include "KestrelDeviceSdk.h"

#include "DeviceLink.h"
#include "KestrelLogicService.h"

namespace {

int Fail(VqSdk::ErrDetail* detail, int code, const QString& text)
{
    detail->iErrorCode = code;
    detail->strErrorText = text;
    return code;
}

// An empty object means that nothing came back, so the link's error text is used. An answer
// without a "result" number reads as -1 and counts as refused, with the device's own text.
int AnswerResult(const QJsonObject& answer, VqSdk::ErrDetail* detail, const QString& error)
{
    if (answer.isEmpty())
        return Fail(detail, KestrelDeviceSdk::kNoAnswer, error);
    if (answer.value(QStringLiteral("result")).toInt(-1) != 0)
        return Fail(detail, KestrelDeviceSdk::kRefused, answer.value(QStringLiteral("error")).toString());
    return KestrelDeviceSdk::kOk;
}

} // namespace

KestrelDeviceSdk* KestrelDeviceSdk::GetInstance()
{
    static KestrelDeviceSdk instance;
    return &instance;
}

int KestrelDeviceSdk::GetDevConfig(VqSdk::DevConfig_Base* config)
{
    if (!config)
        return kUnknownConfig;
    // The cast alone is not enough: iKind must match too before the fields below are filled.
    auto* deviceConfig = dynamic_cast<VqSdk::DevConfig_Device*>(config);
    if (!deviceConfig || deviceConfig->iKind != VqSdk::DevConfig_Device::kKind)
        return Fail(config, kUnknownConfig, QStringLiteral("unknown configuration"));
    KestrelDevice device;
    if (!KestrelLogicService::GetInstance()->GetDevice(deviceConfig->DeviceID(), &device))
        return Fail(config, kUnknownDevice, QStringLiteral("unknown device"));
    QString error;
    const QJsonObject answer = DeviceLink::Exchange(
        device.strIP, device.iPort,
        DeviceLink::Request(QStringLiteral("version"), device.strUserName, device.strPassword),
        DeviceLink::kAnswerTimeoutMs, &error);
    const int result = AnswerResult(answer, config, error);
    if (result != kOk)
        return result;
    // Written only after a good answer; a device that leaves out its version gives -1, a missing
    // type gives 0.
    deviceConfig->iVersion = answer.value(QStringLiteral("version")).toInt(-1);
    deviceConfig->iDeviceType = answer.value(QStringLiteral("type")).toInt();
    return kOk;
}

int KestrelDeviceSdk::SetDevConfigEx(VqSdk::DevConfigEx_Base* config)
{
    if (!config)
        return kUnknownConfig;
    auto* powerOff = dynamic_cast<VqSdk::DevConfigEx_RSBOXPowerOff*>(config);
    if (!powerOff || powerOff->iMainCommand != VqSdk::DevConfigEx_RSBOXPowerOff::kMainCommand ||
        powerOff->iSubCommand != VqSdk::DevConfigEx_RSBOXPowerOff::kSubCommand)
        return Fail(config, kUnknownConfig, QStringLiteral("unknown configuration"));
    // With the flag off there is nothing to send, so the call succeeds without reaching the
    // device.
    if (!powerOff->bPowerOff)
        return kOk;
    const VqSdk::DevLogin_Info& login = powerOff->stLogin;
    QString error;
    const QJsonObject answer = DeviceLink::Exchange(
        login.strIP, login.iPort,
        DeviceLink::Request(QStringLiteral("poweroff"), login.strUserName, login.strPassword),
        DeviceLink::kAnswerTimeoutMs, &error);
    return AnswerResult(answer, config, error);
}
