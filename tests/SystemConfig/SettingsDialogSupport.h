#pragma once

// What the tests of "Restore Defaults" and of the change list share: the dialog's pages, their
// bound controls, and the values the declarations give them.
#include "PageTestSupport.h"

#include <ISettingsRecordView.h>
#include <ISystemConfigIO.h>
#include <PageBindings.h>
#include <QSystemConfigDlg.h>
#include <QSystemConfigPiece.h>
#include <SettingsDeclarations.h>

#include <QHash>
#include <QRadioButton>
#include <QSet>

// The client's pages by their object names, in the dialog's order.
inline const QStringList& pageNames()
{
    static const QStringList names{
        "QSystemBasicSettings", "QSystemPreviewAndRecordCfg", "QSystemEventCfg",     "QSystemFilepathCfg",
        "QSystemAttendance",    "QSystemAttendenceCfg",       "QSystemRestoreBackup"};
    return names;
}

inline QSystemConfigPiece* pieceOf(QWidget* page)
{
    for (QWidget* w = page; w; w = w->parentWidget()) {
        if (auto* piece = qobject_cast<QSystemConfigPiece*>(w))
            return piece;
    }
    qFatal("page %s is in no section", qPrintable(page->objectName()));
    return nullptr;
}

inline const SettingDeclaration* declarationOf(const QString& key)
{
    static const QVector<SettingDeclaration> all = SettingsDeclarations();
    for (const SettingDeclaration& declaration : all) {
        if (declaration.key == key)
            return &declaration;
    }
    return nullptr;
}

// `base` with every declared setting set to the default its declaration gives.
inline SystemSettingsRecord declaredDefaults(SystemSettingsRecord base)
{
    for (const SettingDeclaration& declaration : SettingsDeclarations())
        SetSettingValue(declaration, base, declaration.defaultValue);
    return base;
}

// Every declaration a page shows: by its bindings, or by code of its own (the control named).
struct ShownSetting
{
    const SettingDeclaration* declaration;
    const PageBinding* binding; // null for a control the page drives itself
    QWidget* control;
};

inline QVector<ShownSetting> shownSettings(QWidget* page)
{
    QVector<ShownSetting> shown;
    QSet<QString> keys;
    for (const PageBindings* table : PageBindings::Within(page)) {
        for (const PageBinding& row : table->Rows()) {
            if (row.declaration && !keys.contains(row.declaration->key)) {
                keys.insert(row.declaration->key);
                shown.append({row.declaration, &row, const_cast<QWidget*>(row.control)});
            }
        }
    }
    const QHash<QString, QWidget*> own = ShownControls(page);
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        if (!keys.contains(it.key()))
            shown.append({declarationOf(it.key()), nullptr, it.value()});
    }
    return shown;
}

// What a control shows, in the words of the change list: a radio button by its group's checked one.
inline QString shownText(QWidget* control)
{
    if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        for (QRadioButton* other : radio->parentWidget()->findChildren<QRadioButton*>()) {
            if (other->isChecked())
                return other->text();
        }
        return QString();
    }
    if (qobject_cast<QCheckBox*>(control))
        return OnOffText(static_cast<QCheckBox*>(control)->isChecked());
    if (auto* time = qobject_cast<QTimeEdit*>(control))
        return time->time().toString(time->displayFormat());
    return controlValue(control).toString();
}

// Every control a page binds, or drives itself, shows something else than it did.
inline void changeEveryControl(QWidget* page)
{
    for (const ShownSetting& setting : shownSettings(page)) {
        QWidget* control = setting.control;
        if (auto* radio = qobject_cast<QRadioButton*>(control)) {
            for (QRadioButton* other : radio->parentWidget()->findChildren<QRadioButton*>()) {
                if (!other->isChecked()) {
                    other->setChecked(true);
                    break;
                }
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->setChecked(!button->isChecked());
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            combo->setCurrentIndex(combo->currentIndex() == combo->count() - 1 ? 1 : combo->count() - 1);
        } else if (auto* time = qobject_cast<QTimeEdit*>(control)) {
            time->setTime(time->time().addSecs(3 * 3600 + 17 * 60));
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(QStringLiteral("77"));
        } else if (auto* editor = qobject_cast<QSystemFileEditor*>(control)) {
            editor->SetText(QDir::tempPath());
        }
    }
}
