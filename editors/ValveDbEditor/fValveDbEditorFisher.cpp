// The valve database editor's link to the valve maker's product
// database: the viewer of a valve's maker data and the linking run, which
// finds for every reference line of the maker's product lines the valve of
// the mapped series through the valve selection window and writes the
// reference, the line number and the maker's Cv into it.
#include "editors/ValveDbEditor/fValveDbEditor.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/database/DBScopes.h"
#include "core/database/dmValveDB.h"
#include "editors/ValveDbEditor/dmFisher.h"
#include "editors/ValveDbEditor/fFisherProductLine.h"
#include "editors/ValveDbEditor/fFisherValveDB.h"
#include "modules/controlvalves/fControlValve4.h"

#include <QAction>
#include <QScopeGuard>

#include <cmath>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// Upper and lower case do not matter, so differently written attribute names of the maker still
// match.
bool SameText(const QString& A, const char* B) {
    return A.compare(QLatin1String(B), Qt::CaseInsensitive) == 0;
}

// A stored difference of 5 % in Cv is not exactly 5 % once the values went
// through the Kv factor: the limit allows for the last bits.
constexpr Extended cCvTolerance = 0.05L * (1 + 1e-12L);

// One run of the link: its options, the selection window and the texts of
// the reference line being linked.
class TFisherLinkRun {
public:
    TFisherLinkRun(TFormValveDbEditor& Window, TDataModuleFisherDB& Data, bool Automatic,
                   bool Unreferenced, bool MultipleReferences, bool SkipMetric)
        : fWindow(Window), fData(Data), fAutomatic(Automatic), fUnreferenced(Unreferenced),
          fMultipleReferences(MultipleReferences), fSkipMetric(SkipMetric),
          fProgress(FormProgressLink::Progress()), fDialog(&Window) {}

    TFormControlValveDataBaseAdv& Dialog() { return fDialog; }
    void LinkProductLine(int ProductLineId, const QString& ProductLine, const QString& Maker,
                         const QString& Series);

private:
    // Collects one reference line from several attribute rows. LinkProductLine reuses the same
    // object, so Size and Trim carry over to the next line, while Port and Travel start empty.
    struct TLine {
        int Ref = 0;
        int Line = 0;
        QString Size, Trim, Port, Travel, Common;
    };
    void LinkLine(const TLine& Line, const QString& ProductLine, const QString& Maker,
                  const QString& Series);
    int CountCandidates(int SeriesTolerance);
    void LinkValve(int ValveId);
    bool HeldByAValve() const;
    void NotAssigned();
    void Log(const QString& Line) { fWindow.AddLog(Line); }
    TModalResult Ask(const QString& Text) {
        return YRKComCtrls::YRKMessageDlg(Text, mtConfirmation, mbYesNo, 0);
    }

    // Window and data module are held by reference and must outlive the run; LinkFisherDB keeps
    // the run as a local object for that time.
    TFormValveDbEditor& fWindow;
    TDataModuleFisherDB& fData;
    bool fAutomatic;
    bool fUnreferenced;
    bool fMultipleReferences;
    bool fSkipMetric;
    FormProgressLink::IProgress& fProgress;
    // One window serves all lines of the run and keeps its filters between them, so LinkLine and
    // CountCandidates set the filters anew for each search.
    TFormControlValveDataBaseAdv fDialog;
    // The line being linked: reference and line as texts, the reference,
    // series and valve texts, the maker's Cv and the sizes in millimetres.
    QString fR, fL, fRT, fST, fVT, fTrim;
    Extended fCv = 0;
    // Port and travel may be unavailable when the maker's text gives no size; LinkValve then
    // leaves the field alone.
    Extended fPort = 0;
    Extended fTravel = 0;
};

