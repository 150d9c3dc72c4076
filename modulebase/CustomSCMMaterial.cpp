#include "modulebase/CustomSCMMaterial.h"

#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/database/DMMatDB.h"
#include "core/windows/UModuleList.h"
#include "modulebase/CCMMaterialData.h"
#include "modulebase/UDBMaterialInterface.h"

#include <initializer_list>

namespace {

// Documents of builds before this one named the material by its text only
// and stored the material values as their own.
const QString cEN13480Build = QStringLiteral("7.0.0.0");

const TClassInfo cSCMMaterialClass{
    QStringLiteral("TSCMMaterial"), nullptr,
    [](QObject* Owner) -> QObject* { return new TSCMMaterial(Owner); }};

// Registered while the library is loaded, so that the calculation-kind table finds it.
struct TSCMMaterialRegistration {
    TSCMMaterialRegistration() { UModuleList::FQRegisterClass(&cSCMMaterialClass); }
    ~TSCMMaterialRegistration() { UModuleList::FQUnRegisterClass(&cSCMMaterialClass); }
} const gRegistration;

using TItems = std::initializer_list<TCalcItem*>;

} // namespace

// ---- the document base ------------------------------------------------------------------

TCustomSCMMaterial::TCustomSCMMaterial(QObject* AOwner) : TSuperCalcModule(AOwner) {
    FCCMMaterialData1 = new TCCMMaterialData(this);
    BasicProc::NickName(QStringLiteral("FCCMMaterialData1"), FCCMMaterialData1);
}

TCustomSCMMaterial::~TCustomSCMMaterial() = default;

void TCustomSCMMaterial::CreateMainCalcModule() {
    fMCMMaterial1 = new TCustomMCMMaterial(this);
    BasicProc::NickName(QStringLiteral("FMCMMaterial1"), fMCMMaterial1);
    SetMainCalcModule(fMCMMaterial1);
}

void TCustomSCMMaterial::Init() {
    TSuperCalcModule::Init();
    FCCMMaterialData1->SetCalcSource(CalcSourceCustomMCM1());
    TCustomMCMMaterial* m = fMCMMaterial1;
    if (!m) return;
    // A linked item shares its source's bounds: they are set again over the link.
    m->K()->SetUpperBound(cMaxRoughness);
    m->PNValue()->SetLowerBound(cMinNominalPressure);
    m->PNValue()->SetUpperBound(cMaxNominalPressure);
    m->NormInput()->SetSwitchStatus(2);
    m->Alpha()->SetDetailLevel(dlHigh);
    m->Material()->SetDetailLevel(dlInvisible);
    for (TCalcItem* item : TItems{m->ExpansionClass(), m->tp()})
        item->SetDetailLevel(dlHigh);
    for (TCalcItem* item : TItems{m->Material(),
                                  m->ExpansionClass(),
                                  m->MaterialClass(),
                                  m->K(),
                                  m->Rp02(),
                                  m->StMax(),
                                  m->pMaxPN(),
                                  m->Rp10(),
                                  m->SrTt(),
                                  m->RM(),
                                  m->Rp02_20(),
                                  m->Rp10_20(),
                                  m->Rm_20(),
                                  m->SrTt_20(),
                                  m->EM(),
                                  m->Alpha(),
                                  m->LambdaM(),
                                  m->CPM(),
                                  m->RhoM(),
                                  m->CM(),
                                  m->A(),
                                  m->NormInput(),
                                  m->EN13480Name(),
                                  m->EN13480No(),
                                  m->ExpansionClass(),
                                  m->MaterialClass(),
                                  m->Condition()})
        item->SetUseInGraphics(false);
    for (TCalcItem* item :
         TItems{m->NormInput(), m->ExpansionClass(), m->MaterialClass(), m->Condition(), m->Alpha(),
                m->tp(), m->tMatMax(), m->tMatMin(), m->pMaxPN(), m->PNValue(), m->PNClass()})
        item->SetDetailLevel(dlHigh);
    m->PNValue()->SynchronizeUnits(m->pMaxPN());
}

void TCustomSCMMaterial::Storno() {
    TSuperCalcModule::Storno();
    TCustomMCMMaterial* m = fMCMMaterial1;
    if (!m) return;
    m->NormInput()->SetSwitchStatus(2);
    m->Condition()->SetSwitchStatus(0);
    for (TCalcItem* item :
         TItems{m->NormInput(), m->Material(), m->ExpansionClass(), m->MaterialClass()})
        item->SetReadOnly(true);
}

