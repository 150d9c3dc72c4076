/*
 * Lets a pipe be described in three ways and derives its inner diameter, with lookups in cloned
 * database tables for the way that uses pipe class, DN and PN. A value event enters CalcEvent,
 * which refills the dependent lists from class to DN to PN; LocatePN then carries the wall
 * thickness and pressure of the chosen row into the parameters, and Calculate works from those.
 * The methods share the table cursors: many first place the class cursor with CheckMatPipeClass
 * and then read its current row, so the order of these calls matters. Table access runs under one
 * lock, which is released before values are written to the items.
 */
#include "modulebase/CMNormPipeThickness.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQConst.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/SyncObjs.h"
#include "base/rtl/Translate.h"
#include "core/database/CDS.h"
#include "modulebase/uPressureRating.h"
#include "core/framework/uSwitchValues.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

using CompCalcLink::cNormal;
using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Display units of the pipe items by number in the unit table: mm, inch,
// and the first gauge pressure unit (bar).
constexpr int32_t cUnitMM = 0;
constexpr int32_t cUnitInch = 1;
constexpr int32_t cUnitBarGauge = 18;

constexpr int32_t cMessageWallTooThick = 108;
constexpr int32_t cMessagePNExceeded = 121;

// The range is tested before the cast, so that an id outside 0 to 255 is not forced into
// tPipeClass but counts as no standard.
bool IsStandardId(int32_t Id) {
    return Id >= 0 && Id <= 255 && FQConst::IsStandardPipeClass(static_cast<tPipeClass>(Id));
}

// Methods that hold the write lock call others that take it again, as FillPNValueList does with
// LocateDN, so the lock must allow repeated entry by the thread that owns it.
TMultiReadExclusiveWriteSynchronizer& Sync() {
    return CDS::ThreadSyncMaterial();
}

QString Text(const TClientDataSet* Table, const char* Field) {
    return Table->FieldByName(QString::fromLatin1(Field))->AsString();
}

QVariant Value(const TClientDataSet* Table, const char* Field) {
    return Table->FieldByName(QString::fromLatin1(Field))->AsVariant();
}

Extended Number(const TClientDataSet* Table, const char* Field) {
    return MathUtil::GetDBExtValue(*Table->FieldByName(QString::fromLatin1(Field)));
}

void SetFilter(TClientDataSet* Table, const QString& Filter) {
    Table->SetFilter(Filter);
    Table->SetFiltered(true);
}

void RemoveFilter(TClientDataSet* Table) {
    Table->SetFiltered(false);
    Table->SetFilter(QString());
}

// The walls of the metric pipe classes stand in the material database by
// their thickness with a decimal comma ("3,6 mm"). Their list shows them in
// the program's number format, and a wall named in either format (a file
// written in another, a client's text) finds its row.
const QRegularExpression& WallName() {
    // Digits are required on both sides of the separator, so "3,6 mm" and "3.6 mm" match, while
    // names such as "STD" or "PN 40" do not and pass through both conversions unchanged.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)[.,](\\d+) mm$"));
    return pattern;
}

// Applying this to its own result changes nothing. CalcEvent relies on that: it rewrites the PN
// text until text and shown form agree, which is the case after one step.
QString WallAsShown(const QString& Name) {
    const QRegularExpressionMatch m = WallName().match(Name);
    if (!m.hasMatch()) return Name;
    return m.captured(1) + Rtl::FormatSettings().DecimalSeparator + m.captured(2) +
           QStringLiteral(" mm");
}

// The inverse for table searches: "3.6 mm" becomes "3,6 mm" whatever the current separator is,
// because the PN table is searched by its stored name.
QString WallAsStored(const QString& Text) {
    const QRegularExpressionMatch m = WallName().match(Text);
    if (!m.hasMatch()) return Text;
    return m.captured(1) + u',' + m.captured(2) + QStringLiteral(" mm");
}

} // namespace

