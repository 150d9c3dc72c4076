/*
 * Lays out the components of a calculation as pages of print elements and paints those pages onto
 * a printer or another paged device. TCalcOutput walks the component list and calls a step before
 * and after each component; TCalcPrint adds page geometry, measuring, line breaking, headers,
 * footers and notes. MakePageList runs the same walk twice: a measuring pass that creates no
 * elements but counts the pages, then a composing pass that fills FPageList. Both passes share the
 * cursor X and Y, the text area Rect, the current font FFont and CurrentLineHeight, so they break
 * pages alike. Lengths are micrometres until PaintPage or PaintPageList scales them by the paper
 * height.
 */
#include "core/print/Fluvon.Print.Main.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQExceptions.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/UPrintables.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/qor/MiscFunc.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/IntConvert.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/print/ExportParamList.h"
#include "core/print/FPrintHelper.h"
#include "core/print/Fluvon.Print.Elements.h"
#include "core/print/Fluvon.Print.PrintTable.h"
#include "core/print/Fluvon.Print.TextBlock.h"
#include "core/print/Fluvon.Print.RichText.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "core/print/FLineDesign.h"
#include "core/print/ULineDesign.h"
#include "core/print/UPictureSaver.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/FQAdditionalData.h"
#include "base/text/StrFuncLists.h"
#include "core/print/PageFormats.h"
#include "core/windows/FFluvon.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

int32_t Round(double Value) {
    return int32_t(std::lround(Value));
}

TCalcPrint::TCalcOutputFactory& Factory() {
    // Created on the first call, so a factory can be registered from the static initialiser of
    // another unit without depending on the order in which units are initialised.
    static TCalcPrint::TCalcOutputFactory factory;
    return factory;
}

TCalcPrint::TPrinterBusy& BusyHook() {
    static TCalcPrint::TPrinterBusy hook;
    return hook;
}


// The page size of a printer paper code; custom sizes come in tenths of a
// millimetre.
QPageSize PageSizeOfCode(int32_t Code, int32_t WidthTenths, int32_t HeightTenths) {
    switch (Code) {
    case 1:
        return QPageSize(QPageSize::Letter);
    case 3:
    case 17:
        return QPageSize(QPageSize::Tabloid);
    case 4:
        return QPageSize(QPageSize::Ledger);
    case 5:
        return QPageSize(QPageSize::Legal);
    case 7:
        return QPageSize(QPageSize::Executive);
    case 8:
        return QPageSize(QPageSize::A3);
    case 9:
        return QPageSize(QPageSize::A4);
    case 11:
        return QPageSize(QPageSize::A5);
    case 66:
        return QPageSize(QPageSize::A2);
    case 70:
        return QPageSize(QPageSize::A6);
    default:
        // A code without a named size takes its measures from the options, with ten tenths to the
        // millimetre: 2100 by 2970 becomes 210.0 by 297.0 mm. ExactMatch keeps Qt from snapping
        // such a size to a similar standard one.
        return QPageSize(QSizeF(WidthTenths / 10.0, HeightTenths / 10.0), QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
    }
}

// The message of a print that failed.
QString PrintErrorText(const QString& Title, const QString& Reason) {
    return Rtl::Translate(QStringLiteral("Beim Drucken von %s ist folgender Fehler aufgetreten:"))
               .replace(QStringLiteral("%s"), Title) +
           QStringLiteral("\r\r") + Reason;
}

} // namespace

// ---- TCalcOutput ----

TCalcOutput::TCalcOutput() = default;

TCalcOutput::~TCalcOutput() = default;

// The base has no step of its own and raises an error here, as it does in DoAfterComponent and
// Run. A derived class that is iterated must override them and must not call the base.
bool TCalcOutput::DoBeforeComponent(QObject*, QObject*) {
    BasicDecl::RaiseAbstract(QStringLiteral("TCalcOutput"), QStringLiteral("DoBeforeComponent"));
}

void TCalcOutput::DoAfterComponent(QObject*) {
    BasicDecl::RaiseAbstract(QStringLiteral("TCalcOutput"), QStringLiteral("DoAfterComponent"));
}

bool TCalcOutput::Run() {
    BasicDecl::RaiseAbstract(QStringLiteral("TCalcOutput"), QStringLiteral("Run"));
}

void TCalcOutput::AddCalcElement(QObject* Component) {
    FElementList.emplace_back(Component);
    // An export list is remembered a second time in FExportParamLists, there without duplicates,
    // while FElementList keeps a component as often as it was added.
    if (auto* list = qobject_cast<TExportParamList*>(Component);
        list && std::find(FExportParamLists.begin(), FExportParamLists.end(), list) ==
                    FExportParamLists.end())
        FExportParamLists.push_back(list);
}

void TCalcOutput::Clear() {
    FElementList.clear();
}

// Walks a group box depth first: its own before step, then its controls in sorted order, then its
// after step. Another component that refuses its before step gets no after step.
bool TCalcOutput::Iterate(QObject* Component, QObject* Next) {
    if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(Component)) {
        DoBeforeComponent(box, nullptr);
        const int32_t count = box->GetSortedControlCount();
        for (int32_t i = 0; i < count; ++i) {
            const TControlNode* node = box->GetSortedControlNode(i);
            const TControlNode* following =
                i + 1 < count ? box->GetSortedControlNode(i + 1) : nullptr;
            IsLonely = node && node->GetLonely();
            // True for the last control of the box, or when the control that follows is marked
            // Vertical. It has to be set before the recursive call, whose steps can read it.
            IsVerticalAligned = !following || following->Vertical;
            Iterate(box->GetSortControl(i), following ? following->Control.data() : nullptr);
        }
        // With the captioned box finished, a later page break must not repeat its title as a
        // continued section, which NextPage does for as long as LastSectionHeader is filled.
        if (!box->Caption().isEmpty()) LastSectionHeader.clear();
    } else if (!DoBeforeComponent(Component, Next)) {
        return false;
    }
    DoAfterComponent(Component);
    return true;
}

bool TCalcOutput::IterateAll() {
    // A copy: a step may add components.
    const std::vector<QPointer<QObject>> elements = FElementList;
    for (const QPointer<QObject>& element : elements) {
        // The list holds QPointers, which turn null when their object is deleted, so a component
        // destroyed since it was added ends in an internal error and not in a dangling access.
        if (!element) throw EFQInternal(QStringLiteral("#CO001"));
        if (!Iterate(element.data(), nullptr)) return false;
    }
    DoAfterIterate();
    return true;
}

// ---- TCalcPrint ----

TCalcPrint::TCalcPrint()
    : FOptions(std::make_unique<TNormPrintOptions>(nullptr, QStringLiteral("MaskPrintOptions"))),
      FExtraInfos(std::make_unique<TExtraInfoList>()) {
    // The result tells whether this object brought the helper into being, and the destructor frees
    // the helper only in that case. The call must come first, since the resolution read below
    // belongs to the helper.
    FOwnsHelper = FPrintHelper::CreateFormPrintHelper();
    FExtraInfos->SetOptions(FOptions.get());
    if (TFormPrintHelper* helper = FPrintHelper::FormPrintHelper())
        PixelsPerInch = helper->PixelsPerInch();
}

// Tables and pages go before the bitmap list, because picture elements hold plain pointers into
// that list. The helper goes last of these.
TCalcPrint::~TCalcPrint() {
    PrintTables.clear();
    FPageList.clear();
    Fluvon::Print::Elements::PrintFreeList().Clear();
    if (FOwnsHelper) FPrintHelper::FreeFormPrintHelper();
}

void TCalcPrint::RegisterCalcOutputClass(TCalcOutputFactory AFactory) {
    Factory() = std::move(AFactory);
}

std::unique_ptr<TCalcPrint> TCalcPrint::CreateCalcOutput() {
    // Without a registered factory the plain TCalcPrint is made. Either way the caller owns the
    // result.
    return Factory() ? Factory()() : std::make_unique<TCalcPrint>();
}

