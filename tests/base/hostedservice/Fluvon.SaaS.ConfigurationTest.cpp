/*
 * Drives the customization settings, user roles and style-sheet writer of Fluvon::SaaS::Decl
 * through Google Test cases. The settings tests follow one block through clearing, defaults, JSON
 * loading, saving, merging and assigning; the role tests add flags, names and capped accessors on
 * top of such a block. The style-sheet tests write real CSS and SVG files into a temporary folder
 * and read them back. Small helpers turn the getters' output parameters into return values, so an
 * expectation fits on one line, and a hook object collects message boxes so that failure cases run
 * without a dialog.
 */
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"

#include "base/forms/YRKComCtrls.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FluvonSaaSConfigurationTest {

using nlohmann::ordered_json;
using namespace Fluvon::SaaS::Decl;

namespace {

// Casts the indexes 0 to cEnumCount - 1 to the enum, so the enum's values must be contiguous and
// start at zero. With a gap, f would receive values that name no member.
template <typename E, typename F> void ForEachMember(F f) {
    for (std::size_t i = 0; i < BasicDecl::cEnumCount<E>; ++i)
        f(static_cast<E>(i));
}

TStringList Lines(const QStringList& lines) {
    return TStringList(lines);
}

// An unreadable file yields a marker text instead of an empty string, so a failed comparison shows
// whether the file was absent or merely empty.
QString ReadText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
    return QString::fromUtf8(f.readAll());
}

// The return type has to be void because ASSERT_TRUE leaves the function with a plain return. A
// failed open therefore ends only this helper; the calling test is marked as failed but runs on.
// Existing content is truncated, and the QFile destructor closes the file before the caller goes
// on.
void WriteText(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Captures the message boxes of a test instead of showing them.
class MessageCapture {
public:
    // The hook keeps a pointer to this object, so the capture has to stay alive in the test's
    // scope while messages may arrive. Returning mrOk lets the calling code continue as if the
    // user had confirmed the box.
    MessageCapture() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Messages << c.Text;
            Types << c.DlgType;
            return TModalResult(mrOk);
        });
    }
    // Installs an empty hook, because the lambda's captured pointer dangles once this object is
    // gone and a later message would write into dead lists.
    ~MessageCapture() { YRKComCtrls::SetMessageDlgHook({}); }
    QStringList Messages;
    QList<TMsgDlgType> Types;
};

// Ignores the getter's return value and reports only what it stored. With v preset to false, a
// getter that wrote nothing would read as "not granted".
bool Restriction(const TCustomSaasSettings& s, TECustomRestrictions r) {
    bool v = false;
    s.GetRestriction(r, v);
    return v;
}

int32_t GuiState(const TCustomSaasSettings& s, TECustomGuiStates g) {
    // Preset to a value that no test expects. A getter that left v untouched would then show up as
    // -99 and could not pass for the cleared state 0.
    int32_t v = -99;
    s.GetGuiState(g, v);
    return v;
}

bool Feature(const TCustomSaasSettings& s, TESaasFeatures f) {
    bool v = false;
    s.GetSaaSFeature(f, v);
    return v;
}

bool Module(const TCustomSaasSettings& s, TECalcKind k) {
    bool v = false;
    s.GetActiveModule(k, v);
    return v;
}

} // namespace

// The keys name JSON members inside their group, so two entries with the same key would read and
// overwrite one value. Uniqueness is needed per group only; the same key may occur in two groups.
TEST(SaasDecl, KeysAreUniqueWithinEachGroup) {
    // Rejects an empty key as well as a repeated one. The generic parameter takes its list by
    // value, so the range loop runs over a private copy.
    const auto unique = [](auto keys) {
        QSet<QString> seen;
        for (const QString& k : keys) {
            if (k.isEmpty() || seen.contains(k)) return false;
            seen.insert(k);
        }
        return true;
    };
    QStringList graphics, colors, restrictions, states, valves, features, strings;
    // Some tables hold bare UTF-16 keys, others hold records with a Key and a Default; both are
    // flattened to QString lists so that one check serves them all.
    for (auto k : cCustomGraphicsKeys)
        graphics << QString::fromUtf16(k);
    for (auto k : cCustomColorsKeys)
        colors << QString::fromUtf16(k);
    for (auto k : cCustomRestrictions)
        restrictions << QString::fromUtf16(k.Key);
    for (auto k : cCustomGuiStates)
        states << QString::fromUtf16(k.Key);
    for (auto k : cManufacturersKeys)
        valves << QString::fromUtf16(k);
    for (auto k : cSaasFeatures)
        features << QString::fromUtf16(k.Key);
    for (auto k : cCustomConfigStringsKeys)
        strings << QString::fromUtf16(k);
    EXPECT_TRUE(unique(graphics));
    EXPECT_TRUE(unique(colors));
    EXPECT_TRUE(unique(restrictions));
    EXPECT_TRUE(unique(states));
    EXPECT_TRUE(unique(valves));
    EXPECT_TRUE(unique(features));
    EXPECT_TRUE(unique(strings));
}

