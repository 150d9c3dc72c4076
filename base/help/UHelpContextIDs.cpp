#include "base/help/UHelpContextIDs.h"

#include "base/forms/FSelectOne.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpFilePack.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/IntConvert.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QStringList>
#include <QWidget>
#include <algorithm>

using HelpFunc::CanEditHelp;
using HelpFunc::HlpInfoClass;
using namespace UHelpContextIDs;

namespace {

const QChar cTab = u'\t';
const QString cCcx = QStringLiteral(".ccx");
const QString cOhi = QStringLiteral(".ohi");

int CompareText(const QString& A, const QString& B) {
    return QString::compare(A, B, Qt::CaseInsensitive);
}

QString Field(const QStringList& Fields, qsizetype Index) {
    return Index < Fields.size() ? Fields[Index] : QString();
}

int32_t IntField(const QStringList& Fields, qsizetype Index, int32_t Default) {
    return Rtl::StrToIntDef(Field(Fields, Index), Default);
}

QString ClassNameOf(const QObject* AObject) {
    return AObject ? QString::fromLatin1(AObject->metaObject()->className()) : QString();
}

// The window of a control: the top-level widget that holds it (a window
// holds itself).
QObject* FormOfControl(QObject* AControl) {
    QObject* o = AControl;
    while (o && !o->isWidgetType())
        o = o->parent();
    return o ? static_cast<QWidget*>(o)->window() : nullptr;
}

// The window of a component: its nearest owner that is a window.
QObject* FormOfComponent(QObject* AComponent) {
    for (QObject* o = AComponent ? AComponent->parent() : nullptr; o; o = o->parent())
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) return o;
    return nullptr;
}

QString WithoutLeading(const QString& S, QChar C) {
    qsizetype i = 0;
    while (i < S.size() && S[i] == C)
        ++i;
    return S.mid(i);
}

// The names a control's entries are kept under.
struct TCtrlNames {
    QObject* Control = nullptr;
    QString CtrlName;
    QString FormName;
};

TCtrlNames NamesOf(QObject* AControl) {
    TCtrlNames names;
    names.Control = HlpInfoClass().GetRlvCtrl(AControl);
    if (names.Control) {
        names.CtrlName = names.Control->objectName();
        names.FormName = ClassNameOf(FormOfControl(names.Control));
    }
    return names;
}

// Only while help authoring is enabled and only when the lines differ from
// the file's: a backup first, then the whole file is replaced, so a failed
// write keeps the previous one. Nothing raises.
// Whether the file holds the lines afterwards (written, or already there).
bool SaveLines(const TStringList& ALines, const QString& AFileName) {
    if (AFileName.isEmpty() || !CanEditHelp()) return false;
    const QString fileName = StrFunc::ResolvedFileName(AFileName);
    try {
        if (QFile::exists(fileName)) {
            TStringList current;
            current.LoadFromFile(fileName, teANSI);
            if (current.ToQStringList() == ALines.ToQStringList()) return true;
        } else if (ALines.IsEmpty()) {
            return true;
        }
    } catch (const Exception&) {
        // Unreadable: written anew below.
    }
    THlpInfos::BackupFile(fileName);
    try {
        ALines.SaveToFile(fileName, teANSI);
        return true;
    } catch (const Exception&) {
        // The help editor goes on; the previous file stays as it was.
        return false;
    }
}

// The lines of the file; empty when it is missing or unreadable.
bool LoadLines(const QString& AFileName, TStringList& ALines) {
    const QString fileName = StrFunc::ExistingFileName(AFileName);
    if (fileName.isEmpty()) return false;
    try {
        ALines.LoadFromFile(fileName, teANSI);
        return true;
    } catch (const Exception&) {
        ALines.Clear();
        return false;
    }
}

bool FileThere(const QString& AFileName) {
    return !StrFunc::ExistingFileName(AFileName).isEmpty();
}

QString& HelpIDsFolder() {
    static QString folder;
    return folder;
}