void TCalcPrint::SetPrinterBusyHook(TPrinterBusy Hook) {
    BusyHook() = std::move(Hook);
}

bool TCalcPrint::PrinterIsBusy(const QString& Name) {
    if (BusyHook()) return BusyHook()(Name);
    // A printout of this program still running on it: the desktop's print
    // system queues every other job, also those of other programs.
    const QPrinter& printer = MiscFunc::Printer();
    return printer.printerState() == QPrinter::Active && printer.printerName() == Name;
}

// The paper is given in its upright size together with an orientation, and the margins are zero
// because the text area is worked out in DoBeforePage. The options hold micrometres, so dividing
// by 100 gives the tenths of a millimetre that PageSizeOfCode takes.
QPageLayout TCalcPrint::PageLayout() const {
    const int32_t code = TPageFormats::PageFormatOfStr(FOptions->PageFormatName());
    return QPageLayout(
        PageSizeOfCode(code, FOptions->GetPageWidth() / 100, FOptions->GetPageHeight() / 100),
        FOptions->PageFormat() == pfHorizontal ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF());
}

void TCalcPrint::SetOptions(const TNormPrintOptions& Value) {
    // Assigns into the existing object instead of replacing it, since FExtraInfos was handed a
    // pointer to that object in the constructor.
    FOptions->Assign(&Value);
}

TFormFluvonMain* TCalcPrint::ModuleForm() const {
    return FSuperCalcModule ? qobject_cast<TFormFluvonMain*>(FSuperCalcModule->parent()) : nullptr;
}

QPainter& TCalcPrint::HelpCanvas() const {
    return FPrintHelper::FormPrintHelper()->Canvas();
}

void TCalcPrint::DoAfterComponent(QObject*) {}

bool TCalcPrint::Run() {
    return MakePageList();
}

// Prepares what both passes share, then runs them. The font heights must be known before DoPrint,
// as headlines, line spacing and room checks are all computed from them.
bool TCalcPrint::MakePageList() {
    if (FSuperCalcModule && FOptions->Printables())
        FOptions->Printables()->RefreshObjects(FSuperCalcModule->GetGUID());
    X = Y = 0;
    PrintedIconList.clear();
    FUnreadableDesigns.clear();
    // Taken once for the whole run, so the time and date placeholders show the same moment on each
    // page, however long composing takes.
    PrintTime = Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
    HeadFont1Height = FontHeight(FOptions->HeadFont1());
    HeadFont2Height = FontHeight(FOptions->HeadFont2());
    HeadFont3Height = FontHeight(FOptions->HeadFont3());
    HeadFont4Height = FontHeight(FOptions->HeadFont4());
    FontLongCaptionHeight = FontHeight(FOptions->FontLongCaption());
    FontValueHeight = FontHeight(FOptions->FontValue());
    FontUnitHeight = FontHeight(FOptions->FontUnit());
    // A cancelled measuring pass is not composed again.
    if (!DoPrint(true)) return false;
    return DoPrint(false);
}

// One complete pass over the components. State left by an earlier pass is reset here, so that
// composing starts exactly where measuring started and reaches the same page breaks.
bool TCalcPrint::DoPrint(bool ASimulate) {
    Simulate = ASimulate;
    FPageList.clear();
    Page = 1;
    FExtraInfos->ResetCurPos();
    // Notes and comments are collected anew during the walk; entries kept from the measuring pass
    // would still be waiting in the composing pass.
    FExtraInfos->Clear();
    FFont = FOptions->FontLongCaption();
    AddDatasPanel = nullptr;
    LastSectionHeader.clear();
    WantNewLine = false;
    DoBeforePage();
    if (!IterateAll()) return false;
    DoAfterPage();
    // The count from the measuring pass is what the page count placeholder shows while the pages
    // are composed. It counts the laid out pages, including those the page selection leaves out.
    PageCount = Page;
    return true;
}

// Width and height swap for landscape, as the options keep the upright size: a sheet of 210000 by
// 297000 has a GetW of 297000 and a GetH of 210000.
int32_t TCalcPrint::GetW() const {
    return FOptions->PageFormat() == pfHorizontal ? FOptions->GetPageHeight()
                                                  : FOptions->GetPageWidth();
}

int32_t TCalcPrint::GetH() const {
    return FOptions->PageFormat() == pfHorizontal ? FOptions->GetPageWidth()
                                                  : FOptions->GetPageHeight();
}

void TCalcPrint::DoBeforePage() {
    // Pages that are not selected get no entry, so an index into FPageList is not a page number.
    // With pEven and five pages the list holds two entries, for pages 2 and 4.
    if (WantPrintCurrentPage()) FPageList.push_back(std::make_unique<TPageElements>());
    const int32_t w = GetW();
    const int32_t h = GetH();
    // Even pages mirror the side margins. With left 25000, right 10000 and a width of 210000, the
    // text runs from 25000 to 200000 on page 1 and from 10000 to 185000 on page 2.
    const bool swap = FOptions->OppositePages() && Page % 2 == 0;
    const int32_t left = swap ? FOptions->RightMargin() : FOptions->LeftMargin();
    const int32_t right = swap ? FOptions->LeftMargin() : FOptions->RightMargin();
    Rect = {left, FOptions->TopMargin(), w - right, h - FOptions->BottomMargin()};
    // The fixed lines take their room from Rect first, and the user's header and footer are then
    // placed inside what remains. PrintFixedHeader also moves Rect.Top itself before its return
    // value is added here.
    Rect.Top += PrintFixedHeader();
    Rect.Bottom -= PrintFixedFooter();
    Y = Rect.Top;
    X = Rect.Left;
    PrintHeaderAndFooter();
    Y = Rect.Top + HeaderHeight;
}

// ---- Headers and footers ----

namespace {

// A picture block holds more than an empty picture.
bool HasPicture(const TMemoryStream& Stream) {
    return Stream.Bytes().size() > 16;
}

} // namespace

