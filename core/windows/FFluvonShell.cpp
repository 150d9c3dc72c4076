// The application-shell commands of a module window: program options,
// language and re-translation, the help-menu commands, the debug switch, the
// file panel and the execution of its chosen command, data of the hosting
// web page, and undo.
#include "core/windows/FFluvon.h"
#include "core/windows/dmLanguage.h"

#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/declarations/FQCaptions.h"
#include "base/forms/DMGui.h"
#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/Fluvon.VirtualUI.JSRO.h"
#include "base/rtl/Translate.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/document/FFQCalculator.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/windows/FFileWindow.h"
#include "core/windows/FMainOptions.h"
#include "core/windows/Fluvon.VirtualUI.JSROCalculation.h"
#include "core/helpauthoring/FHelpProject.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/USupportMail.h"
#include "core/windows/YRKNavBar.h"
#include "core/windows/fAbout.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QToolBar>

namespace {

// The untranslated text of a window text, remembered on its first translation.
constexpr const char* cOriginalText = "fqOriginalText";
// This property also marks which actions take part in hint translation: TranslateWindowTexts
// leaves the tool tip of an action without it alone.
constexpr const char* cOriginalHint = "fqOriginalHint";

// The static inside the function is built on first use, so a hook can be installed before any
// window exists. One hook serves all module windows.
FFluvon::TLanguageCommandHook& LanguageCommandHook() {
    static FFluvon::TLanguageCommandHook hook;
    return hook;
}

} // namespace

// The hook is looked up at each trigger, so a change also reaches windows that are already open.
// Setting an empty hook brings the languages module's own command back.
void FFluvon::SetLanguageCommandHook(TLanguageCommandHook Hook) {
    LanguageCommandHook() = std::move(Hook);
}

