/*
 * Declares a styled item delegate that overrides only painting, so editors, size hints and display
 * text stay with the base class.
 */
#pragma once

#include "HarrierDeskClientExport.h"

#include <QStyledItemDelegate>

// Item delegate that draws no focus frame.
class HDCLIENT_EXPORT QNoFocusItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit QNoFocusItemDelegate(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