// Chooses the header and footer for the current page, works out their heights and places them with
// their separator lines. It also runs in the measuring pass, since HeaderHeight and FooterHeight
// decide where the body starts and ends.
void TCalcPrint::PrintHeaderAndFooter() {
    // Resetting FooterHeight also drops the room that AddExtraInfo reserved for notes at the foot
    // of the previous page.
    HeaderHeight = 0;
    FooterHeight = 0;
    if (!FOptions->HeadFoot()) return;
    QString headScheme, footScheme;
    // The first page design goes before the odd and even choice. With both options on, page 1
    // takes the first set, page 2 the second set and page 3 the general one; without HeadFoot2 the
    // general one serves even pages too.
    if (FOptions->HeadFoot1() && Page == 1) {
        HeaderHeight = FOptions->HeadHeight1();
        FooterHeight = FOptions->FootHeight1();
        headScheme = FOptions->HeadScheme1();
        footScheme = FOptions->FootScheme1();
    } else if (!FOptions->HeadFoot2() || Page % 2 == 1) {
        HeaderHeight = FOptions->HeadHeight();
        FooterHeight = FOptions->FootHeight();
        headScheme = FOptions->HeadScheme();
        footScheme = FOptions->FootScheme();
    } else {
        HeaderHeight = FOptions->HeadHeight2();
        FooterHeight = FOptions->FootHeight2();
        headScheme = FOptions->HeadScheme2();
        footScheme = FOptions->FootScheme2();
    }
    const bool fixHeader = ULineDesign::WantFixPrintHeader();
    const bool fixFooter = ULineDesign::WantFixPrintFooter();
    // The fixed design of a side replaces the user's. A design that cannot
    // be read is named once in the run, and the pages go without it.
    const auto load = [this](const QString& Scheme, const QString& Ext, bool Fixed,
                             const QString& ResName) -> std::unique_ptr<TLineDesign> {
        const QString ident = StrFunc::IniStrIdent(Scheme);
        const bool isPrivate = StrFunc::IniStrIsPrivate(Scheme);
        // A user's design without a name or without a file simply counts as absent, with no
        // message. A fixed design skips this test because it is loaded from a resource.
        if (!Fixed && (ident.isEmpty() || !FLineDesign::LineDesignExists(ident, isPrivate, Ext)))
            return nullptr;
        const QString file = Fixed ? ULineDesign::FixResourcePath(ResName)
                                   : FLineDesign::LineDesignFile(ident, isPrivate, Ext, false);
        // The set is emptied in MakePageList and not in DoPrint, so one message covers both passes
        // and all their pages.
        if (FUnreadableDesigns.contains(file)) return nullptr;
        auto design = std::make_unique<TLineDesign>();
        try {
            if (Fixed)
                design->LoadFromRessource(ResName);
            else
                design->LoadFromFile(file);
        } catch (const std::exception& E) {
            FUnreadableDesigns.insert(file);
            YRKComCtrls::YRKMessageDlg(
                Rtl::Format(Rtl::Translate(QStringLiteral(
                                "Die Kopf- oder Fusszeile \"%s\" kann nicht gelesen werden und "
                                "wird nicht gedruckt.")),
                            {file}) +
                    QStringLiteral("\r") + QString::fromUtf8(E.what()),
                mtWarning, {mbOK}, 0);
            return nullptr;
        }
        return design;
    };
    const std::unique_ptr<TLineDesign> header =
        load(headScheme, QStringLiteral("lhd"), fixHeader, ULineDesign::rsFixPrintHeader());
    const std::unique_ptr<TLineDesign> footer =
        load(footScheme, QStringLiteral("lft"), fixFooter, ULineDesign::rsFixPrintFooter());
    // The extra 2000 is the gap between design and body, with the separator line in its middle.
    // With Rect.Top 20000 and a design 10000 high, HeaderHeight is 12000: the design ends at
    // 30000, the line lies at 31000 and the body starts at 32000.
    if (FOptions->AutoHeight() || fixHeader)
        HeaderHeight = LineDesignHeight(header.get(), true) + 2000;
    if (FOptions->AutoHeight() || fixFooter)
        FooterHeight = LineDesignHeight(footer.get(), false) + 2000;
    const TRect headArea{Rect.Left, Rect.Top, Rect.Right, Rect.Top + HeaderHeight - 2000};
    const TRect footArea{Rect.Left, Rect.Bottom - FooterHeight + 2000, Rect.Right, Rect.Bottom};
    if (header) PrintLineDesign(*header, headArea, true);
    if (footer) PrintLineDesign(*footer, footArea, false);
    // Past this point only elements are made, so a measuring pass or an unselected page can stop
    // here with its heights already set.
    TPageElements* page = WantPrintCurrentPage() ? GetCurrentPage() : nullptr;
    if (!page) return;
    const auto separator = [&](int32_t At) {
        auto* line = new TLineElement(this);
        line->PenColor = GraphicProc::clBlack;
        line->PenStyle = Qt::SolidLine;
        line->PenWidth = 200;
        line->PaintRect = {Rect.Left, At, Rect.Right, At};
        page->AddElement(line);
    };
    if (HeaderHeight > 0) separator(Rect.Top + HeaderHeight - 1000);
    if (FooterHeight > 0) separator(Rect.Bottom - FooterHeight + 1000);
}

// The left, centre and right parts lie side by side, so the tallest one decides. Within a part the
// text stands below the picture and their heights add up. A missing design has height 0.
int32_t TCalcPrint::LineDesignHeight(const TLineDesign* Design, bool IsHeader) {
    if (!Design) return 0;
    const bool logo = IsHeader && ULineDesign::WantFixLogo();
    const std::pair<const TMemoryStream*, const TMemoryStream*> parts[] = {
        {&Design->LeftText, &Design->LeftImage},
        {&Design->CenterText, &Design->CenterImage},
        {&Design->RightText, &Design->RightImage}};
    const Extended scales[] = {Design->LeftScale, Design->CenterScale, Design->RightScale};
    int32_t tallest = 0;
    for (int i = 0; i < 3; ++i) {
        // The scale is the picture height in millimetres: 15 gives 15000 micrometres.
        const int32_t picture =
            HasPicture(*parts[i].second) || logo ? Round(double(scales[i]) * 1000) : 0;
        tallest = std::max(tallest, picture + SectionTextHeight(parts[i].first->Bytes()));
    }
    return tallest;
}

// Returns the helper's one rich text document, not a fresh one. The next call overwrites it, so a
// caller must finish with the content, or save it, before it loads another section.
QTextDocument& TCalcPrint::LoadSectionText(const QByteArray& Rtf) {
    QTextDocument& document = *FPrintHelper::FormPrintHelper()->RichEdit();
    Fluvon::Print::RichText::LoadRtf(document, Rtf);
    ReplacePlaceholders(document);
    return document;
}

// Adds up the paragraphs of a section, each as high as its tallest fragment. Measuring is done at
// about ten times the font size to keep pixel rounding small, which the division by 10 at the end
// takes back.
int32_t TCalcPrint::SectionTextHeight(const QByteArray& Rtf) {
    QTextDocument& document = LoadSectionText(Rtf);
    QPainter& canvas = HelpCanvas();
    const QFont base = document.defaultFont();
    int32_t pixels = 0;
    bool measured = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        int32_t line = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.text().isEmpty()) continue;
            const QFont font = fragment.charFormat().font().resolve(base);
            QFont measure(font.family());
            measure.setBold(font.bold());
            measure.setItalic(font.italic());
            measure.setUnderline(font.underline());
            measure.setStrikeOut(font.strikeOut());
            const double size = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
            measure.setPointSizeF(size * 10 + 5);
            canvas.setFont(measure);
            measured = true;
            const int32_t h =
                GraphicProc::GetFormatTextExtent(QStringLiteral("AÄgWyr"), canvas).height();
            line = std::max(line, Round(h * 96.0 / PixelsPerInch * 1.2));
        }
        // A paragraph without text adds nothing, as its line height stayed 0.
        pixels += line;
    }
    document.clear();
    if (!measured) return 0;
    return TransformToNorm(canvas, pixels) / 10;
}

