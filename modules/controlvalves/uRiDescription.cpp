#include "modules/controlvalves/uRiDescription.h"

#include "base/declarations/FQCaptions.h"
#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/database/dmValveDB.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/KeptClassAnswers.h"
#include "modulebase/UDBControlValveInterface.h"

#include <QScopeGuard>

#include <array>

namespace {

// Share of the index above which a part counts as relevant.
constexpr Extended cRelevantShare = 0.1L;
// Parts that the full text lists.
constexpr Extended cListedShare = 0.01L;

constinit const TResourceString rsRiReadError{
    u"rsRiReadError", u"Falsches Dateiformat beim Lesen der Zuverlaessigkeitsanalyse."};

// The outlet-velocity categories riU2e3 .. riU2Flash by their member names.
constexpr std::array<const char*, cUmaxCount> cUmaxIdents = {"riU2e3", "riU2e5", "riU2e8",
                                                             "riU2e10", "riU2Flash"};

bool Relevant(const tRiItem& Item) { return Item.Active && Item.Amount > cRelevantShare; }

QString Caption(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// An ordinal read from a file: its member when it is one, else Current.
template <class E> E MemberOf(int64_t Value, int64_t First, int64_t Last, E Current) {
    return Value >= First && Value <= Last ? static_cast<E>(Value) : Current;
}

} // namespace

// ---- tRiDescription ---------------------------------------------------------------------

tRiDescription::tRiDescription(QObject* AOwner) : QObject(AOwner) {}

tRiDescription::~tRiDescription() = default;

void tRiDescription::SetRiInfo(const tRiInfos& Value) {
    FRi = Value.RiValue;
    FLiquid = Value.Liquid;
    fSuggValveClass = Value.ValveClass;
    fSuggHardClass = Value.HardClass;
    fSC = Value.SC;
    fu2max = Value.u2max;
    FRiItems = Value.RiItems;
    FRigItems = Value.RigItems;
}

bool tRiDescription::IsRelevant(teRiRange Index) const {
    return Relevant(FRiItems[Index]);
}

bool tRiDescription::IsRelevant(teRigRange Index) const {
    return Relevant(FRigItems[Index]);
}

QString tRiDescription::GetPerpetrators(Extended Threshold) const {
    if (MathUtil::IsNA(FRi) || FRi == 0) return {};
    tRiInfos info;
    info.Liquid = FLiquid;
    info.RiValue = FRi;
    info.RiItems = FRiItems;
    info.RigItems = FRigItems;
    return tReliability::BuildRiItemsString(info, Threshold);
}

QString tRiDescription::GetValveSuggOptionAsString() const {
    if (fSuggHardClass == haNA || fSuggHardClass == haNotHardened) return {};
    return Caption(BasicDecl::cCVHardClass[fSuggHardClass]);
}

QString tRiDescription::GetValveSuggestionAsString() const {
    QString text;
    if (FLiquid) {
        if (IsRelevant(riCDAM))
            text = dmValveDB::rsAntiCav();
        else if (IsRelevant(riSPL))
            text = dmValveDB::rsLowNoise();
    } else if (IsRelevant(rigSPL)) {
        text = dmValveDB::rsLowNoise();
    }
    auto prepend = [&text](const QString& Part) {
        text = text.isEmpty() ? Part : Part + QStringLiteral(", ") + text;
    };
    if (fSuggHardClass > haNotHardened) prepend(Caption(BasicDecl::cCVHardClass[fSuggHardClass]));
    prepend(Caption(BasicDecl::cCvValveClass[fSuggValveClass]));
    return text;
}

QString tRiDescription::GetAsString() const {
    QString text = GetPerpetrators(cListedShare);
    if (MathUtil::IsNA(FRi)) return text;
    if (!text.isEmpty()) text += u'\r';
    return text + FQCaptions::rsEmpfVentilklasse() + QStringLiteral(": ") +
           GetValveSuggestionAsString();
}

void tRiDescription::ClearAndFree() {
    FRi = MathUtil::NA();
    FLiquid = true;
    FRiItems.Items.fill(tRiItem{});
    FRigItems.Items.fill(tRiItem{});
}

void tRiDescription::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    CompCalcLink::RequireTag(ATag);
    if (!AFile) return;
    TFQFile& f = *AFile;
    // Reading takes a missing "Ri" as undefined and a missing "Liquid" as
    // true, so an index of 0 and a gas index must not be left out as
    // default values.
    const bool omitDefaults = f.WantAttrDefaults();
    const auto always = [&](const auto& Write) {
        f.SetWantAttrDefaults(false);
        const auto restore = qScopeGuard([&] { f.SetWantAttrDefaults(omitDefaults); });
        Write();
    };
    always([&] { f.AddExtendedAttr(ATag, QStringLiteral("Ri"), FRi); });
    f.AddInt64Attr(ATag, QStringLiteral("SuggValveClass"), fSuggValveClass);
    f.AddInt64Attr(ATag, QStringLiteral("SuggHardClass"), fSuggHardClass);
    f.AddInt64Attr(ATag, QStringLiteral("ValveSubClassRow"), fSC.r);
    f.AddInt64Attr(ATag, QStringLiteral("ValveSubClassCol"), fSC.c);
    f.AddInt64Attr(ATag, QStringLiteral("RiU2max"), fu2max);
    const auto items = [&](const QString& Stem, const auto& List) {
        for (std::size_t n = 0; n < List.size(); ++n) {
            const QString prefix = Stem + QString::number(n);
            const tRiItem& item = List.Items[n];
            f.AddBooleanAttr(ATag, prefix + QStringLiteral("Acitve"), item.Active);
            f.AddExtendedAttr(ATag, prefix + QStringLiteral("Value"), item.Value);
            f.AddExtendedAttr(ATag, prefix + QStringLiteral("Amount"), item.Amount);
        }
    };
    items(QStringLiteral("Ri_"), FRiItems);
    items(QStringLiteral("Ri_G"), FRigItems);
    always([&] { f.AddBooleanAttr(ATag, QStringLiteral("Liquid"), FLiquid); });
}

