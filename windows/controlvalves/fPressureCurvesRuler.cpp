// The ruler of the operating characteristics: mouse and keys move it, the
// clone calculates at it, the status bar shows stroke, the chosen curve's
// value, the flow state and a warning with their icons, and the hints of
// the curves and bands come from the clone's parameters.
#include "windows/controlvalves/fPressureCurves.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/SubProcs.h"
#include "base/forms/DMGui.h"
#include "base/forms/YRKComCtrlsWidgets.h"
#include "base/procs/BasicProc.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/SCMCVMixPhase.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/fRiDetails.h"
#include "windows/controlvalves/fCharAsTable.h"
#include "windows/controlvalves/fRulerPos.h"
#include "windows/controlvalves/fVDMA89.h"

#include <QAction>
#include <QChart>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineSeries>
#include <QPainter>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;
using UPQCharacteristics::ItemOf;

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

const char* const rsMechanischeBeschaedigung = "Beschaedigung, hohe Geschwindigkeit!";
const char* const rsHoheGeschwindigkeit = "Erhoehte Geschwindigkeit";
const char* const rsGrenze = " (Grenze: %d m/s)";

// The cast yields null when the item has another type, so callers can treat "not there" and "not a
// calculated parameter" alike with one null test.
TCalcParameter* Param(TCustomSCM3ControlValves* Document, const char* Name) {
    return qobject_cast<TCalcParameter*>(ItemOf(Document, Name));
}
// A missing parameter reads as NA, so a single IsAvail test in the callers covers both an absent
// parameter and one without a value.
Extended ValueOf(TCustomSCM3ControlValves* Document, const char* Name) {
    TCalcParameter* p = Param(Document, Name);
    return p ? p->GetValue() : NA();
}
Extended CalcValueOf(TCustomSCM3ControlValves* Document, const char* Name) {
    TCalcParameter* p = Param(Document, Name);
    return p ? p->GetCalcValue() : NA();
}
// A missing list reads as status 0, which callers cannot tell from a list that really stands at 0.
int32_t ListStatus(TCustomSCM3ControlValves* Document, const char* Name) {
    auto* item = qobject_cast<TCustomCalcMultiSwitch*>(ItemOf(Document, Name));
    return item ? item->GetSwitchStatus() : 0;
}
bool Checked(TCustomSCM3ControlValves* Document, const char* Name) {
    auto* item = qobject_cast<TCalcSwitch*>(ItemOf(Document, Name));
    return item && item->GetChecked();
}

// Rounded to two significant digits.
Extended TwoDigits(Extended X) {
    // Zero must leave here because its logarithm is minus infinity and the scale below would
    // become useless; an unavailable value passes through unchanged.
    if (!IsAvail(X) || X == 0) return X;
    // The scale is the place value of the second significant digit. For 347 the logarithm is about
    // 2.54, its floor 2, so the scale is 10; 34.7 rounds to 35 and the result is 350. For 0.0347
    // the scale is 0.001 and the result 0.035.
    const Extended scale = std::pow(10.0L, std::floor(std::log10(std::fabs(X))) - 1);
    return std::round(X / scale) * scale;
}

QString FlowStateName(int32_t State) {
    // The state indexes the name table directly, so anything outside the enumeration must be
    // caught first; it gives an empty text.
    if (State < 0 || State >= int32_t(BasicDecl::cEnumCount<TECVFlowState>)) return QString();
    return Rtl::Translate(QString::fromUtf16(BasicDecl::cCVFlowState[TECVFlowState(State)]));
}

QString LimitText(Extended Limit) {
    // The placeholder is filled after the translation, so every translated text has to keep "%d".
    // The limit appears in whole metres per second, with halves rounded away from zero: 8.5 is
    // shown as 9.
    return Tr(rsGrenze).replace(QStringLiteral("%d"), QString::number(std::llround(double(Limit))));
}

} // namespace

// ---- icons --------------------------------------------------------------------------

int32_t TFormPressureCurves::FlowStateIcon(int32_t FlowState) {
    // The result is an index into the 16-pixel image list, with -1 for no icon. Icon 7 carries
    // extra meaning in ActualizeRulerValues: once the flow state has it, the state of the
    // resistors no longer replaces it.
    switch (FlowState) {
    case 1:
        return 10;
    case 2:
        return 9;
    case 7:
    case 10:
        return 7;
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
        return 8;
    default:
        return -1;
    }
}

int32_t TFormPressureCurves::RiIcon(Extended Ri) {
    if (!IsAvail(Ri)) return -1;
    // The limits are inclusive and must be tested in ascending order, since the first match wins:
    // 0.1 gives icon 10, 0.5 gives 9, 0.6 gives 8 and anything above 1 gives 7.
    if (Ri <= 0.1L) return 10;
    if (Ri <= 0.5L) return 9;
    if (Ri <= 1.0L) return 8;
    return 7;
}