TSelectOneHook& SelectOneHook() {
    static TSelectOneHook hook;
    return hook;
}

} // namespace

// ---------------------------------------------------------------------------
// THelpID

THelpID::THelpID(const QString& ALine) {
    SetLineString(ALine);
}

QString THelpID::Key() const {
    return FormName + u'.' + CtrlName;
}

QString THelpID::LineString() const {
    return Key() + cTab + QString::number(ID) + cTab + QString::number(SwitchIndex) + cTab +
           DepSwitch + cTab + QString::number(DepSwitchIndex);
}

QString THelpID::LineStringNoID() const {
    return Key() + cTab + QString::number(SwitchIndex) + cTab + DepSwitch + cTab +
           QString::number(DepSwitchIndex);
}

void THelpID::SetLineString(const QString& ALine) {
    const QStringList fields = ALine.split(cTab);
    const QString& key = fields[0];
    const qsizetype point = key.indexOf(u'.');
    FormName = point >= 0 ? key.left(point) : QString();
    CtrlName = point >= 0 ? key.mid(point + 1) : key;
    ID = IntField(fields, 1, 0);
    SwitchIndex = IntField(fields, 2, -1);
    DepSwitch = Field(fields, 3);
    DepSwitchIndex = DepSwitch.isEmpty() ? -1 : IntField(fields, 4, -1);
}

// ---------------------------------------------------------------------------
// THelpContextIDs

THelpContextIDs::THelpContextIDs(const QString& AModulename, const QString& APostfix,
                                 bool WantHelpFilePack)
    : FModulename(AModulename),
      FPostfix(APostfix.isEmpty() || APostfix.startsWith(u'_') ? APostfix : u'_' + APostfix),
      FWantRTHelpFiles(WantHelpFilePack) {
    if (FWantRTHelpFiles) {
        LoadFromHelpPack();
        return;
    }
    FccxFileName = ContextFileName(true, true);
    const QString candidates[] = {FccxFileName, ContextFileName(true, false),
                                  ContextFileName(false, true), ContextFileName(false, false)};
    for (const QString& candidate : candidates) {
        if (!FileThere(candidate)) continue;
        LoadFromFile(candidate);
        break;
    }
    // A table read from another module's or the shared file goes to its own
    // file when it is saved, not before.
    FStoredLines = Lines();
}

THelpContextIDs::~THelpContextIDs() {
    // What was changed and not saved; an unchanged table writes nothing.
    if (!FWantRTHelpFiles && Unsaved()) SaveToFile();
}

QStringList THelpContextIDs::Lines() const {
    TStringList lines;
    SaveToStringList(lines);
    return lines.ToQStringList();
}

bool THelpContextIDs::Unsaved() const {
    return Lines() != FStoredLines;
}

QString THelpContextIDs::ContextFileName(bool WithModule, bool WithPostfix) const {
    return HelpIDsBaseName() + (WithModule ? u'_' + FModulename : QString()) +
           (WithPostfix ? FPostfix : QString()) + cCcx;
}

void THelpContextIDs::Assign(const THelpContextIDs& Source) {
    if (&Source == this) return;
    Clear();
    FItems.reserve(Source.FItems.size());
    for (const auto& entry : Source.FItems)
        FItems.push_back(std::make_unique<THelpID>(*entry));
}

THelpID* THelpContextIDs::Items(int32_t Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FItems[static_cast<size_t>(Index)].get();
}

int32_t THelpContextIDs::InsertPosition(const QString& AKey) const {
    const auto it = std::lower_bound(FItems.begin(), FItems.end(), AKey,
                                     [](const std::unique_ptr<THelpID>& e, const QString& key) {
                                         return CompareText(e->Key(), key) < 0;
                                     });
    return static_cast<int32_t>(it - FItems.begin());
}

std::pair<int32_t, int32_t> THelpContextIDs::KeyRange(const QString& AKey) const {
    const int32_t first = InsertPosition(AKey);
    int32_t last = first;
    while (last < Count() && CompareText(FItems[static_cast<size_t>(last)]->Key(), AKey) == 0)
        ++last;
    return {first, last};
}

