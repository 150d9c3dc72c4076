// The tool-tip window of the whole application: every hint is translated
// before it is shown and Greek-letter tags show as their letters. An
// application-wide filter of tool-tip events shows it in place of Qt's own.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>

class TFQHintWindow : public QWidget {
    Q_OBJECT

public:
    explicit TFQHintWindow(QWidget* Parent = nullptr);

    const QString& Caption() const { return fCaption; }
    void SetCaption(const QString& Value);
    // The size the hint needs: the rectangle the text takes with word wrap
    // in MaxWidth (6 pixels wider, 2 higher), then as wide as the text's
    // Greek-aware width plus 6; a hint that ends in a line break loses the
    // height of one text line.
    QRect CalcHintRect(int32_t MaxWidth, const QString& AHint) const;
    // The rectangle before the Greek-aware width: as the plain text needs it.
    QRect PlainHintRect(int32_t MaxWidth, const QString& AHint) const;
    // Shows the translated hint with its top-left corner at Pos (screen).
    void ActivateHint(const QPoint& Pos, const QString& AHint);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QString fCaption;
};

namespace FQHintWindow {

// The application's hint handler: the hint as shown, translated.
QString FqShowHint(const QString& HintStr);
// How long a hint stays, in milliseconds (10000 unless a program sets it;
// 0 or less gives that default).
int32_t HintHidePause();
void SetHintHidePause(int32_t Milliseconds);
// The one hint window of the application (created on first use).
TFQHintWindow* HintWindow();
// Installs the tool-tip filter on the application; done when the
// application object is created, later calls do nothing.
void InstallHintWindow();

} // namespace FQHintWindow
