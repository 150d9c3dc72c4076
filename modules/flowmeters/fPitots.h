// The window of one pitot-tube series of the flow-meter database: the
// series record as a small record document whose fields show and check the
// values, its measured resistance coefficients over the pipe diameter in a
// regression document, and on request everything written back into the
// database's series and point tables. A record of the database's maker is
// shown without changes unless the maker's data maintenance is on.
#pragma once

#include "core/windows/FFluvon.h"

#include <cstdint>

class QAction;
class QCloseEvent;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class TCalcMessager;
class TCalcSource;
class TClientDataSet;
class TCustomAutoAlignGroupBox;
class TFormEditZetaValuesPitot;
class TSCMRegression;
class TSCMaPitot;

class TFormPitots : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormPitots(QWidget* AOwner = nullptr);
    ~TFormPitots() override;

    // Fills the document and the point list from the series record that
    // aCdsSeries stands on; ReadOnly turns the window into a viewer.
    void InitSCM(TClientDataSet* aCdsSeries, bool ReadOnly);
    // Writes the document and the points into the current record of the
    // flow-meter database's series table and into its point table. Errors
    // of the tables pass to the caller.
    void SaveChangesToDM();

    // The maker's data maintenance: set before InitSCM.
    bool ParKelvo() const { return FParKelvo; }
    void SetParKelvo(bool Value) { FParKelvo = Value; }
    int32_t CurveID() const { return FCurveID; }

    // "Messwerte bearbeiten".
    void ActionEditZetaValuesExecute();

    TSCMaPitot* SCMaPitot1() const { return fSCMaPitot1; }
    TSCMRegression* MySCMRegression() const { return fMySCMRegression; }
    TCalcSource* CalcSource1() const { return fCalcSource1; }
    QPlainTextEdit* Memo1() const { return fMemo1; }
    QPlainTextEdit* Memo2() const { return fMemo2; }
    QPushButton* ButtonOK() const { return fButtonOK; }
    QPushButton* ButtonCancel() const { return fButtonCancel; }
    QAction* ActionEditZetaValues() const { return fActionEditZetaValues; }

protected:
    // Shows the point editor modally; its result.
    virtual int ExecuteZetaEditor(TFormEditZetaValuesPitot& Editor);
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void CreateControls();
    void JustRead();

    bool FParKelvo = false;
    int32_t FCurveID = -1;
    // A viewer: Escape closes as "Ok" does.
    bool fJustRead = false;

    TSCMaPitot* fSCMaPitot1 = nullptr;
    TCalcSource* fCalcSource1 = nullptr;
    TSCMRegression* fMySCMRegression = nullptr;
    TCalcSource* fCalcSourceSCMRegr = nullptr;
    QScrollArea* fScrollBox = nullptr;
    TCustomAutoAlignGroupBox* fGroupDescription = nullptr;
    TCalcMessager* fCalcMessager = nullptr;
    QLabel* fLabelGerman = nullptr;
    QLabel* fLabelEnglish = nullptr;
    QPlainTextEdit* fMemo1 = nullptr;
    QPlainTextEdit* fMemo2 = nullptr;
    QPushButton* fButtonOK = nullptr;
    QPushButton* fButtonCancel = nullptr;
    QAction* fActionEditZetaValues = nullptr;
};
