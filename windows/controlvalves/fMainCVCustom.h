// The base of the main windows of the single-phase control-valve modules:
// the window of a control-valve document, its operating characteristics in
// the pressure-curves window and the water-injection command. A derived
// window puts its own document on the form, binds it with
// SetSuperCalcModule and then runs FormCreate.
#pragma once

#include "core/windows/FFluvon.h"

class QAction;
class TCustomAutoAlignGroupBox;
class TCustomSCM3ControlValves;
class TFormPressureCurves;

class TFormFluvonMainCVCustom : public TFormFluvonMain {
    Q_OBJECT

public:
    explicit TFormFluvonMainCVCustom(QWidget* AOwner = nullptr);
    ~TFormFluvonMainCVCustom() override;

    // The window's control-valve document; none without one or for one of another class.
    virtual TCustomSCM3ControlValves* GetMySCM() const;
    // The module window's creation steps, then the curve window.
    void FormCreate() override;
    // The curve window, a TFormPressureCurves owned by this window.
    void CreateFormCurves() override;
    TFormPressureCurves* FormPressureCurves() const;

    // "Kennlinien".
    QAction* ActionChars() const;
    // "Einspritzventil": a calculation of the water-injection valve of a steam valve.
    QAction* ActionWaterInjection = nullptr;
    // The group of the water-injection data.
    TCustomAutoAlignGroupBox* AutoAlignGroupBoxInjection = nullptr;

    // Whether characteristics can be computed; Silent asks nothing.
    virtual bool CheckForCharacteristics(bool Silent);
    // Computes the operating characteristics when they are not current and
    // shows or prints them; false when cancelled. Silent asks nothing.
    virtual bool HandleGraphics(bool Show, bool Print, bool Silent);
    void ShowGraphics(bool Mute) override;
    void CalcGraphics(bool WantShow, bool WantMute) override;
    // Current characteristics also mark the document's characteristics as current.
    void SetCharIsCalculated(bool Value) override;

    bool BeforePrintElements(bool Print) override;
    void AfterPrintElements(bool Print) override;

    // The choice last made about out-of-date characteristics (0 overwrite, 1 new).
    int32_t ItemIndex() const { return fItemIndex; }

protected:
    void CalcSourceAfterCalculate() override;
    // Without kv > kvs true; otherwise whether the user wants the
    // characteristics of the too small valve all the same.
    bool KvQuestionAnswered(TCustomSCM3ControlValves* Document);

private:
    int32_t fItemIndex = 0;
};
