// The dialog at its own size as the operator reads it: every text whole, in every skin and
// language (and, run a second time with QT_SCALE_FACTOR=2, at 200 %).
#include <ClientTranslations.h>
#include <CommonFun.h>
#include <QSettingsHistoryDlg.h>
#include <QSystem.h>
#include <QSystemConfigDlg.h>
#include <QSystemConfigPiece.h>
#include <QSystemFileEditor.h>
#include <SettingsHistory.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// A word-wrapped label up to this width on one line is a short note and must stay on one line.
const int kShortNoteWidth = 260;

QString describe(const QWidget* widget, const QString& text)
{
    return QStringLiteral("%1 \"%2\"").arg(widget->objectName(), text);
}

// The text a control shows, empty for controls without one.
QString shownText(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* tool = qobject_cast<const QToolButton*>(widget)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return QString(); // its text is only its name
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return spin->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->placeholderText();
    return QString();
}

// Where a control sticks out of a container it sits in: the container clips it there.
QString clippedBy(const QWidget* widget, const QWidget* top)
{
    for (const QWidget* ancestor = widget->parentWidget(); ancestor && ancestor != top;
         ancestor = ancestor->parentWidget()) {
        const QRect inAncestor(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
        if (inAncestor.left() < 0 || inAncestor.right() > ancestor->rect().right())
            return ancestor->objectName();
        if (qobject_cast<const QScrollArea*>(ancestor))
            break;
    }
    return QString();
}

// The labels that name the fields: a long one may take two lines in the label column.
QSet<const QWidget*> fieldLabels(const QWidget* dialog)
{
    QSet<const QWidget*> labels;
    for (const QSystemConfigPiece* piece : dialog->findChildren<QSystemConfigPiece*>()) {
        for (const QLabel* label : piece->FieldLabels())
            labels.insert(label);
    }
    return labels;
}

// The width a field needs to show its whole placeholder: the text, the frame, the field's own
// margins and the room of its clear button (QLineEdit keeps 2 pixels each side of the text).
int PlaceholderWidth(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = QRect(0, 0, 1000, edit->height());
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    int needed = edit->fontMetrics().horizontalAdvance(edit->placeholderText()) + option.rect.width() -
                 contents.width() + margins.left() + margins.right() + 4;
    if (edit->isClearButtonEnabled()) {
        const int icon = edit->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, edit);
        needed += icon + 6 + icon / 4;
    }
    return needed;
}

// The width a list needs so that its widest entry fits (Qt's hint measures every entry).
int neededWidth(const QWidget* widget, const QSet<const QWidget*>& mayWrap)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return PlaceholderWidth(edit);
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->wordWrap() && mayWrap.contains(label))
            return 0;
        if (label->wordWrap()) {
            const int margins = label->contentsMargins().left() + label->contentsMargins().right() +
                                2 * label->margin() + qMax(label->indent(), 0);
            const int oneLine = label->fontMetrics().horizontalAdvance(label->text()) + margins;
            return oneLine <= kShortNoteWidth ? oneLine : 0;
        }
    }
    return widget->sizeHint().width();
}

// What the operator can open: sections behind a check box (mail, data clearing) and the
// explanations behind the question-mark buttons.
void openEverySection(QWidget* dialog)
{
    // Clicked as the operator does: a page opens a block on the click, not on any change.
    // A box that opens another comes before it, so one pass reaches the nested ones.
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
        if (box->isVisibleTo(dialog) && !box->isChecked())
            box->click();
    }
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->isVisibleTo(dialog) &&
            button->objectName().contains(QLatin1String("xplain"), Qt::CaseInsensitive))
            button->click();
    }
}

