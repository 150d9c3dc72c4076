#include "core/controls/ExtCalcControlsField.h"

#include "CalcControlHostFakes.h"
#include "ExtCalcControlsFieldTest.h"

#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "core/controls/CalcValueDialog.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/controls/Fluvon.Style.Decl.h"
#include "core/controls/FormUnitList.h"
#include "core/controls/ItemControls.h"
#include "core/windows/UMainOptions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMap>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ExtCalcControlsFieldTest {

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

namespace {

// A multi-switch group box as the fields see it: whether it shows its radio
// buttons, which items belong to its states, and its source.
class TFakeMultiSwitchGroupBox : public QWidget, public IMultiSwitchGroupBox {
public:
    explicit TFakeMultiSwitchGroupBox(QWidget* Parent, TCalcSource* Source)
        : QWidget(Parent), Source(Source) {}
    void ConnectRadioButtons() override {}
    bool GetUseIndent() const override { return UseIndent; }
    bool IsParameter(const QString& ItemName) const override {
        return Parameters.contains(ItemName, Qt::CaseInsensitive);
    }
    TCalcSource* GetCalcSource() const override { return Source; }

    TCalcSource* Source;
    bool UseIndent = true;
    QStringList Parameters;
};

// A value dialog as a window places one: it has a title.
class TTitledValueDialog : public TCalcValueDialog {
public:
    using TCalcValueDialog::TCalcValueDialog;
    QString GetCaption() override { return QStringLiteral("Werte"); }
};

QByteArray StoredProperties(const QObject* Object) {
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteProperties(Object);
    return stream.Bytes();
}

void Paint(TCalcNumContainer* Field) {
    QImage image(Field->size(), QImage::Format_ARGB32);
    QPainter canvas(&image);
    Field->PaintTo(canvas);
}

} // namespace

// A field of a multi-state switch whose source goes away, freed or cleared,
// is left without an edit and says it is not connected; it keeps its item
// name, so a new source binds it again.
TEST_F(FieldPage, SwitchFieldLosingItsSourceIsLeftUnbound) {
    enum class TLoss { Freed, Cleared };
    for (const TLoss loss : {TLoss::Freed, TLoss::Cleared}) {
        SCOPED_TRACE(loss == TLoss::Freed ? "source freed" : "source set to none");
        auto* source = new TCalcSource;
        source->SetLinkedCalcModule(&binding.document);
        auto* f = new TCalcNumContainer(&form);
        f->setObjectName(QStringLiteral("ModeField"));
        f->SetCalcItemName(QStringLiteral("Mode"));
        f->SetCalcSource(source);
        ASSERT_NE(f->CalcTextEdit(), nullptr);
        ASSERT_EQ(f->CalcItem(), Main()->Mode());

        if (loss == TLoss::Freed)
            delete source;
        else
            f->SetCalcSource(nullptr);
        EXPECT_EQ(f->CalcSource(), nullptr);
        EXPECT_EQ(f->CalcItem(), nullptr);
        EXPECT_EQ(f->CalcTextEdit(), nullptr);
        EXPECT_EQ(f->CalcNumEdit(), nullptr);
        Paint(f);
        EXPECT_EQ(f->PaintedLongCaption(), QStringLiteral("Not connected (ModeField)"));

        f->SetCalcSource(&binding.source);
        ASSERT_NE(f->CalcTextEdit(), nullptr);
        EXPECT_EQ(f->CalcTextEdit()->CalcItem(), Main()->Mode());
        EXPECT_EQ(f->CalcNumEdit(), nullptr);
        delete f;
        if (loss == TLoss::Cleared) delete source;
    }
}

