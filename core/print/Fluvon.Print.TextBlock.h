// Notes and comments of parameters as framed text blocks: the block model,
// the note or comment block with where it may be printed, and the list of
// pending blocks with one read position per kind and print position, which
// the page composer advances as it places them.
#pragma once

#include "base/forms/GraphicProc.h"
#include "core/print/Fluvon.Print.Decl.h"
#include "core/print/NormPrintOptions.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// A rectangle of text in page units (micrometres). A framed block keeps
// 3000 units inside its frame on every side; sums beyond the integer range
// raise EIntOverflow.
class TTextBlock {
public:
    TTextBlock();
    virtual ~TTextBlock();
    TTextBlock(const TTextBlock&) = delete;
    TTextBlock& operator=(const TTextBlock&) = delete;

    QStringList Text;
    QString HeadLine;
    QFont Font;
    bool WantFrame = false;
    TColor FrameColor = GraphicProc::clBlack;
    TColor FrameFillColor = GraphicProc::clWhite;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;

    int32_t Right() const;
    int32_t InnerLeft() const;
    int32_t InnerTop() const;
    int32_t InnerWidth() const;
    int32_t InnerRight() const;
};

// One note or comment block.
class TExtraInfo : public TTextBlock {
public:
    TExtraInfo() = default;

    TEExtraInfoKind Kind() const { return FKind; }
    // Takes the frame of the kind from the options, which must be set first.
    void SetKind(TEExtraInfoKind Value);
    // Where the block may be printed.
    TNormPrintOptions::TPrintPoss PrintPos;
    // The parameter of the block is visible on the page; set by the composer.
    bool ParamVisible = false;
    TNormPrintOptions* Options() const { return FOptions; }
    // Not owned; the font becomes the options' long-caption font, italic only.
    void SetOptions(TNormPrintOptions* Value);

    // Same kind, headline and text.
    bool CompareWith(const TExtraInfo& AItem) const;
    // "Notizen" or "Kommentare", translated.
    static QString KindAsString(TEExtraInfoKind AKind);
    // "Notizen:", or with WantContinue "Notizen - Fortsetzung:".
    QString CategoryHeader(bool WantContinue) const;

private:
    TEExtraInfoKind FKind = eikNote;
    TNormPrintOptions* FOptions = nullptr;
};

// Owns its blocks.
class TExtraInfoList {
public:
    TExtraInfoList();
    ~TExtraInfoList();
    TExtraInfoList(const TExtraInfoList&) = delete;
    TExtraInfoList& operator=(const TExtraInfoList&) = delete;

    TExtraInfo* Items(int32_t AIndex) const;
    int32_t Count() const { return int32_t(FItems.size()); }
    TNormPrintOptions* Options() const { return FOptions; }
    // Passes the options on to every block (fonts only; frames stay).
    void SetOptions(TNormPrintOptions* Value);

    // The text splits into lines at line breaks.
    TExtraInfo* Add(const QString& AHeadLine, const QString& AText, TEExtraInfoKind AKind,
                    TNormPrintOptions::TPrintPoss Poss);
    TExtraInfo* Add(TEExtraInfoKind AKind);
    // Takes the block.
    TExtraInfo* Add(TExtraInfo* AItem);
    void Delete(TExtraInfo* AItem);
    void Delete(int32_t AIndex);
    void Clear();

    // -1 when absent.
    int32_t IndexOf(const TExtraInfo* AItem) const;
    int32_t IndexOf(const QString& AHeadLine, const QString& AText, TEExtraInfoKind AKind) const;
    int32_t IndexOfHeadline(const QString& AHeadLine) const;
    // The place of AItem among the blocks of its kind.
    int32_t KindIndexOf(TEExtraInfoKind AKind, const TExtraInfo* AItem) const;
    // The blocks of that kind that may print at APrintPos, and one of them
    // (from 0; nullptr beyond).
    int32_t GetKindCount(TEExtraInfoKind AKind, TEPrintPos APrintPos) const;
    TExtraInfo* GetKindItems(TEExtraInfoKind AKind, TEPrintPos APrintPos, int32_t AIndex) const;

    // Read positions, one per kind and print position.
    int32_t CurrentPos(TEExtraInfoKind AKind, TEPrintPos APrintPos) const;
    TExtraInfo* CurrentItem(TEExtraInfoKind AKind, TEPrintPos APrintPos) const;
    // The blocks of that kind and position not yet printed.
    int32_t CurrentMissing(TEExtraInfoKind AKind, TEPrintPos APrintPos) const;
    void IncCurrentPos(TEExtraInfoKind AKind, TEPrintPos APrintPos);
    // nullptr once the position has reached the count of all blocks; else
    // the current block (nullptr when there are fewer of that kind and
    // position), and the position advances.
    TExtraInfo* GetNextItem(TEExtraInfoKind AKind, TEPrintPos APrintPos);
    void ResetCurPos();

private:
    int32_t& Pos(TEExtraInfoKind AKind, TEPrintPos APrintPos);
    std::vector<std::unique_ptr<TExtraInfo>> FItems;
    TNormPrintOptions* FOptions = nullptr;
    int32_t FCurPos[eikComment + 1][ppMask + 1] = {};
};
