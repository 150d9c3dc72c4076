/*
 * Keeps the program's colour scheme and paints, through QPainter, tagged text, frames, arrows,
 * pips and gradients. Colours are TColor values that may name a system colour; ColorToRGB resolves
 * them before their channels are read. The header scheme, the menu scheme and the style object are
 * created on first use, and the schemes copy the global colours at that moment, so a later change
 * has to reach both the globals and the live objects. Measuring and drawing of text share their
 * steps: split into lines, replace tags by letters, cut into highlighted and plain segments,
 * measure each in its own font.
 */
#include "base/forms/GraphicProc.h"

#include "base/declarations/FQExceptions.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/forms/YRKProcs.h"
#include "base/settings/UCustomizeFluvon.h"
#include "base/text/StrFuncConvert.h"
#include "base/text/StrFuncHtml.h"

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRawFont>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace GraphicProc {

// The header and menu values are start values: FQHeaderColor and FQMenuColor copy them once, when
// their scheme object is created. The two background colours are read directly at each use.
TColor cCustomHeaderColor1 = RGBToColor(49, 79, 111);
TColor cCustomHeaderFontColor1 = clWhite;
TColor cCustomMenuColor1 = RGBToColor(49, 79, 111);
TColor cCustomMenuFontColor1 = clWhite;
TColor cCustomBKColor = RGBToColor(49, 79, 111);
TColor cCustomLightenBKColor = clWhite;

namespace {

// ---- colour values ----

// Rounded to the nearest integer, ties to even.
int RoundChannel(double Value) {
    // nearbyint follows the current rounding mode, which by default sends ties to the even
    // neighbour: 24.5 becomes 24 and 39.5 becomes 40.
    return static_cast<int>(std::nearbyint(Value));
}

double Clamp01(double Factor) {
    // std::clamp would pass a NaN through, and converting that to an integer channel later is
    // undefined.
    if (std::isnan(Factor)) return 0;
    return std::clamp(Factor, 0.0, 1.0);
}

// ---- scheme and style singletons ----

std::unique_ptr<TFQControlColor>& HeaderHolder() {
    // A static inside the function is built at the first call, so the scheme does not depend on
    // the order in which global objects of other source files are initialised.
    static std::unique_ptr<TFQControlColor> holder;
    return holder;
}

std::unique_ptr<TFQControlColor>& MenuHolder() {
    static std::unique_ptr<TFQControlColor> holder;
    return holder;
}

std::unique_ptr<TFqStyle>& StyleHolder() {
    static std::unique_ptr<TFqStyle> holder;
    return holder;
}

TFqStyle*& StyleInstance() {
    // Set by the constructor of TFqStyle itself, so a style object created outside FqStyle() is
    // noticed too.
    static TFqStyle* instance = nullptr;
    return instance;
}

// The two background colours follow the customisation library. Done once the
// application object exists: the library's folder is the program's folder.
void InitSchemeFromCustomization() {
    try {
        const TCustomizeFluvon& custom = UCustomizeFluvon::CustomizeFluvon();
        // The colour in force goes in as the argument and the answer replaces it. Both conversions
        // drop the difference between a system colour and a fixed one: what is stored is plain
        // RGB.
        cCustomBKColor = FromQColor(custom.GetBkColor(ToQColor(cCustomBKColor)));
        cCustomLightenBKColor =
            FromQColor(custom.GetLightenBKColor(ToQColor(cCustomLightenBKColor)));
    } catch (const Exception&) {
        // A broken customisation leaves the built-in colours; its pictures
        // report the fault where they are used.
    }
}

// Qt runs the function while the application object is being constructed, thus before code that
// works with the finished object asks for a colour.
Q_COREAPP_STARTUP_FUNCTION(InitSchemeFromCustomization)

} // namespace

TColor ColorToRGB(TColor Color) {
    if (Color >= 0) return Color;
    // A negative value names a system colour by its low byte: 0xFF00000F gives index 15. The
    // lookup goes through the palette, so the result can change with the theme and is not cached.
    const int index = Color & 0xFF;
    const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
    const QColor system = StrFunc::SystemColor(palette, index);
    // An index without a palette colour ends as black, so callers get a channel value in every
    // case.
    return system.isValid() ? FromQColor(system) : clBlack;
}

QColor ToQColor(TColor Color) {
    const TColor c = ColorToRGB(Color);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor FromQColor(const QColor& Color) {
    // A QColor may be held as HSV or CMYK; after toRgb the three channels can be read. The alpha
    // value is lost.
    const QColor c = Color.toRgb();
    return RGBToColor(c.red(), c.green(), c.blue());
}

} // namespace GraphicProc

using namespace GraphicProc;

// ---- TFQControlColor ----

TFQControlColor::TFQControlColor(TColor Color, TColor FontColor)
    : fBase(Color), fBaseFont(FontColor) {}

TColor TFQControlColor::Base() const {
    // A negative field means "not set" throughout this class; the getters then derive a value
    // instead of returning the field.
    return fBase < 0 ? clBtnFace : fBase;
}

TColor TFQControlColor::Active() const {
    // Derived on each call from the current base, so a new base moves it along. From the base (49,
    // 79, 111) a fifth is taken off each channel: 39.2, 63.2 and 88.8 become (39, 63, 89).
    return fActive < 0 ? ColDarken(Base(), 0.2) : fActive;
}

TColor TFQControlColor::Highlight() const {
    // The counterpart of Active: (49, 79, 111) goes a fifth of the way to white and becomes (90,
    // 114, 140).
    return fHighlight < 0 ? ColLighten(Base(), 0.2) : fHighlight;
}

TColor TFQControlColor::Disabled() const {
    return fDisabled < 0 ? Base() : fDisabled;
}

TColor TFQControlColor::FontOn(TColor StoredFont, TColor Background) const {
    // A state without a font colour of its own uses the base font. The result is then moved, if
    // need be, until its luminosity differs from the background by 0.35, so the colour returned
    // may differ from the one stored.
    const TColor font = StoredFont < 0 ? fBaseFont : StoredFont;
    return ColGetMinContrast(Background, font, 0.35);
}

TColor TFQControlColor::BaseFont() const {
    return FontOn(fBaseFont, Base());
}

TColor TFQControlColor::ActiveFont() const {
    return FontOn(fActiveFont, Active());
}

TColor TFQControlColor::HighlightFont() const {
    return FontOn(fHighlightFont, Highlight());
}

TColor TFQControlColor::DisabledFont() const {
    return FontOn(fDisabledFont, Disabled());
}

// ---- TFqStyleControl, TFqStyle ----

TFqStyleControl::TFqStyleControl(QWidget* Control, TFqStyleEvent StyleEvent)
    : FControl(Control), FStyleEvent(std::move(StyleEvent)) {}

QWidget* TFqStyleControl::Control() const { return FControl; }

TFqStyle::TFqStyle(QObject* Owner) : QObject(Owner) {
    // Checked before anything is registered, so a refused second object leaves the first one and
    // its event filter untouched.
    if (StyleInstance()) throw ESingletonException(QStringLiteral("TFqStyle"));
    StyleInstance() = this;
    // On the application object the filter sees the events of all objects in the main thread,
    // which is how a theme change is noticed without a window of its own. Without an application
    // object there is no filter.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    FIsXPThemeActive = ThemeActive();
    // The theme state has to be known first, because the flag starts as its opposite. The control
    // list is still empty here, so neither setter calls a handler.
    SetWantFluvon6Style(!FIsXPThemeActive);
    SetFluvonStyle(fqsHtml);
}

TFqStyle::~TFqStyle() {
    for (TEntry& e : FControlList) {
        // Cut before the item goes, so that a widget destroyed later no longer calls into this
        // object.
        QObject::disconnect(e.Connection);
        delete e.Item;
    }
    FControlList.clear();
    // Clears the registration, after which a new style object may be constructed.
    if (StyleInstance() == this) StyleInstance() = nullptr;
}

bool TFqStyle::ThemeActive() {
    // QApplication::style() needs a widget application; under a console or plain GUI application
    // the answer is false.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    // Only the classic style named "windows", in any case of letters, counts as unthemed.
    const QStyle* style = QApplication::style();
    return style && style->name().compare(u"windows", Qt::CaseInsensitive) != 0;
}

void TFqStyle::ThemeChanged() {
    const bool active = ThemeActive();
    // One theme change reaches the filter once per widget. Only the first event finds a
    // difference, so the handlers run once and not once for each widget.
    if (active == FIsXPThemeActive) return;
    FIsXPThemeActive = active;
    SetWantFluvon6Style(!active);
}

bool TFqStyle::eventFilter(QObject* Watched, QEvent* Event) {
    // Every widget gets a style change; the state is compared before anyone is told.
    if (Event->type() == QEvent::StyleChange || Event->type() == QEvent::ThemeChange)
        ThemeChanged();
    // The base class returns false, so the event still reaches its receiver.
    return QObject::eventFilter(Watched, Event);
}

void TFqStyle::AddControl(QWidget* Control, TFqStyleEvent Handler) {
    if (!Control) return;
    TEntry e;
    e.Name = Control->objectName();
    // Kept for comparing addresses only. When destroyed is emitted the widget part of the object
    // is already gone, so the address is all that can still be matched.
    e.Raw = Control;
    e.Item = new TFqStyleControl(Control, std::move(Handler));
    e.Connection = connect(Control, &QObject::destroyed, this, [this](QObject* Object) {
        // Runs backwards because RemoveAt closes the gap: the entries not yet visited keep their
        // index. A widget registered twice has two entries, and both have to go.
        for (std::size_t i = FControlList.size(); i-- > 0;)
            if (FControlList[i].Raw == Object) RemoveAt(i);
    });
    FControlList.push_back(std::move(e));
}

void TFqStyle::DelControl(QWidget* Control) {
    // Removes the first entry of the control. A control added twice needs two calls.
    const int32_t i = IndexOfControl(Control);
    if (i >= 0) RemoveAt(std::size_t(i));
}

int32_t TFqStyle::IndexOfControl(const QWidget* Control) const {
    if (!Control) return -1;
    for (std::size_t i = 0; i < FControlList.size(); ++i)
        if (FControlList[i].Raw == Control) return int32_t(i);
    return -1;
}

void TFqStyle::RemoveAt(std::size_t Index) {
    // The connection ends together with the entry; otherwise a control taken out by hand would
    // still call the lambda when it is destroyed.
    QObject::disconnect(FControlList[Index].Connection);
    delete FControlList[Index].Item;
    FControlList.erase(FControlList.begin() + std::ptrdiff_t(Index));
}

void TFqStyle::NotifyControls() {
    // A handler may register or free controls: work on a snapshot.
    std::vector<std::pair<QPointer<QWidget>, TFqStyleEvent>> snapshot;
    snapshot.reserve(FControlList.size());
    for (const TEntry& e : FControlList)
        snapshot.emplace_back(e.Item->Control(), e.Item->StyleEvent());
    // An earlier handler may have deleted this widget, in which case the guarded pointer is null.
    // A control registered during the loop is not in the snapshot and is not called in this round.
    for (auto& [control, handler] : snapshot)
        if (control && handler) handler(this);
}

void TFqStyle::SetWantFluvon6Style(bool Value) {
    // The value is stored before the handlers run, because they get this object and read the new
    // state from it. They run even when the value is unchanged.
    FWantFluvon6Style = Value;
    NotifyControls();
}

void TFqStyle::SetFluvonStyle(TEFQStyle Value) {
    FFluvonStyle = Value;
    NotifyControls();
}

namespace GraphicProc {

// ---- scheme ----

TFQControlColor& FQHeaderColor() {
    // Created from the global colours as they are at the first call; later changes need the
    // setters of the returned object, as CustomizeSaaSColors shows.
    auto& holder = HeaderHolder();
    if (!holder)
        holder = std::make_unique<TFQControlColor>(cCustomHeaderColor1, cCustomHeaderFontColor1);
    return *holder;
}

TFQControlColor& FQMenuColor() {
    auto& holder = MenuHolder();
    if (!holder)
        holder = std::make_unique<TFQControlColor>(cCustomMenuColor1, cCustomMenuFontColor1);
    return *holder;
}

TColor GetFQColor(TEFQColorIndicator Indicator, int32_t Index) {
    return GetFQColor(int32_t(Indicator), Index);
}

TColor GetFQColor(int32_t Indicator, int32_t Index) {
    // Header and menu entries come from the scheme objects, the rest is fixed or depends on the
    // style flag. The index matters for the two tool button colours alone, where a negative one
    // gives red.
    switch (Indicator) {
    case cciActiveCaption1:
        return FQHeaderColor().Active();
    case cciActiveCaptionFont:
        return FQHeaderColor().ActiveFont();
    case cciInactiveCaption1:
        return FQHeaderColor().Base();
    case cciInactiveCaptionFont:
        return FQHeaderColor().BaseFont();
    case cciHighlightCaption1:
        return FQHeaderColor().Highlight();
    case cciHighLightCaptionFont:
        return FQHeaderColor().HighlightFont();
    case cciActiveMenuCaption1:
        return FQMenuColor().Active();
    case cciActiveMenuCaptionFont:
        return FQMenuColor().ActiveFont();
    case cciInactiveMenuCaption1:
        return FQMenuColor().Base();
    case cciInactiveMenuCaptionFont:
        return FQMenuColor().BaseFont();
    case cciHighlightMenuCaption1:
        return FQMenuColor().Highlight();
    case ccIHighlightMenuCaptionFont:
        return FQMenuColor().HighlightFont();
    case cciToolButton1:
        return Index < 0 ? clRed : RGBToColor(247, 249, 247);
    case cciToolButton2:
        return Index < 0 ? clRed : RGBToColor(243, 242, 235);
    case cciColoredBg:
        return FqStyle()->WantFluvon6Style() ? clBtnFace : clWhite;
    case cciGrayedBg:
        return FqStyle()->WantFluvon6Style() ? clBtnFace : ColLighten(clBtnFace, 0.8);
    case cciFrame:
        // Half of each channel of the background: the built-in (49, 79, 111) gives 24.5, 39.5 and
        // 55.5, rounded to (24, 40, 56).
        return ColDarken(cCustomBKColor, 0.5);
    case cciBgWithToolBar:
    // An unknown indicator shows as red and raises no error.
    default:
        return clRed;
    }
}

TFqStyle* FqStyle() {
    auto& holder = StyleHolder();
    // Building the holder's object throws if some other code has already created a TFqStyle, since
    // the constructor allows one at a time.
    if (!holder) holder = std::make_unique<TFqStyle>();
    return holder.get();
}

bool IsXPThemeActive() {
    return FqStyle()->IsXPThemeActive();
}

// ---- colour arithmetic ----

TColor ColLighten(TColor Color, double Factor) {
    const double f = Clamp01(Factor);
    const TColor c = ColorToRGB(Color);
    // Each channel covers the given share of its distance to 255, so 0 keeps the colour, 1 gives
    // white, and no channel can leave its range.
    auto ch = [f](int v) { return RoundChannel(v + (255 - v) * f); };
    return RGBToColor(ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)));
}

