// The conversion of one series of the rupture-disc exchange data into the
// rupture-disc database: manufacturer, series, discs identified by size and
// type with one configuration per material (the disc's Min/Max fields the
// envelope of its configurations), burst tolerances and manufacturing
// ranges read from their texts, everything in mm, mm², °C and bar. Missing
// sizes and materials are asked for through the reference dialogs. In merge
// mode a series the database has already is merged disc by disc into the
// existing one. A series that fails leaves the database as it was.
#include "modules/rupturediscs/DMRuptureDiscsXls.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "core/database/DBScopes.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/database/dmValveDB.h"
#include "modules/rupturediscs/fRDNewDN.h"
#include "modules/rupturediscs/fRDNewMat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

using namespace BasicDecl;
using MathUtil::RoundSignificant;
using YRKComCtrls::YRKMessageDlg;

namespace {

constinit const TResourceFormat<QString, int32_t> rsErrorAtDisc{
    {u"rsRDErrorAtDisc", u"Fehler: \"%s\" bei Berstscheibe Nr. %d."}};
constinit const TResourceString rsCancelSeriesQuery{
    u"rsRDCancelSeriesQuery", u"Soll die Konvertierung der Baureihe abgebrochen werden?"};
constinit const TResourceString rsConversionCanceled{u"rsRDConversionCanceled",
                                                     u"Konvertierung vom Benutzer abgebrochen"};
constinit const TResourceFormat<QString, QString> rsTolerancesFailed{
    {u"rsRDTolerancesFailed", u"Fehler beim Anlegen der Bersttoleranzen zur Baureihe %s: %s"}};
constinit const TResourceFormat<QString, QString> rsRangesFailed{
    {u"rsRDRangesFailed", u"Fehler beim Anlegen der Herstellerbereiche zur Baureihe %s: %s"}};
constinit const TResourceFormat<QString> rsMaterialNotFound{
    {u"rsRDMaterialNotFound", u"Material %s ist nicht in der Datenbank vorhanden"}};
constinit const TResourceFormat<QString> rsDiscExists{
    {u"rsRDDiscExists", u"Eine Berstscheibe mit %s existiert bereits."}};
constinit const TResourceString rsInconsistentPressures{
    u"rsRDInconsistentPressures", u"Inkonsistente oder fehlende Werte fuer pMin und pMax"};
constinit const TResourceFormat<QString> rsNoTolerance{
    {u"rsRDNoTolerance", u"\"%s\" konnte nicht in eine Bersttoleranz uebersetzt werden."}};
constinit const TResourceFormat<QString> rsNoRange{
    {u"rsRDNoRange", u"\"%s\" konnte nicht in einen Herstellerbereich uebersetzt werden."}};
constinit const TResourceFormat<QString> rsSeriesNotFoundInDB{
    {u"rsRDSeriesNotFound", u"Die Baureihe %s wurde nicht gefunden."}};
constinit const TResourceString rsSizeNotFoundCaption{u"rsRDSizeNotFoundCaption",
                                                      u"Nennweite nicht gefunden"};
constinit const TResourceString rsMaterialNotFoundCaption{u"rsRDMaterialNotFoundCaption",
                                                          u"Material nicht gefunden"};

// Answer codes a stored series answer keeps: no question while one of these stands.
bool AnswerStands(int32_t Answer) {
    return Answer == mrIgnore || Answer == mrAll || Answer == mrNoToAll || Answer == mrYesToAll;
}

TDataModuleRuptureDiscsXls::TDNDialogHook& DNHook() {
    static TDataModuleRuptureDiscsXls::TDNDialogHook hook;
    return hook;
}
TDataModuleRuptureDiscsXls::TMaterialDialogHook& MaterialHook() {
    static TDataModuleRuptureDiscsXls::TMaterialDialogHook hook;
    return hook;
}

template <typename Dialog, typename Hook> bool RunDialog(Dialog& D, const Hook& H) {
    if (H) return H(D);
    return D.exec() == QDialog::Accepted;
}

void FilterBy(TClientDataSet* Table, const QString& Filter) {
    Table->SetFilter(Filter);
    Table->SetFiltered(true);
}

// Two sizes alike to 8 significant digits.
bool SameSize(double A, double B) {
    return RoundSignificant(A, 8) == RoundSignificant(B, 8);
}

QString SizeKey(double Size, const QString& Type) {
    return QString::number(double(RoundSignificant(Size, 8)), 'g', 17) + u'|' +
           Type.toCaseFolded();
}

constexpr double cNaN = std::numeric_limits<double>::quiet_NaN();

// A field's value, NaN when empty.
double Num(const TField* Field) {
    return Field->IsNull() ? cNaN : Field->AsFloat();
}
void SetNum(TField* Field, double Value) {
    if (std::isnan(Value))
        Field->Clear();
    else
        Field->SetAsFloat(Value);
}

// The values a disc's envelope is made of: a configuration field and the
// disc's Min and Max fields of it (tMax and the pressures have one field).
struct TEnvelopeField {
    const char* Configuration;
    const char* Min;
    const char* Max;
};
constexpr TEnvelopeField cEnvelope[] = {{"MNFA", "MNFAMin", "MNFAMax"},
                                        {"OperatingRatio", "OperatingRatioMin", "OperatingRatioMax"},
                                        {"KrG", "KrGMin", "KrGMax"},
                                        {"KrL", "KrLMin", "KrLMax"},
                                        {"KdG", "KdGMin", "KdGMax"},
                                        {"KdL", "KdLMin", "KdLMax"}};

// A number of a range or tolerance text; either decimal separator.
bool ReadNumber(QString Text, Extended& Value) {
    Text.replace(u',', u'.');
    bool ok = false;
    const double v = Text.toDouble(&ok);
    if (!ok) return false;
    Value = v;
    return true;
}

} // namespace