TCMNormPipeThickness::TCMNormPipeThickness(QObject* AOwner)
    : TCalcModule(AOwner), fEnterDi(new TCalcListSwitch(this)),
      fPipeClass(new TPipeClassSwitch(this)), fPNClass(new TCalcListSwitch(this)),
      fDN(new TDataListSwitch(this)), fPN(new TDataListSwitch(this)),
      fDaP(new TModifyParameter(this, qNominalDiameter)),
      ftP(new TModifyParameter(this, qNominalDiameter)),
      fPNValue(new TModifyParameter(this, qPressureBar)),
      fDiP(new TInOutParameter(this, qNominalDiameter)),
      fP1(new TInputParameter(this, qPressureBar)),
      fDNV(new TInputParameter(this, qNominalDiameter)), fCheckP1(new TCalcSwitch(this)),
      fNoPNFilter(new TCalcSwitch(this)), fPNTable(new TClientDataSet(this)),
      fDNTable(new TClientDataSet(this)), fPipeClasses(new TClientDataSet(this)),
      fPipeThickness(new TClientDataSet(this)) {
    uSwitchValues::AssignCaptions(fEnterDi, BasicDecl::CEnterDi);
    fPipeClass->SetSorted(false);
    // The pressure classes carried for the owner, and an empty choice.
    uSwitchValues::AssignCaptions(fPNClass, uPressureRating::cStdClasses);
    // The DN and PN lists keep the row order of their tables, by ascending DNVALUE and PNVALUE.
    // The suggested indexes and the PN index set in RefreshPN count in that order; a list sorted
    // by name could put 100 before 20 and make them point at other entries.
    fDN->SetSorted(false);
    fPN->SetSorted(false);
    for (TModifyParameter* p : {fDaP, fPNValue}) {
        p->SetCanBeOverruled(false);
        p->SetCanBeModified(false);
    }
    // Modification is not switched off for the wall thickness as it is for the two parameters
    // above. LocatePN asks for GetModified and leaves a modified wall as it is.
    ftP->SetCanBeOverruled(false);
    fDiP->SetCanBeOverruled(false);
    for (TCalcParameter* p : std::array<TCalcParameter*, 4>{fDaP, ftP, fPNValue, fDiP})
        p->SetIsUsed(true);
    fCheckP1->SetChecked(true);
    fNoPNFilter->SetChecked(false);
    fPNTable->SetName(QStringLiteral("MATPNTable"));
    fDNTable->SetName(QStringLiteral("MATDNTable"));
    fPipeClasses->SetName(QStringLiteral("MATPipeClasses"));
    fPipeThickness->SetName(QStringLiteral("MATPipeThickness"));
    CloneTables();
    BuildParameterList();
    InitSwitches();
}

TCMNormPipeThickness::~TCMNormPipeThickness() = default;

// ---- tables ---------------------------------------------------------------------------

void TCMNormPipeThickness::CloneTables() {
    // Positions, filters and index belong to the clones, but they share the data of the source
    // tables, hence the lock of the material database.
    TSyncWriteLocker lock(Sync());
    TDataModuleMaterial* material = CDS::DataModuleMaterial();
    const struct {
        TClientDataSet* Clone;
        TClientDataSet* Source;
        const char* Order;
    } tables[] = {{fPNTable, material->MATPNTable, "STANDARDID;PNVALUE"},
                  {fDNTable, material->MATDNTable, "STANDARDID;DNVALUE"},
                  {fPipeClasses, material->MATPipeClasses, nullptr},
                  {fPipeThickness, material->MATPipeThickness, nullptr}};
    // A table that is not open is cloned when the switches are filled again;
    // until then the closed clone makes every lookup fail.
    for (const auto& t : tables) {
        // Clones that are already open are skipped, so the method can be called repeatedly without
        // losing their positions and filters.
        if (t.Clone->Active() || !t.Source->Active()) continue;
        // The second argument resets the clone's settings instead of taking over those of the
        // source, so the index order has to be set after cloning. The ascending order is what
        // makes the first matching row of a walk the smallest one.
        t.Clone->CloneCursor(t.Source, true);
        if (t.Order) t.Clone->SetIndexFieldNames(QString::fromLatin1(t.Order));
    }
}

// Callable again later: Calculate does so while the class list is empty, which gives tables that
// were closed during construction another chance. Rows with a standard id are left out of the
// names added here; CheckMatPipeClass finds those classes by id and the others by name.
void TCMNormPipeThickness::InitSwitches() {
    try {
        CloneTables();
        TSyncWriteLocker lock(Sync());
        fPipeClass->ClearValues();
        fDN->ClearValues();
        fPN->ClearValues();
        fDNList.clear();
        fPNList.clear();
        for (fPipeClasses->First(); !fPipeClasses->Eof(); fPipeClasses->Next())
            if (!IsStandardId(fPipeClasses->FieldByName(QStringLiteral("StandardID"))->AsInteger()))
                fPipeClass->AddValue(Text(fPipeClasses, "PipeClassName"));
    } catch (...) {
        // Leaving the try block has already released the table lock, so other threads are not held
        // up while the message is shown.
        YRKComCtrls::YRKMessageDlg(QStringLiteral("Die Rohrleitungsdatenbank wurde nicht geladen."),
                                   mtWarning, {mbOK}, 0);
        throw;
    }
}

