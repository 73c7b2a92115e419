#pragma once

#include "HarrierDeskClientExport.h"

#include <QProxyStyle>

namespace UICommonMdl {

// The application's style with the edges of fields, lists, check boxes, radio buttons and
// buttons in the palette's Mid colour, so that a skin can make them stand out from its pages.
// Fusion, the style on Linux, draws those edges a shade darker than the window colour, which
// on a dark page can never be seen; it is handed a window colour from which that shade comes
// out as Mid. Styles that draw edges of their own (the native ones) keep them.
class HDCLIENT_EXPORT LxSkinStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Over the style named (a QStyleFactory key); the default one when empty.
    explicit LxSkinStyle(const QString& baseKey = QString());

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

    // The window colour from which Fusion's edge shade comes out as the palette's Mid.
    static QColor EdgeSource(const QPalette& palette);
};

} // namespace UICommonMdl
