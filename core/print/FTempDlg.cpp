/*
 * Runs a dialog that edits one named scheme file and keeps its name, folder scope, changed flag
 * and read-only flag in step with the caption and the buttons. New, open, OK and apply first pass
 * through CheckFileChanged, which settles unsaved edits and can stop the action. Opening and
 * saving share SchemeFileOp, which may ask for a name in the template chooser, then calls the
 * derived window's LoadFromFile or SaveToFile and takes over the new name only on success. The
 * derived window also supplies InitData, RefreshData and ApplyValues; the versions here only
 * report that they were not overridden. The tool bar layout is loaded on the first show and stored
 * when the dialog ends.
 */
#include "core/print/FTempDlg.h"

#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/declarations/FQCaptions.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/print/FSelectCalcTemp.h"
#include "core/print/UTemplates.h"
#include "core/windows/UMainOptions.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QMainWindow>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace {

QString Tr(const char16_t* Text) { return Rtl::Translate(QString::fromUtf16(Text)); }

} // namespace

// FBody starts without a parent and belongs to the content widget once setLayout has run. The bar
// manager is created only after the bar is filled and placed, and the caption comes last because
// it reads FTitle.
TFormTempDlg::TFormTempDlg(QWidget* AOwner)
    : TFormFluvon(AOwner), FBody(new QVBoxLayout), FBarWindow(new QMainWindow(this)),
      FBar(new QToolBar(Tr(u"Schema"), FBarWindow)), FBarManager(nullptr),
      FOk(nullptr), FCancel(nullptr), FApply(nullptr), FHelp(nullptr) {
    setObjectName(QStringLiteral("FormTempDlg"));
    SetHelpContext(105000);
    setMinimumSize(303, 244);
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The action is added to the bar and to the dialog itself, so its shortcut does not depend on
    // the bar being visible. The dialog is its parent and deletes it.
    const auto action = [this](const char* Name, const char16_t* Caption, const char16_t* Hint,
                               const QKeySequence& Keys) {
        auto* a = new QAction(Tr(Caption), this);
        a->setObjectName(QString::fromLatin1(Name));
        a->setToolTip(Tr(Hint));
        a->setShortcut(Keys);
        FBar->addAction(a);
        addAction(a);
        return a;
    };
    // A main window only to carry the bar, inside the dialog.
    FBarWindow->setWindowFlags(Qt::Widget);
    FBarWindow->setObjectName(QStringLiteral("BarWindow"));
    FBar->setObjectName(QStringLiteral("Schema"));
    FBar->setMovable(false);
    FActionNew = action("ActionNew", u"Neu", u"Neues Schema erstellen", QKeySequence::New);
    FActionOpen = action("ActionOpen", u"Oeffnen", u"Schema oeffnen", QKeySequence::Open);
    FActionSave = action("ActionSave", u"Speichern", u"Schema speichern", QKeySequence::Save);
    FActionSaveAs = action("ActionSaveAs", u"Speichern unter...", u"Schema speichern unter",
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // A main window makes itself a window of its own; the bars belong inside.
    FBarWindow->setWindowFlags(Qt::Widget);
    FBarWindow->addToolBar(FBar);
    FBarManager = new TYRKdxBarManager(FBarWindow);
    FBarManager->setObjectName(QStringLiteral("dxBarManager"));
    FBarManager->StoreOriginalCaptions();
    FBarManager->TranslateCaptions();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                             QDialogButtonBox::Apply | QDialogButtonBox::Help,
                                         this);
    FOk = buttons->button(QDialogButtonBox::Ok);
    FCancel = buttons->button(QDialogButtonBox::Cancel);
    FApply = buttons->button(QDialogButtonBox::Apply);
    FHelp = buttons->button(QDialogButtonBox::Help);
    FOk->setText(Tr(u"&OK"));
    FCancel->setText(Tr(u"&Abbrechen"));
    FApply->setText(Tr(u"Ue&bernehmen"));
    FHelp->setText(Tr(u"Hilfe"));
    FOk->setObjectName(QStringLiteral("ButtonOK"));
    FCancel->setObjectName(QStringLiteral("ButtonCancel"));
    FApply->setObjectName(QStringLiteral("ButtonApply"));
    FHelp->setObjectName(QStringLiteral("ButtonHelp"));
    FOk->setDefault(true);
    // Nothing has been edited yet; from here on SetFileChanged switches this button together with
    // the changed flag.
    FApply->setEnabled(false);
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("PanelContent"));
    content->setLayout(FBody);
    FBody->setContentsMargins(0, 0, 0, 0);
    // The bar's window holds the content, so that the bar sits above it.
    FBarWindow->setCentralWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FBarWindow, 1);
    layout->addWidget(buttons);

    // OK does not go straight to accept(), since ButtonOKClick may keep the window open when the
    // question about unsaved edits is cancelled. Cancel rejects at once without that question.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { ButtonOKClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FApply, &QPushButton::clicked, this, [this] { ButtonApplyClick(); });
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
        // Help needs both an existing help object and a positive context number; otherwise the
        // button does nothing.
        if (UHtmlHelp::FQHtmlHelp && HelpContext() > 0)
            UHtmlHelp::FQHtmlHelp->HelpContext(uint32_t(HelpContext()), false, false);
    });
    connect(FActionNew, &QAction::triggered, this, [this] { ActionNewExecute(); });
    connect(FActionOpen, &QAction::triggered, this, [this] { ActionOpenExecute(); });
    connect(FActionSave, &QAction::triggered, this, [this] { ActionSaveExecute(); });
    connect(FActionSaveAs, &QAction::triggered, this, [this] { ActionSaveAsExecute(); });

    // The parts of the creation that need no operation of a derived window;
    // the derived window fills its empty scheme itself.
    FTitle = Tr(u"Schemata verwalten");
    RefreshCaption();
}

