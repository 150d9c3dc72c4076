#include "shared/dialogs/fAboutFluvon.h"

#include "base/forms/YRKProcs.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TFormAboutFluvon::TFormAboutFluvon(QWidget* AOwner) : TFormAbout(AOwner) {
    setObjectName(QStringLiteral("FormAboutFluvon"));
    YRKProcs::GetFLUVONVersion(fVersionNo, fReleaseNo, fBuildNo);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(Rtl::Translate(QStringLiteral("Info ueber Fluvon")), this);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    layout->addWidget(header);
    LabelVersion = new QLabel(Rtl::Format(Rtl::Translate(QStringLiteral("Version %s (Build %s)")),
                                          {fVersionNo, fReleaseNo}),
                              this);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    layout->addWidget(LabelVersion);
    layout->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
