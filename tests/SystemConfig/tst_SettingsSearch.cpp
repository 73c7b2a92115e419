// Finding a setting as the operator does: typing into the dialog's search field, and the keys
// around it.
#include <ClientTranslations.h>
#include <ISystemConfigIO.h>
#include <QSystemConfigDlg.h>
#include <QSystemConfigPiece.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// A page with what the client's pages do not show: accented labels, a row the page hides
// itself, and a block the page opens behind a check box.
class SearchTestPage : public QWidget, public ISystemConfigIO
{
public:
    // Lays out three plain rows, then a check box and the block it opens. The widgets belong to
    // the page through Qt's parent links, so nothing has to be deleted by hand.
    SearchTestPage()
    {
        setObjectName(QStringLiteral("SearchTestPage"));
        auto* grid = new QGridLayout(this);
        AddRow(grid, 0, QStringLiteral("Dur\u00e9e de sauvegarde"), QStringLiteral("edtAccented"));
        AddRow(grid, 1, QStringLiteral("Numero de serie"), QStringLiteral("edtPlain"));
        AddRow(grid, 2, QStringLiteral("Zebra crossing"), QStringLiteral("edtPageHidden"));
        // Label and field are hidden one by one, since a grid row cannot be hidden as such. Both
        // carry the page's own hidden mark before a search starts.
        grid->itemAtPosition(2, 0)->widget()->hide();
        grid->itemAtPosition(2, 1)->widget()->hide();
        // The check box and both rows of the block share one word, so a single search matches
        // inside and outside the closed block.
        box = new QCheckBox(QStringLiteral("Quokka block"), this);
        box->setObjectName(QStringLiteral("chkBlock"));
        grid->addWidget(box, 3, 1);
        block = new QWidget(this);
        block->setObjectName(QStringLiteral("wndBlock"));
        // This grid belongs to the block, so both of its rows come and go with that one widget.
        auto* inner = new QGridLayout(block);
        AddRow(inner, 0, QStringLiteral("Quokka colour"), QStringLiteral("edtBlockColour"));
        AddRow(inner, 1, QStringLiteral("Quokka size"), QStringLiteral("edtBlockSize"));
        grid->addWidget(block, 4, 1);
        // Matches the unchecked box at the start; from then on the connection keeps the two in
        // step.
        block->hide();
        QObject::connect(box, &QCheckBox::toggled, block, &QWidget::setVisible);
    }

    // The page stores nothing and reports no changes of its own, so it adds nothing to what the
    // dialog would have to save.
    bool Save() override { return true; }
    void Load() override {}
    void SetDefault() override {}
    bool IsModified() override { return false; }

    // Public so that a case can act as the page does and open or close the block in the middle of
    // a search.
    QCheckBox* box;
    QWidget* block;

private:
    void AddRow(QGridLayout* grid, int row, const QString& text, const QString& name)
    {
        // Made without a parent: adding them to the grid hands them to the widget the grid belongs
        // to, the page or the block.
        auto* label = new QLabel(text);
        auto* edit = new QLineEdit;
        edit->setObjectName(name);
        // Ties the text to its field, so the two are known as one row and not just as neighbours.
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
    }
};

// The Chinese keywords of the skin row, as a translator will give them.
class KeywordTranslator : public QTranslator
{
public:
    // A translator without a loaded file calls itself empty, and Qt announces no language change
    // for such a one. This one has text without a file.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // Tied to the search's own context and to the keyword text that starts with "theme", so
        // other texts keep their usual translation.
        if (qstrcmp(context, "QSystemConfigSearch") == 0 &&
            QLatin1String(source).startsWith(QLatin1String("theme")))
            return QStringLiteral("\u4e3b\u9898\uff0c\u5916\u89c2"); // 主题，外观
        // A null string means "not translated here", and Qt goes on to the next translator. An
        // empty but non-null one would blank the text.
        return QString();
    }
};

