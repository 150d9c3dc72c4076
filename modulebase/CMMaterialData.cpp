/*
 * Finds the properties of a pipe material, either in the general tables (material, expansion
 * class, material class, condition) or through an EN 13480 description, and puts them into the
 * module's items. A changed text arrives in CalcEvent, ValueChanged passes it to the handler of
 * that item, and the handler sets the texts of the related items, which raises further events; a
 * stored key per item ends that round. Calculate then takes the values for the current temperature
 * and checks temperatures, pressure and unknown strengths. The general tables are shared, so rows
 * are located and read under one lock.
 */
#include "modulebase/CMMaterialData.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/SyncObjs.h"
#include "base/rtl/Translate.h"
#include "core/database/CDS.h"
#include "core/database/DMMatDB.h"
#include "core/framework/UBasicCalculation.h"
#include "core/framework/uSwitchValues.h"
#include "modulebase/uPressureRating.h"

#include <array>

using CompCalcLink::cNormal;
using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;
using uSwitchValues::AssignCaptions;

namespace {

// The material class of plain steel, whose density a material without one takes.
constexpr int32_t cSteelClassNo = 17;
// Plain steel: density in kg/m³ and sound velocity in m/s.
constexpr Extended cSteelDensity = 7850;
constexpr Extended cSteelSoundVelocity = 5180;

// Properties of the material curves: modulus of elasticity, 0.2 % proof
// strength, tensile strength.
constexpr int32_t cPropertyEM = 1;
constexpr int32_t cPropertyRp02 = 2;
constexpr int32_t cPropertyRM = 3;

constexpr int32_t cMessageNoPMax = 103;
constexpr int32_t cMessageStrengthUnknown = 105;
constexpr int32_t cMessageCreepStrengthUnknown = 106;
constexpr int32_t cMessageEMApproximated = 107;
// The two limit messages take three items: the one named first varies between calls, then follow
// the compared value and its limit. The messages above them take a single item, some with
// formatted values added.
constexpr int32_t cMessageBelowMinimum = 903;
constexpr int32_t cMessageAboveMaximum = 904;

// A key no text equals, so that the next value event looks up again.
const QString cUnknownKey = QStringLiteral("?");

// Guards the row positions of the general material tables. Locating moves a table's current row,
// so a locate and the field reads that depend on it must happen under the same lock, or another
// thread could move the row in between.
TMultiReadExclusiveWriteSynchronizer& Sync() {
    return CDS::ThreadSyncMaterial();
}

TDataModuleMaterial* Tables() {
    return CDS::DataModuleMaterial();
}

// Reads from the row the table stands on, so a successful locate or a walk over the rows must come
// first. The same holds for Value and Number.
QString Text(const TClientDataSet* Table, const char* Field) {
    return Table->FieldByName(QString::fromLatin1(Field))->AsString();
}

QVariant Value(const TClientDataSet* Table, const char* Field) {
    return Table->FieldByName(QString::fromLatin1(Field))->AsVariant();
}

Extended Number(const TClientDataSet* Table, const char* Field) {
    return MathUtil::GetDBExtValue(*Table->FieldByName(QString::fromLatin1(Field)));
}

// Finds a row by its name without regard to case and leaves the table on it, ready for the field
// readers above.
bool LocateText(TClientDataSet* Table, const char* Field, const QString& Text) {
    return Table->Locate(QString::fromLatin1(Field), Text, {loCaseInsensitive});
}

// Finds a row by its id. Names and data lie in separate tables joined by such ids, so a lookup
// usually chains LocateText on the name table with LocateKey on the data table.
bool LocateKey(TClientDataSet* Table, const char* Field, const QVariant& Key) {
    return Table->Locate(QString::fromLatin1(Field), Key);
}

// A looked-up value; the item becomes used.
void AssignLookedUp(TCalcParameter* Item, Extended Value) {
    Item->AssignValue(Value, 0, true);
}

// A looked-up value that may be an estimate: message 102 when it is one,
// and the item keeps the mark while the value is the module's.
void AssignApproximated(TCalcParameter* Item, Extended Value, bool Approximated) {
    Item->SetIsUsed(true);
    Item->AssignApproximatedValue(Value, Approximated);
    if (Item->ShouldBeAssigned()) Item->SetIsApproximated(Approximated);
}

// Gives a braced list of various item pointers the type the message functions take. N must match
// the number of items written: with a larger N the remaining entries would be null pointers.
template <std::size_t N> std::array<TCalcItem*, N> Items(std::array<TCalcItem*, N> List) {
    return List;
}

// Counts a running lookup for its scope.
class TLocating {
public:
    // A counter instead of a flag, because lookups nest: an inner scope that ends takes the count
    // from 2 to 1, and the outer lookup still counts as running. The destructor also counts down
    // when an exception leaves the scope.
    explicit TLocating(int32_t& Counter) : fCounter(Counter) { ++fCounter; }
    ~TLocating() { --fCounter; }
    // A copy would count down a second time for one counting up, so copying is ruled out.
    TLocating(const TLocating&) = delete;
    TLocating& operator=(const TLocating&) = delete;

private:
    // Refers to a counter of the module, fLocating or fChoosingMaterial, which must outlive the
    // scope.
    int32_t& fCounter;
};

} // namespace

