/*
 * Filters a settings dialog's pages down to the rows that fit what the operator types, and
 * highlights the words found. The first non-blank text makes Start record the dialog's state and
 * BuildIndex turn the page layouts into rows of widgets, spacers and folded texts; Apply then
 * shows, hides and marks rows for the words typed, and End puts everything back once the field is
 * blank. The page's own wish for a widget's visibility is kept apart in m_kept, because the
 * widget's real state belongs to the search while one runs. Event filters keep that wish current,
 * and m_applying stops them from taking the search's own showing and hiding for the page's. Rows
 * refer to each other by index, a parent before the rows inside it, which the passes in Apply rely
 * on.
 */
#include "QSystemConfigSearch.h"

#include "QSystemConfigPiece.h"
#include "SettingLabel.h"

#include <SettingsDeclarations.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <utility>

namespace {

// The literals are only marked for translation here; AddKeywords translates them when a search
// starts, so the language in use at that moment counts.
struct Keywords
{
    // Must equal the key of a SettingDeclaration. AddKeywords skips an entry whose key is not
    // declared or whose declaration names no control.
    const char* key;
    const char* keywords; // comma-separated; a translation may use its own commas
};

// Words an operator may look for that a row does not show, by the setting it shows. They are
// translated like every text, so that each language finds its own words.
const Keywords kKeywords[] = {
    {"bAutoCheckTime", QT_TRANSLATE_NOOP("QSystemConfigSearch", "clock, synchronise, device time, NTP")},
    {"bAutoStart", QT_TRANSLATE_NOOP("QSystemConfigSearch", "start-up, log in, boot, launch")},
    {"iLanguageID", QT_TRANSLATE_NOOP("QSystemConfigSearch", "translation, locale, Chinese, English")},
    {"iJournalSaveDays", QT_TRANSLATE_NOOP("QSystemConfigSearch", "journal, log, retention, keep")},
    {"strDateFormat", QT_TRANSLATE_NOOP("QSystemConfigSearch", "date, calendar, day, month, year")},
    {"iTimeFormat", QT_TRANSLATE_NOOP("QSystemConfigSearch", "clock, 12 hours, 24 hours, AM, PM")},
    {"iNetAbility", QT_TRANSLATE_NOOP("QSystemConfigSearch", "bandwidth, network, speed")},
    {"strSkin", QT_TRANSLATE_NOOP("QSystemConfigSearch", "theme, colour, appearance, dark, light")},
    {"iExperiencePlan", QT_TRANSLATE_NOOP("QSystemConfigSearch", "privacy, statistics, usage data")},
    {"bShowFloatWindow", QT_TRANSLATE_NOOP("QSystemConfigSearch", "minimise, floating window")},
    {"iMaximumBehaviour", QT_TRANSLATE_NOOP("QSystemConfigSearch", "maximise, full screen, window")},
    {"iInitialPage", QT_TRANSLATE_NOOP("QSystemConfigSearch", "start page, home page")},
    {"iCloseAction", QT_TRANSLATE_NOOP("QSystemConfigSearch", "exit, quit, tray, close")},
    {"iDefaultStreamType",
     QT_TRANSLATE_NOOP("QSystemConfigSearch", "main stream, sub stream, quality, resolution, live view")},
    {"iInstantReplayTime", QT_TRANSLATE_NOOP("QSystemConfigSearch", "playback, replay, rewind")},
    {"iLocalRecordTime", QT_TRANSLATE_NOOP("QSystemConfigSearch", "recording length, clip, video")},
    {"iDecodeType", QT_TRANSLATE_NOOP("QSystemConfigSearch", "decoder, hardware, GPU, CPU")},
    {"bResumeLastPreview", QT_TRANSLATE_NOOP("QSystemConfigSearch", "live view, restore, last session")},
    {"iTVWallMode", QT_TRANSLATE_NOOP("QSystemConfigSearch", "video wall, TV wall, monitor")},
    {"bAlarmWavLoop", QT_TRANSLATE_NOOP("QSystemConfigSearch", "alarm sound, audio, repeat")},
    {"bGlobalWav", QT_TRANSLATE_NOOP("QSystemConfigSearch", "alarm sound, audio, one sound")},
    {"bSMTPEnable", QT_TRANSLATE_NOOP("QSystemConfigSearch", "e-mail, email, alarm mail, notification")},
    {"strSMTPServer", QT_TRANSLATE_NOOP("QSystemConfigSearch", "mail server, host, e-mail")},
    {"iSMTPEncryptType", QT_TRANSLATE_NOOP("QSystemConfigSearch", "TLS, SSL, encryption, security")},
    {"strPicturePath",
     QT_TRANSLATE_NOOP("QSystemConfigSearch", "snapshot, screenshot, picture folder, storage")},
    {"strRecordPath",
     QT_TRANSLATE_NOOP("QSystemConfigSearch", "recording folder, video, footage, storage, disk")},
    {"bTimeExtract", QT_TRANSLATE_NOOP("QSystemConfigSearch", "attendance, schedule, records")},
    {"bCirculateClear", QT_TRANSLATE_NOOP("QSystemConfigSearch", "overwrite, disk full, storage, delete")},
    {"bTimingClear", QT_TRANSLATE_NOOP("QSystemConfigSearch", "retention, delete old data, keep")},
    {"bAttSMTPEnable", QT_TRANSLATE_NOOP("QSystemConfigSearch", "attendance mail, report, e-mail")},
    {"bAutoBackup", QT_TRANSLATE_NOOP("QSystemConfigSearch", "backup, schedule, copy, save")},
    {"strBackupPath", QT_TRANSLATE_NOOP("QSystemConfigSearch", "backup folder, destination")},
    {"bAutoBackupPlatConfig",
     QT_TRANSLATE_NOOP("QSystemConfigSearch", "platform backup, recorder, schedule")},
};

// Handling one layout request can post another for the widget around it, so Settle delivers them
// several times; the fixed count ends the loop even if some layout keeps asking.
const int kSettleRounds = 4;

// A widget that takes a line of its own where it stands first: what it says is its name.
bool StartsOwnRow(const QWidget* widget)
{
    // A check box or radio button counts even without text; a push button needs text, so one with
    // only an icon stays part of the row it stands in.
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget))
        return true;
    auto* button = qobject_cast<const QPushButton*>(widget);
    return button && !button->text().isEmpty();
}

