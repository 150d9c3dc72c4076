#include "windows/controlvalves/fMainCVParts.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/graphs/FShowGraphics.h"
#include "core/print/NormPrintOptions.h"
#include "core/windows/FFluvon.h"
#include "modulebase/CMValveDataBase.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/DControlValves.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/MCMaValve.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/SCMControlValvesTables.h"
#include "modules/controlvalves/SCMaValve.h"
#include "modules/throttling/uResistor.h"
#include "windows/controlvalves/fCharAsTable.h"
#include "windows/controlvalves/fEditValve.h"
#include "windows/controlvalves/fKurzSchluss.h"
#include "windows/controlvalves/fOpCaptionsDialog.h"
#include "windows/controlvalves/fPressureCurves.h"
#include "windows/controlvalves/fShowAllControlValveFunctions.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVariant>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using MathUtil::IsAvail;

namespace CVMainParts {

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

Extended ValueOf(TSuperCalcModule* Document, const char* Name) {
    TCalcParameter* param = Document->CalcParameterByName(QLatin1String(Name));
    return param ? param->GetValue() : MathUtil::NA();
}

Extended CalcValueOf(TSuperCalcModule* Document, const char* Name) {
    TCalcParameter* param = Document->CalcParameterByName(QLatin1String(Name));
    return param ? param->GetCalcValue() : MathUtil::NA();
}

bool CalcAvail(TSuperCalcModule* Document, const char* Name) {
    return IsAvail(CalcValueOf(Document, Name));
}

bool SwitchOn(TSuperCalcModule* Document, const char* Name) {
    auto* item = qobject_cast<TCalcSwitch*>(Document->CalcItemByName(QLatin1String(Name)));
    return item && item->GetChecked();
}

int32_t SwitchIndex(TSuperCalcModule* Document, const char* Name) {
    auto* item =
        qobject_cast<TCustomCalcMultiSwitch*>(Document->CalcItemByName(QLatin1String(Name)));
    return item ? item->GetSwitchStatus() : -1;
}

QString ItemText(TSuperCalcModule* Document, const char* Name) {
    TCalcItem* item = Document->CalcItemByName(QLatin1String(Name));
    return item ? item->GetText() : QString();
}

struct TActionText {
    const char* Name;
    const char* Caption;
    const char* Hint;
};

// In the order of TCVAction.
constexpr TActionText cActions[] = {
    {"ActionPressureSystem", "Anlagensystem", "Anzeige des Anlagensystems"},
    {"ActionSelectValve", "Ventil waehlen", "Ventil aus Katalog auswaehlen"},
    {"ActionSortAps", "Betriebspunkte sortieren", "Betriebspunkte sortieren"},
    {"ActionOp1ToOp2", "Uebernehmen", "Werte des ersten Betriebspunktes uebernehmen"},
    {"ActionOp1ToOp3", "Uebernehmen", "Werte des ersten Betriebspunktes uebernehmen"},
    {"ActionClearOp2", "Loeschen", "Werte des zweiten Betriebspunktes loeschen"},
    {"ActionClearOp3", "Loeschen", "Werte des dritten Betriebspunktes loeschen"},
    {"ActionEditOPCaptions", "Ueberschriften anpassen",
     "Ueberschriften der Betriebspunkte anpassen"},
    {"ActionWaterInjection", "Einspritzventil", "Passendes Wassereinspritzventil berechen"},
    {"ActionShowResistors", "Widerstandstabelle", "Anzeige der einzelnen Widerstaende"},
    {"ActionCalculateP1", "Vordruck p1", "Vordruck p1 berechnen"},
    {"ActionCalcNRes", "Widerstandszahl", "Anzahl der Widerstaende vorschlagen"},
    {"ActionShowValveCurves", "Ventilkurven", "Ventilkurven anzeigen"},
    {"ActionChangeView", "Ansicht", "Ansicht zwischen Komplettansicht und Uebersicht umschalten"},
    {"ActionToggleView", "Ansicht wechseln",
     "Ansicht zwischen Komplettansicht und Uebersicht umschalten"},
    {"ActionResOptimization", "Grafische Optimierung",
     "Grafische Optimierung der Widerstandsstruktur"},
    {"ActionEditValve", "Erweiterte Ventildaten", "Erweiterte Ventildaten anzeigen"},
};

// The window's controls bound to the item, outside the point grids.
QList<QWidget*> ControlsOfItem(const QWidget* Window, const QString& Name) {
    QList<QWidget*> result;
    for (QWidget* control : Window->findChildren<QWidget*>()) {
        if (ItemControls::ItemNameOfControl(control) != Name) continue;
        if (ItemControls::CalcControlGridOf(control)) continue;
        result << control;
    }
    return result;
}

// A control of a group box is hidden through its own switch, so that the
// box closes the gap; any other widget directly.
void SetShown(QWidget* Control, bool Shown) {
    if (Control->metaObject()->indexOfProperty("Invisible") >= 0)
        Control->setProperty("Invisible", !Shown);
    else
        Control->setVisible(Shown);
}

bool Shown(const QWidget* Control) {
    const QVariant invisible = Control->property("Invisible");
    return !Control->isHidden() && !(invisible.isValid() && invisible.toBool());
}

void HideItem(QWidget* Window, const QString& Name, QList<QPointer<QWidget>>& Hidden) {
    for (QWidget* control : ControlsOfItem(Window, Name)) {
        if (!Shown(control)) continue;
        SetShown(control, false);
        Hidden << control;
    }
}

QString OrDefault(const QString& Header, const TResourceString& Default) {
    return Header.isEmpty() ? Default.Text() : Header;
}

// The help contexts of the pages that have a second set for vapours and gases.
constexpr int32_t cFirstPhaseContext = 1002;
constexpr int32_t cLastPhaseContext = 1100;
constexpr int32_t cGasContextOffset = 300;

} // namespace

