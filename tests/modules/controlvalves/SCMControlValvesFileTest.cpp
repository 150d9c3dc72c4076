// The control-valve document and its calculation files: identity, the
// repairs of files written by older builds, the work after loading and the
// characteristic table written on saving. Files are written by the document
// itself, changed through the file object where a test needs a stored state
// the program would not write, and read back.
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/document/QorBinaryAttributes.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLink.h"
#include "modulebase/CMValveAids.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/throttling/uResistor.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMControlValvesFileTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Records the message boxes instead of showing them.
struct TDlgScope {
    TDlgScope() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent&) {
            ++Boxes;
            return mrOk;
        });
    }
    ~TDlgScope() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    int Boxes = 0;
};

struct TDoc {
    TDoc() : Doc(std::make_unique<TSCM3ControlValves>()) {
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(true);
    }
    ~TDoc() {
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
    }
    TCustomMCM3ControlValves* M() const { return Doc->MCMControlValves1(); }
    // Switched off, so that no calculation rewrites the stored state set up
    // for a file; loading switches the document on again.
    void Stored() const { Doc->SetActive(false); }
    // Loaded as the framework calls it after a read, for a file of Build.
    void LoadedAs(const char* Build, const char* Version = "11.0") const {
        Doc->SetFLUVONBuild(QLatin1String(Build));
        Doc->SetFLUVONVersion(QLatin1String(Version));
        Doc->Loaded();
    }

    TDlgScope Dialogs;
    TCalcMessageContainer Container;
    std::unique_ptr<TSCM3ControlValves> Doc;
};

// A file written by the document, changed through Edit before it is read.
struct TFileScope {
    QString Write(TSCM3ControlValves& Source,
                  const std::function<void(TFQFile&)>& Edit = nullptr) const {
        const QString name = Dir.filePath(QStringLiteral("valve.FCV"));
        EXPECT_TRUE(Source.SaveToFile(name, true));
        if (Edit) {
            TFQFile file;
            file.Load(name);
            Edit(file);
            file.Save(name, false);
        }
        return name;
    }
    QTemporaryDir Dir;
};

void SetInfo(TFQFile& File, const char* Name, const QString& Value) {
    File.AddStrAttr(File.CalculationInfoTag(), QLatin1String(Name), Value);
}

TQorBinaryTag* ItemTag(TFQFile& File, const char* Name) {
    return File.ItemsTag()->FindFirstTag(QLatin1String(Name), nullptr, false, true);
}

void SetSwitchInFile(TFQFile& File, const char* Name, int32_t Status) {
    TQorBinaryTag* tag = ItemTag(File, Name);
    ASSERT_NE(tag, nullptr) << Name;
    File.AddLongIntAttr(tag, QStringLiteral("SwitchStatus"), Status);
}

} // namespace

TEST(SCMControlValvesFile, TheDocumentNamesItsModuleFileKindHelpAndDescription) {
    TSCM3ControlValves doc;
    EXPECT_EQ(doc.GetModuleId(), u"ControlValve");
    EXPECT_EQ(doc.FileExtension(), u"FCV");
    EXPECT_EQ(doc.Fq4FileName(), u"FLUVONRV");
    EXPECT_EQ(doc.HelpFileName(), u"ControlValve.CHM");
    EXPECT_EQ(doc.ModuleDescription(),
              u"Berechnung und Optimierung besonders unter regelungstechnischen Gesichtspunkten");
}

// ---- upgrades of older builds ------------------------------------------------------------

TEST(SCMControlValvesFile, OnlyFilesOfBuildsBeforeTheNoiseAnalysisGetItChecked) {
    const struct {
        const char* Build;
        bool Checked;
    } cases[] = {
        {"11.0.0.1018", false}, {"11.0.0.1019", false}, {"12.0.0.0", false}, {"11.0.0.1017", true},
        {"10.5.2.0", true},     {"6.0.0.0", true},      {"", false},         {"unbekannt", false}};
    for (const auto& c : cases) {
        TDoc d;
        d.M()->NoiseAnalysis()->SetChecked(false);
        d.LoadedAs(c.Build);
        EXPECT_EQ(d.M()->NoiseAnalysis()->Checked(), c.Checked) << c.Build;
    }
}