TEST(SaasSettings, NewBlockIsCleared) {
    TCustomSaasSettings s;
    // Starts at 0 so that the -1 expected below proves the getter writes the unset colour even
    // when it returns false.
    int32_t color = 0;
    EXPECT_FALSE(s.GetCustomColor(ccBKColor, color));
    EXPECT_EQ(color, -1);
    EXPECT_FALSE(s.ColorsDefined(ccCssBorder));
    EXPECT_FALSE(Restriction(s, crsPrintOptions_Fonts));
    EXPECT_EQ(GuiState(s, cgsActionProgramOptions), 0);
    EXPECT_FALSE(Module(s, ckControlValves));
    EXPECT_FALSE(Feature(s, sfAllowPDFExport));
    EXPECT_FALSE(s.GraphicsDefined(cgFluvonHeader));
    EXPECT_EQ(s.GetManufacturers(cmanActuators).Delimiter(), u'|');
    EXPECT_EQ(s.GetCustomGraphicFilenames(cgLogoFluvon).Delimiter(), u'|');
}

TEST(SaasSettings, ReasonableSettingsFollowTheDefaultColumns) {
    TCustomSaasSettings s;
    // Puts a colour and a manufacturer in place first. Without them, the checks for an undefined
    // colour and an empty list would also pass if SetReasonableSettings left those groups alone.
    s.SetCustomColor(ccBKColor, 0x123456);
    s.GetManufacturers(cmanControlValves).Add(QStringLiteral("A"));
    s.SetReasonableSettings();
    EXPECT_FALSE(s.ColorsDefined(ccBKColor));
    EXPECT_TRUE(s.GetManufacturers(cmanControlValves).IsEmpty());
    // Indexes the table with the enum value, so the rows of the table must stand in the order of
    // the enum. The streamed number names the failing member, since the loop alone would not tell.
    ForEachMember<TECustomRestrictions>([&](TECustomRestrictions r) {
        EXPECT_EQ(Restriction(s, r), cCustomRestrictions[r].Default) << int(r);
    });
    ForEachMember<TECustomGuiStates>([&](TECustomGuiStates g) {
        EXPECT_EQ(GuiState(s, g), cCustomGuiStates[g].Default) << int(g);
    });
    ForEachMember<TESaasFeatures>(
        [&](TESaasFeatures f) { EXPECT_EQ(Feature(s, f), cSaasFeatures[f].Default) << int(f); });
    ForEachMember<TECalcKind>([&](TECalcKind k) { EXPECT_TRUE(Module(s, k)); });
    // Pins a few defaults as literals. The loops above compare with the same tables the settings
    // use, so a changed Default column would slip past them but not past these lines.
    EXPECT_TRUE(Restriction(s, crsPrintOptions_EditFonts));
    EXPECT_FALSE(Restriction(s, crsShowSystemInformation));
    EXPECT_EQ(GuiState(s, cgsActionSupportMail), 0);
    EXPECT_TRUE(Feature(s, sfIncludeSystemInfoInSupportMail));
}

TEST(SaasSettings, MissingGroupStaysClearedWhileEmptyGroupTakesDefaults) {
    TCustomSaasSettings s;
    // GUIStates is present but holds a number, and the test expects the same result as for an
    // absent group: states stay 0 instead of taking their defaults. Restrictions and features are
    // absent altogether and stay false.
    s.LoadSettings(ordered_json::parse(R"({"GUIStates": 7})"));
    ForEachMember<TECustomRestrictions>(
        [&](TECustomRestrictions r) { EXPECT_FALSE(Restriction(s, r)) << int(r); });
    ForEachMember<TECustomGuiStates>(
        [&](TECustomGuiStates g) { EXPECT_EQ(GuiState(s, g), 0) << int(g); });
    EXPECT_FALSE(Feature(s, sfAllowPDFExport));

    // Loads into the same object again. An empty object counts as a present group, so each missing
    // key in it falls back to its default; that is the difference from the first load.
    s.LoadSettings(ordered_json::parse(R"({"Restrictions": {}, "GUIStates": {},
                                           "SaaSFeatures": {}, "Modules": {}})"));
    ForEachMember<TECustomRestrictions>([&](TECustomRestrictions r) {
        EXPECT_EQ(Restriction(s, r), cCustomRestrictions[r].Default) << int(r);
    });
    ForEachMember<TECustomGuiStates>([&](TECustomGuiStates g) {
        EXPECT_EQ(GuiState(s, g), cCustomGuiStates[g].Default) << int(g);
    });
    ForEachMember<TESaasFeatures>(
        [&](TESaasFeatures f) { EXPECT_EQ(Feature(s, f), cSaasFeatures[f].Default) << int(f); });
    // Modules have no default: a missing key stays forbidden.
    EXPECT_FALSE(Module(s, ckControlValves));
}

