/*
 * Shows a regression curve and its measured points in a chart window, using a regression document
 * that the form creates for itself. Init loads a stored function into that document. A calculation
 * source linked to the document then drives the display through two callbacks: after a calculation
 * the curve is sampled and the points are copied again, and after a change of an item the axis
 * titles, tool buttons and top margin follow it. Both callbacks use the series, axes and buttons,
 * so the constructor builds those before it links the source.
 */
#include "modules/regression/fShowFunction.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Dialogs.h"
#include "base/rtl/Translate.h"
#include "core/database/UDBInterface.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/PointSeries.h"
#include "modules/regression/SCMRegression.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>

#include <cmath>

using MathUtil::IsAvail;

namespace {

// These texts are both the button captions and the keys of fButtons, so changing one changes the
// lookup as well.
const QString cSplineButton = QStringLiteral("Spline");
const QString cExButton = QStringLiteral("Ex");
const QString cLgButton = QStringLiteral("Lg");
const QString cPotButton = QStringLiteral("Pot");
const QString cYLogButton = QStringLiteral("y-log");

// The spaces belong to the key: degree 3 gives " 3 ", so a lookup has to go through this function
// rather than use the bare digit.
QString LevelButton(int32_t Degree) {
    return QStringLiteral(" %1 ").arg(Degree);
}

// A diagonal cross, the mark of a measured point.
QImage DiagonalCross() {
    // Nine pixels square, the same as the marker size set on the measured series; change both
    // together.
    QImage image(9, 9, QImage::Format_ARGB32_Premultiplied);
    // An image created from a size alone has undefined pixels, so it must be cleared before the
    // strokes are drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(QPointF(1, 1), QPointF(8, 8));
    painter.drawLine(QPointF(1, 8), QPointF(8, 1));
    return image;
}

// Items are told apart by name, not by pointer, and case is ignored. A null item matches no name.
bool Named(const TCalcItem* Item, const char* Name) {
    return Item && Item->Name().compare(QLatin1String(Name), Qt::CaseInsensitive) == 0;
}

// With either side null the item keeps its present captions, quantity and unit, so a caller may
// leave a parameter out.
void TakeParameter(tVarQuantityParameter* Item, const TCalcParameter* Parameter) {
    if (!Item || !Parameter) return;
    Item->SetCaption(Parameter->GetCaption());
    Item->SetShortCaption(Parameter->GetShortCaption());
    Item->SetCalcQuantity(Parameter->GetCalcQuantity());
    Item->SetCalcUnitNo(Parameter->GetCalcUnitNo());
}

// Joins hint and unit name: a hint "Flow" with the unit "l/s" gives "Flow [l/s]".
QString AxisTitle(const TCalcParameter* Item) {
    return Item->GetHint(ahAuto) + QStringLiteral(" [") + Item->GetCalcUnitName() + u']';
}

} // namespace

