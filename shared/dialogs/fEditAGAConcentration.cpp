#include "shared/dialogs/fEditAGAConcentration.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/substances/dmAGA.h"

#include <cmath>

namespace {

constinit const TResourceFormat<QString> rsNameExists{
    {u"rsEditAGANameExists", u"Ein Stoffgemisch mit dem Namen '%s' existiert bereits."}};
constinit const TResourceFormat<QString, Extended, Extended> rsAboveLimit{
    {u"rsEditAGAAboveLimit",
     u"Der molare Anteil von %s darf hoechstens %n%% sein, ist aber %n%%."}};
constinit const TResourceFormat<Extended> rsSumNot100{
    {u"rsEditAGASumNot100", u"Die Summe der Stoffanteile muss 100%% sein, ist aber %n%%."}};

// The weight of a component in a unit: shares of the unit are mole shares
// times this weight (up to the common scale).
Extended Weight(eAGAConcentration Unit, std::size_t Index) {
    const auto item = tAGAItems(Index);
    switch (Unit) {
    case MassPercent:
        return cAGA8MolMasses[item];
    case Vol0CPercent:
        return cAGA8Z0C[item];
    case Vol60FPercent:
        return cAGA8Z60F[item];
    case MolPercent:
        break;
    }
    return 1;
}

Extended Round10(Extended Value) {
    return std::round(Value * 1e10L) / 1e10L;
}

} // namespace

namespace AGAConcentrationEdit {

QStringList UnitNames() {
    const QString vol = Rtl::Translate(QStringLiteral("Vol %"));
    return {Rtl::Translate(QStringLiteral("Mol %")), Rtl::Translate(QStringLiteral("Massen %")),
            vol + QStringLiteral(" (") + QString::fromUtf8("0°C, 1013.25 mbar") + QLatin1Char(')'),
            vol + QStringLiteral(" (") + QString::fromUtf8("60°F, 14.696 psi") + QLatin1Char(')')};
}

Extended Sum(const TShares& X) {
    Extended sum = 0;
    for (const Extended x : X) sum += x;
    return sum;
}

void Convert(TShares& X, eAGAConcentration From, eAGAConcentration To) {
    if (From == To) return;
    const Extended total = Sum(X);
    if (total == 0) return;
    TShares y{};
    for (std::size_t i = 0; i < X.size(); ++i) y[i] = X[i] / Weight(From, i) * Weight(To, i);
    const Extended weighed = Sum(y);
    if (weighed == 0) return;
    for (std::size_t i = 0; i < X.size(); ++i) X[i] = Round10(y[i] * total / weighed);
}

void Normalize(TShares& X) {
    const Extended total = Sum(X);
    if (total == 0) return;
    for (Extended& x : X) x = Round10(x * 100 / total);
}

QString Validate(const TShares& X, eAGAConcentration Unit, bool AGA8, const QString& Name,
                 const QStringList& StoredNames, int OwnRow, const QStringList& ComponentNames) {
    for (int row = 0; row < StoredNames.size(); ++row)
        if (row != OwnRow && StoredNames[row].compare(Name, Qt::CaseInsensitive) == 0)
            return rsNameExists(Name);
    const Extended total = Sum(X);
    if (!MathUtil::Equal(total, 100, 8)) return rsSumNot100(total);
    TShares mole = X;
    Convert(mole, Unit, MolPercent);
    for (std::size_t i = 0; i < mole.size(); ++i) {
        const Extended limit = AGA8 ? BasicDecl::cAGA8MaxValues[tAGAItems(i)] : Extended(100);
        if (mole[i] > limit)
            return rsAboveLimit(int(i) < ComponentNames.size() ? ComponentNames[int(i)]
                                                               : QStringLiteral("x%1").arg(i),
                                limit, mole[i]);
    }
    return {};
}

} // namespace AGAConcentrationEdit