TEST_F(FieldPage, SwitchCheckBoxStandsForTheLongLabel) {
    TCalcNumContainer* f = Field(QStringLiteral("Pressure"));
    f->SetCalcSwitchName(QStringLiteral("Heating"));
    TCNCCalcCheckBox* box = f->CalcCheckBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), f->objectName() + QStringLiteral("_CheckBox"));
    EXPECT_EQ(box->parentWidget(), f);
    EXPECT_EQ(box->CalcSwitch(), Main()->Heating());
    // Its own link: the field keeps showing the pressure.
    EXPECT_NE(box->CalcLink(), f->GetCalcLink());
    EXPECT_EQ(f->CalcItem(), Main()->Pressure());
    EXPECT_EQ(f->CalcSwitchName(), QStringLiteral("Heating"));
    EXPECT_TRUE(f->CheckBoxVisible());
    EXPECT_EQ(box->height(), f->height());
    EXPECT_EQ(box->width(), f->Scale(f->LongLabelWidth()));
    EXPECT_EQ(box->text(), f->LongCaption());
    EXPECT_EQ(f->LongLabelLeft(), YRKProcs::GetRadioWidth(false));
    Paint(f);
    EXPECT_EQ(f->PaintedLongCaption(), QString());
    EXPECT_EQ(f->PaintedShortCaption(), QStringLiteral("p1"));
    f->SetCheckBoxUseShortCaption(true);
    EXPECT_TRUE(box->UseShortCaption());
    EXPECT_EQ(box->text(), f->LongCaption());
    // Switching through the box writes the switch, not the field's item.
    box->Toggle();
    EXPECT_EQ(Main()->Heating()->GetSwitchStatus(), cbChecked);

    // A name of another kind of item hides the box; a name of nothing leaves it.
    f->SetCalcSwitchName(QStringLiteral("Mode"));
    EXPECT_FALSE(f->CheckBoxVisible());
    EXPECT_EQ(box->height(), 0);
    EXPECT_EQ(f->LongLabelLeft(), 0);
    Paint(f);
    EXPECT_FALSE(f->PaintedLongCaption().isEmpty());
    f->SetCalcSwitchName(QStringLiteral("Heating"));
    f->SetCalcSwitchName(QStringLiteral("Nothing"));
    EXPECT_TRUE(f->CheckBoxVisible());
    EXPECT_EQ(f->CalcCheckBox(), box);
    // With an alignment object the long label starts after the box's column.
    TCalcNumContAllign allign;
    f->SetCalcSwitchName(QStringLiteral("Heating"));
    f->SetCalcNumContAllign(&allign);
    EXPECT_EQ(f->LongLabelLeft(), allign.RadioWidth());
    EXPECT_EQ(box->x(), 0);
    f->SetCalcSwitchName(QString());
    EXPECT_EQ(f->CalcCheckBox(), nullptr);
    EXPECT_EQ(f->LongLabelLeft(), 0);
}

TEST_F(FieldPage, FieldsOfAMultiSwitchBoxAreIndentedPastItsRadioButtons) {
    auto* box = new TFakeMultiSwitchGroupBox(&form, &binding.source);
    box->Parameters << QStringLiteral("Pressure");
    TCalcNumContAllign allign;
    TCalcNumContainer* inState = Field(QStringLiteral("Pressure"), box);
    inState->SetCalcNumContAllign(&allign);
    EXPECT_EQ(inState->width(), 510 - YRKProcs::GetRadioWidth(true));
    EXPECT_EQ(inState->LongLabelWidth(), 510 - 90 - 170 - 18);
    box->UseIndent = false;
    inState->ReposAll();
    EXPECT_EQ(inState->width(), 510);

    // With a parameter set: the group widths while the box shows its buttons.
    box->UseIndent = true;
    TCalcNumContParam set;
    set.SetGroupShortLabelWidth(40);
    TCalcNumContainer* f = Field(QStringLiteral("Pressure"), box);
    f->SetCalcNumContParam(&set);
    const int radio = YRKProcs::GetRadioWidth(false);
    EXPECT_EQ(f->LongLabelWidth(), 200 - radio);
    EXPECT_EQ(f->ShortLabelWidth(), 40);
    EXPECT_EQ(f->CalcLongLabelWidth(), 200 - radio);
    // A field that belongs to no state stands left of the buttons.
    TCalcNumContainer* other = Field(QStringLiteral("Temperature"), box);
    other->SetCalcNumContParam(&set);
    EXPECT_EQ(other->CalcLongLabelWidth(), 200 - radio + radio);
    // The indented field keeps the edit's own minimum width.
    f->SetTag(111);
    f->RefreshEditProperties();
    EXPECT_EQ(f->CalcNumEdit()->ForceMinWidth(), f->CalcNumEdit()->UseMinWidth());
}

