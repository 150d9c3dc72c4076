#include "modules/actuatedvalves/AVExchangeSupport.h"

#include "base/declarations/FQCaptions.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "core/database/DBLayouts.h"
#include "core/database/DBSaveLog.h"
#include "core/database/DBScopes.h"
#include "core/database/DMPlainDevice.h"
#include "core/database/dmValveDB.h"
#include "modulebase/DatabaseMergeSupport.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/FloatFormat.h"
#include "base/units/CalcUnit.h"
#include "core/database/ExcelFile.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "modulebase/DBProcs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFileDialog>
#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace AVExchange {

TField* Fld(TDataSet* Table, const char* Name) {
    return Table->FieldByName(QLatin1String(Name));
}

int32_t MaxOf(TClientDataSet& Table, const char* Field) {
    return DBProcs::MaxOf(Table, QLatin1String(Field));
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

bool AskOverwrite(const QString& Caption, bool& OverwriteAll,
                  const std::function<void(const QString&)>& Log) {
    using namespace BasicDecl;
    Log(rsSeriesAlreadyRead());
    if (!OverwriteAll) {
        switch (YRKComCtrls::YRKMessageDlg(rsOverwriteQuery(Caption), mtConfirmation,
                                           {mbYes, mbNo, mbCancel, mbAll}, 0)) {
        case mrYes:
            break;
        case mrAll:
            OverwriteAll = true;
            break;
        case mrCancel:
            Log(rsTerminatedByUser());
            throw EAbort(rsTerminatedByUser());
        default:
            Log(rsNotOverwritten());
            return false;
        }
    }
    Log(rsOverwritten());
    return true;
}

// ---- The exchange folder and the transfer of series ----

namespace {

constinit const TResourceFormat<QString> rsSaveDAFError{
    {u"rsSaveDAFError",
     u"Beim Speichern des Datenaustauschformats ist ein Fehler aufgetreten: %s"}};

} // namespace

void LoadTables(std::initializer_list<TClientDataSet*> Tables, const QString& Path,
                const TLog& Log) {
    using namespace BasicDecl;
    Log(rsDAFPath(Path));
    Log(QString());
    try {
        for (TClientDataSet* t : Tables) {
            t->SetFiltered(false);
            t->LoadFromFile(DBClient::TableFileName(Path, t->Name() + QStringLiteral(".CDS")));
        }
    } catch (const std::exception& e) {
        const QString text = rsLoadDAFError(MessageOf(e));
        YRKComCtrls::YRKMessageDlg(text, mtError, {mbOK}, 0);
        Log(text);
        for (TClientDataSet* t : Tables)
            if (!t->Active()) t->CreateDataSet();
    }
}

bool SaveTables(std::initializer_list<TClientDataSet*> Tables, const QString& Path,
                const TLog& Log) {
    try {
        for (TClientDataSet* t : Tables)
            t->SaveToFile(Path + t->Name() + QStringLiteral(".CDS"));
    } catch (const std::exception& e) {
        const QString text = rsSaveDAFError(MessageOf(e));
        YRKComCtrls::YRKMessageDlg(text, mtError, {mbOK}, 0);
        Log(text);
        return false;
    }
    return true;
}

void DeleteWhere(TClientDataSet* Table, const char* Field, int32_t Value) {
    DBProcs::DeleteRowsWhere(Table, QLatin1String(Field), Value);
}

std::vector<int32_t> IdsOf(TClientDataSet* Table, const QString& Filter, const char* Field,
                           const QString& Index) {
    std::vector<int32_t> ids;
    TClientDataSet view;
    View(view, Table, Filter, Index);
    for (view.First(); !view.Eof(); view.Next())
        ids.push_back(Fld(view, Field)->AsInteger());
    return ids;
}

QHash<int32_t, QString> NamesById(TClientDataSet* Table, const char* Key, const char* Name) {
    QHash<int32_t, QString> names;
    TClientDataSet view;
    view.CloneCursor(Table, true);
    for (view.First(); !view.Eof(); view.Next())
        if (!Fld(view, Key)->IsNull() && !names.contains(Fld(view, Key)->AsInteger()))
            names.insert(Fld(view, Key)->AsInteger(), Fld(view, Name)->AsString());
    return names;
}

QHash<QString, int32_t> FlangeIdsByName(TClientDataSet* Flanges) {
    QHash<QString, int32_t> ids;
    TClientDataSet view;
    view.CloneCursor(Flanges, true);
    for (view.First(); !view.Eof(); view.Next()) {
        const QString name = Fld(view, "Name")->AsString().toLower();
        if (!ids.contains(name)) ids.insert(name, Fld(view, "VFID")->AsInteger());
    }
    return ids;
}

QSet<QPair<int32_t, int32_t>> PairsOf(TClientDataSet* Table, const char* A, const char* B) {
    QSet<QPair<int32_t, int32_t>> pairs;
    TClientDataSet view;
    view.CloneCursor(Table, true);
    for (view.First(); !view.Eof(); view.Next())
        pairs.insert({Fld(view, A)->AsInteger(), Fld(view, B)->AsInteger()});
    return pairs;
}

void SetValues(TDataSet* Table, const TFieldValues& Values) {
    for (const auto& [name, value] : Values)
        Fld(Table, name)->SetValue(value);
}

void PostRow(TDataSet* Table, const std::function<void()>& Fill, bool Append) {
    if (Append)
        Table->Append();
    else
        Table->Edit();
    try {
        Fill();
        Table->Post();
    } catch (...) {
        Table->Cancel();
        throw;
    }
}

bool PostLogged(TDataSet* Table, const std::function<void()>& Fill, const TLog& Log,
                bool& ErrorsOcc, bool Append) {
    if (Append)
        Table->Append();
    else
        Table->Edit();
    try {
        Fill();
    } catch (const std::exception& e) {
        Table->Cancel();
        Log(BasicDecl::rsFehlerPs(MessageOf(e)));
        ErrorsOcc = true;
        return false;
    }
    return PostOrLog(Table, Log, ErrorsOcc);
}

bool PostOrLog(TDataSet* Table, const TLog& Log, bool& ErrorsOcc) {
    try {
        Table->Post();
    } catch (const std::exception& e) {
        Table->Cancel();
        Log(BasicDecl::rsFehlerPs(MessageOf(e)));
        ErrorsOcc = true;
        return false;
    }
    return true;
}

bool ImportFromDB(const QString& ImportPath, const TLog& Log, bool& ErrorsOcc,
                  const std::function<bool(bool& OverwriteAll)>& Read) {
    using namespace BasicDecl;
    const TDateTime stamp = Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
    Log(rsImportHeader(Rtl::DateToStr(stamp), Rtl::FormatDateTime(QStringLiteral("tt"), stamp)));
    Log(QString());
    Log(rsDBPath(ImportPath));
    Log(QString());
    const auto end = qScopeGuard([&] {
        Log(rsEndImport());
        Log(QString());
        ErrorsOcc = false;
    });
    bool overwriteAll = false;
    try {
        return Read(overwriteAll);
    } catch (const EAbort&) {
        // The user's cancel in an overwrite question: logged, no box.
        return false;
    }
}

TSourceSeriesScope::TSourceSeriesScope(TClientDataSet* Series, const char* MakerKey)
    : fSeries(Series), fMakerKey(MakerKey), fFilter(Series->Filter()),
      fFiltered(Series->Filtered()) {}

TSourceSeriesScope::~TSourceSeriesScope() {
    // Runs also while an exception passes: a failure here must not end the
    // program.
    try {
        if (fShown) FormProgressLink::Progress().Close();
        fSeries->SetFiltered(false);
        // A cursor of its own without order: the source may be ordered by
        // the manufacturer number, and a row made positive would move ahead.
        TClientDataSet rows;
        rows.CloneCursor(fSeries, true);
        TField* man = rows.FieldByName(QLatin1String(fMakerKey));
        for (rows.First(); !rows.Eof(); rows.Next())
            if (!man->IsNull() && man->AsInteger() < 0) {
                rows.Edit();
                man->SetAsInteger(std::abs(man->AsInteger()));
                rows.Post();
            }
        fSeries->SetFilter(fFilter);
        fSeries->SetFiltered(fFiltered);
    } catch (const std::exception&) {
    }
}

void TSourceSeriesScope::Show(bool Automatic) {
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(true, BasicDecl::rsSaveInModDB());
    progress.SetShowCancelButton(!Automatic);
    progress.Show();
    fShown = true;
}

bool TSourceSeriesScope::Stopped(int K, int Count, bool& Stop) {
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.SetProgress(Extended(K) / Count);
    QCoreApplication::processEvents();
    Stop = Stop || progress.Canceled();
    return Stop;
}

QString MakerName(TClientDataSet* Makers, int32_t Id) {
    TClientDataSet makers;
    makers.CloneCursor(Makers, true);
    if (makers.Locate(QStringLiteral("ManufacturerID"), Id))
        return Fld(makers, "ManufacturerName")->AsString();
    return QStringLiteral("Manufacturer") + QString::number(Id);
}

int32_t StoreExchangeSeries(TClientDataSet* To, const char* Key, const QString& Caption,
                            const QString& Manufacturer, bool& OverwriteAll, const TLog& Log,
                            bool& ErrorsOcc, const std::function<void()>& Fill) {
    const QString text = BasicDecl::rsImportSeries(Manufacturer + QStringLiteral(": ") + Caption);
    Log(text);
    FormProgressLink::Progress().SetCaption(text);
    DBScopes::TFilterOff off(To);
    const bool again = To->Locate(QStringLiteral("Caption;Manufacturer"),
                                  QVariantList{Caption, Manufacturer}, {loCaseInsensitive});
    if (again && !AskOverwrite(Caption, OverwriteAll, Log)) return -1;
    const bool posted = PostLogged(
        To,
        [&] {
            Fld(To, "Manufacturer")->SetAsString(Manufacturer);
            Fld(To, "Caption")->SetAsString(Caption);
            Fill();
        },
        Log, ErrorsOcc, !again);
    return posted ? Fld(To, Key)->AsInteger() : -1;
}

int32_t FindOrAddMaker(TClientDataSet* Makers, const QString& Name,
                       const std::function<int32_t()>& NewId) {
    DBScopes::TFilterOff off(Makers);
    if (Makers->Locate(QStringLiteral("ManufacturerName"), Name, {loCaseInsensitive}))
        return Fld(Makers, "ManufacturerID")->AsInteger();
    const int32_t id = NewId();
    PostRow(Makers, [&] {
        Fld(Makers, "ManufacturerID")->SetAsInteger(id);
        Fld(Makers, "ManufacturerName")->SetAsString(Name);
    });
    return id;
}

bool LocateExchangeSeries(TClientDataSet& Ex, TClientDataSet* Series, const QString& ASeries,
                          const QString& AManufacturer) {
    Ex.CloneCursor(Series, true);
    return Ex.Locate(QStringLiteral("Caption;Manufacturer"), QVariantList{ASeries, AManufacturer},
                     {loCaseInsensitive});
}

TShownProgress::TShownProgress(const QString& Caption, bool MayCancel, bool ClearCancel,
                               bool CountDown)
    : fProgress(FormProgressLink::Progress()) {
    fProgress.Reset(CountDown, Caption);
    if (ClearCancel) fProgress.SetCanceled(false);
    fProgress.SetShowCancelButton(MayCancel);
    fProgress.Show();
}

TShownProgress::~TShownProgress() {
    Close();
}

void TShownProgress::Close() {
    if (!fOpen) return;
    fOpen = false;
    fProgress.Close();
    fProgress.SetShowCancelButton(true);
}

bool CancelAfterFailure(const QString& Text, const QString& Question, const TLog& Log) {
    using namespace BasicDecl;
    Log(Text);
    if (YRKComCtrls::YRKMessageDlg(Text + u'\n' + Question, mtConfirmation, {mbYes, mbNo}, 0) ==
        mrYes)
        return true;
    FormProgressLink::Progress().SetCanceled(false);
    return false;
}

QVariant FlangeIdOf(const QHash<QString, int32_t>& Flanges, const QString& Name,
                    const std::function<void(const QString&)>& Missing) {
    if (Name.isEmpty()) return QVariant();
    const auto found = Flanges.constFind(Name.toLower());
    if (found != Flanges.constEnd()) return *found;
    Missing(Name);
    return QVariant();
}

std::vector<int32_t> AssignedFlanges(const TGroupedRows& Crosses, int32_t ExchangeId,
                                     const QHash<QString, int32_t>& Flanges,
                                     const std::function<void(const QString&)>& Missing,
                                     bool SkipUnassigned) {
    std::vector<int32_t> found;
    const auto rows = Crosses.find(ExchangeId);
    if (rows == Crosses.end()) return found;
    for (const TRowValues& row : rows->second) {
        const QString name = row[0].toString().trimmed();
        if (name.isEmpty()) continue;
        const auto flange = Flanges.constFind(name.toLower());
        if (flange == Flanges.constEnd()) {
            Missing(name);
            continue;
        }
        if ((!SkipUnassigned || *flange > 0) &&
            std::find(found.begin(), found.end(), *flange) == found.end())
            found.push_back(*flange);
    }
    return found;
}

void InsertFlangeCrosses(TClientDataSet* Cross, const char* Key, int32_t NewId,
                         const std::vector<int32_t>& Flanges, int32_t& NextId,
                         QSet<QPair<int32_t, int32_t>>& Present) {
    try {
        DBScopes::TFilterOff off(Cross);
        for (const int32_t vfid : Flanges) {
            if (Present.contains({NewId, vfid})) continue;
            PostRow(Cross, [&] {
                Fld(Cross, "ID")->SetAsInteger(NextId++);
                Fld(Cross, Key)->SetAsInteger(NewId);
                Fld(Cross, "VFID")->SetAsInteger(vfid);
            });
            Present.insert({NewId, vfid});
        }
    } catch (const std::exception&) {
        // The assignments are a supplement: the record stays.
    }
}

void SetFlangeName(TDataSet* To, const TField* FlangeID, const QHash<int32_t, QString>& Names) {
    if (!FlangeID->IsNull() && FlangeID->AsInteger() > 0 && Names.contains(FlangeID->AsInteger()))
        Fld(To, "Flange")->SetAsString(Names.value(FlangeID->AsInteger()));
}

void AddExchangeCrosses(TClientDataSet* To, const char* Key, int32_t Id,
                        const TGroupedRows& Crosses, int32_t SourceId,
                        const QHash<int32_t, QString>& Names, const TLog& Log, bool& ErrorsOcc) {
    const auto rows = Crosses.find(SourceId);
    if (rows == Crosses.end()) return;
    for (const TRowValues& row : rows->second) {
        if (row[0].isNull() || row[0].toInt() <= 0 || !Names.contains(row[0].toInt())) continue;
        PostLogged(
            To,
            [&] {
                Fld(To, Key)->SetAsInteger(Id);
                Fld(To, "Flange")->SetAsString(Names.value(row[0].toInt()));
            },
            Log, ErrorsOcc);
    }
}

TFiltersOff::TFiltersOff(std::initializer_list<TClientDataSet*> Tables) {
    for (TClientDataSet* t : Tables)
        fTables.emplace_back(t, t->Filter());
    Off();
}

TFiltersOff::~TFiltersOff() {
    Off();
}

void TFiltersOff::Off() {
    for (const auto& [table, filter] : fTables) {
        table->SetFiltered(false);
        table->SetFilter(filter);
    }
}

void ConvertLogged(const QString& ASeries, const TLog& Log, const std::function<void()>& Step) {
    try {
        Step();
    } catch (const std::exception& e) {
        const QString text = BasicDecl::rsAddSeriesFailed(ASeries, MessageOf(e));
        Log(text);
        throw EConversion(text);
    }
    Log(QString());
}

bool OverwriteDBSeries(int32_t& Answer, const QString& ASeries, const TLog& Log) {
    using namespace BasicDecl;
    if (Answer != mrIgnore && Answer != mrAll && Answer != mrNoToAll && Answer != mrYesToAll)
        Answer = YRKComCtrls::YRKMessageDlg(rsOverwriteSeriesQuery(ASeries), mtConfirmation,
                                            {mbYes, mbNo, mbNoToAll, mbYesToAll}, 0);
    if (Answer != mrYes && Answer != mrAll && Answer != mrYesToAll) {
        Log(rsIgnoreSeriesChanges(ASeries));
        return false;
    }
    return true;
}

int32_t TargetSeries(TClientDataSet* Series, const char* Key, const QString& ASeries,
                     const TSeriesMerge& Merge, int32_t& Answer, const TLog& Log,
                     const std::function<int32_t()>& NewId,
                     const std::function<void(int32_t)>& Write, bool& Overwrite) {
    const auto Insert = [&] {
        const int32_t id = NewId();
        PostRow(Series, [&] { Write(id); });
        return id;
    };
    Overwrite = false;
    Merge.MergeNecessary = false;
    if (!Series->Locate(QStringLiteral("SeriesName"), ASeries, {loCaseInsensitive}))
        return Insert();
    const int32_t id = Fld(Series, Key)->AsInteger();
    if (Merge.MergeMode) {
        Merge.MergeID = id;
        const int32_t twin = Insert();
        Merge.MergeNecessary = true;
        return twin;
    }
    if (!OverwriteDBSeries(Answer, ASeries, Log)) return -1;
    Overwrite = true;
    return id;
}

QVariant DateOrToday(const QVariant& Value) {
    return Value.isNull() ? QVariant(QDate::currentDate()) : Value;
}

// ---- Workbooks of series blocks ----

namespace {

void AppendColumns(TClientDataSet* Map, std::initializer_list<TColumnEntry> Entries) {
    for (const TColumnEntry& e : Entries) {
        Map->Append();
        Fld(Map, "FieldName")->SetAsString(QLatin1String(e.Name));
        Fld(Map, "Column")->SetAsInteger(e.Column);
        Map->Post();
    }
}

} // namespace

void FillColumnMap(TClientDataSet* Map, std::initializer_list<TColumnEntry> Entries) {
    if (!Map->Active()) Map->CreateDataSet();
    Map->EmptyDataSet();
    AppendColumns(Map, Entries);
}

void FillSeriesColumnMap(TClientDataSet* Map, std::initializer_list<TColumnEntry> Entries) {
    FillColumnMap(Map, {{"Manufacturer", 1}, {"Caption", 2}, {"Description", 3}, {"Link", 4}});
    AppendColumns(Map, Entries);
}

int32_t ColumnOf(TClientDataSet* Map, const QString& Name) {
    TClientDataSet view;
    view.CloneCursor(Map, true);
    const TField* name = Fld(view, "FieldName");
    const TField* column = Fld(view, "Column");
    for (view.First(); !view.Eof(); view.Next())
        if (name->AsString().compare(Name, Qt::CaseInsensitive) == 0)
            return column->IsNull() ? -1 : column->AsInteger();
    return -1;
}

QString TSheetReader::Raw(int32_t Row, int32_t Column) const {
    return Column > 0 ? Xls.GetStringFromCell(Row, Column) : QString();
}

QString TSheetReader::Text(int32_t Row, int32_t Column) const {
    return Raw(Row, Column).trimmed();
}

void TSheetReader::Failed(int32_t Row, int32_t Column, const QString& Reason) const {
    ErrorsOcc = true;
    if (!Log) return;
    Log->append(BasicDecl::rsReadError(Xls.ActiveSheetName(), Row, Column));
    Log->append(Reason);
}

bool TSheetReader::Number(int32_t Row, int32_t Column, TField* Field, const TCalcUnits& Unit,
                          double Factor) const {
    TCellValue value = Xls.GetCellValue(Row, Column);
    if (value.IsFormula()) value = value.AsFormula();
    if (value.IsEmpty() || (value.IsText() && value.Text.trimmed().isEmpty())) {
        Field->Clear();
        return true;
    }
    Extended number = 0;
    if (value.IsNumber()) {
        number = value.AsNumber();
    } else {
        bool read = false;
        if (value.IsText()) {
            const TStartFormatSettingsScope startFormat;
            read = Rtl::TryStrToFloat(value.Text.trimmed(), number);
        }
        if (!read) {
            Failed(
                Row, Column,
                QStringLiteral("\"%1\" ist kein gueltiger Gleitkommawert").arg(value.AsString()));
            return false;
        }
    }
    const Extended basic = Unit.ConvertToUnit(number);
    if (!MathUtil::IsAvail(basic)) {
        Failed(Row, Column,
               QStringLiteral("\"%1\" ist kein gueltiger Gleitkommawert").arg(value.AsString()));
        return false;
    }
    Field->SetAsExtended(Factor > 1 ? basic / Factor : basic);
    return true;
}

int32_t TSheetReader::Unit(int32_t Row, int32_t Column, const TCalcUnits& Unit) const {
    const QString text = Text(Row, Column);
    if (text.isEmpty()) return 0;
    const int32_t byName = Unit.UnitNoByName(text);
    if (byName >= 0) return byName;
    bool ok = false;
    const int32_t number = text.toInt(&ok);
    if (ok) return number;
    Failed(Row, Column, BasicDecl::rsNoValidUnit(text));
    return 0;
}

TBlockFormats AddBlockFormats(TExcelFile& Xls) {
    constexpr uint32_t blue = 0x4472C4, lightBlue = 0x8EA9DB, white = 0xFFFFFF, black = 0;
    TCellFormat header;
    header.Font.Color = blue;
    TCellFormat seriesTitle;
    seriesTitle.Font.Color = white;
    seriesTitle.Pattern = 1;
    seriesTitle.FgColor = blue;
    TCellFormat partTitle = seriesTitle;
    partTitle.FgColor = lightBlue;
    TCellFormat record;
    record.Top = {1, black};
    TCellFormat box;
    box.Left = box.Right = box.Top = box.Bottom = {1, black};
    return {Xls.AddFormat(header), Xls.AddFormat(seriesTitle), Xls.AddFormat(partTitle),
            Xls.AddFormat(record), Xls.AddFormat(box)};
}

void WriteRounded(TExcelFile& Xls, int32_t Row, int32_t Column, double Value) {
    Xls.SetCellValue(Row, Column,
                     TCellValue::OfNumber(double(MathUtil::RoundSignificant(Value, 8))));
}

void WriteNumber(TExcelFile& Xls, int32_t Row, int32_t Column, const TCalcUnits& Unit,
                 const TField* Field, double Factor) {
    if (!Field || Field->IsNull()) return;
    const Extended stored = Field->AsExtended();
    if (Unit.CalcUnit() == 0 && Factor == 1) {
        Xls.SetCellValue(Row, Column, TCellValue::OfNumber(double(stored)));
        return;
    }
    WriteRounded(Xls, Row, Column, double(Unit.ConvertToBasic(stored) * Factor));
}

void SaveExport(const TExcelFile& Xls, QString FileName) {
    QFileDialog dialog(YRKComCtrls::DialogOwner());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.setNameFilter(QStringLiteral("Excel-Datei (*.xlsx)"));
    DBProcs::SaveToExcel(Xls, dialog, FileName);
}

} // namespace AVExchange

