// The main window of the support span "Stuetzweiten": the pipe with its
// material, its insulation and the weights and spans on one page.
#pragma once

#include "core/windows/FFluvon.h"

struct TClassInfo;
class QWidget;
class TDMaterial;
class TDPipeClass;
class TSCMSpanCalc;

class TFormFluvonMainSpanCalc : public TFormFluvonMain {
    Q_OBJECT

public:
    // The form: the document, the dialogs and the page. FormCreate runs
    // once the window is complete (the class record's factory calls it).
    explicit TFormFluvonMainSpanCalc(QWidget* AOwner = nullptr);
    ~TFormFluvonMainSpanCalc() override;

    // Registered under its class name while the library is loaded.
    static const TClassInfo* ClassInfo();

    // Binds the window's document, then the base steps.
    void FormCreate() override;
    // The current document as a support-span document; none when none is
    // set or it is of another class.
    TSCMSpanCalc* GetMySCM() const;

    TSCMSpanCalc* SCMSpanCalc = nullptr;
    TDPipeClass* DPipeClass1 = nullptr;
    TDMaterial* DMaterial1 = nullptr;
    QWidget* cxTabSheet1 = nullptr;

private:
    void CreateDialogs();
    void CreatePages();
};
