// The safety-valve series window over the process's database: the
// selectors and what they store, adding and deleting materials, the check
// of the series name when closing, the save points that undo a cancelled
// edit, and the read-only information view in both database languages.
#include "modules/safetyvalves/fEditSiVSeries.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "tests/modules/safetyvalves/SafetyValveSelectionDatabase.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fEditSiVSeriesTest {

using namespace SafetyValveSelectionTest;

namespace {

// Answers the material window in place of the user.
class TProbeSeriesForm : public TFormEditSiVSeries {
public:
    // Stands for the user's part in the material window. Left empty, it counts as a cancelled
    // window.
    std::function<bool(TFormNewMaterial&)> Answer;

    // AddMaterial runs the material window through this virtual method. Overriding it fills in the
    // form without a modal loop that would wait for a user; the returned bool tells whether the
    // window was confirmed.
    bool ExecuteNewMaterial(TFormNewMaterial& Form) override {
        return Answer ? Answer(Form) : false;
    }
};

// The material window's answer: a name typed or chosen and the limits.
std::function<bool(TFormNewMaterial&)> Choose(const QString& Name, const QString& TMin,
                                              const QString& TMax) {
    // Captures copies, because the function runs later, inside AddMaterial, when the strings
    // passed to Choose may be gone.
    return [=](TFormNewMaterial& Form) {
        // Sets the text of the edit line without picking a list entry, so a typed name and one
        // from the list take the same path.
        Form.LookupMaterial()->setEditText(Name);
        Form.EditTMin()->setText(TMin);
        Form.EditTMax()->setText(TMax);
        Form.ButtonMaterialFromDatabaseClick();
        return true;
    };
}

// Opens the window on data sets prepared the way its caller does it. Manufacturer 1 has series 10
// with three materials and series 20 with none; series 30 belongs to manufacturer 2 and lies
// outside the filter.
class SiVSeriesWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Data.Manufacturer(1, "Alpha");
        Data.Manufacturer(2, "Beta");
        Data.Series(10, 1, "A 10", {{"Bellows", 0}, {"Connection", 2}, {"Type", 1}});
        Data.Series(20, 1, "B 20");
        Data.Series(30, 2, "C 30");
        // The two languages sort these differently: by English name the ids run 3, 2, 1, by German
        // name 2, 1, 3. A list in the wrong language or in order of entry is therefore noticed.
        Data.Material(1, "Steel", "Stahl");
        Data.Material(2, "Brass", "Messing");
        Data.Material(3, "Alloy", "Zink");
        for (const int m : {1, 2, 3})
            Data.SeriesMaterial(10, m);
        // Makes the entered rows the base state with an empty change log. Without this, the check
        // for a ChangeCount of 0 after an undo would count the fixture's own inserts.
        for (TClientDataSet* t : {Data.DB->SIVSerie, Data.DB->SIVMatCross, Data.DB->SIVMaterial})
            t->MergeChangeLog();
        // The series of one manufacturer, as the database editor hands them over.
        Series.CloneCursor(Data.DB->SIVSerie, true);
        // Leaves series 10 and 20 visible. The check for duplicate names is tested against this
        // view, which is why "C 30" of the other manufacturer does not clash.
        Series.SetFilter(QStringLiteral("ManufacturerID = 1"));
        Series.SetFiltered(true);
        for (const char* name : {"GermanName", "EnglishName"})
            MatCross.AddLookupField(QLatin1String(name), ftWideString, 40,
                                    QStringLiteral("MaterialId"), Data.DB->SIVMaterial,
                                    QStringLiteral("MaterialId"), QLatin1String(name));
        MatCross.CloneCursor(Data.DB->SIVMatCross, true);
    }
    // The window holds pointers to Series and MatCross, so it is destroyed while both still stand.
    void TearDown() override { Form.reset(); }

    // Puts Series on the wanted record and narrows MatCross to its materials before Init, since
    // the window works on the caller's cursors as it finds them. For series 20 the filter leaves
    // no rows. A reference from an earlier call is no longer valid once Form is reset or replaced.
    TProbeSeriesForm& Open(int SeriesId) {
        EXPECT_TRUE(Series.Locate(QStringLiteral("SeriesID"), SeriesId));
        MatCross.SetFiltered(false);
        MatCross.SetFilter(QStringLiteral("SeriesID = %1").arg(SeriesId));
        MatCross.SetFiltered(true);
        Form = std::make_unique<TProbeSeriesForm>();
        Form->Init(&Series, &MatCross);
        return *Form;
    }
    // Reads the current record of the caller's cursor, including changes not yet posted, so a test
    // sees what a control has just stored.
    QVariant Value(const char* Field) const {
        return Series.FieldByName(QLatin1String(Field))->Value();
    }
    // Takes the texts from the model in row order, so the result shows the sorting too, and works
    // for a hidden column as well.
    QStringList Column(int Column) const {
        QStringList texts;
        QAbstractItemModel* model = Form->GridMaterial()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            texts << model->index(r, Column).data().toString();
        return texts;
    }

    TSelectionDatabase Data;
    // Answers message boxes for the user: Texts and Types record what was asked, Answers supplies
    // the replies in order.
    SiVExchangeFixture::TBoxAnswers Boxes;
    TClientDataSet Series;
    TClientDataSet MatCross;
    std::unique_ptr<TProbeSeriesForm> Form;
};