// Folds the attribute rows of a product line into reference lines and hands each to LinkLine. The
// rows must arrive grouped by reference and line number, because a line counts as finished as soon
// as the next row shows another number.
void TFisherLinkRun::LinkProductLine(int ProductLineId, const QString& ProductLine,
                                     const QString& Maker, const QString& Series) {
    Log(QString());
    Log(ProductLine + QStringLiteral(" -> ") + Maker + QStringLiteral(", ") + Series);
    const std::vector<TDataModuleFisherDB::TAttributeRow>& rows =
        fData.ReferenceRows(ProductLineId);
    TLine line;
    QStringList common;
    // A cancel is noticed between rows; lines linked until then stay linked.
    for (std::size_t i = 0; i < rows.size() && !fProgress.Canceled(); ++i) {
        const TDataModuleFisherDB::TAttributeRow& r = rows[i];
        const QString& name = r.AttributeName;
        // Rows with line number 0 apply to the whole reference: size and trim preset its lines,
        // and other values are gathered in common, whose text LinkLine searches for hints such as
        // "Linear" or "Soft Seat".
        if (r.LineNum == 0) {
            if (SameText(name, "Valve Size"))
                line.Size = r.AttrValue;
            else if (SameText(name, "Trim Level") || SameText(name, "Trim"))
                line.Trim = r.AttrValue;
            else
                common << r.AttrValue;
        } else if (SameText(name, "Valve Size")) {
            line.Size = r.AttrValue;
        } else if (SameText(name, "Port Diameter") || SameText(name, "Port Size")) {
            line.Port = r.AttrValue;
        } else if (SameText(name, "Travel")) {
            line.Travel = r.AttrValue;
        } else if (SameText(name, "Trim Level")) {
            line.Trim = r.AttrValue;
        }
        const bool lastOfReference =
            i + 1 == rows.size() || rows[i + 1].ReferenceNum != r.ReferenceNum;
        if (!lastOfReference && rows[i + 1].LineNum == r.LineNum) continue;
        line.Ref = r.ReferenceNum;
        line.Line = r.LineNum;
        line.Common = common.join(u',');
        // A size text containing "DN" counts as metric; the test is case-sensitive.
        if (!(fSkipMetric && line.Size.contains(QLatin1String("DN"))))
            LinkLine(line, ProductLine, Maker, Series);
        // Size and trim level hold until a later row names them again.
        line.Port.clear();
        line.Travel.clear();
        // The common values belong to one reference and must not show up in the texts of the next.
        if (lastOfReference) common.clear();
    }
}

