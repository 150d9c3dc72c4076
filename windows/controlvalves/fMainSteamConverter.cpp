#include "windows/controlvalves/fMainSteamConverter.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/controls/CalcValueDialog.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/controlvalves/SCMSteamConverter.h"
#include "shared/dialogs/FQDialogs.h"
#include "windows/controlvalves/fCVPointGrid.h"

#include <QAction>
#include <QTabWidget>

namespace {

const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainSteamConverter::ClassInfo());

TCalcSwitch* SwitchOf(TSuperCalcModule* Document, const char* Name) {
    return Document ? qobject_cast<TCalcSwitch*>(Document->CalcItemByName(QLatin1String(Name)))
                    : nullptr;
}

} // namespace

TFormFluvonMainSteamConverter::TFormFluvonMainSteamConverter(QWidget* AOwner)
    : TFormFluvonMainCVCustom(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainSteamConverter"));
    SCMSteamConverter1 =
        UModuleWindowPages::AddDocument<TSCMSteamConverter>(*this, "SCMSteamConverter1");
}

const TClassInfo* TFormFluvonMainSteamConverter::ClassInfo() {
    static const TClassInfo info =
        UModuleWindowPages::WindowClassInfo<TFormFluvonMainSteamConverter>(
            QStringLiteral("TFormFluvonMainSteamConverter"));
    return &info;
}

void TFormFluvonMainSteamConverter::FormCreate() {
    // The pages bind to the document by item name: it is bound first.
    SetSuperCalcModule(SCMSteamConverter1);
    TFormFluvonMainCVCustom::FormCreate();
    DSubstances1 = NewCalcValueDialog<TDSubstances>(this, "DSubstances1", CalcSource,
                                                    {QStringLiteral("Fluidname")});
    DSubstances1->SetShowPulp(false);
    DSubstances1->SetOnlyRUB(true);
    ItemControls::ConnectFQDialogs(this, nullptr);
}

void TFormFluvonMainSteamConverter::CreateMoreControls() {
    SetPageCaption(cxTabSheetInjectionValve, Rtl::Translate(QStringLiteral("Einspritzventil")));
}

std::vector<TCitRow> TFormFluvonMainSteamConverter::OperatingDataRows() const {
    return CVPointGrid::PointRows(
        {{"xConc"}, {"t1"}, {"t2r", nullptr, "T2orDtv", 0}, {"dt", nullptr, "T2orDtv", 1},
         {"ds", nullptr, "T2orDtv", 2}, {"tvc"}, {"pvc"}, {"p1"}, {"p2", nullptr, "P2OrDp", 0},
         {"dpin", nullptr, "P2OrDp", 1}, {"p2res"}, {"kv"}, {"qm", nullptr, "QmOrQv", 0},
         {"qn", nullptr, "QmOrQv", 1}, {"qv", nullptr, "QmOrQv", 1},
         {"qmMoist", "qm", "QmOrQvMoist", 0}, {"qntr", nullptr, "QmOrQvMoist", 1},
         {"qnf", nullptr, "QmOrQvMoist", 2}, {"dpc"}, {"dpXc"}, {"dp"}, {"h"}, {"LpAa"},
         {"FlowType"}, {"FlowState"}});
}

void TFormFluvonMainSteamConverter::RefreshInjectionPage() {
    TCustomSCM3ControlValves* d = TFormFluvonMainCVCustom::GetMySCM();
    if (!d || !ActionWaterInjection) return;
    TCalcSwitch* converter = SwitchOf(d, "SteamConverter");
    const bool on = converter && converter->GetChecked();
    ActionWaterInjection->setVisible(converter && converter->GetUtilized());
    ActionWaterInjection->setEnabled(on);
    FPageList.Refresh(PageControlDialog, NavBar());
    // By the switch itself: a hidden action also counts as disabled.
    if (cxTabSheetInjectionValve) FPageList.SetPageVisible(cxTabSheetInjectionValve, on);
}

void TFormFluvonMainSteamConverter::CalcSourceAfterCalculate() {
    try {
        RefreshInjectionPage();
        TFormFluvonMainCVCustom::CalcSourceAfterCalculate();
        TCustomSCM3ControlValves* d = TFormFluvonMainCVCustom::GetMySCM();
        TCalcSwitch* converter = SwitchOf(d, "SteamConverter");
        TCalcSwitch* injection = SwitchOf(d, "InjectionValve");
        // Only the water-injection valve made from a steam converter is none.
        if (converter && !converter->GetChecked() && !(injection && injection->GetChecked())) {
            converter->SetChecked(true);
            // The action and the page follow the switch at once.
            RefreshInjectionPage();
        }
    } catch (const Exception& E) {
        YRKComCtrls::YRKMessageDlg(
            Rtl::Format(
                QStringLiteral("TFormFluvonMainSteamConverter.CalcSourceAfterCalculate, Error: %s"),
                {E.Message()}),
            mtWarning, {mbOK}, 0);
    }
}

bool TFormFluvonMainSteamConverter::BeforePrintElements(bool Print) {
    return TFormFluvonMainCVCustom::BeforePrintElements(Print);
}

void TFormFluvonMainSteamConverter::AfterPrintElements(bool Print) {
    TFormFluvonMainCVCustom::AfterPrintElements(Print);
}