TEST_F(FieldPage, RadioButtonTakesCaptionHoverAndIsForgottenWhenItGoes) {
    auto* radio = new TCalcRadioButton(&form);
    TCalcNumContainer* f = Field(QStringLiteral("Pressure"));
    ItemControls::SetRadioButtonOfControl(f, radio);
    EXPECT_EQ(f->RadioButton(), radio);
    EXPECT_EQ(ItemControls::RadioButtonOfControl(f), radio);
    EXPECT_EQ(ItemControls::RadioButtonCaption(f, false), QStringLiteral("Eintrittsdruck"));
    EXPECT_EQ(ItemControls::RadioButtonCaption(f, true), QStringLiteral("p1"));
    EXPECT_EQ(ItemControls::RadioButtonWidth(f), f->Scale(f->LongLabelWidth()));
    // In the columns of an alignment object the button takes the room the
    // field leaves its long caption beside the short one.
    TCalcNumContAllign allign;
    f->SetCalcNumContAllign(&allign);
    QFont plain = f->font();
    plain.setBold(false);
    EXPECT_EQ(ItemControls::RadioButtonWidth(f),
              f->width() - 170 - 90 - QFontMetrics(plain).horizontalAdvance(QStringLiteral("p1")) -
                  5);
    f->SetCalcNumContAllign(nullptr);

    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(f, &enter);
    const auto radioColor = [radio] { return radio->palette().color(QPalette::Window); };
    EXPECT_EQ(f->BackgroundColor(), Fluvon::Style::Decl::C_ColorCNCHoover);
    EXPECT_EQ(radioColor(), GraphicProc::ToQColor(Fluvon::Style::Decl::C_ColorCNCHoover));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f, &leave);
    EXPECT_EQ(f->BackgroundColor(), f->Color());
    EXPECT_EQ(radioColor(), GraphicProc::ToQColor(f->Color()));

    delete radio;
    EXPECT_EQ(f->RadioButton(), nullptr);
    Paint(f);
}

TEST_F(FieldPage, HoverColourReachesTheGrid) {
    auto* grid = new TFakeCalcControlGrid(&form);
    TCalcNumContainer* f = Field(QStringLiteral("Pressure"), grid);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(f, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f, &leave);
    EXPECT_EQ(grid->HooverControl, f);
    EXPECT_EQ(grid->Colors,
              (std::vector<TColor>{Fluvon::Style::Decl::C_ColorCNCHoover, GraphicProc::clBtnFace}));
}

TEST_F(FieldPage, ActivateRaisesTheDetailLevelOfTheBox) {
    auto* box = new TFakeAutoAlignGroupBox(&form);
    box->Level = dlLow;
    Main()->Pressure()->SetDetailLevel(dlHigh);
    TCalcNumContainer* f = Field(QStringLiteral("Pressure"), box);
    f->SetDetailLevel(dlHigh);
    EXPECT_EQ(f->DetailLevel(), dlLow);
    EXPECT_TRUE(f->isHidden());
    EXPECT_EQ(f->InvisibleReason(), TInvisibleReason{irDetailLevel});
    EXPECT_TRUE(f->CanActivate());
    EXPECT_GT(box->Invalidations, 0);
    f->SetActivate(true);
    EXPECT_EQ(box->MadeVisible, 1);
    EXPECT_EQ(box->Level, dlHigh);
    EXPECT_FALSE(f->isHidden());
    // Hidden by its own flag it cannot be brought into view.
    f->SetInvisible(true);
    EXPECT_FALSE(f->CanActivate());
    f->SetActivate(true);
    EXPECT_EQ(box->MadeVisible, 1);
}