TEST(SCMControlValvesFile, AVersion90FileTakesTheKvsUnitAndComparesTheDatabaseValveBefore907) {
    const struct {
        const char* Build;
        const char* Version;
        bool Converted;
        bool Compared;
    } cases[] = {{"9.0.7.0", "9.0", true, false},   {"9.0.8.1", "9.0", true, false},
                 {"9.0.6.9", "9.0", true, true},    {"9.0.0.5", "9.0", true, true},
                 {"unbekannt", "9.0", true, false}, {"9.0.6.9", "9.1", false, false},
                 {"9.0.6.9", "9.0.1", false, false}};
    for (const auto& c : cases) {
        TDoc d;
        TCustomMCM3ControlValves* m = d.M();
        const int32_t kvUnit = m->KvRed()->GetCalcUnitNo();
        m->kvs()->SetCalcUnitNo(kvUnit + 1);
        // As a file may hold it: KvRed in another unit than kvs, although the
        // document ties the units of the flow coefficients together.
        const std::vector<TCalcParameter*> ties = m->KvRed()->GetListSynchronizedUnits();
        for (TCalcParameter* p : ties) m->KvRed()->CutUnitSynchronization(p);
        m->KvRed()->SetCalcUnitNo(kvUnit);
        for (TCalcParameter* p : ties) m->KvRed()->SynchronizeUnits(p);
        m->ValveFromDatabase()->SetChecked(true);
        tValveDescription* valve = m->ValveType()->GetValveDescription();
        valve->InwardFlow = 1;
        m->InwardFlow()->SetSwitchStatus(0);
        m->InwardFlow()->SetModified(false);
        m->InwardFlow()->SetInputState(isUser);
        d.LoadedAs(c.Build, c.Version);
        const int32_t expected = c.Converted ? kvUnit + 1 : kvUnit;
        EXPECT_EQ(m->KvRed()->GetCalcUnitNo(), expected) << c.Build << " " << c.Version;
        EXPECT_EQ(m->KvNC()->GetCalcUnitNo(), expected) << c.Build << " " << c.Version;
        EXPECT_EQ(m->InwardFlow()->GetModified(), c.Compared) << c.Build << " " << c.Version;
    }
}

TEST(SCMControlValvesFile, TheDatabaseComparisonLeavesEqualAndModifiedEntriesAlone) {
    TDoc d;
    TCustomMCM3ControlValves* m = d.M();
    tValveDescription* valve = m->ValveType()->GetValveDescription();
    // The stored state of a file whose entries differ from its valve in part;
    // a calculation would take the valve's values over.
    const auto stored = [&] {
        d.Stored();
        m->ValveFromDatabase()->SetChecked(true);
        m->HardClass()->SetSwitchStatus(1);
        valve->ValveClass = static_cast<teCvValveClass>(m->ValveClass()->GetSwitchStatus());
        valve->HardClass = static_cast<teCvHardClass>(m->HardClass()->GetSwitchStatus() + 1);
        valve->Bellows = !m->Bellows()->Checked();
        valve->BalancedTrim = !m->BalancedTrim()->Checked();
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->ValveClass(), m->HardClass(),
                                                                 m->Bellows(), m->BalancedTrim()})
            item->SetModified(false);
        m->BalancedTrim()->SetModified(true);
    };
    // 9.0.0.x compares the flow direction only; later 9.0 builds all entries.
    stored();
    d.LoadedAs("9.0.0.0", "9.0");
    EXPECT_FALSE(m->HardClass()->GetModified());
    stored();
    d.LoadedAs("9.0.2.0", "9.0");
    EXPECT_FALSE(m->ValveClass()->GetModified());
    EXPECT_TRUE(m->HardClass()->GetModified());
    EXPECT_TRUE(m->Bellows()->GetModified());
    // Modified by the user before: stays as it is.
    EXPECT_TRUE(m->BalancedTrim()->GetModified());
    EXPECT_NE(m->BalancedTrim()->Checked(), valve->BalancedTrim);
}

