// The substance records of the database: the curve cache and reading a
// curve, storing fitted curves, deleting substances with what belongs to
// them, and copying a substance from one database instance into another.
#include "core/substances/CDSSubstances.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/CDS.h"
#include "core/database/DBScopes.h"
#include "core/database/UDBInterface.h"
#include "core/substances/UDBPropertyInterface.h"

#include <QVariantList>

#include <algorithm>
#include <map>
#include <exception>
#include <vector>

namespace {

// AddSubstanceFrom fills the %s with the name it found in the target's own name table. Any answer
// but OK ends that copy before a record is written.
constinit const TResourceFormat<QString> rsSchonImDatenaustauschformat{
    {u"rsSchonImDatenaustauschformat",
     u"Der Stoff %s ist schon im Datenaustauschformat vorhanden. ueberschreiben?"}};

using DBScopes::TFilterKeep;

// Shows the records of Table under Filter.
void Filter(TClientDataSet* Table, const QString& Filter) {
    // One reading of the rows: a filtered table takes the new text at once.
    Table->SetFilter(Filter);
    Table->SetFiltered(true);
}

// Cancels an insert or edit left open by a failing step.
void CancelOpen(TClientDataSet* Table) {
    // Called from the catch blocks before they rethrow, so the table is not left with a
    // half-filled record that the next Append or Locate would run into. If the table is already
    // back in browse state there is nothing to cancel.
    if (Table->State() == dsInsert || Table->State() == dsEdit) Table->Cancel();
}

// Every field but Skip by position from the current record of From.
void CopyFields(TClientDataSet* From, TClientDataSet* To, int Skip) {
    // Fields are paired by index, not by name, so both tables must have the same column order.
    // Columns the shorter table lacks at its end are passed over. Skip is the key column, which
    // the callers set themselves.
    const int count = std::min(From->FieldCount(), To->FieldCount());
    for (int i = 0; i < count; ++i)
        if (i != Skip) To->Fields(i)->SetValue(From->Fields(i)->Value());
}

// Deletes the rows of Table whose integer Field holds Value, whatever the
// table's filter.
void DeleteWhere(TClientDataSet* Table, const QString& Field, int32_t Value) {
    // Otherwise a cursor of its own without filter, order or master: no view
    // of the table is filtered or sorted for a few rows, and the table's own
    // view follows at its next use. Whatever the table was editing is posted
    // first.
    Table->CheckBrowseMode();
    // Locate finds the start of a run and the inner loop deletes to the end of it, as Delete
    // leaves the cursor on the following record. With keys 5, 5, 7, 5 and Value 5 the first pass
    // deletes two rows and stops at 7, and a second Locate finds the last one. The null test
    // matters for Value 0, because an empty field also reads as 0.
    const auto remove = [&](TClientDataSet* Cursor) {
        TField* field = Cursor->FieldByName(Field);
        while (Cursor->Locate(Field, Value)) {
            // The rows of one key mostly lie together.
            do
                Cursor->Delete();
            while (!Cursor->Eof() && !field->IsNull() && field->AsInteger() == Value);
        }
    };
    // A table that shows every row deletes them itself: its view stays
    // current and is not sorted again.
    if (!Table->Filtered() && !Table->MasterSource()) {
        remove(Table);
        Table->First();
        return;
    }
    TClientDataSet all;
    // The clone shares its records with Table, so a row deleted through it is gone from Table as
    // well; only cursor, filter and order are separate.
    all.CloneCursor(Table, true);
    remove(&all);
}

// Equals("CurveID", 12) gives the filter text CurveID=12.
QString Equals(const char* Field, int32_t Value) {
    return QStringLiteral("%1=%2").arg(QLatin1String(Field)).arg(Value);
}

} // namespace

// ---------------------------------------------------------------------------
// tPropertyFuncList

tPropertyFuncList::tPropertyFuncList() = default;

tPropertyFuncList::~tPropertyFuncList() = default;

// Text form of the pair with the property first: property 7 of substance 12 gives 7|12. The cache
// itself is looked up by the number from Key, not by this text.
QString tPropertyFuncList::GetPFName(int32_t PropId, int32_t SubstId) {
    return QStringLiteral("%1|%2").arg(PropId).arg(SubstId);
}

// Keeps a copy of pfd, so the caller goes on owning its object. fPFList and fOrder must hold the
// same keys; whoever changes one has to change the other.
void tPropertyFuncList::Add(int32_t PropId, int32_t SubstId,
                            const tPropertyFunctionDescription* pfd) {
    if (!pfd) return;
    // The copy is finished before the map is touched, so a failure while copying leaves the cache
    // as it was.
    auto copy = std::make_unique<tPropertyFunctionDescription>(PropId);
    copy->Assign(pfd);
    const uint64_t key = Key(PropId, SubstId);
    // try_emplace makes an empty entry for a new key and returns the existing one otherwise; the
    // next line fills or replaces it in both cases.
    auto [entry, added] = fPFList.try_emplace(key);
    entry->second = std::move(copy);
    // A replaced entry keeps its old place in fOrder. Pushing its key a second time would let the
    // eviction below remove an entry too early and leave a key without one.
    if (!added) return;
    fOrder.push_back(key);
    // Entries leave in the order they were first added; reading one does not make it younger. One
    // call adds at most one key, so removing one is enough to get back to cCapacity.
    if (int32_t(fOrder.size()) > cCapacity) {
        fPFList.erase(fOrder.front());
        fOrder.pop_front();
    }
}

bool tPropertyFuncList::GetPropertyFunction(int32_t PropId, int32_t SubstId,
                                            tPropertyFunctionDescription* pfd) const {
    const auto entry = fPFList.find(Key(PropId, SubstId));
    if (entry == fPFList.end()) return false;
    // With a null pfd the call only tells whether the pair is cached.
    if (pfd) pfd->Assign(entry->second.get());
    return true;
}

