/*
 * Lets the user choose a plotted quantity, a pair of x and iso-line quantities, ranges and counts,
 * and works on a clone of the document. Init makes the clone, fills the main list and runs the two
 * change handlers. The main handler picks the y parameter and refills the pair list; the pair
 * handler sets the input switches of the clone, names the axes and binds the range fields to
 * sources of the diagram window. Bounds, counts and iso lines are thus held by that window, and
 * the dialog edits them there. OK takes over the counts still being typed, stores the choice as
 * settings and starts the calculation.
 */
#include "windows/thermodynamics/fSelectDiagramRUB.h"

#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/graphs/fIsoLines2.h"
#include "core/substances/uCustomRUBDLLInterface.h"
#include "modules/thermodynamics/SCMRUB.h"
#include "windows/thermodynamics/fShowGraphicsRUB.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using MathUtil::IsAvail;

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// The range fields: short labels, value and unit (unscaled).
constexpr int32_t cShortLabelWidth = 70;
constexpr int32_t cEditWidth = 150;
constexpr int32_t cUnitWidth = 100;
constexpr int32_t cSignificantDigits = 14;

using fSelectDiagramRUB::TUpDown;

} // namespace

// Gives the pairs in which a main quantity can be drawn. The letters after rd2 name the x quantity
// first and the iso-line quantity second, as FillSubDiagramList assigns them: rd2DT has rhoParam
// on x and T as iso value. The main quantity is never part of its own pairs, so rd1T offers only
// DP, SP and SH. A value outside the cases gives an empty list, and the pair box then stays empty.
// A new pair also needs its cases in FillSubDiagramList and ComboBoxSubDiagramChange.
QList<tRUBDiagram2> fSelectDiagramRUB::PairsOf(tRUBDiagram1 Main) {
    switch (Main) {
    case rd1H:
        return {rd2DT, rd2DP, rd2TP, rd2PT, rd2SP, rd2ST};
    case rd1T:
        return {rd2DP, rd2SP, rd2SH};
    case rd1P:
        return {rd2DT, rd2DS, rd2DH, rd2TD, rd2HS, rd2HT};
    case rd1cp:
    case rd1cv:
    case rd1w:
        return {rd2DT, rd2DP, rd2TP, rd2PT};
    case rd1z:
    case rd1lambda:
    case rd1eta:
    case rd1ny:
        return {rd2TP, rd2PT};
    }
    return {};
}

// ---- dialog ---------------------------------------------------------------------------

