/*
 * Answers a client's calls by name on one value of a calculation. The constructor registers the
 * handlers with AddMember; they answer through the class's own methods or work on the target
 * directly. FTarget yields the value either as a calculation item or as an additional-data field,
 * and the methods branch on which of the two is there. Numbers are read through GetValueRule and
 * written through SetValueRule, texts through TextOf and SetTextRule. SetValueRule turns a number
 * into text for targets that are neither a parameter nor a date field. On/off values count from 1
 * for the client: 1 is off, 2 is on.
 */
#include "automation/CoClassParameter.h"

#include "automation/ComFormatSettings.h"
#include "automation/ComServerState.h"
#include "automation/UCOMCalcMessage.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/TypUtils.h"
#include "base/forms/GraphicProc.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncConvert.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/FQAddDataTypes.h"
#include "core/framework/FQAdditionalData.h"
#include "core/framework/KeptClassAnswers.h"

#include <QDBusVariant>

#include <algorithm>

namespace Tlb = COMFluvon11_TLB;

namespace {

TCalcParameter* AsParameter(TCalcItem* Item) {
    return CompCalcLink::ParameterCast(Item);
}
TCalcSwitch* AsSwitch(TCalcItem* Item) {
    return CompCalcLink::ItemCast<TCalcSwitch>(Item);
}
TCustomCalcMultiSwitch* AsMulti(TCalcItem* Item) {
    return CompCalcLink::ItemCast<TCustomCalcMultiSwitch>(Item);
}

// The converter of the parameter's quantity in its current unit.
struct TConverter {
    // The unit is read once, here. A converter kept while the parameter's unit changes would go on
    // converting in the old one, so the methods build a new one for each conversion.
    explicit TConverter(const TCalcParameter* P) : Units(P->GetCalcQuantity()) {
        Units.SetCalcUnit(P->GetCalcUnitNo());
    }
    TCalcUnits Units;
};

// A disabled item counts as read only too, so CheckWritable refuses both states.
bool IsReadOnly(const TCalcItem* Item) {
    const tDisplayState state = Item->GetDisplayState();
    return state == dsDisabled || state == dsReadOnly;
}

TFQAddDataBool* AsBoolField(TFQAdditionalData* Field) {
    return CompCalcLink::CastKept<TFQAddDataBool>(Field);
}

// The first matching cast wins, so a field class derived from another one in this list has to be
// tested before its base. A field of none of these classes gives -1.
int32_t FieldKind(const TFQAdditionalData* Field) {
    if (qobject_cast<const TFQAddDataInt*>(Field)) return Tlb::odpkInteger;
    if (qobject_cast<const TFQAddDataFloat*>(Field)) return Tlb::odpkFloat;
    if (qobject_cast<const TFQAddDataDate*>(Field)) return Tlb::odpkDate;
    if (qobject_cast<const TFQAddDataBool*>(Field)) return Tlb::odpkBoolean;
    if (qobject_cast<const TFQAddDataStr*>(Field)) return Tlb::odpkString;
    if (qobject_cast<const TFQAddDataMemo*>(Field)) return Tlb::odpkMemo;
    if (qobject_cast<const TFQAddDataParameter*>(Field)) return Tlb::odpkParameter;
    if (qobject_cast<const TFQAddDataLine*>(Field)) return Tlb::odpkLine;
    if (qobject_cast<const TFQAddDataHeader*>(Field)) return Tlb::odpkHeadLine;
    return -1;
}

// For members that have no sensible answer without an item, such as the captions: the client gets
// an error text instead of a crash on a null pointer. Members that can answer with an empty text,
// false or 0 test for null themselves.
TCalcItem& Needed(TCalcItem* Item) {
    if (!Item)
        throw Exception(
            Rtl::Translate(QStringLiteral("Das Parameterobjekt steht für keinen Parameter.")));
    return *Item;
}

// An on/off text: "false", a first letter "n" and the number 1 are false.
bool SwitchTextIsTrue(const QString& Text) {
    // The word tests ignore case, so "No", "nein" and "FALSE" are all off. The number test follows
    // the client's numbering of states: "1" is off and "2" is on.
    const QString lower = Text.toLower();
    if (lower == QStringLiteral("false")) return false;
    if (lower.startsWith(u'n')) return false;
    return StrFunc::MyStrToInt(Text, 0) != 1;
}

// The separator follows each entry, the last one included: the entries A and B with "\r\n" give
// "A\r\nB\r\n". A missing list gives an empty text.
QString ValueListText(const TStringList* List, const QString& Separator) {
    QString text;
    if (!List) return text;
    for (int i = 0; i < List->Count(); ++i)
        text += List->Strings(i) + Separator;
    return text;
}

// Several program types share one client number, so the number can't be turned back into a type.
// The switch has no default; a type it doesn't list ends at the -1 below.
int32_t MsgTypeNumber(tCalcMessageType Type) {
    switch (Type) {
    case cmCalculationError:
    case cmOutOfBounds:
        return 6;
    case cmFatalWarning:
        return 5;
    case cmWarning:
        return 4;
    case cmHint:
    case cmNoLink:
        return 3;
    case cmCorrect:
        return 2;
    case cmMissingParameter:
        return 1;
    case cmNoError:
        return 0;
    }
    return -1;
}

// A field's states are those of the first control that shows it.
QObject* FirstControl(const TFQAdditionalData* Field) {
    // Null both for a field without a control list and for one with an empty list; the callers
    // choose what that means for them.
    const TFQAddDataControlList* controls = Field->Controls();
    return controls && controls->Count() > 0 ? controls->Control(0) : nullptr;
}

} // namespace

