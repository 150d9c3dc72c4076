// The valve edit window "Ventildaten": one control-valve record, shown and
// edited in a valve record document of its own. Opened on the valve of a
// control-valve document, OK keeps the edits in the record document's valve
// description, which the caller then hands to the document. Copying the
// values of a valve record document or of a control-valve document back
// into a valve description is what keeps the user's edits.
#pragma once

#include "core/windows/FFluvon.h"

#include <cstdint>

class QPushButton;
class QScrollArea;
class TCalcMessager;
class TCalcSource;
class TCustomSCM3ControlValves;
class TSCMaValve;
class TSuperCalcModule;
class tValveDescription;

class TFormEditValve : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormEditValve(QWidget* AOwner = nullptr);
    ~TFormEditValve() override;

    // Maker mode, passed on to the record document; the record's maker
    // flag. Both decide whether the record may be changed.
    void SetParKelvo(bool Value);
    void SetValveByKelvo(bool Value);
    bool ParKelvo() const { return FParKelvo; }

    // Loads the valve of aControlValve: its valve-type switch with the
    // valve description, maker and series. KVorCV: 0 shows Kv only, 1 Cv
    // only, any other value both.
    void InitSCM(TCustomSCM3ControlValves* aControlValve, int32_t KVorCV);

    // Copies the items of Source into Description: items are looked up by
    // name without regard to case; a value is taken in base units, a
    // switch by its index, a text as it is shown. Source is a valve record
    // document (TSCMaValve) or a control-valve document; the two differ in
    // the sizes, ratings, flow coefficients and sound values they carry.
    static void RefreshValveDescription(tValveDescription& Description,
                                        const TSuperCalcModule& Source);

    // "Ok": the edits go into the record document's valve description.
    void ButtonOKClick();
    void ButtonCancelClick();

    TSCMaValve* SCMaValve1() const { return fSCMaValve1; }
    TCalcSource* CalcSource1() const { return fCalcSource1; }
    QPushButton* ButtonOK() const { return fButtonOK; }
    QPushButton* ButtonCancel() const { return fButtonCancel; }

    static constexpr int32_t cHelpContext = 10001;

private:
    void CreateControls();
    void CheckReadOnly();
    // Opens the record document's set-values bracket (closed by loading the
    // record) and sets the units and fields of Kv and Cv.
    void InitCalcNumContainers(int32_t KVorCV);

    bool FParKelvo = false;
    bool FValveByKelvo = false;
    TSCMaValve* fSCMaValve1 = nullptr;
    TCalcSource* fCalcSource1 = nullptr;
    QScrollArea* fScrollBox = nullptr;
    TCalcMessager* fCalcMessager = nullptr;
    QPushButton* fButtonOK = nullptr;
    QPushButton* fButtonCancel = nullptr;
};
