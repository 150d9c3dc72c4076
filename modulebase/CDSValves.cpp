/*
 * Supplies typical control-valve data for a valve that is known only by its type and trim codes,
 * flow direction and size. The codes are first reduced to a style and a direction, which select a
 * row of the value table and, through two curve types, the polynomials for part load. When Kvs and
 * DN are known, the size curve replaces two of the row's values with ones that fit the valve. The
 * tables are constant and the methods keep no state, so they can be called in any order. Missing
 * numbers travel as NA and not as errors.
 */
#include "modulebase/CDSValves.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"

#include <cmath>

using MathUtil::AreAvail;
using MathUtil::IsAvail;

namespace {

// The tables below are the system's typical control-valve data by valve
// style (after the typical values of IEC 60534-2-1, -8-3 and -8-4), the same
// numbers every release has carried so that results stay comparable: rows by
// style, each with the row for flow to open and the row for flow to close.
const Extended cNA = MathUtil::NA();

// Indexed by style, then direction, then data item, so the order of the rows and columns is tied
// to the enumerations and neither can be rearranged alone. A cNA cell means that the data give no
// value for the style. cNA has to stay defined above the table, because objects in one source file
// are initialised from top to bottom.
const std::array<std::array<tValveValuesRow, 2>, 24> cValues = {{
    {{
        {0.87L, 0.85L, 0.85L, 0.7L, 0.25L, 0.19L, -4.2L, -4.6L, -7.0L, 0.0L, -3.5L, 0.8L},
        {0.75L, 0.6L, 0.72L, 1.0L, 0.25L, 0.19L, -4.2L, -4.6L, -7.0L, 0.0L, -3.5L, 0.8L},
    }},
    {{
        {0.81L, 0.35L, 0.74L, 0.46L, 0.25L, 0.19L, -4.2L, -4.6L, -7.0L, 0.0L, -3.5L, 0.8L},
        {0.66L, 0.2L, 0.68L, 1.0L, 0.25L, 0.19L, -4.2L, -4.6L, -7.0L, 0.0L, -3.5L, 0.8L},
    }},
    {{
        {0.81L, cNA, 0.72L, 0.41L, 0.25L, 0.19L, -4.2L, -4.6L, -7.0L, 0.0L, -3.0L, 0.8L},
        {0.81L, cNA, 0.72L, 0.41L, 0.25L, 0.19L, -4.2L, -4.6L, -7.0L, 0.0L, -3.0L, 0.8L},
    }},
    {{
        {0.81L, cNA, 0.77L, 0.41L, 0.25L, 0.2L, -3.8L, -4.6L, -7.0L, 0.0L, -3.0L, 0.8L},
        {0.72L, cNA, 0.72L, 0.41L, 0.25L, 0.2L, -3.8L, -4.6L, -7.0L, 0.0L, -3.0L, 0.8L},
    }},
    {{
        {0.81L, 0.475L, 0.71L, 0.09L, 0.25L, 0.2L, -4.8L, -4.6L, -7.1L, 0.2L, -4.4L, 0.0L},
        {0.81L, 0.475L, 0.71L, 0.09L, 0.25L, 0.2L, -4.4L, -4.6L, -7.1L, 0.2L, -4.4L, 0.0L},
    }},
    {{
        {0.81L, cNA, 0.72L, 0.41L, 0.25L, 0.19L, -4.2L, -4.6L, -7.0L, 0.0L, -3.0L, 0.8L},
        {0.81L, cNA, 0.72L, 0.41L, 0.25L, 0.19L, -4.2L, -4.6L, -7.0L, 0.0L, -3.0L, 0.8L},
    }},
    {{
        {0.81L, 0.475L, 0.71L, 0.09L, 0.25L, 0.2L, -4.8L, -4.6L, -7.1L, 0.2L, -4.4L, 0.0L},
        {0.81L, 0.475L, 0.71L, 0.09L, 0.25L, 0.2L, -4.6L, -4.6L, -7.1L, 0.2L, -4.4L, 0.0L},
    }},
    {{
        {0.73L, 0.25L, 0.63L, 0.42L, 0.25L, 0.3L, -3.6L, -4.6L, -7.0L, 0.0L, -3.2L, 1.3L},
        {0.55L, 0.2L, 0.45L, 0.42L, 0.25L, 0.3L, -3.6L, -4.6L, -7.0L, 0.0L, -3.2L, 1.3L},
    }},
    {{
        {0.64L, cNA, 0.57L, 0.44L, 0.25L, 0.3L, -3.6L, -4.6L, -7.0L, 0.0L, -3.2L, 1.3L},
        {0.65L, cNA, 0.58L, 0.44L, 0.25L, 0.3L, -3.6L, -4.6L, -7.0L, 0.0L, -3.2L, 1.3L},
    }},
    {{
        {0.73L, cNA, 0.63L, 0.09L, 0.25L, 0.3L, -3.6L, -4.6L, -7.0L, 0.0L, -3.7L, 1.3L},
        {0.55L, cNA, 0.45L, 0.09L, 0.25L, 0.3L, -3.6L, -4.6L, -7.0L, 0.0L, -3.7L, 1.3L},
    }},
    {{
        {0.5L, 0.2L, 0.4L, 0.57L, 0.5L, 0.3L, -4.2L, -4.3L, -6.9L, 0.0L, -3.0L, 1.0L},
        {0.5L, 0.2L, 0.4L, 0.57L, 0.5L, 0.3L, -4.2L, -4.3L, -6.9L, 0.0L, -3.0L, 1.0L},
    }},
    {{
        {0.58L, cNA, 0.43L, 0.3L, 0.5L, 0.3L, -4.2L, -4.3L, -6.9L, 0.0L, -3.0L, 1.0L},
        {0.58L, cNA, 0.43L, 0.3L, 0.5L, 0.3L, -4.2L, -4.3L, -6.9L, 0.0L, -3.0L, 1.0L},
    }},
    {{
        {0.59L, cNA, 0.4L, 0.57L, 0.5L, 0.3L, -4.2L, -4.3L, -7.0L, 0.0L, -3.2L, 1.0L},
        {0.59L, cNA, 0.4L, 0.57L, 0.5L, 0.3L, -4.2L, -4.3L, -7.0L, 0.0L, -3.2L, 1.0L},
    }},
    {{
        {0.64L, cNA, 0.47L, 0.5L, 0.5L, 0.3L, -4.2L, -4.3L, -6.9L, 0.0L, -3.0L, 1.0L},
        {0.64L, cNA, 0.47L, 0.5L, 0.5L, 0.3L, -4.2L, -4.3L, -6.9L, 0.0L, -3.0L, 1.0L},
    }},
    {{
        {0.42L, cNA, 0.35L, 0.8L, 0.5L, 0.3L, -4.2L, -4.3L, -7.0L, 0.0L, -3.2L, 1.0L},
        {0.42L, cNA, 0.35L, 0.8L, 0.5L, 0.3L, -4.2L, -4.3L, -7.0L, 0.0L, -3.2L, 1.0L},
    }},
    {{
        {0.4L, cNA, 0.34L, 0.57L, 0.5L, 0.3L, -4.2L, -4.3L, -7.0L, 0.0L, -3.2L, 1.0L},
        {0.4L, cNA, 0.34L, 0.57L, 0.5L, 0.3L, -4.2L, -4.3L, -7.0L, 0.0L, -3.2L, 1.0L},
    }},
    {{
        {0.48L, 0.2L, 0.38L, 0.57L, 0.5L, 0.3L, -4.2L, -4.3L, -6.9L, 0.0L, -3.0L, 1.0L},
        {0.48L, 0.2L, 0.38L, 0.57L, 0.5L, 0.3L, -4.2L, -4.3L, -6.9L, 0.0L, -3.0L, 1.0L},
    }},
    {{
        {0.58L, cNA, 0.47L, 0.99L, 0.25L, 0.3L, -3.6L, -4.6L, -6.8L, 0.0L, -2.7L, 1.0L},
        {0.58L, cNA, 0.47L, 0.99L, 0.25L, 0.3L, -3.6L, -4.6L, -6.8L, 0.0L, -2.7L, 1.0L},
    }},
    {{
        {0.41L, 0.15L, 0.36L, 0.98L, 0.25L, 0.3L, -3.6L, -4.6L, -6.9L, 0.0L, -3.0L, 1.0L},
        {0.41L, 0.15L, 0.36L, 0.98L, 0.25L, 0.3L, -3.6L, -4.6L, -6.9L, 0.0L, -3.0L, 1.0L},
    }},
    {{
        {0.55L, cNA, 0.44L, 0.09L, 0.25L, 0.3L, -3.6L, -4.6L, -7.1L, 0.0L, -3.5L, 1.0L},
        {0.55L, cNA, 0.44L, 0.09L, 0.25L, 0.3L, -3.6L, -4.6L, -7.1L, 0.0L, -3.5L, 1.0L},
    }},
    {{
        {0.4L, 0.2L, 0.5L, 0.46L, 0.25L, 0.3L, -3.6L, -4.6L, -7.0L, 0.0L, -3.0L, 1.0L},
        {0.4L, 0.2L, 0.5L, 1.0L, 0.25L, 0.3L, -3.6L, -4.6L, -7.0L, 0.0L, -3.0L, 1.0L},
    }},
    {{
        {0.75L, cNA, 0.72L, 0.41L, 0.25L, 0.19L, -4.2L, -4.6L, -7.0L, 0.0L, -3.0L, 0.8L},
        {0.75L, cNA, 0.72L, 0.41L, 0.25L, 0.19L, -4.2L, -4.6L, -7.0L, 0.0L, -3.0L, 0.8L},
    }},
    {{
        {0.75L, cNA, 0.72L, 0.09L, 0.25L, 0.19L, -4.2L, -4.6L, -7.0L, 0.0L, -3.0L, 0.8L},
        {0.75L, cNA, 0.72L, 0.09L, 0.25L, 0.19L, -4.2L, -4.6L, -7.0L, 0.0L, -3.0L, 0.8L},
    }},
    {{
        {0.7L, cNA, 0.72L, 0.41L, 0.25L, 0.19L, -4.2L, -4.6L, -7.0L, 0.0L, -3.0L, 0.8L},
        {0.7L, cNA, 0.72L, 0.41L, 0.25L, 0.19L, -4.2L, -4.6L, -7.0L, 0.0L, -3.0L, 0.8L},
    }},
}};

// FL over r = Kvs/DN²: polynomial A below the limit, B up to r = 0.25.
struct TSizeCurve {
    // The limit itself belongs to B. With the globe curve, r = 0.0239 is worked out with A and r =
    // 0.024 with B; both give about 0.895 there, so the change of polynomial makes no visible
    // step.
    Extended Limit;
    taPolynom A, B;
};
// Curves the data give to more than one style.
// flcGlobeStandard, flcGlobeParabolicLowCvFTO, flcGlobeParabolicHighCvFTO.
const TSizeCurve cSizeGlobe = {0.024L,
                               {0.98135379271997L, -10.250826856225L, 427.99164661091L,
                                -6269.4954170993L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L},
                               {0.89350100991971L, 0.20534689932705L, -5.5834139817073L, 0.0L, 0.0L,
                                0.0L, 0.0L, 0.0L, 0.0L, 0.0L}};
// flcEccentricPlugFTC, flcEccentricBallFTO, flcEccentricPlugFTO.
const TSizeCurve cSizeEccentric = {
    0.05L,
    {0.97022331848041L, -8.1011190105448L, 168.49762769248L, -1210.9071074259L, 0.0L, 0.0L, 0.0L,
     0.0L, 0.0L, 0.0L},
    {0.84055213843628L, -0.1110427687257L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L}};
// flcButterflyStandard, flcButterflyEccentric.
const TSizeCurve cSizeButterfly = {
    0.07L,
    {0.95285934917891L, -15.217135883503L, 134.48364722769L, -337.80020720208L, 0.0L, 0.0L, 0.0L,
     0.0L, 0.0L, 0.0L},
    {0.43602150537634L, -0.08602150537635L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L}};
// Indexed by the FL curve type, as cFLPolynomials is, so a new curve type needs an entry at the
// same place in both tables. Coefficients run from the constant term upwards, and unused higher
// ones are zero.
const std::array<TSizeCurve, 16> cSizeCurves = {{
    {0.024L,
     {0.88137783017947L, -10.486753673414L, 447.01238397583L, -6618.6465414036L, 0.0L, 0.0L, 0.0L,
      0.0L, 0.0L, 0.0L},
     {0.7992358640505L, -0.12778572381973L, -0.84781923925659L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L,
      0.0L}},
    cSizeGlobe,     // 1 flcGlobeStandard
    cSizeGlobe,     // 2 flcGlobeParabolicLowCvFTO
    cSizeGlobe,     // 3 flcGlobeParabolicHighCvFTO
    cSizeEccentric, // 4 flcEccentricPlugFTC
    cSizeEccentric, // 5 flcEccentricBallFTO
    {0.22L,
     {0.95479995537971L, -10.572131202231L, 60.208605393545L, 154.84598191775L, -2371.4612514112L,
      5345.0863076176L, 0.0L, 0.0L, 0.0L, 0.0L},
     {0.42236040096284L, -0.14129078447143L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L}},
    cSizeEccentric, // 7 flcEccentricPlugFTO
    cSizeButterfly, // 8 flcButterflyStandard
    cSizeButterfly, // 9 flcButterflyEccentric
    {0.05L,
     {0.78666755483226L, -6.5684750354153L, 136.61970818392L, -981.8167065645L, 0.0L, 0.0L, 0.0L,
      0.0L, 0.0L, 0.0L},
     {0.684054054L, -0.14054054L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L}},
    {0.14L,
     {0.95554414892475L, -10.781599691917L, 74.628669874102L, -185.37417992434L, 0.0L, 0.0L, 0.0L,
      0.0L, 0.0L, 0.0L},
     {0.41281985085425L, -0.09157036324467L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L}},
    {0.06L,
     {0.726096668L, 7.701428687L, -274.8108149L, 2280.950544L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L},
     {0.780809508L, -1.539181213L, 0.858371705L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L}},
    {0.06L,
     {0.94101380632458L, -10.656437585023L, 122.28722895053L, -379.99959159019L, 0.0L, 0.0L, 0.0L,
      0.0L, 0.0L, 0.0L},
     {0.66446352493299L, -0.07439208221652L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L}},
    {0.06L,
     {0.94194232809862L, -7.5268110153624L, 93.90645030903L, -386.3243413006L, 0.0L, 0.0L, 0.0L,
      0.0L, 0.0L, 0.0L},
     {0.7495L, -0.075L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L}},
    {0.018L,
     {0.89624481582448L, -7.5611044017881L, -239.3865182418L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L,
      0.0L},
     {0.77526219758119L, -5.6747965919798L, 29.221746161678L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L,
      0.0L}},
}};
// Above r = 0.25 every style has this FL.
constexpr Extended cFLLargeRatio = 0.59587438676L;

// Part-load factors on FL and on Fd over kv/Kvs.
// Polynomials the data give to more than one style.
// flcGlobeStandard, flcAxialStandard, flcAxialLowNoise.
constexpr taPolynom cFLGlobeStandard = {1.0405206L,  -0.002598475L, -0.35396517L, 8.2871386L,
                                        -61.561333L, 199.57094L,    -341.93039L,  326.09949L,
                                        -164.49263L, 34.342948L};
// flcEccentricBallFTO, flcSlideValve.
constexpr taPolynom cFLEccentricBallFTO = {1.1443356L, -0.27965942L, 0.97409356L, -15.332472L,
                                           73.832711L, -167.20185L,  207.03848L,  -144.85994L,
                                           54.354712L, -8.676028L};
// The result is a factor that multiplies the FL of the fully open valve. For the globe standard
// curve the coefficients add up to about 1.000, so at kv = Kvs the full-load value is left as it
// is, and at kv near zero the factor is about 1.04. Curve 0 is the exception at the low end: it
// starts at about 0.46, while the others start above 1.
const std::array<taPolynom, 16> cFLPolynomials = {{
    {0.46475348L, 1.3949654L, 3.9420447L, 38.621276L, -470.05395L, 1728.9158L, -3207.1951L,
     3274.7228L, -1759.33L, 389.50153L}, // 0 flcGlobeParabolicFTC
    cFLGlobeStandard,                    // 1 flcGlobeStandard
    {1.0553616L, -0.05354922L, -0.22323019L, -2.9048042L, 28.00219L, -95.668481L, 168.80476L,
     -165.0075L, 85.15367L, -18.168903L}, // 2 flcGlobeParabolicLowCvFTO
    {1.0800205L, -0.19764657L, -0.23790606L, 3.7975677L, -18.015331L, 48.741099L, -80.200635L,
     79.344012L, -43.248629L, 9.9375288L}, // 3 flcGlobeParabolicHighCvFTO
    {1.1122613L, -0.34362767L, 2.5942267L, -28.291264L, 148.48181L, -426.19012L, 716.60385L,
     -703.7138L, 373.32682L, -82.603224L}, // 4 flcEccentricPlugFTC
    cFLEccentricBallFTO,                   // 5 flcEccentricBallFTO
    {1.1630966L, 0.54619471L, 0.06970002L, -18.212198L, 72.308017L, -141.67802L, 162.38394L,
     -111.11232L, 43.06474L, -7.5567293L}, // 6 flcBallFullBore
    {1.1680577L, -0.20130586L, 0.057335134L, -0.26944382L, 0.20678247L, 0.0L, 0.0L, 0.0L, 0.0L,
     0.0L}, // 7 flcEccentricPlugFTO
    {1.2071241L, -0.29656834L, 3.1369495L, -14.996104L, 29.115874L, -26.254124L, 8.964517L, 0.0L,
     0.0L, 0.0L}, // 8 flcButterflyStandard
    {1.2672483L, -0.028926121L, -0.81854698L, 1.9848681L, -1.6229511L, -4.0647327L, 6.7543437L,
     -2.6000477L, 0.0L, 0.0L}, // 9 flcButterflyEccentric
    {1.3298356L, -0.60947362L, -0.097569904L, 14.968127L, -113.13547L, 382.71459L, -695.70464L,
     705.82267L, -377.53871L, 83.170911L}, // 10 flcEccentricBallFTC
    {1.3855243L, -0.10875269L, -0.94414347L, 12.72144L, -108.11203L, 382.08899L, -702.95602L,
     715.2417L, -382.11368L, 83.739822L}, // 11 flcBallSegmented
    {1.356433566L, -0.183682984L, -0.684149184L, 0.384615385L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L,
     0.0L},              // 12 flcBallLowNoise
    cFLGlobeStandard,    // 13 flcAxialStandard
    cFLGlobeStandard,    // 14 flcAxialLowNoise
    cFLEccentricBallFTO, // 15 flcSlideValve
}};
// Indexed by the Fd curve type, which is a separate numbering from the FL curve types. Most curves
// rise with the opening, such as curve 0 from 0.1 to about 1. The two multi-hole curves start
// above 1 instead: curve 7 falls from 5 at the closed end to about 1 at kv = Kvs.
const std::array<taPolynom, 9> cFdPolynomials = {{
    {0.1L, 1.6043651L, -12.488426L, 88.37963L, -279.22454L, 429.97685L, -318.28704L, 90.939153L,
     0.0L, 0.0L}, // 0 fdcGlobeParabolicFTC
    {0.10077634L, 1.8432426L, 0.28725827L, 21.716134L, -354.35479L, 1561.1566L, -3263.6866L,
     3621.7899L, -2065.5321L, 477.68236L}, // 1 fdcRotaryPlug
    {0.11L, 1.4435812L, -7.1440575L, 50.974284L, -161.93498L, 247.76483L, -181.05944L, 50.845787L,
     0.0L, 0.0L}, // 2 fdcGlobeParabolicFTO
    {0.23412698L, 0.24371693L, 1.0372024L, 1.6137566L, -5.1463294L, 3.0175265L, 0.0L, 0.0L, 0.0L,
     0.0L}, // 3 fdcButterflyFlutedVane
    {0.30038482L, 1.5977961L, -1.5137418L, 39.469284L, -369.47772L, 1413.1305L, -2784.9011L,
     2994.3591L, -1672.4461L, 380.48252L}, // 4 fdcButterflyStandard
    {0.30698305L, 2.241473L, 19.383385L, -144.67618L, 311.27708L, -27.010271L, -921.18464L,
     1546.1901L, -1057.2768L, 271.7523L}, // 5 fdcGlobeStandard
    {0.55112379L, 0.75232086L, -5.3679622L, 65.885839L, -408.54955L, 1318.8688L, -2369.9577L,
     2391.0822L, -1265.4435L, 273.17607L}, // 6 fdcBallValves
    {5.0L, -22.292262L, 46.449504L, -5.5877976L, -110.42907L, 141.55506L, -53.695437L, 0.0L, 0.0L,
     0.0L}, // 7 fdcGlobeMultiHolePlug
    {1.6617830085L, -7.4104550038L, 17.700960324L, -18.889170292L, 7.2809557721L, 0.0L, 0.0L, 0.0L,
     0.0L, 0.0L}, // 8 fdcRotaryMultiHolePlug
}};

// Both ends belong to the range, so 11 and 16 are each accepted by InRange(trim, 11, 16).
bool InRange(int32_t Code, int32_t Low, int32_t High) {
    return Code >= Low && Code <= High;
}

} // namespace

