#include "core/graphs/FShowGraphics.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/controls/YRKStdCtrlsComboBox.h"
#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/forms/UPrintables.h"
#include "base/procs/BasicProcDisplay.h"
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
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/graphs/fAxisOptions.h"
#include "core/graphs/FValueTable.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "core/graphs/UStdGraphSettings.h"
#include "core/print/FQPrintManager.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "core/windows/WindowProcs.h"
#include "core/windows/fAbout.h"
#include "core/windows/UMainOptions.h"
#include "base/help/UHtmlHelp.h"
#include "base/hostedservice/FQVirtualUI_SDK.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/controls/YRKExtCtrlsBarManager.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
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
#include <utility>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// The colour of the boiling and dew lines.
constexpr TColor cPhaseLineColor = 0x00C400;
// How long the window waits for a worker before it asks the user again.
constexpr int64_t cStopWaitInterval = 5000;
// The help pages of the graph window and of the program's use.
constexpr int32_t cHelpContextGraphics = 115000;
constexpr int32_t cHelpContextFluvon = 101000;
// The window's opacity while "Durchscheinend" is on.
constexpr double cAlphaBlendOpacity = 0.8;
// The pen of a curve; the active one is a pixel wider.
constexpr int cCurvePenWidth = 2;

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

TFormShowGraphics::TFormShowGraphics(QWidget* AOwner)
    : TFormFluvon(AOwner), fOnFree(std::make_unique<TEventList>()) {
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
    fCalcSourceInputY->OnAfterDataChange = [this](QObject*, TCalcItem* Field) {
        YBoundsAfterDataChange(Field);
    };
    fCalcLink = new TFieldCalcLink(this);
    fCalcLink->OnDataChange = [this](QObject*) { DataChange(); };

    CreateControls();
    resize(784, 561);
    fdxBarManager->LoadFromFLUVONRegistry(RegKeyName(), UMainOptions::MainOptions()->MenuStyle());
    // The help of the calling window's module, offered only with one.
    if (QAction* module = FindAction(QStringLiteral("ActionHelpModule"))) {
        auto* calling = qobject_cast<TFormFluvonMainAbstract*>(fCallingForm.data());
        module->setVisible(calling != nullptr);
        try {
            if (calling) module->setText(calling->GetModuleName());
        } catch (const Exception&) {
            // A module window that names no module.
        }
    }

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
    fOnFree->Fire(this);
    if (FSettings) DisconnectSettings(FSettings);
    // A graph made here that nobody chose to keep leaves the file's list.
    ReleaseNewSettings();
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
    fCalcSourceInputY->OnAfterDataChange = nullptr;
    for (TCalcSource* s :
         {fCalcSourceClone, fCalcSourceInputX, fCalcSourceInputZ, fCalcSourceInputY})
        s->SetLinkedCalcModule(nullptr);
    for (TRangeHolder* holder : {fCalcModuleInputX, fCalcModuleInputZ, fCalcModuleInputY})
        if (holder) holder->AfterCalculate = nullptr;
    if (fHaveAClone) delete fCalcModuleClone.data();
}

QAction* TFormShowGraphics::AddAction(const QString& Name, const QString& Caption,
                                      const QString& Hint, bool Checkable) {
    auto* action = new QAction(Rtl::Translate(Caption), this);
    action->setObjectName(Name);
    action->setToolTip(Rtl::Translate(Hint.isEmpty() ? Caption : Hint));
    action->setCheckable(Checkable);
    fTexts.push_back({action, Caption, Hint.isEmpty() ? Caption : Hint});
    return action;
}

QAction* TFormShowGraphics::FindAction(const QString& Name) const {
    return findChild<QAction*>(Name, Qt::FindDirectChildrenOnly);
}