TDataModuleRuptureDiscsXls::TRangeValues::TRangeValues()
    : PMin(cNaN), PMax(cNaN), SMin(cNaN), SMax(cNaN) {}

// What one series carries through its conversion.
struct TDataModuleRuptureDiscsXls::TConversion {
    explicit TConversion(TDataModuleRuptureDiscsDB& ADB) : DB(ADB) {}
    TDataModuleRuptureDiscsDB& DB;
    QString Manufacturer;
    QString Caption;
    int32_t ExchangeID = -1;
    int32_t ManufacturerID = -1;
    int32_t StandardID = 0;
    int32_t PressureUnit = 1;
    int32_t SizeUnit = 1;
    int32_t TemperatureUnit = 1;
    // OperatingRatio, KrG, KrL, KdG, KdL of the series; NaN where not above 0.
    double Defaults[5] = {cNaN, cNaN, cNaN, cNaN, cNaN};
    int32_t SeriesID = -1;
    // The discs of the series by size and type, the materials each has,
    // and the next free disc and configuration ids.
    QHash<QString, int32_t> Discs;
    QSet<QPair<int32_t, int32_t>> Materials;
    int32_t NextRDID = 1;
    int32_t NextMatCrossID = 1;
    // Configurations inserted and discs added.
    int32_t Configurations = 0;
    int32_t NewDiscs = 0;

    QString Both() const { return Manufacturer + QStringLiteral(", ") + Caption; }
    bool Metric() const { return StandardID == 1 || (StandardID == 3 && SizeUnit == 1); }
};

TDataModuleRuptureDiscsXls::TDNDialogHook TDataModuleRuptureDiscsXls::SetDNDialogHook(
    TDNDialogHook Hook) {
    return std::exchange(DNHook(), std::move(Hook));
}
TDataModuleRuptureDiscsXls::TMaterialDialogHook TDataModuleRuptureDiscsXls::SetMaterialDialogHook(
    TMaterialDialogHook Hook) {
    return std::exchange(MaterialHook(), std::move(Hook));
}

bool TDataModuleRuptureDiscsXls::TranslateRange(const QString& Text, bool Tolerance,
                                                int32_t SizeUnit, int32_t PressureUnit,
                                                TRangeValues& Values) {
    Values = TRangeValues();
    QString text = Text;
    text.remove(u' ');
    const QStringList parts = text.split(u';');
    const QString value = parts.value(0);
    if (value.isEmpty()) return false;
    const QChar kind = value[0].toUpper();
    if (kind != u'P' && kind != u'R') return false;
    const bool barUnits = PressureUnit == 3 || PressureUnit == 4;
    const QString pressureUnit = barUnits ? QStringLiteral("bar") : QStringLiteral("psi");
    // Limits always carry pressures; only the values of a relative kind are
    // per cent.
    const auto pressure = [barUnits](Extended P) { return barUnits ? P : MathUtil::PsiToBar(P); };
    Values.Proc = kind != u'P';
    const QString unit = Values.Proc ? QStringLiteral("%") : pressureUnit;
    const auto scaled = [&](Extended V) { return Values.Proc ? V : pressure(V); };
    const QString rest = value.mid(1);
    if (Tolerance) {
        Extended v = 0;
        if (!ReadNumber(rest, v)) return false;
        Values.Tolerance = scaled(v);
        Values.Display = rest + u' ' + unit;
    } else {
        const int slash = rest.indexOf(u'/');
        if (slash < 0) return false;
        Extended plus = 0, minus = 0;
        if (!ReadNumber(rest.left(slash), plus) || !ReadNumber(rest.mid(slash + 1), minus))
            return false;
        Values.PlusRange = scaled(plus);
        Values.MinusRange = scaled(minus);
        Values.Display = u'+' + rest.left(slash) + u' ' + unit + QStringLiteral("/-") +
                         rest.mid(slash + 1) + u' ' + unit;
    }
    QStringList limits;
    for (int i = 1; i < parts.size(); ++i) {
        const QString& l = parts[i];
        if (l.size() < 3) return false;
        const QChar what = l[0].toLower();
        if (what != u'p' && what != u's') return false;
        const QChar compare = l[1];
        if (compare != u'<' && compare != u'>') return false;
        const bool equal = l[2] == u'=';
        const QString number = l.mid(equal ? 3 : 2);
        Extended v = 0;
        if (!ReadNumber(number, v)) return false;
        const bool lower = compare == u'>';
        QString shown;
        if (what == u'p') {
            (lower ? Values.PMin : Values.PMax) = pressure(v);
            (lower ? Values.EpMin : Values.EpMax) = equal;
            shown = QStringLiteral("p") + compare + (equal ? QStringLiteral("=") : QString()) +
                    number + u' ' + pressureUnit;
        } else {
            (lower ? Values.SMin : Values.SMax) = SizeUnit == 1 ? v : MathUtil::InchTomm(v);
            (lower ? Values.ESMin : Values.ESMax) = equal;
            shown = QStringLiteral("Size") + compare + (equal ? QStringLiteral("=") : QString()) +
                    number + (SizeUnit == 1 ? QStringLiteral(" mm") : QStringLiteral("\""));
        }
        limits << shown;
    }
    if (!limits.isEmpty())
        Values.Display = u'(' + limits.join(QStringLiteral("; ")) + QStringLiteral("):") +
                         Values.Display;
    return true;
}

