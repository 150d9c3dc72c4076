// The REFPROP data module: decides with the user whether an installed NIST
// REFPROP is used, loads the user's own library ("librefprop.so" of the
// REFPROP folder), binds its entry points and lists the fluid files of that
// folder with the data of their headers. The choice and the folder are
// program options.
#pragma once

#include "base/rtl/SyncObjs.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class TClientDataSet;
class tDLLList;
// Declared with the program options.
enum TEUseRefProp : uint8_t;

class TRefprop : public QObject {
    Q_OBJECT

public:
    // Libraries: the list the library is loaded into (null: the process's).
    explicit TRefprop(QObject* AOwner = nullptr, tDLLList* Libraries = nullptr);
    ~TRefprop() override;

    // Runs InitRefProp(false, false) the first time; whether the library is loaded.
    bool GetDLLInitialized();
    // The REFPROP folder; a different one is taken and the list read again.
    const QString& RefPropPath() const { return fRefPropPath; }
    void SetRefPropPath(const QString& Value);
    // RefPropPath with a trailing separator: the fluid files and "hmx.bnc".
    QString GetRefPropPathFluids() const;
    TEUseRefProp UseRefProp() const { return fUseRefProp; }

    // Takes choice and folder from the options, checks the library (asking
    // the user when WithOptionsDialog), saves a changed choice or folder into
    // the options, binds the entry points and lists the fluid files; without
    // any it warns unless NoOpenDialog. True when REFPROP is usable and its
    // list is not empty.
    bool InitRefProp(bool WithOptionsDialog, bool NoOpenDialog);
    // False for the choice urpNo or a library that cannot be loaded (the
    // choice becomes urpUndef); asks the user once a library is found and
    // the choice is not urpYes. The second flag is kept for the callers.
    bool CheckRefProp(bool WithOptionsDialog, bool NotUsed = false);
    // Appends a record for every file "*.FileExt" (ignoring case) of the
    // fluid folder whose 13-line header can be read. Index is not used.
    void CollectFilesByExtension(const QString& FileExt, int32_t Index, bool IsMixture, bool Clear);
    // The file of a listed fluid (DLLName upper case) as spelled on disk.
    QString FluidFileName(const QString& DLLName) const;

    // The fluids: Id, ShortName, FullName, Synonym, CASNo, Formula, DLLName,
    // M, TM, TS, TC (°C), PC (bar), RhoC (kg/m³), Omega, MY, Mixture.
    TClientDataSet* PRORefProp() const { return fPRORefProp.get(); }

private:
    bool Init(bool TakeFolderFromOptions, bool WithOptionsDialog, bool NoOpenDialog);

    tDLLList* fLibraries;
    std::unique_ptr<TClientDataSet> fPRORefProp;
    bool fDLLTested = false;
    bool fDLLInitialized = false;
    TEUseRefProp fUseRefProp;
    QString fRefPropPath;
};

namespace dmRefProp {
// Name under which the REFPROP library is kept in the property-library list.
inline constexpr char16_t cRefPropDLLName[] = u"Users5.CDS";
// File of the user's REFPROP build in the REFPROP folder.
inline constexpr char16_t cRefPropLibraryFile[] = u"librefprop.so";
// Published beside the data module for the REFPROP engines.
TMultiReadExclusiveWriteSynchronizer& ThreadSyncRefProp();
// The one data module of the process.
TRefprop* Refprop();
} // namespace dmRefProp
