// The module window's unit, digit and field-scheme menus, the calculation
// templates of "Neu", the user-defined field commands and "Rahmen".

#include "core/windows/FFluvon.h"
#include "core/windows/FSelectCalculation.h"

#include "base/controls/NumEdit.h"
#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/SubProcs.h"
#include "base/forms/DMGui.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncFiles.h"
#include "base/text/StrFuncLists.h"
#include "base/units/CalcTypes.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/controls/ItemControls.h"
#include "core/document/FileHistory.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/framework/AddDatasPanel.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/FDesignAddDataTemplate.h"
#include "core/framework/FQAdditionalData.h"
#include "core/print/FSelectCalcTemp.h"
#include "core/print/UTemplates.h"
#include "core/windows/CalculationList.h"
#include "core/windows/UCalcMapping.h"
#include "core/windows/UMainOptions.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// The header entries show tool-bar picture 25, "0025 Favorite".
constexpr int32_t cHeaderImage = 25;
// The task dialog of the field schemes answers with these.
constexpr int cAddDataMerge = 100;
constexpr int cAddDataReplace = 101;

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromLatin1(Text));
}

QIcon HeaderIcon() {
    const TDataModuleGUI* gui = DMGui::DataModuleGUI();
    if (!gui) return {};
    const QImage image = gui->ImageListTB16().Image(cHeaderImage);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// Removes the entries of a menu together with their radio groups.
void ClearLinks(QMenu* Links) {
    Links->clear();
    for (QActionGroup* group : Links->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly))
        delete group;
}

// Runs Work inside an update bracket of Module, closed with a refresh also
// when Work raises.
template <class Work> auto InUpdate(TAncestorCalcModule* Module, Work&& Run) {
    if (Module) Module->BeginUpdate();
    try {
        auto result = Run();
        if (Module) Module->EndUpdate(true, false);
        return result;
    } catch (...) {
        if (Module) Module->EndUpdate(true, false);
        throw;
    }
}

} // namespace

// ---- applying schemes ------------------------------------------------------------------

bool TFormFluvonMain::SetUnitScheme(const QString& SchemeName, bool IsPrivate) {
    TAncestorCalcModule* module = FSuperCalcModule.data();
    return InUpdate(module, [&] {
        TGlobalQuantityParams* params = GlobalQuantityParams();
        if (!params || !ExtCalcControls::UnitSchemeExists(SchemeName, IsPrivate)) return false;
        if (!ExtCalcControls::LoadUnitScheme(SchemeName, IsPrivate, *params->GetUnitProp(), false))
            return false;
        params->UnitScheme = SchemeName;
        params->IsPrivateUnitScheme = IsPrivate;
        params->ResetAllUnits();
        if (module) module->SetSpecificDefaultUnits();
        return true;
    });
}

bool TFormFluvonMain::SetSigniScheme(const QString& SchemeName, bool IsPrivate) {
    return InUpdate(FSuperCalcModule.data(), [&] {
        TGlobalQuantityParams* params = GlobalQuantityParams();
        if (!params || !ExtCalcControls::SigniSchemeExists(SchemeName, IsPrivate)) return false;
        if (!ExtCalcControls::LoadSigniScheme(SchemeName, IsPrivate, *params->GetUnitProp(), false))
            return false;
        params->SigniScheme = SchemeName;
        params->IsPrivateSigniScheme = IsPrivate;
        params->ResetAllSigni();
        return true;
    });
}

