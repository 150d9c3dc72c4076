#include "core/controls/ItemControls.h"

#include "base/declarations/FQExceptions.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "core/controls/CalcValueDialog.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "core/document/UFQParser.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"

#include <QHash>
#include <QMetaProperty>
#include <QSet>
#include <QVariant>

#include <exception>
#include <utility>

namespace {

// The item name properties, in the order in which they are looked for.
constexpr const char* cItemNameProperties[] = {"CalcItemName", "CalcSwitchName",
                                               "CalcMultiSwitchName", "CalcParameterName"};

// A property of the control's class, looked up once per class and name:
// every refresh asks each control for its source and item several times,
// and a look-up by name compares the name with every property of the class
// and its bases (and making the property from its index walks them again).
// Name is one of this file's literals: the key is its address.
QMetaProperty PropertyOf(const QObject* Object, const char* Name) {
    if (!Object) return QMetaProperty();
    const QMetaObject* meta = Object->metaObject();
    thread_local QHash<std::pair<const QMetaObject*, const char*>, QMetaProperty> properties;
    const auto key = std::make_pair(meta, Name);
    if (const auto found = properties.constFind(key); found != properties.cend())
        return found.value();
    const int index = meta->indexOfProperty(Name);
    const QMetaProperty property = index < 0 ? QMetaProperty() : meta->property(index);
    properties.insert(key, property);
    return property;
}

bool HasProperty(const QObject* Object, const char* Name) {
    return PropertyOf(Object, Name).isValid();
}

// The property's value; invalid where the class has none.
QVariant ReadProperty(const QObject* Object, const char* Name) {
    const QMetaProperty property = PropertyOf(Object, Name);
    return property.isValid() ? property.read(Object) : QVariant();
}

// Written where the class has the property, as QObject::setProperty would.
void WriteProperty(QObject* Object, const char* Name, const QVariant& Value) {
    const QMetaProperty property = PropertyOf(Object, Name);
    if (property.isValid()) property.write(Object, Value);
}

const char* ItemNameProperty(const QObject* Control) {
    for (const char* name : cItemNameProperties)
        if (HasProperty(Control, name)) return name;
    return nullptr;
}

template <class T> T* ObjectProperty(const QObject* Object, const char* Name) {
    const QMetaProperty property = PropertyOf(Object, Name);
    if (!property.isValid()) return nullptr;
    return qobject_cast<T*>(property.read(Object).value<QObject*>());
}

bool IsSwitch(const TCalcItem* Item) {
    return qobject_cast<const TCalcSwitch*>(Item) ||
           qobject_cast<const TCustomCalcMultiSwitch*>(Item);
}

bool HasRadioItems(const TCustomCalcMultiSwitch* Switch) {
    return Switch->RadioItemNameList()->Count() > 0;
}

} // namespace

