#include "QSystemConfigSkin.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariant>

namespace {

// The frame around the pages, outermost first: only their own background and border come
// from the sheet.
const char* const kFrameWidgets[] = {"QSystemConfigView", "wndBody", "wgtContner", "scrollArea", "rightWnd"};

// Styled with everything below them: none holds a page.
const char* const kStyledByName[] = {"leftWnd", "btnContainer", "lblHeader", "frame", "btnAdd"};

} // namespace

QSystemConfigSkin::QSystemConfigSkin(QString styleSheet, QObject* parent)
    : QObject(parent), m_styleSheet(std::move(styleSheet))
{
}

QSystemConfigSkin::~QSystemConfigSkin() = default;

void QSystemConfigSkin::Style(QWidget* widget)
{
    if (widget && widget->styleSheet().isEmpty())
        widget->setStyleSheet(m_styleSheet);
}

void QSystemConfigSkin::Apply(QWidget* dialog)
{
    if (m_styleSheet.isEmpty())
        return;
    const auto standIn = [this, dialog](QWidget* target, bool scrollArea) {
        auto* root = new QWidget;
        m_standInRoots.emplace_back(root);
        root->setObjectName(dialog->objectName());
        root->setStyleSheet(m_styleSheet);
        QWidget* made = root;
        if (target != dialog)
            made = scrollArea ? new QScrollArea(root) : new QWidget(root);
        made->setObjectName(target->objectName());
        made->ensurePolished();
        m_standIns.insert(target, {made, QPixmap()});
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

bool QSystemConfigSkin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        auto* target = static_cast<QWidget*>(watched);
        auto found = m_standIns.find(watched);
        if (found != m_standIns.end()) {
            StandIn& standIn = found.value();
            if (standIn.look.size() != target->size() * target->devicePixelRatioF()) {
                standIn.widget->window()->resize(target->size());
                standIn.widget->resize(target->size());
                standIn.look = standIn.widget->grab();
            }
            QPainter(target).drawPixmap(0, 0, standIn.look);
        }
    }
    return QObject::eventFilter(watched, event);
}