void TFormFluvonMain::ResetUnitsAndSignis() {
    TGlobalQuantityParams* params = GlobalQuantityParams();
    if (!params) return;
    TAncestorCalcModule* module = FSuperCalcModule.data();
    InUpdate(module, [&] {
        const TMainOptions* options = UMainOptions::MainOptions();
        // A scheme file that is missing leaves the values as they are, as
        // does a stored name that would lead out of the template folders.
        const QString unit = options->UnitScheme();
        params->UnitScheme = StrFunc::IniStrIdent(unit);
        params->IsPrivateUnitScheme = StrFunc::IniStrIsPrivate(unit);
        ExtCalcControls::LoadUnitScheme(params->UnitScheme, params->IsPrivateUnitScheme,
                                        *params->GetUnitProp(), true);
        const QString signi = options->SigniScheme();
        params->SigniScheme = StrFunc::IniStrIdent(signi);
        params->IsPrivateSigniScheme = StrFunc::IniStrIsPrivate(signi);
        ExtCalcControls::LoadSigniScheme(params->SigniScheme, params->IsPrivateSigniScheme,
                                         *params->GetUnitProp(), true);
        params->ResetAllUnits();
        params->ResetAllSigni();
        if (module) module->SetSpecificDefaultUnits();
        return true;
    });
}

// ---- menus -----------------------------------------------------------------------------

void TFormFluvonMain::BuildSchemePopup(QMenu* Links, const QString& CurrentName,
                                       const QString& ListArgument,
                                       const std::function<void(QAction*)>& OnClick,
                                       const TSchemeListFunction& ListFunction,
                                       bool CurrentIsPrivate) {
    if (!Links || !ListFunction) return;
    if (dxBarManager && dxBarManager->IsCustomizing()) return;
    auto* group = new QActionGroup(Links);
    group->setExclusive(true);
    for (const bool isPrivate : {false, true}) {
        TStringList list;
        ListFunction(list, prmInternational, isPrivate ? tsPrivateOnly : tsPublicOnly,
                     ListArgument);
        QStringList lines;
        for (int32_t i = 0; i < list.Count(); ++i)
            lines << list[i];
        if (lines.isEmpty()) continue;
        std::stable_sort(lines.begin(), lines.end(), [](const QString& A, const QString& B) {
            return A.compare(B, Qt::CaseInsensitive) < 0;
        });
        Links->addSeparator();
        QAction* header = Links->addAction(HeaderIcon(), isPrivate ? BasicDecl::rsPrivat()
                                                                   : BasicDecl::rsOeffentlich());
        header->setCheckable(true);
        header->setEnabled(false);
        header->setProperty("ImageIndex", cHeaderImage);
        for (const QString& line : lines) {
            const QString name = StrFunc::IniStrIdent(line);
            const bool entryPrivate = StrFunc::IniStrIsPrivate(line);
            QAction* entry = Links->addAction(StrFunc::NameToMenuCaption(name));
            entry->setCheckable(true);
            entry->setData(entryPrivate ? 1 : 0);
            entry->setChecked(name == CurrentName && entryPrivate == CurrentIsPrivate);
            group->addAction(entry);
            connect(entry, &QAction::triggered, this, [OnClick, entry] {
                if (OnClick) OnClick(entry);
            });
        }
    }
}

QAction* TFormFluvonMain::AddPopupItem(QMenu* Links, QAction* Action, const QString& Caption) {
    if (!Links || !Action) return nullptr;
    Links->addSeparator();
    if (Caption.isEmpty() || Caption == Action->text()) {
        Links->addAction(Action);
        return Action;
    }
    QAction* entry = Links->addAction(Action->icon(), Caption);
    entry->setEnabled(Action->isEnabled());
    entry->setToolTip(Action->toolTip());
    connect(entry, &QAction::triggered, Action, &QAction::trigger);
    return entry;
}

QAction* TFormFluvonMain::AddEditDialog(QMenu* Links, QAction* Action) {
    return AddPopupItem(Links, Action, Tr("Bearbeiten..."));
}

void TFormFluvonMain::BuildUnitList(QMenu* Links, bool WithEdit) {
    if (!Links) return;
    ClearLinks(Links);
    if (WithEdit) AddEditDialog(Links, FrameAction(QStringLiteral("ActionViewUnits")));
    const TGlobalQuantityParams* params = GlobalQuantityParams();
    BuildSchemePopup(
        Links, params ? params->UnitScheme : QString(), QString(),
        [this](QAction* Sender) { UnitSchemeClick(Sender); },
        [](TStringList& S, TEPrivateMarker M, TETempScope T, const QString& A) {
            ExtCalcControls::GetUnitSchemeList(S, M, T, A);
        },
        params && params->IsPrivateUnitScheme);
}

