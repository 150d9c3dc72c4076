#include "editors/ValveDbEditor/dmFisher.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Dialogs.h"
#include "base/rtl/IntConvert.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "editors/ValveDbEditor/fFisherProductLine.h"
#include "editors/ValveDbEditor/fNewValveSize.h"
#include "modules/controlvalves/fControlValve4.h"

#include <QAtomicInt>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <tuple>

namespace {

const QString cSection = QStringLiteral("ValveDbEditor");
constexpr Extended cMillimetresPerInch = 25.4L;

// The tables the viewer may show besides the six the editor reads: the only
// names that ever reach a statement.
const QStringList cViewerTables = {QStringLiteral("ProductLineValveselection"),
                                   QStringLiteral("ProductFilter"),
                                   QStringLiteral("BodyMaterial"),
                                   QStringLiteral("BalancedData"),
                                   QStringLiteral("FlowArea"),
                                   QStringLiteral("Packing"),
                                   QStringLiteral("ProductLinetobeShown"),
                                   QStringLiteral("TrimDetails")};

int IntOf(const QVariant& Value) {
    return Value.isNull() ? 0 : Value.toInt();
}

double FloatOf(const QVariant& Value) {
    if (Value.isNull()) return std::numeric_limits<double>::quiet_NaN();
    bool ok = false;
    const double v = Value.toDouble(&ok);
    return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

// Runs a statement without any value from outside; raises on failure.
QSqlQuery Select(const QSqlDatabase& Db, const QString& Statement) {
    QSqlQuery query(Db);
    // The maker's driver reads forward only and knows no parameter markers.
    query.setForwardOnly(true);
    if (!query.exec(Statement))
        throw EDatabaseError(
            QStringLiteral("TDataModuleFisherDB: %1: %2").arg(Statement, query.lastError().text()));
    return query;
}

void DeclareAttributeFields(TClientDataSet* Table) {
    auto& defs = Table->FieldDefs();
    for (const char* f : {"ProductLineId", "ReferenceNum", "LineNum", "AttributeId", "AttrValueId"})
        defs.Add(QLatin1String(f), ftInteger);
    defs.Add(QStringLiteral("AttributeName"), ftWideString, 255);
    defs.Add(QStringLiteral("AttrValue"), ftWideString, 255);
    defs.Add(QStringLiteral("LineNum0"), ftInteger);
    Table->CreateDataSet();
    Table->SetLogChanges(false);
}

void AppendAttribute(TClientDataSet* Table, const TDataModuleFisherDB::TAttributeRow& Row) {
    Table->Append();
    Table->Fields(0)->SetAsInteger(Row.ProductLineId);
    Table->Fields(1)->SetAsInteger(Row.ReferenceNum);
    Table->Fields(2)->SetAsInteger(Row.LineNum);
    Table->Fields(3)->SetAsInteger(Row.AttributeId);
    Table->Fields(4)->SetAsInteger(Row.AttrValueId);
    Table->Fields(5)->SetAsString(Row.AttributeName);
    Table->Fields(6)->SetAsString(Row.AttrValue);
    Table->Fields(7)->SetAsInteger(0);
    Table->Post();
}

bool AttributeLess(const TDataModuleFisherDB::TAttributeRow& A,
                   const TDataModuleFisherDB::TAttributeRow& B) {
    return std::tie(A.ProductLineId, A.ReferenceNum, A.LineNum, A.AttributeId) <
           std::tie(B.ProductLineId, B.ReferenceNum, B.LineNum, B.AttributeId);
}

} // namespace

const QString TDataModuleFisherDB::cDriverKey = QStringLiteral("FisherDBDriver");
const QString TDataModuleFisherDB::cOdbcDriverKey = QStringLiteral("FisherDBOdbcDriver");
const QString TDataModuleFisherDB::cUserKey = QStringLiteral("FisherDBUser");
const QString TDataModuleFisherDB::cPasswordKey = QStringLiteral("FisherDBPassword");

QString TDataModuleFisherDB::DatabaseFile() {
    return TFormControlValveDataBaseAdv::MakerToolMarkerFile();
}

QString TDataModuleFisherDB::SizesFile() {
    return Fluvon::Options::Base::PrivateAppDataFluvonPath() + QStringLiteral("/CDSValveSizes.cds");
}

QString TDataModuleFisherDB::ProductLinesFile() {
    return Fluvon::Options::Base::PrivateAppDataFluvonPath() +
           QStringLiteral("/CDSValveProductLine.cds");
}

QString TDataModuleFisherDB::ReferencesFile() {
    // The table the valve selection window translates references with.
    return TFormControlValveDataBaseAdv::ReferencesFile();
}

TDataModuleFisherDB::TDataModuleFisherDB(QObject* AOwner) : QObject(AOwner) {
    setObjectName(QStringLiteral("DataModuleFisherDB"));
    static QAtomicInt counter;
    fConnectionName = QStringLiteral("FluvonFisherDB%1").arg(counter.fetchAndAddRelaxed(1) + 1);
    CreateTables();
    LoadLookupTables();
    Open();
    if (!ProductLines->Locate(QStringLiteral("ProductLineName"), QStringLiteral("ED"),
                              {loCaseInsensitive}))
        ProductLines->First();
    ProductLineScrolled();
}

TDataModuleFisherDB::~TDataModuleFisherDB() {
    if (QSqlDatabase::contains(fConnectionName)) {
        QSqlDatabase::database(fConnectionName, false).close();
        QSqlDatabase::removeDatabase(fConnectionName);
    }
}

void TDataModuleFisherDB::CreateTables() {
    const auto table = [this](const char* Name) {
        auto* t = new TClientDataSet(this);
        t->SetName(QLatin1String(Name));
        return t;
    };
    ProductLines = table("ProductLines");
    {
        auto& defs = ProductLines->FieldDefs();
        defs.Add(QStringLiteral("ProductBaseId"), ftInteger);
        defs.Add(QStringLiteral("ProductLineId"), ftInteger);
        defs.Add(QStringLiteral("ProductLineName"), ftWideString, 255);
        defs.Add(QStringLiteral("ParentId"), ftInteger);
        defs.Add(QStringLiteral("ReferenceNum"), ftInteger);
        ProductLines->CreateDataSet();
        ProductLines->SetLogChanges(false);
        ProductLines->SetIndexFieldNames(QStringLiteral("ProductLineName"));
    }
    FlowReference = table("FlowReference");
    DeclareAttributeFields(FlowReference);
    FlowReference->SetIndexFieldNames(
        QStringLiteral("ProductLineId;ReferenceNum;LineNum;AttributeId"));
    Flow = table("Flow");
    DeclareAttributeFields(Flow);
    Flow->SetIndexFieldNames(QStringLiteral("ReferenceNum;LineNum;AttributeId"));
    FlowLine0 = table("FlowLine0");
    DeclareAttributeFields(FlowLine0);
    FlowLine0->SetIndexFieldNames(QStringLiteral("ReferenceNum;LineNum;AttributeId"));
    FlowCoefficient = table("FlowCoefficient");
    {
        auto& defs = FlowCoefficient->FieldDefs();
        for (const char* f : {"ReferenceNum", "LineNum", "PercentOpen"})
            defs.Add(QLatin1String(f), ftInteger);
        for (const char* f :
             {"CvValveCoefficient", "XtPressureDrop", "FlPressureRecov", "FdValveStyleMod"})
            defs.Add(QLatin1String(f), ftFloat);
        FlowCoefficient->CreateDataSet();
        FlowCoefficient->SetLogChanges(false);
        FlowCoefficient->SetIndexFieldNames(QStringLiteral("ReferenceNum;LineNum;PercentOpen"));
        FlowCoefficient->FieldByName(QStringLiteral("CvValveCoefficient"))
            ->SetDisplayFormat(QStringLiteral("0.000"));
        for (const char* f : {"XtPressureDrop", "FlPressureRecov", "FdValveStyleMod"})
            FlowCoefficient->FieldByName(QLatin1String(f))
                ->SetDisplayFormat(QStringLiteral("0.00"));
    }
    ProductLines->AfterScroll = [this](TDataSet&) { ProductLineScrolled(); };
    FlowReference->AfterScroll = [this](TDataSet&) { ReferenceScrolled(); };

    // The lookup tables: the maker's texts are up to 255 characters long.
    ClientDataSetSizes = table("ClientDataSetSizes");
    ClientDataSetSizes->FieldDefs().Add(QStringLiteral("SizeText"), ftWideString, 255);
    ClientDataSetSizes->FieldDefs().Add(QStringLiteral("SizeValue"), ftFloat);
    ClientDataSetSizes->CreateDataSet();
    ClientDataSetSizes->SetIndexFieldNames(QStringLiteral("SizeText"));
    ClientDataSetProductline = table("ClientDataSetProductline");
    ClientDataSetProductline->FieldDefs().Add(QStringLiteral("ProductLine"), ftWideString, 255);
    ClientDataSetProductline->FieldDefs().Add(QStringLiteral("Manufacturer"), ftWideString, 50);
    ClientDataSetProductline->FieldDefs().Add(QStringLiteral("Series"), ftWideString, 50);
    ClientDataSetProductline->CreateDataSet();
    ClientDataSetProductline->OnFilterRecord = [this](TDataSet& D, bool& Accept) {
        Accept = D.FieldByName(QStringLiteral("ProductLine"))
                     ->AsString()
                     .compare(fProductLineFilter, Qt::CaseInsensitive) == 0;
    };
    cdsReferences = table("cdsReferences");
    for (const char* f : {"SearchRefNo", "SearchLineNo", "RefNo", "LineNo"})
        cdsReferences->FieldDefs().Add(QLatin1String(f), ftInteger);
    cdsReferences->CreateDataSet();
    cdsReferences->SetIndexFieldNames(QStringLiteral("SearchRefNo;SearchLineNo"));
    cdsBaseFisher = table("cdsBaseFisher");
    cdsSeriesFisher = table("cdsSeriesFisher");
}

void TDataModuleFisherDB::LoadLookupTables() {
    // The rows built in; a readable file in the user's folder replaces them.
    ClientDataSetSizes->SetLogChanges(false);
    for (const auto& [text, inches] : {std::pair{"NPS 1/2", 0.5}, std::pair{"DN 25", 1.0},
                                       std::pair{"1 1/2 Inch", 1.5}, std::pair{"9.5 mm", 0.375}}) {
        ClientDataSetSizes->Append();
        ClientDataSetSizes->Fields(0)->SetAsString(QLatin1String(text));
        ClientDataSetSizes->Fields(1)->SetAsFloat(inches);
        ClientDataSetSizes->Post();
    }
    ClientDataSetProductline->SetLogChanges(false);
    for (const auto& [line, series] :
         {std::pair{"ED", "ED"}, std::pair{"16 to 24 Inch EWD", "EWD"},
          std::pair{"Large ED/EWD", "ED"}, std::pair{"Large ED/EWD", "EWD"}}) {
        ClientDataSetProductline->Append();
        ClientDataSetProductline->Fields(0)->SetAsString(QLatin1String(line));
        ClientDataSetProductline->Fields(1)->SetAsString(QStringLiteral("Fisher"));
        ClientDataSetProductline->Fields(2)->SetAsString(QLatin1String(series));
        ClientDataSetProductline->Post();
    }
    for (const auto& [table, file] : {std::pair{ClientDataSetSizes, SizesFile()},
                                      std::pair{ClientDataSetProductline, ProductLinesFile()},
                                      std::pair{cdsReferences, ReferencesFile()}}) {
        table->SetLogChanges(true);
        if (!QFileInfo::exists(file)) continue;
        try {
            TClientDataSet read;
            read.FieldDefs().Assign(table->FieldDefs());
            read.CreateDataSet();
            read.LoadFromFile(file);
            table->MoveDataFrom(read);
        } catch (const std::exception&) {
            // A file that cannot be read leaves the built-in rows.
        }
    }
    for (TClientDataSet* t : {ClientDataSetSizes, ClientDataSetProductline, cdsReferences})
        t->First();
}

void TDataModuleFisherDB::Open() {
    const QString file = DatabaseFile();
    if (!QFileInfo(file).isFile()) return;
    const QString driver =
        uRegisterOptions::RegReadStr(cSection, cDriverKey, QStringLiteral("QODBC"));
    if (driver.isEmpty() || !QSqlDatabase::isDriverAvailable(driver)) return;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, fConnectionName);
        if (driver == QLatin1String("QODBC")) {
            const QString odbc =
                uRegisterOptions::RegReadStr(cSection, cOdbcDriverKey, QStringLiteral("MDBTools"));
            db.setDatabaseName(
                QStringLiteral("DRIVER={%1};DBQ=%2;").arg(odbc, QDir::toNativeSeparators(file)));
            db.setConnectOptions(QStringLiteral("SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY"));
        } else {
            db.setDatabaseName(file);
            if (driver == QLatin1String("QSQLITE"))
                db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        }
        const QString user =
            uRegisterOptions::RegReadStr(cSection, cUserKey, QStringLiteral("Admin"));
        bool opened = false;
        {
            // Read from the user's own settings, handed to the driver, dropped.
            bool found = false;
            const QString password = uRegisterOptions::MainSettingsManager().ReadString(
                cSection, cPasswordKey, QString(), found, rrmOnlyUser);
            opened = db.open(user, password);
        }
        if (opened) {
            try {
                ReadTables(fConnectionName);
                fConnected = true;
            } catch (const std::exception&) {
                fConnected = false;
            }
        }
        if (!fConnected) db.close();
    }
    if (!fConnected) QSqlDatabase::removeDatabase(fConnectionName);
}

