#include "modulebase/DatabaseMergeSupport.h"

#include "base/forms/fCustomProgress.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/database/DBLayouts.h"
#include "core/database/DBSaveLog.h"
#include "core/database/DBScopes.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace DatabaseMerge {

bool SameFolder(const QString& Loaded, const QString& Asked) {
    const QString a = QFileInfo(Loaded).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(Asked).canonicalFilePath();
}

bool LoadQuietly(const std::function<bool()>& Load) {
    try {
        return Load();
    } catch (const std::exception&) {
        return false;
    }
}

bool IsUserFlag(const QVariant& Flag) {
    return !Flag.isNull() && Flag.toString().trimmed().toUpper() == QStringLiteral("U");
}

bool UserRecordReplaces(const QVariant& ReleaseFlag, const QVariant& ReleaseModified,
                        const QVariant& UserModified) {
    if (!IsUserFlag(ReleaseFlag)) return false;
    if (ReleaseModified.isNull() || UserModified.isNull() || !ReleaseModified.isValid() ||
        !UserModified.isValid())
        return true;
    bool a = false, b = false;
    const double release = ReleaseModified.toDouble(&a);
    const double user = UserModified.toDouble(&b);
    if (a && b) return release < user;
    const QDateTime r = ReleaseModified.toDateTime();
    const QDateTime u = UserModified.toDateTime();
    if (!r.isValid() || !u.isValid()) return true;
    return r < u;
}

QString MessageOf(const std::exception& E) {
    if (const auto* own = dynamic_cast<const Exception*>(&E)) return own->Message();
    return QString::fromUtf8(E.what());
}

QStringList CopySaveLogs(const QString& Source, const QString& Destination,
                         const QStringList& Names) {
    QStringList failed;
    for (const QString& name : Names) {
        const QString from = Source + name;
        // A log the source does not hold has nothing to copy (the update's
        // copy of a release holds only its own database's log): only a copy
        // that failed is named.
        if (!QFileInfo(DBClient::TableFileName(Source, name)).isFile()) continue;
        // The release is only read: its save log keeps its read-only mark. A
        // read-only log of an earlier release in the destination is replaced
        // by a writable copy.
        if (!DBSaveLog::CopySaveLog(Source, Destination, name))
            failed << Rtl::Format(
                Rtl::Translate(QStringLiteral("Die Datei %s wurde nicht kopiert.")), {from});
    }
    return failed;
}

void AddLines(QString& Message, const QStringList& Lines) {
    for (const QString& line : Lines) {
        if (!Message.isEmpty()) Message += u'\n';
        Message += line;
    }
}

TTableState::TTableState(TClientDataSet* Table)
    : fTable(Table), fFilter(Table->Filter()), fFiltered(Table->Filtered()),
      fOptions(Table->FilterOptions()), fIndex(Table->IndexFieldNames()),
      fMaster(Table->MasterSource()) {}

TTableState::~TTableState() {
    try {
        if (fTable->Active() && fTable->State() != dsBrowse) fTable->Cancel();
        fTable->SetMasterSource(fMaster);
        fTable->SetFiltered(false);
        fTable->SetFilterOptions(fOptions);
        fTable->SetFilter(fFilter);
        fTable->SetFiltered(fFiltered);
        if (fTable->IndexFieldNames() != fIndex) fTable->SetIndexFieldNames(fIndex);
    } catch (const std::exception&) {
        // every setting was valid before
    }
}

void Filter(TClientDataSet* Table, const QString& Text) {
    Table->SetFiltered(false);
    Table->SetFilter(Text);
    Table->SetFiltered(!Text.isEmpty());
}

namespace {

constexpr DBLayouts::TFieldSpec cTreeFields[] = {{"SeriesID", ftInteger},
                                                 {"SeriesName", ftString, 30},
                                                 {"Parent", ftString, 30},
                                                 {"Import", ftBoolean},
                                                 {"IsSeries", ftInteger}};

} // namespace

TClientDataSet* NewSeriesTree(QObject* Owner) {
    TClientDataSet* tree = DBLayouts::DeclaredTable(new TClientDataSet(Owner), "TreeCDS",
                                                    DBLayouts::MakeFieldDefs(cTreeFields));
    if (!tree->Active()) tree->CreateDataSet();
    return tree;
}

