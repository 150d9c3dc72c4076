#include "modules/regression/SCMRegression.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/document/QorBinaryAttributes.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/database/UDBInterface.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/PointSeries.h"
#include "core/windows/UModuleList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <span>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

const QString cMeasuredValues = QStringLiteral("MeasuredValues");

void AddConnections(TConnections* List, std::initializer_list<const char*> Names) {
    for (const char* name : Names)
        List->AddConnection(QString::fromLatin1(name));
}

void AddCoefficients(TConnections* List) {
    for (int32_t i = 0; i < 10; ++i)
        List->AddConnection(QStringLiteral("k%1|k%1").arg(i));
}

// Normalised values of the reference characteristics at 10 %, 20 %, ..., 90 %
// of the x range: equal percentage, modified equal percentage, linear and
// quick opening.
constexpr std::array<std::array<double, 9>, 4> cReferenceCurves{{
    {0.03, 0.044, 0.065, 0.096, 0.141, 0.209, 0.31, 0.458, 0.677},
    {0.04, 0.06, 0.12, 0.2, 0.32, 0.5, 0.65, 0.8, 0.9},
    {0.09, 0.19, 0.29, 0.39, 0.49, 0.6, 0.7, 0.8, 0.9},
    {0.519, 0.659, 0.744, 0.804, 0.852, 0.89, 0.923, 0.952, 0.977},
}};

// A comparison with a value that is not a number counts as below.
bool Below(Extended A, Extended B) {
    return std::isnan(A) || std::isnan(B) || A < B;
}

const TClassInfo cSCMRegressionClass{
    QStringLiteral("TSCMRegression"), nullptr,
    [](QObject* Owner) -> QObject* { return new TSCMRegression(Owner); }};

// Registered while the library is loaded, so that the calculation-kind table finds it.
struct TSCMRegressionRegistration {
    TSCMRegressionRegistration() { UModuleList::FQRegisterClass(&cSCMRegressionClass); }
    ~TSCMRegressionRegistration() { UModuleList::FQUnRegisterClass(&cSCMRegressionClass); }
} const gRegistration;

} // namespace

// ---- construction ---------------------------------------------------------------------

TSCMRegression::TSCMRegression(QObject* AOwner)
    : TSuperCalcModule(AOwner), fMeasuredValues(std::make_unique<TPointSeries>()) {
    FMCMRegression1 = new TMCMRegression(this);
    FMCMRegression1->setObjectName(QStringLiteral("FMCMRegression1"));
    SetMainCalcModule(FMCMRegression1);
    FCMRegression1 = new TCMRegression(this);
    FCMRegression1->setObjectName(QStringLiteral("FCMRegression1"));
    FCalcSourceCMRegression1 = new TCalcSource(this);
    FCalcSourceCMRegression1->setObjectName(QStringLiteral("FCalcSourceCMRegression1"));
    FCalcConnectorMain = new TCalcConnector(this);
    FCalcConnectorMain->setObjectName(QStringLiteral("FCalcConnectorMain"));
    FCalcConnectorMeasuredValues = new TCalcConnector(this);
    FCalcConnectorMeasuredValues->setObjectName(QStringLiteral("FCalcConnectorMeasuredValues"));
    FCalcConnectorCoefficients = new TCalcConnector(this);
    FCalcConnectorCoefficients->setObjectName(QStringLiteral("FCalcConnectorCoefficients"));
    FCMRegression1->SetMeasuredValues(fMeasuredValues.get());
    Init();
    AfterCreate();
}

TSCMRegression::~TSCMRegression() {
    // The step module outlives the series by a moment: it goes with the children.
    FCMRegression1->SetMeasuredValues(nullptr);
}

QString TSCMRegression::ModuleDescription() const {
    return Rtl::Translate(QStringLiteral(
        "Grafische Darstellung und Anpassung einer Kurve an eine Reihe von Messpunkten"));
}