// The frame actions fetched here and ActionUndo are used without a test, so they must exist before
// this runs. Call it once per window: a second call would connect each handler again and run every
// command twice per click.
void TFormFluvonMain::InitShellActions() {
    QAction* options = FrameAction(QStringLiteral("ActionProgramOptions"));
    options->setShortcut(QKeySequence(Qt::Key_F7));
    options->setToolTip(Rtl::Translate(QStringLiteral("Optionen fuer alle Module beabeiten")));
    connect(options, &QAction::triggered, this, [this, options] {
        // Disabling the action keeps F7 from opening a second dialog while the first one runs. The
        // guard enables it again on every way out, an exception included.
        options->setEnabled(false);
        auto enable = qScopeGuard([options] { options->setEnabled(true); });
        OpenOptionsDialog();
    });

    QAction* language = FrameAction(QStringLiteral("ActionLanguage"));
    language->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(language, &QAction::triggered, this, [this, language] {
        language->setEnabled(false);
        auto enable = qScopeGuard([language] { language->setEnabled(true); });
        // Posting comes before the language command, so pending entries are still taken over under
        // the language they were made in.
        PostChanges();
        // The languages module's command unless a program installed its own.
        const bool changed = LanguageCommandHook()
                                 ? LanguageCommandHook()(this)
                                 : dmLanguage::DataModuleLanguages() &&
                                       dmLanguage::DataModuleLanguages()->ActionLanguangeExecute(this);
        // Without a hook and without a languages module the result is false, and the window stays
        // as it is.
        if (changed) {
            // The translator's pass over the window, as after its language changed.
            IvTranslator1BeforeTranslate();
            // This has to stay between the two translator steps: the first opens the module's
            // update bracket and the second closes it, so nothing here may leave early.
            TranslateWindowTexts();
            IvTranslator1AfterTranslate();
            DoAfterLanguageChanged();
        }
    });

    QAction* about = FrameAction(QStringLiteral("ActionAbout"));
    connect(about, &QAction::triggered, this, [about] {
        about->setEnabled(false);
        auto enable = qScopeGuard([about] { about->setEnabled(true); });
        // The about form may not have been created; the command then does nothing.
        if (fAbout::FormAbout) fAbout::FormAbout->exec();
    });
    connect(FrameAction(QStringLiteral("ActionHomepage")), &QAction::triggered, this,
            [this] { TFormAbout::ShowHomepage(this); });
    QAction* mail = FrameAction(QStringLiteral("ActionSupportMail"));
    connect(mail, &QAction::triggered, this, [this, mail] {
        TSupportMail support;
        support.FAction = mail;
        auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data());
        // An attachment needs both a current file and a module of this class. The calculation is
        // written into the file object first, so that the mail carries the present input;
        // otherwise the mail goes out without a file.
        if (TFQFile* file = GetCurrentFQFile(); file && scm) {
            WriteSCMToFQFile();
            support.AddFile(file, scm->FileExtension());
        }
        // Saving is switched off only while the mail command runs; the guard switches it on again
        // even if Execute throws.
        SetCanSave(false);
        auto save = qScopeGuard([this] { SetCanSave(true); });
        support.Execute();
    });
    connect(FrameAction(QStringLiteral("ActionCalculator")), &QAction::triggered, this, [this] {
        TFormFQCalculator* calculator = FFQCalculator::FormFQCalculator();
        // The calculator is told at each call which window it works for, and show instead of exec
        // leaves that window usable beside it.
        calculator->SetMainForm(this);
        calculator->SetWantApplyButton(false);
        calculator->show();
    });

    QAction* debug = FrameAction(QStringLiteral("ActionDebug"));
    debug->setCheckable(true);
    debug->setVisible(false);
    // Switching on takes cmNoLink out of the hidden message types and sets DebugModus to 1;
    // switching off goes through FreeSCMDebugWindow, which reverses both. Keep the two in step.
    connect(debug, &QAction::triggered, this, [this, debug](bool Checked) {
        if (!Checked) {
            FreeSCMDebugWindow();
            return;
        }
        tsCalcMessageTypes hidden = CalcMessager1->GetHiddenMessages();
        hidden.Exclude(cmNoLink);
        CalcMessager1->SetHiddenMessages(hidden);
        // The property is looked up in the meta object first, because setProperty with an
        // undeclared name would merely attach a dynamic property to the module.
        if (QObject* module = FSuperCalcModule.data();
            module && module->metaObject()->indexOfProperty("DebugModus") >= 0)
            module->setProperty("DebugModus", 1);
        debug->setChecked(true);
    });

    auto* menu = new QAction(Rtl::Translate(QStringLiteral("Datei")), this);
    menu->setObjectName(QStringLiteral("ActionApplicationMenu"));
    menu->setCheckable(true);
    menu->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    // Adding the action to the window makes its shortcut work even when no menu or bar shows it.
    addAction(menu);
    auto* close = new QAction(this);
    close->setObjectName(QStringLiteral("ActionCloseFileWindow"));
    close->setToolTip(Rtl::Translate(QStringLiteral("Dateimenue schliessen")));
    // The source text is stored beside the translated one, so the first re-translation does not
    // take the translated hint for the original.
    close->setProperty(cOriginalHint, QStringLiteral("Dateimenue schliessen"));
    close->setVisible(false);
    // Both actions are created here, so they must be entered by name for FrameAction to find them;
    // FileWindowDestroy looks them up that way.
    FFrameActions.insert(menu->objectName(), menu);
    FFrameActions.insert(close->objectName(), close);
    // The check mark follows the panel, not the click.
    connect(menu, &QAction::triggered, this, [this, menu, close] {
        // Qt has already flipped the check mark when triggered arrives, so the mark cannot tell
        // whether the panel is open. The pointer decides.
        const bool open = !FFileWindow.isNull();
        if (open) {
            menu->setChecked(false);
            // A panel that is already being destroyed must not be released a second time.
            if (!FFileWindow->IsDestroying()) FFileWindow->Release();
            // Clearing the pointer at once lets the next trigger open a new panel, whether or not
            // the old one is gone by then.
            FFileWindow = nullptr;
        } else {
            menu->setChecked(true);
            ShowFileWindow();
            // ShowFileWindow makes no panel if the module is not a TSuperCalcModule; the mark set
            // above is then taken back.
            menu->setChecked(!FFileWindow.isNull());
        }
        close->setVisible(menu->isChecked());
    });
    connect(close, &QAction::triggered, this, [this, close] {
        // Unlike the menu command, this leaves the pointer and the check mark to
        // FileWindowDestroy.
        if (FFileWindow && !FFileWindow->IsDestroying()) FFileWindow->Release();
        close->setVisible(false);
    });

    ActionUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    ActionUndo->setToolTip(Rtl::Translate(QStringLiteral("Aenderungen rueckgaengig machen")));
    connect(ActionUndo, &QAction::triggered, this, [this] { UndoLastChange(); });
}

