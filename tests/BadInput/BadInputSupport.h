#pragma once

// Bad input typed into one line edit of one page, then applied through the real dialog. Each
// row ends in one of: the field's validator kept the text out, the dialog refused with a box
// or notice, or the value was stored and a fresh load from disk shows it unchanged. A crash,
// a hang (every box is answered), or a stored value that the next load shows differently
// fails the row.
#include "OperatorSeams.h"
#include "PendingNotices.h"
#include "QSystem.h"
#include "QSystemConfigDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace BadInput {

struct Input
{
    const char* name;
    QString text;
    bool typed; // typed key by key; otherwise pasted (setText and editingFinished)
};

inline QVector<Input> Inputs()
{
    return {
        {"over-long", QString(5000, QLatin1Char('x')), false},
        {"controls", QStringLiteral("a\x01\x07\x1b\tb"), false},
        {"CR/LF", QStringLiteral("a\r\nb\nc"), false},
        {"NUL", QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
        {"right-to-left", QStringLiteral("\u202e\u05e9\u05dc\u05d5\u05dd abc"), true},
        {"non-BMP", QStringLiteral("\U0001F600\U0001D11E"), true},
        {"apostrophe", QStringLiteral("O'Brien"), true},
        {"backslash path", QStringLiteral("C:\\Users\\op\\..\\x"), true},
        {"blanks", QStringLiteral("  12  "), true},
    };
}

// One line edit of a page: how to find it in the dialog and what the page needs first (a
// section switched on, the other fields of a block filled in) so that the field counts. Once
// stored, the page must come up the same way from the store alone.
struct Field
{
    const char* name;
    std::function<QLineEdit*(QWidget* page)> find;
    std::function<void(QWidget* page)> prepare = {};
    // The page stores the field's integer reading, 0 for a text that is no number.
    bool numeric = false;
};

inline std::function<QLineEdit*(QWidget*)> Named(const char* name)
{
    return [name](QWidget* page) {
        auto* edit = page->findChild<QLineEdit*>(QLatin1String(name));
        if (!edit)
            qFatal("no line edit %s", name);
        return edit;
    };
}

inline void SetChecked(QWidget* page, const char* name, bool checked)
{
    auto* box = page->findChild<QCheckBox*>(QLatin1String(name));
    if (!box)
        qFatal("no check box %s", name);
    if (box->isChecked() != checked)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
}

// The mail switched on, every mail field valid but the one under test, and as many receiver
// rows as that field needs.
inline std::function<void(QWidget*)> MailReady(const char* skip, int receiverRows = 1)
{
    return [skip, receiverRows](QWidget* page) {
        SetChecked(page, "chkSMTP", true);
        auto* add = page->findChild<QPushButton*>(QStringLiteral("btnAdd"));
        for (int i = 1; i < receiverRows; ++i) {
            if (page->findChild<QLineEdit*>(QStringLiteral("edtReciver%1").arg(i + 1))->isHidden())
                QTest::mouseClick(add, Qt::LeftButton);
        }
        const QList<QPair<const char*, QString>> valid{{"edtServer", QStringLiteral("mail.example.com")},
                                                       {"edtPort", QStringLiteral("25")},
                                                       {"edtUser", QStringLiteral("alice")},
                                                       {"edtPwd", QStringLiteral("secret")},
                                                       {"edtSender", QStringLiteral("alice@example.com")},
                                                       {"edtInterval", QStringLiteral("60")}};
        for (const auto& pair : valid) {
            auto* edit = page->findChild<QLineEdit*>(QLatin1String(pair.first));
            if (edit && qstrcmp(pair.first, skip) != 0) // a host without a send interval has none
                edit->setText(pair.second);
        }
        for (int i = 1; i <= receiverRows; ++i) {
            const QString name = QStringLiteral("edtReciver%1").arg(i);
            if (name != QLatin1String(skip))
                page->findChild<QLineEdit*>(name)->setText(QStringLiteral("bob%1@example.com").arg(i));
        }
    };
}

// The fields of a mail block: the account, the send interval where the page has one, and
// the receiver rows, each with the rest of the block valid.
inline QVector<Field> MailFields(bool withInterval)
{
    QVector<Field> fields{
        {"server", Named("edtServer"), MailReady("edtServer")},
        {"port", Named("edtPort"), MailReady("edtPort")},
        {"user", Named("edtUser"), MailReady("edtUser")},
        {"password", Named("edtPwd"), MailReady("edtPwd")},
        {"sender", Named("edtSender"), MailReady("edtSender")},
    };
    if (withInterval)
        fields.append({"interval", Named("edtInterval"), MailReady("edtInterval")});
    static const char* const receivers[] = {"edtReciver1", "edtReciver2", "edtReciver3", "edtReciver4",
                                            "edtReciver5"};
    for (int i = 0; i < 5; ++i)
        fields.append({receivers[i], Named(receivers[i]), MailReady(receivers[i], i + 1)});
    return fields;
}

inline void AddRows(const QVector<Field>& fields)
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("input");
    const QVector<Input> inputs = Inputs();
    for (int f = 0; f < fields.size(); ++f) {
        for (int i = 0; i < inputs.size(); ++i)
            QTest::newRow(qPrintable(
                QStringLiteral("%1: %2").arg(QLatin1String(fields[f].name), QLatin1String(inputs[i].name))))
                << f << i;
    }
}

