/*
 * Creates the items of one valve entry from the row list in MCMaSValveItems.h and brings them into
 * line with the valve record on each calculation. A calculation ticks the four curve switches from
 * the record, sorts the switches' names into the lists of entered and free curves, and then checks
 * the required values. Those names are the link between curve kinds, switches and lists. A flag
 * shared by the calls of Calculate keeps a pass from starting itself again.
 */
#include "modules/safetyvalves/MCMaSValve.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Classes.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/safetyvalves/SiRdStepAids.h"

#include <QScopedValueRollback>

#include <type_traits>

using MathUtil::IsAvail;
using SiRdStepAids::Span;

namespace {

// Lets one macro row create either sort of item: classes derived from TCalcParameter take the
// quantity, the others just the owner. The branch has to be if constexpr, since the constructor
// call not taken need not exist for T.
template <class T> T* NewItem(QObject* Owner, TQuantity Quantity) {
    if constexpr (std::is_base_of_v<TCalcParameter, T>)
        return new T(Owner, Quantity);
    else
        return new T(Owner);
}

bool HasValue(const TCustomCalcMultiSwitch* Switch, const QString& Value) {
    const TStringList& values = *Switch->GetValueList();
    for (int i = 0; i < values.Count(); ++i)
        if (values[i] == Value) return true;
    return false;
}

} // namespace

TMCMaSValve::TMCMaSValve(QObject* AOwner) : TMainCalcModule(AOwner) {
    CreateCalcItems();
    BuildParameterList();
}

TMCMaSValve::~TMCMaSValve() = default;

void TMCMaSValve::CreateCalcItems() {
#define SE_ITEM(Name, Kind, Quantity, Short, Caption)                                              \
    f##Name = NewItem<SE_CLASS_##Kind>(this, Quantity);                                            \
    f##Name->SetShortCaption(QString::fromUtf16(Short));                                           \
    f##Name->SetCaption(QString::fromUtf16(Caption));
#include "modules/safetyvalves/MCMaSValveItems.h"
#undef SE_ITEM
    for (TCalcListSwitch* list : {fCharGas, fCharLiq})
        for (const char16_t* text : BasicDecl::cSIOpeningChar)
            list->AddValue(QString::fromUtf16(text));
}

TCalcSwitch* TMCMaSValve::CurveSwitch(teAWs2 Kind) const {
    // There is no default label: aw2Undef and a value outside the enumeration both end at the null
    // below.
    switch (Kind) {
    case aw2hLiq:
        return ffunchL;
    case aw2hGas:
        return ffunchG;
    case aw2pLiq:
        return ffuncpL;
    case aw2pGas:
        return ffuncpG;
    case aw2Undef:
        break;
    }
    return nullptr;
}

teAWs2 TMCMaSValve::GetAW2ByName(const QString& Name) const {
    // aw2Undef is left out because its switch is null and would be dereferenced here.
    for (teAWs2 kind : {aw2hLiq, aw2hGas, aw2pLiq, aw2pGas})
        if (CurveSwitch(kind)->Name() == Name) return kind;
    return aw2Undef;
}

QString TMCMaSValve::GetNameByAW2(teAWs2 Kind) const {
    const TCalcSwitch* s = CurveSwitch(Kind);
    return s ? s->Name() : QString();
}

tSIVDescription2* TMCMaSValve::GetSIVDescription() const {
    return fA0orD0->GetSIVDescription2();
}

// Needs the switches already set. A newly ticked ffunchL goes into the entered list and out of the
// free one; unticking moves it back. Names already in the right list are left alone, so repeated
// passes add no duplicates.
void TMCMaSValve::UpdateCurveLists() {
    for (TCalcSwitch* s : {ffunchL, ffunchG, ffuncpL, ffuncpG}) {
        const QString& name = s->Name();
        if (s->GetChecked()) {
            if (HasValue(fEnteredCurves, name)) continue;
            fEnteredCurves->AddValue(name);
            if (HasValue(fFreeCurves, name)) fFreeCurves->RemoveValue(name);
        } else if (!HasValue(fFreeCurves, name)) {
            if (HasValue(fEnteredCurves, name)) fEnteredCurves->RemoveValue(name);
            fFreeCurves->AddValue(name);
        }
    }
}

void TMCMaSValve::Calculate() {
    // The values the calculation sets itself would start it again.
    if (!GetActive() || fCalculating) return;
    // Restored on every way out, an exception included.
    QScopedValueRollback<bool> calculating(fCalculating, true);
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            TMainCalcModule::Calculate();
            const tSIVDescription2& d = *GetSIVDescription();
            // The record decides: a tick that disagrees with it is overwritten.
            for (teAWs2 kind : {aw2hLiq, aw2hGas, aw2pLiq, aw2pGas})
                CurveSwitch(kind)->SetChecked(d.GetAlphaWFunction(kind)->Valid());
            UpdateCurveLists();
            for (TCalcItem* text : {static_cast<TCalcItem*>(fGUID), static_cast<TCalcItem*>(fRef1),
                                    static_cast<TCalcItem*>(fRef2)}) {
                if (text->GetText().isEmpty())
                    HideIfMinus(Span({text}));
                else
                    ShowIfMinus(Span({text}));
            }
            CheckParameters(Span({fA0, fpap0, fpMin, fpMax}), false);
            if (ffunchL->GetChecked()) CheckParameters(Span({fAlphaWL}), false);
            if (ffunchG->GetChecked()) CheckParameters(Span({fAlphaWG}), false);
            const Extended pMin = fpMin->GetValue();
            const Extended pMax = fpMax->GetValue();
            // A comparison that fails (NaN) counts as an empty range too.
            if (IsAvail(pMin) && IsAvail(pMax) && !(pMin < pMax)) {
                // Equal limits such as 5 and 5 are reported, 3 and 10 are not, and a missing limit
                // skips the test. Each of the two items gets its own message.
                CreateMessage(cMsgPressureRange, Span({fpMin, fpMax, fpMin}), 0);
                CreateMessage(cMsgPressureRange, Span({fpMax, fpMax, fpMin}), 0);
            }
        },
        [&] { DoAfterCalculate(); });
}
