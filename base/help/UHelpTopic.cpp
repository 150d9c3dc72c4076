/*
 * Keeps a help topic's title, file and external flag, and holds the node tree that arranges
 * topics. The setters store a value only when it differs and then notify the project, if there is
 * one. Relative and page names are derived on demand from the one stored path, which names the
 * real topic file even while the topic is external. Switching the external flag writes or removes
 * a redirect page and swaps the two files in the project. Tree nodes are owned by their parent or
 * the tree; callers get plain pointers.
 */
#include "base/help/UHelpTopic.h"

#include "base/help/HelpFunc.h"
#include "base/help/UHelpProject.h"
#include "base/rtl/Classes.h"
#include "base/text/StrFuncFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace HelpFunc;

namespace {

QString OnDisk(const QString& Name) {
    return StrFunc::FileNameSlash(Name, false);
}

// An empty path stays empty and is not resolved against the source folder.
QString RelToSource(const QString& APath) {
    return APath.isEmpty() ? QString() : HlpInfoClass().RelToSourceDir(OnDisk(APath), true);
}

} // namespace

// An owner that is no THelpProject leaves FHlpProj null; the topic then works without
// notifications or project file entries.
THelpTopic::THelpTopic(QObject* AOwner)
    : QObject(AOwner), FTitle(HelpFunc::rsNeuerEintrag.Text()),
      FHlpProj(qobject_cast<THelpProject*>(AOwner)) {}

void THelpTopic::Changed() {
    if (FHlpProj) FHlpProj->TopicChanged(this);
}

void THelpTopic::SetTitle(const QString& Value) {
    if (Value == FTitle) return;
    FTitle = Value;
    Changed();
}

// Without a project only the flag changes, and no page on disk is written or removed.
void THelpTopic::SetIsExternal(bool Value) {
    if (Value == FIsExternal) return;
    FIsExternal = Value;
    if (!FHlpProj) return;
    Changed();
    if (Value)
        ExcludeFile();
    else
        IncludeFile();
}

QString THelpTopic::GetFN() const {
    return StrFunc::FQExtractFileName(FFileName);
}

// Only the last extension is cut: "a.b.htm" gives "a.b".
QString THelpTopic::GetFNNoExt() const {
    return QFileInfo(GetFN()).completeBaseName();
}

QString THelpTopic::GetPath() const {
    if (FFileName.isEmpty()) return QString();
    return StrFunc::MakeFilePath(QFileInfo(FFileName).path());
}

QString THelpTopic::GetRelFN() const {
    return RelToSource(FFileName);
}

QString THelpTopic::GetRelPath() const {
    return RelToSource(GetPath());
}

QString THelpTopic::GethtmlFN() const {
    return FIsExternal ? HlpInfoClass().HTMLFNExternal(GetFN()) : GetFN();
}

QString THelpTopic::GethtmlFNPath() const {
    return FIsExternal ? HlpInfoClass().HTMLFNExternal(FFileName) : FFileName;
}

QString THelpTopic::GetRelhtmlFN() const {
    return FIsExternal ? HlpInfoClass().HTMLFNExternal(GetRelFN()) : GetRelFN();
}

// The path is rebuilt as source folder plus relative name before the comparison, so another
// spelling that yields the same result does not count as a change.
void THelpTopic::SetFNPath(const QString& Value) {
    const QString path =
        Value.isEmpty() ? QString() : HlpInfoClass().HlpSourceDir(-1) + OnDisk(RelToSource(Value));
    if (path == FFileName) return;
    FFileName = path;
    Changed();
}

void THelpTopic::SetRelFN(const QString& Value) {
    SetFNPath(Value.isEmpty() ? QString() : HlpInfoClass().HlpSourceDir(-1) + OnDisk(Value));
}

