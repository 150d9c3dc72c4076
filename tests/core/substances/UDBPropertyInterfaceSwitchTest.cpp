// The medium switch and the check of a loaded file's substance calculation.
#include "core/substances/UDBPropertyInterface.h"

#include "base/declarations/FQExceptions.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/framework/CompCalcLink.h"
#include "core/substances/CDSSubstances.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Tests TFluidDataMultiSwitch by itself and then CheckSubstanceCalc on a small document with two
// such switches and a UseExtFluid switch. Mismatch puts a description into a chosen state, the
// code under test runs, and the tests read back the status, the description, the switch and the
// boxes shown. TBoxRecorder answers the message boxes, so nothing waits for a user. The database
// and the remembered query answers are shared global state, which the FluidSwitch fixture sets up
// and clears around each test.
class TMediumMainModule : public TMainCalcModule {
    Q_OBJECT
    Q_PROPERTY(TFluidDataMultiSwitch* FluidName READ FluidName WRITE SetFluidName)
    Q_PROPERTY(TFluidDataMultiSwitch* FluidName2 READ FluidName2 WRITE SetFluidName2)
    Q_PROPERTY(TCalcSwitch* UseExtFluid READ UseExtFluid WRITE SetUseExtFluid)

public:
    // Q_INVOKABLE lets Qt's meta-object system call this constructor. The three switches exist
    // before BuildParameterList runs in the body.
    Q_INVOKABLE explicit TMediumMainModule(QObject* AOwner = nullptr)
        : TMainCalcModule(AOwner), fFluidName(new TFluidDataMultiSwitch(this)),
          fFluidName2(new TFluidDataMultiSwitch(this)), fUseExtFluid(new TCalcSwitch(this)) {
        BuildParameterList();
    }
    void Calculate() override {}

    TFluidDataMultiSwitch* FluidName() const { return fFluidName; }
    // Replaces the pointer, not the content: later reads return the switch passed in, and the one
    // built by the constructor is not deleted here.
    void SetFluidName(TFluidDataMultiSwitch* Value) { fFluidName = Value; }
    TFluidDataMultiSwitch* FluidName2() const { return fFluidName2; }
    void SetFluidName2(TFluidDataMultiSwitch* Value) { fFluidName2 = Value; }
    TCalcSwitch* UseExtFluid() const { return fUseExtFluid; }
    void SetUseExtFluid(TCalcSwitch* Value) { fUseExtFluid = Value; }

private:
    TFluidDataMultiSwitch* fFluidName;
    TFluidDataMultiSwitch* fFluidName2;
    TCalcSwitch* fUseExtFluid;
};

// Publishes the main module's three switches again under the same property names on the document.
// The accessors forward to Main(), so there is one set of switches and a change through either
// object shows in both.
class TMediumDocument : public TSuperCalcModule {
    Q_OBJECT
    Q_PROPERTY(TFluidDataMultiSwitch* FluidName READ FluidName WRITE SetFluidName)
    Q_PROPERTY(TFluidDataMultiSwitch* FluidName2 READ FluidName2 WRITE SetFluidName2)
    Q_PROPERTY(TCalcSwitch* UseExtFluid READ UseExtFluid WRITE SetUseExtFluid)

public:
    Q_INVOKABLE explicit TMediumDocument(QObject* AOwner = nullptr) : TSuperCalcModule(AOwner) {
        auto* main = new TMediumMainModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        // Must come before any use of the forwarding accessors, because they go through the main
        // module without testing it for null.
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }
    QString FileExtension() const override { return QStringLiteral("FST"); }
    QString GetModuleId() const override { return QStringLiteral("Medium"); }
    QString ModuleDescription() const override { return QStringLiteral("Medium"); }