void TDataModuleRuptureDiscsXls::DAFSeriesToDB(const QString& AManufacturer,
                                               const QString& ASeries, bool Automatic) {
    fCanceled = false;
    TDataModuleRuptureDiscsDB& db = *DMRuptureDiscsDB::DataModuleRuptureDiscsDB();
    TConversion c(db);
    c.Manufacturer = AManufacturer;
    c.Caption = ASeries;
    const std::vector<TClientDataSet*> tables{
        db.RDManufacturer, db.RDSeries,   db.RDRuptureDiscs,   db.RDMatCross,
        db.RDMaterial,     db.RDDNTable,  db.RDDesignRange,    db.RDBurstTolerance};
    const auto filtersOff = [&] {
        db.RDSeries->SetFiltered(false);
        db.RDRuptureDiscs->SetFiltered(false);
    };
    filtersOff();
    // A series that fails takes back everything it wrote.
    DBScopes::TSavePoints savePoints(tables);
    bool failed = false;
    const auto end = qScopeGuard([&] {
        filtersOff();
        for (TClientDataSet* t : {DAFRDRuptureDisc, DAFRDDesignRange, DAFRDBurstTolerance})
            t->SetFiltered(false);
        if (!failed) AddToLogFile(QString());
    });
    try {
        TClientDataSet* makers = db.RDManufacturer;
        {
            DBScopes::TFilterOff off(makers);
            if (makers->Locate(QStringLiteral("ManufacturerName"), AManufacturer,
                               {loCaseInsensitive})) {
                c.ManufacturerID =
                    makers->FieldByName(QStringLiteral("ManufacturerID"))->AsInteger();
            } else {
                c.ManufacturerID = db.GetMaxManufacturerID();
                makers->Append();
                try {
                    makers->FieldByName(QStringLiteral("ManufacturerID"))
                        ->SetAsInteger(c.ManufacturerID);
                    makers->FieldByName(QStringLiteral("ManufacturerName"))
                        ->SetAsString(AManufacturer);
                    makers->Post();
                } catch (...) {
                    makers->Cancel();
                    throw;
                }
            }
        }
        FilterBy(db.RDSeries, QStringLiteral("ManufacturerID=%1").arg(c.ManufacturerID));
        c.SeriesID = ConvertSeriesRecord(c);
        if (c.SeriesID > 0) {
            AddToLogFile(QStringLiteral("-> ") + c.Both());
            ConvertDiscs(c, Automatic);
        }
    } catch (const Exception& e) {
        failed = true;
        const QString text = rsAddSeriesFailed(ASeries, e.Message());
        AddToLogFile(text);
        savePoints.Undo();
        throw EConversion(text);
    }
}

int32_t TDataModuleRuptureDiscsXls::ConvertSeriesRecord(TConversion& C) {
    TClientDataSet* ex = DAFRDSeries;
    {
        DBScopes::TFilterOff off(ex);
        if (!ex->Locate(QStringLiteral("Caption;Manufacturer"),
                        QVariantList{C.Caption, C.Manufacturer}, {loCaseInsensitive}))
            return -1;
    }
    const auto integer = [ex](const char* Name, int32_t Default) {
        const TField* f = ex->FieldByName(QLatin1String(Name));
        return f->IsNull() ? Default : f->AsInteger();
    };
    C.ExchangeID = ex->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
    C.StandardID = integer("StandardID", 0);
    C.PressureUnit = integer("PressureUnit", 1);
    C.SizeUnit = integer("SizeUnit", 1);
    C.TemperatureUnit = integer("TemperatureUnit", 1);
    static constexpr const char* defaults[] = {"OperatingRatioSer", "KrGSer", "KrLSer", "KdGSer",
                                               "KdLSer"};
    for (int i = 0; i < 5; ++i) {
        const double v = Num(ex->FieldByName(QLatin1String(defaults[i])));
        C.Defaults[i] = v > 0 ? v : cNaN;
    }

    TClientDataSet* series = C.DB.RDSeries;
    // The series values in the order of the database record.
    const auto write = [&](int32_t Id) {
        const auto copy = [&](const char* To, const char* From) {
            series->FieldByName(QLatin1String(To))
                ->SetValue(ex->FieldByName(QLatin1String(From))->Value());
        };
        series->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(Id);
        copy("StandardID", "StandardID");
        series->FieldByName(QStringLiteral("ManufacturerID"))->SetAsInteger(C.ManufacturerID);
        series->FieldByName(QStringLiteral("SeriesName"))->SetAsString(C.Caption);
        for (const char* n : {"EnglishDescription", "GermanDescription", "EnglishLink",
                              "GermanLink", "TypeID", "PressureUnit", "SizeUnit",
                              "TemperatureUnit", "Gas", "Liquid", "VacuumResistant", "Pulsating",
                              "NonFragmenting", "Sanitary"})
            copy(n, n);
        static constexpr const char* seriesDefaults[] = {"OperatingRatio", "KrG", "KrL", "KdG",
                                                         "KdL"};
        for (int i = 0; i < 5; ++i)
            copy(seriesDefaults[i], defaults[i]);
    };
    const auto insert = [&] {
        const int32_t id = C.DB.GetMaxSeriesID();
        series->Append();
        try {
            write(id);
            series->Post();
        } catch (...) {
            series->Cancel();
            throw;
        }
        return id;
    };

    fMergeNecessary = false;
    if (!series->Locate(QStringLiteral("SeriesName"), C.Caption, {loCaseInsensitive}))
        return insert();
    const int32_t id = series->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
    if (FMergeModus) {
        fMergeSeriesID = id;
        const int32_t second = insert();
        fMergeNecessary = true;
        return second;
    }
    if (!AnswerStands(fSeriesOverwrite))
        fSeriesOverwrite = YRKMessageDlg(rsOverwriteSeriesQuery(C.Caption), mtConfirmation,
                                         {mbYes, mbNo, mbNoToAll, mbYesToAll}, 0);
    if (fSeriesOverwrite != mrYes && fSeriesOverwrite != mrAll && fSeriesOverwrite != mrYesToAll) {
        AddToLogFile(rsIgnoreSeriesChanges(C.Caption));
        return -1;
    }
    C.DB.DeleteRDOfSeries(id, false);
    AddToLogFile(rsDoOverwriteSeries(C.Caption));
    if (!series->Locate(QStringLiteral("SeriesID"), id)) {
        DBScopes::TFilterOff off(series);
        series->Locate(QStringLiteral("SeriesID"), id);
    }
    series->Edit();
    try {
        write(id);
        series->Post();
    } catch (...) {
        series->Cancel();
        throw;
    }
    return id;
}

