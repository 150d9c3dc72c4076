/*
 * Checks one exchange parameter: its starting values, its German warning line, its JSON form in
 * both directions and the entry it adds to an export template. The tests build a fresh parameter,
 * set it through its setters or load it from JSON, and then read it back through getters or a
 * second save. Saving replaces a member of the target named after the key, while loading takes
 * just the value below that key. Member order is part of what is checked, so ordered_json is used
 * throughout.
 */
#include "base/hostedservice/Fluvon.SaaS.JSROParam.h"

#include <nlohmann/json.hpp>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FluvonSaaSJSROParamTest {

using nlohmann::ordered_json;

namespace {

// ordered_json iterates in insertion order, so the returned list shows where a member was placed
// and not merely that it exists.
std::vector<std::string> KeysOf(const ordered_json& j) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items())
        keys.push_back(k);
    return keys;
}

} // namespace

TEST(JSROParam, ConstructionSetsTheDocumentedDefaults) {
    TJSROParam p(QStringLiteral("Kv"));
    EXPECT_EQ(p.Key(), QStringLiteral("Kv"));
    EXPECT_EQ(p.MaxTroubleType(), cmCalculationError);
    EXPECT_EQ(p.CurrentTroubleType(), cmCalculationError);
    EXPECT_TRUE(p.UseDefaultMaxTroubleType());
    EXPECT_EQ(p.ParamType(), teParam);
    // The flags are joined by "or", so one that starts as true is enough to fail this line.
    EXPECT_FALSE(p.DoExport() || p.ReadOnly() || p.Required() || p.Missing() || p.IsOK());
    EXPECT_EQ(p.ParamNames().Count(), 0);
    EXPECT_EQ(p.ParamNames().Delimiter(), u'|');
    // With no names in the list the key stands in as main name; once names are added, the first
    // one wins and later ones do not change it.
    EXPECT_EQ(p.MainParamName(), QStringLiteral("Kv"));
    p.ParamNames().Add(QStringLiteral("KvMax"));
    p.ParamNames().Add(QStringLiteral("KvMin"));
    EXPECT_EQ(p.MainParamName(), QStringLiteral("KvMax"));
    p.SetMaxTroubleType(cmWarning);
    // Setting an own limit also switches the use of the default limit off; no separate call is
    // needed.
    EXPECT_FALSE(p.UseDefaultMaxTroubleType());
}

// The OK state outranks the missing state: the first row sets both and still expects an empty
// text. When not OK, Missing chooses between "fehlt" and "fehlerhaft", and an empty short caption
// drops the parentheses together with their leading space.
TEST(JSROParam, WarningNamesTheItemAsMissingOrFaulty) {
    const struct {
        bool IsOk, Missing;
        const char* Short;
        const char* Warning;
    } cases[] = {
        {true, true, "", ""},
        {false, true, "", "- Durchfluss: Parameter fehlt."},
        {false, true, "Q", "- Durchfluss (Q): Parameter fehlt."},
        {false, false, "", "- Durchfluss: Parameter fehlerhaft."},
        {false, false, "Q", "- Durchfluss (Q): Parameter fehlerhaft."},
    };
    for (const auto& c : cases) {
        TJSROParam p(QStringLiteral("k"));
        p.SetIsOK(c.IsOk);
        p.SetMissing(c.Missing);
        p.SetCalcItemCaption(QStringLiteral("Durchfluss"));
        p.SetCalcItemShortCaption(QString::fromUtf8(c.Short));
        EXPECT_EQ(p.Warning(), QString::fromUtf8(c.Warning));
    }
}

// Saving does not overwrite in place. The old "Druck" member, here the number 1, is removed and
// the new object appended, so "Other" moves to the front.
TEST(JSROParam, SavedFormReplacesItsMemberInOrder) {
    TJSROParam p(QStringLiteral("Druck"));
    p.ParamNames().Add(QStringLiteral("P1"));
    p.ParamNames().Add(QStringLiteral("P2"));
    p.SetParamType(teCalcParam);
    p.SetMaxTroubleType(cmFatalWarning);
    p.SetRequired(true);
    ordered_json target = ordered_json::parse(R"({"Druck": 1, "Other": 2})");
    p.SaveAsJSON(target);
    EXPECT_EQ(KeysOf(target), (std::vector<std::string>{"Other", "Druck"}));
    const ordered_json& v = target["Druck"];
    EXPECT_EQ(KeysOf(v), (std::vector<std::string>{"UseDefault", "MessageType", "MessageTypeName",
                                                   "ParamNames", "ParamType", "ReadOnly",
                                                   "DoExport", "Required"}));
    EXPECT_EQ(v["UseDefault"], false);
    // The limit is written twice, as ordinal and as readable name: cmFatalWarning gives 2 and
    // "Fatal Warning".
    EXPECT_EQ(v["MessageType"], 2);
    EXPECT_EQ(v["MessageTypeName"], "Fatal Warning");
    EXPECT_EQ(v["ParamNames"], ordered_json::parse(R"(["P1", "P2"])"));
    EXPECT_EQ(v["ParamType"], "CalcParam");
    EXPECT_EQ(v["Required"], true);
    EXPECT_EQ(v["DoExport"], false);
}