void TCustomSCMMaterial::Loaded() {
    TCustomMCMMaterial* m = fMCMMaterial1;
    // A build that cannot be read counts as not older.
    if (m && BasicProc::CompareVersions(cEN13480Build, GetFLUVONBuild()) == tviNew) {
        // The stored values are marked first: the number below selects the
        // material, whose lookups would otherwise replace them.
        for (TOverruleParameter* p :
             {m->SChar(), m->Rp02(), m->StMax(), m->Rp10(), m->SrTt(), m->RM(), m->Rp02_20(),
              m->Rp10_20(), m->SrTt_20(), m->Rm_20(), m->EM(), m->Alpha(), m->LambdaM(), m->CPM(),
              m->RhoM(), m->CM(), m->A()})
            if (MathUtil::IsAvail(p->GetCalcValue())) p->SetOverruled(true);
        TMatDataMultiSwitch* number = m->EN13480No();
        const QString material = m->Material()->GetText();
        // Without a material text there is no number to derive, and the
        // document's own number stays.
        if (TDataModuleMatDB* matDB = DMMatDB::DataModuleMatDB(); matDB && !material.isEmpty()) {
            const QString equal = matDB->GetEqualNo(material);
            number->SetText(equal);
            // A number the database does not list is kept as the document's own.
            if (number->GetText() != equal) number->SetTextOnly(equal);
        }
        if (number->GetInputState() != isDataBase) m->NormInput()->SetSwitchStatus(1);
    }
    TSuperCalcModule::Loaded();
}

TCalcListSwitch* TCustomSCMMaterial::NormInput() const {
    return fMCMMaterial1 ? fMCMMaterial1->NormInput() : nullptr;
}

void TCustomSCMMaterial::SetNormInput(TCalcListSwitch* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetNormInput(Value);
}

TDataMultiSwitch* TCustomSCMMaterial::Material() const {
    return fMCMMaterial1 ? fMCMMaterial1->Material() : nullptr;
}

void TCustomSCMMaterial::SetMaterial(TDataMultiSwitch* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetMaterial(Value);
}

TDataMultiSwitch* TCustomSCMMaterial::ExpansionClass() const {
    return fMCMMaterial1 ? fMCMMaterial1->ExpansionClass() : nullptr;
}

void TCustomSCMMaterial::SetExpansionClass(TDataMultiSwitch* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetExpansionClass(Value);
}

TDataMultiSwitch* TCustomSCMMaterial::MaterialClass() const {
    return fMCMMaterial1 ? fMCMMaterial1->MaterialClass() : nullptr;
}

void TCustomSCMMaterial::SetMaterialClass(TDataMultiSwitch* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetMaterialClass(Value);
}

TDataListSwitch* TCustomSCMMaterial::Condition() const {
    return fMCMMaterial1 ? fMCMMaterial1->Condition() : nullptr;
}

void TCustomSCMMaterial::SetCondition(TDataListSwitch* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetCondition(Value);
}

TMatDataMultiSwitch* TCustomSCMMaterial::EN13480No() const {
    return fMCMMaterial1 ? fMCMMaterial1->EN13480No() : nullptr;
}

void TCustomSCMMaterial::SetEN13480No(TMatDataMultiSwitch* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetEN13480No(Value);
}

TDataMultiSwitch* TCustomSCMMaterial::EN13480Name() const {
    return fMCMMaterial1 ? fMCMMaterial1->EN13480Name() : nullptr;
}

void TCustomSCMMaterial::SetEN13480Name(TDataMultiSwitch* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetEN13480Name(Value);
}

TModifyParameter* TCustomSCMMaterial::tP() const {
    return fMCMMaterial1 ? fMCMMaterial1->tp() : nullptr;
}

void TCustomSCMMaterial::SettP(TModifyParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->Settp(Value);
}

TInputParameter* TCustomSCMMaterial::hz() const {
    return fMCMMaterial1 ? fMCMMaterial1->hz() : nullptr;
}

void TCustomSCMMaterial::Sethz(TInputParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->Sethz(Value);
}

TInputParameter* TCustomSCMMaterial::T1() const {
    return fMCMMaterial1 ? fMCMMaterial1->T1() : nullptr;
}

void TCustomSCMMaterial::SetT1(TInputParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetT1(Value);
}

TPipeClassSwitch* TCustomSCMMaterial::PipeClass() const {
    return fMCMMaterial1 ? fMCMMaterial1->PipeClass() : nullptr;
}

