// Filter expressions of the data sets, such as "(LanguageNo = -1) or
// (LanguageNo = 3)", "not (V=Null)" or "PNValue > 15.90": a parser that binds
// the text to the stored fields of a data set, and the test of one row.
#pragma once

#include "base/rtl/DB.h"

#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

// Syntax: comparisons "a = b", "<>", "<", ">", "<=", ">=" of field names
// (written plainly or in brackets: [Field name]) and literals (numbers with a
// decimal point, texts in single quotes with the quote doubled, Null), "x IS
// [NOT] NULL", a Boolean field alone (true when it is true, so "Liquid" and
// "not Liquid"), products of numeric fields and numbers ("A * B > 0", null
// when a factor is null), joined by "and", "or", "not" and parentheses; keywords and
// field names ignore case. "= Null" and "<> Null" test for null; any other
// comparison with a null value is false. A text compared with a number,
// Boolean or date field is read as one ('true'/'false' for Booleans, the
// global date format for dates). Texts compare exactly, or ignoring case
// with foCaseInsensitive; "*" is an ordinary character. "Field like 'a%'"
// matches a text field against a pattern in which "%" stands for any run of
// characters and "_" for one; an operand may stand in parentheses:
// "(Field) like ('a%')".
class TExprParser {
public:
    // Binds to the stored fields of a table (a row holds their values in this
    // order). Raises EDatabaseError naming the expression for a syntax error,
    // an unknown field, or values that cannot be compared.
    TExprParser(const TFieldDefs& fields, const QString& text, TFilterOptions options = {});
    ~TExprParser();
    TExprParser(const TExprParser&) = delete;
    TExprParser& operator=(const TExprParser&) = delete;

    const QString& Text() const { return fText; }
    // Whether a row of stored values (in field order) satisfies the expression.
    bool Evaluate(const TDBRow& row) const;

    struct TNode;

private:
    QString fText;
    std::unique_ptr<TNode> fRoot;
};

namespace DBCommon {
// Any text as a filter literal: in single quotes, inner quotes doubled
// ("O'Brien" -> "'O''Brien'"), so that it is never read as part of the expression.
QString FilterLiteral(const QString& text);
// A number as the filter expressions read it: with a decimal point, whatever
// the number format of the program.
QString FilterNumber(Extended value);

// Field names with the values to set, in the order they are set.
using TFieldValues = std::vector<std::pair<const char*, QVariant>>;
// Sets the fields of the record being inserted or edited and posts it; a
// failure cancels the record and passes on.
void PostFields(TDataSet& DataSet, const TFieldValues& Fields);
} // namespace DBCommon
