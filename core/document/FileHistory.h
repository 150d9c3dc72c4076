// Recently used calculation files (one list per calculation kind), recently
// used folders and the initial folder of the file dialogs, all kept in the
// settings store; the folder of the example calculations stays out of them.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/Classes.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

class QObject;

namespace FileHistory {

// Longest list of files per kind and of folders.
inline constexpr int32_t cMaxHistoryEntries = 50;

// What the history needs of the program options, installed by them before
// the earliest history is created; unset, nothing is excluded.
struct TFileHistoryLinks {
    // The folder of the example calculations, may be empty.
    std::function<QString()> ExamplePath;
    // Fires after every change of the program options.
    QPointer<TEventList> MainOptionsChanged;
};
TFileHistoryLinks& FileHistoryLinks();

} // namespace FileHistory

class TFileHistory : public TObject {
public:
    // Listens to the program options, applies them once, then LoadFromReg.
    TFileHistory();
    // Stops listening and SaveToReg.
    ~TFileHistory() override;
    TFileHistory(const TFileHistory&) = delete;
    TFileHistory& operator=(const TFileHistory&) = delete;

    // Raises EListError for a value outside the calculation kinds.
    TOptionStringList& GetHistory(TECalcKind Index);
    TOptionStringList& FolderHistory() { return FFolderHistory; }
    const QStringList& ExcludedFolders() const { return FExcludedFolders; }

    // The file at the top of its kind's list, its folder (unless excluded) at
    // the top of the folder list, then SaveToReg.
    void AddFile(TECalcKind CalcKind, const QString& FileName);
    // As AddFile; pinning is not kept.
    void PinFile(TECalcKind CalcKind, const QString& FileName, bool WantPin);

    QString GetInitialDir() const;
    // Ignored for an excluded folder.
    void SetInitialDir(const QString& AFolder);
    // Some excluded folder (without trailing "/") occurs in AFolder, ignoring case.
    bool WantExclude(const QString& AFolder) const;

    void LoadFromReg();
    void SaveToReg();

    // Handler of the program options' change list.
    void MainOptionsChange(QObject* Sender);

private:
    std::array<TOptionStringList, cCalcKindCount> FHistory;
    TOptionStringList FFolderHistory;
    QStringList FExcludedFolders;
    QPointer<TEventList> FListeningTo;
};

namespace FileHistory {

// The global history, created on the earliest call, freed at program end.
TFileHistory& MainFileHistory();

} // namespace FileHistory
