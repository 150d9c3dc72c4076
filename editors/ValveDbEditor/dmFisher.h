// The valve maker's product database as the valve database editor
// reads it: the product lines, reference lines, attributes and flow
// coefficients of a read-only database file in the user's data folder, and
// three lookup tables of the editor's own (size texts in inches, the mapping
// of product lines to series, recorded reference pairs).
#pragma once

#include "base/rtl/Extended.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QDialog;
class TClientDataSet;

class TDataModuleFisherDB : public QObject {
    Q_OBJECT

public:
    // One attribute of a reference line ("FlowReference" and "Flow" rows).
    struct TAttributeRow {
        int ProductLineId = 0;
        int ReferenceNum = 0;
        int LineNum = 0;
        int AttributeId = 0;
        int AttrValueId = 0;
        QString AttributeName;
        QString AttrValue;
    };
    // One opening of a reference line; an empty value reads as NaN.
    struct TCoefficientRow {
        int ReferenceNum = 0;
        int LineNum = 0;
        int PercentOpen = 0;
        double CvValveCoefficient = 0;
        double XtPressureDrop = 0;
        double FlPressureRecov = 0;
        double FdValveStyleMod = 0;
    };

    // Opens the database file read only and reads its tables; without the
    // file, the driver or the tables the connection stays closed. The
    // lookup tables come from their files when those can be read.
    explicit TDataModuleFisherDB(QObject* AOwner = nullptr);
    ~TDataModuleFisherDB() override;

    bool Connected() const { return fConnected; }

    // ---- Where the files lie and how the database is opened ----
    static QString DatabaseFile();
    static QString SizesFile();
    static QString ProductLinesFile();
    static QString ReferencesFile();
    // The settings of the section "ValveDbEditor" the connection reads.
    static const QString cDriverKey, cOdbcDriverKey, cUserKey, cPasswordKey;

    // ---- Manufacturer tables ----
    // Every product line, ordered by name; "ReferenceNum" is that of a
    // reference row of the product line (empty when it has none).
    TClientDataSet* ProductLines = nullptr;
    // The reference rows of the current product line.
    TClientDataSet* FlowReference = nullptr;
    // The flow coefficients of the current reference line, or of the line
    // FilterFlowCoefficients chose.
    TClientDataSet* FlowCoefficient = nullptr;
    // The "Flow" rows of the current reference line and of its line 0.
    TClientDataSet* Flow = nullptr;
    TClientDataSet* FlowLine0 = nullptr;
    // A table the viewer shows as the database holds it ("BalancedData",
    // "BodyMaterial", ...); read when first asked for, empty when missing.
    TClientDataSet* ViewerTable(const QString& Name);

    // The rows of a product line, ordered by reference, line and attribute,
    // and the openings of a reference line ordered by "PercentOpen".
    const std::vector<TAttributeRow>& ReferenceRows(int ProductLineId) const;
    std::vector<TCoefficientRow> Coefficients(int ReferenceNum, int LineNum) const;

    // Shows the flow coefficients of one line whatever the current reference
    // line is, until AttachFlowCoefficients follows the current line again.
    void FilterFlowCoefficients(int ReferenceNum, int LineNum);
    void AttachFlowCoefficients();

    // ---- Lookup tables ----
    TClientDataSet* ClientDataSetSizes = nullptr;
    TClientDataSet* ClientDataSetProductline = nullptr;
    TClientDataSet* cdsReferences = nullptr;
    // During a linking run: cursors over the editor's valve table (ordered by
    // "Ref1", "Ref2") and series table (by "SeriesName").
    TClientDataSet* cdsBaseFisher = nullptr;
    TClientDataSet* cdsSeriesFisher = nullptr;
    void CloneEditorTables(TClientDataSet* Valves, TClientDataSet* Series);

    // ---- Operations ----
    // A maker's size text in millimetres; the undefined value for an empty
    // text. A text the size table lacks is asked for in "Valve Size" (inches)
    // and stored; Cancel, a text that is no number or a failed save give the
    // undefined value.
    Extended GetValueOfSize(const QString& SizeText);
    // Whether the product line is mapped to a series; the mapping table then
    // lists its rows (the name compared literally, ignoring case). An
    // unmapped line is asked for once in "Product Line".
    bool CheckProductLine(const QString& ProductLine);
    // Makes the product line of the reference and its first row current;
    // false for an empty or unknown number. A text that is no integer
    // raises EConvertError.
    bool CheckReferenceNo(const QString& RefNo);
    // The same down to the reference line, whose coefficients and attributes
    // are then current; false also for an empty line number.
    bool CheckReferenceAndLineNo(const QString& RefNo, const QString& LineNo);
    // Whether the valve of cdsBaseFisher may take the reference: it holds no
    // complete one, or this one. A valve holding another records the pair
    // (searched reference, the valve's) in cdsReferences.
    bool CheckReference(int ValveId, const QString& RefNo, const QString& LineNo);
    // The reference recorded for a searched one, in place; false when none.
    bool AlternativeReference(int& RefNo, int& LineNo);

    // Runs the module's dialogs ("Valve Size", "Product Line"); the modal
    // result. Shows them modally by default.
    std::function<int(QDialog& Dialog)> ExecuteDialog;

private:
    void CreateTables();
    void Open();
    void ReadTables(const QString& Connection);
    void LoadLookupTables();
    // Saves a lookup table after a change; false (the change undone to
    // SavePoint) when the file cannot be written.
    bool SaveLookup(TClientDataSet* Table, const QString& File, int SavePoint);
    void ProductLineScrolled();
    void ReferenceScrolled();
    void FillReferenceRows(int ProductLineId);
    void FillLineDetails(int ReferenceNum, int LineNum);
    void FillCoefficients(int ReferenceNum, int LineNum);
    int RunDialog(QDialog& Dialog);

    bool fConnected = false;
    QString fConnectionName;
    std::vector<TAttributeRow> fReferenceRows;
    std::vector<TAttributeRow> fFlowRows;
    std::vector<TCoefficientRow> fCoefficientRows;
    // Row ranges: product line → reference rows, (reference, line) → flow
    // rows and coefficient rows; reference → its first product line.
    QHash<int, std::vector<TAttributeRow>> fRowsOfProductLine;
    QHash<QPair<int, int>, std::vector<int>> fFlowOfLine;
    QHash<QPair<int, int>, std::vector<int>> fCoefficientsOfLine;
    QHash<int, int> fProductLineOfReference;
    QHash<QString, TClientDataSet*> fViewerTables;
    int fShownProductLine = -1;
    QPair<int, int> fShownLine{-1, -1};
    bool fCoefficientsFiltered = false;
    bool fFilling = false;
    // The product line the mapping table is filtered to.
    QString fProductLineFilter;
};