// Flow types 4 and 5 return icon 7, which makes ActualizeRulerValues skip its check for increased
// velocity, so their own text stays in the warning panel.
int32_t TFormPressureCurves::FlowTypeIcon(int32_t FlowType) {
    switch (FlowType) {
    case 1:
        return 10;
    case 2:
    case 3:
        return 9;
    case 4:
    case 5:
        return 7;
    default:
        return -1;
    }
}

// ---- the ruler ----------------------------------------------------------------------

void TFormPressureCurves::SetRulerH(Extended Stroke) {
    const Extended maxH = GetMaxH();
    // Without a known maximum stroke there is no range to clamp to, so the ruler, the panel and
    // the base class all stay as they were.
    if (!IsAvail(maxH)) return;
    // The ruler itself never leaves 0 to maxH: with a maximum of 100, a request for 120 sets 100.
    // The values are brought up to date only after the stroke is set.
    fRuler.SetH(std::clamp<Extended>(Stroke, 0, maxH));
    fRuler.DoActualizeValues();
    if (TCustomSCM3ControlValves* copy = GetCharSCMCopy()) {
        TCalcItem* h = ItemOf(copy, "h");
        if (TYRKStatusPanel* panel = StatusBar1()->Panels(1))
            panel->SetText(
                (h ? h->GetShortCaption() : QStringLiteral("h")) + QStringLiteral(" = ") +
                Rtl::FormatFloat(QStringLiteral("##0.0#"), double(Stroke)) + QStringLiteral("%"));
    }
    TFormCustomCurves::SetRulerH(Stroke);
}

void TFormPressureCurves::SetRulerQ(Extended Fraction) {
    if (!PQCharacteristics()) return;
    // The caller gives a flow fraction, and the ruler derives the stroke from it. That is why the
    // panel text below reads the stroke back from the ruler instead of using the argument.
    fRuler.SetHViaQ(Fraction);
    fRuler.DoActualizeValues();
    if (TCustomSCM3ControlValves* copy = GetCharSCMCopy()) {
        TCalcItem* h = ItemOf(copy, "h");
        if (TYRKStatusPanel* panel = StatusBar1()->Panels(1))
            panel->SetText((h ? h->GetShortCaption() : QStringLiteral("h")) +
                           QStringLiteral(" = ") +
                           Rtl::FormatFloat(QStringLiteral("##0.0"), double(fRuler.h())) +
                           QStringLiteral("%"));
    }
    // The base class receives NA here, where SetRulerH hands on its stroke; the argument of this
    // method is a flow fraction and must not be passed as a stroke.
    TFormCustomCurves::SetRulerH(NA());
}

void TFormPressureCurves::DrawCrosses() {
    const Extended h = fRuler.h();
    tPQCharacteristics* chars = PQCharacteristics();
    if (chars) {
        const Extended maxQ = GetMaxQ();
        // The static pressure chart runs over flow, so its ruler stands at the flow relative to
        // the maximum; a zero maximum would divide by zero. The other three charts run over
        // stroke.
        if (IsAvail(maxQ) && maxQ != 0) YRKChartStaticPressure->PositionRuler(fRuler.qm() / maxQ);
        // A failure in drawing the first control range is swallowed so that the three stroke
        // charts below still get their rulers.
        try {
            DrawControlRange1(h);
        } catch (const Exception&) {
            // The flow bars follow the next drawing.
        }
    }
    // The stroke is held in percent while the charts take a fraction: 45 becomes 0.45.
    YRKChartDynamicPressure->PositionRuler(h / 100);
    DrawControlRange2(h);
    YRKChartCharacteristics->PositionRuler(h / 100);
    DrawControlRange3(h);
    YRKChartModifiers->PositionRuler(h / 100);
}

