#pragma once

#include "SystemConfigUIExport.h"

#include <QWidget>

namespace Ui {
class QSystemConfigPiece;
}

// The section frame around one settings page: a header line above the page.
class SYSTEMCONFIGUI_EXPORT QSystemConfigPiece : public QWidget
{
    Q_OBJECT
public:
    explicit QSystemConfigPiece(QWidget* parent = nullptr);
    ~QSystemConfigPiece() override;

    void SetHeader(const QString& text);
    // Takes the first page given; later calls leave it in place.
    void SetPage(QWidget* page);
    QWidget* Page() const { return m_page; }

private:
    Ui::QSystemConfigPiece* ui;
    QWidget* m_page = nullptr;
};
