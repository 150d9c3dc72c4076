// The REFPROP folder of a test program: one copy of the fake library with the
// fluid fixtures for the whole run. The program loads REFPROP once and keeps
// it, so every suite that uses it works on that one library, whichever
// suite came first.
#pragma once

#include "core/substances/dmRefProp.h"
#include "core/substances/refprop_unit.h"
#include "core/windows/UMainOptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <optional>

namespace FakeRefpropFolder {

// Made on first use, removed when the program ends (after the last use of
// the loaded library).
inline QString Folder() {
    static QTemporaryDir folder;
    static const bool filled = [] {
        if (!folder.isValid()) return false;
        if (!QFile::copy(QStringLiteral(FAKE_LIBREFPROP),
                         folder.filePath(QStringLiteral("librefprop.so"))))
            return false;
        const QDir fixtures(QStringLiteral(REFPROP_FLUIDS_FOLDER));
        for (const QString& name : fixtures.entryList(QDir::Files))
            QFile::copy(fixtures.filePath(name), folder.filePath(name));
        return true;
    }();
    return filled ? folder.path() : QString();
}

// REFPROP in use from the folder (the caller answers the message boxes);
// the handle of the library the program bound (for the fake's control
// entries), null without one.
// The REFPROP choice and folder as the settings store holds them. The
// REFPROP module writes a folder it is given into the store, so a test that
// hands it one takes the stored values first and gives them back after:
// a later test that loads the options from the store must not meet the
// folder of an earlier one.
class TStoredRefPropOptions {
public:
    TStoredRefPropOptions() {
        TMainOptions stored;
        stored.LoadFromReg();
        fUseRefProp = stored.UseRefProp();
        fRefPropPath = stored.RefPropPath();
    }
    void GiveBack() const {
        TMainOptions stored;
        stored.LoadFromReg();
        if (stored.UseRefProp() == fUseRefProp && stored.RefPropPath() == fRefPropPath) return;
        stored.SetUseRefProp(fUseRefProp);
        stored.SetRefPropPath(fRefPropPath);
        stored.SaveToReg();
    }

private:
    TEUseRefProp fUseRefProp = urpUndef;
    QString fRefPropPath;
};

// The options as they were before Use, given back by Leave.
struct TSavedOptions {
    TEUseRefProp UseRefProp = urpUndef;
    QString RefPropPath;
    std::optional<TStoredRefPropOptions> Stored;
    bool Valid = false;
};
inline TSavedOptions& Saved() {
    static TSavedOptions saved;
    return saved;
}

inline void* Use() {
    TMainOptions* options = UMainOptions::MainOptions();
    if (!Saved().Valid)
        Saved() = {options->UseRefProp(), options->RefPropPath(), TStoredRefPropOptions(), true};
    options->SetUseRefProp(urpYes);
    options->SetRefPropPath(Folder());
    dmRefProp::Refprop()->InitRefProp(false, true);
    Dl_info info{};
    if (!refprop_unit::SETUPdll ||
        !dladdr(reinterpret_cast<void*>(refprop_unit::SETUPdll), &info) || !info.dli_fname)
        return nullptr;
    return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
}

// Gives back the options Use changed and lists the fluids of their folder
// again, so that no later test meets this folder's fluids.
inline void Leave() {
    if (!Saved().Valid) return;
    TMainOptions* options = UMainOptions::MainOptions();
    options->SetUseRefProp(Saved().UseRefProp);
    options->SetRefPropPath(Saved().RefPropPath);
    Saved().Stored->GiveBack();
    Saved().Stored.reset();
    Saved().Valid = false;
    dmRefProp::Refprop()->InitRefProp(false, true);
}

} // namespace FakeRefpropFolder
