/*
 * Holds texts and settings shared across the program: caption tables indexed by enumerations, a
 * catalogue of keyed resource texts, a few global switches and a digit count kept per thread. The
 * table texts pass through consteval helpers, which compare their number with the enumeration at
 * build time. The resource texts are separate constant objects whose addresses are gathered in one
 * list and handed out by Catalogue(). Both groups often carry the same German wording, but as
 * separate literals, so a change in one does not reach the other. Only the digit count and the
 * switches can change while the program runs.
 */
#include "base/declarations/BasicDecl.h"
#include "base/declarations/BasicDeclSwitches.h"
#include "base/declarations/ThreadDigits.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"

#include <bit>

namespace BasicDecl {

// Per thread, so a background calculation never changes the precision of
// another thread's calculation. In the static thread storage (the library is
// loaded with the program): the engines ask it on every comparison of a value
// worked out again, and the general model costs a call each time.
[[gnu::tls_model("initial-exec")]] constinit thread_local uint8_t CCDigits = 11;

namespace {

// Builds a text array indexed by E; the count of texts must equal the member count.
template <typename E, std::size_t N>
consteval TCaptions<E> MakeCaptions(const char16_t* const (&texts)[N]) {
    // N is deduced from the braced list at the call. cPipeClassText, for instance, hands over four
    // texts, so tPipeClass must have four members. Only the number is compared: two texts in
    // swapped places still compile and then label the wrong members, so each list has to follow
    // the order of its enumeration.
    static_assert(N == cEnumCount<E>, "one caption per member");
    // Starts from a fully initialised object with null pointers, so no entry is ever indeterminate
    // during the compile-time evaluation. The loop then puts one text into the slot of each
    // member, in list order.
    TCaptions<E> result{};
    for (std::size_t i = 0; i < N; ++i)
        result.Items[i] = texts[i];
    // Only pointers travel into the result. They refer to string literals, which live as long as
    // the program, so the tables own no memory and may be read at any time, also during shutdown.
    return result;
}

// Builds the smaller tables that have three texts although tPipeClass has four members. The length
// three is fixed in the signature and not deduced, so there is no count check as in MakeCaptions.
// A longer list does not compile, but a shorter one would leave its last pointers null, so pass
// all three texts.
consteval TPipeClassCaptions MakePipeClassCaptions(const char16_t* const (&texts)[3]) {
    return TPipeClassCaptions{{texts[0], texts[1], texts[2]}};
}

// The undefined value as a constant, so that cClearfi is ready before any
// start-up code of other units reads it.
consteval Extended ConstNA() {
    // The array has the full storage size of Extended, because bit_cast accepts only a source and
    // a target of equal size. The bytes start at zero, so storage beyond the copied pattern has a
    // defined value.
    std::array<uint8_t, sizeof(Extended)> bytes{};
    // The bound is the size of the pattern and not that of Extended, which may be larger. With a
    // pattern of 10 bytes and a type of 16, for example, bytes 10 to 15 would stay zero. A pattern
    // longer than the type would index past the array, which is an error in constant evaluation
    // and so stops the build.
    for (std::size_t i = 0; i < sizeof MathUtil::cNABytes; ++i)
        bytes[i] = MathUtil::cNABytes[i];
    // Takes over the bytes as they are, without a numeric conversion, so the exact bit pattern of
    // MathUtil::cNABytes survives. An ordinary assignment from another number type could not
    // promise that for a special value.
    return std::bit_cast<Extended>(bytes);
}

// Fills a whole band with the undefined value from ConstNA. The loop runs over the band itself, so
// the function needs no change when tTerzBand gets more or fewer elements.
consteval tTerzBand MakeClearfi() {
    tTerzBand result{};
    for (Extended& v : result)
        v = ConstNA();
    return result;
}
} // namespace

// Reads the copy that belongs to the calling thread. A thread that has not called SetCDigits gets
// the initial 11, whatever other threads have set, because a new thread does not inherit the value
// of the thread that started it.
uint8_t cDigits() { return CCDigits; }

// Changes the count for the calling thread only, so a worker has to call this itself before it
// calculates. Only the low eight bits are kept and there is no range check: 11 stays 11, 256
// becomes 0, 300 becomes 44 and -1 becomes 255.
void SetCDigits(int32_t value) { CCDigits = static_cast<uint8_t>(value & 0xFF); }

// Unlike CCDigits this is one variable for the whole process, so a new value affects the
// calculations of all threads that read it.
uint8_t CExpStep = 3;
// Starts switched off, and AutoSaveFolder below starts empty. Code that turns this on therefore
// has no folder in place unless it sets one as well.
bool DoAutoSave = false;
// Not a constant in spite of the prefix. This flag and cExportEnabled start as true and can be
// changed at run time, and a change applies to the process and not just to the calling thread.
bool cPrintEnabled = true;
bool cExportEnabled = true;
// Empty until some code assigns it. Test for the empty text before building a path from it,
// because an empty folder joined with a file name gives a relative path.
QString AutoSaveFolder;

// Serves as the body of a method that has no implementation of its own at that level. It always
// leaves by the exception, so code after a call is not reached. With TBase and Calc as arguments
// the message reads "Abstract Error: TBase.Calc".
void RaiseAbstract(const QString& className, const QString& methodName) {
    throw EAbstractError(QStringLiteral("Abstract Error: ") + className + QLatin1Char('.') +
                         methodName);
}

// constinit makes the compiler reject this line if the value could not be computed at build time.
// Start-up code in another unit can therefore read the band at once and never finds zeros, which
// would look like real numbers instead of undefined ones.
constinit const tTerzBand cClearfi = MakeClearfi();

// Pins the number of registry fields. A new member of teFQRegistryFields needs this number raised
// and a text added at the same position in CRegistryFieldNames. The failing build is the reminder
// to look at both places.
static_assert(cEnumCount<teFQRegistryFields> == 158);

// clang-format off
const TEnumArray<TECalcKind, const char16_t*> C_RegClassName = MakeCaptions<TECalcKind>({
    u"ControlValves",
    u"OrificePlates",
    u"FlowMeters",
    u"PipeComp",
    u"PressureLoss",
    u"PressureSurge",
    u"Sizing",
    u"SpanCalc",
    u"WallThickness",
    u"SafetyValves",
    u"Depressure",
    u"HeatExchanger",
    u"Substances",
    u"Regression",
    u"Condenser",
    u"PumpMotor",
    u"Antriebskraefte",
    u"SteamConverter",
    u"ControlsValvesTwoPhase",
    u"Materials",
    u"PropertyCalculation",
    u"RuptureDiscs",
    u"Thermowells",
    u"Level",
    u"ActuatedValve",
    u"SteamCooler",
    u"OverflowValve",
    u"WaterAndSteam",
    u"ProConst",
});

// Sixteen names, one per registry key. They act as identifiers and not as captions, so they are
// English and their spelling counts, down to the blank in "FQ4 Interface" and the double z in
// "ExportWizzard". A changed text names a different key, and values stored under the old name are
// then not found.
const TEnumArray<teFQRegistryKeys, const char16_t*> CRegistryKeyNames = MakeCaptions<teFQRegistryKeys>({
    u"FQ4 Interface", u"Dialogs", u"Windows", u"QuantitySettings", u"MainOptions",
    u"LanguageSettings", u"HelpOptions", u"UpdateOptions", u"GraphicsOptions", u"HotLists",
    u"Favorites", u"FileFilter", u"ExportWizzard", u"FileMenu", u"Advanced", u"ActuatedValve",
});

// The comment behind each text names the enumeration member it belongs to, which is the only
// visible aid for keeping the order, since the compiler checks just the count of 158. The text
// cannot be derived from the member: ofLangCheck is stored as "CheckLanguageSupport" and
// ofWinPosPixels as "PixelsPerInch". Insert a new pair at the same place in both lists.
const TEnumArray<teFQRegistryFields, const char16_t*> CRegistryFieldNames = MakeCaptions<teFQRegistryFields>({
    u"FQ4 Project Path", // ofFQ4ProjectPath
    u"FQ4 Selected Project", // ofFQ4SelProject
    u"Initial Directory", // ofInitialDir
    u"Property History Names", // ofPropertyNames
    u"Property History Formulas", // ofPropertyFormulas
    u"Property History CasNo", // ofPropertyCasNo
    u"Property History Date", // ofPropertyDates
    u"Property History Count", // ofPropertyHistoryCount
    u"Property History Show Date", // ofPropertyShowDate
    u"Property History Show Search", // ofPropertyShowExt
    u"Property History Use Defaults", // ofPropertyUseDefaults
    u"Property History Names Level", // ofPropertyNamesLevel
    u"Property History Formulas Level", // ofPropertyFormulasLevel
    u"Property History CasNo Level", // ofPropertyCasNoLevel
    u"Property History Date Level", // ofPropertyDatesLevel
    u"Material History Names", // ofMaterialNames
    u"Material History DIN Nos", // ofMaterialDINNos
    u"Material History Date", // ofMaterialDates
    u"Material History Names Valve", // ofMaterialNamesValve
    u"Material History DIN Nos Valve", // ofMaterialDINNosValve
    u"Material History Date Valve", // ofMaterialDatesValve
    u"Material History Names Orifice", // ofMaterialNamesOrifice
    u"Material History DIN Nos Orifice", // ofMaterialDINNosOrifice
    u"Material History Date Orifice", // ofMaterialDatesOrifice
    u"Material History Names Thermowell", // ofMaterialNamesThermowell
    u"Material History DIN Nos Thermowell", // ofMaterialDINNosThermowell
    u"Material History Date Thermowell", // ofMaterialDatesThermowell
    u"Material History Count", // ofMaterialHistoryCount
    u"Material History Show Date", // ofMaterialShowDate
    u"AGA Concentration Show Date", // ofAGAShowDate
    u"AGA Concentration Show Details", // ofAGAShowDetails
    u"Ri Show Details", // ofRiShowDetails
    u"Ri Show Valve Data", // ofRiValveData
    u"Ri Show Map", // ofRiShowMap
    u"Ri Show Map In Window", // ofRiShowMapInWindow
    u"Control Valve Manufacturer", // ofCVManufacturer
    u"Control Valve Series", // ofCVSeries
    u"Control Valve Hide Empty Manufacturer", // ofCVFilterManufacturer
    u"Control Valve Favorites", // ofCVFavorites
    u"Control Valve Use Favorites", // ofCVOnlyFavorites
    u"Actuator Manufacturer", // ofActManufacturer
    u"Actuator Series", // ofActSeries
    u"Safety Valve Manufacturer", // ofSVManufacturer
    u"Safety Valve Series", // ofSVSeries
    u"Safety Valve Favorites", // ofSVFavorites
    u"Safety Valve Use Favorites", // ofSVOnlyFavorites
    u"Rupture Disc Manufacturer", // ofRDManufacturer
    u"Rupture Disc Series", // ofRDSeries
    u"Flowmeter Manufacturer", // ofFMManufacturer
    u"AV Actuator Manufacturer", // ofAVAManufacturer
    u"AV Actuator Model", // ofAVAModel
    u"AV E-Actuator Manufacturer", // ofAVEAManufacturer
    u"AV E-Actuator Model", // ofAVEAModel
    u"Complete View", // ofCompleteView
    u"Show Messages", // ofShowMessages
    u"Show ToolBar", // ofShowToolBar
    u"Show ToolCaptions", // ofShowToolCaptions
    u"Show TreeView", // ofShowTreeView
    u"Show Help", // ofShowHelp
    u"Show MessageToolBar", // ofShowMessageTool
    u"Resize Op Table", // ofResizeOpTable
    u"Resize Stage Table", // ofResizeStageTable
    u"TreeView Width", // ofTreeViewWidth
    u"Message Height", // ofMessageHeight
    u"Detail Settings", // ofDetailSettings
    u"CalcBox Width", // ofCalcBoxWidth
    u"CoolBand Breaks", // ofCoolBreaks
    u"ActivePageIndex", // ofActivePageIndex
    u"ActiveHelpPage", // ofActiveHelpPage
    u"PreferredStandard", // ofPreferredStandard
    u"PreferredPipeClass", // ofPreferredPipeClass
    u"DefaultAddDataScheme", // ofAddDataScheme
    u"UnitScheme", // ofUnitScheme
    u"SigniScheme", // ofSigniScheme
    u"FlowElementDefScheme", // ofFlowElementDefScheme
    u"Flags", // ofWinPosFlags
    u"ShowCmd", // ofWinPosShowCmd
    u"MinMaxPos", // ofWinPosMinMaxPos
    u"NormPos", // ofWinPosNormPos
    u"PixelsPerInch", // ofWinPosPixels
    u"DefaultDBPath", // ofDefaultDB
    u"PropertiesDBPath", // ofPropertiesDB
    u"MaterialsDBPath", // ofMaterialsDB
    u"ControlValvesDBPath", // ofControlValvesDB
    u"SafetyValvesDBPath", // ofSafetyValvesDB
    u"PumpMotorDBPath", // ofPumpMotorDB
    u"FlowMeterDBPath", // ofFlowMeterDB
    u"ZetaValuesDBPath", // ofZetaDB
    u"RuptureDiscDBPath", // ofRuptureDiscDB
    u"AVValvesDBPath", // ofAVValvesDB
    u"AVActuatorsDBPath", // ofAVActuatorsDB
    u"AVEActuatorsDBPath", // ofAVEActuatorsDB
    u"OverflowDBPath", // ofOverflowDB
    u"WUTDBPath", // ofWUTDB
    u"PublicTemplatePath", // ofTemplatePath
    u"SQLDBPath", // ofSQLDBPath
    u"ShowRecentItemsFirst", // ofMenuShowRecentItemsFirst
    u"StartLanguageNo", // ofStartLangNo
    u"StartLanguageMode", // ofStartLangMode
    u"DataBaseLanguageNo", // ofStartDBLangNo
    u"CheckLanguageSupport", // ofLangCheck
    u"Locale", // ofLocale
    u"UseWindowsLocale", // ofUseWindowsLocale
    u"StartLangISO", // ofStartLangISO
    u"StartDBLangISO", // ofStartDBLangISO
    u"CheckInterval", // ofCheckInterval
    u"LastRequest", // ofLastRequest
    u"Check Program Update", // ofCheckProgramUpdates
    u"Check Database Update", // ofCheckDatabaseUpdates
    u"NoOfCurves", // ofNoOfCurves
    u"NoOfPoints", // ofNoOfPoints
    u"MainDiagram", // ofMainDiagram
    u"SubDiagram", // ofSubDiagram
    u"PageOrder", // ofPageOrder
    u"InfoTemplatePath", // ofInfoTemplatePath
    u"BorderStyle", // ofBorderStyle
    u"ShowInfoImage", // ofShowInfoImage
    u"InfoImagePath", // ofInfoImagePath
    u"ExamplePath", // ofExamplePath
    u"RefPropPath", // ofRefPropPath
    u"AppDataPath", // ofAppDataPath
    u"CHMHelpPath", // ofCHMHelpPath
    u"AllowDatabaseUpdate", // ofAllowDatabaseUpdate
    u"FTPHost", // ofFTPHost
    u"Timeout", // ofTimeout
    u"ODCTempUnitNo", // ofODCTempUnitNo
    u"ODCLSS1UnitNo", // ofODCLSS1UnitNo
    u"ODCLSS2UnitNo", // ofODCLSS2UnitNo
    u"ODCFluidMethod", // ofODCFluidMethod
    u"ODCCombinedMethod", // ofODCCombinedMethod
    u"LongStandStillThreshold", // ofLongStandStillThreshold
    u"LongStandStillValue", // ofLongStandStillValue
    u"NonCleanServiceValue", // ofNonCleanServiceValue
    u"NonLubricatingValue", // ofNonLubricatingValue
    u"StickingServiceValue", // ofStickingServiceValue
    u"SlurriesValue", // ofSlurriesValue
    u"MinTemperatureThreshold", // ofMinTemperatureThreshold
    u"MinTemperatureValue", // ofMinTemperatureValue
    u"MaxTemperatureThreshold", // ofMaxTemperatureThreshold
    u"MaxTemperatureValue", // ofMaxTemperatureValue
    u"LubricatingValue", // ofLubricatingValue
    u"ChrystallizingValue", // ofChrystallizingValue
    u"LongStandStillThreshold2", // ofLongStandStillThreshold2
    u"LongStandStillValue2", // ofLongStandStillValue2
    u"Dynamic Scale", // ofDynamicScale
    u"Use Inverted Axis", // ofUseInvertedAxis
    u"Use RP Style", // ofUseRPStyle
    u"Always Show Flange", // ofAlwaysShowFlange
    u"ActFavorites", // ofActFavorites
    u"ActEFavorites", // ofEActFavorites
    u"ActShowFavorites", // ofActOnlyFavorites
    u"ActCombinedView", // ofActCombinedView
    u"ActViewMargins", // ofActViewMargins
    u"ActValveFavorites", // ofActValveFavorites
    u"ActValveShowFavorites", // ofActValveOnlyFavorites
    u"ActConsiderApp", // ofActConsiderApp
    u"ModuleFavorites", // ofModules
    u"HiddenInfoTemplates", // ofHiddenInfoTemplates
});

// The first entry is an empty text, so index 0 shows nothing, and DIN, ANSI and EN follow at 1, 2
// and 3. cPreferredPipeClassText has the same order but says "Default" at 0. Choose the table by
// whether the first member means no class or the default setting.
const TCaptions<tPipeClass> cPipeClassText = MakeCaptions<tPipeClass>({
    u"", u"DIN (veraltet)", u"ANSI", u"EN (metrisch)"
});
// Indexed by tExClass, which is not the same type as teExClassType used by cExClassType below. The
// wording differs too, "IEC/NEC 505" here and "NEC 505 / IEC" there, so texts from the two tables
// must not be compared with each other.
const TCaptions<tExClass> cExClassText = MakeCaptions<tExClass>({u"", u"IEC/NEC 505", u"NEC 500"});
// Three texts for the classes DIN, ANSI and EN, without a slot for the empty first entry of
// cPipeClassText. DIN and EN sizes are both called DN, while ANSI uses NPS, which is why the first
// and last texts agree.
const TPipeClassCaptions cDNShortCaption = MakePipeClassCaptions({u"DN", u"NPS", u"DN"});
// Same pattern as cDNShortCaption with the number 1 added, for forms that show two sizes side by
// side. The number is part of the text, so nothing has to be appended, and cDNShortCaption2 is the
// counterpart for the second size.
const TPipeClassCaptions cDNShortCaption1 = MakePipeClassCaptions({u"DN1", u"NPS1", u"DN1"});
const TPipeClassCaptions cDNShortCaption2 = MakePipeClassCaptions({u"DN2", u"NPS2", u"DN2"});
// For the ANSI class this gives the schedule, "SCH", where the other two classes have a nominal
// pressure. cPNVShortCaption differs in this middle entry alone and says "class" instead.
const TPipeClassCaptions cPNShortCaption = MakePipeClassCaptions({u"PN", u"SCH", u"PN"});
const TPipeClassCaptions cPNVShortCaption = MakePipeClassCaptions({u"PN", u"class", u"PN"});
// Long form of cPNShortCaption: "Nenndruckstufe" stands for PN and "Schedule" for SCH. Keep the
// two tables in step, since they describe the same entry in two lengths.
const TPipeClassCaptions cPNCaption = MakePipeClassCaptions({
    u"Nenndruckstufe", u"Schedule", u"Nenndruckstufe"
});
// Index 0 says "Default", so it stands for no choice of its own, and ISO and ASME follow at 1 and
// 2. The number of a stored choice is therefore one higher than its place among the real
// standards.
const TCaptions<tPreferredStandard> cPreferredStandardText = MakeCaptions<tPreferredStandard>({
    u"Default", u"ISO", u"ASME"
});
// Repeats cPipeClassText except for index 0, where "Default" replaces the empty text. The class
// names are separate literals here, so a renamed class has to be changed in both tables.
const TCaptions<tPipeClass> cPreferredPipeClassText = MakeCaptions<tPipeClass>({
    u"Default", u"DIN (veraltet)", u"ANSI", u"EN (metrisch)"
});
// Repeats cExClassText with "Default" at index 0 instead of the empty text, in the same way as the
// two pipe class tables relate to each other.
const TCaptions<tExClass> cPreferredExClassText = MakeCaptions<tExClass>({
    u"Default", u"IEC/NEC 505", u"NEC 500"
});
// The order is invisible, high, low, so the index does not rise with the amount of detail. A test
// for a certain level has to compare with the member and not use less than or greater than.
const TCaptions<TEDetailLevel> cDetailLevel = MakeCaptions<TEDetailLevel>({
    u"Invisible", u"High", u"Low"
});
// The bracketed part separates the two mixed cases: liquid with a share of its own vapour is one
// substance, liquid with gas is two. CPhase makes the same distinction at its indexes 4 and 5, but
// in other words.
const TCaptions<TEFluidState> cFluidState = MakeCaptions<TEFluidState>({
    u"Einphasig", u"Fluessigkeit mit Dampfanteil (Ein Stoff)",
    u"Fluessigkeit mit Gas (Zwei Stoffe)"
});
// The first two entries are the names of correlations for two-phase pressure loss and are not
// translated. The third names the homogeneous model.
const TCaptions<TEdp2PhaseMethod> cdp2PhaseMethod = MakeCaptions<TEdp2PhaseMethod>({
    u"Friedel", u"Mueller-Steinhagen-Heck", u"Homogen"
});
// The empty text stands last, at index 6, and not first as in most neighbouring tables. Index 0 is
// therefore a real phase, liquid, and a variable that was merely zeroed reads as liquid and not as
// unknown.
const TCaptions<TEPhase> CPhase = MakeCaptions<TEPhase>({
    u"Fluessig", u"Dampffoermig", u"Gasfoermig", u"Gasfoermig (Betriebsbedingungen)",
    u"Zweiphasig (Fluessig/Dampf)", u"Zweiphasig (Fluessig/Gas)", u""
});
// Index 0 is "nein" and index 1 is "ja", the same order as false and true. The three-valued tables
// cLowNoise and cAntiCav put a dash first, so there "ja" is at index 2.
const TCaptions<TENoYes> CNoYes = MakeCaptions<TENoYes>({u"nein", u"ja"});
// Index 0 is a single blank and not an empty text, so a test for emptiness alone does not
// recognise it. From 1 to 5 the number written in the text equals the index. Keep that when an
// entry is added, because the number is typed by hand.
const TCaptions<teRange> cRange = MakeCaptions<teRange>({
    u" ", u"1: Fluessig", u"2: Dampffoermig", u"3: Dampffoermig (β > βL)", u"4: Gesaettigt",
    u"5: Dampffoermig (heiss)"
});
// Thirteen pairs of temperature and pressure, with the user-defined one at index 2 in the middle.
// They are not sorted. Indexes 11 and 12 repeat 4 and 5 in other units: 59°F is 15°C, 14.696 psi
// is about 1013.25 mbar and 14.503 psi is about 1000 mbar. The texts are captions only, so the
// numbers used in a calculation do not come from here.
const TCaptions<teStandardConditions> cStandardConditions = MakeCaptions<teStandardConditions>({
    u"0°C, 1013.25 mbar", u"60°F, 14.696 psi", u"Benutzerdefiniert", u"0°C, 1000 mbar",
    u"15°C, 1013.25 mbar", u"15°C, 1000 mbar", u"20°C, 1013.25 mbar", u"20°C, 1000 mbar",
    u"25°C, 1013.25 mbar", u"25°C, 1000 mbar", u"60°F, 14.73 psi", u"59°F, 14.696 psi",
    u"59°F, 14.503 psi"
});
// Index 0 is a blank for the case without a known phase. It must not be mixed up with
// cSaturatedPhase, which has no such entry and starts with liquid at index 0, so the same number
// means different phases in the two tables.
const TCaptions<teCalculatedPhase> cCalculatedPhase = MakeCaptions<teCalculatedPhase>({
    u" ", u"Fluessig", u"Dampffoermig", u"Gasfoermig", u"Gesaettigt", u"Fest", u"Ueberkritisch",
    u"Zweiphasig"
});
// Gas and vapour share one entry here, whereas cCalculatedPhase keeps them apart at its indexes 2
// and 3.
const TCaptions<teSaturatedPhase> cSaturatedPhase = MakeCaptions<teSaturatedPhase>({
    u"Fluessig", u"Gas-/Dampffoermig", u"Zweiphasig"
});
// The long names of the two bore types. cOPBoreTypeText10 has the same index order with other
// wording: the second type is called a long sharp-edged orifice here and a cylindrical bore there.
const TCaptions<tOPBoreType> cOPBoreTypeText = MakeCaptions<tOPBoreType>({
    u"Duenne Blende (45° Auslaufschraege)", u"Lange Blende (Scharfkantig)"
});
const TCaptions<tOPBoreType> cOPBoreTypeText10 = MakeCaptions<tOPBoreType>({
    u"45° Auslaufschraege", u"Zylindrische Bohrung"
});
// The four entries combine two questions. Indexes 0 and 1 refer to normal conditions, 2 and 3 to
// operating conditions, and within each pair dry comes before moist. Moist gas at operating
// conditions is thus 2 + 1 = 3.
const TCaptions<TEGasMedium> CGasMedium = MakeCaptions<TEGasMedium>({
    u"Gas, trocken (Normbedingungen)", u"Gas, feucht (Normbedingungen)",
    u"Gas, trocken (Betriebsbedingungen)", u"Gas, feucht (Betriebsbedingungen)"
});
// Operating conditions come first here, the reverse of CGasMedium, where normal conditions come
// first. An index must not be carried over from the gas table to this one.
const TCaptions<TELiqMedium> CLiqMedium = MakeCaptions<TELiqMedium>({
    u"Betriebsbedingungen", u"Normbedingungen"
});
const TCaptions<TEPulpeType> CPulpeType = MakeCaptions<TEPulpeType>({
    u"Gebleichter Zellstoff", u"TMP(thermomechanisch)", u"Altpapier/Recycled"
});
// The three absolute forms differ by what they are related to, which is given only in the
// brackets: FN moist, FN dry and F moist. Shortening these texts to "Absolut" would make them
// indistinguishable in a list.
const TCaptions<TEHumidityType> CHumidityType = MakeCaptions<TEHumidityType>({
    u"Relativ", u"Spezifisch", u"Absolut (FN,feucht)", u"Absolut (FN,trocken)",
    u"Absolut (F,feucht)"
});
// Symbols and not words, one for each way of entering the same property of a gas. The first
// contains a Greek letter and a capital N, so the display needs a font with Greek characters.
const TCaptions<TERhonRiM> CRhonRiM = MakeCaptions<TERhonRiM>({u"ϱN", u"R", u"M", u"Sg"});
// Dynamic viscosity is index 0 and kinematic index 1. The two are different quantities that are
// linked by the density, so a switch between them changes the meaning of the entered number and
// not just its label.
const TCaptions<TEViscosityType> CViscosityType = MakeCaptions<TEViscosityType>({
    u"Dynamisch", u"Kinematisch"
});
// Index 0 is empty for a state not yet worked out. The index is not a scale of severity: damage by
// cavitation stands at 7, while exceeding the manufacturer's limit slightly stands after it at 8.
// Code that needs the worse of two states cannot take the larger number.
const TCaptions<TECVFlowState> cCVFlowState = MakeCaptions<TECVFlowState>({
    u"", u"Unterkritisch*", u"Partielle Kavitation", u"Starke Kavitation", u"Maximale Kavitation",
    u"Flashing", u"Choked Flow!", u"Beschaedigung, Kavitation!",
    u"Kavitation > Herstellerempfehlung", u"Kavitation >> Herstellerempfehlung",
    u"Choked Flow, Rohrleitungsstress!"
});
// Built like cCVFlowState, with an empty text at index 0. The exclamation marks belong to the
// texts, so a caller that adds its own punctuation would double them.
const TCaptions<TECVFlowType> cCVFlowType = MakeCaptions<TECVFlowType>({
    u"", u"Turbulenter Durchfluss", u"Transitionaler Durchfluss", u"Laminarer Durchfluss!",
    u"Pfropfenbildung moeglich!", u"Beschaedigung, hohe Geschwindigkeit!"
});
// Index 0 is the entry through h and Δh, index 1 the one through x2. Go by this order and not by
// the order of the letters in the type name.
const TCaptions<TECVEnterXorH> cCVEnterXorH = MakeCaptions<TECVEnterXorH>({u"h,Δh", u"x2"});
// Here too the order in the table counts and not the one in the type name: N0 is index 0 and dH
// index 1.
const TCaptions<TECVEnterDhOrN0> cCVEnterDhOrN0 = MakeCaptions<TECVEnterDhOrN0>({u"N0", u"dH"});
// Against the closing direction comes first, with it second, and either direction last. A
// comparison of two valves must treat index 2 as matching both others and not as a third
// direction.
const TCaptions<teCvInwardFlow> cCVInwardFlow = MakeCaptions<teCvInwardFlow>({
    u"Gegen Schliessrichtung", u"In Schliessrichtung", u"Beliebig"
});
// Eleven valve types, with "Sonstige Ventile" at index 4 and not at the end. A loop over the real
// types must therefore skip 4 instead of stopping early. The globe types are spread over indexes
// 0, 7 and 8.
const TCaptions<teCVValveTypes> cCVValveTypes = MakeCaptions<teCVValveTypes>({
    u"Hubventil - Durchgang", u"Drehstellventil", u"Stellklappe", u"Kugelhahn",
    u"Sonstige Ventile", u"Gleitschieber", u"Axialventil", u"Hubventil - Schraegsitz",
    u"Hubventil - Eckventil", u"Membranventil", u"Kuekenhahn"
});
// Details for globe valves. This and the four following detail tables each belong to a type of
// their own and start with a blank at index 0, which means that no detail is given. A detail
// number has a meaning only together with the valve type, so change both together.
const TCaptions<teCVGlobeDetails> cCVGlobeDetails = MakeCaptions<teCVGlobeDetails>({
    u" ", u"Parabolkegel", u"V-Port-Kegel", u"Kaefiggarnitur", u"Lochkegel",
    u"Sitzgefuehrter Konturkegel", u"Mehrstufig, mehrkanalig"
});
const TCaptions<teCVAxialDetails> cCVAxialDetails = MakeCaptions<teCVAxialDetails>({
    u" ", u"Standardkegel", u"Schallarmer Kegel"
});
// Index 3 has the same text as index 3 in the ball valve table and index 2 in the axial table. The
// text alone therefore does not tell which kind of valve it came from.
const TCaptions<teCVRotaryDetails> cCVRotaryDetails = MakeCaptions<teCVRotaryDetails>({
    u" ", u"Exzentrischer Kugelhahn", u"Exzentrisches Drehkegelventil", u"Schallarmer Kegel"
});
// The opening angle is part of the caption for indexes 1, 2, 4 and 7, with 70, 70, 60 and 90
// degrees. The eccentric forms sit at 3, 5 and 6, so neither group is contiguous and range tests
// on the index do not work.
const TCaptions<teCVButterflyDetails> cCVButterflyDetails = MakeCaptions<teCVButterflyDetails>({
    u" ", u"Zentrisch durchschlagend 70°", u"Gerippte Scheibe 70°", u"Exzentrisch",
    u"Zentrisch durchschlagend 60°", u"Doppelt exzentrisch", u"Dreifach exzentrisch",
    u"Zentrisch durchschlagend 90°", u"Zentrisch verstaerkt"
});
// Index 1 is full bore and index 2 the segmented ball. The port type of an actuated valve,
// cavPortType, also says "Voller Durchgang" at 1, but belongs to another enumeration.
const TCaptions<teCVBallValveDetails> cCVBallValveDetails = MakeCaptions<teCVBallValveDetails>({
    u" ", u"Voller Durchgang", u"Segmentkugel", u"Schallarmer Kegel"
});
// The first four entries are editions of one standard from old to new. The last is the modified
// variant, so the highest index is not the newest edition.
const TCaptions<teCvViscosityNorm> cCvViscosityNorm = MakeCaptions<teCvViscosityNorm>({
    u"IEC 60534-2-1 (1978)", u"IEC 60534-2-1 (1994)", u"IEC 60534-2-1 (1998)",
    u"IEC 60534-2-1 (2011)", u"IEC 60534-2-1 (modifiziert)"
});
// The entries are not in order of age: the 1989 ISA standard stands at index 3 after the IEC
// edition of 2000 at 2. Look for the newest edition by member and not by the largest index.
const TCaptions<teCVNoiseNormGas> cCVNoiseNormGas = MakeCaptions<teCVNoiseNormGas>({
    u"VDMA 24422 (1979)", u"VDMA 24422 (1989)", u"IEC 60534-8-3 (2000)", u"ISA-75.17 (1989)",
    u"IEC 60534-8-3 (2010)"
});
// Here the four entries do run from old to new, from 1979 to 2015. The liquid and gas tables have
// no common order, so an index from cCVNoiseNormGas means another standard here.
const TCaptions<teCVNoiseNormLiquid> cCVNoiseNormLiquid = MakeCaptions<teCVNoiseNormLiquid>({
    u"VDMA 24422 (1979)", u"IEC 60534-8-4 (1994)", u"IEC 60534-8-4 (2005)", u"IEC 60534-8-4 (2015)"
});
// Indexes 0 to 3 are ideal curves, 4 is a purely measured one and 5 to 8 are measured curves with
// an ideal form in brackets. There is no fixed distance between the partners: 0 goes with 5 and 1
// with 6, but 2 goes with 8 and 3 with 7. Map them one by one.
const TCaptions<teCharacteristicType> cCharacteristicType = MakeCaptions<teCharacteristicType>({
    u"Gleichprozentig", u"Linear", u"Modifiziert", u"Auf/Zu", u"Messwerte", u"Messwerte (gl)",
    u"Messwerte (lin)", u"Messwerte (a/z)", u"Messwerte (mod.gl)"
});
// The simulation at index 1 is the variant with a graph. The text rsWirdNurBeiGrafikAktualisiert
// refers to it when it says that a value is updated only there.
const TCaptions<teCalcType> cCalcType = MakeCaptions<teCalcType>({
    u"Abschaetzung", u"Simulation mit Grafik"
});
// The entry without text stands last, at index 5, so index 0 is already a real recommendation.
// Test for the last member to find out that there is none.
const TCaptions<teCvWIType> cCvWIType = MakeCaptions<teCvWIType>({
    u"Hochdruckeinspritzung moeglich", u"Einpritzkuehler", u"Duesen-/Lanzeneinspritzung",
    u"Treibdampfkuehlung", u"Sonderloesung", u""
});
// Index 0 is empty and 1 to 5 name the classes. The multi-stage valve appears twice, at 3 in the
// standard form and at 4 in the heavy-duty form, with the difference only in brackets.
const TCaptions<teCvValveClass> cCvValveClass = MakeCaptions<teCvValveClass>({
    u"", u"Standardventil", u"Hochleistungsventil", u"Mehrstufenventil",
    u"Mehrstufenventil (Hochleistung)", u"Spezialventil"
});
const TCaptions<teCvGlobeClass> cCvGlobeClass = MakeCaptions<teCvGlobeClass>({
    u"", u"Oben spindelgefuehrt", u"Oben schaftgefuehrt", u"Oben und unten gefuehrt"
});
// Short form for narrow columns. It differs from cCVHardClass only at indexes 3 and 4, where the
// longer wording is abbreviated, and the other seven texts are the same. All three tables for
// teCvHardClass must be changed together when a member is added.
const TCaptions<teCvHardClass> cCVHardClassShort = MakeCaptions<teCvHardClass>({
    u"", u"Ungehaertet", u"Gehaertete Innengarnitur", u"Eckventil, geh. Innengarnitur",
    u"Geh. Innengarnitur/Austrittshuelse", u"Weichdichtung", u"PTFE/PFA-Auskleidung",
    u"Keramische Innengarnitur", u"Keramische Innengarnitur und Gehaeuse"
});
const TCaptions<teCvHardClass> cCVHardClass = MakeCaptions<teCvHardClass>({
    u"", u"Ungehaertet", u"Gehaertete Innengarnitur", u"Eckventil mit gehaerteter Innengarnitur",
    u"Gehaertete Innengarnitur und Austrittsschutzhuelse", u"Weichdichtung",
    u"PTFE/PFA-Auskleidung", u"Keramische Innengarnitur", u"Keramische Innengarnitur und Gehaeuse"
});
// Differs from cCVHardClass only at index 0, which says "Optional" instead of being empty. That
// suits a place where leaving the choice open has to be visible.
const TCaptions<teCvHardClass> cCVHardClassData = MakeCaptions<teCvHardClass>({
    u"Optional", u"Ungehaertet", u"Gehaertete Innengarnitur",
    u"Eckventil mit gehaerteter Innengarnitur",
    u"Gehaertete Innengarnitur und Austrittsschutzhuelse", u"Weichdichtung",
    u"PTFE/PFA-Auskleidung", u"Keramische Innengarnitur", u"Keramische Innengarnitur und Gehaeuse"
});
// Index 0 is empty, and the drives follow with motor, pneumatic and manual. cavDrive further down
// has other members in another order, so the numbers of the two do not match.
const TCaptions<teCvActuatorType> cCVActuatorType = MakeCaptions<teCvActuatorType>({
    u"", u"Motor", u"Pneumatisch", u"Manuell"
});
// The index does not follow the leakage class: IV, V and VI come first, then III and II. Class II
// has the highest index, 4, although Class VI at 2 is the tightest. Compare classes through a
// mapping and never through the index.
const TCaptions<teSeatSealing> cSeatSealing = MakeCaptions<teSeatSealing>({
    u"Class IV", u"Class V", u"Class VI", u"Class III", u"Class II"
});
// Three states: a dash for no statement, then no, then yes. An index other than 0 therefore does
// not mean yes, since "nein" is 1. cAntiCav below is built in the same way.
const TCaptions<teLowNoise> cLowNoise = MakeCaptions<teLowNoise>({u"-", u"nein", u"ja"});
const TCaptions<teAntiCav> cAntiCav = MakeCaptions<teAntiCav>({u"-", u"nein", u"ja"});
// "Alle" at index 1 covers both liquids at 2 and gases at 3, while the empty text at 0 means that
// nothing is stated. A filter has to accept 1 for either kind of medium.
const TCaptions<teCVApplication> cCVApplication = MakeCaptions<teCVApplication>({
    u"", u"Alle", u"Fluessigkeiten", u"Gase und Daempfe"
});
// The dash at index 0 stands for a valve without a special design. It is a visible character, so a
// test for an empty text does not find it.
const TCaptions<teCvValveTechDesign> cCvValveTechDesign = MakeCaptions<teCvValveTechDesign>({
    u"-", u"Schallarm", u"Anti-Kavitation", u"Gehaertete Innengarnitur"
});
const TCaptions<teCvWIApplication> cCvWIApplication = MakeCaptions<teCvWIApplication>({
    u"Prozessdampfversorgung", u"Heizkondensator", u"Kondensatoreinspritzung", u"Turbinenbypass"
});
// There are three entries although the type name speaks of two: the outlet state can also be given
// by h2, at index 2. A two-way branch on this type would miss that case.
const TCaptions<teCvT2orDtv> cCvT2orDtv = MakeCaptions<teCvT2orDtv>({u"t2", u"Δtv", u"h2"});
const TCaptions<teCvP2orDp> cCvP2OrDp = MakeCaptions<teCvP2orDp>({u"p2", u"Δp"});
// The captions are "Cv" and "s", with fixed wording whatever unit set is chosen. Separate texts
// for Kv and Cv exist among the resource strings below.
const TCaptions<teCvKvOrH> cCvKvOrH = MakeCaptions<teCvKvOrH>({u"Cv", u"s"});
const TCaptions<teCvKvnorAn> cCvKvnorAn = MakeCaptions<teCvKvnorAn>({u"Cn", u"An"});
// The controlled quantity: flow, level, pressure and temperature. The refinements for level and
// pressure have tables of their own further down, cLevelDisturbance and cPressureControl.
const TCaptions<teControl> cControl = MakeCaptions<teControl>({
    u"Durchfluss", u"Behaelterstand", u"Druck", u"Temperatur"
});
// Index 0 covers the whole load range and index 3 only the working range, both under the heading
// of follow-up control. Full load and part load lie between them, so the index does not grow or
// shrink with the width of the range.
const TCaptions<teControlRange> cControlRange = MakeCaptions<teControlRange>({
    u"Folgeregelung (Gesamter Lastbereich)", u"Festwertregelung (Volllastbereich)",
    u"Anfahrbetrieb (Teillastbereich)", u"Folgeregelung (Arbeitsbereich)"
});
// The three bases differ only in the small letter after the bracket, x, q or h, which says what
// the derivative is related to. The curly sign is the one for a partial derivative and not the
// letter d.
const TCaptions<teCiBase> cCiBase = MakeCaptions<teCiBase>({u"(∂x/∂h)x", u"(∂x/∂h)q", u"(∂x/∂h)h"});
// "Gleichprozentig" appears twice, at indexes 1 and 5, for two different members. The way back
// from text to member is therefore ambiguous, and a choice has to be stored as the member. Indexes
// 6 and 7 are no characteristics but remarks, for a result not yet available and for a pointer to
// the Ci comparison.
const TCaptions<teRecommendedCharacteristic> cRecommendedCharacteristic = MakeCaptions<teRecommendedCharacteristic>({
    u"Linear", u"Gleichprozentig", u"Mod. linear", u"Mod. Gleichprozentig",
    u"Gleichprozentig bis h = 0,8", u"Gleichprozentig", u"Noch nicht berechnet",
    u"(siehe Ci-Vergleich)"
});
const TCaptions<teSetPoint> cSetPoint = MakeCaptions<teSetPoint>({u"Konstant", u"Variabel"});
// Proportional to flow or proportional to differential pressure. The two are not interchangeable,
// because in a throttling device the pressure difference grows with the square of the flow.
const TCaptions<teMeasurement> cMeasurement = MakeCaptions<teMeasurement>({
    u"Durchflussproportional", u"Wirkdruckproportional"
});
const TCaptions<teLevelDisturbance> cLevelDisturbance = MakeCaptions<teLevelDisturbance>({
    u"Zufluss", u"Abfluss"
});
// Upstream pressure, downstream pressure and the difference between them, in that order. It
// applies only where cControl says "Druck".
const TCaptions<tePressureControl> cPressureControl = MakeCaptions<tePressureControl>({
    u"Vordruck", u"Nachdruck", u"Differenzdruck"
});
const TCaptions<teApplication> cApplication = MakeCaptions<teApplication>({
    u"Ueberhitzer", u"Waermetauscher"
});
// Index 0 joins two disturbances, quantity and temperature of the product, in a single member, so
// they cannot be told apart by this type.
const TCaptions<teHeaterDisturbance> cHeaterDisturbance = MakeCaptions<teHeaterDisturbance>({
    u"Produkt (Menge/Temperatur)", u"Heizmittelzufuehrung"
});
// The seat is given either by its area A0 or by its diameter d0. The entered number has another
// dimension in each case, so it must be converted and not just relabelled when the choice changes.
const TCaptions<teSVA0ord0> cSVA0ord0 = MakeCaptions<teSVA0ord0>({u"A0", u"d0"});
const TCaptions<teSVPipeType> cSVPipeType = MakeCaptions<teSVPipeType>({
    u"Zuleitung", u"Ableitung"
});
// The last entry, without quality control, is not a kind of steel but a condition of its own. A
// loop that is meant to offer steels only should end before it.
const TCaptions<teSteelType> cSteelType = MakeCaptions<teSteelType>({
    u"Nichtaustenitisch", u"Austenitisch", u"Duplex", u"Chrom-Nickel", u"Eisenguss",
    u"Ohne Qualitaetsueberwachung"
});
const TCaptions<teWeldingSeamClass> cWeldingSeamClass = MakeCaptions<teWeldingSeamClass>({
    u"RS", u"K1", u"K2", u"K3"
});
const TCaptions<teWTCalcType> cWTCalcType = MakeCaptions<teWTCalcType>({
    u"Gerades Rohr", u"Rohrbogen"
});
// Either the expected number of load cycles is entered or the wall thickness. The one not entered
// is then the unknown.
const TCaptions<teEnterNE> CEnterNE = MakeCaptions<teEnterNE>({
    u"Erwartete Lastspielzahl", u"Rohrwanddicke"
});
const TCaptions<TEEnterDi> CEnterDi = MakeCaptions<TEEnterDi>({
    u"Rohrklasse, DN und PN", u"Da und s", u"Di"
});
const TCaptions<TEEnterDiWall> CEnterDiWall = MakeCaptions<TEEnterDiWall>({u"DN", u"Do"});
const TCaptions<TEEnterCf> CEnterCf = MakeCaptions<TEEnterCf>({u"cF1", u"EF, ER und s"});
// Mass flow at index 0 and volume flow at 1. CQmOrQvMoist is the version for moist gas and needs
// three entries, because the volume there can be counted dry or moist.
const TCaptions<TEQmOrQv> CQmOrQv = MakeCaptions<TEQmOrQv>({u"Massenstrom", u"Volumenstrom"});
const TCaptions<TEXOrQm> CXOrQm = MakeCaptions<TEXOrQm>({
    u"Massendampfgehalt (Ventileintritt)", u"Einzelmassenstroeme"
});
// The first symbol is a variant form of the Greek letter pi and not the letter p. It names a
// quantity other than the pressure difference Δp beside it, so the two captions must stay visibly
// different.
const TCaptions<TEDwOrDp> CDwOrDp = MakeCaptions<TEDwOrDp>({u"Δϖ", u"Δp"});
const TCaptions<TEQmOrQvMoist> CQmOrQvMoist = MakeCaptions<TEQmOrQvMoist>({
    u"qm", u"qn,dry", u"qn,hum"
});
// Each entry names the two quantities that are calculated, out of diameter, velocity and mass
// flow. The third has to be known: for "Di und u" at index 1 that is the mass flow.
const TCaptions<TESZWhatToCalc> CSZWhatToCalc = MakeCaptions<TESZWhatToCalc>({
    u"Di und qm", u"Di und u", u"u und qm"
});
// Index 0 is the standard approach and also the value of a zeroed variable. The other two are the
// extended method and a modified one named after its author.
const TCaptions<TEOPApproach> COPApproach = MakeCaptions<TEOPApproach>({
    u"Standard (FLUVON 9)", u"Erweitert", u"R. W. Miller (mod)"
});
const TCaptions<TEOPTaps> COPTaps = MakeCaptions<TEOPTaps>({
    u"2.5D- und 8D-Druckentnahme", u"D- und D/2-Druckentnahme"
});
const TCaptions<TEOPType> COPType = MakeCaptions<TEOPType>({u"Einlochblende", u"Mehrlochblende"});
const TCaptions<TEOPPackage> COPPackage = MakeCaptions<TEOPPackage>({u"Einstufig", u"Mehrstufig"});
// The complement of CSZWhatToCalc: here the texts say what is entered. With diameter and mass flow
// given at index 0, the velocity follows from them, and at index 1 it is entered directly.
const TCaptions<TEEnteru> CEnteru = MakeCaptions<TEEnteru>({u"Di und qm", u"u"});
const TCaptions<TEFitting> CFitting = MakeCaptions<TEFitting>({
    u"Rohrdehnung", u"Eingespannt", u"L-Bogen", u"U-Bogen"
});
// The unknown of the flow element: its bore d, the pressure difference Δp or the mass flow qm. The
// two others have to be known.
const TCaptions<TEFMWhatToCalc> CFMWhatToCalc = MakeCaptions<TEFMWhatToCalc>({u"d", u"Δp", u"qm"});
// Long wording of the three extra uncertainties. CFMAddFactorCV10 holds the same members in short
// form, so a new member needs a text in both. The decimal comma is written out in the text and
// does not follow the locale.
const TCaptions<TEFMAddFactor> CFMAddFactor = MakeCaptions<TEFMAddFactor>({
    u"0% Zusatzunsicherheit", u"0,5% Zus.Unsicherheit - Einlauf",
    u"0,5% Zus.Unsicherheit - Auslauf"
});
const TCaptions<TEFMAddFactor> CFMAddFactorCV10 = MakeCaptions<TEFMAddFactor>({
    u"0%", u"0,5% - Einlauf", u"0,5% - Auslauf"
});
// The first entry narrows both sides of the rectangular section, the other two only one side. A
// test for narrowing of side a must therefore accept indexes 0 and 1.
const TCaptions<TEFMReduceAorB> cFMReduceAorB = MakeCaptions<TEFMReduceAorB>({
    u"a und b einziehen", u"Nur a einziehen", u"Nur b einziehen"
});
// The list starts with "Unspezifiziert" at index 0. Several kinds have detail tables of their own
// further down: orifices, nozzles, Venturi tubes and integrated orifices. Such a detail counts
// only while the matching device is chosen.
const TCaptions<TEDevice> cDevice = MakeCaptions<TEDevice>({
    u"Unspezifiziert", u"Blende", u"Duese", u"Venturi", u"Staudrucksonde",
    u"Konus-Durchflussmesser", u"Wedge-Durchflussmesser", u"Integrierte Blende", u"Sonderbauform"
});
// Indexes 0 to 2 are concentric and differ in the shape of the inlet edge. Indexes 3 and 4 are
// eccentric and segmental, where the position of the opening differs instead.
const TCaptions<TEOrifice> cOrifice = MakeCaptions<TEOrifice>({
    u"Konzentrisch, Einlauf rechteckig", u"Konzentrisch, Einlauf konisch",
    u"Konzentrisch, Einlauf Viertelkreis", u"Exzentrisch", u"Segment"
});
// The positions of the pressure taps. COPTaps above offers two of them as well but in the reverse
// order: the 2.5D and 8D taps are index 0 there and index 3 here.
const TCaptions<TETaps> cTaps = MakeCaptions<TETaps>({
    u"Eck-Druckentnahme", u"Flansch-Druckentnahme", u"D- und D/2-Druckentnahme",
    u"2.5D- und 8D-Druckentnahme", u"Vena contracta"
});
// The angle is measured against the opening, so 180 degrees means opposite and 90 degrees at the
// side. It matters for openings that are not concentric, where the pressure around the pipe is not
// uniform.
const TCaptions<TETapOrientation> cTapOrientation = MakeCaptions<TETapOrientation>({
    u"Gegenueberliegend (180°)", u"Seitlich (90°)"
});
// The last text ends in a blank, just as rsThroatTappedNozzle does below. A comparison of the two
// works only while both keep it or both lose it.
const TCaptions<TENozzle> cNozzle = MakeCaptions<TENozzle>({
    u"ISA 1932-Duese", u"ASME-Duese", u"Langradiusduese", u"Viertelkreisduese",
    u"Duese mit Druckentnahme am Halsteil "
});
// The nozzle form appears twice, with index 2 for critical flow. At critical flow the mass flow no
// longer depends on the downstream pressure, which is why it is a case of its own.
const TCaptions<TEVenturi> cVenturi = MakeCaptions<TEVenturi>({
    u"Venturirohr", u"Venturiduese", u"Venturiduese; kritische Stroemung",
    u"Rechteckiges Venturirohr"
});
// Index 0 is "Andere", and each of the following entries has a table of model names directly
// below. Those tables have different lengths, so a model index must be reset when the manufacturer
// changes.
const TCaptions<TEIOManufacturer> cIOManufacturer = MakeCaptions<TEIOManufacturer>({
    u"Andere", u"Rosemount", u"Foxboro", u"ABB/Taylor"
});
const TCaptions<TERosemountSeries> cRosemountSeries = MakeCaptions<TERosemountSeries>({
    u"405C Compact Conditioning Orifice", u"405P Compact Orifice",
    u"1595 Conditioning Orifice Plate", u"1195 Integral Orifice"
});
const TCaptions<TEFoxboroSeries> cFoxboroSeries = MakeCaptions<TEFoxboroSeries>({
    u"IFOA Integral Flow Orifice", u"IFO Integral Flow Orifice In line",
    u"IFOU Integral Flow Orifice U bend"
});
// A table with a single entry. The type has one member, and the count check in MakeCaptions holds
// here too, so a second model needs a member and a text at the same time.
const TCaptions<TETaylorSeries> cTaylorSeries = MakeCaptions<TETaylorSeries>({
    u"1330L Integral Flow Orifice"
});
// Thirteen standards. Some texts already carry an edition, such as "ISO 9300:2005", others leave
// it out, such as "ISO 5167", and their editions are kept in the tables that follow. Appending an
// edition is right only for the second kind.
const TCaptions<TEBase> cBase = MakeCaptions<TEBase>({
    u"ASME MFC-3M-2004 (R2017)", u"ASME MFC-7", u"ASME MFC-14M-2003", u"ASME PTC 6-2004",
    u"ASME PTC 19.5-2004", u"AGA 3 / API MPMS 14.3", u"ISO 5167", u"ISO 9300:2005",
    u"ISO TR 15377", u"VDI/VDE 2041:1991", u"R.W. Miller, 3rd Edition 1996", u"GB/T 2624",
    u"GOST 8.586"
});
// Editions from old to new, including an amendment at index 2 and a draft at index 3. The texts
// are not plain years, so "1995/A1:1998" and "DIS 2000" cannot be converted into a number.
const TCaptions<TEISO5167Edition> cISO5167Edition = MakeCaptions<TEISO5167Edition>({
    u"1980", u"1995", u"1995/A1:1998", u"DIS 2000", u"2003", u"2016", u"2019", u"2020"
});
// Only the years, for display next to the name of the standard. cSubStandardTR15377 has the same
// two editions as complete names, so use one table or the other and do not join them.
const TCaptions<TETR15377Edition> cTR15377Edition = MakeCaptions<TETR15377Edition>({
    u"2007", u"2018"
});
const TCaptions<TESubStandardTR15377> cSubStandardTR15377 = MakeCaptions<TESubStandardTR15377>({
    u"ISO TR 15377:2007", u"ISO TR 15377:2018"
});
// Two editions here and only one each in the two tables below. A list with a single entry leaves
// nothing to choose, but its index 0 is still a valid member.
const TCaptions<TEAPI143Edition> cAPI143Edition = MakeCaptions<TEAPI143Edition>({u"2003", u"2013"});
const TCaptions<TEGBT2624Edition> cGBT2624Edition = MakeCaptions<TEGBT2624Edition>({u"2006"});
const TCaptions<TEGOST8586Edition> cGOST8586Edition = MakeCaptions<TEGOST8586Edition>({u"2005"});
const TCaptions<TEASMEMFC7Edition> cASMEMFC7Edition = MakeCaptions<TEASMEMFC7Edition>({
    u"1987 (R2014)", u"2016"
});
// The uncertainty of the pressure difference is given either as a share or as a pressure. Both
// refer to the same quantity: 0.5 percent of 200 mbar is the same as 1 mbar absolute.
const TCaptions<TEudpRelOrAbs> CudpRelOrAbs = MakeCaptions<TEudpRelOrAbs>({
    u"Uns. des Wirkdrucks (relativ)", u"Uns. des Wirkdrucks (absolut)"
});
const TCaptions<teLowNoiseDesign> cLowNoiseDesign = MakeCaptions<teLowNoiseDesign>({
    u"Keine", u"SilentPack", u"Lochzylinder", u"Messwerte"
});
// The kinds of resistance that can stand in a chain. Only some have a calculation choice with
// special wording: CResistorCalcKindCv suits valves and CResistorCalcKindOp suits resistances
// defined by their geometry.
const TCaptions<teResistorType> cResistorType = MakeCaptions<teResistorType>({
    u"Unbestimmt", u"Ventil", u"Einlochblende", u"Schalldaempfer (direkt)", u"Schalldaempfer (ueber Dach)",
    u"Zusaetzliche Stufen im Ventil", u"Einspritzduese"
});
// Fourteen kinds of substance data. The asterisk before water, pulp and air is part of the text,
// and the resource strings with the same wording carry it as well. Code that shows or compares
// these names has to treat it the same way on both sides.
const TCaptions<teSubstanceType> cSubstanceType = MakeCaptions<teSubstanceType>({
    u"*Wasser/Wasserdampf", u"*Pulpe", u"Standard", u"FLUIDCAL", u"AGA8-92", u"GERG-2004",
    u"Gasgemisch", u"Fluessigkeitsgemisch", u"*Luft", u"REFPROP", u"REFPROP Gemisch",
    u"Gasgemisch,NIST", u"Fluessigkeitsgemisch,NIST", u"Loesung"
});
// Second wording for the same fourteen members. Here several members share a text: 9 and 10 are
// equal, as are 6 and 11 and 7 and 12. A message that lists kinds from this table can thus repeat
// itself, and a text does not lead back to one member.
const TCaptions<teSubstanceType> cSubstanceTypeNotSupported = MakeCaptions<teSubstanceType>({
    u"*Wasser/Wasserdampf", u"*Pulpe", u"Medien ohne erweiterte Stoffdatenberechnung",
    u"Medien aus dem Thermodynamikpaket", u"AGA8-92", u"GERG-2004", u"Gasgemisch",
    u"Fluessigkeitsgemisch", u"*Luft", u"Medien aus der RefProp-Datenbank",
    u"Medien aus der RefProp-Datenbank", u"Gasgemisch", u"Fluessigkeitsgemisch", u"Loesung"
});
// Index and Roman numeral agree, with an empty text at 0 for no regime. Regime III is therefore
// index 3.
const TCaptions<teRegime> cRegime = MakeCaptions<teRegime>({
    u"", u"Regime I", u"Regime II", u"Regime III", u"Regime IV", u"Regime V"
});
// The empty entry stands at the end, at index 2, so a zeroed variable already means EN 13480.
const TCaptions<teMatNorm> cMatNorm = MakeCaptions<teMatNorm>({
    u"EN 13480", u"VDI/VDE 2040-2", u""
});
// Six standards and editions without order of age: the 1993 edition of DIN 2413 is index 0, the
// 1972 edition index 1 and the 2011 edition index 3. A rule for one edition must name its member.
const TCaptions<TEWTNorm> CWTNorm = MakeCaptions<TEWTNorm>({
    u"DIN 2413:1993", u"DIN 2413:1972", u"EN 13480:2002", u"DIN 2413:2011", u"ASME B31.3-2016",
    u"API 521:2014"
});
// Pulsating load is index 0 and static load index 1, so the zero value is the pulsating case.
const TCaptions<TEWTLoad> CWTLoad = MakeCaptions<TEWTLoad>({u"Schwellend", u"Ruhend"});
const TCaptions<TEWTPipes> CWTPipes = MakeCaptions<TEWTPipes>({
    u"UP-geschweisst", u"HF-geschweisst", u"Nahtlos"
});
const TCaptions<TEWTStressCycle> CWTStressCycle = MakeCaptions<TEWTStressCycle>({
    u"Gleich", u"Ungleich"
});
// The point is the German thousands separator: two hundred thousand hours at index 0 and one
// hundred thousand at index 1. The larger time comes first. Do not read the texts as decimal
// numbers.
const TCaptions<TEWTRuptureStrength> CWTRuptureStrength = MakeCaptions<TEWTRuptureStrength>({
    u"200.000 h", u"100.000 h"
});
// Names the quantity that is calculated. Index 0 is the downstream pressure p2 and index 1 the
// upstream pressure p1, the reverse of the order in the type name.
const TCaptions<TEPSCalcKvP1P2> CPSCalcKvP1P2 = MakeCaptions<TEPSCalcKvP1P2>({
    u"p2", u"p1", u"Kv/Cv"
});
const TCaptions<TECalculationKind> CCalculationKind = MakeCaptions<TECalculationKind>({
    u"Auslegung", u"Nachrechnung"
});
// Differs from CResistorCalcKindOp only at index 2, where the recalculation starts from the Kv
// value here and from the geometry there. The type is the same, so the meaning of index 2 depends
// on the kind of resistance.
const TCaptions<TEResistorCalcKind> CResistorCalcKindCv = MakeCaptions<TEResistorCalcKind>({
    u"Auslegung (Automatik)", u"Auslegung (Vorgabe der Druecke)",
    u"Nachrechnung (Vorgabe des Kv-Werts)"
});
const TCaptions<TEResistorCalcKind> CResistorCalcKindOp = MakeCaptions<TEResistorCalcKind>({
    u"Auslegung (Automatik)", u"Auslegung (Vorgabe der Druecke)",
    u"Nachrechnung (Vorgabe der Geometrie)"
});
const TCaptions<TEHEType> CHEType = MakeCaptions<TEHEType>({
    u"Gegenstrom", u"Parallelstrom", u"Kreuzstrom"
});
// Two questions in one index: 0 and 1 are the tube side, 2 and 3 the shell side, and within each
// pair mass flow comes before volume flow. Volume flow in the shell is 2 + 1 = 3.
const TCaptions<TEHEFlowInput> CHEFlowInput = MakeCaptions<TEHEFlowInput>({
    u"qm (Rohr)", u"qv (Rohr)", u"qm (Mantel)", u"qv (Mantel)"
});
const TCaptions<TEHEDivision> CHEDivision = MakeCaptions<TEHEDivision>({
    u"Versetzt", u"Quadratisch"
});
// The captions end in P while the names in the code end in R. They are the symbols shown to the
// user for speed, revolutions and Reynolds number.
const TCaptions<TEHEUNRRe> CHEUNRRe = MakeCaptions<TEHEUNRRe>({u"uP", u"nP", u"ReP"});
// The index is no exponent and no count: one, two, four and eight starts are at 0 to 3, but six
// starts follow at 4. Computing two to the power of the index would give 16 for the last entry, so
// the number needs a table of its own.
const TCaptions<teCycles> cCycles = MakeCaptions<teCycles>({
    u"Eingaengig", u"Zweigaengig", u"Vieraengig", u"Achtgaengig", u"Sechsgaengig"
});
// Five kinds of curve and an empty text at index 5 for none. Polynomial is index 0 and so also the
// value of a zeroed variable.
const TCaptions<tRegressionType> cRegressionType = MakeCaptions<tRegressionType>({
    u"Polynom", u"Spline", u"Exponential", u"Logarithmus", u"Potenz", u""
});
const TCaptions<tInputOf> cInputOf = MakeCaptions<tInputOf>({u"Koeffizienten", u"Messwerte"});
// Three steps that build on each other: nothing, the important values, and the details as well.
// Here the index does rise with the amount, unlike in cDetailLevel.
const TCaptions<tePrintTable> cPrintTable = MakeCaptions<tePrintTable>({
    u"Tabelle nicht drucken", u"Nur wichtige Werte", u"Auch Details drucken"
});
const TCaptions<teSIOpeningChar> cSIOpeningChar = MakeCaptions<teSIOpeningChar>({
    u" ", u"Normal", u"Vollhub", u"Proportional"
});
// Contains only spring-loaded and pilot-operated valves. cSIType repeats them at the same indexes
// and adds weight-loaded ones at 3, so a value can go from here to there but not always back.
const TCaptions<teSIAPI526Type> cSIAPI526Type = MakeCaptions<teSIAPI526Type>({
    u" ", u"Federbelastet", u"Pilot-gesteuert"
});
const TCaptions<teSIType> cSIType = MakeCaptions<teSIType>({
    u" ", u"Federbelastet", u"Pilot-gesteuert", u"Gewichtsbelastet"
});
// "Optional" at index 0 means that bellows are left open, which is not the same as "Kein
// Faltenbalg" at index 2. A filter should let index 0 match both others.
const TCaptions<teSIBellows> cSIBellows = MakeCaptions<teSIBellows>({
    u"Optional", u"Faltenbalg", u"Kein Faltenbalg"
});
const TCaptions<teSIConnection> cSIConnection = MakeCaptions<teSIConnection>({
    u" ", u"Flansch-Anschluss", u"Gewinde-Anschluss", u"Klemmen-Anschluss"
});
const TCaptions<teSIExtPType> cSIExtPType = MakeCaptions<teSIExtPType>({u"Konstant", u"Variabel"});
const TCaptions<tTWMatClass> cTWMatClass = MakeCaptions<tTWMatClass>({u" ", u"A", u"B"});
// The level is entered through r, through a pressure difference or through a current. These have
// different units, so an entered number cannot be kept when the choice changes.
const TCaptions<TELevelInput> CLevelInput = MakeCaptions<TELevelInput>({u"r", u"dp", u"I"});
// Positions on failure for drives with a defined end position. Index 1 is closed and 2 is open,
// and the turning directions follow. cDAFailSafe is for double-acting drives and starts with the
// last position at 0, but also has closed at 1 and open at 2.
const TCaptions<teFailSafe> cFailSafe = MakeCaptions<teFailSafe>({
    u" ", u"Zu", u"Auf", u"Linksdrehend", u"Rechtsdrehend"
});
const TCaptions<teDAFailSafe> cDAFailSafe = MakeCaptions<teDAFailSafe>({
    u"Letzte Stellung", u"Zu (doppeltwirkend)", u"Auf (doppeltwirkend)", u"Blockiert"
});
// The scotch yoke at index 1 is the only one that is refined further, by symmetric or canted in
// cScotchYokeType below. For the other kinds that second value has no meaning.
const TCaptions<teActuatorType> cActuatorType = MakeCaptions<teActuatorType>({
    u" ", u"Scotch Yoke", u"Zahnstange/Ritzel", u"Membran", u"Drehfluegel"
});
const TCaptions<teScotchYokeType> cScotchYokeType = MakeCaptions<teScotchYokeType>({
    u" ", u"Symmetrisch", u"Geneigt"
});
// How several factors are combined: the largest, the sum or the product. With 1.2 and 1.5 that
// gives 1.5, 2.7 and 1.8, so the choice changes the result considerably.
const TCaptions<tActValveCalcMethod> cActValveCalcMethod = MakeCaptions<tActValveCalcMethod>({
    u"Maximum", u"Summe", u"Produkt"
});
const TCaptions<teavPortType> cavPortType = MakeCaptions<teavPortType>({
    u" ", u"Voller Durchgang", u"Reduzierter Durchgang"
});
// The last two entries are one-sided as well, but also say which side is meant, shaft or disc. A
// test for unidirectional use has to include indexes 2, 3 and 4.
const TCaptions<teavDirection> cavDirection = MakeCaptions<teavDirection>({
    u" ", u"Bidirektional", u"Unidirektional", u"Schaftseitig", u"Klappenseitig"
});
const TCaptions<teavSeatDesign> cavSeatDesign = MakeCaptions<teavSeatDesign>({
    u" ", u"Metallisch dichtend", u"Weichdichtend"
});
// The seat is reached either by position or by torque. Torque seating presses until a set torque
// is reached, position seating stops at a set place.
const TCaptions<teavSeatingMethod> cavSeatingMethod = MakeCaptions<teavSeatingMethod>({
    u" ", u"Positionsgesteuert", u"Drehmomentgesteuert"
});
const TCaptions<teActing> cavActing = MakeCaptions<teActing>({
    u" ", u"Federwirkend", u"Doppeltwirkend"
});
// Long names of the drive energy, and cavDriveShort has the same members in the same order in
// short form. The electric drive is index 3 and has further tables of its own, such as
// cEActuatorType.
const TCaptions<teavDrive> cavDrive = MakeCaptions<teavDrive>({
    u" ", u"Pneumatisch", u"Hydraulisch", u"Elektrisch"
});
const TCaptions<teavDrive> cavDriveShort = MakeCaptions<teavDrive>({
    u" ", u"Pneum.", u"Hydr.", u"Elek."
});
// The position of the stem goes from vertical through inclined to horizontal, after a blank at
// index 0 for no statement.
const TCaptions<teavMKStemOrientation> cavMKStemOrientation = MakeCaptions<teavMKStemOrientation>({
    u" ", u"Vertikal", u"Schraeg", u"Horizontal"
});
const TCaptions<teavBallDetails> cavBallDetails = MakeCaptions<teavBallDetails>({
    u" ", u"Schwimmend gelagert", u"Beidseitig gelagert"
});
const TCaptions<teEActuatorType> cEActuatorType = MakeCaptions<teEActuatorType>({
    u"Schwenkantrieb", u"Drehantrieb", u"Linearantrieb"
});
// Selects which of the two following groups applies. With index 1 the zone comes from
// cExClassNEC505IEC, with index 2 from cExclassNEC500. With index 0 neither counts.
const TCaptions<teExClassType> cExClassType = MakeCaptions<teExClassType>({
    u"Ohne", u"NEC 505 / IEC", u"NEC 500"
});
// The long form separates the group number from the letter by a blank, "II A", and
// cExClassNEC505IECShort leaves it out, "IIA". Index 0 also differs, a blank here and an empty
// text there, so the tables are not interchangeable in a test for no entry.
const TCaptions<teExClassNEC505IEC> cExClassNEC505IEC = MakeCaptions<teExClassNEC505IEC>({
    u" ", u"I", u"II A", u"II B", u"II B+H2", u"II C", u"III A", u"III B", u"III C"
});
const TCaptions<teExClassNEC505IEC> cExClassNEC505IECShort = MakeCaptions<teExClassNEC505IEC>({
    u"", u"I", u"IIA", u"IIB", u"IIB+H2", u"IIC", u"IIIA", u"IIIB", u"IIIC"
});
const TCaptions<teExClassNEC500> cExclassNEC500 = MakeCaptions<teExClassNEC500>({
    u" ", u"I A", u"I B", u"I C", u"I D", u"Mining", u"II E", u"II F", u"II G", u"III"
});
// Two entries have no group letter: mining is shortened to "M" and class III to the Arabic "3".
// Index 0 is an empty text, not a blank as in the long table.
const TCaptions<teExClassNEC500> cExclassNEC500Short = MakeCaptions<teExClassNEC500>({
    u"", u"A", u"B", u"C", u"D", u"M", u"E", u"F", u"G", u"3"
});
// Fourteen temperature classes after the blank at index 0, in the order in which the permitted
// surface temperature falls from T1 to T6. A higher index is thus the stricter class, and an index
// comparison gives the right ranking as long as index 0 is excluded.
const TCaptions<teExClassTemp> cExClassTemp = MakeCaptions<teExClassTemp>({
    u" ", u"T1", u"T2", u"T2A", u"T2B", u"T2C", u"T2D", u"T3", u"T3A", u"T3B", u"T3C", u"T4",
    u"T4A", u"T5", u"T6"
});
// Says which of the two tables below applies, NEMA or IEC. Index 0 means no protection class, and
// the detail value is then without meaning.
const TCaptions<teProtectionClassType> cProtectionClassType = MakeCaptions<teProtectionClassType>({
    u"Ohne", u"NEMA", u"IEC"
});
// The index is not the type number, since there are gaps and suffixes: type 3 is index 2, type 4
// is index 5 and type 13 is index 16. The numbers 2 and 11 do not occur. Always go through the
// table.
const TCaptions<teProtectionClassNEMA> cProtectionClassNEMA = MakeCaptions<teProtectionClassNEMA>({
    u" ", u"1", u"3", u"3R", u"3S", u"4", u"4X", u"5", u"6", u"6P", u"7", u"8", u"9", u"10", u"12",
    u"12K", u"13"
});
// The codes jump from IP56 at index 5 to IP63 at 6. The two digits rate solids and water
// separately, so a larger number is not better in both respects: IP63 is tighter against dust than
// IP56 but weaker against water.
const TCaptions<teProtectionClassIEC> cProtectionClassIEC = MakeCaptions<teProtectionClassIEC>({
    u" ", u"IP52", u"IP53", u"IP54", u"IP55", u"IP56", u"IP63", u"IP64", u"IP65", u"IP66", u"IP67",
    u"IP68", u"IP69"
});
// The classes C1 to CX end in a blank, and "Ohne", "im1" and "im2" do not. The resource strings
// for C1 to CX have the blank too. Trim both sides before comparing with text from elsewhere.
const TCaptions<teCorrosionClass> cCorrosionClass = MakeCaptions<teCorrosionClass>({
    u"Ohne", u"C1 ", u"C2 ", u"C3 ", u"C4 ", u"C5 ", u"CX ", u"im1", u"im2"
});
// Index and level agree, with 0 for none and 4 for SIL4. Two levels can therefore be compared by
// index, and the higher one is the stricter.
const TCaptions<teSILLevel> cSILLevel = MakeCaptions<teSILLevel>({
    u"Ohne", u"SIL1", u"SIL2", u"SIL3", u"SIL4"
});
// Three-phase current is index 0, single-phase is 1 and direct current is 2. cShortCurrentType
// follows the same order, so its "AC" without a number means single-phase.
const TCaptions<teCurrentType> cCurrentType = MakeCaptions<teCurrentType>({
    u"Wechselstrom 3-phasig", u"Wechselstrom 1-phasig", u"Gleichstrom"
});
const TCaptions<teCurrentType> cShortCurrentType = MakeCaptions<teCurrentType>({
    u"AC3", u"AC", u"DC"
});
// Has a meaning for alternating current only. With direct current from cCurrentType the member
// still holds one of the two values and has to be ignored.
const TCaptions<teCurrentFrequency> cCurrentFrequency = MakeCaptions<teCurrentFrequency>({
    u"50 Hz", u"60 Hz"
});
// The duty rises from open and close service through positioning and modulating to continuous
// modulating. Index 0 is a blank, so leave it out when testing for a minimum duty.
const TCaptions<teAvDutyClass> cAvDutyClass = MakeCaptions<teAvDutyClass>({
    u" ", u"Auf/zu-Betrieb", u"Steuerbetrieb", u"Regelbetrieb", u"Kontinuierlich regelnd"
});
// "Ohne" at index 0 is a definite statement that there is no such function. The blank in cFailSafe
// at the same index only says that nothing was chosen.
const TCaptions<teEFailSafe> cEFailSafe = MakeCaptions<teEFailSafe>({
    u"Ohne", u"Elektrisch", u"Mechanisch"
});
// Twenty-one gas components in a fixed order that cAGACFItems and cAGACasNos share. Index 0 is
// methane in all three, "CH4" and "74-82-8". Each name ends in an asterisk, which belongs to the
// text. A changed order in one table would pair names with wrong formulas or numbers.
const TCaptions<tAGAItems> cAGAItems = MakeCaptions<tAGAItems>({
    u"Methan*", u"Stickstoff*", u"Kohlendioxid*", u"Ethan*", u"Propan*", u"n-Butan*", u"Isobutan*",
    u"n-Pentan*", u"Isopentan*", u"n-Hexan*", u"n-Heptan*", u"n-Oktan*", u"n-Nonan*", u"n-Decan*",
    u"Wasserstoff*", u"Sauerstoff*", u"Kohlenmonoxid*", u"Wasser*", u"Schwefelwasserstoff*",
    u"Helium*", u"Argon*"
});
// Formulas do not identify a component: n-butane and isobutane are both C4H10 at indexes 5 and 6,
// and the two pentanes are both C5H12 at 7 and 8. A search by formula finds only the first of each
// pair, so use the CAS number for that.
const TCaptions<tAGAItems> cAGACFItems = MakeCaptions<tAGAItems>({
    u"CH4", u"N2", u"CO2", u"C2H6", u"C3H8", u"C4H10", u"C4H10", u"C5H12", u"C5H12", u"C6H14",
    u"C7H16", u"C8H18", u"C9H20", u"C10H22", u"H2", u"O2", u"CO", u"H2O", u"H2S", u"He", u"Ar"
});
// The registry numbers are unique and so the right key for a lookup. They separate the isomers
// that share a formula: 106-97-8 is n-butane and 75-28-5 is isobutane.
const TCaptions<tAGAItems> cAGACasNos = MakeCaptions<tAGAItems>({
    u"74-82-8", u"7727-37-9", u"124-38-9", u"74-84-0", u"74-98-6", u"106-97-8", u"75-28-5",
    u"109-66-0", u"78-78-4", u"110-54-3", u"142-82-5", u"111-65-9", u"111-84-2", u"124-18-5",
    u"1333-74-0", u"7782-44-7", u"630-08-0", u"7732-18-5", u"7783-06-4", u"7440-59-7", u"7440-37-1"
});
// These captions are English while most others here are German. The resource strings for the same
// columns have the same English wording.
const TCaptions<TEFQFileFilterCol> CFilterColNames = MakeCaptions<TEFQFileFilterCol>({
    u"Filename", u"Path", u"Created", u"Modified", u"Module", u"Identifier", u"Substance",
    u"User defined data", u"Parameter"
});
// Indexes 0 to 5 are comparisons with an order, 6 and 7 are tests on text: contains and begins
// with. The two groups need different handling, since the last two make no sense for dates or
// numbers.
const TCaptions<TEFQFileFilterOp> CFilterOpNames = MakeCaptions<TEFQFileFilterOp>({
    u"=", u"<>", u"<", u"<=", u">", u">=", u"Enthaelt", u"Beginnt mit"
});
// Says by which way a file reached the program, for instance by dragging or by a search. Index 0
// is for an unknown origin and is also the value of a zeroed variable.
const TCaptions<TEFileSource> C_FileSource = MakeCaptions<TEFileSource>({
    u"Unbekannt", u"Ziehen", u"Explorer", u"Datei-Suche", u"Direkt gewaehlt", u"FLUVON"
});
// The question mark at index 0 stands for an action not yet determined. The real actions start at
// 1 with opening.
const TCaptions<TEFileAction> C_FileAction = MakeCaptions<TEFileAction>({
    u"?", u"Oeffnen", u"Drucken", u"Druckvorschau", u"Export"
});
// clang-format on

} // namespace BasicDecl

