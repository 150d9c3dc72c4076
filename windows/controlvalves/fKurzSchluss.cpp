/*
 * Runs a dialog in which up to three operating points of a control valve, their curves and the
 * short-circuit flow are edited as numbers or by dragging chart markers. The number fields hold
 * the working values, while the document behind SCM() holds the accepted ones. An edit passes
 * through ApplyChanges: CheckInputs corrects the fields and fits the curves, ReCalculate writes
 * them to the document, UpdateValues reads the result back and ShowCurves redraws. SetSCM must
 * come first, because it takes the snapshot for Restore and switches the history off until done()
 * puts it back. fLoading marks phases in which the program itself fills fields, so that their
 * handlers stay quiet.
 */
#include "windows/controlvalves/fKurzSchluss.h"

#include "base/controls/NumEdit.h"
#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/hostedservice/FQVirtualUI_SDK.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/qor/MiscFunc.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/print/FQPrintManager.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "windows/controlvalves/UPQCharacteristics.h"
#include "windows/controlvalves/fEditCVCurvesValveData.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>

#include <algorithm>
#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// The item names of qm, p1 and p2 of a point.
QString ItemName(int32_t Point, int32_t Row) {
    // Row picks the quantity and Point the suffix; point 1 has none. Point 2 with row 1 gives
    // "P1Ap2", point 1 with row 0 gives plain "qm". Row indexes the array unchecked, so callers
    // must keep it within 0 to 2.
    static const char* const names[] = {"qm", "P1", "p2"};
    const QString name = QLatin1String(names[Row]);
    return Point == 1 ? name : name + QStringLiteral("Ap%1").arg(Point);
}

// The text of the pressure-drop order conflict of points 1 and 2.
const char* const cErrorDp12 = "Fehler: dp(Ap1) > dp(Ap2)";

// A marker of 4 pixels in both directions is 9 pixels wide.
constexpr int32_t cPointerSize = 4;

bool Avail(Extended x) {
    return IsAvail(x);
}

} // namespace