void TFormPressureCurves::ChartMouseMove(TYRKChart* Chart, int32_t X, int32_t Y) {
    // Moves over a visible but inactive window are ignored, so passing the pointer across it does
    // not shift the ruler.
    if (isVisible() && !isActiveWindow()) return;
    if (Chart == YRKChartStaticPressure && !PQCharacteristics()) return;
    const bool fixed = FixedRuler() || ZoomMode();
    // The chart is told about the fixed state even when the pointer lies outside the plot area,
    // because the range test comes only afterwards.
    Chart->SetRulerFixed(fixed);
    if (!fixed && Chart->chart()->plotArea().contains(QPointF(X, Y))) {
        // The pixel position is converted through the axes of a series, so each chart needs one of
        // its own series as reference. Any chart other than the first three falls to the modifiers
        // series.
        QXYSeries* guide = Chart == YRKChartStaticPressure    ? SeriesP1overQ
                           : Chart == YRKChartDynamicPressure ? SeriesP1OverH
                           : Chart == YRKChartCharacteristics ? SeriesKvOverH
                                                              : SeriesXoverH;
        const double x = Chart->chart()->mapToValue(QPointF(X, Y), guide).x();
        if (Chart == YRKChartStaticPressure) {
            // The first point seeds the minimum and maximum, so an empty curve must be left out
            // before at(0) is called.
            if (guide->count() > 0) {
                double lo = guide->at(0).x(), hi = lo;
                for (const QPointF& p : guide->points()) {
                    lo = std::min(lo, p.x());
                    hi = std::max(hi, p.x());
                }
                // The ruler follows only within the span of the drawn curve. If its points run
                // from 0.2 to 0.9, a pointer at 0.95 leaves the ruler where it was.
                if (x >= lo && x <= hi) {
                    SetRulerQ(x);
                    DrawCrosses();
                }
            }
        } else if (x >= 0 && x <= 1) {
            // The axis holds a fraction and SetRulerH expects percent, so 0.45 is passed as 45.
            SetRulerH(Extended(x) * 100);
            DrawCrosses();
        }
    }
    SetSelectedChart(Chart);
}

// Key works in both directions. On entry 0 asks for a refresh at the present stroke; on return 0
// means the key was used, which eventFilter reads to stop further handling. Keys outside the list,
// and a missing maximum stroke, leave it unchanged.
void TFormPressureCurves::FormKeyDown(int32_t& Key, Qt::KeyboardModifiers Shift) {
    switch (Key) {
    case 0:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
        break;
    default:
        return;
    }
    const Extended maxH = GetMaxH();
    if (!IsAvail(maxH)) return;
    // Using a key fixes the ruler, otherwise the next mouse move would take it away from the
    // stroke just chosen.
    if (!FixedRuler()) SetFixedRuler(true);
    Extended step = 1;
    // Shift gives a step of 1 and wins over Ctrl. Without Shift the step is the visible span of
    // the bottom axis, so zooming in makes it finer; Ctrl takes a tenth. A span of 0.5 moves the
    // stroke by 0.5, or by 0.05 with Ctrl.
    if (!Shift.testFlag(Qt::ShiftModifier)) {
        TYRKChart* chart = fSelectedChart ? fSelectedChart : YRKChartDynamicPressure;
        step = chart && chart->BottomAxis()
                   ? chart->BottomAxis()->Maximum() - chart->BottomAxis()->Minimum()
                   : 1;
        if (Shift.testFlag(Qt::ControlModifier)) step /= 10;
    }
    Extended h = fRuler.h();
    switch (Key) {
    case Qt::Key_End:
        h = maxH;
        break;
    case Qt::Key_Home:
        h = 0;
        break;
    case Qt::Key_Left:
        h -= step;
        break;
    case Qt::Key_Right:
        h += step;
        break;
    // Return, Enter, the page keys and 0 keep the stroke, yet still pass through the update and
    // redraw below.
    default:
        break;
    }
    // The stroke wraps round at both ends; a rounding rest counts as the end.
    if (h < -1E-9L)
        h = maxH;
    else if (h > maxH + 1E-9L)
        h = 0;
    // This removes the small rest that the tolerance above lets through, for example -1E-12
    // becomes exactly 0.
    h = std::clamp<Extended>(h, 0, maxH);
    const bool refresh = Key == 0;
    SetRulerH(h);
    if (refresh) ActualizeRulerValues();
    DrawCrosses();
    Key = 0;
}

// ---- status bar ---------------------------------------------------------------------

TCalcParameter* TFormPressureCurves::PanelCalcParameter() const {
    return fPanelCalcParameter.data();
}

void TFormPressureCurves::SetPanelCalcParameter(TCalcParameter* Value) {
    // Pointer and name are always changed together; null clears both, and PanelText then falls
    // back to kv.
    fPanelCalcParameter = Value;
    fPanelParameterName = Value ? Value->Name() : QString();
}

QString TFormPressureCurves::PanelText(TCalcParameter* Parameter) const {
    TCustomSCM3ControlValves* clone = GetCharSCMClone();
    if (!clone) return QString();
    TCalcParameter* p = Parameter ? Parameter : Param(clone, "kv");
    if (!p) return QString();
    // The pressure drop is formed from the two pressures of the clone rather than read from its
    // own parameter. With 10 and 4 the difference 6 is converted to the display unit; if either
    // pressure is unavailable the result is NA.
    if (p == Param(clone, "dp")) {
        const Extended p1 = ValueOf(clone, "P1");
        const Extended p2 = ValueOf(clone, "p2");
        const Extended dp = IsAvail(p1) && IsAvail(p2) ? p->ConvertToUnit(p1 - p2) : NA();
        return BasicProc::PanelText(p->GetHint(ahShort), dp, p->GetCalcUnitName(), 4);
    }
    return p->GetHint(ahShort) + QStringLiteral(" = ") + PanelValue(p) + u' ' +
           p->GetCalcUnitName();
}

