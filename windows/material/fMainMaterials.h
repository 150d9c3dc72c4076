// The main window of the material calculation "Werkstoffdatenberechnung":
// the choice of a material after EN 13480 with its operating data, its
// physical properties and its strength values at operating conditions and
// at 20 °C on one page. The calculation has no diagrams: "Kennlinien" is not
// offered and nothing graphic is printed.
#pragma once

#include "core/windows/FFluvon.h"

struct TClassInfo;
class QWidget;
class TAutoAlignGroupBox;
class TDMaterial;
class TSCMMaterial;

class TFormFluvonMainMaterials : public TFormFluvonMain {
    Q_OBJECT

public:
    // The form: the document, the material dialog and the page. FormCreate
    // runs once the window is complete (the class record's factory calls it).
    explicit TFormFluvonMainMaterials(QWidget* AOwner = nullptr);
    ~TFormFluvonMainMaterials() override;

    // Registered under its class name while the library is loaded.
    static const TClassInfo* ClassInfo();

    // Binds the window's document, then the base steps; "Kennlinien" stays
    // hidden and the document calculates from then on.
    void FormCreate() override;
    // The current document as a material document; none when none is set
    // or it is of another class.
    TSCMMaterial* GetMySCM() const;

    // A material calculation has no diagram: the command shows nothing and
    // the printout never holds a graphic.
    void ShowGraphics(bool Mute) override;
    bool GetQueryPrintGraphics() const override { return false; }
    bool PrintGraphics(TFQPrintableMeta* /*Target*/) override { return true; }

    TSCMMaterial* SCMMaterial1 = nullptr;
    TDMaterial* DMaterial1 = nullptr;
    QWidget* cxTabSheet1 = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxMain = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxHeader = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxSelection = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxPhysical = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxStrength = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxStrength20 = nullptr;

private:
    void CreateDialogs();
    void CreatePages();
};
