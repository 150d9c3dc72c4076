// The program options dialog: what it shows of an option set and collects
// back, its folders, colours, printers, pages, "Standard" and closing.
#include "core/windows/FMainOptions.h"

#include "base/controls/NumEdit.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKComCtrls.h"
#include "base/units/CalcTypes.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/database/FEditDBPathes.h"
#include "core/database/FFolderChanger.h"
#include "core/database/UFolderChanger.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "core/windows/UMainOptions.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <memory>

namespace {

// The global options are the process's: each test puts them back.
class MainOptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Saved.Assign(UMainOptions::MainOptions());
        TPrintTools::SetPrinterNamesHook([this] { return Printers; });
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            return Answer;
        });
        // A folder handed over on OK whose old folder is known (after other
        // tests of the run) offers to copy or move the data: nothing moves.
        UFolderChanger::SetShowDialogHook([](TFormFolderChanger& Dialog) {
            if (!Dialog.ButtonLeave->isHidden())
                Dialog.ButtonLeave->click();
            else
                Dialog.reject();
            return Dialog.result();
        });
    }
    void TearDown() override {
        UFolderChanger::SetShowDialogHook({});
        YRKComCtrls::SetMessageDlgHook({});
        TPrintTools::SetPrinterNamesHook({});
        TFormMainOptions::SetConfigurationHook({});
        TFormMainOptions::SetProgramFolderOverride(QString());
        TMainOptions* global = UMainOptions::MainOptions();
        global->Assign(&Saved);
        global->FaultyMainPaths() = TDataFolders();
        global->DefaultMainPaths() = TDataFolders();
        global->FaultyDBPaths() = TDataFolders();
        global->DefaultDBPaths() = TDataFolders();
    }

    TMainOptions Saved;
    QStringList Printers;
    QStringList Messages;
    TModalResult Answer = mrYes;
};

} // namespace

TEST_F(MainOptionsDialogTest, NumberFormatAndIntegerEditsKeepTheirBounds) {
    TMainOptions options;
    options.SetExpStep(3);
    TFormMainOptions dialog;
    dialog.SetOptions(&options);
    EXPECT_EQ(dialog.ComboExpStep->currentText(), QStringLiteral("Exponent durch 3 teilbar"));
    dialog.ComboExpStep->setCurrentIndex(0);
    EXPECT_EQ(dialog.ComboExpStep->currentText(), QStringLiteral("1 Stelle"));
    EXPECT_EQ(dialog.GetOptions()->ExpStep(), 1);

    struct TBound {
        TFQNumEdit* Edit;
        int32_t Min, Max;
        std::function<double(const TMainOptions&)> Get;
    };
    const TBound bounds[] = {
        {dialog.EditFileHistoryCount, 1, 50, [](const TMainOptions& o) { return o.FileHistoryCount(); }},
        {dialog.EditUndoCount, 1, 100, [](const TMainOptions& o) { return o.UndoCount(); }},
        {dialog.EditRecentUnitCount, 2, 10, [](const TMainOptions& o) { return o.RecentUnitCount(); }},
        {dialog.EditMessagesCount, 1, 20, [](const TMainOptions& o) { return o.MessagesCount(); }},
        {dialog.EditCvFlowReserve, 5, 50, [](const TMainOptions& o) { return o.CvFlowReserve(); }},
    };
    for (const TBound& b : bounds) {
        SCOPED_TRACE(b.Edit->objectName().toStdString());
        EXPECT_EQ(b.Edit->MinValue(), b.Min);
        EXPECT_EQ(b.Edit->MaxValue(), b.Max);
        b.Edit->SetValue(b.Max + 7);
        EXPECT_EQ(b.Get(*dialog.GetOptions()), b.Max);
        b.Edit->SetValue(b.Min - 1);
        EXPECT_EQ(b.Get(*dialog.GetOptions()), b.Min);
        b.Edit->SetValue(b.Min + 0.4L);
        EXPECT_EQ(b.Get(*dialog.GetOptions()), b.Min);
    }
}