// Sets up the selection window for one reference line, counts the matching valves and links the
// valve if exactly one is left. Otherwise the user chooses in a manual run, while an automatic run
// moves on.
void TFisherLinkRun::LinkLine(const TLine& Line, const QString& ProductLine, const QString& Maker,
                              const QString& Series) {
    if (Line.Size.isEmpty()) return;
    fProgress.SetCaption(T(u"Abgleich der Fisher-Datenbank") + u'\n' + ProductLine);
    // The Cv at the widest opening that has one.
    const std::vector<TDataModuleFisherDB::TCoefficientRow> openings =
        fData.Coefficients(Line.Ref, Line.Line);
    Extended cv = 0;
    // Walks back from the last opening to the first one with a positive Cv: if the last row has 0
    // and the one before it 85, then 85 is taken.
    for (auto it = openings.rbegin(); it != openings.rend(); ++it) {
        if (fProgress.Canceled()) return;
        if (it->CvValveCoefficient > 0) {
            cv = it->CvValveCoefficient;
            break;
        }
    }
    // Without a Cv there is nothing to store, and LinkValve divides by the value derived from it.
    if (!(cv > 0)) return;

    // From here on the fields describe this line; CountCandidates, NotAssigned and LinkValve read
    // them instead of taking parameters.
    fCv = cv;
    const Extended size = fData.GetValueOfSize(Line.Size);
    fPort = fData.GetValueOfSize(Line.Port);
    fTravel = fData.GetValueOfSize(Line.Travel);
    fR = QString::number(Line.Ref);
    fL = QString::number(Line.Line);
    fRT = u'(' + fR + QStringLiteral(", ") + fL + u')';
    fST = Series + QStringLiteral(", ") + Line.Common;
    fVT = Rtl::Format(QStringLiteral("%s, CV: %s, Port: %s, Travel: %s"),
                      {Line.Size,
                       Rtl::FloatToStrF(MathUtil::RoundSignificant(cv, 4), ffGeneral, 5, 0),
                       Line.Port, Line.Travel});
    if (!Line.Trim.isEmpty()) fVT = Rtl::Format(QStringLiteral("%s, %s"), {fVT, Line.Trim});
    fTrim = Line.Trim;

    TFormControlValveDataBaseAdv& d = fDialog;
    d.SetHideManufacturer(false);
    d.SetPreferCv(true);
    d.SetPreferANSI(true);
    d.SetSCM(nullptr);
    d.SetVManufacturer(Maker);
    d.SetFManufacturer(true);
    d.SetVSeries(Series);
    d.SetFSeries(true);
    d.SetVSeriesAccuracy(0);
    d.SetVSize(size);
    // The size filter is switched on only when the size text gave a number.
    d.SetFSize(MathUtil::IsAvail(size));
    d.SetVSizeAccuracy(0);
    d.SetVSeat(fPort);
    d.SetFSeat(true);
    d.SetVStroke(fTravel);
    d.SetFStroke(true);
    // The maker's Cv is compared with the valve's when it is linked: the
    // Kvs filter stays off, or a valve whose Cv differs could never be met.
    d.SetVKvsAccuracy(0);
    d.SetVKvs(cv / dmValveDB::cCvFactor);
    d.SetFChar(false);
    d.SetFHardClass(false);
    d.SetFDescription(false);
    d.SetUnreferenced(fUnreferenced);
    d.setWindowTitle(Maker + u' ' + fRT + QStringLiteral(": ") + fST + QStringLiteral(", ") + fVT);
    fProgress.SetCaption(fST + u'\n' + fVT + u'\n' + fRT);

    int count = CountCandidates(0);
    // First the series name must match exactly as entered, with accuracy 0; only when that finds
    // no valve is the search repeated with 2.
    if (count < 1) count = CountCandidates(2);
    // A single match is linked without a selection dialog, in a manual run as well. SelValveId
    // belongs to the latest InitDialog call, so no search may come between counting and linking.
    if (count == 1) {
        LinkValve(d.SelValveId());
        return;
    }
    // An automatic run logs a line without a match; a line with several matches is passed over
    // without an entry.
    if (fAutomatic) {
        if (count == 0) NotAssigned();
        return;
    }
    // In a manual run the window stays closed when there is no candidate and either multiple
    // references are allowed, or unreferenced valves are wanted and a valve already holds this
    // line.
    if (count <= 0 && (fMultipleReferences || (fUnreferenced && HeldByAValve()))) return;
    if (fWindow.ExecuteRecordDialog(d) == mrOk)
        LinkValve(d.SelValveId());
    else
        NotAssigned();
}

