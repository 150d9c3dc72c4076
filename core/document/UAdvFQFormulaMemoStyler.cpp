#include "core/document/UAdvFQFormulaMemoStyler.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

const QColor cGreen(0x00, 0x80, 0x00);
const QColor cBlue(0x00, 0x00, 0xFF);
const QColor cNavy(0x00, 0x00, 0x80);
const QColor cFuchsia(0xFF, 0x00, 0xFF);
const QColor cRed(0xFF, 0x00, 0x00);

QTextCharFormat MakeFormat(const QColor& AColor, bool ABold, bool AItalic = false) {
    QTextCharFormat format;
    format.setForeground(AColor);
    format.setFontWeight(ABold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(AItalic);
    return format;
}

bool IsWordStart(QChar C) {
    return C.isLetter() || C == u'_';
}

bool IsWordChar(QChar C) {
    return C.isLetterOrNumber() || C == u'_';
}

bool IsHexDigit(QChar C) {
    return C.isDigit() || (C >= u'a' && C <= u'f') || (C >= u'A' && C <= u'F');
}

} // namespace

TAdvFQFormulaMemoStyler::TAdvFQFormulaMemoStyler(QTextDocument* ADocument)
    : QSyntaxHighlighter(ADocument), FComment(MakeFormat(cNavy, false, true)),
      FNumber(MakeFormat(cFuchsia, true)), FQuote(MakeFormat(cBlue, false)),
      FDelimiter(MakeFormat(cRed, false)) {
    FGroups = {
        {QStringLiteral("Formula Functions"), cGreen, true,
         {"Param", "ParamU", "AddParam", "Odd", "Even", "If", "FileName", "FullFileName",
          "FilePath"}},
        {QStringLiteral("Formula Math Functions"), cBlue, true,
         {"Root", "sin", "cos", "tan", "arcsin", "arccos", "arctan", "sinh", "cosh", "tanh",
          "arsinh", "arcosh", "artanh", "log", "ten", "ln", "exp", "rcp", "sqr", "cube", "sqrt",
          "cuberoot", "abs", "sgn", "int", "round"}},
        {QStringLiteral("Formula connectors"), cGreen, true, {"and", "or", "not"}},
        {QStringLiteral("Formula Param Properties"), cBlue, false,
         {"Name",        "Default",     "Value",      "DisplayValue", "Unit",         "SIValue",
          "DisplayText", "Text",        "Full",       "ShortLabel",   "LongLabel",    "Label",
          "Comment",     "Note",        "Checked",    "SwitchState",  "SwitchIndex",  "Message",
          "MsgType",     "State",       "DisplayState", "ValueState", "InputState",   "IsUsed",
          "Utilized",    "Enabled",     "DetailLevel"}},
    };
}

const QStringList& TAdvFQFormulaMemoStyler::Hints() {
    static const QStringList hints{
        QStringLiteral("Param(Name, [Property, Format])"),
        QStringLiteral("ParamU(Name, Unit of Measurement, [Format])"),
        QStringLiteral("AddParam(Name, [Property, Format])"),
        QStringLiteral("If(Condition, YesValue, [NoValue])"),
        QStringLiteral("Root(Radicant, Degree)"),
        QStringLiteral("Round(Number, # of Digits)")};
    return hints;
}

QString TAdvFQFormulaMemoStyler::HintOf(const QString& AName) {
    for (const QString& hint : Hints())
        if (hint.section(u'(', 0, 0).compare(AName, Qt::CaseInsensitive) == 0) return hint;
    return QString();
}

QTextCharFormat TAdvFQFormulaMemoStyler::WordFormat(const QString& AWord) const {
    for (const TFQFormulaWordGroup& group : FGroups)
        for (const QString& word : group.Words)
            if (word.compare(AWord, Qt::CaseInsensitive) == 0)
                return MakeFormat(group.Color, group.Bold);
    return QTextCharFormat();
}

void TAdvFQFormulaMemoStyler::highlightBlock(const QString& AText) {
    const int n = static_cast<int>(AText.size());
    int i = 0;
    setCurrentBlockState(bsNormal);
    // A block comment carried over from the line before.
    if (previousBlockState() == bsInBlockComment) {
        const int close = static_cast<int>(AText.indexOf(u'}'));
        if (close < 0) {
            setFormat(0, n, FComment);
            setCurrentBlockState(bsInBlockComment);
            return;
        }
        setFormat(0, close + 1, FComment);
        i = close + 1;
    }
    const QString delimiters = Delimiters();
    while (i < n) {
        const QChar c = AText.at(i);
        if (c == u'/' && i + 1 < n && AText.at(i + 1) == u'/') {
            setFormat(i, n - i, FComment);
            return;
        }
        if (c == u'{') {
            const int close = static_cast<int>(AText.indexOf(u'}', i + 1));
            if (close < 0) {
                setFormat(i, n - i, FComment);
                setCurrentBlockState(bsInBlockComment);
                return;
            }
            setFormat(i, close - i + 1, FComment);
            i = close + 1;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            const int close = static_cast<int>(AText.indexOf(c, i + 1));
            const int end = close < 0 ? n : close + 1;
            setFormat(i, end - i, FQuote);
            i = end;
            continue;
        }
        if (c.isDigit() || (c == u'$' && i + 1 < n && IsHexDigit(AText.at(i + 1)))) {
            int j = i + 1;
            if (c == u'$') {
                while (j < n && IsHexDigit(AText.at(j)))
                    ++j;
            } else {
                while (j < n && (AText.at(j).isDigit() || AText.at(j) == u'.'))
                    ++j;
                // An exponent belongs to the number: "1e-3".
                if (j < n && (AText.at(j) == u'e' || AText.at(j) == u'E')) {
                    int k = j + 1;
                    if (k < n && (AText.at(k) == u'+' || AText.at(k) == u'-')) ++k;
                    if (k < n && AText.at(k).isDigit()) {
                        j = k;
                        while (j < n && AText.at(j).isDigit())
                            ++j;
                    }
                }
            }
            setFormat(i, j - i, FNumber);
            i = j;
            continue;
        }
        if (IsWordStart(c)) {
            int j = i + 1;
            while (j < n && IsWordChar(AText.at(j)))
                ++j;
            const QTextCharFormat format = WordFormat(AText.mid(i, j - i));
            if (format.hasProperty(QTextFormat::ForegroundBrush)) setFormat(i, j - i, format);
            i = j;
            continue;
        }
        if (delimiters.contains(c) || c == u'\r' || c == u'\n') setFormat(i, 1, FDelimiter);
        ++i;
    }
}

QTextCharFormat TAdvFQFormulaMemoStyler::FormatAt(int ABlock, int APosition) const {
    const QTextDocument* doc = document();
    if (!doc) return QTextCharFormat();
    const QTextBlock block = doc->findBlockByNumber(ABlock);
    if (!block.isValid() || !block.layout()) return QTextCharFormat();
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (APosition >= range.start && APosition < range.start + range.length) return range.format;
    return QTextCharFormat();
}