// These seven codes have a meaning of their own and are not positions in teCVValveTypes, which is
// why they are tested before any conversion to that enumeration.
bool TStandardValveData::StandardValveExists(int32_t ValveType) {
    return ValveType >= 1 && ValveType <= 7;
}

// Maps any valve type code to one of the seven standard codes. Codes above 7 are read as a
// position in teCVValveTypes plus one, so 8 stands for ordinal 7. Ball valves become 4 and globe
// valves 1; everything else, including codes outside the enumeration, becomes 5, which
// GetValveTypeItem answers with vtiOthers.
int32_t TStandardValveData::EquivalentValveTypeID(int32_t ValveType) {
    if (StandardValveExists(ValveType)) return ValveType;
    const int32_t ordinal = ValveType - 1;
    // The range is checked before the cast, so that only real members of the enumeration are
    // looked up in the two sets.
    if (ordinal < 0 || ordinal > vtSleevedPlugValves) return 5;
    const auto type = static_cast<teCVValveTypes>(ordinal);
    if (BasicDecl::cBallValves.Contains(type)) return 4;
    if (BasicDecl::cGlobeValves.Contains(type)) return 1;
    return 5;
}

// Works in two steps: the trim code is first forced into the range that belongs to the valve type,
// then translated to a style. A trim that does not fit, such as 42 for a globe valve, is replaced
// by the type's default instead of being reported, so a style always comes back.
tValveTypeItems TStandardValveData::GetValveTypeItem(int32_t ValveType, int32_t TrimType,
                                                     Extended Kvs) {
    int32_t trim = TrimType;
    switch (EquivalentValveTypeID(ValveType)) {
    case 1:
        // Only this branch lets the codes 81 to 86 and 91 to 96 through, and the folding further
        // down relies on that. Anything else becomes 15, the seat-guided plug.
        if (!InRange(trim, 11, 16) && !InRange(trim, 81, 86) && !InRange(trim, 91, 96)) trim = 15;
        break;
    case 2:
        if (!InRange(trim, 21, 23)) trim = 21;
        break;
    case 3:
        if (!InRange(trim, 31, 37)) trim = 31;
        break;
    case 4:
        // Ball valves have two sets of trim codes for the same three styles: 41 and 111, 42 and
        // 112, 43 and 113. The segmented ball is the default.
        if (!InRange(trim, 41, 43) && !InRange(trim, 111, 113)) trim = 42;
        break;
    case 6:
        // This type has a single style, so the trim passed in does not matter.
        trim = 61;
        break;
    case 7:
        if (!InRange(trim, 71, 72)) trim = 71;
        break;
    // Reached by type 5, for which the trim code is not looked at.
    default:
        return vtiOthers;
    }
    // Angle-seat and angle valves take the globe styles of their details.
    const int32_t code = trim >= 81 && trim <= 96 ? 10 + trim % 10 : trim;
    // After the folding only the last digit counts for the angle forms: 83 and 93 both become 13
    // and give the cage trim. The codes 111 to 113 lie outside the folded span and arrive here
    // unchanged.
    switch (code) {
    case 11:
        // The only style that depends on the size. A Kvs of 0.99 gives the low-Cv style, while
        // exactly 1 or an unavailable Kvs gives the high-Cv style; the availability test comes
        // first so that NA is never compared.
        return IsAvail(Kvs) && Kvs < 1 ? vtiGlobeParabolicLowCv : vtiGlobeParabolicHighCv;
    case 12:
        return vtiGlobeVPort;
    case 13:
        return vtiGlobeCageTrim;
    case 14:
        return vtiGlobeMultiHolePlug;
    case 15:
        return vtiGlobeSeatGuided;
    case 16:
        return vtiGlobeMultiChannel;
    case 21:
        return vtiEccentricBall;
    case 22:
        return vtiEccentricPlug;
    case 23:
        return vtiEccentricLowNoise;
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
        // Relies on the seven butterfly styles standing next to each other in the enumeration in
        // the order of the trim codes: 31 is the first and 37 the one six places on. A style
        // inserted between them would shift the result without a compiler error.
        return static_cast<tValveTypeItems>(vtiButterfly70centered + (code - 31));
    case 41:
    case 111:
        return vtiBallFullBore;
    case 42:
    case 112:
        return vtiBallSegmented;
    case 43:
    case 113:
        return vtiBallLowNoise;
    case 61:
        return vtiSliderValve;
    case 71:
        return vtiAxialStandard;
    case 72:
        return vtiAxialLowNoise;
    default:
        return vtiOthers;
    }
}

