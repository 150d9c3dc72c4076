// The natural-gas composition store and its GERG-2004 problem journal.
#include "core/substances/dmAGA.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/UCheckComServer.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/FormatSettings.h"
#include "core/substances/dmAGADialogs.h"
#include "core/substances/dmGasMix.h"
#include "core/substances/uExtSubstances.h"
#include "core/windows/UMainOptions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <functional>

#include <map>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace dmAGATest {

namespace {

// Answers every box with Answer and keeps what it showed.
class TBoxes {
public:
    explicit TBoxes(TModalResult Answer = mrOk) {
        YRKComCtrls::SetMessageDlgHook([this, Answer](YRKComCtrls::TMessageDlgContent& Content) {
            Shown.push_back(Content);
            return Answer;
        });
    }
    ~TBoxes() { YRKComCtrls::SetMessageDlgHook({}); }
    TBoxes(const TBoxes&) = delete;
    TBoxes& operator=(const TBoxes&) = delete;
    std::vector<YRKComCtrls::TMessageDlgContent> Shown;
};

QByteArray ReadAll(const QString& FileName) {
    QFile f(FileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Gas(tAGAConcentration& C, std::initializer_list<std::pair<tAGAItems, double>> Fractions) {
    for (const auto& [item, x] : Fractions)
        C.SetC(item, x);
}

class AGAStore : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fFolder = fDir.path() + u'/';
        TFilePermissions rights;
        rights.Init(fFolder);
        fSavedPublic = UMainOptions::MainOptions()->PermissionsPublic();
        fSavedPrivate = UMainOptions::MainOptions()->PermissionsPrivate();
        UMainOptions::MainOptions()->PermissionsPublic() = rights;
        UMainOptions::MainOptions()->PermissionsPrivate() = rights;
    }
    void TearDown() override {
        UMainOptions::MainOptions()->PermissionsPublic() = fSavedPublic;
        UMainOptions::MainOptions()->PermissionsPrivate() = fSavedPrivate;
        BasicDecl::DoAutoSave = false;
    }
    QString File() const { return fFolder + QStringLiteral("AGA.CDS"); }

    QTemporaryDir fDir;
    QString fFolder;
    TFilePermissions fSavedPublic, fSavedPrivate;
};

} // namespace

TEST_F(AGAStore, MissingFileGivesAnEmptyStoreWrittenToTheFolder) {
    TCDSAGA store;
    TBoxes boxes;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    EXPECT_TRUE(store.ConcentrationList().isEmpty());
    EXPECT_TRUE(QFile::exists(File()));
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_TRUE(store.CanSave());
}

TEST_F(AGAStore, MissingFileInAReadOnlyFolderIsNotWritten) {
    UMainOptions::MainOptions()->PermissionsPublic() = TFilePermissions();
    TCDSAGA store;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    EXPECT_FALSE(QFile::exists(File()));
    EXPECT_FALSE(store.CanSave());
}

TEST_F(AGAStore, DamagedFileKeepsItsBytesAndTheStoreOpensUnsavable) {
    const QByteArray damaged("kein Datenpaket");
    {
        QFile f(File());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    TCDSAGA store;
    TBoxes boxes;
    EXPECT_FALSE(store.LoadFromFile(fFolder));
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_TRUE(boxes.Shown[0].Text.startsWith(
        QStringLiteral("Die Liste der Stoffgemische kann nicht gelesen werden.")));
    EXPECT_TRUE(store.ConcentrationList().isEmpty());
    EXPECT_FALSE(store.CanSave());
    EXPECT_EQ(ReadAll(File()), damaged);
}

TEST_F(AGAStore, EightBitFileIsConvertedAndWrittenBack) {
    {
        TClientDataSet old;
        TFieldDefs& defs = old.FieldDefs();
        defs.Add(QStringLiteral("ConcNo"), ftInteger);
        defs.Add(QStringLiteral("ConcName"), ftString, 30);
        defs.Add(QStringLiteral("ConcType"), ftInteger);
        defs.Add(QStringLiteral("LastUsed"), ftDate);
        for (int i = 0; i < 21; ++i)
            defs.Add(QStringLiteral("X%1").arg(i), ftFloat);
        defs.Add(QStringLiteral("XSum"), ftFloat);
        defs.Add(QStringLiteral("IsAGA8"), ftBoolean);
        defs.Add(QStringLiteral("IsGERG2004"), ftBoolean);
        old.CreateDataSet();
        old.Append();
        old.FieldByName(QStringLiteral("ConcNo"))->SetAsInteger(4);
        old.FieldByName(QStringLiteral("ConcName"))->SetAsString(QStringLiteral("Nordsee"));
        old.FieldByName(QStringLiteral("X0"))->SetAsFloat(100);
        old.FieldByName(QStringLiteral("XSum"))->SetAsFloat(100);
        old.FieldByName(QStringLiteral("IsAGA8"))->SetAsBoolean(true);
        old.FieldByName(QStringLiteral("IsGERG2004"))->SetAsBoolean(true);
        old.Post();
        old.SaveToFile(File());
    }
    TCDSAGA store;
    TBoxes boxes;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    EXPECT_EQ(store.ConcentrationList(), QStringList{QStringLiteral("Nordsee")});
    const TFieldDefs written = TClientDataSet::ReadFieldDefs(File());
    bool wide = false;
    for (int i = 0; i < written.Count(); ++i)
        if (written.Items(i).Name.compare(QStringLiteral("ConcName"), Qt::CaseInsensitive) == 0)
            wide = written.Items(i).DataType == ftWideString;
    EXPECT_TRUE(wide);
    // The next number follows the stored ones.
    tAGAConcentration c;
    Gas(c, {{AGAMethan, 1}});
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Neu"), &c, false));
    EXPECT_EQ(store.ClientDataSetAGA()->FieldByName(QStringLiteral("ConcNo"))->AsInteger(), 5);
}

TEST_F(AGAStore, StoredCompositionReadsBackAndSurvivesSaving) {
    TCDSAGA store;
    TBoxes boxes;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tAGAConcentration c;
    Gas(c, {{AGAMethan, 0.9}, {AGAEthan, 0.06}, {AGAStickstoff, 0.04}});
    c.SetCType(1);
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Erdgas H"), &c, false));
    EXPECT_TRUE(store.DataChanged());
    ASSERT_TRUE(store.SaveToFile());
    EXPECT_FALSE(store.DataChanged());

    TCDSAGA other;
    ASSERT_TRUE(other.LoadFromFile(fFolder));
    tAGAConcentration read;
    ASSERT_TRUE(other.GetConcentration(QStringLiteral("erdgas h"), &read));
    EXPECT_EQ(read.CType(), 1);
    EXPECT_NEAR(double(read.GetC(AGAMethan)), 0.9, 1e-12);
    EXPECT_NEAR(double(read.GetC(AGAEthan)), 0.06, 1e-12);
    EXPECT_EQ(read.GetC(AGAPropan), 0);
    // A zero fraction is stored as null.
    EXPECT_TRUE(other.ClientDataSetAGA()->FieldByName(QStringLiteral("X4"))->IsNull());
    EXPECT_FALSE(other.GetConcentration(QStringLiteral("Fehlt"), &read));
}

TEST_F(AGAStore, SumCloseTo100AsksToNormaliseAndOtherSumsAreRefused) {
    TCDSAGA store;
    {
        TBoxes ok(mrOk);
        ASSERT_TRUE(store.LoadFromFile(fFolder));
        tAGAConcentration c;
        Gas(c, {{AGAMethan, 0.9999}});
        ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Fast"), &c, false));
        ASSERT_EQ(ok.Shown.size(), 1u);
        EXPECT_EQ(ok.Shown[0].Buttons, mbOKCancel);
        EXPECT_TRUE(ok.Shown[0].Text.contains(
            QStringLiteral("Moechten Sie die Stoffzusammensetzung auf 100% normalisieren?")));
        EXPECT_TRUE(ok.Shown[0].Text.startsWith(
            QStringLiteral("Die Summe der Stoffanteile muss 100% sein, ist aber 99")));
        EXPECT_DOUBLE_EQ(double(store.GetX(AGAMethan)), 100);
    }
    {
        TBoxes cancel(mrCancel);
        tAGAConcentration c;
        Gas(c, {{AGAMethan, 0.9999}});
        EXPECT_FALSE(store.InsertConcentration(QStringLiteral("Abgebrochen"), &c, false));
        EXPECT_EQ(cancel.Shown.size(), 1u);
        tAGAConcentration none;
        EXPECT_FALSE(store.GetConcentration(QStringLiteral("Abgebrochen"), &none));
    }
    {
        TBoxes boxes;
        tAGAConcentration c;
        Gas(c, {{AGAMethan, 0.9}});
        EXPECT_FALSE(store.InsertConcentration(QStringLiteral("Zu wenig"), &c, false));
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0].DlgType, mtError);
        EXPECT_TRUE(boxes.Shown[0].Text.startsWith(
            QStringLiteral("Die Summe der Stoffanteile muss 100% sein, ist aber 90")));
        EXPECT_FALSE(boxes.Shown[0].Text.contains(QStringLiteral("normalisieren")));
    }
    EXPECT_EQ(store.ConcentrationList(), QStringList{QStringLiteral("Fast")});
}

