#pragma once

#include "SystemConfigUIExport.h"

#include <QVector>
#include <QWidget>

class QLabel;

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

    // The title, which also names the section's "Restore Defaults" button to a screen reader.
    void SetHeader(const QString& text);
    // Whether the header offers "Restore Defaults": only for a page that can show a record.
    void SetRestoreOffered(bool offered);
    QString Header() const;
    // Takes the first page given; later calls leave it in place.
    void SetPage(QWidget* page);
    QWidget* Page() const { return m_page; }

    // The labels that name a field at the page's left: column 0 of a grid, or the first item
    // of a row.
    QVector<QLabel*> FieldLabels() const;
    // Gives every field label of the pieces the width of the widest, so that the fields of all
    // pages start at one x.
    static void AlignLabelColumns(const QVector<QSystemConfigPiece*>& pieces);

signals:
    void RestoreDefaultsClicked();

private:
    Ui::QSystemConfigPiece* ui;
    QWidget* m_page = nullptr;
};
