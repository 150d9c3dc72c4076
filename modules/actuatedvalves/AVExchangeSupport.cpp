#include "modules/actuatedvalves/AVExchangeSupport.h"

#include "base/declarations/FQCaptions.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "core/database/DBLayouts.h"
#include "core/database/DBSaveLog.h"
#include "core/database/DBScopes.h"
#include "core/database/DMPlainDevice.h"
#include "modulebase/DatabaseMergeSupport.h"

#include <QScopeGuard>

#include <algorithm>

namespace AVExchange {

TField* Fld(TDataSet* Table, const char* Name) {
    return Table->FieldByName(QLatin1String(Name));
}

int32_t MaxOf(TClientDataSet& Table, const char* Field) {
    TClientDataSet view;
    view.CloneCursor(&Table, true);
    TField* f = Fld(view, Field);
    int32_t max = 0;
    for (view.First(); !view.Eof(); view.Next())
        if (!f->IsNull()) max = std::max(max, f->AsInteger());
    return max;
}

void TakeId(TDataSet& DataSet, const char* Field, int32_t& Counter) {
    TField* id = Fld(DataSet, Field);
    if (id->IsNull()) id->SetAsInteger(Counter + 1);
    Counter = std::max(Counter, id->AsInteger());
}

void FilterBy(TClientDataSet* Table, const QString& Filter) {
    Table->SetFilter(Filter);
    Table->SetFiltered(true);
}

void View(TClientDataSet& View, TClientDataSet* Table, const QString& Filter,
          const QString& Index) {
    View.CloneCursor(Table, true);
    if (!Index.isEmpty()) View.SetIndexFieldNames(Index);
    if (!Filter.isEmpty()) FilterBy(&View, Filter);
}

TGroupedRows GroupRows(TClientDataSet* Table, const char* Key, const QString& Index,
                       const std::vector<const char*>& Fields,
                       const std::unordered_set<int32_t>* Keys) {
    TGroupedRows groups;
    TClientDataSet view;
    View(view, Table, QString(), Index);
    const TField* key = Fld(view, Key);
    std::vector<const TField*> fields;
    for (const char* f : Fields)
        fields.push_back(Fld(view, f));
    for (view.First(); !view.Eof(); view.Next()) {
        if (key->IsNull()) continue;
        const int32_t k = key->AsInteger();
        if (Keys && !Keys->count(k)) continue;
        TRowValues values;
        values.reserve(fields.size());
        for (const TField* f : fields)
            values.push_back(f->Value());
        groups[k].push_back(std::move(values));
    }
    return groups;
}

QString MessageOf(const std::exception& E) {
    if (const auto* e = dynamic_cast<const Exception*>(&E)) return e->Message();
    return QString::fromUtf8(E.what());
}

double Number(const QVariant& Value, bool& Present) {
    Present = !Value.isNull() && Value.isValid();
    return Present ? Value.toDouble() : 0.0;
}

QVariant DateOf(const TField* Field) {
    return Field->IsNull() ? QVariant() : QVariant(double(Field->AsDateTime()));
}

bool ExistingStays(bool ExistingMaker, const QVariant& ExistingModified, bool TwinMaker,
                   const QVariant& TwinModified) {
    if (ExistingMaker != TwinMaker) return ExistingMaker;
    const bool comparable = !ExistingModified.isNull() && !TwinModified.isNull();
    return !comparable || ExistingModified.toDouble() >= TwinModified.toDouble();
}

const TFieldDefs& TreeLayout() {
    static constexpr DBLayouts::TFieldSpec fields[] = {{"SeriesID", ftInteger},
                                                       {"SeriesName", ftWideString, 30},
                                                       {"Parent", ftWideString, 30},
                                                       {"Import", ftBoolean},
                                                       {"IsSeries", ftInteger}};
    static const TFieldDefs d = DBLayouts::MakeFieldDefs(fields);
    return d;
}

void FillSeriesTree(TClientDataSet* Tree, TClientDataSet* Series, TClientDataSet* Makers,
                    const char* SeriesKey, const char* MakerKey) {
    Tree->SetFiltered(false);
    Tree->EmptyDataSet();
    TClientDataSet series;
    series.CloneCursor(Series, true);
    TClientDataSet makers;
    makers.CloneCursor(Makers, true);
    const auto makerOf = [&](int32_t Id) {
        return makers.Locate(QStringLiteral("ManufacturerID"), Id)
                   ? Fld(makers, "ManufacturerName")->AsString()
                   : QStringLiteral("Manufacturer");
    };
    const auto append = [Tree](const QVariant& Id, const QString& Name, const QString& Parent) {
        Tree->Append();
        try {
            Fld(Tree, "SeriesID")->SetValue(Id);
            Fld(Tree, "SeriesName")->SetAsString(Name);
            if (!Parent.isNull()) Fld(Tree, "Parent")->SetAsString(Parent);
            Fld(Tree, "Import")->SetAsBoolean(false);
            Tree->Post();
        } catch (const std::exception&) {
            Tree->Cancel();
        }
    };
    int32_t highest = 1;
    for (series.First(); !series.Eof(); series.Next()) {
        const int32_t sid = Fld(series, SeriesKey)->AsInteger();
        append(sid, Fld(series, "SeriesName")->AsString(),
               makerOf(Fld(series, MakerKey)->AsInteger()));
        highest = std::max(highest, sid);
    }
    for (series.First(); !series.Eof(); series.Next()) {
        const QString maker = makerOf(Fld(series, MakerKey)->AsInteger());
        if (Tree->Locate(QStringLiteral("SeriesName"), maker)) continue;
        const int32_t id = ++highest;
        append(id, maker, QString());
        TClientDataSet rows;
        rows.CloneCursor(Tree, true);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            TField* parent = Fld(rows, "Parent");
            if (parent->AsString().compare(maker, Qt::CaseInsensitive) != 0) continue;
            rows.Edit();
            try {
                parent->SetAsString(QString::number(id));
                rows.Post();
            } catch (const std::exception&) {
                rows.Cancel();
            }
        }
    }
}

