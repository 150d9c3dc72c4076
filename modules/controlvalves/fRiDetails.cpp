/*
 * Shows the reliability index of a control valve twice, for the ruler position and for the control
 * range, each as a bar chart with texts, and drives two map windows, one for liquid and one for
 * gas. A calculation of the linked module ends in Refresh, which looks up the results by name,
 * packs them into a record and hands it to SetRiInfo; the record for the range comes from outside
 * through SetRiCharInfo. Both redraw only when the record differs from the stored one. The stored
 * records also decide which map is served: the ruler's record for display, the range's record for
 * the quadrants. The hide flags hold the user's choice, while single-point mode and the window's
 * own visibility can override them without changing them.
 */
#include "modules/controlvalves/fRiDetails.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/fRiSubclassMap.h"
#include "modules/controlvalves/fRiSubclassMapGas.h"
#include "modules/controlvalves/uRiDescription.h"

#include <QAction>
#include <QtCharts/QBarSet>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QtCharts/QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

using MathUtil::IsAvail;
using MathUtil::IsNA;

namespace {

// The German literal, read as UTF-8, is the text handed to the translation, so changing its
// spelling also changes what is looked up.
QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Any child widget may be passed as owner: the dialog attaches to its top-level window, or to the
// general dialog owner when there is none.
QWidget* WindowParent(QWidget* Owner) {
    return Owner ? Owner->window() : YRKComCtrls::DialogOwner();
}

// Names under which the display choices are stored. The numbers do not share one sense: for the
// details and the valve data 1 means hidden, for the map 1 means shown.
const QString cSection = QStringLiteral("Dialogs");
const QString cShowDetails = QStringLiteral("Ri Show Details");
const QString cShowValveData = QStringLiteral("Ri Show Valve Data");
const QString cShowMap = QStringLiteral("Ri Show Map");
constexpr int32_t cChartHeight = 150;

// Value is used directly as an index into the name table, so it has to be one of the table's
// entries.
QString ClassName(teCvValveClass Value) {
    return Rtl::Translate(QString::fromUtf16(BasicDecl::cCvValveClass[Value]));
}

QString HardName(teCvHardClass Value) {
    return Rtl::Translate(QString::fromUtf16(BasicDecl::cCVHardClass[Value]));
}

// Differs in what the window shows: its value, valve class, velocity
// category or protection class (an undefined value always differs).
bool Differs(const tRiInfos& A, const tRiInfos& B) {
    return IsNA(A.RiValue) || IsNA(B.RiValue) || A.RiValue != B.RiValue ||
           A.ValveClass != B.ValveClass || A.u2max != B.u2max || A.HardClass != B.HardClass;
}

// TColor keeps red in the lowest byte, then green, then blue: 0xFF8000 gives red 0, green 128 and
// blue 255.
QColor FromTColor(TColor Colour) {
    return QColor(Colour & 0xFF, (Colour >> 8) & 0xFF, (Colour >> 16) & 0xFF);
}

// Builds an empty chart with the single bar series that FillChart fills later; BarSeries finds it
// again by its type.
TYRKChart* NewChart(QWidget* Parent, const char* Name) {
    auto* chart = new TYRKChart(Parent);
    chart->setObjectName(QLatin1String(Name));
    chart->SetColor(0xFFFFFF);
    chart->SetLegendVisible(false);
    // Equal minimum and maximum fix the height, so the height of the window depends on which parts
    // are shown and not on the charts stretching.
    chart->setMinimumHeight(cChartHeight);
    chart->setMaximumHeight(cChartHeight);
    auto* series = new QHorizontalStackedBarSeries(chart);
    series->setObjectName(QStringLiteral("SeriesRiPart"));
    series->setName(Tr("Zuverlaessigkeitsindex Verteilung"));
    // The series has to be in the chart before its axes are attached, because Qt refuses an axis
    // for a series without a chart. The chart owns the series from here on.
    chart->chart()->addSeries(series);
    // The parts are the rows of the left axis, each at its own position.
    series->attachAxis(chart->LeftAxis());
    series->attachAxis(chart->BottomAxis());
    chart->LeftAxis()->setGridLineVisible(false);
    if (chart->RightAxis()) chart->RightAxis()->setVisible(false);
    if (chart->TopAxis()) chart->TopAxis()->setVisible(false);
    return chart;
}

// Null when the chart has no bar series. Charts from NewChart have one, and FillChart relies on
// that.
QHorizontalStackedBarSeries* BarSeries(const TYRKChart* Chart) {
    for (QAbstractSeries* s : Chart->chart()->series())
        if (auto* bars = qobject_cast<QHorizontalStackedBarSeries*>(s)) return bars;
    return nullptr;
}

QLineEdit* ReadOnlyEdit(QWidget* Parent, const char* Name) {
    auto* edit = new QLineEdit(Parent);
    edit->setObjectName(QLatin1String(Name));
    edit->setReadOnly(true);
    return edit;
}

QPlainTextEdit* Memo(QWidget* Parent, const char* Name) {
    auto* memo = new QPlainTextEdit(Parent);
    memo->setObjectName(QLatin1String(Name));
    memo->setReadOnly(true);
    memo->setMaximumHeight(48);
    return memo;
}

} // namespace

