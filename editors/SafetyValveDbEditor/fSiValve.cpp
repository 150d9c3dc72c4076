/*
 * Edits one safety valve record together with its four curves, two for liquid and two for gas or
 * steam. Init copies the record into a calculation document whose main module feeds the controls,
 * and the entries stay in that document until ButtonOKClick has it store them. Curves take a
 * longer path: EditCurve fills a modal regression window, the window's close callback reaches
 * BeforeCloseEvent, and ReturnFromRegression writes the result back. FDataChanged, fCurveIsEmpty
 * and fUpdateMeasuredValues carry the state between these steps. Measured points are read late,
 * before the first curve edit or before storing.
 */
#include "editors/SafetyValveDbEditor/fSiValve.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/database/DMSiVDB.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/PointSeries.h"
#include "core/windows/UModuleWindowPages.h"
#include "editors/SafetyValveDbEditor/fMainSafetyValveDbEditor.h"
#include "editors/SafetyValveDbEditor/fShowAllFunctions.h"
#include "modules/regression/SCMRegression.h"
#include "modules/regression/fShowFunction.h"
#include "modules/safetyvalves/MCMaSValve.h"
#include "modules/safetyvalves/SCMaSValve.h"
#include "windows/regression/fMainRegression.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

constexpr int cWidth = 520;
constexpr TEDetailLevel cLevel = dlHigh;

// The regression window as the editor opens it: it tells whether it was
// closed with "Speichern und schliessen".
class TCurveRegressionWindow : public TFormMainRegression {
public:
    using TFormMainRegression::TFormMainRegression;
    // Makes the flag kept by the base window readable from outside; BeforeCloseEvent asks for it
    // when the window closes.
    bool SaveCurve() const { return fSaveCurve; }
};

// The names of Table's rows of the standard, in ascending order of
// ValueField; the table's own filter (set for the series the main window
// shows) is left aside.
QStringList NamesOfStandard(TClientDataSet* Table, const QString& NameField,
                            const QString& ValueField, int32_t Standard) {
    QStringList names;
    // A table that is not open gives an empty list, which FillSizeLists reports in the same way as
    // a standard without rows.
    if (!Table->Active()) return names;
    // Walking a clone leaves the position, the index and the filter of the shared table as the
    // main window set them.
    TClientDataSet rows;
    rows.CloneCursor(Table, true);
    rows.SetIndexFieldNames(ValueField);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TField* standard = rows.FieldByName(QStringLiteral("StandardId"));
        // The null test comes first so that a row without a standard is never matched through the
        // integer its empty field would convert to.
        if (standard->IsNull() || standard->AsInteger() != Standard) continue;
        const QString name = rows.FieldByName(NameField)->AsString();
        // Duplicates are dropped on their second appearance, so a name keeps the place of its
        // lowest value.
        if (!name.isEmpty() && !names.contains(name)) names << name;
    }
    return names;
}

// Copies captions, quantity and unit but no value. Both pointers must be set; there is no null
// test here.
void TakeParameter(tVarQuantityParameter* To, const TCalcParameter* From) {
    To->SetCaption(From->GetCaption());
    To->SetShortCaption(From->GetShortCaption());
    To->SetCalcQuantity(From->GetCalcQuantity());
    To->SetCalcUnitNo(From->GetCalcUnitNo());
}

} // namespace

TFormEditSIValve::TFormEditSIValve(QWidget* AOwner) : TFormFluvon(AOwner) {
    setObjectName(QStringLiteral("FormEditSIValve"));
    setWindowTitle(Tr(u"Ventildaten"));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    setMinimumSize(cWidth, 320);
    resize(cWidth, 720);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    fSCMaSValve1 = new TSCMaSValve(this);
    fSCMaSValve1->setObjectName(QStringLiteral("SCMaSValve1"));
    fSCMaSValve1->SetActive(true);
    fCalcSource1 = new TCalcSource(this);
    fCalcSource1->setObjectName(QStringLiteral("CalcSource1"));
    // The fields are bound to the main module, which holds every item by
    // its name.
    fCalcSource1->SetLinkedCalcModule(fSCMaSValve1->GetMainCalcModuleaSValve());

    // Has to exist before CreateControls, because NewCurveTools adds this one action to each of
    // the four curve tool bars.
    fActionShowAllCurve = new QAction(Tr(u"Alle anzeigen"), this);
    fActionShowAllCurve->setObjectName(QStringLiteral("ActionShowAllCurve"));
    fActionShowAllCurve->setToolTip(Tr(u"Alle Kurven anzeigen"));
    connect(fActionShowAllCurve, &QAction::triggered, this, [this] { ShowCurves(); });

    CreateControls();
    // The groups close up the rows each calculation shows or hides.
    fCalcSource1->OnAfterCalculate = [this](QObject*) {
        if (fTop) fTop->DefaultAlign();
        SetToolbuttonsEnabled();
    };
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->RegisterForm(this,
                                            {QStringLiteral("Sicherheitsventildatenbank.chm")}, {});
    // Sets the initial state of the OK button, the document and the curve actions, so it has to
    // follow CreateControls.
    CheckReadOnly();
}