// Lists adjust their size hint on a timer of their own after the skin polished them; the
// operator sees the layout after that. Redo every layout as it would then be.
void settle(QWidget* dialog)
{
    QCoreApplication::processEvents();
    const QList<QLayout*> layouts = dialog->findChildren<QLayout*>();
    for (QLayout* layout : layouts)
        layout->invalidate();
    for (int round = 0; round < 5; ++round) {
        for (QLayout* layout : layouts)
            layout->activate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

// Every label, button and list of a window that shows less than its whole text.
QStringList textFaults(QWidget* dialog, const QSet<const QWidget*>& mayWrap)
{
    QStringList faults;
    const QList<QWidget*> widgets = dialog->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->isVisibleTo(dialog))
            continue;
        // A field counts for its placeholder, the search field's name.
        auto* edit = qobject_cast<QLineEdit*>(widget);
        const bool control = qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
                             qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
                             (edit && !edit->placeholderText().isEmpty());
        if (!control)
            continue;
        const QString text = shownText(widget);
        auto* label = qobject_cast<QLabel*>(widget);
        if (text.isEmpty() && (label || qobject_cast<QAbstractButton*>(widget)))
            continue; // a separator, a picture, a button that carries only an image
        const int needed = neededWidth(widget, mayWrap);
        if (widget->width() < needed)
            faults << QStringLiteral("%1: %2 wide, needs %3")
                          .arg(describe(widget, text))
                          .arg(widget->width())
                          .arg(needed);
        if (label && label->wordWrap() && label->height() < label->heightForWidth(label->width()))
            faults << QStringLiteral("%1: wrapped text cut at the bottom").arg(describe(widget, text));
        const QString clipper = clippedBy(widget, dialog);
        if (!clipper.isEmpty())
            faults << QStringLiteral("%1: cut by %2").arg(describe(widget, text), clipper);
    }
    return faults;
}

QStringList layoutFaults(QSystemConfigDlg* dialog)
{
    QStringList faults = textFaults(dialog, fieldLabels(dialog));

    // The navigation column: as wide as its longest button needs, and no wider.
    auto* column = dialog->findChild<QWidget*>(QStringLiteral("leftWnd"));
    int widest = 0;
    for (QAbstractButton* button : column->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(dialog))
            widest = qMax(widest, button->sizeHint().width());
    }
    if (column->width() > widest + 2)
        faults << QStringLiteral("navigation column %1 wide, its longest button needs %2")
                      .arg(column->width())
                      .arg(widest);
    return faults;
}

// Where the field a label names begins, in the dialog: the next item of its row (column 1 of
// a grid, the next item of a horizontal box). Only labels at the left edge of their page
// name a field; labels further right belong to a field (a unit, a note).
struct LabelledField
{
    const QLabel* label;
    const QWidget* field;
    int fieldX;
};

QWidget* firstVisibleWidget(QLayoutItem* item)
{
    if (QWidget* widget = item->widget())
        return widget->isVisible() ? widget : nullptr;
    if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i) {
            if (QWidget* widget = firstVisibleWidget(layout->itemAt(i)))
                return widget;
        }
    }
    return nullptr;
}

QVector<LabelledField> labelledFields(QWidget* dialog, QWidget* page)
{
    QVector<LabelledField> fields;
    const auto add = [&](QLabel* label, QLayoutItem* next) {
        QWidget* field = next ? firstVisibleWidget(next) : nullptr;
        if (!field || !label->isVisible() || label->text().isEmpty() || label->mapTo(page, QPoint()).x() != 0)
            return;
        fields.append({label, field, field->mapTo(dialog, QPoint()).x()});
    };
    for (QLayout* layout : page->findChildren<QLayout*>()) {
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            for (int row = 0; row < grid->rowCount(); ++row) {
                QLayoutItem* first = grid->itemAtPosition(row, 0);
                if (auto* label = first ? qobject_cast<QLabel*>(first->widget()) : nullptr)
                    add(label, grid->itemAtPosition(row, 1));
            }
        } else if (auto* box = qobject_cast<QHBoxLayout*>(layout); box && box->count() > 1) {
            if (auto* label = qobject_cast<QLabel*>(box->itemAt(0)->widget()))
                add(label, box->itemAt(1));
        }
    }
    return fields;
}

