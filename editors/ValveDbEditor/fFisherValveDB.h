// The viewer of the valve maker's product database: its product
// lines, the rows and attributes of the reference lines, their flow
// coefficients and the maker's further tables, with a reference and a line
// number that tell by their colour whether the database knows them.
#pragma once

#include "core/windows/FFluvon.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

class QLineEdit;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class TDataModuleFisherDB;
class TDBGridModel;
class TDataSet;

class TFisherValveDB : public TFormFluvon {
    Q_OBJECT

public:
    TFisherValveDB(TDataModuleFisherDB* Data, QWidget* AOwner = nullptr);
    ~TFisherValveDB() override;

    // The current reference line of the data module; setting writes the edit.
    QString RefNo() const;
    void SetRefNo(const QString& Value);
    QString LineNo() const;
    void SetLineNo(const QString& Value);

    QLineEdit* EditRefNo() const { return fRefNo; }
    QLineEdit* EditLineNo() const { return fLineNo; }
    QTableView* GridProductLines() const { return fProductLines; }
    QTableView* GridReferences() const { return fReferences; }
    QTableView* GridCoefficients() const { return fCoefficients; }
    QTabWidget* Pages() const { return fPages; }
    // Every grid of the window.
    const std::vector<QTableView*>& Grids() const { return fGrids; }

    // Black for a number the database knows, orange for one it does not,
    // red for a text that is no number.
    static QColor KnownColor();
    static QColor UnknownColor();
    static QColor InvalidColor();

protected:
    // The product lines get the room of their columns when first shown.
    void showEvent(QShowEvent* Event) override;

private:
    QTableView* AddGrid(QWidget* Parent, TDataSet* Table, const QStringList& Fields,
                        QSortFilterProxyModel* Sort = nullptr);
    void FitPanes();
    void CheckNumbers();
    void ProductLineClicked();
    void ReferenceClicked();
    void ShowCurrentRows();

    TDataModuleFisherDB* fData;
    QLineEdit* fRefNo;
    QLineEdit* fLineNo;
    QTabWidget* fPages;
    class QSplitter* fSplit = nullptr;
    class QSplitter* fDetails = nullptr;
    bool fSized = false;
    QTableView* fProductLines = nullptr;
    QTableView* fReferences = nullptr;
    QTableView* fCoefficients = nullptr;
    QSortFilterProxyModel* fProductLineSort = nullptr;
    QSortFilterProxyModel* fReferenceSort = nullptr;
    std::vector<QTableView*> fGrids;
    std::vector<TDBGridModel*> fModels;
    bool fChecking = false;
};
