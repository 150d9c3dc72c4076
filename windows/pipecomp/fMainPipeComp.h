// The main window of the pipe compensation "Rohrleitungskompensation": the
// fitting arrangement (free expansion, clamped pipe, L- or U-bend), the
// pipe, its material and the results on one page. The help of the pipe,
// material and result fields is that of the chosen arrangement.
#pragma once

#include "core/windows/FFluvon.h"

#include <cstdint>

struct TClassInfo;
class QWidget;
class TDMaterial;
class TDPipeClass;
class TSCMPipeComp;

class TFormFluvonMainPipeComp : public TFormFluvonMain {
    Q_OBJECT

public:
    // The form: the document, the dialogs and the page. FormCreate runs
    // once the window is complete (the class record's factory calls it).
    explicit TFormFluvonMainPipeComp(QWidget* AOwner = nullptr);
    ~TFormFluvonMainPipeComp() override;

    // Registered under its class name while the library is loaded.
    static const TClassInfo* ClassInfo();

    // Binds the window's document, then the base steps.
    void FormCreate() override;
    // The current document as a pipe-compensation document; none when none
    // is set or it is of another class.
    TSCMPipeComp* GetMySCM() const;

    // The base's resolution of the help context; then a context past the
    // page, the header and the group "Berechnung" (above 11003) moves to
    // the help pages of the document's fitting arrangement, 100 apart.
    bool MyFormContextIdHelp(uint16_t Command, int32_t& ContextId, bool& CallHelp) override;
    // The context of the arrangement for a resolved context: ContextId
    // itself up to 11003 and from 11100 on (a help's own numbering), else
    // ContextId plus 100 times Fitting.
    static int32_t FittingContextId(int32_t ContextId, int32_t Fitting);

    TSCMPipeComp* SCMPipeComp = nullptr;
    TDPipeClass* DPipeClass1 = nullptr;
    TDMaterial* DMaterial1 = nullptr;
    QWidget* cxTabSheet1 = nullptr;

private:
    void CreateDialogs();
    void CreatePages();
};
