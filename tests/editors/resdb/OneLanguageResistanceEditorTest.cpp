// The resistance database editor speaks German where German is chosen: its window on the shipped
// databases, its pages, menus and bars, and every dialog and question its
// commands open.
#include "editors/ResistanceDbEditor/fResExplorer.h"
#include "tests/XvfbDisplay.h"
#include "tests/editors/EditorTextWalk.h"

#include <gtest/gtest.h>

namespace OneLanguageResistanceEditorTest {

namespace {

TEST(OneLanguageEditor, TheResistanceEditorSpeaksGerman) {
    // The commands change what the process holds (options, stored places):
    // a process of its own, on a display as a person sees it.
    FLUVON_RUN_ON_X_DISPLAY();
    EditorTextWalk::TEditorStart start;
    ASSERT_TRUE(start.IsValid());
    // The name dialogs' grid holds a name in every other language, English too.
    const auto otherLanguages = [](const ShownTexts::TShown& Shown) {
        return Shown.Where.contains(QStringLiteral("QTableWidget:StringGrid1"));
    };
    const QStringList faults =
        EditorTextWalk::Walk(new TFormResExplorer(), start, EditorTextWalk::NotRun(), otherLanguages);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " texts:\n" << faults.join(u'\n').toStdString();
}

} // namespace

} // namespace OneLanguageResistanceEditorTest