// ---- program options ----

int TFormFluvonMain::ExecuteOptionsDialog(TFormMainOptions& Dialog) {
    return Dialog.exec();
}

// Returning false suppresses the dialog; OpenOptionsDialog then ends without saving or refreshing.
bool TFormFluvonMain::DoBeforeShowOptionsDialog(TFormMainOptions* /*Dialog*/) {
    return true;
}

void TFormFluvonMain::OpenOptionsDialog() {
    // Declared first, this guard runs last, after the dialog is gone. It empties the whole stack
    // of override cursors: if two were set, both are removed, and the loop ends when Qt reports
    // none.
    auto cursor = qScopeGuard([] {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    });
    TFormMainOptions dialog(this);
    TMainOptions* options = UMainOptions::MainOptions();
    options->LoadFromReg();
    dialog.SetOptions(options);
    // The test before the dialog must come first, as its false result keeps the dialog from
    // running. Anything but Accepted leaves the stored options untouched.
    if (!DoBeforeShowOptionsDialog(&dialog) || ExecuteOptionsDialog(dialog) != QDialog::Accepted)
        return;
    {
        // The flag covers just the assignment and the save. The inner block ends before the
        // refresh, so the recalculation runs with it off again.
        options->SetWantDialogs(true);
        auto reset = qScopeGuard([options] { options->SetWantDialogs(false); });
        options->Assign(dialog.GetOptions());
        options->SaveToReg();
    }
    // The refresh follows the assignment, so the recalculation already works with the accepted
    // options.
    RefreshCalculation();
    RefreshAddDatasPanels();
    options->CheckTemplatePaths();
}

// ---- re-translation ----

void TFormFluvonMain::RefreshCalculation() {
    // This is the translator's pass without a change of language: the first step opens the update
    // bracket, the second renews the format settings, calculates and closes it. Menu and command
    // texts are not touched.
    IvTranslator1BeforeTranslate();
    IvTranslator1AfterTranslate();
}

// Each call must be followed by IvTranslator1AfterTranslate, since the module's BeginUpdate is
// closed there. Without a module, just the bar captions and the help window are handled.
void TFormFluvonMain::IvTranslator1BeforeTranslate() {
    if (TAncestorCalcModule* module = FSuperCalcModule.data()) {
        module->BeginUpdate();
        module->DoBeforeTranslate();
    }
    // The captions are stored before anything is translated; TranslateCaptions in the second step
    // relies on them.
    if (dxBarManager) dxBarManager->StoreOriginalCaptions();
    if (TFormHelpProject* help = FormHelpProject()) help->hide();
}

void TFormFluvonMain::IvTranslator1AfterTranslate() {
    // The format settings go first, so that whatever the module formats below already follows the
    // new language.
    FormatSettingsSwitcher().RefreshCurrentFormatSettings();
    if (TAncestorCalcModule* module = FSuperCalcModule.data()) {
        auto* scm = qobject_cast<TSuperCalcModule*>(module);
        const bool history = scm && scm->GetUseHistory();
        // History is off while texts and results are rebuilt, so the translation does not add undo
        // steps. The guard puts the former setting back at the end of this block, after
        // PostChanges. For a module of another class scm is null and history is left out.
        if (scm) scm->SetUseHistory(false);
        auto restore = qScopeGuard([scm, history] {
            if (scm) scm->SetUseHistory(history);
        });
        module->DoAfterTranslate();
        // The results and their messages carry texts of the old language;
        // the document does not calculate again by itself here.
        module->Calculate();
        // The bracket opened before the translation closes as a calculation's
        // does: the results that wait for missing inputs leave the message
        // list again and the document's notes are posted anew. A refresh
        // alone would drop the bracket and leave the messages of the
        // calculation above as they were posted.
        module->EndUpdate(!fInitializingPDF, false);
        if (!fInitializingPDF) module->Refresh(false);
        // The name is set before RefreshCaption, so the caption is built when the new name is in
        // place.
        if (scm) SetModuleName(scm->ModuleName());
        RefreshCaption();
        PostChanges();
    }
    if (CalcMessager1) CalcMessager1->DoAfterTranslate();
    if (dxBarManager) dxBarManager->TranslateCaptions();
    if (dxNavBarGroups) dxNavBarGroups->RefreshStructure(nullptr, false);
    ExtractActiveLanguageFlag();
    DoAfterLanguageChanged();
}

