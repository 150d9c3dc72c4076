// The options of the actuator selection: the thresholds as shown and as
// stored, the manufacturers of the drive medium's database, the favourites
// with their moves and numbers, OK and cancel, and where the focus goes on
// closing.
#include "windows/actvalve/fEditSelActOptionsDlg.h"

#include "base/controls/NumEdit.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/DBClient.h"
#include "base/settings/uRegisterOptions.h"
#include "core/database/DMAVActuator.h"
#include "core/database/DMElAct.h"
#include "core/framework/uODCF.h"
#include "shared/dialogs/fEditFQFavoritiesDlg.h"
#include "tests/TestWait.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

void FillManufacturers(TClientDataSet* Table,
                       std::initializer_list<std::pair<int, const char*>> Rows) {
    Table->SetLogChanges(false);
    Table->SetFiltered(false);
    Table->EmptyDataSet();
    for (auto [id, name] : Rows) {
        Table->Append();
        Table->FieldByName(QStringLiteral("ManufacturerID"))->SetAsInteger(id);
        Table->FieldByName(QStringLiteral("ManufacturerName"))
            ->SetAsString(QString::fromLatin1(name));
        Table->Post();
    }
}

QStringList Texts(const QListWidget* List) {
    QStringList texts;
    for (int row = 0; row < List->count(); ++row)
        texts << List->item(row)->text();
    return texts;
}

QList<int> Numbers(const QListWidget* List) {
    QList<int> numbers;
    for (int row = 0; row < List->count(); ++row)
        numbers << List->item(row)->data(Qt::UserRole).toInt();
    return numbers;
}

QStringList Selected(const QListWidget* List) {
    QStringList texts;
    for (int row = 0; row < List->count(); ++row)
        if (List->item(row)->isSelected()) texts << List->item(row)->text();
    return texts;
}

// The stored thresholds as name=value, in the order of the rating's factors.
QStringList StoredFactors() {
    QStringList factors;
    for (const char* name : {"MLower", "MWarn", "MGood", "QLower", "QWarn", "QGood", "QUpper"}) {
        const QString key = QStringLiteral("RatingFactor") + QLatin1String(name);
        constexpr int32_t absent = std::numeric_limits<int32_t>::min();
        const int32_t value = uRegisterOptions::RegReadInt(uODCF::RegistrySection(), key, absent);
        if (value != absent) factors << key + u'=' + QString::number(value);
    }
    return factors;
}

// Both actuator databases with makers of their own; the program's rating
// and the settings at their defaults before and after each test.
struct ActSelOptions : ::testing::Test {
    void SetUp() override {
        uActValveFormula::ActuatorRating()->SetAQCF(cDefaulfAQCF);
        FillManufacturers(DMAVActuator::DataModuleAVActuator()->FAVActManufacturer,
                          {{1, "Zeta"}, {2, "alpha"}, {3, "Beta"}, {4, "Gamma"}});
        FillManufacturers(DMElAct::DataModuleEActuator()->FAEManufacturer,
                          {{10, "Volt"}, {11, "Ampere"}});
    }
    void TearDown() override { uActValveFormula::ActuatorRating()->SetAQCF(cDefaulfAQCF); }

    // Shows the dialog on a page and hands it the focus, as a person meets it.
    void Show(TFormEditActSelOptionsDlg& Dialog, QWidget* Page) {
        Dialog.SetStartPage(Page);
        Dialog.show();
        Dialog.activateWindow();
        ASSERT_TRUE(TestWait::Active(&Dialog));
        ASSERT_EQ(Dialog.PageControlMain()->currentWidget(), Page);
    }
    // Types into a threshold edit the way a person does: entering it first.
    static void Type(TFQNumEdit* Edit, const QString& Text) {
        Edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(Edit->hasFocus());
        Edit->selectAll();
        QTest::keyClicks(Edit, Text);
    }

