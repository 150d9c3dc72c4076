// What the control-valve main windows share: the single-phase base and the
// two-phase window derive from different module windows but offer the same
// commands with the same captions, the same point headers, the same checks
// before the operating characteristics are computed, the same printout
// preparation and the same dialogs of the valve. Each window keeps its own
// controls and calls these helpers with them.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/hostedservice/Fluvon.SaaS.Decl.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QObject;
class QWidget;
class TCalcControlGrid;
class TCalcMessageContainer;
class TCalcParameter;
class TCalcSource;
class TCustomAutoAlignGroupBox;
class TCustomSCM3ControlValves;
class TDescriptionListViewValveTable;
class TFQMainFormPageList;
class TFormFluvonMain;
class TFormPressureCurves;
class TFormShowAllControlValveFunctions;
class TFormShowGraphics;
class TSuperCalcModule;
struct TFQPrintableMeta;

namespace CVMainParts {

// The field columns of the pages: wide enough for the long captions of the
// valve data beside a value and its unit.
inline constexpr int32_t cFieldWidth = 600;

// Shows a dialog modally; its result. Tests answer in its place.
using TExecute = std::function<int(QDialog&)>;

// ---- Commands ----

enum class TCVAction : uint8_t {
    PressureSystem,
    SelectValve,
    SortAps,
    Op1ToOp2,
    Op1ToOp3,
    ClearOp2,
    ClearOp3,
    EditOPCaptions,
    WaterInjection,
    ShowResistors,
    CalculateP1,
    CalcNRes,
    ShowValveCurves,
    ChangeView,
    ToggleView,
    ResOptimization,
    EditValve,
};
// The command with its name, caption and hint; the two view commands are
// invisible.
QAction* NewAction(QObject* Owner, TCVAction Kind);
// Work runs with Action disabled; enabled again in every case.
void RunDisabled(QAction* Action, const std::function<void()>& Work);
// Work runs with the window's message container switched off.
void WithoutMessages(TCalcMessageContainer* Container, const std::function<void()>& Work);
// The menu of the point labels: sort the points, rename them.
QMenu* NewPointMenu(QWidget* Owner, QAction* SortAps, QAction* EditOPCaptions);

// ---- Point headers ----

// A panel of three point labels in Parent in the colour of the header
// panels, each opening Menu; the labels are named LabelOp1<Suffix> ….
QWidget* NewPointLabels(QWidget* Parent, QMenu* Menu, QLabel*& L1, QLabel*& L2, QLabel*& L3,
                        const char* Name, const char* Suffix);
// The point labels of Panel stand over the point columns of Grid.
void AlignPointLabels(QWidget* Panel, TCalcControlGrid* Grid);
// Field := Value and the label shows it, or Default when empty, broken
// into lines to fit; Copy shows the same. Nothing when Value is Field.
void SetOpHeader(QString& Field, QLabel* Label, QLabel* Copy, const QString& Value,
                 const QString& Default);
// The document's point captions OpCaption, OpCaptionAp2, OpCaptionAp3.
struct TOpCaptions {
    QString Op1, Op2, Op3;
};
TOpCaptions OpCaptions(TSuperCalcModule* Document);
// The captions dialog on the document's point captions; with OK they are
// stored in one step. True when they were.
bool EditOpCaptions(TSuperCalcModule* Document, QWidget* Parent, const TExecute& Execute);

// ---- After a calculation ----

bool ResistorsAt(TCustomSCM3ControlValves* Document, int Point);
// "Kennlinien" is offered for one to three valid points with a travel and a size.
bool CharsPossible(TSuperCalcModule* Document);
// The plant system needs p1, p2 and qm.
bool PressureSystemPossible(TSuperCalcModule* Document);
// Sorting, clearing and copying follow the points in use.
void RefreshPointActions(TSuperCalcModule* Document, QAction* SortAps, QAction* ClearOp2,
                         QAction* Op1ToOp3, QAction* ClearOp3);
// The cavitation indexes show only with their data.
void RefreshSigmaGroup(TSuperCalcModule* Document, TCustomAutoAlignGroupBox* Group,
                       TCalcControlGrid* Grid);

// The rights of the user role; granted when nothing is configured.
bool RightGranted(TECustomRestrictions Restriction);
// Without the characteristics right the characteristics, the graphic
// optimisation, the plant system and the optimisation page are hidden;
// without the resistor right the resistor table and the stage number.
struct TRightsTargets {
    QAction* Chars = nullptr;
    QAction* ResOptimization = nullptr;
    QAction* PressureSystem = nullptr;
    QAction* ShowResistors = nullptr;
    QAction* CalcNRes = nullptr;
    QWidget* OptimizationPage = nullptr;
};
void ApplyRights(TFormFluvonMain& Window, const TRightsTargets& Targets,
                 const std::function<bool(TECustomRestrictions)>& Granted);
// A page context between 1002 and 1100 moves 300 on for any calculated
// phase but liquid.
void ShiftPhaseContext(TSuperCalcModule* Document, int32_t& ContextId);

// ---- Operating characteristics ----

enum class TCharCheck : uint8_t {
    Possible,
    // The document says no; its message was shown unless silent.
    Impossible,
    // Cancel in one of the questions.
    Cancelled,
    // The user chose not to go on (No to a theoretical characteristic, or
    // the points left off the system characteristic).
    Declined,
};
// The questions that offer to make the characteristics possible, then the
// document's verdict. ByCharIsPossible asks the document's GetCharIsPossible
// where the single-phase window asks GetExtendedCharIsPossible.
TCharCheck CheckForCharacteristics(TCustomSCM3ControlValves* Document, bool Silent,
                                   bool CharIsCalculated, bool ByCharIsPossible);
// Without kv > kvs true; otherwise whether the user wants the
// characteristics of the too small valve all the same.
bool KvQuestionAnswered(TCustomSCM3ControlValves* Document);

// What the characteristics need of their window.
struct TCharHost {
    TFormFluvonMain& Window;
    TCustomSCM3ControlValves* Document;
    TFormPressureCurves* Curves;
    // The choice last made about out-of-date characteristics.
    int32_t& ItemIndex;
    // Runs the work while the window records history itself.
    std::function<void(const std::function<void()>&)> KeepCharIsCalculated;
    // The two-phase window computes the largest flow first and records only
    // the history step at the end.
    bool TwoPhase = false;
};
// The characteristics once checked: the current ones shown or printed,
// out-of-date ones recalculated or given way to a new graphic, new ones
// computed with progress and cancel. False when cancelled.
bool ComputeCharacteristics(TCharHost& Host, bool Show, bool Print, bool Silent,
                            const TFQPrintableMeta* Meta);

// ---- Printing ----

struct TPrintWishes {
    bool Graphics = false;
    bool Tables = false;
};
// What the stored print options ask to print besides the pages.
TPrintWishes StoredPrintWishes();
// The controls of Window bound to the items of the switches that are off,
// outside the point grids, are hidden and listed in Hidden.
void HideSwitchesOff(QWidget* Window, TSuperCalcModule* Document,
                     std::initializer_list<const char*> Switches, QList<QPointer<QWidget>>& Hidden);
// The suggested size gives way to the valve's own where that one is shown.
void HideSuggestedSize(QWidget* Window, QList<QPointer<QWidget>>& Hidden);
// What a printout hid comes back.
void ShowAgain(QList<QPointer<QWidget>>& Hidden);
// Names the point columns of Grid: the three headers, or with fewer points
// the first and the smallest flow.
void PerformGrid(TCalcControlGrid* Grid, bool ThreePoints, const QString& Op1, const QString& Op2,
                 const QString& Op3);
// Point grids print the first two columns, the third with point 3 in use.
void WantPrintPointCol(TSuperCalcModule* Document, int32_t AColIndex, bool& WantPrint);
// The value table prints the characteristic table when the characteristics
// are current, tables are printed and the document asks for the table;
// otherwise it is left out.
void FillValveTableForPrint(TDescriptionListViewValveTable* Table, TFormPressureCurves* Curves,
                            TCustomSCM3ControlValves* Document, bool CharIsCalculated,
                            bool Tables);

// ---- Valve dialogs ----

// The valve selection of the window's calculation source.
void SelectValve(QWidget* Window, TCalcSource* Source, QAction* Sender);
// The valve's curves, its standard characteristics and the document's points.
void PrepareValveCurves(TFormShowAllControlValveFunctions& Form,
                        TCustomSCM3ControlValves* Document);
// The valve editor on the document's valve; with OK the document takes the
// edited valve over in one history step.
void EditValve(QWidget* Parent, TCustomSCM3ControlValves* Document, const TExecute& Execute);
// The plant-system window on the document; its changes are undone unless
// it closes with OK.
void ShowPlantSystem(TCustomSCM3ControlValves* Document, const QString& HelpFileName,
                     const TExecute& Execute);
// Shows a failure that Work raised once Work's own clean-up is done.
void ShowFailure(const std::function<void()>& Work);

// ---- Graphic optimisation of the resistor structure ----

struct TOptimizationGraph {
    TCalcParameter* Y = nullptr;
    int32_t Curves = 0;
    int32_t Points = 0;
    Extended XMin = 0, XMax = 0, ZMin = 0, ZMax = 0;
    // Prepares the graph window's clone; none leaves it as copied.
    std::function<void(TSuperCalcModule*)> AfterCloned;
};
// A graph window of Y over p2, one curve per number of resistors NRes,
// computed on request; owned by Owner.
TFormShowGraphics* NewOptimizationGraph(QWidget* Owner, TCalcSource* Source,
                                        const TOptimizationGraph& Graph);
// The clone is computed without the screen, for one point, without
// reliability and without the characteristic optimisation.
void PrepareOptimizationClone(TSuperCalcModule* Clone);

// ---- Water injection ----

struct TWaterInjectionKind {
    // The fluid of the new calculation; empty: the steam valve's.
    QString Fluid;
    bool CopyPipeClass = true;
    bool ClearPointX = true;
    bool ResistorTypeWritable = true;
};
// The calculation of the water-injection valve of the window's steam valve,
// new or overwriting the one of its title. Document gives the window's
// document at the moment it is asked.
void CreateWaterInjection(TFormFluvonMain& Window,
                          const std::function<TCustomSCM3ControlValves*()>& Document,
                          const TWaterInjectionKind& Kind);
// The command around it: pending edits posted, the hourglass, the action
// off, the first page afterwards, and a failure shown once the window is
// back in order.
void RunWaterInjection(TFormFluvonMain& Window, QAction* Action,
                       const std::function<void()>& Work);

} // namespace CVMainParts
