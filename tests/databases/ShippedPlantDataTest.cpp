// The plant tables as the build ships them beside the program: what a fresh
// installation offers.
#include "base/rtl/DBClient.h"
#include "modules/pumpmotor/UPumpMotor.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>
#include <set>

#include <gtest/gtest.h>

namespace {

QString Shipped() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Data/");
}

// Returns void because a failing ASSERT leaves its function without a value. It ends this function
// only, not the test that called it.
void Load(TClientDataSet& Table, const char* Name) {
    const QString file = DBClient::TableFileName(Shipped(), QLatin1String(Name));
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    Table.LoadFromFile(file);
}

// Keys lists the key fields separated by semicolons, and Values must follow the same order. The
// result is empty both for a missing record and for an empty name, so a check for a name that is
// not empty covers the two at once. The call moves the cursor of Names.
QString NameOf(TClientDataSet& Names, const char* Keys, const QVariantList& Values,
               const char* Field) {
    return Names.Locate(QLatin1String(Keys), Values)
               ? Names.FieldByName(QLatin1String(Field))->AsString()
               : QString();
}

TEST(ShippedPlantData, ThePumpMotorTableProposesTheNextIECRatingWithItsIE3Efficiency) {
    TClientDataSet motors;
    Load(motors, "PumpMotor.CDS");
    // Sorted by rating, so that Last further down lands on the largest motor.
    motors.SetIndexFieldNames(QStringLiteral("Pumpenmotorleistung"));
    // An exact count: adding or removing a rating in the table means changing this number as well.
    EXPECT_EQ(motors.RecordCount(), 39);
    TPumpMotor engine(nullptr);
    // The engine is given the table by pointer; motors is declared first and therefore destroyed
    // after it.
    engine.SetMotorTable(&motors);
    // 12 kW on the shaft: 3600 kg/h at 12 kJ/kg.
    engine.SetQm(3600);
    engine.SetdH(12);
    // 3600 kg/h is 1 kg/s, and 1 kg/s times 12 kJ/kg gives 12 kW.
    EXPECT_DOUBLE_EQ(double(engine.P()), 12);
    // The first proposal is the next rating above 12 kW, the second the one that follows it.
    EXPECT_DOUBLE_EQ(double(engine.PTip1()), 15);
    EXPECT_DOUBLE_EQ(double(engine.PTip2()), 18.5);
    ASSERT_TRUE(motors.Locate(QStringLiteral("Pumpenmotorleistung"), 15.0));
    EXPECT_DOUBLE_EQ(motors.FieldByName(QStringLiteral("EtaIE3_4Pol"))->AsFloat(), 92.1);
    EXPECT_DOUBLE_EQ(motors.FieldByName(QStringLiteral("EtaIE3_2Pol"))->AsFloat(), 91.9);
    // The largest rating, and a small one whose 2-pole value is not at hand.
    motors.Last();
    EXPECT_DOUBLE_EQ(motors.FieldByName(QStringLiteral("Pumpenmotorleistung"))->AsFloat(), 1000);
    EXPECT_DOUBLE_EQ(motors.FieldByName(QStringLiteral("EtaIE3_8Pol"))->AsFloat(), 94.6);
    ASSERT_TRUE(motors.Locate(QStringLiteral("Pumpenmotorleistung"), 0.12));
    // An unknown efficiency has to be null in the table, so that it stays distinct from a value of
    // 0.
    EXPECT_TRUE(motors.FieldByName(QStringLiteral("EtaIE3_2Pol"))->IsNull());
    EXPECT_DOUBLE_EQ(motors.FieldByName(QStringLiteral("EtaIE3_4Pol"))->AsFloat(), 64.8);
}

