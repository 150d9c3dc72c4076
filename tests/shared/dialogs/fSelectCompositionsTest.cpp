// The selection windows of stored compositions on a document: OK uses the
// row, saves the store and sets the composition item in one update, Cancel
// keeps the store and returns the document; what an import source, a store
// that cannot be written or read allows; the mixture window's imports and
// editing; the shown columns kept in the settings.
#include "shared/dialogs/FQDialogs.h"
#include "shared/dialogs/fEditAGAConcentration.h"
#include "shared/dialogs/fSelectAGAConcentrations.h"
#include "shared/dialogs/fSelectGasMixConcentrations.h"

#include "DialogTestSupport.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/dmAGA.h"
#include "core/substances/dmGasMix.h"
#include "core/substances/uCompositionStore.h"
#include "core/substances/uExtSubstances.h"
#include "core/substances/uGasMixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

const TDateTime cLongAgo = 40000; // 7 July 2009

void Fill(tCustomMixCalc& Mixture, std::initializer_list<std::pair<const char*, double>> Shares) {
    Mixture.Clear();
    Mixture.SetActive(false);
    for (const auto& [name, x] : Shares)
        Mixture.SetMixtureComponent(QString::fromLatin1(name), x);
    Mixture.SetActive(true);
}

// The stores of the process over a public template folder of the test, with
// two natural gases, a gas mixture and a liquid mixture, all last used long
// ago; message boxes are answered with Answer and recorded.
class CompositionWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fFolder = fDir.path() + u'/';
        TMainOptions* options = UMainOptions::MainOptions();
        fOldPublic = options->PublicTemplatePath();
        options->SetPublicTemplatePath(fFolder);
        fSavedPublic = options->PermissionsPublic();
        fSavedPrivate = options->PermissionsPrivate();
        options->PermissionsPublic().Init(fFolder);
        options->PermissionsPrivate().Init(fFolder);
        CDSSubstances::Initialize();
        CDSSubstances::CDSSubstance()->FillNamesList();
        for (const auto field : {ofAGAShowDate, ofAGAShowDetails})
            uRegisterOptions::MainSettingsManager().DeleteValue(rkFileDialog, field, rrmOnlyUser);
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Boxes << Content.Text;
            return Answer;
        });

        ASSERT_TRUE(fAGA.LoadFromFile(fFolder));
        fAGA.SetAGA8(false);
        const struct {
            const char* Name;
            double Methane, Ethane, Nitrogen;
        } gases[] = {{"Nordsee", 0.9, 0.1, 0}, {"Russland H", 0.98, 0, 0.02}};
        for (const auto& g : gases) {
            tAGAConcentration gas;
            gas.SetC(AGAMethan, g.Methane);
            gas.SetC(AGAEthan, g.Ethane);
            gas.SetC(AGAStickstoff, g.Nitrogen);
            ASSERT_TRUE(fAGA.InsertConcentration(QLatin1String(g.Name), &gas, false));
        }
        fSavedAGA = dmAGA::SetCDSAGA(&fAGA);

        ASSERT_TRUE(fGas.LoadFromFile(fFolder));
        ASSERT_TRUE(fLiquid.LoadFromFile(fFolder));
        tGasMixCalc gas;
        Fill(gas, {{"Methan", 0.5}, {"Ethan", 0.5}});
        ASSERT_TRUE(fGas.InsertConcentration(QStringLiteral("Erdgas A"), &gas, false, false));
        tLiqMixCalc liquid;
        Fill(liquid, {{"Wasser", 0.6}, {"Ethanol", 0.4}});
        ASSERT_TRUE(
            fLiquid.InsertConcentration(QStringLiteral("Wasser-Ethanol"), &liquid, false, false));
        fSavedGas = dmGasMix::SetCDSMixGas(&fGas);
        fSavedLiquid = dmGasMix::SetCDSMixLiq(&fLiquid);
        for (TClientDataSet* table : {fAGA.ClientDataSetAGA(), fGas.ClientDataSetMixture(),
                                      fLiquid.ClientDataSetMixture()}) {
            // Past the stores' own stamp of every post.
            const TDataSetNotifyEvent stamp = table->BeforePost;
            table->BeforePost = nullptr;
            for (table->First(); !table->Eof(); table->Next()) {
                table->Edit();
                table->FieldByName(QStringLiteral("LastUsed"))->SetAsDateTime(cLongAgo);
                table->Post();
            }
            table->BeforePost = stamp;
        }
        fAGA.SaveToFile();
        fGas.SaveToFile();
        fLiquid.SaveToFile();
    }
    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook({});
        dmAGA::SetCDSAGA(fSavedAGA);
        dmGasMix::SetCDSMixGas(fSavedGas);
        dmGasMix::SetCDSMixLiq(fSavedLiquid);
        CDSSubstances::Finalize();
        TMainOptions* options = UMainOptions::MainOptions();
        options->SetPublicTemplatePath(fOldPublic);
        options->PermissionsPublic() = fSavedPublic;
        options->PermissionsPrivate() = fSavedPrivate;
    }

    // The LastUsed of a name as another store reads it from the file.
    template <class TStore, class... TArgs>
    TDateTime StoredDate(const QString& Name, TArgs... Args) {
        TStore store(Args...);
        EXPECT_TRUE(store.LoadFromFile(fFolder));
        TClientDataSet* table = Table(store);
        if (!table->Locate(QStringLiteral("ConcName"), Name)) return -1;
        return table->FieldByName(QStringLiteral("LastUsed"))->AsDateTime();
    }
    static TClientDataSet* Table(TCDSAGA& Store) {
        Store.SetAGA8(false);
        return Store.ClientDataSetAGA();
    }
    static TClientDataSet* Table(TCDSMixture& Store) { return Store.ClientDataSetMixture(); }

    QTemporaryDir fDir;
    QString fFolder, fOldPublic;
    TFilePermissions fSavedPublic, fSavedPrivate;
    TCDSAGA fAGA;
    TCDSMixture fGas{false};
    TCDSMixture fLiquid{true};
    TCDSAGA* fSavedAGA = nullptr;
    TCDSMixture* fSavedGas = nullptr;
    TCDSMixture* fSavedLiquid = nullptr;
    QStringList Boxes;
    TModalResult Answer = mrOk;
};