TEST_F(AGAStore, TakenNameProposesNumberedNamesThatFit) {
    TCDSAGA store;
    TBoxes boxes;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tAGAConcentration c;
    Gas(c, {{AGAMethan, 1}});
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Gas"), &c, false));
    EXPECT_FALSE(store.InsertConcentration(QStringLiteral("GAS"), &c, false));
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text,
              QStringLiteral("Ein Stoffgemisch mit dem Namen 'GAS' existiert bereits."));
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Gas"), &c, true));
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Gas"), &c, true));
    const QString longName(30, u'L');
    ASSERT_TRUE(store.InsertConcentration(longName, &c, false));
    ASSERT_TRUE(store.InsertConcentration(longName + QStringLiteral("XYZ"), &c, true));
    EXPECT_EQ(
        store.ConcentrationList(),
        (QStringList{QStringLiteral("Gas"), QStringLiteral("Gas(0)"), QStringLiteral("Gas(1)"),
                     longName, QString(27, u'L') + QStringLiteral("(0)")}));
}

TEST_F(AGAStore, FilterModeListsOnlyCompositionsTheEngineAccepts) {
    TCDSAGA store;
    TBoxes boxes;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tAGAConcentration rich, lean;
    Gas(rich, {{AGAMethan, 0.87}, {AGAPropan, 0.13}});
    Gas(lean, {{AGAMethan, 0.95}, {AGAPropan, 0.05}});
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Propanreich"), &rich, false));
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Mager"), &lean, false));
    EXPECT_FALSE(store.AGA8());
    EXPECT_EQ(store.ConcentrationList().size(), 2);
    store.SetAGA8(true);
    EXPECT_EQ(store.ConcentrationList(), QStringList{QStringLiteral("Mager")});
    store.SetAGA8(false);
    EXPECT_EQ(store.ConcentrationList().size(), 2);
}

TEST_F(AGAStore, NullComponentComparesEqualToAZeroFraction) {
    TCDSAGA store;
    TBoxes boxes;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tAGAConcentration c;
    Gas(c, {{AGAMethan, 0.96}, {AGAStickstoff, 0.04}});
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Gas"), &c, false));
    bool found = false;
    EXPECT_TRUE(store.CheckConcentration(QStringLiteral("Gas"), &c, found));
    EXPECT_TRUE(found);
    tAGAConcentration other;
    Gas(other, {{AGAMethan, 0.95}, {AGAStickstoff, 0.05}});
    EXPECT_FALSE(store.CheckConcentration(QStringLiteral("Gas"), &other, found));
    EXPECT_TRUE(found);
    c.SetCType(2);
    EXPECT_FALSE(store.CheckConcentration(QStringLiteral("Gas"), &c, found));
    EXPECT_FALSE(store.CheckConcentration(QStringLiteral("Fehlt"), &c, found));
    EXPECT_FALSE(found);
}

TEST_F(AGAStore, ProblemJournalIsUnusedWithoutAutomaticSaving) {
    TCDSAGA store;
    store.LoadGERGIssues(fFolder);
    BasicDecl::DoAutoSave = false;
    tAGAConcentration c;
    Gas(c, {{AGAPropan, 1}});
    EXPECT_FALSE(store.CheckGERGIssues(&c, 1, 293.15));
    EXPECT_FALSE(store.CheckGERGIssues(&c, 1, 293.15));
    EXPECT_EQ(store.GERGIssues()->RecordCount(), 0);
    EXPECT_FALSE(store.NoGERGIssues(&c));
}