void HideSeriesWithoutUserRecords(TClientDataSet* Records, const char* RecordSeriesKey,
                                  TClientDataSet* Series, const char* SeriesKey,
                                  const char* MakerKey) {
    TClientDataSet users;
    View(users, Records, QStringLiteral("Flag='U'"), QLatin1String(RecordSeriesKey));
    if (users.RecordCount() == 0) return;
    DBScopes::TFilterOff off(Series);
    const auto negate = [Series, MakerKey] {
        TField* maker = Fld(Series, MakerKey);
        Series->Edit();
        maker->SetAsInteger(-maker->AsInteger());
        Series->Post();
    };
    // Every series hidden ...
    for (Series->First(); !Series->Eof(); Series->Next()) {
        const TField* maker = Fld(Series, MakerKey);
        if (!maker->IsNull() && maker->AsInteger() > 0) negate();
    }
    // ... but those with user records.
    bool first = true;
    int32_t last = 0;
    for (users.First(); !users.Eof(); users.Next()) {
        const int32_t sid = Fld(users, RecordSeriesKey)->AsInteger();
        if (!first && sid == last) continue;
        first = false;
        last = sid;
        if (Series->Locate(QLatin1String(SeriesKey), sid) && Fld(Series, MakerKey)->AsInteger() < 0)
            negate();
    }
}

bool MergeIntoRelease(TFQPlainDeviceDataModule& Release, TFQPlainDeviceDataModule& InUse,
                      const QString& Destination, const QString& Source, QString& aMessage,
                      const std::function<bool()>& Carry) {
    using namespace FQCaptions;
    aMessage.clear();
    QString sourcePath = Source;
    // A loader that does not find the database where it was asked to looks
    // elsewhere; merging with that one would be merging another.
    if (!DatabaseMerge::LoadQuietly(
            [&] { return Release.LoadDatabase(sourcePath, true, false); }) ||
        !DatabaseMerge::SameFolder(sourcePath, Source)) {
        aMessage = rsErrLoadSource(Source);
        return false;
    }
    // The database in use is read under its lock, which stays taken until
    // the merged tables and the save log are in place: no other program
    // writes in between, and one that holds the lock already makes the
    // merge fail instead of losing its records.
    const auto unlock = qScopeGuard([&InUse] { InUse.Unlock(); });
    QString destinationPath = Destination;
    bool readOnly = false;
    if (!DatabaseMerge::LoadQuietly(
            [&] { return InUse.LoadDatabase(destinationPath, readOnly, true, true, false); }) ||
        readOnly || !DatabaseMerge::SameFolder(destinationPath, Destination)) {
        aMessage = rsErrLoadDest(Destination);
        return false;
    }
    try {
        const DBScopes::THourglass hourglass;
        if (!Carry()) {
            aMessage = rsErrImportUser();
            return false;
        }
        QString path = Destination;
        if (!Release.SaveDatabase(path, true, false, false, false) ||
            !DBSaveLog::CopySaveLog(Source, Destination, Release.GetSaveLogName())) {
            aMessage = rsErrSaveDest(Destination);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        aMessage = Rtl::Format(QStringLiteral("%s: %s"), {rsErrImportUser(), MessageOf(e)});
        return false;
    }
}

} // namespace AVExchange