// Turns a design into picture and text elements on the current page. Without a page to print on it
// still runs through the parts but adds nothing.
void TCalcPrint::PrintLineDesign(const TLineDesign& Design, const TRect& Area, bool IsHeader) {
    TPageElements* page = WantPrintCurrentPage() ? GetCurrentPage() : nullptr;
    const bool logo = IsHeader && ULineDesign::WantFixLogo();
    const std::pair<const TMemoryStream*, const TMemoryStream*> parts[] = {
        {&Design.LeftText, &Design.LeftImage},
        {&Design.CenterText, &Design.CenterImage},
        {&Design.RightText, &Design.RightImage}};
    const Extended scales[] = {Design.LeftScale, Design.CenterScale, Design.RightScale};
    for (int i = 0; i < 3; ++i) {
        const int32_t h = Round(double(scales[i]) * 1000);
        int32_t pictureHeight = 0;
        TBmpImageElement* logoElement = nullptr;
        // The fixed logo takes the place of the left picture, and text of that part starts below
        // it. The element is held back until the text has been added, because a page paints in the
        // order of adding.
        if (i == 0 && logo) {
            pictureHeight = h;
            if (page) {
                logoElement = new TBmpImageElement(this);
                logoElement->PaintRect = {Area.Left, Area.Top, Area.Right, Area.Top + h};
                logoElement->Align = alLeft;
                logoElement->ResName = ULineDesign::rsFixPrintLogo();
                logoElement->Bitmap =
                    Fluvon::Print::Elements::PrintFreeList().Add(ULineDesign::FixLogo());
            }
        } else if (HasPicture(*parts[i].second)) {
            pictureHeight = h;
            TPicture& holder = FPrintHelper::FormPrintHelper()->Image();
            TMemoryStream stream(parts[i].second->Bytes());
            QImage image;
            try {
                UPictureSaver::ReadPictureFromStream(holder, stream);
                image = holder.Image();
            } catch (const Exception&) {
                // A picture this build cannot read leaves its place empty.
            }
            if (page && !image.isNull() && image.height() > 0) {
                // Drawn onto white first, so that transparent parts of the picture come out white:
                // the RGB888 format has no alpha channel.
                QImage bitmap(image.size(), QImage::Format_RGB888);
                bitmap.fill(Qt::white);
                QPainter(&bitmap).drawImage(0, 0, image);
                // The height is fixed by the scale and the width follows the picture's
                // proportions: 400 by 200 pixels at a height of 15000 give a width of 30000.
                const int32_t w = Round(double(bitmap.width()) * h / bitmap.height());
                auto* element = new TBmpImageElement(this);
                element->Bitmap = Fluvon::Print::Elements::PrintFreeList().Add(bitmap);
                if (i == 0)
                    element->PaintRect = {Area.Left, Area.Top, Area.Left + w, Area.Top + h};
                else if (i == 2)
                    element->PaintRect = {Area.Right - w, Area.Top, Area.Right, Area.Top + h};
                else
                    element->PaintRect = {(Area.Left + Area.Right - w) / 2, Area.Top,
                                          (Area.Left + Area.Right + w) / 2, Area.Top + h};
                page->AddElement(element);
            }
        }
        if (page && !parts[i].first->Bytes().isEmpty()) {
            // The text box spans the full width for each of the three parts, so their texts
            // overlap unless the paragraph alignment keeps them apart. A box without height or
            // width is left out.
            const TRect box{Area.Left, Area.Top + pictureHeight, Area.Right, Area.Bottom};
            if (box.Right > box.Left && box.Bottom > box.Top) {
                QTextDocument& document = LoadSectionText(parts[i].first->Bytes());
                auto* text = new TRichElement(this);
                text->PaintRect = box;
                // The element takes its own RTF, with the placeholders already replaced, because
                // the document is shared and is emptied right after.
                text->MemoryStream = Fluvon::Print::RichText::SaveRtf(document);
                document.clear();
                page->AddElement(text);
            }
        }
        // The logo lies over the text of its part.
        if (logoElement) page->AddElement(logoElement);
    }
}

// Looks up one named placeholder: additional data for "&[AD_", and for a calculation item its
// shown value for "&[P_", its caption for "&[PL_" and its short caption otherwise. An unknown name
// gives an empty text, so the placeholder vanishes from the printout.
QString TCalcPrint::ParameterValue(const QString& Prefix, const QString& Name) const {
    if (Prefix == u"&[AD_") {
        TFQAdditionalDatas* datas = FSuperCalcModule ? FSuperCalcModule->AdditionalDatas() : nullptr;
        if (!datas) return QString();
        const int32_t index = datas->IndexOfName(Name, false);
        return index >= 0 && datas->Items(index) ? datas->Items(index)->DataStr() : QString();
    }
    TCalcItem* item = FSuperCalcModule ? FSuperCalcModule->CalcItemByName(Name) : nullptr;
    if (!item) return QString();
    if (Prefix == u"&[P_") return item->GetDisplayText();
    if (Prefix == u"&[PL_") return item->GetCaption();
    return item->GetShortCaption();
}

// Replaces the fixed placeholders first, then those that carry a name between prefix and "]".
// QTextDocument::find ignores case unless told otherwise, so "&[date]" is found as well.
void TCalcPrint::ReplacePlaceholders(QTextDocument& Document) const {
    const TFormFluvonMain* form = ModuleForm();
    const QString fileName = form ? form->GetFileName() : QString();
    tCalcString* identifier = FSuperCalcModule ? FSuperCalcModule->Identifier() : nullptr;
    const std::pair<QString, QString> fixed[] = {
        {QStringLiteral("&[PageNumber]"), QString::number(Page)},
        {QStringLiteral("&[PageCount]"), QString::number(PageCount)},
        {QStringLiteral("&[Time]"), Rtl::FormatDateTime(QStringLiteral("tt"), PrintTime)},
        {QStringLiteral("&[Date]"), Rtl::DateToStr(PrintTime)},
        {QStringLiteral("&[FileName]"), fileName},
        {QStringLiteral("&[OnlyFileName]"), QFileInfo(fileName).fileName()},
        {QStringLiteral("&[Identifier]"), identifier ? identifier->GetText() : QString()},
        {QStringLiteral("&[CalculationName]"),
         FSuperCalcModule ? FSuperCalcModule->ShownModuleName() : QString()},
    };
    // The replacement takes the format of the placeholder it replaces.
    const auto replace = [](QTextCursor& Found, const QString& Text) {
        const QTextCharFormat format = Found.charFormat();
        Found.insertText(Text, format);
    };
    for (const auto& [placeholder, value] : fixed) {
        QTextCursor found = Document.find(placeholder, 0);
        while (!found.isNull()) {
            replace(found, value);
            // The search goes on behind the inserted value; starting again from the beginning
            // would never end if a value held its own placeholder.
            found = Document.find(placeholder, found.position());
        }
    }
    for (const QString& prefix : {QStringLiteral("&[AD_"), QStringLiteral("&[P_"),
                                 QStringLiteral("&[PL_"), QStringLiteral("&[PS_")}) {
        int from = 0;
        for (;;) {
            QTextCursor found = Document.find(prefix, from);
            if (found.isNull()) break;
            const QTextCursor close = Document.find(QStringLiteral("]"), found.position());
            // A prefix without "]" behind it stays as it is.
            if (close.isNull()) break;
            // Moves the cursor to the start of the match and stretches the selection to the
            // closing bracket. For "&[P_Q1]" the selection is the whole placeholder; cutting the
            // four characters of the prefix and the last one leaves "Q1".
            found.setPosition(found.anchor());
            found.setPosition(close.position(), QTextCursor::KeepAnchor);
            const QString name = found.selectedText().mid(prefix.size()).chopped(1);
            replace(found, ParameterValue(prefix, name));
            // A value that holds the prefix is not replaced again.
            from = found.position();
        }
    }
}

// Prints the program and version line in 8 point at the top margin and returns the height it used.
// The current font is put back, as the caller's text must not inherit the small size.
int32_t TCalcPrint::PrintFixedHeader() {
    Rect.Top += Round(1.5 * FontLongCaptionHeight);
    const QFont saved = FFont;
    FFont = FOptions->FontLongCaption();
    FFont.setPointSize(8);
    Y = FOptions->TopMargin();
    X = Rect.Left;
    QString product, fileVersion, build, comments;
    if (!YRKProcs::GetVersionInfo(QCoreApplication::applicationFilePath(), product, fileVersion,
                                  build, comments)) {
        product = build = QStringLiteral("-");
        comments.clear();
    }
    if (product.isEmpty()) product = QStringLiteral("-");
    if (build.isEmpty()) build = QStringLiteral("-");
    QString line = QString::fromUtf16(BasicDecl::cProgNameFLUVON) + QStringLiteral(" - ") +
                   QString::fromUtf16(BasicDecl::cCompanyNameKelvo) + u' ' +
                   Rtl::Translate(QStringLiteral("Version")) + u' ' + product +
                   QStringLiteral(" (Build ") + build;
    if (!comments.isEmpty()) line += u' ' + comments;
    line += u')';
    PrintText(line, {Rect.Left, Y, Rect.Right, Y + FontHeight(FFont)}, taLeftJustify, false);
    NewLine(-1, false, false, true);
    FFont = saved;
    return Y - FOptions->TopMargin();
}