THelpID* THelpContextIDs::InsertEntry(const QString& AFormName, const QString& ACtrlName) {
    auto entry = std::make_unique<THelpID>();
    entry->FormName = AFormName;
    entry->CtrlName = ACtrlName;
    THelpID* result = entry.get();
    FItems.insert(FItems.begin() + InsertPosition(result->Key()), std::move(entry));
    return result;
}

void THelpContextIDs::DeleteWhere(const std::function<bool(const THelpID&)>& Match) {
    std::erase_if(FItems, [&](const std::unique_ptr<THelpID>& e) { return Match(*e); });
}

void THelpContextIDs::DelIndex(int32_t Index) {
    if (Index >= 0 && Index < Count()) FItems.erase(FItems.begin() + Index);
}

void THelpContextIDs::Clear() {
    FItems.clear();
}

// ---- By control ----

void THelpContextIDs::ControlToList(QObject* AControl, int32_t Id, int32_t ASwitchIndex,
                                    const QString& ADepSwitch, int32_t ADepSwitchIndex) {
    const THlpInfos& infos = HlpInfoClass();
    const TCtrlNames names = NamesOf(AControl);
    if (!names.Control) return;
    if (Id == -1)
        Id = infos.GetCtrlHelpContext(names.Control, ASwitchIndex, ADepSwitch, ADepSwitchIndex);
    const int32_t depIndex = ADepSwitch.isEmpty() ? -1 : ADepSwitchIndex;
    const int32_t index =
        IndexOf(names.CtrlName, names.FormName, ASwitchIndex, ADepSwitch, depIndex);
    if (Id <= 0 && ADepSwitch.isEmpty()) {
        DelIndex(index);
        return;
    }
    infos.SetCtrlHelpContext(names.Control, Id);
    THelpID* entry = index >= 0 ? Items(index) : InsertEntry(names.FormName, names.CtrlName);
    entry->SwitchIndex = ASwitchIndex;
    entry->DepSwitch = ADepSwitch;
    entry->DepSwitchIndex = depIndex;
    entry->ID = Id;
}

void THelpContextIDs::DelControl(QObject* AControl, int32_t ASwitchIndex, const QString& ADepSwitch,
                                 int32_t ADepSwitchIndex, bool DelFromSwitch) {
    const int32_t index = IndexOf(AControl, ASwitchIndex, ADepSwitch, ADepSwitchIndex);
    if (index < 0) return;
    if (ADepSwitch.isEmpty() || DelFromSwitch)
        DelIndex(index);
    else
        Items(index)->ID = 0;
}

int32_t THelpContextIDs::IndexOf(QObject* AControl, int32_t ASwitchIndex, const QString& ADepSwitch,
                                 int32_t ADepSwitchIndex) const {
    const TCtrlNames names = NamesOf(AControl);
    if (!names.Control) return -1;
    return IndexOf(names.CtrlName, names.FormName, ASwitchIndex, ADepSwitch, ADepSwitchIndex);
}

int32_t THelpContextIDs::HlpIndexOf(QObject* AControl, int32_t ASwitchIndex,
                                    const QString& ADepSwitch, int32_t ADepSwitchIndex) const {
    const int32_t index = IndexOf(AControl, ASwitchIndex, ADepSwitch, ADepSwitchIndex);
    return index >= 0 ? Items(index)->ID : 0;
}

bool THelpContextIDs::HlpIndexExists(QObject* AControl, int32_t ASwitchIndex,
                                     const QString& ADepSwitch, int32_t ADepSwitchIndex) const {
    return HlpIndexOf(AControl, ASwitchIndex, ADepSwitch, ADepSwitchIndex) != 0;
}

int32_t THelpContextIDs::NewContextId(QObject* AControl, int32_t MinId) const {
    int32_t candidate =
        AControl ? HlpInfoClass().GetCtrlHelpContext(AControl, -1, QString(), -1) : MinId;
    if (candidate <= 0)
        for (const auto& e : FItems)
            candidate = std::max(candidate, e->ID);
    int32_t result = std::max(MinId, candidate + 1);
    while (IdIsUsed(result))
        ++result;
    return result;
}

