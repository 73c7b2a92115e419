#include "PageBindings.h"

#include "QSystemFileEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>

#include <memory>

PageBinding PageBinding::NotCompared() &&
{
    bCompared = false;
    return std::move(*this);
}

PageBinding PageBinding::WhileShown(const QWidget* shownIn) &&
{
    page = shownIn;
    return std::move(*this);
}

bool PageBinding::Hidden() const
{
    return page && control && !control->isVisibleTo(page);
}

void PageBindings::Load() const
{
    for (const PageBinding& row : m_rows)
        row.load();
}

void PageBindings::Save() const
{
    for (const PageBinding& row : m_rows) {
        if (!row.Hidden())
            row.save();
    }
}

bool PageBindings::Differs() const
{
    for (const PageBinding& row : m_rows) {
        if (row.bCompared && !row.Hidden() && row.differs())
            return true;
    }
    return false;
}

PageBinding bindCheck(QCheckBox* box, StoreField<bool> field)
{
    return {[=] { box->setChecked(*field); }, [=] { *field = box->isChecked(); },
            [=] { return box->isChecked() != *field; }, true, box};
}

PageBinding bindCheckInt(QCheckBox* box, StoreField<int> field)
{
    return {[=] { box->setChecked(*field != 0); }, [=] { *field = box->isChecked() ? 1 : 0; },
            [=] { return box->isChecked() != (*field != 0); }, true, box};
}

PageBinding bindComboIndex(QComboBox* combo, StoreField<int> field)
{
    return {[=] { combo->setCurrentIndex(*field); }, [=] { *field = combo->currentIndex(); },
            [=] { return combo->currentIndex() != *field; }, true, combo};
}

PageBinding bindComboData(QComboBox* combo, StoreField<int> field)
{
    return {[=] {
                const int index = combo->findData(*field);
                if (index >= 0)
                    combo->setCurrentIndex(index);
            },
            [=] { *field = combo->currentData().toInt(); },
            [=] { return combo->currentIndex() >= 0 && combo->currentData().toInt() != *field; }, true,
            combo};
}

PageBinding bindComboText(QComboBox* combo, StoreField<QString> field)
{
    return {[=] {
                const int index = combo->findText(*field, Qt::MatchExactly | Qt::MatchCaseSensitive);
                if (index >= 0)
                    combo->setCurrentIndex(index);
            },
            [=] { *field = combo->currentText(); }, [=] { return combo->currentText() != *field; }, true,
            combo};
}

PageBinding bindText(QLineEdit* edit, StoreField<QString> field)
{
    return {[=] { edit->setText(*field); }, [=] { *field = edit->text(); },
            [=] { return edit->text() != *field; }, true, edit};
}

PageBinding bindTypedText(QLineEdit* edit, StoreField<QString> field)
{
    auto left = std::make_shared<QString>();
    return {[=] {
                edit->setText(*field);
                *left = edit->text();
            },
            [=] {
                *field = edit->text();
                *left = edit->text();
            },
            [=] { return edit->text() != *left; }, true, edit};
}

PageBinding bindIntText(QLineEdit* edit, StoreField<int> field, int scale)
{
    return {[=] { edit->setText(QString::number(*field / scale)); },
            [=] { *field = edit->text().toInt() * scale; },
            [=] { return edit->text().toInt() * scale != *field; }, true, edit};
}

PageBinding bindTime(QTimeEdit* edit, StoreField<QString> field, const QString& format)
{
    return {[=] { edit->setTime(QTime::fromString(*field, format)); },
            [=] { *field = edit->time().toString(format); },
            [=] { return edit->time() != QTime::fromString(*field, format); }, true, edit};
}

PageBinding bindRadioPair(QRadioButton* on, QRadioButton* off, StoreField<bool> field)
{
    return {[=] { (*field ? on : off)->setChecked(true); }, [=] { *field = on->isChecked(); },
            [=] { return on->isChecked() != *field; }, true, on};
}

PageBinding bindPath(QSystemFileEditor* editor, StoreField<QString> field)
{
    return {[=] { editor->SetText(*field); }, [=] { *field = editor->Text(); },
            [=] { return editor->Text() != *field; }, true, editor};
}
