// The expression parser over saved calculation files: functions that read the
// item tags, the additional data tags and the stored messages of a file, of a
// source or of a destination file ("SourceCalc." and "DestCalc." in front of
// a function name) as calculation mappings and export templates ask.
#pragma once

#include "core/document/UFQParser.h"
#include "core/document/UParser.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class TFQFile;
class TQorBinaryTag;

// Reads files it does not own and adds nothing to them. Missing tags and
// attributes never raise: they give empty records or records with a message
// and add parser messages.
class TFQExpressionParserFQFile : public TExpressionParser {
public:
    TFQExpressionParserFQFile();

    bool FunctionCall(TValRecList& AStack, int32_t& AIndex) override;

    // A property of an item tag of AFile: "sourceparam" and "destparam" are
    // the tags given, any other name is a path of item names ("A.B"). A tag
    // that does not exist gives an empty record and a warning. CalcUnit names
    // the unit of "valueu".
    TValRec GetParamAttr(TFQFile* AFile, const QString& AParamName, const QString& AParamKind,
                         const QString& AFormat, TQorBinaryTag* ASourceParam,
                         TQorBinaryTag* ADestParam, const QString& CalcUnit);
    // A property of an additional data tag of AFile (name ignoring case); an
    // attribute of another name is read by its stored type.
    TValRec GetAddParamAttr(TFQFile* AFile, const QString& AParamName, const QString& AParamProp,
                            const QString& AFormat);

    // AMessageKind: the ordinal of a tCalcMessageType, -1 for all. The
    // distinct non-empty stored texts, each followed by CR LF.
    static QString CalcMessages(TFQFile* AFile, int32_t AMessageKind);
    static int32_t CalcMessagesCount(TFQFile* AFile, int32_t AMessageKind);
    static bool HasCalcMessage(TFQFile* AFile, int32_t AMessageKind);
    static tCalcMessageType MessageTypeOfStr(const QString& AText) {
        return TFQExpressionParser::MessageTypeOfStr(AText);
    }

    TFQFile* SourceFile() const { return FSourceFile; }
    void SetSourceFile(TFQFile* AValue) { FSourceFile = AValue; }
    TQorBinaryTag* DestParam() const { return FDestParam; }
    void SetDestParam(TQorBinaryTag* AValue) { FDestParam = AValue; }
    TFQFile* DestFile() const { return FDestFile; }
    void SetDestFile(TFQFile* AValue) { FDestFile = AValue; }
    // Kept for hosts; the file functions report the file's own name.
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& AValue) { FFileName = AValue; }
    TQorBinaryTag* SourceParam() const { return FSourceParam; }
    void SetSourceParam(TQorBinaryTag* AValue) { FSourceParam = AValue; }

private:
    // The distinct non-empty texts of the stored messages of that kind.
    static QStringList StoredMessageTexts(TFQFile* AFile, int32_t AMessageKind);

    TFQFile* FSourceFile = nullptr;
    TQorBinaryTag* FDestParam = nullptr;
    TFQFile* FDestFile = nullptr;
    QString FFileName;
    TQorBinaryTag* FSourceParam = nullptr;
    UFQParser::TValueText FValueText;
};