TfSelectDiagramTypeRUB::TfSelectDiagramTypeRUB(QWidget* AOwner) : TFormFluvon(AOwner) {
    // Only the controls are built here. The lists stay empty and the range fields unbound until
    // Init has received a document and a diagram window.
    setObjectName(QStringLiteral("fSelectDiagramTypeRUB"));
    setWindowTitle(Tr("Diagrammwahl"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetSavePos(spNever);
    SetSaveSize(ssNever);

    // This source will carry the clone, not the caller's document. Inits passes it to the diagram
    // window, which therefore calculates with the input switches set by this dialog.
    fCalcSource = new TCalcSource(this);
    fCalcSource->setObjectName(QStringLiteral("CalcSource"));
    // The dialog's message container shows nothing.
    fMessages = new TCalcMessageContainer(this);
    fMessages->setObjectName(QStringLiteral("CalcMessageContainer"));
    fMessages->SetActive(false);
    fParam = new TCalcNumContParam(this);
    fParam->SetShortLabelWidth(cShortLabelWidth);
    fAllign = new TCalcNumContAllign(this);
    fAllign->SetEditWidth(cEditWidth);
    fAllign->SetButtonWidth(cUnitWidth);
    // The sum is 70 + 10 + 150 + 100 = 330 unscaled units. NewRangeField takes the scaled form of
    // it as the width of each field, so a changed column width carries over to the six fields.
    fAllign->SetWidth(cShortLabelWidth + 10 + cEditWidth + cUnitWidth);

    auto* layout = new QVBoxLayout(this);
    GroupBoxDiagramType = new QGroupBox(Tr("Auswahl"), this);
    GroupBoxDiagramType->setObjectName(QStringLiteral("GroupBoxDiagramType"));
    auto* choice = new QGridLayout(GroupBoxDiagramType);
    const auto combo = [this](const char* Name) {
        auto* box = new QComboBox(GroupBoxDiagramType);
        box->setObjectName(QLatin1String(Name));
        box->setMaxVisibleItems(25);
        box->setMinimumWidth(Scale(220));
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return box;
    };
    ComboBoxMainDiagram = combo("ComboBoxMainDiagram");
    ComboBoxSubDiagram = combo("ComboBoxSubDiagram");
    choice->addWidget(new QLabel(Tr("Abhaengiger Parameter:"), GroupBoxDiagramType), 0, 0);
    choice->addWidget(ComboBoxMainDiagram, 0, 1);
    choice->addWidget(new QLabel(Tr("Diagrammtyp:"), GroupBoxDiagramType), 1, 0);
    choice->addWidget(ComboBoxSubDiagram, 1, 1);
    choice->setColumnStretch(1, 1);
    layout->addWidget(GroupBoxDiagramType);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex. Init
    // and the handlers therefore select a row and then call the change handler themselves, and
    // selecting a row inside a handler does not call it again.
    connect(ComboBoxMainDiagram, &QComboBox::activated, this,
            [this] { ComboBoxMainDiagramChange(); });
    connect(ComboBoxSubDiagram, &QComboBox::activated, this,
            [this] { ComboBoxSubDiagramChange(); });

    const auto range = [this, layout](const char* Name) {
        auto* group = new QGroupBox(this);
        group->setObjectName(QLatin1String(Name));
        // The layout belongs to the group through its constructor argument. NewRangeField and the
        // count helper add to Group->layout() and would find null without this line.
        new QVBoxLayout(group);
        layout->addWidget(group);
        return group;
    };
    // Edit and UpDown are references to the member pointers, so one helper creates both count rows
    // and fills the members.
    const auto count = [this](QGroupBox* Group, const char* Caption, const char* EditName,
                              QLineEdit*& Edit, TUpDown*& UpDown) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(Tr(Caption), Group));
        Edit = new QLineEdit(Group);
        Edit->setObjectName(QLatin1String(EditName));
        // The validator accepts more than the up-downs allow, so a number can be typed freely; it
        // is brought into the limits when the edit loses the focus or OK is pressed. The event
        // filter below reports the loss of focus.
        Edit->setValidator(new QIntValidator(0, 999999, Edit));
        Edit->setMaximumWidth(Scale(70));
        Edit->installEventFilter(this);
        UpDown = new TUpDown(Group);
        row->addWidget(Edit);
        row->addWidget(UpDown);
        row->addStretch(1);
        static_cast<QVBoxLayout*>(Group->layout())->addLayout(row);
    };
    GroupBoxYRange = range("GroupBoxYRange");
    CalcNumContainerMinY = NewRangeField(GroupBoxYRange, "CalcNumContainerMinY");
    CalcNumContainerMaxY = NewRangeField(GroupBoxYRange, "CalcNumContainerMaxY");
    CheckBoxRestrict = new QCheckBox(Tr("Bereich einschraenken"), GroupBoxYRange);
    CheckBoxRestrict->setObjectName(QStringLiteral("CheckBoxRestrict"));
    GroupBoxYRange->layout()->addWidget(CheckBoxRestrict);
    // clicked comes only from the user, unlike toggled, so the setChecked in SetAutomatic does not
    // lead back here. A checked box means a restricted range, the opposite of automatic.
    connect(CheckBoxRestrict, &QCheckBox::clicked, this,
            [this](bool Checked) { SetAutomatic(!Checked); });

    GroupBoxXRange = range("GroupBoxXRange");
    CalcNumContainerMinX = NewRangeField(GroupBoxXRange, "CalcNumContainerMinX");
    CalcNumContainerMaxX = NewRangeField(GroupBoxXRange, "CalcNumContainerMaxX");
    count(GroupBoxXRange, "Punkte pro Kurve:", "NumEditPoints", NumEditPoints, UpDownPoints);
    UpDownPoints->setObjectName(QStringLiteral("UpDownPoints"));
    // The minimum 11 and the start value 51 lie on the same grid of 10: 11, 21, 31, 41, 51.
    UpDownPoints->SetMin(11);
    UpDownPoints->SetIncrement(10);

    GroupBoxZRange = range("GroupBoxZRange");
    CalcNumContainerMinZ = NewRangeField(GroupBoxZRange, "CalcNumContainerMinZ");
    CalcNumContainerMaxZ = NewRangeField(GroupBoxZRange, "CalcNumContainerMaxZ");
    count(GroupBoxZRange, "Anzahl der Kurven:", "NumEditCurves", NumEditCurves, UpDownCurves);
    UpDownCurves->setObjectName(QStringLiteral("UpDownCurves"));
    UpDownCurves->SetMin(2);
    ActionEditIsoLines = new QAction(Tr("Iso-Linien..."), this);
    ActionEditIsoLines->setObjectName(QStringLiteral("ActionEditIsoLines"));
    ActionEditIsoLines->setToolTip(Tr("Iso-Linien bearbeiten"));
    connect(ActionEditIsoLines, &QAction::triggered, this, [this] { ActionEditIsoLinesExecute(); });
    ButtonEditIsoLines = new QPushButton(ActionEditIsoLines->text(), GroupBoxZRange);
    ButtonEditIsoLines->setObjectName(QStringLiteral("ButtonEditIsoLines"));
    ButtonEditIsoLines->setToolTip(ActionEditIsoLines->toolTip());
    connect(ButtonEditIsoLines, &QPushButton::clicked, ActionEditIsoLines, &QAction::trigger);
    GroupBoxZRange->layout()->addWidget(ButtonEditIsoLines);

    // Counts: the limits of the up-downs bound the edits.
    UpDownPoints->SetMax(1000);
    UpDownPoints->SetPosition(51);
    UpDownCurves->SetMax(100);
    UpDownCurves->SetPosition(2);
    // Turning the points only changes the text; the diagram window receives the number from
    // NumEditPointsExit.
    connect(UpDownPoints, &TUpDown::Turned, this,
            [this](int Position) { NumEditPoints->setText(QString::number(Position)); });
    // The number of curves goes to the diagram window at once. A list of individually edited iso
    // lines belongs to its former count, so its use is switched off.
    connect(UpDownCurves, &TUpDown::Turned, this, [this](int Position) {
        NumEditCurves->setText(QString::number(Position));
        if (TFormShowGraphicsRUB* graph = fFormShowGraphicsRUB.data()) {
            graph->SetUseIsoLines(false);
            graph->SetMaxNoOfCurves(Position);
        }
    });
    NumEditPoints->setText(QString::number(UpDownPoints->Position()));
    NumEditCurves->setText(QString::number(UpDownCurves->Position()));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonOk = new QPushButton(Tr("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    layout->addStretch(1);
    layout->addLayout(buttons);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
    // The dialog is at least 384 by 506 scaled units and larger where the controls need it. Init
    // repeats the comparison once the lists have entries.
    resize(std::max(Scale(384), sizeHint().width()), std::max(Scale(506), sizeHint().height()));
}

// The diagram window is told first, while the clone still exists. Then the range fields let go of
// the sources of that window, and fCalcSource lets go of the clone, so that none of them refers to
// the clone when it is deleted last. If Init never produced a clone, the delete acts on null and
// does nothing.
TfSelectDiagramTypeRUB::~TfSelectDiagramTypeRUB() {
    if (TFormShowGraphicsRUB* graph = fFormShowGraphicsRUB.data()) graph->OriginalIsDestroyed();
    for (TCalcNumContainer* f : {CalcNumContainerMinY, CalcNumContainerMaxY, CalcNumContainerMinX,
                                 CalcNumContainerMaxX, CalcNumContainerMinZ, CalcNumContainerMaxZ})
        f->SetCalcSource(nullptr);
    fCalcSource->SetLinkedCalcModule(nullptr);
    delete fMainSCM.data();
}

// The parent needs a layout before the call, and fParam and fAllign must exist. These two are
// shared by the six fields, which keeps labels, values and units in line across the groups.
TCalcNumContainer* TfSelectDiagramTypeRUB::NewRangeField(QWidget* Parent, const char* Name) {
    auto* f = new TCalcNumContainer(Parent);
    f->setObjectName(QLatin1String(Name));
    f->SetCalcNumContParam(fParam);
    f->SetCalcNumContAllign(fAllign);
    f->SetDetailLevel(dlHigh);
    f->SetMaxSignificiantDigits(cSignificantDigits);
    f->SetLabelStyle(ExtCalcControls::lsShort);
    f->SetShortLabelWidth(cShortLabelWidth);
    f->SetUnitButtonReadOnly(true);
    f->SetShowInfoIcons(TCalcInfoIcons{iiTroubleMaker});
    f->SetWidth(fAllign->ScaledWidth());
    f->setMinimumSize(fAllign->ScaledWidth(), f->height());
    Parent->layout()->addWidget(f);
    return f;
}

// Null before Init; the change handlers test for this and return.
TSCMRUB* TfSelectDiagramTypeRUB::MainSCM() const {
    return qobject_cast<TSCMRUB*>(fMainSCM.data());
}

// May throw, and the caller then destroys the dialog. Graph is stored before the check, so the
// destructor tells the diagram window in that case too.
void TfSelectDiagramTypeRUB::Init(TCalcSource* Source, TFormShowGraphicsRUB* Graph) {
    using namespace uRegisterOptions;
    fFormShowGraphicsRUB = Graph;
    if (!Graph || !Source || !Source->GetLinkedCalcModule())
        throw EFQInternal(QStringLiteral("TfSelectDiagramTypeRUB::Init: no document or window"));
    // The two calls concern different things: the first stops the window from working
    // automatically until OK, the second says that the y range is unrestricted.
    Graph->SetAutomatic(false);
    SetAutomatic(true);
    // The window's present counts are passed as defaults for settings that have not been stored.
    Graph->SetMaxNoOfPoints(
        GetIntFromStringRegistry(rkGraphics, ofNoOfPoints, Graph->MaxNoOfPoints()));
    Graph->SetMaxNoOfCurves(
        GetIntFromStringRegistry(rkGraphics, ofNoOfCurves, Graph->MaxNoOfCurves()));
    // These are row positions in the sorted lists, not enumerator values. They are read now and
    // used further down, when the lists have been filled.
    fLastMainDiagram = GetIntFromStringRegistry(rkGraphics, ofMainDiagram, 0);
    fLastSubDiagram = GetIntFromStringRegistry(rkGraphics, ofSubDiagram, 0);
    UpDownPoints->SetPosition(Graph->MaxNoOfPoints());
    UpDownCurves->SetPosition(Graph->MaxNoOfCurves());
    // The text is taken from Position() and not from the window's count, so edit and up-down show
    // the same number.
    NumEditPoints->setText(QString::number(UpDownPoints->Position()));
    NumEditCurves->setText(QString::number(UpDownCurves->Position()));

    TAncestorCalcModule* clone = nullptr;
    // The dialog changes input switches and starts editing, so it does this on a clone and leaves
    // the caller's document as it is.
    Source->GetLinkedCalcModule()->Clone(this, clone, fMessages);
    fMainSCM = clone;
    auto* scm = MainSCM();
    // MainSCM is also null when the clone is of another class. The raw pointer then still reaches
    // the object, which is deleted before the exception leaves.
    if (!scm) {
        delete clone;
        throw EFQInternal(
            QStringLiteral("TfSelectDiagramTypeRUB::Init: no thermodynamics document"));
    }
    // Set before the clone is linked and edited, because the clone lives only as long as this
    // dialog.
    scm->SetSuppressAutosave(true);
    fCalcSource->SetLinkedCalcModule(scm);
    scm->StartEdit();
    Graph->SetUseZAxis(true);

    ComboBoxMainDiagram->clear();
    // The enumerator travels with the entry as item data, because sorting moves the rows and the
    // row number then says nothing about the kind. A parameter that the document does not give is
    // left out.
    const auto add = [this](TCalcParameter* Parameter, tRUBDiagram1 Kind) {
        if (Parameter) ComboBoxMainDiagram->addItem(Parameter->GetHint(ahAuto), int(Kind));
    };
    add(scm->hParam(), rd1H);
    add(scm->T(), rd1T);
    add(scm->P(), rd1P);
    add(scm->Z(), rd1z);
    add(scm->cpParam(), rd1cp);
    add(scm->cvParam(), rd1cv);
    if (scm->CanCalcLambda()) add(scm->Lambda(), rd1lambda);
    if (scm->CanCalcEta()) {
        add(scm->eta(), rd1eta);
        add(scm->ny(), rd1ny);
    }
    add(scm->w(), rd1w);
    ComboBoxMainDiagram->model()->sort(0);
    // The order counts: the main handler refills the pair list and selects its first row, so a
    // remembered pair set earlier would be lost. With 3 and 1 remembered, main row 3 is selected,
    // the pair list starts at row 0, and then row 1 is selected and its handler run. A position
    // beyond the end of a list leaves the box without a selection, and the handler falls back to
    // row 0.
    ComboBoxMainDiagram->setCurrentIndex(fLastMainDiagram);
    ComboBoxMainDiagramChange();
    ComboBoxSubDiagram->setCurrentIndex(fLastSubDiagram);
    ComboBoxSubDiagramChange();
    // The lists are filled now: the dialog grows to show their entries whole.
    layout()->activate();
    resize(std::max(width(), sizeHint().width()), std::max(height(), sizeHint().height()));
}

// Without a clone or entries nothing changes. Otherwise the order is fixed: Inits sets
// fyParameter, whose short caption FillSubDiagramList needs for the first part of each entry.
void TfSelectDiagramTypeRUB::ComboBoxMainDiagramChange() {
    TSCMRUB* scm = MainSCM();
    if (!scm || ComboBoxMainDiagram->count() == 0) return;
    if (ComboBoxMainDiagram->currentIndex() < 0 ||
        ComboBoxMainDiagram->currentIndex() >= ComboBoxMainDiagram->count())
        ComboBoxMainDiagram->setCurrentIndex(0);
    fMainDiagram = tRUBDiagram1(ComboBoxMainDiagram->currentData().toInt());
    TCalcParameter* y = nullptr;
    switch (fMainDiagram) {
    case rd1H:
        y = scm->hParam();
        break;
    case rd1T:
        y = scm->T();
        break;
    case rd1P:
        y = scm->P();
        break;
    case rd1z:
        y = scm->Z();
        break;
    case rd1cp:
        y = scm->cpParam();
        break;
    case rd1cv:
        y = scm->cvParam();
        break;
    case rd1lambda:
        y = scm->Lambda();
        break;
    case rd1eta:
        y = scm->eta();
        break;
    case rd1ny:
        y = scm->ny();
        break;
    case rd1w:
        y = scm->w();
        break;
    }
    Inits(y);
    FillSubDiagramList();
    // Leaves the y bounds in use after each change of the main quantity, also at the end of Init,
    // which runs this handler.
    SetAutomatic(false);
}

// Called with a new parameter by the main handler and again with the same one by the pair handler,
// so that the diagram window is set up anew after the inputs changed. Null clears fyParameter but
// leaves fYName and the window as they were.
void TfSelectDiagramTypeRUB::Inits(TCalcParameter* Y) {
    fyParameter = Y;
    if (!Y) return;
    if (TFormShowGraphicsRUB* graph = fFormShowGraphicsRUB.data())
        graph->InitParameters(fCalcSource, Y, false);
    fYName = Y->Name();
}

// Rebuilds the list for fMainDiagram and ends by selecting and applying its first row, so a
// previous pair choice does not survive a call. The list is cleared even when there is no clone.
void TfSelectDiagramTypeRUB::FillSubDiagramList() {
    TSCMRUB* scm = MainSCM();
    ComboBoxSubDiagram->clear();
    if (!scm) return;
    const auto shortOf = [](const TCalcItem* Item) {
        return Item ? Item->GetShortCaption() : QString();
    };
    for (tRUBDiagram2 pair : fSelectDiagramRUB::PairsOf(fMainDiagram)) {
        TCalcItem* x = nullptr;
        TCalcItem* z = nullptr;
        switch (pair) {
        case rd2DT:
            x = scm->rhoParam();
            z = scm->T();
            break;
        case rd2DP:
            x = scm->rhoParam();
            z = scm->P();
            break;
        case rd2DS:
            x = scm->rhoParam();
            z = scm->sParam();
            break;
        case rd2DH:
            x = scm->rhoParam();
            z = scm->hParam();
            break;
        case rd2TP:
            x = scm->T();
            z = scm->P();
            break;
        case rd2TD:
            x = scm->T();
            z = scm->rhoParam();
            break;
        case rd2PT:
            x = scm->P();
            z = scm->T();
            break;
        case rd2SP:
            x = scm->sParam();
            z = scm->P();
            break;
        case rd2ST:
            x = scm->sParam();
            z = scm->T();
            break;
        case rd2SH:
            x = scm->sParam();
            z = scm->hParam();
            break;
        case rd2HS:
            x = scm->hParam();
            z = scm->sParam();
            break;
        case rd2HT:
            x = scm->hParam();
            z = scm->T();
            break;
        }
        // Each pass replaces the first %s still left, in the order y, x, iso value. With the short
        // captions h, T and p the text becomes h-%s (%s), then h-T (%s), then h-T (p). The parts
        // are filled after the translation, so the pattern and not the finished text is looked up.
        // A pattern with fewer places drops the remaining parts.
        QString text = Rtl::Translate(QStringLiteral("%s-%s (%s) diagram"));
        for (const QString& part : {shortOf(fyParameter.data()), shortOf(x), shortOf(z)}) {
            const qsizetype at = text.indexOf(QLatin1String("%s"));
            if (at >= 0) text.replace(at, 2, part);
        }
        ComboBoxSubDiagram->addItem(text, int(pair));
    }
    ComboBoxSubDiagram->model()->sort(0);
    ComboBoxSubDiagram->setCurrentIndex(0);
    ComboBoxSubDiagramChange();
}

// Carries the chosen pair to three places: the input switches of the clone, the axis names of the
// diagram window and the range fields. The fields come last, because they are bound to sources and
// containers of the window after it has been set up for the pair.
void TfSelectDiagramTypeRUB::ComboBoxSubDiagramChange() {
    TSCMRUB* scm = MainSCM();
    TFormShowGraphicsRUB* graph = fFormShowGraphicsRUB.data();
    if (!scm || !graph || ComboBoxSubDiagram->count() == 0) return;
    if (ComboBoxSubDiagram->currentIndex() < 0 ||
        ComboBoxSubDiagram->currentIndex() >= ComboBoxSubDiagram->count())
        ComboBoxSubDiagram->setCurrentIndex(0);
    fSubDiagram = tRUBDiagram2(ComboBoxSubDiagram->currentData().toInt());
    // The iso-line quantity is the first input, the x quantity the second.
    teInput first = inT;
    fZName = scm->T()->Name();
    // T set above stays for the pairs without a case here: rd2DT, rd2PT, rd2ST and rd2HT.
    switch (fSubDiagram) {
    case rd2DP:
    case rd2TP:
    case rd2SP:
        first = inP;
        fZName = scm->P()->Name();
        break;
    case rd2DS:
    case rd2HS:
        first = inS;
        fZName = scm->sParam()->Name();
        break;
    case rd2DH:
    case rd2SH:
        first = inH;
        fZName = scm->hParam()->Name();
        break;
    case rd2TD:
        first = inD;
        fZName = scm->rhoParam()->Name();
        break;
    default:
        break;
    }
    teInput second = inD;
    fXName = scm->rhoParam()->Name();
    // The start value stays for the pairs with rhoParam on x: rd2DT, rd2DP, rd2DS and rd2DH. For
    // rd2SP the two switches give inP as first and inS as second input.
    switch (fSubDiagram) {
    case rd2TP:
    case rd2TD:
        second = inT;
        fXName = scm->T()->Name();
        break;
    case rd2PT:
        second = inP;
        fXName = scm->P()->Name();
        break;
    case rd2SP:
    case rd2ST:
    case rd2SH:
        second = inS;
        fXName = scm->sParam()->Name();
        break;
    case rd2HS:
    case rd2HT:
        second = inH;
        fXName = scm->hParam()->Name();
        break;
    default:
        break;
    }
    scm->BeginSetValues();
    scm->Input1()->SetSwitchStatus(first);
    // Input2 does not take a teInput but a position in the table row that belongs to the first
    // input. The search ends after seven places or at the end mark 255. If second stands at the
    // third place of the row, the loop stops with i = 2 and Input2 is set to 2; if it is not in
    // the row, position 0 is used. Input1 must therefore be decided first.
    int32_t position = 0;
    for (int32_t i = 0; i < 7; ++i) {
        const uint8_t kind = uCustomRUBDLLInterface::cRUBNamesArray[first][i];
        if (kind == 255) break;
        if (kind == second) {
            position = i;
            break;
        }
    }
    scm->Input2()->SetSwitchStatus(position);
    scm->EndSetValues();
    // The window is set up again now that the inputs have changed, then its parameter list is
    // refreshed, and only then are the axes chosen by name.
    Inits(fyParameter.data());
    graph->RefreshParameterList();
    graph->SetXParameterName(fXName);
    graph->SetZParameterName(fZName);

    // The source is set before the item name. The name comes from the window's own range container
    // where there is one, otherwise the fallback is used; the y fields have no such container and
    // take the fallback directly. Since the fields are bound to the window's own input sources, OK
    // has no range values to copy.
    const auto bind = [](TCalcNumContainer* Field, TCalcSource* Source,
                         const TCalcNumContainer* Model, const QString& Fallback) {
        Field->SetCalcSource(Source);
        const QString name = Model ? Model->CalcItemName() : QString();
        Field->SetCalcItemName(name.isEmpty() ? Fallback : name);
    };
    bind(CalcNumContainerMinX, graph->CalcSourceInputX(), graph->ContainerLowerX(),
         QStringLiteral("LowerBound"));
    bind(CalcNumContainerMaxX, graph->CalcSourceInputX(), graph->ContainerUpperX(),
         QStringLiteral("UpperBound"));
    bind(CalcNumContainerMinZ, graph->CalcSourceInputZ(), graph->ContainerLowerZ(),
         QStringLiteral("LowerBound"));
    bind(CalcNumContainerMaxZ, graph->CalcSourceInputZ(), graph->ContainerUpperZ(),
         QStringLiteral("UpperBound"));
    bind(CalcNumContainerMinY, graph->CalcSourceInputY(), nullptr, QStringLiteral("LowerBound"));
    bind(CalcNumContainerMaxY, graph->CalcSourceInputY(), nullptr, QStringLiteral("UpperBound"));
    // The titles are read after the axis names were set. If the window has no parameter for an
    // axis, the group keeps its previous title.
    if (const TCalcItem* x = graph->XCalcParameter()) GroupBoxXRange->setTitle(x->GetCaption());
    if (const TCalcItem* z = graph->ZCalcParameter()) GroupBoxZRange->setTitle(z->GetCaption());
    if (const TCalcItem* y = graph->YCalcParameter()) GroupBoxYRange->setTitle(y->GetCaption());
}

// Turns the typed text into a count within the limits of the up-down. For the points, with limits
// 11 and 1000, the text 5000 gives 1000, 3 gives 11, and an empty text gives the present position.
int32_t TfSelectDiagramTypeRUB::Clamped(const QLineEdit* Edit, const TUpDown* UpDown) const {
    bool ok = false;
    const double value = QLocale().toDouble(Edit->text(), &ok);
    // The second attempt reads the C notation when the default locale rejects the text, and it
    // sets ok again for the test below. The clamp to a billion either way comes before the
    // rounding, so the result fits into int32_t.
    const double read = ok ? value : Edit->text().toDouble(&ok);
    const int32_t whole = ok && std::isfinite(read)
                              ? int32_t(std::lround(std::clamp(read, -1e9, 1e9)))
                              : UpDown->Position();
    return std::clamp(whole, UpDown->Min(), UpDown->Max());
}

// Writes the clamped number back to edit, up-down and window, so the three agree. Edited iso lines
// stay in use, because the points per curve do not affect them.
void TfSelectDiagramTypeRUB::NumEditPointsExit() {
    const int32_t points = Clamped(NumEditPoints, UpDownPoints);
    NumEditPoints->setText(QString::number(points));
    UpDownPoints->SetPosition(points);
    if (TFormShowGraphicsRUB* graph = fFormShowGraphicsRUB.data()) graph->SetMaxNoOfPoints(points);
}

void TfSelectDiagramTypeRUB::NumEditCurvesExit() {
    const int32_t curves = Clamped(NumEditCurves, UpDownCurves);
    NumEditCurves->setText(QString::number(curves));
    UpDownCurves->SetPosition(curves);
    TFormShowGraphicsRUB* graph = fFormShowGraphicsRUB.data();
    // Only a changed count switches the edited iso lines off. Without the comparison, merely
    // leaving the edit or pressing OK, which calls this method too, would discard them.
    if (graph && curves != graph->MaxNoOfCurves()) {
        graph->SetMaxNoOfCurves(curves);
        graph->SetUseIsoLines(false);
    }
}

// The event goes on to the base class after the count was taken over, so the edit still handles
// its loss of focus itself.
bool TfSelectDiagramTypeRUB::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::FocusOut) {
        if (Watched == NumEditPoints) NumEditPointsExit();
        if (Watched == NumEditCurves) NumEditCurvesExit();
    }
    return TFormFluvon::eventFilter(Watched, Event);
}