// The document computes with the stored "Nordsee".
void UseNordsee(TDialogTestMainComposition& Main) {
    tAGAConcentration* gas = Main.FluidName()->GetPropertyDescription()->AGAConcentration();
    gas->SetC(AGAMethan, 0.9);
    gas->SetC(AGAEthan, 0.1);
    Main.Concentration()->AssignValues(QStringLiteral("Nordsee\nRussland H"));
    Main.Concentration()->SetText(QStringLiteral("Nordsee"));
}

bool IsNow(TDateTime Date) {
    return Date > cLongAgo && CompositionStore::NowDateTime() - Date < 1;
}

} // namespace

TEST_F(CompositionWindows, OkUsesTheRowSavesTheStoreAndSetsTheItemInOneUpdate) {
    TDialogBinding<TDialogTestDocumentComposition> binding;
    TDialogTestMainComposition* main = binding.document->Composition();
    UseNordsee(*main);
    TDConcentration dialog;
    dialog.SetCalcSource(&binding.source);
    const int32_t steps = binding.document->HistoryCount();
    int calculations = 0;
    WhenShown<TFormSelectAGAConcentrations>([&](TFormSelectAGAConcentrations& Form) {
        EXPECT_EQ(Form.windowTitle(), QStringLiteral("Erdgaszusammensetzungen"));
        // The window starts on the document's composition.
        EXPECT_EQ(Form.CurrentName(), QStringLiteral("Nordsee"));
        ASSERT_TRUE(Form.SelectName(QStringLiteral("Russland H")));
        main->Log.clear();
        calculations = main->Calculations;
        Form.ButtonOK->click();
        EXPECT_EQ(main->Calculations, calculations + 1);
    });
    dialog.Execute(nullptr);

    EXPECT_EQ(main->Log, (QStringList{QStringLiteral("Concentration="),
                                      QStringLiteral("Concentration=Russland H")}));
    EXPECT_EQ(main->Concentration()->GetText(), QStringLiteral("Russland H"));
    EXPECT_EQ(binding.document->HistoryCount(), steps + 1);
    EXPECT_TRUE(binding.document->GetUseHistory());
    // Used now, and saved so.
    EXPECT_TRUE(IsNow(StoredDate<TCDSAGA>(QStringLiteral("Russland H"))));
    EXPECT_EQ(StoredDate<TCDSAGA>(QStringLiteral("Nordsee")), cLongAgo);
}

