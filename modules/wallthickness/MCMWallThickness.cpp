#include "modules/wallthickness/MCMWallThickness.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Translate.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/uSwitchValues.h"
#include "modulebase/UDBMaterialInterface.h"

#include <array>

using CalcItemAids::Make;
using MathUtil::IsAvail;

namespace {

// Below this pressure (bar) a pipe under internal pressure is implausible.
constexpr Extended cMinPressure = 0.9L;
// The two time bases of the creep strength (h) and the lifetime up to which
// the shorter one is chosen.
constexpr Extended cLongLife = 200000, cShortLife = 100000, cShortLifeLimit = 150000;

QString Text(const char16_t* Caption) {
    return QString::fromUtf16(Caption);
}

} // namespace

TMCMWallThickness::TMCMWallThickness(QObject* AOwner) : TCustomMCMMaterial(AOwner) {
#define WTM_ITEM(Name, Kind, Quantity, Short, Caption)                                             \
    f##Name = Make<WTM_CLASS_##Kind>(this, Quantity);                                              \
    if (*(Caption)) f##Name->SetCaption(Text(Caption));                                            \
    if (*(Short)) f##Name->SetShortCaption(Text(Short));
#include "modules/wallthickness/MCMWallThicknessItems.h"
#undef WTM_ITEM
    using namespace BasicDecl;
    uSwitchValues::AssignCaptions(fPhase, CPhase);
    fPhase->SetVisibleIndexes(TVisibleSwitchIndexes{phLiquid, phVapour, phGas});
    uSwitchValues::AssignCaptions(fEnterDi, CEnterDiWall);
    uSwitchValues::AssignCaptions(fNorm, CWTNorm);
    uSwitchValues::AssignCaptions(fLoad, CWTLoad);
    uSwitchValues::AssignCaptions(fPipes, CWTPipes);
    uSwitchValues::AssignCaptions(fStressCycle, CWTStressCycle);
    uSwitchValues::AssignCaptions(fRuptureStrength, CWTRuptureStrength);
    uSwitchValues::AssignCaptions(fSteelType, cSteelType);
    uSwitchValues::AssignCaptions(fWSClass, cWeldingSeamClass);
    uSwitchValues::AssignCaptions(fEnterNE, CEnterNE);
    uSwitchValues::AssignCaptions(fCalcType, cWTCalcType);
    BuildParameterList();
    // The design pressure is shown as the codes' formulas take it: gauge.
    fP->ConvertToGaugePressure();
    fPr->ConvertToGaugePressure();

    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             fSteelType, fWSClass, fCalcType, fButtWelds, fLifeMonitor, fConstThickness,
             fMatCorrection, fExpansionClass})
        item->SetShortCaption(QString());
    const struct {
        TCalcItem* Item;
        const char16_t* Caption;
        const char16_t* Short;
    } base[] = {
        {fExpansionClass, u"Werkstoffgruppe", nullptr},
        {fT1, u"Betriebstemperatur", u"t"},
        {fA, u"Bruchdehnung", u"A"},
        {fRM, u"Zugfestigkeit (spez. Mindestwert)", u"Rm"},
        {ftp, u"Rohrwandstaerke - gerades Rohr", u"e"},
        {fRp02, u"Mindestwert der Dehngrenze", u"Rp0.2"},
        {fRp10, u"Mindestwert der Dehngrenze", u"Rp1.0"},
        {fSrTt, u"Zeitstandfestigkeit", u"SRTt"},
        {fhz, u"Zeit fuer Zeitstandfestigkeit", u"T"},
        {fRp02_20, u"Mindestwert der Dehngrenze (20°C)", u"Rp0.2,20"},
        {fRp10_20, u"Mindestwert der Dehngrenze (20°C)", u"Rp1.0,20"},
        {fRm_20, u"Zugfestigkeit (20°C)", u"Rm"},
        {fSrTt_20, u"Zeitstandfestigkeit (20°C)", u"SRTt,20"},
        {fStMax, u"Maximale Betriebsbelastung", u"S"},
    };
    for (const auto& b : base) {
        b.Item->SetCaption(Text(b.Caption));
        if (b.Short) b.Item->SetShortCaption(Text(b.Short));
    }
}

