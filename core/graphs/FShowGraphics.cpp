#include "core/graphs/FShowGraphics.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/controls/YRKStdCtrlsComboBox.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/forms/UPrintables.h"
#include "base/qor/MiscFunc.h"
#include "base/rtl/Exceptions.h"
#include "base/text/StrFuncFiles.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKComCtrlsWidgets.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/graphs/FGraphOptions.h"
#include "core/graphs/FValueTable.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "core/graphs/UStdGraphSettings.h"
#include "core/print/FQPrintManager.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "core/windows/WindowProcs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// The colour of the boiling and dew lines.
constexpr TColor cPhaseLineColor = 0x00C400;
// How long the window waits for a worker before it asks the user again.
constexpr int64_t cStopWaitInterval = 5000;

std::function<int64_t()>& StopWaitClock() {
    static std::function<int64_t()> clock;
    return clock;
}

int64_t StopWaitNow() {
    if (const auto& clock = StopWaitClock()) return clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

const QString& SelectParameterText() {
    static const QString text = QStringLiteral("Select parameter...");
    return text;
}

// The window class is created by name.
const TClassInfo cFormShowGraphicsClass{
    QStringLiteral("TFormShowGraphics"), nullptr, [](QObject* Owner) -> QObject* {
        return new TFormShowGraphics(qobject_cast<QWidget*>(Owner));
    }};
const TClassRegistration cFormShowGraphicsRegistration(&cFormShowGraphicsClass);

TCustomCalcMultiSwitch* AsSwitch(const TCalcItem* Item) {
    return qobject_cast<TCustomCalcMultiSwitch*>(const_cast<TCalcItem*>(Item));
}

TCalcParameter* AsParameter(const TCalcItem* Item) {
    return qobject_cast<TCalcParameter*>(const_cast<TCalcItem*>(Item));
}

// A z value as a curve title: 4 significant digits, a magnitude below
// 1E-12 as 0.
QString FormatZ(Extended Value) {
    if (!IsAvail(Value) || !std::isfinite(double(Value))) throw EMathError(QStringLiteral("z"));
    if (std::fabs(Value) < 1E-12L) Value = 0;
    return Rtl::FloatToStr(MathUtil::RoundSignificant(Value, 4));
}

// The series' points of a curve drawn as stairs: each value holds until
// the next point.
QList<QPointF> StairPoints(const QList<QPointF>& Points) {
    QList<QPointF> result;
    result.reserve(Points.size() * 2);
    for (qsizetype i = 0; i < Points.size(); ++i) {
        if (i > 0) result << QPointF(Points[i].x(), Points[i - 1].y());
        result << Points[i];
    }
    return result;
}

QStringList StairLabels(const QStringList& Labels) {
    QStringList result;
    for (qsizetype i = 0; i < Labels.size(); ++i) {
        if (i > 0) result << Labels[i];
        result << Labels[i];
    }
    return result;
}

} // namespace

namespace fShowGraphics {

// ---- TCalcModuleDummy -----------------------------------------------------------------

TCalcModuleDummy::TCalcModuleDummy(QObject* AOwner, TCalcItem* Item) : TCalcModule(AOwner) {
    const TCalcParameter* parameter = AsParameter(Item);
    const TQuantity quantity = parameter ? parameter->GetCalcQuantity() : qNoUnit;
    fLowerBound = new TInputParameter(this, quantity);
    fUpperBound = new TInputParameter(this, quantity);
    fLowerSwitch = new TCalcListSwitch(this);
    fUpperSwitch = new TCalcListSwitch(this);
    const QString shortCaption = Item ? Item->GetHint(ahShort) : QString();
    const QString caption = Item ? Item->GetCaption() : QString();
    for (auto [item, suffix] : {std::pair<TCalcItem*, const char*>{fLowerBound, ".min"},
                                {fUpperBound, ".max"},
                                {fLowerSwitch, ".min"},
                                {fUpperSwitch, ".max"}}) {
        item->SetShortCaption(shortCaption + QLatin1String(suffix));
        item->SetCaption(caption);
    }
    fLowerBound->SynchronizeUnits(fUpperBound);
    BuildParameterList();
    SetActive(true);
}

TCalcModuleDummy::~TCalcModuleDummy() = default;

void TCalcModuleDummy::Calculate() {
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            TCalcItem* const items[] = {fLowerBound, fUpperBound, fLowerSwitch, fUpperSwitch};
            CheckParameters(items, false);
        },
        [&] { DoAfterCalculate(); });
}

void SetStopWaitClock(std::function<int64_t()> Clock) {
    StopWaitClock() = std::move(Clock);
}

} // namespace fShowGraphics

using TRangeHolder = fShowGraphics::TCalcModuleDummy;

// ---- creation -------------------------------------------------------------------------

TFormShowGraphics::TFormShowGraphics(QWidget* AOwner) : TFormFluvon(AOwner) {
    setObjectName(QStringLiteral("FormShowGraphics"));
    setWindowTitle(QStringLiteral("Show graphics"));
    // A window of its own beside the module window, not kept above it.
    setWindowFlags(Qt::Window);
    fCallingForm = qobject_cast<TFormFluvonMainAbstract*>(AOwner);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window,
                     GraphicProc::ToQColor(GraphicProc::GetFQColor(cciColoredBg, 0)));
    setPalette(palette);
    setAutoFillBackground(true);

    // The curve array and its buffers, once per window.
    fPoints = std::make_unique<tValueArrayStore>();
    FIsoLines.fill(std::numeric_limits<double>::infinity());

    fCalcMessageContainerClone = new TCalcMessageContainer(this);
    fCalcMessageContainerClone->setObjectName(QStringLiteral("CalcMessageContainerClone"));
    fCalcMessageContainerClone->SetActive(true);
    const auto source = [this](const char* Name) {
        auto* s = new TCalcSource(this);
        s->setObjectName(QLatin1String(Name));
        return s;
    };
    fCalcSourceClone = source("CalcSourceClone");
    fCalcSourceInputX = source("CalcSourceInputX");
    fCalcSourceInputZ = source("CalcSourceInputZ");
    fCalcSourceInputY = source("CalcSourceInputY");
    fCalcSourceClone->OnAfterDataChange = [this](QObject*, TCalcItem* Field) {
        SourceAfterDataChange(Field);
    };
    fCalcLink = new TFieldCalcLink(this);
    fCalcLink->OnDataChange = [this](QObject*) { DataChange(); };

    CreateControls();
    resize(784, 561);

    fMaxNoOfCurves = 11;
    fMaxNoOfPoints = 50;
    GetFromRegistry();
    SetShowLegend(true);
    SetMemoryFilled(false);
    SetUseZAxis(false);
    SetAutomatic(true);
    for (const char* name :
         {"ActionFlipParameters", "ActionCalculate", "ActionOptions", "ActionCancel"})
        if (QAction* action = FindAction(QLatin1String(name))) action->setEnabled(false);
    Chart1->SetRulerVisible(true);
    if (auto* calling = qobject_cast<TFormFluvonMainAbstract*>(fCallingForm.data())) {
        try {
            calling->AddToCalcWindowsList(this);
        } catch (const Exception&) {
            // A module window that keeps no list.
        }
    }
}

TFormShowGraphics::~TFormShowGraphics() {
    fClosing = true;
    // A worker still running calculates on its own copy: it is given up and
    // frees itself when it ends.
    if (TThreadGraphics* worker = fThreadGraphics.data(); worker && !worker->Finished())
        worker->Detach();
    // A calling window that is itself going (its children go last) is no
    // module window any more and keeps no list.
    if (auto* calling = qobject_cast<TFormFluvonMainAbstract*>(fCallingForm.data())) {
        try {
            calling->DeleteFromCalcWindowsList(this);
        } catch (const Exception&) {
        }
    }
    if (TCalcSource* source = fCalcSource.data())
        source->OnFree()->Delete(this, &TFormShowGraphics::CalcSourceFreed);
    if (TAncestorCalcModule* original = fCalcModuleOriginal.data())
        original->OnFree()->Delete(this, &TFormShowGraphics::OriginalFreed);
    fCalcLink->OnDataChange = nullptr;
    fCalcLink->SetCalcSource(nullptr);
    fCalcSourceClone->OnAfterDataChange = nullptr;
    for (TCalcSource* s :
         {fCalcSourceClone, fCalcSourceInputX, fCalcSourceInputZ, fCalcSourceInputY})
        s->SetLinkedCalcModule(nullptr);
    for (TRangeHolder* holder : {fCalcModuleInputX, fCalcModuleInputZ, fCalcModuleInputY})
        if (holder) holder->AfterCalculate = nullptr;
    if (fHaveAClone) delete fCalcModuleClone.data();
}

QAction* TFormShowGraphics::AddAction(const QString& Name, const QString& Caption,
                                      const QString& Hint, bool Checkable, QMenu* Menu) {
    auto* action = new QAction(Rtl::Translate(Caption), this);
    action->setObjectName(Name);
    action->setToolTip(Rtl::Translate(Hint.isEmpty() ? Caption : Hint));
    action->setCheckable(Checkable);
    if (Menu)
        Menu->addAction(action);
    else
        fToolBar->addAction(action);
    return action;
}

QAction* TFormShowGraphics::FindAction(const QString& Name) const {
    return findChild<QAction*>(Name, Qt::FindDirectChildrenOnly);
}