void THelpTopic::ExcludeFile() {
    QString file = GetRelFN();
    // The name goes into a quoted JScript string, where a backslash must be doubled: sub\a.htm is
    // written as sub\\a.htm and read back by the script as sub\a.htm.
    file.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    const QStringList lines = {
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<script language=\"JScript\">"),
        QStringLiteral("function parser(fn) {"),
        QStringLiteral("  var X, Y, sl, a, ra, link;"),
        QStringLiteral("  ra = /:/;"),
        QStringLiteral("  a = location.href.search(ra);"),
        QStringLiteral("  if (a == 2)"),
        QStringLiteral("    X = 14;"),
        QStringLiteral("  else"),
        QStringLiteral("    X = 7;"),
        QStringLiteral("  sl = \"\\\\\";"),
        QStringLiteral("  Y = location.href.lastIndexOf(sl) + 1;"),
        QStringLiteral("  link = 'file:///' + location.href.substring(X, Y) + fn;"),
        QStringLiteral("  location.href = link;"),
        QStringLiteral("}"),
        QStringLiteral("parser('") + file + QStringLiteral("')"),
        QStringLiteral("</script>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    const QString redirect = OnDisk(HlpInfoClass().HTMLFNExternal(FFileName));
    QDir().mkpath(QFileInfo(redirect).absolutePath());
    TStringList page(lines);
    page.SaveToFile(redirect, teUTF8);
    if (!FHlpProj) return;
    // AddFile ignores a missing file, so the redirect page has to be on disk by now. Its links are
    // not analysed.
    FHlpProj->AddFile(HlpInfoClass().HTMLFNExternal(GetRelFN()), false);
    FHlpProj->DelFile(GetRelFN());
}

void THelpTopic::IncludeFile() {
    const QString redirect = OnDisk(HlpInfoClass().HTMLFNExternal(FFileName));
    if (QFileInfo::exists(redirect)) QFile::remove(redirect);
    if (FHlpProj) {
        FHlpProj->DelFile(HlpInfoClass().HTMLFNExternal(GetRelFN()));
        // Passing true also brings in what the topic's pages link to.
        FHlpProj->AddFile(GetRelFN(), true);
    }
}

// Sets path and flag directly, without notifying the project. A name holding the marker is turned
// back into the real file: "Extern_a.htm.htm" loses the marker, then its last four characters,
// leaving "a.htm". Otherwise the topic is external only if its file exists, the project does not
// list it and its redirect page exists.
void THelpTopic::CalculateIsExternal() {
    const QString marker = QStringLiteral("Extern_");
    if (GetFN().contains(marker)) {
        QString path = FFileName;
        path.remove(path.lastIndexOf(marker), marker.size());
        path.chop(4);
        FFileName = path;
        FIsExternal = true;
        return;
    }
    const QString rel = GetRelFN();
    FIsExternal = !rel.isEmpty() && QFileInfo::exists(OnDisk(FFileName)) && FHlpProj &&
                  FHlpProj->IndexOfFile(rel) < 0 &&
                  QFileInfo::exists(OnDisk(HlpInfoClass().HTMLFNExternal(FFileName)));
}

// Takes over the project as well, but neither notifies it nor touches files.
void THelpTopic::Assign(const THelpTopic& Source) {
    FHlpProj = Source.FHlpProj;
    FTitle = Source.FTitle;
    FIsExternal = Source.FIsExternal;
    FFileName = Source.FFileName;
}

// ---- The tree model ----

TTopicNode* TTopicNode::AddChild() {
    FNodes.push_back(std::make_unique<TTopicNode>());
    return FNodes.back().get();
}

// Shifts the index of each existing child up by one.
TTopicNode* TTopicNode::AddChildFirst() {
    FNodes.insert(FNodes.begin(), std::make_unique<TTopicNode>());
    return FNodes.front().get();
}

// Finds direct children only; anything else is ignored. The whole subtree is destroyed, so
// pointers into it must not be used afterwards.
void TTopicNode::DelNode(TTopicNode* ANode) {
    const int index = IndexOf(ANode);
    if (index < 0) return;
    FNodes[static_cast<std::size_t>(index)]->Clear();
    FNodes.erase(FNodes.begin() + index);
}

int TTopicNode::IndexOf(const TTopicNode* ANode) const {
    for (std::size_t i = 0; i < FNodes.size(); ++i)
        if (FNodes[i].get() == ANode) return static_cast<int>(i);
    return -1;
}

void TTopicNode::Clear() {
    FNodes.clear();
}

// An index out of range gives nullptr.
TTopicNode* TTopicNode::GetNodes(int Index) const {
    return Index >= 0 && Index < GetCount() ? FNodes[static_cast<std::size_t>(Index)].get()
                                            : nullptr;
}

TTopicNode* TTopicTree::AddNode() {
    FNodes.push_back(std::make_unique<TTopicNode>());
    return FNodes.back().get();
}

int TTopicTree::IndexOf(const TTopicNode* ANode) const {
    for (std::size_t i = 0; i < FNodes.size(); ++i)
        if (FNodes[i].get() == ANode) return static_cast<int>(i);
    return -1;
}

// Removes top-level nodes only; a deeper node has to be deleted through its parent.
void TTopicTree::DelNode(TTopicNode* ANode) {
    const int index = IndexOf(ANode);
    if (index < 0) return;
    FNodes.erase(FNodes.begin() + index);
}

void TTopicTree::Clear() {
    FNodes.clear();
}

TTopicNode* TTopicTree::GetNodes(int Index) const {
    return Index >= 0 && Index < GetCount() ? FNodes[static_cast<std::size_t>(Index)].get()
                                            : nullptr;
}
