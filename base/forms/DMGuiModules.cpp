#include "base/forms/DMGuiModules.h"

#include "base/forms/DMImages.h"
#include "base/forms/YRKProcs.h"

#include <QCoreApplication>
#include <QStringList>

#include <memory>

namespace DMGuiModules {

const char16_t* const cModulePictureNames[cModulePictureCount] = {
    u"00 Valves",
    u"01 FlowElement",
    u"02 RestrictionOrificePlate",
    u"03 SafetyValve",
    u"04 TankDepressurization",
    u"05 Pipe",
    u"06 Condensator",
    u"07 Sizing",
    u"08 WallThickness",
    u"09 Calculator",
    u"10 PressureLoss",
    u"11 PipeCompensation",
    u"12 HeatExchanger",
    u"13 PropertyCalc",
    u"14 SpanCalc",
    u"15 PessureSurge",
    u"16 Regression",
    u"17 PumpMotorOutput",
    u"18 ActuatorForces",
    u"19 ControlValve",
    u"20 SteamConverter",
    u"21 ControlValvesTwoPhase",
    u"22 MaterialCalc",
    u"23 Thermodynamic",
    u"24 RuptureDisks",
    u"25 Thermowells",
    u"26 Level",
    u"27 ActuatedValve",
    u"28 SteamCooler",
    u"29 Valves 2",
    u"0025 Favorite",
    u"0047 ListViewLargeIcons",
    u"0057 Settings",
    u"0818 FavoriteWhite",
    u"0022 Help",
    u"0023 Hint",
    u"0058 SettingsPrinter",
    u"0079 Home",
    u"0192 SupportMail",
    u"0097 Info",
};

const char16_t* const cFlagNames[cFlagCount] = {u"de", u"en", u"es", u"fr", u"it", u"nl",
                                                u"no", u"pl", u"ru", u"se", u"tw", u"zh"};

namespace {

constexpr int cStripSizes[] = {16, 24, 32, 48};

std::unique_ptr<TDataModuleModules> gDataModuleModules;

QStringList Names(const char16_t* const* Names, int Count) {
    QStringList list;
    for (int i = 0; i < Count; ++i)
        list << QString::fromUtf16(Names[i]);
    return list;
}

} // namespace

void AddFromStrips(TImageCollection& Target, const QString& Prefix, const QStringList& Names) {
    QList<QList<QImage>> strips;
    for (const int size : cStripSizes)
        strips << ImageCollection::CutStrip(DMImages::ResourceImage(Prefix + QString::number(size)),
                                            size, size);
    for (int i = 0; i < Names.size(); ++i) {
        TImageCollectionItem& item = Target.Add(Names[i]);
        for (const QList<QImage>& strip : strips)
            if (i < strip.size()) item.AddSourceImage(strip[i]);
    }
}

TDataModuleModules* DataModuleModules() {
    if (!gDataModuleModules && !YRKProcs::RunningInVCL())
        gDataModuleModules = std::make_unique<TDataModuleModules>();
    return gDataModuleModules.get();
}

} // namespace DMGuiModules

using namespace DMGuiModules;

TDataModuleModules::TDataModuleModules() {
    AddFromStrips(FImageCollectionModules, QStringLiteral("CM"),
                  Names(cModulePictureNames, cModulePictureCount));
    AddFromStrips(FImageCollectionFlags, QStringLiteral("FLAGS"), Names(cFlagNames, cFlagCount));
    CopyFlagsToCollection(FImageCollectionModules);
}

void TDataModuleModules::CopyFlagsToCollection(TImageCollection& Target) const {
    // Target may be this module's own flag collection: count before adding.
    const int count = FImageCollectionFlags.Count();
    for (int i = 0; i < count; ++i)
        Target.AddCopy(*FImageCollectionFlags.Item(i));
}

