#include "automation/CoClassCVCharacteristics.h"

#include "automation/CoClassParameter.h"
#include "automation/ComHelpfulClasses.h"
#include "automation/ComServ.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/FFluvon.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "windows/controlvalves/fCharAsTable.h"
#include "windows/controlvalves/fPressureCurves.h"

#include <QApplication>
#include <QDBusVariant>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace {

// A number read at the ruler; undefined for text.
double NumberOf(const QVariant& V) {
    return V.metaType() == QMetaType::fromType<double>() ? V.toDouble() : std::nan("");
}

QVariant Variant(const QVariant& V) {
    return QVariant::fromValue(QDBusVariant(V));
}

} // namespace

TCVCharacteristics::TCVCharacteristics() : TAutoObject(QStringLiteral("CVCharacteristics")) {
    AddMembers();
}

TCVCharacteristics::TCVCharacteristics(TAutoObject* AApplication, TAutoObject* AParent,
                                       TFormFluvonMain* AModuleForm)
    : TAutoObject(QStringLiteral("CVCharacteristics"), AParent, AApplication),
      FModuleForm(AModuleForm) {
    AddMembers();
    // Brings the table up to date, complete, once.
    BuildParameterList();
}

QWidget* TCVCharacteristics::BoxOwner() const {
    if (FModuleForm) return FModuleForm;
    return TAutoObject::BoxOwner();
}

TCVCharacteristics::~TCVCharacteristics() {
    FParameterList.clear();
    ParamDummy.reset();
}

TFormPressureCurves* TCVCharacteristics::CurvesForm() const {
    return FModuleForm ? qobject_cast<TFormPressureCurves*>(FModuleForm->GetFormCurves()) : nullptr;
}

TFormCharAsTable* TCVCharacteristics::Table() const {
    TFormPressureCurves* curves = CurvesForm();
    return curves ? curves->fFormCharAsTable : nullptr;
}

TCustomSCM3ControlValves* TCVCharacteristics::CharDocument() const {
    TFormCharAsTable* table = Table();
    return table ? table->GetSCM() : nullptr;
}

bool TCVCharacteristics::MuteExceptions() const {
    return ComHelpfulClasses::ApplicationMutesExceptions(Application());
}

void TCVCharacteristics::BuildParameterList() {
    // Parameter objects handed to clients live on without their holders.
    FParameterList.clear();
    TFormCharAsTable* table = Table();
    TCustomSCM3ControlValves* document = CharDocument();
    if (CurvesForm() && table && document) {
        table->SetComplete(true);
        table->RefreshTable();
        for (const QString& name : table->ItemNames()) {
            auto holder = std::make_unique<TParameterComp>(Application(), this);
            holder->SetIsOptionalData(false);
            holder->SetSuperCalcModule(document);
            holder->SetParameterIndex(document->CalcItemIndexByName(name));
            FParameterList.emplace_back(name, std::move(holder));
        }
    }
    if (!ParamDummy) {
        ParamDummy = std::make_unique<TParameterComp>(Application(), this);
        ParamDummy->SetDummy();
    }
}

TParameter* TCVCharacteristics::Params(int32_t Index) const {
    if (Index < 1 || Index > ParamCount()) return nullptr;
    return FParameterList[std::size_t(Index - 1)].second->MyParameter();
}

TParameter* TCVCharacteristics::ParamByName(const QString& Name) const {
    const int32_t index = IndexOfParamQuiet(Name);
    return index > 0 ? Params(index) : nullptr;
}

int32_t TCVCharacteristics::IndexOfParamQuiet(const QString& Name) const {
    for (std::size_t i = 0; i < FParameterList.size(); ++i)
        if (FParameterList[i].first.compare(Name, Qt::CaseInsensitive) == 0) return int32_t(i) + 1;
    return -1;
}

int32_t TCVCharacteristics::IndexOfParam(const QString& ParamName) const {
    const int32_t index = IndexOfParamQuiet(ParamName);
    if (index < 0) ComHelpfulClasses::ShowIndexOutOfRange(MuteExceptions());
    return index;
}

QString TCVCharacteristics::ParamList() const {
    QString text;
    for (const auto& entry : FParameterList)
        text += entry.first + QStringLiteral("\r\n");
    return text;
}

QVariant TCVCharacteristics::ParamOfStroke(double Stroke, const QString& ParamName) {
    TFormCharAsTable* table = Table();
    if (!table) return QString();
    return table->GetVal(ParamName, Stroke);
}