TEST_F(CompositionWindows, CancelKeepsTheStoreAndReturnsTheDocument) {
    TDialogBinding<TDialogTestDocumentComposition> binding;
    TDialogTestMainComposition* main = binding.document->Composition();
    UseNordsee(*main);
    TDConcentration dialog;
    dialog.SetCalcSource(&binding.source);
    const int32_t steps = binding.document->HistoryCount();
    WhenShown<TFormSelectAGAConcentrations>([&](TFormSelectAGAConcentrations& Form) {
        // A double-click uses the row and stays open; Cancel takes it back
        // in the document, not in the store.
        ASSERT_TRUE(Form.SelectName(QStringLiteral("Russland H")));
        emit Form.Grid->doubleClicked(Form.Grid->currentIndex());
        EXPECT_TRUE(Form.isVisible());
        EXPECT_EQ(main->Concentration()->GetText(), QStringLiteral("Russland H"));
        Form.ButtonCancel->click();
    });
    dialog.Execute(nullptr);
    EXPECT_EQ(main->Concentration()->GetText(), QStringLiteral("Nordsee"));
    EXPECT_EQ(binding.document->HistoryCount(), steps);
    EXPECT_TRUE(IsNow(StoredDate<TCDSAGA>(QStringLiteral("Russland H"))));
}

TEST_F(CompositionWindows, WhatTheStoreAndTheUseOfTheWindowAllow) {
    TFormSelectAGAConcentrations form;
    const std::pair<const char*, QAction*> editing[] = {
        {"new", form.ActionNew},
        {"edit", form.ActionEdit},
        {"copy", form.ActionCopy},
        {"delete", form.ActionDelete},
        {"import database", form.ActionImportDatabase},
        {"import spreadsheet", form.ActionImportSpreadsheet}};
    for (const auto& [name, action] : editing)
        EXPECT_TRUE(action->isEnabled()) << name;
    EXPECT_TRUE(form.ActionMove->isEnabled());
    EXPECT_TRUE(form.ActionExport->isEnabled());
    EXPECT_EQ(form.ActionMove->toolTip(), QStringLiteral("In die privaten verschieben"));
    EXPECT_EQ(form.TabStore->tabText(0), QStringLiteral("Oeffentlich"));
    EXPECT_EQ(form.TabStore->tabText(1), QStringLiteral("Privat"));

    // A store that cannot be written keeps its rows from change; export stays.
    fAGA.SetCanSave(false);
    form.UpdateActions();
    for (const auto& [name, action] : editing)
        EXPECT_FALSE(action->isEnabled()) << name;
    EXPECT_TRUE(form.ActionExport->isEnabled());
    fAGA.SetCanSave(true);

    // An import source changes nothing, whatever row becomes current.
    form.InitAsImportSource();
    ASSERT_TRUE(form.SelectName(QStringLiteral("Nordsee")));
    ASSERT_TRUE(form.SelectName(QStringLiteral("Russland H")));
    for (const auto& [name, action] : editing)
        EXPECT_FALSE(action->isEnabled()) << name;
    EXPECT_FALSE(form.ActionMove->isEnabled());
    EXPECT_FALSE(form.ActionExport->isEnabled());
}

TEST_F(CompositionWindows, AStoreThatCannotBeReadIsNotSwitchedTo) {
    TFormSelectAGAConcentrations form;
    UMainOptions::MainOptions()->PermissionsPrivate() = TFilePermissions();
    form.TabStore->setCurrentIndex(1);
    EXPECT_FALSE(form.PrivateStored());
    EXPECT_EQ(form.TabStore->currentIndex(), 0);
    EXPECT_EQ(form.ShownNames().size(), 2);
}

