/*
 * Shows a list of text lines in a dialog that its close button accepts.
 */
#include "QSettingsChangesView.h"
#include "ui_QSettingsChangesView.h"

#include <QPushButton>

QSettingsChangesView::QSettingsChangesView(QWidget* parent)
    : QDialog(parent), ui(new Ui::QSettingsChangesView)
{
    ui->setupUi(this);
    connect(ui->btnCloseChanges, &QPushButton::clicked, this, &QDialog::accept);
}

QSettingsChangesView::~QSettingsChangesView()
{
    delete ui;
}

void QSettingsChangesView::SetLines(const QStringList& lines)
{
    // Each call replaces the whole list; the first line, if there is one, becomes current.
    ui->listChanges->clear();
    ui->listChanges->addItems(lines);
    if (ui->listChanges->count() > 0)
        ui->listChanges->setCurrentRow(0);
}
