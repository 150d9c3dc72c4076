/*
 * Asks for the start value, upper limit and step of a regression's x and fills a value table with
 * x and the y fitted to it. InitRgression must follow the constructor: it creates the helper
 * module fCMDummy that holds the three inputs and connects the fields to it. Whenever that module
 * has calculated, CheckInputs decides whether OK is enabled. OK writes the inputs back to the
 * regression, lets FillTable step through the range under a progress display and then shows the
 * table. The regression belongs to the caller, while fCMDummy belongs to the dialog.
 */
#include "windows/regression/fStartValueTable.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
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
#include "core/graphs/FValueTable.h"
#include "core/graphs/fStartValueTable.h"
#include "modules/regression/SCMRegression.h"

#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>

using MathUtil::AreAvail;
using MathUtil::IsAvail;

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// The field columns: a long label, the short caption, the value with up to
// 14 digits and the unit (unscaled).
constexpr int32_t cLongLabelWidth = 80;
constexpr int32_t cShortLabelWidth = 60;
constexpr int32_t cEditWidth = 170;
constexpr int32_t cUnitWidth = 110;
constexpr int32_t cSignificantDigits = 14;

} // namespace

TFormSelection::TFormSelection(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormSelection"));
    setWindowTitle(Tr("Grenzen und Schrittweite"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetSavePos(spNever);
    SetSaveSize(ssNever);

    CalcSourceCMDummy = new TCalcSource(this);
    CalcSourceCMDummy->setObjectName(QStringLiteral("CalcSourceCMDummy"));
    CalcSourceCMDummy->OnAfterCalculate = [this](QObject*) { CalcSourceCMDummyAfterCalculate(); };
    CalcSourceSCMRegression = new TCalcSource(this);
    CalcSourceSCMRegression->setObjectName(QStringLiteral("CalcSourceSCMRegression"));
    CalcMessageContainer1 = new TCalcMessageContainer(this);
    CalcMessageContainer1->setObjectName(QStringLiteral("CalcMessageContainer1"));
    // The empty list means that no message of the module is held back.
    CalcMessageContainer1->SetHiddenMessages({});
    CalcMessageContainer1->SetActive(true);
    CalcNumContParam1 = new TCalcNumContParam(this);
    CalcNumContParam1->setObjectName(QStringLiteral("CalcNumContParam1"));
    CalcNumContAllign1 = new TCalcNumContAllign(this);
    CalcNumContAllign1->setObjectName(QStringLiteral("CalcNumContAllign1"));
    CalcNumContAllign1->SetEditWidth(cEditWidth);
    CalcNumContAllign1->SetButtonWidth(cUnitWidth);
    // 80 + 60 + 10 + 170 + 110 = 430 before scaling. The field lambda below reads this width back
    // through ScaledWidth, so it has to be set before the first field is built.
    CalcNumContAllign1->SetWidth(cLongLabelWidth + cShortLabelWidth + 10 + cEditWidth + cUnitWidth);
    CalcNumContParam1->SetLongLabelWidth(cLongLabelWidth);
    CalcNumContParam1->SetShortLabelWidth(cShortLabelWidth);

    auto* layout = new QVBoxLayout(this);
    CalcLabel1 = new QLabel(this);
    CalcLabel1->setObjectName(QStringLiteral("CalcLabel1"));
    QFont bold = CalcLabel1->font();
    bold.setBold(true);
    CalcLabel1->setFont(bold);
    layout->addWidget(CalcLabel1);
    // Builds one input row with the shared label and edit widths. The rows appear in the order of
    // the calls, and they have no calculation source until InitRgression gives them one.
    const auto field = [&](const char* Name) {
        auto* f = new TCalcNumContainer(this);
        f->setObjectName(QLatin1String(Name));
        f->SetCalcNumContParam(CalcNumContParam1);
        f->SetCalcNumContAllign(CalcNumContAllign1);
        f->SetDetailLevel(dlHigh);
        f->SetMaxSignificiantDigits(cSignificantDigits);
        f->SetLabelStyle(ExtCalcControls::lsBoth);
        f->SetLongLabelWidth(cLongLabelWidth);
        f->SetWidth(CalcNumContAllign1->ScaledWidth());
        f->setMinimumSize(CalcNumContAllign1->ScaledWidth(), f->height());
        layout->addWidget(f);
        return f;
    };
    CalcNumContainerLowerBound = field("CalcNumContainerLowerBound");
    CalcNumContainerUpperBound = field("CalcNumContainerUpperBound");
    CalcNumContainerStep = field("CalcNumContainerStep");
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonOk = new QPushButton(Tr("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    // Stays disabled until the helper module has calculated with usable inputs; without a
    // regression it is never enabled.
    ButtonOk->setEnabled(false);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(int(mrCancel)); });

    // 440 by 161 is a minimum in scaled units; the dialog grows when its layout asks for more, for
    // instance with longer translated texts.
    resize(std::max(Scale(440), sizeHint().width()), std::max(Scale(161), sizeHint().height()));
    // Centres the dialog on the free area of the primary screen. With an area from 0 to 1919 and a
    // width of 440 the left edge is 959 - 219 = 740.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Takes things apart in the reverse direction of InitRgression. The callback goes first so that
// unlinking cannot call back into the half-dismantled dialog.
TFormSelection::~TFormSelection() {
    // The fields and sources leave the module before it goes with the dialog.
    CalcSourceCMDummy->OnAfterCalculate = nullptr;
    for (TCalcNumContainer* f :
         {CalcNumContainerLowerBound, CalcNumContainerUpperBound, CalcNumContainerStep})
        f->SetCalcSource(nullptr);
    CalcSourceCMDummy->SetLinkedCalcModule(nullptr);
    CalcSourceSCMRegression->SetLinkedCalcModule(nullptr);
    // fCMDummy is null when InitRgression never ran or got no regression; then there is nothing to
    // remove, and the delete does nothing.
    if (fCMDummy) CalcMessageContainer1->RemoveCalcModule(fCMDummy);
    delete fCMDummy;
    fCMDummy = nullptr;
}

// With null the dialog stays without inputs: CheckInputs then returns false and the fields remain
// unconnected.
void TFormSelection::InitRgression(TSCMRegression* aSCMRegression) {
    fSCMRegression = aSCMRegression;
    if (!aSCMRegression) return;
    CalcSourceSCMRegression->SetLinkedCalcModule(aSCMRegression);
    tVarQuantityParameter* x = aSCMRegression->x();
    fRunParameter = x;
    CalcLabel1->setText(x->GetCaption());

    // The module gets the quantity of x, so the limits are entered in the same kind of unit as x
    // itself.
    fCMDummy = new fStartValueTable::TCalcModuleDummy(this, x->GetCalcQuantity());
    fCMDummy->setObjectName(QStringLiteral("CMDummy"));
    // Lives until the end of the method, so the captions, links, unit and start values below all
    // fall into one update of the module.
    TModuleUpdateScope update(fCMDummy, true);
    fCMDummy->LowerBound()->SetCaption(Tr("Startwert"));
    fCMDummy->UpperBound()->SetCaption(Tr("Obere Grenze"));
    fCMDummy->Step()->SetCaption(Tr("Schrittweite"));
    for (TInputParameter* p : {fCMDummy->LowerBound(), fCMDummy->UpperBound(), fCMDummy->Step()})
        p->SetShortCaption(x->GetShortCaption());
    CalcMessageContainer1->AddCalcModule(fCMDummy);
    CalcSourceCMDummy->SetLinkedCalcModule(fCMDummy);
    CalcNumContainerLowerBound->SetCalcSource(CalcSourceCMDummy);
    CalcNumContainerLowerBound->SetCalcItemName(QStringLiteral("LowerBound"));
    CalcNumContainerUpperBound->SetCalcSource(CalcSourceCMDummy);
    CalcNumContainerUpperBound->SetCalcItemName(QStringLiteral("UpperBound"));
    CalcNumContainerStep->SetCalcSource(CalcSourceCMDummy);
    CalcNumContainerStep->SetCalcItemName(QStringLiteral("Step"));
    fCMDummy->SetActive(true);
    // The coupled units of the upper limit (and of the step) follow.
    fCMDummy->LowerBound()->SetCalcUnitNo(x->GetCalcUnitNo());

    const Extended start = aSCMRegression->LowerBound();
    // A regression without a stored lower bound starts at the current value of x instead.
    fCMDummy->LowerBound()->SetValue(IsAvail(start) ? start : x->GetCalcValue());
    fCMDummy->Step()->SetValue(aSCMRegression->Step());
    fCMDummy->UpperBound()->SetValue(aSCMRegression->UpperBound());
}

// Guards the loop in FillTable: lower < upper keeps its progress division away from zero, and step
// > 0 lets it reach the end. 0, 10 and 2.5 pass; 5, 5 and 1 fail, as does a range with any value
// not available.
bool TFormSelection::CheckInputs() const {
    if (!fCMDummy) return false;
    const Extended lower = fCMDummy->LowerBound()->GetCalcValue();
    const Extended upper = fCMDummy->UpperBound()->GetCalcValue();
    const Extended step = fCMDummy->Step()->GetCalcValue();
    return AreAvail({lower, upper, step}) && lower < upper && step > 0;
}

void TFormSelection::CalcSourceCMDummyAfterCalculate() {
    ButtonOk->setEnabled(CheckInputs());
}

// Gives a column title of the form "hint [unit]". Items that are not parameters get the hint
// alone, and null gives an empty string.
QString TFormSelection::ShortLegendEntry(const TCalcItem* Item) {
    if (!Item) return {};
    QString entry = Item->GetHint(ahShort);
    if (const auto* parameter = qobject_cast<const TCalcParameter*>(Item))
        entry += QStringLiteral(" [") + parameter->GetCalcUnitName() + u']';
    return entry;
}

// Blocks until the table window is closed, which lets ButtonOkClick keep the table on its stack.
int TFormSelection::ExecuteValueTable(TFormValueTable& Table) {
    return Table.exec();
}

// The inputs are stored in the regression before they are checked, so they are kept even when no
// table follows. The guard calls done only on leaving the method, hence after the table has been
// closed.
void TFormSelection::ButtonOkClick() {
    hide();
    // A dialog that ends here ends with OK in every case.
    const auto accept = qScopeGuard([this] { done(int(mrOk)); });
    TSCMRegression* scm = fSCMRegression.data();
    if (!scm || !fCMDummy) return;
    scm->SetUpperBound(fCMDummy->UpperBound()->GetValue());
    scm->SetLowerBound(fCMDummy->LowerBound()->GetValue());
    scm->SetStep(fCMDummy->Step()->GetValue());
    const Extended start = fCMDummy->LowerBound()->GetCalcValue();
    const Extended upper = fCMDummy->UpperBound()->GetCalcValue();
    const Extended step = fCMDummy->Step()->GetCalcValue();
    if (!CheckInputs()) return;

    TFormValueTable table(this);
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(false, Tr("Iso-Linien berechnen"));
    progress.Show();
    scm->BeginUpdate();
    // The second function ends what BeginUpdate and Show began. It has to run before the table
    // opens, or the progress display would still be up behind a modal window.
    CompCalcLink::TryFinally([&] { FillTable(table, start, upper, step); },
                             [&] {
                                 scm->EndUpdate(false);
                                 progress.Close();
                             });
    ExecuteValueTable(table);
}

// Expects inputs that passed CheckInputs and a regression that still exists; ButtonOkClick ensures
// both. The run writes each value into the regression's own x and y, which is why the caller
// brackets it with BeginUpdate and EndUpdate.
void TFormSelection::FillTable(TFormValueTable& Table, Extended Start, Extended Upper,
                               Extended Step) {
    TSCMRegression* scm = fSCMRegression.data();
    tVarQuantityParameter* x = scm->x();
    tVarQuantityParameter* y = scm->y();
    TYRKClientDataSet* data = Table.ClientDataSet();
    // An open data set is closed first because its columns are defined anew.
    if (data->Active()) data->Close();
    data->FieldDefs().Clear();
    data->FieldDefs().Add(QStringLiteral("x"), ftFloat);
    data->FieldDefs().Add(QStringLiteral("y"), ftFloat);
    data->CreateDataSet();
    // The x values are listed in the unit chosen for the start value.
    x->SetCalcUnitNo(fCMDummy->LowerBound()->GetCalcUnitNo());
    TField* fieldX = data->FieldByName(QStringLiteral("x"));
    TField* fieldY = data->FieldByName(QStringLiteral("y"));
    // Read only after the unit of x has been set, so that the title names the unit in which the
    // cells are filled.
    fieldX->SetDisplayLabel(ShortLegendEntry(x));
    fieldY->SetDisplayLabel(ShortLegendEntry(y));

    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    Extended r = Start;
    // The limit is Upper + Step, so that Upper gets its row: 0 to 10 by 5 gives 0, 5, 10. When the
    // step does not divide the range, the last row lies beyond the limit: 0 to 10 by 3 gives 0, 3,
    // 6, 9, 12.
    do {
        progress.SetProgress((r - Start) / (Upper - Start));
        x->SetValue(r);
        const Extended v = scm->yValue(r);
        // Where the function has no value, the row is skipped and the run goes on with the next x.
        if (IsAvail(v)) {
            y->SetValue(v);
            data->Append();
            try {
                // Only the cells are converted to the display units; r itself steps on
                // unconverted, so the chosen unit does not affect the number of rows.
                fieldX->SetAsFloat(double(x->ConvertToUnit(r)));
                fieldY->SetAsFloat(double(y->ConvertToUnit(v)));
                data->Post();
            } catch (const std::exception&) {
                // A row that cannot be posted is left out.
                data->Cancel();
            }
        }
        r += Step;
    } while (r < Upper + Step && !progress.Canceled());
    // Also reached after a cancel: the rows filled so far stay, and the caller shows them.
    Table.InitValueTable(scm->Identifier()->GetText());
}