TFormTempDlg::~TFormTempDlg() = default;

// ---- the operations a derived window supplies ------------------------------------------------

void TFormTempDlg::NotOverridden(const char* Operation) const {
    YRKComCtrls::YRKMessageDlg(QStringLiteral("Please do override procedure %1 in Class %2")
                                   .arg(QLatin1String(Operation),
                                        QLatin1String(metaObject()->className())),
                               mtError, {mbOK}, 0);
}

void TFormTempDlg::ApplyValues() { NotOverridden("ApplyValues"); }
void TFormTempDlg::InitData() { NotOverridden("InitData"); }
void TFormTempDlg::RefreshData() { NotOverridden("RefreshData"); }

bool TFormTempDlg::SaveToFile(const QString& /*FileName*/, TEDlgTriState /*Overwrite*/) {
    NotOverridden("SaveToFile");
    return false;
}

bool TFormTempDlg::LoadFromFile(const QString& /*FileName*/) {
    NotOverridden("LoadFromFile");
    return false;
}

// ---- state and caption ---------------------------------------------------------------------

const TClassInfo* TFormTempDlg::SCMClass() const {
    return FSCM ? ClassRegistry::GetClass(QString::fromLatin1(FSCM->metaObject()->className()))
                : nullptr;
}

// The path is built anew on each call from name, extension and scope, so a change to any of the
// three changes the result at once and no stored path can go stale.
QString TFormTempDlg::GetFileName() const {
    TTempData data;
    data.Clear().SetIdent(FSchemeName).SetFileExt(FFileExt).SetIsPrivate(FIsPrivate);
    return data.FullFN();
}

// Has to run after each change of title, name or flags. Before translation, a changed read-only
// scheme "A" gives "Schemata verwalten - A * [nur lesen]".
void TFormTempDlg::RefreshCaption() {
    QString caption = FTitle;
    if (!FSchemeName.isEmpty()) caption += QStringLiteral(" - ") + FSchemeName;
    if (FFileChanged) caption += QStringLiteral(" *");
    if (FFileReadOnly) caption += QStringLiteral(" ") + Tr(u"[nur lesen]");
    setWindowTitle(caption);
}

