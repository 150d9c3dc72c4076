/*
 * Works out the inner geometry of framed text blocks and keeps an owned, ordered list of note and
 * comment blocks that callers read in sequence. A block takes its font from the print options in
 * SetOptions and its frame from them in SetKind, so both list functions that build a block call
 * them in that order. The list filters by kind and print position, counting from 0 within the
 * filtered blocks. One cursor per kind and position is shared by CurrentItem, CurrentMissing,
 * IncCurrentPos and GetNextItem until ResetCurPos sets them all to 0.
 */
#include "core/print/Fluvon.Print.TextBlock.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"

#include <algorithm>

namespace {

// Signed overflow is undefined in C++, so the builtin detects it and the caller gets an exception
// instead of a wrapped coordinate.
int32_t Sum(int32_t A, int32_t B) {
    int32_t result = 0;
    if (__builtin_add_overflow(A, B, &result)) throw EIntOverflow();
    return result;
}

// Pos is a plain number while Poss is a set of bits: position 2, for example, is tested as bit 4.
bool Holds(TNormPrintOptions::TPrintPoss Poss, TEPrintPos Pos) {
    return Poss.testFlag(TNormPrintOptions::TPrintPosBit(1 << Pos));
}

// The lines of a text, split at CR LF, CR or LF; none for an empty text.
QStringList SplitLines(QString Text) {
    // Splitting an empty string would give one empty line, so the empty text is answered here.
    if (Text.isEmpty()) return {};
    // CR LF must be reduced first; otherwise its CR would become a second line break and "a\r\nb"
    // would give three lines instead of two.
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return Text.split(u'\n');
}

} // namespace

// ---- TTextBlock ----

TTextBlock::TTextBlock() = default;

TTextBlock::~TTextBlock() = default;

int32_t TTextBlock::Right() const {
    return Sum(Left, Width);
}

int32_t TTextBlock::InnerLeft() const {
    return WantFrame ? Sum(Left, 3000) : Left;
}

int32_t TTextBlock::InnerTop() const {
    return WantFrame ? Sum(Top, 3000) : Top;
}

// The frame takes 3000 units on both sides: with Left 10000 and Width 50000 the inner area runs
// from 13000 over 44000 to 57000. A framed block narrower than 6000 gets a negative inner width.
int32_t TTextBlock::InnerWidth() const {
    return WantFrame ? Sum(Width, -6000) : Width;
}

int32_t TTextBlock::InnerRight() const {
    return Sum(InnerLeft(), InnerWidth());
}

// ---- TExtraInfo ----

void TExtraInfo::SetKind(TEExtraInfoKind Value) {
    FKind = Value;
    if (FOptions && Value == eikNote) {
        WantFrame = FOptions->WantNoteFrame();
        FrameColor = FOptions->NoteFrameColor();
        FrameFillColor = FOptions->NoteFrameFillColor();
    } else if (FOptions && Value == eikComment) {
        WantFrame = FOptions->WantCommentFrame();
        FrameColor = FOptions->CommentFrameColor();
        FrameFillColor = FOptions->CommentFrameFillColor();
    } else {
        // Without options, or for a kind other than note and comment, the block gets no frame,
        // whatever it had before.
        WantFrame = false;
        FrameColor = GraphicProc::clWhite;
        FrameFillColor = GraphicProc::clWhite;
    }
}

void TExtraInfo::SetOptions(TNormPrintOptions* Value) {
    FOptions = Value;
    // Clearing the options leaves the font as it was.
    if (!Value) return;
    Font = Value->FontLongCaption();
    Font.setBold(false);
    Font.setUnderline(false);
    Font.setStrikeOut(false);
    Font.setItalic(true);
}

// The lines are joined without a separator, so two blocks whose text differs only in where the
// lines break compare equal. IndexOf by text compares line by line instead.
bool TExtraInfo::CompareWith(const TExtraInfo& AItem) const {
    return FKind == AItem.FKind && HeadLine == AItem.HeadLine &&
           Text.join(QString()) == AItem.Text.join(QString());
}

QString TExtraInfo::KindAsString(TEExtraInfoKind AKind) {
    switch (AKind) {
    case eikNote:
        return Rtl::Translate(QStringLiteral("Notizen"));
    case eikComment:
        return Rtl::Translate(QStringLiteral("Kommentare"));
    }
    return QString();
}

QString TExtraInfo::CategoryHeader(bool WantContinue) const {
    QString result = KindAsString(FKind);
    if (WantContinue)
        result += QStringLiteral(" - ") + Rtl::Translate(QStringLiteral("Fortsetzung"));
    return result + u':';
}

// ---- TExtraInfoList ----

TExtraInfoList::TExtraInfoList() = default;

TExtraInfoList::~TExtraInfoList() = default;

TExtraInfo* TExtraInfoList::Items(int32_t AIndex) const {
    return AIndex >= 0 && AIndex < Count() ? FItems[std::size_t(AIndex)].get() : nullptr;
}

void TExtraInfoList::SetOptions(TNormPrintOptions* Value) {
    FOptions = Value;
    for (const auto& item : FItems)
        item->SetOptions(Value);
}

TExtraInfo* TExtraInfoList::Add(const QString& AHeadLine, const QString& AText,
                                TEExtraInfoKind AKind, TNormPrintOptions::TPrintPoss Poss) {
    auto item = std::make_unique<TExtraInfo>();
    // The options have to be in place before SetKind, which reads the frame from them.
    item->SetOptions(FOptions);
    item->SetKind(AKind);
    item->PrintPos = Poss;
    item->HeadLine = AHeadLine;
    item->Text = SplitLines(AText);
    return Add(item.release());
}