TEST_F(AGAStore, ProblemJournalBlocksKnownInputsAndRemovesOnlyItsOwnRecords) {
    TCDSAGA store;
    store.LoadGERGIssues(fFolder);
    BasicDecl::DoAutoSave = true;
    tAGAConcentration propane, nitrogen;
    Gas(propane, {{AGAPropan, 1}});
    Gas(nitrogen, {{AGAStickstoff, 1}});
    // An unreturned call leaves its record behind, written at once.
    EXPECT_FALSE(store.CheckGERGIssues(&propane, 1, 293.15));
    EXPECT_TRUE(QFile::exists(fFolder + QStringLiteral("GERGErrors.CDS")));
    EXPECT_TRUE(store.CheckGERGIssues(&propane, 1.05, 500));
    EXPECT_FALSE(store.CheckGERGIssues(&propane, 5, 500));

    // Two nested checks: each removal takes its own record.
    TCDSAGA nested;
    nested.LoadGERGIssues(fDir.path() + QStringLiteral("/"));
    nested.GERGIssues()->EmptyDataSet();
    EXPECT_FALSE(nested.CheckGERGIssues(&propane, 1, 293.15));
    EXPECT_FALSE(nested.CheckGERGIssues(&nitrogen, 2, 300));
    ASSERT_EQ(nested.GERGIssues()->RecordCount(), 2);
    EXPECT_TRUE(nested.NoGERGIssues(&nitrogen));
    ASSERT_EQ(nested.GERGIssues()->RecordCount(), 1);
    nested.GERGIssues()->First();
    EXPECT_DOUBLE_EQ(nested.GERGIssues()->FieldByName(QStringLiteral("X4"))->AsFloat(), 1);
    EXPECT_TRUE(nested.NoGERGIssues(&propane));
    EXPECT_EQ(nested.GERGIssues()->RecordCount(), 0);
    EXPECT_FALSE(nested.NoGERGIssues(&propane));
}

TEST_F(AGAStore, DamagedProblemJournalIsReplacedByAnEmptyOne) {
    {
        QFile f(fFolder + QStringLiteral("GERGErrors.CDS"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kaputt");
    }
    TCDSAGA store;
    store.LoadGERGIssues(fFolder);
    EXPECT_EQ(store.GERGIssues()->RecordCount(), 0);
    EXPECT_NO_THROW(TClientDataSet::ReadFieldDefs(fFolder + QStringLiteral("GERGErrors.CDS")));
}

namespace {

// A sheet of texts; a cell's number is its text read as a number.
TSheetCells Sheet(const std::map<std::pair<int, int>, QString>& Cells) {
    TSheetCells sheet;
    sheet.Text = [Cells](int32_t Row, int32_t Column) {
        const auto it = Cells.find({Row, Column});
        return it == Cells.end() ? QString() : it->second;
    };
    sheet.Number = [Cells](int32_t Row, int32_t Column) -> Extended {
        const auto it = Cells.find({Row, Column});
        bool ok = false;
        const double x = it == Cells.end() ? 0 : it->second.toDouble(&ok);
        return ok ? Extended(x) : MathUtil::NA();
    };
    return sheet;
}

} // namespace

TEST_F(AGAStore, SheetLayoutDecidesTheComponentColumns) {
    TCDSAGA store;
    // Headers in C1 and D1: not a composition sheet.
    store.MergeFromSheet(
        Sheet({{{1, 3}, "Typ"}, {{1, 4}, "Methan"}, {{2, 1}, "A"}, {{2, 4}, "100"}}));
    EXPECT_EQ(store.MergeCDSAGA()->RecordCount(), 0);
    // No name in A2: nothing either.
    store.MergeFromSheet(Sheet({{{1, 4}, "Methan"}, {{3, 1}, "A"}, {{3, 4}, "100"}}));
    EXPECT_EQ(store.MergeCDSAGA()->RecordCount(), 0);

    // D1 holds text: the components start at D.
    store.MergeFromSheet(Sheet({{{1, 4}, "Methan"},
                                {{2, 1}, "Gas D"},
                                {{2, 4}, "90"},
                                {{2, 5}, "10"},
                                {{3, 1}, "Gas D2"},
                                {{3, 4}, "100"}}));
    ASSERT_EQ(store.MergeCDSAGA()->RecordCount(), 2);
    store.MergeCDSAGA()->First();
    EXPECT_EQ(store.MergeCDSAGA()->FieldByName("ConcNo")->AsInteger(), 1);
    EXPECT_DOUBLE_EQ(store.MergeCDSAGA()->FieldByName("X0")->AsFloat(), 90);
    EXPECT_DOUBLE_EQ(store.MergeCDSAGA()->FieldByName("X1")->AsFloat(), 10);
    EXPECT_TRUE(store.MergeCDSAGA()->FieldByName("X2")->IsNull());

    // D1 empty: from E on; an empty name cell ends the rows.
    store.MergeFromSheet(Sheet({{{1, 3}, "Typ"},
                                {{2, 1}, "Gas E"},
                                {{2, 4}, "999"},
                                {{2, 5}, "100"},
                                {{4, 1}, "Nach der Luecke"},
                                {{4, 5}, "100"}}));
    ASSERT_EQ(store.MergeCDSAGA()->RecordCount(), 1);
    store.MergeCDSAGA()->First();
    EXPECT_EQ(store.MergeCDSAGA()->FieldByName("ConcName")->AsString(), QStringLiteral("Gas E"));
    EXPECT_DOUBLE_EQ(store.MergeCDSAGA()->FieldByName("X0")->AsFloat(), 100);
}

TEST_F(AGAStore, MergeAddsOnlyNewNamesAndReportsTheCount) {
    TCDSAGA store;
    TBoxes boxes;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tAGAConcentration c;
    Gas(c, {{AGAMethan, 1}});
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Alt"), &c, false));
    store.SetAGA8(true);
    store.MergeFromSheet(Sheet({{{1, 4}, "Methan"},
                                {{2, 1}, "ALT"},
                                {{2, 4}, "100"},
                                {{3, 1}, "Propanreich"},
                                {{3, 4}, "87"},
                                {{3, 8}, "13"},
                                {{4, 1}, "Methan"},
                                {{4, 4}, "100"}}));
    ASSERT_TRUE(store.Merge());
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text,
              QStringLiteral("Die Stoffgemische wurden erfolgreich importiert.\rEs wurden 2 "
                             "Stoffgemische hinzugefuegt."));
    // Back in AGA8 mode: the propane-rich gas is stored but not listed.
    EXPECT_TRUE(store.AGA8());
    EXPECT_EQ(store.ConcentrationList(),
              (QStringList{QStringLiteral("Alt"), QStringLiteral("Methan")}));
    store.SetAGA8(false);
    EXPECT_EQ(store.ConcentrationList().size(), 3);

    // A sum far from 100 stops the merge with an error; earlier records stay.
    boxes.Shown.clear();
    store.MergeFromSheet(Sheet({{{1, 4}, "Methan"},
                                {{2, 1}, "Gut"},
                                {{2, 4}, "100"},
                                {{3, 1}, "Schlecht"},
                                {{3, 4}, "50"}}));
    EXPECT_FALSE(store.Merge());
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_TRUE(boxes.Shown[1].Text.startsWith(
        QStringLiteral("Ein Fehler beim Import der Stoffgemische ist aufgetreten:")));
    EXPECT_EQ(store.ConcentrationList().size(), 4);
}

// ---- reconciling, copying and moving -----------------------------------------------

namespace {

// Answers every box through Answer and keeps what it showed.
class TScriptedBoxes {
public:
    explicit TScriptedBoxes(std::function<TModalResult(YRKComCtrls::TMessageDlgContent&)> Answer)
        : fAnswer(std::move(Answer)) {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Shown.push_back(Content);
            return fAnswer(Content);
        });
    }
    ~TScriptedBoxes() { YRKComCtrls::SetMessageDlgHook({}); }
    TScriptedBoxes(const TScriptedBoxes&) = delete;
    TScriptedBoxes& operator=(const TScriptedBoxes&) = delete;
    std::vector<YRKComCtrls::TMessageDlgContent> Shown;

private:
    std::function<TModalResult(YRKComCtrls::TMessageDlgContent&)> fAnswer;
};