// Only the code 2 means flow to close. Zero, unknown and negative codes all count as flow to open.
tFlowDirection TStandardValveData::GetFlowDir(int32_t FlowDirection) {
    return FlowDirection == 2 ? ftc : fto;
}

// Chooses the curve that serves both the size-dependent FL and its part-load factor. Direction
// matters only for the parabolic plugs and the eccentric styles.
tFLCurveTypes TStandardValveData::GetFLCurveType(tValveTypeItems Style, tFlowDirection Direction) {
    const bool open = Direction == fto;
    switch (Style) {
    case vtiGlobeParabolicLowCv:
        return open ? flcGlobeParabolicLowCvFTO : flcGlobeParabolicFTC;
    case vtiGlobeParabolicHighCv:
        return open ? flcGlobeParabolicHighCvFTO : flcGlobeParabolicFTC;
    case vtiGlobeMultiHolePlug:
        // The multi-hole plug borrows the parabolic flow-to-open curve in both directions.
        return flcGlobeParabolicHighCvFTO;
    case vtiEccentricBall:
    case vtiEccentricLowNoise:
        return open ? flcEccentricBallFTO : flcEccentricBallFTC;
    case vtiEccentricPlug:
        return open ? flcEccentricPlugFTO : flcEccentricPlugFTC;
    case vtiButterfly70centered:
    case vtiButterflyFlutedVane:
    case vtiButterfly60centered:
    case vtiButterfly90centered:
        return flcButterflyStandard;
    case vtiButterflyEccentric:
    case vtiButterfly2Eccentric:
    case vtiButterfly3Eccentric:
        return flcButterflyEccentric;
    case vtiBallFullBore:
        return flcBallFullBore;
    case vtiBallSegmented:
        return flcBallSegmented;
    case vtiBallLowNoise:
        return flcBallLowNoise;
    case vtiAxialStandard:
        return flcAxialStandard;
    case vtiAxialLowNoise:
        return flcAxialLowNoise;
    case vtiSliderValve:
        return flcSlideValve;
    // Collects the V-port, cage, seat-guided and multi-channel globe styles together with
    // vtiOthers, so an unknown valve is treated like a standard globe valve.
    default:
        return flcGlobeStandard;
    }
}