// On true the class cursor stands on the selected class. The filters and the thickness searches
// read PipeClassId and StandardId from that row, so they may run only after this has succeeded.
bool TCMNormPipeThickness::CheckMatPipeClass() {
    TSyncWriteLocker lock(Sync());
    if (!fPipeClasses->Active()) return false;
    const int32_t key = fPipeClass->GetStandardId();
    const bool standard = IsStandardId(key);
    const QString standardField = QStringLiteral("StandardID");
    // A cursor already on the right row saves the search. The test for an empty table comes first
    // because there would be no current row to read.
    if (standard && !fPipeClasses->IsEmpty() &&
        fPipeClasses->FieldByName(standardField)->AsInteger() == key)
        return true;
    if (standard) return fPipeClasses->Locate(standardField, key);
    // A class without a standard id is known by its name in the switch list; the bounds test
    // covers both no selection (-1) and a list that has been cleared meanwhile.
    const int32_t status = fPipeClass->GetSwitchStatus();
    if (status < 0 || status >= fPipeClass->GetValueCount()) return false;
    return fPipeClasses->Locate(QStringLiteral("PipeClassName"),
                                fPipeClass->GetValueList()->Strings(status), {loCaseInsensitive});
}

// Searches by fPipeClassKey, so SetPipeClassKey must have stored the key of the new class before
// this is called.
bool TCMNormPipeThickness::LocateDN() {
    TSyncWriteLocker lock(Sync());
    if (!fDNTable->Active()) return false;
    const QString text = fDN->GetText();
    // The current row is kept if it already has the name and the standard. A cursor left at the
    // end by an earlier walk is not trusted and leads to a search.
    bool found = !fDNTable->IsEmpty() && !fDNTable->Eof() && Text(fDNTable, "DNName") == text &&
                 fDNTable->FieldByName(QStringLiteral("StandardId"))->AsInteger() == fPipeClassKey;
    if (!found)
        found = fDNTable->Locate(QStringLiteral("StandardId;DNName"),
                                 QVariantList{fPipeClassKey, text});
    if (found) fDN->IsLookedUpAgain(false);
    return found;
}

// Needs the class cursor on the selected class. An empty id sets no filter, since the expression
// would lack its right side. Callers pair this with RemoveDNFilters in a TryFinally, as a filter
// left behind would hide rows from later searches for another class.
void TCMNormPipeThickness::FilterDNs() {
    const QString classId = Text(fPipeClasses, "PipeClassId");
    const QString standard = Text(fPipeClasses, "StandardId");
    if (!classId.isEmpty()) SetFilter(fPipeThickness, QStringLiteral("PipeClassId=") + classId);
    if (!standard.isEmpty()) SetFilter(fDNTable, QStringLiteral("StandardId=") + standard);
}

void TCMNormPipeThickness::RemoveDNFilters() {
    RemoveFilter(fPipeThickness);
    RemoveFilter(fDNTable);
}

// Moves the thickness cursor as a side effect, but leaves the DN cursor where it is, so it can be
// called inside a walk over the DN table.
bool TCMNormPipeThickness::DNHasThickness() {
    return fPipeThickness->Locate(
        QStringLiteral("PipeClassId;NominalDiameterId"),
        QVariantList{Value(fPipeClasses, "PipeClassId"), Value(fDNTable, "NominalDiameterId")});
}

// Unlike the DN filters, this one stays on after the call until the next call replaces it. It
// keeps a PN of the same name in another standard from being found.
void TCMNormPipeThickness::FilterPNs() {
    try {
        SetFilter(fPNTable, QStringLiteral("StandardId=") + Text(fPipeClasses, "StandardId"));
    } catch (const Exception&) {
        RemoveFilter(fPNTable);
    }
}

// Reads the current PN row, so the answer changes as the cursor moves and the caller must have
// placed it.
bool TCMNormPipeThickness::PNIsPressure() const {
    // A schedule, or a wall named by its thickness, carries no pressure.
    return fPNTable->FieldByName(QStringLiteral("StandardID"))->AsInteger() != pcANSI &&
           !fPNTable->FieldByName(QStringLiteral("PNValue"))->IsNull();
}

bool TCMNormPipeThickness::GetPNIsPressure() {
    TSyncReadLocker lock(Sync());
    return fPNTable->Active() && PNIsPressure();
}

// Returns an empty list when the class is not found or a table is closed. The walk leaves the DN
// cursor at the end, so LocateDN has to search again afterwards.
QStringList TCMNormPipeThickness::FillDNValueList() {
    TSyncWriteLocker lock(Sync());
    QStringList list;
    if (!CheckMatPipeClass() || !fDNTable->Active() || !fPipeThickness->Active()) return list;
    CompCalcLink::TryFinally(
        [&] {
            FilterDNs();
            for (fDNTable->First(); !fDNTable->Eof(); fDNTable->Next())
                if (DNHasThickness()) list.append(Text(fDNTable, "DNName"));
        },
        [&] { RemoveDNFilters(); });
    return list;
}

