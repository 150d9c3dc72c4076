#include "core/document/UFQParserFQFile.h"

#include "base/declarations/MathUtil.h"
#include "base/text/StrFuncHtml.h"
#include "base/units/CalcUnit.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkDecl.h"

#include <QSet>
#include <limits>
#include <map>

using namespace MathUtil;
using namespace UFQParser;

namespace {

template <class... TKinds> bool IsOneOf(TQorBinaryAttribute* AAttr) {
    return ((dynamic_cast<TKinds*>(AAttr) != nullptr) || ...);
}

// The attributes of one item tag as the functions read them.
class TItemTag {
public:
    TItemTag(TFQFile& AFile, TQorBinaryTag* ATag) : FFile(AFile), FTag(ATag) {}

    bool Has(const char* AName) const { return FFile.AttributeByName(FTag, Name(AName)); }
    QString Str(const char* AName) const { return Str(Name(AName)); }
    QString Str(const QString& AName) const { return FFile.AttributeAsString(FTag, AName, {}); }
    int64_t Int(const char* AName, int64_t ADefault) const {
        return FFile.AttributeAsInteger(FTag, Name(AName), ADefault);
    }
    bool Flag(const char* AName) const {
        return FFile.AttributeAsBoolean(FTag, Name(AName), false);
    }
    Extended Float(const char* AName) const {
        return FFile.AttributeAsFloat(FTag, Name(AName), NA());
    }
    // A parameter stores its value as a number; the key a lookup switch
    // stores under the same name is text.
    bool IsParameter() const {
        TQorBinaryAttribute* value = FFile.AttributeByName(FTag, Name("Value"));
        return value && !IsOneOf<TQorBinaryAnsiString, TQorBinaryWideString, TQorBinaryShortString,
                                 TQorBinaryAnsiChar>(value);
    }
    bool IsSwitch() const { return Has("SwitchStatus") && !Has("Text"); }
    bool IsMultiSwitch() const { return Has("SwitchIndex"); }

private:
    static QString Name(const char* AName) { return QString::fromLatin1(AName); }

    TFQFile& FFile;
    TQorBinaryTag* FTag;
};

// A stored number outside the enumeration reads as no quantity.
TQuantity QuantityOf(int64_t AStored) {
    return AStored >= 0 && AStored < static_cast<int64_t>(CalcUnit::cNoQuantity)
               ? static_cast<TQuantity>(AStored)
               : CalcUnit::cNoQuantity;
}

// A stored unit number beyond 32 bits reads as none.
int32_t UnitNoOf(int64_t AStored) {
    return AStored >= std::numeric_limits<int32_t>::min() &&
                   AStored <= std::numeric_limits<int32_t>::max()
               ? static_cast<int32_t>(AStored)
               : -1;
}

tCalcMessageType MessageTypeOf(int64_t AStored) {
    return AStored >= 0 && AStored <= cmNoError ? static_cast<tCalcMessageType>(AStored)
                                                : cmNoError;
}

} // namespace

TFQExpressionParserFQFile::TFQExpressionParserFQFile() {
    FFuncPraefix.clear();
}