void TSCMRegression::Init() {
    TSuperCalcModule::Init();
    FCalcSourceCMRegression1->SetLinkedCalcModule(FCMRegression1);
    for (TCalcConnector* connector :
         {FCalcConnectorMain, FCalcConnectorMeasuredValues, FCalcConnectorCoefficients}) {
        connector->SetCalcSource(CalcSourceCustomMCM1());
        connector->SetCalcTarget(FCalcSourceCMRegression1);
    }
    AddConnections(FCalcConnectorMain->InConnections(),
                   {"InputOf|InputOf", "Automatic|Automatic", "PreventYAxisLog|PreventYAxisLog"});
    AddConnections(FCalcConnectorMain->OutConnections(),
                   {"MaxX|MaxX", "MinX|MinX", "MaxDeviation|MaxDeviation",
                    "AvDeviation|AvDeviation", "Roughness|Roughness"});
    AddConnections(FCalcConnectorMeasuredValues->OutConnections(),
                   {"RegressionType|RegressionType", "YAxisLog|YAxisLog", "Level|Level"});
    AddCoefficients(FCalcConnectorMeasuredValues->OutConnections());
    AddConnections(FCalcConnectorCoefficients->OutConnections(), {"RegressionType|RegressionType"});
    AddConnections(FCalcConnectorCoefficients->InConnections(),
                   {"YAxisLog|YAxisLog", "Level|Level"});
    AddCoefficients(FCalcConnectorCoefficients->InConnections());
    FCalcConnectorMain->SetEnabled(true);
    FCalcConnectorMeasuredValues->SetEnabled(true);
    FCalcConnectorCoefficients->SetEnabled(false);
    // The switch enables the connector of its position.
    InputOf()->AddConnector(FCalcConnectorMeasuredValues, ioMeasuredValues);
    InputOf()->AddConnector(FCalcConnectorCoefficients, ioCoefficiants);
    TCalcItem* const detailed[] = {minX(), maxX(), Roughness(), PreventYAxisLog()};
    HideIfMinus(detailed);
    Storno();
}

void TSCMRegression::Storno() {
    TSuperCalcModule::Storno();
    SetStep(NA());
    SetUpperBound(NA());
    SetLowerBound(NA());
    fMeasuredValues->Clear();
    FCMRegression1->SetMeasuredValuesChanged(true);
    SetXParamCaption(QStringLiteral("x-Parameter"));
    SetYParamCaption(QStringLiteral("y-Parameter"));
    SetXParamShortcaption(QStringLiteral("x"));
    SetYParamShortcaption(QStringLiteral("y"));
    SetXParamQuantity(qNoUnit);
    SetYParamQuantity(qNoUnit);
    InputOf()->SetSwitchStatus(ioMeasuredValues);
    RegressionType()->SetSwitchStatus(rtSpline);
    yAxisLog()->SetChecked(false);
    PreventYAxisLog()->SetChecked(false);
    Automatic()->SetChecked(true);
}

void TSCMRegression::Loaded() {
    TSuperCalcModule::Loaded();
    // Selects the connector of the points anew.
    if (InputOf()->GetSwitchStatus() == ioMeasuredValues && !IsAvail(k0()->GetValue())) {
        InputOf()->SetSwitchStatus(ioCoefficiants);
        InputOf()->SetSwitchStatus(ioMeasuredValues);
    }
}

void TSCMRegression::ReAnimate() {
    FCMRegression1->SetMeasuredValuesChanged(InputOf()->GetSwitchStatus() == ioMeasuredValues);
    TSuperCalcModule::ReAnimate();
}

// ---- points ---------------------------------------------------------------------------

void TSCMRegression::ClearMeasuredValues() {
    fMeasuredValues->Clear();
    FCMRegression1->SetMeasuredValuesChanged(true);
}

void TSCMRegression::AddMeasuredValue(Extended X, Extended Y) {
    fMeasuredValues->Add(X, Y, QString::number(fMeasuredValues->Count() + 1));
    FCMRegression1->SetMeasuredValuesChanged(true);
}

void TSCMRegression::AssignMeasuredValues(const TPointSeries* Value, bool DoCheckInput) {
    const Qt::CursorShape cursor = CompCalcLink::ScreenCursor();
    CompCalcLink::TryFinally(
        [&] {
            TModuleUpdateScope bracket(this, true);
            if (Value && Value != fMeasuredValues.get()) *fMeasuredValues = *Value;
            FCMRegression1->SetMeasuredValuesChanged(true);
            if (DoCheckInput) CheckInput();
        },
        [&] { CompCalcLink::SetScreenCursor(cursor); });
}