QStringList TCMNormPipeThickness::FillPNValueList() {
    TSyncWriteLocker lock(Sync());
    // Reset before the early return, so that a failed fill does not leave the suggestion of the
    // previous DN standing.
    fFirstPNIndex = -1;
    QStringList list;
    if (!CheckMatPipeClass() || !LocateDN() || !fPNTable->Active() || !fPipeThickness->Active())
        return list;
    // Both keys are taken once, as class and DN stay the same during the walk; only the pressure
    // class changes from row to row.
    const QVariant classId = Value(fPipeClasses, "PipeClassId");
    const QVariant dnId = Value(fDNTable, "NominalDiameterId");
    CompCalcLink::TryFinally(
        [&] {
            const QString classText = Text(fPipeClasses, "PipeClassId");
            const QString dnText = Text(fDNTable, "NominalDiameterId");
            if (!classText.isEmpty() && !dnText.isEmpty())
                SetFilter(fPipeThickness, QStringLiteral("(PipeClassId=") + classText +
                                              QStringLiteral(") and (NominalDiameterId=") + dnText +
                                              QStringLiteral(")"));
            FilterPNs();
            // The suggestion is the first listed PN that suits p1. With PN 10, 16 and 25 and p1 =
            // 16.5, PN 10 gives 11 and fails, PN 16 gives 17 and suits, so the index is 1.
            const Extended p1 = fP1->GetCalcValue();
            bool pressures = PNIsPressure();
            for (fPNTable->First(); !fPNTable->Eof(); fPNTable->Next()) {
                // Normally a PN is listed only if the class has a wall thickness for it at this
                // DN. With NoPNFilter checked, the PNs of the standard are listed even without
                // one, and LocatePN then has to cope with a missing thickness.
                if (!fNoPNFilter->GetChecked() &&
                    !fPipeThickness->Locate(
                        QStringLiteral("PipeClassId;NominalDiameterId;PressureClassId"),
                        QVariantList{classId, dnId, Value(fPNTable, "PressureClassId")}))
                    continue;
                const QString name = Text(fPNTable, "PNName");
                list.append(WallAsShown(name));
                pressures = PNIsPressure();
                // Later rows are still listed, but no longer change a suggestion that has been
                // found.
                if (fFirstPNIndex != -1 || !IsAvail(p1)) continue;
                // The table's gauge pressure plus about one bar gives the absolute one.
                const bool suits =
                    pressures ? Number(fPNTable, "PNValue") + 1 >= p1
                              : name.compare(QStringLiteral("STD"), Qt::CaseInsensitive) == 0;
                // The name has just been appended, so its index is the list size less one.
                // Counting table rows would go wrong as soon as one is skipped.
                if (suits) fFirstPNIndex = static_cast<int32_t>(list.size()) - 1;
            }
            // No PN suits: for pressures the last and thus highest one is suggested, for example
            // index 2 of PN 10, 16 and 25 at p1 = 30. Schedules, or an undefined p1, fall back to
            // the first entry.
            if (fFirstPNIndex == -1)
                fFirstPNIndex =
                    IsAvail(p1) && pressures ? static_cast<int32_t>(list.size()) - 1 : 0;
        },
        [&] { RemoveFilter(fPipeThickness); });
    return list;
}

// Takes no lock itself; the caller holds it, and must go on holding it while reading the row that
// was found.
bool TCMNormPipeThickness::LocatePNRow() {
    if (!fPNTable->Active() || !CheckMatPipeClass()) return false;
    // Filtering comes first, because the search uses the name alone and would otherwise also see
    // the rows of other standards.
    FilterPNs();
    return fPNTable->Locate(QStringLiteral("PNName"), WallAsStored(fPN->GetText()),
                            {loCaseInsensitive});
}

bool TCMNormPipeThickness::EntersDNAndPN() const {
    return fEnterDi->GetSwitchStatus() == edDnAndPn;
}

// ---- choices --------------------------------------------------------------------------