QString TFormPressureCurves::PanelValue(const TCalcItem* Item) const {
    if (!Item) return QString();
    TCustomSCM3ControlValves* clone = GetCharSCMClone();
    if (clone && Item == ItemOf(clone, "kv")) {
        const Extended kv = ValueOf(clone, "kv");
        const Extended kvs = ValueOf(clone, "kvs");
        // A kv above the kvs value is not shown as such: with kv 120 and kvs 100 the text is that
        // of kvs. Only the display is capped, the parameter keeps its value.
        if (IsAvail(kv) && IsAvail(kvs) && kv > kvs)
            if (TCalcItem* kvsItem = ItemOf(clone, "kvs")) return kvsItem->GetDisplayText();
    }
    return Item->GetDisplayText();
}

// A negative FlowState stands for the present state of the clone. NA means that no limit applies
// or can be found, and DamageText then leaves the limit out.
Extended TFormPressureCurves::DamageVelocityLimit(int32_t FlowState) const {
    TCustomSCM3ControlValves* clone = GetCharSCMClone();
    if (!clone) return NA();
    try {
        const auto phase = TEPhase(ListStatus(clone, "Phase"));
        const bool liquid = phase == phLiquid;
        const bool twoPhase = phase == phMixPhaseV || phase == phMixPhaseG;
        const auto orElse = [&](const char* Name, Extended Default) {
            const Extended v = ValueOf(clone, Name);
            return IsAvail(v) ? v : Default;
        };
        // Neither liquid nor two-phase: the limit is cf2 itself, rounded to two digits, so 347 is
        // reported as 350. The flow state plays no part here or in the two-phase branch.
        if (!liquid && !twoPhase) return TwoDigits(CalcValueOf(clone, "cf2"));
        if (twoPhase) return orElse("uMaxFlashing", 60);
        const int32_t state = FlowState < 0 ? ListStatus(clone, "FlowState") : FlowState;
        switch (state) {
        case 0:
        case 1:
            return orElse("uMaxNoCav", 8);
        case 7:
            return orElse("uMaxCav", 3);
        case 5: {
            Extended limit = ValueOf(clone, "uMaxFlashing");
            // A value of exactly 60 counts as the default and gives way to the rounded cf2, if
            // there is one. With cf2 at 347 the limit becomes 350; any other value set for
            // uMaxFlashing is kept.
            if (!IsAvail(limit) || limit == 60) {
                const Extended cf2 = ValueOf(clone, "cf2");
                limit = IsAvail(cf2) ? TwoDigits(cf2) : 60;
            }
            const Extended u2 = ValueOf(clone, "u2");
            // Below that limit the lower one for partial cavitation applies. With a limit of 350,
            // a u2 of 40 returns uMaxPartCav or 5, while a u2 of 400 returns 350.
            if (IsAvail(u2) && u2 < limit) limit = orElse("uMaxPartCav", 5);
            return limit;
        }
        case 6:
            return NA();
        default:
            // State 6 and those from 10 upwards have no limit; the remaining ones, such as 2, 3 or
            // 8, share the limit for partial cavitation.
            if (state >= 10) return NA();
            return orElse("uMaxPartCav", 5);
        }
    } catch (const Exception&) {
        return NA();
    }
}

QString TFormPressureCurves::DamageText(int32_t FlowState) const {
    const Extended limit = DamageVelocityLimit(FlowState);
    return Tr(rsMechanischeBeschaedigung) + (IsAvail(limit) ? LimitText(limit) : QString());
}

