#include "core/export/Fluvon.Export.Flexcel.h"

#include "base/forms/UCheckComServer.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/fCustomProgress.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "base/settings/Fluvon.Options.IniFiles.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncFiles.h"
#include "core/document/Fluvon.AppInterface.Factory.h"
#include "core/document/Fluvon.AppInterface.FileSave.h"
#include "core/document/UFQFile.h"
#include "core/export/Fluvon.Export.Register.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace {

const bool gRegistered = [] {
    Fluvon::Export::Register::ExportFormats().RegisterTemplateClass<TFlexcelExpTemplate>(
        QStringLiteral("XLS"), etkExcel);
    return true;
}();

const QString cOther = QStringLiteral("Other");

TFlexcelExpTemplate::TSaveDialogHook& SaveDialogHook() {
    static TFlexcelExpTemplate::TSaveDialogHook hook;
    return hook;
}

TFlexcelExpTemplate::TOpenFileHook& OpenFileHook() {
    static TFlexcelExpTemplate::TOpenFileHook hook;
    return hook;
}

bool OpenFile(const QString& AFileName) {
    if (OpenFileHook()) return OpenFileHook()(AFileName);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(AFileName));
}

// The filters of the dialog as "Text (*.ext)"; the chosen filter's index.
bool RunSaveDialog(TFlexcelExpTemplate::TSaveDialogRequest& ARequest) {
    // A continuous result is saved under a name the person chooses; a
    // client's call has nobody to choose it.
    UCheckComServer::RequireSomeoneToAsk();
    if (SaveDialogHook()) return SaveDialogHook()(ARequest);
    QString selected = ARequest.Filters.value(ARequest.FilterIndex);
    const QString name =
        QFileDialog::getSaveFileName(qobject_cast<QWidget*>(ARequest.Owner), QString(),
                                     QDir(ARequest.Folder).filePath(ARequest.FileName),
                                     ARequest.Filters.join(QStringLiteral(";;")), &selected);
    if (name.isEmpty()) return false;
    ARequest.FileName = name;
    ARequest.FilterIndex = int32_t(std::max<qsizetype>(0, ARequest.Filters.indexOf(selected)));
    return true;
}

void Warn(const QString& AText) {
    YRKComCtrls::YRKMessageDlg(AText, mtWarning, {mbOK}, 0);
}

// A meta text's value as the cell shows it.
QString ValueText(const QVariant& AValue) {
    switch (AValue.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Rtl::FloatToStr(Extended(AValue.toDouble()));
    case QMetaType::Bool:
        return AValue.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return AValue.toString();
    }
}

TCellValue CellOfVariant(const QVariant& AValue) {
    switch (AValue.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TCellValue::OfNumber(AValue.toDouble());
    case QMetaType::Bool:
        return TCellValue::OfBoolean(AValue.toBool());
    default: {
        const QString text = AValue.toString();
        return text.isEmpty() ? TCellValue() : TCellValue::OfText(text);
    }
    }
}

// A part of a cell's text (from 0) and what it becomes.
struct TSegment {
    qsizetype Start = 0;
    qsizetype Length = 0;
    QString Text;
};

// Replaces the parts, which do not overlap, inside the text; formatting
// runs keep their place around them.
void ApplySegments(TCellValue& AValue, std::vector<TSegment> ASegments) {
    std::sort(ASegments.begin(), ASegments.end(),
              [](const TSegment& a, const TSegment& b) { return a.Start > b.Start; });
    for (const TSegment& s : ASegments) {
        if (s.Text == AValue.Text.mid(s.Start, s.Length)) continue;
        AValue.Text.replace(s.Start, s.Length, s.Text);
        const qsizetype delta = s.Text.size() - s.Length;
        for (TRichRun& run : AValue.Runs) {
            if (run.Start >= s.Start + s.Length)
                run.Start = int32_t(run.Start + delta);
            else if (run.Start > s.Start)
                run.Start = int32_t(s.Start + s.Text.size());
        }
    }
    std::vector<TRichRun> runs;
    for (size_t i = 0; i < AValue.Runs.size(); ++i) {
        const int32_t end =
            i + 1 < AValue.Runs.size() ? AValue.Runs[i + 1].Start : int32_t(AValue.Text.size());
        if (end > AValue.Runs[i].Start) runs.push_back(AValue.Runs[i]);
    }
    AValue.Runs = std::move(runs);
}

