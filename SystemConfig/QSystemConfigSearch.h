#pragma once

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QSize>
#include <QSizePolicy>
#include <QString>
#include <QStringList>
#include <QVector>

class QLabel;
class QLayout;
class QLayoutItem;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class QSystemConfigPiece;
class QWidget;

// Finds a setting in the configuration dialog: as the operator types into the search field, only
// the rows of the section frames whose label, control texts, list entries, tool tips or keywords
// match stay shown, with the matching text marked; frames without a match are hidden and their
// navigation buttons dimmed. Clearing the field puts everything back as the pages had it. The
// rows are indexed when a search starts, so opening the dialog costs nothing.
class QSystemConfigSearch : public QObject
{
    Q_OBJECT
public:
    // The pieces and their navigation buttons pair up by index; the dialog takes Ctrl+F.
    QSystemConfigSearch(QLineEdit* field, QScrollArea* area, const QVector<QSystemConfigPiece*>& pieces,
                        const QVector<QPushButton*>& buttons, QWidget* dialog);
    ~QSystemConfigSearch() override;

    // Text as the search compares it: case folded, Latin letters without their accents. With
    // positions, the index in text of each character of the result.
    static QString Fold(const QString& text, QVector<int>* positions = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A folded text and the widget that shows it: a text the page hides does not count.
    // Keywords have no widget.
    struct Text
    {
        QString folded;
        QPointer<QWidget> shownBy;
    };
    // Room a row's layout keeps, which would hold the line open with its widgets hidden.
    struct Spacer
    {
        QSpacerItem* item = nullptr;
        QLayout* owner = nullptr;
        QSize size;
        QSizePolicy policy;
    };
    // One line of a page: a field's label with its controls, or a check box, round button or
    // action on a line of its own. A row inside another (choices stacked beside one label) names
    // it as parent: a match of either shows both.
    struct Row
    {
        int piece = 0;
        int parent = -1;
        QVector<QPointer<QWidget>> widgets; // what the row shows; their children come with them
        QVector<Text> texts;
        QVector<Spacer> spacers;
        bool matched = false;
        bool shown = true;
        bool collapsed = false;
    };
    // A widget that holds rows of its own, hidden when none of them is shown.
    struct Container
    {
        QPointer<QWidget> widget;
        int firstRow = 0;
        int endRow = 0;
    };
    // What a search changed of a widget, to put it back.
    struct Kept
    {
        QPointer<QWidget> widget;
        bool pageHidden = false;
        bool explicitShowHide = false;
    };
    struct MarkedLabel
    {
        QPointer<QLabel> label;
        QString text; // the label's own text
        Qt::TextFormat format = Qt::AutoText;
        QString marked; // what the search put there
    };
    struct MarkedButton
    {
        QPointer<QWidget> button;
        bool ownPalette = false;
        QPalette palette;
        bool ownFont = false;
        QFont font;
    };

    void OnTextChanged(const QString& text);
    void Start();
    void End();
    void BuildIndex();
    void Walk(QLayout* layout, int piece, int parent);
    void WalkBlock(QLayoutItem* item, int piece, int parent);
    void AddItem(int row, QLayoutItem* item, QLayout* owner, int piece);
    void Collapse(Row& row, bool collapse);
    int NewRow(int piece, int parent);
    void AddKeywords();
    void Keep(QWidget* widget);
    bool Available(const Row& row) const;
    bool Matches(const Row& row, const QStringList& words) const;
    void QueueReapply();
    void MarkLabel(QLabel* label, const QStringList& words);
    void MarkButton(QWidget* button, const QString& text, const QStringList& words);
    void Apply(const QStringList& words);
    void SetShown(QWidget* widget, bool shown);
    bool PageShows(const QWidget* widget, const QWidget* page) const;
    void Mark(const Row& row, const QStringList& words);
    void Unmark();
    void Settle() const;
    void FocusFirstMatch();
    void GoTo(QWidget* control);
    void ReturnFocus();
    QWidget* FirstControl(const Row& row) const;
    int RowOf(const QWidget* widget) const;
    QLabel* NoMatchLabel();

    QPointer<QLineEdit> m_field;
    QScrollArea* m_area;
    QVector<QSystemConfigPiece*> m_pieces;
    QVector<QPushButton*> m_buttons;
    QWidget* m_dialog;

    bool m_active = false;
    bool m_applying = false;
    bool m_reapplyQueued = false;
    QStringList m_words;
    QVector<Row> m_rows;
    QVector<Container> m_containers;
    QHash<QWidget*, int> m_rowOf;
    QHash<QWidget*, Kept> m_kept;
    QVector<bool> m_buttonsEnabled;
    int m_scrollValue = 0;
    QVector<MarkedLabel> m_markedLabels;
    QVector<MarkedButton> m_markedButtons;
    QPointer<QWidget> m_returnFocus;
    QLabel* m_noMatch = nullptr;
    QVector<QPointer<QWidget>> m_others; // of the page column, beside the pieces
    QLayoutItem* m_stretch = nullptr;
};
