#include "modules/flowmeters/DatamoduleFMMerge.h"

#include "base/declarations/FQCaptions.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "core/database/DBSaveLog.h"
#include "core/database/dmFMDB.h"
#include "core/database/uCDSFuncs.h"
#include "core/database/uDBFuncs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <memory>

namespace {

// A loader that does not find the database in the folder asked for tries the
// folders of the options; merging with that one would be merging another.
bool SameFolder(const QString& Loaded, const QString& Asked) {
    const QString a = QFileInfo(Loaded).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(Asked).canonicalFilePath();
}

QVariant Value(TClientDataSet* Table, const char* Field) {
    return Table->FieldByName(QString::fromLatin1(Field))->Value();
}

QString Text(TClientDataSet* Table, const char* Field) {
    return Table->FieldByName(QString::fromLatin1(Field))->AsString();
}

} // namespace

TDMFMmerge::TDMFMmerge(QObject* AOwner) : QObject(AOwner), CDSxy(new TClientDataSet(this)) {
    CDSxy->setObjectName(QStringLiteral("CDSxy"));
    CDSxy->FieldDefs().Add(QStringLiteral("x"), ftFloat);
    CDSxy->FieldDefs().Add(QStringLiteral("y"), ftFloat);
    CDSxy->CreateDataSet();
}

TDMFMmerge::~TDMFMmerge() = default;

bool TDMFMmerge::FMDatabaseMerger(const QString& Destination, const QString& Source,
                                  QString& aMessage) {
    using namespace FQCaptions;
    TDataModuleFMDB* db = dmFMDB::DataModuleFMDB();
    aMessage = rsErrLoadSource(Source);
    db->DBFuncs()->SetExplorerMode(true);
    db->CDSFuncs()->ProvidersOff(true);
    db->DBFuncs()->SetDBMode(false);
    QString sourcePath = Source;
    if (!db->LoadValveDatabase(sourcePath, true, true) || !SameFolder(sourcePath, Source))
        return false;
    db->SetUseMasterSources(true);
    db->SetUseMasterSources(false);

    const bool sql = Destination.isEmpty();
    auto inUse = std::make_unique<TDataModuleFMDB>(this);
    inUse->DBFuncs()->SetExplorerMode(true);
    // The program options never switch the SQL mode on; the merge asks the
    // server itself.
    if (sql) inUse->DBFuncs()->SetDBInReach(inUse->DBFuncs()->ConnectToDB());
    inUse->DBFuncs()->SetDBMode(sql);
    inUse->SetUseMasterSources(true);
    inUse->SetUseMasterSources(false);

    bool result = false;
    const auto release = [&] {
        inUse->Unlock();
        db->SetUseMasterSources(true);
    };
    aMessage = rsErrLoadDest(Destination);
    inUse->FMPoints->SetFiltered(true);
    QString destinationPath = Destination;
    // The database in use comes from where it was asked for: the server, or
    // that folder; a fall-back to another folder is a failure. A folder is
    // read under its lock, which stays taken until the merged tables are
    // saved there: no other program writes in between, and one that holds
    // the lock already makes the merge fail instead of losing its records.
    bool readOnly = false;
    if (!inUse->LoadValveDatabase(destinationPath, readOnly, true, !sql, true) ||
        inUse->DBFuncs()->DBMode() != sql || (!sql && !SameFolder(destinationPath, Destination)) ||
        (!sql && readOnly)) {
        release();
        return false;
    }

    try {
        aMessage = rsErrImportUser();
        TClientDataSet* series = inUse->FMSeries;
        TClientDataSet* makers = inUse->FMManufacturer;
        TClientDataSet* points = inUse->FMPoints;
        series->SetFilter(QStringLiteral("Flag='U'"));
        series->SetFiltered(true);
        for (series->First(); !series->Eof(); series->Next()) {
            if (!makers->Locate(QStringLiteral("ManufacturerID"), Value(series, "ManufacturerId")))
                continue;
            CDSxy->EmptyDataSet();
            const int32_t curve = series->FieldByName(QStringLiteral("CurveId"))->AsInteger();
            if (curve > 0) {
                points->SetFilter(QStringLiteral("CurveID=%1").arg(curve));
                for (points->First(); !points->Eof(); points->Next()) {
                    CDSxy->Append();
                    CDSxy->FieldByName(QStringLiteral("x"))->SetValue(Value(points, "x"));
                    CDSxy->FieldByName(QStringLiteral("y"))->SetValue(Value(points, "y"));
                    CDSxy->Post();
                }
            }
            // A series whose step fails is rolled back there; the others go on.
            db->MergePitot(
                Text(makers, "ManufacturerName"), Text(series, "SeriesName"), Text(series, "Info"),
                Text(series, "InfoE"), Text(makers, "EnglishDescription"),
                Text(makers, "GermanDescription"), Text(makers, "EnglishLink"),
                Text(makers, "GermanLink"), Value(series, "Pmin"), Value(series, "Pmax"),
                Value(series, "Dimin"), Value(series, "Dimax"), Value(series, "Bs"),
                Value(series, "DNOppSupp"), Value(series, "OppSupport"), Value(series, "Gas"),
                Value(series, "Vapour"), Value(series, "Liquid"), Value(series, "EZeta"),
                Value(series, "StandardId"), Value(series, "UsedCalculation"),
                Value(series, "ProbeWidth"), Value(series, "MinReynold"), Value(series, "A0dpMax"),
                Value(series, "A1dpMax"), Value(series, "A2dpMax"), Value(series, "A3dpMax"),
                Value(series, "DpMaxMatDependent"), false,
                series->FieldByName(QStringLiteral("Modified"))->AsDateTime(), CDSxy);
        }

        bool saved = false;
        if (sql) {
            QString log;
            saved = db->DBFuncs()->OverwriteSQLDB(log);
            aMessage = log;
        } else {
            QString path = Destination;
            saved = db->SaveValveDatabase(path, true, false, false);
            if (saved) aMessage.clear();
            // The server keeps no save log; a folder gets the release's.
            saved = saved && DBSaveLog::CopySaveLog(Source, Destination, db->GetSaveLogName());
        }
        result = saved;
        if (!saved) aMessage = rsErrSaveDest(Destination);
    } catch (const std::exception& e) {
        result = false;
        aMessage =
            Rtl::Format(QStringLiteral("%s: %s"), {rsErrImportUser(), QString::fromUtf8(e.what())});
    }
    release();
    return result;
}
