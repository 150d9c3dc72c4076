#include "core/controls/ExtCalcControlsSchemes.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/units/CalcUnit.h"
#include "core/controls/FormBasicUnit.h"
#include "core/controls/FormSigni.h"
#include "core/print/FSelectCalcTemp.h"

#include <QListWidget>
#include "core/print/UTemplates.h"
#include "core/windows/UMainOptions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>

using namespace ExtCalcControls;

namespace {

// A public template folder of its own and a recorder of message boxes.
class SchemeFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        OldPath = UMainOptions::MainOptions()->PublicTemplatePath();
        UMainOptions::MainOptions()->SetPublicTemplatePath(Dir.path() + QStringLiteral("/"));
        // As the program finds them at its start.
        UMainOptions::MainOptions()->PermissionsPublic().Init(Dir.path());
        UMainOptions::MainOptions()->PermissionsPrivate().Init(
            UMainOptions::MainOptions()->GetPrivateTemplatePath());
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            return Answer;
        });
    }
    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook({});
        UMainOptions::MainOptions()->SetPublicTemplatePath(OldPath);
    }
    QString Path(const QString& Name) const { return Dir.filePath(Name); }
    void Write(const QString& Name, const QByteArray& Content) const {
        QFile f(Path(Name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Content);
    }
    QByteArray Read(const QString& Name) const {
        QFile f(Path(Name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir Dir;
    QString OldPath;
    QStringList Messages;
    TModalResult Answer = mrYes;
};

} // namespace

TEST_F(SchemeFiles, AllZeroUnitSchemeIsEightyThreeZerosEachWithItsBlank) {
    TUnitProp prop;
    ASSERT_TRUE(SaveUnitScheme(QStringLiteral("Null"), false, prop, dtYes));
    const QByteArray content = Read(QStringLiteral("Null.unt"));
    EXPECT_EQ(content.size(), 166);
    EXPECT_EQ(content, QByteArray("0 ").repeated(83));
    // Digits: 5 everywhere but the two sound pressures; negative values keep their sign.
    prop.SetSignificantDigits(qTemperature, -2);
    ASSERT_TRUE(SaveSigniScheme(QStringLiteral("Digits"), false, prop, dtYes));
    const QList<QByteArray> tokens = Read(QStringLiteral("Digits.sgn")).split(' ');
    ASSERT_EQ(tokens.size(), 84);
    EXPECT_EQ(tokens[0], "-2");
    EXPECT_EQ(tokens[qWeightSoundPress], "3");
    EXPECT_EQ(tokens.last(), "");
}

TEST_F(SchemeFiles, ReaderTakesTheFirstLineBlankSeparatedAndDefaultsTheRest) {
    struct Case {
        QByteArray Content;
        int32_t Q0, Q1, Q2, Last;
    };
    const Case cases[] = {
        {"3 ", 3, 0, 0, 0},
        {"", 0, 0, 0, 0},
        {"1 2\n7 7 7", 1, 2, 0, 0},
        {"   1    2  4", 1, 2, 4, 0},
        {"1\t2 3 ", 0, 3, 0, 0},
        {"x -4 +5 ", 0, -4, 5, 0},
        {QByteArray("9 ").repeated(90), 9, 9, 9, 9},
    };
    for (const Case& c : cases) {
        Write(QStringLiteral("s.unt"), c.Content);
        TUnitProp prop;
        prop.SetBasicUnit(qPressureBar, 7);
        ASSERT_TRUE(LoadUnitScheme(QStringLiteral("s"), false, prop, false)) << c.Content.data();
        EXPECT_EQ(prop.BasicUnit(static_cast<TQuantity>(0)), c.Q0) << c.Content.data();
        EXPECT_EQ(prop.BasicUnit(static_cast<TQuantity>(1)), c.Q1) << c.Content.data();
        EXPECT_EQ(prop.BasicUnit(static_cast<TQuantity>(2)), c.Q2) << c.Content.data();
        EXPECT_EQ(prop.BasicUnit(static_cast<TQuantity>(82)), c.Last) << c.Content.data();
    }
    // An empty digit scheme gives 5 everywhere, the sound pressures included.
    Write(QStringLiteral("e.sgn"), "");
    TUnitProp prop;
    ASSERT_TRUE(LoadSigniScheme(Path(QStringLiteral("e.sgn")), prop));
    for (int q = 0; q < TUnitProp::cCount; ++q)
        EXPECT_EQ(prop.SignificantDigits(static_cast<TQuantity>(q)), 5) << q;
    // A missing file changes nothing.
    prop.SetBasicUnit(qTemperature, 2);
    EXPECT_FALSE(LoadUnitScheme(QStringLiteral("missing"), false, prop, false));
    EXPECT_EQ(prop.BasicUnit(qTemperature), 2);
}

TEST_F(SchemeFiles, NamesPathsAndExtensions) {
    Write(QStringLiteral("Mine.UNT"), "1 ");
    EXPECT_EQ(UnitSchemeFile(QStringLiteral("Mine.UNT"), false, false),
              Path(QStringLiteral("Mine.UNT")));
    EXPECT_TRUE(UnitSchemeExists(QStringLiteral("Mine.UNT"), false));
    // A missing plain name gives the empty text unless asked regardless.
    EXPECT_EQ(UnitSchemeFile(QStringLiteral("None"), false, false), QString());
    EXPECT_EQ(UnitSchemeFile(QStringLiteral("None"), true, false),
              Path(QStringLiteral("None.unt")));
    // A name with "/" is a path; the scope does not count.
    const QString path = Dir.path() + QStringLiteral("/sub/x");
    EXPECT_EQ(SigniSchemeFile(path, false, true), path + QStringLiteral(".sgn"));
    EXPECT_EQ(SigniSchemeFile(path, false, false), path + QStringLiteral(".sgn"));
}

TEST_F(SchemeFiles, OutsideClientsGetFalseForNamesThatAreNoPlainNames) {
    QDir(Dir.path()).mkdir(QStringLiteral("sub"));
    Write(QStringLiteral("sub/victim.unt"), "4 ");
    TUnitProp prop;
    for (const QString& name :
         {QStringLiteral("sub/victim"), QStringLiteral("sub\\victim"), QStringLiteral("../victim"),
          Dir.path() + QStringLiteral("/sub/victim"), QString()}) {
        EXPECT_FALSE(IsPlainSchemeName(name)) << name.toStdString();
        EXPECT_FALSE(SaveUnitScheme(name, false, prop, dtYes, true)) << name.toStdString();
        EXPECT_FALSE(LoadUnitScheme(name, false, prop, true)) << name.toStdString();
        EXPECT_FALSE(DeleteUnitScheme(name, false, true)) << name.toStdString();
        EXPECT_FALSE(UnitSchemeExists(name, false, true)) << name.toStdString();
    }
    EXPECT_EQ(Read(QStringLiteral("sub/victim.unt")), "4 ");
    EXPECT_EQ(prop.BasicUnit(qTemperature), 0);
    // A plain name works for them as for everybody.
    EXPECT_TRUE(SaveUnitScheme(QStringLiteral("plain"), false, prop, dtYes, true));
    EXPECT_TRUE(DeleteUnitScheme(QStringLiteral("plain"), false, true));
    EXPECT_FALSE(UnitSchemeExists(QStringLiteral("plain"), false));
    // The program's own callers keep the path form.
    EXPECT_TRUE(LoadUnitScheme(Dir.path() + QStringLiteral("/sub/victim"), false, prop, false));
    EXPECT_EQ(prop.BasicUnit(qTemperature), 4);
}

TEST_F(SchemeFiles, OverwriteModesAndWriteFailure) {
    Write(QStringLiteral("old.unt"), "old");
    TUnitProp prop;
    EXPECT_FALSE(SaveUnitScheme(Path(QStringLiteral("old.unt")), prop, dtNo));
    EXPECT_EQ(Read(QStringLiteral("old.unt")), "old");
    Answer = mrNo;
    EXPECT_FALSE(SaveUnitScheme(Path(QStringLiteral("old.unt")), prop, dtDlg));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("Das Schema existiert bereits.\rMoechten Sie das "
                                          "bestehende Schema ueberschreiben?"));
    EXPECT_EQ(Read(QStringLiteral("old.unt")), "old");
    EXPECT_TRUE(SaveUnitScheme(Path(QStringLiteral("old.unt")), prop, dtYes));
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_EQ(Read(QStringLiteral("old.unt")).size(), 166);

    Messages.clear();
    EXPECT_FALSE(SaveUnitScheme(Path(QStringLiteral("no-dir/x.unt")), prop, dtYes));
    EXPECT_FALSE(SaveSigniScheme(Path(QStringLiteral("no-dir/x.sgn")), prop, dtYes));
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_TRUE(Messages[0].startsWith(
        QStringLiteral("Fehler beim Speichern der Einheitendefinitionen.\r")));
    EXPECT_TRUE(Messages[1].startsWith(
        QStringLiteral("Fehler beim Speichern der Einstellung fuer signifikante Stellen.\r")));
}

TEST_F(SchemeFiles, SchemeListsNameThePublicSchemes) {
    Write(QStringLiteral("b.unt"), "");
    Write(QStringLiteral("a.unt"), "");
    Write(QStringLiteral("c.sgn"), "");
    TStringList list;
    GetUnitSchemeList(list, prmInternational, tsPublicOnly);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], QStringLiteral("a:public"));
    GetSigniSchemeList(list, prmNone, tsPublicOnly);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], QStringLiteral("c"));
}

