// The splash screen shown while the automation server starts and loads its
// databases; a customisation library may bring its own picture.
#pragma once

#include "base/forms/fStartFluvon.h"

#include <QPointer>

class QImage;
class QLabel;
class TCustomSaaSConfiguration;
class TVirtualImage;

class TFormFLUVONSplash : public TFormInitFQModul {
    Q_OBJECT

public:
    // An independent top-level window; AOwner only frees it.
    Q_INVOKABLE explicit TFormFLUVONSplash(QWidget* AOwner = nullptr);

    bool PoweredByFLUVON() const;
    void SetPoweredByFLUVON(bool Value);

    // Picture in place of the designed splash, the window taking its size;
    // done at creation with the customisation library's splash picture.
    void ApplySplashPicture(const QImage& Picture);
    // The configured font colours; done at creation with the process's
    // configuration when customisation is on.
    void ApplyCustomization(const TCustomSaaSConfiguration& Configuration);

    TVirtualImage* SplashImage = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* LabelPoweredByFLUVON = nullptr;
    QLabel* cxLabelVersion = nullptr;
    QLabel* LabelCopyright = nullptr;
    QLabel* LabelRights = nullptr;

private:
    void FormCreate();
};

namespace fSplashFluvon {

// The splash screen of the program while it is shown.
extern QPointer<TFormFLUVONSplash> FormFLUVONSplash;

} // namespace fSplashFluvon
