// A substance above its critical temperature has no vapour pressure and no
// boiling temperature, and nothing of it flashes: in the safety-valve, the
// rupture-disc and the control-valve document, whose areas and Kv it still
// gets; below its critical temperature a gas (which does not flash either)
// or a liquid keeps both. Air of
// the property library relieved through a safety valve gets the area of API
// 520. The documents run in a process of their own with the databases of a
// fresh installation.
#include "tests/automation/MediumStateCases.h"

#include "automation/CoClassCalculation.h"
#include "base/units/CalcTypes.h"

#include <QMap>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SupercriticalMediumTest {

namespace {

using CoClassCalculation::TCalculation;
using namespace MediumStateCases;

enum TState { Supercritical, Gas, Liquid };

struct TSubstance {
    const char* Name;
    const char* Medium;
    double T, p;
    // Above the critical temperature, or below it as a gas or a liquid.
    TState State;
};

const TSubstance cSubstances[] = {
    {"air-library", "Luft", 20, 12, Supercritical},
    {"nitrogen-database", "Stickstoff", 20, 12, Supercritical},
    {"carbon-dioxide-below-its-critical-pressure", "Kohlendioxid", 40, 60, Supercritical},
    {"carbon-dioxide-above-its-critical-pressure", "Kohlendioxid", 40, 100, Supercritical},
    {"steam-above-its-critical-temperature", "Wasser", 400, 100, Supercritical},
    {"propane-vapour", "Propan", 60, 5, Gas},
    {"carbon-dioxide-vapour", "Kohlendioxid", 20, 30, Gas},
    {"propane-liquid", "Propan", 20, 15, Liquid},
    {"carbon-dioxide-liquid", "Kohlendioxid", 20, 70, Liquid},
};

struct TDocument {
    const char* Name;
    TECalcKind Kind;
    // The entries besides the medium and its temperature: %1 stands for the
    // pressure, %2 for 0.7 of it, %3 for half of it.
    const char* Entries;
    // The item of the result every state gets.
    const char* Result;
};

const TDocument cDocuments[] = {
    {"safety-valve", ckSafetyValves, "psp\t%1\npu\t1.01325\nQm\t10000\n", "A0Calc"},
    {"rupture-disc", ckRuptureDisc,
     "P1\t%1\npu\t1.01325\nQm\t10000\nUseFlowResistanceMethod\t0\nAPIMarkedBP\t%2\n"
     "APINegMDR\t5\nAPIPosMDR\t5\npOperate\t%3\n",
     "A0Calc"},
    {"control-valve", ckControlValves, "P1\t%1\np2\t%2\nqm\t10000\n", "kv"},
};

QString CaseName(const TSubstance& S, const TDocument& D) {
    return QStringLiteral("%1/%2").arg(QLatin1String(S.Name), QLatin1String(D.Name));
}

// Whether the document says that its medium flashes: the flashing type of
// the relief devices ("Flashing im Ventilhals", "Flashing im Eintritt") or
// their message that the liquid flashes in the valve, the valve's flow state
// and its "Flashing".
bool Flashes(const TSuperCalcModule& Document, TECalcKind Kind) {
    if (Kind == ckControlValves)
        return StatusOf(Document, "FlowState") == fsFlashing || StatusOf(Document, "Flashing") == 1;
    // The flashing types 2 and 3 (the engines' header would clash with the
    // table layer's field types that this program's other sources see).
    const int flash = StatusOf(Document, "FlashType");
    if (flash == 2 || flash == 3) return true;
    const TCalcMessageContainer* messages = Document.GetCalcMessages();
    for (int32_t i = 0; messages && i < messages->GetMessageCount(); ++i)
        if (messages->GetMessageItem(i)->GetNo() == 1829) return true;
    return false;
}

// One line a case: the inlet's pressure, temperature, vapour pressure and
// boiling temperature, whether it flashes, and the document's result.
int States(const QStringList&) {
    const TFreshStart start;
    const auto typed = [](TECalcKind Kind, const QString& Lines, QStringList& Line) {
        auto calculation =
            std::make_unique<TCalculation>(CalcTypes::CalcSCM(Kind), nullptr, nullptr);
        TSuperCalcModule& document = *calculation->Document();
        if (const std::string refused = Apply(document, Lines); !refused.empty()) {
            Line << QString::fromStdString(refused);
            return;
        }
        Line << Number(ValueOf(document, "P1")) << Number(ValueOf(document, "T1"))
             << Number(ValueOf(document, "Pv1")) << Number(ValueOf(document, "Tv1"))
             << QString::number(Flashes(document, Kind));
        for (const char* result : {"A0Calc", "kv"})
            if (document.CalcItemByName(QLatin1String(result)))
                Line << Number(ValueOf(document, result));
    };
    for (const TSubstance& s : cSubstances)
        for (const TDocument& d : cDocuments) {
            const QString lines =
                QStringLiteral("Fluidname\t%1\nT1\t%2\n").arg(QLatin1String(s.Medium)).arg(s.T) +
                QString::fromLatin1(d.Entries).arg(s.p).arg(0.7 * s.p).arg(0.5 * s.p);
            QStringList line{CaseName(s, d)};
            typed(d.Kind, lines, line);
            WriteLine(line);
        }
    // Air at 20 degC relieved from a set pressure of 10 bar(g), 10 000 kg/h.
    QStringList air{QStringLiteral("safety-valve-air-api-520")};
    typed(ckSafetyValves,
          QStringLiteral("Fluidname\tLuft\npsp\t11.01325\nT1\t20\npu\t1.01325\nQm\t10000\n"), air);
    WriteLine(air);
    return 0;
}

inline constexpr char cStatesRoutine[] = "supercritical-medium";
const TestChild::TRegistration gStates(cStatesRoutine, &States);

class SupercriticalMedium : public TFreshRoutineTest<cStatesRoutine> {};

TEST_F(SupercriticalMedium, TheChildRanWithoutAMessage) {
    ExpectACleanRun();
}

bool Defined(const QString& Field) {
    return Field != QLatin1String("-");
}

TEST_F(SupercriticalMedium, NoVapourPressureBoilingOrFlashingAboveTheCriticalTemperature) {
    for (const TSubstance& s : cSubstances)
        for (const TDocument& d : cDocuments) {
            SCOPED_TRACE(CaseName(s, d).toStdString());
            const QStringList line = Lines.value(CaseName(s, d));
            ASSERT_EQ(line.size(), 6) << line.join(u' ').toStdString() << Errors.toStdString();
            const double p = line[0].toDouble(), t = line[1].toDouble();
            EXPECT_NEAR(t, s.T, 1e-9);
            // A liquid relieved into the air flashes, as it should.
            if (s.State != Liquid) EXPECT_EQ(line[4], QLatin1String("0")) << "flashes";
            EXPECT_TRUE(Defined(line[5])) << d.Result;
            switch (s.State) {
            case Supercritical:
                EXPECT_FALSE(Defined(line[2])) << "vapour pressure " << line[2].toStdString();
                EXPECT_FALSE(Defined(line[3])) << "boiling temperature " << line[3].toStdString();
                break;
            case Gas:
                ASSERT_TRUE(Defined(line[2]) && Defined(line[3]));
                EXPECT_GT(line[2].toDouble(), p);
                EXPECT_LT(line[3].toDouble(), t);
                break;
            case Liquid:
                ASSERT_TRUE(Defined(line[2]) && Defined(line[3]));
                EXPECT_LT(line[2].toDouble(), p);
                EXPECT_GT(line[3].toDouble(), t);
                break;
            }
        }
}

// API 520 Part I for a gas: A = W / (C Kd P1 Kb Kc) sqrt(T Z / M) with
// C = 0.03948 sqrt(k (2/(k+1))^((k+1)/(k-1))), Kd 0.975, Kb = Kc = 1, P1 =
// 12.01325 bar(a), and air's k = 1.417 and Z = 0.9959 at 20 degC: 998.6 mm².
TEST_F(SupercriticalMedium, AirOfTheLibraryGetsTheSafetyValveAreaOfApi520) {
    const QStringList line = Lines.value(QStringLiteral("safety-valve-air-api-520"));
    ASSERT_EQ(line.size(), 6) << line.join(u' ').toStdString() << Errors.toStdString();
    EXPECT_EQ(line[4], QLatin1String("0")) << "flashes";
    const double k = 1.417, z = 0.9959, m = 28.9655, t = 293.15, p1 = 1201.325;
    const double c = 0.03948 * std::sqrt(k * std::pow(2 / (k + 1), (k + 1) / (k - 1)));
    const double area = 10000 / (c * 0.975 * p1) * std::sqrt(t * z / m);
    EXPECT_NEAR(area, 998.6, 0.5);
    EXPECT_NEAR(line[5].toDouble(), area, 0.001 * area);
}

} // namespace

} // namespace SupercriticalMediumTest