TEST_F(SchemeFiles, NewSchemeSavedFromTheDialogOffersItselfAsDefault) {
    TFormBasicUnit dialog;
    dialog.SetWantSetDefaultTemplate(true);
    Answer = mrNo;
    ASSERT_TRUE(dialog.SaveScheme(QStringLiteral("Fresh"), false, false));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("Moechten Sie das Schema als Voreinstellung verwenden?"));
    // Saving again under its own name neither asks to overwrite nor to make it the default.
    ASSERT_TRUE(dialog.SaveScheme(QStringLiteral("Fresh"), false, false));
    EXPECT_EQ(Messages.size(), 1);
}

TEST(FormSigni, DigitsOfTheEditAndForAll) {
    struct Case {
        const char* Text;
        int32_t Digits;
    };
    TFormSigni dialog;
    for (const Case c : {Case{"12", 8}, Case{"0", 0}, Case{"", 5}, Case{"3", 3}}) {
        dialog.YRKFilteredEditSigni()->setText(QString::fromLatin1(c.Text));
        const auto q = static_cast<TQuantity>(
            dialog.ListViewSigni()->currentItem()->data(0, Qt::UserRole).toInt());
        EXPECT_EQ(dialog.UnitProp()->SignificantDigits(q), c.Digits) << c.Text;
    }
    dialog.YRKFilteredEditSigni()->setText(QStringLiteral("7"));
    dialog.ButtonAll()->click();
    for (int q = 0; q < TUnitProp::cCount; ++q)
        EXPECT_EQ(dialog.UnitProp()->SignificantDigits(static_cast<TQuantity>(q)), 7) << q;
    EXPECT_TRUE(dialog.FileChanged());
}

