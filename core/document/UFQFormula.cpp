#include "core/document/UFQFormula.h"

#include "base/forms/UCheckComServer.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncTrim.h"
#include "base/units/CalcTypes.h"
#include "core/document/UFQFile.h"
#include "core/windows/UMainOptions.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <algorithm>
#include <atomic>

namespace {

const QString cName = QStringLiteral("Name");
const QString cFormula = QStringLiteral("Formula");
const QString cAllModules = QStringLiteral("AllModules");
const QString cModules = QStringLiteral("Modules");
const QString cGUID = QStringLiteral("GUID");
const QString cTempScope = QStringLiteral("TempScope");
const QString cRoot = QStringLiteral("root");
const QString cDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
const QString cCrLf = QStringLiteral("\r\n");

std::atomic<int32_t> gLockTimeout{5000};

QString NewFormulaName() {
    return BasicDecl::rs_NewFormula();
}

bool IsBlankOrControl(QChar c) {
    return c.unicode() <= u' ';
}

QString TrimBlanksAndControls(const QString& S) {
    return StrFunc::TrimCharSetLR(S, TSysCharSet::Range(0, 32));
}

QString TrimRightBlanksAndControls(const QString& S) {
    qsizetype e = S.size();
    while (e > 0 && IsBlankOrControl(S[e - 1]))
        --e;
    return S.left(e);
}

// Lines end at CR LF, CR or LF.
QStringList SplitLines(const QString& S) {
    QString text = S;
    text.replace(cCrLf, QStringLiteral("\n")).replace(u'\r', u'\n');
    return text.split(u'\n');
}

// The "//" comment of a line cut off; a "//" inside a quoted text ('...' or
// "...") belongs to the text. Quote carries an open quote over line ends.
QString CutComment(const QString& Line, QChar& Quote) {
    for (qsizetype i = 0; i < Line.size(); ++i) {
        const QChar c = Line[i];
        if (Quote != QChar()) {
            if (c == Quote) Quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            Quote = c;
        } else if (c == u'/' && i + 1 < Line.size() && Line[i + 1] == u'/') {
            return Line.left(i);
        }
    }
    return Line;
}

// "-1"/"0" as written; on reading also other numbers and the words.
bool TextToBool(const QString& S) {
    const QString text = S.trimmed();
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (ok) return n != 0;
    return text.compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0;
}

// The child element's text, or nothing when there is no such child.
bool ChildText(const QDomElement& ANode, const QString& AName, QString& AText) {
    const QDomElement child = ANode.firstChildElement(AName);
    if (child.isNull()) return false;
    AText = child.text();
    return true;
}

// An existing child keeps its place and gets the new text.
void SetChildText(QDomElement& ANode, const QString& AName, const QString& AText) {
    QDomElement child = ANode.firstChildElement(AName);
    if (child.isNull()) {
        child = ANode.ownerDocument().createElement(AName);
        ANode.appendChild(child);
    }
    while (!child.firstChild().isNull())
        child.removeChild(child.firstChild());
    if (!AText.isEmpty()) child.appendChild(ANode.ownerDocument().createTextNode(AText));
}

// A carriage return in a text is written as a character reference, so that it
// survives the line-end normalisation of XML readers.
void WriteText(QXmlStreamWriter& AWriter, const QString& AText) {
    const QStringList parts = AText.split(u'\r');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) AWriter.writeEntityReference(QStringLiteral("#13"));
        if (!parts[i].isEmpty()) AWriter.writeCharacters(parts[i]);
    }
}

// An element indented by two blanks per level; an element with child
// elements has each on a line of its own.
void WriteElement(QXmlStreamWriter& AWriter, const QDomElement& AElement, int ALevel) {
    const QString indent(2 * ALevel, u' ');
    AWriter.writeCharacters(indent);
    if (!AElement.hasChildNodes()) {
        AWriter.writeEmptyElement(AElement.tagName());
        AWriter.writeCharacters(cCrLf);
        return;
    }
    AWriter.writeStartElement(AElement.tagName());
    if (AElement.firstChildElement().isNull()) {
        WriteText(AWriter, AElement.text());
    } else {
        AWriter.writeCharacters(cCrLf);
        for (QDomElement child = AElement.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement())
            WriteElement(AWriter, child, ALevel + 1);
        AWriter.writeCharacters(indent);
    }
    AWriter.writeEndElement();
    AWriter.writeCharacters(cCrLf);
}

