#include "modulebase/CustomMCMSubstancesPipe.h"

#include "base/declarations/BasicDecl.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/uSwitchValues.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modulebase/uPressureRating.h"

#include <initializer_list>

namespace {

void SetDetailLevels(std::initializer_list<TCalcItem*> Items, TEDetailLevel Level) {
    for (TCalcItem* item : Items)
        if (item) item->SetDetailLevel(Level);
}

template <class T> T* Captioned(T* Item, const QString& Caption, const QString& ShortCaption) {
    Item->SetCaption(Caption);
    Item->SetShortCaption(ShortCaption);
    return Item;
}

// The items of both bases, in their order.
template <class TMain> void CreatePipeItems(TMain* m) {
    auto* normInput = new TCalcListSwitch(m);
    uSwitchValues::AssignCaptions(normInput, BasicDecl::cMatNorm);
    normInput->SetCaption(QStringLiteral(u"Berechnungsgrundlage"));
    m->SetNormInput(normInput);
    auto* en13480No = new TMatDataMultiSwitch(m);
    en13480No->SetCaption(QStringLiteral(u"Werkstoffnummer"));
    m->SetEN13480No(en13480No);
    auto* en13480Name = new TDataMultiSwitch(m);
    en13480Name->SetCaption(QStringLiteral(u"Werkstoffkurzname"));
    m->SetEN13480Name(en13480Name);
    auto* material = new TDataMultiSwitch(m);
    material->SetCaption(QStringLiteral(u"Werkstoffnummer"));
    material->SetDetailLevel(dlHigh);
    m->SetMaterial(material);
    auto* expansionClass = new TDataMultiSwitch(m);
    expansionClass->SetCaption(QStringLiteral(u"Werkstoffgruppe"));
    expansionClass->SetDetailLevel(dlHigh);
    m->SetExpansionClass(expansionClass);
    auto* materialClass = new TDataMultiSwitch(m);
    materialClass->SetCaption(QStringLiteral(u"Werkstoff"));
    m->SetMaterialClass(materialClass);
    auto* condition = new TDataMultiSwitch(m);
    condition->SetCaption(QStringLiteral(u"Beschaffenheit"));
    condition->SetDetailLevel(dlHigh);
    m->SetCondition(condition);
    auto* pnValue = Captioned(new TModifyParameter(m, qPressureBar),
                              QStringLiteral(u"Nenndruckwert"), QStringLiteral(u"PN"));
    pnValue->SetDetailLevel(dlHigh);
    m->SetPNValue(pnValue);
    auto* pnClass = new TCalcListSwitch(m);
    uSwitchValues::AssignCaptions(pnClass, uPressureRating::cStdClasses);
    Captioned(pnClass, QStringLiteral(u"Nenndruckstufe"), QStringLiteral(u"class"));
    m->SetPNClass(pnClass);
    m->SetK(Captioned(new TModifyParameter(m, qLengthMM), QStringLiteral(u"Rohrrauhigkeit"),
                      QStringLiteral(u"k")));
    m->SetAlin(new TModifyParameter(m, qNoUnit));
    m->SetBlin(new TModifyParameter(m, qNoUnit));
    auto* alpha =
        Captioned(new TModifyParameter(m, qExpansionCoefficient),
                  QStringLiteral(u"Linearer Ausdehnungskoeffizient"), QStringLiteral(u"αlin"));
    alpha->SetDetailLevel(dlHigh);
    m->SetAlpha(alpha);
    auto* tMatMax =
        Captioned(new TModifyParameter(m, qTemperature),
                  QStringLiteral(u"Maximale Einsatztemperatur"), QStringLiteral(u"t,max"));
    tMatMax->SetDetailLevel(dlHigh);
    m->SettMatMax(tMatMax);
    auto* tMatMin =
        Captioned(new TModifyParameter(m, qTemperature),
                  QStringLiteral(u"Minimale Einsatztemperatur"), QStringLiteral(u"t,min"));
    tMatMin->SetDetailLevel(dlHigh);
    m->SettMatMin(tMatMin);
    m->SetpMaxPN(Captioned(new TModifyParameter(m, qPressureBar),
                           QStringLiteral(u"Maximaler Betriebsdruck"), QStringLiteral(u"p,max")));
    auto* enterDi = new TCalcListSwitch(m);
    uSwitchValues::AssignCaptions(enterDi, BasicDecl::CEnterDi);
    Captioned(enterDi, QStringLiteral(u"Eingabe"), QStringLiteral(u"DN,PN,Do,tp,Di"));
    m->SetEnterDi(enterDi);
    auto* pipeClass = new TPipeClassSwitch(m);
    pipeClass->SetCaption(QStringLiteral(u"Rohrklasse"));
    m->SetPipeClass(pipeClass);
    m->SetDN(
        Captioned(new TDataListSwitch(m), QStringLiteral(u"Nennweite"), QStringLiteral(u"DN")));
    m->SetCheckP1(new TCalcSwitch(m));
    m->SetNoPNFilter(new TCalcSwitch(m));
    m->SetPN(Captioned(new TDataListSwitch(m), QStringLiteral(u"Nenndruckstufe"),
                       QStringLiteral(u"PN")));
    auto* daP = Captioned(new TInOutParameter(m, qNominalDiameter),
                          QStringLiteral(u"Rohraussendurchmesser"), QStringLiteral(u"Do"));
    daP->SetDetailLevel(dlHigh);
    daP->SetCanBeOverruled(false);
    m->SetDaP(daP);
    auto* tp = Captioned(new TInOutParameter(m, qNominalDiameter),
                         QStringLiteral(u"Rohrwandstaerke"), QStringLiteral(u"tP"));
    tp->SetDetailLevel(dlHigh);
    tp->SetCanBeOverruled(false);
    m->Settp(tp);
    m->SetDNV(new TModifyParameter(m, qNominalDiameter));
    auto* diP = Captioned(new TInputParameter(m, qNominalDiameter),
                          QStringLiteral(u"Rohrinnendurchmesser (20°C)"), QStringLiteral(u"Di"));
    diP->SetDetailLevel(dlHigh);
    m->SetDiP(diP);
}

// The pipe class relabels DN and PN and, outside loading, sets the unit of
// the given diameters.
template <class TMain>
void PipeClassEvent(TMain* m, tCalcEvent Event, TCalcItem* Info,
                    std::initializer_list<TCalcParameter*> Diameters) {
    if (Event != ceValueFieldChange || !Info || Info != m->PipeClass()) return;
    CompCalcLink::SetPipeCaptions(m->DN(), m->PN(), m->PipeClass(), QString(), QString());
    if (m->GetIsLoading()) return;
    const int32_t unit = m->PipeClass()->GetStandardId() == pcANSI ? 1 : 0;
    for (TCalcParameter* p : Diameters)
        if (p) p->SetCalcUnitNo(unit);
}

} // namespace

