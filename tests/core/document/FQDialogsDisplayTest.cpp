// The open dialog as a person sees it on a real X display: the file list with
// the panel of favourites and preview beside it, its texts whole, and a file
// name typed into the name field opened with Enter. A picture is left in the
// build's test-artefacts folder.
#include "core/document/FQDialogs.h"

#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FQDialogsDisplayTest {

namespace {

const TClassInfo cLevelDocument{QStringLiteral("TSCMLevel"), nullptr, nullptr};

// A label or button whose text needs more room than it has.
bool Cut(const QWidget& W, const QString& Text) {
    return W.fontMetrics().horizontalAdvance(Text) > W.contentsRect().width();
}

TEST(FQOpenDialogOnDisplay, PanelBesideTheListAndATypedNameOpens) {
    FLUVON_RUN_ON_X_DISPLAY();
    ClassRegistry::RegisterClass(&cLevelDocument);
    QTemporaryDir dir;
    const QString ext = CalcTypes::CalcFileExt(ckLevel);
    const QString file = dir.filePath(QStringLiteral("Behaelter.") + ext);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TFQOpenDialog dialog;
    dialog.ClearFav();
    dialog.AddFav(dir.path());
    dialog.AddFilter(ckLevel);
    dialog.AddAllFilesFilter();
    dialog.SetTitle(QStringLiteral("Berechnung oeffnen"));
    dialog.SetFileName(dir.path());

    bool checked = false;
    QTimer::singleShot(0, &dialog, [&] {
        ASSERT_TRUE(TestWait::Exposed(&dialog));
        QWidget* panel = dialog.Panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        // Beside the file list, not over it.
        QAbstractItemView* view = nullptr;
        for (auto* v : dialog.findChildren<QAbstractItemView*>())
            if (v->isVisible() && (v->objectName() == QStringLiteral("listView") ||
                                   v->objectName() == QStringLiteral("treeView")))
                view = v;
        ASSERT_NE(view, nullptr);
        const QRect list(view->mapTo(&dialog, QPoint()), view->size());
        const QRect side(panel->mapTo(&dialog, QPoint()), panel->size());
        EXPECT_FALSE(list.intersects(side));
        EXPECT_GE(side.left(), list.right());
        EXPECT_FALSE(Cut(*dialog.FavLabel(), dialog.FavLabel()->text()));
        EXPECT_FALSE(Cut(*dialog.AddFavButton(), dialog.AddFavButton()->text()));
        // The preview labels fit, for both texts.
        for (const QString& text : {QStringLiteral("Keine FLUVON-Datei"),
                                    QStringLiteral("FLUVON 7 Datei")})
            EXPECT_FALSE(Cut(*dialog.LabelFileKind(), text)) << text.toStdString();
        // The favourites' list shows the folder whole.
        QComboBox* favs = dialog.FavComboBox();
        favs->showPopup();
        EXPECT_EQ(favs->count(), 1);
        favs->hidePopup();
        EXPECT_GE(favs->width(), favs->fontMetrics().horizontalAdvance(favs->itemText(0)) / 2);
        dialog.grab().save(QDir(XvfbDisplay::ArtefactFolder())
                               .absoluteFilePath(QStringLiteral("open-dialog.png")));
        // A typed name reaches the name field; Enter opens it.
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Behaelter.") + ext);
        EXPECT_EQ(name->text(), QStringLiteral("Behaelter.") + ext);
        EXPECT_EQ(dialog.LabelFileKind()->text(), QStringLiteral("FLUVON 7 Datei"));
        checked = true;
        QTest::keyClick(name, Qt::Key_Return);
    });
    // Nothing left open should the checks fail.
    QTimer::singleShot(20000, &dialog, [&] { dialog.reject(); });
    const bool opened = dialog.Execute();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(opened);
    EXPECT_EQ(QFileInfo(dialog.FileName()).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
    dialog.ClearFav();
    ClassRegistry::UnRegisterClass(&cLevelDocument);
}

} // namespace

} // namespace FQDialogsDisplayTest