// The declaration and the document element, every line ended by CR LF.
QString XmlText(const QDomDocument& ADocument) {
    QString text = cDeclaration + cCrLf;
    QXmlStreamWriter writer(&text);
    WriteElement(writer, ADocument.documentElement(), 0);
    return text;
}

QDomDocument ParseXml(const QByteArray& ABytes, const QString& AWhat) {
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(ABytes, &message, &line, &column))
        throw EConvertError(
            QStringLiteral("%1: %2 (%3, %4)")
                .arg(AWhat, message, QString::number(line), QString::number(column)));
    return document;
}

QUuid GUIDFromText(const QString& AText) {
    const QUuid guid = QUuid::fromString(AText.trimmed());
    if (guid.isNull())
        throw EConvertError(QStringLiteral("'%1' ist keine gueltige GUID").arg(AText));
    return guid;
}

TFQFormula* FormulaOf(TObject* AObject) {
    return static_cast<TFQFormula*>(AObject);
}

// Holds the lock file of a formula file while it is written.
class TFormulaFileLock {
public:
    explicit TFormulaFileLock(const QString& AFileName)
        : fHandle(YRKProcs::AcquireFileLock(AFileName + QStringLiteral(".lock"), gLockTimeout)) {
        if (fHandle < 0)
            throw EFCreateError(
                Rtl::Format(Rtl::Translate(QStringLiteral(
                                "Die Formeldatei %s wird gerade von einem anderen Programm "
                                "geschrieben und kann nicht gespeichert werden.")),
                            {AFileName}));
    }
    ~TFormulaFileLock() { YRKProcs::ReleaseFileLock(fHandle); }
    TFormulaFileLock(const TFormulaFileLock&) = delete;
    TFormulaFileLock& operator=(const TFormulaFileLock&) = delete;

private:
    int32_t fHandle;
};

} // namespace

// ---- TFQFormula -------------------------------------------------------------------

TFQFormula::TFQFormula(TFQFormulaList* AOwner, const QString& AName)
    : FList(AOwner), FModules(std::make_unique<TStringList>()), FGUID(QUuid::createUuid()) {
    if (AOwner) {
        const QString name = AName.isEmpty() ? NewFormulaName() : AName;
        FName = AOwner->MakeUnique(this, name);
    }
}

TFQFormula::~TFQFormula() {
    // A formula freed by whoever holds it leaves its list, which would free it again.
    if (FList) {
        const int32_t index = FList->IndexOf(this);
        if (index >= 0) FList->FItems->Delete(index);
    }
}

void TFQFormula::Assign(const TFQFormula* ASource) {
    if (!ASource) return;
    SetName(ASource->Name());
    SetFormula(ASource->Formula());
    SetWantAllModules(ASource->WantAllModules());
    SetModules(ASource->Modules());
}

void TFQFormula::DoChange() {
    if (OnChange) OnChange(this);
}

void TFQFormula::SetName(const QString& Value) {
    // In a list every formula bears a name. A formula outside any list (the
    // formula of an additional data field) may be unnamed: clearing it leaves
    // it as a new one, and an unnamed formula reads back unnamed.
    if (Value == FName && (!Value.isEmpty() || !FList)) return;
    QString name = Value.isEmpty() && FList ? NewFormulaName() : Value;
    if (FList && FList->TempScope() != tsAll) name = FList->MakeUnique(this, name);
    FName = name;
    if (FList) FList->UpdateKey(this);
    DoChange();
}

void TFQFormula::SetFormula(const QString& Value) {
    qsizetype b = 0;
    qsizetype e = Value.size();
    const auto lineBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
    while (b < e && lineBreak(Value[b]))
        ++b;
    while (e > b && lineBreak(Value[e - 1]))
        --e;
    FFormula = Value.mid(b, e - b);
    DoChange();
}

void TFQFormula::SetWantAllModules(bool Value) {
    if (Value == FWantAllModules) return;
    FWantAllModules = Value;
    DoChange();
}

void TFQFormula::SetModules(const TStringList* Value) {
    ImportModules(Value);
    DoChange();
}

QString TFQFormula::ModulesString() const {
    return FModules->ToQStringList().join(u',');
}

void TFQFormula::SplitModules(const QString& Value) {
    FModules->Clear();
    if (Value.isEmpty()) return;
    for (const QString& part : Value.split(u','))
        FModules->Add(TrimBlanksAndControls(part));
}

void TFQFormula::SetModulesString(const QString& Value) {
    SplitModules(Value);
    ValidateModules();
    DoChange();
}