// Searches depth first and returns the item's own widget without looking at that widget's
// children; a spacer or a layout without widgets gives null.
QWidget* FirstWidget(QLayoutItem* item)
{
    if (!item)
        return nullptr;
    if (QWidget* widget = item->widget())
        return widget;
    if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i) {
            if (QWidget* widget = FirstWidget(layout->itemAt(i)))
                return widget;
        }
    }
    return nullptr;
}

bool IsMultiLine(QLayout* layout);

// Works in mutual recursion with IsMultiLine: a widget is judged by the layout inside it, so a
// plain control without a layout is no block, and neither is a spacer.
bool IsBlock(QLayoutItem* item)
{
    return (item->widget() && IsMultiLine(item->widget()->layout())) || IsMultiLine(item->layout());
}

// Holds rows of its own: a grid of two rows or more, a vertical box of two items or more, or
// only one item that does.
bool IsMultiLine(QLayout* layout)
{
    // Null is allowed, because IsBlock passes on the layout of an item or widget without checking
    // that there is one.
    if (!layout)
        return false;
    QLayoutItem* only = nullptr;
    int items = 0;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int first = -1;
        for (int i = 0; i < grid->count(); ++i) {
            if (grid->itemAt(i)->spacerItem())
                continue;
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            // Items may come in any order, so a second row number is proof enough: items in rows
            // 0, 0 and 1 give true at the third.
            if (first >= 0 && row != first)
                return true;
            first = row;
            only = grid->itemAt(i);
            ++items;
        }
    } else {
        auto* box = qobject_cast<QBoxLayout*>(layout);
        if (!box)
            return false;
        const bool horizontal =
            box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft;
        for (int i = 0; i < box->count(); ++i) {
            if (box->itemAt(i)->spacerItem())
                continue;
            only = box->itemAt(i);
            ++items;
        }
        // Several items side by side make one line, the same items stacked make several.
        if (items > 1)
            return !horizontal;
    }
    // A wrapper around a single item takes its content's answer; an empty layout, or a grid with
    // several items in its one row, is not multi-line.
    return items == 1 && IsBlock(only);
}

