// The dialog driven from the keyboard alone, and what a screen reader is told about it.
#include "OperatorSeams.h"

#include <LxLineEditWithDirButton.h>
#include <QSystemConfigDlg.h>
#include <QSystemConfigPiece.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLayout>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The page a control belongs to, none for the dialog's own controls.
QWidget* pageOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QSystemConfigPiece*>(w->parentWidget() ? w->parentWidget()->parentWidget()
                                                                : nullptr))
            return w;
    }
    return nullptr;
}

bool takesTab(const QWidget* widget, const QWidget* dialog)
{
    return widget->isVisibleTo(dialog) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

} // namespace

class tst_DialogKeyboard : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QSystemConfigDlg> m_dialog;

    // Every control Tab reaches, in the order it reaches them, starting in the scroll area.
    QList<QWidget*> tabWalk()
    {
        QList<QWidget*> reached;
        auto* area = m_dialog->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
        QWidget* first = nullptr;
        for (QWidget* w = area->widget()->nextInFocusChain(); w && w != area->widget();
             w = w->nextInFocusChain()) {
            if (area->widget()->isAncestorOf(w) && takesTab(w, m_dialog.get())) {
                first = w;
                break;
            }
        }
        if (!first)
            return reached;
        first->setFocus(Qt::TabFocusReason);
        for (int step = 0; step < 500; ++step) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus || reached.contains(focus))
                break;
            reached << focus;
            // A time edit takes Tab from one section to the next before it lets go.
            for (int section = 0; section < 4 && QApplication::focusWidget() == focus; ++section)
                QTest::keyClick(focus, Qt::Key_Tab);
        }
        return reached;
    }

