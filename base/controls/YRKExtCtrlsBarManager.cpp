/*
 * Keeps the toolbar layout and captions of a main window in the registry and translates the
 * captions from untranslated originals held in memory. Loading first keeps the designed layout,
 * then applies a stored one whose version is high enough, and translates after that; saving puts
 * the originals back for the length of the write. Captions find their bar by its position in
 * Bars(), the saved state finds it by object name, so unnamed bars are named before a state is
 * saved or restored. The entry points a window uses swallow errors, while LoadFromRegistry and
 * SaveToRegistry beneath them may raise.
 */
#include "base/controls/YRKExtCtrlsBarManager.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/SubProcs.h"
#include "base/rtl/Translate.h"
#include "base/rtl/TryFinally.h"
#include "base/settings/RegistryStore.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncTrim.h"

#include <QAction>
#include <QCoreApplication>
#include <QFont>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>

#include <exception>

using namespace uRegisterOptions;

namespace {

const QString cToolbarsKey = QStringLiteral("Toolbars");
const QString cFormVersion = QStringLiteral("FormVersion");
const QString cLayoutValue = QStringLiteral("Layout");
const QString cCaptionPrefix = QStringLiteral("Caption.");

// Key path of a window's layout below the user's root.
QString LayoutKeyPath(const QString& WindowKey) {
    // No backslash is put in front of "Toolbars", so the path relies on the program key ending in
    // one.
    return BasicDecl::rsProgramKey.Text() + cToolbarsKey + u'\\' + WindowKey;
}

// Runs Work; an error is swallowed, as no operation of the manager passes one on.
template <typename Fn> void Suppressed(Fn&& Work) noexcept {
    try {
        Work();
    } catch (...) {
    }
}

// The texts of the actions of a menu and its submenus, each once.
void CollectActions(const QList<QAction*>& Actions, QList<QAction*>& Result,
                    QSet<const QAction*>& Seen) {
    for (QAction* action : Actions) {
        // Seen is shared by the menu bar and the tool bars, so a command shown in both is listed
        // once. It also ends the recursion when a menu can be reached from itself.
        if (!action || Seen.contains(action)) continue;
        Seen.insert(action);
        Result << action;
        if (QMenu* menu = action->menu()) CollectActions(menu->actions(), Result, Seen);
    }
}

} // namespace

namespace YRKExtCtrls {

bool DoRestoreDefaultToolBars = false;
bool DoRestoreResetUserSettings = false;

void RestoreDefaultToolBars() {
    Suppressed([] { RegDeleteKey(BasicDecl::rsProgramKey.Text() + cToolbarsKey); });
}

void RestoreResetUserSettings() {
    Suppressed([] { RegDeleteKey(BasicDecl::rsProgramKey.Text()); });
}

} // namespace YRKExtCtrls

namespace {

// At program end, while the application object still exists.
void FinaliseBarManagerUnit() {
    // Deleting this late also removes the layouts that windows wrote while they were closing.
    if (YRKExtCtrls::DoRestoreDefaultToolBars) YRKExtCtrls::RestoreDefaultToolBars();
    if (YRKExtCtrls::DoRestoreResetUserSettings) YRKExtCtrls::RestoreResetUserSettings();
}

void RegisterBarManagerFinalisation() {
    qAddPostRoutine(FinaliseBarManagerUnit);
}
// The registration runs while the application object is being constructed, and the post routine
// when that object is destroyed, so no caller has to arrange either.
Q_COREAPP_STARTUP_FUNCTION(RegisterBarManagerFinalisation)

} // namespace

// ---- TYRKdxBarManager ----

TYRKdxBarManager::TYRKdxBarManager(QMainWindow* Owner) : QObject(Owner), fMainWindow(Owner) {
    SetFixedProperties();
}

TYRKdxBarManager::~TYRKdxBarManager() = default;

// Finds direct children only; a tool bar nested in another widget is neither translated nor given
// a name. The position in this list pairs a bar with its original caption.
QList<QToolBar*> TYRKdxBarManager::Bars() const {
    if (!fMainWindow) return {};
    return fMainWindow->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
}

void TYRKdxBarManager::SetFixedProperties() {
    fStyle = bmsUseLookAndFeel;
    if (!fMainWindow) return;
    QFont font = fMainWindow->font();
    SubProcs::ApplyScreenFont(font, sfMenu);
    // menuWidget, not menuBar: asking for the menu bar would create one.
    if (QWidget* menu = fMainWindow->menuWidget()) menu->setFont(font);
    for (QToolBar* bar : Bars())
        bar->setFont(font);
}

