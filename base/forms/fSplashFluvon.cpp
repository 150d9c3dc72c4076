/*
 * Builds the splash window by filling the inner panel of its base form with a picture and placing
 * labels and images on top at fixed, scaled coordinates. Construction goes from the designed look
 * to the customised one: FormCreate runs last and may replace the picture, the window size and the
 * text colours. Both customisations are optional, and a failure thrown as Exception does not stop
 * the splash from being created.
 */
#include "base/forms/fSplashFluvon.h"

#include "base/forms/DMGuiLogos.h"
#include "base/forms/GraphicProc.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/Exceptions.h"
#include "base/settings/UCustomizeFluvon.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace fSplashFluvon {

QPointer<TFormFLUVONSplash> FormFLUVONSplash;

} // namespace fSplashFluvon

namespace {

const QColor cNoticeGrey(128, 128, 128);

void SetTextColor(QWidget* Widget, const QColor& Color) {
    QPalette palette = Widget->palette();
    palette.setColor(QPalette::WindowText, Color);
    Widget->setPalette(palette);
}

QLabel* NewLabel(QWidget* Parent, const QString& Name, const QString& Text, int Pixels,
                 const TFormMinMax& Form) {
    auto* label = new QLabel(Text, Parent);
    label->setObjectName(Name);
    label->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(Form.Scale(Pixels));
    label->setFont(font);
    return label;
}

QLabel* NewImage(QWidget* Parent, const QString& Name, bool Stretch) {
    auto* image = new QLabel(Parent);
    image->setObjectName(Name);
    image->setScaledContents(Stretch);
    image->setAlignment(Qt::AlignCenter);
    image->hide();
    return image;
}

} // namespace

TFormFLUVONSplash::TFormFLUVONSplash(QWidget* AOwner) : TFormInitFQModul(nullptr) {
    setObjectName(QStringLiteral("FormFLUVONSplash"));
    setWindowTitle(QStringLiteral("FLUVON"));
    // The owner is not handed on as parent; this connection ties the lifetime to it instead. With
    // an owner the splash must be allocated with new, as it is deleted here. If the splash goes
    // first, the connection goes with it.
    if (AOwner) connect(AOwner, &QObject::destroyed, this, [this] { delete this; });

    // The splash picture fills the inner panel; everything else lies on it.
    QVBoxLayout* inner = InnerLayout();
    // takeAt hands over the layout item, which has to be deleted here. The widgets themselves are
    // not deleted with it; LabelSearch is given its place by hand further down.
    while (QLayoutItem* item = inner->takeAt(0))
        delete item;
    inner->setContentsMargins(0, 0, 0, 0);
    SplashImage = new TVirtualImage(Panel2);
    SplashImage->setObjectName(QStringLiteral("SplashImage"));
    DMGuiLogos::ShowHeaderPicture(*SplashImage, QStringLiteral("fluvon_splash"), false);
    inner->addWidget(SplashImage);

    // These widgets are in no layout, so they need explicit places. The numbers belong to the 462
    // by 462 design and go through Scale.
    Image1 = NewImage(Panel2, QStringLiteral("Image1"), false);
    Image1->setGeometry(0, 0, Scale(105), Scale(105));
    Image2 = NewImage(Panel2, QStringLiteral("Image2"), true);
    Image2->setGeometry(Scale(51), Scale(374), Scale(358), Scale(76));
    Image3 = NewImage(Panel2, QStringLiteral("Image3"), true);
    Image3->setGeometry(Scale(390), Scale(10), Scale(60), Scale(57));

    LabelPoweredByFLUVON = NewLabel(Panel2, QStringLiteral("LabelPoweredByFLUVON"),
                                    QStringLiteral("powered by FLUVON"), 12, *this);
    SetTextColor(LabelPoweredByFLUVON, cNoticeGrey);
    LabelPoweredByFLUVON->setGeometry(Scale(10), Scale(430), Scale(200), Scale(20));
    LabelPoweredByFLUVON->hide();

    LabelSearch->setGeometry(Scale(10), Scale(231), Scale(440), Scale(64));
    QFont searchFont = LabelSearch->font();
    searchFont.setPixelSize(Scale(15));
    LabelSearch->setFont(searchFont);
    LabelSearch->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    cxLabelVersion =
        NewLabel(Panel2, QStringLiteral("cxLabelVersion"), QStringLiteral("Version 11"), 12, *this);
    cxLabelVersion->setGeometry(Scale(10), Scale(300), Scale(100), Scale(28));
    LabelCopyright =
        NewLabel(Panel2, QStringLiteral("LabelCopyright"),
                 QStringLiteral("\u00A9 Kelvo GmbH. Alle Rechte vorbehalten."), 9, *this);
    LabelCopyright->setGeometry(Scale(120), Scale(300), Scale(330), Scale(14));
    LabelRights =
        NewLabel(Panel2, QStringLiteral("LabelRights"),
                 QStringLiteral("Dieses Programm ist urheberrechtlich gesch\u00FCtzt."), 9, *this);
    LabelRights->setGeometry(Scale(120), Scale(314), Scale(330), Scale(14));
    for (QLabel* notice : {LabelCopyright, LabelRights})
        SetTextColor(notice, cNoticeGrey);
    // SplashImage was created after the widgets of the base form and would cover LabelSearch
    // without this. Each raise goes to the top, so the list runs from bottom to top: Image1 comes
    // first because it may later hold a picture as large as the window, and the texts have to stay
    // above it.
    for (QWidget* w : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Image2),
                       static_cast<QWidget*>(Image3), static_cast<QWidget*>(LabelPoweredByFLUVON),
                       static_cast<QWidget*>(LabelSearch), static_cast<QWidget*>(cxLabelVersion),
                       static_cast<QWidget*>(LabelCopyright), static_cast<QWidget*>(LabelRights)})
        w->raise();

    AddDragHandles({SplashImage, Image1, Image2, Image3, LabelPoweredByFLUVON, cxLabelVersion,
                    LabelCopyright, LabelRights});
    // Must come before FormCreate, because a custom picture resizes the window there and this call
    // would undo it.
    resize(Scale(462), Scale(462));
    TranslateForm();
    FormCreate();
}

