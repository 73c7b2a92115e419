/*
 * Reads settings policies from the registry and, for a folder named by the caller, from JSON
 * files. Read visits both hives and, in each, the recommended subkey before the managed key;
 * ReadKey puts the values it can fetch into a RegistryValue, which FromRegistry converts for the
 * entry. ReadFolder has files parsed by ParseFile instead. Both ways fill one RawPolicies, in
 * which refusals stand beside the entries with their source and reason. No state is kept between
 * calls.
 */
#include "PolicySource.h"

#include "SafeFileIO.h"

#include <QCoreApplication>
#include <QDir>

#include <string>

#include <windows.h>

namespace {

class Texts
{
    Q_DECLARE_TR_FUNCTIONS(SettingsPolicy)
};

using SettingsPolicy::Level;
using SettingsPolicy::RawPolicies;
using SettingsPolicy::RegistryValue;
using SettingsPolicy::Scope;

// Values under a policy key; the Policies keys are writable by the administrators only.
void ReadKey(HKEY hive, const QString& path, Level level, Scope scope, RawPolicies* out)
{
    const QString source = QStringLiteral("%1\\%2").arg(
        hive == HKEY_LOCAL_MACHINE ? QStringLiteral("HKLM") : QStringLiteral("HKCU"), path);
    const std::wstring widePath = path.toStdWString();
    HKEY key = nullptr;
    if (::RegOpenKeyExW(hive, widePath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return; // no policies there
    for (DWORD index = 0;; ++index) {
        wchar_t name[16384];
        // RegEnumValueW overwrites this with the length of the name found, so it must start at the
        // full buffer size in each round.
        DWORD nameLength = DWORD(sizeof(name) / sizeof(name[0]));
        DWORD type = 0;
        DWORD size = 0;
        LONG status = ::RegEnumValueW(key, index, name, &nameLength, nullptr, &type, nullptr, &size);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS)
            continue;
        const QString valueName = QString::fromWCharArray(name, int(nameLength));
        if (size > PolicySource::kMaxPolicyFileSize) {
            out->refused.append(
                {source, valueName,
                 Texts::tr("larger than %1 KiB").arg(PolicySource::kMaxPolicyFileSize / 1024)});
            continue;
        }
        QByteArray data(int(size) + 2 * int(sizeof(wchar_t)), '\0');
        // Only the size found while listing is offered. If the value has grown since, the query
        // fails and the value is refused instead of cut short.
        DWORD dataSize = size;
        status =
            ::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &dataSize);
        if (status != ERROR_SUCCESS) {
            out->refused.append({source, valueName, Texts::tr("cannot be read")});
            continue;
        }
        // A type without a branch below, or a REG_DWORD that is not four bytes long, leaves this
        // as constructed, yet it still goes through FromRegistry into an entry.
        RegistryValue value;
        const wchar_t* text = reinterpret_cast<const wchar_t*>(data.constData());
        const int chars = int(dataSize / sizeof(wchar_t));
        if (type == REG_DWORD && dataSize == sizeof(DWORD)) {
            value.kind = RegistryValue::Kind::Dword;
            value.dword = *reinterpret_cast<const DWORD*>(data.constData());
        } else if (type == REG_SZ || type == REG_EXPAND_SZ) {
            value.kind = RegistryValue::Kind::String;
            // The stored length may or may not count a closing NUL, so the text is cut at the
            // first one: 8 bytes make 4 characters, "abc" and a NUL, and give "abc".
            value.strings << QString::fromWCharArray(text, chars).section(QChar(0), 0, 0);
        } else if (type == REG_MULTI_SZ) {
            value.kind = RegistryValue::Kind::MultiString;
            // Texts end with a NUL each, the list with one more.
            const QStringList parts = QString::fromWCharArray(text, chars).split(QChar(0));
            // "a", NUL, "b", NUL, NUL splits into a, b and two empty parts. The first empty part
            // ends the list, so an empty text in the middle ends it too.
            for (const QString& part : parts) {
                if (part.isEmpty())
                    break;
                value.strings << part;
            }
        }
        out->entries.append(
            {source, valueName, SettingsPolicy::FromRegistry(valueName, value), level, scope});
    }
    ::RegCloseKey(key);
}

void ReadFiles(const QString& folder, Level level, RawPolicies* out)
{
    // A folder that does not exist lists nothing, which lets ReadFolder call this for both levels
    // when only one is there.
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QString path = QDir(folder).filePath(name);
        QByteArray bytes;
        const SafeFileIO::ReadStatus status =
            SafeFileIO::ReadRegular(path, PolicySource::kMaxPolicyFileSize, &bytes);
        if (status == SafeFileIO::ReadStatus::Ok)
            SettingsPolicy::ParseFile(path, bytes, level, Scope::Machine, out);
        else if (status == SafeFileIO::ReadStatus::TooLarge)
            out->refused.append(
                {path, QString(),
                 Texts::tr("larger than %1 KiB").arg(PolicySource::kMaxPolicyFileSize / 1024)});
        else
            out->refused.append({path, QString(), Texts::tr("cannot be read")});
    }
}

} // namespace

namespace PolicySource {

RawPolicies Read()
{
    RawPolicies raw;
    // The recommended key lies inside the managed one. ReadKey enumerates values and not subkeys,
    // so the managed pass does not pick up recommended policies.
    const QString managedKey = QString::fromLatin1(kRegistryKey);
    const QString recommendedKey = managedKey + QLatin1Char('\\') + QString::fromLatin1(kRecommendedSubkey);
    // The machine's first: of two policies of one level, the machine's wins.
    for (HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        const Scope scope = hive == HKEY_LOCAL_MACHINE ? Scope::Machine : Scope::User;
        ReadKey(hive, recommendedKey, Level::Recommended, scope, &raw);
        ReadKey(hive, managedKey, Level::Managed, scope, &raw);
    }
    return raw;
}

QStringList WatchedPaths()
{
    return QStringList(); // the registry: read at each start
}

RawPolicies ReadFolder(const QString& folder)
{
    RawPolicies raw;
    const QDir root(folder);
    if (!SafeFileIO::IsRealFolder(root.absolutePath())) {
        raw.refused.append({root.absolutePath(), QString(), Texts::tr("missing")});
        return raw;
    }
    // One of the two subfolders is enough; JSON files lying beside it are then not read.
    const bool layered = SafeFileIO::IsRealFolder(root.filePath(QStringLiteral("managed"))) ||
                         SafeFileIO::IsRealFolder(root.filePath(QStringLiteral("recommended")));
    if (layered) {
        ReadFiles(root.filePath(QStringLiteral("recommended")), Level::Recommended, &raw);
        ReadFiles(root.filePath(QStringLiteral("managed")), Level::Managed, &raw);
    } else {
        ReadFiles(root.absolutePath(), Level::Managed, &raw);
    }
    if (!layered && raw.entries.isEmpty() && raw.refused.isEmpty())
        raw.refused.append({root.absolutePath(), QString(),
                            Texts::tr("holds neither managed/ nor recommended/ nor policy files")});
    return raw;
}

} // namespace PolicySource
