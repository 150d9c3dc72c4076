// Windows locale identifiers (LCIDs) as stored in settings and named by
// browsers and the automation interface, mapped to culture names and QLocale.
#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include <cstdint>

namespace WinLCID {

struct TLCIDEntry {
    uint16_t LCID;
    // Culture name, "de-AT".
    const char* Name;
    // The Windows ANSI code page of the locale's texts, 1252 for "de-AT".
    uint16_t AnsiCodePage;
};

// The known locales; the first entry of each primary language is its default locale.
const QList<TLCIDEntry>& LCIDTable();
// Culture name of an LCID; empty when unknown.
QString LCIDToName(uint32_t LCID);
// LCID of a culture name ("de-AT" or "de_AT", case ignored); 0 when unknown.
uint32_t NameToLCID(const QString& Name);
inline uint32_t PrimaryLangID(uint32_t LCID) {
    return LCID & 0x3FFu;
}
// Primary language of an ISO 639 code; 0 when unknown.
uint32_t PrimaryOfLanguageCode(const QString& Code);
// The default locale of a primary language; 0 when unknown.
uint32_t DefaultLocaleOf(uint32_t Primary);
// All known locales of a primary language, the default one first.
QList<uint32_t> LocalesOf(uint32_t Primary);
// The ANSI code page of an LCID; 0 when unknown.
uint32_t AnsiCodePage(uint32_t LCID);
// The locale of the user's system settings; en-US when it has no LCID.
uint32_t UserDefaultLCID();
// The QLocale of an LCID; the C locale when unknown.
QLocale ToQLocale(uint32_t LCID);

} // namespace WinLCID