void TFormShowGraphics::CreateActions() {
    const auto add = [this](const char* Name, const char* Caption, const char* Hint,
                            bool Checkable, auto Handler) {
        QAction* action = AddAction(QLatin1String(Name), QString::fromLatin1(Caption),
                                    Hint ? QString::fromLatin1(Hint) : QString(), Checkable);
        connect(action, &QAction::triggered, this, Handler);
        return action;
    };
    const char* none = nullptr;
    // Graphics.
    add("ActionAutomatic", "Automatisch aktualisieren", none, true,
        [this](bool Checked) { SetAutomatic(Checked); });
    add("ActionCalculate", "Aktualisieren", "Grafik aktualisieren", false, [this] {
        PostChanges();
        DoCalculate();
    });
    add("ActionCancel", "Abbrechen", "Berechnung abbrechen", false, [this] {
        PostChanges();
        StopThread();
    });
    add("ActionFreezeGraphics", "Grafik einfrieren", none, false,
        [this] { ActionFreezeGraphicsExecute(); });
    add("ActionRemoveStored", "Eingefrorene Grafik loeschen", none, false,
        [this] { ActionRemoveStoredExecute(); });
    add("ActionOptions", "Einstellungen", none, false, [this] { ActionOptionsExecute(); });
    add("ActionPrint", "Drucken", none, false, [this] { ActionPrintExecute(); });
    add("ActionPreview", "Druckansicht", none, false, [this] { ActionPreviewExecute(); });
    add("ActionExportPDF", "Export als PDF", none, false, [this] { ActionExportPDFExecute(); });
    add("ActionExportBMP", "Export als Grafikdatei", none, false,
        [this] { ActionExportBMPExecute(); });
    add("ActionClose", "Beenden", none, false, [this] { close(); });
    // Shown in the menus; what saving a graph window should do is not settled.
    add("ActionSave", "Speichern", none, false, [] {});
    // View.
    add("ActionXLog", "Logarithmische X-Achse", none, true,
        [this](bool Checked) { SetXlog(Checked); });
    add("ActionYLog", "Logarithmische Y-Achse", none, true,
        [this](bool Checked) { SetYlog(Checked); });
    add("ActionXInv", "Invertierte X-Achse", none, true,
        [this](bool Checked) { SetXinv(Checked); });
    add("ActionYInv", "Invertierte Y-Achse", none, true,
        [this](bool Checked) { SetYinv(Checked); });
    // Shown in the menus; no meaning is settled for it yet.
    add("ActionYZeroStart", "Y-Achse beginnt bei 0", none, false, [] {});
    add("ActionUseZ", "Z-Parameter", none, true, [this](bool Checked) {
        PostChanges();
        SetUseZAxis(Checked);
    });
    add("ActionLegend", "Legende", none, true, [this](bool Checked) { SetShowLegend(Checked); });
    add("ActionFlipParameters", "X- und Z-Parameter tauschen", none, false, [this] {
        PostChanges();
        SwitchParameters();
    });
    add("ActionFullScreenView", "Vollbildansicht", none, false,
        [this] { Chart1->FullScreenZoom(); });
    // Two looks for a window over the module window, not offered in the menus.
    add("ActionTransparent", "Durchscheinend", none, true, [this](bool Checked) {
        setWindowOpacity(Checked ? cAlphaBlendOpacity : 1.0);
    })->setVisible(false);
    add("ActionGlass", "Durchsichtig", none, true, [this](bool Checked) {
        QChart* chart = Chart1->chart();
        chart->setPlotAreaBackgroundVisible(true);
        chart->setPlotAreaBackgroundBrush(Checked ? QColor(128, 128, 0) : QColor(Qt::white));
    })->setVisible(false);
    add("ActionPinForm", "Fenster anpinnen", "Fenster nicht ausblenden", true,
        [this](bool Checked) { SetWantPin(Checked); });
    // Tools.
    add("ActionFixedRuler", "Lineal fixiert", none, true,
        [this](bool Checked) { SetFixedRuler(Checked); });
    add("ActionApplyValues", "Linealwerte uebernehmen",
        "Werte des Lineals in die Berechnung uebernehmen", false,
        [this] { ActionApplyValuesExecute(); });
    add("ActionZoomMode", "Zoom-Modus", none, true, [this](bool Checked) {
        fShiftZoom = false;
        SetZoomMode(Checked);
    });
    add("ActionNoZooms", "Zoom rueckgaengig", none, false, [this] { ActionNoZoomsExecute(); });
    add("ActionValueTable", "Wertetabelle", none, false, [this] { ActionValueTableExecute(); });
    // Help.
    add("ActionHelpGraphics", "Standardgrafik", none, false,
        [this] { CallHelp(cHelpContextGraphics); });
    add("ActionHelpFluvon", "FLUVON-Bedienung", none, false,
        [this] { CallHelp(cHelpContextFluvon); });
    add("ActionHelpModule", "<Modulname>", none, false, [this] { CallModuleHelp(); });
    add("ActionAbout", "Info...", none, false, [] {
        if (fAbout::FormAbout) fAbout::FormAbout->exec();
    });
}

void TFormShowGraphics::CreateBars() {
    const auto menu = [this](QMenu* Parent, const char* Caption) {
        QMenu* result = Parent ? Parent->addMenu(Rtl::Translate(QLatin1String(Caption)))
                               : fBarWindow->menuBar()->addMenu(
                                     Rtl::Translate(QLatin1String(Caption)));
        result->setObjectName(QStringLiteral("Menu") + QLatin1String(Caption));
        fMenuTexts.push_back({result, QLatin1String(Caption)});
        return result;
    };
    const auto fill = [this](QWidget* Target, std::initializer_list<const char*> Names) {
        for (const char* name : Names) {
            if (!name) {
                if (auto* m = qobject_cast<QMenu*>(Target)) m->addSeparator();
                if (auto* b = qobject_cast<QToolBar*>(Target)) b->addSeparator();
                continue;
            }
            if (QAction* action = FindAction(QLatin1String(name))) Target->addAction(action);
        }
    };
    const auto bar = [this](const char* Caption) {
        auto* result = new QToolBar(Rtl::Translate(QLatin1String(Caption)), fBarWindow);
        result->setObjectName(QStringLiteral("Bar") + QLatin1String(Caption));
        result->setToolButtonStyle(Qt::ToolButtonTextOnly);
        fBarWindow->addToolBar(Qt::TopToolBarArea, result);
        return result;
    };
    fBarWindow->menuBar()->setObjectName(QStringLiteral("MainMenu"));
    fill(menu(nullptr, "Grafik"),
         {"ActionCalculate", "ActionAutomatic", "ActionCancel", nullptr, "ActionOptions",
          nullptr, "ActionFreezeGraphics", "ActionRemoveStored", nullptr, "ActionSave",
          "ActionPrint", "ActionPreview", "ActionExportPDF", "ActionExportBMP", nullptr,
          "ActionClose"});
    QMenu* view = menu(nullptr, "Ansicht");
    fill(menu(view, "X-Achse"), {"ActionXLog", "ActionXInv"});
    fill(menu(view, "Y-Achse"), {"ActionYLog", "ActionYInv", "ActionYZeroStart"});
    fill(view, {nullptr, "ActionUseZ", "ActionFlipParameters", "ActionLegend", nullptr,
                "ActionFullScreenView", "ActionTransparent", "ActionGlass", "ActionPinForm"});
    fill(menu(nullptr, "Tools"), {"ActionFixedRuler", "ActionApplyValues", nullptr,
                                  "ActionZoomMode", "ActionNoZooms", nullptr, "ActionValueTable"});
    fMenuWindows = menu(nullptr, "Fenster");
    connect(fMenuWindows, &QMenu::aboutToShow, this, [this] {
        WindowProcs::BuildWindowList(fMenuWindows, &TFormFluvonBasic::WindowClick, fdxBarManager);
    });
    fill(menu(nullptr, "?"),
         {"ActionHelpGraphics", "ActionHelpFluvon", "ActionHelpModule", nullptr, "ActionAbout"});

    // The commands used most; the menus hold them all.
    fill(bar("Grafik"), {"ActionCalculate", "ActionAutomatic", "ActionCancel", "ActionOptions"});
    fBarWindow->addToolBarBreak(Qt::TopToolBarArea);
    fill(bar("Ansicht"), {"ActionUseZ", "ActionLegend"});
    fill(bar("Tools"), {"ActionFixedRuler", "ActionZoomMode", "ActionValueTable"});

    fdxBarManager = new TYRKdxBarManager(fBarWindow);
    fdxBarManager->setObjectName(QStringLiteral("dxBarManager1"));
    fdxBarManager->SetCategories({QStringLiteral("Graphics"), QStringLiteral("View"),
                                  QStringLiteral("Tools")});
    fdxBarManager->StoreOriginalCaptions();
    fdxBarManager->TranslateCaptions();
}

