// Preloaded into the tests of the ThreadSanitizer build (scripts/tsan.sh). Qt is not built
// with the sanitizer, so it does not see QMutex, QSemaphore and QWaitCondition hand data from
// one thread to another, and every access they guard looks like a race. These wrappers call
// Qt's own functions and tell the sanitizer about the acquire and release each one makes. The
// library is built without the sanitizer; in a process without it (the SMTP test server) the
// wrappers only pass the calls on.
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>

extern "C" {
void __tsan_acquire(void* address) __attribute__((weak));
void __tsan_release(void* address) __attribute__((weak));
}

namespace {

template <typename Function> Function Next(const char* name)
{
    void* next = dlsym(RTLD_NEXT, name);
    if (!next)
        abort();
    return reinterpret_cast<Function>(next);
}

void Acquired(void* sync)
{
    if (__tsan_acquire)
        __tsan_acquire(sync);
}

void Releasing(void* sync)
{
    if (__tsan_release)
        __tsan_release(sync);
}

// QDeadlineTimer as it is passed by value: two registers.
struct Deadline
{
    int64_t t1;
    unsigned t2;
    int type;
};

} // namespace

#define HARRIER_NEXT(type, name) static const auto real = Next<type>(name)

extern "C" {

// QMutex::lock(), tryLock(int), unlock()
void _ZN6QMutex4lockEv(void* self)
{
    HARRIER_NEXT(void (*)(void*), "_ZN6QMutex4lockEv");
    real(self);
    Acquired(self);
}

bool _ZN6QMutex7tryLockEi(void* self, int timeout)
{
    HARRIER_NEXT(bool (*)(void*, int), "_ZN6QMutex7tryLockEi");
    const bool locked = real(self, timeout);
    if (locked)
        Acquired(self);
    return locked;
}

void _ZN6QMutex6unlockEv(void* self)
{
    HARRIER_NEXT(void (*)(void*), "_ZN6QMutex6unlockEv");
    Releasing(self);
    real(self);
}

// The slow paths of the inline QBasicMutex::lock()/unlock() compiled into our code.
void _ZN11QBasicMutex12lockInternalEv(void* self)
{
    HARRIER_NEXT(void (*)(void*), "_ZN11QBasicMutex12lockInternalEv");
    real(self);
    Acquired(self);
}

bool _ZN11QBasicMutex12lockInternalEi(void* self, int timeout)
{
    HARRIER_NEXT(bool (*)(void*, int), "_ZN11QBasicMutex12lockInternalEi");
    const bool locked = real(self, timeout);
    if (locked)
        Acquired(self);
    return locked;
}

void _ZN11QBasicMutex14unlockInternalEv(void* self)
{
    HARRIER_NEXT(void (*)(void*), "_ZN11QBasicMutex14unlockInternalEv");
    Releasing(self);
    real(self);
}

// QSemaphore::acquire(int), tryAcquire(int), tryAcquire(int, int), release(int)
void _ZN10QSemaphore7acquireEi(void* self, int n)
{
    HARRIER_NEXT(void (*)(void*, int), "_ZN10QSemaphore7acquireEi");
    real(self, n);
    Acquired(self);
}

bool _ZN10QSemaphore10tryAcquireEi(void* self, int n)
{
    HARRIER_NEXT(bool (*)(void*, int), "_ZN10QSemaphore10tryAcquireEi");
    const bool acquired = real(self, n);
    if (acquired)
        Acquired(self);
    return acquired;
}

bool _ZN10QSemaphore10tryAcquireEii(void* self, int n, int timeout)
{
    HARRIER_NEXT(bool (*)(void*, int, int), "_ZN10QSemaphore10tryAcquireEii");
    const bool acquired = real(self, n, timeout);
    if (acquired)
        Acquired(self);
    return acquired;
}

void _ZN10QSemaphore7releaseEi(void* self, int n)
{
    HARRIER_NEXT(void (*)(void*, int), "_ZN10QSemaphore7releaseEi");
    Releasing(self);
    real(self, n);
}

// QWaitCondition::wait(QMutex*, ...) gives the mutex up while it waits.
bool _ZN14QWaitCondition4waitEP6QMutexm(void* self, void* mutex, unsigned long time)
{
    HARRIER_NEXT(bool (*)(void*, void*, unsigned long), "_ZN14QWaitCondition4waitEP6QMutexm");
    Releasing(mutex);
    const bool woken = real(self, mutex, time);
    Acquired(mutex);
    return woken;
}

bool _ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer(void* self, void* mutex, Deadline deadline)
{
    HARRIER_NEXT(bool (*)(void*, void*, Deadline), "_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    Releasing(mutex);
    const bool woken = real(self, mutex, deadline);
    Acquired(mutex);
    return woken;
}

} // extern "C"