TEST_F(MainOptionsDialogTest, StandardConditionsLookUpOrTakeTheUsersValues) {
    TFormMainOptions dialog;
    FMainOptions::TCalcModuleDummy* cm = dialog.CMTemplate();
    // The four fields are calculation fields over the dialog's module.
    EXPECT_EQ(dialog.FieldTN0->CalcItemName(), QStringLiteral("TN0"));
    EXPECT_EQ(cm->StandardConditions()->GetValueCount(), 13);

    // Shown at once: the condition of a fresh option set.
    EXPECT_NEAR(double(cm->PN0()->GetValue()), 1.01325, 1e-12);
    cm->StandardConditions()->SetSwitchStatus(sc60DegF);
    EXPECT_EQ(cm->TN0()->GetInputState(), isDataBase);
    EXPECT_NEAR(double(CalcUnit::GetUnitValue(cm->TN0()->GetValue(), cm->TN0()->GetCalcUnitNo(),
                                              qTemperature)),
                60.0, 1e-9);
    // 14.696 psi is one atmosphere: 101.325 kPa.
    EXPECT_NEAR(double(cm->PN0()->GetValue()), 1.01325, 1e-12);
    EXPECT_NEAR(double(CalcUnit::GetUnitValue(cm->PN0()->GetValue(), cm->PN0()->GetCalcUnitNo(),
                                              qPressureBar)),
                14.696, 5e-4);
    TMainOptions* collected = dialog.GetOptions();
    EXPECT_EQ(collected->StandardCondition(), int(sc60DegF));
    EXPECT_FALSE(MathUtil::IsAvail(collected->TN0Value()));
    EXPECT_FALSE(MathUtil::IsAvail(collected->PN0Value()));
    EXPECT_EQ(collected->TN0CalcUnit(), 0);
    EXPECT_EQ(collected->PN0CalcUnit(), 0);

    cm->StandardConditions()->SetSwitchStatus(sc0DegC);
    EXPECT_NEAR(double(cm->TN0()->GetValue()), 0.0, 1e-12);
    EXPECT_NEAR(double(cm->PN0()->GetValue()) * 1000, 1013.25, 1e-9);

    cm->StandardConditions()->SetSwitchStatus(scUser);
    EXPECT_EQ(cm->TN0()->GetInputState(), isUser);
    cm->TN0()->SetCalcUnitNo(2);
    cm->TN0()->SetValue(21.5L);
    cm->PN0()->SetValue(1.2L);
    collected = dialog.GetOptions();
    EXPECT_EQ(collected->StandardCondition(), int(scUser));
    EXPECT_DOUBLE_EQ(collected->TN0Value(), 21.5);
    EXPECT_DOUBLE_EQ(collected->PN0Value(), 1.2);
    EXPECT_EQ(collected->TN0CalcUnit(), 2);

    // Shown again, the user's condition brings its values back.
    TFormMainOptions again;
    again.SetOptions(collected);
    EXPECT_EQ(again.CMTemplate()->StandardConditions()->GetSwitchStatus(), int(scUser));
    EXPECT_DOUBLE_EQ(double(again.CMTemplate()->TN0()->GetValue()), 21.5);
}

TEST_F(MainOptionsDialogTest, FewerThanTwoCalculationKindsForceOneSchemeForAll) {
    // The kinds the dialog lists are those the configuration leaves active:
    // none, then the first kind whose document class is registered.
    std::vector<TECalcKind> registered;
    for (int32_t k = 0; k < cCalcKindCount; ++k)
        if (CalcTypes::IsValidCalcKind(TECalcKind(k)) && CalcTypes::CalcSCM(TECalcKind(k)))
            registered.push_back(TECalcKind(k));
    std::vector<std::vector<TECalcKind>> actives{{}};
    if (!registered.empty()) actives.push_back({registered.front()});
    for (const std::vector<TECalcKind>& active : actives) {
        SCOPED_TRACE(active.size());
        TFormMainOptions::SetConfigurationHook(
            {{}, {}, [] { return true; }, [active](TECalcKind Kind) {
                 return std::find(active.begin(), active.end(), Kind) != active.end();
             }});
        TMainOptions options;
        options.SetOnlyOneDefaultADS(false);
        TFormMainOptions dialog;
        dialog.SetOptions(&options);
        ASSERT_EQ(dialog.ListADS->topLevelItemCount(), int(active.size()));
        EXPECT_TRUE(dialog.CheckOnlyOneADS->isChecked());
        EXPECT_FALSE(dialog.CheckOnlyOneADS->isEnabled());
        EXPECT_TRUE(dialog.GetOptions()->OnlyOneDefaultADS());
    }
    // Two kinds leave the choice to the person.
    if (registered.size() < 2) return;
    TFormMainOptions::SetConfigurationHook(
        {{}, {}, [] { return true; }, [&registered](TECalcKind Kind) {
             return Kind == registered[0] || Kind == registered[1];
         }});
    TMainOptions options;
    options.SetOnlyOneDefaultADS(false);
    TFormMainOptions dialog;
    dialog.SetOptions(&options);
    ASSERT_EQ(dialog.ListADS->topLevelItemCount(), 2);
    EXPECT_FALSE(dialog.CheckOnlyOneADS->isChecked());
    EXPECT_TRUE(dialog.CheckOnlyOneADS->isEnabled());
}

