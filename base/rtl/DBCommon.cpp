/*
 * Turns a filter text into a tree of conditions once, so that row after row can be tested without
 * reading the text again. The TExprParser constructor runs TParser, which cuts the text into
 * tokens with one token of lookahead and builds TNode objects by recursive descent, looking field
 * names up as positions and converting literals as it goes. Evaluate then walks the tree with
 * EvalNode, which reads row values by those positions, so a row must keep the field order the
 * parser was given. The DBCommon helpers write literals in the form the tokenizer reads, and post
 * a record with cancel on failure.
 */
#include "base/rtl/DBCommon.h"

#include "base/rtl/DateUtils.h"
#include "base/rtl/FloatFormat.h"

#include <QRegularExpression>

#include <cmath>

namespace DBCommon {

// The quote branch of TParser::Advance undoes this doubling. An empty text becomes two quotes,
// which are read back as an empty text and not as Null.
QString FilterLiteral(const QString& text) {
    QString doubled = text;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

// The tokenizer knows only the point as decimal mark, so the program's own number format must not
// be used here: with a decimal comma, "15,9" would stop the parser at the comma.
QString FilterNumber(Extended value) {
    return Rtl::FloatToStr(value, TFormatSettings::Invariant());
}

// The data set must already be inserting or editing, since neither is started here.
void PostFields(TDataSet& DataSet, const TFieldValues& Fields) {
    // Setting the values is inside the try as well as Post, so a value refused halfway does not
    // leave a half-filled record open.
    try {
        // Names are read as Latin-1, one character per byte, so a name with other characters in a
        // UTF-8 source would not come out as written.
        for (const auto& [name, value] : Fields)
            DataSet.FieldByName(QString::fromLatin1(name))->SetValue(value);
        DataSet.Post();
    } catch (...) {
        DataSet.Cancel();
        // Rethrows the exception that was caught, so the caller sees the reason for the failure
        // and not just a cancelled record.
        throw;
    }
}

} // namespace DBCommon

namespace {

enum TCompareOp : uint8_t { coEq, coNe, coLt, coGt, coLe, coGe, coLike };

enum TTokenKind : uint8_t {
    tkEnd,
    tkLParen,
    tkRParen,
    // One kind covers the six comparison signs and the word "like"; Op tells them apart.
    tkCompare,
    tkMinus,
    tkTimes,
    tkName,
    tkNumber,
    tkString,
    tkAnd,
    tkOr,
    tkNot,
    tkIs,
    tkNull,
};

struct TToken {
    TTokenKind Kind = tkEnd;
    QString Text;
    int Pos = 0; // 1-based
    TCompareOp Op = coEq;
    double Number = 0;
};

// The class a field or literal compares in.
enum TValueClass : uint8_t { vcText, vcNumber, vcBoolean, vcDate, vcNull };

// Types that are neither text, ftBoolean nor ftDate count as numbers. The class decides which
// literals Convert accepts and which operands may be multiplied.
TValueClass ClassOf(TFieldType type) {
    if (DB::IsTextType(type)) return vcText;
    if (type == ftBoolean) return vcBoolean;
    if (type == ftDate) return vcDate;
    return vcNumber;
}

} // namespace

// One condition of the tree; Kind decides which members count. And/or use both children, not uses
// Left alone, and the null test uses LeftField and Negate. The children are owned, so dropping the
// root frees the whole tree.
struct TExprParser::TNode {
    // The default matters: ParseComparison makes a constant by creating a new node and setting
    // ConstValue alone.
    enum TKind : uint8_t { nkAnd, nkOr, nkNot, nkCompare, nkIsNull, nkConst } Kind = nkConst;
    std::unique_ptr<TNode> Left;
    std::unique_ptr<TNode> Right;
    TCompareOp Op = coEq;
    // A position in the row. For each side of a comparison EvalNode looks at the factors first,
    // then at the field, then at the value.
    int LeftField = -1; // -1: LeftValue
    int RightField = -1;
    TDBValue LeftValue;
    TDBValue RightValue;
    bool CaseInsensitive = false;
    bool Negate = false;     // nkIsNull: IS NOT NULL
    bool ConstValue = false; // nkConst
    // Built once while parsing, so that a row only has to be matched and not have the pattern
    // compiled again.
    QRegularExpression Pattern; // coLike
    // A side that is a product of numeric fields and a factor: the fields
    // (none: the side is LeftField/LeftValue) and the factor.
    std::vector<int> LeftFactors, RightFactors;
    // Read only when the factor list of the same side is not empty.
    double LeftScale = 1, RightScale = 1;
};

namespace {

using TNode = TExprParser::TNode;

// The product of numeric fields of a row times Scale; null when one is null.
TDBValue Product(const std::vector<int>& Fields, double Scale, const TDBRow& row) {
    // Starting from the factor, "A * 2 * B" has fields A and B and Scale 2; a row with 3 and 4
    // gives 2 * 3 * 4 = 24. A value that is neither int32_t nor double, null included, makes the
    // whole product null.
    double product = Scale;
    for (const int field : Fields) {
        const TDBValue& v = row[size_t(field)];
        if (const auto* i = std::get_if<int32_t>(&v))
            product *= *i;
        else if (const auto* d = std::get_if<double>(&v))
            product *= *d;
        else
            return {};
    }
    return product;
}

// Conditions are plainly true or false, with no third "unknown" state. The row must hold a value
// for each position stored in the tree, because the positions are not checked here.
bool EvalNode(const TNode& n, const TDBRow& row) {
    switch (n.Kind) {
    case TNode::nkAnd:
        return EvalNode(*n.Left, row) && EvalNode(*n.Right, row);
    case TNode::nkOr:
        return EvalNode(*n.Left, row) || EvalNode(*n.Right, row);
    case TNode::nkNot:
        return !EvalNode(*n.Left, row);
    case TNode::nkIsNull:
        // Index 0 of the variant is the null state. The "!=" flips the answer for IS NOT NULL: a
        // null value gives true != true, which is false.
        return (row[size_t(n.LeftField)].index() == 0) != n.Negate;
    case TNode::nkConst:
        return n.ConstValue;
    case TNode::nkCompare:
        break;
    }
    // These live outside the choices below so that a and b can refer to them, or straight to the
    // row or node, without copying texts.
    TDBValue leftProduct, rightProduct;
    if (!n.LeftFactors.empty()) leftProduct = Product(n.LeftFactors, n.LeftScale, row);
    if (!n.RightFactors.empty()) rightProduct = Product(n.RightFactors, n.RightScale, row);
    const TDBValue& a = !n.LeftFactors.empty() ? leftProduct
                        : n.LeftField >= 0     ? row[size_t(n.LeftField)]
                                               : n.LeftValue;
    const TDBValue& b = !n.RightFactors.empty() ? rightProduct
                        : n.RightField >= 0     ? row[size_t(n.RightField)]
                                                : n.RightValue;
    // Null on either side makes the comparison false, "<>" included. With A null, "A <> 1" is
    // therefore false, while "not (A = 1)" is true, because not simply turns the false result
    // round.
    if (a.index() == 0 || b.index() == 0) return false;
    if (n.Op == coLike) {
        const QString* text = std::get_if<QString>(&a);
        return text && n.Pattern.match(*text).hasMatch();
    }
    // The operators below look only at the sign of the result: negative when a comes first, zero
    // when equal, positive when a comes after.
    const int c = DB::CompareValues(a, b, n.CaseInsensitive);
    switch (n.Op) {
    case coEq:
        return c == 0;
    case coNe:
        return c != 0;
    case coLt:
        return c < 0;
    case coGt:
        return c > 0;
    case coLe:
        return c <= 0;
    case coGe:
        return c >= 0;
    case coLike:
        break;
    }
    return false;
}

// A "like" pattern: "%" stands for any run of characters, "_" for one.
QRegularExpression LikePattern(const QString& Pattern, bool CaseInsensitive) {
    // The two anchors make the pattern cover the whole text: "a%" becomes \Aa.*\z, so "abc"
    // matches and "cab" does not.
    QString expression = QStringLiteral("\\A");
    for (const QChar c : Pattern) {
        if (c == u'%')
            expression += QStringLiteral(".*");
        else if (c == u'_')
            expression += u'.';
        else
            expression += QRegularExpression::escape(QString(c));
    }
    expression += QStringLiteral("\\z");
    // Lets "%" and "_" match line breaks too, as memo-like texts may hold several lines.
    QRegularExpression::PatternOptions options = QRegularExpression::DotMatchesEverythingOption;
    if (CaseInsensitive) options |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(expression, options);
}

// One side of a comparison.
struct TOperand {
    // Stays -1 for both a literal and a product; Factors tells those two apart.
    int Field = -1;
    // The spelling of the field definitions, used in error messages.
    QString FieldName;
    TValueClass Class = vcNull;
    TDBValue Value;  // a literal: QString, double or null
    QString Literal; // as written
    int Pos = 0;
    // A product "a * b * ...": its numeric fields and literal factor (Class
    // vcNumber, Field -1).
    std::vector<int> Factors;
    double Scale = 1;
};

// Recursive descent, loosest operator first: ParseOr calls ParseAnd, which calls ParseNot, which
// calls ParseComparison. Each method starts with its first token already in fToken and leaves the
// token after its own part there. Errors are thrown, which drops the partly built tree.
class TParser {
public:
    TParser(const TFieldDefs& fields, const QString& text, TFilterOptions options)
        : fFields(fields), fText(text), fCaseInsensitive(options.Contains(foCaseInsensitive)) {
        // Loads the first token, which Parse and the methods below it expect to find. A text that
        // starts with an unreadable character therefore fails here already.
        Advance();
    }

