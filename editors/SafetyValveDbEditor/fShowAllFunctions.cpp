/*
 * Draws up to four function curves in a two-by-two grid of charts inside a scroll area. One
 * regression document and one calculation source serve all the charts: Init picks a slot, loads a
 * function description into the document, and FillActive copies the computed points into that
 * slot's line series. Axis titles and the top margin arrive by another path, as the document
 * reports changed items to DataChange, which writes to the slot in fActive. Hence fActive has to
 * be set before the document is touched. Calling Init again for the same slot replaces its curve.
 */
#include "editors/SafetyValveDbEditor/fShowAllFunctions.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/PointSeries.h"
#include "modules/regression/SCMRegression.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <algorithm>
#include <cmath>

namespace {

QString T(const char* Text) {
    return Rtl::Translate(QString::fromLatin1(Text));
}

// A null item matches no name, so DataChange can be called without a field and then does nothing.
bool Named(const TCalcItem* Item, const char* Name) {
    return Item && Item->Name().compare(QLatin1String(Name), Qt::CaseInsensitive) == 0;
}

// Copies only how a parameter is presented (captions, quantity, unit), not its value. If either
// side is null the target keeps what it had, so Init may be given no axis parameter.
void TakeParameter(tVarQuantityParameter* Item, const TCalcParameter* Parameter) {
    if (!Item || !Parameter) return;
    Item->SetCaption(Parameter->GetCaption());
    Item->SetShortCaption(Parameter->GetShortCaption());
    Item->SetCalcQuantity(Parameter->GetCalcQuantity());
    Item->SetCalcUnitNo(Parameter->GetCalcUnitNo());
}

// Yields the suffix of an axis title with its leading space, for example " [bar]" for a unit named
// bar. The item must not be null.
QString Unit(const TCalcParameter* Item) {
    return QStringLiteral(" [") + Item->GetCalcUnitName() + u']';
}

} // namespace

TFormShowAllFunctions::TFormShowAllFunctions(QWidget* AOwner) : TFormFluvon(AOwner) {
    setObjectName(QStringLiteral("FormShowAllFunctions"));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    setMinimumSize(480, 360);
    resize(900, 760);
    // There may be no primary screen, in which case the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    fSCMRegression = new TSCMRegression(this);
    fSCMRegression->setObjectName(QStringLiteral("SCMRegression1"));
    fSCMRegression->SetSuppressAutosave(true);
    fSCMRegression->SetActive(true);
    fCalcSource = new TCalcSource(this);
    fCalcSource->setObjectName(QStringLiteral("CalcSource1"));
    // Set before the source is linked, so that no change reported from the linking onwards is
    // missed.
    fCalcSource->OnAfterDataChange = [this](QObject*, TCalcItem* Field) { DataChange(Field); };
    fCalcSource->SetLinkedCalcModule(fSCMRegression);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    fScrollBox = new QScrollArea(this);
    fScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    // ScrollBoxResize derives the columns from the viewport width, so the content is never wider
    // than the view and only vertical scrolling is needed.
    fScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fContent = new QWidget;
    fContent->setObjectName(QStringLiteral("ScrollBoxContent"));
    // The scroll area takes ownership of the content widget but does not resize it, since
    // widgetResizable is left off; ScrollBoxResize sets its size.
    fScrollBox->setWidget(fContent);
    layout->addWidget(fScrollBox, 1);
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("PanelBottom"));
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(6, 4, 6, 4);
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), bottom);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    layout->addWidget(bottom);

    for (int32_t i = 0; i < cSlots; ++i) {
        TSlot& s = fSlots[i];
        s.Chart = new TYRKChart(fContent);
        s.Chart->setObjectName(QStringLiteral("Chart%1").arg(i + 1));
        s.Chart->SetLegendVisible(false);
        s.Chart->BottomAxis()->setTitleText(T("Parameter x"));
        s.Chart->BottomAxis()->SetValuesFormat(QStringLiteral("#,##0.0##"));
        s.Chart->LeftAxis()->setTitleText(T("Parameter y"));
        s.Chart->LeftAxis()->SetValuesFormat(QStringLiteral("#,##0.0#"));
        s.Function = new QLineSeries(s.Chart);
        s.Function->setName(T("Funktion"));
        s.MeasuredValues = new QScatterSeries(s.Chart);
        s.MeasuredValues->setName(T("Messwerte"));
        s.MeasuredValues->setMarkerSize(7);
        s.Chart->AddSeries(s.Function);
        s.Chart->AddSeries(s.MeasuredValues);
        // The fit buttons serve measured values; every curve here is given
        // by its coefficients, so the bar stays hidden.
        s.ToolBar = new QToolBar(s.Chart);
        s.ToolBar->setObjectName(QStringLiteral("ToolBar%1").arg(i + 1));
        for (const char* caption : {"Spline", " 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ",
                                    " 8 ", " 9 ", "Ex", "Lg", "Pot", "y-log"})
            s.ToolBar->addAction(QString::fromLatin1(caption));
        s.ToolBar->hide();
        // A chart stays hidden until Init is called for its slot, so unused slots leave an empty
        // cell.
        s.Chart->hide();
    }
    // The first chart shows the document's measured values as it starts.
    QList<QPointF> points;
    for (const TPointSeries::TPoint& p : fSCMRegression->MeasuredValues()->Points())
        points.append(QPointF(double(p.X), double(p.Y)));
    fSlots[0].MeasuredValues->replace(points);
    ScrollBoxResize();
}

// The callback is cut first because it calls into this window, which is already being destroyed.
// The source is then deleted explicitly, so it goes before the document it is linked to; the
// document itself is left to QObject's parent ownership.
TFormShowAllFunctions::~TFormShowAllFunctions() {
    fCalcSource->OnAfterDataChange = nullptr;
    delete fCalcSource;
    fCalcSource = nullptr;
}

