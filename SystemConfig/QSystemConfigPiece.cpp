#include "QSystemConfigPiece.h"
#include "ui_QSystemConfigPiece.h"

QSystemConfigPiece::QSystemConfigPiece(QWidget* parent) : QWidget(parent), ui(new Ui::QSystemConfigPiece)
{
    ui->setupUi(this);
}

QSystemConfigPiece::~QSystemConfigPiece()
{
    delete ui;
}

void QSystemConfigPiece::SetHeader(const QString& text)
{
    ui->lblHeader->setText(text);
}

void QSystemConfigPiece::SetPage(QWidget* page)
{
    if (!page || m_page)
        return;
    m_page = page;
    ui->layout->addWidget(page);
}
