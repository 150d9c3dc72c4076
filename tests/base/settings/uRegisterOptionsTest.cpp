#include "base/settings/uRegisterOptions.h"

#include "base/declarations/BasicClasses.h"
#include "base/declarations/FQExceptions.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/RegistryStore.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

using namespace uRegisterOptions;

namespace {

class TTestOptions : public TRegComp {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(int Count READ Count WRITE SetCount)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(TKind Kind READ Kind WRITE SetKind)
    Q_PROPERTY(TFlags Flags READ Flags WRITE SetFlags)
    Q_PROPERTY(double Factor READ Factor WRITE SetFactor)
    Q_PROPERTY(Extended Precise READ Precise WRITE SetPrecise)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(TStringList* Lines READ Lines)
    Q_PROPERTY(QStringList Names READ Names WRITE SetNames)
    Q_PROPERTY(int Fixed READ Fixed)

public:
    enum TKind : uint8_t { kA, kB, kC };
    Q_ENUM(TKind)
    enum TFlag : uint8_t { tfOne = 1, tfTwo = 2, tfFour = 4 };
    Q_DECLARE_FLAGS(TFlags, TFlag)
    Q_FLAG(TFlags)

    Q_INVOKABLE explicit TTestOptions(QObject* AOwner = nullptr,
                                      const QString& ASection = QString(),
                                      const QString& AKey = QString())
        : TRegComp(AOwner, ASection, AKey) {
        Init();
    }

    void Init() override {
        FCount = 3;
        FEnabled = true;
        FKind = kB;
        FFlags = tfOne;
        FFactor = 1.5;
        FPrecise = 1.0L / 3.0L;
        FCaption = QStringLiteral("Titel");
        FColor = QColor(Qt::red);
        FFont = QFont(QStringLiteral("Arial"), 10);
        FLines.Clear();
        FNames = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    }

    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }
    int Count() const { return FCount; }
    void SetCount(int Value) { Set(FCount, Value); }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { Set(FEnabled, Value); }
    TKind Kind() const { return FKind; }
    void SetKind(TKind Value) { Set(FKind, Value); }
    TFlags Flags() const { return FFlags; }
    void SetFlags(TFlags Value) { Set(FFlags, Value); }
    double Factor() const { return FFactor; }
    void SetFactor(double Value) { Set(FFactor, Value); }
    Extended Precise() const { return FPrecise; }
    void SetPrecise(Extended Value) { Set(FPrecise, Value); }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { Set(FCaption, Value); }
    QColor Color() const { return FColor; }
    void SetColor(const QColor& Value) { Set(FColor, Value); }
    QFont Font() const { return FFont; }
    void SetFont(const QFont& Value) { Set(FFont, Value); }
    TStringList* Lines() { return &FLines; }
    QStringList Names() const { return FNames; }
    void SetNames(const QStringList& Value) { Set(FNames, Value); }
    int Fixed() const { return 42; }

    int BeforeLoadCalls = 0;
    bool ReloadInAfterLoad = false;

protected:
    void BeforeLoad() override { ++BeforeLoadCalls; }
    void AfterLoad() override {
        if (ReloadInAfterLoad) LoadFromReg(rrmUserAndLM);
    }

private:
    template <typename T> void Set(T& Field, const T& Value) {
        if (Field == Value) return;
        Field = Value;
        DoChange();
    }

    int FTag = 0;
    int FCount = 0;
    bool FEnabled = false;
    TKind FKind = kA;
    TFlags FFlags;
    double FFactor = 0;
    Extended FPrecise = 0;
    QString FCaption;
    QColor FColor;
    QFont FFont;
    TStringList FLines;
    QStringList FNames;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TTestOptions::TFlags)

// A class that forgot its invokable constructor.
class TNoFactoryOptions : public TRegComp {
    Q_OBJECT
    Q_PROPERTY(int Count READ Count WRITE SetCount)

public:
    TNoFactoryOptions() : TRegComp(nullptr, QStringLiteral("NoFactory")) { Init(); }
    void Init() override { FCount = 1; }
    int Count() const { return FCount; }
    void SetCount(int Value) { FCount = Value; }

private:
    int FCount = 0;
};

struct TChangeCounter {
    int Calls = 0;
    bool LoadingSeen = false;
    void Changed(QObject* Sender) {
        ++Calls;
        if (auto* options = qobject_cast<TRegComp*>(Sender)) LoadingSeen |= options->Loading();
    }
};

