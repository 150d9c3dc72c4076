#include "core/database/dmSQLDB.h"

#include "base/declarations/FQExceptions.h"
#include "core/database/SQLProvider.h"

TDataModuleSQL::TDataModuleSQL(const QStringList& DataSetNames, QObject* Owner) : QObject(Owner) {
    for (const QString& name : DataSetNames)
        fTables << name + QStringLiteral("Tbl");
}

TDataModuleSQL::~TDataModuleSQL() = default;

bool TDataModuleSQL::ConnectToDB() {
    if (!fConnection.Connected()) fConnection.Open();
    return true;
}

QString TDataModuleSQL::TableName(const QString& DataSetName) const {
    const QString table = DataSetName + QStringLiteral("Tbl");
    for (const QString& t : fTables)
        if (t.compare(table, Qt::CaseInsensitive) == 0) return t;
    throw EFQInternal(this, QStringLiteral("no SQL table for %1").arg(DataSetName));
}

TSQLProvider* TDataModuleSQL::Provider(const QString& DataSetName, const QString& KeyFields) {
    fProviders.push_back(
        std::make_unique<TSQLProvider>(fConnection, TableName(DataSetName), KeyFields));
    fProviders.back()->SetName(QStringLiteral("dsp") + DataSetName);
    return fProviders.back().get();
}

TDataModuleSQLPro::TDataModuleSQLPro(QObject* Owner)
    : TDataModuleSQL({QStringLiteral("PROName"), QStringLiteral("PROBase"),
                      QStringLiteral("PROCross"), QStringLiteral("PROCurve"),
                      QStringLiteral("PROCPoints"), QStringLiteral("PROValueTab"),
                      QStringLiteral("FluvonLanguages")},
                     Owner) {
    setObjectName(QStringLiteral("DataModuleSQLPro"));
}

TDataModuleSQLZeta::TDataModuleSQLZeta(QObject* Owner)
    : TDataModuleSQL({QStringLiteral("ZetaValue"), QStringLiteral("ZgName"),
                      QStringLiteral("ZvName"), QStringLiteral("FluvonLanguages")},
                     Owner) {
    setObjectName(QStringLiteral("DataModuleSQLZeta"));
}

TDataModuleSQLVDB::TDataModuleSQLVDB(QObject* Owner)
    : TDataModuleSQL({QStringLiteral("FluvonFType"), QStringLiteral("FOVBase"),
                      QStringLiteral("FOVCPoints"), QStringLiteral("FOVCurve"),
                      QStringLiteral("FOVDNTable"), QStringLiteral("FOVManufacturer"),
                      QStringLiteral("FOVMatCross"), QStringLiteral("FOVPNTable"),
                      QStringLiteral("FOVSeries"), QStringLiteral("FOVSoundLevelSeries"),
                      QStringLiteral("FOVValveType"), QStringLiteral("FluvonLanguages"),
                      QStringLiteral("FluvonStandard")},
                     Owner) {
    setObjectName(QStringLiteral("DataModuleSQLVDB"));
}

TDataModuleSQLFMDB::TDataModuleSQLFMDB(QObject* Owner)
    : TDataModuleSQL({QStringLiteral("FMManufacturer"), QStringLiteral("FMSeries"),
                      QStringLiteral("FMPoints"), QStringLiteral("FluvonLanguages"),
                      QStringLiteral("FluvonStandard")},
                     Owner) {
    setObjectName(QStringLiteral("DataModuleSQLFMDB"));
}

namespace dmSQLDB {

// Left to the end of the process: the connections close with it.
template <class T> T* Singleton() {
    static T* module = new T();
    return module;
}

TDataModuleSQLPro* DataModuleSQLPro() {
    return Singleton<TDataModuleSQLPro>();
}
TDataModuleSQLZeta* DataModuleSQLZeta() {
    return Singleton<TDataModuleSQLZeta>();
}
TDataModuleSQLVDB* DataModuleSQLVDB() {
    return Singleton<TDataModuleSQLVDB>();
}
TDataModuleSQLFMDB* DataModuleSQLFMDB() {
    return Singleton<TDataModuleSQLFMDB>();
}

} // namespace dmSQLDB
