#include "automation/CoClassCalcUnit.h"

#include "automation/CoClassUnits.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/FQAddDataTypes.h"
#include "core/framework/FQAdditionalData.h"
#include "core/framework/KeptClassAnswers.h"

TParameterTarget::TParameterTarget(TAncestorCalcModule* ASCM, int32_t AParameterIndex,
                                   bool AIsOptionalData)
    : FSuperCalcModule(ASCM), FHadModule(ASCM != nullptr), FParameterIndex(AParameterIndex),
      FIsOptionalData(AIsOptionalData) {
    if (!FIsOptionalData || AParameterIndex < 0) return;
    const auto* document = qobject_cast<TSuperCalcModule*>(ASCM);
    const TFQAdditionalDatas* fields = document ? document->AdditionalDatas() : nullptr;
    if (fields && AParameterIndex < fields->Count()) FField = fields->Items(AParameterIndex);
}

TFQAdditionalData* TParameterTarget::AddDataField() const {
    if (FHadModule && !FSuperCalcModule)
        throw Exception(Rtl::Translate(
            QStringLiteral("Die Berechnung dieses Parameters ist nicht mehr geöffnet.")));
    auto* field = qobject_cast<TFQAdditionalData*>(FField.data());
    if (!field)
        throw Exception(
            Rtl::Translate(
                QStringLiteral("Das Zusatzdatenfeld %1 ist in der Berechnung nicht vorhanden."))
                .arg(FParameterIndex));
    return field;
}

TCalcItem* TParameterTarget::CalcItemOtherwise() const {
    if (FHadModule && !FSuperCalcModule)
        throw Exception(Rtl::Translate(
            QStringLiteral("Die Berechnung dieses Parameters ist nicht mehr geöffnet.")));
    if (FIsOptionalData) {
        auto* parameterField = qobject_cast<TFQAddDataParameter*>(AddDataParam());
        return parameterField ? parameterField->CalcItem() : nullptr;
    }
    if (FParameterIndex < 0 || !FSuperCalcModule) return nullptr;
    const auto& items = FSuperCalcModule->GetCalcItems();
    if (std::size_t(FParameterIndex) >= items.size())
        throw Exception(
            Rtl::Translate(QStringLiteral("Der Parameter %1 ist in der Berechnung nicht mehr "
                                          "vorhanden."))
                .arg(FParameterIndex));
    return items[std::size_t(FParameterIndex)].Item;
}

namespace {

TCalcParameter* ParameterOf(TCalcItem* Item) {
    return CompCalcLink::ParameterCast(Item);
}

} // namespace

TCalcUnit::TCalcUnit(const TParameterTarget& ATarget, TAutoObject* AApplication,
                     TAutoObject* AParent)
    : TAutoObject(QStringLiteral("CalcUnit"), AParent, AApplication), FTarget(ATarget) {
    AddMember(QStringLiteral("QuantityName"), QString(),
              [this](const QVariantList&) { return QVariantList{QuantityName()}; });
    AddMember(QStringLiteral("UnitCount"), QString(), [this](const QVariantList&) {
        TCalcParameter* p = ParameterOf(CalcItem());
        return QVariantList{p ? TQuantityArray::GetCount(p->GetCalcQuantity()) : 0};
    });
    AddMember(QStringLiteral("UnitNames"), QStringLiteral("i"), [this](const QVariantList& A) {
        TCalcParameter* p = ParameterOf(CalcItem());
        if (!p) return QVariantList{QString()};
        const int32_t u = CoClassUnits::UnitOfPosition(p->GetCalcQuantity(), A[0].toInt());
        return QVariantList{u < 0 ? QString()
                                  : TQuantityArray::GetUnitName(p->GetCalcQuantity(), u)};
    });
    AddMember(QStringLiteral("CurrentUnit"), QString(),
              [this](const QVariantList&) { return QVariantList{CurrentUnit()}; });
    AddMember(QStringLiteral("SetCurrentUnit"), QStringLiteral("i"), [this](const QVariantList& A) {
        TCalcParameter* p = ParameterOf(CalcItem());
        if (!p) return QVariantList{};
        const int32_t u = CoClassUnits::UnitOfPosition(p->GetCalcQuantity(), A[0].toInt());
        if (u >= 0) p->SetCalcUnitNo(u);
        return QVariantList{};
    });
    AddMember(QStringLiteral("Quantity"), QString(),
              [this](const QVariantList&) { return QVariantList{Quantity()}; });
    AddMember(QStringLiteral("UnitName"), QString(),
              [this](const QVariantList&) { return QVariantList{UnitName()}; });
    AddMember(QStringLiteral("SetUnitName"), QStringLiteral("s"), [this](const QVariantList& A) {
        SetUnitName(A[0].toString());
        return QVariantList{};
    });
    AddMember(QStringLiteral("IsOverwritten"), QString(), [this](const QVariantList&) {
        TCalcParameter* p = ParameterOf(CalcItem());
        return QVariantList{
            p && TQuantityArray::UnitByName(p->GetCalcQuantity(), p->GetCalcUnitName()) == 0};
    });
    AddMember(QStringLiteral("SetQuantityName"), QStringLiteral("s"),
              [this](const QVariantList& A) {
                  auto* p = qobject_cast<tVarQuantityParameter*>(CalcItem());
                  if (!p) return QVariantList{};
                  const TQuantity q = TQuantityArray::QuantityByName(A[0].toString());
                  if (int32_t(q) < TQuantityArray::GetQuantityCount()) p->SetCalcQuantity(q);
                  return QVariantList{};
              });
    AddMember(QStringLiteral("SetQuantity"), QStringLiteral("i"), [this](const QVariantList& A) {
        auto* p = qobject_cast<tVarQuantityParameter*>(CalcItem());
        if (!p) return QVariantList{};
        const int32_t q = CoClassUnits::QuantityOfPosition(A[0].toInt());
        if (q >= 0) p->SetCalcQuantity(static_cast<TQuantity>(q));
        return QVariantList{};
    });
}

QString TCalcUnit::QuantityName() const {
    TCalcParameter* p = ParameterOf(CalcItem());
    return p ? p->GetQuantityName() : QString();
}

int32_t TCalcUnit::Quantity() const {
    TCalcParameter* p = ParameterOf(CalcItem());
    return p ? int32_t(p->GetCalcQuantity()) + 1 : -1;
}

QString TCalcUnit::UnitName() const {
    TCalcParameter* p = ParameterOf(CalcItem());
    return p ? p->GetCalcUnitName() : QString();
}

int32_t TCalcUnit::CurrentUnit() const {
    TCalcParameter* p = ParameterOf(CalcItem());
    return p ? p->GetCalcUnitNo() + 1 : -1;
}

void TCalcUnit::SetUnitName(const QString& Value) {
    TCalcParameter* p = ParameterOf(CalcItem());
    if (!p) return;
    const int32_t u = TQuantityArray::UnitByName(p->GetCalcQuantity(), Value);
    if (u >= 0 && u < TQuantityArray::GetCount(p->GetCalcQuantity())) p->SetCalcUnitNo(u);
}
