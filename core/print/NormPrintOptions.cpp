#include "core/print/NormPrintOptions.h"

#include "base/declarations/BasicClasses.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Translate.h"
#include "core/windows/UMainOptions.h"

#include <QStringList>

#include <cmath>

namespace {

const QString cSection = QStringLiteral("PrintOptions\\CalcSections");

// "Name=1|Other=0"; a name holding "|" or "=" cannot be a group box name.
QString Join(const QHash<QString, bool>& Sections) {
    QStringList parts;
    for (auto it = Sections.cbegin(); it != Sections.cend(); ++it)
        parts << it.key() + (it.value() ? QStringLiteral("=1") : QStringLiteral("=0"));
    parts.sort();
    return parts.join(u'|');
}

// The printed message categories: the type text shown and the class name
// stored, so that stored lists do not depend on the user's language.
struct TMessageCategory {
    const char16_t* TypeText;
    const char16_t* ClassName;
};
constexpr TMessageCategory cMessageCategories[] = {{u"Fehler", u"tCalcError"},
                                                   {u"Alarm", u"tCalcFatalWarning"},
                                                   {u"Warnung", u"tCalcWarning"},
                                                   {u"Hinweis", u"tCalcHint"},
                                                   {u"Korrekt", u"tCalcCorrect"}};

constexpr int32_t cA4Width = 210200;
constexpr int32_t cA4Height = 297300;

// The integer between the separators of a page-format entry "name;width;height".
int32_t EntryNumber(const QString& Entry, int Field, int32_t Default) {
    bool ok = false;
    const int32_t value = Entry.section(u';', Field, Field).trimmed().toInt(&ok);
    return ok ? value : Default;
}

// A size of the named page format of the program options; Stored when the
// options list no such format.
int32_t PageFormatNumber(const QString& FormatName, int Field, int32_t Stored, int32_t Default) {
    const TMainOptions* options = UMainOptions::MainOptions();
    const int32_t index = options->PFGetIndex(FormatName);
    if (index < 0) return Stored;
    return EntryNumber(options->PageFormatList()->Strings(index), Field, Default);
}

QFont DefaultFont(const QString& Face, int PointSize, bool Bold, bool Italic) {
    QFont font(Face);
    font.setPointSize(PointSize);
    font.setBold(Bold);
    font.setItalic(Italic);
    return font;
}

} // namespace

TNormPrintOptions::TNormPrintOptions(QObject* AOwner, const QString& ASection, const QString& AKey)
    : TRegComp(AOwner, ASection, AKey), FMessageClasses1(std::make_unique<TStringList>()) {
    Init();
}

TNormPrintOptions::~TNormPrintOptions() = default;