    TMediumMainModule* Main() const { return static_cast<TMediumMainModule*>(fMainCalcModule); }
    TFluidDataMultiSwitch* FluidName() const { return Main()->FluidName(); }
    void SetFluidName(TFluidDataMultiSwitch* Value) { Main()->SetFluidName(Value); }
    TFluidDataMultiSwitch* FluidName2() const { return Main()->FluidName2(); }
    void SetFluidName2(TFluidDataMultiSwitch* Value) { Main()->SetFluidName2(Value); }
    TCalcSwitch* UseExtFluid() const { return Main()->UseExtFluid(); }
    void SetUseExtFluid(TCalcSwitch* Value) { Main()->SetUseExtFluid(Value); }
};

// Answers every box with OK and keeps what it showed.
class TBoxRecorder {
public:
    TBoxRecorder() {
        // The hook captures this recorder by address, so it may only stay installed while the
        // recorder lives. Each content is copied into Shown, in the order of display, and can be
        // examined after the box is gone.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Shown.push_back(Content);
            return TModalResult(mrOk);
        });
    }
    // Installs an empty hook instead of restoring an earlier one, so recorders must not be nested:
    // the inner one would leave the outer one without its hook.
    ~TBoxRecorder() { YRKComCtrls::SetMessageDlgHook({}); }
    // A copy would not be the object the hook writes to, yet its destructor would remove the hook.
    TBoxRecorder(const TBoxRecorder&) = delete;
    TBoxRecorder& operator=(const TBoxRecorder&) = delete;
    std::vector<YRKComCtrls::TMessageDlgContent> Shown;
};

// A found medium whose stored data were computed as Data and that is now
// computed as Calc.
void Mismatch(tPropertyDescription* D, teSubstanceType Data, teSubstanceType Calc) {
    D->SetFluidFound(true);
    // Settles whatever mismatch the description already carries before the new types go in; done
    // afterwards, it would work on the very mismatch this helper is meant to leave behind.
    D->SolvePropCalcMismatch();
    D->SetCalcSubstanceType(Calc);
    D->SetDataSubstanceType(Data);
}

class FluidSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        CDSSubstances::Initialize();
        // The entry is global and outlives a test. An answer left by an earlier one could suppress
        // a box that the next test expects, so it is reset here and again in TearDown.
        CompCalcLink::cQueryMessages[teOpenRubMismatch] = {};
    }
    void TearDown() override {
        CompCalcLink::cQueryMessages[teOpenRubMismatch] = {};
        CDSSubstances::Finalize();
    }
};

} // namespace

// A fresh switch already has a description, so the tests below can use GetPropertyDescription()
// without a null check.
TEST_F(FluidSwitch, NewSwitchForbidsOnlyPulp) {
    TFluidDataMultiSwitch s;
    EXPECT_EQ(s.GetForbiddenSubstanceTypes(), teForbiddenSubstanceTypes{stPulpe});
    EXPECT_FALSE(s.FromDatabase());
    EXPECT_NE(s.GetPropertyDescription(), nullptr);
}

// Status 1 means that the medium is now computed with the extended calculation but its data were
// not, as in stOthers to stRUBochum; 2 is the reverse. Differing types alone are not enough:
// stOthers to stWater and stGasMixStd to stGasMixNist both give 0.
TEST_F(FluidSwitch, StatusTellsWhichWayTheCalculationDiffers) {
    struct Case {
        bool Found;
        teSubstanceType Data, Calc;
        int32_t Status;
    };
    for (const Case& c : std::vector<Case>{{true, stOthers, stRUBochum, 1},
                                           {true, stSolution, stNISTpure, 1},
                                           {true, stRUBochum, stOthers, 2},
                                           {true, stLiqMixNist, stSolution, 2},
                                           {true, stOthers, stWater, 0},
                                           {true, stOthers, stAir, 0},
                                           {true, stOthers, stOthers, 0},
                                           {true, stGasMixStd, stGasMixNist, 0},
                                           {false, stOthers, stRUBochum, 0}}) {
        TFluidDataMultiSwitch s;
        Mismatch(s.GetPropertyDescription(), c.Data, c.Calc);
        // Mismatch sets the found flag to true, so the row's own value has to be applied after it.
        // The last row has the types of the first, which gives 1, but gives 0 because its medium
        // is not found.
        s.GetPropertyDescription()->SetFluidFound(c.Found);
        EXPECT_EQ(s.SubstanceCalcStatus(), c.Status) << c.Data << " " << c.Calc << " " << c.Found;
    }
    TFluidDataMultiSwitch water;
    EXPECT_EQ(water.SubstanceCalcStatus(), 0);
}