void TCMNormPipeThickness::SetPipeClassKey() {
    const int32_t key = fPipeClass->GetStandardId();
    // Stops the work when the event brings no new key. Below, the key is stored before the
    // lookups, because LocateDN and GetDNByDap search with it.
    if (key == fPipeClassKey) return;
    fPipeClassKey = key;
    fDNList.clear();
    fPNList.clear();
    fDN->ClearValues();
    fPN->ClearValues();
    // Without a row for the class nothing can be listed; the lists stay empty and the DN is
    // deselected.
    if (!CheckMatPipeClass()) {
        fPipeClass->IsNotLongerCalculated();
        fDN->SetSwitchStatus(-1);
        return;
    }
    fPipeClass->IsLookedUpAgain(false);
    // Units are switched only when the pipe is chosen by DN and PN; in the other modes the units
    // of the entered dimensions are left alone. For ANSI the unit of the PN pressure is not
    // touched either, as its rows are schedules without a pressure.
    if (EntersDNAndPN()) {
        const int32_t unit = key == pcANSI ? cUnitInch : cUnitMM;
        for (TCalcParameter* p : std::array<TCalcParameter*, 3>{fDaP, fDiP, ftP})
            p->SetCalcUnitNo(unit);
        if (key != pcANSI) fPNValue->SetCalcUnitNo(cUnitBarGauge);
    }
    // The DN text and the outer diameter are read before the new list is assigned, as they are
    // what GetDNByDap uses to carry the choice over to the new class.
    const QString dnText = fDN->GetText();
    const Extended da = fDaP->GetValue();
    fDNList = FillDNValueList();
    const TStringList values(fDNList);
    fDN->AssignValues(values);
    fDN->RefreshControls(ceParametersChange);
    GetDNByDap(dnText, da);
    RefreshPN(true);
    // The kept DN and PN may stand at the same places in the new lists, so
    // that no value event looks the wall thickness of the new class up.
    LocatePN();
}

void TCMNormPipeThickness::GetDNByDap(const QString& DNText, Extended Da) {
    if (!IsAvail(Da)) return;
    QString name;
    {
        TSyncWriteLocker lock(Sync());
        if (!fDNTable->Active() || !fPipeThickness->Active()) return;
        if (fDNTable->Locate(QStringLiteral("StandardId;DNName"),
                             QVariantList{fPipeClassKey, DNText})) {
            name = Text(fDNTable, "DNName");
        } else if (CheckMatPipeClass()) {
            // The smaller DN wins a tie: the walk runs by ascending diameter.
            Extended nearest = NA();
            CompCalcLink::TryFinally(
                [&] {
                    FilterDNs();
                    for (fDNTable->First(); !fDNTable->Eof(); fDNTable->Next()) {
                        const Extended da = Number(fDNTable, "DNValue");
                        // Rows without a usable diameter or without a wall in this class are no
                        // candidates. The table search stands last in the condition, so it runs
                        // only for rows that pass the cheaper tests.
                        if (!IsAvail(da) || !(da > 0) || !DNHasThickness()) continue;
                        const Extended distance = std::fabs(da - Da);
                        if (!IsAvail(nearest) || distance < nearest) {
                            nearest = distance;
                            name = Text(fDNTable, "DNName");
                        }
                    }
                },
                [&] { RemoveDNFilters(); });
        }
    }
    // The switch is set after the inner block has released the lock, since its value event can
    // lead back into the table lookups.
    if (name.isEmpty())
        fDN->SetSwitchStatus(-1);
    else
        fDN->SetText(name);
}

void TCMNormPipeThickness::SetDNKey() {
    const QString text = fDN->GetText();
    // A DN of the same name in another class ends here as well. That is why SetPipeClassKey calls
    // RefreshPN and LocatePN itself.
    if (text == fDNKey) return;
    fDNKey = text;
    RefreshPN(true);
    // A wall the user changed belonged to the old DN. The mark must be cleared before LocatePN,
    // which would otherwise keep that wall instead of taking the one from the table.
    ftP->SetModified(false);
    LocatePN();
}

