#include "core/document/UFQParser.h"

#include "base/controls/Fluvon.Controls.NumFormat.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ResourceString.h"
#include "base/text/StrFuncConvert.h"
#include "base/text/StrFuncHtml.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/FQAddDataTypes.h"
#include "core/framework/FQAdditionalData.h"

#include <QObject>

using namespace MathUtil;

namespace UFQParser {
namespace {

constinit const TResourceFormat<QString> rsUnknownParam{
    {u"rsFQParserUnknownParam", u"Unbekannter Parameter \"%s\"."}};
constinit const TResourceFormat<QString, QString> rsUnknownProperty{
    {u"rsFQParserUnknownProperty", u"Unbekannte Eigenschaft \"%s.%s\"."}};
constinit const TResourceFormat<QString, QString> rsUnknownUnit{
    {u"rsFQParserUnknownUnit", u"Unbekannte Einheit \"%s.%s\"."}};

// Used, enabled, utilized and not hidden by its detail level.
bool IsShown(const TCalcItem* item) {
    return item->GetIsUsed() && item->GetEnabled() && item->GetUtilized() &&
           item->GetDetailLevel() != dlInvisible;
}

bool IsValuePresent(const TCalcItem* item) {
    return IsShown(item) && !item->GetDisplayText().isEmpty() && !item->GetOutDated();
}

Extended SIValueOf(const TCalcParameter* parameter) {
    return CalcUnit::GetSIValue(parameter->GetValue(), 0, parameter->GetCalcQuantity());
}

QString Escaped(const QString& text, bool useHtml) {
    return useHtml ? StrFunc::HTMLReplaceSpecChars(text) : text;
}

QString StateText(const TCalcItem* item) {
    QStringList parts;
    switch (item->GetDisplayState()) {
    case dsDisabled:
        parts.append(BasicDecl::rs_dsDisabled());
        break;
    case dsInvisible:
        parts.append(BasicDecl::rs_dsInvisible());
        break;
    case dsReadOnly:
        parts.append(BasicDecl::rs_dsReadOnly());
        break;
    case dsCutOff:
        parts.append(BasicDecl::rs_dsCutOff());
        break;
    case dsNormal:
        break;
    }
    switch (item->GetInputState()) {
    case isUser:
        parts.append(BasicDecl::rs_isUser());
        break;
    case isDataBase:
        parts.append(BasicDecl::rs_isDataBase());
        break;
    case isCalculated:
        parts.append(BasicDecl::rs_isCalculated());
        break;
    }
    if (const auto* parameter = qobject_cast<const TCalcParameter*>(item)) {
        switch (parameter->GetValueState()) {
        case vsNormal:
            parts.append(BasicDecl::rs_vsNormal());
            break;
        case vsUndefined:
            parts.append(BasicDecl::rs_vsUndefined());
            break;
        case vsFaulty:
            parts.append(BasicDecl::rs_vsFaulty());
            break;
        case vsInfinity:
            parts.append(BasicDecl::rs_vsInfinity());
            break;
        case vsMinusInfinity:
            parts.append(BasicDecl::rs_vsMinusInfinity());
            break;
        case vsOutdated:
            break;
        }
    }
    if (item->GetOverruled()) parts.append(BasicDecl::rs_OverRuled());
    return parts.join(QStringLiteral(", "));
}

} // namespace

bool SameName(const QString& A, QLatin1StringView B) {
    return A.size() == B.size() && A.compare(B, Qt::CaseInsensitive) == 0;
}

TValRec MixRecord(Extended ANumber, const QString& AText, bool AFlag) {
    TValRec result;
    result.FKind = eprkMix;
    result.FValFloat = ANumber;
    result.FValStr = AText;
    result.FValBool = AFlag;
    return result;
}

QString UnknownPropertyText(const QString& AName, const QString& AProp) {
    return rsUnknownProperty(AName, AProp);
}

QString MessageLines(const QStringList& ATexts) {
    QString result;
    for (const QString& text : ATexts)
        result += text + QStringLiteral("\r\n");
    return result;
}

bool FileNameFunction(const QString& AName, const QString& AFileName, TValRec& AResult) {
    if (SameName(AName, QLatin1StringView("fullfilename")))
        AResult = TValRec::CreateStr(AFileName);
    else if (SameName(AName, QLatin1StringView("filename")))
        AResult = TValRec::CreateStr(AFileName.mid(AFileName.lastIndexOf(u'/') + 1));
    else if (SameName(AName, QLatin1StringView("filepath")))
        AResult = TValRec::CreateStr(AFileName.left(AFileName.lastIndexOf(u'/') + 1));
    else
        return false;
    return true;
}

bool ValueInNamedUnit(TQuantity AQuantity, Extended ABaseValue, bool APresent,
                      const QString& AParamName, const QString& AUnit, TValRec& AResult) {
    const int32_t unit = TQuantityArray::UnitByName(AQuantity, AUnit);
    // A name the quantity does not know must not become a unit number.
    if (unit < 0 || unit > 41) {
        AResult = TValRec::CreateNum(NA());
        AResult.SetHintStr(rsUnknownUnit(AParamName, AUnit));
        return false;
    }
    AResult =
        TValRec::CreateNum(APresent ? CalcUnit::GetUnitValue(ABaseValue, unit, AQuantity) : NA());
    return true;
}

TValueText::TValueText() : FFormat(std::make_unique<TDisplayNumFormat>()) {
    TNumFormatUtils::InitDisplayFormat(*FFormat, cDefaultSignificantDigits, BasicDecl::CExpStep);
}

TValueText::~TValueText() = default;

QString TValueText::Text(Extended AValue) {
    // The program's exponent step may change while the parser lives.
    if (FFormat->ExpStep() != BasicDecl::CExpStep)
        TNumFormatUtils::InitDisplayFormat(*FFormat, cDefaultSignificantDigits,
                                           BasicDecl::CExpStep);
    return Fluvon::Controls::NumFormat::FQFormatExt(*FFormat, AValue);
}

} // namespace UFQParser