// Builds the widgets in code, in an order that matters: the series exist before they are added to
// the chart, the edits before the group boxes that take them over, and the buttons before the tab
// order that names them. No document is attached yet, so the fields show NA until SetSCM runs.
TFormKurzSchluss::TFormKurzSchluss(QWidget* AOwner) : TFormMinMax(AOwner), fQPlus(NA()) {
    setObjectName(QStringLiteral("FormKurzSchluss"));
    setWindowTitle(Tr("Fluvon Anlagensystem"));
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Scale(8), Scale(8), Scale(8), Scale(8));
    layout->setSpacing(Scale(6));

    auto* hint = new QLabel(Tr("Zum Aendern der Werte einfach die gruenen oder gelben Punkte mit "
                               "der linken Maustaste anklicken und an die gewuenschte Stelle "
                               "verschieben."),
                            this);
    hint->setObjectName(QStringLiteral("LabelHint"));
    hint->setWordWrap(true);
    layout->addWidget(hint);

    // ---- the chart ----
    YRKChart1 = new TYRKChart(this);
    YRKChart1->setObjectName(QStringLiteral("YRKChart1"));
    YRKChart1->SetActiveSeriesStyle(false);
    YRKChart1->SetColor(GraphicProc::clWhite);
    YRKChart1->setMinimumSize(Scale(600), Scale(330));
    // Dragging with the left button moves markers here, so the chart view must not use the same
    // gesture for a zoom rectangle.
    YRKChart1->setRubberBand(QChartView::NoRubberBand);
    layout->addWidget(YRKChart1, 1);
    const QColor darkGreen(0x00, 0x64, 0x00);
    const auto line = [this](const char* Name, const QString& Title, const QColor& Color,
                             int Width, Qt::PenStyle Style) {
        auto* s = new QLineSeries(this);
        s->setObjectName(QLatin1String(Name));
        s->setName(Title);
        QPen pen(Color);
        pen.setWidth(Width);
        pen.setStyle(Style);
        s->setPen(pen);
        return s;
    };
    const auto points = [this](const char* Name, const QString& Title, const QColor& Color) {
        auto* s = new QScatterSeries(this);
        s->setObjectName(QLatin1String(Name));
        s->setName(Title);
        // The marker shape is a diamond. Its size is the full width, 2 * 4 + 1 = 9 pixels, and
        // showEvent sets it again with the scaled pointer size.
        s->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
        s->setColor(Color);
        s->setBorderColor(Qt::black);
        s->setMarkerSize(2 * cPointerSize + 1);
        return s;
    };
    // The area series takes this line as its upper edge, so the line must exist first. ShowCurves
    // fills the line and not the area.
    SeriesWarningLine = new QLineSeries(this);
    SeriesWarning = new QAreaSeries(SeriesWarningLine);
    SeriesWarning->setParent(this);
    SeriesWarning->setObjectName(QStringLiteral("SeriesWarning"));
    SeriesWarning->setName(QStringLiteral("Warning"));
    SeriesWarning->setColor(QColor(0x80, 0x80, 0x80, 0x80));
    SeriesWarning->setPen(Qt::NoPen);
    SeriesP1 = line("SeriesP1", QStringLiteral("p1"), darkGreen, 2, Qt::SolidLine);
    SeriesP2 = line("SeriesP2", QStringLiteral("p2"), darkGreen, 2, Qt::SolidLine);
    SeriesPv = line("SeriesPv", QStringLiteral("pv"), QColor(0x00, 0x80, 0x00), 1, Qt::DashLine);
    const QColor green(0x00, 0xC0, 0x00);
    SeriesAp1 = points("SeriesAp1", QStringLiteral("Ap1"), green);
    SeriesAp2 = points("SeriesAp2", QStringLiteral("Ap2"), green);
    SeriesAp3 = points("SeriesAp3", QStringLiteral("Ap3"), green);
    SeriesQPlus = points("SeriesQPlus", QStringLiteral("q+"), QColor(0x00, 0xFF, 0x00));
    SeriesQ100 = points("SeriesQ100", QStringLiteral("q100"), QColor(0xFF, 0xFF, 0xE0));
    SeriesQax = points("SeriesQax", QStringLiteral("q(ax)"), QColor(0xFF, 0x00, 0x00));
    YRKChart1->AddSeries(SeriesWarning, true);
    for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{
             SeriesP1, SeriesP2, SeriesPv, SeriesAp1, SeriesAp2, SeriesAp3, SeriesQPlus, SeriesQ100,
             SeriesQax})
        YRKChart1->AddSeries(s);
    // A fixed range of 0 to 1 lets the warning band be given in relative height: its line lies at
    // y = 1 whatever the pressures are. The axis itself stays hidden because these numbers mean
    // nothing to the user.
    YRKChart1->RightAxis()->SetMinMax(0, 1);
    YRKChart1->RightAxis()->setVisible(false);
    YRKChart1->LeftAxis()->SetValuesFormat(QStringLiteral("#,##0.0##"));
    YRKChart1->BottomAxis()->SetValuesFormat(QStringLiteral("#,##0.0##"));
    YRKChart1->SetLegendVisible(true);
    if (QLegend* legend = YRKChart1->chart()->legend()) {
        // Legend markers exist only for series already added to the chart, so this has to follow
        // AddSeries. The band is left out of the legend.
        const QList<QLegendMarker*> markers = legend->markers(SeriesWarning);
        for (QLegendMarker* m : markers) m->setVisible(false);
    }
    // A graphics view gets its mouse events through its viewport, so the filter has to sit there
    // and not on the chart widget.
    YRKChart1->viewport()->installEventFilter(this);
    // Without tracking, move events arrive only while a button is held, and eventFilter could not
    // change the cursor when the mouse merely hovers over a marker.
    YRKChart1->viewport()->setMouseTracking(true);

    // ---- the values: five groups in falling flow order ----
    auto* groups = new QHBoxLayout;
    groups->setSpacing(Scale(6));
    const auto edit = [this](const char* Name, bool ReadOnly) {
        auto* e = new TScienceNumEdit(this);
        e->setObjectName(QLatin1String(Name));
        e->SetSignificantDigits(5);
        // NA stands for an empty field. The calculations test for it with Avail instead of
        // treating an empty field as zero.
        e->SetValue(NA());
        e->SetReadOnly(ReadOnly);
        e->setMinimumWidth(Scale(80));
        // Editable fields react when they are left, not on each keystroke, so a half-typed number
        // does not start a recalculation. Read-only fields get no exit handler.
        if (!ReadOnly) e->OnExit = [this](QObject* Sender) { EditExit(Sender); };
        return e;
    };
    // Unit 0: none, 1: the pressure unit, 2: the flow unit.
    const auto row = [this](QGroupBox* Box, QGridLayout* Grid, int Row, const char* Caption,
                            TScienceNumEdit* Edit, int Unit, const char* Hint) {
        auto* label = new QLabel(QString::fromUtf8(Caption), Box);
        label->setBuddy(Edit);
        auto* unit = new QLabel(Box);
        unit->setObjectName(QStringLiteral("LabelUnit") + Edit->objectName());
        // The unit labels are collected by kind, since their text is known only once a document is
        // attached; SetPressureAxisTitles then fills both lists.
        if (Unit == 1) fPressureUnits.append(unit);
        if (Unit == 2) fFlowUnits.append(unit);
        // The edit was created with the form as parent and moves into its group box here, so that
        // disabling or hiding the box covers it as well.
        Edit->setParent(Box);
        if (Hint) {
            label->setToolTip(Tr(Hint));
            Edit->setToolTip(Tr(Hint));
        }
        Grid->addWidget(label, Row, 0);
        Grid->addWidget(Edit, Row, 1);
        Grid->addWidget(unit, Row, 2);
        // Remembers the label and unit that belong to an edit. Hiding a row means hiding these two
        // as well as the edit, as is done below for pv and vDyn.
        fRowWidgets[Edit] = {label, unit};
    };
    const auto box = [this, groups](const char* Name, const char* Caption) {
        auto* b = new QGroupBox(Tr(Caption), this);
        b->setObjectName(QLatin1String(Name));
        auto* grid = new QGridLayout(b);
        grid->setContentsMargins(Scale(6), Scale(4), Scale(6), Scale(4));
        grid->setHorizontalSpacing(Scale(4));
        grid->setColumnStretch(1, 1);
        groups->addWidget(b);
        return std::pair{b, grid};
    };
    ScienceNumEditq1 = edit("ScienceNumEditq1", false);
    ScienceNumEditp11 = edit("ScienceNumEditp11", false);
    ScienceNumEditp21 = edit("ScienceNumEditp21", false);
    ScienceNumEditq2 = edit("ScienceNumEditq2", false);
    ScienceNumEditp12 = edit("ScienceNumEditp12", false);
    ScienceNumEditp22 = edit("ScienceNumEditp22", false);
    ScienceNumEditq3 = edit("ScienceNumEditq3", false);
    ScienceNumEditp13 = edit("ScienceNumEditp13", false);
    ScienceNumEditp23 = edit("ScienceNumEditp23", false);
    ScienceNumEdita = edit("ScienceNumEdita", false);
    ScienceNumEditq100 = edit("ScienceNumEditq100", false);
    ScienceNumEditPv1 = edit("ScienceNumEditPv1", true);
    ScienceNumEditax = edit("ScienceNumEditax", true);
    ScienceNumEditqmax = edit("ScienceNumEditqmax", true);
    ScienceNumEditvDyn = edit("ScienceNumEditvDyn", true);
    // The point groups: 3, 2, 1 from the left.
    struct tPointEdits {
        // Holds the flow, inlet and outlet fields of one operating point so that the loop below
        // can build the three groups alike.
        TScienceNumEdit *q, *p1, *p2;
    };
    const tPointEdits pointEdits[3] = {{ScienceNumEditq1, ScienceNumEditp11, ScienceNumEditp21},
                                       {ScienceNumEditq2, ScienceNumEditp12, ScienceNumEditp22},
                                       {ScienceNumEditq3, ScienceNumEditp13, ScienceNumEditp23}};
    const char* const captions[] = {"1. Arbeitspunkt", "2. Arbeitspunkt", "3. Arbeitspunkt"};
    // Counts down so that point 3, the smallest flow, stands at the left. The arrays are indexed
    // with point - 1, so the first pass uses entry 2.
    for (int point = 3; point >= 1; --point) {
        // The name comes from a temporary byte array that lives until the end of this statement.
        // That is long enough, because box() turns it into a QString before it returns.
        auto [b, grid] = box(QStringLiteral("GroupBoxAp%1").arg(point).toLatin1().constData(),
                             captions[point - 1]);
        const tPointEdits& e = pointEdits[point - 1];
        row(b, grid, 0, "p1:", e.p1, 1, nullptr);
        row(b, grid, 1, "qm:", e.q, 2, nullptr);
        row(b, grid, 2, "p2:", e.p2, 1, nullptr);
        // Point 1 has no check box because it cannot be hidden: the curves, a and ax are all based
        // on its flow.
        if (point > 1) {
            auto* hide = new QCheckBox(Tr("Ausblenden"), b);
            hide->setObjectName(QStringLiteral("CheckBoxHide%1").arg(point));
            grid->addWidget(hide, 3, 0, 1, 3);
            (point == 2 ? CheckBoxHide2 : CheckBoxHide3) = hide;
            connect(hide, &QCheckBox::toggled, this, [this] {
                // Loading is excluded because a toggle then comes from the program and must not
                // write back values that are still being read.
                if (!fLoading) ApplyChanges(true, false);
            });
        } else {
            grid->setRowStretch(3, 1);
        }
    }
    {
        auto [b, grid] = box("GroupBoxQ100", "100% Offenstellung");
        row(b, grid, 0, "a:", ScienceNumEdita, 0, "a = q100 / q(Ap1)");
        row(b, grid, 1, "q100:", ScienceNumEditq100, 2, "Durchfluss bei 100% Hub");
        row(b, grid, 2, "pv:", ScienceNumEditPv1, 1, nullptr);
        // The pv row is hidden but its field stays in use: it carries the value from which
        // ShowCurves draws the pv line.
        for (QWidget* w : fRowWidgets[ScienceNumEditPv1]) w->setVisible(false);
        ScienceNumEditPv1->setVisible(false);
        grid->setRowStretch(3, 1);
    }
    {
        auto [b, grid] = box("GroupBoxShortCircuit", "Kurzschlusswerte");
        GroupBoxShortCircuit = b;
        row(b, grid, 0, "ax:", ScienceNumEditax, 0, "ax = q(ax) / q(Ap1)");
        row(b, grid, 1, "q(ax):", ScienceNumEditqmax, 2, "Maximal moeglicher Durchfluss");
        row(b, grid, 2, "vDyn:", ScienceNumEditvDyn, 0, "vDyn = dp100 / dp0");
        for (QWidget* w : fRowWidgets[ScienceNumEditvDyn]) w->setVisible(false);
        // As with pv, only the display is dropped; CalculateShortCircuitPerformance keeps
        // computing vDyn into this field.
        ScienceNumEditvDyn->setVisible(false);
        grid->setRowStretch(3, 1);
        // The group shows results only, so it is disabled as a whole.
        b->setEnabled(false);
    }
    for (TScienceNumEdit* e : {ScienceNumEditax, ScienceNumEditqmax, ScienceNumEditvDyn})
        e->OnValueChange = [this](QObject*) {
            // These three fields are set one after another during a calculation. fLoading is true
            // then, which prevents a redraw after each of them.
            if (!fLoading) ShowCurves();
        };
    layout->addLayout(groups);

    // ---- buttons ----
    auto* buttons = new QHBoxLayout;
    ButtonHelp = new QPushButton(Tr("Hilfe"), this);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    ButtonHelp->setAutoDefault(false);
    // Help is offered only once SetHelpFileName has received a file name.
    ButtonHelp->setVisible(false);
    LabelError = new QLabel(this);
    LabelError->setObjectName(QStringLiteral("LabelError"));
    LabelError->setAlignment(Qt::AlignCenter);
    LabelError->setStyleSheet(QStringLiteral("color: red;"));
    ButtonOk = new QPushButton(Tr("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setAutoDefault(false);
    ButtonApply = new QPushButton(Tr("Uebernehmen"), this);
    ButtonApply->setObjectName(QStringLiteral("ButtonApply"));
    ButtonApply->setAutoDefault(false);
    ActionValve = new QAction(Tr("Ventilwahl"), this);
    ActionValve->setObjectName(QStringLiteral("ActionValve"));
    ActionValve->setToolTip(Tr("Ventilauswahl"));
    ButtonValve = new QPushButton(ActionValve->text(), this);
    ButtonValve->setObjectName(QStringLiteral("ButtonValve"));
    ButtonValve->setAutoDefault(false);
    ButtonValve->setToolTip(ActionValve->toolTip());
    buttons->addWidget(ButtonHelp);
    buttons->addWidget(LabelError, 1);
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    buttons->addWidget(ButtonApply);
    buttons->addWidget(ButtonValve);
    layout->addLayout(buttons);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormKurzSchluss::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonApply, &QPushButton::clicked, this, &TFormKurzSchluss::ButtonApplyClick);
    // The button only triggers the action, so the button and the chart's context menu share one
    // path into the valve dialog.
    connect(ButtonValve, &QPushButton::clicked, ActionValve, &QAction::trigger);
    // NA means that no particular kv is asked for, so Launch opens the dialog without the message
    // that proposes a value.
    connect(ActionValve, &QAction::triggered, this, [this] { OpenValveDataDialog(NA()); });
    connect(ButtonHelp, &QPushButton::clicked, this, [this] {
        if (!UHtmlHelp::FQHtmlHelp) return;
        UHtmlHelp::FQHtmlHelp->ActivateForm(this);
        UHtmlHelp::FQHtmlHelp->HelpContext(cHelpContext, false, false);
    });

    // ---- the chart's context menu ----
    const auto action = [this](const char* Name, const char* Caption, const char* Hint) {
        auto* a = new QAction(Tr(Caption), this);
        a->setObjectName(QLatin1String(Name));
        if (Hint) a->setToolTip(Tr(Hint));
        YRKChart1->addAction(a);
        return a;
    };
    ActionPrint = action("ActionPrint", "Drucken", "Ausdruck des Anlagensystems");
    ActionPreview = action("ActionPreview", "Voransicht", "Voransicht des Ausdrucks");
    ActionExport = action("ActionExport", "Export als Grafikdatei", nullptr);
    YRKChart1->addAction(ActionValve);
    // With this policy Qt builds the context menu from the actions added to the widget, in the
    // order they were added. ActionValve therefore comes last.
    YRKChart1->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(ActionPrint, &QAction::triggered, this, &TFormKurzSchluss::ActionPrintExecute);
    connect(ActionPreview, &QAction::triggered, this, &TFormKurzSchluss::ActionPreviewExecute);
    connect(ActionExport, &QAction::triggered, this, &TFormKurzSchluss::ActionExportExecute);

    // Tab runs through the points in the order of the boxes.
    QWidget* previous = nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{
             ScienceNumEditp13, ScienceNumEditq3, ScienceNumEditp23, CheckBoxHide3,
             ScienceNumEditp12, ScienceNumEditq2, ScienceNumEditp22, CheckBoxHide2,
             ScienceNumEditp11, ScienceNumEditq1, ScienceNumEditp21, ScienceNumEdita,
             ScienceNumEditq100, ButtonOk, ButtonCancel, ButtonApply, ButtonValve, ButtonHelp}) {
        // setTabOrder links pairs, so the chain is built by tying each widget to its predecessor.
        // The edits must already sit in their group boxes by now.
        if (previous) setTabOrder(previous, w);
        previous = w;
    }

    fPrintManager = std::make_unique<TFQPrintManager>();
    fSystemOk = true;
}

