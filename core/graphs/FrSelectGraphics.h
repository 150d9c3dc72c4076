// The printable graphs and tables of a calculation in a check tree, for the
// print options: the user ticks what is printed besides what is printed
// anyway, and may move entries up and down or reset the ticks.
#pragma once

#include <QUuid>
#include <QWidget>

#include <cstdint>
#include <memory>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;
class TPrintableList;

class TFrameSelectGraphics : public QWidget {
    Q_OBJECT

public:
    // The picture of a node: a table, or any graph.
    static constexpr int32_t cImageTable = 30;
    static constexpr int32_t cImageGraph = 52;
    // The roles of a node's data: the index of its printable in the list,
    // its picture index and whether its printable belongs to a component.
    static constexpr int cRolePrintable = Qt::UserRole + 1;
    static constexpr int cRoleImage = Qt::UserRole + 2;
    static constexpr int cRoleAssigned = Qt::UserRole + 3;

    explicit TFrameSelectGraphics(QWidget* AOwner = nullptr);
    ~TFrameSelectGraphics() override;

    // Copies the list into the frame's own and shows it.
    void SetPrintables(const TPrintableList& Value);
    // The frame's list with the ticks of the tree.
    TPrintableList& GetPrintables();
    // Only printables that belong to a component are listed (on at first).
    bool AssignedOnly() const { return FAssignedOnly; }
    void SetAssignedOnly(bool Value);
    // Shows the printables of the calculation GUID: the list takes the
    // calculation's printable objects (unless GUID is null: the list is
    // shown as it was given), then every printable that is not printed
    // anyway becomes a node. The ticks of the tree are kept.
    void RefreshList(const QUuid& GUID);
    const QUuid& GUID() const { return FGUID; }

    // "Nach oben", "Nach unten": the focused node one place among its
    // siblings; nothing at the ends. The list keeps its order.
    void ActionUpExecute();
    void ActionDownExecute();
    // "Zuruecksetzen": every tick back to whether it is printed by default.
    void ActionResetExecute();
    // "Alle anzeigen": all stored entries, those without a component in grey.
    void ActionShowAllExecute();

    QTreeWidget* Tree() const { return cxTLGraphics; }
    QAction* FindAction(const QString& Name) const;

private:
    // The ticks of the tree into the list.
    void CollectChecks();

    QTreeWidget* cxTLGraphics = nullptr;
    std::unique_ptr<TPrintableList> FPrintables;
    QUuid FGUID;
    bool FAssignedOnly = true;
};
