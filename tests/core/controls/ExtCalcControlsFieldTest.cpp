#include "core/controls/ExtCalcControlsField.h"

#include "ExtCalcControlsFieldTest.h"

#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Exceptions.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/controls/FormUnitList.h"
#include "core/windows/UMainOptions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace {

void Click(QWidget* W) {
    const QPointF at(3, 3);
    QMouseEvent press(QEvent::MouseButtonPress, at, W->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(W, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, W->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(W, &release);
}

int OpenLists(QWidget* Owner) {
    int n = 0;
    for (TFormUnitList* list : Owner->findChildren<TFormUnitList*>())
        if (list->isVisible()) ++n;
    return n;
}

void CloseLists(QWidget* Owner) {
    for (TFormUnitList* list : Owner->findChildren<TFormUnitList*>()) {
        list->close();
        QApplication::processEvents();
    }
}

// Counts the change messages of a parameter set.
class TBoxSpy : public QObject {
public:
    bool event(QEvent* E) override {
        if (E->type() == TCalcNumContParam::cParamChangeEventType) ++Messages;
        return QObject::event(E);
    }
    int Messages = 0;
};

class FieldPage : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            return mrOk;
        });
        form.resize(700, 400);
    }
    void TearDown() override {
        TCalcNumEdit::TickCount() = [] { return qint64(0); };
        YRKComCtrls::SetMessageDlgHook({});
    }
    TCalcNumContainer* Field(const QString& Item, QWidget* Parent = nullptr) {
        auto* f = new TCalcNumContainer(Parent ? Parent : &form);
        f->setObjectName(QStringLiteral("CalcNumContainer") + Item);
        f->SetCalcItemName(Item);
        f->SetCalcSource(&binding.source);
        return f;
    }
    TFieldTestModule* Main() const { return binding.Main(); }

    TFieldTestBinding binding;
    QWidget form;
    QStringList Messages;
};

} // namespace

TEST_F(FieldPage, EditKindFollowsTheItem) {
    Main()->Pressure()->SetValuesParallel(12.5L, isUser, 0, false);
    TCalcNumContainer* f = Field(QStringLiteral("Pressure"));
    ASSERT_NE(f->CalcNumEdit(), nullptr);
    EXPECT_EQ(f->CalcTextEdit(), nullptr);
    EXPECT_EQ(f->CalcNumEdit()->Value(), 12.5L);
    EXPECT_EQ(f->Quantity(), qPressureBar);
    EXPECT_EQ(f->CalcNumEdit()->GetCalcLink(), f->GetCalcLink());
    f->SetCalcItemName(QStringLiteral("Mode"));
    EXPECT_EQ(f->CalcNumEdit(), nullptr);
    ASSERT_NE(f->CalcTextEdit(), nullptr);
    EXPECT_EQ(f->CalcTextEdit()->CalcItem(), Main()->Mode());
    f->SetCalcItemName(QStringLiteral("Pressure"));
    EXPECT_NE(f->CalcNumEdit(), nullptr);
    EXPECT_EQ(f->CalcTextEdit(), nullptr);
}

TEST_F(FieldPage, IntegerQuantityTakesTheIntegerFormat) {
    TCalcNumContainer* f = Field(QStringLiteral("Count"));
    EXPECT_EQ(f->NumberFormat(), nfInteger);
    f->SetCalcItemName(QStringLiteral("Temperature"));
    EXPECT_EQ(f->NumberFormat(), nfScientific);
    f->SetCalcItemName(QStringLiteral("Mode"));
    EXPECT_EQ(f->NumberFormat(), nfScientific);
}

TEST_F(FieldPage, MinimumWidthFlagsTakeEffectOnlyWithTag111) {
    TCalcNumContainer* f = Field(QStringLiteral("Pressure"));
    for (const int tag : {110, 111, 112, 0}) {
        f->SetTag(tag);
        EXPECT_EQ(f->EffectiveForceMinWidth(), tag == 111) << tag;
        EXPECT_EQ(f->EffectiveUseMinWidth(), tag == 111) << tag;
    }
    f->SetForceMinWidth(false);
    f->SetTag(111);
    EXPECT_FALSE(f->EffectiveForceMinWidth());
}

