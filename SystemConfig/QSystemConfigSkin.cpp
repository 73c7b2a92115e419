#include "QSystemConfigSkin.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QEvent>
#include <QImage>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegion>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QVariant>

#include <algorithm>

namespace {

// The frame around the pages, outermost first: only their own background and border come
// from the sheet.
const char* const kFrameWidgets[] = {"QSystemConfigView", "wndBody", "wgtContner", "scrollArea", "rightWnd"};

// Styled with everything below them: none holds a page.
const char* const kStyledByName[] = {"leftWnd", "btnContainer", "lblHeader", "frame", "btnAdd",
                                     // the other buttons that carry only an image
                                     "btnWav", "btnAddTime", "btnAutoExPlain", "btnCirculateClearExplain",
                                     "btnClearExplain", "btnExperiencePlanExplain",
                                     // the notes beside fields and the explanations
                                     "lblTip", "lblTip_1", "lblVoiceTip", "lblVoiceTip_2", "lblVoiceTip_3",
                                     "labAutoExPlain", "labCirculateClearExplain", "labClearExplain",
                                     "lblEncryptNote", "lblEncryptNote_2",
                                     // the line between the two halves of the backup page
                                     "lineHalves"};

// The rules of a sheet, each "selectors { declarations }", comments dropped.
QStringList SplitRules(QString sheet)
{
    static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/"),
                                             QRegularExpression::DotMatchesEverythingOption);
    sheet.remove(comments);
    QStringList rules;
    for (const QString& part : sheet.split(QLatin1Char('}'))) {
        if (part.contains(QLatin1Char('{')))
            rules << part.trimmed() + QLatin1Char('}');
    }
    return rules;
}

bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-');
}

} // namespace

// Pseudo-states and sub-controls change nothing here: they never decide whether a rule can
// reach a widget at all.
QSystemConfigSkin::Selector QSystemConfigSkin::ParseSelector(const QString& text)
{
    Selector result;
    result.text = text.trimmed();
    const QStringList parts = text.simplified().split(QLatin1Char(' '));
    const QString subject = parts.isEmpty() ? QString() : parts.last();
    // A child combinator is taken as a descendant one: the check only has to let through
    // whatever the machinery could match.
    const bool siblings = parts.contains(QStringLiteral("+")) || parts.contains(QStringLiteral("~"));
    for (int part = parts.size() - 2; part >= 0 && !siblings; --part) {
        if (parts.at(part) != QLatin1String(">"))
            result.ancestors << ParseSelector(parts.at(part));
    }
    int i = 0;
    if (subject.startsWith(QLatin1Char('.'))) {
        result.exactType = true;
        ++i;
    }
    const int typeStart = i;
    while (i < subject.size() && (IsNameChar(subject.at(i)) || subject.at(i) == QLatin1Char('*')))
        ++i;
    const QString type = subject.mid(typeStart, i - typeStart);
    // Qt writes a class name's "::" as "--".
    if (type != QLatin1String("*"))
        result.type = QString(type).replace(QLatin1String("--"), QLatin1String("::")).toLatin1();
    // "#name" and "[property...]" until a pseudo-state or sub-control begins.
    while (i < subject.size() && subject.at(i) != QLatin1Char(':')) {
        const QChar c = subject.at(i++);
        if (c != QLatin1Char('#') && c != QLatin1Char('['))
            continue;
        const int start = i;
        while (i < subject.size() && IsNameChar(subject.at(i)))
            ++i;
        if (c == QLatin1Char('#')) {
            result.name = subject.mid(start, i - start);
        } else {
            result.properties << subject.mid(start, i - start).toLatin1();
            const int close = subject.indexOf(QLatin1Char(']'), i);
            QString value;
            if (i < subject.size() && subject.at(i) == QLatin1Char('=')) {
                value = subject.mid(i + 1, (close < 0 ? subject.size() : close) - i - 1);
                if (value.size() >= 2 &&
                    (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\''))))
                    value = value.mid(1, value.size() - 2);
            }
            result.values << value;
            i = close < 0 ? subject.size() : close + 1;
        }
    }
    return result;
}

// Whether the selector can match the widget: its last part, and the type and name of each
// part before it on one of the widget's parents in turn (a rule for the navigation buttons
// stays off every other button). A property in brackets is only asked to exist, whatever its
// value, and only of the widget.
bool QSystemConfigSkin::CanMatch(const Selector& selector, const QWidget* widget)
{
    if (!selector.name.isEmpty() && widget->objectName() != selector.name)
        return false;
    if (!HasAncestors(selector, widget))
        return false;
    for (const QByteArray& property : selector.properties) {
        if (!widget->property(property.constData()).isValid())
            return false;
    }
    if (selector.type.isEmpty())
        return true;
    for (const QMetaObject* meta = widget->metaObject(); meta; meta = meta->superClass()) {
        if (selector.type == meta->className())
            return true;
        if (selector.exactType)
            break;
    }
    return false;
}