void TFormFluvonMain::BuildSigniList(QMenu* Links, bool WithEdit) {
    if (!Links) return;
    ClearLinks(Links);
    if (WithEdit) AddEditDialog(Links, FrameAction(QStringLiteral("ActionViewSignis")));
    const TGlobalQuantityParams* params = GlobalQuantityParams();
    BuildSchemePopup(
        Links, params ? params->SigniScheme : QString(), QString(),
        [this](QAction* Sender) { SigniSchemeClick(Sender); },
        [](TStringList& S, TEPrivateMarker M, TETempScope T, const QString& A) {
            ExtCalcControls::GetSigniSchemeList(S, M, T, A);
        },
        params && params->IsPrivateSigniScheme);
}

void TFormFluvonMain::BuildAddDataList(QMenu* Links, bool WithEdit) {
    if (!Links) return;
    ClearLinks(Links);
    if (WithEdit) AddEditDialog(Links, FrameAction(QStringLiteral("ActionAddDatas")));
    AddPopupItem(Links, FrameAction(QStringLiteral("ActionDelAddDatas")));
    // No scheme is the current one.
    BuildSchemePopup(
        Links, QString(), QString(), [this](QAction* Sender) { AddDataSchemeClick(Sender); },
        [](TStringList& S, TEPrivateMarker M, TETempScope T, const QString& A) {
            FQAdditionalData::GetAddDataSchemeList(S, M, T, A);
        },
        true);
}

void TFormFluvonMain::BuildCalcTemplateList(QMenu* Links) {
    if (!Links) return;
    ClearLinks(Links);
    AddPopupItem(Links, ActionNewBlank);
    TTempData data;
    data.Clear().SetSCMClass(DocumentClass()).SetKind(fqtCalc).Default(false);
    BuildSchemePopup(
        Links, data.Ident(), GetModuleFileExt(),
        [this](QAction* Sender) { CalcTemplateClick(Sender); },
        [this](TStringList& S, TEPrivateMarker M, TETempScope T, const QString& A) {
            GetCalcTemplateList(S, M, T, A);
        },
        data.IsPrivate());
}

void TFormFluvonMain::GetCalcTemplateList(TStringList& Strings, TEPrivateMarker Marker,
                                          TETempScope Scope, const QString& Ext) {
    Strings.Clear();
    if (Ext.isEmpty()) return;
    TTempData data;
    data.Clear().SetFileExt(Ext);
    data.List(Strings, tlkIdentMarker, Marker, Scope);
}

// ---- clicks ----------------------------------------------------------------------------

void TFormFluvonMain::UnitSchemeClick(QAction* Sender) {
    if (Sender) SetUnitScheme(StrFunc::MenuCaptionToName(Sender->text()), Sender->data() == 1);
}

void TFormFluvonMain::SigniSchemeClick(QAction* Sender) {
    if (Sender) SetSigniScheme(StrFunc::MenuCaptionToName(Sender->text()), Sender->data() == 1);
}

void TFormFluvonMain::CalcTemplateClick(QAction* Sender) {
    if (!Sender) return;
    QString name =
        StrFunc::AddFileExt(StrFunc::MenuCaptionToName(Sender->text()), GetModuleFileExt());
    if (!name.contains(u'/')) {
        name = UMainOptions::MainOptions()->TempPath(Sender->data() == 1) + name;
        if (!QFileInfo(name).isFile()) return;
    }
    NewCalculation(name);
}

