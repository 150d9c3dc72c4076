// The real natural-gas libraries "aga8.CDS" and "Users4.CDS" beside the test
// program, their entries called by name as the AGA8 and GERG engines call
// them, and the reference mixture of the equations' check values.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <array>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

// The 21 fractions in the program's order (methane, nitrogen, carbon
// dioxide, ethane, propane, n-butane, isobutane, n-pentane, isopentane,
// n-hexane ... argon).
using tProgramFractions = std::array<double, 21>;

// The mixture of the check values of AGA Report No. 8 (2017), Parts 1 and
// 2, in the program's order (the report lists isobutane 0.0015 before
// n-butane 0.003 and isopentane 0.0005 before n-pentane 0.00165).
inline tProgramFractions ReferenceMixture() {
    // The fractions add up to 1. They are matched by position alone, so swapping two entries would
    // go unnoticed until a computed value differs.
    return {0.77824, 0.02,    0.06,    0.08,    0.03,   0.003,  0.0015,
            0.00165, 0.0005,  0.00215, 0.00088, 0.00024, 0.00015, 0.00009,
            0.004,   0.005,   0.002,   0.0001,  0.0025, 0.007,  0.001};
}

// The pipeline gas: methane 0.90, ethane 0.05, propane 0.02, nitrogen 0.02,
// carbon dioxide 0.01.
inline tProgramFractions PipelineGas() {
    // The braces set the 21 entries to 0, so components not named below are absent; the five that
    // are set add up to 1.
    tProgramFractions x{};
    x[0] = 0.90;
    x[3] = 0.05;
    x[4] = 0.02;
    x[1] = 0.02;
    x[2] = 0.01;
    return x;
}

class TGasLibrary {
public:
    explicit TGasLibrary(const char* FileName)
        : fLibrary(
              QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(FileName))) {
        // A failure is not reported here; the tests ask Loaded() before they call an entry.
        fLibrary.load();
    }
    bool Loaded() const { return fLibrary.isLoaded(); }
    // Gives null when the name is not exported. Nothing checks tFn against the real entry, so a
    // wrong signature would compile and then corrupt the call. QLibrary does not unload in its
    // destructor, so the pointers outlive the object.
    template <class tFn> tFn Entry(const char* Name) {
        return reinterpret_cast<tFn>(fLibrary.resolve(Name));
    }

private:
    QLibrary fLibrary;
};

// Must list as many pointers as tProgramFractions has entries and match GASTEST_XARGS, since the
// entries take the fractions one by one.
#define GASTEST_X21 double*, double*, double*, double*, double*, double*, double*, double*,       \
    double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,      \
    double*, double*, double*
// Needs a named array, as it takes addresses. The methods receive x by value, so the entries point
// into a copy and cannot change the caller's mixture.
#define GASTEST_XARGS(x)                                                                           \
    &x[0], &x[1], &x[2], &x[3], &x[4], &x[5], &x[6], &x[7], &x[8], &x[9], &x[10], &x[11], &x[12],  \
        &x[13], &x[14], &x[15], &x[16], &x[17], &x[18], &x[19], &x[20]

// "aga8.CDS": (T, p, x) entries, (T, x) and (x).
class TAga8Library : public TGasLibrary {
public:
    TAga8Library() : TGasLibrary("aga8.CDS") {}
    double TP(const char* Name, double T, double p, tProgramFractions x) {
        auto fn = Entry<double (*)(double*, double*, GASTEST_X21)>(Name);
        // A missing entry gives NaN instead of a crash, and Within then fails because comparisons
        // with NaN are false.
        return fn ? fn(&T, &p, GASTEST_XARGS(x)) : std::nan("");
    }
    double T1(const char* Name, double T, tProgramFractions x) {
        auto fn = Entry<double (*)(double*, GASTEST_X21)>(Name);
        return fn ? fn(&T, GASTEST_XARGS(x)) : std::nan("");
    }
    double X(const char* Name, tProgramFractions x) {
        auto fn = Entry<double (*)(GASTEST_X21)>(Name);
        return fn ? fn(GASTEST_XARGS(x)) : std::nan("");
    }
    double N(const char* Name) {
        auto fn = Entry<double (*)(double*)>(Name);
        double zero = 0;
        return fn ? fn(&zero) : std::nan("");
    }
};

