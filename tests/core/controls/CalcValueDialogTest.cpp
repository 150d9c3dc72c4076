#include "core/controls/CalcValueDialog.h"

#include "CalcControlsTestDocument.h"

#include "base/declarations/BasicClasses.h"
#include "base/rtl/Exceptions.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class TMaterialDialog : public TCalcValueDialog {
public:
    using TCalcValueDialog::TCalcValueDialog;
    QString GetCaption() override { return QStringLiteral("Werkstoff waehlen"); }
};

struct Recorder : QObject {
    void Fired(QObject* Sender) { Senders.push_back(Sender); }
    std::vector<QObject*> Senders;
};

} // namespace

TEST(ValueDialog, DialogCornerSitsAtTheAnchorByAlign) {
    TValueDialog dialog;
    dialog.SetX(100);
    dialog.SetY(50);
    struct Case {
        TFormAlign Align;
        TPoint Pos;
    };
    for (const Case& c :
         {Case{faCenter, {80, 35}}, Case{faLeftTop, {100, 50}}, Case{faLeftBottom, {100, 20}},
          Case{faRightTop, {60, 50}}, Case{faRightBottom, {60, 20}}}) {
        dialog.SetAlign(c.Align);
        EXPECT_EQ(dialog.GetDlgPos(40, 30), c.Pos) << int(c.Align);
    }
}

TEST(ValueDialog, HangsBelowTheFieldOrAboveItNearTheScreenBottom) {
    TValueDialog dialog;
    const QRect usable(0, 0, 1000, 800);
    struct Case {
        QRect Field;
        QSize Size;
        TPoint Pos;
        TFormAlign Align;
    };
    const Case cases[] = {
        // Below the field, right-aligned with it.
        {{300, 100, 200, 20}, {200, 150}, {300, 120}, faRightTop},
        // Near the bottom: above the field.
        {{300, 700, 200, 20}, {200, 150}, {300, 550}, faRightBottom},
        // Exactly reaching the bottom counts as not fitting.
        {{300, 630, 200, 20}, {200, 150}, {300, 480}, faRightBottom},
        // Fits neither way: below, its bottom at the usable height.
        {{300, 100, 200, 690}, {200, 150}, {300, 650}, faRightTop},
        // Taller than the screen: never above the top.
        {{300, 100, 200, 690}, {200, 900}, {300, 0}, faRightTop},
        // Wider than the screen: at the left edge.
        {{300, 100, 200, 20}, {1200, 150}, {0, 120}, faRightTop},
        // A field near the left edge keeps the dialog on the screen.
        {{0, 100, 50, 20}, {200, 150}, {0, 120}, faRightTop},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dialog.PlaceBeside(c.Field, c.Size, usable), c.Pos)
            << c.Field.y() << " " << c.Field.height() << " " << c.Size.width();
        EXPECT_EQ(dialog.Align(), c.Align);
    }
}

TEST(ValueDialog, AutoPosTitlesTheWindowAndKeepsItOnTheScreen) {
    QWidget form;
    QWidget field(&form);
    field.setGeometry(20, 20, 120, 22);
    form.resize(400, 300);
    form.show();
    TMaterialDialog dialog;
    QDialog window;
    window.resize(200, 100);
    dialog.AutoPos(&field, &window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Werkstoff waehlen"));
    const QRect usable = field.screen()->availableGeometry();
    EXPECT_GE(window.x(), usable.x());
    EXPECT_LE(window.x() + window.frameGeometry().width(), usable.x() + usable.width());
    // Without parent nothing happens.
    QWidget lonely;
    QDialog other;
    dialog.AutoPos(&lonely, &other);
    EXPECT_TRUE(other.windowTitle().isEmpty());
}

TEST(ValueDialog, WithoutASourceExecuteRaisesAndTheBaseHasNoCaption) {
    TMaterialDialog dialog;
    dialog.setObjectName(QStringLiteral("DialogMaterial"));
    try {
        dialog.Execute(nullptr);
        FAIL() << "no exception";
    } catch (const ECompCalcLink& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Schwerwiegender Fehler: ValueDialog DialogMaterial "
                                              "is not connected to a CalcSource"));
    }
    TControlsTestBinding binding;
    dialog.SetCalcSource(&binding.source);
    EXPECT_NO_THROW(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.CalcLink(), nullptr);
    TCalcValueDialog plain;
    EXPECT_THROW(plain.GetCaption(), EAbstractError);
}

TEST(ValueDialog, AnItemIsListedOnceWithItsObject) {
    TControlsTestBinding binding;
    TCalcValueDialog dialog;
    EXPECT_EQ(dialog.IconIndex(), 1);
    dialog.AddCalcItem(binding.Main()->Pressure());
    dialog.AddCalcItem(binding.Main()->Pressure());
    ASSERT_EQ(dialog.CalcItems(), QStringList{QStringLiteral("Pressure")});
    EXPECT_EQ(dialog.CalcItemOfEntry(0), binding.Main()->Pressure());
    dialog.SetCalcItems({QStringLiteral("Date")});
    EXPECT_EQ(dialog.CalcItemOfEntry(0), nullptr);
}

TEST(ValueDialog, ChangesAndDestructionAreAnnounced) {
    Recorder changes;
    Recorder freed;
    {
        TValueDialog dialog;
        dialog.OnForceDropDownButtonChange()->Add(&changes, &Recorder::Fired);
        dialog.OnFree()->Add(&freed, &Recorder::Fired);
        dialog.SetForceDropDownButton(true);
        dialog.SetForceDropDownButton(true);
        EXPECT_EQ(changes.Senders.size(), 1u);
    }
    EXPECT_EQ(freed.Senders.size(), 1u);
}

TEST(ValueDialog, ASourceThatGoesIsForgotten) {
    TCalcValueDialog dialog;
    {
        TCalcSource source;
        dialog.SetCalcSource(&source);
        EXPECT_EQ(dialog.CalcSource(), &source);
    }
    EXPECT_EQ(dialog.CalcSource(), nullptr);
}
