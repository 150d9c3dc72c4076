#include "base/forms/DMGuiLogos.h"

#include "base/forms/YRKProcs.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <memory>

namespace DMGuiLogos {

const char16_t* const cLogoNames[cLogoCount] = {u"fluvon",
                                                u"fluvon_clean",
                                                u"fluvon_clean_white",
                                                u"fluvon_white",
                                                u"Kelvo Software offical",
                                                u"Kelvo Software Short",
                                                u"Kelvo Software",
                                                u"Kelvo"};

const char16_t* const cHeaderNames[cHeaderCount] = {u"fluvon_header", u"fluvon_header_splash",
                                                    u"fluvon_splash", u"fluvon_footer_splash"};

namespace {

std::unique_ptr<TDataModuleLogos> gDataModuleLogos;

const QColor cFluvonBlue(0, 84, 147);
const QColor cFluvonCyan(0, 158, 224);
const QColor cKelvoGrey(88, 88, 90);
const QColor cKelvoOrange(236, 118, 0);

// A size rounded to 4 decimal places, then truncated: tiny errors of the
// division do not cost a pixel.
int32_t FitSize(double Value) {
    return static_cast<int32_t>(std::trunc(std::nearbyint(Value * 1e4) / 1e4));
}

// Three waves across the picture: the product's mark, drawn without any text
// so that it needs no fonts.
void DrawWaves(QPainter& Painter, const QRectF& Area, const QColor& Color, qreal Width) {
    Painter.setPen(QPen(Color, Width, Qt::SolidLine, Qt::RoundCap));
    Painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        const qreal y = Area.top() + Area.height() * (0.3 + 0.2 * i);
        const qreal a = Area.height() * 0.08;
        QPainterPath path(QPointF(Area.left(), y));
        const qreal step = Area.width() / 4;
        for (int k = 0; k < 4; ++k) {
            const qreal x = Area.left() + k * step;
            path.cubicTo(x + step / 3, y - a, x + 2 * step / 3, y + a, x + step, y);
        }
        Painter.drawPath(path);
    }
}

QImage NewPicture(int Width, int Height) {
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Logo: a rounded badge with the waves; "clean" ones without the badge.
QImage FluvonLogo(int Width, int Height, bool Clean, bool White) {
    QImage image = NewPicture(Width, Height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(1, 1, Width - 2, Height - 2);
    const QColor ink = White ? QColor(Qt::white) : cFluvonBlue;
    if (!Clean) {
        p.setPen(Qt::NoPen);
        p.setBrush(White ? cFluvonBlue : QColor(Qt::white));
        p.drawRoundedRect(area, Height / 5.0, Height / 5.0);
        p.setPen(QPen(ink, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(area, Height / 5.0, Height / 5.0);
    }
    DrawWaves(p, area.adjusted(Height / 4.0, 0, -Height / 4.0, 0), White ? ink : cFluvonCyan,
              std::max(1.5, Height / 12.0));
    return image;
}

// Maker's mark: a grey bar with an orange square; the short form is the square.
QImage KelvoLogo(int Width, int Height, bool Square) {
    QImage image = NewPicture(Width, Height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const qreal side = Height * 0.8;
    const qreal top = (Height - side) / 2;
    p.setBrush(cKelvoOrange);
    p.drawRect(QRectF(top, top, side, side));
    if (!Square) {
        p.setBrush(cKelvoGrey);
        p.drawRect(
            QRectF(top + side * 1.25, Height * 0.35, Width - side * 1.5 - 2 * top, Height * 0.3));
    }
    return image;
}

// Header band: blue to cyan with the waves in white.
QImage Header(int Width, int Height, bool Dark) {
    QImage image = NewPicture(Width, Height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, Width, Height);
    gradient.setColorAt(0, Dark ? cFluvonBlue.darker(130) : cFluvonBlue);
    gradient.setColorAt(1, cFluvonCyan);
    p.fillRect(image.rect(), gradient);
    QColor wave(Qt::white);
    wave.setAlpha(90);
    DrawWaves(p, QRectF(Width * 0.55, 0, Width * 0.45, Height), wave, std::max(1.5, Height / 30.0));
    return image;
}

void AddLogo(TImageCollection& Collection, const QString& Name, const QList<QImage>& Pictures) {
    TImageCollectionItem& item = Collection.Add(Name);
    for (const QImage& picture : Pictures)
        item.AddSourceImage(picture);
}

void Replace(const TCustomSaaSConfiguration& Configuration, TImageCollection& Collection, int Index,
             TECustomGraphics Graphic) {
    if (TImageCollectionItem* item = Collection.Item(Index))
        if (Configuration.AssignCustomImageCollectionItem(*item, Graphic)) item->Change();
}

} // namespace

TRect ProportionalRect(int32_t Width, int32_t Height, const TRect& Rect) {
    // Either side zero (or less) is no picture. The sizes are compared
    // directly: their product overflows for large pictures.
    if (Width <= 0 || Height <= 0) return Rect;
    const int32_t W = Rect.Width();
    const int32_t H = Rect.Height();
    const double ratio = static_cast<double>(Width) / Height;
    int32_t w = 0;
    int32_t h = 0;
    if (Height < Width) {
        w = W;
        h = FitSize(W / ratio);
        if (h > H) {
            h = H;
            w = FitSize(ratio * H);
        }
    } else {
        h = H;
        w = FitSize(ratio * H);
        if (w > W) {
            w = W;
            h = FitSize(W / ratio);
        }
    }
    const int32_t left = Rect.Left + (W - w) / 2;
    const int32_t top = Rect.Top + (H - h) / 2;
    return {left, top, left + w, top + h};
}

TDataModuleLogos* DataModuleLogos() {
    if (!gDataModuleLogos && !YRKProcs::RunningInVCL())
        gDataModuleLogos = std::make_unique<TDataModuleLogos>();
    return gDataModuleLogos.get();
}

void ShowHeaderPicture(TVirtualImage& Image, const QString& Name, bool Proportional) {
    if (TDataModuleLogos* logos = DataModuleLogos())
        Image.SetImageCollection(&logos->ImageCollectionFQHeader());
    Image.OnDraw = &TDataModuleLogos::ImageCollectionFQHeaderDraw;
    Image.SetProportional(Proportional);
    Image.SetImageName(Name);
}

void ShowLogoPicture(TVirtualImage& Image, const QString& Name, bool Proportional) {
    if (TDataModuleLogos* logos = DataModuleLogos())
        Image.SetImageCollection(&logos->ImageCollectionFQLogos());
    Image.SetProportional(Proportional);
    Image.SetImageName(Name);
}

} // namespace DMGuiLogos

using namespace DMGuiLogos;

// ---------------------------------------------------------------- TDataModuleLogos

TDataModuleLogos::TDataModuleLogos() {
    auto name = [](const char16_t* Name) { return QString::fromUtf16(Name); };
    TImageCollection& logos = FImageCollectionFQLogos;
    AddLogo(logos, name(cLogoNames[0]), {FluvonLogo(128, 40, false, false)});
    AddLogo(logos, name(cLogoNames[1]), {FluvonLogo(128, 40, true, false)});
    AddLogo(logos, name(cLogoNames[2]), {FluvonLogo(128, 40, true, true)});
    AddLogo(logos, name(cLogoNames[3]), {FluvonLogo(128, 40, false, true)});
    AddLogo(logos, name(cLogoNames[4]), {KelvoLogo(160, 48, false), KelvoLogo(320, 96, false)});
    AddLogo(logos, name(cLogoNames[5]), {KelvoLogo(96, 32, false), KelvoLogo(192, 64, false)});
    AddLogo(logos, name(cLogoNames[6]), {KelvoLogo(160, 48, false), KelvoLogo(320, 96, false)});
    AddLogo(logos, name(cLogoNames[7]), {KelvoLogo(48, 48, true)});

    TImageCollection& header = FImageCollectionFQHeader;
    AddLogo(header, name(cHeaderNames[0]),
            {Header(460, 90, false), Header(690, 135, false), Header(920, 180, false)});
    AddLogo(header, name(cHeaderNames[1]), {Header(462, 125, false)});
    AddLogo(header, name(cHeaderNames[2]), {Header(462, 462, true)});
    AddLogo(header, name(cHeaderNames[3]), {Header(462, 88, true)});
}

void TDataModuleLogos::CustomizeFluvonHeader() {
    CustomizeFluvonHeader(Fluvon::SaaS::Configuration::SaaSConfiguration());
}

void TDataModuleLogos::CustomizeFluvonHeader(const TCustomSaaSConfiguration& Configuration) {
    Replace(Configuration, FImageCollectionFQHeader, 0, cgFluvonHeader);
    Replace(Configuration, FImageCollectionFQHeader, 1, cgFluvonHeaderSplash);
    Replace(Configuration, FImageCollectionFQHeader, 2, cgFluvonSplashScreen);
    Replace(Configuration, FImageCollectionFQHeader, 3, cgFluvonFooterSplash);
}

void TDataModuleLogos::CustomizeFluvonLogos() {
    CustomizeFluvonLogos(Fluvon::SaaS::Configuration::SaaSConfiguration());
}

void TDataModuleLogos::CustomizeFluvonLogos(const TCustomSaaSConfiguration& Configuration) {
    Replace(Configuration, FImageCollectionFQLogos, 0, cgLogoFluvon);
    Replace(Configuration, FImageCollectionFQLogos, 5, cgLogoKelvoShort);
    Replace(Configuration, FImageCollectionFQLogos, 7, cgLogoKelvoSquare);
}

void TDataModuleLogos::ImageCollectionFQHeaderDraw(const QImage& Source, QPainter& Canvas,
                                                   bool Proportional, const TRect& Rect) {
    if (Rect.Width() <= 0 || Rect.Height() <= 0 || Source.isNull()) return;
    const TRect target =
        Proportional ? ProportionalRect(Source.width(), Source.height(), Rect) : Rect;
    if (target.Width() <= 0 || target.Height() <= 0) return;
    // Scaled in one step with smooth filtering (Qt's best interpolation).
    const QImage scaled = Source.scaled(target.Width(), target.Height(), Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
    Canvas.drawImage(QPoint(target.Left, target.Top), scaled);
}

// ---------------------------------------------------------------- TVirtualImage

TVirtualImage::TVirtualImage(QWidget* AParent) : QWidget(AParent) {}

void TVirtualImage::SetImageCollection(const TImageCollection* Value) {
    if (fImageCollection == Value) return;
    fImageCollection = Value;
    update();
}

void TVirtualImage::SetImageName(const QString& Value) {
    if (fImageName == Value) return;
    fImageName = Value;
    update();
}

void TVirtualImage::SetProportional(bool Value) {
    if (fProportional == Value) return;
    fProportional = Value;
    update();
}

QImage TVirtualImage::Picture() const {
    if (!fImageCollection) return QImage();
    const TImageCollectionItem* item = fImageCollection->Find(fImageName);
    if (!item || item->SourceImages().isEmpty()) return QImage();
    // The largest source serves every size best.
    const QImage* best = &item->SourceImages().first();
    for (const QImage& image : item->SourceImages())
        if (qint64(image.width()) * image.height() > qint64(best->width()) * best->height())
            best = &image;
    return *best;
}

void TVirtualImage::paintEvent(QPaintEvent*) {
    const QImage source = Picture();
    if (source.isNull()) return;
    QPainter painter(this);
    const TRect area = TRect::FromQRect(rect());
    if (OnDraw) {
        OnDraw(source, painter, fProportional, area);
        return;
    }
    const TRect target =
        fProportional ? ProportionalRect(source.width(), source.height(), area) : area;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target.ToQRect(), source);
}