TEST_F(FieldPage, SeparateUnitButtonRefusesTheClickThatClosedItsList) {
    qint64 now = 5000;
    TCalcNumEdit::TickCount() = [&now] { return now; };
    TCalcNumContainer* f = Field(QStringLiteral("Pressure"));
    f->SetUnitButtonStyle(ubsSingle);
    ASSERT_NE(f->CalcUnitButton(), nullptr);
    EXPECT_FALSE(f->CalcNumEdit()->UnitButtonVisible());
    form.show();
    Click(f->CalcUnitButton());
    ASSERT_EQ(OpenLists(f), 1);
    CloseLists(f);
    EXPECT_EQ(f->FormUnitListCloseTime(), 5000);
    struct Case {
        qint64 After;
        int Lists;
    };
    for (const Case c : {Case{100, 0}, Case{101, 1}}) {
        now = 5000 + c.After;
        Click(f->CalcUnitButton());
        EXPECT_EQ(OpenLists(f), c.Lists) << c.After;
        now = 5000;
        CloseLists(f);
    }
}

TEST_F(FieldPage, AlignmentObjectSetsTheColumns) {
    TCalcNumContAllign allign;
    ASSERT_EQ(YRKProcs::Scale(100), 100);
    TCalcNumContainer* f = Field(QStringLiteral("Pressure"));
    f->SetCalcNumContAllign(&allign);
    EXPECT_EQ(f->width(), 510);
    ASSERT_NE(f->CalcNumEdit(), nullptr);
    EXPECT_EQ(f->CalcNumEdit()->x(), 250);
    EXPECT_EQ(f->CalcNumEdit()->width(), 260);
    f->SetUnitButtonStyle(ubsSingle);
    EXPECT_EQ(f->CalcNumEdit()->x(), 250);
    EXPECT_EQ(f->CalcNumEdit()->width(), 170);
    EXPECT_EQ(f->CalcUnitButton()->x(), 420);
    EXPECT_EQ(f->CalcUnitButton()->width(), 90);
    EXPECT_EQ(f->ShortLabelLeft(), 250);
}

TEST_F(FieldPage, CaptionsAreShortenedToTheirRoom) {
    TCalcNumContAllign narrow;
    narrow.SetWidth(340);
    TCalcNumContainer* f = Field(QStringLiteral("Pressure"));
    f->SetCalcNumContAllign(&narrow);
    QImage image(f->size(), QImage::Format_ARGB32);
    {
        QPainter canvas(&image);
        f->PaintTo(canvas);
    }
    // 340 - 170 - 90 leaves less than 100 pixels for the long caption.
    EXPECT_EQ(f->PaintedLongCaption(), QString());
    EXPECT_EQ(f->PaintedShortCaption(), QStringLiteral("p1"));
    EXPECT_EQ(f->PaintedShortLeft(), 0);

    TCalcNumContainer* g = Field(QStringLiteral("Temperature"));
    g->SetLongLabelWidth(60);
    g->SetShortLabelWidth(20);
    QImage image2(g->size(), QImage::Format_ARGB32);
    QPainter canvas(&image2);
    g->PaintTo(canvas);
    EXPECT_TRUE(g->PaintedLongCaption().endsWith(QStringLiteral("...")));
    EXPECT_LT(g->PaintedLongCaption().size(), g->LongCaption().size());
    EXPECT_TRUE(g->PaintedLongCaption().startsWith(QStringLiteral("Ein")));
    // Even no room at all ends.
    EXPECT_EQ(TCalcNumContainer::ShortenCaption(QStringLiteral("abc"), 0, canvas),
              QStringLiteral("..."));
    EXPECT_EQ(TCalcNumContainer::ShortenCaption(QStringLiteral("abc"), 500, canvas),
              QStringLiteral("abc"));
}

TEST_F(FieldPage, UnboundFieldSaysSo) {
    auto* f = new TCalcNumContainer(&form);
    f->setObjectName(QStringLiteral("Lonely"));
    QImage image(f->size(), QImage::Format_ARGB32);
    QPainter canvas(&image);
    f->PaintTo(canvas);
    EXPECT_EQ(f->PaintedLongCaption(), QStringLiteral("Not connected (Lonely)"));
    EXPECT_EQ(f->CalcNumEdit(), nullptr);
    EXPECT_EQ(f->CalcTextEdit(), nullptr);
}