// The grouping differs from that of the FL curves, so the two choices cannot be derived from each
// other. The eccentric butterflies, for example, have an FL curve of their own but share the Fd
// curve of the ball valves. Direction counts for the parabolic plugs alone.
tFdCurveTypes TStandardValveData::GetFdCurveType(tValveTypeItems Style, tFlowDirection Direction) {
    switch (Style) {
    case vtiGlobeParabolicLowCv:
    case vtiGlobeParabolicHighCv:
        return Direction == fto ? fdcGlobeParabolicFTO : fdcGlobeParabolicFTC;
    case vtiGlobeMultiHolePlug:
    case vtiAxialLowNoise:
        return fdcGlobeMultiHolePlug;
    case vtiEccentricBall:
    case vtiEccentricPlug:
        return fdcRotaryPlug;
    case vtiEccentricLowNoise:
    case vtiBallLowNoise:
        return fdcRotaryMultiHolePlug;
    case vtiButterfly70centered:
    case vtiButterfly60centered:
    case vtiButterfly90centered:
        return fdcButterflyStandard;
    case vtiButterflyFlutedVane:
        return fdcButterflyFlutedVane;
    case vtiButterflyEccentric:
    case vtiButterfly2Eccentric:
    case vtiButterfly3Eccentric:
    case vtiBallFullBore:
    case vtiBallSegmented:
        return fdcBallValves;
    // Besides the remaining globe styles and vtiOthers, the slide valve and the standard axial
    // valve end here too.
    default:
        return fdcGlobeStandard;
    }
}