TEST(FormBasicUnit, ListsOnlyShownQuantitiesAndStoresTheChosenUnit) {
    TFormBasicUnit dialog;
    int shown = 0;
    for (int q = 0; q < TUnitProp::cCount; ++q)
        if (!TQuantityArray::GetHide(static_cast<TQuantity>(q))) ++shown;
    QTreeWidget* quantities = dialog.ListViewQuantity();
    ASSERT_EQ(quantities->topLevelItemCount(), shown);
    for (int i = 0; i < quantities->topLevelItemCount(); ++i)
        EXPECT_FALSE(TQuantityArray::GetHide(
            static_cast<TQuantity>(quantities->topLevelItem(i)->data(0, Qt::UserRole).toInt())));
    // Choosing a unit of the selected quantity stores its number.
    for (int i = 0; i < quantities->topLevelItemCount(); ++i) {
        const auto q =
            static_cast<TQuantity>(quantities->topLevelItem(i)->data(0, Qt::UserRole).toInt());
        if (TQuantityArray::GetCount(q) < 2) continue;
        quantities->setCurrentItem(quantities->topLevelItem(i));
        QTreeWidget* units = dialog.ListViewUnit();
        for (int u = 0; u < units->topLevelItemCount(); ++u) {
            const int number = units->topLevelItem(u)->data(0, Qt::UserRole).toInt();
            if (number == 0) continue;
            units->setCurrentItem(units->topLevelItem(u));
            EXPECT_EQ(dialog.UnitProp()->BasicUnit(q), number);
            EXPECT_EQ(quantities->topLevelItem(i)->text(1), TQuantityArray::GetUnitName(q, number));
            EXPECT_TRUE(dialog.FileChanged());
            return;
        }
    }
    FAIL() << "no quantity with a choice of units";
}

