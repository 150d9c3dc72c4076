#include "modules/substances/SCMsubstances.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/CustomMCMSubstances.h"

#include <utility>

namespace {

// The library's class is known by name as long as the library is loaded.
struct TSubstancesLibraryUnit {
    TSubstancesLibraryUnit() { ClassRegistry::RegisterClass(TSCMsubstances::ClassInfo()); }
    ~TSubstancesLibraryUnit() { ClassRegistry::UnRegisterClass(TSCMsubstances::ClassInfo()); }
} const gUnit;

const QString cDescriptionTag = QStringLiteral("GraphicsDescription");

// The gas input choice "M": a gas is described by its molar mass.
constexpr int32_t cRhoNRiMMolarMass = 2;

} // namespace

TSCMsubstances::TSCMsubstances(QObject* AOwner) : TCustomSCMSubstances(AOwner) {
    auto* main = new TMCMSubstances(this);
    main->setObjectName(QStringLiteral("fMCMSubstances1"));
    SetMainCalcModule(main);
    Init();
    AfterCreate();
}

QString TSCMsubstances::ModuleDescription() const {
    return Rtl::Translate(
        QStringLiteral("Berechnung der druck- und temperaturabhaengigen Stoffwerte"));
}

TMCMSubstances* TSCMsubstances::MCMSubstances1() const {
    return static_cast<TMCMSubstances*>(GetMainCalcModule());
}

void TSCMsubstances::Init() {
    TCustomSCMSubstances::Init();
    // Choices, texts and the properties of the medium itself: a diagram of
    // the substance plots them over neither pressure nor temperature.
    TCalcItem* const hidden[] = {
        ChangePhase(), MessageIfChangePhase(), Fluidname(), ExtFluids(), Concentration(),
        GasMixture(),  LiqMixture(),           Phase(),     GasMedium(), PulpeType(),
        DisplayPhase(), CalculatedPhase(),     SubstanceType(), SaturatedPhase(), UseExtFluid(),
        HumidityType(), RhoNRiM(),             StandardConditions(), TN0(), PN0(),
        ViscosityType(), Eta1(),               Pv1(),       Pl1(),       Rho1(),
        Cf(),          Kappa1(),               Lambda1(),   H1(),        Sigma1(),
        Dhv(),         dHvT(),                 dHvp(),      RhoL(),      RhoV(),
        rhoVp(),       S1(),                   Cp1(),       Tv1(),       Tl1(),
        Ny1(),         Tt(),                   CStar(),     tStar(),     pStar(),
        cfStar(),      rhoStar(),              Description(), Manufacturer(), Formula()};
    if (TMainCalcModule* m = GetMainCalcModule()) m->HideInGraphics(hidden);
    Storno();
}

void TSCMsubstances::Storno() {
    TCustomSCMSubstances::Storno();
    ChangePhase()->SetChecked(true);
    MessageIfChangePhase()->SetChecked(false);
    GasMedium()->SetSwitchStatus(0);
    HumidityType()->SetSwitchStatus(0);
    PulpeType()->SetSwitchStatus(0);
    RhoNRiM()->SetSwitchStatus(cRhoNRiMMolarMass);
    ViscosityType()->SetSwitchStatus(0);
}

void TSCMsubstances::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TCustomSCMSubstances::SaveToTag(AFile, ATag);
    const tGraphicsDescription* d = GraphicsDescription();
    if (!d || !AFile || !ATag) return;
    TQorBinaryTag* tag = ATag->FindFirstTag(cDescriptionTag, nullptr, true, true);
    // The ranges of an earlier save would otherwise stay beside the current ones.
    tag->Clear();
    AFile->AddStrAttr(tag, QStringLiteral("XParameter"), d->XParameter());
    AFile->AddStrAttr(tag, QStringLiteral("YParameter"), d->YParameter());
    AFile->AddStrAttr(tag, QStringLiteral("ZParameter"), d->ZParameter());
    const std::pair<const char*, Extended> ranges[] = {
        {"MinX", d->MinX()}, {"MaxX", d->MaxX()}, {"MinZ", d->MinZ()}, {"MaxZ", d->MaxZ()}};
    for (const auto& [name, value] : ranges)
        if (MathUtil::IsAvail(value)) AFile->AddExtendedAttr(tag, QLatin1String(name), value);
}

void TSCMsubstances::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TCustomSCMSubstances::LoadFromTag(AFile, ATag);
    tGraphicsDescription* d = GraphicsDescription();
    if (!d || !AFile || !ATag) return;
    TQorBinaryTag* tag = ATag->FindFirstTag(cDescriptionTag, nullptr, false, true);
    const auto text = [&](const char* Name) {
        return tag ? AFile->AttributeAsString(tag, QLatin1String(Name), QString()) : QString();
    };
    const auto value = [&](const char* Name) {
        return tag ? AFile->AttributeAsFloat(tag, QLatin1String(Name), MathUtil::NA())
                   : MathUtil::NA();
    };
    d->SetXParameter(text("XParameter"));
    d->SetYParameter(text("YParameter"));
    d->SetZParameter(text("ZParameter"));
    d->SetMinX(value("MinX"));
    d->SetMaxX(value("MaxX"));
    d->SetMinZ(value("MinZ"));
    d->SetMaxZ(value("MaxZ"));
}

const TClassInfo* TSCMsubstances::ClassInfo() {
    static const TClassInfo info{
        QStringLiteral("TSCMsubstances"), nullptr,
        [](QObject* Owner) -> QObject* { return new TSCMsubstances(Owner); }};
    return &info;
}
