#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQConst.h"
#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/SpecialChar.h"
#include "base/declarations/uWSConst.h"
#include "base/rtl/Exceptions.h"

#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

using namespace BasicDecl;

namespace {

QString S(const char16_t* text) { return QString::fromUtf16(text); }

// Files store members by ordinal: a moved member would silently change old files.
TEST(BasicDecl, StoredEnumerationsKeepTheirOrdinals) {
    struct Case {
        int actual;
        int expected;
    };
    const Case cases[] = {
        {fsCriticalChokedFlow, 10}, {stSolution, 13}, {stGasMixNist, 11}, {vtSleevedPlugValves, 10},
        {ctMVMODEQ, 8}, {rcCiBased, 7}, {te5167_3_2020, 7}, {fmdNozzleThroatTapped, 20},
        {baGOST8586, 12}, {ISOrdtCF, 10}, {pcn13, 16}, {pci69, 12},
        {ectT6, 14}, {eciIIIC, 8}, {ecnIII, 9}, {fqtNone, 11},
        {etkWord, 7}, {sc59F14503psi, 12}, {phUndef, 6}, {cpZweiPhasig, 7},
        {AGAArgon, 20}, {rkActuatedValve, 15}, {ofPropertiesDB, 81}, {ofHiddenInfoTemplates, 157},
        {pcEN1092, 3}, {pcNEMA, 2}, {tsDefault, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << "case " << &c - cases;

    EXPECT_EQ(cEnumCount<teFQRegistryFields>, 158u);
    EXPECT_EQ(cEnumCount<teSubstanceType>, 14u);
    EXPECT_EQ(cEnumCount<TEFMDevice>, 21u);
    EXPECT_EQ(cEnumCount<tPipeClass>, 4u);
    EXPECT_EQ(cEnumCount<TECalcKind>, 29u);
}

TEST(BasicDecl, PipeClassCaptionsCoverTheStandardClassesOnly) {
    EXPECT_EQ(S(cDNShortCaption[pcANSI]), "NPS");
    EXPECT_EQ(S(cDNShortCaption[pcDIN]), "DN");
    EXPECT_EQ(S(cDNShortCaption[pcEN1092]), "DN");
    EXPECT_EQ(S(cPNVShortCaption[pcANSI]), "class");
    EXPECT_EQ(S(cPNCaption[pcANSI]), "Schedule");
    EXPECT_FALSE(TPipeClassCaptions::InRange(pcUnknown));
    EXPECT_TRUE(TPipeClassCaptions::InRange(pcEN1092));
    EXPECT_EQ(S(cPipeClassText[pcUnknown]), "");
    EXPECT_EQ(S(cPreferredPipeClassText[pcUnknown]), "Default");
}

TEST(BasicDecl, CaptionsKeepTheirExactTexts) {
    struct Case {
        const char16_t* actual;
        const char* expected;
    };
    const Case cases[] = {
        {cRange[raUndef], " "},
        {cRange[ra3], "3: Dampffoermig (β > βL)"},
        {CRhonRiM[rrmRhoN], "ϱN"},
        {CDwOrDp[dodDp], "Δϖ"},
        {cCiBase[cibQ], "(∂x/∂h)q"},
        {cCVFlowState[fsUndefined], ""},
        {cCVFlowState[fsCriticalChokedFlow], "Choked Flow, Rohrleitungsstress!"},
        {cNozzle[nozThroatTapped], "Duese mit Druckentnahme am Halsteil "},
        {cVenturi[veCrit], "Venturiduese; kritische Stroemung"},
        {cCorrosionClass[ccC1], "C1 "},
        {cStandardConditions[sc60F14730psi], "60°F, 14.73 psi"},
        {cSubstanceType[stNISTmix], "REFPROP Gemisch"},
        {cAGAItems[AGASchwefelWasserstoff], "Schwefelwasserstoff*"},
        {cAGACFItems[AGAIsoButan], "C4H10"},
        {cAGACasNos[AGAArgon], "7440-37-1"},
        {C_FileAction[faUndefined], "?"},
        {CFilterOpNames[ffoNotEqual], "<>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S(c.actual), QString::fromUtf8(c.expected));
}

TEST(BasicDecl, RegistryNamesAreUniqueAndInMemberOrder) {
    EXPECT_EQ(S(CRegistryKeyNames[rkFQ4Interface]), "FQ4 Interface");
    EXPECT_EQ(S(CRegistryKeyNames[rkExportWizard]), "ExportWizzard");
    EXPECT_EQ(S(CRegistryKeyNames[rkActuatedValve]), "ActuatedValve");
    EXPECT_EQ(S(CRegistryFieldNames[ofFQ4ProjectPath]), "FQ4 Project Path");
    EXPECT_EQ(S(CRegistryFieldNames[ofPreferredPipeClass]), "PreferredPipeClass");
    EXPECT_EQ(S(CRegistryFieldNames[ofEActFavorites]), "ActEFavorites");
    EXPECT_EQ(S(CRegistryFieldNames[ofHiddenInfoTemplates]), "HiddenInfoTemplates");

    // Two fields sharing a value name would overwrite each other's setting.
    QSet<QString> names;
    for (const char16_t* n : CRegistryFieldNames) {
        EXPECT_FALSE(S(n).isEmpty());
        names.insert(S(n));
    }
    EXPECT_EQ(names.size(), 158);
    EXPECT_NE(cRootKey, cRootKeyMachine);
}

TEST(BasicDecl, ConstantTables) {
    EXPECT_EQ(cHertz[hz500], 500);
    EXPECT_EQ(cHertz[hz8000], 8000);
    EXPECT_EQ(cfi.front(), 12.5L);
    EXPECT_EQ(cfi[17], 630.0L);
    EXPECT_EQ(cfi.back(), 20000.0L);
    for (std::size_t i = 0; i < cClearfi.size(); ++i) {
        EXPECT_TRUE(MathUtil::IsNAExact(cClearfi[i])) << i;
        EXPECT_EQ(cZerofi[i], 0.0L) << i;
    }
    EXPECT_EQ(cAGA8MaxValues[AGAPropan], 12.0L);
    EXPECT_EQ(cAGA8MaxValues[AGASauerstoff], 21.0L);
    EXPECT_EQ(cAGA8MaxValues[AGAArgon], 1.0L);
    EXPECT_EQ(S(C_FQTemplateExt[fqtExport]), "fqe_u8");
    EXPECT_EQ(S(C_FQTemplateExt[fqtFormula]), "fqform");
    EXPECT_EQ(S(C_FQTemplateExt[fqtCalc]), "");
    EXPECT_EQ(S(cProgNameAndVersion), "FLUVON 11");
    EXPECT_EQ(S(cExampleDirNameDe), "Examples/Deutsch/");
    EXPECT_TRUE(S(cHomePage).endsWith("/deutsch"));
    EXPECT_FALSE(S(cHomePage).contains("://"));
    // The update check's verdict comes over TLS only.
    EXPECT_TRUE(S(cVersionURL).startsWith("https://"));
    EXPECT_EQ(uWSConst::cWaterValues.M, 18.015257L);
    EXPECT_EQ(S(uWSConst::cAirValues.CasNo), "132259-10-0");
}

TEST(BasicDecl, ProtectionIPofNEMA) {
    const teProtectionClassIEC expected[] = {pciNA, pciNA, pci55, pci55, pci55, pci66,
                                             pci66, pci53, pci67, pci68, pciNA, pciNA,
                                             pciNA, pciNA, pci54, pci54, pci54};
    static_assert(std::size(expected) == cEnumCount<teProtectionClassNEMA>);
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(cProtectionIPofNEMA[teProtectionClassNEMA(i)], expected[i])
            << S(cProtectionClassNEMA[teProtectionClassNEMA(i)]).toStdString();
}

TEST(BasicDecl, EnumSets) {
    EXPECT_TRUE(cGlobeValves.Contains(vtAngle));
    EXPECT_FALSE(cGlobeValves.Contains(vtBall));
    EXPECT_TRUE(cBallValves.Contains(vtSleevedPlugValves));
    EXPECT_TRUE(cSetNoMixes.Contains(stLiqMixNist));
    EXPECT_FALSE(cSetNoMixes.Contains(stNISTmix));

    // The database folders lie beyond bit 63.
    int dbFields = 0;
    for (std::size_t i = 0; i < cEnumCount<teFQRegistryFields>; ++i)
        dbFields += cFQDBRegistryFields.Contains(teFQRegistryFields(i));
    EXPECT_EQ(dbFields, 11);
    EXPECT_FALSE(cFQDBRegistryFields.Contains(ofDefaultDB));
    EXPECT_TRUE(cFQDBRegistryFields.Contains(ofZetaDB));
    EXPECT_FALSE(cFQDBRegistryFields.Contains(ofOverflowDB));

    TInvisibleReason r;
    EXPECT_TRUE(r.IsEmpty());
    r.Include(irDisplayState);
    r.Include(irInvisible);
    EXPECT_EQ(r.Bits(), 0b101u);
    r.Exclude(irInvisible);
    EXPECT_EQ(r, TInvisibleReason({irDisplayState}));
    EXPECT_EQ(TInvisibleReason::FromBits(0b011), TInvisibleReason({irInvisible, irDetailLevel}));

    const TExportTemplateKinds a{etkText, etkHtml};
    const TExportTemplateKinds b{etkHtml, etkJson};
    EXPECT_EQ(a + b, TExportTemplateKinds({etkText, etkHtml, etkJson}));
    EXPECT_EQ(a - b, TExportTemplateKinds({etkText}));
    EXPECT_EQ(a * b, TExportTemplateKinds({etkHtml}));
}

TEST(BasicDecl, DoubleRectCornersAddressItsFields) {
    TDoubleRect r{1, 2, 3, 4};
    EXPECT_EQ(r.TopLeft(), (TDoublePoint{1, 2}));
    r.SetBottomRight({7, 8});
    EXPECT_EQ(r, (TDoubleRect{1, 2, 7, 8}));
}

TEST(BasicDecl, RaiseAbstractNamesClassAndMethod) {
    try {
        RaiseAbstract("TSuperCalcModule", "Calculate");
        FAIL() << "no exception";
    } catch (const EAbstractError& e) {
        EXPECT_EQ(e.Message(), "Abstract Error: TSuperCalcModule.Calculate");
    }
}

TEST(FQConst, StartValuesFollowTheLocale) {
    using namespace FQConst;
    const tPipeClass oldPipe = cPreferredPipeClass;
    const tPreferredStandard oldStd = cPreferredStandard;

    InitFromLocaleId(1033);
    EXPECT_EQ(cPreferredPipeClass, pcANSI);
    EXPECT_EQ(cPreferredStandard, psASME);
    for (uint32_t lcid : {0x0407u, 0x0809u, 0x040Cu}) {
        InitFromLocaleId(lcid);
        EXPECT_EQ(cPreferredPipeClass, pcEN1092) << lcid;
        EXPECT_EQ(cPreferredStandard, psISO) << lcid;
    }
    EXPECT_EQ(cExClass, ecDefault);
    EXPECT_EQ(cProtectionClass, pcDefault);

    cPreferredPipeClass = oldPipe;
    cPreferredStandard = oldStd;
}

TEST(FQConst, IsStandardPipeClass) {
    EXPECT_FALSE(FQConst::IsStandardPipeClass(pcUnknown));
    for (tPipeClass c : {pcDIN, pcANSI, pcEN1092})
        EXPECT_TRUE(FQConst::IsStandardPipeClass(c));
}

TEST(FQExceptions, InternalErrorWithoutComponent) {
    EXPECT_EQ(EFQInternal(nullptr, "x").Message(), "Interner Fehler: x");
}

TEST(SpecialChar, HTMLEntities) {
    using SpecialChar::HTMLsc;
    EXPECT_EQ(S(HTMLsc.front()[0]), "&amp;");
    EXPECT_EQ(S(HTMLsc.front()[1]), "&");
    EXPECT_EQ(S(HTMLsc.back()[0]), "&#916;");
    EXPECT_EQ(S(HTMLsc.back()[1]), "{Delta}");
    QHash<QString, QString> chars;
    for (std::size_t i = 0; i + 1 < HTMLsc.size(); ++i) {
        const QString entity = S(HTMLsc[i][0]);
        const QString ch = S(HTMLsc[i][1]);
        chars.insert(entity, ch);
        EXPECT_TRUE(entity.startsWith('&') && entity.endsWith(';')) << entity.toStdString();
        ASSERT_EQ(ch.size(), 1) << entity.toStdString();
        EXPECT_LE(ch[0].unicode(), 0xFF) << entity.toStdString();
    }
    EXPECT_EQ(chars.size(), 100);
    EXPECT_EQ(chars.value("&brvbar;"), "|");
    EXPECT_EQ(chars.value("&nbsp;"), QString(QChar(0xA0)));
    EXPECT_EQ(chars.value("&aElig;"), QString::fromUtf8("æ"));
    EXPECT_EQ(chars.value("&Otilde;"), QString::fromUtf8("Õ"));
    EXPECT_EQ(chars.value("&yuml;"), QString::fromUtf8("ÿ"));
}

TEST(SpecialChar, GreekNamesAndValveTexts) {
    using SpecialChar::AsciiGreek;
    QSet<QString> letters;
    for (const auto& p : AsciiGreek)
        letters.insert(S(p[0]));
    EXPECT_EQ(letters.size(), 54);
    EXPECT_EQ(S(AsciiGreek.front()[1]), "alpha");
    EXPECT_EQ(S(AsciiGreek[24 + 23][1]), "Omega");
    EXPECT_EQ(S(AsciiGreek.back()[0]), QString::fromUtf8("ϕ"));
    EXPECT_EQ(S(AsciiGreek.back()[1]), "phi");

    EXPECT_EQ(S(SpecialChar::DNVText[4 * 3 + 1]), "Ball valve");
    EXPECT_EQ(S(SpecialChar::DNVText[4 * 7 + 0]), QString::fromUtf8("Schrägsitzventil"));
    EXPECT_EQ(S(SpecialChar::DNVText.back()), QString::fromUtf8("Zawór membranowy"));
}

} // namespace
