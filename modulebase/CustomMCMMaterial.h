// The material calculation: the strength and physical values of a pipe or
// equipment material at an operating temperature, from the material
// database after EN 13480 or VDI/VDE 2040-2, or entered. The pair is also
// the base of every module with a material and no medium.
#pragma once

#include "core/framework/CompCalcLink.h"

// A forward declaration is enough here, since the class handles this type only through pointers;
// code that calls its methods needs the full header.
class TMatDataMultiSwitch;

// The bounds of the nominal pressure (bar) and of the roughness (mm).
inline constexpr Extended cMinNominalPressure = 1;
// Reaches the constructor of fPNValue together with the minimum, so a nominal pressure is meant to
// lie between 1 and 1000 bar.
inline constexpr Extended cMaxNominalPressure = 1000;
// Has no matching minimum here; the constructor takes the lower bound from the table of
// quantities.
inline constexpr Extended cMaxRoughness = 5;

// The code moc generates for the properties needs the full type behind a pointer property, and the
// forward declaration alone does not give it. This makes moc include the header in its own output
// and keeps it out of every file that includes this one.
Q_MOC_INCLUDE("modulebase/UDBMaterialInterface.h")

// The material items; the material-data compound module of the document fills them.
class TCustomMCMMaterial : public TMainCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* NormInput READ NormInput WRITE SetNormInput)
    Q_PROPERTY(TDataMultiSwitch* Material READ Material WRITE SetMaterial)
    Q_PROPERTY(TDataMultiSwitch* ExpansionClass READ ExpansionClass WRITE SetExpansionClass)
    Q_PROPERTY(TDataMultiSwitch* MaterialClass READ MaterialClass WRITE SetMaterialClass)
    Q_PROPERTY(TDataListSwitch* Condition READ Condition WRITE SetCondition)
    Q_PROPERTY(TMatDataMultiSwitch* EN13480No READ EN13480No WRITE SetEN13480No)
    Q_PROPERTY(TDataMultiSwitch* EN13480Name READ EN13480Name WRITE SetEN13480Name)
    Q_PROPERTY(TModifyParameter* tp READ tp WRITE Settp)
    Q_PROPERTY(TInputParameter* hz READ hz WRITE Sethz)
    Q_PROPERTY(TInputParameter* T1 READ T1 WRITE SetT1)
    Q_PROPERTY(TPipeClassSwitch* PipeClass READ PipeClass WRITE SetPipeClass)
    Q_PROPERTY(TModifyParameter* PNValue READ PNValue WRITE SetPNValue)
    Q_PROPERTY(TCalcListSwitch* PNClass READ PNClass WRITE SetPNClass)
    Q_PROPERTY(TOverruleParameter* Alin READ Alin WRITE SetAlin)
    Q_PROPERTY(TOverruleParameter* Blin READ Blin WRITE SetBlin)
    Q_PROPERTY(TModifyParameter* K READ K WRITE SetK)
    Q_PROPERTY(TOverruleParameter* SChar READ SChar WRITE SetSChar)
    Q_PROPERTY(TOverruleParameter* Rp02 READ Rp02 WRITE SetRp02)
    Q_PROPERTY(TOverruleParameter* StMax READ StMax WRITE SetStMax)
    Q_PROPERTY(TOverruleParameter* Rp10 READ Rp10 WRITE SetRp10)
    Q_PROPERTY(TOverruleParameter* SrTt READ SrTt WRITE SetSrTt)
    Q_PROPERTY(TOverruleParameter* RM READ RM WRITE SetRM)
    Q_PROPERTY(TOverruleParameter* Rp02_20 READ Rp02_20 WRITE SetRp02_20)
    Q_PROPERTY(TOverruleParameter* Rp10_20 READ Rp10_20 WRITE SetRp10_20)
    Q_PROPERTY(TOverruleParameter* Rm_20 READ Rm_20 WRITE SetRm_20)
    Q_PROPERTY(TOverruleParameter* SrTt_20 READ SrTt_20 WRITE SetSrTt_20)
    Q_PROPERTY(TOverruleParameter* EM READ EM WRITE SetEM)
    Q_PROPERTY(TOverruleParameter* Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(TOverruleParameter* LambdaM READ LambdaM WRITE SetLambdaM)
    Q_PROPERTY(TOverruleParameter* CPM READ CPM WRITE SetCPM)
    Q_PROPERTY(TOverruleParameter* RhoM READ RhoM WRITE SetRhoM)
    Q_PROPERTY(TOverruleParameter* CM READ CM WRITE SetCM)
    Q_PROPERTY(TOverruleParameter* A READ A WRITE SetA)
    Q_PROPERTY(TModifyParameter* tMatMax READ tMatMax WRITE SettMatMax)
    Q_PROPERTY(TModifyParameter* tMatMin READ tMatMin WRITE SettMatMin)
    Q_PROPERTY(TModifyParameter* pMaxPN READ pMaxPN WRITE SetpMaxPN)

public:
    // Leaves every item pointer below non-null. It does not call BuildParameterList; TMCMMaterial
    // does so in its own constructor, which leaves a derived class room to create further items
    // first.
    explicit TCustomMCMMaterial(QObject* AOwner = nullptr);
    ~TCustomMCMMaterial() override;

    // Adds nothing to the inherited calculation. The switching and checking of items belongs to
    // TMCMMaterial, so another class derived from this one does not get it by calling this method.
    void Calculate() override;
    // Hands the event and its item on unchanged; it is the place where a derived module can hook
    // in for all material items.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;

    // The getters carry the names of the properties, which are looked up by exact spelling at run
    // time. Renaming one means changing its Q_PROPERTY line as well.
    TCalcListSwitch* NormInput() const { return fNormInput; }
    // Like all setters below, it only replaces the pointer: the former item is not deleted, no
    // recalculation starts, and null is stored as given. TMCMMaterial::Calculate uses several of
    // these pointers without testing them, so pass a valid item.
    void SetNormInput(TCalcListSwitch* Value) { fNormInput = Value; }
    TDataMultiSwitch* Material() const { return fMaterial; }
    void SetMaterial(TDataMultiSwitch* Value) { fMaterial = Value; }
    TDataMultiSwitch* ExpansionClass() const { return fExpansionClass; }
    void SetExpansionClass(TDataMultiSwitch* Value) { fExpansionClass = Value; }
    TDataMultiSwitch* MaterialClass() const { return fMaterialClass; }
    void SetMaterialClass(TDataMultiSwitch* Value) { fMaterialClass = Value; }
    TDataListSwitch* Condition() const { return fCondition; }
    void SetCondition(TDataListSwitch* Value) { fCondition = Value; }
    TMatDataMultiSwitch* EN13480No() const { return fEN13480No; }
    // The item set here must be able to supply an EN 13480 description, because the calculation
    // asks it for one on route 0 and uses the result at once.
    void SetEN13480No(TMatDataMultiSwitch* Value) { fEN13480No = Value; }
    TDataMultiSwitch* EN13480Name() const { return fEN13480Name; }
    void SetEN13480Name(TDataMultiSwitch* Value) { fEN13480Name = Value; }
    TModifyParameter* tp() const { return ftp; }
    void Settp(TModifyParameter* Value) { ftp = Value; }
    TInputParameter* hz() const { return fhz; }
    void Sethz(TInputParameter* Value) { fhz = Value; }
    TInputParameter* T1() const { return fT1; }
    void SetT1(TInputParameter* Value) { fT1 = Value; }
    TPipeClassSwitch* PipeClass() const { return fPipeClass; }
    void SetPipeClass(TPipeClassSwitch* Value) { fPipeClass = Value; }
    TModifyParameter* PNValue() const { return fPNValue; }
    void SetPNValue(TModifyParameter* Value) { fPNValue = Value; }
    TCalcListSwitch* PNClass() const { return fPNClass; }
    void SetPNClass(TCalcListSwitch* Value) { fPNClass = Value; }
    TOverruleParameter* Alin() const { return fAlin; }
    void SetAlin(TOverruleParameter* Value) { fAlin = Value; }
    TOverruleParameter* Blin() const { return fBlin; }
    void SetBlin(TOverruleParameter* Value) { fBlin = Value; }
    TModifyParameter* K() const { return fK; }
    void SetK(TModifyParameter* Value) { fK = Value; }
    TOverruleParameter* SChar() const { return fSChar; }
    void SetSChar(TOverruleParameter* Value) { fSChar = Value; }
    TOverruleParameter* Rp02() const { return fRp02; }
    void SetRp02(TOverruleParameter* Value) { fRp02 = Value; }
    TOverruleParameter* StMax() const { return fStMax; }
    void SetStMax(TOverruleParameter* Value) { fStMax = Value; }
    TOverruleParameter* Rp10() const { return fRp10; }
    void SetRp10(TOverruleParameter* Value) { fRp10 = Value; }
    TOverruleParameter* SrTt() const { return fSrTt; }
    void SetSrTt(TOverruleParameter* Value) { fSrTt = Value; }
    // Spelled with a capital M, unlike Rm_20 for the value at 20 °C; property names are
    // case-sensitive, so the two forms must be kept.
    TOverruleParameter* RM() const { return fRM; }
    void SetRM(TOverruleParameter* Value) { fRM = Value; }
    TOverruleParameter* Rp02_20() const { return fRp02_20; }
    void SetRp02_20(TOverruleParameter* Value) { fRp02_20 = Value; }
    TOverruleParameter* Rp10_20() const { return fRp10_20; }
    void SetRp10_20(TOverruleParameter* Value) { fRp10_20 = Value; }
    TOverruleParameter* Rm_20() const { return fRm_20; }
    void SetRm_20(TOverruleParameter* Value) { fRm_20 = Value; }
    TOverruleParameter* SrTt_20() const { return fSrTt_20; }
    void SetSrTt_20(TOverruleParameter* Value) { fSrTt_20 = Value; }
    TOverruleParameter* EM() const { return fEM; }
    void SetEM(TOverruleParameter* Value) { fEM = Value; }
    TOverruleParameter* Alpha() const { return fAlpha; }
    void SetAlpha(TOverruleParameter* Value) { fAlpha = Value; }
    TOverruleParameter* LambdaM() const { return fLambdaM; }
    void SetLambdaM(TOverruleParameter* Value) { fLambdaM = Value; }
    TOverruleParameter* CPM() const { return fCPM; }
    void SetCPM(TOverruleParameter* Value) { fCPM = Value; }
    TOverruleParameter* RhoM() const { return fRhoM; }
    void SetRhoM(TOverruleParameter* Value) { fRhoM = Value; }
    TOverruleParameter* CM() const { return fCM; }
    void SetCM(TOverruleParameter* Value) { fCM = Value; }
    TOverruleParameter* A() const { return fA; }
    void SetA(TOverruleParameter* Value) { fA = Value; }
    TModifyParameter* tMatMax() const { return ftMatMax; }
    void SettMatMax(TModifyParameter* Value) { ftMatMax = Value; }
    TModifyParameter* tMatMin() const { return ftMatMin; }
    void SettMatMin(TModifyParameter* Value) { ftMatMin = Value; }
    TModifyParameter* pMaxPN() const { return fpMaxPN; }
    void SetpMaxPN(TModifyParameter* Value) { fpMaxPN = Value; }

protected:
    // Selects the calculation route. State 0 brings in the wall thickness, the pipe class and the
    // additional strength and physical values; other states switch them off.
    TCalcListSwitch* fNormInput = nullptr;
    // Its input state decides on route 1 whether the values count as taken from the database; on
    // route 0 it has no say in that.
    TDataMultiSwitch* fMaterial = nullptr;
    TDataMultiSwitch* fExpansionClass = nullptr;
    TDataMultiSwitch* fMaterialClass = nullptr;
    TDataListSwitch* fCondition = nullptr;
    // Source of the description that tells whether the material was found and where its creep
    // range lies.
    TMatDataMultiSwitch* fEN13480No = nullptr;
    // Its input state, not that of fEN13480No, marks a database material on route 0.
    TDataMultiSwitch* fEN13480Name = nullptr;
    TModifyParameter* ftp = nullptr;
    // Time to which the creep strength refers. It has no use of its own and follows fSrTt and
    // fSrTt_20: if both are out of use, so is the time.
    TInputParameter* fhz = nullptr;
    // Operating temperature. It is checked as an input on every route, and the check of the
    // database values waits until it is available.
    TInputParameter* fT1 = nullptr;
    TPipeClassSwitch* fPipeClass = nullptr;
    // Nominal pressure as a number in bar; fPNClass beside it holds a choice from the standard
    // classes instead. Both are checked as inputs on route 0 only.
    TModifyParameter* fPNValue = nullptr;
    TCalcListSwitch* fPNClass = nullptr;
    // Created without a unit, as is fBlin, and neither is in the lists of items that TMCMMaterial
    // switches or checks.
    TOverruleParameter* fAlin = nullptr;
    TOverruleParameter* fBlin = nullptr;
    TModifyParameter* fK = nullptr;
    // Strength characteristic of the material. It is checked for a database material on routes 0
    // and 1 but is not among the items that are enabled and disabled with the route.
    TOverruleParameter* fSChar = nullptr;
    TOverruleParameter* fRp02 = nullptr;
    TOverruleParameter* fStMax = nullptr;
    TOverruleParameter* fRp10 = nullptr;
    // Creep strength at the operating temperature. On route 0 a value the user has overruled keeps
    // it in use even below the creep range.
    TOverruleParameter* fSrTt = nullptr;
    TOverruleParameter* fRM = nullptr;
    TOverruleParameter* fRp02_20 = nullptr;
    TOverruleParameter* fRp10_20 = nullptr;
    TOverruleParameter* fRm_20 = nullptr;
    // Creep strength at 20 °C, tested against the creep range with the fixed value 20, so a change
    // of the operating temperature alone does not alter the result of that test.
    TOverruleParameter* fSrTt_20 = nullptr;
    TOverruleParameter* fEM = nullptr;
    TOverruleParameter* fAlpha = nullptr;
    // This value, fCPM and fA can be entered on route 0 only, yet they are still expected from the
    // database on route 1.
    TOverruleParameter* fLambdaM = nullptr;
    TOverruleParameter* fCPM = nullptr;
    TOverruleParameter* fRhoM = nullptr;
    // Speed of sound in the pipe material, which is why its quantity is a velocity.
    TOverruleParameter* fCM = nullptr;
    TOverruleParameter* fA = nullptr;
    TModifyParameter* ftMatMax = nullptr;
    TModifyParameter* ftMatMin = nullptr;
    TModifyParameter* fpMaxPN = nullptr;
};

// The main module of the material calculation.
class TMCMMaterial : public TCustomMCMMaterial {
    Q_OBJECT

public:
    // Q_INVOKABLE lets the module be created through its meta-object, for instance with
    // QMetaObject::newInstance, where the concrete type is not known at compile time. The argument
    // must then be passed as a QObject pointer to match this signature.
    Q_INVOKABLE explicit TMCMMaterial(QObject* AOwner = nullptr);
    // Which items take part follows the calculation route; the missing
    // inputs and, for a material from the database, the missing values are
    // reported.
    void Calculate() override;
};