const QString cSection = QStringLiteral("Options\\Test");

int32_t UserInt(const QString& Name, int32_t Default = -999, const QString& Section = cSection) {
    bool found = false;
    return MainSettingsManager().ReadInt(Section, Name, Default, found, rrmOnlyUser);
}

QString UserStr(const QString& Name, const QString& Section = cSection) {
    bool found = false;
    return MainSettingsManager().ReadString(Section, Name, QStringLiteral("<none>"), found,
                                            rrmOnlyUser);
}

bool UserHas(const QString& Name, const QString& Section = cSection) {
    return MainSettingsManager().KeyExists(Section, Name);
}

} // namespace

TEST(RegComp, SectionDefaultsToProgramKeyAndClassNameWithoutT) {
    TSettingsTestFolders folders;
    TTestOptions options;
    EXPECT_EQ(options.Section(), BasicDecl::rsProgramKey.Text() + QStringLiteral("TestOptions"));
    TTestOptions given(nullptr, cSection, QStringLiteral("P_"));
    EXPECT_EQ(given.Section(), cSection);
    EXPECT_EQ(given.Key(), QStringLiteral("P_"));
}

TEST(RegComp, SaveStoresOnlyWhatDiffersFromTheDefaults) {
    TSettingsTestFolders folders;
    TTestOptions options(nullptr, cSection);
    options.SaveToReg();
    EXPECT_FALSE(UserHas(QStringLiteral("Count")));
    EXPECT_FALSE(UserHas(QStringLiteral("Caption")));

    options.SetCount(7);
    options.SetEnabled(false);
    options.SetKind(TTestOptions::kC);
    options.SetFlags(TTestOptions::tfOne | TTestOptions::tfFour);
    options.SetFactor(2.25);
    options.SetCaption(QStringLiteral("Neu"));
    options.SetColor(QColor(0, 0, 255));
    options.Lines()->Add(QStringLiteral("x"));
    options.Lines()->Add(QStringLiteral("y"));
    options.SetTag(5);
    options.SaveToReg();
    EXPECT_EQ(UserInt(QStringLiteral("Count")), 7);
    EXPECT_EQ(UserInt(QStringLiteral("Enabled")), 0);
    EXPECT_EQ(UserInt(QStringLiteral("Kind")), 2);
    EXPECT_EQ(UserStr(QStringLiteral("Flags")), QStringLiteral("tfOne,tfFour"));
    EXPECT_EQ(UserStr(QStringLiteral("Factor")), QStringLiteral("2.25"));
    EXPECT_EQ(UserStr(QStringLiteral("Caption")), QStringLiteral("Neu"));
    EXPECT_EQ(UserInt(QStringLiteral("Color")), 0xFF0000);
    EXPECT_EQ(UserStr(QStringLiteral("Lines")), QStringLiteral("x|y|"));
    // Unchanged, read-only and "Tag" values stay out.
    for (const char* name : {"Names", "Font", "Precise", "Fixed", "Tag", "objectName"})
        EXPECT_FALSE(UserHas(QString::fromLatin1(name))) << name;

    // Back to the default: the stored value goes.
    options.SetCount(3);
    options.SaveToReg();
    EXPECT_FALSE(UserHas(QStringLiteral("Count")));
    EXPECT_TRUE(UserHas(QStringLiteral("Caption")));
}