TMCMWallThickness::~TMCMWallThickness() = default;

void TMCMWallThickness::SetSigmaACaption() {
    const bool en = fNorm->GetSwitchStatus() == wtnEN13480;
    fSigmaA->SetCaption(Rtl::Translate(en ? QStringLiteral("Pseudoelastische Spannungsamplitude")
                                          : QStringLiteral("Zulaessige Auslegungsspannung")));
}

void TMCMWallThickness::DoAfterTranslate() {
    TCustomMCMMaterial::DoAfterTranslate();
    SetSigmaACaption();
}

void TMCMWallThickness::LifetimeFromTimeBasis() {
    fTimeBasis = fRuptureStrength->GetSwitchStatus();
    fhz->SetValue(fRuptureStrength->GetSwitchStatus() == wtrs100000 ? cShortLife : cLongLife);
}

void TMCMWallThickness::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    TCustomMCMMaterial::CalcEvent(Event, Info);
    if (Event != ceValueFieldChange || IsDestroying()) return;
    if (Info == fPipeClass && fEnterDi->GetSwitchStatus() == 0) {
        const int32_t unit = fPipeClass->GetStandardId() == tPipeClass(2) ? 1 : 0;
        for (TCalcParameter* p : std::initializer_list<TCalcParameter*>{fDaP, fDiP, ftp})
            p->ChangeUnit(unit, false);
    }
    if (Info == fNorm) {
        const int32_t norm = fNorm->GetSwitchStatus();
        const bool din72 = norm == wtnDIN72;
        fA->SetShortCaption(din72 ? QStringLiteral(u"δ5") : QStringLiteral("A"));
        fRM->SetShortCaption(din72 ? QStringLiteral(u"σB") : QStringLiteral("Rm"));
        SetSigmaACaption();
        if (norm == wtnEN13480) {
            fSigmaA->SetShortCaption(QStringLiteral(u"σa"));
            LifetimeFromTimeBasis();
        } else {
            fSigmaA->SetShortCaption(QStringLiteral(u"σ"));
            const Extended hz = fhz->GetCalcValue();
            if (IsAvail(hz))
                fRuptureStrength->SetSwitchStatus(hz <= cShortLifeLimit ? wtrs100000
                                                                        : wtrs200000);
        }
        ftp->SetCaption(Rtl::Translate(norm == wtnASMEB31
                                           ? QStringLiteral("Rohrwandstaerke")
                                           : QStringLiteral("Rohrwandstaerke - gerades Rohr")));
    }
    // The switch also reports changes of its state (read-only while the
    // creep strength comes from the database); only a new time basis sets
    // the lifetime.
    if (Info == fRuptureStrength && fRuptureStrength->GetSwitchStatus() != fTimeBasis)
        LifetimeFromTimeBasis();
}

void TMCMWallThickness::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            TCustomMCMMaterial::Calculate();
            if (fNormInput->GetSwitchStatus() == 0)
                CheckParameters(std::array<TCalcItem*, 5>{fT1, ftp, fhz, fEN13480No, fEN13480Name},
                                false);
            else
                CheckParameters(std::array<TCalcItem*, 3>{fT1, fEN13480No, fEN13480Name}, false);
            if (!IsAvail(fDiP->GetValue()) && ftp->GetValueState() == vsNormal &&
                fDaP->GetValueState() == vsNormal && ftp->GetValue() >= fDaP->GetValue() / 2) {
                CreateMessage(1701, std::array<TCalcItem*, 3>{fDaP, fDiP, ftp}, 0);
                CreateMessage(1701, std::array<TCalcItem*, 3>{fDN, fDiP, ftp}, 0);
            }
            TInputParameter* pressure = fLoad->GetSwitchStatus() == wtlPulsating ? fPMin : fP;
            const Extended p = pressure->GetCalcValue();
            if (IsAvail(p) && pressure->GetValue() < cMinPressure)
                CreateMessage(1107, std::array<TCalcItem*, 2>{pressure, pressure}, 0);
        },
        [&] { DoAfterCalculate(); });
}
