// "Diagrammwahl": prepares the property diagram of a substance property
// document. The user picks the plotted property, whether pressure or
// temperature is the iso value (the other one is the x axis), the ranges of
// x and of the iso value, the points per curve and the number of curves, or
// the iso-line values one by one. OK stores the choice in the document's
// diagram description, so that the next diagram starts from it, and has
// the diagram window compute the diagram.
#pragma once

#include "base/forms/FMinMax.h"

#include <QHash>
#include <QPointer>
#include <QString>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TAncestorCalcModule;
class TCalcMessageContainer;
class TCalcNumContAllign;
class TCalcNumContParam;
class TCalcNumContainer;
class TCalcParameter;
class TCalcSource;
class TFormIsoLines;
class TFormShowGraphics;
class THorzUpDown;
class TSCMsubstances;
class TYRKcxComboBox;

class TfSelectDiagramType : public TFormMinMax {
    Q_OBJECT

public:
    explicit TfSelectDiagramType(QWidget* AOwner = nullptr);
    // A dialog that worked on its own copy tells the diagram window that the
    // document it was prepared from is gone and frees the copy.
    ~TfSelectDiagramType() override;

    // Prepares the dialog for the document linked to Source and the diagram
    // window Graph (not owned); Sensitive works on the document itself,
    // otherwise on a copy. A document that is no substance property
    // document raises EInvalidCast. The caller then shows the dialog.
    void InitCalcSources(TCalcSource* Source, TFormShowGraphics* Graph, bool Sensitive);

    // Leaving the combo box or closing its list: the entry shown becomes
    // the plotted property.
    void YRKFormatTextComboBoxYExit();
    // The chosen iso value: the other quantity becomes the x axis.
    void RadioGroupIsoValueClick();
    // Turning an up-down; leaving a count edit.
    void UpDownPointsClick(bool Up);
    void UpDownCurvesClick(bool Up);
    void NumEditPointsExit();
    void NumEditCurvesExit();
    // "Iso-Linien...".
    void ActionEditIsoLinesExecute();
    // "Ok": the description of the document and the diagram.
    void ButtonOkClick();
    void accept() override { ButtonOkClick(); }

    // The plotted property; nullptr before one is set.
    TCalcParameter* YCalcParameter() const;
    void SetYCalcParameter(TCalcParameter* Value);
    const QString& XName() const { return fXName; }
    const QString& ZName() const { return fZName; }
    TAncestorCalcModule* MainSCM() const;
    TSCMsubstances* MainSCMOriginal() const;
    // The offered properties, as shown (sorted).
    QStringList YEntries() const;
    // The item name carried by an entry's text; empty for no entry.
    QString ParameterOfEntry(const QString& Text) const { return fEntries.value(Text); }
    // The combo box of the plotted property.
    QComboBox* ComboParameter() const;

    QGroupBox* GroupBoxYParamater = nullptr;
    TYRKcxComboBox* YRKFormatTextComboBoxY = nullptr;
    QGroupBox* RadioGroupIsoValue = nullptr;
    QRadioButton* RadioPressure = nullptr;
    QRadioButton* RadioTemperature = nullptr;
    QGroupBox* GroupBoxXRange = nullptr;
    TCalcNumContainer* CalcNumContainerMinX = nullptr;
    TCalcNumContainer* CalcNumContainerMaxX = nullptr;
    QLineEdit* NumEditPoints = nullptr;
    THorzUpDown* UpDownPoints = nullptr;
    QGroupBox* GroupBoxZRange = nullptr;
    TCalcNumContainer* CalcNumContainerMinZ = nullptr;
    TCalcNumContainer* CalcNumContainerMaxZ = nullptr;
    QLineEdit* NumEditCurves = nullptr;
    THorzUpDown* UpDownCurves = nullptr;
    QAction* ActionEditIsoLines = nullptr;
    QPushButton* ButtonEditIsoLines = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    TCalcSource* CalcSource1 = nullptr;
    TCalcMessageContainer* CalcMessageContainer1 = nullptr;

protected:
    // Shows the iso-line editor modally; its result.
    virtual int ExecuteIsoLines(TFormIsoLines& Editor);
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The plotted properties on offer: calculated results shown with a
    // valid value.
    void GetYParameters();
    TCalcNumContainer* NewRangeField(QWidget* Parent, const char* Name);
    // The edit's number clamped into the up-down's limits.
    int32_t Clamped(const QLineEdit* Edit, const THorzUpDown* UpDown) const;
    // The source the diagram window takes its document from.
    TCalcSource* WorkingSource() const;

    bool fSensitive = false;
    QPointer<TAncestorCalcModule> fMainSCM;
    QPointer<TSCMsubstances> fMainSCMOriginal;
    QPointer<TCalcParameter> fYCalcParameter;
    QString fXName, fZName;
    QPointer<TFormShowGraphics> fFormShowGraphics;
    QPointer<TCalcSource> fMainCalcSource;
    // Whether the dialog owns fMainSCM (its copy of the document).
    bool fOwnsClone = false;
    // Entry text to the name of the parameter it carries.
    QHash<QString, QString> fEntries;
    TCalcNumContParam* fParam = nullptr;
    TCalcNumContAllign* fAllign = nullptr;
};