    std::unique_ptr<TNode> Parse() {
        if (fToken.Kind == tkEnd) Fail(QStringLiteral("the expression is empty"));
        auto node = ParseOr();
        // Without this test a leftover would be ignored without notice: "A = 1)" would pass as "A
        // = 1".
        if (fToken.Kind != tkEnd) SyntaxError(QStringLiteral("end of the expression"));
        return node;
    }

private:
    [[noreturn]] void Fail(const QString& what) const {
        // Both parts go into one arg call on purpose. In two calls, a "%2" inside the filter text,
        // easily written in a like pattern, would be taken for a place marker.
        throw EDatabaseError(QStringLiteral("Filter expression \"%1\": %2").arg(fText, what));
    }

    [[noreturn]] void SyntaxError(const QString& expected) const {
        const QString found = fToken.Kind == tkEnd ? QStringLiteral("the end")
                                                   : QStringLiteral("'%1'").arg(fToken.Text);
        Fail(QStringLiteral("syntax error at position %1: %2 expected, %3 found")
                 .arg(fToken.Pos)
                 .arg(expected, found));
    }

    void Advance() {
        const int n = int(fText.size());
        while (fPos < n && fText[fPos].isSpace())
            ++fPos;
        // A fresh token clears the Op and Number of the previous one.
        fToken = TToken();
        fToken.Pos = fPos + 1;
        // The kind stays tkEnd, and so it does on further calls; Pos is then one past the last
        // character, which is where an error at the end is reported.
        if (fPos >= n) return;
        const QChar c = fText[fPos];
        const int start = fPos;
        auto take = [&](TTokenKind kind, int length) {
            fToken.Kind = kind;
            fToken.Text = fText.mid(start, length);
            fPos += length;
        };
        // Past the end this gives a null character, which equals none of the characters tested
        // for.
        auto peek = [&](int offset) { return fPos + offset < n ? fText[fPos + offset] : QChar(); };
        if (c == u'(') return take(tkLParen, 1);
        if (c == u')') return take(tkRParen, 1);
        if (c == u'-') return take(tkMinus, 1);
        if (c == u'*') return take(tkTimes, 1);
        if (c == u'=') {
            fToken.Op = coEq;
            return take(tkCompare, 1);
        }
        if (c == u'<') {
            // The two-character signs are tried first; otherwise "<>" would be read as "<"
            // followed by a stray ">".
            if (peek(1) == u'>') {
                fToken.Op = coNe;
                return take(tkCompare, 2);
            }
            if (peek(1) == u'=') {
                fToken.Op = coLe;
                return take(tkCompare, 2);
            }
            fToken.Op = coLt;
            return take(tkCompare, 1);
        }
        if (c == u'>') {
            if (peek(1) == u'=') {
                fToken.Op = coGe;
                return take(tkCompare, 2);
            }
            fToken.Op = coGt;
            return take(tkCompare, 1);
        }
        if (c == u'\'') {
            QString value;
            int i = fPos + 1;
            for (;;) {
                if (i >= n) {
                    fToken.Text = fText.mid(start);
                    Fail(QStringLiteral("the text starting at position %1 has no closing quote")
                             .arg(start + 1));
                }
                if (fText[i] == u'\'') {
                    // Two quotes in a row stand for one inside the text, and the scan goes on:
                    // 'O''Brien' yields O'Brien. A single quote ends it.
                    if (i + 1 < n && fText[i + 1] == u'\'') {
                        value += u'\'';
                        i += 2;
                        continue;
                    }
                    break;
                }
                value += fText[i++];
            }
            take(tkString, i + 1 - start);
            // Replaces the raw piece stored by take, so that the token holds the text without its
            // outer quotes and with inner quotes single.
            fToken.Text = value;
            return;
        }
        // A name in brackets skips the keyword table below, so a field called "Null" or "Order No"
        // can be reached as [Null] or [Order No].
        if (c == u'[') {
            const int close = int(fText.indexOf(u']', fPos + 1));
            if (close < 0)
                Fail(QStringLiteral("the field name starting at position %1 has no closing bracket")
                         .arg(start + 1));
            take(tkName, close + 1 - start);
            fToken.Text = fText.mid(start + 1, close - start - 1).trimmed();
            return;
        }
        if (c.isDigit() || (c == u'.' && peek(1).isDigit())) {
            int i = fPos;
            while (i < n && fText[i].isDigit())
                ++i;
            if (i < n && fText[i] == u'.') {
                ++i;
                while (i < n && fText[i].isDigit())
                    ++i;
            }
            if (i < n && (fText[i] == u'e' || fText[i] == u'E')) {
                int j = i + 1;
                if (j < n && (fText[j] == u'+' || fText[j] == u'-')) ++j;
                // The exponent is taken only when a digit follows: "1e5" is read whole, while in
                // "1e" the number stops before the "e" and the test below rejects it.
                if (j < n && fText[j].isDigit()) {
                    while (j < n && fText[j].isDigit())
                        ++j;
                    i = j;
                }
            }
            take(tkNumber, i - start);
            bool ok = false;
            fToken.Number = fToken.Text.toDouble(&ok);
            // Catches a number that runs into a name, such as "12abc", which would otherwise split
            // into two tokens and give a less clear error.
            if (!ok || (fPos < n && (fText[fPos].isLetter() || fText[fPos] == u'_')))
                Fail(QStringLiteral("'%1' at position %2 is not a number")
                         .arg(fToken.Text)
                         .arg(start + 1));
            return;
        }
        if (c.isLetter() || c == u'_') {
            int i = fPos;
            while (i < n && (fText[i].isLetterOrNumber() || fText[i] == u'_'))
                ++i;
            // Read as a name first; the table then changes the kind when the whole word matches.
            // "Order" stays a name although it begins with "or".
            take(tkName, i - start);
            static const struct {
                const char16_t* Word;
                TTokenKind Kind;
            } keywords[] = {
                {u"and", tkAnd}, {u"or", tkOr}, {u"not", tkNot}, {u"is", tkIs}, {u"null", tkNull},
                {u"like", tkCompare}};
            for (const auto& k : keywords)
                if (fToken.Text.compare(QStringView(k.Word), Qt::CaseInsensitive) == 0)
                    fToken.Kind = k.Kind;
            if (fToken.Kind == tkCompare) fToken.Op = coLike;
            return;
        }
        fToken.Text = c;
        Fail(QStringLiteral("unexpected character '%1' at position %2").arg(c).arg(start + 1));
    }