void TFormPressureCurves::ActualizeRulerValues() {
    tWatchDog& watchDog = CompCalcLink::WatchDog();
    // The watchdog and the output check are global to the calculation, so their settings are noted
    // here and put back by the second function below.
    const bool watching = watchDog.GetEnabled();
    const int32_t minDigits = watchDog.GetMinDigits();
    const bool checkOutput = CompCalcLink::CheckOutputParameter;
    CompCalcLink::TryFinally(
        [&] {
            watchDog.Start(3, nullptr);
            CompCalcLink::CheckOutputParameter = false;
            TFormCustomCurves::ActualizeRulerValues();
            TCustomSCM3ControlValves* clone = GetCharSCMClone();
            if (clone) {
                for (const auto& [series, name] :
                     {std::pair{SeriesKvOverH, "kv"}, std::pair{SeriesXoverH, "x"}})
                    if (TCalcItem* item = ItemOf(clone, name))
                        series->setName(item->GetShortCaption());
            }
            // Both icons start at "none" on each run, so an icon of the previous stroke cannot
            // remain beside a new text.
            fIcon3 = fIcon4 = -1;
            TYRKStatusBar* bar = StatusBar1();
            const auto set = [bar](int32_t Panel, const QString& Text) {
                if (TYRKStatusPanel* p = bar->Panels(Panel)) p->SetText(Text);
            };
            // Without a clone the panels for value, state and warning are emptied, while the
            // stroke panel is left alone. The return ends only this inner function, so the
            // settings are still restored.
            if (!clone) {
                for (int32_t i = 2; i <= 4; ++i)
                    set(i, QString());
                return;
            }
            fRuler.DoActualizeValues();
            set(2, PanelText(fPanelCalcParameter.data()));
            const int32_t state = ListStatus(clone, "FlowState");
            QString stateText = FlowStateName(state);
            fIcon3 = FlowStateIcon(state);
            // State 10 at the resistors overrides the state of the valve unless that already has
            // icon 7. A valve in state 2 would show icon 9, but with the resistors at 10 the panel
            // shows the name of state 10 and icon 7.
            if (Checked(clone, "UseResistors") && fIcon3 != 7 &&
                ListStatus(clone, "FlowStateRes") == 10) {
                stateText = FlowStateName(10);
                fIcon3 = 7;
            }
            set(3, stateText);

            QString warning;
            TCalcParameter* relii = Param(clone, "Relii");
            const TEPhase phase = TEPhase(ListStatus(clone, "Phase"));
            const bool liquid = phase == phLiquid;
            // Only one warning fits the panel, so the order sets the priority: first Relii when it
            // is used and available, then mechanical damage, and only then flow type and velocity.
            if (relii && relii->GetIsUsed() && IsAvail(relii->GetValue())) {
                warning = RiWarning(relii->GetValue());
                fIcon4 = RiIcon(relii->GetValue());
            } else if (Checked(clone, "MechDamage")) {
                warning = DamageText();
                fIcon4 = 7;
            } else {
                TCalcItem* flowType = ItemOf(clone, "FlowType");
                if (flowType && flowType->GetIsUsed()) {
                    warning = flowType->GetText();
                    fIcon4 = FlowTypeIcon(ListStatus(clone, "FlowType"));
                }
                const Extended cf2 = CalcValueOf(clone, "cf2");
                const Extended u2 = CalcValueOf(clone, "u2");
                // The velocity is checked for everything but liquids, and for liquids only when
                // flashing. Both cf2 and u2 have to be available.
                if (fIcon4 != 7 && (!liquid || state == fsFlashing) && IsAvail(cf2) &&
                    IsAvail(u2)) {
                    TCustomSCM3ControlValves* copy = GetCharSCMCopy();
                    const Extended maxU2 = CalcValueOf(copy, "MaxU2");
                    Extended limit;
                    // With cf2 at 300 and MaxU2 at 200 the limit is the smaller of 200 and 240, so
                    // 200. Without MaxU2 it is 240 for a gas and 150 for a liquid. Speeds come
                    // from the clone, MaxU2 and the second flow state from the copy.
                    if (IsAvail(maxU2) && (!liquid || ListStatus(copy, "FlowState") == fsFlashing))
                        limit = std::min(maxU2, 0.8L * cf2);
                    else
                        limit = liquid ? 0.5L * cf2 : 0.8L * cf2;
                    // An exceeded limit replaces the text and icon that the flow type may have set
                    // just before.
                    if (u2 > limit) {
                        warning = Tr(rsHoheGeschwindigkeit) + LimitText(limit);
                        fIcon4 = 9;
                    }
                }
            }
            set(4, warning);
        },
        [&] {
            // The watchdog is stopped only if it was not running on entry, so an enclosing
            // calculation keeps its own supervision.
            if (!watching) watchDog.Stopp();
            watchDog.SetMinDigits(minDigits);
            CompCalcLink::CheckOutputParameter = checkOutput;
            // SeriesHint reads this flag and calls this method only when it is false, which saves
            // a recalculation for each hint on the choked curves.
            FChokedHintIsActualized = true;
            StatusBar1()->update();
        });
}