TEST_F(FluidSwitch, StornoClearsTheMismatch) {
    TFluidDataMultiSwitch s;
    Mismatch(s.GetPropertyDescription(), stOthers, stRUBochum);
    // Makes sure a mismatch exists, since otherwise the check after Storno would pass without
    // Storno doing anything.
    ASSERT_TRUE(s.GetPropertyDescription()->STypeMismatch());
    s.Storno();
    EXPECT_FALSE(s.GetPropertyDescription()->STypeMismatch());
}

TEST_F(FluidSwitch, TagKeepsTextAndDescription) {
    TFluidDataMultiSwitch s;
    s.SetText(QStringLiteral("Unbekannt"));
    // Set after the text, because setting a text looks the medium up and brings its own
    // description. These values then exist only in the description, so the loaded switch can get
    // them only from the saved child tag.
    s.GetPropertyDescription()->SetFormula(QStringLiteral("XY2"));
    s.GetPropertyDescription()->SetM(44.5);
    TFQFile file;
    TQorBinaryStreamData tag;
    s.SaveToTag(&file, &tag);
    EXPECT_EQ(file.AttributeAsString(&tag, QStringLiteral("Text"), QString()),
              QStringLiteral("Unbekannt"));
    ASSERT_NE(tag.FindFirstTag(QStringLiteral("PropertyDescription")), nullptr);
    // A second save replaces the child instead of adding one.
    s.SaveToTag(&file, &tag);
    int children = 0;
    for (int i = 0; i < tag.TagCount(); ++i)
        children += tag.Tags(i)->TagName() == QStringLiteral("PropertyDescription") ? 1 : 0;
    EXPECT_EQ(children, 1);

    TFluidDataMultiSwitch loaded;
    // Loading restores the formula and the molar mass from the child tag, but the medium still
    // does not count as found in the database.
    loaded.LoadFromTag(&file, &tag);
    EXPECT_EQ(loaded.GetText(), QStringLiteral("Unbekannt"));
    EXPECT_EQ(loaded.GetPropertyDescription()->Formula(), QStringLiteral("XY2"));
    EXPECT_DOUBLE_EQ(double(loaded.GetPropertyDescription()->M()), 44.5);
    EXPECT_FALSE(loaded.FromDatabase());

    // Without the child the text lookup's description stands.
    TQorBinaryStreamData bare;
    file.AddStrAttr(&bare, QStringLiteral("Text"), QStringLiteral("Anderes"));
    TFluidDataMultiSwitch other;
    other.LoadFromTag(&file, &bare);
    EXPECT_EQ(other.GetPropertyDescription()->FluidNameText(), QStringLiteral("Anderes"));
    EXPECT_TRUE(other.GetPropertyDescription()->Formula().isEmpty());
    // Loading from a null tag is accepted, whereas saving to one throws EFQInternal.
    other.LoadFromTag(&file, nullptr);
    EXPECT_THROW(s.SaveToTag(&file, nullptr), EFQInternal);
}

// While linked, a target reads and writes through to its source: both return the same description
// pointer, and a formula or forbidden set given to the target appears in the source.
TEST_F(FluidSwitch, LinkTargetWorksOnItsSourcesDescription) {
    TFluidDataMultiSwitch source, target;
    target.SetSourceCalcItem(&source);
    EXPECT_EQ(target.GetPropertyDescription(), source.GetPropertyDescription());
    tPropertyDescription value;
    value.SetFormula(QStringLiteral("H2O"));
    target.SetPropertyDescription(&value);
    EXPECT_EQ(source.GetPropertyDescription()->Formula(), QStringLiteral("H2O"));
    target.SetForbiddenSubstanceTypes({stAGA});
    EXPECT_EQ(source.GetForbiddenSubstanceTypes(), teForbiddenSubstanceTypes{stAGA});
    EXPECT_EQ(target.GetForbiddenSubstanceTypes(), teForbiddenSubstanceTypes{stAGA});
    source.GetPropertyDescription()->SetFluidFound(true);
    EXPECT_TRUE(target.FromDatabase());
    // Unlinking brings back the target's own state. Its forbidden set is stPulpe again, not stAGA,
    // which shows that the value set during the link went to the source alone.
    target.SetSourceCalcItem(nullptr);
    EXPECT_NE(target.GetPropertyDescription(), source.GetPropertyDescription());
    EXPECT_EQ(target.GetForbiddenSubstanceTypes(), teForbiddenSubstanceTypes{stPulpe});
}

