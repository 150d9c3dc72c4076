// The operating characteristics of the control-valve main windows: the
// questions that offer to make them possible (a theoretical characteristic
// of one point, corrected points, the points sorted by their flows), the
// document's verdict, and their computation in the pressure-curves window
// with progress and cancel.
#include "windows/controlvalves/fMainCVParts.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/OffScreenPlace.h"
#include "base/forms/UPrintables.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/FFluvon.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "windows/controlvalves/UPQCharacteristics.h"
#include "windows/controlvalves/fPressureCurves.h"

#include <QCoreApplication>
#include <QRect>
#include <QScopeGuard>

#include <memory>

using MathUtil::IsAvail;

namespace CVMainParts {

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// A name the document doesn't know gives NA, so callers test availability once and needn't tell a
// missing parameter from one without a value.
Extended ValueOf(TSuperCalcModule* Document, const char* Name) {
    TCalcParameter* param = Document->CalcParameterByName(QLatin1String(Name));
    return param ? param->GetValue() : MathUtil::NA();
}

// Differs from ValueOf in reading GetCalcValue instead of GetValue. The kv comparison uses this
// one, while the count and order of the points are judged by ValueOf.
Extended CalcValueOf(TSuperCalcModule* Document, const char* Name) {
    TCalcParameter* param = Document->CalcParameterByName(QLatin1String(Name));
    return param ? param->GetCalcValue() : MathUtil::NA();
}

// The cast gives null for an unknown name as well as for an item that is no switch, and both count
// as off.
bool SwitchOn(TSuperCalcModule* Document, const char* Name) {
    auto* item = qobject_cast<TCalcSwitch*>(Document->CalcItemByName(QLatin1String(Name)));
    return item && item->GetChecked();
}

// A question with Yes, No and Cancel: a statement, an empty line, the question.
TModalResult Ask(const char* Statement, const char* Question) {
    // The two texts are translated separately and joined afterwards, so each is looked up on its
    // own. Callers treat every answer other than mrYes and mrNo as a cancel.
    return YRKComCtrls::YRKMessageDlg(Tr(Statement) + QStringLiteral("\n\n") + Tr(Question),
                                      mtConfirmation, {mbYes, mbNo, mbCancel}, 0);
}

// Whether the points' flows are out of the order Q,max > Q,norm > Q,min.
bool FlowsOutOfOrder(TSuperCalcModule* Document) {
    // The test works on the document's current values, so it has to run before SortOps, which
    // CheckForCharacteristics calls when the user agrees to a correction.
    const bool second = SwitchOn(Document, "Use2ndOp");
    const bool third = SwitchOn(Document, "Use3rdOp");
    const Extended valid = ValueOf(Document, "NoOfValidOps");
    // With both further points switched off and at most one valid point, or no count at all, there
    // is nothing to compare and the order stands.
    if (!second && !third && (!IsAvail(valid) || valid <= 1)) return false;
    // A third point without a second leaves a gap in the sequence. It counts as disorder whatever
    // the flows are.
    if (third && !second) return true;
    const Extended qm = ValueOf(Document, "qm");
    const Extended qm2 = ValueOf(Document, "qmAp2");
    const Extended qm3 = ValueOf(Document, "qmAp3");
    // With three valid points and flows of 100, 60 and 80, the third exceeds the second (80 > 60),
    // so the points are out of order although the first is the largest.
    if (IsAvail(valid) && valid > 2 && IsAvail(qm2) && IsAvail(qm3) && qm3 > qm2) return true;
    // The comparison is strict: 60 and 60 pass as ordered, 60 and 70 don't. A missing flow is no
    // proof of disorder and gives false.
    return IsAvail(valid) && valid > 1 && IsAvail(qm) && IsAvail(qm2) && qm2 > qm;
}

} // namespace