void TDataModuleFisherDB::ReadTables(const QString& Connection) {
    const QSqlDatabase db = QSqlDatabase::database(Connection, false);
    QHash<int, QString> attributes;
    {
        QSqlQuery q =
            Select(db, QStringLiteral("SELECT AttributeId, AttributeName FROM Attributes"));
        while (q.next())
            attributes.insert(IntOf(q.value(0)), q.value(1).toString());
    }
    QHash<QPair<int, int>, QString> values;
    {
        QSqlQuery q = Select(
            db, QStringLiteral("SELECT AttributeId, AttrValueId, AttrValueName FROM AttrValues"));
        while (q.next())
            values.insert({IntOf(q.value(0)), IntOf(q.value(1))}, q.value(2).toString());
    }
    const auto readAttributes = [&](const QString& Table) {
        std::vector<TAttributeRow> rows;
        QSqlQuery q = Select(db, QStringLiteral("SELECT ProductLineId, ReferenceNum, LineNum, "
                                                "AttributeId, AttrValueId FROM ") +
                                     Table);
        while (q.next()) {
            TAttributeRow r;
            r.ProductLineId = IntOf(q.value(0));
            r.ReferenceNum = IntOf(q.value(1));
            r.LineNum = IntOf(q.value(2));
            r.AttributeId = IntOf(q.value(3));
            r.AttrValueId = IntOf(q.value(4));
            r.AttributeName = attributes.value(r.AttributeId);
            r.AttrValue = values.value({r.AttributeId, r.AttrValueId});
            rows.push_back(std::move(r));
        }
        std::sort(rows.begin(), rows.end(), AttributeLess);
        return rows;
    };
    fReferenceRows = readAttributes(QStringLiteral("FlowReference"));
    fFlowRows = readAttributes(QStringLiteral("Flow"));
    {
        QSqlQuery q = Select(db, QStringLiteral("SELECT ReferenceNum, LineNum, PercentOpen, "
                                                "CvValveCoefficient, XtPressureDrop, "
                                                "FlPressureRecov, FdValveStyleMod "
                                                "FROM FlowCoefficient"));
        while (q.next())
            fCoefficientRows.push_back({IntOf(q.value(0)), IntOf(q.value(1)), IntOf(q.value(2)),
                                        FloatOf(q.value(3)), FloatOf(q.value(4)),
                                        FloatOf(q.value(5)), FloatOf(q.value(6))});
        std::sort(fCoefficientRows.begin(), fCoefficientRows.end(),
                  [](const TCoefficientRow& A, const TCoefficientRow& B) {
                      return std::tie(A.ReferenceNum, A.LineNum, A.PercentOpen) <
                             std::tie(B.ReferenceNum, B.LineNum, B.PercentOpen);
                  });
    }
    for (const TAttributeRow& r : fReferenceRows) {
        fRowsOfProductLine[r.ProductLineId].push_back(r);
        if (!fProductLineOfReference.contains(r.ReferenceNum))
            fProductLineOfReference.insert(r.ReferenceNum, r.ProductLineId);
    }
    for (int i = 0; i < int(fFlowRows.size()); ++i)
        fFlowOfLine[{fFlowRows[i].ReferenceNum, fFlowRows[i].LineNum}].push_back(i);
    for (int i = 0; i < int(fCoefficientRows.size()); ++i)
        fCoefficientsOfLine[{fCoefficientRows[i].ReferenceNum, fCoefficientRows[i].LineNum}]
            .push_back(i);

    QSqlQuery q = Select(db, QStringLiteral("SELECT ProductBaseId, ProductLineId, "
                                            "ProductLineName, ParentId FROM ProductLines"));
    const auto keep = qScopeGuard([this] { fFilling = false; });
    fFilling = true;
    while (q.next()) {
        ProductLines->Append();
        for (int f = 0; f < 4; ++f)
            ProductLines->Fields(f)->SetValue(q.value(f));
        const auto rows = fRowsOfProductLine.constFind(IntOf(q.value(1)));
        if (rows != fRowsOfProductLine.constEnd() && !rows->empty())
            ProductLines->Fields(4)->SetAsInteger(rows->front().ReferenceNum);
        ProductLines->Post();
    }
}

