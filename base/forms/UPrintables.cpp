#include "base/forms/UPrintables.h"

#include "base/declarations/BasicClasses.h"
#include "base/declarations/StreamFunc.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/IntConvert.h"

#include <QApplication>
#include <QUuid>
#include <QWidget>

namespace {

const QString cSep = QStringLiteral("#|#");
const QString cBreak = QStringLiteral("##");

QString EncodeBreaks(QString Text) {
    Text.replace(QStringLiteral("\r\n"), cBreak);
    Text.replace(u'\n', cBreak);
    Text.replace(u'\r', cBreak);
    return Text;
}

QString DecodeBreaks(QString Text) {
    return Text.replace(cBreak, QStringLiteral("\n"));
}

// The value of "Name=..." among the parts; empty when there is none.
QString ValueOf(const QStringList& Parts, const QString& Name) {
    for (const QString& part : Parts) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq >= 0 && part.left(eq).compare(Name, Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1);
    }
    return QString();
}

int32_t NumberOf(const QStringList& Parts, const QString& Name) {
    return Rtl::StrToInt(ValueOf(Parts, Name));
}

std::unique_ptr<TPrintableComponentList> gPrintableComponents;

} // namespace

IFQPrintable::~IFQPrintable() = default;

namespace UPrintables {

IFQPrintable* PrintableOf(QObject* AObject) {
    return dynamic_cast<IFQPrintable*>(AObject);
}

TPrintableComponentList* PrintableComponents() {
    return TPrintableComponentList::GetInstance();
}

} // namespace UPrintables

using namespace UPrintables;

// ---- TPrintable ----

TPrintable::TPrintable() : FOnFree(std::make_unique<TEventList>()) {}

TPrintable::~TPrintable() {
    FFreeing = true;
    SetPrintableIntf(nullptr);
    FOnFree->Fire(this);
}

bool TPrintable::Checked() const {
    if (IFQPrintable* intf = PrintableIntf(); intf && intf->Get_CheckedByObject())
        FChecked = intf->Get_IsChecked();
    return FChecked;
}

void TPrintable::SetChecked(bool Value) {
    FChecked = Value;
    if (IFQPrintable* intf = PrintableIntf()) intf->Set_IsChecked(Value);
}

IFQPrintable* TPrintable::PrintableIntf() const {
    return FIntfObject ? FPrintableIntf : nullptr;
}

void TPrintable::SetPrintableIntf(IFQPrintable* Value) {
    if (IFQPrintable* old = PrintableIntf())
        if (TEventList* onFree = old->Get_OnFree())
            onFree->Delete(this, &TPrintable::PrintableFreed);
    FPrintableIntf = Value;
    FIntfObject = dynamic_cast<QObject*>(Value);
    if (Value)
        if (TEventList* onFree = Value->Get_OnFree())
            onFree->Add(this, &TPrintable::PrintableFreed);
}

void TPrintable::PrintableFreed(QObject*) {
    if (FFreeing) return;
    // The object is going: nothing more is asked of it.
    if (IFQPrintable* intf = PrintableIntf())
        if (TEventList* onFree = intf->Get_OnFree())
            onFree->Delete(this, &TPrintable::PrintableFreed);
    FPrintableIntf = nullptr;
    FIntfObject = nullptr;
    FAObject = nullptr;
    delete this;
}

QString TPrintable::AsString() const {
    const QStringList parts{
        QStringLiteral("Ident=") + FIdent,
        QStringLiteral("Caption=") + FCaption,
        QStringLiteral("PrintCaption=") + FPrintCaption,
        QStringLiteral("Description=") + EncodeBreaks(FDescription),
        QStringLiteral("PtClassName=") + FClassName,
        QStringLiteral("Kind=") + QString::number(int(FKind)),
        QStringLiteral("WantPrintDefault=") + QString::number(FWantPrintDefault ? 1 : 0),
        QStringLiteral("Checked=") + QString::number(Checked() ? 1 : 0),
        QStringLiteral("ColorInList=") + QString::number(FColorInList),
    };
    return parts.join(cSep);
}