// Reads a list such as "2;5-7,9-": page 2, pages 5 to 7, and everything from 9 on. A missing start
// counts as 1, so "-3" means pages 1 to 3. An unreadable single entry becomes 0 and matches
// nothing, since pages count from 1.
bool TCalcPrint::IsUserPage(const QString& UserPages, int32_t APage) {
    const QStringList parts = UserPages.split(QRegularExpression(QStringLiteral("[;,]")));
    for (const QString& part : parts) {
        const qsizetype dash = part.indexOf(u'-');
        if (dash < 0) {
            int32_t number = 0;
            if (!Rtl::TryStrToInt(part.trimmed(), number)) number = 0;
            if (number == APage) return true;
            continue;
        }
        int32_t from = 1, to = 0;
        if (!Rtl::TryStrToInt(part.left(dash).trimmed(), from)) from = 1;
        const bool bounded = Rtl::TryStrToInt(part.mid(dash + 1).trimmed(), to);
        if (APage >= from && (!bounded || APage <= to)) return true;
    }
    return false;
}

// The gate in front of the creation of elements: false throughout the measuring pass, then by the
// page selection. Code that moves Y or raises a height must not depend on it, or the two passes
// would break pages differently.
bool TCalcPrint::WantPrintCurrentPage() const {
    if (Simulate) return false;
    switch (FOptions->Pages()) {
    case pOdd:
        return Page % 2 == 1;
    case pEven:
        return Page % 2 == 0;
    case pUser:
        return IsUserPage(FOptions->UserPages(), Page);
    default:
        return true;
    }
}

bool TCalcPrint::IsControlExcluded(const QObject* Control) const {
    return TPrintTools::IsControlExcluded(Control, FSuperCalcModule);
}

TPageElements* TCalcPrint::GetCurrentPage() const {
    // The last page in the list, which on an unselected page is still an earlier one. Callers must
    // therefore ask WantPrintCurrentPage first.
    return FPageList.empty() ? nullptr : FPageList.back().get();
}

int32_t TCalcPrint::LineHeight() const {
    return Round((1 + FOptions->AfterLineSpc()) * FontLongCaptionHeight);
}

// Moves Y down, where -1 stands for the tallest text placed since the last new line. With a height
// of 4000 and an AfterLineSpc of 0.25 Y grows by 5000. With SpaceBefore only the gap above a
// headline is added, and for an ordinary line Y stays.
void TCalcPrint::NewLine(int32_t ALineHeight, bool IsHeadline, bool SpaceBefore, bool ResetX) {
    const int32_t height = ALineHeight == -1 ? CurrentLineHeight : ALineHeight;
    if (!SpaceBefore)
        Y += Round(height *
                   (1 + (IsHeadline ? FOptions->AfterHeadSpc() : FOptions->AfterLineSpc())));
    else if (IsHeadline)
        Y += Round(height * FOptions->BeforeHeadSpc());
    CurrentLineHeight = 0;
    WantNewLine = false;
    if (ResetX) X = Rect.Left;
}

// Levels other than 1 to 3 use the fourth font. FFont keeps the headline font afterwards, so a
// caller that goes on with body text has to set its own font again.
void TCalcPrint::PrintHeadline(int32_t Level, const QString& Caption) {
    int32_t height = HeadFont4Height;
    switch (Level) {
    case 1:
        FFont = FOptions->HeadFont1();
        height = HeadFont1Height;
        break;
    case 2:
        FFont = FOptions->HeadFont2();
        height = HeadFont2Height;
        break;
    case 3:
        FFont = FOptions->HeadFont3();
        height = HeadFont3Height;
        break;
    default:
        FFont = FOptions->HeadFont4();
    }
    NewLine(height, true, true, true);
    SimplePrint(Caption);
    NewLine(height, true, false, true);
}

// Breaks the page unless the listed lines still fit as a group, which keeps a headline together
// with what follows it. The factors repeat the spacing of PrintHeadline and NewLine and must
// change along with them. "Units" is a height already in micrometres.
void TCalcPrint::NextPage(const std::vector<TLineKind>& Lines) {
    int64_t needed = 0;
    const double head = 1 + FOptions->AfterHeadSpc() + FOptions->BeforeHeadSpc();
    const double line = 1 + FOptions->AfterLineSpc();
    for (const TLineKind& entry : Lines) {
        const QString& kind = entry.Kind;
        if (kind == u"Head1")
            needed += Round(head * HeadFont1Height * entry.Count);
        else if (kind == u"Head2")
            needed += Round(head * HeadFont2Height * entry.Count);
        else if (kind == u"Head3")
            needed += Round(head * HeadFont3Height * entry.Count);
        else if (kind == u"Head4")
            needed += Round(head * HeadFont4Height * entry.Count);
        else if (kind == u"Text")
            needed += Round(line * FontHeight(FFont) * entry.Count);
        else if (kind == u"LongCaption")
            needed += Round(line * FontLongCaptionHeight * entry.Count);
        else if (kind == u"ExtraInfo")
            needed += GetTextBlockHeight(FExtraInfos->CurrentItem(entry.InfoKind, entry.InfoPos));
        else if (kind == u"Units")
            needed += entry.Count;
        else
            YRKComCtrls::YRKMessageDlg(
                QStringLiteral("Internal Error: Unknown LineKind \"%1\"").arg(kind), mtError,
                {mbOK}, 0);
    }
    // The page foot takes what it holds without another break.
    if (FInPageFoot) return;
    // With a bottom of 280000, a footer of 10000 and Y at 260000, a need of 8000 just stays on the
    // page because of the reserve of 2000; 8001 breaks.
    if (int64_t(Rect.Bottom) - FooterHeight < Y + needed + 2000) NextPage();
}

// Prints the notes and comments meant for the foot of this page into the room that AddExtraInfo
// added to FooterHeight. While FInPageFoot is set the room checks do nothing; a break from here
// would call this method again.
void TCalcPrint::PrintPageFoot() {
    if (FooterHeight > 0) Y = Rect.Bottom - FooterHeight;
    const bool saved = FInPageFoot;
    FInPageFoot = true;
    PrintExtraInfos(eikNote, true, true, ppPageFoot);
    PrintExtraInfos(eikComment, true, true, ppPageFoot);
    FInPageFoot = saved;
}

// The order matters: the foot belongs to the old page and must be placed before the number goes up
// and DoBeforePage starts the new page. An open section is named again at its top, which leaves
// FFont at the third headline font.
void TCalcPrint::NextPage() {
    PrintPageFoot();
    DoAfterPage();
    ++Page;
    DoBeforePage();
    if (!LastSectionHeader.isEmpty())
        PrintHeadline(3, LastSectionHeader + QStringLiteral(" (") +
                             BasicDecl::rsFortsetzung.Text() + QStringLiteral(")"));
}

// Prints what waits for the end of the printout. It runs in both passes, so pages that arise here
// are part of PageCount.
void TCalcPrint::DoAfterIterate() {
    ProcessExportListMessages();
    if (AddDatasPanel && FOptions->AddDataPos() == ppEnd) PrintAddDatas(AddDatasPanel);
    PrintExtraInfos(eikNote, true, true, ppEnd);
    PrintExtraInfos(eikComment, true, true, ppEnd);
    if (FOptions->Legend()) PrintLegend();
    // The last page has no break that would print its foot.
    PrintPageFoot();
}

// ---- Sizes ----

int32_t TCalcPrint::IconHeight() const {
    return Round(0.8 * FontLongCaptionHeight);
}

int32_t TCalcPrint::IconWidth() const {
    // Keeps a ratio of 11 wide to 13 high: a caption height of 4000 gives an icon 3200 high and
    // 2708 wide.
    return Round(IconHeight() / 13.0 * 11);
}

int32_t TCalcPrint::IconSpc() const {
    // Half of what the icon leaves free in a text line, which centres it vertically. With a
    // caption height of 4000 and a spacing of 0.25 it is (5000 - 3200) / 2 = 900.
    return Round(((FOptions->AfterLineSpc() + 1) * FontLongCaptionHeight - IconHeight()) / 2);
}

int32_t TCalcPrint::ShapeHeight() const {
    return Round(0.8 * FontLongCaptionHeight);
}

int32_t TCalcPrint::ShapeSpc() const {
    return Round(((FOptions->AfterLineSpc() + 1) * FontLongCaptionHeight - ShapeHeight()) / 2);
}

