// The shipped pure substances. Every curve is a polynomial in the temperature
// in °C (with the decimal logarithm of the value for the vapour pressure and
// the liquid viscosity), fitted by least squares to points that the published
// correlations of the coefficient tables give; the points are stored with it,
// so that the property editor can show and fit them again. A curve reaches
// over the range its correlation covers, narrowed from the top until the fit
// holds its tolerance.
//
// Enthalpy and entropy are referred to the saturated liquid at the normal
// boiling point (h' = 0, s' = 0 there; where that lies outside the liquid heat
// capacity's range, at the nearer end of that range): the liquid integrates
// its heat capacity, the gas adds the enthalpy of vaporization there and the
// ideal-gas heat capacity, so that liquid and gas enthalpies agree.
#include "databases/MakeSubstances.h"

#include "databases/TsvSource.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "core/substances/CDSSubstances.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Thrown for a table, field or fit that cannot be used. It derives from Exception, so a handler
// that catches Exception by reference receives it with its message.
class ESubstanceData : public Exception {
public:
    using Exception::Exception;
};

// Divided by a molar mass in g/mol, this gives the specific gas constant in kJ/(kg·K) directly,
// because J/g equals kJ/kg. The heat capacity and isentropic exponent formulas rely on that.
constexpr double cR = 8.314462618; // J/(mol·K)
constexpr double cT0 = 273.15;
constexpr double cP0 = 101325; // Pa
// The language ids tie two tables together: Fill writes them to FluvonLanguages and repeats them
// as LanguageId with each name, so both places must use the same constants.
constexpr int cGerman = 2;
constexpr int cEnglish = 3;

// ---- coefficient tables

struct TTable : TsvSource::TTable {
    // Maps a key to an index into Rows, not to a pointer, so it stays valid when the table is
    // returned or moved. It is filled only for tables whose first column is CAS; for others the
    // lookups by Row give null.
    QMap<QString, int> ByCas;

    // Throws instead of returning -1, because callers use the result directly as a list index.
    int Column(const QString& Name) const {
        const qsizetype i = Columns.indexOf(Name);
        if (i < 0) throw ESubstanceData(QStringLiteral("%1: no column \"%2\"").arg(File, Name));
        return int(i);
    }
    // Null means that the table has no data for this substance, which the correlations take as "no
    // such property" and not as an error. The pointer goes into Rows and holds only while the
    // table is left unchanged.
    const QStringList* Row(const QString& Cas) const {
        const auto it = ByCas.constFind(Cas);
        return it == ByCas.cend() ? nullptr : &Rows[size_t(*it)];
    }
    // A table of one row a substance and property.
    const QStringList* Row(const QString& Cas, const char* Property) const {
        // The tab matches the key that Read builds. It cannot be confused with cell text, because
        // a tab separates the cells of these tables.
        return Row(Cas + u'\t' + QLatin1String(Property));
    }
};

// Reads one table and indexes it by substance. With a "property" column the key is the CAS cell, a
// tab and the property, so a substance may stand there once for each property; without it, once in
// the whole table.
TTable Read(const QString& Folder, const char* Name) {
    const QString shown = QString::fromLatin1(Name);
    TTable t{TsvSource::Read(QDir(Folder).filePath(shown), shown, false), {}};
    if (t.Columns.value(0) == QLatin1String("CAS")) {
        const qsizetype property = t.Columns.indexOf(QStringLiteral("property"));
        for (size_t i = 0; i < t.Rows.size(); ++i) {
            const QString cas =
                property < 0 ? t.Rows[i][0] : t.Rows[i][0] + u'\t' + t.Rows[i][property];
            // A repeated key would otherwise replace the earlier index entry and one of two rows
            // would go unused without notice. The tab becomes a space for the message only.
            if (t.ByCas.contains(cas))
                throw ESubstanceData(QStringLiteral("%1: %2 stands twice")
                                         .arg(t.File, QString(cas).replace(u'\t', u' ')));
            t.ByCas.insert(cas, int(i));
        }
    }
    return t;
}

// Reads a cell that must hold a finite number. Empty text fails the conversion too, so a forgotten
// coefficient stops the run; the message names the table, the column and the row's first cell.
// Cells that may be blank go through Optional.
double Number(const TTable& Table, const QStringList& Row, const char* Column) {
    const QString& text = Row[Table.Column(QString::fromLatin1(Column))];
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw ESubstanceData(QStringLiteral("%1: %2 \"%3\" of %4 is no number")
                                 .arg(Table.File, QLatin1String(Column), text, Row[0]));
    return value;
}

// Only a blank cell counts as missing. Text such as "n/a" is passed on to Number and throws, so a
// typing error is not mistaken for an absent value.
std::optional<double> Optional(const TTable& Table, const QStringList& Row, const char* Column) {
    if (Row[Table.Column(QString::fromLatin1(Column))].trimmed().isEmpty()) return std::nullopt;
    return Number(Table, Row, Column);
}

// ---- the correlations, T in K

struct TCorrelation {
    // F takes kelvin and returns the value in the unit of the stored curve. Tmin and Tmax, also in
    // kelvin, bound where F may be used; F itself does not check them, so callers must clip their
    // range first.
    std::function<double(double)> F;
    double Tmin = 0;
    double Tmax = 0;
};

// Evaluates exp(C1 + C2/T + C3 ln T + C4 T^C5), multiplied by Scale to reach the curve's unit, for
// example 1E-5 from Pa to bar. No row gives no correlation, while a row with a bad cell throws
// here, before any evaluation.
std::optional<TCorrelation> Dippr101(const TTable& Table, const QString& Cas, double Scale) {
    const QStringList* r = Table.Row(Cas);
    if (!r) return std::nullopt;
    const double c1 = Number(Table, *r, "C1"), c2 = Number(Table, *r, "C2"),
                 c3 = Number(Table, *r, "C3"), c4 = Number(Table, *r, "C4"),
                 c5 = Number(Table, *r, "C5");
    return TCorrelation{[=](double T) {
                            return Scale * std::exp(c1 + c2 / T + c3 * std::log(T) +
                                                    c4 * std::pow(T, c5));
                        },
                        Number(Table, *r, "Tmin_K"), Number(Table, *r, "Tmax_K")};
}

// A polynomial of the columns named, in T.
std::optional<TCorrelation> Dippr100(const TTable& Table, const QString& Cas,
                                     std::initializer_list<const char*> Columns, double Scale) {
    const QStringList* r = Table.Row(Cas);
    if (!r) return std::nullopt;
    std::vector<double> c;
    for (const char* column : Columns)
        c.push_back(Number(Table, *r, column));
    // Horner's scheme from the last coefficient to the first. With c = {1, 2, 3} and T = 2 it goes
    // 3, then 3·2 + 2 = 8, then 8·2 + 1 = 17. The lambda keeps its own copy of c, since the local
    // vector ends with this call.
    return TCorrelation{[=](double T) {
                            double y = 0;
                            for (auto it = c.rbegin(); it != c.rend(); ++it)
                                y = y * T + *it;
                            return Scale * y;
                        },
                        Number(Table, *r, "Tmin_K"), Number(Table, *r, "Tmax_K")};
}

// The property names that HeatAtlas has a formula for. Fill checks the table's rows against this
// list, because a misspelled property would simply not be looked up and its curve would be missing
// without a message. A new formula needs its name here as well.
constexpr const char* cHeatAtlasProperties[] = {
    "liquid density",           "vapour pressure",
    "liquid viscosity",         "liquid thermal conductivity",
    "gas thermal conductivity", "enthalpy of vaporization",
    "surface tension"};