TEST_F(FluidSwitch, AssignTakesTheSourcesDescription) {
    TFluidDataMultiSwitch source, target;
    source.GetPropertyDescription()->SetFormula(QStringLiteral("CH4"));
    // The target starts as found and the source does not, so the later false from FromDatabase
    // shows that Assign takes over the found flag as well as the formula.
    target.GetPropertyDescription()->SetFluidFound(true);
    target.Assign(&source);
    EXPECT_EQ(target.GetPropertyDescription()->Formula(), QStringLiteral("CH4"));
    EXPECT_FALSE(target.FromDatabase());
}

// The two media differ in opposite directions, status 1 for FluidName and 2 for FluidName2. The
// single box has the text and information type of status 1, yet both mismatches are resolved.
TEST_F(FluidSwitch, CheckShowsOneBoxForTwoMismatchingMedia) {
    TMediumDocument doc;
    Mismatch(doc.FluidName()->GetPropertyDescription(), stOthers, stRUBochum);
    Mismatch(doc.FluidName2()->GetPropertyDescription(), stRUBochum, stOthers);
    // Starts checked so that the check's switching it off can be seen below.
    doc.UseExtFluid()->SetChecked(true);
    TBoxRecorder boxes;
    // Passes a full path, while the expected text names only Probe.fst, so the folder is left out
    // of the message.
    UDBPropertyInterface::CheckSubstanceCalc(&doc, QStringLiteral("/tmp/ordner/Probe.fst"), false);
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].DlgType, mtInformation);
    EXPECT_EQ(boxes.Shown[0].Text,
              QStringLiteral("Die Berechnung [Probe.fst] stammt von einer Fluvon-Version ohne "
                             "erweiterte Stoffdatenberechnung.\rDie Berechnungsergebnisse koennen "
                             "daher von der Originalberechnung abweichen."));
    EXPECT_TRUE(boxes.Shown[0].HasCheckBox);
    EXPECT_EQ(boxes.Shown[0].CheckBoxText, QStringLiteral("Diesen Dialog nicht mehr anzeigen"));
    EXPECT_FALSE(doc.UseExtFluid()->GetChecked());
    EXPECT_FALSE(doc.FluidName()->GetPropertyDescription()->STypeMismatch());
    EXPECT_FALSE(doc.FluidName2()->GetPropertyDescription()->STypeMismatch());
    // Resolving moves the data type to the calculation type: FluidName2 went in with stRUBochum
    // data and stOthers calculation, and comes out with stOthers for its data.
    EXPECT_EQ(doc.FluidName2()->GetPropertyDescription()->DataSubstanceType(), stOthers);
}

// Status 2 takes the other branch: a warning instead of an information box, and UseExtFluid stays
// on. The mismatch is still resolved, so the status afterwards is 0.
TEST_F(FluidSwitch, CheckWithExtendedCalculationWarnsAndKeepsTheSwitch) {
    TMediumDocument doc;
    Mismatch(doc.FluidName()->GetPropertyDescription(), stRUBochum, stOthers);
    doc.UseExtFluid()->SetChecked(true);
    TBoxRecorder boxes;
    UDBPropertyInterface::CheckSubstanceCalc(&doc, QStringLiteral("Probe.fst"), false);
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].DlgType, mtWarning);
    EXPECT_TRUE(boxes.Shown[0].Text.startsWith(
        QStringLiteral("Die Berechnung [Probe.fst] stammt von einer Fluvon-Version mit "
                       "erweiterter Stoffdatenberechnung.")));
    EXPECT_TRUE(doc.UseExtFluid()->GetChecked());
    EXPECT_EQ(doc.FluidName()->SubstanceCalcStatus(), 0);
}