TEST(SaasSettings, LoadReadsEveryGroupAndTreatsMistypedValuesAsMissing) {
    TCustomSaasSettings s;
    s.SetCustomColor(ccMenuColor1, 42); // cleared by the load
    // Mixes valid, mistyped and missing members in one document. Keys are matched by their exact
    // text, including the spellings "NoiseCalulation" and "IncludeSystemInfoInSupportMai". Both
    // members default to true and are set to false here, so altering either spelling would turn
    // the value into a missing one and the default true would come back.
    s.LoadSettings(ordered_json::parse(R"({
        "CustomGraphics": {"FluvonHeader": ["a.png", 3, "b.png"], "CustomLogo_Fluvon": "x.png"},
        "CustomColors": {"BkColor": 255, "CssBorder": "red", "HeaderColor1": 4294967295,
                         "MenuColorIcons": -16777201},
        "Restrictions": {"ShowCrashWarning": true, "PrintOptions_Fonts": "no",
                         "ControlValves_NoiseCalulation": false},
        "GUIStates": {"ActionSupportMail": 1, "ActionProgramOptions": true, "CalcUpload": 5},
        "Modules": {"ControlValves": true, "FlowMeters": 1, "SafetyValves": false},
        "Manufacturers": {"ManufacturersActuators": ["X", "Y"]},
        "SaaSFeatures": {"AllowPDFExport": false, "IncludeSystemInfoInSupportMai": false},
        "CustomConfigStrings": {"CustomerEMail": "a@b.de", "SupportURL": 7}
    })"));

    // A wrong element is skipped by itself: the number 3 drops out and its two neighbours keep
    // their order. A plain string in place of the array, as for CustomLogo_Fluvon, gives no list
    // at all.
    EXPECT_EQ(s.GetCustomGraphicFilenames(cgFluvonHeader).ToQStringList(),
              QStringList({"a.png", "b.png"}));
    EXPECT_FALSE(s.GraphicsDefined(cgLogoFluvon));

    int32_t c = 0;
    EXPECT_TRUE(s.GetCustomColor(ccBKColor, c));
    EXPECT_EQ(c, 255);
    EXPECT_FALSE(s.ColorsDefined(ccCssBorder));
    EXPECT_FALSE(s.ColorsDefined(ccHeaderColor1)); // FFFFFFFF is the unset colour
    EXPECT_FALSE(s.ColorsDefined(ccMenuColor1));
    // -16777201 is 0xFF00000F as a 32-bit pattern. A negative number is thus still a colour; only
    // -1, the signed reading of 4294967295, means unset.
    EXPECT_TRUE(s.GetCustomColor(ccMenuColorIcons, c));
    EXPECT_EQ(c, -16777201);

    EXPECT_TRUE(Restriction(s, crsShowCrashWarning));
    EXPECT_TRUE(Restriction(s, crsPrintOptions_Fonts)); // mistyped: default
    EXPECT_FALSE(Restriction(s, crsCVNoiseCalculation));
    EXPECT_TRUE(Restriction(s, crsProgramOptions_PageSchemes)); // missing: default

    EXPECT_EQ(GuiState(s, cgsActionSupportMail), 1);
    EXPECT_EQ(GuiState(s, cgsActionProgramOptions), 2); // mistyped: default
    // Loading keeps 5 as it stands. The limit of 2 is applied by merging and by the role's
    // accessor, not here.
    EXPECT_EQ(GuiState(s, cgsAllowCalcUpload), 5);

    EXPECT_TRUE(Module(s, ckControlValves));
    EXPECT_FALSE(Module(s, ckFlowMeters)); // mistyped: cleared
    EXPECT_FALSE(Module(s, ckSafetyValves));

    EXPECT_EQ(s.GetManufacturers(cmanActuators).ToQStringList(), QStringList({"X", "Y"}));
    EXPECT_TRUE(s.GetManufacturers(cmanControlValves).IsEmpty());

    EXPECT_FALSE(Feature(s, sfAllowPDFExport));
    EXPECT_FALSE(Feature(s, sfIncludeSystemInfoInSupportMail));
    EXPECT_TRUE(Feature(s, sfShowFluvonUserInfo));

    QString str;
    EXPECT_TRUE(s.GetCustomConfigString(ccsCustomerEMail, str));
    EXPECT_EQ(str, "a@b.de");
    // str still holds the address from the previous call, so the empty result shows that the
    // getter overwrites it for a mistyped entry.
    s.GetCustomConfigString(ccsSupportURL, str);
    EXPECT_EQ(str, "");
}

