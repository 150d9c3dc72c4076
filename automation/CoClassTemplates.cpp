/*
 * Answers clients' questions about template files: which kinds exist, and which names or files a
 * kind has in a given scope. A call turns the client's template type into a file extension, puts
 * it into the shared store of UTemplates and lets the store list the matches. One path skips the
 * store: IdentFromFile works from the file name and the two template folders in the main options.
 * The object keeps no data of its own, so each listing is made afresh.
 */
#include "automation/CoClassTemplates.h"

#include "automation/CoClassUnits.h"
#include "automation/ComHelpfulClasses.h"
#include "automation/ComServ.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/print/UTemplates.h"
#include "core/windows/UMainOptions.h"

#include <QRegularExpression>

using namespace COMFluvon11_TLB;

namespace {

// The longest extension a file name of 255 bytes can carry.
constexpr qsizetype cMaxExtension = 250;

// The order of the table is part of the interface: a client's position is the index plus 1, and
// ExtensionOfType relies on unit schemes being first and significant digits second. A new kind
// needs cTypeCount raised as well.
struct TTemplateKind {
    const char16_t* Name;
    const char16_t* Extension;
};
constexpr TTemplateKind cKinds[TTemplates::cTypeCount] = {
    {u"unit", u"unt"},           {u"signi", u"sgn"},          {u"header", u"lhd"},
    {u"footer", u"lft"},         {u"additionaldata", u"adt"}, {u"flowelementtable", u"vtf"},
    {u"simpleparamlist", u"spl"}};

// The shared store, cleared and given the extension of the client's type.
TTempData& Store(const QVariant& TemplateType) {
    // The extension is worked out within the same expression, and an invalid type raises out of
    // it. Since every call clears the one store, a reference to it must not be kept for use after
    // a later call.
    return UTemplates::TempData().Clear().SetFileExt(TTemplates::ExtensionOfType(TemplateType));
}

// Fills the caller's list and returns that same list, so a handler can chain Text() to it. The
// list must outlive the result.
TStringList& Listing(TStringList& Strings, const QVariant& TemplateType, TETempListKind Kind,
                     int32_t PrivateMarker, int32_t TempScope) {
    // Refuses values outside the enumerations before they are cast below and before the store is
    // touched.
    CoClassUnits::CheckSchemeListArgs(PrivateMarker, TempScope);
    Store(TemplateType)
        .List(Strings, Kind, static_cast<TEPrivateMarker>(PrivateMarker),
              static_cast<TETempScope>(TempScope));
    return Strings;
}

// Positions count from 1: with two entries, 1 and 2 give a text, while 0 and 3 give the empty text
// instead of raising.
QString Entry(const TStringList& Strings, int32_t Index) {
    return Index >= 1 && Index <= Strings.Count() ? Strings[Index - 1] : QString();
}

TETempListKind FileKind(bool WantPath) {
    return WantPath ? tlkFullFileName : tlkFileName;
}

[[maybe_unused]] const bool cRegistered = [] {
    ComServ::RegisterFactory(QStringLiteral("Templates"), [] { return new TTemplates(nullptr); });
    return true;
}();

} // namespace

QString TTemplates::TypeName(int32_t Index) {
    return Index >= 1 && Index <= cTypeCount ? QString::fromUtf16(cKinds[Index - 1].Name)
                                             : QString();
}

QString TTemplates::TypeExtension(int32_t Index) {
    return Index >= 1 && Index <= cTypeCount ? QString::fromUtf16(cKinds[Index - 1].Extension)
                                             : QString();
}

// Unwraps the client's variant first, then decides by the type it holds. A text "3" is therefore
// taken as the extension "3", whereas the number 3 selects the third kind, "lhd".
QString TTemplates::ExtensionOfType(const QVariant& TemplateType) {
    const QVariant type = ComServ::Unwrapped(TemplateType);
    const auto invalid = [&type] {
        return EConvertError(Rtl::Translate(QStringLiteral("Ungültiger Vorlagentyp: %1"))
                                 .arg(ComHelpfulClasses::Shown(type.toString())));
    };
    if (type.metaType().id() == QMetaType::QString) {
        // An extension is part of a file name: no folder, no pattern, and
        // short enough for a name (a longer one matches no file).
        const QString ext = type.toString();
        // Static, so the pattern is compiled once. It refuses both slashes, the wildcard
        // characters and control characters; an empty text passes.
        static const QRegularExpression cNoExtension(QStringLiteral("[/\\\\*?\\[\\]\\x00-\\x1f]"));
        if (ext.size() > cMaxExtension || ext.contains(cNoExtension)) throw invalid();
        return ext;
    }
    bool ok = false;
    const int32_t n = type.toInt(&ok);
    if (!ok) throw invalid();
    // The first two cases map enumeration values that need not equal a position in the table.
    // Other numbers are used as positions directly, and TypeExtension answers those outside 1 to 7
    // with the empty text.
    switch (n) {
    case ttUnit:
        return TypeExtension(1);
    case ttSigni:
        return TypeExtension(2);
    default:
        return TypeExtension(n);
    }
}