// Each translation starts from the remembered text, not from the one on screen. If an action reads
// "Datei" on the first pass, the second and third language both look up "Datei"; looking up the
// previous translation would find nothing. Whatever text stands there on the first pass counts as
// the source.
void TFormFluvonMain::TranslateWindowTexts() {
    // Calculation items give their controls their own texts; only the
    // window's commands and menus are translated here.
    const auto translate = [](QObject* Object, const char* Property, const QString& Current) {
        // An invalid value means that nothing has been remembered yet. An empty remembered text is
        // still valid, so it is not overwritten later.
        QVariant original = Object->property(Property);
        if (!original.isValid()) {
            Object->setProperty(Property, Current);
            original = Current;
        }
        return Rtl::Translate(original.toString());
    };
    for (QAction* action : findChildren<QAction*>()) {
        // An action that opens a menu shows that menu's title, and the second loop translates it
        // there.
        if (action->menu()) continue;
        // The second condition keeps an action in the pass whose text is empty now but was
        // remembered earlier.
        if (!action->text().isEmpty() || action->property(cOriginalText).isValid())
            action->setText(translate(action, cOriginalText, action->text()));
        // QAction::toolTip falls back to the action's text when no hint was set. Setting a hint on
        // every action would therefore fix that fallback as a hint of its own.
        if (action->property(cOriginalHint).isValid())
            action->setToolTip(translate(action, cOriginalHint, action->toolTip()));
    }
    for (QMenu* menu : findChildren<QMenu*>())
        menu->setTitle(translate(menu, cOriginalText, menu->title()));
}

void TFormFluvonMain::DoAfterLanguageChanged() {
    RequestRefreshHelp(nullptr);
    RequestRefreshParamInfos(nullptr);
    RequestRefreshInfoImage();
}

void TFormFluvonMain::ExtractActiveLanguageFlag() {
    try {
        // Just the language part of the code picks the flag: "EN-us" becomes "EN" and then "en".
        // An empty code gives index -1 and keeps the present icon.
        const QString code = YRKComCtrls::YRKDictionary()->CurrentLanguageCode().left(2).toLower();
        QAction* language = FrameAction(QStringLiteral("ActionLanguage"));
        const TImageCollection& flags = DMGui::DataModuleGUI()->ImageCollectionTB();
        const int index = code.isEmpty() ? -1 : flags.IndexOf(code);
        if (!language || index < 0) return;
        language->setProperty("ImageIndex", index);
        language->setIcon(QIcon(QPixmap::fromImage(flags.Item(index)->Image(16, 16))));
    } catch (const std::exception&) {
        // The flag is decoration: it stays as it was.
    }
}

QString TFormFluvonMain::GetSupportMailAddress() const {
    return FQCaptions::rsSupportEMail();
}

// This copes with a missing messager, module or action, so it can also be called when debugging
// was never on. setChecked does not emit triggered, so the debug handler is not entered again.
void TFormFluvonMain::FreeSCMDebugWindow() {
    if (CalcMessager1) {
        tsCalcMessageTypes hidden = CalcMessager1->GetHiddenMessages();
        hidden.Include(cmNoLink);
        CalcMessager1->SetHiddenMessages(hidden);
    }
    if (QObject* module = FSuperCalcModule.data();
        module && module->metaObject()->indexOfProperty("DebugModus") >= 0)
        module->setProperty("DebugModus", 0);
    if (QAction* debug = FrameAction(QStringLiteral("ActionDebug"))) debug->setChecked(false);
}

// ---- file panel ----

TFormFileWindow* TFormFluvonMain::FileWindow() const {
    return FFileWindow.data();
}

