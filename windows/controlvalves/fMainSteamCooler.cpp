/*
 * Builds the steam cooler's window on top of the general control-valve window and keeps the added
 * steam group in step with it. The constructor only creates the document and stores its pointer;
 * FormCreate hands it to the window before the inherited creation steps build the pages.
 * CreateMoreControls then adds the group with the steam grid, whose point headers are copied from
 * the labels of the operating data whenever a header is set. After each calculation the
 * water-injection action is switched off before the inherited handler runs. The added controls may
 * be missing, so the later methods test them for null before use.
 */
#include "windows/controlvalves/fMainSteamCooler.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/CalcValueDialog.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/controlvalves/SCMSteamCooler.h"
#include "shared/dialogs/FQDialogs.h"
#include "windows/controlvalves/fCVPointGrid.h"
#include "windows/controlvalves/fMainCVParts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Constructed during static initialisation, before a window exists. ClassInfo() builds its data on
// the first call, so this line does not depend on the order in which other static objects are
// constructed.
const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainSteamCooler::ClassInfo());

// The literal is taken as UTF-8 and translated at the moment of the call. The result is a plain
// string, so a text set from it stays as it is until it is set again.
QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

} // namespace

TFormFluvonMainSteamCooler::TFormFluvonMainSteamCooler(QWidget* AOwner)
    : TFormFluvonMainCVCustom(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainSteamCooler"));
    // The document gets the same name as the field that points to it. It is not yet the window's
    // document here: that happens through SetSuperCalcModule in FormCreate.
    SCMSteamCooler1 = UModuleWindowPages::AddDocument<TSCMSteamCooler>(*this, "SCMSteamCooler1");
}

const TClassInfo* TFormFluvonMainSteamCooler::ClassInfo() {
    // A function-local static is built once, on the first call, and each call returns the same
    // address. The pointer therefore stays valid for the registration that keeps it.
    static const TClassInfo info = UModuleWindowPages::WindowClassInfo<TFormFluvonMainSteamCooler>(
        QStringLiteral("TFormFluvonMainSteamCooler"));
    return &info;
}

TSCMSteamCooler* TFormFluvonMainSteamCooler::GetMySteamCooler() const {
    // Null when the window has no document or one of another type, so callers must test the
    // result. The qualified call takes the base class's GetMySCM directly.
    return qobject_cast<TSCMSteamCooler*>(TFormFluvonMainCVCustom::GetMySCM());
}

void TFormFluvonMainSteamCooler::CreateMoreControls() {
    using namespace UModuleWindowPages;
    SetPageCaption(cxTabSheetInjectionValve, Tr("Einspritzventil"));
    // dpowi is put into two groups, here beside UseNozzle and again in the resistor group below.
    // Each group is optional and is filled only if the page has it.
    if (AutoAlignGroupBoxOperatingData)
        AddItems(*this, AutoAlignGroupBoxOperatingData,
                 {QStringLiteral("UseNozzle"), QStringLiteral("dpowi")});
    if (AutoAlignGroupBoxResistorMain)
        AddItems(*this, AutoAlignGroupBoxResistorMain, {QStringLiteral("dpowi")});
    // Without the main page no steam group is built: the grid, the header panel and the three
    // labels stay null. SetOp1Header to SetOp3Header and BeforePrintElements test for exactly
    // this.
    if (!AutoAlignGroupBoxMainPage) return;
    TAutoAlignGroupBox* steam =
        AddHeadedGroup(AutoAlignGroupBoxMainPage, Tr("Daten des Dampfs"), 0, dlHigh);
    steam->setObjectName(QStringLiteral("AutoAlignGroupBoxSteamData"));
    AutoAlignGroupBoxSteamData = steam;
    // The point headers over the steam grid, coloured as the other header panels.
    PanelOpDataHeaderD = new QWidget(steam);
    PanelOpDataHeaderD->setObjectName(QStringLiteral("PanelOpDataHeaderD"));
    // A child widget shows its parent's background unless it fills its own. Without this line the
    // palette colour set below would not be seen.
    PanelOpDataHeaderD->setAutoFillBackground(true);
    QPalette palette = PanelOpDataHeaderD->palette();
    palette.setColor(QPalette::Window,
                     GraphicProc::ToQColor(
                         GraphicProc::GetFQColor(static_cast<TEFQColorIndicator>(2), -1)));
    PanelOpDataHeaderD->setPalette(palette);
    auto* layout = new QHBoxLayout(PanelOpDataHeaderD);
    layout->setContentsMargins(4, 2, 4, 2);
    // Counts from 1 because the object names do. In the first pass captions[0] is read and the
    // name becomes LabelOp1d; i is raised only after both uses, so the last pass reads captions[2]
    // and names LabelOp3d.
    int i = 1;
    for (QLabel** label : {&LabelOp1d, &LabelOp2d, &LabelOp3d}) {
        // These texts hold only until the SetOp1Header to SetOp3Header calls at the end of this
        // method replace them with those of the operating-data labels, where these exist.
        const char* captions[] = {"Groesste Menge", "Mittlere Menge", "Kleinste Menge"};
        *label = new QLabel(Tr(captions[i - 1]), PanelOpDataHeaderD);
        (*label)->setObjectName(QStringLiteral("LabelOp%1d").arg(i++));
        (*label)->setWordWrap(true);
        layout->addWidget(*label, 1);
    }
    PanelOpDataHeaderD->resize(YRKProcs::Scale(600), YRKProcs::Scale(40));
    AddActionButtons(steam, {ActionEditOPCaptions, ActionOp1ToOp2, ActionClearOp2}, 160);
    AddActionButtons(steam, {ActionClearOp3, ActionOp1ToOp3, ActionSortAps}, 160);
    // The headers stand over the grid's columns, as those of the operating data.
    AddControl(steam, PanelOpDataHeaderD);
    AddItems(*this, steam, {QStringLiteral("Use2ndOp"), QStringLiteral("Use3rdOp")});
    // The rows t2S, dtS and dhS all name the item CalcT2S and differ in the number 0, 1 or 2 that
    // goes with it. A row added to this set needs a number of its own.
    CalcControlGridSteamData = CVPointGrid::AddGrid(
        this, CalcSource, steam, QStringLiteral("CalcControlGridSteamData"),
        QStringLiteral("%CalcItemNameAp%ColIndex"),
        {QStringLiteral("Groesster Durchfluss"), QStringLiteral("Mittlerer Durchfluss"),
         QStringLiteral("Kleinster Durchfluss")},
        CVPointGrid::PointRows({{"qmS"}, {"p1S"}, {"p2S"}, {"t1S"}, {"t2S", nullptr, "CalcT2S", 0},
                                {"dtS", nullptr, "CalcT2S", 1}, {"dhS", nullptr, "CalcT2S", 2}}));
    // Aligns the labels with the grid's columns, so it can only run once both the panel and the
    // grid exist.
    CVMainParts::AlignPointLabels(PanelOpDataHeaderD, CalcControlGridSteamData);
    // The headers follow the ones the document already has.
    SetOp1Header(Op1Header());
    SetOp2Header(Op2Header());
    SetOp3Header(Op3Header());
}