void TFormShowGraphics::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    fToolBar = new QToolBar(this);
    fToolBar->setObjectName(QStringLiteral("ToolBarGraphics"));
    fToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(fToolBar);
    connect(AddAction(QStringLiteral("ActionCalculate"), QStringLiteral("Aktualisieren"),
                      QStringLiteral("Grafik aktualisieren"), false),
            &QAction::triggered, this, [this] {
                PostChanges();
                DoCalculate();
            });
    connect(AddAction(QStringLiteral("ActionAutomatic"),
                      QStringLiteral("Automatisch aktualisieren"), QString(), true),
            &QAction::triggered, this, [this](bool Checked) { SetAutomatic(Checked); });
    connect(AddAction(QStringLiteral("ActionCancel"), QStringLiteral("Abbrechen"),
                      QStringLiteral("Berechnung abbrechen"), false),
            &QAction::triggered, this, [this] {
                PostChanges();
                StopThread();
            });
    connect(AddAction(QStringLiteral("ActionOptions"), QStringLiteral("Einstellungen"), QString(),
                      false),
            &QAction::triggered, this, [this] { ActionOptionsExecute(); });
    // Printing and export of the computed graph.
    auto* graphics = new QMenu(this);
    graphics->setObjectName(QStringLiteral("MenuGraphics"));
    auto* graphicsButton = new QToolButton(fToolBar);
    graphicsButton->setObjectName(QStringLiteral("ButtonGraphics"));
    graphicsButton->setText(Rtl::Translate(QStringLiteral("Grafik")));
    graphicsButton->setMenu(graphics);
    graphicsButton->setPopupMode(QToolButton::InstantPopup);
    fToolBar->addWidget(graphicsButton);
    connect(AddAction(QStringLiteral("ActionPrint"), QStringLiteral("Drucken"), QString(), false,
                      graphics),
            &QAction::triggered, this, [this] { ActionPrintExecute(); });
    connect(AddAction(QStringLiteral("ActionPreview"), QStringLiteral("Druckansicht"), QString(),
                      false, graphics),
            &QAction::triggered, this, [this] { ActionPreviewExecute(); });
    connect(AddAction(QStringLiteral("ActionExportPDF"), QStringLiteral("Export als PDF"),
                      QString(), false, graphics),
            &QAction::triggered, this, [this] { ActionExportPDFExecute(); });
    connect(AddAction(QStringLiteral("ActionExportBMP"), QStringLiteral("Export als Grafikdatei"),
                      QString(), false, graphics),
            &QAction::triggered, this, [this] { ActionExportBMPExecute(); });
    graphics->addSeparator();
    connect(AddAction(QStringLiteral("ActionFreezeGraphics"), QStringLiteral("Grafik einfrieren"),
                      QString(), false, graphics),
            &QAction::triggered, this, [this] { ActionFreezeGraphicsExecute(); });
    connect(AddAction(QStringLiteral("ActionRemoveStored"),
                      QStringLiteral("Eingefrorene Grafik loeschen"), QString(), false, graphics),
            &QAction::triggered, this, [this] { ActionRemoveStoredExecute(); });
    connect(AddAction(QStringLiteral("ActionApplyValues"), QStringLiteral("Linealwerte uebernehmen"),
                      QStringLiteral("Werte des Lineals in die Berechnung uebernehmen"), false,
                      graphics),
            &QAction::triggered, this, [this] { ActionApplyValuesExecute(); });
    connect(AddAction(QStringLiteral("ActionValueTable"), QStringLiteral("Wertetabelle"), QString(),
                      false, graphics),
            &QAction::triggered, this, [this] { ActionValueTableExecute(); });
    connect(AddAction(QStringLiteral("ActionZoomMode"), QStringLiteral("Zoom-Modus"), QString(),
                      true, graphics),
            &QAction::triggered, this, [this](bool Checked) {
                fShiftZoom = false;
                SetZoomMode(Checked);
            });
    connect(AddAction(QStringLiteral("ActionNoZooms"), QStringLiteral("Zoom rueckgaengig"),
                      QString(), false, graphics),
            &QAction::triggered, this, [this] { ActionNoZoomsExecute(); });
    fToolBar->addSeparator();
    connect(AddAction(QStringLiteral("ActionUseZ"), QStringLiteral("Z-Parameter"), QString(), true),
            &QAction::triggered, this, [this](bool Checked) {
                PostChanges();
                SetUseZAxis(Checked);
            });
    // The view: swapping x and z, legend and axes.
    auto* view = new QMenu(this);
    view->setObjectName(QStringLiteral("MenuView"));
    auto* viewButton = new QToolButton(fToolBar);
    viewButton->setObjectName(QStringLiteral("ButtonView"));
    viewButton->setText(Rtl::Translate(QStringLiteral("Ansicht")));
    viewButton->setMenu(view);
    viewButton->setPopupMode(QToolButton::InstantPopup);
    fToolBar->addWidget(viewButton);
    connect(AddAction(QStringLiteral("ActionFlipParameters"),
                      QStringLiteral("X- und Z-Parameter tauschen"), QString(), false, view),
            &QAction::triggered, this, [this] {
                PostChanges();
                SwitchParameters();
            });
    connect(
        AddAction(QStringLiteral("ActionLegend"), QStringLiteral("Legende"), QString(), true, view),
        &QAction::triggered, this, [this](bool Checked) { SetShowLegend(Checked); });
    view->addSeparator();
    connect(AddAction(QStringLiteral("ActionXInv"), QStringLiteral("Invertierte X-Achse"),
                      QString(), true, view),
            &QAction::triggered, this, [this](bool Checked) { SetXinv(Checked); });
    connect(AddAction(QStringLiteral("ActionYInv"), QStringLiteral("Invertierte Y-Achse"),
                      QString(), true, view),
            &QAction::triggered, this, [this](bool Checked) { SetYinv(Checked); });

    // The parameter bars: the combo box and the range "von:" / "bis:".
    const auto bar = [&](const char* Name, TYRKcxComboBox*& Combo, const char* ComboName,
                         const char* Hint, QWidget*& Range, TCalcNumContainer*& Lower,
                         const char* LowerName, TCalcNumContainer*& Upper, const char* UpperName,
                         TCalcSource* Source) {
        auto* panel = new QWidget(this);
        panel->setObjectName(QLatin1String(Name));
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(4, 2, 4, 2);
        Combo = new TYRKcxComboBox(panel);
        Combo->setObjectName(QLatin1String(ComboName));
        Combo->setToolTip(Rtl::Translate(QLatin1String(Hint)));
        Combo->SetSorted(true);
        Combo->SearchOptions()->SetWantFilter(true);
        Combo->HotListOptions()->SetWantHotList(true);
        Combo->HotListOptions()->SetWantListItemsOnly(true);
        Combo->Properties()->SetNullstring(Rtl::Translate(SelectParameterText()));
        Combo->setMinimumWidth(260);
        row->addWidget(Combo, 1);
        Range = new QWidget(panel);
        auto* range = new QHBoxLayout(Range);
        range->setContentsMargins(0, 0, 0, 0);
        const auto field = [&](const char* Caption, const char* FieldName) {
            range->addWidget(new QLabel(Rtl::Translate(QLatin1String(Caption)), Range));
            auto* f = new TCalcNumContainer(Range);
            f->setObjectName(QLatin1String(FieldName));
            f->SetLabelStyle(ExtCalcControls::lsNone);
            f->SetCalcSource(Source);
            f->SetWidth(190);
            f->setMinimumSize(190, f->height());
            range->addWidget(f);
            return f;
        };
        Lower = field("von:", LowerName);
        Upper = field("bis:", UpperName);
        row->addWidget(Range);
        layout->addWidget(panel);
        return panel;
    };
    fPanelX = bar("PanelX", fComboBoxX, "ComboBoxX", "Parameter fuer die X-Achse", fPanelRangeX,
                  CalcNumContainerLower, "CalcNumContainerLower", CalcNumContainerUpper,
                  "CalcNumContainerUpper", fCalcSourceInputX);
    fPanelZ = bar("PanelZ", fComboBoxZ, "ComboBoxZ", "Parameter fuer die Z-Achse", fPanelRangeZ,
                  CalcNumContainerLowerBoundZ, "CalcNumContainerLowerBoundZ",
                  CalcNumContainerUpperBoundZ, "CalcNumContainerUpperBoundZ", fCalcSourceInputZ);
    connect(fComboBoxX, &QComboBox::activated, this, [this] { ComboChange(false); });
    connect(fComboBoxZ, &QComboBox::activated, this, [this] { ComboChange(true); });
    fPanelRangeX->setVisible(false);
    fPanelRangeZ->setVisible(false);

    // The chart keeps its place while it is hidden during a computation.
    auto* chartPlace = new QWidget(this);
    chartPlace->setObjectName(QStringLiteral("PanelChart"));
    auto* chartLayout = new QVBoxLayout(chartPlace);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    Chart1 = new TYRKChart(chartPlace);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->BottomAxis()->SetValuesFormat(QStringLiteral("#,##0.0##"));
    Chart1->LeftAxis()->SetValuesFormat(QStringLiteral("#,##0.0##"));
    Chart1->BottomAxis()->setTitleText(Rtl::Translate(QStringLiteral("x-Achse")));
    Chart1->LeftAxis()->setTitleText(Rtl::Translate(QStringLiteral("y-Achse")));
    Chart1->SetActiveLegend(true);
    // The legend stands at the left; the arrow of the active curve needs
    // room before its rows, the last label of the x axis after the plot.
    QMargins margins = Chart1->chart()->margins();
    margins.setLeft(margins.left() + 12);
    margins.setRight(margins.right() + 12);
    Chart1->chart()->setMargins(margins);
    chartLayout->addWidget(Chart1);
    layout->addWidget(chartPlace, 1);
    Chart1->OnBeforeShowSeriesHint = [this](QObject*, QString& Hint, QAbstractSeries* Series) {
        SeriesHint(Hint, Series);
    };
    Chart1->installEventFilter(this);
    Chart1->viewport()->installEventFilter(this);
    const auto addSeries = [this](const QString& Name, const QString& Title) {
        auto* series = new QLineSeries(this);
        series->setObjectName(Name);
        series->setName(Title);
        QPen pen = series->pen();
        pen.setWidth(2);
        series->setPen(pen);
        Chart1->AddSeries(series);
        series->setVisible(false);
        fSeries.push_back(series);
        return series;
    };
    addSeries(QStringLiteral("SeriesActive"), QStringLiteral("Active"));
    fSeriesStore = addSeries(QStringLiteral("SeriesStore"), QStringLiteral("Store"));
    for (int i = 1; i <= 9; ++i)
        addSeries(QStringLiteral("Series%1").arg(i), Rtl::Translate(QStringLiteral("Speicher")));
    fActiveSeries = fSeries.front();

    StatusBar1 = new TYRKStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int32_t width : {125, 151, 151, 151, 125})
        StatusBar1->AddPanel()->SetWidth(width);
    layout->addWidget(StatusBar1);
    fProgressBar = new QProgressBar(this);
    fProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    fProgressBar->setTextVisible(false);
    fProgressBar->setVisible(false);
}

void TFormShowGraphics::resizeEvent(QResizeEvent* Event) {
    TFormFluvon::resizeEvent(Event);
    // The progress bar covers the status bar.
    if (fProgressBar && StatusBar1) fProgressBar->setGeometry(StatusBar1->geometry());
}

void TFormShowGraphics::closeEvent(QCloseEvent* Event) {
    fClosing = true;
    // No new computation while closing; a running one is stopped first.
    fAutomatic = false;
    StopThread();
    if (fThreadFinished) StoreInRegistry();
    TFormFluvon::closeEvent(Event);
}

// ---- binding --------------------------------------------------------------------------

bool TFormShowGraphics::InitParameters(TCalcSource* CalcSource, TCalcParameter* CalcParameter,
                                       bool Sensitive) {
    TAncestorCalcModule* linked = CalcSource ? CalcSource->GetLinkedCalcModule() : nullptr;
    if (!linked || !CalcParameter) return false;
    const auto clear = qScopeGuard([this] {
        ClearStoredGraph();
        ClearGraph();
    });
    StopThread();
    auto* document = qobject_cast<TSuperCalcModule*>(linked);
    fHaveAClone = document != nullptr;
    if (QAction* automatic = FindAction(QStringLiteral("ActionAutomatic")))
        automatic->setVisible(Sensitive);
    SetCalcModuleOriginal(linked);
    if (fCalcModuleClone && fCalcModuleClone != linked) {
        fCalcSourceClone->SetLinkedCalcModule(nullptr);
        delete fCalcModuleClone.data();
    }
    fCalcModuleClone = nullptr;
    if (document) {
        fCalculationID = document->GetGUID();
        TAncestorCalcModule* clone = nullptr;
        document->Clone(this, clone, fCalcMessageContainerClone);
        fCalcModuleClone = clone;
        if (auto* copy = qobject_cast<TSuperCalcModule*>(clone)) {
            copy->SetChangeScreenCursor(false);
            // The copy is the window's: it must not replace the user's
            // auto-save copy, which has the same GUID.
            copy->SetSuppressAutosave(true);
        }
    } else {
        fCalcModuleClone = linked;
    }
    fParameter = CalcParameter;
    if (fCalcSource != CalcSource) {
        if (fCalcSource) fCalcSource->OnFree()->Delete(this, &TFormShowGraphics::CalcSourceFreed);
        fCalcSource = CalcSource;
        CalcSource->OnFree()->Add(this, &TFormShowGraphics::CalcSourceFreed);
    }
    fCalcLink->SetCalcSource(CalcSource);
    fCalcLink->SetCalcItemName(CalcParameter->Name());
    fCalcLink->SetActive(true);
    DoAfterHaveCloned();
    fXCalcParameter = nullptr;
    fZCalcParameter = nullptr;
    SetYCalcParameter(
        qobject_cast<TCalcParameter*>(fCalcModuleClone->CalcItemByName(CalcParameter->Name())));
    if (TCalcParameter* y = fYCalcParameter.data()) y->SetIsUsed(true);
    fCalcSourceClone->SetLinkedCalcModule(fCalcModuleClone);
    BuildCaption();
    FillXList();
    FillZList();
    // The y range: the limits of the y axis.
    fCalcSourceInputY->SetLinkedCalcModule(nullptr);
    delete fCalcModuleInputY;
    fCalcModuleInputY = nullptr;
    if (TCalcParameter* y = fYCalcParameter.data()) {
        QScopedValueRollback<bool> guard(fSettingRanges, true);
        fCalcModuleInputY = new TRangeHolder(this, y);
        fCalcModuleInputY->LowerBound()->SetCalcUnitNo(y->GetCalcUnitNo());
        Extended lower = 0, upper = 0;
        CalcBounds(lower, upper, false, y);
        fCalcModuleInputY->LowerBound()->SetValue(lower);
        fCalcModuleInputY->UpperBound()->SetValue(upper);
        fCalcSourceInputY->SetLinkedCalcModule(fCalcModuleInputY);
    }
    for (const char* name : {"ActionCalculate", "ActionOptions"})
        if (QAction* action = FindAction(QLatin1String(name))) action->setEnabled(true);
    if (QAction* cancel = FindAction(QStringLiteral("ActionCancel"))) cancel->setEnabled(false);
    fComboBoxX->HotListOptions()->LoadFromReg();
    fComboBoxX->FindHotListObjects();
    fComboBoxX->RefreshItemList();
    return true;
}

void TFormShowGraphics::SetCalcModuleOriginal(TAncestorCalcModule* Value) {
    if (Value == fCalcModuleOriginal) return;
    if (TAncestorCalcModule* old = fCalcModuleOriginal.data())
        old->OnFree()->Delete(this, &TFormShowGraphics::OriginalFreed);
    fCalcModuleOriginal = Value;
    if (Value) Value->OnFree()->Add(this, &TFormShowGraphics::OriginalFreed);
}

void TFormShowGraphics::OriginalIsDestroyed() {
    SetCalcModuleOriginal(nullptr);
}

void TFormShowGraphics::OriginalFreed(QObject* /*Sender*/) {
    // The document goes: the graph stays as it is, nothing recomputes.
    fCalcModuleOriginal = nullptr;
    fCalcLink->SetActive(false);
}

