// The small borderless waiting window with one text that a program shows
// while it starts or works; base of the splash and the status window.
#pragma once

#include "base/forms/FMinMax.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class QFrame;
class QLabel;
class QVBoxLayout;

class TFormInitFQModul : public TFormMinMax {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFormInitFQModul(QWidget* AOwner = nullptr);
    ~TFormInitFQModul() override;

    // Set translated; the label shows only a text that is not empty.
    QString Text() const;
    void SetText(const QString& Value);
    // While true every other window of the program is disabled (while the
    // window is hidden they are enabled again).
    bool Modal() const { return fModal; }
    void SetModal(bool Value);
    // Stored only.
    bool Animated() const { return fAnimated; }
    void SetAnimated(bool Value) { fAnimated = Value; }

    void setVisible(bool Visible) override;

    // Grey border of one pixel around the white inner panel.
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* LabelSearch = nullptr;

protected:
    // The form's translator: the texts of the form's labels and buttons
    // (but LabelSearch, which Text sets) through the translation hook.
    void TranslateForm();
    // The layout of the inner panel: a stretch above LabelSearch.
    QVBoxLayout* InnerLayout() const { return fInnerLayout; }
    // Left presses on these move the window, as on a caption.
    void AddDragHandles(std::initializer_list<QWidget*> Handles);

    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

    // Windows disabled while modal; null when none.
    std::unique_ptr<QList<QPointer<QWidget>>> fWindowList;
    bool fModal = false;
    bool fAnimated = false;

private:
    void FormCreate();
    void DisableOtherWindows();
    void EnableOtherWindows();

    QVBoxLayout* fInnerLayout = nullptr;
    bool fPlaced = false;
};

namespace fStartFluvon {

// The waiting window of the program, when it has one.
extern QPointer<TFormInitFQModul> FormInitFQModul;

} // namespace fStartFluvon
