/*
 * Shows the noise levels of a control valve document as a bar chart of up to three series, each
 * with a total and five octave bands. LinkDocument and every finished calculation lead to Refresh,
 * which picks the noise standard, reads the levels through FillSeries into fShown and fValues, and
 * calls Redraw. Redraw hands these arrays to the chart, then sets the axis and places the numbers
 * over the bars, in that order, because the numbers are positioned through the axis. The menu,
 * zooming, panning and resizing change only the view and never read the document again.
 */
#include "windows/controlvalves/fVDMA89.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/SCMControlValves.h"

#include <QAction>
#include <QActionGroup>
#include <QGraphicsSimpleTextItem>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>

#include <algorithm>
#include <cmath>

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// The untranslated text of a menu entry, for a change of the language.
constexpr char cSourceText[] = "SourceText";

// Keeps the untranslated text as a property of the action, where changeEvent finds it again. An
// action set up without this call keeps its text when the language changes.
QAction* Translated(QAction* Action, const char* Source) {
    Action->setProperty(cSourceText, QString::fromUtf8(Source));
    Action->setText(Tr(Source));
    return Action;
}

// The three series: title before the first redraw, colour, value format.
struct TSeriesLook {
    const char* Title;
    QColor Color;
    const char* Format;
};
// The row number is the series index throughout: fSets, fMarks, fShown and fValues use the same
// order. The titles hold only until Refresh puts the captions of the document's items in their
// place.
const TSeriesLook cLooks[TFormVDMA89::cSeriesCount] = {
    {"Lwi", QColor(255, 128, 0), "#,##0.#"},
    {"LwAa", QColor(102, 178, 255), "#,##0.0"},
    {"LpAa", QColor(0, 0, 139), "#,##0.0"},
};
// Share of a band that the bars of the three series fill.
constexpr double cBarWidth = 0.6;
// The internal level of the standards that give the sound pressure Lpi.
enum class TInternalLevel { None, Lwi, Lpi };

// The internal level the noise standard of the phase yields; None for a
// standard without a spectrum.
TInternalLevel LevelOf(TEPhase Phase, int32_t LiquidNorm, int32_t GasNorm) {
    // Both mixed phases go by the liquid standard; every other phase falls through to the gas
    // standard.
    const bool liquid = Phase == phLiquid || Phase == phMixPhaseV || Phase == phMixPhaseG;
    if (liquid) {
        if (LiquidNorm == 1) return TInternalLevel::Lwi;
        if (LiquidNorm == 2 || LiquidNorm == 3) return TInternalLevel::Lpi;
        return TInternalLevel::None;
    }
    if (GasNorm == 1) return TInternalLevel::Lwi;
    if (GasNorm == 4) return TInternalLevel::Lpi;
    return TInternalLevel::None;
}

// The value of an item in its display unit; undefined when it cannot be used.
Extended ShownValue(const TCalcParameter* Item) {
    // Availability is tested before the conversion, so that the marker for an undefined value is
    // never scaled as if it were a number.
    if (!Item) return MathUtil::NA();
    const Extended value = Item->GetCalcValue();
    return MathUtil::IsAvail(value) ? Item->ConvertToUnit(value) : MathUtil::NA();
}

int32_t Status(const TCalcListSwitch* Switch) {
    // A missing switch yields -1, which matches no standard in LevelOf and so ends in None: no
    // spectrum.
    return Switch ? Switch->GetSwitchStatus() : -1;
}

// The parent is the owner's top-level window rather than the widget itself, with the general
// dialog owner as fallback.
QWidget* WindowParent(QWidget* Owner) {
    return Owner ? Owner->window() : YRKComCtrls::DialogOwner();
}

} // namespace