// Each part is looked for from where the one inside it was found, as the machinery walks up.
bool QSystemConfigSkin::HasAncestors(const Selector& selector, const QWidget* widget)
{
    const QObject* at = widget;
    for (const Selector& part : selector.ancestors) {
        for (at = at->parent(); at; at = at->parent()) {
            if (auto* ancestor = qobject_cast<const QWidget*>(at);
                ancestor && (part.name.isEmpty() || ancestor->objectName() == part.name) &&
                (part.type.isEmpty() || ancestor->inherits(part.type.constData())))
                break;
        }
        if (!at)
            return false;
    }
    return true;
}

// As the machinery matches: a property in brackets with a value must have that value.
bool QSystemConfigSkin::Matches(const Selector& selector, const QWidget* widget)
{
    if (!CanMatch(selector, widget))
        return false;
    for (int i = 0; i < selector.properties.size(); ++i) {
        const QString& value = selector.values.at(i);
        if (!value.isNull() && widget->property(selector.properties.at(i).constData()).toString() != value)
            return false;
    }
    return true;
}

QSystemConfigSkin::QSystemConfigSkin(QString styleSheet, QObject* parent)
    : QObject(parent), m_styleSheet(std::move(styleSheet))
{
    static const QRegularExpression iconDeclaration(
        QStringLiteral("qproperty-icon\\s*:\\s*url\\(\\s*[\"']?([^)\"']*)[\"']?\\s*\\)\\s*;?"));
    const QStringList rules = SplitRules(m_styleSheet);
    for (const QString& rule : rules) {
        const int open = rule.indexOf(QLatin1Char('{'));
        Rule parsed;
        parsed.body = rule.mid(open);
        const QRegularExpressionMatch icon = iconDeclaration.match(parsed.body);
        if (icon.hasMatch()) {
            parsed.icon = icon.captured(1);
            parsed.body.remove(icon.capturedStart(), icon.capturedLength());
        }
        const QStringList selectors = rule.left(open).split(QLatin1Char(','));
        for (const QString& selector : selectors)
            parsed.selectors << ParseSelector(selector);
        m_rules.push_back(std::move(parsed));
    }
}

QSystemConfigSkin::~QSystemConfigSkin() = default;

// Only the selectors that can match the widget or something it holds: each styled widget
// parses its own sheet, and the parse is most of what styling a widget costs.
QString QSystemConfigSkin::SheetFor(const QWidget* widget) const
{
    QList<const QWidget*> reached{widget};
    const QList<QWidget*> inside = widget->findChildren<QWidget*>();
    for (const QWidget* child : inside)
        reached << child;
    static const QRegularExpression emptyBody(QStringLiteral("^\\{\\s*\\}$"));
    QString sheet;
    for (const Rule& rule : m_rules) {
        if (!rule.icon.isEmpty() && emptyBody.match(rule.body).hasMatch())
            continue;
        QStringList kept;
        for (const Selector& selector : rule.selectors) {
            if (std::any_of(reached.cbegin(), reached.cend(),
                            [&selector](const QWidget* w) { return CanMatch(selector, w); }))
                kept << selector.text;
        }
        if (!kept.isEmpty())
            sheet += kept.join(QStringLiteral(",\n")) + QLatin1Char(' ') + rule.body + QLatin1Char('\n');
    }
    return sheet;
}

void QSystemConfigSkin::Style(QWidget* widget)
{
    if (!widget || !widget->styleSheet().isEmpty())
        return;
    // A widget no rule reaches still goes into the machinery (the spin boxes): an empty
    // sheet would leave it out.
    const QString sheet = SheetFor(widget);
    // Polished first, the machinery parses the sheet once; an unpolished widget that measures
    // itself meanwhile has it parsed again when it is polished on show.
    widget->ensurePolished();
    widget->setStyleSheet(sheet.isEmpty() ? QStringLiteral("/* no rule of the skin */") : sheet);
    SetIcon(widget);
}

// The sheet's icon for the widget, the last rule's that matches, made once for each file.
void QSystemConfigSkin::SetIcon(QWidget* widget)
{
    const QString* file = nullptr;
    for (const Rule& rule : m_rules) {
        if (!rule.icon.isEmpty() && std::any_of(rule.selectors.cbegin(), rule.selectors.cend(),
                                                [widget](const Selector& s) { return Matches(s, widget); }))
            file = &rule.icon;
    }
    if (!file)
        return;
    auto icon = m_icons.find(*file);
    if (icon == m_icons.end())
        icon = m_icons.insert(*file, QIcon(*file));
    widget->setProperty("icon", QVariant::fromValue(icon.value()));
}