void TDataModuleRuptureDiscsXls::ConvertDiscs(TConversion& C, bool Automatic) {
    TDataModuleRuptureDiscsDB& db = C.DB;
    TClientDataSet* ex = DAFRDRuptureDisc;
    const QString exFilter = QStringLiteral("SeriesID = %1").arg(C.ExchangeID);
    for (TClientDataSet* t : {DAFRDRuptureDisc, DAFRDDesignRange, DAFRDBurstTolerance})
        FilterBy(t, exFilter);

    // The discs and materials of the series, and the ids counted on: nothing
    // else adds discs or configurations meanwhile.
    C.NextRDID = db.GetMaxRDID();
    C.NextMatCrossID = db.GetMaxMatCrossID();
    {
        TClientDataSet view;
        view.CloneCursor(db.RDRuptureDiscs, true);
        TField* series = view.FieldByName(QStringLiteral("SeriesID"));
        TField* id = view.FieldByName(QStringLiteral("RDID"));
        TField* size = view.FieldByName(QStringLiteral("DNOrigValue"));
        TField* type = view.FieldByName(QStringLiteral("Type"));
        for (view.First(); !view.Eof(); view.Next())
            if (!series->IsNull() && series->AsInteger() == C.SeriesID && !size->IsNull())
                C.Discs.insert(SizeKey(size->AsFloat(), type->AsString()), id->AsInteger());
    }
    {
        TClientDataSet view;
        view.CloneCursor(db.RDMatCross, true);
        TField* series = view.FieldByName(QStringLiteral("SeriesID"));
        TField* disc = view.FieldByName(QStringLiteral("RDID"));
        TField* material = view.FieldByName(QStringLiteral("MaterialID"));
        for (view.First(); !view.Eof(); view.Next())
            if (!series->IsNull() && series->AsInteger() == C.SeriesID && !disc->IsNull() &&
                !material->IsNull())
                C.Materials.insert({disc->AsInteger(), material->AsInteger()});
    }
    FilterBy(db.RDRuptureDiscs, QStringLiteral("SeriesID=%1").arg(C.SeriesID));

    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(true, rsConversion(C.Manufacturer, C.Caption));
    progress.SetCanceled(false);
    progress.SetShowCancelButton(!Automatic);
    progress.Show();
    const auto close = qScopeGuard([&progress] {
        progress.Close();
        progress.SetShowCancelButton(true);
    });
    const int32_t count = ex->RecordCount();
    int32_t n = 1;
    for (ex->First(); !ex->Eof(); ex->Next(), ++n) {
        try {
            InsertConfiguration(C);
            progress.SetProgress(Extended(n) / Extended(std::max(count, 1)));
            QCoreApplication::processEvents();
            if (progress.Canceled()) throw EConversion(rsConversionCanceled());
        } catch (const Exception& e) {
            const QString text = rsErrorAtDisc(e.Message(), n);
            AddToLogFile(text);
            if (fUnattended) throw EConversion(text);
            if (YRKMessageDlg(text + u'\n' + rsCancelSeriesQuery(), mtWarning, {mbYes, mbNo},
                              0) == mrYes) {
                fCanceled = true;
                break;
            }
            progress.SetCanceled(false);
        }
    }
    if (!fCanceled && !progress.Canceled()) InsertRanges(C, true);
    if (!fCanceled && !progress.Canceled()) InsertRanges(C, false);
    if (FMergeModus && fMergeNecessary) MergeSeries(C);
    AddToLogFile(rsXValvesTookOverRD(C.NewDiscs, C.Configurations, count));
}