void TFormFluvonMain::AddDataSchemeClick(QAction* Sender) {
    if (!Sender) return;
    const QString name = StrFunc::MenuCaptionToName(Sender->text());
    const bool isPrivate = Sender->data() == 1;
    TFQAdditionalDatas* fields = GetAdditionalDatas();
    if (!fields) return;
    if (CalcMessageContainer) CalcMessageContainer->BeginUpdate();
    auto close = [this] {
        if (CalcMessageContainer) CalcMessageContainer->EndUpdate(true);
    };
    CompCalcLink::TryFinally(
        [&] {
            int answer = cAddDataMerge;
            if (fields->Count() != 0) {
                QMessageBox box(
                    QMessageBox::Question, Tr("Schema fuer benutzerdefinierte Daten"),
                    Rtl::Format(Tr("Moechten Sie neue Felder aus dem Schema \"%s\" fuer "
                                   "benutzerdefinierte Daten hinzufuegen oder die alten "
                                   "Daten loeschen und das neue Schema verwenden?"),
                                {name}),
                    QMessageBox::NoButton, this);
                answer = ExecuteTaskDialogAD(box);
            }
            if (answer == cAddDataMerge) {
                fields->MergeScheme(name, isPrivate, {}, true);
            } else if (answer == cAddDataReplace) {
                fields->Clear();
                fields->LoadScheme(name, isPrivate);
            }
        },
        [&] { close(); });
}

int TFormFluvonMain::ExecuteTaskDialogAD(QMessageBox& Dialog) {
    QPushButton* merge = Dialog.addButton(Tr("Neue Felder hinzufuegen"), QMessageBox::AcceptRole);
    QPushButton* replace =
        Dialog.addButton(Tr("Alte Daten loeschen"), QMessageBox::DestructiveRole);
    Dialog.addButton(QMessageBox::Cancel);
    Dialog.setDefaultButton(merge);
    ExecuteDialog(Dialog);
    if (Dialog.clickedButton() == merge) return cAddDataMerge;
    if (Dialog.clickedButton() == replace) return cAddDataReplace;
    return mrCancel;
}

// ---- calculation templates -------------------------------------------------------------

const TClassInfo* TFormFluvonMain::DocumentClass() const {
    if (FSuperCalcModule)
        if (const TClassInfo* info = ClassRegistry::GetClass(
                QString::fromLatin1(FSuperCalcModule->metaObject()->className())))
            return info;
    return CalcTypes::CalcSCM(CalcKind());
}

QString TFormFluvonMain::DefaultCalcTemplateFile() const {
    TTempData data;
    data.Clear().SetSCMClass(DocumentClass()).SetKind(fqtCalc).Default(false);
    return data.Ident().isEmpty() ? QString() : data.FullFN();
}

void TFormFluvonMain::SetDefaultCalcTemplate(const QString& Value, QString& Result) {
    TTempData data;
    data.Clear().SetSCMClass(DocumentClass()).SetKind(fqtCalc);
    // No file: no identifier, which removes the default.
    if (!Value.isEmpty()) data.SetFullFN(Value);
    data.SetDefault(false);
    Result = data.Ident().isEmpty() ? QString() : data.FullFN();
}

