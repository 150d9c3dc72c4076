/*
 * Holds the settings for printing a calculation: their defaults, checked setters, and the parts of
 * loading and saving that the base class TRegComp leaves open. The constructor fills in all
 * defaults through Init, and setters report through DoChange. Message categories appear in memory
 * as texts of the user's language and in storage as class names; BeforeSave and AfterSave switch
 * between the two, and AfterLoad switches back after reading. Font colours and section lists are
 * stored in separate steps after the base has done its part. The static section marks are
 * independent of any object and go straight to the settings, one value per window class.
 */
#include "core/print/NormPrintOptions.h"

#include "base/declarations/BasicClasses.h"
#include "base/declarations/UsefulClasses.h"
#include "base/forms/UPrintables.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Translate.h"
#include "base/rtl/Exceptions.h"
#include "base/text/StrFuncConvert.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/print/PageFormats.h"
#include "core/windows/UMainOptions.h"

#include <QColor>
#include <QScopeGuard>
#include <QStringList>

#include <cmath>

namespace {

const QString cSection = QStringLiteral("PrintOptions\\CalcSections");

// "Name=1|Other=0"; a name holding "|" or "=" cannot be a group box name.
QString Join(const QHash<QString, bool>& Sections) {
    // A QHash has no fixed order, so the parts are sorted to give the same stored text for the
    // same marks.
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
    TCalcMessageClass (*Class)();
};
// One table serves the list shown, the stored names and the filter of WantMessage, so a category
// added here reaches all three.
constexpr TMessageCategory cMessageCategories[] = {
    {u"Fehler", u"tCalcError", &tCalcError::ClassType},
    {u"Alarm", u"tCalcFatalWarning", &tCalcFatalWarning::ClassType},
    {u"Warnung", u"tCalcWarning", &tCalcWarning::ClassType},
    {u"Hinweis", u"tCalcHint", &tCalcHint::ClassType},
    {u"Korrekt", u"tCalcCorrect", &tCalcCorrect::ClassType}};

const QString cCalcSectionsValue = QStringLiteral("CalcSections");

// A class descriptor travels in the object slot of a string list. The result is only a carrier for
// the pointer: it must go back through ObjectClass and must not be used or deleted as a TObject.
TObject* ClassObject(TCalcMessageClass Class) {
    return reinterpret_cast<TObject*>(const_cast<TCalcMessageClassInfo*>(Class));
}

TCalcMessageClass ObjectClass(TObject* Object) {
    return reinterpret_cast<TCalcMessageClass>(Object);
}

// The size of the named page format of the program options; Stored when the
// options list no such format.
int32_t PageFormatNumber(const QString& FormatName, int32_t (*Field)(const QString&),
                         int32_t Stored) {
    // The name is looked up at each call, so a format changed in the program options takes effect
    // without touching these settings.
    const TMainOptions* options = UMainOptions::MainOptions();
    const int32_t index = options->PFGetIndex(FormatName);
    if (index < 0) return Stored;
    return Field(options->PageFormatList()->Strings(index));
}

// The stored faces are those of the original desktop; they are drawn with
// the desktop's sans-serif font unless the system knows them.
void SubstituteStoredFaces() {
    // The initialiser of a local static runs once per process, so repeated calls cost nothing. A
    // substitution that already exists for a face is left alone.
    static const bool done = [] {
        for (const QString& face : {QStringLiteral("Segoe UI"), QStringLiteral("Microsoft YaHei UI")})
            if (QFont::substitutes(face).isEmpty())
                QFont::insertSubstitution(face, QStringLiteral("Sans Serif"));
        return true;
    }();
    (void)done;
}

QFont DefaultFont(const QString& Face, int PointSize, bool Bold, bool Italic) {
    // Has to run before the font is used, so that the substitution is already known when Qt looks
    // for the face.
    SubstituteStoredFaces();
    QFont font(Face);
    font.setPointSize(PointSize);
    font.setBold(Bold);
    font.setItalic(Italic);
    return font;
}

} // namespace

TNormPrintOptions::TNormPrintOptions(QObject* AOwner, const QString& ASection, const QString& AKey)
    : TRegComp(AOwner, ASection, AKey), FMessageClasses1(std::make_unique<TStringList>()),
      FPrintables(std::make_unique<TPrintableList>()),
      FCalcSections(std::make_unique<TCatCheckList>()) {
    Init();
}