// Without this, a search would also hit tag names and attributes inside rich text.
QString PlainText(const QString& text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Follows QLabel's own choice for AutoText. MarkLabel rewrites only such labels, since its ranges
// are offsets in the shown text and would cut into the markup of a rich one.
bool ShowsPlainText(const QLabel* label)
{
    return label->textFormat() == Qt::PlainText ||
           (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
}

// Gives the folded texts of this widget alone; BuildIndex visits the children itself, so that each
// text stays tied to the widget that shows it.
QStringList TextsOf(const QWidget* widget)
{
    QStringList texts;
    const auto add = [&texts](const QString& text) {
        if (!text.trimmed().isEmpty())
            texts << QSystemConfigSearch::Fold(text);
    };
    if (auto* label = qobject_cast<const QLabel*>(widget))
        add(PlainText(label->text()));
    else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        add(WithoutMnemonic(button->text()));
    // The whole list counts, so a row is also found by a choice that is not the current one.
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
            add(combo->itemText(i));
    }
    // What has been typed into an edit is a value and stays out of the index.
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        add(edit->placeholderText());
    add(PlainText(widget->toolTip()));
    return texts;
}

// isVisibleTo asks whether the widget would show if the dialog did, so the answer also holds
// before the dialog is on screen.
bool TakesFocus(const QWidget* widget, const QWidget* dialog)
{
    return widget->isVisibleTo(dialog) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

// Where each word occurs in text, merged, as ranges of text.
QVector<QPair<int, int>> Occurrences(const QString& text, const QStringList& words)
{
    // Folding drops accents and splits some characters, so an index in the folded text is not one
    // in the original; positions leads back from one to the other.
    QVector<int> positions;
    const QString folded = QSystemConfigSearch::Fold(text, &positions);
    QVector<QPair<int, int>> ranges;
    for (const QString& word : words) {
        // The words must be folded and not empty: an empty word would be found at the same place
        // for ever. OnTextChanged drops empty ones when it splits the text.
        for (int at = folded.indexOf(word); at >= 0; at = folded.indexOf(word, at + word.size())) {
            // The end is one past the character that gave the last folded unit, which is two units
            // on when that character is a surrogate pair.
            const int last = positions.at(at + word.size() - 1);
            const int end = last + (text.at(last).isHighSurrogate() ? 2 : 1);
            ranges.append({positions.at(at), end});
        }
    }
    std::sort(ranges.begin(), ranges.end());
    QVector<QPair<int, int>> merged;
    for (const auto& range : qAsConst(ranges)) {
        // Ranges that touch are joined as well: for "time" the words "ti" and "me" give 0 to 2 and
        // 2 to 4, merged into 0 to 4. MarkLabel needs sorted ranges without overlap, or it would
        // copy text twice.
        if (!merged.isEmpty() && range.first <= merged.last().second)
            merged.last().second = std::max(merged.last().second, range.second);
        else
            merged.append(range);
    }
    return merged;
}

} // namespace

// The area must already hold its page column, as its widget is used unchecked. A button belongs to
// the piece with the same index. The dialog becomes the parent and so owns the search.
QSystemConfigSearch::QSystemConfigSearch(QLineEdit* field, QScrollArea* area,
                                         const QVector<QSystemConfigPiece*>& pieces,
                                         const QVector<QPushButton*>& buttons, QWidget* dialog)
    : QObject(dialog), m_field(field), m_area(area), m_pieces(pieces), m_buttons(buttons), m_dialog(dialog)
{
    connect(field, &QLineEdit::textChanged, this, &QSystemConfigSearch::OnTextChanged);
    // The filter sees Escape and Down before the field does, and before they can travel on to the
    // dialog.
    field->installEventFilter(this);
    // Return on a control passes up to the page column when the control has no use for it.
    area->widget()->installEventFilter(this);

    // The field stands first in the focus chain; the dialog still opens on the control that
    // came first before it, so that Escape there keeps closing the dialog in the shell.
    for (QWidget* w = field->nextInFocusChain(); w && w != field; w = w->nextInFocusChain()) {
        // Widgets inside the field, such as a clear button, are passed over. The focus chain is a
        // ring, so the walk ends back at the field, and focus stays as it is when nothing
        // qualifies.
        if (!field->isAncestorOf(w) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            w->isVisibleTo(dialog)) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
    }

    // A QShortcut works in its whole window by default, so the keys reach the field from a control
    // on any page.
    auto* find = new QShortcut(QKeySequence(Qt::CTRL + Qt::Key_F), dialog);
    connect(find, &QShortcut::activated, this, [this] {
        m_field->setFocus(Qt::ShortcutFocusReason);
        m_field->selectAll();
    });
    // Remembers where focus came from for ReturnFocus. When the window is activated again there is
    // no old widget, so the control remembered earlier stays.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (m_field && now == m_field && old && old != m_field && m_dialog->isAncestorOf(old))
            m_returnFocus = old;
    });
}

QSystemConfigSearch::~QSystemConfigSearch() = default;

// Brings text into the form in which index and typed words are compared: case folded, Latin
// accents dropped. positions gets one entry per folded unit, the index in text it came from. A
// Hangul syllable of three parts gives three units with the same index, so finding its first two
// parts still leads to the whole syllable.
QString QSystemConfigSearch::Fold(const QString& text, QVector<int>* positions)
{
    QString folded;
    folded.reserve(text.size());
    if (positions) {
        positions->clear();
        positions->reserve(text.size());
    }
    const auto append = [&](QChar c, int at) {
        folded += c;
        if (positions)
            positions->append(at);
    };
    // Tells whether the last base character was a Latin letter. It lives across characters, so an
    // accent stored as a character of its own after "e" is dropped just like the one inside a
    // composed letter.
    bool afterLatin = false;
    for (int i = 0; i < text.size();) {
        const QChar c = text.at(i);
        // ASCII has nothing to decompose, so this path skips the normalisation that the rest
        // needs.
        if (c.unicode() < 0x80) {
            append(c.toCaseFolded(), i);
            afterLatin = c.isLetter();
            ++i;
            continue;
        }
        // A surrogate pair is normalised as one character, as its halves mean nothing alone; an
        // unpaired half goes through as a single unit.
        const int length =
            c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString decomposed = text.mid(i, length).normalized(QString::NormalizationForm_D);
        for (const QChar part : decomposed) {
            const bool mark = part.category() == QChar::Mark_NonSpacing;
            // Marks of other scripts carry meaning and stay: the Japanese voiced mark keeps "が"
            // apart from "か", while "é" becomes "e".
            if (mark && afterLatin)
                continue; // an accent of a Latin letter
            // Marks leave the flag alone, so a letter with two accents, such as "ế", loses both.
            if (!mark)
                afterLatin = part.script() == QChar::Script_Latin;
            append(part.toCaseFolded(), i);
        }
        i += length;
    }
    return folded;
}

void QSystemConfigSearch::OnTextChanged(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = Fold(text).split(blanks, Qt::SkipEmptyParts);
    // Text of blanks only counts as empty: it ends a running search and starts none.
    if (words.isEmpty()) {
        if (m_active)
            End();
        return;
    }
    // The index is built once per search; further typing only runs Apply again with other words.
    if (!m_active)
        Start();
    // Kept for QueueReapply, which filters again without a change in the field.
    m_words = words;
    Apply(words);
}

