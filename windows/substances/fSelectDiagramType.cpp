/*
 * Lets the user choose what a substance diagram shows: the calculated quantity on the Y axis,
 * whether pressure or temperature stays constant along a curve, the ranges, and the counts of
 * points and curves. InitCalcSources has to run before the dialog is used; it links the
 * calculation module, directly or as a copy, fills the list and reads the stored diagram
 * description. Later choices go to the graph window while the dialog is open, and the range fields
 * are bound to that window's own inputs. OK takes over pending edits, writes the choice to the
 * original module's description and starts the calculation.
 */
#include "windows/substances/fSelectDiagramType.h"

#include "base/controls/YRKStdCtrlsComboBox.h"
#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/HorzUpDown.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/graphs/FShowGraphics.h"
#include "core/graphs/fIsoLines2.h"
#include "core/substances/CustomMCMSubstances.h"
#include "modules/substances/SCMsubstances.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using MathUtil::IsAvail;

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// The range fields: short labels, long labels, value and unit.
constexpr int32_t cShortLabelWidth = 70;
constexpr int32_t cLongLabelWidth = 170;
constexpr int32_t cAllignWidth = 399;
constexpr int32_t cEditWidth = 200;
constexpr int32_t cUnitWidth = 110;
constexpr int32_t cSignificantDigits = 14;
// Counts: points per curve and number of curves.
constexpr int32_t cMinPoints = 11, cMaxPoints = 1000, cPointsStep = 10, cPoints = 51;
constexpr int32_t cMinCurves = 2, cMaxCurves = 100, cCurves = 2;
// The system's colour of hint windows (info background), behind the hot entries.
constexpr TColor cInfoBackground = GraphicProc::clSystemColor | 24;

} // namespace

