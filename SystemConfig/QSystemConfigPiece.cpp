#include "QSystemConfigPiece.h"
#include "ui_QSystemConfigPiece.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// The widest the label column grows: the page is some 520 pixels wide.
const int kLabelColumnWidth = 180;

// Walks the rows that start at the left edge of what holds them: containers and vertical
// boxes pass their rows on, a grid its column 0, a horizontal row its first item.
void CollectFieldLabels(QLayoutItem* item, QVector<QLabel*>& labels);

void CollectFieldLabels(QLayout* layout, QVector<QLabel*>& labels)
{
    if (!layout)
        return;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            if (column != 0)
                continue;
            if (auto* label = qobject_cast<QLabel*>(grid->itemAt(i)->widget()))
                labels << label;
            else
                CollectFieldLabels(grid->itemAt(i), labels);
        }
        return;
    }
    auto* box = qobject_cast<QBoxLayout*>(layout);
    if (!box)
        return;
    const bool vertical =
        box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop;
    for (int i = 0; i < box->count(); ++i) {
        QLayoutItem* item = box->itemAt(i);
        if (vertical) {
            CollectFieldLabels(item, labels);
        } else if (!item->spacerItem()) {
            // Only a label that names what follows it; a row that starts with a control has no label.
            if (auto* label = qobject_cast<QLabel*>(item->widget()); label && i + 1 < box->count())
                labels << label;
            return;
        }
    }
}

void CollectFieldLabels(QLayoutItem* item, QVector<QLabel*>& labels)
{
    if (!item)
        return;
    if (QLayout* layout = item->layout()) {
        CollectFieldLabels(layout, labels);
        return;
    }
    // A label on a line of its own is a heading or a note, not a field's name.
    if (QWidget* widget = item->widget())
        CollectFieldLabels(widget->layout(), labels);
}

// Text buttons in one column of a grid share one width: the widest one's.
void EvenButtonColumns(QWidget* page)
{
    const QList<QGridLayout*> grids = page->findChildren<QGridLayout*>();
    for (QGridLayout* grid : grids) {
        QHash<int, QVector<QPushButton*>> columns;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            auto* button = qobject_cast<QPushButton*>(grid->itemAt(i)->widget());
            if (button && columnSpan == 1 && !button->text().isEmpty())
                columns[column] << button;
        }
        for (const QVector<QPushButton*>& buttons : qAsConst(columns)) {
            int widest = 0;
            for (QPushButton* button : buttons)
                widest = std::max(widest, button->sizeHint().width());
            for (QPushButton* button : buttons)
                button->setMinimumWidth(widest);
        }
    }
}

} // namespace

QSystemConfigPiece::QSystemConfigPiece(QWidget* parent) : QWidget(parent), ui(new Ui::QSystemConfigPiece)
{
    ui->setupUi(this);
    connect(ui->btnRestoreDefaults, &QPushButton::clicked, this, &QSystemConfigPiece::RestoreDefaultsClicked);
}

QSystemConfigPiece::~QSystemConfigPiece()
{
    delete ui;
}

void QSystemConfigPiece::SetHeader(const QString& text)
{
    ui->lblHeader->setText(text);
    ui->btnRestoreDefaults->setAccessibleName(tr("Restore Defaults: %1").arg(text));
}

QString QSystemConfigPiece::Header() const
{
    return ui->lblHeader->text();
}

void QSystemConfigPiece::SetRestoreOffered(bool offered)
{
    ui->btnRestoreDefaults->setVisible(offered);
}

void QSystemConfigPiece::SetPage(QWidget* page)
{
    if (!page || m_page)
        return;
    m_page = page;
    ui->layout->addWidget(page);
    EvenButtonColumns(page);
}

QVector<QLabel*> QSystemConfigPiece::FieldLabels() const
{
    QVector<QLabel*> labels;
    if (m_page)
        CollectFieldLabels(m_page->layout(), labels);
    return labels;
}

void QSystemConfigPiece::AlignLabelColumns(const QVector<QSystemConfigPiece*>& pieces)
{
    QVector<QLabel*> labels;
    for (const QSystemConfigPiece* piece : pieces)
        labels += piece->FieldLabels();
    int widest = 0;
    for (QLabel* label : qAsConst(labels)) {
        label->ensurePolished();
        widest = std::max(widest, label->sizeHint().width());
    }
    // Longer names take two lines, so that the fields keep room for their lists and notes.
    widest = std::min(widest, kLabelColumnWidth);
    for (QLabel* label : qAsConst(labels)) {
        if (label->sizeHint().width() > widest)
            label->setWordWrap(true);
        label->setFixedWidth(widest);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}
