#include "PageBindings.h"

#include "QSystemFileEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>

PageBinding PageBinding::NotCompared() &&
{
    bCompared = false;
    return std::move(*this);
}

void PageBindings::Load() const
{
    for (const PageBinding& row : m_rows)
        row.load();
}

void PageBindings::Save() const
{
    for (const PageBinding& row : m_rows)
        row.save();
}

bool PageBindings::Differs() const
{
    for (const PageBinding& row : m_rows) {
        if (row.bCompared && row.differs())
            return true;
    }
    return false;
}

PageBinding bindCheck(QCheckBox* box, StoreField<bool> field)
{
    return {[=] { box->setChecked(*field); }, [=] { *field = box->isChecked(); },
            [=] { return box->isChecked() != *field; }};
}

PageBinding bindCheckInt(QCheckBox* box, StoreField<int> field)
{
    return {[=] { box->setChecked(*field != 0); }, [=] { *field = box->isChecked() ? 1 : 0; },
            [=] { return box->isChecked() != (*field != 0); }};
}

PageBinding bindComboIndex(QComboBox* combo, StoreField<int> field)
{
    return {[=] { combo->setCurrentIndex(*field); }, [=] { *field = combo->currentIndex(); },
            [=] { return combo->currentIndex() != *field; }};
}

PageBinding bindComboData(QComboBox* combo, StoreField<int> field)
{
    return {[=] {
                const int index = combo->findData(*field);
                if (index >= 0)
                    combo->setCurrentIndex(index);
            },
            [=] { *field = combo->currentData().toInt(); },
            [=] { return combo->currentIndex() >= 0 && combo->currentData().toInt() != *field; }};
}

PageBinding bindComboText(QComboBox* combo, StoreField<QString> field)
{
    return {[=] {
                const int index = combo->findText(*field, Qt::MatchExactly | Qt::MatchCaseSensitive);
                if (index >= 0)
                    combo->setCurrentIndex(index);
            },
            [=] { *field = combo->currentText(); }, [=] { return combo->currentText() != *field; }};
}

PageBinding bindText(QLineEdit* edit, StoreField<QString> field)
{
    return {[=] { edit->setText(*field); }, [=] { *field = edit->text(); },
            [=] { return edit->text() != *field; }};
}

PageBinding bindIntText(QLineEdit* edit, StoreField<int> field, int scale)
{
    return {[=] { edit->setText(QString::number(*field / scale)); },
            [=] { *field = edit->text().toInt() * scale; },
            [=] { return edit->text().toInt() * scale != *field; }};
}

PageBinding bindTime(QTimeEdit* edit, StoreField<QString> field, const QString& format)
{
    return {[=] { edit->setTime(QTime::fromString(*field, format)); },
            [=] { *field = edit->time().toString(format); },
            [=] { return edit->time() != QTime::fromString(*field, format); }};
}

PageBinding bindRadioPair(QRadioButton* on, QRadioButton* off, StoreField<bool> field)
{
    return {[=] { (*field ? on : off)->setChecked(true); }, [=] { *field = on->isChecked(); },
            [=] { return on->isChecked() != *field; }};
}

PageBinding bindPath(QSystemFileEditor* editor, StoreField<QString> field)
{
    return {[=] { editor->SetText(*field); }, [=] { *field = editor->Text(); },
            [=] { return editor->Text() != *field; }};
}