TfSelectDiagramType::TfSelectDiagramType(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("fSelectDiagramType"));
    setWindowTitle(Tr("Diagrammwahl"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetSavePos(spNever);
    SetSaveSize(ssNever);

    CalcSource1 = new TCalcSource(this);
    CalcSource1->setObjectName(QStringLiteral("CalcSource1"));
    // The messages of the dialog's copy are shown nowhere.
    CalcMessageContainer1 = new TCalcMessageContainer(this);
    CalcMessageContainer1->setObjectName(QStringLiteral("CalcMessageContainer1"));
    CalcMessageContainer1->SetActive(false);
    CalcMessageContainer1->SetHiddenMessages({});
    // NewRangeField hands fParam and fAllign to the range fields, so both have to exist before the
    // first field is made.
    fParam = new TCalcNumContParam(this);
    fParam->SetShortLabelWidth(cShortLabelWidth);
    fParam->SetLongLabelWidth(cLongLabelWidth);
    fAllign = new TCalcNumContAllign(this);
    fAllign->SetEditWidth(cEditWidth);
    fAllign->SetButtonWidth(cUnitWidth);
    fAllign->SetWidth(cAllignWidth);

    auto* layout = new QVBoxLayout(this);

    GroupBoxYParamater = new QGroupBox(Tr("Parameterauswahl"), this);
    GroupBoxYParamater->setObjectName(QStringLiteral("GroupBoxYParamater"));
    auto* yLayout = new QVBoxLayout(GroupBoxYParamater);
    YRKFormatTextComboBoxY = new TYRKcxComboBox(GroupBoxYParamater);
    YRKFormatTextComboBoxY->setObjectName(QStringLiteral("YRKFormatTextComboBoxY"));
    YRKFormatTextComboBoxY->setToolTip(Tr("Parameter fuer die X-Achse"));
    YRKFormatTextComboBoxY->setMaxVisibleItems(25);
    // Sorting and the hot list shift the positions of the entries, so the chosen entry is
    // identified by its text through fEntries and not by its index.
    YRKFormatTextComboBoxY->SetSorted(true);
    YRKFormatTextComboBoxY->SearchOptions()->SetWantFilter(true);
    YRKFormatTextComboBoxY->HotListOptions()->SetWantHotList(true);
    YRKFormatTextComboBoxY->HotListOptions()->SetParentColor(false);
    YRKFormatTextComboBoxY->HotListOptions()->SetColor(cInfoBackground);
    // A click into the text part of an editable combo box arrives at its line edit, a click beside
    // it at the box itself; eventFilter needs both.
    YRKFormatTextComboBoxY->lineEdit()->installEventFilter(this);
    YRKFormatTextComboBoxY->installEventFilter(this);
    yLayout->addWidget(YRKFormatTextComboBoxY);
    layout->addWidget(GroupBoxYParamater);
    // The signal activated comes only from a choice by the user. Code that sets the index or the
    // text has to call YRKFormatTextComboBoxYExit itself, as InitCalcSources does.
    connect(YRKFormatTextComboBoxY, &QComboBox::activated, this,
            [this] { YRKFormatTextComboBoxYExit(); });

    RadioGroupIsoValue = new QGroupBox(Tr("Iso-Wert"), this);
    RadioGroupIsoValue->setObjectName(QStringLiteral("RadioGroupIsoValue"));
    auto* isoLayout = new QVBoxLayout(RadioGroupIsoValue);
    RadioPressure = new QRadioButton(QStringLiteral("p"), RadioGroupIsoValue);
    RadioPressure->setObjectName(QStringLiteral("RadioPressure"));
    RadioTemperature = new QRadioButton(QStringLiteral("t"), RadioGroupIsoValue);
    RadioTemperature->setObjectName(QStringLiteral("RadioTemperature"));
    isoLayout->addWidget(RadioPressure);
    isoLayout->addWidget(RadioTemperature);
    layout->addWidget(RadioGroupIsoValue);
    for (QRadioButton* radio : {RadioPressure, RadioTemperature})
        connect(radio, &QRadioButton::clicked, this, [this] { RadioGroupIsoValueClick(); });

    // The group box gets its QVBoxLayout at once: NewRangeField adds its field through
    // Parent->layout(), and count casts that layout to QVBoxLayout without a check.
    const auto range = [this, layout](const char* Name) {
        auto* group = new QGroupBox(this);
        group->setObjectName(QLatin1String(Name));
        new QVBoxLayout(group);
        layout->addWidget(group);
        return group;
    };
    // Adds a labelled row with an edit and its up-down control. Edit and UpDown are references to
    // the dialog's members, so the call itself fills them.
    const auto count = [this](QGroupBox* Group, const char* Caption, const char* EditName,
                              const char* UpDownName, QLineEdit*& Edit, THorzUpDown*& UpDown) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(Tr(Caption), Group);
        row->addWidget(label);
        Edit = new QLineEdit(Group);
        Edit->setObjectName(QLatin1String(EditName));
        // The validator only keeps typed text to whole numbers from 0 to 999999. The real limits
        // are those of the up-down control and are applied by Clamped when the edit is left.
        Edit->setValidator(new QIntValidator(0, 999999, Edit));
        Edit->setMaximumWidth(Scale(70));
        Edit->installEventFilter(this);
        label->setBuddy(Edit);
        UpDown = new THorzUpDown(Group);
        UpDown->setObjectName(QLatin1String(UpDownName));
        row->addWidget(Edit);
        row->addWidget(UpDown);
        row->addStretch(1);
        static_cast<QVBoxLayout*>(Group->layout())->addLayout(row);
    };

    GroupBoxXRange = range("GroupBoxXRange");
    CalcNumContainerMinX = NewRangeField(GroupBoxXRange, "CalcNumContainerMinX");
    CalcNumContainerMaxX = NewRangeField(GroupBoxXRange, "CalcNumContainerMaxX");
    count(GroupBoxXRange, "Punkte pro Kurve:", "NumEditPoints", "UpDownPoints", NumEditPoints,
          UpDownPoints);
    UpDownPoints->SetMin(cMinPoints);
    UpDownPoints->SetIncrement(cPointsStep);

    GroupBoxZRange = range("GroupBoxZRange");
    CalcNumContainerMinZ = NewRangeField(GroupBoxZRange, "CalcNumContainerMinZ");
    CalcNumContainerMaxZ = NewRangeField(GroupBoxZRange, "CalcNumContainerMaxZ");
    count(GroupBoxZRange, "Anzahl der Kurven:", "NumEditCurves", "UpDownCurves", NumEditCurves,
          UpDownCurves);
    UpDownCurves->SetMin(cMinCurves);
    ActionEditIsoLines = new QAction(Tr("Iso-Linien..."), this);
    ActionEditIsoLines->setObjectName(QStringLiteral("ActionEditIsoLines"));
    ActionEditIsoLines->setToolTip(Tr("Iso-Linien bearbeiten"));
    connect(ActionEditIsoLines, &QAction::triggered, this, [this] { ActionEditIsoLinesExecute(); });
    ButtonEditIsoLines = new QPushButton(ActionEditIsoLines->text(), GroupBoxZRange);
    ButtonEditIsoLines->setObjectName(QStringLiteral("ButtonEditIsoLines"));
    ButtonEditIsoLines->setToolTip(ActionEditIsoLines->toolTip());
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would press this one
    // while it has the focus.
    ButtonEditIsoLines->setAutoDefault(false);
    connect(ButtonEditIsoLines, &QPushButton::clicked, ActionEditIsoLines, &QAction::trigger);
    auto* isoRow = new QHBoxLayout;
    isoRow->addWidget(ButtonEditIsoLines);
    isoRow->addStretch(1);
    static_cast<QVBoxLayout*>(GroupBoxZRange->layout())->addLayout(isoRow);

    // The counts may go further than the edits were first meant to allow.
    UpDownPoints->SetMax(cMaxPoints);
    UpDownPoints->SetPosition(cPoints);
    UpDownCurves->SetMax(cMaxCurves);
    UpDownCurves->SetPosition(cCurves);
    NumEditPoints->setText(QString::number(UpDownPoints->Position()));
    NumEditCurves->setText(QString::number(UpDownCurves->Position()));
    // A turn changes only the text here; the graph gets the number of points from
    // NumEditPointsExit, when the edit loses the focus or OK is pressed.
    connect(UpDownPoints, &THorzUpDown::Turned, this,
            [this](int Position) { NumEditPoints->setText(QString::number(Position)); });
    // Unlike the points, a new number of curves goes to the graph at once. It also ends the use of
    // individually edited iso-lines, since their number no longer fits.
    connect(UpDownCurves, &THorzUpDown::Turned, this, [this](int Position) {
        NumEditCurves->setText(QString::number(Position));
        if (TFormShowGraphics* graph = fFormShowGraphics.data()) {
            try {
                graph->SetUseIsoLines(false);
                graph->SetMaxNoOfCurves(Position);
            } catch (const Exception&) {
                // A turn that the window refuses changes only the edit.
            }
        }
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonOk = new QPushButton(Tr("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setAutoDefault(false);
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    layout->addStretch(1);
    layout->addLayout(buttons);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });

    setTabOrder(YRKFormatTextComboBoxY, RadioPressure);
    setTabOrder(RadioPressure, RadioTemperature);
    resize(std::max(Scale(459), sizeHint().width()), std::max(Scale(473), sizeHint().height()));
}

// The range fields may be bound to input sources that belong to the graph window, so they are
// detached in both modes. The rest concerns only a copy made by InitCalcSources; in sensitive mode
// the module is the caller's and stays untouched.
TfSelectDiagramType::~TfSelectDiagramType() {
    for (TCalcNumContainer* f :
         {CalcNumContainerMinX, CalcNumContainerMaxX, CalcNumContainerMinZ, CalcNumContainerMaxZ})
        f->SetCalcSource(nullptr);
    if (!fOwnsClone) return;
    if (TFormShowGraphics* graph = fFormShowGraphics.data()) graph->OriginalIsDestroyed();
    // CalcSource1 is unlinked before the copy is deleted, otherwise it would still be linked to a
    // module that is being destroyed.
    CalcSource1->SetLinkedCalcModule(nullptr);
    delete fMainSCM.data();
}

TCalcNumContainer* TfSelectDiagramType::NewRangeField(QWidget* Parent, const char* Name) {
    auto* f = new TCalcNumContainer(Parent);
    f->setObjectName(QLatin1String(Name));
    f->SetCalcNumContParam(fParam);
    f->SetCalcNumContAllign(fAllign);
    f->SetDetailLevel(dlHigh);
    f->SetMaxSignificiantDigits(cSignificantDigits);
    f->SetLabelStyle(ExtCalcControls::lsShort);
    f->SetShortLabelWidth(cShortLabelWidth);
    f->SetLongLabelWidth(cLongLabelWidth);
    f->SetShowInfoIcons(TCalcInfoIcons{iiTroubleMaker});
    f->SetWidth(fAllign->ScaledWidth());
    f->setMinimumSize(fAllign->ScaledWidth(), f->height());
    Parent->layout()->addWidget(f);
    return f;
}

TCalcParameter* TfSelectDiagramType::YCalcParameter() const {
    return fYCalcParameter.data();
}

QComboBox* TfSelectDiagramType::ComboParameter() const {
    return YRKFormatTextComboBoxY;
}

TAncestorCalcModule* TfSelectDiagramType::MainSCM() const {
    return fMainSCM.data();
}

TSCMsubstances* TfSelectDiagramType::MainSCMOriginal() const {
    return fMainSCMOriginal.data();
}

// The source that the graph calculates with: the caller's own in sensitive mode, otherwise
// CalcSource1, which InitCalcSources links to the copy.
TCalcSource* TfSelectDiagramType::WorkingSource() const {
    return fSensitive ? fMainCalcSource.data() : CalcSource1;
}

// Prepares the dialog for one source and graph. With Sensitive set it works directly on the module
// linked to Source, otherwise on a copy that the destructor deletes. The order matters: the module
// first, then the list of Y parameters, the axis names, the Y parameter, the iso choice and
// finally the stored limits, since each step uses what the earlier ones have set.
void TfSelectDiagramType::InitCalcSources(TCalcSource* Source, TFormShowGraphics* Graph,
                                          bool Sensitive) {
    fSensitive = Sensitive;
    fMainCalcSource = Source;
    fFormShowGraphics = Graph;
    if (Graph) {
        Graph->SetUseZAxis(true);
        Graph->SetAutomatic(false);
        UpDownCurves->SetPosition(Graph->MaxNoOfCurves());
        UpDownPoints->SetPosition(Graph->MaxNoOfPoints());
        NumEditCurves->setText(QString::number(UpDownCurves->Position()));
        NumEditPoints->setText(QString::number(UpDownPoints->Position()));
    }

    // A null source, a source without a module and a module of another class all leave
    // fMainSCMOriginal null and so end in the same exception.
    TAncestorCalcModule* linked = Source ? Source->GetLinkedCalcModule() : nullptr;
    fMainSCMOriginal = qobject_cast<TSCMsubstances*>(linked);
    if (!fMainSCMOriginal)
        throw EInvalidCast(QStringLiteral(
            "TfSelectDiagramType: the diagram needs a substance property calculation"));

    if (Sensitive) {
        fMainSCM = fMainSCMOriginal.data();
    } else {
        TAncestorCalcModule* clone = nullptr;
        fMainSCMOriginal->Clone(this, clone, CalcMessageContainer1);
        fMainSCM = clone;
        fOwnsClone = clone != nullptr;
        // The copy is the dialog's: it must not replace the user's auto-save
        // copy, which has the same identity.
        if (auto* copy = qobject_cast<TSuperCalcModule*>(clone)) copy->SetSuppressAutosave(true);
        if (clone) clone->StartEdit();
    }
    CalcSource1->SetLinkedCalcModule(fMainSCM.data());

    GetYParameters();

    auto* scm = qobject_cast<TCustomSCMSubstances*>(fMainSCM.data());
    TCalcParameter* p1 = scm ? scm->P1() : nullptr;
    TCalcParameter* t1 = scm ? scm->T1() : nullptr;
    if (p1) {
        // The button shows the hint, while the property keeps the parameter's name;
        // RadioGroupIsoValueClick needs the name to address the axes.
        RadioPressure->setText(p1->GetHint(ahAuto));
        RadioPressure->setProperty("parameter", p1->Name());
    }
    if (t1) {
        RadioTemperature->setText(t1->GetHint(ahAuto));
        RadioTemperature->setProperty("parameter", t1->Name());
    }
    // Starting axes are temperature for X and pressure for Z. They are set before
    // SetYCalcParameter, which passes both names on to the graph; the iso choice below may swap
    // them.
    fXName = t1 ? t1->Name() : QString();
    fZName = p1 ? p1->Name() : QString();

    // The Y parameter comes from the stored description. If none is stored, or the lookup fails or
    // throws, the module's Rho1 is taken instead.
    const tGraphicsDescription* description = fMainSCMOriginal->GraphicsDescription();
    TCalcParameter* y = nullptr;
    try {
        if (description && !description->YParameter().isEmpty())
            y = fMainSCM->CalcParameterByName(description->YParameter());
    } catch (const Exception&) {
        y = nullptr;
    }
    if (!y && scm) y = scm->Rho1();
    SetYCalcParameter(y);

    // The search ignores case, and an entry missing from the list gives index -1. SetText then
    // still shows the hint, so the box names the parameter in use.
    if (y) {
        const QString hint = y->GetHint(ahAuto);
        const int at = YRKFormatTextComboBoxY->findText(hint, Qt::MatchFixedString);
        YRKFormatTextComboBoxY->setCurrentIndex(at);
        YRKFormatTextComboBoxY->SetText(hint);
    }
    YRKFormatTextComboBoxYExit();

    // Temperature is the iso value only if the description stores T1 as its Z parameter; anything
    // else, including no description, selects pressure. Since setChecked does not emit clicked,
    // the handler is called directly afterwards.
    const bool temperatureIso =
        description && t1 && description->ZParameter().compare(t1->Name(), Qt::CaseInsensitive) == 0;
    (temperatureIso ? RadioTemperature : RadioPressure)->setChecked(true);
    RadioGroupIsoValueClick();

    // Stored limits go in only after the axes have their parameters. Each one is tested on its
    // own, so a limit that is not available leaves the graph's value in place.
    if (Graph && description) {
        if (IsAvail(description->MinX())) Graph->SetXmin(description->MinX());
        if (IsAvail(description->MaxX())) Graph->SetXMax(description->MaxX());
        if (IsAvail(description->MinZ())) Graph->SetZmin(description->MinZ());
        if (IsAvail(description->MaxZ())) Graph->SetZmax(description->MaxZ());
    }
    layout()->activate();
    resize(std::max(width(), sizeHint().width()), std::max(height(), sizeHint().height()));
}

// Rebuilds the list of possible Y parameters and the map fEntries from shown text to parameter
// name. An entry has to be calculated, visible as normal or read-only, and have a normal value.
// The text shown before is selected again if it is still in the list.
void TfSelectDiagramType::GetYParameters() {
    const QString kept = YRKFormatTextComboBoxY->Text();
    fEntries.clear();
    TStringList entries;
    if (TAncestorCalcModule* scm = fMainSCM.data()) {
        QStringList names;
        scm->GetParameterNames(names, &TCalcParameter::staticMetaObject, true, CompCalcLink::qsComplete);
        for (const QString& name : names) {
            const TCalcParameter* parameter = scm->CalcParameterByName(name);
            if (!parameter || parameter->GetInputState() != isCalculated) continue;
            const tDisplayState shown = parameter->GetDisplayState();
            if (shown != dsNormal && shown != dsReadOnly) continue;
            if (parameter->GetValueState() != vsNormal) continue;
            const QString text = parameter->GetHint(ahAuto);
            // Two parameters with the same hint could not be told apart in the box, so the first
            // one in the order of names wins and later ones are left out.
            if (fEntries.contains(text)) continue;
            fEntries.insert(text, parameter->Name());
            entries.Add(text);
        }
    }
    {
        // Exchanging the items changes the current index; the blocker keeps the box from
        // signalling these intermediate states until the old selection has been restored.
        const QSignalBlocker blocker(YRKFormatTextComboBoxY);
        YRKFormatTextComboBoxY->setUpdatesEnabled(false);
        YRKFormatTextComboBoxY->SetItems(entries);
        YRKFormatTextComboBoxY->setUpdatesEnabled(true);
        const int at = kept.isEmpty() ? -1 : YRKFormatTextComboBoxY->findText(kept);
        if (at >= 0) YRKFormatTextComboBoxY->setCurrentIndex(at);
    }
}

// The hot list's visible entries stand at the front of the box and are skipped. With 3 hot entries
// and a count of 43, indexes 3 to 42 give the 40 regular texts.
QStringList TfSelectDiagramType::YEntries() const {
    QStringList texts;
    const int hot = YRKFormatTextComboBoxY->HotListOptions()->VisibleItemCount();
    for (int i = hot; i < YRKFormatTextComboBoxY->count(); ++i)
        texts << YRKFormatTextComboBoxY->itemText(i);
    return texts;
}

// Does nothing for the parameter already set or before a module is linked. A null value is stored
// but leaves the graph as it is.
void TfSelectDiagramType::SetYCalcParameter(TCalcParameter* Value) {
    if (Value == fYCalcParameter.data() || !fMainSCM) return;
    fYCalcParameter = Value;
    TFormShowGraphics* graph = fFormShowGraphics.data();
    if (!graph || !Value) return;
    graph->InitParameters(WorkingSource(), Value, true);
    // The axis names follow the refresh of the parameter list, in the same order as in
    // RadioGroupIsoValueClick.
    graph->RefreshParameterList();
    graph->SetXParameterName(fXName);
    graph->SetZParameterName(fZName);
}

// Takes over the text of the box as the Y parameter. It runs after a choice, on loss of focus and
// from InitCalcSources, so unchanged text returns early. Text that is not in fEntries, such as a
// half-typed filter, leaves the current parameter alone.
void TfSelectDiagramType::YRKFormatTextComboBoxYExit() {
    const QString text = YRKFormatTextComboBoxY->Text();
    if (const TCalcParameter* y = fYCalcParameter.data(); y && text == y->GetHint(ahAuto)) return;
    const QString name = fEntries.value(text);
    if (name.isEmpty() || !fMainSCM) return;
    TCalcParameter* parameter = fMainSCM->CalcParameterByName(name);
    if (!parameter) {
        fYCalcParameter = nullptr;
        throw EFQInternal(QStringLiteral("TfSelectDiagramType: no parameter %1").arg(name));
    }
    SetYCalcParameter(parameter);
}

// Puts the selected quantity on the Z axis and the other one on X. With pressure selected, fZName
// becomes the name of P1 and fXName that of T1, so each curve belongs to one pressure and runs
// over temperature. Without a graph or module nothing changes.
void TfSelectDiagramType::RadioGroupIsoValueClick() {
    TFormShowGraphics* graph = fFormShowGraphics.data();
    if (!fMainSCM || !graph) return;
    QRadioButton* iso = RadioTemperature->isChecked() ? RadioTemperature
                        : RadioPressure->isChecked()  ? RadioPressure
                                                      : nullptr;
    if (!iso) return;
    QRadioButton* other = iso == RadioPressure ? RadioTemperature : RadioPressure;
    // The fields edit the graph's own input bounds directly. That is why ButtonOkClick reads the
    // limits from the graph and not from these fields.
    for (TCalcNumContainer* f : {CalcNumContainerMinX, CalcNumContainerMaxX})
        f->SetCalcSource(graph->CalcSourceInputX());
    for (TCalcNumContainer* f : {CalcNumContainerMinZ, CalcNumContainerMaxZ})
        f->SetCalcSource(graph->CalcSourceInputZ());
    fXName = other->property("parameter").toString();
    fZName = iso->property("parameter").toString();
    graph->RefreshParameterList();
    graph->SetXParameterName(fXName);
    graph->SetZParameterName(fZName);
    if (const TCalcItem* x = graph->XCalcParameter()) GroupBoxXRange->setTitle(x->GetCaption());
    if (const TCalcItem* z = graph->ZCalcParameter()) GroupBoxZRange->setTitle(z->GetCaption());
    const auto bind = [](TCalcNumContainer* Field, const TCalcNumContainer* Model,
                         const char* Fallback) {
        // A field shows the same item as the matching container of the graph window; if that
        // container is missing or has no item name, the bound's standard name is used.
        const QString name = Model ? Model->CalcItemName() : QString();
        Field->SetCalcItemName(name.isEmpty() ? QLatin1String(Fallback) : name);
    };
    bind(CalcNumContainerMinX, graph->ContainerLowerX(), "LowerBound");
    bind(CalcNumContainerMaxX, graph->ContainerUpperX(), "UpperBound");
    bind(CalcNumContainerMinZ, graph->ContainerLowerZ(), "LowerBound");
    bind(CalcNumContainerMaxZ, graph->ContainerUpperZ(), "UpperBound");
}

// Reads a count from an edit and brings it into the range of its up-down control. With the limits
// 11 and 1000, "5" gives 11 and "5000" gives 1000. Text that is no number falls back to the
// control's current position.
int32_t TfSelectDiagramType::Clamped(const QLineEdit* Edit, const THorzUpDown* UpDown) const {
    bool ok = false;
    const double value = QLocale().toDouble(Edit->text(), &ok);
    // The user's locale is tried first, then the C notation. In a German locale "51,6" is read as
    // 51.6 and rounded to 52, while "1.000" already counts as 1000 in the first attempt.
    const double read = ok ? value : Edit->text().toDouble(&ok);
    // Clamping to 1e9 on either side before rounding keeps the result within int32_t, whose
    // largest value is 2147483647.
    const int32_t whole = ok && std::isfinite(read)
                              ? int32_t(std::lround(std::clamp(read, -1e9, 1e9)))
                              : UpDown->Position();
    return std::clamp(whole, UpDown->Min(), UpDown->Max());
}

void TfSelectDiagramType::UpDownPointsClick(bool Up) {
    UpDownPoints->Turn(Up);
}

void TfSelectDiagramType::UpDownCurvesClick(bool Up) {
    UpDownCurves->Turn(Up);
}

// The corrected number is written back to both edit and up-down control, so that they agree with
// what the graph gets.
void TfSelectDiagramType::NumEditPointsExit() {
    const int32_t points = Clamped(NumEditPoints, UpDownPoints);
    NumEditPoints->setText(QString::number(points));
    UpDownPoints->SetPosition(points);
    if (TFormShowGraphics* graph = fFormShowGraphics.data()) graph->SetMaxNoOfPoints(points);
}

// The graph is touched only if the number differs. After ActionEditIsoLinesExecute has accepted 5
// lines, edit and graph both hold 5, so leaving the edit or pressing OK keeps the edited lines;
// typing 6 switches them off.
void TfSelectDiagramType::NumEditCurvesExit() {
    const int32_t curves = Clamped(NumEditCurves, UpDownCurves);
    NumEditCurves->setText(QString::number(curves));
    UpDownCurves->SetPosition(curves);
    TFormShowGraphics* graph = fFormShowGraphics.data();
    if (graph && curves != graph->MaxNoOfCurves()) {
        graph->SetMaxNoOfCurves(curves);
        graph->SetUseIsoLines(false);
    }
}

// Loss of focus stands in for an exit event of the edits and the box. The event always goes on to
// the base filter, so the widgets still handle it themselves.
bool TfSelectDiagramType::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::FocusOut) {
        if (Watched == NumEditPoints) NumEditPointsExit();
        if (Watched == NumEditCurves) NumEditCurvesExit();
        if (Watched == YRKFormatTextComboBoxY) YRKFormatTextComboBoxYExit();
    }
    // A click into the empty combo box, left of its arrow, opens the list.
    if (Event->type() == QEvent::MouseButtonPress &&
        (Watched == YRKFormatTextComboBoxY || Watched == YRKFormatTextComboBoxY->lineEdit()) &&
        YRKFormatTextComboBoxY->Text().isEmpty()) {
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        // The position is relative to the widget that was clicked, so it is mapped to the combo
        // box first. With a box 300 wide and an arrow of 17, an x below 283 opens the list.
        const QPoint at = static_cast<QWidget*>(Watched)->mapTo(
            YRKFormatTextComboBoxY, mouse->position().toPoint());
        const int arrow = YRKFormatTextComboBoxY->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (at.x() < YRKFormatTextComboBoxY->width() - arrow) YRKFormatTextComboBoxY->showPopup();
    }
    return TFormMinMax::eventFilter(Watched, Event);
}

