// The stage table of a resistor chain: one row per stage, one layout for
// gases and vapours and one for liquids. These views define the columns,
// count the rows, show the columns that the resistor type uses and set the
// print title; the documents that own resistor records derive the views that
// give the cells.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/framework/DescriptionListView.h"

#include <vector>

struct tAResistor;

// The columns of the gas layout (ordinal = column number).
// clang-format off
enum TResGasFields : uint8_t {
    cigN0, cigt1, cigp1, cigp2, cigKv, cigd, cigDN, cigrho1, cigrho2, cigxT, cigLa, cigMa,
    cigDNMa, cigDNmin, ciga, cign, cigDNco, cigemin, cigState
};
// The columns of the liquid layout.
enum TResLiqFields : uint8_t {
    cilN0, cilt1, cilp1, cilp2, cilKv, cild, cilDN, cilrho, cilxFz, cilFl2, cilLa, cila, ciln,
    cilDNco, cilemin, cilState, cilpv2
};
// clang-format on

namespace CMResistorListViews {
// The data-set field of a column, as a view fills a data set: "F" and the
// column number.
QString RFN(TResGasFields Column);
QString RFN(TResLiqFields Column);
} // namespace CMResistorListViews

class tDescriptionListViewResistor : public tDescriptionListView {
    Q_OBJECT

public:
    // The number of stage records of the first operating point. A view
    // that reaches no document says so once and answers -1 on every call.
    int32_t GetRowCount() override;
    // The print title by Index and the translated captions.
    void DoBeforePrint() override;

    teResistorType ResistorType() const { return fResitorType; }
    // Shows the columns that the type uses.
    virtual void SetResistorType(teResistorType Value);
    // The stage records of operating point Index (from 1); nullptr without a document.
    virtual const std::vector<tAResistor>* GetResistorList(int32_t Index) = 0;
    // The caption of the flow-coefficient column.
    virtual void SetKvCaption(const QString& Caption);

    // The operating point whose records are shown and printed.
    int32_t Index() const { return fIndex; }
    void SetIndex(int32_t Value) { fIndex = Value; }

    // One column definition of a layout.
    struct TColumnDef {
        const char16_t* Caption;
        // Translated at creation and before printing; nullptr for a fixed caption.
        const TResourceString* Translated;
        int32_t Width;
        Qt::Alignment Alignment;
        TFieldType Type;
        int32_t Length;
        bool Shown;
        bool Printed;
    };
    // A layout: its columns and the columns the resistor type switches
    // (-1 for one the layout does not have).
    struct TLayout {
        const TColumnDef* Columns;
        int Count;
        int Kv, d, DN, DNmin, a, n, DNco, emin;
        // Shown on every call of SetResistorType, as the flow state.
        int Always, State;
    };

protected:
    tDescriptionListViewResistor(const TLayout& Layout, QObject* AOwner);

    teResistorType fResitorType = rtUnknown;
    int32_t fIndex = 1;

private:
    void SetPrintTitle();

    const TLayout& fLayout;
    bool fReportedUnlinked = false;
};

class tDescriptionListViewGas : public tDescriptionListViewResistor {
    Q_OBJECT

public:
    explicit tDescriptionListViewGas(QObject* AOwner = nullptr);
};

class tDescriptionListViewLiquid : public tDescriptionListViewResistor {
    Q_OBJECT

public:
    explicit tDescriptionListViewLiquid(QObject* AOwner = nullptr);
};