TCMMaterialData::TCMMaterialData(QObject* AOwner)
    : TCalcModule(AOwner), fNormInput(new TCalcListSwitch(this)),
      fEN13480No(new TMatDataMultiSwitch(this)), fEN13480Name(new TDataMultiSwitch(this)),
      fMaterial(new TDataMultiSwitch(this)), fExpansionClass(new TDataMultiSwitch(this)),
      fMaterialClass(new TDataMultiSwitch(this)), fCondition(new TDataMultiSwitch(this)),
      fSteelType(new TCalcListSwitch(this)), fT1(new TInputParameter(this, qTemperature)),
      fTDesign(new TInputParameter(this, qTemperature)),
      fP1(new TInputParameter(this, qPressureBar)), fe(new TInputParameter(this, qNominalDiameter)),
      fhz(new TInputParameter(this, qTimeH)), fPipeClass(new TPipeClassSwitch(this)),
      fPNValue(new TModifyParameter(this, qPressureBar)), fPNClass(new TCalcListSwitch(this)),
      fAlin(new TOverruleParameter(this, qNoUnit)), fBlin(new TOverruleParameter(this, qNoUnit)),
      fAlpha(new TOverruleParameter(this, qExpansionCoefficient)),
      fK(new TModifyParameter(this, qLengthMM)),
      fSChar(new TOverruleParameter(this, qModulusOfElasticity)),
      fRp02(new TOverruleParameter(this, qModulusOfElasticity)),
      fRp10(new TOverruleParameter(this, qModulusOfElasticity)),
      fSrTt(new TOverruleParameter(this, qModulusOfElasticity)),
      fRM(new TOverruleParameter(this, qModulusOfElasticity)),
      fRp02_20(new TOverruleParameter(this, qModulusOfElasticity)),
      fRp10_20(new TOverruleParameter(this, qModulusOfElasticity)),
      fRm_20(new TOverruleParameter(this, qModulusOfElasticity)),
      fSrTt_20(new TOverruleParameter(this, qModulusOfElasticity)),
      fEM(new TOverruleParameter(this, qModulusOfElasticity)),
      fEm_20(new TOverruleParameter(this, qModulusOfElasticity)),
      fStMax(new TOverruleParameter(this, qModulusOfElasticity)),
      fRpSrtt(new TOverruleParameter(this, qModulusOfElasticity)),
      fLambdaM(new TOverruleParameter(this, qHeatConductivity)),
      fCPM(new TOverruleParameter(this, qHeatCapacity)),
      fRhoM(new TOverruleParameter(this, qDensity)), fCM(new TOverruleParameter(this, qVelocity)),
      fA(new TOverruleParameter(this, qPortion)), fTWMatClass(new TCalcListSwitch(this)),
      ftMatMin(new TModifyParameter(this, qTemperature)),
      ftMatMax(new TModifyParameter(this, qTemperature)),
      fpMaxPN(new TModifyParameter(this, qPressureBar)),
      fDefaultExpansionClass(QStringLiteral("Stahl I")) {
    AssignCaptions(fNormInput, BasicDecl::cMatNorm);
    AssignCaptions(fSteelType, BasicDecl::cSteelType);
    AssignCaptions(fPNClass, uPressureRating::cStdClasses);
    AssignCaptions(fTWMatClass, BasicDecl::cTWMatClass);
    for (TModifyParameter* limit : {ftMatMin, ftMatMax}) {
        limit->SetCanBeOverruled(true);
        limit->SetUseInGraphics(false);
    }
    fpMaxPN->SetIsUsed(true);
    fpMaxPN->SetUseInGraphics(false);
    BuildParameterList();
    InitSwitches();
    // CalcEvent passes over item events until this is set. It therefore comes after the captions
    // and lists are in place and before the default expansion class is set, whose event has to run
    // through ExpansionClassChanged.
    fReady = true;
    fExpansionClass->SetText(fDefaultExpansionClass);
}

TCMMaterialData::~TCMMaterialData() = default;

tEN13480Description* TCMMaterialData::Description() const {
    // The description belongs to the number switch. Choosing by number and choosing by name both
    // work on this one object, so it reflects whichever selection came last.
    return fEN13480No->GetEN13480Description();
}

// ---- lists ------------------------------------------------------------------------------

bool TCMMaterialData::ListsEmpty() const {
    // The condition list is not among these: it depends on the material class chosen and can be
    // empty while the database is loaded.
    const std::array<const TDataMultiSwitch*, 5> lists{fMaterial, fExpansionClass, fMaterialClass,
                                                       fEN13480No, fEN13480Name};
    for (const TDataMultiSwitch* s : lists)
        if (s->GetValueCount() == 0) return true;
    return false;
}

void TCMMaterialData::InitSwitches() {
    try {
        // Two locks are held at once, the material database first and the general tables second.
        // Code that takes both must keep this order, or two threads could wait for each other
        // forever.
        TSyncWriteLocker materials(DMMatDB::ThreadSyncMatDB());
        TSyncWriteLocker lock(Sync());
        TDataModuleMaterial* t = Tables();
        TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
        for (TDataMultiSwitch* s : {static_cast<TDataMultiSwitch*>(fEN13480No), fEN13480Name,
                                    fMaterial, fExpansionClass, fMaterialClass, fCondition}) {
            // The lists are emptied first because fill below adds to what is there; this method
            // also runs again after a translation or when a list is found empty.
            s->ClearValues();
            s->SetSorted(true);
        }
        // Rows of a table whose id names a row of the name table.
        const auto fill = [](TDataMultiSwitch* Switch, TClientDataSet* Rows, const char* IdField,
                             TClientDataSet* Names, const char* NameIdField,
                             const char* NameField) {
            // An id without a row in the name table is passed over, so the list offers nothing
            // that could not be looked up by name later. A class row with id 17, for instance,
            // adds the name stored under MaterialClassId 17.
            for (Rows->First(); !Rows->Eof(); Rows->Next())
                if (LocateKey(Names, NameIdField, Value(Rows, IdField)))
                    Switch->AddValue(Text(Names, NameField));
        };
        fill(fMaterialClass, t->MATClasses, "MATERIALCLASSID", t->MATClassName, "MaterialClassId",
             "MaterialClassName");
        fill(fExpansionClass, t->MATExpansion, "EXPANSIONCLASSID", t->MATExpName,
             "ExpansionClassId", "ExpansionClassName");
        fill(fMaterial, t->MATNumber, "MATERIALID", t->MATNrName, "MaterialId", "MaterialName");
        fEN13480No->AssignValues(TStringList(db->DinNoList()));
        fEN13480Name->AssignValues(TStringList(db->MatNameList()));
        // The conditions of the material class chosen: a calculation refills
        // the lists whenever one of them is empty (a database without
        // general materials: at every calculation), and the class, being
        // the same, does not fill them again.
        fCondition->AssignValues(TStringList(fConditions));
    } catch (...) {
        // Both lockers went out of scope with the try block, so the locks are free while the
        // dialog waits for the user.
        YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(QStringLiteral("Die Materialdatenbank wurde nicht geladen.")), mtWarning,
            {mbOK}, 0);
        // The failure is passed on: the constructor does not complete, a running calculation ends
        // through its cleanup, and DoAfterTranslate catches it if it is an Exception.
        throw;
    }
}

// ---- lookups in the general material tables ------------------------------------------------

int32_t TCMMaterialData::LocateMaterialClassByName(const QString& Name) {
    // Marks the input state changes caused below as the module's own, so that CalcEvent does not
    // answer them with another lookup.
    TLocating locating(fLocating);
    // Returns the id of the class, or -1 when the name is unknown. The text shown is the
    // translated name in either case.
    const QString name = Tables()->TranslateMaterialClassName(Name);
    fMaterialClass->SetText(name);
    int32_t id = -1;
    {
        TSyncWriteLocker lock(Sync());
        TDataModuleMaterial* t = Tables();
        if (LocateText(t->MATClassName, "MaterialClassName", name)) {
            const QVariant key = Value(t->MATClassName, "MaterialClassId");
            // The class counts as found when both tables know it: the name table supplies the id
            // and the class table has to contain a row for it.
            if (LocateKey(t->MATClasses, "MATERIALCLASSID", key)) id = key.toInt();
        }
    }
    if (id < 0) {
        fMaterialClass->IsNotLongerCalculated();
        return -1;
    }
    // LocateCondition pairs this id with the condition to find the roughness, so it has to be set
    // before that method runs.
    fClassRowId = id;
    fMaterialClass->IsLookedUpAgain(false);
    return id;
}