namespace ItemControls {

// ---- The class table of the controls ----

QWidget* CreateControlOfClass(const QString& ClassName, QWidget* Owner) {
    const TClassInfo* info = ClassRegistry::GetClass(ClassName);
    if (!info) return nullptr;
    QObject* object = info->Create(Owner);
    if (auto* widget = qobject_cast<QWidget*>(object)) return widget;
    delete object;
    return nullptr;
}

// ---- Binding ----

TFieldCalcLink* CalcLinkOfControl(const QObject* Control) {
    const auto* control = dynamic_cast<const ICalcDataLink*>(Control);
    return control ? control->GetCalcLink() : nullptr;
}

IAutoAlignGroupBox* AutoAlignGroupBoxOf(const QWidget* Control) {
    for (QWidget* w = Control ? Control->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* box = dynamic_cast<IAutoAlignGroupBox*>(w)) return box;
    return nullptr;
}

IMultiSwitchGroupBox* MultiSwitchGroupBoxOf(const QWidget* Control) {
    return Control ? dynamic_cast<IMultiSwitchGroupBox*>(Control->parentWidget()) : nullptr;
}

ICalcControlGrid* CalcControlGridOf(const QWidget* Control) {
    for (QWidget* w = Control ? Control->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* grid = dynamic_cast<ICalcControlGrid*>(w)) return grid;
    return nullptr;
}

TCalcSource* CalcSourceOfControl(const QObject* Control) {
    return ObjectProperty<TCalcSource>(Control, "CalcSource");
}

void SetCalcSourceOfControl(QObject* Control, TCalcSource* Source) {
    WriteProperty(Control, "CalcSource", QVariant::fromValue(Source));
}

void SourceAndItemOfControl(const QObject* Control, TCalcSource*& Source, QString& ItemName) {
    Source = CalcSourceOfControl(Control);
    const char* name = ItemNameProperty(Control);
    ItemName = name ? ReadProperty(Control, name).toString() : QString();
}

QString ItemNameOfControl(const QObject* Control) {
    TCalcSource* source = nullptr;
    QString name;
    SourceAndItemOfControl(Control, source, name);
    return name;
}

void SetItemOfControl(QObject* Control, const QString& Name) {
    if (const char* property = ItemNameProperty(Control)) WriteProperty(Control, property, Name);
}

TCalcItem* ItemOfControl(const QObject* Control) {
    TCalcSource* source = nullptr;
    QString name;
    SourceAndItemOfControl(Control, source, name);
    if (!source || !source->GetCalcModule()) return nullptr;
    TCalcModule* module = source->GetCalcModule();
    if (module->CalcItemIndexByName(name) < 0) return nullptr;
    return module->CalcItemByName(name);
}

bool ControlHasItem(const QObject* Control) {
    return ItemOfControl(Control) != nullptr;
}

TEDetailLevel DetailLevelOfControl(const QObject* Control) {
    if (!HasProperty(Control, "DetailLevel")) return dlHigh;
    return ReadProperty(Control, "DetailLevel").value<TEDetailLevel>();
}

void SetDetailLevelOfControl(QObject* Control, TEDetailLevel Level) {
    WriteProperty(Control, "DetailLevel", QVariant::fromValue(Level));
}

TInvisibleReason InvisibleReasonOfControl(const QObject* Control) {
    TInvisibleReason result;
    if (!HasProperty(Control, "InvisibleReason")) return result;
    const auto reason = ReadProperty(Control, "InvisibleReason").value<TInvisibleReason>();
    if (reason.Contains(irInvisible)) result.Include(irInvisible);
    if (reason.Contains(irDisplayState)) result.Include(irDisplayState);
    if (reason.Contains(irDetailLevel)) {
        const TCalcItem* item = ItemOfControl(Control);
        if (!item || item->GetPlaceDetailLevel() != dlInvisible) result.Include(irDetailLevel);
    }
    return result;
}

// ---- Control classes of items ----

QString ControlClassOfItem(const TCalcItem* Item) {
    if (!Item) return QString();
    if (qobject_cast<const TCalcParameter*>(Item) || qobject_cast<const tCalcString*>(Item))
        return QStringLiteral("TCalcNumContainer");
    if (qobject_cast<const TCalcSwitch*>(Item)) return QStringLiteral("TCalcCheckBox");
    const auto* multi = qobject_cast<const TCustomCalcMultiSwitch*>(Item);
    if (!multi) return QStringLiteral("TFQCalcEdit");
    if (qobject_cast<const TDataMultiSwitch*>(Item)) return QStringLiteral("TCalcNumContainer");
    return HasRadioItems(multi) ? QStringLiteral("TMultiSwitchGroupBox")
                                : QStringLiteral("TCalcNumContainer");
}

QStringList ControlClassesOfItem(const TCalcItem* Item) {
    QStringList result;
    if (!Item) return result;
    if (qobject_cast<const tCalcString*>(Item)) {
        result << QStringLiteral("TCalcNumContainer") << QStringLiteral("TCalcTextEdit");
    } else if (qobject_cast<const TCalcParameter*>(Item)) {
        result << QStringLiteral("TCalcNumContainer") << QStringLiteral("TCalcNumEdit");
    } else if (qobject_cast<const TCalcSwitch*>(Item)) {
        result << QStringLiteral("TCalcCheckBox") << QStringLiteral("TCNCCalcCheckBox");
    } else if (const auto* multi = qobject_cast<const TCustomCalcMultiSwitch*>(Item)) {
        if (HasRadioItems(multi)) result << QStringLiteral("TMultiSwitchGroupBox");
        result << QStringLiteral("TCalcNumContainer") << QStringLiteral("TCalcTextEdit")
               << QStringLiteral("TCalcComboBox") << QStringLiteral("TCalcListBox")
               << QStringLiteral("TFQCalcEditList") << QStringLiteral("TCalcRadioGroup")
               << QStringLiteral("TCalcRadioButton");
    }
    result << QStringLiteral("TFQCalcEdit") << QStringLiteral("TFQCalcLabel");
    return result;
}

bool ControlNeedsLabel(const QString& ClassName) {
    return ClassName == QLatin1StringView("TFQCalcEdit") ||
           ClassName == QLatin1StringView("TCalcNumEdit") ||
           ClassName == QLatin1StringView("TCalcComboBox") ||
           ClassName == QLatin1StringView("TCalcTextEdit");
}

QWidget* NewControlOfItem(TCalcItem* Item, TCalcSource* Source, const QString& ClassName,
                          const QString& Suffix, QWidget* Parent, QWidget* Owner, QObject* Params,
                          QObject* Allign, bool UseIndent) {
    if (!Item || !Source || !ControlClassesOfItem(Item).contains(ClassName)) return nullptr;
    QWidget* control = CreateControlOfClass(ClassName, Owner);
    if (!control) throw EFQInternal(QStringLiteral("#IC001"));
    control->setObjectName(FindUniqueName(Owner, ClassName.mid(1) + Suffix));
    if (Parent) control->setParent(Parent);
    if (qobject_cast<TCalcNumContainer*>(control)) {
        // A field named before it is bound chooses its edit once, for the
        // item: bound first, it made a number edit for no item, and a text
        // item then replaced it.
        SetItemOfControl(control, Item->Name());
        SetCalcSourceOfControl(control, Source);
    } else {
        SetCalcSourceOfControl(control, Source);
        SetItemOfControl(control, Item->Name());
    }
    if (Allign) control->resize(492, control->height());
    control->resize(YRKProcs::Scale(control->width()), YRKProcs::Scale(control->height()));
    if (HasProperty(control, "CalcNumContParam"))
        control->setProperty("CalcNumContParam", QVariant::fromValue(Params));
    if (HasProperty(control, "CalcNumContAllign"))
        control->setProperty("CalcNumContAllign", QVariant::fromValue(Allign));
    if (control->inherits("TCalcNumContainer") && HasProperty(control, "UseIndent"))
        control->setProperty("UseIndent", UseIndent);
    // A control with a font of its own takes the field parameters' font;
    // without parameters it keeps the font of the program options.
    if (Params && control->testAttribute(Qt::WA_SetFont)) {
        QFont font = control->font();
        const QVariant size = Params->property("FontSize");
        const QVariant name = Params->property("FontName");
        if (size.isValid() && size.toInt() > 0) font.setPointSize(size.toInt());
        if (name.isValid() && !name.toString().isEmpty()) font.setFamily(name.toString());
        control->setFont(font);
    }
    return control;
}

QWidget* NewDefaultControlOfItem(TCalcItem* Item, TCalcSource* Source, const QString& Suffix,
                                 QWidget* Parent, QWidget* Owner, QObject* Params, QObject* Allign,
                                 bool UseIndent) {
    return NewControlOfItem(Item, Source, ControlClassOfItem(Item), Suffix, Parent, Owner, Params,
                            Allign, UseIndent);
}

// ---- Names ----

namespace {
thread_local TUniqueNameScope* tUniqueNameScope = nullptr;

// The names below Parent that begin with Base (every name for an empty Base).
void GatherNames(const QObject* Parent, const QString& Base, QSet<QString>& Taken) {
    for (const QObject* child : Parent->children()) {
        // A look at the name without a copy: most objects carry another.
        const QString& name = child->objectName();
        if (name.startsWith(Base)) Taken.insert(name);
        GatherNames(child, Base, Taken);
    }
}

// From number From on (0 for Base itself); Next is the number of the name found.
QString FirstFree(const QSet<QString>& Taken, const QString& Base, int32_t From = 0,
                  int32_t* Next = nullptr) {
    int32_t i = From;
    QString name = i == 0 ? Base : Base + QString::number(i);
    while (Taken.contains(name))
        name = Base + QString::number(++i);
    if (Next) *Next = i;
    return name;
}
} // namespace

TUniqueNameScope::TUniqueNameScope(const QObject* Owner)
    : fOwner(Owner), fOuter(tUniqueNameScope) {
    tUniqueNameScope = this;
}

TUniqueNameScope::~TUniqueNameScope() {
    tUniqueNameScope = fOuter;
}

QString FindUniqueName(const QObject* Owner, const QString& Base) {
    if (!Owner) return Base;
    if (TUniqueNameScope* scope = tUniqueNameScope; scope && scope->fOwner == Owner) {
        if (!scope->fGathered) {
            GatherNames(Owner, QString(), scope->fTaken);
            scope->fGathered = true;
        }
        // The names only grow inside the scope: the search for a base goes
        // on from the number it found last.
        int32_t& next = scope->fNext[Base];
        QString name = FirstFree(scope->fTaken, Base, next, &next);
        scope->fTaken.insert(name);
        return name;
    }
    // The names are gathered once: a window with hundreds of controls named
    // from one base would otherwise search its whole tree for every number.
    QSet<QString> taken;
    GatherNames(Owner, Base, taken);
    return FirstFree(taken, Base);
}

QString GetControlPostfix(int32_t Kind, const QString& First, const QString& Second) {
    auto withoutSource = [&] {
        QString text = First;
        return text.remove(QStringLiteral("CalcSource"));
    };
    switch (Kind) {
    case 0:
        return Second;
    case 1:
        return First + Second;
    case 2:
        return Second + First;
    case 3:
        return withoutSource() + Second;
    case 4:
        return Second + withoutSource();
    default:
        throw EFQInternal(QStringLiteral("#IC002"));
    }
}

// ---- Radio buttons beside fields and labels ----

TCalcRadioButton* RadioButtonOfControl(const QObject* Control) {
    if (const auto* label = qobject_cast<const TFQCalcLabel*>(Control)) return label->RadioButton();
    return ObjectProperty<TCalcRadioButton>(Control, "RadioButton");
}

void SetRadioButtonOfControl(QObject* Control, TCalcRadioButton* RadioButton) {
    if (auto* label = qobject_cast<TFQCalcLabel*>(Control))
        label->SetRadioButton(RadioButton);
    else
        WriteProperty(Control, "RadioButton", QVariant::fromValue(RadioButton));
}

QString RadioButtonCaption(const QObject* Control, bool Short) {
    if (const auto* field = qobject_cast<const TCalcNumContainer*>(Control))
        return Short ? field->ShortCaption() : field->LongCaption();
    if (const auto* label = qobject_cast<const TFQCalcLabel*>(Control)) return label->GetCaption();
    return QString();
}

int32_t RadioButtonWidth(const QObject* Control) {
    // A field's label part: the room of its long caption.
    if (const auto* field = qobject_cast<const TCalcNumContainer*>(Control))
        return field->LongCaptionRoom();
    if (const auto* label = qobject_cast<const TFQCalcLabel*>(Control)) return label->width();
    return 0;
}

// ---- Texts ----

QString TitleOfItem(const TCalcItem* Item) {
    if (!Item) return QString();
    const QString caption = Item->GetCaption();
    const QString shortCaption = Item->GetShortCaption();
    if (shortCaption == caption || shortCaption.isEmpty()) return caption;
    if (caption.isEmpty()) return shortCaption;
    return caption + QStringLiteral(" - ") + shortCaption;
}

QString TitleOfControl(const QObject* Control) {
    if (const TCalcItem* item = ItemOfControl(Control)) return TitleOfItem(item);
    return QLatin1Char('[') + (Control ? Control->objectName() : QString()) + QLatin1Char(']');
}

void SetHintOfControl(QWidget* Control, TGlobalQuantityParams* /*Params*/) {
    if (!Control || !HasProperty(Control, "AutoHint")) return;
    if (ReadProperty(Control, "AutoHint").value<TEAutoHint>() == ahNo) return;
    TCalcItem* item = ItemOfControl(Control);
    if (!item) return;
    QString hint = TitleOfItem(item);
    if (!item->GetDisplayText().isEmpty()) {
        TFQExpressionParser parser;
        const TValRec display =
            parser.GetParamAttr(nullptr, QStringLiteral("CurrentParam"), item,
                                QStringLiteral("DisplayText"), QString(), QString(), false, false);
        hint += QStringLiteral(":\r") + display.FValStr;
        if (const auto* parameter = qobject_cast<const TCalcParameter*>(item))
            hint += QLatin1Char(' ') + parameter->GetCalcUnitName();
        if (IsSwitch(item) && item->GetTroubleMaker() && !Control->inherits("TCalcIconEdit"))
            hint += QLatin1Char('\r') + item->GetCalcMessage();
        if (item->GetHasComments())
            hint += QLatin1Char('\r') +
                    item->GetStringListComments()->ToQStringList().join(QStringLiteral("\r\n"));
    }
    if (Control->toolTip() != hint) Control->setToolTip(hint);
}

// ---- Value dialogs ----

void ConnectFQDialogs(QObject* Owner, QWidget* Parent) {
    if (!Owner) return;
    QHash<QString, TCalcValueDialog*> named;
    QSet<TCalcValueDialog*> open;
    for (TCalcValueDialog* dialog : TCalcValueDialog::DialogsBelow(Owner)) {
        if (dialog->CalcItems().isEmpty()) {
            open.insert(dialog);
            continue;
        }
        for (const QString& name : dialog->CalcItems()) {
            const QString key = name.toCaseFolded();
            if (!named.contains(key)) named.insert(key, dialog);
        }
    }
    const QList<QObject*> fields = Parent ? Parent->children() : Owner->findChildren<QObject*>();
    for (QObject* field : fields) {
        if (!ReadProperty(field, "DialogAutoConnect").toBool())
            continue;
        const QString name = ItemNameOfControl(field);
        if (TCalcValueDialog* dialog = named.value(name.toCaseFolded())) {
            field->setProperty("Dialog", QVariant::fromValue(dialog));
            continue;
        }
        auto* current = ObjectProperty<TCalcValueDialog>(field, "Dialog");
        if (current && open.contains(current) &&
            !current->CalcItems().contains(name, Qt::CaseInsensitive))
            current->SetCalcItems(current->CalcItems() + QStringList{name});
    }
}

// ---- Errors in event handlers ----

void ApplicationHandleException() {
    QString message;
    try {
        throw;
    } catch (const Exception& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        message = QStringLiteral("Unknown exception");
    }
    YRKComCtrls::YRKMessageDlg(message, mtError, {mbOK}, 0);
}

} // namespace ItemControls
