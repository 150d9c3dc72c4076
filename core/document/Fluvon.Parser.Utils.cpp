#include "core/document/Fluvon.Parser.Utils.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"

#include <QMetaProperty>

namespace Fluvon::Parser::Utils {

// clang-format off
constinit const TEnumArray<TEParseMsgKind, TResourceString, pmkEndMissing + 1> C_ParseMsgStr{{{
    {u"rsPmkBlockNesting", u"Block nesting error"},
    {u"rsPmkLoopNesting", u"Loop nesting error"},
    {u"rsPmkDoubleCalcLoop", u"Double calculation loop"},
    {u"rsPmkElseWithoutIf", u"\"Else\" without \"if\""},
    {u"rsPmkEndWithoutBegin", u"\"End\" without \"loop\" or \"if\""},
    {u"rsPmkMissingParams", u"Missing parameters"},
    {u"rsPmkCommentParsing", u"Comment parsing error"},
    {u"rsPmkParamNotFound", u"Parameter not found"},
    {u"rsPmkAddParamNotFound", u"Additional parameter not found"},
    {u"rsPmkParamNotAvail", u"Parameter not available"},
    {u"rsPmkUnitNotFound", u"Unit not found"},
    {u"rsPmkParamPropNotFound", u"Parameter property not found"},
    {u"rsPmkAddParamPropNotFound", u"Additional parameter property not found"},
    {u"rsPmkCannotConvert", u"Cannot convert value"},
    {u"rsPmkNotInCalcLoop", u"Should probably be used in the calculation loop"},
    {u"rsPmkEndMissing", u"\"End\" missing"},
}}};
// clang-format on

namespace {

constinit const TResourceFormat<int32_t, int32_t> rsLineCol{
    {u"rsParsePosLineCol", u"Zeile %d, Spalte %d"}};
constinit const TResourceFormat<int32_t> rsCharPos{{u"rsParsePosCharPos", u"Zeichen %d"}};
constinit const TResourceFormat<int32_t> rsTabSheet{{u"rsParsePosTabSheet", u"Arbeitsblatt %d"}};
constinit const TResourceFormat<QString, QString> rsCellInSheet{
    {u"rsParsePosCellInSheet", u"%s in %s"}};
constinit const TResourceString rsAtPosition{u"rsParseMsgAtPosition", u"at position"};
constinit const TResourceString rsNoProblems{u"rsParseMsgNoProblems",
                                             u"Es sind keine Probleme aufgetreten"};

} // namespace

} // namespace Fluvon::Parser::Utils

using namespace Fluvon::Parser::Utils;

// ---- TParsePos ----

TParsePos::TParsePos() {
    TParsePos::Clear();
}

QString TParsePos::Link() const {
    return QStringLiteral("file|") + FFileName;
}

QString TParsePos::LinkText() const {
    return QString();
}

void TParsePos::Clear() {}

void TParsePos::Assign(const TParsePos& source) {
    FFileName = source.FFileName;
}

bool TParsePos::IsEmpty() const {
    const std::unique_ptr<TParsePos> fresh = CreateOfClass(ClassType());
    if (!fresh) return false;
    const QMetaObject* meta = metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.read(this) != property.read(fresh.get())) return false;
    }
    return true;
}

std::unique_ptr<TParsePos> TParsePos::CreateOfClass(TParsePosClass positionClass) {
    if (!positionClass) return nullptr;
    QObject* object = positionClass->newInstance();
    TParsePos* position = qobject_cast<TParsePos*>(object);
    if (!position) {
        delete object;
        return nullptr;
    }
    return std::unique_ptr<TParsePos>(position);
}

std::unique_ptr<TParsePos> TParsePos::Clone() const {
    std::unique_ptr<TParsePos> copy = CreateOfClass(ClassType());
    if (copy) copy->Assign(*this);
    return copy;
}

// ---- TTxtParsePos ----

TTxtParsePos::TTxtParsePos() {
    TTxtParsePos::Clear();
}

QString TTxtParsePos::Link() const {
    QString link = QStringLiteral("txt|") + FileName();
    if (FLine >= 0 && FCol >= 0)
        link += u'|' + QString::number(FCol) + u'|' + QString::number(FLine);
    else if (FCharPos > 0)
        link += u'|' + QString::number(FCharPos);
    return link;
}

QString TTxtParsePos::LinkText() const {
    if (FLine >= 0 && FCol >= 0) return rsLineCol(FLine, FCol);
    if (FCharPos >= 0) return rsCharPos(FCharPos);
    return QString();
}

void TTxtParsePos::Clear() {
    TParsePos::Clear();
    FLine = -1;
    FCol = -1;
    FCharPos = 0;
}