void TFormShowGraphics::CalcSourceFreed(QObject* /*Sender*/) {
    fCalcLink->SetCalcSource(nullptr);
    fCalcSource = nullptr;
}

TCalcParameter* TFormShowGraphics::Parameter() const {
    return fParameter.data();
}

TCalcSource* TFormShowGraphics::CalcSource() const {
    return fCalcSource.data();
}

TFQFile* TFormShowGraphics::GetFQFile() const {
    auto* document = qobject_cast<TSuperCalcModule*>(fCalcModuleOriginal.data());
    if (!document) return nullptr;
    TFQFileList* files = UFQFile::FQFileList();
    return files ? files->FileOfGUID(document->GetGUID(), true) : nullptr;
}

void TFormShowGraphics::DoAfterHaveCloned() {
    auto* copy = qobject_cast<TSuperCalcModule*>(fCalcModuleClone.data());
    if (!fHaveAClone || !copy) return;
    copy->AfterClone();
    if (OnAfterCloned) OnAfterCloned(this, copy);
}

void TFormShowGraphics::RefreshClone() {
    auto* document = qobject_cast<TSuperCalcModule*>(fCalcModuleOriginal.data());
    TAncestorCalcModule* copy = fCalcModuleClone.data();
    if (!fHaveAClone || !document || !copy) return;
    copy->SetActive(false);
    document->Clone(this, copy, fCalcMessageContainerClone);
    if (auto* clone = qobject_cast<TSuperCalcModule*>(copy)) {
        clone->SetChangeScreenCursor(false);
        clone->SetSuppressAutosave(true);
    }
    DoAfterHaveCloned();
}

void TFormShowGraphics::PrepareItemsInClone() {
    if (TCalcItem* x = fXCalcParameter.data(); x && !SetInputStates(x)) fXCalcParameter = nullptr;
    if (TCalcItem* z = fZCalcParameter.data(); z && !SetInputStates(z)) fZCalcParameter = nullptr;
}

bool TFormShowGraphics::SetInputStates(TCalcItem* Item) {
    if (!Item) return false;
    if (Item->GetInputState() == isUser) return true;
    if (Item->GetCanBeOverruled())
        Item->SetOverruled(true);
    else if (Item->GetCanBeModified())
        Item->SetModified(true);
    return Item->GetInputState() == isUser;
}

void TFormShowGraphics::ResetInputStates(TCalcItem* Item) {
    auto* document = qobject_cast<TSuperCalcModule*>(fCalcModuleOriginal.data());
    auto* copy = qobject_cast<TSuperCalcModule*>(fCalcModuleClone.data());
    if (!Item || !document || !copy || !fHaveAClone) return;
    TCalcItem* original = document->CalcItemByName(Item->Name());
    if (!original) return;
    if (original->GetInputState() != isUser && Item->GetInputState() == isUser) {
        Item->SetModified(original->GetModified());
        Item->SetOverruled(original->GetOverruled());
    }
    copy->AfterClone();
}

// ---- settings -------------------------------------------------------------------------

void TFormShowGraphics::NewSettings() {
    FOwnSettings = std::make_unique<TStdGraphSettings>();
    FSettings = FOwnSettings.get();
    if (TCalcParameter* parameter = fParameter.data()) {
        FOwnSettings->YParameter = parameter->Name();
        FOwnSettings->Title = parameter->GetCaption();
    }
    ExportSettings();
    BuildCaption();
}

void TFormShowGraphics::SetSettings(TStdGraphSettings* Value) {
    FSettings = Value ? Value : FOwnSettings.get();
    ImportSettings();
    BuildCaption();
}

void TFormShowGraphics::SettingsChanged() {
    if (FSettings) ExportSettings();
}

void TFormShowGraphics::ImportSettings() {
    if (!FSettings || !fHaveAClone || !fCalcModuleClone) return;
    QScopedValueRollback<bool> guard(fImporting, true);
    // Locked, so that what the window reports while it takes the values
    // does not write back.
    FSettings->Lock();
    const auto unlock = qScopeGuard([Settings = FSettings] { Settings->Unlock(); });
    TStdGraphSettings& s = *FSettings;
    const auto takeRange = [](TRangeHolder* Holder, TCalcItem* Item, Extended Min, Extended Max,
                              const QString& MinStr, const QString& MaxStr) {
        if (!Holder || !Item) return;
        if (AsParameter(Item)) {
            if (Min != Max && IsAvail(Min) && IsAvail(Max)) {
                Holder->LowerBound()->SetValue(Min);
                Holder->UpperBound()->SetValue(Max);
            }
            return;
        }
        if (MinStr == MaxStr) return;
        for (auto [sw, text] :
             {std::pair{Holder->LowerSwitch(), MinStr}, {Holder->UpperSwitch(), MaxStr}}) {
            bool isInteger = false;
            const int32_t index = text.toInt(&isInteger);
            if (isInteger)
                sw->SetSwitchStatus(index);
            else
                sw->SetText(text);
        }
    };
    if (!s.XParameterName.isEmpty()) {
        SetXParameterName(s.XParameterName);
        takeRange(fCalcModuleInputX, fXCalcParameter, s.XMin, s.XMax, s.XMinStr, s.XMaxStr);
    }
    SetXinv(s.XInv);
    SetXVisible(s.XVisible || !s.XParameterName.isEmpty());
    SetUseZAxis(s.UseZAxis);
    if (s.UseZAxis && !s.ZParameterName.isEmpty()) {
        SetZParameterName(s.ZParameterName);
        takeRange(fCalcModuleInputZ, fZCalcParameter, s.ZMin, s.ZMax, s.ZMinStr, s.ZMaxStr);
        SetZVisible(s.ZVisible || !s.ZParameterName.isEmpty());
    }
    SetYinv(s.YInv);
    if (fCalcModuleInputY && !MathUtil::Equal(s.YMax, s.YMin, 5)) {
        fCalcModuleInputY->LowerBound()->SetValue(s.YMin);
        fCalcModuleInputY->UpperBound()->SetValue(s.YMax);
    }
    SetUseYBounds(s.UseYBounds);
    SetShowLegend(s.ShowLegend);
    fActiveCurveIndex = s.ActiveCurveIndex;
    if (s.MaxNoOfPoints > 0) SetMaxNoOfPoints(s.MaxNoOfPoints);
    if (s.MaxNoOfCurves > 0) fMaxNoOfCurves = ThreadGraphics::ClampNoOfCurves(s.MaxNoOfCurves);
    if (s.UseIsoLines && !s.IsoLines.isEmpty()) {
        tIsoLines lines;
        lines.fill(std::numeric_limits<double>::infinity());
        for (qsizetype i = 0; i < s.IsoLines.size() && i < 100; ++i)
            lines[size_t(i)] = s.IsoLines[i];
        FIsoLines = lines;
    }
    fUseIsoLines = s.UseIsoLines;
    FNote = s.Description;
}

void TFormShowGraphics::ExportSettings() {
    static bool exporting = false;
    if (!FSettings || fImporting || exporting) return;
    QScopedValueRollback<bool> guard(exporting, true);
    TStdGraphSettings& s = *FSettings;
    s.XParameterName = GetXParameterName();
    s.ZParameterName = GetZParameterName();
    if (const QString y = GetYParameterName(); !y.isEmpty()) s.YParameter = y;
    s.ActiveCurveIndex = fActiveCurveIndex;
    s.Description = FNote;
    s.MaxNoOfCurves = fMaxNoOfCurves;
    s.MaxNoOfPoints = fMaxNoOfPoints;
    s.ShowLegend = fShowLegend;
    s.UseYBounds = fUseYBounds;
    s.UseZAxis = fUseZAxis;
    s.XInv = fXinv;
    s.YInv = fYinv;
    s.XLog = fXlog;
    s.YLog = fYlog;
    const auto range = [](TRangeHolder* Holder, const TCalcItem* Item, Extended& Min, Extended& Max,
                          QString& MinStr, QString& MaxStr) {
        MinStr.clear();
        MaxStr.clear();
        if (!Holder || !Item) return;
        if (AsParameter(Item)) {
            Min = Holder->LowerBound()->GetValue();
            Max = Holder->UpperBound()->GetValue();
            return;
        }
        // A list switch keeps its index, any other switch its text.
        if (Item->metaObject()->indexOfProperty("SwitchIndex") >= 0) {
            MinStr = QString::number(Holder->LowerSwitch()->GetSwitchStatus());
            MaxStr = QString::number(Holder->UpperSwitch()->GetSwitchStatus());
        } else {
            MinStr = Holder->LowerSwitch()->GetText();
            MaxStr = Holder->UpperSwitch()->GetText();
        }
    };
    range(fCalcModuleInputX, fXCalcParameter, s.XMin, s.XMax, s.XMinStr, s.XMaxStr);
    range(fCalcModuleInputZ, fZCalcParameter, s.ZMin, s.ZMax, s.ZMinStr, s.ZMaxStr);
    if (fCalcModuleInputY) {
        s.YMin = fCalcModuleInputY->LowerBound()->GetValue();
        s.YMax = fCalcModuleInputY->UpperBound()->GetValue();
    }
    s.XVisible = fXVisible;
    s.ZVisible = fZVisible;
    s.UseIsoLines = fUseIsoLines;
    s.IsoLines.clear();
    for (size_t i = 0; i < 100; ++i)
        s.IsoLines << FIsoLines[i];
}

int TFormShowGraphics::ExecuteOptions(TFormGraphOptions& Dialog) {
    return Dialog.exec();
}

bool TFormShowGraphics::ShowOptions() {
    if (!FSettings) return false;
    QScopedValueRollback<bool> guard(fUpdatingOptions, true);
    TFormGraphOptions dialog(this);
    dialog.SetStdSettings(FSettings);
    if (ExecuteOptions(dialog) != QDialog::Accepted) return false;
    dialog.UpdateSettings();
    FNote = FSettings->Description;
    BuildCaption();
    return true;
}

void TFormShowGraphics::ActionOptionsExecute() {
    PostChanges();
    DoBeforeAxisOptions();
    ShowOptions();
}

// ---- the lists of x and z -------------------------------------------------------------

bool TFormShowGraphics::ValidXParameter(const TCalcItem* Item, int32_t MaxCount, bool ForZ) const {
    const TCalcParameter* parameter = AsParameter(Item);
    const TCustomCalcMultiSwitch* multi = AsSwitch(Item);
    if (!parameter && !multi) return false;
    if (!Item->GetUseInGraphics() || Item == fYCalcParameter.data()) return false;
    if (Item->GetDisplayState() != dsNormal) return false;
    if (fHaveAClone ? !Item->GetCanModify() : Item->GetInputState() != isUser) return false;
    if (!Item->GetIsUsed() || Item->GetXTimesInUse() <= 0) return false;
    if (parameter && parameter->GetValueState() != vsNormal) return false;
    if (multi && (multi->GetValueCount() < 2 || multi->GetValueCount() > MaxCount)) return false;
    if (ForZ && Item == fXCalcParameter.data()) return false;
    return true;
}

void TFormShowGraphics::FillList(TYRKcxComboBox* Combo, std::vector<TEntry>& Entries,
                                 int32_t MaxCount, TCalcItem* Selected) {
    Entries.clear();
    if (TAncestorCalcModule* copy = fCalcModuleClone.data()) {
        const bool forZ = Combo == fComboBoxZ;
        for (const TCalcItemEntry& entry : copy->GetCalcItems()) {
            TCalcItem* item = entry.Item;
            if (!qobject_cast<TCustomInParameter*>(item) && !AsSwitch(item)) continue;
            if (!ValidXParameter(item, MaxCount, forZ)) continue;
            if (std::any_of(Entries.begin(), Entries.end(),
                            [&](const TEntry& e) { return e.ItemName == item->Name(); }))
                continue;
            Entries.push_back({item->GetHint(ahAuto), item->Name()});
        }
    }
    std::stable_sort(Entries.begin(), Entries.end(), [](const TEntry& A, const TEntry& B) {
        return QString::localeAwareCompare(A.Text, B.Text) < 0;
    });
    const QSignalBlocker blocker(Combo);
    Combo->Items().Clear();
    for (size_t i = 0; i < Entries.size(); ++i)
        Combo->Items().AddObject(Entries[i].Text, reinterpret_cast<TObject*>(quintptr(i + 1)));
    Combo->FindHotListObjects();
    Combo->RefreshItemList();
    QString shown;
    if (Selected)
        for (const TEntry& e : Entries)
            if (e.ItemName == Selected->Name()) shown = e.Text;
    Combo->setCurrentIndex(shown.isEmpty() ? -1 : Combo->findText(shown));
    Combo->SetText(shown);
}

void TFormShowGraphics::FillXList() {
    TCalcItem* x = fXCalcParameter.data();
    FillList(fComboBoxX, fXEntries, ThreadGraphics::cMaxNoOfPoints, x);
    if (x && std::none_of(fXEntries.begin(), fXEntries.end(),
                          [&](const TEntry& e) { return e.ItemName == x->Name(); }))
        fXCalcParameter = nullptr;
}

