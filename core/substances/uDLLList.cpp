#include "core/substances/uDLLList.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

tDLLEntry::tDLLEntry() = default;

tDLLEntry::~tDLLEntry() {
    if (fDLLFileHandle) fDLLFileHandle->unload();
}

bool tDLLEntry::GetDLLInitialized() const {
    return fDLLFileHandle && fDLLFileHandle->isLoaded();
}

QFunctionPointer tDLLEntry::GetDLLProcAddress(const char* Name) const {
    if (!GetDLLInitialized()) return nullptr;
    return fDLLFileHandle->resolve(Name);
}

tDLLList::tDLLList() = default;
tDLLList::~tDLLList() = default;

QString tDLLList::LibraryFolder() const {
    if (!fLibraryFolder.isEmpty()) return fLibraryFolder;
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return exe.isEmpty() ? QString() : QFileInfo(exe).absolutePath();
}

bool tDLLList::CreateHandle(const QString& DLLName, bool FromResource, bool UseTempFile) {
    Q_UNUSED(FromResource);
    Q_UNUSED(UseTempFile);
    const QString key = Key(DLLName);
    if (auto it = fDLLList.find(key); it != fDLLList.end()) return it->second->GetDLLInitialized();
    auto entry = std::make_unique<tDLLEntry>();
    try {
        const QString folder = LibraryFolder();
        // A bare or relative name would let the loader search its own paths.
        const QString path = folder.isEmpty() || DLLName.isEmpty() || DLLName.contains(u'/')
                                 ? QString()
                                 : QDir(folder).absoluteFilePath(DLLName);
        const QString file = path.isEmpty() ? QString() : StrFunc::ExistingFileName(path);
        const QString warning =
            Rtl::Translate(QStringLiteral("Die Datei %s konnte nicht geoeffnet werden."));
        const QString shown = path.isEmpty() ? DLLName : path;
        if (!file.isEmpty() && QFileInfo(file).isFile()) {
            auto library = std::make_unique<QLibrary>(file);
            if (library->load())
                entry->fDLLFileHandle = std::move(library);
            else
                YRKComCtrls::YRKMessageDlg(QString(warning).replace(QStringLiteral("%s"), file) +
                                               QLatin1Char('\n') + library->errorString(),
                                           mtWarning, {mbOK}, 0);
        } else {
            YRKComCtrls::YRKMessageDlg(QString(warning).replace(QStringLiteral("%s"), shown),
                                       mtWarning, {mbOK}, 0);
        }
        const bool ok = entry->GetDLLInitialized();
        fDLLList.emplace(key, std::move(entry));
        return ok;
    } catch (...) {
        return false;
    }
}

bool tDLLList::LoadHandle(const QString& DLLName, const QString& FileName) {
    const QString key = Key(DLLName);
    if (auto it = fDLLList.find(key); it != fDLLList.end() && it->second->GetDLLInitialized())
        return true;
    if (DLLName.isEmpty() || !QFileInfo(FileName).isAbsolute() || !QFileInfo(FileName).isFile())
        return false;
    auto library = std::make_unique<QLibrary>(FileName);
    if (!library->load()) return false;
    // A failed entry is kept, so that a pointer handed out before stays valid.
    std::unique_ptr<tDLLEntry>& entry = fDLLList[key];
    if (!entry) entry = std::make_unique<tDLLEntry>();
    entry->fDLLFileHandle = std::move(library);
    return true;
}

tDLLEntry* tDLLList::GetDLLEntry(const QString& DLLName) const {
    if (DLLName.isEmpty()) return nullptr;
    const auto it = fDLLList.find(Key(DLLName));
    return it == fDLLList.end() ? nullptr : it->second.get();
}

namespace {

TClientDataSet* MakeTable(QObject* Owner, const char* Name, TFieldType Type, int32_t Size,
                          const QString& Fields) {
    auto* table = new TClientDataSet(Owner);
    table->setObjectName(QLatin1String(Name));
    for (const QString& field : Fields.split(u' '))
        table->FieldDefs().Add(field, Type, Size);
    table->CreateDataSet();
    return table;
}

} // namespace

TDataModuleRUBDLL::TDataModuleRUBDLL(QObject* AOwner) : QObject(AOwner) {
    ClientDataSetRUBDLL = MakeTable(this, "ClientDataSetRUBDLL", ftString, 30,
                                    QStringLiteral("Fluidname-g Fluidname-e Formula DLLName"));
    ClientDataSetValues = MakeTable(
        this, "ClientDataSetValues", ftFloat, 0,
        QStringLiteral("T P Rho V H S dpdt dpdd dddt fug cv cp w f u g jtc kappa DELTA eta ny ts "
                       "ps rhov rhoL lambda pr x Mrho MH MS MV Mcv Mcp Mdelta Mb Mc Mdddt Mdpdd "
                       "MrhoV MrhoL Mf Mu Mg tl pl"));
    ClientDataSetValuesWS =
        MakeTable(this, "ClientDataSetValuesWS", ftFloat, 0,
                  QStringLiteral(
                      "P T Rho V S H X LambdaL ps rhoL rhov ts Z NBr Gamma BetaSp cp cv kappa f "
                      "g u fug jtc w eta ny lambda pr Epsilon Sigma Alpha dddh dvdh dddp dvdp "
                      "dhdp Tt pc tc Mf Mu Mg Mdddp Mdddh Mdvdp Mdhdp Mcp Mcv Mv Ms Mh Mrho RhoC"));
}

TDataModuleRUBDLL::~TDataModuleRUBDLL() = default;

namespace uDLLList {

tDLLList* DLLList() {
    static tDLLList list;
    return &list;
}

TDataModuleRUBDLL* DataModuleRUBDLL() {
    static TDataModuleRUBDLL module;
    return &module;
}

} // namespace uDLLList