void tRiDescription::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!AFile || !ATag) return;
    TFQFile& f = *AFile;
    ClearAndFree();
    const auto integer = [&](const char* Name) {
        return f.AttributeAsInteger(ATag, QLatin1String(Name), 0, true);
    };
    FRi = f.AttributeAsFloat(ATag, QStringLiteral("Ri"), MathUtil::NA(), true);
    fSuggValveClass = MemberOf(integer("SuggValveClass"), vcUndefined, vcSpecial, fSuggValveClass);
    fSuggHardClass = MemberOf(integer("SuggHardClass"), haNA, haCeramicBody, fSuggHardClass);
    const auto subClass = [](int64_t Value) {
        return Value >= INT32_MIN && Value <= INT32_MAX ? int32_t(Value) : 0;
    };
    fSC.r = subClass(integer("ValveSubClassRow"));
    fSC.c = subClass(integer("ValveSubClassCol"));
    fu2max = MemberOf(integer("RiU2max"), riU2e3, riU2Flash, fu2max);
    const auto items = [&](const QString& Stem, auto& List) {
        for (std::size_t n = 0; n < List.size(); ++n) {
            const QString prefix = Stem + QString::number(n);
            tRiItem& item = List.Items[n];
            item.Active =
                f.AttributeAsBoolean(ATag, prefix + QStringLiteral("Acitve"), false, true);
            item.Value = f.AttributeAsFloat(ATag, prefix + QStringLiteral("Value"), 0, true);
            item.Amount = f.AttributeAsFloat(ATag, prefix + QStringLiteral("Amount"), 0, true);
        }
    };
    items(QStringLiteral("Ri_"), FRiItems);
    items(QStringLiteral("Ri_G"), FRigItems);
    // A file without the phase loads as before: as a liquid index.
    FLiquid = f.AttributeAsBoolean(ATag, QStringLiteral("Liquid"), true, true);
}

template <class Items> void tRiDescription::ReadItems(TReader& Reader, Items& List) {
    Reader.ReadListBegin();
    for (std::size_t n = 0; n < List.size(); ++n) {
        const int64_t start = Reader.Stream().Position();
        try {
            tRiItem item;
            item.Active = Reader.ReadBoolean();
            item.Value = Reader.ReadFloat();
            item.Amount = Reader.ReadFloat();
            List.Items[n] = item;
        } catch (const Exception&) {
            UDBControlValveInterface::ShowFormatError(rsRiReadError);
            Reader.Stream().SetPosition(start);
            break;
        }
    }
    // Whatever is left of a damaged or longer list is passed over.
    while (!Reader.EndOfList())
        Reader.SkipValue();
    Reader.ReadListEnd();
}

template <class Items> void tRiDescription::WriteItems(TWriter& Writer, const Items& List) {
    Writer.WriteListBegin();
    for (const tRiItem& item : List) {
        Writer.WriteBoolean(item.Active);
        Writer.WriteFloat(item.Value);
        Writer.WriteFloat(item.Amount);
    }
    Writer.WriteListEnd();
}

