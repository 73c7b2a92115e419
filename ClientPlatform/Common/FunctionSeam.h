#pragma once

#include <QMutex>
#include <QMutexLocker>

#include <functional>
#include <utility>

// A function a test or an automation may put in place of the real work, set from one thread
// while another calls it. The call runs on a copy taken under the lock, so a seam replaced or
// cleared meanwhile never runs half-destroyed and the lock is never held while it runs.
template <typename Signature> class FunctionSeam;

template <typename Result, typename... Args> class FunctionSeam<Result(Args...)>
{
public:
    using Function = std::function<Result(Args...)>;

    void Set(Function function)
    {
        QMutexLocker lock(&m_mutex);
        m_function = std::move(function);
    }

    Function Get() const
    {
        QMutexLocker lock(&m_mutex);
        return m_function;
    }

    // The function in place, or fallback when none is.
    template <typename Fallback> Result CallOr(Fallback&& fallback, Args... args) const
    {
        if (const Function function = Get())
            return function(args...);
        return std::forward<Fallback>(fallback)(args...);
    }

private:
    mutable QMutex m_mutex;
    Function m_function;
};