namespace CoClassParameter {

// Raises before anything is changed, so a refused write leaves the item as it was. SetValueRule
// and SetTextRule call it ahead of their writes.
void CheckWritable(const TCalcItem& Item) {
    if (IsReadOnly(&Item))
        throw Exception(Rtl::Translate(QStringLiteral("Der Parameter %1 ist schreibgeschützt."))
                            .arg(Item.Name()));
}

} // namespace CoClassParameter

// The handlers capture this and are held by the object itself. The second argument of AddMember
// gives the argument types in D-Bus letters: s text, i integer, d floating point, b boolean, v
// variant. Handlers with an argument read A[0] without testing the count, so the type text and the
// handler must be changed together. An empty result list stands for a call without an answer.
TParameter::TParameter(TAncestorCalcModule* ASCM, int32_t AParameterIndex, bool AIsOptionalData,
                       TAutoObject* AApplication, TAutoObject* AParent)
    : TAutoObject(QStringLiteral("Parameter"), AParent, AApplication),
      FTarget(ASCM, AParameterIndex, AIsOptionalData) {
    // A negative position has no unit object, so FCalcUnit stays null and the CalcUnit member
    // answers with a null object.
    if (AParameterIndex >= 0) {
        FCalcUnit = new TCalcUnit(FTarget, AApplication, this);
        // The QObject parent owns the unit object and deletes it with this one; FCalcUnit just
        // watches it.
        FCalcUnit->setParent(this);
    }

    AddMember(QStringLiteral("Name"), QString(),
              [this](const QVariantList&) { return QVariantList{Name()}; });
    AddMember(QStringLiteral("Text"), QString(),
              [this](const QVariantList&) { return QVariantList{Text()}; });
    AddMember(QStringLiteral("SetText"), QStringLiteral("s"), [this](const QVariantList& A) {
        SetText(A[0].toString());
        return QVariantList{};
    });
    AddMember(QStringLiteral("IsEmpty"), QString(),
              [this](const QVariantList&) { return QVariantList{TextOf().isEmpty()}; });
    AddMember(QStringLiteral("SetIsEmpty"), QStringLiteral("b"), [this](const QVariantList& A) {
        // False changes nothing. For true, a field is reset by its own Storno, while an item gets
        // an empty text through SetTextRule, which raises for a read only item and skips one that
        // isn't utilized.
        if (!A[0].toBool()) return QVariantList{};
        if (TFQAdditionalData* field = FTarget.AddDataParam())
            field->Storno();
        else
            SetTextRule(CalcItem(), QString());
        return QVariantList{};
    });
    AddMember(QStringLiteral("CalcUnit"), QString(), [this](const QVariantList&) {
        // Called for its failure and not for its result: on a closed calculation the client gets
        // the error instead of a unit object that leads nowhere.
        CalcItem();
        // Wrapped as the base pointer TAutoObject*, since a QVariant keeps the exact type it is
        // given and TCalcUnit* would be a different one.
        return QVariantList{QVariant::fromValue<TAutoObject*>(FCalcUnit.data())};
    });
    AddMember(QStringLiteral("LongCaption"), QString(),
              [this](const QVariantList&) { return QVariantList{LongCaption()}; });
    AddMember(QStringLiteral("ShortCaption"), QString(),
              [this](const QVariantList&) { return QVariantList{ShortCaption()}; });
    AddMember(QStringLiteral("ParamType"), QString(),
              [this](const QVariantList&) { return QVariantList{ParamType()}; });
    // The upper limit for the index of SwitchStateNames. A target without switch states gives 0.
    AddMember(QStringLiteral("SwitchStateCount"), QString(), [this](const QVariantList&) {
        if (TFQAdditionalData* field = FTarget.AddDataParam())
            return QVariantList{AsBoolField(field) ? 2 : 0};
        TCalcItem* item = CalcItem();
        if (TCustomCalcMultiSwitch* multi = AsMulti(item))
            return QVariantList{multi->GetTranslatedValueList()->Count()};
        return QVariantList{AsSwitch(item) ? 2 : 0};
    });
    AddMember(
        QStringLiteral("SwitchStateNames"), QStringLiteral("i"), [this](const QVariantList& A) {
            // The index counts from 1. With three list entries, 3 reads Strings(2), while 0 and 4
            // give an empty text. For on/off values 1 is "No" and any other number "Yes".
            const int32_t index = A[0].toInt();
            try {
                if (TFQAdditionalData* field = FTarget.AddDataParam())
                    return QVariantList{!AsBoolField(field) ? QString()
                                        : index == 1        ? QStringLiteral("No")
                                                            : QStringLiteral("Yes")};
                TCalcItem* item = CalcItem();
                if (TCustomCalcMultiSwitch* multi = AsMulti(item)) {
                    const TStringList* list = multi->GetTranslatedValueList();
                    return QVariantList{index >= 1 && index <= list->Count()
                                            ? list->Strings(index - 1)
                                            : QString()};
                }
                if (AsSwitch(item))
                    return QVariantList{index == 1 ? QStringLiteral("No") : QStringLiteral("Yes")};
            } catch (const Exception&) {
            }
            return QVariantList{QString()};
        });
    // On/off values give the fixed text "No\rYes", with a bare \r and nothing after the last name.
    // A multi switch gives its translated list with "\r\n" after each entry.
    AddMember(QStringLiteral("AllSwitchStateNames"), QString(), [this](const QVariantList&) {
        try {
            if (TFQAdditionalData* field = FTarget.AddDataParam())
                return QVariantList{AsBoolField(field) ? QStringLiteral("No\rYes") : QString()};
            TCalcItem* item = CalcItem();
            if (TCustomCalcMultiSwitch* multi = AsMulti(item))
                return QVariantList{
                    ValueListText(multi->GetTranslatedValueList(), QStringLiteral("\r\n"))};
            if (AsSwitch(item)) return QVariantList{QStringLiteral("No\rYes")};
        } catch (const Exception&) {
        }
        return QVariantList{QString()};
    });
    AddMember(QStringLiteral("Value"), QString(),
              [this](const QVariantList&) { return QVariantList{Value()}; });
    AddMember(QStringLiteral("SetValue"), QStringLiteral("d"), [this](const QVariantList& A) {
        SetValue(A[0].toDouble());
        return QVariantList{};
    });
    AddMember(QStringLiteral("SwitchState"), QString(),
              [this](const QVariantList&) { return QVariantList{SwitchState()}; });
    AddMember(QStringLiteral("SetSwitchState"), QStringLiteral("i"), [this](const QVariantList& A) {
        SetSwitchState(A[0].toInt());
        return QVariantList{};
    });
    AddMember(QStringLiteral("DisplayText"), QString(),
              [this](const QVariantList&) { return QVariantList{DisplayText()}; });
    AddMember(QStringLiteral("SIValue"), QString(),
              [this](const QVariantList&) { return QVariantList{SIValue()}; });
    AddMember(QStringLiteral("SetSIValue"), QStringLiteral("d"), [this](const QVariantList& A) {
        double value = A[0].toDouble();
        // The way back from SIValue, which converts the result of GetValueRule to SI. The SI
        // number is converted first, and SetValueRule then applies its own conversion as for any
        // number a client sets. Without a parameter the number goes on unchanged.
        if (TCalcParameter* p = AsParameter(CalcItem()))
            value = double(TConverter(p).Units.ConvertSIToUnit(value));
        SetValueRule(value);
        return QVariantList{};
    });
    AddMember(QStringLiteral("InputState"), QString(),
              [this](const QVariantList&) { return QVariantList{InputState()}; });
    AddMember(QStringLiteral("DisplayState"), QString(),
              [this](const QVariantList&) { return QVariantList{DisplayState()}; });
    AddMember(QStringLiteral("ValueState"), QString(),
              [this](const QVariantList&) { return QVariantList{ValueState()}; });
    AddMember(QStringLiteral("Message"), QString(),
              [this](const QVariantList&) { return QVariantList{Message()}; });
    AddMember(QStringLiteral("ReadOnly"), QString(),
              [this](const QVariantList&) { return QVariantList{ReadOnly()}; });
    AddMember(QStringLiteral("Enabled"), QString(),
              [this](const QVariantList&) { return QVariantList{Enabled()}; });
    AddMember(QStringLiteral("Assigned"), QString(),
              [this](const QVariantList&) { return QVariantList{Assigned()}; });
    AddMember(QStringLiteral("IsOptional"), QString(),
              [this](const QVariantList&) { return QVariantList{IsOptional()}; });
    AddMember(QStringLiteral("IsCalculated"), QString(),
              [this](const QVariantList&) { return QVariantList{IsCalculated()}; });
    AddMember(QStringLiteral("IsLookedUp"), QString(),
              [this](const QVariantList&) { return QVariantList{IsLookedUp()}; });
    AddMember(QStringLiteral("CanBeOverwritten"), QString(),
              [this](const QVariantList&) { return QVariantList{CanBeOverwritten()}; });
    // One handler under two names, so IsOverwritten and IsLookedUpOverwritten can't give different
    // answers.
    const auto overwritten = [this](const QVariantList&) { return QVariantList{IsOverwritten()}; };
    AddMember(QStringLiteral("IsOverwritten"), QString(), overwritten);
    AddMember(QStringLiteral("IsLookedUpOverwritten"), QString(), overwritten);
    AddMember(QStringLiteral("IsCalculatedOverwritten"), QString(),
              [this](const QVariantList&) { return QVariantList{IsCalculatedOverwritten()}; });
    // Drops both marks of a user's overwriting, whichever was set. It does nothing for a missing
    // item, one that can't be modified or one shown read only. It captures nothing and is copied
    // into the two handlers that use it, as it must outlive the constructor.
    const auto restore = [](TCalcItem* Item) {
        if (!Item || !Item->GetCanModify() || IsReadOnly(Item)) return;
        Item->SetModified(false);
        Item->SetOverruled(false);
    };
    AddMember(QStringLiteral("Restore"), QString(), [this, restore](const QVariantList&) {
        restore(CalcItem());
        return QVariantList{};
    });
    // Both conditions are needed: the item's present input must come from the user, and one of the
    // two overwriting marks must be set. A plain user input without a mark gives false.
    AddMember(QStringLiteral("Overruled"), QString(), [this](const QVariantList&) {
        TCalcItem* item = CalcItem();
        return QVariantList{item && item->GetInputState() == isUser &&
                            (item->GetModified() || item->GetOverruled())};
    });
    AddMember(QStringLiteral("SetOverruled"), QStringLiteral("b"),
              [this, restore](const QVariantList& A) {
                  TCalcItem* item = CalcItem();
                  if (!item || IsReadOnly(item)) return QVariantList{};
                  if (!A[0].toBool()) {
                      restore(item);
                      return QVariantList{};
                  }
                  // The mark depends on where the value comes from: Modified for a looked-up
                  // value, Overruled for a calculated one. The other mark is cleared first so that
                  // the two don't stand together. IsOverwritten reads the first and
                  // IsCalculatedOverwritten the second. An item already in the user state keeps
                  // its marks.
                  if (item->GetInputState() == isDataBase) {
                      item->SetOverruled(false);
                      item->SetModified(true);
                  }
                  if (item->GetInputState() == isCalculated) {
                      item->SetModified(false);
                      item->SetOverruled(true);
                  }
                  return QVariantList{};
              });
    AddMember(QStringLiteral("MsgType"), QString(),
              [this](const QVariantList&) { return QVariantList{MsgType()}; });
    AddMember(QStringLiteral("MessageID"), QString(), [this](const QVariantList&) {
        TCalcItem* item = CalcItem();
        int32_t id = -1;
        if (!item || !item->CalcModule()) return QVariantList{id};
        const TCalcMessageContainer* messages = item->CalcModule()->GetCalcMessages();
        if (!messages) return QVariantList{id};
        // Messages are matched by the item's name, and the loop runs to the end, so the last match
        // wins: with messages 12 and 40 for the same item the answer is 40. Without a match it
        // stays -1.
        for (int32_t i = 0; i < messages->GetMessageCount(); ++i) {
            const TCalcMessage* message = messages->GetMessageItem(i);
            if (message && message->GetCalcItem() && message->GetCalcItem()->Name() == item->Name())
                id = message->GetNo();
        }
        return QVariantList{id};
    });
    AddMember(QStringLiteral("MessageClass"), QString(),
              [this](const QVariantList&) { return QVariantList{MessageClass()}; });
    AddMember(QStringLiteral("HasMessage"), QString(),
              [this](const QVariantList&) { return QVariantList{HasMessage()}; });
    AddMember(QStringLiteral("Comment"), QString(),
              [this](const QVariantList&) { return QVariantList{Comment()}; });
    AddMember(QStringLiteral("Note"), QString(),
              [this](const QVariantList&) { return QVariantList{Note()}; });
    AddMember(QStringLiteral("SetNote"), QStringLiteral("s"), [this](const QVariantList& A) {
        TCalcItem* item = CalcItem();
        if (!item) return QVariantList{};
        TStringList notes;
        notes.SetText(A[0].toString());
        item->AssignNotes(notes);
        // Comes after AssignNotes, so that the controls refresh with the new notes in place. A
        // field has no notes here, and the call returns early for it.
        item->RefreshControls(ceFieldChange);
        return QVariantList{};
    });
    // Only the controls of a window that shows the item change; the item's
    // own states stay.
    const auto setControls = [this](const QString& Property, bool Value) {
        // The pair type is what GetAnyConnectedWinControls fills. The name isn't used below, so
        // the controls of a field are entered with an empty one.
        std::vector<std::pair<QString, QObject*>> controls;
        if (TFQAdditionalData* field = FTarget.AddDataParam()) {
            if (const TFQAddDataControlList* list = field->Controls())
                for (int32_t i = 0; i < list->Count(); ++i)
                    controls.emplace_back(QString(), list->Control(i));
        } else {
            Needed(CalcItem()).GetAnyConnectedWinControls(controls);
        }
        for (const auto& [name, control] : controls)
            if (TypUtils::HasProperty(control, Property))
                TypUtils::SetOrdProperty(control, Property, Value ? 1 : 0);
    };
    AddMember(QStringLiteral("SetReadOnly"), QStringLiteral("b"),
              [setControls](const QVariantList& A) {
                  setControls(QStringLiteral("ReadOnly"), A[0].toBool());
                  return QVariantList{};
              });
    AddMember(QStringLiteral("SetEnabled"), QStringLiteral("b"),
              [setControls](const QVariantList& A) {
                  setControls(QStringLiteral("Enabled"), A[0].toBool());
                  return QVariantList{};
              });
    AddMember(QStringLiteral("DetailLevel"), QString(),
              [this](const QVariantList&) { return QVariantList{DetailLevel()}; });
    AddMember(QStringLiteral("SetDetailLevel"), QStringLiteral("i"), [this](const QVariantList& A) {
        CalcItem();
        TFQAdditionalData* field = FTarget.AddDataParam();
        if (!field) return QVariantList{};
        // The reverse of the field branch in DetailLevel: unchecked is low, checked is high and
        // grayed is the default. Other numbers are ignored, and so is the whole call for a
        // calculation item.
        switch (A[0].toInt()) {
        case Tlb::dlLow:
            field->SetPermanentlyVisible(cbUnchecked);
            break;
        case Tlb::dlHigh:
            field->SetPermanentlyVisible(cbChecked);
            break;
        case Tlb::dlDefault:
            field->SetPermanentlyVisible(cbGrayed);
            break;
        default:
            break;
        }
        return QVariantList{};
    });
    AddMember(QStringLiteral("DisplayValue"), QString(), [this](const QVariantList&) {
        const double value = GetValueRule();
        TCalcParameter* p = AsParameter(CalcItem());
        // Without a parameter or an available value there is no quantity to round by, so the
        // number is returned as GetValueRule gave it.
        if (!p || !MathUtil::IsAvail(p->GetValue())) return QVariantList{value};
        // Used when no unit settings were handed over or they are already gone. With 5 digits
        // 1234.567 becomes 1234.6.
        int32_t digits = 5;
        if (TGlobalQuantityParams* params = GlobalQuantityParams(); params && params->GetUnitProp())
            digits = params->GetUnitProp()->SignificantDigits(p->GetCalcQuantity());
        return QVariantList{
            double(MathUtil::RoundSignificant(value, uint8_t(std::clamp(digits, 1, 30))))};
    });
    AddMember(QStringLiteral("DefaultValue"), QString(), [this](const QVariantList&) {
        CalcItem();
        TFQAdditionalData* field = FTarget.AddDataParam();
        const QString value = field && field->WantSaveValue() ? field->GetDataStr() : QString();
        // Wrapped as a D-Bus variant even when empty, so that the answer keeps one type. The text
        // is empty for an item and for a field that doesn't want its value saved.
        return QVariantList{QVariant::fromValue(QDBusVariant(value))};
    });
    AddMember(QStringLiteral("SetDefaultValue"), QStringLiteral("v"), [this](const QVariantList&) {
        CalcItem();
        return QVariantList{};
    });
    AddMember(QStringLiteral("WantDefaultValue"), QString(), [this](const QVariantList&) {
        CalcItem();
        TFQAdditionalData* field = FTarget.AddDataParam();
        return QVariantList{field && field->WantSaveValue()};
    });
    AddMember(QStringLiteral("ODParamType"), QString(), [this](const QVariantList&) {
        TFQAdditionalData* field = FTarget.AddDataParam();
        // For a calculation item the answer is -1, the same as for a field of an unlisted class.
        return QVariantList{field ? FieldKind(field) : -1};
    });
    AddMember(QStringLiteral("SetWantDefaultValue"), QStringLiteral("b"),
              [this](const QVariantList& A) {
                  CalcItem();
                  if (TFQAdditionalData* field = FTarget.AddDataParam())
                      field->SetWantSaveValue(A[0].toBool());
                  return QVariantList{};
              });
    AddMember(QStringLiteral("Formula"), QString(), [this](const QVariantList&) {
        CalcItem();
        return QVariantList{QVariant::fromValue<TAutoObject*>(nullptr)};
    });
}