int32_t TDataModuleRuptureDiscsXls::InsertConfiguration(TConversion& C) {
    TDataModuleRuptureDiscsDB& db = C.DB;
    TClientDataSet* ex = DAFRDRuptureDisc;
    const auto field = [ex](const char* Name) { return ex->FieldByName(QLatin1String(Name)); };
    const double size = Num(field("Size"));
    const QString sizeText = NumberText(std::isnan(size) ? 0 : size);
    const QString type = field("Type")->AsString();
    const QString materialName = field("Material")->AsString().trimmed();

    // 1. The nominal size.
    QVariant dnId;
    double dnValue = cNaN;
    double entered = size;
    if (C.StandardID == 4) {
        dnValue = C.SizeUnit == 1 ? size : double(MathUtil::InchTomm(size));
    } else {
        TClientDataSet view;
        view.CloneCursor(db.RDDNTable, true);
        TClientDataSet* dn = &view;
        TField* id = dn->FieldByName(QStringLiteral("NominalDiameterID"));
        TField* value = dn->FieldByName(QStringLiteral("DNValue"));
        TField* ansi = dn->FieldByName(QStringLiteral("ANSIOrigDNValue"));
        bool found = false;
        if (!std::isnan(size)) {
            if (C.Metric())
                for (dn->First(); !dn->Eof() && !found; dn->Next())
                    if (!value->IsNull() && SameSize(value->AsFloat(), size)) {
                        found = true;
                        dnId = id->AsInteger();
                        dnValue = size;
                    }
            for (dn->First(); !dn->Eof() && !found; dn->Next())
                if (!ansi->IsNull() && SameSize(ansi->AsFloat(), size)) {
                    found = true;
                    dnId = id->AsInteger();
                    dnValue = Num(value);
                }
        }
        if (!found) {
            TFormRDNewDN dialog(YRKComCtrls::DialogOwner());
            dialog.setWindowTitle(rsSizeNotFoundCaption());
            dialog.SetParKelvo(FParKelvo);
            dialog.SetDNText(QString());
            dialog.SetANSIDNText(QString());
            if (C.Metric())
                dialog.SetDNValue(std::isnan(size) ? 0 : size);
            else
                dialog.SetANSIDNValue(std::isnan(size) ? 0 : size);
            if (fUnattended || !RunDialog(dialog, DNHook()))
                throw EConversion(rsNominalDiameterNotFound(sizeText));
            dnId = dialog.DNID();
            dnValue = double(dialog.DNValue());
            entered = double(C.Metric() ? dialog.DNValue() : dialog.ANSIOrigDNValue());
            // Further configurations of the imported size need no question.
            if (entered > 0 && !(SameSize(entered, size))) {
                const TBookmark at = ex->GetBookmark();
                TClientDataSet view;
                view.CloneCursor(ex, false);
                TField* s = view.FieldByName(QStringLiteral("Size"));
                int changed = 0;
                for (view.First(); !view.Eof() && changed < 100; view.Next()) {
                    if (s->IsNull() || !SameSize(s->AsFloat(), size)) continue;
                    view.Edit();
                    s->SetAsFloat(entered);
                    view.Post();
                    ++changed;
                }
                if (ex->BookmarkValid(at)) ex->GotoBookmark(at);
            }
        }
    }
    if (!(dnValue > 0)) throw EConversion(rsNominalDiameterNotFound(sizeText));

    // 2. The disc: one of the series of that size and type, else a new one.
    const QString key = SizeKey(entered, type);
    const auto known = C.Discs.constFind(key);
    const bool existing = known != C.Discs.constEnd();
    const int32_t rdid = existing ? *known : C.NextRDID;

    // 3. The material.
    int32_t materialId = -1;
    double fallback = cNaN;
    {
        TClientDataSet* materials = db.RDMaterial;
        DBScopes::TFilterOff off(materials);
        if (materials->Locate(QStringLiteral("EnglishName"), materialName, {loCaseInsensitive}) ||
            materials->Locate(QStringLiteral("GermanName"), materialName, {loCaseInsensitive})) {
            materialId = materials->FieldByName(QStringLiteral("MaterialID"))->AsInteger();
        } else {
            TFormRDNewMat dialog(YRKComCtrls::DialogOwner());
            dialog.setWindowTitle(rsMaterialNotFoundCaption());
            dialog.SetParKelvo(FParKelvo);
            dialog.SetEnglishName(materialName);
            dialog.SetGermanName(materialName);
            if (fUnattended || !RunDialog(dialog, MaterialHook()))
                throw EConversion(rsMaterialNotFound(materialName));
            materialId = dialog.MatID();
        }
        if (materialId < 1) throw EConversion(rsMaterialNotFound(materialName));
        if (materials->Locate(QStringLiteral("MaterialID"), materialId)) {
            const double t = Num(materials->FieldByName(QStringLiteral("TypicalMaxTemperature")));
            // -300 marks a material without a typical maximum temperature.
            if (!std::isnan(t) && t != -300) fallback = t;
        }
    }

    // 4. One configuration per disc and material.
    if (existing && C.Materials.contains({rdid, materialId})) {
        const QString description = QStringLiteral("\"Size: ") + NumberText(entered) +
                                    QStringLiteral("; Material: ") + materialName +
                                    QStringLiteral("; Type: ") + type + u'"';
        AddToLogFile(rsIgnoreValveChangesRD(description));
        throw EConversion(rsDiscExists(description));
    }

    // 5. to 8. The values in the database's units.
    double pMin = Num(field("pMin")), pMax = Num(field("pMax"));
    if (!(pMin > 0) || !(pMax > pMin)) throw EConversion(rsInconsistentPressures());
    if (C.PressureUnit == 2 || C.PressureUnit == 4) {
        pMin = double(MathUtil::PsiToBar(pMin));
        pMax = double(MathUtil::PsiToBar(pMax));
    }
    double tMax = Num(field("tMax"));
    if (!std::isnan(tMax) && C.TemperatureUnit != 1) tMax = double(MathUtil::DegFToDegC(tMax));
    if (std::isnan(tMax)) tMax = fallback;
    double values[6];
    {
        double mnfa = Num(field("MNFA"));
        if (!(mnfa > 0))
            mnfa = cNaN;
        else if (C.SizeUnit != 1)
            mnfa = double(MathUtil::Inch2Tomm2(mnfa));
        values[0] = mnfa;
        for (int i = 1; i < 6; ++i) {
            const double v = Num(field(cEnvelope[i].Configuration));
            values[i] = v > 0 ? v : C.Defaults[i - 1];
        }
    }

    // 9. The disc, new or widened, and the configuration.
    TClientDataSet* discs = db.RDRuptureDiscs;
    const auto d = [discs](const char* Name) { return discs->FieldByName(QLatin1String(Name)); };
    if (existing) {
        if (!discs->Locate(QStringLiteral("RDID"), rdid)) {
            DBScopes::TFilterOff off(discs);
            if (!discs->Locate(QStringLiteral("RDID"), rdid))
                throw EConversion(rsNominalDiameterNotFound(sizeText));
        }
        discs->Edit();
    } else {
        discs->Append();
    }
    try {
        const auto lower = [](double Old, double New) {
            return std::isnan(New) ? Old : std::isnan(Old) ? New : std::min(Old, New);
        };
        const auto upper = [](double Old, double New) {
            return std::isnan(New) ? Old : std::isnan(Old) ? New : std::max(Old, New);
        };
        double discPMin = pMin, discPMax = pMax, discTMax = tMax;
        if (existing) {
            discPMin = lower(Num(d("pMin")), pMin);
            discPMax = upper(Num(d("pMax")), pMax);
            const double old = Num(d("tMax"));
            if (!std::isnan(old)) discTMax = upper(old, tMax);
        }
        double mins[6], maxs[6];
        for (int i = 0; i < 6; ++i) {
            const double oldMin = existing ? Num(d(cEnvelope[i].Min)) : cNaN;
            if (existing && oldMin > 0) {
                mins[i] = lower(oldMin, values[i]);
                maxs[i] = upper(Num(d(cEnvelope[i].Max)), values[i]);
            } else {
                mins[i] = maxs[i] = values[i];
            }
        }
        d("RDID")->SetAsInteger(rdid);
        d("SeriesID")->SetAsInteger(C.SeriesID);
        d("DNID")->SetValue(dnId);
        SetNum(d("DNValue"), dnValue);
        SetNum(d("DNOrigValue"), entered);
        SetNum(d("tMax"), discTMax);
        SetNum(d("MNFAMin"), mins[0]);
        SetNum(d("MNFAMax"), maxs[0]);
        SetNum(d("pMin"), discPMin);
        SetNum(d("pMax"), discPMax);
        for (int i = 1; i < 6; ++i) {
            SetNum(d(cEnvelope[i].Min), mins[i]);
            SetNum(d(cEnvelope[i].Max), maxs[i]);
        }
        d("Type")->SetAsString(type);
        d("Flag")->SetValue(field("Flag")->Value());
        if (field("Modified")->IsNull())
            d("Modified")->SetAsDateTime(
                Rtl::QDateTimeToDateTime(QDateTime(QDate::currentDate(), QTime())));
        else
            d("Modified")->SetAsDateTime(field("Modified")->AsDateTime());
        discs->Post();
    } catch (...) {
        discs->Cancel();
        throw;
    }
    if (!existing) {
        ++C.NextRDID;
        ++C.NewDiscs;
        C.Discs.insert(key, rdid);
    }

    TClientDataSet* cross = db.RDMatCross;
    const auto m = [cross](const char* Name) { return cross->FieldByName(QLatin1String(Name)); };
    cross->Append();
    try {
        m("MatCrossID")->SetAsInteger(C.NextMatCrossID);
        m("RDID")->SetAsInteger(rdid);
        m("SeriesID")->SetAsInteger(C.SeriesID);
        m("MaterialID")->SetAsInteger(materialId);
        SetNum(m("tMax"), tMax);
        SetNum(m("MNFA"), values[0]);
        SetNum(m("pMin"), pMin);
        SetNum(m("pMax"), pMax);
        for (int i = 1; i < 6; ++i)
            SetNum(m(cEnvelope[i].Configuration), values[i]);
        cross->Post();
    } catch (...) {
        cross->Cancel();
        throw;
    }
    ++C.NextMatCrossID;
    ++C.Configurations;
    C.Materials.insert({rdid, materialId});
    return rdid;
}