// setCurrentIndex alone does not emit activated, which Qt keeps for choices made by the user. The
// signal is emitted by hand so that the window takes the change as a user's choice.
void Choose(QComboBox* Combo, int Index) {
    Combo->setCurrentIndex(Index);
    emit Combo->activated(Index);
}

} // namespace

TEST_F(SiVSeriesWindow, TheSelectorsShowTheSeriesAndStoreWhatIsChosen) {
    TProbeSeriesForm& w = Open(10);
    EXPECT_EQ(w.ComboBellows()->currentText(), "Optional") << "Bellows 0";
    EXPECT_EQ(w.ComboConnection()->currentIndex(), 2);
    EXPECT_EQ(w.ComboType()->currentIndex(), 1);
    EXPECT_EQ(w.ComboCharGas()->currentIndex(), 0) << "no characteristic";
    EXPECT_FALSE(w.CheckAPI526()->isChecked());
    EXPECT_EQ(w.LookupManufacturer()->currentText(), "Alpha");
    EXPECT_EQ(w.LookupStandard()->currentText(), "DIN");
    EXPECT_FALSE(w.LookupStandard()->isEnabled()) << "an existing series keeps its standard";

    // The empty entries store NULL for bellows and connection, 0 elsewhere.
    const struct {
        QComboBox* Combo;
        const char* Field;
        int Index;
        // An invalid QVariant stands for an expected NULL, which keeps it apart from a stored 0.
        QVariant Stored;
    } cases[] = {
        {w.ComboBellows(), "Bellows", 2, 2},
        {w.ComboBellows(), "Bellows", 0, QVariant()},
        {w.ComboConnection(), "Connection", 3, 3},
        {w.ComboConnection(), "Connection", 0, QVariant()},
        {w.ComboType(), "Type", 2, 2},
        {w.ComboType(), "Type", 0, 0},
        {w.ComboCharGas(), "CharIdGas", 3, 3},
        {w.ComboCharGas(), "CharIdGas", 0, 0},
        {w.ComboCharLiq(), "CharIdLiq", 1, 1},
        {w.ComboCharLiq(), "CharIdLiq", 0, 0},
    };
    // The cases build on one another in the same record: each field first gets a value, then the
    // empty entry, which must overwrite it. Bellows starts at 0, becomes 2 and ends as NULL, not
    // as the 0 it started with.
    for (const auto& c : cases) {
        Choose(c.Combo, c.Index);
        // No test code calls Edit here; choosing an entry must put the data set into edit state by
        // itself.
        EXPECT_EQ(Series.State(), dsEdit) << c.Field;
        const QVariant stored = Value(c.Field);
        EXPECT_EQ(stored.isValid() && !stored.isNull(), c.Stored.isValid()) << c.Field << c.Index;
        if (c.Stored.isValid()) {
            EXPECT_EQ(stored.toInt(), c.Stored.toInt()) << c.Field;
        }
    }
    w.CheckAPI526()->click();
    EXPECT_EQ(Value("API526").toInt(), 1);
    w.CheckAPI526()->click();
    EXPECT_EQ(Value("API526").toInt(), 0);

    // A series without a bellows value shows "Optional" as well.
    w.done(QDialog::Rejected);
    // Ends the first window before another opens on the same cursors. The reference w is dead from
    // here on, hence the new name below.
    Form.reset();
    TProbeSeriesForm& other = Open(20);
    ASSERT_TRUE(Series.FieldByName("Bellows")->IsNull());
    EXPECT_EQ(other.ComboBellows()->currentIndex(), 0);
    // Read only, the selectors store nothing.
    other.SetOnlyRead(true);
    EXPECT_FALSE(other.ComboBellows()->isEnabled());
    // The signal is emitted although the box is disabled, so this reaches the handler itself: it
    // must refuse to store, not merely rely on the box being grey.
    Choose(other.ComboBellows(), 1);
    EXPECT_TRUE(Series.FieldByName("Bellows")->IsNull());
    EXPECT_EQ(Series.State(), dsBrowse);
}

