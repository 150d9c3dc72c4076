// The main window of the wall-thickness calculation "Rohrwanddicke": the
// pipe, the inputs of the chosen standard (DIN, EN 13480 or ASME) and the
// results on one page.
#pragma once

#include "core/windows/FFluvon.h"

struct TClassInfo;
class QWidget;
class TAutoAlignGroupBox;
class TDMaterial;
class TDPipeClass;
class TSCMWallThickness;

class TFormFluvonMainWallThickness : public TFormFluvonMain {
    Q_OBJECT

public:
    // The form: the document, the dialogs and the page. FormCreate runs
    // once the window is complete (the class record's factory calls it).
    explicit TFormFluvonMainWallThickness(QWidget* AOwner = nullptr);
    ~TFormFluvonMainWallThickness() override;

    // Registered under its class name while the library is loaded.
    static const TClassInfo* ClassInfo();

    // Binds the window's document, runs the base steps and shows the input
    // group of the document's standard.
    void FormCreate() override;
    // The current document as a wall-thickness document; none when none is
    // set or it is of another class.
    TSCMWallThickness* GetMySCM() const;
    // Shows the one input group of the document's standard: DIN for the
    // DIN standards, EN for EN 13480, ASME for ASME B31 and for API 521,
    // which the document calculates as ASME B31.
    void ShowInputsOfNorm();

    TSCMWallThickness* SCMWallThickness = nullptr;
    TDPipeClass* DPipeClass = nullptr;
    TDMaterial* DMaterial = nullptr;
    QWidget* cxTabSheet1 = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxDIN = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxEN = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxASME = nullptr;

protected:
    // The base's handling, then the input group of the standard.
    void CalcSourceAfterCalculate() override;

private:
    void CreateDialogs();
    void CreatePages();
};
