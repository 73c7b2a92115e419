#pragma once

// One process-wide instance of T. Each instance is specialised and exported by the library that
// owns T, so that every module of the process shares it (an inline static would give each
// shared library its own copy).
template <typename T> class LxSingleton
{
public:
    static T* Instance();

private:
    LxSingleton() = delete;
};