// What the operator sees of every widget, to compare before a search and after it.
QStringList Snapshot(QWidget* dialog)
{
    // One line for each widget, in the order of the object tree. A widget left behind by the
    // search changes the list as much as a changed state does.
    QStringList state;
    // Everything found is below the dialog, so each widget has a parent and the name lookup on it
    // needs no check.
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        // The search's own message, made with the first search, counts only when shown; the
        // field's clear button comes and goes with its text.
        if ((widget->objectName() == QLatin1String("lblSearchNoMatch") && widget->isHidden()) ||
            widget->parentWidget()->objectName() == QLatin1String("editSettingsSearch"))
            continue;
        // isHidden() is the widget's own mark and does not depend on its parents, so a row hidden
        // inside a hidden section is still told apart. The palette attribute shows a palette that
        // was set and not taken back, even where the colours look the same.
        QString line = QStringLiteral("%1 %2 hidden=%3 enabled=%4 underline=%5 palette=%6")
                           .arg(QLatin1String(widget->metaObject()->className()), widget->objectName())
                           .arg(widget->isHidden())
                           .arg(widget->isEnabled())
                           .arg(widget->font().underline())
                           .arg(widget->testAttribute(Qt::WA_SetPalette));
        // Marks in a label are made by turning its text into rich text, so both the text and its
        // format have to come back.
        if (auto* label = qobject_cast<QLabel*>(widget))
            line += QStringLiteral(" text=%1 format=%2").arg(label->text()).arg(int(label->textFormat()));
        state << line;
    }
    return state;
}

// Lets the layouts take in what was shown or hidden.
void Settle()
{
    // One pass can post new layout requests to the parents, so a single round may leave sizes half
    // done.
    for (int round = 0; round < 4; ++round)
        QCoreApplication::processEvents();
}

} // namespace

// Each case calls Open() first, which builds the dialog and sets the pointers the helpers use,
// then searches through Type() and asks with Shown() and Control(). cleanup() takes it all down,
// so no search text or translator is carried into the next case.
class tst_SettingsSearch : public QObject
{
    Q_OBJECT

private:
    // The application does not own an installed translator, so it has to live as long as it is
    // installed; cleanup() removes it.
    QTranslator m_chinese;
    KeywordTranslator m_keywords;
    // Owns the field and the test page that the two pointers below refer to. After cleanup() they
    // are stale until the next Open().
    std::unique_ptr<QSystemConfigDlg> m_dialog;
    QLineEdit* m_field = nullptr;
    SearchTestPage* m_page = nullptr;

    void Open(const QString& locale = QStringLiteral("en"))
    {
        // English is the text in the source, so it needs no translator.
        if (locale != QLatin1String("en")) {
            QVERIFY(m_chinese.load(UICommonMdl::ClientTranslations::FilePath(locale)));
            QCoreApplication::installTranslator(&m_chinese);
            // Qt asks the translator installed last first. The keywords are therefore looked up
            // here, and everything this one leaves null comes from the loaded file. Both are
            // installed before the dialog is built, so its pages are made in that language.
            QCoreApplication::installTranslator(&m_keywords);
        }
        QVector<QSystemConfigPageEntry> pages = QSystemConfigDlg::DefaultPages();
        // The page is made when the dialog calls this function, and the pointer is noted on the
        // way, so m_page has no use before the dialog is built.
        pages.append(
            {QStringLiteral("btnSearchTest"), "Search test", [this] { return m_page = new SearchTestPage; }});
        m_dialog = std::make_unique<QSystemConfigDlg>(nullptr, pages);
        m_dialog->InitDisplayPos();
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        // Only an active window has a focus widget, and several cases compare the focus.
        QApplication::setActiveWindow(m_dialog.get());
        m_field = m_dialog->findChild<QLineEdit*>(QStringLiteral("editSettingsSearch"));
        QVERIFY(m_field);
        Settle();
    }

    QWidget* Control(const QString& name) const
    {
        auto* control = m_dialog->findChild<QWidget*>(name);
        // Says which name was wrong; a missing control would otherwise look just like a hidden
        // one.
        if (!control)
            qWarning("no control %s", qPrintable(name));
        return control;
    }

