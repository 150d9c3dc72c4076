// The material data step module: the material of a pipe, body or element
// chosen by its EN 13480 number or name (values from the EN 13480 material
// description) or by material, expansion class, material class and surface
// condition from the general material tables; the material values at the
// operating temperature and the checks of the temperature and pressure limits.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "modulebase/UDBMaterialInterface.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Keeps the selections consistent with each other through its value events
// (each remembers the last text, so an event with the same text does
// nothing). Every lookup in the general material tables holds their lock for
// writing; where both material databases are read, the EN 13480 one is
// locked first. Temperatures in °C, pressures absolute in bar.
class TCMMaterialData : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* NormInput READ NormInput WRITE SetNormInput)
    Q_PROPERTY(TMatDataMultiSwitch* EN13480No READ EN13480No WRITE SetEN13480No)
    Q_PROPERTY(TDataMultiSwitch* EN13480Name READ EN13480Name WRITE SetEN13480Name)
    Q_PROPERTY(TDataMultiSwitch* Material READ Material WRITE SetMaterial)
    Q_PROPERTY(TDataMultiSwitch* ExpansionClass READ ExpansionClass WRITE SetExpansionClass)
    Q_PROPERTY(TDataMultiSwitch* MaterialClass READ MaterialClass WRITE SetMaterialClass)
    Q_PROPERTY(TDataMultiSwitch* Condition READ Condition WRITE SetCondition)
    Q_PROPERTY(TCalcListSwitch* SteelType READ SteelType WRITE SetSteelType)
    Q_PROPERTY(TInputParameter* T1 READ T1 WRITE SetT1)
    Q_PROPERTY(TInputParameter* TDesign READ TDesign WRITE SetTDesign)
    Q_PROPERTY(TInputParameter* P1 READ P1 WRITE SetP1)
    Q_PROPERTY(TInputParameter* e READ e WRITE Sete)
    Q_PROPERTY(TInputParameter* hz READ hz WRITE Sethz)
    Q_PROPERTY(TPipeClassSwitch* PipeClass READ PipeClass WRITE SetPipeClass)
    Q_PROPERTY(TModifyParameter* PNValue READ PNValue WRITE SetPNValue)
    Q_PROPERTY(TCalcListSwitch* PNClass READ PNClass WRITE SetPNClass)
    Q_PROPERTY(TOverruleParameter* Alin READ Alin WRITE SetAlin)
    Q_PROPERTY(TOverruleParameter* Blin READ Blin WRITE SetBlin)
    Q_PROPERTY(TOverruleParameter* Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(TModifyParameter* K READ K WRITE SetK)
    Q_PROPERTY(TOverruleParameter* SChar READ SChar WRITE SetSChar)
    Q_PROPERTY(TOverruleParameter* Rp02 READ Rp02 WRITE SetRp02)
    Q_PROPERTY(TOverruleParameter* Rp10 READ Rp10 WRITE SetRp10)
    Q_PROPERTY(TOverruleParameter* SrTt READ SrTt WRITE SetSrTt)
    Q_PROPERTY(TOverruleParameter* RM READ RM WRITE SetRM)
    Q_PROPERTY(TOverruleParameter* Rp02_20 READ Rp02_20 WRITE SetRp02_20)
    Q_PROPERTY(TOverruleParameter* Rp10_20 READ Rp10_20 WRITE SetRp10_20)
    Q_PROPERTY(TOverruleParameter* Rm_20 READ Rm_20 WRITE SetRm_20)
    Q_PROPERTY(TOverruleParameter* SrTt_20 READ SrTt_20 WRITE SetSrTt_20)
    Q_PROPERTY(TOverruleParameter* EM READ EM WRITE SetEM)
    Q_PROPERTY(TOverruleParameter* Em_20 READ Em_20 WRITE SetEm_20)
    Q_PROPERTY(TOverruleParameter* StMax READ StMax WRITE SetStMax)
    Q_PROPERTY(TOverruleParameter* RpSrtt READ RpSrtt WRITE SetRpSrtt)
    Q_PROPERTY(TOverruleParameter* LambdaM READ LambdaM WRITE SetLambdaM)
    Q_PROPERTY(TOverruleParameter* CPM READ CPM WRITE SetCPM)
    Q_PROPERTY(TOverruleParameter* RhoM READ RhoM WRITE SetRhoM)
    Q_PROPERTY(TOverruleParameter* CM READ CM WRITE SetCM)
    Q_PROPERTY(TOverruleParameter* A READ A WRITE SetA)
    Q_PROPERTY(TCalcListSwitch* TWMatClass READ TWMatClass WRITE SetTWMatClass)
    Q_PROPERTY(TModifyParameter* tMatMin READ tMatMin WRITE SettMatMin)
    Q_PROPERTY(TModifyParameter* tMatMax READ tMatMax WRITE SettMatMax)
    Q_PROPERTY(TModifyParameter* pMaxPN READ pMaxPN WRITE SetpMaxPN)
    Q_PROPERTY(
        QString DefaultExpansionClass READ DefaultExpansionClass WRITE SetDefaultExpansionClass)

public:
    // Fills the lists; material tables that cannot be read show "Die
    // Materialdatenbank wurde nicht geladen." and the exception passes to
    // the creator.
    Q_INVOKABLE explicit TCMMaterialData(QObject* AOwner = nullptr);
    ~TCMMaterialData() override;

    void Calculate() override;
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    void DoAfterTranslate() override;
    void AfterStorno() override;

    // The expansion class of a new selection; the switch follows a new
    // default while its text is empty or still the old default.
    const QString& DefaultExpansionClass() const { return fDefaultExpansionClass; }
    void SetDefaultExpansionClass(const QString& Value);

    // Which strength items of a plate material its owner offers: all three
    // for a material the user entered, else by what the material prescribes.
    static void CheckPlateMaterialUtilized(TMatDataMultiSwitch* EN13480NoRes,
                                           TOverruleParameter* StMax, TOverruleParameter* Rp02,
                                           TOverruleParameter* Rp10);

    // The material class number of the current selection, 0 at first.
    int32_t MaterialNo() const { return fMaterialNo; }

    TCalcListSwitch* NormInput() const { return fNormInput; }
    void SetNormInput(TCalcListSwitch* Value) { fNormInput = Value; }
    TMatDataMultiSwitch* EN13480No() const { return fEN13480No; }
    void SetEN13480No(TMatDataMultiSwitch* Value) { fEN13480No = Value; }
    TDataMultiSwitch* EN13480Name() const { return fEN13480Name; }
    void SetEN13480Name(TDataMultiSwitch* Value) { fEN13480Name = Value; }
    TDataMultiSwitch* Material() const { return fMaterial; }
    void SetMaterial(TDataMultiSwitch* Value) { fMaterial = Value; }
    TDataMultiSwitch* ExpansionClass() const { return fExpansionClass; }
    void SetExpansionClass(TDataMultiSwitch* Value) { fExpansionClass = Value; }
    TDataMultiSwitch* MaterialClass() const { return fMaterialClass; }
    void SetMaterialClass(TDataMultiSwitch* Value) { fMaterialClass = Value; }
    TDataMultiSwitch* Condition() const { return fCondition; }
    void SetCondition(TDataMultiSwitch* Value) { fCondition = Value; }
    TCalcListSwitch* SteelType() const { return fSteelType; }
    void SetSteelType(TCalcListSwitch* Value) { fSteelType = Value; }
    TInputParameter* T1() const { return fT1; }
    void SetT1(TInputParameter* Value) { fT1 = Value; }
    TInputParameter* TDesign() const { return fTDesign; }
    void SetTDesign(TInputParameter* Value) { fTDesign = Value; }
    TInputParameter* P1() const { return fP1; }
    void SetP1(TInputParameter* Value) { fP1 = Value; }
    TInputParameter* e() const { return fe; }
    void Sete(TInputParameter* Value) { fe = Value; }
    TInputParameter* hz() const { return fhz; }
    void Sethz(TInputParameter* Value) { fhz = Value; }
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
    TOverruleParameter* Alpha() const { return fAlpha; }
    void SetAlpha(TOverruleParameter* Value) { fAlpha = Value; }
    TModifyParameter* K() const { return fK; }
    void SetK(TModifyParameter* Value) { fK = Value; }
    TOverruleParameter* SChar() const { return fSChar; }
    void SetSChar(TOverruleParameter* Value) { fSChar = Value; }
    TOverruleParameter* Rp02() const { return fRp02; }
    void SetRp02(TOverruleParameter* Value) { fRp02 = Value; }
    TOverruleParameter* Rp10() const { return fRp10; }
    void SetRp10(TOverruleParameter* Value) { fRp10 = Value; }
    TOverruleParameter* SrTt() const { return fSrTt; }
    void SetSrTt(TOverruleParameter* Value) { fSrTt = Value; }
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
    TOverruleParameter* Em_20() const { return fEm_20; }
    void SetEm_20(TOverruleParameter* Value) { fEm_20 = Value; }
    TOverruleParameter* StMax() const { return fStMax; }
    void SetStMax(TOverruleParameter* Value) { fStMax = Value; }
    TOverruleParameter* RpSrtt() const { return fRpSrtt; }
    void SetRpSrtt(TOverruleParameter* Value) { fRpSrtt = Value; }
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
    TCalcListSwitch* TWMatClass() const { return fTWMatClass; }
    void SetTWMatClass(TCalcListSwitch* Value) { fTWMatClass = Value; }
    TModifyParameter* tMatMin() const { return ftMatMin; }
    void SettMatMin(TModifyParameter* Value) { ftMatMin = Value; }
    TModifyParameter* tMatMax() const { return ftMatMax; }
    void SettMatMax(TModifyParameter* Value) { ftMatMax = Value; }
    TModifyParameter* pMaxPN() const { return fpMaxPN; }
    void SetpMaxPN(TModifyParameter* Value) { fpMaxPN = Value; }

private:
    tEN13480Description* Description() const;
    // The six data switches from the tables.
    void InitSwitches();
    bool ListsEmpty() const;

    int32_t LocateMaterialClassByName(const QString& Name);
    void LocateMaterialClassByNo(int32_t ClassNo);
    void LocateCondition();
    QStringList FillConditionValueList(int32_t ClassId);
    void LocateMaterial();
    void LocateExpansionClass();
    void SetMaterialNo(int32_t Value);

    void StornoNoVDIValues();
    void NoEN13480Values(bool WithAlpha);
    void GetEN13480Values();
    void CheckPipe();
    void CheckTemperatures();
    // Message 105 (106 for the creep strength, with the time) on each
    // strength the owner shows that the material from the database does not
    // give at the temperature.
    void ReportUnknownStrengths();
    // The design temperature where it lies above T1 or T1 has none, else T1.
    Extended RatingTemperature() const;
    // User entries of the material's values give way to a new material.
    void StornoConstants();

    void ValueChanged(TCalcItem* Info);
    void MaterialChanged();
    void ExpansionClassChanged();
    void MaterialClassChanged();
    void SelectEN13480(bool ByNumber, bool MayClear);

    // Declared before the items: creating an item sends events to the
    // module, which must already see that it is not ready.
    bool fReady = false;
    bool fCalculating = false;
    // Lookups assign values whose input-state events must not look up again.
    int32_t fLocating = 0;

    TCalcListSwitch* fNormInput;
    TMatDataMultiSwitch* fEN13480No;
    TDataMultiSwitch* fEN13480Name;
    TDataMultiSwitch* fMaterial;
    TDataMultiSwitch* fExpansionClass;
    TDataMultiSwitch* fMaterialClass;
    TDataMultiSwitch* fCondition;
    TCalcListSwitch* fSteelType;
    TInputParameter* fT1;
    TInputParameter* fTDesign;
    TInputParameter* fP1;
    TInputParameter* fe;
    TInputParameter* fhz;
    TPipeClassSwitch* fPipeClass;
    TModifyParameter* fPNValue;
    TCalcListSwitch* fPNClass;
    TOverruleParameter* fAlin;
    TOverruleParameter* fBlin;
    TOverruleParameter* fAlpha;
    TModifyParameter* fK;
    TOverruleParameter* fSChar;
    TOverruleParameter* fRp02;
    TOverruleParameter* fRp10;
    TOverruleParameter* fSrTt;
    TOverruleParameter* fRM;
    TOverruleParameter* fRp02_20;
    TOverruleParameter* fRp10_20;
    TOverruleParameter* fRm_20;
    TOverruleParameter* fSrTt_20;
    TOverruleParameter* fEM;
    TOverruleParameter* fEm_20;
    TOverruleParameter* fStMax;
    TOverruleParameter* fRpSrtt;
    TOverruleParameter* fLambdaM;
    TOverruleParameter* fCPM;
    TOverruleParameter* fRhoM;
    TOverruleParameter* fCM;
    TOverruleParameter* fA;
    TCalcListSwitch* fTWMatClass;
    TModifyParameter* ftMatMin;
    TModifyParameter* ftMatMax;
    TModifyParameter* fpMaxPN;

    QString fDefaultExpansionClass;
    int32_t fMaterialNo = 0;
    // The class whose row the last class lookup found; -1 when none.
    int32_t fClassRowId = -1;
    QString fMaterialKey;
    QString fExpansionClassKey;
    QString fMaterialClassKey;
    QString fEN13480NoKey;
    QString fEN13480NameKey;
    QStringList fConditions;
    // The expansion class handler is choosing the material.
    int32_t fChoosingMaterial = 0;
};