// ---- By names ----

int32_t THelpContextIDs::IndexOf(const QString& ACtrlName, const QString& AFormName,
                                 int32_t ASwitchIndex, const QString& ADepSwitch,
                                 int32_t ADepSwitchIndex) const {
    const auto [first, last] = KeyRange(AFormName + u'.' + ACtrlName);
    for (int32_t i = first; i < last; ++i) {
        const THelpID& e = *FItems[static_cast<size_t>(i)];
        if (CompareText(e.FormName, AFormName) != 0 || CompareText(e.CtrlName, ACtrlName) != 0)
            continue;
        if (e.SwitchIndex == ASwitchIndex && e.DepSwitch == ADepSwitch &&
            (ADepSwitch.isEmpty() || e.DepSwitchIndex == ADepSwitchIndex))
            return i;
    }
    return -1;
}

int32_t THelpContextIDs::HlpIndexOf(const QString& ACtrlName, const QString& AFormName,
                                    int32_t ASwitchIndex, const QString& ADepSwitch,
                                    int32_t ADepSwitchIndex) const {
    const int32_t index = IndexOf(ACtrlName, AFormName, ASwitchIndex, ADepSwitch, ADepSwitchIndex);
    return index >= 0 ? Items(index)->ID : 0;
}

// ---- By identifier ----

void THelpContextIDs::IdentOrComponentToList(const QString& Ident, int32_t Id, bool TellProvider) {
    const int32_t index = IndexOf(Ident);
    if (Id <= 0) {
        DelIndex(index);
        return;
    }
    if (TellProvider) HlpInfoClass().SetIdentHelpContext(Ident, Id, FModulename);
    if (index >= 0) {
        Items(index)->ID = Id;
        return;
    }
    const qsizetype point = Ident.indexOf(u'.');
    // In key order like every other entry, so that the searches by name
    // still find the controls' entries.
    THelpID* entry = point >= 0 ? InsertEntry(Ident.left(point), Ident.mid(point + 1))
                                : InsertEntry(QString(), Ident);
    entry->ID = Id;
}

void THelpContextIDs::IdentToList(const QString& Ident, int32_t Id) {
    IdentOrComponentToList(Ident, Id, true);
}

void THelpContextIDs::DelIdent(const QString& Ident) {
    DelIndex(IndexOf(Ident));
}

int32_t THelpContextIDs::IndexOf(const QString& Ident) const {
    const QString bare = WithoutLeading(WithoutLeading(Ident, u'.'), u'T');
    const QString noT = WithoutLeading(Ident, u'T');
    for (int32_t i = 0; i < Count(); ++i) {
        const THelpID& e = *FItems[static_cast<size_t>(i)];
        if (WithoutLeading(e.CtrlName, u'T') == bare ||
            WithoutLeading(e.FormName, u'T') + u'.' + e.CtrlName == noT)
            return i;
    }
    return -1;
}

int32_t THelpContextIDs::HlpIndexOfIdent(const QString& Ident) const {
    const int32_t index = IndexOf(Ident);
    return index >= 0 ? Items(index)->ID : 0;
}

int32_t THelpContextIDs::NewIdentContextId(const QString& /*Ident*/, int32_t MinId) const {
    int32_t result = std::max(MinId, 1 + 1);
    while (IdIsUsed(result))
        ++result;
    return result;
}

void THelpContextIDs::ComponentToList(const QString& Ident, int32_t Id) {
    const bool hasT = Ident.startsWith(u'T') || Ident.startsWith(u't');
    IdentOrComponentToList(hasT ? Ident : u'T' + Ident, Id, false);
}

// ---- By component ----