TParameter::~TParameter() = default;

QString TParameter::Name() const {
    if (TFQAdditionalData* field = FTarget.AddDataParam()) return field->Name();
    TCalcItem* item = CalcItem();
    return item ? item->Name() : QString();
}

// A field whose class carries no long caption gives an empty text, but a target with neither field
// nor item raises the error of Needed. ShortCaption works alike with another field class.
QString TParameter::LongCaption() const {
    if (TFQAdditionalData* field = FTarget.AddDataParam()) {
        const auto* captioned = qobject_cast<TFQAddDataLongCaption*>(field);
        return captioned ? captioned->Caption() : QString();
    }
    return Needed(CalcItem()).GetCaption();
}

QString TParameter::ShortCaption() const {
    if (TFQAdditionalData* field = FTarget.AddDataParam()) {
        const auto* captioned = qobject_cast<TFQAddDataCaptions*>(field);
        return captioned ? captioned->ShortCaption() : QString();
    }
    return Needed(CalcItem()).GetShortCaption();
}

// Fields count as parameters here; their own kind comes from ODParamType. A missing item and an
// item of none of the tested classes also give ptParameter.
int32_t TParameter::ParamType() const {
    if (FTarget.AddDataParam()) return int32_t(Tlb::ptParameter);
    TCalcItem* item = CalcItem();
    int32_t type = Tlb::ptParameter;
    if (!item || AsParameter(item))
        type = Tlb::ptParameter;
    else if (qobject_cast<tCalcString*>(item))
        type = Tlb::ptString;
    else if (AsSwitch(item))
        type = Tlb::ptSwitch;
    else if (qobject_cast<TXCalcListSwitch*>(item))
        type = Tlb::ptListSwitch;
    else if (qobject_cast<TDataMultiSwitch*>(item))
        type = Tlb::ptDataList;
    return type;
}