// ---- The current product line and reference line ----

void TDataModuleFisherDB::ProductLineScrolled() {
    if (fFilling) return;
    const int id = ProductLines->IsEmpty()
                       ? -1
                       : ProductLines->FieldByName(QStringLiteral("ProductLineId"))->AsInteger();
    if (id != fShownProductLine) FillReferenceRows(id);
}

void TDataModuleFisherDB::FillReferenceRows(int ProductLineId) {
    {
        fFilling = true;
        const auto done = qScopeGuard([this] {
            fFilling = false;
            FlowReference->EnableControls();
        });
        FlowReference->DisableControls();
        FlowReference->EmptyDataSet();
        for (const TAttributeRow& r : ReferenceRows(ProductLineId))
            AppendAttribute(FlowReference, r);
        FlowReference->First();
        fShownProductLine = ProductLineId;
    }
    ReferenceScrolled();
}

void TDataModuleFisherDB::ReferenceScrolled() {
    if (fFilling) return;
    QPair<int, int> line{-1, -1};
    if (!FlowReference->IsEmpty())
        line = {FlowReference->FieldByName(QStringLiteral("ReferenceNum"))->AsInteger(),
                FlowReference->FieldByName(QStringLiteral("LineNum"))->AsInteger()};
    if (line != fShownLine) FillLineDetails(line.first, line.second);
}