int32_t THelpContextIDs::IndexOfComponent(QObject* AComponent) const {
    if (!AComponent) return -1;
    const QString key = ClassNameOf(FormOfComponent(AComponent)) + u'.' + AComponent->objectName();
    const auto [first, last] = KeyRange(key);
    for (int32_t i = first; i < last; ++i)
        if (FItems[static_cast<size_t>(i)]->Key() == key) return i;
    return -1;
}

THelpID* THelpContextIDs::AddComponent(QObject* AComponent, int32_t Id) {
    if (!AComponent) return nullptr;
    const int32_t index = IndexOfComponent(AComponent);
    THelpID* entry = index >= 0 ? Items(index)
                                : InsertEntry(ClassNameOf(FormOfComponent(AComponent)),
                                              AComponent->objectName());
    entry->ID = Id;
    return entry;
}

// ---- Queries ----

void THelpContextIDs::DepSwitchesOfCtrl(QObject* AControl, TStringList& AList) const {
    AList.Clear();
    const TCtrlNames names = NamesOf(AControl);
    if (!names.Control) return;
    const auto [first, last] = KeyRange(names.FormName + u'.' + names.CtrlName);
    QStringList found;
    for (int32_t i = first; i < last; ++i) {
        const THelpID& e = *FItems[static_cast<size_t>(i)];
        if (CompareText(e.FormName, names.FormName) != 0 ||
            CompareText(e.CtrlName, names.CtrlName) != 0 || e.DepSwitch.isEmpty() ||
            found.contains(e.DepSwitch))
            continue;
        found.append(e.DepSwitch);
    }
    AList.AddStrings(found);
}

QString THelpContextIDs::DepSwitchesOfCtrl(QObject* AControl) const {
    TStringList list;
    DepSwitchesOfCtrl(AControl, list);
    return list.ToQStringList().join(QStringLiteral(", "));
}

void THelpContextIDs::DepCtrlsOfSwitch(QObject* ASwitch, TStringList& AList) const {
    AList.Clear();
    const TCtrlNames names = NamesOf(ASwitch);
    if (!names.Control || !HlpInfoClass().CtrlIsSwitch(names.Control)) return;
    QStringList found;
    for (const auto& e : FItems)
        if (e->DepSwitch == names.CtrlName && CompareText(e->FormName, names.FormName) == 0 &&
            !found.contains(e->CtrlName, Qt::CaseInsensitive))
            found.append(e->CtrlName);
    AList.AddStrings(found);
}

bool THelpContextIDs::HasDepControls(QObject* ASwitch) const {
    TStringList list;
    DepCtrlsOfSwitch(ASwitch, list);
    return !list.IsEmpty();
}

void THelpContextIDs::HlpIndexesOfForm(const QString& AFormName, QList<int32_t>& AList) const {
    for (const auto& e : FItems)
        if (e->FormName == AFormName) AList.append(e->ID);
}

bool THelpContextIDs::IdIsUsed(int32_t Id) const {
    return std::any_of(FItems.begin(), FItems.end(),
                       [Id](const std::unique_ptr<THelpID>& e) { return e->ID == Id; });
}

void THelpContextIDs::FindCtrlsOfId(int32_t Id, TStringList& AList) const {
    for (const auto& e : FItems)
        if (e->ID == Id) AList.AddObject(e->LineString(), e.get());
}

// ---- Callbacks of the help editor's list ----

bool THelpContextIDs::LEDeleteDoubCtrls(const QString& /*Caption*/, const TStringList& Data) {
    if (Data.IsEmpty()) return true;
    const QString line = Data[0];
    std::vector<THelpID*> doubles;
    for (const auto& e : FItems)
        if (e->LineStringNoID() == line) doubles.push_back(e.get());
    if (doubles.empty()) return true;

    TFormSelectOne form(QApplication::activeWindow());
    form.setWindowTitle(Rtl::Translate(QStringLiteral("Welcher Eintrag soll bleiben?")));
    for (const THelpID* e : doubles)
        form.AddOption(e->LineString());
    form.ListBox()->setCurrentRow(0);
    const TSelectOneHook& hook = SelectOneHook();
    if ((hook ? hook(form) : form.exec()) != QDialog::Accepted) return false;
    // By row, so that one of identical lines stays.
    const int row = form.ListBox()->currentRow();
    if (row < 0 || row >= static_cast<int>(doubles.size())) return false;
    const THelpID* kept = doubles[static_cast<size_t>(row)];
    DeleteWhere([&](const THelpID& e) {
        return &e != kept && std::find(doubles.begin(), doubles.end(), &e) != doubles.end();
    });
    return true;
}