// One label column on every page: each named field starts at one x; text buttons in one
// column are one width; path fields run from there to the page's right edge.
QStringList alignmentFaults(QSystemConfigDlg* dialog)
{
    QStringList faults;
    std::optional<LabelledField> first;
    for (QSystemConfigPiece* piece : dialog->findChildren<QSystemConfigPiece*>()) {
        QWidget* page = piece->Page();
        for (const LabelledField& field : labelledFields(dialog, page)) {
            if (!first)
                first = field;
            else if (field.fieldX != first->fieldX)
                faults << QStringLiteral("the field of %1 starts at %2, that of %3 at %4")
                              .arg(describe(field.label, field.label->text()))
                              .arg(field.fieldX)
                              .arg(describe(first->label, first->label->text()))
                              .arg(first->fieldX);
        }
        for (QGridLayout* grid : page->findChildren<QGridLayout*>()) {
            QMap<int, QVector<QPushButton*>> columns;
            for (int i = 0; i < grid->count(); ++i) {
                int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                auto* button = qobject_cast<QPushButton*>(grid->itemAt(i)->widget());
                if (button && button->isVisible() && !button->text().isEmpty())
                    columns[column] << button;
            }
            for (const QVector<QPushButton*>& buttons : qAsConst(columns)) {
                for (QPushButton* button : buttons) {
                    if (button->width() != buttons.first()->width())
                        faults << QStringLiteral("%1 is %2 wide, %3 in its column %4")
                                      .arg(describe(button, button->text()))
                                      .arg(button->width())
                                      .arg(describe(buttons.first(), buttons.first()->text()))
                                      .arg(buttons.first()->width());
                }
            }
        }
        // A path a label names runs to the page's right edge.
        for (const LabelledField& field : labelledFields(dialog, page)) {
            if (!qobject_cast<const QSystemFileEditor*>(field.field))
                continue;
            const int right = field.field->mapTo(page, QPoint(field.field->width(), 0)).x();
            if (right != page->width())
                faults << QStringLiteral("path %1 ends at %2 of its page's %3")
                              .arg(field.field->objectName())
                              .arg(right)
                              .arg(page->width());
        }
    }
    if (!first)
        faults << QStringLiteral("no labelled field found");
    return faults;
}

// Relative luminance and contrast ratio as the usual guideline for controls defines them.
double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What the operator must find: a box, a round button, a field, a list, a text button.
// For check boxes and round buttons that is their indicator, in dialog coordinates.
std::optional<QRect> controlShape(QWidget* dialog, QWidget* widget)
{
    const auto indicator = [&](QStyle::SubElement element) {
        QStyleOptionButton option;
        option.initFrom(widget);
        const QRect inWidget = widget->style()->subElementRect(element, &option, widget);
        return QRect(widget->mapTo(dialog, inWidget.topLeft()), inWidget.size());
    };
    if (qobject_cast<QCheckBox*>(widget))
        return indicator(QStyle::SE_CheckBoxIndicator);
    if (qobject_cast<QRadioButton*>(widget))
        return indicator(QStyle::SE_RadioButtonIndicator);
    const bool inner = qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) ||
                       qobject_cast<QComboBox*>(widget->parentWidget());
    auto* button = qobject_cast<QPushButton*>(widget);
    if ((qobject_cast<QLineEdit*>(widget) && !inner) || qobject_cast<QComboBox*>(widget) ||
        qobject_cast<QAbstractSpinBox*>(widget) || (button && !button->text().isEmpty()))
        return QRect(widget->mapTo(dialog, QPoint()), widget->size());
    return std::nullopt;
}

// The colour around a shape: the most common one in a ring just outside it.
QRgb surrounding(const QImage& image, const QRect& shape, int gap)
{
    QHash<QRgb, int> counts;
    const QRect outer = shape.adjusted(-gap - 1, -gap - 1, gap + 1, gap + 1);
    for (int x = outer.left(); x <= outer.right(); ++x) {
        ++counts[image.pixel(x, outer.top())];
        ++counts[image.pixel(x, outer.bottom())];
    }
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        ++counts[image.pixel(outer.left(), y)];
        ++counts[image.pixel(outer.right(), y)];
    }
    return std::max_element(counts.cbegin(), counts.cend()).key();
}