TEST_F(FieldPage, FieldsWithoutParameterSetFollowTheWindowScheme) {
    TGlobalQuantityParams params(&form);
    TCalcNumContainer* direct = Field(QStringLiteral("Pressure"));
    auto* frame = new QWidget(&form);
    TCalcNumContainer* onFrame = Field(QStringLiteral("Temperature"), frame);
    params.GetUnitProp()->SetBasicUnit(qPressureBar, 1);
    params.GetUnitProp()->SetSignificantDigits(qPressureBar, 7);
    params.GetUnitProp()->SetBasicUnit(qTemperature, 2);
    params.GetUnitProp()->SetBasicUnit(qTemperature, 2);
    int schemeChanges = 0;
    params.COMUnitSigniChange = [&](QObject*) { ++schemeChanges; };
    params.BasicUnitChange();
    EXPECT_EQ(direct->BasicUnit(), 1);
    EXPECT_EQ(direct->SignificantDigits(), 7);
    EXPECT_EQ(direct->CalcNumEdit()->SignificantDigits(), 7);
    EXPECT_EQ(onFrame->BasicUnit(), 2);
    EXPECT_EQ(schemeChanges, 1);
    // Without a form as owner nobody is reached.
    TGlobalQuantityParams loose;
    int reached = 0;
    loose.ProcessNotConnectedCalcNumContainer([&](TCalcNumContainer*) { ++reached; });
    EXPECT_EQ(reached, 0);
}

TEST_F(FieldPage, OutOfRangeSchemeUnitLeavesAUnitTheQuantityHas) {
    TGlobalQuantityParams params(&form);
    TCalcNumContParam set;
    TCalcNumContainer* inSet = Field(QStringLiteral("Pressure"));
    inSet->SetCalcNumContParam(&set);
    TCalcNumContainer* alone = Field(QStringLiteral("Temperature"));
    set.SetGlobalQuantityParams(&params);
    for (int q = 0; q < TUnitProp::cCount; ++q)
        params.GetUnitProp()->SetBasicUnit(static_cast<TQuantity>(q), 99);
    params.ResetAllUnits();
    for (TCalcNumContainer* f : {inSet, alone}) {
        EXPECT_FALSE(TQuantityArray::GetUnitName(f->Quantity(), f->CalcUnit()).isEmpty());
        EXPECT_FALSE(TQuantityArray::GetUnitName(f->Quantity(), f->BasicUnit()).isEmpty());
    }
    EXPECT_EQ(Main()->Pressure()->GetCalcUnitNo(), inSet->CalcUnit());
}

TEST_F(FieldPage, ResetSigniChangesOnlyFieldsOfThatQuantity) {
    TGlobalQuantityParams params(&form);
    TCalcNumContParam set;
    TCalcNumContainer* p = Field(QStringLiteral("Pressure"));
    TCalcNumContainer* t = Field(QStringLiteral("Temperature"));
    TCalcNumContainer* loneP = Field(QStringLiteral("Pressure"));
    TCalcNumContainer* loneT = Field(QStringLiteral("Temperature"));
    p->SetCalcNumContParam(&set);
    t->SetCalcNumContParam(&set);
    set.SetGlobalQuantityParams(&params);
    params.GetUnitProp()->SetSignificantDigits(qPressureBar, 8);
    params.GetUnitProp()->SetSignificantDigits(qTemperature, 2);
    params.ResetSigni(qPressureBar);
    EXPECT_EQ(p->SignificantDigits(), 8);
    EXPECT_EQ(loneP->SignificantDigits(), 8);
    EXPECT_EQ(t->SignificantDigits(), 5);
    EXPECT_EQ(loneT->SignificantDigits(), 5);
}