void TCMMaterialData::LocateMaterialClassByNo(int32_t ClassNo) {
    // The way back from an id to its name, used when the class is given by number, as for EN 13480
    // steel. The name is copied out under the lock and shown after the lock is released.
    TLocating locating(fLocating);
    QString name;
    bool found = false;
    {
        TSyncWriteLocker lock(Sync());
        TDataModuleMaterial* t = Tables();
        found = LocateKey(t->MATClassName, "MaterialClassId", ClassNo) &&
                LocateKey(t->MATClasses, "MATERIALCLASSID", ClassNo);
        if (found) name = Text(t->MATClassName, "MaterialClassName");
    }
    if (!found) {
        fMaterialClass->IsNotLongerCalculated();
        return;
    }
    fClassRowId = ClassNo;
    fMaterialClass->SetText(name);
    fMaterialClass->IsLookedUpAgain(false);
}

void TCMMaterialData::LocateCondition() {
    // Goes from the condition's name to its id and, together with the class id in fClassRowId, to
    // the roughness row whose K becomes the value of fK. Calling it before the class has been
    // located would pair the condition with the earlier class.
    TLocating locating(fLocating);
    const QString name = Tables()->TranslateConditionName(fCondition->GetText());
    fCondition->SetText(name);
    bool found = false;
    Extended k = NA();
    {
        TSyncWriteLocker lock(Sync());
        TDataModuleMaterial* t = Tables();
        if (LocateText(t->MATCondName, "ConditionName", name)) {
            const QVariant condition = Value(t->MATCondName, "ConditionId");
            // The roughness belongs to the pair of class and condition, so a condition that exists
            // but has no row for this class counts as not found.
            found = LocateKey(t->MATCondition, "CONDITIONID", condition) &&
                    t->MATRoughness->Locate(QStringLiteral("MaterialClassId;ConditionId"),
                                            QVariantList{fClassRowId, condition});
            if (found) k = Number(t->MATRoughness, "K");
        }
    }
    if (found) {
        fCondition->IsLookedUpAgain(false);
        AssignLookedUp(fK, k);
    } else {
        // Without a matching row neither the condition nor the roughness counts as looked up any
        // more.
        fCondition->IsNotLongerCalculated();
        fK->IsNotLongerLookedUp();
    }
}

QStringList TCMMaterialData::FillConditionValueList(int32_t ClassId) {
    TSyncWriteLocker lock(Sync());
    TClientDataSet* roughness = Tables()->MATRoughness;
    QStringList list;
    // Walked instead of filtered: the table is shared with every other module.
    for (roughness->First(); !roughness->Eof(); roughness->Next()) {
        // Compared as a number, after IsAvail has kept a missing class id out of the comparison.
        const Extended classId = Number(roughness, "MaterialClassId");
        if (IsAvail(classId) && classId == ClassId) list.append(Text(roughness, "ConditionName"));
    }
    return list;
}

void TCMMaterialData::LocateMaterial() {
    // Looks up density, modulus of elasticity, proof strength and tensile strength of the material
    // at T1. The results are gathered in locals under the lock and assigned to the items
    // afterwards, so that events raised by the assignments do not run while the tables are locked.
    TLocating locating(fLocating);
    const QString name = Tables()->TranslateMaterialName(fMaterial->GetText());
    if (name != fMaterial->GetText()) {
        // The key is set before the text. The event of SetText then finds text and key equal, and
        // MaterialChanged returns at once instead of choosing an expansion class again.
        fMaterialKey = name;
        fMaterial->SetText(name);
    }
    const Extended t1 = fT1->GetCalcValue();
    bool found = false;
    Extended density = NA();
    struct {
        int32_t Property;
        TOverruleParameter* Item;
        Extended Value;
        bool Approximated;
    } curves[] = {{cPropertyEM, fEM, NA(), false},
                  {cPropertyRp02, fRp02, NA(), false},
                  {cPropertyRM, fRM, NA(), false}};
    {
        TSyncWriteLocker lock(Sync());
        TDataModuleMaterial* t = Tables();
        found = LocateText(t->MATNrName, "MaterialName", name) &&
                LocateKey(t->MATNumber, "MATERIALID", Value(t->MATNrName, "MaterialId"));
        if (found) {
            density = Number(t->MATNumber, "DENSITY");
            const QVariant id = Value(t->MATNumber, "MATERIALID");
            for (auto& c : curves) {
                // Without T1 no curve can be read; the values stay NA but are not marked as
                // approximated, so message 107 does not come from a missing temperature.
                if (!IsAvail(t1)) continue;
                // A material without a curve for a property gets NA with the approximated mark,
                // while a curve that yields no value at T1 gives NA without it. With curves for
                // properties 1 and 2 alone, the third entry, the tensile strength, is the one
                // marked.
                if (t->MATCross->Locate(QStringLiteral("PropertyId;MaterialID"),
                                        QVariantList{c.Property, id})) {
                    const int32_t curve =
                        t->MATCross->FieldByName(QStringLiteral("CurveId"))->AsInteger();
                    // A strength only within its curve's range.
                    c.Value = c.Property == cPropertyEM ? t->CurveValue(curve, t1)
                                                        : t->StrengthCurveValue(curve, t1);
                } else
                    c.Approximated = true;
            }
        }
    }
    // Material class 17 falls back to 7850 kg/m³ and other classes to NA. This relies on
    // fMaterialNo being current, which is why SetMaterialNo stores the number before it calls this
    // method.
    const Extended defaultDensity = fMaterialNo == cSteelClassNo ? cSteelDensity : NA();
    if (found) {
        fMaterial->IsLookedUpAgain(false);
        if (IsAvail(density))
            AssignApproximated(fRhoM, density, false);
        else
            AssignApproximated(fRhoM, defaultDensity, true);
        for (const auto& c : curves)
            AssignApproximated(c.Item, c.Value, c.Approximated);
    } else {
        // An unknown material also gets the default density, and its three curve values become NA
        // with the mark.
        fMaterial->IsNotLongerCalculated();
        AssignApproximated(fRhoM, defaultDensity, true);
        for (const auto& c : curves)
            AssignApproximated(c.Item, NA(), true);
    }
    // Asks the item and not the local entry, since AssignApproximated leaves the mark alone when
    // the item's value is not the module's to assign.
    if (fEM->GetIsApproximated()) CreateMessage(cMessageEMApproximated, Items<1>({fEM}), cNormal);
}

void TCMMaterialData::LocateExpansionClass() {
    // Reads the coefficients A and B and the sound velocity CM of the expansion class. Calculate
    // later forms fAlpha from A, B and T1, so the temperature plays no part here.
    TLocating locating(fLocating);
    const QString name = Tables()->TranslateExpansionClassName(fExpansionClass->GetText());
    if (name != fExpansionClass->GetText()) {
        // Key before text, as in LocateMaterial: the event raised by SetText then ends at once in
        // ExpansionClassChanged.
        fExpansionClassKey = name;
        fExpansionClass->SetText(name);
    }
    bool found = false;
    Extended a = NA(), b = NA(), cm = NA();
    {
        TSyncWriteLocker lock(Sync());
        TDataModuleMaterial* t = Tables();
        found = LocateText(t->MATExpName, "ExpansionClassName", name) &&
                LocateKey(t->MATExpansion, "EXPANSIONCLASSID",
                          Value(t->MATExpName, "ExpansionClassId"));
        if (found) {
            a = Number(t->MATExpansion, "A");
            b = Number(t->MATExpansion, "B");
            cm = Number(t->MATExpansion, "CM");
        }
    }
    if (found) {
        fExpansionClass->IsLookedUpAgain(false);
        AssignLookedUp(fAlin, a);
        AssignLookedUp(fBlin, b);
        AssignLookedUp(fCM, cm);
    } else {
        fExpansionClass->IsNotLongerCalculated();
        // Without a class, A and B are reset with Storno, while the sound velocity is set to NA.
        fAlin->Storno();
        fBlin->Storno();
        AssignLookedUp(fCM, NA());
    }
}