// How well a round shape's edge stands out: from each side's middle inwards, the best pixel of
// its outer few; the weakest side.
double roundEdgeContrast(const QImage& image, const QRect& shape, QRgb around, int depth)
{
    const QPoint centre = shape.center();
    double weakest = 1e9;
    for (const QPoint& step : {QPoint(0, 1), QPoint(0, -1), QPoint(1, 0), QPoint(-1, 0)}) {
        const QPoint start(step.x() > 0   ? shape.left()
                           : step.x() < 0 ? shape.right()
                                          : centre.x(),
                           step.y() > 0   ? shape.top()
                           : step.y() < 0 ? shape.bottom()
                                          : centre.y());
        double best = 1;
        for (int d = 0; d < depth; ++d)
            best = std::max(best, contrast(image.pixel(start + step * d), around));
        weakest = std::min(weakest, best);
    }
    return weakest;
}

// How well the shape's edge stands out: on each side the best of its outer few lines of
// pixels (the edge, or the fill when it has none), each line by its median; the weakest side.
double edgeContrast(const QImage& image, const QRect& shape, QRgb around, int depth, int corner)
{
    double weakest = 1e9;
    for (int side = 0; side < 4; ++side) {
        double best = 1;
        for (int d = 0; d < depth; ++d) {
            QVector<double> line;
            const bool horizontal = side < 2;
            const int from = (horizontal ? shape.left() : shape.top()) + corner;
            const int to = (horizontal ? shape.right() : shape.bottom()) - corner;
            for (int t = from; t <= to; ++t) {
                const QPoint point = side == 0   ? QPoint(t, shape.top() + d)
                                     : side == 1 ? QPoint(t, shape.bottom() - d)
                                     : side == 2 ? QPoint(shape.left() + d, t)
                                                 : QPoint(shape.right() - d, t);
                line << contrast(image.pixel(point), around);
            }
            if (line.isEmpty())
                continue;
            std::nth_element(line.begin(), line.begin() + line.size() / 2, line.end());
            best = std::max(best, line.at(line.size() / 2));
        }
        weakest = std::min(weakest, best);
    }
    return weakest;
}

// A link-styled (flat) button is text without an edge: its text must read 4.5:1 against what
// surrounds it, measured at its strongest pixel.
double textContrast(const QImage& image, const QRect& shape, QRgb around)
{
    double best = 1;
    for (int y = shape.top(); y <= shape.bottom(); ++y) {
        for (int x = shape.left(); x <= shape.right(); ++x)
            best = std::max(best, contrast(image.pixel(x, y), around));
    }
    return best;
}

// Every control the page column shows reaches 3:1 against what surrounds it, scrolled into
// view one screen after another.
QStringList contrastFaults(QSystemConfigDlg* dialog)
{
    QStringList faults;
    auto* area = dialog->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    QScrollBar* bar = area->verticalScrollBar();
    const QRect viewport(area->viewport()->mapTo(dialog, QPoint()), area->viewport()->size());
    auto* buttonRow = dialog->findChild<QWidget*>(QStringLiteral("btnContainer"));
    const QRect buttonArea(buttonRow->mapTo(dialog, QPoint()), buttonRow->size());
    auto* column = dialog->findChild<QWidget*>(QStringLiteral("leftWnd"));
    const QRect columnArea(column->mapTo(dialog, QPoint()), column->size());
    QSet<QWidget*> measured;
    int shown = 0;
    for (int value = bar->minimum();; value = std::min(value + viewport.height() / 2, bar->maximum())) {
        bar->setValue(value);
        QCoreApplication::processEvents();
        const QPixmap grab = dialog->grab();
        const QImage image = grab.toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = grab.devicePixelRatio();
        const int scale = qRound(ratio);
        // The pages, the button row below them and the fields of the navigation column.
        QList<QWidget*> candidates = area->widget()->findChildren<QWidget*>();
        const QList<QWidget*> row = buttonRow->findChildren<QWidget*>();
        candidates += row;
        QList<QWidget*> columnFields;
        for (QLineEdit* edit : column->findChildren<QLineEdit*>())
            columnFields << edit;
        candidates += columnFields;
        for (QWidget* widget : candidates) {
            // Controls the operator cannot use now need not stand out.
            if (measured.contains(widget) || !widget->isVisible() || !widget->isEnabled())
                continue;
            const std::optional<QRect> shape = controlShape(dialog, widget);
            const QRect margin = shape ? shape->adjusted(-4, -4, 4, 4) : QRect();
            if (!shape ||
                !(viewport.contains(margin) || (row.contains(widget) && buttonArea.contains(margin)) ||
                  (columnFields.contains(widget) && columnArea.contains(margin))))
                continue;
            measured.insert(widget);
            ++shown;
            const QRect pixels(shape->topLeft() * scale, shape->size() * scale);
            const QRgb around = surrounding(image, pixels, scale);
            auto* button = qobject_cast<QPushButton*>(widget);
            const bool link = button && button->isFlat();
            const double ratioFound = link ? textContrast(image, pixels, around)
                                      : qobject_cast<QRadioButton*>(widget)
                                          ? roundEdgeContrast(image, pixels, around, 3 * scale)
                                          : edgeContrast(image, pixels, around, 3 * scale, 4 * scale);
            if (ratioFound < (link ? 4.5 : 3.0))
                faults << QStringLiteral("%1: %2:1 against %3")
                              .arg(describe(widget, shownText(widget)))
                              .arg(ratioFound, 0, 'f', 2)
                              .arg(QColor(around).name());
        }
        if (value == bar->maximum())
            break;
    }
    if (shown < 20)
        faults << QStringLiteral("only %1 controls measured").arg(shown);
    bar->setValue(bar->minimum());
    return faults;
}

