/*
 * Builds the editor page for the pipes around the valve, the valve's data and its selection, and
 * runs the three actions that go beyond plain entry. Entries reach the document through
 * CalcSource1, as on the other pages. The actions show the valve's curves, edit its extended data
 * in a separate form, or open the catalogue dialog. Only an accepted edit is written back: the
 * valve switches are set, the edited valve type is assigned to the document and the database
 * module is calculated, in that order.
 */
#include "windows/controlvalves/fEditCVCurvesValveData.h"

#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/CalcValueDialog.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UModuleWindowPages.h"
#include "modulebase/CMValveDataBase.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/DControlValves.h"
#include "modules/controlvalves/MCMaValve.h"
#include "modules/controlvalves/SCMaValve.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "shared/dialogs/FQDialogs.h"
#include "windows/controlvalves/fEditValve.h"
#include "windows/controlvalves/fShowAllControlValveFunctions.h"

#include <QAction>
#include <QScopeGuard>

namespace {

// The German caption itself is looked up, so a changed text needs a matching translation.
QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

} // namespace

TFormEditCVCurvesValveData::TFormEditCVCurvesValveData(QWidget* AOwner)
    : TFormCustomEditCVCurves(AOwner) {
    setObjectName(QStringLiteral("FormEditCVCurvesValveData"));
    // Makes an action owned by the page. Unlike captions and hints, the object name is not
    // translated.
    const auto action = [this](const char* Name, const char* Caption, const char* Hint) {
        auto* result = new QAction(Tr(Caption), this);
        result->setObjectName(QLatin1String(Name));
        result->setToolTip(Tr(Hint));
        return result;
    };
    ActionShowValveCurves = action("ActionShowValveCurves", "Ventilkurven", "Ventilkurven anzeigen");
    ActionEditValve =
        action("ActionEditValve", "Erweiterte Ventildaten", "Erweiterte Ventildaten anzeigen");
    ActionSelectValve = action("ActionSelectValve", "Ventil waehlen", "Ventil aus Katalog auswaehlen");
    connect(ActionShowValveCurves, &QAction::triggered, this,
            [this] { ActionShowValveCurvesExecute(); });
    connect(ActionEditValve, &QAction::triggered, this, [this] { ActionEditValveExecute(); });
    connect(ActionSelectValve, &QAction::triggered, this, [this] { ActionSelectValveExecute(); });
}

// Creates the value dialogs before the groups, because the item controls are connected to them as
// they are added.
void TFormEditCVCurvesValveData::BuildPage() {
    auto* upstream =
        NewCalcValueDialog<TDPipeClass>(this, "DPipeClass1", CalcSource1,
                                        {QStringLiteral("DN1"), QStringLiteral("PN1")});
    // The default names come first and are then replaced by the upstream items, most of which end
    // in 1. The downstream dialog below keeps the defaults.
    upstream->ItemNames()->SetDefaultSet(pcdfAll);
    upstream->ItemNames()->SetPipeClass(QStringLiteral("PipeClass"));
    upstream->ItemNames()->SetDN(QStringLiteral("DN1"));
    upstream->ItemNames()->SetPN(QStringLiteral("PN1"));
    upstream->ItemNames()->SetDiP(QStringLiteral("DiP1"));
    upstream->ItemNames()->SetDaP(QStringLiteral("DaP1"));
    upstream->ItemNames()->SetTP(QStringLiteral("TP1"));
    auto* downstream = NewCalcValueDialog<TDPipeClass>(
        this, "DPipeClass2", CalcSource1,
        {QStringLiteral("DN"), QStringLiteral("PN"), QStringLiteral("PNClass")});
    downstream->ItemNames()->SetDefaultSet(pcdfAll);
    // ActionSelectValveExecute finds this dialog by the object name DControlValves1, so the two
    // places must be changed together.
    NewCalcValueDialog<TDControlValves>(this, "DControlValves1", CalcSource1,
                                        {QStringLiteral("VManufacturer"), QStringLiteral("VSeries"),
                                         QStringLiteral("OnlyFittingValves"),
                                         QStringLiteral("AllValves")});

    GroupUpstream = AddGroup(nullptr, Tr("Rohrleitung vor dem Ventil"), 1009);
    AddSwitchGroup(GroupUpstream, "EnterDi1");
    AddCheckBox(GroupUpstream, "StraightUpstream");
    GroupDownstream = AddGroup(nullptr, Tr("Rohrleitung nach dem Ventil"), 1010);
    AddSwitchGroup(GroupDownstream, "EnterDi");
    AddCheckBox(GroupDownstream, "NoDownstreamPipe");
    GroupValve = AddGroup(nullptr, Tr("Ventildaten"), 1007);
    AddItems(GroupValve, {"ValveType", "InwardFlow", "KvsSuggMax", "kvs", "ListDN", "DNV", "fl2_75",
                          "zy_75", "xt_75", "fd_75", "CharacteristicType", "Phi0", "PipeClass",
                          "Seat", "kvsSuggMin", "kv"});
    // kv is displayed here but not entered. ControlOf gives null when the document has no such
    // item.
    if (QWidget* kv = ControlOf(QStringLiteral("kv"))) kv->setProperty("ReadOnly", true);
    AddCheckBox(GroupValve, "LineSize");
    AddItems(GroupValve, {"u", "u2", "MaxU2", "MinDN", "MaxU1", "RotaryType", "GlobeType",
                          "ButterflyType", "BallValveType", "Kc_75", "KvsSuggOpt"});
    // The limit's switch stands in front of its value.
    if (SCM() && SCM()->CalcItemByName(QStringLiteral("kvLimit")))
        UModuleWindowPages::AddControls(this, CalcSource1, GroupValve,
                                        {{"kvLimit", {}, "UsekvLimit"}}, dlHigh);
    AddCheckBox(GroupValve, "ManualDN");
    AddItems(GroupValve, {"ListDN1", "DNV1"});
    AddCheckBox(GroupValve, "LineValveSize");
    AddItems(GroupValve, {"n0", "dH", "ValveClass", "GlobeClass", "AxialType", "HardClass"});
    GroupSelection = AddGroup(nullptr, Tr("Ventilauswahl"), 1024);
    AddItems(GroupSelection, {"VManufacturer", "VSeries", "OnlyFittingValves", "AllValves"});
    AddCheckBox(GroupSelection, "ValveFromDatabase");
    AddCheckBox(GroupSelection, "FilterValveDatabase");
    AddCheckBox(GroupSelection, "ValveCanBeModified");
    UModuleWindowPages::AddActionButtons(
        GroupSelection, {ActionShowValveCurves, ActionEditValve, ActionSelectValve}, 150);
}