void TTxtParsePos::Assign(const TParsePos& source) {
    TParsePos::Assign(source);
    if (const auto* text = qobject_cast<const TTxtParsePos*>(&source)) {
        FLine = text->FLine;
        FCol = text->FCol;
        FCharPos = text->FCharPos;
    }
}

// ---- TExcelParsePos ----

TExcelParsePos::TExcelParsePos() {
    TExcelParsePos::Clear();
}

QString TExcelParsePos::CellName() const {
    QString letters;
    for (int32_t column = FColumn; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
    return letters + QString::number(FRow);
}

QString TExcelParsePos::TabSheetCaption() const {
    return FTabSheetName.isEmpty() ? rsTabSheet(FTabIndex) : FTabSheetName;
}

QString TExcelParsePos::Link() const {
    QString link =
        FileName().isEmpty() ? QStringLiteral("excel") : QStringLiteral("excel|") + FileName();
    if (FTabIndex > 0) link += u'|' + QString::number(FTabIndex);
    if (FRow >= 0 && FColumn >= 0)
        link += u'|' + QString::number(FColumn) + u'|' + QString::number(FRow);
    if (FCellPos > 0) link += u'|' + QString::number(FCellPos);
    return link;
}

QString TExcelParsePos::LinkText() const {
    const QString cell = CellName();
    const QString sheet = TabSheetCaption();
    if (cell.isEmpty() || sheet.isEmpty()) return QString();
    return rsCellInSheet(cell, sheet);
}

void TExcelParsePos::Clear() {
    TParsePos::Clear();
    FTabIndex = 0;
    FTabSheetName.clear();
    FColumn = 0;
    FRow = 0;
    FCellPos = 0;
}

void TExcelParsePos::Assign(const TParsePos& source) {
    TParsePos::Assign(source);
    if (const auto* excel = qobject_cast<const TExcelParsePos*>(&source)) {
        FTabIndex = excel->FTabIndex;
        FTabSheetName = excel->FTabSheetName;
        FColumn = excel->FColumn;
        FRow = excel->FRow;
        FCellPos = excel->FCellPos;
    }
}

// ---- TParseMsg ----

TParseMsg::TParseMsg(const TParsePos* position, TEParseMsgClass msgClass, TEParseMsgKind kind,
                     const QString& scope)
    : FKind(kind), FMsgClass(msgClass), FScope(scope) {
    SetPos(position);
}

void TParseMsg::SetPos(const TParsePos* position) {
    if (!position) {
        FPos.reset();
        return;
    }
    if (FPos && FPos->ClassType() == position->ClassType())
        FPos->Assign(*position);
    else
        FPos = position->Clone();
}

QString TParseMsg::AsString() const {
    QString text = C_ParseMsgStr[FKind].Text();
    if (FPos && !FPos->IsEmpty()) text += u' ' + rsAtPosition() + u' ' + FPos->LinkText();
    if (!FScope.isEmpty()) text += QStringLiteral(": ") + FScope;
    return text;
}

QString TParseMsg::AsHtml() const {
    QString html = QStringLiteral("<img src=\"idx:") + QString::number(C_ParseMsgClass[FMsgClass]) +
                   QStringLiteral("\"> ") + C_ParseMsgStr[FKind].Text();
    if (FPos && !FPos->IsEmpty())
        html += u' ' + rsAtPosition() + QStringLiteral(" <a href=\"") + FPos->Link() +
                QStringLiteral("\">") + Rtl::Translate(FPos->LinkText()) + QStringLiteral("</a>");
    if (!FScope.isEmpty()) html += QStringLiteral(": ") + FScope;
    return html;
}

// ---- TExportMsgList ----

TParseMsg* TExportMsgList::Items(int32_t index) const {
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FItems[static_cast<std::size_t>(index)].get();
}

int32_t TExportMsgList::Add(TParseMsg* message) {
    return Add(std::unique_ptr<TParseMsg>(message));
}

int32_t TExportMsgList::Add(std::unique_ptr<TParseMsg> message) {
    FItems.push_back(std::move(message));
    return Count() - 1;
}

void TExportMsgList::Delete(int32_t index) {
    Items(index);
    FItems.erase(FItems.begin() + index);
}

QString TExportMsgList::AsString() const {
    QString text;
    for (const auto& message : FItems)
        text += message->AsString() + QStringLiteral("\r\n");
    return text;
}

QString TExportMsgList::AsHtml(TParseMsgClasses classes) const {
    QString html;
    for (const auto& message : FItems)
        if (classes.Contains(message->MsgClass()))
            html += message->AsHtml() + QStringLiteral("\r\n");
    return html.isEmpty() ? rsNoProblems() : html;
}