TColor ColDarken(TColor Color, double Factor) {
    const double f = Clamp01(Factor);
    const TColor c = ColorToRGB(Color);
    // Each channel loses the given share of itself: 0 keeps the colour and 1 gives black.
    auto ch = [f](int v) { return RoundChannel(v - v * f); };
    return RGBToColor(ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)));
}

TColor ColMix(TColor Color1, TColor Color2, double Factor) {
    const double f = Clamp01(Factor);
    const TColor a = ColorToRGB(Color1);
    const TColor b = ColorToRGB(Color2);
    // The factor runs from the smaller to the larger value of each channel, so the order of the
    // two colours does not matter: 100 and 200 at 0.25 give 125 either way round.
    auto ch = [f](int x, int y) { return RoundChannel(std::min(x, y) + std::abs(x - y) * f); };
    return RGBToColor(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)),
                      ch(GetBValue(a), GetBValue(b)));
}

TColor ColGray(TColor Color, double Factor) {
    const TColor c = ColorToRGB(Color);
    // The weights add up to 1, so the grey stays within 0 to 255; the fraction is cut off, not
    // rounded.
    const int g = static_cast<int>(0.3 * GetRValue(c) + 0.59 * GetGValue(c) + 0.11 * GetBValue(c));
    return ColMix(c, RGBToColor(g, g, g), Factor);
}

