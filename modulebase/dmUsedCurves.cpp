#include "modulebase/dmUsedCurves.h"

#include "base/rtl/DBClient.h"
#include "core/database/DBLayouts.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cmath>
#include <vector>

namespace {

using DBLayouts::TFieldSpec;
constexpr TFieldType I = ftInteger, F = ftFloat;

constexpr TFieldSpec cCurveFields[] = {
    {"SeriesId", I}, {"CurveTypeId", I}, {"y0", F},   {"y1", F},  {"y2", F}, {"y3", F},
    {"y4", F},       {"y5", F},          {"y6", F},   {"y7", F},  {"y8", F}, {"y9", F},
    {"y10", F},      {"CurveId", I},     {"tMin", F}, {"tMax", F}};

// A sample as the table keeps it: 12 significant digits, so that a curve
// computed again to the last bit still matches.
double Stored(Extended Value) {
    return QString::number(double(Value), 'g', 12).toDouble();
}

QString KeyFields() {
    QStringList fields{QStringLiteral("SeriesId"), QStringLiteral("CurveTypeId")};
    for (int i = 0; i <= 10; ++i)
        fields << QStringLiteral("y%1").arg(i);
    fields << QStringLiteral("tMin") << QStringLiteral("tMax");
    return fields.join(u';');
}

QVariantList KeyValues(int32_t SeriesId, int32_t CurveTypeId, const TCurveSamples& y, Extended tMin,
                       Extended tMax) {
    QVariantList values{SeriesId, CurveTypeId};
    for (Extended v : y)
        values << Stored(v);
    values << Stored(tMin) << Stored(tMax);
    return values;
}

// The key values as one text, each stored value to the last bit.
QString KeyText(const QVariantList& Values) {
    QString key;
    for (const QVariant& v : Values) {
        key += QString::number(v.toDouble(), 'g', 17);
        key += u'|';
    }
    return key;
}

} // namespace

TDataModuleUsedCurves::TDataModuleUsedCurves(QObject* Owner) : QObject(Owner) {
    ClientDataSetCurves = DBLayouts::DeclaredTable(new TClientDataSet(this), "ClientDataSetCurves",
                                                   DBLayouts::MakeFieldDefs(cCurveFields));
    ClientDataSetCurves->IndexDefs().Add(QStringLiteral("ClientDataSetCurvesIndex1"), KeyFields(),
                                         {ixUnique});
}

TDataModuleUsedCurves::~TDataModuleUsedCurves() = default;

void TDataModuleUsedCurves::EmptyCurves() {
    ClientDataSetCurves->EmptyDataSet();
    fIndex.clear();
    fIndexedRows = 0;
}

void TDataModuleUsedCurves::SyncIndex() {
    TClientDataSet& t = *ClientDataSetCurves;
    if (!t.Active() || t.RecordCount() == fIndexedRows) return;
    fIndex.clear();
    TClientDataSet view;
    view.CloneCursor(&t, true);
    const QStringList names = KeyFields().split(u';');
    std::vector<TField*> fields;
    for (const QString& n : names)
        fields.push_back(view.FieldByName(n));
    TField* id = view.FieldByName(QStringLiteral("CurveId"));
    for (view.First(); !view.Eof(); view.Next()) {
        QVariantList values;
        for (TField* f : fields)
            values << (f->IsNull() ? QVariant() : QVariant(f->AsFloat()));
        fIndex.insert(KeyText(values), id->AsInteger());
    }
    fIndexedRows = t.RecordCount();
}

int32_t TDataModuleUsedCurves::FindCurve(int32_t SeriesId, int32_t CurveTypeId,
                                         const TCurveSamples& y, Extended tMin, Extended tMax) {
    if (ClientDataSetCurves->RecordCount() == 0) return -1;
    SyncIndex();
    return fIndex.value(KeyText(KeyValues(SeriesId, CurveTypeId, y, tMin, tMax)), -1);
}

void TDataModuleUsedCurves::AddCurve(int32_t SeriesId, int32_t CurveTypeId, const TCurveSamples& y,
                                     int32_t CurveId, Extended tMin, Extended tMax) {
    TClientDataSet& t = *ClientDataSetCurves;
    SyncIndex();
    t.Append();
    t.FieldByName(QStringLiteral("SeriesId"))->SetAsInteger(SeriesId);
    t.FieldByName(QStringLiteral("CurveTypeId"))->SetAsInteger(CurveTypeId);
    for (int i = 0; i <= 10; ++i)
        t.FieldByName(QStringLiteral("y%1").arg(i))->SetAsFloat(Stored(y[size_t(i)]));
    t.FieldByName(QStringLiteral("CurveId"))->SetAsInteger(CurveId);
    t.FieldByName(QStringLiteral("tMin"))->SetAsFloat(Stored(tMin));
    t.FieldByName(QStringLiteral("tMax"))->SetAsFloat(Stored(tMax));
    t.Post();
    fIndex.insert(KeyText(KeyValues(SeriesId, CurveTypeId, y, tMin, tMax)), CurveId);
    fIndexedRows = t.RecordCount();
}

namespace dmUsedCurves {

TDataModuleUsedCurves* DataModuleUsedCurves() {
    static TDataModuleUsedCurves module;
    return &module;
}

} // namespace dmUsedCurves