using namespace UFQParser;

TFQExpressionParser::TFQExpressionParser() : FUsedParams(std::make_unique<TStringList>()) {
    FFuncPraefix.clear();
}

TFQExpressionParser::~TFQExpressionParser() = default;

void TFQExpressionParser::SetUsedParams(const TStringList* AValue) {
    if (AValue)
        FUsedParams->Assign(*AValue);
    else
        FUsedParams->Clear();
}

void TFQExpressionParser::BeforeParse() {
    TExpressionParser::BeforeParse();
    FUsedParams->Clear();
}

QString TFQExpressionParser::DisplayTextOf(const TCalcItem* AItem) {
    const tDisplayState state = AItem->GetDisplayState();
    if (state != dsNormal && state != dsReadOnly) return QString();
    const auto* parameter = qobject_cast<const TCalcParameter*>(AItem);
    if (!parameter || parameter->GetCalcQuantity() == qDateTime) return AItem->GetDisplayText();
    return FValueText.Text(parameter->GetDisplayValue());
}

TValRec TFQExpressionParser::GetParamAttr(TSuperCalcModule* ACM, const QString& AParamName,
                                          TCalcItem* ACurrentItem, const QString& AParamProp,
                                          const QString& AFormat, const QString& CalcUnit,
                                          bool UseSIValues, bool UseHtml) {
    TCalcItem* item = nullptr;
    if (ACurrentItem && SameName(AParamName, QLatin1StringView("CurrentParam")))
        item = ACurrentItem;
    else if (ACM && ACM->HasCalcItem(AParamName))
        item = ACM->CalcItemByName(AParamName);

    const QString& prop = AParamProp;
    if (SameName(prop, QLatin1StringView("Available"))) return TValRec::CreateBool(item != nullptr);

    TValRec result;
    if (!item) {
        result.SetErrorStr(rsUnknownParam(AParamName));
        AddParseMsg(pmkParamNotFound, AParamName);
        return result;
    }

    auto* parameter = qobject_cast<TCalcParameter*>(item);
    const bool present = parameter && IsValuePresent(item);
    auto misfit = [&]() {
        result.SetHintStr(rsUnknownProperty(AParamName, prop));
        result.FValBool = false;
    };

    if (prop.isEmpty() || SameName(prop, QLatin1StringView("Default"))) {
        Extended number = NA();
        if (present) number = UseSIValues ? SIValueOf(parameter) : parameter->GetDisplayValue();
        result = MixRecord(number, DisplayTextOf(item), IsShown(item));
    } else if (SameName(prop, QLatin1StringView("value")) && !UseSIValues) {
        if (!parameter) {
            misfit();
        } else if (!CalcUnit.isEmpty()) {
            if (!ValueInNamedUnit(parameter->GetCalcQuantity(), parameter->GetValue(), present,
                                  AParamName, CalcUnit, result))
                AddParseMsg(pmkUnitNotFound, CalcUnit);
        } else {
            result = TValRec::CreateNum(present ? parameter->GetDisplayValue() : NA());
        }
    } else if (SameName(prop, QLatin1StringView("value")) ||
               SameName(prop, QLatin1StringView("sivalue"))) {
        if (parameter)
            result = TValRec::CreateNum(present ? SIValueOf(parameter) : NA());
        else
            misfit();
    } else if (SameName(prop, QLatin1StringView("displayvalue"))) {
        if (parameter)
            result = TValRec::CreateNum(
                present ? RoundSignificant(parameter->GetDisplayValue(), cDefaultSignificantDigits)
                        : NA());
        else
            misfit();
    } else if (SameName(prop, QLatin1StringView("Full"))) {
        QString display = DisplayTextOf(item);
        if (display.isEmpty()) display = QStringLiteral("-");
        QString text = item->GetHint(ahAuto) + QStringLiteral(": ") + display;
        if (parameter) text += u' ' + Escaped(parameter->GetCalcUnitName(), UseHtml);
        result = TValRec::CreateStr(text);
    } else if (SameName(prop, QLatin1StringView("Name"))) {
        result = TValRec::CreateStr(item->Name());
    } else if (SameName(prop, QLatin1StringView("LongLabel"))) {
        result = TValRec::CreateStr(item->GetCaption());
    } else if (SameName(prop, QLatin1StringView("ShortLabel"))) {
        result = TValRec::CreateStr(item->GetShortCaption());
    } else if (SameName(prop, QLatin1StringView("Label"))) {
        result = TValRec::CreateStr(item->GetHint(ahAuto));
    } else if (SameName(prop, QLatin1StringView("DisplayText"))) {
        result = TValRec::CreateStr(DisplayTextOf(item));
    } else if (SameName(prop, QLatin1StringView("Text"))) {
        result = TValRec::CreateStr(item->GetText());
    } else if (SameName(prop, QLatin1StringView("Note"))) {
        result = TValRec::CreateStr(item->GetStringListNotes()->Text());
    } else if (SameName(prop, QLatin1StringView("Comment"))) {
        result = TValRec::CreateStr(item->GetStringListComments()->Text());
    } else if (SameName(prop, QLatin1StringView("Message"))) {
        result = TValRec::CreateStr(item->GetCalcMessage());
    } else if (SameName(prop, QLatin1StringView("State"))) {
        result = TValRec::CreateStr(StateText(item));
    } else if (SameName(prop, QLatin1StringView("MsgType"))) {
        result = TValRec::CreateNum(MsgToNumber(item->GetTroubleType()));
    } else if (SameName(prop, QLatin1StringView("Checked"))) {
        // No on/off switch class exists yet: every item is no switch, which
        // leaves the record empty.
    } else if (SameName(prop, QLatin1StringView("SwitchStatus")) ||
               SameName(prop, QLatin1StringView("SwitchIndex"))) {
        // No switch classes exist yet: every item is the wrong kind.
        misfit();
    } else if (SameName(prop, QLatin1StringView("Unit"))) {
        if (parameter)
            result = TValRec::CreateStr(Escaped(parameter->GetCalcUnitName(), UseHtml));
        else
            misfit();
    } else if (SameName(prop, QLatin1StringView("SIUnit"))) {
        if (parameter)
            result = TValRec::CreateStr(
                Escaped(TQuantityArray::GetUnitName(parameter->GetCalcQuantity(), 41), UseHtml));
        else
            misfit();
    } else if (SameName(prop, QLatin1StringView("IsUsed"))) {
        result = TValRec::CreateBool(item->GetIsUsed());
    } else if (SameName(prop, QLatin1StringView("Utilized"))) {
        result = TValRec::CreateBool(item->GetUtilized());
    } else if (SameName(prop, QLatin1StringView("Enabled"))) {
        result = TValRec::CreateBool(item->GetEnabled());
    } else if (SameName(prop, QLatin1StringView("DetailLevel"))) {
        result = TValRec::CreateNum(static_cast<int32_t>(item->GetDetailLevel()));
    } else if (SameName(prop, QLatin1StringView("DisplayState"))) {
        result = TValRec::CreateNum(static_cast<int32_t>(item->GetDisplayState()));
    } else if (SameName(prop, QLatin1StringView("InputState"))) {
        result = TValRec::CreateNum(static_cast<int32_t>(item->GetInputState()));
    } else if (SameName(prop, QLatin1StringView("ValueState"))) {
        if (parameter)
            result = TValRec::CreateNum(static_cast<int32_t>(parameter->GetValueState()));
        else
            misfit();
    } else {
        const QString text = rsUnknownProperty(AParamName, prop);
        result.SetErrorStr(text);
        result.FValBool = false;
        AddParseMsg(pmkParamPropNotFound, text);
    }

    if (result.FMessageKind == vmkNone && !AFormat.isEmpty()) {
        if (IsAvail(result.FValFloat))
            result.FormatValStr(AFormat);
        else
            result.FValStr.clear();
    }
    return result;
}

