// The product-line dialogs of the valve maker's product database: the
// list of mapped product lines, the start of a linking run (all product
// lines or from a chosen one, with its options) and the mapping of a new
// product line to a manufacturer and series of the valve database.
#pragma once

#include "core/windows/FFluvon.h"

#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TClientDataSet;
class TDBGridModel;
class TFrameBaseButtons;

// "Fisher Product Lines": the mapping table, sorted by product line.
class TFormFisherProductLines : public TFormFluvon {
    Q_OBJECT

public:
    // Switches the table's filter off: every mapping is listed.
    explicit TFormFisherProductLines(TClientDataSet* ProductLines, QWidget* AOwner = nullptr);
    ~TFormFisherProductLines() override;

    // The product line of the chosen row; empty without rows.
    QString SelectedProductLine() const;
    QTableView* Grid() const { return fGrid; }
    QPushButton* ButtonOK() const;

private:
    TClientDataSet* fRows;
    TDBGridModel* fModel;
    QTableView* fGrid;
    TFrameBaseButtons* fButtons;
};

// "Product Line" at the start of a linking run.
class TFormSelectProductLine : public TFormFluvon {
    Q_OBJECT

public:
    // ProductLines: the mapping table the "Products" button lists.
    explicit TFormSelectProductLine(TClientDataSet* ProductLines, QWidget* AOwner = nullptr);

    QString Productline() const;
    void SetProductline(const QString& Value);
    // "Process all product lines" (true) or "Start at selected product line".
    bool ProcessAll() const;
    void SetProcessAll(bool Value);
    bool Unreferenced() const;
    void SetUnreferenced(bool Value);
    bool SkipMetric() const;
    void SetSkipMetric(bool Value);
    bool MultipleReferences() const;
    void SetMultipleReferences(bool Value);

    // "Products": the list of product lines; OK takes the chosen one.
    void ButtonProductsClick();
    // Runs the list of product lines; its modal result (modal by default).
    std::function<int(QDialog& Dialog)> ExecuteDialog;

    QRadioButton* RadioAll() const { return fAll; }
    QRadioButton* RadioSelected() const { return fSelected; }
    QLineEdit* EditProductline() const { return fProductline; }
    QPushButton* ButtonProducts() const { return fProducts; }
    QCheckBox* CheckUnreferenced() const { return fUnreferenced; }
    QCheckBox* CheckMultipleReferences() const { return fMultiple; }
    QCheckBox* CheckSkipMetric() const { return fSkipMetric; }
    QPushButton* ButtonOK() const;

protected:
    // A click on the disabled product-line field chooses the second way.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ChoiceChanged();

    TClientDataSet* fTable;
    QRadioButton* fAll;
    QRadioButton* fSelected;
    QLineEdit* fProductline;
    QPushButton* fProducts;
    QCheckBox* fUnreferenced;
    QCheckBox* fMultiple;
    QCheckBox* fSkipMetric;
    TFrameBaseButtons* fButtons;
};

// "Product Line": a product line the mapping table lacks, with the
// manufacturer and series it is to be linked to.
class TFormNewProductLine : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormNewProductLine(QWidget* AOwner = nullptr);

    QString Productline() const;
    void SetProductline(const QString& Value);
    QString Manufacturer() const;
    void SetManufacturer(const QString& Value);
    QString Series() const;
    void SetSeries(const QString& Value);

    QLineEdit* EditProductline() const { return fProductline; }
    QComboBox* ComboManufacturer() const { return fManufacturer; }
    QLineEdit* EditSeries() const { return fSeries; }
    QPushButton* ButtonOK() const;

private:
    QLineEdit* fProductline;
    QComboBox* fManufacturer;
    QLineEdit* fSeries;
    TFrameBaseButtons* fButtons;
};
