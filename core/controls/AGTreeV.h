// The structure tree of a page: a tree view that shows the nesting of the
// auto-aligning group boxes below one box, stays current while boxes come and
// go or change, follows the focus and scrolls the page to a box the user
// picks.
#pragma once

#include "base/forms/YRKComCtrlsWidgets.h"
#include "core/controls/AAGroupBox.h"

#include <QPointer>

class TYRKImageList;

class TAGTreeView : public TYRKCustomTreeView {
    Q_OBJECT
    Q_PROPERTY(bool BigIcons READ BigIcons WRITE SetBigIcons)
    Q_PROPERTY(TInvisibleStyle InvisibleStyle READ InvisibleStyle WRITE SetInvisibleStyle)
    Q_PROPERTY(bool TopAlignSection READ TopAlignSection WRITE SetTopAlignSection)

public:
    explicit TAGTreeView(QWidget* Owner = nullptr);
    // Leaves its box first.
    ~TAGTreeView() override;

    // The box whose structure the tree shows; joining a box exports it.
    TCustomAutoAlignGroupBox* AutoAlignGroupBox() const { return FAutoAlignGroupBox; }
    void SetAutoAlignGroupBox(TCustomAutoAlignGroupBox* Value);
    // On: the 32-pixel pictures.
    bool BigIcons() const { return FBigIcons; }
    void SetBigIcons(bool Value);
    // Set until the tree is first shown: nothing is exported before.
    bool ExportLock() const { return FExportLock; }
    TInvisibleStyle InvisibleStyle() const { return FInvisibleStyle; }
    // A change exports again.
    void SetInvisibleStyle(TInvisibleStyle Value);
    bool TopAlignSection() const { return FTopAlignSection; }
    void SetTopAlignSection(bool Value) { FTopAlignSection = Value; }

    // The box of the selected node; nullptr when none is selected.
    TCustomAutoAlignGroupBox* GetActGroup() const;
    // The node of the box or control Data: Start when it holds it, else the
    // first hit below Start, depth first; nullptr when none.
    static QTreeWidgetItem* FindNode(const QObject* Data, QTreeWidgetItem* Start);
    // The node of Data, searched from the first root node.
    QTreeWidgetItem* NodeOf(const QObject* Data) const;

    // The box tells of its boxes' changes.
    void CaptionChange(QObject* Sender);
    void IconChange(QObject* Sender);
    void ExistChange(QObject* Sender, bool Creating);
    // Selects the node of the nearest box around the window's focused control.
    void FocusChanged();
    // A pasted node becomes a child of the selected node, unless that is a
    // control node; OnPasteItem may change the answer.
    bool NewChild() override;
    void FQFreeNotify(QObject* Sender);

    // Image index of a control node.
    static constexpr int32_t cControlImage = 2;

protected:
    void showEvent(QShowEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    // The item under Pos when Pos lies on its icon or text.
    QTreeWidgetItem* ItemAreaAt(const QPoint& Pos) const;
    void Export();
    void SelectionChanged(QTreeWidgetItem* Current);

    QPointer<TCustomAutoAlignGroupBox> FAutoAlignGroupBox;
    bool FBigIcons = false;
    bool FExportLock = true;
    TInvisibleStyle FInvisibleStyle = ivsInvisible;
    bool FTopAlignSection = true;
};

namespace AGTreeV {
// The pictures shared by all structure trees: 32 and 16 pixels, three each
// (box, open box, control), made on first use.
TYRKImageList& ImageListBig();
TYRKImageList& ImageListSmall();
} // namespace AGTreeV
