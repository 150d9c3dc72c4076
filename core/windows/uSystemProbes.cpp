/*
 * Turns registry values, locale codes and byte counts into display texts, and gives fixed answers
 * for the management interface. The functions share no state, and a registry value that cannot be
 * read comes back as an empty text.
 */
#include "core/windows/uSystemProbes.h"

#include "base/rtl/FloatFormat.h"
#include "base/rtl/WinLCID.h"
#include "base/settings/RegistryStore.h"

namespace uSystemProbes {

bool WMIAvailable() {
    return false;
}

int32_t GetWMIInfo(const QString& /*Query*/, QList<QStringList>& Rows, int32_t& InstanceCount) {
    Rows.clear();
    InstanceCount = 0;
    return 0;
}

QString WMIFieldText(const QString& /*Class*/, const QString& /*Field*/,
                     const QString& /*Condition*/, const QString& Default) {
    return Default;
}

QString RegistryValueText(BasicDecl::TRootKey Root, const QString& Key, const QString& Value) {
    try {
        TRegistry registry(Root);
        registry.SetAccess(raRead);
        // A missing key or value ends here, before its type is asked for.
        if (!registry.OpenKeyReadOnly(Key) || !registry.ValueExists(Value)) return {};
        switch (registry.GetDataType(Value)) {
        case rdString:
            return registry.ReadString(Value);
        case rdInteger:
            return QString::number(registry.ReadInteger(Value));
        default:
            return {};
        }
    } catch (...) {
        return {};
    }
}

QString LocaleText(const QString& Code) {
    if (Code.isEmpty()) return {};
    QString bare = Code;
    // Leading zeros are dropped on both sides of the comparison, so "0407" and "407" find the same
    // entry.
    while (bare.startsWith(u'0'))
        bare.remove(0, 1);
    for (const WinLCID::TLCIDEntry& entry : WinLCID::LCIDTable()) {
        QString hex = QStringLiteral("%1").arg(entry.LCID, 4, 16, QLatin1Char('0')).toUpper();
        while (hex.startsWith(u'0'))
            hex.remove(0, 1);
        // The entry 1031 matches "1031" as decimal and "407" as hexadecimal. The first entry that
        // matches either way wins, and the result keeps the code as it was given.
        if (QString::number(entry.LCID) == bare || hex.compare(bare, Qt::CaseInsensitive) == 0)
            return Code + QStringLiteral(" (") + QLatin1String(entry.Name) + u')';
    }
    return Code;
}

QString BytesText(int64_t Count, bool Binary) {
    if (Count < 0) return {};
    static const char* const cUnits[] = {"Bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
    const long double divisor = Binary ? 1024.0L : 1000.0L;
    long double value = static_cast<long double>(Count);
    int32_t divisions = 0;
    // Exactly 1024 stays in Bytes, while 1536 becomes 1.5 KB. The limit of 8 keeps the index
    // inside the nine units.
    while (value > divisor && divisions < 8) {
        value /= divisor;
        ++divisions;
    }
    return Rtl::FormatFloat(QStringLiteral("#,##0.0"), value) + u' ' +
           QLatin1String(cUnits[divisions]);
}

} // namespace uSystemProbes