TEST_F(MainOptionsDialogTest, PrintersFallBackToTheDefaultPDFPrinterAndTheLockFollowsThem) {
    Printers = {QStringLiteral("Laser B"), QStringLiteral("Laser A")};
    TMainOptions options;
    options.SetPreviewPrinter(QStringLiteral("Gone Printer"));
    options.SetExportPrinter(QStringLiteral("Laser A"));
    TFormMainOptions dialog;
    dialog.SetOptions(&options);
    EXPECT_EQ(dialog.ComboPreviewPrinter->currentIndex(), 0);
    EXPECT_EQ(dialog.ComboExportPrinter->currentText(), QStringLiteral("Laser A"));
    // Sorted after the default.
    EXPECT_LT(dialog.ComboExportPrinter->findText(QStringLiteral("Laser A")),
              dialog.ComboExportPrinter->findText(QStringLiteral("Laser B")));
    const QString def = TMainOptions::GetDefaultPDFPrinter().isEmpty()
                            ? TMainOptions::GetPDFInterface()
                            : TMainOptions::GetDefaultPDFPrinter();
    EXPECT_EQ(dialog.GetOptions()->PreviewPrinter(), def);
    EXPECT_TRUE(dialog.CheckPDFLock->isEnabled());

    // Neither printer the program's own: no lock to set, the stored one stays.
    options.SetPreviewPrinter(QStringLiteral("Laser B"));
    options.SetPDFLock(false);
    dialog.SetOptions(&options);
    EXPECT_FALSE(dialog.CheckPDFLock->isEnabled());
    EXPECT_TRUE(dialog.GroupPDFSecurity->isHidden());
    EXPECT_FALSE(dialog.GetOptions()->PDFLock());
}

TEST_F(MainOptionsDialogTest, ThePrinterOfPrintoutsWithoutDialogIsTheDesktopsDefaultOrOneNamed) {
    Printers = {QStringLiteral("Laser B"), QStringLiteral("Laser A")};
    TMainOptions options;
    TFormMainOptions dialog;
    dialog.SetOptions(&options);
    QStringList entries;
    for (int i = 0; i < dialog.ComboPrintPrinter->count(); ++i)
        entries << dialog.ComboPrintPrinter->itemText(i);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Standarddrucker des Systems"),
                                    QStringLiteral("Laser A"), QStringLiteral("Laser B")}));
    EXPECT_EQ(dialog.ComboPrintPrinter->currentIndex(), 0);
    EXPECT_EQ(dialog.GetOptions()->PrintPrinter(), QString());
    dialog.ComboPrintPrinter->setCurrentIndex(2);
    EXPECT_EQ(dialog.GetOptions()->PrintPrinter(), QStringLiteral("Laser B"));
    // A printer named once and gone since stays named until another is chosen.
    options.SetPrintPrinter(QStringLiteral("Buero"));
    dialog.SetOptions(&options);
    EXPECT_EQ(dialog.ComboPrintPrinter->currentText(), QStringLiteral("Buero"));
    EXPECT_EQ(dialog.GetOptions()->PrintPrinter(), QStringLiteral("Buero"));
    dialog.ComboPrintPrinter->setCurrentIndex(0);
    EXPECT_EQ(dialog.GetOptions()->PrintPrinter(), QString());
}