private slots:
    void init()
    {
        m_dialog = std::make_unique<QSystemConfigDlg>();
        m_dialog->InitDisplayPos();
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        QApplication::setActiveWindow(m_dialog.get());
        // Open what check boxes hide, so that their controls are walked as well.
        for (QCheckBox* box : m_dialog->findChildren<QCheckBox*>()) {
            if (box->objectName() == QLatin1String("chkSMTP") ||
                box->objectName() == QLatin1String("chkTimingClear"))
                box->setChecked(true);
        }
        // Rows are compared by where they stand: lay the opened sections out first.
        const QList<QLayout*> layouts = m_dialog->findChildren<QLayout*>();
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::processEvents();
            for (QLayout* layout : layouts)
                layout->activate();
        }
    }

    void cleanup() { m_dialog.reset(); }

    // Buttons that show only an image say what they do, to the mouse and to a screen reader.
    void iconButtonsAreNamed()
    {
        QStringList unnamed;
        for (QAbstractButton* button : m_dialog->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(m_dialog.get()) || !button->text().isEmpty())
                continue;
            if (button->accessibleName().isEmpty() || button->toolTip().isEmpty())
                unnamed << button->objectName() + QLatin1Char('/') + button->parentWidget()->objectName();
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String(", "))));
    }

    // Tab walks every page's rows from the top down, left to right within a row, and reaches
    // every check box and button on the way.
    void tabFollowsTheRows()
    {
        const QList<QWidget*> reached = tabWalk();
        QVERIFY(!reached.isEmpty());

        QStringList faults;
        QHash<QWidget*, QWidget*> last; // page -> the control reached last on it
        for (QWidget* widget : reached) {
            QWidget* page = pageOf(widget);
            if (!page)
                continue;
            if (QWidget* before = last.value(page)) {
                const QRect a(before->mapTo(page, QPoint(0, 0)), before->size());
                const QRect b(widget->mapTo(page, QPoint(0, 0)), widget->size());
                const bool sameRow = qAbs(a.center().y() - b.center().y()) <= a.height() / 2;
                const bool inOrder = sameRow ? b.left() > a.left() : b.center().y() > a.center().y();
                if (!inOrder)
                    faults << QStringLiteral("%1 after %2").arg(widget->objectName(), before->objectName());
            }
            last[page] = widget;
        }
        const QList<QAbstractButton*> buttons =
            m_dialog->findChild<QScrollArea*>()->widget()->findChildren<QAbstractButton*>();
        for (QAbstractButton* button : buttons) {
            if (!button->isVisibleTo(m_dialog.get()) || !button->isEnabled() ||
                qobject_cast<QToolButton*>(button))
                continue;
            // Tab enters a group of radio buttons at its checked one; the arrow keys move on.
            if (auto* radio = qobject_cast<QRadioButton*>(button)) {
                bool groupReached = false;
                const auto group =
                    radio->parentWidget()->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
                for (QRadioButton* other : group)
                    groupReached |= reached.contains(other);
                if (!groupReached)
                    faults << radio->objectName() + QStringLiteral(": its group is never reached by Tab");
                continue;
            }
            if (!(button->focusPolicy() & Qt::TabFocus))
                faults << button->objectName() + QStringLiteral(" takes no keyboard focus");
            else if (!reached.contains(button))
                faults << button->objectName() + QStringLiteral(" is never reached by Tab");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Tab goes on from the pages to the button row, the change link included once it shows;
    // each section's restore button names its section to a screen reader.
    void tabReachesTheButtonRow()
    {
        // The sections opened in init are changes, so the link shows.
        QCoreApplication::processEvents();
        const QList<QWidget*> reached = tabWalk();
        for (const char* name : {"btnRestoreAllDefaults", "btnShowChanges", "btnApply"}) {
            auto* button = m_dialog->findChild<QAbstractButton*>(QLatin1String(name));
            QVERIFY2(button && button->isVisible(), name);
            QVERIFY2(reached.contains(button), name);
            QVERIFY2(!button->toolTip().isEmpty() ||
                         button == m_dialog->findChild<QWidget*>(QStringLiteral("btnApply")),
                     name);
        }
        QStringList unnamed;
        for (QSystemConfigPiece* piece : m_dialog->findChildren<QSystemConfigPiece*>()) {
            auto* restore = piece->findChild<QAbstractButton*>(QStringLiteral("btnRestoreDefaults"));
            if (!restore || !reached.contains(restore) ||
                !restore->accessibleName().contains(piece->Header()) || restore->toolTip().isEmpty())
                unnamed << piece->Header();
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String(", "))));
    }

    // Space works every check box Tab reaches; the device-time box asks first, as a click does.
    void spaceTogglesCheckBoxes()
    {
        OperatorSeams seams;
        QStringList faults;
        for (QWidget* widget : tabWalk()) {
            auto* box = qobject_cast<QCheckBox*>(widget);
            if (!box)
                continue;
            const bool before = box->isChecked();
            seams.Reset();
            QTest::keyClick(box, Qt::Key_Space);
            if (box->isChecked() == before)
                faults << box->objectName();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String(", "))));
    }

    void spaceOnDeviceTimeBoxAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("checked");
        QTest::newRow("confirmed") << int(LxMessageBox::Confirm) << true;
        QTest::newRow("refused") << int(LxMessageBox::Cancel) << false;
    }

    void spaceOnDeviceTimeBoxAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, checked);
        OperatorSeams seams;
        auto* box = m_dialog->findChild<QCheckBox*>(QStringLiteral("chkAutoCheckTime"));
        QVERIFY(box);
        box->setChecked(false);
        box->setFocus(Qt::TabFocusReason);
        seams.answers << answer;
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(seams.boxes.size(), 1);
        QCOMPARE(box->isChecked(), checked);
        seams.Reset();
        box->setChecked(true);
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(seams.boxes.isEmpty()); // unchecking never asks
        QVERIFY(!box->isChecked());
    }

    // The browse button inside a path field takes no focus of its own; Alt+Down opens it.
    void altDownBrowsesAPathField()
    {
        OperatorSeams seams;
        seams.chosenFile = QDir::tempPath();
        auto* field = m_dialog->findChild<UICommonMdl::LxLineEditWithDirButton*>();
        QVERIFY(field && field->isVisibleTo(m_dialog.get()));
        field->setFocus(Qt::TabFocusReason);
        field->clear();
        QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(field->text(), QDir::toNativeSeparators(QDir::tempPath()));
    }
};

QTEST_MAIN(tst_DialogKeyboard)
#include "tst_DialogKeyboard.moc"