TEST(SCMControlValvesFile, OldBuildsRepairValveTypeFlowChoiceAndSilencerNoise) {
    const struct {
        const char* Build;
        const char* Version;
        bool Globe;
        bool QmChosen;
        bool AddNoise;
    } cases[] = {{"8.0.0.9", "8.0", true, true, false},   {"8.0.1.0", "8.0", true, false, false},
                 {"9.0.0.0", "9.0", false, false, true},  {"9.0.2.9", "9.0", false, false, true},
                 {"9.0.3.0", "9.0", false, false, false}, {"", "9.0", false, false, false}};
    for (const auto& c : cases) {
        TDoc d;
        TCustomMCM3ControlValves* m = d.M();
        m->ValveType()->SetSwitchStatus(vtAngleSeat);
        m->QmOrQv()->SetSwitchStatus(-1);
        m->UseResistors()->SetChecked(true);
        m->ResistorType()->SetSwitchStatus(rtSilencerIndirect);
        m->AddNoise()->SetChecked(false);
        d.LoadedAs(c.Build, c.Version);
        EXPECT_EQ(m->ValveType()->GetSwitchStatus(), c.Globe ? vtGlobe : vtAngleSeat) << c.Build;
        EXPECT_EQ(m->QmOrQv()->GetSwitchStatus(), c.QmChosen ? int32_t(qoqQm) : -1) << c.Build;
        EXPECT_EQ(m->AddNoise()->Checked(), c.AddNoise) << c.Build;
    }
}

TEST(SCMControlValvesFile, BuildsBefore8TakeAnEnteredValveSizeAsManual) {
    TDoc d;
    TCustomMCM3ControlValves* m = d.M();
    m->LineValveSize()->SetChecked(true);
    m->ManualDN()->SetChecked(false);
    m->DNV()->SetValue(100);
    m->DNV()->SetInputState(isUser);
    m->DNV1()->SetValue(80);
    d.LoadedAs("7.5.0.0", "7.0");
    // An inlet size of its own: the valve is no longer of one size.
    EXPECT_FALSE(m->LineValveSize()->Checked());
    EXPECT_TRUE(m->ManualDN()->Checked());
    EXPECT_FALSE(m->DNV()->GetModified());
    EXPECT_EQ(m->DNV()->GetInputState(), isUser);

    TDoc later;
    later.M()->LineValveSize()->SetChecked(true);
    later.M()->ManualDN()->SetChecked(false);
    later.M()->DNV()->SetValue(100);
    later.M()->DNV1()->SetValue(80);
    later.LoadedAs("8.0.0.0", "8.0");
    EXPECT_TRUE(later.M()->LineValveSize()->Checked());
    EXPECT_FALSE(later.M()->ManualDN()->Checked());
}

TEST(SCMControlValvesFile, BuildsBefore7OverruleEnteredHumiditiesOfMoistGasAtFurtherPoints) {
    const struct {
        const char* Build;
        TEGasMedium Medium;
        bool Overruled;
    } cases[] = {{"7.0.0.0", gmGasMoist, false},
                 {"6.9.9.9", gmGasMoist, true},
                 {"6.9.9.9", gmGasMoistOp, true},
                 {"6.9.9.9", gmGas, false}};
    for (const auto& c : cases) {
        TDoc d;
        d.Stored();
        TCustomMCM3ControlValves* m = d.M();
        m->Phase()->SetSwitchStatus(phGas);
        m->GasMedium()->SetSwitchStatus(c.Medium);
        m->Use2ndOp()->SetChecked(true);
        m->PhiRelAp2()->SetValue(0.5L);
        m->PhiRelAp2()->SetInputState(isUser);
        m->PhiRelAp2()->SetOverruled(false);
        d.LoadedAs(c.Build, "7.0");
        EXPECT_EQ(m->PhiRelAp2()->GetOverruled(), c.Overruled) << c.Build << " " << int(c.Medium);
    }
}

