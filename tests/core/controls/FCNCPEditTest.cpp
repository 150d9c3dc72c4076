#include "core/controls/FCNCPEdit.h"

#include "SwitchControlsTestDocument.h"

#include "core/controls/ExtCalcControlsField.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QStatusBar>
#include <QTreeWidget>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FCNCPEditTest {

namespace {

QStringList Row(const QTreeWidgetItem* Node) {
    QStringList cells;
    for (int c = 0; c < Node->columnCount(); ++c)
        cells << Node->text(c);
    return cells;
}

TEST(FormCNCPEdit, ListsOneNodePerSetAndTheComponentsOfTheChosenOne) {
    QWidget form;
    TSwitchControlsBinding binding;
    auto* setA = new TCalcNumContParam(&form);
    setA->setObjectName(QStringLiteral("ParamsA"));
    auto* setB = new TCalcNumContParam(&form);
    setB->setObjectName(QStringLiteral("ParamsB"));
    auto field = [&](const QString& Name, const QString& Item, TCalcNumContParam* Params) {
        auto* control = new TCalcNumContainer(&form);
        control->setObjectName(Name);
        control->SetCalcSource(&binding.source);
        control->SetCalcItemName(Item);
        control->SetCalcNumContParam(Params);
    };
    field(QStringLiteral("FieldPressure"), QStringLiteral("Pressure"), setA);
    field(QStringLiteral("FieldFlow"), QStringLiteral("Flow"), setA);
    field(QStringLiteral("FieldLoose"), QStringLiteral("Flow"), nullptr);

    TFormCNCPEdit dialog;
    dialog.SetParentForm(&form);
    QTreeWidget* sets = dialog.cxTLCNCP();
    ASSERT_EQ(sets->topLevelItemCount(), 3);
    EXPECT_EQ(sets->topLevelItem(0)->text(0), QStringLiteral("ParamsA"));
    EXPECT_EQ(sets->topLevelItem(1)->text(0), QStringLiteral("ParamsB"));
    EXPECT_EQ(sets->topLevelItem(2)->text(0), QStringLiteral("Nicht verbundene Controls"));

    struct TCase {
        int Node;
        QList<QStringList> Rows;
    };
    const TCase cases[] = {
        {0,
         {{QStringLiteral("FieldPressure"), QStringLiteral("TCalcNumContainer"),
           QStringLiteral("Pressure")},
          {QStringLiteral("FieldFlow"), QStringLiteral("TCalcNumContainer"),
           QStringLiteral("Flow")}}},
        {1, {}},
        {2,
         {{QStringLiteral("FieldLoose"), QStringLiteral("TCalcNumContainer"),
           QStringLiteral("Flow")}}},
    };
    for (const TCase& c : cases) {
        sets->setCurrentItem(sets->topLevelItem(c.Node));
        QTreeWidget* controls = dialog.cxTLControls();
        QList<QStringList> rows;
        for (int i = 0; i < controls->topLevelItemCount(); ++i)
            rows << Row(controls->topLevelItem(i));
        EXPECT_EQ(rows, c.Rows) << c.Node;
        EXPECT_EQ(dialog.StatusBar()->currentMessage(), QString::number(c.Rows.size())) << c.Node;
    }

    sets->setCurrentItem(sets->topLevelItem(0));
    dialog.show();
    // A test artefact of the build, not of the source tree.
    QDir temp(QCoreApplication::applicationDirPath() + QStringLiteral("/../temp"));
    ASSERT_TRUE(temp.mkpath(QStringLiteral(".")));
    EXPECT_TRUE(
        dialog.grab().toImage().save(temp.absoluteFilePath(QStringLiteral("FormCNCPEdit.png"))));
    dialog.ActionCopy()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("FieldPressure\tTCalcNumContainer\tPressure\n"
                             "FieldFlow\tTCalcNumContainer\tFlow"));
}

TEST(FormCNCPEdit, ChosenSetIsFocused) {
    QWidget form;
    (new TCalcNumContParam(&form))->setObjectName(QStringLiteral("ParamsA"));
    auto* setB = new TCalcNumContParam(&form);
    setB->setObjectName(QStringLiteral("ParamsB"));
    TFormCNCPEdit dialog;
    dialog.SetParentForm(&form);
    dialog.SetCNCP(setB);
    ASSERT_NE(dialog.cxTLCNCP()->currentItem(), nullptr);
    EXPECT_EQ(dialog.cxTLCNCP()->currentItem()->text(0), QStringLiteral("ParamsB"));
}

} // namespace

} // namespace FCNCPEditTest