double ColLuminosity(TColor Color) {
    const TColor c = ColorToRGB(Color);
    // Weighted for the eye, green most and blue least, and scaled to 0 for black and 1 for white.
    // Contrast and comparison in this source build on this figure.
    return (0.3 * GetRValue(c) + 0.59 * GetGValue(c) + 0.11 * GetBValue(c)) / 255.0;
}

TColor ColGetLighter(TColor A, TColor B) {
    // At equal luminosity this returns A and ColGetDarker returns B, so the two together still
    // yield both colours.
    return ColLuminosity(B) <= ColLuminosity(A) ? A : B;
}

TColor ColGetDarker(TColor A, TColor B) {
    return ColLuminosity(B) <= ColLuminosity(A) ? B : A;
}

int32_t ColCompare(TColor A, TColor B) {
    const double la = ColLuminosity(A);
    const double lb = ColLuminosity(B);
    if (lb > la) return -1;
    if (la > lb) return 1;
    return 0;
}

double ColContrast(TColor A, TColor B) {
    return std::abs(ColLuminosity(A) - ColLuminosity(B));
}

namespace {

// Color moved in steps of 0.05 * 255 per channel, lighter or darker, until its
// contrast to Background reaches Minimum or it is white or black.
TColor StepContrast(TColor Background, TColor Color, double Minimum, bool Lighten) {
    // The step is 12.75 per channel, rounded after each addition: from black the channels go 13,
    // 26, 39 and so on.
    constexpr double cStep = 0.05 * 255;
    const TColor limit = Lighten ? clWhite : clBlack;
    TColor c = Color;
    // The limit test ends the loop when the contrast cannot be reached. Each round moves a channel
    // by at least 12 or pins it at its end, so white or black is reached after some twenty rounds.
    // The colour must already be resolved to RGB, since its channels are read directly.
    while (ColContrast(Background, c) < Minimum && c != limit) {
        auto ch = [Lighten](int v) {
            return Lighten ? std::min(255, RoundChannel(v + cStep))
                           : std::max(0, RoundChannel(v - cStep));
        };
        c = RGBToColor(ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)));
    }
    return c;
}

} // namespace

TColor ColGetMinContrast(TColor Background, TColor Color, double Minimum) {
    // A colour with enough contrast is returned as it came, a system colour included.
    if (ColContrast(Background, Color) >= Minimum) return Color;
    const TColor c = ColorToRGB(Color);
    // The first attempt moves away from the background: a colour lighter than it gets lighter
    // still, an equal or darker one gets darker. This keeps the change small.
    const bool lighten = ColLuminosity(c) > ColLuminosity(Background);
    const TColor moved = StepContrast(Background, c, Minimum, lighten);
    if (ColContrast(Background, moved) >= Minimum) return moved;
    // That way ended at black or white too close to the background (black
    // text on a dark background): the other way may still give readable text.
    const TColor other = StepContrast(Background, c, Minimum, !lighten);
    // Black on (49, 79, 111) has a contrast of 0.29 and cannot get darker. Going the other way it
    // passes the luminosity of the background and stops at the grey 169, contrast 0.37, when 0.35
    // is asked. If neither way suffices, the better one wins.
    return ColContrast(Background, other) > ColContrast(Background, moved) ? other : moved;
}

// ---- Greek-letter tags ----

