// A medium whose state at the inlet is gas (or vapour, or supercritical) is
// compressible, whatever model gives its properties, in every document with
// a phase switch and in the control valve's "Kompressibel": the water and
// the air library, the substance database, natural gas by composition after
// AGA8 and after GERG, gas and liquid mixtures; entered in three orders (the
// medium first, the state first, the pressure before the temperature). The
// natural gas of the control valve is sized with the gas equation. The
// documents run in a process of their own with the databases of a fresh
// installation.
#include "tests/automation/MediumStateCases.h"

#include "automation/CoClassCalculation.h"
#include "base/units/CalcTypes.h"

#include <QMap>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CompressibleMediumTest {

namespace {

using CoClassCalculation::TCalculation;
using namespace MediumStateCases;

struct TModel {
    const char* Name;
    // The medium's lines, and those of the two-phase valve's gas side where
    // it stands for its model there (each of its documents calculates long).
    const char* Medium;
    const char* GasSide;
    const char* T;
    const char* p;
    bool Gas;
};

const TModel cModels[] = {
    {"water-library", "Fluidname\tWasser\n", nullptr, "20", "10", false},
    {"steam-library", "Fluidname\tWasser\n", nullptr, "250", "10", true},
    {"air-library", "Fluidname\tLuft\n", "FluidnameV\tLuft\n", "20", "10", true},
    {"database-nitrogen", "Fluidname\tStickstoff\n", "FluidnameV\tStickstoff\n", "20", "10", true},
    {"database-propane-vapour", "Fluidname\tPropan\n", nullptr, "60", "5", true},
    {"database-propane-liquid", "Fluidname\tPropan\n", nullptr, "20", "15", false},
    {"natural-gas-aga8", "Fluidname\t*Erdgas (AGA8)\nConcentration\tPipeline\n",
     "FluidnameV\t*Erdgas (AGA8)\nConcentrationV\tPipeline\n", "26.85", "60", true},
    {"natural-gas-gerg", "Fluidname\t*Stoffgemisch (GERG)\nConcentration\tPipeline\n",
     "FluidnameV\t*Stoffgemisch (GERG)\nConcentrationV\tPipeline\n", "26.85", "60", true},
    {"gas-mixture", "Fluidname\t*Stoffgemisch (Gas)\nGasMixture\tLuftgemisch\n",
     "FluidnameV\t*Stoffgemisch (Gas)\nGasMixtureV\tLuftgemisch\n", "20", "10", true},
    {"liquid-mixture", "Fluidname\t*Stoffgemisch (Fluessig)\nLiqMixture\tWasser-Ethanol\n", nullptr,
     "20", "10", false},
};

struct TDocument {
    const char* Name;
    TECalcKind Kind;
    // The item of the inlet pressure.
    const char* Pressure;
    // Whether "Kompressibel" follows the medium.
    bool Compressible;
};

const TDocument cDocuments[] = {
    {"control-valve", ckControlValves, "P1", true},
    {"two-phase-valve", ckControlValvesTwoPhase, "P1", false},
    {"safety-valve", ckSafetyValves, "psp", false},
    {"rupture-disc", ckRuptureDisc, "P1", false},
    {"orifice", ckOrificePlates, "P1", false},
    {"flow-element", ckFlowMeters, "P1", false},
    {"pressure-loss", ckPressureLoss, "P1", false},
    {"pipe-sizing", ckSizing, "P1", false},
    {"substance", ckSubstances, "P1", false},
};

const char* const cOrders[] = {"medium-first", "state-first", "pressure-first"};

// The orders a case is entered in. The two-phase valve, whose every entry
// calculates both its phases, has its gas side checked in one order: the
// orders are the sides' common medium module's, which the control valve
// runs through in all three.
std::vector<const char*> OrdersOf(const TDocument& D) {
    if (D.Kind == ckControlValvesTwoPhase) return {cOrders[0]};
    return {std::begin(cOrders), std::end(cOrders)};
}

// The two-phase valve's gas side is what can be compressible there.
bool Covers(const TDocument& D, const TModel& M) {
    return D.Kind != ckControlValvesTwoPhase || M.GasSide;
}

QString CaseName(const TModel& M, const TDocument& D, const char* Order) {
    return QStringLiteral("%1/%2/%3")
        .arg(QLatin1String(M.Name), QLatin1String(D.Name), QLatin1String(Order));
}

// The entries of the case in the order. The two-phase valve takes the
// model as its gas and water as its liquid.
QString Entries(const TModel& M, const TDocument& D, const QString& Order) {
    const QString medium =
        D.Kind == ckControlValvesTwoPhase
            ? QStringLiteral("Fluidname\tWasser\n") + QString::fromUtf8(M.GasSide)
            : QString::fromUtf8(M.Medium);
    const QString t = QStringLiteral("T1\t%1\n").arg(QLatin1String(M.T));
    const QString p = QStringLiteral("%1\t%2\n").arg(QLatin1String(D.Pressure), QLatin1String(M.p));
    if (Order == QLatin1String("state-first")) return t + p + medium;
    if (Order == QLatin1String("pressure-first")) return medium + p + t;
    return medium + t + p;
}

// One line a case: the phase switch, the calculated phase and "Kompressibel"
// (-1 without) of the medium the case is about; for the control valve's
// natural gases also its Kv at 40 bar(a) behind it and 10 000 kg/h.
int Phases(const QStringList&) {
    const TFreshStart start;
    if (const QString failed = StoreCompositions(); !failed.isEmpty()) {
        WriteLine({QStringLiteral("report"), QStringLiteral("not stored: ") + failed});
        return 1;
    }
    for (const TModel& m : cModels)
        for (const TDocument& d : cDocuments) {
            if (!Covers(d, m)) continue;
            for (const char* order : OrdersOf(d)) {
                auto calculation =
                    std::make_unique<TCalculation>(CalcTypes::CalcSCM(d.Kind), nullptr, nullptr);
                TSuperCalcModule& document = *calculation->Document();
                QStringList line{CaseName(m, d, order)};
                const std::string refused = Apply(document, Entries(m, d, QLatin1String(order)));
                if (!refused.empty()) {
                    line << QString::fromStdString(refused);
                } else {
                    const bool gasSide = d.Kind == ckControlValvesTwoPhase;
                    line << QString::number(StatusOf(document, gasSide ? "PhaseV" : "Phase"))
                         << QString::number(StatusOf(document, gasSide ? "CalculatedPhaseV"
                                                                       : "CalculatedPhase"))
                         << QString::number(d.Compressible ? StatusOf(document, "Compressible")
                                                           : -1);
                    if (d.Kind == ckControlValves && QByteArray(m.Name).startsWith("natural")) {
                        Apply(document, QStringLiteral("p2\t40\nqm\t10000\n"));
                        line << Number(ValueOf(document, "kv"));
                    }
                }
                WriteLine(line);
            }
        }
    return 0;
}

inline constexpr char cPhasesRoutine[] = "compressible-medium";
const TestChild::TRegistration gPhases(cPhasesRoutine, &Phases);

class CompressibleMedium : public TFreshRoutineTest<cPhasesRoutine> {};

TEST_F(CompressibleMedium, TheChildRanWithoutAMessage) {
    ExpectACleanRun();
}

bool GasPhase(int Phase) {
    return Phase == phVapour || Phase == phGas || Phase == phGasOp;
}

bool GasState(int Calculated) {
    return Calculated == cpVapour || Calculated == cpGas || Calculated == cpSuperCritical;
}

TEST_F(CompressibleMedium, TheSwitchFollowsTheStateOfTheMediumAtTheInlet) {
    for (const TModel& m : cModels)
        for (const TDocument& d : cDocuments) {
            if (!Covers(d, m)) continue;
            for (const char* order : OrdersOf(d)) {
                const QString name = CaseName(m, d, order);
                SCOPED_TRACE(name.toStdString());
                const QStringList line = Lines.value(name);
                ASSERT_GE(line.size(), 3) << line.join(u' ').toStdString() << Errors.toStdString();
                const int phase = line[0].toInt(), calculated = line[1].toInt(),
                          compressible = line[2].toInt();
                EXPECT_EQ(GasState(calculated), m.Gas) << "calculated phase " << calculated;
                EXPECT_EQ(GasPhase(phase), m.Gas) << "phase " << phase;
                if (d.Compressible) EXPECT_EQ(compressible, m.Gas ? 1 : 0);
            }
        }
}

// The pipeline gas at 26.85 degC from 60 to 40 bar(a), 10 000 kg/h: IEC
// 60534-2-1 with its density 52.997 kg/m3 gives a Kv of 11.57 m3/h; the
// liquid equation gave 9.713. AGA8 and GERG-2008 agree on it.
TEST_F(CompressibleMedium, NaturalGasBySizedWithTheGasEquationAfterEitherModel) {
    for (const char* order : cOrders) {
        SCOPED_TRACE(order);
        const QStringList aga = Lines.value(CaseName(cModels[6], cDocuments[0], order));
        const QStringList gerg = Lines.value(CaseName(cModels[7], cDocuments[0], order));
        ASSERT_EQ(aga.size(), 4) << aga.join(u' ').toStdString();
        ASSERT_EQ(gerg.size(), 4) << gerg.join(u' ').toStdString();
        const double kvAga = aga[3].toDouble(), kvGerg = gerg[3].toDouble();
        EXPECT_NEAR(kvAga, 11.57, 0.01 * 11.57);
        EXPECT_NEAR(kvGerg, 11.57, 0.01 * 11.57);
        EXPECT_NEAR(kvAga, kvGerg, 0.005 * kvGerg);
    }
}

} // namespace

} // namespace CompressibleMediumTest