// Loads the named file without asking about unsaved edits; an empty name only resets the state.
// The changed flag is cleared after the load, so that anything the load marks as changed does not
// count as an edit.
void TFormTempDlg::SetSchemeName(const QString& Value) {
    FSchemeName = Value;
    if (!Value.isEmpty()) LoadFromFile(GetFileName());
    CheckReadOnly();
    SetFileChanged(false);
    RefreshData();
}

void TFormTempDlg::SetIsPrivate(bool Value) {
    FIsPrivate = Value;
    RefreshCaption();
}

void TFormTempDlg::SetTitle(const QString& Value) {
    FTitle = Value;
    RefreshCaption();
}

void TFormTempDlg::SetFileChanged(bool Value) {
    FFileChanged = Value;
    FApply->setEnabled(Value);
    RefreshCaption();
}

void TFormTempDlg::SetFileReadOnly(bool Value) {
    // Add mode is never read-only: with FAddMode set, even a true Value is stored as false and
    // Save stays enabled.
    FFileReadOnly = !FAddMode && Value;
    FActionSave->setEnabled(!FFileReadOnly);
    RefreshCaption();
}

void TFormTempDlg::SetAddMode(bool Value) {
    FAddMode = Value;
    if (Value) {
        // FAddMode is already true here, so CheckReadOnly ends with the flag false although the
        // empty name has no scheme file behind it.
        FSchemeName.clear();
        CheckReadOnly();
    }
    RefreshCaption();
}

// A missing file counts as read-only too, which disables Save. Callers that have just created a
// scheme without a file must therefore clear the flag themselves, as NewScheme does.
void TFormTempDlg::CheckReadOnly() {
    const QFileInfo info(GetFileName());
    SetFileReadOnly(!info.exists() || !info.isWritable());
}

// isHidden() reflects the explicit setting, whereas isVisible() would also be false as long as the
// dialog itself is not shown.
bool TFormTempDlg::WantApplyButton() const { return !FApply->isHidden(); }

void TFormTempDlg::SetWantApplyButton(bool Value) { FApply->setVisible(Value); }

// ---- the life cycle -----------------------------------------------------------------------

bool TFormTempDlg::CheckFileChanged() {
    if (!FFileChanged) return true;
    switch (YRKComCtrls::YRKMessageDlg(Tr(u"Moechten Sie die Aenderungen speichern?"),
                                       mtConfirmation, mbYesNoCancel, 0)) {
    case mrYes:
        // A read-only scheme passes true for WantDialog, so the user picks another target instead
        // of writing to the same file.
        return SaveScheme(FSchemeName, FIsPrivate, FFileReadOnly);
    case mrNo:
        // No brings back the state on disk before the flag is cleared, so callers that continue,
        // such as ButtonOKClick, apply the reloaded values and not the rejected edits.
        ReloadScheme();
        SetFileChanged(false);
        RefreshData();
        return true;
    default:
        return false;
    }
}

