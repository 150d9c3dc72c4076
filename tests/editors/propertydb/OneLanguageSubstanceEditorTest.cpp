// The substance database editor speaks German where German is chosen: its window on the shipped
// databases, its pages, menus and bars, and every dialog and question its
// commands open.
#include "editors/PropertyDbEditor/fPropertyDbEditor.h"
#include "tests/XvfbDisplay.h"
#include "tests/editors/EditorTextWalk.h"

#include <gtest/gtest.h>

namespace OneLanguageSubstanceEditorTest {

namespace {

TEST(OneLanguageEditor, TheSubstanceEditorSpeaksGerman) {
    // The commands change what the process holds (options, stored places):
    // a process of its own, on a display as a person sees it.
    FLUVON_RUN_ON_X_DISPLAY();
    EditorTextWalk::TEditorStart start;
    ASSERT_TRUE(start.IsValid());
    const QStringList faults = EditorTextWalk::Walk(new TFormPropertyDbEditor(), start, EditorTextWalk::NotRun(),
                                                      EditorTextWalk::IsRecordNameWithUmlaut);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " texts:\n" << faults.join(u'\n').toStdString();
}

} // namespace

} // namespace OneLanguageSubstanceEditorTest