// Reads the state from the diagram window and not from the check box. Without a window, or when
// the query throws, the answer is false.
bool TfSelectDiagramTypeRUB::Automatic() const {
    try {
        const TFormShowGraphicsRUB* graph = fFormShowGraphicsRUB.data();
        return graph ? !graph->UseYBounds() : false;
    } catch (...) {
        return false;
    }
}

// Keeps three things in step: the check box, the read-only state of the two y bounds, and the
// window's use of them. With true the box is unchecked, the bounds are locked and not used.
// Without a window only the box changes. The blocker lives in its own block, so signals of the box
// are on again for the rest.
void TfSelectDiagramTypeRUB::SetAutomatic(bool Value) {
    {
        const QSignalBlocker blocker(CheckBoxRestrict);
        CheckBoxRestrict->setChecked(!Value);
    }
    TFormShowGraphicsRUB* graph = fFormShowGraphicsRUB.data();
    if (!graph) return;
    if (auto* y = graph->CalcModuleInputY()) {
        y->LowerBound()->SetReadOnly(Value);
        y->UpperBound()->SetReadOnly(Value);
    }
    graph->SetUseYBounds(!Value);
}

int TfSelectDiagramTypeRUB::ExecuteIsoLines(TFormIsoLines& Editor) {
    return Editor.exec();
}