void TFormShowGraphics::FillZList() {
    TCalcItem* z = fZCalcParameter.data();
    FillList(fComboBoxZ, fZEntries, ThreadGraphics::cMaxNoOfCurves, z);
    if (z && std::none_of(fZEntries.begin(), fZEntries.end(),
                          [&](const TEntry& e) { return e.ItemName == z->Name(); }))
        fZCalcParameter = nullptr;
}

QStringList TFormShowGraphics::XEntries() const {
    QStringList result;
    for (const TEntry& e : fXEntries)
        result << e.Text;
    return result;
}

QStringList TFormShowGraphics::ZEntries() const {
    QStringList result;
    for (const TEntry& e : fZEntries)
        result << e.Text;
    return result;
}

bool TFormShowGraphics::ChooseXEntry(const QString& Entry) {
    const int index = fComboBoxX->findText(Entry);
    if (index < 0) return false;
    fComboBoxX->setCurrentIndex(index);
    ComboChange(false);
    return true;
}

bool TFormShowGraphics::ChooseZEntry(const QString& Entry) {
    const int index = fComboBoxZ->findText(Entry);
    if (index < 0) return false;
    fComboBoxZ->setCurrentIndex(index);
    ComboChange(true);
    return true;
}

void TFormShowGraphics::ComboChange(bool ForZ) {
    TYRKcxComboBox* combo = ForZ ? fComboBoxZ : fComboBoxX;
    const std::vector<TEntry>& entries = ForZ ? fZEntries : fXEntries;
    TCalcItem* item = nullptr;
    try {
        const int32_t index = combo->currentIndex();
        const auto number = index >= 0 ? reinterpret_cast<quintptr>(combo->ListObject(index)) : 0;
        QString name;
        if (number > 0 && number <= entries.size()) {
            name = entries[number - 1].ItemName;
        } else {
            // A recent entry at the top of the list names its item by its text.
            const QString text = index >= 0 ? combo->itemText(index) : combo->Text();
            for (const TEntry& e : entries)
                if (e.Text == text) {
                    name = e.ItemName;
                    break;
                }
        }
        if (!name.isEmpty() && fCalcModuleClone) item = fCalcModuleClone->CalcItemByName(name);
        if (ForZ)
            SetZCalcParameter(item);
        else
            SetXCalcParameter(item);
    } catch (const std::exception&) {
        if (ForZ)
            fZCalcParameter = nullptr;
        else
            fXCalcParameter = nullptr;
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(-1);
        combo->SetText(QString());
        StopThread();
    }
}

// ---- choosing x, y and z --------------------------------------------------------------

void TFormShowGraphics::SetXCalcParameter(TCalcItem* Value) {
    if (Value == fXCalcParameter.data() || !fHaveAClone) return;
    StopThread();
    ResetInputStates(fXCalcParameter.data());
    fXCalcParameter = Value;
    if (Value && !SetInputStates(Value)) fXCalcParameter = nullptr;
    XChange();
    ExportSettings();
}

void TFormShowGraphics::SetZCalcParameter(TCalcItem* Value) {
    if (Value == fZCalcParameter.data() || !fHaveAClone) return;
    StopThread();
    ResetInputStates(fZCalcParameter.data());
    fZCalcParameter = Value;
    if (Value && !SetInputStates(Value)) fZCalcParameter = nullptr;
    Chart1->chart()->legend()->setAlignment(Qt::AlignLeft);
    ZChange();
    ExportSettings();
}

void TFormShowGraphics::SetYCalcParameter(TCalcParameter* Value) {
    fYCalcParameter = Value;
    if (!Value) return;
    fYUnitNo = Value->GetCalcUnitNo();
    const QString key =
        QString::fromLatin1(Value->CalcModule() ? Value->CalcModule()->metaObject()->className()
                                                : "") +
        u'.' + Value->Name();
    fComboBoxX->HotListOptions()->SetRegIdent(QStringLiteral("X=") + key);
    fComboBoxZ->HotListOptions()->SetRegIdent(QStringLiteral("Z=") + key);
}

QString TFormShowGraphics::GetXParameterName() const {
    return fXCalcParameter ? fXCalcParameter->Name() : QString();
}

QString TFormShowGraphics::GetZParameterName() const {
    return fZCalcParameter ? fZCalcParameter->Name() : QString();
}

QString TFormShowGraphics::GetYParameterName() const {
    return fYCalcParameter ? fYCalcParameter->Name() : QString();
}

void TFormShowGraphics::SetXParameterName(const QString& Value) {
    TCalcItem* item = nullptr;
    try {
        if (fCalcModuleClone && !Value.isEmpty()) item = fCalcModuleClone->CalcItemByName(Value);
    } catch (const std::exception&) {
        item = nullptr;
    }
    SetXCalcParameter(item);
}

void TFormShowGraphics::SetZParameterName(const QString& Value) {
    TCalcItem* item = nullptr;
    try {
        if (fCalcModuleClone && !Value.isEmpty()) item = fCalcModuleClone->CalcItemByName(Value);
    } catch (const std::exception&) {
        item = nullptr;
    }
    SetZCalcParameter(item);
}

TRangeHolder* TFormShowGraphics::NewRangeHolder(TCalcItem* Item, TCalcSource* Source,
                                                TCalcNumContainer* Lower,
                                                TCalcNumContainer* Upper) {
    auto* holder = new TRangeHolder(this, Item);
    holder->setObjectName(Source == fCalcSourceInputX ? QStringLiteral("CalcModuleInputX")
                                                      : QStringLiteral("CalcModuleInputZ"));
    if (auto* parameter = AsParameter(Item)) {
        holder->LowerBound()->SetCalcUnitNo(parameter->GetCalcUnitNo());
        Extended lower = 0, upper = 0;
        CalcBounds(lower, upper, false, parameter);
        holder->LowerBound()->SetValue(lower);
        holder->UpperBound()->SetValue(upper);
        holder->LowerSwitch()->SetUtilized(false);
        holder->UpperSwitch()->SetUtilized(false);
        Lower->SetCalcItemName(QStringLiteral("LowerBound"));
        Upper->SetCalcItemName(QStringLiteral("UpperBound"));
    } else if (auto* multi = AsSwitch(Item)) {
        int32_t first = multi->GetFirstIndex();
        int32_t last = multi->GetLastIndex();
        for (TCalcListSwitch* sw : {holder->LowerSwitch(), holder->UpperSwitch()}) {
            sw->AssignValues(multi);
            sw->SetModified(false);
            sw->SetOverruled(false);
            if (auto* list = qobject_cast<TXCalcListSwitch*>(multi))
                sw->SetVisibleIndexes(list->GetVisibleIndexes());
        }
        // An empty first or last value stands for "none": the range leaves it out.
        if (multi->GetValueOfIndex(first).isEmpty() && first < last) ++first;
        if (multi->GetValueOfIndex(last).isEmpty() && last > first) --last;
        holder->LowerSwitch()->SetSwitchStatus(first);
        holder->UpperSwitch()->SetSwitchStatus(last);
        holder->LowerBound()->SetUtilized(false);
        holder->UpperBound()->SetUtilized(false);
        Lower->SetCalcItemName(QStringLiteral("LowerSwitch"));
        Upper->SetCalcItemName(QStringLiteral("UpperSwitch"));
    }
    return holder;
}

void TFormShowGraphics::SetRangeFieldsVisible(bool ForZ, bool Visible) {
    QWidget* panel = ForZ ? fPanelRangeZ : fPanelRangeX;
    panel->setVisible(Visible && (ForZ ? fZVisible : fXVisible));
}

void TFormShowGraphics::XChange() {
    FillZList();
    TCalcItem* x = fXCalcParameter.data();
    TRangeHolder* old = fCalcModuleInputX;
    fCalcSourceInputX->SetLinkedCalcModule(nullptr);
    fCalcModuleInputX = nullptr;
    if (old) {
        old->AfterCalculate = nullptr;
        old->deleteLater();
    }
    if (x) {
        StopThread();
        FillXList();
        SuspendThread();
        try {
            QScopedValueRollback<bool> guard(fSettingRanges, true);
            fCalcModuleInputX =
                NewRangeHolder(x, fCalcSourceInputX, CalcNumContainerLower, CalcNumContainerUpper);
            SetRangeFieldsVisible(false, true);
            TYRKChartAxis* bottom = Chart1->BottomAxis();
            if (auto* parameter = AsParameter(x)) {
                fXUnitNo = parameter->GetCalcUnitNo();
                bottom->setMinorTickCount(parameter->GetCalcQuantity() == qInteger ? 0 : 4);
                bottom->setLabelsAngle(0);
            } else {
                bottom->setMinorTickCount(0);
                bottom->setLabelsAngle(-90);
            }
        } catch (const std::exception&) {
            SetRangeFieldsVisible(false, false);
        }
        if (fCalcModuleInputX)
            fCalcModuleInputX->AfterCalculate = [this](QObject*) { RangeChanged(false); };
    } else {
        const QSignalBlocker blocker(fComboBoxX);
        fComboBoxX->setCurrentIndex(-1);
        fComboBoxX->SetText(QString());
        SetRangeFieldsVisible(false, false);
    }
    fCalcSourceInputX->SetLinkedCalcModule(fCalcModuleInputX);
    BuildCaption();
    ClearStoredGraph();
    const TCalcParameter* parameter = AsParameter(x);
    fStairs = x && (!parameter || parameter->GetCalcQuantity() == qInteger);
    SetStairsOfSeries();
    Chart1->SetRulerYValueInterpolation(!fStairs);
    StartCalculation();
}

void TFormShowGraphics::ZChange() {
    TCalcItem* z = fZCalcParameter.data();
    TRangeHolder* old = fCalcModuleInputZ;
    fCalcSourceInputZ->SetLinkedCalcModule(nullptr);
    fCalcModuleInputZ = nullptr;
    if (old) {
        old->AfterCalculate = nullptr;
        old->deleteLater();
    }
    if (z) {
        StopThread();
        FillZList();
        SuspendThread();
        try {
            QScopedValueRollback<bool> guard(fSettingRanges, true);
            fCalcModuleInputZ = NewRangeHolder(z, fCalcSourceInputZ, CalcNumContainerLowerBoundZ,
                                               CalcNumContainerUpperBoundZ);
            if (auto* parameter = AsParameter(z)) fZUnitNo = parameter->GetCalcUnitNo();
            SetRangeFieldsVisible(true, fUseZAxis);
        } catch (const std::exception&) {
            SetRangeFieldsVisible(true, false);
        }
        if (fCalcModuleInputZ)
            fCalcModuleInputZ->AfterCalculate = [this](QObject*) { RangeChanged(true); };
    } else {
        const QSignalBlocker blocker(fComboBoxZ);
        fComboBoxZ->setCurrentIndex(-1);
        fComboBoxZ->SetText(QString());
        SetRangeFieldsVisible(true, false);
    }
    fCalcSourceInputZ->SetLinkedCalcModule(fCalcModuleInputZ);
    if (FSettings) FPrintTitle = FSettings->Title;
    BuildCaption();
    ClearStoredGraph();
    try {
        StartCalculation();
    } catch (const std::exception&) {
        SuspendThread();
    }
}

void TFormShowGraphics::RangeChanged(bool ForZ) {
    if (fSettingRanges || fClosing) return;
    if (ForZ) {
        QScopedValueRollback<bool> guard(fSettingRanges, true);
        fUseIsoLines = false;
    }
    StopThread();
    StartCalculation();
    ExportSettings();
}

void TFormShowGraphics::CalcBounds(Extended& Lower, Extended& Upper, bool /*Flag*/,
                                   const TCalcParameter* Parameter) const {
    Lower = -100;
    Upper = 100;
    if (!Parameter) return;
    const Extended v = Parameter->GetValue();
    if (Parameter->GetValueState() == vsNormal && IsAvail(v) && v != 0) {
        if (Parameter->GetCalcQuantity() == qTemperature) {
            // Half and twice the absolute temperature.
            const Extended t0 = uWSConst::cPhysics.tn;
            Lower = (v + t0) / 2 - t0;
            Upper = (v + t0) * 2 - t0;
        } else {
            // For a negative value half of it is the upper bound.
            Lower = std::min(v / 2, 2 * v);
            Upper = std::max(v / 2, 2 * v);
        }
    }
    const Extended lowerBound = Parameter->GetLowerBound();
    const Extended upperBound = Parameter->GetUpperBound();
    // Bounds only where the parameter has them (upper above lower).
    if (IsAvail(lowerBound) && IsAvail(upperBound) && upperBound > lowerBound) {
        Lower = std::max(Lower, lowerBound);
        Upper = std::min(Upper, upperBound);
    }
}