void TFormFluvonMain::RefreshNewButtonList() {
    TStringList templates;
    GetCalcTemplateList(templates, prmInternational, tsAll, GetModuleFileExt());
    QToolButton* button = BarButton(QStringLiteral("Standard"), ActionNew);
    if (!button) return;
    if (templates.Count() == 0) {
        button->setMenu(nullptr);
        button->setPopupMode(QToolButton::DelayedPopup);
    } else {
        button->setMenu(dxBarPopupMenuCalcTemplate);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

void TFormFluvonMain::PrepareTemplateChooser(TFormSelectCalcTemp& Chooser) {
    Chooser.SetFileExt(GetModuleFileExt());
    Chooser.SetDefaultTemplate(DefaultCalcTemplateFile());
    Chooser.SetWantSelectNoDefault(true);
    Chooser.SetOnSetDefaultTemplate([this](const QString& FileName) {
        QString stored;
        SetDefaultCalcTemplate(FileName, stored);
        return stored;
    });
}

void TFormFluvonMain::NewFromTemplateDialog() {
    TFormSelectCalcTemp chooser(this);
    PrepareTemplateChooser(chooser);
    chooser.SetWantSave(false);
    chooser.SetWantSelectNone(true);
    TTempData data;
    data.Clear().SetSCMClass(DocumentClass()).SetKind(fqtCalc).Default(false);
    if (!data.Ident().isEmpty()) {
        chooser.SetIsPrivate(data.IsPrivate());
        chooser.SetTempName(data.Ident());
    }
    if (chooser.Execute() == QDialog::Accepted) {
        NewCalculation(chooser.GetFileName());
        GotoFirstPage();
    }
    RefreshNewButtonList();
}

void TFormFluvonMain::SaveAsTemplateDialog() {
    if (!BeforeSaveCalculation()) return;
    TFormSelectCalcTemp chooser(this);
    PrepareTemplateChooser(chooser);
    chooser.SetWantSave(true);
    auto refresh = [this] { RefreshNewButtonList(); };
    CompCalcLink::TryFinally(
        [&] {
            if (chooser.Execute() == QDialog::Accepted) {
                const QString fileName = chooser.GetFileName();
                TFileHistory& history = FileHistory::MainFileHistory();
                const QString initialDir = history.GetInitialDir();
                const bool existed = QFileInfo::exists(fileName);
                UMainOptions::MainOptions()->MakeTemplateFolderOf(fileName);
                const bool saved = DoSaveData(dtDlg, false, fileName, false);
                // Saving moved the start folder of the file dialogs to the
                // template folder; it goes back unless it was the example folder.
                const QString examples = UMainOptions::MainOptions()->ExamplePath();
                if (examples.isEmpty() || !initialDir.contains(examples, Qt::CaseInsensitive))
                    history.SetInitialDir(initialDir);
                if (saved && !existed &&
                    YRKComCtrls::YRKMessageDlg(
                        Tr("Moechten Sie das Schema als Voreinstellung verwenden?"), mtConfirmation,
                        mbYesNo, 0) == mrYes) {
                    TTempData data;
                    data.Clear().SetSCMClass(DocumentClass()).SetKind(fqtCalc);
                    // The name may have been typed with the extension.
                    data.SetIsPrivate(chooser.GetIsPrivate())
                        .SetIdent(QFileInfo(fileName).completeBaseName());
                    data.SetDefault(false);
                }
            }
        },
        [&] { refresh(); });
}

void TFormFluvonMain::CalcTempManagement() {
    TFormSelectCalcTemp chooser(this);
    PrepareTemplateChooser(chooser);
    chooser.SetWantManage(true);
    chooser.Execute();
    RefreshNewButtonList();
}

// ---- user-defined fields ---------------------------------------------------------------

TSuperCalcModule* TFormFluvonMain::GetAddDataSCM() const {
    if (!FSuperCalcModule) return nullptr;
    auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data());
    if (!scm) throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    return scm;
}

TFQAdditionalDatas* TFormFluvonMain::GetAdditionalDatas() const {
    TSuperCalcModule* scm = GetAddDataSCM();
    return scm ? scm->AdditionalDatas() : nullptr;
}

void TFormFluvonMain::ApplyAddDataChange(TFQAdditionalDatas* Value) {
    TSuperCalcModule* scm = GetAddDataSCM();
    if (!scm) return;
    scm->SetAdditionalDatas(Value);
    SetDataChanged(true);
    RefreshAddDatasPanels();
}

void TFormFluvonMain::RefreshAddDatasPanels() {
    for (TAddDatasPanel* panel : findChildren<TAddDatasPanel*>()) {
        panel->SetCalculationFileName(GetFileName());
        panel->RefreshVisible();
        panel->RefreshControls();
    }
    SynchronizeCharacteristics();
}

void TFormFluvonMain::DesignAddDatas() {
    TSuperCalcModule* scm = GetAddDataSCM();
    if (!scm) return;
    TFormDesignAddDataTemplate designer(this);
    designer.SetFQAdditionalDatas(scm->AdditionalDatas());
    designer.SetOnApply([this](TFQAdditionalDatas* Value) { ApplyAddDataChange(Value); });
    designer.SetSCM(scm);
    designer.SetCalculationFileName(GetFileName());
    designer.SetWantSetDefaultTemplate(true);
    ExecuteDialog(designer);
}

void TFormFluvonMain::DeleteAddDatas() {
    TFQAdditionalDatas* fields = GetAdditionalDatas();
    if (!fields) return;
    if (YRKComCtrls::YRKMessageDlg(
            Tr("Moechten Sie wirklich alle benutzerdefinierten Daten und Felder loeschen?"),
            mtConfirmation, mbYesNo, 0) == mrYes)
        fields->Clear();
}

// ---- frames of the numeric fields ------------------------------------------------------

void TFormFluvonMain::FlatEdit() {
    for (TCalcNumContParam* param : findChildren<TCalcNumContParam*>())
        param->SetBorderStyle(param->BorderStyle() == bsNone ? bsSingle : bsNone);
    // 21 pixels become 17 and 17 become 21.
    for (TCalcNumContainer* field : findChildren<TCalcNumContainer*>())
        field->SetHeight(38 - field->height());
}

// ---- actions, menus and buttons --------------------------------------------------------

QToolButton* TFormFluvonMain::BarButton(const QString& BarCaption, QAction* Action) const {
    QToolBar* bar = Bar(BarCaption);
    return bar && Action ? qobject_cast<QToolButton*>(bar->widgetForAction(Action)) : nullptr;
}

void TFormFluvonMain::InitSchemeActions() {
    // A dialog command is disabled while its dialog is open, also after an error.
    // An error is shown; nothing may travel on into the toolkit.
    auto guarded = [this](QAction* Action, auto Run, bool DisableWhileRunning = true) {
        connect(Action, &QAction::triggered, this, [Action, Run, DisableWhileRunning] {
            if (DisableWhileRunning) Action->setEnabled(false);
            try {
                Run();
            } catch (...) {
                if (DisableWhileRunning) Action->setEnabled(true);
                ItemControls::ApplicationHandleException();
                return;
            }
            if (DisableWhileRunning) Action->setEnabled(true);
        });
    };
    auto hint = [this](const char* Name, const char* Text) {
        QAction* action = FrameAction(QString::fromLatin1(Name));
        if (action) action->setToolTip(Tr(Text));
        return action;
    };
    auto dialog = [this](bool Units) {
        TGlobalQuantityParams* params = GlobalQuantityParams();
        if (!params) return;
        InUpdate(FSuperCalcModule.data(), [&] {
            if (Units)
                params->UnitDialog(-1, -1);
            else
                params->SigniDialog(-1, -1);
            return true;
        });
    };
    guarded(hint("ActionViewUnits", "Einheitenschema auswaehlen / bearbeiten"),
            [dialog] { dialog(true); });
    guarded(hint("ActionViewSignis", "Schema fuer signifikante Stellen auswaehlen / bearbeiten"),
            [dialog] { dialog(false); });
    guarded(hint("ActionAddDatas", "Benutzerdefinierte Eingabefelder zur Berechnung hinzufuegen"),
            [this] { DesignAddDatas(); });
    guarded(
        hint("ActionDelAddDatas", "Benutzerdefinierte Felder entfernen"),
        [this] { DeleteAddDatas(); }, false);
    guarded(hint("ActionImportValues", "Werte aus einer anderen Berechnung uebernehmen"),
            [this] { ImportValues(); });
    hint("ActionSaveTemp", "Berechnung als Vorlage speichern");
    // "Speichern" decides whether it is enabled.
    guarded(
        ActionSaveAsTemplate, [this] { SaveAsTemplateDialog(); }, false);

    ActionNewDlg = NewFrameAction("ActionNewDlg", QStringLiteral("Neu..."));
    ActionNewDlg->setToolTip(Tr("Neue Berechnung nach Vorlage"));
    ActionNewDlg->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    addAction(ActionNewDlg);
    guarded(ActionNewDlg, [this] { NewFromTemplateDialog(); });
    ActionCalcTempManagement =
        NewFrameAction("ActionCalcTempManagement", QStringLiteral("Vorlagen verwalten"));
    guarded(ActionCalcTempManagement, [this] { CalcTempManagement(); });
    ActionFlatEdit = NewFrameAction("ActionFlatEdit", QStringLiteral("Rahmen"));
    ActionFlatEdit->setToolTip(Tr("Bearbeitungsfelder ohne Rand"));
    guarded(
        ActionFlatEdit, [this] { FlatEdit(); }, false);
    // The XML import has no handler in the base window.
    NewFrameAction("ActionImportXml", QStringLiteral("Xml importieren"))
        ->setToolTip(Tr("Eine Xml-Datei importieren"));
    NewFrameAction("ActionAddScheme", QStringLiteral("Schema hinzufuegen..."))
        ->setToolTip(Tr("Ein Schema fuer benutzerdefinierte Daten hinzufuegen"));
}

void TFormFluvonMain::InitSchemeMenus() {
    auto popup = [this](QMenu*& Menu, const char* Name, auto Fill) {
        Menu = new QMenu(this);
        Menu->setObjectName(QString::fromLatin1(Name));
        QMenu* menu = Menu;
        connect(Menu, &QMenu::aboutToShow, this, [menu, Fill] { Fill(menu); });
    };
    popup(dxBarPopupMenuUnit, "dxBarPopupMenuUnit", [this](QMenu* M) { BuildUnitList(M, false); });
    popup(dxBarPopupMenuSigni, "dxBarPopupMenuSigni",
          [this](QMenu* M) { BuildSigniList(M, false); });
    popup(dxBarPopupMenuAddData, "dxBarPopupMenuAddData",
          [this](QMenu* M) { BuildAddDataList(M, false); });
    popup(dxBarPopupMenuCalcTemplate, "dxBarPopupMenuCalcTemplate",
          [this](QMenu* M) { BuildCalcTemplateList(M); });
    // The sub-items of the menus carry the captions of their dialog commands.
    auto subItem = [this, popup](QMenu*& Menu, const char* Name, const char* Caption, auto Fill) {
        popup(Menu, Name, Fill);
        Menu->setTitle(Tr(Caption));
        FSubMenus.insert(QString::fromLatin1(Caption), Menu);
    };
    subItem(dxBarSubItemUnits, "dxBarSubItemUnits", "Voreingestellte Einheiten...",
            [this](QMenu* M) { BuildUnitList(M, true); });
    subItem(dxBarSubItemSigins, "dxBarSubItemSigins", "Signifikante Stellen...",
            [this](QMenu* M) { BuildSigniList(M, true); });
    subItem(dxBarSubItemAddData, "dxBarSubItemAddData", "Benutzerdefinierte Felder...",
            [this](QMenu* M) { BuildAddDataList(M, true); });
    dxBarSubItemUnits->menuAction()->setObjectName(QStringLiteral("ActionUnitsSubmenu"));
    dxBarSubItemSigins->menuAction()->setObjectName(QStringLiteral("ActionSignisSubmenu"));
    dxBarSubItemAddData->menuAction()->setObjectName(QStringLiteral("ActionAddDatasSubmenu"));
}

void TFormFluvonMain::InitSchemeButtons() {
    auto dropDown = [this](QAction* Action, QMenu* Menu, const char* DropName) {
        QToolButton* button = BarButton(QStringLiteral("Extras"), Action);
        if (button) {
            button->setMenu(Menu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        QAction* drop = NewFrameAction(DropName, Action->text());
        drop->setToolTip(Action->toolTip());
        connect(drop, &QAction::triggered, this, [button] {
            if (button) button->showMenu();
        });
    };
    dropDown(FrameAction(QStringLiteral("ActionViewUnits")), dxBarPopupMenuUnit,
             "ActionDropDownUnits");
    dropDown(FrameAction(QStringLiteral("ActionViewSignis")), dxBarPopupMenuSigni,
             "ActionDropDownSignis");
    dropDown(FrameAction(QStringLiteral("ActionAddDatas")), dxBarPopupMenuAddData,
             "ActionDropDownAddDatas");
    RefreshNewButtonList();
    RefreshCalcMappings();
}

// ---- value import ----------------------------------------------------------------------

QAction* TFormFluvonMain::ActionImportValues() const {
    return FrameAction(QStringLiteral("ActionImportValues"));
}

void TFormFluvonMain::FileMenuPopup() {
    RefreshCalcMappings();
}

void TFormFluvonMain::RefreshCalcMappings() {
    QAction* action = ActionImportValues();
    if (!action) return;
    TCalcMapFile* mappings = UCalcMapping::MainCalcMapFile();
    mappings->ReloadFromFile();
    action->setVisible(!mappings->SourceCalcKinds(CalcKind()).IsEmpty());
}

bool TFormFluvonMain::ExecuteSelectCalculation(TSelectCalculationChoice& Choice) {
    // Without owner, as the dialog stores its settings when it goes.
    TFormSelectCalculation dialog(this);
    dialog.SetAllowedCalcKinds(Choice.AllowedCalcKinds);
    dialog.SetDestCalcKind(Choice.DestCalcKind);
    dialog.LoadFromReg();
    if (!Choice.CalcFileName.isEmpty()) {
        dialog.SetCalcFileName(Choice.CalcFileName);
        dialog.SetCalcMappingGUID(Choice.CalcMappingGUID);
    }
    if (ExecuteDialog(dialog) != QDialog::Accepted) return false;
    Choice.WantOpenCalculations = dialog.GetWantOpenCalculations();
    Choice.OpenCalc = dialog.GetOpenCalc();
    Choice.CalcFileName = dialog.GetCalcFileName();
    Choice.CalcMapping = dialog.GetCalcMapping();
    return true;
}

void TFormFluvonMain::ImportValues() {
    TFQFile* file = GetCurrentFQFile();
    if (!file) return;
    WriteSCMToFQFile();
    TSelectCalculationChoice choice;
    choice.AllowedCalcKinds = UCalcMapping::MainCalcMapFile()->SourceCalcKinds(CalcKind());
    const TECalcKind documentKind = CalcTypes::CalcKindOfSCM(DocumentClass());
    choice.DestCalcKind = documentKind == CalcTypes::cNoCalcKind ? CalcKind() : documentKind;
    TQorBinaryTag* tag = file->CalculationTag();
    choice.CalcFileName = UCalcMapping::ReadStr(tag, QStringLiteral("SourceCalculation"));
    if (!choice.CalcFileName.isEmpty())
        choice.CalcMappingGUID = UCalcMapping::ReadStr(tag, QStringLiteral("CalcMapping"));
    if (!ExecuteSelectCalculation(choice) || !choice.CalcMapping) return;

    WriteSCMToFQFile();
    TCalcMap* map = choice.CalcMapping;
    if (choice.WantOpenCalculations) {
        tCalculationDescription* source = choice.OpenCalc;
        TFQFileList* files = UFQFile::FQFileList();
        if (!source || !files) return;
        if (source->fForm) source->fForm->WriteSCMToFQFile();
        map->SourceCalc()->SetFQFile(files->FileOfGUID(source->GUID(), true));
    } else {
        // A file that cannot be read raises from here; nothing was changed.
        map->SourceCalc()->SetFileName(choice.CalcFileName);
    }
    map->DestCalc()->SetCalcModule(FSuperCalcModule.data());
    map->DestCalc()->SetFQFile(GetCurrentFQFile());
    map->TransferValues();
}