TEST(RegComp, LoadRestoresEveryKindWithOneNotificationAfterLoading) {
    TSettingsTestFolders folders;
    {
        TTestOptions options(nullptr, cSection, QStringLiteral("P_"));
        options.SetCount(-12);
        options.SetEnabled(false);
        options.SetKind(TTestOptions::kA);
        options.SetFlags(TTestOptions::tfTwo | TTestOptions::tfFour);
        options.SetFactor(-0.125);
        options.SetPrecise(2.5L);
        options.SetCaption(QStringLiteral("Zeile 1\r\nZeile 2"));
        options.SetColor(QColor(1, 2, 3));
        options.SetFont(QFont(QStringLiteral("Courier"), 12, QFont::Bold));
        options.Lines()->Add(QStringLiteral("eins"));
        options.Lines()->Add(QString());
        options.Lines()->Add(QStringLiteral("drei"));
        options.SetNames({QStringLiteral("q")});
        options.SaveToReg();
    }
    EXPECT_TRUE(UserHas(QStringLiteral("P_Count")));

    TTestOptions loaded(nullptr, cSection, QStringLiteral("P_"));
    loaded.SetCaption(QStringLiteral("vorher"));
    TChangeCounter counter;
    loaded.OnChange()->Add(&counter, &TChangeCounter::Changed);
    loaded.LoadFromReg();
    EXPECT_EQ(counter.Calls, 1);
    EXPECT_FALSE(counter.LoadingSeen);
    EXPECT_FALSE(loaded.Loading());
    EXPECT_EQ(loaded.Count(), -12);
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_EQ(loaded.Kind(), TTestOptions::kA);
    EXPECT_EQ(loaded.Flags(), TTestOptions::tfTwo | TTestOptions::tfFour);
    EXPECT_EQ(loaded.Factor(), -0.125);
    EXPECT_EQ(loaded.Precise(), 2.5L);
    EXPECT_EQ(loaded.Caption(), QStringLiteral("Zeile 1\r\nZeile 2"));
    EXPECT_EQ(loaded.Color(), QColor(1, 2, 3));
    EXPECT_EQ(loaded.Font().family(), QStringLiteral("Courier"));
    EXPECT_EQ(loaded.Font().pointSize(), 12);
    EXPECT_TRUE(loaded.Font().bold());
    EXPECT_EQ(loaded.Lines()->ToQStringList(),
              (QStringList{QStringLiteral("eins"), QString(), QStringLiteral("drei")}));
    EXPECT_EQ(loaded.Names(), QStringList{QStringLiteral("q")});

    // Nothing stored: Init's defaults, exactly (the default's text has fewer digits).
    TTestOptions fresh(nullptr, QStringLiteral("Options\\Empty"));
    fresh.SetPrecise(7);
    fresh.LoadFromReg();
    EXPECT_EQ(fresh.Precise(), 1.0L / 3.0L);
    EXPECT_EQ(fresh.Caption(), QStringLiteral("Titel"));
}

TEST(RegComp, MalformedStoredValuesAreSkippedAndTheRestLoads) {
    TSettingsTestFolders folders;
    TSettingsManager& m = MainSettingsManager();
    m.WriteString(cSection, QStringLiteral("Count"), QStringLiteral("viele"), rrmOnlyUser);
    m.WriteInt(cSection, QStringLiteral("Kind"), 17, rrmOnlyUser);
    m.WriteString(cSection, QStringLiteral("Flags"), QStringLiteral("tfOne,tfNone"), rrmOnlyUser);
    m.WriteString(cSection, QStringLiteral("Factor"), QStringLiteral("abc"), rrmOnlyUser);
    m.WriteString(cSection, QStringLiteral("Font"), QStringLiteral("Arial (x) [Black]"),
                  rrmOnlyUser);
    m.WriteInt(cSection, QStringLiteral("Caption"), 5, rrmOnlyUser);
    m.WriteInt(cSection, QStringLiteral("Color"), int32_t(0xFF000005), rrmOnlyUser);
    m.WriteString(cSection, QStringLiteral("Names"), QStringLiteral("k|l|"), rrmOnlyUser);
    m.WriteString(cSection, QStringLiteral("Precise"), QStringLiteral("0.75"), rrmOnlyUser);

    TTestOptions options(nullptr, cSection);
    options.LoadFromReg();
    EXPECT_FALSE(options.Loading());
    EXPECT_EQ(options.Count(), 3);
    EXPECT_EQ(options.Kind(), TTestOptions::kB);
    EXPECT_EQ(options.Flags(), TTestOptions::TFlags(TTestOptions::tfOne));
    EXPECT_EQ(options.Factor(), 1.5);
    EXPECT_EQ(options.Font().pointSize(), 10);
    EXPECT_EQ(options.Caption(), QStringLiteral("Titel"));
    EXPECT_EQ(options.Color(), QColor(Qt::red));
    // The values after the damaged ones still load.
    EXPECT_EQ(options.Names(), (QStringList{QStringLiteral("k"), QStringLiteral("l")}));
    EXPECT_EQ(options.Precise(), 0.75L);
}