// ---- Commands ----

QAction* NewAction(QObject* Owner, TCVAction Kind) {
    const TActionText& text = cActions[static_cast<int>(Kind)];
    auto* action = new QAction(Tr(text.Caption), Owner);
    action->setObjectName(QString::fromLatin1(text.Name));
    action->setToolTip(Tr(text.Hint));
    if (Kind == TCVAction::ChangeView || Kind == TCVAction::ToggleView) action->setVisible(false);
    return action;
}

void RunDisabled(QAction* Action, const std::function<void()>& Work) {
    Action->setEnabled(false);
    auto enable = qScopeGuard([Action] { Action->setEnabled(true); });
    Work();
}

void WithoutMessages(TCalcMessageContainer* Container, const std::function<void()>& Work) {
    const bool active = Container && Container->GetActive();
    if (Container) Container->SetActive(false);
    auto restore = qScopeGuard([Container, active] {
        if (Container) Container->SetActive(active);
    });
    Work();
}

QMenu* NewPointMenu(QWidget* Owner, QAction* SortAps, QAction* EditOPCaptions) {
    auto* menu = new QMenu(Owner);
    menu->setObjectName(QStringLiteral("PopupMenuOps"));
    menu->addAction(SortAps);
    menu->addAction(EditOPCaptions);
    return menu;
}

// ---- Point headers ----