// The correlations of the VDI Heat Atlas (substance-heat-atlas.tsv), in the
// units of the curves: density in kg/m³, vapour pressure in bar, viscosity in
// Pa·s, thermal conductivity in W/(m·K), enthalpy of vaporization in kJ/kg
// (from J/mol by the molar mass M in g/mol), surface tension in N/m.
std::optional<TCorrelation> HeatAtlas(const TTable& Table, const QString& Cas, const char* Property,
                                      double M) {
    const QStringList* r = Table.Row(Cas, Property);
    if (!r) return std::nullopt;
    const auto number = [&](const char* Column) { return Number(Table, *r, Column); };
    // A, B and the two range limits are read for each property. The other columns are read only in
    // the branch that uses them, so they may stay blank where a formula does not need them.
    const double a = number("A"), b = number("B");
    const double lo = number("Tmin_K"), hi = number("Tmax_K");
    const QLatin1String property(Property);
    std::function<double(double)> f;
    if (property == QLatin1String("liquid density")) {
        const double tc = number("Tc_K"), rhoc = number("ref"), c = number("C"), d = number("D");
        f = [=](double T) {
            const double x = 1 - T / tc;
            return rhoc + a * std::pow(x, 0.35) + b * std::pow(x, 2.0 / 3) + c * x +
                   d * std::pow(x, 4.0 / 3);
        };
    } else if (property == QLatin1String("vapour pressure")) {
        // Here ref is the critical pressure in Pa and the factor 1E-5 turns the result into bar.
        // At T = Tc, x is 0, the exponent vanishes and the curve ends exactly at the critical
        // pressure.
        const double tc = number("Tc_K"), pc = number("ref"), c = number("C"), d = number("D");
        f = [=](double T) {
            const double x = 1 - T / tc;
            return 1E-5 * pc *
                   std::exp(
                       tc / T *
                       (a * x + b * std::pow(x, 1.5) + c * std::pow(x, 2.5) + d * std::pow(x, 5)));
        };
    } else if (property == QLatin1String("liquid viscosity")) {
        // x turns negative once T passes C. std::cbrt still has a real root there, whereas
        // std::pow with an exponent of 1/3 would return NaN; the power 4/3 is therefore built as
        // the fourth power of the cube root.
        const double c = number("C"), d = number("D"), e = number("E");
        f = [=](double T) {
            const double x = (c - T) / (T - d);
            return e * std::exp(a * std::cbrt(x) + b * std::pow(std::cbrt(x), 4));
        };
    } else if (property == QLatin1String("liquid thermal conductivity") ||
               property == QLatin1String("gas thermal conductivity")) {
        const double c = number("C"), d = number("D"), e = number("E");
        f = [=](double T) { return a + T * (b + T * (c + T * (d + T * e))); };
    } else if (property == QLatin1String("enthalpy of vaporization")) {
        // cR · Tc times the bracket is in J/mol; dividing by M in g/mol gives J/g, which is the
        // same number in kJ/kg.
        const double tc = number("Tc_K"), c = number("C"), d = number("D"), e = number("E");
        f = [=](double T) {
            const double x = 1 - T / tc;
            return cR * tc *
                   (a * std::cbrt(x) + b * std::pow(std::cbrt(x), 2) + c * x + d * x * x +
                    e * std::pow(x, 6)) /
                   M;
        };
    } else if (property == QLatin1String("surface tension")) {
        // Above this Tc the base of the power is negative and the result is in general NaN, which
        // FitCurve refuses.
        const double tc = number("Tc_K");
        f = [=](double T) { return a * std::pow(1 - T / tc, b); };
    } else {
        // Reached only when the table has a row for this property but no branch above computes it,
        // so a name added to the list without a formula fails loudly.
        throw ESubstanceData(QStringLiteral("%1: no form of %2").arg(Table.File, property));
    }
    return TCorrelation{f, lo, hi};
}

// A pseudo-pure fluid's equation of state in the reduced Helmholtz energy,
// with its bubble- and dew-point pressures and its transport properties
// (substance-pseudo-pure.tsv). Molar units inside: mol/m³, J/mol.
class THelmholtz {
public:
    // One row of coefficients whose meaning depends on its list. N is the factor throughout. T is
    // an exponent of tau, of 1 - T/Tr or of the temperature, and in the Planck-Einstein terms a
    // multiplier of tau; D is a density exponent; L is the exponent inside the exponential, with 0
    // meaning no exponential.
    struct TTerm {
        double N = 0, T = 0, D = 0, L = 0;
    };

    // Collects the rows of one fluid, whose order does not matter. The two maps send the text in
    // "part" to the member it fills. They hold pointers into the local h and so must not outlive
    // this call. A fluid without rows gives nullopt, an incomplete one throws.
    static std::optional<THelmholtz> Read(const TTable& Table, const QString& Key) {
        THelmholtz h;
        bool any = false;
        std::map<QString, double*> scalars = {{QStringLiteral("reducing temperature"), &h.Tr},
                                              {QStringLiteral("reducing density"), &h.Rhor},
                                              {QStringLiteral("reducing pressure"), &h.Pr},
                                              {QStringLiteral("gas constant"), &h.R},
                                              {QStringLiteral("lowest temperature"), &h.Tmin},
                                              {QStringLiteral("highest temperature"), &h.Tmax}};
        std::map<QString, std::vector<TTerm>*> terms = {
            {QStringLiteral("ideal power"), &h.IdealPower},
            {QStringLiteral("ideal Planck-Einstein"), &h.PlanckEinstein},
            {QStringLiteral("residual"), &h.Residual},
            {QStringLiteral("bubble pressure"), &h.BubbleTerms},
            {QStringLiteral("dew pressure"), &h.DewTerms},
            {QStringLiteral("viscosity dilute"), &h.EtaDilute},
            {QStringLiteral("viscosity residual"), &h.EtaResidual},
            {QStringLiteral("conductivity dilute"), &h.LambdaDilute},
            {QStringLiteral("conductivity residual"), &h.LambdaResidual}};
        const int key = Table.Column(QStringLiteral("key")),
                  part = Table.Column(QStringLiteral("part"));
        for (const QStringList& row : Table.Rows) {
            if (row[key] != Key) continue;
            any = true;
            const QString& name = row[part];
            const auto optional = [&](const char* Column) {
                return Optional(Table, row, Column).value_or(0);
            };
            if (name == QLatin1String("ideal log tau")) {
                // Several rows of this kind add up to one coefficient. For the scalars below, by
                // contrast, a later row replaces an earlier one.
                h.LogTau += Number(Table, row, "n");
            } else if (const auto s = scalars.find(name); s != scalars.end()) {
                *s->second = Number(Table, row, "n");
            } else if (const auto v = terms.find(name); v != terms.end()) {
                // Blank exponents count as 0, so a row fills in only those that its kind of term
                // uses. The factor n has no default.
                v->second->push_back(
                    {Number(Table, row, "n"), optional("t"), optional("d"), optional("l")});
            } else {
                throw ESubstanceData(
                    QStringLiteral("%1: %2 has no part \"%3\"").arg(Table.File, Key, name));
            }
        }
        if (!any) return std::nullopt;
        // The later formulas divide by Tr, Rhor and R · T, and the density search needs residual
        // terms and both saturation equations. The transport terms are not demanded here.
        if (!(h.Tr > 0 && h.Rhor > 0 && h.Pr > 0 && h.R > 0 && h.Tmax > h.Tmin && h.Tmin > 0) ||
            h.Residual.empty() || h.BubbleTerms.empty() || h.DewTerms.empty())
            throw ESubstanceData(QStringLiteral("%1: the equation of %2 lacks its reducing values, "
                                                "range, residual terms or saturation pressures")
                                     .arg(Table.File, Key));
        return h;
    }

    double Tmin = 0, Tmax = 0, Tr = 0;

    // Pa, from an ancillary equation of the saturation pressure.
    double Bubble(double T) const { return Saturation(BubbleTerms, T); }
    // A pseudo-pure fluid is a mixture treated as one substance, so at the same temperature its
    // dew pressure differs from its bubble pressure and needs terms of its own.
    double Dew(double T) const { return Saturation(DewTerms, T); }

    // The liquid at its bubble point and the gas at its dew point, mol/m³.
    double LiquidDensity(double T) const { return Root(T, Bubble(T), true); }
    // Uses the dew pressure and the gas branch, where LiquidDensity uses the bubble pressure and
    // the dense branch. Mixing the two pairs would pair a phase with the wrong pressure.
    double GasDensity(double T) const { return Root(T, Dew(T), false); }