// The groups exist only once the base call has built the page, so folding them comes second and
// skips groups that are null.
void TFormEditCVCurvesValveData::Initialize(TCustomSCM3ControlValves* aSCM,
                                            const QString& aCaption) {
    TFormCustomEditCVCurves::Initialize(aSCM, aCaption);
    for (TCustomAutoAlignGroupBox* group :
         {GroupSelection, GroupValve, GroupUpstream, GroupDownstream})
        if (group) group->LessDetails();
    // The valve counts as changed: OK hands it over.
    CalcSource1AfterCalculate();
}

// Holds just the modal run, apart from the action that fills the form. The result is not used by
// the caller.
int TFormEditCVCurvesValveData::ExecuteValveCurves(TFormShowAllControlValveFunctions& Form) {
    return Form.exec();
}

// The result decides whether the edited valve is taken over: anything but Accepted leaves the
// document's valve type as it is.
int TFormEditCVCurvesValveData::ExecuteEditValve(TFormEditValve& Form) {
    return Form.exec();
}

// Collects the curves in a form that lives on the stack, so it is gone when the modal run ends.
void TFormEditCVCurvesValveData::ActionShowValveCurvesExecute() {
    TCustomSCM3ControlValves* d = SCM();
    if (!d) return;
    PostChanges();
    TCustomMCM3ControlValves* m = d->MCMControlValves1();
    TFormShowAllControlValveFunctions form(this);
    // Names the valve in the title only if it comes from the database and ValveFromFQ4Database is
    // off. Texts A, B and C give "A, B, C"; otherwise the form keeps its own title.
    if (m->ValveFromDatabase()->GetChecked() && !m->ValveFromFQ4Database()->GetChecked())
        form.setWindowTitle(QStringList{m->VManufacturer()->GetText(), m->VSeries()->GetText(),
                                        m->OnlyFittingValves()->GetText()}
                                .join(QStringLiteral(", ")));
    const int32_t lowNoise = m->LowNoiseDesign()->GetSwitchStatus();
    // Without a valve description the loop is skipped and the standard characteristic is still
    // shown. The loop includes both ends, so a new kind placed between vmXt and vmSigma_mr in the
    // enum is shown as well.
    if (tValveDescription* valve = m->ValveType()->GetValveDescription()) {
        for (int32_t kind = vmXt; kind <= vmSigma_mr; ++kind)
            form.Init(&valve->ValveFunction(teVMs(kind)), lowNoise);
    }
    form.ShowStandardCharacteristic(teCharacteristicType(m->CharacteristicType()->GetSwitchStatus()),
                                    m->Phi0()->GetValue(), m->Origin()->GetChecked());
    form.SetSCM(d);
    // Comes after the curves and the document have been handed over, and before the form is run.
    form.Finish();
    ExecuteValveCurves(form);
}

void TFormEditCVCurvesValveData::ActionEditValveExecute() {
    TCustomSCM3ControlValves* d = SCM();
    if (!d) return;
    PostChanges();
    TCustomMCM3ControlValves* m = d->MCMControlValves1();
    TFormEditValve form(this);
    form.SetParKelvo(false);
    tValveDescription& valve = *m->ValveType()->GetValveDescription();
    // A valve that is not from the database has its description refreshed with the document first,
    // so that the form starts from the current entries. A database valve keeps its description.
    if (!m->ValveFromDatabase()->GetChecked()) TFormEditValve::RefreshValveDescription(valve, *d);
    valve.SetValveFound(true);
    form.InitSCM(d, 3);
    // Leaving here on cancel comes before the first switch is touched, so the lines below apply to
    // an accepted form only.
    if (ExecuteEditValve(form) != QDialog::Accepted) return;
    m->ValveFromFQ4Database()->SetChecked(true);
    m->ValveFromDatabase()->SetChecked(true);
    // Switched off for the time of the take-over. The guard below turns it on when the method
    // ends, which is after the assignment and the calculation.
    m->ValveCanBeModified()->SetChecked(false);
    // The switch is on again also when the take-over fails.
    auto modifiable = qScopeGuard([m] { m->ValveCanBeModified()->SetChecked(true); });
    // Reads from the form's own valve, so it must happen while the form still exists.
    m->ValveType()->Assign(form.SCMaValve1()->GetMainCalcModuleaValve()->ValveType());
    // Has to follow Assign, so that the database module calculates with the new valve type.
    d->GetCMValveDataBase()->Calculate();
}

// Opens the same catalogue dialog that the selection fields use, at the manufacturer's control.
// Nothing opens if the page was not built, as findChild then gives null.
void TFormEditCVCurvesValveData::ActionSelectValveExecute() {
    PostChanges();
    if (auto* dialog = findChild<TDControlValves*>(QStringLiteral("DControlValves1")))
        dialog->Execute(ControlOf(QStringLiteral("VManufacturer")));
}
