#include "LxSkinStyle.h"

#include <QStyleOption>

namespace UICommonMdl {

namespace {

// Fusion draws an edge with the window colour darker by this factor.
const int kFusionEdgeFactor = 140;

// Draws with a copy of the option whose window colour gives the skin's edge; false when the
// option is not of that type.
template <typename Option, typename Draw> bool DrawWithEdge(const QStyleOption* option, Draw draw)
{
    const auto* typed = qstyleoption_cast<const Option*>(option);
    if (!typed)
        return false;
    Option copy(*typed);
    const QColor source = LxSkinStyle::EdgeSource(copy.palette);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        copy.palette.setColor(group, QPalette::Window, source);
    draw(&copy);
    return true;
}

} // namespace

LxSkinStyle::LxSkinStyle(const QString& baseKey) : QProxyStyle(baseKey) {}

QColor LxSkinStyle::EdgeSource(const QPalette& palette)
{
    // lighter() keeps the hue and brightens the value exactly while it stays below 255: the
    // skins' Mid colours are well below that.
    return palette.color(QPalette::Mid).lighter(kFusionEdgeFactor);
}

void LxSkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    const auto base = [&](const QStyleOption* edged) {
        QProxyStyle::drawPrimitive(element, edged, painter, widget);
    };
    switch (element) {
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton:
    case PE_PanelButtonCommand:
        if (DrawWithEdge<QStyleOptionButton>(option, base))
            return;
        break;
    case PE_FrameLineEdit:
        if (DrawWithEdge<QStyleOptionFrame>(option, base))
            return;
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void LxSkinStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const
{
    const auto base = [&](const QStyleOptionComplex* edged) {
        QProxyStyle::drawComplexControl(control, edged, painter, widget);
    };
    if (control == CC_SpinBox && DrawWithEdge<QStyleOptionSpinBox>(option, base))
        return;
    if (control == CC_ComboBox && DrawWithEdge<QStyleOptionComboBox>(option, base))
        return;
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

} // namespace UICommonMdl