    bool Shown(const QString& name) const
    {
        QWidget* control = Control(name);
        // Asks whether the control would show if the dialog did, so a hidden section or block
        // above it counts, while being scrolled out of view does not. A missing control counts as
        // not shown.
        return control && control->isVisibleTo(m_dialog.get());
    }

    // The message is made with the first search, so this is null before anything has been typed.
    QLabel* NoMatch() const { return m_dialog->findChild<QLabel*>(QStringLiteral("lblSearchNoMatch")); }

    void Type(const QString& text)
    {
        m_field->setFocus(Qt::OtherFocusReason);
        // Letter by letter; QTest types only Latin-1 by itself.
        for (const QChar c : text) {
            // The character travels as the event's text with an unknown key code, which is how
            // accented and Chinese letters get into the field. They are added to what is already
            // there, so a case clears the field between two searches.
            for (const QTest::KeyAction action : {QTest::Press, QTest::Release})
                QTest::sendKeyEvent(action, m_field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        Settle();
    }

private slots:
    void cleanup()
    {
        // The dialog goes first: removing a translator announces a language change, which would
        // otherwise reach its pages. After an English case nothing is installed and the removals
        // do nothing.
        m_dialog.reset();
        QCoreApplication::removeTranslator(&m_chinese);
        QCoreApplication::removeTranslator(&m_keywords);
    }

    void findsTheRow_data()
    {
        // "shown" and "hidden" are object names. Naming some hidden rows matters, because a search
        // that hid nothing would pass on the shown ones alone.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        const QString en = QStringLiteral("en");
        const QString cn = QStringLiteral("zh_CN");
        QTest::newRow("label") << en << QStringLiteral("skin") << QStringList{"comboSkin"}
                               << QStringList{"comboLanguage", "comboTimeFormat", "chkLoop"};
        // Two spaces between the words, and capitals unlike the label's: neither may matter, but
        // both words have to match the same row.
        QTest::newRow("label, any case, every word")
            << en << QStringLiteral("TIME  Format") << QStringList{"comboTimeFormat"}
            << QStringList{"comboDateFormat", "timeEdit"};
        QTest::newRow("list entry") << en << QStringLiteral("dusty") << QStringList{"comboSkin"}
                                    << QStringList{"comboLanguage"};
        QTest::newRow("tool tip") << en << QStringLiteral("9999")
                                  << QStringList{"lineEdit", "editLocalRecordTime"}
                                  << QStringList{"comboSkin", "comboReplayTime"};
        QTest::newRow("keyword") << en << QStringLiteral("theme") << QStringList{"comboSkin"}
                                 << QStringList{"comboLanguage"};
        QTest::newRow("keyword on another page")
            << en << QStringLiteral("footage") << QStringList{"ctnFileRecord"}
            << QStringList{"ctnFilePic", "comboSkin"};
        // The choice found brings along the label it stands beside; the next row goes the other
        // way, from the label to its choices.
        QTest::newRow("choices beside one label")
            << en << QStringLiteral("full screen") << QStringList{"label_14", "radioFullScreen"}
            << QStringList{"comboSkin"};
        QTest::newRow("the label of choices")
            << en << QStringLiteral("maximum behaviour")
            << QStringList{"radioFullScreen", "radioMaximumWindow"} << QStringList{"comboSkin"};
        QTest::newRow("a block behind a check box")
            << en << QStringLiteral("auto backup")
            << QStringList{"chkAutoBack", "comboBackupPeriod", "timeEdit_2"}
            << QStringList{"btnManualBackup", "fileBackup"};
        QTest::newRow("accent in the label")
            << en << QStringLiteral("duree") << QStringList{"edtAccented"} << QStringList{"edtPlain"};
        // The label has no accent and the typed word does, the reverse of the row above, so
        // accents are dropped on both sides.
        QTest::newRow("accent typed")
            << en << QStringLiteral("NUM\u00c9RO") << QStringList{"edtPlain"} << QStringList{"edtAccented"};
        QTest::newRow("Chinese label") << cn << QStringLiteral("\u76ae\u80a4") << QStringList{"comboSkin"}
                                       << QStringList{"comboLanguage"}; // 皮肤
        QTest::newRow("Chinese list entry")
            << cn << QStringLiteral("\u96fe\u84dd") << QStringList{"comboSkin"}
            << QStringList{"comboLanguage"}; // 雾蓝
        // The second of the two words KeywordTranslator gives, after the full-width comma, so the
        // match is not limited to the start of the keywords.
        QTest::newRow("Chinese keyword") << cn << QStringLiteral("\u5916\u89c2") << QStringList{"comboSkin"}
                                         << QStringList{"comboLanguage"}; // 外观
    }

    void findsTheRow()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        Open(locale);
        Type(typed);
        for (const QString& name : shown)
            QVERIFY2(Shown(name), qPrintable(name));
        // Control() comes first because Shown() is false for a missing control too, and a renamed
        // one would pass as hidden.
        for (const QString& name : hidden)
            QVERIFY2(Control(name) && !Shown(name), qPrintable(name));
        QVERIFY(!NoMatch()->isVisibleTo(m_dialog.get()));
    }

    // Frames without a match go, their buttons dimmed; the label that matched shows the match.
    void sectionsAndMarks()
    {
        Open();
        const QList<QSystemConfigPiece*> pieces = m_dialog->findChildren<QSystemConfigPiece*>();
        Type(QStringLiteral("skin"));
        for (QSystemConfigPiece* piece : pieces) {
            // True for the one frame around the skin box. Comparing for equality checks both
            // sides: that frame stays and the others go.
            const bool holdsSkin = piece->isAncestorOf(Control(QStringLiteral("comboSkin")));
            QCOMPARE(piece->isVisibleTo(m_dialog.get()), holdsSkin);
        }
        QVERIFY(qobject_cast<QPushButton*>(Control(QStringLiteral("btnBasicSettings")))->isEnabled());
        QVERIFY(!qobject_cast<QPushButton*>(Control(QStringLiteral("btnEvent")))->isEnabled());
        auto* label = qobject_cast<QLabel*>(Control(QStringLiteral("label_9")));
        // The label was turned into rich text to carry the mark. The span holds "Skin" as the
        // label spells it, though "skin" was typed.
        QCOMPARE(label->textFormat(), Qt::RichText);
        QVERIFY2(label->text().contains(
                     QRegularExpression(QStringLiteral("<span [^>]*background-color:[^>]*>Skin</span>"))),
                 qPrintable(label->text()));

        // A check box cannot mark a part of its text: all of it is underlined.
        m_field->clear();
        Type(QStringLiteral("floating"));
        QVERIFY(Control(QStringLiteral("chkFloatWindow"))->font().underline());
        // A check box that did not match keeps its plain font.
        QVERIFY(!Control(QStringLiteral("chkResumeLast"))->font().underline());
    }

    // What a search hides takes no room: found rows stand one below the other, and a few of
    // them need no scrolling.
    void foundRowsStandTogether()
    {
        Open();
        auto* area = m_dialog->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
        Type(QStringLiteral("time"));
        // The content may be as tall as the viewport it fills or as its own layout asks for,
        // whichever is more. Anything beyond that would be room left by hidden rows.
        QVERIFY(area->widget()->height() <=
                qMax(area->viewport()->height(), area->widget()->sizeHint().height()));

        m_field->clear();
        Type(QStringLiteral("restart"));
        QWidget* journal = Control(QStringLiteral("lineEdit"));
        QWidget* skin = Control(QStringLiteral("comboSkin"));
        QVERIFY(journal->isVisibleTo(m_dialog.get()) && skin->isVisibleTo(m_dialog.get()));
        QVERIFY(!Shown(QStringLiteral("comboTimeFormat")));
        // From the lower edge of the first field to the upper edge of the second, both in the
        // dialog's coordinates since they may have different parents.
        const int gap = skin->mapTo(m_dialog.get(), QPoint()).y() -
                        journal->mapTo(m_dialog.get(), QPoint(0, journal->height())).y();
        // The limit is 28. One spacing between neighbours is 14 and fits, while one hidden row
        // that kept its spacings would already make 28 and fail.
        QVERIFY2(gap < 2 * 14, qPrintable(QString::number(gap))); // 14: the page's row spacing

        m_field->clear();
        Type(QStringLiteral("skin"));
        // A scroll bar with a maximum of 0 has no range: all of the content fits.
        QCOMPARE(
            m_dialog->findChild<QScrollArea*>(QStringLiteral("scrollArea"))->verticalScrollBar()->maximum(),
            0);
    }

    void noMatchSaysSo()
    {
        Open();
        Type(QStringLiteral("xyzzy"));
        QVERIFY(NoMatch()->isVisibleTo(m_dialog.get()));
        QCOMPARE(NoMatch()->text(), QStringLiteral("No setting matches \"xyzzy\"."));
        // With no match there is no frame left, so the message stands alone.
        for (QSystemConfigPiece* piece : m_dialog->findChildren<QSystemConfigPiece*>())
            QVERIFY(!piece->isVisibleTo(m_dialog.get()));
        QVERIFY(!qobject_cast<QPushButton*>(Control(QStringLiteral("btnBasicSettings")))->isEnabled());
        // A row the page hides never counts as a match.
        m_field->clear();
        // The word stands only in the label of the row hidden in SearchTestPage's constructor.
        Type(QStringLiteral("zebra"));
        QVERIFY(NoMatch()->isVisibleTo(m_dialog.get()));
        QVERIFY(!Shown(QStringLiteral("edtPageHidden")));
    }

    // Ctrl+F from anywhere, then Escape: the field is empty, the focus where it was and the
    // dialog exactly as before, hidden rows still hidden.
    void escapeRestoresEverything()
    {
        Open();
        QScrollBar* bar =
            m_dialog->findChild<QScrollArea*>(QStringLiteral("scrollArea"))->verticalScrollBar();
        // Half way down, so that going back to the old position can be told from a jump to the
        // top.
        bar->setValue(bar->maximum() / 2);
        const int scrolled = bar->value();
        const QStringList before = Snapshot(m_dialog.get());
        // A precondition: without a row the page hides itself, the comparison at the end could not
        // show that such rows stay hidden.
        QVERIFY(before.join(QLatin1Char('\n')).contains(QStringLiteral("comboLanguageImport hidden=1")));
        QWidget* control = Control(QStringLiteral("editLocalRecordTime"));
        // Gives the focus a known place to return to; the search then hides this very control.
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), m_field);
        QTest::keyClicks(m_field, QStringLiteral("language"));
        Settle();
        QVERIFY(Shown(QStringLiteral("comboLanguage")));
        // Its own page hides this one, and a search must not bring it up.
        QVERIFY(!Shown(QStringLiteral("comboLanguageImport")));
        QVERIFY(!Shown(QStringLiteral("editLocalRecordTime")));