void TDataModuleFisherDB::FillLineDetails(int ReferenceNum, int LineNum) {
    fShownLine = {ReferenceNum, LineNum};
    const auto fill = [this](TClientDataSet* Table, int Ref, int Line) {
        Table->DisableControls();
        Table->EmptyDataSet();
        for (const int i : fFlowOfLine.value({Ref, Line}))
            AppendAttribute(Table, fFlowRows[size_t(i)]);
        Table->First();
        Table->EnableControls();
    };
    fill(Flow, ReferenceNum, LineNum);
    fill(FlowLine0, ReferenceNum, 0);
    if (!fCoefficientsFiltered) FillCoefficients(ReferenceNum, LineNum);
}

void TDataModuleFisherDB::FillCoefficients(int ReferenceNum, int LineNum) {
    FlowCoefficient->DisableControls();
    FlowCoefficient->EmptyDataSet();
    for (const TCoefficientRow& r : Coefficients(ReferenceNum, LineNum)) {
        FlowCoefficient->Append();
        FlowCoefficient->Fields(0)->SetAsInteger(r.ReferenceNum);
        FlowCoefficient->Fields(1)->SetAsInteger(r.LineNum);
        FlowCoefficient->Fields(2)->SetAsInteger(r.PercentOpen);
        const double values[] = {r.CvValveCoefficient, r.XtPressureDrop, r.FlPressureRecov,
                                 r.FdValveStyleMod};
        for (int f = 0; f < 4; ++f)
            if (!std::isnan(values[f])) FlowCoefficient->Fields(3 + f)->SetAsFloat(values[f]);
        FlowCoefficient->Post();
    }
    FlowCoefficient->First();
    FlowCoefficient->EnableControls();
}