// The common path of open and save. The chooser appears when it is asked for or when no name is
// given; cancelling it, an empty choice or a failed file operation returns false with name, scope
// and flags untouched.
bool TFormTempDlg::SchemeFileOp(const QString& Name, bool Private, bool WantDialog, bool Save) {
    QString name = Name;
    bool isPrivate = Private;
    if (WantDialog || name.isEmpty()) {
        // FSelectCalcTempClass, if set, creates a special chooser; either way the unique_ptr
        // deletes it at the end of this block, so the choice is copied out before that.
        std::unique_ptr<TFormSelectCalcTemp> chooser(
            FSelectCalcTempClass ? FSelectCalcTempClass() : new TFormSelectCalcTemp);
        try {
            chooser->SetImageIndex(FImageIndex);
            chooser->SetWantSave(Save);
            // The extension decides which files are listed and the scope decides the tab, so both
            // come before SetTempName, which selects an entry in that list.
            chooser->SetFileExt(FFileExt);
            chooser->SetIsPrivate(isPrivate);
            chooser->SetTempName(name);
            TTempData data;
            data.Clear().SetFileExt(FFileExt).SetSCMClass(SCMClass()).Default(false);
            // An empty Ident after Default means there is no default template, and the chooser
            // then gets an empty text instead of a path built from nothing.
            chooser->SetDefaultTemplate(data.Ident().isEmpty() ? QString() : data.FullFN());
            chooser->SetWantSelectNone(false);
            if (FWantSetDefaultTemplate)
                chooser->SetOnSetDefaultTemplate(
                    [this](const QString& FileName) { return SetDefaultTemplate(FileName); });
            // A window always has a unit and a significant-digit scheme.
            chooser->SetWantSelectNoDefault(FFileExt != u"unt" && FFileExt != u"sgn");
            if (chooser->Execute() != QDialog::Accepted) return false;
            isPrivate = chooser->GetIsPrivate();
            name = chooser->GetTempName();
        } catch (const Exception&) {
            // An exception while the chooser is set up or running is treated like a cancelled
            // choice.
            return false;
        }
        if (name.isEmpty()) return false;
    }
    TTempData data;
    data.Clear().SetIdent(name).SetIsPrivate(isPrivate).SetFileExt(FFileExt).SetSCMClass(
        SCMClass());
    const QString fileName = data.FullFN();
    bool ok;
    if (Save) {
        // Only saving back to the open scheme overwrites without a question. With private "A"
        // open, saving private "A" passes dtYes, while public "A" or private "B" passes dtDlg,
        // which makes MayOverwrite ask if the file exists.
        const bool same = name == FSchemeName && isPrivate == FIsPrivate;
        ok = SaveToFile(fileName, same ? dtYes : dtDlg);
    } else {
        ok = LoadFromFile(fileName);
    }
    if (!ok) return false;
    // In add mode the name stays as it was, while the scope is still taken over. The name and
    // scope must be set before CheckReadOnly, because that builds the path from them.
    if (!FAddMode) FSchemeName = name;
    FIsPrivate = isPrivate;
    CheckReadOnly();
    RefreshData();
    RefreshCaption();
    return true;
}

bool TFormTempDlg::OpenScheme(const QString& Name, bool Private, bool WantDialog) {
    // Has to come before the load, which would replace the edits the user may still want to save.
    if (!CheckFileChanged()) return false;
    if (!SchemeFileOp(Name, Private, WantDialog, false)) return false;
    SetFileChanged(false);
    DoAfterOpen();
    return true;
}

bool TFormTempDlg::SaveScheme(const QString& Name, bool Private, bool WantDialog) {
    // A read-only scheme does not offer its own name: saving read-only "A" proposes the new-scheme
    // name instead. As the name is then never empty, WantDialog alone decides whether the chooser
    // opens.
    const QString name = FFileReadOnly || Name.isEmpty() ? Tr(u"Neues Schema") : Name;
    if (!SchemeFileOp(name, Private, WantDialog, true)) return false;
    SetFileChanged(false);
    SetFileReadOnly(false);
    DoAfterSave();
    return true;
}

// Drops the old content only after CheckFileChanged agrees. InitData comes before
// CreateNewTemplate, and RefreshData shows the result of both.
void TFormTempDlg::NewScheme() {
    if (!CheckFileChanged()) return;
    if (!FAddMode) FSchemeName = Tr(u"Neues Schema");
    InitData();
    CreateNewTemplate();
    RefreshData();
    SetFileChanged(false);
    // Set directly and not through CheckReadOnly, which would report the new scheme as read-only
    // as long as it has no file.
    SetFileReadOnly(false);
}