// Rebuilds the PN list for the current class and DN and keeps the selected PN if the new list has
// it. WithDefault decides what happens otherwise: true after a new class or DN picks a likely
// entry, false leaves the PN unselected.
void TCMNormPipeThickness::RefreshPN(bool WithDefault) {
    fPNList.clear();
    fPN->ClearValues();
    Extended da = NA();
    bool found = false;
    {
        TSyncWriteLocker lock(Sync());
        found = CheckMatPipeClass() && LocateDN();
        if (found) da = Number(fDNTable, "DNValue");
    }
    if (!found) {
        fDN->IsNotLongerCalculated();
        if (EntersDNAndPN()) {
            fDaP->SetValue(NA());
            fPNValue->SetValue(NA());
        }
        fPN->SetSwitchStatus(-1);
        return;
    }
    // Read before the new list is assigned below, so that the former choice can be looked for in
    // it.
    const QString pnText = fPN->GetText();
    if (EntersDNAndPN()) fDaP->AssignValue(da, 0, true);
    fPNList = FillPNValueList();
    // Kept with the list, so that Calculate can tell when the number format has changed and the
    // names need rewriting.
    fPNSeparator = Rtl::FormatSettings().DecimalSeparator;
    const TStringList values(fPNList);
    fPN->AssignValues(values);
    fPN->RefreshControls(ceParametersChange);
    TModuleUpdateScope bracket(this, true);
    // The remembered text is converted first, as it may still carry the former decimal separator
    // while the list already has the new one.
    const qsizetype remembered = fPNList.indexOf(WallAsShown(pnText));
    if (remembered >= 0) {
        fPN->SetSwitchStatus(static_cast<int32_t>(remembered));
    } else if (WithDefault) {
        const QString preferred =
            fPipeClassKey == pcANSI ? QStringLiteral("STD") : QStringLiteral("PN 40");
        qsizetype index = fPNList.indexOf(preferred);
        // Without the preferred entry the middle of the list is taken: index 2 for both four and
        // five entries. An empty list leaves -1, which deselects the PN and empties its text.
        if (index < 0 && !fPNList.isEmpty()) index = fPNList.size() / 2;
        fPN->SetSwitchStatus(static_cast<int32_t>(index));
        fPN->SetText(index >= 0 ? fPNList[index] : QString());
    } else {
        fPN->SetSwitchStatus(-1);
        fPN->SetText(QString());
    }
}

void TCMNormPipeThickness::LocatePN() {
    // Writing the wall thickness below can raise an update event for ftP, on which CalcEvent calls
    // this method again; the flag ends that recursion.
    if (fPipeClass->GetStandardId() == pcUnknown || fLocatingPN) return;
    fLocatingPN = true;
    CompCalcLink::TryFinally(
        [&] {
            bool thickness = false;
            Extended pn = NA();
            Extended s = NA();
            {
                TSyncWriteLocker lock(Sync());
                // Leaves only the lambda, so the flag is still reset. The items keep their former
                // values in this case.
                if (!LocatePNRow() || !LocateDN() || !fPipeThickness->Active()) return;
                thickness = fPipeThickness->Locate(
                    QStringLiteral("PipeClassId;NominalDiameterId;PressureClassId"),
                    QVariantList{Value(fPipeClasses, "PipeClassId"),
                                 Value(fDNTable, "NominalDiameterId"),
                                 Value(fPNTable, "PressureClassId")});
                pn = Number(fPNTable, "PNValue");
                // The values are copied to locals under the lock, and the items are set after its
                // release.
                if (thickness) s = Number(fPipeThickness, "s");
            }
            // A PN without a thickness row counts as not found, unless NoPNFilter allows such PNs.
            // Then the PN and its pressure are accepted, and only the wall is withdrawn below.
            if (!thickness && !fNoPNFilter->GetChecked()) {
                fPN->IsNotLongerCalculated();
                fPNValue->IsNotLongerLookedUp();
                if (EntersDNAndPN()) fPNValue->SetValue(NA());
            } else {
                fPN->IsLookedUpAgain(false);
                // The table pressure is gauge and is converted to absolute for the parameter.
                // Schedules have none, so the pressure is cleared instead.
                if (IsAvail(pn)) {
                    fPNValue->AssignValue(MathUtil::AbsolutePressure(pn), 0, true);
                    if (!ftP->GetModified()) ftP->IsLookedUpAgain(false);
                } else {
                    fPNValue->SetValue(NA());
                    fPNValue->IsNotLongerLookedUp();
                    ftP->IsNotLongerLookedUp();
                }
            }
            // A wall modified by the user survives a change of PN, and in the other entry modes
            // the wall is input that the table must not overwrite.
            if (!ftP->GetModified() && EntersDNAndPN()) {
                if (thickness)
                    ftP->AssignValue(s, 0, true);
                else
                    ftP->Storno();
            }
        },
        [&] { fLocatingPN = false; });
}

void TCMNormPipeThickness::DoCheckp1() {
    if (!fCheckP1->GetChecked()) return;
    const Extended p1 = fP1->GetCalcValue();
    if (!IsAvail(p1)) return;
    Extended pn = NA();
    {
        TSyncWriteLocker lock(Sync());
        // Schedules and walls named by thickness have no pressure to compare with, so they end
        // without a message.
        if (!LocatePNRow() || !PNIsPressure()) return;
        pn = Number(fPNTable, "PNValue");
    }
    // The gauge PN pressure taken as absolute, with half a bar of tolerance.
    if (IsAvail(pn) && pn + 1 < p1 + 0.5L)
        CreateMessage(cMessagePNExceeded, std::array<TCalcItem*, 2>{fPN, fP1}, cNormal);
}

// ---- DN suggestions -------------------------------------------------------------------

