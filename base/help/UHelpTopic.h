// The topics of the help author's table-of-contents tree: a title and a
// page, kept in the compiled help or outside it behind a redirect page; and
// a small tree model of topics.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class THelpProject;

class THelpTopic : public QObject {
    Q_OBJECT

public:
    // A project as owner is told about the topic's changes.
    explicit THelpTopic(QObject* AOwner = nullptr);

    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value);
    bool IsExternal() const { return FIsExternal; }
    // With a project: writes the redirect page (ExcludeFile) or removes it
    // (IncludeFile).
    void SetIsExternal(bool Value);
    THelpProject* HelpProject() const { return FHlpProj; }
    void SetHlpProj(THelpProject* Value) { FHlpProj = Value; }

    // The page: its name, full path, name without extension and folder.
    QString GetFN() const;
    QString GetFNPath() const { return FFileName; }
    QString GetFNNoExt() const;
    QString GetPath() const;
    // Relative to the current language's source folder, with "\\".
    QString GetRelFN() const;
    QString GetRelPath() const;
    // The same of the redirect page when the topic is external.
    QString GethtmlFN() const;
    QString GethtmlFNPath() const;
    QString GetRelhtmlFN() const;
    // Kept as the source folder followed by the path relative to it; empty
    // clears the page.
    void SetFNPath(const QString& Value);
    void SetRelFN(const QString& Value);

    // The redirect page that opens the real page beside the compiled help;
    // the project's files name it instead of the page.
    void ExcludeFile();
    // Removes the redirect page; the project's files name the page again.
    void IncludeFile();
    // External when the page is a redirect page, or when the page is not
    // among the project's files but its redirect page exists.
    void CalculateIsExternal();

    // Copies project, title, external flag and page of another topic.
    void Assign(const THelpTopic& Source);

private:
    void Changed();

    QString FTitle;
    QString FFileName;
    bool FIsExternal = false;
    QPointer<THelpProject> FHlpProj;
};

// A node of the topic tree; it owns its children.
class TTopicNode : public QObject {
    Q_OBJECT

public:
    explicit TTopicNode(QObject* AOwner = nullptr) : QObject(AOwner) {}
    ~TTopicNode() override { Clear(); }

    THelpTopic* Topic() const { return FTopic; }
    void SetTopic(THelpTopic* Value) { FTopic = Value; }
    TTopicNode* AddChild();
    TTopicNode* AddChildFirst();
    // Ignored for a node that is no child.
    void DelNode(TTopicNode* ANode);
    int IndexOf(const TTopicNode* ANode) const;
    void Clear();
    TTopicNode* GetNodes(int Index) const;
    int GetCount() const { return static_cast<int>(FNodes.size()); }
    void MoveTo(TTopicNode* /*NewParent*/, TTopicNode* /*NewPrev*/) {}

private:
    QPointer<THelpTopic> FTopic;
    std::vector<std::unique_ptr<TTopicNode>> FNodes;
};

class TTopicNodes : public TTopicNode {
    Q_OBJECT

public:
    using TTopicNode::TTopicNode;
};

class TTopicTree : public QObject {
    Q_OBJECT

public:
    explicit TTopicTree(QObject* AOwner = nullptr) : QObject(AOwner) {}
    ~TTopicTree() override { Clear(); }

    TTopicNode* AddNode();
    int IndexOf(const TTopicNode* ANode) const;
    void DelNode(TTopicNode* ANode);
    void Clear();
    TTopicNode* GetNodes(int Index) const;
    int GetCount() const { return static_cast<int>(FNodes.size()); }

private:
    std::vector<std::unique_ptr<TTopicNode>> FNodes;
};
