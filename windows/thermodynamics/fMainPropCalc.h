// The module window of the thermodynamics calculation "Stoffdatenberechnung":
// a substance (and a natural-gas composition), two input quantities and
// their values, and the calculated state, saturation values and substance
// constants on one page. "Diagramme" opens the property diagrams, or for a
// GERG-2004 natural gas its phase envelope.
#pragma once

#include "core/windows/FFluvon.h"

struct TClassInfo;
class QAction;
class QWidget;
class TAutoAlignGroupBox;
class TDConcentration;
class TDSubstances;
class TDUsePv;
class TDUseTv;
class TFormShowGraphicsGERG;
class TFormShowGraphicsRUB;
class TSCMRUB;
class TfSelectDiagramTypeRUB;

class TFormFluvonMainPropCalc : public TFormFluvonMain {
    Q_OBJECT

public:
    explicit TFormFluvonMainPropCalc(QWidget* AOwner = nullptr);
    // The last thermodynamics window to go hides the quantities again.
    ~TFormFluvonMainPropCalc() override;

    static const TClassInfo* ClassInfo();

    // Binds the document, runs the base steps and offers the quantities of
    // the thermodynamics in the unit settings.
    void FormCreate() override;
    // The current document; none when there is none or it is of another class.
    TSCMRUB* GetMySCM() const;
    // Hides (true) or shows the 19 quantities only this window uses.
    static void HideQuantities(bool Hide);
    // Thermodynamics windows that exist.
    static int32_t WindowCount();

    // "Diagramme".
    QAction* ActionChars() const;
    void ShowGraphics(bool Mute) override;
    // Diagrams are never printed with the calculation.
    bool GetQueryPrintGraphics() const override { return false; }
    bool PrintGraphics(TFQPrintableMeta* /*Target*/) override { return true; }

    TSCMRUB* SCMRUB1 = nullptr;
    TDSubstances* DSubstances1 = nullptr;
    TDConcentration* DConcentration1 = nullptr;
    TDUseTv* DUseTv1 = nullptr;
    TDUsePv* DUsePv1 = nullptr;
    QAction* ActionIsoLines = nullptr;
    QWidget* cxTabSheet1 = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxMain = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBox1 = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBox2 = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBox3 = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBox4 = nullptr;

protected:
    // "Diagramme" follows the document: enabled when it can draw diagrams
    // and is no AGA8-92 natural gas.
    void CalcSourceAfterCalculate() override;
    // Shows the diagram-type dialog modally; its result.
    virtual int ExecuteSelectDiagram(TfSelectDiagramTypeRUB& Dialog);
    // The diagram windows (tests give their own).
    virtual TFormShowGraphicsRUB* NewDiagramWindow();
    virtual TFormShowGraphicsGERG* NewEnvelopeWindow();

private:
    void CreateDialogs();
    void CreatePages();
    void PlaceActions();
    bool fCounted = false;
};
