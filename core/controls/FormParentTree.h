// The inspector of a page section: the tree of the controls below a group
// box and the properties of the control picked in it, a design aid.
#pragma once

#include <QMainWindow>
#include <QPointer>

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;
class TCustomAutoAlignGroupBox;
class TYRKStatusBar;
class TYRKTreeView;

class TFormParentTree : public QMainWindow {
    Q_OBJECT

public:
    explicit TFormParentTree(QWidget* AOwner = nullptr);

    // Fills the tree with Box and the controls below it.
    void Import(QWidget* Box);
    // The row of the property Name in the list; empty when there is none.
    QString Detail(const QString& Name) const;

    TYRKTreeView* TreeViewParent;
    QTreeWidget* ListViewDetails;
    QCheckBox* CheckBoxClip;
    QCheckBox* CheckBoxFQ;
    TYRKStatusBar* StatusBar;

private:
    void AddNode(QWidget* Control, QTreeWidgetItem* Parent);
    void ShowDetails(QTreeWidgetItem* Node);

    QPointer<QWidget> FBox;
};

namespace FormParentTree {
// The one inspector window, made on first use and kept till the program ends,
// shown without being modal with the box.
TFormParentTree* ShowParentTree(TCustomAutoAlignGroupBox* Box);
// The inspector window when it was made; nullptr before.
TFormParentTree* Instance();
} // namespace FormParentTree