TValRec TFQExpressionParser::GetAddParamAttr(TSuperCalcModule* ASCM, const QString& AParamName,
                                             const QString& AParamProp, const QString& AFormat,
                                             bool UseHtml) {
    TFQAdditionalDatas* list = ASCM ? ASCM->AdditionalDatas() : nullptr;
    const int32_t index = list ? list->FindName(AParamName) : -1;
    TFQAdditionalData* field = index >= 0 ? list->Items(index) : nullptr;
    const QString prop = AParamProp.isEmpty() ? QStringLiteral("default") : AParamProp;
    if (SameName(prop, QLatin1StringView("Available")))
        return TValRec::CreateBool(field != nullptr);

    TValRec result;
    if (!field) {
        result.SetErrorStr(rsUnknownParam(AParamName));
        AddParseMsg(pmkAddParamNotFound, AParamName);
        return result;
    }
    const auto* longCaption = qobject_cast<const TFQAddDataLongCaption*>(field);
    const auto* captions = qobject_cast<const TFQAddDataCaptions*>(field);
    if (SameName(prop, QLatin1StringView("Name"))) {
        result = TValRec::CreateStr(field->Name());
    } else if (auto* parameter = qobject_cast<TFQAddDataParameter*>(field)) {
        // The field's own parameter "A", reached as the current item; it
        // applies the format itself.
        return GetParamAttr(nullptr, QStringLiteral("CurrentParam"), parameter->CalcItem(), prop,
                            AFormat, QString(), false, UseHtml);
    } else if (SameName(prop, QLatin1StringView("LongLabel")) && longCaption) {
        result = TValRec::CreateStr(longCaption->Caption());
    } else if (SameName(prop, QLatin1StringView("ShortLabel")) && captions) {
        result = TValRec::CreateStr(captions->ShortCaption());
    } else if (const auto* mark = qobject_cast<const TFQAddDataBool*>(field);
               mark && SameName(prop, QLatin1StringView("Checked"))) {
        result = TValRec::CreateBool(mark->Data());
    } else if (const auto* number = qobject_cast<const TFQAddDataInt*>(field);
               number && SameName(prop, QLatin1StringView("Value"))) {
        result = TValRec::CreateNum(number->Data());
    } else if (const auto* real = qobject_cast<const TFQAddDataFloat*>(field);
               real && SameName(prop, QLatin1StringView("Value"))) {
        result = TValRec::CreateNum(real->Data());
    } else if (SameName(prop, QLatin1StringView("Text")) ||
               SameName(prop, QLatin1StringView("DisplayText")) ||
               SameName(prop, QLatin1StringView("default"))) {
        const QString text = field->DataStr();
        result = MixRecord(NA(), text, !text.isEmpty());
    } else {
        const QString text = rsUnknownProperty(AParamName, AParamProp);
        result.SetErrorStr(text);
        AddParseMsg(pmkAddParamPropNotFound, text);
    }
    if (result.FMessageKind == vmkNone && !AFormat.isEmpty()) result.FormatValStr(AFormat);
    return result;
}