// The help system was given a pointer to this form, so the form signs off before it goes away.
TFormKurzSchluss::~TFormKurzSchluss() {
    if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->DeactivateForm(this);
}

// ---- values ----

// clang-format off
Extended TFormKurzSchluss::Getq1() const { return ScienceNumEditq1->Value(); }
// The fields are the storage for the working values; the form keeps no second copy. Numbers are in
// the display units of the document, and an unset one is NA. Setting qm, p1 or p2 does not
// recalculate anything here, whereas ax, q(ax) and vDyn have a change handler that redraws the
// chart unless fLoading is set.
void TFormKurzSchluss::Setq1(Extended Value) { ScienceNumEditq1->SetValue(Value); }
Extended TFormKurzSchluss::Getq2() const { return ScienceNumEditq2->Value(); }
void TFormKurzSchluss::Setq2(Extended Value) { ScienceNumEditq2->SetValue(Value); }
Extended TFormKurzSchluss::Getq3() const { return ScienceNumEditq3->Value(); }
void TFormKurzSchluss::Setq3(Extended Value) { ScienceNumEditq3->SetValue(Value); }
Extended TFormKurzSchluss::Getp11() const { return ScienceNumEditp11->Value(); }
void TFormKurzSchluss::Setp11(Extended Value) { ScienceNumEditp11->SetValue(Value); }
Extended TFormKurzSchluss::Getp12() const { return ScienceNumEditp12->Value(); }
void TFormKurzSchluss::Setp12(Extended Value) { ScienceNumEditp12->SetValue(Value); }
Extended TFormKurzSchluss::Getp13() const { return ScienceNumEditp13->Value(); }
void TFormKurzSchluss::Setp13(Extended Value) { ScienceNumEditp13->SetValue(Value); }
Extended TFormKurzSchluss::Getp21() const { return ScienceNumEditp21->Value(); }
void TFormKurzSchluss::Setp21(Extended Value) { ScienceNumEditp21->SetValue(Value); }
Extended TFormKurzSchluss::Getp22() const { return ScienceNumEditp22->Value(); }
void TFormKurzSchluss::Setp22(Extended Value) { ScienceNumEditp22->SetValue(Value); }
Extended TFormKurzSchluss::Getp23() const { return ScienceNumEditp23->Value(); }
void TFormKurzSchluss::Setp23(Extended Value) { ScienceNumEditp23->SetValue(Value); }
Extended TFormKurzSchluss::Geta() const { return ScienceNumEdita->Value(); }
void TFormKurzSchluss::Seta(Extended Value) { ScienceNumEdita->SetValue(Value); }
Extended TFormKurzSchluss::Getq100() const { return ScienceNumEditq100->Value(); }
void TFormKurzSchluss::Setq100(Extended Value) { ScienceNumEditq100->SetValue(Value); }
Extended TFormKurzSchluss::Getpv1() const { return ScienceNumEditPv1->Value(); }
void TFormKurzSchluss::Setpv1(Extended Value) { ScienceNumEditPv1->SetValue(Value); }
Extended TFormKurzSchluss::Getax() const { return ScienceNumEditax->Value(); }
void TFormKurzSchluss::Setax(Extended Value) { ScienceNumEditax->SetValue(Value); }
Extended TFormKurzSchluss::Getqmax() const { return ScienceNumEditqmax->Value(); }
void TFormKurzSchluss::Setqmax(Extended Value) { ScienceNumEditqmax->SetValue(Value); }
Extended TFormKurzSchluss::GetvDyn() const { return ScienceNumEditvDyn->Value(); }
void TFormKurzSchluss::SetvDyn(Extended Value) { ScienceNumEditvDyn->SetValue(Value); }
// clang-format on

bool TFormKurzSchluss::GetHide2() const {
    // A point counts as hidden not only when its box is checked but also when one of its three
    // values is missing. Code that finds this false may therefore use q2, p12 and p22 without
    // testing them again.
    return CheckBoxHide2->isChecked() || !Avail(Getp12()) || !Avail(Getp22()) || !Avail(Getq2());
}

bool TFormKurzSchluss::GetHide3() const {
    // Same rule as for point 2, judged from point 3 alone. It does not look at whether point 2 is
    // hidden.
    return CheckBoxHide3->isChecked() || !Avail(Getp13()) || !Avail(Getp23()) || !Avail(Getq3());
}

QString TFormKurzSchluss::ErrorText() const {
    return LabelError->text();
}

// Row follows the order of ItemName: 0 is the flow, 1 the inlet pressure, 2 the outlet pressure. A
// bad index and an unavailable value both give an empty text, so a caller cannot tell them apart.
QString TFormKurzSchluss::PointText(int32_t Point, int32_t Row) const {
    if (Point < 1 || Point > 3 || Row < 0 || Row > 2) return QString();
    const TScienceNumEdit* const edits[3][3] = {
        {ScienceNumEditq1, ScienceNumEditp11, ScienceNumEditp21},
        {ScienceNumEditq2, ScienceNumEditp12, ScienceNumEditp22},
        {ScienceNumEditq3, ScienceNumEditp13, ScienceNumEditp23}};
    return Avail(edits[Point - 1][Row]->Value()) ? edits[Point - 1][Row]->DisplayText()
                                                  : QString();
}

// ---- document ----

void TFormKurzSchluss::SetHelpFileName(const QString& Value) {
    fHelpFileName = Value;
    // An empty name hides the button and skips the registration, but does not undo an earlier one.
    ButtonHelp->setVisible(!Value.isEmpty());
    if (UHtmlHelp::FQHtmlHelp && !Value.isEmpty())
        UHtmlHelp::FQHtmlHelp->RegisterForm(this, {Value}, {});
}

TCustomSCM3ControlValves* TFormKurzSchluss::SCM() const {
    // None once the document is gone.
    return fDocument ? fSCM : nullptr;
}

TCalcParameter* TFormKurzSchluss::Param(const char* Name) const {
    // Gives null without a document, and also when the named item is no TCalcParameter, since the
    // cast then fails. Callers have to test the result.
    if (!SCM()) return nullptr;
    return qobject_cast<TCalcParameter*>(UPQCharacteristics::ItemOf(SCM(), Name));
}

