#include "core/windows/fAbout.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Translate.h"

namespace fAbout {
TFormAbout* FormAbout = nullptr;

QString HomepageAddress() {
    return QStringLiteral("http://") + Rtl::Translate(QString::fromUtf16(BasicDecl::cHomePage));
}
} // namespace fAbout

TFormAbout::TFormAbout(QWidget* AOwner) : TFormMinMax(AOwner) {
    setWindowTitle(Rtl::Translate(QStringLiteral("Info ueber Fluvon")));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);
    resize(424, 287);
    setMinimumSize(440, 270);
    QFont f(QStringLiteral("Segoe UI"));
    f.setPixelSize(12);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    SetKeyPreview(true);
}

void TFormAbout::ShowHomepage(QWidget* Control) {
    if (!Control) return;
    YRKProcs::ShowWebPage(Control->window(), fAbout::HomepageAddress());
}
