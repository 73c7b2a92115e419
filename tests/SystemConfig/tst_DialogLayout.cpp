// The dialog at its own size as the operator reads it: every text whole, in every skin and
// language (and, run a second time with QT_SCALE_FACTOR=2, at 200 %).
#include <ClientTranslations.h>
#include <CommonFun.h>
#include <QSystem.h>
#include <QSystemConfigDlg.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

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

// The width a list needs so that its widest entry fits (Qt's hint measures every entry).
int neededWidth(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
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

QStringList layoutFaults(QSystemConfigDlg* dialog)
{
    QStringList faults;
    const QList<QWidget*> widgets = dialog->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->isVisibleTo(dialog))
            continue;
        const bool control = qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
                             qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget);
        if (!control)
            continue;
        const QString text = shownText(widget);
        auto* label = qobject_cast<QLabel*>(widget);
        if (text.isEmpty() && (label || qobject_cast<QAbstractButton*>(widget)))
            continue; // a separator, a picture, a button that carries only an image
        const int needed = neededWidth(widget);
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

} // namespace

class tst_DialogLayout : public QObject
{
    Q_OBJECT

private slots:
    void textsAreWhole_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("open");
        for (const char* skin : {"White", "DustyBlue"}) {
            for (const char* language : {"En", "Cn"}) {
                QTest::addRow("%s %s", skin, language)
                    << QString::fromLatin1(skin) << QString::fromLatin1(language) << false;
                QTest::addRow("%s %s, every section open", skin, language)
                    << QString::fromLatin1(skin) << QString::fromLatin1(language) << true;
            }
        }
    }

    void textsAreWhole()
    {
        QFETCH(QString, skin);
        QFETCH(QString, language);
        QFETCH(bool, open);
        QTranslator translator;
        QVERIFY(translator.load(
            UICommonMdl::ClientTranslations::FilePath(UICommonMdl::ClientTranslations::LocaleOf(language))));
        QCoreApplication::installTranslator(&translator);
        QSystem::GetInstance()->strSkin = skin;
        QVERIFY(UICommonMdl::CommonFun::ApplyToolkitSkin());

        auto dialog = std::make_unique<QSystemConfigDlg>();
        dialog->InitDisplayPos();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(dialog->size(), QSize(800, 650));
        QVERIFY(dialog->findChild<QWidget*>(QStringLiteral("leftWnd"))
                    ->styleSheet()
                    .contains(QStringLiteral("#SystemConfigUI")));

        if (open)
            openEverySection(dialog.get());
        settle(dialog.get());
        const QStringList faults = layoutFaults(dialog.get());
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(tst_DialogLayout)
#include "tst_DialogLayout.moc"