// Counts the valves matching the current line and leaves the window filtered accordingly, so that
// LinkLine can take over its single valve or show the user the narrowed list.
int TFisherLinkRun::CountCandidates(int SeriesTolerance) {
    TFormControlValveDataBaseAdv& d = fDialog;
    // An earlier line or the first search may have switched these filters off or on, so each count
    // begins from the same state.
    d.SetFSeat(true);
    d.SetFStroke(true);
    d.SetFChar(false);
    d.SetFHardClass(false);
    d.SetFDescription(false);
    d.SetVSeriesAccuracy(SeriesTolerance);
    int count = d.InitDialog();
    // Each narrowing that leaves no valve is dropped again.
    const auto narrow = [&](const std::function<void(bool)>& Filter) {
        Filter(true);
        count = d.InitDialog();
        if (count == 0) {
            Filter(false);
            count = d.InitDialog();
        }
    };
    if (count > 1) {
        // Stays -1 when the text names no characteristic; the filter is then not tried.
        int characteristic = -1;
        if (fST.contains(QLatin1String("Linear")))
            characteristic = 1;
        else if (fST.contains(QLatin1String("Equal Perce")) ||
                 fST.contains(QLatin1String("Eq Pct")))
            characteristic = 0;
        if (characteristic >= 0) {
            d.SetVChar(characteristic);
            narrow([&](bool On) { d.SetFChar(On); });
        }
    }
    if (count > 1) {
        int tightness = -1;
        if (fST.contains(QLatin1String("Soft Seat")))
            tightness = 3;
        else if (fST.contains(QLatin1String("Metal Seat")))
            tightness = 0;
        if (tightness >= 0) {
            d.SetVHardClass(tightness);
            narrow([&](bool On) { d.SetFHardClass(On); });
        }
    }
    // In a manual run the dimensions are relaxed step by step, first the travel, then the port, so
    // that the user gets something to choose from. An automatic run does not do this, as a valve
    // of other dimensions could be linked unasked.
    if (!fAutomatic && count == 0) {
        d.SetFStroke(false);
        count = d.InitDialog();
        if (count == 0) {
            d.SetFSeat(false);
            count = d.InitDialog();
        }
    }
    QString direction;
    if (fST.contains(QLatin1String("Forward")))
        direction = QStringLiteral("%for%");
    else if (fST.contains(QLatin1String("Revers")))
        direction = QStringLiteral("%rev%");
    // Unlike the two narrowings above, this one and the trim level are also tried when the count
    // is already 1 or 0.
    if (!direction.isEmpty()) {
        d.SetVDescription(direction);
        narrow([&](bool On) { d.SetFDescription(On); });
    }
    if (!fTrim.isEmpty()) {
        // There is one description filter, so the trim level takes the place of the direction
        // pattern. A trim level "Whisper" would search for "%Whisper%".
        d.SetVDescription(u'%' + fTrim + u'%');
        narrow([&](bool On) { d.SetFDescription(On); });
    }
    return count;
}

// Looks for a valve that already carries this reference and line number. The search can move the
// cursor of cdsBaseFisher, so it must not come between choosing a row and editing it.
bool TFisherLinkRun::HeldByAValve() const {
    return fData.cdsBaseFisher->Locate(QStringLiteral("Ref1;Ref2"), QVariantList{fR, fL});
}

void TFisherLinkRun::NotAssigned() {
    // A line some valve already holds is not reported as missing.
    if (HeldByAValve()) return;
    Log(Rtl::Format(T(u"Ventil %s konnte nicht zugeordnet werden: %s"),
                    {fRT + u' ' + fST + QStringLiteral(", ") + fVT,
                     QStringLiteral("Ventil nicht in der Fluvon Datenbank vorhanden")}));
}