TEST_F(CompositionWindows, DeleteAsksWithTheNameAndDeletesOnlyOnOk) {
    TFormSelectAGAConcentrations form;
    ASSERT_TRUE(form.SelectName(QStringLiteral("Nordsee")));
    Answer = mrCancel;
    form.ActionDelete->trigger();
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("Moechten Sie die Werte von Nordsee loeschen?")});
    EXPECT_EQ(form.ShownNames().size(), 2);
    Answer = mrOk;
    form.ActionDelete->trigger();
    EXPECT_EQ(form.ShownNames(), QStringList{QStringLiteral("Russland H")});
    EXPECT_FALSE(fAGA.ConcentrationList().contains(QStringLiteral("Nordsee")));
}

TEST_F(CompositionWindows, NewestFirstAndTheShownColumnsKeptInTheSettings) {
    {
        TFormSelectAGAConcentrations form;
        EXPECT_FALSE(form.ShowDateColumn());
        EXPECT_FALSE(form.ShowDetailColumns());
        // The components widen the window and go with it.
        form.ActionShowComponents->trigger();
        EXPECT_GE(form.width(), 800);
        EXPECT_FALSE(form.Grid->isColumnHidden(5));
        form.ActionShowComponents->trigger();
        EXPECT_LE(form.width(), 420);
        EXPECT_TRUE(form.Grid->isColumnHidden(5));
        form.ActionShowComponents->trigger();
        form.ActionShowDate->trigger();

        ASSERT_TRUE(form.SelectName(QStringLiteral("Russland H")));
        form.OkClick(true);
        EXPECT_EQ(form.ShownNames().first(), QStringLiteral("Russland H"));
        ASSERT_TRUE(form.SelectName(QStringLiteral("Nordsee")));
        form.OkClick(true);
        EXPECT_EQ(form.ShownNames().first(), QStringLiteral("Nordsee"));
    }
    TFormSelectGasMixConcentrations mixtures(nullptr, false);
    EXPECT_TRUE(mixtures.ShowDateColumn());
    EXPECT_TRUE(mixtures.ShowDetailColumns());
    EXPECT_GE(mixtures.width(), 1000);
}

TEST_F(CompositionWindows, ExportShowsEveryCompositionWithItsComponents) {
    TFormSelectAGAConcentrations form;
    form.SetShowDateColumn(true);
    fAGA.SetAGA8(true);
    // A GERG-2004 composition outside the AGA8 limits.
    tAGAConcentration heavy;
    heavy.SetC(AGAMethan, 0.8);
    heavy.SetC(AGAPropan, 0.2);
    ASSERT_TRUE(fAGA.InsertConcentration(QStringLiteral("Schwer"), &heavy, false));
    fAGA.SetAGA8(true);
    const QString file = fDir.filePath(QStringLiteral("export.txt"));
    QString proposed;
    form.SetExportFileChooser([&](QFileDialog& Dialog) {
        proposed = Dialog.selectedFiles().value(0);
        return file;
    });
    form.ExportClick();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Schwer")));
    EXPECT_TRUE(text.contains(QStringLiteral("Nordsee")));
    EXPECT_TRUE(text.contains(fAGA.DisplayLabel(QStringLiteral("X4"))));
    EXPECT_FALSE(text.section(u'\n', 0, 0).contains(QStringLiteral("Datum")));
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("Erdgaszusammensetzungen.xls")))
        << proposed.toStdString();
    // As it was before.
    EXPECT_TRUE(fAGA.AGA8());
    EXPECT_TRUE(form.ShowDateColumn());
    EXPECT_FALSE(form.ShowDetailColumns());
    EXPECT_FALSE(form.ShownNames().contains(QStringLiteral("Schwer")));

    QString opened;
    form.SetFolderOpener([&](const QString& File) { opened = File; });
    form.ActionOpenFolder->trigger();
    EXPECT_EQ(QFileInfo(opened).fileName(), QStringLiteral("AGA.CDS"));
    EXPECT_EQ(QFileInfo(opened).absolutePath(), QFileInfo(fDir.path()).absoluteFilePath());
}