namespace {

struct TGreekTag {
    QString Name;
    QString Small;
    QString Capital;
};

// The tags with the Unicode letters shown for them.
const std::array<TGreekTag, 26>& GreekTags() {
    static const std::array<TGreekTag, 26> tags = [] {
        std::array<TGreekTag, 26> t;
        // The table in StrFunc sets the number of rounds, so it may have no more rows than the 26
        // places of this array. A shorter table leaves empty names at the end.
        for (std::size_t k = 0; k < StrFunc::C_GreekAlphabet.size(); ++k) {
            const QString name = QString::fromUtf16(StrFunc::C_GreekAlphabet[k][0]);
            t[k].Name = name;
            if (name == u"deg") {
                // The degree sign is the same character in every font.
                t[k].Small = QString::fromUtf16(StrFunc::C_GreekAlphabet[k][1]);
                t[k].Capital = QString::fromUtf16(StrFunc::C_GreekAlphabet[k][2]);
            } else {
                // The case of the first letter selects the small or the capital letter, so the
                // same name is converted once in each spelling. The name must not be empty, as its
                // first character is written.
                QString capital = name;
                capital[0] = capital[0].toUpper();
                t[k].Small = StrFunc::GreekStrToWideStr(u'<' + name + u'>');
                t[k].Capital = StrFunc::GreekStrToWideStr(u'<' + capital + u'>');
            }
        }
        return t;
    }();
    return tags;
}

// Index of the tag starting at Pos, -1 when none does.
int TagAt(const QString& Text, qsizetype Pos, qsizetype& Length) {
    // Length is set only on a match, so callers look at it only after a result of 0 or more.
    if (Pos >= Text.size() || Text.at(Pos) != u'<') return -1;
    const auto& tags = GreekTags();
    for (std::size_t k = 0; k < tags.size(); ++k) {
        // The name plus both angle brackets: "deg" takes 5 characters.
        const qsizetype len = tags[k].Name.size() + 2;
        // The bounds test comes first because the closing bracket is read right after it. Names of
        // the wrong length fail here without a text comparison.
        if (Pos + len > Text.size() || Text.at(Pos + len - 1) != u'>') continue;
        if (QStringView(Text).mid(Pos + 1, len - 2).compare(tags[k].Name, Qt::CaseInsensitive) ==
            0) {
            Length = len;
            return int(k);
        }
    }
    return -1;
}

// Position of the earliest tag, -1 when there is none.
qsizetype EarliestTag(const QString& Text) {
    qsizetype len = 0;
    // A "<" that starts no tag is passed over: in "a<b<deg>" position 1 fails and position 3 is
    // returned.
    for (qsizetype i = Text.indexOf(u'<'); i >= 0; i = Text.indexOf(u'<', i + 1))
        if (TagAt(Text, i, len) >= 0) return i;
    return -1;
}

// The line as it is shown: every tag replaced by its letter.
QString DisplayText(const QString& Line) {
    QString rest = Line;
    QString shown;
    bool greek = false;
    QString part;
    while (!rest.isEmpty()) {
        // Every call takes at least one character off the rest, so the loop ends.
        GetNextSubStr(rest, greek, part);
        shown += part;
    }
    return shown;
}

// Lines of a text; a trailing empty line is dropped.
QStringList SplitLines(const QString& Text) {
    QString t = Text;
    // The pair has to be replaced before the single return; otherwise one Windows line end would
    // count as two breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    QStringList lines = t.split(u'\n');
    // Only one empty line is dropped: "a\n\n" gives "a" and an empty line. An empty text gives no
    // line at all and thus no height.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool IsWrapSeparator(QChar c) {
    return QStringView(u" )*+,-/:;").contains(c);
}

// Pieces of a text, each ending with its run of separators.
QStringList WrapPieces(const QString& S) {
    QStringList pieces;
    QString piece;
    for (qsizetype i = 0; i < S.size(); ++i) {
        piece += S.at(i);
        // A piece ends at the last separator of a run, so "a, b" gives "a, " and "b". No character
        // is lost: the pieces joined together are the text again.
        if (IsWrapSeparator(S.at(i)) && (i + 1 == S.size() || !IsWrapSeparator(S.at(i + 1)))) {
            pieces << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty()) pieces << piece;
    return pieces;
}

struct TSegment {
    QString Text;
    bool Highlight = false;
};

// Cuts a shown line into runs of highlighted words and other text.
QList<TSegment> Segments(const QString& Line, const QStringList& Words) {
    QList<TSegment> result;
    if (Words.isEmpty()) {
        // Without words the line is one plain segment, even when it is empty.
        result.append({Line, false});
        return result;
    }
    QString plain;
    qsizetype i = 0;
    while (i < Line.size()) {
        qsizetype matched = 0;
        // The longest word matching at this position wins, whatever the order of the words: with
        // "ab" and "abc", the line "xabcd" gives "x", the highlighted "abc" and "d". Matches
        // inside longer words count too, and case is ignored.
        for (const QString& w : Words)
            if (w.size() > matched &&
                QStringView(Line).mid(i, w.size()).compare(w, Qt::CaseInsensitive) == 0)
                matched = w.size();
        if (matched == 0) {
            plain += Line.at(i++);
            continue;
        }
        if (!plain.isEmpty()) result.append({plain, false});
        plain.clear();
        result.append({Line.mid(i, matched), true});
        i += matched;
    }
    // Text after the last match is still waiting in the buffer.
    if (!plain.isEmpty()) result.append({plain, false});
    return result;
}

QStringList HighlightWords(const QString& Words) {
    QStringList words;
    // The lines are searched after their tags have become letters, so the words get the same
    // replacement. Splitting comes first, which means a space always separates two words.
    for (const QString& w : Words.split(u' ', Qt::SkipEmptyParts))
        words << DisplayText(w);
    return words;
}

int TextWidth(const QFont& Font, const QPaintDevice* Device, const QString& S) {
    return QFontMetrics(Font, Device).horizontalAdvance(S);
}

int FontHeight(const QFont& Font, const QPaintDevice* Device) {
    return QFontMetrics(Font, Device).height();
}

// Everything needed to measure and draw one text. The device is borrowed from the painter and
// gives the metrics their resolution, so a style may not outlive the painting it was made for.
struct TTextStyle {
    QFont Font;
    QFont HighlightFont;
    QStringList Words;
    TColor HighlightColor = clNone;
    const QPaintDevice* Device = nullptr;

    const QFont& FontOf(const TSegment& s) const { return s.Highlight ? HighlightFont : Font; }
    int LineWidth(const QString& Shown) const {
        int w = 0;
        // Added up per segment, since highlighted words may be set in a wider font.
        for (const TSegment& s : Segments(Shown, Words))
            w += TextWidth(FontOf(s), Device, s.Text);
        return w;
    }
    int LineHeight(const QString& Shown) const {
        // The plain font gives the least height, also for an empty line; the highlight font counts
        // only where a highlighted word occurs.
        int h = FontHeight(Font, Device);
        for (const TSegment& s : Segments(Shown, Words))
            if (s.Highlight) h = std::max(h, FontHeight(HighlightFont, Device));
        return h;
    }
    QSize Extent(const QString& Text) const {
        QSize size(0, 0);
        // The widest line gives the width, the sum of the lines the height. Lines are taken as
        // written, without wrapping to any rectangle.
        for (const QString& line : SplitLines(Text)) {
            const QString shown = DisplayText(line);
            size.setWidth(std::max(size.width(), LineWidth(shown)));
            size.setHeight(size.height() + LineHeight(shown));
        }
        return size;
    }
};

// Draws one piece with its top at LineTop, on the baseline of the line.
void DrawPiece(QPainter& Canvas, const TTextStyle& Style, const TSegment& Segment,
               const QString& Text, int X, int LineTop, int LineHeight) {
    const QFont& font = Style.FontOf(Segment);
    const QFontMetrics fm(font, Style.Device);
    // Pieces are placed against the lower edge of the line: in a line of 16 pixels a font 12 high
    // starts 4 pixels down.
    const int top = LineTop + LineHeight - fm.height();
    const int width = fm.horizontalAdvance(Text);
    // The marking goes beneath the text, so it is filled first; clNone leaves the background as it
    // is.
    if (Segment.Highlight && Style.HighlightColor != clNone)
        Canvas.fillRect(QRect(X, top, width, fm.height()), ToQColor(Style.HighlightColor));
    Canvas.setFont(font);
    Canvas.drawText(QPoint(X, top + fm.ascent()), Text);
}

bool DrawStyledText(const QString& Text, QPainter& Canvas, const TRect& Rect, bool WordWrap,
                    TAlignment Alignment, bool EndEllipsis, TTextStyle Style) {
    bool result = true;
    const QStringList lines = SplitLines(Text);
    Canvas.save();
    Canvas.setBrush(Qt::NoBrush);
    // Intersecting keeps a clip the caller has already set, and restore brings it back afterwards.
    Canvas.setClipRect(Rect.ToQRect(), Qt::IntersectClip);

    int left = Rect.Left;
    // The text is aligned as one block by its widest line, and all lines start at the same left
    // edge. In a rectangle from 0 to 200 a width of 80 starts at 120 when right-justified and at
    // 60 when centred; a text wider than the rectangle starts at its left edge.
    const int textWidth = Style.Extent(Text).width();
    if (Alignment == taRightJustify)
        left = std::max(Rect.Left, Rect.Right - textWidth);
    else if (Alignment == taCenter)
        left = std::max(Rect.Left, (Rect.Left + Rect.Right - textWidth) / 2);
    const int lineHeight = FontHeight(Style.Font, Style.Device);
    const QString ellipsis = QStringLiteral("...");

    int y = Rect.Top;
    for (const QString& line : lines) {
        QString shown = DisplayText(line);
        if (EndEllipsis && Style.LineWidth(shown) > Rect.Width()) {
            // The line is measured again after each cut, because a shortened word may no longer
            // match and then changes its font. In a very narrow rectangle only the dots remain.
            while (!shown.isEmpty() && Style.LineWidth(shown + ellipsis) > Rect.Width())
                shown.chop(1);
            shown += ellipsis;
            // Tells the caller that at least one line was shortened.
            result = false;
        }
        int x = left;
        for (const TSegment& segment : Segments(shown, Style.Words)) {
            const int w = TextWidth(Style.FontOf(segment), Style.Device, segment.Text);
            // A segment that fits is drawn in one go; only one that would cross the right edge is
            // taken apart at its separators.
            if (!WordWrap || x + w <= Rect.Right) {
                DrawPiece(Canvas, Style, segment, segment.Text, x, y, lineHeight);
                x += w;
                continue;
            }
            for (const QString& piece : WrapPieces(segment.Text)) {
                const int pw = TextWidth(Style.FontOf(segment), Style.Device, piece);
                // The second condition stops a piece wider than the rectangle from moving to yet
                // another line: at the start of a line it is drawn and clipped.
                if (x + pw > Rect.Right && x > left) {
                    y += lineHeight;
                    x = left;
                }
                DrawPiece(Canvas, Style, segment, piece, x, y, lineHeight);
                x += pw;
            }
        }
        y += lineHeight;
    }
    Canvas.restore();
    return result;
}

TTextStyle PlainStyle(const QPainter& Canvas) {
    TTextStyle s;
    // The font and device are read from the painter at the time of the call, so the caller sets
    // its font before measuring or drawing.
    s.Font = Canvas.font();
    s.HighlightFont = Canvas.font();
    s.Device = Canvas.device();
    return s;
}

TTextStyle HighlightStyle(const QPainter& Canvas, const QString& Words, const QFont& HighlightFont,
                          TColor HighlightColor) {
    TTextStyle s = PlainStyle(Canvas);
    s.HighlightFont = HighlightFont;
    s.Words = HighlightWords(Words);
    s.HighlightColor = HighlightColor;
    return s;
}

} // namespace

void GetNextSubStr(QString& Text, bool& IsGreek, QString& Part) {
    const qsizetype pos = EarliestTag(Text);
    Part.clear();
    // Text before a tag is handed out alone, and the tag stays at the front for the next call.
    // "5<deg>C" takes three calls: "5", the degree sign, "C", with IsGreek true for the second
    // only.
    if (pos != 0) {
        IsGreek = false;
        if (pos < 0) {
            Part = Text;
            Text.clear();
        } else {
            Part = Text.left(pos);
            Text.remove(0, pos);
        }
        return;
    }
    IsGreek = true;
    const auto& tags = GreekTags();
    qsizetype len = 0;
    // Tags that follow each other directly are joined into one Greek part.
    for (int k = TagAt(Text, 0, len); k >= 0; k = TagAt(Text, 0, len)) {
        // TagAt ignores case, so the letter after the bracket is what decides between the small
        // and the capital form.
        const QChar first = Text.at(1);
        Part += first >= u'a' && first <= u'z' ? tags[std::size_t(k)].Small
                                               : tags[std::size_t(k)].Capital;
        Text.remove(0, len);
    }
}

bool DrawGreekText(const QString& Text, QPainter& Canvas, const TRect& Rect, bool WordWrap,
                   TAlignment Alignment, bool EndEllipsis) {
    return DrawStyledText(Text, Canvas, Rect, WordWrap, Alignment, EndEllipsis, PlainStyle(Canvas));
}

bool DrawFormatText(const QString& Text, QPainter& Canvas, const TRect& Rect, bool WordWrap,
                    TAlignment Alignment, bool EndEllipsis) {
    return DrawGreekText(Text, Canvas, Rect, WordWrap, Alignment, EndEllipsis);
}

bool ExtDrawGreekText(const QString& Text, QPainter& Canvas, const TRect& Rect, bool WordWrap,
                      TAlignment Alignment, bool EndEllipsis, const QString& Words,
                      const QFont& HighlightFont, TColor HighlightColor) {
    return DrawStyledText(Text, Canvas, Rect, WordWrap, Alignment, EndEllipsis,
                          HighlightStyle(Canvas, Words, HighlightFont, HighlightColor));
}

bool ExtDrawFormatText(const QString& Text, QPainter& Canvas, const TRect& Rect, bool WordWrap,
                       TAlignment Alignment, bool EndEllipsis, const QString& Words,
                       const QFont& HighlightFont, TColor HighlightColor) {
    return ExtDrawGreekText(Text, Canvas, Rect, WordWrap, Alignment, EndEllipsis, Words,
                            HighlightFont, HighlightColor);
}

QSize GetGreekTextExtent(const QString& Text, const QPainter& Canvas) {
    return PlainStyle(Canvas).Extent(Text);
}

QSize GetFormatTextExtent(const QString& Text, const QPainter& Canvas) {
    return GetGreekTextExtent(Text, Canvas);
}

QSize GetExtGreekTextExtent(const QString& Text, const QPainter& Canvas, const QString& Words,
                            const QFont& HighlightFont) {
    // The marking colour has no influence on the size, hence clNone.
    return HighlightStyle(Canvas, Words, HighlightFont, clNone).Extent(Text);
}

int32_t GreekBefore(const QString& Text, int32_t Position) {
    // A position outside the text, or on anything but a closing bracket, comes back unchanged.
    if (Position < 0 || Position >= Text.size() || Text.at(Position) != u'>') return Position;
    const qsizetype open = Text.lastIndexOf(u'<', Position);
    if (open < 0) return Position;
    qsizetype len = 0;
    // The tag has to end exactly at the position. In "x<deg>" position 5 is the bracket, the tag
    // opens at 1 and 1 + 5 = 5 + 1, so 1 is returned and the tag can be treated as one character.
    if (TagAt(Text, open, len) >= 0 && open + len == Position + 1) return int32_t(open);
    return Position;
}

void DrawRichText(const QString& Text, QPainter& Canvas, const TRect& Rect) {
    QTextDocument document;
    document.setDefaultFont(Canvas.font());
    // Taken as plain text: any markup in it appears literally. The document breaks the lines at
    // the width of the rectangle.
    document.setPlainText(Text);
    document.setTextWidth(Rect.Width());
    Canvas.save();
    // The document draws from its own origin, so the painter is moved; the rectangle passed below
    // is in document coordinates.
    Canvas.translate(Rect.Left, Rect.Top);
    document.drawContents(&Canvas, QRectF(0, 0, Rect.Width(), Rect.Height()));
    Canvas.restore();
}

void GetRichTextExtent() {}

bool IsTrueType(const QPainter& Canvas) {
    const QRawFont raw = QRawFont::fromFont(Canvas.font());
    // The "glyf" table holds TrueType outlines. An OpenType font with PostScript outlines has none
    // and yields false.
    return raw.isValid() && !raw.fontTable("glyf").isEmpty();
}

// ---- painting ----

namespace {

// Pixel lines without smoothing, in one colour.
class TPixelPen {
public:
    // The constructor saves the painter and the destructor restores it, so pen and hints set while
    // the object lives vanish on every way out of the block.
    explicit TPixelPen(QPainter& Canvas) : fCanvas(Canvas) {
        fCanvas.save();
        fCanvas.setRenderHint(QPainter::Antialiasing, false);
    }
    ~TPixelPen() { fCanvas.restore(); }
    TPixelPen(const TPixelPen&) = delete;
    TPixelPen& operator=(const TPixelPen&) = delete;
    void Line(TColor Color, int X1, int Y1, int X2, int Y2) {
        // Width 0 is a cosmetic pen: one pixel wide under any scaling.
        fCanvas.setPen(QPen(ToQColor(Color), 0));
        fCanvas.drawLine(X1, Y1, X2, Y2);
    }
    void Pixel(TColor Color, int X, int Y) {
        fCanvas.setPen(QPen(ToQColor(Color), 0));
        fCanvas.drawPoint(X, Y);
    }
    // Top and left lines in TopLeft, bottom and right in BottomRight; R shrinks by one.
    void Frame3D(TRect& R, TColor TopLeft, TColor BottomRight) {
        if (R.Width() <= 0 || R.Height() <= 0) return;
        // Right and Bottom lie just outside the rectangle while drawLine includes both end points,
        // hence the minus ones. The lower and right lines come last and therefore own the two
        // shared corners.
        Line(TopLeft, R.Left, R.Top, R.Right - 1, R.Top);
        Line(TopLeft, R.Left, R.Top, R.Left, R.Bottom - 1);
        Line(BottomRight, R.Left, R.Bottom - 1, R.Right - 1, R.Bottom - 1);
        Line(BottomRight, R.Right - 1, R.Top, R.Right - 1, R.Bottom - 1);
        R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
    }

private:
    QPainter& fCanvas;
};

QColor PenColor(const QPainter& Canvas) {
    return Canvas.pen().color();
}

QStyle* ApplicationStyle() {
    // Widget styles exist only under a QApplication. On null the callers draw nothing or use a
    // substitute.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    return QApplication::style();
}

QStyle::State CheckStyleState(TDrawCheckBoxState DrawState, TCheckBoxState CheckState) {
    QStyle::State state;
    if (DrawState != dcsDisabled) state |= QStyle::State_Enabled;
    if (DrawState == dcsHover) state |= QStyle::State_MouseOver;
    if (DrawState == dcsPressed) state |= QStyle::State_Sunken;
    switch (CheckState) {
    case cbChecked:
        state |= QStyle::State_On;
        break;
    case cbGrayed:
        state |= QStyle::State_NoChange;
        break;
    case cbUnchecked:
    default:
        state |= QStyle::State_Off;
        break;
    }
    return state;
}

void DrawIndicator(QPainter& Canvas, QStyle::PrimitiveElement Element, TDrawCheckBoxState DrawState,
                   TCheckBoxState CheckState, const TRect& Rect) {
    QStyle* style = ApplicationStyle();
    if (!style) return;
    QStyleOptionButton option;
    option.rect = Rect.ToQRect();
    option.state = CheckStyleState(DrawState, CheckState);
    option.palette = QGuiApplication::palette();
    style->drawPrimitive(Element, &option, &Canvas);
}

} // namespace

TRect DrawButtonFrame(QPainter& Canvas, const TRect& Rect, TDrawButtonState State, bool Flat,
                      bool Fill) {
    // The result is the room left inside the frame. From 0 to 20 a flat frame leaves 1 to 19, a
    // raised or sunken one with its two rings 2 to 18, and dbsFlat the full rectangle.
    TRect r = Rect;
    if (Fill) Canvas.fillRect(Rect.ToQRect(), ToQColor(clBtnFace));
    TPixelPen pen(Canvas);
    switch (State) {
    case dbsUp:
        if (Flat) {
            pen.Frame3D(r, clBtnHighlight, clBtnShadow);
        } else {
            pen.Frame3D(r, cl3DLight, cl3DDkShadow);
            pen.Frame3D(r, clBtnHighlight, clBtnShadow);
        }
        break;
    case dbsDown:
        if (Flat) {
            pen.Frame3D(r, clBtnShadow, clBtnHighlight);
        } else {
            pen.Frame3D(r, clBtnShadow, clBtnHighlight);
            pen.Frame3D(r, cl3DDkShadow, cl3DLight);
        }
        break;
    case dbsBlackFlat: {
        // Pen and brush are changed on the painter itself; the pen object above has saved its
        // state and puts both back at the end.
        Canvas.setPen(QPen(ToQColor(clWindowFrame), 0, Qt::DotLine));
        Canvas.setBrush(Qt::NoBrush);
        if (r.Width() > 0 && r.Height() > 0)
            Canvas.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
        break;
    }
    case dbsFlat:
    default:
        break;
    }
    return r;
}

void PaintArrow(QPainter& Canvas, const TRect& Rect, TDirection Direction) {
    // Read before the lines below set pens of their own.
    const TColor color = FromQColor(PenColor(Canvas));
    TPixelPen pen(Canvas);
    const int w = Rect.Width();
    const int h = Rect.Height();
    if (w <= 0 || h <= 0) return;
    switch (Direction) {
    case dirUp:
    case dirDown: {
        // Row i is 2i + 1 pixels wide, so the width allows (w + 1) / 2 rows: 9 by 9 gives five
        // rows of 1, 3, 5, 7 and 9 pixels, starting two pixels down. A downward arrow uses the
        // same rows in reverse order.
        const int rows = std::min(h, (w + 1) / 2);
        const int top = Rect.Top + (h - rows) / 2;
        const int cx = Rect.Left + (w - 1) / 2;
        for (int i = 0; i < rows; ++i) {
            const int y = Direction == dirUp ? top + i : top + rows - 1 - i;
            pen.Line(color, cx - i, y, cx + i, y);
        }
        break;
    }
    case dirLeft:
    case dirRight: {
        const int cols = std::min(w, (h + 1) / 2);
        const int left = Rect.Left + (w - cols) / 2;
        const int cy = Rect.Top + (h - 1) / 2;
        for (int i = 0; i < cols; ++i) {
            const int x = Direction == dirLeft ? left + i : left + cols - 1 - i;
            pen.Line(color, x, cy - i, x, cy + i);
        }
        break;
    }
    default: {
        // Diagonal: the right-angled half of the square in the arrow's corner.
        const int n = std::min(w, h);
        const int left = Rect.Left + (w - n) / 2;
        const int top = Rect.Top + (h - n) / 2;
        const int right = left + n - 1;
        for (int i = 0; i < n; ++i) {
            const int y = top + i;
            switch (Direction) {
            case dirUpRight:
                pen.Line(color, left + i, y, right, y);
                break;
            case dirDownRight:
                pen.Line(color, right - i, y, right, y);
                break;
            case dirDownLeft:
                pen.Line(color, left, y, left + i, y);
                break;
            case dirUpLeft:
            default:
                pen.Line(color, left, y, right - i, y);
                break;
            }
        }
        break;
    }
    }
}

void PaintDie(QPainter& Canvas, const TRect& Rect, int32_t N) {
    // Pips on a grid of three by three: columns and rows 0, 1, 2.
    static const std::array<std::vector<std::pair<int, int>>, 10> cFaces = {{
        {},
        {{1, 1}},
        {{0, 0}, {2, 2}},
        {{0, 0}, {1, 1}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {2, 2}},
        {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
        {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
    }};
    // Tested before the table is indexed; face 0 is an empty filler that lets N serve as the
    // index.
    if (N < 1 || N > 9 || Rect.Width() <= 0 || Rect.Height() <= 0) return;
    const double d = Rect.Width() / 4.0;
    const double dy = Rect.Height() / 4.0;
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing, true);
    Canvas.setPen(Qt::NoPen);
    Canvas.setBrush(PenColor(Canvas));
    for (const auto& [col, row] : cFaces[std::size_t(N)]) {
        // The centres lie at 1/6, 3/6 and 5/6 of the side and a pip is a quarter of it across: on
        // 60 pixels that is 10, 30 and 50 with a diameter of 15.
        const double cx = Rect.Left + Rect.Width() * (1 + 2 * col) / 6.0;
        const double cy = Rect.Top + Rect.Height() * (1 + 2 * row) / 6.0;
        Canvas.drawEllipse(QPointF(cx, cy), d / 2, dy / 2);
    }
    Canvas.restore();
}

void PaintNumber(QPainter& Canvas, const TRect& Rect, int32_t N) {
    Canvas.drawText(Rect.ToQRect(), Qt::AlignCenter, QString::number(N));
}

void PaintPlus(QPainter& Canvas, const TRect& Rect) {
    const QColor color = PenColor(Canvas);
    const int cx = Rect.Left + Rect.Width() / 2;
    const int cy = Rect.Top + Rect.Height() / 2;
    Canvas.fillRect(QRect(Rect.Left, cy - 1, Rect.Width(), 2), color);
    Canvas.fillRect(QRect(cx - 1, Rect.Top, 2, Rect.Height()), color);
}

void PaintMinus(QPainter& Canvas, const TRect& Rect) {
    const int cy = Rect.Top + Rect.Height() / 2;
    Canvas.fillRect(QRect(Rect.Left, cy - 1, Rect.Width(), 2), PenColor(Canvas));
}

void DrawRoundEdge(QPainter& Canvas, TColor Background, TColor Color, const TPoint& Point) {
    struct TEdgePixel {
        int X, Y;
        double Mix;
    };
    static constexpr TEdgePixel cPixels[] = {
        {0, 0, 1},     {1, 0, 1},     {0, 1, 1},     {2, 0, 0.865}, {0, 2, 0.865}, {3, 0, 0.531},
        {0, 3, 0.531}, {4, 0, 0.245}, {0, 4, 0.245}, {1, 1, 0.776}, {2, 1, 0.31},  {1, 2, 0.31},
    };
    TPixelPen pen(Canvas);
    for (const TEdgePixel& p : cPixels) {
        const TColor c = p.Mix >= 1 ? Color : ColMix(Color, Background, p.Mix);
        // The point is the outer corner; the table extends from it to the right and downwards and
        // is symmetrical about the diagonal.
        pen.Pixel(c, Point.X + p.X, Point.Y + p.Y);
    }
}

void DrawGradient(QPainter& Canvas, const TRect& Rect, TColor StartColor, TColor EndColor,
                  int32_t Steps, bool Vertical, int32_t TotalWidth) {
    const TColor s = ColorToRGB(StartColor);
    const TColor e = ColorToRGB(EndColor);
    // One step or two equal colours need no bands. Leaving here also keeps the divisor Steps - 1
    // below from being 0.
    if (s == e || Steps <= 1) {
        Canvas.fillRect(Rect.ToQRect(), ToQColor(s));
        return;
    }
    auto channel = [](int a, int b, int num, int den) {
        return std::clamp(a + YRKProcs::MulDiv(b - a, num, den), 0, 255);
    };
    auto colorAt = [&](int num, int den) {
        return QColor(channel(GetRValue(s), GetRValue(e), num, den),
                      channel(GetGValue(s), GetGValue(e), num, den),
                      channel(GetBValue(s), GetBValue(e), num, den));
    };
    if (Vertical || TotalWidth <= 0) {
        const int size = Vertical ? Rect.Height() : Rect.Width();
        for (int k = 0; k < Steps; ++k) {
            // Each band starts where the one before it ended, so there are no gaps: 100 pixels in
            // 4 steps break at 25, 50 and 75. With more steps than pixels some bands are empty and
            // are skipped.
            const int a = YRKProcs::MulDiv(k, size, Steps);
            const int b = YRKProcs::MulDiv(k + 1, size, Steps);
            if (b <= a) continue;
            const QRect band = Vertical ? QRect(Rect.Left, Rect.Top + a, Rect.Width(), b - a)
                                        : QRect(Rect.Left + a, Rect.Top, b - a, Rect.Height());
            // Dividing by Steps - 1 gives the first band the start colour and the last one exactly
            // the end colour.
            Canvas.fillRect(band, colorAt(k, Steps - 1));
        }
        return;
    }
    // At least one pixel, or the loop below would not advance when TotalWidth is smaller than
    // Steps.
    const int bandWidth = std::max(1, TotalWidth / Steps);
    for (int x = Rect.Left; x < Rect.Right; x += bandWidth) {
        const int right = std::min(x + bandWidth, Rect.Right);
        // The colour depends on the canvas position x, not on the distance from the rectangle's
        // left edge. Rectangles side by side thus continue one gradient: with a TotalWidth of 200
        // the middle colour is at x = 100. Positions beyond the range are clamped per channel.
        Canvas.fillRect(QRect(x, Rect.Top, right - x, Rect.Height()), colorAt(x, TotalWidth));
    }
}

void DrawXPButton(QPainter& Canvas, TDrawButtonState State, const TRect& Rect) {
    QStyle* style = ApplicationStyle();
    // The other states, and a program without widget style, get the gradient at the end.
    if ((State == dbsUp || State == dbsDown) && style) {
        QStyleOptionToolBar bar;
        bar.rect = Rect.ToQRect();
        bar.state = QStyle::State_Enabled | QStyle::State_Horizontal;
        bar.palette = QGuiApplication::palette();
        // The tool bar goes first as the ground on which the button panel is then drawn.
        style->drawControl(QStyle::CE_ToolBar, &bar, &Canvas);
        QStyleOptionToolButton button;
        button.rect = Rect.ToQRect();
        button.palette = QGuiApplication::palette();
        button.state = QStyle::State_Enabled | QStyle::State_AutoRaise;
        button.state |= State == dbsUp ? QStyle::State_MouseOver | QStyle::State_Raised
                                       : QStyle::State_Sunken | QStyle::State_On;
        style->drawPrimitive(QStyle::PE_PanelButtonTool, &button, &Canvas);
        return;
    }
    DrawGradient(Canvas, Rect, RGBToColor(247, 249, 247), RGBToColor(243, 242, 235), 16, true, 0);
}

void DrawXPCheckBox(QPainter& Canvas, TDrawCheckBoxState DrawState, TCheckBoxState CheckState,
                    const TRect& Rect) {
    DrawIndicator(Canvas, QStyle::PE_IndicatorCheckBox, DrawState, CheckState, Rect);
}

void DrawXPRadioButton(QPainter& Canvas, TDrawCheckBoxState DrawState, TCheckBoxState CheckState,
                       const TRect& Rect) {
    DrawIndicator(Canvas, QStyle::PE_IndicatorRadioButton, DrawState, CheckState, Rect);
}

int32_t ScrollBarWidth() {
    // One extent serves both directions here.
    const QStyle* style = ApplicationStyle();
    return style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
}

TRect GetTaskBarRect() {
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen) return {};
    const TRect all = TRect::FromQRect(screen->geometry());
    const TRect free = TRect::FromQRect(screen->availableGeometry());
    // The strip is what the free area lacks of the screen, looked for at the bottom, top, left and
    // right in turn; the first side found is returned. A free area ending at 1040 on a screen
    // ending at 1080 gives a strip 40 high. With nothing reserved the result is empty.
    if (free.Bottom < all.Bottom) return {all.Left, free.Bottom, all.Right, all.Bottom};
    if (free.Top > all.Top) return {all.Left, all.Top, all.Right, free.Top};
    if (free.Left > all.Left) return {all.Left, all.Top, free.Left, all.Bottom};
    if (free.Right < all.Right) return {free.Right, all.Top, all.Right, all.Bottom};
    return {};
}

void ResizePng(QImage& Picture, int32_t Width, int32_t Height) {
    // A null picture or a size of 0 or less leaves the picture unchanged; otherwise it is
    // stretched to the exact size without keeping its proportions.
    if (Picture.isNull() || Width <= 0 || Height <= 0) return;
    Picture = Picture.scaled(Width, Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void CustomizeSaaSColors() {
    CustomizeSaaSColors(Fluvon::SaaS::Configuration::SaaSConfiguration());
}

void CustomizeSaaSColors(const TCustomSaaSConfiguration& Configuration) {
    if (!Configuration.UseCustomization()) return;
    Configuration.AssignCustomColor(cCustomBKColor, ccBKColor);
    Configuration.AssignCustomColor(cCustomLightenBKColor, ccLightenBKColor);

    struct TSchemeColors {
        TFQControlColor& Object;
        TColor& Color;
        TColor& FontColor;
        TECustomColors Base, Active, Highlight, Font, ActiveFont, HighlightFont;
    };
    // Naming the scheme objects here creates them if need be, from the globals before the change.
    // The assignments below therefore go to the global and to the object alike.
    const TSchemeColors schemes[] = {
        {FQHeaderColor(), cCustomHeaderColor1, cCustomHeaderFontColor1, ccHeaderColor1,
         ccHeaderColorActive, ccHeaderColorHighlight, ccHeaderFontColor1, ccHeaderFontColorActive,
         ccHeaderFontColorHighlight},
        {FQMenuColor(), cCustomMenuColor1, cCustomMenuFontColor1, ccMenuColor1, ccMenuColorActive,
         ccMenuColorHighlight, ccMenuFontColor1, ccMenuFontColorActive, ccMenuFontColorHighlight},
    };
    for (const TSchemeColors& s : schemes) {
        TColor c = 0;
        // The active and highlight colours are looked up only when a base colour is configured;
        // otherwise the scheme keeps the set it has. The font colours follow the same rule on
        // their own.
        if (Configuration.AssignCustomColor(s.Color, s.Base)) {
            s.Object.SetBase(s.Color);
            if (Configuration.AssignCustomColor(c, s.Active)) s.Object.SetActive(c);
            if (Configuration.AssignCustomColor(c, s.Highlight)) s.Object.SetHighlight(c);
        }
        if (Configuration.AssignCustomColor(s.FontColor, s.Font)) {
            s.Object.SetBaseFont(s.FontColor);
            if (Configuration.AssignCustomColor(c, s.ActiveFont)) s.Object.SetActiveFont(c);
            if (Configuration.AssignCustomColor(c, s.HighlightFont)) s.Object.SetHighlightFont(c);
        }
    }
}

} // namespace GraphicProc