TEST_F(MainOptionsDialogTest, ColourRowsShowTheirDefaultsAndTheButtonsEditThem) {
    TMainOptions options;
    TFormMainOptions dialog;
    dialog.SetOptions(&options);
    const auto base = [&](int Row) { return dialog.ColorRows[Row].Sample->palette().color(QPalette::Base); };
    EXPECT_EQ(base(1), QColor(255, 243, 222));
    EXPECT_EQ(base(6), QColor(231, 239, 254));
    EXPECT_EQ(dialog.ColorRows[5].Label->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(dialog.ColorRows[5].BgButton, nullptr);

    QColor offered;
    int result = QDialog::Accepted;
    dialog.OnExecDialog = [&](QDialog& D) {
        auto& colors = dynamic_cast<QColorDialog&>(D);
        offered = colors.currentColor();
        colors.setCurrentColor(QColor(10, 20, 30));
        return result;
    };
    dialog.ColorRows[1].BgButton->click();
    EXPECT_EQ(offered, QColor(255, 243, 222));
    EXPECT_EQ(base(1), QColor(10, 20, 30));
    EXPECT_EQ(dialog.GetOptions()->EditBgColorFocus(), GraphicProc::FromQColor(QColor(10, 20, 30)));
    EXPECT_EQ(dialog.GetOptions()->EditTxColorFocus(), options.EditTxColorFocus());

    result = QDialog::Rejected;
    dialog.ColorRows[0].TextButton->click();
    EXPECT_EQ(dialog.GetOptions()->EditTxColorNormal(), options.EditTxColorNormal());
}

TEST_F(MainOptionsDialogTest, FolderCombosShareOneListAndAnEmptiedOneTakesTheDefault) {
    TMainOptions options;
    options.SetUseDefaultDBPath(false);
    options.SetDefaultDBPath(QStringLiteral("/srv/daten/"));
    options.SetStoredDBPath(fMaterialsDB, QStringLiteral("/srv/daten/"));
    options.SetStoredDBPath(fPropertiesDB, QStringLiteral("/srv/stoffe/"));
    options.SetInfoImagePath(QStringLiteral("/srv/bilder/"));
    TFormMainOptions dialog;
    dialog.SetOptions(&options);
    QStringList first;
    for (int i = 0; i < dialog.FolderGroups[0].Combo->count(); ++i)
        first << dialog.FolderGroups[0].Combo->itemText(i);
    EXPECT_EQ(first.count(QStringLiteral("/srv/daten/")), 1);
    EXPECT_TRUE(first.contains(QStringLiteral("/srv/stoffe/")));
    EXPECT_FALSE(first.contains(QString()));
    for (const auto& g : dialog.FolderGroups) {
        ASSERT_EQ(g.Combo->count(), first.size());
        for (int i = 0; i < first.size(); ++i) EXPECT_EQ(g.Combo->itemText(i), first[i]);
    }
    EXPECT_EQ(dialog.FolderGroups[4].Combo->currentText(), QStringLiteral("/srv/daten/"));
    EXPECT_EQ(dialog.FolderGroups[2].Combo->currentText(), QStringLiteral("/srv/bilder/"));
    // Without the default folder for all the default folder cannot be chosen.
    EXPECT_FALSE(dialog.FolderGroups[4].Combo->isEnabled());
    EXPECT_TRUE(dialog.ButtonAdvanced->isEnabled());

    dialog.FolderGroups[2].Combo->setEditText(QString());
    dialog.FolderComboExit(2);
    EXPECT_EQ(dialog.Options()->InfoImagePath(), TMainOptions::GetDefaultInfoImagePath());
    dialog.FolderGroups[2].Combo->setEditText(QStringLiteral("/srv/andere/"));
    dialog.FolderComboExit(2);
    EXPECT_EQ(dialog.GetOptions()->InfoImagePath(), QStringLiteral("/srv/andere/"));
    dialog.ResetFolder(2);
    EXPECT_EQ(dialog.Options()->InfoImagePath(), TMainOptions::GetDefaultInfoImagePath());

    // A chosen folder becomes the option; a cancelled choice changes nothing.
    dialog.OnChooseFolder = [](QString& Path, const QString&) {
        Path = QStringLiteral("/srv/neu/");
        return true;
    };
    dialog.ChooseFolder(3);
    EXPECT_EQ(dialog.Options()->RefPropPath(), QStringLiteral("/srv/neu/"));
    dialog.OnChooseFolder = [](QString&, const QString&) { return false; };
    dialog.ChooseFolder(3);
    EXPECT_EQ(dialog.Options()->RefPropPath(), QStringLiteral("/srv/neu/"));
}

TEST_F(MainOptionsDialogTest, FaultyFoldersAreRedSubstitutedOnesBlue) {
    TMainOptions* global = UMainOptions::MainOptions();
    global->FaultyMainPaths().Include(fInfoImages);
    global->DefaultMainPaths().Include(fInfoImages);
    global->DefaultMainPaths().Include(fPublicTemplates);
    global->DefaultMainPaths().Include(fDefaultDBs);
    TMainOptions options;
    options.SetUseDefaultDBPath(true);
    TFormMainOptions dialog;
    dialog.SetOptions(&options);
    dialog.SetLabelColors();
    EXPECT_EQ(dialog.FolderGroups[2].Group->property("Marking").toInt(), 2);
    EXPECT_EQ(dialog.FolderGroups[0].Group->property("Marking").toInt(), 1);
    EXPECT_EQ(dialog.FolderGroups[1].Group->property("Marking").toInt(), 0);
    // With the default folder for all, its label carries the mark.
    EXPECT_EQ(dialog.LabelDefaultDB->property("Marking").toInt(), 1);
    EXPECT_EQ(dialog.FolderGroups[4].Group->property("Marking").toInt(), 0);
}

TEST_F(MainOptionsDialogTest, AdvancedCopiesTheDatabaseFoldersFromAndBackToTheGlobalOptions) {
    TMainOptions* global = UMainOptions::MainOptions();
    global->SetStoredDBPath(fPropertiesDB, QStringLiteral("/srv/global/"));
    TMainOptions options;
    options.SetUseDefaultDBPath(false);
    options.SetStoredDBPath(fPropertiesDB, QStringLiteral("/srv/eigen/"));
    TFormMainOptions dialog;
    dialog.SetOptions(&options);
    QString shown;
    dialog.OnExecDialog = [&](QDialog& D) {
        auto& folders = dynamic_cast<TFormEditDBPathes&>(D);
        shown = folders.Options()->StoredDBPath(fPropertiesDB);
        // The folders dialog works on the global options.
        global->SetStoredDBPath(fPropertiesDB, QStringLiteral("/srv/danach/"));
        return int(QDialog::Accepted);
    };
    dialog.ButtonAdvanced->click();
    EXPECT_EQ(shown, QStringLiteral("/srv/global/"));
    EXPECT_EQ(dialog.Options()->StoredDBPath(fPropertiesDB), QStringLiteral("/srv/danach/"));
    EXPECT_EQ(dialog.GetOptions()->StoredDBPath(fPropertiesDB), QStringLiteral("/srv/danach/"));
}

TEST_F(MainOptionsDialogTest, StandardRestoresThePageAndRepairsTheAssociations) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString out = folder.filePath(QStringLiteral("args.txt"));
    QFile tool(folder.filePath(QStringLiteral("RegistrationRepair")));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(out).toUtf8());
    tool.close();
    tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TFormMainOptions::SetProgramFolderOverride(folder.path() + u'/');

    TMainOptions options;
    options.SetFMInterpolateSL(false);
    options.SetFileHistoryCount(30);
    TFormMainOptions dialog;
    dialog.SetOptions(&options);
    EXPECT_FALSE(dialog.CheckFMInterpolateSL->isChecked());
    dialog.PageControlMain()->setCurrentWidget(dialog.PageSheet(psFlowMeters));
    Answer = mrNo;
    dialog.ButtonStandardClick();
    EXPECT_FALSE(dialog.CheckFMInterpolateSL->isChecked());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("\"Wirkdruckgeber\""))) << Messages[0].toStdString();
    Answer = mrYes;
    dialog.ButtonStandardClick();
    EXPECT_TRUE(dialog.CheckFMInterpolateSL->isChecked());
    // The other pages keep what they show.
    EXPECT_EQ(dialog.GetOptions()->FileHistoryCount(), 30);

    dialog.PageControlMain()->setCurrentWidget(dialog.PageSheet(psFileExtensions));
    dialog.ButtonStandardClick();
    QFile args(out);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()).trimmed(), QStringLiteral("/connect:all"));

    // A missing tool starts nothing; the list is read again all the same.
    ASSERT_TRUE(QFile::remove(out));
    QFile release(folder.filePath(QStringLiteral("FileAssociator")));
    ASSERT_TRUE(QFile::copy(tool.fileName(), release.fileName()));
    release.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const int listed = dialog.ListFileExt->count();
    new QListWidgetItem(QStringLiteral("nicht gelesen"), dialog.ListFileExt);
    TFormMainOptions::SetProgramFolderOverride(folder.filePath(QStringLiteral("none")) + u'/');
    dialog.ActionReleaseExecute();
    EXPECT_FALSE(QFile::exists(out)) << "no tool of another folder ran";
    EXPECT_EQ(dialog.ListFileExt->count(), listed);
    EXPECT_TRUE(dialog.ListFileExt->findItems(QStringLiteral("nicht gelesen"), Qt::MatchExactly)
                    .isEmpty());
    // With the tool in the program's folder it runs with its argument.
    TFormMainOptions::SetProgramFolderOverride(folder.path() + u'/');
    dialog.ActionReleaseExecute();
    QFile released(out);
    ASSERT_TRUE(released.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(released.readAll()).trimmed(), QStringLiteral("/connect:del"));
}