TNormPrintOptions::~TNormPrintOptions() = default;

void TNormPrintOptions::Init() {
    BeginUpdate();
    // EndUpdate runs even when one of the steps raises, so the BeginUpdate above does not stay
    // open.
    CompCalcLink::TryFinally(
        [&] {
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
        },
        [&] { EndUpdate(); });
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
    // The measures are copied from the built-in table and serve as fallback in GetPageWidth and
    // GetPageHeight when the program options do not list the format name.
    for (const PageFormats::TPageFormatRow& row : PageFormats::BuiltInFormats())
        if (FPageFormatName == QString::fromUtf16(row.Name)) {
            FPageWidth = row.Width;
            FPageHeight = row.Height;
        }
    DoChange();
    EndUpdate();
}

void TNormPrintOptions::SetDefaultFonts() {
    BeginUpdate();
    // Chinese gets its own font face; all other languages share one.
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
    // Colours are held beside the fonts because QFont has none. All start black, and the value
    // font alone is changed afterwards.
    for (TColor& color : FFontColors)
        color = GraphicProc::clBlack;
    FFontColors[pftFontValue] = GraphicProc::RGBToColor(0, 0, 0x80); // navy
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
    // The leading :: picks the enumerator at global scope; inside the class the bare name used for
    // the notes and comments below can mean a different one.
    FMessagesPos = ::ppEnd;
    // The list is filled with all categories, so every one of them prints by default.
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
        // The class goes in beside the text, because WantMessage compares classes and does not
        // look at the texts.
        AStrings.AddObject(text, ClassObject(category.Class()));
    }
}

TCalcMessageClass TNormPrintOptions::MessageClassOfTroubleIcon(TTroubleIcon Icon) {
    switch (Icon) {
    case tiError:
        return tCalcError::ClassType();
    case tiFatalWarning:
        return tCalcFatalWarning::ClassType();
    case tiWarning:
        return tCalcWarning::ClassType();
    case tiHint:
        return tCalcHint::ClassType();
    case tiCorrect:
        return tCalcCorrect::ClassType();
    case tiMissingParameter:
        return tceMissingParameter::ClassType();
    default:
        return nullptr;
    }
}

// Decides in three steps: icons of errors and fatal warnings are wanted whatever the settings say,
// then the general message switch can refuse everything else, and then the list of chosen classes
// decides.
bool TNormPrintOptions::WantMessage(TCalcMessageClass AMessageClass,
                                    TEMessageOutputKind Kind) const {
    if (!AMessageClass) return false;
    if (Kind == mokIcon && (AMessageClass == tCalcError::ClassType() ||
                            AMessageClass == tCalcFatalWarning::ClassType()))
        return true;
    if (!FMessages) return false;
    const TStringList& list = *FMessageClasses1;
    bool isCategory = false;
    // Tells whether a category itself is asked about or a more special message class.
    for (const TMessageCategory& category : cMessageCategories)
        isCategory = isCategory || category.Class() == AMessageClass;
    for (int i = 0; i < list.Count(); ++i) {
        const TCalcMessageClass bound = ObjectClass(list.Objects(i));
        // An entry whose text was not bound to a class cannot match.
        if (!bound) continue;
        // A category must be in the list itself, so that it is not wanted merely because it
        // inherits from another chosen one. Any other class is wanted as soon as one of its
        // ancestors is in the list.
        if (isCategory ? bound == AMessageClass : AMessageClass->InheritsFrom(bound)) return true;
    }
    return false;
}

int32_t TNormPrintOptions::GetPageWidth() const {
    return PageFormatNumber(FPageFormatName, &PageFormats::PFGetWidth, FPageWidth);
}

int32_t TNormPrintOptions::GetPageHeight() const {
    return PageFormatNumber(FPageFormatName, &PageFormats::PFGetHeight, FPageHeight);
}

void TNormPrintOptions::SetFontColor(TEPrintFont Font, TColor Value) {
    // The value indexes the array, so it is checked against the last font first. Setting the
    // colour already held reports no change.
    if (Font > pftFontUnit || FFontColors[Font] == Value) return;
    FFontColors[Font] = Value;
    DoChange();
}

