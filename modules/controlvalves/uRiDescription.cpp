#include "modules/controlvalves/uRiDescription.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkDecl.h"

namespace {

// Share of the index above which a part counts as relevant.
constexpr Extended cRelevantShare = 0.1L;

constinit const TResourceString rsAntiCav{u"rsAntiCav", u"Anti-Cav"};
constinit const TResourceString rsLowNoise{u"rsLowNoise", u"Schallarm"};

bool Relevant(const tRiItem& Item) { return Item.Active && Item.Amount > cRelevantShare; }

} // namespace

bool tRiDescription::IsRelevant(teRiIndexes Index) const { return Relevant(FRiItems[Index]); }

bool tRiDescription::IsRelevant(teRigIndexes Index) const { return Relevant(FRigItems[Index]); }

QString tRiDescription::GetPerpetrators(Extended Threshold) const {
    if (MathUtil::IsNA(FRi) || FRi == 0) return {};
    tRiInfos info;
    info.Liquid = Liquid;
    info.RiValue = FRi;
    info.RiItems = FRiItems;
    info.RigItems = FRigItems;
    return tReliability::BuildRiItemsString(info, Threshold);
}

QString tRiDescription::GetValveSuggOptionAsString() const {
    if (fSuggHardClass == haNA || fSuggHardClass == haNotHardened) return {};
    return Rtl::Translate(QString::fromUtf16(BasicDecl::cCVHardClass[fSuggHardClass]));
}

QString tRiDescription::GetValveSuggestionAsString() const {
    QString text;
    if (Liquid) {
        if (IsRelevant(riCDAM))
            text = rsAntiCav();
        else if (IsRelevant(riSPL))
            text = rsLowNoise();
    } else if (IsRelevant(rigSPL)) {
        text = rsLowNoise();
    }
    auto prepend = [&text](const QString& Part) {
        text = text.isEmpty() ? Part : Part + QStringLiteral(", ") + text;
    };
    if (fSuggHardClass > haNotHardened)
        prepend(Rtl::Translate(QString::fromUtf16(BasicDecl::cCVHardClass[fSuggHardClass])));
    prepend(Rtl::Translate(QString::fromUtf16(BasicDecl::cCvValveClass[fSuggValveClass])));
    return text;
}

tRiOutputParameter::tRiOutputParameter(QObject* AOwner)
    : TOutputParameter(AOwner), fRiDescription(std::make_unique<tRiDescription>()) {}

tRiOutputParameter::tRiOutputParameter(QObject* AOwner, TQuantity Quantity)
    : TOutputParameter(AOwner, Quantity), fRiDescription(std::make_unique<tRiDescription>()) {}

tRiOutputParameter::~tRiOutputParameter() = default;

const TClassInfo* tRiOutputParameter::ClassInfo() {
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<tRiOutputParameter>(TOutputParameter::ClassInfo());
    return &info;
}
