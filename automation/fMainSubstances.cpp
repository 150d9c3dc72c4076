#include "automation/fMainSubstances.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcValueDialog.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/graphs/FShowGraphics.h"
#include "core/graphs/UStdGraphSettings.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/substances/SCMsubstances.h"
#include "shared/dialogs/FQDialogs.h"
#include "windows/substances/fSelectDiagramType.h"

#include <QAction>

namespace {

struct TSubstancesWindowUnit {
    TSubstancesWindowUnit() {
        ClassRegistry::RegisterClass(TFormFluvonMainSubstances::ClassInfo());
    }
    ~TSubstancesWindowUnit() {
        ClassRegistry::UnRegisterClass(TFormFluvonMainSubstances::ClassInfo());
    }
} const gUnit;

} // namespace

TFormFluvonMainSubstances::TFormFluvonMainSubstances(QWidget* AOwner) : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainSubstances"));
    setWindowTitle(QStringLiteral("Stoffdatenberechnung"));
    SCMsubstances1 = new TSCMsubstances(this);
    SCMsubstances1->setObjectName(QStringLiteral("SCMsubstances1"));
    DSubstances1 =
        NewCalcValueDialog<TDSubstances>(this, "DSubstances1", CalcSource, {"Fluidname"});
    DUsePv1 = NewCalcValueDialog<TDUsePv>(this, "DUsePv1", CalcSource, {"p1"});
    DUseTv1 = NewCalcValueDialog<TDUseTv>(this, "DUseTv1", CalcSource, {"t1"});
    DConcentration1 =
        NewCalcValueDialog<TDConcentration>(this, "DConcentration1", CalcSource, {"Concentration"});
    DGasConcentration1 = NewCalcValueDialog<TDGasConcentration>(this, "DGasConcentration1",
                                                                CalcSource, {"GasMixture"});
    DLiqConcentration1 = NewCalcValueDialog<TDLiqConcentration>(this, "DLiqConcentration1",
                                                                CalcSource, {"LiqMixture"});
    SetSuperCalcModule(SCMsubstances1);
    CreatePages();
    FormCreate();
    if (QAction* chars = ActionChars()) {
        chars->setText(Rtl::Translate(QStringLiteral("Diagramme")));
        chars->setToolTip(Rtl::Translate(QStringLiteral("Diagramme berechnen und anzeigen")));
        chars->setVisible(true);
    }
    SCMsubstances1->SetActive(true);
}

TFormFluvonMainSubstances::~TFormFluvonMainSubstances() {
    UModuleWindowPages::DeletePages(*this);
}

const TClassInfo* TFormFluvonMainSubstances::ClassInfo() {
    static const TClassInfo info{
        QStringLiteral("TFormFluvonMainSubstances"), nullptr, [](QObject* Owner) -> QObject* {
            return new TFormFluvonMainSubstances(qobject_cast<QWidget*>(Owner));
        }};
    return &info;
}

void TFormFluvonMainSubstances::CreatePages() {
    using namespace UModuleWindowPages;
    const QString caption = QStringLiteral("Stoffdatenberechnung");
    TAutoAlignGroupBox* page = AddPage(*this, caption, caption);
    AddItems(*this, AddGroup(page, QStringLiteral("Berechnungskopf")),
             {"Identifier", "Author", "WhenCreated", "Revisor", "WhenModified"});
    AddItems(*this, AddGroup(page, QStringLiteral("Betriebsdaten")),
             {"Fluidname", "Concentration", "GasMixture", "LiqMixture", "xConc", "p1", "t1",
              "SaturatedPhase", "phase", "PulpeType", "GasMedium", "HumidityType", "XSpec", "FnTr",
              "FnF", "FF", "PhiRel", "ChangePhase", "UseExtFluid"});
    AddItems(*this, AddGroup(page, QStringLiteral("Stoffdaten im Betriebspunkt")),
             {"DisplayPhase", "StandardConditions",
              "TN0",          "PN0",
              "xMv1",         "PvW1",
              "Pv1",          "Pl1",
              "Tv1",          "Tl1",
              "RhoV",         "RhoL",
              "Z1",           "Rho1",
              "Kappa1",       "ViscosityType",
              "Cf",           "CStar",
              "pStar",        "tStar",
              "rhoStar",      "cfStar",
              "Lambda1",      "Sigma1",
              "Cp1",          "Cv1",
              "S1",           "H1",
              "Hg",           "Hn",
              "dHvT",         "dHvp"});
    AddItems(*this, AddGroup(page, QStringLiteral("Stoffkonstanten")),
             {"CASNo", "Formula", "Manufacturer", "Description", "RhoNRiM", "Pc", "Tc", "RhoC",
              "Zc", "Zn", "Tt", "Ts", "Omega", "My"});
}

QAction* TFormFluvonMainSubstances::ActionChars() const {
    return FrameAction(QStringLiteral("ActionCharacteristics"));
}

void TFormFluvonMainSubstances::CalcSourceAfterCalculate() {
    TFormFluvonMain::CalcSourceAfterCalculate();
    QAction* chars = ActionChars();
    if (!chars) return;
    if (!SCMsubstances1) {
        chars->setEnabled(false);
        return;
    }
    const auto calcValue = [this](const char* Name) {
        auto* parameter =
            qobject_cast<TCalcParameter*>(SCMsubstances1->CalcItemByName(QLatin1String(Name)));
        return parameter ? parameter->GetCalcValue() : MathUtil::NA();
    };
    TCalcItem* fluid = SCMsubstances1->CalcItemByName(QStringLiteral("Fluidname"));
    chars->setEnabled(fluid && fluid->GetInputState() == isDataBase &&
                      MathUtil::IsAvail(calcValue("p1")) && MathUtil::IsAvail(calcValue("t1")));
}

int TFormFluvonMainSubstances::ExecuteSelectDiagramType(TfSelectDiagramType& Dialog) {
    return Dialog.exec();
}

void TFormFluvonMainSubstances::ShowGraphics(bool /*Mute*/) {
    TFormShowGraphics* graph = NewGraphForm();
    graph->SetAutomatic(false);
    int result = QDialog::Rejected;
    {
        TfSelectDiagramType dialog(this);
        dialog.InitCalcSources(CalcSource, graph, true);
        result = ExecuteSelectDiagramType(dialog);
    }
    if (result != QDialog::Accepted) {
        delete graph;
        return;
    }
    graph->show();
    graph->raise();
    // The new graph joins the graphs of the calculation's file.
    GetCurrentFQFile();
    graph->NewSettings();
}