// ---- ranges ---------------------------------------------------------------------------

Extended TFormShowGraphics::GetXmin() const {
    return fCalcModuleInputX ? fCalcModuleInputX->LowerBound()->GetValue() : NA();
}

Extended TFormShowGraphics::GetXMax() const {
    return fCalcModuleInputX ? fCalcModuleInputX->UpperBound()->GetValue() : NA();
}

Extended TFormShowGraphics::GetZmin() const {
    return fCalcModuleInputZ ? fCalcModuleInputZ->LowerBound()->GetValue() : NA();
}

Extended TFormShowGraphics::GetZmax() const {
    return fCalcModuleInputZ ? fCalcModuleInputZ->UpperBound()->GetValue() : NA();
}

void TFormShowGraphics::SetXmin(Extended Value) {
    if (fCalcModuleInputX) fCalcModuleInputX->LowerBound()->SetValue(Value);
}

void TFormShowGraphics::SetXMax(Extended Value) {
    if (fCalcModuleInputX) fCalcModuleInputX->UpperBound()->SetValue(Value);
}

void TFormShowGraphics::SetZmin(Extended Value) {
    if (fCalcModuleInputZ) fCalcModuleInputZ->LowerBound()->SetValue(Value);
}

void TFormShowGraphics::SetZmax(Extended Value) {
    if (fCalcModuleInputZ) fCalcModuleInputZ->UpperBound()->SetValue(Value);
}

bool TFormShowGraphics::GetXVisible() const {
    return fXVisible;
}

bool TFormShowGraphics::GetZVisible() const {
    return fZVisible;
}

void TFormShowGraphics::SetXVisible(bool Value) {
    fXVisible = Value;
    fPanelRangeX->setVisible(Value && fCalcModuleInputX);
}

void TFormShowGraphics::SetZVisible(bool Value) {
    fZVisible = Value;
    fPanelRangeZ->setVisible(Value && fUseZAxis && fCalcModuleInputZ);
}

void TFormShowGraphics::SwitchParameters() {
    TCalcItem* x = fXCalcParameter.data();
    TCalcItem* z = fZCalcParameter.data();
    if (!fUseZAxis || !x || !z || !fCalcModuleInputX || !fCalcModuleInputZ) return;
    SetUseIsoLines(false);
    const QString xName = x->Name();
    const QString zName = z->Name();
    struct TRange {
        Extended Lower, Upper;
        int32_t LowerSwitch, UpperSwitch;
    };
    const auto rangeOf = [](const TRangeHolder* Holder) {
        return TRange{Holder->LowerBound()->GetValue(), Holder->UpperBound()->GetValue(),
                      Holder->LowerSwitch()->GetSwitchStatus(),
                      Holder->UpperSwitch()->GetSwitchStatus()};
    };
    const TRange xRange = rangeOf(fCalcModuleInputX);
    const TRange zRange = rangeOf(fCalcModuleInputZ);
    SetZCalcParameter(nullptr);
    SetXCalcParameter(nullptr);
    SetXParameterName(zName);
    SetZParameterName(xName);
    const auto apply = [](TRangeHolder* Holder, const TRange& Range) {
        if (!Holder) return;
        Holder->LowerBound()->SetValue(Range.Lower);
        Holder->UpperBound()->SetValue(Range.Upper);
        Holder->LowerSwitch()->SetSwitchStatus(Range.LowerSwitch);
        Holder->UpperSwitch()->SetSwitchStatus(Range.UpperSwitch);
    };
    {
        QScopedValueRollback<bool> guard(fSettingRanges, true);
        apply(fCalcModuleInputX, zRange);
        apply(fCalcModuleInputZ, xRange);
    }
    StopThread();
    StartCalculation();
    ExportSettings();
}

void TFormShowGraphics::SetParameter(const QString& Name, int32_t UnitNo, Extended Value) {
    TAncestorCalcModule* document = fCalcModuleOriginal.data();
    TCalcItem* item = document ? document->CalcItemByName(Name) : nullptr;
    if (auto* parameter = AsParameter(item)) {
        parameter->SetCalcUnitNo(UnitNo);
        parameter->SetValue(parameter->ConvertToUnit(Value));
    } else if (auto* multi = AsSwitch(item)) {
        multi->SetSwitchStatus(int32_t(std::trunc(Value)));
    }
    SettingsChanged();
}

void TFormShowGraphics::SetParameter(const QString& Name, const QString& Text) {
    TAncestorCalcModule* document = fCalcModuleOriginal.data();
    if (TCalcItem* item = document ? document->CalcItemByName(Name) : nullptr) item->SetText(Text);
    SettingsChanged();
}

// ---- iso lines and counts -------------------------------------------------------------

void TFormShowGraphics::GenerateIsoLines() {
    const Extended zmin = GetZmin();
    const Extended zmax = GetZmax();
    tIsoLines lines;
    lines.fill(std::numeric_limits<double>::infinity());
    for (int32_t i = 0; i < 100; ++i)
        if (i < fMaxNoOfCurves)
            lines[size_t(i)] = double(zmin + (zmax - zmin) / (fMaxNoOfCurves - 1) * i);
    FIsoLines = lines;
    SetUseIsoLines(true);
}

void TFormShowGraphics::SetUseIsoLines(bool Value) {
    fUseIsoLines = Value;
    ExportSettings();
}

void TFormShowGraphics::SetIsoLines(const tIsoLines& Value) {
    FIsoLines = Value;
    ExportSettings();
}

void TFormShowGraphics::SetMaxNoOfPoints(int32_t Value) {
    fMaxNoOfPoints = ThreadGraphics::ClampNoOfPoints(Value);
    ExportSettings();
}

void TFormShowGraphics::SetMaxNoOfCurves(int32_t Value) {
    const int32_t curves = ThreadGraphics::ClampNoOfCurves(Value);
    // Another count of curves makes a hand-made iso-line list stale.
    if (curves != fMaxNoOfCurves) fUseIsoLines = false;
    fMaxNoOfCurves = curves;
    ExportSettings();
}

void TFormShowGraphics::GetFromRegistry() {
    using namespace uRegisterOptions;
    fMaxNoOfCurves = ThreadGraphics::ClampNoOfCurves(
        GetIntFromStringRegistry(rkGraphics, ofNoOfCurves, fMaxNoOfCurves));
    fMaxNoOfPoints = ThreadGraphics::ClampNoOfPoints(
        GetIntFromStringRegistry(rkGraphics, ofNoOfPoints, fMaxNoOfPoints));
}

void TFormShowGraphics::StoreInRegistry() const {
    using namespace uRegisterOptions;
    SetIntAsStringInRegistry(rkGraphics, ofNoOfCurves, fMaxNoOfCurves);
    SetIntAsStringInRegistry(rkGraphics, ofNoOfPoints, fMaxNoOfPoints);
}

// ---- axes, legend, frozen curve -------------------------------------------------------

void TFormShowGraphics::SyncAxisActions() {
    for (auto [name, value] : {std::pair{"ActionXInv", fXinv}, {"ActionYInv", fYinv}})
        if (QAction* action = FindAction(QLatin1String(name))) action->setChecked(value);
}

void TFormShowGraphics::SetXlog(bool Value) {
    // The chart's value axes have no logarithmic scale: the wish is refused.
    (void)Value;
    fXlog = false;
    ExportSettings();
}

void TFormShowGraphics::SetYlog(bool Value) {
    (void)Value;
    fYlog = false;
    ExportSettings();
}

void TFormShowGraphics::SetXinv(bool Value) {
    if (Chart1->BottomAxis()->isReverse() != Value) Chart1->BottomAxis()->setReverse(Value);
    fXinv = Chart1->BottomAxis()->isReverse();
    SyncAxisActions();
    ExportSettings();
}

void TFormShowGraphics::SetYinv(bool Value) {
    if (Chart1->LeftAxis()->isReverse() != Value) Chart1->LeftAxis()->setReverse(Value);
    fYinv = Chart1->LeftAxis()->isReverse();
    SyncAxisActions();
    ExportSettings();
}

void TFormShowGraphics::ApplyLegendVisibility() {
    Chart1->SetLegendVisible(fShowLegend && (fMemoryFilled || fUseZAxis));
    Chart1->SetLegendCaptionVisible(fShowLegend && fUseZAxis);
}

void TFormShowGraphics::SetShowLegend(bool Value) {
    fShowLegend = Value;
    if (QAction* action = FindAction(QStringLiteral("ActionLegend"))) action->setChecked(Value);
    ApplyLegendVisibility();
    ExportSettings();
}

void TFormShowGraphics::SetMemoryFilled(bool Value) {
    fMemoryFilled = Value;
    ApplyLegendVisibility();
    if (Value) {
        fSeriesStore->setName(QStringLiteral("Store"));
    } else {
        fSeriesStore->setVisible(false);
        if (TYRKStatusPanel* panel = StatusBar1->Panels(3)) panel->SetText(QString());
    }
}

void TFormShowGraphics::SetActiveCurveIndex(int32_t Value) {
    fActiveCurveIndex = Value;
    if (Value >= 0 && size_t(Value) < fSeries.size()) fActiveSeries = fSeries[size_t(Value)];
}

void TFormShowGraphics::SetFixedRuler(bool Value) {
    fFixedRuler = Value;
    Chart1->SetRulerFixed(Value);
}

void TFormShowGraphics::SetUseZAxis(bool Value) {
    const bool changed = Value != fUseZAxis;
    fUseZAxis = Value;
    if (QAction* action = FindAction(QStringLiteral("ActionUseZ"))) action->setChecked(Value);
    if (QAction* action = FindAction(QStringLiteral("ActionFlipParameters")))
        action->setEnabled(Value);
    ApplyLegendVisibility();
    if (!Value) {
        FillXList();
        if (TYRKStatusPanel* panel = StatusBar1->Panels(3)) panel->SetText(QString());
    } else {
        ClearStoredGraph();
    }
    fPanelZ->setVisible(Value);
    fPanelRangeZ->setVisible(Value && fZVisible && fCalcModuleInputZ);
    if (Value && fZEntries.size() == 1) {
        fComboBoxZ->setEnabled(false);
        if (fCalcModuleClone)
            SetZCalcParameter(fCalcModuleClone->CalcItemByName(fZEntries.front().ItemName));
    } else {
        fComboBoxZ->setEnabled(true);
    }
    BuildCaption();
    if (changed) StartCalculation();
    ExportSettings();
}

void TFormShowGraphics::SetStairsOfSeries() {
    for (QLineSeries* series : fSeries)
        YRKExtCtrls::SetStairs(series, fStairs);
}

// ---- captions -------------------------------------------------------------------------

QString TFormShowGraphics::ShortHint(const TCalcItem* Item) const {
    return Item ? Item->GetHint(ahShort) : QString();
}

QString TFormShowGraphics::LegendEntry(const TCalcItem* Item) const {
    if (!Item) return QString();
    QString entry = Item->GetHint(ahAuto);
    if (const TCalcParameter* parameter = AsParameter(Item))
        entry += QStringLiteral(" [") + parameter->GetCalcUnitName() + u']';
    return entry;
}

QString TFormShowGraphics::GetIdentifierString() const {
    const TCalcParameter* y = fYCalcParameter.data();
    const TCalcItem* x = fXCalcParameter.data();
    const TCalcItem* z = fZCalcParameter.data();
    if (!y) return QStringLiteral("?");
    if (x && z && fUseZAxis)
        return QStringLiteral("%1 = f(%2,%3)").arg(ShortHint(y), ShortHint(x), ShortHint(z));
    if (x) return QStringLiteral("%1 = f(%2)").arg(ShortHint(y), ShortHint(x));
    return QStringLiteral("%1 = f()").arg(ShortHint(y));
}

QString TFormShowGraphics::ModifyCaption(const QString& Text, bool Changed) const {
    if (fXCalcParameter && Changed)
        return Text + QStringLiteral(" - ") + Rtl::Translate(QStringLiteral("Bitte aktualisieren"));
    return Text;
}

QString TFormShowGraphics::CaptionWithNo(const QString& Text, int32_t No) const {
    return No != 0 ? Text + QStringLiteral(" /%1").arg(No) : Text;
}