QWidget* NewPointLabels(QWidget* Parent, QMenu* Menu, QLabel*& L1, QLabel*& L2, QLabel*& L3,
                        const char* Name, const char* Suffix) {
    auto* panel = new QWidget(Parent);
    panel->setObjectName(QString::fromLatin1(Name));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, GraphicProc::ToQColor(GraphicProc::GetFQColor(
                                           static_cast<TEFQColorIndicator>(2), -1)));
    panel->setPalette(palette);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 2, 4, 2);
    const QString defaults[] = {BasicDecl::rsGroessterDurchfluss.Text(),
                                BasicDecl::rsMittlererDurchfluss.Text(),
                                BasicDecl::rsKleinsterDurchfluss.Text()};
    int i = 1;
    for (QLabel** label : {&L1, &L2, &L3}) {
        *label = new QLabel(defaults[i - 1], panel);
        (*label)->setObjectName(
            QStringLiteral("LabelOp%1%2").arg(i++).arg(QLatin1String(Suffix)));
        (*label)->setWordWrap(true);
        (*label)->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(*label, &QWidget::customContextMenuRequested, Menu,
                         [Menu, l = *label](const QPoint& At) { Menu->popup(l->mapToGlobal(At)); });
        layout->addWidget(*label, 1);
    }
    panel->resize(YRKProcs::Scale(600), YRKProcs::Scale(40));
    return panel;
}

void AlignPointLabels(QWidget* Panel, TCalcControlGrid* Grid) {
    auto* layout = qobject_cast<QHBoxLayout*>(Panel->layout());
    QScrollArea* cells = Grid->ScrollBox();
    if (!layout || !cells) return;
    const QMargins margins = layout->contentsMargins();
    const int left = Grid->mapTo(Panel->parentWidget(), QPoint(cells->x(), 0)).x() - Panel->x();
    layout->setContentsMargins(std::max(0, left), margins.top(), margins.right(),
                               margins.bottom());
    layout->setSpacing(0);
    // Each label as wide as its column, also once the columns widen for
    // their texts; the panel widens with them from its design width, since
    // a layout squeezes fixed widths where its widget is too narrow.
    const int designWidth = Panel->width();
    const auto widths = [Panel, layout, Grid, designWidth] {
        int column = 0;
        int needed = layout->contentsMargins().left() + layout->contentsMargins().right();
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* label = layout->itemAt(i)->widget()) {
                const int width = Grid->ColumnWidth(column++);
                label->setFixedWidth(width);
                needed += width;
            }
        const int width = std::max(designWidth, needed);
        if (Panel->width() != width) Panel->resize(width, Panel->height());
    };
    widths();
    for (int i = 0; i < layout->count(); ++i)
        if (layout->itemAt(i)->widget()) layout->setStretch(i, 0);
    layout->addStretch(1);
    QPointer<QWidget> panel = Panel;
    Grid->OnColumnsResize = [panel, widths](QObject*) {
        if (panel) widths();
    };
}

void SetOpHeader(QString& Field, QLabel* Label, QLabel* Copy, const QString& Value,
                 const QString& Default) {
    if (Value == Field) return;
    Field = Value;
    if (!Label) return;
    Label->setText(Value.isEmpty() ? Default : Value);
    StrFunc::BreakLines(Label);
    if (Copy) Copy->setText(Label->text());
}

TOpCaptions OpCaptions(TSuperCalcModule* Document) {
    return {ItemText(Document, "OpCaption"), ItemText(Document, "OpCaptionAp2"),
            ItemText(Document, "OpCaptionAp3")};
}

bool EditOpCaptions(TSuperCalcModule* Document, QWidget* Parent, const TExecute& Execute) {
    if (!Document) return false;
    auto* max = Document->CalcItemByName(QStringLiteral("OpCaption"));
    auto* norm = Document->CalcItemByName(QStringLiteral("OpCaptionAp2"));
    auto* min = Document->CalcItemByName(QStringLiteral("OpCaptionAp3"));
    if (!max || !norm || !min) return false;
    TFormOpCaptionsDialog dialog(Parent);
    dialog.SetCaptionMax(max->GetText());
    dialog.SetCaptionNorm(norm->GetText());
    dialog.SetCaptionMin(min->GetText());
    if (Execute(dialog) != QDialog::Accepted) return false;
    Document->BeginSetValues();
    auto end = qScopeGuard([Document] { Document->EndSetValues(); });
    max->SetText(dialog.GetaptionMax());
    norm->SetText(dialog.GetCaptionNorm());
    min->SetText(dialog.GetCaptionMin());
    return true;
}

