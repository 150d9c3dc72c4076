// The open dialog for calculation files: filters by calculation kinds, built
// from the kinds' module names and file extensions.
#pragma once

#include "base/declarations/BasicDecl.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;
class TFQOpenDialog;

// Replaces the platform dialog (tests, automation): true as if confirmed.
using TFQOpenDialogHook = std::function<bool(TFQOpenDialog& Dialog)>;

class TFQOpenDialog {
public:
    explicit TFQOpenDialog(QWidget* AOwner = nullptr) : FOwner(AOwner) {}

    void ClearFilters() { FFilters.clear(); }
    // Nothing for an empty set.
    void AddFilter(TCalcKinds ACalcKinds);
    int32_t FilterCount() const { return static_cast<int32_t>(FFilters.size()); }
    // Alias and extensions of each filter: "Alias (*.EXT;*.EXT)".
    QStringList FilterTexts() const;

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value) { FTitle = Value; }

    // True when the user chose a file (then in FileName).
    bool Execute();

    static void SetHook(TFQOpenDialogHook AHook);

private:
    QWidget* FOwner;
    std::vector<TCalcKinds> FFilters;
    QString FFileName;
    QString FTitle;
};
