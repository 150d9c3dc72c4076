// A small substance database in a folder of the test, opened in the
// substance property editor window whose dialogs the test answers.
#pragma once

#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/settings/RegistryStore.h"
#include "base/settings/uRegisterOptions.h"
#include "core/substances/CDSSubstances.h"
#include "editors/PropertyDbEditor/fPropertyDbEditor.h"
#include "core/framework/CompCalcLinkModules.h"
#include "modules/regression/SCMRegression.h"
#include "modules/substanceconstants/SCMSubstanceConstants.h"
#include "windows/regression/fMainRegression.h"

#include <QComboBox>
#include <QTableView>

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <grp.h>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace PropertyDbTest {

inline void Add(TClientDataSet* Table,
                std::initializer_list<std::pair<const char*, QVariant>> Values) {
    Table->Append();
    for (const auto& [name, value] : Values)
        Table->FieldByName(QString::fromLatin1(name))->SetValue(value);
    Table->Post();
}

// The window with its dialogs answered by the test.
class TProbe : public TFormPropertyDbEditor {
public:
    QStringList Dialogs;
    // Answers a dialog; Cancel without one.
    std::function<int(QDialog&)> OnDialog;
    int ExecuteDialog(QDialog& Dialog) override {
        Dialogs << QString::fromLatin1(Dialog.metaObject()->className());
        return OnDialog ? OnDialog(Dialog) : int(QDialog::Rejected);
    }
    // What the user does in the regression window; none closes it untouched.
    std::function<void(TFormMainRegression&)> Regression;
    int Regressions = 0;
    int ShownFunctions = 0;
    // The regression document as the window opened it.
    int OpenedType = -1;
    int OpenedPoints = -1;
    int ExecuteRegression(TFormMainRegression& Window) override {
        ++Regressions;
        TSCMRegression* r = Window.GetCurrentSCM();
        OpenedType = r->RegressionType()->GetSwitchStatus();
        OpenedPoints = r->MeasuredValues() ? r->MeasuredValues()->Count() : -1;
        if (Regression)
            Regression(Window);
        else
            Window.close();
        return 0;
    }
    int ExecuteShowFunction(TFormShowFunction&) override {
        ++ShownFunctions;
        return 0;
    }
};

// The user fits y = K0 + K1·t over Min .. Max and closes the window, with
// "Speichern und schliessen" or else with the close box.
inline std::function<void(TFormMainRegression&)> Fit(Extended K0, Extended K1, int Type,
                                                      Extended Min, Extended Max,
                                                      bool SaveAndClose = true) {
    return [=](TFormMainRegression& Window) {
        TSCMRegression* r = Window.GetCurrentSCM();
        {
            TModuleUpdateScope update(r, true);
            r->InputOf()->SetSwitchStatus(ioCoefficiants);
            r->Automatic()->SetChecked(false);
            r->RegressionType()->SetSwitchStatus(Type);
            r->Level()->SetValue(1);
            for (int i = 0; i < 10; ++i)
                r->k(i)->SetValue(0);
            r->k0()->SetValue(K0);
            r->k1()->SetValue(K1);
            r->minX()->SetValue(Min);
            r->maxX()->SetValue(Max);
        }
        if (SaveAndClose)
            Window.ActionSaveAndClose->trigger();
        else
            Window.close();
    };
}

inline void GrantMakerMode(bool Grant) {
    TRegistry registry(BasicDecl::cRootKeyMachine);
    ASSERT_TRUE(registry.OpenKey(
        u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("General"), true));
    const group* g = ::getgrgid(::getegid());
    registry.WriteString(QStringLiteral("MakerGroup"),
                         Grant && g ? QString::fromLocal8Bit(g->gr_name)
                                    : QStringLiteral("fluvon-keine-gruppe-4711"));
}

} // namespace PropertyDbTest

using PropertyDbTest::TProbe;