void QSystemConfigSearch::Start()
{
    m_active = true;
    // Scroll position and button states are read before Apply changes them; End puts these values
    // back.
    m_scrollValue = m_area->verticalScrollBar()->value();
    m_buttonsEnabled.clear();
    for (QPushButton* button : qAsConst(m_buttons))
        m_buttonsEnabled.append(button->isEnabled());
    // Must come before the loop below: BuildIndex empties m_kept, and the loop both adds to it and
    // uses it to tell the sections from the column's other widgets.
    BuildIndex();
    // The rows found stand at the top; what else the page column holds (room to scroll the
    // last page up) and the room below them stay empty.
    if (auto* content = qobject_cast<QBoxLayout*>(m_area->widget()->layout())) {
        for (int i = 0; i < content->count(); ++i) {
            QWidget* widget = content->itemAt(i)->widget();
            if (widget && widget != m_noMatch && !m_kept.contains(widget)) {
                Keep(widget);
                m_others.append(widget);
            }
        }
        content->addStretch(1);
        m_stretch = content->itemAt(content->count() - 1);
    }
}

// Undoes a search from what Start and Apply recorded, so the rows, spacers and kept states must
// last until they have been used, and are cleared only after that.
void QSystemConfigSearch::End()
{
    m_active = false;
    m_applying = true;
    Unmark();
    // Gives the spacers their sizes back while m_rows still knows them.
    for (Row& row : m_rows)
        Collapse(row, false);
    for (const Kept& kept : qAsConst(m_kept)) {
        QWidget* widget = kept.widget;
        if (!widget)
            continue;
        // Taken off before the visibility changes, so that putting the widget back is not heard as
        // the page's doing.
        widget->removeEventFilter(this);
        // pageHidden is the page's latest wish and not just the state at the start, so a row the
        // page hid during the search stays hidden.
        if (widget->isHidden() != kept.pageHidden)
            widget->setVisible(!kept.pageHidden);
        // SetShown takes the mark of an explicit hide off what it hides; a widget that stays
        // hidden gets back the value Keep recorded.
        if (kept.pageHidden)
            widget->setAttribute(Qt::WA_WState_ExplicitShowHide, kept.explicitShowHide);
    }
    for (int i = 0; i < m_buttons.size() && i < m_buttonsEnabled.size(); ++i)
        m_buttons.at(i)->setEnabled(m_buttonsEnabled.at(i));
    if (m_noMatch)
        m_noMatch->hide();
    // takeAt hands the item to the caller, which therefore deletes it.
    if (QLayout* content = m_area->widget()->layout(); content && m_stretch)
        delete content->takeAt(content->indexOf(m_stretch));
    m_stretch = nullptr;
    m_others.clear();
    m_rows.clear();
    m_containers.clear();
    m_rowOf.clear();
    m_kept.clear();
    // The scroll range follows the layout, which the pieces shown again have yet to pass on.
    Settle();
    m_area->verticalScrollBar()->setValue(m_scrollValue);
    m_applying = false;
}

// The order matters: Walk makes the rows and the widget-to-row map, AddKeywords looks controls up
// in that map, and Keep records the visibility of what Apply may change before anything is hidden.
void QSystemConfigSearch::BuildIndex()
{
    m_rows.clear();
    m_containers.clear();
    m_rowOf.clear();
    m_kept.clear();
    for (int piece = 0; piece < m_pieces.size(); ++piece) {
        QWidget* page = m_pieces.at(piece)->Page();
        // A page without a layout gets no rows, so its section stays out of view for the whole
        // search.
        if (page && page->layout())
            Walk(page->layout(), piece, -1);
    }
    for (Row& row : m_rows) {
        for (const QPointer<QWidget>& widget : qAsConst(row.widgets)) {
            // A composite widget is one entry in its row, but the labels and controls inside it
            // are searched too.
            QList<QWidget*> widgets = widget->findChildren<QWidget*>();
            widgets.prepend(widget);
            for (QWidget* w : qAsConst(widgets)) {
                // Storing the widget with its text lets Matches ignore text the page is hiding at
                // the time.
                for (const QString& text : TextsOf(w))
                    row.texts.append({text, w});
            }
        }
    }
    AddKeywords();

    for (const Row& row : qAsConst(m_rows)) {
        for (const QPointer<QWidget>& widget : row.widgets)
            Keep(widget);
    }
    for (const Container& container : qAsConst(m_containers))
        Keep(container.widget);
    for (QSystemConfigPiece* piece : qAsConst(m_pieces))
        Keep(piece);
}

void QSystemConfigSearch::Keep(QWidget* widget)
{
    if (!widget || m_kept.contains(widget))
        return;
    // isHidden is the widget's own flag, so a widget inside a hidden parent is not taken for one
    // the page hid itself.
    m_kept.insert(widget,
                  {widget, widget->isHidden(), widget->testAttribute(Qt::WA_WState_ExplicitShowHide)});
    // A page that shows or hides a row during the search is heard, so that clearing keeps its say.
    widget->installEventFilter(this);
}

// Returns an index and not a reference, because m_rows may move in memory when nested blocks add
// rows. A parent of -1 marks a row at the top level.
int QSystemConfigSearch::NewRow(int piece, int parent)
{
    Row row;
    row.piece = piece;
    row.parent = parent;
    m_rows.append(row);
    return m_rows.size() - 1;
}

