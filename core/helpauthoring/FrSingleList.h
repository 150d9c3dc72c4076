// A list of texts with add, delete, edit, up and down: the edit states of
// the help options and any other list of single lines.
#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>

class QAction;
class QListWidget;
class QToolBar;

class TFrameSingleList : public QFrame {
    Q_OBJECT

public:
    explicit TFrameSingleList(QWidget* AOwner = nullptr);

    // The caption of the input dialog.
    const QString& AddHeadline() const { return FAddHeadline; }
    void SetAddHeadline(const QString& Value) { FAddHeadline = Value; }
    // Whether an empty entry may be confirmed.
    bool AllowEmpty() const { return FAllowEmpty; }
    void SetAllowEmpty(bool Value) { FAllowEmpty = Value; }

    QStringList Items() const;
    void SetItems(const QStringList& Value);

    // A row is selected and it is not the last.
    virtual bool CanMoveDown() const;
    // A row other than the first is selected.
    bool CanMoveUp() const;
    bool HasSelection() const;

    void Add();
    void Edit();
    void Delete();
    void MoveUp();
    void MoveDown();
    void RefreshActions();

    QListWidget* ListBox = nullptr;
    QToolBar* ToolBar = nullptr;
    QAction* ActionAdd = nullptr;
    QAction* ActionDelete = nullptr;
    QAction* ActionEdit = nullptr;
    QAction* ActionUp = nullptr;
    QAction* ActionDown = nullptr;

private:
    // The input dialog preset with AText; false when cancelled.
    bool AskText(QString& AText) const;
    void MoveBy(int ADelta);

    QString FAddHeadline;
    bool FAllowEmpty = false;
};
