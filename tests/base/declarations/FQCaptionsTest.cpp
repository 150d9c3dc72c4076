#include "base/declarations/FQCaptions.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/SpecialChar.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FQCaptionsTest {

namespace {

// Installs a translator for one test and removes it again.
class TranslatorScope {
public:
    explicit TranslatorScope(Rtl::TTranslator translator) {
        Rtl::SetTranslator(std::move(translator));
    }
    ~TranslatorScope() { Rtl::SetTranslator(nullptr); }
};

// Sets separators of the global format settings for one test.
class SeparatorScope {
public:
    SeparatorScope(QChar decimal, QChar thousand) : fSaved(Rtl::FormatSettings()) {
        Rtl::FormatSettings().DecimalSeparator = decimal;
        Rtl::FormatSettings().ThousandSeparator = thousand;
    }
    ~SeparatorScope() { Rtl::FormatSettings() = fSaved; }

private:
    TFormatSettings fSaved;
};

QString Q(const char16_t* text) {
    return QString::fromUtf16(text);
}

const TResourceString* FindIn(std::span<const TResourceString* const> catalogue,
                              QStringView ident) {
    for (const TResourceString* entry : catalogue)
        if (QStringView(entry->Ident) == ident) return entry;
    return nullptr;
}

} // namespace