// Splits at the last slash and the last dot after it: "/t/a.b.unt" gives the folder "/t/", the
// name "a.b.unt" and the ident "a.b". A dot in a folder name does not matter, because only the
// part after the slash is searched.
QString TTemplates::IdentFromFile(const QString& AFileName, int32_t& TempScope) {
    const qsizetype slash = AFileName.lastIndexOf(u'/');
    // Keeps the trailing slash, so a folder matches only if the option's path ends in one too.
    const QString folder = slash < 0 ? QString() : AFileName.left(slash + 1);
    const QString name = AFileName.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString ident = dot < 0 ? name : name.left(dot);
    const TMainOptions* options = UMainOptions::MainOptions();
    const QString privateFolder = options->GetPrivateTemplatePath();
    // The test for empty keeps a bare file name from matching an option that holds no path. The
    // private folder is asked first and so wins if both options name the same one.
    if (!folder.isEmpty() && folder == privateFolder) {
        TempScope = COMFluvon11_TLB::tsPrivateOnly;
        return ident;
    }
    if (!folder.isEmpty() && folder == options->PublicTemplatePath()) {
        TempScope = COMFluvon11_TLB::tsPublicOnly;
        return ident;
    }
    TempScope = COMFluvon11_TLB::tsAll;
    return QString();
}

TTemplates::TTemplates(TAutoObject* AApplication)
    : TAutoObject(QStringLiteral("Templates"), AApplication, AApplication) {
    AddMember(QStringLiteral("TypeCount"), QString(),
              [](const QVariantList&) { return QVariantList{cTypeCount}; });
    AddMember(QStringLiteral("Types"), QStringLiteral("i"),
              [](const QVariantList& A) { return QVariantList{TypeName(A[0].toInt())}; });
    AddMember(QStringLiteral("TypeExtensions"), QStringLiteral("i"),
              [](const QVariantList& A) { return QVariantList{TypeExtension(A[0].toInt())}; });
    AddMember(QStringLiteral("GetSchemeCount"), QStringLiteral("vi"), [](const QVariantList& A) {
        const int32_t scope = A[1].toInt();
        // This handler does not go through Listing, so it makes the same argument check itself.
        CoClassUnits::CheckSchemeListArgs(pmNone, scope);
        return QVariantList{Store(A[0]).ListCount(static_cast<TETempScope>(scope))};
    });
    AddMember(QStringLiteral("GetSchemeName"), QStringLiteral("viii"), [](const QVariantList& A) {
        TStringList list;
        // The arguments arrive as type, position, marker and scope; the position is applied only
        // after the list is complete.
        Listing(list, A[0], tlkIdentMarker, A[2].toInt(), A[3].toInt());
        return QVariantList{Entry(list, A[1].toInt())};
    });
    AddMember(QStringLiteral("GetFileName"), QStringLiteral("viib"), [](const QVariantList& A) {
        TStringList list;
        Listing(list, A[0], FileKind(A[3].toBool()), pmNone, A[2].toInt());
        return QVariantList{Entry(list, A[1].toInt())};
    });
    AddMember(QStringLiteral("GetIdentFromFile"), QStringLiteral("s"), [](const QVariantList& A) {
        int32_t scope = COMFluvon11_TLB::tsAll;
        // A statement of its own, because the call also sets scope, which the answer below then
        // carries as its second value.
        const QString ident = IdentFromFile(A[0].toString(), scope);
        return QVariantList{ident, scope};
    });
    AddMember(QStringLiteral("GetSchemeNames"), QStringLiteral("vii"), [](const QVariantList& A) {
        TStringList list;
        // Every entry followed by CR LF.
        return QVariantList{
            Listing(list, A[0], tlkIdentMarker, A[1].toInt(), A[2].toInt()).Text()};
    });
    AddMember(QStringLiteral("GetFileNames"), QStringLiteral("vib"), [](const QVariantList& A) {
        TStringList list;
        return QVariantList{
            Listing(list, A[0], FileKind(A[2].toBool()), pmNone, A[1].toInt()).Text()};
    });
}

TTemplates::~TTemplates() = default;