void TDataModuleRuptureDiscsXls::InsertRanges(TConversion& C, bool Tolerance) {
    TClientDataSet* ex = Tolerance ? DAFRDBurstTolerance : DAFRDDesignRange;
    TClientDataSet* to = Tolerance ? C.DB.RDBurstTolerance : C.DB.RDDesignRange;
    const char* idName = Tolerance ? "BurstToleranceID" : "DesignRangeID";
    const char* noName = Tolerance ? "ToleranceNo" : "RangeNo";
    const char* textName = Tolerance ? "BurstTolerance" : "DesignRange";
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    for (ex->First(); !ex->Eof(); ex->Next()) {
        try {
            const QString text = ex->FieldByName(QLatin1String(textName))->AsString();
            TRangeValues v;
            if (!TranslateRange(text, Tolerance, C.SizeUnit, C.PressureUnit, v))
                throw EConversion(Tolerance ? rsNoTolerance(text) : rsNoRange(text));
            const int32_t id = Tolerance ? C.DB.GetMaxBTID() : C.DB.GetMaxMRID();
            const auto t = [to](const char* Name) { return to->FieldByName(QLatin1String(Name)); };
            to->Append();
            try {
                t(idName)->SetAsInteger(id);
                t("SeriesID")->SetAsInteger(C.SeriesID);
                t(noName)->SetValue(ex->FieldByName(QLatin1String(noName))->Value());
                t("ConditionNo")->SetValue(ex->FieldByName(QStringLiteral("ConditionNo"))->Value());
                t(textName)->SetAsString(v.Display);
                if (Tolerance) {
                    t("Tolerance")->SetAsFloat(double(v.Tolerance));
                    t("ProcTolerance")->SetAsBoolean(v.Proc);
                } else {
                    t("MinusRange")->SetAsFloat(double(v.MinusRange));
                    t("PlusRange")->SetAsFloat(double(v.PlusRange));
                    t("ProcRange")->SetAsBoolean(v.Proc);
                }
                SetNum(t("pMin"), double(v.PMin));
                t("EpMin")->SetAsBoolean(v.EpMin);
                SetNum(t("pMax"), double(v.PMax));
                t("EpMax")->SetAsBoolean(v.EpMax);
                SetNum(t("SMin"), double(v.SMin));
                t("ESMin")->SetAsBoolean(v.ESMin);
                SetNum(t("SMax"), double(v.SMax));
                t("ESMax")->SetAsBoolean(v.ESMax);
                to->Post();
            } catch (...) {
                to->Cancel();
                throw;
            }
        } catch (const Exception& e) {
            const QString text = Tolerance ? rsTolerancesFailed(C.Caption, e.Message())
                                           : rsRangesFailed(C.Caption, e.Message());
            AddToLogFile(text);
            if (fUnattended) throw EConversion(text);
            if (YRKMessageDlg(text + u'\n' + rsCancelSeriesQuery(), mtWarning, {mbYes, mbNo},
                              0) == mrYes) {
                fCanceled = true;
                return;
            }
            progress.SetCanceled(false);
        }
    }
}

