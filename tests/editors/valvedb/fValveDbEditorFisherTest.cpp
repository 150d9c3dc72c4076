// The editor's link to the valve maker's product database: the size
// and product-line lookups, the recorded reference pairs, the linking run in
// both modes, the viewer of a valve's maker data and the dialogs on display.
#include "tests/XvfbDisplay.h"
#include "tests/editors/valvedb/FisherDbFixture.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/FloatFormat.h"
#include "editors/ValveDbEditor/fFisherProductLine.h"
#include "editors/ValveDbEditor/fFisherValveDB.h"
#include "editors/ValveDbEditor/fNewValveSize.h"
#include "tests/TestWait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <cmath>

namespace {

const double cF = double(dmValveDB::cCvFactor);

class ValveDbFisherTest : public FisherDbTest {
protected:
    // The dialogs of a run: the product-line choice is confirmed, "Valve
    // Size" gets Inches (Cancel without), the mapping question and the
    // selection window get their answers.
    void AnswerDialogs() {
        Form->OnDialog = [this](QDialog& D) -> int {
            if (auto* size = qobject_cast<TFormNewValveSize*>(&D)) {
                SizeQuestions << size->SizeName();
                if (MathUtil::IsNA(Inches)) return mrCancel;
                size->SetSizeValue(Inches);
                return mrOk;
            }
            if (auto* select = qobject_cast<TFormSelectProductLine*>(&D)) {
                if (OnSelect) OnSelect(*select);
                return mrOk;
            }
            if (auto* mapping = qobject_cast<TFormNewProductLine*>(&D)) {
                MappingQuestions << mapping->Productline();
                if (MapTo.isEmpty()) return mrCancel;
                mapping->SetSeries(MapTo);
                return mrOk;
            }
            if (auto* window = qobject_cast<TFormControlValveDataBaseAdv*>(&D)) {
                Candidates.push_back(window->CDSBaseAvailable()->RecordCount());
                return mrCancel;
            }
            return mrCancel;
        };
    }
    // The run with the editor on the Fisher series; Automatic as the
    // answer "No" to the question.
    void Run(bool Automatic) {
        Answers = {Automatic ? TModalResult(mrNo) : TModalResult(mrYes)};
        Form->ActionLinkFisherDB->trigger();
    }
    void OpenInMakerMode() {
        AddFisherSeries();
        Open();
        AnswerDialogs();
        // The sizes of the fixture valves, known to the size table.
        TClientDataSet* sizes = Form->FisherDB()->ClientDataSetSizes;
        for (const auto& [text, inch] : {std::pair{"1 Inch", 1.0}, std::pair{"2 Inch", 2.0}}) {
            sizes->Append();
            sizes->FieldByName(QStringLiteral("SizeText"))->SetAsString(QLatin1String(text));
            sizes->FieldByName(QStringLiteral("SizeValue"))->SetAsFloat(inch);
            sizes->Post();
        }
    }
    QStringList NotAssignedLines() const {
        return Form->LogLines().filter(QStringLiteral("konnte nicht zugeordnet werden"));
    }
    static QString Ref(int Valve) {
        return ValveField(Valve, "Ref1").toString() + u'/' + ValveField(Valve, "Ref2").toString();
    }

    // Product line ED: reference 1000 with a 1" line (Cv 10), a 1/2" line
    // that two valves fit (Cv 4) and a 2" line without a positive Cv.
    static TMakerDb EdLines() {
        TMakerDb db;
        db.ProductLines = {{100, "ED"}, {101, "Unmapped PL"}, {102, "No Refs"}};
        db.Rows = {
            {100, 1000, 0, "Style", "Globe"},       {100, 1000, 0, "Characteristic", "Linear"},
            {100, 1000, 1, "Valve Size", "1 Inch"}, {100, 1000, 1, "Port Diameter", "9.5 mm"},
            {100, 1000, 1, "Travel", "NPS 1/2"},    {100, 1000, 2, "Valve Size", "NPS 1/2"},
            {100, 1000, 3, "Valve Size", "2 Inch"}};
        AddOpenings(db, 1000, 1, 10.0);
        AddOpenings(db, 1000, 2, 4.0);
        for (int p = 0; p <= 100; p += 10)
            db.Openings.push_back({1000, 3, p, 0.0});
        return db;
    }