    std::unique_ptr<TNode> Join(TNode::TKind kind, std::unique_ptr<TNode> left,
                                std::unique_ptr<TNode> right) {
        auto node = std::make_unique<TNode>();
        node->Kind = kind;
        node->Left = std::move(left);
        node->Right = std::move(right);
        return node;
    }

    std::unique_ptr<TNode> ParseOr() {
        auto node = ParseAnd();
        // The loop groups from the left. As ParseAnd gathers its own chain first, "A = 1 or B = 2
        // and C = 3" means "A = 1 or (B = 2 and C = 3)".
        while (fToken.Kind == tkOr) {
            Advance();
            node = Join(TNode::nkOr, std::move(node), ParseAnd());
        }
        return node;
    }

    std::unique_ptr<TNode> ParseAnd() {
        auto node = ParseNot();
        while (fToken.Kind == tkAnd) {
            Advance();
            node = Join(TNode::nkAnd, std::move(node), ParseNot());
        }
        return node;
    }

    std::unique_ptr<TNode> ParseNot() {
        if (fToken.Kind == tkNot) {
            Advance();
            // Calls itself, so "not not A" works, and takes just the next condition: "not A = 1
            // and B = 2" means "(not A = 1) and B = 2".
            return Join(TNode::nkNot, ParseNot(), nullptr);
        }
        // A parenthesis can open a group of conditions or wrap one operand. The lookahead decides,
        // because a group must hold full conditions and would fail on "(Name) = 'x'".
        if (fToken.Kind == tkLParen && !IsBracketedOperand()) {
            Advance();
            auto node = ParseOr();
            if (fToken.Kind != tkRParen) SyntaxError(QStringLiteral("')'"));
            Advance();
            return node;
        }
        return ParseComparison();
    }