// Undoes the bindings in order: first the callback that reaches into this window, then the
// controls, then the source they are bound to. The document is a child object and is deleted
// afterwards by QObject.
TFormEditSIValve::~TFormEditSIValve() {
    fCalcSource1->OnAfterCalculate = nullptr;
    // The controls leave the source before the document goes.
    delete fScrollBox;
    fScrollBox = nullptr;
    delete fCalcSource1;
}

// Builds the window from top to bottom: a scrolled pane with three groups of fields and curve
// tools, then the note on empty lists and the buttons outside the scrolled part. The field names
// are item names of the linked module, so fCalcSource1 has to be linked before this runs.
void TFormEditSIValve::CreateControls() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    const TRecordPane pane =
        AddRecordPane(this, cWidth, 150, QStringLiteral("AutoAlignGroupBoxMain"), cLevel);
    fScrollBox = pane.ScrollBox;
    fTop = pane.Top;
    // Given to the size and pressure class fields, whose choices FillSizeLists provides; the other
    // fields get no option.
    const TControlOptions list{O::coList};
    const auto group = [&](const char16_t* Caption) {
        return AddHeadedGroup(fTop, Tr(Caption), 0, cLevel);
    };
    AddControls(this, fCalcSource1, group(u"Ventildaten"),
                {{"DN1", list},
                 {"DN2", list},
                 {"PN1", list},
                 {"PN2", list},
                 {"A0"},
                 {"pap0"},
                 {"pMin"},
                 {"pMax"},
                 {"Ref1"},
                 {"TypeNo"},
                 {"API526Orifice"},
                 {"GUID"}},
                cLevel);
    TAutoAlignGroupBox* liquid = group(u"Fluessigkeiten");
    AddControls(this, fCalcSource1, liquid, {{"AlphaWL"}, {"kAPIL"}}, cLevel);
    AddControl(liquid, NewCurveTools(aw2pLiq, Tr(u"Funktion fuer alpha(p) (Fluessig)")));
    AddControl(liquid, NewCurveTools(aw2hLiq, Tr(u"Funktion fuer alpha(h) (Fluessig)")));
    TAutoAlignGroupBox* gas = group(u"Gas / Dampf");
    AddControls(this, fCalcSource1, gas, {{"AlphaWG"}, {"kAPIG"}}, cLevel);
    AddControl(gas, NewCurveTools(aw2pGas, Tr(u"Funktion fuer alpha(p) (Gas/Dampf)")));
    AddControl(gas, NewCurveTools(aw2hGas, Tr(u"Funktion fuer alpha(h) (Gas/Dampf)")));
    // Called once all groups have their controls, so that the pane is completed with its full
    // content.
    fTop->Loaded();

    // Below the fields, seen wherever they are scrolled to.
    fLabelEmptyLists = new QLabel(this);
    fLabelEmptyLists->setObjectName(QStringLiteral("LabelEmptyLists"));
    fLabelEmptyLists->setWordWrap(true);
    fLabelEmptyLists->setContentsMargins(4, 4, 4, 4);
    fLabelEmptyLists->hide();
    pane.Layout->addWidget(fLabelEmptyLists);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    fButtonOK = new QPushButton(Tr(u"Ok"), this);
    fButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    fButtonOK->setDefault(true);
    fButtonCancel = new QPushButton(Tr(u"Abbrechen"), this);
    fButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(fButtonOK);
    buttons->addWidget(fButtonCancel);
    pane.Layout->addLayout(buttons);
    // OK does not accept directly: storing may be refused, and ButtonOKClick then leaves the
    // window open. Cancel needs no such step and rejects at once.
    connect(fButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(fButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Builds the caption and tool bar of one curve and registers its four actions in fCurveActions.
// SetToolbuttonsEnabled looks the actions up there without a null test, so this has to run for
// each of the four kinds before it is called.
QWidget* TFormEditSIValve::NewCurveTools(teAWs2 Kind, const QString& Caption) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("PanelCurve%1").arg(int(Kind)));
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(0);
    auto* label = new QLabel(Caption, row);
    layout->addWidget(label);
    auto* bar = new QToolBar(row);
    bar->setObjectName(QStringLiteral("ToolBarCurve%1").arg(int(Kind)));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(bar);
    // The order of both tables has to match TECurveTool, because the loop index is cast to that
    // type: position 0 has to be ctNew, 1 ctDelete, 2 ctShow and 3 ctEdit. Reordering one table
    // alone would put a caption on the wrong action.
    static const char16_t* const captions[] = {u"Neu", u"Loeschen", u"Anzeigen", u"Bearbeiten"};
    static const char16_t* const hints[] = {u"Funktion neu erfassen", u"Funktion loeschen",
                                            u"Funktion anzeigen", u"Funktion bearbeiten"};
    for (int i = 0; i < 4; ++i) {
        auto* action = new QAction(Tr(captions[i]), bar);
        action->setObjectName(QStringLiteral("ActionCurve%1_%2").arg(int(Kind)).arg(i));
        action->setToolTip(Tr(hints[i]));
        const auto tool = TECurveTool(i);
        // Kind and tool are captured by value, as both are gone by the time the action is
        // triggered.
        connect(action, &QAction::triggered, this, [this, Kind, tool] {
            switch (tool) {
            case ctNew:
                InsertCurve(Kind);
                break;
            case ctDelete:
                DeleteCurve(Kind, true);
                break;
            case ctShow:
                ShowCurve(Kind);
                break;
            case ctEdit:
                EditCurve(Kind);
                break;
            }
        });
        bar->addAction(action);
        fCurveActions[Kind][std::size_t(i)] = action;
    }
    // One shared action appears in all four bars, so enabling or disabling it affects them
    // together.
    bar->addAction(fActionShowAllCurve);
    row->adjustSize();
    return row;
}