TEST(SaasSettings, SaveWritesOnlySetPicturesColoursAndListsAndLoadsBackTheSame) {
    TCustomSaasSettings s;
    // Starts from the defaults so that each value set below differs from them or fills an empty
    // entry, and a setter without effect would be noticed after saving.
    s.SetReasonableSettings();
    s.SetCustomGraphicFilenames(cgIconFileMenu, Lines({"m.png", "ü.svg"}));
    s.SetCustomColor(ccCssCaption, 0x00FF00);
    s.SetRestriction(crsShowSystemInformation, true);
    s.SetGuiState(cgsExamples, 1);
    s.SetActiveModule(ckLevel, false);
    s.SetManufacturers(cmanSafetyValves, Lines({"Kelvo", "Ärger AG"}));
    s.SetSaaSFeature(sfAllowJSROExport, true);
    s.SetCustomConfigString(ccsSupportEMail, QStringLiteral("s@k.de"));

    // The target already has a foreign member and an old colour. Saving must leave "Other" alone
    // but replace CustomColors as a whole: BkColor disappears, and only CssCaption remains with
    // 0x00FF00, which is 65280.
    ordered_json j = ordered_json::parse(R"({"Other": 1, "CustomColors": {"BkColor": 1}})");
    s.SaveSettings(j);

    EXPECT_EQ(j["Other"], 1);
    EXPECT_EQ(j["CustomGraphics"].size(), 1u);
    EXPECT_EQ(j["CustomGraphics"]["CustomIcon_FileMenu"][1], "ü.svg");
    EXPECT_EQ(j["CustomColors"], ordered_json::parse(R"({"CssCaption": 65280})"));
    // Restrictions, GUI states and modules are written in full, whatever their values, while
    // pictures, colours and manufacturers appear only when set. Writing false and 0 matters
    // because a missing restriction or state would load as its default.
    EXPECT_EQ(j["Restrictions"].size(), std::size_t(cCustomRestrictions.size()));
    EXPECT_EQ(j["Restrictions"]["ControlValves_NoiseCalulation"], true);
    EXPECT_EQ(j["GUIStates"]["ActionExamples"], 1);
    EXPECT_EQ(j["GUIStates"].size(), std::size_t(cCustomGuiStates.size()));
    EXPECT_EQ(j["Modules"].size(), std::size_t(cCalcKindCount));
    EXPECT_EQ(j["Modules"]["Level"], false);
    EXPECT_EQ(j["Manufacturers"].size(), 1u);
    EXPECT_EQ(j["SaaSFeatures"]["IncludeSystemInfoInSupportMai"], true);
    EXPECT_EQ(j["CustomConfigStrings"]["SupportEMail"], "s@k.de");
    // Config strings are written even when empty, unlike the lists.
    EXPECT_EQ(j["CustomConfigStrings"]["CustomerEMail"], "");

    // Round trip: the saved document is loaded into a new block and saved into a null JSON value.
    // "Other" is erased from j first because the settings do not carry foreign members along. Both
    // sides are reparsed as plain json, whose members are sorted by key, so the comparison ignores
    // member order.
    TCustomSaasSettings back;
    back.LoadSettings(j);
    ordered_json again;
    back.SaveSettings(again);
    j.erase("Other");
    // Same members and values; a replaced member keeps its place in j.
    EXPECT_EQ(nlohmann::json::parse(again.dump()), nlohmann::json::parse(j.dump()));
    EXPECT_EQ(j.begin().key(), "CustomColors");
    EXPECT_EQ(back.GetManufacturers(cmanSafetyValves).ToQStringList(),
              QStringList({"Kelvo", "Ärger AG"}));
}

TEST(SaasSettings, MergeGrantsAPageSwitchOnlyWithTheActionThatOpensIt) {
    // Loads one role from JSON and merges it into a cleared block, so a granted switch can only
    // come from that role. The documents pass "GUIStates": {} rather than omitting it: without the
    // group the actions would stay at 0 and the switches that depend on them would be refused for
    // that reason alone.
    const auto merged = [](const char* json, TECustomRestrictions r) {
        TCustomSaasSettings role, combined;
        role.LoadSettings(ordered_json::parse(json));
        combined.MergeSettings(role);
        return Restriction(combined, r);
    };
    // Without the font page the font editing is not granted.
    EXPECT_FALSE(merged(R"({"Restrictions": {"PrintOptions_EditFonts": true,
                                             "PrintOptions_Fonts": false}, "GUIStates": {}})",
                        crsPrintOptions_EditFonts));
    EXPECT_TRUE(merged(R"({"Restrictions": {}, "GUIStates": {}})", crsPrintOptions_EditFonts));
    // The print options action must be visible and enabled.
    EXPECT_FALSE(merged(R"({"Restrictions": {}, "GUIStates": {"ActionPrintOptions": 1}})",
                        crsPrintOptions_EditFonts));
    EXPECT_FALSE(merged(R"({"Restrictions": {}, "GUIStates": {"ActionPrintOptions": 1}})",
                        crsPrintOptions_Page));
    // The same dependency on the program options side: DialogColors is left at its default, but
    // the page that contains it is switched off, so it is not granted.
    EXPECT_FALSE(merged(R"({"Restrictions": {"ProgramOptions_PageDialogSettings": false},
                            "GUIStates": {}})",
                        crsProgramOptions_DialogColors));
    // Here the page's own restriction defaults to true, and the action state 0 alone is enough to
    // withhold it.
    EXPECT_FALSE(merged(R"({"Restrictions": {}, "GUIStates": {"ActionProgramOptions": 0}})",
                        crsProgramOptions_PageSchemes));
    // General switches depend on no action.
    EXPECT_TRUE(merged(R"({"Restrictions": {"ShowSystemInformation": true},
                           "GUIStates": {"ActionProgramOptions": 0, "ActionPrintOptions": 0}})",
                       crsShowSystemInformation));
}