TEST_F(CompositionWindows, EachMixtureWindowImportsTheOtherKind) {
    TFormSelectGasMixConcentrations liquid(nullptr, true);
    TFormSelectGasMixConcentrations gas(nullptr, false);
    EXPECT_EQ(liquid.windowTitle(), QStringLiteral("Fluessigkeitsgemische"));
    EXPECT_EQ(gas.windowTitle(), QStringLiteral("Gasgemische"));
    EXPECT_EQ(liquid.ActionImportNaturalGas, nullptr);
    EXPECT_EQ(liquid.ActionImportOtherKind->text(), QStringLiteral("Gasgemisch importieren"));
    ASSERT_NE(gas.ActionImportNaturalGas, nullptr);
    EXPECT_EQ(gas.ActionImportNaturalGas->text(), QStringLiteral("AGA/GERG-Gemisch importieren"));
    EXPECT_EQ(gas.ActionImportOtherKind->text(),
              QStringLiteral("Fluessigkeitsgemisch importieren"));
    for (QMenu* menu : {liquid.MenuFile, liquid.PopupMenu})
        for (QAction* action : menu->actions())
            EXPECT_NE(action->text(), QStringLiteral("AGA/GERG-Gemisch importieren"));

    // The liquid mixture chosen in a read-only window of the other kind.
    bool readOnly = false;
    gas.SetImportChooser([&](TFormSelectCompositions& Window) {
        readOnly = !Window.ActionNew->isEnabled() && !Window.ActionExport->isEnabled();
        EXPECT_TRUE(Window.SelectName(QStringLiteral("Wasser-Ethanol")));
        Window.OkClick();
        return true;
    });
    gas.ActionImportOtherKind->trigger();
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(gas.ShownNames().contains(QStringLiteral("Wasser-Ethanol")));
    // A natural gas in mole fractions.
    gas.SetImportChooser([&](TFormSelectCompositions& Window) {
        EXPECT_TRUE(dynamic_cast<TFormSelectAGAConcentrations*>(&Window));
        EXPECT_TRUE(Window.SelectName(QStringLiteral("Nordsee")));
        return true;
    });
    gas.ActionImportNaturalGas->trigger();
    ASSERT_TRUE(gas.ShownNames().contains(QStringLiteral("Nordsee")));
    tGasMixCalc nordsee;
    ASSERT_TRUE(fGas.GetConcentration(QStringLiteral("Nordsee"), &nordsee));
    EXPECT_EQ(nordsee.GetCount(), 2);
    // Cancelled: nothing comes.
    const int before = int(gas.ShownNames().size());
    gas.SetImportChooser([](TFormSelectCompositions&) { return false; });
    gas.ActionImportOtherKind->trigger();
    EXPECT_EQ(gas.ShownNames().size(), before);
}

TEST_F(CompositionWindows, CancelAfterANewMixtureKeepsItButNotTheItem) {
    TDialogBinding<TDialogTestDocumentComposition> binding;
    TDialogTestMainComposition* main = binding.document->Composition();
    TDGasConcentration dialog;
    dialog.SetCalcSource(&binding.source);
    QString offered;
    WhenShown<TFormSelectGasMixConcentrations>([&](TFormSelectGasMixConcentrations& Form) {
        EXPECT_FALSE(Form.Liquid());
        Form.SetEditor([&](QString& Name, tCustomMixCalc* Mixture) {
            offered = Name;
            Fill(*Mixture, {{"Methan", 0.7}, {"Ethan", 0.3}});
            Name = QStringLiteral("Neues Testgas");
            return true;
        });
        Form.ActionNew->trigger();
        EXPECT_EQ(Form.CurrentName(), QStringLiteral("Neues Testgas"));
        Form.ButtonCancel->click();
    });
    dialog.Execute(nullptr);
    EXPECT_EQ(offered, QStringLiteral("Neues Gasgemisch"));
    EXPECT_EQ(main->GasMixture()->GetText(), QString());
    EXPECT_TRUE(main->Log.isEmpty()) << main->Log.join(u',').toStdString();
    // Kept, in the file too.
    TCDSMixture stored(false);
    ASSERT_TRUE(stored.LoadFromFile(fFolder));
    tGasMixCalc mixture;
    ASSERT_TRUE(stored.GetConcentration(QStringLiteral("Neues Testgas"), &mixture));
    EXPECT_EQ(mixture.GetCount(), 2);
}

