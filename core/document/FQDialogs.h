// The open and save dialogs for calculation files: filters by calculation
// kinds, built from the kinds' module names and file extensions, favourite
// folders kept in the settings and a panel with the favourites and a
// preview beside the file list.
#pragma once

#include "base/declarations/BasicDecl.h"

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TFQOpenDialog;

// One filter of the open dialog: the files of a set of kinds, or all files.
class TFQFileFilter {
public:
    // The all-files filter.
    TFQFileFilter() : FWantAllFiles(true) {}
    explicit TFQFileFilter(TCalcKinds ACalcKinds) : FCalcKinds(ACalcKinds) {}

    TCalcKinds CalcKinds() const { return FCalcKinds; }
    bool WantAllFiles() const { return FWantAllFiles; }
    // "Alle Dateien"; the module name of the one kind with a document class,
    // "FLUVON Dateien" for two or more; empty for none.
    QString GetAlias() const;
    // "*.*", or "*.EXT" of each kind with a document class joined by ";".
    QString GetFilter() const;
    // Alias + " (" + filter + ")".
    QString GetAsText() const;

private:
    TCalcKinds FCalcKinds;
    bool FWantAllFiles = false;
};

// The filters in the order added, each under its display text; the list
// owns them.
class TFQFileFilterList {
public:
    // Nothing (and the new filter discarded) when a filter of the same
    // display text is listed already.
    TFQFileFilter* Add(bool AWantAllFiles, TCalcKinds ACalcKinds);
    void Delete(int32_t Index);
    // The filter whose set is exactly that one kind; nothing when none is.
    void Delete(TECalcKind ACalcKind);
    int32_t IndexOf(const TFQFileFilter* AFilter) const;
    int32_t IndexOf(TECalcKind ACalcKind) const;
    void Clear() { FList.clear(); }
    int32_t Count() const { return static_cast<int32_t>(FList.size()); }
    TFQFileFilter* Items(int32_t Index) const { return FList.at(size_t(Index)).second.get(); }
    const QString& Texts(int32_t Index) const { return FList.at(size_t(Index)).first; }

private:
    std::vector<std::pair<QString, std::unique_ptr<TFQFileFilter>>> FList;
};

// Replaces the dialog's own run (tests, automation): true as if confirmed.
using TFQOpenDialogHook = std::function<bool(TFQOpenDialog& Dialog)>;

// The open dialog. It is not the desktop's own dialog, so that the panel of
// favourites and preview can stand beside the file list.
class TFQOpenDialog : public QFileDialog {
public:
    explicit TFQOpenDialog(QWidget* AOwner = nullptr);
    ~TFQOpenDialog() override;

    // Each addition builds the filter text anew; removals leave it as it was
    // until the next addition.
    void AddFilter(TECalcKind ACalcKind);
    // Nothing for an empty set.
    void AddFilter(TCalcKinds ACalcKinds);
    void AddAllCalcFilters();
    void AddAllFilesFilter();
    void DelFilter(TECalcKind ACalcKind);
    void DelFilter(int32_t AIndex);
    void ClearFilters() { FFilters.Clear(); }
    int32_t FilterCount() const { return FFilters.Count(); }
    const TFQFileFilterList& Filters() const { return FFilters; }
    // "alias (*.E)|*.E|…", as built at the last addition.
    const QString& Filter() const { return FFilter; }
    // The display text of each filter: "Alias (*.EXT;*.EXT)".
    QStringList FilterTexts() const;

    // Favourite folders, one per line in the settings; each change is
    // written at once and marks the favourites not loaded.
    void AddFav(const QString& AFolder);
    void DelFav(const QString& AFolder);
    void DelFav(int32_t AIndex);
    void ClearFav();
    static QStringList StoredFavorites();
    bool RegLoaded() const { return FRegLoaded; }

    bool WantPreview() const { return FWantPreview; }
    void SetWantPreview(bool Value) { FWantPreview = Value; }
    // Empty without a file name; an existing folder with a trailing "/";
    // else the folder part of the file name.
    QString CurrentPath() const;

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value) { FTitle = Value; }

    // Marks the favourites not loaded and runs the dialog; true when the
    // user chose a file (then in FileName).
    bool Execute();

    // The panel of favourites and preview (800 × 450), present from
    // BuildControls to FreeControls.
    void BuildControls();
    void FreeControls();
    // The kind of the selected file shown in the panel.
    void RefreshPreview();
    QWidget* Panel() const { return FPanel; }
    QComboBox* FavComboBox() const { return FFavComboBox; }
    QPushButton* AddFavButton() const { return FAddFavButton; }
    QLabel* FavLabel() const { return FFavLabel; }
    QLabel* LabelFileKind() const { return FLabelFileKind; }
    QPlainTextEdit* MemoDetails() const { return FMemoDetails; }
    int32_t DWidth() const { return FDWidth; }
    int32_t DHeight() const { return FDHeight; }

    // Title, filters, start folder and panel as Execute sets them before
    // the dialog runs.
    void PrepareRun();

    static void SetHook(TFQOpenDialogHook AHook);

private:
    void RebuildFilter();
    void LoadFavorites();

    bool FRegLoaded = false;
    QPushButton* FAddFavButton = nullptr;
    QLabel* FFavLabel = nullptr;
    QWidget* FInputPanel = nullptr;
    QComboBox* FFavComboBox = nullptr;
    QPlainTextEdit* FMemoDetails = nullptr;
    QLabel* FLabelFileKind = nullptr;
    QWidget* FInfoPanel = nullptr;
    QWidget* FPanel = nullptr;
    bool FWantPreview = false;
    QStringList FFavList;
    TFQFileFilterList FFilters;
    int32_t FDWidth = 800;
    int32_t FDHeight = 450;
    // The extension (without point) of every kind with a document class.
    QStringList FFQFileExt;
    QString FFilter;
    QString FFileName;
    QString FTitle;
};

// The save dialog for calculation files: the plain dialog under this unit's
// name.
class TFQSaveDialog : public QFileDialog {
public:
    explicit TFQSaveDialog(QWidget* AOwner = nullptr);
};