TEST(SCMControlValvesFile, EveryFileGetsThePerforatedPlugTrimAndKeepsAnOldDatabaseValve) {
    const struct {
        teCVValveTypes Type;
        teCvValveClass Class;
        int32_t Globe;
        int32_t Rotary;
    } cases[] = {{vtAngle, vcStandard, 4, 1},      {vtGlobe, vcHeavyDuty, 4, 1},
                 {vtRotary, vcStandard, 5, 3},     {vtBall, vcStandard, 5, 3},
                 {vtGlobe, vcMultiStageStd, 5, 1}, {vtButterfly, vcStandard, 5, 1}};
    for (const auto& c : cases) {
        TDoc d;
        d.Stored();
        TCustomMCM3ControlValves* m = d.M();
        m->ValveType()->SetSwitchStatus(c.Type);
        m->ValveClass()->SetSwitchStatus(c.Class);
        // A database valve brings its low-noise design along.
        m->ValveFromDatabase()->SetChecked(true);
        TVisibleSwitchIndexes offered = m->LowNoiseDesign()->GetVisibleIndexes();
        offered.Include(lnPerforatedPlug);
        m->LowNoiseDesign()->SetVisibleIndexes(offered);
        m->LowNoiseDesign()->SetSwitchStatus(lnPerforatedPlug);
        ASSERT_EQ(m->LowNoiseDesign()->GetSwitchStatus(), lnPerforatedPlug);
        m->GlobeType()->SetSwitchStatus(5);
        m->RotaryType()->SetSwitchStatus(1);
        d.LoadedAs("11.0.0.1020");
        EXPECT_EQ(m->GlobeType()->GetSwitchStatus(), c.Globe) << int(c.Type) << " " << int(c.Class);
        EXPECT_EQ(m->RotaryType()->GetSwitchStatus(), c.Rotary)
            << int(c.Type) << " " << int(c.Class);
    }

    TDoc d;
    TCustomMCM3ControlValves* m = d.M();
    m->ValveFromDatabase()->SetChecked(true);
    m->AllValves()->SetInputState(isUser);
    m->ValveFromFQ4Database()->SetChecked(false);
    d.LoadedAs("11.0.0.1020");
    EXPECT_TRUE(m->ValveFromFQ4Database()->Checked());
}

TEST(SCMControlValvesFile, LoadingKeepsTheCharacteristicsMarkOfTheFile) {
    for (bool outDated : {true, false}) {
        TDoc d;
        TCustomMCM3ControlValves* m = d.M();
        m->Ci()->SetOutDated(outDated);
        m->SetCharacteristicsOutDated(!outDated);
        d.LoadedAs("11.0.0.1020");
        EXPECT_EQ(m->GetCharacteristicsOutDated(), outDated);
    }
}

TEST(SCMControlValvesFile, VapourFractionsThatCannotBeCalculatedAreLoadedAsOverruled) {
    TDoc d;
    d.Stored();
    TCustomMCM3ControlValves* m = d.M();
    m->EnterXorH()->SetSwitchStatus(eXH_X);
    ASSERT_FALSE(m->xFGCanBeCalculated());
    m->xFG()->SetValue(0.2L);
    m->xFGAp2()->SetValue(NA());
    d.LoadedAs("11.0.0.1020");
    EXPECT_TRUE(m->xFG()->GetOverruled());
    EXPECT_FALSE(m->xFGAp2()->GetOverruled());
}

TEST(SCMControlValvesFile, BuildsBefore6SelectTheSuggestedValveSize) {
    const struct {
        const char* Build;
        int32_t Selected;
    } cases[] = {{"5.9.0.0", 1}, {"6.0.0.0", 2}, {"", 2}};
    for (const auto& c : cases) {
        TDoc d;
        d.Stored();
        TCustomMCM3ControlValves* m = d.M();
        m->ListDN()->AssignValues(QStringLiteral("50\r\n80\r\n100\r\n"));
        m->ListDN()->SetSwitchStatus(2);
        m->SuggestedDN()->SetTextOnly(QStringLiteral("80"));
        m->DNV()->SetModified(false);
        d.LoadedAs(c.Build, "5.0");
        EXPECT_EQ(m->ListDN()->GetSwitchStatus(), c.Selected) << c.Build;
    }
}

