// Results that a module writes in one go.
#pragma once

// Within a document that holds documents, or is held by one, a value change
// calculates a module whose calculation runs further out at once, nested;
// inside the scope each such module is noted instead and calculates once,
// nested, when the outermost scope ends (not when it is left by an
// exception, whose course is kept). Everything else goes on as without the
// scope.
class TResultBracket {
public:
    TResultBracket();
    ~TResultBracket() noexcept(false);
    TResultBracket(const TResultBracket&) = delete;
    TResultBracket& operator=(const TResultBracket&) = delete;

private:
    int fUncaught;
};