const std::vector<TDataModuleFisherDB::TAttributeRow>&
TDataModuleFisherDB::ReferenceRows(int ProductLineId) const {
    static const std::vector<TAttributeRow> none;
    const auto it = fRowsOfProductLine.constFind(ProductLineId);
    return it == fRowsOfProductLine.constEnd() ? none : *it;
}

std::vector<TDataModuleFisherDB::TCoefficientRow>
TDataModuleFisherDB::Coefficients(int ReferenceNum, int LineNum) const {
    std::vector<TCoefficientRow> rows;
    for (const int i : fCoefficientsOfLine.value({ReferenceNum, LineNum}))
        rows.push_back(fCoefficientRows[size_t(i)]);
    return rows;
}

void TDataModuleFisherDB::FilterFlowCoefficients(int ReferenceNum, int LineNum) {
    fCoefficientsFiltered = true;
    FillCoefficients(ReferenceNum, LineNum);
}

void TDataModuleFisherDB::AttachFlowCoefficients() {
    fCoefficientsFiltered = false;
    FillCoefficients(fShownLine.first, fShownLine.second);
}

TClientDataSet* TDataModuleFisherDB::ViewerTable(const QString& Name) {
    if (TClientDataSet* known = fViewerTables.value(Name)) return known;
    auto* table = new TClientDataSet(this);
    table->SetName(Name);
    fViewerTables.insert(Name, table);
    if (!fConnected || !cViewerTables.contains(Name)) return table;
    try {
        const QSqlDatabase db = QSqlDatabase::database(fConnectionName, false);
        QSqlQuery q = Select(db, QStringLiteral("SELECT * FROM ") + Name);
        const QSqlRecord record = q.record();
        std::vector<QVariantList> rows;
        std::vector<int> longest(size_t(record.count()), 1);
        while (q.next()) {
            QVariantList row;
            for (int f = 0; f < record.count(); ++f) {
                row << q.value(f);
                longest[size_t(f)] =
                    std::max<int>(longest[size_t(f)], q.value(f).toString().size());
            }
            rows.push_back(std::move(row));
        }
        auto& defs = table->FieldDefs();
        for (int f = 0; f < record.count(); ++f) {
            const QMetaType::Type type = QMetaType::Type(record.field(f).metaType().id());
            switch (type) {
            case QMetaType::Int:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::UChar:
            case QMetaType::Char:
                defs.Add(record.fieldName(f), ftInteger);
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                defs.Add(record.fieldName(f), ftFloat);
                break;
            case QMetaType::Bool:
                defs.Add(record.fieldName(f), ftBoolean);
                break;
            default:
                defs.Add(record.fieldName(f), ftWideString, longest[size_t(f)]);
            }
        }
        table->CreateDataSet();
        table->SetLogChanges(false);
        for (const QVariantList& row : rows) {
            table->Append();
            for (int f = 0; f < row.size(); ++f)
                if (!row[f].isNull()) table->Fields(f)->SetValue(row[f]);
            table->Post();
        }
        table->First();
    } catch (const std::exception&) {
        // A table the database lacks stays empty in the viewer.
        if (table->Active()) table->EmptyDataSet();
    }
    return table;
}