    TSettingsTestFolders Folders;
};

TEST_F(ActSelOptions, ThresholdsShowTheStemTorqueAsShareOfItsLimit) {
    TFormEditActSelOptionsDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Antriebsauswahl - Optionen"));
    EXPECT_EQ(dialog.HelpContext(), 45);
    EXPECT_TRUE(dialog.WantTree());
    const QList<TFQNumEdit*> edits = {dialog.cxCalcEditMLower, dialog.cxCalcEditMWarn,
                                      dialog.cxCalcEditMGood,  dialog.cxCalcEditQLower,
                                      dialog.cxCalcEditQWarn,  dialog.cxCalcEditQGood,
                                      dialog.cxCalcEditQUpper};
    const QList<int> shown = {105, 100, 90, 0, 5, 10, 400};
    for (int i = 0; i < edits.size(); ++i)
        EXPECT_EQ(double(edits[i]->Value()), shown[i]) << edits[i]->objectName().toStdString();
}

TEST_F(ActSelOptions, AnUpperMastLimitOf103IsStoredAsAMarginOfMinus3) {
    TFormEditActSelOptionsDlg dialog;
    ASSERT_NO_FATAL_FAILURE(Show(dialog, dialog.cxTabSheetThresholds));
    ASSERT_NO_FATAL_FAILURE(Type(dialog.cxCalcEditMLower, QStringLiteral("103")));
    // OK while the edit still has the focus: closing takes the typed value.
    dialog.ButtonOK()->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(uActValveFormula::ActuatorRating()->AQCF().MLower, -3);
    EXPECT_EQ(StoredFactors(), QStringList({"RatingFactorMLower=-3"}));
}

TEST_F(ActSelOptions, EveryChangedThresholdIsStoredUnderItsName) {
    struct TCase {
        TFQNumEdit* TFormEditActSelOptionsDlg::*Edit;
        const char* Typed;
        const char* Stored;
        int32_t TAQCF::*Field;
        int32_t Value;
    } cases[] = {
        {&TFormEditActSelOptionsDlg::cxCalcEditMLower, "110", "RatingFactorMLower=-10",
         &TAQCF::MLower, -10},
        {&TFormEditActSelOptionsDlg::cxCalcEditMWarn, "98", "RatingFactorMWarn=2", &TAQCF::MWarn,
         2},
        {&TFormEditActSelOptionsDlg::cxCalcEditMGood, "80", "RatingFactorMGood=20", &TAQCF::MGood,
         20},
        {&TFormEditActSelOptionsDlg::cxCalcEditQLower, "2", "RatingFactorQLower=2", &TAQCF::QLower,
         2},
        {&TFormEditActSelOptionsDlg::cxCalcEditQWarn, "7", "RatingFactorQWarn=7", &TAQCF::QWarn, 7},
        {&TFormEditActSelOptionsDlg::cxCalcEditQGood, "15", "RatingFactorQGood=15", &TAQCF::QGood,
         15},
        {&TFormEditActSelOptionsDlg::cxCalcEditQUpper, "300", "RatingFactorQUpper=300",
         &TAQCF::QUpper, 300},
    };
    for (const TCase& c : cases) {
        uActValveFormula::ActuatorRating()->SetAQCF(cDefaulfAQCF);
        uActValveFormula::ActuatorRating()->SaveToReg();
        TFormEditActSelOptionsDlg dialog;
        ASSERT_NO_FATAL_FAILURE(Show(dialog, dialog.cxTabSheetThresholds));
        ASSERT_NO_FATAL_FAILURE(Type(dialog.*c.Edit, QString::fromLatin1(c.Typed)));
        dialog.ButtonOK()->click();
        EXPECT_EQ(StoredFactors(), QStringList({c.Stored})) << c.Stored;
        TAQCF expected = cDefaulfAQCF;
        expected.*c.Field = c.Value;
        EXPECT_TRUE(uActValveFormula::ActuatorRating()->AQCF() == expected) << c.Stored;
    }
}

