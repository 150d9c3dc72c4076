/*
 * Builds the stage table of a resistor chain from static column descriptions and adapts it to the
 * resistor type and the operating point. The gas and liquid constructors pass a layout to the
 * shared base, which adds the columns in array order. From then on a column is addressed by that
 * position, so the column arrays, the field enumerations and the layout numbers have to stay in
 * step. Row counts come from the linked document through GetResistorList, while captions and the
 * title are renewed before each print.
 */
#include "modules/throttling/CMResistorListViews.h"

#include "base/declarations/FQCaptions.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Dialogs.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkSources.h"
#include "modules/throttling/uResistor.h"

namespace {

// Shared by both layouts. constinit rules out dynamic initialisation, so the text object is ready
// before any view is built.
constinit const TResourceString rsDNco{u"rsDNco", u"DN,co"};

constexpr Qt::Alignment L = Qt::AlignLeft;
constexpr Qt::Alignment C = Qt::AlignHCenter;

} // namespace

// The two layouts, column by column.
// clang-format off
namespace {

using TColumnDef = tDescriptionListViewResistor::TColumnDef;

// The order must follow TResGasFields, since a column is found by number alone. The caption cannot
// serve as a key: "DN,co" heads both column 13 (cigDNmin) and column 16 (cigDNco).
const TColumnDef cGasColumns[] = {
    {u"nP", &BasicDecl::rsnR, 30, L, ftInteger, 0, true, true},
    {u"t1", nullptr, 80, C, ftFloat, 0, true, true},
    {u"p1", nullptr, 80, C, ftFloat, 0, true, true},
    {u"p2", nullptr, 80, C, ftFloat, 0, true, true},
    {u"Kv", nullptr, 80, C, ftFloat, 0, true, true},
    {u"d", nullptr, 80, C, ftFloat, 0, true, false},
    {u"DN", nullptr, 80, C, ftFloat, 0, true, true},
    {u"ϱ1", nullptr, 80, C, ftFloat, 0, true, true},
    {u"ϱ2", nullptr, 80, C, ftFloat, 0, true, false},
    {u"xT", nullptr, 60, C, ftFloat, 0, true, true},
    {u"La", nullptr, 80, C, ftFloat, 0, true, true},
    {u"Ma", nullptr, 80, C, ftFloat, 0, true, true},
    {u"DN Ma", nullptr, 80, C, ftFloat, 0, true, false},
    {u"DN,co", &rsDNco, 80, C, ftFloat, 0, true, false},
    {u"a", nullptr, 60, C, ftFloat, 0, true, false},
    {u"n", nullptr, 80, C, ftInteger, 0, true, true},
    {u"DN,co", &rsDNco, 80, C, ftFloat, 0, true, false},
    {u"E,min", nullptr, 60, C, ftFloat, 0, true, true},
    {u"Stroemungszustand", &FQCaptions::rsStroemungszustand, 180, L, ftWideString, 50, true, true},
};

// The order must follow TResLiqFields. The last column, pv2, starts hidden and unprinted, and
// SetResistorType does not switch it on.
const TColumnDef cLiquidColumns[] = {
    {u"nP", &BasicDecl::rsnR, 30, L, ftInteger, 0, true, true},
    {u"t1", nullptr, 80, C, ftFloat, 0, true, true},
    {u"p1", nullptr, 80, C, ftFloat, 0, true, true},
    {u"p2", nullptr, 80, C, ftFloat, 0, true, true},
    {u"Kv", nullptr, 80, C, ftFloat, 0, true, true},
    {u"d", nullptr, 80, C, ftFloat, 0, true, false},
    {u"DN", nullptr, 80, C, ftFloat, 0, true, true},
    {u"ϱ", nullptr, 80, C, ftFloat, 0, true, true},
    {u"xFz,p1", nullptr, 80, C, ftFloat, 0, true, true},
    {u"FL²", nullptr, 80, C, ftFloat, 0, true, true},
    {u"La", nullptr, 80, C, ftFloat, 0, true, true},
    {u"a", nullptr, 60, C, ftFloat, 0, true, false},
    {u"n", nullptr, 80, C, ftInteger, 0, true, true},
    {u"DN,co", &rsDNco, 80, C, ftFloat, 0, true, false},
    {u"E,min", nullptr, 60, C, ftFloat, 0, true, true},
    {u"Stroemungszustand", &FQCaptions::rsStroemungszustand, 180, L, ftWideString, 50, true, true},
    {u"pv2", nullptr, 80, C, ftFloat, 0, false, false},
};

using TLayout = tDescriptionListViewResistor::TLayout;

// Views keep a reference to their layout rather than a copy, so both layouts have static storage.
const TLayout cGasLayout{
    .Columns = cGasColumns, .Count = int(std::size(cGasColumns)), .Kv = cigKv, .d = cigd,
    .DN = cigDN, .DNmin = cigDNmin, .a = ciga, .n = cign, .DNco = cigDNco, .emin = cigemin,
    .Always = cigxT, .State = cigState};
// Column 9 is the pressure-recovery factor here.
const TLayout cLiquidLayout{
    .Columns = cLiquidColumns, .Count = int(std::size(cLiquidColumns)), .Kv = cilKv, .d = cild,
    .DN = cilDN, .DNmin = -1, .a = cila, .n = ciln, .DNco = cilDNco, .emin = cilemin,
    .Always = cilFl2, .State = cilState};

} // namespace

