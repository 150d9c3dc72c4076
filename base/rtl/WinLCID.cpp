#include "base/rtl/WinLCID.h"

namespace WinLCID {

// Identifiers and culture names from Microsoft's [MS-LCID] "Windows Language
// Code Identifier (LCID) Reference", section 2.2; the ANSI code pages are each
// locale's LOCALE_IDEFAULTANSICODEPAGE from Microsoft's National Language
// Support (NLS) API Reference.
const QList<TLCIDEntry>& LCIDTable() {
    static const QList<TLCIDEntry> table = {
        {0x0407, "de-DE", 1252}, {0x0C07, "de-AT", 1252}, {0x0807, "de-CH", 1252},
        {0x1007, "de-LU", 1252}, {0x1407, "de-LI", 1252}, {0x0409, "en-US", 1252},
        {0x0809, "en-GB", 1252}, {0x0C09, "en-AU", 1252}, {0x1009, "en-CA", 1252},
        {0x1409, "en-NZ", 1252}, {0x1809, "en-IE", 1252}, {0x1C09, "en-ZA", 1252},
        {0x040C, "fr-FR", 1252}, {0x080C, "fr-BE", 1252}, {0x0C0C, "fr-CA", 1252},
        {0x100C, "fr-CH", 1252}, {0x140C, "fr-LU", 1252}, {0x0410, "it-IT", 1252},
        {0x0810, "it-CH", 1252}, {0x0C0A, "es-ES", 1252}, {0x080A, "es-MX", 1252},
        {0x2C0A, "es-AR", 1252}, {0x240A, "es-CO", 1252}, {0x340A, "es-CL", 1252},
        {0x0413, "nl-NL", 1252}, {0x0813, "nl-BE", 1252}, {0x0816, "pt-PT", 1252},
        {0x0416, "pt-BR", 1252}, {0x0415, "pl-PL", 1250}, {0x0405, "cs-CZ", 1250},
        {0x041B, "sk-SK", 1250}, {0x040E, "hu-HU", 1250}, {0x0418, "ro-RO", 1250},
        {0x0402, "bg-BG", 1251}, {0x041A, "hr-HR", 1250}, {0x0424, "sl-SI", 1250},
        {0x0419, "ru-RU", 1251}, {0x0422, "uk-UA", 1251}, {0x0408, "el-GR", 1253},
        {0x041F, "tr-TR", 1254}, {0x041D, "sv-SE", 1252}, {0x081D, "sv-FI", 1252},
        {0x0406, "da-DK", 1252}, {0x0414, "nb-NO", 1252}, {0x040B, "fi-FI", 1252},
        {0x040F, "is-IS", 1252}, {0x0425, "et-EE", 1257}, {0x0426, "lv-LV", 1257},
        {0x0427, "lt-LT", 1257}, {0x0403, "ca-ES", 1252}, {0x0804, "zh-CN", 936},
        {0x0404, "zh-TW", 950},  {0x0C04, "zh-HK", 950},  {0x1004, "zh-SG", 936},
        {0x0411, "ja-JP", 932},  {0x0412, "ko-KR", 949},  {0x041E, "th-TH", 874},
        {0x040D, "he-IL", 1255}, {0x0401, "ar-SA", 1256},
    };
    return table;
}

QString LCIDToName(uint32_t LCID) {
    for (const TLCIDEntry& e : LCIDTable())
        if (e.LCID == LCID) return QString::fromLatin1(e.Name);
    return {};
}

uint32_t NameToLCID(const QString& Name) {
    QString name = Name;
    name.replace(u'_', u'-');
    for (const TLCIDEntry& e : LCIDTable())
        if (name.compare(QLatin1String(e.Name), Qt::CaseInsensitive) == 0) return e.LCID;
    return 0;
}

uint32_t PrimaryOfLanguageCode(const QString& Code) {
    for (const TLCIDEntry& e : LCIDTable()) {
        const QString name = QString::fromLatin1(e.Name);
        if (name.section(u'-', 0, 0).compare(Code, Qt::CaseInsensitive) == 0)
            return PrimaryLangID(e.LCID);
    }
    return 0;
}

uint32_t DefaultLocaleOf(uint32_t Primary) {
    for (const TLCIDEntry& e : LCIDTable())
        if (PrimaryLangID(e.LCID) == Primary) return e.LCID;
    return 0;
}

QList<uint32_t> LocalesOf(uint32_t Primary) {
    QList<uint32_t> result;
    for (const TLCIDEntry& e : LCIDTable())
        if (PrimaryLangID(e.LCID) == Primary) result.append(e.LCID);
    return result;
}

uint32_t AnsiCodePage(uint32_t LCID) {
    for (const TLCIDEntry& e : LCIDTable())
        if (e.LCID == LCID) return e.AnsiCodePage;
    return 0;
}

uint32_t UserDefaultLCID() {
    const uint32_t lcid = NameToLCID(QLocale::system().name());
    return lcid ? lcid : 0x0409;
}

QLocale ToQLocale(uint32_t LCID) {
    const QString name = LCIDToName(LCID);
    return name.isEmpty() ? QLocale::c() : QLocale(name);
}

} // namespace WinLCID