TEST_F(SiVSeriesWindow, AddingAMaterialTakesItsLimitsAndRefusesOneAlreadyThere) {
    TProbeSeriesForm& w = Open(20);
    ASSERT_EQ(MatCross.RecordCount(), 0);
    // Despite its name, this gives the id the next new material will get, as the "Titan" case
    // shows. It has to be read before anything is added.
    const int32_t nextId = Data.DB->GetMaxMaterialID();
    const struct {
        const char* Name;
        const char* TMin;
        const char* TMax;
        QVariant MaterialId;
        QVariant StoredMin, StoredMax;
    } cases[] = {
        // A known material by its German name in other letter case; limits swapped.
        {"stahl", "200", "100", 1, 100.0, 200.0},
        // A name of the list shown (English) is its material; no numbers, no limits.
        {"Brass", "abc", "", 2, QVariant(), QVariant()},
        // A name of no material is entered into the database with both names.
        {"Titan", "-10", "400", nextId, -10.0, 400.0},
    };
    for (const auto& c : cases) {
        w.Answer =
            Choose(QString::fromUtf8(c.Name), QString::fromUtf8(c.TMin), QString::fromUtf8(c.TMax));
        w.AddMaterial();
        // Looks for both keys, because AddMaterial must also enter the series the row belongs to.
        // The rows pile up over the cases, from none to three.
        ASSERT_TRUE(MatCross.Locate("SeriesID;MaterialId", QVariantList{20, c.MaterialId}))
            << c.Name;
        for (const auto& [field, expected] :
             {std::pair{"tMin", c.StoredMin}, std::pair{"tMax", c.StoredMax}}) {
            const TField* f = MatCross.FieldByName(QLatin1String(field));
            EXPECT_EQ(f->IsNull(), !expected.isValid()) << c.Name << field;
            if (expected.isValid()) {
                EXPECT_DOUBLE_EQ(f->AsFloat(), expected.toDouble()) << c.Name;
            }
        }
    }
    EXPECT_EQ(MatCross.RecordCount(), 3);
    ASSERT_TRUE(Data.DB->SIVMaterial->Locate("MaterialId", nextId));
    EXPECT_EQ(Data.DB->SIVMaterial->FieldByName("GermanName")->AsString(), "Titan");
    EXPECT_EQ(Data.DB->SIVMaterial->FieldByName("EnglishName")->AsString(), "Titan");
    EXPECT_TRUE(Boxes.Texts.isEmpty()) << Boxes.Texts.join(u'\n').toStdString();

    // Once more: refused with the plain message, nothing added.
    const int32_t materials = Data.DB->SIVMaterial->RecordCount();
    // "STAHL" is material 1 again, matched without regard to letter case. The refusal must come
    // before anything is written, so the material table may not grow either.
    w.Answer = Choose(QStringLiteral("STAHL"), QStringLiteral("0"), QStringLiteral("1"));
    w.AddMaterial();
    EXPECT_EQ(Boxes.Texts, QStringList{"Fehler: Das Material ist der Baureihe schon zugeordnet."});
    EXPECT_EQ(MatCross.RecordCount(), 3);
    EXPECT_EQ(Data.DB->SIVMaterial->RecordCount(), materials);
    // A material window closed without a name or with "Abbrechen" adds nothing.
    w.Answer = Choose(QString(), QStringLiteral("1"), QStringLiteral("2"));
    w.AddMaterial();
    w.Answer = [](TFormNewMaterial&) { return false; };
    w.AddMaterial();
    EXPECT_EQ(MatCross.RecordCount(), 3);
}