QString TFQExpressionParser::CalcMessages(const TSuperCalcModule* ASCM, int32_t AMessageKind) {
    const TCalcMessageContainer* container = ASCM ? ASCM->GetCalcMessages() : nullptr;
    if (!container) return QString();
    QStringList texts;
    for (int32_t i = 0; i < container->GetMessageCount(); ++i) {
        const TCalcMessage* message = container->GetMessageItem(i);
        if (!message || (AMessageKind != -1 && message->GetMessageType() != AMessageKind)) continue;
        const QString& text = message->GetMessageText();
        if (!texts.contains(text)) texts.append(text);
    }
    return MessageLines(texts);
}

int32_t TFQExpressionParser::CalcMessagesCount(const TSuperCalcModule* ASCM, int32_t AMessageKind) {
    const TCalcMessageContainer* container = ASCM ? ASCM->GetCalcMessages() : nullptr;
    if (!container) return 0;
    if (AMessageKind == -1) return container->GetMessageCount();
    // Counted here: the per-kind counts of the container are only filled by
    // the message list controls.
    int32_t count = 0;
    for (int32_t i = 0; i < container->GetMessageCount(); ++i) {
        const TCalcMessage* message = container->GetMessageItem(i);
        if (message && message->GetMessageType() == AMessageKind) ++count;
    }
    return count;
}

