/*
 * Checks the export configuration of one calculation kind: a list of parameters with keys unique
 * regardless of case, plus settings for messages and required values. Parameters enter by key, as
 * finished objects or from JSON, and clashing keys are renamed or refused depending on the way in.
 * Saving places the configuration under the name of its kind, while the export template goes under
 * "Calculation" and lists just the parameters marked for export. Writing the template to disk is
 * tested with a message box hook that records the boxes instead of showing them.
 */
#include "base/hostedservice/Fluvon.VirtualUI.JSROParameters.h"

#include "base/forms/YRKComCtrls.h"

#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FluvonVirtualUIJSROParametersTest {

using nlohmann::ordered_json;

namespace {

// Returns the keys in list order, so the comparisons also check the order of insertion.
QStringList KeysOf(const TJSROExportConfig& c) {
    QStringList keys;
    for (int i = 0; i < c.Count(); ++i)
        keys << c.Parameter(i)->Key();
    return keys;
}

} // namespace

TEST(JSROExportConfig, KeysStayUniqueIgnoringCase) {
    TJSROExportConfig c(ckFlowMeters);
    EXPECT_EQ(c.CalcKind(), ckFlowMeters);
    TJSROParam* a = c.AddParam(QStringLiteral("Flow"));
    TJSROParam* b = c.AddParam(QStringLiteral("flow"));
    c.AddParam(QStringLiteral("Flow1"));
    TJSROParam* d = c.AddParam(QStringLiteral("FLOW"));
    // A clashing key gets the first number that makes it unique, appended to the spelling given.
    // "flow" becomes "flow1"; "Flow1" then clashes with that and becomes "Flow11"; "FLOW" finds 1
    // taken and becomes "FLOW2".
    EXPECT_EQ(KeysOf(c), (QStringList{"Flow", "flow1", "Flow11", "FLOW2"}));
    EXPECT_EQ(c.GetJSROParamByKey(QStringLiteral("fLoW")), a);
    EXPECT_EQ(c.GetJSROParamByKey(QStringLiteral("none")), nullptr);
    EXPECT_TRUE(c.KeyExists(QStringLiteral("FLOW11"), nullptr));
    // The second argument names a parameter to leave out of the search. The last one holds "FLOW2"
    // itself, so its own key is not reported as a clash, while nullptr searches the whole list.
    EXPECT_FALSE(c.KeyExists(QStringLiteral("flow2"), d));
    EXPECT_TRUE(c.KeyExists(QStringLiteral("flow2"), nullptr));

    // Unlike AddParam, SetKey does not invent a number: it refuses a taken key and leaves the old
    // one in place.
    EXPECT_FALSE(c.SetKey(b, QStringLiteral("FLOW")));
    EXPECT_EQ(b->Key(), QStringLiteral("flow1"));
    EXPECT_TRUE(c.SetKey(b, QStringLiteral("FLOW1"))); // its own key in another case
    EXPECT_EQ(b->Key(), QStringLiteral("FLOW1"));
    EXPECT_TRUE(c.SetKey(b, QStringLiteral("Druck")));
    EXPECT_EQ(b->Key(), QStringLiteral("Druck"));

    // Differs from the renamed "Druck" in case alone, so Add refuses it and ownership does not
    // pass to the list.
    auto* refused = new TJSROParam(QStringLiteral("druck"));
    EXPECT_FALSE(c.Add(refused));
    delete refused; // still the caller's
    EXPECT_FALSE(c.Add(a));
    // An accepted object belongs to the list from here on, which is why this one is not deleted by
    // the test. It is the fifth entry after the four added by key.
    EXPECT_TRUE(c.Add(new TJSROParam(QStringLiteral("Temp"))));
    EXPECT_EQ(c.Count(), 5);
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
}

// The plain text comes first, then numbers from 1 upwards. The search ignores case and stops at
// the first gap: with 1 and 3 taken the suggestion stays at 2.
TEST(JSROExportConfig, SuggestedKeyTakesTheLowestFreeNumber) {
    TJSROExportConfig c(ckControlValves);
    EXPECT_EQ(c.SuggestNewKey(), QStringLiteral("Neuer Parameter"));
    c.AddParam(QStringLiteral("neuer parameter"));
    EXPECT_EQ(c.SuggestNewKey(), QStringLiteral("Neuer Parameter 1"));
    c.AddParam(QStringLiteral("Neuer Parameter 1"));
    EXPECT_EQ(c.SuggestNewKey(), QStringLiteral("Neuer Parameter 2"));
    c.AddParam(QStringLiteral("Neuer Parameter 3"));
    EXPECT_EQ(c.SuggestNewKey(), QStringLiteral("Neuer Parameter 2"));
}