// ---- After a calculation ----

bool ResistorsAt(TCustomSCM3ControlValves* Document, int Point) {
    const std::vector<tAResistor>* list = Document->GetResistorList(Point);
    return list && !list->empty();
}

bool CharsPossible(TSuperCalcModule* Document) {
    const Extended ops = CalcValueOf(Document, "NoOfValidOps");
    return IsAvail(ops) && ops > 0 && ops < 4 && IsAvail(ValueOf(Document, "h")) &&
           IsAvail(ValueOf(Document, "DNV"));
}

bool PressureSystemPossible(TSuperCalcModule* Document) {
    return CalcAvail(Document, "p1") && CalcAvail(Document, "p2") && CalcAvail(Document, "qm");
}

void RefreshPointActions(TSuperCalcModule* Document, QAction* SortAps, QAction* ClearOp2,
                         QAction* Op1ToOp3, QAction* ClearOp3) {
    const bool second = SwitchOn(Document, "Use2ndOp");
    const bool third = SwitchOn(Document, "Use3rdOp");
    for (auto [action, on] : {std::pair{SortAps, second || third}, std::pair{ClearOp2, second},
                              std::pair{Op1ToOp3, second}, std::pair{ClearOp3, third}}) {
        action->setEnabled(on);
        action->setVisible(on);
    }
}

void RefreshSigmaGroup(TSuperCalcModule* Document, TCustomAutoAlignGroupBox* Group,
                       TCalcControlGrid* Grid) {
    const bool sigma = SwitchOn(Document, "HasSigmaData");
    if (Group) Group->SetInvisible(!sigma);
    if (Grid) {
        Grid->SetInVisible(!sigma);
        Grid->setVisible(sigma);
    }
}

bool RightGranted(TECustomRestrictions Restriction) {
    return Fluvon::SaaS::Configuration::SaaSConfiguration().RestrictionSetting(Restriction);
}

void ApplyRights(TFormFluvonMain& Window, const TRightsTargets& Targets,
                 const std::function<bool(TECustomRestrictions)>& Granted) {
    if (!Granted(crsCVCharacteristics)) {
        for (QAction* action : {Targets.Chars, Targets.ResOptimization, Targets.PressureSystem})
            if (action) action->setVisible(false);
        TFQMainFormPageList& pages = *Window.PageList();
        pages.Refresh(Window.PageControlDialog, Window.NavBar());
        if (Targets.OptimizationPage) pages.SetPageVisible(Targets.OptimizationPage, false);
        pages.Refresh(Window.PageControlDialog, Window.NavBar(), {roVisibleOnly});
    }
    if (!Granted(crsCVDownStreamResistances)) {
        for (QAction* action : {Targets.ShowResistors, Targets.CalcNRes})
            if (action) action->setVisible(false);
    }
}

void ShiftPhaseContext(TSuperCalcModule* Document, int32_t& ContextId) {
    if (!Document) return;
    if (ContextId > cFirstPhaseContext && ContextId < cLastPhaseContext &&
        SwitchIndex(Document, "CalculatedPhase") != cpLiquid)
        ContextId += cGasContextOffset;
}

// ---- Printing ----

TPrintWishes StoredPrintWishes() {
    TNormPrintOptions options(nullptr, QStringLiteral("MaskPrintOptions"));
    options.LoadFromReg(rrmUserAndLM);
    return {options.Graphics(), options.Tables()};
}

void HideSwitchesOff(QWidget* Window, TSuperCalcModule* Document,
                     std::initializer_list<const char*> Switches,
                     QList<QPointer<QWidget>>& Hidden) {
    for (const char* name : Switches)
        if (!SwitchOn(Document, name)) HideItem(Window, QLatin1String(name), Hidden);
}

