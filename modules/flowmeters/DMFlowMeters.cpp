/*
 * Builds an empty in-memory table from one fixed column list and gives its fields their headings.
 * The constructor turns the list into field definitions, creates the data set and then sets its
 * index and a number format. DisplayLabel looks headings up in the same list, so a column and its
 * heading are kept in one place.
 */
#include "modules/flowmeters/DMFlowMeters.h"

#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"

#include <array>

namespace {

struct TColumn {
    const char* Name;
    TFieldType Type;
    // Null when the field name itself serves as the heading, as for qm; Portion shows as Anteil
    // [%] instead.
    const char16_t* Label;
};

// clang-format off
constexpr std::array cColumns{
    TColumn{"Nr", ftInteger, u"Nr."},     TColumn{"Portion", ftFloat, u"Anteil [%]"},
    TColumn{"dp", ftFloat, nullptr},      TColumn{"qm", ftFloat, nullptr},
    TColumn{"qv", ftFloat, nullptr},      TColumn{"qn", ftFloat, nullptr},
    TColumn{"QnF", ftFloat, nullptr},     TColumn{"QnTr", ftFloat, nullptr},
    TColumn{"Dt", ftFloat, nullptr},      TColumn{"Dit", ftFloat, nullptr},
    TColumn{"BetaT", ftFloat, nullptr},   TColumn{"Dw", ftFloat, nullptr},
    TColumn{"DwMax", ftFloat, nullptr},   TColumn{"DwMin", ftFloat, nullptr},
    TColumn{"Pdw", ftFloat, nullptr},     TColumn{"Pdp", ftFloat, nullptr},
    TColumn{"UP", ftFloat, nullptr},      TColumn{"UF", ftFloat, nullptr},
    TColumn{"ReD", ftFloat, nullptr},     TColumn{"KRel", ftFloat, nullptr},
    TColumn{"BR", ftFloat, nullptr},      TColumn{"BK", ftFloat, nullptr},
    TColumn{"Tau", ftFloat, nullptr},     TColumn{"Epsilon", ftFloat, nullptr},
    TColumn{"R", ftFloat, nullptr},       TColumn{"E_E", ftFloat, nullptr},
    TColumn{"E_Cb", ftFloat, nullptr},    TColumn{"E_q", ftFloat, nullptr},
    TColumn{"NormOK", ftBoolean, u"Norm erfuellt?"},
    TColumn{"C", ftFloat, nullptr},
};
// clang-format on

} // namespace

TDataModuleFlowMeters::TDataModuleFlowMeters(QObject* AOwner)
    : QObject(AOwner), CDSValueTable(new TClientDataSet(this)) {
    CDSValueTable->setObjectName(QStringLiteral("CDSValueTable"));
    for (const TColumn& c : cColumns)
        CDSValueTable->FieldDefs().Add(QLatin1String(c.Name), c.Type);
    // The definitions have to be complete before this call; the field looked up for its display
    // format comes from the data set it creates.
    CDSValueTable->CreateDataSet();
    CDSValueTable->SetIndexFieldNames(QStringLiteral("Nr"));
    CDSValueTable->FieldByName(QStringLiteral("Portion"))->SetDisplayFormat(QStringLiteral("0"));
}

TDataModuleFlowMeters::~TDataModuleFlowMeters() = default;

QString TDataModuleFlowMeters::DisplayLabel(const TField* Field) {
    if (!Field) return {};
    // Case is ignored, so a field named NR still finds the label of Nr; a column without a label
    // falls through to its name.
    for (const TColumn& c : cColumns)
        if (c.Label && Field->FieldName().compare(QLatin1String(c.Name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(c.Label);
    return Field->FieldName();
}