TEST(JSROExportConfig, SavesUnderTheKindsRegistryName) {
    TJSROExportConfig c(ckFlowMeters);
    c.SetCheckRequiredParameters(true);
    c.SetDefaultMaxTroubleType(cmWarning);
    TJSROParam* q = c.AddParam(QStringLiteral("Q"));
    q->ParamNames().Add(QStringLiteral("Durchfluss"));
    c.AddParam(QStringLiteral("P"));
    // The kind's member exists already, as a number and in first place, so the test shows that
    // saving removes it and appends the new object.
    ordered_json target = ordered_json::parse(R"({"FlowMeters": 0, "ControlValves": {}})");
    c.SaveAsJSON(target);
    ASSERT_TRUE(target.contains("FlowMeters"));
    // The last member must have two entries, Configuration and Parameters; had the order stayed,
    // it would be the empty ControlValves object.
    EXPECT_EQ(target.back().size(), 2u); // re-added at the end
    const ordered_json& config = target["FlowMeters"]["Configuration"];
    EXPECT_EQ(config, ordered_json::parse(R"({"DefaultMessageType": 4,
        "DefaultMessageTypeName": "Warning", "CheckRequiredParameters": true,
        "CheckRequiredParametersEMail": false})"));
    EXPECT_EQ(config.begin().key(), "DefaultMessageType");
    const ordered_json& params = target["FlowMeters"]["Parameters"];
    EXPECT_EQ(params.begin().key(), "Q");
    EXPECT_EQ(params.size(), 2u);
}

TEST(JSROExportConfig, LoadRoundTripsAndKeepsKeysApartIgnoringCase) {
    const ordered_json source = ordered_json::parse(R"({"FlowMeters": {
        "Configuration": {"DefaultMessageType": 5, "CheckRequiredParametersEMail": true},
        "Parameters": {"Wert": {"ParamNames": ["A"]}, "skip": 3, "WERT": {"ParamType": 1}}}})");
    TJSROExportConfig c(ckFlowMeters);
    c.AddParam(QStringLiteral("old"));
    c.LoadFromJSON(source);
    // Loading replaces the list, so "old" is gone. The entry "skip" is no object and is dropped,
    // and "WERT" clashes with "Wert" and is renamed to "WERT1".
    EXPECT_EQ(KeysOf(c), (QStringList{"Wert", "WERT1"}));
    EXPECT_EQ(c.DefaultMaxTroubleType(), cmHint);
    EXPECT_TRUE(c.CheckRequiredParametersEMail());
    EXPECT_FALSE(c.CheckRequiredParameters());
    EXPECT_EQ(c.Parameter(1)->ParamType(), teCalcParam);
    EXPECT_TRUE(c.Parameter(0)->DoExport());

    ordered_json saved = ordered_json::object();
    c.SaveAsJSON(saved);
    TJSROExportConfig d(ckFlowMeters);
    d.LoadFromJSON(saved);
    ordered_json again = ordered_json::object();
    d.SaveAsJSON(again);
    // After the first load the keys are already unique, so another save and load must not rename
    // them again.
    EXPECT_EQ(saved, again);
}

// Without a member for its own kind, loading empties the list but keeps the settings. Once the
// kind is present, even as an empty object, the default message type falls back to
// cmCalculationError, while the required check keeps its value.
TEST(JSROExportConfig, LoadWithoutItsKindOnlyEmptiesTheList) {
    TJSROExportConfig c(ckPressureLoss);
    c.SetCheckRequiredParameters(true);
    c.SetDefaultMaxTroubleType(cmHint);
    c.AddParam(QStringLiteral("x"));
    c.LoadFromJSON(ordered_json::parse(R"({"FlowMeters": {"Parameters": {"a": {}}}})"));
    EXPECT_EQ(c.Count(), 0);
    EXPECT_TRUE(c.CheckRequiredParameters());
    EXPECT_EQ(c.DefaultMaxTroubleType(), cmHint);

    // Present kind: a missing or unknown default message type falls back.
    for (const char* json : {R"({"PressureLoss": {"Configuration": {}}})",
                             R"({"PressureLoss": {"Configuration": {"DefaultMessageType": 12}}})",
                             R"({"PressureLoss": {}})"}) {
        // Set again on each pass, because the previous one left the fallback value behind and
        // would hide a load that does nothing.
        c.SetDefaultMaxTroubleType(cmHint);
        c.LoadFromJSON(ordered_json::parse(json));
        EXPECT_EQ(c.DefaultMaxTroubleType(), cmCalculationError) << json;
        EXPECT_TRUE(c.CheckRequiredParameters()) << json;
    }
}