    // J/mol, from h/(RT) = 1 + tau · (ideal + residual tau derivative) + delta · residual delta
    // derivative. The zero point depends on the ideal terms in the table; Fill uses only the
    // difference of gas and liquid at one temperature, where it cancels.
    double Enthalpy(double T, double Rho) const {
        const double tau = Tr / T, delta = Rho / Rhor;
        const TDerivatives r = Derivatives(tau, delta);
        return R * T * (1 + tau * (IdealTau(tau) + r.Tau) + delta * r.Delta);
    }
    // The isobaric heat capacity of the real fluid in J/(mol·K): the isochoric part plus a term
    // for the expansion. The denominator is proportional to the slope of pressure over density and
    // goes to zero at the critical point, so the value grows steeply close to it.
    double HeatCapacity(double T, double Rho) const {
        const double tau = Tr / T, delta = Rho / Rhor;
        const TDerivatives r = Derivatives(tau, delta);
        const double cv = -R * tau * tau * (IdealTauTau(tau) + r.TauTau);
        const double numerator = 1 + delta * r.Delta - delta * tau * r.DeltaTau;
        return cv +
               R * numerator * numerator / (1 + 2 * delta * r.Delta + delta * delta * r.DeltaDelta);
    }
    // The limit of zero density: the isochoric part is -R · tau² times the second ideal
    // derivative, and the ideal gas adds R.
    double IdealHeatCapacity(double T) const {
        const double tau = Tr / T;
        return R * (1 - tau * tau * IdealTauTau(tau));
    }
    // Pa·s and W/(m·K) at T and the density Rho.
    double Viscosity(double T, double Rho) const {
        return Transport(EtaDilute, EtaResidual, T, Rho);
    }
    double Conductivity(double T, double Rho) const {
        return Transport(LambdaDilute, LambdaResidual, T, Rho);
    }
    // With no density terms and density 0 only the part that depends on temperature remains, which
    // stands for the thin gas.
    double DiluteConductivity(double T) const { return Transport(LambdaDilute, {}, T, 0); }

private:
    double Rhor = 0, Pr = 0, R = 0, LogTau = 0;
    std::vector<TTerm> IdealPower, PlanckEinstein, Residual, BubbleTerms, DewTerms, EtaDilute,
        EtaResidual, LambdaDilute, LambdaResidual;

    // Partial derivatives of the residual Helmholtz energy with respect to the reduced density
    // delta and the inverse reduced temperature tau. Pressure, enthalpy and heat capacity are all
    // built from these five.
    struct TDerivatives {
        double Delta = 0, DeltaDelta = 0, Tau = 0, TauTau = 0, DeltaTau = 0;
    };

    // Sums the analytic derivatives of terms N · delta^D · tau^T · exp(-delta^L). Both arguments
    // must be positive, because the formulas divide powers of them out again, for instance
    // delta^(D-2).
    TDerivatives Derivatives(double tau, double delta) const {
        TDerivatives r;
        for (const TTerm& k : Residual) {
            // For L = 0 the term has no exponential factor. Without this case the formula would
            // give exp(-1), since delta^0 is 1, and scale the term wrongly.
            const double e = k.L > 0 ? std::exp(-std::pow(delta, k.L)) : 1;
            const double ld = k.L > 0 ? k.L * std::pow(delta, k.L) : 0;
            const double base = k.N * std::pow(tau, k.T) * e;
            // Differentiating by delta brings down D from the power and L · delta^L from the
            // exponential. For D = 2, L = 1 and delta = 0.5 this is 2 - 0.5 = 1.5; without an
            // exponential it is simply D.
            const double dd = k.D - ld;
            r.Delta += base * std::pow(delta, k.D - 1) * dd;
            r.DeltaDelta += base * std::pow(delta, k.D - 2) * (dd * (dd - 1) - k.L * ld);
            r.Tau += k.N * k.T * std::pow(tau, k.T - 1) * std::pow(delta, k.D) * e;
            r.TauTau += k.N * k.T * (k.T - 1) * std::pow(tau, k.T - 2) * std::pow(delta, k.D) * e;
            r.DeltaTau += k.N * k.T * std::pow(tau, k.T - 1) * e * std::pow(delta, k.D - 1) * dd;
        }
        return r;
    }
    // The first tau derivative of the ideal part. A Planck-Einstein term N · ln(1 - exp(-T·tau))
    // gives N·T / (exp(T·tau) - 1); expm1 keeps digits when T·tau is small.
    double IdealTau(double tau) const {
        double a = LogTau / tau;
        for (const TTerm& k : IdealPower)
            a += k.N * k.T * std::pow(tau, k.T - 1);
        for (const TTerm& k : PlanckEinstein)
            a += k.N * k.T / std::expm1(k.T * tau);
        return a;
    }
    double IdealTauTau(double tau) const {
        double a = -LogTau / (tau * tau);
        for (const TTerm& k : IdealPower)
            a += k.N * k.T * (k.T - 1) * std::pow(tau, k.T - 2);
        for (const TTerm& k : PlanckEinstein) {
            // e is exp(T·tau) - 1, so e + 1 below is the exponential itself.
            const double e = std::expm1(k.T * tau);
            a -= k.N * k.T * k.T * (e + 1) / (e * e);
        }
        return a;
    }
    // Pa, from p = rho · R · T · (1 + delta · residual delta derivative). Between the gas and the
    // liquid density the same pressure can occur several times, which is why Root must be told
    // which side to search.
    double Pressure(double T, double Rho) const {
        const double delta = Rho / Rhor;
        return Rho * R * T * (1 + delta * Derivatives(Tr / T, delta).Delta);
    }
    // ln(p/Pr) = Tr/T · Σ N · theta^T. At T = Tr theta is 0, so with positive exponents the sum
    // vanishes and the pressure is Pr.
    double Saturation(const std::vector<TTerm>& Terms, double T) const {
        const double theta = 1 - T / Tr;
        double s = 0;
        for (const TTerm& k : Terms)
            s += k.N * std::pow(theta, k.T);
        return Pr * std::exp(Tr / T * s);
    }
    // The liquid root (the densest) or the gas root (the thinnest) of
    // p(T, rho) = P: stepped towards it from far on its side, then Newton's
    // steps within the bracket, halving it where a step would leave it.
    double Root(double T, double P, bool Liquid) const {
        constexpr double step = 1.05;
        // The liquid search starts at four times the reducing density and goes down, the gas
        // search at half the ideal-gas density and goes up. Starting from outside makes the first
        // crossing the wanted root and not one of the inner ones.
        double rho = Liquid ? 4 * Rhor : P / (R * T) / 2;
        const auto beyond = [&](double Rho) {
            return Liquid ? Pressure(T, Rho) > P : Pressure(T, Rho) < P;
        };
        for (int i = 0; i < 2000 && beyond(rho); ++i)
            rho = Liquid ? rho / step : rho * step;
        // The loop stopped at the first density past the root, and the step before it was still on
        // the near side, so the two enclose the root within 5 %. For the liquid that is rho to rho
        // · 1.05, for the gas rho / 1.05 to rho.
        double a = Liquid ? rho : rho / step, b = Liquid ? rho * step : rho;
        // Still being on the starting side means that the 2000 steps ran out without a crossing,
        // so there is no bracket to work in.
        if (beyond(Liquid ? a : b))
            throw ESubstanceData(QStringLiteral("no density at %1 K and %2 Pa").arg(T).arg(P));
        // Newton's steps begin at the outer end of the bracket, on the side where the search came
        // from and away from the inner roots.
        double x = Liquid ? b : a;
        for (int i = 0; i < 200; ++i) {
            const double delta = x / Rhor;
            const TDerivatives r = Derivatives(Tr / T, delta);
            const double p = x * R * T * (1 + delta * r.Delta);
            // The line after this one keeps the rule that the pressure is below P at a and above
            // it at b, so the bracket shrinks with each pass and goes on holding the root.
            if (p == P) return x;
            (p < P ? a : b) = x;
            // The derivative of pressure by density. It can be zero or negative inside the
            // two-phase region, where a Newton step would lead away from the root; the check below
            // then takes the middle of the bracket instead.
            const double slope = R * T * (1 + 2 * delta * r.Delta + delta * delta * r.DeltaDelta);
            double next = x - (p - P) / slope;
            if (!(slope > 0 && next > a && next < b)) next = (a + b) / 2;
            if (std::fabs(next - x) <= 1E-14 * x) return next;
            x = next;
        }
        return x;
    }
    // Adds a part in powers of the temperature and a part in powers of the reduced density. The
    // first list uses only N and T of its terms, the second only N and D; a fluid without such
    // terms gets 0.
    double Transport(const std::vector<TTerm>& Dilute, const std::vector<TTerm>& Higher, double T,
                     double Rho) const {
        double y = 0;
        for (const TTerm& k : Dilute)
            y += k.N * std::pow(T, k.T);
        for (const TTerm& k : Higher)
            y += k.N * std::pow(Rho / Rhor, k.D);
        return y;
    }
};