void TFormFLUVONSplash::FormCreate() {
    // Two separate blocks, so a failing picture does not keep the configured colours from being
    // applied.
    try {
        if (const QImage* picture = UCustomizeFluvon::CustomizeFluvon().SplashFluvonPng())
            ApplySplashPicture(*picture);
    } catch (const Exception&) {
        // A faulty customisation library leaves the designed splash.
    }
    try {
        const TCustomSaaSConfiguration& configuration =
            Fluvon::SaaS::Configuration::SaaSConfiguration();
        if (configuration.UseCustomization()) ApplyCustomization(configuration);
    } catch (const Exception&) {
        // Without a configuration the designed colours stay.
    }
}

// Shows the picture in its own pixels, without Scale: one of 600 by 400 asks for a window of 600
// by 400. The labels keep their places. A null picture is turned away before anything is hidden,
// so the designed splash stays whole.
void TFormFLUVONSplash::ApplySplashPicture(const QImage& Picture) {
    if (Picture.isNull()) return;
    Image2->hide();
    Image3->hide();
    SplashImage->hide();
    Image1->setPixmap(QPixmap::fromImage(Picture));
    Image1->setGeometry(0, 0, Picture.width(), Picture.height());
    resize(Picture.size());
    Image1->show();
}

void TFormFLUVONSplash::ApplyCustomization(const TCustomSaaSConfiguration& Configuration) {
    int32_t color = 0;
    if (Configuration.AssignCustomColor(color, ccSplashScreenFontMain))
        SetTextColor(LabelSearch, GraphicProc::ToQColor(color));
    if (Configuration.AssignCustomColor(color, ccSplashScreenFontVersion))
        SetTextColor(cxLabelVersion, GraphicProc::ToQColor(color));
    // One configured colour serves all three small texts and replaces the grey from the
    // constructor.
    if (Configuration.AssignCustomColor(color, ccSplashScreenFontCopyright))
        for (QLabel* label : {LabelCopyright, LabelRights, LabelPoweredByFLUVON})
            SetTextColor(label, GraphicProc::ToQColor(color));
}

bool TFormFLUVONSplash::PoweredByFLUVON() const {
    // isHidden reports the label's own setting, so the answer also holds before the splash is
    // shown.
    return !LabelPoweredByFLUVON->isHidden();
}

void TFormFLUVONSplash::SetPoweredByFLUVON(bool Value) {
    LabelPoweredByFLUVON->setVisible(Value);
}