// Returns one cell of the table as it stands, without the size correction that GetStandardData
// makes, so the two can differ for the same valve. Kvs only helps to pick the style. The result is
// NA where the style has no value.
Extended TStandardValveData::x75IEC(int32_t ValveType, int32_t TrimType, int32_t FlowDirection,
                                    Extended Kvs, tValveDataItems ValveDataItem) {
    return cValues[GetValveTypeItem(ValveType, TrimType, Kvs)][GetFlowDir(FlowDirection)]
                  [ValveDataItem];
}

// FL of the fully open valve from its relative size. Kvs = 100 and DN = 50 give r = 100 / 2500 =
// 0.04; on the globe curve this is above the limit of 0.024, so B applies and FL is about 0.893.
Extended TStandardValveData::SizeFL(tFLCurveTypes Curve, Extended Kvs, Extended DN) {
    // A zero DN is caught with the missing values because the next step divides by its square.
    if (!AreAvail({Kvs, DN}) || DN == 0) return MathUtil::NA();
    const Extended r = Kvs / (DN * DN);
    const TSizeCurve& c = cSizeCurves[Curve];
    // An unordered comparison takes polynomial A as well.
    if (!(r >= c.Limit)) return PolynomValue(c.A, r);
    // The bound is exclusive, so r = 0.25 already takes the constant. The globe curve meets it
    // there: B gives about 0.5959 as well.
    if (r < 0.25L) return PolynomValue(c.B, r);
    return cFLLargeRatio;
}

