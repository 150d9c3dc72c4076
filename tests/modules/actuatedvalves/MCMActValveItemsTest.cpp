// The actuated-valve main module: its items in the published order with
// their classes and texts, and its reactions to changes between
// calculations (mains type and voltage, fail-safe captions, the unit of the
// correction settings).
#include "modules/actuatedvalves/MCMActValve.h"

#include "ActValveTestDocument.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/uODCF.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct MCMActValve : TActValveFixture, ::testing::Test {
    TMCMActValve* m = Document->Main();
};

// The names of the module's own items in the order they were registered.
QStringList OwnItemNames(const TMCMActValve& Module) {
    QStringList names;
    bool own = false;
    for (const TCalcItem* item : Module.GetCalcItemsUnsorted()) {
        own = own || item->Name() == QLatin1String("VManufacturer");
        if (own) names << item->Name();
    }
    return names;
}

TEST_F(MCMActValve, ItemsFollowThePublishedOrder) {
    // The order calculation files and the parameter list rely on.
    const QStringList expected =
        QStringLiteral(
            "VManufacturer VSeries VPN VSize SeatMaterial AddDescription VStemMaterial VdpMin "
            "VdpMax "
            "VtMin VtMax Vdp MAST MaxFlangeTorque VFlange BTOnet BTObanet BTCbanet RTOnet ETOnet "
            "BTCnet RTCnet ETCnet ETCbanet ETObanet BTOssf BTObassf BTCbassf RTOssf ETOssf BTCssf "
            "RTCssf ETCssf ETCbassf ETObassf BTO BTOba BTCba RTO ETO BTC RTC ETC ETCba ETOba SSF "
            "FailSafe DAFailSafe AManufacturer ASeries EAManufacturer EASeries AModel EAModel "
            "EAModelName AFlange AType ScotchYokeType DesDriveMedium DesActing DesDutyClass "
            "DesEActuatorType DesCurrentType DesCurrentFrequency DesEFailSafe ExClassType "
            "DesExClassNEC505IEC DesExClassNEC500 DesExClassTemp ProtectionClassType "
            "DesProtectionClassNema DesProtectionClassIEC DesCorrosionClass DesSIL "
            "DesOperatingTime "
            "MinOpT50 MaxOpT50 MinOpT60 MaxOpT60 DesOutputSpeed Voltage SelfLocking "
            "ConsiderStallTorque Acting ADriveMedium pMinAirSupply pMaxAirSupply "
            "pMinActuatorSupply "
            "pMaxActuatorSupply STS STR STRba STRbaEnd STE ATS ATR ATRba ATRbaEnd ATE ATSmax "
            "ATRmax "
            "ATEmax STSmax STRmax STEmax STSReq STRReq STRbaReq STRbaEndReq STEReq ATSReq ATRReq "
            "ATRbaReq ATRbaEndReq ATEReq AtMin AtMax p0ATS p0ATR p0ATE mATS mATR mATE p0ATS2 "
            "p0ATR2 "
            "p0ATE2 mATS2 mATR2 mATE2 MaxAirTorque Theta ThetaEnd ETorqueMin ETorqueMax ETorqueRun "
            "ETorqueStall ETorquePreSet EACurrentType EAFlange EAExGroupIEC EAExGroupNEC EAWeight "
            "EAMinVolt EAMaxVolt EAtMin EAtMax EAEngineSpeed EANomPower EANomCurrent EAMaxCurrent "
            "EAStartUpCurrent EACosPhi EAHandWheelD EAHandWheelTurns EAMaxCylShaft EAMaxSqShaft "
            "EAMaxTwoFlatShaft EAOperatingTimeMin EAOperatingTimeMax EAOutputSpeedMin "
            "EAOutputSpeedMax EAMotorModel EAType EADuty EAFailSafe EACorrosion EAIECprotection "
            "EANEMAprotection EAExTempClass EASIL UseODCCorrection ODC_NonCleanService "
            "ODC_NonLubricating ODC_StickingService ODC_Slurries ODC_Lubricating "
            "ODC_Chrystallizing "
            "LongStandStillTime t1Min t1Max ODCF_LongStandStill ODCF_NonCleanService "
            "ODCF_NonLubricating ODCF_StickingService ODCF_Slurries ODCF_Lubricating "
            "ODCF_Chrystallizing ODCF_Temperature CF_BTO CF_RTO CF_ETO CF_BTC CF_RTC CF_ETC "
            "MarginSTS MarginSTR MarginSTRba MarginSTRbaEnd MarginSTE MarginATS MarginATR "
            "MarginATRba MarginATRbaEnd MarginATE MarginMAST MarginFL MarginMACT ShowDataSheet "
            "Service PIDiagram LineNumber PurchaseOrder Remarks EnvironmentalConditions "
            "EnvironmentalConditions2 TightnessClass Medium StatePhase VType VDesign MKMaterial "
            "ADriveMediumQuality Springs MKStemOrientation tAmbientMin tAmbientMax TravelTimeOpen "
            "TravelTimeClose ResponseTimeOpen ResponseTimeClose AppAirSupplyPressureMin "
            "AppAirSupplyPressureMax MassFlowRate VolumeFlowRate Density DesignPressure MKMAST "
            "Area "
            "AirVolumeOpen AirVolumeClose MAWP AWeight VDirection VPortType SeatDesign "
            "SeatingMethod "
            "ButterflyDetails BallDetails StemDimensionsProvided MKDocumented")
            .split(QLatin1Char(' '));
    ASSERT_EQ(expected.size(), 250);
    EXPECT_EQ(OwnItemNames(*m), expected);
}