template <class Test> int32_t TCMNormPipeThickness::FirstDNIndex(Test test) {
    // Walks the same rows in the same order as FillDNValueList, so that the index fits the DN
    // list. The test is called with the DN cursor on the row in question and may read its fields,
    // but must not move it.
    TSyncWriteLocker lock(Sync());
    if (!CheckMatPipeClass() || !fDNTable->Active() || !fPipeThickness->Active()) return -1;
    const TBookmark position = fDNTable->GetBookmark();
    int32_t result = -1;
    CompCalcLink::TryFinally(
        [&] {
            FilterDNs();
            int32_t index = 0;
            for (fDNTable->First(); !fDNTable->Eof(); fDNTable->Next()) {
                if (!DNHasThickness()) continue;
                if (test(index)) {
                    result = index;
                    break;
                }
                // Reached only for rows with a wall thickness: if the second of three rows has
                // none, the first and third count as 0 and 1.
                ++index;
            }
        },
        [&] {
            // The filters go first, since the bookmarked row may lie outside them and could then
            // not be reached.
            RemoveDNFilters();
            if (fDNTable->BookmarkValid(position)) fDNTable->GotoBookmark(position);
        });
    return result;
}

int32_t TCMNormPipeThickness::FirstDNIndex1(Extended MyDNV, Extended MyT) {
    if (!IsAvail(MyDNV)) return -1;
    const Extended dnv = fDNV->GetCalcValue();
    if (!IsAvail(dnv)) return -1;
    // With DNV = 100 and no MyT the limit is 100 + 2 · 4 = 108, so the first DN of at least 108
    // outer diameter is returned.
    const Extended least = dnv + 2 * (IsAvail(MyT) ? MyT : 4);
    return FirstDNIndex([&](int32_t) { return Number(fDNTable, "DNValue") >= least; });
}

int32_t TCMNormPipeThickness::FirstDNIndex2(const QString& MyDNText, Extended MyDNV) {
    // With MyDNV undefined the test never succeeds, so the walk runs to the end and last holds the
    // index of the final DN, or -1 if the class has none.
    int32_t last = -1;
    const int32_t found = FirstDNIndex([&](int32_t Index) {
        last = Index;
        return IsAvail(MyDNV) &&
               Text(fDNTable, "DNName").compare(MyDNText, Qt::CaseInsensitive) == 0;
    });
    return IsAvail(MyDNV) ? found : last;
}

int32_t TCMNormPipeThickness::FirstDNIndex3(Extended MyDNV) {
    if (!IsAvail(MyDNV)) return -1;
    const Extended dnv = fDNV->GetCalcValue();
    if (!IsAvail(dnv)) return -1;
    return FirstDNIndex([&](int32_t) {
        const Extended di = Number(fDNTable, "DiValue");
        return IsAvail(di) && (di >= dnv || MathUtil::Equal(di, dnv, 3));
    });
}

// ---- calculation ----------------------------------------------------------------------

void TCMNormPipeThickness::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    // Events during construction or destruction skip the lookups, as items and clones may not be
    // ready then, but they still reach the base class below.
    if (Info && !GetCreating() && !IsDestroying()) {
        // A wall whose input state is the database is fetched again from the table when its state
        // is updated.
        if (Event == ceUpdateState && Info == ftP && ftP->GetInputState() == isDataBase) {
            LocatePN();
        } else if (Event == ceValueFieldChange) {
            if (Info == fPipeClass)
                SetPipeClassKey();
            else if (Info == fDN)
                SetDNKey();
            else if (Info == fPN && WallAsShown(fPN->GetText()) != fPN->GetText())
                // Taken again in the format the list shows.
                fPN->SetText(WallAsShown(fPN->GetText()));
            else if (Info == fPN)
                LocatePN();
            // Placed after the lookups, so that the check sees the PN row just chosen.
            if ((Info == fPN || Info == fP1 || Info == fCheckP1) && fCheckP1->GetChecked())
                DoCheckp1();
            // A new p1 can change the suggested PN, which is found while the list is filled, so
            // the list is built again. No default is forced here: a PN that is no longer listed
            // becomes unselected.
            if (Info == fNoPNFilter || ((Info == fP1 || Info == fEnterDi) && EntersDNAndPN())) {
                RefreshPN(false);
                LocatePN();
            }
        }
    }
    TCalcModule::CalcEvent(Event, Info);
}

