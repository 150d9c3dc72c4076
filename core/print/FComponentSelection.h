// The window "Komponenten waehlen": the components of a window on the left,
// the chosen ones in their order on the right, with group breaks where the
// list groups tables into families.
#pragma once

#include "base/forms/FMinMax.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QAction;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolBar;
class TFormComponentSelection;

// Runs the window in place of its modal loop; tests answer it.
using TComponentSelectionHook = std::function<int(TFormComponentSelection& Form)>;

class TFormComponentSelection : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormComponentSelection(QWidget* AOwner = nullptr);

    // The text of a group break.
    static QString SeparatorText();

    // The window whose named components are offered; refills the lists.
    QWidget* OwnerForm() const { return FOwnerForm; }
    void SetOwnerForm(QWidget* Value);
    // The chosen names; refills the lists.
    const QStringList& ComponentList() const { return FComponentList; }
    void SetComponentList(const QStringList& Value);
    // Class names of the components offered; empty offers every class.
    const QStringList& ClassList() const { return FClassList; }
    void SetClassList(const QStringList& Value);
    // Group breaks are offered and kept, and the chosen ones can be ordered.
    bool WantSeparator() const { return FWantSeparator; }
    void SetWantSeparator(bool Value);

    // Rebuilds both lists from the owner, ComponentList and ClassList.
    void RefreshListBoxes();
    // ComponentList from the right list: names, an empty line per break.
    void RefreshComponentList();
    // The modal loop, or the hook while one is set; OK takes the right list
    // into ComponentList.
    int Execute();
    static TComponentSelectionHook SetExecHook(TComponentSelectionHook Hook);

    QListWidget* cxListBoxFrom = nullptr;
    QListWidget* cxListBoxTo = nullptr;
    QAction* ActionAdd = nullptr;
    QAction* ActionDel = nullptr;
    QAction* ActionUp = nullptr;
    QAction* ActionDown = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

private:
    void AddClick();
    void DelClick();
    void Move(int Step);
    // One break at the top of the left list with breaks, none without.
    void CheckSeparator();
    void SortFrom();
    void RefreshActions();
    QListWidgetItem* NewEntry(QObject* Component) const;
    QObject* ComponentOf(const QString& Name) const;
    QList<QObject*> Components() const;

    QPointer<QWidget> FOwnerForm;
    QStringList FComponentList;
    QStringList FClassList;
    bool FWantSeparator = false;
};