// Attaches the document and prepares the rollback. The snapshot has to come before everything
// else, since UpdateValues already makes the document calculate and the check boxes below may
// write to it. With null the form is merely detached and the fields keep their contents.
void TFormKurzSchluss::SetSCM(TCustomSCM3ControlValves* Value) {
    fDocument = Value;
    fSCM = Value;
    if (!Value) return;
    Value->TakeSnapShot();
    // The user's history setting is kept so that done() and the OK and Apply handlers can bring it
    // back. It is off in between, so that intermediate edits are not recorded one by one.
    fStoreUseHistory = Value->GetUseHistory();
    fHistoryStored = true;
    Value->SetUseHistory(false);
    UpdateValues();
    const auto used = [Value](const char* Name) {
        auto* s = qobject_cast<TCalcSwitch*>(UPQCharacteristics::ItemOf(Value, Name));
        return s && s->GetChecked();
    };
    // A state change of a box runs its handling.
    CheckBoxHide3->setChecked(!used("Use3rdOp"));
    CheckBoxHide2->setChecked(!used("Use2ndOp"));
}

void TFormKurzSchluss::Restore() {
    // Goes back to the latest snapshot, which is the state at SetSCM or, if Apply was used, the
    // state at that moment. done() does not call this, so a cancelled dialog needs a separate call
    // to undo its edits.
    if (SCM()) SCM()->RestoreFromSnapShot();
}

void TFormKurzSchluss::done(int Result) {
    // Runs for accept and reject alike, because both end in done(). fHistoryStored prevents
    // writing back a setting that was never read.
    if (SCM() && fHistoryStored) SCM()->SetUseHistory(fStoreUseHistory);
    TFormMinMax::done(Result);
}

// Counts the usable operating points in the document, not in the fields. Points count only without
// gaps: if point 2 is switched off or lacks a value the answer is 1, even when point 3 is
// complete.
int32_t TFormKurzSchluss::GetNoOfAps() const {
    if (!SCM()) return 0;
    const auto complete = [this](int32_t Point) {
        for (int32_t row = 0; row < 3; ++row) {
            TCalcParameter* p = qobject_cast<TCalcParameter*>(
                UPQCharacteristics::ItemOf(SCM(), ItemName(Point, row)));
            if (!p || !Avail(p->GetCalcValue())) return false;
        }
        return true;
    };
    const auto used = [this](const char* Name) {
        auto* s = qobject_cast<TCalcSwitch*>(UPQCharacteristics::ItemOf(SCM(), Name));
        return s && s->GetChecked();
    };
    if (!complete(1)) return 0;
    if (!used("Use2ndOp") || !complete(2)) return 1;
    if (!used("Use3rdOp") || !complete(3)) return 2;
    return 3;
}

void TFormKurzSchluss::SetPressureAxisTitles() {
    TCalcParameter* p1 = Param("P1");
    // The unit names of P1 and qm stand for all pressures and flows of the form: they go into both
    // axis titles and into the labels beside the fields. Without the parameter the unit stays
    // empty.
    TCalcParameter* qm = Param("qm");
    const QString pUnit = p1 ? p1->GetCalcUnitName() : QString();
    const QString qUnit = qm ? qm->GetCalcUnitName() : QString();
    YRKChart1->LeftAxis()->setTitleText(Tr("Druck [%s]").replace(QLatin1String("%s"), pUnit));
    YRKChart1->BottomAxis()->setTitleText(
        Tr("Massendurchfluss [%s]").replace(QLatin1String("%s"), qUnit));
    for (QLabel* l : fPressureUnits) l->setText(pUnit);
    for (QLabel* l : fFlowUnits) l->setText(qUnit);
}

// Loads the document into the fields, then checks and draws. Fields of points the document does
// not use are left as they are, so a hidden point keeps its numbers and can be shown again with
// them.
void TFormKurzSchluss::UpdateValues() {
    if (!SCM()) return;
    fLoading = true;
    // Covers an early exit by exception, so the form is not left in loading state with its
    // handlers switched off.
    auto loaded = qScopeGuard([this] { fLoading = false; });
    SetPressureAxisTitles();
    const int32_t points = GetNoOfAps();
    const auto display = [this](int32_t Point, int32_t Row) {
        TCalcParameter* p =
            qobject_cast<TCalcParameter*>(UPQCharacteristics::ItemOf(SCM(), ItemName(Point, Row)));
        return p ? p->GetDisplayValue() : NA();
    };
    TCalcParameter* p1 = Param("P1");
    if (points >= 1 && p1) {
        Setq1(display(1, 0));
        Setp11(display(1, 1));
        Setp21(display(1, 2));
        TCalcParameter* pv = Param("Pv1");
        // The calculated pv is converted with P1's unit, so that it can be compared with the inlet
        // pressures and drawn on the same axis.
        Setpv1(pv ? p1->ConvertToUnit(pv->GetCalcValue()) : NA());
        // Zero of the calculation unit expressed in the display unit. For a unit with an offset,
        // such as gauge pressure, this is not 0. The chart's lower edge and the lower limit in
        // GetP1 and GetP2 build on it.
        fOrigin = p1->ConvertToUnit(0);
    } else {
        fOrigin = 0;
    }
    if (points >= 2) {
        Setq2(display(2, 0));
        Setp12(display(2, 1));
        Setp22(display(2, 2));
    }
    if (points >= 3) {
        Setq3(display(3, 0));
        Setp13(display(3, 1));
        Setp23(display(3, 2));
    }
    {
        const bool history = SCM()->GetUseHistory();
        SCM()->SetUseHistory(false);
        // Puts back the setting found on entry rather than a fixed one, because callers may arrive
        // with the history on or off.
        auto restore = qScopeGuard([this, history] { SCM()->SetUseHistory(history); });
        SCM()->CalculateQMax(false);
    }
    TCalcParameter* kvs = Param("kvs");
    TCalcParameter* qmax = Param("qmax");
    const Extended q100 = qmax ? qmax->GetDisplayValue() : NA();
    if (Avail(Getq1()) && kvs && Avail(kvs->GetCalcValue()) && qmax && Avail(q100)) {
        Setq100(q100);
        // a is derived from q100 and not read from the document: q100 = 120 with q1 = 100 gives
        // 1.2. A flow of zero gives NA instead of a division by zero.
        Seta(Getq1() != 0 ? q100 / Getq1() : NA());
    } else {
        Setq100(NA());
        Seta(NA());
    }
    loaded.dismiss();
    // Loading must be over before the checks and the drawing run, so the flag is cleared by hand
    // and the guard, now without a task, is dismissed.
    fLoading = false;
    CheckInputs();
    ShowCurves();
}

// ---- checks and curves ----