// Fills the choices for DN and PN from the tables of the current standard. Init calls it after the
// valve's texts are in the document, since each list's text is carried across the refill.
void TFormEditSIValve::FillSizeLists() {
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    TMCMaSValve* m = fSCMaSValve1->GetMainCalcModuleaSValve();
    // The valve is stored under the standard the main window located for
    // its series (the first without one): the lists are that standard's.
    int32_t standard = 1;
    QString standardName;
    if (TClientDataSet* s = db->FluvonStandard; s->Active() && !s->IsEmpty()) {
        standard = s->FieldByName(QStringLiteral("StandardId"))->AsInteger();
        standardName = s->FieldByName(QStringLiteral("StandardName"))->AsString();
    }
    // Without a name the number stands in the notes below, so standard 1 appears there as "1".
    if (standardName.isEmpty()) standardName = QString::number(standard);
    const QStringList sizes = NamesOfStandard(db->SIVDNTable, QStringLiteral("DNName"),
                                              QStringLiteral("DNValue"), standard);
    const QStringList classes = NamesOfStandard(db->SIVPNTable, QStringLiteral("PNName"),
                                                QStringLiteral("PNValue"), standard);
    const auto fill = [](TDataListSwitch* List, const QStringList& Names) {
        // The text is read before the values are assigned and set again afterwards, so that
        // exchanging the list does not lose the valve's present size.
        const QString text = List->GetText();
        TStringList values;
        for (const QString& s : Names)
            values.Add(s);
        // The one size of a list is chosen like any other.
        List->SetOneValueSettable(true);
        List->AssignValues(values);
        List->SetText(text);
    };
    fill(m->DN1(), sizes);
    fill(m->DN2(), sizes);
    fill(m->PN1(), classes);
    fill(m->PN2(), classes);
    // An empty list leaves its fields without a choice: the window says so
    // and where the list is filled.
    QStringList notes;
    // Each empty list adds its own note. With both empty the label shows two lines, with none it
    // is hidden.
    if (sizes.isEmpty())
        notes << Rtl::Format(
            Tr(u"Die DN-Liste der Norm %s ist leer; ihre Nennweiten werden im "
               u"Hauptfenster unter \"Extras > DN-Liste bearbeiten\" eingetragen."),
            {standardName});
    if (classes.isEmpty())
        notes << Rtl::Format(
            Tr(u"Die PN-Liste der Norm %s ist leer; ihre Nenndruckstufen werden im "
               u"Hauptfenster unter \"Extras > PN-Liste bearbeiten\" eingetragen."),
            {standardName});
    fLabelEmptyLists->setText(notes.join(u'\n'));
    fLabelEmptyLists->setHidden(notes.isEmpty());
}