// The dialog with the one page the test is about, as the client builds it.
inline std::unique_ptr<QSystemConfigDlg> DialogWith(const QString& button)
{
    QVector<QSystemConfigPageEntry> pages;
    for (const QSystemConfigPageEntry& entry : QSystemConfigDlg::DefaultPages()) {
        if (entry.strButtonName == button)
            pages.append(entry);
    }
    if (pages.isEmpty())
        qFatal("no page %s", qPrintable(button));
    auto dialog = std::make_unique<QSystemConfigDlg>(nullptr, pages);
    dialog->open();
    return dialog;
}

template <typename Page> Page* PageOf(QSystemConfigDlg* dialog)
{
    auto* page = dialog->findChild<Page*>();
    if (!page)
        qFatal("no page in the dialog");
    return page;
}

// Types the text key by key. QTest types Latin-1 only; other characters arrive as a keyboard
// layout or input method sends them, as key events that carry the text (a pair of surrogates
// in one event).
inline void Type(QLineEdit* edit, const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
            QTest::keyClick(edit, char(c.unicode()));
            continue;
        }
        const QString typed = c.isHighSurrogate() && i + 1 < text.size() ? text.mid(i++, 2) : QString(c);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, typed);
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

inline void Enter(QLineEdit* edit, const Input& input)
{
    edit->setFocus();
    edit->selectAll();
    if (input.typed) {
        QTest::keyClick(edit, Qt::Key_Delete);
        Type(edit, input.text);
    } else {
        edit->setText(input.text);
    }
    emit edit->editingFinished();
}

// Runs one row on the page of the button; Page is its class.
template <typename Page> void Run(const QString& button, const Field& field, const Input& input)
{
    QSystem* store = QSystem::GetInstance();
    store->LoadConfing(); // what the rows before left on disk
    OperatorSeams seams;
    const QString saved = QSystemConfigDlg::tr("System config is saved successfully.");
    QString shown;
    {
        auto dialog = DialogWith(button);
        Page* page = PageOf<Page>(dialog.get());
        if (field.prepare)
            field.prepare(page);
        QLineEdit* edit = field.find(page);
        QVERIFY2(edit->isEnabled(), "the field cannot be typed into");
        Enter(edit, input);
        shown = edit->text();
        seams.Reset();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnApply")), Qt::LeftButton);
        DeletePendingNotices();
        // A page may correct a field in view while it applies (a port out of range).
        shown = edit->text();
        if (!seams.notices.contains(saved)) {
            // Refused: the operator was told why, by a box or a notice.
            const QStringList told = seams.BoxTexts() + seams.notices;
            QVERIFY2(!told.isEmpty() && !told.first().trimmed().isEmpty(),
                     qPrintable(QStringLiteral("refused without a word: \"%1\"").arg(shown.left(40))));
            return;
        }
    }
    // Stored: what the page shows from the store now, and after a fresh load from disk. The
    // page comes up as the store says (the section switched on by the row stays on).
    QString kept;
    {
        auto dialog = DialogWith(button);
        kept = field.find(PageOf<Page>(dialog.get()))->text();
    }
    QVERIFY2(store->LoadConfing(), "the saved files load without damage");
    auto dialog = DialogWith(button);
    Page* page = PageOf<Page>(dialog.get());
    const QString loaded = field.find(page)->text();
    QCOMPARE(loaded, kept);
    // What was stored is what the field showed once applied, up to the blanks around it (or,
    // for a number field, its reading).
    const bool asNumber = field.numeric && kept == QString::number(shown.trimmed().toInt());
    QVERIFY2(kept == shown || kept == shown.trimmed() || asNumber,
             qPrintable(QStringLiteral("shown \"%1\", stored \"%2\"").arg(shown.left(40), kept.left(40))));
    QVERIFY2(!page->IsModified(), "the page differs from the store it was loaded from");
}

// The body of a test function whose rows AddRows made from the same fields.
template <typename Page> void RunRow(const QString& button, const QVector<Field>& fields)
{
    QFETCH(int, field);
    QFETCH(int, input);
    Run<Page>(button, fields.at(field), Inputs().at(input));
}

} // namespace BadInput