// Empties a cell's value; its format stays.
void EmptyCell(TWorksheet& ASheet, int32_t ARow, int32_t ACol) {
    const auto row = ASheet.Rows.find(ARow);
    if (row == ASheet.Rows.end()) return;
    const auto cell = row->second.Cells.find(ACol);
    if (cell != row->second.Cells.end()) cell->second.Value = TCellValue();
}

} // namespace

QString TWorkSheetProp::InfoStr() const {
    if (HasCalcLoop) return Rtl::Translate(QStringLiteral("enthaelt Schleife ueber Berechnungen"));
    if (HasMetaTags) return Rtl::Translate(QStringLiteral("enthaelt evtl. Export-Tags"));
    return QString();
}

void TFlexcelExpTemplate::SetSaveDialogHook(TSaveDialogHook AHook) {
    SaveDialogHook() = std::move(AHook);
}

void TFlexcelExpTemplate::SetOpenFileHook(TOpenFileHook AHook) {
    OpenFileHook() = std::move(AHook);
}

TFlexcelExpTemplate::TFlexcelExpTemplate(const QString& AFileName) : TExportTemplate(AFileName) {
    SetPositionClass(&TExcelParsePos::staticMetaObject);
    // The base read the settings before this class could add its keys.
    LoadFromIni();
}

TFlexcelExpTemplate::~TFlexcelExpTemplate() = default;

TExcelParsePos* TFlexcelExpTemplate::Position() const {
    return qobject_cast<TExcelParsePos*>(CurrentPosition());
}

void TFlexcelExpTemplate::Assign(const TExportTemplateBase& Source) {
    TExportTemplate::Assign(Source);
    if (const auto* other = dynamic_cast<const TFlexcelExpTemplate*>(&Source))
        if (!WantIniBinding()) FWantOfferPdf = other->FWantOfferPdf;
}

void TFlexcelExpTemplate::WriteToSettings(TExportTemplateSettings& Settings) const {
    TExportTemplate::WriteToSettings(Settings);
    Settings.WantOfferPdf = FWantOfferPdf;
    Settings.ClearSheets();
    for (int32_t i = 0; i < FSheets.SheetCount(); ++i)
        Settings.AddSheet() = FSheets.Sheets(i);
}

void TFlexcelExpTemplate::ReadFromSettings(const TExportTemplateSettings& Settings) {
    TExportTemplate::ReadFromSettings(Settings);
    FWantOfferPdf = Settings.WantOfferPdf;
    FSheets.ClearSheets();
    for (int32_t i = 0; i < Settings.SheetCount(); ++i)
        FSheets.AddSheet() = Settings.Sheets(i);
}

bool TFlexcelExpTemplate::InternalLoadFromIni(TMemIniFile& Ini) {
    const bool current = TExportTemplate::InternalLoadFromIni(Ini);
    FWantOfferPdf = Ini.ReadBool(cOther, QStringLiteral("WantOfferPdf"), FWantOfferPdf);
    Fluvon::Export::TemplateSettings::LoadSheetsFromIni(Ini, FSheets);
    return current;
}

void TFlexcelExpTemplate::InternalSaveToIni(TMemIniFile& Ini) {
    TExportTemplate::InternalSaveToIni(Ini);
    Ini.WriteBool(cOther, QStringLiteral("WantOfferPdf"), FWantOfferPdf);
    Fluvon::Export::TemplateSettings::SaveSheetsToIni(Ini, FSheets);
}

TWorkbook* TFlexcelExpTemplate::TempFile() {
    if (!FTempFile && !FileName().isEmpty()) FTempFile = TWorkbook::Load(FileName());
    return FTempFile.get();
}

TWorkbook* TFlexcelExpTemplate::ExpFiles(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= int32_t(FExpFiles.size())) return nullptr;
    return FExpFiles[size_t(AIndex)].get();
}

QString TFlexcelExpTemplate::ExpFileNames(int32_t AIndex) const {
    return FExpFileNames.value(AIndex);
}

QStringList TFlexcelExpTemplate::PdfFileNames(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= int32_t(FPdfFileNames.size())) return {};
    return FPdfFileNames[size_t(AIndex)];
}

int32_t TFlexcelExpTemplate::CurrentSheet() const {
    const TWorkbook* book = CurrentExpFile();
    return book ? book->ActiveSheet() : FCurrentSheet;
}