TEST(SCMControlValvesFile, AFileWithAnUnreadableBuildRunsNoUpgradeStep) {
    for (const char* build : {"", "unbekannt", "x.y.z.w"}) {
        TDoc d;
        TCustomMCM3ControlValves* m = d.M();
        m->NoiseAnalysis()->SetChecked(false);
        m->ValveType()->SetSwitchStatus(vtAngleSeat);
        m->QmOrQv()->SetSwitchStatus(-1);
        m->LineValveSize()->SetChecked(true);
        m->DNV()->SetValue(100);
        m->DNV1()->SetValue(80);
        d.LoadedAs(build, "8.0");
        EXPECT_FALSE(m->NoiseAnalysis()->Checked()) << build;
        EXPECT_EQ(m->ValveType()->GetSwitchStatus(), vtAngleSeat) << build;
        EXPECT_EQ(m->QmOrQv()->GetSwitchStatus(), -1) << build;
        EXPECT_TRUE(m->LineValveSize()->Checked()) << build;
    }
}

TEST(SCMControlValvesFile, ReadingAFileOfAnOlderBuildUpgradesIt) {
    TFileScope files;
    const struct {
        const char* Build;
        bool Checked;
    } cases[] = {{"11.0.0.1000", true}, {"11.0.0.1018", false}, {"", false}};
    for (const auto& c : cases) {
        TDoc source;
        source.M()->NoiseAnalysis()->SetChecked(false);
        const QString name = files.Write(*source.Doc, [&](TFQFile& File) {
            SetInfo(File, "FLUVONBuild", QLatin1String(c.Build));
        });
        TDoc target;
        ASSERT_TRUE(target.Doc->ReadFromFile(name, true)) << c.Build;
        EXPECT_EQ(target.M()->NoiseAnalysis()->Checked(), c.Checked) << c.Build;
    }
}

// ---- loading ------------------------------------------------------------------------------

TEST(SCMControlValvesFile, TheResistorListsFollowTheStagesOfPoint1) {
    TDoc d;
    TCustomMCM3ControlValves* m = d.M();
    m->ResistorCalcKind()->SetSwitchStatus(2);
    m->LARes()->AssignResistorList({{4, 10, 7, 50}, {9, 7, 3, 80}});
    m->ResistorKvList() = {1, 2, 3, 4};
    d.LoadedAs("11.0.0.1020");
    EXPECT_EQ(m->ResistorKvList(), (std::vector<Extended>{4, 9}));
    EXPECT_EQ(m->ResistorDNList(), (std::vector<Extended>{50, 80}));
    EXPECT_EQ(m->ResistorP1List(), (std::vector<Extended>{10, 7, 3}));
    EXPECT_EQ(m->ResistorCalcKind()->GetSwitchStatus(), 2);

    m->LARes()->AssignResistorList({});
    d.LoadedAs("11.0.0.1020");
    EXPECT_TRUE(m->ResistorKvList().empty());
    EXPECT_TRUE(m->ResistorDNList().empty());
    EXPECT_TRUE(m->ResistorP1List().empty());
    EXPECT_EQ(m->ResistorCalcKind()->GetSwitchStatus(), 0);
}

TEST(SCMControlValvesFile, WhileTheFileIsStillBeingReadOnlyTheInheritedWorkRuns) {
    TDoc d;
    TCustomMCM3ControlValves* m = d.M();
    m->NoiseAnalysis()->SetChecked(false);
    m->ResistorCalcKind()->SetSwitchStatus(2);
    d.Doc->SetIsFileLoading(true);
    d.LoadedAs("10.0.0.0");
    d.Doc->SetIsFileLoading(false);
    EXPECT_FALSE(m->NoiseAnalysis()->Checked());
    EXPECT_EQ(m->ResistorCalcKind()->GetSwitchStatus(), 2);
}