// FSeat starts undefined, so the first real seat passed to SetSeat counts as a change and loads
// the triggers.
TFormRiDetails::TFormRiDetails(QWidget* AOwner)
    : TFormFluvon(WindowParent(AOwner)), FSeat(MathUtil::NA()) {
    setObjectName(QStringLiteral("FormRiDetails"));
    setWindowTitle(Tr("Zuverlaessigkeitsanalyse"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    fRiInfo.RiValue = 0;
    fRiCharInfo.RiValue = 0;
    CalcSourceRuler = new TCalcSource(this);
    CalcSourceRuler->setObjectName(QStringLiteral("CalcSourceRuler"));
    // Each finished calculation of the linked module updates the window through this hook; the
    // destructor takes it off again.
    CalcSourceRuler->OnAfterCalculate = [this](QObject*) { Refresh(); };

    ActionOptions = new QAction(Tr("Optionen"), this);
    ActionOptions->setToolTip(QStringLiteral("Edit weight factors, mitigation coefficients, and triggers"));
    ActionControlRange = new QAction(Tr("Regelbereich"), this);
    ActionCurrentValve = new QAction(Tr("Aktuelles Ventil"), this);
    ActionMap = new QAction(Tr("Teilklassen-Schaubild"), this);
    ActionHelp = new QAction(Tr("Hilfe"), this);
    for (QAction* a : {ActionControlRange, ActionCurrentValve, ActionMap}) a->setCheckable(true);
    ActionControlRange->setObjectName(QStringLiteral("ActionControlRange"));
    ActionCurrentValve->setObjectName(QStringLiteral("ActionCurrentValve"));
    ActionMap->setObjectName(QStringLiteral("ActionMap"));
    // The slots use triggered because setChecked does not emit it: the setters can adjust the
    // check mark without being called again. The mark is the inverse of the hide flag.
    connect(ActionControlRange, &QAction::triggered, this, [this] { SetHideDetails(!fHideDetails); });
    connect(ActionCurrentValve, &QAction::triggered, this,
            [this] { SetHideValveData(!fHideValveData); });
    connect(ActionMap, &QAction::triggered, this, [this] { SetHideMap(!FHideMap); });
    connect(ActionHelp, &QAction::triggered, this, [this] {
        if (UHtmlHelp::FQHtmlHelp && HelpContext() > 0)
            UHtmlHelp::FQHtmlHelp->HelpContext(uint32_t(HelpContext()), false, false);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    ToolBarMain = new QToolBar(Rtl::Translate(QStringLiteral("Hauptmenue")), this);
    ToolBarMain->setObjectName(QStringLiteral("ToolBarMain"));
    ToolBarMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBarMain->addAction(ActionOptions);
    mmView = new QMenu(Tr("Ansicht"), this);
    mmView->setObjectName(QStringLiteral("mmView"));
    mmView->addAction(ActionControlRange);
    mmView->addAction(ActionCurrentValve);
    mmView->addAction(ActionMap);
    mmView->addAction(new QAction(Tr("Schaubild in eigenem Fenster"), mmView));
    ToolBarMain->addAction(mmView->menuAction());
    // A plain click opens the menu, since the menu's own action has nothing else to do.
    if (auto* button = qobject_cast<QToolButton*>(ToolBarMain->widgetForAction(mmView->menuAction())))
        button->setPopupMode(QToolButton::InstantPopup);
    ToolBarMain->addAction(ActionHelp);
    layout->addWidget(ToolBarMain);

    PanelClient = new QWidget(this);
    PanelClient->setObjectName(QStringLiteral("PanelClient"));
    auto* client = new QVBoxLayout(PanelClient);
    client->setContentsMargins(4, 4, 4, 4);
    // Adds a titled box to the client area, stores it through the reference and returns its grid.
    // The boxes stand in the order of the calls, and column 1 takes the spare width.
    auto group = [this, client](QGroupBox*& Box, const char* Name, const char* Caption) {
        Box = new QGroupBox(Tr(Caption), PanelClient);
        Box->setObjectName(QLatin1String(Name));
        client->addWidget(Box);
        auto* grid = new QGridLayout(Box);
        grid->setColumnStretch(1, 1);
        return grid;
    };
    QGridLayout* ruler = group(cxGroupBoxRuler, "cxGroupBoxRuler", "Werte der Linealposition ");
    ruler->addWidget(new QLabel(Tr("Zuverlaessigkeitsindex"), cxGroupBoxRuler), 0, 0);
    cxTextEditRi = ReadOnlyEdit(cxGroupBoxRuler, "cxTextEditRi");
    ruler->addWidget(cxTextEditRi, 0, 1);
    ChartRiPart = NewChart(cxGroupBoxRuler, "ChartRiPart");
    ruler->addWidget(ChartRiPart, 1, 0, 1, 2);
    ruler->addWidget(new QLabel(Tr("Empfohlene Ventilleistungsklasse"), cxGroupBoxRuler), 2, 0);
    cxMemoSuggValveClass = Memo(cxGroupBoxRuler, "cxMemoSuggValveClass");
    ruler->addWidget(cxMemoSuggValveClass, 2, 1);
    QGridLayout* range = group(cxGroupBoxChar, "cxGroupBoxChar", "Gesamter Regelbereich");
    range->addWidget(new QLabel(Tr("Gesamtausfallsicherheitsindex"), cxGroupBoxChar), 0, 0);
    cxTextEditRiChar = ReadOnlyEdit(cxGroupBoxChar, "cxTextEditRiChar");
    range->addWidget(cxTextEditRiChar, 0, 1);
    YRKChartRiCHartPart = NewChart(cxGroupBoxChar, "YRKChartRiCHartPart");
    range->addWidget(YRKChartRiCHartPart, 1, 0, 1, 2);
    range->addWidget(new QLabel(Tr("Empfohlene Ventilleistungsklasse"), cxGroupBoxChar), 2, 0);
    cxMemoSuggValveClassChar = Memo(cxGroupBoxChar, "cxMemoSuggValveClassChar");
    range->addWidget(cxMemoSuggValveClassChar, 2, 1);
    QGridLayout* valve = group(cxGroupBoxValveData, "cxGroupBoxValveData", "Aktuelles Ventil");
    valve->addWidget(new QLabel(Tr("Gewaehlte Ventilleistungsklasse"), cxGroupBoxValveData), 0, 0);
    cxMemoSelSuggValveClassChar = Memo(cxGroupBoxValveData, "cxMemoSelSuggValveClassChar");
    valve->addWidget(cxMemoSelSuggValveClassChar, 0, 1);
    layout->addWidget(PanelClient);

    PanelOKButton = new QWidget(this);
    PanelOKButton->setObjectName(QStringLiteral("PanelOKButton"));
    auto* buttons = new QHBoxLayout(PanelOKButton);
    buttons->addStretch();
    auto* ok = new QPushButton(Tr("OK"), PanelOKButton);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    auto* help = new QPushButton(ActionHelp->text(), PanelOKButton);
    help->setObjectName(QStringLiteral("ButtonHelp"));
    connect(help, &QPushButton::clicked, ActionHelp, &QAction::trigger);
    buttons->addWidget(help);
    layout->addWidget(PanelOKButton);
    // Stays hidden until SetSinglePoint(true) turns the window into a dialog with an OK button.
    PanelOKButton->hide();
    // The context menu of the values offers the same entries.
    for (QWidget* w : std::initializer_list<QWidget*>{cxTextEditRi, cxTextEditRiChar, ChartRiPart,
                                                      YRKChartRiCHartPart})
        w->setContextMenuPolicy(Qt::ActionsContextMenu), w->addActions(mmView->actions());

    // The maps belong to this window's owner; closing one hides the map.
    fFormSubclassesMap = new TFormRiSubclassMap(AOwner);
    fFormSubclassesMapGas = new TFormRiSubclassmapGas(AOwner);
    // Closing a map by its own window button goes through SetHideMap, so the flag and the check
    // mark in the menu follow.
    fFormSubclassesMap->OnFormClose = [this] { SetHideMap(true); };
    fFormSubclassesMapGas->OnFormClose = [this] { SetHideMap(true); };

    // Nothing stored (0) shows both groups; 1 hides a group.
    fHideDetails = true;
    fHideValveData = true;
    SetHideDetails(uRegisterOptions::RegReadInt(cSection, cShowDetails, 0) == 1);
    SetHideValveData(uRegisterOptions::RegReadInt(cSection, cShowValveData, 0) == 1);
    // Set to the opposite first, because SetHideMap returns at once on an equal value. The maps
    // start hidden and the menu entry unchecked.
    FHideMap = false;
    SetHideMap(true);
    ActionOptions->setVisible(false);
    // Comes last, when the visibility of the groups is settled.
    RecomputeHeight();
}

TFormRiDetails::~TFormRiDetails() {
    // The hooks capture this window, so they go first: unlinking the module or deleting the maps
    // further down must not call back into a window being destroyed.
    CalcSourceRuler->OnAfterCalculate = nullptr;
    fFormSubclassesMap->OnFormClose = nullptr;
    fFormSubclassesMapGas->OnFormClose = nullptr;
    // An exception leaving a destructor would end the program, so a failed write stops here.
    try {
        uRegisterOptions::RegWriteInt(cSection, cShowMap, FHideMap ? 0 : 1);
        // Single-point mode hides both groups regardless of the flags, so it leaves the stored
        // choice for the normal window alone.
        if (!FSinglePoint) {
            uRegisterOptions::RegWriteInt(cSection, cShowDetails, fHideDetails ? 1 : 0);
            uRegisterOptions::RegWriteInt(cSection, cShowValveData, fHideValveData ? 1 : 0);
        }
    } catch (const std::exception&) {
        // Options that cannot be stored are left as they were.
    }
    CalcSourceRuler->SetLinkedCalcModule(nullptr);
    // The maps belong to the owner passed to the constructor and not to this window, so they are
    // deleted by hand.
    delete fFormSubclassesMap;
    delete fFormSubclassesMapGas;
}

// ---- records ----

void TFormRiDetails::SetRiInfo(const tRiInfos& Value) {
    // Spares the chart and the texts a rebuild after calculations that leave the compared fields
    // as they were.
    if (Differs(Value, fRiInfo)) {
        fRiInfo = Value;
        FillChart(ChartRiPart, fRiInfo);
        FillTexts(fRiInfo, cxTextEditRi, cxMemoSuggValveClass);
    }
    // Differs does not compare the subclass or the amounts of the items, so the selection and the
    // map receive the record even when the chart stays as it is.
    SetSelectedSubClass(Value.SC);
    if (fRiInfo.Liquid)
        fFormSubclassesMap->SetRiInfo(Value);
    else
        fFormSubclassesMapGas->SetRigInfo(Value);
}

void TFormRiDetails::SetRiCharInfo(const tRiInfos& Value) {
    if (!Differs(Value, fRiCharInfo)) return;
    fRiCharInfo = Value;
    FillChart(YRKChartRiCHartPart, fRiCharInfo);
    FillTexts(fRiCharInfo, cxTextEditRiChar, cxMemoSuggValveClassChar);
    // An index of exactly 0, the value Clear sets, stands for no result: the range chart
    // disappears while the text fields of the group remain.
    SetHideRiCharDetails(fRiCharInfo.RiValue == 0);
}

// Resets the stored records only. The widgets keep their contents until ClearDetails runs or a
// record arrives that differs from the zeroed ones.
void TFormRiDetails::Clear() {
    tRiInfos zero;
    zero.RiValue = 0;
    fRiInfo = zero;
    fRiCharInfo = zero;
}

void TFormRiDetails::ClearDetails() {
    Clear();
    FillChart(ChartRiPart, fRiInfo);
    FillChart(YRKChartRiCHartPart, fRiCharInfo);
    for (QLineEdit* e : {cxTextEditRi, cxTextEditRiChar}) e->clear();
    for (QPlainTextEdit* m : {cxMemoSuggValveClass, cxMemoSuggValveClassChar, cxMemoSelSuggValveClassChar})
        m->clear();
    // An empty text brings back the default title of the group.
    SetControlRange(QString());
}

// Turns a record into one bar for each part and a last bar for the total. A part's length is its
// share times the index, so a share of 0.4 at an index of 1.2 gives 0.48; an inactive part keeps
// its row with length 0.
void TFormRiDetails::FillChart(TYRKChart* Chart, const tRiInfos& Info) {
    QHorizontalStackedBarSeries* series = BarSeries(Chart);
    series->clear();
    Chart->LeftAxis()->SetFixedLabels({});
    // The series and the labels are already cleared, so an undefined index leaves an empty chart
    // and no names from the previous record.
    if (IsNA(Info.RiValue)) return;
    QList<std::pair<QString, double>> bars;
    if (Info.Liquid) {
        for (teRiIndexes part : {riCDAM, riSPL, riHDP, riU2, riFLASHv}) {
            const tRiItem& item = Info.RiItems[part];
            // While flashing, this row is labelled as cavitation danger in place of the usual name
            // of the part.
            const QString label = part == riCDAM && Info.Flashing ? Tr("Kavitationsgefahr")
                                                                   : Rtl::Translate(uReliability::RiPartName(part));
            bars.append({label, item.Active ? double(item.Amount * Info.RiValue) : 0.0});
        }
    } else {
        for (teRigIndexes part : {rigEVAP, rigHIGHT, rigSPL, rigMA, rigPWRv, rigPWRp}) {
            const tRiItem& item = Info.RigItems[part];
            bars.append({Rtl::Translate(uReliability::RigPartName(part)),
                         item.Active ? double(item.Amount * Info.RiValue) : 0.0});
        }
    }
    // The total has to stay last, because the colouring below recognises it by its position.
    bars.append({Tr("GESAMT"), double(Info.RiValue)});
    QList<std::pair<double, QString>> labels;
    for (qsizetype i = 0; i < bars.size(); ++i) labels.append({double(i), bars[i].first});
    Chart->LeftAxis()->SetFixedLabels(labels);
    // Half a unit of room on each side keeps the outer bars whole. Liquid has 5 parts and the
    // total, so the 6 rows at 0 to 5 get an axis from -0.5 to 5.5; gas has 7 rows and ends at 6.5.
    Chart->LeftAxis()->SetMinMax(-0.5L, Extended(bars.size()) - 0.5L);
    // One set per bar, each with its own colour: every set has its value on
    // its own row and nothing on the others.
    const QColor standard = series->count() ? series->barSets().first()->color() : QColor(0x36, 0x60, 0x92);
    for (qsizetype i = 0; i < bars.size(); ++i) {
        auto* set = new QBarSet(bars[i].first);
        // With 6 bars the set for row 2 holds 0, 0, v, 0, 0, 0. Nothing therefore stacks up within
        // a row, and the sum of a set equals its bar, which Bars depends on.
        for (qsizetype k = 0; k < bars.size(); ++k) set->append(k == i ? bars[i].second : 0.0);
        set->setColor(i + 1 == bars.size() ? FromTColor(uReliability::RiColor(Info.RiValue)) : standard);
        series->append(set);
    }
    // The scale reaches at least 1.55, so bars of different records stay comparable; a larger
    // index widens it, for example 2.1 to an axis from 0 to 2.1.
    Chart->BottomAxis()->SetMinMax(0, std::max<Extended>(1.55L, Info.RiValue));
    // The names of the parts take the room of the axis as they need it.
    QFont font = Chart->LeftAxis()->labelsFont();
    font.setPointSizeF(std::max(6.0, font.pointSizeF() - 1));
    Chart->LeftAxis()->setLabelsFont(font);
    Chart->LeftAxis()->setTruncateLabels(false);
}

// The memo text is the valve class, followed by the hardening if there is one and at most one
// special design, all separated by commas. An undefined index empties the edit.
void TFormRiDetails::FillTexts(const tRiInfos& Info, QLineEdit* Edit, QPlainTextEdit* Memo) {
    Edit->setText(IsAvail(Info.RiValue) ? BasicProc::FQFormatFloat(Info.RiValue, 2, true, 3)
                                        : QString());
    Edit->setToolTip(BasicProc::PanelText(Tr("Ri"), Info.RiValue, QString(), 2) + u'\r' +
                     tReliability::BuildRiItemsString(Info));
    QString suffix;
    if (Info.Liquid) {
        const auto relevant = [&Info](teRiIndexes Part) {
            // The share must exceed 0.1; a part at exactly 0.1 is not mentioned.
            return Info.RiItems[Part].Active && Info.RiItems[Part].Amount > 0.1L;
        };
        // Cavitation goes before noise: with both shares at 0.3 only Anti-Cav is named.
        if (relevant(riCDAM))
            suffix = QStringLiteral(", ") + Tr("Anti-Cav");
        else if (relevant(riSPL))
            suffix = QStringLiteral(", ") + Tr("Schallarm");
    } else if (Info.RigItems[rigSPL].Active && Info.RigItems[rigSPL].Amount > 0.1L) {
        // Gas has no cavitation part, so only noise can add a suffix here.
        suffix = QStringLiteral(", ") + Tr("Schallarm");
    }
    QString text = ClassName(Info.ValveClass);
    // Compares by the order of the enumeration, so haHardened and the classes after it are named.
    if (Info.HardClass >= haHardened) text += QStringLiteral(", ") + HardName(Info.HardClass);
    Memo->setPlainText(text + suffix);
}

// Reads the values back from the chart itself, the total last. The sum works because a set is zero
// outside its own row.
QList<std::pair<QString, double>> TFormRiDetails::Bars(const TYRKChart* Chart) {
    QList<std::pair<QString, double>> bars;
    if (QHorizontalStackedBarSeries* series = BarSeries(Chart))
        for (QBarSet* set : series->barSets()) bars.append({set->label(), set->sum()});
    return bars;
}

// Describes the control range and not the ruler position. Empty parts are dropped, so no blank
// line appears.
QString TFormRiDetails::DetailsText() const {
    QStringList lines;
    const QString ri = BasicProc::PanelText(QStringLiteral("Ri"), fRiCharInfo.RiValue, QString(), 2);
    if (!ri.isEmpty()) lines << ri;
    const QString items = tReliability::BuildRiItemsString(fRiCharInfo);
    if (!items.isEmpty()) lines << items;
    return lines.join(u'\n');
}

// ---- what the control-valve window hands ----

void TFormRiDetails::SetControlRange(const QString& Value) {
    cxGroupBoxChar->setTitle(Value.isEmpty() ? Tr("Gesamter Regelbereich") : Value);
}

void TFormRiDetails::SetCurrentValveClass(const QString& Value) {
    cxMemoSelSuggValveClassChar->setPlainText(Value);
}

// The first text is accepted but not used.
void TFormRiDetails::SetTexts(const QString&, const QString& ControlRange, const QString& ValveClass) {
    SetControlRange(ControlRange);
    SetCurrentValveClass(ValveClass);
}

void TFormRiDetails::SetSeat(Extended Value) {
    // An undefined seat is never treated as unchanged, so it recalculates the triggers each time.
    if (Value == FSeat && IsAvail(Value)) return;
    FSeat = Value;
    tRiTriggers triggers{};
    uReliability::GetTriggers(triggers, FSeat, FValveTypes);
    SetTriggers(triggers);
}

void TFormRiDetails::SetValveTypes(teCVValveTypes Value) {
    if (Value == FValveTypes) return;
    FValveTypes = Value;
    tRiTriggers triggers{};
    // The triggers depend on the seat and the valve types together. Each setter combines its new
    // value with the stored other one, so the two may be called in either order.
    uReliability::GetTriggers(triggers, FSeat, FValveTypes);
    SetTriggers(triggers);
}

void TFormRiDetails::SetTriggers(const tRiTriggers& Value) {
    FTriggers = Value;
    fFormSubclassesMap->SetTriggers(Value);
    // The gas triggers do not depend on Value; they are fetched afresh and passed on along with
    // the liquid ones.
    tRigTriggersArray gas{};
    uReliability::GetTriggersGas(gas);
    fFormSubclassesMapGas->SetTriggers(gas);
}

void TFormRiDetails::SetLinkedCalcModule(TAncestorCalcModule* Value) {
    CalcSourceRuler->SetLinkedCalcModule(Value);
    fFormSubclassesMap->SetLinkedCalcModule(Value);
    fFormSubclassesMapGas->SetLinkedCalcModule(Value);
    // Null has by now unlinked the ruler source and both maps; the help and the owner search below
    // need a module.
    if (!Value) return;
    // Context help from the help file of the document's module.
    if (auto* document = qobject_cast<TSuperCalcModule*>(Value); document && UHtmlHelp::FQHtmlHelp) {
        QStringList files;
        if (const QString file = document->HelpFileName(); !file.isEmpty()) files << file;
        // The help system asks this function for the context number at the time of the request, so
        // a later change of HelpContext is taken into account.
        UHtmlHelp::FQHtmlHelp->RegisterForm(this, files, [this](uint16_t, int32_t& Data, bool&) {
            Data = HelpContext();
            return true;
        });
    }
    // Climbs the parents of the module and stops at the nearest main window. When there is none,
    // FOwnerForm keeps its value.
    for (QObject* o = Value->parent(); o; o = o->parent())
        if (auto* form = qobject_cast<TFormFluvonMain*>(o)) {
            FOwnerForm = form;
            break;
        }
}

void TFormRiDetails::LinkCalcSource(TCustomSCM3ControlValves* Source) {
    SetLinkedCalcModule(Source);
}

TAncestorCalcModule* TFormRiDetails::LinkedCalcModule() const {
    return CalcSourceRuler->GetLinkedCalcModule();
}

// Null when nothing is linked or the module is of another class; Refresh then does nothing.
TCustomSCM3ControlValves* TFormRiDetails::CalcSource() const {
    return qobject_cast<TCustomSCM3ControlValves*>(LinkedCalcModule());
}

// Stores the number and passes it to the maps. The values in this window follow with the next
// Refresh, which forms the parameter names from it.
void TFormRiDetails::SetOP(int32_t Value) {
    FOP = Value;
    fFormSubclassesMap->SetOP(Value);
    fFormSubclassesMapGas->SetOP(Value);
}

void TFormRiDetails::SetSelectedSubClass(const teSubClasses& Value) {
    // A negative row or column means no subclass, and the last valid selection is kept.
    if (Value.r < 0 || Value.c < 0 || Value == FSelectedSubClass) return;
    FSelectedSubClass = Value;
}

void TFormRiDetails::Refresh() {
    TCustomSCM3ControlValves* doc = CalcSource();
    if (!doc) return;
    TMainCalcModule* main = doc->GetMainCalcModule();
    // FOP 2 reads ReliiAp2 and hAp2, FOP 3 reads ReliiAp3 and hAp3; any other number reads the
    // names without a suffix.
    const QString suffix = FOP == 2 ? QStringLiteral("Ap2") : FOP == 3 ? QStringLiteral("Ap3") : QString();
    auto* ri = qobject_cast<tRiOutputParameter*>(main->CalcItemByName(QStringLiteral("Relii") + suffix));
    auto* h = qobject_cast<TCalcParameter*>(main->CalcItemByName(QStringLiteral("h") + suffix));
    // Without the index parameter the window keeps its old contents, title included. A missing h
    // is tolerated and affects the title alone.
    if (!ri) return;
    // Gives for example "h = 45.5%" after the fixed text; an undefined h leaves the number out but
    // keeps the percent sign.
    cxGroupBoxRuler->setTitle(Tr("Werte der Linealposition") + u' ' +
                              (h ? h->GetShortCaption() : QStringLiteral("h")) + QStringLiteral(" = ") +
                              (h && IsAvail(h->GetCalcValue())
                                   ? Rtl::FormatFloat(QStringLiteral("##0.0#"), h->GetCalcValue())
                                   : QString()) +
                              QStringLiteral("%"));
    const auto* phase = qobject_cast<TCustomCalcMultiSwitch*>(main->CalcItemByName(QStringLiteral("Phase")));
    const int32_t ph = phase ? phase->GetSwitchStatus() : -1;
    // Both mixed-phase states are handled as liquid, with the liquid parts and the liquid map.
    const bool liquid = ph == phLiquid || ph == phMixPhaseV || ph == phMixPhaseG;
    const tRiDescription* d = ri->GetRiDescription();
    tRiInfos info;
    info.Liquid = liquid;
    info.Flashing = d->GetFlashing();
    info.RiValue = ri->GetValue();
    // Both item lists are copied whatever the phase; info.Liquid tells the readers which one
    // applies.
    info.RiItems = d->RiItems();
    info.RigItems = d->RigItems();
    info.ValveClass = d->GetSuggValveClass();
    info.HardClass = d->GetSuggHardClass();
    info.SC = d->GetSC();
    SetRiInfo(info);
    // Has to follow SetRiInfo, because the choice between the two maps reads the phase from the
    // stored record.
    UpdateMapVisibility();
    if (liquid)
        fFormSubclassesMap->Refresh();
    else
        fFormSubclassesMapGas->Refresh();
}

// ---- quadrants ----

void TFormRiDetails::ResetQuadrants() {
    // The quadrants belong to the control range, so its record picks the map here and in the three
    // methods below. SetRiCharInfo has to deliver the right phase before they are called.
    if (fRiCharInfo.Liquid)
        fFormSubclassesMap->ResetQuadrants();
    else
        fFormSubclassesMapGas->ResetQuadrants();
}

void TFormRiDetails::RefreshQuadrants() {
    if (fRiCharInfo.Liquid)
        fFormSubclassesMap->RefreshQuadrants();
    else
        fFormSubclassesMapGas->RefreshQuadrants();
}

bool TFormRiDetails::GrayImagesUsed(int32_t Column, int32_t Row) const {
    return fRiCharInfo.Liquid ? fFormSubclassesMap->GrayImagesUsed(Column, Row)
                              : fFormSubclassesMapGas->GrayImagesUsed(Column, Row);
}

void TFormRiDetails::SetGrayImagesUsed(int32_t Column, int32_t Row, bool Value) {
    if (fRiCharInfo.Liquid)
        fFormSubclassesMap->SetGrayImagesUsed(Column, Row, Value);
    else
        fFormSubclassesMapGas->SetGrayImagesUsed(Column, Row, Value);
}

// ---- what is shown ----

void TFormRiDetails::SetHideDetails(bool Value) {
    if (Value == fHideDetails) return;
    fHideDetails = Value;
    ActionControlRange->setChecked(!Value);
    // Single-point mode wins over the flag, but the flag is still stored and takes effect when
    // that mode ends.
    cxGroupBoxChar->setVisible(!Value && !FSinglePoint);
    RecomputeHeight();
}

void TFormRiDetails::SetHideValveData(bool Value) {
    if (Value == fHideValveData) return;
    fHideValveData = Value;
    ActionCurrentValve->setChecked(!Value);
    cxGroupBoxValveData->setVisible(!Value && !FSinglePoint);
    RecomputeHeight();
}

void TFormRiDetails::SetHideMap(bool Value) {
    if (Value == FHideMap) return;
    FHideMap = Value;
    ActionMap->setChecked(!Value);
    // The maps are windows of their own, so the height of this one need not be recalculated.
    UpdateMapVisibility();
}

void TFormRiDetails::SetHideRiCharDetails(bool Value) {
    if (Value == FHideRiCharDetails) return;
    FHideRiCharDetails = Value;
    YRKChartRiCHartPart->setVisible(!Value);
    RecomputeHeight();
}

// Leaves fHideDetails and fHideValveData untouched, so switching the mode off brings back the
// groups the user had chosen.
void TFormRiDetails::SetSinglePoint(bool Value) {
    FSinglePoint = Value;
    PanelOKButton->setVisible(Value);
    ActionControlRange->setVisible(!Value);
    ActionCurrentValve->setVisible(!Value);
    mmView->menuAction()->setVisible(!Value);
    cxGroupBoxChar->setVisible(!Value && !fHideDetails);
    cxGroupBoxValveData->setVisible(!Value && !fHideValveData);
    RecomputeHeight();
}

// Shows at most one map, the one for the phase of the ruler's record, and only while this window
// is visible. FHideMap is not changed, so a map hidden together with the window returns with it.
void TFormRiDetails::UpdateMapVisibility() {
    const bool shown = !FHideMap && isVisible() && !fHiding;
    fFormSubClassesVisible = shown;
    fFormSubclassesMap->setVisible(shown && fRiInfo.Liquid);
    fFormSubclassesMapGas->setVisible(shown && !fRiInfo.Liquid);
}

void TFormRiDetails::RecomputeHeight() {
    // Showing or hiding a group only marks the layout as outdated. Activating it first makes
    // sizeHint count the current groups; the width stays as the user set it.
    if (QLayout* l = layout()) l->activate();
    resize(width(), sizeHint().height());
}

void TFormRiDetails::showEvent(QShowEvent* Event) {
    TFormFluvon::showEvent(Event);
    // Qt already reports the window as visible here, so a map that is switched on appears along
    // with it.
    UpdateMapVisibility();
}

void TFormRiDetails::hideEvent(QHideEvent* Event) {
    // When the window is minimised, Qt sends a hide event although isVisible still answers true.
    // The flag makes the maps disappear in that case too.
    fHiding = true;
    UpdateMapVisibility();
    fHiding = false;
    TFormFluvon::hideEvent(Event);
}

void TFormRiDetails::closeEvent(QCloseEvent* Event) {
    TFormFluvon::closeEvent(Event);
    // The base class may refuse the close, so the hook runs after it and only for an accepted
    // close.
    if (Event->isAccepted() && OnFormClose) OnFormClose();
}