void TSCMRegression::CheckInput() {
    if (InputOf()->GetSwitchStatus() == ioMeasuredValues) return;
    if (YRKComCtrls::YRKMessageDlg(
            QStringLiteral("Moechten Sie die Kurve an die geaenderten Messwerten anpassen?"),
            mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    InputOf()->SetSwitchStatus(ioMeasuredValues);
    minX()->SetOverruled(false);
    maxX()->SetOverruled(false);
}

void TSCMRegression::ValuesDeleted() {
    FCMRegression1->CheckMinXMaxXInputState();
}

// ---- the curve ------------------------------------------------------------------------

namespace {

// The curve type of a stored function type.
tRegressionType TypeOfFunction(teFunctionType Type) {
    switch (Type) {
    case fnPolynomial1: return rtPolynomial;
    case fnPolynomial2: return rtSpline;
    case fnExponential: return rtExponential;
    case fnLogarithmic: return rtLogarithmic;
    case fnPower: return rtPower;
    default: return rtUndef;
    }
}

} // namespace

void TSCMRegression::TakeFunction(const tCustomFunctionDescription* Description) {
    RegressionType()->SetSwitchStatus(
        TypeOfFunction(Description ? Description->FunctionType() : fnNone));
    Level()->SetValue(9);
    if (!Description) return;
    for (int32_t i = 0; i < 10; ++i)
        k(i)->SetValue(Description->k(i));
    maxX()->SetValue(Description->Tmax());
    minX()->SetValue(Description->Tmin());
    yAxisLog()->SetChecked(Description->Ylog());
}

void TSCMRegression::FillSeries(TPointSeries* ASeries, int32_t NoOfValues) {
    if (!ASeries) return;
    TModuleUpdateScope bracket(this, false);
    ASeries->Clear();
    // One value would divide the range by zero.
    if (NoOfValues < 2) return;
    if (!AreAvail({minX()->GetCalcValue(), maxX()->GetCalcValue()})) return;
    for (int32_t i = 0; i < NoOfValues; ++i) {
        const Extended lo = minX()->GetCalcValue();
        const Extended hi = maxX()->GetCalcValue();
        const Extended x = lo + (hi - lo) / (NoOfValues - 1) * i;
        if (!IsAvail(x)) continue;
        const Extended y = yValue(x);
        if (!IsAvail(y)) continue;
        try {
            ASeries->Add(x, y);
        } catch (const Exception&) {
            // A point that cannot be added is left out.
        }
    }
}

QString TSCMRegression::RegressionTitle() const {
    const int32_t type = RegressionType()->GetSwitchStatus();
    QString title = type == rtPolynomial
                        ? Rtl::Translate(QStringLiteral("Grad")) + u'=' + Level()->GetText()
                        : RegressionType()->GetValueOfIndex(type);
    if (yAxisLog()->GetChecked()) title += QStringLiteral(",lg");
    return title;
}

teCharacteristicType TSCMRegression::GetCharType() {
    const Extended xLo = minX()->GetValue();
    const Extended xHi = maxX()->GetValue();
    if (!AreAvail({xLo, xHi})) return ctMeasuredValues;
    const Extended yLo = yValue(xLo);
    const Extended yHi = yValue(xHi);
    if (yHi <= yLo) return ctMeasuredValues;
    std::array<Extended, 4> e{};
    for (std::size_t r = 0; r < cReferenceCurves.size(); ++r)
        for (int32_t j = 1; j <= 9; ++j) {
            const Extended normalised = (yValue(xLo + (xHi - xLo) * j / 10) - yLo) / (yHi - yLo);
            const Extended d = normalised - Extended(cReferenceCurves[r][std::size_t(j - 1)]);
            e[r] += d * d;
        }
    const Extended eq = e[0], modeq = e[1], lin = e[2], oo = e[3];
    if (Below(eq, modeq) && Below(eq, lin) && Below(eq, oo)) return ctMVEQ;
    if (Below(modeq, lin) && Below(modeq, oo)) return ctMVMODEQ;
    if (Below(lin, oo)) return ctMVLin;
    return ctMVOO;
}

bool TSCMRegression::EmptyCoeff() const {
    for (int32_t i = 0; i < 10; ++i)
        if (!IsNA(k(i)->GetValue())) return false;
    return true;
}

// ---- storage --------------------------------------------------------------------------

void TSCMRegression::DefineProperties(TFiler& Filer) {
    TSuperCalcModule::DefineProperties(Filer);
    Filer.DefineProperty(
        cMeasuredValues, [this](TReader& Reader) { ReadMeasuredValues(Reader); },
        [this](TWriter& Writer) { WriteMeasuredValues(Writer); }, true);
}

void TSCMRegression::WriteMeasuredValues(TWriter& Writer) const {
    Writer.WriteListBegin();
    Writer.WriteInteger(fMeasuredValues->Count());
    for (const TPointSeries::TPoint& p : fMeasuredValues->Points()) {
        Writer.WriteFloat(p.X);
        Writer.WriteFloat(p.Y);
    }
    Writer.WriteListEnd();
}

void TSCMRegression::ReadMeasuredValues(TReader& Reader) {
    Reader.ReadListBegin();
    const int32_t count = Reader.ReadInteger();
    if (count < 0)
        throw EReadError(QStringLiteral("Ungueltige Anzahl von Messwerten: %1").arg(count));
    fMeasuredValues->Clear();
    for (int32_t i = 0; i < count; ++i) {
        const Extended x = Reader.ReadFloat();
        const Extended y = Reader.ReadFloat();
        fMeasuredValues->Add(x, y);
    }
    Reader.ReadListEnd();
    FCMRegression1->SetMeasuredValuesChanged(true);
}

void TSCMRegression::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TSuperCalcModule::SaveToTag(AFile, ATag);
    // Emptied: the points of an earlier save would stay beyond the count.
    TQorBinaryTag* points = ATag->AddTag(cMeasuredValues, nullptr, true, true);
    const int32_t count = fMeasuredValues->Count();
    AFile->AddLongIntAttr(points, QStringLiteral("Count"), count);
    for (int32_t i = 0; i < count; ++i) {
        AFile->AddExtendedAttr(points, QStringLiteral("XValue%1").arg(i),
                               fMeasuredValues->XValue(i));
        AFile->AddExtendedAttr(points, QStringLiteral("YValue%1").arg(i),
                               fMeasuredValues->YValue(i));
    }
    AFile->AddStrAttr(ATag, QStringLiteral("XParamCaption"), XParamCaption());
    AFile->AddStrAttr(ATag, QStringLiteral("XParamShortCaption"), XParamShortcaption());
    AFile->AddStrAttr(ATag, QStringLiteral("YParamCaption"), YParamCaption());
    AFile->AddStrAttr(ATag, QStringLiteral("YParamShortCaption"), YParamShortcaption());
}

void TSCMRegression::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TSuperCalcModule::LoadFromTag(AFile, ATag);
    if (!AFile || !ATag) return;
    if (TQorBinaryTag* points = ATag->FindFirstTag(cMeasuredValues)) {
        // A damaged count cannot ask for more points than the tag has values.
        const int64_t stored = AFile->AttributeAsInteger(points, QStringLiteral("Count"), 0);
        const int64_t count = std::clamp<int64_t>(stored, 0, points->Attributes()->Count());
        for (int64_t i = 0; i < count; ++i) {
            const Extended x =
                AFile->AttributeAsFloat(points, QStringLiteral("XValue%1").arg(i), NA());
            const Extended y =
                AFile->AttributeAsFloat(points, QStringLiteral("YValue%1").arg(i), NA());
            fMeasuredValues->Add(x, y);
        }
    }
    SetXParamCaption(
        AFile->AttributeAsString(ATag, QStringLiteral("XParamCaption"), XParamCaption()));
    SetXParamShortcaption(
        AFile->AttributeAsString(ATag, QStringLiteral("XParamShortCaption"), XParamShortcaption()));
    SetYParamCaption(
        AFile->AttributeAsString(ATag, QStringLiteral("YParamCaption"), YParamCaption()));
    SetYParamShortcaption(
        AFile->AttributeAsString(ATag, QStringLiteral("YParamShortCaption"), YParamShortcaption()));
}