void TDataModuleFisherDB::CloneEditorTables(TClientDataSet* Valves, TClientDataSet* Series) {
    cdsBaseFisher->CloneCursor(Valves, true);
    cdsBaseFisher->SetIndexFieldNames(QStringLiteral("Ref1;Ref2"));
    cdsSeriesFisher->CloneCursor(Series, true);
    cdsSeriesFisher->SetIndexFieldNames(QStringLiteral("SeriesName"));
}

// ---- Operations ----

int TDataModuleFisherDB::RunDialog(QDialog& Dialog) {
    if (ExecuteDialog) return ExecuteDialog(Dialog);
    return Dialog.exec() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
}

bool TDataModuleFisherDB::SaveLookup(TClientDataSet* Table, const QString& File, int SavePoint) {
    try {
        QDir().mkpath(QFileInfo(File).absolutePath());
        Table->SaveToFile(File);
        return true;
    } catch (const std::exception&) {
        Table->Cancel();
        Table->SetSavePoint(SavePoint);
        return false;
    }
}

Extended TDataModuleFisherDB::GetValueOfSize(const QString& SizeText) {
    if (SizeText.isEmpty()) return MathUtil::NA();
    const QVariant known = ClientDataSetSizes->Lookup(QStringLiteral("SizeText"), SizeText,
                                                      QStringLiteral("SizeValue"));
    if (known.isValid() && !known.isNull()) return known.toDouble() * cMillimetresPerInch;
    TFormNewValveSize dialog;
    dialog.SetSizeName(SizeText);
    if (RunDialog(dialog) != mrOk) return MathUtil::NA();
    const Extended inches = dialog.SizeValue();
    if (MathUtil::IsNA(inches)) return MathUtil::NA();
    const int savePoint = ClientDataSetSizes->SavePoint();
    ClientDataSetSizes->Append();
    ClientDataSetSizes->FieldByName(QStringLiteral("SizeText"))->SetAsString(SizeText);
    ClientDataSetSizes->FieldByName(QStringLiteral("SizeValue"))->SetAsFloat(double(inches));
    ClientDataSetSizes->Post();
    if (!SaveLookup(ClientDataSetSizes, SizesFile(), savePoint)) return MathUtil::NA();
    return inches * cMillimetresPerInch;
}

