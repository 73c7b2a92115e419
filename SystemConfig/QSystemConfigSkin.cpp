#include "QSystemConfigSkin.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVariant>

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

// The object name a selector's last part asks for ("#name"), or nothing when it asks for a
// type or property alone.
QString SubjectName(const QString& selector)
{
    const QStringList parts = selector.simplified().split(QLatin1Char(' '));
    const QString subject = parts.isEmpty() ? QString() : parts.last();
    const int hash = subject.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return QString();
    int end = hash + 1;
    while (end < subject.size() &&
           (subject.at(end).isLetterOrNumber() || subject.at(end) == QLatin1Char('_') ||
            subject.at(end) == QLatin1Char('-')))
        ++end;
    return subject.mid(hash + 1, end - hash - 1);
}

} // namespace

QSystemConfigSkin::QSystemConfigSkin(QString styleSheet, QObject* parent)
    : QObject(parent), m_styleSheet(std::move(styleSheet)), m_rules(SplitRules(m_styleSheet))
{
}

QSystemConfigSkin::~QSystemConfigSkin() = default;

// Only the rules that can reach the widget or what it holds: each styled widget parses its
// own sheet. A rule whose last part names an object is kept when that object is there; one
// that asks for a type or property alone is always kept.
QString QSystemConfigSkin::SheetFor(const QWidget* widget) const
{
    QSet<QString> names{widget->objectName()};
    const QList<QWidget*> inside = widget->findChildren<QWidget*>();
    for (const QWidget* child : inside)
        names.insert(child->objectName());
    return SheetFor(names);
}

QString QSystemConfigSkin::SheetFor(const QSet<QString>& names) const
{
    QString sheet;
    for (const QString& rule : m_rules) {
        const QStringList selectors = rule.left(rule.indexOf(QLatin1Char('{'))).split(QLatin1Char(','));
        for (const QString& selector : selectors) {
            const QString name = SubjectName(selector);
            if (name.isEmpty() || names.contains(name)) {
                sheet += rule + QLatin1Char('\n');
                break;
            }
        }
    }
    return sheet;
}

void QSystemConfigSkin::Style(QWidget* widget)
{
    if (widget && widget->styleSheet().isEmpty())
        widget->setStyleSheet(SheetFor(widget));
}

void QSystemConfigSkin::Apply(QWidget* dialog)
{
    if (m_styleSheet.isEmpty())
        return;
    const auto standIn = [this, dialog](QWidget* target, bool scrollArea) {
        auto* root = new QWidget;
        m_standInRoots.emplace_back(root);
        root->setObjectName(dialog->objectName());
        root->setStyleSheet(SheetFor(QSet<QString>{dialog->objectName(), target->objectName()}));
        QWidget* made = root;
        if (target != dialog)
            made = scrollArea ? new QScrollArea(root) : new QWidget(root);
        made->setObjectName(target->objectName());
        made->ensurePolished();
        m_standIns.insert(target, {made, false, std::nullopt});
        target->installEventFilter(this);
    };
    standIn(dialog, false);
    for (const char* name : kFrameWidgets) {
        if (auto* target = dialog->findChild<QWidget*>(QLatin1String(name)))
            standIn(target, qobject_cast<QScrollArea*>(target) != nullptr);
    }

    for (const char* name : kStyledByName) {
        const QList<QWidget*> widgets = dialog->findChildren<QWidget*>(QLatin1String(name));
        for (QWidget* widget : widgets)
            Style(widget);
    }
    const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        if (button->property("bDelete").toBool())
            Style(button);
    }
    // No rule names a spin box, but the machinery sizes one a pixel smaller than the plain
    // style does; they stay in it, so that the pages keep their layout.
    const QList<QAbstractSpinBox*> spinBoxes = dialog->findChildren<QAbstractSpinBox*>();
    for (QAbstractSpinBox* spinBox : spinBoxes)
        Style(spinBox);
    const QList<QScrollBar*> bars = dialog->findChildren<QScrollBar*>();
    for (QScrollBar* bar : bars) {
        if (bar->orientation() == Qt::Vertical)
            Style(bar);
    }
}

void QSystemConfigSkin::ApplyToPopup(QAbstractItemView* view)
{
    if (!m_styleSheet.isEmpty() && view)
        Style(view->verticalScrollBar());
}

// A stand-in of one colour over a good sample is painted as that colour: most frame widgets
// have a plain background, and grabbing the stand-in at each paint costs a whole render.
std::optional<QColor> QSystemConfigSkin::SolidColour(QWidget* standIn)
{
    const QSize sample(64, 64);
    standIn->window()->resize(sample);
    standIn->resize(sample);
    const QImage image = standIn->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb first = image.pixel(0, 0);
    if (qAlpha(first) != 255)
        return std::nullopt;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return std::nullopt;
        }
    }
    return QColor(first);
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
            if (standIn.solid) {
                painter.fillRect(area, *standIn.solid);
            } else {
                if (standIn.widget->size() != target->size()) {
                    standIn.widget->window()->resize(target->size());
                    standIn.widget->resize(target->size());
                }
                // Only the part being painted: the page column is several screens tall.
                painter.drawPixmap(area.topLeft(), standIn.widget->grab(area));
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
