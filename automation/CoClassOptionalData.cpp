#include "automation/CoClassOptionalData.h"

#include "automation/CoClassParameter.h"
#include "automation/CoClassUnits.h"
#include "automation/ComHelpfulClasses.h"
#include "automation/ComServerState.h"
#include "base/declarations/BasicClasses.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/FQAddDataTypes.h"
#include "core/framework/FQAdditionalData.h"

namespace Tlb = COMFluvon11_TLB;

namespace {

// The field kind of an interface kind; none for any other value.
TFQAdditionalDataClass ClassOfKind(int32_t AKind) {
    switch (AKind) {
    case Tlb::odpkInteger:
        return TFQAddDataInt::ClassInfo();
    case Tlb::odpkFloat:
        return TFQAddDataFloat::ClassInfo();
    case Tlb::odpkDate:
        return TFQAddDataDate::ClassInfo();
    case Tlb::odpkBoolean:
        return TFQAddDataBool::ClassInfo();
    case Tlb::odpkString:
        return TFQAddDataStr::ClassInfo();
    case Tlb::odpkMemo:
        return TFQAddDataMemo::ClassInfo();
    case Tlb::odpkParameter:
        return TFQAddDataParameter::ClassInfo();
    case Tlb::odpkLine:
        return TFQAddDataLine::ClassInfo();
    case Tlb::odpkHeadLine:
        return TFQAddDataHeader::ClassInfo();
    default:
        return nullptr;
    }
}

TFQAdditionalDatas* FieldsOf(TSuperCalcModule* ASCM) {
    return ASCM ? ASCM->AdditionalDatas() : nullptr;
}

QVariant ObjectResult(TAutoObject* Obj) {
    return QVariant::fromValue(Obj);
}

} // namespace

TOptionalData::TOptionalData(TSuperCalcModule* ASCM, TAutoObject* AApplication,
                             TAutoObject* AParent, TAutoObject* ACalculation)
    : TAutoObject(QStringLiteral("OptionalData"), AParent, AApplication),
      FCalculation(ACalculation) {
    SetSuperCalcModule(ASCM);

    AddMember(QStringLiteral("AddTemplate"), QStringLiteral("sb"), [this](const QVariantList& A) {
        const QString name = A[0].toString();
        CoClassUnits::CheckSchemeName(name);
        TFQAdditionalDatas* fields = FieldsOf(SuperCalcModule());
        const bool isPrivate = A[1].toBool();
        if (!fields || !FQAdditionalData::AddDataSchemeExists(name, isPrivate))
            return QVariantList{false};
        fields->MergeScheme(name, isPrivate, TADMergeOptions(), true);
        return QVariantList{true};
    });
    AddMember(QStringLiteral("ParamCount"), QString(),
              [this](const QVariantList&) { return QVariantList{ParamCount()}; });
    AddMember(QStringLiteral("Params"), QStringLiteral("i"), [this](const QVariantList& A) {
        const int32_t index = A[0].toInt();
        if (!ValidPosition(index)) return QVariantList{ObjectResult(nullptr)};
        return QVariantList{ObjectResult(ParamAt(index - 1))};
    });
    AddMember(QStringLiteral("ParamByName"), QStringLiteral("s"), [this](const QVariantList& A) {
        TFQAdditionalDatas* fields = FieldsOf(SuperCalcModule());
        const int32_t index = fields ? fields->FindName(A[0].toString()) + 1 : 0;
        if (!ValidPosition(index)) return QVariantList{ObjectResult(nullptr)};
        return QVariantList{ObjectResult(ParamAt(index - 1))};
    });
    AddMember(QStringLiteral("ClearAll"), QString(), [this](const QVariantList&) {
        TFQAdditionalDatas* fields = FieldsOf(SuperCalcModule());
        if (!fields) return QVariantList{false};
        fields->Storno(true);
        return QVariantList{true};
    });
    AddMember(QStringLiteral("DeleteAll"), QString(), [this](const QVariantList&) {
        TFQAdditionalDatas* fields = FieldsOf(SuperCalcModule());
        if (!fields) return QVariantList{false};
        fields->Clear();
        FreeHolders();
        return QVariantList{true};
    });
    AddMember(QStringLiteral("DeleteParam"), QStringLiteral("i"), [this](const QVariantList& A) {
        const int32_t index = A[0].toInt();
        if (!ValidPosition(index)) return QVariantList{false};
        FieldsOf(SuperCalcModule())->Delete(index - 1);
        return QVariantList{true};
    });
    AddMember(QStringLiteral("ClearParam"), QStringLiteral("i"), [this](const QVariantList& A) {
        const int32_t index = A[0].toInt();
        if (!ValidPosition(index)) return QVariantList{false};
        TFQAdditionalDatas* fields = FieldsOf(SuperCalcModule());
        fields->BeforeDataChange(fields);
        CompCalcLink::TryFinally([&] { fields->Items(index - 1)->Storno(); },
                                 [&] { fields->AfterDataChange(fields); });
        return QVariantList{true};
    });
    AddMember(QStringLiteral("AddParam"), QStringLiteral("ssi"), [this](const QVariantList& A) {
        TFQAdditionalDatas* fields = FieldsOf(SuperCalcModule());
        const TFQAdditionalDataClass kind = ClassOfKind(A[2].toInt());
        if (!fields || !kind) return QVariantList{false};
        // A failure here is an answer, not a failed call.
        try {
            return QVariantList{fields->AddNewItem(kind, A[0].toString(), A[1].toString(),
                                                   QString(), nullptr, 0) != nullptr};
        } catch (const std::exception&) {
            return QVariantList{false};
        }
    });
    AddMember(QStringLiteral("MoveParam"), QStringLiteral("ii"), [this](const QVariantList& A) {
        const int32_t source = A[0].toInt();
        const int32_t dest = A[1].toInt();
        if (!ValidPosition(source) || !ValidPosition(dest)) return QVariantList{false};
        return QVariantList{FieldsOf(SuperCalcModule())->Move(source - 1, dest - 1)};
    });
    AddMember(QStringLiteral("ChangeParam"), QStringLiteral("issi"), [this](const QVariantList& A) {
        const int32_t index = A[0].toInt();
        if (!ValidPosition(index)) return QVariantList{false};
        const TFQAdditionalDataClass kind = ClassOfKind(A[3].toInt());
        // Checked before anything changes, so a bad kind loses nothing.
        if (!kind)
            throw Exception(Rtl::Translate(QStringLiteral("Unbekannte Art von Zusatzdaten %1."))
                                .arg(A[3].toInt()));
        TFQAdditionalDatas* fields = FieldsOf(SuperCalcModule());
        fields->BeforeDefChange();
        try {
            TFQAdditionalData* field = fields->Items(index - 1);
            field->SetName(A[1].toString());
            if (auto* captioned = qobject_cast<TFQAddDataLongCaption*>(field))
                captioned->SetCaption(A[2].toString());
            if (field->ClassType() != kind) fields->ChangeType(index - 1, kind);
        } catch (...) {
            fields->AfterDefChange();
            throw;
        }
        fields->AfterDefChange();
        return QVariantList{true};
    });
    AddMember(QStringLiteral("IndexOfParam"), QStringLiteral("s"), [this](const QVariantList& A) {
        TFQAdditionalDatas* fields = FieldsOf(SuperCalcModule());
        const int32_t index = fields ? fields->FindName(A[0].toString()) : -1;
        return QVariantList{index < 0 ? -1 : index + 1};
    });
    AddMember(QStringLiteral("SaveAs"), QStringLiteral("sb"), [this](const QVariantList& A) {
        const QString name = A[0].toString();
        CoClassUnits::CheckSchemeName(name);
        // An existing scheme is overwritten as the call says, without a box.
        if (TFQAdditionalDatas* fields = FieldsOf(SuperCalcModule()))
            fields->SaveScheme(name, A[1].toBool(), dtYes);
        return QVariantList{};
    });
    AddMember(QStringLiteral("DeleteTemplate"), QStringLiteral("sb"), [](const QVariantList& A) {
        const QString name = A[0].toString();
        CoClassUnits::CheckSchemeName(name);
        TFQAdditionalDatas scratch;
        scratch.DeleteScheme(name, A[1].toBool());
        return QVariantList{};
    });
    AddMember(QStringLiteral("ParamList"), QString(), [this](const QVariantList&) {
        QString text;
        if (TFQAdditionalDatas* fields = FieldsOf(SuperCalcModule()))
            for (int32_t i = 0; i < fields->Count(); ++i)
                text += fields->Items(i)->Name() + QStringLiteral("\r\n");
        return QVariantList{text};
    });
}