TEST_F(ActSelOptions, StandardThenOkStoresNoThreshold) {
    TAQCF changed = cDefaulfAQCF;
    changed.MWarn = 3;
    changed.QUpper = 250;
    uActValveFormula::ActuatorRating()->SetAQCF(changed);
    uActValveFormula::ActuatorRating()->SaveToReg();
    ASSERT_EQ(StoredFactors().size(), 2);
    TFormEditActSelOptionsDlg dialog;
    EXPECT_EQ(double(dialog.cxCalcEditMWarn->Value()), 97);
    EXPECT_EQ(double(dialog.cxCalcEditQUpper->Value()), 250);
    dialog.ButtonReset->click();
    EXPECT_EQ(double(dialog.cxCalcEditMWarn->Value()), 100);
    EXPECT_EQ(double(dialog.cxCalcEditQUpper->Value()), 400);
    dialog.show();
    dialog.ButtonOK()->click();
    EXPECT_EQ(StoredFactors(), QStringList());
    EXPECT_TRUE(uActValveFormula::ActuatorRating()->AQCF() == cDefaulfAQCF);
}

TEST_F(ActSelOptions, TheDriveMediumChoosesTheMakersAndTheSupplyPressurePage) {
    struct TCase {
        teavDrive Drive;
        QStringList Makers;
        bool Supply;
    } cases[] = {
        {drPneumatic, {"alpha", "Beta", "Gamma", "Zeta"}, true},
        {drHydraulic, {"alpha", "Beta", "Gamma", "Zeta"}, true},
        {drElectric, {"Ampere", "Volt"}, false},
        {drNA, {}, false},
    };
    TFormEditActSelOptionsDlg fresh;
    TStringList none;
    fresh.SetFavorites(none);
    EXPECT_EQ(fresh.DriveMedium(), drNA);
    EXPECT_TRUE(Texts(fresh.SrcList).isEmpty());
    EXPECT_FALSE(fresh.PageList().Visible(fresh.PageList().IndexOf(fresh.cxTabSheetAirTorque)));
    for (const TCase& c : cases) {
        TFormEditActSelOptionsDlg dialog;
        dialog.SetDriveMedium(drElectric == c.Drive ? drPneumatic : drElectric);
        dialog.SetDriveMedium(c.Drive);
        TStringList favorites;
        dialog.SetFavorites(favorites);
        EXPECT_EQ(Texts(dialog.SrcList), c.Makers) << int(c.Drive);
        TClientDataSet* table = dialog.FAVActManufacturer();
        QStringList inOrder;
        for (table->First(); !table->Eof(); table->Next())
            inOrder << table->FieldByName(QStringLiteral("ManufacturerName"))->AsString();
        EXPECT_EQ(inOrder, c.Makers) << "the table itself in name order";
        const int supply = dialog.PageList().IndexOf(dialog.cxTabSheetAirTorque);
        EXPECT_EQ(dialog.PageList().Visible(supply), c.Supply) << int(c.Drive);
        QStringList tree;
        for (int i = 0; i < dialog.TreeViewMain()->topLevelItemCount(); ++i)
            tree << dialog.TreeViewMain()->topLevelItem(i)->text(0);
        EXPECT_EQ(tree.contains(QStringLiteral("Versorgungsluftdruecke")), c.Supply);
    }
    // The caller's cursor keeps its place and order.
    EXPECT_EQ(DMAVActuator::DataModuleAVActuator()->FAVActManufacturer->RecordCount(), 4);
}

