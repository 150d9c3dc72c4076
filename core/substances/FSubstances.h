// The medium selection dialog: the user names the medium of a calculation
// and its CAS number; OK records the choice as one undo step, any other close
// returns the document to its state before the dialog. It keeps which medium
// kinds the caller offers (pulps, GERG-2004 and natural-gas compositions,
// gas and liquid mixtures, solutions) and whether only the substances of the
// thermodynamic library are offered.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/substances/FValueDialog.h"

class QPushButton;
class TCalcNumContainer;

class TFormSubstances : public TFormValueDialog {
    Q_OBJECT

public:
    TFormSubstances(QWidget* AOwner, teSubstanceDialogCaller ACaller);

    // The fields of the medium's name and CAS number; the opener names their items.
    TCalcNumContainer* CalcNumContainerName = nullptr;
    TCalcNumContainer* CalcNumContainerCasNo = nullptr;

    teSubstanceDialogCaller Caller() const { return fCaller; }
    bool OnlyRUB() const { return fOnlyRUB; }
    void SetOnlyRUB(bool Value) { fOnlyRUB = Value; }
    bool ShowPulp() const { return fShowPulp; }
    void SetShowPulp(bool Value) { fShowPulp = Value; }
    bool ShowGERG() const { return fShowGERG; }
    void SetShowGERG(bool Value) { fShowGERG = Value; }
    bool ShowAGA() const { return fShowAGA; }
    void SetShowAGA(bool Value) { fShowAGA = Value; }
    bool ShowGasMix() const { return fShowGasMix; }
    void SetShowGasMix(bool Value) { fShowGasMix = Value; }
    bool ShowLiqMix() const { return fShowLiqMix; }
    void SetShowLiqMix(bool Value) { fShowLiqMix = Value; }
    bool HideSol() const { return fHideSol; }
    void SetHideSol(bool Value) { fHideSol = Value; }

    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }

    // OK records the choice; every other result restores the snapshot.
    void done(int Result) override;

private:
    teSubstanceDialogCaller fCaller;
    bool fOnlyRUB = false;
    bool fShowPulp = true;
    bool fShowGERG = true;
    bool fShowAGA = true;
    bool fShowGasMix = true;
    bool fShowLiqMix = true;
    bool fHideSol = false;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
};
