// Description list views: a table of calculation results described by its
// columns (caption, width, data type, field length, visibility, print flag,
// caption alignment, kind), whose rows the derived views of the module
// libraries give cell by cell. A window binds the view to a calculation
// source; the print engine and the windows read the cells.
#pragma once

#include "base/rtl/DB.h"
#include "base/rtl/Extended.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <Qt>
#include <cstdint>
#include <vector>

class TCalcSource;

// What a column shows; the print engine picks a cell's font by it.
enum TEDescriptionListViewColumnKind : uint8_t { dlvckLabel, dlvckValue, dlvckCalcUnit };

// One column.
struct tDLVItem {
    QString Caption;
    bool FColumnVisible = true;
    bool FColumnWantPrint = true;
    int32_t FFieldLength = 0;
    TFieldType FColumnType = ftUnknown;
    // 0 stands for the default width.
    int32_t FColumnWidth = 0;
    Qt::Alignment FColumnAlignment = Qt::AlignLeft;
    TEDescriptionListViewColumnKind FColumnKind = dlvckValue;

    int32_t GetColumnWidth() const { return FColumnWidth == 0 ? 50 : FColumnWidth; }
};

class tDescriptionListView : public QObject {
    Q_OBJECT

public:
    explicit tDescriptionListView(QObject* AOwner = nullptr);
    ~tDescriptionListView() override;

    // The rows: the derived views answer them.
    virtual int32_t GetRowCount() = 0;
    virtual QString GetEntry(int32_t Column, int32_t Row) = 0;
    virtual Extended GetValueEntry(int32_t Column, int32_t Row) = 0;

    // Appends a column of kind dlvckValue; its index.
    int32_t AddItem(const QString& Caption, int32_t Width, TFieldType FieldType,
                    int32_t FieldLength, bool Visible, bool WantPrint, Qt::Alignment Alignment);
    void ClearItems() { fItems.clear(); }
    int32_t GetCount() const { return int32_t(fItems.size()); }
    int32_t ColumnCount() const { return GetCount(); }
    // True inside 0 .. ColumnCount − 1; otherwise raises EListError
    // "tDescriptionList: Ungueltiger Index " with the index.
    bool CheckIndex(int32_t Index) const;

    // Column getters and setters; each checks the index first.
    QString ColumnCaption(int32_t Index) const;
    void SetColumnCaption(int32_t Index, const QString& Value);
    Qt::Alignment ColumnCaptionAlignment(int32_t Index) const;
    void SetColumnCaptionAlignment(int32_t Index, Qt::Alignment Value);
    bool ColumnVisible(int32_t Index) const;
    void SetColumnVisible(int32_t Index, bool Value);
    bool ColumnWantPrint(int32_t Index) const;
    void SetColumnWantPrint(int32_t Index, bool Value);
    virtual int32_t GetFieldLength(int32_t Index) const;
    virtual int32_t GetColumnWidth(int32_t Index) const;
    virtual TFieldType GetColumnType(int32_t Index) const;
    virtual TEDescriptionListViewColumnKind GetColumnKind(int32_t Index) const;
    void SetColumnKind(int32_t Index, TEDescriptionListViewColumnKind Value);

    // The source the view reads its document through; forgotten when freed.
    TCalcSource* GetCalcSource() const;
    void SetCalcSource(TCalcSource* Value);
    bool Active() const { return fActive; }
    void SetActive(bool Value) { fActive = Value; }
    const QString& Caption() const { return fCaption; }
    void SetCaption(const QString& Value) { fCaption = Value; }

private:
    const tDLVItem& Item(int32_t Index) const;
    tDLVItem& Item(int32_t Index);

    QPointer<QObject> fCalcSource;
    bool fActive = false;
    QString fCaption;
    std::vector<tDLVItem> fItems;
};