TEST_F(CompositionWindows, ChoosingTheSameMixtureAgainMakesTheDocumentReadIt) {
    TDialogBinding<TDialogTestDocumentComposition> binding;
    TDialogTestMainComposition* main = binding.document->Composition();
    main->LiqMixture()->AssignValues(QStringLiteral("Wasser-Ethanol"));
    main->LiqMixture()->SetText(QStringLiteral("Wasser-Ethanol"));
    TDLiqConcentration dialog;
    dialog.SetCalcSource(&binding.source);
    const int32_t steps = binding.document->HistoryCount();
    WhenShown<TFormSelectGasMixConcentrations>([&](TFormSelectGasMixConcentrations& Form) {
        EXPECT_TRUE(Form.Liquid());
        EXPECT_EQ(Form.CurrentName(), QStringLiteral("Wasser-Ethanol"));
        main->Log.clear();
        // A double-click is OK and closes.
        emit Form.Grid->doubleClicked(Form.Grid->currentIndex());
        EXPECT_FALSE(Form.isVisible());
    });
    dialog.Execute(nullptr);
    EXPECT_EQ(main->Log, (QStringList{QStringLiteral("LiqMixture="),
                                      QStringLiteral("LiqMixture=Wasser-Ethanol")}));
    EXPECT_EQ(main->LiqMixture()->GetText(), QStringLiteral("Wasser-Ethanol"));
    EXPECT_EQ(binding.document->HistoryCount(), steps + 1);
    EXPECT_TRUE(IsNow(StoredDate<TCDSMixture>(QStringLiteral("Wasser-Ethanol"), true)));
}

TEST_F(CompositionWindows, EditingAMixtureReplacesItsRowEvenWhenRenamed) {
    TFormSelectGasMixConcentrations form(nullptr, false);
    ASSERT_TRUE(form.SelectName(QStringLiteral("Erdgas A")));
    QStringList editedNames;
    int components = 0;
    form.SetEditor([&](QString& Name, tCustomMixCalc* Mixture) {
        editedNames << Name;
        components = Mixture->GetCount();
        Fill(*Mixture, {{"Methan", 0.8}, {"Ethan", 0.2}});
        Name = QStringLiteral("Erdgas B");
        return true;
    });
    form.ActionEdit->trigger();
    EXPECT_EQ(editedNames, QStringList{QStringLiteral("Erdgas A")});
    EXPECT_EQ(components, 2);
    EXPECT_EQ(form.ShownNames(), QStringList{QStringLiteral("Erdgas B")});
    tGasMixCalc mixture;
    ASSERT_TRUE(fGas.GetConcentration(QStringLiteral("Erdgas B"), &mixture));
    EXPECT_NEAR(double(mixture.GetMixtureComponent(0)->x() + mixture.GetMixtureComponent(1)->x()),
                1.0, 1e-12);

    // A copy is edited under its own name and added.
    editedNames.clear();
    form.SetEditor([&](QString& Name, tCustomMixCalc*) {
        editedNames << Name;
        return true;
    });
    form.ActionCopy->trigger();
    ASSERT_EQ(editedNames.size(), 1);
    EXPECT_NE(editedNames.first(), QStringLiteral("Erdgas B"));
    EXPECT_TRUE(editedNames.first().contains(QStringLiteral("Erdgas B")));
    EXPECT_EQ(form.ShownNames().size(), 2);
}