// ==== Caption catalogue ====================================================

namespace BasicDecl {

// clang-format off
constinit const TResourceString rsISOText{u"rsISOText", u"ISO"};
// Each resource text consists of a key and the German wording, and the key repeats the name of the
// object. Keep the two equal when renaming. Being constinit, the object is ready before start-up
// code runs. This text and the next two also appear in cPipeClassText, as literals of their own.
constinit const TResourceString rsANSIText{u"rsANSIText", u"ANSI"};
constinit const TResourceString rsEN1092Text{u"rsEN1092Text", u"EN (metrisch)"};
constinit const TResourceString rsDINText{u"rsDINText", u"DIN (veraltet)"};
// A path and not a caption, so a translation would lead to another place. The doubled backslashes
// are single ones in the finished text. It ends in a separator, so a name from CRegistryKeyNames
// can be attached directly, as in ...\Dialogs.
constinit const TResourceString rsProgramKey{u"rsProgramKey", u"Software\\Kelvo GmbH\\Fluvon 11\\"};
// Lower case because this and the next two describe the state of a field within a longer hint and
// do not start a sentence.
constinit const TResourceString rs_dsReadOnly{u"rs_dsReadOnly", u"nicht ueberschreibbar"};
constinit const TResourceString rs_dsInvisible{u"rs_dsInvisible", u"unsichtbar"};
constinit const TResourceString rs_dsDisabled{u"rs_dsDisabled", u"nicht verfuegbar"};
// The model names from here on repeat the entries of the manufacturer tables above. They are
// proper names and read the same in any language, although they have keys like the other texts.
constinit const TResourceString rsABBTaylor1330{u"rsABBTaylor1330", u"1330L Integral Flow Orifice"};
constinit const TResourceString rsFoxboroIFOU{u"rsFoxboroIFOU",
    u"IFOU Integral Flow Orifice U bend"};
constinit const TResourceString rsFoxboroIFO{u"rsFoxboroIFO", u"IFO Integral Flow Orifice In line"};
constinit const TResourceString rsFoxboroIFOA{u"rsFoxboroIFOA", u"IFOA Integral Flow Orifice"};
constinit const TResourceString rsRosemount1195{u"rsRosemount1195", u"1195 Integral Orifice"};
constinit const TResourceString rsRosemount1595{u"rsRosemount1595",
    u"1595 Conditioning Orifice Plate"};
constinit const TResourceString rsRosemount405P{u"rsRosemount405P", u"405P Compact Orifice"};
constinit const TResourceString rsRosemount405C{u"rsRosemount405C",
    u"405C Compact Conditioning Orifice"};
// The first text with a placeholder. The types in angle brackets list the arguments in the order
// of the placeholders, QString for %s and int32_t for %d. The second pair of braces fills the
// TResourceString inside, which is why such an object can also stand in cCatalogue. With "Anlage
// 1" the result is "Anlage 1 - Kopie".
constinit const TResourceFormat<QString> rsKopie{{u"rsKopie", u"%s - Kopie"}};
constinit const TResourceString rsNEC500Text{u"rsNEC500Text", u"NEC 500"};
constinit const TResourceString rsNEC505IECText{u"rsNEC505IECText", u"IEC/NEC 505"};
// The same word stands at index 0 of the three tables for preferred settings above. It is a text
// of its own here, so a new wording has to be entered in both places.
constinit const TResourceString rsDefault{u"rsDefault", u"Default"};
constinit const TResourceString rsASMEText{u"rsASMEText", u"ASME"};
constinit const TResourceString rs_OverRuled{u"rs_OverRuled", u"ueberschrieben"};
// This group names the condition of a number: minus infinite, infinite, faulty, undefined and
// normal. The undefined case is separate from the faulty one, because a value not yet entered is
// no error.
constinit const TResourceString rs_vsMinusInfinity{u"rs_vsMinusInfinity",
    u"Zahlenwert minus unendlich"};
constinit const TResourceString rs_vsInfinity{u"rs_vsInfinity", u"Zahlenwert unendlich"};
constinit const TResourceString rs_vsFaulty{u"rs_vsFaulty", u"fehlerhafter Zahlenwert"};
constinit const TResourceString rs_vsUndefined{u"rs_vsUndefined", u"Zahlenwert nicht definiert"};
constinit const TResourceString rs_vsNormal{u"rs_vsNormal", u"Zahlenwert"};
// This and the next two say where a value comes from: calculated, looked up or entered. They
// answer another question than the group before, so a hint can combine one text from each.
constinit const TResourceString rs_isCalculated{u"rs_isCalculated", u"berechnerter Wert"};
constinit const TResourceString rs_isDataBase{u"rs_isDataBase", u"nachgeschlagener Wert"};
constinit const TResourceString rs_isUser{u"rs_isUser", u"Eingabewert"};
constinit const TResourceString rs_dsCutOff{u"rs_dsCutOff", u"abgeschnitte(?!?)"};
// One message in three parts, numbered in the order of reading and not in the order of definition.
// Part 1 says that the extended calculation is slow, part 2 that the approximation mostly
// suffices, and part 3 asks for the decision. A changed wording must still fit the other two.
constinit const TResourceString rsStandardResistrorCalc2{u"rsStandardResistrorCalc2",
    u"Bei den meisten Anwendungen liefert eine Naeherungsberechnung hinreichende genaue "
    u"Resultate."};
constinit const TResourceString rsStandardResistrorCalc1{u"rsStandardResistrorCalc1",
    u"Die erweiterte Widerstandsberechnung ist besonders bei der Berechnung der "
    u"Systemkennlinien sehr zeitintensiv."};
// Part 3 is the question that closes a message of three parts. Part 1 presents the alternative
// method, part 2 names its gain in speed and its limit to the gas phase. Keep the limit in the
// text, because a user who works with liquids has to refuse.
constinit const TResourceString rsUseAGA8InstaedOfGERG3{u"rsUseAGA8InstaedOfGERG3",
    u"Moechten Sie in dieser Berechnung AGA8 statt GERG verwenden?"};
constinit const TResourceString rsUseAGA8InstaedOfGERG2{u"rsUseAGA8InstaedOfGERG2",
    u"Diese Berechnungsmethode ist erheblich schneller, deckt aber nur die gasfoermige "
    u"Phase ab."};
constinit const TResourceString rsUseAGA8InstaedOfGERG1{u"rsUseAGA8InstaedOfGERG1",
    u"Sie koennen Erdgas alternativ zur Berechnungsmethode nach GERG auch nach AGA8 "
    u"berechnen."};
// General message for a failed read or write. The three that follow are for a file that could be
// read but has a bad header, and tell apart an unknown format, an unknown version and a wrong
// identifier.
constinit const TResourceString rsFileStreamError{u"rsFileStreamError",
    u"Fehler beim Lesen oder Schreiben der Datei."};
constinit const TResourceString rsFileHeaderCorrupt_FileFormat{u"rsFileHeaderCorrupt_FileFormat",
    u"Der Dateikopf ist beschaedigt: unbekanntes Dateiformat."};
constinit const TResourceString rsFileHeaderCorrupt_FileVersion{u"rsFileHeaderCorrupt_FileVersion",
    u"Der Dateikopf ist beschaedigt: unbekannte Dateiversion."};
constinit const TResourceString rsFileHeaderCorrupt_FileIdent{u"rsFileHeaderCorrupt_FileIdent",
    u"Der Dateikopf ist beschaedigt: falsche Dateikennung."};
// Takes the cause as its only argument and puts it after the colon, so the argument should be a
// text that can stand alone.
constinit const TResourceFormat<QString> rsFileReadError{{u"rsFileReadError",
    u"Datei Lesefehler: %s"}};
// Same wording as index 1 of cCVInwardFlow, and the next text is index 0. The third case exists in
// two forms, rsBeliebig like the table and the longer rsAnstroemungbeliebig.
constinit const TResourceString rsInSchliessrichtung{u"rsInSchliessrichtung",
    u"In Schliessrichtung"};
constinit const TResourceString rsGegenSchliessrichtung{u"rsGegenSchliessrichtung",
    u"Gegen Schliessrichtung"};
// Both flow coefficients under one heading, followed by each alone. They measure the same property
// in different units, with Cv about 1.156 times Kv.
constinit const TResourceString rskvAndCv{u"rskvAndCv", u"Kv + Cv"};
constinit const TResourceString rsCV{u"rsCV", u"Cv"};
constinit const TResourceString rskv{u"rskv", u"Kv"};
// The argument is the directory and not the file. The text is split over two literals that the
// compiler joins, so the blank at the end of the first one is needed to keep the words apart.
constinit const TResourceFormat<QString> rsCantWriteTimeStamp{{u"rsCantWriteTimeStamp",
    u"Fehler beim Erstellen des Zeitstempels. In das Verzeichnis %s kann nicht "
    u"geschrieben werden."}};
constinit const TResourceFormat<QString> rsCantWrite{{u"rsCantWrite",
    u"In das Verzeichnis %s kann nicht geschrieben werden."}};
// A notice and not an error: the database is open, but changes cannot be written back.
constinit const TResourceString rsDBReadOnlyOpen{u"rsDBReadOnlyOpen",
    u"Die Datenbank wurde schreibgeschuetzt geoeffnet."};
// Three arguments of the same type, so the compiler cannot notice a wrong order. The first is the
// directory, the second the one who holds the lock, and the third is an addition that goes into
// the brackets.
constinit const TResourceFormat<QString, QString, QString> rsDBAlreadyOpen{{u"rsDBAlreadyOpen",
    u"Die Datenbank im Verzeichnis %s ist von %s gesperrt (%s)."}};
constinit const TResourceString rsUnstimmigkeiten{u"rsUnstimmigkeiten",
    u"Unstimmigkeiten werden gesucht ..."};
constinit const TResourceString rsNeuStarten{u"rsNeuStarten",
    u"Bitte starten Sie das Programm neu, damit die Aenderungen wirksam werden."};
constinit const TResourceString rsIndexFehler{u"rsIndexFehler", u"Indexfehler"};
// The carriage return in front of %s puts the cause on a line of its own. It is a lone \r without
// \n, so a display that breaks lines only at \n needs a conversion.
constinit const TResourceFormat<QString> rsAutoSaveDeactivated{{u"rsAutoSaveDeactivated",
    u"Die Option Auto-Speichern wurde aufgrund eines Fehlers deaktiviert.\r%s"}};
// Two versions of the start message. The second is for the case in which the databases are loaded
// as well, which takes longer.
constinit const TResourceString rsStartFluvon{u"rsStartFluvon", u"Fluvon wird gestartet..."};
constinit const TResourceString rsStartFluvonD{u"rsStartFluvonD",
    u"Fluvon wird gestartet (Datenbanken werden geladen)..."};
constinit const TResourceString rsStandardResistrorCalc3{u"rsStandardResistrorCalc3",
    u"Moechten Sie in dieser Berechnung die Naeherung verwenden?"};
// The same words occur again below as rsLiqMixStd, and those of the next text as rsGasMixStd. They
// are separate objects with separate keys, so each can get its own translation.
constinit const TResourceString rsLiqMixture{u"rsLiqMixture", u"Fluessigkeitsgemisch"};
constinit const TResourceString rsGasMixture{u"rsGasMixture", u"Gasgemisch"};
constinit const TResourceString rsConcentration{u"rsConcentration", u"Konzentration"};
// Narrower forms of rsMedium that tell the user which phases are allowed in this place, gases and
// vapours here and liquids in the next text.
constinit const TResourceString rsMediumNurGasDampf{u"rsMediumNurGasDampf",
    u"Medium - nur Gase und Daempfe"};
constinit const TResourceString rsMediumNurFluessig{u"rsMediumNurFluessig",
    u"Medium - nur Fluessigkeiten"};
constinit const TResourceString rsExtMedium{u"rsExtMedium", u"Erweiterte Stoffdatenberechnung"};
constinit const TResourceString rsMedium{u"rsMedium", u"Medium"};
constinit const TResourceString rsAusgecheckt{u"rsAusgecheckt", u"ausgecheckt"};
// Begins with a blank so that it can be attached directly to a database name, as in "Ventile [nur
// lesen]". Trimming the text would glue the bracket to the name.
constinit const TResourceString rsDBNurLesen{u"rsDBNurLesen", u" [nur lesen]"};
constinit const TResourceString rsSQLDB{u"rsSQLDB", u"SQL-Datenbank"};
// The two sets of reference units name the flow coefficient, the length and the pressure that
// belong together. Set 1 is metric and set 2 uses inch and psi, although set 2 is defined first.
constinit const TResourceString rsReferenceUnitsSet2{u"rsReferenceUnitsSet2", u"Cv, inch, psi"};
constinit const TResourceString rsReferenceUnitsSet1{u"rsReferenceUnitsSet1", u"Kv, mm, bar"};
constinit const TResourceString rsLink{u"rsLink", u"Link:"};
constinit const TResourceString rsBeschreibung{u"rsBeschreibung", u"Beschreibung:"};
constinit const TResourceString rsAnstroemungbeliebig{u"rsAnstroemungbeliebig",
    u"Anstroemung beliebig"};
// The square brackets around the name are part of the text, so pass the bare name of the
// calculation.
constinit const TResourceFormat<QString> rsKannNichtKonvertiertWerden{{
    u"rsKannNichtKonvertiertWerden",
    u"Die Berechnung [%s] kann nicht fehlerfrei konvertiert werden."}};
constinit const TResourceString rsWirdNurBeiGrafikAktualisiert{u"rsWirdNurBeiGrafikAktualisiert",
    u"wird nur bei der Simulation mit Grafik aktualisiert"};
// Takes a number, as the int32_t in the type shows. The language has no name that could be shown,
// because the message is for a number without an assigned language.
constinit const TResourceFormat<int32_t> rsInvalidLanguage{{u"rsInvalidLanguage",
    u"Der Nummer [%d] ist keine Sprache zugeordnet"}};
// From here to rsIstZuGross the texts are halves of sentences in lower case. The name of the
// quantity has to come before them, as in "Druck ist negativ".
constinit const TResourceString rsistnichtdefiniert{u"rsistnichtdefiniert", u"ist nicht definiert"};
constinit const TResourceString rsWirdBegrenzt{u"rsWirdBegrenzt", u"wird begrenzt"};
constinit const TResourceString rsGroesserAlsErlaubt{u"rsGroesserAlsErlaubt",
    u"ist groesser als erlaubt"};
constinit const TResourceString rsIsNegative{u"rsIsNegative", u"ist negativ"};
// Needs text on both sides, unlike "ist zu gross" below: something is too big for something. The
// same holds for the next one.
constinit const TResourceString rsZuGrossFuer{u"rsZuGrossFuer", u"zu gross fuer"};
constinit const TResourceString rsZuKleinFuer{u"rsZuKleinFuer", u"zu klein fuer"};
constinit const TResourceString rsIstZuKlein{u"rsIstZuKlein", u"ist zu klein"};
constinit const TResourceString rsIstZuGross{u"rsIstZuGross", u"ist zu gross"};
constinit const TResourceString rsFertigstellen{u"rsFertigstellen", u"Fertigstellen"};
// The ampersand is the usual mark for a keyboard shortcut on a button and puts it on the letter W.
// It is not meant to be seen, so the text is not suited for plain output.
constinit const TResourceString rsWeiter{u"rsWeiter", u"&Weiter >>"};
constinit const TResourceString rsOK{u"rsOK", u"OK"};
// Third part of a message whose parts are numbered Z1 to Z4 in reading order. Z1 says that the
// curve data are out of date, Z2 begins the choice, and Z3 and Z4 name the two ways out. All four
// must fit together in grammar after a change.
constinit const TResourceString rsCharExistsZ3{u"rsCharExistsZ3",
    u"die Grafik mit den neuen Werten ueberschreiben"};
constinit const TResourceString rsCharExistsZ2{u"rsCharExistsZ2", u"Sie koennen entweder"};
// The only one of the four parts with a placeholder, for the name of the curve. It is therefore a
// TResourceFormat while the other three are plain texts.
constinit const TResourceFormat<QString> rsCharExistsZ1{{u"rsCharExistsZ1",
    u"Die Daten der Kennlinie %s sind nicht mehr aktuell."}};
// The internal error message is also split into numbered parts. Parts 1 and 2 are alternatives,
// for opening and for closing the program, and end in a colon so that the cause can follow. Part 3
// announces the end of the program and part 4 refers to support.
constinit const TResourceString rsInternerFehler4{u"rsInternerFehler4",
    u"Bitte wenden Sie sich an den Support."};
constinit const TResourceString rsInternerFehler3{u"rsInternerFehler3",
    u"Das Programm wird beendet."};
constinit const TResourceString rsInternerFehler2{u"rsInternerFehler2",
    u"Interner Fehler beim Schliessen des Programms:"};
constinit const TResourceString rsInternerFehler1{u"rsInternerFehler1",
    u"Interner Fehler beim oeffnen des Programms:"};
constinit const TResourceString rsWertederKennlinie{u"rsWertederKennlinie", u"Werte der Kennlinie"};
// General question before deleting. The argument is the name of the object and starts the
// sentence.
constinit const TResourceFormat<QString> rsDeleteChar{{u"rsDeleteChar", u"%s loeschen?"}};
constinit const TResourceString rsLinealfolgtMaus{u"rsLinealfolgtMaus", u"Lineal folgt Maus"};
constinit const TResourceString rsLinealfixiert{u"rsLinealfixiert", u"Lineal fixiert"};
constinit const TResourceString rsZoomeingeschaltet{u"rsZoomeingeschaltet", u"Zoom eingeschaltet"};
// Explains why measured values cannot be chosen: they exist only for valves that come from the
// database and not for those entered by hand.
constinit const TResourceString rsMesswerteNurDatenbank{u"rsMesswerteNurDatenbank",
    u"Messwerte sind nur bei Ventilen aus der Datenbank verfuegbar"};
constinit const TResourceString rsDennochoeffnen{u"rsDennochoeffnen",
    u"Moechten Sie die Datei dennoch oeffnen?"};
constinit const TResourceString rsDieserFehlertratauf{u"rsDieserFehlertratauf",
    u"Dieser Fehler trat auf:"};
constinit const TResourceFormat<QString> rsVentilNichtInFQ4Datenbank{{
    u"rsVentilNichtInFQ4Datenbank",
    u"Die Ventil [%s] existiert nicht in der FLUVON 4 Datenbank."}};
constinit const TResourceString rsAbbrechen{u"rsAbbrechen", u"Abbrechen"};
constinit const TResourceString rsFavoriten{u"rsFavoriten", u"Favoriten"};
// Plural in meaning, but with the same letters as rsFehler, because the German word does not
// change. It has its own key since other languages need two forms.
constinit const TResourceString rsError_plural{u"rsError_plural", u"Fehler"};
constinit const TResourceString rsschallarm{u"rsschallarm", u"schallarm"};
constinit const TResourceString rsKeineKennlinieFaktoren{u"rsKeineKennlinieFaktoren",
    u"Fuer diese Kennlinie sind keine Faktoren vorhanden"};
// This question and rsDennochoeffnen above let the user go on in spite of a warning. They ask only
// and do not name the reason, which has to be shown before them.
constinit const TResourceString rsDennochBerechnen{u"rsDennochBerechnen",
    u"Moechten Sie die Kennlinien dennoch berechnen?"};
// Two pairs of arguments around the sign "<": the first pair belongs to the chosen valve, which is
// too small, and the second to what is required. In each pair the second text goes into brackets.
// All four have the same type, so a swap is not noticed by the compiler.
constinit const TResourceFormat<QString, QString, QString, QString> rsKvsZuKlein{{u"rsKvsZuKlein",
    u"Das Ventil ist zu klein gewaehlt: %s (%s) < %s (%s)"}};
constinit const TResourceString rsCharModifiziert{u"rsCharModifiziert",
    u"Die Kennlinie wurde modifiziert"};
constinit const TResourceString rsCharExistsZ4{u"rsCharExistsZ4", u"eine neue Grafik erstellen"};
// Says that the iteration ended without reaching the required accuracy. There may still be a
// result, so this differs from a failed calculation.
constinit const TResourceString rsIterationExact{u"rsIterationExact",
    u"Die Iteration hat die geforderte Genauigkeit nicht erreicht"};
// The mark ~0 stands for the name of a quantity that is filled in later. It is not a printf
// placeholder, so this is a plain TResourceString without argument types, and the compiler does
// not check the replacement. Keep the mark in a translation.
constinit const TResourceString rsNotTypicalValue{u"rsNotTypicalValue",
    u"Unueblicher Wert fuer ~0"};
// The longer explanation for rsOutOfBounds, which is the short title. Change the two together so
// that they still describe the same case.
constinit const TResourceString rsOutOfBoundsHint{u"rsOutOfBoundsHint",
    u"Der Wert liegt ausserhalb des zulaessigen Bereichs"};
constinit const TResourceString rsOutOfBounds{u"rsOutOfBounds", u"Bereichsueberschreitung"};
constinit const TResourceString rsCalculationOf{u"rsCalculationOf", u"Berechnung von ~0"};
constinit const TResourceString rsMissingParameter{u"rsMissingParameter",
    u"Fehlender Parameter: ~0"};
constinit const TResourceString rsApproximation{u"rsApproximation", u"Naeherungswert fuer: ~0"};
// The bar divides two parts: before it the text shown in the file dialog, after it the pattern
// that filters. The pattern inside the brackets is only for the reader, so a new extension has to
// be entered in both places.
constinit const TResourceString rsFq4CalcFilter{u"rsFq4CalcFilter",
    u"FLUVON 4 Berechnungen (*.fq4)|*.fq4"};
constinit const TResourceString rsFq4Import{u"rsFq4Import", u"FLUVON 4 Import"};
constinit const TResourceString rsErrorHelpHint{u"rsErrorHelpHint",
    u"Druecken Sie F1, um Hilfe zu diesem Fehler zu erhalten"};
// Hint text for the button labelled by rsSprung. It leads to the input that caused the error.
constinit const TResourceString rsSprungHint{u"rsSprungHint", u"Zum Fehlerverursacher springen"};
constinit const TResourceString rsSprung{u"rsSprung", u"Sprung"};
constinit const TResourceString rsNoInput{u"rsNoInput", u"Keine Eingabe"};
constinit const TResourceString rsCorrect{u"rsCorrect", u"Korrekt"};
// This text and the next three name the levels of a message, rising from hint through warning and
// serious warning to error. The definition order puts the serious warning between the warning and
// the error.
constinit const TResourceString rsHinweis{u"rsHinweis", u"Hinweis"};
constinit const TResourceString rsWarnung{u"rsWarnung", u"Warnung"};
constinit const TResourceString rsFatalWarning{u"rsFatalWarning", u"Schwerwiegende Warnung"};
constinit const TResourceString rsFehler{u"rsFehler", u"Fehler"};
constinit const TResourceString rsNein{u"rsNein", u"Nein"};
constinit const TResourceString rsJa{u"rsJa", u"Ja"};
constinit const TResourceString rsNewScheme{u"rsNewScheme", u"Neues Schema"};
constinit const TResourceString rsNewCalculation{u"rsNewCalculation", u"Neue Berechnung"};
// A complete sentence, in contrast to the fragment rsIstZuGross, so it must not be put after the
// name of a quantity.
constinit const TResourceString rsTooBigFlowRate{u"rsTooBigFlowRate",
    u"Der Durchfluss ist zu gross"};
// Names of standards from here to rsVDMA24422_05_79. Many of them repeat entries of the tables
// cCvViscosityNorm and the two for noise. The ISA 75.01 editions have no counterpart there and
// exist only as resource texts.
constinit const TResourceString rsISA7501_2002{u"rsISA7501_2002", u"ISA-75.01 (2002)"};
constinit const TResourceString rsISA7501_1995{u"rsISA7501_1995", u"ISA-75.01 (1995)"};
constinit const TResourceString rsISA7501_1985{u"rsISA7501_1985", u"ISA-75.01 (1985)"};
// The identifier gives no clue to the caption, which is the modified variant of the standard. It
// is the text of the last entry in cCvViscosityNorm.
constinit const TResourceString rsIEC60534_Dodudivor{u"rsIEC60534_Dodudivor",
    u"IEC 60534-2-1 (modifiziert)"};
constinit const TResourceString rsIEC60534Teil21_2011{u"rsIEC60534Teil21_2011",
    u"IEC 60534-2-1 (2011)"};
// The identifier has no year although the text shows the 1998 edition. To find an edition search
// for the text and not for the name.
constinit const TResourceString rsDINIEC534Teil21{u"rsDINIEC534Teil21", u"IEC 60534-2-1 (1998)"};
constinit const TResourceString rsIEC534Teil21_1994{u"rsIEC534Teil21_1994",
    u"IEC 60534-2-1 (1994)"};
constinit const TResourceString rsIEC534Teil21_1978{u"rsIEC534Teil21_1978",
    u"IEC 60534-2-1 (1978)"};
constinit const TResourceString rsISA7517{u"rsISA7517", u"ISA-75.17 (1989)"};
// The year shown is the one in the text, 2015, which agrees with the last entry of
// cCVNoiseNormLiquid. Use the text and not the identifier when an edition has to be named.
constinit const TResourceString rsDINIEC534Teil84_2014{u"rsDINIEC534Teil84_2014",
    u"IEC 60534-8-4 (2015)"};
constinit const TResourceString rsDINIEC534Teil84_2005{u"rsDINIEC534Teil84_2005",
    u"IEC 60534-8-4 (2005)"};
constinit const TResourceString rsDINIEC534Teil84_1994{u"rsDINIEC534Teil84_1994",
    u"IEC 60534-8-4 (1994)"};
constinit const TResourceString rsDINIEC534Teil83_2010{u"rsDINIEC534Teil83_2010",
    u"IEC 60534-8-3 (2010)"};
constinit const TResourceString rsDINIEC534Teil83_2000{u"rsDINIEC534Teil83_2000",
    u"IEC 60534-8-3 (2000)"};
constinit const TResourceString rsVDMA24422_01_89{u"rsVDMA24422_01_89", u"VDMA 24422 (1989)"};
constinit const TResourceString rsVDMA24422_05_79{u"rsVDMA24422_05_79", u"VDMA 24422 (1979)"};
constinit const TResourceString rsISA1932Duese{u"rsISA1932Duese", u"ISA 1932-Duese"};
// Short names of orifices by their form or tap position in one word. The tables cOrifice and cTaps
// hold the same ideas as two separate choices, so these texts join what the user picks there.
constinit const TResourceString rsSegmentblende{u"rsSegmentblende", u"Segmentblende"};
constinit const TResourceString rsFlanschblende{u"rsFlanschblende", u"Flanschblende"};
constinit const TResourceString rsDundD2Bende{u"rsDundD2Bende", u"D- und D/2-Bende"};
// This and the next text are the two entries of cWTCalcType, and the steel names that follow are
// those of cSteelType in reverse order.
constinit const TResourceString rsTubeBent{u"rsTubeBent", u"Rohrbogen"};
constinit const TResourceString rsStraitPipes{u"rsStraitPipes", u"Gerades Rohr"};
constinit const TResourceString rsNoQualityControl{u"rsNoQualityControl",
    u"Ohne Qualitaetsueberwachung"};
constinit const TResourceString rsCastSteel{u"rsCastSteel", u"Eisenguss"};
constinit const TResourceString rsChromeNickel{u"rsChromeNickel", u"Chrom-Nickel"};
constinit const TResourceString rsDuplex{u"rsDuplex", u"Duplex"};
constinit const TResourceString rsAustenitic{u"rsAustenitic", u"Austenitisch"};
constinit const TResourceString rsNonAustenitic{u"rsNonAustenitic", u"Nichtaustenitisch"};
constinit const TResourceString rsEckblende{u"rsEckblende", u"Eckblende"};
constinit const TResourceString rsAbleitung{u"rsAbleitung", u"Ableitung"};
constinit const TResourceString rsZuleitung{u"rsZuleitung", u"Zuleitung"};
constinit const TResourceString rsISA7501_2007{u"rsISA7501_2007", u"ISA-75.01 (2007)"};
// The three beta texts distinguish nozzle designs by diameter ratio, and this one also by taps in
// the throat. It extends rsLowBeta, so a search for that beginning finds both.
constinit const TResourceString rsLowBetaTT{u"rsLowBetaTT", u"Low Beta, Throat taps"};
constinit const TResourceString rsLowBeta{u"rsLowBeta", u"Low Beta"};
constinit const TResourceString rsHighBeta{u"rsHighBeta", u"High Beta"};
// The shape of the throat: cylindrical here, toroidal in the next two. The machined one is the
// more precise variant of the toroidal shape and not a third shape.
constinit const TResourceString rsCylHT{u"rsCylHT", u"Zylindrischer Halsteil"};
constinit const TResourceString rsTorHTMachined{u"rsTorHTMachined",
    u"Torusfoermiger Halsteil; hochgenau bearbeitet"};
constinit const TResourceString rsTorHT{u"rsTorHT", u"Torusfoermiger Halsteil"};
// The finishes of a Venturi tube as single words. The same three appear again below as complete
// names with "Venturirohr" in front, which saves joining words that other languages may order
// differently.
constinit const TResourceString rsStahlblech{u"rsStahlblech", u"Stahlblech"};
constinit const TResourceString rsBearbeitet{u"rsBearbeitet", u"bearbeitet"};
constinit const TResourceString rsGussrau{u"rsGussrau", u"gussrau"};
constinit const TResourceString rsVenturirohr{u"rsVenturirohr", u"Venturirohr"};
constinit const TResourceString rsVenturirohrStahlblech{u"rsVenturirohrStahlblech",
    u"Venturirohr, Stahlblech"};
constinit const TResourceString rsVenturirohrbearbeitet{u"rsVenturirohrbearbeitet",
    u"Venturirohr, bearbeitet"};
constinit const TResourceString rsVenturirohrgussrauh{u"rsVenturirohrgussrauh",
    u"Venturirohr, gussrau"};
constinit const TResourceString rsViertelkreisduese{u"rsViertelkreisduese", u"Viertelkreisduese"};
// Ends in a blank like the last entry of cNozzle. Remove it in both or in neither, or the two
// texts no longer match.
constinit const TResourceString rsThroatTappedNozzle{u"rsThroatTappedNozzle",
    u"Duese mit Druckentnahme am Halsteil "};
constinit const TResourceString rsLangradiusduese{u"rsLangradiusduese", u"Langradiusduese"};
constinit const TResourceString rsMinReynoldsNo{u"rsMinReynoldsNo", u"Min. Reynoldszahl"};
// For a value that does not exist for the chosen device, as opposed to one that has not been
// entered.
constinit const TResourceString rsecNone{u"rsecNone", u"Nicht verfuegbar"};
constinit const TResourceString rsProbeSize{u"rsProbeSize", u"Probendurchmesser"};
constinit const TResourceString rsEpsilonCalculation{u"rsEpsilonCalculation",
    u"Berechnung der Expansionszahl"};
// The probe coefficient of a pitot-type sensor. The identifier does not show that, so go by the
// text.
constinit const TResourceString rsBs{u"rsBs", u"Sondenbeiwert"};
constinit const TResourceString rsWedgeMeter{u"rsWedgeMeter", u"Wedge-Durchflussmesser"};
constinit const TResourceString rsConeMeter{u"rsConeMeter", u"Konus-Durchflussmesser"};
constinit const TResourceString rs2D8DBlende{u"rs2D8DBlende",
    u"Blende mit 2.5D und 8D-Druckentnahme"};
constinit const TResourceString rsExzentrischeBlende{u"rsExzentrischeBlende",
    u"Exzentrische Blende"};
constinit const TResourceString rsKonischeBlende{u"rsKonischeBlende",
    u"Blende mit konischem Einlauf"};
constinit const TResourceString rsASMEPTC6Duese{u"rsASMEPTC6Duese", u"ASME-Duese"};
// Matches index 0 of cDevice. The next text is for devices that are known but belong to none of
// the listed kinds, which is a different case.
constinit const TResourceString rsUnspezifiziert{u"rsUnspezifiziert", u"Unspezifiziert"};
constinit const TResourceString rsAndereWirkdruckgeber{u"rsAndereWirkdruckgeber",
    u"Andere Wirkdruckgeber"};
constinit const TResourceString rsVenturidueseRechteck{u"rsVenturidueseRechteck",
    u"Rechteckiges Venturirohr"};
constinit const TResourceString rsVenturidueseKritisch{u"rsVenturidueseKritisch",
    u"Venturiduese; kritische Stroemung"};
constinit const TResourceString rsVenturiduese{u"rsVenturiduese", u"Venturiduese"};
// Design, the counterpart of rsNachrechnung further down. Together they are the two entries of
// CCalculationKind: design finds the size, recalculation starts from a given one.
constinit const TResourceString rsAuslegung{u"rsAuslegung", u"Auslegung"};
constinit const TResourceString rsUngleich{u"rsUngleich", u"Ungleich"};
constinit const TResourceString rsGleich{u"rsGleich", u"Gleich"};
constinit const TResourceString rsNahtlos{u"rsNahtlos", u"Nahtlos"};
constinit const TResourceString rsHFgeschweisst{u"rsHFgeschweisst", u"HF-geschweisst"};
constinit const TResourceString rsUPgeschweisst{u"rsUPgeschweisst", u"UP-geschweisst"};
constinit const TResourceString rsRuhend{u"rsRuhend", u"Ruhend"};
constinit const TResourceString rsSchwellend{u"rsSchwellend", u"Schwellend"};
// Short forms of the extra uncertainty, as in CFMAddFactorCV10. The long forms follow below and
// belong to CFMAddFactor. The figures are fixed parts of the text, so a changed factor in a
// calculation does not change them.
constinit const TResourceString rsAddFactor05Out{u"rsAddFactor05Out", u"0,5% - Auslauf"};
constinit const TResourceString rsAddFactor05In{u"rsAddFactor05In", u"0,5% - Einlauf"};
constinit const TResourceString rsAddFactor0{u"rsAddFactor0", u"0%"};
constinit const TResourceString rsZusatzunsicherheit{u"rsZusatzunsicherheit",
    u"Zusatzunsicherheit"};
constinit const TResourceString rs05ZusUnsicherheitAuslauf{u"rs05ZusUnsicherheitAuslauf",
    u"0,5% Zus.Unsicherheit - Auslauf"};
constinit const TResourceString rs05ZusUnsicherheitEinlauf{u"rs05ZusUnsicherheitEinlauf",
    u"0,5% Zus.Unsicherheit - Einlauf"};
constinit const TResourceString rs0Zusatzunsicherheit{u"rs0Zusatzunsicherheit",
    u"0% Zusatzunsicherheit"};
constinit const TResourceString rsMaxReynoldsNo{u"rsMaxReynoldsNo", u"Max. Reynoldszahl"};
// Two passes here and one in the next text, as the numbers in the identifiers show. The words are
// not those of cCycles, where the same passes stand without the tube form.
constinit const TResourceString rsU2Rohr{u"rsU2Rohr", u"U-Rohr, zweigaengig"};
constinit const TResourceString rsU1Rohr{u"rsU1Rohr", u"U-Rohr, eingaengig"};
constinit const TResourceString rsQuadratisch{u"rsQuadratisch", u"Quadratisch"};
constinit const TResourceString rsVersetzt{u"rsVersetzt", u"Versetzt"};
constinit const TResourceString rsqvMantel{u"rsqvMantel", u"qv (Mantel)"};
constinit const TResourceString rsqmMantel{u"rsqmMantel", u"qm (Mantel)"};
constinit const TResourceString rsqvRohr{u"rsqvRohr", u"qv (Rohr)"};
constinit const TResourceString rsqmRohr{u"rsqmRohr", u"qm (Rohr)"};
constinit const TResourceString rsKreuzstrom{u"rsKreuzstrom", u"Kreuzstrom"};
// Reads "Parallelstrom" because the German word in the identifier has two meanings, parallel flow
// and direct current. The electrical one is rsCTDC below, whose text is "Gleichstrom".
constinit const TResourceString rsGleichstromWT{u"rsGleichstromWT", u"Parallelstrom"};
constinit const TResourceString rsGegenstrom{u"rsGegenstrom", u"Gegenstrom"};
// Design with given pressures, as opposed to the automatic design in the next text. The two and
// the recalculation texts below are the entries of the CResistorCalcKind tables.
constinit const TResourceString rsDesignP1{u"rsDesignP1", u"Auslegung (Vorgabe der Druecke)"};
constinit const TResourceString rsDesignAuto{u"rsDesignAuto", u"Auslegung (Automatik)"};
constinit const TResourceString rsReCalculateGeometry{u"rsReCalculateGeometry",
    u"Nachrechnung (Vorgabe der Geometrie)"};
constinit const TResourceString rsReCalculateKv{u"rsReCalculateKv",
    u"Nachrechnung (Vorgabe des Kv-Werts)"};
constinit const TResourceString rsNachrechnung{u"rsNachrechnung", u"Nachrechnung"};
// The measured curves with their ideal form in brackets, in the wording of cCharacteristicType,
// indexes 5 to 8. The abbreviations in the brackets are the only difference between them.
constinit const TResourceString rsModAufZu{u"rsModAufZu", u"Messwerte (a/z)"};
constinit const TResourceString rsModLinear{u"rsModLinear", u"Messwerte (lin)"};
constinit const TResourceString rsModModGl{u"rsModModGl", u"Messwerte (mod.gl)"};
constinit const TResourceString rsModGleichprozentig{u"rsModGleichprozentig", u"Messwerte (gl)"};
constinit const TResourceString rsMesswerte{u"rsMesswerte", u"Messwerte"};
constinit const TResourceString rsKoeffizient{u"rsKoeffizient", u"Koeffizient"};
constinit const TResourceString rsKoeffizienten{u"rsKoeffizienten", u"Koeffizienten"};
constinit const TResourceString rsPotenz{u"rsPotenz", u"Potenz"};
constinit const TResourceString rsLogarithmus{u"rsLogarithmus", u"Logarithmus"};
constinit const TResourceString rsExponential{u"rsExponential", u"Exponential"};
constinit const TResourceString rsSpline{u"rsSpline", u"Spline"};
constinit const TResourceString rsPolynom{u"rsPolynom", u"Polynom"};
// The shown symbol ends in P, in agreement with CHEUNRRe. The same holds for the two texts for
// revolutions and speed nearby, whose names in the code also end in R.
constinit const TResourceString rsReR{u"rsReR", u"ReP"};
// The English word and not the German one, which is rsNein. It must not be used as an answer next
// to rsJa.
constinit const TResourceString rsNo{u"rsNo", u"No"};
constinit const TResourceString rsnR{u"rsnR", u"nP"};
constinit const TResourceString rsuR{u"rsuR", u"uP"};
constinit const TResourceString rsConicalEntrance{u"rsConicalEntrance",
    u"Konzentrisch, Einlauf konisch"};
constinit const TResourceString rsViertelkreis{u"rsViertelkreis",
    u"Konzentrisch, Einlauf Viertelkreis"};
constinit const TResourceString rsCentric{u"rsCentric", u"Konzentrisch, Einlauf rechteckig"};
constinit const TResourceString rsIntegratedOrifice{u"rsIntegratedOrifice", u"Integrierte Blende"};
constinit const TResourceString rsSpecialDesign{u"rsSpecialDesign", u"Sonderbauform"};
// A general remark for data that follow no standard but come from the maker of the device. It has
// no entry in the device table above.
constinit const TResourceString rsManufacturerSpecific{u"rsManufacturerSpecific",
    u"Herstellerspezifisch"};
constinit const TResourceString rsPitot{u"rsPitot", u"Staudrucksonde"};
constinit const TResourceString rsVenturi{u"rsVenturi", u"Venturi"};
constinit const TResourceString rsNozzle{u"rsNozzle", u"Duese"};
constinit const TResourceString rsOrifice{u"rsOrifice", u"Blende"};
constinit const TResourceString rsReduceB{u"rsReduceB", u"Nur b einziehen"};
constinit const TResourceString rsReduceA{u"rsReduceA", u"Nur a einziehen"};
constinit const TResourceString rsReduceAB{u"rsReduceAB", u"a und b einziehen"};
// The three choices for printing a table, in the reverse order of cPrintTable: the most complete
// comes first here and has the highest index there.
constinit const TResourceString rsAuchDetailsdrucken{u"rsAuchDetailsdrucken",
    u"Auch Details drucken"};
constinit const TResourceString rsNurwichtigeWerte{u"rsNurwichtigeWerte", u"Nur wichtige Werte"};
constinit const TResourceString rsTabellenichtdrucken{u"rsTabellenichtdrucken",
    u"Tabelle nicht drucken"};
constinit const TResourceString rsISO9300{u"rsISO9300", u"ISO 9300:2005"};
// The same report exists three times, with the edition of 2018, with that of 2007 and without any.
// Use the third only where the edition is shown beside it, otherwise it would appear twice.
constinit const TResourceString rsTR15377_2018{u"rsTR15377_2018", u"ISO TR 15377:2018"};
constinit const TResourceString rsTR15377_2007{u"rsTR15377_2007", u"ISO TR 15377:2007"};
constinit const TResourceString rsTR15377{u"rsTR15377", u"ISO TR 15377"};
constinit const TResourceString rsISO5167{u"rsISO5167", u"ISO 5167"};
constinit const TResourceString rsTaylor{u"rsTaylor", u"ABB/Taylor"};
constinit const TResourceString rsFoxboro{u"rsFoxboro", u"Foxboro"};
constinit const TResourceString rsRosemount{u"rsRosemount", u"Rosemount"};
constinit const TResourceString rsAndere{u"rsAndere", u"Andere"};
constinit const TResourceString rsVC{u"rsVC", u"Vena contracta"};
constinit const TResourceString rs2D8DTap{u"rs2D8DTap", u"2.5D- und 8D-Druckentnahme"};
constinit const TResourceString rsDD2Tap{u"rsDD2Tap", u"D- und D/2-Druckentnahme"};
constinit const TResourceString rsFlangeTap{u"rsFlangeTap", u"Flansch-Druckentnahme"};
constinit const TResourceString rsCornerTap{u"rsCornerTap", u"Eck-Druckentnahme"};
constinit const TResourceString rsSegment{u"rsSegment", u"Segment"};
constinit const TResourceString rsEccentric{u"rsEccentric", u"Exzentrisch"};
constinit const TResourceString rsSinglePhase{u"rsSinglePhase", u"Einphasig"};
// Absolute first and relative second, the reverse of CudpRelOrAbs. Positions in this list say
// nothing about the members of the enumeration.
constinit const TResourceString rsudpAbs{u"rsudpAbs", u"Uns. des Wirkdrucks (absolut)"};
constinit const TResourceString rsudpRel{u"rsudpRel", u"Uns. des Wirkdrucks (relativ)"};
// Only the edition, without the name of the standard, just like the two that follow. Each has to
// be shown next to the standard it belongs to, since a year alone is ambiguous.
constinit const TResourceString rsASMEMFC7_1987{u"rsASMEMFC7_1987", u"1987 (R2014)"};
constinit const TResourceString rs5167_2000pr{u"rs5167_2000pr", u"DIS 2000"};
constinit const TResourceString rs5167_1998{u"rs5167_1998", u"1995/A1:1998"};
constinit const TResourceString rsGOST8586{u"rsGOST8586", u"GOST 8.586"};
constinit const TResourceString rsGBT2624{u"rsGBT2624", u"GB/T 2624"};
constinit const TResourceString rsASMEMFC14M{u"rsASMEMFC14M", u"ASME MFC-14M-2003"};
constinit const TResourceString rsMiller{u"rsMiller", u"R.W. Miller, 3rd Edition 1996"};
constinit const TResourceString rsAPI143{u"rsAPI143", u"AGA 3 / API MPMS 14.3"};
constinit const TResourceString rsASMEMFC7M{u"rsASMEMFC7M", u"ASME MFC-7"};
constinit const TResourceString rsASMEMFC3M{u"rsASMEMFC3M", u"ASME MFC-3M-2004 (R2017)"};
constinit const TResourceString rsASMEPTC195{u"rsASMEPTC195", u"ASME PTC 19.5-2004"};
constinit const TResourceString rsASMEPTC6{u"rsASMEPTC6", u"ASME PTC 6-2004"};
constinit const TResourceString rsVDIVDE2041{u"rsVDIVDE2041", u"VDI/VDE 2041:1991"};
constinit const TResourceString rsGesaettigt{u"rsGesaettigt", u"Gesaettigt"};
// The three operating points from smallest through mean to largest quantity. They label flows
// only, so other quantities at these points need texts of their own.
constinit const TResourceString rsKleinsterDurchfluss{u"rsKleinsterDurchfluss", u"Kleinste Menge"};
constinit const TResourceString rsMittlererDurchfluss{u"rsMittlererDurchfluss", u"Mittlere Menge"};
constinit const TResourceString rsGroessterDurchfluss{u"rsGroessterDurchfluss", u"Groesste Menge"};
// Gas as the second phase here and vapour in the next text. The difference matters because vapour
// is the same substance as the liquid and can condense, which the gas does not.
constinit const TResourceString rsMixPhaseG{u"rsMixPhaseG", u"Zweiphasig (Fluessig/Gas)"};
constinit const TResourceString rsMixPhaseV{u"rsMixPhaseV", u"Zweiphasig (Fluessig/Dampf)"};
// Three texts for gas: at operating conditions, at normal conditions and without any reference.
// CPhase uses the first and the third, so its plain entry does not spell out the normal
// conditions.
constinit const TResourceString rsGasOp{u"rsGasOp", u"Gasfoermig (Betriebsbedingungen)"};
constinit const TResourceString rsGasSt{u"rsGasSt", u"Gasfoermig (Normbedingungen)"};
constinit const TResourceString rsGas{u"rsGas", u"Gasfoermig"};
constinit const TResourceString rsDampf{u"rsDampf", u"Dampffoermig"};
constinit const TResourceString rsFluessig{u"rsFluessig", u"Fluessig"};
constinit const TResourceString rsHomogen{u"rsHomogen", u"Homogen"};
constinit const TResourceString rsSteinhagen{u"rsSteinhagen", u"Mueller-Steinhagen-Heck"};
constinit const TResourceString rsFriedel{u"rsFriedel", u"Friedel"};
constinit const TResourceString rsTwoPhaseTwoFluid{u"rsTwoPhaseTwoFluid",
    u"Fluessigkeit mit Gas (Zwei Stoffe)"};
constinit const TResourceString rsTwoPhaseOneFluid{u"rsTwoPhaseOneFluid",
    u"Fluessigkeit mit Dampfanteil (Ein Stoff)"};
constinit const TResourceString rsAltpapier{u"rsAltpapier", u"Altpapier/Recycled"};
constinit const TResourceString rsTMP{u"rsTMP", u"TMP(thermomechanisch)"};
constinit const TResourceString rsGebleichterZellstoff{u"rsGebleichterZellstoff",
    u"Gebleichter Zellstoff"};
// Short because the medium is already known to be a liquid. The gas texts that follow repeat the
// medium, since they also have to say whether it is dry or moist.
constinit const TResourceString rsLiquidStd{u"rsLiquidStd", u"Normbedingungen"};
constinit const TResourceString rsLiquidOp{u"rsLiquidOp", u"Betriebsbedingungen"};
constinit const TResourceString rsGasMoistOp{u"rsGasMoistOp", u"Gas, feucht (Betriebsbedingungen)"};
constinit const TResourceString rsGasDryOp{u"rsGasDryOp", u"Gas, trocken (Betriebsbedingungen)"};
constinit const TResourceString rsGasfeucht{u"rsGasfeucht", u"Gas, feucht (Normbedingungen)"};
constinit const TResourceString rsGastrocken{u"rsGastrocken", u"Gas, trocken (Normbedingungen)"};
constinit const TResourceString rsCylindric{u"rsCylindric", u"Zylindrische Bohrung"};
// The same bore type has the short name rsCylindric, the entry above. These are index 1 of
// cOPBoreTypeText and cOPBoreTypeText10.
constinit const TResourceString rsScharfkantig{u"rsScharfkantig", u"Lange Blende (Scharfkantig)"};
constinit const TResourceString rsSattdampf{u"rsSattdampf", u"Sattdampf"};
constinit const TResourceString rsGasDampf{u"rsGasDampf", u"Gas-/Dampffoermig"};
constinit const TResourceString rsZweiPhasig{u"rsZweiPhasig", u"Zweiphasig"};
constinit const TResourceString rsUeberkritisch{u"rsUeberkritisch", u"Ueberkritisch"};
constinit const TResourceString rsFest{u"rsFest", u"Fest"};
constinit const TResourceString rsStarkeKavitation{u"rsStarkeKavitation", u"Starke Kavitation"};
// Two signs for far above the manufacturer's limit and one sign, in the next text, for above it.
// They are meant as a grade and not as a quotation mark or a shift.
constinit const TResourceString rsMaxCavSigmaMr{u"rsMaxCavSigmaMr",
    u"Kavitation >> Herstellerempfehlung"};
constinit const TResourceString rsPartCavSigmaMr{u"rsPartCavSigmaMr",
    u"Kavitation > Herstellerempfehlung"};
// Names a risk, while the next text names a raised probability of failure. Neither has
// punctuation, so both can stand in a list or before a bracket.
constinit const TResourceString rsRiskOfDamage{u"rsRiskOfDamage", u"Beschaedigungsrisiko"};
constinit const TResourceString rsLowReliability{u"rsLowReliability", u"Erhoehtes Ausfallrisiko"};
constinit const TResourceString rsPartielleKavitation{u"rsPartielleKavitation",
    u"Partielle Kavitation"};
constinit const TResourceString rsKritisch{u"rsKritisch", u"Kritisch"};
// Has an asterisk that rsUnterkritisch lacks, and cCVFlowState uses this one. The star belongs to
// the text and must not be cut off when the two are compared.
constinit const TResourceString rsUnterkritischRV{u"rsUnterkritischRV", u"Unterkritisch*"};
constinit const TResourceString rsUnterkritisch{u"rsUnterkritisch", u"Unterkritisch"};
constinit const TResourceString rsKinematisch{u"rsKinematisch", u"Kinematisch"};
constinit const TResourceString rsDynamisch{u"rsDynamisch", u"Dynamisch"};
constinit const TResourceString rsAbsolutFfeucht{u"rsAbsolutFfeucht", u"Absolut (F,feucht)"};
constinit const TResourceString rsAbsolutFNtrocken{u"rsAbsolutFNtrocken", u"Absolut (FN,trocken)"};
constinit const TResourceString rsAbsolutFNfeucht{u"rsAbsolutFNfeucht", u"Absolut (FN,feucht)"};
constinit const TResourceString rsSpezifisch{u"rsSpezifisch", u"Spezifisch"};
constinit const TResourceString rsRelativ{u"rsRelativ", u"Relativ"};
// The V forms take the name of the criterion as an argument and exist for four levels, from damage
// risk down to no problem. The three forms without V have "Ri" built in. With "Ri" as argument
// this one gives exactly the text of rsShortHighReliabilityIssues. Keep the wording of each pair
// in step.
constinit const TResourceFormat<QString> rsShortHighReliabilityIssuesV{{
    u"rsShortHighReliabilityIssuesV",
    u"Beschaedigungsrisiko (%s)!"}};
constinit const TResourceFormat<QString> rsShortMidReliabilityIssuesV{{
    u"rsShortMidReliabilityIssuesV",
    u"Eingeschraenkte Zuverlaessigkeit (%s)."}};
constinit const TResourceFormat<QString> rsShortLowReliabilityIssuesV{{
    u"rsShortLowReliabilityIssuesV",
    u"Langfristige Zuverlaessigkeitsprobleme (%s)."}};
// Has no counterpart among the forms with built-in "Ri", so the case without problems can only be
// reported through this one.
constinit const TResourceFormat<QString> rsShortNoReliabilityIssuesV{{
    u"rsShortNoReliabilityIssuesV",
    u"Keine Zuverlaessigkeitsproblem (%s)."}};
constinit const TResourceString rsShortHighReliabilityIssues{u"rsShortHighReliabilityIssues",
    u"Beschaedigungsrisiko (Ri)!"};
constinit const TResourceString rsShortMidReliabilityIssues{u"rsShortMidReliabilityIssues",
    u"Eingeschraenkte Zuverlaessigkeit (Ri)."};
constinit const TResourceString rsShortLowReliabilityIssues{u"rsShortLowReliabilityIssues",
    u"Langfristige Zuverlaessigkeitsprobleme (Ri)."};
constinit const TResourceString rsMechanischeBeschaedigung{u"rsMechanischeBeschaedigung",
    u"Beschaedigung, hohe Geschwindigkeit!"};
// The stronger of the two choked-flow texts, as it adds stress on the pipe. Both end in an
// exclamation mark, like entries 6 and 10 of cCVFlowState.
constinit const TResourceString rsCriticalChokedFlow{u"rsCriticalChokedFlow",
    u"Choked Flow, Rohrleitungsstress!"};
constinit const TResourceString rsChokedFlow{u"rsChokedFlow", u"Choked Flow!"};
constinit const TResourceString rsFlashing{u"rsFlashing", u"Flashing"};
constinit const TResourceString rsKavitationAndDamage{u"rsKavitationAndDamage",
    u"Beschaedigung, Kavitation!"};
constinit const TResourceString rsMaximaleKavitation{u"rsMaximaleKavitation",
    u"Maximale Kavitation"};
// Joins two conditions with a slash, for a place that does not tell them apart. The tables above
// have no such entry.
constinit const TResourceString rsKavitationChokedFlow{u"rsKavitationChokedFlow",
    u"Kavitation / Choked Flow"};
constinit const TResourceString rsKavitationFlashing{u"rsKavitationFlashing",
    u"Kavitation / Flashing"};
constinit const TResourceString rsKavitation{u"rsKavitation", u"Kavitation"};
constinit const TResourceString rsKuekenhahn{u"rsKuekenhahn", u"Kuekenhahn"};
constinit const TResourceString rsStellklappe{u"rsStellklappe", u"Stellklappe"};
constinit const TResourceString rsDrehstellventil{u"rsDrehstellventil", u"Drehstellventil"};
constinit const TResourceString rsEckventil{u"rsEckventil", u"Hubventil - Eckventil"};
constinit const TResourceString rsHubventil{u"rsHubventil", u"Hubventil - Durchgang"};
// Any direction or kind. It is index 2 of cCVInwardFlow and means that there is no restriction,
// which is not the same as no statement.
constinit const TResourceString rsBeliebig{u"rsBeliebig", u"Beliebig"};
// A verb in lower case, for use after a subject, like "oeffnet" in the next line. The fixed end
// positions have their own texts, rsFailClose and rsFailOpen.
constinit const TResourceString rsSchliesst{u"rsSchliesst", u"schliesst"};
constinit const TResourceString rsoeffnet{u"rsoeffnet", u"oeffnet"};
constinit const TResourceString rsMoeglichePfropfenbildung{u"rsMoeglichePfropfenbildung",
    u"Pfropfenbildung moeglich!"};
constinit const TResourceString rsDurchflusslaminar{u"rsDurchflusslaminar",
    u"Laminarer Durchfluss!"};
constinit const TResourceString rsDurchflusstransitional{u"rsDurchflusstransitional",
    u"Transitionaler Durchfluss"};
constinit const TResourceString rsDurchflussturbulent{u"rsDurchflussturbulent",
    u"Turbulenter Durchfluss"};
constinit const TResourceString rsTuningArea{u"rsTuningArea", u"Empfohlener Tuning-Bereich"};
constinit const TResourceString rsControlRange{u"rsControlRange", u"Betrachteter Regelbereich"};
constinit const TResourceString rsHoheGeschwindigkeit{u"rsHoheGeschwindigkeit",
    u"Erhoehte Geschwindigkeit"};
// Full sentence for the report. Its counterparts above are the short forms that fit into a table
// cell.
constinit const TResourceString rsMidReliabilityIssues{u"rsMidReliabilityIssues",
    u"Bitte beachten Sie die Bereiche mit eingeschraenkter Zuverlaessigkeit (hoher Ri)."};
constinit const TResourceString rsgdContourPlug{u"rsgdContourPlug", u"Sitzgefuehrter Konturkegel"};
constinit const TResourceString rsgdMultiCHannel{u"rsgdMultiCHannel",
    u"Mehrstufig, mehrkanalig"};
constinit const TResourceString rsgdMultiholePlug{u"rsgdMultiholePlug", u"Lochkegel"};
constinit const TResourceString rsgdCageTrim{u"rsgdCageTrim", u"Kaefiggarnitur"};
constinit const TResourceString rsgdVPportPlug{u"rsgdVPportPlug", u"V-Port-Kegel"};
constinit const TResourceString rsgdParabolicPlug{u"rsgdParabolicPlug", u"Parabolkegel"};
// This wording exists three times, here for axial valves, as rsbvLowNoise for ball valves and as
// rsrdLowNoise for rotary valves. Each has its own key, so a change has to be made in all three if
// they are to stay alike.
constinit const TResourceString rsadLowNoise{u"rsadLowNoise", u"Schallarmer Kegel"};
constinit const TResourceString rsadStandard{u"rsadStandard", u"Standardkegel"};
constinit const TResourceString rsBohrungsabstand{u"rsBohrungsabstand", u"Bohrungsabstand"};
constinit const TResourceString rsMembranventil{u"rsMembranventil", u"Membranventil"};
constinit const TResourceString rsGeradsitzventil{u"rsGeradsitzventil", u"Geradsitzventil"};
constinit const TResourceString rsSchraegsitzventil{u"rsSchraegsitzventil",
    u"Hubventil - Schraegsitz"};
constinit const TResourceString rsAxialventil{u"rsAxialventil", u"Axialventil"};
constinit const TResourceString rsGleitschieber{u"rsGleitschieber", u"Gleitschieber"};
constinit const TResourceString rsSonstigeVentile{u"rsSonstigeVentile", u"Sonstige Ventile"};
constinit const TResourceString rsKugelhahn{u"rsKugelhahn", u"Kugelhahn"};
// From here the texts name a property and, in brackets, the state it refers to, outlet temperature
// and pressure. Without the bracket they could not be told from the same property at the inlet.
constinit const TResourceString rmFZ2{u"rmFZ2", u"Realgasfaktor (t2,p2)"};
constinit const TResourceString rmFrho2L{u"rmFrho2L", u"Fluessigdichte (t2,p2)"};
constinit const TResourceString rmFrho2Lv{u"rmFrho2Lv", u"Dampfdichte (t2,p2)"};
// The texts whose identifier ends in Star speak of the gas, in contrast to the ones without it.
// This separates the gas from the liquid where both flow together.
constinit const TResourceString rmFkappa2Star{u"rmFkappa2Star",
    u"Isentropenexponent des Gases (t2,p2)"};
constinit const TResourceString rmFcf2Star{u"rmFcf2Star",
    u"Schallgeschwindigkeit des Gases (t2,p2)"};
constinit const TResourceString rmFrho2Star{u"rmFrho2Star", u"Gasdichte (t2,p2)"};
// Only p2 stands in the brackets, because the boiling temperature follows from the pressure alone.
// The next text is the reverse, the boiling pressure for a given t2.
constinit const TResourceString rmFtv2{u"rmFtv2", u"Siedetemperatur (p2)"};
constinit const TResourceString rmFpv2{u"rmFpv2", u"Siededruck (t2)"};
constinit const TResourceString rmFcf2{u"rmFcf2", u"Schallgeschwindigkeit (t2,p2)"};
constinit const TResourceString rmFrho2{u"rmFrho2", u"Betriebsdichte (t2,p2)"};
constinit const TResourceString rsbvLowNoise{u"rsbvLowNoise", u"Schallarmer Kegel"};
constinit const TResourceString rsbvSegmentedBall{u"rsbvSegmentedBall", u"Segmentkugel"};
constinit const TResourceString rsbvFullBore{u"rsbvFullBore", u"Voller Durchgang"};
constinit const TResourceString rsrdLowNoise{u"rsrdLowNoise", u"Schallarmer Kegel"};
constinit const TResourceString rsrdPlugValve{u"rsrdPlugValve", u"Exzentrisches Drehkegelventil"};
constinit const TResourceString rsrdBallValve{u"rsrdBallValve", u"Exzentrischer Kugelhahn"};
// The control tasks also found in cControlRange: full load here, part load and the whole range
// next. The fourth, the working range, is defined further below as rsWorkRange.
constinit const TResourceString rsVolllast{u"rsVolllast", u"Festwertregelung (Volllastbereich)"};
constinit const TResourceString rsTeillast{u"rsTeillast", u"Anfahrbetrieb (Teillastbereich)"};
constinit const TResourceString rsKompletterBereich{u"rsKompletterBereich",
    u"Folgeregelung (Gesamter Lastbereich)"};
// Difference and ratio of the same two coefficients. Equal values give a difference of 0 but a
// ratio of 1, so the label decides how a number has to be read.
constinit const TResourceString rsCiDifference{u"rsCiDifference", u"Ci-Differenz"};
constinit const TResourceString rsCiRatio{u"rsCiRatio", u"Ci-Verhaeltnis"};
constinit const TResourceString rsTemperatur{u"rsTemperatur", u"Temperatur"};
constinit const TResourceString rsDruck{u"rsDruck", u"Druck"};
constinit const TResourceString rsBehaelterstand{u"rsBehaelterstand", u"Behaelterstand"};
constinit const TResourceString rsDurchfluss{u"rsDurchfluss", u"Durchfluss"};
constinit const TResourceString rsSimulationmitGrafik{u"rsSimulationmitGrafik",
    u"Simulation mit Grafik"};
constinit const TResourceString rsAbschaetzung{u"rsAbschaetzung", u"Abschaetzung"};
constinit const TResourceString rsAufZu{u"rsAufZu", u"Auf/Zu"};
constinit const TResourceString rsModifiziert{u"rsModifiziert", u"Modifiziert"};
constinit const TResourceString rsLinear{u"rsLinear", u"Linear"};
constinit const TResourceString rsGleichprozentig{u"rsGleichprozentig", u"Gleichprozentig"};
// Here only t2 stands in the brackets, since the heat capacity of the liquid is given for a
// temperature and without a pressure.
constinit const TResourceString rmFCpL2{u"rmFCpL2", u"Spez. isobare Waermekapazitaet (t2)"};
// Three texts for an unwanted change of phase: the fluid evaporates, becomes liquid or becomes
// solid. The one after them concerns only the water in a mixture, which can freeze while the rest
// does not.
constinit const TResourceString rsFluidverdampft{u"rsFluidverdampft", u"Das Fluid verdampft"};
constinit const TResourceString rsFluidwirdfluessig{u"rsFluidwirdfluessig",
    u"Das Fluid wird fluessig"};
constinit const TResourceString rsFluidwirdfest{u"rsFluidwirdfest", u"Das Fluid wird fest"};
constinit const TResourceString rsWasseranteilgefriert{u"rsWasseranteilgefriert",
    u"Der Wasseranteil gefriert"};
// A message for an internal mismatch and not for wrong input. The argument names the object that
// was asked for its interface.
constinit const TResourceFormat<QString> rsFalscherInterfaceTyp{{u"rsFalscherInterfaceTyp",
    u"Das Interface fuer %s ist vom falschen Typ"}};
constinit const TResourceString rsWirkdruckproportional{u"rsWirkdruckproportional",
    u"Wirkdruckproportional"};
constinit const TResourceString rsDurchflussproportional{u"rsDurchflussproportional",
    u"Durchflussproportional"};
constinit const TResourceString rsVariabel{u"rsVariabel", u"Variabel"};
constinit const TResourceString rsKonstant{u"rsKonstant", u"Konstant"};
// Not a characteristic but a pointer to the Ci comparison, just like rsNochnichtberechnet is a
// remark about a missing result. They fill indexes 7 and 6 of cRecommendedCharacteristic.
constinit const TResourceString rsCiBased{u"rsCiBased", u"(siehe Ci-Vergleich)"};
constinit const TResourceString rsNochnichtberechnet{u"rsNochnichtberechnet",
    u"Noch nicht berechnet"};
// Same words as rsGleichprozentig, but another key, for the definition by the standard. This is
// why the caption appears twice in cRecommendedCharacteristic.
constinit const TResourceString rsGleichprozentigDINIEC{u"rsGleichprozentigDINIEC",
    u"Gleichprozentig"};
constinit const TResourceString rsGleichprozentigbish08{u"rsGleichprozentigbish08",
    u"Gleichprozentig bis h = 0,8"};
constinit const TResourceString rsModifiziertGleichprozentig{u"rsModifiziertGleichprozentig",
    u"Mod. Gleichprozentig"};
constinit const TResourceString rsModifiziertLinear{u"rsModifiziertLinear", u"Mod. linear"};
constinit const TResourceString rsWorkRange{u"rsWorkRange", u"Folgeregelung (Arbeitsbereich)"};
// The forms of pipe bends for flexibility. The fourth entry of CFitting, rsUBogen, stands further
// below.
constinit const TResourceString rsLBogen{u"rsLBogen", u"L-Bogen"};
constinit const TResourceString rsEingespannt{u"rsEingespannt", u"Eingespannt"};
constinit const TResourceString rsRohrdehnung{u"rsRohrdehnung", u"Rohrdehnung"};
constinit const TResourceString rsDaunds{u"rsDaunds", u"Da und s"};
constinit const TResourceString rsRohrklasseDNundPN{u"rsRohrklasseDNundPN",
    u"Rohrklasse, DN und PN"};
constinit const TResourceString rsHeizmittelzufuehrung{u"rsHeizmittelzufuehrung",
    u"Heizmittelzufuehrung"};
constinit const TResourceString rsProduktMengeTemperatur{u"rsProduktMengeTemperatur",
    u"Produkt (Menge/Temperatur)"};
constinit const TResourceString rsWaermetauscher{u"rsWaermetauscher", u"Waermetauscher"};
constinit const TResourceString rsueberhitzer{u"rsueberhitzer", u"Ueberhitzer"};
constinit const TResourceString rsDifferenzdruck{u"rsDifferenzdruck", u"Differenzdruck"};
constinit const TResourceString rsNachdruck{u"rsNachdruck", u"Nachdruck"};
constinit const TResourceString rsVordruck{u"rsVordruck", u"Vordruck"};
constinit const TResourceString rsAbfluss{u"rsAbfluss", u"Abfluss"};
constinit const TResourceString rsZufluss{u"rsZufluss", u"Zufluss"};
constinit const TResourceString rsEingabeVon{u"rsEingabeVon", u"Eingabe von"};
// Title for the messages about evaporating, condensing and freezing above. It says that the phase
// changes without saying in which direction.
constinit const TResourceString rsPhasenwechsel{u"rsPhasenwechsel", u"Phasenwechsel"};
constinit const TResourceString rsEinlochblende{u"rsEinlochblende", u"Einlochblende"};
constinit const TResourceString rsVentil{u"rsVentil", u"Ventil"};
constinit const TResourceString rsUnbestimmt{u"rsUnbestimmt", u"Unbestimmt"};
constinit const TResourceString rsVentildatenbank{u"rsVentildatenbank", u"Ventildatenbank"};
constinit const TResourceString rsLochzylinder{u"rsLochzylinder", u"Lochzylinder"};
constinit const TResourceString rsSilentPack{u"rsSilentPack", u"SilentPack"};
constinit const TResourceString rsKeine{u"rsKeine", u"Keine"};
// Short forms with a full stop, as in cavDriveShort. The full stop is part of the text, so do not
// add another at the end of a sentence.
constinit const TResourceString rsElektrischShort{u"rsElektrischShort", u"Elek."};
constinit const TResourceString rsHydraulischShort{u"rsHydraulischShort", u"Hydr."};
constinit const TResourceString rsPneumaticShort{u"rsPneumaticShort", u"Pneum."};
constinit const TResourceString rsAequivalent{u"rsAequivalent", u"Aequivalent"};
constinit const TResourceString rsElektrisch{u"rsElektrisch", u"Elektrisch"};
constinit const TResourceString rsHydraulisch{u"rsHydraulisch", u"Hydraulisch"};
constinit const TResourceString rsKreisfoermig{u"rsKreisfoermig", u"Kreisfoermig"};
constinit const TResourceString rsRechteckig{u"rsRechteckig", u"Rechteckig"};
constinit const TResourceString rsUBogen{u"rsUBogen", u"U-Bogen"};
// The substance names from here to rsWasserOld start with an asterisk. The bracket names the data
// model, so the same natural gas appears once for GERG and once for AGA8, and the two must stay
// distinguishable.
constinit const TResourceString rsStoffGemischGas{u"rsStoffGemischGas", u"*Stoffgemisch (Gas)"};
constinit const TResourceString rsStoffGemisch{u"rsStoffGemisch", u"*Stoffgemisch (GERG)"};
constinit const TResourceString rsErdgasGERG{u"rsErdgasGERG", u"*Erdgas (GERG)"};
constinit const TResourceString rsNaturgasGERG{u"rsNaturgasGERG", u"*Naturgas (GERG)"};
constinit const TResourceString rsErdgas{u"rsErdgas", u"*Erdgas (AGA8)"};
constinit const TResourceString rsNaturgas{u"rsNaturgas", u"*Naturgas (AGA8)"};
constinit const TResourceString rsLuftNoTrans{u"rsLuftNoTrans", u"*Luft"};
constinit const TResourceString rsWasserNoTrans{u"rsWasserNoTrans", u"*Wasser/Wasserdampf"};
// The shorter name for water, beside the one with steam in the line above. Both carry the
// asterisk, so a search for water has to consider both forms.
constinit const TResourceString rsWasserOld{u"rsWasserOld", u"*Wasser"};
constinit const TResourceString rsEinspritzduese{u"rsEinspritzduese", u"Einspritzduese"};
// Additional stages inside the valve, counted as a resistance of its own in cResistorType at index
// 5.
constinit const TResourceString rsPerforatedPlug{u"rsPerforatedPlug",
    u"Zusaetzliche Stufen im Ventil"};
constinit const TResourceString rsSilencerueberDach{u"rsSilencerueberDach",
    u"Schalldaempfer (ueber Dach)"};
constinit const TResourceString rsSilencerdirekt{u"rsSilencerdirekt", u"Schalldaempfer (direkt)"};
constinit const TResourceString rsMultiStage{u"rsMultiStage", u"Mehrstufig"};
constinit const TResourceString rsSingleStage{u"rsSingleStage", u"Einstufig"};
constinit const TResourceString rsMehrlochblende{u"rsMehrlochblende", u"Mehrlochblende"};
constinit const TResourceString rsAGA8{u"rsAGA8", u"AGA8-92"};
// Descriptive wording as used in cSubstanceTypeNotSupported, where a sentence speaks of a group of
// substances. cSubstanceType uses the short technical names instead.
constinit const TResourceString rsRUBNS{u"rsRUBNS", u"Medien aus dem Thermodynamikpaket"};
constinit const TResourceString rsErweitert{u"rsErweitert", u"Erweitert"};
constinit const TResourceString rsStandardNS{u"rsStandardNS",
    u"Medien ohne erweiterte Stoffdatenberechnung"};
constinit const TResourceString rsFLUIDCAL{u"rsFLUIDCAL", u"FLUIDCAL"};
constinit const TResourceString rsSolution{u"rsSolution", u"Loesung"};
constinit const TResourceString rsStandard{u"rsStandard", u"Standard"};
// Without an asterisk here and with one in the next text. The second matches cSubstanceType, so
// choose the one that fits the comparison or the display.
constinit const TResourceString rsPulpe{u"rsPulpe", u"Pulpe"};
constinit const TResourceString rsPulpeNoTrans{u"rsPulpeNoTrans", u"*Pulpe"};
constinit const TResourceString rsStoffGemischLiq{u"rsStoffGemischLiq",
    u"*Stoffgemisch (Fluessig)"};
constinit const TResourceString rsZweigaengig{u"rsZweigaengig", u"Zweigaengig"};
constinit const TResourceString rsEingaengig{u"rsEingaengig", u"Eingaengig"};
// The five regimes from V down to I. The catalogue lists them in this falling order, while cRegime
// rises, so do not use a position in one as an index for the other.
constinit const TResourceString rsRegimeV{u"rsRegimeV", u"Regime V"};
constinit const TResourceString rsRegimeIV{u"rsRegimeIV", u"Regime IV"};
constinit const TResourceString rsRegimeIII{u"rsRegimeIII", u"Regime III"};
constinit const TResourceString rsRegimeII{u"rsRegimeII", u"Regime II"};
constinit const TResourceString rsRegimeI{u"rsRegimeI", u"Regime I"};
constinit const TResourceString rsEthylene{u"rsEthylene", u"Ethylen"};
// With and without the suffix after the comma, the mixtures are different kinds of data. In
// cSubstanceTypeNotSupported the suffix is left out and the two look alike.
constinit const TResourceString rsLiqMixNist{u"rsLiqMixNist", u"Fluessigkeitsgemisch,NIST"};
constinit const TResourceString rsLiqMixStd{u"rsLiqMixStd", u"Fluessigkeitsgemisch"};
constinit const TResourceString rsGasMixNist{u"rsGasMixNist", u"Gasgemisch,NIST"};
constinit const TResourceString rsGasMixStd{u"rsGasMixStd", u"Gasgemisch"};
constinit const TResourceString rsRefPropMix{u"rsRefPropMix", u"REFPROP Gemisch"};
constinit const TResourceString rsRefPropNS{u"rsRefPropNS", u"Medien aus der RefProp-Datenbank"};
constinit const TResourceString rsRefprop{u"rsRefprop", u"REFPROP"};
constinit const TResourceString rsGERG{u"rsGERG", u"GERG-2004"};
constinit const TResourceString rsHochdruck{u"rsHochdruck", u"Hochdruckeinspritzung moeglich"};
// Concerns a missing scheme by name and ends in an exclamation mark, so it is a complete message
// of its own.
constinit const TResourceString rsSchemeNotFound{u"rsSchemeNotFound", u"Schema nicht gefunden!"};
constinit const TResourceString rsBenutzer{u"rsBenutzer", u"Benutzer"};
constinit const TResourceString rsPrivat{u"rsPrivat", u"Privat"};
constinit const TResourceString rsOeffentlich{u"rsOeffentlich", u"Oeffentlich"};
// The key stands on a line of its own only because of its length. Object name and key still have
// to be equal.
constinit const TResourceString rsPumpenMotorDatenbankunvollstaendig{
    u"rsPumpenMotorDatenbankunvollstaendig",
    u"Die Pumpen- und Motordatenbank ist unvollstaendig"};
constinit const TResourceString rsKeinNormmotorenvorschlag{u"rsKeinNormmotorenvorschlag",
    u"Es kann kein Normmotorenvorschlag gemacht werden!"};
// Warns that changes are not stored and are lost at the end of the session. Show it before the
// user enters much data.
constinit const TResourceString rsAenderungennurinderSitzunggueltig{
    u"rsAenderungennurinderSitzunggueltig",
    u"Die Aenderungen gelten nur fuer die aktuelle Sitzung."};
constinit const TResourceString rsDateikonntenichtgespeichertwerden{
    u"rsDateikonntenichtgespeichertwerden",
    u"Die Datei konnte nicht gespeichert werden!"};
// The name goes into square brackets that belong to the text. It says only that opening failed,
// without a cause.
constinit const TResourceFormat<QString> rsKannNichtGeoeffnetWerden{{u"rsKannNichtGeoeffnetWerden",
    u"[%s] kann nicht geoeffnet werden."}};
constinit const TResourceString rsVDIVDE{u"rsVDIVDE", u"VDI/VDE 2040-2"};
constinit const TResourceString rsEN13480{u"rsEN13480", u"EN 13480"};
constinit const TResourceString rsBerstscheibe{u"rsBerstscheibe", u"Berstscheibe"};
// Eight, six and four passes follow each other here by size. In cCycles the six comes last, after
// the eight.
constinit const TResourceString rsAchtgaengig{u"rsAchtgaengig", u"Achtgaengig"};
constinit const TResourceString rsSechsgaengig{u"rsSechsgaengig", u"Sechsgaengig"};
constinit const TResourceString rsViergaengig{u"rsViergaengig", u"Vieraengig"};
// A single dash for a valve without a special design, like index 0 of cCvValveTechDesign. It has a
// key like any other text, although it needs no translation.
constinit const TResourceString rsStandardValveType{u"rsStandardValveType", u"-"};
constinit const TResourceString rsSpecialGlobe{u"rsSpecialGlobe", u"Sonderbauform"};
constinit const TResourceString rsDoubleGuided{u"rsDoubleGuided", u"Oben und unten gefuehrt"};
constinit const TResourceString rsShaftGuided{u"rsShaftGuided", u"Oben schaftgefuehrt"};
constinit const TResourceString rsStemGuided{u"rsStemGuided", u"Oben spindelgefuehrt"};
constinit const TResourceString rsArmouredValve{u"rsArmouredValve", u"Gepanzertes Ventil"};
// The brackets name the purpose. rsMultiStageValveHD below has the same main word with another
// purpose, and only that one occurs in cCvValveClass.
constinit const TResourceString rsMultiStageAntiCav{u"rsMultiStageAntiCav",
    u"Mehrstufenventil (Anti-Kavitation)"};
constinit const TResourceString rsSpecialValve{u"rsSpecialValve", u"Spezialventil"};
constinit const TResourceString rsMultiStageValveHD{u"rsMultiStageValveHD",
    u"Mehrstufenventil (Hochleistung)"};
constinit const TResourceString rsMultiStageValveStd{u"rsMultiStageValveStd", u"Mehrstufenventil"};
constinit const TResourceString rsHeavyDutyValve{u"rsHeavyDutyValve", u"Hochleistungsventil"};
constinit const TResourceString rsStandardValve{u"rsStandardValve", u"Standardventil"};
constinit const TResourceString rsSonderloesung{u"rsSonderloesung", u"Sonderloesung"};
constinit const TResourceString rsTreibdampf{u"rsTreibdampf", u"Treibdampfkuehlung"};
constinit const TResourceString rsDueseLanze{u"rsDueseLanze", u"Duesen-/Lanzeneinspritzung"};
constinit const TResourceString rsEinpritzkuehler{u"rsEinpritzkuehler", u"Einpritzkuehler"};
// The texts with Short in the name are for narrow columns and match cCVHardClassShort. Only this
// one and the outlet liner are really shorter, the others have the same words as the long form but
// their own keys.
constinit const TResourceString rsHardEckventilShort{u"rsHardEckventilShort",
    u"Eckventil, geh. Innengarnitur"};
// Shows that the choice is left open, as index 0 of cCVHardClassData does. The long form
// rsOptional has the same word.
constinit const TResourceString rsOptionalShort{u"rsOptionalShort", u"Optional"};
constinit const TResourceString rsHardStandardShort{u"rsHardStandardShort", u"Ungehaertet"};
constinit const TResourceString rsHardSeatTrimShort{u"rsHardSeatTrimShort",
    u"Gehaertete Innengarnitur"};
constinit const TResourceString rsHardOutletlinerShort{u"rsHardOutletlinerShort",
    u"Geh. Innengarnitur/Austrittshuelse"};
constinit const TResourceString rsCeramicBody{u"rsCeramicBody",
    u"Keramische Innengarnitur und Gehaeuse"};
constinit const TResourceString rsCeramicTrim{u"rsCeramicTrim", u"Keramische Innengarnitur"};
constinit const TResourceString rsPTFELining{u"rsPTFELining", u"PTFE/PFA-Auskleidung"};
constinit const TResourceString rsSoftSeated{u"rsSoftSeated", u"Weichdichtung"};
constinit const TResourceString rsHardEckventil{u"rsHardEckventil",
    u"Eckventil mit gehaerteter Innengarnitur"};
constinit const TResourceString rsOptional{u"rsOptional", u"Optional"};
constinit const TResourceString rsHardStandard{u"rsHardStandard", u"Ungehaertet"};
constinit const TResourceString rsHardSeatTrim{u"rsHardSeatTrim", u"Gehaertete Innengarnitur"};
constinit const TResourceString rsHardOutletliner{u"rsHardOutletliner",
    u"Gehaertete Innengarnitur und Austrittsschutzhuelse"};
constinit const TResourceString rsAntiCavValveType{u"rsAntiCavValveType", u"Anti-Kavitation"};
constinit const TResourceString rsLowNoiseValveType{u"rsLowNoiseValveType", u"Schallarm"};
constinit const TResourceString rsProzessdampf{u"rsProzessdampf", u"Prozessdampfversorgung"};
// Only the classes II and III have resource texts here, while cSeatSealing holds all five. The
// three texts after them describe the kind of seat instead of the class.
constinit const TResourceString rsClassII{u"rsClassII", u"Class II"};
constinit const TResourceString rsClassIII{u"rsClassIII", u"Class III"};
constinit const TResourceString rsWeichdichtung{u"rsWeichdichtung", u"Weichdichtung"};
constinit const TResourceString rsEingeschliffen{u"rsEingeschliffen", u"Eingeschliffen"};
constinit const TResourceString rsssStandard{u"rsssStandard", u"Standard"};
// The three ways to move a valve, from manual to motor, in the reverse order of cCVActuatorType.
constinit const TResourceString rsManual{u"rsManual", u"Manuell"};
constinit const TResourceString rsPneumatic{u"rsPneumatic", u"Pneumatisch"};
constinit const TResourceString rsMotor{u"rsMotor", u"Motor"};
constinit const TResourceString rsGasVapor{u"rsGasVapor", u"Gase und Daempfe"};
constinit const TResourceString rsLiquids{u"rsLiquids", u"Fluessigkeiten"};
constinit const TResourceString rsAll{u"rsAll", u"Alle"};
constinit const TResourceString rsCeramicBodyShort{u"rsCeramicBodyShort",
    u"Keramische Innengarnitur und Gehaeuse"};
constinit const TResourceString rsCeramicTrimShort{u"rsCeramicTrimShort",
    u"Keramische Innengarnitur"};
constinit const TResourceString rsPTFELiningShort{u"rsPTFELiningShort", u"PTFE/PFA-Auskleidung"};
constinit const TResourceString rsSoftSeatedShort{u"rsSoftSeatedShort", u"Weichdichtung"};
constinit const TResourceString rsapWeight{u"rsapWeight", u"Gewichtsbelastet"};
constinit const TResourceString rsapPilot{u"rsapPilot", u"Pilot-gesteuert"};
constinit const TResourceString rsapSpring{u"rsapSpring", u"Federbelastet"};
constinit const TResourceString rsProportional{u"rsProportional", u"Proportional"};
constinit const TResourceString rsFullLift{u"rsFullLift", u"Vollhub"};
constinit const TResourceString rsocNormal{u"rsocNormal", u"Normal"};
// Plain symbols in ASCII letters from here to rsT2. The tables above write some of them with a
// Greek delta, so "dtv" here and "Δtv" there are the same symbol in two spellings and do not
// compare as equal.
constinit const TResourceString rsAn{u"rsAn", u"An"};
constinit const TResourceString rsKvn{u"rsKvn", u"Kvn"};
constinit const TResourceString rsDp{u"rsDp", u"dp"};
constinit const TResourceString rsP2{u"rsP2", u"p2"};
constinit const TResourceString rsDSv{u"rsDSv", u"dsv"};
constinit const TResourceString rsDTv{u"rsDTv", u"dtv"};
constinit const TResourceString rsT2{u"rsT2", u"t2"};
constinit const TResourceString rsTurbinenbypass{u"rsTurbinenbypass", u"Turbinenbypass"};
constinit const TResourceString rsKondensatoreinspritzung{u"rsKondensatoreinspritzung",
    u"Kondensatoreinspritzung"};
constinit const TResourceString rsHeizkondensator{u"rsHeizkondensator", u"Heizkondensator"};
// Abbreviated with SY so that type and form fit into one column. The long form consists of
// rsScotchYoke together with rsCanted or rsSymmetrical.
constinit const TResourceString rsCantedScotchYoke{u"rsCantedScotchYoke", u"SY geneigt"};
constinit const TResourceString rsSymScotchYoke{u"rsSymScotchYoke", u"SY symm."};
constinit const TResourceString rsScotchYoke{u"rsScotchYoke", u"Scotch Yoke"};
constinit const TResourceString rsRightHand{u"rsRightHand", u"Rechtsdrehend"};
constinit const TResourceString rsLeftHand{u"rsLeftHand", u"Linksdrehend"};
constinit const TResourceString rsFailLocked{u"rsFailLocked", u"Blockiert"};
constinit const TResourceString rsFailLast{u"rsFailLast", u"Letzte Stellung"};
// The bracket separates the double-acting case from rsFailOpen, which has the word alone. Without
// it both would read the same in a list.
constinit const TResourceString rsDAFailOpen{u"rsDAFailOpen", u"Auf (doppeltwirkend)"};
constinit const TResourceString rsDAFailClose{u"rsDAFailClose", u"Zu (doppeltwirkend)"};
constinit const TResourceString rsFailOpen{u"rsFailOpen", u"Auf"};
constinit const TResourceString rsFailClose{u"rsFailClose", u"Zu"};
constinit const TResourceString rsbeNoBellows{u"rsbeNoBellows", u"Kein Faltenbalg"};
constinit const TResourceString rsbeBellows{u"rsbeBellows", u"Faltenbalg"};
constinit const TResourceString rscoClamp{u"rscoClamp", u"Klemmen-Anschluss"};
constinit const TResourceString rscoThread{u"rscoThread", u"Gewinde-Anschluss"};
constinit const TResourceString rscoFlange{u"rscoFlange", u"Flansch-Anschluss"};
constinit const TResourceString rsavShaftSide{u"rsavShaftSide", u"Schaftseitig"};
constinit const TResourceString rsavUnidirectional{u"rsavUnidirectional", u"Unidirektional"};
constinit const TResourceString rsavBidirectional{u"rsavBidirectional", u"Bidirektional"};
constinit const TResourceString rsavReducedPort{u"rsavReducedPort", u"Reduzierter Durchgang"};
constinit const TResourceString rsavFullPort{u"rsavFullPort", u"Voller Durchgang"};
// The three rules for combining factors, in the reverse order of cActValveCalcMethod.
constinit const TResourceString rsProdukt{u"rsProdukt", u"Produkt"};
constinit const TResourceString rsSumme{u"rsSumme", u"Summe"};
constinit const TResourceString rsMaximum{u"rsMaximum", u"Maximum"};
constinit const TResourceString rsCanted{u"rsCanted", u"Geneigt"};
constinit const TResourceString rsSymmetrical{u"rsSymmetrical", u"Symmetrisch"};
// Marked by an asterisk instead of being shortened, like the diaphragm two lines below. The star
// has to be kept so that it can be told from the full form.
constinit const TResourceString rsVaneShort{u"rsVaneShort", u"Drehfluegel*"};
constinit const TResourceString rsVane{u"rsVane", u"Drehfluegel"};
constinit const TResourceString rsDiaphragmShort{u"rsDiaphragmShort", u"Membran*"};
constinit const TResourceString rsDiaphragm{u"rsDiaphragm", u"Membran"};
constinit const TResourceString rsRackAndPinion{u"rsRackAndPinion", u"Zahnstange/Ritzel"};
constinit const TResourceString rsRackAndPinionShort{u"rsRackAndPinionShort", u"Z/R"};
// Word order as in cExClassType. The other wording, "IEC/NEC 505", is kept in rsNEC505IECText near
// the top and belongs to cExClassText.
constinit const TResourceString rsNEC505IEC{u"rsNEC505IEC", u"NEC 505 / IEC"};
constinit const TResourceString rsIECIP{u"rsIECIP", u"IEC"};
constinit const TResourceString rsNEMA{u"rsNEMA", u"NEMA"};
// Used for the first entry in several tables, such as cProtectionClassType, cCorrosionClass and
// cSILLevel. It states that there is none.
constinit const TResourceString rsOhne{u"rsOhne", u"Ohne"};
constinit const TResourceString rsHorizontal{u"rsHorizontal", u"Horizontal"};
constinit const TResourceString rsAngle{u"rsAngle", u"Schraeg"};
constinit const TResourceString rsVertical{u"rsVertical", u"Vertikal"};
constinit const TResourceString rsTrunnionMounted{u"rsTrunnionMounted", u"Beidseitig gelagert"};
constinit const TResourceString rsFloatingBall{u"rsFloatingBall", u"Schwimmend gelagert"};
constinit const TResourceString rsDoubleActing{u"rsDoubleActing", u"Doppeltwirkend"};
constinit const TResourceString rsSpringActing{u"rsSpringActing", u"Federwirkend"};
// Torque and position are the two ways of seating and the entries of cavSeatingMethod, here in
// reverse order.
constinit const TResourceString rsavTorque{u"rsavTorque", u"Drehmomentgesteuert"};
constinit const TResourceString rsavPosition{u"rsavPosition", u"Positionsgesteuert"};
constinit const TResourceString rsavSoftSeat{u"rsavSoftSeat", u"Weichdichtend"};
constinit const TResourceString rsavMetal{u"rsavMetal", u"Metallisch dichtend"};
constinit const TResourceString rsavDiscSide{u"rsavDiscSide", u"Klappenseitig"};
// Codes for explosion protection in the long spelling with a blank, as in cExclassNEC500 and
// cExClassNEC505IEC. The short spellings without the blank exist only in the tables.
constinit const TResourceString rsExIIF{u"rsExIIF", u"II F"};
constinit const TResourceString rsExIIE{u"rsExIIE", u"II E"};
constinit const TResourceString rsExMining{u"rsExMining", u"Mining"};
constinit const TResourceString rsExID{u"rsExID", u"I D"};
constinit const TResourceString rsExIC{u"rsExIC", u"I C"};
constinit const TResourceString rsExIB{u"rsExIB", u"I B"};
constinit const TResourceString rsExIA{u"rsExIA", u"I A"};
constinit const TResourceString rsExIIIC{u"rsExIIIC", u"III C"};
constinit const TResourceString rsExIIIB{u"rsExIIIB", u"III B"};
constinit const TResourceString rsExIIIA{u"rsExIIIA", u"III A"};
constinit const TResourceString rsExIIC{u"rsExIIC", u"II C"};
constinit const TResourceString rsExIIBH2{u"rsExIIBH2", u"II B+H2"};
constinit const TResourceString rsExIIB{u"rsExIIB", u"II B"};
constinit const TResourceString rsExIIA{u"rsExIIA", u"II A"};
constinit const TResourceString rsExI{u"rsExI", u"I"};
constinit const TResourceString rsNEC500{u"rsNEC500", u"NEC 500"};
// The temperature classes run downwards from T6 to T1 here and upwards in cExClassTemp. They are
// codes from the standards and stay the same in all languages.
constinit const TResourceString rsExT6{u"rsExT6", u"T6"};
constinit const TResourceString rsExT5{u"rsExT5", u"T5"};
constinit const TResourceString rsExT4A{u"rsExT4A", u"T4A"};
constinit const TResourceString rsExT4{u"rsExT4", u"T4"};
constinit const TResourceString rsExT3C{u"rsExT3C", u"T3C"};
constinit const TResourceString rsExT3B{u"rsExT3B", u"T3B"};
constinit const TResourceString rsExT3A{u"rsExT3A", u"T3A"};
constinit const TResourceString rsExT3{u"rsExT3", u"T3"};
constinit const TResourceString rsExT2D{u"rsExT2D", u"T2D"};
constinit const TResourceString rsExT2C{u"rsExT2C", u"T2C"};
constinit const TResourceString rsExT2B{u"rsExT2B", u"T2B"};
constinit const TResourceString rsExT2A{u"rsExT2A", u"T2A"};
constinit const TResourceString rsExT2{u"rsExT2", u"T2"};
constinit const TResourceString rsExT1{u"rsExT1", u"T1"};
constinit const TResourceString rsExIII{u"rsExIII", u"III"};
constinit const TResourceString rsExIIG{u"rsExIIG", u"II G"};
// Bare NEMA type numbers, kept as text because of suffixes such as 12K and 6P. Without the word
// from rsNEMA beside them they say little to a reader.
constinit const TResourceString rsPCN13{u"rsPCN13", u"13"};
constinit const TResourceString rsPCN12K{u"rsPCN12K", u"12K"};
constinit const TResourceString rsPCN12{u"rsPCN12", u"12"};
constinit const TResourceString rsPCN10{u"rsPCN10", u"10"};
constinit const TResourceString rsPCN9{u"rsPCN9", u"9"};
constinit const TResourceString rsPCN8{u"rsPCN8", u"8"};
constinit const TResourceString rsPCN7{u"rsPCN7", u"7"};
constinit const TResourceString rsPCN6P{u"rsPCN6P", u"6P"};
constinit const TResourceString rsPCN6{u"rsPCN6", u"6"};
constinit const TResourceString rsPCN5{u"rsPCN5", u"5"};
constinit const TResourceString rsPCN4X{u"rsPCN4X", u"4X"};
constinit const TResourceString rsPCN4{u"rsPCN4", u"4"};
constinit const TResourceString rsPCN3S{u"rsPCN3S", u"3S"};
constinit const TResourceString rsPCN3R{u"rsPCN3R", u"3R"};
constinit const TResourceString rsPCN3{u"rsPCN3", u"3"};
constinit const TResourceString rsPCN1{u"rsPCN1", u"1"};
// The blank at the end of the texts C1 to CX agrees with cCorrosionClass. The two immersion
// classes im1 and im2 have none.
constinit const TResourceString rsCCC4{u"rsCCC4", u"C4 "};
constinit const TResourceString rsCCC3{u"rsCCC3", u"C3 "};
constinit const TResourceString rsCCC2{u"rsCCC2", u"C2 "};
constinit const TResourceString rsCCC1{u"rsCCC1", u"C1 "};
constinit const TResourceString rsPCI69{u"rsPCI69", u"IP69"};
constinit const TResourceString rsPCI68{u"rsPCI68", u"IP68"};
constinit const TResourceString rsPCI67{u"rsPCI67", u"IP67"};
constinit const TResourceString rsPCI66{u"rsPCI66", u"IP66"};
constinit const TResourceString rsPCI65{u"rsPCI65", u"IP65"};
constinit const TResourceString rsPCI64{u"rsPCI64", u"IP64"};
constinit const TResourceString rsPCI63{u"rsPCI63", u"IP63"};
constinit const TResourceString rsPCI56{u"rsPCI56", u"IP56"};
constinit const TResourceString rsPCI55{u"rsPCI55", u"IP55"};
constinit const TResourceString rsPCI54{u"rsPCI54", u"IP54"};
constinit const TResourceString rsPCI53{u"rsPCI53", u"IP53"};
constinit const TResourceString rsPCI52{u"rsPCI52", u"IP52"};
constinit const TResourceString rsETLinear{u"rsETLinear", u"Linearantrieb"};
constinit const TResourceString rsETMultiturn{u"rsETMultiturn", u"Drehantrieb"};
constinit const TResourceString rsETPartTurn{u"rsETPartTurn", u"Schwenkantrieb"};
// The number and the unit are one text, so no number formatting applies. The two texts match
// cCurrentFrequency in reverse order.
constinit const TResourceString rs60Hz{u"rs60Hz", u"60 Hz"};
constinit const TResourceString rs50Hz{u"rs50Hz", u"50 Hz"};
constinit const TResourceString rsCTDC{u"rsCTDC", u"Gleichstrom"};
constinit const TResourceString rsCTAC3{u"rsCTAC3", u"Wechselstrom 3-phasig"};
constinit const TResourceString rsCTAC1{u"rsCTAC1", u"Wechselstrom 1-phasig"};
constinit const TResourceString rsSIL4{u"rsSIL4", u"SIL4"};
constinit const TResourceString rsSIL3{u"rsSIL3", u"SIL3"};
constinit const TResourceString rsSIL2{u"rsSIL2", u"SIL2"};
constinit const TResourceString rsSIL1{u"rsSIL1", u"SIL1"};
constinit const TResourceString rsCCim2{u"rsCCim2", u"im2"};
constinit const TResourceString rsCCim1{u"rsCCim1", u"im1"};
constinit const TResourceString rsCCCX{u"rsCCCX", u"CX "};
constinit const TResourceString rsCCC5{u"rsCCC5", u"C5 "};
// The column captions are English, here and in the group near rsFFCParameter. They are the same
// words as in CFilterColNames.
constinit const TResourceString rsFFCPath{u"rsFFCPath", u"Path"};
constinit const TResourceString rsFFCFileName{u"rsFFCFileName", u"Filename"};
constinit const TResourceString rsWanddicke{u"rsWanddicke", u"Wanddicke"};
constinit const TResourceString rsErwarteteLastspielzahl{u"rsErwarteteLastspielzahl",
    u"Erwartete Lastspielzahl"};
// Four messages about combinations that exclude each other. The G curves belong to gases and the F
// curves to liquids. The first two name the low-noise design as the partner that does not fit, the
// next two the noise correction curve.
constinit const TResourceString rsLowNoiseGasNotAllowed{u"rsLowNoiseGasNotAllowed",
    u"Schallarme Ausfuehrungen nicht zusammen mit G1- und G2-Kurven erlaubt."};
constinit const TResourceString rsLowNoiseLiqNotAllowed{u"rsLowNoiseLiqNotAllowed",
    u"Schallarme Ausfuehrungen nicht zusammen mit F1- und F2-Kurven erlaubt."};
constinit const TResourceString rsG1andG2NotAllowed{u"rsG1andG2NotAllowed",
    u"G1 und G2 nicht zusammen mit Schallkorrekturkurve erlaubt."};
constinit const TResourceString rsF1andF2NotAllowed{u"rsF1andF2NotAllowed",
    u"F1 und F2 nicht zusammen mit Schallkorrekturkurve erlaubt."};
constinit const TResourceFormat<QString> rsWrongExtension{{u"rsWrongExtension",
    u"Die Dateiendung %s wird nicht unterstuetzt."}};
// The text has no mark that it belongs to electric drives, only the identifier shows it.
// rsENoFailSafe two lines below equals index 0 of cEFailSafe.
constinit const TResourceString rsEMechanicalFailSafe{u"rsEMechanicalFailSafe", u"Mechanisch"};
constinit const TResourceString rsEElectricFailSafe{u"rsEElectricFailSafe", u"Elektrisch"};
constinit const TResourceString rsENoFailSafe{u"rsENoFailSafe", u"Ohne"};
constinit const TResourceString rsDCContinuousModulating{u"rsDCContinuousModulating",
    u"Kontinuierlich regelnd"};
constinit const TResourceString rsDCModulating{u"rsDCModulating", u"Regelbetrieb"};
constinit const TResourceString rsDCPositioning{u"rsDCPositioning", u"Steuerbetrieb"};
constinit const TResourceString rsDCOnOff{u"rsDCOnOff", u"Auf/zu-Betrieb"};
constinit const TResourceString rsFileSourceUnknown{u"rsFileSourceUnknown", u"Unbekannt"};
// Words for the two tests on text, while the six comparisons that follow are signs. "<>" means not
// equal, and a translation must leave the signs alone.
constinit const TResourceString rsFFOBegins{u"rsFFOBegins", u"Beginnt mit"};
constinit const TResourceString rsFFOContains{u"rsFFOContains", u"Enthaelt"};
constinit const TResourceString rsFFOMoreEqual{u"rsFFOMoreEqual", u">="};
constinit const TResourceString rsFFOMore{u"rsFFOMore", u">"};
constinit const TResourceString rsFFOLessEqual{u"rsFFOLessEqual", u"<="};
constinit const TResourceString rsFFOLess{u"rsFFOLess", u"<"};
constinit const TResourceString rsFFONotEqual{u"rsFFONotEqual", u"<>"};
constinit const TResourceString rsFFOEqual{u"rsFFOEqual", u"="};
constinit const TResourceString rsFFCParameter{u"rsFFCParameter", u"Parameter"};
constinit const TResourceString rsFFCAddData{u"rsFFCAddData", u"User defined data"};
constinit const TResourceString rsFFCSubstance{u"rsFFCSubstance", u"Substance"};
constinit const TResourceString rsFFCIdentifier{u"rsFFCIdentifier", u"Identifier"};
constinit const TResourceString rsFFCModule{u"rsFFCModule", u"Module"};
constinit const TResourceString rsFFCModified{u"rsFFCModified", u"Modified"};
constinit const TResourceString rsFFCCreated{u"rsFFCCreated", u"Created"};
// Access failed, whatever the cause. Separate texts exist for deleting, saving and a blocked file,
// so pick the one that names the step that failed.
constinit const TResourceFormat<QString> rsErrorOpenFile{{u"rsErrorOpenFile",
    u"Auf die Datei %s kann nicht zugegriffen werden."}};
constinit const TResourceFormat<QString> rsErrorDelFile{{u"rsErrorDelFile",
    u"Die Datei %s kann nicht geloescht werden."}};
// Three similar questions after saving: open the file itself, the folder with several files, or
// the folder with one file. The last two differ only in singular and plural.
constinit const TResourceString rsDoYouWantOpenFile{u"rsDoYouWantOpenFile",
    u"Moechten Sie die Datei jetzt oeffnen?"};
constinit const TResourceString rsOpenFilesInFolder{u"rsOpenFilesInFolder",
    u"Moechten Sie den Ordner mit den gespeicherten Dateien oeffnen?"};
constinit const TResourceString rsOpenFileInFolder{u"rsOpenFileInFolder",
    u"Moechten Sie den Ordner mit der gespeicherten Datei oeffnen?"};
constinit const TResourceString rsFileActionExport{u"rsFileActionExport", u"Export"};
constinit const TResourceString rsFileActionPreview{u"rsFileActionPreview", u"Druckvorschau"};
constinit const TResourceString rsFileActionPrint{u"rsFileActionPrint", u"Drucken"};
constinit const TResourceString rsFileActionOpen{u"rsFileActionOpen", u"Oeffnen"};
// A question mark for an action that is not determined, as at index 0 of C_FileAction. The same
// sign must not be used to mean a question to the user.
constinit const TResourceString rsFileActionUndefined{u"rsFileActionUndefined", u"?"};
constinit const TResourceString rsFileSourceFluvon{u"rsFileSourceFluvon", u"FLUVON"};
constinit const TResourceString rsFileSourceOpen{u"rsFileSourceOpen", u"Direkt gewaehlt"};
constinit const TResourceString rsFileSourceSearch{u"rsFileSourceSearch", u"Datei-Suche"};
constinit const TResourceString rsFileSourceExplorer{u"rsFileSourceExplorer", u"Explorer"};
constinit const TResourceString rsFileSourceDD{u"rsFileSourceDD", u"Ziehen"};
constinit const TResourceFormat<QString> rsDeletePs{{u"rsDeletePs", u"%s wird geloescht"}};
// The quotation marks around the field name are escaped because they are part of the text. Pass
// the name without quotation marks.
constinit const TResourceFormat<QString> rsDarfNichtLeerBleiben{{u"rsDarfNichtLeerBleiben",
    u"Das Feld \"%s\" darf nicht leer bleiben."}};
constinit const TResourceFormat<QString> rsDBPath{{u"rsDBPath", u"DB aus Ordner: %s"}};
constinit const TResourceFormat<QString> rsDAFPath{{u"rsDAFPath",
    u"Import Datenaustauschformat aus Ordner: %s"}};
constinit const TResourceString rsDAF{u"rsDAF", u"Datenaustauschformat"};
// Both arguments come before the dash and are divided by a comma. They have the same type, so only
// the caller's order decides which is shown first. rsMergeSeries further down is built in the same
// way.
constinit const TResourceFormat<QString, QString> rsConversion{{u"rsConversion",
    u"%s, %s - Konvertierung"}};
// A notice before an action on all series of one manufacturer: some of them are protected, so the
// action cannot treat all alike.
constinit const TResourceFormat<QString> rsContainsProtectedSeries{{u"rsContainsProtectedSeries",
    u"Der Hersteller %s enthaelt geschuetzte Baureihen!"}};
// The first argument is the name of the series, the second the cause after the colon. Swapped
// arguments would compile and give a misleading message.
constinit const TResourceFormat<QString, QString> rsAddSeriesFailed{{u"rsAddSeriesFailed",
    u"Das Anlegen der Baureihe %s ist fehlgeschlagen: %s"}};
// Says both that the drive was left out and why: the curves for all three torques ATS, ATR and ATE
// are needed, so a single missing one is enough to reject it.
constinit const TResourceFormat<QString> rsActuatorTorquesMissing{{u"rsActuatorTorquesMissing",
    u"Der Antrieb %s wurde nicht uebernommen, da nicht alle Luftdrehmomentkurven (ATS, "
    u"ATR, ATE) erzeugt werden konnten."}};
constinit const TResourceString rsFileIsBlocked{u"rsFileIsBlocked", u"Die Datei ist gesperrt."};
// The texts from here to the PDF interfaces are names of output devices. A name is matched letter
// by letter, so a translation or a corrected spelling would name a device that does not exist.
constinit const TResourceString rsXPSPrinterName{u"rsXPSPrinterName",
    u"Microsoft XPS Document Writer"};
constinit const TResourceString rsDebenuPrinter{u"rsDebenuPrinter", u"Debenu PDF Printer"};
constinit const TResourceString rsFLUVONPDFPrinter{u"rsFLUVONPDFPrinter", u"FLUVON PDF Printer"};
constinit const TResourceString rsFLUVON7PDFInterface{u"rsFLUVON7PDFInterface",
    u"FLUVON PDF Interface"};
constinit const TResourceString rsFLUVON8betaPDFInterface{u"rsFLUVON8betaPDFInterface",
    u"FLUVON 8 PDF Interface"};
constinit const TResourceFormat<QString> rsErrorSaveFile{{u"rsErrorSaveFile",
    u"Die Datei %s konnte nicht gespeichert werden."}};
// The ending V marks the wording for valves. The next text without it speaks of a series in
// general. Many of the import and export texts below come in such pairs, with RD for rupture discs
// and A or Act for actuators.
constinit const TResourceFormat<QString> rsExportSeriesV{{u"rsExportSeriesV",
    u"Exportieren der Ventilbaureihe \"%s\" ..."}};
constinit const TResourceFormat<QString> rsExportSeries{{u"rsExportSeries",
    u"Exportieren der Baureihe \"%s\" ..."}};
// Heading line of the export protocol with two arguments after "vom". rsImportHeader has the same
// form, and the rows of dashes set the block apart in a plain text file.
constinit const TResourceFormat<QString, QString> rsExportHeader{{u"rsExportHeader",
    u"------------- Export vom %s %s -------------"}};
constinit const TResourceFormat<QString> rsExportErrorV{{u"rsExportErrorV",
    u"Beim Exportieren der Ventildaten sind Fehler aufgetreten: %s"}};
constinit const TResourceFormat<QString> rsExportError{{u"rsExportError",
    u"Beim Exportieren der Daten sind Fehler aufgetreten: %s"}};
constinit const TResourceString rsExport{u"rsExport", u"Export"};
constinit const TResourceString rsExcelTabelleauswaehlen{u"rsExcelTabelleauswaehlen",
    u"Excel-Tabelle auswaehlen"};
constinit const TResourceFormat<QString> rsExcelFileName{{u"rsExcelFileName",
    u"Name der Excel-Datei: %s"}};
constinit const TResourceString rsExcelExport{u"rsExcelExport", u"Excel-Export"};
// Points to the log file for details and so has no argument. The caller must have written the
// causes to the log before this is shown.
constinit const TResourceString rsErrorReadDataV{u"rsErrorReadDataV",
    u"Beim Einlesen der Ventildaten sind Fehler aufgetreten (siehe Protokolldatei)"};
constinit const TResourceString rsErrorReadData{u"rsErrorReadData",
    u"Beim Einlesen der Daten sind Fehler aufgetreten (siehe Protokolldatei)"};
// For actuators, which are identified by a name, so both arguments are texts. The next message is
// for valves and takes a number as its second argument. The two formats are therefore not
// interchangeable.
constinit const TResourceFormat<QString, QString> rsErrorAtValveA{{u"rsErrorAtValveA",
    u"Warnung: \"%s\" bei Antrieb %s."}};
constinit const TResourceFormat<QString, int32_t> rsErrorAtValve{{u"rsErrorAtValve",
    u"Warnung: \"%s\" bei Ventil Nr. %d."}};
// Closes the block opened by rsExportHeader, and rsEndImport does the same for an import. The
// dashes are filled up by hand and depend on the length of the words.
constinit const TResourceString rsEndExport{u"rsEndExport",
    u"------------ Exportieren beendet ----------------------------------------"};
constinit const TResourceString rsEndImport{u"rsEndImport",
    u"------------- Einlesen beendet ------------------------------------------"};
// A statement in the log that the series is being overwritten. The question whether this may
// happen is rsOverwriteQuery or rsOverwriteSeriesQuery below.
constinit const TResourceFormat<QString> rsDoOverwriteSeries{{u"rsDoOverwriteSeries",
    u"Die Baureihe %s wird ueberschrieben"}};
constinit const TResourceFormat<QString, QString> rsMergeSeries{{u"rsMergeSeries",
    u"%s, %s - Baureihen abgleichen"}};
constinit const TResourceFormat<QString> rsLoadDAFError{{u"rsLoadDAFError",
    u"Beim Laden des Datenaustauschformats ist ein Fehler aufgetreten: %s"}};
constinit const TResourceString rsLoadDAF{u"rsLoadDAF", u"Datenaustauschformt laden"};
constinit const TResourceFormat<QString> rsImportSeriesV{{u"rsImportSeriesV",
    u"Einlesen der Ventilbaureihe \"%s\" ..."}};
constinit const TResourceFormat<QString> rsImportSeries{{u"rsImportSeries",
    u"Einlesen der Baureihe \"%s\" ..."}};
constinit const TResourceFormat<QString, QString> rsImportHeader{{u"rsImportHeader",
    u"------------- Import vom %s %s -------------"}};
constinit const TResourceString rsImportEinerExcelDatei{u"rsImportEinerExcelDatei",
    u"Import einer Excel-Datei"};
constinit const TResourceString rsImport{u"rsImport", u"Import"};
// From here the messages say that changes are ignored, each for another kind of object: disc,
// valve, series parameters and actuator. They report a decision already made and ask nothing.
constinit const TResourceFormat<QString> rsIgnoreValveChangesRD{{u"rsIgnoreValveChangesRD",
    u"Aenderungen der Berstscheibe %s werden ignoriert."}};
constinit const TResourceFormat<QString> rsIgnoreValveChanges{{u"rsIgnoreValveChanges",
    u"Aenderungen des Ventils mit %s werden ignoriert."}};
constinit const TResourceFormat<QString> rsIgnoreSeriesChanges{{u"rsIgnoreSeriesChanges",
    u"Die Aenderungen der Baureihenparameter %s werden ignoriert."}};
constinit const TResourceFormat<QString> rsIgnoreActuatorChanges{{u"rsIgnoreActuatorChanges",
    u"Aenderungen des Antriebs %s werden ignoriert."}};
// Uses single quotation marks around the name, unlike the neighbours with double ones.
constinit const TResourceFormat<QString> rsIdApplyQuery{{u"rsIdApplyQuery", u"'%s' uebernehmen?"}};
// One of several messages for a value from an import that has no match in the database. Flange
// class, nominal diameter and pressure class have a text each, so the user sees which table lacks
// the entry.
constinit const TResourceFormat<QString> rsFlangeClassNotFound{{u"rsFlangeClassNotFound",
    u"Flanschklasse %s ist nicht in der Datenbank vorhanden"}};
constinit const TResourceFormat<QString> rsFieldNotFound{{u"rsFieldNotFound",
    u"Das Datenfeld %s wurde nicht deklariert"}};
// Puts the word for error in front of any cause. The cause should not start with the same word.
constinit const TResourceFormat<QString> rsFehlerPs{{u"rsFehlerPs", u"Fehler: %s"}};
// The long question also explains that the series already exists. rsOverwriteQuery and its valve
// form only ask, for places where the reason is already visible.
constinit const TResourceFormat<QString> rsOverwriteSeriesQuery{{u"rsOverwriteSeriesQuery",
    u"Die Baureihe %s existiert bereits in der Datenbank. Sollen ihre Werte "
    u"ueberschrieben werden?"}};
constinit const TResourceFormat<QString> rsOverwriteQueryV{{u"rsOverwriteQueryV",
    u"Ventilbaureihe %s ueberschreiben?"}};
constinit const TResourceFormat<QString> rsOverwriteQuery{{u"rsOverwriteQuery",
    u"Baureihe %s ueberschreiben?"}};
constinit const TResourceString rsOpenXlsFile{u"rsOpenXlsFile",
    u"Moechten Sie das erzeugte Excel-Dokument jetzt oeffnen?"};
// The three messages about found objects start with dots because they continue a line that
// announced the reading. The argument is a number, and the noun is always plural, also for 1.
constinit const TResourceFormat<int32_t> rsNumReadRD{{u"rsNumReadRD",
    u"... %d Berstscheiben gefunden."}};
constinit const TResourceFormat<int32_t> rsNumReadA{{u"rsNumReadA", u"... %d Antriebe gefunden."}};
constinit const TResourceFormat<int32_t> rsNumReadV{{u"rsNumReadV", u"... %d Ventile gefunden."}};
constinit const TResourceString rsNotOverwritten{u"rsNotOverwritten", u"wird nicht ueberschrieben"};
// Some objects were left out, and the reasons are in the log. This is a partial success, so what
// was imported stays valid.
constinit const TResourceString rsNotAllValvesOvertakenAct{u"rsNotAllValvesOvertakenAct",
    u"Es konnten nicht alle Antriebe importiert werden. Bitte sehen Sie im Protokoll nach."};
constinit const TResourceString rsNotAllValvesOvertaken{u"rsNotAllValvesOvertaken",
    u"Es konnten nicht alle Ventile importiert werden. Bitte sehen Sie im Protokoll nach."};
constinit const TResourceFormat<QString> rsNominalDiameterNotFound{{u"rsNominalDiameterNotFound",
    u"Nennweite %s ist nicht in der Datenbank vorhanden"}};
constinit const TResourceFormat<QString> rsNoConnectExcel{{u"rsNoConnectExcel",
    u"Verbindung zur Excel-Datei %s fehlgeschlagen."}};
constinit const TResourceString rsNewSeries{u"rsNewSeries", u"Neue Baureihe"};
constinit const TResourceString rsNewManufacturer{u"rsNewManufacturer", u"Neuer Hersteller"};
// Greater than 0, so 0 itself is refused as well as negative values. With "Kv" the message reads
// that "Kv" must be greater than 0.
constinit const TResourceFormat<QString> rsMussGroesserAls0Sein{{u"rsMussGroesserAls0Sein",
    u"\"%s\" muss groesser als 0 sein"}};
// For a field that must not repeat a value already in use. Together with rsDarfNichtLeerBleiben it
// covers the two conditions on a key field.
constinit const TResourceFormat<QString> rsMussEindeutigSein{{u"rsMussEindeutigSein",
    u"Das Feld \"%s\" muss eindeutig sein."}};
constinit const TResourceString rsSetFlagForSeries{u"rsSetFlagForSeries",
    u"Soll das Flag fuer die ausgewaehlte Baureihe gesetzt werden?"};
constinit const TResourceString rsSetFlag{u"rsSetFlag", u"Flag fuer ausgewaehlte Baureihe setzen"};
// The number stands after a colon, so the sentence needs no change between singular and plural.
// The counters for valves, discs and actuators below follow the same pattern.
constinit const TResourceFormat<int32_t> rsSeriesCount{{u"rsSeriesCount", u"Baureihen: %d"}};
constinit const TResourceString rsSeriesAlreadyReadV{u"rsSeriesAlreadyReadV",
    u"Die Ventilbaureihe wurde bereits eingelesen"};
constinit const TResourceString rsSeriesAlreadyRead{u"rsSeriesAlreadyRead",
    u"Die Baureihe wurde bereits eingelesen"};
constinit const TResourceString rsSaveInModDB{u"rsSaveInModDB", u"Datenaustauschformat erstellen"};
// Ends in a colon without a second placeholder, so the cause has to be attached by the caller or
// shown on the next line.
constinit const TResourceFormat<QString> rsSaveError{{u"rsSaveError",
    u"Fehler beim Speichern von %s:"}};
// Four forms of the question whether to save, for substances, rupture discs, valves and any
// database. The last is the one to take where the kind is not known.
constinit const TResourceString rsSaveDatabasePRO{u"rsSaveDatabasePRO",
    u"Aenderungen in der Stoffdatenbank sichern?"};
constinit const TResourceString rsSaveDatabaseRD{u"rsSaveDatabaseRD",
    u"Aenderungen in der Berstscheibendatenbank sichern?"};
constinit const TResourceString rsSaveDatabaseV{u"rsSaveDatabaseV",
    u"Aenderungen in der Ventildatenbank sichern?"};
constinit const TResourceString rsSaveDatabase{u"rsSaveDatabase",
    u"Aenderungen in der Datenbank sichern?"};
constinit const TResourceString rsSaveDAF{u"rsSaveDAF", u"Datenaustauschformat speichern"};
constinit const TResourceFormat<QString> rsNoValidUnit{{u"rsNoValidUnit",
    u"%s ist keine gueltige Einheit"}};
// Three arguments in the order sheet, row, column. The last two are both numbers and could be
// swapped unnoticed. With "Ventile", 12 and 3 the text ends in "Blatt Ventile, Zeile: 12, Spalte:
// 3".
constinit const TResourceFormat<QString, int32_t, int32_t> rsReadError{{u"rsReadError",
    u"Einlesen nicht moeglich: Blatt %s, Zeile: %d, Spalte: %d"}};
constinit const TResourceFormat<QString> rsPressureClassNotFound{{u"rsPressureClassNotFound",
    u"Nenndruckstufe %s ist nicht in der Datenbank vorhanden"}};
constinit const TResourceString rsOverwritten{u"rsOverwritten", u"wird ueberschrieben"};
// The three messages of the function parser are English, unlike the German ones of the template
// parser below. They tell apart an unknown function, missing parameters and a text that cannot be
// read at all.
constinit const TResourceFormat<QString> rsUnknownFunctionWhileParsing{{
    u"rsUnknownFunctionWhileParsing",
    u"Unknown function %s"}};
constinit const TResourceFormat<QString> rsMissingParametersWhileParsing{{
    u"rsMissingParametersWhileParsing",
    u"Missing parameters while parsing %s"}};
constinit const TResourceFormat<QString> rsCouldNotParseFunction{{u"rsCouldNotParseFunction",
    u"Could not parse %s"}};
// Saying yes loses what has been entered since the last save, because the data are read again from
// the source.
constinit const TResourceString rsDiscardAndLoad{u"rsDiscardAndLoad",
    u"Aenderungen verwerfen und Daten neu laden?"};
// The order is discs, configurations taken over, configurations in total. With 4, 9 and 10 it
// reads that 4 discs with 9 of 10 configurations were taken over. All three are numbers, so only
// the order separates them.
constinit const TResourceFormat<int32_t, int32_t, int32_t> rsXValvesTookOverRD{{
    u"rsXValvesTookOverRD",
    u"%d Berstscheiben mit %d von %d Konfigurationen wurden uebernommen"}};
constinit const TResourceFormat<int32_t, int32_t> rsXValvesTookOverAct{{u"rsXValvesTookOverAct",
    u"%d von %d Antrieben wurden uebernommen"}};
// First the number taken over and then the total, so 3 and 5 give "3 von 5 Ventilen wurden
// uebernommen". The first can never be larger than the second in a sensible message.
constinit const TResourceFormat<int32_t, int32_t> rsXValvesTookOver{{u"rsXValvesTookOver",
    u"%d von %d Ventilen wurden uebernommen"}};
constinit const TResourceFormat<int32_t> rsValvesCountA{{u"rsValvesCountA", u"Antriebe: %d"}};
constinit const TResourceFormat<int32_t> rsValvesCountRD{{u"rsValvesCountRD",
    u"Berstscheiben: %d"}};
constinit const TResourceFormat<int32_t> rsValvesCount{{u"rsValvesCount", u"Ventile: %d"}};
// For a stop that the user asked for. It is no error, so it should not appear with the title for
// one.
constinit const TResourceString rsTerminatedByUser{u"rsTerminatedByUser",
    u"Der Vorgang wurde durch den Benutzer abgebrochen"};
// The questions before deleting name the kind of object but mostly not its name, so the selection
// has to be visible behind the question. Only the one for all series of a manufacturer takes an
// argument.
constinit const TResourceString rsShallDeleteValve{u"rsShallDeleteValve",
    u"Soll das Ventil geloescht werden?"};
constinit const TResourceString rsShallDeleteSelMAT{u"rsShallDeleteSelMAT",
    u"Soll das ausgewaehlte Material geloescht werden?"};
constinit const TResourceString rsShallDeleteSelDN{u"rsShallDeleteSelDN",
    u"Soll die ausgewaehlte Nennweite geloescht werden?"};
constinit const TResourceString rsShallDeleteSelCurve{u"rsShallDeleteSelCurve",
    u"Soll die ausgewaehlte Funktion geloescht werden?"};
constinit const TResourceFormat<QString> rsShallDeleteAllSeries{{u"rsShallDeleteAllSeries",
    u"Alle Baureihen des Herstellers %s loeschen?"}};
// From here to rs_ExceptionParse the texts describe errors in a template. Each takes the piece of
// template text that caused it, so the author can search for it.
constinit const TResourceFormat<QString> rs_ExceptionParseUnknownCalcItem{{
    u"rs_ExceptionParseUnknownCalcItem",
    u"Unbekannter Parameter \"%s\""}};
constinit const TResourceFormat<QString> rs_ExceptionParsePatternnotFound{{
    u"rs_ExceptionParsePatternnotFound",
    u"Pattern \"%s\" nicht gefunden"}};
constinit const TResourceFormat<QString> rs_ExceptionParseUnknownProperty{{
    u"rs_ExceptionParseUnknownProperty",
    u"Unbekannte Eigenschaft \"%s\""}};
constinit const TResourceFormat<QString> rs_ExceptionParseUnknownConstIdent{{
    u"rs_ExceptionParseUnknownConstIdent",
    u"Unbekannte Konstante: %s"}};
// Writes the name inside Path(...), the form in which it stands in the template. Pass the bare
// name without the word and the brackets.
constinit const TResourceFormat<QString> rs_ExceptionParseUnknownPathIdent{{
    u"rs_ExceptionParseUnknownPathIdent",
    u"Unbekannter Pfad: Path(%s)"}};
constinit const TResourceFormat<QString> rs_ExceptionParseUnexpectedCommand{{
    u"rs_ExceptionParseUnexpectedCommand",
    u"Unerwartete Anweisung \"%s\""}};
// Has no argument, because a missing bracket has no text that could be shown. The quoted sign is
// the closing bracket that was expected.
constinit const TResourceString rs_ExceptionParseBracket{u"rs_ExceptionParseBracket",
    u"Fehlende Klammer \")\""};
// The first argument is the block that should have been closed, the second the one that was found.
// With A and B it reads "End(A) erwartet statt End(B)". Both are texts, so a swap would reverse
// the meaning without a compiler message.
constinit const TResourceFormat<QString, QString> rs_ExceptionParseExpectedEnd{{
    u"rs_ExceptionParseExpectedEnd",
    u"End(%s) erwartet statt End(%s)"}};
// An end without any open block, in contrast to the text above, where a block is open but has
// another name.
constinit const TResourceFormat<QString> rs_ExceptionParseUnexpectedEnd{{
    u"rs_ExceptionParseUnexpectedEnd",
    u"Unerwartetes End (%s)"}};
constinit const TResourceFormat<QString> rs_ExceptionParseMissingParameter{{
    u"rs_ExceptionParseMissingParameter",
    u"Zu wenig Parameter (%s)"}};
// States a rule for templates: a pattern is defined on the main level and neither inside a section
// nor inside another pattern. The literal is split and keeps its blank at the break.
constinit const TResourceFormat<QString> rs_ExceptionParsePatternNotMainLevel{{
    u"rs_ExceptionParsePatternNotMainLevel",
    u"Pattern \"%s\" kann nicht in einer Section oder einer anderen Pattern-Definition "
    u"definiert werden"}};
constinit const TResourceFormat<QString> rs_ExceptionParsePatternnotClosed{{
    u"rs_ExceptionParsePatternnotClosed",
    u"Pattern \"%s\" nicht abgeschlossen"}};
// The outer message that names the whole template. It gives no cause, so one of the more specific
// texts above should accompany it.
constinit const TResourceFormat<QString> rs_ExceptionParse{{u"rs_ExceptionParse",
    u"Fehler beim Parsen der Vorlage \"%s\""}};
constinit const TResourceString rsWaermetauscherGroup{u"rsWaermetauscherGroup", u"Waermetauscher"};
constinit const TResourceString rsRohrleitungGroup{u"rsRohrleitungGroup", u"Rohrleitung"};
constinit const TResourceString rsStellventilGroup{u"rsStellventilGroup", u"Stellventil"};
// A file name and not a caption, so it must not be translated. Its extension is the same as in
// rs_FormulaFileFilter two lines below. If one changes, the other has to follow, or the dialog no
// longer lists the file.
constinit const TResourceString rs_FormulaFileName{u"rs_FormulaFileName", u"FQFormulas.fqform"};
constinit const TResourceString rs_NewFormula{u"rs_NewFormula", u"Neue Formel"};
constinit const TResourceString rs_FormulaFileFilter{u"rs_FormulaFileFilter",
    u"FLUVON Formel (*.fqform)|*.fqform"};
constinit const TResourceString rs_Recommended{u"rs_Recommended", u"Empfohlen"};
constinit const TResourceString rs_Ignorieren{u"rs_Ignorieren", u"Ignorieren"};
constinit const TResourceString rs_Kopieren{u"rs_Kopieren", u"Kopieren"};
constinit const TResourceString rs_Exportieren{u"rs_Exportieren", u"Exportieren"};
constinit const TResourceString rs_None{u"rs_None", u"Keine"};
constinit const TResourceString rs_ImageFileName{u"rs_ImageFileName", u"Bilddatei"};
// Concerns an unknown switch name and is in English, while the messages around it are German.
constinit const TResourceFormat<QString> rs_ExceptionIISwitchNotFound{{
    u"rs_ExceptionIISwitchNotFound",
    u"Switch \"%s\" not found!"}};
// A file included twice is reported as an error. The argument is the file, so the second include
// can be found in the template.
constinit const TResourceFormat<QString> rs_ExceptionParseFileIncludedTwice{{
    u"rs_ExceptionParseFileIncludedTwice",
    u"Datei wurde zwei Mal eingebunden: %s"}};
constinit const TResourceFormat<QString> rs_ExceptionParseFileNotFound{{
    u"rs_ExceptionParseFileNotFound",
    u"Datei nicht gefunden: %s"}};
constinit const TResourceString rs_ExceptionParseSortMissed{u"rs_ExceptionParseSortMissed",
    u"\"Sort\" nicht gefunden"};
constinit const TResourceString rs_ExceptionParseNesting{u"rs_ExceptionParseNesting",
    u"Verschachtelungsfehler beim Loeschen"};
// Shows that a case may stand inside a switch or a Sort block. Only a case outside both is an
// error. The next text does the same for an else without an if.
constinit const TResourceString rs_ExceptionParseCaseWithoutSwitch{
    u"rs_ExceptionParseCaseWithoutSwitch",
    u"\"case\" ohne \"switch\" oder \"Sort\" gefunden"};
constinit const TResourceString rs_ExceptionParseElseWithoutIf{u"rs_ExceptionParseElseWithoutIf",
    u"\"else\" ohne \"if\" gefunden"};
constinit const TResourceString rsNotizen{u"rsNotizen", u"Notizen"};
constinit const TResourceString rs_AllModules{u"rs_AllModules", u"Alle Module"};
// Three kinds of installation, for a network, a single machine and a client. They are technical
// names in English with rs_SetupType as the heading.
constinit const TResourceString rs_IsNetSetup{u"rs_IsNetSetup", u"Net Setup"};
constinit const TResourceString rs_IsLocalSetup{u"rs_IsLocalSetup", u"Local Setup"};
constinit const TResourceString rs_IsClientSetup{u"rs_IsClientSetup", u"Client Setup"};
constinit const TResourceString rs_SetupType{u"rs_SetupType", u"Setup"};
// Two results of the same formula on two lines, divided by a carriage return: first with the
// current units, then with SI units as the basis. They differ only if a parameter with a unit is
// involved. Swapped arguments would label each result with the wrong units.
constinit const TResourceFormat<QString, QString> rs_FormulaResultWithSIHint{{
    u"rs_FormulaResultWithSIHint",
    u"Ergebnis mit aktuellen Einheiten: %s\rErgebnis mit SI-Einheiten als Basis fuer "
    u"Parameter mit Einheit: %s"}};
// The same pair of results on one line, for a place without room for the hint. rsFormulaResult
// follows for the case with a single result.
constinit const TResourceFormat<QString, QString> rs_FormulaResultWithSI{{u"rs_FormulaResultWithSI",
    u"Ergebnis: %s - mit SI-Einheiten: %s"}};
constinit const TResourceFormat<QString> rs_FormulaResult{{u"rs_FormulaResult", u"Ergebnis: %s"}};
// Asks about empty formulas only. rs_FormelLoeschen is the question for a single formula chosen by
// the user.
constinit const TResourceString rs_FormulaWantDeleteEmpty{u"rs_FormulaWantDeleteEmpty",
    u"Sollen leere Formeln geloescht werden?"};
constinit const TResourceString rs_FormulaList{u"rs_FormulaList", u"FormulaList"};
constinit const TResourceString rs_FormulaObject{u"rs_FormulaObject", u"FormulaObject"};
constinit const TResourceString rs_FormelGeaendert{u"rs_FormelGeaendert", u"geaendert"};
constinit const TResourceString rs_FormelLoeschen{u"rs_FormelLoeschen", u"Formel loeschen?"};
constinit const TResourceString rs_FormelBearbeiten{u"rs_FormelBearbeiten", u"Formel bearbeiten"};
constinit const TResourceString rs_FormulaSaveChanges{u"rs_FormulaSaveChanges",
    u"Moechten Sie die Aenderungen speichern?"};
// Singular, while rsFavoriten above is the plural used as a heading.
constinit const TResourceString rsFavorite{u"rsFavorite", u"Favorit"};
constinit const TResourceString rsHelp{u"rsHelp", u"Hilfe"};
constinit const TResourceString rsFortsetzung{u"rsFortsetzung", u"Fortsetzung"};
constinit const TResourceString rsComments{u"rsComments", u"Bemerkungen"};
// clang-format on

namespace {
// Collects the addresses of the resource texts in the order in which they are defined above. A
// TResourceFormat fits in as well, since its address converts to that of the TResourceString it is
// built on. A new text needs its definition, its address here and a new count below. Without the
// address it still works where it is used by name, but Catalogue() does not contain it.
constinit const TResourceString* const cCatalogue[] = {
    &rsISOText, &rsANSIText, &rsEN1092Text, &rsDINText, &rsProgramKey, &rs_dsReadOnly,
    &rs_dsInvisible, &rs_dsDisabled, &rsABBTaylor1330, &rsFoxboroIFOU, &rsFoxboroIFO,
    &rsFoxboroIFOA, &rsRosemount1195, &rsRosemount1595, &rsRosemount405P, &rsRosemount405C,
    &rsKopie, &rsNEC500Text, &rsNEC505IECText, &rsDefault, &rsASMEText, &rs_OverRuled,
    &rs_vsMinusInfinity, &rs_vsInfinity, &rs_vsFaulty, &rs_vsUndefined, &rs_vsNormal,
    &rs_isCalculated, &rs_isDataBase, &rs_isUser, &rs_dsCutOff, &rsStandardResistrorCalc2,
    &rsStandardResistrorCalc1, &rsUseAGA8InstaedOfGERG3, &rsUseAGA8InstaedOfGERG2,
    &rsUseAGA8InstaedOfGERG1, &rsFileStreamError, &rsFileHeaderCorrupt_FileFormat,
    &rsFileHeaderCorrupt_FileVersion, &rsFileHeaderCorrupt_FileIdent, &rsFileReadError,
    &rsInSchliessrichtung, &rsGegenSchliessrichtung, &rskvAndCv, &rsCV, &rskv,
    &rsCantWriteTimeStamp, &rsCantWrite, &rsDBReadOnlyOpen, &rsDBAlreadyOpen, &rsUnstimmigkeiten,
    &rsNeuStarten, &rsIndexFehler, &rsAutoSaveDeactivated, &rsStartFluvon, &rsStartFluvonD,
    &rsStandardResistrorCalc3, &rsLiqMixture, &rsGasMixture, &rsConcentration, &rsMediumNurGasDampf,
    &rsMediumNurFluessig, &rsExtMedium, &rsMedium, &rsAusgecheckt, &rsDBNurLesen, &rsSQLDB,
    &rsReferenceUnitsSet2, &rsReferenceUnitsSet1, &rsLink, &rsBeschreibung, &rsAnstroemungbeliebig,
    &rsKannNichtKonvertiertWerden, &rsWirdNurBeiGrafikAktualisiert, &rsInvalidLanguage,
    &rsistnichtdefiniert, &rsWirdBegrenzt, &rsGroesserAlsErlaubt, &rsIsNegative, &rsZuGrossFuer,
    &rsZuKleinFuer, &rsIstZuKlein, &rsIstZuGross, &rsFertigstellen, &rsWeiter, &rsOK,
    &rsCharExistsZ3, &rsCharExistsZ2, &rsCharExistsZ1, &rsInternerFehler4, &rsInternerFehler3,
    &rsInternerFehler2, &rsInternerFehler1, &rsWertederKennlinie, &rsDeleteChar, &rsLinealfolgtMaus,
    &rsLinealfixiert, &rsZoomeingeschaltet, &rsMesswerteNurDatenbank, &rsDennochoeffnen,
    &rsDieserFehlertratauf, &rsVentilNichtInFQ4Datenbank, &rsAbbrechen, &rsFavoriten,
    &rsError_plural, &rsschallarm, &rsKeineKennlinieFaktoren, &rsDennochBerechnen, &rsKvsZuKlein,
    &rsCharModifiziert, &rsCharExistsZ4, &rsIterationExact, &rsNotTypicalValue, &rsOutOfBoundsHint,
    &rsOutOfBounds, &rsCalculationOf, &rsMissingParameter, &rsApproximation, &rsFq4CalcFilter,
    &rsFq4Import, &rsErrorHelpHint, &rsSprungHint, &rsSprung, &rsNoInput, &rsCorrect, &rsHinweis,
    &rsWarnung, &rsFatalWarning, &rsFehler, &rsNein, &rsJa, &rsNewScheme, &rsNewCalculation,
    &rsTooBigFlowRate, &rsISA7501_2002, &rsISA7501_1995, &rsISA7501_1985, &rsIEC60534_Dodudivor,
    &rsIEC60534Teil21_2011, &rsDINIEC534Teil21, &rsIEC534Teil21_1994, &rsIEC534Teil21_1978,
    &rsISA7517, &rsDINIEC534Teil84_2014, &rsDINIEC534Teil84_2005, &rsDINIEC534Teil84_1994,
    &rsDINIEC534Teil83_2010, &rsDINIEC534Teil83_2000, &rsVDMA24422_01_89, &rsVDMA24422_05_79,
    &rsISA1932Duese, &rsSegmentblende, &rsFlanschblende, &rsDundD2Bende, &rsTubeBent,
    &rsStraitPipes, &rsNoQualityControl, &rsCastSteel, &rsChromeNickel, &rsDuplex, &rsAustenitic,
    &rsNonAustenitic, &rsEckblende, &rsAbleitung, &rsZuleitung, &rsISA7501_2007, &rsLowBetaTT,
    &rsLowBeta, &rsHighBeta, &rsCylHT, &rsTorHTMachined, &rsTorHT, &rsStahlblech, &rsBearbeitet,
    &rsGussrau, &rsVenturirohr, &rsVenturirohrStahlblech, &rsVenturirohrbearbeitet,
    &rsVenturirohrgussrauh, &rsViertelkreisduese, &rsThroatTappedNozzle, &rsLangradiusduese,
    &rsMinReynoldsNo, &rsecNone, &rsProbeSize, &rsEpsilonCalculation, &rsBs, &rsWedgeMeter,
    &rsConeMeter, &rs2D8DBlende, &rsExzentrischeBlende, &rsKonischeBlende, &rsASMEPTC6Duese,
    &rsUnspezifiziert, &rsAndereWirkdruckgeber, &rsVenturidueseRechteck, &rsVenturidueseKritisch,
    &rsVenturiduese, &rsAuslegung, &rsUngleich, &rsGleich, &rsNahtlos, &rsHFgeschweisst,
    &rsUPgeschweisst, &rsRuhend, &rsSchwellend, &rsAddFactor05Out, &rsAddFactor05In, &rsAddFactor0,
    &rsZusatzunsicherheit, &rs05ZusUnsicherheitAuslauf, &rs05ZusUnsicherheitEinlauf,
    &rs0Zusatzunsicherheit, &rsMaxReynoldsNo, &rsU2Rohr, &rsU1Rohr, &rsQuadratisch, &rsVersetzt,
    &rsqvMantel, &rsqmMantel, &rsqvRohr, &rsqmRohr, &rsKreuzstrom, &rsGleichstromWT, &rsGegenstrom,
    &rsDesignP1, &rsDesignAuto, &rsReCalculateGeometry, &rsReCalculateKv, &rsNachrechnung,
    &rsModAufZu, &rsModLinear, &rsModModGl, &rsModGleichprozentig, &rsMesswerte, &rsKoeffizient,
    &rsKoeffizienten, &rsPotenz, &rsLogarithmus, &rsExponential, &rsSpline, &rsPolynom, &rsReR,
    &rsNo, &rsnR, &rsuR, &rsConicalEntrance, &rsViertelkreis, &rsCentric, &rsIntegratedOrifice,
    &rsSpecialDesign, &rsManufacturerSpecific, &rsPitot, &rsVenturi, &rsNozzle, &rsOrifice,
    &rsReduceB, &rsReduceA, &rsReduceAB, &rsAuchDetailsdrucken, &rsNurwichtigeWerte,
    &rsTabellenichtdrucken, &rsISO9300, &rsTR15377_2018, &rsTR15377_2007, &rsTR15377, &rsISO5167,
    &rsTaylor, &rsFoxboro, &rsRosemount, &rsAndere, &rsVC, &rs2D8DTap, &rsDD2Tap, &rsFlangeTap,
    &rsCornerTap, &rsSegment, &rsEccentric, &rsSinglePhase, &rsudpAbs, &rsudpRel, &rsASMEMFC7_1987,
    &rs5167_2000pr, &rs5167_1998, &rsGOST8586, &rsGBT2624, &rsASMEMFC14M, &rsMiller, &rsAPI143,
    &rsASMEMFC7M, &rsASMEMFC3M, &rsASMEPTC195, &rsASMEPTC6, &rsVDIVDE2041, &rsGesaettigt,
    &rsKleinsterDurchfluss, &rsMittlererDurchfluss, &rsGroessterDurchfluss, &rsMixPhaseG,
    &rsMixPhaseV, &rsGasOp, &rsGasSt, &rsGas, &rsDampf, &rsFluessig, &rsHomogen, &rsSteinhagen,
    &rsFriedel, &rsTwoPhaseTwoFluid, &rsTwoPhaseOneFluid, &rsAltpapier, &rsTMP,
    &rsGebleichterZellstoff, &rsLiquidStd, &rsLiquidOp, &rsGasMoistOp, &rsGasDryOp, &rsGasfeucht,
    &rsGastrocken, &rsCylindric, &rsScharfkantig, &rsSattdampf, &rsGasDampf, &rsZweiPhasig,
    &rsUeberkritisch, &rsFest, &rsStarkeKavitation, &rsMaxCavSigmaMr, &rsPartCavSigmaMr,
    &rsRiskOfDamage, &rsLowReliability, &rsPartielleKavitation, &rsKritisch, &rsUnterkritischRV,
    &rsUnterkritisch, &rsKinematisch, &rsDynamisch, &rsAbsolutFfeucht, &rsAbsolutFNtrocken,
    &rsAbsolutFNfeucht, &rsSpezifisch, &rsRelativ, &rsShortHighReliabilityIssuesV,
    &rsShortMidReliabilityIssuesV, &rsShortLowReliabilityIssuesV, &rsShortNoReliabilityIssuesV,
    &rsShortHighReliabilityIssues, &rsShortMidReliabilityIssues, &rsShortLowReliabilityIssues,
    &rsMechanischeBeschaedigung, &rsCriticalChokedFlow, &rsChokedFlow, &rsFlashing,
    &rsKavitationAndDamage, &rsMaximaleKavitation, &rsKavitationChokedFlow, &rsKavitationFlashing,
    &rsKavitation, &rsKuekenhahn, &rsStellklappe, &rsDrehstellventil, &rsEckventil, &rsHubventil,
    &rsBeliebig, &rsSchliesst, &rsoeffnet, &rsMoeglichePfropfenbildung, &rsDurchflusslaminar,
    &rsDurchflusstransitional, &rsDurchflussturbulent, &rsTuningArea, &rsControlRange,
    &rsHoheGeschwindigkeit, &rsMidReliabilityIssues, &rsgdContourPlug, &rsgdMultiCHannel,
    &rsgdMultiholePlug, &rsgdCageTrim, &rsgdVPportPlug, &rsgdParabolicPlug, &rsadLowNoise,
    &rsadStandard, &rsBohrungsabstand, &rsMembranventil, &rsGeradsitzventil, &rsSchraegsitzventil,
    &rsAxialventil, &rsGleitschieber, &rsSonstigeVentile, &rsKugelhahn, &rmFZ2, &rmFrho2L,
    &rmFrho2Lv, &rmFkappa2Star, &rmFcf2Star, &rmFrho2Star, &rmFtv2, &rmFpv2, &rmFcf2, &rmFrho2,
    &rsbvLowNoise, &rsbvSegmentedBall, &rsbvFullBore, &rsrdLowNoise, &rsrdPlugValve, &rsrdBallValve,
    &rsVolllast, &rsTeillast, &rsKompletterBereich, &rsCiDifference, &rsCiRatio, &rsTemperatur,
    &rsDruck, &rsBehaelterstand, &rsDurchfluss, &rsSimulationmitGrafik, &rsAbschaetzung, &rsAufZu,
    &rsModifiziert, &rsLinear, &rsGleichprozentig, &rmFCpL2, &rsFluidverdampft,
    &rsFluidwirdfluessig, &rsFluidwirdfest, &rsWasseranteilgefriert, &rsFalscherInterfaceTyp,
    &rsWirkdruckproportional, &rsDurchflussproportional, &rsVariabel, &rsKonstant, &rsCiBased,
    &rsNochnichtberechnet, &rsGleichprozentigDINIEC, &rsGleichprozentigbish08,
    &rsModifiziertGleichprozentig, &rsModifiziertLinear, &rsWorkRange, &rsLBogen, &rsEingespannt,
    &rsRohrdehnung, &rsDaunds, &rsRohrklasseDNundPN, &rsHeizmittelzufuehrung,
    &rsProduktMengeTemperatur, &rsWaermetauscher, &rsueberhitzer, &rsDifferenzdruck, &rsNachdruck,
    &rsVordruck, &rsAbfluss, &rsZufluss, &rsEingabeVon, &rsPhasenwechsel, &rsEinlochblende,
    &rsVentil, &rsUnbestimmt, &rsVentildatenbank, &rsLochzylinder, &rsSilentPack, &rsKeine,
    &rsElektrischShort, &rsHydraulischShort, &rsPneumaticShort, &rsAequivalent, &rsElektrisch,
    &rsHydraulisch, &rsKreisfoermig, &rsRechteckig, &rsUBogen, &rsStoffGemischGas, &rsStoffGemisch,
    &rsErdgasGERG, &rsNaturgasGERG, &rsErdgas, &rsNaturgas, &rsLuftNoTrans, &rsWasserNoTrans,
    &rsWasserOld, &rsEinspritzduese, &rsPerforatedPlug, &rsSilencerueberDach, &rsSilencerdirekt,
    &rsMultiStage, &rsSingleStage, &rsMehrlochblende, &rsAGA8, &rsRUBNS, &rsErweitert,
    &rsStandardNS, &rsFLUIDCAL, &rsSolution, &rsStandard, &rsPulpe, &rsPulpeNoTrans,
    &rsStoffGemischLiq, &rsZweigaengig, &rsEingaengig, &rsRegimeV, &rsRegimeIV, &rsRegimeIII,
    &rsRegimeII, &rsRegimeI, &rsEthylene, &rsLiqMixNist, &rsLiqMixStd, &rsGasMixNist, &rsGasMixStd,
    &rsRefPropMix, &rsRefPropNS, &rsRefprop, &rsGERG, &rsHochdruck, &rsSchemeNotFound, &rsBenutzer,
    &rsPrivat, &rsOeffentlich, &rsPumpenMotorDatenbankunvollstaendig, &rsKeinNormmotorenvorschlag,
    &rsAenderungennurinderSitzunggueltig, &rsDateikonntenichtgespeichertwerden,
    &rsKannNichtGeoeffnetWerden, &rsVDIVDE, &rsEN13480, &rsBerstscheibe, &rsAchtgaengig,
    &rsSechsgaengig, &rsViergaengig, &rsStandardValveType, &rsSpecialGlobe, &rsDoubleGuided,
    &rsShaftGuided, &rsStemGuided, &rsArmouredValve, &rsMultiStageAntiCav, &rsSpecialValve,
    &rsMultiStageValveHD, &rsMultiStageValveStd, &rsHeavyDutyValve, &rsStandardValve,
    &rsSonderloesung, &rsTreibdampf, &rsDueseLanze, &rsEinpritzkuehler, &rsHardEckventilShort,
    &rsOptionalShort, &rsHardStandardShort, &rsHardSeatTrimShort, &rsHardOutletlinerShort,
    &rsCeramicBody, &rsCeramicTrim, &rsPTFELining, &rsSoftSeated, &rsHardEckventil, &rsOptional,
    &rsHardStandard, &rsHardSeatTrim, &rsHardOutletliner, &rsAntiCavValveType, &rsLowNoiseValveType,
    &rsProzessdampf, &rsClassII, &rsClassIII, &rsWeichdichtung, &rsEingeschliffen, &rsssStandard,
    &rsManual, &rsPneumatic, &rsMotor, &rsGasVapor, &rsLiquids, &rsAll, &rsCeramicBodyShort,
    &rsCeramicTrimShort, &rsPTFELiningShort, &rsSoftSeatedShort, &rsapWeight, &rsapPilot,
    &rsapSpring, &rsProportional, &rsFullLift, &rsocNormal, &rsAn, &rsKvn, &rsDp, &rsP2, &rsDSv,
    &rsDTv, &rsT2, &rsTurbinenbypass, &rsKondensatoreinspritzung, &rsHeizkondensator,
    &rsCantedScotchYoke, &rsSymScotchYoke, &rsScotchYoke, &rsRightHand, &rsLeftHand, &rsFailLocked,
    &rsFailLast, &rsDAFailOpen, &rsDAFailClose, &rsFailOpen, &rsFailClose, &rsbeNoBellows,
    &rsbeBellows, &rscoClamp, &rscoThread, &rscoFlange, &rsavShaftSide, &rsavUnidirectional,
    &rsavBidirectional, &rsavReducedPort, &rsavFullPort, &rsProdukt, &rsSumme, &rsMaximum,
    &rsCanted, &rsSymmetrical, &rsVaneShort, &rsVane, &rsDiaphragmShort, &rsDiaphragm,
    &rsRackAndPinion, &rsRackAndPinionShort, &rsNEC505IEC, &rsIECIP, &rsNEMA, &rsOhne,
    &rsHorizontal, &rsAngle, &rsVertical, &rsTrunnionMounted, &rsFloatingBall, &rsDoubleActing,
    &rsSpringActing, &rsavTorque, &rsavPosition, &rsavSoftSeat, &rsavMetal, &rsavDiscSide, &rsExIIF,
    &rsExIIE, &rsExMining, &rsExID, &rsExIC, &rsExIB, &rsExIA, &rsExIIIC, &rsExIIIB, &rsExIIIA,
    &rsExIIC, &rsExIIBH2, &rsExIIB, &rsExIIA, &rsExI, &rsNEC500, &rsExT6, &rsExT5, &rsExT4A,
    &rsExT4, &rsExT3C, &rsExT3B, &rsExT3A, &rsExT3, &rsExT2D, &rsExT2C, &rsExT2B, &rsExT2A, &rsExT2,
    &rsExT1, &rsExIII, &rsExIIG, &rsPCN13, &rsPCN12K, &rsPCN12, &rsPCN10, &rsPCN9, &rsPCN8, &rsPCN7,
    &rsPCN6P, &rsPCN6, &rsPCN5, &rsPCN4X, &rsPCN4, &rsPCN3S, &rsPCN3R, &rsPCN3, &rsPCN1, &rsCCC4,
    &rsCCC3, &rsCCC2, &rsCCC1, &rsPCI69, &rsPCI68, &rsPCI67, &rsPCI66, &rsPCI65, &rsPCI64, &rsPCI63,
    &rsPCI56, &rsPCI55, &rsPCI54, &rsPCI53, &rsPCI52, &rsETLinear, &rsETMultiturn, &rsETPartTurn,
    &rs60Hz, &rs50Hz, &rsCTDC, &rsCTAC3, &rsCTAC1, &rsSIL4, &rsSIL3, &rsSIL2, &rsSIL1, &rsCCim2,
    &rsCCim1, &rsCCCX, &rsCCC5, &rsFFCPath, &rsFFCFileName, &rsWanddicke, &rsErwarteteLastspielzahl,
    &rsLowNoiseGasNotAllowed, &rsLowNoiseLiqNotAllowed, &rsG1andG2NotAllowed, &rsF1andF2NotAllowed,
    &rsWrongExtension, &rsEMechanicalFailSafe, &rsEElectricFailSafe, &rsENoFailSafe,
    &rsDCContinuousModulating, &rsDCModulating, &rsDCPositioning, &rsDCOnOff, &rsFileSourceUnknown,
    &rsFFOBegins, &rsFFOContains, &rsFFOMoreEqual, &rsFFOMore, &rsFFOLessEqual, &rsFFOLess,
    &rsFFONotEqual, &rsFFOEqual, &rsFFCParameter, &rsFFCAddData, &rsFFCSubstance, &rsFFCIdentifier,
    &rsFFCModule, &rsFFCModified, &rsFFCCreated, &rsErrorOpenFile, &rsErrorDelFile,
    &rsDoYouWantOpenFile, &rsOpenFilesInFolder, &rsOpenFileInFolder, &rsFileActionExport,
    &rsFileActionPreview, &rsFileActionPrint, &rsFileActionOpen, &rsFileActionUndefined,
    &rsFileSourceFluvon, &rsFileSourceOpen, &rsFileSourceSearch, &rsFileSourceExplorer,
    &rsFileSourceDD, &rsDeletePs, &rsDarfNichtLeerBleiben, &rsDBPath, &rsDAFPath, &rsDAF,
    &rsConversion, &rsContainsProtectedSeries, &rsAddSeriesFailed, &rsActuatorTorquesMissing,
    &rsFileIsBlocked, &rsXPSPrinterName, &rsDebenuPrinter, &rsFLUVONPDFPrinter,
    &rsFLUVON7PDFInterface, &rsFLUVON8betaPDFInterface, &rsErrorSaveFile, &rsExportSeriesV,
    &rsExportSeries, &rsExportHeader, &rsExportErrorV, &rsExportError, &rsExport,
    &rsExcelTabelleauswaehlen, &rsExcelFileName, &rsExcelExport, &rsErrorReadDataV,
    &rsErrorReadData, &rsErrorAtValveA, &rsErrorAtValve, &rsEndExport, &rsEndImport,
    &rsDoOverwriteSeries, &rsMergeSeries, &rsLoadDAFError, &rsLoadDAF, &rsImportSeriesV,
    &rsImportSeries, &rsImportHeader, &rsImportEinerExcelDatei, &rsImport, &rsIgnoreValveChangesRD,
    &rsIgnoreValveChanges, &rsIgnoreSeriesChanges, &rsIgnoreActuatorChanges, &rsIdApplyQuery,
    &rsFlangeClassNotFound, &rsFieldNotFound, &rsFehlerPs, &rsOverwriteSeriesQuery,
    &rsOverwriteQueryV, &rsOverwriteQuery, &rsOpenXlsFile, &rsNumReadRD, &rsNumReadA, &rsNumReadV,
    &rsNotOverwritten, &rsNotAllValvesOvertakenAct, &rsNotAllValvesOvertaken,
    &rsNominalDiameterNotFound, &rsNoConnectExcel, &rsNewSeries, &rsNewManufacturer,
    &rsMussGroesserAls0Sein, &rsMussEindeutigSein, &rsSetFlagForSeries, &rsSetFlag, &rsSeriesCount,
    &rsSeriesAlreadyReadV, &rsSeriesAlreadyRead, &rsSaveInModDB, &rsSaveError, &rsSaveDatabasePRO,
    &rsSaveDatabaseRD, &rsSaveDatabaseV, &rsSaveDatabase, &rsSaveDAF, &rsNoValidUnit, &rsReadError,
    &rsPressureClassNotFound, &rsOverwritten, &rsUnknownFunctionWhileParsing,
    &rsMissingParametersWhileParsing, &rsCouldNotParseFunction, &rsDiscardAndLoad,
    &rsXValvesTookOverRD, &rsXValvesTookOverAct, &rsXValvesTookOver, &rsValvesCountA,
    &rsValvesCountRD, &rsValvesCount, &rsTerminatedByUser, &rsShallDeleteValve,
    &rsShallDeleteSelMAT, &rsShallDeleteSelDN, &rsShallDeleteSelCurve, &rsShallDeleteAllSeries,
    &rs_ExceptionParseUnknownCalcItem, &rs_ExceptionParsePatternnotFound,
    &rs_ExceptionParseUnknownProperty, &rs_ExceptionParseUnknownConstIdent,
    &rs_ExceptionParseUnknownPathIdent, &rs_ExceptionParseUnexpectedCommand,
    &rs_ExceptionParseBracket, &rs_ExceptionParseExpectedEnd, &rs_ExceptionParseUnexpectedEnd,
    &rs_ExceptionParseMissingParameter, &rs_ExceptionParsePatternNotMainLevel,
    &rs_ExceptionParsePatternnotClosed, &rs_ExceptionParse, &rsWaermetauscherGroup,
    &rsRohrleitungGroup, &rsStellventilGroup, &rs_FormulaFileName, &rs_NewFormula,
    &rs_FormulaFileFilter, &rs_Recommended, &rs_Ignorieren, &rs_Kopieren, &rs_Exportieren, &rs_None,
    &rs_ImageFileName, &rs_ExceptionIISwitchNotFound, &rs_ExceptionParseFileIncludedTwice,
    &rs_ExceptionParseFileNotFound, &rs_ExceptionParseSortMissed, &rs_ExceptionParseNesting,
    &rs_ExceptionParseCaseWithoutSwitch, &rs_ExceptionParseElseWithoutIf, &rsNotizen,
    &rs_AllModules, &rs_IsNetSetup, &rs_IsLocalSetup, &rs_IsClientSetup, &rs_SetupType,
    &rs_FormulaResultWithSIHint, &rs_FormulaResultWithSI, &rs_FormulaResult,
    &rs_FormulaWantDeleteEmpty, &rs_FormulaList, &rs_FormulaObject, &rs_FormelGeaendert,
    &rs_FormelLoeschen, &rs_FormelBearbeiten, &rs_FormulaSaveChanges, &rsFavorite, &rsHelp,
    &rsFortsetzung, &rsComments,
};
// Guards the length of the list, so an entry lost or added by accident stops the build. It
// compares the number only: one address listed twice in place of another would still give 915.
static_assert(std::size(cCatalogue) == 915);
} // namespace

// Gives a view of the list and copies nothing. The array has static storage, so the view and the
// pointers in it stay valid for the whole run, and the caller must not free them. The elements are
// const, so the texts can be read but not replaced through it.
std::span<const TResourceString* const> Catalogue() { return cCatalogue; }

} // namespace BasicDecl
// ==== End of caption catalogue =============================================