void TFQFormula::SetGUID(const QUuid& Value) {
    if (Value.toString() == FGUID.toString()) return;
    FGUID = Value;
    DoChange();
}

QString TFQFormula::GUIDString() const {
    return FGUID.toString(QUuid::WithBraces).toUpper();
}

void TFQFormula::SetTempScope(TETempScope Value) {
    if (Value == FTempScope) return;
    FTempScope = Value;
    DoChange();
}

void TFQFormula::SetList(TFQFormulaList* Value) {
    if (Value == FList) return;
    FList = Value;
    DoChange();
}

bool TFQFormula::IsEmpty() const {
    return Normalize(FFormula, false).isEmpty();
}

bool TFQFormula::ContainsCRorLF() const {
    return FFormula.contains(u'\r') || FFormula.contains(u'\n');
}

void TFQFormula::ImportModules(const TStringList* AList) {
    // Read first: AList may be the formula's own list.
    const QStringList names = AList ? AList->ToQStringList() : QStringList();
    FModules->Clear();
    FModules->AddStrings(names);
}

void TFQFormula::ImportModules(const QString& AModules) {
    SetModulesString(AModules);
}

void TFQFormula::ValidateModules() {
    for (int i = FModules->Count() - 1; i >= 0; --i)
        if (CalcTypes::CalcKindOfSCMName((*FModules)[i]) == CalcTypes::cNoCalcKind)
            FModules->Delete(i);
    if (FModules->IsEmpty()) FWantAllModules = true;
}

bool TFQFormula::WantModule(const QString& AModuleName) const {
    return FWantAllModules || FModules->IndexOf(AModuleName) >= 0;
}

QString TFQFormula::Normalize(const QString& AText, bool PreserveFormat) {
    if (!PreserveFormat) {
        QString result = AText.toLower();
        result.removeIf(
            [](QChar c) { return c == u'\r' || c == u'\n' || c == u'\t' || c == u' '; });
        return result;
    }
    QString result;
    for (const QString& line : SplitLines(AText))
        result += TrimRightBlanksAndControls(line) + cCrLf;
    return result;
}

bool TFQFormula::IsEqual(const QString& AFormulaStr, bool PreserveFormat) const {
    return Normalize(AFormulaStr, PreserveFormat) == Normalize(FFormula, PreserveFormat);
}

bool TFQFormula::IsEqual(const TFQFormula* AFormula) const {
    return AFormula && FName == AFormula->Name() && IsEqual(AFormula->Formula(), false) &&
           FWantAllModules == AFormula->WantAllModules() &&
           FModules->ToQStringList() == AFormula->Modules()->ToQStringList();
}