// Gives null for a kind beyond the table. The tool is not checked and has to be one of the four
// TECurveTool values used when the bars were built.
QAction* TFormEditSIValve::CurveAction(teAWs2 Kind, TECurveTool Tool) const {
    return Kind < fCurveActions.size() ? fCurveActions[Kind][Tool] : nullptr;
}

// Returns the description held by the document, not a copy, so changes made through the pointer
// act on the valve being edited. Callers have to expect null.
tAlphaWFunctionDescription2* TFormEditSIValve::Curve(teAWs2 Kind) const {
    return fSCMaSValve1->GetMainCalcModuleaSValve()->GetSIVDescription()->GetAlphaWFunction(Kind);
}

// A description can exist without holding a curve; only the valid flag makes it count as entered.
// DeleteCurve clears that flag and ReturnFromRegression sets it.
bool TFormEditSIValve::CurveEntered(teAWs2 Kind) const {
    const tAlphaWFunctionDescription2* curve = Curve(Kind);
    return curve && curve->Valid();
}

// ---- Maker valves ----

void TFormEditSIValve::SetParKelvo(bool Value) {
    FParKelvo = Value;
    // The document is told as well, and CheckReadOnly then works out the new write state from both
    // flags.
    fSCMaSValve1->SetParKelvo(Value);
    CheckReadOnly();
}

void TFormEditSIValve::SetValveByKelvo(bool Value) {
    FValveByKelvo = Value;
    CheckReadOnly();
}

void TFormEditSIValve::CheckReadOnly() {
    // A maker valve is changed only in the maker's data maintenance.
    fButtonOK->setEnabled(FParKelvo || !FValveByKelvo);
    fSCMaSValve1->SetReadOnly(!fButtonOK->isEnabled());
    SetToolbuttonsEnabled();
}

// Showing and editing depend on whether the curve is entered. New and delete also need a writable
// valve and exclude each other: an entered curve in a writable valve has show, edit and delete
// enabled, an empty one only new.
void TFormEditSIValve::SetToolbuttonsEnabled() {
    const bool writable = fButtonOK && fButtonOK->isEnabled();
    for (const teAWs2 kind : {aw2hLiq, aw2hGas, aw2pLiq, aw2pGas}) {
        const bool entered = CurveEntered(kind);
        CurveAction(kind, ctShow)->setEnabled(entered);
        CurveAction(kind, ctEdit)->setEnabled(entered);
        CurveAction(kind, ctNew)->setEnabled(!entered && writable);
        CurveAction(kind, ctDelete)->setEnabled(entered && writable);
    }
}

// ---- Loading ----