TEST(RegComp, MachineValueOtherThanTheDefaultKeepsTheUsersChoice) {
    TSettingsTestFolders folders;
    MainSettingsManager().WriteInt(cSection, QStringLiteral("Count"), 9, rrmOnlyLM);
    TTestOptions options(nullptr, cSection);
    options.LoadFromReg();
    EXPECT_EQ(options.Count(), 9);
    options.SetCount(3);
    options.SaveToReg();
    EXPECT_EQ(UserInt(QStringLiteral("Count")), 3);
    TTestOptions again(nullptr, cSection);
    again.LoadFromReg();
    EXPECT_EQ(again.Count(), 3);
}

TEST(RegComp, DeleteRecentEntriesClearsTheObjectsValuesFirst) {
    TSettingsTestFolders folders;
    RegWriteInt(cSection, QStringLiteral("Count"), 8);
    RegWriteStr(cSection, QStringLiteral("Stale"), QStringLiteral("x"));
    TTestOptions options(nullptr, cSection);
    options.SetWantDeleteAllRecentRegEntriesOnSave(true);
    options.SetCaption(QStringLiteral("Neu"));
    options.SaveToReg();
    EXPECT_FALSE(UserHas(QStringLiteral("Count")));
    EXPECT_FALSE(UserHas(QStringLiteral("Stale")));
    EXPECT_EQ(UserStr(QStringLiteral("Caption")), QStringLiteral("Neu"));

    // With a key only the values of that prefix go.
    RegWriteInt(cSection, QStringLiteral("P_Count"), 8);
    RegWriteInt(cSection, QStringLiteral("Q_Count"), 8);
    TTestOptions prefixed(nullptr, cSection, QStringLiteral("P_"));
    prefixed.SetWantDeleteAllRecentRegEntriesOnSave(true);
    prefixed.SaveToReg();
    EXPECT_FALSE(UserHas(QStringLiteral("P_Count")));
    EXPECT_TRUE(UserHas(QStringLiteral("Q_Count")));
    EXPECT_TRUE(UserHas(QStringLiteral("Caption")));
}

TEST(RegComp, SuperUserStoresEveryValueMachineWideAndPerUser) {
    TSettingsTestFolders folders;
    auto& link = Fluvon::Options::Base::SettingsUserLink();
    const auto saved = link.ActAsSuperUser;
    link.ActAsSuperUser = [] { return true; };
    TTestOptions options(nullptr, cSection);
    options.SetCount(4);
    try {
        options.SaveToReg();
    } catch (...) {
        link.ActAsSuperUser = saved;
        throw;
    }
    link.ActAsSuperUser = saved;
    EXPECT_EQ(UserInt(QStringLiteral("Count")), 4);
    EXPECT_EQ(UserStr(QStringLiteral("Caption")), QStringLiteral("Titel"));
    EXPECT_EQ(RegReadDefaultInt(cSection, QStringLiteral("Count"), -1), 4);
    EXPECT_EQ(RegReadDefaultStr(cSection, QStringLiteral("Caption"), QString()),
              QStringLiteral("Titel"));
}

TEST(RegComp, NestedBracketsNotifyOnceAtTheOutermostEnd) {
    TSettingsTestFolders folders;
    TTestOptions options;
    TChangeCounter counter;
    options.OnChange()->Add(&counter, &TChangeCounter::Changed);
    options.BeginUpdate();
    options.BeginUpdate();
    options.SetCount(10);
    options.SetCaption(QStringLiteral("x"));
    options.SetEnabled(false);
    options.EndUpdate();
    EXPECT_EQ(counter.Calls, 0);
    options.EndUpdate();
    EXPECT_EQ(counter.Calls, 1);
    options.SetCount(11);
    EXPECT_EQ(counter.Calls, 2);
    // A bracket without change notifies nothing.
    options.BeginUpdate();
    options.EndUpdate();
    EXPECT_EQ(counter.Calls, 2);
}

TEST(RegComp, LoadCalledDuringALoadDoesNothing) {
    TSettingsTestFolders folders;
    TTestOptions options(nullptr, cSection);
    options.ReloadInAfterLoad = true;
    options.LoadFromReg();
    EXPECT_EQ(options.BeforeLoadCalls, 1);
    EXPECT_FALSE(options.Loading());
}