// ---- TDescriptionListViewMeasuredValues -----------------------------------------------

TDescriptionListViewMeasuredValues::TDescriptionListViewMeasuredValues(QObject* AOwner)
    : tDescriptionListView(AOwner) {
    AddItem(BasicDecl::rsnR(), 30, ftInteger, 0, true, true, Qt::AlignLeft);
    AddItem(QStringLiteral("x"), 80, ftFloat, 0, true, true, Qt::AlignLeft);
    AddItem(QStringLiteral("y"), 80, ftFloat, 0, true, true, Qt::AlignLeft);
}

TSCMRegression* TDescriptionListViewMeasuredValues::Document() const {
    TCalcSource* source = GetCalcSource();
    return source ? qobject_cast<TSCMRegression*>(source->GetLinkedCalcModule()) : nullptr;
}

int32_t TDescriptionListViewMeasuredValues::GetRowCount() {
    if (TSCMRegression* document = Document()) return document->MeasuredValues()->Count();
    YRKComCtrls::YRKMessageDlg(CompCalcLink::rsFatalError() + objectName() +
                                   QStringLiteral(" is not connected to a Calcmodule"),
                               mtError, {mbOK}, 0);
    return -1;
}

QString TDescriptionListViewMeasuredValues::GetEntry(int32_t Column, int32_t Row) {
    if (Row < 0 || Row >= GetRowCount())
        return QStringLiteral("Row %1, column %2 is missing.").arg(Row).arg(Column);
    TSCMRegression* document = Document();
    const TPointSeries& points = *document->MeasuredValues();
    switch (Column) {
    case 0:
        return QString::number(Row + 1);
    case 1:
        return CompCalcLink::ModifiedDisplayText(points.XValue(Row), document->x()->GetCalcUnitNo(),
                                                 document->XParamQuantity());
    case 2:
        return CompCalcLink::ModifiedDisplayText(points.YValue(Row), document->y()->GetCalcUnitNo(),
                                                 document->YParamQuantity());
    default:
        return QString();
    }
}

Extended TDescriptionListViewMeasuredValues::GetValueEntry(int32_t Column, int32_t Row) {
    TSCMRegression* document = Document();
    if (!document || Row < 0 || Row >= document->MeasuredValues()->Count()) return NA();
    if (Column == 1) return document->MeasuredValues()->XValue(Row);
    if (Column == 2) return document->MeasuredValues()->YValue(Row);
    return NA();
}