int32_t TParameter::SwitchState() const {
    try {
        if (TFQAddDataBool* field = AsBoolField(FTarget.AddDataParam()))
            return field->Data() ? 2 : 1;
        TCalcItem* item = CalcItem();
        // The program counts the states from 0 and the client from 1: status 0 is answered as 1,
        // the index with which SwitchStateNames gives the first name. SetSwitchState subtracts the
        // 1 again.
        if (TCustomCalcMultiSwitch* multi = AsMulti(item)) return multi->GetSwitchStatus() + 1;
        if (TCalcSwitch* sw = AsSwitch(item)) return sw->Checked() ? 2 : 1;
    } catch (const Exception&) {
        // Asks for the item once more outside the try, so that a failure of the target itself
        // reaches the client. If just reading the state failed, this call passes and the answer is
        // 0.
        CalcItem(); // a closed calculation still fails
    }
    return 0;
}

QString TParameter::DisplayText() const {
    if (TFQAdditionalData* field = FTarget.AddDataParam()) return field->GetDataStr();
    TCalcItem* item = CalcItem();
    // An item that isn't utilized shows nothing, whatever text it still holds.
    if (!item || !item->GetUtilized()) return QString();
    // A number as the clients write numbers.
    return AsParameter(item) ? ComFormat::ToClient(item->GetDisplayText()) : item->GetDisplayText();
}