QString TPrintable::SaveString() const {
    const QStringList parts{
        QStringLiteral("Ident=") + FIdent,
        QStringLiteral("Caption=") + FCaption,
        QStringLiteral("PtClassName=") + FClassName,
        QStringLiteral("Kind=") + QString::number(int(FKind)),
        QStringLiteral("WantPrintDefault=") + QString::number(FWantPrintDefault ? 1 : 0),
        QStringLiteral("Checked=") + QString::number(Checked() ? 1 : 0),
        QStringLiteral("ColorInList=") + QString::number(FColorInList),
    };
    return parts.join(cSep);
}

void TPrintable::SetAsString(const QString& Value) {
    const QStringList parts = Value.split(cSep);
    // The numbers first, so that a bad one changes nothing.
    const int32_t kind = NumberOf(parts, QStringLiteral("Kind"));
    if (kind < pkGraphic || kind > pkNone)
        throw EConvertError(QStringLiteral("'%1' is not a valid printable kind").arg(kind));
    const bool wantPrintDefault = NumberOf(parts, QStringLiteral("WantPrintDefault")) != 0;
    const bool checked = NumberOf(parts, QStringLiteral("Checked")) != 0;
    const TColor color = NumberOf(parts, QStringLiteral("ColorInList"));

    FIdent = ValueOf(parts, QStringLiteral("Ident"));
    FCaption = ValueOf(parts, QStringLiteral("Caption"));
    FPrintCaption = ValueOf(parts, QStringLiteral("PrintCaption"));
    FDescription = DecodeBreaks(ValueOf(parts, QStringLiteral("Description")));
    FClassName = ValueOf(parts, QStringLiteral("PtClassName"));
    FKind = TEFQPrinableKind(kind);
    FWantPrintDefault = wantPrintDefault;
    FChecked = checked;
    FColorInList = color;
}

void TPrintable::Assign(const TPrintable& Source) {
    SetPrintableIntf(Source.PrintableIntf());
    SetAsString(Source.AsString());
}

void TPrintable::RefreshForPrint() {
    if (IFQPrintable* intf = PrintableIntf()) intf->RefreshForPrint();
}

// ---- TPrintableList ----

TPrintableList::TPrintableList() = default;

TPrintableList::~TPrintableList() {
    Clear();
}

int32_t TPrintableList::CountChecked() const {
    int32_t n = 0;
    for (const TEntry& e : FList)
        if (e.Item && e.Item->Checked()) ++n;
    return n;
}

TPrintable* TPrintableList::Items(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FList[std::size_t(Index)].Item : nullptr;
}

QString TPrintableList::Strings(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FList[std::size_t(Index)].Text : QString();
}

bool TPrintableList::Checked(int32_t Index) const {
    const TPrintable* item = Items(Index);
    return item && item->Checked();
}

void TPrintableList::SetChecked(int32_t Index, bool Value) {
    if (TPrintable* item = Items(Index)) item->SetChecked(Value);
}

QString TPrintableList::Captions(int32_t Index) const {
    const TPrintable* item = Items(Index);
    return item ? item->Caption() : QString();
}

QString TPrintableList::PrintCaptions(int32_t Index) const {
    const TPrintable* item = Items(Index);
    return item ? item->PrintCaption() : QString();
}

QString TPrintableList::ClassNames(int32_t Index) const {
    const TPrintable* item = Items(Index);
    return item ? item->PtClassName() : QString();
}

QString TPrintableList::Descriptions(int32_t Index) const {
    const TPrintable* item = Items(Index);
    return item ? item->Description() : QString();
}

bool TPrintableList::WantPrintDefaults(int32_t Index) const {
    const TPrintable* item = Items(Index);
    return item && item->WantPrintDefault();
}

bool TPrintableList::HasComponent(int32_t Index) const {
    const TPrintable* item = Items(Index);
    return item && item->AObject();
}