    // "(" operand ")" before a comparison operator, as in "(Name) like ('a%')".
    bool IsBracketedOperand() {
        const int savedPos = fPos;
        const TToken savedToken = fToken;
        Advance();
        if (fToken.Kind == tkMinus) Advance();
        bool operand = fToken.Kind == tkName || fToken.Kind == tkNumber ||
                       fToken.Kind == tkString || fToken.Kind == tkNull;
        if (operand) {
            Advance();
            operand = fToken.Kind == tkRParen;
            if (operand) {
                Advance();
                operand = fToken.Kind == tkCompare || fToken.Kind == tkIs;
            }
        }
        fPos = savedPos;
        fToken = savedToken;
        return operand;
    }

    // A primary operand, or a product of numeric ones joined by "*".
    TOperand ParseOperand() {
        TOperand first = ParsePrimary();
        if (fToken.Kind != tkTimes) return first;
        // Field stays -1, which keeps ParseComparison from taking the product for a single field.
        TOperand product;
        product.Pos = first.Pos;
        product.Class = vcNumber;
        product.Literal = first.Literal;
        const auto take = [&](const TOperand& factor) {
            if (factor.Class != vcNumber)
                Fail(QStringLiteral("%1 at position %2 is not a number to multiply")
                         .arg(factor.Literal)
                         .arg(factor.Pos));
            // A bracketed product is merged into this one: for "A * (B * 2)" the fields become A,
            // B and the factor 2.
            if (!factor.Factors.empty()) {
                product.Factors.insert(product.Factors.end(), factor.Factors.begin(),
                                       factor.Factors.end());
                product.Scale *= factor.Scale;
            } else if (factor.Field >= 0) {
                product.Factors.push_back(factor.Field);
            } else {
                product.Scale *= std::get<double>(factor.Value);
            }
        };
        take(first);
        while (fToken.Kind == tkTimes) {
            Advance();
            const TOperand factor = ParsePrimary();
            product.Literal += QStringLiteral(" * ") + factor.Literal;
            take(factor);
        }
        // With literals alone the product is an ordinary number: "2 * 3" leaves no fields and
        // Value 6, so "A > 2 * 3" is handled like "A > 6".
        if (product.Factors.empty()) product.Value = product.Scale;
        return product;
    }