void TFlexcelExpTemplate::AddExpFile(const QString& S) {
    if (ExportMode() != emCheck) {
        FExpFiles.push_back(std::make_unique<TWorkbook>(QStringLiteral("Sheet1")));
        FDeletePlaceholder = true;
    } else {
        FExpFiles.push_back(nullptr);
    }
    FExpFileNames << S;
    FPdfFileNames.emplace_back();
    FCurrentFileIndex = int32_t(FExpFiles.size()) - 1;
    FCurrentSheet = 1;
}

void TFlexcelExpTemplate::CheckTemplateFile() {
    const QFileInfo info(FileName());
    const qint64 size = info.exists() ? info.size() : -1;
    const QDateTime time = info.lastModified();
    const int32_t permissions = int32_t(info.permissions());
    if (size == FFileSize && time == FFileTime && permissions == FFilePermissions && FTempFile)
        return;
    FFileSize = size;
    FFileTime = time;
    FFilePermissions = permissions;
    const int32_t active = FTempFile ? FTempFile->ActiveSheet() : 1;
    try {
        FTempFile = TWorkbook::Load(FileName());
    } catch (const EExcelFile&) {
        FTempFile.reset();
        return;
    }
    FTempFile->SetActiveSheet(active <= FTempFile->SheetCount() ? active : 1);
    const int32_t count = FTempFile->SheetCount();
    while (FSheets.SheetCount() > count)
        FSheets.DelSheet(FSheets.SheetCount() - 1);
    while (FSheets.SheetCount() < count) {
        const bool first = FSheets.SheetCount() == 0;
        FSheets.AddSheet().ProcessMode = first ? wspmExport : wspmIgnore;
    }
    for (int32_t i = 0; i < count; ++i)
        FSheets.Sheets(i).Name = FTempFile->Sheet(i + 1).Name;
}

int32_t TFlexcelExpTemplate::WorkSheetCount() {
    CheckTemplateFile();
    return FSheets.SheetCount();
}

TWorkSheetIniSettings* TFlexcelExpTemplate::WorkSheetIniSettings(int32_t AIndex) {
    CheckTemplateFile();
    if (AIndex < 0 || AIndex >= FSheets.SheetCount()) return nullptr;
    return &FSheets.Sheets(AIndex);
}

TWorkSheetProp* TFlexcelExpTemplate::WorkSheetProps(int32_t AIndex) {
    CheckTemplateFile();
    const int32_t count = FTempFile ? FTempFile->SheetCount() : 0;
    if (int32_t(FProps.size()) != count) {
        FProps.clear();
        for (int32_t i = 1; i <= count; ++i) {
            FProps.push_back(std::make_unique<TWorkSheetProp>());
            FProps.back()->Name = FTempFile->Sheet(i).Name;
        }
        if (!FInRun) {
            SetCalculationMode(etcmCurrent);
            Process(emCheck);
        }
    }
    if (AIndex < 0 || AIndex >= int32_t(FProps.size())) return nullptr;
    return FProps[size_t(AIndex)].get();
}

void TFlexcelExpTemplate::SheetNamesToStrings(QStringList& AList) {
    LoadFromIni();
    CheckTemplateFile();
    AList.clear();
    for (int32_t i = 0; i < FSheets.SheetCount(); ++i)
        AList << FSheets.Sheets(i).Name;
}

void TFlexcelExpTemplate::ResetCurrentPosition() {
    TExportTemplate::ResetCurrentPosition();
    FCellPos = FSrcCol = FSrcRow = FDestCol = FDestRow = 1;
}

QString TFlexcelExpTemplate::CreateBookmark() {
    return QStringLiteral("%1:%2:%3:%4")
        .arg(CurrentSheet())
        .arg(FSrcCol)
        .arg(FSrcRow)
        .arg(FCellPos);
}

void TFlexcelExpTemplate::GotoBookmark(const QString& ABookmark) {
    const QStringList parts = ABookmark.split(u':');
    if (parts.size() != 4) return;
    if (TWorkbook* book = CurrentExpFile()) {
        const int32_t sheet = parts[0].toInt();
        if (sheet >= 1 && sheet <= book->SheetCount()) book->SetActiveSheet(sheet);
    } else {
        FCurrentSheet = parts[0].toInt();
    }
    FSrcCol = parts[1].toInt();
    FSrcRow = parts[2].toInt();
    FCellPos = parts[3].toInt();
    FJumped = true;
}