// F over [Lo, Hi] from its values every 0.1 K or closer, by cubic
// interpolation between them: a property of an equation of state costs a
// search for the density, and the liquid's enthalpy and entropy integrate its
// heat capacity at many temperatures.
std::function<double(double)> Tabulated(const std::function<double(double)>& F, double Lo,
                                        double Hi) {
    // At least four intervals, so that four neighbouring values exist around any point. A range of
    // 100 K gives 1000 intervals of 0.1 K; one of 0.25 K would give 3 and is raised to 4.
    const int n = std::max(4, int(std::ceil((Hi - Lo) / 0.1)));
    const double h = (Hi - Lo) / n;
    // Shared, because copying the returned function would otherwise copy the whole table of values
    // each time it is passed on.
    auto y = std::make_shared<std::vector<double>>();
    for (int i = 0; i <= n; ++i)
        y->push_back(F(i == n ? Hi : Lo + i * h));
    return [=](double T) {
        // Outside the table the function itself is called: slower, but without extrapolating the
        // cubic. NaN takes this path too.
        if (!(T >= Lo && T <= Hi)) return F(T);
        // The clamp keeps i - 1 to i + 2 inside the table. With Lo = 200 and h = 0.1, T = 200.04
        // falls in interval 0 but uses i = 1 and x = -0.6; at T = Hi, i is n - 2 and x is 2, which
        // returns the last value.
        const int i = std::clamp(int((T - Lo) / h), 1, n - 2);
        const double x = (T - Lo) / h - i;
        const double p0 = (*y)[size_t(i - 1)], p1 = (*y)[size_t(i)], p2 = (*y)[size_t(i + 1)],
                     p3 = (*y)[size_t(i + 2)];
        // The cubic through the four values.
        const double d = (p3 - 3 * p2 + 3 * p1 - p0) / 6;
        return p1 + x * ((p2 - p0) / 2 - d + x * ((p0 - 2 * p1 + p2) / 2 + x * d));
    };
}

// One row of substances.tsv. Cas is the key into the other tables and need not be a real registry
// number, since a pseudo-pure fluid is looked up by it as well. The optional values are those
// whose cells may be blank.
struct TSubstance {
    QString Cas;
    QString Formula;
    QStringList NamesDe, NamesEn;
    double M = 0;                      // g/mol
    double Tc = 0, Pc = 0, Vc = 0;     // K, Pa, m³/mol
    double Omega = 0;
    std::optional<double> Tt, Tb, Dipole;
};

// ---- the fit

struct TFit {
    // The number of coefficients, not the degree: Level 2 is a straight line. K holds them from
    // the constant upwards, in powers of the temperature in °C, and entries from Level on are
    // unused.
    int Level = 0; // number of coefficients
    std::array<double, 10> K{};
    double Tmin = 0, Tmax = 0; // °C
    bool Ylog = false;
    double MeanError = 0, MaxError = 0; // per cent
    // The values themselves, even for a logarithmic curve whose coefficients describe log10 of the
    // value.
    std::vector<std::pair<double, double>> Points; // °C, value
};

// Returns the property value itself, undoing the logarithm if there is one. Long double keeps
// rounding small where large powers of t in °C cancel each other.
long double Evaluate(const TFit& Fit, long double t) {
    long double y = 0;
    for (int i = Fit.Level - 1; i >= 0; --i)
        y = y * t + Fit.K[size_t(i)];
    return Fit.Ylog ? std::pow(10.0L, y) : y;
}

// Least squares of Level coefficients in x = (t - c)/h, then the
// coefficients of the same polynomial in t.
std::array<double, 10> Polynomial(const std::vector<long double>& T,
                                  const std::vector<long double>& Y, int Level) {
    const long double lo = *std::min_element(T.begin(), T.end());
    const long double hi = *std::max_element(T.begin(), T.end());
    // Maps the range to -1 ... 1: for 0 to 100 °C, c = 50 and h = 50, so 100 °C becomes 1. Powers
    // of t up to the ninth would make the columns nearly dependent and of very different size. The
    // temperatures must not all be equal, or h is 0.
    const long double c = (lo + hi) / 2, h = (hi - lo) / 2;
    const int n = Level;
    // Householder QR of the Vandermonde matrix in x.
    const size_t m = T.size();
    std::vector<std::vector<long double>> A(m, std::vector<long double>(size_t(n)));
    std::vector<long double> b(Y);
    for (size_t i = 0; i < m; ++i) {
        long double p = 1;
        const long double x = (T[i] - c) / h;
        for (int j = 0; j < n; ++j, p *= x)
            A[i][size_t(j)] = p;
    }
    // Each pass reflects column j so that its entries below the diagonal vanish, and applies the
    // same reflection to the later columns and to b. Solving the normal equations instead would
    // square the condition number and lose digits.
    for (int j = 0; j < n; ++j) {
        long double norm = 0;
        for (size_t i = size_t(j); i < m; ++i)
            norm += A[i][size_t(j)] * A[i][size_t(j)];
        norm = std::sqrt(norm);
        // The sign is opposite to that of the diagonal element, so that the subtraction below adds
        // two magnitudes and loses no digits to cancellation.
        const long double alpha = A[size_t(j)][size_t(j)] > 0 ? -norm : norm;
        std::vector<long double> v(m, 0);
        for (size_t i = size_t(j); i < m; ++i)
            v[i] = A[i][size_t(j)];
        v[size_t(j)] -= alpha;
        long double vv = 0;
        for (size_t i = size_t(j); i < m; ++i)
            vv += v[i] * v[i];
        // A column that is already entirely zero from the diagonal down gives no direction to
        // reflect along, and the division by vv would fail.
        if (vv == 0) continue;
        for (int k = j; k < n; ++k) {
            long double s = 0;
            for (size_t i = size_t(j); i < m; ++i)
                s += v[i] * A[i][size_t(k)];
            s = 2 * s / vv;
            for (size_t i = size_t(j); i < m; ++i)
                A[i][size_t(k)] -= s * v[i];
        }
        long double s = 0;
        for (size_t i = size_t(j); i < m; ++i)
            s += v[i] * b[i];
        s = 2 * s / vv;
        for (size_t i = size_t(j); i < m; ++i)
            b[i] -= s * v[i];
    }
    // Back substitution from the last coefficient, since A is now upper triangular and each row
    // needs only the coefficients after its own.
    std::vector<long double> beta(static_cast<size_t>(n), 0.0L);
    for (int j = n - 1; j >= 0; --j) {
        long double s = b[size_t(j)];
        for (int k = j + 1; k < n; ++k)
            s -= A[size_t(j)][size_t(k)] * beta[size_t(k)];
        beta[size_t(j)] = s / A[size_t(j)][size_t(j)];
    }
    // Σ beta_j ((t - c)/h)^j = Σ a_k t^k.
    std::array<long double, 10> a{};
    // One place more than the ten coefficients, because the update at the end of the last pass
    // writes index j + 1 = 10. That update runs downwards in k, so that power[k - 1] is read
    // before it is overwritten.
    std::array<long double, 11> power{}; // coefficients of ((t - c)/h)^j in t
    power[0] = 1;
    for (int j = 0; j < n; ++j) {
        for (int k = 0; k <= j; ++k)
            a[size_t(k)] += beta[size_t(j)] * power[size_t(k)];
        // multiply by (t - c)/h
        for (int k = j + 1; k >= 0; --k)
            power[size_t(k)] = ((k > 0 ? power[size_t(k - 1)] : 0) - c * power[size_t(k)]) / h;
    }
    std::array<double, 10> k{};
    for (int i = 0; i < n; ++i)
        k[size_t(i)] = double(a[size_t(i)]);
    return k;
}

// Relative compares a deviation with the value at the same point. OfLargest compares it with the
// largest value of the curve, for enthalpy and entropy, which are zero at the reference
// temperature and would make a relative error meaningless there.
enum class TMeasure : uint8_t { Relative, OfLargest };

// What one curve must satisfy. Fill builds these by position, so the order of the members matters.
// Property becomes the PropertyId of the database, and What appears only in messages.
struct TCurveSpec {
    int Property;
    const char* What;
    bool Ylog;
    double Tolerance; // per cent
    TMeasure Measure = TMeasure::Relative;
    // The curve is solved for the temperature: it rises over its range.
    bool Rising = false;
    // A gas curve gives up its coldest end first, a liquid curve its hottest.
    bool Gas = false;
};

// Forty equal steps with both ends included, far more points than the ten coefficients at most, so
// the fit is a real smoothing. These are also the points stored with the curve.
constexpr int cPoints = 41;