enum class Opened
{
    AsLoaded,
    EverySection,
    LongestPeriods,
    Searching,
};

// Each period list (extraction, backups, summaries) on its last choice, which shows the most
// lists beside it (a day of the week or month, a time).
void chooseLongestPeriods(QWidget* dialog)
{
    for (QComboBox* combo : dialog->findChildren<QComboBox*>()) {
        if (combo->isVisibleTo(dialog) && combo->objectName().contains(QLatin1String("Period")))
            combo->setCurrentIndex(combo->count() - 1);
    }
}

// The dialog as the operator sees it, in the skin and language given.
class ShownDialog
{
public:
    bool Open(const QString& skin, const QString& language, Opened opened)
    {
        if (!m_translator.load(UICommonMdl::ClientTranslations::FilePath(
                UICommonMdl::ClientTranslations::LocaleOf(language))))
            return false;
        QCoreApplication::installTranslator(&m_translator);
        QSystem::GetInstance()->strSkin = skin;
        if (!UICommonMdl::CommonFun::ApplyToolkitSkin())
            return false;
        dialog = std::make_unique<QSystemConfigDlg>();
        dialog->InitDisplayPos();
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            return false;
        if (opened != Opened::AsLoaded)
            openEverySection(dialog.get());
        if (opened == Opened::LongestPeriods)
            chooseLongestPeriods(dialog.get());
        if (opened == Opened::Searching) {
            // A word of many rows, whose matches the labels mark.
            auto* search = dialog->findChild<QLineEdit*>(QStringLiteral("editSettingsSearch"));
            if (!search)
                return false;
            search->setText(language == QLatin1String("Cn") ? QStringLiteral("\u65f6") // 时
                                                            : QStringLiteral("time"));
            // Qt fades the field's clear button in with an animation of its own, which deletes
            // itself once it has run (160 ms); a dialog closed before that would leave it behind.
            QTest::qWait(300);
        }
        settle(dialog.get());
        return true;
    }
    ~ShownDialog()
    {
        dialog.reset();
        QCoreApplication::removeTranslator(&m_translator);
    }

    std::unique_ptr<QSystemConfigDlg> dialog;

private:
    QTranslator m_translator;
};

void addSkinsAndLanguages()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("language");
    for (const char* skin : {"White", "DustyBlue"}) {
        for (const char* language : {"En", "Cn"})
            QTest::addRow("%s %s", skin, language)
                << QString::fromLatin1(skin) << QString::fromLatin1(language);
    }
}

void addConfigurations()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("opened");
    for (const char* skin : {"White", "DustyBlue"}) {
        for (const char* language : {"En", "Cn"}) {
            const QString s = QString::fromLatin1(skin);
            const QString l = QString::fromLatin1(language);
            QTest::addRow("%s %s", skin, language) << s << l << int(Opened::AsLoaded);
            QTest::addRow("%s %s, every section open", skin, language) << s << l << int(Opened::EverySection);
            QTest::addRow("%s %s, the longest periods", skin, language)
                << s << l << int(Opened::LongestPeriods);
            QTest::addRow("%s %s, searching", skin, language) << s << l << int(Opened::Searching);
        }
    }
}

} // namespace