TValRec TFQExpressionParserFQFile::GetParamAttr(TFQFile* AFile, const QString& AParamName,
                                                const QString& AParamKind, const QString& AFormat,
                                                TQorBinaryTag* ASourceParam,
                                                TQorBinaryTag* ADestParam,
                                                const QString& CalcUnit) {
    // Without a file there are no attributes to read.
    TQorBinaryTag* tag = nullptr;
    if (AFile) {
        if (AParamName == QLatin1StringView("sourceparam"))
            tag = ASourceParam;
        else if (AParamName == QLatin1StringView("destparam"))
            tag = ADestParam;
        else
            tag = AFile->ItemTagFromPath(AParamName);
    }

    const QString kind = AParamKind.isEmpty() ? QStringLiteral("default") : AParamKind;
    auto is = [&kind](const char* AName) { return SameName(kind, QLatin1StringView(AName)); };
    if (is("Available")) return TValRec::CreateBool(tag != nullptr);

    TValRec result;
    if (!tag) {
        AddParseMsg(pmkParamNotFound, AParamName, pmcWarning);
        return result;
    }

    const TItemTag item(*AFile, tag);
    const bool shown = item.Flag("IsUsed") && item.Flag("Enabled") && item.Flag("Utilized") &&
                       item.Int("DetailLevel", 0) != 0;
    const QString caption = item.Str("Caption");
    const QString shortCaption = item.Str("ShortCaption");
    QString label = caption;
    if (!caption.isEmpty() && !shortCaption.isEmpty()) label += QStringLiteral(" - ");
    label += shortCaption;
    QString display = item.Str("DisplayText");
    const bool hasQuantity = item.Has("CalcQuantity");
    const int64_t storedQuantity = item.Int("CalcQuantity", 0);
    const TQuantity quantity = QuantityOf(storedQuantity);
    const int32_t unitNo = UnitNoOf(item.Int("CalcUnitNo", 0));
    const bool isParameter = item.IsParameter();
    const bool isSwitch = item.IsSwitch();
    const bool isMultiSwitch = item.IsMultiSwitch();

    // The value in its display unit; the undefined value when not present.
    Extended value = 0;
    bool present = false;
    if (isParameter) {
        present = shown && !display.isEmpty() && !item.Flag("OutDated");
        if (present) {
            value = CalcUnit::GetUnitValue(item.Float("Value"), unitNo, quantity);
            if (quantity != qDateTime) display = FValueText.Text(value);
        } else {
            value = NA();
            display.clear();
        }
    }
    auto misfit = [&]() {
        result.SetHintStr(UnknownPropertyText(AParamName, kind));
        result.FValBool = false;
    };

    if (is("default")) {
        Extended number = NA();
        if (isParameter)
            number = value;
        else if (isSwitch)
            number = item.Int("SwitchStatus", 0);
        else if (isMultiSwitch)
            number = item.Int("SwitchIndex", 0);
        result = MixRecord(number, display, shown);
    } else if (is("value") && hasQuantity) {
        if (isParameter)
            result = TValRec::CreateNum(value);
        else
            misfit();
    } else if (is("valueu")) {
        if (!isParameter)
            misfit();
        else if (CalcUnit.isEmpty())
            result = TValRec::CreateNum(value);
        else if (!ValueInNamedUnit(quantity, item.Float("Value"), present, AParamName, CalcUnit,
                                   result))
            AddParseMsg(pmkUnitNotFound, CalcUnit);
    } else if (is("sivalue") && hasQuantity) {
        if (isParameter)
            result = TValRec::CreateNum(
                present ? CalcUnit::GetSIValue(item.Float("Value"), 0, quantity) : NA());
        else
            misfit();
    } else if (is("displayvalue")) {
        if (isParameter)
            result = TValRec::CreateNum(present ? RoundSignificant(value, cDefaultSignificantDigits)
                                                : NA());
        else
            misfit();
    } else if (is("Full")) {
        QString text =
            label + QStringLiteral(": ") + (display.isEmpty() ? QStringLiteral("-") : display);
        if (isParameter)
            text +=
                u' ' + StrFunc::HTMLReplaceSpecChars(TQuantityArray::GetUnitName(quantity, unitNo));
        result = TValRec::CreateStr(text);
    } else if (is("Name")) {
        result = TValRec::CreateStr(item.Str("Name"));
    } else if (is("LongLabel")) {
        result = TValRec::CreateStr(caption);
    } else if (is("ShortLabel")) {
        result = TValRec::CreateStr(shortCaption);
    } else if (is("Label")) {
        result = TValRec::CreateStr(label);
    } else if (is("DisplayText")) {
        result = TValRec::CreateStr(display);
    } else if (is("checked")) {
        // An on/off switch stores its state as its status, a list its choice as its index.
        result = TValRec::CreateBool(isSwitch ? item.Int("SwitchStatus", 0) != 0
                                              : item.Int("SwitchIndex", 0) != 0);
    } else if (is("SwitchIndex")) {
        if (isMultiSwitch)
            result = TValRec::CreateNum(item.Int("SwitchIndex", 0));
        else
            misfit();
    } else if (is("SwitchStatus")) {
        if (isSwitch)
            result = TValRec::CreateNum(item.Int("SwitchStatus", 0));
        else
            misfit();
    } else if (is("unit")) {
        if (isParameter)
            result = TValRec::CreateStr(TQuantityArray::GetUnitName(quantity, unitNo));
        else
            misfit();
    } else if (is("siunit") && hasQuantity) {
        if (isParameter)
            result = TValRec::CreateStr(TQuantityArray::GetUnitName(quantity, 41));
        else
            misfit();
    } else if (is("quantity")) {
        result = TValRec::CreateNum(storedQuantity);
    } else if (is("iscalculated")) {
        result = TValRec::CreateBool(item.Int("InputState", -1) == CompCalcLink::isCalculated);
    } else if (is("isdatabase")) {
        result = TValRec::CreateBool(item.Int("InputState", -1) == CompCalcLink::isDataBase);
    } else if (is("isinput")) {
        result = TValRec::CreateBool(item.Int("InputState", -1) == CompCalcLink::isUser);
    } else if (is("overwritten")) {
        result = TValRec::CreateBool(item.Flag("OverRuled"));
    } else if (is("canbeoverwritten")) {
        result = TValRec::CreateBool(item.Flag("CanBeOverRuled"));
    } else if (is("MsgType")) {
        result = TValRec::CreateNum(MsgToNumber(MessageTypeOf(item.Int("TroubleType", cmNoError))));
    } else if (is("Message")) {
        result = TValRec::CreateStr(item.Str("CalcMessage"));
    } else if (is("note")) {
        result = TValRec::CreateStr(item.Str("NotesList"));
    } else if (is("hasnote")) {
        result = TValRec::CreateBool(!item.Str("NotesList").isEmpty());
    } else if (is("comment")) {
        result = TValRec::CreateStr(item.Str("CommentsList"));
    } else if (is("hascomment")) {
        result = TValRec::CreateBool(!item.Str("CommentsList").isEmpty());
    } else {
        result = TValRec::CreateStr(item.Str(kind));
    }

    if (result.FMessageKind == vmkNone && !AFormat.isEmpty()) result.FormatValStr(AFormat);
    return result;
}