void TFormKurzSchluss::CheckInputs() {
    QString error;
    // Outlet pressures: not negative, and the inlet pressure above them.
    const auto point = [this](Extended (TFormKurzSchluss::*GetP1)() const,
                              void (TFormKurzSchluss::*SetP1)(Extended),
                              Extended (TFormKurzSchluss::*GetP2)() const,
                              void (TFormKurzSchluss::*SetP2)(Extended)) {
        // A negative outlet pressure becomes 0. If the outlet pressure then exceeds the inlet
        // pressure, the inlet is raised to 1% above it: p1 = 4 and p2 = 5 give p1 = 5.05. Equal
        // pressures are left alone.
        if (Avail((this->*GetP2)()) && (this->*GetP2)() < 0) (this->*SetP2)(0);
        if (Avail((this->*GetP2)()) && Avail((this->*GetP1)()) &&
            (this->*GetP2)() > (this->*GetP1)())
            (this->*SetP1)(1.01L * (this->*GetP2)());
    };
    point(&TFormKurzSchluss::Getp11, &TFormKurzSchluss::Setp11, &TFormKurzSchluss::Getp21,
          &TFormKurzSchluss::Setp21);
    point(&TFormKurzSchluss::Getp12, &TFormKurzSchluss::Setp12, &TFormKurzSchluss::Getp22,
          &TFormKurzSchluss::Setp22);
    point(&TFormKurzSchluss::Getp13, &TFormKurzSchluss::Setp13, &TFormKurzSchluss::Getp23,
          &TFormKurzSchluss::Setp23);
    // Flows: not negative, falling from point 1 to point 3.
    if (Avail(Getq3()) && Getq3() < 0) Setq3(0);
    if (Avail(Getq2()) && Getq2() < 0) Setq2(0);
    // Equal flows are pushed apart too, since the curve section needs two different flows: q1 = q2
    // = 100 makes q1 = 101. The next line may lift q2 above q1 again, as with q1 = 10, q2 = 9, q3
    // = 12, where q2 becomes 12.12; the comparison below then reports it.
    if (Avail(Getq2()) && Avail(Getq1()) && Getq2() >= Getq1()) Setq1(1.01L * Getq2());
    if (Avail(Getq3()) && Avail(Getq2()) && Getq3() >= Getq2()) Setq2(1.01L * Getq3());
    // A negative a is cut to 0 here, before CalculateShortCircuitPerformance derives q100 from it.
    if (Avail(Geta()) && Geta() < 0) Seta(0);

    const bool hide2 = GetHide2();
    const bool hide3 = GetHide3();
    if (Avail(Getp11()) && Avail(Getp21()) && Avail(Getp12()) && Avail(Getp22()) && !hide2) {
        // Both sides are p2 - p1, the negative pressure drop, so "less than" means the larger drop
        // is at point 1. With drops of 5 and 2 the test reads -5 < -2 and reports the conflict;
        // the drop has to grow as the flow falls.
        if (Getp21() - Getp11() < Getp22() - Getp12())
            error = Tr(cErrorDp12);
        else if (Getq2() > Getq1())
            error = Tr("Fehler: q2 > q1");
    }
    if (Avail(Getp12()) && Avail(Getp22()) && Avail(Getp13()) && Avail(Getp23()) && !hide3) {
        if (Getp22() - Getp12() < Getp23() - Getp13())
            error = Tr("Fehler: dp(Ap2) > dp(Ap3)");
        else if (Getq3() > Getq2())
            error = Tr("Fehler: q3 > q2");
    }

    tQuadCurves& set0 = fQuadCurves[0];
    if (hide2) {
        // With point 2 hidden there is just one real point. A second flow a hair below q1 with the
        // same pressures stands in for it, so that the section still has two different flows.
        if (set0.SetMassValues(Getq1(), 0.99999999L * Getq1())) {
            set0.SetCurveValues(qcPressure1, Getp11(), Getp11());
            set0.SetCurveValues(qcBoilingPressure1, Getpv1(), Getpv1());
            set0.SetCurveValues(qcPressure2, Getp21(), Getp21());
        }
        CalculateShortCircuitPerformance();
    } else {
        if (set0.SetMassValues(Getq1(), Getq2())) {
            // The pressures belong to the flows just accepted by SetMassValues, so they are set
            // only if it succeeds. The first value goes with q1, the second with q2.
            set0.SetCurveValues(qcPressure1, Getp11(), Getp12());
            set0.SetCurveValues(qcBoilingPressure1, Getpv1(), Getpv1());
            set0.SetCurveValues(qcPressure2, Getp21(), Getp22());
        }
        // Must follow the fit of the first section, from which it takes q(ax), and precede the
        // comparisons below, which read q100 and q(ax) from the fields it fills.
        CalculateShortCircuitPerformance();
        // Without a q(ax) from the curves, the field holds at least q100, so this message comes up
        // only when the curves really yield a smaller limit.
        if (Avail(Getq100()) && Avail(Getqmax()) && Getq100() > Getqmax())
            error = Tr("Fehler: q100 > q(ax)");
        else if (Avail(Getq100()) && Avail(Getq1()) && Getq1() > Getq100())
            error = Tr("Warnung: q100 < q(Ap1)");
        tQuadCurves& set1 = fQuadCurves[1];
        // The second section covers the flows between point 2 and point 3. GetP1 and GetP2 switch
        // to it below the lower flow of the first section.
        if (!hide3 && set1.SetMassValues(Getq2(), Getq3())) {
            set1.SetCurveValues(qcPressure1, Getp12(), Getp13());
            set1.SetCurveValues(qcBoilingPressure1, Getpv1(), Getpv1());
            set1.SetCurveValues(qcPressure2, Getp22(), Getp23());
        }
    }
    LabelError->setText(error);
    SetSystemOk(error.isEmpty());
}

void TFormKurzSchluss::SetSystemOk(bool Value) {
    fSystemOk = Value;
    ButtonOk->setEnabled(Value);
    ButtonApply->setEnabled(Value);
}

// Derives q100, q(ax), ax and vDyn from a, q1 and the fitted curves, and writes them into the
// fields. Example: q1 = 100, a = 1.2 and a curve limit of 150 give q100 = 120, q(ax) = 150 and ax
// = 1.5.
void TFormKurzSchluss::CalculateShortCircuitPerformance() {
    const bool loading = fLoading;
    fLoading = true;
    // Restores the earlier value instead of clearing the flag, because a caller may itself be in a
    // loading phase.
    auto restore = qScopeGuard([this, loading] { fLoading = loading; });
    const auto guarded = [](const auto& Compute) {
        try {
            // Turns an exception or a non-finite result into NA, so that one failed value leaves
            // its field empty and the others are still computed. A result that already is NA
            // passes through unchanged.
            const Extended v = Compute();
            return std::isfinite(double(v)) || !Avail(v) ? v : NA();
        } catch (...) {
            return NA();
        }
    };
    const Extended q1 = Getq1();
    // q100 is overwritten from a each time, so a is the leading value. Code that wants to change
    // q100 has to set a as well, or the change is lost here.
    Setq100(guarded([&] { return Avail(Geta()) && Avail(q1) ? Geta() * q1 : NA(); }));
    const Extended q100 = Getq100();
    const Extended qax = guarded([&] { return fQuadCurves[0].GetQax(); });
    // Without a limit from the curves, the largest known flow takes its place, so that the chart
    // still has a range to draw: q1 = 100 and q100 = 120 give 120.
    Setqmax(guarded([&] {
        if (Avail(qax)) return qax;
        if (Avail(q100)) return Avail(q1) ? std::max(q1, q100) : q100;
        return q1;
    }));
    Setax(guarded([&] { return Avail(qax) && Avail(q1) && q1 != 0 ? qax / q1 : NA(); }));
    SetvDyn(guarded([&]() -> Extended {
        if (!Avail(q100)) return NA();
        const Extended dp0 = GetP1(0) - GetP2(0);
        const Extended dp100 = GetP1(q100) - GetP2(q100);
        if (!Avail(GetP1(0)) || !Avail(GetP2(0)) || !Avail(GetP1(q100)) || !Avail(GetP2(q100)) ||
            dp0 == 0)
            return NA();
        const Extended v = dp100 / dp0;
        // Ratio of the pressure drop at q100 to the drop at zero flow: 3 against 5 gives 0.6. A
        // negative ratio, where the curves have crossed, and a zero drop at no flow both give NA.
        return v < 0 ? NA() : v;
    }));
}

Extended TFormKurzSchluss::GetP1(Extended q) const {
    // Picks the section for the flow: below the lower flow of the first section the second one
    // applies, provided it is valid and point 3 is shown. Otherwise the first section is extended
    // down to zero flow. GetP2 must choose in the same way, or a pressure drop would mix two
    // sections.
    const tQuadCurves& set =
        Avail(fQuadCurves[0].q2()) && q < fQuadCurves[0].q2() && fQuadCurves[1].Valid() &&
                !GetHide3()
            ? fQuadCurves[1]
            : fQuadCurves[0];
    const Extended v = set.GetCurveValue(qcPressure1, q);
    // Keeps the curve slightly above the origin, so an extrapolated value cannot fall below the
    // lower edge of the chart. NA is passed on.
    return Avail(v) ? std::max(v, fOrigin + 0.0001L) : v;
}

Extended TFormKurzSchluss::GetP2(Extended q) const {
    const tQuadCurves& set =
        Avail(fQuadCurves[0].q2()) && q < fQuadCurves[0].q2() && fQuadCurves[1].Valid() &&
                !GetHide3()
            ? fQuadCurves[1]
            : fQuadCurves[0];
    const Extended v = set.GetCurveValue(qcPressure2, q);
    // Same lower limit as for the inlet pressure, so both curves end at the same level where they
    // would run below the axis.
    return Avail(v) ? std::max(v, fOrigin + 0.0001L) : v;
}

Extended TFormKurzSchluss::GetPv(Extended /*q*/) const {
    return Getpv1();
}

