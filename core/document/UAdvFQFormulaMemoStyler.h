// Syntax colouring of formula texts: the formula functions, math functions,
// connectors and parameter properties as whole words, comments, numbers,
// quoted texts and delimiters, and the parameter hints offered while typing.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <vector>

class QTextDocument;

// The colouring of one group of words, matched as whole words ignoring case.
struct TFQFormulaWordGroup {
    QString Description;
    QColor Color;
    bool Bold = false;
    QStringList Words;
};

class TAdvFQFormulaMemoStyler : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit TAdvFQFormulaMemoStyler(QTextDocument* ADocument = nullptr);

    static QString Version() { return QStringLiteral("1.0"); }
    static QString StylerName() { return QStringLiteral("FQFormula"); }
    static QString Description() { return QStringLiteral("FQFormula"); }
    static QString Filter() { return QStringLiteral("FLUVON Formula (*.fqform)|*.fqform"); }
    static QString DefaultExtension() { return QStringLiteral(".fqform"); }
    static QString Extensions() { return QStringLiteral("fqform"); }
    // The characters shown as delimiters (the blank included).
    static QString Delimiters() { return QStringLiteral(" ,;:.(){}[]=+-*/^&%<>#"); }
    // The call patterns shown while a function's arguments are typed.
    static const QStringList& Hints();
    // The hint whose function name is AName (letter case ignored); empty for none.
    static QString HintOf(const QString& AName);
    const std::vector<TFQFormulaWordGroup>& WordGroups() const { return FGroups; }

    // The format given to the character at APosition (0-based) of the
    // document's block ABlock.
    QTextCharFormat FormatAt(int ABlock, int APosition) const;

protected:
    void highlightBlock(const QString& AText) override;

private:
    enum TBlockState { bsNormal = 0, bsInBlockComment = 1 };
    QTextCharFormat WordFormat(const QString& AWord) const;

    std::vector<TFQFormulaWordGroup> FGroups;
    QTextCharFormat FComment;
    QTextCharFormat FNumber;
    QTextCharFormat FQuote;
    QTextCharFormat FDelimiter;
};