TEST_F(FieldPage, LabelsMarkMissingAndImportantValuesAndGreyWhenDisabled) {
    TMainOptions* options = UMainOptions::MainOptions();
    const bool oldWantMissing = options->WantMissing();
    const bool oldWantImportant = options->WantImportant();
    options->SetWantMissing(true);
    auto* radio = new TCalcRadioButton(&form);
    TCalcNumContainer* f = Field(QStringLiteral("Pressure"));
    f->SetRadioButton(radio);
    Main()->Pressure()->SetValuesParallel(QString(), isUser);
    ASSERT_EQ(Main()->Pressure()->GetTroubleType(), cmMissingParameter);
    Paint(f);
    EXPECT_EQ(f->PaintedTextColor(), options->EditTxColorMissing());
    EXPECT_EQ(radio->palette().color(QPalette::WindowText),
              GraphicProc::ToQColor(options->EditTxColorMissing()));
    Main()->Pressure()->SetValuesParallel(QStringLiteral("2"), isUser);
    Main()->Pressure()->SetImportant(true);
    options->SetWantImportant(true);
    Paint(f);
    EXPECT_EQ(f->PaintedTextColor(), options->EditTxColorImportant());
    options->SetWantImportant(false);
    Paint(f);
    EXPECT_EQ(f->PaintedTextColor(), GraphicProc::clBlack);
    EXPECT_FALSE(f->PaintedDisabled());

    f->SetUserEnabled(false);
    EXPECT_FALSE(f->isEnabled());
    EXPECT_FALSE(f->CalcNumEdit()->UserEnabled());
    Paint(f);
    EXPECT_TRUE(f->PaintedDisabled());
    f->SetUserEnabled(true);
    EXPECT_TRUE(f->isEnabled());
    options->SetWantMissing(oldWantMissing);
    options->SetWantImportant(oldWantImportant);
}

TEST_F(FieldPage, HintNamesTheItemAndItsValue) {
    Main()->Pressure()->SetValuesParallel(12.5L, isUser, 0, false);
    TCalcNumContainer* f = Field(QStringLiteral("Pressure"));
    EXPECT_TRUE(f->Hint().startsWith(QStringLiteral("Eintrittsdruck - p1:\r")))
        << f->Hint().toStdString();
    const QString shown = f->Hint();
    // A new value shows in the hint once the mouse comes over the field
    // (the application's hint window shows the tool tip as it stands) ...
    Main()->Pressure()->SetValuesParallel(17.0L, isUser, 0, false);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(f, &enter);
    EXPECT_NE(f->toolTip(), shown);
    EXPECT_TRUE(f->toolTip().contains(QStringLiteral("17.0"))) << f->toolTip().toStdString();
    // ... and at once while the mouse is over it.
    Main()->Pressure()->SetValuesParallel(21.0L, isUser, 0, false);
    EXPECT_TRUE(f->toolTip().contains(QStringLiteral("21.0"))) << f->toolTip().toStdString();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f, &leave);
    Main()->Pressure()->SetValuesParallel(12.5L, isUser, 0, false);
    EXPECT_TRUE(f->toolTip().contains(QStringLiteral("21.0")));
    EXPECT_EQ(f->Hint(), shown);
    f->SetAutoHint(ahNo);
    f->setToolTip(QString());
    f->DataChange();
    EXPECT_EQ(f->Hint(), QString());
}