void TCustomSCMMaterial::SetPipeClass(TPipeClassSwitch* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetPipeClass(Value);
}

TModifyParameter* TCustomSCMMaterial::PNValue() const {
    return fMCMMaterial1 ? fMCMMaterial1->PNValue() : nullptr;
}

void TCustomSCMMaterial::SetPNValue(TModifyParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetPNValue(Value);
}

TCalcListSwitch* TCustomSCMMaterial::PNClass() const {
    return fMCMMaterial1 ? fMCMMaterial1->PNClass() : nullptr;
}

void TCustomSCMMaterial::SetPNClass(TCalcListSwitch* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetPNClass(Value);
}

TOverruleParameter* TCustomSCMMaterial::Alin() const {
    return fMCMMaterial1 ? fMCMMaterial1->Alin() : nullptr;
}

void TCustomSCMMaterial::SetAlin(TOverruleParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetAlin(Value);
}

TOverruleParameter* TCustomSCMMaterial::Blin() const {
    return fMCMMaterial1 ? fMCMMaterial1->Blin() : nullptr;
}

void TCustomSCMMaterial::SetBlin(TOverruleParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetBlin(Value);
}

TModifyParameter* TCustomSCMMaterial::K() const {
    return fMCMMaterial1 ? fMCMMaterial1->K() : nullptr;
}

void TCustomSCMMaterial::SetK(TModifyParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetK(Value);
}

TOverruleParameter* TCustomSCMMaterial::SChar() const {
    return fMCMMaterial1 ? fMCMMaterial1->SChar() : nullptr;
}

void TCustomSCMMaterial::SetSChar(TOverruleParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetSChar(Value);
}

TOverruleParameter* TCustomSCMMaterial::Rp02() const {
    return fMCMMaterial1 ? fMCMMaterial1->Rp02() : nullptr;
}

void TCustomSCMMaterial::SetRp02(TOverruleParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetRp02(Value);
}

TOverruleParameter* TCustomSCMMaterial::StMax() const {
    return fMCMMaterial1 ? fMCMMaterial1->StMax() : nullptr;
}

void TCustomSCMMaterial::SetStMax(TOverruleParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetStMax(Value);
}

TOverruleParameter* TCustomSCMMaterial::Rp10() const {
    return fMCMMaterial1 ? fMCMMaterial1->Rp10() : nullptr;
}

void TCustomSCMMaterial::SetRp10(TOverruleParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetRp10(Value);
}

TOverruleParameter* TCustomSCMMaterial::SrTt() const {
    return fMCMMaterial1 ? fMCMMaterial1->SrTt() : nullptr;
}

void TCustomSCMMaterial::SetSrTt(TOverruleParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetSrTt(Value);
}

TOverruleParameter* TCustomSCMMaterial::RM() const {
    return fMCMMaterial1 ? fMCMMaterial1->RM() : nullptr;
}

void TCustomSCMMaterial::SetRM(TOverruleParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetRM(Value);
}

TOverruleParameter* TCustomSCMMaterial::Rp02_20() const {
    return fMCMMaterial1 ? fMCMMaterial1->Rp02_20() : nullptr;
}

void TCustomSCMMaterial::SetRp02_20(TOverruleParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetRp02_20(Value);
}

TOverruleParameter* TCustomSCMMaterial::Rp10_20() const {
    return fMCMMaterial1 ? fMCMMaterial1->Rp10_20() : nullptr;
}

void TCustomSCMMaterial::SetRp10_20(TOverruleParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetRp10_20(Value);
}

TOverruleParameter* TCustomSCMMaterial::Rm_20() const {
    return fMCMMaterial1 ? fMCMMaterial1->Rm_20() : nullptr;
}

void TCustomSCMMaterial::SetRm_20(TOverruleParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetRm_20(Value);
}

TOverruleParameter* TCustomSCMMaterial::SrTt_20() const {
    return fMCMMaterial1 ? fMCMMaterial1->SrTt_20() : nullptr;
}

void TCustomSCMMaterial::SetSrTt_20(TOverruleParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetSrTt_20(Value);
}

TOverruleParameter* TCustomSCMMaterial::EM() const {
    return fMCMMaterial1 ? fMCMMaterial1->EM() : nullptr;
}

void TCustomSCMMaterial::SetEM(TOverruleParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetEM(Value);
}

