// The components of a module window that are never printed, and the window's
// tables grouped into families that print alike.
#pragma once

#include <QObject>
#include <QStringList>

class TDontPrint : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList ComponentList READ ComponentList WRITE SetComponentList)
    Q_PROPERTY(QStringList TableEquiList READ TableEquiList WRITE SetTableEquiList)

public:
    explicit TDontPrint(QObject* AOwner = nullptr);

    // Names of components of the owning window that are not printed.
    const QStringList& ComponentList() const { return FComponentList; }
    void SetComponentList(const QStringList& Value) { FComponentList = Value; }
    // Names of table components in groups; an empty line or one beginning
    // with "-" ends a group.
    const QStringList& TableEquiList() const { return FTableEquiList; }
    void SetTableEquiList(const QStringList& Value) { FTableEquiList = Value; }

    // The selection window on the owning window, all classes, no group
    // breaks; OK stores the choice in ComponentList. True on OK.
    bool EditComponentList();
    // The selection window with group breaks on the window's description
    // lists, value lists and calculation grids; OK stores the choice in
    // TableEquiList. True on OK.
    bool EditTableClasses();

private:
    QStringList FComponentList;
    QStringList FTableEquiList;
};
