// The curve commands of the valve database editor: the curves of a
// manufacturer fitted anew from their measured points through the regression
// document, the characteristic types of the valves classified anew, the
// measured Kv100 values, the cleaning of the measured-point table and the
// FL²/xFz check. Each command takes one undo point, so one undo takes a whole
// run back.
#include "editors/ValveDbEditor/fValveDbEditor.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Translate.h"
#include "core/database/DBScopes.h"
#include "core/database/dmValveDB.h"
#include "modules/regression/SCMRegression.h"

#include <QApplication>
#include <QDate>
#include <QPlainTextEdit>
#include <QScopeGuard>

#include <cmath>
#include <memory>

using namespace DBScopes;

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// An unavailable, infinite or NaN result becomes an empty QVariant, so RefitCurve hands the field
// no number at all instead of storing a NaN.
QVariant Defined(Extended Value) {
    return MathUtil::IsAvail(Value) && std::isfinite(double(Value)) ? QVariant(double(Value))
                                                                    : QVariant();
}

// A missing field and a null field both give Default, so a caller cannot tell them from a stored
// value equal to it.
int IntOf(TField* Field, int Default = 0) {
    return !Field || Field->IsNull() ? Default : Field->AsInteger();
}

// Null reads as 0.0 here. The comparisons further down build on that: a null tMin does not exceed
// 0.02, and a null Cvs is not positive.
double FloatOf(TField* Field) {
    return !Field || Field->IsNull() ? 0.0 : Field->AsFloat();
}

// A regression document of its own, without autosave, inactive again at its end.
class TRegressionDoc {
public:
    TRegressionDoc() : fDoc(std::make_unique<TSCMRegression>()) {
        // Autosave is suppressed before the document becomes active, so activation already runs
        // without it.
        fDoc->SetSuppressAutosave(true);
        fDoc->SetActive(true);
        fDoc->Storno();
    }
    // The document is deactivated while it still exists; the unique_ptr frees it only after this
    // body has run.
    ~TRegressionDoc() { fDoc->SetActive(false); }
    TRegressionDoc(const TRegressionDoc&) = delete;
    TRegressionDoc& operator=(const TRegressionDoc&) = delete;
    TSCMRegression& operator*() const { return *fDoc; }
    TSCMRegression* operator->() const { return fDoc.get(); }

private:
    std::unique_ptr<TSCMRegression> fDoc;
};

// The stored function type and order of a fit.
void FunctionTypeAndLevel(tRegressionType Type, Extended Level, int& FunctionType, int& PolyLevel) {
    // PolyLevel is also the highest coefficient RefitCurve stores: a spline with 9 keeps k0 to k9,
    // an exponential fit with 1 keeps k0 and k1 and gets 0 for the rest.
    switch (Type) {
    case rtPolynomial:
        FunctionType = 1;
        PolyLevel = int(std::trunc(double(Level)));
        break;
    case rtSpline:
        FunctionType = 2;
        PolyLevel = 9;
        break;
    case rtExponential:
        FunctionType = 3;
        PolyLevel = 1;
        break;
    case rtLogarithmic:
        FunctionType = 4;
        PolyLevel = 1;
        break;
    case rtPower:
        FunctionType = 5;
        PolyLevel = 1;
        break;
    default:
        // Level 0 has a consequence elsewhere: CleanMeasuredPoints deletes the measured points of
        // a curve whose PolyLevel is 0.
        FunctionType = 0;
        PolyLevel = 0;
        break;
    }
}

// The valves of a filter expression, one after the other: each found valve
// gets Write and is posted, until no valve passes the filter any more (the
// write makes it leave) or every valve was seen once.
int WriteWhereFilter(TYRKClientDataSet* Valves, const QString& Filter,
                     const std::function<void(TDataSet&)>& Write) {
    int changed = 0;
    // The bound keeps the loop finite even if Write leaves a valve inside the filter. The count
    // runs down to 0 inclusive, so 3 records allow 4 searches, the last of which normally finds
    // nothing and ends the loop.
    for (int guard = Valves->RecordCount(); guard >= 0; --guard) {
        if (!Valves->LocateViaFilter(Filter, false)) break;
        Valves->Edit();
        Write(*Valves);
        Valves->Post();
        ++changed;
    }
    return changed;
}

} // namespace