void TPrintableList::Fill(TPrintable& Item, QObject* Component, IFQPrintable& Intf) {
    // The tick is taken before binding, so it is not handed back to the object.
    Item.SetPrintableIntf(nullptr);
    Item.SetChecked(Intf.Get_IsChecked());
    Item.SetPrintableIntf(&Intf);
    Item.SetIdent(Intf.Get_PrintIdent());
    Item.SetPrintCaption(Intf.Get_PrintTitle());
    Item.SetCaption(Intf.Get_ListTitle());
    Item.SetDescription(Intf.Get_Note());
    Item.SetKind(Intf.Get_PrintableKind());
    Item.SetPtClassName(QString::fromLatin1(Component->metaObject()->className()));
    Item.SetWantPrintDefault(Intf.Get_WantPrintDefault());
    Item.SetColorInList(Intf.Get_ColorInList());
    Item.SetAObject(Component);
}

void TPrintableList::Attach(TPrintable* Item) {
    Item->OnFree()->Add(this, &TPrintableList::ItemFreed);
}

void TPrintableList::Detach(TPrintable* Item) {
    Item->OnFree()->Delete(this, &TPrintableList::ItemFreed);
}

void TPrintableList::ItemFreed(QObject* Sender) {
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (FList[i].Item == Sender) {
            FList.erase(FList.begin() + std::ptrdiff_t(i));
            return;
        }
}

int32_t TPrintableList::Add(QObject* Component) {
    IFQPrintable* intf = Component ? PrintableOf(Component) : nullptr;
    if (!intf) return -1;
    const QString className = QString::fromLatin1(Component->metaObject()->className());
    if (IndexOf(intf->Get_PrintIdent(), className) >= 0) return -1;
    auto* item = new TPrintable;
    Fill(*item, Component, *intf);
    FList.push_back({item->AsString(), item});
    Attach(item);
    return Count() - 1;
}

void TPrintableList::AssignComponent(int32_t Index, QObject* Component) {
    TPrintable* item = Items(Index);
    if (!item) return;
    IFQPrintable* intf = Component ? PrintableOf(Component) : nullptr;
    if (!intf) {
        item->SetPrintableIntf(nullptr);
        item->SetAObject(nullptr);
        return;
    }
    Fill(*item, Component, *intf);
    FList[std::size_t(Index)].Text = item->AsString();
}

void TPrintableList::Delete(int32_t Index) {
    TPrintable* item = Items(Index);
    if (!item) return;
    Detach(item);
    FList.erase(FList.begin() + Index);
    delete item;
}

void TPrintableList::Delete(IFQPrintable* Intf) {
    Delete(IndexOf(Intf));
}

void TPrintableList::Clear() {
    for (int32_t i = Count() - 1; i >= 0; --i)
        Delete(i);
    FList.clear();
}

void TPrintableList::ClearObjects() {
    for (TEntry& e : FList)
        if (e.Item) {
            e.Item->SetPrintableIntf(nullptr);
            e.Item->SetAObject(nullptr);
        }
}

int32_t TPrintableList::IndexOf(const IFQPrintable* Intf) const {
    if (!Intf) return -1;
    for (int32_t i = 0; i < Count(); ++i)
        if (FList[std::size_t(i)].Item && FList[std::size_t(i)].Item->PrintableIntf() == Intf)
            return i;
    return -1;
}

int32_t TPrintableList::IndexOf(const QObject* Component) const {
    if (!Component) return -1;
    for (int32_t i = 0; i < Count(); ++i)
        if (FList[std::size_t(i)].Item && FList[std::size_t(i)].Item->AObject() == Component)
            return i;
    return -1;
}

int32_t TPrintableList::IndexOf(const QString& Ident, const QString& ClassName) const {
    for (int32_t i = 0; i < Count(); ++i) {
        const TPrintable* item = FList[std::size_t(i)].Item;
        if (item && item->Ident() == Ident && item->PtClassName() == ClassName) return i;
    }
    return -1;
}