bool TDataModuleFisherDB::CheckProductLine(const QString& ProductLine) {
    TClientDataSet* t = ClientDataSetProductline;
    // The name is taken literally: no pattern of the maker's text decides.
    fProductLineFilter = ProductLine;
    t->SetFiltered(false);
    t->SetFiltered(true);
    if (!t->IsEmpty()) return true;
    TFormNewProductLine dialog;
    dialog.SetProductline(ProductLine);
    dialog.SetManufacturer(QStringLiteral("Fisher"));
    dialog.SetSeries(ProductLine);
    if (RunDialog(dialog) != mrOk) return false;
    const QString maker = dialog.Manufacturer().trimmed();
    const QString series = dialog.Series().trimmed();
    if (maker.isEmpty() || series.isEmpty()) return false;
    const int savePoint = t->SavePoint();
    t->Append();
    t->FieldByName(QStringLiteral("ProductLine"))->SetAsString(ProductLine);
    t->FieldByName(QStringLiteral("Manufacturer"))->SetAsString(maker);
    t->FieldByName(QStringLiteral("Series"))->SetAsString(series);
    t->Post();
    SaveLookup(t, ProductLinesFile(), savePoint);
    t->SetFiltered(false);
    t->SetFiltered(true);
    return !t->IsEmpty();
}