TEST_F(FluidSwitch, SilentCheckShowsNoBoxButResolvesAndRecordsTheStatus) {
    TMediumDocument doc;
    doc.CreateNewGUID();
    // The check is given the document but no file, and its status is expected in the runtime tag
    // of the file listed for the document's GUID. The GUID therefore has to be created before this
    // lookup.
    TFQFile* file = UFQFile::FQFileList()->FileOfGUID(doc.GetGUID(), true);
    ASSERT_NE(file, nullptr);
    Mismatch(doc.FluidName()->GetPropertyDescription(), stOthers, stRUBochum);
    Mismatch(doc.FluidName2()->GetPropertyDescription(), stSolution, stNISTpure);
    doc.UseExtFluid()->SetChecked(true);
    TBoxRecorder boxes;
    UDBPropertyInterface::CheckSubstanceCalc(&doc, QStringLiteral("Probe.fst"), true);
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_FALSE(doc.UseExtFluid()->GetChecked());
    EXPECT_FALSE(doc.FluidName()->GetPropertyDescription()->STypeMismatch());
    EXPECT_FALSE(doc.FluidName2()->GetPropertyDescription()->STypeMismatch());
    // The default of -1 tells a missing attribute from a recorded status, as 0, 1 and 2 are all
    // possible values.
    EXPECT_EQ(file->AttributeAsInteger(file->RuntimeTag(), QStringLiteral("RUBVersion"), -1), 1);
    // Even without a box, mrOk is left as the default answer in the global entry, one more reason
    // for the fixture to reset it.
    EXPECT_EQ(CompCalcLink::cQueryMessages[teOpenRubMismatch].Default, mrOk);
    // The EXPECT checks above do not leave the function when they fail, so the file is deleted in
    // that case too.
    delete file;
}

TEST_F(FluidSwitch, CheckRecordsTheStatusOfAMismatchingMedium) {
    TMediumDocument doc;
    doc.CreateNewGUID();
    TFQFile* file = UFQFile::FQFileList()->FileOfGUID(doc.GetGUID(), true);
    // Equal types give status 0 for this medium, so the recorded 2 can only come from FluidName2,
    // whose data are stRUBochum and whose calculation is stOthers.
    Mismatch(doc.FluidName()->GetPropertyDescription(), stOthers, stOthers);
    Mismatch(doc.FluidName2()->GetPropertyDescription(), stRUBochum, stOthers);
    TBoxRecorder boxes;
    UDBPropertyInterface::CheckSubstanceCalc(&doc, QStringLiteral("Probe.fst"), true);
    // Both switches are checked in name order; FluidName2 comes last.
    EXPECT_EQ(file->AttributeAsInteger(file->RuntimeTag(), QStringLiteral("RUBVersion"), -1), 2);
    delete file;
}

TEST_F(FluidSwitch, DontShowAgainWithOKSuppressesTheBox) {
    TMediumDocument doc;
    Mismatch(doc.FluidName()->GetPropertyDescription(), stOthers, stRUBochum);
    // Stands for an earlier OK given with the box's check mark set. It has to be stored inside the
    // test, since SetUp has just cleared the entry.
    CompCalcLink::cQueryMessages[teOpenRubMismatch] = {true, mrOk, mrOk};
    TBoxRecorder boxes;
    // The silent argument is false, so the stored answer alone keeps the box away. The mismatch is
    // resolved just as if OK had been pressed.
    UDBPropertyInterface::CheckSubstanceCalc(&doc, QStringLiteral("Probe.fst"), false);
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_FALSE(doc.FluidName()->GetPropertyDescription()->STypeMismatch());
}

#include "UDBPropertyInterfaceSwitchTest.moc"