void TFormPressureCurves::CreateStatusBar() {
    TYRKdxStatusBar* bar = StatusBar1();
    const int widths[5] = {125, 125, 125, 180, 180};
    // The bar must already own panel 0; the other four are added here, and the fixed indexes used
    // elsewhere rely on this order: 1 stroke, 2 curve value, 3 flow state, 4 warning. A second
    // call would add four more.
    bar->Panels(0)->SetWidth(Scale(widths[0]));
    for (int i = 1; i < 5; ++i)
        bar->AddPanel()->SetWidth(Scale(widths[i]));
    bar->OnDrawPanel = [this](TYRKStatusBar* Bar, TYRKStatusPanel* Panel, QPainter& Canvas,
                              const QRect& Rect) {
        for (int32_t i : {3, 4})
            if (Bar->Panels(i) == Panel) DrawStatusPanel(i, Canvas, Rect);
    };
}

void TFormPressureCurves::DrawStatusPanel(int32_t Panel, QPainter& Canvas, const QRect& Rect) {
    // Drawing may lead back into itself through the status bar, so a nested call returns at once.
    // The guard below resets the flag on every way out.
    if (FDrawingStatusBar) return;
    const QScopedValueRollback<bool> guard(FDrawingStatusBar, true);
    const int32_t icon = PanelIcon(Panel);
    const TImageList& images = DMGui::DataModuleGUI()->ImageListTB16();
    // Without a valid icon nothing is painted over, and the plain text drawn before stays visible.
    if (icon < 0 || icon >= images.Count()) return;
    TYRKStatusPanel* panel = StatusBar1()->Panels(Panel);
    const QSize box(Scale(11), Scale(13));
    const QRect iconRect(Rect.left() + 2, Rect.top() + (Rect.height() - box.height()) / 2,
                         box.width(), box.height());
    // The panel's text moves right of the icon: the plain text drawn
    // before is covered first.
    const QRect inner = Rect.adjusted(2, 1, -2, -1);
    Canvas.save();
    Canvas.fillRect(inner, StatusBar1()->palette().window());
    Canvas.drawImage(iconRect, images.Image(icon));
    Canvas.setFont(StatusBar1()->font());
    Canvas.setPen(StatusBar1()->palette().color(QPalette::WindowText));
    // The gap of 4 lies between icon and text: with an icon 11 wide, it covers 2 to 13 from the
    // left edge and the text starts at 17. The clipping keeps a long text inside the panel.
    const QRect textRect = inner.adjusted(box.width() + 4, 0, 0, 0);
    Canvas.setClipRect(textRect);
    Canvas.drawText(textRect, int(Qt::AlignLeft | Qt::AlignVCenter), panel->Text());
    Canvas.restore();
}

// ---- curves and their parameters ----------------------------------------------------

TCalcParameter* TFormPressureCurves::ParameterOfSeries(const QAbstractSeries* Series) const {
    TCustomSCM3ControlValves* clone = GetCharSCMClone();
    if (!clone || !Series) return nullptr;
    // Several curves may lead to the same parameter, for example the three noise curves to LpAa.
    // The table is built anew on each call, so it uses the series pointers valid at that moment. A
    // new curve needs an entry here to get a hint and a panel value.
    const QHash<const QAbstractSeries*, const char*> names{
        {SeriesDQOverQ, "DQDH"},     {Seriesdq2dhoverq, "dq2dh"},
        {Seriesdp1dhOverQ, "dp1dh"}, {Seriesdp2dhOverQ, "dp2dh"},
        {SeriesddpdhOverQ, "ddpdh"}, {SeriesVDynoverQ, "VdynX"},
        {Seriest2overq, "t2"},       {SeriesT1OverQ, "T1"},
        {SeriesPv2OverQ, "Pv2"},     {SeriesPv1OverQ, "Pv1"},
        {SeriesP2ResOverQ, "p2Res"}, {SeriesP2overQ, "p2"},
        {SeriesP1overQ, "P1"},       {SeriesPtotOverQ, "PVertot"},
        {SeriesPOverQ, "PVer"},      {SeriesRiOverQ, "Relii"},
        {Seriesdp1dhOverH, "dp1dh"}, {Seriesdp2dhOverH, "dp2dh"},
        {SeriesddpdhOverH, "ddpdh"}, {SeriesPv2OverH, "Pv2"},
        {SeriesPv1OverH, "Pv1"},     {Seriesp1minusdpc, "dpc"},
        {Seriesp1minusdpXc, "dpXc"}, {SeriesP2overH, "p2"},
        {SeriesP1OverH, "P1"},       {Seriesdpoverh, "dp"},
        {SeriesMaOverH, "MaDN"},     {SeriesX2overH, "xFG"},
        {SeriesX1overH, "xFG1"},     {SeriesU2overH, "u2"},
        {SeriesU1overH, "u"},        {SeriesLAQ1overH, "LpAa"},
        {SeriesDQoverH, "DQDH"},     {Seriesdq2dhoverh, "dq2dh"},
        {SeriesQmOverH, "Qm"},       {SeriesQm2OverH, "Qm"},
        {SeriesKvOverH, "kv"},       {SeriesLaQ2overH, "LpAa"},
        {SeriesRiOverH, "Relii"},    {SeriesFdOverH, "fd"},
        {SeriesXToverH, "xt"},       {SeriesFkoverH, "Fk"},
        {SeriesZYoverH, "zy"},       {SeriesSigmaMrOverH, "SigmaP"},
        {SeriesKcOverH, "Kc"},       {SeriesKcStarOverH, "KcStar"},
        {SeriesFL2overH, "fl2"},     {SeriesFL2StarOverH, "FlStar"},
        {SeriesXoverH, "x"},         {SeriesCfcOverH, "cf2"},
        {SeriesLaResOverH, "LARes"}, {SeriesLaTotOverH, "LaTot"},
        {SeriesLaQ3overH, "LpAa"}};
    const char* name = names.value(Series, nullptr);
    if (!name) return nullptr;
    TCalcItem* item = ItemOf(clone, name);
    if (!item) item = clone->CalcItemByName(QLatin1String(name));
    return qobject_cast<TCalcParameter*>(item);
}