bool THelpContextIDs::LEDeleteID(const QString& /*Caption*/, const TStringList& Data) {
    int32_t id = 0;
    // Text that is no number deletes nothing rather than the entries without ID.
    if (!Data.IsEmpty() && Rtl::TryStrToInt(Data[0].trimmed(), id))
        DeleteWhere([id](const THelpID& e) { return e.ID == id; });
    return true;
}

// ---- Files ----

void THelpContextIDs::LoadFromFile(const QString& AFileName) {
    Clear();
    TStringList lines;
    if (LoadLines(AFileName.isEmpty() ? FccxFileName : AFileName, lines)) LoadFromStringList(lines);
    if (AFileName.isEmpty() || AFileName == FccxFileName) FStoredLines = Lines();
}

void THelpContextIDs::LoadFromStringList(const TStringList& AList) {
    Clear();
    TStringList lines;
    lines.AddStrings(AList.ToQStringList());
    lines.Sort();
    FItems.reserve(static_cast<size_t>(lines.Count()));
    for (int i = 0; i < lines.Count(); ++i)
        if (!lines[i].isEmpty()) FItems.push_back(std::make_unique<THelpID>(lines[i]));
}

void THelpContextIDs::LoadFromHelpPack() {
    Clear();
    try {
        if (const TStringList* lines = UHelpFilePack::RTHelpFiles().CcxOfFile(FModulename))
            LoadFromStringList(*lines);
    } catch (const Exception&) {
        // A damaged pack gives no context help, not a failing window.
    }
}

void THelpContextIDs::SaveToFile(const QString& AFileName) const {
    TStringList lines;
    SaveToStringList(lines);
    const bool own = AFileName.isEmpty() || AFileName == FccxFileName;
    if (SaveLines(lines, own ? FccxFileName : AFileName) && own)
        FStoredLines = lines.ToQStringList();
}

void THelpContextIDs::SaveToStringList(TStringList& AList) const {
    AList.Clear();
    TStringList lines;
    for (const auto& e : FItems)
        lines.Add(e->LineString());
    lines.Sort();
    AList.AddStrings(lines.ToQStringList());
}

void THelpContextIDs::BuildccxFileName() {
    if (FWantRTHelpFiles) {
        LoadFromHelpPack();
        return;
    }
    SaveToFile();
    if (FPostfix.isEmpty() && CanEditHelp()) {
        const QString shared = StrFunc::ExistingFileName(ContextFileName(false, false));
        const QString original = HelpIDsBaseName() + QStringLiteral("_Original") + cCcx;
        if (!shared.isEmpty() && !FileThere(original)) QFile::copy(shared, original);
    }
    const bool ofModule =
        FileThere(ContextFileName(true, true)) || FileThere(ContextFileName(true, false));
    FccxFileName = ContextFileName(ofModule, true);
    if (FileThere(FccxFileName)) {
        LoadFromFile();
    } else {
        LoadFromFile(ContextFileName(ofModule, false));
        SaveToFile();
    }
}

// ---------------------------------------------------------------------------
// TOtherHelpID

TOtherHelpID::TOtherHelpID(const QString& AIdent, int32_t AId) : Ident(AIdent), ID(AId) {}

TOtherHelpID::TOtherHelpID(const QString& ALine) {
    SetLineString(ALine);
}

QString TOtherHelpID::LineString() const {
    return QString::number(Level) + cTab + Ident + cTab + ComponentName + cTab + Caption + cTab +
           QString::number(ID) + cTab + QString::number(ImageIndex);
}