TValRec TFQExpressionParserFQFile::GetAddParamAttr(TFQFile* AFile, const QString& AParamName,
                                                   const QString& AParamProp,
                                                   const QString& AFormat) {
    TQorBinaryTag* tag = AFile ? AFile->AddParameterTag(AParamName) : nullptr;
    const QString prop = AParamProp.isEmpty() ? QStringLiteral("default") : AParamProp;
    auto is = [&prop](const char* AName) { return SameName(prop, QLatin1StringView(AName)); };
    if (is("Available")) return TValRec::CreateBool(tag != nullptr);

    TValRec result;
    if (!tag) {
        result.SetErrorStr(UnknownPropertyText(AParamName, prop));
        AddParseMsg(pmkAddParamNotFound, AParamName);
        return result;
    }
    TFQFile& f = *AFile;
    auto text = [&](const QString& AName) { return f.AttributeAsString(tag, AName, QString()); };
    if (is("Name")) {
        result = TValRec::CreateStr(text(QStringLiteral("Name")));
    } else if (is("LongLabel")) {
        result = TValRec::CreateStr(text(QStringLiteral("Caption")));
    } else if (is("ShortLabel")) {
        result = TValRec::CreateStr(text(QStringLiteral("ShortCaption")));
    } else if (is("Text") || is("DisplayText") || is("default")) {
        result = TValRec::CreateStr(text(QStringLiteral("Data")));
    } else if (TQorBinaryAttribute* attr = f.AttributeByName(tag, prop); !attr) {
        const QString message = UnknownPropertyText(AParamName, prop);
        result.SetErrorStr(message);
        AddParseMsg(pmkAddParamPropNotFound, message);
    } else if (IsOneOf<TQorBinaryBoolean>(attr)) {
        result = TValRec::CreateBool(f.AttributeAsBoolean(tag, prop, false));
    } else if (IsOneOf<TQorBinaryByte, TQorBinaryShortint, TQorBinarySmallint, TQorBinaryWord,
                       TQorBinaryLongint, TQorBinaryLongword, TQorBinaryInt64>(attr)) {
        result = TValRec::CreateNum(f.AttributeAsInteger(tag, prop, 0));
    } else if (IsOneOf<TQorBinaryAnsiChar>(attr)) {
        result = TValRec::CreateStr(f.AttributeAsVariant(tag, prop, QString()).toString());
    } else if (IsOneOf<TQorBinaryAnsiString, TQorBinaryShortString, TQorBinaryWideString>(attr)) {
        result = TValRec::CreateStr(text(prop));
    } else if (IsOneOf<TQorBinaryExtended, TQorBinaryReal48, TQorBinarySingle, TQorBinaryDouble>(
                   attr)) {
        result = TValRec::CreateNum(f.AttributeAsFloat(tag, prop, NA()));
    } else if (IsOneOf<TQorBinaryDateTime>(attr)) {
        result = TValRec::CreateDateTime(f.AttributeAsDateTime(tag, prop, 0));
    }
    // Other kinds (blobs, pictures, currency) have no view: the record stays empty.

    if (result.FMessageKind == vmkNone && !AFormat.isEmpty()) result.FormatValStr(AFormat);
    return result;
}