TEST(UnitProp, DefaultsAndChangeNotifications) {
    TUnitProp prop;
    for (int q = 0; q < TUnitProp::cCount; ++q) {
        EXPECT_EQ(prop.BasicUnit(static_cast<TQuantity>(q)), 0);
        EXPECT_EQ(prop.SignificantDigits(static_cast<TQuantity>(q)), q == 38 || q == 39 ? 3 : 5);
    }
    EXPECT_EQ(qWeightSoundPress, 38);
    EXPECT_EQ(qUnweightSoundPress, 39);

    QStringList events;
    prop.COMOnBeforeUnitChange = [&](QObject*) { events << QStringLiteral("bu"); };
    prop.COMOnAfterUnitChange = [&](QObject*) { events << QStringLiteral("au"); };
    prop.COMOnBeforeSigniChange = [&](QObject*) { events << QStringLiteral("bs"); };
    prop.COMOnAfterSigniChange = [&](QObject*) { events << QStringLiteral("as"); };
    TUnitProp other;
    other.SetBasicUnit(qTemperature, 2);
    prop.CopyFrom(other);
    EXPECT_EQ(events, (QStringList{"bu", "bs", "as", "au"}));
    EXPECT_EQ(prop.BasicUnit(qTemperature), 2);

    events.clear();
    prop.SetBasicUnit(qPressureBar, 1);
    EXPECT_EQ(events, (QStringList{"bu", "au"}));

    events.clear();
    prop.Init();
    EXPECT_EQ(events.count(QStringLiteral("bu")), 83);
    EXPECT_EQ(events.count(QStringLiteral("au")), 83);
    EXPECT_EQ(events.count(QStringLiteral("bs")), 83);
    EXPECT_EQ(events.count(QStringLiteral("as")), 83);
    EXPECT_EQ(prop.BasicUnit(qTemperature), 0);

    events.clear();
    prop.CopyUnitsFrom(other);
    EXPECT_EQ(events, (QStringList{"bu", "au"}));
    QObject plain;
    EXPECT_THROW(prop.Assign(&plain), Exception);
}

namespace {

// Answers the template chooser and keeps what the dialog showed it.
class ChooserAnswer {
public:
    explicit ChooserAnswer(std::function<int(TFormSelectCalcTemp&)> Answer)
        : fOld(TFormSelectCalcTemp::SetExecHook([this, Answer](TFormSelectCalcTemp& Dialog) {
              ++Calls;
              SaveMode = Dialog.WantSave();
              NoDefaultOffered = Dialog.WantSelectNoDefault();
              for (int i = 0; i < Dialog.ListView()->count(); ++i)
                  Listed << Dialog.ListView()->item(i)->text();
              return Answer(Dialog);
          })) {}
    ~ChooserAnswer() { TFormSelectCalcTemp::SetExecHook(fOld); }

    int Calls = 0;
    bool SaveMode = false;
    bool NoDefaultOffered = true;
    QStringList Listed;

private:
    TSelectCalcTempHook fOld;
};

// The default-scheme options as they were, also in the stored settings.
class KeptSchemeOptions {
public:
    KeptSchemeOptions()
        : fUnit(UMainOptions::MainOptions()->UnitScheme()),
          fSigni(UMainOptions::MainOptions()->SigniScheme()) {}
    ~KeptSchemeOptions() {
        UMainOptions::MainOptions()->SetUnitScheme(fUnit);
        UMainOptions::MainOptions()->SetSigniScheme(fSigni);
        TMainOptions defaults;
        defaults.SaveToReg();
    }

private:
    QString fUnit;
    QString fSigni;
};

} // namespace

