// The toolbar manager of a main window: keeps the untranslated captions of
// its bars and categories for every later translation, stores the bar layout
// the user arranged per user and window with a form version that discards
// outdated layouts, and returns to the designed layout on request.
#pragma once

#include "base/declarations/BasicClasses.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QMainWindow;
class QToolBar;
class TYRKdxBarManager;

// Look of the bars; only stored, the toolkit draws the bars itself.
enum TdxBarManagerStyle : uint8_t {
    bmsStandard,
    bmsEnhanced,
    bmsFlat,
    bmsXP,
    bmsOffice11,
    bmsUseLookAndFeel
};

using TBarAfterResetEvent = std::function<void(TYRKdxBarManager* Sender, QToolBar* Bar)>;

// The bars are the tool bars of the main window in creation order. The
// stored layout of a window lies in the current user's key store under
// "<program key>Toolbars\<window key>": "Layout" holds QMainWindow::saveState,
// "Caption.<bar object name>" the bar's caption as it was saved and
// "FormVersion" the layout version. No operation passes an error on.
class TYRKdxBarManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(int FormVersion READ FormVersion WRITE SetFormVersion)

public:
    explicit TYRKdxBarManager(QMainWindow* Owner);
    ~TYRKdxBarManager() override;

    QMainWindow* MainWindow() const { return fMainWindow; }
    QList<QToolBar*> Bars() const;
    // Category names of the window's commands, for the customising dialog.
    const QStringList& Categories() const { return fCategories; }
    void SetCategories(const QStringList& Value) { fCategories = Value; }

    // A raised version makes the window ignore layouts saved by an older one;
    // 0 never writes a version.
    int32_t FormVersion() const { return FFormVersion; }
    void SetFormVersion(int32_t Value) { FFormVersion = Value; }
    TdxBarManagerStyle Style() const { return fStyle; }
    void SetStyle(TdxBarManagerStyle Value) { fStyle = Value; }
    // A window's menu style: 0 to 5 are the styles, any other value style 2.
    void SetMenuStyle(int32_t Style) {
        fStyle = Style >= 0 && Style <= bmsUseLookAndFeel ? TdxBarManagerStyle(Style) : bmsFlat;
    }
    // The menus' option to show recently used items on top.
    bool ShowRecentItemsFirst() const { return fShowRecentItemsFirst; }
    void SetShowRecentItemsFirst(bool Value) { fShowRecentItemsFirst = Value; }
    // Complete key path of the layout below the user's root.
    const QString& RegistryPath() const { return fRegistryPath; }
    void SetRegistryPath(const QString& Value) { fRegistryPath = Value; }
    // Settings section of the version value; empty until a layout was loaded.
    const QString& RegSection() const { return FRegSection; }

    bool OriginalCaptionsStored() const { return fOriginalCaptionsStored; }
    const QStringList& OriginalCategories() const { return fBarManagerCategories; }
    const QStringList& OriginalBarCaptions() const { return fBarManagerBarCaptions; }

    // The menu font on the menu bar and the bars; the style "by look and feel".
    void SetFixedProperties();
    // Called before the window's first translation; later calls do nothing.
    void StoreOriginalCaptions();
    // Categories and bar captions become the translations of the stored
    // untranslated texts.
    virtual void TranslateCaptions();
    // The bar captions (not the categories) become the untranslated texts.
    void ResetToOriginalCaptions();

    // When the window is created, after its translation. A stored layout is
    // applied unless its version is below FormVersion; a MenuStyle of 0 to 5
    // becomes the style (any other non-negative value style 2, -1 leaves it).
    void LoadFromFLUVONRegistry(const QString& WindowKey, int32_t MenuStyle);
    // When the window closes: the layout with the untranslated captions, and
    // the version unless FormVersion is 0.
    void SaveToFLUVONRegistry();
    // Deletes the window's stored layout and returns to the designed one,
    // the layout the window had before its earliest load.
    void RestoreDefault(const QString& WindowKey);
    // Every command without a description takes its text as description.
    void RefreshDescriptions();

    // Called when the customising dialog opens and closes: the recent-items
    // option is read from and written to the program options.
    virtual void YRKShowCustomizingForm();
    virtual void YRKHideCustomizingForm();

    // Handlers for the customising dialog; each suppresses every error.
    void DoShowCustomizingForm();
    void DoHideCustomizingForm();
    // Between showing and hiding the customising dialog.
    bool IsCustomizing() const { return fCustomizing; }
    void DoBarAfterReset(QToolBar* Bar);

    // Applies the layout stored under KeyPath, else the designed layout;
    // false when neither exists or the state does not fit the window.
    bool LoadFromRegistry(const QString& KeyPath);
    // Creates the key when missing; raises when it cannot be written.
    void SaveToRegistry(const QString& KeyPath);

    TNotifyEvent OnShowCustomizingForm;
    TNotifyEvent OnHideCustomizingForm;
    TBarAfterResetEvent OnBarAfterReset;

private:
    // Bars without an object name get one, since the saved state names them.
    void NameBars() const;
    void KeepDesignedLayout();
    void ReadShowRecentItemsFirst();

    QMainWindow* fMainWindow;
    QStringList fCategories;
    QStringList fBarManagerCategories;
    QStringList fBarManagerBarCaptions;
    bool fOriginalCaptionsStored = false;
    int32_t FFormVersion = 0;
    QString FRegSection;
    QString fRegistryPath;
    TdxBarManagerStyle fStyle = bmsUseLookAndFeel;
    bool fShowRecentItemsFirst = false;
    QByteArray fDesignedLayout;
    bool fDesignedLayoutKept = false;
    bool fCustomizing = false;
};

namespace YRKExtCtrls {

// Set by the program options; at program end the toolbar layouts of every
// window or all per-user settings of the program are deleted.
extern bool DoRestoreDefaultToolBars;
extern bool DoRestoreResetUserSettings;

// Deletes the key "Toolbars" with every window layout.
void RestoreDefaultToolBars();
// Deletes the whole per-user program key.
void RestoreResetUserSettings();

} // namespace YRKExtCtrls