// Both lists are built in locals and taken over together at the end. An error on the way leaves
// the flag false and the members untouched, so a later call can try again.
void TYRKdxBarManager::StoreOriginalCaptions() {
    if (fOriginalCaptionsStored) return;
    Suppressed([this] {
        QStringList categories = fCategories;
        QStringList captions;
        for (QToolBar* bar : Bars())
            captions << bar->windowTitle();
        fBarManagerCategories = std::move(categories);
        fBarManagerBarCaptions = std::move(captions);
        fOriginalCaptionsStored = true;
    });
}

// The source is the stored original, not the present caption, so changing the language repeatedly
// does not translate a translation. With three stored captions and five bars, bars 0 to 2 are
// translated and the others keep their titles. An error skips just the one text.
void TYRKdxBarManager::TranslateCaptions() {
    if (!fOriginalCaptionsStored) return;
    const qsizetype categories = std::min(fCategories.size(), fBarManagerCategories.size());
    for (qsizetype i = 0; i < categories; ++i)
        Suppressed([&] { fCategories[i] = Rtl::Translate(fBarManagerCategories[i]); });
    const QList<QToolBar*> bars = Bars();
    const qsizetype count = std::min(bars.size(), fBarManagerBarCaptions.size());
    for (qsizetype i = 0; i < count; ++i)
        Suppressed([&] { bars[i]->setWindowTitle(Rtl::Translate(fBarManagerBarCaptions[i])); });
}

void TYRKdxBarManager::ResetToOriginalCaptions() {
    if (!fOriginalCaptionsStored) return;
    const QList<QToolBar*> bars = Bars();
    const qsizetype count = std::min(bars.size(), fBarManagerBarCaptions.size());
    for (qsizetype i = 0; i < count; ++i)
        Suppressed([&] { bars[i]->setWindowTitle(fBarManagerBarCaptions[i]); });
}

// The name comes from the position, so an unnamed third bar becomes "Bar2". Bars created in the
// same order in the next run get the same names, and through them the saved state and captions
// find their bars again.
void TYRKdxBarManager::NameBars() const {
    const QList<QToolBar*> bars = Bars();
    for (qsizetype i = 0; i < bars.size(); ++i)
        if (bars[i]->objectName().isEmpty()) bars[i]->setObjectName(QStringLiteral("Bar%1").arg(i));
}

// Must run before any restoreState, since the first call fixes what counts as designed; later
// calls return at once.
void TYRKdxBarManager::KeepDesignedLayout() {
    if (fDesignedLayoutKept || !fMainWindow) return;
    NameBars();
    fDesignedLayout = fMainWindow->saveState();
    fDesignedLayoutKept = true;
}

bool TYRKdxBarManager::LoadFromRegistry(const QString& KeyPath) {
    if (!fMainWindow) return false;
    NameBars();
    TRegistry registry(BasicDecl::TRootKey::CurrentUser);
    registry.SetAccess(raRead);
    // The type check lets a key without a layout, such as the empty one RestoreDefault creates,
    // fall through to the designed layout.
    if (!KeyPath.isEmpty() && registry.OpenKeyReadOnly(u'\\' + KeyPath) &&
        registry.GetDataType(cLayoutValue) == rdBinary) {
        const QByteArray state = registry.ReadBinaryData(cLayoutValue);
        for (QToolBar* bar : Bars()) {
            const QString name = cCaptionPrefix + bar->objectName();
            if (registry.GetDataType(name) == rdString)
                bar->setWindowTitle(registry.ReadString(name));
        }
        return fMainWindow->restoreState(state);
    }
    return fDesignedLayoutKept && fMainWindow->restoreState(fDesignedLayout);
}

void TYRKdxBarManager::SaveToRegistry(const QString& KeyPath) {
    if (!fMainWindow || KeyPath.isEmpty())
        throw ERegistryException(QStringLiteral("No key for the toolbar layout"));
    NameBars();
    TRegistry registry(BasicDecl::TRootKey::CurrentUser);
    registry.SetAccess(raAllAccess);
    registry.SetLazyWrite(true);
    if (!registry.OpenKey(u'\\' + KeyPath, true))
        throw ERegistryException(QStringLiteral("Cannot open key %1").arg(KeyPath));
    registry.WriteBinaryData(cLayoutValue, fMainWindow->saveState());
    for (QToolBar* bar : Bars())
        registry.WriteString(cCaptionPrefix + bar->objectName(), bar->windowTitle());
    // The explicit flush turns a failed write into an exception instead of letting it pass
    // unnoticed.
    if (!registry.Flush()) throw ERegistryException(QStringLiteral("Cannot write the key store"));
}

