// The flow value table of the flow-element document: the flow at part load,
// one row per step of the differential pressure, with the document restored
// afterwards.
#include "modules/flowmeters/SCMFlowMeters.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncLists.h"
#include "core/framework/CompCalcLink.h"
#include "core/print/UValueList.h"
#include "core/windows/UMainOptions.h"
#include "modules/flowmeters/DMFlowMeters.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QVariantList>

using MathUtil::IsAvail;

namespace {

constexpr Extended cDefaultStep = 10;

// The note also stands for the reference 2/3 qm, which the table never uses.
QString ValueTableNote() {
    return Rtl::Translate(QStringLiteral("Beachten Sie bitte, dass sich die Werte der Tabelle "
                                         "immer auf den Berechnungsbezug qm und nicht 2/3 qm "
                                         "beziehen."));
}

} // namespace

void TSCMFlowMeters::SetUpValueTable() {
    TValList* list = FValueTableList.get();
    list->SetCalcModule(this);
    list->Description = ValueTableNote();
    list->SetCDS(FDMFlowMeters->CDSValueTable);
    list->AddSelParams({QStringLiteral("Nr"), QStringLiteral("Portion"), QStringLiteral("dp"),
                        QStringLiteral("qm"), QStringLiteral("qv"), QStringLiteral("qn"),
                        QStringLiteral("UP"), QStringLiteral("NormOk")});
    list->AddFixParams({QStringLiteral("Nr"), QStringLiteral("Portion")});
    list->SchemeExt = QStringLiteral("vtf");
    const QString scheme = UMainOptions::MainOptions()->FlowElementDefScheme();
    list->LoadFromScheme(StrFunc::IniStrIdent(scheme), StrFunc::IniStrIsPrivate(scheme));
    list->OnGetCaption = [this](TValList* Sender, int32_t Index, QString& Caption) {
        ValueTableCaption(Sender, Index, Caption);
    };
    list->OnCalculate = [this](QObject* Sender) { CalculateValueTableList(Sender); };
}

void TSCMFlowMeters::ValueTableCaption(TValList* Sender, int32_t Index, QString& Caption) const {
    if (Index == 0)
        Caption = Rtl::Translate(QStringLiteral("Nr."));
    else if (Index == 1 && FMCMFlowMeters)
        Caption = FMCMFlowMeters->Dp()->GetShortCaption() + QStringLiteral(" [%]");
    else if (Sender->GetParamName(Index).compare(QLatin1String("NormOK"), Qt::CaseInsensitive) == 0)
        Caption = Rtl::Translate(QStringLiteral("Norm erfuellt?"));
}

void TSCMFlowMeters::CalculateValueTableList(QObject* /*Sender*/) {
    // Asked again from inside a fill (a window refreshing after each cycle of
    // the document): a second snapshot would take the place of the first.
    if (FFillingValueTable) return;
    TMCMFlowMeters* m = FMCMFlowMeters;
    TValList* list = FValueTableList.get();
    TClientDataSet* rows = FDMFlowMeters->CDSValueTable;
    rows->DisableControls();
    const auto enable = qScopeGuard([&] { rows->EnableControls(); });
    list->ClearValues();
    TCalcParameter* dp = m->Dp();
    TCalcParameter* qm = m->Qm();
    if (!m->Table()->GetChecked() || !IsAvail(dp->GetCalcValue()) || !IsAvail(qm->GetCalcValue()))
        return;

    TCalcListSwitch* what = m->FMWhatToCalc();
    TCalcListSwitch* reference = m->CalcCAndEWith();
    TCalcListSwitch* uncertainty = m->udpRelOrAbs();
    const int32_t whatBefore = what->GetSwitchStatus();
    const int32_t referenceBefore = reference->GetSwitchStatus();
    const int32_t uncertaintyBefore = uncertainty->GetSwitchStatus();
    const Extended inc = m->TableInc()->GetCalcValue();
    const Extended step = IsAvail(inc) && inc > 0 && inc <= 100 ? inc : cDefaultStep;

    // The whole state, read back at the end: every value the steps change
    // comes back, the bracket closes on every way out, and a state that
    // cannot be read leaves the document as it then is, calculating.
    const QScopedValueRollback<bool> filling(FFillingValueTable, true);
    TakeSnapShot();
    BeginUpdate();
    const auto fill = [&] {
        what->SetSwitchStatus(wtcQm);
        reference->SetSwitchStatus(0);
        uncertainty->SetSwitchStatus(1);
        const Extended dp0 = dp->GetCalcValue();
        list->RefreshDisabled();
        if (!IsAvail(dp0)) return;
        int32_t nr = 1;
        for (Extended p = step; p <= 100; p += step, ++nr) {
            dp->SetValue(p / 100 * dp0);
            m->CalcSensitivity();
            if (!IsAvail(dp->GetCalcValue()) || !IsAvail(qm->GetCalcValue())) continue;
            list->AddValueSet({QStringLiteral("Nr"), nr, QStringLiteral("Portion"), double(p),
                               QStringLiteral("NormOK"), m->MeetsStandard()->GetChecked()});
        }
    };
    const auto switchesBack = [&] {
        uncertainty->SetSwitchStatus(uncertaintyBefore);
        reference->SetSwitchStatus(referenceBefore);
        what->SetSwitchStatus(whatBefore);
    };
    const auto closeAndRestore = [&] {
        CompCalcLink::TryFinally([&] { EndUpdate(false, false); }, [&] { RestoreFromSnapShot(); });
    };
    CompCalcLink::TryFinally(fill,
                             [&] { CompCalcLink::TryFinally(switchesBack, closeAndRestore); });
}