TFormShowFunction::TFormShowFunction(QWidget* AOwner) : TFormFluvon(AOwner) {
    setObjectName(QStringLiteral("FormShowFunction"));
    // Only the system menu in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    setMinimumSize(400, 300);
    resize(624, 442);
    // Needs the size set just above. At 624 x 442 the centre of rect() is (311, 220), so an
    // available area centred at (959, 519) puts the window at (648, 299). Without a primary screen
    // the position is left alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    fSCMRegression1 = new TSCMRegression(this);
    fSCMRegression1->setObjectName(QStringLiteral("SCMRegression1"));
    fSCMRegression1->SetSuppressAutosave(true);
    fSCMRegression1->SetActive(true);
    fCalcSource = new TCalcSource(this);
    fCalcSource->setObjectName(QStringLiteral("CalcSource1"));

    fChart = new TYRKChart(this);
    fChart->setObjectName(QStringLiteral("Chart"));
    fChart->chart()->setTitle(QString());
    fChart->SetLegendVisible(false);
    fChart->BottomAxis()->setTitleText(Rtl::Translate(QStringLiteral("Parameter x")));
    fChart->BottomAxis()->SetValuesFormat(QStringLiteral("#,##0.0##"));
    fChart->LeftAxis()->setTitleText(Rtl::Translate(QStringLiteral("Parameter y")));
    fChart->LeftAxis()->SetValuesFormat(QStringLiteral("#,##0.0########"));

    fSeriesFunction = new QLineSeries(this);
    fSeriesFunction->setName(Rtl::Translate(QStringLiteral("Funktion")));
    QPen pen = fSeriesFunction->pen();
    pen.setWidth(2);
    fSeriesFunction->setPen(pen);
    fSeriesMeasuredValues = new QScatterSeries(this);
    fSeriesMeasuredValues->setName(Rtl::Translate(QStringLiteral("Messwerte")));
    fSeriesMeasuredValues->setLightMarker(DiagonalCross());
    fSeriesMeasuredValues->setMarkerSize(9);
    fSeriesSelected = new QScatterSeries(this);
    fSeriesSelected->setName(Rtl::Translate(QStringLiteral("Selektiert")));
    fSeriesSelected->setColor(QColor(192, 192, 192));
    fSeriesSelected->setPointLabelsVisible(true);
    for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(fSeriesFunction),
                                    static_cast<QAbstractSeries*>(fSeriesMeasuredValues),
                                    static_cast<QAbstractSeries*>(fSeriesSelected)})
        fChart->AddSeries(series);
    // Legend markers exist only for series already in the chart, so this has to follow AddSeries.
    for (QLegendMarker* marker : fChart->chart()->legend()->markers(fSeriesSelected))
        marker->setVisible(false);

    CreateToolBar();

    fPanelBottom = new QWidget(this);
    fPanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    fPanelBottom->setFixedHeight(37);
    auto* panelLayout = new QHBoxLayout(fPanelBottom);
    panelLayout->setContentsMargins(6, 4, 6, 4);
    panelLayout->addStretch(1);
    fButtonOK = new QPushButton(QStringLiteral("OK"), fPanelBottom);
    fButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    fButtonOK->setDefault(true);
    panelLayout->addWidget(fButtonOK);
    // OK also ends with mrCancel, so the dialog result does not tell a caller that something was
    // accepted.
    connect(fButtonOK, &QPushButton::clicked, this, [this] { done(int(mrCancel)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fChart, 1);
    layout->addWidget(fPanelBottom);

    fCalcSource->OnAfterCalculate = [this](QObject* Sender) { CalcSourceAfterCalculate(Sender); };
    fCalcSource->OnAfterDataChange = [this](QObject* Sender, TCalcItem* Field) {
        CalcSourceAfterDataChange(Sender, Field);
    };
    // Linked only after both handlers are set and the chart and buttons exist, so a callback
    // during linking finds everything it touches.
    fCalcSource->SetLinkedCalcModule(fSCMRegression1);
    FormCreate();
}

// The handlers capture this, so they are cleared before the source is deleted. The document stays
// a child of the form and is destroyed later, with the remaining children.
TFormShowFunction::~TFormShowFunction() {
    // The source leaves the document before either goes.
    fCalcSource->OnAfterCalculate = nullptr;
    fCalcSource->OnAfterDataChange = nullptr;
    // Deleting a child removes it from its parent's list, so the form does not delete it a second
    // time.
    delete fCalcSource;
    fCalcSource = nullptr;
}

void TFormShowFunction::CreateToolBar() {
    // The toolbar is a child of the chart and lies over its top left corner outside any layout;
    // SetChartMargins keeps the plot clear of it.
    fToolBarQuick = new QToolBar(fChart);
    fToolBarQuick->setObjectName(QStringLiteral("ToolBarQuick"));
    fToolBarQuick->setMovable(false);
    fFitGroup = new QActionGroup(this);
    // At most one fit is shown as current.
    fFitGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // The untranslated caption becomes the key in fButtons; only the hint is translated. With
    // InGroup false the button is checked independently of the fits, as y-log must be.
    const auto add = [this](const QString& Caption, const QString& Hint, bool InGroup) {
        auto* action = new QAction(Caption, this);
        action->setCheckable(true);
        action->setToolTip(Rtl::Translate(Hint));
        if (InGroup) fFitGroup->addAction(action);
        fToolBarQuick->addAction(action);
        fButtons[Caption] = action;
    };
    add(cSplineButton, QStringLiteral("Spline-Funktion"), true);
    for (int32_t degree = 1; degree <= 9; ++degree)
        add(LevelButton(degree), QStringLiteral("Polynom %1. Grad").arg(degree), true);
    add(cExButton, QStringLiteral("Exponential-Funktion"), true);
    add(cLgButton, QStringLiteral("Logarithmus-Funktion"), true);
    add(cPotButton, QStringLiteral("Potenz-Funktion"), true);
    fToolBarQuick->addSeparator();
    add(cYLogButton, QStringLiteral("y-Werte logarithmisch auswerten"), false);
    fToolBarQuick->move(0, 0);
    fToolBarQuick->adjustSize();
}

// Gives null for an unknown caption, whereas the at() lookups in CalcSourceAfterDataChange throw.
QAction* TFormShowFunction::ToolButton(const QString& Caption) const {
    const auto it = fButtons.find(Caption);
    return it == fButtons.end() ? nullptr : it->second;
}

// Passes the items through the change handler by hand, so the initial display uses the same code
// as later changes. The curve itself is not sampled here.
void TFormShowFunction::FormCreate() {
    ShowMeasuredValues();
    // The window starts showing the document as it stands.
    for (TCalcItem* item : {static_cast<TCalcItem*>(fSCMRegression1->x()),
                            static_cast<TCalcItem*>(fSCMRegression1->y()),
                            static_cast<TCalcItem*>(fSCMRegression1->Automatic()),
                            static_cast<TCalcItem*>(fSCMRegression1->yAxisLog()),
                            static_cast<TCalcItem*>(fSCMRegression1->RegressionType()),
                            static_cast<TCalcItem*>(fSCMRegression1->InputOf())})
        CalcSourceAfterDataChange(fCalcSource, item);
}

void TFormShowFunction::Init(const QString& Title, const tCustomFunctionDescription* Description,
                             const TCalcParameter* xParameter, const TCalcParameter* yParameter) {
    // The cursor found on entry is restored at the end, so a wait cursor set by the caller
    // survives.
    const Qt::CursorShape cursor = CompCalcLink::ScreenCursor();
    CompCalcLink::SetScreenCursor(Qt::WaitCursor);
    setWindowTitle(Title);
    TSCMRegression& d = *fSCMRegression1;
    const auto body = [&] {
        TModuleUpdateScope bracket(&d, true);
        // Comes before the settings below, so nothing it resets can undo them.
        d.Storno();
        d.InputOf()->SetSwitchStatus(ioCoefficiants);
        TakeParameter(d.y(), yParameter);
        TakeParameter(d.x(), xParameter);
        d.TakeFunction(Description);
    };
    // The update bracket closes when the body returns, so the curve is sampled from the completed
    // settings. The second part also runs when the body throws, which brings the chart in line
    // with the document and restores the cursor.
    CompCalcLink::TryFinally([&] { body(); },
                             [&] {
                                 CalcSourceAfterCalculate(fCalcSource);
                                 CompCalcLink::SetScreenCursor(cursor);
                             });
}

// Points lacking x or y are dropped: (1, 2), (3, undefined), (4, 5) become two chart points, so a
// chart index need not equal the point's number. An empty source clears the series.
void TFormShowFunction::CopyPoints(const TPointSeries& From, QScatterSeries* To) {
    QList<QPointF> points;
    points.reserve(From.Count());
    for (const TPointSeries::TPoint& p : From.Points())
        if (IsAvail(p.X) && IsAvail(p.Y)) points.append(QPointF(double(p.X), double(p.Y)));
    To->replace(points);
}

void TFormShowFunction::ShowMeasuredValues() {
    CopyPoints(*fSCMRegression1->MeasuredValues(), fSeriesMeasuredValues);
}

void TFormShowFunction::CalcSourceAfterCalculate(QObject* /*Sender*/) {
    TPointSeries curve;
    // 101 points make 100 equal steps: a range of 0 to 50 is sampled every 0.5. If no points come
    // back, the replace below clears the old line.
    fSCMRegression1->FillSeries(&curve, 101);
    QList<QPointF> points;
    points.reserve(curve.Count());
    for (const TPointSeries::TPoint& p : curve.Points())
        points.append(QPointF(double(p.X), double(p.Y)));
    fSeriesFunction->replace(points);
    ShowMeasuredValues();
    // Last, so that the automatic axes are worked out from the new curve and the new points
    // together.
    fChart->RefreshAutomaticAxes();
}

void TFormShowFunction::CalcSourceAfterDataChange(QObject* /*Sender*/, TCalcItem* Field) {
    TSCMRegression& d = *fSCMRegression1;
    if (Named(Field, "x")) {
        fChart->BottomAxis()->setTitleText(AxisTitle(d.x()));
    } else if (Named(Field, "y")) {
        fChart->LeftAxis()->setTitleText(AxisTitle(d.y()));
    } else if (Named(Field, "Automatic")) {
        // Automatic locks every button, y-log included, not just the fits.
        const bool enabled = !d.Automatic()->GetChecked();
        for (const auto& [caption, action] : fButtons)
            action->setEnabled(enabled);
    } else if (Named(Field, "yAxisLog")) {
        // Only mirrors the document's state; the button is not in the fit group, so the checked
        // fit stays.
        fButtons.at(cYLogButton)->setChecked(d.yAxisLog()->GetChecked());
    } else if (Named(Field, "RegressionType") || Named(Field, "Level")) {
        QAction* pressed = nullptr;
        bool release = false;
        switch (d.RegressionType()->GetSwitchStatus()) {
        case rtPolynomial: {
            const Extended level = d.Level()->GetValue();
            // Availability and upper limit are tested before rounding, so an undefined or huge
            // level never reaches the integer conversion. A level of 2.6 rounds to 3 and selects "
            // 3 "; 9.6 passes the test but rounds to 10 and selects nothing.
            if (IsAvail(level) && level < 10) {
                const auto degree = int32_t(std::lround(double(level)));
                if (degree >= 1 && degree <= 9)
                    pressed = fButtons.at(LevelButton(degree));
                else if (degree == 0)
                    release = true;
            }
            break;
        }
        case rtSpline:
            pressed = fButtons.at(cSplineButton);
            break;
        case rtExponential:
            pressed = fButtons.at(cExButton);
            break;
        case rtLogarithmic:
            pressed = fButtons.at(cLgButton);
            break;
        case rtPower:
            pressed = fButtons.at(cPotButton);
            break;
        default:
            break;
        }
        // The group is exclusive, so checking one fit unchecks the previous one.
        if (pressed) pressed->setChecked(true);
        // Degree 0, a constant, has no button, so the whole group is released; the optional
        // exclusive policy permits a group with nothing checked.
        if (release)
            for (QAction* action : fFitGroup->actions())
                action->setChecked(false);
    } else if (Named(Field, "InputOf")) {
        // Visibility is set before the margin is computed, because SetChartMargins depends on it.
        fToolBarQuick->setVisible(d.InputOf()->GetSwitchStatus() == ioMeasuredValues);
        SetChartMargins();
    }
}

void TFormShowFunction::SetChartMargins() {
    fTopMarginPercent = 1;
    const int32_t chartHeight = fChart->height();
    // isHidden reflects the setVisible call even while the window is not yet shown, when isVisible
    // would still be false. The height test also prevents a division by zero.
    if (!fToolBarQuick->isHidden() && chartHeight > 0)
        fTopMarginPercent =
            int32_t(std::lround(double(fToolBarQuick->height()) / chartHeight * 100)) + 1;
    QMargins margins = fChart->chart()->margins();
    // The percentage is turned back into pixels. A toolbar 30 high on a chart 400 high gives 7.5,
    // rounded to 8, plus 1 is 9 percent, hence 36 pixels; the added percent makes up for rounding
    // down. With the toolbar hidden, 1 percent gives 4 pixels.
    margins.setTop(fTopMarginPercent * chartHeight / 100);
    fChart->chart()->setMargins(margins);
}
