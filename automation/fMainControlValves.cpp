#include "automation/fMainControlValves.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "windows/ModuleWindowDialogs.h"

#include <QAction>

namespace {

struct TControlValvesWindowUnit {
    TControlValvesWindowUnit() {
        ClassRegistry::RegisterClass(TFormFluvonMainControlValves::ClassInfo());
    }
    ~TControlValvesWindowUnit() {
        ClassRegistry::UnRegisterClass(TFormFluvonMainControlValves::ClassInfo());
    }
} const gUnit;

} // namespace

TFormFluvonMainControlValves::TFormFluvonMainControlValves(QWidget* AOwner)
    : TFormFluvonMainCVCustom(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainControlValves"));
    SCM3ControlValves1 = new TSCM3ControlValves(this);
    SCM3ControlValves1->setObjectName(QStringLiteral("SCM3ControlValves1"));
    SetSuperCalcModule(SCM3ControlValves1);
    FormCreate();
    // The medium's field and its mixtures' fields open their selections:
    // without them the medium could only be typed or taken from the list.
    DSubstances1 = NewCalcValueDialog<TDSubstances>(this, "DSubstances1", CalcSource,
                                                    {QStringLiteral("Fluidname")});
    ModuleWindowDialogs::NewConcentrations1(this, CalcSource, DConcentration1, DGasConcentration1,
                                            DLiqConcentration1);
    ItemControls::ConnectFQDialogs(this, nullptr);
    SCM3ControlValves1->SetActive(true);
}

const TClassInfo* TFormFluvonMainControlValves::ClassInfo() {
    static const TClassInfo info{
        QStringLiteral("TFormFluvonMainControlValves"), nullptr, [](QObject* Owner) -> QObject* {
            return new TFormFluvonMainControlValves(qobject_cast<QWidget*>(Owner));
        }};
    return &info;
}

void TFormFluvonMainControlValves::CalcSourceAfterCalculate() {
    try {
        if (GetMySCM()) {
            if (ActionWaterInjection) {
                ActionWaterInjection->setVisible(false);
                ActionWaterInjection->setEnabled(false);
            }
            if (AutoAlignGroupBoxInjection)
                AutoAlignGroupBoxInjection->SetInvisible(
                    !(ActionWaterInjection && ActionWaterInjection->isEnabled()));
        }
        TFormFluvonMainCVCustom::CalcSourceAfterCalculate();
    } catch (const Exception& E) {
        YRKComCtrls::YRKMessageDlg(
            QStringLiteral("TFormFluvonMainControlValves.CalcSourceAfterCalculate, Error: %1")
                .arg(E.Message()),
            mtWarning, {mbOK}, 0);
    }
}

bool TFormFluvonMainControlValves::BeforePrintElements(bool Print) {
    return TFormFluvonMainCVCustom::BeforePrintElements(Print);
}

void TFormFluvonMainControlValves::AfterPrintElements(bool Print) {
    TFormFluvonMainCVCustom::AfterPrintElements(Print);
}