void TFormShowGraphics::BuildCaption() {
    SetAxisTitles();
    fCaptionNo = 0;
    if (FSettings) FPrintTitle = FSettings->Title;
    QString title = FPrintTitle.isEmpty() ? GetIdentifierString() : FPrintTitle;
    if (auto* document = qobject_cast<TSuperCalcModule*>(fCalcModuleOriginal.data())) {
        // The identifier of the calculation file; a file not written yet has
        // none, and the document's own stands in for it.
        QString identifier;
        if (TFQFileList* files = UFQFile::FQFileList())
            if (TFQFile* file = files->FileOfGUID(document->GetGUID(), false))
                identifier = file->Identifier();
        if (identifier.isEmpty() && document->Identifier())
            identifier = document->Identifier()->GetDisplayText();
        if (!identifier.isEmpty()) title += QStringLiteral(" - ") + identifier;
    }
    QString caption;
    if (auto* calling = qobject_cast<TFormFluvonMainAbstract*>(fCallingForm.data())) {
        WindowProcs::TSubWindowList windows;
        WindowProcs::BuildSubWindowList(windows, calling, this);
        QStringList captions;
        for (const auto& entry : windows)
            captions << entry.first;
        int32_t n = 0;
        while (captions.contains(CaptionWithNo(title, n)) ||
               captions.contains(ModifyCaption(CaptionWithNo(title, n), true)))
            ++n;
        fCaptionNo = n;
        caption = ModifyCaption(CaptionWithNo(title, n), fCalculationChanged);
        setWindowTitle(caption);
        calling->AfterBuildCaption();
    } else {
        caption = ModifyCaption(title, fCalculationChanged);
        setWindowTitle(caption);
    }
    Chart1->SetCaption(caption);
    ExportSettings();
}

void TFormShowGraphics::SetAxisTitles() {
    const TCalcItem* x = fXCalcParameter.data();
    const TCalcParameter* y = fYCalcParameter.data();
    const TCalcItem* z = fZCalcParameter.data();
    Chart1->BottomAxis()->setTitleText(x ? LegendEntry(x)
                                         : Rtl::Translate(QStringLiteral("x-Achse")));
    Chart1->LeftAxis()->setTitleText(y ? LegendEntry(y)
                                       : Rtl::Translate(QStringLiteral("y-Achse")));
    if (z) {
        if (const TCalcParameter* parameter = AsParameter(z))
            Chart1->SetLegendCaptionText(ShortHint(z) + QStringLiteral("\n[") +
                                         parameter->GetCalcUnitName() + u']');
        else
            Chart1->SetLegendCaptionText(ShortHint(z));
    }
}

void TFormShowGraphics::SetCalculationChanged(bool Value) {
    if (Value != fCalculationChanged) {
        fCalculationChanged = Value;
        BuildCaption();
    }
    SetStatusInStatusBar();
}

void TFormShowGraphics::SetStatusInStatusBar() {
    TYRKStatusPanel* panel = StatusBar1->Panels(0);
    if (!panel) return;
    if (fZoomMode)
        panel->SetText(Rtl::Translate(QStringLiteral("Zoom eingeschaltet")));
    else if (fCalculationChanged)
        panel->SetText(Rtl::Translate(QStringLiteral("Bitte aktualisieren")));
    else if (GetAutomatic())
        panel->SetText(Rtl::Translate(QStringLiteral("Automatik")));
    else
        panel->SetText(QString());
    if (TYRKStatusPanel* ruler = StatusBar1->Panels(4))
        ruler->SetText(Rtl::Translate(fFixedRuler ? QStringLiteral("Lineal fixiert")
                                                  : QStringLiteral("Lineal folgt Maus")));
}

// ---- computation ----------------------------------------------------------------------

void TFormShowGraphics::StartCalculation() {
    if (fUpdatingOptions) return;
    TCalcItem* x = fXCalcParameter.data();
    TCalcItem* z = fZCalcParameter.data();
    TCalcParameter* y = fYCalcParameter.data();
    auto* copy = qobject_cast<TSuperCalcModule*>(fCalcModuleClone.data());
    const bool zUsable = !fUseZAxis || (z && z->GetTroubleType() != cmCalculationError &&
                                        z->GetTroubleType() != cmOutOfBounds);
    if (!zUsable || !x || !y || !copy || !GetAutomatic()) {
        StopThread();
        ClearGraph();
        ClearStoredGraph();
        return;
    }
    // What the copy showed before, given back when the computation ends.
    if (auto* parameter = AsParameter(x)) {
        fXValueStore = parameter->GetValue();
        fXCalcUnitStore = parameter->GetCalcUnitNo();
        fXTextStore.clear();
    } else {
        fXTextStore = x->GetText();
        fXValueStore = NA();
        fXCalcUnitStore = 0;
    }
    if (fUseZAxis && z) fZValueStore = z->GetText();
    const auto rangeOf = [](const TRangeHolder* Holder, const TCalcItem* Item, Extended& Lower,
                            Extended& Upper) {
        Lower = 0;
        Upper = 0;
        if (!Holder || !Item) return;
        if (AsParameter(Item)) {
            Lower = Holder->LowerBound()->GetValue();
            Upper = Holder->UpperBound()->GetValue();
        } else {
            Lower = Holder->LowerSwitch()->GetSwitchStatus();
            Upper = Holder->UpperSwitch()->GetSwitchStatus();
        }
    };
    Extended lowerX = 0, upperX = 0, lowerZ = 0, upperZ = 0;
    rangeOf(fCalcModuleInputX, x, lowerX, upperX);
    if (fUseZAxis) rangeOf(fCalcModuleInputZ, z, lowerZ, upperZ);
    // A worker the user stopped waiting for still calculates on its own
    // copy: it is given up, and a new one takes the new document.
    if (TThreadGraphics* old = fThreadGraphics.data(); old && !fThreadFinished) old->Detach();
    BeginCalculate();
    fThreadFinished = false;
    fThreadSuccessful = false;
    auto* worker = new TThreadGraphics(
        copy, y, x, lowerX, upperX, fMaxNoOfPoints, fUseZAxis ? z : nullptr, lowerZ, upperZ,
        fMaxNoOfCurves, &fPoints->Points, fProgressBar, fUseZAxis, fUseIsoLines, FIsoLines, true);
    worker->OnTerminate = [this](TThreadGraphics* Sender) { ThreadDone(Sender); };
    fThreadGraphics = worker;
    for (const char* name : {"ActionCalculate", "ActionAutomatic"})
        if (QAction* action = FindAction(QLatin1String(name))) action->setEnabled(false);
    if (QAction* cancel = FindAction(QStringLiteral("ActionCancel"))) cancel->setEnabled(true);
}

void TFormShowGraphics::BeginCalculate() {
    fProgressBar->setGeometry(StatusBar1->geometry());
    fProgressBar->setValue(0);
    fProgressBar->setVisible(true);
    fProgressBar->raise();
    ClearGraph();
    Chart1->chart()->zoomReset();
    if (!fHaveAClone && fCalcModuleOriginal) fCalcModuleOriginal->BeginUpdate();
}

void TFormShowGraphics::EndCalculate() {
    if (!fHaveAClone && fCalcModuleOriginal) fCalcModuleOriginal->EndUpdate(true, false);
    fProgressBar->setVisible(false);
    bool havePoints = false;
    for (int32_t i = 0; i < fNoOfCurves && !havePoints; ++i) {
        int32_t item = i;
        if (fPhaseLines && i == fNoOfCurves - 2) item = -2;
        if (fPhaseLines && i == fNoOfCurves - 1) item = -1;
        havePoints = fPoints->Points[item].nop > 0;
    }
    if (fThreadSuccessful && havePoints) {
        SetCalculationChanged(false);
        Chart1->setVisible(true);
    }
    SetActionEnabled(true);
}

void TFormShowGraphics::WaitForThread(bool AskUser) {
    QPointer<TThreadGraphics> worker = fThreadGraphics;
    if (!worker) return;
    int64_t asked = StopWaitNow();
    QEventLoop loop;
    QTimer check;
    // The worker's calls to the main thread and its termination event run
    // while the window waits.
    connect(&check, &QTimer::timeout, &loop, [&] {
        if (!worker || fThreadFinished) {
            loop.quit();
            return;
        }
        if (!AskUser || StopWaitNow() - asked < cStopWaitInterval) return;
        check.stop();
        const TModalResult answer = YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(
                QStringLiteral("Die Grafikberechnung reagiert nicht auf die Abbruchaufforderung.")),
            mtConfirmation, {mbAbort, mbRetry}, 0);
        asked = StopWaitNow();
        if (answer == mrAbort) {
            loop.quit();
            return;
        }
        check.start();
    });
    connect(worker.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    check.start(20);
    if (worker && !fThreadFinished) loop.exec();
}

void TFormShowGraphics::StopThread() {
    TThreadGraphics* worker = fThreadGraphics.data();
    if (!worker || fThreadFinished || worker->Finished()) return;
    worker->Resume();
    worker->Terminate();
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        setEnabled(true);
        SetActionEnabled(true);
    });
    WaitForThread(true);
}

void TFormShowGraphics::SuspendThread() {
    if (TThreadGraphics* worker = fThreadGraphics.data(); worker && !worker->Finished())
        worker->Suspend();
}

void TFormShowGraphics::ResumeThread() {
    if (TThreadGraphics* worker = fThreadGraphics.data(); worker && !worker->Finished())
        worker->Resume();
}

void TFormShowGraphics::ThreadDone(TThreadGraphics* Sender) {
    if (!Sender || Sender != fThreadGraphics.data()) return;
    fPhaseLines = false;
    CompCalcLink::TryFinally(
        [&] {
            // The copy shows what it showed before the computation.
            if (auto* parameter = AsParameter(fXCalcParameter.data())) {
                parameter->SetCalcUnitNo(fXCalcUnitStore);
                parameter->SetValue(fXValueStore);
            } else if (TCalcItem* x = fXCalcParameter.data()) {
                x->SetText(fXTextStore);
            }
            if (fUseZAxis)
                if (TCalcItem* z = fZCalcParameter.data()) z->SetText(fZValueStore);
        },
        [&] { fThreadFinished = Sender->Finished(); });
    fThreadSuccessful = Sender->Successful();
    if (fThreadSuccessful) {
        fNoOfCurves = Sender->Count();
        DoAfterCalculation();
        if (fPhaseLines) fNoOfCurves += 2;
        EnsureSeries(fNoOfCurves);
        Chart1->SetActiveSeriesStyle(fNoOfCurves > 1);
        FillGraphics();
    }
    EndCalculate();
}

void TFormShowGraphics::EnsureSeries(int32_t Count) {
    while (int32_t(fSeries.size()) < Count) {
        QLineSeries* model = fSeries.size() > 1 ? fSeries[1] : fSeries.front();
        auto* series = new QLineSeries(this);
        series->setObjectName(QStringLiteral("Series%1").arg(fSeries.size() - 1));
        series->setPen(model->pen());
        series->setName(model->name());
        Chart1->AddSeries(series);
        series->setVisible(false);
        YRKExtCtrls::SetStairs(series, fStairs);
        fSeries.push_back(series);
    }
}

void TFormShowGraphics::SetActionEnabled(bool Value) {
    for (const char* name :
         {"ActionApplyValues", "ActionPrint", "ActionPreview", "ActionExportPDF", "ActionExportBMP",
          "ActionFullScreenView", "ActionValueTable", "ActionZoomMode", "ActionNoZooms",
          "ActionFixedRuler", "ActionXLog", "ActionXInv", "ActionYLog", "ActionYInv"})
        if (QAction* action = FindAction(QLatin1String(name))) action->setEnabled(Value);
    for (const char* name : {"ActionFreezeGraphics", "ActionRemoveStored"})
        if (QAction* action = FindAction(QLatin1String(name)))
            action->setEnabled(Value && !fUseZAxis);
    if (QAction* action = FindAction(QStringLiteral("ActionYZeroStart")))
        action->setEnabled(Value && !fZoomMode);
    if (!Value) return;
    for (const char* name : {"ActionCalculate", "ActionAutomatic"})
        if (QAction* action = FindAction(QLatin1String(name))) action->setEnabled(true);
    if (QAction* cancel = FindAction(QStringLiteral("ActionCancel"))) cancel->setEnabled(false);
}

// ---- drawing --------------------------------------------------------------------------

QLineSeries* TFormShowGraphics::CurveSeries(int32_t Index) const {
    return Index >= 0 && size_t(Index) < fSeries.size() ? fSeries[size_t(Index)] : nullptr;
}

QString TFormShowGraphics::CurveTitle(int32_t Item, TCalcUnits* ZUnits) const {
    if (Item == -2) return Rtl::Translate(QStringLiteral("Siede-Linie"));
    if (Item == -1) return Rtl::Translate(QStringLiteral("Tau-Linie"));
    const TCalcItem* z = fZCalcParameter.data();
    if (!fUseZAxis || !z) return QStringLiteral("Active");
    const Extended value = fPoints->Points[Item].zValue;
    if (AsParameter(z)) {
        try {
            return FormatZ(ZUnits ? ZUnits->ConvertToBasic(value) : value);
        } catch (const std::exception&) {
            return QStringLiteral("?");
        }
    }
    const TCustomCalcMultiSwitch* multi = AsSwitch(z);
    const Extended whole = std::trunc(value);
    const QString text =
        multi && std::fabs(whole) < 1E9L ? multi->GetValueOfIndex(int32_t(whole)) : QString();
    return text.isEmpty() ? QStringLiteral("-") : text;
}

