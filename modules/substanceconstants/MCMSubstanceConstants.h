// The main module of the substance-constant document: the constants and the
// curve switches of one substance of the substance database while the
// property database editor shows and edits them. Its calculation mirrors
// which property curves the substance has into the curve switches and the
// lists of entered and free curves, decides which constants a solution uses
// and checks the constants for completeness.
#pragma once

#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/UDBPropertyInterface.h"

#include <QString>

#define SCC_CLASS_Str TCalcRelevantString
#define SCC_CLASS_Fl TFluidDataMultiSwitch
#define SCC_CLASS_In TInputParameter
#define SCC_CLASS_Out TOutputParameter
#define SCC_CLASS_Sw TCalcSwitch
#define SCC_CLASS_LS TCalcListSwitch
#define SCC_CLASS_DL TDataListSwitch

namespace MCMSubstanceConstants {
// The name of the curve switch of a property curve; empty for piUndef and
// any value outside the curves.
QString NameOfPi(tePis Pi);
// The property curve of a curve switch's name (letter case ignored);
// piUndef for any other name.
tePis PiOfName(const QString& Name);
} // namespace MCMSubstanceConstants

class TMCMSubstanceConstants : public TMainCalcModule {
    Q_OBJECT
#define SCC_ITEM(Name, Kind, Quantity, Short, Caption)                                             \
    Q_PROPERTY(SCC_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/substanceconstants/MCMSubstanceConstantsItems.h"
#undef SCC_ITEM

public:
    Q_INVOKABLE explicit TMCMSubstanceConstants(QObject* AOwner = nullptr);
    ~TMCMSubstanceConstants() override;

    // Only while active: the inherited calculation, the constants a
    // solution or a pure substance uses, the curve switches from the
    // substance's curves and the two curve lists, the reference temperature
    // T1 of the density deviation and the checks of the constants.
    void Calculate() override;

    // The curve switch of a property curve; nullptr for piUndef.
    TCalcSwitch* CurveSwitch(tePis Pi) const;

#define SCC_ITEM(Name, Kind, Quantity, Short, Caption)                                             \
    SCC_CLASS_##Kind* Name() const { return f##Name; }                                             \
    void Set##Name(SCC_CLASS_##Kind* Value) { f##Name = Value; }
#include "modules/substanceconstants/MCMSubstanceConstantsItems.h"
#undef SCC_ITEM

private:
    void CalculateModule();
    // The switch of each curve checked exactly when the substance has it.
    void ReflectCurves();
    // Each switch's name in the entered or the free list, as it is checked.
    void SortCurveLists();

    bool fCalculating = false;
#define SCC_ITEM(Name, Kind, Quantity, Short, Caption) SCC_CLASS_##Kind* f##Name = nullptr;
#include "modules/substanceconstants/MCMSubstanceConstantsItems.h"
#undef SCC_ITEM
};