void TFormShowGraphics::CreateControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    fBarWindow = new QMainWindow(this);
    // A main window makes itself a window; inside the form it is a child.
    fBarWindow->setWindowFlags(Qt::Widget);
    fBarWindow->setObjectName(QStringLiteral("BarWindow"));
    outer->addWidget(fBarWindow);
    auto* client = new QWidget(fBarWindow);
    client->setObjectName(QStringLiteral("ClientArea"));
    fBarWindow->setCentralWidget(client);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    CreateActions();
    CreateBars();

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
    // A press selects the parameter shown, or opens the list of an empty box.
    for (TYRKcxComboBox* box : {fComboBoxX, fComboBoxZ}) {
        box->installEventFilter(this);
        if (box->lineEdit()) box->lineEdit()->installEventFilter(this);
    }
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
    // The ruler follows the mouse over the active curve and reports its values.
    Chart1->SetAutoRuler(true);
    Chart1->OnMouseMove = [this](QObject*, Qt::KeyboardModifiers, int32_t, int32_t) {
        ChartMouseMove();
    };
    Chart1->OnActiveCurveChanged = [this](QObject*) { ChartActiveCurveChanged(); };
    Chart1->OnDblClick = [this](QObject*) { SetFixedRuler(!fFixedRuler); };
    fPopupMenu = new QMenu(this);
    fPopupMenu->setObjectName(QStringLiteral("PopupMenu1"));
    Chart1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Chart1, &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
        // Zoom mode takes the right button for itself.
        if (!fZoomMode) fPopupMenu->popup(Chart1->mapToGlobal(At));
    });
    const auto addSeries = [this](const QString& Name, const QString& Title) {
        auto* series = new QLineSeries(this);
        series->setObjectName(Name);
        series->setName(Title);
        QPen pen = series->pen();
        pen.setWidth(cCurvePenWidth);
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

    StatusBar1 = new TYRKStatusBar(fBarWindow);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int32_t width : {125, 151, 151, 151, 125})
        StatusBar1->AddPanel()->SetWidth(width);
    fBarWindow->setStatusBar(StatusBar1);
    fProgressBar = new QProgressBar(fBarWindow);
    fProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    fProgressBar->setTextVisible(false);
    fProgressBar->setVisible(false);

    for (const char* name :
         {"ActionOptions", "ActionFlipParameters", "ActionFreezeGraphics", "ActionRemoveStored",
          "ActionFixedRuler", "ActionApplyValues", "ActionZoomMode", "ActionNoZooms",
          "ActionValueTable", "ActionLegend", "ActionFullScreenView"}) {
        if (QAction* action = FindAction(QLatin1String(name))) fPopupMenu->addAction(action);
        if (qstrcmp(name, "ActionRemoveStored") == 0 || qstrcmp(name, "ActionNoZooms") == 0 ||
            qstrcmp(name, "ActionValueTable") == 0)
            fPopupMenu->addSeparator();
    }
    ApplyChartCursor();
}

QMenu* TFormShowGraphics::Menu(const QString& Name) const {
    return fBarWindow->findChild<QMenu*>(Name);
}

int32_t TFormShowGraphics::GetMenuStyle() const {
    return fdxBarManager->Style();
}

void TFormShowGraphics::SetMenuStyle(int32_t Style) {
    fdxBarManager->SetMenuStyle(Style);
}

void TFormShowGraphics::CallHelp(int32_t Context) {
    if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->HelpContext(uint32_t(Context), true, false);
}

void TFormShowGraphics::CallModuleHelp() {
    auto* calling = qobject_cast<TFormFluvonMainAbstract*>(fCallingForm.data());
    THtmlHelp* help = UHtmlHelp::FQHtmlHelp;
    if (!calling || !help) return;
    help->RegisterForm(this, {calling->GetHelpFileName()}, {});
    help->ActivateForm(this);
    help->HelpContent(false, false);
}

void TFormShowGraphics::IvTranslator1BeforeTranslate() {
    fdxBarManager->StoreOriginalCaptions();
}

void TFormShowGraphics::IvTranslator1AfterTranslate() {
    for (const TActionTexts& texts : fTexts) {
        // The module item names the calling window's module.
        if (texts.Action->objectName() != QLatin1String("ActionHelpModule"))
            texts.Action->setText(Rtl::Translate(texts.Caption));
        texts.Action->setToolTip(Rtl::Translate(texts.Hint));
    }
    for (const auto& [menu, caption] : fMenuTexts)
        menu->setTitle(Rtl::Translate(caption));
    fdxBarManager->TranslateCaptions();
    if (fPhaseLines && fNoOfCurves >= 2) {
        CurveSeries(fNoOfCurves - 2)->setName(Rtl::Translate(QStringLiteral("Siede-Linie")));
        CurveSeries(fNoOfCurves - 1)->setName(Rtl::Translate(QStringLiteral("Tau-Linie")));
    }
    BuildCaption();
}

