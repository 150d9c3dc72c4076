// The main window of the restriction-orifice calculation "Lochscheiben": the
// medium and pipe, a single-stage orifice or a multi-stage resistor
// structure, the resistor actions (number of stages, graphical optimisation,
// stage table) and the two printable resistor lists of the document.
#pragma once

#include "base/rtl/Extended.h"
#include "core/windows/FFluvon.h"

#include <QString>

struct TClassInfo;
class QAction;
class QWidget;
class TDConcentration;
class TDGasConcentration;
class TDLaDetails;
class TDLiqConcentration;
class TDMaterial;
class TDPipeClass;
class TDSubstances;
class TDUsePv;
class TDUseTv;
class TFormResistorDetailsOP;
class TFormShowGraphics;
class TSCMOrificePlates;
class tDescriptionListViewGasOP;
class tDescriptionListViewLiquidOP;

// What the optimisation graph shows: the sound level over the bore (curves
// for consecutive numbers of stages) for a silencer, over the number of
// stages for a single-hole orifice.
struct TResOptimizationGraph {
    bool UseZAxis = false;
    QString XParameter;
    QString ZParameter;
    int32_t MaxCurves = 0;
    int32_t MaxPoints = 0;
    Extended XMin = 0, XMax = 0, ZMin = 0, ZMax = 0;
};

class TFormFluvonMainOrificePlates : public TFormFluvonMain {
    Q_OBJECT

public:
    // The form: the document, the dialogs, the actions and the pages.
    // FormCreate runs once the window is complete (the class record's
    // factory calls it).
    explicit TFormFluvonMainOrificePlates(QWidget* AOwner = nullptr);
    ~TFormFluvonMainOrificePlates() override;

    // Registered under its class name while the library is loaded.
    static const TClassInfo* ClassInfo();

    // Binds the window's document, runs the base steps, then prepares the
    // resistor lists for printing.
    void FormCreate() override;
    // The current document as a restriction-orifice document; none when
    // none is set or it is of another class.
    TSCMOrificePlates* GetMySCM() const;

    // Shows the single-stage or the multi-stage orifice page by UseResistors.
    void HandleTabPages();
    // The stage table cannot be shown yet: the outlet pressure still has to
    // come from an automatic design.
    bool DesignAutoRequired() const;
    // "Widerstandszahl": the suggested number of stages, then the table.
    void ActionCalcNResExecute();
    // "Widerstandstabelle": the stage table, modally.
    void ActionShowResistorsExecute();
    // "Grafische Optimierung": the sound level over the structure in a graph window.
    void ActionResOptimizationExecute();
    // The graph for the current document's orifice type.
    TResOptimizationGraph ResOptimizationGraph() const;
    // Before a resistor list prints: its flow-coefficient caption and resistor type.
    void DLVOnBeforePrint(QObject* Sender);

    TSCMOrificePlates* SCMOrificePlates1 = nullptr;
    TDSubstances* DSubstances1 = nullptr;
    TDConcentration* DConcentration1 = nullptr;
    TDGasConcentration* DGasConcentration1 = nullptr;
    TDLiqConcentration* DLiqConcentration1 = nullptr;
    TDUsePv* DUsePv1 = nullptr;
    TDUseTv* DUseTv1 = nullptr;
    TDMaterial* DMaterial1 = nullptr;
    TDMaterial* DMaterial2 = nullptr;
    TDPipeClass* DPipeClass1 = nullptr;
    TDLaDetails* DLaDetails1 = nullptr;
    QAction* ActionCalcNRes = nullptr;
    QAction* ActionResOptimization = nullptr;
    QAction* ActionShowResistors = nullptr;
    QWidget* cxTabSheetMedium = nullptr;
    QWidget* cxTabSheetOrifice = nullptr;
    QWidget* cxTabSheetMultiStage = nullptr;
    tDescriptionListViewLiquidOP* DescriptionListViewLiquid1 = nullptr;
    tDescriptionListViewGasOP* DescriptionListViewGas1 = nullptr;

protected:
    // The resistor actions and lists, the base's steps, then the pages.
    void CalcSourceAfterCalculate() override;
    // Shows the stage table modally; its result.
    virtual int ExecuteResistorDetails(TFormResistorDetailsOP& Form);
    // Shows the optimisation graph window (non-modal, at its stored place).
    virtual void ShowOptimizationGraph(TFormShowGraphics& Form);

private:
    void CreateDialogs();
    void CreateActions();
    void CreatePages();
};
