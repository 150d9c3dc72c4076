// "Wertetabelle": a read-only grid over a table the caller defines and
// fills, with export to a file and to the clipboard.
#pragma once

#include "core/windows/FFluvon.h"

#include <QString>

class QAction;
class QFileDialog;
class QPushButton;
class QTableView;
class TDBGridModel;
class TYRKClientDataSet;

class TFormValueTable : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormValueTable(QWidget* AOwner = nullptr);
    ~TFormValueTable() override;

    // The table to define and fill, in the order of its index
    // "DEFAULT_ORDER" once the caller has declared one.
    TYRKClientDataSet* ClientDataSet() const { return fClientDataSet; }
    // After the table was filled: one grid column per field, the first field
    // the key; remembers the identifier (the proposed file name).
    void InitValueTable(const QString& Identifier);
    const QString& Identifier() const { return fIdentifier; }

    // "Speichern als...": the grid in the format of the chosen extension.
    void ActionSaveExecute();
    // "Kopieren": every row of the grid as text on the clipboard.
    void ActionClipboardExecute();

    QTableView* Grid() const { return fGrid; }
    TDBGridModel* GridModel() const { return fModel; }
    QAction* ActionSave() const { return fActionSave; }
    QAction* ActionClipboard() const { return fActionClipboard; }

protected:
    virtual int ExecuteSaveDialog(QFileDialog& Dialog);

private:
    TYRKClientDataSet* fClientDataSet;
    TDBGridModel* fModel;
    QTableView* fGrid;
    QAction* fActionSave;
    QAction* fActionClipboard;
    QPushButton* fButtonClose;
    QString fIdentifier;
};