// Writes reference, line number and Cv into the valve, then compares Cvs, port and travel. All of
// it happens in a single edit, which is posted as a whole or cancelled as a whole.
void TFisherLinkRun::LinkValve(int ValveId) {
    TClientDataSet* valve = fData.cdsBaseFisher;
    const QString texts = fRT + u' ' + fST + QStringLiteral(", ") + fVT;
    // A refusal means that the valve is already linked. A manual run logs which reference it
    // holds; an automatic run passes on silently.
    if (!fData.CheckReference(ValveId, fR, fL)) {
        if (!fAutomatic) {
            QString held;
            if (valve->Active() && valve->Locate(QStringLiteral("VALVEID"), ValveId))
                held = valve->FieldByName(QStringLiteral("Ref1"))->AsString() +
                       QStringLiteral(", ") +
                       valve->FieldByName(QStringLiteral("Ref2"))->AsString();
            Log(Rtl::Format(T(u"Ventil %s bereits verlinkt mit ValveId %s (%s)"),
                            {texts, QString::number(ValveId), held}));
        }
        return;
    }
    const QString notAssigned = T(u"Ventil %s konnte nicht zugeordnet werden: %s");
    const QString differ = T(u"Die Werte fuer %s sind unterschiedlich (Alt: %s, Neu: %s).");
    const QString overwrite = T(u"Moechten Sie den alten Wert ueberschreiben?");
    const Extended f = dmValveDB::cCvFactor;
    try {
        // Edits the row on which cdsBaseFisher stands after CheckReference; moving the cursor in
        // between would write into another valve.
        valve->Edit();
        // The maker's Cv, rounded to five significant digits, is converted to the Kv the table
        // stores; the messages multiply by f again to show Cv.
        const Extended k = MathUtil::RoundSignificant(fCv, 5) / f;
        valve->FieldByName(QStringLiteral("Ref1"))->SetAsString(fR);
        valve->FieldByName(QStringLiteral("Ref2"))->SetAsString(fL);
        valve->FieldByName(QStringLiteral("kv100m"))->SetAsFloat(double(k));
        bool link = true;
        TField* cvs = valve->FieldByName(QStringLiteral("Cvs"));
        const Extended old = cvs->IsNull() ? 0 : cvs->AsExtended();
        // The difference is taken relative to the new value: with a new Cv of 100, an old one of
        // 96 passes with 4 % and one of 94 fails with 6 %. An empty Cvs counts as 0, which is 100
        // % off and thus different. The negated comparison also treats a NaN as different.
        if (!(std::fabs(double(old - k)) / double(k) <= double(cCvTolerance))) {
            const QString message = Rtl::Format(
                differ, {QStringLiteral("Cv"), Rtl::FloatToStr(old * f), Rtl::FloatToStr(k * f)});
            if (fAutomatic) {
                Log(Rtl::Format(
                    notAssigned,
                    {texts + QStringLiteral(", ") + QString::number(ValveId), message}));
                // The reference and kv100m set above are not kept: with link false the edit ends
                // in Cancel.
                link = false;
            } else if (Ask(message + u'\n' + overwrite) == mrYes) {
                cvs->SetAsFloat(double(k));
            } else {
                link = false;
            }
        }
        // Port and travel: an empty value is filled, another one offered.
        const auto dimension = [&](const char* Field, const char* Name, Extended Value) {
            // Once the link has been given up, the user is not asked about port and travel any
            // more.
            if (!link || MathUtil::IsNA(Value)) return;
            TField* field = valve->FieldByName(QLatin1String(Field));
            if (field->IsNull() || field->AsFloat() == 0) {
                field->SetAsFloat(double(Value));
                return;
            }
            const Extended old = field->AsExtended();
            // Values equal to two significant digits count as the same: 47.6 and 48.4 both round
            // to 48, so no question is asked.
            if (MathUtil::RoundSignificant(old, 2) == MathUtil::RoundSignificant(Value, 2)) return;
            // In an automatic run a differing dimension stays as it is and does not prevent the
            // link.
            if (fAutomatic) return;
            const QString message = Rtl::Format(
                differ, {QString::fromLatin1(Name), Rtl::FloatToStr(old), Rtl::FloatToStr(Value)});
            if (Ask(message + u'\n' + overwrite) == mrYes) field->SetAsFloat(double(Value));
        };
        dimension("SEAT", "Port", fPort);
        dimension("Stroke", "Travel", fTravel);
        if (link)
            valve->Post();
        else
            valve->Cancel();
    } catch (const std::exception&) {
        // Drops the half-written edit, so that the run can go on with the next reference line.
        valve->Cancel();
        Log(Rtl::Format(notAssigned, {texts + QStringLiteral(", ") + QString::number(ValveId),
                                      QStringLiteral("Interener Fehler (locate)")}));
    }
}

} // namespace

// Created at the first call and reused afterwards. The callback sends the module's dialogs through
// ExecuteRecordDialog of this window.
TDataModuleFisherDB* TFormValveDbEditor::FisherDB() {
    if (!fFisherDB) {
        fFisherDB = new TDataModuleFisherDB(this);
        fFisherDB->ExecuteDialog = [this](QDialog& Dialog) { return ExecuteRecordDialog(Dialog); };
    }
    return fFisherDB;
}