void TOtherHelpID::SetLineString(const QString& ALine) {
    const QStringList fields = ALine.split(cTab);
    Level = IntField(fields, 0, 1);
    Ident = Field(fields, 1);
    ComponentName = Field(fields, 2);
    Caption = Field(fields, 3);
    ID = IntField(fields, 4, 0);
    ImageIndex = IntField(fields, 5, 0);
}

void TOtherHelpID::Assign(const TOtherHelpID& Source) {
    Level = Source.Level;
    Ident = Source.Ident;
    ComponentName = Source.ComponentName;
    Caption = Source.Caption;
    ID = Source.ID;
    ImageIndex = Source.ImageIndex;
}

// ---------------------------------------------------------------------------
// TOtherHelpIDs

TOtherHelpIDs::TOtherHelpIDs(const QString& AModulename)
    : FModulename(AModulename), FohiFileName(HelpIDsBaseName() + u'_' + AModulename + cOhi) {
    if (FileThere(FohiFileName))
        LoadFromFile();
    else
        LoadFromFile(HelpIDsBaseName() + cOhi);
    // Read from the shared file, the table goes to its own when saved.
    FStoredLines = Lines();
}

TOtherHelpIDs::~TOtherHelpIDs() {
    if (Unsaved()) SaveToFile();
}

QStringList TOtherHelpIDs::Lines() const {
    TStringList lines;
    SaveToStringList(lines);
    return lines.ToQStringList();
}

bool TOtherHelpIDs::Unsaved() const {
    return Lines() != FStoredLines;
}

TOtherHelpID* TOtherHelpIDs::GetItems(int32_t Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FItems[static_cast<size_t>(Index)].get();
}

TOtherHelpID* TOtherHelpIDs::AddIdent(const QString& AIdent, int32_t AId) {
    if (const int32_t index = IndexOf(AIdent); index >= 0) {
        FItems[static_cast<size_t>(index)]->ID = AId;
        return FItems[static_cast<size_t>(index)].get();
    }
    const auto it = std::find_if(FItems.begin(), FItems.end(),
                                 [&](const auto& e) { return CompareText(e->Ident, AIdent) >= 0; });
    return FItems.insert(it, std::make_unique<TOtherHelpID>(AIdent, AId))->get();
}

TOtherHelpID* TOtherHelpIDs::Add(const QString& AIdent, int32_t AId) {
    FItems.push_back(std::make_unique<TOtherHelpID>(AIdent, AId));
    return FItems.back().get();
}

void TOtherHelpIDs::DelIdent(const QString& AIdent) {
    if (const int32_t index = IndexOf(AIdent); index >= 0) FItems.erase(FItems.begin() + index);
}

int32_t TOtherHelpIDs::IndexOf(const QString& AIdent) const {
    // The table is in tree order, not sorted: every identifier is searched
    // entry by entry.
    for (int32_t i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)]->Ident == AIdent) return i;
    return -1;
}

bool TOtherHelpIDs::IdIsUsed(int32_t AId) const {
    return std::any_of(FItems.begin(), FItems.end(),
                       [AId](const std::unique_ptr<TOtherHelpID>& e) { return e->ID == AId; });
}

TOtherHelpID* TOtherHelpIDs::ParentOf(const QString& AIdent) const {
    const int32_t index = IndexOf(AIdent);
    if (index < 0) return nullptr;
    TOtherHelpID* entry = FItems[static_cast<size_t>(index)].get();
    for (int32_t i = index - 1; i >= 0; --i)
        if (FItems[static_cast<size_t>(i)]->Level < entry->Level)
            return FItems[static_cast<size_t>(i)].get();
    return entry;
}

void TOtherHelpIDs::Clear() {
    FItems.clear();
}

void TOtherHelpIDs::LoadFromFile(const QString& AFileName) {
    Clear();
    TStringList lines;
    if (LoadLines(AFileName.isEmpty() ? FohiFileName : AFileName, lines)) LoadFromStringList(lines);
    if (AFileName.isEmpty() || AFileName == FohiFileName) FStoredLines = Lines();
}