void TFormShowGraphics::FillSeries(QLineSeries* Series, int32_t Item, TCalcUnits& XUnits,
                                   TCalcUnits& YUnits) {
    const tValueArrayItem& entry = fPoints->Points[Item];
    if (!entry.vc) return;
    const int32_t count = std::min<int32_t>(entry.nop, int32_t(entry.vc->size()));
    QList<QPointF> points;
    QStringList labels;
    const TCustomCalcMultiSwitch* multi = AsSwitch(fXCalcParameter.data());
    if (!multi) {
        for (int32_t p = 0; p < count; ++p) {
            const tExtPoint& point = (*entry.vc)[size_t(p)];
            // A gap has no place in a line of the chart: it is left out.
            if (point.Null) continue;
            points << QPointF(double(XUnits.ConvertToBasic(point.x)),
                              double(YUnits.ConvertToBasic(point.y)));
        }
        if (fStairs && !points.isEmpty())
            points << QPointF(points.last().x() + 1, points.last().y());
    } else {
        // A switch: point j at x = j with the text of its value.
        for (int32_t p = 0; p < count; ++p) {
            const tExtPoint& point = (*entry.vc)[size_t(p)];
            QString label;
            try {
                const Extended whole = std::trunc(point.x);
                label =
                    std::fabs(whole) < 1E9L ? multi->GetValueOfIndex(int32_t(whole)) : QString();
                if (label.isEmpty()) continue;
            } catch (const std::exception&) {
                label = QStringLiteral("-");
            }
            points << QPointF(double(points.size()), double(YUnits.ConvertToBasic(point.y)));
            labels << label;
        }
        if (!points.isEmpty()) {
            points << QPointF(double(points.size()), points.last().y());
            labels << QString();
        }
    }
    if (fStairs) {
        Series->replace(StairPoints(points));
        if (!labels.isEmpty()) YRKExtCtrls::SetPointLabels(Series, StairLabels(labels));
    } else {
        Series->replace(points);
    }
    if (labels.isEmpty()) YRKExtCtrls::SetPointLabels(Series, {});
}

void TFormShowGraphics::FillGraphics() {
    QChart* chart = Chart1->chart();
    for (QLineSeries* series : fSeries) {
        series->clear();
        YRKExtCtrls::SetPointLabels(series, {});
        for (QLegendMarker* marker : chart->legend()->markers(series))
            marker->setVisible(false);
        series->setVisible(false);
    }
    SuspendThread();
    const auto resume = qScopeGuard([this] {
        Chart1->RefreshAutomaticAxes();
        Chart1->SetAxisValues(Chart1->BottomAxis(), true);
        Chart1->SetAxisValues(Chart1->LeftAxis(), true);
        ResumeThread();
        DoAfterFillGraphics();
    });
    const TCalcParameter* xParameter = AsParameter(fXCalcParameter.data());
    const TCalcParameter* zParameter = AsParameter(fZCalcParameter.data());
    const TCalcParameter* y = fYCalcParameter.data();
    TCalcUnits xUnits(xParameter ? xParameter->GetCalcQuantity() : qNoUnit);
    xUnits.SetCalcUnit(xParameter ? xParameter->GetCalcUnitNo() : 0);
    TCalcUnits yUnits(y ? y->GetCalcQuantity() : qNoUnit);
    yUnits.SetCalcUnit(y ? y->GetCalcUnitNo() : 0);
    std::unique_ptr<TCalcUnits> zUnits;
    if (zParameter) {
        zUnits = std::make_unique<TCalcUnits>(zParameter->GetCalcQuantity());
        zUnits->SetCalcUnit(zParameter->GetCalcUnitNo());
    }
    EnsureSeries(fNoOfCurves);
    QList<std::pair<double, QString>> axisLabels;
    for (int32_t i = 0; i < fNoOfCurves; ++i) {
        int32_t item = i;
        if (fPhaseLines && i == fNoOfCurves - 2) item = -2;
        if (fPhaseLines && i == fNoOfCurves - 1) item = -1;
        if (fPoints->Points[item].nop <= 1) continue;
        QLineSeries* series = fSeries[size_t(i)];
        QPen pen = series->pen();
        const TColor colour = item < 0 ? cPhaseLineColor
                              : i == 0 ? Chart1->ClSelectedSeries()
                                       : Chart1->ClAnySeries();
        pen.setColor(GraphicProc::ToQColor(colour));
        series->setPen(pen);
        series->setName(CurveTitle(item, zUnits.get()));
        FillSeries(series, item, xUnits, yUnits);
        series->setVisible(true);
        for (QLegendMarker* marker : chart->legend()->markers(series))
            marker->setVisible(true);
        if (axisLabels.isEmpty() && AsSwitch(fXCalcParameter.data()))
            for (qsizetype p = 0; p < series->count(); ++p)
                if (const QString label = YRKExtCtrls::PointLabel(series, int32_t(p));
                    !label.isEmpty() &&
                    (axisLabels.isEmpty() || axisLabels.last().first < series->at(p).x()))
                    axisLabels << std::pair{series->at(p).x(), label};
    }
    // The frozen curve, only without z.
    if (fMemoryFilled && !fUseZAxis && fPoints->Points[1].nop > 1) {
        fSeriesStore->setName(QStringLiteral("Store"));
        FillSeries(fSeriesStore, 1, xUnits, yUnits);
        fSeriesStore->setVisible(true);
        for (QLegendMarker* marker : chart->legend()->markers(fSeriesStore))
            marker->setVisible(true);
    }
    Chart1->BottomAxis()->SetFixedLabels(axisLabels);
}

void TFormShowGraphics::ClearGraph() {
    SetActionEnabled(false);
    Chart1->setVisible(false);
    Chart1->SetRulerPosition(-1);
    SetFixedRuler(false);
    for (int32_t panel = 1; panel <= 3; ++panel)
        if (TYRKStatusPanel* p = StatusBar1->Panels(panel)) p->SetText(QString());
    SetActiveCurveIndex(0);
    for (QLineSeries* series : fSeries) {
        series->clear();
        for (QLegendMarker* marker : Chart1->chart()->legend()->markers(series))
            marker->setVisible(false);
        series->setVisible(false);
    }
    SetCalculationChanged(true);
}

void TFormShowGraphics::ClearStoredGraph() {
    SetMemoryFilled(false);
}

void TFormShowGraphics::ActionFreezeGraphicsExecute() {
    // A family of curves over z has no single curve to keep.
    if (fUseZAxis || !fThreadFinished || !fThreadSuccessful) return;
    tValueArray& points = fPoints->Points;
    if (!points[0].vc || !points[1].vc || points[0].nop < 1) return;
    *points[1].vc = *points[0].vc;
    points[1].nop = points[0].nop;
    points[1].zValue = points[0].zValue;
    points[1].yMin = points[0].yMin;
    points[1].yMax = points[0].yMax;
    SetMemoryFilled(true);
    FillGraphics();
}

Extended TFormShowGraphics::GetZValue() const {
    const int32_t curve = fActiveCurveIndex;
    if (curve < 0 || curve > ThreadGraphics::cMaxNoOfCurves) return MathUtil::NA();
    const Extended z = fPoints->Points[curve].zValue;
    const TCalcParameter* parameter = AsParameter(fZCalcParameter.data());
    if (!parameter) return z;
    try {
        const Extended shown = CalcUnit::GetUnitValue(z, parameter->GetCalcUnitNo(),
                                                      parameter->GetCalcQuantity());
        return shown;
    } catch (const std::exception&) {
        return MathUtil::NA();
    }
}

void TFormShowGraphics::ActionApplyValuesExecute() {
    TAncestorCalcModule* document = fCalcModuleOriginal.data();
    TCalcItem* x = fXCalcParameter.data();
    if (!document || !x) return;
    const bool automatic = GetAutomatic();
    fAutomatic = false;
    {
        // The document calculates once, when the bracket closes.
        TModuleUpdateScope update(document, true);
        if (const TCalcParameter* parameter = AsParameter(x))
            SetParameter(x->Name(), parameter->GetCalcUnitNo(), Chart1->RulerXValue());
        else
            SetParameter(x->Name(), Chart1->RulerXLabel());
        if (TCalcItem* z = fZCalcParameter.data(); fUseZAxis && z) {
            const TCalcParameter* parameter = AsParameter(z);
            SetParameter(z->Name(), parameter ? parameter->GetCalcUnitNo() : 0, GetZValue());
        }
    }
    if (automatic) {
        SetCalculationChanged(false);
        SetAutomatic(true);
    }
}

void TFormShowGraphics::ExecuteValueTable(TFormValueTable& Table) {
    Table.exec();
}

void TFormShowGraphics::ActionValueTableExecute() {
    if (!fHaveAClone) return;
    SuspendThread();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        ResumeThread();
    });
    TFormValueTable table(this);
    FillValueTable(table);
    table.InitValueTable(GetPrintCaption(0));
    QApplication::restoreOverrideCursor();
    ExecuteValueTable(table);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TFormShowGraphics::FillValueTable(TFormValueTable& Table) {
    const TCalcItem* x = fXCalcParameter.data();
    const TCalcItem* z = fUseZAxis ? fZCalcParameter.data() : nullptr;
    const TCalcParameter* y = fYCalcParameter.data();
    const bool switchX = x && !AsParameter(x);
    const auto shortEntry = [this](const TCalcItem* Item) {
        QString entry = ShortHint(Item);
        if (const TCalcParameter* parameter = AsParameter(Item))
            entry += QStringLiteral(" [") + parameter->GetCalcUnitName() + u']';
        return entry;
    };
    // The curves drawn, numbered by their place in the chart.
    struct TCurve {
        int32_t No;
        QLineSeries* Series;
        double Min;
        double Max;
    };
    std::vector<TCurve> curves;
    const QList<QAbstractSeries*> all = Chart1->chart()->series();
    for (qsizetype i = 0; i < all.size(); ++i) {
        auto* series = qobject_cast<QLineSeries*>(all[i]);
        if (!series || !series->isVisible() || series->count() == 0) continue;
        double low = series->at(0).x();
        double high = low;
        for (const QPointF& point : series->points()) {
            low = std::min(low, point.x());
            high = std::max(high, point.x());
        }
        curves.push_back({int32_t(i), series, low, high});
    }
    TYRKClientDataSet* data = Table.ClientDataSet();
    data->Close();
    data->FieldDefs().Clear();
    data->IndexDefs().Clear();
    // Rows in the order of x; a switch x keeps the order of its curve.
    if (!switchX) data->IndexDefs().Add(QStringLiteral("DEFAULT_ORDER"), QStringLiteral("x"));
    data->FieldDefs().Add(QStringLiteral("x"), switchX ? ftWideString : ftFloat, switchX ? 50 : 0);
    for (const TCurve& curve : curves)
        data->FieldDefs().Add(QStringLiteral("c%1").arg(curve.No), ftFloat);
    data->CreateDataSet();
    TField* fieldX = data->FieldByName(QStringLiteral("x"));
    fieldX->SetDisplayLabel(shortEntry(x));
    const TCalcParameter* zParameter = AsParameter(z);
    const QStringList legend = Chart1->LegendCaption();
    for (const TCurve& curve : curves) {
        TField* field = data->FieldByName(QStringLiteral("c%1").arg(curve.No));
        const QString title = curve.Series->name();
        if (curve.Series == CurveSeries(0) && !z)
            field->SetDisplayLabel(shortEntry(y));
        else if (zParameter && legend.size() >= 2)
            field->SetDisplayLabel(legend[0] + QStringLiteral(": ") + title + u' ' + legend[1]);
        else
            field->SetDisplayLabel(title);
    }
    if (curves.empty()) return;

    // The common range and the curves that span it.
    double low = curves.front().Min;
    double high = curves.front().Max;
    for (const TCurve& curve : curves) {
        low = std::min(low, curve.Min);
        high = std::max(high, curve.Max);
    }
    std::vector<const TCurve*> common;
    std::vector<const TCurve*> others;
    for (const TCurve& curve : curves)
        (curve.Min == low && curve.Max == high ? common : others).push_back(&curve);
    const auto rounded = [](double Value) {
        return double(MathUtil::RoundSignificant(Value, 5));
    };
    const auto xText = [&](const QLineSeries* Series, qsizetype Point) {
        const QString label = YRKExtCtrls::PointLabel(CurveSeries(0), int32_t(Point));
        return label.isEmpty() ? QString::number(Series->at(Point).x()) : label;
    };
    const auto setX = [&](const QLineSeries* Series, qsizetype Point) {
        if (switchX)
            fieldX->SetAsString(xText(Series, Point));
        else
            fieldX->SetAsFloat(rounded(Series->at(Point).x()));
    };
    if (!common.empty()) {
        const QLineSeries* first = common.front()->Series;
        // A switch x draws its last step with a closing point.
        const qsizetype count = switchX ? first->count() - 1 : first->count();
        for (qsizetype p = 0; p < count; ++p) {
            data->Append();
            try {
                setX(first, p);
                for (const TCurve* curve : common)
                    if (p < curve->Series->count())
                        data->FieldByName(QStringLiteral("c%1").arg(curve->No))
                            ->SetAsFloat(rounded(curve->Series->at(p).y()));
                data->Post();
            } catch (const std::exception&) {
                data->Cancel();
            }
        }
    }
    for (const TCurve* curve : others) {
        const qsizetype count = switchX ? curve->Series->count() - 1 : curve->Series->count();
        for (qsizetype p = 0; p < count; ++p) {
            const QVariant key = switchX ? QVariant(xText(curve->Series, p))
                                         : QVariant(rounded(curve->Series->at(p).x()));
            try {
                if (data->Locate(QStringLiteral("x"), key)) {
                    data->Edit();
                } else {
                    data->Append();
                    setX(curve->Series, p);
                }
                data->FieldByName(QStringLiteral("c%1").arg(curve->No))
                    ->SetAsFloat(rounded(curve->Series->at(p).y()));
                data->Post();
            } catch (const std::exception&) {
                data->Cancel();
            }
        }
    }
}