// The choice box answered with OK and Choice, every other box with Other.
std::function<TModalResult(YRKComCtrls::TMessageDlgContent&)> Choose(int32_t Choice,
                                                                     TModalResult Other = mrOk) {
    return [Choice, Other](YRKComCtrls::TMessageDlgContent& Content) -> TModalResult {
        if (!Content.HasChoices) return Other;
        Content.ChoiceIndex = Choice;
        return mrOk;
    };
}

// Answers the name dialog and keeps what it was asked.
class TNames {
public:
    explicit TNames(std::function<bool(QString&)> Answer) : fAnswer(std::move(Answer)) {
        dmAGADialogs::SetNameDialogHook([this](const QString& Caption, QString& Name) {
            Captions.push_back(Caption);
            Proposed.push_back(Name);
            return fAnswer(Name);
        });
    }
    ~TNames() { dmAGADialogs::SetNameDialogHook({}); }
    TNames(const TNames&) = delete;
    TNames& operator=(const TNames&) = delete;
    std::vector<QString> Captions;
    std::vector<QString> Proposed;

private:
    std::function<bool(QString&)> fAnswer;
};

int Count(TCDSAGA& Store, const QString& Name) {
    TClientDataSet* table = Store.ClientDataSetAGA();
    const bool filtered = table->Filtered();
    table->SetFiltered(false);
    int n = 0;
    for (table->First(); !table->Eof(); table->Next())
        if (table->FieldByName(QStringLiteral("ConcName"))->AsString() == Name) ++n;
    table->SetFiltered(filtered);
    return n;
}

} // namespace

TEST_F(AGAStore, DifferingRecordOffersThreeWaysOfReconciling) {
    TCDSAGA store;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tAGAConcentration stored, calc;
    Gas(stored, {{AGAMethan, 0.96}, {AGAStickstoff, 0.04}});
    Gas(calc, {{AGAMethan, 0.95}, {AGAStickstoff, 0.05}});
    {
        TBoxes quiet;
        ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Gas"), &stored, false));
    }
    bool cancel = true;
    QString name = QStringLiteral("Gas");
    {
        // A new record under a free name (no name dialog can be shown here).
        TScriptedBoxes boxes(Choose(0));
        EXPECT_TRUE(store.MergeConcentrations(name, &calc, cancel));
        EXPECT_FALSE(cancel);
        EXPECT_EQ(name, QStringLiteral("Gas(0)"));
        ASSERT_EQ(boxes.Shown.size(), 1u);
        const auto& box = boxes.Shown[0];
        EXPECT_EQ(box.DlgType, mtConfirmation);
        EXPECT_EQ(box.Buttons, mbOKCancel);
        EXPECT_EQ(box.Text, QStringLiteral("Die Stoffzusammensetzung Gas Ihrer Berechnung stimmt "
                                           "nicht mit der Zusammensetzung aus der Datenbank "
                                           "ueberein..\r\rSie koennen entweder..."));
        EXPECT_EQ(box.ChoiceIndex, 0);
        ASSERT_EQ(box.Choices.size(), 3);
        EXPECT_EQ(box.Choices[2], QStringLiteral("das Stoffgemisch der Berechnung mit den Werten "
                                                 "der Datenbank ueberschreiben."));
        bool found = false;
        EXPECT_TRUE(store.CheckConcentration(QStringLiteral("Gas(0)"), &calc, found));
    }
    {
        // The stored values into the calculation.
        tAGAConcentration other;
        Gas(other, {{AGAMethan, 0.9}, {AGAEthan, 0.1}});
        name = QStringLiteral("gas");
        TScriptedBoxes boxes(Choose(2));
        EXPECT_TRUE(store.MergeConcentrations(name, &other, cancel));
        EXPECT_FALSE(cancel);
        EXPECT_NEAR(double(other.GetC(AGAMethan)), 0.96, 1e-12);
        EXPECT_EQ(other.GetC(AGAEthan), 0);
        EXPECT_EQ(store.ConcentrationList().size(), 2);
    }
    {
        // The stored record overwritten: still one record of the name.
        name = QStringLiteral("Gas");
        TScriptedBoxes boxes(Choose(1));
        EXPECT_TRUE(store.MergeConcentrations(name, &calc, cancel));
        EXPECT_FALSE(cancel);
        EXPECT_EQ(name, QStringLiteral("Gas"));
        EXPECT_EQ(Count(store, QStringLiteral("Gas")), 1);
        bool found = false;
        EXPECT_TRUE(store.CheckConcentration(QStringLiteral("Gas"), &calc, found));
    }
    {
        // Equal now: nothing to ask. Cancelled: the record stays.
        TScriptedBoxes boxes(Choose(0, mrCancel));
        EXPECT_TRUE(store.MergeConcentrations(name, &calc, cancel));
        EXPECT_TRUE(boxes.Shown.empty());
        tAGAConcentration other;
        Gas(other, {{AGAMethan, 1}});
        YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrCancel; });
        EXPECT_TRUE(store.MergeConcentrations(name, &other, cancel));
        EXPECT_TRUE(cancel);
        EXPECT_EQ(store.ConcentrationList().size(), 2);
        name = QStringLiteral("Fehlt");
        EXPECT_FALSE(store.MergeConcentrations(name, &other, cancel));
        EXPECT_FALSE(cancel);
    }
}