void TCMMaterialData::SetMaterialNo(int32_t Value) {
    // Calculate calls this with class 17 at each EN 13480 calculation, so an unchanged number must
    // cost no lookup. The number can also be -1, when a class name was not found.
    if (Value == fMaterialNo) return;
    // Stored before the lookups, because LocateMaterial chooses the default density by it.
    fMaterialNo = Value;
    if (fNormInput->GetSwitchStatus() != mnEN13480)
        LocateMaterial();
    else
        LocateMaterialClassByNo(Value);
    // Comes last because the class lookup above sets the row id that the roughness search needs.
    LocateCondition();
}

// ---- values -----------------------------------------------------------------------------

void TCMMaterialData::StornoNoVDIValues() {
    // Sets to NA the values the general tables do not provide, so that results of an earlier EN
    // 13480 material do not linger after a change to another norm.
    for (TOverruleParameter* p : {fRp10, fSrTt, fRp02_20, fRp10_20, fRm_20, fSrTt_20, fLambdaM,
                                  fCPM, fA, fRpSrtt, fEm_20, fStMax})
        AssignLookedUp(p, NA());
    // A class the user has entered is kept.
    if (fTWMatClass->GetInputState() != isUser) fTWMatClass->SetSwitchStatus(twmNa);
    AssignLookedUp(ftMatMin, NA());
    AssignLookedUp(ftMatMax, NA());
}

void TCMMaterialData::NoEN13480Values(bool WithAlpha) {
    // Used when no material was found, under either norm. The strengths and the modulus become NA,
    // while density and sound velocity take the values of plain steel.
    StornoNoVDIValues();
    for (TOverruleParameter* p : {fRp02, fRM, fEM})
        AssignLookedUp(p, NA());
    // The general branch of Calculate passes false, because it works out fAlpha from A and B right
    // afterwards.
    if (WithAlpha) AssignLookedUp(fAlpha, NA());
    AssignLookedUp(fRhoM, cSteelDensity);
    AssignLookedUp(fCM, cSteelSoundVelocity);
    // With no strengths to calculate from, the nominal pressure itself serves as the permitted
    // pressure.
    AssignLookedUp(fpMaxPN, fPNValue->GetCalcValue());
    fSteelType->IsNotLongerCalculated();
}

void TCMMaterialData::GetEN13480Values() {
    tEN13480Description* d = Description();
    const Extended t1 = fT1->GetCalcValue();
    // Set anew below, so that a coefficient that could not be had is sought again.
    if (d->Getft() == t1 && !IsAvail(d->GetBeta20t())) d->SetT(NA());
    // The description answers for the wall thickness, temperature, time, pipe class and pressure
    // stage it was last given, so these are set before the values are read.
    d->SetE(fe->GetCalcValue());
    d->SetT(t1);
    d->SetH(fhz->GetCalcValue());
    d->SetPipeClass(fPipeClass->GetStandardId());
    d->SetPNValue(fPNValue->GetCalcValue());
    const int32_t pnClass = fPNClass->GetSwitchStatus();
    // A status outside the range from sc150 up to but not including scna is passed as scna, which
    // keeps the cast within the enumeration.
    d->SetPNClass(pnClass >= sc150 && pnClass < scna ? static_cast<teStdClasses>(pnClass) : scna);

    // Each value travels with its own flag, because the description can hold a table value for one
    // property and an estimate for another.
    AssignApproximated(fRp02, d->GetRp02(), d->GetRp02Approx());
    AssignApproximated(fRp10, d->GetRp10(), d->GetRp10Approx());
    AssignApproximated(fSrTt, d->GetSRt(), d->GetSRtApprox());
    AssignApproximated(fRM, d->GetRm(), d->GetRmApprox());
    AssignApproximated(fRp02_20, d->GetRp02_20(), d->GetRp02_20Approx());
    AssignApproximated(fRp10_20, d->GetRp10_20(), d->GetRp10_20Approx());
    AssignApproximated(fSrTt_20, d->GetSRt_20(), d->GetSRt_20Approx());
    AssignApproximated(fRm_20, d->GetRm_20(), d->GetRm_20Approx());
    AssignApproximated(fEM, d->GetEt(), d->GetEtApprox());
    AssignApproximated(fAlpha, d->GetBeta20t(), d->GetBeta20tApprox());
    AssignApproximated(fLambdaM, d->GetLambdat(), d->GetLambdatApprox());
    AssignApproximated(fCPM, d->GetCpt(), d->GetCptApprox());
    AssignApproximated(fRhoM, d->GetRhot(), d->GetRhotApprox());
    AssignApproximated(fCM, d->GetCf(), d->GetCfApprox());
    AssignApproximated(fA, d->GetAl(), d->GetAlApprox());
    AssignApproximated(fRpSrtt, d->GetRpSrtt(), d->GetRpSrttApprox());
    AssignApproximated(fEm_20, d->GetEt_20(), d->GetEt_20Approx());
    AssignApproximated(fStMax, d->GetStMax(), d->GetStMaxApprox());

    // A class or steel type the user has changed is not overwritten.
    if (!fTWMatClass->GetModified()) {
        fTWMatClass->SetSwitchStatus(d->GetTWMatClass());
        fTWMatClass->IsLookedUpAgain(false);
    }
    if (!fSteelType->GetModified()) {
        fSteelType->SetSwitchStatus(d->GetSteelType());
        fSteelType->IsLookedUpAgain(false);
    }
    AssignLookedUp(ftMatMax, d->MatMaxT());
    AssignLookedUp(ftMatMin, d->MatMinWarnT());

    // The permitted pressure holds at the design temperature.
    const Extended tRating = RatingTemperature();
    // With T1 at 180 °C and a design temperature of 200 °C, tRating is 200: the description is
    // moved there for the permitted pressure alone. If both agree there is nothing to switch.
    const bool atDesign = tRating != t1;
    if (atDesign) d->SetT(tRating);
    AssignApproximated(fpMaxPN, d->GetpMaxPN(), d->GetpMaxPNApprox());
    // Set back because the description is used further with T1, among other things for the
    // comparison at the start of the next run.
    if (atDesign) d->SetT(t1);
}

Extended TCMMaterialData::RatingTemperature() const {
    const Extended t1 = fT1->GetCalcValue();
    const Extended tDesign = fTDesign->GetCalcValue();
    // Takes the higher of the two temperatures. T1 = 180 and design 200 give 200, T1 = 180 and
    // design 150 give 180. Without T1 the design temperature is returned, which may itself be NA;
    // without a design temperature it is T1.
    return !IsAvail(t1) || (IsAvail(tDesign) && tDesign > t1) ? tDesign : t1;
}