TEST_F(FieldPage, FailingSetIsReportedAndTheOthersAreStillReset) {
    TGlobalQuantityParams params(&form);
    TCalcNumContParam good, bad;
    TCalcNumContainer* g = Field(QStringLiteral("Pressure"));
    TCalcNumContainer* b = Field(QStringLiteral("Temperature"));
    g->SetCalcNumContParam(&good);
    b->SetCalcNumContParam(&bad);
    good.SetGlobalQuantityParams(&params);
    bad.SetGlobalQuantityParams(&params);
    b->OnUnitChange = [](QObject*) { throw Exception(QStringLiteral("kaputt")); };
    params.GetUnitProp()->SetBasicUnit(qTemperature, 1);
    params.GetUnitProp()->SetBasicUnit(qPressureBar, 2);
    Messages.clear();
    params.ResetAllUnits();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("Error resetting units\n(kaputt)"));
    EXPECT_EQ(g->CalcUnit(), 2);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FieldPage, ParameterSetPassesItsLookToEveryField) {
    TCalcNumContParam set;
    TBoxSpy box;
    set.InsertControl(&box);
    TCalcNumContainer* a = Field(QStringLiteral("Pressure"));
    TCalcNumContainer* b = Field(QStringLiteral("Temperature"));
    a->SetCalcNumContParam(&set);
    b->SetCalcNumContParam(&set);
    set.SetLabelStyle(lsShort);
    EXPECT_EQ(a->LabelStyle(), lsShort);
    EXPECT_EQ(b->LabelStyle(), lsShort);
    EXPECT_EQ(box.Messages, 1);
    // The set decides: the field ignores another style and keeps none of its own.
    a->SetLabelStyle(lsLong);
    EXPECT_EQ(a->LabelStyle(), lsShort);
    a->SetCalcNumContParam(nullptr);
    a->SetLabelStyle(lsLong);
    EXPECT_EQ(a->LabelStyle(), lsLong);
    // Digits written on the set change nothing.
    b->SetSignificantDigits(4);
    set.SetSignificantDigits(9);
    EXPECT_EQ(b->SignificantDigits(), 4);
    EXPECT_EQ(box.Messages, 1);
}

TEST_F(FieldPage, GroupLongLabelWidthAndBoldChangedUnits) {
    TCalcNumContParam set;
    EXPECT_EQ(set.GetGroupLongLabelWidth(), 184);
    TCalcNumContainer* f = Field(QStringLiteral("Pressure"));
    f->SetCalcNumContParam(&set);
    EXPECT_EQ(set.GetGroupLongLabelWidth(), 200 - YRKProcs::GetRadioWidth(false));

    TMainOptions* options = UMainOptions::MainOptions();
    const bool old = options->BoldUnits();
    options->SetBoldUnits(true);
    set.MainOptionsChange();
    EXPECT_TRUE(f->UnitButtonChangedFont().bold());
    options->SetBoldUnits(false);
    set.MainOptionsChange();
    EXPECT_FALSE(f->UnitButtonChangedFont().bold());
    options->SetBoldUnits(old);
}

TEST_F(FieldPage, AlignmentBeforeTheSetKeepsBothLabels) {
    TCalcNumContParam set;
    set.SetLabelStyle(lsShort);
    TCalcNumContAllign allign;
    TCalcNumContainer* first = Field(QStringLiteral("Pressure"));
    first->SetCalcNumContAllign(&allign);
    first->SetCalcNumContParam(&set);
    EXPECT_EQ(first->LabelStyle(), lsBoth);
    TCalcNumContainer* later = Field(QStringLiteral("Temperature"));
    later->SetCalcNumContParam(&set);
    later->SetCalcNumContAllign(&allign);
    EXPECT_EQ(later->LabelStyle(), lsShort);
}

TEST_F(FieldPage, ScreenshotOfTwoAlignedColumns) {
    TCalcNumContParam set;
    TCalcNumContAllign allign;
    const QString items[] = {QStringLiteral("Pressure"), QStringLiteral("Temperature"),
                             QStringLiteral("Count"), QStringLiteral("Mode"),
                             QStringLiteral("Pressure")};
    Main()->Pressure()->SetValuesParallel(12.5L, isUser, 0, false);
    Main()->Temperature()->SetValuesParallel(80.0L, isUser, 0, false);
    form.resize(1060, 5 * 22 + 10);
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 5; ++row) {
            TCalcNumContainer* f = Field(items[row]);
            f->SetCalcNumContParam(&set);
            f->SetCalcNumContAllign(&allign);
            if (column == 1 && row == 4) f->SetUnitButtonStyle(ubsSingle);
            f->move(5 + column * 525, 5 + row * 22);
        }
    form.show();
    QApplication::processEvents();
    const QString folder = QDir::temp().filePath(QStringLiteral("fluvon-artefacts"));
    QDir().mkpath(folder);
    EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/CalcNumContainer.png")));
}