// The edit inside a field builds its own hint the same way: a value changed
// while the mouse is elsewhere shows in the tool tip the mouse asks for
// (when it comes over the edit, or by the tool-tip event itself).
TEST_F(FieldPage, TheEditsHintShowsTheValueTheMouseFinds) {
    Main()->Pressure()->SetValuesParallel(12.5L, isUser, 0, false);
    TCalcNumEdit* edit = Field(QStringLiteral("Pressure"))->CalcNumEdit();
    ASSERT_NE(edit, nullptr);
    const auto enter = [edit] {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(edit, &event);
    };
    const auto leave = [edit] {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(edit, &event);
    };
    enter();
    EXPECT_TRUE(edit->toolTip().contains(QStringLiteral("12.5"))) << edit->toolTip().toStdString();
    // Under the mouse the hint follows every change.
    Main()->Pressure()->SetValuesParallel(17.0L, isUser, 0, false);
    EXPECT_TRUE(edit->toolTip().contains(QStringLiteral("17.0"))) << edit->toolTip().toStdString();
    leave();
    Main()->Pressure()->SetValuesParallel(21.0L, isUser, 0, false);
    enter();
    EXPECT_TRUE(edit->toolTip().contains(QStringLiteral("21.0"))) << edit->toolTip().toStdString();
    leave();
    // The tool-tip event, sent to the edit itself, builds the hint too.
    Main()->Pressure()->SetValuesParallel(23.0L, isUser, 0, false);
    QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), edit->mapToGlobal(QPoint(1, 1)));
    // Past the application's hint window, which reads the tool tip as it stands.
    static_cast<QObject*>(edit)->event(&help);
    EXPECT_TRUE(edit->toolTip().contains(QStringLiteral("23.0"))) << edit->toolTip().toStdString();
    QToolTip::hideText();
}

TEST_F(FieldPage, DialogAndPopupMenuReachTheEditAndAreDroppedWhenFreed) {
    auto* dialog = new TTitledValueDialog(&form);
    auto* menu = new TYRKPopupMenu(&form);
    TCalcNumContainer* f = Field(QStringLiteral("Pressure"));
    f->SetDialog(dialog);
    f->SetPopupMenu(menu);
    EXPECT_EQ(f->CalcNumEdit()->Dialog(), dialog);
    EXPECT_EQ(f->CalcNumEdit()->PopupMenu(), menu);
    // Switching to a text edit hands both over too.
    f->SetCalcItemName(QStringLiteral("Mode"));
    EXPECT_EQ(f->CalcTextEdit()->Dialog(), dialog);
    EXPECT_EQ(f->CalcTextEdit()->PopupMenu(), menu);
    f->SetCalcItemName(QStringLiteral("Pressure"));
    delete dialog;
    delete menu;
    EXPECT_EQ(f->Dialog(), nullptr);
    EXPECT_EQ(f->PopupMenu(), nullptr);
    EXPECT_EQ(f->CalcNumEdit()->Dialog(), nullptr);
    EXPECT_EQ(f->CalcNumEdit()->PopupMenu(), nullptr);

    // The window's value dialogs connect to fields by item name.
    auto* named = new TTitledValueDialog(&form);
    named->SetCalcItems({QStringLiteral("Pressure")});
    TCalcNumContainer* manual = Field(QStringLiteral("Pressure"));
    manual->SetDialogAutoConnect(false);
    ItemControls::ConnectFQDialogs(&form, nullptr);
    EXPECT_EQ(f->Dialog(), named);
    EXPECT_EQ(manual->Dialog(), nullptr);
}

TEST_F(FieldPage, ColourSetsPassDownAndAreStoredOnlyWhenTheirOwn) {
    TCalcNumContainer* f = Field(QStringLiteral("Pressure"));
    EXPECT_EQ(f->FocusColors()->NormBgColor(), 0xE1FFFF);
    EXPECT_FALSE(f->IsFocusColorsStored());
    EXPECT_FALSE(f->IsNormColorsStored());
    f->NormColors()->SetNormBgColor(GraphicProc::RGBToColor(1, 2, 3));
    EXPECT_EQ(f->CalcNumEdit()->NormColors()->NormBgColor(), GraphicProc::RGBToColor(1, 2, 3));
    EXPECT_TRUE(f->IsNormColorsStored());
    TFQCalcEditColors other;
    other.SetCalcFontColor(GraphicProc::RGBToColor(9, 9, 9));
    f->SetFocusColors(&other);
    EXPECT_EQ(f->CalcNumEdit()->FocusColors()->CalcFontColor(), GraphicProc::RGBToColor(9, 9, 9));
    EXPECT_TRUE(f->IsFocusColorsStored());
    TCalcNumContParam set;
    f->SetCalcNumContParam(&set);
    EXPECT_FALSE(f->IsNormColorsStored());
    EXPECT_FALSE(f->IsFocusColorsStored());
}

