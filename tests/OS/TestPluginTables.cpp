// A plugin whose entries hand out the test table as different builds would.
#include "PluginTableFixture.h"

namespace {

int Answer()
{
    return 42;
}

// The same table with one more function, under the same version.
struct LargerTable
{
    quint32 version;
    quint32 size;
    int (*answer)();
    int (*more)();
};

} // namespace

extern "C" Q_DECL_EXPORT const TestPluginTable* FittingTable()
{
    static const TestPluginTable table{TestPluginTable::kVersion, sizeof(TestPluginTable), &Answer};
    return &table;
}

extern "C" Q_DECL_EXPORT const TestPluginTable* OlderTable()
{
    static const TestPluginTable table{TestPluginTable::kVersion - 1, sizeof(TestPluginTable), &Answer};
    return &table;
}

extern "C" Q_DECL_EXPORT const TestPluginTable* NewerTable()
{
    static const TestPluginTable table{TestPluginTable::kVersion + 1, sizeof(TestPluginTable), &Answer};
    return &table;
}

extern "C" Q_DECL_EXPORT const LargerTable* LargerSameVersion()
{
    static const LargerTable table{TestPluginTable::kVersion, sizeof(LargerTable), &Answer, &Answer};
    return &table;
}

extern "C" Q_DECL_EXPORT const TestPluginTable* NoTable()
{
    return nullptr;
}