// Carries a position within a given width over to the text area in proportion: 200 of 800 on an
// area 170000 wide gives 42500. A width of 0 gives 0 instead of a division by zero.
int32_t TCalcPrint::PrinterCoord(int32_t Width, int32_t Value) const {
    return Width == 0 ? 0 : Round(double(Value) / Width * (Rect.Right - Rect.Left));
}

int32_t TCalcPrint::GetPageElementWidth(int32_t LeftMargin, int32_t RightMargin) const {
    return Rect.Right - Rect.Left - LeftMargin - RightMargin;
}

// ---- Measuring ----

int32_t TCalcPrint::TransformToNorm(const QPainter& Canvas, int32_t PixelLength) const {
    const double points = std::fabs(Canvas.font().pointSizeF());
    const double pixels = std::round(points * PixelsPerInch / 72);
    if (pixels <= 0) return 0;
    return Round(PixelLength * (points * 25400 / 72) / pixels);
}

namespace {

// The font enlarged ten-fold plus the allowance, in tenths of a point.
QFont Enlarged(const QFont& Font, int32_t SaftyPt) {
    QFont result = Font;
    const double size = Font.pointSizeF() > 0 ? Font.pointSizeF() : 9;
    result.setPointSizeF(size * 10 + SaftyPt);
    return result;
}

} // namespace

int32_t TCalcPrint::CalcTextHeight(const QFont& AFont) {
    // Every placed text asks the height of its font: measured once per font.
    const QString key = AFont.key() + u'|' + QString::number(FOptions->SaftyPt());
    // The allowance is part of the key because it changes the measured font; without it a changed
    // option would go on returning old heights.
    if (const auto found = FHeights.constFind(key); found != FHeights.cend()) return *found;
    QPainter& canvas = HelpCanvas();
    canvas.setFont(Enlarged(AFont, FOptions->SaftyPt()));
    const QSize extent = GraphicProc::GetFormatTextExtent(QStringLiteral("AÄgWyr"), canvas);
    const int32_t height = TransformToNorm(canvas, extent.height()) / 10 + 500;
    FHeights.insert(key, height);
    return height;
}

// Measures at ten times the font size plus the allowance and divides by ten, then adds half a
// millimetre. For a 10 point font without allowance at 96 pixels per inch, 266 pixels become
// 70556, then 7055, and the result is 7555.
int32_t TCalcPrint::MeasureWidth(const QString& Text, const QFont& AFont) {
    QPainter& canvas = HelpCanvas();
    canvas.setFont(Enlarged(AFont, FOptions->SaftyPt()));
    const QSize extent = GraphicProc::GetFormatTextExtent(Text, canvas);
    return TransformToNorm(canvas, extent.width()) / 10 + 500;
}

// With PerWord the result is the width of the widest piece that cannot be broken. Pieces end at a
// space and after a hyphen, as in BreakLines: "Soll-Wert max" is measured as "Soll-", "Wert" and
// "max".
int32_t TCalcPrint::CalcTextWidth(const QString& Text, const QFont& AFont, bool PerWord) {
    if (!PerWord) return MeasureWidth(Text, AFont);
    int32_t widest = 0;
    QString piece;
    auto take = [&] {
        widest = std::max(widest, MeasureWidth(piece, AFont));
        piece.clear();
    };
    for (const QChar c : Text) {
        if (c == u' ') {
            take();
        } else {
            piece += c;
            if (c == u'-') take();
        }
    }
    take();
    return widest;
}

// Breaks entries in place. The rest of a broken entry is inserted behind it and handled in the
// next round of the outer loop. If seven characters fit, "aaa bbb ccc" becomes "aaa bbb" and
// "ccc". Allowance measures two extra spaces with each text.
void TCalcPrint::BreakLines(QStringList& Lines, int32_t Width, const QFont& AFont, bool Allowance) {
    const QString extra = Allowance ? QStringLiteral("  ") : QString();
    // A text as wide as the room fits: a column is measured as wide as its
    // widest word.
    auto fits = [&](const QString& Text) { return MeasureWidth(Text + extra, AFont) <= Width; };
    const auto hasLetter = [](QStringView Text) {
        return std::any_of(Text.begin(), Text.end(), [](QChar c) { return c.isLetterOrNumber(); });
    };
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        // The added space gives the last word a break point too, so its width is tested like the
        // others. An entry that fits is left as it was.
        const QString line = Lines[i] + u' ';
        qsizetype lastBreak = -1;
        qsizetype wordStart = 0;
        for (qsizetype pos = 0; pos < line.size(); ++pos) {
            // A line breaks at a space and after a hyphen, where the columns
            // are measured word by word too.
            const bool space = line.at(pos).isSpace();
            // A hyphen that opens a word or stands before a space is no break point, so "-5" stays
            // in one piece.
            const bool hyphen = line.at(pos) == u'-' && pos + 1 < line.size() &&
                                !line.at(pos + 1).isSpace() && pos > wordStart;
            if (!space && !hyphen) continue;
            const qsizetype at = space ? pos : pos + 1;
            const QString before = line.left(at);
            // A break point needs text before it.
            if (before.trimmed().isEmpty()) {
                wordStart = at;
                continue;
            }
            if (fits(before)) {
                lastBreak = at;
                wordStart = pos + 1;
                continue;
            }
            qsizetype cut = lastBreak;
            if (cut < 0) {
                // The opening word alone is too wide: cut it where it stops
                // fitting, but leave no line of punctuation only (a lone ")").
                cut = 1;
                // The cut starts at 1, so at least one character is taken even where nothing fits.
                // Each rest is thus shorter than its line, and the outer loop comes to an end.
                while (cut < at && fits(line.left(cut + 1)))
                    ++cut;
                // Moves letters over to the next line until the rest holds one: if only "(Wert"
                // fits of "(Wert)", the cut goes back from 5 to 4 and the lines read "(Wer" and
                // "t)".
                while (cut > 1 && !hasLetter(QStringView(line).mid(cut, at - cut)) &&
                       hasLetter(QStringView(line).left(cut - 1)))
                    --cut;
            }
            QString head = line.left(cut);
            while (!head.isEmpty() && head.back().isSpace())
                head.chop(1);
            QString rest = line.mid(cut);
            while (!rest.isEmpty() && rest.front().isSpace())
                rest.remove(0, 1);
            while (!rest.isEmpty() && rest.back().isSpace())
                rest.chop(1);
            Lines[i] = head;
            if (!rest.isEmpty()) Lines.insert(i + 1, rest);
            break;
        }
    }
}

// Counts the broken lines of a text in the current font and adds one line of reserve. Both "\r\n"
// and a lone "\r" count as one line end, and a width of 0 means the whole text area.
int32_t TCalcPrint::GetTextLineCount(const QString& Text, int32_t Width) {
    QString text = Text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    BreakLines(lines, Width == 0 ? Rect.Right - Rect.Left : Width, FFont, true);
    return int32_t(lines.size()) + 1;
}

int32_t TCalcPrint::GetTextHeight(const QString& Text, int32_t Width) {
    return GetTextLineCount(Text, Width) * LineHeight();
}

void TCalcPrint::PrepareStringList(QStringList& Lines, int32_t Width) {
    // Text blocks are broken without the allowance here. Empty lines at the start are then
    // dropped, so that a framed block begins with text.
    BreakLines(Lines, Width, FFont, false);
    while (!Lines.isEmpty() && Lines.front().trimmed().isEmpty())
        Lines.removeFirst();
}

int32_t TCalcPrint::GetTextBlockHeight(const TTextBlock* Block) {
    if (!Block) return 0;
    QStringList lines = Block->Text;
    BreakLines(lines, Rect.Right - Rect.Left, Block->Font, true);
    // Counts at most two lines, because PrintTextBlock can carry a longer block over the page end
    // line by line. Ten lines in a frame at a line height of 5000 ask for 2 * 5000 + 6000 = 16000,
    // where 6000 is the frame's space above and below.
    return int32_t(std::min<qsizetype>(2, lines.size())) * LineHeight() +
           (Block->WantFrame ? 6000 : 3000);
}

