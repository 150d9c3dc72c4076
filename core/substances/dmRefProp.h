// The REFPROP data module as far as the substance engines need it: it loads
// the REFPROP library, binds its entry points once it is usable and finds the
// fluid files in the REFPROP folder of the program options.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class TRefprop : public QObject {
    Q_OBJECT

public:
    explicit TRefprop(QObject* AOwner = nullptr);
    ~TRefprop() override;

    // Loads the library, binds the entry points when it is usable and
    // collects the fluid files; without fluid files it warns unless
    // NoOpenDialog. WithOptionsDialog is kept for the callers.
    void InitRefProp(bool WithOptionsDialog, bool NoOpenDialog);
    // The library is loaded and its entry points are bound.
    bool GetDLLInitialized() const { return fDLLInitialized; }
    // The REFPROP folder of the program options with a trailing separator:
    // the fluid files and the mixing rules "hmx.bnc".
    QString GetRefPropPathFluids() const;
    // File names of the fluid files the last InitRefProp found.
    const QStringList& FluidFiles() const { return fFluidFiles; }

private:
    bool fDLLInitialized = false;
    QStringList fFluidFiles;
};

namespace dmRefProp {
// File name of the REFPROP library in the installation's library folder.
inline constexpr char16_t cRefPropDLLName[] = u"Users5.CDS";
// The one data module of the process.
TRefprop* Refprop();
} // namespace dmRefProp