// Redraws the chart from the fields and the fitted curves; it changes neither the fields nor the
// document. It collects the largest flow and pressure on the way and scales the axes at the end.
void TFormKurzSchluss::ShowCurves() {
    if (!SCM()) return;
    for (QXYSeries* s : std::initializer_list<QXYSeries*>{
             SeriesWarningLine, SeriesP1, SeriesP2, SeriesPv, SeriesAp1, SeriesAp2, SeriesAp3,
             SeriesQPlus, SeriesQ100, SeriesQax})
        s->clear();
    fQPlus = NA();
    const Extended qax = Getqmax();
    const Extended q100 = Getq100();
    Extended top = fOrigin;
    Extended right = 0;
    const auto extend = [&](Extended q, Extended p) {
        if (Avail(q)) right = std::max(right, q);
        if (Avail(p)) top = std::max(top, p);
    };
    const auto fill = [&](QScatterSeries* Series, Extended q, Extended p1, Extended p2) {
        // The order of the three points is fixed: index 0 lies on the flow axis, 1 on the inlet
        // and 2 on the outlet pressure. MouseUp uses the index to find the field to change.
        Series->append(double(q), double(fOrigin));
        Series->append(double(q), double(p1));
        Series->append(double(q), double(p2));
        extend(q, p1);
        extend(q, p2);
    };
    if (GetNoOfAps() < 1 || !Avail(Getq1())) {
        SeriesAp1->setVisible(false);
        SeriesQPlus->setVisible(false);
    } else {
        SeriesAp1->setVisible(true);
        fill(SeriesAp1, Getq1(), Getp11(), Getp21());
        TCalcParameter* aMin = Param("aMin");
        const Extended reserve = aMin ? aMin->GetCalcValue() : NA();
        if (Avail(reserve) && reserve < 100) {
            // The flow at which q1 still leaves the reserve aMin, in percent: q1 = 90 with 10%
            // gives 90 / 0.9 = 100. The test for less than 100 keeps the divisor positive.
            fQPlus = Getq1() / (1 - reserve / 100);
            SeriesQPlus->append(double(fQPlus), double(fOrigin));
            // The marker is hidden when the flow with reserve lies beyond q(ax). It then must not
            // stretch the axis either, hence the test on visibility below.
            SeriesQPlus->setVisible(!Avail(qax) || fQPlus <= qax);
            if (SeriesQPlus->isVisible()) extend(fQPlus, NA());
        } else {
            SeriesQPlus->setVisible(false);
        }
    }
    SeriesAp2->setVisible(!GetHide2());
    // GetHide2 is false only if all three values are there, so no NA reaches the series.
    if (!GetHide2()) fill(SeriesAp2, Getq2(), Getp12(), Getp22());
    SeriesAp3->setVisible(!GetHide3());
    if (!GetHide3()) fill(SeriesAp3, Getq3(), Getp13(), Getp23());
    if (Avail(q100) && Avail(qax)) {
        SeriesQ100->setVisible(true);
        SeriesQ100->append(double(q100), double(fOrigin));
        // The pressure markers of q100 are drawn only while q100 lies below the limit; otherwise
        // just the one on the flow axis remains.
        if (qax > q100) {
            SeriesQ100->append(double(q100), double(GetP1(q100)));
            SeriesQ100->append(double(q100), double(GetP2(q100)));
        }
        extend(q100, NA());
    } else {
        SeriesQ100->setVisible(false);
    }
    if (Avail(qax)) {
        const Extended p10 = GetP1(0);
        // 51 points from zero to q(ax) in steps of 2%, so q(ax) = 100 gives 0, 2, 4 and so on. The
        // last point falls exactly on q(ax).
        for (int i = 0; i <= 50; ++i) {
            const Extended q = qax * i / 50;
            const Extended p1 = GetP1(q);
            const Extended p2 = GetP2(q);
            if (Avail(p1)) SeriesP1->append(double(q), double(p1));
            // The pv line appears only while it lies below the inlet pressure at zero flow.
            if (Avail(Getpv1()) && Avail(p10) && Getpv1() < p10)
                SeriesPv->append(double(q), double(Getpv1()));
            if (Avail(p2)) SeriesP2->append(double(q), double(p2));
            extend(q, p1);
            extend(q, p2);
        }
        SeriesQax->append(double(qax), double(fOrigin));
        extend(qax, NA());
    }
    // The grey band reaches from 90% of q100 to q(ax): with 120 and 150 it covers 108 to 150.
    if (Avail(q100)) SeriesWarningLine->append(double(0.9L * q100), 1);
    if (Avail(qax)) SeriesWarningLine->append(double(qax), 1);
    // The pressure axis starts at absolute zero.
    if (top <= fOrigin) top = fOrigin + 1;
    // Leaves 10% of air above the highest pressure, measured from the origin: 0 and 10 give an
    // axis up to 11. Measuring from the origin keeps this right when the origin is negative.
    YRKChart1->LeftAxis()->SetMinMax(fOrigin, fOrigin + (top - fOrigin) * 1.1L);
    YRKChart1->BottomAxis()->SetMinMax(0, right > 0 ? right * 1.05L : 1);
}

// ---- writing back ----

bool TFormKurzSchluss::ReCalculate(bool CheckQ100) {
    TCustomSCM3ControlValves* d = SCM();
    if (!d) return true;
    bool result = true;
    d->BeginUpdate();
    const auto multi = [d](const char* Name) {
        return qobject_cast<TCustomCalcMultiSwitch*>(UPQCharacteristics::ItemOf(d, Name));
    };
    const auto sw = [d](const char* Name) {
        return qobject_cast<TCalcSwitch*>(UPQCharacteristics::ItemOf(d, Name));
    };
    TCustomCalcMultiSwitch* target = multi("WhatToCalculate");
    TCustomCalcMultiSwitch* flow = multi("QmOrQv");
    TCustomCalcMultiSwitch* flowMoist = multi("QmOrQvMoist");
    TCalcSwitch* nonGUI = sw("NonGUI");
    const int32_t targetStatus = target ? target->GetSwitchStatus() : 0;
    const int32_t flowStatus = flow ? flow->GetSwitchStatus() : 0;
    const int32_t flowMoistStatus = flowMoist ? flowMoist->GetSwitchStatus() : 0;
    const bool nonGUIState = nonGUI && nonGUI->GetChecked();
    // Undoes the temporary switch settings on each way out. The target switch comes back first,
    // because DoP1Calculation has to run under the restored target, and EndUpdate closes the
    // bracket last. The valve dialog below still runs inside this bracket.
    auto restore = qScopeGuard([&] {
        if (target) target->SetSwitchStatus(targetStatus);
        if (targetStatus == 2) d->DoP1Calculation();
        if (flow) flow->SetSwitchStatus(flowStatus);
        if (flowMoist) flowMoist->SetSwitchStatus(flowMoistStatus);
        if (nonGUI) nonGUI->SetChecked(nonGUIState);
        d->EndUpdate();
    });
    if (nonGUI) nonGUI->SetChecked(true);
    for (TCustomCalcMultiSwitch* s : {target, flow, flowMoist})
        if (s) s->SetSwitchStatus(0);
    // The values are set as one group; the inner scope ends it before CalculateQMax runs, so the
    // calculation works on the complete set.
    d->BeginSetValues();
    {
        auto close = qScopeGuard([d] { d->EndSetValues(); });
        const auto usePoint = [&](const char* Switch, bool On, const char* T, const char* TBefore) {
            if (TCalcSwitch* s = sw(Switch)) s->SetChecked(On);
            TCalcParameter* t = Param(T);
            TCalcParameter* before = Param(TBefore);
            // A point that is switched on without its own T value takes over the one of the point
            // before. An existing value is not touched.
            if (On && t && before && !Avail(t->GetCalcValue())) t->SetValue(before->GetValue());
        };
        // Point 2 goes first, since point 3 may inherit the T value that point 2 has just been
        // given.
        usePoint("Use2ndOp", !GetHide2(), "T1Ap2", "t1");
        usePoint("Use3rdOp", !GetHide3(), "T1Ap3", "T1Ap2");
        const auto set = [this](const char* Name, Extended Value) {
            if (TCalcParameter* p = Param(Name)) p->SetDisplayValue(Value);
        };
        set("qm", Getq1());
        set("QmAp2", Getq2());
        set("QmAp3", Getq3());
        set("P1", Getp11());
        set("P1Ap2", Getp12());
        set("P1Ap3", Getp13());
        TCustomCalcMultiSwitch* p2OrDp = multi("P2OrDp");
        const auto diff = [](Extended a, Extended b) {
            // A difference with a missing part is NA, so an incomplete point is not written with a
            // false pressure drop.
            return Avail(a) && Avail(b) ? a - b : NA();
        };
        // The document takes either the outlet pressure or the pressure drop as input. The fields
        // hold outlet pressures, so in the second case p1 - p2 is written: 10 and 8 give 2.
        if (p2OrDp && p2OrDp->GetSwitchStatus() == 1) {
            set("dpin", diff(Getp11(), Getp21()));
            set("dpinAp2", diff(Getp12(), Getp22()));
            set("dpinAp3", diff(Getp13(), Getp23()));
        } else {
            set("p2", Getp21());
            set("p2Ap2", Getp22());
            set("p2Ap3", Getp23());
        }
    }
    d->CalculateQMax(false);
    const Extended q100 = Getq100();
    // q100 is a wish that only a suitable valve can meet. A missing or zero q100 skips the check.
    if (CheckQ100 && Avail(q100) && q100 > 0) {
        TCalcParameter* qmax = Param("qmax");
        TCalcParameter* kvs = Param("kvs");
        if (qmax && kvs) {
            Extended kv = NA();
            Extended h = NA();
            // CalculateStrokePos works in basic units and hands back the kv needed for this flow.
            // If that differs from the valve's kvs, or cannot be found, the user is asked to
            // choose another valve; a kv of NA opens the dialog without a proposal.
            d->CalculateStrokePos(qmax->ConvertToBasic(q100), kv, h);
            if (!Avail(kv) || !MathUtil::Equal(kv, kvs->GetCalcValue(), 2))
                result = OpenValveDataDialog(kv);
        }
    }
    return result;
}