// The item is fetched before the try, so a closed calculation raises here, while a failed
// conversion gives 0. Switches answer 2 or 1 as in GetValueRule, and other items that aren't
// parameters give 0. A field has no quantity to convert by, so its plain value is returned.
double TParameter::SIValue() const {
    TCalcItem* item = CalcItem();
    if (!item) return GetValueRule();
    try {
        if (TCalcParameter* p = AsParameter(item))
            return double(TConverter(p).Units.ConvertToSI(GetValueRule()));
        if (TCalcSwitch* sw = AsSwitch(item)) return sw->Checked() ? 2.0 : 1.0;
    } catch (const Exception&) {
    }
    return 0.0;
}

int32_t TParameter::InputState() const {
    if (FTarget.AddDataParam()) return int32_t(Tlb::isUser);
    // The program's number is passed on unchanged, so the program's input states and those in Tlb
    // must keep the same numbers.
    return int32_t(Needed(CalcItem()).GetInputState());
}

int32_t TParameter::DisplayState() const {
    if (FTarget.AddDataParam()) return int32_t(Tlb::dsNormal);
    const tDisplayState state = Needed(CalcItem()).GetDisplayState();
    // States up to dsCutOff go out with their own number, which requires the same order in both
    // enumerations up to there. Later states have no number passed to the client and are answered
    // as normal.
    return state <= dsCutOff ? int32_t(state) : int32_t(Tlb::dsNormal);
}