TEST_F(ActSelOptions, FavouritesStandApartAndTheButtonsFollowTheLists) {
    TFormEditActSelOptionsDlg dialog;
    dialog.SetDriveMedium(drPneumatic);
    TStringList favorites(true);
    favorites.Add(QStringLiteral("Gamma"));
    favorites.Add(QStringLiteral("Gone"));
    dialog.SetFavorites(favorites);
    EXPECT_EQ(Texts(dialog.DstList), QStringList({"Gamma"}));
    EXPECT_EQ(Numbers(dialog.DstList), QList<int>({4}));
    EXPECT_EQ(Texts(dialog.SrcList), QStringList({"alpha", "Beta", "Zeta"}));
    EXPECT_EQ(Numbers(dialog.SrcList), QList<int>({2, 3, 1}));
    const auto buttons = [&] {
        return QList<bool>{dialog.IncludeBtn->isEnabled(), dialog.IncAllBtn->isEnabled(),
                           dialog.ExcludeBtn->isEnabled(), dialog.ExAllBtn->isEnabled()};
    };
    EXPECT_EQ(buttons(), QList<bool>({true, true, true, true}));

    // ">" with nothing selected moves nothing and selects the first entry.
    dialog.SrcList->clearSelection();
    dialog.IncludeBtn->click();
    EXPECT_EQ(Texts(dialog.SrcList), QStringList({"alpha", "Beta", "Zeta"}));
    EXPECT_EQ(Selected(dialog.SrcList), QStringList({"alpha"}));

    // Several entries move with their numbers; the entry now at the topmost
    // moved place is selected, at most the last one.
    dialog.SrcList->clearSelection();
    dialog.SrcList->item(1)->setSelected(true);
    dialog.SrcList->item(2)->setSelected(true);
    dialog.IncludeBtn->click();
    EXPECT_EQ(Texts(dialog.DstList), QStringList({"Beta", "Gamma", "Zeta"}));
    EXPECT_EQ(Numbers(dialog.DstList), QList<int>({3, 4, 1}));
    EXPECT_EQ(Selected(dialog.SrcList), QStringList({"alpha"})) << "place 1 clipped to the last";
    dialog.DstList->clearSelection();
    dialog.DstList->item(0)->setSelected(true);
    dialog.ExcludeBtn->click();
    EXPECT_EQ(Selected(dialog.DstList), QStringList({"Gamma"}));
    EXPECT_EQ(Texts(dialog.SrcList), QStringList({"alpha", "Beta"}));

    dialog.IncAllBtn->click();
    EXPECT_TRUE(Texts(dialog.SrcList).isEmpty());
    EXPECT_EQ(Texts(dialog.DstList), QStringList({"alpha", "Beta", "Gamma", "Zeta"}));
    EXPECT_EQ(buttons(), QList<bool>({false, false, true, true}));
    dialog.ExAllBtn->click();
    EXPECT_TRUE(Texts(dialog.DstList).isEmpty());
    EXPECT_EQ(Numbers(dialog.SrcList), QList<int>({2, 3, 4, 1}));
    EXPECT_EQ(buttons(), QList<bool>({true, true, false, false}));
}

TEST_F(ActSelOptions, OkReplacesTheFavouritesWithNamesAndNumbers) {
    TFormEditActSelOptionsDlg dialog;
    dialog.SetDriveMedium(drPneumatic);
    TStringList favorites(true);
    favorites.Add(QStringLiteral("Gone"));
    favorites.Add(QStringLiteral("Zeta"));
    dialog.SetFavorites(favorites);
    dialog.SrcList->clearSelection();
    dialog.SrcList->item(1)->setSelected(true); // Beta
    dialog.IncludeBtn->click();
    dialog.show();
    dialog.ButtonOK()->click();
    ASSERT_EQ(favorites.Count(), 2) << "the name that left the table is gone";
    EXPECT_EQ(favorites[0], QStringLiteral("Beta"));
    EXPECT_EQ(favorites[1], QStringLiteral("Zeta"));
    const auto* beta = dynamic_cast<const TManufacturerNo*>(favorites.Objects(0));
    const auto* zeta = dynamic_cast<const TManufacturerNo*>(favorites.Objects(1));
    ASSERT_TRUE(beta && zeta);
    EXPECT_EQ(beta->Value, 3);
    EXPECT_EQ(zeta->Value, 1);
}