// clang-format on

namespace {

// Types whose bore columns a, n and DNco are shown. A single hole is not among them, although it
// shares the d and DN columns.
bool IsPlate(teResistorType Type) {
    return Type == rtSilencerDirect || Type == rtSilencerIndirect || Type == rtPerforatedPlug;
}
// Not the same set as IsPlate: the single hole is added and the perforated plug is left out.
bool HasMinThickness(teResistorType Type) {
    return Type == rtSingleHole || Type == rtSilencerDirect || Type == rtSilencerIndirect;
}

} // namespace

namespace CMResistorListViews {

// The name is unique only within one layout: cigState gives "F18", while cilState gives "F15".
QString RFN(TResGasFields Column) {
    return QStringLiteral("F") + QString::number(int(Column));
}

QString RFN(TResLiqFields Column) {
    return QStringLiteral("F") + QString::number(int(Column));
}

} // namespace CMResistorListViews

// ---------------------------------------------------------------------------

tDescriptionListViewResistor::tDescriptionListViewResistor(const TLayout& Layout, QObject* AOwner)
    : tDescriptionListView(AOwner), fLayout(Layout) {
    // Adding in array order is what makes the array index equal to the column number used
    // everywhere else.
    for (int i = 0; i < fLayout.Count; ++i) {
        const TColumnDef& c = fLayout.Columns[i];
        const QString caption = c.Translated ? c.Translated->Text() : QString::fromUtf16(c.Caption);
        AddItem(caption, c.Width, c.Type, c.Length, c.Shown, c.Printed, c.Alignment);
    }
}

// Counts the records of operating point 1 whatever Index is set to. An empty list gives 0, which
// differs from the -1 of an unlinked view.
int32_t tDescriptionListViewResistor::GetRowCount() {
    TCalcSource* source = GetCalcSource();
    const std::vector<tAResistor>* list =
        source && source->GetLinkedCalcModule() ? GetResistorList(1) : nullptr;
    if (list) return int32_t(list->size());
    // The row count is asked whenever a table paints: one box per view.
    if (!fReportedUnlinked) {
        // Set before the box opens, so a repaint while it is showing cannot open a second one.
        fReportedUnlinked = true;
        YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(QStringLiteral("%s ist nicht mit einem Calcmodul verbunden."))
                .replace(QStringLiteral("%s"), objectName()),
            mtError, {mbOK}, 0);
    }
    return -1;
}

void tDescriptionListViewResistor::DoBeforePrint() {
    SetPrintTitle();
    // Bounded by the real column count as well as the layout. Entries without a translated text
    // are skipped, so a caption given through SetKvCaption survives printing.
    for (int i = 0; i < fLayout.Count && i < GetCount(); ++i)
        if (fLayout.Columns[i].Translated)
            SetColumnCaption(i, fLayout.Columns[i].Translated->Text());
    tDescriptionListView::DoBeforePrint();
}

void tDescriptionListViewResistor::SetPrintTitle() {
    // Index 3 gives "... - Arbeitspunkt 3"; 0 or less gives the title without a number.
    if (fIndex <= 0)
        SetCaption(Rtl::Translate(QStringLiteral("Widerstandsstruktur im Detail")));
    else
        SetCaption(Rtl::Translate(QStringLiteral("Widerstandsstruktur im Detail - Arbeitspunkt %d"))
                       .replace(QStringLiteral("%d"), QString::number(fIndex)));
}

void tDescriptionListViewResistor::SetResistorType(teResistorType Value) {
    const TLayout& l = fLayout;
    // The type starts as rtUnknown, so a first call with that value leaves the columns as the
    // layout created them.
    if (Value != fResitorType) {
        fResitorType = Value;
        const bool plate = IsPlate(Value);
        SetColumnVisible(l.d, plate || Value == rtSingleHole);
        SetColumnVisible(l.DN, plate || Value == rtValve || Value == rtSingleHole);
        // The liquid layout has -1 here, which must not reach SetColumnVisible as a column number.
        if (l.DNmin >= 0) SetColumnVisible(l.DNmin, Value == rtSingleHole);
        for (const int column : {l.a, l.n, l.DNco}) SetColumnVisible(column, plate);
        SetColumnVisible(l.emin, HasMinThickness(Value));
        // Plates show the bore diameter on screen but do not print it; the single hole does both.
        SetColumnWantPrint(l.d, Value == rtSingleHole);
    }
    // Outside the type check, so these two columns come back even when the type is unchanged.
    SetColumnVisible(l.Always, true);
    SetColumnVisible(l.State, true);
}

void tDescriptionListViewResistor::SetKvCaption(const QString& Caption) {
    SetColumnCaption(fLayout.Kv, Caption);
}

// ---------------------------------------------------------------------------

tDescriptionListViewGas::tDescriptionListViewGas(QObject* AOwner)
    : tDescriptionListViewResistor(cGasLayout, AOwner) {}

tDescriptionListViewLiquid::tDescriptionListViewLiquid(QObject* AOwner)
    : tDescriptionListViewResistor(cLiquidLayout, AOwner) {}