TEST_F(FieldPage, PropertiesTheParameterSetDecidesAreNotStored) {
    TCalcNumContainer* f = Field(QStringLiteral("Pressure"));
    f->SetLabelStyle(lsLong);
    f->SetSpaceWidth1(4);
    QByteArray stored = StoredProperties(f);
    EXPECT_TRUE(stored.contains("LabelStyle"));
    EXPECT_TRUE(stored.contains("SpaceWidth1"));
    EXPECT_TRUE(stored.contains("CalcItemName"));
    EXPECT_FALSE(stored.contains("CalcEditVisible"));
    TCalcNumContParam set;
    f->SetCalcNumContParam(&set);
    f->SetLabelStyle(lsLong);
    EXPECT_EQ(f->LabelStyle(), lsBoth);
    stored = StoredProperties(f);
    EXPECT_FALSE(stored.contains("LabelStyle"));
    EXPECT_FALSE(stored.contains("SpaceWidth1"));
    EXPECT_TRUE(stored.contains("CalcItemName"));
    f->SetCalcNumContParam(nullptr);
    f->SetLabelStyle(lsLong);
    EXPECT_EQ(f->LabelStyle(), lsLong);
    EXPECT_TRUE(StoredProperties(f).contains("LabelStyle"));
}

TEST_F(FieldPage, FieldIsMadeByClassNameWithTheWindowsSettings) {
    TCalcNumContParam set;
    TCalcNumContAllign allign;
    QWidget* control = ItemControls::NewDefaultControlOfItem(
        Main()->Pressure(), &binding.source, QString(), &form, &form, &set, &allign, false);
    auto* f = qobject_cast<TCalcNumContainer*>(control);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->CalcItem(), Main()->Pressure());
    EXPECT_EQ(f->CalcNumContParam(), &set);
    EXPECT_EQ(f->CalcNumContAllign(), &allign);
    ASSERT_NE(f->CalcNumEdit(), nullptr);
    EXPECT_EQ(f->width(), 510);
}

TEST_F(FieldPage, F3WithASingleUnitTellsSo) {
    TCalcNumContainer* f = Field(QStringLiteral("Count"));
    ASSERT_LE(f->CalcUnits()->Count(), 1);
    Messages.clear();
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(f, &f3);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("Es sind keine weiteren Einheiten verfuegbar."));
    EXPECT_EQ(OpenLists(f), 0);
}

TEST_F(FieldPage, ShiftClickAsksTheWindowForTheItemInformation) {
    TRecordingFormFluvon window;
    auto* f = new TCalcNumContainer(&window);
    f->SetCalcItemName(QStringLiteral("Pressure"));
    f->SetCalcSource(&binding.source);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), f->mapToGlobal(QPointF(3, 3)),
                      Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(f, &press);
    ASSERT_EQ(window.Shown.size(), 1u);
    EXPECT_EQ(window.Shown[0], f);
}

TEST_F(FieldPage, CanFocusFollowsTheEditAndThePages) {
    TCalcNumContainer* f = Field(QStringLiteral("Pressure"));
    EXPECT_TRUE(f->CanFocus());
    f->SetInvisible(true);
    EXPECT_FALSE(f->CanFocus());
    f->SetInvisible(false);
    form.setEnabled(false);
    EXPECT_FALSE(f->CanFocus());
    form.setEnabled(true);
    auto* page = new QWidget(&form);
    TCalcNumContainer* onPage = Field(QStringLiteral("Pressure"), page);
    page->hide();
    EXPECT_FALSE(onPage->CanFocus());
    page->show();
    EXPECT_TRUE(onPage->CanFocus());
    // With its switch the check box decides.
    f->SetCalcSwitchName(QStringLiteral("Heating"));
    EXPECT_TRUE(f->CanFocus());
    f->CalcCheckBox()->SetEnabled(false);
    EXPECT_FALSE(f->CanFocus());
}