QString TFQFormula::FormulaInOneLine() const {
    if (!ContainsCRorLF()) return FFormula;
    QString text = FFormula;
    text.replace(cCrLf, QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    text = StrFunc::TrimStr(text, QStringLiteral("    "));
    return text.left(64) + QStringLiteral("...");
}

QString TFQFormula::FormulaForParsing(const QString& AFormula) {
    QStringList lines;
    QChar quote;
    for (const QString& line : SplitLines(AFormula))
        lines << TrimBlanksAndControls(CutComment(TrimBlanksAndControls(line), quote));
    // A blank between the lines keeps a name at the end of one line apart from
    // a name at the start of the next.
    QString result = lines.join(u' ');
    result.removeIf([](QChar c) { return c == u'\r' || c == u'\n' || c == u'\t'; });
    return result;
}

QString TFQFormula::StrForParsing() const {
    return FormulaForParsing(FFormula);
}

QString TFQFormula::NameForList() const {
    switch (FTempScope) {
    case tsPrivateOnly:
        return FName + QStringLiteral(" (") + BasicDecl::rsPrivat() + u')';
    case tsPublicOnly:
        return FName + QStringLiteral(" (") + BasicDecl::rsOeffentlich() + u')';
    default:
        return FName;
    }
}

void TFQFormula::MoveToList(TFQFormulaList* AList) {
    if (FList && FList->IndexOf(this) >= 0) FList->Delete(this, false);
    SetList(AList);
    if (!AList) return;
    AList->Add(this);
    // An unnamed formula from outside any list gets the name of a new one.
    if (FName.isEmpty()) SetName(QString());
    if (AList->TempScope() != tsAll) {
        SetTempScope(AList->TempScope());
        const QString name = AList->MakeUnique(this, FName);
        if (name != FName) SetName(name);
    }
}

void TFQFormula::LoadFromXml(const QDomElement& ANode, QStringList* AWarnings) {
    QString text;
    SetName(ChildText(ANode, cName, text) ? text : NewFormulaName());
    FFormula = ChildText(ANode, cFormula, text) ? text : QString();
    FWantAllModules = ChildText(ANode, cAllModules, text) && TextToBool(text);
    SplitModules(ChildText(ANode, cModules, text) ? text : QString());
    ValidateModules();
    if (!ChildText(ANode, cGUID, text)) {
        FGUID = QUuid::createUuid();
    } else if (!AWarnings) {
        FGUID = GUIDFromText(text);
    } else {
        const QUuid guid = QUuid::fromString(text.trimmed());
        FGUID = guid.isNull() ? QUuid::createUuid() : guid;
        if (guid.isNull())
            AWarnings->append(Rtl::Format(
                Rtl::Translate(QStringLiteral("%s: ungueltige GUID '%s', neue GUID %s")),
                {FName, text, GUIDString()}));
    }
    if (ChildText(ANode, cTempScope, text)) {
        bool ok = false;
        const int scope = text.trimmed().toInt(&ok);
        if (ok && scope >= tsAll && scope <= tsPublicOnly) FTempScope = TETempScope(scope);
    }
    DoChange();
}

void TFQFormula::SaveToXml(QDomElement& ANode) const {
    SetChildText(ANode, cName, FName);
    SetChildText(ANode, cFormula, FFormula);
    SetChildText(ANode, cAllModules, FWantAllModules ? QStringLiteral("-1") : QStringLiteral("0"));
    SetChildText(ANode, cModules, ModulesString());
    SetChildText(ANode, cGUID, GUIDString());
    SetChildText(ANode, cTempScope, QString::number(int(FTempScope)));
}

void TFQFormula::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    const QString name = AFile->AttributeAsString(ATag, cName, FName);
    const QString formula = AFile->AttributeAsString(ATag, cFormula, FFormula);
    const bool allModules = AFile->AttributeAsBoolean(ATag, cAllModules, FWantAllModules);
    const QString modules = AFile->AttributeAsString(ATag, cModules, ModulesString());
    const QString guid = AFile->AttributeAsString(ATag, cGUID, GUIDString());
    const int64_t scope = AFile->AttributeAsInteger(ATag, cTempScope, FTempScope);
    // Checked before anything changes, so a bad GUID leaves the formula as it was.
    const QUuid newGUID = guid.isEmpty() ? FGUID : GUIDFromText(guid);
    SetName(name);
    FFormula = formula;
    FWantAllModules = allModules;
    SplitModules(modules);
    ValidateModules();
    FGUID = newGUID;
    if (scope >= tsAll && scope <= tsPublicOnly) FTempScope = TETempScope(scope);
    DoChange();
}

void TFQFormula::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) const {
    AFile->AddStrAttr(ATag, cName, FName);
    AFile->AddStrAttr(ATag, cFormula, FFormula);
    AFile->AddBooleanAttr(ATag, cAllModules, FWantAllModules);
    AFile->AddStrAttr(ATag, cModules, ModulesString());
    AFile->AddStrAttr(ATag, cGUID, GUIDString());
    AFile->AddLongIntAttr(ATag, cTempScope, int32_t(FTempScope));
}

QString TFQFormula::XMLStr() const {
    QDomDocument document;
    QDomElement root = document.createElement(cRoot);
    document.appendChild(root);
    SaveToXml(root);
    return XmlText(document);
}

void TFQFormula::SetXMLStr(const QString& Value) {
    const QDomDocument document = ParseXml(Value.toUtf8(), QStringLiteral("XMLStr"));
    LoadFromXml(document.documentElement());
}

// ---- TFQFormulaList ---------------------------------------------------------------

TFQFormulaList::TFQFormulaList(TETempScope ATempScope)
    : FTempScope(ATempScope), FItems(std::make_unique<TStringList>()) {
    Reload();
}

TFQFormulaList::~TFQFormulaList() {
    // The formulas still held stay alive with whoever kept them: they must not
    // point to a list that is gone.
    for (int32_t i = 0; i < Count(); ++i)
        if (Items(i)->FList == this) Items(i)->FList = nullptr;
}

TFQFormula* TFQFormulaList::Add(const QString& AName) {
    auto* formula = new TFQFormula(this, AName);
    formula->SetName(AName);
    formula->SetTempScope(FTempScope);
    FItems->AddObject(formula->Name(), formula);
    return formula;
}

