#include "automation/CoClassFormulas.h"

#include "automation/ComHelpfulClasses.h"
#include "automation/ComServ.h"
#include "base/rtl/Translate.h"
#include "core/document/UFQFormula.h"

namespace {

[[maybe_unused]] const bool cRegistered = [] {
    ComServ::RegisterFactory(QStringLiteral("Formulas"),
                             [] { return new TFormulas(nullptr, false); });
    ComServ::RegisterFactory(QStringLiteral("Formula"),
                             [] { return new TFormula(nullptr, nullptr, nullptr); });
    return true;
}();

QString IndexError(int32_t Index) {
    return ComHelpfulClasses::ListIndexError(Index);
}

} // namespace

TFormulas::TFormulas(TAutoObject* AApplication, bool AWithFormulas)
    : TAutoObject(QStringLiteral("Formulas"), AApplication, AApplication) {
    if (AWithFormulas) {
        FFormulaList = std::make_unique<TFQFormulaList>(tsAll);
        FillFormulaList();
    }
    AddMember(QStringLiteral("FormulaCount"), QString(), [this](const QVariantList&) {
        List();
        return QVariantList{FormulaCount()};
    });
    AddMember(QStringLiteral("Formula"), QStringLiteral("i"), [this](const QVariantList& A) {
        return QVariantList{QVariant::fromValue<TAutoObject*>(FormulaAt(A[0].toInt()))};
    });
    AddMember(QStringLiteral("Add"), QStringLiteral("ss"), [this](const QVariantList& A) {
        TFQFormulaList& list = List();
        // Both files anew: what was added or deleted without storing is
        // replaced by the files' contents. Emptied first, so a missing file
        // leaves nothing of the old list behind.
        list.Clear();
        list.Reload();
        TFQFormula* formula = list.Add(A[0].toString());
        formula->SetFormula(A[1].toString().trimmed());
        FillFormulaList();
        return QVariantList{QVariant::fromValue<TAutoObject*>(FormulaIntf(formula))};
    });
    AddMember(QStringLiteral("Delete"), QStringLiteral("i"), [this](const QVariantList& A) {
        TFQFormulaList& list = List();
        const int32_t index = A[0].toInt();
        if (index < 1 || index > list.Count()) throw Exception(IndexError(index));
        list.Delete(index - 1, true);
        FillFormulaList();
        return QVariantList{};
    });
}

TFormulas::~TFormulas() {
    for (const QPointer<TFormula>& formula : FIFormulaList)
        if (formula) formula->Detach();
}

TFQFormulaList& TFormulas::List() const {
    if (!FFormulaList)
        throw Exception(Rtl::Translate(QStringLiteral("Das Formelobjekt hat keine Formelliste.")));
    return *FFormulaList;
}

TFormula* TFormulas::FormulaAt(int32_t Index) const {
    List();
    if (Index < 1 || Index > FormulaCount()) throw Exception(IndexError(Index));
    return FIFormulaList[std::size_t(Index - 1)];
}

void TFormulas::FillFormulaList(bool ADetach) {
    TComServer* server = TComServer::Instance();
    for (const QPointer<TFormula>& formula : FIFormulaList) {
        if (!formula) continue;
        if (ADetach) formula->Detach();
        formula->setParent(nullptr);
        // A client still holding it frees it by releasing it; the object may
        // be the one whose member runs now.
        if (!server || !server->IsExported(formula)) formula->deleteLater();
    }
    FIFormulaList.clear();
    if (!FFormulaList) return;
    for (int32_t i = 0; i < FFormulaList->Count(); ++i) {
        auto* formula = new TFormula(this, FFormulaList->Items(i), Application());
        formula->setParent(this);
        FIFormulaList.emplace_back(formula);
    }
}

TFormula* TFormulas::FormulaIntf(const TFQFormula* AFormula) {
    if (!FFormulaList || !AFormula) return nullptr;
    const int32_t index = FFormulaList->IndexOf(AFormula);
    if (index < 0) return nullptr;
    if (index >= FormulaCount() || !FIFormulaList[std::size_t(index)] ||
        FIFormulaList[std::size_t(index)]->Formula() != AFormula)
        FillFormulaList(false);
    return FIFormulaList[std::size_t(index)];
}

void TFormulas::StoreFormulas() {
    List().Save();
}

TFormula::TFormula(TFormulas* AFormulas, TFQFormula* AFormula, TAutoObject* AApplication)
    : TAutoObject(QStringLiteral("Formula"), AFormulas, AApplication), FFormula(AFormula),
      FFormulas(AFormulas) {
    AddMember(QStringLiteral("Name"), QString(),
              [this](const QVariantList&) { return QVariantList{Checked().Name()}; });
    AddMember(QStringLiteral("SetName"), QStringLiteral("s"), [this](const QVariantList& A) {
        Checked().SetName(A[0].toString());
        TFormulas& owner = Owner();
        owner.StoreFormulas();
        // The formula stays: objects a client holds keep working on it.
        owner.FillFormulaList(false);
        return QVariantList{};
    });
    AddMember(QStringLiteral("Formula"), QString(),
              [this](const QVariantList&) { return QVariantList{Checked().Formula()}; });
    AddMember(QStringLiteral("SetFormula"), QStringLiteral("s"), [this](const QVariantList& A) {
        Checked().SetFormula(A[0].toString().trimmed());
        Owner().StoreFormulas();
        return QVariantList{};
    });
    AddMember(QStringLiteral("WantAllModules"), QString(),
              [this](const QVariantList&) { return QVariantList{Checked().WantAllModules()}; });
    AddMember(QStringLiteral("SetWantAllModules"), QStringLiteral("b"),
              [this](const QVariantList& A) {
                  Checked().SetWantAllModules(A[0].toBool());
                  Owner().StoreFormulas();
                  return QVariantList{};
              });
    AddMember(QStringLiteral("ModuleStr"), QString(),
              [this](const QVariantList&) { return QVariantList{Checked().ModulesString()}; });
    AddMember(QStringLiteral("SetModuleStr"), QStringLiteral("s"), [this](const QVariantList& A) {
        Checked().SetModulesString(A[0].toString());
        Owner().StoreFormulas();
        return QVariantList{};
    });
    AddMember(QStringLiteral("IsEmpty"), QString(),
              [this](const QVariantList&) { return QVariantList{Checked().IsEmpty()}; });
    AddMember(QStringLiteral("GUID"), QString(),
              [this](const QVariantList&) { return QVariantList{Checked().GUIDString()}; });
    AddMember(QStringLiteral("IsPrivate"), QString(), [this](const QVariantList&) {
        return QVariantList{Checked().TempScope() == tsPrivateOnly};
    });
    AddMember(QStringLiteral("SetIsPrivate"), QStringLiteral("b"), [this](const QVariantList& A) {
        Checked().SetTempScope(A[0].toBool() ? tsPrivateOnly : tsPublicOnly);
        Owner().StoreFormulas();
        return QVariantList{};
    });
}

TFQFormula& TFormula::Checked() const {
    if (!FFormula || !FFormulas)
        throw Exception(Rtl::Translate(QStringLiteral(
            "Die Formel ist nicht mehr vorhanden: die Formelliste wurde neu aufgebaut.")));
    return *FFormula;
}

TFormulas& TFormula::Owner() const {
    Checked();
    return *FFormulas;
}
