// Where a finding of a parser lies (a place in a text or in a workbook) and
// how it is reported: parse positions, parser messages and their list, and
// the record of an open condition or loop block of a template.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Classes.h"
#include "base/rtl/ResourceString.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TParsePos;

// The class of a position; new positions of a class come from CreateOfClass.
using TParsePosClass = const QMetaObject*;

// A place somewhere in a file. Construction clears it.
class TParsePos : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)

public:
    Q_INVOKABLE TParsePos();

    // Machine-readable link text: "file|" and the file name.
    virtual QString Link() const;
    // Human-readable place; empty here.
    virtual QString LinkText() const;
    virtual void Clear();
    // Copies the file name and, from a position of the same class, its place.
    virtual void Assign(const TParsePos& source);

    // Every published property equals that of a new position of the same class.
    bool IsEmpty() const;
    TParsePosClass ClassType() const { return metaObject(); }
    // A new position of the class; nullptr for a class that is no position.
    static std::unique_ptr<TParsePos> CreateOfClass(TParsePosClass positionClass);
    // A new position of this one's class holding the same place.
    std::unique_ptr<TParsePos> Clone() const;

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& value) { FFileName = value; }

private:
    QString FFileName;
};

// A place in a text: line and column (cleared -1), or a character position.
class TTxtParsePos : public TParsePos {
    Q_OBJECT
    Q_PROPERTY(int Line READ Line WRITE SetLine)
    Q_PROPERTY(int Col READ Col WRITE SetCol)
    Q_PROPERTY(int CharPos READ CharPos WRITE SetCharPos)

public:
    Q_INVOKABLE TTxtParsePos();

    // "txt|<file>" then "|col|line", or else "|charpos" when that is above 0.
    QString Link() const override;
    // "Zeile %d, Spalte %d", or else "Zeichen %d"; translated.
    QString LinkText() const override;
    void Clear() override;
    void Assign(const TParsePos& source) override;

    int32_t Line() const { return FLine; }
    void SetLine(int32_t value) { FLine = value; }
    int32_t Col() const { return FCol; }
    void SetCol(int32_t value) { FCol = value; }
    int32_t CharPos() const { return FCharPos; }
    void SetCharPos(int32_t value) { FCharPos = value; }

private:
    int32_t FLine = -1;
    int32_t FCol = -1;
    int32_t FCharPos = 0;
};

// A place in a workbook: sheet, cell and the position inside the cell.
class TExcelParsePos : public TParsePos {
    Q_OBJECT
    Q_PROPERTY(int TabIndex READ TabIndex WRITE SetTabIndex)
    Q_PROPERTY(QString TabSheetName READ TabSheetName WRITE SetTabSheetName)
    Q_PROPERTY(int Column READ Column WRITE SetColumn)
    Q_PROPERTY(int Row READ Row WRITE SetRow)
    Q_PROPERTY(int CellPos READ CellPos WRITE SetCellPos)

public:
    Q_INVOKABLE TExcelParsePos();

    // "excel|<file>" (or "excel"), then "|sheet", "|column|row", "|cellpos".
    QString Link() const override;
    // "%s in %s" with cell name and sheet caption; translated.
    QString LinkText() const override;
    void Clear() override;
    void Assign(const TParsePos& source) override;

    // Column letters (1 "A", 27 "AA"; none for 0 or less) and row number.
    QString CellName() const;
    // The sheet name, or "Arbeitsblatt %d" (translated) with the sheet index.
    QString TabSheetCaption() const;

    int32_t TabIndex() const { return FTabIndex; }
    void SetTabIndex(int32_t value) { FTabIndex = value; }
    const QString& TabSheetName() const { return FTabSheetName; }
    void SetTabSheetName(const QString& value) { FTabSheetName = value; }
    int32_t Column() const { return FColumn; }
    void SetColumn(int32_t value) { FColumn = value; }
    int32_t Row() const { return FRow; }
    void SetRow(int32_t value) { FRow = value; }
    int32_t CellPos() const { return FCellPos; }
    void SetCellPos(int32_t value) { FCellPos = value; }

private:
    int32_t FTabIndex = 0;
    QString FTabSheetName;
    int32_t FColumn = 0;
    int32_t FRow = 0;
    int32_t FCellPos = 0;
};

enum TEBlockKind : uint8_t { bkCondition, bkLoop };

// One open condition or loop block of a template and where it was opened.
struct TBlockInfo {
    TEBlockKind AKind = bkCondition;
    std::shared_ptr<TParsePos> Pos;
    bool IsClosed = false;
};

enum TEParseMsgClass : uint8_t { pmcHint, pmcWarning, pmcError };
using TParseMsgClasses = TEnumSet<TEParseMsgClass>;

// clang-format off
enum TEParseMsgKind : uint8_t {
    pmkBlockNesting, pmkLoopNesting, pmkDoubleCalcLoop, pmkElseWithoutIf, pmkEndWithoutBegin,
    pmkMissingParams, pmkCommentParsing, pmkParamNotFound, pmkAddParamNotFound, pmkParamNotAvail,
    pmkUnitNotFound, pmkParamPropNotFound, pmkAddParamPropNotFound, pmkCannotConvert,
    pmkNotInCalcLoop, pmkEndMissing
};
// clang-format on

namespace Fluvon::Parser::Utils {

// Image index of each message class in the shared image list.
inline constexpr TEnumArray<TEParseMsgClass, int32_t, pmcError + 1> C_ParseMsgClass{{9, 8, 6}};
// Text of each message kind; translated when shown.
extern const TEnumArray<TEParseMsgKind, TResourceString, pmkEndMissing + 1> C_ParseMsgStr;

} // namespace Fluvon::Parser::Utils

// One finding: where, what, how grave, and the name or text it is about.
class TParseMsg : public TObject {
public:
    // Keeps its own copy of the position (none for nullptr).
    TParseMsg(const TParsePos* position, TEParseMsgClass msgClass, TEParseMsgKind kind,
              const QString& scope);

    const TParsePos* Pos() const { return FPos.get(); }
    // Reuses the held copy for a position of the same class, else replaces it.
    void SetPos(const TParsePos* position);
    TEParseMsgKind Kind() const { return FKind; }
    TEParseMsgClass MsgClass() const { return FMsgClass; }
    const QString& Scope() const { return FScope; }

    // Kind text, " at position <place>" when placed, ": <scope>" when given.
    QString AsString() const;
    // The same with the class image and the place as a link.
    QString AsHtml() const;

private:
    std::unique_ptr<TParsePos> FPos;
    TEParseMsgKind FKind;
    TEParseMsgClass FMsgClass;
    QString FScope;
};

// The findings in the order of adding; the list owns them.
class TExportMsgList {
public:
    TExportMsgList() = default;
    TExportMsgList(const TExportMsgList&) = delete;
    TExportMsgList& operator=(const TExportMsgList&) = delete;

    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // Raises EListError for an index out of range.
    TParseMsg* Items(int32_t index) const;
    // Takes ownership; returns the index.
    int32_t Add(TParseMsg* message);
    int32_t Add(std::unique_ptr<TParseMsg> message);
    void Delete(int32_t index);
    void Clear() { FItems.clear(); }

    // Each message's AsString followed by CR LF.
    QString AsString() const;
    // AsHtml of the messages of those classes, each followed by CR LF; the
    // translated "Es sind keine Probleme aufgetreten" when there is none.
    QString AsHtml(TParseMsgClasses classes) const;

private:
    std::vector<std::unique_ptr<TParseMsg>> FItems;
};