    TOperand ParsePrimary() {
        if (fToken.Kind == tkLParen) {
            Advance();
            TOperand inner = ParseOperand();
            if (fToken.Kind != tkRParen) SyntaxError(QStringLiteral("')'"));
            Advance();
            return inner;
        }
        TOperand o;
        o.Pos = fToken.Pos;
        o.Literal = fToken.Text;
        switch (fToken.Kind) {
        case tkName: {
            const int index = fFields.IndexOf(fToken.Text);
            if (index < 0) Fail(QStringLiteral("unknown field '%1'").arg(fToken.Text));
            // The position is kept, not the name, so rows are read without a name lookup.
            o.Field = index;
            o.FieldName = fFields[index].Name;
            o.Class = ClassOf(fFields[index].DataType);
            break;
        }
        case tkNumber:
            o.Class = vcNumber;
            o.Value = fToken.Number;
            break;
        case tkMinus:
            Advance();
            // The minus sign belongs to a number literal; "-A" with a field is a syntax error.
            if (fToken.Kind != tkNumber) SyntaxError(QStringLiteral("a number"));
            o.Class = vcNumber;
            o.Value = -fToken.Number;
            o.Literal = u'-' + fToken.Text;
            break;
        case tkString:
            o.Class = vcText;
            o.Value = fToken.Text;
            // Quoted again for error messages, since the token no longer has its quotes.
            o.Literal = DBCommon::FilterLiteral(fToken.Text);
            break;
        case tkNull:
            o.Class = vcNull;
            break;
        default:
            SyntaxError(QStringLiteral("a field name or a value"));
        }
        // Steps over the last token of the operand, which after a minus sign is the number.
        Advance();
        return o;
    }