// For each state the higher value wins, whichever role comes first: 0 merged with 1 gives 1, then
// 2 gives 2, and merging the role with 1 again leaves 2.
TEST(SaasSettings, MergeKeepsTheMostGenerousDisplayState) {
    TCustomSaasSettings a, b, five, combined;
    a.SetGuiState(cgsActionSupportMail, 1);
    b.SetGuiState(cgsActionSupportMail, 2);
    combined.MergeSettings(a);
    EXPECT_EQ(GuiState(combined, cgsActionSupportMail), 1);
    combined.MergeSettings(b);
    EXPECT_EQ(GuiState(combined, cgsActionSupportMail), 2);
    combined.MergeSettings(a);
    EXPECT_EQ(GuiState(combined, cgsActionSupportMail), 2);

    // Two states above the range: cgsExamples is stored as 5 and comes out of the merge as 2,
    // while the header designer comes out as 0 because its conditions are not met yet.
    five.SetGuiState(cgsExamples, 5);
    five.SetGuiState(cgsHeaderDesign_Open, 5);
    TCustomSaasSettings second;
    second.MergeSettings(five);
    EXPECT_EQ(GuiState(second, cgsExamples), 2);
    // The header designer needs the editable header and footer print page.
    EXPECT_EQ(GuiState(second, cgsHeaderDesign_Open), 0);
    // Meets the conditions together: print options action at 2, header and footer page allowed,
    // and its editing allowed. Merging the same role once more then raises the designer from 0 to
    // the capped 2.
    five.SetGuiState(cgsActionPrintOptions, 2);
    five.SetRestriction(crsPrintOptions_HeadFoot, true);
    five.SetRestriction(crsPrintOptions_EditHeadFoot, true);
    second.MergeSettings(five);
    EXPECT_EQ(GuiState(second, cgsHeaderDesign_Open), 2);
}

TEST(SaasSettings, MergeCombinesListsColoursModulesFeaturesAndStrings) {
    TCustomSaasSettings a, b, combined;
    // Manufacturer lists are united without regard to case: "b" is dropped because "B" is already
    // there, "C" is appended, and the first spelling and order stay.
    a.SetManufacturers(cmanControlValves, Lines({"A", "B"}));
    b.SetManufacturers(cmanControlValves, Lines({"b", "C"}));
    a.SetCustomGraphicFilenames(cgFluvonHeader, Lines({"a.png"}));
    b.SetCustomGraphicFilenames(cgFluvonHeader, Lines({"b.png"}));
    b.SetCustomGraphicFilenames(cgLogoFluvon, Lines({"logo.png"}));
    b.SetCustomColor(ccBKColor, 7);
    a.SetCustomColor(ccMenuColor1, 0);
    b.SetCustomColor(ccMenuColor1, 9);
    b.SetActiveModule(ckFlowMeters, true);
    a.SetSaaSFeature(sfAllowSupportMail, true);
    a.SetCustomConfigString(ccsCustomerEMail, QStringLiteral("first@x.de"));
    b.SetCustomConfigString(ccsCustomerEMail, QStringLiteral("second@x.de"));
    b.SetCustomConfigString(ccsUserEMail, QStringLiteral("reply@x.de"));

    combined.MergeSettings(a);
    combined.MergeSettings(b);

    EXPECT_EQ(combined.GetManufacturers(cmanControlValves).ToQStringList(),
              QStringList({"A", "B", "C"}));
    EXPECT_EQ(combined.GetCustomGraphicFilenames(cgFluvonHeader).ToQStringList(),
              QStringList({"a.png"}));
    EXPECT_EQ(combined.GetCustomGraphicFilenames(cgLogoFluvon).ToQStringList(),
              QStringList({"logo.png"}));
    int32_t c = 0;
    EXPECT_TRUE(combined.GetCustomColor(ccBKColor, c));
    EXPECT_EQ(c, 7);
    EXPECT_TRUE(combined.GetCustomColor(ccMenuColor1, c));
    EXPECT_EQ(c, 0); // black is a colour, not "unset"
    EXPECT_TRUE(Module(combined, ckFlowMeters));
    EXPECT_FALSE(Module(combined, ckControlValves));
    EXPECT_TRUE(Feature(combined, sfAllowSupportMail));
    QString s;
    combined.GetCustomConfigString(ccsCustomerEMail, s);
    EXPECT_EQ(s, "first@x.de");
    combined.GetCustomConfigString(ccsUserEMail, s);
    EXPECT_EQ(s, "reply@x.de");
    // The merged lists are copies.
    b.GetCustomGraphicFilenames(cgLogoFluvon).Add(QStringLiteral("more.png"));
    EXPECT_EQ(combined.GetCustomGraphicFilenames(cgLogoFluvon).Count(), 1);
}

