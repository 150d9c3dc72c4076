// Whether the operating characteristics of the control-valve window's
// document can be computed: the questions that offer to make them possible
// (a theoretical characteristic of one point, corrected points, the points
// sorted by their flows) before the document's own verdict.
#include "windows/controlvalves/fMainCVCustom.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"

using MathUtil::IsAvail;

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

Extended ValueOf(TSuperCalcModule* Document, const char* Name) {
    TCalcParameter* param = Document->CalcParameterByName(QLatin1String(Name));
    return param ? param->GetValue() : MathUtil::NA();
}

bool SwitchOn(TSuperCalcModule* Document, const char* Name) {
    auto* item = qobject_cast<TCalcSwitch*>(Document->CalcItemByName(QLatin1String(Name)));
    return item && item->GetChecked();
}

// A question with Yes, No and Cancel: a statement, an empty line, the question.
TModalResult Ask(const char* Statement, const char* Question) {
    return YRKComCtrls::YRKMessageDlg(Tr(Statement) + QStringLiteral("\n\n") + Tr(Question),
                                      mtConfirmation, {mbYes, mbNo, mbCancel}, 0);
}

// Whether the points' flows are out of the order Q,max > Q,norm > Q,min.
bool FlowsOutOfOrder(TSuperCalcModule* Document) {
    const bool second = SwitchOn(Document, "Use2ndOp");
    const bool third = SwitchOn(Document, "Use3rdOp");
    const Extended valid = ValueOf(Document, "NoOfValidOps");
    if (!second && !third && (!IsAvail(valid) || valid <= 1)) return false;
    if (third && !second) return true;
    const Extended qm = ValueOf(Document, "qm");
    const Extended qm2 = ValueOf(Document, "qmAp2");
    const Extended qm3 = ValueOf(Document, "qmAp3");
    if (IsAvail(valid) && valid > 2 && IsAvail(qm2) && IsAvail(qm3) && qm3 > qm2) return true;
    return IsAvail(valid) && valid > 1 && IsAvail(qm) && IsAvail(qm2) && qm2 > qm;
}

} // namespace

bool TFormFluvonMainCVCustom::CheckForCharacteristics(bool Silent) {
    TCustomSCM3ControlValves* scm = GetMySCM();
    if (!scm) return false;
    auto* optimization =
        qobject_cast<TCalcSwitch*>(scm->CalcItemByName(QStringLiteral("Optimization")));
    if (!optimization) return false;
    const auto setOptimization = [scm, optimization](bool On) {
        scm->BeginSetValues();
        optimization->SetChecked(On);
        scm->EndSetValues();
    };
    if (!scm->GetExtendedCharIsPossible() && optimization->GetCalcMessage().isEmpty())
        scm->MCMControlValves1()->CheckIfCharIsPossible();

    const Extended entered = ValueOf(scm, "NoOfEnteredOps");
    if (IsAvail(entered) && entered == 1 && !GetCharIsCalculated() && !Silent) {
        switch (Ask("Mit nur einem Arbeitspunkt ist eine Kennlinienberechnung nicht moeglich.",
                    "Soll eine theoretische Kennlinie mit konstantem Vor- und Nachdruck "
                    "berechnet werden?")) {
        case mrYes:
            setOptimization(true);
            break;
        case mrNo:
            setOptimization(false);
            return false;
        default:
            return false;
        }
    }
    if (IsAvail(entered) && entered > 1 && !Silent && !optimization->GetChecked()) {
        const TModalResult answer =
            scm->GetExtendedCharIsPossible()
                ? Ask("Eine Kennlinienberechnung ist nur moeglich, wenn die Arbeitspunkte auf "
                      "einer statischen Systemkennlinie liegen.",
                      "Moechten Sie die Brechnung fortsetzen?")
                : Ask("Mit ueberschriebenen Ventilfaktoren oder Stoffwerten ist eine "
                      "Kennlinienberechnung nicht moeglich.",
                      "Sollen die Werte korrigiert werden, so dass die Arbeitspunkte eine "
                      "Kennlinie ergeben?");
        if (answer == mrYes)
            setOptimization(true);
        else if (answer == mrNo)
            setOptimization(false);
        else
            return false;
    }
    if (!Silent && !optimization->GetChecked()) return false;
    if (!Silent && !scm->GetExtendedCharIsPossible() && FlowsOutOfOrder(scm)) {
        const TModalResult answer =
            Ask("Fuer eine Kennlinienberechnung muss Q,max > Q,norm > Q,min gelten.",
                "Sollen die Werte korrigiert werden, so dass die Arbeitspunkte eine Kennlinie "
                "ergeben?");
        if (answer == mrYes)
            scm->SortOps();
        else if (answer != mrNo)
            return false;
    }
    const bool possible = scm->GetExtendedCharIsPossible();
    if (!possible && !Silent)
        YRKComCtrls::YRKMessageDlg(optimization->GetCalcMessage(), mtError, {mbOK}, 0);
    return possible;
}