namespace {

// The size category of a series: 0 DN table in mm, 1 DN table in inches,
// 2 free sizes in mm, 3 free sizes in inches.
int32_t SizeCategory(int32_t Standard, int32_t SizeUnit) {
    if (Standard == 1 || (Standard == 3 && SizeUnit == 1)) return 0;
    if (Standard == 2 || Standard == 3) return 1;
    return SizeUnit == 1 ? 2 : 3;
}

} // namespace

void TDataModuleRuptureDiscsXls::MergeSeries(TConversion& C) {
    TDataModuleRuptureDiscsDB& db = C.DB;
    const int32_t n = C.SeriesID;
    const int32_t m = fMergeSeriesID;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(true, rsMergeSeries(C.Manufacturer, C.Caption));
    progress.SetShowCancelButton(false);
    progress.Show();
    const auto close = qScopeGuard([&progress] {
        progress.Close();
        progress.SetShowCancelButton(true);
    });

    TClientDataSet* discs = db.RDRuptureDiscs;
    TClientDataSet* cross = db.RDMatCross;
    DBScopes::TFilterKeep keepDiscs(discs);
    DBScopes::TFilterKeep keepCross(cross);
    TClientDataSet seriesView;
    seriesView.CloneCursor(db.RDSeries, true);

    // 2. Series N takes M's standard and size unit; its discs follow a
    // change of the size category.
    {
        if (!seriesView.Locate(QStringLiteral("SeriesID"), m))
            throw EConversion(rsSeriesNotFoundInDB(C.Caption));
        const int32_t mStandard = seriesView.FieldByName(QStringLiteral("StandardID"))->AsInteger();
        const int32_t mUnit = seriesView.FieldByName(QStringLiteral("SizeUnit"))->AsInteger();
        if (!seriesView.Locate(QStringLiteral("SeriesID"), n))
            throw EConversion(rsSeriesNotFoundInDB(C.Caption));
        const int32_t nStandard = seriesView.FieldByName(QStringLiteral("StandardID"))->AsInteger();
        const int32_t nUnit = seriesView.FieldByName(QStringLiteral("SizeUnit"))->AsInteger();
        if (mStandard != nStandard || mUnit != nUnit) {
            seriesView.Edit();
            seriesView.FieldByName(QStringLiteral("StandardID"))->SetAsInteger(mStandard);
            seriesView.FieldByName(QStringLiteral("SizeUnit"))->SetAsInteger(mUnit);
            seriesView.Post();
        }
        const int32_t from = SizeCategory(nStandard, nUnit);
        const int32_t to = SizeCategory(mStandard, mUnit);
        if (from != to) {
            TClientDataSet view;
            view.CloneCursor(discs, true);
            TClientDataSet dn;
            dn.CloneCursor(db.RDDNTable, true);
            TField* series = view.FieldByName(QStringLiteral("SeriesID"));
            TField* dnid = view.FieldByName(QStringLiteral("DNID"));
            TField* orig = view.FieldByName(QStringLiteral("DNOrigValue"));
            TField* value = view.FieldByName(QStringLiteral("DNValue"));
            for (view.First(); !view.Eof(); view.Next()) {
                if (series->IsNull() || series->AsInteger() != n) continue;
                view.Edit();
                if (from <= 1 && to >= 2) dnid->Clear();
                if (!((from == 0 && to == 2) || (from == 1 && to == 3))) {
                    const TField* size = from >= 2 ? orig : value;
                    TField* key = dn.FieldByName(from == 3 ? QStringLiteral("ANSIOrigDNValue")
                                                           : QStringLiteral("DNValue"));
                    bool found = false;
                    if (!size->IsNull())
                        for (dn.First(); !dn.Eof(); dn.Next())
                            if (!key->IsNull() && SameSize(key->AsFloat(), size->AsFloat())) {
                                found = true;
                                break;
                            }
                    if (found) {
                        if ((from == 0 || from == 2) && to != 0)
                            orig->SetValue(
                                dn.FieldByName(QStringLiteral("ANSIOrigDNValue"))->Value());
                        else if ((from == 1 || from == 3) && to != 1)
                            orig->SetValue(dn.FieldByName(QStringLiteral("DNValue"))->Value());
                        if (from >= 2 && to <= 1)
                            dnid->SetValue(
                                dn.FieldByName(QStringLiteral("NominalDiameterID"))->Value());
                    } else if (!orig->IsNull() && from == 2 && to == 3) {
                        orig->SetAsFloat(double(MathUtil::mmToInch(orig->AsFloat())));
                    } else if (!orig->IsNull() && from == 3 && to == 2) {
                        orig->SetAsFloat(double(MathUtil::InchTomm(orig->AsFloat())));
                    }
                }
                view.Post();
            }
        }
    }

    // 3. Disc by disc, N into M, through the tables themselves.
    const QString both = QStringLiteral("(SeriesID = %1) or (SeriesID = %2)").arg(n).arg(m);
    FilterBy(discs, both);
    FilterBy(cross, both);
    TField* dSeries = discs->FieldByName(QStringLiteral("SeriesID"));
    TField* dId = discs->FieldByName(QStringLiteral("RDID"));
    TField* dFlag = discs->FieldByName(QStringLiteral("Flag"));
    TField* dModified = discs->FieldByName(QStringLiteral("Modified"));
    TField* cId = cross->FieldByName(QStringLiteral("MatCrossID"));
    TField* cDisc = cross->FieldByName(QStringLiteral("RDID"));
    TField* cSeries = cross->FieldByName(QStringLiteral("SeriesID"));
    TField* cMaterial = cross->FieldByName(QStringLiteral("MaterialID"));
    const auto discsOf = [&](int32_t Series) {
        std::vector<int32_t> ids;
        for (discs->First(); !discs->Eof(); discs->Next())
            if (!dSeries->IsNull() && dSeries->AsInteger() == Series) ids.push_back(dId->AsInteger());
        return ids;
    };
    const auto locate = [&](int32_t Id) {
        if (!discs->Locate(QStringLiteral("RDID"), Id))
            throw EConversion(rsSeriesNotFoundInDB(C.Caption));
    };
    const auto caption = [&](int32_t Id) {
        locate(Id);
        return db.BuildRDName(discs, &seriesView);
    };
    const auto configurationsOf = [&](int32_t Disc) {
        std::vector<int32_t> ids;
        for (cross->First(); !cross->Eof(); cross->Next())
            if (!cDisc->IsNull() && cDisc->AsInteger() == Disc) ids.push_back(cId->AsInteger());
        return ids;
    };
    const auto locateConfiguration = [&](int32_t Id) {
        if (!cross->Locate(QStringLiteral("MatCrossID"), Id))
            throw EConversion(rsSeriesNotFoundInDB(C.Caption));
    };
    const auto deleteDisc = [&](int32_t Disc) {
        for (int32_t id : configurationsOf(Disc)) {
            locateConfiguration(id);
            cross->Delete();
        }
        locate(Disc);
        discs->Delete();
    };
    // The configurations of disc A move to disc B of series S; B's envelope
    // widens to take them in.
    const auto moveConfigurations = [&](int32_t A, int32_t B, int32_t S, bool SetUser) {
        QSet<int32_t> materialsOfB;
        for (cross->First(); !cross->Eof(); cross->Next())
            if (!cDisc->IsNull() && cDisc->AsInteger() == B && !cMaterial->IsNull())
                materialsOfB.insert(cMaterial->AsInteger());
        for (int32_t id : configurationsOf(A)) {
            locateConfiguration(id);
            if (!cMaterial->IsNull() && materialsOfB.contains(cMaterial->AsInteger())) {
                cross->Delete();
                continue;
            }
            cross->Edit();
            cDisc->SetAsInteger(B);
            cSeries->SetAsInteger(S);
            cross->Post();
            if (!cMaterial->IsNull()) materialsOfB.insert(cMaterial->AsInteger());
            locate(B);
            discs->Edit();
            try {
                const auto widen = [&](const char* Config, const char* DiscField, bool Larger) {
                    const double v = Num(cross->FieldByName(QLatin1String(Config)));
                    if (std::isnan(v)) return;
                    TField* f = discs->FieldByName(QLatin1String(DiscField));
                    const double old = Num(f);
                    f->SetAsFloat(std::isnan(old) ? v
                                  : Larger        ? std::max(old, v)
                                                  : std::min(old, v));
                };
                widen("tMax", "tMax", true);
                widen("pMax", "pMax", true);
                widen("pMin", "pMin", false);
                for (const TEnvelopeField& e : cEnvelope) {
                    widen(e.Configuration, e.Max, true);
                    widen(e.Configuration, e.Min, false);
                }
                if (SetUser) dFlag->SetAsString(QStringLiteral("U"));
                discs->Post();
            } catch (...) {
                discs->Cancel();
                throw;
            }
        }
    };
    const auto moveDisc = [&](int32_t Disc) {
        locate(Disc);
        discs->Edit();
        try {
            dSeries->SetAsInteger(m);
            discs->Post();
        } catch (...) {
            discs->Cancel();
            throw;
        }
        for (int32_t id : configurationsOf(Disc)) {
            locateConfiguration(id);
            cross->Edit();
            try {
                cSeries->SetAsInteger(m);
                cross->Post();
            } catch (...) {
                cross->Cancel();
                throw;
            }
        }
    };

    // The discs of M by caption, kept as discs come and go.
    QHash<QString, int32_t> old;
    for (int32_t id : discsOf(m))
        old.insert(caption(id), id);
    const std::vector<int32_t> added = discsOf(n);
    int done = 0;
    // A failing step fails the series, which is then taken back whole:
    // nothing of N is deleted for a step that did not happen.
    for (int32_t id : added) {
        const QString name = caption(id);
        if (name.isEmpty()) {
            deleteDisc(id);
            progress.SetProgress(Extended(++done) / Extended(added.size()));
            continue;
        }
        const auto found = old.constFind(name);
        if (found == old.constEnd()) {
            moveDisc(id);
            old.insert(name, id);
        } else {
            const int32_t oldId = *found;
            locate(id);
            const bool newMaker = dFlag->AsString() != u"U";
            const double newDate = dModified->IsNull() ? -1e300 : double(dModified->AsDateTime());
            locate(oldId);
            const bool oldMaker = dFlag->AsString() != u"U";
            const double oldDate = dModified->IsNull() ? -1e300 : double(dModified->AsDateTime());
            const bool keepOld =
                (oldMaker == newMaker && !(oldDate < newDate)) || (oldMaker && !newMaker);
            if (keepOld) {
                moveConfigurations(id, oldId, m, !newMaker);
                deleteDisc(id);
            } else {
                moveConfigurations(oldId, id, m, !oldMaker);
                moveDisc(id);
                deleteDisc(oldId);
                old.insert(name, id);
            }
        }
        progress.SetProgress(Extended(++done) / Extended(added.size()));
    }

    // 4. What is left of N goes.
    db.DeleteRDOfSeries(n, false);
    {
        DBScopes::TFilterOff off(db.RDSeries);
        if (db.RDSeries->Locate(QStringLiteral("SeriesID"), n)) db.RDSeries->Delete();
    }
    C.SeriesID = m;
}