int32_t TParameter::ValueState() const {
    if (FTarget.AddDataParam()) return int32_t(Tlb::vsNormal);
    TCalcParameter* p = AsParameter(CalcItem());
    const tValueState state = p ? p->GetValueState() : vsNormal;
    // The same rule as in DisplayState, with vsMinusInfinity as the last state passed on. Items
    // that aren't parameters are answered as normal.
    return state <= vsMinusInfinity ? int32_t(state) : int32_t(Tlb::vsNormal);
}

QString TParameter::Message() const {
    TCalcItem* item = CalcItem();
    return item ? item->GetCalcMessage() : QString();
}

// A field counts as assigned even when its text is empty; for an item it depends on GetUtilized.
bool TParameter::Assigned() const {
    if (FTarget.AddDataParam()) return true;
    TCalcItem* item = CalcItem();
    return item && item->GetUtilized();
}

bool TParameter::IsCalculated() const {
    TCalcItem* item = CalcItem();
    return item && item->GetInputState() == isCalculated;
}

bool TParameter::IsLookedUp() const {
    TCalcItem* item = CalcItem();
    return item && item->GetInputState() == isDataBase;
}

bool TParameter::CanBeOverwritten() const {
    TCalcItem* item = CalcItem();
    return item && item->GetCanModify();
}

