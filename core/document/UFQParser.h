// The expression parser over an open calculation document: functions that read
// the values, units, states and messages of its items, the name of its file
// and attributes of a screen control.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Classes.h"
#include "core/document/UParser.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QObject;
class TCalcItem;
class TCalcMessageContainer;
class TDisplayNumFormat;
class TSuperCalcModule;
enum TQuantity : uint8_t;

// What the formula parsers over documents and over calculation files share.
namespace UFQParser {

// Significant digits of display values while no quantity scheme is set.
inline constexpr uint8_t cDefaultSignificantDigits = 5;

// Letter case ignored.
bool SameName(const QString& A, QLatin1StringView B);
// A record whose number, text and truth views were filled independently.
TValRec MixRecord(Extended ANumber, const QString& AText, bool AFlag);
// "Unbekannte Eigenschaft "Name.Prop"." (translated).
QString UnknownPropertyText(const QString& AName, const QString& AProp);
// The texts as lines, each followed by CR LF.
QString MessageLines(const QStringList& ATexts);
// "fullfilename", "filename" and "filepath" (with its trailing separator) of
// AFileName; false for any other function name.
bool FileNameFunction(const QString& AName, const QString& AFileName, TValRec& AResult);
// The base value of a parameter of AQuantity in the unit named AUnit (the
// undefined value when not APresent). A name the quantity does not know gives
// the undefined value with a unit hint about AParamName, and false.
bool ValueInNamedUnit(TQuantity AQuantity, Extended ABaseValue, bool APresent,
                      const QString& AParamName, const QString& AUnit, TValRec& AResult);

// Display texts of parameter values: the default digits and the program's
// exponent step. A parser keeps one: evaluation runs on every keystroke.
class TValueText {
public:
    TValueText();
    ~TValueText();
    TValueText(const TValueText&) = delete;
    TValueText& operator=(const TValueText&) = delete;

    QString Text(Extended AValue);

private:
    std::unique_ptr<TDisplayNumFormat> FFormat;
};

} // namespace UFQParser

// Without a document no document function is handled. Unknown items and
// properties give records with a message and add a parser message; only with
// WantExceptions do param, paramu and addparam raise.
class TFQExpressionParser : public TExpressionParser {
public:
    TFQExpressionParser();
    ~TFQExpressionParser() override;

    bool FunctionCall(TValRecList& AStack, int32_t& AIndex) override;
    void BeforeParse() override;

    // A property of an item of ACM ("CurrentParam" means ACurrentItem when
    // given). CalcUnit names the unit of "value"; a name the quantity does
    // not know gives the undefined value and a unit hint.
    TValRec GetParamAttr(TSuperCalcModule* ACM, const QString& AParamName, TCalcItem* ACurrentItem,
                         const QString& AParamProp, const QString& AFormat, const QString& CalcUnit,
                         bool UseSIValues, bool UseHtml);
    // A property of an additional data field of the document (by name,
    // ignoring case); an empty property is "default".
    TValRec GetAddParamAttr(TSuperCalcModule* ASCM, const QString& AParamName,
                            const QString& AParamProp, const QString& AFormat, bool UseHtml);

    // AMessageKind: the ordinal of a tCalcMessageType, -1 for all messages.
    // Each distinct text once, each followed by CR LF.
    static QString CalcMessages(const TSuperCalcModule* ASCM, int32_t AMessageKind);
    static int32_t CalcMessagesCount(const TSuperCalcModule* ASCM, int32_t AMessageKind);
    static bool HasCalcMessage(const TSuperCalcModule* ASCM, int32_t AMessageKind);
    // cmNoError for a name it does not know.
    static tCalcMessageType MessageTypeOfStr(const QString& AText);

    TCalcItem* CalcItem() const { return FCalcItem; }
    void SetCalcItem(TCalcItem* AValue) { FCalcItem = AValue; }
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& AValue) { FFileName = AValue; }
    TSuperCalcModule* CalcModule() const { return FCalcModule; }
    void SetCalcModule(TSuperCalcModule* AValue) { FCalcModule = AValue; }
    TCalcMessageContainer* CalcMessageContainer() const { return FCalcMessageContainer; }
    void SetCalcMessageContainer(TCalcMessageContainer* AValue) { FCalcMessageContainer = AValue; }
    // Names of the parameters read by "param" during the last evaluation.
    TStringList* UsedParams() const { return FUsedParams.get(); }
    void SetUsedParams(const TStringList* AValue);
    bool UseHtml() const { return FUseHtml; }
    void SetUseHtml(bool AValue) { FUseHtml = AValue; }

private:
    // The display text of an item as the default property and "DisplayText" show it.
    QString DisplayTextOf(const TCalcItem* AItem);

    TCalcItem* FCalcItem = nullptr;
    QString FFileName;
    TSuperCalcModule* FCalcModule = nullptr;
    TCalcMessageContainer* FCalcMessageContainer = nullptr;
    std::unique_ptr<TStringList> FUsedParams;
    bool FUseHtml = true;
    UFQParser::TValueText FValueText;
};