// Seven substances: Anilin (maker, three names, a density curve with two
// points that water shares, and a curve of the liquid isentropic exponent),
// Xylol (user), "Nur Deutsch" (only a German name, the formula of Anilin),
// Ammoniak (the main English alias a name of the outside libraries), a
// maker solution "Sole" with a name of a language the database does not
// list, the user substance Glykol of Sole's maker, and water.
class PropertyDbEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        using PropertyDbTest::Add;
        ASSERT_TRUE(fDir.isValid());
        Folder = fDir.path() + QStringLiteral("/db/");
        ASSERT_TRUE(QDir().mkpath(Folder));
        CDSSubstances::Initialize();
        {
            TDataModuleCDSSubstance db;
            Add(db.FluvonLanguages, {{"LANGUAGEID", 2}, {"LANGUAGETEXT", "Deutsch"}});
            Add(db.FluvonLanguages, {{"LANGUAGEID", 3}, {"LANGUAGETEXT", "English"}});
            int nameId = 0;
            const auto name = [&](int Id, int Language, const char* Name) {
                Add(db.PROName, {{"SubstanceNameId", ++nameId},
                                 {"SubstancesId", Id},
                                 {"LanguageId", Language},
                                 {"SubstanceName", QString::fromUtf8(Name)}});
            };
            name(1, 2, "Anilin");
            name(1, 3, "Aniline");
            name(1, 3, "Aminobenzene");
            name(2, 2, "Xylol");
            name(2, 3, "Xylene");
            name(3, 2, "Nur Deutsch");
            name(4, 3, "Ammonia");
            name(4, 3, "NH3 Gas");
            name(4, 2, "Ammoniak");
            name(5, 3, "Sole");
            name(5, 9, "Salzlake");
            name(6, 3, "Glykol");
            name(7, 3, "Water");
            Add(db.PROBase, {{"SUBSTANCESID", 1},
                             {"FORMULA", "C6H7N"},
                             {"MANUFACTURER", "Chemie AG"},
                             {"COLLECTOR", "F"},
                             {"CANo", "62-53-3"},
                             {"M", 78.11},
                             {"TC", 288.9},
                             {"PC", 48.98},
                             {"RHON", 3.49},
                             {"RHO25", 873.6},
                             {"Author", "Kelvo GmbH"},
                             {"OriginalAuthor", "Kelvo GmbH"}});
            Add(db.PROBase, {{"SUBSTANCESID", 2},
                             {"FORMULA", "C7H8"},
                             {"COLLECTOR", "U"},
                             {"CANo", "108-88-3"},
                             {"M", 92.14}});
            Add(db.PROBase, {{"SUBSTANCESID", 3}, {"FORMULA", "C6H7N"}, {"COLLECTOR", "U"}});
            Add(db.PROBase, {{"SUBSTANCESID", 4},
                             {"FORMULA", "NH3"},
                             {"COLLECTOR", "F"},
                             {"CANo", "7664-41-7"},
                             {"M", 17.03}});
            Add(db.PROBase, {{"SUBSTANCESID", 5},
                             {"MANUFACTURER", "Salz KG"},
                             {"COLLECTOR", "F"},
                             {"SolutionType", 1},
                             {"M", 40.0}});
            Add(db.PROBase, {{"SUBSTANCESID", 6},
                             {"MANUFACTURER", "Salz KG"},
                             {"COLLECTOR", "U"},
                             {"M", 62.07}});
            Add(db.PROBase, {{"SUBSTANCESID", 7}, {"COLLECTOR", "F"}, {"CANo", "7732-18-5"}});
            // Anilin's density curve, a spline, is also the curve of water.
            Add(db.PROCross, {{"PropertyId", 1}, {"SubstancesId", 1}, {"CurveId", 10}});
            Add(db.PROCross, {{"PropertyId", 1}, {"SubstancesId", 7}, {"CurveId", 10}});
            Add(db.PROCross, {{"PropertyId", 9}, {"SubstancesId", 1}, {"CurveId", 11}});
            Add(db.PROCurve, {{"CurveId", 10},
                              {"FunctionTypeId", 2},
                              {"tmin", 0.0},
                              {"tmax", 100.0},
                              {"k0", 900.0},
                              {"k1", -1.0}});
            Add(db.PROCurve, {{"CurveId", 11},
                              {"FunctionTypeId", 1},
                              {"tmin", 0.0},
                              {"tmax", 50.0},
                              {"k0", 1.1}});
            Add(db.PROCPoints, {{"CURVEID", 11}, {"MEASUREPOINTID", 1}, {"X", 20.0}, {"Y", 1.1}});
            Add(db.PROCPoints, {{"CURVEID", 10}, {"MEASUREPOINTID", 1}, {"X", 10.0}, {"Y", 890.0}});
            Add(db.PROCPoints, {{"CURVEID", 10}, {"MEASUREPOINTID", 2}, {"X", 50.0}, {"Y", 850.0}});
            QString path = Folder;
            ASSERT_TRUE(db.SaveDatabase(path, true, false, false));
        }
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            if (Answers.empty()) return TModalResult(mrNo);
            const TModalResult r = Answers.front();
            Answers.erase(Answers.begin());
            return r;
        });
        // The notes of property libraries missing from the test's folder.
        YRKProcs::SetMessageHook(
            [this](const QString& Text, YRKProcs::TProcsMessageType) { Notes << Text; });
        uRegisterOptions::RegWriteInt(QStringLiteral("PropertyDbEditor"), QStringLiteral("Last"),
                                      0);
        PropertyDbTest::GrantMakerMode(true);
    }

    void TearDown() override {
        Form.reset();
        YRKComCtrls::SetMessageDlgHook(nullptr);
        YRKProcs::SetMessageHook(nullptr);
        CDSSubstances::Finalize();
    }

    PropertyDbTest::TProbe& Open() {
        Form = std::make_unique<PropertyDbTest::TProbe>();
        Form->Initialize(Folder, false);
        return *Form;
    }
    static TDataModuleCDSSubstance* DB() { return CDSSubstances::CDSSubstance(); }
    // The names of the selector.
    QStringList Selector() const {
        QStringList names;
        for (int i = 0; i < Form->NameSelector->count(); ++i)
            names << Form->NameSelector->itemText(i);
        return names;
    }
    // Shows a substance by one of its names, as the selector does.
    void Show(const QString& Name) {
        Form->SelectName(Name);
        ASSERT_EQ(Form->SCMSubstanceConstants1->Identifier()->GetText(), Name);
    }
    // Selects a row of the alias grid by its name.
    void Pick(const QString& Alias) {
        const int row = int(Form->AliasNames().indexOf(Alias));
        ASSERT_GE(row, 0) << Alias.toStdString();
        Form->SelectAlias(row);
    }
    // Rows of a table, whatever the filters of the window.
    static int Rows(TClientDataSet* Table, const QString& Field = {}, const QVariant& Value = {}) {
        TClientDataSet all;
        all.CloneCursor(Table, true);
        int n = 0;
        for (all.First(); !all.Eof(); all.Next())
            n += Field.isEmpty() || all.FieldByName(Field)->Value() == Value;
        return n;
    }
    // A field of a substance's base record.
    static QVariant Base(int Id, const char* Field) {
        TClientDataSet all;
        all.CloneCursor(DB()->PROBase, true);
        return all.Locate(QStringLiteral("SUBSTANCESID"), Id)
                   ? all.FieldByName(QLatin1String(Field))->Value()
                   : QVariant();
    }
    // The names of a substance in a language, in the order of their ids.
    static QStringList Names(int Id, int Language) {
        TClientDataSet all;
        all.CloneCursor(DB()->PROName, true);
        all.SetIndexFieldNames(QStringLiteral("SubstanceNameId"));
        QStringList names;
        for (all.First(); !all.Eof(); all.Next())
            if (all.FieldByName(QStringLiteral("SubstancesId"))->AsInteger() == Id &&
                all.FieldByName(QStringLiteral("LanguageId"))->AsInteger() == Language)
                names << all.FieldByName(QStringLiteral("SubstanceName"))->AsString();
        return names;
    }

    QTemporaryDir fDir;
    QString Folder;
    QStringList Messages;
    QStringList Notes;
    std::vector<TModalResult> Answers;
    std::unique_ptr<PropertyDbTest::TProbe> Form;
};