// Cancelling the editor returns before bounds, count or iso lines are taken over from it.
void TfSelectDiagramTypeRUB::ActionEditIsoLinesExecute() {
    TFormShowGraphicsRUB* graph = fFormShowGraphicsRUB.data();
    if (!graph) return;
    TFormIsoLines editor(this);
    editor.SetNoOfIsoLines(graph->MaxNoOfCurves());
    // A list already in use is edited further; otherwise the window generates one first, so the
    // editor does not start from an outdated list.
    if (!graph->UseIsoLines()) graph->GenerateIsoLines();
    if (auto* z = graph->CalcModuleInputZ()) {
        // The editor takes quantity and unit from the lower iso bound, so its numbers match those
        // in the range fields.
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
    // An empty result changes nothing, and the accesses to the first line and to line count - 1
    // below need at least one.
    if (count <= 0) return;
    const tIsoLines& lines = editor.IsoLines();
    NumEditCurves->setText(QString::number(count));
    UpDownCurves->SetPosition(count);
    // The range follows the list: lines of 10, 20 and 40 give a lower bound of 10 and an upper
    // bound of 40. The ends are taken by position, not by size.
    if (auto* z = graph->CalcModuleInputZ()) {
        z->LowerBound()->SetValue(lines[0]);
        z->UpperBound()->SetValue(lines[size_t(count - 1)]);
    }
    // The list is put in use last, when count and lines are in place. The edit received the same
    // count above, so NumEditCurvesExit finds no difference at OK and keeps the lines in use.
    graph->SetMaxNoOfCurves(count);
    graph->SetIsoLines(lines);
    graph->SetUseIsoLines(true);
}

// The two exit handlers are called here because pressing Return triggers the default button
// without taking the focus from the edit, so a number just typed would not have been taken over
// yet.
void TfSelectDiagramTypeRUB::ButtonOkClick() {
    using namespace uRegisterOptions;
    NumEditPointsExit();
    NumEditCurvesExit();
    TFormShowGraphicsRUB* graph = fFormShowGraphicsRUB.data();
    if (graph) graph->SetAutomatic(true);
    // Closes the dialog from view and sets its result before the calculation. The dialog object
    // still exists, and exec returns to the caller only after this method has ended, so settings
    // and calculation are done by then. Without a window the dialog is still accepted, but nothing
    // is stored.
    done(QDialog::Accepted);
    if (!graph) return;
    graph->SetSubDiagram1(fMainDiagram);
    graph->SetSubDiagram2(fSubDiagram);
    graph->SetUseYBounds(!Automatic());
    SetIntAsStringInRegistry(rkGraphics, ofNoOfCurves, graph->MaxNoOfCurves());
    SetIntAsStringInRegistry(rkGraphics, ofNoOfPoints, graph->MaxNoOfPoints());
    // Row positions of the sorted lists are stored, the form in which Init reads and selects them.
    SetIntAsStringInRegistry(rkGraphics, ofMainDiagram, ComboBoxMainDiagram->currentIndex());
    SetIntAsStringInRegistry(rkGraphics, ofSubDiagram, ComboBoxSubDiagram->currentIndex());
    graph->DoCalculate();
}