TEST_F(AGAStore, OverwriteRefusedByTheSumCheckKeepsTheStoredRecord) {
    TCDSAGA store;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tAGAConcentration stored, calc;
    Gas(stored, {{AGAMethan, 1}});
    Gas(calc, {{AGAMethan, 0.9999}});
    {
        TBoxes quiet;
        ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Gas"), &stored, false));
    }
    // Overwrite chosen, normalising declined.
    TScriptedBoxes boxes(Choose(1, mrCancel));
    QString name = QStringLiteral("Gas");
    bool cancel = false;
    EXPECT_TRUE(store.MergeConcentrations(name, &calc, cancel));
    EXPECT_TRUE(cancel);
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(Count(store, QStringLiteral("Gas")), 1);
    bool found = false;
    EXPECT_TRUE(store.CheckConcentration(QStringLiteral("Gas"), &stored, found));
}

TEST_F(AGAStore, AutomationServerStoresADifferingCompositionUnderAFreeNameUnasked) {
    TCDSAGA store;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tAGAConcentration stored, calc;
    Gas(stored, {{AGAMethan, 1}});
    Gas(calc, {{AGAMethan, 0.5}, {AGAEthan, 0.5}});
    TBoxes boxes;
    TNames names([](QString&) { return true; });
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Gas"), &stored, false));
    UCheckComServer::CheckComServer().SetIsCOMServer(true);
    QString name = QStringLiteral("Gas");
    bool cancel = true;
    const bool found = store.MergeConcentrations(name, &calc, cancel);
    UCheckComServer::CheckComServer().SetIsCOMServer(false);
    EXPECT_TRUE(found);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(name, QStringLiteral("Gas(0)"));
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_TRUE(names.Proposed.empty());
}

TEST_F(AGAStore, NameDialogShowsTheFreeNameAndTakesTheUsersChoice) {
    TCDSAGA store;
    TBoxes boxes;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tAGAConcentration c;
    Gas(c, {{AGAMethan, 1}});
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Gas"), &c, false));
    {
        // A taken name is asked again; then the user's name is stored.
        int calls = 0;
        TNames names([&calls](QString& Name) {
            Name = ++calls == 1 ? QStringLiteral("GAS") : QStringLiteral("Mein Gas");
            return true;
        });
        ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Gas"), &c, true));
        ASSERT_EQ(names.Proposed.size(), 2u);
        EXPECT_EQ(names.Captions[0], QStringLiteral("Neues Stoffgemisch"));
        EXPECT_EQ(names.Proposed[0], QStringLiteral("Gas(0)"));
        EXPECT_EQ(names.Proposed[1], QStringLiteral("GAS(0)"));
    }
    {
        // Cancelled: the proposal is taken.
        TNames names([](QString& Name) {
            Name = QStringLiteral("verworfen");
            return false;
        });
        ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Gas"), &c, true));
    }
    EXPECT_EQ(
        store.ConcentrationList(),
        (QStringList{QStringLiteral("Gas"), QStringLiteral("Mein Gas"), QStringLiteral("Gas(0)")}));
}

TEST_F(AGAStore, CopyStoresTheCurrentRecordAgainAsACopy) {
    TCDSAGA store;
    TBoxes boxes;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    EXPECT_FALSE(store.CopyConcentration());
    tAGAConcentration c;
    Gas(c, {{AGAMethan, 0.8}, {AGAEthan, 0.2}});
    c.SetCType(3);
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Erdgas"), &c, false));
    ASSERT_TRUE(store.CopyConcentration());
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Erdgas"), &c, true));
    // The current record is the last one stored.
    ASSERT_TRUE(store.CopyConcentration());
    EXPECT_EQ(store.ConcentrationList(),
              (QStringList{QStringLiteral("Erdgas"), QStringLiteral("Kopie von Erdgas"),
                           QStringLiteral("Erdgas(0)"), QStringLiteral("Kopie von Erdgas(0)")}));
    bool found = false;
    EXPECT_TRUE(store.CheckConcentration(QStringLiteral("Kopie von Erdgas"), &c, found));
}

TEST_F(AGAStore, ReadingANameOutsideTheFilterReadsThatRecord) {
    TCDSAGA store;
    TBoxes boxes;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tAGAConcentration lean, rich;
    Gas(lean, {{AGAMethan, 1}});
    Gas(rich, {{AGAMethan, 0.8}, {AGAPropan, 0.2}});
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Mager"), &lean, false));
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Reich"), &rich, false));
    store.SetAGA8(true);
    tAGAConcentration read;
    ASSERT_TRUE(store.GetConcentration(QStringLiteral("Reich"), &read));
    EXPECT_NEAR(double(read.GetC(AGAPropan)), 0.2, 1e-12);
    bool found = false;
    EXPECT_TRUE(store.CheckConcentration(QStringLiteral("Reich"), &rich, found));
    EXPECT_FALSE(store.CheckConcentration(QStringLiteral("Reich"), &lean, found));
    EXPECT_TRUE(found);
}

TEST_F(AGAStore, ComponentFieldsRefuseValuesAboveTheirMaximum) {
    TCDSAGA store;
    TBoxes boxes;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tAGAConcentration c;
    Gas(c, {{AGAMethan, 1}});
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Gas"), &c, false));
    EXPECT_DOUBLE_EQ(double(store.MaxValue(AGAPropan)), 100);
    EXPECT_NO_THROW(store.SetX(AGAPropan, 13));
    EXPECT_THROW(store.SetX(AGAPropan, 100.5), EDatabaseError);
    store.ClientDataSetAGA()->Cancel();
    store.SetAGA8(true);
    EXPECT_DOUBLE_EQ(double(store.MaxValue(AGAPropan)), 12);
    EXPECT_DOUBLE_EQ(double(store.MaxValue(AGAArgon)), 1);
    EXPECT_NO_THROW(store.SetX(AGAPropan, 12));
    EXPECT_THROW(store.SetX(AGAPropan, 13), EDatabaseError);
    // The refused value leaves the field as it was.
    EXPECT_DOUBLE_EQ(double(store.GetX(AGAPropan)), 12);
}

TEST_F(AGAStore, FloatFieldsTakeOnlyTheCharactersOfANumber) {
    TCDSAGA store;
    for (const QChar ch : QStringLiteral("+-0123456789Ee."))
        EXPECT_TRUE(store.IsValidChar(QStringLiteral("X3"), ch)) << int(ch.unicode());
    EXPECT_FALSE(store.IsValidChar(QStringLiteral("X3"), u'a'));
    EXPECT_FALSE(store.IsValidChar(QStringLiteral("p"), u','));
    EXPECT_TRUE(store.IsValidChar(QStringLiteral("ConcName"), u'a'));
    const QChar saved = Rtl::FormatSettings().DecimalSeparator;
    Rtl::FormatSettings().DecimalSeparator = u',';
    store.InitFloatFields();
    Rtl::FormatSettings().DecimalSeparator = saved;
    EXPECT_TRUE(store.IsValidChar(QStringLiteral("XSum"), u','));
    EXPECT_FALSE(store.IsValidChar(QStringLiteral("XSum"), u'.'));
}