TEST(RegComp, AssignCopiesEveryStoredKindWithOneNotification) {
    TSettingsTestFolders folders;
    TTestOptions source;
    source.SetCount(21);
    source.SetFlags(TTestOptions::tfTwo);
    source.SetColor(QColor(Qt::green));
    source.SetFont(QFont(QStringLiteral("Courier"), 14));
    source.Lines()->Add(QStringLiteral("z"));
    source.SetNames({});
    TTestOptions target;
    TChangeCounter counter;
    target.OnChange()->Add(&counter, &TChangeCounter::Changed);
    target.Assign(&source);
    EXPECT_EQ(counter.Calls, 1);
    EXPECT_EQ(target.Count(), 21);
    EXPECT_EQ(target.Flags(), TTestOptions::TFlags(TTestOptions::tfTwo));
    EXPECT_EQ(target.Color(), QColor(Qt::green));
    EXPECT_EQ(target.Font().pointSize(), 14);
    EXPECT_EQ(target.Lines()->ToQStringList(), QStringList{QStringLiteral("z")});
    EXPECT_TRUE(target.Names().isEmpty());
}

TEST(RegComp, AdditionalPropertiesAreStoredAndLoadedByName) {
    TSettingsTestFolders folders;
    {
        TTestOptions options(nullptr, cSection, QStringLiteral("P_"));
        options.RegisterAddProp(QStringLiteral("Extra"), rtInt, 5, rrmUserAndLM);
        options.RegisterAddProp(QStringLiteral("Note"), rtString, QStringLiteral("n"),
                                rrmUserAndLM);
        EXPECT_EQ(options.GetAddProp(QStringLiteral("Extra")).toInt(), 5);
        options.SetAddProp(QStringLiteral("Extra"), 8);
        options.SetAddProp(QStringLiteral("Unknown"), 1);
        // Registered before: the value stays.
        options.RegisterAddProp(QStringLiteral("Extra"), rtInt, 6, rrmUserAndLM);
        EXPECT_EQ(options.GetAddProp(QStringLiteral("Extra")).toInt(), 8);
        EXPECT_EQ(options.GetAddProp(QStringLiteral("Unknown")), QVariant(QString()));
        options.SaveToReg();
    }
    EXPECT_EQ(UserInt(QStringLiteral("P_Extra")), 8);
    EXPECT_EQ(UserStr(QStringLiteral("P_Note")), QStringLiteral("n"));
    TTestOptions loaded(nullptr, cSection, QStringLiteral("P_"));
    loaded.RegisterAddProp(QStringLiteral("Extra"), rtInt, 5, rrmUserAndLM);
    EXPECT_EQ(loaded.GetAddProp(QStringLiteral("Extra")).toInt(), 8);
    RegWriteInt(cSection, QStringLiteral("P_Extra"), 12);
    loaded.LoadFromReg();
    EXPECT_EQ(loaded.GetAddProp(QStringLiteral("Extra")).toInt(), 12);
}

TEST(RegComp, MissingInitAndMissingFactoryAreProgrammingFaults) {
    TSettingsTestFolders folders;
    TRegComp bare(nullptr, cSection);
    EXPECT_THROW(bare.Init(), EAbstractError);
    TNoFactoryOptions options;
    EXPECT_THROW(options.SaveToReg(), EFQInternal);
}

TEST(RegComp, OnFreeIsNotifiedOnDestruction) {
    TChangeCounter counter;
    auto options = std::make_unique<TTestOptions>();
    options->OnFree()->Add(&counter, &TChangeCounter::Changed);
    options.reset();
    EXPECT_EQ(counter.Calls, 1);
}

namespace {

int gFreedSubObjects = 0;
struct TCountedSub : TSubRegObject {
    ~TCountedSub() override { ++gFreedSubObjects; }
};

} // namespace

TEST(SubRegList, OwnsItsObjectsAndChecksIndexes) {
    gFreedSubObjects = 0;
    {
        TSubRegList list;
        auto* first = new TCountedSub;
        EXPECT_EQ(list.Add(first), 0);
        TSubRegObject* made = list.Add();
        auto* inserted = new TCountedSub;
        list.Insert(0, inserted);
        EXPECT_EQ(list.Count(), 3);
        EXPECT_EQ(list.IndexOf(made), 2);
        EXPECT_EQ(list.Items(0), inserted);
        list.Delete(first);
        EXPECT_EQ(gFreedSubObjects, 1);
        EXPECT_EQ(list.Count(), 2);
        EXPECT_THROW(list.Delete(5), EListError);
        EXPECT_THROW(list.Items(-1), EListError);
        TSubRegObject* front = list.Insert(0);
        EXPECT_EQ(list.IndexOf(front), 0);
        // Replacing hands the old object back to the caller.
        auto kept = std::make_unique<TCountedSub>();
        list.SetItems(1, kept.get());
        std::unique_ptr<TSubRegObject> handedBack(inserted);
        kept.release();
        list.Clear();
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(gFreedSubObjects, 2);
        list.Add(new TCountedSub);
    }
    EXPECT_EQ(gFreedSubObjects, 4);
}

