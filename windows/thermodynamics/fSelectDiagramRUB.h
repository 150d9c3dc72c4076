// "Diagrammwahl": the plotted property and the axis pair of a property
// diagram with its iso-line quantity, the ranges of x, y and z, the points
// per curve and the number of iso lines (or the iso-line values
// themselves). The dialog works on its own copy of the document; on OK it
// configures the diagram window and has it computed.
#pragma once

#include "core/substances/uRUBCurves.h"
#include "core/windows/FFluvon.h"

#include <QPointer>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QToolButton;
class TCalcMessageContainer;
class TCalcNumContAllign;
class TCalcNumContParam;
class TCalcNumContainer;
class TCalcParameter;
class TCalcSource;
class TFormIsoLines;
class TFormShowGraphicsRUB;
class TSCMRUB;

namespace fSelectDiagramRUB {

// A horizontal up-down of two buttons over a position between its limits.
class TUpDown : public QWidget {
    Q_OBJECT

public:
    explicit TUpDown(QWidget* AOwner = nullptr);
    int32_t Min() const { return fMin; }
    int32_t Max() const { return fMax; }
    void SetMin(int32_t Value) { fMin = Value; }
    void SetMax(int32_t Value) { fMax = Value; }
    int32_t Increment() const { return fIncrement; }
    void SetIncrement(int32_t Value) { fIncrement = Value; }
    int32_t Position() const { return fPosition; }
    // Kept within the limits; no signal.
    void SetPosition(int32_t Value);
    // One step up (Up) or down, as a click on a button does.
    void Turn(bool Up);
    QToolButton* ButtonDown = nullptr;
    QToolButton* ButtonUp = nullptr;

signals:
    // The position after a turn.
    void Turned(int Position);

private:
    int32_t fMin = 0, fMax = 100, fIncrement = 1, fPosition = 0;
};

// The axis pairs offered with a plotted property, in the order of the pairs.
QList<tRUBDiagram2> PairsOf(tRUBDiagram1 Main);

} // namespace fSelectDiagramRUB

class TfSelectDiagramTypeRUB : public TFormFluvon {
    Q_OBJECT

public:
    explicit TfSelectDiagramTypeRUB(QWidget* AOwner = nullptr);
    // Tells the diagram window that its document's copy is gone.
    ~TfSelectDiagramTypeRUB() override;

    // Prepares the dialog for the document linked to Source and the diagram
    // window Graph; the caller then shows it modally.
    void Init(TCalcSource* Source, TFormShowGraphicsRUB* Graph);

    void ComboBoxMainDiagramChange();
    void ComboBoxSubDiagramChange();
    // Leaving the count edits: clamped, and taken over by the window.
    void NumEditPointsExit();
    void NumEditCurvesExit();
    // "Iso-Linien...".
    void ActionEditIsoLinesExecute();
    // "Ok".
    void ButtonOkClick();

    // The y range is automatic (true) or restricted by the user.
    bool Automatic() const;
    void SetAutomatic(bool Value);

    tRUBDiagram1 MainDiagram() const { return fMainDiagram; }
    tRUBDiagram2 SubDiagram() const { return fSubDiagram; }
    TSCMRUB* MainSCM() const;
    const QString& XName() const { return fXName; }
    const QString& YName() const { return fYName; }
    const QString& ZName() const { return fZName; }
    TCalcSource* DialogSource() const { return fCalcSource; }

    QGroupBox* GroupBoxDiagramType = nullptr;
    QComboBox* ComboBoxMainDiagram = nullptr;
    QComboBox* ComboBoxSubDiagram = nullptr;
    QGroupBox* GroupBoxYRange = nullptr;
    TCalcNumContainer* CalcNumContainerMinY = nullptr;
    TCalcNumContainer* CalcNumContainerMaxY = nullptr;
    QCheckBox* CheckBoxRestrict = nullptr;
    QGroupBox* GroupBoxXRange = nullptr;
    TCalcNumContainer* CalcNumContainerMinX = nullptr;
    TCalcNumContainer* CalcNumContainerMaxX = nullptr;
    QLineEdit* NumEditPoints = nullptr;
    fSelectDiagramRUB::TUpDown* UpDownPoints = nullptr;
    QGroupBox* GroupBoxZRange = nullptr;
    TCalcNumContainer* CalcNumContainerMinZ = nullptr;
    TCalcNumContainer* CalcNumContainerMaxZ = nullptr;
    QLineEdit* NumEditCurves = nullptr;
    fSelectDiagramRUB::TUpDown* UpDownCurves = nullptr;
    QAction* ActionEditIsoLines = nullptr;
    QPushButton* ButtonEditIsoLines = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    // Shows the iso-line editor modally; its result.
    virtual int ExecuteIsoLines(TFormIsoLines& Editor);
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Inits(TCalcParameter* Y);
    void FillSubDiagramList();
    // The edit's number clamped into the up-down's limits.
    int32_t Clamped(const QLineEdit* Edit, const fSelectDiagramRUB::TUpDown* UpDown) const;
    TCalcNumContainer* NewRangeField(QWidget* Parent, const char* Name);

    QPointer<TAncestorCalcModule> fMainSCM;
    QPointer<TFormShowGraphicsRUB> fFormShowGraphicsRUB;
    tRUBDiagram1 fMainDiagram = rd1H;
    tRUBDiagram2 fSubDiagram = rd2DT;
    QPointer<TCalcParameter> fyParameter;
    QString fYName, fXName, fZName;
    int32_t fLastMainDiagram = 0;
    int32_t fLastSubDiagram = 0;
    TCalcSource* fCalcSource = nullptr;
    TCalcMessageContainer* fMessages = nullptr;
    TCalcNumContParam* fParam = nullptr;
    TCalcNumContAllign* fAllign = nullptr;
};