// Silent leaves out every question and message, so a silent call ends in Possible or Impossible.
// Declined and Cancelled come from the user's answers, or Declined from an optimisation switch
// that is off. ByCharIsPossible chooses which of the document's two tests gives the verdict.
TCharCheck CheckForCharacteristics(TCustomSCM3ControlValves* Document, bool Silent,
                                   bool CharIsCalculated, bool ByCharIsPossible) {
    TCustomSCM3ControlValves* scm = Document;
    if (!scm) return TCharCheck::Impossible;
    auto* optimization =
        qobject_cast<TCalcSwitch*>(scm->CalcItemByName(QStringLiteral("Optimization")));
    if (!optimization) return TCharCheck::Impossible;
    // Kept as a function, not as a stored value, because switching the optimisation and sorting
    // the points can both change the verdict between one use and the next.
    const auto possible = [scm, ByCharIsPossible] {
        return ByCharIsPossible ? scm->GetCharIsPossible() : scm->GetExtendedCharIsPossible();
    };
    // The bracket of BeginSetValues and EndSetValues belongs around every change of the switch
    // made from here, so the lambda keeps the three calls together.
    const auto setOptimization = [scm, optimization](bool On) {
        scm->BeginSetValues();
        optimization->SetChecked(On);
        scm->EndSetValues();
    };
    // The module's check runs when the verdict is negative and the switch carries no message yet.
    // That message is what the error dialog at the end displays.
    if (!possible() && optimization->GetCalcMessage().isEmpty())
        scm->MCMControlValves1()->CheckIfCharIsPossible();

    const Extended entered = ValueOf(scm, "NoOfEnteredOps");
    // Characteristics already calculated for a single point aren't questioned again. Yes sets the
    // switch and goes on to the checks below, No clears it and ends here, and Cancel leaves it as
    // it was.
    if (IsAvail(entered) && entered == 1 && !CharIsCalculated && !Silent) {
        switch (Ask("Mit nur einem Arbeitspunkt ist eine Kennlinienberechnung nicht moeglich.",
                    "Soll eine theoretische Kennlinie mit konstantem Vor- und Nachdruck "
                    "berechnet werden?")) {
        case mrYes:
            setOptimization(true);
            break;
        case mrNo:
            setOptimization(false);
            return TCharCheck::Declined;
        default:
            return TCharCheck::Cancelled;
        }
    }
    // Several points with the switch already on have been agreed to before, so this question is
    // left out. Its text depends on the verdict: a plain condition when characteristics are
    // possible, otherwise an offer to correct overwritten values.
    if (IsAvail(entered) && entered > 1 && !Silent && !optimization->GetChecked()) {
        const TModalResult answer =
            possible()
                ? Ask("Eine Kennlinienberechnung ist nur moeglich, wenn die Arbeitspunkte auf "
                      "einer statischen Systemkennlinie liegen.",
                      "Moechten Sie die Brechnung fortsetzen?")
                : Ask("Mit ueberschriebenen Ventilfaktoren oder Stoffwerten ist eine "
                      "Kennlinienberechnung nicht moeglich.",
                      "Sollen die Werte korrigiert werden, so dass die Arbeitspunkte eine "
                      "Kennlinie ergeben?");
        if (answer == mrYes)
            setOptimization(true);
        else if (answer == mrNo)
            setOptimization(false);
        else
            return TCharCheck::Cancelled;
    }
    // A No to the question above arrives here with the switch cleared. So does a document for
    // which neither question was due but whose switch is off.
    if (!Silent && !optimization->GetChecked()) return TCharCheck::Declined;
    // No is a valid answer here: the points keep their order and the verdict below decides. Yes
    // sorts them first, and possible() then judges the sorted points.
    if (!Silent && !possible() && FlowsOutOfOrder(scm)) {
        const TModalResult answer =
            Ask("Fuer eine Kennlinienberechnung muss Q,max > Q,norm > Q,min gelten.",
                "Sollen die Werte korrigiert werden, so dass die Arbeitspunkte eine Kennlinie "
                "ergeben?");
        if (answer == mrYes)
            scm->SortOps();
        else if (answer != mrNo)
            return TCharCheck::Cancelled;
    }
    if (possible()) return TCharCheck::Possible;
    if (!Silent) YRKComCtrls::YRKMessageDlg(optimization->GetCalcMessage(), mtError, {mbOK}, 0);
    return TCharCheck::Impossible;
}

