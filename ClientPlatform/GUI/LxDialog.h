/*
 * Declares a dialog whose title bar and content area are child widgets, and the mouse handlers
 * that let the operator drag it.
 */
#pragma once

#include "HarrierDeskClientExport.h"

#include <QDialog>

class QLabel;
class QPushButton;

// Frameless dialog with the toolkit's own title bar; owners build their content into
// GetCentralWidget().
class HDCLIENT_EXPORT LxDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LxDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QWidget* GetCentralWidget() const { return m_central; }
    // Hiding the bar also takes away the close button and dragging.
    void SetTitleHide(bool hide);
    void SetTitle(const QString& title);

protected slots:
    // The title bar's close button.
    virtual void OnCloseBtmClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The constructor creates these four widgets; Qt's parent chain frees them.
    QWidget* m_titleBar = nullptr;
    QLabel* m_titleLabel = nullptr;
    QPushButton* m_closeButton = nullptr;
    QWidget* m_central = nullptr;
    // From the window's top-left corner to the pressed point; meaningful only while m_dragging is
    // true.
    QPoint m_dragOffset;
    bool m_dragging = false;
};
