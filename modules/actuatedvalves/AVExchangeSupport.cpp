#include "modules/actuatedvalves/AVExchangeSupport.h"

#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"

#include <algorithm>

namespace AVExchange {

TField* Fld(TDataSet* Table, const char* Name) {
    return Table->FieldByName(QLatin1String(Name));
}

int32_t MaxOf(TClientDataSet& Table, const char* Field) {
    TClientDataSet view;
    view.CloneCursor(&Table, true);
    TField* f = Fld(view, Field);
    int32_t max = 0;
    for (view.First(); !view.Eof(); view.Next())
        if (!f->IsNull()) max = std::max(max, f->AsInteger());
    return max;
}

void TakeId(TDataSet& DataSet, const char* Field, int32_t& Counter) {
    TField* id = Fld(DataSet, Field);
    if (id->IsNull()) id->SetAsInteger(Counter + 1);
    Counter = std::max(Counter, id->AsInteger());
}

void FilterBy(TClientDataSet* Table, const QString& Filter) {
    Table->SetFilter(Filter);
    Table->SetFiltered(true);
}

void View(TClientDataSet& View, TClientDataSet* Table, const QString& Filter,
          const QString& Index) {
    View.CloneCursor(Table, true);
    if (!Index.isEmpty()) View.SetIndexFieldNames(Index);
    if (!Filter.isEmpty()) FilterBy(&View, Filter);
}

QString MessageOf(const std::exception& E) {
    if (const auto* e = dynamic_cast<const Exception*>(&E)) return e->Message();
    return QString::fromUtf8(E.what());
}

double Number(const QVariant& Value, bool& Present) {
    Present = !Value.isNull() && Value.isValid();
    return Present ? Value.toDouble() : 0.0;
}

QVariant DateOf(const TField* Field) {
    return Field->IsNull() ? QVariant() : QVariant(double(Field->AsDateTime()));
}

bool ExistingStays(bool ExistingMaker, const QVariant& ExistingModified, bool TwinMaker,
                   const QVariant& TwinModified) {
    if (ExistingMaker != TwinMaker) return ExistingMaker;
    const bool comparable = !ExistingModified.isNull() && !TwinModified.isNull();
    return !comparable || ExistingModified.toDouble() >= TwinModified.toDouble();
}

} // namespace AVExchange
