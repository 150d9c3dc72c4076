// The medium switch and the check of a loaded file's substance calculation.
#include "core/substances/UDBPropertyInterface.h"

#include "base/declarations/FQExceptions.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/ResourceString.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/framework/CompCalcLink.h"
#include "core/substances/CDSSubstances.h"

#include <QFileInfo>

namespace {

constinit const TResourceFormat<QString> rsWithoutExtCalc{
    {u"rsWithoutExtCalc",
     u"Die Berechnung [%s] stammt von einer Fluvon-Version ohne erweiterte Stoffdatenberechnung."}};
constinit const TResourceFormat<QString> rsWithExtCalc{
    {u"rsWithExtCalc",
     u"Die Berechnung [%s] stammt von einer Fluvon-Version mit erweiterter Stoffdatenberechnung."}};
constinit const TResourceString rsResultsMayDiffer{
    u"rsResultsMayDiffer",
    u"Die Berechnungsergebnisse koennen daher von der Originalberechnung abweichen."};
constinit const TResourceString rsDontShowAgainMedium{u"rsDontShowAgain",
                                                      u"Diesen Dialog nicht mehr anzeigen"};

const QString cCR = QStringLiteral("\r");
// Key of the runtime attribute under which CheckSubstanceCalc leaves the status (0, 1 or 2) on the
// open file.
const QString cRUBVersion = QStringLiteral("RUBVersion");
// Not yet answered in this check run.
constexpr int32_t cNotAnswered = 7;

// Types whose outside engine is used only when the user asks for it.
bool MayUseOutsideEngine(teSubstanceType Type) {
    return BasicProc::OptionalExtSubstance(Type);
}

// Ties the class registration to the lifetime of one static object: the class can be found by the
// registry from static initialisation until static destruction, without a call from elsewhere.
class TFluidSwitchUnit {
public:
    TFluidSwitchUnit() { ClassRegistry::RegisterClass(TFluidDataMultiSwitch::ClassInfo()); }
    ~TFluidSwitchUnit() { ClassRegistry::UnRegisterClass(TFluidDataMultiSwitch::ClassInfo()); }
};

const TFluidSwitchUnit cFluidSwitchUnit;

} // namespace

// Each switch starts with a description of its own, even if it is linked later, and with stPulpe
// as the one forbidden type.
TFluidDataMultiSwitch::TFluidDataMultiSwitch(QObject* AOwner)
    : TDataMultiSwitch(AOwner),
      fPropertyDescription(new tPropertyDescription()), FForbiddenSubstanceTypes{stPulpe} {}

TFluidDataMultiSwitch::~TFluidDataMultiSwitch() {
    // Deletes the switch's own description directly; GetPropertyDescription could return the one
    // that belongs to a linked switch.
    delete fPropertyDescription;
}

const TClassInfo* TFluidDataMultiSwitch::ClassInfo() {
    // Built on the first call, so the registration during static initialisation gets a finished
    // object whatever the order of the units.
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<TFluidDataMultiSwitch>(TDataMultiSwitch::ClassInfo());
    return &info;
}

// Follows the links to the switch that holds the shared data, the source link before the data
// source link. If A takes its source from B and B its data from C, A and B both end at C; a switch
// without links is its own owner. The links must not form a ring, as the recursion ends only at an
// unlinked switch.
const TFluidDataMultiSwitch* TFluidDataMultiSwitch::Owner() const {
    if (const auto* source = qobject_cast<const TFluidDataMultiSwitch*>(GetSourceCalcItem()))
        return source->Owner();
    if (const auto* data = qobject_cast<const TFluidDataMultiSwitch*>(GetDataSourceCalcItem()))
        return data->Owner();
    return this;
}

// While the switch is linked, its own description lies idle and readers see the owner's. The
// pointer stays the property of that owner, so callers must not delete it or keep it beyond a
// change of links.
tPropertyDescription* TFluidDataMultiSwitch::GetPropertyDescription() const {
    const TFluidDataMultiSwitch* owner = Owner();
    if (owner != this) return owner->GetPropertyDescription();
    return fPropertyDescription;
}

void TFluidDataMultiSwitch::SetPropertyDescription(tPropertyDescription* Value) {
    if (auto* source = qobject_cast<TFluidDataMultiSwitch*>(GetSourceCalcItem())) {
        source->SetPropertyDescription(Value);
        return;
    }
    // Copies the content and leaves ownership of Value with the caller. Null is ignored, and so is
    // the description already in use, which would otherwise be assigned to itself.
    if (Value && Value != GetPropertyDescription()) GetPropertyDescription()->Assign(Value);
}

bool TFluidDataMultiSwitch::GetFromDataBase() const {
    return GetPropertyDescription()->FluidFound();
}

teForbiddenSubstanceTypes TFluidDataMultiSwitch::GetForbiddenSubstanceTypes() const {
    return Owner()->FForbiddenSubstanceTypes;
}

void TFluidDataMultiSwitch::SetForbiddenSubstanceTypes(teForbiddenSubstanceTypes Value) {
    // A linked switch hands the set on to its source, so that the switches sharing a medium also
    // share its restrictions.
    if (auto* source = qobject_cast<TFluidDataMultiSwitch*>(GetSourceCalcItem())) {
        source->SetForbiddenSubstanceTypes(Value);
        return;
    }
    FForbiddenSubstanceTypes = Value;
}

void TFluidDataMultiSwitch::SetText(const QString& InpText) {
    tPropertyDescription* description = GetPropertyDescription();
    // A name typed that the database does not know may be one an editor has
    // just saved there.
    if (InpText != description->FluidNameText())
        CDSSubstances::CDSSubstance()->ReloadForUnknownName(InpText);
    // The description gets the name before the base class takes the text, so whatever the base
    // call sets off already finds the new medium.
    description->SetFluidName(InpText);
    TDataMultiSwitch::SetText(InpText);
}