TEST_F(AGAStore, FieldsShowTheComponentNamesAndTheCalculatedCaptions) {
    TCDSAGA store;
    EXPECT_FALSE(store.DisplayLabel(QStringLiteral("X0")).isEmpty());
    EXPECT_EQ(store.DisplayLabel(QStringLiteral("X0")), store.GetComponentName(AGAMethan));
    EXPECT_EQ(store.DisplayLabel(QStringLiteral("x20")), store.GetComponentName(AGAArgon));
    EXPECT_NE(store.DisplayLabel(QStringLiteral("X0")), store.DisplayLabel(QStringLiteral("X1")));
    EXPECT_EQ(store.DisplayLabel(QStringLiteral("XSum")), QStringLiteral("Summe"));
    EXPECT_EQ(store.DisplayLabel(QStringLiteral("IsAGA8")), QStringLiteral("AGA8"));
    EXPECT_EQ(store.DisplayLabel(QStringLiteral("IsGERG2004")), QStringLiteral("GERG"));
    EXPECT_EQ(store.DisplayLabel(QStringLiteral("ConcName")), QStringLiteral("ConcName"));
}

TEST_F(AGAStore, MergingAnotherStoreFileAddsItsNewCompositions) {
    const QString otherFolder = fFolder + QStringLiteral("anderer/");
    ASSERT_TRUE(QDir().mkpath(otherFolder));
    TBoxes boxes;
    {
        TCDSAGA other;
        ASSERT_TRUE(other.LoadFromFile(otherFolder));
        tAGAConcentration a, b;
        Gas(a, {{AGAMethan, 1}});
        Gas(b, {{AGAMethan, 0.5}, {AGAEthan, 0.5}});
        ASSERT_TRUE(other.InsertConcentration(QStringLiteral("Gas"), &a, false));
        ASSERT_TRUE(other.InsertConcentration(QStringLiteral("Neu"), &b, false));
        ASSERT_TRUE(other.SaveToFile());
    }
    TCDSAGA store;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tAGAConcentration c;
    Gas(c, {{AGAMethan, 1}});
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("GAS"), &c, false));
    boxes.Shown.clear();

    std::vector<TAGAFileDialog> asked;
    dmAGADialogs::SetFileDialogHook([&](TAGAFileDialog& Dialog) {
        asked.push_back(Dialog);
        return false;
    });
    EXPECT_FALSE(store.AGAMerge());
    EXPECT_TRUE(boxes.Shown.empty());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].Title.isEmpty());
    EXPECT_EQ(asked[0].FileName, QStringLiteral("AGA.CDS"));
    EXPECT_EQ(asked[0].Filter, QStringLiteral("ClientDataSet|*.cds"));

    dmAGADialogs::SetFileDialogHook([&](TAGAFileDialog& Dialog) {
        Dialog.FileName = otherFolder + QStringLiteral("AGA.CDS");
        return true;
    });
    EXPECT_TRUE(store.AGAMerge());
    dmAGADialogs::SetFileDialogHook({});
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_TRUE(
        boxes.Shown[0].Text.endsWith(QStringLiteral("Es wurden 1 Stoffgemische hinzugefuegt.")));
    EXPECT_EQ(store.ConcentrationList(),
              (QStringList{QStringLiteral("GAS"), QStringLiteral("Neu")}));

    // A file that is no store is reported; nothing is added.
    boxes.Shown.clear();
    EXPECT_FALSE(store.MergeCDSFromFile(File() + QStringLiteral(".fehlt")));
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].DlgType, mtError);
    EXPECT_EQ(store.MergeCDSAGA()->RecordCount(), 0);
}

namespace {

// The public store in a folder of the test, the private one in the test
// program's own settings folder; both files removed again afterwards.
class AGAStores : public AGAStore {
protected:
    void SetUp() override {
        AGAStore::SetUp();
        fSavedPath = UMainOptions::MainOptions()->PublicTemplatePath();
        UMainOptions::MainOptions()->SetPublicTemplatePath(fFolder);
        fPrivate = UMainOptions::MainOptions()->GetPrivateTemplatePath();
        ASSERT_FALSE(fPrivate.isEmpty());
        ASSERT_TRUE(fPrivate.startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));
        ASSERT_TRUE(QDir().mkpath(fPrivate));
        RemovePrivate();
        TFilePermissions rights;
        rights.Init(fPrivate);
        UMainOptions::MainOptions()->PermissionsPrivate() = rights;
    }
    void TearDown() override {
        RemovePrivate();
        UMainOptions::MainOptions()->SetPublicTemplatePath(fSavedPath);
        AGAStore::TearDown();
    }
    void RemovePrivate() {
        QFile::remove(fPrivate + QStringLiteral("AGA.CDS"));
        QFile::remove(fPrivate + QStringLiteral("GERGErrors.CDS"));
    }
    // The names of a store file as another store reads them.
    QStringList NamesIn(const QString& Folder) {
        TCDSAGA reader;
        EXPECT_TRUE(reader.LoadFromFile(Folder));
        return reader.ConcentrationList();
    }

    QString fSavedPath;
    QString fPrivate;
};

} // namespace

TEST_F(AGAStores, StartLoadsThePublicStoreOrElseThePrivateOne) {
    TBoxes boxes;
    {
        TCDSAGA store;
        TCDSAGA* before = dmAGA::SetCDSAGA(&store);
        dmAGA::Initialize();
        dmAGA::SetCDSAGA(before == &store ? nullptr : before);
        EXPECT_FALSE(store.PrivateStored());
        EXPECT_EQ(store.DBPath(), fFolder);
        EXPECT_TRUE(QFile::exists(File()));
    }
    {
        // The public folder may not be read.
        UMainOptions::MainOptions()->PermissionsPublic() = TFilePermissions();
        TCDSAGA store;
        TCDSAGA* before = dmAGA::SetCDSAGA(&store);
        dmAGA::Initialize();
        dmAGA::SetCDSAGA(before == &store ? nullptr : before);
        EXPECT_TRUE(store.PrivateStored());
        EXPECT_EQ(store.DBPath(), fPrivate);
        EXPECT_TRUE(QFile::exists(fPrivate + QStringLiteral("AGA.CDS")));
    }
    EXPECT_TRUE(boxes.Shown.empty());
}

TEST_F(AGAStores, ADamagedPublicStoreAtStartGivesThePrivateOne) {
    {
        QFile f(File());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein Datenpaket");
    }
    TBoxes boxes;
    TCDSAGA store;
    TCDSAGA* before = dmAGA::SetCDSAGA(&store);
    dmAGA::Initialize();
    dmAGA::SetCDSAGA(before == &store ? nullptr : before);
    EXPECT_TRUE(store.PrivateStored());
    EXPECT_EQ(store.DBPath(), fPrivate);
    EXPECT_EQ(ReadAll(File()), QByteArray("kein Datenpaket"));
}