// Returns the characteristic type as the document's enumeration value; the callers in this editor
// store it one higher as CharTypeID. A CurveId above 0 is searched for, and the cursor of Curves
// then stays on the curve found. With 0 the current row is taken and the cursor does not move.
// Whatever cannot be classified comes back as ctMeasuredValues.
int TFormValveDbEditor::DetermineCharType(TClientDataSet* Curves, int CurveId) {
    const int measured = int(ctMeasuredValues);
    if (!Curves || !Curves->Active()) return measured;
    const bool filtered = Curves->Filtered();
    // The filter may be switched off below to find the curve, so its state is put back on each way
    // out, the early returns and exceptions included.
    const auto back = qScopeGuard([&] {
        if (Curves->Filtered() != filtered) Curves->SetFiltered(filtered);
    });
    if (CurveId > 0) {
        // The search first respects the active filter. Only if that was on and hid the curve is it
        // repeated without the filter; with no filter on, a second search could find nothing new.
        if (!Curves->Locate(QStringLiteral("CurveID"), CurveId)) {
            if (!filtered) return measured;
            Curves->SetFiltered(false);
            if (!Curves->Locate(QStringLiteral("CurveID"), CurveId)) return measured;
        }
    } else if (Curves->IsEmpty()) {
        return measured;
    }
    const int functionType = IntOf(Curves->FieldByName(QStringLiteral("FunctionTypeId")));
    // Just curves of type 7, the ones RefitCurve treats as characteristics, are classified, and
    // not those with function type -2 or -3.
    if (IntOf(Curves->FieldByName(QStringLiteral("CurveTypeID"))) != 7 || functionType == -2 ||
        functionType == -3)
        return measured;
    TRegressionDoc doc;
    doc->BeginSetValues();
    // EndSetValues must follow BeginSetValues even if a setter throws, hence the finally part.
    // GetCharType is asked after it, once the values are complete.
    CompCalcLink::TryFinally(
        [&] {
            doc->InputOf()->SetSwitchStatus(ioCoefficiants);
            doc->yAxisLog()->SetChecked(false);
            doc->RegressionType()->SetSwitchStatus(rtPolynomial);
            // Degree 9 takes in all ten coefficients. RefitCurve stores 0 above the fitted degree,
            // so a cubic with k4 to k9 at 0 stays the same polynomial here.
            doc->Level()->SetValue(9);
            doc->minX()->SetValue(FloatOf(Curves->FieldByName(QStringLiteral("tmin"))));
            doc->maxX()->SetValue(FloatOf(Curves->FieldByName(QStringLiteral("tmax"))));
            for (int i = 0; i < 10; ++i)
                doc->k(i)->SetValue(FloatOf(Curves->FieldByName(QStringLiteral("k%1").arg(i))));
        },
        [&] { doc->EndSetValues(); });
    return int(doc->GetCharType());
}