// Deviations of the stored curve from the points in per cent: the mean one
// (the sum of the deviations over the sum of the values) and the largest one
// as the curve's measure says (of the point's value, or of the largest value for
// a curve that passes through zero).
void Deviations(TFit& Fit, const TCurveSpec& Spec) {
    // Example with values 2 and 8 and deviations 0.01 and 0.02: the relative maximum is 0.5 %, at
    // the first point. Measured against the largest value it is 0.25 %, at the second. The mean is
    // 0.03 / 10 = 0.3 % in both cases.
    double largest = 0;
    for (const auto& p : Fit.Points)
        largest = std::max(largest, std::fabs(p.second));
    double sumDev = 0, sumY = 0;
    Fit.MaxError = 0;
    for (const auto& [t, y] : Fit.Points) {
        const double dev = std::fabs(double(Evaluate(Fit, t)) - y);
        sumDev += dev;
        sumY += std::fabs(y);
        const double scale = Spec.Measure == TMeasure::Relative ? std::fabs(y) : largest;
        Fit.MaxError = std::max(Fit.MaxError, scale > 0 ? 100 * dev / scale : 0);
    }
    Fit.MeanError = sumY > 0 ? 100 * sumDev / sumY : 0;
}

// Samples the fitted polynomial at 400 steps, ten times finer than the fit points, because it can
// bend between them. Two equal neighbours already fail, as does NaN, since the comparison is
// written in the negative.
bool RisesOver(const TFit& Fit) {
    long double last = Evaluate(Fit, Fit.Tmin);
    for (int i = 1; i <= 400; ++i) {
        const long double y = Evaluate(Fit, Fit.Tmin + (Fit.Tmax - Fit.Tmin) * i / 400);
        if (!(y > last)) return false;
        last = y;
    }
    return true;
}

// The curve over [Tlo, Thi] K, narrowed in steps of 4 % of the width (a
// liquid curve at its top, a gas curve at its bottom) until a polynomial of
// at most ten coefficients holds the tolerance.
TFit FitCurve(const TSubstance& S, const TCurveSpec& Spec, const std::function<double(double)>& F,
              double Tlo, double Thi) {
    // Also catches limits that are NaN. A correlation whose range lies wholly below the triple
    // point or above the critical point ends here and stops the run.
    if (!(Thi > Tlo))
        throw ESubstanceData(QStringLiteral("%1 of %2: no range").arg(QLatin1String(Spec.What), S.Cas));
    const double width = Thi - Tlo;
    // For 200 to 300 K the fourth try (narrowed = 3) covers 200 to 288 K for a liquid and 212 to
    // 300 K for a gas. The last one keeps 60 % of the width, so a curve does not shrink below that
    // without an error.
    for (int narrowed = 0; narrowed <= 10; ++narrowed) {
        const double lo = Spec.Gas ? Tlo + 0.04 * narrowed * width : Tlo;
        const double hi = Spec.Gas ? Thi : Thi - 0.04 * narrowed * width;
        TFit fit;
        fit.Ylog = Spec.Ylog;
        fit.Tmin = lo - cT0;
        fit.Tmax = hi - cT0;
        std::vector<long double> t, y;
        for (int i = 0; i < cPoints; ++i) {
            // The last point is set to hi directly, so that rounding cannot push it past the end
            // of the correlation's range.
            const double T = i == cPoints - 1 ? hi : lo + (hi - lo) * i / (cPoints - 1);
            const double value = F(T);
            // A value that is not finite, or not positive where the logarithm is taken, would
            // spoil the whole fit, so the temperature is reported instead.
            if (!std::isfinite(value) || (Spec.Ylog && !(value > 0)))
                throw ESubstanceData(QStringLiteral("%1 of %2 at %3 K is %4")
                                         .arg(QLatin1String(Spec.What), S.Cas)
                                         .arg(T)
                                         .arg(value));
            fit.Points.emplace_back(T - cT0, value);
            t.push_back(T - cT0);
            y.push_back(Spec.Ylog ? std::log10((long double)value) : value);
        }
        // The lowest number of coefficients that holds is taken, and all of them are tried before
        // the range is cut. The deviations are computed from the coefficients as rounded to
        // double, which are the ones that get stored.
        for (int level = 2; level <= 10; ++level) {
            fit.Level = level;
            fit.K = Polynomial(t, y, level);
            Deviations(fit, Spec);
            if (fit.MaxError <= Spec.Tolerance && (!Spec.Rising || RisesOver(fit))) return fit;
        }
    }
    throw ESubstanceData(QStringLiteral("%1 of %2: no polynomial holds %3 %")
                             .arg(QLatin1String(Spec.What), S.Cas)
                             .arg(Spec.Tolerance));
}

// Simpson's rule.
double Integral(const std::function<double(double)>& F, double A, double B) {
    // The result is signed: with B below A, h is negative and so is the integral of a positive F.
    // The enthalpy and entropy curves need this for temperatures below their reference.
    if (A == B) return 0;
    // Must be even, since the weights run 1, 4, 2, 4 ... 4, 1 over pairs of intervals.
    constexpr int n = 400;
    const double h = (B - A) / n;
    double s = F(A) + F(B);
    for (int i = 1; i < n; ++i)
        s += F(A + i * h) * (i % 2 ? 4 : 2);
    return s * h / 3;
}

// T where the rising F reaches Y, between A and B.
double Solve(const std::function<double(double)>& F, double Y, double A, double B) {
    // NaN tells the caller that Y is not reached between A and B; written in the negative, the
    // test also refuses a NaN from F. Callers must check for it or use it where NaN has no effect.
    if (!(F(A) <= Y && F(B) >= Y)) return std::nan("");
    // Each pass halves the interval, so 200 passes go well beyond the precision of a double and no
    // tolerance is needed.
    for (int i = 0; i < 200; ++i) {
        const double m = (A + B) / 2;
        (F(m) < Y ? A : B) = m;
    }
    return (A + B) / 2;
}

// ---- the tables of the database

struct TIds {
    // The last numbers given out. They are raised before use, so numbering starts at 1 and runs on
    // across all substances of one Fill.
    int Name = 0;
    int Curve = 0;
};

// Turns an unknown field name into a message with the table and field, where the bare lookup would
// hand back a null pointer.
TField* Field(TClientDataSet* Table, const QString& Name) {
    TField* f = Table->FindField(Name);
    if (!f) throw ESubstanceData(QStringLiteral("%1 has no field %2").arg(Table->Name(), Name));
    return f;
}

// Writes one whole record, from Append to Post. The setter is chosen by the type held in the
// variant, so the literals in the calls matter: 1 is stored as an integer and 1.0 as a float.
void Put(TClientDataSet* Table, std::initializer_list<std::pair<const char*, QVariant>> Values) {
    Table->Append();
    for (const auto& [field, value] : Values) {
        // An invalid variant means "no value": the field is not touched, which keeps an unknown
        // quantity apart from a real 0.
        if (!value.isValid()) continue;
        TField* f = Field(Table, QString::fromLatin1(field));
        if (value.typeId() == QMetaType::Double)
            f->SetAsFloat(value.toDouble());
        else if (value.typeId() == QMetaType::Int)
            f->SetAsInteger(value.toInt());
        else if (value.typeId() == QMetaType::Bool)
            f->SetAsBoolean(value.toBool());
        else
            f->SetAsString(value.toString());
    }
    Table->Post();
}

QVariant Maybe(const std::optional<double>& Value) {
    return Value ? QVariant(*Value) : QVariant();
}