void TFlexcelExpTemplate::BeforeProcess() {
    TExportTemplate::BeforeProcess();
    FInRun = true;
    FTempFile.reset();
    FFileSize = -1;
    CheckTemplateFile();
    if (!FTempFile) FTempFile = TWorkbook::Load(FileName());
    while (int32_t(FProps.size()) < FTempFile->SheetCount()) {
        FProps.push_back(std::make_unique<TWorkSheetProp>());
        FProps.back()->Name = FTempFile->Sheet(int32_t(FProps.size())).Name;
    }
    FProps.resize(size_t(FTempFile->SheetCount()));
    CleanupTemplate();
}

void TFlexcelExpTemplate::AfterProcess() {
    FInRun = false;
    TExportTemplate::AfterProcess();
    FTempFile.reset();
}

void TFlexcelExpTemplate::CleanupTemplate() {
    FExpFiles.clear();
    FExpFileNames.clear();
    FPdfFileNames.clear();
    FCurrentFileIndex = -1;
    FCurrentSheet = 1;
}

void TFlexcelExpTemplate::DoNextFile() {
    AddExpFile(
        QFileInfo(FileNameOfCalculation(CurrentCalculationIndex(), true)).completeBaseName());
}

void TFlexcelExpTemplate::DoNextPage(int32_t APage) {
    TExportTemplate::DoNextPage(APage);
    FDestRow = 0;
}

void TFlexcelExpTemplate::RenamePage(const QString& AName) {
    SetSheetCaption(AName);
}