// Fills the caller's row and both part-load polynomials in one call. The row and the curves come
// from the same style and direction, so they belong together. The polynomials are returned as
// coefficients for the caller to evaluate at its own kv/Kvs.
void TStandardValveData::GetStandardData(int32_t ValveType, int32_t TrimType, int32_t FlowDirection,
                                         int32_t ValveClass, Extended Kvs, Extended DN,
                                         Extended nST, tValveValuesRow& ValveValues,
                                         taPolynom& FlCurve, taPolynom& FdCurve) {
    const tValveTypeItems style = GetValveTypeItem(ValveType, TrimType, Kvs);
    const tFlowDirection direction = GetFlowDir(FlowDirection);
    // The row is copied, so the changes made below stay in the caller's copy and the shared table
    // keeps its typical values.
    ValveValues = cValues[style][direction];
    const bool multiStage = ValveClass == vcMultiStageStd || ValveClass == vcMultiStageHD;
    // A multi-stage valve without a DN is sized as DN 100, so that its values can still be
    // corrected for the stages. DN is a by-value parameter, and the caller's own value does not
    // change.
    if (!IsAvail(DN) && multiStage) DN = 100;
    const tFLCurveTypes flCurve = GetFLCurveType(style, direction);
    // Without both sizes the typical values of the table stay in the row.
    if (AreAvail({Kvs, DN})) {
        const Extended fl = SizeFL(flCurve, Kvs, DN);
        // An FL of NA is carried on as NA and not squared. With DN = 0 this means that both
        // columns written below become NA, since zero counts as available here but SizeFL has no
        // result for it.
        Extended fl2 = IsAvail(fl) ? fl * fl : MathUtil::NA();
        // With FL = 0.893 from a globe valve of Kvs 100 and DN 50, fl2 is about 0.797 and xt about
        // 0.685.
        Extended xt = IsAvail(fl2) ? 0.86L * fl2 : MathUtil::NA();
        if (multiStage) {
            // A multi-stage valve has at least two stages: a missing count, or one below 2, is
            // taken as 2.
            const Extended n = IsAvail(nST) && nST >= 2 ? nST : Extended(2);
            if (IsAvail(fl2)) fl2 = std::pow(fl2, 1 / n);
            // The root is taken of the finished xt and not of fl2 alone, so the factor 0.86 is
            // under it too. For two stages 0.685 becomes about 0.828, whereas multiplying after
            // the root would give about 0.768.
            if (IsAvail(xt)) xt = std::pow(xt, 1 / n);
        }
        // Only these two columns depend on the size; the others keep the typical values of the
        // style.
        ValveValues[vdFLQ] = fl2;
        ValveValues[vdXT] = xt;
    }
    // Set whether or not the size is known, because the curves need only the style and the
    // direction.
    FlCurve = cFLPolynomials[flCurve];
    FdCurve = cFdPolynomials[GetFdCurveType(style, direction)];
}

// Takes the four sound values from the same row that x75IEC would read, so a style and direction
// give the same numbers through either method. Size has no influence beyond the choice between the
// two parabolic styles.
void TStandardValveData::GetTypicalValues7(int32_t ValveType, int32_t TrimType,
                                           int32_t FlowDirection, Extended Kvs,
                                           tTypicalSoundValues& TypicalSoundValues) {
    const tValveValuesRow& row =
        cValues[GetValveTypeItem(ValveType, TrimType, Kvs)][GetFlowDir(FlowDirection)];
    // The values are assigned by position, so this order has to match the order of the members in
    // tTypicalSoundValues.
    TypicalSoundValues = {row[vdF1], row[vdF2], row[vdG1], row[vdG2]};
}