void tRiDescription::DefineProperties(TFiler& Filer) {
    Filer.DefineProperty(
        QStringLiteral("RiItems"), [this](TReader& r) { ReadItems(r, FRiItems); },
        [this](TWriter& w) { WriteItems(w, FRiItems); }, true);
    Filer.DefineProperty(
        QStringLiteral("RigItems"), [this](TReader& r) { ReadItems(r, FRigItems); },
        [this](TWriter& w) { WriteItems(w, FRigItems); }, true);
    using UDBControlValveInterface::ReadEnumIdent;
    const QString valveClass = QStringLiteral("SuggValveClass");
    Filer.DefineProperty(
        valveClass,
        [this, valveClass](TReader& r) {
            fSuggValveClass = teCvValveClass(
                ReadEnumIdent(r, UDBControlValveInterface::cValveClassIdents, valveClass));
        },
        [this](TWriter& w) {
            w.WriteIdent(
                QLatin1String(UDBControlValveInterface::cValveClassIdents[fSuggValveClass]));
        },
        true);
    const QString hardClass = QStringLiteral("SuggHardClass");
    Filer.DefineProperty(
        hardClass,
        [this, hardClass](TReader& r) {
            fSuggHardClass = teCvHardClass(
                ReadEnumIdent(r, UDBControlValveInterface::cHardClassIdents, hardClass));
        },
        [this](TWriter& w) {
            w.WriteIdent(QLatin1String(UDBControlValveInterface::cHardClassIdents[fSuggHardClass]));
        },
        true);
    const QString u2max = QStringLiteral("u2max");
    Filer.DefineProperty(
        u2max,
        [this, u2max](TReader& r) {
            fu2max = teUmaxIndexes(riU2e3 + ReadEnumIdent(r, cUmaxIdents, u2max));
        },
        [this](TWriter& w) { w.WriteIdent(QLatin1String(cUmaxIdents[fu2max - riU2e3])); }, true);
}

// ---- tRiOutputParameter -----------------------------------------------------------------

tRiOutputParameter::tRiOutputParameter(QObject* AOwner)
    : TOutputParameter(AOwner), fRiDescription(std::make_unique<tRiDescription>()) {}

tRiOutputParameter::tRiOutputParameter(QObject* AOwner, TQuantity Quantity)
    : TOutputParameter(AOwner, Quantity), fRiDescription(std::make_unique<tRiDescription>()) {}

tRiOutputParameter::~tRiOutputParameter() {
    // Targets read the description of this object: unlink while it exists.
    PrepareDestruction();
}

const TClassInfo* tRiOutputParameter::ClassInfo() {
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<tRiOutputParameter>(TOutputParameter::ClassInfo());
    return &info;
}

tRiDescription* tRiOutputParameter::GetRiDescription() const {
    const TCalcItem* source = GetSourceCalcItem() ? GetSourceCalcItem() : GetDataSourceCalcItem();
    if (!source) return fRiDescription.get();
    const auto* ri = CompCalcLink::CastKept<tRiOutputParameter>(source);
    if (!ri)
        throw EFQInternal(QStringLiteral("tRiOutputParameter::GetRiDescription: %1 is no "
                                         "reliability parameter")
                              .arg(source->Name()));
    return ri->GetRiDescription();
}

void tRiOutputParameter::SetRiDescription(tRiDescription* Value) {
    if (!Value) return;
    if (auto* source = CompCalcLink::CastKept<tRiOutputParameter>(GetSourceCalcItem())) {
        source->SetRiDescription(Value);
        return;
    }
    if (Value == fRiDescription.get()) return;
    fRiDescription.reset(Value);
}

void tRiOutputParameter::Storno() {
    TOutputParameter::Storno();
    GetRiDescription()->ClearAndFree();
}

void tRiOutputParameter::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    CompCalcLink::RequireTag(ATag);
    TOutputParameter::SaveToTag(AFile, ATag);
    if (!AFile) return;
    TQorBinaryTag* sub = AFile->AddTag(ATag, QStringLiteral("RiDescription"), nullptr, true, false);
    GetRiDescription()->SaveToTag(AFile, sub);
}

void tRiOutputParameter::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!AFile || !ATag) return;
    TOutputParameter::LoadFromTag(AFile, ATag);
    GetRiDescription()->LoadFromTag(
        AFile, AFile->FindFirstTag(ATag, QStringLiteral("RiDescription"), nullptr, false, true));
}