TFormVDMA89::TFormVDMA89(QWidget* AOwner)
    : TFormFluvon(WindowParent(AOwner)) {
    // Made in the body: the window filters the events of the whole
    // application, also those of its own children while they are made.
    FCalcSourceRuler = new TCalcSource(this);
    setObjectName(QStringLiteral("FormVDMA89"));
    setWindowTitle(QStringLiteral("FormVDMA89"));
    setWindowFlag(Qt::Tool, true);
    setSizeGripEnabled(true);
    SetSavePos(spClose);
    SetSaveSize(ssSize);
    for (auto& series : fValues)
        series.fill(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    layout->setMenuBar(MainMenu);

    QMenu* view = MainMenu->addMenu(QString());
    Translated(view->menuAction(), "&Ansicht");
    ActionLegend = Translated(view->addAction(QString()), "&Legende");
    ActionLegend->setObjectName(QStringLiteral("ActionLegend"));
    ActionLegend->setCheckable(true);
    ActionLegend->setChecked(true);
    ActionValues = Translated(view->addAction(QString()), "&Zahlenwerte");
    ActionValues->setObjectName(QStringLiteral("ActionValues"));
    ActionValues->setCheckable(true);
    ActionUndoZoom = Translated(view->addAction(QString()), "Zoom &rueckgaengig");
    ActionUndoZoom->setObjectName(QStringLiteral("ActionUndoZoom"));
    ActionUndoZoom->setVisible(false);

    QMenu* scale = MainMenu->addMenu(QString());
    Translated(scale->menuAction(), "&Skalierung");
    // An action group is exclusive by default, so checking one scale unchecks the others.
    auto* scales = new QActionGroup(this);
    // MaxDB is kept twice: in the handler for a click, and as the action's data, by which Scale
    // finds the entry to check. 0 stands for the automatic scale.
    const auto scaleAction = [&](const QString& Text, const char* Name, int32_t MaxDB) {
        QAction* action = scale->addAction(Text);
        action->setObjectName(QLatin1String(Name));
        action->setCheckable(true);
        action->setData(MaxDB);
        scales->addAction(action);
        connect(action, &QAction::triggered, this, [this, MaxDB] { Scale(MaxDB); });
        return action;
    };
    ActionScaleAuto = scaleAction(QString(), "ActionScaleAuto", 0);
    Translated(ActionScaleAuto, "&Automatisch");
    ActionScale100 = scaleAction(QStringLiteral("100 dB(A)"), "ActionScale100", 100);
    ActionScale140 = scaleAction(QStringLiteral("140 dB(A)"), "ActionScale140", 140);
    ActionScale180 = scaleAction(QStringLiteral("180 dB(A)"), "ActionScale180", 180);

    YRKChartVDMA89 = new TYRKChart(this);
    YRKChartVDMA89->setObjectName(QStringLiteral("YRKChartVDMA89"));
    YRKChartVDMA89->SetActiveSeriesStyle(false);
    YRKChartVDMA89->SetColor(GraphicProc::clWhite);
    layout->addWidget(YRKChartVDMA89, 1);

    BarSeries = new QBarSeries(this);
    BarSeries->setBarWidth(cBarWidth);
    for (int s = 0; s < cSeriesCount; ++s) {
        auto* set = new QBarSet(QLatin1String(cLooks[s].Title), this);
        set->setColor(cLooks[s].Color);
        set->setBorderColor(Qt::black);
        // The points are created here once, because Redraw only replaces values at existing
        // indexes.
        for (int p = 0; p < cPointCount; ++p)
            set->append(0);
        fSets[std::size_t(s)] = set;
        for (int p = 0; p < cPointCount; ++p) {
            // As a child of the chart item the mark uses the chart's coordinates, the same ones
            // mapToPosition returns in PlaceValueMarks, and it is deleted with the chart.
            auto* mark = new QGraphicsSimpleTextItem(YRKChartVDMA89->chart());
            mark->setZValue(10);
            mark->hide();
            fMarks[std::size_t(s)][std::size_t(p)] = mark;
        }
    }
    SeriesLwi = fSets[0];
    SeriesLwAa = fSets[1];
    SeriesLpAa = fSets[2];
    YRKChartVDMA89->AddSeries(BarSeries);

    TYRKChartAxis* bottom = YRKChartVDMA89->BottomAxis();
    // Band p is centred on the whole number p. With six points the axis runs from -0.5 to 5.5,
    // which leaves half a band free at either end.
    bottom->SetMinMax(-0.5, cPointCount - 0.5);
    SetBandLabels();
    bottom->setGridLineVisible(false);
    YRKChartVDMA89->LeftAxis()->SetValuesFormat(QStringLiteral("#,##0"));
    YRKChartVDMA89->LeftAxis()->setTitleText(QStringLiteral("dB(A)"));

    connect(ActionLegend, &QAction::toggled, this,
            [this](bool On) { YRKChartVDMA89->SetLegendVisible(On); });
    connect(ActionValues, &QAction::toggled, this, [this] { PlaceValueMarks(); });
    connect(ActionUndoZoom, &QAction::triggered, this,
            [this] { YRKChartVDMA89->chart()->zoomReset(); });
    // Connected only after all marks exist, since PlaceValueMarks goes through the whole of
    // fMarks.
    connect(YRKChartVDMA89->chart(), &QChart::plotAreaChanged, this, [this] { PlaceValueMarks(); });
    connect(YRKChartVDMA89->LeftAxis(), &QValueAxis::rangeChanged, this,
            [this] { PlaceValueMarks(); });
    FCalcSourceRuler->OnAfterCalculate = [this](QObject*) { Refresh(); };
    // A graphics view receives its mouse events on the viewport, so the filter for panning sits
    // there and not on the chart widget.
    fPanSurface = YRKChartVDMA89->viewport();
    fPanSurface->installEventFilter(this);

    // ActionLegend was checked before its signal was connected, so the legend has to be switched
    // on here directly.
    YRKChartVDMA89->SetLegendVisible(true);
    Redraw();
    Scale(140);
    resize(YRKProcs::Scale(560), YRKProcs::Scale(400));
    // Comes after resize, which gives only the default size, so that a loaded size is not
    // overwritten.
    LoadPosAndSize();
}

// The source is a child object and is destroyed only after this destructor and the members are
// gone. Without the reset, a late notification would call Refresh on a partly destroyed window.
TFormVDMA89::~TFormVDMA89() {
    FCalcSourceRuler->OnAfterCalculate = nullptr;
}

// Null when nothing is linked or when the linked module is not a control valve document.
TCustomSCM3ControlValves* TFormVDMA89::GetSCM() const {
    return qobject_cast<TCustomSCM3ControlValves*>(FCalcSourceRuler->GetLinkedCalcModule());
}

// Refreshes at once instead of waiting for the next calculation. With a null document Refresh
// returns early, so the last bars stay.
void TFormVDMA89::LinkDocument(TCustomSCM3ControlValves* Document) {
    FCalcSourceRuler->SetLinkedCalcModule(Document);
    Refresh();
}

// The document is linked before show, so the window appears with its values already drawn. Null
// closes the window and releases the document.
void TFormVDMA89::ShowSpectrum(TCustomSCM3ControlValves* Document) {
    if (!Document) {
        close();
        FCalcSourceRuler->SetLinkedCalcModule(nullptr);
        return;
    }
    LinkDocument(Document);
    show();
    raise();
}

// Fixed upper end of the level axis in dB(A); 0 or less selects the automatic scale. The zoom is
// reset first, so that the reset cannot replace the range that ApplyScale sets. Checking an action
// does not emit triggered, so Scale is not entered again.
void TFormVDMA89::Scale(int32_t MaxDB) {
    YRKChartVDMA89->chart()->zoomReset();
    fScaleMax = std::max(0, MaxDB);
    for (QAction* action : {ActionScaleAuto, ActionScale100, ActionScale140, ActionScale180})
        if (action->data().toInt() == fScaleMax) action->setChecked(true);
    ApplyScale();
}

void TFormVDMA89::ApplyScale() {
    Extended top = fScaleMax;
    if (fScaleMax == 0) {
        // Automatic: room above the highest bar.
        Extended highest = 0;
        for (int s = 0; s < cSeriesCount; ++s)
            if (fShown[std::size_t(s)])
                for (int p = 0; p < cPointCount; ++p)
                    if (HasBar(s, p)) highest = std::max(highest, BarValue(s, p));
        // Ten percent of headroom, rounded up to the next ten: a highest bar of 87 gives 95.7 and
        // a top of 100, while 92 gives 101.2 and a top of 110. Without a bar above zero the axis
        // ends at 100.
        top = highest > 0 ? std::ceil(highest * 1.1L / 10) * 10 : 100;
    }
    YRKChartVDMA89->LeftAxis()->SetMinMax(0, top);
}

bool TFormVDMA89::SeriesShown(int Series) const {
    return Series >= 0 && Series < cSeriesCount && fShown[std::size_t(Series)];
}

QString TFormVDMA89::SeriesTitle(int Series) const {
    return Series >= 0 && Series < cSeriesCount ? fSets[std::size_t(Series)]->label() : QString();
}

// The one test for a drawable value: valid indexes, series switched on, value available. BarValue,
// ValueMark and Redraw rely on it for their array access and for the gaps.
bool TFormVDMA89::HasBar(int Series, int Point) const {
    return SeriesShown(Series) && Point >= 0 && Point < cPointCount &&
           MathUtil::IsAvail(fValues[std::size_t(Series)][std::size_t(Point)]);
}

// Returns undefined rather than 0 for a missing bar, so that callers can tell a gap from a level
// of zero.
Extended TFormVDMA89::BarValue(int Series, int Point) const {
    return HasBar(Series, Point) ? fValues[std::size_t(Series)][std::size_t(Point)]
                                 : MathUtil::NA();
}

QString TFormVDMA89::ValueMark(int Series, int Point) const {
    // HasBar also checks the range of Series, so it has to come before the access to cLooks below.
    if (!ActionValues->isChecked() || !HasBar(Series, Point)) return QString();
    return Rtl::FormatFloat(QLatin1String(cLooks[Series].Format), BarValue(Series, Point));
}

// Changes only the stored state; the bars stay on screen until the next Redraw. S is not checked.
void TFormVDMA89::SwitchOff(int S) {
    fShown[std::size_t(S)] = false;
    fValues[std::size_t(S)].fill(0);
}

// The total decides on the whole series: if it is missing, unused or undefined, the series is
// switched off even when single bands have values. Index 0 takes the total and band b goes to b +
// 1, so 500 Hz lands at 1 and 8 kHz at 5, matching SetBandLabels.
void TFormVDMA89::FillSeries(int S, const TCalcParameter* Total,
                             const std::array<const TCalcParameter*, 5>& Bands) {
    const Extended total = Total && Total->GetIsUsed() ? ShownValue(Total) : MathUtil::NA();
    if (MathUtil::IsNA(total)) {
        SwitchOff(S);
        return;
    }
    fShown[std::size_t(S)] = true;
    auto& values = fValues[std::size_t(S)];
    values[0] = total;
    // A band without a value gets no bar; the total stays.
    for (std::size_t b = 0; b < Bands.size(); ++b)
        values[b + 1] = ShownValue(Bands[b]);
}

// Without a document nothing changes, and the last spectrum stays visible.
void TFormVDMA89::Refresh() {
    TCustomSCM3ControlValves* scm = GetSCM();
    if (!scm) return;
    if (const TCalcParameter* h = scm->Geth())
        setWindowTitle(Tr("Schallspektrum") + u' ' + h->GetShortCaption() + QStringLiteral(" = ") +
                       Rtl::FormatFloat(QStringLiteral("##0.0#"), h->GetCalcValue()) + u'%');
    // Without a phase switch the document counts as liquid.
    const auto phase = TEPhase(scm->Phase() ? scm->Phase()->GetSwitchStatus() : phLiquid);
    const TInternalLevel level =
        LevelOf(phase, Status(scm->GetNoiseNormLiquid()), Status(scm->GetNoiseNormGas()));
    // All series are switched off and redrawn, otherwise the spectrum of the previously selected
    // standard would remain.
    if (level == TInternalLevel::None) {
        for (int s = 0; s < cSeriesCount; ++s)
            SwitchOff(s);
        Redraw();
        return;
    }
    // A fixed scale is raised to 180 on each refresh with this level, also after the user has
    // picked 100 or 140. The automatic scale is left alone, because Redraw adapts it to the new
    // values.
    if (level == TInternalLevel::Lpi && fScaleMax != 0) Scale(180);
    const TCalcParameter* internal = level == TInternalLevel::Lpi
                                         ? static_cast<const TCalcParameter*>(scm->GetLpi())
                                         : scm->GetLwi();
    const TCalcParameter* const totals[cSeriesCount] = {internal, scm->GetLwAa(), scm->GetLpAa()};
    // The legend takes the short captions of the items, so the first series is named after the
    // internal level in use.
    for (int s = 0; s < cSeriesCount; ++s)
        if (totals[s]) fSets[std::size_t(s)]->setLabel(totals[s]->GetShortCaption());
    FillSeries(0, internal,
               {scm->GetLwi0500(), scm->GetLwi1000(), scm->GetLwi2000(), scm->GetLwi4000(),
                scm->GetLwi8000()});
    FillSeries(1, scm->GetLwAa(),
               {scm->GetLwAa0500(), scm->GetLwAa1000(), scm->GetLwAa2000(), scm->GetLwAa4000(),
                scm->GetLwAa8000()});
    FillSeries(2, scm->GetLpAa(),
               {scm->GetLpAa0500(), scm->GetLpAa1000(), scm->GetLpAa2000(), scm->GetLpAa4000(),
                scm->GetLpAa8000()});
    Redraw();
}

// The sets are removed with take, which leaves them alive for the next append; remove would delete
// them and leave dangling pointers in fSets.
void TFormVDMA89::Redraw() {
    // Qt Charts cannot hide one set of a bar series: a set that is off is
    // taken out, so that the others share the band.
    for (QBarSet* set : BarSeries->barSets())
        BarSeries->take(set);
    // Appending in index order keeps the bars of a band in the order that PlaceValueMarks counts
    // on. A missing value becomes a bar of height 0, and its mark stays hidden.
    for (int s = 0; s < cSeriesCount; ++s) {
        QBarSet* set = fSets[std::size_t(s)];
        for (int p = 0; p < cPointCount; ++p)
            set->replace(p, HasBar(s, p) ? double(BarValue(s, p)) : 0.0);
        if (fShown[std::size_t(s)]) BarSeries->append(set);
    }
    ApplyScale();
    // Called explicitly, because new values can leave the axis range unchanged and then no
    // rangeChanged signal arrives.
    PlaceValueMarks();
}

void TFormVDMA89::PlaceValueMarks() {
    // Changes of the plot area or axis also call this method; the guard ends such a nested call,
    // and the rollback clears it on every way out.
    if (fPlacing) return;
    const QScopedValueRollback<bool> placing(fPlacing, true);
    QChart* chart = YRKChartVDMA89->chart();
    const QRectF plot = chart->plotArea();
    int shownCount = 0;
    for (bool shown : fShown)
        shownCount += shown ? 1 : 0;
    int shownIndex = 0;
    for (int s = 0; s < cSeriesCount; ++s) {
        const bool shown = fShown[std::size_t(s)];
        for (int p = 0; p < cPointCount; ++p) {
            QGraphicsSimpleTextItem* mark = fMarks[std::size_t(s)][std::size_t(p)];
            const QString text = ValueMark(s, p);
            if (text.isEmpty() || !shown) {
                mark->hide();
                continue;
            }
            // The bars of a band sit side by side within its share.
            const double width = cBarWidth / shownCount;
            // Centre of this series' bar. With two series shown each bar is 0.3 wide, so in band 1
            // the centres lie at 0.85 and 1.15. The division by shownCount is reached only for a
            // shown series, so the count is at least 1.
            const double x = p - cBarWidth / 2 + (shownIndex + 0.5) * width;
            const QPointF top = chart->mapToPosition(QPointF(x, double(BarValue(s, p))), BarSeries);
            mark->setText(text);
            const QRectF box = mark->boundingRect();
            QPointF at(top.x() - box.width() / 2, top.y() - box.height() - 2);
            // Near the upper edge the number moves down over its bar instead of leaving the plot.
            at.setY(std::max(at.y(), plot.top()));
            mark->setPos(at);
            // Y grows downwards, so a bar that ends above the plot, such as 120 on a scale up to
            // 100, loses its number. The lower limit keeps a bar end at or just below the bottom
            // edge from hiding it.
            mark->setVisible(plot.contains(QPointF(top.x(), std::min(top.y(), plot.bottom()))));
        }
        // Only shown series take a place in the band, so the index must not advance for one that
        // is off.
        if (shown) ++shownIndex;
    }
}

// Dragging with the right button moves the chart vertically. Handled events return true and stop
// here; other buttons and events go on to the base class.
bool TFormVDMA89::eventFilter(QObject* Watched, QEvent* Event) {
    // The window also filters the events of the whole application.
    if (!fPanSurface || Watched != fPanSurface) return TFormFluvon::eventFilter(Watched, Event);
    const QEvent::Type type = Event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return TFormFluvon::eventFilter(Watched, Event);
    const auto* mouse = static_cast<const QMouseEvent*>(Event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::RightButton) break;
        fPanY = qRound(mouse->position().y());
        return true;
    case QEvent::MouseMove:
        // A negative fPanY means that no drag is in progress.
        if (fPanY < 0 || !(mouse->buttons() & Qt::RightButton)) break;
        // Scrolls by the distance since the last event, not since the press: from 100 to 110 is a
        // step of 10. That is why fPanY is updated after each move.
        YRKChartVDMA89->chart()->scroll(0, qRound(mouse->position().y()) - fPanY);
        fPanY = qRound(mouse->position().y());
        return true;
    case QEvent::MouseButtonRelease:
        if (mouse->button() != Qt::RightButton || fPanY < 0) break;
        fPanY = -1;
        return true;
    default:
        break;
    }
    return TFormFluvon::eventFilter(Watched, Event);
}

