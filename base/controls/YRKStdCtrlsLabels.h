// Two labels of the in-house standard controls with behaviour of their own: a
// label that shortens a file path with "..." to fit its width, keeping drive,
// file name and as many folders as fit, and a label that draws its caption
// rotated by any angle, raised, lowered, shadowed or greyed.
#pragma once

#include "base/controls/YRKStdCtrls.h"
#include "base/declarations/UsefulClasses.h"
#include "base/forms/GraphicProc.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>

class TYRKFileLabel : public TYRKCustomLabel {
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(QString Separator READ Separator WRITE SetSeparator)

public:
    explicit TYRKFileLabel(QWidget* Owner = nullptr);

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value);
    // Separator of the path's parts; the text toolkit's path delimiter unless set.
    const QString& Separator() const { return FSeparator; }
    void SetSeparator(const QString& Value);
    // drFromLeft drops the folders next to the drive, drFromRight those next
    // to the file name.
    YRKStdCtrls::TDirection Direction() const { return FDirection; }
    void SetDirection(YRKStdCtrls::TDirection Value);
    // The path cut at every separator, empty parts included.
    const QStringList& Parts() const { return FParts; }
    // The leading part is a drive letter with colon ("C:").
    bool FirstPartIsDrive() const { return FFirstPartIsDrive; }

    // Recomputes the shown text for the current width and font. A part
    // longer than the label may leave the text wider than the label.
    void AdjustCaption();

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    void FillParts();
    int32_t TextWidth(const QString& S) const;

    QString FFileName;
    QString FSeparator;
    YRKStdCtrls::TDirection FDirection = YRKStdCtrls::drFromLeft;
    QStringList FParts;
    bool FFirstPartIsDrive = false;
};

// Label whose caption is drawn rotated by Rotation degrees (counter-clockwise)
// with a raised, lowered, shadowed or disabled look; it takes the size of the
// rotated caption.
class TYRKRCustomLabel : public TYRKCustomLabel {
    Q_OBJECT
    Q_PROPERTY(int Rotation READ Rotation WRITE SetRotation)
    Q_PROPERTY(int ShadowOffset READ ShadowOffset WRITE SetShadowOffset)
    Q_PROPERTY(bool UnicodeCaption READ UnicodeCaption WRITE SetUnicodeCaption)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)

public:
    explicit TYRKRCustomLabel(QWidget* Owner = nullptr);

    TColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TColor Value);
    // -180 to 180; other values are brought into that range.
    int32_t Rotation() const { return FRotationAngle; }
    void SetRotation(int32_t Value);
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor Value);
    int32_t ShadowOffset() const { return FShadowOffset; }
    void SetShadowOffset(int32_t Value);
    TShadowStyle ShadowStyle() const { return FShadowStyle; }
    void SetShadowStyle(TShadowStyle Value);
    // Kept for stored forms; captions are always Unicode.
    bool UnicodeCaption() const { return FUnicodeCaption; }
    void SetUnicodeCaption(bool Value) { FUnicodeCaption = Value; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    // The background when not transparent (the palette's window colour).
    TColor Color() const;
    void SetColor(TColor Value);
    // Set while a form description is read: a rotation then keeps the font.
    bool Loading() const { return FLoading; }
    void SetLoading(bool Value) { FLoading = Value; }

    // Width and height of the rotated caption, shadow offset included.
    QSize RotatedSize() const;
    // Repaints the whole label.
    void RedrawLabel();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    // Sets the label's size to that of the rotated caption.
    void AdjustSize();

    TColor FHighlightColor = GraphicProc::clBtnHighlight;
    int32_t FRotationAngle = 0;
    TColor FShadowColor = GraphicProc::clBtnShadow;
    int32_t FShadowOffset = 1;
    TShadowStyle FShadowStyle = sstRaised;
    bool FUnicodeCaption = false;
    bool FTransparent = false;
    bool FLoading = false;
};