TEST(SCMControlValvesFile, AFileWithPoint3InUseButNotPoint2LoadsPoint3AsPoint2) {
    TFileScope files;
    TDoc source;
    TCustomMCM3ControlValves* s = source.M();
    s->Use2ndOp()->SetChecked(true);
    s->Use3rdOp()->SetChecked(true);
    s->P1Ap2()->SetValue(5);
    s->P1Ap3()->SetValue(8);
    const QString name = files.Write(
        *source.Doc, [](TFQFile& File) { SetSwitchInFile(File, "Use2ndOp", cbUnchecked); });
    TDoc target;
    ASSERT_TRUE(target.Doc->ReadFromFile(name, true));
    TCustomMCM3ControlValves* m = target.M();
    EXPECT_TRUE(m->Use2ndOp()->Checked());
    EXPECT_FALSE(m->Use3rdOp()->Checked());
    EXPECT_EQ(double(m->P1Ap2()->GetValue()), 8.0);
}

TEST(SCMControlValvesFile, AFileWithoutLineSizeLoadsWithItUnchecked) {
    TFileScope files;
    TDoc source;
    ASSERT_TRUE(source.M()->LineSize()->Checked());
    const QString kept = files.Write(*source.Doc);
    TDoc target;
    ASSERT_TRUE(target.Doc->ReadFromFile(kept, true));
    EXPECT_TRUE(target.M()->LineSize()->Checked());

    const QString name = files.Write(*source.Doc, [](TFQFile& File) {
        delete ItemTag(File, "LineSize");
        ASSERT_EQ(ItemTag(File, "LineSize"), nullptr);
    });
    ASSERT_TRUE(target.Doc->ReadFromFile(name, true));
    EXPECT_FALSE(target.M()->LineSize()->Checked());
}

TEST(SCMControlValvesFile, FileVersions3To5ApplyACheckedLineSizeOnceMore) {
    const struct {
        int32_t Version;
        bool Checked;
        bool Applied;
    } cases[] = {{3, true, true},  {4, true, true},  {5, true, true},    {-4, true, true},
                 {2, true, false}, {6, true, false}, {900, true, false}, {4, false, false}};
    for (const auto& c : cases) {
        TDoc d;
        d.Doc->SetSuppressMessages(true);
        TCustomMCM3ControlValves* m = d.M();
        // A probe the switch steers: enabled again only when LineSize is applied.
        TCalcItem* probe = m->Ci();
        m->LineSize()->AddParameter(probe);
        m->LineSize()->SetChecked(c.Checked);
        probe->SetEnabled(false);
        d.Doc->DoIfVersionDiffers(c.Version, 1100, QStringLiteral("valve.FCV"));
        EXPECT_EQ(m->LineSize()->Checked(), c.Checked) << c.Version;
        EXPECT_EQ(probe->GetEnabled(), c.Applied) << c.Version;
    }
}

// ---- saving -------------------------------------------------------------------------------

