#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>
#include <vector>

class QAbstractItemView;
class QWidget;

// Puts the module's style sheet only on the widgets its rules style. A sheet on the dialog
// would send each of its several hundred widgets through the style-sheet machinery, though
// the rules name only the frame, the navigation column, the section headers, the button row,
// the icon-only buttons and the vertical scroll bars.
class QSystemConfigSkin : public QObject
{
    Q_OBJECT
public:
    QSystemConfigSkin(QString styleSheet, QObject* parent = nullptr);
    ~QSystemConfigSkin() override;

    // Once the pages are in place.
    void Apply(QWidget* dialog);
    // A combo popup made after Apply.
    void ApplyToPopup(QAbstractItemView* view);
    // A widget whose properties changed since: styled anew, with its own sheet if it had none.
    void Restyle(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Style(QWidget* widget);
    QString SheetFor(const QWidget* widget) const;
    // A stand-in's one colour inside a border of the given width.
    struct Solid
    {
        QColor colour;
        int border = 0;
    };
    static std::optional<Solid> SolidColour(QWidget* standIn);

    // A rule of the sheet with what each of its selectors asks of the widget it styles (its
    // last part: type, object name, properties in brackets), worked out once.
    struct Selector
    {
        QString text;
        QByteArray type; // a class name; empty for any
        bool exactType = false;
        QString name;
        QVector<QByteArray> properties;
        QVector<QString> values; // each property's value in quotes, if it asks one
        // The parts before the last, innermost first, each by type and name: for "A B C", B
        // then A. Empty where a sibling combinator makes them other than ancestors.
        QVector<Selector> ancestors;
    };
    struct Rule
    {
        QVector<Selector> selectors;
        QString body; // "{ declarations }", without its icon
        QString icon; // the file of its "qproperty-icon", if it sets one
    };
    static Selector ParseSelector(const QString& text);
    static bool CanMatch(const Selector& selector, const QWidget* widget);
    static bool HasAncestors(const Selector& selector, const QWidget* widget);
    static bool Matches(const Selector& selector, const QWidget* widget);
    void SetIcon(QWidget* widget);

    QString m_styleSheet;
    std::vector<Rule> m_rules;
    // The frame widgets around the pages are painted from stand-ins the sheet styles:
    // styled themselves, they would take every page with them.
    // Each under a root of the dialog's name, so that the same selectors match.
    std::vector<std::unique_ptr<QWidget>> m_standInRoots;
    struct StandIn
    {
        QWidget* widget;
        bool checked;               // whether solid was worked out
        std::optional<Solid> solid; // its one colour, if it has one
    };
    QHash<QObject*, StandIn> m_standIns;
    // One icon for each file: made from the sheet, each button would load and parse its own.
    QHash<QString, QIcon> m_icons;
};