void HideSuggestedSize(QWidget* Window, QList<QPointer<QWidget>>& Hidden) {
    bool sizeShown = false;
    for (QWidget* control : ControlsOfItem(Window, QStringLiteral("DNV")))
        sizeShown = sizeShown || Shown(control);
    if (sizeShown) HideItem(Window, QStringLiteral("SuggestedDN"), Hidden);
}

void ShowAgain(QList<QPointer<QWidget>>& Hidden) {
    const QList<QPointer<QWidget>> hidden = std::exchange(Hidden, {});
    for (const QPointer<QWidget>& control : hidden)
        if (control) SetShown(control, true);
}

void PerformGrid(TCalcControlGrid* Grid, bool ThreePoints, const QString& Op1, const QString& Op2,
                 const QString& Op3) {
    if (!Grid || !Grid->CalcItemTable()) return;
    TCalcItemTable* table = Grid->CalcItemTable();
    std::vector<TCitColumn> columns = table->Columns();
    if (columns.size() < 3) columns.resize(3);
    if (ThreePoints) {
        Grid->PrintOptions().PrintLabelStyle = plsDefault;
        columns[0].Caption = OrDefault(Op1, BasicDecl::rsGroessterDurchfluss);
        columns[1].Caption = OrDefault(Op2, BasicDecl::rsMittlererDurchfluss);
        columns[2].Caption = OrDefault(Op3, BasicDecl::rsKleinsterDurchfluss);
    } else {
        // With two points the second one is the smallest flow.
        Grid->PrintOptions().PrintLabelStyle = plsBoth;
        columns[0].Caption = OrDefault(Op1, BasicDecl::rsGroessterDurchfluss);
        columns[1].Caption = OrDefault(Op2, BasicDecl::rsKleinsterDurchfluss);
        columns[2].Caption.clear();
    }
    table->SetColumns(columns);
}

void WantPrintPointCol(TSuperCalcModule* Document, int32_t AColIndex, bool& WantPrint) {
    switch (AColIndex) {
    case 0:
    case 1:
        WantPrint = true;
        break;
    case 2:
        WantPrint = Document && SwitchOn(Document, "Use3rdOp");
        break;
    default:
        break;
    }
}

void FillValveTableForPrint(TDescriptionListViewValveTable* Table, TFormPressureCurves* Curves,
                            TCustomSCM3ControlValves* Document, bool CharIsCalculated,
                            bool Tables) {
    if (!Table) return;
    Table->SetActive(false);
    if (!Document || !Curves || !Curves->fFormCharAsTable) return;
    if (!Document->GetExtendedCharIsPossible() || !CharIsCalculated || !Tables) return;
    // The document's wish for the table, with few or with all details.
    if (SwitchIndex(Document, "PrintTable") <= ptNo) return;
    TFormCharAsTable* values = Curves->fFormCharAsTable;
    values->FillTable(Curves->GetCharSCMClone(), true);
    Table->ReadCDS(nullptr, values->Grid());
}

// ---- Valve dialogs ----

void SelectValve(QWidget* Window, TCalcSource* Source, QAction* Sender) {
    auto* dialog = Window->findChild<TDControlValves*>(QStringLiteral("DControlValves1"));
    if (!dialog) {
        dialog = new TDControlValves(Window);
        dialog->setObjectName(QStringLiteral("DControlValves1"));
        dialog->SetCalcSource(Source);
    }
    dialog->Execute(Sender);
}