    // The literal as a value of the field's class.
    TDBValue Convert(const TOperand& literal, const TOperand& field) const {
        auto mismatch = [&]() {
            Fail(QStringLiteral("%1 cannot be compared with field '%2'")
                     .arg(literal.Literal, field.FieldName));
        };
        if (field.Class == vcText) {
            if (literal.Class != vcText) mismatch();
            return literal.Value;
        }
        if (literal.Class == vcNumber) {
            const double x = std::get<double>(literal.Value);
            // Any number but zero means true, so both 1 and -1 match a true field.
            if (field.Class == vcBoolean) return x != 0;
            return x;
        }
        const QString s = std::get<QString>(literal.Value).trimmed();
        switch (field.Class) {
        case vcNumber: {
            double x = 0;
            // The program's number format is tried first and the decimal point second, so with a
            // decimal comma '15,90' gives 15.9.
            if (Rtl::TryStrToFloat(s, x, Rtl::FormatSettings()) ||
                Rtl::TryStrToFloat(s, x, TFormatSettings::Invariant()))
                return x;
            break;
        }
        case vcBoolean:
            if (s.compare(u"true", Qt::CaseInsensitive) == 0) return true;
            if (s.compare(u"false", Qt::CaseInsensitive) == 0) return false;
            break;
        case vcDate: {
            TDateTime d = 0;
            // trunc drops a time of day, leaving a whole number of days to compare with the field.
            if (Rtl::TryStrToDate(s, d, Rtl::FormatSettings())) return std::trunc(d);
            break;
        }
        default:
            break;
        }
        mismatch();
        // Not reached, as mismatch throws; it only gives each path a return value.
        return {};
    }