bool TDataModuleFisherDB::CheckReferenceNo(const QString& RefNo) {
    if (RefNo.isEmpty()) return false;
    const int ref = Rtl::StrToInt(RefNo);
    const auto line = fProductLineOfReference.constFind(ref);
    if (line == fProductLineOfReference.constEnd()) return false;
    if (!ProductLines->Locate(QStringLiteral("ProductLineId"), *line)) return false;
    return FlowReference->Locate(QStringLiteral("ReferenceNum"), ref);
}

bool TDataModuleFisherDB::CheckReferenceAndLineNo(const QString& RefNo, const QString& LineNo) {
    if (RefNo.isEmpty() || LineNo.isEmpty()) return false;
    const int ref = Rtl::StrToInt(RefNo);
    const int lineNo = Rtl::StrToInt(LineNo);
    const auto line = fProductLineOfReference.constFind(ref);
    if (line == fProductLineOfReference.constEnd()) return false;
    if (!ProductLines->Locate(QStringLiteral("ProductLineId"), *line)) return false;
    if (!FlowReference->Locate(QStringLiteral("ReferenceNum"), ref)) return false;
    return FlowReference->Locate(QStringLiteral("ReferenceNum;LineNum"), QVariantList{ref, lineNo});
}

bool TDataModuleFisherDB::CheckReference(int ValveId, const QString& RefNo, const QString& LineNo) {
    if (!cdsBaseFisher->Active() || !cdsBaseFisher->Locate(QStringLiteral("VALVEID"), ValveId))
        return false;
    const QString ref1 = cdsBaseFisher->FieldByName(QStringLiteral("Ref1"))->AsString();
    const QString ref2 = cdsBaseFisher->FieldByName(QStringLiteral("Ref2"))->AsString();
    if (ref1.isEmpty() || ref2.isEmpty()) return true;
    if (ref1 == RefNo && ref2 == LineNo) return true;
    const int savePoint = cdsReferences->SavePoint();
    try {
        const QVariantList searched{Rtl::StrToInt(RefNo), Rtl::StrToInt(LineNo)};
        const int held1 = Rtl::StrToInt(ref1), held2 = Rtl::StrToInt(ref2);
        if (cdsReferences->Locate(QStringLiteral("SearchRefNo;SearchLineNo"), searched))
            cdsReferences->Edit();
        else
            cdsReferences->Append();
        cdsReferences->FieldByName(QStringLiteral("SearchRefNo"))->SetValue(searched[0]);
        cdsReferences->FieldByName(QStringLiteral("SearchLineNo"))->SetValue(searched[1]);
        cdsReferences->FieldByName(QStringLiteral("RefNo"))->SetAsInteger(held1);
        cdsReferences->FieldByName(QStringLiteral("LineNo"))->SetAsInteger(held2);
        cdsReferences->Post();
        SaveLookup(cdsReferences, ReferencesFile(), savePoint);
    } catch (const std::exception&) {
        // The pair is only a hint for later searches: a failure drops it.
        cdsReferences->Cancel();
    }
    return false;
}

bool TDataModuleFisherDB::AlternativeReference(int& RefNo, int& LineNo) {
    const QVariantList found =
        cdsReferences
            ->Lookup(QStringLiteral("SearchRefNo;SearchLineNo"), QVariantList{RefNo, LineNo},
                     QStringLiteral("RefNo;LineNo"))
            .toList();
    if (found.size() != 2 || found[0].isNull() || found[1].isNull()) return false;
    RefNo = found[0].toInt();
    LineNo = found[1].toInt();
    return true;
}