TEST_F(SiVSeriesWindow, DeletingAMaterialAsksFirst) {
    TProbeSeriesForm& w = Open(10);
    ASSERT_EQ(MatCross.RecordCount(), 3);
    EXPECT_TRUE(w.ActionDelMat()->isEnabled());
    // The grid lists by English name: the first row is "Alloy".
    EXPECT_EQ(Column(0), (QStringList{"Alloy", "Brass", "Steel"}));
    // The grid's current row decides what is deleted. Row 0 is material 3, the last one entered,
    // so deleting by order of entry would remove the wrong one.
    w.GridMaterial()->setCurrentIndex(w.GridMaterial()->model()->index(0, 0));
    // One reply for each question: the first call is cancelled and must keep all three rows, the
    // second is confirmed and removes one.
    Boxes.Answers = {mrCancel, mrOk};
    w.DeleteMaterial();
    EXPECT_EQ(MatCross.RecordCount(), 3);
    w.DeleteMaterial();
    EXPECT_EQ(Boxes.Texts,
              (QStringList{"Material aus Baureihe loeschen?", "Material aus Baureihe loeschen?"}));
    EXPECT_EQ(Boxes.Types[0], mtConfirmation);
    EXPECT_EQ(MatCross.RecordCount(), 2);
    EXPECT_FALSE(MatCross.Locate("MaterialId", 3)) << "the row chosen in the grid went";
    // The row that followed the deleted one has moved up, and the cursor stands on it.
    EXPECT_EQ(MatCross.RecNo(), 1);
}

TEST_F(SiVSeriesWindow, ADuplicateNameKeepsTheWindowOpenAndCancellingUndoesEverything) {
    TProbeSeriesForm& w = Open(20);
    const int32_t materials = Data.DB->SIVMaterial->RecordCount();
    // "Neu" is no known material, so this adds a row to the material table as well as the
    // assignment. The undo has to remove both.
    w.Answer = Choose(QStringLiteral("Neu"), QStringLiteral("1"), QStringLiteral("2"));
    w.AddMaterial();
    ASSERT_EQ(MatCross.RecordCount(), 1);
    w.EditSeriesName()->selectAll();
    // Differs from "A 10" of the same manufacturer in letter case alone, which already counts as
    // the same name.
    QTest::keyClicks(w.EditSeriesName(), QStringLiteral("a 10"));
    ASSERT_EQ(Value("SeriesName").toString(), "a 10");
    // -1 is neither Accepted (1) nor Rejected (0). If it is still there after done, the window
    // refused to close.
    w.setResult(-1);
    w.done(QDialog::Accepted);
    EXPECT_EQ(
        Boxes.Texts,
        QStringList{"Eine Baureihe mit gleichem Namen ist dem Hersteller bereits zugeordnet"});
    EXPECT_EQ(w.result(), -1) << "the window stays open";
    // Searching for the name must neither post the edit nor leave the caller's cursor on the
    // series found: it is still on series 20, with the edit open.
    EXPECT_EQ(Series.State(), dsEdit);
    EXPECT_EQ(Value("SeriesID").toInt(), 20);

    // The caller cancels and undoes: series, material and assignment are back.
    w.done(QDialog::Rejected);
    EXPECT_EQ(w.result(), int(QDialog::Rejected));
    w.UndoChanges();
    EXPECT_EQ(Series.State(), dsBrowse);
    ASSERT_TRUE(Series.Locate("SeriesID", 20));
    EXPECT_EQ(Value("SeriesName").toString(), "B 20");
    EXPECT_EQ(Data.DB->SIVMaterial->RecordCount(), materials);
    EXPECT_EQ(MatCross.RecordCount(), 0);
    // Restored values are not enough: empty change logs show that the undo went back to the save
    // points and left no trace to be written later.
    for (TClientDataSet* t :
         {static_cast<TClientDataSet*>(&Series), &MatCross, Data.DB->SIVMaterial})
        EXPECT_EQ(t->ChangeCount(), 0);
}

TEST_F(SiVSeriesWindow, OkPostsANewNameOfTheManufacturersSeries) {
    TProbeSeriesForm& w = Open(20);
    w.EditSeriesName()->selectAll();
    QTest::keyClicks(w.EditSeriesName(), QStringLiteral("C 30"));
    // "C 30" is a series of another manufacturer, outside the filter.
    w.done(QDialog::Accepted);
    EXPECT_TRUE(Boxes.Texts.isEmpty()) << Boxes.Texts.join(u'\n').toStdString();
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    // Accepting posts the edit and leaves the cursor on the series edited, so the caller can go on
    // from there.
    EXPECT_EQ(Series.State(), dsBrowse);
    EXPECT_EQ(Value("SeriesID").toInt(), 20);
    EXPECT_EQ(Value("SeriesName").toString(), "C 30");
}

