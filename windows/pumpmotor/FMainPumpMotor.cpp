#include "windows/pumpmotor/FMainPumpMotor.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Streams.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/database/CDSPumpMotor.h"
#include "core/document/Paths.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/pumpmotor/SCMPumpMotor.h"
#include "shared/dialogs/FQDialogs.h"
#include "windows/ModuleWindowDialogs.h"
#include "windows/pumpmotor/FPumpMotorDB.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainPumpMotor::ClassInfo());

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

constexpr TEDetailLevel cLevel = dlLow;
// Label, edit and unit columns of a field (unscaled): the captions of the
// volume flow and of the enthalpy increase are long.
constexpr int32_t cFieldWidth = 640;
const QString cPowerField = QStringLiteral("Pumpenmotorleistung");
const QString cFileName = QStringLiteral("PumpMotor.CDS");

} // namespace

TFormFluvonMainPumpMotor::TFormFluvonMainPumpMotor(QWidget* AOwner) : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainPumpMotor"));
    setWindowTitle(Tr("Pumpenmotorleistung"));
    SCMPumpMotor1 = UModuleWindowPages::AddDocument<TSCMPumpMotor>(*this, "SCMPumpMotor1");
    CalcNumContAllign->SetWidth(cFieldWidth);
    CreateDialogs();
    ActionEditTable = new QAction(Tr("Normmotorentabelle bearbeiten"), this);
    ActionEditTable->setObjectName(QStringLiteral("ActionEditTable"));
    ActionEditTable->setToolTip(Tr("Normmotorentabelle bearbeiten"));
    ActionEditTable->setStatusTip(ActionEditTable->toolTip());
    ActionEditTable->setProperty("ImageIndex", 111);
    connect(ActionEditTable, &QAction::triggered, this, [this] { EditTableClick(); });
    CreatePages();
}

TFormFluvonMainPumpMotor::~TFormFluvonMainPumpMotor() {
    UModuleWindowPages::DeletePages(*this);
}

const TClassInfo* TFormFluvonMainPumpMotor::ClassInfo() {
    static const TClassInfo info = UModuleWindowPages::WindowClassInfo<TFormFluvonMainPumpMotor>(
        QStringLiteral("TFormFluvonMainPumpMotor"));
    return &info;
}

void TFormFluvonMainPumpMotor::CreateDialogs() {
    using namespace ModuleWindowDialogs;
    DSubstances = NewCalcValueDialog<TDSubstances>(this, "DSubstances", CalcSource, {"Fluidname"});
    DSubstances->SetOnlyRUB(false);
    DUsePv = NewUsePv(this, "DUsePv", CalcSource, "p1");
    DUseTv = NewUseTv(this, "DUseTv", CalcSource, "t1");
    NewConcentrations1(this, CalcSource, DConcentration1, DGasConcentration1, DLiqConcentration1);
}

