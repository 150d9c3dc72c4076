// The substance-property module window of the automation server: the
// medium at one operating point with its properties and constants, and
// property diagrams in graph windows.
#pragma once

#include "core/windows/FFluvon.h"

struct TClassInfo;
class TDConcentration;
class TDGasConcentration;
class TDLiqConcentration;
class TDSubstances;
class TDUsePv;
class TDUseTv;
class TFormShowGraphics;
class TSCMsubstances;
class TfSelectDiagramType;

class TFormFluvonMainSubstances : public TFormFluvonMain {
    Q_OBJECT

public:
    // Binds the window to its document and runs the creation steps.
    Q_INVOKABLE explicit TFormFluvonMainSubstances(QWidget* AOwner = nullptr);
    ~TFormFluvonMainSubstances() override;

    TSCMsubstances* SCMsubstances1 = nullptr;
    TDSubstances* DSubstances1 = nullptr;
    TDUsePv* DUsePv1 = nullptr;
    TDUseTv* DUseTv1 = nullptr;
    TDConcentration* DConcentration1 = nullptr;
    TDGasConcentration* DGasConcentration1 = nullptr;
    TDLiqConcentration* DLiqConcentration1 = nullptr;

    static const TClassInfo* ClassInfo();

    // "Diagramme".
    QAction* ActionChars() const;
    // A graph window of the parameter chosen in the diagram-type dialog;
    // confirmed, its settings join the graphs of the calculation file.
    void ShowGraphics(bool Mute) override;
    // Diagrams of this window are never printed.
    bool PrintGraphics() { return true; }
    bool GetQueryPrintGraphics() const override { return false; }

protected:
    // The diagrams need a medium of the database and the pressure and
    // temperature of the operating point.
    void CalcSourceAfterCalculate() override;
    // Shows the diagram-type dialog modally; its result.
    virtual int ExecuteSelectDiagramType(TfSelectDiagramType& Dialog);

private:
    void CreatePages();
};