// PropId -1 stands for all properties of the substance. The test takes a key apart again: the
// substance is in the low 32 bits and the property in the high 32, so property 7 of substance 12
// is 7 * 2^32 + 12.
void tPropertyFuncList::Remove(int32_t SubstId, int32_t PropId) {
    const auto matches = [&](uint64_t key) {
        return uint32_t(key) == uint32_t(SubstId) &&
               (PropId == -1 || uint32_t(key >> 32) == uint32_t(PropId));
    };
    // erase already returns the following element, so the iterator is advanced only where nothing
    // was erased.
    for (auto it = fOrder.begin(); it != fOrder.end();)
        if (matches(*it)) {
            fPFList.erase(*it);
            it = fOrder.erase(it);
        } else {
            ++it;
        }
}

void tPropertyFuncList::Clear() {
    fPFList.clear();
    fOrder.clear();
}

// ---------------------------------------------------------------------------
// Reading a curve

int32_t CDSSubstances::PropertyCurveId(int32_t PropertyId, int32_t SubstancesId) {
    // The result is -1 whenever there is no curve to name: the cross table is closed, no record
    // matches, its CurveId is empty, or the lookup throws. Lookup reads the value without moving
    // the cursor of PROCross.
    TSyncWriteLocker lock(ThreadSyncSubstance());
    TClientDataSet* cross = CDSSubstance()->PROCross;
    try {
        if (!cross->Active()) return -1;
        const QVariant curve =
            cross->Lookup(QStringLiteral("PropertyId;SubstancesId"),
                          QVariantList{PropertyId, SubstancesId}, QStringLiteral("CurveId"));
        return curve.isValid() && !curve.isNull() ? curve.toInt() : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

// Returns the next id to use, not the greatest one present: ids 3, 8, 5 give 9. The first column
// of the table must be its integer key. An empty table gives 1, and so does an exception.
int32_t TDataModuleCDSSubstance::GetMaxID(TClientDataSet* aCDS) {
    // A scan of a cursor of its own: the table keeps its position, filter
    // and order, and no view of it is sorted again for one number.
    try {
        TClientDataSet all;
        all.CloneCursor(aCDS, true);
        all.SetFiltered(false);
        int32_t last = 0;
        // Lets the first row set the maximum whatever its sign. With ids -5 and -3 only, last
        // becomes -3 and the result is -2; starting from 0 alone would give 1.
        bool any = false;
        TField* id = all.Fields(0);
        for (all.First(); !all.Eof(); all.Next()) {
            const int32_t value = id->AsInteger();
            if (!any || value > last) last = value;
            any = true;
        }
        const int32_t result = any ? last + 1 : 1;
        // 0 is not given out as an id, since an empty field reads as 0 too. A greatest id of -1
        // therefore leads to 1.
        return result == 0 ? 1 : result;
    } catch (const std::exception&) {
        return 1;
    }
}

// Fills pfd for the property it already carries and the substance ID. The way goes from the cache
// to the cross record, from there to the curve record, and the outcome is cached again. A missing
// record or an exception shows as SetValid(false), not as an error to the caller.
void TDataModuleCDSSubstance::GetPropertyFunction(tPropertyFunctionDescription* pfd, int32_t ID) {
    if (!pfd) return;
    TSyncWriteLocker lock(ThreadSync());
    tPropertyFuncList& cache = CDSSubstances::PropertyFuncList();
    const int32_t property = pfd->PropertyId();
    // A hit leaves the table cursors where they are. With fUsePropertyFunction off the tables are
    // read each time, yet the result is still put into the cache at the end.
    if (fUsePropertyFunction && cache.GetPropertyFunction(property, ID, pfd)) return;
    try {
        // Tests whether the cursor already stands on the wanted record, which saves the Locate
        // when several values of one curve are asked for in a row. The IsEmpty test comes first
        // because an empty table has no current record to read.
        const auto current = [](TClientDataSet* Table, const char* Field, int32_t Value) {
            return !Table->IsEmpty() &&
                   Table->FieldByName(QString::fromLatin1(Field))->AsInteger() == Value;
        };
        bool found =
            PROCross->Active() &&
            ((current(PROCross, "PropertyId", property) && current(PROCross, "SubstancesId", ID)) ||
             PROCross->Locate(QStringLiteral("PropertyId;SubstancesID"),
                              QVariantList{property, ID}));
        pfd->SetValid(found);
        if (found) {
            const int32_t curveId = PROCross->FieldByName(QStringLiteral("CurveId"))->AsInteger();
            // A cross record alone is not enough: if its curve record cannot be found, found falls
            // back to false and pfd is marked invalid again.
            found = PROCurve->Active() && (current(PROCurve, "CurveId", curveId) ||
                                           PROCurve->Locate(QStringLiteral("CurveId"), curveId));
            pfd->SetValid(found);
        }
        if (found) {
            for (int k = 0; k <= 9; ++k) {
                Extended value;
                UDBInterface::GetFromDataBase(value,
                                              PROCurve->FieldByName(QStringLiteral("k%1").arg(k)));
                // An undefined coefficient is passed on as 0. InsertCurve is the counterpart and
                // leaves the field of an undefined coefficient empty.
                pfd->Setk(k, MathUtil::IsNA(value) ? 0 : value);
            }
            pfd->SetYlog(PROCurve->FieldByName(QStringLiteral("Ylog"))->AsBoolean());
            Extended range;
            UDBInterface::GetFromDataBase(range, PROCurve->FieldByName(QStringLiteral("tmax")));
            pfd->SetTmax(range);
            UDBInterface::GetFromDataBase(range, PROCurve->FieldByName(QStringLiteral("tmin")));
            pfd->SetTmin(range);
            const int32_t type =
                PROCurve->FieldByName(QStringLiteral("FunctionTypeId"))->AsInteger();
            // The number is checked before the cast, so a stored value outside 0 to 255, such as
            // 300 or -1, becomes fnNone and not some other type.
            pfd->SetFunctionType(type >= 0 && type <= 255 ? teFunctionType(type) : fnNone);
        }
    } catch (const std::exception&) {
        pfd->SetValid(false);
    }
    // Reached after a failed search too, so a pair without a curve is cached like any other.
    // Because entries outlive the records they were read from, DeletePropertyCurve, DeleteCurves
    // and CopyPropertyCurves call Remove before they change the cross records.
    cache.Add(property, ID, pfd);
}

// ---------------------------------------------------------------------------
// Storing a fitted curve

bool TDataModuleCDSSubstance::InsertPropertyCurve(int32_t SiD,
                                                  const tCustomFunctionDescription* Description,
                                                  const QVector<QPointF>& Points) {
    if (!Description) return false;
    TSyncWriteLocker lock(ThreadSync());
    try {
        // Takes away the previous curve of this substance and property first, which also drops the
        // pair from the cache. Without it a second cross record for the same pair would arise and
        // Locate could find either.
        DeletePropertyCurve(SiD, Description->PropertyId());
        // The curve is stored before the cross record because that record needs the new id.
        const int32_t curveId = InsertCurve(Description, Points);
        if (curveId == -1) return false;
        PROCross->Append();
        try {
            PROCross->FieldByName(QStringLiteral("SubstancesId"))->SetAsInteger(SiD);
            PROCross->FieldByName(QStringLiteral("PropertyId"))
                ->SetAsInteger(Description->PropertyId());
            PROCross->FieldByName(QStringLiteral("CurveId"))->SetAsInteger(curveId);
            PROCross->Post();
        } catch (...) {
            CancelOpen(PROCross);
            throw;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Stores the curve record and its points and returns the new id, or -1 on failure. The curve
// belongs to no substance until the caller writes a cross record with that id, as
// InsertPropertyCurve does.
int32_t TDataModuleCDSSubstance::InsertCurve(const tCustomFunctionDescription* Description,
                                             const QVector<QPointF>& Points) {
    if (!Description) return -1;
    TSyncWriteLocker lock(ThreadSync());
    // Rows a batch gathered do not follow these steps.
    ForgetCurveRows();
    TFilterKeep filter(PROCurve);
    // Both ways of naming an order are remembered, as a client dataset uses either an index name
    // or a list of index fields and setting one clears the other. Only the one that was in use is
    // set again at the end.
    const QString indexName = PROCurve->IndexName();
    const QString indexFields = PROCurve->IndexFieldNames();
    int32_t result = -1;
    try {
        // The new id is read from the last record, which holds the greatest id only if the table
        // is sorted by CurveID and shows every row. With ids 3, 8, 5 the sorted last record is 8
        // and the new curve gets 9; a filter hiding 8 would lead to an id already taken.
        PROCurve->SetIndexFieldNames(QStringLiteral("CurveID"));
        PROCurve->SetFiltered(false);
        PROCurve->Last();
        const int32_t id = PROCurve->IsEmpty()
                               ? 1
                               : PROCurve->FieldByName(QStringLiteral("CurveId"))->AsInteger() + 1;
        PROCurve->Append();
        try {
            const auto set = [this](const QString& Field, Extended Value) {
                // An undefined value stays an empty field.
                if (MathUtil::IsAvail(Value)) PROCurve->FieldByName(Field)->SetAsExtended(Value);
            };
            PROCurve->FieldByName(QStringLiteral("CurveId"))->SetAsInteger(id);
            for (int k = 0; k <= 9; ++k)
                set(QStringLiteral("K%1").arg(k), Description->k(k));
            set(QStringLiteral("tMax"), Description->Tmax());
            set(QStringLiteral("tMin"), Description->Tmin());
            PROCurve->FieldByName(QStringLiteral("Ylog"))->SetAsBoolean(Description->Ylog());
            PROCurve->FieldByName(QStringLiteral("FunctionTypeId"))
                ->SetAsInteger(Description->FunctionType());
            // The points go into another table, so the curve record stays open meanwhile. It is
            // posted only once all points are stored; an exception from a point cancels it.
            InsertPoints(id, Points);
            PROCurve->Post();
            result = id;
        } catch (...) {
            CancelOpen(PROCurve);
            throw;
        }
    } catch (const std::exception&) {
        result = -1;
    }
    try {
        if (!indexName.isEmpty())
            PROCurve->SetIndexName(indexName);
        else
            PROCurve->SetIndexFieldNames(indexFields);
    } catch (const std::exception&) {
        // the order was valid before
    }
    return result;
}

// Appends the points in the order of Series and returns whether any was stored, so an empty series
// gives false. A failing point is cancelled and the exception goes on to the caller.
bool TDataModuleCDSSubstance::InsertPoints(int32_t CurveId, const QVector<QPointF>& Series) {
    TSyncWriteLocker lock(ThreadSync());
    ForgetCurveRows();
    bool stored = false;
    for (qsizetype i = 0; i < Series.size(); ++i) {
        PROCPoints->Append();
        try {
            PROCPoints->FieldByName(QStringLiteral("CURVEID"))->SetAsInteger(CurveId);
            // Points are numbered from 1 within their curve: three points get 1, 2 and 3.
            PROCPoints->FieldByName(QStringLiteral("MEASUREPOINTID"))->SetAsInteger(int32_t(i + 1));
            PROCPoints->FieldByName(QStringLiteral("X"))->SetAsFloat(Series[i].x());
            PROCPoints->FieldByName(QStringLiteral("Y"))->SetAsFloat(Series[i].y());
            PROCPoints->Post();
        } catch (...) {
            CancelOpen(PROCPoints);
            throw;
        }
        stored = true;
    }
    return stored;
}

// ---------------------------------------------------------------------------
// Deleting

// The curve rows of a module as a batch sees them: each curve's record
// (its record ids and the values of the first), its points (record id and
// the copied values, in table order) and how many cross records use it.
struct TDataModuleCDSSubstance::TCurveRows {
    struct TPoint {
        uint64_t Row;
        QVariant MeasurePointId, X, Y;
    };
    // Several records can share one CurveId. All their record ids are kept for deleting, but only
    // the values of the first, which is the one AppendCurve copies.
    struct TCurve {
        std::vector<uint64_t> Rows;
        QVariantList Values;
    };
    // By CurveId; rows without one are only counted, as they read as 0.
    std::map<int32_t, TCurve> Curves;
    int NullCurveRows = 0;
    std::unordered_map<int32_t, std::vector<TPoint>> Points;
    std::unordered_map<int32_t, int> Users;

    // What GetMaxID gives for the curve table.
    int32_t NextCurveId() const {
        // Has to agree with GetMaxID, since SetProCrossAndCurves takes its first id from whichever
        // of the two applies. Rows without an id count as 0 here as well: curve -4 alone gives -3,
        // curve -4 and one such row give 1.
        bool any = NullCurveRows > 0;
        int32_t last = 0;
        if (!Curves.empty()) {
            // The map is sorted by CurveId, so its last entry has the greatest id.
            last = Curves.rbegin()->first;
            if (any) last = std::max(last, 0);
            any = true;
        }
        const int32_t result = any ? last + 1 : 1;
        return result == 0 ? 1 : result;
    }
};

namespace {

// The values are in field order, so AppendCurve can write them back by index.
QVariantList RowValues(TClientDataSet* Table) {
    QVariantList values;
    values.reserve(Table->FieldCount());
    for (int i = 0; i < Table->FieldCount(); ++i) values << Table->Fields(i)->Value();
    return values;
}

// A table whose own cursor shows every row: a row just posted is its
// current one, and rows are deleted through it without a clone.
bool ShowsAll(TClientDataSet* Table) {
    return !Table->Filtered() && !Table->MasterSource();
}

// Deletes the rows of Table with the given record ids, which mostly lie
// together; ids no longer there are passed over.
void DeleteRows(TClientDataSet* Table, const std::vector<uint64_t>& Rows) {
    if (Rows.empty()) return;
    Table->CheckBrowseMode();
    const auto remove = [&](TClientDataSet* Cursor) {
        // After a Delete the cursor stands on the next record. If that is the next wanted one, the
        // comparison with its record id saves the GotoBookmark, so a run of neighbouring rows is
        // deleted without a search.
        for (const uint64_t row : Rows) {
            // Without a current record there is no bookmark to compare, and nothing is left to
            // delete either.
            if (Cursor->IsEmpty()) return;
            if (Cursor->GetBookmark().RecordId != row) {
                try {
                    Cursor->GotoBookmark(TBookmark{row});
                } catch (const EDatabaseError&) {
                    continue;
                }
            }
            Cursor->Delete();
        }
    };
    if (ShowsAll(Table)) {
        remove(Table);
        Table->First();
        return;
    }
    TClientDataSet all;
    all.CloneCursor(Table, true);
    remove(&all);
}

} // namespace

// Only switches the gathering on and drops rows left from before; the tables are read at the first
// call of CurveRows. The module pointers are used unchecked here and in the destructor, so each
// must be valid for as long as the scope lives.
TDataModuleCDSSubstance::TCurveRowsScope::TCurveRowsScope(
    std::initializer_list<TDataModuleCDSSubstance*> Modules)
    : fModules(Modules) {
    for (TDataModuleCDSSubstance* m : fModules) {
        m->fCurveRowsOn = true;
        m->fCurveRows.reset();
    }
}

// The switch is a plain flag, not a count: when this scope ends, gathering is off for its modules
// even if an outer scope had turned it on.
TDataModuleCDSSubstance::TCurveRowsScope::~TCurveRowsScope() {
    for (TDataModuleCDSSubstance* m : fModules) {
        m->fCurveRowsOn = false;
        m->fCurveRows.reset();
    }
}

// Null means that no batch is running or one of the three tables is closed, and the callers then
// work on the tables directly. Otherwise the rows are gathered by one pass over each table and
// reused. The pointer must not be held across ForgetCurveRows or the end of the scope. Code that
// changes these tables during a batch has to update the rows or forget them.
TDataModuleCDSSubstance::TCurveRows* TDataModuleCDSSubstance::CurveRows() {
    if (!fCurveRowsOn) return nullptr;
    if (fCurveRows) return fCurveRows.get();
    if (!PROCurve->Active() || !PROCPoints->Active() || !PROCross->Active()) return nullptr;
    auto rows = std::make_shared<TCurveRows>();
    {
        TClientDataSet all;
        all.CloneCursor(PROCurve, true);
        TField* id = all.FieldByName(QStringLiteral("CurveId"));
        for (all.First(); !all.Eof(); all.Next()) {
            if (id->IsNull()) {
                ++rows->NullCurveRows;
                continue;
            }
            TCurveRows::TCurve& curve = rows->Curves[id->AsInteger()];
            // An empty list of record ids marks the first record met for this CurveId; later ones
            // add their record id only.
            if (curve.Rows.empty()) curve.Values = RowValues(&all);
            curve.Rows.push_back(all.GetBookmark().RecordId);
        }
    }
    {
        TClientDataSet all;
        all.CloneCursor(PROCPoints, true);
        TField* id = all.FieldByName(QStringLiteral("CURVEID"));
        TField* point = all.FieldByName(QStringLiteral("MEASUREPOINTID"));
        TField* x = all.FieldByName(QStringLiteral("X"));
        TField* y = all.FieldByName(QStringLiteral("Y"));
        for (all.First(); !all.Eof(); all.Next())
            if (!id->IsNull())
                rows->Points[id->AsInteger()].push_back(
                    {all.GetBookmark().RecordId, point->Value(), x->Value(), y->Value()});
    }
    {
        TClientDataSet all;
        all.CloneCursor(PROCross, true);
        TField* id = all.FieldByName(QStringLiteral("CurveId"));
        for (all.First(); !all.Eof(); all.Next())
            if (!id->IsNull()) ++rows->Users[id->AsInteger()];
    }
    // Handed over only after all three passes, so an exception on the way leaves no half-filled
    // rows behind.
    fCurveRows = std::move(rows);
    return fCurveRows.get();
}

// Makes the second cross cursor for the scope unless a caller already did.
struct TDataModuleCDSSubstance::TCrossCloneScope {
    explicit TCrossCloneScope(TDataModuleCDSSubstance& Module) : fModule(Module) {
        // A clone that is already there belongs to an outer scope and is shared. DeleteSubstanceID
        // opens one, and DeleteCrossRecords further down finds it; fOwn stays false there, so only
        // the scope that made the clone releases it.
        if (fModule.fProCrossClone) return;
        fModule.fProCrossClone = std::make_unique<TClientDataSet>();
        fModule.fProCrossClone->CloneCursor(fModule.PROCross, true);
        fOwn = true;
    }
    ~TCrossCloneScope() {
        if (fOwn) fModule.fProCrossClone.reset();
    }
    TCrossCloneScope(const TCrossCloneScope&) = delete;
    TCrossCloneScope& operator=(const TCrossCloneScope&) = delete;

private:
    TDataModuleCDSSubstance& fModule;
    bool fOwn = false;
};

// Deletes the cross records that match Filter, each together with its curve unless another cross
// record still uses that curve. The callers clear the cache entries first.
void TDataModuleCDSSubstance::DeleteCrossRecords(const QString& Filter) {
    TCrossCloneScope clone(*this);
    TFilterKeep keep(PROCross);
    ::Filter(PROCross, Filter);
    TField* curve = PROCross->FieldByName(QStringLiteral("CurveId"));
    // Each deletion shrinks the filtered view, so the loop takes the first record until none is
    // left instead of stepping with Next.
    while (!PROCross->IsEmpty()) {
        PROCross->First();
        const int32_t id = curve->AsInteger();
        // Cross records without a curve id were not counted in Users, so there is no count to
        // lower for them.
        TCurveRows* rows = curve->IsNull() ? nullptr : CurveRows();
        // The curve has to go before its cross record, because DeleteCurve expects to count this
        // record as a user. If curve 9 has two cross records under the filter, the first pass
        // counts 2 and keeps the curve, the second counts 1 and deletes it. In the other order the
        // last pass would count 0 and the curve would stay.
        DeleteCurve(id, -1, -1);
        PROCross->Delete();
        // Keeps the gathered count in step with the table, so the next record that shares this
        // curve sees one user fewer.
        if (rows) --rows->Users[id];
    }
}

void TDataModuleCDSSubstance::DeletePropertyCurve(int32_t SiD, int32_t PiD) {
    TSyncWriteLocker lock(ThreadSync());
    CDSSubstances::PropertyFuncList().Remove(SiD, PiD);
    DeleteCrossRecords(
        QStringLiteral("(SubstancesID = %1) and (PropertyID = %2)").arg(SiD).arg(PiD));
}

void TDataModuleCDSSubstance::DeleteCurves(int32_t SId) {
    TSyncWriteLocker lock(ThreadSync());
    CDSSubstances::PropertyFuncList().Remove(SId);
    DeleteCrossRecords(QStringLiteral("SubstancesID = %1").arg(SId));
}

// Deletes a curve and its points only if exactly one cross record uses it. That record must still
// exist when this is called; with no user the curve is left alone as well. Only CurveId matters,
// the other two arguments are ignored.
void TDataModuleCDSSubstance::DeleteCurve(int32_t CurveId, int32_t /*SubstancesId*/,
                                          int32_t /*PropertyId*/) {
    TSyncWriteLocker lock(ThreadSync());
    if (TCurveRows* rows = CurveRows()) {
        // A curve another cross record still uses stays.
        if (const auto u = rows->Users.find(CurveId); u == rows->Users.end() || u->second != 1)
            return;
        DeletePoints(CurveId);
        if (const auto c = rows->Curves.find(CurveId); c != rows->Curves.end()) {
            // The record ids are moved out before the entry is erased, since erase destroys the
            // list they are in.
            const std::vector<uint64_t> records = std::move(c->second.Rows);
            rows->Curves.erase(c);
            DeleteRows(PROCurve, records);
        }
        return;
    }
    // A curve another cross record still uses stays.
    {
        TClientDataSet users;
        users.CloneCursor(PROCross, true);
        const QString curve = QStringLiteral("CurveId");
        if (!users.Locate(curve, CurveId)) return;
        int count = 0;
        TField* id = users.FieldByName(curve);
        // Two users already decide the matter, so the count stops there. The clone is unfiltered,
        // so users of other substances are seen although PROCross may be filtered to one.
        for (users.First(); !users.Eof() && count < 2; users.Next())
            count += id->AsInteger() == CurveId;
        if (count != 1) return;
    }
    DeletePoints(CurveId);
    DeleteWhere(PROCurve, QStringLiteral("CurveId"), CurveId);
}

void TDataModuleCDSSubstance::DeleteFiltered(TClientDataSet* Table, const QString& Filter) {
    TFilterKeep keep(Table);
    ::Filter(Table, Filter);
    while (!Table->IsEmpty()) {
        Table->First();
        Table->Delete();
    }
}

// Does not ask whether the curve is still in use; DeleteCurve settles that before it calls here.
void TDataModuleCDSSubstance::DeletePoints(int32_t CurveId) {
    TSyncWriteLocker lock(ThreadSync());
    if (TCurveRows* rows = CurveRows()) {
        const auto p = rows->Points.find(CurveId);
        if (p == rows->Points.end()) return;
        std::vector<uint64_t> records;
        records.reserve(p->second.size());
        // Only the record ids are needed for deleting. They are collected before the entry is
        // erased.
        for (const TCurveRows::TPoint& point : p->second) records.push_back(point.Row);
        rows->Points.erase(p);
        DeleteRows(PROCPoints, records);
        return;
    }
    DeleteWhere(PROCPoints, QStringLiteral("CurveID"), CurveId);
}

void TDataModuleCDSSubstance::DeleteTables(int32_t SId) {
    TSyncWriteLocker lock(ThreadSync());
    DeleteWhere(PROValueTab, QStringLiteral("SubstancesID"), SId);
}

void TDataModuleCDSSubstance::DeleteNames(int32_t SId) {
    TSyncWriteLocker lock(ThreadSync());
    DeleteWhere(PROName, QStringLiteral("SubstancesID"), SId);
}

// Returns whether the base record was there. If not, nothing is deleted, not even names. With
// ShallDeleteNames false the names stay under the old id.
bool TDataModuleCDSSubstance::DeleteSubstanceID(int32_t SId, bool ShallDeleteNames) {
    TSyncWriteLocker lock(ThreadSync());
    TCrossCloneScope clone(*this);
    TClientDataSet* master = PROBase->MasterSource();
    const bool filtered = PROBase->Filtered();
    // Runs on both ways out. It swallows its own errors, because one thrown inside the catch block
    // below would replace the error that is being passed on.
    const auto restore = [&] {
        try {
            PROBase->SetMasterSource(master);
            PROBase->SetFiltered(filtered);
        } catch (const std::exception&) {
            // both were valid before
        }
    };
    bool found = false;
    try {
        // A master link or a filter could hide the record from Locate, so both are taken off for
        // the search and the deletion.
        PROBase->SetMasterSource(nullptr);
        PROBase->SetFiltered(false);
        found = PROBase->Locate(QStringLiteral("SubstancesID"), SId);
        if (found) {
            DeleteCurves(SId);
            DeleteTables(SId);
            PROBase->Delete();
            if (ShallDeleteNames) DeleteNames(SId);
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return found;
}

// ---------------------------------------------------------------------------
// Copying

bool TDataModuleCDSSubstance::CopyPropertyCurves(int32_t OldSId, int32_t NewSID) {
    // Copies cross records only. The new ones carry the same CurveId, so both substances share the
    // curve records afterwards, and DeleteCurve keeps such a curve until its last cross record is
    // deleted. The result is true unless an exception leaves the method, and it is true as well
    // when the old substance has no curves.
    TSyncWriteLocker lock(ThreadSync());
    ForgetCurveRows();
    TCrossCloneScope scope(*this);
    TClientDataSet* cross = fProCrossClone.get();
    CDSSubstances::PropertyFuncList().Remove(NewSID);
    // Read first: the new records would otherwise move through the filtered view.
    Filter(cross, QStringLiteral("SubstancesID = %1").arg(OldSId));
    const int substance = cross->FieldByName(QStringLiteral("SubstancesId"))->Index();
    std::vector<QVariantList> records;
    for (cross->First(); !cross->Eof(); cross->Next()) {
        QVariantList values;
        for (int i = 0; i < cross->FieldCount(); ++i)
            values << (i == substance ? QVariant(NewSID) : cross->Fields(i)->Value());
        records.push_back(values);
    }
    // The new records belong to another substance and would fall outside the filter as soon as
    // they are posted.
    cross->SetFiltered(false);
    for (const QVariantList& values : records) {
        cross->Append();
        // Every field is taken over by position; the substance id was already exchanged while
        // reading.
        try {
            for (int i = 0; i < values.size(); ++i)
                cross->Fields(i)->SetValue(values[i]);
            cross->Post();
        } catch (...) {
            CancelOpen(cross);
            throw;
        }
    }
    return true;
}

// Copies the one record FromCds stands on, under a new id. The position of FromCds is not changed.
void TDataModuleCDSSubstance::SetProBase(TClientDataSet* FromCds, TClientDataSet* ToCds,
                                         int32_t NewSubID) {
    TSyncWriteLocker lock(ThreadSync());
    ToCds->Append();
    try {
        TField* id = ToCds->FieldByName(QStringLiteral("SubstancesID"));
        id->SetAsInteger(NewSubID);
        CopyFields(FromCds, ToCds, id->Index());
        ToCds->Post();
    } catch (...) {
        CancelOpen(ToCds);
        throw;
    }
}

void TDataModuleCDSSubstance::SetProName(TClientDataSet* FromCds, TClientDataSet* ToCds,
                                         int32_t NewSubID, int32_t FirstNameId) {
    TSyncWriteLocker lock(ThreadSync());
    // A first id below 1 means none was given, and the next free one is looked up. Later names
    // count on from there without another search: 40 for the first, 41 for the second.
    int32_t nameId = FirstNameId >= 1 ? FirstNameId : GetMaxID(ToCds);
    // Takes every row FromCds shows, so the caller has to filter it to one substance. The cursor
    // is at the end afterwards.
    for (FromCds->First(); !FromCds->Eof(); FromCds->Next()) {
        ToCds->Append();
        try {
            ToCds->FieldByName(QStringLiteral("SubstanceNameId"))->SetAsInteger(nameId++);
            ToCds->FieldByName(QStringLiteral("SubstancesID"))->SetAsInteger(NewSubID);
            for (const char* field : {"LanguageID", "SubstanceName", "Description"}) {
                const QString name = QString::fromLatin1(field);
                ToCds->FieldByName(name)->SetValue(FromCds->FieldByName(name)->Value());
            }
            ToCds->Post();
        } catch (...) {
            CancelOpen(ToCds);
            throw;
        }
    }
}

// Copies the cross records FromDM shows, each with its curve and points. Curves are not shared in
// the copy: if two source records use curve 4 and the next free id is 20, the target gets curves
// 20 and 21 with the same content. Without gathered rows it sets filters on the source's curve and
// point tables and does not restore them, so callers that need the old ones must save them.
void TDataModuleCDSSubstance::SetProCrossAndCurves(TDataModuleCDSSubstance* FromDM,
                                                   TDataModuleCDSSubstance* ToDM, int32_t NewSubID,
                                                   bool CheckDouble) {
    TSyncWriteLocker lock(ThreadSync());
    TClientDataSet* from = FromDM->PROCross;
    TClientDataSet* to = ToDM->PROCross;
    // The next curve id is looked for once a curve is copied at all.
    int32_t curveId = -1;
    TField* property = from->FieldByName(QStringLiteral("PropertyId"));
    TField* curve = from->FieldByName(QStringLiteral("CurveId"));
    for (from->First(); !from->Eof(); from->Next()) {
        // With CheckDouble a property the target already has for this substance is passed over and
        // keeps its own curve.
        if (CheckDouble && to->Locate(QStringLiteral("PropertyId;SubstancesId"),
                                      QVariantList{property->AsInteger(), NewSubID}))
            continue;
        // This pointer may be out of date after AppendCurve, which can forget the target's rows.
        // That is why fCurveRows is tested again after the post instead of toRows.
        TCurveRows* toRows = ToDM->CurveRows();
        TCurveRows* fromRows = nullptr;
        // Looked up once for the whole loop; after that the id is counted up by one for each
        // copied cross record.
        if (curveId < 0) curveId = toRows ? toRows->NextCurveId() : GetMaxID(ToDM->PROCurve);
        to->Append();
        try {
            to->FieldByName(QStringLiteral("PropertyId"))->SetAsInteger(property->AsInteger());
            to->FieldByName(QStringLiteral("SubstancesId"))->SetAsInteger(NewSubID);
            to->FieldByName(QStringLiteral("CurveId"))->SetAsInteger(curveId);
            // A shared curve of the source becomes a curve of its own here.
            fromRows = toRows ? FromDM->CurveRows() : nullptr;
            if (fromRows) {
                // A curve without an id has no record: the filter would show none.
                if (!curve->IsNull()) AppendCurve(ToDM, curveId, *fromRows, curve->AsInteger());
            } else {
                // Narrows both source tables to one curve, because SetProCurve copies the current
                // curve record and every point it sees.
                Filter(FromDM->PROCurve, Equals("CurveID", curve->AsInteger()));
                Filter(FromDM->PROCPoints, Equals("CurveID", curve->AsInteger()));
                if (!FromDM->PROCurve->IsEmpty()) SetProCurve(FromDM, ToDM, curveId);
            }
            to->Post();
        } catch (...) {
            CancelOpen(to);
            // Part of the copy may already be in the tables, so the gathered rows can no longer be
            // relied on to match them.
            ToDM->ForgetCurveRows();
            throw;
        }
        // The rows are followed only where the copy came from gathered rows
        // and could see what it appended.
        if (fromRows && ToDM->fCurveRows && ShowsAll(ToDM->PROCurve) &&
            ShowsAll(ToDM->PROCPoints))
            ++ToDM->fCurveRows->Users[curveId];
        else
            // Rows it cannot follow: gathered anew at their next use.
            ToDM->ForgetCurveRows();
        ++curveId;
    }
}

// Expects PROCurve of FromDM to stand on the curve to copy and its PROCPoints to show only the
// points of that curve.
void TDataModuleCDSSubstance::SetProCurve(TDataModuleCDSSubstance* FromDM,
                                          TDataModuleCDSSubstance* ToDM, int32_t NewCurveID) {
    TSyncWriteLocker lock(ThreadSync());
    TClientDataSet* to = ToDM->PROCurve;
    to->Append();
    try {
        TField* id = to->FieldByName(QStringLiteral("CurveId"));
        id->SetAsInteger(NewCurveID);
        CopyFields(FromDM->PROCurve, to, id->Index());
        // The points are stored while the curve record is still open, so an exception from them
        // cancels the curve record.
        SetProCPoints(FromDM, ToDM, NewCurveID);
        to->Post();
    } catch (...) {
        CancelOpen(to);
        throw;
    }
}

void TDataModuleCDSSubstance::SetProCPoints(TDataModuleCDSSubstance* FromDM,
                                            TDataModuleCDSSubstance* ToDM, int32_t NewCurveID) {
    TSyncWriteLocker lock(ThreadSync());
    TClientDataSet* from = FromDM->PROCPoints;
    TClientDataSet* to = ToDM->PROCPoints;
    // The point numbers are copied as they are; only the curve id is new.
    for (from->First(); !from->Eof(); from->Next()) {
        to->Append();
        try {
            to->FieldByName(QStringLiteral("CURVEID"))->SetAsInteger(NewCurveID);
            for (const char* field : {"MEASUREPOINTID", "X", "Y"}) {
                const QString name = QString::fromLatin1(field);
                to->FieldByName(name)->SetValue(from->FieldByName(name)->Value());
            }
            to->Post();
        } catch (...) {
            CancelOpen(to);
            throw;
        }
    }
}

// Does the work of SetProCurve from gathered rows, so the source tables need no filter and no
// cursor is moved in them unless the source is also the target. An id without a gathered curve
// adds nothing.
void TDataModuleCDSSubstance::AppendCurve(TDataModuleCDSSubstance* ToDM, int32_t NewCurveID,
                                          const TCurveRows& From, int32_t CurveId) {
    const auto c = From.Curves.find(CurveId);
    if (c == From.Curves.end()) return;
    // Copies: the source may be the target, whose rows grow below.
    const QVariantList values = c->second.Values;
    std::vector<TCurveRows::TPoint> points;
    if (const auto p = From.Points.find(CurveId); p != From.Points.end()) points = p->second;
    TCurveRows* rows = ToDM->CurveRows();
    TClientDataSet* curves = ToDM->PROCurve;
    TClientDataSet* to = ToDM->PROCPoints;
    // The new rows can be recorded only if both tables show everything: the bookmark read after
    // Post must be that of the row just posted, and a filter could have hidden it at once.
    const bool follow = rows && ShowsAll(curves) && ShowsAll(to);
    curves->Append();
    try {
        TField* id = curves->FieldByName(QStringLiteral("CurveId"));
        id->SetAsInteger(NewCurveID);
        const int count = std::min(int(values.size()), curves->FieldCount());
        for (int i = 0; i < count; ++i)
            if (i != id->Index()) curves->Fields(i)->SetValue(values[i]);
        TField* curve = to->FieldByName(QStringLiteral("CURVEID"));
        TField* point = to->FieldByName(QStringLiteral("MEASUREPOINTID"));
        TField* x = to->FieldByName(QStringLiteral("X"));
        TField* y = to->FieldByName(QStringLiteral("Y"));
        // Collected apart and added to the gathered rows only after the curve itself is posted.
        std::vector<TCurveRows::TPoint> added;
        for (const TCurveRows::TPoint& p : points) {
            to->Append();
            try {
                curve->SetAsInteger(NewCurveID);
                point->SetValue(p.MeasurePointId);
                x->SetValue(p.X);
                y->SetValue(p.Y);
                to->Post();
            } catch (...) {
                CancelOpen(to);
                throw;
            }
            if (follow)
                added.push_back({to->GetBookmark().RecordId, point->Value(), x->Value(), y->Value()});
        }
        // Read after the id was set, so the stored values carry the new CurveId and not that of
        // the source.
        const QVariantList stored = RowValues(curves);
        curves->Post();
        if (follow) {
            TCurveRows::TCurve& entry = rows->Curves[NewCurveID];
            // The same rule as in CurveRows: the values of the first record with this id are kept.
            if (entry.Rows.empty()) entry.Values = stored;
            entry.Rows.push_back(curves->GetBookmark().RecordId);
            std::vector<TCurveRows::TPoint>& own = rows->Points[NewCurveID];
            own.insert(own.end(), added.begin(), added.end());
        }
    } catch (...) {
        CancelOpen(curves);
        // Points posted before the failure are in the table but not in the gathered rows, so these
        // are dropped.
        ToDM->ForgetCurveRows();
        throw;
    }
    if (!follow) ToDM->ForgetCurveRows();
}

// Copies the table rows FromCds shows. With CheckDouble the decision is made once for each run of
// equal PropType, so rows of one kind must lie together in the source. For kinds 3, 3, 5 the
// target is asked at the first 3 and at the 5. Asking at the second 3 would find the row just
// copied and skip the rest of that table.
void TDataModuleCDSSubstance::SetProValueTab(TClientDataSet* FromCds, TClientDataSet* ToCds,
                                             int32_t NewSubID, bool CheckDouble) {
    TSyncWriteLocker lock(ThreadSync());
    TField* kind = FromCds->FieldByName(QStringLiteral("PropType"));
    const int substance = ToCds->FieldByName(QStringLiteral("SubstancesID"))->Index();
    // Forces the check for the first row, as its kind could be 0 like the starting value of
    // lastKind.
    bool first = true;
    int32_t lastKind = 0;
    bool copyKind = true;
    for (FromCds->First(); !FromCds->Eof(); FromCds->Next()) {
        if (CheckDouble && (first || kind->AsInteger() != lastKind)) {
            // A table kind the target already has for the substance stays its own.
            copyKind = !ToCds->Locate(QStringLiteral("PropType;SubstancesID"),
                                      QVariantList{kind->AsInteger(), NewSubID});
            lastKind = kind->AsInteger();
            first = false;
        }
        if (!copyKind) continue;
        ToCds->Append();
        try {
            ToCds->Fields(substance)->SetAsInteger(NewSubID);
            CopyFields(FromCds, ToCds, substance);
            ToCds->Post();
        } catch (...) {
            CancelOpen(ToCds);
            throw;
        }
    }
}

// Copies the substance that Source stands on into this module. The result is false if there is no
// other source or if the user declines to overwrite; errors from the tables leave as exceptions.
bool TDataModuleCDSSubstance::AddSubstanceFrom(TDataModuleCDSSubstance* Source) {
    if (!Source || Source == this) return false;
    TSyncWriteLocker lock(ThreadSync());
    const int32_t sourceId =
        Source->PROBase->FieldByName(QStringLiteral("SUBSTANCESID"))->AsInteger();
    // The search and the copying below move the name cursor of Source, so the current name is
    // remembered by its id and looked up again at the end.
    const QVariant nameId =
        Source->PROName->FieldByName(QStringLiteral("SubstanceNameId"))->Value();
    bool copied = false;
    {
        // These live only inside the inner block, so the views of the source tables are back
        // before the name is located again.
        TFilterKeep names(Source->PROName), cross(Source->PROCross), curves(Source->PROCurve),
            points(Source->PROCPoints), tables(Source->PROValueTab);
        const QString ofSubstance = Equals("SubstancesID", sourceId);
        Filter(Source->PROName, ofSubstance);
        Filter(Source->PROCross, ofSubstance);
        Filter(Source->PROValueTab, ofSubstance);
        // Only switched on here; SetProCrossAndCurves sets the text for each curve where it needs
        // the filter.
        Source->PROCurve->SetFiltered(true);
        Source->PROCPoints->SetFiltered(true);

        // A name of the substance already here, in any language.
        int32_t existingId = -1;
        QString existingName;
        {
            TFilterKeep own(PROName);
            // The target may be showing the names of one substance only, while the search has to
            // see them all.
            PROName->SetFiltered(false);
            TField* language = Source->PROName->FieldByName(QStringLiteral("LanguageID"));
            TField* name = Source->PROName->FieldByName(QStringLiteral("SubstanceName"));
            // Language and text must match together, so the same word under another language does
            // not count. The loop ends at the first match, and that substance is the one offered
            // for overwriting.
            for (Source->PROName->First(); !Source->PROName->Eof() && existingId < 0;
                 Source->PROName->Next())
                if (PROName->Locate(QStringLiteral("LanguageID;SubstanceName"),
                                    QVariantList{language->Value(), name->Value()})) {
                    existingId = PROName->FieldByName(QStringLiteral("SubstancesId"))->AsInteger();
                    existingName =
                        PROName->FieldByName(QStringLiteral("SubstanceName"))->AsString();
                }
        }
        int32_t newId;
        if (existingId >= 0) {
            if (YRKComCtrls::YRKMessageDlg(rsSchonImDatenaustauschformat(existingName),
                                           mtConfirmation, {mbOK, mbCancel}, 0) != mrOk)
                newId = -1;
            else {
                // The old substance goes with its names, curves and tables, and the copy takes
                // over its id, so the substance keeps its number in this database.
                DeleteSubstanceID(existingId, true);
                newId = existingId;
            }
        } else {
            newId = GetMaxID(PROBase);
        }
        // -1 is left only by a declined question; nothing has been written up to here.
        if (newId >= 0) {
            SetProBase(Source->PROBase, PROBase, newId);
            SetProName(Source->PROName, PROName, newId);
            // CheckDouble is off for curves and tables alike, so everything the source shows for
            // the substance is copied.
            SetProCrossAndCurves(Source, this, newId, false);
            SetProValueTab(Source->PROValueTab, PROValueTab, newId, false);
            copied = true;
        }
    }
    try {
        Source->PROName->Locate(QStringLiteral("SubstanceNameID"), nameId);
    } catch (const std::exception&) {
        // the name record went away meanwhile
    }
    return copied;
}
