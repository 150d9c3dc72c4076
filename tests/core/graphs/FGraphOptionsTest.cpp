// "Grafik Einstellungen" of a stored graph: title and note round-trip into
// the settings' caption and description.
#include "core/graphs/FGraphOptions.h"

#include "core/graphs/UStdGraphSettings.h"

#include <gtest/gtest.h>

TEST(GraphOptions, TitleAndNoteRoundTripIntoTheSettings) {
    TStdGraphSettings settings;
    settings.SetCaption(QStringLiteral("Kv = f(Hub)"));
    settings.SetDescription(QStringLiteral("Erste Zeile\nZweite Zeile"));
    TFormGraphOptions dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Grafik Einstellungen"));
    // From here the getters return the caption and note of the settings without any further call.
    // The dialog hands back the same address it was given, so UpdateSettings writes into this
    // object and not into a copy.
    dialog.SetStdSettings(&settings);
    EXPECT_EQ(dialog.StdSettings(), &settings);
    EXPECT_EQ(dialog.GetGrCaption(), QStringLiteral("Kv = f(Hub)"));
    EXPECT_EQ(dialog.GetGrDescription(), QStringLiteral("Erste Zeile\nZweite Zeile"));
    dialog.SetGrCaption(QStringLiteral("Austrittsdruck"));
    dialog.SetGrDescription(QStringLiteral("Notiz"));
    dialog.UpdateSettings();
    // The test reads the plain fields, which shows that the caption set through SetCaption is kept
    // in Title.
    EXPECT_EQ(settings.Title, QStringLiteral("Austrittsdruck"));
    EXPECT_EQ(settings.Description, QStringLiteral("Notiz"));

    // Without settings nothing is filled or written.
    TFormGraphOptions empty;
    // A null pointer is accepted, and UpdateSettings must then return without using it, while the
    // typed caption stays in the dialog.
    empty.SetStdSettings(nullptr);
    empty.SetGrCaption(QStringLiteral("x"));
    empty.UpdateSettings();
    EXPECT_EQ(empty.GetGrCaption(), QStringLiteral("x"));
}
