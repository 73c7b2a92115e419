#include "DeviceTimeCheckScheduler.h"

#include "QSystem.h"

#include <QTimer>

DeviceTimeCheckScheduler::DeviceTimeCheckScheduler(QObject* parent)
    : QObject(parent), m_timer(new QTimer(this)), m_lastTick(QDateTime::currentDateTime())
{
    connect(m_timer, &QTimer::timeout, this, [this] { Tick(QDateTime::currentDateTime()); });
}

void DeviceTimeCheckScheduler::Start(int tickMs)
{
    m_lastTick = QDateTime::currentDateTime();
    m_timer->start(tickMs);
}

bool DeviceTimeCheckScheduler::Tick(const QDateTime& now)
{
    const QDateTime previous = m_lastTick;
    m_lastTick = now;
    QSystem* store = QSystem::GetInstance();
    const QTime checkTime = QTime::fromString(store->strAutoCheckTime, QStringLiteral("hh:mm:ss"));
    if (!store->bAutoCheckTime || !checkTime.isValid() || !(previous < now))
        return false;
    // Today's check time, or yesterday's when the ticks span midnight.
    for (QDate day = now.date(); day >= previous.date(); day = day.addDays(-1)) {
        const QDateTime due(day, checkTime);
        if (due > previous && due <= now) {
            SetAllDeviceClocks();
            return true;
        }
    }
    return false;
}

void DeviceTimeCheckScheduler::SetAllDeviceClocks()
{
    // The devices that failed by name, so that the operator can be told which clocks are still
    // wrong; one removed meanwhile has no clock left.
    QStringList failed;
    QSystem::GetInstance()->SetDeviceTimeAsLocalPCTime(&failed);
    emit SignalChecked(failed.size());
    if (!failed.isEmpty())
        emit SignalDeviceTimeNotSet(failed);
}