namespace AVExchange {

void CheckImportCancel(bool& Stop) {
    QCoreApplication::processEvents();
    if (Stop || FormProgressLink::Progress().Canceled()) {
        Stop = true;
        throw EAbort(BasicDecl::rsTerminatedByUser());
    }
}

bool OpenSheetSeries(const TSheetReader& Cells, TClientDataSet* Map, TClientDataSet* To,
                     int32_t Row, bool& OverwriteAll, const TLog& Log) {
    const QString caption = Cells.Raw(Row, ColumnOf(Map, QStringLiteral("Caption")));
    if (caption.trimmed().isEmpty()) return false;
    const QString manufacturer = Cells.Raw(Row, ColumnOf(Map, QStringLiteral("Manufacturer")));
    const QString text = BasicDecl::rsImportSeries(manufacturer + QStringLiteral(": ") + caption);
    FormProgressLink::Progress().SetCaption(text);
    Log(text);
    if (To->Locate(QStringLiteral("Caption;Manufacturer"), QVariantList{caption, manufacturer},
                   {loCaseInsensitive})) {
        if (!AskOverwrite(caption, OverwriteAll, Log)) return false;
        To->Edit();
    } else {
        To->Append();
    }
    return true;
}

void ReadSeriesField(const TSheetReader& Cells, TClientDataSet* Map, TField* Field, int32_t Row) {
    DBProcs::ImportFieldValue(Cells.Xls, Field, Row, -1, Map, QString(),
                              QStringLiteral("Description"), QString(), Cells.Log, Cells.ErrorsOcc);
}

bool PostSheetRecord(TDataSet* To, bool Maker, const TLog& Log) {
    Fld(To, "Flag")->SetAsString(Maker ? QStringLiteral("F") : QStringLiteral("U"));
    Fld(To, "Modified")->SetValue(QDate::currentDate());
    Fld(To, "Created")->SetValue(QDate::currentDate());
    return PostSheetRow(To, Log);
}

bool PostSheetRow(TDataSet* To, const TLog& Log) {
    QCoreApplication::processEvents();
    try {
        To->Post();
    } catch (const std::exception& e) {
        To->Cancel();
        Log(BasicDecl::rsFehlerPs(MessageOf(e)));
        return false;
    }
    return true;
}

void ReadFlangeCell(const TSheetReader& Cells, TClientDataSet* Map, int32_t Row, TClientDataSet* To,
                    TClientDataSet* Cross, const char* Key, int32_t Id) {
    const QString flanges = Cells.Text(Row, ColumnOf(Map, QStringLiteral("Flange")));
    if (flanges.isEmpty()) return;
    QStringList parts = flanges.split(u';');
    if (parts.size() > 1 && parts.constLast().isEmpty()) parts.removeLast();
    if (parts.size() == 1) {
        To->Edit();
        Fld(To, "Flange")->SetAsString(flanges);
        To->Post();
        return;
    }
    for (const QString& part : parts) {
        Cross->Append();
        Fld(Cross, Key)->SetAsInteger(Id);
        Fld(Cross, "Flange")->SetAsString(part.trimmed());
        Cross->Post();
    }
}

void ExportWorkbook(
    TClientDataSet* SeriesTable, const char* Key, bool ByManufacturer, const TLog& Log, bool& Stop,
    const std::function<void(TExcelFile& Xls, TClientDataSet& Series)>& Prepare,
    const std::function<void(TExcelFile& Xls, int32_t& Row, TClientDataSet& Series)>& Block) {
    using namespace BasicDecl;
    if (!SeriesTable->Active() || SeriesTable->RecordCount() == 0) return;
    QCoreApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TDateTime stamp = Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
    Log(rsExportHeader(Rtl::DateToStr(stamp), Rtl::FormatDateTime(QStringLiteral("tt"), stamp)));
    Log(QString());

    // Cursors of the export's own: the tables keep their order and positions.
    TClientDataSet series;
    series.CloneCursor(SeriesTable, false);
    QString fileName;
    {
        TClientDataSet current;
        current.CloneCursor(SeriesTable, false);
        const QVariant sid = Fld(SeriesTable, Key)->Value();
        if (!sid.isNull()) current.Locate(QLatin1String(Key), sid);
        const QString man = Fld(current, "Manufacturer")->AsString();
        if (ByManufacturer)
            fileName = man;
        else if (series.RecordCount() == 1)
            fileName = man + u' ' + Fld(current, "Caption")->AsString();
    }

    TExcelFile xls;
    Prepare(xls, series);
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    QString failure;
    {
        const auto end = qScopeGuard([&] {
            Log(rsEndExport());
            Log(QString());
            QApplication::restoreOverrideCursor();
            progress.Close();
        });
        try {
            Stop = false;
            progress.Reset(true, rsExcelExport());
            progress.SetShowCancelButton(true);
            progress.Show();
            const int32_t count = series.RecordCount();
            int32_t done = 0;
            int32_t row = 1;
            for (series.First(); !series.Eof(); series.Next()) {
                const QString text =
                    rsExportSeries(Fld(series, "Manufacturer")->AsString() + QStringLiteral(": ") +
                                   Fld(series, "Caption")->AsString());
                progress.SetCaption(text);
                Log(text);
                Block(xls, row, series);
                progress.SetProgress(Extended(++done) / count);
                QCoreApplication::processEvents();
                Stop = Stop || progress.Canceled();
                if (Stop) break;
            }
        } catch (const std::exception& e) {
            failure = rsExportError(MessageOf(e));
        }
    }
    if (!failure.isEmpty()) {
        YRKComCtrls::YRKMessageDlg(failure, mtInformation, {mbOK}, 0);
        Log(failure);
    }
    SaveExport(xls, fileName);
}

} // namespace AVExchange
