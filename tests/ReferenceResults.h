// Results a program gave once, stored in a data file of the tests, and the
// fixed-seed numbers their cases are made of. A test compares what the
// program gives now with the stored lines; a disabled test of the same suite
// writes them anew after a deliberate change of a result.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace ReferenceResults {

// Uniform numbers of type T from the raw output of the standard's fully
// specified generator, so that the cases are the same with every library.
template <class T> class TRandom {
public:
    explicit TRandom(uint64_t Seed) : fEngine(Seed) {}
    T Uniform(T Low, T High) { return Low + (High - Low) * T(fEngine() >> 11) * T(0x1p-53L); }
    int Pick(int Count) { return int(fEngine() % uint64_t(Count)); }
    bool Chance(T P) { return Uniform(0, 1) < P; }

private:
    std::mt19937_64 fEngine;
};

// The C library's floating-point functions do not round their last bit alike
// on every processor (the long double ones are the x87 unit's own
// instructions, whose rounding differs between makers of processors), and the
// engines' iterations carry such a bit on into their results. Stored results
// are therefore comparable to the bit only on a machine whose functions give
// the same bits as the one that wrote them: this digest of the functions'
// results over fixed arguments is stored with them and compared first.
inline std::string ArithmeticDigest() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&hash](long double x) {
        // Only the ten bytes of the value: the rest of a long double is padding.
        char bytes[10];
        std::memcpy(bytes, &x, sizeof bytes);
        hash.addData(QByteArrayView(bytes, sizeof bytes));
    };
    const auto addDouble = [&hash](double x) {
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&x), sizeof x));
    };
    for (int k = 1; k <= 400; ++k) {
        const long double x = 0.0371L * k + 1.0L / (k + 3);
        add(std::exp(x / 9));
        add(std::log(x));
        add(std::log10(x));
        add(std::pow(x, 1 / (k % 7 + 1.3L)));
        add(std::sin(x));
        add(std::cos(x));
        add(std::tan(x / 10));
        add(std::atan(x));
        add(std::atan2(x, 1.0L * (k % 5 + 1)));
        add(std::expm1(x / 50));
        add(std::log1p(x / 50));
        add(std::cbrt(x));
        const double d = double(x);
        addDouble(std::exp(d / 9));
        addDouble(std::log(d));
        addDouble(std::log10(d));
        addDouble(std::pow(d, 1 / (k % 7 + 1.3)));
        addDouble(std::sin(d));
        addDouble(std::cos(d));
        addDouble(std::atan(d));
        addDouble(std::cbrt(d));
    }
    return hash.result().toHex().left(16).toStdString();
}

inline const char* const cDigestComment = "# arithmetic digest: ";

// The digest stored in a file of results, empty when it holds none.
inline std::string StoredDigest(const char* FileName) {
    QFile file(QString::fromUtf8(FileName));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray key(cDigestComment);
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().toStdString();
    }
    return {};
}

// Whether this machine's functions round as those of the machine that wrote
// the file; otherwise Why says so and how to write the results anew here.
inline bool SameArithmetic(const char* FileName, const char* WriteTest, std::string& Why) {
    const std::string stored = StoredDigest(FileName), here = ArithmeticDigest();
    if (stored == here) return true;
    Why = std::string("the stored results were written on a machine whose floating-point "
                      "functions round otherwise (digest ") +
          (stored.empty() ? "none" : stored) + ", here " + here +
          "), so they cannot be compared to the bit; before a change, write them anew on "
          "this machine with --gtest_also_run_disabled_tests --gtest_filter=" + WriteTest;
    return false;
}

// The stored lines, without empty lines and comments ("#"); false when the
// file cannot be read.
inline bool Read(const char* FileName, std::vector<std::string>& Lines) {
    QFile file(QString::fromUtf8(FileName));
    if (!file.open(QIODevice::ReadOnly)) return false;
    while (!file.atEnd()) {
        const std::string line = file.readLine().trimmed().toStdString();
        if (!line.empty() && line[0] != '#') Lines.push_back(line);
    }
    return true;
}

// The comment lines (each starting with "#"), the digest of this machine's
// arithmetic, then one line each; false when the file cannot be written.
inline bool Write(const char* FileName, const std::string& Comment,
                  const std::vector<std::string>& Lines) {
    std::string text = Comment + cDigestComment + ArithmeticDigest() + '\n';
    for (const std::string& line : Lines)
        text += line + '\n';
    QFile file(QString::fromUtf8(FileName));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.data(), qint64(text.size())) == qint64(text.size());
}

} // namespace ReferenceResults