// Splits a layout into rows and goes into blocks. Only grids and boxes are understood; another
// kind of layout adds no rows.
void QSystemConfigSearch::Walk(QLayout* layout, int piece, int parent)
{
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        // Sorted by row and then column, as a grid hands out its items in the order they were
        // added.
        QMap<int, QMap<int, QLayoutItem*>> lines;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            // Room across rows stays: the rows beside it are not all hidden at once.
            if (!grid->itemAt(i)->spacerItem() || rowSpan == 1)
                lines[row][column] = grid->itemAt(i);
        }
        // A line without a name of its own (a second receiver, a second time) belongs to the
        // named one above it.
        int last = -1;
        for (const QMap<int, QLayoutItem*>& line : qAsConst(lines)) {
            const auto at = std::find_if(line.cbegin(), line.cend(),
                                         [](QLayoutItem* item) { return !item->spacerItem(); });
            if (at == line.cend())
                continue; // room between rows
            QLayoutItem* head = *at;
            const QWidget* first = FirstWidget(head);
            const bool named = qobject_cast<QLabel*>(head->widget()) || (first && StartsOwnRow(first));
            // A line is named by a label at its front or by a check box, radio button or text
            // button. A label with an edit in row 0 and a lone edit in row 1 make one row; the
            // first line gets a row even without a name.
            const int row = named || last < 0 ? NewRow(piece, parent) : last;
            for (QLayoutItem* item : line)
                AddItem(row, item, grid, piece);
            last = row;
        }
        return;
    }
    auto* box = qobject_cast<QBoxLayout*>(layout);
    if (!box)
        return;
    // A horizontal box becomes one row with all its items, spacers included; so does a box whose
    // single item is a plain control.
    if (!IsMultiLine(box)) {
        const int row = NewRow(piece, parent);
        for (int i = 0; i < box->count(); ++i)
            AddItem(row, box->itemAt(i), box, piece);
        return;
    }
    int last = -1;
    for (int i = 0; i < box->count(); ++i) {
        QLayoutItem* item = box->itemAt(i);
        // Space between stacked items belongs to no row, so it keeps its size during a search.
        if (item->spacerItem())
            continue;
        if (IsBlock(item)) {
            WalkBlock(item, piece, parent);
            // A label after a block must not be attached to the row before the block, so it starts
            // a row of its own.
            last = -1;
            continue;
        }
        // A label on a line of its own explains the row above it.
        const bool note = qobject_cast<QLabel*>(item->widget());
        // A label with no row above it starts one. The next control gets its own row, so a heading
        // is not joined to what follows it.
        const int row = note && last >= 0 ? last : NewRow(piece, parent);
        AddItem(row, item, box, piece);
        last = row;
    }
}

void QSystemConfigSearch::WalkBlock(QLayoutItem* item, int piece, int parent)
{
    if (QWidget* widget = item->widget()) {
        const int first = m_rows.size();
        Walk(widget->layout(), piece, parent);
        // The rows made inside are contiguous, so a half-open range names them: with 5 rows before
        // and 3 added, it runs from 5 to 8. Apply hides the container when none of them shows. A
        // bare layout needs no such entry, as it draws nothing itself.
        m_containers.append({widget, first, int(m_rows.size())});
        return;
    }
    Walk(item->layout(), piece, parent);
}

void QSystemConfigSearch::AddItem(int row, QLayoutItem* item, QLayout* owner, int piece)
{
    if (QSpacerItem* spacer = item->spacerItem()) {
        // The size is saved now because Collapse overwrites it in the spacer, and the owner
        // because that layout must be told of the change.
        m_rows[row].spacers.append({spacer, owner, spacer->sizeHint(), spacer->sizePolicy()});
        return;
    }
    // Tested before the plain widget case: otherwise a container with rows of its own would be
    // shown or hidden as one piece. Its rows become children of this one.
    if (IsBlock(item)) {
        WalkBlock(item, piece, row);
        return;
    }
    if (QWidget* widget = item->widget()) {
        m_rows[row].widgets.append(widget);
        m_rowOf.insert(widget, row);
        return;
    }
    if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            AddItem(row, layout->itemAt(i), layout, piece);
    }
}

// Layouts leave out hidden widgets but not spacers, so a hidden row's spacers must shrink to
// nothing or they would leave gaps.
void QSystemConfigSearch::Collapse(Row& row, bool collapse)
{
    if (row.collapsed == collapse)
        return;
    row.collapsed = collapse;
    for (const Spacer& spacer : qAsConst(row.spacers)) {
        const QSize size = collapse ? QSize(0, 0) : spacer.size;
        spacer.item->changeSize(size.width(), size.height(), spacer.policy.horizontalPolicy(),
                                spacer.policy.verticalPolicy());
        // A layout caches its sizes and does not notice changeSize by itself.
        spacer.owner->invalidate();
    }
}