void TYRKdxBarManager::ReadShowRecentItemsFirst() {
    fShowRecentItemsFirst =
        GetIntFromRegistry(rkMainOptions, ofMenuShowRecentItemsFirst, 0, rrmUserAndLM, false) != 0;
}

void TYRKdxBarManager::LoadFromFLUVONRegistry(const QString& WindowKey, int32_t MenuStyle) {
    Suppressed([&] {
        KeepDesignedLayout();
        fRegistryPath = LayoutKeyPath(WindowKey);
        FRegSection = cToolbarsKey + u'\\' + WindowKey;
        const int32_t stored = RegReadInt(FRegSection, cFormVersion, 0, true);
        // With FormVersion 3 a stored 2 is skipped and a stored 3 or 4 applied. A skipped layout
        // leaves the window as it stands.
        if (stored >= FFormVersion) {
            LoadFromRegistry(fRegistryPath);
            TranslateCaptions();
        }
        if (MenuStyle >= 0)
            fStyle = MenuStyle <= bmsUseLookAndFeel ? TdxBarManagerStyle(MenuStyle) : bmsFlat;
        ReadShowRecentItemsFirst();
    });
}

void TYRKdxBarManager::SaveToFLUVONRegistry() {
    Suppressed([this] {
        ResetToOriginalCaptions();
        // The captions are translated again even if the write raises. The error then leaves the
        // block, so no version is written for a layout that was not saved.
        Rtl::TryFinally([&] { SaveToRegistry(fRegistryPath); }, [&] { TranslateCaptions(); });
        if (FFormVersion == 0) return;
        QString section = FRegSection;
        // The section is empty when the path was set directly and no layout was loaded. It is then
        // derived from the path by taking off the program key, which leaves the "Toolbars\..."
        // form that loading uses.
        if (section.isEmpty()) {
            const QString programKey =
                StrFunc::TrimStrLeft(BasicDecl::rsProgramKey.Text(), QStringLiteral("\\"));
            section = StrFunc::TrimStrLeft(
                StrFunc::TrimStrLeft(fRegistryPath, QStringLiteral("\\")), programKey);
        }
        RegWriteInt(section, cFormVersion, FFormVersion, true);
    });
}

// If no load came before, the present layout becomes the designed one, hence the first step. The
// key is recreated empty, so the load finds no layout in it and applies the designed one.
void TYRKdxBarManager::RestoreDefault(const QString& WindowKey) {
    Suppressed([&] {
        KeepDesignedLayout();
        fRegistryPath = LayoutKeyPath(WindowKey);
        RegDeleteKey(fRegistryPath);
        RegCreateKey(fRegistryPath);
        LoadFromRegistry(fRegistryPath);
    });
}

void TYRKdxBarManager::RefreshDescriptions() {
    if (!fMainWindow) return;
    QList<QAction*> actions;
    QSet<const QAction*> seen;
    if (auto* menu = qobject_cast<QMenuBar*>(fMainWindow->menuWidget()))
        CollectActions(menu->actions(), actions, seen);
    for (QToolBar* bar : Bars())
        CollectActions(bar->actions(), actions, seen);
    // iconText falls back to the action's text without mnemonic and trailing dots, which suits a
    // description. Texts already set are kept.
    for (QAction* action : actions)
        if (action->whatsThis().isEmpty() && !action->isSeparator())
            action->setWhatsThis(action->iconText());
}

void TYRKdxBarManager::YRKShowCustomizingForm() {
    ReadShowRecentItemsFirst();
}

void TYRKdxBarManager::YRKHideCustomizingForm() {
    SetIntInRegistry(rkMainOptions, ofMenuShowRecentItemsFirst, fShowRecentItemsFirst ? 1 : 0,
                     rrmOnlyUser);
}

void TYRKdxBarManager::DoShowCustomizingForm() {
    // Set outside the suppressed block, so the state is right even when a step or handler fails.
    fCustomizing = true;
    Suppressed([this] {
        RefreshDescriptions();
        YRKShowCustomizingForm();
        if (OnShowCustomizingForm) OnShowCustomizingForm(this);
    });
}

void TYRKdxBarManager::DoHideCustomizingForm() {
    fCustomizing = false;
    Suppressed([this] {
        YRKHideCustomizingForm();
        if (OnHideCustomizingForm) OnHideCustomizingForm(this);
    });
}

void TYRKdxBarManager::DoBarAfterReset(QToolBar* Bar) {
    Suppressed([&] {
        // A reset can bring back untranslated titles. The translation covers the whole list, not
        // just Bar.
        TranslateCaptions();
        if (OnBarAfterReset) OnBarAfterReset(this, Bar);
    });
}