void TFluidDataMultiSwitch::Storno() {
    TDataMultiSwitch::Storno();
    // After the base class has undone the input, a type mismatch noted for the discarded input no
    // longer applies.
    GetPropertyDescription()->SetSTypeMismatch(false);
}

void TFluidDataMultiSwitch::Assign(const QObject* Source) {
    if (!qobject_cast<const TCalcItem*>(Source)) return;
    // Drops the old lookup result before the base class copies; the description copied last then
    // brings the state of the source. An object that is no TCalcItem changes nothing, not even
    // this flag.
    GetPropertyDescription()->SetFluidFound(false);
    TDataMultiSwitch::Assign(Source);
    if (const auto* source = qobject_cast<const TFluidDataMultiSwitch*>(Source))
        GetPropertyDescription()->Assign(source->GetPropertyDescription());
}

void TFluidDataMultiSwitch::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!ATag) throw EFQInternal(QStringLiteral("Tag not Assigned!"));
    TDataMultiSwitch::SaveToTag(AFile, ATag);
    // Without a file just the base data goes into the tag, since the sub-tag for the description
    // has to be created by the file.
    if (!AFile) return;
    GetPropertyDescription()->SaveToTag(
        AFile, AFile->AddTag(ATag, QStringLiteral("PropertyDescription"), nullptr, true, true));
}

void TFluidDataMultiSwitch::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!ATag) return;
    // Setting the text looks the medium up in the database.
    TDataMultiSwitch::LoadFromTag(AFile, ATag);
    if (!AFile) return;
    tPropertyDescription* description = GetPropertyDescription();
    // Has to follow the base load: FluidFound then tells whether the stored name was found in the
    // database, and the description is read with that knowledge.
    description->LoadFromTag(
        AFile,
        AFile->FindFirstTag(ATag, QStringLiteral("PropertyDescription"), nullptr, false, true),
        description->FluidFound());
}

// Compares the engine type of the calculation with that of the stored data. 1 means the data are
// standard and the calculation would use an optional outside engine, 2 the reverse, 0 nothing to
// settle. An unknown medium or a type with a fixed outside engine gives 0.
int32_t TFluidDataMultiSwitch::SubstanceCalcStatus() const {
    const tPropertyDescription* description = GetPropertyDescription();
    const teSubstanceType calc = description->CalcSubstanceType();
    const teSubstanceType data = description->DataSubstanceType();
    if (!description->FluidFound() || BasicProc::FixedExtSubstance(calc)) return 0;
    if (BasicProc::IsStandardSubstance(data) && MayUseOutsideEngine(calc)) return 1;
    if (BasicProc::IsStandardSubstance(calc) && MayUseOutsideEngine(data)) return 2;
    return 0;
}

namespace UDBPropertyInterface {

void CheckSubstanceCalc(TAncestorCalcModule* Module, const QString& FileName, bool Silent) {
    if (!Module) return;
    auto* document = qobject_cast<TSuperCalcModule*>(Module);
    TFQFile* file = nullptr;
    if (document && !document->GetGUID().isNull())
        if (TFQFileList* list = UFQFile::FQFileList())
            file = list->FileOfGUID(document->GetGUID(), false);
    // Written before the loop, so a module without any medium switch also leaves a status on the
    // file.
    if (file) file->AddLongIntAttr(file->RuntimeTag(), cRUBVersion, 0);

    // This is the shared entry, not a copy: Checked and Answer outlive the call and carry the
    // choice not to be asked again into later checks. Default is reset here and serves this run
    // alone.
    tQueryData& query = CompCalcLink::cQueryMessages[teOpenRubMismatch];
    query.Default = cNotAnswered;
    const bool quiet = Silent || (document && document->GetSuppressMessages());
    const QString name = QFileInfo(FileName).fileName();

    for (const TCalcItemEntry& entry : Module->GetCalcItems()) {
        auto* fluid = qobject_cast<TFluidDataMultiSwitch*>(entry.Item);
        if (!fluid) continue;
        const int32_t status = fluid->SubstanceCalcStatus();
        if (file) file->AddLongIntAttr(file->RuntimeTag(), cRUBVersion, status);
        // A quiet run counts as answered with OK: the dialog is skipped, but the mismatch is still
        // resolved below.
        if (quiet) query.Default = mrOk;
        if (query.Default != mrOk && status != 0) {
            // When the user has ticked the box and confirmed before, the stored answer is reused
            // without a dialog.
            if (!(query.Checked && query.Answer == mrOk)) {
                bool checked = query.Checked;
                const QString text = (status == 1 ? rsWithoutExtCalc(name) : rsWithExtCalc(name)) +
                                     cCR + rsResultsMayDiffer();
                query.Answer = YRKComCtrls::YRKMessageDlg(
                    text, status == 1 ? mtInformation : mtWarning, {mbOK}, 0, checked, QString(),
                    rsDontShowAgainMedium());
                query.Checked = checked;
            }
            // Once this is mrOk, further mismatched switches of the same module are handled
            // without another dialog.
            query.Default = query.Answer;
        }
        if (status == 0) continue;
        // The file's own standard calculation is kept.
        if (status == 1)
            if (auto* useExt = qobject_cast<TCalcSwitch*>(
                    Module->CalcItemByName(QStringLiteral("UseExtFluid"))))
                useExt->SetChecked(false);
        // Runs for status 1 and 2 alike, whether or not a dialog was shown. For status 1 the
        // module's switch for the outside engine is off by then.
        fluid->GetPropertyDescription()->SolvePropCalcMismatch();
    }
}

} // namespace UDBPropertyInterface