// True means the calculation may go on. That is the case without a question when either value is
// missing or kv doesn't exceed kvs: a kvs of 40 with a kv of 40 passes, a kv of 41 asks.
bool KvQuestionAnswered(TCustomSCM3ControlValves* Document) {
    const Extended kvs = CalcValueOf(Document, "kvs");
    const Extended kv = CalcValueOf(Document, "kv");
    if (!IsAvail(kvs) || !IsAvail(kv) || !(kv > kvs)) return true;
    // The items are fetched in addition to the values because the message quotes their captions
    // and their display texts, as the user sees them on the pages.
    auto* kvsItem = Document->CalcItemByName(QStringLiteral("kvs"));
    auto* kvItem = Document->CalcItemByName(QStringLiteral("kv"));
    const QString message =
        Rtl::Format(
            Rtl::Translate(QStringLiteral("Das Ventil ist zu klein gewaehlt: %s (%s) < %s (%s)")),
            {kvsItem->GetShortCaption(), kvsItem->GetDisplayText(), kvItem->GetShortCaption(),
             kvItem->GetDisplayText()}) +
        QLatin1Char('\n') +
        Rtl::Translate(QStringLiteral("Moechten Sie die Kennlinien dennoch berechnen?"));
    // There is no cancel button, so everything but Yes stops the calculation.
    return YRKComCtrls::YRKMessageDlg(message, mtConfirmation, {mbYes, mbNo}, 0) == mrYes;
}