TFQFormula* TFQFormulaList::Add(const QDomElement& ANode, QStringList* AWarnings) {
    QString name;
    ChildText(ANode, cName, name);
    TFQFormula* formula = Add(name);
    formula->LoadFromXml(ANode, AWarnings);
    return formula;
}

int32_t TFQFormulaList::Add(TFQFormula* AFormula) {
    return FItems->AddObject(AFormula->Name(), AFormula);
}

TFQFormula* TFQFormulaList::AddOrChooseFormula(const QString& AFormulaStr) {
    int32_t index = IndexOf(AFormulaStr);
    if (index < 0) index = IndexOfFormulaStr(AFormulaStr);
    return index >= 0 ? Items(index) : Add(AFormulaStr);
}

TFQFormula* TFQFormulaList::FindOrAdd(const TFQFormula* AFormula, bool& IsNewEntry) {
    IsNewEntry = false;
    if (!AFormula || AFormula->IsEmpty()) return nullptr;
    int32_t index = IndexOf(AFormula->GUID());
    if (index < 0) index = IndexOf(AFormula->Name());
    if (index >= 0 && Items(index)->IsEqual(AFormula->Formula(), false)) return Items(index);
    index = IndexOfFormulaStr(AFormula->Formula());
    if (index >= 0) return Items(index);
    IsNewEntry = true;
    TFQFormula* formula = Add(QString());
    formula->Assign(AFormula);
    formula->SetTempScope(tsPrivateOnly);
    Save();
    // Looked up by name, a list over all scopes could answer an older
    // formula of the same name: the caller gets the entry just added.
    return IndexOf(formula) >= 0 ? formula : nullptr;
}

TFQFormula* TFQFormulaList::FindOrAdd(const TFQFormula* AFormula) {
    bool isNewEntry = false;
    return FindOrAdd(AFormula, isNewEntry);
}

void TFQFormulaList::Delete(int32_t AIndex, bool WantFree) {
    TFQFormula* formula = Items(AIndex);
    FItems->Delete(AIndex);
    if (WantFree)
        delete formula;
    else if (formula->FList == this)
        // Handed on: no longer in this list, so neither its names nor its key are ours.
        formula->FList = nullptr;
}

void TFQFormulaList::Delete(const QString& AName) {
    const int32_t index = IndexOf(AName);
    if (index < 0) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    Delete(index, true);
}

void TFQFormulaList::Delete(TFQFormula* AFormula, bool WantFree) {
    const int32_t index = IndexOf(AFormula);
    if (index < 0) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    Delete(index, WantFree);
}

int32_t TFQFormulaList::IndexOf(const QString& AName) const {
    return FItems->IndexOf(AName);
}

int32_t TFQFormulaList::IndexOf(const TFQFormula* AFormula) const {
    return FItems->IndexOfObject(AFormula);
}

int32_t TFQFormulaList::IndexOf(const QUuid& AGUID) const {
    for (int32_t i = Count() - 1; i >= 0; --i)
        if (Items(i)->GUID() == AGUID) return i;
    return -1;
}

int32_t TFQFormulaList::IndexOfFormulaStr(const QString& AFormulaStr) const {
    for (int32_t i = Count() - 1; i >= 0; --i)
        if (Items(i)->IsEqual(AFormulaStr, false)) return i;
    return -1;
}

void TFQFormulaList::Clear() {
    for (int32_t i = Count() - 1; i >= 0; --i) {
        TFQFormula* formula = Items(i);
        FItems->Delete(i);
        delete formula;
    }
}

void TFQFormulaList::LoadFromFile(const QString& AFileName, bool WantAppend) {
    QFile file(AFileName);
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, file.errorString()));
    const QDomDocument document = ParseXml(file.readAll(), AFileName);
    if (!WantAppend) Clear();
    QStringList warnings;
    for (QDomElement node = document.documentElement().firstChildElement(); !node.isNull();
         node = node.nextSiblingElement())
        Add(node, &warnings);
    if (warnings.isEmpty()) return;
    // Every formula is kept; the replaced GUIDs are written with the next save.
    const QString text =
        Rtl::Format(Rtl::Translate(QStringLiteral(
                        "In der Formeldatei %s wurden ungueltige GUIDs durch neue ersetzt:")),
                    {AFileName}) +
        u'\r' + warnings.join(u'\r');
    qWarning("%s", qUtf8Printable(text));
    if (!UCheckComServer::CheckComServer().IsCOMServer())
        YRKComCtrls::YRKMessageDlg(text, mtWarning, {mbOK}, 0);
}