void TFormEditSIValve::Init(int32_t MId, int32_t SId, int32_t VId, TClientDataSet* ADataSet,
                            bool copymode) {
    fCopyMode = copymode;
    // Marks the measured points as not yet read for this valve. LoadMeasuredValues clears the mark
    // when they are first needed.
    fUpdateMeasuredValues = true;
    fDataSet = ADataSet;
    fValveId = VId;
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    TMCMaSValve* m = fSCMaSValve1->GetMainCalcModuleaSValve();
    // If no manufacturer matches the id, the lookup converts to an empty string and the field
    // stays blank.
    const QString manufacturer =
        db->SIVManufacturer
            ->Lookup(QStringLiteral("ManufacturerID"), MId, QStringLiteral("ManufacturerName"))
            .toString();
    // The whole transfer runs between BeginSetValues and EndSetValues, and TryFinally makes sure
    // the closing call is made even if locating or copying the record throws.
    fSCMaSValve1->BeginSetValues();
    CompCalcLink::TryFinally(
        [&] {
            tSIVDescription2& d = *m->GetSIVDescription();
            // Everything set below is read from this description, so the record has to be located
            // first.
            d.LocateSIV(MId, SId, VId, -1, QString(), QString(), QString(), QString(), false);
            fSCMaSValve1->Identifier()->SetText(d.GetSIVValveName());
            m->VManufacturer()->SetText(manufacturer);
            m->DN1()->SetText(d.GetDNv1());
            m->DN2()->SetText(d.GetDNv2());
            m->PN1()->SetText(d.GetPNv1());
            m->PN2()->SetText(d.GetPNv2());
            const auto set = [](TCalcParameter* P, Extended V) { P->SetValue(V); };
            set(m->A0(), d.GetA0());
            set(m->pap0(), d.Getpap0());
            set(m->pMin(), d.Getpmin());
            set(m->pMax(), d.Getpmax());
            set(m->AlphaWL(), d.GetAlphaWL());
            set(m->kAPIL(), d.GetkASMEL());
            set(m->hL(), d.GethL());
            set(m->AlphaWG(), d.GetAlphaWG());
            set(m->kAPIG(), d.GetkASMEG());
            set(m->hG(), d.GethG());
            m->Ref1()->SetText(d.GetRef1());
            m->Ref2()->SetText(d.GetRef2());
            m->TypeNo()->SetText(d.GetTypeNo());
            // A null character means no orifice letter and has to become an empty text; turning it
            // into a string directly would give a string of length one.
            const QChar orifice = d.GetAPI526Orifice();
            m->API526Orifice()->SetText(orifice.isNull() ? QString() : QString(orifice));
            m->GUID()->SetText(d.GetGUID());
        },
        [&] { fSCMaSValve1->EndSetValues(); });
    // Loading is not an edit, so the change marks are cleared on all curves that exist. After
    // this, ReturnFromRegression sets the mark when a curve is taken over.
    for (int k = aw2Undef; k <= aw2pGas; ++k)
        if (tAlphaWFunctionDescription2* curve = Curve(teAWs2(k))) curve->SetHasChanged(false);
    // The lists are filled after the texts were set and before calculating, so the calculation
    // already sees the final choices.
    FillSizeLists();
    fSCMaSValve1->Calculate();
    // Marks the point UndoChanges goes back to; -1 says there is none because no open dataset was
    // given.
    fSavePoint = fDataSet && fDataSet->Active() ? fDataSet->SavePoint() : -1;
    fCalcSource1->UpdateState(nullptr);
    SetToolbuttonsEnabled();
    // Reset last, so that nothing done while loading counts as a change by the user.
    FDataChanged = false;
}

void TFormEditSIValve::UndoChanges() {
    // Does nothing unless Init found an open dataset and took a save point.
    if (fDataSet && fSavePoint != -1) fDataSet->SetSavePoint(fSavePoint);
}

void TFormEditSIValve::LoadMeasuredValues() {
    // The guard clears the flag on every way out, including the early return for a closed table.
    // Reading happens once per Init on purpose: a second run would replace the series that
    // ReturnFromRegression has stored since.
    const auto done = qScopeGuard([this] { fUpdateMeasuredValues = false; });
    TClientDataSet* points = DMSiVDB::DataModuleSIVDB()->SIVCPoints;
    if (!points->Active()) return;
    TClientDataSet cursor;
    cursor.CloneCursor(points, true);
    // Sorts the points of a curve by their point id, so they enter the series in that order.
    cursor.SetIndexFieldNames(QStringLiteral("CurveID;MeasurePointID"));
    for (const teAWs2 kind : {aw2hLiq, aw2hGas, aw2pLiq, aw2pGas}) {
        TPointSeries* series = fSCMaSValve1->GetPointSeries(kind);
        // Cleared before the id is tested, so a kind without a stored curve ends with an empty
        // series rather than with points of the valve loaded before.
        series->Clear();
        const int32_t id = Curve(kind) ? Curve(kind)->GetCurveID() : -1;
        // Ids below 1, including the -1 used for a missing description, stand for no stored curve.
        if (id < 1) continue;
        for (cursor.First(); !cursor.Eof(); cursor.Next()) {
            // The cursor is not filtered, so each kind walks all points and skips those of other
            // curves.
            if (cursor.FieldByName(QStringLiteral("CurveID"))->AsInteger() != id) continue;
            try {
                series->Add(cursor.FieldByName(QStringLiteral("x"))->AsFloat(),
                            cursor.FieldByName(QStringLiteral("y"))->AsFloat());
            } catch (const Exception&) {
                // A point the series refuses is left out.
            }
        }
    }
}