TOverruleParameter* TCustomSCMMaterial::Alpha() const {
    return fMCMMaterial1 ? fMCMMaterial1->Alpha() : nullptr;
}

void TCustomSCMMaterial::SetAlpha(TOverruleParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetAlpha(Value);
}

TOverruleParameter* TCustomSCMMaterial::LambdaM() const {
    return fMCMMaterial1 ? fMCMMaterial1->LambdaM() : nullptr;
}

void TCustomSCMMaterial::SetLambdaM(TOverruleParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetLambdaM(Value);
}

TOverruleParameter* TCustomSCMMaterial::CPM() const {
    return fMCMMaterial1 ? fMCMMaterial1->CPM() : nullptr;
}

void TCustomSCMMaterial::SetCPM(TOverruleParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetCPM(Value);
}

TOverruleParameter* TCustomSCMMaterial::RhoM() const {
    return fMCMMaterial1 ? fMCMMaterial1->RhoM() : nullptr;
}

void TCustomSCMMaterial::SetRhoM(TOverruleParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetRhoM(Value);
}

TOverruleParameter* TCustomSCMMaterial::CM() const {
    return fMCMMaterial1 ? fMCMMaterial1->CM() : nullptr;
}

void TCustomSCMMaterial::SetCM(TOverruleParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetCM(Value);
}

TOverruleParameter* TCustomSCMMaterial::A() const {
    return fMCMMaterial1 ? fMCMMaterial1->A() : nullptr;
}

void TCustomSCMMaterial::SetA(TOverruleParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetA(Value);
}

TModifyParameter* TCustomSCMMaterial::tMatMax() const {
    return fMCMMaterial1 ? fMCMMaterial1->tMatMax() : nullptr;
}

void TCustomSCMMaterial::SettMatMax(TModifyParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SettMatMax(Value);
}

TModifyParameter* TCustomSCMMaterial::tMatMin() const {
    return fMCMMaterial1 ? fMCMMaterial1->tMatMin() : nullptr;
}

void TCustomSCMMaterial::SettMatMin(TModifyParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SettMatMin(Value);
}

TModifyParameter* TCustomSCMMaterial::pMaxPN() const {
    return fMCMMaterial1 ? fMCMMaterial1->pMaxPN() : nullptr;
}

void TCustomSCMMaterial::SetpMaxPN(TModifyParameter* Value) {
    if (fMCMMaterial1) fMCMMaterial1->SetpMaxPN(Value);
}

// ---- the material calculation -----------------------------------------------------------

TSCMMaterial::TSCMMaterial(QObject* AOwner) : TCustomSCMMaterial(AOwner) {
    CreateMainCalcModule();
    Init();
    AfterCreate();
}

void TSCMMaterial::CreateMainCalcModule() {
    fMCMMaterial1 = new TMCMMaterial(this);
    BasicProc::NickName(QStringLiteral("FMCMMaterial1"), fMCMMaterial1);
    SetMainCalcModule(fMCMMaterial1);
}

void TSCMMaterial::Init() {
    TCustomSCMMaterial::Init();
    TCustomMCMMaterial* m = fMCMMaterial1;
    if (!m) return;
    m->tp()->SetDetailLevel(dlLow);
    m->Alpha()->SetDetailLevel(dlLow);
    for (TCalcItem* item :
         TItems{m->Alpha(),   m->Alin(),    m->Blin(),    m->CM(),      m->EM(),
                m->RhoM(),    m->RM(),      m->Rp02(),    m->StMax(),   m->pMaxPN(),
                m->Rp10(),    m->SrTt(),    m->Rp02_20(), m->Rp10_20(), m->Rm_20(),
                m->SrTt_20(), m->LambdaM(), m->CPM(),     m->A(),       m->SChar()})
        item->SetCanBeOverruled(false);
    m->K()->SetCanBeModified(false);
}

QString TSCMMaterial::FileExtension() const {
    return QStringLiteral("FMC");
}

QString TSCMMaterial::GetModuleId() const {
    return QStringLiteral("MaterialCalc");
}

QString TSCMMaterial::HelpFileName() const {
    return QStringLiteral("Werkstoffberechnung.chm");
}

QString TSCMMaterial::Fq4FileName() const {
    return QString();
}

QString TSCMMaterial::ModuleDescription() const {
    return Rtl::Translate(
        QStringLiteral("Berechnung der Eigenschaften von Rohr- und Geraetewerkstoffen"));
}