void TFormFluvonMain::ShowFileWindow() {
    auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data());
    if (!scm) return;
    // Pending entries are posted before the panel receives the current file.
    PostChanges();
    // An open panel is kept with its state; a further call just fits it into the window again.
    if (!FFileWindow) {
        auto* panel = new TFormFileWindow(this);
        FFileWindow = panel;
        panel->SetSCM(scm);
        panel->SetCalcReadOnly(GetReadOnly());
        panel->SetCalcFileName(GetFileName());
        QString hint;
        // The readiness functions demand a text for their hint, which is not shown here. Only the
        // result 1 counts as ready.
        panel->SetCalcJSROExportReady(IsJSROExportReady(hint) == 1);
        panel->SetCalcMailExportReady(IsEMailExportReady(hint) == 1);
        panel->FFQFile = GetCurrentFQFile();
        panel->SetHideSave(GetHideSave());
        InitFileWindow(panel);
        // The items are refreshed after the state above has been handed over and InitFileWindow
        // has run, so keep new settings above this line.
        panel->RefreshItems();
        panel->show();
        panel->raise();
        panel->setFocus(Qt::OtherFocusReason);
        panel->FileWindowAction()->FOnProcess = [this](TFileWindowAction* Sender) {
            FileWindowProcess(Sender);
        };
        panel->OnDestroy = [this](QObject* Sender) { FileWindowDestroy(Sender); };
        // Any bar command, a document switch and closing the window end the panel.
        const auto release = [panel] { panel->Release(); };
        if (BarWindow) {
            // The panel is the context object of these connections, so Qt drops them when it is
            // destroyed. Opening the panel repeatedly therefore leaves no connections to old
            // panels behind.
            for (QToolBar* bar : BarWindow->findChildren<QToolBar*>())
                connect(bar, &QToolBar::actionTriggered, panel, release);
            connect(BarWindow->menuBar(), &QMenuBar::triggered, panel, release);
        }
        if (dxBarComboCalc) connect(dxBarComboCalc, &QComboBox::activated, panel, release);
    }
    ReposFileWindow();
}

void TFormFluvonMain::ReposFileWindow() {
    if (!FFileWindow) return;
    // The panel covers the window from the top of PanelMain downwards. With PanelMain at 80 in a
    // window 600 high it starts at 80 and is 520 high; without PanelMain it fills the window.
    const int top = PanelMain ? PanelMain->mapTo(this, QPoint(0, 0)).y() : 0;
    FFileWindow->setGeometry(0, top, width(), height() - top);
}

// The panel calls this through OnDestroy. The pointer is cleared and both commands return to the
// state of a closed panel, whichever way it was closed.
void TFormFluvonMain::FileWindowDestroy(QObject* /*Sender*/) {
    FFileWindow = nullptr;
    if (QAction* menu = FrameAction(QStringLiteral("ActionApplicationMenu")))
        menu->setChecked(false);
    if (QAction* close = FrameAction(QStringLiteral("ActionCloseFileWindow")))
        close->setVisible(false);
}

// Commands that exist as actions are triggered through them, by name with run or by member with
// trigger. Both skip a missing or disabled action, so the panel cannot start what the window has
// locked. The other cases call methods directly and must do their own checks.
void TFormFluvonMain::FileWindowProcess(TFileWindowAction* Sender) {
    const auto run = [this](const char* Name) {
        if (QAction* action = FrameAction(QString::fromLatin1(Name)); action && action->isEnabled())
            action->trigger();
    };
    const auto trigger = [](QAction* Action) {
        if (Action && Action->isEnabled()) Action->trigger();
    };
    switch (Sender->FAction) {
    case fwaNone:
        break;
    case fwaExampleOpen:
        ExampleFileOpen(Sender->FStrParam);
        break;
    case fwaFileNew:
        NewBlankCalculation();
        GotoFirstPage();
        break;
    case fwaFileOpen:
        trigger(ActionOpen);
        break;
    case fwaFileSave:
        trigger(ActionSave);
        break;
    case fwaFileSaveAs:
        trigger(ActionSaveAs);
        break;
    case fwaFileSaveAndClose:
        trigger(ActionSaveAndClose);
        break;
    case fwaFilePrint:
        run("ActionPrint");
        break;
    case fwaFilePreview:
        run("ActionPrintPreview");
        break;
    case fwaFileCopy:
        run("ActionCopy");
        break;
    case fwaFolderFileOpen:
        FolderFileOpen(Sender->FStrParam);
        break;
    case fwaModuleClose:
        trigger(ActionExit);
        break;
    case fwaOpenMainOptions:
        run("ActionProgramOptions");
        break;
    case fwaRecentFileOpen:
        OpenFileFromHistory(Sender->FIntParam);
        break;
    case fwaFluvonHelp:
        run("ActionHelpOperation");
        break;
    case fwaModuleHelp:
        run("ActionHelpModule");
        break;
    case fwaHomePage:
        TFormAbout::ShowHomepage(this);
        break;
    case fwaSupportMail:
        run("ActionSupportMail");
        break;
    case fwaCalcBatch:
        run("ActionMultiFiles");
        break;
    case fwaCloseCalc:
        trigger(ActionClose);
        break;
    case fwaCloseAllCalc:
        trigger(ActionCloseAll);
        break;
    case fwaSaveAsTemplate:
        trigger(ActionSaveAsTemplate);
        break;
    case fwaFileExport:
        // The integer parameter serves as a flag here: 0 passes false, any other number true. For
        // a recent file it is handed on as a number.
        DoFileExport(Sender->FStrParam, Sender->FIntParam != 0);
        break;
    case fwaFileExportPDF:
        run("ActionExportPDF");
        break;
    case fwaFileExportXPS:
        run("ActionExportXPS");
        break;
    case fwaSendCalc:
        run("ActionSendFile");
        break;
    case fwaSendPDF:
        run("ActionSendPDF");
        break;
    case fwaFileSpecialPrint:
        run("ActionExportExcel");
        break;
    case fwaImportXml:
        run("ActionImportXml");
        break;
    case fwaFileNewFrom:
        NewCalculation(Sender->FStrParam);
        break;
    case fwaCalcTempManagement:
        run("ActionCalcTemplateManagement");
        break;
    case fwaExportJSRO:
        run("ActionExportCalc");
        break;
    }
}