TFisherValveDB* TFormValveDbEditor::FisherViewer() {
    // Calling FisherDB() here makes sure the data module exists before the viewer that works on
    // it.
    if (!fFisherViewer) fFisherViewer = new TFisherValveDB(FisherDB(), this);
    return fFisherViewer;
}

void TFormValveDbEditor::ShowFisherViewer(TFisherValveDB& Viewer) {
    // showNormal also brings back a minimised viewer; raise and activateWindow then put it in
    // front and give it the focus.
    Viewer.showNormal();
    Viewer.raise();
    Viewer.activateWindow();
}

void TFormValveDbEditor::ShowFisherDb() {
    if (!cdsBaseClone->Active() || cdsBaseClone->IsEmpty()) return;
    const QString ref1 = cdsBaseClone->FieldByName(QStringLiteral("Ref1"))->AsString();
    const QString ref2 = cdsBaseClone->FieldByName(QStringLiteral("Ref2"))->AsString();
    // Reference and line number identify a maker's line only together, so one without the other is
    // refused.
    if (ref1.isEmpty() || ref2.isEmpty()) {
        YRKComCtrls::YRKMessageDlg(T(u"Incomplete reference information"), mtError, {mbOK}, 0);
        return;
    }
    bool known = false;
    TFisherValveDB* viewer = nullptr;
    {
        // The block ends the hourglass before a message box can open.
        DBScopes::THourglass hourglass;
        viewer = FisherViewer();
        try {
            known = FisherDB()->CheckReferenceAndLineNo(ref1, ref2);
        } catch (const std::exception&) {
            // A reference that is no number is not one of the maker's.
            known = false;
        }
    }
    if (!known) {
        YRKComCtrls::YRKMessageDlg(T(u"Invalid reference information"), mtError, {mbOK}, 0);
        return;
    }
    viewer->SetRefNo(ref1);
    viewer->SetLineNo(ref2);
    ShowFisherViewer(*viewer);
}

void TFormValveDbEditor::LinkFisherDBExecute() {
    const TModalResult answer =
        YRKComCtrls::YRKMessageDlg(T(u"Moechten Sie einen manuellen Abgleich durchfuehren?"),
                                   mtConfirmation, mbYesNoCancel, 0);
    // The question asks about a manual run, so Yes passes false for Automatic and No passes true.
    // Any other answer starts nothing.
    if (answer == mrYes)
        LinkFisherDB(false);
    else if (answer == mrNo)
        LinkFisherDB(true);
}