void TPrintableList::Assign(const TPrintableList& Source) {
    if (&Source == this) return;
    Clear();
    for (const TEntry& e : Source.FList) {
        if (!e.Item) continue;
        auto* item = new TPrintable;
        item->Assign(*e.Item);
        FList.push_back({e.Text, item});
        Attach(item);
    }
}

QString TPrintableList::AsString() const {
    QStringList lines;
    for (const TEntry& e : FList)
        lines << e.Text;
    return lines.join(u'\n');
}

void TPrintableList::SetAsString(const QString& Value) {
    std::vector<std::unique_ptr<TPrintable>> loaded;
    std::vector<QString> texts;
    QString text = Value;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        auto item = std::make_unique<TPrintable>();
        item->SetAsString(line);
        const bool known = std::any_of(loaded.begin(), loaded.end(), [&](const auto& earlier) {
            return earlier->Ident() == item->Ident() &&
                   earlier->PtClassName() == item->PtClassName();
        });
        if (known) continue;
        loaded.push_back(std::move(item));
        texts.push_back(line);
    }
    Clear();
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        TPrintable* item = loaded[i].release();
        FList.push_back({texts[i], item});
        Attach(item);
    }
}

QString TPrintableList::SaveString() const {
    QString result;
    for (const TEntry& e : FList)
        if (e.Item) result += e.Item->SaveString() + u'\n';
    return result;
}

void TPrintableList::SaveToStream(TStream& Stream) const {
    StreamFunc::WriteStrToStream(AsString(), Stream);
}

void TPrintableList::LoadFromStream(TStream& Stream) {
    SetAsString(StreamFunc::ReadStrFromStream(Stream));
}

bool TPrintableList::WantModuleGraphic() const {
    for (const TEntry& e : FList)
        if (e.Item && e.Item->WantPrintDefault() && e.Item->Kind() == pkGraphic)
            return e.Item->Checked();
    return false;
}

bool TPrintableList::IsDefaultChecked() const {
    for (const TEntry& e : FList)
        if (e.Item && e.Item->Checked() != e.Item->WantPrintDefault()) return false;
    return true;
}

void TPrintableList::ResetChecked(bool) {
    for (const TEntry& e : FList)
        if (e.Item) e.Item->SetChecked(e.Item->WantPrintDefault());
}

void TPrintableList::CollectFrom(QObject* Object, const QUuid& CalculationID) {
    if (IFQPrintable* intf = PrintableOf(Object);
        intf && intf->Get_CanPrint() && intf->Get_CalculationID() == CalculationID) {
        const int32_t index =
            IndexOf(intf->Get_PrintIdent(), QString::fromLatin1(Object->metaObject()->className()));
        if (index >= 0)
            AssignComponent(index, Object);
        else
            Add(Object);
    }
    // A copy: printing may not change the children, but a handler might.
    const QObjectList children = Object->children();
    for (QObject* child : children)
        CollectFrom(child, CalculationID);
}

void TPrintableList::RefreshObjects(const QUuid& CalculationID) {
    Clear();
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        for (QWidget* form : QApplication::topLevelWidgets())
            CollectFrom(form, CalculationID);
    const TPrintableComponentList* components = PrintableComponents();
    for (int32_t i = 0; i < components->Count(); ++i)
        if (QObject* component = components->Items(i)) CollectFrom(component, CalculationID);
}

// ---- TPrintableComponentList ----

TPrintableComponentList* TPrintableComponentList::GetInstance() {
    if (!gPrintableComponents) gPrintableComponents.reset(new TPrintableComponentList);
    return gPrintableComponents.get();
}

TPrintableComponentList::~TPrintableComponentList() {
    if (gPrintableComponents.get() == this) gPrintableComponents.release();
}

void TPrintableComponentList::Add(QObject* Component) {
    if (Component && !FItems.contains(Component)) FItems.append(Component);
}

void TPrintableComponentList::Remove(QObject* Component) {
    FItems.removeAll(Component);
}

QObject* TPrintableComponentList::Items(int32_t Index) const {
    return Index >= 0 && Index < FItems.size() ? FItems[Index].data() : nullptr;
}