TCalcParameter* TFormPressureCurves::GetParameterOfSeries(TYRKChart* Chart, int32_t CurveNo) const {
    if (!Chart || CurveNo < 0) return nullptr;
    // The curve number counts the rows of the clickable legend, found by title.
    tYRKClickLegend* legend = Chart->ClickLegend();
    if (!legend) return nullptr;
    // If two curves of a chart have the same title, the first one in the chart's series list is
    // taken.
    for (QAbstractSeries* s : Chart->chart()->series())
        if (legend->LookForActiveCurveNo(s->name()) == CurveNo) return ParameterOfSeries(s);
    return nullptr;
}

QString TFormPressureCurves::SeriesHint(TYRKChart* Chart, QAbstractSeries* Series) {
    TCustomSCM3ControlValves* clone = GetCharSCMClone();
    // Hints that quote the value at the ruler are withheld while the ruler is fixed, since the
    // pointer may then be at a different stroke.
    const bool fixed = FixedRuler() || (Chart && Chart->RulerFixed());
    if (Series == SeriesLowReliabilityQ2 || Series == SeriesLowReliabilityQ4) {
        const Extended ri = clone ? ValueOf(clone, "Relii") : NA();
        return !fixed && IsAvail(ri) ? RiWarning(ri) : QString();
    }
    if (Series == SeriesChoked || Series == SeriesChoked2) {
        if (fixed || !clone) return QString();
        if (!FChokedHintIsActualized) ActualizeRulerValues();
        return FlowStateName(ListStatus(clone, "FlowState"));
    }
    if (Series == SeriesVDynWarning) {
        tPQCharacteristics* chars = PQCharacteristics();
        return Series->name() + QStringLiteral(":\n") +
               (chars && chars->VDynXTooHigh()
                    ? Tr("Die Durchflussreserve zur Regelung von Q,max ist zu klein. Die "
                         "Qualitaet der Regelung ist eingeschraenkt.")
                    : Tr("Die Durchflussreserve zur Regelung von Q,max ist zu klein. Bitte "
                         "waehlen Sie einen groesseren Kvs-Wert."));
    }
    TCalcParameter* p = ParameterOfSeries(Series);
    if (!p || !clone) return QString();
    const QString base = p->GetHint(ahAuto);
    const auto sigma = [clone](const char* Name) {
        TCalcItem* item = ItemOf(clone, Name);
        // The replacement acts on the suffix alone, not on the caption. A caption "A" with short
        // caption "B" gives "A - 1/B".
        return item ? item->GetCaption() + QStringLiteral(" - 1/%s").replace(
                                               QStringLiteral("%s"), item->GetShortCaption())
                    : QString();
    };
    // Comparing pointers is enough because both parameters come from the same clone. A parameter
    // that does not exist there is null and cannot match, as p was tested before.
    if (p == Param(clone, "dpc")) return QStringLiteral("p2 = p1 - \u0394pc\r") + base;
    if (p == Param(clone, "dpXc")) return QStringLiteral("p2 = p1 - \u0394pXc\r") + base;
    if (p == Param(clone, "x")) return base + u'\n' + sigma("Sigma");
    if (p == Param(clone, "zy")) return base + u'\n' + sigma("SigmaI");
    if (p == Param(clone, "Kc")) return base + u'\n' + sigma("SigmaId");
    if (p == Param(clone, "fl2")) return base + u'\n' + sigma("SigmaCh");
    if (p == Param(clone, "SigmaP")) return sigma("SigmaP");
    if (fixed) return base;
    return base + u'\n' + p->GetDisplayText() + u' ' + p->GetCalcUnitName();
}