int TfSelectDiagramType::ExecuteIsoLines(TFormIsoLines& Editor) {
    return Editor.exec();
}

// Opens the editor for the individual values of the curves, starting from the graph's lines, and
// on acceptance makes the edited values the graph's curves. Count, Z range and lines are changed
// together so that they describe the same set.
void TfSelectDiagramType::ActionEditIsoLinesExecute() {
    TFormShowGraphics* graph = fFormShowGraphics.data();
    if (!graph) return;
    TFormIsoLines editor(this);
    editor.SetNoOfIsoLines(graph->MaxNoOfCurves());
    // Lines are generated only while the graph does not use individual ones; otherwise values
    // edited earlier would be replaced before the editor shows them.
    if (!graph->UseIsoLines()) graph->GenerateIsoLines();
    if (auto* z = graph->CalcModuleInputZ()) {
        editor.SetQuantity(z->LowerBound()->GetCalcQuantity());
        editor.SetCalcUnitNo(z->LowerBound()->GetCalcUnitNo());
    }
    editor.SetIsoLines(graph->IsoLines());
    if (const TCalcItem* z = graph->ZCalcParameter()) {
        const QString hint = z->GetHint(ahAuto);
        const auto* parameter = qobject_cast<const TCalcParameter*>(z);
        editor.SetTitle(
            parameter ? QStringLiteral("%1 [%2]").arg(hint, parameter->GetCalcUnitName()) : hint);
    }
    if (ExecuteIsoLines(editor) != QDialog::Accepted) return;
    const int32_t count = editor.NoOfIsoLines();
    // An empty list stops here, since the first and last lines are read below and size_t(count -
    // 1) would wrap around for a count of 0.
    if (count <= 0) return;
    const tIsoLines& lines = editor.IsoLines();
    NumEditCurves->setText(QString::number(count));
    UpDownCurves->SetPosition(count);
    if (auto* z = graph->CalcModuleInputZ()) {
        z->LowerBound()->SetValue(lines[0]);
        z->UpperBound()->SetValue(lines[size_t(count - 1)]);
    }
    graph->SetMaxNoOfCurves(count);
    graph->SetUseIsoLines(true);
    graph->SetIsoLines(lines);
}

void TfSelectDiagramType::ButtonOkClick() {
    // Enter presses the default button without moving the focus, so an edit may still hold a
    // number that has not been taken over. Both exits are therefore run here.
    NumEditPointsExit();
    NumEditCurvesExit();
    TFormShowGraphics* graph = fFormShowGraphics.data();
    if (graph) graph->SetAutomatic(false);
    // The dialog is closed with its result before the calculation starts. Without a graph there
    // are no limits to store and nothing to calculate.
    done(QDialog::Accepted);
    if (!graph) return;
    // The choice is stored in the original module, not in the copy, which goes with the dialog.
    // InitCalcSources reads the same description to restore the choice for that module next time.
    if (TSCMsubstances* original = fMainSCMOriginal.data()) {
        if (tGraphicsDescription* description = original->GraphicsDescription()) {
            description->SetYParameter(fYCalcParameter ? fYCalcParameter->Name() : QString());
            description->SetXParameter(fXName);
            description->SetZParameter(fZName);
            description->SetMinX(graph->GetXmin());
            description->SetMaxX(graph->GetXMax());
            description->SetMinZ(graph->GetZmin());
            description->SetMaxZ(graph->GetZmax());
        }
    }
    graph->DoCalculate();
}