QStringList TFQExpressionParserFQFile::StoredMessageTexts(TFQFile* AFile, int32_t AMessageKind) {
    QStringList texts;
    TQorBinaryTag* messages = AFile ? AFile->ExistingCalcTag(QStringLiteral("Messages")) : nullptr;
    if (!messages) return texts;
    const int64_t count = AFile->AttributeAsInteger(messages, QStringLiteral("MessageCount"), 0);
    // "Message_<i>" for i below the count, the earliest of each name, in the
    // order of i; a damaged count costs no more than the children there are.
    const QString prefix = QStringLiteral("Message_");
    std::map<int64_t, TQorBinaryTag*> byIndex;
    for (int32_t i = 0; i < messages->TagCount(); ++i) {
        TQorBinaryTag* child = messages->Tags(i);
        const QString name = child->TagName();
        if (!name.startsWith(prefix)) continue;
        const QString digits = name.mid(prefix.size());
        bool ok = false;
        const int64_t index = digits.toLongLong(&ok);
        if (ok && index >= 0 && index < count && QString::number(index) == digits)
            byIndex.try_emplace(index, child);
    }
    QSet<QString> taken;
    for (const auto& [index, child] : byIndex) {
        if (AMessageKind != -1 &&
            AFile->AttributeAsInteger(child, QStringLiteral("MessageType"), -1) != AMessageKind)
            continue;
        const QString text = AFile->AttributeAsString(child, QStringLiteral("MessageText"), {});
        if (text.isEmpty() || taken.contains(text)) continue;
        taken.insert(text);
        texts.append(text);
    }
    return texts;
}

QString TFQExpressionParserFQFile::CalcMessages(TFQFile* AFile, int32_t AMessageKind) {
    return MessageLines(StoredMessageTexts(AFile, AMessageKind));
}

int32_t TFQExpressionParserFQFile::CalcMessagesCount(TFQFile* AFile, int32_t AMessageKind) {
    return static_cast<int32_t>(StoredMessageTexts(AFile, AMessageKind).size());
}

bool TFQExpressionParserFQFile::HasCalcMessage(TFQFile* AFile, int32_t AMessageKind) {
    return CalcMessagesCount(AFile, AMessageKind) > 0;
}

bool TFQExpressionParserFQFile::FunctionCall(TValRecList& AStack, int32_t& AIndex) {
    if (TExpressionParser::FunctionCall(AStack, AIndex)) return true;

    const TValRec& call = AStack[static_cast<std::size_t>(AIndex)];
    const QStringList parts = call.FValStr.split(u'.');
    QString name = parts.value(0);
    TFQFile* file = FSourceFile;
    const bool dest = SameName(name, QLatin1StringView("destcalc"));
    if (dest || SameName(name, QLatin1StringView("sourcecalc"))) {
        // A file chosen without a function name is no function.
        name = parts.value(1);
        if (name.isEmpty()) return false;
        if (dest) file = FDestFile;
    }
    if (!file) file = FSourceFile;
    if (!file) return false;

    const int32_t n = call.FParamCount;
    auto arg = [&AStack, AIndex, n](int32_t k) -> const TValRec& {
        return AStack[static_cast<std::size_t>(AIndex - n + k)];
    };

    TValRec result;
    if (FileNameFunction(name, file->FileName(), result)) {
        // handled
    } else if (SameName(name, QLatin1StringView("messages"))) {
        // A text that is no number raises here and becomes an error record.
        const int32_t kind = n == 1 ? static_cast<int32_t>(arg(0).GetValInt()) : -1;
        result = TValRec::CreateStr(CalcMessages(file, kind));
    } else if (SameName(name, QLatin1StringView("param"))) {
        if (n < 1 || n > 3) return false;
        result =
            GetParamAttr(file, arg(0).FValStr, n >= 2 ? arg(1).FValStr : QStringLiteral("default"),
                         n >= 3 ? arg(2).FValStr : QString(), FSourceParam, FDestParam, QString());
    } else if (SameName(name, QLatin1StringView("paramu"))) {
        if (n != 2) return false;
        result = GetParamAttr(file, arg(0).FValStr, QStringLiteral("valueu"), QString(),
                              FSourceParam, FDestParam, arg(1).FValStr);
    } else if (SameName(name, QLatin1StringView("addparam"))) {
        if (n < 1) return false;
        TQorBinaryTag* tag = file->AddParameterTag(arg(n - 1).FValStr);
        result = TValRec::CreateStr(
            tag ? file->AttributeAsString(tag, QStringLiteral("Data"), QString()) : QString());
    } else if (SameName(name, QLatin1StringView("hasvalue"))) {
        if (n < 1) return false;
        TQorBinaryTag* tag = file->ParameterTag(arg(n - 1).FValStr);
        result = TValRec::CreateBool(
            tag &&
            !file->AttributeAsString(tag, QStringLiteral("Text"), QString()).trimmed().isEmpty());
    } else {
        return false;
    }
    StackSubst(AStack, AIndex, std::move(result));
    return true;
}