// Ties each keyword list to the row holding the setting's control, found by object name within the
// form the declaration names. The texts get no widget, as nothing on the page shows them.
void QSystemConfigSearch::AddKeywords()
{
    const QVector<SettingDeclaration> declarations = SettingsDeclarations();
    // Also splits at the ideographic comma and at the full-width comma and semicolon.
    static const QRegularExpression separators(QStringLiteral("[,;\\x{3001}\\x{FF0C}\\x{FF1B}]"));
    for (const Keywords& entry : kKeywords) {
        const auto declaration =
            std::find_if(declarations.cbegin(), declarations.cend(),
                         [&](const SettingDeclaration& d) { return d.key == QLatin1String(entry.key); });
        if (declaration == declarations.cend() || declaration->control.isEmpty())
            continue;
        // The context must be the one in the table's QT_TRANSLATE_NOOP, or no translation is
        // found.
        const QString keywords = QCoreApplication::translate("QSystemConfigSearch", entry.keywords);
        // The control's form may be a page or a block in one (the mail block sits in two pages).
        for (QSystemConfigPiece* piece : qAsConst(m_pieces)) {
            QWidget* page = piece->Page();
            if (!page)
                continue;
            QList<QWidget*> forms = page->findChildren<QWidget*>(declaration->page);
            // findChildren looks only below the page, so the page itself is added when it is the
            // form.
            if (page->objectName() == declaration->page)
                forms.prepend(page);
            for (QWidget* form : qAsConst(forms)) {
                // If the form lacks the control, RowOf gets null and answers -1.
                const int row = RowOf(form->findChild<QWidget*>(declaration->control));
                if (row < 0)
                    continue;
                for (const QString& word : keywords.split(separators, Qt::SkipEmptyParts))
                    m_rows[row].texts.append({Fold(word.trimmed()), nullptr});
            }
        }
    }
}

// Climbs from the widget to the nearest ancestor in the index, so a control inside a composite
// widget leads to its row; -1 when there is none.
int QSystemConfigSearch::RowOf(const QWidget* widget) const
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const auto found = m_rowOf.constFind(const_cast<QWidget*>(w));
        if (found != m_rowOf.cend())
            return found.value();
    }
    return -1;
}

// Answers whether the page would show the widget without the search. Kept widgets are judged by
// their recorded state, since their real one may be the search's doing; the others by their own
// hidden flag. The page and what lies above it are not looked at.
bool QSystemConfigSearch::PageShows(const QWidget* widget, const QWidget* page) const
{
    for (const QWidget* w = widget; w && w != page; w = w->parentWidget()) {
        const auto kept = m_kept.constFind(const_cast<QWidget*>(w));
        if (kept != m_kept.cend() ? kept->pageHidden : w->isHidden())
            return false;
    }
    return true;
}

// One widget the page shows is enough. A row without widgets holds only blocks or spacers and
// counts as available, leaving the decision to the rows inside it.
bool QSystemConfigSearch::Available(const Row& row) const
{
    const QWidget* page = m_pieces.at(row.piece)->Page();
    return row.widgets.isEmpty() ||
           std::any_of(row.widgets.cbegin(), row.widgets.cend(),
                       [&](const QPointer<QWidget>& w) { return w && PageShows(w, page); });
}

// Every word must occur, but not all in the same text: "Clock 24" finds the time format row
// through its keywords "clock" and "24 hours". Parts of words count too.
bool QSystemConfigSearch::Matches(const Row& row, const QStringList& words) const
{
    const QWidget* page = m_pieces.at(row.piece)->Page();
    return std::all_of(words.cbegin(), words.cend(), [&](const QString& word) {
        return std::any_of(row.texts.cbegin(), row.texts.cend(), [&](const Text& text) {
            // Keywords have no widget and count whatever the page shows.
            return text.folded.contains(word) &&
                   (text.shownBy.isNull() ? true : PageShows(text.shownBy, page));
        });
    });
}

// Decides anew for every row from the recorded page state, not from what is visible now, so it can
// run after each keystroke without building on its last result.
void QSystemConfigSearch::Apply(const QStringList& words)
{
    m_applying = true;
    Unmark();
    const int count = m_rows.size();
    QVector<bool> available(count), whole(count);
    for (int i = 0; i < count; ++i) {
        Row& row = m_rows[i];
        available[i] = Available(row);
        // A parent has a lower index than its children, so whole[row.parent] is already final
        // here.
        row.matched = available[i] && Matches(row, words);
        // A match shows everything inside it, a match inside shows its row's name.
        whole[i] = row.matched || (row.parent >= 0 && whole[row.parent]);
        row.shown = whole[i] && available[i];
    }
    // Runs backwards so that a match climbs all levels in one pass: with row 2 inside 1 inside 0,
    // a hit in 2 shows 1, and then 1 shows 0.
    for (int i = count - 1; i >= 0; --i) {
        const int parent = m_rows.at(i).parent;
        if (m_rows.at(i).shown && parent >= 0 && available[parent])
            m_rows[parent].shown = true;
    }

    QVector<bool> pieceShown(m_pieces.size(), false);
    for (Row& row : m_rows) {
        Collapse(row, !row.shown);
        for (const QPointer<QWidget>& widget : row.widgets) {
            if (widget)
                SetShown(widget, row.shown && !m_kept.value(widget).pageHidden);
        }
        // A row without widgets has nothing to show, so it does not keep its section open; rows
        // inside it do that for themselves.
        if (row.shown && !row.widgets.isEmpty())
            pieceShown[row.piece] = true;
    }
    for (const Container& container : qAsConst(m_containers)) {
        // A container stays while at least one row inside it has something to show, and then only
        // if the page shows it too.
        bool any = false;
        for (int i = container.firstRow; i < container.endRow && !any; ++i)
            any = m_rows.at(i).shown && !m_rows.at(i).widgets.isEmpty();
        if (container.widget)
            SetShown(container.widget, any && !m_kept.value(container.widget).pageHidden);
    }
    for (const QPointer<QWidget>& other : qAsConst(m_others)) {
        if (other)
            SetShown(other, false);
    }
    bool anyShown = false;
    for (int i = 0; i < m_pieces.size(); ++i) {
        SetShown(m_pieces.at(i), pieceShown.at(i) && !m_kept.value(m_pieces.at(i)).pageHidden);
        // A button that was disabled before the search stays so, even if its section has matches.
        if (i < m_buttons.size())
            m_buttons.at(i)->setEnabled(pieceShown.at(i) && m_buttonsEnabled.value(i));
        anyShown = anyShown || pieceShown.at(i);
    }
    QLabel* noMatch = NoMatchLabel();
    noMatch->setText(tr("No setting matches \"%1\".").arg(m_field->text().trimmed()));
    noMatch->setVisible(!anyShown);

    for (const Row& row : qAsConst(m_rows)) {
        // Rows that show only because of a match around or inside them get no highlight.
        if (row.matched && row.shown)
            Mark(row, words);
    }
    // Laid out at once: the scroll area then fits the page column to the rows found, which it
    // misses when the layouts settle later, and the column keeps its old height.
    Settle();
    m_area->verticalScrollBar()->setValue(m_area->verticalScrollBar()->minimum());
    m_applying = false;
}