void TNormPrintOptions::Init() {
    BeginUpdate();
    try {
        FBeforeHeadSpc = 1;
        FAfterHeadSpc = 0.2;
        FAfterLineSpc = 0;
        FSaftyPt = 8;
        SetDefaultMargins();
        SetDefaultPageFormat();
        SetDefaultFonts();
        SetDefaultHeaderAndFooter();
        SetDefaultContentSelection();
        DoChange();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TNormPrintOptions::SetDefaultMargins() {
    BeginUpdate();
    FLeftMargin = 15000;
    FRightMargin = 10000;
    FTopMargin = 10000;
    FBottomMargin = 15000;
    FOppositePages = false;
    FPages = pAll;
    FUserPages.clear();
    DoChange();
    EndUpdate();
}

void TNormPrintOptions::SetDefaultPageFormat() {
    BeginUpdate();
    FPageFormat = pfUpright;
    FPageFormatName = QStringLiteral("DIN A4");
    FPageWidth = cA4Width;
    FPageHeight = cA4Height;
    DoChange();
    EndUpdate();
}

void TNormPrintOptions::SetDefaultFonts() {
    BeginUpdate();
    const QString face = YRKComCtrls::YRKDictionary()->CurrentLanguageCode() == QStringLiteral("zh")
                             ? QStringLiteral("Microsoft YaHei UI")
                             : QStringLiteral("Segoe UI");
    FHeadFont1 = DefaultFont(face, 16, true, true);
    FHeadFont2 = DefaultFont(face, 12, true, true);
    FHeadFont3 = DefaultFont(face, 12, true, true);
    FHeadFont4 = DefaultFont(face, 11, true, false);
    FFontLongCaption = DefaultFont(face, 11, false, false);
    FFontShortCaption = DefaultFont(face, 11, false, false);
    FFontValue = DefaultFont(face, 11, false, true);
    FFontUnit = DefaultFont(face, 11, false, false);
    DoChange();
    EndUpdate();
    DoChange();
}

void TNormPrintOptions::SetDefaultHeaderAndFooter() {
    BeginUpdate();
    for (int32_t* height :
         {&FHeadHeight, &FFootHeight, &FHeadHeight1, &FFootHeight1, &FHeadHeight2, &FFootHeight2})
        *height = 10000;
    FAutoHeight = true;
    FHeadFoot = true;
    FHeadFoot1 = false;
    FHeadFoot2 = false;
    for (QString* scheme :
         {&FHeadScheme, &FFootScheme, &FHeadScheme1, &FFootScheme1, &FHeadScheme2, &FFootScheme2})
        *scheme = QStringLiteral("Standard:public");
    DoChange();
    EndUpdate();
}

void TNormPrintOptions::SetDefaultContentSelection() {
    using namespace GraphicProc;
    BeginUpdate();
    FPrintCalculation = true;
    FPrintEmpty = false;
    FAddData = true;
    FAddDataPos = ::ppMask;
    FMessages = true;
    FMessagesPos = ::ppEnd;
    GetMessageClasses(*FMessageClasses1, false);
    FGraphics = true;
    FLargeGraphics = true;
    FWantInfoImage = true;
    FTables = true;
    FFormatTablesLikeParams = false;
    FLegend = true;
    FPrintSymbols = true;
    FNotes = true;
    FWantNoteFrame = true;
    FNoteFrameColor = RGBToColor(0xC0, 0xC0, 0xC0);
    FNoteFrameFillColor = RGBToColor(0xF0, 0xF0, 0xF0);
    FNotesPoss = ppEnd;
    FComments = true;
    FWantCommentFrame = true;
    FCommentFrameColor = RGBToColor(0xC0, 0xC0, 0xC0);
    // $F0FFFF: blue F0, green FF, red FF.
    FCommentFrameFillColor = RGBToColor(0xFF, 0xFF, 0xF0);
    FCommentsPoss = ppEnd;
    FNumberAlignment = naDecimalSeperator;
    DoChange();
    EndUpdate();
}

void TNormPrintOptions::GetMessageClasses(TStringList& AStrings, bool WantTranslated) {
    AStrings.Clear();
    for (const TMessageCategory& category : cMessageCategories) {
        QString text = Rtl::Translate(QString::fromUtf16(category.TypeText));
        if (WantTranslated) text = Rtl::Translate(text);
        AStrings.Add(text);
    }
}

int32_t TNormPrintOptions::GetPageWidth() const {
    return PageFormatNumber(FPageFormatName, 1, FPageWidth, 210224);
}

int32_t TNormPrintOptions::GetPageHeight() const {
    return PageFormatNumber(FPageFormatName, 2, FPageHeight, 297302);
}

void TNormPrintOptions::SetFloat(double& Field, double Value) {
    if (!std::isnan(Field) && !std::isnan(Value) && Field == Value) return;
    Field = Value;
    DoChange();
}

void TNormPrintOptions::SetFont(QFont& Field, const QFont& Value) {
    Field = Value;
    DoChange();
}

void TNormPrintOptions::SetPos(TEPrintPos& Field, TEPrintPos Value) {
    // A stored or written number outside the positions keeps the old one.
    if (Value > ::ppMask) return;
    Set(Field, Value);
}

void TNormPrintOptions::SetPages(TEPages Value) {
    if (Value > pUser) return;
    Set(FPages, Value);
}

void TNormPrintOptions::SetNumberAlignment(TENumberAlignment Value) {
    if (Value > naRight) return;
    Set(FNumberAlignment, Value);
}

void TNormPrintOptions::MessageClassesToNames(bool ToNames) {
    TStringList& list = *FMessageClasses1;
    for (int i = 0; i < list.Count(); ++i)
        for (const TMessageCategory& category : cMessageCategories) {
            const QString name = QString::fromUtf16(category.ClassName);
            const QString text = Rtl::Translate(QString::fromUtf16(category.TypeText));
            if (list[i] == (ToNames ? text : name)) {
                list.Put(i, ToNames ? name : text);
                break;
            }
        }
}

void TNormPrintOptions::AfterLoad() {
    TRegComp::AfterLoad();
    FPages = pAll;
    MessageClassesToNames(false);
}

void TNormPrintOptions::BeforeSave() {
    MessageClassesToNames(true);
}

void TNormPrintOptions::AfterSave() {
    // The object keeps showing the texts of the user's language.
    MessageClassesToNames(false);
}

// ---------------------------------------------------------------- section marks

QHash<QString, bool> TNormPrintOptions::CalcSections(const QString& WindowClass) {
    QHash<QString, bool> result;
    const QString stored = uRegisterOptions::RegReadStr(cSection, WindowClass, QString());
    for (const QString& part : stored.split(u'|', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.lastIndexOf(u'=');
        if (eq > 0) result.insert(part.left(eq), part.mid(eq + 1) != QStringLiteral("0"));
    }
    return result;
}

void TNormPrintOptions::SetCalcSection(const QString& WindowClass, const QString& Section,
                                       bool WantPrint) {
    if (Section.isEmpty() || Section.contains(u'|') || Section.contains(u'=')) return;
    QHash<QString, bool> sections = CalcSections(WindowClass);
    sections.insert(Section, WantPrint);
    uRegisterOptions::RegWriteStr(cSection, WindowClass, Join(sections));
}

TEventList& TNormPrintOptions::OnChange() {
    // Never freed: windows may still leave the list while the program ends.
    static auto* list = new TEventList;
    return *list;
}