// A calculated list is shown like a calculated number: the list edit takes the
// read-only colours of its field, with the focus too (no input mark over its
// text), an input one the input colours and the mark; it follows the item when
// its input state changes.
TEST_F(FieldPage, ListEditOfACalculatedItemTakesTheReadOnlyColours) {
    TCalcNumContainer* number = Field(QStringLiteral("Pressure"));
    TCalcNumContainer* list = Field(QStringLiteral("Mode"));
    list->SetComboStyle(esDropDownList);
    list->move(0, 40);
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    ASSERT_NE(number->CalcNumEdit(), nullptr);
    ASSERT_NE(list->CalcTextEdit(), nullptr);
    TCalcTextEdit* edit = list->CalcTextEdit();
    TCalcNumEdit* num = number->CalcNumEdit();
    auto bg = [](const TFQCalcEditColors* Colors, bool Calculated) {
        return GraphicProc::ToQColor(Calculated ? Colors->CalcBgColor() : Colors->NormBgColor());
    };
    const QColor input = bg(edit->NormColors(), false);
    const QColor calculated = bg(edit->NormColors(), true);
    ASSERT_NE(input, calculated);
    // What a paint shows most along the middle of the field, not only what the
    // palette holds.
    auto shown = [](QWidget* W) {
        QImage image(W->size(), QImage::Format_RGB32);
        W->render(&image);
        QMap<QRgb, int> counts;
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, image.height() / 2)];
        QRgb most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(most)) most = it.key();
        return QColor(most);
    };
    auto base = [](QWidget* W) { return W->palette().color(QPalette::Base); };
    auto focus = [](QWidget* W) {
        W->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        return W->hasFocus();
    };

    Main()->Mode()->SetValuesParallel(QStringLiteral("B"), isUser);
    Main()->Pressure()->SetValuesParallel(2.0L, isUser, 0, false);
    QApplication::processEvents();
    EXPECT_EQ(base(edit), input);
    EXPECT_EQ(shown(edit), input);

    Main()->Mode()->SetValuesParallel(QStringLiteral("A"), isCalculated);
    Main()->Pressure()->SetValuesParallel(3.0L, isCalculated, 0, false);
    QApplication::processEvents();
    EXPECT_EQ(edit->GetDisplayState(), dsReadOnly);
    EXPECT_EQ(base(num), calculated);
    EXPECT_EQ(base(edit), calculated);
    EXPECT_EQ(shown(edit), calculated);
    // It takes the focus as the read-only number does, and stays read-only to the eye.
    EXPECT_EQ(edit->focusPolicy(), num->focusPolicy());
    if (focus(num)) {
        const QColor numFocused = base(num);
        ASSERT_TRUE(focus(edit));
        EXPECT_EQ(base(edit), numFocused);
        EXPECT_EQ(base(edit), bg(edit->FocusColors(), true));
        EXPECT_EQ(shown(edit), base(edit));
        EXPECT_NE(shown(edit), edit->palette().color(QPalette::Highlight));
    } else {
        ADD_FAILURE() << "no focus on this platform";
    }

    // An input again: the input colours, and the mark over its text with the focus.
    Main()->Mode()->SetInputState(isUser);
    QApplication::processEvents();
    EXPECT_EQ(edit->GetDisplayState(), dsNormal);
    EXPECT_EQ(base(edit), bg(edit->FocusColors(), false));
    EXPECT_EQ(shown(edit), edit->palette().color(QPalette::Highlight));
    number->CalcNumEdit()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(base(edit), input);
    EXPECT_EQ(shown(edit), input);
}

} // namespace ExtCalcControlsFieldTest
