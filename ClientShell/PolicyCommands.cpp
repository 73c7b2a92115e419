/*
 * Prints to the console what policies and stored settings come to, and whether a folder's policy
 * files pass the check. The first command walks the declarations and asks the settings store for
 * each value and its source; the second hands the folder's files to the policy check and reports
 * the refusals or the counts. Each returns the process exit code.
 */
#include "PolicyCommands.h"

#include "PolicySource.h"
#include "QSystem.h"
#include "SettingsDeclarations.h"
#include "SettingsFileFormat.h"
#include "SettingsPolicy.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(PolicyCommands)
};

void PrintRefusals(const QVector<SettingsPolicy::Refusal>& refused)
{
    for (const SettingsPolicy::Refusal& refusal : refused)
        std::fprintf(stderr, "%s\n", qUtf8Printable(SettingsPolicy::Describe(refusal)));
}

} // namespace

namespace PolicyCommands {

int PrintEffectiveSettings()
{
    const QSystem* store = QSystem::GetInstance();
    QJsonObject settings;
    // Only declared keys are listed. QJsonObject keeps its keys sorted, so the output follows the
    // key names, not the order of the declarations.
    for (const SettingDeclaration& declaration : SettingsDeclarations()) {
        QJsonObject entry{{QStringLiteral("source"), store->SettingSourceOf(declaration.key)}};
        // A password's text is never printed.
        if (!declaration.secret && !SettingsFileFormat::IsPasswordKey(declaration.key))
            entry.insert(QStringLiteral("value"), QJsonValue::fromVariant(SettingValue(declaration, *store)));
        settings.insert(declaration.key, entry);
    }
    const QByteArray json = QJsonDocument(settings).toJson(QJsonDocument::Indented);
    // The store's load has logged what the policies could not set.
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return 0;
}

int CheckPolicy(const QString& folder)
{
    const SettingsPolicy::Policies checked = SettingsPolicy::Check(PolicySource::ReadFolder(folder));
    // One refusal is enough for exit code 1; the counts are then left out and standard output
    // stays empty.
    if (!checked.refused.isEmpty()) {
        PrintRefusals(checked.refused);
        return 1;
    }
    std::fprintf(stdout, "%s\n",
                 qUtf8Printable(Texts::tr("The policies in \"%1\" are valid: %2 managed, %3 recommended.")
                                    .arg(QDir::toNativeSeparators(QDir(folder).absolutePath()))
                                    .arg(checked.managed.size())
                                    .arg(checked.recommended.size())));
    return 0;
}

} // namespace PolicyCommands