namespace {

QString Artefact(const char* Name) {
    return QDir(XvfbDisplay::ArtefactFolder()).filePath(QLatin1String(Name));
}

bool Exposed(const QWidget& Window) {
    return Window.isVisible() && Window.windowHandle() && Window.windowHandle()->isExposed();
}

void ShowOnScreen(QWidget& Window) {
    Window.show();
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&Window] { return Exposed(Window); }));
    QApplication::processEvents();
}

// Every shown column header, button and label of Window shows its text whole.
void ExpectTextsWhole(QWidget& Window, const char* Context) {
    for (QTableView* grid : Window.findChildren<QTableView*>()) {
        QHeaderView* header = grid->horizontalHeader();
        const QFontMetrics metrics(header->font());
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c)) continue;
            const QString caption =
                grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            EXPECT_GE(header->sectionSize(c), metrics.horizontalAdvance(caption))
                << Context << " column " << caption.toStdString();
        }
    }
    for (QPushButton* button : Window.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&Window)) continue;
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()))
            << Context << " " << button->text().toStdString();
    }
    for (QLabel* label : Window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&Window) || label->text().isEmpty()) continue;
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << Context << " " << label->text().toStdString();
    }
    for (QToolButton* button : Window.findChildren<QToolButton*>()) {
        if (!button->isVisibleTo(&Window) || button->text().isEmpty()) continue;
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()))
            << Context << " " << button->text().toStdString();
    }
}

} // namespace

TEST_F(CompositionWindows, TheWindowsOnARealDisplay) {
    FLUVON_RUN_ON_X_DISPLAY();
    {
        TFormSelectAGAConcentrations form;
        form.SetShowDateColumn(true);
        form.SetShowDetailColumns(true);
        ShowOnScreen(form);
        ExpectTextsWhole(form, "natural gases");
        EXPECT_GE(form.width(), 800);
        EXPECT_TRUE(form.grab().save(Artefact("natural-gas-selection.png")));
        form.SetShowDetailColumns(false);
        QApplication::processEvents();
        ExpectTextsWhole(form, "natural gases, no components");
        EXPECT_TRUE(form.grab().save(Artefact("natural-gas-selection-narrow.png")));

        // The editor on the stored composition entered in mass percent.
        ASSERT_TRUE(form.SelectName(QStringLiteral("Nordsee")));
        TClientDataSet* table = fAGA.ClientDataSetAGA();
        table->Edit();
        table->FieldByName(QStringLiteral("ConcType"))->SetAsInteger(1);
        table->Post();
        TFormEditAGAConcentration editor(fAGA, &form);
        editor.InitialConvert(false);
        ShowOnScreen(editor);
        ExpectTextsWhole(editor, "editor");
        EXPECT_EQ(editor.ComboUnit->currentText(), QStringLiteral("Massen %"));
        QLineEdit* methane = editor.EditX[AGAMethan];
        // Eight decimals shown; room for ten.
        EXPECT_EQ(methane->text(), QStringLiteral("82.76413537"));
        EXPECT_GE(methane->width(),
                  methane->fontMetrics().horizontalAdvance(QStringLiteral("82.7641353694")));
        EXPECT_TRUE(editor.grab().save(Artefact("natural-gas-editor.png")));
        // Typing reaches the name and a share.
        editor.activateWindow();
        editor.EditName->setFocus();
        editor.EditName->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Nordsee 2"));
        EXPECT_EQ(editor.EditName->text(), QStringLiteral("Nordsee 2"));
        editor.EditX[AGAPropan]->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1.5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(editor.EditX[AGAPropan]->text(), QStringLiteral("1.5"));
        EXPECT_TRUE(editor.Changed());
        Answer = mrYes;
        editor.reject();
    }
    for (const bool liquid : {false, true}) {
        TFormSelectGasMixConcentrations form(nullptr, liquid);
        form.SetShowDateColumn(true);
        form.SetShowDetailColumns(true);
        ShowOnScreen(form);
        ExpectTextsWhole(form, liquid ? "liquid mixtures" : "gas mixtures");
        EXPECT_GE(form.width(), 1000);
        EXPECT_TRUE(form.grab().save(
            Artefact(liquid ? "liquid-mixture-selection.png" : "gas-mixture-selection.png")));
    }
}