TEST(SaasSettings, AssignCopiesEveryGroup) {
    TCustomSaasSettings a, b;
    a.SetReasonableSettings();
    a.SetCustomGraphicFilenames(cgFluvonSplashScreen, Lines({"s.png"}));
    a.SetCustomColor(ccCssButtonClosePen, 0x0000FF);
    a.SetManufacturers(cmanActuatedValves, Lines({"M"}));
    a.SetCustomConfigString(ccsSupportURL, QStringLiteral("https://x"));
    // Gives the target an entry the source lacks. It must be gone after Assign, otherwise the
    // saved documents would differ in their Manufacturers group.
    b.SetManufacturers(cmanActuators, Lines({"old"}));
    b.Assign(a);
    ordered_json ja, jb;
    a.SaveSettings(ja);
    b.SaveSettings(jb);
    // Comparing the saved JSON covers the groups in one step. Equality of ordered_json also
    // depends on member order, which matches because both blocks start from a null value and go
    // through the same SaveSettings.
    EXPECT_EQ(ja, jb);
}

TEST(SaasUserRole, NewRoleAndFlagsInJson) {
    TCustomUserRole role;
    // A new role carries the largest 32-bit signed integer as its ID until SetID is called.
    EXPECT_EQ(role.ID(), 2147483647);
    EXPECT_TRUE(role.IsActive());
    EXPECT_FALSE(role.IsSuperUser());
    EXPECT_FALSE(role.IsIdentifiable());

    // Set to true beforehand so that a kept flag can be told from the initial false. Role flags
    // differ from the settings groups in this: a missing or mistyped flag leaves the current
    // value, with no reset to a default.
    role.SetIsSuperUser(true);
    role.LoadSettings(ordered_json::parse(R"({"IsActive": false, "IsIdentifiable": "yes",
                                              "CustomConfigStrings": {"CustomerEMail": "to@x.de",
                                                                      "UserEMail": "re@x.de"}})"));
    EXPECT_TRUE(role.IsSuperUser()); // missing: kept
    EXPECT_FALSE(role.IsActive());
    EXPECT_FALSE(role.IsIdentifiable()); // mistyped: kept
    EXPECT_EQ(role.MailRecipient(), "to@x.de");
    EXPECT_EQ(role.MailReplyTo(), "re@x.de");

    ordered_json j;
    role.SaveSettings(j);
    // Walks the members in insertion order: the three flags have to come before the settings
    // groups. The iterator is used up before j is indexed again below.
    auto it = j.begin();
    EXPECT_EQ(it++.key(), "IsSuperUser");
    EXPECT_EQ(it++.key(), "IsActive");
    EXPECT_EQ(it++.key(), "IsIdentifiable");
    EXPECT_EQ(it.key(), "CustomGraphics");
    EXPECT_EQ(j["IsSuperUser"], true);
    EXPECT_EQ(j["IsActive"], false);
}

TEST(SaasUserRole, AssignNoNameKeepsNameAndIdAndAccessorsCapTheState) {
    TCustomUserRole source, target;
    source.SetRoleName(QStringLiteral("Source"));
    source.SetID(1);
    source.SetIsSuperUser(true);
    source.SetIsActive(false);
    source.SetCustomGuiState(cgsExamples, 5);
    source.SetCustomColor(ccBKColor, 3);
    source.SetManufacturers(cmanActuators, Lines({"Z"}));
    target.SetRoleName(QStringLiteral("Target"));
    target.SetID(2);

    // Copies flags and settings but leaves the name and ID of the target, so a role can take over
    // another one's rights without losing its identity.
    target.AssignNoName(source);
    EXPECT_EQ(target.RoleName(), "Target");
    EXPECT_EQ(target.ID(), 2);
    EXPECT_TRUE(target.IsSuperUser());
    EXPECT_FALSE(target.IsActive());
    // The role's accessor caps the stored 5 at 2, and CustomColor returns -1 for an unset colour
    // instead of reporting it through a flag.
    EXPECT_EQ(target.CustomGuiState(cgsExamples), 2);
    EXPECT_EQ(target.CustomColor(ccBKColor), 3);
    EXPECT_EQ(target.CustomColor(ccMenuColor1), -1);
    EXPECT_EQ(target.Manufacturers(cmanActuators).ToQStringList(), QStringList({"Z"}));

    // Copies single groups. The colour set beforehand must fall back to -1, which shows that the
    // group is replaced and not merged.
    TCustomUserRole groups;
    groups.SetCustomColor(ccMenuColor1, 8);
    groups.AssignGuiStates(source);
    groups.AssignCustomColors(source);
    int32_t stored = 0;
    // Reads past the capping accessor, straight from the settings block: the copy carries the raw
    // 5.
    groups.CustomizationSettings().GetGuiState(cgsExamples, stored);
    EXPECT_EQ(stored, 5);
    EXPECT_EQ(groups.CustomColor(ccBKColor), 3);
    EXPECT_EQ(groups.CustomColor(ccMenuColor1), -1);
    EXPECT_TRUE(groups.Manufacturers(cmanActuators).IsEmpty()); // not a copied group
}