TEST(ShippedPlantData, TheZetaDatabaseOffersFittingsAndValvesInGermanAndEnglish) {
    TClientDataSet values, groupNames, valueNames;
    Load(values, "ZetaValue.CDS");
    Load(groupNames, "ZgName.CDS");
    Load(valueNames, "ZvName.CDS");
    // Only a lower bound, so fittings can be added without touching the test; the number of groups
    // is checked exactly below.
    EXPECT_GE(values.RecordCount(), 30);
    std::set<int> groups;
    for (values.First(); !values.Eof(); values.Next()) {
        const int group = values.FieldByName(QStringLiteral("ZGroupId"))->AsInteger();
        const int value = values.FieldByName(QStringLiteral("ZvalueID"))->AsInteger();
        groups.insert(group);
        // Language 3 is English and 2 German. The English name must equal the ZetaName kept with
        // the value itself, while the German one need only exist.
        const QString english =
            NameOf(valueNames, "ZGroupId;ZvalueID;LanguageId", {group, value, 3}, "ZetaValueName");
        EXPECT_EQ(english, values.FieldByName(QStringLiteral("ZetaName"))->AsString());
        EXPECT_FALSE(
            NameOf(valueNames, "ZGroupId;ZvalueID;LanguageId", {group, value, 2}, "ZetaValueName")
                .isEmpty())
            << english.toStdString();
        // No stored value may be negative, which leaves -1 free to mean "not found" in the lookup
        // further down.
        EXPECT_GE(values.FieldByName(QStringLiteral("ZetaValue"))->AsFloat(), 0);
    }
    // Hooper and Darby, each with fittings and valves, and Crane's fittings
    // and valves of 22 nominal sizes.
    EXPECT_EQ(groups.size(), 4u + 2 * 22);
    // The ids come from the values, so each group that holds at least one value must have a name
    // in both languages.
    for (int group : groups) {
        EXPECT_FALSE(
            NameOf(groupNames, "ZGroupId;LanguageId", {group, 2}, "ZetaGroupName").isEmpty());
        EXPECT_FALSE(
            NameOf(groupNames, "ZGroupId;LanguageId", {group, 3}, "ZetaGroupName").isEmpty());
    }
    // The fully turbulent zeta of 4 in: Hooper's flanged 90° elbow 0.25 (1 + 1/4),
    // Darby's globe valve 1.7 (1 + 3.6 / 4^0.3).
    ASSERT_TRUE(values.Locate(QStringLiteral("ZetaName"),
                              QStringLiteral("Elbow 90°, standard R/D 1, flanged/welded")));
    // 0.25 times 1.25 is 0.3125, which a double holds exactly; the globe valve's value, about
    // 5.74, goes through a power and is compared with a tolerance instead.
    EXPECT_DOUBLE_EQ(values.FieldByName(QStringLiteral("ZetaValue"))->AsFloat(), 0.3125);
    ASSERT_TRUE(values.Locate(QStringLiteral("ZetaName"),
                              QStringLiteral("Globe valve, standard (beta 1)")));
    EXPECT_NEAR(values.FieldByName(QStringLiteral("ZetaValue"))->AsFloat(),
                1.7 * (1 + 3.6 / std::pow(4.0, 0.3)), 1e-12);
    // Crane's K of a size: its multiple of the size's fully turbulent
    // friction factor of TP-410's table (NPS 2 0.019, 4 0.016, 12 0.013),
    // a butterfly valve's multiple by its size range, the sharp entrance
    // 0.5 at every size, the reducer from 4 to 3 in in DN 100 only.
    const auto zeta = [&](const char* Group, const char* Name) {
        // Two steps, since one fitting name occurs in several groups: the English group name gives
        // the id, then id and fitting name together give the value. "Elbow 90°, standard" alone
        // would not tell DN 50 from DN 300.
        if (!groupNames.Locate(QStringLiteral("ZetaGroupName;LanguageId"),
                               QVariantList{QString::fromLatin1(Group), 3}))
            return -1.0;
        const QVariant group = groupNames.FieldByName(QStringLiteral("ZGroupId"))->AsVariant();
        return values.Locate(QStringLiteral("ZGroupId;ZetaName"),
                             QVariantList{group, QString::fromUtf8(Name)})
                   ? values.FieldByName(QStringLiteral("ZetaValue"))->AsFloat()
                   : -1.0;
    };
    // The products are written as multiple times friction factor: 30 * 0.019 is 0.57 for the DN 50
    // elbow. A K of -1 states that the group must not offer the fitting, as with the butterfly
    // valve in DN 25. The reducer has its own figure, not such a product.
    const struct {
        const char* Group;
        const char* Name;
        double K;
    } crane[] = {
        {"Fittings, Crane TP-410, DN 50", "Elbow 90°, standard", 30 * 0.019},
        {"Fittings, Crane TP-410, DN 100", "Elbow 90°, standard", 30 * 0.016},
        {"Fittings, Crane TP-410, DN 300", "Elbow 90°, standard", 30 * 0.013},
        {"Fittings, Crane TP-410, DN 100", "Bend 90°, r/D 1.5", 14 * 0.016},
        {"Fittings, Crane TP-410, DN 25", "Entrance, sharp-edged", 0.5},
        {"Fittings, Crane TP-410, DN 100", "Reducer 4\" to 3\", 30°", 0.0868364},
        {"Fittings, Crane TP-410, DN 50", "Reducer 4\" to 3\", 30°", -1},
        {"Valves, Crane TP-410, DN 100", "Gate valve, full bore", 8 * 0.016},
        {"Valves, Crane TP-410, DN 100", "Butterfly valve, centric", 45 * 0.016},
        {"Valves, Crane TP-410, DN 300", "Butterfly valve, centric", 35 * 0.013},
        {"Valves, Crane TP-410, DN 25", "Butterfly valve, centric", -1},
        {"Valves, Crane TP-410, DN 900", "Globe valve, full bore", 340 * 0.011},
    };
    // The tolerance of 1e-12 takes up the rounding of the products and nothing more, so a stored
    // value rounded to fewer digits fails.
    for (const auto& c : crane)
        EXPECT_NEAR(zeta(c.Group, c.Name), c.K, 1e-12) << c.Group << ": " << c.Name;
}