// ---- Types ----

int32_t TFormEditSIValve::FunctionTypeOf(int32_t RegressionType) {
    // Maps the regression window's type to the number a curve description uses; RegressionTypeOf
    // is the inverse. A spline becomes 2 here and 2 becomes a spline there. Any other type gives
    // 0, which maps back to rtUndef, so a new type has to be added to both.
    switch (RegressionType) {
    case rtPolynomial:
        return 1;
    case rtSpline:
        return 2;
    case rtExponential:
        return 3;
    case rtLogarithmic:
        return 4;
    case rtPower:
        return 5;
    default:
        return 0;
    }
}

int32_t TFormEditSIValve::RegressionTypeOf(int32_t FunctionType) {
    // Must stay the mirror image of FunctionTypeOf, otherwise a curve would reopen as another type
    // than the one it was taken over with.
    switch (FunctionType) {
    case 1:
        return rtPolynomial;
    case 2:
        return rtSpline;
    case 3:
        return rtExponential;
    case 4:
        return rtLogarithmic;
    case 5:
        return rtPower;
    default:
        return rtUndef;
    }
}

// ---- Curves ----

void TFormEditSIValve::InsertCurve(teAWs2 Kind) {
    tAlphaWFunctionDescription2* curve = Curve(Kind);
    // Acts only on a kind that has a description but no curve yet; an entered curve is changed
    // through EditCurve.
    if (!curve || curve->Valid()) return;
    // Kept because both the preparation below and DeleteCurve set FDataChanged. When the new curve
    // is dropped, the guard deletes it first and restores this value second; the other way round
    // an abandoned attempt would count as a change.
    const bool changed = FDataChanged;
    fCurveIsEmpty = false;
    const auto after = qScopeGuard([&] {
        // The regression window discarded its result: no curve after all.
        if (fCurveIsEmpty) {
            DeleteCurve(Kind, false);
            FDataChanged = changed;
        }
        SetToolbuttonsEnabled();
    });
    // EditCurve chooses by this flag: an invalid curve opens for entering measured values, with
    // the automatic switch on.
    curve->SetValid(false);
    FDataChanged = true;
    EditCurve(Kind);
    // EditCurve reports through fCurveIsEmpty whether a result was taken over. The recalculation
    // follows the valid flag so that it includes the new curve.
    if (!fCurveIsEmpty) {
        curve->SetValid(true);
        fSCMaSValve1->Calculate();
    }
}

// Clears the valid flag only; the coefficients stay in the description. With Ask set, an empty
// kind returns without a question and anything but Yes keeps the curve. InsertCurve passes false
// to drop an abandoned curve silently.
void TFormEditSIValve::DeleteCurve(teAWs2 Kind, bool Ask) {
    tAlphaWFunctionDescription2* curve = Curve(Kind);
    if (!curve) return;
    if (Ask && (!curve->Valid() ||
                YRKComCtrls::YRKMessageDlg(Tr(u"Soll die ausgewaehlte Funktion geloescht werden?"),
                                           mtConfirmation, {mbYes, mbNo}, 0) != mrYes))
        return;
    curve->SetValid(false);
    fSCMaSValve1->Calculate();
    SetToolbuttonsEnabled();
    FDataChanged = true;
}

void TFormEditSIValve::ShowCurve(teAWs2 Kind) {
    if (!CurveEntered(Kind)) return;
    // Declared before the window, so the module given to NewCurveAxes outlives the window that
    // receives the two axis parameters.
    TCalcModuleDummy axes;
    TCalcParameter* x = nullptr;
    TCalcParameter* y = nullptr;
    TFormMainSIVExplorer::NewCurveAxes(Kind, &axes, x, y);
    TFormShowFunction window(this);
    window.Init(fSCMaSValve1->Identifier()->GetText(), Curve(Kind), x, y);
    // Set after Init, so that the automatic range holds whatever Init chose for the axis.
    window.Chart()->LeftAxis()->SetAutomatic(true);
    ExecuteShowFunction(window);
}