void TFormShowAllFunctions::Init(const QString& Title, int32_t ChartNo,
                                 const tCustomFunctionDescription* Description,
                                 const TCalcParameter* xParameter, const TCalcParameter* yParameter,
                                 uint8_t SourceType) {
    // A rejected number returns before the title, the cursor or a chart has been changed.
    if (ChartNo < 0 || ChartNo > 8) return;
    // Must precede every change to the document, because DataChange looks up its target chart
    // through fActive. For example 3 selects the fourth chart, while 6 selects the first.
    fActive = ChartNo < cSlots ? ChartNo : 0;
    TSlot& slot = fSlots[fActive];
    slot.Chart->show();
    if (SourceType == 2)
        slot.Chart->LeftAxis()->SetMinMax(0, 1);
    else
        slot.Chart->LeftAxis()->SetAutomatic(true);
    slot.Chart->BottomAxis()->SetAutomatic(true);
    // The cursor found here is put back by the second lambda below, also when loading the function
    // throws.
    const Qt::CursorShape cursor = CompCalcLink::ScreenCursor();
    CompCalcLink::SetScreenCursor(Qt::WaitCursor);
    setWindowTitle(Title);
    TSCMRegression& d = *fSCMRegression;
    CompCalcLink::TryFinally(
        [&] {
            {
                // The scope ends before FillActive runs, so the series is computed from a document
                // whose update is complete rather than from a half-filled one.
                TModuleUpdateScope bracket(&d, true);
                // Clears what the previous curve left behind; one document is reused for all
                // slots, so the input mode, the axes and the function are all set again after it.
                d.Storno();
                d.InputOf()->SetSwitchStatus(ioCoefficiants);
                TakeParameter(d.y(), yParameter);
                TakeParameter(d.x(), xParameter);
                d.TakeFunction(Description);
            }
            FillActive();
        },
        [&] { CompCalcLink::SetScreenCursor(cursor); });
    ScrollBoxResize();
}

// Samples the document's current function into a temporary series and hands the points to the
// active chart. It relies on Init having finished loading the function.
void TFormShowAllFunctions::FillActive() {
    TSlot& slot = fSlots[fActive];
    TPointSeries curve;
    fSCMRegression->FillSeries(&curve, 101);
    QList<QPointF> points;
    points.reserve(curve.Count());
    for (const TPointSeries::TPoint& p : curve.Points())
        points.append(QPointF(double(p.X), double(p.Y)));
    slot.Function->replace(points);
    // The axes are refreshed after the points are replaced, as their automatic range depends on
    // the new points.
    slot.Chart->RefreshAutomaticAxes();
    slot.Chart->SetAxisValues(slot.Chart->BottomAxis(), true);
}

// Carries changes of three document items over to the active chart; any other item is ignored.
// Slots that are not active keep the titles of their own curve.
void TFormShowAllFunctions::DataChange(TCalcItem* Field) {
    TSlot& slot = fSlots[fActive];
    TSCMRegression& d = *fSCMRegression;
    if (Named(Field, "x")) {
        slot.Chart->BottomAxis()->setTitleText(d.x()->GetHint(ahAuto) + Unit(d.x()));
    } else if (Named(Field, "y")) {
        // The short caption is preferred for the y axis, and the full caption stands in when it is
        // empty.
        const QString symbol = d.y()->GetShortCaption();
        slot.Chart->LeftAxis()->setTitleText((symbol.isEmpty() ? d.y()->GetCaption() : symbol) +
                                             Unit(d.y()));
    } else if (Named(Field, "InputOf")) {
        const bool measured = d.InputOf()->GetSwitchStatus() == ioMeasuredValues;
        slot.ToolBar->setVisible(measured);
        const int32_t height = slot.Chart->height();
        // Reserves the height of the tool bar as a whole percentage of the chart, plus one. A bar
        // of 30 in a chart of 337 gives 8.9, rounded to 9, plus 1 is 10 percent, hence a margin of
        // 33. Without measured values the share is 1 percent, here 3, and the font-based minimum
        // below usually decides. The height test avoids dividing by zero.
        int32_t percent = 1;
        if (measured && height > 0)
            percent = int32_t(std::lround(double(slot.ToolBar->height()) / height * 100)) + 1;
        QMargins margins = slot.Chart->chart()->margins();
        // At least room for the upper half of the top axis label.
        margins.setTop(
            std::max(percent * height / 100, slot.Chart->fontMetrics().height() / 2 + 2));
        slot.Chart->chart()->setMargins(margins);
    }
}

// Integer division keeps the grid within the view: a width of 901 gives columns of 450 and rows of
// 337, so the content is 900 by 674 and one pixel stays free. Hidden charts are placed too, so
// they are already in position when Init shows them.
void TFormShowAllFunctions::ScrollBoxResize() {
    const int32_t width = fScrollBox->viewport()->width();
    const int32_t column = width / 2;
    const int32_t row = column * 3 / 4;
    for (int32_t i = 0; i < cSlots; ++i)
        fSlots[i].Chart->setGeometry((i % 2) * column, (i / 2) * row, column, row);
    // The two rows counted here match cSlots = 4; with more slots the lower rows would lie outside
    // the content.
    fContent->resize(2 * column, 2 * row);
}

void TFormShowAllFunctions::resizeEvent(QResizeEvent* Event) {
    TFormFluvon::resizeEvent(Event);
    ScrollBoxResize();
}

// Places the charts again on showing, because the viewport width seen by the constructor is that
// of a layout not yet applied.
void TFormShowAllFunctions::showEvent(QShowEvent* Event) {
    TFormFluvon::showEvent(Event);
    ScrollBoxResize();
}