// Common path after an edit. CheckInputs must run first, so that corrected values reach the
// document. A refused valve change is not treated specially: UpdateValues reads q100 back from the
// document, which replaces the wish by what the present valve gives. Without Recalculate the
// document is left untouched.
void TFormKurzSchluss::ApplyChanges(bool Recalculate, bool CheckQ100) {
    CheckInputs();
    if (Recalculate) {
        ReCalculate(CheckQ100);
        UpdateValues();
    }
    ShowCurves();
}

bool TFormKurzSchluss::OpenValveDataDialog(Extended NeededKv) {
    TFormEditCVCurvesValveData dialog(this);
    return Launch(dialog, NeededKv);
}

// Leads to another valve, either through a confirmed kvs value or through the valve page. True
// means the document has changed and the fields are already reloaded; false means it was turned
// down or there is no document.
bool TFormKurzSchluss::Launch(QDialog& Dialog, Extended NeededKv) {
    TCustomSCM3ControlValves* d = SCM();
    if (!d) return false;
    auto* page = qobject_cast<TFormEditCVCurvesValveData*>(&Dialog);
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        if (page) page->Initialize(d, d->Identifier() ? d->Identifier()->GetText() : QString());
    }
    TCalcParameter* kvs = Param("kvs");
    // A kvs entered by the user can simply be replaced by the needed one. Otherwise it follows
    // from the selected valve, and the page has to be opened.
    const bool userKvs = kvs && kvs->GetInputState() == isUser;
    if (Avail(NeededKv) && kvs) {
        // Two significant digits are enough for the message: 12.34 is shown as 12. The document
        // receives the unrounded value.
        const Extended proposal = MathUtil::RoundSignificant(kvs->ConvertToUnit(NeededKv), 2);
        const QString caption = kvs->GetShortCaption();
        const QString text =
            Tr("Um die gewaehlte Menge fuer Q100 zu erreichen, muss der %s-Wert geaendert werden.")
                .replace(QLatin1String("%s"), caption) +
            QLatin1Char('\r') +
            Tr("Waehlen Sie bitte ein entsprechendes Ventil mit einem %s-Wert von %s aus.")
                .replace(QLatin1String("%s-Wert von %s"),
                         caption + QStringLiteral("-Wert von ") +
                             Rtl::FloatToStr(proposal))
                .replace(QLatin1String("%s"), caption);
        if (YRKComCtrls::YRKMessageDlg(text, mtConfirmation, {mbOK, mbCancel}, 0) != mrOk)
            return false;
        // Only a confirmed change reaches the document: a turned-down one
        // must not be taken by the next OK.
        if (userKvs) {
            d->BeginSetValues();
            {
                auto close = qScopeGuard([d] { d->EndSetValues(); });
                kvs->SetValue(NeededKv);
            }
            UpdateValues();
            return true;
        }
    }
    if (ExecuteDialog(Dialog) != QDialog::Accepted) {
        // The page's fields changed the document as they were typed.
        if (page) page->Restore();
        return false;
    }
    UpdateValues();
    return true;
}

int TFormKurzSchluss::ExecuteDialog(QDialog& Dialog) {
    return Dialog.exec();
}

// ---- events ----

void TFormKurzSchluss::EditExit(QObject* Sender) {
    if (fLoading || !SCM()) return;
    const auto ratio = [](Extended a, Extended b) {
        // Gives NA for a missing operand or a zero divisor, so no infinite ratio gets into a
        // field.
        return Avail(a) && Avail(b) && b != 0 ? a / b : NA();
    };
    if (Sender == ScienceNumEdita) {
        Setq100(Avail(Geta()) && Avail(Getq1()) ? Geta() * Getq1() : NA());
        ApplyChanges(true, true);
    } else if (Sender == ScienceNumEditq100) {
        // Needed before ApplyChanges, because CheckInputs computes q100 anew from a. With q1 = 100
        // and an entry of 130, a becomes 1.3 and the entry survives.
        Seta(ratio(Getq100(), Getq1()));
        ApplyChanges(true, true);
    } else {
        // A change of a point does not ask for another valve. q100 is read back from the document
        // afterwards, and a follows from it.
        ApplyChanges(true, false);
    }
}

void TFormKurzSchluss::showEvent(QShowEvent* Event) {
    TFormMinMax::showEvent(Event);
    // The scale is applied when the form is shown, so that the markers match the hit area that
    // SeriesPointAt computes from the same constant.
    const int size = 2 * Scale(cPointerSize) + 1;
    for (QScatterSeries* s : {SeriesAp1, SeriesAp2, SeriesAp3, SeriesQax, SeriesQ100, SeriesQPlus})
        s->setMarkerSize(size);
    SeriesQPlus->setMarkerSize(size);
    // In web mode a preview would lead to the print command anyway, so the entry is not offered.
    ActionPreview->setVisible(!IsWebMode());
    if (!SCM()) return;
    Setq100(Avail(Geta()) && Avail(Getq1()) ? Geta() * Getq1() : NA());
    CheckInputs();
    ShowCurves();
}

void TFormKurzSchluss::ButtonOkClick() {
    // A refused valve change keeps the dialog open, so the user can correct q100.
    if (!ReCalculate(true)) return;
    if (TCustomSCM3ControlValves* d = SCM()) {
        // The user's history setting must be back before the entry is made. The edits thus appear
        // as one step instead of many.
        d->SetUseHistory(fStoreUseHistory);
        d->AddToHistory();
    }
    accept();
}

// Confirms the present state without closing. It does not recalculate, but relies on the edits
// having reached the document through ApplyChanges.
void TFormKurzSchluss::ButtonApplyClick() {
    TCustomSCM3ControlValves* d = SCM();
    if (!d) return;
    d->SetUseHistory(fStoreUseHistory);
    // The dialog stays open, so the history has to be off again afterwards for the edits that
    // follow.
    auto off = qScopeGuard([d] { d->SetUseHistory(false); });
    d->AddToHistory();
    // The confirmed state becomes the new rollback point, so a later Restore goes back to here and
    // not to the state at opening.
    d->TakeSnapShot();
}

// ---- dragging ----

