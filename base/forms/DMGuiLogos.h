// The product's logos and header pictures as named image collections, which a
// hosted-service configuration may replace, the drawing of header pictures
// fitted into their place, and the image control that shows a collection item.
#pragma once

#include "base/forms/ImageCollection.h"
#include "base/rtl/Types.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class QPainter;
class TCustomSaaSConfiguration;

class TDataModuleLogos {
public:
    // Fills both collections with the product's artwork.
    TDataModuleLogos();
    TDataModuleLogos(const TDataModuleLogos&) = delete;
    TDataModuleLogos& operator=(const TDataModuleLogos&) = delete;

    // "fluvon" ... "Kelvo" (see DMGuiLogos::cLogoNames).
    TImageCollection& ImageCollectionFQLogos() { return FImageCollectionFQLogos; }
    const TImageCollection& ImageCollectionFQLogos() const { return FImageCollectionFQLogos; }
    // "fluvon_header", "fluvon_header_splash", "fluvon_splash", "fluvon_footer_splash".
    TImageCollection& ImageCollectionFQHeader() { return FImageCollectionFQHeader; }
    const TImageCollection& ImageCollectionFQHeader() const { return FImageCollectionFQHeader; }

    // Header items 0 to 3 by the configured header, header-splash, splash and
    // footer pictures, each only when configured; the process's configuration
    // when none is given.
    void CustomizeFluvonHeader();
    void CustomizeFluvonHeader(const TCustomSaaSConfiguration& Configuration);
    // Logo items 0, 5 and 7 by the configured logos, each only when configured.
    void CustomizeFluvonLogos();
    void CustomizeFluvonLogos(const TCustomSaaSConfiguration& Configuration);

    // Draws Source into Rect of Canvas, fitted (Proportional) or filling it,
    // with smooth scaling; nothing for an empty rectangle or a null picture.
    static void ImageCollectionFQHeaderDraw(const QImage& Source, QPainter& Canvas,
                                            bool Proportional, const TRect& Rect);

private:
    TImageCollection FImageCollectionFQLogos;
    TImageCollection FImageCollectionFQHeader;
};

// The platform's virtual image: shows the collection item of that name in the
// control's size, looked up when painted, so a replaced picture shows at once.
class TVirtualImage : public QWidget {
    Q_OBJECT

public:
    using TDrawEvent = std::function<void(const QImage& Source, QPainter& Canvas, bool Proportional,
                                          const TRect& Rect)>;

    explicit TVirtualImage(QWidget* AParent = nullptr);

    const TImageCollection* ImageCollection() const { return fImageCollection; }
    void SetImageCollection(const TImageCollection* Value);
    QString ImageName() const { return fImageName; }
    void SetImageName(const QString& Value);
    bool Proportional() const { return fProportional; }
    void SetProportional(bool Value);
    // The picture as the control paints it now (null when there is none).
    QImage Picture() const;

    // Draws in place of the plain stretch (the collection's drawing handler).
    TDrawEvent OnDraw;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    const TImageCollection* fImageCollection = nullptr;
    QString fImageName;
    bool fProportional = false;
};

namespace DMGuiLogos {

inline constexpr int cLogoCount = 8;
inline constexpr int cHeaderCount = 4;
extern const char16_t* const cLogoNames[cLogoCount];
extern const char16_t* const cHeaderNames[cHeaderCount];

// Where a picture of Width x Height goes when fitted into Rect keeping its
// proportions (enlarged as well), centred; Rect itself for an empty picture.
TRect ProportionalRect(int32_t Width, int32_t Height, const TRect& Rect);

// The module, created with the application and freed when the library is
// unloaded; nullptr inside a form designer.
TDataModuleLogos* DataModuleLogos();

// A virtual image of the header collection, drawn by its handler.
void ShowHeaderPicture(TVirtualImage& Image, const QString& Name, bool Proportional);
// A virtual image of the logo collection.
void ShowLogoPicture(TVirtualImage& Image, const QString& Name, bool Proportional);

} // namespace DMGuiLogos