void TCMNormPipeThickness::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            const int32_t enterDi = fEnterDi->GetSwitchStatus();
            // The walls listed in another number format than the program's now.
            if (enterDi == edDnAndPn && !fPNList.isEmpty() &&
                fPNSeparator != Rtl::FormatSettings().DecimalSeparator &&
                std::any_of(fPNList.cbegin(), fPNList.cend(), [](const QString& Name) {
                    // Only lists that contain walls named by thickness depend on the separator, so
                    // others are not rebuilt. RefreshPN stores the new separator, which keeps this
                    // from running again at the next calculation.
                    return WallName().match(Name).hasMatch();
                })) {
                RefreshPN(false);
                LocatePN();
            }
            if (enterDi == edDnAndPn) {
                if (fPipeClass->GetValueCount() == 0) InitSwitches();
                CheckMatPipeClass();
                CheckParameters(std::array<TCalcItem*, 3>{fPipeClass, fPN, fDN}, false);
            }
            if (enterDi == edDnAndPn || enterDi == edDoAndT) {
                // Outer diameter and wall are plain input in this mode, so their database marks
                // are removed, and without a PN there is no PN pressure.
                if (enterDi == edDoAndT) {
                    for (TModifyParameter* p : {fDaP, ftP, fPNValue})
                        p->IsNotLongerLookedUp();
                    fPNValue->SetValue(NA());
                }
                const Extended da = fDaP->GetCalcValue();
                const Extended t = ftP->GetCalcValue();
                Extended di = NA();
                // For example 114.3 - 2 · 3.6 = 107.1. If either value is missing, the inner
                // diameter becomes undefined rather than keeping its former value.
                if (AreAvail({da, t})) {
                    di = da - 2 * t;
                    if (!IsAvail(di)) di = NA();
                }
                fDiP->AssignValue(di, 0, true);
                if (enterDi == edDoAndT)
                    CheckParameters(std::array<TCalcItem*, 2>{fDiP, fDaP}, false);
                else
                    CheckParameters(std::array<TCalcItem*, 2>{fDN, fPN}, false);
                // The wall is checked only once a diameter is known.
                if (IsAvail(fDiP->GetValue()) || IsAvail(fDaP->GetValue()))
                    CheckParameters(std::array<TCalcItem*, 1>{ftP}, false);
                // At half the outer diameter the bore is gone: da = 20 with t = 10 leaves di = 0.
                // The message is added only when the checks have already counted an error and both
                // values are themselves in a normal state.
                if (GetErrorCount() > 0 && ftP->GetValueState() == CompCalcLink::vsNormal &&
                    fDaP->GetValueState() == CompCalcLink::vsNormal &&
                    ftP->GetValue() >= fDaP->GetValue() / 2) {
                    CreateMessage(cMessageWallTooThick, std::array<TCalcItem*, 3>{ftP, ftP, fDaP},
                                  cNormal);
                    CreateMessage(cMessageWallTooThick, std::array<TCalcItem*, 3>{fDaP, ftP, fDaP},
                                  cNormal);
                }
            } else if (enterDi == edDi) {
                // The inner diameter is the input here, so nothing is derived from it and the
                // other dimensions no longer count as calculated.
                for (TModifyParameter* p : {fDaP, ftP, fPNValue})
                    p->IsNotLongerCalculated();
                fPNValue->SetValue(NA());
                fDiP->IsNotLongerCalculated();
                CheckParameters(std::array<TCalcItem*, 1>{fDiP}, false);
            }
            // The opening of the calculation removed the pressure warning of
            // the last value event; it stands as long as its cause does.
            if (enterDi == edDnAndPn) DoCheckp1();
            // At the low detail level the items that are entered in the current mode are shown and
            // the groups belonging to the other modes are hidden.
            if (fEnterDi->GetDetailLevel() == dlLow) {
                const std::array<TCalcItem*, 3> classItems{fPipeClass, fDN, fPN};
                const std::array<TCalcItem*, 2> wallItems{fDaP, ftP};
                const std::array<TCalcItem*, 1> inner{fDiP};
                switch (enterDi) {
                case edDnAndPn:
                    ShowIfMinus(classItems);
                    HideIfMinus(wallItems);
                    HideIfMinus(inner);
                    break;
                case edDoAndT:
                    HideIfMinus(classItems);
                    HideIfMinus(inner);
                    ShowIfMinus(wallItems);
                    break;
                case edDi:
                    HideIfMinus(classItems);
                    HideIfMinus(wallItems);
                    ShowIfMinus(inner);
                    break;
                default:
                    break;
                }
            }
        },
        [&] { DoAfterCalculate(); });
}

void TCMNormPipeThickness::DoAfterTranslate() {
    TCalcModule::DoAfterTranslate();
    // Only standard classes have a text that can be translated; classes from the database keep the
    // name stored there, by which CheckMatPipeClass finds them.
    const tPipeClass id = fPipeClass->GetStandardId();
    if (FQConst::IsStandardPipeClass(id))
        fPipeClass->SetText(Rtl::Translate(QString::fromUtf16(BasicDecl::cPipeClassText[id])));
}