void QSystemConfigSkin::Apply(QWidget* dialog)
{
    if (m_styleSheet.isEmpty())
        return;
    const auto standIn = [this, dialog](QWidget* target, bool scrollArea) {
        auto* root = new QWidget;
        m_standInRoots.emplace_back(root);
        root->setObjectName(dialog->objectName());
        QWidget* made = root;
        if (target != dialog)
            made = scrollArea ? new QScrollArea(root) : new QWidget(root);
        made->setObjectName(target->objectName());
        root->setStyleSheet(SheetFor(root));
        made->ensurePolished();
        m_standIns.insert(target, {made, false, std::nullopt});
        target->installEventFilter(this);
    };
    standIn(dialog, false);
    for (const char* name : kFrameWidgets) {
        if (auto* target = dialog->findChild<QWidget*>(QLatin1String(name)))
            standIn(target, qobject_cast<QScrollArea*>(target) != nullptr);
    }

    // One walk over the dialog's several hundred widgets for all the kinds the rules style.
    QSet<QString> names;
    for (const char* name : kStyledByName)
        names.insert(QLatin1String(name));
    QList<QWidget*> named, deleteButtons, spinBoxes, bars;
    const QList<QWidget*> widgets = dialog->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (names.contains(widget->objectName()))
            named << widget;
        else if (qobject_cast<QPushButton*>(widget) && widget->property("bDelete").toBool())
            deleteButtons << widget;
        // No rule names a spin box, but the machinery sizes one a pixel smaller than the plain
        // style does; they stay in it, so that the pages keep their layout.
        else if (qobject_cast<QAbstractSpinBox*>(widget))
            spinBoxes << widget;
        else if (auto* bar = qobject_cast<QScrollBar*>(widget); bar && bar->orientation() == Qt::Vertical)
            bars << widget;
    }
    for (const QList<QWidget*>* group : {&named, &deleteButtons, &spinBoxes, &bars}) {
        for (QWidget* widget : *group)
            Style(widget);
    }
}

void QSystemConfigSkin::Restyle(QWidget* widget)
{
    if (m_styleSheet.isEmpty() || !widget)
        return;
    // A widget under a styled one (a navigation button) has its rules there already.
    const bool styledAbove = widget->parentWidget() && !widget->parentWidget()->styleSheet().isEmpty();
    if (widget->styleSheet().isEmpty() && !styledAbove) {
        Style(widget);
        return;
    }
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void QSystemConfigSkin::ApplyToPopup(QAbstractItemView* view)
{
    if (!m_styleSheet.isEmpty() && view)
        Style(view->verticalScrollBar());
}

// A stand-in of one colour inside a border of a few pixels (none, for most frame widgets) is
// painted as that colour, and only the border from the stand-in: grabbing the whole stand-in at
// each paint costs a whole render of the window's area.
std::optional<QSystemConfigSkin::Solid> QSystemConfigSkin::SolidColour(QWidget* standIn)
{
    const int side = 64;
    const int maxBorder = 8;
    standIn->window()->resize(side, side);
    standIn->resize(side, side);
    const QImage image = standIn->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb inside = image.pixel(side / 2, side / 2);
    if (qAlpha(inside) != 255)
        return std::nullopt;
    const auto uniform = [&image, inside](int inset) {
        for (int y = inset; y < image.height() - inset; ++y) {
            for (int x = inset; x < image.width() - inset; ++x) {
                if (image.pixel(x, y) != inside)
                    return false;
            }
        }
        return true;
    };
    for (int border = 0; border <= maxBorder; ++border) {
        if (uniform(border))
            return Solid{QColor(inside), border};
    }
    return std::nullopt;
}

bool QSystemConfigSkin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        auto* target = static_cast<QWidget*>(watched);
        auto found = m_standIns.find(watched);
        if (found != m_standIns.end()) {
            StandIn& standIn = found.value();
            if (!standIn.checked) {
                standIn.solid = SolidColour(standIn.widget);
                standIn.checked = true;
            }
            const QRect area = static_cast<QPaintEvent*>(event)->rect();
            QPainter painter(target);
            // Only the part being painted: the page column is several screens tall.
            QRegion grabbed(area);
            if (standIn.solid) {
                const int border = standIn.solid->border;
                const QRect inside = target->rect().adjusted(border, border, -border, -border);
                painter.fillRect(area & inside, standIn.solid->colour);
                grabbed -= inside;
            }
            if (!grabbed.isEmpty() && standIn.widget->size() != target->size()) {
                standIn.widget->window()->resize(target->size());
                standIn.widget->resize(target->size());
            }
            for (const QRect& part : grabbed)
                painter.drawPixmap(part.topLeft(), standIn.widget->grab(part));
        }
    }
    return QObject::eventFilter(watched, event);
}