void TFormValveDbEditor::LinkFisherDB(bool Automatic) {
    fAutoLink = Automatic;
    // A manual run begins with both options on, an automatic one with both off. The selection
    // window can change them further down.
    fLinkUnreferenced = !Automatic;
    fLinkMultipleReferences = !Automatic;
    const QString caption = T(u"Abgleich der Fisher-Datenbank");
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(false, caption);
    progress.SetCaption(T(u"Verbindung zur Datenbank wird hergestellt."));
    progress.Show();
    AddLog(caption);
    AddLog(QString());
    for (TDBGridModel* m : {ValveGridModel, SeriesGridModel})
        m->Refresh();
    AddUndoPoint(false, ActionLinkFisherDB->text());
    cdsBaseClone->DisableControls();
    // From here on each return, whether the database cannot be opened or the user cancels, closes
    // the progress window and enables the controls again.
    const auto end = qScopeGuard([&] {
        progress.Close();
        cdsBaseClone->EnableControls();
        for (TDBGridModel* m : {ValveGridModel, SeriesGridModel})
            m->Refresh();
        ValveDataChange();
    });
    TDataModuleFisherDB* data = FisherDB();
    if (!data->Connected()) {
        AddLog(T(u"Die Fisher-Datenbank konnte nicht geoeffnet werden"));
        return;
    }
    data->CloneEditorTables(fVDB->FOVBase, fVDB->FOVSeries);
    TClientDataSet* lines = data->ProductLines;
    // The run goes backwards from the current line, so starting on the last one covers all product
    // lines unless the user picks another start.
    lines->Last();

    TFormSelectProductLine select(data->ClientDataSetProductline, this);
    select.ExecuteDialog = [this](QDialog& Dialog) { return ExecuteRecordDialog(Dialog); };
    select.SetUnreferenced(fLinkUnreferenced);
    select.SetMultipleReferences(fLinkMultipleReferences);
    select.SetSkipMetric(fSkipMetric);
    if (ExecuteRecordDialog(select) != mrOk) return;
    const bool fromSelected = !select.ProcessAll();
    // If all lines are to be processed, the options set at the beginning stay in force.
    if (fromSelected) {
        fLinkUnreferenced = select.Unreferenced();
        fLinkMultipleReferences = select.MultipleReferences();
        fSkipMetric = select.SkipMetric();
        const QString start = select.Productline();
        if (!start.isEmpty() &&
            !lines->Locate(QStringLiteral("ProductLineName"), start, {loCaseInsensitive})) {
            YRKComCtrls::YRKMessageDlg(
                Rtl::Format(T(u"Baureihe %s konnte nicht zugeordnet werden"), {start}), mtWarning,
                {mbOK}, 0);
            lines->First();
        }
    }
    // The run copies the options, so it is created only after the selection window has settled
    // them.
    TFisherLinkRun run(*this, *data, Automatic, fLinkUnreferenced, fLinkMultipleReferences,
                       fSkipMetric);

    // The product lines from the current one back to the first, by name.
    struct TProductLine {
        int Id;
        QString Name;
        bool HasReference;
    };
    std::vector<TProductLine> order;
    {
        TClientDataSet all;
        // Cloned without a reset, the cursor keeps the filter and order of lines, so that
        // order[RecNo - 1] is the current line. The list is read beforehand because the loop below
        // moves lines itself.
        all.CloneCursor(lines, false);
        for (all.First(); !all.Eof(); all.Next())
            order.push_back({all.FieldByName(QStringLiteral("ProductLineId"))->AsInteger(),
                             all.FieldByName(QStringLiteral("ProductLineName"))->AsString(),
                             !all.FieldByName(QStringLiteral("ReferenceNum"))->IsNull()});
    }
    const QString question = T(u"Moechten Sie den Abgleich mit der naechten Baureihe fortsetzen?");
    // RecNo counts from 1: record 5 gives the indices 4 down to 0.
    for (int i = lines->RecNo() - 1; i >= 0; --i) {
        const TProductLine& line = order[std::size_t(i)];
        progress.SetCaption(line.Name);
        if (!line.HasReference) continue;
        lines->Locate(QStringLiteral("ProductLineId"), line.Id);
        if (!data->CheckProductLine(line.Name)) continue;
        // The targets are copied before linking starts, so the loop over them does not depend on
        // the cursor of the mapping table.
        std::vector<std::pair<QString, QString>> targets;
        TClientDataSet* mapping = data->ClientDataSetProductline;
        for (mapping->First(); !mapping->Eof(); mapping->Next())
            targets.emplace_back(mapping->FieldByName(QStringLiteral("Manufacturer"))->AsString(),
                                 mapping->FieldByName(QStringLiteral("Series"))->AsString());
        for (const auto& [maker, series] : targets) {
            // After a cancel the user decides whether to go on with the next target; No ends the
            // whole run, and the valves linked so far stay linked.
            if (progress.Canceled() &&
                YRKComCtrls::YRKMessageDlg(question, mtConfirmation, mbYesNo, 0) == mrNo)
                return;
            // If the flag stayed set, LinkProductLine would leave its loop before the first row.
            progress.SetCanceled(false);
            progress.SetCaption(line.Name);
            run.LinkProductLine(line.Id, line.Name, maker, series);
            // A manual run from a chosen start asks after each target. If it was cancelled, this
            // question is left out, because the one at the top of the loop asks the same before
            // the next target.
            if (!Automatic && fromSelected && !progress.Canceled() &&
                YRKComCtrls::YRKMessageDlg(question, mtConfirmation, mbYesNo, 0) == mrNo)
                return;
        }
    }
}