TEST_F(MCMActValve, ItemsHaveTheirClassesQuantitiesAndTexts) {
    const struct {
        const char* Name;
        const char* Class;
        TQuantity Quantity;
        const char16_t* Caption;
        const char16_t* Short;
    } rows[] = {
        {"Vdp", "TModifyParameter", qPressureDropBar, u"Max. Differenzdruck (geschlossen)", u"dp"},
        {"SSF", "TODCFInputParameter", qNoUnitPositive, u"Sicherheitsfaktor (Auslegung)", u"SSF"},
        {"BTObassf", "TModifyParameter", qTorque, u"Moment BTO am Losbrechwinkel", u"SSF*BTO"},
        {"BTObanet", "TModifyParameter", qTorque, u"Moment BTO am Losbrechwinkel", u"BTO,ba"},
        {"ETOba", "TModifyParameter", qTorque, u"Moment ETO am Losbrechwinkel", u"ETO,ba"},
        {"STRbaEndReq", "TModifyParameter", qTorque, u"Federdrehmoment Lauf (θ,ETO)", u"STR,θC"},
        {"LongStandStillTime", "TInputParameter", qTimeMon, u"Lange Stillstandszeit", u""},
        {"Area", "TModifyParameter", qAreaQCM, u"Groesse", u""},
        {"MarginMACT", "TOutputParameter", qPortion, u"MarginMACT", u""},
        {"CF_ETC", "TOutputParameter", qNoUnit, u"CF_ETC", u""},
        {"Theta", "TInputParameter", qAngle, u"Losbrechwinkel (geschlossen)", u"θ,BTO"},
        {"MinOpT60", "TModifyParameter", qTime, u"Stellzeit", u"tmin 60"},
        {"SeatMaterial", "TActValveListSwitch", qNoUnit, u"Sitzmaterial", u""},
        {"AModel", "TActValveActuatorListSwitch", qNoUnit, u"Modell", u""},
        {"EAModelName", "TActValveEActuatorListSwitch", qNoUnit, u"Modell", u""},
        {"VStemMaterial", "TDataMultiSwitch", qNoUnit, u"Spindelwerkstoff", u""},
        {"EAExGroupNEC", "TDataListSwitch", qNoUnit, u"Explosionsgruppen NEC 500", u""},
        {"EAModel", "tCalcString", qNoUnit, u"Modell", u""},
        {"MKDocumented", "TCalcSwitch", qNoUnit, u"Festigkeit des Anbausatzes geprueft und dokumentiert",
         u""},
        {"ProtectionClassType", "TCalcListSwitch", qNoUnit, u"Gehaeuseschutzart", u""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TCalcItem* item = m->CalcItemByName(QLatin1String(row.Name));
        ASSERT_NE(item, nullptr);
        EXPECT_STREQ(item->metaObject()->className(), row.Class);
        if (auto* p = qobject_cast<TCalcParameter*>(item)) {
            EXPECT_EQ(p->GetCalcQuantity(), row.Quantity);
        }
        EXPECT_EQ(item->GetCaption(), QString::fromUtf16(row.Caption));
        EXPECT_EQ(item->GetShortCaption(), QString::fromUtf16(row.Short));
    }
}

TEST_F(MCMActValve, ValueListsAndOfferedEntries) {
    const struct {
        TCustomCalcMultiSwitch* Switch;
        int Count;
        int Index;
        const char16_t* Entry;
    } rows[] = {
        {m->VType(), 11, 10, u"Kuekenhahn"},
        {m->ButterflyDetails(), 9, 8, u"Zentrisch verstaerkt"},
        {m->DAFailSafe(), 4, 3, u"Blockiert"},
        {m->DesProtectionClassNema(), 17, 16, u"13"},
        {m->DesCorrosionClass(), 9, 1, u"C1 "},
        {m->EAIECprotection(), 13, 0, u" "},
        {m->MKStemOrientation(), 4, 2, u"Schraeg"},
        {m->DesExClassNEC500(), 10, 5, u"Mining"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Switch->Name().toStdString());
        EXPECT_EQ(row.Switch->GetValueCount(), row.Count);
        EXPECT_EQ(row.Switch->GetValueOfIndex(row.Index), QString::fromUtf16(row.Entry));
    }
    // The blank entry is not offered for the acting method and the drive medium.
    const TVisibleSwitchIndexes& acting = m->DesActing()->GetVisibleIndexes();
    EXPECT_FALSE(acting.Contains(0));
    EXPECT_TRUE(acting.Contains(1));
    EXPECT_TRUE(acting.Contains(2));
    EXPECT_EQ(m->DesActing()->GetNoOfVisibleIndexes(), 2);
    const TVisibleSwitchIndexes& drive = m->DesDriveMedium()->GetVisibleIndexes();
    EXPECT_FALSE(drive.Contains(0));
    EXPECT_EQ(m->DesDriveMedium()->GetNoOfVisibleIndexes(), 3);
}

TEST_F(MCMActValve, ElectricTorquesCanBeOverruledAndShowTheirShortCaptions) {
    EXPECT_TRUE(m->ETorqueRun()->GetCanBeOverruled());
    EXPECT_TRUE(m->ETorqueStall()->GetCanBeOverruled());
    EXPECT_FALSE(m->ETorqueMin()->GetCanBeOverruled());
    const QStringList shorts{m->ETorqueMin()->GetShortCaption(), m->ETorqueMax()->GetShortCaption(),
                             m->ETorqueRun()->GetShortCaption(),
                             m->ETorqueStall()->GetShortCaption(),
                             m->ETorquePreSet()->GetShortCaption()};
    EXPECT_EQ(shorts, QStringList({"T,min", "T,max", "T,run", "T,st", "T,ps"}));
}

TEST_F(MCMActValve, MainsTypeClearsAVoltageThatDoesNotFit) {
    const struct {
        int From;
        int To;
        Extended Volts;
        bool Cleared;
    } cases[] = {
        {ctAC3, ctAC1, 400, true},  {ctAC3, ctAC1, 230, false}, {ctAC3, ctAC1, 300, false},
        {ctAC3, ctDC, 230, true},   {ctAC3, ctDC, 100, false},  {ctAC1, ctAC3, 110, true},
        {ctAC1, ctAC3, 400, false}, {ctAC1, ctAC3, 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.From << "->" << c.To << " " << double(c.Volts));
        m->DesCurrentType()->SetSwitchStatus(c.From);
        m->Voltage()->SetValue(c.Volts);
        m->DesCurrentType()->SetSwitchStatus(c.To);
        if (c.Cleared) {
            EXPECT_TRUE(MathUtil::IsNA(m->Voltage()->GetValue()));
            EXPECT_TRUE(m->Voltage()->GetText().isEmpty());
        } else {
            EXPECT_EQ(double(m->Voltage()->GetValue()), double(c.Volts));
        }
    }
}

TEST_F(MCMActValve, FailSafeActionNamesTheSpringAndAirTorques) {
    const auto captions = [&] {
        return QStringList{m->STS()->GetCaption(),      m->STSReq()->GetCaption(),
                           m->ATS()->GetCaption(),      m->STRba()->GetCaption(),
                           m->STRbaEnd()->GetCaption(), m->STRbaEndReq()->GetCaption(),
                           m->ATE()->GetCaption(),      m->ATRbaEndReq()->GetCaption()};
    };
    m->FailSafe()->SetSwitchStatus(fsDALeft);
    EXPECT_EQ(captions(),
              QStringList({"Luft schliesst, Anfang", "Luft schliesst, Anfang", "Luft oeffnet, Anfang",
                           "Luft schliesst, Lauf (θ,BTO)", "Luft schliesst, Lauf (θ,ETO)",
                           "Luft schliesst, Lauf (θ,ETO)", "Luft oeffnet, Ende", "Luft oeffnet, Lauf (θ,ETO)"}));
    m->FailSafe()->SetSwitchStatus(fsDARight);
    EXPECT_EQ(captions(),
              QStringList({"Luft oeffnet, Anfang", "Luft oeffnet, Anfang", "Luft schliesst, Anfang",
                           "Luft oeffnet, Lauf (θ,BTO)", "Luft oeffnet, Lauf (θ,ETO)",
                           "Luft oeffnet, Lauf (θ,ETO)", "Luft schliesst, Ende", "Luft schliesst, Lauf (θ,ETO)"}));
    m->FailSafe()->SetSwitchStatus(fsFC);
    EXPECT_EQ(captions(), QStringList({"Federdrehmoment Anfang", "Federdrehmoment Anfang",
                                       "Luftdrehmoment Anfang", "Federdrehmoment Lauf (θ,BTO)",
                                       "Federdrehmoment Lauf (θ,ETO)", "Federdrehmoment Lauf (θ,ETO)",
                                       "Luftdrehmoment Ende", "Luftdrehmoment Lauf (θ,ETO)"}));
}

TEST_F(MCMActValve, OperatingTemperatureHandsItsUnitToTheCorrectionSettings) {
    TODCFSettings* settings = m->SSF()->GetODCFDescription();
    const int32_t other = settings->TempUnitNo() == 0 ? 1 : 0;
    m->t1Min()->SetCalcUnitNo(other);
    settings->SetTempUnitNo(-1);
    m->t1Min()->SetValue(80);
    EXPECT_EQ(settings->TempUnitNo(), m->t1Min()->GetRootUnitNo());
    EXPECT_EQ(settings->TempUnitNo(), other);
}

} // namespace