void QSystemConfigSearch::SetShown(QWidget* widget, bool shown)
{
    // Compares the widget's own flag, as isVisible would also be false for a shown widget in a
    // hidden section.
    if (widget->isHidden() == !shown)
        return;
    widget->setVisible(shown);
    // A later hide() of the page's own would do nothing on a widget hidden already, and go
    // unheard; without the mark of an explicit hide it still reaches the filter.
    if (!shown)
        widget->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
}

// Highlights labels and named buttons. A row found by a list entry, tooltip, placeholder or
// keyword may therefore show without any mark.
void QSystemConfigSearch::Mark(const Row& row, const QStringList& words)
{
    const QWidget* page = m_pieces.at(row.piece)->Page();
    for (const QPointer<QWidget>& widget : row.widgets) {
        if (!widget || !PageShows(widget, page))
            continue;
        QList<QWidget*> widgets = widget->findChildren<QWidget*>();
        widgets.prepend(widget);
        for (QWidget* w : qAsConst(widgets)) {
            // The cast below holds because the test admits just check boxes, radio buttons and
            // push buttons, all of them QAbstractButtons.
            if (auto* label = qobject_cast<QLabel*>(w))
                MarkLabel(label, words);
            else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || StartsOwnRow(w))
                MarkButton(w, static_cast<QAbstractButton*>(w)->text(), words);
        }
    }
}

void QSystemConfigSearch::MarkLabel(QLabel* label, const QStringList& words)
{
    if (!ShowsPlainText(label) || label->text().isEmpty())
        return;
    const QString text = label->text();
    const QVector<QPair<int, int>> ranges = Occurrences(text, words);
    if (ranges.isEmpty())
        return;
    const QPalette palette = label->palette();
    const QString open =
        QStringLiteral("<span style=\"background-color:%1; color:%2;\">")
            .arg(palette.color(QPalette::Highlight).name(), palette.color(QPalette::HighlightedText).name());
    QString marked;
    int at = 0;
    // Each piece is escaped separately, since the ranges count units of the unescaped text. For
    // "Time format" and the word "form" the range is 5 to 9: "Time " is copied, "form" is
    // coloured, and "at" follows after the loop.
    for (const auto& range : ranges) {
        marked += text.mid(at, range.first - at).toHtmlEscaped();
        marked += open + text.mid(range.first, range.second - range.first).toHtmlEscaped() +
                  QStringLiteral("</span>");
        at = range.second;
    }
    marked += text.mid(at).toHtmlEscaped();
    // Rich text shows a line feed as a blank. This comes after the escaping, which would otherwise
    // turn the inserted break into visible text.
    marked.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    // The marked text is stored as well, so that Unmark can tell whether the label still shows it.
    m_markedLabels.append({label, text, label->textFormat(), marked});
    label->setTextFormat(Qt::RichText);
    label->setText(marked);
}

void QSystemConfigSearch::MarkButton(QWidget* button, const QString& text, const QStringList& words)
{
    // The mnemonic sign is removed as in TextsOf; otherwise it would split a word that the index
    // holds whole.
    if (Occurrences(WithoutMnemonic(text), words).isEmpty())
        return;
    // The two attributes tell whether the button had a palette or font set on it or merely
    // inherited them, which the values alone do not show.
    m_markedButtons.append({button, button->testAttribute(Qt::WA_SetPalette), button->palette(),
                            button->testAttribute(Qt::WA_SetFont), button->font()});
    // A button's text cannot mark a part: the whole text takes the highlight colour, underlined.
    QPalette palette = button->palette();
    const QColor colour = palette.color(QPalette::Highlight);
    // Both roles are set because check boxes and radio buttons draw their text in WindowText and
    // push buttons in ButtonText.
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    button->setPalette(palette);
    QFont font = button->font();
    font.setUnderline(true);
    button->setFont(font);
}