TEST_F(AGAStores, CompareStoresANewCompositionInThePublicStoreWhenItMayBeWritten) {
    TBoxes boxes;
    TCDSAGA store;
    store.SetPrivateStored(true);
    tAGAConcentration c;
    Gas(c, {{AGAMethan, 1}});
    QString name = QStringLiteral("Neu");
    bool cancel = true;
    store.CompareConcentrations(name, &c, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_FALSE(store.PrivateStored());
    EXPECT_EQ(store.ConcentrationList(), QStringList{QStringLiteral("Neu")});
    ASSERT_TRUE(store.SaveToFile());
    EXPECT_EQ(NamesIn(fFolder), QStringList{QStringLiteral("Neu")});
    EXPECT_TRUE(NamesIn(fPrivate).isEmpty());

    // An empty name does nothing.
    QString empty;
    store.CompareConcentrations(empty, &c, cancel);
    EXPECT_EQ(store.ConcentrationList().size(), 1);
    EXPECT_TRUE(boxes.Shown.empty());
}

TEST_F(AGAStores, CompareFindsTheCompositionInThePrivateStore) {
    TBoxes boxes;
    tAGAConcentration c;
    Gas(c, {{AGAMethan, 1}});
    {
        TCDSAGA own;
        ASSERT_TRUE(own.LoadFromFile(fPrivate));
        ASSERT_TRUE(own.InsertConcentration(QStringLiteral("Privat"), &c, false));
        ASSERT_TRUE(own.SaveToFile());
    }
    TCDSAGA store;
    store.SetPrivateStored(false);
    QString name = QStringLiteral("privat");
    bool cancel = true;
    store.CompareConcentrations(name, &c, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(store.PrivateStored());
    EXPECT_EQ(store.ConcentrationList(), QStringList{QStringLiteral("Privat")});
    EXPECT_TRUE(NamesIn(fFolder).isEmpty());
    EXPECT_TRUE(boxes.Shown.empty());
}

TEST_F(AGAStores, CompareStoresInThePrivateStoreWhenThePublicIsReadOnly) {
    TBoxes boxes;
    TFilePermissions readOnly;
    readOnly.CanReadDir = readOnly.CanRead = true;
    UMainOptions::MainOptions()->PermissionsPublic() = readOnly;
    TCDSAGA store;
    store.SetPrivateStored(false);
    tAGAConcentration c;
    Gas(c, {{AGAMethan, 1}});
    QString name = QStringLiteral("Neu");
    bool cancel = true;
    store.CompareConcentrations(name, &c, cancel);
    EXPECT_TRUE(store.PrivateStored());
    EXPECT_EQ(store.ConcentrationList(), QStringList{QStringLiteral("Neu")});
}

TEST_F(AGAStores, SwitchingStoresKeepsWhatWasStoredBefore) {
    TBoxes boxes;
    TCDSAGA store;
    store.SetPrivateStored(false);
    tAGAConcentration c;
    Gas(c, {{AGAMethan, 1}});
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Ungespeichert"), &c, false));
    store.SetPrivateStored(true);
    store.SetPrivateStored(false);
    EXPECT_EQ(store.ConcentrationList(), QStringList{QStringLiteral("Ungespeichert")});
}

TEST_F(AGAStores, MoveTakesTheRecordIntoTheOtherStoreAndOutOfTheSource) {
    TBoxes quiet;
    tAGAConcentration gas, other;
    Gas(gas, {{AGAMethan, 1}});
    Gas(other, {{AGAMethan, 0.5}, {AGAEthan, 0.5}});
    TCDSAGA store;
    store.SetPrivateStored(true);
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Gas"), &gas, false));
    ASSERT_TRUE(store.MoveConcentration());
    EXPECT_TRUE(store.PrivateStored());
    EXPECT_TRUE(store.ConcentrationList().isEmpty());
    EXPECT_TRUE(NamesIn(fPrivate).isEmpty());
    EXPECT_EQ(NamesIn(fFolder), QStringList{QStringLiteral("Gas")});
    EXPECT_FALSE(store.MoveConcentration());
}

TEST_F(AGAStores, MoveUnderAFreeNameRemovesTheMovedRecordOnly) {
    tAGAConcentration gas, other;
    Gas(gas, {{AGAMethan, 1}});
    Gas(other, {{AGAMethan, 0.5}, {AGAEthan, 0.5}});
    {
        TBoxes quiet;
        TCDSAGA target;
        ASSERT_TRUE(target.LoadFromFile(fFolder));
        ASSERT_TRUE(target.InsertConcentration(QStringLiteral("Gas"), &other, false));
        ASSERT_TRUE(target.SaveToFile());
    }
    TCDSAGA store;
    {
        TBoxes quiet;
        store.SetPrivateStored(true);
        // A record under the name the move will end with, and the one to move.
        ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Gas(0)"), &other, false));
        ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Gas"), &gas, false));
    }
    TScriptedBoxes boxes(Choose(0));
    ASSERT_TRUE(store.MoveConcentration());
    EXPECT_EQ(store.ConcentrationList(), QStringList{QStringLiteral("Gas(0)")});
    EXPECT_EQ(NamesIn(fFolder), (QStringList{QStringLiteral("Gas"), QStringLiteral("Gas(0)")}));
    EXPECT_EQ(NamesIn(fPrivate), QStringList{QStringLiteral("Gas(0)")});
}

TEST_F(AGAStores, CancelledMoveLeavesBothStoresAsTheyWere) {
    tAGAConcentration gas, other;
    Gas(gas, {{AGAMethan, 1}});
    Gas(other, {{AGAMethan, 0.5}, {AGAEthan, 0.5}});
    {
        TBoxes quiet;
        TCDSAGA target;
        ASSERT_TRUE(target.LoadFromFile(fFolder));
        ASSERT_TRUE(target.InsertConcentration(QStringLiteral("Gas"), &other, false));
        ASSERT_TRUE(target.SaveToFile());
    }
    TCDSAGA store;
    {
        TBoxes quiet;
        store.SetPrivateStored(true);
        ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Gas"), &gas, false));
    }
    TBoxes cancel(mrCancel);
    EXPECT_FALSE(store.MoveConcentration());
    EXPECT_TRUE(store.PrivateStored());
    EXPECT_EQ(store.ConcentrationList(), QStringList{QStringLiteral("Gas")});
    EXPECT_EQ(NamesIn(fFolder), QStringList{QStringLiteral("Gas")});
}
TEST_F(AGAStore, EachNameReadsItsOwnRecordAmongSeveral) {
    TCDSAGA store;
    TBoxes boxes;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tAGAConcentration a, b, propane;
    Gas(a, {{AGAMethan, 0.9}, {AGAEthan, 0.1}});
    Gas(b, {{AGAMethan, 0.8}, {AGAEthan, 0.2}});
    // Outside the AGA8 limits: hidden in AGA8 mode, yet found by its name.
    Gas(propane, {{AGAMethan, 0.87}, {AGAPropan, 0.13}});
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("A"), &a, false));
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("B"), &b, false));
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("P"), &propane, false));
    store.SetAGA8(true);
    ASSERT_FALSE(store.ConcentrationList().contains(QStringLiteral("P")));

    tAGAConcentration read;
    ASSERT_TRUE(store.GetConcentration(QStringLiteral("B"), &read));
    EXPECT_NEAR(double(read.GetC(AGAMethan)), 0.8, 1e-12);
    ASSERT_TRUE(store.GetConcentration(QStringLiteral("P"), &read));
    EXPECT_NEAR(double(read.GetC(AGAPropan)), 0.13, 1e-12);
    bool found = false;
    EXPECT_TRUE(store.CheckConcentration(QStringLiteral("B"), &b, found));
    EXPECT_FALSE(store.CheckConcentration(QStringLiteral("A"), &b, found));
    EXPECT_TRUE(found);
}