// Loading resets what it cannot read instead of keeping the earlier value. The number 1 is no
// boolean, so ReadOnly drops from true to false, and the plain string "x" empties the name list,
// which must be an array.
TEST(JSROParam, LoadingTreatsWrongTypesAsAbsent) {
    TJSROParam p(QStringLiteral("k"));
    p.ParamNames().Add(QStringLiteral("old"));
    p.SetReadOnly(true);
    p.SetRequired(true);
    p.SetParamType(teCalcParam);
    p.LoadFromJSON(
        ordered_json::parse(R"({"UseDefault": "no", "ReadOnly": 1, "ParamNames": "x"})"));
    EXPECT_TRUE(p.UseDefaultMaxTroubleType());
    EXPECT_FALSE(p.ReadOnly());
    EXPECT_FALSE(p.Required());
    // A missing DoExport loads as true, although a newly constructed parameter has false. Keep the
    // two defaults apart when changing either.
    EXPECT_TRUE(p.DoExport());
    EXPECT_EQ(p.ParamType(), teParam);
    EXPECT_EQ(p.ParamNames().Count(), 0);
}

// An own limit needs both UseDefault false and a usable MessageType. Text such as "4" and ordinals
// out of range such as 9 or -1 count as missing, so the default flag returns to true with
// cmCalculationError. The row with 5 and no UseDefault still stores cmHint, but leaves the default
// flag on.
TEST(JSROParam, MissingMessageTypeMeansTheDefaultLimit) {
    const struct {
        const char* Json;
        bool UseDefault;
        tCalcMessageType Max;
    } cases[] = {
        {R"({"UseDefault": false})", true, cmCalculationError},
        {R"({"UseDefault": false, "MessageType": 4})", false, cmWarning},
        {R"({"MessageType": 5})", true, cmHint},
        {R"({"UseDefault": false, "MessageType": 9})", true, cmCalculationError},
        {R"({"UseDefault": false, "MessageType": -1})", true, cmCalculationError},
        {R"({"UseDefault": false, "MessageType": "4"})", true, cmCalculationError},
    };
    for (const auto& c : cases) {
        TJSROParam p(QStringLiteral("k"));
        p.LoadFromJSON(ordered_json::parse(c.Json));
        // The streamed JSON text tells which row of the table failed.
        EXPECT_EQ(p.UseDefaultMaxTroubleType(), c.UseDefault) << c.Json;
        EXPECT_EQ(p.MaxTroubleType(), c.Max) << c.Json;
    }
}

// Both the ordinal and the saved name are accepted. An unknown ordinal such as 2 or an unknown
// name such as "calc" falls back to teParam rather than raising.
TEST(JSROParam, ParamTypeLoadsFromOrdinalAndFromItsSavedName) {
    const struct {
        const char* Json;
        teJSROParamTypes Type;
    } cases[] = {
        {R"({"ParamType": 1})", teCalcParam},   {R"({"ParamType": 0})", teParam},
        {R"({"ParamType": 2})", teParam},       {R"({"ParamType": "CalcParam"})", teCalcParam},
        {R"({"ParamType": "Param"})", teParam}, {R"({"ParamType": "calc"})", teParam},
    };
    for (const auto& c : cases) {
        TJSROParam p(QStringLiteral("k"));
        p.LoadFromJSON(ordered_json::parse(c.Json));
        EXPECT_EQ(p.ParamType(), c.Type) << c.Json;
    }
}

TEST(JSROParam, SavedValueLoadsBackUnchanged) {
    TJSROParam a(QStringLiteral("k"));
    a.ParamNames().Add(QStringLiteral("Ä 1"));
    a.ParamNames().Add(QStringLiteral("B"));
    a.SetParamType(teCalcParam);
    a.SetMaxTroubleType(cmNoLink);
    a.SetReadOnly(true);
    // False must be written out explicitly, because a missing member would load as true and the
    // second save would differ.
    a.SetDoExport(false);
    ordered_json j = ordered_json::object();
    a.SaveAsJSON(j);
    TJSROParam b(QStringLiteral("k"));
    // The loader expects the value stored under the key, not the object around it.
    b.LoadFromJSON(j["k"]);
    ordered_json k = ordered_json::object();
    b.SaveAsJSON(k);
    EXPECT_EQ(j, k);
}

TEST(JSROParam, TemplateEntryHoldsThePlaceholders) {
    TJSROParam p(QStringLiteral("Temp"));
    ordered_json t = ordered_json::object();
    p.AddToExportTemplate(t);
    // Without names the value is empty and there is no CalcUnit member, while the caption
    // placeholder uses the key "Temp" as main name.
    EXPECT_EQ(t["Temp"], ordered_json::parse(R"({"ParamType": "Param", "Value": "",
        "Caption": "<FQParam(Temp, Caption)FQ>", "ReadOnly": false})"));

    p.ParamNames().Add(QStringLiteral("T1"));
    p.ParamNames().Add(QStringLiteral("T2"));
    p.SetParamType(teCalcParam);
    p.SetReadOnly(true);
    // The second call on the same target replaces the entry, hence the size of 1. Value now joins
    // one placeholder per name, T1 then T2, without a separator, whereas caption and unit refer to
    // the first name alone.
    p.AddToExportTemplate(t);
    EXPECT_EQ(t.size(), 1u);
    const ordered_json& e = t["Temp"];
    EXPECT_EQ(KeysOf(e),
              (std::vector<std::string>{"ParamType", "Value", "Caption", "CalcUnit", "ReadOnly"}));
    EXPECT_EQ(e["Value"], "<FQParam(T1, Displaytext)FQ><FQParam(T2, Displaytext)FQ>");
    EXPECT_EQ(e["Caption"], "<FQParam(T1, Caption)FQ>");
    EXPECT_EQ(e["CalcUnit"], "<FQParam(T1, Unit)FQ>");
    EXPECT_EQ(e["ParamType"], "CalcParam");
    EXPECT_EQ(e["ReadOnly"], true);
}

} // namespace FluvonSaaSJSROParamTest
