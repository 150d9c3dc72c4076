#include "shared/dialogs/fEditAGAConcentration.h"

#include "core/substances/dmAGA.h"

#include <gtest/gtest.h>

using namespace AGAConcentrationEdit;

namespace {

TShares MethaneEthane() {
    TShares x{};
    x[AGAMethan] = 90;
    x[AGAEthan] = 10;
    return x;
}

QStringList Components() {
    QStringList names;
    for (int i = 0; i < 21; ++i) names << QStringLiteral("C%1").arg(i);
    names[AGAPropan] = QStringLiteral("Propan");
    return names;
}

} // namespace

TEST(AGAConcentrationEdit, TheUnitListReadsInStoredOrder) {
    EXPECT_EQ(UnitNames(), (QStringList{QStringLiteral("Mol %"), QStringLiteral("Massen %"),
                                        QString::fromUtf8("Vol % (0°C, 1013.25 mbar)"),
                                        QString::fromUtf8("Vol % (60°F, 14.696 psi)")}));
}

TEST(AGAConcentrationEdit, MoleAndMassPercentConvertBothWaysKeepingTheTotal) {
    TShares x = MethaneEthane();
    Convert(x, MolPercent, MassPercent);
    EXPECT_NEAR(double(x[AGAMethan]), 82.7641353694, 1e-10);
    EXPECT_NEAR(double(x[AGAEthan]), 17.2358646306, 1e-10);
    EXPECT_NEAR(double(Sum(x)), 100.0, 1e-10);
    Convert(x, MassPercent, MolPercent);
    EXPECT_NEAR(double(x[AGAMethan]), 90.0, 1e-10);
    EXPECT_NEAR(double(x[AGAEthan]), 10.0, 1e-10);

    // Every way round through the volume units comes back to the start.
    for (const eAGAConcentration unit : {MassPercent, Vol0CPercent, Vol60FPercent}) {
        TShares y = MethaneEthane();
        Convert(y, MolPercent, unit);
        EXPECT_NE(y[AGAMethan], 90) << int(unit);
        Convert(y, unit, Vol60FPercent);
        Convert(y, Vol60FPercent, MolPercent);
        EXPECT_NEAR(double(y[AGAMethan]), 90.0, 1e-9) << int(unit);
    }
    // An empty composition stays empty; an equal unit changes nothing.
    TShares empty{};
    Convert(empty, MolPercent, MassPercent);
    EXPECT_EQ(Sum(empty), 0);
    TShares same = MethaneEthane();
    Convert(same, MassPercent, MassPercent);
    EXPECT_EQ(same, MethaneEthane());
}

TEST(AGAConcentrationEdit, NormalizeScalesToAHundred) {
    TShares x{};
    x[AGAMethan] = 45;
    x[AGAEthan] = 5;
    Normalize(x);
    EXPECT_EQ(x[AGAMethan], 90);
    EXPECT_EQ(x[AGAEthan], 10);
    TShares empty{};
    Normalize(empty);
    EXPECT_EQ(Sum(empty), 0);
}

TEST(AGAConcentrationEdit, ValidationChecksNameThenSumThenLimits) {
    const QStringList stored{QStringLiteral("Nordsee"), QStringLiteral("Russland H")};
    TShares propane{};
    propane[AGAMethan] = 87;
    propane[AGAPropan] = 13;
    const QString limit =
        Validate(propane, MolPercent, true, QStringLiteral("Neu"), stored, -1, Components());
    EXPECT_TRUE(limit.startsWith(QStringLiteral("Der molare Anteil von Propan darf hoechstens 12")))
        << limit.toStdString();
    EXPECT_TRUE(limit.contains(QStringLiteral("13"))) << limit.toStdString();
    EXPECT_EQ(Validate(propane, MolPercent, false, QStringLiteral("Neu"), stored, -1, Components()),
              QString());
    // The same composition in mass percent is checked in mole percent.
    TShares mass = propane;
    Convert(mass, MolPercent, MassPercent);
    EXPECT_FALSE(
        Validate(mass, MassPercent, true, QStringLiteral("Neu"), stored, -1, Components()).isEmpty());

    const struct {
        Extended Methane;
        bool Valid;
    } sums[] = {{89.9999L, false}, {90.0L + 5e-7L, true}, {90.0L - 5e-7L, true}, {90.00001L, false}};
    for (const auto& c : sums) {
        TShares x = MethaneEthane();
        x[AGAMethan] = c.Methane;
        const QString message =
            Validate(x, MolPercent, true, QStringLiteral("Neu"), stored, -1, Components());
        EXPECT_EQ(message.isEmpty(), c.Valid) << double(c.Methane) << message.toStdString();
        // "%n" shows two decimals: 99.9999 reads 100.00 as it did before.
        if (!c.Valid)
            EXPECT_EQ(message, QStringLiteral("Die Summe der Stoffanteile muss 100% sein, ist aber "
                                              "100.00%."));
    }

    // A name taken but for letter case; the row of the composition itself
    // does not count.
    EXPECT_EQ(Validate(MethaneEthane(), MolPercent, true, QStringLiteral("NORDSEE"), stored, -1,
                       Components()),
              QStringLiteral("Ein Stoffgemisch mit dem Namen 'NORDSEE' existiert bereits."));
    EXPECT_EQ(Validate(MethaneEthane(), MolPercent, true, QStringLiteral("NORDSEE"), stored, 0,
                       Components()),
              QString());
}