void QSystemConfigSearch::Unmark()
{
    for (const MarkedLabel& marked : qAsConst(m_markedLabels)) {
        // A page that set a text of its own meanwhile keeps it.
        if (!marked.label || marked.label->text() != marked.marked)
            continue;
        marked.label->setTextFormat(marked.format);
        marked.label->setText(marked.text);
    }
    m_markedLabels.clear();
    for (const MarkedButton& marked : qAsConst(m_markedButtons)) {
        if (!marked.button)
            continue;
        // An empty palette or font makes the button inherit again, so it keeps following later
        // changes of theme or font.
        marked.button->setPalette(marked.ownPalette ? marked.palette : QPalette());
        marked.button->setFont(marked.ownFont ? marked.font : QFont());
    }
    m_markedButtons.clear();
}

// Made on first use and then reused, at the top of the page column. Start leaves it out of the
// widgets to hide, so Apply and End alone control it.
QLabel* QSystemConfigSearch::NoMatchLabel()
{
    if (!m_noMatch) {
        QWidget* content = m_area->widget();
        m_noMatch = new QLabel(content);
        m_noMatch->setObjectName(QStringLiteral("lblSearchNoMatch"));
        // The label repeats what the operator typed, which must appear literally even if it looks
        // like markup.
        m_noMatch->setTextFormat(Qt::PlainText);
        m_noMatch->setWordWrap(true);
        if (auto* layout = qobject_cast<QBoxLayout*>(content->layout()))
            layout->insertWidget(0, m_noMatch);
    }
    return m_noMatch;
}

// Delivers the waiting layout requests for the whole application at once, so that sizes and scroll
// range are right for the code that follows.
void QSystemConfigSearch::Settle() const
{
    for (int round = 0; round < kSettleRounds; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Tries a widget itself before its children; a row of mere text gives null.
QWidget* QSystemConfigSearch::FirstControl(const Row& row) const
{
    for (const QPointer<QWidget>& widget : row.widgets) {
        if (!widget)
            continue;
        if (TakesFocus(widget, m_dialog))
            return widget;
        const QList<QWidget*> children = widget->findChildren<QWidget*>();
        for (QWidget* child : children) {
            if (TakesFocus(child, m_dialog))
                return child;
        }
    }
    return nullptr;
}

// Goes to the first matched row that has a control able to take focus. The tab reason makes a line
// edit select its content, as when it is reached by keyboard.
void QSystemConfigSearch::FocusFirstMatch()
{
    for (const Row& row : qAsConst(m_rows)) {
        QWidget* control = row.matched && row.shown ? FirstControl(row) : nullptr;
        if (!control)
            continue;
        Settle();
        control->setFocus(Qt::TabFocusReason);
        m_area->ensureWidgetVisible(control);
        return;
    }
}

void QSystemConfigSearch::GoTo(QWidget* control)
{
    const QPointer<QWidget> target = control;
    // Clearing emits textChanged, which runs End before this call returns. The full pages are then
    // back at their old scroll position, and the control can be scrolled to where it normally
    // stands.
    m_field->clear();
    if (!target)
        return;
    Settle();
    m_area->ensureWidgetVisible(target);
    target->setFocus(Qt::OtherFocusReason);
}

void QSystemConfigSearch::ReturnFocus()
{
    // The remembered control may have been hidden or disabled meanwhile; then the field just gives
    // up focus.
    if (m_returnFocus && m_returnFocus->isVisibleTo(m_dialog) && m_returnFocus->isEnabled())
        m_returnFocus->setFocus(Qt::OtherFocusReason);
    else
        m_field->clearFocus();
}

// A page often changes several widgets in one go. The first change queues a single pass, which
// runs after the page has finished.
void QSystemConfigSearch::QueueReapply()
{
    if (m_reapplyQueued)
        return;
    m_reapplyQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_reapplyQueued = false;
            // The search may have ended between queueing and now, and its index with it.
            if (m_active)
                Apply(m_words);
        },
        Qt::QueuedConnection);
}

bool QSystemConfigSearch::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Clearing comes first, because it shows the hidden rows again, and ReturnFocus accepts
        // only a control that is visible. The key is consumed even with an empty field.
        if (watched == m_field && key == Qt::Key_Escape) {
            m_field->clear();
            ReturnFocus();
            return true;
        }
        if (watched == m_field && key == Qt::Key_Down && m_active) {
            FocusFirstMatch();
            return true;
        }
        // Reached when the focused control let the key pass up to the page column. A control
        // outside the index is left alone, and the key then goes on its way.
        if (m_active && watched == m_area->widget() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            QWidget* focus = QApplication::focusWidget();
            if (focus && m_area->widget()->isAncestorOf(focus) && RowOf(focus) >= 0) {
                GoTo(focus);
                return true;
            }
        }
        return false;
    }
    // These events tell of a widget's own change and not of one in a parent above it. With
    // m_applying set, the change comes from the search and must not be recorded as the page's
    // wish.
    if (m_active && !m_applying && (type == QEvent::ShowToParent || type == QEvent::HideToParent)) {
        const auto kept = m_kept.find(static_cast<QWidget*>(watched));
        if (kept != m_kept.end()) {
            kept->pageHidden = type == QEvent::HideToParent;
            QueueReapply();
        }
    }
    return false;
}