// ---- data of the hosting web page ----

void TFormFluvonMain::DoNewJSROData(int32_t Kind) {
    if (IsWebMode()) CheckJSROData(Kind);
}

// The message result is 0 whether or not data was taken over.
int32_t TFormFluvonMain::FQMNewJSROData(int32_t WParam) {
    DoNewJSROData(WParam);
    return 0;
}

void TFormFluvonMain::AfterNewCalculationInWebMode() {
    if (!IsWebMode()) return;
    // The ticket query takes precedence over the plain one. The module data is installed and the
    // query set up before data is requested, so keep this order.
    if (WebFeature(sfQueryCalculationDataByTicketID)) {
        Fluvon::VirtualUI::JSROCalculation::InstallModuleData();
        TFluvonJSRO& bridge = Fluvon::VirtualUI::JSRO::FluvonJSRO();
        bridge.InitTicketQuery(CalcKind(), JSROHandle());
        bridge.QueryCalculationData(CalcKind(), QString());
    } else if (WebFeature(sfQueryCalculationData)) {
        CheckJSROData(0);
    }
}

// Kind 1 applies the data and kind 2 does nothing here. Any other value stands for both: 0 calls
// the method with 1 and then with 2.
void TFormFluvonMain::CheckJSROData(int32_t Kind) {
    if (Kind == 2) return;
    if (Kind != 1) {
        CheckJSROData(1);
        CheckJSROData(2);
        return;
    }
    TAncestorCalcModule* module = FSuperCalcModule.data();
    if (!module) return;
    const bool changed = GetDataChanged();
    // The question appears only if there are changes to lose. Any answer but yes leaves the
    // calculation as it is.
    if (changed &&
        YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(QStringLiteral(
                "Es wurden vordefinierte Felder vom Webinterface empfangen. Wollen Sie die Daten "
                "uebernehmen und dadurch ggf. Ihre Eingaben ueberschreiben?")),
            mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    TJSROModuleData* data = Fluvon::VirtualUI::JSRO::FluvonJSRO().GetModuleData(CalcKind());
    if (!data) return;
    data->ApplyDataTo(module);
    // Applying the page's data may mark the calculation as changed. Putting the former state back
    // means the flag still tells only of changes made before.
    SetDataChanged(changed);
}

// ---- undo ----

void TFormFluvonMain::UndoLastChange() {
    auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data());
    // The command is locked before the module is tested, so it stays disabled without a module and
    // cannot be started again while a step is being undone.
    ActionUndo->setEnabled(false);
    if (!scm) return;
    ActualizeWindowsList();
    scm->UnDo();
    {
        const bool history = scm->GetUseHistory();
        // Posting after the undo must not record a new step, which would make the undo itself
        // undoable. The history is on again, if it was before, when the command's state is asked
        // below.
        scm->SetUseHistory(false);
        auto restore = qScopeGuard([scm, history] { scm->SetUseHistory(history); });
        PostChanges();
    }
    ActionUndo->setEnabled(scm->GetCanUndo());
}
