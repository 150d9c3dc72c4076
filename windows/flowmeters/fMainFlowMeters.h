// The main window of the differential-pressure flow-element calculation
// "Wirkdruckgeber": medium and pipe, the element with its defining data,
// material, operating data, limits, dimensions and side values, the
// required straight lengths in millimetres or as factors, the
// uncertainties, and the flow table at part load.
#pragma once

#include "core/windows/FFluvon.h"

struct TClassInfo;
class QAction;
class QWidget;
class TAutoAlignGroupBox;
class TCalcCheckBox;
class TCalcControlGrid;
class TCalcItemTable;
class TCalcNumContainer;
class TDConcentration;
class TDFlowMeter;
class TDGasConcentration;
class TDLiqConcentration;
class TDMaterial;
class TDPipeClass;
class TDSubstances;
class TDUsePv;
class TDUseTv;
class TFormFlowMeterTable;
class TSCMFlowMeters;
class TValueListPrintHere;

class TFormFluvonMainFlowMeter : public TFormFluvonMain {
    Q_OBJECT

public:
    // The form: the document, the dialogs, the action and the pages.
    // FormCreate runs once the window is complete (the class record's
    // factory calls it).
    explicit TFormFluvonMainFlowMeter(QWidget* AOwner = nullptr);
    ~TFormFluvonMainFlowMeter() override;

    // Registered under its class name while the library is loaded.
    static const TClassInfo* ClassInfo();

    // Binds the window's document, runs the base steps, then places the
    // flow-table command in the tool bar and the calculation menu.
    void FormCreate() override;
    // The current document as a flow-element document; none when none is
    // set or it is of another class.
    TSCMFlowMeters* GetMySCM() const;

    // "Anzeige der Wertetabelle": the flow table, modally.
    void ActionValueTableExecute();
    // The inlet tables never print their caption row.
    void CalcControlGridInWantPrintRow(int32_t ARowIndex, bool& WantPrint) const;
    // The caption rows of the inlet tables read the translated caption.
    void TranslateCaptionRows();

    TSCMFlowMeters* SCMFlowMeters1 = nullptr;
    TDSubstances* DSubstances1 = nullptr;
    TDConcentration* DConcentration1 = nullptr;
    TDGasConcentration* DGasConcentration1 = nullptr;
    TDLiqConcentration* DLiqConcentration1 = nullptr;
    TDUsePv* DUsePv1 = nullptr;
    TDUseTv* DUseTv1 = nullptr;
    TDMaterial* DMaterial1 = nullptr;
    TDMaterial* DMaterialRes = nullptr;
    TDPipeClass* DPipeClass1 = nullptr;
    TDFlowMeter* DFlowMeter1 = nullptr;
    QAction* ActionValueTable = nullptr;
    QWidget* cxTabSheet1 = nullptr;
    QWidget* cxTabSheet3 = nullptr;
    QWidget* cxTabSheetStraitLength = nullptr;
    QWidget* cxTabSheet6 = nullptr;
    TCalcCheckBox* CalcCheckBoxFQ10 = nullptr;
    TCalcCheckBox* CalcCheckBoxTable = nullptr;
    TCalcNumContainer* CalcNumContainerCForOthers = nullptr;
    TCalcNumContainer* CalcNumContainerTableInc = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxSLInmm = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxSLInFactor = nullptr;
    QWidget* PanelAddFactorInfo = nullptr;
    QWidget* PanelAddFactorInfo2 = nullptr;
    TCalcItemTable* CalcItemTableInmm = nullptr;
    TCalcItemTable* CalcItemTableInFactor = nullptr;
    TCalcItemTable* CalcItemTableOutmm = nullptr;
    TCalcItemTable* CalcItemTableOutFactor = nullptr;
    TCalcControlGrid* CalcControlGridInmm = nullptr;
    TCalcControlGrid* CalcControlGridInFactor = nullptr;
    TCalcControlGrid* CalcControlGridOutmm = nullptr;
    TCalcControlGrid* CalcControlGridOutFactor = nullptr;
    TValueListPrintHere* ValueListPrintHere1 = nullptr;

protected:
    // The base's handling, then the flow-table command, the coefficient of
    // other devices, the straight-length tables and their notes.
    void CalcSourceAfterCalculate() override;
    // The base's handling, then the caption rows.
    void DoAfterLanguageChanged() override;
    // The switch of the old builds' program never shows.
    void showEvent(QShowEvent* Event) override;
    // Shows the flow table modally; its result.
    virtual int ExecuteFlowMeterTable(TFormFlowMeterTable& Form);

private:
    void CreateDialogs();
    void CreateActions();
    void CreatePages();
    void CreateStraightLengthPage();
    // A straight-length table: a label column and the columns "0 %" and
    // "0,5 %" (without captions for the outlet); the cells bind the row
    // item with the prefixes of the columns.
    TCalcControlGrid* CreateLengthGrid(TAutoAlignGroupBox* Group, const char* Name,
                                       TCalcItemTable*& Table, bool Inlet, bool Factor);
    QWidget* CreateNote(TAutoAlignGroupBox* Group, const char* Name);
};