TEST(RegisterOptionsFunctions, StringListsAreJoinedWithBars) {
    TSettingsTestFolders folders;
    TStringList lines(QStringList{QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral("d")});
    RegWriteStrings(cSection, QStringLiteral("List"), lines);
    EXPECT_EQ(UserStr(QStringLiteral("List")), QStringLiteral("a|b c|d|"));
    TStringList read;
    read.Add(QStringLiteral("old"));
    RegReadStrings(cSection, QStringLiteral("List"), read);
    EXPECT_EQ(read.ToQStringList(), lines.ToQStringList());
    RegReadDefaultStrings(cSection, QStringLiteral("List"), read);
    EXPECT_EQ(read.Count(), 0);
}

TEST(RegisterOptionsFunctions, SingleValuesByNameReadUserThenMachine) {
    TSettingsTestFolders folders;
    TSettingsManager& m = MainSettingsManager();
    m.WriteInt(cSection, QStringLiteral("N"), 5, rrmOnlyLM);
    EXPECT_EQ(RegReadInt(cSection, QStringLiteral("N"), 0), 5);
    RegWriteInt(cSection, QStringLiteral("N"), 6);
    EXPECT_EQ(RegReadInt(cSection, QStringLiteral("N"), 0), 6);
    EXPECT_EQ(RegReadDefaultInt(cSection, QStringLiteral("N"), 0), 5);
    RegWriteBool(cSection, QStringLiteral("B"), true);
    EXPECT_TRUE(RegReadBool(cSection, QStringLiteral("B"), false));
    RegWriteColor(cSection, QStringLiteral("C"), QColor(Qt::blue));
    EXPECT_EQ(RegReadColor(cSection, QStringLiteral("C"), QColor()), QColor(Qt::blue));
    QFont font(QStringLiteral("Arial"), 11);
    RegWriteFont(cSection, QStringLiteral("F"), font, QColor(Qt::red));
    QFont readFont;
    QColor readColor;
    RegReadFont(cSection, QStringLiteral("F"), readFont, readColor);
    EXPECT_EQ(readFont.pointSize(), 11);
    EXPECT_EQ(readColor, QColor(Qt::red));

    TStringList names;
    ReadKeyNames(cSection, names);
    EXPECT_EQ(names.Count(), 4);
    RegDelAllValuesIdent(cSection, QStringLiteral("N"));
    EXPECT_FALSE(KeyExists(cSection, QStringLiteral("N")));
    EXPECT_EQ(RegReadInt(cSection, QStringLiteral("N"), 0), 5);
    RegDeleteValue(cSection, QStringLiteral("B"));
    EXPECT_FALSE(KeyExists(cSection, QStringLiteral("B")));
    RegDelAllValues(cSection);
    ReadRegSection(cSection, names);
    EXPECT_EQ(names.Count(), 0);
}

TEST(RegisterOptionsFunctions, DatabaseFolderFallsBackToTheDefaultFolder) {
    TSettingsTestFolders folders;
    SetStringInRegistry(rkMainOptions, ofDefaultDB, QStringLiteral("/srv/db"));
    EXPECT_EQ(GetStringFromRegistry(rkMainOptions, ofMaterialsDB), QStringLiteral("/srv/db"));
    SetStringInRegistry(rkMainOptions, ofMaterialsDB, QStringLiteral("/srv/materials"));
    EXPECT_EQ(GetStringFromRegistry(rkMainOptions, ofMaterialsDB),
              QStringLiteral("/srv/materials"));
    // Only database folders fall back.
    EXPECT_EQ(GetStringFromRegistry(rkMainOptions, ofTemplatePath), QString());
    // The machine's default folder serves too.
    DeleteValueInRegistry(rkMainOptions, ofMaterialsDB);
    DeleteValueInRegistry(rkMainOptions, ofDefaultDB);
    SetStringInRegistry(rkMainOptions, ofDefaultDB, QStringLiteral("/opt/db"), rrmOnlyLM);
    EXPECT_EQ(GetStringFromRegistry(rkMainOptions, ofZetaDB), QStringLiteral("/opt/db"));
    EXPECT_EQ(GetStringFromRegistry(rkMainOptions, ofZetaDB, rrmOnlyUser), QString());
}