// "Users4.CDS".
class TGergLibrary : public TGasLibrary {
public:
    TGergLibrary() : TGasLibrary("Users4.CDS") {}
    // (t, p, x, iPTyp, iUnit)
    double TP(const char* Name, double T, double p, tProgramFractions x, int32_t Root = 0,
              int32_t Unit = 1) {
        // The two integers follow the fractions and are passed by address like the rest.
        auto fn = Entry<double (*)(double*, double*, GASTEST_X21, int32_t*, int32_t*)>(Name);
        return fn ? fn(&T, &p, GASTEST_XARGS(x), &Root, &Unit) : std::nan("");
    }
    double W(double T, double p, tProgramFractions x, int32_t Root = 0) {
        // Has the root kind but no unit argument, so it cannot go through TP.
        auto fn = Entry<double (*)(double*, double*, GASTEST_X21, int32_t*)>("WOTPX");
        return fn ? fn(&T, &p, GASTEST_XARGS(x), &Root) : std::nan("");
    }
    // (t, p, x)
    double Fraction(const char* Name, double T, double p, tProgramFractions x) {
        auto fn = Entry<double (*)(double*, double*, GASTEST_X21)>(Name);
        return fn ? fn(&T, &p, GASTEST_XARGS(x)) : std::nan("");
    }
    // (h or s, p, x, iUnit)
    double To(const char* Name, double A, double p, tProgramFractions x, int32_t Unit = 1) {
        // The first argument is the enthalpy or entropy in place of the temperature; which of them
        // is meant depends on the entry named.
        auto fn = Entry<double (*)(double*, double*, GASTEST_X21, int32_t*)>(Name);
        return fn ? fn(&A, &p, GASTEST_XARGS(x), &Unit) : std::nan("");
    }
    double M(tProgramFractions x) {
        auto fn = Entry<double (*)(GASTEST_X21)>("XMOLOX");
        return fn ? fn(GASTEST_XARGS(x)) : std::nan("");
    }
    // The entry writes straight into these arrays, so their sizes must not be reduced. If it is
    // missing, the zeros remain and there is no NaN to notice.
    struct tFlash {
        double Frac = 0, H = 0, S = 0, U = 0, V = 0;
        double All[24]{}, Liq[24]{}, Gas[24]{};
        double XL[21]{}, XV[21]{}, FugL[21]{}, FugV[21]{}, PhiL[21]{}, PhiV[21]{};
    };
    tFlash Flash(double T, double p, tProgramFractions x) {
        using tFn = void (*)(double*, double*, GASTEST_X21, int32_t*, double*, double*, double*,
                             double*, double*, double*, double*, double*, double*, double*,
                             double*, double*, double*, double*);
        tFlash r;
        int32_t unit = 1;
        // The order of the arguments is the entry's, not that of the struct: XL and XV come
        // between All and Liq.
        if (auto fn = Entry<tFn>("STPFLASH"))
            fn(&T, &p, GASTEST_XARGS(x), &unit, &r.Frac, &r.H, &r.S, &r.U, &r.V, r.All, r.XL, r.XV,
               r.Liq, r.Gas, r.FugL, r.FugV, r.PhiL, r.PhiV);
        return r;
    }
    struct tEnvelope {
        int32_t N = 0;
        double T[200]{}, P[200]{};
        int32_t Kind[200]{};
    };
    tEnvelope Envelope(double T, double p, tProgramFractions x, double pStart = 0.001,
                       double pmax = 100, double tmin = 60) {
        using tFn = void (*)(double*, double*, GASTEST_X21, double*, double*, double*, double*,
                             double*, int32_t*, double*, double*, int32_t*, double*, double*,
                             double*);
        tEnvelope r;
        // Room for 21 values at each of 200 points, matching the arrays in tEnvelope. The entry
        // needs somewhere to write them, but they are not returned.
        std::vector<double> xa(21 * 200), ya(21 * 200), da(21 * 200);
        double step = 1, frac = 1;
        if (auto fn = Entry<tFn>("SPHASENV"))
            fn(&T, &p, GASTEST_XARGS(x), &pStart, &pmax, &tmin, &step, &frac, &r.N, r.T, r.P,
               r.Kind, xa.data(), ya.data(), da.data());
        return r;
    }
};

// Within Relative of the published value.
inline ::testing::AssertionResult Within(double Actual, double Published, double Relative) {
    // The tolerance follows the size of the published value: 1e-9 of 100 allows 1e-7. Its absolute
    // value is taken because enthalpy and entropy can be negative, which would otherwise make the
    // limit negative. A published 0 would demand an exact match.
    if (std::fabs(Actual - Published) <= Relative * std::fabs(Published))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Actual << " differs from " << Published << " by "
                                         << std::fabs(Actual / Published - 1) << " (relative)";
}