void TFQFormulaList::SaveToFile(const QString& AFileName, TETempScope ATempScope) {
    CleanList();
    QDomDocument document;
    QDomElement root = document.createElement(QString::fromUtf16(BasicDecl::rs_FormulaList.Source));
    document.appendChild(root);
    for (int32_t i = 0; i < Count(); ++i) {
        const TFQFormula* formula = Items(i);
        if (ATempScope != tsAll && formula->TempScope() != ATempScope) continue;
        QDomElement node =
            document.createElement(QString::fromUtf16(BasicDecl::rs_FormulaObject.Source));
        root.appendChild(node);
        formula->SaveToXml(node);
    }
    const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + XmlText(document).toUtf8();
    if (AFileName.isEmpty())
        throw EFCreateError(QStringLiteral("Cannot create file \"\". No folder for formulas"));

    QDir().mkpath(QFileInfo(AFileName).absolutePath());
    // Public files are shared: one writer at a time, and readers see either the
    // old or the new file, never a part.
    const TFormulaFileLock lock(AFileName);
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EWriteError(
            QStringLiteral("Error writing file \"%1\". %2").arg(AFileName, file.errorString()));
}

void TFQFormulaList::Reload() {
    if (FTempScope == tsAll || FTempScope == tsPrivateOnly)
        LoadFromFile(UFQFormula::FormulaFileName(true), false);
    if (FTempScope == tsAll || FTempScope == tsPublicOnly)
        LoadFromFile(UFQFormula::FormulaFileName(false), true);
}

void TFQFormulaList::Save() {
    if (FTempScope == tsAll || FTempScope == tsPrivateOnly)
        SaveToFile(UFQFormula::FormulaFileName(true), tsPrivateOnly);
    if (FTempScope == tsAll || FTempScope == tsPublicOnly)
        SaveToFile(UFQFormula::FormulaFileName(false), tsPublicOnly);
}

void TFQFormulaList::CleanList() {
    if (UCheckComServer::CheckComServer().IsCOMServer()) return;
    bool asked = false;
    for (int32_t i = Count() - 1; i >= 0; --i) {
        if (!Items(i)->IsEmpty()) continue;
        if (!asked) {
            asked = true;
            if (YRKComCtrls::YRKMessageDlg(BasicDecl::rs_FormulaWantDeleteEmpty(), mtConfirmation,
                                           mbYesNo, 0) != mrYes)
                return;
        }
        Delete(i, true);
    }
}

int32_t TFQFormulaList::CountOfModule(const QString& AModuleClassName) const {
    int32_t count = 0;
    for (int32_t i = 0; i < Count(); ++i)
        if (Items(i)->WantModule(AModuleClassName)) ++count;
    return count;
}

void TFQFormulaList::Sort() {
    FItems->CustomSort([](const TStringList& list, int index1, int index2) {
        return StrFunc::CompareLogical(list[index1], list[index2]);
    });
}

QString TFQFormulaList::MakeUnique(const TFQFormula* AFormula, const QString& AName) const {
    QString name = AName;
    for (;;) {
        const int32_t index = IndexOf(name);
        if (index < 0 || Items(index) == AFormula) return name;
        name = StrFunc::AddToIndex(name, 1, {QStringLiteral(" ["), QStringLiteral("]")});
    }
}

TFQFormula* TFQFormulaList::Items(int32_t AIndex) const {
    return FormulaOf(FItems->Objects(AIndex));
}

void TFQFormulaList::UpdateKey(const TFQFormula* AFormula) {
    const int32_t index = IndexOf(AFormula);
    if (index >= 0) FItems->Put(index, AFormula->Name());
}

// ---- unit routines ----------------------------------------------------------------

namespace UFQFormula {

QString FormulaFileName(bool Private) {
    const QString name = QString::fromUtf16(BasicDecl::rs_FormulaFileName.Source);
    const TMainOptions* options = UMainOptions::MainOptions();
    if (!Private) return options->PublicTemplatePath() + name;
    // Without a private folder there is no private file: never the public one instead.
    const QString folder = options->GetPrivateTemplatePath();
    return folder.isEmpty() ? QString() : folder + name;
}

void SetLockTimeout(int32_t Milliseconds) {
    gLockTimeout = Milliseconds;
}

} // namespace UFQFormula
