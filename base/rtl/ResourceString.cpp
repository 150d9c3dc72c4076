#include "base/rtl/ResourceString.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/Translate.h"


namespace Rtl {
namespace {

[[noreturn]] void RaiseFormatError(const QString& pattern) {
    throw EConvertError(
        QStringLiteral("Format '%1' invalid or incompatible with argument").arg(pattern));
}

// Reads an unsigned decimal number at pos; -1 when there is none.
int ReadNumber(const QString& s, qsizetype& pos) {
    int value = -1;
    while (pos < s.size() && s.at(pos).isDigit() && s.at(pos).unicode() < 128) {
        value = (value < 0 ? 0 : value * 10) + (s.at(pos).unicode() - u'0');
        if (value > 99999) return 99999;
        ++pos;
    }
    return value;
}

QString IntegerText(int64_t value, int precision, bool hex) {
    const bool negative = value < 0 && !hex;
    const uint64_t magnitude =
        negative ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    QString digits = hex ? QString::number(magnitude, 16).toUpper() : QString::number(magnitude);
    if (precision > digits.size()) digits.prepend(QString(precision - digits.size(), u'0'));
    return negative ? u'-' + digits : digits;
}

} // namespace

QString Format(const QString& pattern, std::initializer_list<TFormatArg> args,
               const TFormatSettings& settings) {
    // The arguments are read where they stand: a copy would copy each text.
    const TFormatArg* const list = args.begin();
    const std::size_t count = args.size();
    const QStringView view(pattern);
    QString out;
    out.reserve(pattern.size() + 16);
    std::size_t next = 0;
    qsizetype pos = 0;
    while (pos < pattern.size()) {
        // The text up to the next placeholder goes over at once, not character
        // by character.
        qsizetype percent = view.indexOf(u'%', pos);
        if (percent < 0) percent = pattern.size();
        if (percent > pos) out.append(view.sliced(pos, percent - pos));
        if (percent >= pattern.size()) break;
        pos = percent + 1;
        if (pos < pattern.size() && pattern.at(pos) == u'%') {
            out.append(u'%');
            ++pos;
            continue;
        }
        // %[index:][-][width][.precision]type
        int number = ReadNumber(pattern, pos);
        if (number >= 0 && pos < pattern.size() && pattern.at(pos) == u':') {
            next = static_cast<std::size_t>(number);
            ++pos;
            number = -1;
        }
        bool left = false;
        if (number < 0 && pos < pattern.size() && pattern.at(pos) == u'-') {
            left = true;
            ++pos;
        }
        const int width = number >= 0 ? number : ReadNumber(pattern, pos);
        int precision = -1;
        if (pos < pattern.size() && pattern.at(pos) == u'.') {
            ++pos;
            precision = ReadNumber(pattern, pos);
            if (precision < 0) RaiseFormatError(pattern);
        }
        if (pos >= pattern.size() || next >= count) RaiseFormatError(pattern);
        const char16_t type = pattern.at(pos++).toLower().unicode();
        const auto& value = list[next++].Value();

        QString text;
        switch (type) {
        case u's':
            if (!std::holds_alternative<QString>(value)) RaiseFormatError(pattern);
            text = std::get<QString>(value);
            if (precision >= 0 && precision < text.size()) text.truncate(precision);
            break;
        case u'd':
        case u'u':
        case u'x':
            if (!std::holds_alternative<int64_t>(value)) RaiseFormatError(pattern);
            text = IntegerText(std::get<int64_t>(value), precision, type == u'x');
            break;
        case u'f':
        case u'n':
        case u'e':
        case u'g': {
            if (!std::holds_alternative<Extended>(value)) RaiseFormatError(pattern);
            const Extended v = std::get<Extended>(value);
            if (type == u'f' || type == u'n')
                text = FloatToStrF(v, type == u'f' ? ffFixed : ffNumber, 18,
                                   precision < 0 ? 2 : precision, settings);
            else
                text = FloatToStrF(v, type == u'e' ? ffExponent : ffGeneral,
                                   precision < 0 ? 15 : precision, 3, settings);
            break;
        }
        default:
            RaiseFormatError(pattern);
        }
        if (width > text.size()) {
            const QString pad(width - text.size(), u' ');
            text = left ? text + pad : pad + text;
        }
        out.append(text);
    }
    return out;
}

QString Format(const QString& pattern, std::initializer_list<TFormatArg> args) {
    return Format(pattern, args, FormatSettings());
}

} // namespace Rtl

QString TResourceString::Text() const {
    return Rtl::Translate(QString::fromUtf16(Source));
}

QString TResourceString::FormatText(std::initializer_list<Rtl::TFormatArg> args) const {
    const QString source = QString::fromUtf16(Source);
    const QString translated = Rtl::Translate(source);
    if (translated != source) {
        try {
            return Rtl::Format(translated, args);
        } catch (const EConvertError&) {
            // a faulty translation must not hide the message
        }
    }
    return Rtl::Format(source, args);
}