TEST(SaasUserRole, StyleSheetNamesAreOneSafeFileNameComponent) {
    struct Case {
        const char* RoleName;
        const char* CssName;
    };
    // Spaces become hyphens; slashes, backslashes and line breaks become underscores, as do both
    // dots of ".." and a dot at the end of the name. A single inner dot stays, as in "v1.2". For
    // "../../etc/passwd" each "../" gives three underscores, six in all, and the last slash one
    // more.
    const Case cases[] = {
        {"My Role", "fluvon-styles-My-Role.css"},
        {"Admin", "fluvon-styles-Admin.css"},
        {"v1.2 Kunde", "fluvon-styles-v1.2-Kunde.css"},
        {"../../etc/passwd", "fluvon-styles-______etc_passwd.css"},
        {"..", "fluvon-styles-__.css"},
        {"a\\..\\b", "fluvon-styles-a____b.css"},
        {"Ende.", "fluvon-styles-Ende_.css"},
        {"Zeile\nzwei", "fluvon-styles-Zeile_zwei.css"},
    };
    for (const Case& c : cases) {
        TCustomUserRole role;
        role.SetRoleName(QString::fromUtf8(c.RoleName));
        const QString name = role.CustomCSSFilename();
        EXPECT_EQ(name, QString::fromUtf8(c.CssName)) << c.RoleName;
        EXPECT_FALSE(name.contains(u'/')) << c.RoleName;
        EXPECT_FALSE(name.contains(QStringLiteral(".."))) << c.RoleName;
    }
    // The template style sheet uses the same conversion of the role name and differs only in its
    // prefix.
    TCustomUserRole role;
    role.SetRoleName(QStringLiteral("My Role"));
    EXPECT_EQ(role.CustomInfoTemplateCSSFilename(), "template-styles-My-Role.css");
}

// Gives each test its own temporary folder, removed with the fixture, and a role whose name
// contains a space, so file names show the converted form "My-Role". The assertion in SetUp keeps
// the test body from running without a folder.
class SaasStyleSheet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fRole.SetRoleName(QStringLiteral("My Role"));
    }
    QString Path(const QString& name) const { return fDir.filePath(name); }

    QTemporaryDir fDir;
    TCustomUserRole fRole;
};

TEST_F(SaasStyleSheet, WritesColoursAndBuiltInIcons) {
    // Colours hold red in the lowest byte, whereas CSS puts red first. So 0x0000FF is written as
    // #FF0000 and 0x102030 as #302010.
    fRole.SetCustomColor(ccCssBorder, 0x0000FF);
    fRole.SetCustomColor(ccCssButtonCloseInactive, 0x102030);
    // A pen colour is not written as a colour property. It produces a recoloured SVG, and the
    // sheet refers to that file by url(). The img folder does not exist yet, so the writer has to
    // create it.
    fRole.SetCustomColor(ccCssButtonClosePen, 0x00FF00);
    fRole.SetCustomColor(ccBKColor, 0xFFFFFF); // no style-sheet property

    ASSERT_TRUE(fRole.WriteCustomCssFile(fDir.path()));
    EXPECT_EQ(ReadText(Path("fluvon-styles-My-Role.css")),
              "/* ------------ DO NOT MODIFY THIS FILE ------------ */\r\n"
              "/* Automatically created by the FLUVON Config-Editor */\r\n"
              ":root{\r\n"
              "  --fluvon-border-color : #FF0000; \r\n"
              "  --fluvon-button-close-inactive : #302010; \r\n"
              "  --fluvon-button-close-icon : url(\"img/btnclose-My-Role.svg\"); \r\n"
              "}\r\n");
    const QString icon = ReadText(Path("img/btnclose-My-Role.svg"));
    EXPECT_TRUE(icon.startsWith(QStringLiteral("<svg"))) << icon.toStdString();
    EXPECT_TRUE(icon.contains(QStringLiteral("#00FF00")));
    EXPECT_FALSE(icon.contains(QStringLiteral("#000000")));
    // Only the normal close pen is set, so no hover icon and no system button icon may appear.
    EXPECT_EQ(QDir(Path("img")).entryList(QDir::Files), QStringList({"btnclose-My-Role.svg"}));
}