void TOtherHelpIDs::LoadFromStringList(const TStringList& AList) {
    Clear();
    FItems.reserve(static_cast<size_t>(AList.Count()));
    for (int i = 0; i < AList.Count(); ++i)
        if (!AList[i].isEmpty()) FItems.push_back(std::make_unique<TOtherHelpID>(AList[i]));
}

void TOtherHelpIDs::SaveToFile(const QString& AFileName) const {
    TStringList lines;
    SaveToStringList(lines);
    const bool own = AFileName.isEmpty() || AFileName == FohiFileName;
    if (SaveLines(lines, own ? FohiFileName : AFileName) && own)
        FStoredLines = lines.ToQStringList();
}

void TOtherHelpIDs::SaveToStringList(TStringList& AList) const {
    AList.Clear();
    for (const auto& e : FItems)
        AList.Add(e->LineString());
}

// ---------------------------------------------------------------------------
// Registries

namespace {

struct TRegistries {
    std::vector<std::unique_ptr<THelpContextIDs>> Act;
    std::vector<std::unique_ptr<THelpContextIDs>> Dsg;
    std::vector<std::unique_ptr<TOtherHelpIDs>> Ohi;
};

TRegistries& Registries() {
    // What the tables need to save themselves at unload is made before the
    // registries, so it is still there when they go.
    [[maybe_unused]] static const bool savingReady = (CanEditHelp(), true);
    static TRegistries registries;
    return registries;
}

template <class T, class Make>
T& TableOf(std::vector<std::unique_ptr<T>>& ATables, const QString& AModulename, Make AMake) {
    for (const auto& table : ATables)
        if (CompareText(table->Modulename(), AModulename) == 0) return *table;
    ATables.push_back(AMake());
    return *ATables.back();
}

} // namespace

namespace UHelpContextIDs {

QString MessageStr(int32_t N) {
    return N < 0 ? QStringLiteral("_message") : QStringLiteral("_message_%1").arg(N);
}

QString OtherStr(int32_t N) {
    return N < 0 ? QStringLiteral("_freehelp") : QStringLiteral("_freehelp_%1").arg(N);
}

QString HelpIDsBaseName() {
    QString folder = HelpIDsFolder();
    if (folder.isEmpty() && QCoreApplication::instance()) folder = HelpFunc::HelpFilesFolder();
    return StrFunc::MakeFilePath(folder) + QStringLiteral("fluvon");
}

void SetHelpIDsFolder(const QString& AFolder) {
    HelpIDsFolder() = AFolder;
}

THelpContextIDs& ActHelpContextIDs(const QString& AModulename) {
    return TableOf(Registries().Act, AModulename, [&] {
        return std::make_unique<THelpContextIDs>(AModulename, QString(), !CanEditHelp());
    });
}

THelpContextIDs& DsgHelpContextIDs(const QString& AModulename) {
    return TableOf(Registries().Dsg, AModulename, [&] {
        return std::make_unique<THelpContextIDs>(AModulename, QStringLiteral("_Design"), false);
    });
}

TOtherHelpIDs& OhiOfModule(const QString& AModulename) {
    return TableOf(Registries().Ohi, AModulename,
                   [&] { return std::make_unique<TOtherHelpIDs>(AModulename); });
}

void BuildccxFileName() {
    TRegistries& registries = Registries();
    for (const auto& table : registries.Dsg)
        table->BuildccxFileName();
    for (const auto& table : registries.Act)
        table->BuildccxFileName();
}

int ExecSelectOne(TFormSelectOne& Form) {
    const TSelectOneHook& hook = SelectOneHook();
    return hook ? hook(Form) : Form.exec();
}

TSelectOneHook SetSelectOneHook(TSelectOneHook Hook) {
    TSelectOneHook previous = std::move(SelectOneHook());
    SelectOneHook() = std::move(Hook);
    return previous;
}

} // namespace UHelpContextIDs