// ---- detail windows -----------------------------------------------------------------

bool TFormPressureCurves::CheckForVDMA89() {
    TCustomSCM3ControlValves* copy = GetCharSCMCopy();
    bool possible = false;
    // Besides answering the question, the method switches the noise action, so it has to run again
    // after a change of phase or noise norm. No copy, a mixed-phase module or a two-phase state
    // all disable it.
    if (copy && !qobject_cast<TSCMCVMixPhase*>(copy)) {
        const auto phase = TEPhase(ListStatus(copy, "Phase"));
        const bool twoPhase = phase == phMixPhaseV || phase == phMixPhaseG;
        if (!twoPhase) {
            if (phase == phLiquid) {
                const int32_t norm = ListStatus(copy, "NoiseNormLiquid");
                possible = norm >= 1 && norm <= 3;
            } else {
                const int32_t norm = ListStatus(copy, "NoiseNormGas");
                possible = norm == 1 || norm == 4;
            }
        }
    }
    ActionShowNoise->setEnabled(possible);
    return possible;
}

void TFormPressureCurves::CheckDetailForms() {
    if (fFormRulerPos && ShowRuler()) {
        if (tPQCharacteristics* chars = PQCharacteristics()) {
            fFormRulerPos->setWindowTitle(chars->Title());
            fFormRulerPos->LinkDocument(chars->SCMClone());
            fFormRulerPos->show();
        }
    }
    if (fFormCharAsTable && ShowTable()) {
        fFormCharAsTable->FillTable(GetCharSCMClone(), false);
        fFormCharAsTable->show();
    }
    // When the spectrum is no longer possible for the present data, an open noise display is
    // switched off rather than left with old figures.
    if (!CheckForVDMA89()) {
        if (ShowNoise()) SetShowNoise(false);
    } else if (ShowNoise() && fFormVDMA89) {
        fFormVDMA89->ShowSpectrum(GetCharSCMClone());
    }
    if (fShowRiDetails) {
        FormRiDetails()->show();
        RefreshRiDetails(true);
    }
}

// ---- charts -------------------------------------------------------------------------

void TFormPressureCurves::ActiveCurveChanged(TYRKChart* Chart) {
    // Only one curve is active across all charts, because the status bar has a single panel for
    // its value. Without an active curve the number is -1, the parameter becomes null and the
    // panel shows kv.
    for (TYRKChart* other : FViews)
        if (other && other != Chart) other->SetActiveCurveNo(-1);
    SetPanelCalcParameter(Chart ? GetParameterOfSeries(Chart, Chart->ActiveCurveNo()) : nullptr);
    ActualizeRulerValues();
}

bool TFormPressureCurves::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == fFormVDMA89 && Event->type() == QEvent::Close) {
        // Closed by the user: the action and the state follow.
        if (ShowNoise()) {
            // The base version is called explicitly, which bypasses this class's own handling
            // while the window is already closing. Returning false below lets the close go on.
            TFormCustomCurves::SetShowNoise(false);
            fFormVDMA89->LinkDocument(nullptr);
        }
        return false;
    }
    for (TYRKChart* chart : FViews) {
        // Events may arrive at the chart or at its viewport, so both are accepted as the same
        // chart.
        if (!chart || (Watched != chart && Watched != chart->viewport())) continue;
        switch (Event->type()) {
        case QEvent::KeyPress: {
            // The charts scroll with the arrow keys of their own: the ruler takes them first.
            auto* key = static_cast<QKeyEvent*>(Event);
            int32_t code = key->key();
            if (code == Qt::Key_Shift) break;
            FormKeyDown(code, key->modifiers());
            // A used key ends here, so the chart does not scroll as well; other keys go on to the
            // base class.
            if (code == 0) return true;
            break;
        }
        case QEvent::ContextMenu:
            if (chart->contextMenuPolicy() == Qt::PreventContextMenu) return true;
            fPopUpSelectedChart = chart;
            break;
        case QEvent::WhatsThis:
            if (HelpMode() && Watched == chart->viewport()) {
                YRKChartClick(chart, static_cast<QHelpEvent*>(Event)->pos());
                return true;
            }
            break;
        default:
            // Zooming looks only at viewport events, so that one action reported to both widgets
            // is not handled twice.
            if (Watched == chart->viewport() && ChartZoomEvent(chart, Event)) return true;
            break;
        }
        break;
    }
    return TFormCustomCurves::eventFilter(Watched, Event);
}
