#include "core/database/CDS.h"

#include "base/rtl/DBClient.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncFiles.h"

namespace CDS {

namespace {

QString Stored(teFQRegistryFields Field, tRegReadMode ReadMode) {
    return uRegisterOptions::GetStringFromRegistry(rkMainOptions, Field, ReadMode);
}

// Whether Dialog's file lies in Candidate; never the program's folder.
bool TryCandidate(StrFunc::TFileDialogData& Dialog, QString& APath, const QString& Candidate,
                  bool Wildcard, bool& SwitchedToDefault) {
    if (Candidate.isEmpty()) return false;
    StrFunc::TFileDialogData probe{Dialog.FileName, QString()};
    QString path = Candidate;
    bool usedDefault = false;
    if (StrFunc::GetDBPath(probe, path, false, usedDefault, QString(), Wildcard, false)) {
        APath = StrFunc::MakeFilePath(path);
        Dialog.InitialDir = APath;
        Dialog.FileName = probe.FileName;
        return true;
    }
    SwitchedToDefault = true;
    return false;
}

} // namespace

QString CheckDBPath(const QString& APath, teFQRegistryFields Field, tRegReadMode ReadMode) {
    if (!APath.isEmpty()) return APath;
    return Stored(Field, ReadMode);
}

bool GetDBPathFromReg(StrFunc::TFileDialogData& Dialog, QString& APath, bool /*NoDialog*/,
                      bool& SwitchedToDefault, teFQRegistryFields Field, const QString& SubFolder,
                      bool Wildcard) {
    // No dialog is ever shown here, so NoDialog changes nothing.
    SwitchedToDefault = false;
    if (BasicDecl::cFQDBRegistryFields.Contains(Field)) {
        const QString start = CheckDBPath(APath, Field, rrmUserAndLM);
        // Without a start folder the default search follows at once.
        if (!start.isEmpty()) {
            if (start != Stored(ofDefaultDB, rrmUserAndLM) &&
                TryCandidate(Dialog, APath, start, Wildcard, SwitchedToDefault))
                return true;
            const QString user = CheckDBPath(APath, ofDefaultDB, rrmOnlyUser);
            if (user != Stored(ofDefaultDB, rrmOnlyLM) &&
                TryCandidate(Dialog, APath, user, Wildcard, SwitchedToDefault))
                return true;
            if (TryCandidate(Dialog, APath, CheckDBPath(APath, ofDefaultDB, rrmOnlyLM), Wildcard,
                             SwitchedToDefault))
                return true;
        }
    } else {
        const QString user = CheckDBPath(APath, Field, rrmOnlyUser);
        if (user != Stored(Field, rrmOnlyLM) &&
            TryCandidate(Dialog, APath, user, Wildcard, SwitchedToDefault))
            return true;
        if (TryCandidate(Dialog, APath, CheckDBPath(APath, Field, rrmOnlyLM), Wildcard,
                         SwitchedToDefault))
            return true;
    }
    // The default search below the program's folder.
    QString path;
    bool usedDefault = false;
    Dialog.InitialDir.clear();
    const bool found =
        StrFunc::GetDBPath(Dialog, path, false, usedDefault, SubFolder, Wildcard, true);
    if (found) APath = StrFunc::MakeFilePath(path);
    return found;
}

bool GetDBPathFromReg(StrFunc::TFileDialogData& Dialog, QString& APath, bool NoDialog,
                      teFQRegistryFields Field, const QString& SubFolder, bool Wildcard) {
    bool switched = false;
    return GetDBPathFromReg(Dialog, APath, NoDialog, switched, Field, SubFolder, Wildcard);
}

int32_t MoveToLastRecord(TClientDataSet& Table, const QString& IndexFieldNames) {
    const bool filtered = Table.Filtered();
    const QString indexFieldNames = Table.IndexFieldNames();
    const QString indexName = Table.IndexName();
    TDataSetNotifyEvent onCalcFields = Table.OnCalcFields;
    auto restore = [&] {
        Table.OnCalcFields = onCalcFields;
        if (!indexName.isEmpty())
            Table.SetIndexName(indexName);
        else
            Table.SetIndexFieldNames(indexFieldNames);
        Table.SetFiltered(filtered);
    };
    int32_t result = 1;
    try {
        Table.SetFiltered(false);
        Table.SetIndexFieldNames(IndexFieldNames);
        Table.OnCalcFields = nullptr;
        Table.Last();
        if (!Table.IsEmpty()) result = Table.Fields(0)->AsInteger() + 1;
        if (result == 0) result = 1;
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return result;
}

} // namespace CDS
