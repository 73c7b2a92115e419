#pragma once

#include <QString>

// The shell's commands for administrators who manage many clients with policies.
namespace PolicyCommands {

// --print-effective-settings: one JSON object on stdout, for each key {"value", "source"}; a
// password gives its source only. The store's load logs refused policies on stderr. Gives 0.
int PrintEffectiveSettings();
// --check-policy DIR: checks the policy files below dir without applying any; 0 when all are
// good, else 1 with each fault on stderr ("file: key: reason").
int CheckPolicy(const QString& folder);

} // namespace PolicyCommands