TEST(RegisterOptionsFunctions, ConvertedValuesFallBackToTheDefaultOnBadText) {
    TSettingsTestFolders folders;
    SetIntAsStringInRegistry(rkMainOptions, ofNoOfCurves, 12);
    EXPECT_EQ(GetIntFromStringRegistry(rkMainOptions, ofNoOfCurves, -1), 12);
    SetStringInRegistry(rkMainOptions, ofNoOfCurves, QStringLiteral("zwoelf"));
    EXPECT_EQ(GetIntFromStringRegistry(rkMainOptions, ofNoOfCurves, -1), -1);
    SetFloatInRegistry(rkMainOptions, ofTimeout, 2.5L);
    EXPECT_EQ(GetFloatFromRegistry(rkMainOptions, ofTimeout, 0), 2.5L);
    SetStringInRegistry(rkMainOptions, ofTimeout, QStringLiteral("lang"));
    EXPECT_EQ(GetFloatFromRegistry(rkMainOptions, ofTimeout, 7), 7.0L);
    const TDateTime date = 45000; // 2023-03-15
    SetDateInRegistry(rkMainOptions, ofLastRequest, date);
    EXPECT_EQ(GetDateFromRegistry(rkMainOptions, ofLastRequest, 0), date);
    SetDateTimeInRegistry(rkMainOptions, ofLastRequest, date + 0.5);
    EXPECT_EQ(GetDateTimeFromRegistry(rkMainOptions, ofLastRequest, 0), date + 0.5);
    SetStringInRegistry(rkMainOptions, ofLastRequest, QStringLiteral("gestern"));
    EXPECT_EQ(GetDateFromRegistry(rkMainOptions, ofLastRequest, 1), 1.0);
    SetIntInRegistry(rkMainOptions, ofCheckInterval, 30);
    EXPECT_EQ(GetIntFromRegistry(rkMainOptions, ofCheckInterval, 0), 30);
    DeleteKeyInRegistry(rkMainOptions);
    EXPECT_EQ(GetIntFromRegistry(rkMainOptions, ofCheckInterval, 0), 0);
}

TEST(RegisterOptionsFunctions, KeysByCompletePathAndRawStrings) {
    TSettingsTestFolders folders;
    const QString path = BasicDecl::rsProgramKey.Text() + QStringLiteral("Toolbars\\TMain");
    RegCreateKey(path);
    TRegistry registry(BasicDecl::cRootKey);
    EXPECT_TRUE(registry.KeyExists(u'\\' + path));
    ASSERT_TRUE(registry.OpenKey(u'\\' + path, false));
    registry.WriteString(QStringLiteral("Bar"), QStringLiteral("oben"));
    registry.CloseKey();
    EXPECT_EQ(GetRegStr(BasicDecl::cRootKey, path, QStringLiteral("Bar")), QStringLiteral("oben"));
    EXPECT_EQ(GetRegStr(BasicDecl::cRootKey, path, QStringLiteral("Missing")), QString());
    EXPECT_EQ(GetRegStr(BasicDecl::cRootKey, QStringLiteral("No\\Such"), QStringLiteral("Bar")),
              QString());
    RegDeleteKey(QString());
    EXPECT_TRUE(registry.KeyExists(u'\\' + path));
    RegDeleteKey(path);
    EXPECT_FALSE(registry.KeyExists(u'\\' + path));
}

TEST(RegisterOptionsFunctions, FixedOptionsHaveTheirDefaults) {
    TSettingsTestFolders folders;
    EXPECT_FALSE(GetAutoSaveOption());
    SetAutoSaveOption(true);
    EXPECT_TRUE(GetAutoSaveOption());
    EXPECT_EQ(RegReadInt(QStringLiteral("General"), QStringLiteral("AutoSave"), 0), 1);
    EXPECT_EQ(GetLastExportSaveFolder(),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    SetLastExportSaveFolder(QStringLiteral("/tmp/export"));
    EXPECT_EQ(GetLastExportSaveFolder(), QStringLiteral("/tmp/export"));
    EXPECT_EQ(RegReadStr(QStringLiteral("History"), QStringLiteral("ExcelExportFolder"), QString()),
              QStringLiteral("/tmp/export"));
}

#include "uRegisterOptionsTest.moc"