// Fills each line with as many words as fit between the current X and the right edge, with the
// prefix measured along. X must therefore already stand where the text will be printed, also for
// CalcMultiLineText.
void TCalcPrint::MultiLineTextToStrList(const QString& Text, const QString& Prefix,
                                        QStringList& List) {
    const QString text = Text + u' ';
    const int32_t width = Rect.Right - X;
    auto fits = [&](qsizetype From, qsizetype To) {
        return MeasureWidth(text.mid(From, To - From) + Prefix, FFont) < width;
    };
    qsizetype start = 0;
    qsizetype lastBreak = -1;
    qsizetype pos = 0;
    while (pos < text.size()) {
        if (!text.at(pos).isSpace() || pos == start || fits(start, pos)) {
            if (text.at(pos).isSpace() && pos > start) lastBreak = pos;
            ++pos;
            continue;
        }
        qsizetype end = lastBreak > start ? lastBreak : -1;
        qsizetype next = 0;
        if (end > 0) {
            next = end;
            while (next < text.size() && text.at(next).isSpace())
                ++next;
        } else {
            // No earlier space to break at: the word is cut where it stops fitting, but after at
            // least one character so that the loop moves on.
            end = start + 1;
            while (end < pos && fits(start, end + 1))
                ++end;
            next = end;
        }
        QString line = text.mid(start, end - start);
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        List << line;
        start = next;
        lastBreak = -1;
        // pos stays on the space that did not fit, which is now tested again against the new line
        // start.
        pos = std::max(pos, start);
        if (next > pos) pos = next;
    }
    QString rest = text.mid(start);
    while (!rest.isEmpty() && rest.back().isSpace())
        rest.chop(1);
    // An empty text still gives one empty line when the list was empty, so the caller prints a
    // line and Y moves on.
    if (!rest.isEmpty() || List.isEmpty()) List << rest;
}

int32_t TCalcPrint::CalcMultiLineText(const QString& Text, const QString& Prefix) {
    QStringList lines;
    MultiLineTextToStrList(Text, Prefix, lines);
    return int32_t(lines.size());
}

// ---- Placing text ----

TLabelElement* TCalcPrint::PrintText(const QString& Text, const TRect& R, TAlignment Alignment,
                                     bool WordWrap) {
    TLabelElement* label = nullptr;
    if (WantPrintCurrentPage()) {
        if (TPageElements* page = GetCurrentPage()) {
            label = new TLabelElement(this);
            label->SetFont(FFont);
            label->Text = Text;
            label->PaintRect = R;
            label->Alignment = Alignment;
            label->WordWrap = WordWrap;
            page->AddElement(label);
        }
    }
    // Raised even when no label is made. The measuring pass and unselected pages would otherwise
    // move down by less in NewLine and end up with other page breaks.
    CurrentLineHeight = std::max(CurrentLineHeight, FontHeight(FFont));
    // The page owns the label and the caller only borrows it. The pointer is null in the measuring
    // pass and on pages that are not printed.
    return label;
}

void TCalcPrint::PrintCaption(const QString& Text, const TRect& R, TAlignment Alignment) {
    const int32_t width = R.Right - R.Left;
    // A rectangle without width gives nothing to break against, so its text is placed whole.
    if (width <= 0 || MeasureWidth(Text, FFont) <= width) {
        PrintText(Text, R, Alignment, false);
        return;
    }
    QStringList lines{Text};
    BreakLines(lines, width, FFont, false);
    const int32_t height = FontHeight(FFont);
    int32_t top = R.Top;
    for (const QString& line : std::as_const(lines)) {
        PrintText(line, {R.Left, top, R.Right, top + height}, Alignment, false);
        top += height;
    }
    // The row becomes as high as the whole stack: three lines of 4000 make 12000, and the next
    // NewLine(-1) moves below all of them.
    CurrentLineHeight = std::max(CurrentLineHeight, top - R.Top);
}

// Places the text at X and Y without moving either; the caller follows with NewLine. The return
// value is an estimate over the full text width, with the reserve line of GetTextLineCount
// included.
int32_t TCalcPrint::SimplePrint(const QString& Text, bool WordWrap) {
    PrintText(Text, {X, Y, Rect.Right, Rect.Bottom}, taLeftJustify, WordWrap);
    return GetTextHeight(Text, 0);
}

void TCalcPrint::PrintMultiLineText(const QString& Text, const QString& Prefix) {
    QStringList lines;
    MultiLineTextToStrList(Text, Prefix, lines);
    const int32_t startX = X;
    for (const QString& line : lines) {
        // NewLine sets X back to the left margin, so the indent is restored for each line and once
        // more after the last.
        X = startX;
        SimplePrint(Prefix + line);
        NewLine(-1, false, false, true);
        X = startX;
    }
}

// Starts a new page unless the beginning of the block and two more caption lines fit above the
// footer. For notes and comments the category header can be repeated on the new page.
void TCalcPrint::RoomCheckForBlock(TTextBlock* Block, bool RepeatKindHeadline) {
    if (FInPageFoot) return;
    const int32_t lc2 = Round((1 + FOptions->AfterHeadSpc()) * FontLongCaptionHeight * 2);
    if (Y + GetTextBlockHeight(Block) + lc2 < Rect.Bottom - FooterHeight) return;
    NextPage();
    if (auto* info = dynamic_cast<TExtraInfo*>(Block); info && RepeatKindHeadline) {
        NewLine(FontHeight(FFont), true, false, true);
        FFont = FOptions->HeadFont3();
        SimplePrint(info->CategoryHeader(true));
        NewLine(FontHeight(FFont), true, false, true);
    }
    // The break and the repeated header have changed FFont, and the rest of the block must be
    // measured and printed in its own font.
    FFont = Block->Font;
}

// Draws the frame for the lines still to come and has to be called before they are placed, since
// its fill would otherwise cover them. A block that runs past the page end gets a frame clipped
// 3000 above the footer.
void TCalcPrint::PlaceFrame(const TTextBlock& Block, int32_t LineCount) {
    if (!WantPrintCurrentPage() || !GetCurrentPage()) return;
    const int32_t bottom = FInPageFoot ? Rect.Bottom : Rect.Bottom - FooterHeight;
    auto* frame = new TRectangleElement(this);
    frame->PenColor = Block.FrameColor;
    frame->BrushColor = Block.FrameFillColor;
    frame->PenStyle = Qt::SolidLine;
    frame->PenWidth = 1;
    frame->PaintRect = {Block.Left + 1500, Y - 1500, Block.Left + Block.Width - 1500,
                        std::min(bottom - 3000, Y + 1500 + LineCount * LineHeight())};
    GetCurrentPage()->AddElement(frame);
}

void TCalcPrint::PrintTextBlock(TTextBlock* Block, bool RepeatKindHeadline, bool WithHeadline) {
    if (!Block) return;
    FFont = Block->Font;
    RoomCheckForBlock(Block, RepeatKindHeadline);
    // A left or width of 0 means not yet set. The value found here is stored in the block: two
    // spaces in from the margin, and a width up to the right edge.
    if (Block->Left == 0) Block->Left = Rect.Left + CalcTextWidth(QStringLiteral("  "), FFont);
    if (WithHeadline) {
        FFont.setBold(true);
        X = Block->Left;
        SimplePrint(Block->HeadLine);
        NewLine(FontLongCaptionHeight, true, false, true);
        FFont = Block->Font;
    }
    if (Block->WantFrame) Y += 3000;
    if (Block->Width == 0) Block->Width = Rect.Right - Block->Left;
    QStringList lines = Block->Text;
    PrepareStringList(lines, Block->InnerWidth());
    if (Block->WantFrame) PlaceFrame(*Block, int32_t(lines.size()));
    const int32_t lineHeight = LineHeight();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Tested before each line, with 3000 kept for the lower edge of the frame. In the page
        // foot there is no test, as the room was reserved beforehand.
        if (!FInPageFoot && Y + lineHeight + 3000 >= Rect.Bottom - FooterHeight) {
            const int32_t page = Page;
            RoomCheckForBlock(Block, RepeatKindHeadline);
            if (Page != page) {
                // Blank lines are not carried to the top of the new page, and the new frame covers
                // just the lines that are left.
                while (i < lines.size() && lines[i].trimmed().isEmpty())
                    ++i;
                if (i >= lines.size()) break;
                if (Block->WantFrame) PlaceFrame(*Block, int32_t(lines.size() - i));
            }
        }
        X = Block->InnerLeft();
        SimplePrint(lines[i]);
        NewLine(FontLongCaptionHeight, false, false, true);
    }
    WantNewLine = false;
    if (Block->WantFrame) Y += 3000;
}