// ---- one operating point ----------------------------------------------------------------

TCustomMCMSubstancesPipe::TCustomMCMSubstancesPipe(QObject* AOwner) : TCustomMCMSubstances(AOwner) {
    CreatePipeItems(this);
}

TCustomMCMSubstancesPipe::~TCustomMCMSubstancesPipe() = default;

void TCustomMCMSubstancesPipe::DoAfterTranslate() {
    TCustomMCMSubstances::DoAfterTranslate();
    CompCalcLink::SetPipeCaptions(fDN, fPN, fPipeClass, QString(), QString());
}

void TCustomMCMSubstancesPipe::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    TCalcModule::CalcEvent(Event, Info);
    PipeClassEvent(this, Event, Info, {fDaP, fDiP, fDNV, ftp});
}

void TCustomMCMSubstancesPipe::Calculate() {
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            if (fEnterDi->GetDetailLevel() == dlLow && fEnterDi->GetSwitchStatus() == edDi) {
                SetDetailLevels({fPipeClass, fDN, fPN, fDaP, ftp}, dlHigh);
                fDiP->SetDetailLevel(dlLow);
            }
            TCustomMCMSubstances::Calculate();
        },
        [&] { DoAfterCalculate(); });
}

// ---- three operating points -------------------------------------------------------------

TCustomMCM3SubstancesPipe::TCustomMCM3SubstancesPipe(QObject* AOwner)
    : CustomMCMSubstances::TCustomMCM3Substances(AOwner) {
    CreatePipeItems(this);
}

TCustomMCM3SubstancesPipe::~TCustomMCM3SubstancesPipe() = default;

void TCustomMCM3SubstancesPipe::DoAfterTranslate() {
    CustomMCMSubstances::TCustomMCM3Substances::DoAfterTranslate();
    CompCalcLink::SetPipeCaptions(fDN, fPN, fPipeClass, QString(), QString());
}

void TCustomMCM3SubstancesPipe::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    TCalcModule::CalcEvent(Event, Info);
    PipeClassEvent(this, Event, Info, {fDaP, fDiP, ftp});
}

void TCustomMCM3SubstancesPipe::Calculate() {
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            switch (fEnterDi->GetSwitchStatus()) {
            case edDnAndPn:
                SetDetailLevels({fPipeClass, fDN, fPN}, dlLow);
                SetDetailLevels({fDaP, ftp, fDiP}, dlHigh);
                break;
            case edDoAndT:
                SetDetailLevels({fDaP, ftp}, dlLow);
                SetDetailLevels({fPipeClass, fDN, fPN, fDiP}, dlHigh);
                break;
            case edDi:
                SetDetailLevels({fDiP}, dlLow);
                SetDetailLevels({fPipeClass, fDN, fPN, fDaP, ftp}, dlHigh);
                break;
            default:
                break;
            }
            CustomMCMSubstances::TCustomMCM3Substances::Calculate();
        },
        [&] { DoAfterCalculate(); });
}