void TFlexcelExpTemplate::SetSheetCaption(const QString& AText) {
    TWorkbook* book = CurrentExpFile();
    if (!book) return;
    QString name = StrFunc::ValidExcelSheetName(StrFunc::ConvertToSheetName(AText));
    if (name.isEmpty()) name = QStringLiteral("Sheet");
    const int32_t current = book->ActiveSheet();
    const auto taken = [&](const QString& AName) {
        for (int32_t i = 1; i <= book->SheetCount(); ++i)
            if (i != current && book->Sheet(i).Name.compare(AName, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QString unique = name;
    for (int32_t n = 1; taken(unique); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        unique = name.left(std::max<qsizetype>(0, 31 - suffix.size())) + suffix;
    }
    book->RenameSheet(current, unique);
}

void TFlexcelExpTemplate::DoParseStep() {
    TWorkbook* temp = TempFile();
    if (!temp) {
        SetScanComplete(true);
        return;
    }
    for (int32_t i = 1; i <= temp->SheetCount(); ++i) {
        if (ProgressCanceled()) break;
        temp->SetActiveSheet(i);
        TExcelParsePos* pos = Position();
        if (pos) {
            pos->SetTabIndex(i);
            pos->SetTabSheetName(temp->Sheet(i).Name);
        }
        const TEWSProcessMode mode = i - 1 < FSheets.SheetCount()
                                         ? FSheets.Sheets(i - 1).ProcessMode
                                         : (i == 1 ? wspmExport : wspmIgnore);
        if (ExportMode() == emCheck || mode == wspmExport) {
            FillSheet(i);
        } else if (mode == wspmCopy) {
            if (TWorkbook* book = CurrentExpFile()) {
                int32_t index = book->InsertSheetCopy(*temp, i, book->SheetCount() + 1);
                if (FDeletePlaceholder) {
                    book->DeleteSheet(1);
                    FDeletePlaceholder = false;
                    --index;
                }
                book->SetActiveSheet(index);
                SetSheetCaption(temp->Sheet(i).Name);
            } else {
                ++FCurrentSheet;
            }
        }
    }
    temp->SetActiveSheet(1);
    SetScanComplete(true);
}

void TFlexcelExpTemplate::FillSheet(int32_t ASheet) {
    TWorkbook& temp = *FTempFile;
    const TWorksheet& tmpl = temp.Sheet(ASheet);
    TWorkbook* book = CurrentExpFile();
    TWorksheet* dst = nullptr;
    if (book) {
        int32_t index = book->InsertSheetCopy(temp, ASheet, book->SheetCount() + 1);
        if (FDeletePlaceholder) {
            book->DeleteSheet(1);
            FDeletePlaceholder = false;
            --index;
        }
        book->SetActiveSheet(index);
        QString caption = Caption();
        if (CalcCount() == etccMultiPage && CalculationCount() > 1) {
            TFQFile* file = CurrentCalculation();
            caption = file ? file->Identifier() : QString();
            if (caption.isEmpty()) caption = tmpl.Name;
        }
        if (caption.isEmpty()) caption = tmpl.Name;
        SetSheetCaption(caption);
        dst = &book->Sheet(index);
    }
    FDestRow = FDestCol = 1;
    TWorkSheetProp* prop =
        ASheet - 1 < int32_t(FProps.size()) ? FProps[size_t(ASheet - 1)].get() : nullptr;
    if (prop) prop->ResetForParsing();
    ResetLoopFlags();
    FFormatMap.clear();
    if (dst)
        for (const auto& [r, row] : tmpl.Rows)
            for (const auto& [c, cell] : row.Cells)
                FFormatMap[cell.Format] = dst->GetCellFormat(r, c);
    FCovered.Clear();
    FSrcRow = 1;
    FDestRow = 1;
    FJumped = false;
    TExcelParsePos* pos = Position();
    const int32_t usedRows = tmpl.RowCount();
    int32_t i = 1;
    while (FSrcRow <= usedRows) {
        const int32_t row = FSrcRow;
        if (dst && row != FDestRow)
            dst->Rows[FDestRow].Height = tmpl.Rows.count(row) ? tmpl.Rows.at(row).Height : -1;
        if (!FJumped) {
            i = 1;
            FDestCol = 1;
            FSrcCol = 1;
        }
        bool jumped = false;
        for (; i <= tmpl.ColCountInRow(row); ++i) {
            if (!FJumped) {
                const int32_t previous = FSrcCol;
                FSrcCol = tmpl.ColFromIndex(row, i);
                if (!IsErasing()) {
                    const int32_t advance = FSrcCol - previous;
                    for (int32_t k = 0; k < advance && dst; ++k) {
                        if (i > 1 && k == 0) continue;
                        if (FCovered.InList(row, previous + k)) continue;
                        EmptyCell(*dst, FDestRow, FDestCol + k);
                    }
                    FDestCol = std::max(1, FDestCol + advance);
                }
            }
            if (FCovered.InList(row, FSrcCol)) continue;
            if (const TCellRange* m = tmpl.MergedAt(row, FSrcCol)) {
                for (int32_t r = m->Top; r <= m->Bottom; ++r)
                    for (int32_t c = m->Left; c <= m->Right; ++c)
                        if (r != m->Top || c != m->Left) FCovered.Add(r, c);
                if (dst && (FDestRow != row || FDestCol != FSrcCol))
                    dst->Merge({FDestRow, FDestCol, FDestRow + m->Bottom - m->Top,
                                FDestCol + m->Right - m->Left});
            }
            const TCellValue source = tmpl.GetCellValue(row, FSrcCol);
            if (!FJumped) FCellPos = 1;
            FJumped = false;
            if (pos) {
                pos->SetRow(row);
                pos->SetColumn(FSrcCol);
            }
            const TCellValue value = source.Formula ? source : ProcessCell(source, prop);
            jumped = FJumped;
            if (dst) {
                if ((FDestRow != row || FDestCol != FSrcCol) && !jumped) {
                    const auto mapped = FFormatMap.find(tmpl.GetCellFormat(row, FSrcCol));
                    if (mapped != FFormatMap.end()) FLastFormat = mapped->second;
                    TCellRange range{FDestRow, FDestCol, FDestRow, FDestCol};
                    if (const TCellRange* m = dst->MergedAt(FDestRow, FDestCol)) range = *m;
                    for (int32_t r = range.Top; r <= range.Bottom; ++r)
                        for (int32_t c = range.Left; c <= range.Right; ++c)
                            dst->SetCellFormat(r, c, FLastFormat);
                }
                dst->SetCellValue(FDestRow, FDestCol, value);
            }
            if (jumped) {
                // A bookmark of another sheet names no cell of this one.
                i = std::max(1, tmpl.ColToIndex(FSrcRow, FSrcCol));
                break;
            }
        }
        if (!IsErasing() && dst) {
            const auto it = dst->Rows.find(FDestRow);
            if (it != dst->Rows.end())
                for (auto& [c, cell] : it->second.Cells)
                    if (c > FDestCol) cell.Value = TCellValue();
        }
        if (jumped) continue;
        ++FSrcRow;
        if (!IsErasing()) ++FDestRow;
    }
    if (dst && FDestRow <= dst->RowCount()) dst->DeleteRows(FDestRow, dst->RowCount());

    const TWorkSheetIniSettings* settings =
        ASheet - 1 < FSheets.SheetCount() ? &FSheets.Sheets(ASheet - 1) : nullptr;
    if (dst && settings) {
        // Formulas are never calculated here: a sheet that has any keeps them
        // and its hidden cells.
        if (settings->WantConvertFormulas) {
            if (!dst->HasFormulas()) {
                dst->ConvertFormulasToValues();
                if (settings->WantDeleteHidden) DeleteHidden(*dst);
            }
        } else if (settings->WantDeleteHidden) {
            DeleteHidden(*dst);
        }
    }
    if (prop) {
        prop->HasLoop = HasLoop();
        prop->HasCalcLoop = HasCalcLoop();
    }
    if (dst) {
        for (const QString& name : DeleteAreas()) {
            TCellRange range;
            if (!temp.FindNamedRange(name, ASheet, range)) continue;
            if (range.Left == 1 && range.Right >= TWorkbook::cMaxCol - 2) {
                range.Right = TWorkbook::cMaxCol;
                dst->DeleteRange(range, TWorksheet::shUp);
            } else if (range.Top == 1 && range.Bottom >= TWorkbook::cMaxRow - 2) {
                range.Bottom = TWorkbook::cMaxRow;
                dst->DeleteRange(range, TWorksheet::shLeft);
            } else {
                dst->DeleteRange(range, TWorksheet::shNone);
            }
        }
    }
    ClearDeleteAreas();
}

void TFlexcelExpTemplate::DeleteHidden(TWorksheet& ASheet) {
    const int32_t rows = ASheet.RowCount();
    for (int32_t r = 1, checked = 0; checked < rows; ++checked) {
        if (ASheet.IsRowHidden(r))
            ASheet.DeleteRows(r, r);
        else
            ++r;
    }
    int32_t cols = ASheet.ColCount();
    for (const auto& [c, column] : ASheet.Columns)
        cols = std::max(cols, c);
    for (int32_t c = 1, checked = 0; checked < cols; ++checked) {
        if (ASheet.IsColHidden(c))
            ASheet.DeleteColumns(c, c);
        else
            ++c;
    }
}

TCellValue TFlexcelExpTemplate::ProcessCell(const TCellValue& AValue, TWorkSheetProp* AProp) {
    const QString s = AValue.AsString();
    const QString beginMeta = BeginMeta();
    const QString endMeta = EndMeta();
    const QString beginComment = BeginComment();
    const QString endComment = EndComment();
    const bool hasMeta = !beginMeta.isEmpty() && s.contains(beginMeta);
    const bool hasComment = !beginComment.isEmpty() && s.contains(beginComment);
    if (!hasMeta && !hasComment) return IsErasing() ? TCellValue() : AValue;

    std::vector<TSegment> segments;
    qsizetype at = std::clamp<qsizetype>(FCellPos - 1, 0, s.size());
    if (at > 0) segments.push_back({0, at, QString()});
    bool literal = false;
    bool dateFormatted = false;
    int32_t nonBlank = 0;
    QVariant kept;
    while (at < s.size()) {
        const qsizetype m = beginMeta.isEmpty() ? -1 : s.indexOf(beginMeta, at);
        const qsizetype c = beginComment.isEmpty() ? -1 : s.indexOf(beginComment, at);
        qsizetype next = s.size();
        if (m >= 0) next = m;
        if (c >= 0 && c < next) next = c;
        if (next > at) {
            if (IsErasing())
                segments.push_back({at, next - at, QString()});
            else
                literal = true;
            at = next;
            continue;
        }
        if (AProp) AProp->HasMetaTags = true;
        if (c == at) {
            const qsizetype e =
                endComment.isEmpty() ? -1 : s.indexOf(endComment, at + beginComment.size());
            const qsizetype end = e < 0 ? s.size() : e + endComment.size();
            segments.push_back({at, end - at, QString()});
            at = end;
            continue;
        }
        const qsizetype e = endMeta.isEmpty() ? -1 : s.indexOf(endMeta, at + beginMeta.size());
        const qsizetype end = e < 0 ? s.size() : e + endMeta.size();
        const QString meta = s.mid(at, end - at);
        // A loop opened here continues behind its meta text.
        FCellPos = int32_t(end + 1);
        if (TExcelParsePos* pos = Position()) pos->SetCellPos(int32_t(at + 1));
        QVariant value;
        bool isDateTime = false;
        Parse(meta, false, value, isDateTime);
        QString text;
        if (isDateTime && !value.toString().isEmpty()) {
            Parse(meta, true, value, isDateTime);
            text = value.toString();
            dateFormatted = true;
        } else if (value.isValid() &&
                   !(value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
            text = ValueText(value);
        }
        segments.push_back({at, end - at, text});
        if (!text.trimmed().isEmpty()) {
            ++nonBlank;
            kept = value;
        }
        at = end;
        if (FJumped) break;
    }
    TCellValue result = AValue;
    if (AValue.Kind != TCellValue::ckText) {
        result = TCellValue::OfText(s);
    }
    ApplySegments(result, segments);
    if (result.Text.isEmpty()) return TCellValue();
    if (!literal && nonBlank <= 1 && !dateFormatted) return CellOfVariant(kept);
    if (AValue.Kind == TCellValue::ckText) return result;
    return CellOfVariant(kept);
}

// ---- Saving and showing ----

void TFlexcelExpTemplate::SaveResult(const QString& AFolderName, bool SavePdfOnly,
                                     const QString& APdfFolderName) {
    const TSavingProgress progress;
    const bool perCalculation = CalcCount() == etccMultiFile;
    const bool wantPdf = SavePdfOnly || ExportProcessOptions().Contains(epoSaveAsPdf);
    for (int32_t index = 0; index < int32_t(FExpFiles.size()); ++index) {
        TWorkbook* book = FExpFiles[size_t(index)].get();
        if (!book) continue;
        const QString name =
            perCalculation ? FExpFileNames[index] : QFileInfo(FileName()).completeBaseName();
        try {
            if (!SavePdfOnly) {
                if (perCalculation) {
                    const QString file = StrFunc::UniqueFileName(
                        StrFunc::ConvertToFN(name) + QStringLiteral(".xlsx"), AFolderName);
                    book->SaveToFile(file);
                    FExpFileNames[index] = file;
                } else if (!SaveSingleExpFile(name, false, AFolderName)) {
                    continue;
                }
            }
            if (wantPdf) {
                const int32_t sheets = book->SheetCount();
                for (int32_t s = 1; s <= sheets; ++s) {
                    book->SetActiveSheet(s);
                    const QString pdfName = sheets == 1
                                                ? name
                                                : name + QStringLiteral(" - ") +
                                                      StrFunc::ConvertToFN(book->Sheet(s).Name);
                    if (perCalculation || sheets > 1) {
                        const QString file = StrFunc::UniqueFileName(
                            StrFunc::ConvertToFN(pdfName) + QStringLiteral(".pdf"), APdfFolderName);
                        book->ExportActiveSheetAsPdf(file);
                        FPdfFileNames[size_t(index)] << file;
                    } else {
                        SaveSingleExpFile(pdfName, true, APdfFolderName);
                    }
                }
                book->SetActiveSheet(1);
            }
        } catch (const Exception& e) {
            // The callers (the export wizard, the automation server) report
            // it; a box here would tell nobody that the saving failed.
            throw EFQExport(
                Rtl::Translate(QStringLiteral("Die Datei %s konnte nicht gespeichert werden."))
                    .replace(QStringLiteral("%s"), name) +
                QStringLiteral("\r") + e.Message());
        }
    }
}

bool TFlexcelExpTemplate::SaveSingleExpFile(const QString& AName, bool IsPdf,
                                            const QString& AFolder) {
    TWorkbook* book = ExpFiles(0);
    if (!book) return false;
    TSaveDialogRequest request;
    request.Owner = FQForm();
    request.Folder = AFolder.isEmpty() ? QFileInfo(AName).absolutePath() : AFolder;
    if (IsPdf) {
        request.Filters << Rtl::Translate(QStringLiteral("Pdf-Datei")) + QStringLiteral(" (*.pdf)");
        request.FileName = QFileInfo(AName).fileName() + QStringLiteral(".pdf");
    } else {
        request.Filters << Rtl::Translate(QStringLiteral("Excel-Arbeitsmappe")) +
                               QStringLiteral("(*.xlsx)")
                        << Rtl::Translate(QStringLiteral("Excel 97-2003-Arbeitsmappe")) +
                               QStringLiteral("(*.xls)");
        request.FileName = QFileInfo(AName).fileName() + QStringLiteral(".xlsx");
    }
    const QString proposed = request.FileName;
    while (true) {
        request.FileName = proposed;
        request.FilterIndex = 0;
        if (!RunSaveDialog(request)) return false;
        QString chosen = request.FileName;
        const QFileInfo info(chosen);
        if (info.completeBaseName().isEmpty()) {
            YRKComCtrls::YRKMessageDlg(
                Rtl::Translate(QStringLiteral("Bitte geben Sie einen gueltigen Dateinamen ein!")),
                mtError, {mbOK}, 0);
            continue;
        }
        try {
            if (IsPdf) {
                if (!chosen.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
                    chosen += QStringLiteral(".pdf");
                book->ExportActiveSheetAsPdf(chosen);
                FPdfFileNames[0] << chosen;
            } else {
                // The result is always a workbook of the current format, and
                // its extension says so.
                const QString suffix = info.suffix().toLower();
                if (suffix == u"xls" || suffix == u"xlsx" || suffix == u"xlsm" || suffix == u"xlsb")
                    chosen = chosen.left(chosen.size() - suffix.size()) + QStringLiteral("xlsx");
                else
                    chosen += QStringLiteral(".xlsx");
                book->SaveToFile(chosen);
                FExpFileNames[0] = chosen;
            }
        } catch (const Exception&) {
            YRKComCtrls::YRKMessageDlg(
                Rtl::Translate(QStringLiteral("Die Datei konnte nicht gespeichert werden!")),
                mtError, {mbOK}, 0);
            continue;
        }
        uRegisterOptions::SetLastExportSaveFolder(QFileInfo(chosen).absolutePath());
        std::unique_ptr<TAppIntfBase> created =
            Fluvon::AppInterface::Factory::AppIntfFactory()->CreateInstance(
                QStringLiteral("FileSave.Default"));
        if (auto* adapter = dynamic_cast<TAppIntfFileSave*>(created.get()))
            adapter->AfterFileExportSave(chosen);
        return true;
    }
}

bool TFlexcelExpTemplate::SaveWithDialog(bool WantPdf) {
    if (GetExpFileCount() != 1) return false;
    QString name;
    if (TFQFile* file = Calculation(0)) {
        name = QFileInfo(file->FileName()).completeBaseName();
        if (name.isEmpty()) name = StrFunc::ConvertToFN(file->Identifier());
    }
    if (name.isEmpty()) name = Rtl::Translate(QStringLiteral("Neue Berechnung"));
    const QString folder = uRegisterOptions::GetLastExportSaveFolder();
    return SaveSingleExpFile(QDir(folder).filePath(name), WantPdf, folder);
}

void TFlexcelExpTemplate::ShowResult() {
    if (GetExpFileCount() > 8) {
        YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(QStringLiteral(
                "Es wurden mehr als 8 Ergebnisdateien erzeugt. Sie werden nicht geoeffnet.")),
            mtInformation, {mbOK}, 0);
        return;
    }
    for (int32_t index = 0; index < GetExpFileCount(); ++index) {
        TWorkbook* book = ExpFiles(index);
        const QString saved = FExpFileNames.value(index);
        if (QFileInfo(saved).isAbsolute() && QFileInfo::exists(saved)) {
            OpenFile(saved);
            continue;
        }
        if (!book) continue;
        if (!FShowFolder) {
            // A folder of this user alone (mode 0700).
            FShowFolder = std::make_unique<QTemporaryDir>();
            if (!FShowFolder->isValid()) {
                FShowFolder.reset();
                return;
            }
        }
        const QString file = StrFunc::UniqueFileName(QFileInfo(FileName()).completeBaseName() +
                                                         QStringLiteral(".xlsx"),
                                                     FShowFolder->path(), u'[');
        try {
            book->SaveToFile(file);
        } catch (const Exception&) {
            Warn(Rtl::Translate(QStringLiteral("Die Datei %s konnte nicht gespeichert werden."))
                     .replace(QStringLiteral("%s"), file));
            continue;
        }
        OpenFile(file);
    }
}

void TFlexcelExpTemplate::PdfPreview() {
    if (GetExpFileCount() > 8) return;
    for (const QStringList& files : FPdfFileNames)
        for (const QString& file : files)
            if (QFileInfo::exists(file)) OpenFile(file);
}
