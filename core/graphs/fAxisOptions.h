// "Grafik Einstellungen": the options dialog of a graph window. It edits the
// window in place: x and z with their units, the points per curve and the
// number of curves, the y limits, the use of z, the iso lines, and title and
// note of the graph.
#pragma once

#include "base/forms/FMinMax.h"

#include <QPointer>

#include <cstdint>

class QCheckBox;
class QLineEdit;
class QMouseEvent;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TCalcNumContainer;
class TCalcSource;
class TFormIsoLines;
class TFormShowGraphics;
class TYRKcxComboBox;

namespace fAxisOptions {

// A mouse press at X (in the box) on a parameter box of the graph dialogs:
// a box that shows a value gets its text selected; an empty one opens its
// list when pressed left of the drop-down button, and selects its text.
void ComboBoxMouseDown(TYRKcxComboBox& Combo, int X);

// A mouse press that an event filter sees on Watched, the box or its edit:
// handled as above when the box is enabled. True when the press is taken
// (the edit would otherwise put its cursor into the selected text).
bool ComboBoxPress(TYRKcxComboBox& Combo, QObject* Watched, const QMouseEvent& Press);

} // namespace fAxisOptions

class TFormAxisOptions : public TFormMinMax {
    Q_OBJECT

public:
    static constexpr int32_t cMinPoints = 11;
    static constexpr int32_t cMaxPoints = 1000;
    static constexpr int32_t cMinCurves = 2;
    static constexpr int32_t cMaxCurves = 100;

    explicit TFormAxisOptions(QWidget* AOwner = nullptr);
    ~TFormAxisOptions() override;

    // Binds the dialog to the graph window, the calculation source of its
    // copy and the source of its y range holder, and fills it; may be called
    // again. The window's use of iso lines is kept.
    void InitCalcSources(TFormShowGraphics* Sender, TCalcSource* CalcSource,
                         TCalcSource* CalcSourceY);

    // Automatic y scaling: the y limits are not used.
    bool GetAutomatic() const { return fAutomatic; }
    bool Automatic() const { return GetAutomatic(); }
    void SetAutomatic(bool Value);
    bool UseZAxis() const { return fUseZAxis; }
    void SetUseZAxis(bool Value);
    // A diagram of fixed points: the points cannot be changed, nor x.
    bool GERGGraph() const { return fGERGGraph; }
    void SetGERGGraph(bool Value);
    QString GetPrintTitle() const;
    QString PrintTitle() const { return GetPrintTitle(); }
    void SetPrintTitle(const QString& Value);
    QString GetNote() const;
    QString Note() const { return GetNote(); }
    void SetNote(const QString& Value);
    // The title field shows the settings' caption, or without settings the
    // window's caption.
    void RefreshPrintTitle();
    // Enables the z controls by the use of z; a z list of one entry is
    // chosen at once and its box disabled.
    void CheckZOptions();

    // Leaving the fields: the window takes the points (11 to 1000), the
    // curves (2 to 100; another number switches its iso lines off), and the
    // x or z entry chosen.
    void PointsExit();
    void CurvesExit();
    void ComboBoxXExit();
    void ComboBoxZExit();
    // "Iso-Linien...": edits the window's iso lines; on OK the window draws
    // one curve per line over the range of the lines.
    void ActionEditIsoLinesExecute();
    // "OK": takes every field over and closes.
    void OkClick();

    TFormShowGraphics* SenderForm() const { return fSenderForm.data(); }
    TYRKcxComboBox* ComboBoxX() const { return fComboBoxX; }
    TYRKcxComboBox* ComboBoxY() const { return fComboBoxY; }
    TYRKcxComboBox* ComboBoxZ() const { return fComboBoxZ; }
    TCalcNumContainer* CalcNumContainerX() const { return fCalcNumContainerX; }
    TCalcNumContainer* CalcNumContainerY() const { return fCalcNumContainerY; }
    TCalcNumContainer* CalcNumContainerZ() const { return fCalcNumContainerZ; }
    TCalcNumContainer* CalcNumContainerLower() const { return fCalcNumContainerLower; }
    TCalcNumContainer* CalcNumContainerUpper() const { return fCalcNumContainerUpper; }
    // The number fields with their up-down arrows.
    QSpinBox* NumEditPoints() const { return fNumEditPoints; }
    QSpinBox* NumEditCurves() const { return fNumEditCurves; }
    QCheckBox* CheckBoxRange() const { return fCheckBoxRange; }
    QCheckBox* CheckBoxUseZ() const { return fCheckBoxUseZ; }
    QPushButton* ButtonIsoLines() const { return fButtonIsoLines; }
    QPushButton* ButtonOk() const { return fButtonOk; }
    QLineEdit* EditTitle() const { return fEditTitle; }
    QPlainTextEdit* MemoNote() const { return fMemoNote; }

protected:
    // Shows the iso-line dialog modally; its result.
    virtual int ExecuteIsoLines(TFormIsoLines& Dialog);
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CreateControls();
    void ChainTabOrder();
    // Copies the window's list of x or z into the dialog's box.
    void TakeOverList(TYRKcxComboBox* Own, TYRKcxComboBox* Window);
    void BindUnitField(TCalcNumContainer* Field, TCalcSource* Source, const QString& ItemName,
                       bool Visible);
    bool ZIsParameter() const;
    bool XIsParameter() const;
    void UpdatePointsEnabled();
    void CurvesChanged(int32_t Value);

    QPointer<TFormShowGraphics> fSenderForm;
    QPointer<TCalcSource> fCalcSource;
    QPointer<TCalcSource> fCalcSourceY;
    bool fAutomatic = true;
    bool fUseZAxis = true;
    bool fGERGGraph = false;
    // Set while the dialog fills its own fields.
    bool fFilling = false;
    // Set while the only z entry is being chosen.
    bool fChoosingZ = false;

    TYRKcxComboBox* fComboBoxX = nullptr;
    TYRKcxComboBox* fComboBoxY = nullptr;
    TYRKcxComboBox* fComboBoxZ = nullptr;
    TCalcNumContainer* fCalcNumContainerX = nullptr;
    TCalcNumContainer* fCalcNumContainerY = nullptr;
    TCalcNumContainer* fCalcNumContainerZ = nullptr;
    TCalcNumContainer* fCalcNumContainerLower = nullptr;
    TCalcNumContainer* fCalcNumContainerUpper = nullptr;
    QSpinBox* fNumEditPoints = nullptr;
    QSpinBox* fNumEditCurves = nullptr;
    QCheckBox* fCheckBoxRange = nullptr;
    QCheckBox* fCheckBoxUseZ = nullptr;
    QPushButton* fButtonIsoLines = nullptr;
    QPushButton* fButtonOk = nullptr;
    QLineEdit* fEditTitle = nullptr;
    QPlainTextEdit* fMemoNote = nullptr;
};