TEST_F(SaasStyleSheet, RecoloursInstalledSourceIconsInOrder) {
    ASSERT_TRUE(QDir(fDir.path()).mkdir("img"));
    // An icon found in the img folder is used as the source in place of the built-in one. Black
    // occurs twice in it to check that each occurrence is replaced, not just the first.
    WriteText(Path("img/BtnMaximize.svg"), "<svg fill=\"#000000\" stroke=\"#000000\"/>");
    fRole.SetCustomColor(ccCssButtonSysPen, 0x000080);
    fRole.SetCustomColor(ccCssButtonSysPenHover, 0x800000);

    // Passes the folder with a trailing slash, while the other tests pass it without; both forms
    // have to lead to the same files.
    ASSERT_TRUE(fRole.WriteCustomCssFile(fDir.path() + u'/'));
    EXPECT_EQ(ReadText(Path("img/btnmaximize-My-Role.svg")),
              "<svg fill=\"#800000\" stroke=\"#800000\"/>");
    EXPECT_EQ(ReadText(Path("img/btnmaximize-hover-My-Role.svg")),
              "<svg fill=\"#000080\" stroke=\"#000080\"/>");
    // The other system buttons come from the built-in icons.
    EXPECT_TRUE(ReadText(Path("img/btnrestore-hover-My-Role.svg")).contains("#000080"));
    const QStringList lines = ReadText(Path("fluvon-styles-My-Role.css")).split("\r\n");
    const QStringList expected = {
        "  --fluvon-button-max-icon : url(\"img/btnmaximize-My-Role.svg\"); ",
        "  --fluvon-button-max-icon-hover : url(\"img/btnmaximize-hover-My-Role.svg\"); ",
        "  --fluvon-button-min-icon : url(\"img/btnminimize-My-Role.svg\"); ",
        "  --fluvon-button-min-icon-hover : url(\"img/btnminimize-hover-My-Role.svg\"); ",
        "  --fluvon-button-restore-icon : url(\"img/btnrestore-My-Role.svg\"); ",
        "  --fluvon-button-restore-icon-hover : url(\"img/btnrestore-hover-My-Role.svg\"); ",
    };
    // Entries 0 to 2 are the two comment lines and ":root{", so the six icon properties are
    // entries 3 to 8 and the closing brace is entry 9. One pen colour serves three buttons, and
    // each normal icon is followed by its hover icon.
    EXPECT_EQ(lines.mid(3, 6), expected);
    EXPECT_EQ(lines.at(9), "}");
}

TEST_F(SaasStyleSheet, RoleWithoutStyleColoursDeletesItsSheet) {
    WriteText(Path("fluvon-styles-My-Role.css"), "old");
    WriteText(Path("fluvon-styles-Other.css"), "other");
    // A colour without a style-sheet property does not count, so the role is treated as having no
    // styles and its old sheet is deleted. The sheet of another role stays.
    fRole.SetCustomColor(ccBKColor, 0x00FF00);
    EXPECT_TRUE(fRole.WriteCustomCssFile(fDir.path()));
    EXPECT_FALSE(QFile::exists(Path("fluvon-styles-My-Role.css")));
    EXPECT_TRUE(QFile::exists(Path("fluvon-styles-Other.css")));
    // With the sheet already gone, a second run has nothing to delete and must still report
    // success.
    EXPECT_TRUE(fRole.WriteCustomCssFile(fDir.path()));
}

TEST_F(SaasStyleSheet, ReportsASheetThatCannotBeSaved) {
    MessageCapture capture;
    // A folder with the sheet's name makes opening the file for writing fail, without depending on
    // access rights.
    ASSERT_TRUE(QDir(fDir.path()).mkdir("fluvon-styles-My-Role.css"));
    fRole.SetCustomColor(ccCssCaption, 1);
    EXPECT_FALSE(fRole.WriteCustomCssFile(fDir.path()));
    // Asserted before at(0) is used, since indexing an empty list would abort the test program
    // instead of failing this test.
    ASSERT_EQ(capture.Messages.size(), 1);
    EXPECT_EQ(capture.Types.at(0), mtError);
    EXPECT_EQ(capture.Messages.at(0), "Die Datei \"" + Path("fluvon-styles-My-Role.css") +
                                          "\" konnte nicht gespeichert werden.");
}

TEST_F(SaasStyleSheet, ReportsAnIconThatCannotBeSavedAndWritesNoSheet) {
    MessageCapture capture;
    // With a plain file named img in place, the icon folder cannot be created. The failure must be
    // reported once, and no sheet may be left that refers to an icon that was not written.
    WriteText(Path("img"), "a file where the folder should be");
    fRole.SetCustomColor(ccCssButtonClosePenHover, 1);
    EXPECT_FALSE(fRole.WriteCustomCssFile(fDir.path()));
    ASSERT_EQ(capture.Messages.size(), 1);
    EXPECT_TRUE(capture.Messages.at(0).contains("btnclose-hover-My-Role.svg"));
    EXPECT_FALSE(QFile::exists(Path("fluvon-styles-My-Role.css")));
}

TEST_F(SaasStyleSheet, UnsafeRoleNameStaysInsideTheFolder) {
    fRole.SetRoleName(QStringLiteral("../../escape"));
    fRole.SetCustomColor(ccCssButtonSysPen, 0x123456);
    // The target folder "web" does not exist beforehand, so the writer has to create it along with
    // its img folder.
    ASSERT_TRUE(fRole.WriteCustomCssFile(Path("web")));
    EXPECT_TRUE(QFile::exists(Path("web/fluvon-styles-______escape.css")));
    EXPECT_TRUE(QFile::exists(Path("web/img/btnmaximize-______escape.svg")));
    QDir parent(fDir.path());
    // Lists the level above the target folder: "web" must be its sole entry, so a file that the
    // role name had led out of the target to this level would show up here.
    EXPECT_EQ(parent.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"web"}));
}

} // namespace FluvonSaaSConfigurationTest