TEST_F(SiVSeriesWindow, TheInformationViewShowsOneLanguageAndChangesNothing) {
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "German database" : "English database");
        // Three numberings meet here. The database language is 1 for English and 2 for German, the
        // groups on the page are 0 for German and 1 for English, and the grid's name columns are 0
        // for English and 1 for German.
        Data.DB->SetLanguageNo(german ? 2 : 1);
        TProbeSeriesForm& w = Open(10);
        // A change pending in the caller's data set stays pending.
        Series.Edit();
        Series.FieldByName("Info")->SetAsString(QStringLiteral("pending"));
        w.JustRead();
        EXPECT_TRUE(w.OnlyRead());
        // The window is never shown in this test, so isVisible would be false for everything.
        // isVisibleTo tells whether the button would appear along with the window.
        EXPECT_FALSE(w.ButtonCancel()->isVisibleTo(&w));
        // Here OK stays usable as the way to close, whereas SetOnlyRead(true) alone disables it.
        EXPECT_TRUE(w.ButtonOK()->isEnabled());
        EXPECT_FALSE(w.ActionAddMat()->isEnabled());
        EXPECT_FALSE(w.ActionDelMat()->isEnabled());
        // German first on the page: 0 German, 1 English.
        const int shown = german ? 0 : 1;
        EXPECT_FALSE(w.GroupDescription(shown)->isHidden());
        EXPECT_TRUE(w.GroupDescription(1 - shown)->isHidden());
        EXPECT_FALSE(w.GroupLink(shown)->isHidden());
        EXPECT_TRUE(w.GroupLink(1 - shown)->isHidden());
        EXPECT_EQ(w.GroupDescription(shown)->title(), "Beschreibung:");
        EXPECT_EQ(w.GroupLink(shown)->title(), "Link:");
        const int nameColumn = german ? 1 : 0;
        EXPECT_TRUE(w.GridMaterial()->isColumnHidden(1 - nameColumn));
        const QStringList names = german ? QStringList{"Messing", "Stahl", "Zink"}
                                         : QStringList{"Alloy", "Brass", "Steel"};
        EXPECT_EQ(Column(nameColumn), names);
        // Typing changes nothing; "Ok" closes as "Abbrechen" would.
        QTest::keyClicks(w.EditSeriesName(), QStringLiteral("x"));
        w.ButtonOK()->click();
        EXPECT_EQ(w.result(), int(QDialog::Rejected));
        EXPECT_EQ(Series.State(), dsEdit) << "nothing posted or cancelled";
        EXPECT_EQ(Value("Info").toString(), "pending");
        EXPECT_EQ(Value("SeriesName").toString(), "A 10");
        // The window left the pending edit alone, so the test ends it itself before the next
        // language opens the same record.
        Series.Cancel();
        Form.reset();
    }
}

TEST_F(SiVSeriesWindow, ReadOnlyDisablesOkAndTheMaterialActions) {
    TProbeSeriesForm& w = Open(10);
    // Read-only comes first, so the second pass shows that switching it off gives everything back.
    for (const bool readOnly : {true, false}) {
        w.SetOnlyRead(readOnly);
        EXPECT_EQ(w.ButtonOK()->isEnabled(), !readOnly);
        EXPECT_EQ(w.ActionAddMat()->isEnabled(), !readOnly);
        EXPECT_EQ(w.ActionDelMat()->isEnabled(), !readOnly);
        EXPECT_EQ(w.ComboType()->isEnabled(), !readOnly);
        // The name is set read-only, not disabled, so its text can still be selected and copied.
        EXPECT_EQ(w.EditSeriesName()->isReadOnly(), readOnly);
    }
}

TEST_F(SiVSeriesWindow, TheMaterialGridEditsTheLimitsInPlace) {
    TProbeSeriesForm& w = Open(10);
    QAbstractItemModel* model = w.GridMaterial()->model();
    const QModelIndex tMin = model->index(0, 2);
    EXPECT_TRUE(model->flags(tMin) & Qt::ItemIsEditable);
    // The names are looked up from the material table, not stored in the assignment row, so just
    // the limits can be edited in place.
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(w.GridMaterial()->isColumnHidden(4));
    EXPECT_TRUE(w.GridMaterial()->isColumnHidden(5));
    // setData is the call a cell editor makes when it commits, so this checks the way into
    // MatCross without a display.
    ASSERT_TRUE(model->setData(tMin, QStringLiteral("-50")));
    ASSERT_TRUE(MatCross.Locate("MaterialId", 3)) << "the first row is Alloy";
    EXPECT_DOUBLE_EQ(MatCross.FieldByName("tMin")->AsFloat(), -50);
    w.SetOnlyRead(true);
    // Asks for the index and flags afresh, since the switch must also take effect in a grid that
    // is already open.
    EXPECT_FALSE(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);
}

} // namespace fEditSiVSeriesTest