void TCMMaterialData::Calculate() {
    // Assignments below raise events that may ask for a calculation again; the flag turns such a
    // nested call away.
    if (!GetActive() || fCalculating) return;
    fCalculating = true;
    DoBeforeCalculate();
    // The second function runs even if the first one throws. Otherwise fCalculating would stay set
    // and every later call would return at the top.
    CompCalcLink::TryFinally(
        [&] {
            fAlin->SetIsUsed(true);
            fBlin->SetIsUsed(true);
            // Gives a module whose lists were not filled another chance before anything is looked
            // up.
            if (ListsEmpty()) InitSwitches();
            if (fNormInput->GetSwitchStatus() != mnEN13480) {
                // Looked up at every calculation: the curve values hold at T1.
                LocateMaterial();
                // LocateMaterial has just updated the input state, so isDataBase stands here for a
                // material that was found.
                if (fMaterial->GetInputState() == isDataBase)
                    StornoNoVDIValues();
                else
                    NoEN13480Values(false);
                // Comes after both branches, since neither sets fAlpha, and depends on A and B as
                // left by LocateExpansionClass or by the user.
                AssignLookedUp(fAlpha, UBasicCalculation::AlphaLin(fAlin->GetCalcValue(),
                                                                   fBlin->GetCalcValue(),
                                                                   fT1->GetCalcValue()));
            } else {
                // The EN 13480 branch works with steel class 17. The call also brings the material
                // class and the roughness in line if another class was set before.
                SetMaterialNo(cSteelClassNo);
                if (Description()->GetMaterialFound())
                    GetEN13480Values();
                else
                    NoEN13480Values(true);
            }
            // The checks follow the assignments because they compare the limits just set.
            // CheckPipe also decides which of the pressure items are in use.
            CheckPipe();
            CheckTemperatures();
            ReportUnknownStrengths();
            // A limit that is NA has nothing to be checked against and is left out.
            for (TModifyParameter* p : {ftMatMax, ftMatMin, fpMaxPN})
                if (IsAvail(p->GetValue())) CheckParameters(Items<1>({p}), false);
            if (!IsAvail(fpMaxPN->GetValue()) && IsAvail(fPNValue->GetCalcValue())) {
                // The material's strengths do not reach the temperature of the rating.
                const Extended t = RatingTemperature();
                // Two reasons for a missing permitted pressure are told apart. If an EN 13480
                // material is known and there is a rating temperature, the message names that
                // temperature; otherwise the general message is given.
                if (fNormInput->GetSwitchStatus() == mnEN13480 &&
                    Description()->GetMaterialFound() && IsAvail(t))
                    CreateMessage(cMessageStrengthUnknown, Items<1>({fpMaxPN}),
                                  {fT1->ConvertToUnitString(t)}, cNormal);
                else
                    CreateMessage(cMessageNoPMax, Items<1>({fpMaxPN}), cNormal);
            }
        },
        [&] {
            // Runs while fCalculating is still set, so that input state changes it causes are not
            // taken for the user's.
            DoAfterCalculate();
            fCalculating = false;
        });
}

void TCMMaterialData::ReportUnknownStrengths() {
    // Reports strengths the chosen material lacks at the temperature they are needed for. Without
    // T1, or without a material that was found, there is nothing to report.
    const Extended t1 = fT1->GetCalcValue();
    if (!IsAvail(t1)) return;
    const bool en13480 = fNormInput->GetSwitchStatus() == mnEN13480;
    tEN13480Description* d = Description();
    if (en13480 ? !d->GetMaterialFound() : fMaterial->GetInputState() != isDataBase) return;
    // A value the material has, or the user's, and an item its owner does
    // not take (no link) or does not show pass.
    const auto missing = [](TOverruleParameter* Item) {
        // An entry by the user, an overruling value, or an item that is unlinked, unused, not
        // utilized or disabled suppresses the message.
        return !IsAvail(Item->GetCalcValue()) && Item->GetInputState() != isUser &&
               !Item->GetOverruled() && (Item->GetIsSource() || Item->GetIsTarget()) &&
               Item->GetIsUsed() && Item->GetUtilized() && Item->GetEnabled();
    };
    const auto report = [&](TOverruleParameter* Item, Extended T) {
        if (missing(Item))
            CreateMessage(cMessageStrengthUnknown, Items<1>({Item}), {fT1->ConvertToUnitString(T)},
                          cNormal);
    };
    report(fRp02, t1);
    report(fRM, t1);
    // The general tables supply the 0.2 % proof strength and the tensile strength; the further
    // strengths are NA there by design and must not be reported as missing.
    if (!en13480) return;
    for (TOverruleParameter* item : {fRp10, fStMax, fRpSrtt})
        report(item, t1);
    // These items hold values at 20 °C, so the message names 20 and not T1.
    for (TOverruleParameter* item : {fRp02_20, fRp10_20, fRm_20})
        report(item, 20);
    // The creep strength is wanted only in the material's creep range.
    const auto creep = [&](TOverruleParameter* Item, Extended T) {
        // Outside the creep range a missing creep strength is normal. The message gives time and
        // temperature, since the strength depends on both.
        if (d->InCreepRange(T) && missing(Item))
            CreateMessage(cMessageCreepStrengthUnknown, Items<1>({Item}),
                          {fhz->ConvertToUnitString(d->Geth()), fT1->ConvertToUnitString(T)},
                          cNormal);
    };
    creep(fSrTt, t1);
    creep(fSrTt_20, 20);
}

void TCMMaterialData::CheckTemperatures() {
    // Collected over both temperatures, so that a T1 within the limits cannot cancel what the
    // design temperature exceeds.
    bool belowMinimum = false;
    bool aboveMaximum = false;
    const auto check = [&](TInputParameter* Temperature) {
        const Extended t = Temperature->GetCalcValue();
        const Extended tMin = ftMatMin->GetCalcValue();
        const Extended tMax = ftMatMax->GetCalcValue();
        // Equal in five digits in kelvin counts as within.
        if (AreAvail({t, tMin}) && t < tMin && !MathUtil::EqualTemp(t, tMin, 5)) {
            // Sent twice, with the temperature as first item and then with the limit; the second
            // and third items are the compared pair both times. The maximum below is handled
            // alike.
            CreateMessage(cMessageBelowMinimum, Items<3>({Temperature, Temperature, ftMatMin}),
                          cNormal);
            CreateMessage(cMessageBelowMinimum, Items<3>({ftMatMin, Temperature, ftMatMin}),
                          cNormal);
            belowMinimum = true;
        }
        // The tolerance lets 20.001 °C pass a maximum of 20 °C: in kelvin that is 293.151 against
        // 293.15, the same in five digits.
        if (AreAvail({t, tMax}) && t > tMax && !MathUtil::EqualTemp(t, tMax, 5)) {
            CreateMessage(cMessageAboveMaximum, Items<3>({Temperature, Temperature, ftMatMax}),
                          cNormal);
            CreateMessage(cMessageAboveMaximum, Items<3>({ftMatMax, Temperature, ftMatMax}),
                          cNormal);
            aboveMaximum = true;
        }
    };
    check(fT1);
    // The design temperature is checked when it has a value and is in use; T1 is checked in any
    // case, and the test for NA happens inside the check.
    if (IsAvail(fTDesign->GetCalcValue()) && fTDesign->GetIsUsed()) check(fTDesign);
    // A limit one of the temperatures passes stays in the reduced view.
    ftMatMin->SetDetailLevel(belowMinimum ? dlLow : dlHigh);
    ftMatMax->SetDetailLevel(aboveMaximum ? dlLow : dlHigh);
}