TEST_F(ActSelOptions, CancelLeavesThresholdsFavouritesAndTheCheckBox) {
    TStringList favorites(true);
    favorites.Add(QStringLiteral("Zeta"));
    {
        TFormEditActSelOptionsDlg dialog;
        dialog.SetDriveMedium(drPneumatic);
        dialog.SetFavorites(favorites);
        dialog.cxCheckBoxConsiderApp->setChecked(true);
        ASSERT_NO_FATAL_FAILURE(Show(dialog, dialog.cxTabSheetThresholds));
        ASSERT_NO_FATAL_FAILURE(Type(dialog.cxCalcEditQWarn, QStringLiteral("8")));
        dialog.ButtonReset->click();
        dialog.IncAllBtn->click();
        dialog.ButtonCancel()->click();
        EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    }
    ASSERT_EQ(favorites.Count(), 1);
    EXPECT_EQ(favorites[0], QStringLiteral("Zeta"));
    EXPECT_TRUE(uActValveFormula::ActuatorRating()->AQCF() == cDefaulfAQCF);
    EXPECT_EQ(StoredFactors(), QStringList());
}

TEST_F(ActSelOptions, ClosingOnTheThresholdsMovesTheFocusOffTheMastEdit) {
    for (bool onMast : {true, false}) {
        TFormEditActSelOptionsDlg dialog;
        ASSERT_NO_FATAL_FAILURE(Show(dialog, dialog.cxTabSheetThresholds));
        (onMast ? dialog.cxCalcEditMLower : dialog.cxCalcEditQGood)->setFocus();
        dialog.ButtonCancel()->click();
        EXPECT_EQ(dialog.focusWidget(), onMast ? dialog.cxCalcEditQLower : dialog.cxCalcEditMLower)
            << onMast;
    }
    // On another page the focus stays.
    TFormEditActSelOptionsDlg dialog;
    ASSERT_NO_FATAL_FAILURE(Show(dialog, dialog.cxTabSheetFavorites));
    dialog.SrcList->setFocus();
    dialog.ButtonCancel()->click();
    EXPECT_EQ(dialog.focusWidget(), dialog.SrcList);
}

TEST_F(ActSelOptions, TheFavouritesPageCanBeTakenAway) {
    TFormEditActSelOptionsDlg dialog;
    EXPECT_TRUE(dialog.ShowFavorites());
    dialog.SetShowFavorites(false);
    const int index = dialog.PageList().IndexOf(dialog.cxTabSheetFavorites);
    EXPECT_FALSE(dialog.PageList().Visible(index));
    EXPECT_EQ(dialog.TreeViewMain()->topLevelItem(0)->text(0), QStringLiteral("Schwellenwerte"));
    dialog.SetShowFavorites(true);
    EXPECT_TRUE(dialog.PageList().Visible(index));
}

TEST_F(ActSelOptions, AHelpFileShowsTheHelpButtonAndRegistersTheForm) {
    THtmlHelp help;
    UHtmlHelp::FQHtmlHelp = &help;
    const auto restore = qScopeGuard([] { UHtmlHelp::FQHtmlHelp = nullptr; });
    TFormEditActSelOptionsDlg dialog;
    EXPECT_TRUE(dialog.ButtonHelp()->isHidden());
    dialog.SetHelpFileName(QString());
    EXPECT_TRUE(dialog.ButtonHelp()->isHidden());
    dialog.SetHelpFileName(QStringLiteral("AVALVE.CHM"));
    EXPECT_FALSE(dialog.ButtonHelp()->isHidden());
    const THHFormInfo* info = help.InfoOfForm(&dialog);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->HelpFileNames(), QStringList({"AVALVE.CHM"}));
}

} // namespace