TEST(CaptionCatalogue, HoldsEveryTextOnceWithItsIdentifier) {
    struct Case {
        const char* unit;
        std::span<const TResourceString* const> catalogue;
        int count;
        int parameterCaptions;
    };
    const Case cases[] = {
        {"BasicDecl", BasicDecl::Catalogue(), 915, 11},
        {"FQCaptions", FQCaptions::Catalogue(), 505, 17},
        {"SpecialChar", SpecialChar::Catalogue(), 111, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(int(c.catalogue.size()), c.count);
        QSet<QString> seen;
        int rm = 0;
        for (const TResourceString* entry : c.catalogue) {
            const QString ident = QString::fromUtf16(entry->Ident);
            EXPECT_TRUE(ident.startsWith(u"rs") || ident.startsWith(u"rm")) << ident.toStdString();
            EXPECT_FALSE(seen.contains(ident)) << ident.toStdString();
            EXPECT_FALSE(QString::fromUtf16(entry->Source).isEmpty()) << ident.toStdString();
            seen.insert(ident);
            rm += ident.startsWith(u"rm");
        }
        EXPECT_EQ(rm, c.parameterCaptions);
    }
    // the list entries are the named objects themselves
    EXPECT_EQ(FindIn(BasicDecl::Catalogue(), u"rsXValvesTookOver"), &BasicDecl::rsXValvesTookOver);
    EXPECT_EQ(FindIn(FQCaptions::Catalogue(), u"rsMonitorNo"), &FQCaptions::rsMonitorNo);
    EXPECT_EQ(FindIn(SpecialChar::Catalogue(), u"rsNegZeta"), &SpecialChar::rsNegZeta);
}

TEST(CaptionCatalogue, BasicDeclTextsArePlainAscii) {
    for (const TResourceString* entry : BasicDecl::Catalogue())
        for (QChar ch : QString::fromUtf16(entry->Source))
            EXPECT_LT(ch.unicode(), 128) << QString::fromUtf16(entry->Ident).toStdString();
}

TEST(CaptionCatalogue, SpotEntriesReadTheirGermanText) {
    EXPECT_EQ(BasicDecl::rs_vsUndefined(), Q(u"Zahlenwert nicht definiert"));
    EXPECT_EQ(BasicDecl::rsProgramKey(), Q(u"Software\\Kelvo GmbH\\Fluvon 11\\"));
    EXPECT_EQ(BasicDecl::rsDBNurLesen(), Q(u" [nur lesen]"));
    EXPECT_EQ(BasicDecl::rsWeiter(), Q(u"&Weiter >>"));
    EXPECT_EQ(BasicDecl::rsCalculationOf(), Q(u"Berechnung von ~0")); // markers stay as they stand
    EXPECT_EQ(FQCaptions::rsWaermeleitfaehigkeit(), Q(u"Waermeleitfaehigkeit"));
    EXPECT_EQ(FQCaptions::rsSynchronizeProDB(), Q(u"Stoffdatenbank synchronisieren"));
    EXPECT_EQ(SpecialChar::rsNegZeta(), QString::fromUtf8("Negative Widerstandszahlen?! §0 ≥ 0"));
    EXPECT_EQ(SpecialChar::rsHDP(), QString::fromUtf8("Sitzdichtigkeit (Δp)"));
    EXPECT_EQ(QString::fromUtf16(BasicDecl::rsKopie.Source), Q(u"%s - Kopie"));
    // the same identifier in two catalogues keeps its own text
    EXPECT_NE(BasicDecl::rsGas(), FQCaptions::rsGas());
}

TEST(CaptionCatalogue, MessagesFillTheirPlaceholders) {
    EXPECT_EQ(BasicDecl::rsXValvesTookOver(3, 5), Q(u"3 von 5 Ventilen wurden uebernommen"));
    EXPECT_EQ(BasicDecl::rsCantWrite(Q(u"C:\\Data\\")),
              Q(u"In das Verzeichnis C:\\Data\\ kann nicht geschrieben werden."));
    EXPECT_EQ(BasicDecl::rsXValvesTookOverRD(2, 7, 9),
              Q(u"2 Berstscheiben mit 7 von 9 Konfigurationen wurden uebernommen"));
    EXPECT_EQ(
        BasicDecl::rsAutoSaveDeactivated(Q(u"Platte voll")),
        Q(u"Die Option Auto-Speichern wurde aufgrund eines Fehlers deaktiviert.\rPlatte voll"));
    EXPECT_EQ(BasicDecl::rsReadError(Q(u"Ventile"), 12, -1),
              Q(u"Einlesen nicht moeglich: Blatt Ventile, Zeile: 12, Spalte: -1"));
    EXPECT_EQ(BasicDecl::rsMussEindeutigSein(Q(u"Kennung")),
              Q(u"Das Feld \"Kennung\" muss eindeutig sein."));
    EXPECT_EQ(BasicDecl::rsKvsZuKlein(Q(u"Kvs"), Q(u"10"), Q(u"Kv"), Q(u"12")),
              Q(u"Das Ventil ist zu klein gewaehlt: Kvs (10) < Kv (12)"));
    EXPECT_EQ(FQCaptions::rsMonitorNo(2), Q(u"Monitor 2:"));
    EXPECT_EQ(SpecialChar::rsWirdNichtAbgedeckt(2),
              QString::fromUtf8("Das Ventil deckt den 2. Arbeitspunkt (§1 $1) nicht ab."));
}

TEST(CaptionCatalogue, SumMessageShowsThePercentSignAroundTheNumber) {
    SeparatorScope german(u',', u'.');
    EXPECT_EQ(FQCaptions::rsSummeMussEinsSein(1234.5L),
              Q(u"Die Summe der Stoffanteile muss 100% sein, ist aber 1.234,50%."));
}

TEST(CaptionCatalogue, TextsPassTheTranslationHookEachTimeTheyAreRead) {
    QStringList asked;
    {
        TranslatorScope scope([&asked](const QString& text) {
            asked << text;
            if (text == u"Ja") return QStringLiteral("Yes");
            if (text == u"%d von %d Ventilen wurden uebernommen")
                return QStringLiteral("%d of %d valves taken over");
            return text;
        });
        EXPECT_EQ(BasicDecl::rsJa(), Q(u"Yes"));
        EXPECT_EQ(BasicDecl::rsXValvesTookOver(3, 5), Q(u"3 of 5 valves taken over"));
        EXPECT_EQ(BasicDecl::rsNein(), Q(u"Nein"));
    }
    // the pattern is translated, not the filled text
    EXPECT_EQ(asked,
              QStringList({Q(u"Ja"), Q(u"%d von %d Ventilen wurden uebernommen"), Q(u"Nein")}));
    EXPECT_EQ(BasicDecl::rsJa(), Q(u"Ja"));

    TranslatorScope english([](const QString&) { return QStringLiteral("Yes"); });
    EXPECT_EQ(BasicDecl::rsJa(), Q(u"Yes"));
}

TEST(CaptionCatalogue, TranslationThatDoesNotFitTheArgumentsFallsBackToGerman) {
    TranslatorScope scope([](const QString& text) {
        return text.startsWith(u"%d von") ? QStringLiteral("%s of %s valves") : text;
    });
    EXPECT_EQ(BasicDecl::rsXValvesTookOver(3, 5), Q(u"3 von 5 Ventilen wurden uebernommen"));
}

TEST(RtlFormat, FillsPlaceholdersLikeThePlatformRoutine) {
    SeparatorScope point(u'.', u',');
    using Rtl::Format;
    EXPECT_EQ(Format(Q(u"%s|%d|%%"), {u"a", 7}), Q(u"a|7|%"));
    EXPECT_EQ(Format(Q(u"%1:s %0:s %s"), {u"a", u"b"}), Q(u"b a b"));
    EXPECT_EQ(Format(Q(u"[%5d][%-5d][%.3d]"), {42, 42, 7}), Q(u"[   42][42   ][007]"));
    EXPECT_EQ(Format(Q(u"%x %u %d"), {255, 3, -12}), Q(u"FF 3 -12"));
    EXPECT_EQ(Format(Q(u"%.2s"), {u"abc"}), Q(u"ab"));
    EXPECT_EQ(Format(Q(u"%n"), {Extended(1234567.891L)}), Q(u"1,234,567.89"));
    EXPECT_EQ(Format(Q(u"%.1f|%f"), {Extended(-2.25L), 2.0}), Q(u"-2.3|2.00"));
    EXPECT_EQ(Format(Q(u"kein Platzhalter"), {}), Q(u"kein Platzhalter"));
}

TEST(RtlFormat, RaisesOnMalformedOrMismatchedPlaceholders) {
    EXPECT_THROW(Rtl::Format(Q(u"auf 100% normalisieren"), {}), EConvertError);
    EXPECT_THROW(Rtl::Format(Q(u"100%"), {}), EConvertError);
    EXPECT_THROW(Rtl::Format(Q(u"%d und %d"), {1}), EConvertError);
    EXPECT_THROW(Rtl::Format(Q(u"%d"), {u"x"}), EConvertError);
    EXPECT_THROW(Rtl::Format(Q(u"%s"), {1}), EConvertError);
    EXPECT_THROW(Rtl::Format(Q(u"%n"), {1}), EConvertError);
    EXPECT_THROW(Rtl::Format(Q(u"%q"), {1}), EConvertError);
}

} // namespace FQCaptionsTest