    std::unique_ptr<TNode> ParseComparison() {
        TOperand a = ParseOperand();
        auto node = std::make_unique<TNode>();
        // A Boolean field alone is the condition that it is true.
        if (a.Field >= 0 && a.Class == vcBoolean && fToken.Kind != tkCompare &&
            fToken.Kind != tkIs) {
            // Stored as "field = true". A null field makes that comparison false, so "Liquid"
            // rejects the row and "not Liquid" accepts it.
            node->Kind = TNode::nkCompare;
            node->Op = coEq;
            node->LeftField = a.Field;
            node->RightValue = true;
            return node;
        }
        if (fToken.Kind == tkIs) {
            Advance();
            bool negate = false;
            if (fToken.Kind == tkNot) {
                negate = true;
                Advance();
            }
            if (fToken.Kind != tkNull) SyntaxError(QStringLiteral("NULL"));
            Advance();
            if (a.Field >= 0) {
                node->Kind = TNode::nkIsNull;
                node->LeftField = a.Field;
                node->Negate = negate;
            } else {
                node->Kind = TNode::nkConst;
                // A literal gives the same answer for each row: "Null is null" is true and "5 is
                // null" is false.
                node->ConstValue = (a.Class == vcNull) != negate;
            }
            return node;
        }
        if (fToken.Kind != tkCompare) SyntaxError(QStringLiteral("a comparison operator"));
        const TCompareOp op = fToken.Op;
        Advance();
        TOperand b = ParseOperand();
        // Must come before the general comparison, where a null side is false: "V = Null" is
        // turned into a null test instead.
        if (a.Class == vcNull || b.Class == vcNull) {
            if (op != coEq && op != coNe)
                Fail(QStringLiteral("Null can only be compared with = or <>"));
            const TOperand& other = a.Class == vcNull ? b : a;
            if (other.Field >= 0) {
                node->Kind = TNode::nkIsNull;
                node->LeftField = other.Field;
                node->Negate = op == coNe;
            } else {
                node->Kind = TNode::nkConst;
                // For "5 <> Null" both brackets are false, and false == false gives true; "Null =
                // Null" is true as well.
                node->ConstValue = (other.Class == vcNull) == (op == coEq);
            }
            return node;
        }
        node->Kind = TNode::nkCompare;
        node->Op = op;
        node->CaseInsensitive = fCaseInsensitive;
        if (op == coLike) {
            if (a.Field < 0 || a.Class != vcText || b.Field >= 0 || b.Class != vcText)
                Fail(QStringLiteral("like compares a text field with a text"));
            node->LeftField = a.Field;
            // Matching uses Pattern, but the value is still needed: EvalNode returns false for a
            // null right side before it gets to the pattern.
            node->RightValue = b.Value;
            node->Pattern = LikePattern(std::get<QString>(b.Value), fCaseInsensitive);
            return node;
        }
        if (!a.Factors.empty() || !b.Factors.empty()) {
            // Texts are not converted next to a product: "A * B > '5'" raises an error, although
            // "A > '5'" is read as a number.
            if (a.Class != vcNumber || b.Class != vcNumber)
                Fail(QStringLiteral("%1 cannot be compared with %2").arg(a.Literal, b.Literal));
            node->LeftFactors = a.Factors;
            node->LeftScale = a.Scale;
            node->RightFactors = b.Factors;
            node->RightScale = b.Scale;
            if (a.Factors.empty()) {
                node->LeftField = a.Field;
                node->LeftValue = a.Value;
            }
            if (b.Factors.empty()) {
                node->RightField = b.Field;
                node->RightValue = b.Value;
            }
            return node;
        }
        if (a.Field >= 0 && b.Field >= 0) {
            // Text goes only with text; numbers, Booleans and dates may be compared with one
            // another.
            if ((a.Class == vcText) != (b.Class == vcText))
                Fail(QStringLiteral("fields '%1' and '%2' cannot be compared")
                         .arg(a.FieldName, b.FieldName));
            node->LeftField = a.Field;
            node->RightField = b.Field;
        } else if (a.Field >= 0) {
            node->LeftField = a.Field;
            // The literal takes the field's class now, so errors show up when the filter is set
            // and not at the first row.
            node->RightValue = Convert(b, a);
        } else if (b.Field >= 0) {
            node->LeftValue = Convert(a, b);
            node->RightField = b.Field;
        } else {
            if (a.Class != b.Class)
                Fail(QStringLiteral("%1 cannot be compared with %2").arg(a.Literal, b.Literal));
            node->LeftValue = a.Value;
            node->RightValue = b.Value;
            // Neither side is a field, so the empty row is not read. The result is the same for
            // each row and is kept as a constant node.
            const bool value = EvalNode(*node, {});
            node = std::make_unique<TNode>();
            node->ConstValue = value;
        }
        return node;
    }

    const TFieldDefs& fFields;
    // The definitions and the text are referred to, not copied, so both must outlive the parser.
    // The finished tree holds neither.
    const QString& fText;
    bool fCaseInsensitive;
    int fPos = 0;
    TToken fToken;
};

} // namespace

TExprParser::TExprParser(const TFieldDefs& fields, const QString& text, TFilterOptions options)
    : fText(text) {
    // The parser gets the member fText, which is set before this body runs. It lasts just for this
    // statement, and an error in it means no TExprParser comes into being.
    fRoot = TParser(fields, fText, options).Parse();
}

// Defined here because TNode is incomplete in the header, and unique_ptr needs the full type to
// delete the tree.
TExprParser::~TExprParser() = default;

bool TExprParser::Evaluate(const TDBRow& row) const {
    // fRoot is never null here, as Parse either returns a tree or throws out of the constructor.
    return EvalNode(*fRoot, row);
}
