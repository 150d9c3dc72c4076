// The dialog "Neue Abhaengigkeitsgrafik" lists the templates in the
// rich-text grid of graphs, after their hint row and by caption; the chosen
// row gives its template, the hint row none, and a double click chooses and
// closes. A picture of the dialog is written for a look at the layout (not
// compared, not committed).
#include "core/graphs/FSelectStdGrTemplate.h"

#include "core/graphs/StdGraphGrid.h"
#include "core/graphs/UStdGraphSettings.h"
#include "tests/TestWait.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FSelectStdGrTemplateTest {

namespace {

TStdGraphSettings* AddTemplate(TStdGraphSettingsList& List, const char* Caption,
                               const char* Description = "") {
    TStdGraphSettings* settings = List.Add();
    settings->SetYParameterName(QStringLiteral("Outlet"));
    settings->SetCaption(QString::fromLatin1(Caption));
    settings->SetDescription(QString::fromLatin1(Description));
    return settings;
}

QStringList Keys(const TFormSelectStdGrTemplate& Dialog) {
    const QTableWidget* grid = Dialog.GridStdGraphList();
    QStringList keys;
    for (int row = 0; row < grid->rowCount(); ++row)
        keys << grid->item(row, TGraphGridSettings().ColGUID)->text();
    return keys;
}

} // namespace

TEST(SelectStdGrTemplate, ListsTheTemplatesByCaptionAfterTheirHint) {
    TStdGraphSettingsList list;
    TStdGraphSettings* b = AddTemplate(list, "B");
    TStdGraphSettings* graph = AddTemplate(list, "Graph");
    graph->FileGUID = QUuid::createUuid();
    TStdGraphSettings* a = AddTemplate(list, "A");
    TFormSelectStdGrTemplate dialog(&list);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Neue Abhaengigkeitsgrafik"));
    EXPECT_EQ(Keys(dialog),
              (QStringList{"TemplateHint", a->GUID.toString(), b->GUID.toString()}))
        << "templates only, no graph of a calculation";
    QTableWidget* grid = dialog.GridStdGraphList();
    EXPECT_TRUE(grid->isColumnHidden(TGraphGridSettings().ColGUID));
    EXPECT_TRUE(dynamic_cast<TStdGraphGridDelegate*>(grid->itemDelegate()))
        << "the cells are drawn as rich text";
    EXPECT_TRUE(grid->item(1, 0)->text().contains(QStringLiteral("A<br>Vorlage")));
    EXPECT_EQ(dialog.StdGraphSettings(), nullptr) << "nothing chosen yet";

    // The current row gives its template; the hint row none.
    grid->setCurrentCell(2, 0);
    EXPECT_EQ(dialog.StdGraphSettings(), b);
    grid->setCurrentCell(0, 0);
    EXPECT_EQ(dialog.StdGraphSettings(), nullptr);
    dialog.SetSelectedIndex(0);
    EXPECT_EQ(dialog.Selected(), a) << "the first template as listed";
    EXPECT_EQ(grid->currentRow(), 1);
    dialog.SetSelectedIndex(5);
    EXPECT_EQ(dialog.Selected(), a) << "no such template: the choice stays";

    // A double click chooses the row's template and closes with OK.
    dialog.show();
    ASSERT_TRUE(TestWait::Exposed(&dialog));
    emit grid->cellDoubleClicked(2, 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Selected(), b);

    // The print link of a row toggles only that template's print mark.
    dialog.AnchorClick(1, QStringLiteral("print"));
    EXPECT_FALSE(a->WantPrint);
    EXPECT_TRUE(b->WantPrint);
    dialog.AnchorClick(0, QStringLiteral("print"));
    dialog.AnchorClick(2, QStringLiteral("other"));
    EXPECT_TRUE(b->WantPrint);
}

TEST(SelectStdGrTemplate, WithoutTemplatesOnlyTheHintIsShownAndNothingIsChosen) {
    TStdGraphSettingsList list;
    AddTemplate(list, "Graph")->FileGUID = QUuid::createUuid();
    TFormSelectStdGrTemplate dialog(&list);
    EXPECT_EQ(Keys(dialog), QStringList{"Hint"});
    dialog.GridStdGraphList()->setCurrentCell(0, 0);
    EXPECT_EQ(dialog.Selected(), nullptr);
    TFormSelectStdGrTemplate none;
    EXPECT_EQ(none.GridStdGraphList()->rowCount(), 0);
    EXPECT_EQ(none.Selected(), nullptr);
}

TEST(SelectStdGrTemplate, PictureOfTheDialogWithThreeTemplates) {
    TStdGraphSettingsList list;
    AddTemplate(list, "Austrittsdruck = f(Hub)", "Fuer alle Stellventile\nmit Hubbegrenzung");
    AddTemplate(list, "Kv = f(Hub, Eintrittsdruck)");
    AddTemplate(list, "Schallpegel & Drehzahl", "Eine Notiz");
    TFormSelectStdGrTemplate dialog(&list);
    dialog.resize(460, 380);
    dialog.show();
    ASSERT_TRUE(TestWait::Exposed(&dialog));
    QApplication::processEvents();
    QApplication::processEvents();
    QTableWidget* grid = dialog.GridStdGraphList();
    EXPECT_GT(grid->rowHeight(1), grid->rowHeight(0)) << "a template with a note of two lines";
    const QString folder = qEnvironmentVariableIsEmpty("FLUVON_ARTEFACT_DIR")
                               ? QDir::temp().filePath(QStringLiteral("fluvon-artefacts"))
                               : qEnvironmentVariable("FLUVON_ARTEFACT_DIR");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(dialog.grab().toImage().save(
        QDir(folder).filePath(QStringLiteral("SelectStdGrTemplate.png"))));
}

} // namespace FSelectStdGrTemplateTest