void TFormEditSIValve::EditCurve(teAWs2 Kind) {
    tAlphaWFunctionDescription2* curve = Curve(Kind);
    if (!curve) return;
    // Has to come before the regression window is filled, as an existing curve takes its measured
    // points from the document's series.
    if (fUpdateMeasuredValues) LoadMeasuredValues();
    TCalcModuleDummy axes;
    TCalcParameter* x = nullptr;
    TCalcParameter* y = nullptr;
    TFormMainSIVExplorer::NewCurveAxes(Kind, &axes, x, y);
    // The window is owned here and destroyed on return, so everything worth keeping has to be
    // copied out by BeforeCloseEvent while it is still open.
    std::unique_ptr<TCurveRegressionWindow> window(static_cast<TCurveRegressionWindow*>(
        UModuleWindowPages::NewModuleWindow<TCurveRegressionWindow>(this)));
    window->SetHideProgramOptions(true);
    window->SetHideSave(true);
    TSCMRegression* r = window->GetCurrentSCM();
    const Qt::CursorShape cursor = CompCalcLink::ScreenCursor();
    CompCalcLink::SetScreenCursor(Qt::WaitCursor);
    {
        // The block ends before the dialog runs, so the user does not work under the wait cursor.
        // The update scope is declared after this guard and therefore closes first, still under
        // the wait cursor.
        const auto restore = qScopeGuard([cursor] { CompCalcLink::SetScreenCursor(cursor); });
        TModuleUpdateScope update(r, true);
        r->Storno();
        TMCMaSValve* m = fSCMaSValve1->GetMainCalcModuleaSValve();
        TCalcSwitch* item = m->CurveSwitch(Kind);
        // A kind without a switch item gets an empty name.
        r->Identifier()->SetText(item ? item->GetHint(ahAuto) : QString());
        TakeParameter(r->y(), y);
        TakeParameter(r->x(), x);
        // An entered curve opens by its coefficients with its points alongside; an empty one opens
        // for measured values with an automatic fit.
        if (curve->Valid()) {
            r->InputOf()->SetSwitchStatus(ioCoefficiants);
            r->yAxisLog()->SetChecked(curve->Ylog());
            // The type stays undefined while the points are assigned and is set to the curve's own
            // type only afterwards.
            r->RegressionType()->SetSwitchStatus(rtUndef);
            r->AssignMeasuredValues(fSCMaSValve1->GetPointSeries(Kind), false);
            r->RegressionType()->SetSwitchStatus(RegressionTypeOf(curve->FunctionType()));
            // The curve's range is written after the points and the type, so that the stored
            // limits are the last values set.
            r->maxX()->SetValue(curve->Tmax());
            r->minX()->SetValue(curve->Tmin());
            r->Level()->SetValue(9);
        } else {
            r->InputOf()->SetSwitchStatus(ioMeasuredValues);
            r->Automatic()->SetChecked(true);
        }
        // Indices 0 to 9 are the same ten coefficients that ReturnFromRegression reads back; both
        // loops have to cover the same range.
        for (int32_t i = 0; i < 10; ++i)
            r->k(i)->SetValue(curve->k(i));
    }
    TFormMainRegression* shown = window.get();
    bool decided = false;
    // Installs a handler that leaves both of its arguments unchanged.
    window->FCOMOnBeforeSave = [](QObject*, bool&, QString&) {};
    // Runs at each attempt to close. BeforeCloseEvent has no parameter for the kind, so it is
    // passed in fEditedKind. An attempt that keeps the window open leaves decided false, and a
    // later take-over sets it to true.
    window->COMOnBeforeClose = [this, shown, &decided, Kind](QObject*, bool& CanClose) {
        fEditedKind = Kind;
        BeforeCloseEvent(shown, CanClose);
        decided = CanClose;
    };
    // Filling the window is not an edit, so its change mark is cleared before the user gets it.
    window->SetDataChanged(false);
    ExecuteRegression(*window);
    // The handler refers to the local variable decided, so it is removed before this method
    // returns and the window is destroyed.
    window->COMOnBeforeClose = nullptr;
    // A window left without its close check takes nothing over.
    if (!decided) fCurveIsEmpty = true;
}