void TCMMaterialData::CheckPipe() {
    // Also called from CalcEvent when the state of the pipe class changes, so it must work from
    // the current items outside a calculation too.
    if (IsDestroying()) return;
    bool pressures = false;
    if (fPipeClass->GetIsUsed() && fPipeClass->GetEnabled()) {
        const bool ansi = fPipeClass->GetStandardId() == pcANSI;
        const bool pnClass = ansi && fNormInput->GetSwitchStatus() == mnEN13480 &&
                             fEN13480Name->GetInputState() == isDataBase;
        // A pipe class that is not ANSI uses the nominal pressure. ANSI uses the pressure class,
        // provided the EN 13480 material comes from the database. ANSI without such a material
        // uses neither, and then the permitted pressure is dropped as well.
        fPNValue->SetIsUsed(!ansi);
        fPNClass->SetIsUsed(pnClass);
        pressures = !ansi || pnClass;
        // Taken back when the pipe class was not used before.
        fpMaxPN->SetIsUsed(pressures);
    } else {
        for (TCalcItem* item : Items<3>({fPNValue, fPNClass, fpMaxPN}))
            item->SetIsUsed(false);
    }
    if (!fpMaxPN->GetIsUsed() || !pressures) {
        // With no limit in use a message from an earlier run would be out of date, so it is
        // removed before leaving.
        RemoveMessagesOf(Items<1>({fP1}), false, cMessageAboveMaximum);
        return;
    }
    const Extended pMax = fpMaxPN->GetCalcValue();
    const Extended p1 = fP1->GetCalcValue();
    const auto shown = Items<2>({fpMaxPN, fPNClass});
    // Nothing is reported if either pressure is NA, if the two count as equal, if the permitted
    // pressure is not linked, or if P1 is disabled.
    if (AreAvail({pMax, p1}) && p1 > pMax && !MathUtil::Equal(p1, pMax, 2) &&
        (fpMaxPN->GetIsSource() || fpMaxPN->GetIsTarget()) && fP1->GetEnabled()) {
        CreateMessage(cMessageAboveMaximum, Items<3>({fpMaxPN, fP1, fpMaxPN}), cNormal);
        CreateMessage(cMessageAboveMaximum, Items<3>({fPNClass, fP1, fpMaxPN}), cNormal);
        ShowIfMinus(shown);
    } else {
        HideIfMinus(shown);
    }
}

void TCMMaterialData::StornoConstants() {
    // Clears values the user had entered for the previous material, so that they do not hide those
    // of the newly selected one. The roughness fK and items that are link targets keep their
    // values.
    for (const TCalcItemEntry& entry : GetCalcItems()) {
        TCalcItem* item = entry.Item;
        if (item == fK || item->GetIsTarget() || item->GetInputState() != isUser) continue;
        // Inputs of the owner stay; the material's values give way.
        if (!qobject_cast<TOverruleParameter*>(item) && !qobject_cast<TModifyParameter*>(item))
            continue;
        // Items with nothing to reset are passed over, which spares needless events.
        if (item->GetOverruled() || item->GetModified() || !item->GetText().isEmpty())
            item->Storno();
    }
}

// ---- value events -----------------------------------------------------------------------

void TCMMaterialData::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    // Events without an item, during construction or during destruction skip the module's own
    // handling but still reach the base class below.
    if (Info && fReady && !IsDestroying()) {
        if (Event == ceInputStateChange) {
            // The module's own assignments change input states too.
            if (!fCalculating && fLocating == 0) {
                // A change of the roughness item's state made by the user, such as giving up an
                // own value, looks the roughness up again.
                if (Info == fK) {
                    LocateCondition();
                } else if ((Info == fCM || Info == fRhoM) &&
                           !static_cast<TCalcParameter*>(Info)->GetOverruled()) {
                    // Back to the database's value; an overruling value stays.
                    if (fNormInput->GetSwitchStatus() != mnEN13480)
                        LocateMaterial();
                    else
                        LocateMaterialClassByNo(fMaterialNo);
                    // The sound velocity comes from the expansion class and not from the material,
                    // so this second lookup is needed to restore it.
                    LocateExpansionClass();
                }
            }
        } else if (Event == ceUpdateState && Info == fPipeClass) {
            CheckPipe();
        } else if (Event == ceValueFieldChange) {
            ValueChanged(Info);
        }
    }
    TCalcModule::CalcEvent(Event, Info);
}

void TCMMaterialData::ValueChanged(TCalcItem* Info) {
    // While a file is loaded or a translation runs, a number or name that is not found must not
    // wipe the entries.
    const bool mayClear = !GetIsLoading() && !GetTranslating();
    if (Info == fEN13480No) {
        // Text equal to the key means the event comes from the module's own SetText, or that this
        // text has been handled already.
        if (fEN13480No->GetText() == fEN13480NoKey) return;
        fEN13480NoKey = fEN13480No->GetText();
        // Makes the name's next event count as new. If the selection succeeds, SelectEN13480
        // replaces both keys by the pair it found.
        fEN13480NameKey = cUnknownKey;
        SelectEN13480(true, mayClear);
    } else if (Info == fEN13480Name) {
        if (fEN13480Name->GetText() == fEN13480NameKey) return;
        fEN13480NameKey = fEN13480Name->GetText();
        fEN13480NoKey = cUnknownKey;
        SelectEN13480(false, mayClear);
    } else if (Info == fNormInput) {
        // The inputs of the general tables are in use under any norm except EN 13480.
        const bool general = fNormInput->GetSwitchStatus() != mnEN13480;
        for (TCalcItem* item : Items<5>({fAlin, fBlin, fMaterial, fExpansionClass, fMaterialClass}))
            item->SetIsUsed(general);
    } else if (Info == fMaterial) {
        MaterialChanged();
    } else if (Info == fExpansionClass) {
        ExpansionClassChanged();
    } else if (Info == fCondition) {
        LocateCondition();
    } else if (Info == fMaterialClass) {
        MaterialClassChanged();
    }
}

