#pragma once

#include <QtGlobal>

// The table the test plugin hands out in several builds: the one this test was built for, and
// others a plugin of an older or newer build would hand out.
struct TestPluginTable
{
    static constexpr quint32 kVersion = 2;
    quint32 version;
    quint32 size;
    int (*answer)();
};

#define TEST_PLUGIN_TABLES "TestPluginTables"