void TFormVDMA89::SetBandLabels() {
    const QString texts[cPointCount] = {Tr("Gesamt"),           QStringLiteral("500Hz"),
                                        QStringLiteral("1kHz"), QStringLiteral("2kHz"),
                                        QStringLiteral("4kHz"), QStringLiteral("8kHz")};
    // The positions 0 to 5 are the indexes of fValues. Only the word for the total is translated.
    QList<std::pair<double, QString>> labels;
    for (int p = 0; p < cPointCount; ++p)
        labels.append({double(p), texts[p]});
    YRKChartVDMA89->BottomAxis()->SetFixedLabels(labels);
}

void TFormVDMA89::changeEvent(QEvent* Event) {
    TFormFluvon::changeEvent(Event);
    if (Event->type() != QEvent::LanguageChange) return;
    // The search includes nested children and so reaches the entries inside the menus. The fixed
    // dB(A) scales carry no source text and are passed over.
    for (QAction* action : findChildren<QAction*>()) {
        const QVariant source = action->property(cSourceText);
        if (source.isValid()) action->setText(Rtl::Translate(source.toString()));
    }
    SetBandLabels();
    // Rebuilds the window title and the series captions, which are not actions and so are not
    // covered by the loop.
    Refresh();
}

void TFormVDMA89::resizeEvent(QResizeEvent* Event) {
    TFormFluvon::resizeEvent(Event);
    // The marks have fixed positions in the chart and do not follow its layout on their own.
    PlaceValueMarks();
}
