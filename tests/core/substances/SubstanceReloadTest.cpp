// A substance the property editor saves while the program runs is known to
// the program without a restart: typed as a medium's name, and listed by
// the medium selection dialog.
#include "core/substances/CDSSubstances.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/substances/CMSubstances.h"
#include "core/substances/FSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/windows/FFluvonDatabases.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SubstanceReloadTest {

namespace {

using Fields = std::initializer_list<std::pair<const char*, QVariant>>;

void Add(TClientDataSet* Table, Fields Values) {
    Table->Append();
    for (const auto& [name, value] : Values)
        Table->FieldByName(QString::fromLatin1(name))->SetValue(value);
    Table->Post();
}

void AddSubstance(TDataModuleCDSSubstance& Db, int Id, const QString& Name,
                  const QString& Formula) {
    Add(Db.PROName, {{"SubstanceNameId", Id},
                     {"SubstancesId", Id},
                     {"LanguageId", 2},
                     {"SubstanceName", Name}});
    Add(Db.PROBase, {{"SUBSTANCESID", Id}, {"FORMULA", Formula}, {"M", 40.0}, {"Collector", "U"}});
}

class SubstanceReload : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) {
            return TModalResult(mrOk);
        });
        CDSSubstances::Initialize();
        db = CDSSubstances::CDSSubstance();
        AddSubstance(*db, 1, "Altstoff", "AB");
        fFolder = fDir.path() + u'/';
        QString path = fFolder;
        ASSERT_TRUE(db->SaveDatabase(path, true, false, false));
        ASSERT_TRUE(db->LoadDatabase(path, true, false, true));
        // The program's reload call.
        db->SetReloadCall(&FFluvonDatabases::LoadPropertiesDataBase);
    }
    void TearDown() override {
        CDSSubstances::Finalize();
        YRKComCtrls::SetMessageDlgHook({});
    }
    // The property editor adds a substance and saves the folder.
    void EditorSaves(int Id, const QString& Name, const QString& Formula) {
        TDataModuleCDSSubstance editor;
        QString path = fFolder;
        bool readOnly = true;
        ASSERT_TRUE(editor.LoadDatabase(path, readOnly, true, false, true, true));
        ASSERT_FALSE(readOnly);
        AddSubstance(editor, Id, Name, Formula);
        path = fFolder;
        ASSERT_TRUE(editor.SaveDatabase(path, true, false, true));
    }

    TSettingsTestFolders folders;
    QTemporaryDir fDir;
    QString fFolder;
    TDataModuleCDSSubstance* db = nullptr;
};

} // namespace

TEST_F(SubstanceReload, ANewSubstanceIsFoundTypedAndInTheMediumDialog) {
    TCMSubstances medium;
    medium.SetActive(true);
    medium.FluidName()->SetText(QStringLiteral("Altstoff"));
    ASSERT_TRUE(medium.FluidName()->GetPropertyDescription()->FluidFound());

    // Typed as a person types it, the name the editor just saved is found.
    EditorSaves(2, "Neustoff", "XY3");
    medium.FluidName()->SetText(QStringLiteral("Neustoff"));
    tPropertyDescription* d = medium.FluidName()->GetPropertyDescription();
    EXPECT_TRUE(d->FluidFound());
    EXPECT_EQ(d->Formula(), QStringLiteral("XY3"));

    // The medium selection dialog lists the next one.
    EditorSaves(3, "Drittstoff", "Z2");
    TFormSubstances form(nullptr, sdcStandard);
    ASSERT_TRUE(form.InitCalcComponents(nullptr, true));
    form.SetShowTab(TFormSubstances::stDatabase);
    form.SelectName(QStringLiteral("Drittstoff"));
    EXPECT_EQ(form.GetSelName(), QStringLiteral("Drittstoff"));
    EXPECT_EQ(form.GetSelFormula(), QStringLiteral("Z2"));
}

} // namespace SubstanceReloadTest