void PrepareValveCurves(TFormShowAllControlValveFunctions& Form,
                        TCustomSCM3ControlValves* Document) {
    TCustomSCM3ControlValves* scm = Document;
    if (!scm) return;
    TCustomMCM3ControlValves* m = scm->MCMControlValves1();
    if (m->ValveFromDatabase()->GetChecked() && !m->ValveFromFQ4Database()->GetChecked())
        Form.setWindowTitle(QStringList{m->VManufacturer()->GetText(), m->VSeries()->GetText(),
                                        m->OnlyFittingValves()->GetText()}
                                .join(QStringLiteral(", ")));
    const int32_t lowNoise = m->LowNoiseDesign()->GetSwitchStatus();
    if (tValveDescription* valve = m->ValveType()->GetValveDescription()) {
        for (int32_t kind = vmXt; kind <= vmSigma_mr; ++kind)
            Form.Init(&valve->ValveFunction(teVMs(kind)), lowNoise);
    }
    Form.ShowStandardCharacteristic(
        teCharacteristicType(m->CharacteristicType()->GetSwitchStatus()), m->Phi0()->GetValue(),
        m->Origin()->GetChecked());
    Form.SetSCM(scm);
    Form.Finish();
}

void EditValve(QWidget* Parent, TCustomSCM3ControlValves* Document, const TExecute& Execute) {
    TCustomSCM3ControlValves* d = Document;
    if (!d) return;
    TCustomMCM3ControlValves* m = d->MCMControlValves1();
    TFormEditValve form(Parent);
    form.SetParKelvo(false);
    tValveDescription& valve = *m->ValveType()->GetValveDescription();
    // A valve of the user's own is first described by the document's values.
    if (!m->ValveFromDatabase()->GetChecked()) TFormEditValve::RefreshValveDescription(valve, *d);
    valve.SetValveFound(true);
    form.InitSCM(d, 3);
    if (Execute(form) != QDialog::Accepted) return;

    // The take-over is one step of the history, also when it fails halfway.
    const bool history = d->GetUseHistory();
    d->SetUseHistory(false);
    auto record = qScopeGuard([d, history] {
        d->SetUseHistory(history);
        d->AddToHistory();
    });
    TMCMaValve* edited = form.SCMaValve1()->GetMainCalcModuleaValve();
    m->ValveFromFQ4Database()->SetChecked(true);
    m->ValveCanBeModified()->SetChecked(false);
    m->LineValveSize()->SetInputState(isUser);
    m->LineValveSize()->SetChecked(edited->LineValveSize()->GetChecked());
    m->ValveFromDatabase()->SetChecked(true);
    m->ValveFromFQ4Database()->SetChecked(true);
    m->ValveType()->Assign(edited->ValveType());
    d->GetCMValveDataBase()->Calculate();
    d->Reset();
    m->ValveCanBeModified()->SetChecked(true);
}

void ShowPlantSystem(TCustomSCM3ControlValves* Document, const QString& HelpFileName,
                     const TExecute& Execute) {
    if (!Document) return;
    TFormKurzSchluss form(YRKComCtrls::DialogOwner());
    form.SetHelpFileName(HelpFileName);
    form.SetSCM(Document);
    if (Execute(form) != QDialog::Accepted) form.Restore();
}

void ShowFailure(const std::function<void()>& Work) {
    QString failure;
    try {
        Work();
    } catch (const Exception& E) {
        failure = E.Message();
    } catch (const std::exception& E) {
        failure = QString::fromLocal8Bit(E.what());
    }
    if (!failure.isEmpty()) YRKComCtrls::YRKMessageDlg(failure, mtError, {mbOK}, 0);
}

// ---- Graphic optimisation of the resistor structure ----

TFormShowGraphics* NewOptimizationGraph(QWidget* Owner, TCalcSource* Source,
                                        const TOptimizationGraph& Graph) {
    // Released unless it is shown: a shown graph window lives on by itself.
    auto form = std::make_unique<TFormShowGraphics>(Owner);
    form->SetAutomatic(false);
    if (Graph.AfterCloned)
        form->OnAfterCloned = [after = Graph.AfterCloned](QObject*, TSuperCalcModule* Clone) {
            after(Clone);
        };
    form->SetUseZAxis(true);
    form->InitParameters(Source, Graph.Y, true);
    form->RefreshParameterList();
    form->SetXParameterName(QStringLiteral("p2"));
    form->SetZParameterName(QStringLiteral("NRes"));
    form->SetMaxNoOfCurves(Graph.Curves);
    form->SetMaxNoOfPoints(Graph.Points);
    form->SetXmin(Graph.XMin);
    form->SetXMax(Graph.XMax);
    form->SetZmin(Graph.ZMin);
    form->SetZmax(Graph.ZMax);
    return form.release();
}

