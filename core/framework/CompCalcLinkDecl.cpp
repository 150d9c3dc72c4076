/*
 * Defines the constant text and icon tables of the calculation framework and the free routines
 * that modules call on items and parameters. The tables are indexed by enumerations, so their rows
 * must stay in the order of the enumerators. The pipe and valve caption routines share private
 * helpers: CaptionIndex turns a pipe-class switch into a table index, Caption reads the text
 * there, and SetShort writes it to an item that may be null. What outlives a call and can change
 * is the change counter, the per-thread output flag and the table of remembered answers.
 */
#include "core/framework/CompCalcLinkDecl.h"

#include "base/declarations/FQCaptions.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKProcs.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"

#include <atomic>
#include <cmath>

int32_t TIconText::Width() const {
    return YRKProcs::Scale(11);
}

namespace CompCalcLink {

uint64_t NextChangeStamp() {
    // The increment is atomic, so two threads cannot draw the same stamp. The first one handed out
    // is 1, which leaves 0 free for a cache not filled yet.
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}


// A new thread starts with true. Code that sets false has to set it back in the same thread.
thread_local bool CheckOutputParameter = true;

// Indexed by tQueryMessage: a new question needs its row at the position of its enumerator. The
// columns are Checked, Answer and Default.
TEnumArray<tQueryMessage, tQueryData> cQueryMessages{{{
    {false, 6, 6}, // teSaveNewerFile
    {false, 6, 6}, // teOpenRubMismatch
    {false, 6, 6}, // teFileReopen
    {false, 6, 6}, // teSaveFile
    {false, 6, 6}, // teOpenNewerFile
    {false, 6, 6}, // teOpenOlderFile
    {false, 6, 6}, // teOpenReadOnly
    {false, 1, 1}, // teWaterInjection
    {false, 6, 6}, // teUseAGAInsteadOfGERG
    {false, 6, 6}, // teStandardResistor
    {false, 1, 1}, // teBetaDisclaimer
}}};

// The hints are the caption catalogue's texts; its entries are constant, so
// they are ready before this table is built.
const TEnumArray<TCalcInfoIcon, TIconText> IconText{{{
    {0, 1, u"Note", FQCaptions::rsNotizbearbeiten.Source, true, true, iiaLeft},
    {1, 1, u"LookOverwritten", FQCaptions::rsUeberschriebenenWertwiederherstellen.Source, true,
     false, iiaLeft},
    {2, 1, u"LookedUp", FQCaptions::rsNachgeschlagenDefault.Source, true, false, iiaLeft},
    {3, 1, u"CalcOverwritten", FQCaptions::rsUeberschriebenenWertwiederherstellen.Source, true,
     false, iiaLeft},
    {4, 1, u"Calculated", FQCaptions::rsBerechnet.Source, true, true, iiaLeft},
    {5, 1, u"NotDefaultUnit", FQCaptions::rsEinheitgeaendert.Source, true, true, iiaLeft},
    {6, 6, u"TroubleMaker", FQCaptions::rsFehlerlisteanzeigen.Source, true, true, iiaLeft},
    {12, 3, u"Value", FQCaptions::rsWerteauswahl.Source, true, true, iiaLeftOfUnitButton},
}}};

constinit const TCaptions<tValueState> cValueState{
    {u"", u"", u"keine Zahl", u"unendlich", u"-unendlich", u""}};
constinit const TCaptions<tDisplayState> cDisplayText{
    {u"Normal", u"Unzugaenglich", u"Unsichtbar", u"Nur lesen", u"Entkoppelt"}};
constinit const TCaptions<tDisplayState> cDisplayState{{u"", u"", u"", u"", u""}};
constinit const TCaptions<tInputState> cInputState{{u"Benutzer", u"Datenbank", u"Berechnet"}};

// clang-format off
constinit const std::array<const char16_t*, 32> cAllowedCalcItemNames{
    u"tCalcString", u"tHeaderString", u"tCalcRelevantString", u"tInputParameter",
    u"tHeaderParameter", u"tOutputParameter", u"tInOutParameter", u"tOverruleParameter",
    u"tCalcListSwitch", u"TLookUpMultiSwitch", u"TLookUpEmptyMultiSwitch", u"TDataListSwitch",
    u"TPipeClassSwitch", u"tCalcSwitch", u"tDataMultiSwitch", u"tFluidDataMultiSwitch",
    u"TDNVDataListSwitch", u"TActuatorDataListSwitch", u"tSIVDataMultiSwitch2",
    u"tMatDataMultiSwitch", u"tModifyParameter", u"tVarQuantityParameter",
    u"TZetaModifyParameter", u"TPitotZetaModifyParameter", u"TRiOutputParameter",
    u"tRDDataMultiSwitch", u"TResistorOutputParameter", u"tSoundOutputParameter",
    u"TActValveActuatorListSwitch", u"TActValveEActuatorListSwitch", u"TActValveListSwitch",
    u"TODCFInputParameter"};

constinit const std::array<const char16_t*, 8> cNotAllowedCalcItemNames{
    u"tCalcItem", u"tCalcParameter", u"tXCalcMultiSwitch", u"tCustomInParameter",
    u"tCustomOutParameter", u"tCustumCalcSwitch", u"tCustomCalcMultiSwitch", u"tXCalcListSwitch"};
// clang-format on

constinit const TResourceString rsFatalError{u"rsFatalError", u"Schwerwiegender Fehler: "};
constinit const TResourceFormat<QString, QString, QString, QString> rsCircularReference{
    {u"rsCircularReference", u"CalcItems %s (%s) und %s (%s) haben zirkulaere Verweise"}};
constinit const TResourceFormat<QString, QString> rsDifferentQuantities{
    {u"rsDifferentQuantities", u"%s und %s haben unterschiedliche Groessen"}};
constinit const TResourceFormat<QString> rsWrongAssignment{
    {u"rsWrongAssignment", u"Fehlerhafte Zuweisung von %s"}};

// Digits are relative to the size of the numbers, so the position of a scale's zero matters; hence
// the separate path for temperatures. Parameter must not be null.
bool EqualValue(const TCalcParameter* Parameter, Extended Value, Extended Digits) {
    if (Parameter->GetCalcQuantity() == qTemperature)
        return MathUtil::EqualTemp(Parameter->GetValue(), Value, Digits);
    return MathUtil::Equal(Parameter->GetValue(), Value, Digits);
}

bool UnDef(const TCalcParameter* Parameter) {
    return MathUtil::IsNA(Parameter->GetCalcValue());
}

// Stops at the first undefined parameter. An empty list gives false; a null entry is not allowed,
// since UnDef reads it.
bool OneUnDef(std::initializer_list<const TCalcParameter*> Parameters) {
    for (const TCalcParameter* parameter : Parameters)
        if (UnDef(parameter)) return true;
    return false;
}

void Flip(TCalcParameter* A, TCalcParameter* B) {
    // Kept first, because setting A overwrites it before B can take it.
    const Extended value = A->GetValue();
    A->SetValue(B->GetValue());
    B->SetValue(value);
}

// Item must not be null. One that is not a parameter gives its own text, and so does a parameter
// when reading or formatting its value raises an Exception.
QString OutputText(const TCalcItem* Item, int32_t Digits, bool AutoDigits) {
    const auto* parameter = qobject_cast<const TCalcParameter*>(Item);
    if (!parameter) return Item->GetText();
    try {
        const Extended value = parameter->GetDisplayValue();
        if (MathUtil::IsNA(value)) return QString();
        if (parameter->GetCalcQuantity() == qDateTime)
            return Rtl::DateTimeToStr(static_cast<TDateTime>(parameter->GetValue()));
        // Large numbers get enough digits to show all of their integer part.
        if (AutoDigits && value > 1000 && value < 1000000)
            Digits = static_cast<int32_t>(std::nearbyint(std::log10(value))) + 2;
        // With AutoDigits, 2000 has log10 3.3, rounded to 3, and gets 5 digits; 5000 has 3.7,
        // rounded to 4, and gets 6. The computed count replaces the caller's Digits, even a larger
        // one. 1000 and 1000000 themselves lie outside the range.
        return BasicProc::FQFormatFloat(value, Digits, false, 3);
    } catch (const Exception&) {
        return Item->GetText();
    }
}

// A parameter without owner lives for this call only and does the conversion and formatting, so
// the text follows the same rules as that of a module's own parameter. UnitNo changes what is
// shown, not what Value means.
QString ModifiedDisplayText(Extended Value, int32_t UnitNo, TQuantity Quantity) {
    TCalcParameter parameter(nullptr, Quantity);
    parameter.SetValue(Value);
    parameter.SetCalcUnitNo(UnitNo);
    return parameter.GetDisplayText();
}

Extended ModifiedDisplayValue(Extended Value, int32_t UnitNo, TQuantity Quantity) {
    TCalcParameter parameter(nullptr, Quantity);
    parameter.SetValue(Value);
    parameter.SetCalcUnitNo(UnitNo);
    return parameter.GetDisplayValue();
}

void AddToNotes(TCalcItem* Item, const QString& Text) {
    TStringList* notes = Item->GetStringListNotes();
    // A repeated text ends here without DoAfterSetNotes, so no change is announced that did not
    // happen.
    if (notes->IndexOf(Text) >= 0) return;
    notes->Add(Text);
    Item->DoAfterSetNotes();
}

void DelFromNotes(TCalcItem* Item, const QString& Text) {
    TStringList* notes = Item->GetStringListNotes();
    const int index = notes->IndexOf(Text);
    if (index < 0) return;
    notes->Delete(index);
    Item->DoAfterSetNotes();
}

namespace {

constinit const TResourceString rsVentilnennweiteImAusgang{u"rsVentilnennweiteImAusgang",
                                                           u"Ventilnennweite im Ausgang"};

// The standard of the switch as an index of the pipe-size captions; any
// other standard counts as EN 1092.
tPipeClass CaptionIndex(const TPipeClassSwitch* PipeClass) {
    const tPipeClass standard = PipeClass ? PipeClass->GetStandardId() : pcEN1092;
    // The result is used as a table index, so a standard outside pcDIN to pcEN1092 is replaced
    // before it gets there. A null switch takes the same way.
    return standard >= pcDIN && standard <= pcEN1092 ? standard : pcEN1092;
}

QString Caption(const TPipeClassCaptions& Table, tPipeClass Index) {
    return QString::fromUtf16(Table[Index]);
}

// Null is accepted, so callers can pass it for a selection or parameter that a module does not
// have.
void SetShort(TCalcItem* Item, const QString& Value) {
    if (Item) Item->SetShortCaption(Value);
}

} // namespace

void SetMCaption(TCalcParameter* Parameter, const TCalcSwitch* Switch) {
    if (!Parameter) return;
    // All three must hold: a checked switch that is not utilized leaves the plain molar mass. A
    // later change of the switch needs another call.
    const bool dissolved = Switch && Switch->GetUtilized() && Switch->GetChecked();
    Parameter->SetCaption(dissolved ? FQCaptions::rsMolareMasseGas() : FQCaptions::rsMolareMasse());
}

void SetPipeCaptions(TCalcItem* Size, TCalcItem* Rating,
                     const TPipeClassSwitch* PipeClass, const QString& Suffix,
                     const QString& Text) {
    using namespace BasicDecl;
    const tPipeClass k = CaptionIndex(PipeClass);
    // Suffix goes behind both short captions as it is; unlike the long caption below, these are
    // not translated.
    SetShort(Size, Caption(cDNShortCaption, k) + Suffix);
    SetShort(Rating, Caption(cPNShortCaption, k) + Suffix);
    if (!Rating) return;
    const QString caption = Rtl::Translate(Caption(cPNCaption, k));
    Rating->SetCaption(Text.isEmpty() ? caption
                                      : caption + QStringLiteral(" ") + Rtl::Translate(Text));
}

void SetValveDimCaptions(TCalcItem* A, TCalcItem* B, TCalcItem* C,
                         TCalcParameter* P1, TCalcParameter* P2, TCalcParameter* P3,
                         TCalcParameter* P4, const TPipeClassSwitch* PipeClass,
                         const TCalcSwitch* InletSwitch) {
    using namespace BasicDecl;
    const tPipeClass k = CaptionIndex(PipeClass);
    const QString minimum = QStringLiteral(",min");
    // Without an inlet switch the other branch applies. Here one nominal size serves both sides:
    // A, B and P1 share a short caption, P3 and P4 the same one with the minimum mark. P2 is not
    // touched.
    if (InletSwitch && InletSwitch->GetChecked()) {
        if (A) A->SetCaption(FQCaptions::rsVentilNennweite());
        const QString dn = Caption(cDNShortCaption, k);
        SetShort(P1, dn);
        SetShort(A, dn);
        SetShort(B, dn);
        SetShort(P3, dn + minimum);
        SetShort(P4, dn + minimum);
    } else {
        if (A) A->SetCaption(rsVentilnennweiteImAusgang());
        // Two sizes are told apart here: dn2 goes to A, P1 and P3, dn1 to B, P2 and P4.
        const QString dn1 = Caption(cDNShortCaption1, k);
        const QString dn2 = Caption(cDNShortCaption2, k);
        SetShort(P1, dn2);
        SetShort(A, dn2);
        SetShort(P3, dn2 + minimum);
        SetShort(P4, dn1 + minimum);
        SetShort(P2, dn1);
        SetShort(B, dn1);
    }
    SetShort(C, Caption(cPNVShortCaption, k));
}

QString CheckBoxStateText(TCheckBoxState State) {
    // Every switch set takes one of the two texts: shared copies of them,
    // not a string made for each (a document sets hundreds while it is made).
    static const QString yes = QString::fromUtf16(BasicDecl::CNoYes[coYes]);
    static const QString no = QString::fromUtf16(BasicDecl::CNoYes[coNo]);
    switch (State) {
    case cbChecked:
        return yes;
    case cbUnchecked:
        return no;
    // Leaves for the empty string below, which CheckBoxStateOfText turns back into cbGrayed.
    case cbGrayed:
        break;
    }
    return QString();
}

void RequireTag(const TQorBinaryTag* ATag) {
    if (!ATag) throw Exception(QStringLiteral("Tag not Assigned!"));
}

TCheckBoxState CheckBoxStateOfText(const QString& Text) {
    const QString yes = QString::fromUtf16(BasicDecl::CNoYes[coYes]);
    const QString no = QString::fromUtf16(BasicDecl::CNoYes[coNo]);
    auto same = [&Text](const QString& other) {
        return Text.compare(other, Qt::CaseInsensitive) == 0;
    };
    // The German word counts beside its translation, so a German text is still read while the
    // program runs in another language. "JA" gives cbChecked.
    if (same(yes) || same(Rtl::Translate(yes))) return cbChecked;
    if (same(no) || same(Rtl::Translate(no))) return cbUnchecked;
    return cbGrayed;
}

} // namespace CompCalcLink