// ---- Notes and comments ----

void TCalcPrint::AddExtraInfo(TEExtraInfoKind Kind, const QString& Caption,
                              const QStringList& Lines, bool ParamVisible,
                              TNormPrintOptions::TPrintPoss Poss) {
    if (Poss.testFlag(TNormPrintOptions::ppPageFoot)) {
        // Must be asked before the item is added: only when none of this kind is waiting does the
        // foot also need room for the kind's headline. Three lines at a caption height of 4000 and
        // a spacing of 0.25 then reserve another 15000.
        if (FExtraInfos->CurrentMissing(Kind, ppPageFoot) <= 0)
            FooterHeight += Round((1 + FOptions->AfterHeadSpc()) * HeadFont3Height);
        FooterHeight +=
            Round((1 + FOptions->AfterLineSpc()) * FontLongCaptionHeight * Lines.size());
    }
    TExtraInfo* item = FExtraInfos->Add(Caption, Lines.join(u'\n'), Kind, Poss);
    item->ParamVisible = ParamVisible;
}

void TCalcPrint::AddExtraInfo(TEExtraInfoKind Kind, const QString& Caption, const QString& Text,
                              bool ParamVisible, TNormPrintOptions::TPrintPoss Poss) {
    if (Text.isEmpty()) return;
    QString text = Text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    AddExtraInfo(Kind, Caption, text.split(u'\n'), ParamVisible, Poss);
}

void TCalcPrint::PrintExtraInfos(TEExtraInfoKind Kind, bool WithKindHeadline,
                                 bool WithBlockHeadlines, TEPrintPos Pos) {
    const bool wanted =
        (Kind == eikNote && FOptions->Notes()) || (Kind == eikComment && FOptions->Comments());
    if (!wanted || FExtraInfos->CurrentMissing(Kind, Pos) <= 0) return;
    X = Rect.Left;
    if (WithKindHeadline) {
        TLineKind info{QStringLiteral("ExtraInfo")};
        info.InfoKind = Kind;
        info.InfoPos = Pos;
        // Asks for the headline, two caption lines and the first block together, so that the
        // headline is not left alone at the bottom of a page.
        NextPage({{QStringLiteral("Head3")}, {QStringLiteral("LongCaption"), 2}, info});
        PrintHeadline(3, TExtraInfo::KindAsString(Kind) + u':');
    }
    std::vector<const TExtraInfo*> printed;
    while (FExtraInfos->CurrentMissing(Kind, Pos) > 0) {
        TExtraInfo* item = FExtraInfos->CurrentItem(Kind, Pos);
        // The position moves on before the checks below, so an item that is skipped does not come
        // up again and the loop ends.
        FExtraInfos->IncCurrentPos(Kind, Pos);
        if (!item) break;
        const bool seen = std::any_of(printed.begin(), printed.end(), [item](const TExtraInfo* p) {
            return p->CompareWith(*item);
        });
        if (seen) continue;
        printed.push_back(item);
        // Items of a parameter that is not visible are passed over at the parameter itself but do
        // print at the page foot and at the end.
        if (item->ParamVisible || Pos != ppParameter)
            PrintTextBlock(item, WithKindHeadline, WithBlockHeadlines);
    }
}

// ---- Output ----

bool TCalcPrint::PaintPage(int32_t PageIndex, QPainter& Canvas, int32_t PageWidth,
                           int32_t PageHeight) {
    // PageIndex counts the pages held in the list, not page numbers. The height is checked because
    // the scale divides by it: 1188 pixels for 297000 micrometres make a factor of 0.004.
    if (PageIndex < 0 || PageIndex >= int32_t(FPageList.size()) || GetH() <= 0) return false;
    return FPageList[std::size_t(PageIndex)]->Paint(Canvas, {0, 0, PageWidth, PageHeight},
                                                    Extended(PageHeight) / GetH());
}

bool TCalcPrint::PrintPageList(const QString& Title, bool AUsePrinter) {
    UsePrinter = AUsePrinter;
    QPrinter& printer = MiscFunc::Printer();
    if (UsePrinter && PrinterIsBusy(printer.printerName())) {
        YRKComCtrls::YRKMessageDlg(
            PrintErrorText(Title, Rtl::Translate(QStringLiteral("Der Drucker ist nicht bereit."))),
            mtError, {mbOK}, 0);
        return false;
    }
    // Without a printer nothing is painted here and the call counts as done; the composed pages
    // stay in the list for PaintPage.
    if (!UsePrinter) return true;
    QString error;
    const bool result = PaintPageList(printer, Title, &error);
    // A false result without an error text comes from a label whose number had to be shortened,
    // and it is passed on to the caller without a message.
    if (!error.isEmpty())
        YRKComCtrls::YRKMessageDlg(PrintErrorText(Title, error), mtError, {mbOK}, 0);
    return result;
}

bool TCalcPrint::PaintPageList(QPagedPaintDevice& Device, const QString& Title, QString* Error) {
    bool result = true;
    QPainter canvas;
    auto* printer = dynamic_cast<QPrinter*>(&Device);
    try {
        const QPageLayout layout = PageLayout();
        if (printer) {
            // Elements are measured from the corner of the paper, so the painter's origin must lie
            // there and not at the printable area.
            printer->setFullPage(true);
            printer->setDocName(Title);
        }
        Device.setPageLayout(layout);
        // A job on a printer the print system does not know, or into no
        // file, cannot start, and trying leaves the printer object busy for
        // good.
        if (printer && (printer->outputFormat() == QPrinter::NativeFormat
                            ? QPrinterInfo::printerInfo(printer->printerName()).isNull()
                            : printer->outputFileName().isEmpty()))
            throw Exception(Rtl::Translate(QStringLiteral("Der Drucker ist nicht bereit.")));
        if (!canvas.begin(&Device))
            throw Exception(Rtl::Translate(QStringLiteral("Der Drucker ist nicht bereit.")));
        const QRect paper = printer ? printer->paperRect(QPrinter::DevicePixel).toRect()
                                    : QRect(0, 0, Device.width(), Device.height());
        QCoreApplication::processEvents();
        for (std::size_t i = 0; i < FPageList.size(); ++i) {
            // A page that reports a shortened number makes the result false, but the remaining
            // pages are still printed.
            if (!FPageList[i]->Paint(canvas, {0, 0, paper.width(), paper.height()},
                                     Extended(paper.height()) / GetH()))
                result = false;
            // Called between pages only, as one more call after the last page would add an empty
            // sheet.
            if (i + 1 < FPageList.size()) Device.newPage();
        }
        canvas.end();
    } catch (const std::exception& e) {
        // Only a painter that has begun has a job to take back. On a printer the job is aborted
        // before the painter ends, so that the pages painted so far are not sent as a finished
        // printout.
        if (canvas.isActive()) {
            if (printer) printer->abort();
            canvas.end();
        }
        const auto* error = dynamic_cast<const Exception*>(&e);
        // The program's own exceptions carry a message that can be translated, while others give
        // just their plain what() text.
        if (Error)
            *Error = error ? Rtl::Translate(error->Message()) : QString::fromLocal8Bit(e.what());
        return false;
    }
    return result;
}