void TFormShowGraphics::resizeEvent(QResizeEvent* Event) {
    TFormFluvon::resizeEvent(Event);
    // The progress bar covers the status bar.
    if (fProgressBar && StatusBar1) fProgressBar->setGeometry(StatusBar1->geometry());
}

void TFormShowGraphics::closeEvent(QCloseEvent* Event) {
    if (TStdGraphSettings* settings = FSettings) {
        const bool wasNew = settings->IsNew;
        const int32_t answer = settings->SaveWithFileQuery([] {
            return int32_t(YRKComCtrls::YRKMessageDlg(
                Rtl::Translate(QStringLiteral("Moechten Sie die Grafik mit der Berechnung speichern?")),
                mtConfirmation, {mbYes, mbNo, mbCancel}, 0));
        });
        if (answer == mrCancel) {
            Event->ignore();
            return;
        }
        // A graph the file keeps already is not released by closing its window.
        if (!wasNew) settings->WantRelease = false;
        // The module window lets the settings go from the window when it
        // sees it closed, and releases them as answered.
        settings->OnPrintRect = nullptr;
    }
    fClosing = true;
    // A graph made here goes as answered: kept with the file, or released.
    if (TStdGraphSettings* made = FNewSettings.data(); made && made == FSettings) {
        FNewSettings = nullptr;
        if (made->WantRelease) {
            DisconnectSettings(made);
            FSettings = FOwnSettings.get();
        }
        made->SetGraphForm(nullptr);
    }
    // No new computation while closing; a running one is stopped first.
    fAutomatic = false;
    StopThread();
    if (fThreadFinished) {
        StoreInRegistry();
        fdxBarManager->SaveToFLUVONRegistry();
    }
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

void TFormShowGraphics::ConnectSettings(TStdGraphSettings* Settings) {
    Settings->Get_OnFree()->Add(this, &TFormShowGraphics::SettingsFreed);
    Settings->OnPrintRect = [this](TStdGraphSettings*, const TFQPrintableMeta& Meta) {
        TFQPrintableMeta meta = Meta;
        PrintRect(meta);
    };
    Settings->OnRefreshForPrint = [this](TStdGraphSettings*) { RefreshForPrint(); };
}

void TFormShowGraphics::DisconnectSettings(TStdGraphSettings* Settings) {
    Settings->Get_OnFree()->Delete(this, &TFormShowGraphics::SettingsFreed);
    Settings->OnPrintRect = nullptr;
    Settings->OnRefreshForPrint = nullptr;
}

void TFormShowGraphics::ReleaseNewSettings() {
    TStdGraphSettings* made = FNewSettings.data();
    FNewSettings = nullptr;
    if (!made || made == FOwnSettings.get() || !made->IsNew) return;
    DisconnectSettings(made);
    if (FSettings == made) FSettings = FOwnSettings.get();
    // Closing a new graph that is not kept lets its lists go, which frees it.
    made->SetGraphForm(nullptr);
}

void TFormShowGraphics::NewSettings() {
    if (FSettings) DisconnectSettings(FSettings);
    ReleaseNewSettings();
    auto made = std::make_unique<TStdGraphSettings>();
    // Kept with the calculation only when the user says so on closing.
    made->IsNew = true;
    if (TCalcParameter* parameter = fParameter.data()) {
        made->YParameter = parameter->Name();
        made->Title = parameter->GetCaption();
    }
    TStdGraphSettings* settings = made.get();
    FOwnSettings = std::move(made);
    FSettings = settings;
    ConnectSettings(settings);
    ExportSettings();
    BuildCaption();
    settings->SetGraphForm(this);
    // The graph joins the graphs of its document's open file, which own it
    // from then on.
    auto* document = qobject_cast<TSuperCalcModule*>(fCalcModuleOriginal.data());
    TFQFileList* files = UFQFile::FQFileList();
    if (TFQFile* file = document && files ? files->FileOfGUID(document->GetGUID(), false)
                                          : nullptr) {
        auto* connector = UStdGraphSettings::SGSFileConnector();
        if (!connector->ObjOfFile(file)) connector->AddFile(file);
        if (TStdGraphSettingsList* list = connector->ObjOfFile(file)) {
            settings->SetFQFile(file);
            list->Add(std::move(FOwnSettings));
            FNewSettings = settings;
        }
    }
}

void TFormShowGraphics::SetSettings(TStdGraphSettings* Value) {
    if (TStdGraphSettings* old = FSettings; old && old != Value) {
        DisconnectSettings(old);
        if (old != FOwnSettings.get() && old->GraphForm() == this) old->SetGraphForm(nullptr);
    }
    // A new graph made here gives way unkept.
    if (FNewSettings != Value) ReleaseNewSettings();
    FSettings = Value ? Value : FOwnSettings.get();
    if (Value) {
        ConnectSettings(Value);
        // A window opened for the settings alone takes the calling window's
        // document when it has the graph's y.
        if (auto* calling = qobject_cast<TFormFluvonMainAbstract*>(fCallingForm.data());
            calling && !fCalcModuleOriginal)
            if (auto* source = calling->findChild<TCalcSource*>(QStringLiteral("CalcSource")))
                if (TAncestorCalcModule* module = source->GetLinkedCalcModule())
                    if (auto* y = qobject_cast<TCalcParameter*>(
                            module->CalcItemByName(Value->YParameter))) {
                        // The empty window must not overwrite the settings.
                        QScopedValueRollback<bool> guard(fImporting, true);
                        InitParameters(source, y, true);
                    }
    }
    ImportSettings();
    BuildCaption();
    if (Value) Value->SetGraphForm(this);
}

void TFormShowGraphics::SettingsFreed(QObject* /*Sender*/) {
    FSettings = FOwnSettings.get();
    if (!fClosing) close();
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
    s.WantPin = FWantPin;
    s.UseIsoLines = fUseIsoLines;
    s.IsoLines.clear();
    for (size_t i = 0; i < 100; ++i)
        s.IsoLines << FIsoLines[i];
}

int TFormShowGraphics::ExecuteOptions(TFormAxisOptions& Dialog) {
    return Dialog.exec();
}

bool TFormShowGraphics::ShowOptions() {
    // No computation starts while the dialog edits the window.
    QScopedValueRollback<bool> guard(fUpdatingOptions, true);
    ClearValues();
    // The limit fields start from the range the left axis shows.
    if (fCalcModuleInputY && fYCalcParameter) {
        try {
            const TYRKChartAxis* axis = Chart1->LeftAxis();
            const int32_t unit = fYCalcParameter->GetCalcUnitNo();
            const TQuantity quantity = fYCalcParameter->GetCalcQuantity();
            SetYBounds(CalcUnit::GetBasicUnitValue(axis->Minimum(), unit, quantity),
                       CalcUnit::GetBasicUnitValue(axis->Maximum(), unit, quantity));
        } catch (const std::exception&) {
        }
    }
    TFormAxisOptions dialog(this);
    dialog.InitCalcSources(this, fCalcSourceClone, fCalcSourceInputY);
    dialog.SetAutomatic(!fUseYBounds);
    dialog.SetUseZAxis(fUseZAxis);
    dialog.SetPrintTitle(FPrintTitle);
    dialog.SetNote(FNote);
    DoBeforeAxisOptions(dialog);
    const bool accepted = ExecuteOptions(dialog) == QDialog::Accepted;
    if (accepted) SetCalculationChanged(true);
    SetUseYBounds(!dialog.GetAutomatic());
    SetUseZAxis(dialog.UseZAxis());
    FPrintTitle = dialog.GetPrintTitle();
    FNote = dialog.GetNote();
    if (FSettings) FSettings->SetCaption(FPrintTitle);
    ExportSettings();
    BuildCaption();
    return accepted;
}

void TFormShowGraphics::ActionOptionsExecute() {
    PostChanges();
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

void TFormShowGraphics::SetWantPin(bool Value) {
    FWantPin = Value;
    if (QAction* action = FindAction(QStringLiteral("ActionPinForm"))) action->setChecked(Value);
    // Not a change of the graph: written without a change report.
    if (FSettings) FSettings->WantPin = Value;
}

// ---- the window's own tag -------------------------------------------------------------

namespace {

// The tag of the graph windows' own states beside the graph settings.
const QString& GraphWindowsTagName() {
    static const QString name = QStringLiteral("GraphWindows");
    return name;
}

} // namespace

void TFormShowGraphics::SaveToTag(TSuperCalcModule* Document) {
    TFQFileList* files = UFQFile::FQFileList();
    TFQFile* file = Document && files ? files->FileOfGUID(Document->GetGUID(), true) : nullptr;
    if (!file) throw EFQInternal(QStringLiteral("Tag not Assigned!"));
    TQorBinaryTag* windows =
        file->CalculationTag()->FindFirstTag(GraphWindowsTagName(), nullptr, true);
    TQorBinaryTag* tag = windows->FindFirstTag(GetXParameterName() + QStringLiteral(" - ") +
                                                   GetZParameterName() + QStringLiteral(" - ") +
                                                   GetYParameterName(),
                                               nullptr, true);
    if (!tag) throw EFQInternal(QStringLiteral("Tag not Assigned!"));
    // A state without z leaves no z values of an earlier one behind.
    tag->Clear();
    file->AddBooleanAttr(tag, QStringLiteral("Automatic"), GetAutomatic());
    file->AddBooleanAttr(tag, QStringLiteral("RulerFixed"), fFixedRuler);
    file->AddBooleanAttr(tag, QStringLiteral("ShowLegend"), fShowLegend);
    file->AddBooleanAttr(tag, QStringLiteral("UseZAxis"), fUseZAxis);
    file->AddBooleanAttr(tag, QStringLiteral("MemoryFilled"), fMemoryFilled);
    file->AddLongIntAttr(tag, QStringLiteral("ActiveCurveIndex"), fActiveCurveIndex);
    file->AddLongIntAttr(tag, QStringLiteral("MaxNoOfPoints"), fMaxNoOfPoints);
    file->AddLongIntAttr(tag, QStringLiteral("MaxNoOfCurves"), fMaxNoOfCurves);
    file->AddBooleanAttr(tag, QStringLiteral("ZoomMode"), fZoomMode);
    file->AddBooleanAttr(tag, QStringLiteral("ShiftZoom"), fShiftZoom);
    file->AddBooleanAttr(tag, QStringLiteral("XLog"), fXlog);
    file->AddBooleanAttr(tag, QStringLiteral("YLog"), fYlog);
    file->AddBooleanAttr(tag, QStringLiteral("Xinv"), fXinv);
    file->AddBooleanAttr(tag, QStringLiteral("Yinv"), fYinv);
    file->AddExtendedAttr(tag, QStringLiteral("XMin"), GetXmin());
    file->AddExtendedAttr(tag, QStringLiteral("XMax"), GetXMax());
    file->AddExtendedAttr(tag, QStringLiteral("YMin"), fCalcModuleInputY
                                                        ? fCalcModuleInputY->LowerBound()->GetValue()
                                                        : NA());
    file->AddExtendedAttr(tag, QStringLiteral("YMax"), fCalcModuleInputY
                                                        ? fCalcModuleInputY->UpperBound()->GetValue()
                                                        : NA());
    file->AddBooleanAttr(tag, QStringLiteral("UseYBounds"), fUseYBounds);
    file->AddBooleanAttr(tag, QStringLiteral("UseIsoLines"), fUseIsoLines);
    file->AddBooleanAttr(tag, QStringLiteral("XVisible"), fXVisible);
    file->AddStrAttr(tag, QStringLiteral("XParameterName"), GetXParameterName());
    if (fUseZAxis) {
        file->AddExtendedAttr(tag, QStringLiteral("ZMin"), GetZmin());
        file->AddExtendedAttr(tag, QStringLiteral("ZMax"), GetZmax());
        file->AddBooleanAttr(tag, QStringLiteral("ZVisible"), fZVisible);
        file->AddStrAttr(tag, QStringLiteral("ZParameterName"), GetZParameterName());
    }
}

void TFormShowGraphics::LoadFromTag(TSuperCalcModule* Document) {
    TFQFileList* files = UFQFile::FQFileList();
    TFQFile* file = Document && files ? files->FileOfGUID(Document->GetGUID(), false) : nullptr;
    if (!file) return;
    TQorBinaryTag* windows = file->CalculationTag()->FindFirstTag(GraphWindowsTagName());
    TQorBinaryTag* tag =
        windows ? windows->FindFirstTag(GetXParameterName() + QStringLiteral(" - ") +
                                        GetZParameterName() + QStringLiteral(" - ") +
                                        GetYParameterName())
                : nullptr;
    if (!tag) return;
    const auto flag = [&](const char* Name, bool Value) {
        return file->AttributeAsBoolean(tag, QLatin1String(Name), Value);
    };
    const auto number = [&](const char* Name, Extended Value) {
        return file->AttributeAsFloat(tag, QLatin1String(Name), Value);
    };
    const auto integer = [&](const char* Name, int32_t Value) {
        return int32_t(file->AttributeAsInteger(tag, QLatin1String(Name), Value));
    };
    const auto text = [&](const char* Name, const QString& Value) {
        return file->AttributeAsString(tag, QLatin1String(Name), Value);
    };
    try {
        SetXParameterName(text("XParameterName", GetXParameterName()));
        SetXmin(number("XMin", GetXmin()));
        SetXMax(number("XMax", GetXMax()));
        SetUseZAxis(flag("UseZAxis", fUseZAxis));
        if (fUseZAxis) {
            SetZParameterName(text("ZParameterName", GetZParameterName()));
            SetZmin(number("ZMin", GetZmin()));
            SetZmax(number("ZMax", GetZmax()));
            SetZVisible(flag("ZVisible", fZVisible));
        }
        SetXVisible(flag("XVisible", fXVisible));
        SetXlog(flag("XLog", fXlog));
        SetYlog(flag("YLog", fYlog));
        SetXinv(flag("Xinv", fXinv));
        SetYinv(flag("Yinv", fYinv));
        // The limits are read, the current ones stay.
        (void)number("YMin", 0);
        (void)number("YMax", 0);
        SetUseYBounds(flag("UseYBounds", fUseYBounds));
        SetAutomatic(flag("Automatic", GetAutomatic()));
        SetFixedRuler(flag("RulerFixed", fFixedRuler));
        SetShowLegend(flag("ShowLegend", fShowLegend));
        // A frozen curve exists only without z.
        SetMemoryFilled(flag("MemoryFilled", fMemoryFilled) && !fUseZAxis);
        SetActiveCurveIndex(integer("ActiveCurveIndex", fActiveCurveIndex));
        SetMaxNoOfPoints(integer("MaxNoOfPoints", fMaxNoOfPoints));
        SetMaxNoOfCurves(integer("MaxNoOfCurves", fMaxNoOfCurves));
        fShiftZoom = false;
        SetZoomMode(flag("ZoomMode", fZoomMode));
        fShiftZoom = flag("ShiftZoom", fShiftZoom);
        SetUseIsoLines(flag("UseIsoLines", fUseIsoLines));
    } catch (const std::exception&) {
        // What was read stays.
    }
}

// ---- axes, legend, frozen curve -------------------------------------------------------

void TFormShowGraphics::SyncAxisActions() {
    for (auto [name, value] : {std::pair{"ActionXInv", fXinv},
                               {"ActionYInv", fYinv},
                               {"ActionXLog", fXlog},
                               {"ActionYLog", fYlog}})
        if (QAction* action = FindAction(QLatin1String(name))) action->setChecked(value);
}

void TFormShowGraphics::SetXlog(bool Value) {
    // The chart's value axes have no logarithmic scale: the wish is refused.
    (void)Value;
    fXlog = false;
    SyncAxisActions();
    ExportSettings();
}

void TFormShowGraphics::SetYlog(bool Value) {
    (void)Value;
    fYlog = false;
    SyncAxisActions();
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
    if (Value < 0 || size_t(Value) >= fSeries.size()) return;
    // The boiling and dew lines keep their colour as the active curve too.
    const auto look = [this](QLineSeries* Series, bool Active) {
        const bool phaseLine = fPhaseLines && fNoOfCurves >= 2 &&
                               (Series == CurveSeries(fNoOfCurves - 2) ||
                                Series == CurveSeries(fNoOfCurves - 1));
        QPen pen = Series->pen();
        pen.setColor(GraphicProc::ToQColor(phaseLine ? cPhaseLineColor
                                           : Active  ? Chart1->ClSelectedSeries()
                                                     : Chart1->ClAnySeries()));
        // Widths are set, not stepped, so that repeated choices do not add up.
        pen.setWidth(Active ? cCurvePenWidth + Scale(1) : cCurvePenWidth);
        Series->setPen(pen);
    };
    QLineSeries* series = fSeries[size_t(Value)];
    if (fActiveSeries && fActiveSeries != series) look(fActiveSeries, false);
    fActiveSeries = series;
    look(series, true);
    if (Chart1->ActiveCurveNo() != Value) Chart1->SetActiveCurveNo(Value);
}

void TFormShowGraphics::SetFixedRuler(bool Value) {
    fFixedRuler = Value;
    if (QAction* action = FindAction(QStringLiteral("ActionFixedRuler")))
        action->setChecked(Value);
    // Zoom mode holds the ruler still whatever the user's wish.
    Chart1->SetRulerFixed(Value || fZoomMode);
    ApplyChartCursor();
    SetStatusInStatusBar();
}

void TFormShowGraphics::ApplyChartCursor() {
    Chart1->viewport()->setCursor(fZoomMode     ? Qt::CrossCursor
                                  : fFixedRuler ? Qt::ArrowCursor
                                                : Qt::SplitHCursor);
}

int32_t TFormShowGraphics::ShownSeriesCount() const {
    int32_t count = 0;
    for (const QLineSeries* series : fSeries)
        if (series->isVisible()) ++count;
    return count;
}

void TFormShowGraphics::ClearValues() {
    Chart1->SetRulerPosition(-1);
    SetFixedRuler(false);
    for (int32_t panel = 1; panel <= 3; ++panel)
        if (TYRKStatusPanel* p = StatusBar1->Panels(panel)) p->SetText(QString());
}

void TFormShowGraphics::ChartMouseMove() {
    if ((isVisible() && !isActiveWindow()) || fFixedRuler) return;
    const int32_t curve = Chart1->ActiveCurveNo();
    if (curve < 0 || curve >= ShownSeriesCount()) Chart1->SetActiveCurveNo(0);
    fXLabel = Chart1->RulerXLabel();
    fXValue = Chart1->RulerXValue();
    fYValue = Chart1->RulerYValue();
    if (Chart1->ValidRulerPosition()) WriteValues();
}

void TFormShowGraphics::ChartActiveCurveChanged() {
    const int32_t curve = Chart1->ActiveCurveNo();
    if (curve != fActiveCurveIndex) SetActiveCurveIndex(curve);
    fYValue = Chart1->RulerYValue();
    WriteValues();
    SettingsChanged();
}

void TFormShowGraphics::WriteValues() {
    if (fClosing) return;
    SuspendThread();
    const auto resume = qScopeGuard([this] { ResumeThread(); });
    const auto number = [](Extended Value) {
        return BasicProc::FQFormatFloat(Value, 5, false, 3);
    };
    const TCalcItem* x = fXCalcParameter.data();
    const TCalcParameter* y = fYCalcParameter.data();
    const TCalcItem* z = fZCalcParameter.data();
    const QLineSeries* active = CurveSeries(Chart1->ActiveCurveNo());
    const bool havePoints = active && active->count() > 0;
    const auto valueText = [&](const TCalcItem* Item, Extended Value, bool Switch) {
        if (!Item || !havePoints) return QString();
        if (Switch) return fXLabel;
        if (!IsAvail(Value)) return ShortHint(Item);
        return ShortHint(Item) + QStringLiteral(": ") + number(Value);
    };
    if (TYRKStatusPanel* panel = StatusBar1->Panels(1))
        panel->SetText(valueText(x, fXValue, x && !AsParameter(x)));
    if (TYRKStatusPanel* panel = StatusBar1->Panels(2))
        panel->SetText(valueText(y, fYValue, false));
    if (TYRKStatusPanel* panel = StatusBar1->Panels(3)) {
        const QString title = active ? active->name() : QString();
        if (fMemoryFilled)
            panel->SetText(title);
        else if (fUseZAxis && z)
            panel->SetText(AsParameter(z) ? ShortHint(z) + QStringLiteral(": ") + title : title);
        else
            panel->SetText(QString());
    }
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
        const bool active = i == fActiveCurveIndex;
        const TColor colour = item < 0 ? cPhaseLineColor
                              : active ? Chart1->ClSelectedSeries()
                                       : Chart1->ClAnySeries();
        pen.setColor(GraphicProc::ToQColor(colour));
        pen.setWidth(active ? cCurvePenWidth + Scale(1) : cCurvePenWidth);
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
    ClearValues();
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
        ApplyChartCursor();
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
    if (Event->type() == QEvent::MouseButtonPress)
        for (TYRKcxComboBox* box : {fComboBoxX, fComboBoxZ})
            if (box && fAxisOptions::ComboBoxPress(*box, Watched,
                                                   *static_cast<QMouseEvent*>(Event)))
                return true;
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
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(Event);
            // The right button moves the zoomed chart.
            if (fZoomMode && Watched == Chart1->viewport() && press->button() == Qt::RightButton)
                Chart1->viewport()->setCursor(Qt::SizeAllCursor);
            if (Watched == Chart1->viewport() && press->button() == Qt::LeftButton) {
                Chart1->setFocus(Qt::MouseFocusReason);
                fPressOnAxisOrTitle = Chart1->AxisOrTitleAt(press->position().toPoint());
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            // A click on an axis or on the title opens the options dialog,
            // once the click has been handled.
            if (Watched == Chart1->viewport() &&
                static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton &&
                std::exchange(fPressOnAxisOrTitle, false) &&
                Chart1->AxisOrTitleAt(static_cast<QMouseEvent*>(Event)->position().toPoint()))
                if (QAction* options = FindAction(QStringLiteral("ActionOptions"));
                    options && options->isEnabled())
                    QMetaObject::invokeMethod(
                        this, [this] { ActionOptionsExecute(); }, Qt::QueuedConnection);
            if (Watched == Chart1->viewport() &&
                static_cast<QMouseEvent*>(Event)->button() == Qt::RightButton)
                ApplyChartCursor();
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
    // Fixed limits are shown in the new unit as well.
    if (isY) SetLeftAxisMinMaxValues();
    SetAxisTitles();
}

void TFormShowGraphics::YBoundsAfterDataChange(TCalcItem* Field) {
    TCalcParameter* y = fYCalcParameter.data();
    if (!y || !fCalcModuleInputY || fClosing) return;
    if (Field != fCalcModuleInputY->LowerBound() && Field != fCalcModuleInputY->UpperBound())
        return;
    const int32_t unit = static_cast<TCalcParameter*>(Field)->GetCalcUnitNo();
    if (unit == y->GetCalcUnitNo()) return;
    // The curves and the axis follow the unit the limits are entered in.
    y->ChangeUnit(unit, false);
    SetLeftAxisMinMaxValues();
}

// ---- printing -------------------------------------------------------------------------

QString TFormShowGraphics::GetPrintCaption(int32_t Kind) const {
    QString document;
    // Without a source document the settings' calculation names the print.
    const TAncestorCalcModule* source = fCalcModuleOriginal.data();
    if (!source && FSettings) source = FSettings->SCM();
    if (auto* scm = qobject_cast<const TSuperCalcModule*>(source))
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

QString TFormShowGraphics::Get_PrintIdent() {
    const QString ident = GetIdentifierString();
    return fCaptionNo > 0 ? ident + QStringLiteral(" /%1").arg(fCaptionNo) : ident;
}

bool TFormShowGraphics::Get_CanPrint() {
    return fXCalcParameter && fYCalcParameter;
}

QUuid TFormShowGraphics::Get_CalculationID() {
    auto* document = qobject_cast<TSuperCalcModule*>(fCalcModuleOriginal.data());
    return document ? document->GetGUID() : QUuid();
}

void TFormShowGraphics::PrintRect(TFQPrintableMeta& Meta) {
    WaitForThread(false);
    if (!fThreadFinished || !fThreadSuccessful) return;
    // A template's graph has the same proportions whatever the window's size.
    const QSize size = Chart1->size();
    const auto restore = qScopeGuard([&] { Chart1->resize(size); });
    Chart1->resize(600, 425);
    Chart1->PrintScaled(Meta, TPrintTools::TransparencySupported());
}

void TFormShowGraphics::RefreshForPrint() {
    if (!fCalculationChanged) return;
    PostChanges();
    DoCalculate();
    WaitForThread(false);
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
    manager->OnDownload = [this](const QString& LocalFile, const QString& RemoteName) {
        DownloadToBrowser(LocalFile, RemoteName);
    };
}

bool TFormShowGraphics::IsWebMode() const {
    if (auto* calling = qobject_cast<const TFormFluvonMain*>(fCallingForm.data()))
        return calling->IsWebMode();
    return FQVirtualUI_SDK::FQVirtualUI().Ready();
}

bool TFormShowGraphics::WebUsePdfExportAsPrinter() const {
    if (auto* calling = qobject_cast<const TFormFluvonMain*>(fCallingForm.data()))
        return calling->WebUsePdfExportAsPrinter();
    return Fluvon::SaaS::Configuration::SaaSConfiguration().UsePdfExportAsPrinter();
}

void TFormShowGraphics::DownloadToBrowser(const QString& LocalFile, const QString& RemoteName) {
    FQVirtualUI_SDK::FQVirtualUI().DownloadFile(LocalFile, RemoteName,
                                               FQVirtualUI_SDK::MimeTypeFromFilename(RemoteName));
}

QString TFormShowGraphics::SavePicture(const QString& FileName) {
    return Chart1->SaveAsBmp(FileName, true, true);
}

void TFormShowGraphics::ActionPrintVirtualUI(const QString& FileName) {
    InitFQPrintManager();
    // The host may want every print as a PDF in the browser.
    if (WebUsePdfExportAsPrinter()) {
        // The browser knows the file by its extension.
        PrintManager()->DownloadPDF(
            FileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
                ? FileName
                : FileName + QStringLiteral(".pdf"));
        return;
    }
    QString error;
    if (!DoPrint(MiscFunc::Printer(), error) && !error.isEmpty())
        YRKComCtrls::YRKMessageDlg(error, mtError, {mbOK}, 0);
}

bool TFormShowGraphics::SelectPrinter() {
    return TPrintTools::SelectPrinter(this);
}

QString TFormShowGraphics::PrintFileName() const {
    return StrFunc::ValidFileName(GetPrintCaption(0));
}

void TFormShowGraphics::ActionPrintExecute() {
    if (IsWebMode()) {
        ActionPrintVirtualUI(PrintFileName());
        return;
    }
    if (!SelectPrinter()) return;
    QString error;
    if (!DoPrint(MiscFunc::Printer(), error) && !error.isEmpty())
        YRKComCtrls::YRKMessageDlg(error, mtError, {mbOK}, 0);
}

void TFormShowGraphics::ActionPreviewExecute() {
    if (IsWebMode()) {
        ActionPrintVirtualUI(PrintFileName());
        return;
    }
    InitFQPrintManager();
    PrintManager()->Preview(false, PrintFileName());
}

void TFormShowGraphics::ActionExportPDFExecute() {
    if (IsWebMode()) {
        ActionPrintVirtualUI(PrintFileName());
        return;
    }
    InitFQPrintManager();
    PrintManager()->ExportAsPDFWithDialog(PrintFileName());
}

void TFormShowGraphics::ActionExportBMPExecute() {
    QString written;
    // A picture that cannot be written (a full disk, a folder without
    // rights) is told to the user; escaping the action would end the program.
    try {
        written = SavePicture(StrFunc::ValidFileName(windowTitle()));
    } catch (const std::exception& E) {
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(E.what()), mtError, {mbOK}, 0);
        return;
    }
    // On the web the picture is written on the server: the browser gets it.
    if (!written.isEmpty() && IsWebMode() && QFileInfo::exists(written))
        DownloadToBrowser(written, QFileInfo(written).fileName());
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