TEST(JSROExportConfig, TemplateLeavesOutValuesNotExported) {
    TJSROExportConfig c(ckFlowMeters);
    c.AddParam(QStringLiteral("A"))->SetDoExport(true);
    // AddParam leaves the export flag off, so this parameter is saved with the configuration but
    // stays out of the template.
    c.AddParam(QStringLiteral("B"));
    c.AddParam(QStringLiteral("C"))->SetDoExport(true);
    ordered_json saved = ordered_json::object();
    c.SaveAsJSON(saved);
    EXPECT_TRUE(saved["FlowMeters"]["Parameters"].contains("B"));

    ordered_json t = ordered_json::parse(R"({"Calculation": 1, "Other": true})");
    c.PrepareExportJSONTemplate(t);
    // The old number under "Calculation" is replaced by an object at the end. Its two entries are
    // A and C; the boolean "Other" in last place would have size 1.
    EXPECT_EQ(t.back().size(), 2u);
    EXPECT_TRUE(t["Calculation"].contains("A") && t["Calculation"].contains("C"));
    EXPECT_FALSE(t["Calculation"].contains("B"));

    TStringList lines;
    lines.Add(QStringLiteral("old"));
    c.PreviewExportTemplate(lines);
    ASSERT_GE(lines.Count(), 4);
    // The opening brace in first place shows that the preview replaces the earlier content "old"
    // and does not append to it.
    EXPECT_EQ(lines[0], QStringLiteral("{"));
    EXPECT_EQ(lines[1], QStringLiteral("    \"Calculation\": {"));
    EXPECT_EQ(lines[2], QStringLiteral("        \"A\": {"));
    EXPECT_EQ(lines[3], QStringLiteral("            \"ParamType\": \"Param\","));
}

class JSROTemplateFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        // The hook copies each box for later checks and answers OK at once, so no dialog can wait
        // for input during the test.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            fShown.push_back(c);
            return TModalResult(mrOk);
        });
    }
    // The hook captures the fixture and is set globally, so it has to be removed before the object
    // is destroyed, or a later box would call into a dead object.
    void TearDown() override { YRKComCtrls::SetMessageDlgHook(nullptr); }
    QTemporaryDir fDir;
    std::vector<YRKComCtrls::TMessageDlgContent> fShown;
};

TEST_F(JSROTemplateFile, IsWrittenAsUtf8WithByteOrderMark) {
    TJSROExportConfig c(ckFlowMeters);
    c.AddParam(QStringLiteral("Größe"))->SetDoExport(true);
    const QString name = fDir.filePath(QStringLiteral("FlowMeters.json"));
    ASSERT_TRUE(c.SaveAsExportTemplate(name, false));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The template file begins with a byte order mark, and the indent of four follows directly
    // after the first brace.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF{\n    \"Calculation\""));
    TStringList preview;
    c.PreviewExportTemplate(preview);
    // Skips the three bytes of the mark. The rest, split at line feeds, must equal the preview, so
    // file and preview cannot drift apart.
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)).split(u'\n'), preview.ToQStringList());
    EXPECT_TRUE(fShown.empty());
}

// The parent folder does not exist, so saving returns false and, with true as second argument,
// raises exactly one error box with a single OK button and the full path in its text.
TEST_F(JSROTemplateFile, FailureShowsAnErrorBoxNamingTheFile) {
    TJSROExportConfig c(ckFlowMeters);
    const QString name = fDir.filePath(QStringLiteral("missing/FlowMeters.json"));
    EXPECT_FALSE(c.SaveAsExportTemplate(name, true));
    // Stops the test when no box was recorded, as the lines below read the first element.
    ASSERT_EQ(fShown.size(), 1u);
    EXPECT_EQ(fShown[0].DlgType, mtError);
    EXPECT_EQ(fShown[0].Buttons, (TMsgDlgButtons{mbOK}));
    EXPECT_EQ(fShown[0].Text,
              QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.").arg(name));
}

} // namespace FluvonVirtualUIJSROParametersTest