// Writes one curve to three tables under a new CurveId: the link from property and substance, the
// curve itself and its points. The id is what joins them, so it is raised exactly once here.
void StoreCurve(TDataModuleCDSSubstance* Db, int SubstanceId, const TCurveSpec& Spec,
                const TFit& Fit, TIds& Ids) {
    const int curve = ++Ids.Curve;
    Put(Db->PROCross, {{"PropertyId", Spec.Property}, {"SubstancesId", SubstanceId},
                       {"CurveId", curve}});
    Db->PROCurve->Append();
    TClientDataSet* c = Db->PROCurve;
    Field(c, QStringLiteral("CurveId"))->SetAsInteger(curve);
    Field(c, QStringLiteral("FunctionTypeId"))->SetAsInteger(1);
    Field(c, QStringLiteral("tmin"))->SetAsFloat(Fit.Tmin);
    Field(c, QStringLiteral("tmax"))->SetAsFloat(Fit.Tmax);
    // All ten coefficient fields are written; those from Level on get 0, which adds nothing if
    // they are evaluated.
    for (int k = 0; k < 10; ++k)
        Field(c, QStringLiteral("k%1").arg(k))->SetAsFloat(k < Fit.Level ? Fit.K[size_t(k)] : 0);
    Field(c, QStringLiteral("PolyLevel"))->SetAsInteger(Fit.Level);
    Field(c, QStringLiteral("Ylog"))->SetAsBoolean(Fit.Ylog);
    Field(c, QStringLiteral("MeanError"))->SetAsFloat(Fit.MeanError);
    Field(c, QStringLiteral("MaxError"))->SetAsFloat(Fit.MaxError);
    c->Post();
    // Points are numbered from 1 within their curve, so a point is identified only together with
    // its CurveId.
    int point = 0;
    for (const auto& [t, y] : Fit.Points)
        Put(Db->PROCPoints, {{"CURVEID", curve}, {"MEASUREPOINTID", ++point}, {"X", t}, {"Y", y}});
}

// A CAS registry number: two to seven digits, two digits and a check digit.
bool IsCasNumber(const QString& Text) {
    // Looks at the form alone: 7732-18-5 passes, a name or a mixture key does not. The check digit
    // is not recalculated.
    const QStringList parts = Text.split(u'-');
    const auto digits = [](const QString& Part, qsizetype Lo, qsizetype Hi) {
        return Part.size() >= Lo && Part.size() <= Hi &&
               std::all_of(Part.begin(), Part.end(), [](QChar c) { return c.isDigit(); });
    };
    return parts.size() == 3 && digits(parts[0], 2, 7) && digits(parts[1], 2, 2) &&
           digits(parts[2], 1, 1);
}

// Sums the atomic weights of a plain formula. H2O reads as H with count 2 and O with count 1, so 2
// · 1.008 + 15.999 = 18.015. Brackets, charges and anything else that does not start with a
// capital letter throw.
double MolarMass(const QString& Formula, const TTable& Weights) {
    QMap<QString, double> weight;
    const int symbol = Weights.Column(QStringLiteral("symbol"));
    for (const QStringList& row : Weights.Rows)
        weight.insert(row[symbol], Number(Weights, row, "weight"));
    double m = 0;
    for (qsizetype i = 0; i < Formula.size();) {
        if (!Formula[i].isUpper())
            throw ESubstanceData(QStringLiteral("the formula %1 does not read").arg(Formula));
        // A capital takes the small letters after it, so "Co" is one element and "CO" is two.
        qsizetype j = i + 1;
        while (j < Formula.size() && Formula[j].isLower())
            ++j;
        const QString element = Formula.mid(i, j - i);
        qsizetype k = j;
        while (k < Formula.size() && Formula[k].isDigit())
            ++k;
        const int count = k > j ? Formula.mid(j, k - j).toInt() : 1;
        if (!weight.contains(element))
            throw ESubstanceData(QStringLiteral("no atomic weight of %1").arg(element));
        m += count * weight.value(element);
        i = k;
    }
    return m;
}

} // namespace

