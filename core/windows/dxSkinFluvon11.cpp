#include "core/windows/dxSkinFluvon11.h"

#include "base/forms/GraphicProc.h"

#include <QGuiApplication>

namespace {

QColor Role(TEFQColorIndicator Indicator, int32_t Index = 0) {
    return GraphicProc::ToQColor(GraphicProc::ColorToRGB(GraphicProc::GetFQColor(Indicator, Index)));
}

// Registered while the library is loaded; the manager may already be gone
// when the library is unloaded at the end of the process.
struct TRegistration {
    TRegistration() {
        if (auto* manager = cxLookAndFeelPainters::cxLookAndFeelPaintersManager())
            manager->Register(std::make_unique<TdxSkinFluvon11Painter>());
    }
    ~TRegistration() {
        if (auto* manager = cxLookAndFeelPainters::cxLookAndFeelPaintersManager())
            manager->Unregister(QStringLiteral("Fluvon11"));
    }
};
const TRegistration cRegistration;

} // namespace

QPalette TdxSkinFluvon11Painter::Palette() const {
    QPalette palette = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                           ? QGuiApplication::palette()
                           : QPalette();
    palette.setColor(QPalette::Window, Role(cciColoredBg));
    palette.setColor(QPalette::Button, Role(cciToolButton1));
    palette.setColor(QPalette::Highlight, Role(cciHighlightCaption1));
    palette.setColor(QPalette::HighlightedText, Role(cciHighLightCaptionFont));
    palette.setColor(QPalette::Mid, Role(cciFrame));
    palette.setColor(QPalette::AlternateBase, Role(cciGrayedBg));
    return palette;
}

QString TdxSkinFluvon11Painter::StyleSheet() const {
    const auto name = [](TEFQColorIndicator Indicator, int32_t Index = 0) {
        return Role(Indicator, Index).name();
    };
    return QStringLiteral(
               "QMenuBar, QToolBar { background: %1; }\n"
               "QMenuBar::item { background: %2; color: %3; }\n"
               "QMenuBar::item:selected, QMenu::item:selected { background: %4; color: %5; }\n"
               "QToolButton { background: %6; }\n"
               "QToolButton:hover { background: %7; }\n"
               "QGroupBox { border: 1px solid %8; }\n")
        .arg(name(cciToolButton2), name(cciInactiveMenuCaption1),
             name(cciInactiveMenuCaptionFont), name(cciHighlightMenuCaption1),
             name(ccIHighlightMenuCaptionFont), name(cciToolButton1), name(cciActiveMenuCaption1),
             name(cciFrame));
}