// Turns the window's own verdict on closing into the state of this editor. Its results are
// CanClose for the window and fCurveIsEmpty, which InsertCurve reads once EditCurve has returned.
void TFormEditSIValve::BeforeCloseEvent(TFormMainRegression* Sender, bool& CanClose) {
    if (!Sender) return;
    // A sender of another window type counts as closed without the save command.
    const auto* own = dynamic_cast<const TCurveRegressionWindow*>(Sender);
    const bool saveCurve = own && own->SaveCurve();
    const auto discard = [&] {
        Sender->SetDataChanged(false);
        CanClose = true;
        fCurveIsEmpty = true;
    };
    const auto takeOver = [&] {
        // The result is copied out first, while the window's document still holds it.
        ReturnFromRegression(Sender->GetCurrentSCM(), fEditedKind);
        Sender->SetDataChanged(false);
        FDataChanged = true;
        CanClose = true;
        fCurveIsEmpty = false;
    };
    switch (Sender->CurveOnClose(saveCurve)) {
    case TFormMainRegression::cocDiscard: return discard();
    case TFormMainRegression::cocTakeOver: return takeOver();
    // Keeping the window open leaves fCurveIsEmpty alone, as the next attempt to close decides.
    case TFormMainRegression::cocKeepOpen: CanClose = false; return;
    // Without a verdict CanClose keeps the value the caller passed in.
    case TFormMainRegression::cocUndecided: return;
    }
}

// Writes type, coefficients, range and axis scale of the fit into the valve's description. A
// missing document or description, or the kind aw2Undef, changes nothing.
void TFormEditSIValve::ReturnFromRegression(TSCMRegression* R, teAWs2 Kind) {
    tAlphaWFunctionDescription2* curve = Curve(Kind);
    if (!R || !curve || Kind == aw2Undef) return;
    curve->SetHasChanged(true);
    // The type is converted in two steps, from the regression type to its number and from the
    // number to the description's own type.
    curve->SetFunctionType(tCustomFunctionDescription::FunctionTypeOf(
        FunctionTypeOf(R->RegressionType()->GetSwitchStatus())));
    for (int32_t i = 0; i < 10; ++i) {
        const TCalcParameter* k = R->k(i);
        const Extended value = k->GetValue();
        // A coefficient the fit leaves undefined is stored as 0.
        curve->Setk(i, MathUtil::IsAvail(value) ? value : 0);
    }
    curve->SetTmax(R->maxX()->GetValue());
    curve->SetTmin(R->minX()->GetValue());
    curve->SetYlog(R->yAxisLog()->GetChecked());
    // Set once all values are in place, so the recalculation at the end finds a complete and valid
    // curve.
    curve->SetValid(true);
    // The measured points move along with the coefficients, so opening the curve again shows the
    // points it was fitted to.
    fSCMaSValve1->SetPointSeries(Kind, *R->MeasuredValues());
    fSCMaSValve1->Calculate();
}

void TFormEditSIValve::ShowCurves() {
    TFormShowAllFunctions window(this);
    // Reuses the tool tip as the title, since the action's text is only its short form.
    window.setWindowTitle(fActionShowAllCurve->toolTip());
    TFormMainSIVExplorer::ShowValveCurves(
        window, *fSCMaSValve1->GetMainCalcModuleaSValve()->GetSIVDescription());
    ExecuteShowAllCurves(window);
}

// ---- Storing ----

void TFormEditSIValve::ButtonOKClick() {
    // The disabled button marks a valve that may not be changed, so a direct call stores nothing
    // either.
    if (!fButtonOK->isEnabled()) return;
    // If no curve was edited, the points have not been read yet; they are loaded so that the
    // document holds them before it is stored.
    if (fUpdateMeasuredValues) LoadMeasuredValues();
    // A refused valve keeps the window open with every entry; the document
    // has said why.
    if (!fSCMaSValve1->InsertInDB(fValveId, fCopyMode)) return;
    // Reached only after the document has been stored, so a refused valve still counts as changed.
    FDataChanged = false;
    accept();
}

int TFormEditSIValve::ExecuteRegression(TFormMainRegression& Window) {
    // Qt applies a change of modality only when a window is shown anew, so a window already
    // visible is hidden before exec shows it as a modal dialog.
    Window.hide();
    return Window.exec();
}

int TFormEditSIValve::ExecuteShowFunction(TFormShowFunction& Window) {
    return Window.exec();
}

int TFormEditSIValve::ExecuteShowAllCurves(TFormShowAllFunctions& Window) {
    return Window.exec();
}