// Follows the ids through three tables: standard and size name lead to the diameter id, that id
// with the pipe class to the walls, and each wall's pressure class id to its shown name.
TEST(ShippedPlantData, TheMetricPipeClassesReachFromDN10ToDN1000) {
    TClientDataSet sizes, walls, names;
    Load(sizes, "MATDNTable.CDS");
    Load(walls, "MATPipeThickness.CDS");
    Load(names, "MATPNTable.CDS");
    // Standard 1 is DIN 2448 (pipe class 3), standard 3 EN 10220 (class 4).
    const struct {
        int Standard, PipeClass;
        const char* Size;
        double Do, Di;
        std::set<double> Walls;
    } cases[] = {
        {3, 4, "DN 1000", 1016, 994, {11}},
        {3, 4, "DN 700", 711, 695, {8}},
        {1, 3, "DN 10", 17.2, 13.2, {2, 2.3, 2.6, 2.9, 3.2, 3.6, 4, 4.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Size);
        ASSERT_TRUE(sizes.Locate(QStringLiteral("STANDARDID;DNNAME"),
                                 QVariantList{double(c.Standard), QString::fromLatin1(c.Size)}));
        EXPECT_DOUBLE_EQ(sizes.FieldByName(QStringLiteral("DNVALUE"))->AsFloat(), c.Do);
        // The inner diameter belongs to the thinnest wall listed: 1016 less 2 times 11 is 994, and
        // 17.2 less 2 times 2 is 13.2.
        EXPECT_NEAR(sizes.FieldByName(QStringLiteral("DIVALUE"))->AsFloat(), c.Di, 1e-9);
        const int size = sizes.FieldByName(QStringLiteral("NOMINALDIAMETERID"))->AsInteger();
        std::set<double> found;
        // Goes through the whole table because one size can have several walls, eight for DN 10,
        // and Locate would stop at a single record.
        for (walls.First(); !walls.Eof(); walls.Next()) {
            if (walls.FieldByName(QStringLiteral("PipeClassId"))->AsInteger() != c.PipeClass ||
                walls.FieldByName(QStringLiteral("NominalDiameterId"))->AsInteger() != size)
                continue;
            const double s = walls.FieldByName(QStringLiteral("s"))->AsFloat();
            // The name is expected with a decimal comma and without trailing zeros: 2.3 gives "2,3
            // mm" and 11 gives "11 mm".
            found.insert(s);
            // The entry in place of a pressure stage is named by the wall.
            EXPECT_EQ(NameOf(names, "PressureClassId",
                             {walls.FieldByName(QStringLiteral("PressureClassId"))->AsFloat()},
                             "PNName"),
                      QString::number(s).replace(u'.', u',') + QStringLiteral(" mm"));
        }
        // Comparing whole sets catches a missing wall as well as one too many. The doubles must
        // match exactly, and a wall met twice counts once.
        EXPECT_EQ(found, c.Walls);
    }
    // No EN 10220 pipe of DN 10 is at hand.
    EXPECT_FALSE(
        sizes.Locate(QStringLiteral("STANDARDID;DNNAME"), QVariantList{3.0, QStringLiteral("DN 10")}));
}

TEST(ShippedPlantData, PipeRoughnessStandsByMaterialClassAndCondition) {
    TClientDataSet classes, conditions, roughness, languages;
    Load(classes, "MATClassName.CDS");
    Load(conditions, "MATCondName.CDS");
    Load(roughness, "MATRoughness.CDS");
    Load(languages, "FluvonLanguages.CDS");
    // Pins the language ids 2 and 3 that the name lookups of these tests pass as plain numbers.
    EXPECT_EQ(NameOf(languages, "LANGUAGEID", {2}, "LANGUAGETEXT"), QStringLiteral("German"));
    EXPECT_EQ(NameOf(languages, "LANGUAGEID", {3}, "LANGUAGETEXT"), QStringLiteral("English"));
    // Steel is the class the calculations take by default.
    EXPECT_EQ(NameOf(classes, "MaterialClassId;LanguageId", {17, 2}, "MaterialClassName"),
              QStringLiteral("Stahl"));
    const struct {
        const char* Condition;
        double K;
    } cases[] = {
        // The handbook's range 0.02 to 0.1 mm without a mean: its upper value.
        {"neu, ungebraucht", 0.1},
        {"Druckluftleitung", 0.8},
        {"maessig korrodiert", 0.4},
    };
    for (const auto& c : cases) {
        // The condition is sought by its German name, and the id found there, together with
        // material class 17, selects the roughness record. No condition id is fixed in the test,
        // so the ids may be renumbered as long as both tables agree.
        ASSERT_TRUE(conditions.Locate(QStringLiteral("ConditionName;LanguageId"),
                                      QVariantList{QString::fromLatin1(c.Condition), 2}))
            << c.Condition;
        const int id = conditions.FieldByName(QStringLiteral("ConditionId"))->AsInteger();
        ASSERT_TRUE(roughness.Locate(QStringLiteral("MATERIALCLASSID;CONDITIONID"),
                                     QVariantList{17.0, double(id)}))
            << c.Condition;
        EXPECT_DOUBLE_EQ(roughness.FieldByName(QStringLiteral("K"))->AsFloat(), c.K) << c.Condition;
    }
    EXPECT_GE(roughness.RecordCount(), 30);
}

} // namespace