void TCMMaterialData::MaterialChanged() {
    // Chooses the expansion class that belongs to the material. The material's own values are not
    // read here; LocateMaterial does that in the calculation.
    if (fMaterial->GetText() == fMaterialKey) return;
    const QString name = Tables()->TranslateMaterialName(fMaterial->GetText());
    // Holds the translated name, so the SetText further down, which writes that same name, comes
    // back here and stops at the first line.
    fMaterialKey = name;
    QString expansionClass;
    bool found = false;
    {
        TSyncWriteLocker lock(Sync());
        TDataModuleMaterial* t = Tables();
        if (LocateText(t->MATNrName, "MaterialName", name) &&
            LocateKey(t->MATNumber, "MATERIALID", Value(t->MATNrName, "MaterialId"))) {
            const QVariant id = Value(t->MATNumber, "EXPANSIONCLASSID");
            // The expansion class must have both a data row and a name; if either is missing, the
            // expansion class text is emptied below.
            found = LocateKey(t->MATExpansion, "EXPANSIONCLASSID", id) &&
                    LocateKey(t->MATExpName, "ExpansionClassId", id);
            if (found) expansionClass = Text(t->MATExpName, "ExpansionClassName");
        }
    }
    if (name != fMaterial->GetText()) fMaterial->SetText(name);
    // A material the expansion class just chose or cleared leaves that class
    // alone, and so does an emptied material: the class stays the user's or
    // the default.
    if (fChoosingMaterial == 0 && !name.isEmpty())
        fExpansionClass->SetText(found ? expansionClass : QString());
}

void TCMMaterialData::ExpansionClassChanged() {
    // Works in the opposite direction to MaterialChanged: from the expansion class it sets the
    // material class and, where the current material does not fit, the material.
    if (fExpansionClass->GetText() == fExpansionClassKey) return;
    const QString name = Tables()->TranslateExpansionClassName(fExpansionClass->GetText());
    fExpansionClassKey = name;
    bool found = false;
    bool classFound = false;
    QString className;
    bool materialDiffers = false;
    bool namesake = false;
    {
        TSyncWriteLocker lock(Sync());
        TDataModuleMaterial* t = Tables();
        found = LocateText(t->MATExpName, "ExpansionClassName", name);
        if (found) {
            const QVariant id = Value(t->MATExpName, "ExpansionClassId");
            found = LocateKey(t->MATExpansion, "EXPANSIONCLASSID", id);
            if (found) {
                const QVariant classId = Value(t->MATExpansion, "MATERIALCLASSID");
                classFound = LocateKey(t->MATClassName, "MaterialClassId", classId);
                if (classFound) className = Text(t->MATClassName, "MaterialClassName");
                // The current material's own expansion class.
                const QString material = fMaterial->GetText();
                // True when the current material is unknown or belongs to another expansion class.
                // With class id 4 chosen, a material row with EXPANSIONCLASSID 4 gives false, and
                // a row with 5 gives true.
                materialDiffers =
                    !(LocateText(t->MATNrName, "MaterialName", material) &&
                      LocateKey(t->MATNumber, "MATERIALID", Value(t->MATNrName, "MaterialId")) &&
                      Value(t->MATNumber, "EXPANSIONCLASSID") == id);
                // Tells whether a material bears the same name as the expansion class. The search
                // moves the rows used just above, so the comparison has to be finished first.
                namesake = LocateText(t->MATNrName, "MaterialName", name) &&
                           LocateKey(t->MATNumber, "MATERIALID", Value(t->MATNrName, "MaterialId"));
            }
        }
    }
    if (name != fExpansionClass->GetText()) fExpansionClass->SetText(name);
    // Raised to the end of the method, so that MaterialChanged, called through the SetText below,
    // does not set the expansion class in return.
    TLocating choosing(fChoosingMaterial);
    if (found) {
        fMaterialClass->SetText(classFound ? className : QString());
        // A material that fits stays. Otherwise the material of the same name is chosen, or, if
        // there is none, a material from the database is emptied and one the user typed is kept.
        if (materialDiffers) {
            if (namesake)
                fMaterial->SetText(name);
            else if (fMaterial->GetInputState() == isDataBase)
                fMaterial->SetText(QString());
        }
    } else {
        // For an unknown expansion class, texts that came from the database are emptied and the
        // user's own texts are left.
        if (fMaterial->GetInputState() == isDataBase) fMaterial->SetText(QString());
        if (fMaterialClass->GetInputState() == isDataBase) fMaterialClass->SetText(QString());
    }
    // Needed in both cases: it assigns the coefficients of a class that was found and takes back
    // the old ones otherwise.
    LocateExpansionClass();
}

void TCMMaterialData::MaterialClassChanged() {
    // Fills the list of conditions for the new class, drops an expansion class that no longer
    // fits, and finally passes the class number on to the values that depend on it.
    if (fMaterialClass->GetText() == fMaterialClassKey) return;
    const QString name = Tables()->TranslateMaterialClassName(fMaterialClass->GetText());
    fMaterialClassKey = name;
    fConditions.clear();
    int32_t classId = -1;
    int32_t expansionClassId = -1;
    {
        TSyncWriteLocker lock(Sync());
        TDataModuleMaterial* t = Tables();
        if (LocateText(t->MATClassName, "MaterialClassName", name)) {
            const QVariant key = Value(t->MATClassName, "MaterialClassId");
            if (LocateKey(t->MATClasses, "MATERIALCLASSID", key)) classId = key.toInt();
        }
        // Finds the material class to which the current expansion class belongs; -1 remains if
        // that expansion class is unknown.
        if (LocateText(t->MATExpName, "ExpansionClassName", fExpansionClass->GetText()) &&
            LocateKey(t->MATExpansion, "EXPANSIONCLASSID",
                      Value(t->MATExpName, "ExpansionClassId")))
            expansionClassId = Value(t->MATExpansion, "MATERIALCLASSID").toInt();
    }
    const bool expansionFromDatabase = fExpansionClass->GetInputState() == isDataBase;
    if (classId >= 0) {
        // An expansion class of material class 17 is emptied when the class becomes 12, but one
        // the user typed himself is not touched.
        if (expansionFromDatabase && expansionClassId != classId)
            fExpansionClass->SetText(QString());
        fConditions = FillConditionValueList(classId);
        fConditions.sort();
        fCondition->AssignValues(TStringList(fConditions));
        fCondition->RefreshControls(ceParametersChange);
        TModuleUpdateScope bracket(this, true);
        const QString condition = fCondition->GetText();
        // Emptying the text first makes setting the same condition a real change, so that it is
        // handled anew with the refilled list.
        fCondition->SetText(QString());
        fCondition->SetText(condition);
    } else if (expansionFromDatabase) {
        fExpansionClass->SetText(QString());
    }
    // The name lookup is evaluated first and sets the row id of the class; SetMaterialNo then acts
    // if the number differs from the current one. A name that is not found passes on -1.
    SetMaterialNo(LocateMaterialClassByName(name));
}