    Extended Inches = MathUtil::NA();
    QString MapTo;
    QStringList SizeQuestions;
    QStringList MappingQuestions;
    std::vector<int> Candidates;
    std::function<void(TFormSelectProductLine&)> OnSelect;
};

// ---- Lookups ----

TEST_F(ValveDbFisherTest, SizeTextsAreInchesGivenInMillimetresAndAnUnknownOneIsAskedOnceAndSaved) {
    Open();
    AnswerDialogs();
    TDataModuleFisherDB* db = Form->FisherDB();
    const struct {
        const char* Text;
        double Millimetres;
    } known[] = {{"NPS 1/2", 12.7}, {"DN 25", 25.4}, {"1 1/2 Inch", 38.1}, {"9.5 mm", 9.525}};
    for (const auto& k : known)
        EXPECT_NEAR(double(db->GetValueOfSize(QLatin1String(k.Text))), k.Millimetres, 1e-12)
            << k.Text;
    EXPECT_TRUE(MathUtil::IsNA(db->GetValueOfSize(QString())));
    EXPECT_TRUE(SizeQuestions.isEmpty());

    // Unknown: asked once, stored, saved; Cancel gives the undefined value.
    EXPECT_TRUE(MathUtil::IsNA(db->GetValueOfSize(QStringLiteral("3/4 Inch"))));
    Inches = 0.75;
    EXPECT_NEAR(double(db->GetValueOfSize(QStringLiteral("3/4 Inch"))), 19.05, 1e-12);
    EXPECT_NEAR(double(db->GetValueOfSize(QStringLiteral("3/4 Inch"))), 19.05, 1e-12);
    EXPECT_EQ(SizeQuestions, (QStringList{QStringLiteral("3/4 Inch"), QStringLiteral("3/4 Inch")}));
    ASSERT_TRUE(QFileInfo::exists(TDataModuleFisherDB::SizesFile()));
    TClientDataSet saved;
    saved.LoadFromFile(TDataModuleFisherDB::SizesFile());
    ASSERT_TRUE(saved.Locate(QStringLiteral("SizeText"), QStringLiteral("3/4 Inch")));
    EXPECT_DOUBLE_EQ(saved.FieldByName(QStringLiteral("SizeValue"))->AsFloat(), 0.75);

    // A new module reads the file, which replaces the built-in rows.
    {
        SizeQuestions.clear();
        TDataModuleFisherDB again;
        again.ExecuteDialog = Form->OnDialog;
        Inches = MathUtil::NA();
        EXPECT_NEAR(double(again.GetValueOfSize(QStringLiteral("3/4 Inch"))), 19.05, 1e-12);
        EXPECT_NEAR(double(again.GetValueOfSize(QStringLiteral("NPS 1/2"))), 12.7, 1e-12);
        EXPECT_TRUE(SizeQuestions.isEmpty());
    }
    {
        TClientDataSet only;
        only.FieldDefs().Add(QStringLiteral("SizeText"), ftWideString, 25);
        only.FieldDefs().Add(QStringLiteral("SizeValue"), ftFloat);
        only.CreateDataSet();
        only.Append();
        only.Fields(0)->SetAsString(QStringLiteral("Eigene Groesse"));
        only.Fields(1)->SetAsFloat(4.0);
        only.Post();
        only.SaveToFile(TDataModuleFisherDB::SizesFile());
        TDataModuleFisherDB again;
        again.ExecuteDialog = Form->OnDialog;
        EXPECT_NEAR(double(again.GetValueOfSize(QStringLiteral("Eigene Groesse"))), 101.6, 1e-12);
        EXPECT_TRUE(MathUtil::IsNA(again.GetValueOfSize(QStringLiteral("NPS 1/2"))));
        EXPECT_EQ(SizeQuestions, QStringList{QStringLiteral("NPS 1/2")});
    }
}

TEST_F(ValveDbFisherTest, ProductLineNamesAreComparedLiterallyIgnoringCase) {
    Open();
    AnswerDialogs();
    TDataModuleFisherDB* db = Form->FisherDB();
    EXPECT_TRUE(db->CheckProductLine(QStringLiteral("large ed/ewd")));
    QStringList series;
    TClientDataSet* t = db->ClientDataSetProductline;
    for (t->First(); !t->Eof(); t->Next())
        series << t->FieldByName(QStringLiteral("Series"))->AsString();
    EXPECT_EQ(series, (QStringList{QStringLiteral("ED"), QStringLiteral("EWD")}));
    EXPECT_TRUE(MappingQuestions.isEmpty());
    // Pattern characters and quotes of the maker's text match nothing else.
    for (const char* name : {"%", "E_", "ED'", "E%"}) {
        EXPECT_FALSE(db->CheckProductLine(QLatin1String(name))) << name;
        EXPECT_EQ(MappingQuestions.last(), QLatin1String(name));
    }
    // A mapping given in the question is stored and saved.
    MapTo = QStringLiteral("Globe A");
    EXPECT_TRUE(db->CheckProductLine(QStringLiteral("E%")));
    EXPECT_EQ(t->RecordCount(), 1);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Manufacturer"))->AsString(), QStringLiteral("Fisher"));
    TClientDataSet saved;
    saved.LoadFromFile(TDataModuleFisherDB::ProductLinesFile());
    EXPECT_TRUE(saved.Locate(QStringLiteral("ProductLine;Series"),
                             QVariantList{QStringLiteral("E%"), QStringLiteral("Globe A")}));
    // The list of product lines shows every mapping, its filter off.
    TFormFisherProductLines list(t);
    EXPECT_FALSE(t->Filtered());
    EXPECT_EQ(list.Grid()->model()->rowCount(), 5);
    EXPECT_EQ(list.Grid()->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("Fluvon Series"));
    list.Grid()->selectRow(0);
    list.Grid()->setCurrentIndex(list.Grid()->model()->index(0, 0));
    EXPECT_EQ(list.SelectedProductLine(), QStringLiteral("16 to 24 Inch EWD"));
}

TEST_F(ValveDbFisherTest, AValveHoldingAnotherReferenceRecordsThePairTheSelectionWindowTranslates) {
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    AddFisherSeries();
    WriteMakerDb(EdLines());
    Open();
    SetValveField(41, "Ref1", QStringLiteral("1000"));
    SetValveField(41, "Ref2", QStringLiteral("1"));
    TDataModuleFisherDB* db = Form->FisherDB();
    db->CloneEditorTables(dmValveDB::DataModuleVDB()->FOVBase,
                          dmValveDB::DataModuleVDB()->FOVSeries);
    EXPECT_TRUE(db->CheckReference(41, QStringLiteral("1000"), QStringLiteral("1")));
    EXPECT_TRUE(db->CheckReference(42, QStringLiteral("2000"), QStringLiteral("3")));
    EXPECT_FALSE(db->CheckReference(4711, QStringLiteral("1000"), QStringLiteral("1")));
    EXPECT_TRUE(db->cdsReferences->IsEmpty());
    EXPECT_FALSE(db->CheckReference(41, QStringLiteral("2000"), QStringLiteral("3")));
    // Recorded once, updated in place.
    EXPECT_FALSE(db->CheckReference(41, QStringLiteral("2000"), QStringLiteral("3")));
    EXPECT_EQ(db->cdsReferences->RecordCount(), 1);
    int ref = 2000, line = 3;
    EXPECT_TRUE(db->AlternativeReference(ref, line));
    EXPECT_EQ(std::pair(ref, line), std::pair(1000, 1));
    ref = 1000, line = 1;
    EXPECT_FALSE(db->AlternativeReference(ref, line));
    EXPECT_EQ(std::pair(ref, line), std::pair(1000, 1));
    // The selection window reads the same file and finds the valve by the pair.
    TFormControlValveDataBaseAdv window;
    window.InitDialog();
    ASSERT_EQ(window.CDSReferences()->RecordCount(), 1);
    window.SetFRef1(true);
    window.SetVRef1(QStringLiteral("2000"));
    window.SetFRef2(true);
    window.SetVRef2(QStringLiteral("3"));
    EXPECT_EQ(window.BuildBaseFilter(), QStringLiteral("(Ref1 like '1000') and (Ref2 like '1')"));
}

TEST_F(ValveDbFisherTest, ReferenceNumbersAreCheckedDownToTheLineAndItsCoefficients) {
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    WriteMakerDb(EdLines());
    Open();
    TDataModuleFisherDB* db = Form->FisherDB();
    ASSERT_TRUE(db->Connected());
    EXPECT_EQ(db->ProductLines->FieldByName(QStringLiteral("ProductLineName"))->AsString(),
              QStringLiteral("ED"));
    EXPECT_TRUE(
        db->ProductLines->Locate(QStringLiteral("ProductLineName"), QStringLiteral("No Refs")));
    EXPECT_TRUE(db->ProductLines->FieldByName(QStringLiteral("ReferenceNum"))->IsNull());
    EXPECT_TRUE(db->FlowReference->IsEmpty());
    EXPECT_TRUE(db->CheckReferenceNo(QStringLiteral("1000")));
    EXPECT_EQ(db->ProductLines->FieldByName(QStringLiteral("ProductLineName"))->AsString(),
              QStringLiteral("ED"));
    EXPECT_EQ(db->ProductLines->FieldByName(QStringLiteral("ReferenceNum"))->AsInteger(), 1000);
    EXPECT_FALSE(db->CheckReferenceNo(QStringLiteral("4711")));
    EXPECT_FALSE(db->CheckReferenceNo(QString()));
    EXPECT_THROW(db->CheckReferenceNo(QStringLiteral("abc")), EConvertError);
    EXPECT_FALSE(db->CheckReferenceAndLineNo(QStringLiteral("1000"), QString()));
    EXPECT_FALSE(db->CheckReferenceAndLineNo(QStringLiteral("1000"), QStringLiteral("9")));
    ASSERT_TRUE(db->CheckReferenceAndLineNo(QStringLiteral("1000"), QStringLiteral("2")));
    EXPECT_EQ(db->FlowCoefficient->RecordCount(), 11);
    db->FlowCoefficient->Last();
    EXPECT_DOUBLE_EQ(
        db->FlowCoefficient->FieldByName(QStringLiteral("CvValveCoefficient"))->AsFloat(), 4.0);
    EXPECT_EQ(db->Flow->RecordCount(), 1);
    EXPECT_EQ(db->FlowLine0->RecordCount(), 2);
    EXPECT_TRUE(db->FlowLine0->Locate(QStringLiteral("AttrValue"), QStringLiteral("Linear")));
    // Another line's coefficients on demand, and back to the current line.
    db->FilterFlowCoefficients(1000, 3);
    db->FlowCoefficient->Last();
    EXPECT_DOUBLE_EQ(
        db->FlowCoefficient->FieldByName(QStringLiteral("CvValveCoefficient"))->AsFloat(), 0.0);
    ASSERT_TRUE(db->CheckReferenceAndLineNo(QStringLiteral("1000"), QStringLiteral("1")));
    db->FlowCoefficient->Last();
    EXPECT_DOUBLE_EQ(
        db->FlowCoefficient->FieldByName(QStringLiteral("CvValveCoefficient"))->AsFloat(), 0.0);
    db->AttachFlowCoefficients();
    db->FlowCoefficient->Last();
    EXPECT_DOUBLE_EQ(
        db->FlowCoefficient->FieldByName(QStringLiteral("CvValveCoefficient"))->AsFloat(), 10.0);
}

// ---- The linking run ----

TEST_F(ValveDbFisherTest, AClosedConnectionIsLoggedAndLinksNothing) {
    // Without the file, and with a file that is no database.
    OpenInMakerMode();
    Run(true);
    EXPECT_TRUE(Form->LogLines().contains(
        QStringLiteral("Die Fisher-Datenbank konnte nicht geoeffnet werden")))
        << Form->LogLines().join(u'|').toStdString();
    EXPECT_EQ(Form->Dialogs, QStringList{});
    Form.reset();
    {
        QDir().mkpath(QFileInfo(TDataModuleFisherDB::DatabaseFile()).absolutePath());
        QFile f(TDataModuleFisherDB::DatabaseFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Das ist keine Datenbank.");
    }
    Open();
    AnswerDialogs();
    EXPECT_FALSE(Form->FisherDB()->Connected());
    Run(false);
    EXPECT_EQ(Form->LogLines().mid(0, 3),
              (QStringList{QStringLiteral("Abgleich der Fisher-Datenbank"), QString(),
                           QStringLiteral("Die Fisher-Datenbank konnte nicht geoeffnet werden")}));
    EXPECT_EQ(ValveField(41, "Ref1").toString(), QString());
}

TEST_F(ValveDbFisherTest, TheDefaultDriverIsOdbcAndItsPasswordIsASettingOfTheUser) {
    uRegisterOptions::RegDelAllValues(QStringLiteral("ValveDbEditor"));
    EXPECT_EQ(uRegisterOptions::RegReadStr(QStringLiteral("ValveDbEditor"),
                                           TDataModuleFisherDB::cDriverKey,
                                           QStringLiteral("QODBC")),
              QStringLiteral("QODBC"));
    {
        QDir().mkpath(QFileInfo(TDataModuleFisherDB::DatabaseFile()).absolutePath());
        QFile f(TDataModuleFisherDB::DatabaseFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Das ist keine Datenbank.");
    }
    uRegisterOptions::MainSettingsManager().WriteString(QStringLiteral("ValveDbEditor"),
                                                        TDataModuleFisherDB::cPasswordKey,
                                                        QStringLiteral("geheim-4711"), rrmOnlyUser);
    Open();
    AnswerDialogs();
    Run(true);
    // The maker's ODBC driver refuses the file: nothing opened, the password nowhere.
    EXPECT_FALSE(Form->FisherDB()->Connected());
    EXPECT_TRUE(Form->LogLines().contains(
        QStringLiteral("Die Fisher-Datenbank konnte nicht geoeffnet werden")));
    EXPECT_FALSE(Form->LogLines().join(u'|').contains(QStringLiteral("geheim")));
    EXPECT_FALSE(Messages.join(u'|').contains(QStringLiteral("geheim")));
}

TEST_F(ValveDbFisherTest, TheOnlyCandidateLinksWithoutADialogInBothModes) {
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    WriteMakerDb(EdLines());
    OpenInMakerMode();
    Run(false);
    // Manual: the 1" line links, the two 1/2" valves are offered in the
    // window (Cancel logs the line), the line without a positive Cv is skipped.
    EXPECT_EQ(Ref(41), QStringLiteral("1000/1"));
    EXPECT_NEAR(ValveField(41, "kv100m").toDouble(), 10.0 / cF, 1e-12);
    EXPECT_EQ(Form->Dialogs, (QStringList{QStringLiteral("TFormSelectProductLine"),
                                          QStringLiteral("TFormControlValveDataBaseAdv")}));
    EXPECT_EQ(Candidates, std::vector<int>{2});
    EXPECT_EQ(NotAssignedLines(),
              QStringList{QStringLiteral(
                  "Ventil (1000, 2) ED, Globe,Linear, NPS 1/2, CV: 4, Port: , Travel:  konnte "
                  "nicht zugeordnet werden: Ventil nicht in der Fluvon Datenbank vorhanden")})
        << Form->LogLines().join(u'|').toStdString();
    EXPECT_TRUE(Form->LogLines().contains(QStringLiteral("ED -> Fisher, ED")));
    EXPECT_EQ(Ref(43), QStringLiteral("/"));
    EXPECT_EQ(Ref(44), QStringLiteral("/"));
    EXPECT_EQ(Ref(42), QStringLiteral("/"));
    // The port and travel of the linked valve were empty: filled.
    EXPECT_NEAR(ValveField(41, "SEAT").toDouble(), 9.525, 1e-12);
    EXPECT_NEAR(ValveField(41, "Stroke").toDouble(), 12.7, 1e-12);
    EXPECT_FALSE(Form->AutoLink());
    EXPECT_TRUE(Form->LinkUnreferenced());
    // One undo point takes the whole run back.
    Form->UndoMain();
    EXPECT_EQ(Ref(41), QStringLiteral("/"));

    // Automatic: the same valve links, two candidates stay unlinked and unlogged.
    Form->ClearLog();
    Form->Dialogs.clear();
    Candidates.clear();
    Run(true);
    EXPECT_EQ(Ref(41), QStringLiteral("1000/1"));
    EXPECT_EQ(Form->Dialogs, QStringList{QStringLiteral("TFormSelectProductLine")});
    EXPECT_TRUE(NotAssignedLines().isEmpty()) << Form->LogLines().join(u'|').toStdString();
    EXPECT_EQ(Ref(43), QStringLiteral("/"));
    EXPECT_TRUE(Form->AutoLink());
    EXPECT_FALSE(Form->LinkUnreferenced());
    // A valve holding the same reference links again.
    SetValveField(41, "kv100m", 1.0);
    Run(true);
    EXPECT_NEAR(ValveField(41, "kv100m").toDouble(), 10.0 / cF, 1e-12);
}

TEST_F(ValveDbFisherTest, MetricSizesAreSkippedOnlyWithTheOption) {
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    TMakerDb db;
    db.ProductLines = {{100, "ED"}};
    db.Rows = {{100, 2000, 1, "Valve Size", "DN 25"}};
    AddOpenings(db, 2000, 1, 10.0);
    WriteMakerDb(db);
    OpenInMakerMode();
    Form->SetSkipMetric(true);
    Run(true);
    EXPECT_EQ(Ref(41), QStringLiteral("/"));
    // The choice of a start product line takes the dialog's options over.
    OnSelect = [](TFormSelectProductLine& S) {
        EXPECT_TRUE(S.SkipMetric());
        S.SetProcessAll(false);
        S.SetProductline(QStringLiteral("ed"));
        S.SetSkipMetric(false);
    };
    Run(true);
    EXPECT_FALSE(Form->SkipMetric());
    EXPECT_EQ(Ref(41), QStringLiteral("2000/1"));
    EXPECT_TRUE(Messages.filter(QStringLiteral("Baureihe")).isEmpty());
}

TEST_F(ValveDbFisherTest, AnUnmappedProductLineIsAskedForOnceAndCancelSkipsIt) {
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    TMakerDb db;
    db.ProductLines = {{101, "Unmapped PL"}, {102, "Without References"}};
    db.Rows = {{101, 3000, 1, "Valve Size", "1 Inch"}};
    AddOpenings(db, 3000, 1, 10.0);
    WriteMakerDb(db);
    OpenInMakerMode();
    Run(true);
    EXPECT_EQ(MappingQuestions, QStringList{QStringLiteral("Unmapped PL")});
    EXPECT_EQ(Ref(41), QStringLiteral("/"));
    EXPECT_FALSE(Form->LogLines().join(u'|').contains(QStringLiteral(" -> ")));
    // Mapped to the series "ED" of Fisher: the line links and the mapping stays.
    MapTo = QStringLiteral("ED");
    Run(true);
    EXPECT_EQ(MappingQuestions.size(), 2);
    EXPECT_EQ(Ref(41), QStringLiteral("3000/1"));
    EXPECT_TRUE(Form->LogLines().contains(QStringLiteral("Unmapped PL -> Fisher, ED")));
    Run(true);
    EXPECT_EQ(MappingQuestions.size(), 2);
}

TEST_F(ValveDbFisherTest, ACvFivePercentOffStillLinksAndMoreFailsInAnAutomaticRun) {
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    TMakerDb db;
    db.ProductLines = {{100, "ED"}};
    db.Rows = {{100, 4000, 1, "Valve Size", "1 Inch"},
               {100, 4000, 1, "Trim Level", "Micro-Form"},
               {100, 4001, 1, "Valve Size", "2 Inch"}};
    AddOpenings(db, 4000, 1, 10.0);
    AddOpenings(db, 4001, 1, 37.998);
    WriteMakerDb(db);
    OpenInMakerMode();
    // 1": the valve's Cv 10.5 is exactly 5 % above the maker's 10.
    SetValveField(41, "Cvs", 10.5 / cF);
    Run(true);
    EXPECT_EQ(Ref(41), QStringLiteral("4000/1"));
    EXPECT_DOUBLE_EQ(ValveField(41, "Cvs").toDouble(), 10.5 / cF);
    EXPECT_DOUBLE_EQ(ValveField(41, "kv100m").toDouble(),
                     double(MathUtil::RoundSignificant(10.0, 5) / dmValveDB::cCvFactor));
    // 2": Cv 40 against the maker's 37.998: 5.3 % off. The trim level of the
    // reference before holds until a row names another.
    EXPECT_EQ(Ref(42), QStringLiteral("/"));
    EXPECT_TRUE(ValveField(42, "kv100m").isNull());
    EXPECT_EQ(
        NotAssignedLines(),
        QStringList{QStringLiteral(
            "Ventil (4001, 1) ED, , 2 Inch, CV: 38, Port: , Travel: , Micro-Form, 42 konnte nicht "
            "zugeordnet werden: Die Werte fuer Cv sind unterschiedlich (Alt: 40, Neu: 37.998).")})
        << Form->LogLines().join(u'|').toStdString();

    // By hand the question decides: Yes overwrites the valve's Cv.
    Form->ClearLog();
    Answers = {mrYes, mrYes};
    Form->LinkFisherDB(false);
    EXPECT_TRUE(
        Messages.filter(QStringLiteral("Moechten Sie den alten Wert ueberschreiben?")).size() == 1)
        << Messages.join(u'|').toStdString();
    EXPECT_EQ(Ref(42), QStringLiteral("4001/1"));
    EXPECT_DOUBLE_EQ(ValveField(42, "Cvs").toDouble(), 37.998 / cF);
}

TEST_F(ValveDbFisherTest, TheValveTextCarriesSizeCvPortTravelAndTrimLevel) {
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    TMakerDb db;
    db.ProductLines = {{100, "ED"}};
    db.Rows = {{100, 5000, 0, "Flow Direction", "Forward"},
               {100, 5000, 1, "Valve Size", "3 Inch"},
               {100, 5000, 1, "Port Diameter", "9.5 mm"},
               {100, 5000, 1, "Travel", "NPS 1/2"},
               {100, 5000, 1, "Trim Level", "Cavitrol"}};
    AddOpenings(db, 5000, 1, 123.456);
    WriteMakerDb(db);
    OpenInMakerMode();
    Inches = 3.0;
    Run(true);
    EXPECT_EQ(SizeQuestions, QStringList{QStringLiteral("3 Inch")});
    EXPECT_EQ(NotAssignedLines(),
              QStringList{QStringLiteral(
                  "Ventil (5000, 1) ED, Forward, 3 Inch, CV: 123.5, Port: 9.5 mm, Travel: NPS "
                  "1/2, Cavitrol konnte nicht zugeordnet werden: Ventil nicht in der Fluvon "
                  "Datenbank vorhanden")})
        << Form->LogLines().join(u'|').toStdString();
}

// ---- The viewer ----

TEST_F(ValveDbFisherTest, FisherDatabaseShowsTheViewerOnlyForAKnownCompleteReference) {
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    AddFisherSeries();
    WriteMakerDb(EdLines());
    Open();
    ClickTree(QStringLiteral("Fisher"), QStringLiteral("ED"));
    ASSERT_TRUE(Form->cdsBaseClone->Locate(QStringLiteral("VALVEID"), 41));
    const auto refs = [&](const char* R1, const char* R2) {
        SetValveField(41, "Ref1", QLatin1String(R1));
        SetValveField(41, "Ref2", QLatin1String(R2));
        ASSERT_TRUE(Form->cdsBaseClone->Locate(QStringLiteral("VALVEID"), 41));
    };
    refs("1000", "");
    Form->ShowFisherDb();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Incomplete reference information")});
    for (const auto& [r1, r2] :
         {std::pair{"4711", "1"}, std::pair{"1000", "9"}, std::pair{"x", "1"}}) {
        Messages.clear();
        refs(r1, r2);
        Form->ShowFisherDb();
        EXPECT_EQ(Messages, QStringList{QStringLiteral("Invalid reference information")}) << r1;
    }
    Messages.clear();
    refs("1000", "2");
    Form->ActionFisherDb->trigger();
    EXPECT_TRUE(Messages.isEmpty());
    TFisherValveDB* viewer = Form->FisherViewer();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Fisher Control Valves Database Explorer"));
    EXPECT_EQ(viewer->EditRefNo()->text(), QStringLiteral("1000"));
    EXPECT_EQ(viewer->EditLineNo()->text(), QStringLiteral("2"));
    EXPECT_EQ(viewer->RefNo(), QStringLiteral("1000"));
    EXPECT_EQ(viewer->LineNo(), QStringLiteral("2"));
    EXPECT_EQ(viewer->GridCoefficients()->model()->rowCount(), 11);
    EXPECT_EQ(viewer->GridCoefficients()->model()->index(10, 1).data().toString(),
              QStringLiteral("4.000"));
    EXPECT_EQ(viewer->GridCoefficients()->model()->index(10, 2).data().toString(), QString());
    viewer->close();
}

TEST_F(ValveDbFisherTest, TheViewerColoursKnownUnknownAndInvalidNumbers) {
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    WriteMakerDb(EdLines());
    Open();
    TFisherValveDB viewer(Form->FisherDB());
    const auto colour = [](QLineEdit* E) { return E->palette().color(QPalette::Text); };
    QLineEdit* ref = viewer.EditRefNo();
    QLineEdit* line = viewer.EditLineNo();
    ref->setText(QStringLiteral("1000"));
    EXPECT_EQ(colour(ref), QColor(Qt::black));
    line->setText(QStringLiteral("1"));
    EXPECT_EQ(colour(line), QColor(Qt::black));
    EXPECT_EQ(viewer.LineNo(), QStringLiteral("1"));
    line->setText(QStringLiteral("7"));
    EXPECT_EQ(colour(line), QColor(255, 140, 0));
    line->setText(QStringLiteral("sieben"));
    EXPECT_EQ(colour(line), QColor(Qt::red));
    ref->setText(QStringLiteral("4711"));
    EXPECT_EQ(colour(ref), QColor(255, 140, 0));
    ref->setText(QStringLiteral("10a"));
    EXPECT_EQ(colour(ref), QColor(Qt::red));
    // The product lines by reference, highest first; the maker's other tables.
    QAbstractItemModel* lines = viewer.GridProductLines()->model();
    ASSERT_EQ(lines->rowCount(), 3);
    EXPECT_EQ(lines->index(0, 1).data().toString(), QStringLiteral("ED"));
    bool balanced = false;
    for (QTableView* g : viewer.Grids())
        if (g->objectName() == QLatin1String("GridBalancedData")) {
            ASSERT_EQ(g->model()->rowCount(), 1);
            balanced = true;
        }
    EXPECT_TRUE(balanced);
    // A click on a product line shows its reference rows.
    viewer.GridProductLines()->setCurrentIndex(lines->index(2, 0));
    EXPECT_EQ(viewer.GridReferences()->model()->rowCount(), 0);
    viewer.GridProductLines()->setCurrentIndex(lines->index(0, 0));
    EXPECT_EQ(viewer.GridReferences()->model()->rowCount(), 7);
}

// ---- On display ----

// Every label, button, check box and radio button of Window whole.
void ExpectTextsWhole(QWidget& Window) {
    for (QLabel* label : Window.findChildren<QLabel*>()) {
        if (!label->isVisible()) continue;
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString();
        EXPECT_LE(label->mapTo(&Window, QPoint(label->width(), 0)).x(), Window.width());
    }
    for (QAbstractButton* button : Window.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        const int box = qobject_cast<QPushButton*>(button) ? 0 : 18;
        EXPECT_GE(button->width(),
                  button->fontMetrics().horizontalAdvance(button->text().remove(u'&')) + box)
            << button->text().toStdString();
        const QPoint corner = button->mapTo(&Window, QPoint(button->width(), button->height()));
        EXPECT_LE(corner.x(), Window.width()) << button->text().toStdString();
        EXPECT_LE(corner.y(), Window.height()) << button->text().toStdString();
    }
}

// Every column head of the grid whole.
void ExpectHeadsWhole(QTableView* Grid) {
    QHeaderView* head = Grid->horizontalHeader();
    for (int c = 0; c < Grid->model()->columnCount(); ++c) {
        if (Grid->isColumnHidden(c)) continue;
        const QString text = Grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(head->sectionSize(c), head->fontMetrics().horizontalAdvance(text) + 6)
            << Grid->objectName().toStdString() << " " << text.toStdString();
    }
}

TEST_F(ValveDbFisherTest, OnDisplayTheViewerAndDialogsAreWholeAndATypedSizeReachesTheTable) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (!SqliteAvailable()) GTEST_SKIP() << "no SQLite driver";
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    WriteMakerDb(EdLines());
    Open();
    const QString folder = XvfbDisplay::ArtefactFolder();
    TDataModuleFisherDB* db = Form->FisherDB();
    ASSERT_TRUE(db->CheckReferenceAndLineNo(QStringLiteral("1000"), QStringLiteral("1")));

    // The viewer with every page.
    TFisherValveDB viewer(db);
    viewer.SetRefNo(QStringLiteral("1000"));
    viewer.SetLineNo(QStringLiteral("1"));
    viewer.show();
    ASSERT_TRUE(TestWait::Exposed(&viewer));
    ExpectTextsWhole(viewer);
    // The product lines show all their columns.
    for (QTableView* grid : {viewer.GridProductLines(), viewer.GridCoefficients()})
        EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width())
            << grid->objectName().toStdString();
    for (int page = 0; page < viewer.Pages()->count(); ++page) {
        viewer.Pages()->setCurrentIndex(page);
        QApplication::processEvents();
        for (QTableView* grid : viewer.Grids())
            if (grid->isVisible()) ExpectHeadsWhole(grid);
        if (page == 0) viewer.grab().save(folder + QStringLiteral("/FisherValveDB.png"));
    }
    viewer.Pages()->setCurrentIndex(1);
    QApplication::processEvents();
    viewer.grab().save(folder + QStringLiteral("/FisherValveDB-balanced.png"));
    viewer.close();

    // The start of a run: a click on the disabled field chooses it, and
    // "Products" takes a product line from the list.
    TFormSelectProductLine select(db->ClientDataSetProductline);
    select.ExecuteDialog = [&](QDialog& D) {
        auto* list = qobject_cast<TFormFisherProductLines*>(&D);
        EXPECT_NE(list, nullptr);
        if (!list) return int(mrCancel);
        list->show();
        EXPECT_TRUE(TestWait::Exposed(list));
        ExpectTextsWhole(*list);
        ExpectHeadsWhole(list->Grid());
        list->grab().save(folder + QStringLiteral("/FisherProductLines.png"));
        list->Grid()->setFocus();
        QTest::keyClick(list->Grid(), Qt::Key_Down);
        QTest::keyClick(list->Grid(), Qt::Key_Down);
        return int(mrOk);
    };
    select.show();
    ASSERT_TRUE(TestWait::Exposed(&select));
    ExpectTextsWhole(select);
    select.grab().save(folder + QStringLiteral("/FisherSelectProductLine.png"));
    EXPECT_FALSE(select.EditProductline()->isEnabled());
    QTest::mouseClick(select.EditProductline(), Qt::LeftButton);
    EXPECT_FALSE(select.ProcessAll());
    EXPECT_TRUE(select.EditProductline()->isEnabled());
    select.RadioAll()->click();
    EXPECT_FALSE(select.EditProductline()->isEnabled());
    select.ButtonProducts()->click();
    EXPECT_FALSE(select.ProcessAll());
    EXPECT_EQ(select.Productline(), QStringLiteral("Large ED/EWD"));
    select.CheckSkipMetric()->setFocus();
    QTest::keyClick(select.CheckSkipMetric(), Qt::Key_Space);
    EXPECT_TRUE(select.SkipMetric());
    select.close();

    // The mapping question.
    TFormNewProductLine mapping;
    mapping.SetProductline(QStringLiteral("16 to 24 Inch EWD Cavitrol III Sehr Lang"));
    mapping.SetManufacturer(QStringLiteral("Fisher"));
    mapping.show();
    ASSERT_TRUE(TestWait::Exposed(&mapping));
    ExpectTextsWhole(mapping);
    EXPECT_EQ(mapping.ComboManufacturer()->count(), 2);
    mapping.grab().save(folder + QStringLiteral("/FisherNewProductLine.png"));
    mapping.close();

    // "Valve Size" as the lookup asks it: the typed inches reach the table.
    Form->OnDialog = [&](QDialog& D) {
        auto* size = qobject_cast<TFormNewValveSize*>(&D);
        EXPECT_NE(size, nullptr);
        if (!size) return int(mrCancel);
        size->show();
        EXPECT_TRUE(TestWait::Exposed(size));
        size->activateWindow();
        QApplication::processEvents();
        ExpectTextsWhole(*size);
        EXPECT_EQ(size->EditName()->text(), QStringLiteral("1 3/4 Inch"));
        EXPECT_GE(size->EditName()->width(),
                  size->EditName()->fontMetrics().horizontalAdvance(size->EditName()->text()));
        EXPECT_EQ(QApplication::focusWidget(), size->EditValue());
        QTest::keyClicks(size->EditValue(), QStringLiteral("1.75"));
        size->grab().save(folder + QStringLiteral("/FisherValveSize.png"));
        QTest::keyClick(size->EditValue(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), size->ButtonOK());
        QTest::keyClick(size->ButtonOK(), Qt::Key_Space);
        return size->result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
    };
    EXPECT_NEAR(double(db->GetValueOfSize(QStringLiteral("1 3/4 Inch"))), 44.45, 1e-12);
    EXPECT_TRUE(
        db->ClientDataSetSizes->Locate(QStringLiteral("SizeText"), QStringLiteral("1 3/4 Inch")));
    EXPECT_DOUBLE_EQ(db->ClientDataSetSizes->FieldByName(QStringLiteral("SizeValue"))->AsFloat(),
                     1.75);
}

} // namespace