void FillSeriesTree(TClientDataSet& Tree, TClientDataSet* Series, TClientDataSet* Makers) {
    Tree.EmptyDataSet();
    DBScopes::TFilterOff offSeries(Series);
    DBScopes::TFilterOff offMakers(Makers);
    const auto makerName = [&] {
        const QVariant found =
            Makers->Lookup(QStringLiteral("ManufacturerID"),
                           Series->FieldByName(QStringLiteral("ManufacturerID"))->Value(),
                           QStringLiteral("ManufacturerName"));
        return found.isValid() && !found.isNull() && !found.toString().isEmpty()
                   ? found.toString()
                   : QStringLiteral("Manufacturer");
    };
    int32_t largest = 1;
    for (Series->First(); !Series->Eof(); Series->Next()) {
        const int32_t id = Series->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
        largest = std::max(largest, id);
        Tree.Append();
        try {
            Tree.FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(id);
            Tree.FieldByName(QStringLiteral("SeriesName"))
                ->SetAsString(Series->FieldByName(QStringLiteral("SeriesName"))->AsString());
            Tree.FieldByName(QStringLiteral("Parent"))->SetAsString(makerName());
            Tree.FieldByName(QStringLiteral("Import"))->SetValue(false);
            Tree.Post();
        } catch (const std::exception&) {
            Tree.Cancel();
        }
    }
    for (Series->First(); !Series->Eof(); Series->Next()) {
        const QString name = makerName();
        if (Tree.Locate(QStringLiteral("SeriesName"), name)) continue;
        ++largest;
        Tree.Append();
        Tree.FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(largest);
        Tree.FieldByName(QStringLiteral("SeriesName"))->SetAsString(name);
        Tree.FieldByName(QStringLiteral("Import"))->SetValue(false);
        Tree.Post();
        while (Tree.Locate(QStringLiteral("Parent"), name, {loCaseInsensitive})) {
            Tree.Edit();
            Tree.FieldByName(QStringLiteral("Parent"))->SetAsString(QString::number(largest));
            Tree.Post();
        }
    }
}

bool HideSeriesWithoutUserRecords(TClientDataSet* Records, TClientDataSet* Series) {
    Filter(Records, QStringLiteral("Flag='U'"));
    if (Records->IsEmpty()) return false;
    DBScopes::TFilterOff off(Series);
    TField* man = Series->FieldByName(QStringLiteral("ManufacturerID"));
    for (Series->First(); !Series->Eof(); Series->Next())
        if (!man->IsNull() && man->AsInteger() > 0) {
            Series->Edit();
            man->SetAsInteger(-man->AsInteger());
            Series->Post();
        }
    const QString oldIndex = Records->IndexFieldNames();
    Records->SetIndexFieldNames(QStringLiteral("SeriesID"));
    QSet<int32_t> seen;
    TField* recordSeries = Records->FieldByName(QStringLiteral("SeriesID"));
    for (Records->First(); !Records->Eof(); Records->Next()) {
        if (recordSeries->IsNull()) continue;
        const int32_t id = recordSeries->AsInteger();
        if (seen.contains(id)) continue;
        seen.insert(id);
        if (Series->Locate(QStringLiteral("SeriesID"), id) && !man->IsNull() &&
            man->AsInteger() < 0) {
            Series->Edit();
            man->SetAsInteger(-man->AsInteger());
            Series->Post();
        }
    }
    Records->SetIndexFieldNames(oldIndex);
    return true;
}

TMergeProgress::TMergeProgress(const QString& Description) : fForm(fCustomProgress::FormProgress) {
    if (!fForm) return;
    fForm->Reset();
    fForm->SetCaption(Description);
    fForm->SetShowCancelButton(false);
    fForm->show();
}

TMergeProgress::~TMergeProgress() {
    if (fForm) fForm->close();
}

bool TMergeProgress::Step(int Index, int Count) {
    if (!fForm) return true;
    if (Count > 0) fForm->SetProgress(double(Index) / double(Count));
    return !fForm->Canceled();
}

} // namespace DatabaseMerge