QVariant TCVCharacteristics::ParamOfQ(double Q, const QString& ParamName) {
    TFormCharAsTable* table = Table();
    if (!table) return QString();
    const double reached = NumberOf(table->GetValOfQ(QStringLiteral("QQ100"), Q / 100));
    // A flow the valve cannot deliver leaves the ruler elsewhere.
    if (std::isnan(reached) || !MathUtil::Equal(reached, Q, 3)) return QString();
    return table->GetValOfQ(ParamName, Q / 100);
}

void TCVCharacteristics::SetStroke(double Stroke) {
    if (!Table()) return;
    if (TFormPressureCurves* curves = CurvesForm()) curves->SetRulerH(Stroke);
}

double TCVCharacteristics::StrokeOfQm(double Qm) {
    double h = 5;
    if (Table()) {
        auto* document =
            FModuleForm ? qobject_cast<TSuperCalcModule*>(FModuleForm->SuperCalcModule()) : nullptr;
        TCalcParameter* stroke =
            document ? document->CalcParameterByName(QStringLiteral("h")) : nullptr;
        h = stroke ? std::round(double(stroke->GetValue())) : 5;
        if (std::isnan(h) || !MathUtil::IsAvail(h)) h = 5;
        double q = NumberOf(ParamOfStroke(h, QStringLiteral("Qm")));
        const double d = Qm > q || std::isnan(q) ? 1 : -1;
        while (h > 5 && h < 100) {
            h += d;
            const double next = NumberOf(ParamOfStroke(h, QStringLiteral("Qm")));
            const double nearer = std::abs(Qm - next);
            const double before = std::abs(Qm - q);
            if (std::isnan(nearer) || std::isnan(before) || nearer > before) {
                h -= d;
                break;
            }
            q = next;
        }
    }
    return std::round(std::clamp(h, 5.0, 100.0));
}

void TCVCharacteristics::Refresh() {
    TFormCharAsTable* table = Table();
    if (table && FModuleForm && FModuleForm->SuperCalcModule()) {
        table->FillTable(CurvesForm()->GetCharSCMClone(), true);
        table->RefreshTable();
    }
    BuildParameterList();
}

void TCVCharacteristics::SaveGraphic(const QString& FileName, int32_t GraphIndex, int32_t Width,
                                     int32_t Height) {
    // A relative name is taken from the home folder, not the server's working folder.
    if (TFormPressureCurves* curves = CurvesForm())
        curves->SaveGraphicsToFile(ComHelpfulClasses::ClientFile(FileName),
                                   ComHelpfulClasses::ZeroBased(GraphIndex), Width, Height);
}

void TCVCharacteristics::AddMembers() {
    const auto add = [this](const char* Name, const char* Signature, TMember Member) {
        AddMember(QLatin1String(Name), QLatin1String(Signature), std::move(Member));
    };
    add("SaveGraphic", "siii", [this](const QVariantList& A) {
        SaveGraphic(A[0].toString(), A[1].toInt(), A[2].toInt(), A[3].toInt());
        return QVariantList{};
    });
    add("Refresh", "", [this](const QVariantList&) {
        Refresh();
        return QVariantList{};
    });
    add("ParamOfStroke", "ds", [this](const QVariantList& A) {
        return QVariantList{Variant(ParamOfStroke(A[0].toDouble(), A[1].toString()))};
    });
    add("SetStroke", "d", [this](const QVariantList& A) {
        SetStroke(A[0].toDouble());
        return QVariantList{};
    });
    add("ParamCount", "", [this](const QVariantList&) { return QVariantList{ParamCount()}; });
    add("Params", "i", [this](const QVariantList& A) {
        return QVariantList{QVariant::fromValue<TAutoObject*>(Params(A[0].toInt()))};
    });
    add("ParamByName", "s", [this](const QVariantList& A) {
        return QVariantList{QVariant::fromValue<TAutoObject*>(ParamByName(A[0].toString()))};
    });
    add("IndexOfParam", "s",
        [this](const QVariantList& A) { return QVariantList{IndexOfParam(A[0].toString())}; });
    add("ParamList", "", [this](const QVariantList&) { return QVariantList{ParamList()}; });
    add("StrokeOfQm", "d",
        [this](const QVariantList& A) { return QVariantList{StrokeOfQm(A[0].toDouble())}; });
    add("ParamOfQ", "ds", [this](const QVariantList& A) {
        return QVariantList{Variant(ParamOfQ(A[0].toDouble(), A[1].toString()))};
    });
}

namespace {

const bool cFactoryRegistered = [] {
    ComServ::RegisterFactory(QStringLiteral("CVCharacteristics"),
                             [] { return static_cast<TAutoObject*>(new TCVCharacteristics()); });
    return true;
}();

} // namespace