bool TParameter::IsCalculatedOverwritten() const {
    TCalcItem* item = CalcItem();
    return item && item->GetOverruled() && item->GetCanModify();
}

int32_t TParameter::MsgType() const {
    TCalcItem* item = CalcItem();
    // Without an item the answer is 0, the same number as for cmNoError.
    return item ? MsgTypeNumber(item->GetTroubleType()) : 0;
}

int32_t TParameter::MessageClass() const {
    TCalcItem* item = CalcItem();
    return item ? int32_t(TCOMCalcMessage::MsgToENum(item)) : int32_t(Tlb::msgtypError);
}

bool TParameter::HasMessage() const {
    TCalcItem* item = CalcItem();
    return item && item->GetTroubleMaker();
}

QString TParameter::Comment() const {
    TCalcItem* item = CalcItem();
    return item ? ValueListText(item->GetStringListComments(), QStringLiteral("\r\n")) : QString();
}

QString TParameter::Note() const {
    TCalcItem* item = CalcItem();
    if (!item) return QString();
    QString note = item->GetStringListNotes()->Text();
    // Has to come before the replacement below: it looks for \r and \n, and the client's separator
    // may be something else. "a\r\nb\r\n" becomes "a\r\nb" and then a, separator, b.
    while (note.endsWith(u'\r') || note.endsWith(u'\n'))
        note.chop(1);
    note.replace(QStringLiteral("\r\n"), ComServerState::LineSeparator());
    return note;
}

int32_t TParameter::DetailLevel() const {
    if (TFQAdditionalData* field = FTarget.AddDataParam()) {
        // The visibility of a field has three states, so dlDefault can be answered for it. An item
        // gives invisible or high, and any other level is answered as low.
        const TCheckBoxState visible = field->PermanentlyVisible();
        return visible == cbChecked  ? int32_t(Tlb::dlHigh)
               : visible == cbGrayed ? int32_t(Tlb::dlDefault)
                                     : int32_t(Tlb::dlLow);
    }
    TCalcItem* item = CalcItem();
    if (!item) return int32_t(Tlb::dlLow);
    const TEDetailLevel level = item->GetDetailLevel();
    return level == dlInvisible ? int32_t(Tlb::dlInvisible)
           : level == dlHigh    ? int32_t(Tlb::dlHigh)
                                : int32_t(Tlb::dlLow);
}

void TParameter::SetSwitchState(int32_t Value) {
    if (TFQAdditionalData* field = FTarget.AddDataParam()) {
        // 1 switches off and any other number on, as in the on/off texts. Fields that aren't
        // booleans ignore the call.
        if (TFQAddDataBool* flag = AsBoolField(field)) flag->SetData(Value != 1);
        return;
    }
    TCalcItem* item = CalcItem();
    if (TCustomCalcMultiSwitch* multi = AsMulti(item))
        multi->SetSwitchStatus(Value - 1);
    else if (TCalcSwitch* sw = AsSwitch(item))
        sw->SetValuesParallel(Value != 1 ? cbChecked : cbUnchecked, isUser);
}

QString TParameter::Text() const {
    return TextOf();
}

void TParameter::SetText(const QString& Value) {
    SetTextRule(CalcItem(), Value);
}

double TParameter::Value() const {
    return GetValueRule();
}

void TParameter::SetValue(double Value) {
    SetValueRule(Value);
}

// A field shown nowhere isn't read only. For an item this is true in the disabled state as well,
// so dsReadOnly gives ReadOnly and Enabled both true, while dsDisabled gives true and false.
bool TParameter::ReadOnly() const {
    if (TFQAdditionalData* field = FTarget.AddDataParam()) {
        QObject* control = FirstControl(field);
        return control && TypUtils::HasProperty(control, QStringLiteral("ReadOnly")) &&
               TypUtils::GetOrdProperty(control, QStringLiteral("ReadOnly")) != 0;
    }
    return IsReadOnly(&Needed(CalcItem()));
}

bool TParameter::Enabled() const {
    if (TFQAdditionalData* field = FTarget.AddDataParam()) {
        // Shown nowhere: nothing disables it.
        QObject* control = FirstControl(field);
        return !control || !TypUtils::HasProperty(control, QStringLiteral("Enabled")) ||
               TypUtils::GetOrdProperty(control, QStringLiteral("Enabled")) != 0;
    }
    return Needed(CalcItem()).GetDisplayState() != dsDisabled;
}

bool TParameter::IsOptional() const {
    return FTarget.IsOptionalData();
}

bool TParameter::IsOverwritten() const {
    TCalcItem* item = CalcItem();
    return item && item->GetModified() && item->GetCanModify();
}

TGlobalQuantityParams* TParameter::GlobalQuantityParams() const {
    // Null when nothing was set or the settings object has been destroyed, so callers must test
    // the result. The pointer is kept as a QObject, hence the cast.
    return qobject_cast<TGlobalQuantityParams*>(FGlobalQuantityParams.data());
}

void TParameter::SetGlobalQuantityParams(TGlobalQuantityParams* Value) {
    // Ownership stays with the caller.
    FGlobalQuantityParams = Value;
}