// Like NewScheme, but without the question about unsaved edits and with the scheme name left
// alone.
void TFormTempDlg::InitScheme() {
    InitData();
    RefreshData();
    SetFileChanged(false);
    SetFileReadOnly(false);
}

void TFormTempDlg::ReloadScheme() { LoadFromFile(GetFileName()); }

QString TFormTempDlg::SetDefaultTemplate(const QString& FileName) {
    TTempData data;
    data.Clear().SetSCMClass(SCMClass());
    // An empty name removes the default. No path supplies the extension here, so it is set from
    // FFileExt, and the empty result tells the chooser that no default is left.
    if (FileName.isEmpty()) {
        data.SetFileExt(FFileExt);
        data.SetDefault(false);
        return QString();
    }
    data.SetFullFN(FileName);
    data.SetDefault(false);
    // Reads the default back after setting it, so the chooser marks what is now in force rather
    // than what was asked for.
    data.Default(false);
    return data.Ident().isEmpty() ? QString() : data.FullFN();
}

void TFormTempDlg::ButtonOKClick() {
    if (!CheckFileChanged()) return;
    // Runs once the edits are saved or reverted, so the values applied match the scheme as it was
    // settled there.
    ApplyValues();
    accept();
}

void TFormTempDlg::ButtonApplyClick() {
    if (!CheckFileChanged()) return;
    ApplyValues();
    FApply->setEnabled(false);
}

// ---- helpers of the derived windows --------------------------------------------------------

bool TFormTempDlg::MayOverwrite(const QString& FileName, TEDlgTriState Overwrite) {
    if (!QFileInfo::exists(FileName) || Overwrite == dtYes) return true;
    return Overwrite == dtDlg &&
           YRKComCtrls::YRKMessageDlg(FQCaptions::rsSchemaExistiertBereits() + QLatin1Char('\r') +
                                          FQCaptions::rsSchemaUeberschreiben(),
                                      mtConfirmation, mbYesNo, 0) == mrYes;
}

bool TFormTempDlg::SaveOfferingDefault(const QString& FileName, TEFQTemplateKind Kind,
                                       const std::function<bool()>& Write) {
    // Must be read before Write, since afterwards the file exists in both cases. The default is
    // offered only for a newly created file, not for each later save.
    const bool existed = QFileInfo::exists(FileName);
    if (!Write()) return false;
    if (!existed && FWantSetDefaultTemplate &&
        YRKComCtrls::YRKMessageDlg(Tr(u"Moechten Sie das Schema als Voreinstellung verwenden?"),
                                   mtConfirmation, mbYesNo, 0) == mrYes) {
        TTempData data;
        data.SetKind(Kind);
        data.SetFullFN(FileName);
        data.SetDefault(false);
    }
    // Declining the offer does not matter to the result: the scheme has been written, so the save
    // succeeded.
    return true;
}

// ---- the tool bar layout -------------------------------------------------------------------

void TFormTempDlg::showEvent(QShowEvent* Event) {
    if (!FLayoutLoaded) {
        // Set before loading, so that showing the window again does not reload the stored layout
        // over the bars as the user left them.
        FLayoutLoaded = true;
        FBarManager->LoadFromFLUVONRegistry(RegKeyName(), UMainOptions::MainOptions()->MenuStyle());
    }
    TFormFluvon::showEvent(Event);
}

void TFormTempDlg::SaveBarLayout() {
    // A window that was never shown has no loaded layout, and saving it would replace the stored
    // one with the initial bars.
    if (FLayoutLoaded) FBarManager->SaveToFLUVONRegistry();
}

void TFormTempDlg::closeEvent(QCloseEvent* Event) {
    SaveBarLayout();
    TFormFluvon::closeEvent(Event);
}

// accept() and reject() end here, so OK and Cancel store the bar layout as well as closing the
// window does.
void TFormTempDlg::done(int Result) {
    SaveBarLayout();
    TFormFluvon::done(Result);
}