namespace MakeSubstances {

// Reads all tables before it writes the first record, so a missing or malformed one is found
// early. Then it handles one substance at a time: gather its correlations, fit and store the
// curves, store constants and names. Errors are not caught here, and one met halfway leaves the
// records already posted in the data module.
void Fill(const QString& Folder) {
    const TTable substances = Read(Folder, "substances.tsv");
    const TTable weights = Read(Folder, "atomic-weights.tsv");
    const TTable vapour = Read(Folder, "substance-vapour-pressure.tsv");
    const TTable density = Read(Folder, "substance-liquid-density.tsv");
    const TTable heatL = Read(Folder, "substance-liquid-heat-capacity.tsv");
    const TTable viscosity = Read(Folder, "substance-liquid-viscosity.tsv");
    const TTable conductivityL = Read(Folder, "substance-liquid-thermal-conductivity.tsv");
    const TTable conductivityG = Read(Folder, "substance-gas-thermal-conductivity.tsv");
    const TTable vaporization = Read(Folder, "substance-enthalpy-of-vaporization.tsv");
    const TTable heatG = Read(Folder, "substance-ideal-gas-heat-capacity.tsv");
    const TTable tension = Read(Folder, "substance-surface-tension.tsv");
    const TTable atlas = Read(Folder, "substance-heat-atlas.tsv");
    for (const QStringList& row : atlas.Rows) {
        const QString& property = row[atlas.Column(QStringLiteral("property"))];
        if (!std::any_of(std::begin(cHeatAtlasProperties), std::end(cHeatAtlasProperties),
                         [&](const char* Known) { return property == QLatin1String(Known); }))
            throw ESubstanceData(QStringLiteral("%1: no property %2").arg(atlas.File, property));
    }
    const TTable pseudoPure = Read(Folder, "substance-pseudo-pure.tsv");

    TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
    for (const auto& [id, text] : {std::pair{cGerman, "German"}, {cEnglish, "English"}})
        Put(db->FluvonLanguages, {{"LANGUAGEID", id}, {"LANGUAGETEXT", QString::fromLatin1(text)}});

    TIds ids;
    int substanceId = 0;
    for (const QStringList& row : substances.Rows) {
        TSubstance s;
        s.Cas = row[substances.Column(QStringLiteral("CAS"))];
        s.Formula = row[substances.Column(QStringLiteral("formula"))];
        s.NamesDe = row[substances.Column(QStringLiteral("names_de"))].split(u'|');
        s.NamesEn = row[substances.Column(QStringLiteral("names_en"))].split(u'|');
        const std::optional<double> m = Optional(substances, row, "M_g_mol");
        // A stated molar mass wins over the one computed from the formula. In that case the
        // formula is not parsed, so it may be one that MolarMass cannot read.
        s.M = m ? *m : MolarMass(s.Formula, weights);
        s.Tc = Number(substances, row, "Tc_K");
        s.Pc = Number(substances, row, "Pc_Pa");
        s.Vc = Number(substances, row, "Vc_m3_mol");
        s.Omega = Number(substances, row, "omega");
        s.Tt = Optional(substances, row, "Tt_K");
        s.Tb = Optional(substances, row, "Tb_K");
        s.Dipole = Optional(substances, row, "dipole_D");

        // A property stands in one table only: a second would be a second,
        // unseen answer.
        const auto one = [&](const char* What,
                             std::initializer_list<std::optional<TCorrelation>> From) {
            std::optional<TCorrelation> found;
            for (const std::optional<TCorrelation>& c : From) {
                if (!c) continue;
                if (found)
                    throw ESubstanceData(QStringLiteral("the %1 of %2 stands in two tables")
                                             .arg(QLatin1String(What), s.Cas));
                found = c;
            }
            return found;
        };
        // A property of the pseudo-pure fluid's equation of state, up to Hi;
        // the liquid's up to 1 K below the critical point, where its heat
        // capacity grows without bound.
        const std::optional<THelmholtz> eos = THelmholtz::Read(pseudoPure, s.Cas);
        // The lambdas below capture this pointer, which refers to eos of this row. The
        // correlations built from it must therefore not outlive the current pass of the loop.
        const THelmholtz* e = eos ? &*eos : nullptr;
        const double liquidHi = s.Tc - 1;
        const auto ofEos = [&](std::function<double(double)> F,
                               std::optional<double> Hi) -> std::optional<TCorrelation> {
            // Without an equation of state for the substance this source simply has nothing to
            // give. Otherwise Tabulated evaluates F over the whole range at once, so errors of the
            // density search surface here and not during the fit.
            if (!e) return std::nullopt;
            const double hi = std::min(Hi.value_or(e->Tmax), e->Tmax);
            return TCorrelation{Tabulated(F, e->Tmin, hi), e->Tmin, hi};
        };
        // Divisors and factors for the molar results of the equation of state: J/mol over g/mol
        // gives kJ/kg, and mol/m³ times kg/mol gives kg/m³.
        const double m1 = s.M, m1000 = s.M / 1000;

        const std::optional<TCorrelation> pv =
            one("vapour pressure", {Dippr101(vapour, s.Cas, 1E-5), // bar
                                    HeatAtlas(atlas, s.Cas, "vapour pressure", s.M),
                                    ofEos([e](double T) { return e->Bubble(T) * 1E-5; }, s.Tc)});
        // A missing normal boiling point is taken from the vapour pressure curve at 1.01325 bar.
        // If the curve does not reach that pressure, Tb stays empty. This must come before the
        // enthalpy curves, which use Tb as their reference.
        if (!s.Tb && pv) {
            const double tb = Solve(pv->F, cP0 * 1E-5, pv->Tmin, pv->Tmax);
            if (std::isfinite(tb)) s.Tb = tb;
        }

        const int id = ++substanceId;
        const std::optional<TCorrelation> rhoL = one(
            "liquid density",
            {[&]() -> std::optional<TCorrelation> {
                 const QStringList* r = density.Row(s.Cas);
                 if (!r) return std::nullopt;
                 const double c1 = Number(density, *r, "C1"), c2 = Number(density, *r, "C2"),
                              c3 = Number(density, *r, "C3"), c4 = Number(density, *r, "C4");
                 // kg/mol, which turns a molar density in mol/m³ into kg/m³.
                 const double m = s.M / 1000;
                 return TCorrelation{
                     [=](double T) { return m * c1 / std::pow(c2, 1 + std::pow(1 - T / c3, c4)); },
                     Number(density, *r, "Tmin_K"), Number(density, *r, "Tmax_K")};
             }(),
             HeatAtlas(atlas, s.Cas, "liquid density", s.M),
             ofEos([e, m1000](double T) { return e->LiquidDensity(T) * m1000; }, liquidHi)});
        // kJ/(kg·K) from J/(kmol·K)
        const std::optional<TCorrelation> cpL = one(
            "liquid heat capacity",
            {[&]() -> std::optional<TCorrelation> {
                 const QStringList* r = heatL.Row(s.Cas);
                 if (!r) return std::nullopt;
                 // J/(kmol·K) divided by kg/kmol gives J/(kg·K), and 1E-3 makes it kJ. For
                 // example, 75300 with M = 18 gives about 4.18 kJ/(kg·K).
                 const double scale = 1E-3 / s.M;
                 // Inside this lambda e is the coefficient E and hides the pointer to the equation
                 // of state.
                 const double a = Number(heatL, *r, "A"), b = Number(heatL, *r, "B"),
                              c = Number(heatL, *r, "C"), d = Number(heatL, *r, "D"),
                              e = Number(heatL, *r, "E");
                 const QString equation = (*r)[heatL.Column(QStringLiteral("equation"))];
                 std::function<double(double)> f;
                 // The "equation" cell selects the form, and the same columns A to E mean
                 // different things in each. Form 114 also needs Tc and grows without bound
                 // towards it through a²/x.
                 if (equation == QLatin1String("114")) {
                     const double tc = Number(heatL, *r, "Tc_K");
                     f = [=](double T) {
                         const double x = 1 - T / tc;
                         return scale * (a * a / x + b - 2 * a * c * x - a * d * x * x -
                                         c * c * x * x * x / 3 - c * d * std::pow(x, 4) / 2 -
                                         d * d * std::pow(x, 5) / 5);
                     };
                 } else if (equation == QLatin1String("100")) {
                     f = [=](double T) {
                         return scale * (a + T * (b + T * (c + T * (d + T * e))));
                     };
                 } else if (equation == QLatin1String("spline")) {
                     // In J/(mol·K), of T/100 K.
                     const double r0 = cR / s.M;
                     f = [=](double T) {
                         const double x = T / 100;
                         return r0 * (a + x * (b + x * (c + x * d)));
                     };
                 } else {
                     // A new form must be added above before the table can use it; reading its
                     // coefficients into another formula would give plausible but wrong values.
                     throw ESubstanceData(QStringLiteral("%1: equation %2 of %3 is unknown")
                                              .arg(heatL.File, equation, s.Cas));
                 }
                 return TCorrelation{f, Number(heatL, *r, "Tmin_K"), Number(heatL, *r, "Tmax_K")};
             }(),
             ofEos([e, m1](double T) { return e->HeatCapacity(T, e->LiquidDensity(T)) / m1; },
                   liquidHi)});
        const std::optional<TCorrelation> etaL =
            one("liquid viscosity",
                {Dippr101(viscosity, s.Cas, 1), HeatAtlas(atlas, s.Cas, "liquid viscosity", s.M),
                 ofEos([e](double T) { return e->Viscosity(T, e->LiquidDensity(T)); }, liquidHi)});
        const std::optional<TCorrelation> lambdaL = one(
            "liquid thermal conductivity",
            {Dippr100(conductivityL, s.Cas, {"C1", "C2", "C3", "C4", "C5"}, 1),
             HeatAtlas(atlas, s.Cas, "liquid thermal conductivity", s.M),
             ofEos([e](double T) { return e->Conductivity(T, e->LiquidDensity(T)); }, liquidHi)});
        const std::optional<TCorrelation> lambdaG = one(
            "gas thermal conductivity",
            {[&]() -> std::optional<TCorrelation> {
                 const QStringList* r = conductivityG.Row(s.Cas);
                 if (!r) return std::nullopt;
                 const double c1 = Number(conductivityG, *r, "C1"),
                              c2 = Number(conductivityG, *r, "C2"),
                              c3 = Number(conductivityG, *r, "C3"),
                              c4 = Number(conductivityG, *r, "C4");
                 return TCorrelation{
                     [=](double T) { return c1 * std::pow(T, c2) / (1 + c3 / T + c4 / (T * T)); },
                     Number(conductivityG, *r, "Tmin_K"), Number(conductivityG, *r, "Tmax_K")};
             }(),
             HeatAtlas(atlas, s.Cas, "gas thermal conductivity", s.M),
             ofEos([e](double T) { return e->DiluteConductivity(T); }, std::nullopt)});
        // kJ/kg from J/mol
        const std::optional<TCorrelation> dhv =
            one("enthalpy of vaporization",
                {[&]() -> std::optional<TCorrelation> {
                     const QStringList* r = vaporization.Row(s.Cas);
                     if (!r) return std::nullopt;
                     const double tc = Number(vaporization, *r, "Tc_K"),
                                  c1 = Number(vaporization, *r, "C1"),
                                  c2 = Number(vaporization, *r, "C2"),
                                  c3 = Number(vaporization, *r, "C3"),
                                  c4 = Number(vaporization, *r, "C4");
                     const double m = s.M;
                     return TCorrelation{
                         [=](double T) {
                             const double tr = T / tc;
                             return c1 * std::pow(1 - tr, c2 + c3 * tr + c4 * tr * tr) / m;
                         },
                         Number(vaporization, *r, "Tmin_K"), Number(vaporization, *r, "Tmax_K")};
                 }(),
                 HeatAtlas(atlas, s.Cas, "enthalpy of vaporization", s.M),
                 ofEos(
                     [e, m1](double T) {
                         // Gas and liquid enthalpy at the same temperature, each at its own
                         // saturation density. The arbitrary zero point of the equation of state
                         // drops out of the difference.
                         return (e->Enthalpy(T, e->GasDensity(T)) -
                                 e->Enthalpy(T, e->LiquidDensity(T))) /
                                m1;
                     },
                     liquidHi)});
        // kJ/(kg·K)
        const std::optional<TCorrelation> cpG = one(
            "ideal-gas heat capacity",
            {[&]() -> std::optional<TCorrelation> {
                 const QStringList* r = heatG.Row(s.Cas);
                 if (!r) return std::nullopt;
                 const double a0 = Number(heatG, *r, "a0"), a1 = Number(heatG, *r, "a1"),
                              a2 = Number(heatG, *r, "a2"), a3 = Number(heatG, *r, "a3"),
                              a4 = Number(heatG, *r, "a4");
                 const double r0 = cR / s.M;
                 const std::optional<double> lo = Optional(heatG, *r, "Tmin_K");
                 const std::optional<double> hi = Optional(heatG, *r, "Tmax_K");
                 // Blank limits mean 0 and 1000 K. The lower one is raised to the triple point,
                 // where that is known, when the curves are made.
                 return TCorrelation{
                     [=](double T) { return r0 * (a0 + T * (a1 + T * (a2 + T * (a3 + T * a4)))); },
                     lo.value_or(0), hi.value_or(1000)};
             }(),
             ofEos([e, m1](double T) { return e->IdealHeatCapacity(T) / m1; }, std::nullopt)});
        const std::optional<TCorrelation> sigma = one(
            "surface tension",
            {[&]() -> std::optional<TCorrelation> {
                 const QStringList* r = tension.Row(s.Cas);
                 if (!r) return std::nullopt;
                 // All three terms are read with Number, so a substance that needs fewer must have
                 // explicit zeros in the table and not blank cells.
                 const double s0 = Number(tension, *r, "sigma0"), n0 = Number(tension, *r, "n0"),
                              s1 = Number(tension, *r, "sigma1"), n1 = Number(tension, *r, "n1"),
                              s2 = Number(tension, *r, "sigma2"), n2 = Number(tension, *r, "n2"),
                              tc = Number(tension, *r, "Tc_K");
                 return TCorrelation{[=](double T) {
                                         const double x = 1 - T / tc;
                                         return s0 * std::pow(x, n0) + s1 * std::pow(x, n1) +
                                                s2 * std::pow(x, n2);
                                     },
                                     Number(tension, *r, "Tmin_K"), Number(tension, *r, "Tmax_K")};
             }(),
             HeatAtlas(atlas, s.Cas, "surface tension", s.M)});

        // A liquid curve begins at the triple point if the correlation reaches below it, since
        // there is no stable liquid there. Without a triple point the correlation's own limit
        // holds.
        const auto liquidLo = [&](const TCorrelation& C) {
            return std::max(C.Tmin, s.Tt.value_or(C.Tmin));
        };
        // Liquid curves end at the critical temperature of substances.tsv at the latest, even
        // where the correlation's table states a higher limit.
        const auto below = [&](double T) { return std::min(T, s.Tc); };
        // Fits first and stores only a fit that succeeded, so a curve that cannot be fitted leaves
        // no partial record of its own. CurveIds follow the order of the calls below.
        const auto curve = [&](const TCurveSpec& Spec, const std::function<double(double)>& F,
                               double Lo, double Hi) {
            StoreCurve(db, id, Spec, FitCurve(s, Spec, F, Lo, Hi), ids);
        };

        if (rhoL) curve({1, "liquid density", false, 0.2}, rhoL->F, liquidLo(*rhoL), below(rhoL->Tmax));
        if (cpL) curve({2, "liquid heat capacity", false, 0.5}, cpL->F, liquidLo(*cpL), below(cpL->Tmax));
        if (etaL)
            curve({3, "liquid viscosity", true, 1.0}, etaL->F, liquidLo(*etaL), below(etaL->Tmax));
        if (lambdaL)
            curve({4, "liquid thermal conductivity", false, 0.5}, lambdaL->F, liquidLo(*lambdaL),
                  below(lambdaL->Tmax));
        if (pv) {
            // From where the vapour pressure reaches 1 mbar: below it a
            // polynomial of the logarithm no longer follows the correlation.
            const double lo = std::max(liquidLo(*pv), Solve(pv->F, 1E-3, pv->Tmin, pv->Tmax));
            // If the pressure is already above 1 mbar at Tmin, Solve returns NaN; std::max with
            // NaN as its second argument then keeps the first, the liquid's lower limit. The curve
            // must rise, so that it can be solved for the boiling temperature.
            curve({5, "vapour pressure", true, 0.5, TMeasure::Relative, true}, pv->F,
                  std::isfinite(lo) ? lo : liquidLo(*pv), below(pv->Tmax));
        }
        if (cpG)
            curve({7, "ideal-gas heat capacity", false, 0.5, TMeasure::Relative, false, true}, cpG->F, std::max(cpG->Tmin, s.Tt.value_or(0)),
                  cpG->Tmax);
        if (cpG) {
            // The isentropic exponent of the ideal gas, cp/cv.
            const double r = cR / s.M;
            // cp and r are both in kJ/(kg·K), and cp - r is cv. For cp = 1.04 and M = 28, r is
            // 0.297 and the exponent 1.04 / 0.743 = 1.40.
            curve({6, "ideal-gas isentropic exponent", false, 0.2, TMeasure::Relative, false, true},
                  [&](double T) { return cpG->F(T) / (cpG->F(T) - r); },
                  std::max(cpG->Tmin, s.Tt.value_or(0)), cpG->Tmax);
        }
        // Taken up to 1000 K at most, even if the correlation reaches further. Unlike the heat
        // capacity, its lower end is not raised to the triple point.
        if (lambdaG)
            curve({8, "gas thermal conductivity", false, 0.5, TMeasure::Relative, false, true}, lambdaG->F, lambdaG->Tmin,
                  std::min(lambdaG->Tmax, 1000.0));
        if (cpL) {
            const double lo = liquidLo(*cpL), hi = below(cpL->Tmax);
            // The temperature at which liquid enthalpy and entropy are zero. A boiling point
            // outside the liquid range is moved to the nearer end; an unknown one becomes the
            // lower end.
            const double ref = std::clamp(s.Tb.value_or(lo), lo, hi);
            const auto hL = [&](double T) { return Integral(cpL->F, ref, T); };
            // Entropy integrates cp/T, with T in kelvin, so the temperature must not be converted
            // to °C before this point.
            const auto sL = [&](double T) {
                return Integral([&](double x) { return cpL->F(x) / x; }, ref, T);
            };
            curve({10, "liquid enthalpy", false, 0.1, TMeasure::OfLargest, true}, hL, lo, hi);
            curve({11, "liquid entropy", false, 0.1, TMeasure::OfLargest}, sL, lo, hi);
            // The gas curve starts from the liquid's reference plus the enthalpy of vaporization
            // there, so it is left out when that lies outside the range of the vaporization
            // correlation or below that of the gas heat capacity.
            if (cpG && dhv && ref >= cpG->Tmin && ref >= dhv->Tmin && ref <= dhv->Tmax) {
                const double atRef = dhv->F(ref);
                // At ref the integral is 0 and the gas enthalpy equals the enthalpy of
                // vaporization, because the liquid enthalpy is 0 there. Both curves thus share one
                // zero point and may be subtracted from each other.
                const auto hG = [&](double T) { return atRef + Integral(cpG->F, ref, T); };
                curve({13, "gas enthalpy", false, 0.1, TMeasure::OfLargest, true, true}, hG,
                      std::max(cpG->Tmin, s.Tt.value_or(0)), cpG->Tmax);
            }
        }
        if (sigma)
            curve({12, "surface tension", false, 1.0}, sigma->F, liquidLo(*sigma), below(sigma->Tmax));

        // The constants in the units of the substance calculation.
        std::optional<double> rho25;
        // Density at 25 °C, given only if that lies within the liquid range; otherwise the field
        // stays empty and is not extrapolated.
        if (rhoL && 298.15 >= liquidLo(*rhoL) && 298.15 <= below(rhoL->Tmax)) rho25 = rhoL->F(298.15);
        // Converted here from the units of the table: temperatures to °C and the critical pressure
        // to bar. RHOC is in kg/m³: M = 18 g/mol and Vc = 5.6E-5 m³/mol give 0.018 / 5.6E-5 = 321.
        // ZC is computed from the unconverted SI values and has no unit.
        Put(db->PROBase, {{"SUBSTANCESID", id},
                          {"FORMULA", s.Formula},
                          {"COLLECTOR", QStringLiteral("K")},
                          {"M", s.M},
                          {"RHO25", Maybe(rho25)},
                          {"TM", s.Tt ? QVariant(*s.Tt - cT0) : QVariant()},
                          {"TS", s.Tb ? QVariant(*s.Tb - cT0) : QVariant()},
                          {"TC", s.Tc - cT0},
                          {"PC", s.Pc * 1E-5},
                          {"RHOC", s.M / 1000 / s.Vc},
                          {"ZC", s.Pc * s.Vc / (cR * s.Tc)},
                          {"OMEGA", s.Omega},
                          {"MY", Maybe(s.Dipole)},
                          {"CANo", IsCasNumber(s.Cas) ? QVariant(s.Cas) : QVariant()}});
        for (const auto& [language, names] :
             {std::pair{cGerman, &s.NamesDe}, std::pair{cEnglish, &s.NamesEn}})
            for (const QString& name : *names) {
                // Splitting an empty cell gives one empty string, so this also demands at least
                // one name in each language, besides catching a doubled or trailing separator.
                if (name.trimmed().isEmpty())
                    throw ESubstanceData(QStringLiteral("%1: an empty name of %2")
                                             .arg(substances.File, s.Cas));
                // The name is stored as it stands in the table; the trimming above serves only the
                // test. Name ids run on across both languages and all substances.
                Put(db->PROName, {{"SubstanceNameId", ++ids.Name},
                                  {"SubstancesId", id},
                                  {"LanguageId", language},
                                  {"SubstanceName", name}});
            }
    }
}


} // namespace MakeSubstances