// True also covers the cases with nothing to do. False means that the user backed out, that the
// progress was cancelled or that no valid characteristic came out. Exceptions pass through to the
// caller after the cleanup.
bool ComputeCharacteristics(TCharHost& Host, bool Show, bool Print, bool Silent,
                            const TFQPrintableMeta* Meta) {
    TFormFluvonMain& window = Host.Window;
    TCustomSCM3ControlValves* scm = Host.Document;
    TFormPressureCurves* curves = Host.Curves;
    if (!scm || !curves) return true;
    TFQPrintableMeta meta = Meta ? *Meta : TFQPrintableMeta();

    // The cursor, the history setting, the window's place and the output check are read before
    // they are changed, because the guard below puts back exactly these values on every way out.
    const Qt::CursorShape cursor = CompCalcLink::ScreenCursor();
    const bool useHistory = scm->GetUseHistory();
    CompCalcLink::SetScreenCursor(Qt::WaitCursor);
    scm->SetChangeScreenCursor(false);
    scm->SetSuppressMessages(Silent);
    scm->SetUseHistory(false);
    // Visibility and geometry must be taken before MoveAway, which would otherwise leave the
    // off-screen place as the one to return to.
    const bool wasVisible = curves->isVisible();
    const QRect place = curves->geometry();
    if (!Show) OffScreenPlace::MoveAway(*curves);
    const bool checkOutput = CompCalcLink::CheckOutputParameter;
    CompCalcLink::CheckOutputParameter = false;
    // Finally the windows and the document get their state back, and the
    // document records the new state.
    auto restore = qScopeGuard([&] {
        // PutBack pairs with the MoveAway above and therefore depends on the same Show flag.
        if (!Show) OffScreenPlace::PutBack(*curves, wasVisible, place);
        CompCalcLink::CheckOutputParameter = checkOutput;
        CompCalcLink::SetScreenCursor(cursor);
        scm->SetSuppressMessages(false);
        scm->SetChangeScreenCursor(true);
        // The history setting comes back before AddToHistory runs below, so the entry is made
        // under the caller's setting and not under the temporary off.
        scm->SetUseHistory(useHistory);
        // Recording the state changes no input: the curves stay as current
        // as they are.
        Host.KeepCharIsCalculated([scm, twoPhase = Host.TwoPhase] {
            // The two-phase document records its state without DoAfterLastCalculate. The other
            // documents run that step first, with message checking switched on just for its
            // duration.
            if (twoPhase) {
                scm->AddToHistory();
                return;
            }
            scm->SetCheckingMessages(true);
            scm->DoAfterLastCalculate(true);
            scm->AddToHistory();
            scm->SetCheckingMessages(false);
        });
    });
    // Show and Print are independent, and both may be false, as when the curves are computed ahead
    // of a printout. The lambda serves the curves that were still current as well as those just
    // computed.
    const auto present = [&] {
        if (Show) {
            if (curves->isMinimized()) curves->showNormal();
            curves->ShowAndScreenPos();
        }
        if (Print) {
            // Laid out on the screen, left of it, so that the charts print
            // at their sizes; the window's visibility comes back at the end.
            if (!curves->isVisible()) {
                // Showing a window only posts its layout work to the event queue. Sending the
                // posted events here gives the charts their sizes before Print reads them.
                curves->show();
                QCoreApplication::sendPostedEvents();
            }
            curves->Print(meta);
        }
    };

    // A graphic of another type held by the window gives null and is treated as if there were
    // none.
    auto* existing = dynamic_cast<tPQCharacteristics*>(window.GetCharacteristics());
    // Curves that are still current need neither the valve question nor a calculation, which is
    // why this test comes before both.
    if (existing && window.GetCharIsCalculated()) {
        curves->SelectCharacteristic(existing, false);
        present();
        return true;
    }
    // A valve too small for the flow is calculated only when the user agrees.
    if (!Silent && !KvQuestionAnswered(scm)) return false;
    // Out-of-date characteristics are recalculated in place, silently or
    // by the user's choice, or give way to a new graphic of a new calculation.
    std::unique_ptr<tPQCharacteristics> created;
    // The raw pointer names the characteristic to compute, whoever owns it: the window for an
    // existing one, the unique pointer above for a new one.
    tPQCharacteristics* target = existing;
    if (existing) {
        curves->SelectCharacteristic(existing, false);
        if (!Silent) {
            // The dialog opens on the choice kept in the host, and the new choice is stored back
            // even when the dialog is cancelled. Index 0 overwrites the existing graphic, 1 makes
            // a new one.
            int32_t choice = Host.ItemIndex;
            const QString message =
                Rtl::Format(Tr("Die Daten der Kennlinie %s sind nicht mehr aktuell."),
                            {existing->Title()}) +
                QStringLiteral("\n\n") + Tr("Sie koennen entweder");
            const QString choices = Tr("die Grafik mit den neuen Werten ueberschreiben") +
                                    QLatin1Char('\n') + Tr("eine neue Grafik erstellen");
            const TModalResult answer = YRKComCtrls::YRKMessageDlg(
                message, mtConfirmation, {mbOK, mbCancel}, 0, choice, QString(), choices);
            Host.ItemIndex = choice;
            // OK without one of the two choices selected counts as a cancel. Nothing has been
            // calculated up to here.
            if (answer != mrOk || (choice != 0 && choice != 1)) return false;
            // A missing copy or a refused CopySCM ends the run before a new characteristic is
            // made. Clearing the target afterwards is what leads to the new one below.
            if (choice == 1) {
                TCustomSCM3ControlValves* copy = existing->SCMCopy();
                if (!copy) return false;
                copy->SetCalcMessages(window.CalcMessageContainer);
                // The old calculation keeps the copy and its characteristics;
                // the window's document becomes a new calculation.
                if (!window.CopySCM(copy, false)) return false;
                target = nullptr;
            }
        }
    }
    if (!target) {
        created = std::make_unique<tPQCharacteristics>();
        target = created.get();
    }
    // These checks come after the last question that can end the run and before the first
    // calculation. A silent run goes without them.
    if (!Silent) {
        scm->CheckAGA8insteadOfGERG();
        scm->CheckAdvancedResistorCalculation();
    }

    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    bool result = false;
    bool cancelled = false;
    try {
        {
            // The guards undo in reverse order at the end of this block: displays, progress, then
            // controls. The block therefore closes before present() shows or prints the curves.
            scm->SetControlsDisabled(true);
            auto enableControls = qScopeGuard([scm] { scm->SetControlsDisabled(false); });
            auto closeProgress = qScopeGuard([&progress] { progress.Close(); });
            progress.SetCaption(scm->Identifier() ? scm->Identifier()->GetText() : QString());
            progress.Show();
            progress.Reset(true, QStringLiteral("Kennlinien"));
            // The two-phase document needs its largest flow before its smallest.
            if (Host.TwoPhase)
                scm->CalculateQMax(false);
            else
                scm->CalculateQmin();
            progress.SetProgress(0.025L);
            // Cancel is asked for between the two flow limits and again after them, so a cancelled
            // run skips the steps that remain.
            if (!progress.Canceled()) {
                if (Host.TwoPhase)
                    scm->CalculateQmin();
                else
                    scm->CalculateQMax(false);
            }
            progress.SetProgress(0.05L);
            // A failed Init is handled like a cancel: no curves are calculated, and Valid() below
            // decides what becomes of the target.
            if (!progress.Canceled() && target->Init(scm)) {
                // The ruler, the noise and the table stay off while the
                // curves are computed.
                const bool showRuler = curves->ShowRuler();
                const bool showNoise = curves->ShowNoise();
                const bool showTable = curves->ShowTable();
                curves->SetShowRuler(false);
                curves->SetShowNoise(false);
                // The table is touched only if it was on, both here and when it is put back, while
                // the ruler and the noise are set in either case.
                if (showTable) curves->SetShowTable(false);
                auto displays = qScopeGuard([&] {
                    curves->SetShowRuler(showRuler);
                    curves->SetShowNoise(showNoise);
                    if (showTable) curves->SetShowTable(true);
                });
                target->CalculateCurves(window.GetTitle(), Silent);
                // Read after the curves are done, so a cancel during the last of them still
                // counts.
                cancelled = progress.Canceled();
                result = !cancelled;
            } else {
                cancelled = true;
            }
        }
        if (target->Valid()) {
            // An existing target is selected again with true, the one call here that passes it,
            // since its curves have just been computed anew. A new one is added to the curve
            // window before its ownership moves to the main window; the raw pointer outlives that
            // move.
            if (target == existing) {
                curves->SelectCharacteristic(existing, true);
            } else {
                curves->AddCharacteristic(target);
                window.SetCharacteristics(std::move(created));
            }
            // A cancelled run may still leave a valid characteristic. It is presented but not
            // marked as calculated, so the next call computes again.
            if (!cancelled) window.SetCharIsCalculated(true);
            present();
        } else {
            // The curve window keeps nothing of a characteristic that failed.
            if (target != existing) curves->SelectCharacteristic(nullptr, false);
            result = false;
        }
    } catch (...) {
        // Neither window keeps what fails; a new target goes with its owner.
        curves->SelectCharacteristic(nullptr, false);
        // The curve window lets go of the target while the object still exists, because the next
        // line ends the main window's hold on it.
        curves->DeleteCharacteristic(target);
        window.SetCharacteristics(nullptr);
        // The inner guards have run by now, so the progress is closed. The outer one restores the
        // windows and the document as the exception leaves.
        throw;
    }
    return result;
}

} // namespace CVMainParts