TEST_F(MainOptionsDialogTest, RestrictedPagesLeaveTheTreeAndHiddenPagesResetTheirDefaults) {
    TFormMainOptions::SetConfigurationHook(
        {[] { return true; },
         [](TECustomRestrictions R, bool& Value) {
             if (R != crsProgramOptions_PageThermodyn && R != crsProgramOptions_DialogColors)
                 return false;
             Value = false;
             return true;
         },
         [] { return true; }, [](TECalcKind Kind) { return Kind != ckFlowMeters; }});
    TFormMainOptions dialog;
    dialog.show();
    QStringList tree;
    for (int i = 0; i < dialog.TreeViewMain()->topLevelItemCount(); ++i)
        tree << dialog.TreeViewMain()->topLevelItem(i)->text(0);
    EXPECT_FALSE(tree.contains(QStringLiteral("Thermodynamik")));
    EXPECT_FALSE(tree.contains(QStringLiteral("Wirkdruckgeber")));
    EXPECT_TRUE(tree.contains(QStringLiteral("Stellventile")));
    EXPECT_TRUE(dialog.RestrictedPages().Contains(psThermodyn));
    EXPECT_FALSE(dialog.ColorRows[0].TextButton->isEnabled());
    dialog.hide();

    TMainOptions options;
    options.SetFileHistoryCount(30);
    TFormMainOptions hidden;
    hidden.SetOptions(&options);
    hidden.SetHiddenPages(tPageSet{psDialogSettings});
    EXPECT_EQ(hidden.GetOptions()->FileHistoryCount(), 12);
    hidden.EditFileHistoryCount->SetValue(40);
    EXPECT_EQ(hidden.GetOptions()->FileHistoryCount(), 12);
}