TExtraInfo* TExtraInfoList::Add(TEExtraInfoKind AKind) {
    auto item = std::make_unique<TExtraInfo>();
    item->SetOptions(FOptions);
    item->SetKind(AKind);
    return Add(item.release());
}

// From here on the list deletes the block. Its options, kind and font are left as the caller set
// them.
TExtraInfo* TExtraInfoList::Add(TExtraInfo* AItem) {
    if (!AItem) return nullptr;
    FItems.emplace_back(AItem);
    return AItem;
}

void TExtraInfoList::Delete(TExtraInfo* AItem) {
    Delete(IndexOf(AItem));
}

void TExtraInfoList::Delete(int32_t AIndex) {
    // An index outside the list is ignored, which also covers the -1 that IndexOf gives for an
    // unknown block. Erasing destroys the block, so pointers to it become invalid.
    if (AIndex >= 0 && AIndex < Count()) FItems.erase(FItems.begin() + AIndex);
}

void TExtraInfoList::Clear() {
    FItems.clear();
}

int32_t TExtraInfoList::IndexOf(const TExtraInfo* AItem) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (FItems[std::size_t(i)].get() == AItem) return i;
    return -1;
}

// The text is split just as Add splits it, so a block added with CR LF is also found by the same
// text with LF.
int32_t TExtraInfoList::IndexOf(const QString& AHeadLine, const QString& AText,
                                TEExtraInfoKind AKind) const {
    const QStringList lines = SplitLines(AText);
    for (int32_t i = 0; i < Count(); ++i) {
        const TExtraInfo& item = *FItems[std::size_t(i)];
        if (item.Kind() == AKind && item.HeadLine == AHeadLine && item.Text == lines) return i;
    }
    return -1;
}

int32_t TExtraInfoList::IndexOfHeadline(const QString& AHeadLine) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (FItems[std::size_t(i)]->HeadLine == AHeadLine) return i;
    return -1;
}

// Blocks of other kinds do not count: in the order note, comment, note, the last block has place
// 1.
int32_t TExtraInfoList::KindIndexOf(TEExtraInfoKind AKind, const TExtraInfo* AItem) const {
    int32_t index = 0;
    for (const auto& item : FItems) {
        if (item->Kind() != AKind) continue;
        if (item.get() == AItem) return index;
        ++index;
    }
    return -1;
}

int32_t TExtraInfoList::GetKindCount(TEExtraInfoKind AKind, TEPrintPos APrintPos) const {
    return int32_t(std::count_if(FItems.begin(), FItems.end(), [&](const auto& item) {
        return item->Kind() == AKind && Holds(item->PrintPos, APrintPos);
    }));
}

TExtraInfo* TExtraInfoList::GetKindItems(TEExtraInfoKind AKind, TEPrintPos APrintPos,
                                         int32_t AIndex) const {
    // AIndex drops by one for each matching block because && reaches the decrement only after both
    // filters hold. With AIndex 1 the first match leaves 0 and the second is returned.
    if (AIndex < 0) return nullptr;
    for (const auto& item : FItems)
        if (item->Kind() == AKind && Holds(item->PrintPos, APrintPos) && AIndex-- == 0)
            return item.get();
    return nullptr;
}

// Both indices are capped at the last row and column, so a larger value shares the last cursor
// instead of reaching past the array.
int32_t& TExtraInfoList::Pos(TEExtraInfoKind AKind, TEPrintPos APrintPos) {
    return FCurPos[std::min<int>(AKind, eikComment)][std::min<int>(APrintPos, ppMask)];
}

int32_t TExtraInfoList::CurrentPos(TEExtraInfoKind AKind, TEPrintPos APrintPos) const {
    return const_cast<TExtraInfoList*>(this)->Pos(AKind, APrintPos);
}

TExtraInfo* TExtraInfoList::CurrentItem(TEExtraInfoKind AKind, TEPrintPos APrintPos) const {
    return GetKindItems(AKind, APrintPos, CurrentPos(AKind, APrintPos));
}

// Falls below 0 once the cursor has moved past the last matching block.
int32_t TExtraInfoList::CurrentMissing(TEExtraInfoKind AKind, TEPrintPos APrintPos) const {
    return GetKindCount(AKind, APrintPos) - CurrentPos(AKind, APrintPos);
}

void TExtraInfoList::IncCurrentPos(TEExtraInfoKind AKind, TEPrintPos APrintPos) {
    ++Pos(AKind, APrintPos);
}

TExtraInfo* TExtraInfoList::GetNextItem(TEExtraInfoKind AKind, TEPrintPos APrintPos) {
    int32_t& pos = Pos(AKind, APrintPos);
    // The limit is the count of all blocks, not of the matching ones. With three blocks of which
    // two match, the calls give the first, the second, then nullptr while the cursor goes to 3,
    // and nullptr from then on without moving.
    if (pos >= Count()) return nullptr;
    TExtraInfo* result = GetKindItems(AKind, APrintPos, pos);
    ++pos;
    return result;
}

// Needed before the same blocks are read a second time, since the cursors otherwise stay where the
// last reading ended.
void TExtraInfoList::ResetCurPos() {
    for (auto& kind : FCurPos)
        for (int32_t& pos : kind)
            pos = 0;
}