void TFormFluvonMainSteamCooler::FormCreate() {
    // The pages bind to the document by item name: it is bound first.
    SetSuperCalcModule(SCMSteamCooler1);
    TFormFluvonMainCVCustom::FormCreate();
    // Made after SetSuperCalcModule and the inherited creation steps, since the dialog works
    // through CalcSource on the item Fluidname.
    DSubstances1 = NewCalcValueDialog<TDSubstances>(this, "DSubstances1", CalcSource,
                                                    {QStringLiteral("Fluidname")});
    DSubstances1->SetShowPulp(false);
    DSubstances1->SetOnlyRUB(true);
    ItemControls::ConnectFQDialogs(this, nullptr);
}

void TFormFluvonMainSteamCooler::SetOp1Header(const QString& Value) {
    TFormFluvonMainCVCustom::SetOp1Header(Value);
    // Copied from the operating-data label and not from Value, so both headers agree even where
    // the base puts another text than the one passed. The base must therefore run first. The null
    // tests cover calls that come before CreateMoreControls has made the labels.
    if (LabelOp1d && LabelOp1) LabelOp1d->setText(LabelOp1->text());
}

void TFormFluvonMainSteamCooler::SetOp2Header(const QString& Value) {
    TFormFluvonMainCVCustom::SetOp2Header(Value);
    if (LabelOp2d && LabelOp2) LabelOp2d->setText(LabelOp2->text());
}

void TFormFluvonMainSteamCooler::SetOp3Header(const QString& Value) {
    TFormFluvonMainCVCustom::SetOp3Header(Value);
    if (LabelOp3d && LabelOp3) LabelOp3d->setText(LabelOp3->text());
}

// The injection controls are switched off ahead of the inherited handler, which then already meets
// the disabled action. An Exception from either part ends in a warning box and does not leave the
// handler; exceptions of other types pass through.
void TFormFluvonMainSteamCooler::CalcSourceAfterCalculate() {
    try {
        if (GetMySteamCooler()) {
            if (ActionWaterInjection) {
                ActionWaterInjection->setVisible(false);
                ActionWaterInjection->setEnabled(false);
            }
            // The group follows the disabled action.
            if (AutoAlignGroupBoxInjection) AutoAlignGroupBoxInjection->SetInvisible(true);
        }
        TFormFluvonMainCVCustom::CalcSourceAfterCalculate();
    } catch (const Exception& E) {
        YRKComCtrls::YRKMessageDlg(
            Rtl::Format(
                QStringLiteral("TFormFluvonMainSteamCooler.CalcSourceAfterCalculate, Error: %s"),
                {E.Message()}),
            mtWarning, {mbOK}, 0);
    }
}

bool TFormFluvonMainSteamCooler::BeforePrintElements(bool Print) {
    const bool result = TFormFluvonMainCVCustom::BeforePrintElements(Print);
    TSCMSteamCooler* d = GetMySteamCooler();
    // Stays null without a document or without a Use3rdOp switch. The grid is then prepared as if
    // the third point were off, and the base's result is returned unchanged in each case.
    auto* third =
        d ? qobject_cast<TCalcSwitch*>(d->CalcItemByName(QStringLiteral("Use3rdOp"))) : nullptr;
    if (CalcControlGridSteamData) PerformGrid(CalcControlGridSteamData, third && third->GetChecked());
    return result;
}

void TFormFluvonMainSteamCooler::AfterPrintElements(bool Print) {
    TFormFluvonMainCVCustom::AfterPrintElements(Print);
}