        QTest::keyClick(m_field, Qt::Key_Escape);
        Settle();
        // Escape closes a QDialog by default, so the field has to use up the key itself.
        QVERIFY(m_dialog->isVisible());
        QVERIFY(m_field->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), control);
        QCOMPARE(Snapshot(m_dialog.get()), before);
        QCOMPARE(bar->value(), scrolled);
    }

    // What a page shows or hides while a search runs is what it has once the search is cleared.
    void pageChangesDuringSearchAreKept()
    {
        Open();
        m_page->box->setChecked(true);
        Type(QStringLiteral("sauvegarde"));
        // The block was open, and it is the search that hides it here.
        QVERIFY(!m_page->block->isVisibleTo(m_dialog.get()));
        m_page->box->setChecked(false); // the page hides a block the search hid
        m_field->clear();
        Settle();
        // Going back to the states noted when the search began would open the block again; what
        // the page did last has to win.
        QVERIFY(m_page->block->isHidden());

        Type(QStringLiteral("quokka"));
        QVERIFY(Shown(QStringLiteral("chkBlock")));
        // The rows in the block match the word, but the page keeps the block closed, so only the
        // check box is found.
        QVERIFY(!Shown(QStringLiteral("edtBlockColour")));
        QTest::keyClick(m_page->box, Qt::Key_Space); // the page opens the block
        Settle();
        // Opened by the page while the search runs, the block shows at once because its rows
        // match; rows that do not match stay hidden.
        QVERIFY(Shown(QStringLiteral("edtBlockColour")));
        QVERIFY(!Shown(QStringLiteral("edtAccented")));
        m_field->clear();
        Settle();
        QVERIFY(Shown(QStringLiteral("edtBlockColour")));
        QVERIFY(Shown(QStringLiteral("edtAccented")));
        QVERIFY(!Shown(QStringLiteral("edtPageHidden")));
    }

    // The shell opens the same dialog again after a close: it comes back without the search,
    // every section shown and every navigation button working.
    void reopeningEndsTheSearch()
    {
        Open();
        // Opened the same way as further down, so both snapshots are of a dialog in the same
        // state.
        m_dialog->open();
        Settle();
        const QStringList before = Snapshot(m_dialog.get());
        Type(QStringLiteral("skin"));
        QVERIFY(!qobject_cast<QPushButton*>(Control(QStringLiteral("btnEvent")))->isEnabled());
        // Closed with the word still in the field and sections hidden.
        m_dialog->close();

        m_dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        Settle();
        QVERIFY(m_field->text().isEmpty());
        for (QSystemConfigPiece* piece : m_dialog->findChildren<QSystemConfigPiece*>())
            QVERIFY2(piece->isVisibleTo(m_dialog.get()), qPrintable(piece->objectName()));
        // Covers the navigation buttons too, since each line of the snapshot holds the enabled
        // state.
        QCOMPARE(Snapshot(m_dialog.get()), before);
    }

    // Down goes to the first match; Return there clears the search and leaves the operator on
    // that control, scrolled into view.
    void downAndReturnGoToTheMatch()
    {
        Open();
        Type(QStringLiteral("footage"));
        QTest::keyClick(m_field, Qt::Key_Down);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // The focus may be on a control inside the found container, so the container is only asked
        // whether it holds it.
        QVERIFY(Control(QStringLiteral("ctnFileRecord"))->isAncestorOf(focus));

        QTest::keyClick(focus, Qt::Key_Return);
        Settle();
        QVERIFY(m_field->text().isEmpty());
        // The focus stays on the same widget while the hidden rows come back around it.
        QCOMPARE(QApplication::focusWidget(), focus);
        QVERIFY(Shown(QStringLiteral("comboSkin")));
        auto* area = m_dialog->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
        // Above 0 means the view had to move to reach the match once all rows were back.
        QVERIFY(area->verticalScrollBar()->value() > 0);
        // Put into the viewport's coordinates, where the whole control has to fit and not only a
        // corner of it.
        const QRect inView(focus->mapTo(area->viewport(), QPoint()), focus->size());
        QVERIFY2(area->viewport()->rect().contains(inView),
                 qPrintable(QStringLiteral("%1,%2").arg(inView.top()).arg(inView.bottom())));
    }

    void fieldIsNamed()
    {
        Open();
        QVERIFY(!m_field->accessibleName().isEmpty());
        QVERIFY(!m_field->placeholderText().isEmpty());
        QVERIFY(m_field->isClearButtonEnabled());
        // Tab from the last control of the pages comes round to it.
        Control(QStringLiteral("btnRestore_2"))->setFocus(Qt::TabFocusReason);
        // At most 20 steps, so a tab chain that never reaches the field fails the check below and
        // does not loop for ever. Each Tab goes to the widget that has the focus at that moment.
        for (int step = 0; step < 20 && QApplication::focusWidget() != m_field; ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_field);
    }
};

// Makes the application object that widgets need; the moc output below is for the Q_OBJECT class
// in this source file.
QTEST_MAIN(tst_SettingsSearch)
#include "tst_SettingsSearch.moc"
