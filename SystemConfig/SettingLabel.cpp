/*
 * Puts names to controls and finds the control that a declaration points to. SettingLabel climbs
 * from the control to the piece around it, lets SettingsChangeList choose the label inside that
 * piece and sets the piece's header in front; no state is kept between calls.
 */
#include "SettingLabel.h"

#include "QSystemConfigPiece.h"
#include "SettingsChangeList.h"

#include <SettingsDeclarations.h>

#include <QLabel>

QString WithoutMnemonic(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // The second "&" of a pair is kept and ++i steps past it: "R&&D &Log" gives "R&D Log". A
        // single "&" at the end is dropped.
        if (text.at(i) != QLatin1Char('&'))
            shown += text.at(i);
        else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
            shown += text.at(++i);
    }
    return shown;
}

QString SettingLabel(const QWidget* control)
{
    if (!control)
        return QString();
    const QSystemConfigPiece* piece = nullptr;
    // Without a piece around the control, the label search runs up to the top window and no
    // section is added.
    for (const QWidget* w = control; w && !piece; w = w->parentWidget())
        piece = qobject_cast<const QSystemConfigPiece*>(w);
    // The same label the change list names the setting by, in the section it sits in.
    const QString name =
        SettingsChangeList::LabelText(SettingsChangeList::LabelOf(const_cast<QWidget*>(control), piece));
    if (name.isEmpty())
        return QString();
    const auto* header = piece ? piece->findChild<QLabel*>(QStringLiteral("lblHeader")) : nullptr;
    const QString section = header ? SettingsChangeList::LabelText(header) : QString();
    return section.isEmpty() ? name : section + QStringLiteral(" · ") + name;
}

QWidget* DeclaredControl(const QWidget* within, const SettingDeclaration& declaration)
{
    if (declaration.control.isEmpty())
        return nullptr;
    // An empty name would match any widget.
    const QWidget* page = declaration.page.isEmpty() || within->objectName() == declaration.page
                              ? within
                              : within->findChild<QWidget*>(declaration.page);
    return page ? page->findChild<QWidget*>(declaration.control) : nullptr;
}
