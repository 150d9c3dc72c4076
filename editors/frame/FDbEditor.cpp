/*
 * Places an inner main window with its bars inside a form and keeps their layout from one session
 * to the next. FormFluvonCreate loads the layout, and closeEvent stores it through FormFluvonClose
 * once FormFluvonCloseQuery has agreed. The other methods serve the windows built on this class:
 * the maker-mode switch, the question after saving into another folder and the reopening of a log
 * pane.
 */
#include "editors/frame/FDbEditor.h"

#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "core/windows/UMainOptions.h"
#include "editors/frame/UDbEditorFrame.h"
#include "editors/frame/UMakerMode.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QMainWindow>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

using namespace uRegisterOptions;

// The window keeps the address of the program's entry and not a copy, so the entry must outlive
// it.
TFormDbEditor::TFormDbEditor(const QString& Program, QWidget* AOwner)
    : TFormFluvonBasic(AOwner), fProgram(&UDbEditorFrame::Program(Program)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    BarWindow = new QMainWindow(this);
    // A QMainWindow makes itself a separate window even when it has a parent; this flag turns it
    // into an ordinary child that the layout can hold.
    BarWindow->setWindowFlags(Qt::Widget);
    BarWindow->setObjectName(QStringLiteral("BarWindow"));
    layout->addWidget(BarWindow);
    dxBarManager = new TYRKdxBarManager(BarWindow);
    dxBarManager->setObjectName(QStringLiteral("dxBarManager"));
}

TFormDbEditor::~TFormDbEditor() = default;

void TFormDbEditor::FormFluvonCreate() {
    LoadToolbarLayout();
}

void TFormDbEditor::FormFluvonClose() {
    SaveToolbarLayout();
}

// A missing version reads as 0 and so differs from any other toolbar version, which leads a first
// start to the designed bars.
void TFormDbEditor::LoadToolbarLayout() {
    const QString section = QString::fromLatin1(fProgram->RegistryKey);
    const QString version = QString::fromLatin1(UDbEditorFrame::cVersionNo);
    // Every window keeps its bars under its class name, the name its
    // resizable base stores its other settings under.
    if (RegReadInt(section, version, 0) == fProgram->ToolbarVersion) {
        dxBarManager->LoadFromFLUVONRegistry(RegKeyName(),
                                             UMainOptions::MainOptions()->MenuStyle());
    } else {
        // A raised version discards every user's arranged bars once.
        dxBarManager->RestoreDefault(RegKeyName());
        RegWriteInt(section, version, fProgram->ToolbarVersion);
        dxBarManager->SaveToFLUVONRegistry();
    }
}

void TFormDbEditor::SaveToolbarLayout() {
    dxBarManager->SaveToFLUVONRegistry();
}

// Without the right, true is turned into false silently, so callers must read ParKelvo for the
// result.
void TFormDbEditor::SetParKelvo(bool Value) {
    fParKelvo = Value && UMakerMode::MakerModeAllowed();
}

void TFormDbEditor::SetUpMakerModeAction(QAction* Action) {
    const bool allowed = UMakerMode::MakerModeAllowed();
    Action->setCheckable(true);
    // Set before the connection below, so showing the initial state does not call SetParKelvo.
    Action->setChecked(fParKelvo);
    Action->setVisible(allowed);
    Action->setEnabled(allowed);
    connect(Action, &QAction::toggled, this, [this, Action](bool On) {
        SetParKelvo(On);
        // Puts the check mark back when the mode was refused. This fires toggled once more with
        // false; the mode is then false as well, both agree and the recursion ends.
        if (Action->isChecked() != fParKelvo) Action->setChecked(fParKelvo);
    });
}

// The layout is stored before the base class decides, so it is kept even if the base ignores the
// event; Closed is then not sent.
void TFormDbEditor::closeEvent(QCloseEvent* Event) {
    if (!FormFluvonCloseQuery()) {
        Event->ignore();
        return;
    }
    FormFluvonClose();
    TFormFluvonBasic::closeEvent(Event);
    if (Event->isAccepted()) emit Closed();
}

void TFormDbEditor::OfferSavedFolder(const QString& Calculation, const QString& OptionsFolder,
                                     const QString& Saved, const std::function<void()>& Take) {
    // Cleaned paths are compared so that "D:/Db/" and "D:/Db" count as the same folder and raise
    // no question.
    if (QDir::cleanPath(OptionsFolder) == QDir::cleanPath(Saved)) return;
    const auto tr = [](const char16_t* Text) { return Rtl::Translate(QString::fromUtf16(Text)); };
    const QString text =
        Rtl::Format(tr(u"Moechten Sie die neue Datenbank fuer die %s Berechnung in Fluvon "
                       u"benutzten?"),
                    {Calculation}) +
        u'\r' + Rtl::Format(tr(u"Ordner: %s"), {Saved}) + QStringLiteral("\r\r") +
        tr(u"(Sie koennen diese Einstellung im Menue \"Programm Optionen\" im Abschnitt "
           u"\"Ordner\" aendern)");
    if (YRKComCtrls::YRKMessageDlg(text, mtConfirmation, {mbYes, mbNo}, 0) != mrYes) return;
    UMainOptions::MainOptions()->SetUseDefaultDBPath(false);
    if (Take) Take();
}

void TFormDbEditor::ShowLogPane(QWidget* Pane, bool Visible) {
    Pane->setVisible(Visible);
    if (!Visible) return;
    // The log keeps at least the splitter's smallest height.
    if (auto* split = qobject_cast<QSplitter*>(Pane->parentWidget())) {
        QList<int> sizes = split->sizes();
        const int memo = split->indexOf(Pane);
        // Below 20 pixels the pane counts as pushed shut; a height the user chose above that is
        // kept.
        if (memo >= 0 && memo < sizes.size() && sizes[memo] < 20) {
            // A splitter 600 high gives the log 200 and each other pane 400; at 1200 the log stops
            // at 300. At 30 the total is raised to 40 and both parts get 20. QSplitter scales the
            // sizes to the room it really has.
            const int total = std::max(split->height(), 40);
            const int height = std::max(20, std::min(300, total / 3));
            for (int i = 0; i < sizes.size(); ++i)
                sizes[i] = i == memo ? height : std::max(20, total - height);
            split->setSizes(sizes);
        }
    }
}