TEST_F(SchemeFiles, OpenTakesTheSchemeChosenInTheTemplateChooser) {
    Write(QStringLiteral("Firma.unt"), "3 ");
    Write(QStringLiteral("Andere.sgn"), "2 ");
    KeptSchemeOptions kept;
    TFormBasicUnit dialog;
    dialog.SetWantSetDefaultTemplate(true);
    ChooserAnswer answer([](TFormSelectCalcTemp& Chooser) {
        EXPECT_TRUE(Chooser.SelectTemplate(QStringLiteral("Firma"), false));
        // Making it the default from the chooser stores the option at once.
        Chooser.ActionSetDefaultExecute();
        // A window always has a unit scheme: no way to have none.
        Chooser.ActionDelDefaultExecute();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(dialog.ActionOpenExecute());
    EXPECT_EQ(answer.Calls, 1);
    EXPECT_FALSE(answer.SaveMode);
    EXPECT_FALSE(answer.NoDefaultOffered);
    EXPECT_EQ(answer.Listed, QStringList{QStringLiteral("Firma")});
    EXPECT_EQ(dialog.UnitProp()->BasicUnit(qTemperature), 3);
    EXPECT_EQ(dialog.SchemeName(), QStringLiteral("Firma"));
    EXPECT_FALSE(dialog.IsPrivate());
    EXPECT_FALSE(dialog.FileChanged());
    EXPECT_EQ(UMainOptions::MainOptions()->UnitScheme(), QStringLiteral("Firma:public"));
    TTempData data;
    data.SetKind(fqtUnit).Default(false);
    EXPECT_EQ(data.FullFN(), Path(QStringLiteral("Firma.unt")));

    // Cancelled, nothing changes.
    dialog.UnitProp()->SetBasicUnit(qTemperature, 1);
    ChooserAnswer cancel([](TFormSelectCalcTemp&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(dialog.ActionOpenExecute());
    EXPECT_EQ(dialog.UnitProp()->BasicUnit(qTemperature), 1);
}

TEST_F(SchemeFiles, SaveAsWritesUnderTheNameGivenInTheTemplateChooser) {
    Write(QStringLiteral("Alt.sgn"), "old");
    KeptSchemeOptions kept;
    TFormSigni dialog;
    dialog.SetWantSetDefaultTemplate(true);
    dialog.YRKFilteredEditSigni()->setText(QStringLiteral("7"));
    dialog.ButtonAll()->click();
    QString name = QStringLiteral("Neu");
    ChooserAnswer answer([&name](TFormSelectCalcTemp& Chooser) {
        Chooser.SetTempName(name);
        Chooser.SetIsPrivate(false);
        return int(QDialog::Accepted);
    });
    Answer = mrYes;
    ASSERT_TRUE(dialog.ActionSaveAsExecute());
    EXPECT_TRUE(answer.SaveMode);
    EXPECT_EQ(Read(QStringLiteral("Neu.sgn")), QByteArray("7 ").repeated(83));
    EXPECT_EQ(dialog.SchemeName(), QStringLiteral("Neu"));
    // The new scheme asked to become the default; the answer Yes made it one.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("Moechten Sie das Schema als Voreinstellung verwenden?"));
    EXPECT_EQ(UMainOptions::MainOptions()->SigniScheme(), QStringLiteral("Neu:public"));

    // Onto another existing scheme it asks first; No keeps that file.
    Messages.clear();
    name = QStringLiteral("Alt");
    Answer = mrNo;
    EXPECT_FALSE(dialog.ActionSaveAsExecute());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("Das Schema existiert bereits.")));
    EXPECT_EQ(Read(QStringLiteral("Alt.sgn")), "old");
    EXPECT_EQ(dialog.SchemeName(), QStringLiteral("Neu"));
    // Save under the present name replaces it without a question.
    Messages.clear();
    EXPECT_TRUE(dialog.ActionSaveExecute());
    EXPECT_TRUE(Messages.isEmpty());
}

TEST(TemplateStore, DefaultSchemeOptionNamesTheScheme) {
    TMainOptions options;
    struct Case {
        const char16_t* Option;
        const char16_t* Ident;
        bool Private;
    };
    for (const Case c :
         {Case{u"Firma:private", u"Firma", true}, Case{u"Firma:public", u"Firma", false},
          Case{u"Firma:Private", u"Firma", false}, Case{u"Firma", u"Firma", false},
          Case{u"a:private:x", u"a", false}}) {
        options.SetUnitScheme(QString::fromUtf16(c.Option));
        TTempData data(&options);
        data.SetKind(fqtUnit).Default(false);
        EXPECT_EQ(data.Ident(), QString::fromUtf16(c.Ident));
        EXPECT_EQ(data.IsPrivate(), c.Private) << QString::fromUtf16(c.Option).toStdString();
    }
    options.SetSigniScheme(QString());
    TTempData none(&options);
    none.SetKind(fqtSigni).Default(false);
    EXPECT_EQ(none.Ident(), QString());
}