QString TParameter::TextOf() const {
    TCalcItem* item = CalcItem();
    // The item goes before the field. Only a parameter's text is rewritten as the client writes
    // numbers; a string that happens to look like a number stays as it is.
    if (item) return AsParameter(item) ? ComFormat::ToClient(item->GetText()) : item->GetText();
    if (TFQAdditionalData* field = FTarget.AddDataParam()) return field->GetDataStr();
    return QString();
}

// Fields of the boolean and date classes have their own data and are answered first. Other fields
// have no item, so their text is parsed as a number. SetValueRule is the counterpart for writing.
double TParameter::GetValueRule() const {
    TFQAdditionalData* field = FTarget.AddDataParam();
    if (TFQAddDataBool* flag = AsBoolField(field)) return flag->Data() ? 2 : 1;
    // Days since 30 December 1899, the time as the fraction.
    if (auto* date = CompCalcLink::CastKept<TFQAddDataDate>(field)) return date->Data();
    TCalcItem* item = CalcItem();
    if (!item) return double(StrFunc::MyStrToFloat(TextOf(), 0));
    try {
        if (TCalcParameter* p = AsParameter(item)) {
            const Extended value = p->GetValue();
            // A value that isn't available is answered as 0, which the client can't tell from a
            // real zero by the number alone.
            return MathUtil::IsAvail(value) ? double(TConverter(p).Units.ConvertToBasic(value))
                                            : 0.0;
        }
        if (TCalcSwitch* sw = AsSwitch(item)) return sw->Checked() ? 2 : 1;
    } catch (const Exception&) {
    }
    return 0;
}

void TParameter::SetValueRule(double Value) {
    TCalcItem* item = CalcItem();
    if (!item) {
        if (auto* date = qobject_cast<TFQAddDataDate*>(FTarget.AddDataParam()))
            date->SetData(Value);
        else if (FTarget.AddDataParam())
            SetTextRule(nullptr, QString::number(Value, 'g', 15));
        return;
    }
    // Checked before the conversion and also for items that aren't utilized, so a number set on a
    // read only item raises even where SetTextRule would return silently.
    CoClassParameter::CheckWritable(*item);
    if (TCalcParameter* p = AsParameter(item)) {
        // The reverse of ConvertToBasic in GetValueRule. The result belongs to the parameter's
        // current unit, so that unit's number is handed over with it below.
        const Extended basic = TConverter(p).Units.ConvertToUnit(Value);
        p->SetValuesParallel(basic, isUser, p->GetCalcUnitNo(), false);
        return;
    }
    // Switches and lists take the number as text: 2 becomes "2", which SwitchTextIsTrue reads as
    // on. A list accepts it just when it has an entry of that text.
    SetTextRule(item, QString::number(Value, 'g', 15));
}

// A null Item means that the value is a field, or that there is no target at all, in which case
// nothing happens. The special classes are tested one after the other and return, so the last line
// serves parameters, strings and the other items.
void TParameter::SetTextRule(TCalcItem* Item, const QString& Text) {
    if (!Item) {
        TFQAdditionalData* field = FTarget.AddDataParam();
        if (!field) return;
        // Booleans read as switches do: "false" is false here too.
        if (TFQAddDataBool* flag = AsBoolField(field))
            flag->SetData(SwitchTextIsTrue(Text));
        else if (auto* date = qobject_cast<TFQAddDataDate*>(field);
                 date && TFQAddDataDate::IsIsoDate(Text))
            date->SetIsoDate(Text);
        else
            field->SetDataStr(Text);
        return;
    }
    // Comes before the write check, so a text for an item that isn't utilized is dropped without
    // an error, even if the item is read only.
    if (!Item->GetUtilized()) return;
    // The item would ignore the text: say so instead of answering success.
    CoClassParameter::CheckWritable(*Item);
    if (TCalcSwitch* sw = AsSwitch(Item)) {
        sw->SetValuesParallel(SwitchTextIsTrue(Text) ? cbChecked : cbUnchecked, isUser);
        return;
    }
    if (auto* data = qobject_cast<TDataListSwitch*>(Item)) {
        // A text that isn't in the list is dropped without an error and the selection stays.
        if (data->GetValueList()->IndexOf(Text) < 0) return;
        data->RefreshControls(ceValueFieldChange);
        data->SetValuesParallel(Text, isUser);
        return;
    }
    if (auto* list = qobject_cast<TCalcListSwitch*>(Item)) {
        // Compared with the translated entries, the ones that SwitchStateNames gives for a multi
        // switch, whereas the data list above is searched by its own values.
        if (list->GetTranslatedValueList()->IndexOf(Text) < 0) return;
        list->RefreshControls(ceValueFieldChange);
        list->SetValuesParallel(Text, isUser);
        return;
    }
    // A client's number in the program's format, which the item reads.
    Item->SetValuesParallel(AsParameter(Item) ? ComFormat::FromClient(Text) : Text, isUser);
}