void TNormPrintOptions::SetPrintables(const TPrintableList& Value) {
    FPrintables->Assign(Value);
    DoChange();
}

void TNormPrintOptions::SetCalcSections(const TCatCheckList& Value) {
    FCalcSections->Assign(Value);
    DoChange();
}

void TNormPrintOptions::Assign(const TRegComp* Source) {
    // Gives nullptr for a null source or one of another class; then only the base part is
    // assigned.
    const auto* other = qobject_cast<const TNormPrintOptions*>(Source);
    BeginUpdate();
    // The guard closes the update on the early return and on an exception as well.
    const auto end = qScopeGuard([this] { EndUpdate(); });
    TRegComp::Assign(Source);
    if (!other || other == this) return;
    // The colours are written straight into the array; the two setters that follow report the
    // change.
    for (int f = pftHeadFont1; f <= pftFontUnit; ++f)
        FFontColors[f] = other->FFontColors[f];
    SetPrintables(*other->FPrintables);
    SetCalcSections(*other->FCalcSections);
}

// The array is indexed by the enum value, so its order must stay that of TEPrintFont, as must the
// names in FontPropertyName. Which must be one of the eight fonts.
const QFont& TNormPrintOptions::Font(TEPrintFont Which) const {
    const QFont* const fonts[] = {&FHeadFont1,        &FHeadFont2,         &FHeadFont3, &FHeadFont4,
                                  &FFontLongCaption, &FFontShortCaption, &FFontValue, &FFontUnit};
    return *fonts[Which];
}

QString TNormPrintOptions::FontPropertyName(TEPrintFont Which) const {
    static const char* const names[] = {"HeadFont1",        "HeadFont2",         "HeadFont3",
                                        "HeadFont4",        "FontLongCaption",   "FontShortCaption",
                                        "FontValue",        "FontUnit"};
    return Key() + QLatin1String(names[Which]);
}

void TNormPrintOptions::LoadFontColors() {
    // The base reads the fonts without their colours.
    for (int f = pftHeadFont1; f <= pftFontUnit; ++f) {
        const auto font = static_cast<TEPrintFont>(f);
        const QString text =
            uRegisterOptions::RegReadStr(Section(), FontPropertyName(font), QString());
        // No stored text means the font was never changed from its default, and the colour stays
        // as it is.
        if (text.isEmpty()) continue;
        QFont ignored;
        // Parsing starts from the present colour, and just a valid result is taken over below.
        QColor color = GraphicProc::ToQColor(FFontColors[f]);
        try {
            // Only the colour is of interest here; the parsed font is thrown away because the base
            // has already set it.
            StrFunc::StrToFont(&ignored, text, &color);
        } catch (const Exception&) {
            continue; // the base has skipped this font too
        }
        if (color.isValid()) FFontColors[f] = GraphicProc::FromQColor(color);
    }
}

void TNormPrintOptions::SaveFontColors() {
    // The base writes the fonts in black and drops those equal to the
    // defaults; a colour of its own needs the full font text.
    const TNormPrintOptions defaults(nullptr, Section(), Key());
    for (int f = pftHeadFont1; f <= pftFontUnit; ++f) {
        const auto font = static_cast<TEPrintFont>(f);
        const QString text =
            StrFunc::FontToStr(Font(font), GraphicProc::ToQColor(FFontColors[f]));
        const QString standard =
            StrFunc::FontToStr(defaults.Font(font), GraphicProc::ToQColor(defaults.FFontColors[f]));
        // The text covers font and colour together: a default font in red differs from the
        // standard and is written, while the same font in its default colour is not.
        if (text != standard)
            uRegisterOptions::RegWriteStr(Section(), FontPropertyName(font), text);
    }
}

// NaN is unequal even to itself, so a NaN on either side goes on to the assignment and reports a
// change, also when both are NaN.
void TNormPrintOptions::SetFloat(double& Field, double Value) {
    if (!std::isnan(Field) && !std::isnan(Value) && Field == Value) return;
    Field = Value;
    DoChange();
}

// Reports a change at each call, even for an equal font.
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
    // Values past the last enumerator are dropped without a report and the old choice stays, as in
    // SetNumberAlignment below.
    if (Value > pUser) return;
    Set(FPages, Value);
}