void TFormKurzSchluss::SetMVMoving(bool Value) {
    // Qt keeps override cursors on a stack. Ignoring a repeated value keeps each set paired with
    // one restore; otherwise the closed hand could stay behind.
    if (fMVMoving == Value) return;
    fMVMoving = Value;
    if (Value)
        QApplication::setOverrideCursor(Qt::ClosedHandCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TFormKurzSchluss::ClickSeries(QXYSeries* Series, int32_t Index, const QPoint& Pos,
                                   Qt::MouseButton Button) {
    // The q+ and q(ax) markers are results, so they cannot be dragged.
    if (Series != SeriesAp1 && Series != SeriesAp2 && Series != SeriesAp3 && Series != SeriesQ100)
        return;
    fMVSeries = Series;
    fMVIndex = Index;
    // The place of the press is kept so that MouseUp can tell a plain click from a drag.
    fMVOldX = Pos.x();
    fMVOldY = Pos.y();
    if (!fMVMoving && Button == Qt::LeftButton) SetMVMoving(true);
}

QPointF TFormKurzSchluss::ValueAt(const QPoint& Pos) const {
    QChart* chart = YRKChart1->chart();
    // The conversion takes three steps: from the viewport to the scene, from there to the chart
    // and then to axis values. SeriesAp1 serves as reference for its axes, also when another point
    // is being moved.
    const QPointF scene = YRKChart1->mapToScene(Pos);
    return chart->mapToValue(chart->mapFromScene(scene), SeriesAp1);
}

void TFormKurzSchluss::MouseUp(const QPoint& Pos) {
    if (!fMVMoving) return;
    // The move ends on each path out, including the early return. Since the guard runs last, the
    // closed hand stays until the recalculation is through.
    auto end = qScopeGuard([this] { SetMVMoving(false); });
    // A click without movement must not change a value, since the pixel position would replace the
    // exact number by a rounded one.
    if (Pos.x() == fMVOldX && Pos.y() == fMVOldY) return;
    const QPointF value = ValueAt(Pos);
    const Extended x = value.x();
    const Extended y = value.y();
    if (fMVSeries == SeriesQ100) {
        // Whichever q100 marker was dragged, only the horizontal position counts. a is set along
        // with it, since CheckInputs derives q100 from a; a drop left of zero thus ends at a = 0.
        Setq100(x);
        Seta(Avail(Getq1()) && Getq1() != 0 ? x / Getq1() : NA());
        ApplyChanges(true, true);
        return;
    }
    using TSetter = void (TFormKurzSchluss::*)(Extended);
    // Rows are the operating points, columns the marker index in the order in which ShowCurves
    // appends the points. Both tables have to be changed together.
    static const TSetter setters[3][3] = {
        {&TFormKurzSchluss::Setq1, &TFormKurzSchluss::Setp11, &TFormKurzSchluss::Setp21},
        {&TFormKurzSchluss::Setq2, &TFormKurzSchluss::Setp12, &TFormKurzSchluss::Setp22},
        {&TFormKurzSchluss::Setq3, &TFormKurzSchluss::Setp13, &TFormKurzSchluss::Setp23}};
    const int point = fMVSeries == SeriesAp1 ? 0 : fMVSeries == SeriesAp2 ? 1
                                               : fMVSeries == SeriesAp3 ? 2
                                                                        : -1;
    if (point < 0 || fMVIndex < 0 || fMVIndex > 2) {
        ApplyChanges(false, false);
        return;
    }
    (this->*setters[point][fMVIndex])(fMVIndex == 0 ? x : y);
    // The dropped value is taken as it is; CheckInputs then corrects a negative flow or an outlet
    // pressure above the inlet pressure.
    ApplyChanges(true, false);
}

bool TFormKurzSchluss::SeriesPointAt(const QPoint& Pos, QXYSeries*& Series,
                                     int32_t& Index) const {
    QChart* chart = YRKChart1->chart();
    const QPointF at = chart->mapFromScene(YRKChart1->mapToScene(Pos));
    // Half the marker plus two pixels of tolerance. At a scale of 1 this is 6, so a click up to 6
    // pixels away in each direction still hits.
    const qreal reach = Scale(cPointerSize) + 2;
    // The q100 markers first: they may sit on a point's flow.
    for (QXYSeries* s : std::initializer_list<QXYSeries*>{SeriesQ100, SeriesAp1, SeriesAp2,
                                                          SeriesAp3}) {
        // Hidden series may still hold points, and these must not be caught by the mouse.
        if (!s->isVisible()) continue;
        const QList<QPointF> points = s->points();
        for (int i = 0; i < points.size(); ++i) {
            const QPointF p = chart->mapToPosition(points[i], s);
            // Compared in pixels and not in axis values, so the hit area stays the same whatever
            // range the axes show. The first hit wins, and the series order above decides between
            // overlapping markers.
            if (std::abs(p.x() - at.x()) <= reach && std::abs(p.y() - at.y()) <= reach) {
                Series = s;
                Index = i;
                return true;
            }
        }
    }
    return false;
}

bool TFormKurzSchluss::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == YRKChart1->viewport()) {
        switch (Event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(Event);
            QXYSeries* series = nullptr;
            int32_t index = -1;
            if (SeriesPointAt(mouse->position().toPoint(), series, index)) {
                ClickSeries(series, index, mouse->position().toPoint(), mouse->button());
                // A press on a marker is consumed, so the chart view does not handle it as well.
                return true;
            }
            break;
        }
        case QEvent::MouseMove: {
            // During a drag the override cursor is in force, and the value is taken only on
            // release, so there is nothing to do here.
            if (fMVMoving) break;
            auto* mouse = static_cast<QMouseEvent*>(Event);
            QXYSeries* series = nullptr;
            int32_t index = -1;
            if (SeriesPointAt(mouse->position().toPoint(), series, index))
                YRKChart1->viewport()->setCursor(series == SeriesQ100 || index == 0
                                                     ? Qt::SizeHorCursor
                                                     : Qt::SizeVerCursor);
            else
                YRKChart1->viewport()->unsetCursor();
            break;
        }
        case QEvent::MouseButtonRelease:
            if (fMVMoving) {
                MouseUp(static_cast<QMouseEvent*>(Event)->position().toPoint());
                return true;
            }
            break;
        default:
            break;
        }
    }
    return TFormMinMax::eventFilter(Watched, Event);
}

// ---- printing and export ----

bool TFormKurzSchluss::IsWebMode() const {
    return FQVirtualUI_SDK::FQVirtualUI().GetIsReady();
}

QPrinter& TFormKurzSchluss::Printer() {
    return MiscFunc::Printer();
}

void TFormKurzSchluss::PrintChart(TFQPrintableMeta& Meta) {
    YRKChart1->PrintScaled(Meta, TPrintTools::TransparencySupported());
}

// Prints the chart in a fixed size, so the printout does not depend on how large the window
// happens to be.
void TFormKurzSchluss::PrintSized(TFQPrintableMeta& Meta) {
    // Out of the layout's hands for the printout, then back into it.
    QLayout* owner = layout();
    const QRect geometry = YRKChart1->geometry();
    const QSize minimum = YRKChart1->minimumSize();
    // Set up before the first change, so that size and minimum come back even if printing throws.
    // Invalidating makes the layout work out its positions anew.
    auto realign = qScopeGuard([this, owner, geometry, minimum] {
        YRKChart1->setMinimumSize(minimum);
        YRKChart1->setGeometry(geometry);
        if (owner) owner->invalidate();
    });
    // The minimum size has to go first, or it could keep the chart from taking the print size.
    YRKChart1->setMinimumSize(0, 0);
    YRKChart1->resize(cPrintWidth, cPrintHeight);
    PrintChart(Meta);
}

bool TFormKurzSchluss::DoPrint(QPrinter& Printer, QString& Error) {
    const QPageLayout::Orientation orientation = Printer.pageLayout().orientation();
    Printer.setPageOrientation(QPageLayout::Landscape);
    // The printer belongs to the caller and is used beyond this job, so its orientation is put
    // back on each way out.
    auto restore = qScopeGuard([&] { Printer.setPageOrientation(orientation); });
    const QString identifier =
        SCM() && SCM()->Identifier() ? SCM()->Identifier()->GetText() : QString();
    Printer.setDocName(identifier + QStringLiteral(" - ") + windowTitle());
    try {
        return TPrintTools::PrintChartPage(
            Printer, identifier, windowTitle(), [this](TFQPrintableMeta& Meta) { PrintSized(Meta); },
            Error);
    } catch (const Exception& E) {
        Error = E.Message();
    } catch (const std::exception& E) {
        Error = QString::fromLocal8Bit(E.what());
    }
    return false;
}

bool TFormKurzSchluss::PrintAsPDF(QPrinter& Printer) {
    QString error;
    // The print manager's callback expects only success or failure, so the error text is dropped
    // here.
    return DoPrint(Printer, error);
}

// Called before each use of the manager and not once at the start, so that the current window
// title is taken. The callback may hold this form, because the form owns the manager.
void TFormKurzSchluss::InitFQPrintManager() {
    fPrintManager->SetFormClassName(QString::fromLatin1(metaObject()->className()));
    fPrintManager->SetPrintCaption(windowTitle());
    fPrintManager->SetFormCaption(windowTitle());
    fPrintManager->SetCanPrint(true);
    fPrintManager->SetForm(this);
    fPrintManager->OnPrintAsPDF = [this](QPrinter& Printer) { return PrintAsPDF(Printer); };
}

void TFormKurzSchluss::ActionPrintExecute() {
    const auto print = [this] {
        QString error;
        if (!DoPrint(Printer(), error) && !error.isEmpty())
            YRKComCtrls::YRKMessageDlg(error, mtError, {mbOK}, 0);
    };
    // On the desktop the job goes straight to the printer. In web mode the configuration decides
    // between a PDF download and the same direct printing.
    if (!IsWebMode()) {
        print();
        return;
    }
    InitFQPrintManager();
    if (Fluvon::SaaS::Configuration::SaaSConfiguration().UsePdfExportAsPrinter())
        fPrintManager->DownloadPDF(StrFunc::ValidFileName(windowTitle()) + QStringLiteral(".pdf"));
    else
        print();
}

void TFormKurzSchluss::ActionPreviewExecute() {
    if (IsWebMode()) {
        // Web mode has no preview of its own and is led to the print command.
        ActionPrintExecute();
        return;
    }
    InitFQPrintManager();
    fPrintManager->Preview(false, StrFunc::ValidFileName(windowTitle()) + QStringLiteral(".pdf"));
}

void TFormKurzSchluss::ActionExportExecute() {
    const QString file = YRKChart1->SaveAsBmp(StrFunc::ValidFileName(windowTitle()), true, true);
    // An empty name means nothing was saved. On the desktop the saved file is already the result;
    // only in web mode does it still have to be sent to the user's browser.
    if (file.isEmpty() || !IsWebMode()) return;
    FQVirtualUI_SDK::FQVirtualUI().DownloadFile(
        file, QFileInfo(file).fileName(), FQVirtualUI_SDK::MimeTypeFromFilename(file));
}