void PrepareOptimizationClone(TSuperCalcModule* Clone) {
    if (!Clone) return;
    Clone->BeginSetValues();
    auto end = qScopeGuard([Clone] { Clone->EndSetValues(); });
    const auto set = [Clone](const char* Name, bool On) {
        if (auto* s = qobject_cast<TCalcSwitch*>(Clone->CalcItemByName(QLatin1String(Name))))
            s->SetChecked(On);
    };
    set("NonGUI", true);
    for (const char* name : {"UseReliability", "Optimization", "Use3rdOp", "Use2ndOp", "UseXthOp"})
        set(name, false);
}

// ---- Water injection ----

void RunWaterInjection(TFormFluvonMain& Window, QAction* Action,
                       const std::function<void()>& Work) {
    Window.PostChanges();
    ShowFailure([&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Action->setEnabled(false);
        // Put back before a failure is shown: the user sees the window in
        // order behind the message.
        auto restore = qScopeGuard([&Window, Action] {
            Window.GotoFirstPage();
            Action->setEnabled(true);
            QApplication::restoreOverrideCursor();
        });
        Work();
    });
}

void CreateWaterInjection(TFormFluvonMain& Window,
                          const std::function<TCustomSCM3ControlValves*()>& Document,
                          const TWaterInjectionKind& Kind) {
    TCustomSCM3ControlValves* steam = Document();
    if (!steam) return;
    const QString title = Rtl::Format(Tr("Einspritzventil (%s)"), {ItemText(steam, "Identifier")});
    const QString fluid = Kind.Fluid.isEmpty() ? ItemText(steam, "Fluidname") : Kind.Fluid;
    const int32_t wiType = SwitchIndex(steam, "WIType");
    auto* pipeClass =
        qobject_cast<TPipeClassSwitch*>(steam->CalcItemByName(QStringLiteral("PipeClass")));
    const bool hasStandard = Kind.CopyPipeClass && pipeClass != nullptr;
    const tPipeClass standard = hasStandard ? pipeClass->GetStandardId() : tPipeClass{};
    struct TPoint {
        Extended pwi, twi, qmwi, p1, p2Star;
    };
    const char* suffixes[] = {"", "Ap2", "Ap3"};
    TPoint points[3];
    for (int i = 0; i < 3; ++i) {
        const QString s = QLatin1String(suffixes[i]);
        const auto calc = [steam, &s](const char* Name) {
            TCalcParameter* p = steam->CalcParameterByName(QLatin1String(Name) + s);
            return p ? p->GetCalcValue() : MathUtil::NA();
        };
        points[i] = {calc("pwi"), calc("twi"), calc("qmwi"), calc("P1"), calc("p2Star")};
    }
    const Extended dpowi = CalcValueOf(steam, "dpowi");
    const bool use2 = SwitchOn(steam, "Use2ndOp");
    const bool use3 = SwitchOn(steam, "Use3rdOp");

    const int32_t index = Window.GetIndexOfTitle(title);
    if (index < 0) {
        Window.NewCalculation(QString());
        tQueryData& query = CompCalcLink::cQueryMessages[teWaterInjection];
        if (!query.Checked) {
            bool checked = false;
            YRKComCtrls::YRKMessageDlg(
                Tr("Es wird eine neue Berechnung fuer das Einspritzventil angelegt.") +
                    QLatin1Char('\n') +
                    Tr("Die Berechnung des zugrundeliegenden Dampfventils finden Sie oben in der "
                       "Berechnungsliste."),
                mtInformation, {mbOK}, 0, checked, QString(),
                Tr("Diesen Dialog nicht mehr anzeigen"));
            query.Checked = checked;
        }
    } else {
        Window.SelectInWindowsList(index);
    }
    TCustomSCM3ControlValves* d = Document();
    // The window's document now holds the new or the selected calculation.
    if (!d) throw Exception(Tr("Die Berechnung des Einspritzventils fehlt."));
    const auto item = [d](const QString& Name) {
        TCalcItem* found = d->CalcItemByName(Name);
        if (!found) throw EFQInternal(QStringLiteral("Kein Element %1").arg(Name));
        return found;
    };
    const auto set = [&item](const QString& Name, Extended Value) {
        auto* p = qobject_cast<TCalcParameter*>(item(Name));
        if (!p) throw EFQInternal(QStringLiteral("Kein Parameter %1").arg(Name));
        p->SetValue(Value);
    };
    const auto on = [&item](const char* Name, bool Value) {
        auto* s = qobject_cast<TCalcSwitch*>(item(QLatin1String(Name)));
        if (!s) throw EFQInternal(QStringLiteral("Kein Schalter %1").arg(QLatin1String(Name)));
        s->SetChecked(Value);
    };
    const auto choose = [&item](const char* Name, int32_t Index) {
        auto* s = qobject_cast<TCustomCalcMultiSwitch*>(item(QLatin1String(Name)));
        if (!s) throw EFQInternal(QStringLiteral("Kein Schalter %1").arg(QLatin1String(Name)));
        s->SetSwitchStatus(Index);
    };
    d->BeginSetValues();
    auto end = qScopeGuard([d] { d->EndSetValues(); });
    if (hasStandard)
        if (auto* target = qobject_cast<TPipeClassSwitch*>(item(QStringLiteral("PipeClass"))))
            target->SetStandardId(standard);
    on("UseResistors", false);
    item(QStringLiteral("Identifier"))->SetText(title);
    item(QStringLiteral("Fluidname"))->SetText(fluid);
    on("InjectionValve", true);
    on("ChangePhase", false);
    choose("Phase", phLiquid);
    on("SteamConverter", false);
    on("Use2ndOp", use2);
    on("Use3rdOp", use3);
    for (int i = 0; i < 3; ++i) {
        if ((i == 1 && !use2) || (i == 2 && !use3)) continue;
        const QString s = QLatin1String(suffixes[i]);
        set(QStringLiteral("P1") + s, points[i].pwi);
        set(QStringLiteral("p2") + s, points[i].p2Star);
        set(QStringLiteral("t1") + s, points[i].twi);
        set(QStringLiteral("qm") + s, points[i].qmwi);
    }
    if (Kind.ClearPointX) {
        if (TCalcItem* x = d->CalcItemByName(QStringLiteral("UseXthOp"))) {
            if (auto* s = qobject_cast<TCalcSwitch*>(x)) s->SetChecked(false);
            for (const char* name : {"P1ApX", "p2ApX", "t1ApX", "qmApX"})
                if (TCalcParameter* p = d->CalcParameterByName(QLatin1String(name))) p->SetValue(0);
        }
    }
    if (Kind.ResistorTypeWritable) item(QStringLiteral("ResistorType"))->SetReadOnly(false);
    if (wiType != 0) {
        on("UseResistors", true);
        choose("ResistorType", rtInjectionNozzle);
        set(QStringLiteral("NRes"), 1);
        set(QStringLiteral("dRes"), 10);
        set(QStringLiteral("p2"), points[0].p2Star + dpowi);
    } else {
        for (int i = 0; i < 3; ++i) {
            if ((i == 1 && !use2) || (i == 2 && !use3)) continue;
            set(QStringLiteral("p2") + QLatin1String(suffixes[i]),
                MathUtil::RoundSignificant(0.85L * points[i].p1, 4));
        }
    }
}

} // namespace CVMainParts