void TFormFluvonMainPumpMotor::CreatePages() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    TAutoAlignGroupBox* main = AddModulePage(*this, QStringLiteral("cxTabSheet1"),
                                             Tr("Pumpenmotorleistung"), 2001, cLevel);
    AutoAlignGroupBoxMain = main;
    AddCalculationHeader(*this, main, 2002, cLevel);

    AddControls(*this, AddHeadedGroup(main, Tr("Auswahl und Zustand des Mediums"), 12003, cLevel),
                {{"Fluidname", {}, nullptr, DSubstances},
                 {"Concentration", {}, nullptr, DConcentration1},
                 {"GasMixture", {}, nullptr, DGasConcentration1},
                 {"LiqMixture", {}, nullptr, DLiqConcentration1},
                 {"phase", {O::coList}},
                 // The state shown where it is chosen for a medium without
                 // one of its own: the one row takes the other's place.
                 {"DisplayPhase"},
                 {"PulpeType", {O::coList}},
                 {"GasMedium", {O::coList}},
                 {"xConc", {O::coDigits11}},
                 {"HumidityType", {O::coList}},
                 {"XSpec"},
                 {"FnTr"},
                 {"FnF"},
                 {"FF"},
                 {"PhiRel"},
                 {"SaturatedPhase", {O::coList}},
                 {"ChangePhase", {O::coCheckBox}},
                 {"UseExtFluid", {O::coCheckBox, O::coSameRow}},
                 {"StandardConditions"},
                 {"TN0"},
                 {"PN0"},
                 {"RhoNRiM", {O::coSwitchGroup, O::coHidden}},
                 {"Tc"},
                 {"Pc"},
                 {"Zn"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(main, Tr("Betriebsdaten"), 12005, cLevel),
                {{"t1", {}, nullptr, DUseTv},
                 {"p1", {}, nullptr, DUsePv},
                 {"dpInput", {O::coSwitchGroup}},
                 {"QmOrQv", {O::coSwitchGroup}},
                 {"QmOrQvMoist", {O::coSwitchGroup, O::coHidden}}},
                cLevel);
    AddControls(*this, AddHeadedGroup(main, Tr("Stoffdaten im Eingang"), 12004, cLevel),
                {{"PvW1"},
                 {"Pv1"},
                 {"Tv1"},
                 {"Z1"},
                 {"Rho1"},
                 {"Kappa1"},
                 {"S1"},
                 {"H1"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(main, Tr("Stoffdaten im Ausgang"), 12004, cLevel),
                {{"t2"}, {"rho2"}, {"s2"}, {"h2"}}, cLevel);
    AddHeadedGroup(main, Tr("Durchfluss"), 0, cLevel);
    AddControls(*this, AddHeadedGroup(main, Tr("Pumpe"), 0, cLevel),
                {{"Eta"}, {"dH"}, {"P"}, {"PTip1"}, {"PTip1Motor"}, {"PTip2"}, {"PTip2Motor"}},
                cLevel);
}

void TFormFluvonMainPumpMotor::FormCreate() {
    SetSuperCalcModule(SCMPumpMotor1);
    TFormFluvonMain::FormCreate();
    if (QToolBar* standard = Bar(QStringLiteral("Standard"))) {
        standard->addAction(ActionEditTable);
        if (auto* button = qobject_cast<QToolButton*>(standard->widgetForAction(ActionEditTable)))
            button->setObjectName(QStringLiteral("dxBarButtonEditTable"));
    }
    if (QMenu* calculate = SubMenu(QStringLiteral("Berechnen"))) {
        calculate->addAction(ActionEditTable);
        calculate->menuAction()->setVisible(true);
    }
}

TSCMPumpMotor* TFormFluvonMainPumpMotor::GetMySCM() const {
    return qobject_cast<TSCMPumpMotor*>(SuperCalcModule());
}

int TFormFluvonMainPumpMotor::ExecuteEditor(TFormPumpMotorDB& Editor) {
    return Editor.exec();
}

QString TFormFluvonMainPumpMotor::MotorTableFolder() const {
    const QString folder = uRegisterOptions::GetStringFromRegistry(rkMainOptions, ofPumpMotorDB);
    return folder.isEmpty() ? Paths::GetExePath() + QStringLiteral("Data/") : folder;
}

void TFormFluvonMainPumpMotor::SaveMotorTable(TClientDataSet& Table) {
    try {
        const QString folder = MotorTableFolder();
        // A folder without the file gets a new one: the edits are not lost.
        Table.SaveToFile(DBClient::TableFileName(folder, cFileName));
    } catch (...) {
        YRKComCtrls::YRKMessageDlg(QStringLiteral("Die Datei konnte nicht gespeichert werden!\n"
                                                  "Die Aenderungen sind nur in dieser Sitzung "
                                                  "gueltig!"),
                                   mtError, {mbOK}, 0);
    }
}

void TFormFluvonMainPumpMotor::EditTableClick() {
    TClientDataSet* motors = CDSPumpMotor::CDSMotors();
    TMemoryStream stream;
    if (motors->Active()) motors->SaveToStream(stream);
    if (stream.Size() == 0) {
        YRKComCtrls::YRKMessageDlg(
            Tr("Die Pumpenmotor-Datenbank kann nicht gefunden werden!"), mtError, {mbOK}, 0);
        return;
    }
    TClientDataSet copy;
    stream.SetPosition(0);
    copy.LoadFromStream(stream);
    copy.SetIndexFieldNames(cPowerField);
    TFormPumpMotorDB editor(this);
    TSCMPumpMotor* scm = GetMySCM();
    editor.SetUnitNo(scm ? scm->P()->GetCalcUnitNo() : 0);
    editor.SetDataSet(&copy);
    if (ExecuteEditor(editor) != QDialog::Accepted) return;
    editor.ReconvertToStandardUnit();
    editor.SetDataSet(nullptr);
    TMemoryStream edited;
    copy.SaveToStream(edited);
    edited.SetPosition(0);
    motors->LoadFromStream(edited);
    motors->SetIndexFieldNames(cPowerField);
    SaveMotorTable(copy);
    if (scm) scm->DataBaseHasChanged();
}
