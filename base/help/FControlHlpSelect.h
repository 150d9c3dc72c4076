// The dialog in which the help author picks a control of a module window:
// the window's relevant controls as a tree.
#pragma once

#include <QDialog>
#include <QPointer>

class QFrame;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TFormControlHlpSelect : public QDialog {
    Q_OBJECT

public:
    explicit TFormControlHlpSelect(QWidget* AOwner = nullptr);

    QWidget* RootControl() const { return FRootControl; }
    // A different root fills the tree (which is not cleared before).
    void SetRootControl(QWidget* Value);
    // The control of the selected node; nullptr without selection.
    QWidget* SelectedControl() const;
    // nullptr clears the selection; otherwise the node of the control
    // (depth first below the first node) becomes the selection.
    void SetSelectedControl(QWidget* Value);

    QTreeWidget* TreeViewControls() const { return FTreeViewControls; }
    QPushButton* ButtonOK() const { return FButtonOK; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }

private:
    void FillTreeView();
    void AddControl(QTreeWidgetItem* AParent, QWidget* AControl);

    QFrame* FPanel1;
    QFrame* FPanel2;
    QFrame* FPanel3;
    QTreeWidget* FTreeViewControls;
    QPushButton* FButtonOK;
    QPushButton* FButtonCancel;
    QPointer<QWidget> FRootControl;
};