void TFormShowGraphics::SetUseYBounds(bool Value) {
    TYRKChartAxis* axis = Chart1->LeftAxis();
    axis->SetAutomatic(true);
    axis->SetAutomatic(!Value);
    fUseYBounds = Value;
    SetLeftAxisMinMaxValues();
    if (!fImporting) SettingsChanged();
}

void TFormShowGraphics::SetYBounds(Extended Lower, Extended Upper) {
    if (!fCalcModuleInputY) return;
    QScopedValueRollback<bool> guard(fSettingRanges, true);
    fCalcModuleInputY->LowerBound()->SetValue(Lower);
    fCalcModuleInputY->UpperBound()->SetValue(Upper);
}

void TFormShowGraphics::SetLeftAxisMinMaxValues() {
    TYRKChartAxis* axis = Chart1->LeftAxis();
    const TCalcParameter* y = fYCalcParameter.data();
    if (fUseYBounds && y && fCalcModuleInputY) {
        try {
            const int32_t unit = y->GetCalcUnitNo();
            const TQuantity quantity = y->GetCalcQuantity();
            const Extended a = CalcUnit::GetUnitValue(
                fCalcModuleInputY->LowerBound()->GetValue(), unit, quantity);
            const Extended b = CalcUnit::GetUnitValue(
                fCalcModuleInputY->UpperBound()->GetValue(), unit, quantity);
            if (MathUtil::IsAvail(a) && MathUtil::IsAvail(b) && a != b)
                axis->SetMinMax(std::min(a, b), std::max(a, b));
            else
                axis->SetAutomatic(true);
        } catch (const std::exception&) {
            axis->SetAutomatic(true);
        }
    }
    Chart1->SetAxisValues(axis, true);
}

void TFormShowGraphics::SetZoomMode(bool Value) {
    if (Value != fZoomMode) {
        fZoomMode = Value;
        // The ruler stands still while zooming and follows the user's wish after.
        Chart1->SetRulerFixed(Value || fFixedRuler);
        if (QAction* action = FindAction(QStringLiteral("ActionZoomMode"))) action->setChecked(Value);
        if (QAction* action = FindAction(QStringLiteral("ActionYZeroStart")))
            action->setEnabled(!Value);
        Chart1->setRubberBand(Value ? QChartView::RectangleRubberBand : QChartView::NoRubberBand);
        Chart1->viewport()->setCursor(Value ? Qt::CrossCursor : Qt::SplitHCursor);
        SetStatusInStatusBar();
    }
    Chart1->SetAxisValues(Chart1->BottomAxis(), true);
    Chart1->SetAxisValues(Chart1->LeftAxis(), true);
}

void TFormShowGraphics::SeriesHint(QString& Hint, const QAbstractSeries* Series) const {
    const TCalcItem* z = fZCalcParameter.data();
    if (!fUseZAxis || !z || !Series) return;
    if (const TCalcParameter* parameter = AsParameter(z))
        Hint = QStringLiteral("%1 = %2 [%3]")
                   .arg(ShortHint(z), Series->name(), parameter->GetCalcUnitName());
    else
        Hint = QStringLiteral("%1 = %2").arg(ShortHint(z), Series->name());
}

void TFormShowGraphics::ZoomDone() {
    if (!fShiftZoom) SetZoomMode(false);
}

void TFormShowGraphics::ActionNoZoomsExecute() {
    Chart1->chart()->zoomReset();
    ZoomDone();
}

bool TFormShowGraphics::eventFilter(QObject* Watched, QEvent* Event) {
    if (Chart1 && (Watched == Chart1 || Watched == Chart1->viewport())) {
        switch (Event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Shift && !fZoomMode &&
                !Chart1->isHidden()) {
                fShiftZoom = true;
                SetZoomMode(true);
            }
            break;
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Shift && fShiftZoom) {
                fShiftZoom = false;
                SetZoomMode(false);
            }
            break;
        case QEvent::MouseButtonRelease:
            // The chart zooms on this release; the mode ends afterwards.
            if (fZoomMode && Watched == Chart1->viewport())
                QMetaObject::invokeMethod(this, [this] { ZoomDone(); }, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    }
    return TFormFluvon::eventFilter(Watched, Event);
}

void TFormShowGraphics::ActionRemoveStoredExecute() {
    ClearStoredGraph();
    FillGraphics();
}

// ---- automatic recalculation ----------------------------------------------------------

void TFormShowGraphics::DataChange() {
    if (!fHaveAClone || fClosing) return;
    if (!GetAutomatic()) {
        SetCalculationChanged(true);
        return;
    }
    SuspendThread();
    RefreshClone();
    PrepareItemsInClone();
    FillXList();
    FillZList();
    StartCalculation();
}

void TFormShowGraphics::RefreshParameterList() {
    if (GetAutomatic()) {
        DataChange();
        return;
    }
    SuspendThread();
    if (fHaveAClone) {
        RefreshClone();
        PrepareItemsInClone();
    }
    FillXList();
    FillZList();
    SetCalculationChanged(true);
}

bool TFormShowGraphics::GetAutomatic() const {
    return fAutomatic;
}

void TFormShowGraphics::SetAutomatic(bool Value) {
    fAutomatic = Value;
    if (QAction* action = FindAction(QStringLiteral("ActionAutomatic"))) action->setChecked(Value);
    SetStatusInStatusBar();
    if (Value && fCalculationChanged) DataChange();
}

void TFormShowGraphics::DoCalculate() {
    const bool automatic = GetAutomatic();
    SetCalculationChanged(true);
    SetAutomatic(false);
    SetAutomatic(true);
    if (!automatic) SetAutomatic(false);
}

void TFormShowGraphics::SourceAfterDataChange(TCalcItem* Field) {
    if (!Field) return;
    SuspendThread();
    const auto resume = qScopeGuard([this] { ResumeThread(); });
    const auto* parameter = AsParameter(Field);
    if (!parameter) return;
    const int32_t unit = parameter->GetCalcUnitNo();
    const bool isX = Field == fXCalcParameter.data() && unit != fXUnitNo;
    const bool isY = Field == fYCalcParameter.data() && unit != fYUnitNo;
    const bool isZ = Field == fZCalcParameter.data() && unit != fZUnitNo;
    if (!isX && !isY && !isZ) return;
    if (isX && fCalcModuleInputX) fCalcModuleInputX->LowerBound()->SetCalcUnitNo(unit);
    if (isZ && fCalcModuleInputZ) fCalcModuleInputZ->LowerBound()->SetCalcUnitNo(unit);
    if (isX) fXUnitNo = unit;
    if (isY) fYUnitNo = unit;
    if (isZ) fZUnitNo = unit;
    // The same points in the new units: drawn again, not computed.
    FillGraphics();
    if (isY && fCalcModuleInputY) fCalcModuleInputY->LowerBound()->SetCalcUnitNo(unit);
    SetAxisTitles();
}

// ---- printing -------------------------------------------------------------------------

QString TFormShowGraphics::GetPrintCaption(int32_t Kind) const {
    QString document;
    if (auto* scm = qobject_cast<TSuperCalcModule*>(fCalcModuleOriginal.data()))
        if (scm->Identifier()) document = scm->Identifier()->GetText();
    QString graph = FSettings ? FSettings->Title : QString();
    if (graph.isEmpty()) graph = GetIdentifierString();
    switch (Kind) {
    case 0:
        return document.isEmpty() ? graph : document + QStringLiteral(" - ") + graph;
    case 1:
        return document;
    case 2:
        return graph;
    default:
        return QString();
    }
}

QString TFormShowGraphics::Get_PrintIdent() const {
    const QString ident = GetIdentifierString();
    return fCaptionNo > 0 ? ident + QStringLiteral(" /%1").arg(fCaptionNo) : ident;
}

bool TFormShowGraphics::Get_CanPrint() const {
    return fXCalcParameter && fYCalcParameter;
}

bool TFormShowGraphics::DoPrint(QPrinter& Printer, QString& Error) {
    WaitForThread(false);
    if (!fThreadFinished || !fThreadSuccessful) {
        Error = Rtl::Translate(QStringLiteral("Die Grafik ist nicht berechnet."));
        return false;
    }
    const QPageLayout::Orientation orientation = Printer.pageLayout().orientation();
    Printer.setPageOrientation(QPageLayout::Landscape);
    auto restore = qScopeGuard([&] { Printer.setPageOrientation(orientation); });
    Printer.setDocName(GetPrintCaption(0));
    return TPrintTools::PrintChartPage(
        Printer, GetPrintCaption(1), GetPrintCaption(2),
        [this](TFQPrintableMeta& Meta) {
            Chart1->PrintScaled(Meta, TPrintTools::TransparencySupported());
        },
        Error);
}

bool TFormShowGraphics::PrintAsPDF(QPrinter& Printer) {
    QString error;
    return DoPrint(Printer, error);
}

void TFormShowGraphics::InitFQPrintManager() {
    TFormFluvon::InitFQPrintManager();
    TFQPrintManager* manager = PrintManager();
    manager->SetPrintCaption(GetPrintCaption(0));
    manager->SetCanPrint(true);
    manager->SetFormCaption(windowTitle());
    manager->SetForm(this);
    manager->OnPrintAsPDF = [this](QPrinter& Printer) { return PrintAsPDF(Printer); };
}

bool TFormShowGraphics::SelectPrinter() {
    return TPrintTools::SelectPrinter(this);
}

void TFormShowGraphics::ActionPrintExecute() {
    if (!SelectPrinter()) return;
    QString error;
    if (!DoPrint(MiscFunc::Printer(), error) && !error.isEmpty())
        YRKComCtrls::YRKMessageDlg(error, mtError, {mbOK}, 0);
}

void TFormShowGraphics::ActionPreviewExecute() {
    InitFQPrintManager();
    PrintManager()->Preview(false, StrFunc::ValidFileName(GetPrintCaption(0)));
}

void TFormShowGraphics::ActionExportPDFExecute() {
    InitFQPrintManager();
    PrintManager()->ExportAsPDFWithDialog(StrFunc::ValidFileName(GetPrintCaption(0)));
}

void TFormShowGraphics::ActionExportBMPExecute() {
    Chart1->SaveAsBmp(StrFunc::ValidFileName(windowTitle()), true, true);
}

void TFormShowGraphics::CreateMetafile(QPicture& Picture, int32_t Width, int32_t Height) {
    Chart1->RenderMetafile(Picture, QSize(Width, Height));
}

// ---- finding windows ------------------------------------------------------------------

namespace {

// The open graph windows, in the application's order.
std::vector<TFormShowGraphics*> GraphWindows() {
    std::vector<TFormShowGraphics*> result;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TFormShowGraphics*>(widget)) result.push_back(form);
    return result;
}

} // namespace

TFormShowGraphics* FindGraphWindow(const QString& GUID) {
    const QUuid wanted(GUID);
    if (wanted.isNull()) return nullptr;
    for (TFormShowGraphics* form : GraphWindows())
        if (form->Settings() && form->Settings()->GUID == wanted) return form;
    return nullptr;
}

QWidget* TGraphFormFinder::FormOfGUID(const QString& GUID) const {
    return FindGraphWindow(GUID);
}

QWidget* TGraphFormFinder::FormOfCalcGUID(const QString& GUID) const {
    const QUuid wanted(GUID);
    if (wanted.isNull()) return nullptr;
    for (TFormShowGraphics* form : GraphWindows())
        if (auto* scm = qobject_cast<TSuperCalcModule*>(form->CalcModuleOriginal()))
            if (scm->GetGUID() == wanted) return form;
    return nullptr;
}