class tst_DialogLayout : public QObject
{
    Q_OBJECT

private slots:
    void textsAreWhole_data() { addConfigurations(); }

    void textsAreWhole()
    {
        QFETCH(QString, skin);
        QFETCH(QString, language);
        QFETCH(int, opened);
        ShownDialog shown;
        QVERIFY(shown.Open(skin, language, Opened(opened)));
        QCOMPARE(shown.dialog->size(), QSize(800, 650));
        QVERIFY(shown.dialog->findChild<QWidget*>(QStringLiteral("leftWnd"))
                    ->styleSheet()
                    .contains(QStringLiteral("#SystemConfigUI")));
        // The restore buttons always show; the change link once a section opened changed something.
        for (const char* name : {"btnRestoreDefaults", "btnRestoreAllDefaults"})
            QVERIFY2(shown.dialog->findChild<QWidget*>(QLatin1String(name))->isVisibleTo(shown.dialog.get()),
                     name);
        QCOMPARE(shown.dialog->findChild<QWidget*>(QStringLiteral("btnShowChanges"))
                     ->isVisibleTo(shown.dialog.get()),
                 Opened(opened) != Opened::AsLoaded);
        // The list the link opens is measured with the rest.
        if (Opened(opened) != Opened::AsLoaded) {
            shown.dialog->findChild<QPushButton*>(QStringLiteral("btnShowChanges"))->click();
            QWidget* list = shown.dialog->findChild<QWidget*>(QStringLiteral("listChanges"));
            QVERIFY(list && list->isVisible());
            settle(list->window());
        }
        const QStringList faults = layoutFaults(shown.dialog.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void historyTextsAreWhole_data() { addSkinsAndLanguages(); }

    // The settings history view over the dialog, with its list and with none kept yet.
    void historyTextsAreWhole()
    {
        QFETCH(QString, skin);
        QFETCH(QString, language);
        ShownDialog shown;
        QVERIFY(shown.Open(skin, language, Opened::AsLoaded));
        for (const bool empty : {false, true}) {
            QDir(SettingsHistory::Folder()).removeRecursively();
            if (!empty) {
                SystemSettingsRecord before = *QSystem::GetInstance();
                before.iJournalSaveDays = QSystem::GetInstance()->iJournalSaveDays + 1;
                QVERIFY(SettingsHistory::Record(SettingsHistory::Source::Restore, before,
                                                *QSystem::GetInstance()));
            }
            QTest::mouseClick(shown.dialog->findChild<QPushButton*>(QStringLiteral("btnSettingsHistory")),
                              Qt::LeftButton);
            std::unique_ptr<QSettingsHistoryDlg> view(shown.dialog->findChild<QSettingsHistoryDlg*>());
            QVERIFY(view);
            QVERIFY(QTest::qWaitForWindowExposed(view.get()));
            settle(view.get());
            QVERIFY(view->styleSheet().contains(QStringLiteral("#SettingsHistoryUI")));
            QCOMPARE(view->findChild<QWidget*>(QStringLiteral("lblEmpty"))->isVisible(), empty);
            const QStringList faults = textFaults(view.get(), {});
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        }
    }

    void columnsLineUp_data() { addConfigurations(); }

    void columnsLineUp()
    {
        QFETCH(QString, skin);
        QFETCH(QString, language);
        QFETCH(int, opened);
        ShownDialog shown;
        QVERIFY(shown.Open(skin, language, Opened(opened)));
        const QStringList faults = alignmentFaults(shown.dialog.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void controlsStandOut_data() { addConfigurations(); }

    void controlsStandOut()
    {
        QFETCH(QString, skin);
        QFETCH(QString, language);
        QFETCH(int, opened);
        ShownDialog shown;
        QVERIFY(shown.Open(skin, language, Opened(opened)));
        const QStringList faults = contrastFaults(shown.dialog.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(tst_DialogLayout)
#include "tst_DialogLayout.moc"
