// The value dialogs that many module windows make alike: the substance
// dialogs of the first and second fluid, their concentration dialogs, the
// take-over of the boiling temperature and pressure and the pipe class with
// every column. Each is named and bound to the window's calculation source
// as NewCalcValueDialog does; the window keeps its own member pointer to it,
// found by its name like any other dialog.
#pragma once

#include "core/controls/CalcValueDialog.h"
#include "shared/dialogs/FQDialogs.h"

#include <QString>
#include <QStringList>

class QObject;
class TCalcSource;

namespace ModuleWindowDialogs {

// "DSubstances1" for the item Fluidname: no pulps offered, not only the
// substances of the own database, solids not hidden.
inline TDSubstances* NewSubstances1(QObject* Owner, TCalcSource* Source) {
    auto* dialog = NewCalcValueDialog<TDSubstances>(Owner, "DSubstances1", Source, {"Fluidname"});
    dialog->SetShowPulp(false);
    dialog->SetOnlyRUB(false);
    dialog->SetHideSol(false);
    return dialog;
}

// "DSubstances2" for the item Fluidname2 of the second fluid, its names
// FluidName2 and ExtFluids2: no pulps offered, not only the substances of
// the own database.
inline TDSubstances* NewSubstances2(QObject* Owner, TCalcSource* Source) {
    auto* dialog = NewCalcValueDialog<TDSubstances>(Owner, "DSubstances2", Source, {"Fluidname2"});
    dialog->SetShowPulp(false);
    dialog->SetOnlyRUB(false);
    dialog->ItemNames()->SetFluidName(QStringLiteral("FluidName2"));
    dialog->ItemNames()->SetExtFluids(QStringLiteral("ExtFluids2"));
    return dialog;
}

// The three concentration dialogs of the first fluid, in this order:
// "DConcentration1" (Concentration), "DGasConcentration1" (GasMixture) and
// "DLiqConcentration1" (LiqMixture), each with its default names.
inline void NewConcentrations1(QObject* Owner, TCalcSource* Source, TDConcentration*& Concentration,
                               TDGasConcentration*& GasConcentration,
                               TDLiqConcentration*& LiqConcentration) {
    Concentration =
        NewCalcValueDialog<TDConcentration>(Owner, "DConcentration1", Source, {"Concentration"});
    GasConcentration =
        NewCalcValueDialog<TDGasConcentration>(Owner, "DGasConcentration1", Source, {"GasMixture"});
    LiqConcentration =
        NewCalcValueDialog<TDLiqConcentration>(Owner, "DLiqConcentration1", Source, {"LiqMixture"});
}

// "DConcentration2" for the item Concentration2 of the second fluid
// (FluidName2, SubstanceType2).
inline TDConcentration* NewConcentration2(QObject* Owner, TCalcSource* Source) {
    auto* dialog =
        NewCalcValueDialog<TDConcentration>(Owner, "DConcentration2", Source, {"Concentration2"});
    dialog->SetFluidName(QStringLiteral("FluidName2"));
    dialog->SetConcentrationName(QStringLiteral("Concentration2"));
    dialog->SetSubstanceType(QStringLiteral("SubstanceType2"));
    return dialog;
}

// "DGasConcentration2" for the item GasMixture2 of the second fluid
// (FluidName2, SubstanceType2).
inline TDGasConcentration* NewGasConcentration2(QObject* Owner, TCalcSource* Source) {
    auto* dialog = NewCalcValueDialog<TDGasConcentration>(Owner, "DGasConcentration2", Source,
                                                          {"GasMixture2"});
    dialog->SetFluidName(QStringLiteral("FluidName2"));
    dialog->SetGasMixtureName(QStringLiteral("GasMixture2"));
    dialog->SetSubstanceType(QStringLiteral("SubstanceType2"));
    return dialog;
}

// The take-over of the boiling temperature tv1 into the temperature item
// T1Name, shown at the field of Item.
inline TDUseTv* NewUseTv(QObject* Owner, const char* Name, TCalcSource* Source, const char* Item,
                         const QString& T1Name = QStringLiteral("t1")) {
    auto* dialog = NewCalcValueDialog<TDUseTv>(Owner, Name, Source, {QLatin1String(Item)});
    dialog->Settv1Name(QStringLiteral("tv1"));
    dialog->Sett1Name(T1Name);
    return dialog;
}

// The take-over of the vapour pressure pv1 into the inlet pressure p1,
// shown at the field of Item.
inline TDUsePv* NewUsePv(QObject* Owner, const char* Name, TCalcSource* Source, const char* Item) {
    auto* dialog = NewCalcValueDialog<TDUsePv>(Owner, Name, Source, {QLatin1String(Item)});
    dialog->SetPv1Name(QStringLiteral("pv1"));
    dialog->SetP1Name(QStringLiteral("p1"));
    return dialog;
}

// "DPipeClass1" for Items with every column of the pipe class and the
// pressure class in the item PNclassName.
inline TDPipeClass* NewPipeClassAll(QObject* Owner, TCalcSource* Source, const QStringList& Items,
                                    const QString& PNclassName) {
    auto* dialog = NewCalcValueDialog<TDPipeClass>(Owner, "DPipeClass1", Source, Items);
    dialog->ItemNames()->SetDefaultSet(pcdfAll);
    dialog->ItemNames()->SetPNclass(PNclassName);
    return dialog;
}

} // namespace ModuleWindowDialogs