TEST_F(MainOptionsDialogTest, ClosingAsksWhereItMustAndStaysOpenOnFailure) {
    TMainOptions* global = UMainOptions::MainOptions();
    {
        // Cancel with faulty main folders warns; closing the warning otherwise keeps it open.
        global->FaultyMainPaths().Include(fPublicTemplates);
        TFormMainOptions dialog;
        dialog.show();
        Answer = mrCancel;
        dialog.reject();
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_EQ(Messages[0], QStringLiteral("Fehlerhafte Vorlagen- bzw. Datenbankpfade!\r"
                                              "Fluvon funktioniert moeglicherweise nicht korrekt!"));
        EXPECT_TRUE(dialog.isVisible());
        Answer = mrOk;
        dialog.reject();
        EXPECT_FALSE(dialog.isVisible());
        global->FaultyMainPaths() = TDataFolders();
    }
    Messages.clear();
    {
        // Template folders that the check finds.
        QTemporaryDir folders;
        ASSERT_TRUE(folders.isValid());
        for (const char* marker : {"a.unt", "a.tpl", "a.ihs", "a.fld"}) {
            QFile file(folders.filePath(QLatin1String(marker)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        TMainOptions options;
        options.Assign(global);
        const QString folder = folders.path() + u'/';
        options.SetPublicTemplatePath(folder);
        options.SetInfoTemplatePath(folder);
        options.SetInfoImagePath(folder);
        options.SetRefPropPath(folder);
        TFormMainOptions dialog;
        dialog.SetOptions(&options);
        bool loaded = false;
        dialog.OnLoadDataBases = [&] {
            loaded = true;
            return false;
        };
        dialog.CheckResetUserSettings->setChecked(true);
        Answer = mrNo;
        dialog.show();
        dialog.accept();
        ASSERT_FALSE(Messages.isEmpty());
        EXPECT_EQ(Messages[0],
                  QStringLiteral("Moechten Sie wirklich alle benutzerspezifischen Einstellungen zuruecksetzen?"));
        EXPECT_FALSE(dialog.CheckResetUserSettings->isChecked());
        // A failed reload keeps it open.
        EXPECT_TRUE(loaded);
        EXPECT_TRUE(dialog.isVisible());
        dialog.OnLoadDataBases = [&] {
            loaded = true;
            return true;
        };
        loaded = false;
        dialog.accept();
        EXPECT_TRUE(loaded);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(global->InfoImagePath(), folder);
    }
}

TEST_F(MainOptionsDialogTest, OnDisplayEveryPageIsWholeAndTypingReachesTheOptions) {
    FLUVON_RUN_ON_X_DISPLAY();
    TMainOptions options;
    TFormMainOptions dialog;
    dialog.SetOptions(&options);
    dialog.show();
    ASSERT_TRUE(TestWait::Exposed(&dialog));
    for (int page = 0; page < dialog.PageControlMain()->count(); ++page) {
        QWidget* sheet = dialog.PageControlMain()->widget(page);
        dialog.PageControlMain()->setCurrentIndex(page);
        QApplication::processEvents();
        SCOPED_TRACE(sheet->objectName().toStdString());
        dialog.grab().save(XvfbDisplay::ArtefactFolder() + QStringLiteral("/FormMainOptions-") +
                           sheet->objectName() + QStringLiteral(".png"));
        for (QLabel* label : sheet->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->wordWrap() || label->text().isEmpty()) continue;
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text().remove(u'&')))
                << label->text().toStdString();
        }
        for (QAbstractButton* b : sheet->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || b->text().isEmpty()) continue;
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text().remove(u'&')))
                << b->text().toStdString();
        }
        for (QGroupBox* g : sheet->findChildren<QGroupBox*>()) {
            if (!g->isVisible()) continue;
            EXPECT_GE(g->width(), g->fontMetrics().horizontalAdvance(g->title()) + 10)
                << g->title().toStdString();
        }
    }
    dialog.PageControlMain()->setCurrentWidget(dialog.PageSheet(psDialogSettings));
    dialog.activateWindow();
    ASSERT_TRUE(TestWait::Active(&dialog));
    dialog.EditUndoCount->setFocus();
    dialog.EditUndoCount->selectAll();
    QTest::keyClicks(dialog.EditUndoCount, QStringLiteral("42"));
    QTest::keyClick(dialog.EditUndoCount, Qt::Key_Tab);
    EXPECT_EQ(dialog.GetOptions()->UndoCount(), 42);

    dialog.PageControlMain()->setCurrentWidget(dialog.PageSheet(psSchemes));
    dialog.CMTemplate()->StandardConditions()->SetSwitchStatus(scUser);
    QApplication::processEvents();
    TCalcNumEdit* edit = dialog.FieldTN0->CalcNumEdit();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    QTest::mouseClick(edit, Qt::LeftButton, {},
                      QPoint(edit->MaxLeftMargin() + 4, edit->height() / 2));
    ASSERT_TRUE(TestWait::Focused(edit));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("25"));
    QTest::keyClick(edit, Qt::Key_Tab);
    TMainOptions* collected = dialog.GetOptions();
    EXPECT_EQ(collected->StandardCondition(), int(scUser));
    EXPECT_DOUBLE_EQ(collected->TN0Value(), 25.0);
    // Value and unit of the reference fields stand whole.
    for (TCalcNumContainer* f : {dialog.FieldTN0, dialog.FieldPN0}) {
        TCalcNumEdit* e = f->CalcNumEdit();
        EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(QStringLiteral("1013.25")) + 4);
    }
    dialog.grab().save(XvfbDisplay::ArtefactFolder() + QStringLiteral("/FormMainOptions-User.png"));
}