TEST_F(CompositionWindows, AStoreThatCannotBeWrittenStillGivesTheItemItsNames) {
    TDialogBinding<TDialogTestDocumentComposition> binding;
    TDialogTestMainComposition* main = binding.document->Composition();
    fGas.SetCanSave(false);
    TDGasConcentration dialog;
    dialog.SetCalcSource(&binding.source);
    WhenShown<TFormSelectGasMixConcentrations>([&](TFormSelectGasMixConcentrations& Form) {
        EXPECT_FALSE(Form.ActionNew->isEnabled());
        EXPECT_FALSE(Form.ActionImportOtherKind->isEnabled());
        ASSERT_TRUE(Form.SelectName(QStringLiteral("Erdgas A")));
        Form.ButtonOK->click();
    });
    dialog.Execute(nullptr);
    EXPECT_EQ(main->GasMixture()->GetText(), QStringLiteral("Erdgas A"));
    EXPECT_EQ(main->GasMixture()->GetValueCount(), 1);
    // Nothing was written.
    EXPECT_EQ(StoredDate<TCDSMixture>(QStringLiteral("Erdgas A"), false), cLongAgo);
}

TEST_F(CompositionWindows, TheFirstCompositionOfAnEmptyStore) {
    fAGA.SetAGA8(false);
    for (TClientDataSet* table = fAGA.ClientDataSetAGA(); !table->IsEmpty();)
        table->Delete();
    TFormSelectAGAConcentrations form;
    EXPECT_TRUE(form.ShownNames().isEmpty());
    EXPECT_FALSE(form.ActionEdit->isEnabled());
    bool shown = false;
    WhenShown<TFormEditAGAConcentration>([&](TFormEditAGAConcentration& Editor) {
        shown = true;
        Editor.EditName->setText(QStringLiteral("Erstes Erdgas"));
        Editor.EditX[AGAMethan]->setText(QStringLiteral("100"));
        Editor.ButtonOK->click();
    });
    form.ActionNew->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
    EXPECT_EQ(form.ShownNames(), QStringList{QStringLiteral("Erstes Erdgas")});
    EXPECT_TRUE(form.ActionEdit->isEnabled());
}

TEST_F(CompositionWindows, TheDocumentsOwnCompositionIsReconciledWithTheStore) {
    TDialogBinding<TDialogTestDocumentComposition> binding;
    TDialogTestMainComposition* main = binding.document->Composition();
    UseNordsee(*main);
    // The document computes with another gas under a stored name: kept as
    // a new composition, which the item then names.
    tAGAConcentration* gas = main->FluidName()->GetPropertyDescription()->AGAConcentration();
    gas->SetC(AGAMethan, 0.95);
    gas->SetC(AGAEthan, 0.05);
    TDConcentration dialog;
    dialog.SetCalcSource(&binding.source);
    QString named;
    WhenShown<TFormSelectAGAConcentrations>([&](TFormSelectAGAConcentrations& Form) {
        named = main->Concentration()->GetText();
        EXPECT_EQ(Form.CurrentName(), named);
        EXPECT_EQ(Form.ShownNames().size(), 3);
        Form.ButtonOK->click();
    });
    dialog.Execute(nullptr);
    EXPECT_EQ(Boxes.size(), 1);
    EXPECT_NE(named, QStringLiteral("Nordsee"));
    EXPECT_TRUE(named.startsWith(QStringLiteral("Nordsee"))) << named.toStdString();
    EXPECT_EQ(main->Concentration()->GetText(), named);
    tAGAConcentration stored;
    ASSERT_TRUE(fAGA.GetConcentration(named, &stored));
    EXPECT_NEAR(double(stored.GetC(AGAMethan)), 0.95, 1e-12);
    ASSERT_TRUE(fAGA.GetConcentration(QStringLiteral("Nordsee"), &stored));
    EXPECT_NEAR(double(stored.GetC(AGAMethan)), 0.9, 1e-12);
}