TOptionalData::~TOptionalData() {
    Unwatch();
    FreeHolders();
}

TSuperCalcModule* TOptionalData::SuperCalcModule() const {
    return FSuperCalcModule;
}

void TOptionalData::Unwatch() {
    if (FSuperCalcModule) FSuperCalcModule->OnFree()->Delete(this, &TOptionalData::ModuleFree);
    if (auto* fields = qobject_cast<TFQAdditionalDatas*>(FWatchedFields.data()))
        fields->OnAfterDefChange()->Delete(this, &TOptionalData::DefChange);
    FWatchedFields = nullptr;
}

void TOptionalData::FreeHolders() {
    FParameterList.clear();
}

void TOptionalData::SetSuperCalcModule(TSuperCalcModule* Value) {
    Unwatch();
    FSuperCalcModule = Value;
    FreeHolders();
    if (!Value) return;
    Value->OnFree()->Add(this, &TOptionalData::ModuleFree);
    TFQAdditionalDatas* fields = Value->AdditionalDatas();
    if (!fields) return;
    for (int32_t i = 0; i < fields->Count(); ++i) {
        auto holder = std::make_unique<TParameterComp>(Application(), this, this, nullptr);
        holder->SetIsOptionalData(true);
        holder->SetSuperCalcModule(Value);
        holder->SetParameterIndex(i);
        FParameterList.push_back(std::move(holder));
    }
    fields->OnAfterDefChange()->Add(this, &TOptionalData::DefChange);
    FWatchedFields = fields;
}

void TOptionalData::ModuleFree(QObject*) {
    // The holders stay: the count is that of the last rebuild. The notice
    // comes from the document's destruction, where it is no document any
    // more: it is not called, and its notice list goes with it.
    FSuperCalcModule = nullptr;
    Unwatch();
}

void TOptionalData::DefChange(QObject*) {
    try {
        SetSuperCalcModule(FSuperCalcModule);
    } catch (const std::exception&) {
        // A failed rebuild leaves what was made so far.
    }
}

TParameter* TOptionalData::ParamAt(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= ParamCount()) return nullptr;
    return FParameterList[size_t(AIndex)]->MyParameter();
}

bool TOptionalData::ValidPosition(int32_t AIndex) const {
    // Without a document no position is valid.
    if (FSuperCalcModule && AIndex >= 1 && AIndex <= ParamCount()) return true;
    ComHelpfulClasses::ShowIndexOutOfRange(MuteExceptions());
    return false;
}

bool TOptionalData::MuteExceptions() const {
    return ComServerState::MuteExceptions();
}

void TOptionalData::SetMuteExceptions(bool Value) {
    ComServerState::SetMuteExceptions(Value);
}