void TCMMaterialData::SelectEN13480(bool ByNumber, bool MayClear) {
    tEN13480Description* d = Description();
    // One of the two texts starts out empty. After a successful search number and name are used
    // together to fill both switches, whichever of them was the input.
    QString number = ByNumber ? fEN13480No->GetText() : QString();
    QString name = ByNumber ? QString() : fEN13480Name->GetText();
    QString equivalent;
    if (d->LocateMaterial(number, name, equivalent, false, MayClear, false)) {
        // Both keys are set before the texts, so that the two events that follow are recognized as
        // handled and do not start another selection.
        fEN13480NoKey = number;
        fEN13480NameKey = name;
        fEN13480No->SetText(number);
        fEN13480Name->SetText(name);
        fEN13480No->IsLookedUpAgain(false);
        fEN13480Name->IsLookedUpAgain(false);
        // During a translation the material stays the same, so the user's own values have to
        // survive.
        if (!GetTranslating()) StornoConstants();
        // Without an equivalent the material is treated by EN 13480. With one, the norm changes to
        // the general tables and the equivalent becomes the material to look up there.
        fNormInput->SetSwitchStatus(equivalent.isEmpty() ? mnEN13480 : mnOthers);
        fMaterial->SetText(equivalent);
        return;
    }
    if (!MayClear) return;
    for (TDataMultiSwitch* s : {static_cast<TDataMultiSwitch*>(fEN13480No), fEN13480Name}) {
        // Text the user typed is kept even though nothing was found for it; text from the database
        // is emptied together with its key, so that the resulting event stops at once.
        if (s->GetInputState() != isDataBase) continue;
        (s == fEN13480No ? fEN13480NoKey : fEN13480NameKey).clear();
        s->SetText(QString());
    }
    // If some text remains, the expansion class is reset; if both switches are empty, the default
    // expansion class returns.
    if (!fEN13480No->GetText().isEmpty() || !fEN13480Name->GetText().isEmpty())
        fExpansionClass->Storno();
    else
        fExpansionClass->SetText(fDefaultExpansionClass);
    for (TDataMultiSwitch* s : {static_cast<TDataMultiSwitch*>(fEN13480No), fEN13480Name}) {
        // The SetText calls above may have changed these states, so they are put back to an
        // unmodified user entry last.
        s->SetInputState(isUser);
        s->SetModified(false);
    }
    fMaterial->SetText(equivalent);
    // This norm differs from mnEN13480, so the next calculation takes the branch of the general
    // tables.
    fNormInput->SetSwitchStatus(mnUndef);
}

// ---- the rest ---------------------------------------------------------------------------

void TCMMaterialData::SetDefaultExpansionClass(const QString& Value) {
    if (Value == fDefaultExpansionClass) return;
    const QString text = fExpansionClass->GetText();
    // An empty text or the old default follows the new default, while any other choice stays. The
    // comparison needs the old value, so the field is overwritten afterwards.
    if (text.isEmpty() || text == fDefaultExpansionClass) fExpansionClass->SetText(Value);
    fDefaultExpansionClass = Value;
}

void TCMMaterialData::AfterStorno() {
    // After a reset the default expansion class is set again, and the material's values are then
    // looked up anew.
    fExpansionClass->SetText(fDefaultExpansionClass);
    LocateMaterial();
}

void TCMMaterialData::DoAfterTranslate() {
    // The texts are saved before the base class and the refilled lists can change them; they are
    // the source for the translated names below.
    const QString material = fMaterial->GetText();
    const QString expansionClass = fExpansionClass->GetText();
    const QString materialClass = fMaterialClass->GetText();
    const QString condition = fCondition->GetText();
    const QString number = fEN13480No->GetText();
    const QString name = fEN13480Name->GetText();
    TCalcModule::DoAfterTranslate();
    try {
        TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
        db->CheckLanguage();
        InitSwitches();
        // With the keys made unknown, each text set below is looked up again, even when its name
        // is the same in both languages.
        for (QString* key : {&fMaterialKey, &fExpansionClassKey, &fMaterialClassKey, &fEN13480NoKey,
                             &fEN13480NameKey})
            *key = cUnknownKey;
        // Determined before the switches are emptied, since emptying them can change the
        // description. It covers a number that led to no material while the name is not the user's
        // own.
        const bool numberAgain =
            fEN13480Name->GetInputState() != isUser && !Description()->GetMaterialFound();
        for (TDataMultiSwitch* s : {static_cast<TDataMultiSwitch*>(fEN13480Name), fMaterial,
                                    fExpansionClass, fMaterialClass, fCondition})
            s->SetText(QString());
        if (numberAgain) fEN13480No->SetText(QString());
        // The EN 13480 selection sets the material; the general tables follow.
        fEN13480Name->SetText(db->TranslateEN13480Name(name));
        // Emptied before and set again now, the number goes through the selection once more after
        // the name has had its turn.
        if (numberAgain) fEN13480No->SetText(number);
        TDataModuleMaterial* t = Tables();
        // Each of these texts can change the others through its event, so their order matters: the
        // material chooses an expansion class, and the saved expansion class, material class and
        // condition are set after it.
        fMaterial->SetText(t->TranslateMaterialName(material));
        fExpansionClass->SetText(t->TranslateExpansionClassName(expansionClass));
        fMaterialClass->SetText(t->TranslateMaterialClassName(materialClass));
        fCondition->SetText(t->TranslateConditionName(condition));
    } catch (const Exception& e) {
        YRKComCtrls::YRKMessageDlg(
            QStringLiteral("Internal Error in TCMMaterialData.DoAfterTranslate.\n") + e.Message(),
            mtWarning, {mbOK}, 0);
    }
}

void TCMMaterialData::CheckPlateMaterialUtilized(TMatDataMultiSwitch* EN13480NoRes,
                                                 TOverruleParameter* StMax,
                                                 TOverruleParameter* Rp02,
                                                 TOverruleParameter* Rp10) {
    // Decides which of the three strengths count for a plate. It works on the items passed in and
    // not on the module's own, and for a material entered by the user all three are open.
    if (EN13480NoRes->GetInputState() == isUser) {
        for (TOverruleParameter* p : {StMax, Rp02, Rp10})
            p->SetUtilized(true);
        return;
    }
    // Read before anything is changed, because ending the overruling of StMax below could alter
    // its value.
    const bool stMaxValue = IsAvail(StMax->GetValue());
    const bool rp02Value = IsAvail(Rp02->GetValue());
    const bool rp10Value = IsAvail(Rp10->GetValue());
    const bool forced = EN13480NoRes->GetEN13480Description()->ForceRp02(Rp02->GetCalcValue());
    if (forced) {
        // When the description insists on Rp02, StMax gives way even if the user had overruled it.
        StMax->SetOverruled(false);
        StMax->SetUtilized(false);
    } else {
        // StMax counts if it has a value or is overruled, and also if none of the three has a
        // value, so that the user has somewhere to enter one.
        StMax->SetUtilized(stMaxValue || StMax->GetOverruled() || (!rp10Value && !rp02Value));
    }
    // Without overruling or force the order is StMax, Rp02, Rp10. A value for StMax switches both
    // others off; without it, a value for Rp02 switches StMax and Rp10 off. If Rp10 alone has a
    // value, StMax is off and both Rp02 and Rp10 count.
    Rp02->SetUtilized(Rp02->GetOverruled() || forced || !stMaxValue);
    Rp10->SetUtilized(Rp10->GetOverruled() || (!stMaxValue && !rp02Value));
}
