#include "SettingLabel.h"

#include "QSystemConfigPiece.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>

namespace {

// A label's text as a name: without its mnemonic and a colon at its end.
QString AsName(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text.trimmed();
}

bool Holds(QLayoutItem* item, const QWidget* widget);

bool Holds(QLayout* layout, const QWidget* widget)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        if (Holds(layout->itemAt(i), widget))
            return true;
    }
    return false;
}

bool Holds(QLayoutItem* item, const QWidget* widget)
{
    return item && (item->widget() == widget || Holds(item->layout(), widget));
}

// A label, or a check box that opens the row ("Circulation clear" before its list).
QString LabelText(QLayoutItem* item)
{
    QWidget* widget = item ? item->widget() : nullptr;
    if (auto* label = qobject_cast<QLabel*>(widget))
        return AsName(label->text());
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        return AsName(box->text());
    return QString();
}

// The label that names the row of `widget` within `layout`: column 0 of a grid row, the first
// item of a horizontal row; searched from the innermost row outwards.
QString RowLabel(QLayout* layout, const QWidget* widget)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (!Holds(item, widget))
            continue;
        const QString inner = RowLabel(item->layout(), widget);
        if (!inner.isEmpty())
            return inner;
        // The nearest name to its left in the row.
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            for (int left = column - 1; left >= 0; --left) {
                const QString name = LabelText(grid->itemAtPosition(row, left));
                if (!name.isEmpty())
                    return name;
            }
            return QString();
        }
        auto* box = qobject_cast<QBoxLayout*>(layout);
        if (box &&
            (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft)) {
            for (int left = i - 1; left >= 0; --left) {
                const QString name = LabelText(box->itemAt(left));
                if (!name.isEmpty())
                    return name;
            }
        }
        return QString();
    }
    return QString();
}

QString SectionOf(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        if (qobject_cast<const QSystemConfigPiece*>(w)) {
            const auto* header = w->findChild<QLabel*>(QStringLiteral("lblHeader"));
            return header ? AsName(header->text()) : QString();
        }
    }
    return QString();
}

} // namespace

QString SettingLabel(const QWidget* control)
{
    if (!control)
        return QString();
    QString name;
    // A check box names itself; a round button is one choice of the setting its row names.
    if (qobject_cast<const QCheckBox*>(control))
        name = AsName(static_cast<const QAbstractButton*>(control)->text());
    for (const QWidget* w = control; name.isEmpty() && w->parentWidget(); w = w->parentWidget()) {
        name = RowLabel(w->parentWidget()->layout(), w);
        if (qobject_cast<const QSystemConfigPiece*>(w->parentWidget()))
            break;
    }
    if (name.isEmpty())
        return QString();
    const QString section = SectionOf(control);
    return section.isEmpty() ? name : section + QStringLiteral(" · ") + name;
}