TEST(SCMControlValvesFile, SavingWritesTheCharacteristicTableBelowTheItems) {
    TFileScope files;
    TDoc source;
    TCustomMCM3ControlValves* m = source.M();
    // Linear with a negative start: the Kv at 0 % would be negative.
    m->CharacteristicType()->SetSwitchStatus(ctLinear);
    m->Origin()->SetChecked(false);
    m->Phi0()->SetValue(-5);
    m->kvs()->SetValue(40);
    const QString name = files.Write(*source.Doc);

    TFQFile file;
    file.Load(name);
    TQorBinaryTag* table = ItemTag(file, "CharTable");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->TagCount(), 21);
    const Extended kvs = m->kvs()->GetDisplayValue();
    for (int32_t i = 0; i < 21; ++i) {
        TQorBinaryTag* travel = table->GetTags(i);
        EXPECT_EQ(travel->TagName(), QString::number(5 * i));
        TQorBinaryAttributes* attributes = travel->Attributes();
        ASSERT_EQ(attributes->Count(), 4);
        EXPECT_EQ(attributes->Items(0)->GetItemName(), u"Kv");
        EXPECT_EQ(attributes->Items(1)->GetItemName(), u"Kv_CalcUnit");
        EXPECT_EQ(attributes->Items(2)->GetItemName(), u"Kv_CalcUnit_UC");
        EXPECT_EQ(attributes->Items(3)->GetItemName(), u"Kv_CalcUnitNo");
        EXPECT_EQ(attributes->Items(0)->DataTypeAsString(), u"TQorBinaryExtended");
        EXPECT_EQ(attributes->Items(3)->DataTypeAsString(), u"TQorBinaryLongint");
        EXPECT_EQ(file.AttributeAsString(travel, QStringLiteral("Kv_CalcUnit"), QString()),
                  m->kv()->GetCalcUnitName());
        EXPECT_EQ(file.AttributeAsInteger(travel, QStringLiteral("Kv_CalcUnitNo"), -1),
                  m->kv()->GetCalcUnitNo());
        const Extended h = Extended(i) / 20;
        const Extended expected = i == 0 ? 0 : kvs * (h * 1.05L - 0.05L);
        EXPECT_NEAR(double(file.AttributeAsFloat(travel, QStringLiteral("Kv"), NA())),
                    double(expected), 1e-9)
            << i;
    }
    EXPECT_EQ(file.AttributeAsFloat(table->GetTags(0), QStringLiteral("Kv"), NA()), 0);

    // Saved again, the table is replaced, not doubled.
    files.Write(*source.Doc);
    TFQFile again;
    again.Load(name);
    EXPECT_EQ(again.ItemsTag()->FindTagsByName(QStringLiteral("CharTable"), false)->Count(), 1);
}

namespace {

// A measured characteristic Kv/Kvs = h that cannot be read at half travel.
class THoledCurve : public tValveDescription {
public:
    THoledCurve() { SetValveFound(true); }
    bool GetCurveValid(teVMs) const override { return true; }
    Extended GetCurveValue(teVMs, Extended X, bool& OutOfRange) const override {
        OutOfRange = false;
        return X == 0.5L ? NA() : X;
    }
};

class THoledValveType : public TDNVDataListSwitch {
public:
    tValveDescription* GetValveDescription() const override { return &fCurve; }
    mutable THoledCurve fCurve;
};

} // namespace

TEST(SCMControlValvesFile, ATravelThatCannotBeComputedStoresZeroAndSavingGoesOn) {
    TDoc d;
    TCustomMCM3ControlValves* m = d.M();
    m->CharacteristicType()->SetSwitchStatus(ctMeasuredValues);
    m->Origin()->SetChecked(false);
    m->kvs()->SetValue(10);
    TDNVDataListSwitch* own = m->ValveType();
    THoledValveType holed;
    m->SetValveType(&holed);
    TFQFile file;
    d.Doc->SaveToTag(&file, file.CalculationTag());
    m->SetValveType(own);

    TQorBinaryTag* table = file.ItemsTag()->FindFirstTag(QStringLiteral("CharTable"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->TagCount(), 21);
    const Extended kvs = m->kvs()->GetDisplayValue();
    for (int32_t i = 0; i < 21; ++i) {
        const Extended stored =
            file.AttributeAsFloat(table->GetTags(i), QStringLiteral("Kv"), NA());
        EXPECT_NEAR(double(stored), i == 10 ? 0.0 : double(kvs * i / 20), 1e-9) << i;
    }
    // The items are written all the same.
    EXPECT_NE(ItemTag(file, "kvs"), nullptr);
}

TEST(SCMControlValvesFile, WithoutAKvsTheWholeTableIsZero) {
    TDoc d;
    d.M()->kvs()->SetValue(NA());
    d.Doc->CalculateCharTable();
    for (Extended kv : d.Doc->CharTable())
        EXPECT_EQ(kv, 0);
}

} // namespace SCMControlValvesFileTest