// Fits the current row of FOVCurve anew and writes the result back into that row. The return value
// does not say whether the fit was stored: it is true when a start point was added or a valve got
// another type, and false as well for a plain refit or a curve without points. CalcNewCurves
// counts its changes by it.
bool TFormValveDbEditor::RefitCurve(bool AddZero) {
    TClientDataSet* curves = fVDB->FOVCurve;
    TClientDataSet* points = fVDB->FOVCPoints;
    if (!curves->Active() || curves->IsEmpty()) return false;
    const int curveId = IntOf(curves->FieldByName(QStringLiteral("CurveID")));
    const int curveType = IntOf(curves->FieldByName(QStringLiteral("CurveTypeID")));
    const QVariant seriesId = curves->FieldByName(QStringLiteral("SeriesID"))->Value();
    // The measured points of the curve, earliest first.
    TClientDataSet walk;
    // The clone shares the points but has its own cursor, filter and index, so the position and
    // order of FOVCPoints are left alone.
    walk.CloneCursor(points, true);
    walk.SetFiltered(false);
    // This index puts the points of one curve next to each other, which lets the reading loop stop
    // at the first foreign CurveID.
    walk.SetIndexFieldNames(QStringLiteral("CurveID;MeasurePointID"));
    if (!walk.Locate(QStringLiteral("CurveID"), curveId)) return false;
    // Half the y of the first point is the candidate for a start point at x = 0. A first y of 0.03
    // gives 0.015, which is used as it is; 0.06 gives 0.03, which is cut to 0.02 below; 0.002
    // gives 0.001, which is too small for a start point.
    const double y0 = FloatOf(walk.FieldByName(QStringLiteral("y"))) / 2;
    const double x0 = FloatOf(walk.FieldByName(QStringLiteral("x")));
    double minX = x0, maxX = x0;
    const bool characteristic = curveType == 7;
    // When a start point is demanded but y0 is too small for one, the curve and its valves stay as
    // they are. The negated comparison also turns away a NaN.
    if (AddZero && !(y0 > 0.001)) return false;

    TRegressionDoc doc;
    bool zeroAdded = false;
    doc->BeginSetValues();
    CompCalcLink::TryFinally(
        [&] {
            doc->PreventYAxisLog()->SetChecked(characteristic);
            doc->Automatic()->SetChecked(true);
            doc->InputOf()->SetSwitchStatus(ioMeasuredValues);
            // With AddZero the start point goes in whatever x0 is. Without it, a characteristic
            // gets one only if its first point lies beyond x = 0.02, and other curve types get
            // none.
            if (y0 > 0.001 && (AddZero || (characteristic && x0 > 0.02))) {
                // The range now begins at the added point; maxX grows again with the points read
                // below.
                minX = maxX = 0;
                doc->AddMeasuredValue(0, y0 > 0.02 ? 0.02 : y0);
                zeroAdded = true;
            }
            for (; !walk.Eof(); walk.Next()) {
                // A null CurveID reads as -1, not 0, so it cannot pass for a curve with the number
                // 0.
                if (IntOf(walk.FieldByName(QStringLiteral("CurveID")), -1) != curveId) break;
                try {
                    const double x = walk.FieldByName(QStringLiteral("x"))->AsFloat();
                    const double y = walk.FieldByName(QStringLiteral("y"))->AsFloat();
                    doc->AddMeasuredValue(x, y);
                    // The limits move after the point was accepted, so a point that throws does
                    // not widen the range.
                    maxX = std::max(maxX, x);
                    minX = std::min(minX, x);
                } catch (const std::exception&) {
                    // a point that cannot be read is passed over
                }
            }
        },
        [&] {
            // The limits are known only after the loop and still have to be set before
            // EndSetValues, as part of the same batch of values.
            doc->maxX()->SetValue(maxX);
            doc->minX()->SetValue(minX);
            doc->EndSetValues();
        });

    bool changed = false;
    if (characteristic) {
        TYRKClientDataSet* valves = fVDB->FOVBase;
        TFilterKeep keep(valves);
        // Valves are looked up within the curve's own series.
        valves->SetFilter(QStringLiteral("(SeriesID = %1)").arg(seriesId.toInt()));
        valves->SetFiltered(true);
        const int typeId = int(doc->GetCharType()) + 1;
        const QDate date = QDate::currentDate();
        // Today without a time of day, so that the floor of a Modified stamp can be compared with
        // it for equality.
        const TDateTime today = Rtl::EncodeDate(date.year(), date.month(), date.day());
        // An added start point changes the curve itself, so its valves get the type and today's
        // date even where the type stays the same. A valve stamped today at 14:30 has the floor of
        // today and is skipped; should its type differ, the filter run below still sets it.
        if (zeroAdded) {
            changed = true;
            // Each valve of the curve once: those not yet changed today.
            TClientDataSet mine;
            mine.CloneCursor(valves, true);
            mine.SetFilter(QStringLiteral("Characteristic=%1").arg(curveId));
            mine.SetFiltered(true);
            for (mine.First(); !mine.Eof(); mine.Next()) {
                TField* modified = mine.FieldByName(QStringLiteral("Modified"));
                if (!modified->IsNull() && std::floor(modified->AsDateTime()) == today) continue;
                mine.Edit();
                mine.FieldByName(QStringLiteral("CharTypeID"))->SetAsInteger(typeId);
                modified->SetAsDateTime(today);
                mine.Post();
            }
        }
        // Setting CharTypeID makes the valve fail the second condition, so each search finds the
        // next one. Valves that already have the type keep their Modified date.
        if (WriteWhereFilter(valves,
                             QStringLiteral("Characteristic=%1 and not (CharTypeID=%2)")
                                 .arg(curveId)
                                 .arg(typeId),
                             [&](TDataSet& V) {
                                 V.FieldByName(QStringLiteral("CharTypeID"))->SetAsInteger(typeId);
                                 V.FieldByName(QStringLiteral("Modified"))->SetAsDateTime(today);
                             }) > 0)
            changed = true;
    }

    int functionType = 0, level = 0;
    // Type, level and log axis are read back from the document, since the fit ran with Automatic
    // checked and may differ from what the curve had stored.
    FunctionTypeAndLevel(tRegressionType(doc->RegressionType()->GetSwitchStatus()),
                         doc->Level()->GetValue(), functionType, level);
    const bool logY = doc->yAxisLog()->GetChecked();
    try {
        curves->Edit();
        const auto set = [curves](const QString& Field, const QVariant& Value) {
            curves->FieldByName(Field)->SetValue(Value);
        };
        set(QStringLiteral("CurveID"), curveId);
        set(QStringLiteral("FunctionTypeID"), functionType);
        set(QStringLiteral("SeriesID"), seriesId);
        set(QStringLiteral("tMin"), Defined(doc->minX()->GetValue()));
        set(QStringLiteral("CurveTypeID"), curveType);
        set(QStringLiteral("tmax"), Defined(doc->maxX()->GetValue()));
        // All ten coefficients are written, so none of the previous fit survives. With level 3, k0
        // to k3 come from the document and k4 to k9 become 0; a coefficient within the level that
        // is unavailable is stored as null.
        for (int i = 0; i < 10; ++i)
            set(QStringLiteral("k%1").arg(i),
                i <= level ? Defined(doc->k(i)->GetValue()) : QVariant(0.0));
        set(QStringLiteral("PolyLevel"), level);
        set(QStringLiteral("Ylog"), logY);
        set(QStringLiteral("MeanError"), Defined(doc->AvDeviation()->GetValue()));
        set(QStringLiteral("MaxError"), Defined(doc->MaxDeviation()->GetValue()));
        curves->Post();
    } catch (...) {
        // A failed write must not leave the row in edit state. The exception goes on to
        // CalcNewCurves, which does not catch it, so the run ends there.
        if (curves->State() != dsBrowse) curves->Cancel();
        throw;
    }
    return changed;
}

