/*
 * Steps one input of a copied thermodynamics document through a range and writes a table row for
 * each step that yields a full state. InitSCM has to run first: it clones the document, takes the
 * clone's second input as the run parameter and links a small helper module holding start, upper
 * limit and step to the three fields. Each calculation of that helper leads back to CheckInputs,
 * which decides whether OK is enabled. OK stores the range in the clone, then sets, calculates and
 * writes value by value into the table given through SetCDS. The dialog owns both the clone and
 * the helper, the table stays with the caller.
 */
#include "windows/thermodynamics/fSelectParameter.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/graphs/fStartValueTable.h"
#include "modules/thermodynamics/SCMRUB.h"

#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <exception>

using MathUtil::AreAvail;
using MathUtil::IsAvail;

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

constexpr int32_t cLongLabelWidth = 90;
constexpr int32_t cShortLabelWidth = 60;
constexpr int32_t cEditWidth = 170;
constexpr int32_t cUnitWidth = 110;

} // namespace

// Builds the fields against a source that has no module yet; they get their content once InitSCM
// links the helper module to that source.
TFormSelectionRUB::TFormSelectionRUB(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormSelectionRUB"));
    setWindowTitle(Tr("Grenzen und Schrittweite"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    fCalcSourceCMDummy = new TCalcSource(this);
    fCalcSourceCMDummy->OnAfterCalculate = [this](QObject*) { CalcSourceCMDummyAfterCalculate(); };
    fCalcSourceSCM = new TCalcSource(this);
    fMessages = new TCalcMessageContainer(this);
    fMessages->SetActive(true);
    fParam = new TCalcNumContParam(this);
    fParam->SetLongLabelWidth(cLongLabelWidth);
    fParam->SetShortLabelWidth(cShortLabelWidth);
    fAllign = new TCalcNumContAllign(this);
    fAllign->SetEditWidth(cEditWidth);
    fAllign->SetButtonWidth(cUnitWidth);
    // Long label, short label, a gap of 10, edit and unit: 90 + 60 + 10 + 170 + 110 = 440 before
    // scaling.
    fAllign->SetWidth(cLongLabelWidth + cShortLabelWidth + 10 + cEditWidth + cUnitWidth);

    auto* layout = new QVBoxLayout(this);
    CalcLabel1 = new QLabel(this);
    CalcLabel1->setObjectName(QStringLiteral("CalcLabel1"));
    QFont bold = CalcLabel1->font();
    bold.setBold(true);
    CalcLabel1->setFont(bold);
    layout->addWidget(CalcLabel1);
    // Item must match the name of an item in the helper module, since the field is tied to its
    // value by that name alone.
    const auto field = [&](const char* Name, const char* Item) {
        auto* f = new TCalcNumContainer(this);
        f->setObjectName(QLatin1String(Name));
        f->SetCalcNumContParam(fParam);
        f->SetCalcNumContAllign(fAllign);
        f->SetDetailLevel(dlHigh);
        f->SetLabelStyle(ExtCalcControls::lsBoth);
        f->SetLongLabelWidth(cLongLabelWidth);
        f->SetWidth(fAllign->ScaledWidth());
        f->setMinimumSize(fAllign->ScaledWidth(), f->height());
        f->SetCalcSource(fCalcSourceCMDummy);
        f->SetCalcItemName(QLatin1String(Item));
        layout->addWidget(f);
        return f;
    };
    CalcNumContainerLowerBound = field("CalcNumContainerLowerBound", "LowerBound");
    CalcNumContainerUpperBound = field("CalcNumContainerUpperBound", "UpperBound");
    CalcNumContainerStep = field("CalcNumContainerStep", "Step");
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonOk = new QPushButton(Tr("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    // Stays disabled until CheckInputs accepts the range, so a dialog without a document or run
    // parameter cannot be confirmed with this button.
    ButtonOk->setEnabled(false);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
    resize(std::max(Scale(442), sizeHint().width()), std::max(Scale(171), sizeHint().height()));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The order matters: the callback goes first so that unlinking cannot call back into a
// half-dismantled dialog, then fields and sources let go of the modules, and only then are the
// modules deleted. The clone is held by a QPointer, so one that was already destroyed reads as
// null and deleting it does nothing.
TFormSelectionRUB::~TFormSelectionRUB() {
    fCalcSourceCMDummy->OnAfterCalculate = nullptr;
    for (TCalcNumContainer* f :
         {CalcNumContainerLowerBound, CalcNumContainerUpperBound, CalcNumContainerStep})
        f->SetCalcSource(nullptr);
    fCalcSourceCMDummy->SetLinkedCalcModule(nullptr);
    fCalcSourceSCM->SetLinkedCalcModule(nullptr);
    if (fCMDummy) fMessages->RemoveCalcModule(fCMDummy);
    delete fCMDummy;
    delete fSCMRUB.data();
}

void TFormSelectionRUB::InitSCM(TSCMRUB* aSCMRUB) {
    if (!aSCMRUB) return;
    TAncestorCalcModule* clone = nullptr;
    aSCMRUB->Clone(this, clone, fMessages);
    fSCMRUB = qobject_cast<TSCMRUB*>(clone);
    TSCMRUB* scm = fSCMRUB.data();
    if (!scm) {
        // A clone of another type is of no use here and would otherwise live on as a stray object.
        delete clone;
        return;
    }
    // Stepping changes the clone many times, so autosave is switched off before anything else
    // touches it.
    scm->SetSuppressAutosave(true);
    fCalcSourceSCM->SetLinkedCalcModule(scm);
    TCalcParameter* run = scm->InputParameter2();
    fRunParameter = run;
    // Without a second input the helper module is never created, and CheckInputs keeps returning
    // false.
    if (!run) return;
    CalcLabel1->setText(run->GetCaption());
    fCMDummy = new fStartValueTable::TCalcModuleDummy(this, run->GetCalcQuantity());
    fCMDummy->setObjectName(QStringLiteral("CMDummy"));
    {
        // Captions, message container and source are set up within one update scope; the numbers
        // follow after it has closed.
        TModuleUpdateScope update(fCMDummy, true);
        fCMDummy->LowerBound()->SetCaption(Tr("Startwert"));
        fCMDummy->UpperBound()->SetCaption(Tr("Obere Grenze"));
        fCMDummy->Step()->SetCaption(Tr("Schrittweite"));
        for (TInputParameter* p :
             {fCMDummy->LowerBound(), fCMDummy->UpperBound(), fCMDummy->Step()})
            p->SetShortCaption(run->GetShortCaption());
        fMessages->AddCalcModule(fCMDummy);
        fCalcSourceCMDummy->SetLinkedCalcModule(fCMDummy);
        fCMDummy->SetActive(true);
    }
    fCMDummy->LowerBound()->SetCalcUnitNo(run->GetCalcUnitNo());
    const Extended start = scm->LowerBound();
    // A stored lower bound wins; if there is none, the input's current value serves as the start.
    fCMDummy->LowerBound()->SetValue(IsAvail(start) ? start : run->GetValue());
    fCMDummy->Step()->SetValue(scm->Step());
    fCMDummy->UpperBound()->SetValue(scm->UpperBound());
    // Brings the OK button in line with the presets just written.
    CalcSourceCMDummyAfterCalculate();
}

// Null before InitSCM; the copy dies with the dialog, so callers must read the stored range from
// it before then.
TSCMRUB* TFormSelectionRUB::SCMRUB() const {
    return fSCMRUB.data();
}

bool TFormSelectionRUB::CheckInputs() const {
    const TCalcParameter* run = fRunParameter.data();
    if (!fCMDummy || !run) return false;
    const Extended lower = fCMDummy->LowerBound()->GetValue();
    const Extended upper = fCMDummy->UpperBound()->GetValue();
    const Extended step = fCMDummy->Step()->GetValue();
    // The stepping loop relies on this: step > 0 makes it advance, and lower < upper keeps the
    // progress divisor above zero. A range 5 to 5 is refused, 0 to 100 by 10 is accepted.
    return IsAvail(run->GetValue()) && AreAvail({lower, upper, step}) && lower < upper && step > 0;
}

void TFormSelectionRUB::CalcSourceCMDummyAfterCalculate() {
    ButtonOk->setEnabled(CheckInputs());
}

// Matches table fields to document parameters by name, so the table's columns decide what is
// stored. Needs a table and a clone, which ButtonOkClick checks beforehand.
void TFormSelectionRUB::WriteRow() {
    TClientDataSet* table = FCDS;
    TSCMRUB* scm = fSCMRUB.data();
    table->Append();
    for (TField* field : table->AllFields()) {
        try {
            auto* parameter =
                qobject_cast<TCalcParameter*>(scm->CalcItemByName(field->FieldName()));
            // Columns that name no parameter of the document are left untouched.
            if (!parameter) continue;
            const Extended shown = parameter->GetDisplayValue();
            if (IsAvail(shown))
                field->SetAsFloat(double(shown));
            else
                field->Clear();
        } catch (const std::exception&) {
            // A value the field cannot take leaves the field empty.
        }
    }
    try {
        table->Post();
    } catch (const std::exception&) {
        // Drops the row that could not be posted, so that the next step can append again.
        table->Cancel();
    }
}

void TFormSelectionRUB::ButtonOkClick() {
    hide();
    TSCMRUB* scm = fSCMRUB.data();
    TCalcParameter* run = fRunParameter.data();
    if (!scm || !fCMDummy) {
        done(QDialog::Accepted);
        return;
    }
    const Extended upper = fCMDummy->UpperBound()->GetValue();
    const Extended start = fCMDummy->LowerBound()->GetValue();
    const Extended step = fCMDummy->Step()->GetValue();
    // The range is kept in the clone even if no table is filled afterwards.
    scm->SetUpperBound(upper);
    scm->SetLowerBound(start);
    scm->SetStep(step);
    if (CheckInputs() && FCDS && run) {
        FormProgressLink::IProgress& progress = FormProgressLink::Progress();
        progress.Reset(false, Tr("Iso-Linien berechnen"));
        progress.SetProgress(0);
        progress.Show();
        CompCalcLink::TryFinally(
            [&] {
                FCDS->EmptyDataSet();
                // Orders the rows by the stepped input, whose name must therefore be a field of
                // the table.
                FCDS->SetIndexFieldNames(run->Name());
                // Rows hold display values, so the run parameter takes over the unit chosen for
                // the start value before the first row is written.
                run->SetCalcUnitNo(fCMDummy->LowerBound()->GetCalcUnitNo());
                // Running to below upper + step makes the last value reach or pass the limit: 0 to
                // 10 by 5 gives 0, 5, 10, while 0 to 10 by 3 gives 0, 3, 6, 9, 12. Cancelling ends
                // the loop but keeps the rows already written, and the dialog is still accepted.
                for (Extended value = start; value < upper + step && !progress.Canceled();
                     value += step) {
                    progress.SetProgress((value - start) / (upper - start));
                    // Each step is calculated at once, so that the row holds its state.
                    scm->BeginUpdate();
                    run->SetValue(value);
                    scm->EndUpdate(false);
                    // A step at which one of these five values is unavailable gets no row, and the
                    // loop goes on with the next value.
                    if (AreAvail({scm->H()->GetValue(), scm->S()->GetValue(),
                                  scm->Rho()->GetValue(), scm->T()->GetValue(),
                                  scm->P()->GetValue()}))
                        WriteRow();
                }
            },
            [&] { progress.Close(); });
    }
    done(QDialog::Accepted);
}
