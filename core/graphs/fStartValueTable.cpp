#include "core/graphs/fStartValueTable.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParamKinds.h"

using MathUtil::AreAvail;
using MathUtil::IsAvail;

namespace fStartValueTable {

TCalcModuleDummy::TCalcModuleDummy(QObject* AOwner, TQuantity CalcQuantity)
    : TCalcModule(AOwner) {
    fUpperBound = new TInputParameter(this, CalcQuantity);
    fLowerBound = new TInputParameter(this, CalcQuantity);
    const bool temperature = CalcQuantity == qTemperature;
    fStep = new TInputParameter(this, temperature ? qTemperatureDifference : CalcQuantity);
    BuildParameterList();
    fUpperBound->SynchronizeUnits(fLowerBound);
    // A temperature step is a difference: its unit goes its own way.
    if (!temperature) fLowerBound->SynchronizeUnits(fStep);
    SetActive(true);
}

TCalcModuleDummy::~TCalcModuleDummy() = default;

void TCalcModuleDummy::Calculate() {
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            TCalcModule::Calculate();
            TCalcItem* const items[] = {fLowerBound, fUpperBound, fStep};
            CheckParameters(items, false);
            const Extended lower = fLowerBound->GetCalcValue();
            const Extended upper = fUpperBound->GetCalcValue();
            if (!AreAvail({lower, upper})) return;
            if (upper <= lower) {
                const QString text = QStringLiteral("&1 ($1) < &2 ($2)");
                TCalcItem* const ofLower[] = {fLowerBound, fUpperBound, fLowerBound};
                TCalcItem* const ofUpper[] = {fUpperBound, fUpperBound, fLowerBound};
                CreateMessage(tceOutOfBounds::ClassType(), 2, text, ofLower, 0);
                CreateMessage(tceOutOfBounds::ClassType(), 2, text, ofUpper, 0);
                return;
            }
            if (!IsAvail(fStep->GetCalcValue()))
                fStep->SetDisplayValue(MathUtil::RoundSignificant(
                    (fUpperBound->GetDisplayValue() - fLowerBound->GetDisplayValue()) / 20, 2));
        },
        [&] { DoAfterCalculate(); });
}

} // namespace fStartValueTable