TEST_F(AGAStore, DifferingCompositionIsReconciledByTheUsersChoice) {
    struct Case {
        const char* Name;
        TModalResult Answer;
        int32_t Choice;
        bool Cancel;
        const char* Result;
        double StoredMethane;
        double CalculationMethane;
    };
    const Case cases[] = {
        {"cancel", mrCancel, 0, true, "Nordsee", 0.9, 0.7},
        {"new record", mrOk, 0, false, "Nordsee(0)", 0.7, 0.7},
        {"overwrite the record", mrOk, 1, false, "Nordsee", 0.7, 0.7},
        {"take the record", mrOk, 2, false, "Nordsee", 0.9, 0.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(fFolder + QStringLiteral("AGA.CDS"));
        TCDSAGA store;
        ASSERT_TRUE(store.LoadFromFile(fFolder));
        tAGAConcentration stored, calculation;
        Gas(stored, {{AGAMethan, 0.9}, {AGAEthan, 0.1}});
        Gas(calculation, {{AGAMethan, 0.7}, {AGAEthan, 0.3}});
        ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Nordsee"), &stored, false));

        std::vector<YRKComCtrls::TMessageDlgContent> shown;
        YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
            shown.push_back(Content);
            Content.ChoiceIndex = c.Choice;
            return c.Answer;
        });
        QString name = QStringLiteral("Nordsee");
        bool cancel = false;
        const bool result = store.MergeConcentrations(name, &calculation, cancel);
        YRKComCtrls::SetMessageDlgHook({});

        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].DlgType, mtConfirmation);
        EXPECT_EQ(shown[0].Choices.size(), 3);
        EXPECT_EQ(shown[0].ChoiceIndex, 0);
        EXPECT_TRUE(shown[0].Text.startsWith(QStringLiteral(
            "Die Stoffzusammensetzung Nordsee Ihrer Berechnung stimmt nicht mit der")));
        EXPECT_EQ(cancel, c.Cancel);
        EXPECT_TRUE(result);
        EXPECT_EQ(name, QString::fromLatin1(c.Result));
        tAGAConcentration read;
        ASSERT_TRUE(store.GetConcentration(name, &read));
        EXPECT_NEAR(double(read.GetC(AGAMethan)), c.StoredMethane, 1e-12);
        EXPECT_NEAR(double(calculation.GetC(AGAMethan)), c.CalculationMethane, 1e-12);
    }

    // An equal composition and an unknown name ask nothing.
    TBoxes boxes;
    TCDSAGA store;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tAGAConcentration same;
    Gas(same, {{AGAMethan, 0.9}, {AGAEthan, 0.1}});
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Nordsee"), &same, false));
    QString name = QStringLiteral("nordsee");
    bool cancel = true;
    EXPECT_TRUE(store.MergeConcentrations(name, &same, cancel));
    EXPECT_FALSE(cancel);
    name = QStringLiteral("Fehlt");
    EXPECT_FALSE(store.MergeConcentrations(name, &same, cancel));
    EXPECT_TRUE(boxes.Shown.empty());
}

// The real-gas factors of the pure components at the two normal states carry
// every digit of their table: a mixture's volume fraction moves with them.
TEST(AGARealGasFactors, CarryAllDigitsOfTheTable) {
    const long double z0[] = {0.997613277L, 0.999543528L, 0.993260907L, 0.990054414L,
                              0.978755958L, 0.959109933L, 0.964461643L, 0.918L,
                              0.937L,       0.892L,       0.83L,        0.742L,
                              0.613L,       0.434L,       1.000612714L, 0.999031573L,
                              0.999335908L, 0.93L,        0.9898884L,   1.000514322L,
                              0.999055771L};
    const long double z60[] = {0.998032084L, 0.99971488L,  0.994388319L, 0.99160705L,
                               0.982169248L, 0.966388755L, 0.970536722L, 0.937703633L,
                               0.948407367L, 0.9137777L,   0.8673332L,   0.804222L,
                               0.713592233L, 0.589555L,    1.000595531L, 0.999244243L,
                               0.999537822L, 0.9455555L,   0.991532233L, 1.000483118L,
                               0.999260723L};
    for (int i = 0; i <= int(AGAArgon); ++i) {
        const auto item = tAGAItems(i);
        EXPECT_EQ(double(cAGA8Z0C[item]), double(z0[i])) << i;
        EXPECT_EQ(double(cAGA8Z60F[item]), double(z60[i])) << i;
    }
}

// A store that was given no folder writes nothing, and never into the
// current folder (a test run left its stores in the source tree that way).
TEST(CompositionStoresWithoutFolder, WriteNothingIntoTheCurrentFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
    {
        TCDSAGA store;
        tAGAConcentration gas;
        Gas(gas, {{AGAMethan, 0.9}, {AGAEthan, 0.1}});
        store.InsertConcentration(QStringLiteral("Ohne Ordner"), &gas, false);
        EXPECT_FALSE(store.SaveToFile(QString()));
        store.SaveToFile();
    }
    {
        TCDSMixture mixtures(false);
        EXPECT_FALSE(mixtures.SaveToFile(QString()));
        mixtures.SaveToFile();
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty())
        << QDir(dir.path()).entryList(QDir::Files).join(u' ').toStdString();
}

} // namespace dmAGATest