bool TFQExpressionParser::HasCalcMessage(const TSuperCalcModule* ASCM, int32_t AMessageKind) {
    return CalcMessagesCount(ASCM, AMessageKind) > 0;
}

tCalcMessageType TFQExpressionParser::MessageTypeOfStr(const QString& AText) {
    const QString text = AText.toLower();
    if (text == QLatin1StringView("correct")) return cmCorrect;
    if (text == QLatin1StringView("error") || text == QLatin1StringView("calcerror"))
        return cmCalculationError;
    if (text == QLatin1StringView("outofbounds")) return cmOutOfBounds;
    if (text == QLatin1StringView("hint")) return cmHint;
    if (text == QLatin1StringView("warning")) return cmWarning;
    if (text == QLatin1StringView("fatalwarning")) return cmFatalWarning;
    if (text == QLatin1StringView("missing")) return cmMissingParameter;
    return cmNoError;
}

bool TFQExpressionParser::FunctionCall(TValRecList& AStack, int32_t& AIndex) {
    if (TExpressionParser::FunctionCall(AStack, AIndex)) return true;
    if (!FCalcModule) return false;

    const TValRec& call = AStack[static_cast<std::size_t>(AIndex)];
    const QString name = call.FValStr.section(u'.', 0, 0);
    const int32_t n = call.FParamCount;
    auto arg = [&AStack, AIndex, n](int32_t k) -> const TValRec& {
        return AStack[static_cast<std::size_t>(AIndex - n + k)];
    };
    auto raiseOnError = [this](const TValRec& result) {
        if (FWantExceptions && result.FMessageKind == vmkError)
            throw EFQParserError(result.FMessage);
    };
    // A kind given as a number or as a name.
    auto kindOf = [&]() -> int32_t {
        if (n != 1) return -1;
        const QString& text = arg(0).FValStr;
        if (StrFunc::IsValidInt(text)) return text.trimmed().toInt();
        return MessageTypeOfStr(text);
    };

    TValRec result;
    if (FileNameFunction(name, FFileName, result)) {
        // handled
    } else if (SameName(name, QLatin1StringView("messages"))) {
        // A text that is no number raises here and becomes an error record.
        const int32_t kind = n == 1 ? static_cast<int32_t>(arg(0).GetValInt()) : -1;
        result = TValRec::CreateStr(CalcMessages(FCalcModule, kind));
    } else if (SameName(name, QLatin1StringView("messagecount"))) {
        result = TValRec::CreateNum(CalcMessagesCount(FCalcModule, kindOf()));
    } else if (SameName(name, QLatin1StringView("hasmessages"))) {
        result = TValRec::CreateBool(HasCalcMessage(FCalcModule, kindOf()));
    } else if (SameName(name, QLatin1StringView("param"))) {
        if (n < 1 || n > 3) return false;
        const QString paramName = arg(0).FValStr;
        result = GetParamAttr(
            FCalcModule, paramName, FCalcItem, n >= 2 ? arg(1).FValStr : QStringLiteral("default"),
            n >= 3 ? arg(2).FValStr : QString(), QString(), FUseSIValues, FUseHtml);
        if (!FUsedParams->Contains(paramName) && FCalcModule->HasCalcItem(paramName) &&
            qobject_cast<TCalcParameter*>(FCalcModule->CalcItemByName(paramName)))
            FUsedParams->Add(paramName);
        raiseOnError(result);
    } else if (SameName(name, QLatin1StringView("paramu"))) {
        if (n < 1 || n > 3) return false;
        result = GetParamAttr(FCalcModule, arg(0).FValStr, FCalcItem, QStringLiteral("value"),
                              n >= 3 ? arg(2).FValStr : QString(),
                              n >= 2 ? arg(1).FValStr : QStringLiteral("default"), false, FUseHtml);
        raiseOnError(result);
    } else if (SameName(name, QLatin1StringView("addparam"))) {
        if (n < 1 || n > 3) return false;
        result = GetAddParamAttr(FCalcModule, arg(0).FValStr,
                                 n >= 2 ? arg(1).FValStr : QStringLiteral("default"),
                                 n >= 3 ? arg(2).FValStr : QString(), FUseHtml);
        if (n == 1) raiseOnError(result);
    } else if (SameName(name, QLatin1StringView("hasvalue"))) {
        if (n < 1) return false;
        const QString& itemName = arg(n - 1).FValStr;
        const TCalcItem* item =
            FCalcModule->HasCalcItem(itemName) ? FCalcModule->CalcItemByName(itemName) : nullptr;
        result = TValRec::CreateBool(item && !item->GetText().isEmpty());
    } else if (SameName(name, QLatin1StringView("control"))) {
        if (n != 1) return false;
        result = GetControlAttr(FControl, arg(0).FValStr);
    } else {
        return false;
    }
    StackSubst(AStack, AIndex, std::move(result));
    return true;
}
