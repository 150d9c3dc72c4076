// The main window of the liquid-cooled condenser "Kondensator": the
// coolant in the tubes, the saturated vapour condensing on their outside
// and its condensate on the first page, the geometry and the results on
// the second.
#pragma once

#include "core/windows/FFluvon.h"

struct TClassInfo;
class QWidget;
class TDConcentration;
class TDGasConcentration;
class TDSubstances;
class TDUsePv;
class TDUseTv;
class TSCMCondenser2;

class TFormFluvonMainCondenser2 : public TFormFluvonMain {
    Q_OBJECT

public:
    // The form: the document, the dialogs and the pages. FormCreate runs
    // once the window is complete (the class record's factory calls it).
    explicit TFormFluvonMainCondenser2(QWidget* AOwner = nullptr);
    ~TFormFluvonMainCondenser2() override;

    // Registered under its class name while the library is loaded.
    static const TClassInfo* ClassInfo();

    // Binds the window's document, runs the base steps; the vapour's
    // substance dialog then offers no solutions.
    void FormCreate() override;
    // The current document as a condenser document; none when none is set
    // or it is of another class.
    TSCMCondenser2* GetMySCM() const;

    TSCMCondenser2* SCMCondenser = nullptr;
    TDSubstances* DSubstances1 = nullptr;
    TDSubstances* DSubstances2 = nullptr;
    TDConcentration* DConcentrationK = nullptr;
    TDConcentration* DConcentration1 = nullptr;
    TDGasConcentration* DGasConcentration1 = nullptr;
    TDUsePv* DUsePv1 = nullptr;
    TDUseTv* DUseTv1 = nullptr;
    QWidget* cxTabSheetOperatingData = nullptr;
    QWidget* cxTabSheetGeometry = nullptr;

private:
    void CreateDialogs();
    void CreatePages();
};