void TNormPrintOptions::SetNumberAlignment(TENumberAlignment Value) {
    if (Value > naRight) return;
    Set(FNumberAlignment, Value);
}

// Replaces each known entry by its other form: with ToNames the shown text for errors becomes
// "tCalcError", without it the name becomes the text in the present language. Entries that match
// no category stay untouched.
void TNormPrintOptions::MessageClassesToNames(bool ToNames) {
    // Entries of a category are bound to its class again on the way, so that
    // a set read from the settings prints its messages without the dialog.
    TStringList& list = *FMessageClasses1;
    for (int i = 0; i < list.Count(); ++i)
        for (const TMessageCategory& category : cMessageCategories) {
            const QString name = QString::fromUtf16(category.ClassName);
            const QString text = Rtl::Translate(QString::fromUtf16(category.TypeText));
            if (list[i] == (ToNames ? text : name)) {
                list.Put(i, ToNames ? name : text);
                list.PutObject(i, ClassObject(category.Class()));
                // Stops once an entry is replaced, so that its new text is not compared with the
                // remaining categories.
                break;
            }
        }
}

void TNormPrintOptions::AfterLoad() {
    TRegComp::AfterLoad();
    // The page range is not carried over from the settings: each load starts with all pages.
    FPages = pAll;
    // Needs the list as the base has read it, so it comes after the base call; it also binds the
    // classes that WantMessage relies on.
    MessageClassesToNames(false);
    LoadFontColors();
    QString sections = uRegisterOptions::RegReadStr(Section(), Key() + cCalcSectionsValue, QString());
    // The list expects one entry per line, while the setting holds them in a single line divided
    // by "|".
    sections.replace(u'|', u'\n');
    try {
        FCalcSections->SetAsString(sections);
    } catch (const Exception&) {
        // A damaged value keeps the sections read before the damage.
    }
}

// Puts the language-independent names into the list before it is stored. AfterSave must follow to
// bring the texts back.
void TNormPrintOptions::BeforeSave() {
    MessageClassesToNames(true);
}

void TNormPrintOptions::AfterSave() {
    TRegComp::AfterSave();
    // The object keeps showing the texts of the user's language.
    MessageClassesToNames(false);
    // Comes after the base has written its fonts, since it replaces those texts with ones that
    // include the colour.
    SaveFontColors();
    QString sections = FCalcSections->GetAsString();
    // CR LF is replaced as a pair first, so that no CR is left in front of the separator.
    sections.replace(QStringLiteral("\r\n"), QStringLiteral("|")).replace(u'\n', u'|');
    uRegisterOptions::RegWriteStr(Section(), Key() + cCalcSectionsValue, sections);
}

// ---------------------------------------------------------------- section marks

QHash<QString, bool> TNormPrintOptions::CalcSections(const QString& WindowClass) {
    QHash<QString, bool> result;
    const QString stored = uRegisterOptions::RegReadStr(cSection, WindowClass, QString());
    for (const QString& part : stored.split(u'|', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.lastIndexOf(u'=');
        // Parts without "=" or without a name are skipped, and any value other than "0" counts as
        // marked: "A=1|B=0|=1|C" gives A true and B false.
        if (eq > 0) result.insert(part.left(eq), part.mid(eq + 1) != QStringLiteral("0"));
    }
    return result;
}

void TNormPrintOptions::SetCalcSection(const QString& WindowClass, const QString& Section,
                                       bool WantPrint) {
    // Such a name could not be read back from the joined text, so the call does nothing.
    if (Section.isEmpty() || Section.contains(u'|') || Section.contains(u'=')) return;
    // All marks of a window class share one value, so they are read, changed and written back
    // together; writing the new one alone would lose the others.
    QHash<QString, bool> sections = CalcSections(WindowClass);
    sections.insert(Section, WantPrint);
    uRegisterOptions::RegWriteStr(cSection, WindowClass, Join(sections));
}

// One list serves all option objects, so a handler added here is not tied to a single one.
TEventList& TNormPrintOptions::OnChange() {
    // Never freed: windows may still leave the list while the program ends.
    static auto* list = new TEventList;
    return *list;
}