void TFormValveDbEditor::CalcNewCurves(bool AddZero) {
    if (YRKComCtrls::YRKMessageDlg(AddZero ? T(u"Alle Kennlinien des Herstellers neu berechnen?")
                                           : T(u"Alle Kurven des Herstellers neu berechnen?"),
                                   mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
        return;
    AddUndoPoint(false, (AddZero ? ActionRecalculateChars : ActionCalcNewCurves)->text());
    TClientDataSet* curves = fVDB->FOVCurve;
    TClientDataSet* series = fVDB->FOVSeries;
    TFilterKeep keepCurves(curves);
    TFilterKeep keepSeries(series);
    const int man = fManId;
    fStopp = false;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    const QString title = AddZero ? T(u"Kennlinien neu berechnen") : T(u"Kurven neu berechnen");
    progress.Reset(true, title);
    // Declared after the two filter keepers, so it runs before them, and it closes the progress
    // window on an early return or exception too.
    const auto finish = qScopeGuard([&] {
        AddLog(QString());
        progress.Close();
    });
    AddLog(CurrentManufacturerName() + QStringLiteral(" - ") + title);
    if (man <= 0) return;
    progress.Show();
    series->SetFilter(QStringLiteral("ManufacturerID=%1").arg(man));
    series->SetFiltered(true);
    curves->SetFiltered(true);
    const int seriesCount = series->RecordCount();
    int seriesDone = 0;
    for (series->First(); !series->Eof() && !fStopp; series->Next(), ++seriesDone) {
        const QString name = series->FieldByName(QStringLiteral("SeriesName"))->AsString();
        progress.SetCaption(Rtl::Format(T(u"Baureihe: %s"), {name}));
        QString filter = QStringLiteral("SeriesID=%1")
                             .arg(series->FieldByName(QStringLiteral("SeriesID"))->AsInteger());
        // The curve filter is built anew for each series, for example SeriesID=12 and
        // CurveTypeId=7.
        if (AddZero) filter += QStringLiteral(" and CurveTypeId=7");
        curves->SetFilter(filter);
        curves->SetFiltered(true);
        const int curveCount = curves->RecordCount();
        int curvesDone = 0, changes = 0;
        // RefitCurve posts into the row this loop stands on. It writes the same CurveID, SeriesID
        // and CurveTypeID back, so the row stays inside the filter and Next continues from it.
        for (curves->First(); !curves->Eof(); curves->Next()) {
            const bool refit =
                !AddZero || FloatOf(curves->FieldByName(QStringLiteral("tMin"))) > 0.02;
            if (refit && RefitCurve(AddZero)) ++changes;
            ++curvesDone;
            // Finished series plus the finished share of the current one: with 4 series, one done
            // and 3 of 6 curves of the second done, this is (1 + 0.5) / 4 = 0.375. The max keeps
            // an empty table from dividing by zero.
            progress.SetProgress(
                (Extended(seriesDone) + Extended(curvesDone) / Extended(std::max(1, curveCount))) /
                Extended(std::max(1, seriesCount)));
            if (progress.Canceled()) {
                // The break leaves only the curves of this series; fStopp ends the loop over the
                // series. Curves already fitted stay written until the user takes the undo point
                // back.
                fStopp = true;
                break;
            }
        }
        if (AddZero && changes > 0)
            AddLog(Rtl::Format(T(u"In der Baureihe %s wurden %d von %d Kennlininen geaendert"),
                               {name, changes, curveCount}));
    }
}

// Classifies each characteristic from its stored coefficients, without a new fit, and writes the
// type into the valves that use it. It covers the whole database, not just the current
// manufacturer, and leaves Modified alone.
void TFormValveDbEditor::RenameCharacteristics() {
    if (YRKComCtrls::YRKMessageDlg(T(u"Alle Kennlinien neu benennen?"), mtConfirmation,
                                   {mbYes, mbNo}, 0) == mrNo)
        return;
    RememberSelection();
    AddUndoPoint(false, ActionCharName->text());
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    const QString title = T(u"Kennlinien neu benennen");
    progress.Reset(true, title);
    progress.Show();
    fStopp = false;
    cdsBaseClone->DisableControls();
    TClientDataSet* curves = fVDB->FOVCurve;
    TYRKClientDataSet* valves = fVDB->FOVBase;
    const QString curveOrder = curves->IndexFieldNames();
    TFilterKeep keepCurves(curves);
    TFilterKeep keepValves(valves);
    // Puts back what the run changes: the index order of the curves, the controls disabled above
    // and the selection remembered at the start. It must also run after a cancel or an exception,
    // or the clone's controls would stay disabled.
    const auto finish = qScopeGuard([&] {
        curves->SetIndexFieldNames(curveOrder);
        cdsManufacturerClone->First();
        cdsBaseClone->EnableControls();
        RestoreSelection();
        progress.Close();
        ValveGridModel->Refresh();
    });
    curves->SetFilter(QStringLiteral("CurveTypeID = 7 and CurveID>0"));
    curves->SetFiltered(true);
    curves->SetIndexFieldNames(QStringLiteral("SeriesID;CurveID"));
    // Without this, valves outside the filter currently set would keep their old type.
    valves->SetFiltered(false);
    const int count = curves->RecordCount();
    int done = 0;
    for (curves->First(); !curves->Eof(); curves->Next()) {
        ++done;
        progress.SetCaption(title + QStringLiteral(" - %1(%2)").arg(done).arg(count));
        progress.SetProgress(Extended(done) / Extended(std::max(1, count)));
        const int curveId = IntOf(curves->FieldByName(QStringLiteral("CurveID")));
        // Passing 0 classifies the row the loop stands on. DetermineCharType then neither searches
        // nor moves the cursor the loop depends on. The + 1 is the same offset RefitCurve uses.
        const int typeId = DetermineCharType(curves, 0) + 1;
        WriteWhereFilter(
            valves,
            QStringLiteral("Characteristic=%1 and not (CharTypeID=%2)").arg(curveId).arg(typeId),
            [typeId](TDataSet& V) {
                V.FieldByName(QStringLiteral("CharTypeID"))->SetAsInteger(typeId);
            });
        // Handles pending events, so a click on Cancel can arrive before it is asked for.
        QCoreApplication::processEvents();
        if (progress.Canceled()) {
            fStopp = true;
            break;
        }
    }
}

// Replaces kv100m by Cvs in valves of the current manufacturer where kv100m merely repeats KVS.
// Without a manufacturer it returns before an undo point is taken.
void TFormValveDbEditor::SetMeasuredKv100() {
    const int man = fManId;
    if (man <= 0) return;
    RememberSelection();
    AddUndoPoint(false, ActionClearCV100->text());
    cdsBaseClone->DisableControls();
    fStopp = false;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(true, ActionClearCV100->text());
    progress.Show();
    TClientDataSet* series = fVDB->FOVSeries;
    TYRKClientDataSet* valves = fVDB->FOVBase;
    TFilterKeep keepSeries(series);
    TFilterKeep keepValves(valves);
    const auto finish = qScopeGuard([&] {
        progress.Close();
        RestoreSelection();
        cdsBaseClone->EnableControls();
        ValveGridModel->Refresh();
    });
    series->SetFilter(QStringLiteral("ManufacturerID=%1").arg(man));
    series->SetFiltered(true);
    valves->SetFiltered(true);
    const int count = series->RecordCount();
    int done = 0;
    for (series->First(); !series->Eof() && !fStopp; series->Next()) {
        progress.SetCaption(Rtl::Format(
            T(u"Baureihe: %s"), {series->FieldByName(QStringLiteral("SeriesName"))->AsString()}));
        valves->SetFilter(QStringLiteral("SeriesID=%1")
                              .arg(series->FieldByName(QStringLiteral("SeriesID"))->AsInteger()));
        valves->SetFiltered(true);
        for (valves->First(); !valves->Eof(); valves->Next()) {
            const double cvs = FloatOf(valves->FieldByName(QStringLiteral("Cvs")));
            const double kv100m = FloatOf(valves->FieldByName(QStringLiteral("kv100m")));
            const double kvs = FloatOf(valves->FieldByName(QStringLiteral("KVS")));
            // With Cvs 95, KVS 100 and kv100m 100, kv100m becomes 95; a kv100m of 98 differs from
            // KVS and is kept. A KVS that is null or 0 does not protect kv100m. Null reads as 0,
            // so a valve without Cvs or kv100m is passed over.
            if (cvs > 0 && kv100m > 0 && kv100m != cvs && (kv100m == kvs || kvs == 0)) {
                try {
                    valves->Edit();
                    valves->FieldByName(QStringLiteral("kv100m"))->SetAsFloat(cvs);
                    valves->Post();
                } catch (const std::exception&) {
                    // A valve that cannot be written is given up, and the loop goes on with the
                    // next one.
                    if (valves->State() != dsBrowse) valves->Cancel();
                }
            }
            if (progress.Canceled()) {
                fStopp = true;
                break;
            }
        }
        progress.SetProgress(Extended(++done) / Extended(std::max(1, count)));
    }
}

// Deletes the measured points whose curve does not exist or has no fitted order. Points and curves
// are both walked in the order of CurveID, so one forward pass over each is enough.
void TFormValveDbEditor::CleanMeasuredPoints() {
    RememberSelection();
    AddUndoPoint(false, ActionDelNotUsedPoints->text());
    TClientDataSet* curves = fVDB->FOVCurve;
    TClientDataSet* points = fVDB->FOVCPoints;
    const bool curvesFiltered = curves->Filtered();
    const QString curveOrder = curves->IndexFieldNames();
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    const auto finish = qScopeGuard([&] {
        progress.Close();
        curves->SetFiltered(curvesFiltered);
        curves->SetIndexFieldNames(curveOrder);
        RestoreSelection();
    });
    curves->SetIndexFieldNames(QStringLiteral("CurveID"));
    // The curves must be unfiltered: one hidden by a filter would count as missing and lose its
    // points.
    curves->SetFiltered(false);
    TClientDataSet walk;
    walk.CloneCursor(points, true);
    walk.SetFiltered(false);
    walk.SetIndexFieldNames(QStringLiteral("CurveID;MeasurePointID"));
    walk.First();
    curves->First();
    // Taken before the deletions, because the count shrinks while seen goes on rising.
    const int count = walk.RecordCount();
    fStopp = false;
    progress.Reset(true, ActionDelNotUsedPoints->text());
    progress.Show();
    // Lower than any ordinary CurveID, so the first point opens a group.
    int previous = std::numeric_limits<int>::min();
    bool deleting = false;
    int deleted = 0, seen = 0;
    // Reports the group that has just ended, so it must run before previous and deleted are reset,
    // and once more after the loop for the last group.
    const auto logDeleted = [&] {
        if (deleted > 0)
            AddLog(QStringLiteral("CurveID: %1; measured values: %2").arg(previous).arg(deleted));
    };
    while (!walk.Eof()) {
        const int id = IntOf(walk.FieldByName(QStringLiteral("CurveID")));
        // The decision falls once per curve, at its first point. With points of curves 3, 3 and 5
        // and curves 4 and 5 in the table, id 3 moves the curve cursor to 4 and both points go; id
        // 5 moves it to 5, where PolyLevel decides.
        if (id > previous) {
            logDeleted();
            previous = id;
            deleted = 0;
            while (!curves->Eof() && IntOf(curves->FieldByName(QStringLiteral("CurveID"))) < id)
                curves->Next();
            const bool found =
                !curves->Eof() && IntOf(curves->FieldByName(QStringLiteral("CurveID"))) == id;
            // A null PolyLevel reads as 0, so the points of such a curve are deleted too.
            deleting = !found || IntOf(curves->FieldByName(QStringLiteral("PolyLevel"))) == 0;
            if (found && deleting) {
                try {
                    curves->Edit();
                    // The curve stays without its points and gets the range 0 to 1 in place of the
                    // old limits.
                    curves->FieldByName(QStringLiteral("tMin"))->SetAsFloat(0);
                    curves->FieldByName(QStringLiteral("tmax"))->SetAsFloat(1);
                    curves->Post();
                } catch (const std::exception&) {
                    if (curves->State() != dsBrowse) curves->Cancel();
                }
            }
        }
        if (deleting) {
            // Delete leaves the cursor on the following record; an additional Next would skip a
            // point.
            walk.Delete();
            ++deleted;
        } else {
            walk.Next();
        }
        if (++seen % 50 == 0) {
            progress.SetProgress(Extended(seen) / Extended(std::max(1, count)));
            if (progress.Canceled()) {
                fStopp = true;
                break;
            }
        }
    }
    logDeleted();
}

// Works in two passes over all valves: the first empties Valid, the second writes "I" where the
// check fails. After a complete run an empty Valid therefore means the valve passed.
void TFormValveDbEditor::CheckAllFL2Xfz() {
    RememberSelection();
    AddUndoPoint(false, ActionProoveFl2Xfz->text());
    TYRKClientDataSet* valves = fVDB->FOVBase;
    TClientDataSet* curves = fVDB->FOVCurve;
    TFilterKeep keepValves(valves);
    const bool curvesFiltered = curves->Filtered();
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(true, T(u"FL > xFz pruefen"));
    progress.Show();
    cdsBaseClone->DisableControls();
    const auto finish = qScopeGuard([&] {
        curves->SetFiltered(curvesFiltered);
        cdsBaseClone->EnableControls();
        RestoreSelection();
        progress.Close();
        ValveGridModel->Refresh();
    });
    valves->SetFiltered(false);
    const int count = valves->RecordCount();
    // The first pass counts 1 step per valve and the second 10. With 200 valves that is 2200
    // steps, and the bar stands at 200 / 2200, about 9 %, when the second pass begins.
    const Extended steps = Extended(std::max(1, count)) * 11;
    int step = 0;
    fStopp = false;
    // The curves are not touched; their views wait until the loop is done.
    curves->DisableControls();
    {
        const auto on = qScopeGuard([curves] { curves->EnableControls(); });
        progress.SetCaption(T(u"Valid-Eintraege loeschen"));
        for (valves->First(); !valves->Eof(); valves->Next()) {
            TField* valid = valves->FieldByName(QStringLiteral("Valid"));
            // Valves without an entry are not posted needlessly.
            if (!valid->AsString().isEmpty()) {
                valves->Edit();
                valid->Clear();
                valves->Post();
            }
            progress.SetProgress(Extended(++step) / steps);
            if (progress.Canceled()) {
                fStopp = true;
                break;
            }
        }
    }
    // After a cancel in the first pass no valve is checked, and the entries emptied so far stay
    // empty. The inner guard has already enabled the curves' controls.
    if (fStopp) return;
    progress.SetCaption(T(u"FL > xFz pruefen"));
    // The valves now come from all series, so a filter on the curves must not hide any of them
    // during the check.
    curves->SetFiltered(false);
    for (valves->First(); !valves->Eof(); valves->Next()) {
        if (!fVDB->CheckFL2Xfz(0)) {
            valves->Edit();
            valves->FieldByName(QStringLiteral("Valid"))->SetAsString(QStringLiteral("I"));
            valves->Post();
        }
        step += 10;
        progress.SetProgress(Extended(step) / steps);
        if (progress.Canceled()) {
            fStopp = true;
            break;
        }
    }
}
