#include "core/controls/FormNote.h"

#include "CalcControlsTestDocument.h"

#include "core/controls/ExtCalcControls.h"
#include "core/controls/FormTroubleMaker.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CalcMessager.h"
#include "core/windows/FFluvon.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

QRect ScreenArea() {
    return QGuiApplication::primaryScreen()->geometry();
}

// Answers the next modal note editor once it shows.
void AnswerNoteEditor(std::function<void(TFormNote*)> Answer) {
    QTimer::singleShot(0, [Answer] {
        if (auto* form = qobject_cast<TFormNote*>(QApplication::activeModalWidget())) Answer(form);
    });
}

// A document without help file of its own.
class TNoHelpDocument : public TControlsDocument {
public:
    QString HelpFileName() const override { return QString(); }
};

} // namespace

TEST(FormNote, OpensAboveAFieldAtTheBottomAndShiftsLeftAtTheRightEdge) {
    const QRect area = ScreenArea();
    QWidget window;
    window.setGeometry(area);
    auto* field = new QWidget(&window);
    TFormNote note(&window);
    const QSize size = note.frameGeometry().size();
    struct Case {
        QPoint At;
        bool Above;
        bool AtRightEdge;
    };
    for (const Case c : {Case{{20, 20}, false, false}, Case{{20, area.height() - 30}, true, false},
                         Case{{area.width() - 40, 20}, false, true}}) {
        field->setGeometry(c.At.x(), c.At.y(), 30, 20);
        const QPoint p = note.PositionBeside(field);
        const QPoint fieldTop = field->mapToGlobal(QPoint(0, 0));
        EXPECT_EQ(p.y(), c.Above ? fieldTop.y() - size.height() : fieldTop.y() + 20);
        EXPECT_EQ(p.x(), c.AtRightEdge ? area.right() + 1 - size.width() : fieldTop.x());
    }
}

TEST(FormNote, SavesUtf8AndAcceptsNewFileNames) {
    QTemporaryDir dir;
    TFormNote note;
    EXPECT_EQ(note.SaveDialog()->fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(note.OpenDialog()->fileMode(), QFileDialog::ExistingFile);
    note.SetNoteStr(QStringLiteral("Übergröße 5 °C"));
    const QString file = dir.filePath(QStringLiteral("neu.txt"));
    ASSERT_TRUE(note.SaveToFile(file));
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), QStringLiteral("Übergröße 5 °C\n").toUtf8());
    // Loaded back; a missing file keeps the text.
    note.SetNoteStr(QString());
    EXPECT_TRUE(note.LoadFromFile(file));
    EXPECT_EQ(note.GetNoteStr().trimmed(), QStringLiteral("Übergröße 5 °C"));
    EXPECT_FALSE(note.LoadFromFile(dir.filePath(QStringLiteral("fehlt.txt"))));
    EXPECT_EQ(note.GetNoteStr().trimmed(), QStringLiteral("Übergröße 5 °C"));
    for (const char* name : {"ActionNew", "ActionOpen", "ActionSave", "EditCut", "EditCopy",
                             "EditPaste", "EditDelete", "EditSelectAll", "EditUndo"})
        EXPECT_TRUE(note.Action(QLatin1String(name))) << name;
}

TEST(FormNote, CancelKeepsTheNotesAndOkWithEmptyTextClearsThem) {
    TControlsTestBinding binding;
    QWidget form;
    auto* edit = new TCalcNumEdit(&form);
    edit->SetCalcSource(&binding.source);
    ItemControls::SetItemOfControl(edit, QStringLiteral("Pressure"));
    TStringList lines(QStringList{QStringLiteral("alt")});
    binding.Main()->Pressure()->AssignNotes(lines);

    AnswerNoteEditor([](TFormNote* Form) {
        Form->SetNoteStr(QStringLiteral("neu"));
        Form->reject();
    });
    edit->EditNote();
    EXPECT_EQ(binding.Main()->Pressure()->GetStringListNotes()->Text().trimmed(),
              QStringLiteral("alt"));

    AnswerNoteEditor([](TFormNote* Form) {
        Form->SetNoteStr(QString());
        Form->accept();
    });
    edit->EditNote();
    EXPECT_FALSE(binding.Main()->Pressure()->GetHasNotes());
}

TEST(FormTrouble, CaptionHelpFileAndClosingOnDeactivation) {
    TCalcMessageContainer container;
    TNoHelpDocument document;
    document.SetCalcMessages(&container);
    TCalcSource source;
    source.SetLinkedCalcModule(&document);
    TFormFluvonMain window;
    window.SetHelpProjectName(QStringLiteral("Steuerelemente"));
    auto* edit = new TCalcNumEdit(&window);
    edit->SetCalcSource(&source);
    ItemControls::SetItemOfControl(edit, QStringLiteral("Pressure"));

    QPointer<TFormTrouble> trouble = new TFormTrouble(edit);
    trouble->FilteredCalcMessager()->SetMessageContainer(&container);
    trouble->FilteredCalcMessager()->SetCalcItem(document.Main()->Pressure());
    trouble->Execute(edit);
    EXPECT_EQ(trouble->windowTitle(), QStringLiteral("Meldungen - Eintrittsdruck"));
    EXPECT_EQ(trouble->HelpFile(), QStringLiteral("Steuerelemente.chm"));
    EXPECT_EQ(trouble->ParentForm(), &window);
    EXPECT_TRUE(trouble->isVisible());

    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(trouble, &deactivate);
    QApplication::processEvents();
    EXPECT_TRUE(trouble.isNull());
}

TEST(FormTrouble, DocumentHelpFileComesFirst) {
    TControlsTestBinding binding;
    TFormFluvonMain window;
    window.SetHelpProjectName(QStringLiteral("Anders"));
    auto* edit = new TCalcNumEdit(&window);
    edit->SetCalcSource(&binding.source);
    ItemControls::SetItemOfControl(edit, QStringLiteral("Pressure"));
    QPointer<TFormTrouble> trouble = new TFormTrouble(edit);
    trouble->FilteredCalcMessager()->SetCalcItem(binding.Main()->Pressure());
    trouble->Execute(edit);
    EXPECT_EQ(trouble->HelpFile(), binding.document.HelpFileName());
    trouble->close();
}
