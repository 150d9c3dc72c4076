#include "core/controls/ItemControls.h"

#include "CalcControlHostFakes.h"
#include "CalcControlsTestDocument.h"

#include "base/declarations/FQExceptions.h"
#include "core/controls/StdCalcControls.h"

#include <QEvent>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ItemControlsTest {

using namespace ItemControls;

namespace {

QString MessageOf(const std::function<void()>& Body) {
    try {
        Body();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

// Counts the events of one type a watched object receives.
struct TEventCounter : QObject {
    explicit TEventCounter(QEvent::Type AType) : Type(AType) {}
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == Type) ++Count;
        return false;
    }
    QEvent::Type Type;
    int Count = 0;
};

} // namespace

TEST(ItemControls, UniqueNamesCountOnFromTheBase) {
    QWidget owner;
    EXPECT_EQ(FindUniqueName(nullptr, QStringLiteral("B")), QStringLiteral("B"));
    EXPECT_EQ(FindUniqueName(&owner, QStringLiteral("B")), QStringLiteral("B"));
    QObject b(&owner);
    b.setObjectName(QStringLiteral("B"));
    // Names anywhere below the owner count.
    QWidget inner(&owner);
    QObject b1(&inner);
    b1.setObjectName(QStringLiteral("B1"));
    EXPECT_EQ(FindUniqueName(&owner, QStringLiteral("B")), QStringLiteral("B2"));
}

TEST(ItemControls, NamePartsByKind) {
    const QString first = QStringLiteral("CalcSourceSubst");
    const QString second = QStringLiteral("T1");
    EXPECT_EQ(GetControlPostfix(0, first, second), QStringLiteral("T1"));
    EXPECT_EQ(GetControlPostfix(1, first, second), QStringLiteral("CalcSourceSubstT1"));
    EXPECT_EQ(GetControlPostfix(2, first, second), QStringLiteral("T1CalcSourceSubst"));
    EXPECT_EQ(GetControlPostfix(3, first, second), QStringLiteral("SubstT1"));
    EXPECT_EQ(GetControlPostfix(4, first, second), QStringLiteral("T1Subst"));
    EXPECT_EQ(MessageOf([&] { GetControlPostfix(5, first, second); }),
              QStringLiteral("Interner Fehler: #IC002"));
    EXPECT_EQ(MessageOf([&] { GetControlPostfix(-1, first, second); }),
              QStringLiteral("Interner Fehler: #IC002"));
}

TEST(ItemControls, DefaultAndAllowedControlClassesFollowTheKindOfItem) {
    TControlsTestBinding binding;
    TControlsMainModule* m = binding.Main();
    const QString common = QStringLiteral("TFQCalcEdit,TFQCalcLabel");
    struct Case {
        TCalcItem* Item;
        const char* Default;
        QString Allowed;
    };
    const Case cases[] = {
        {m->Pressure(), "TCalcNumContainer", "TCalcNumContainer,TCalcNumEdit," + common},
        {m->Remark(), "TCalcNumContainer", "TCalcNumContainer,TCalcTextEdit," + common},
        {m->Heating(), "TCalcCheckBox", "TCalcCheckBox,TCNCCalcCheckBox," + common},
        {m->Mode(), "TCalcNumContainer",
         "TCalcNumContainer,TCalcTextEdit,TCalcComboBox,TCalcListBox,TFQCalcEditList,"
         "TCalcRadioGroup,TCalcRadioButton," +
             common},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ControlClassOfItem(c.Item), QLatin1String(c.Default))
            << c.Item->Name().toStdString();
        EXPECT_EQ(ControlClassesOfItem(c.Item).join(u','), c.Allowed)
            << c.Item->Name().toStdString();
    }
    // A switch with radio items is shown by the multi-switch group box.
    m->Mode()->AddRadioItem(m->Pressure(), 1);
    EXPECT_EQ(ControlClassOfItem(m->Mode()), QStringLiteral("TMultiSwitchGroupBox"));
    EXPECT_EQ(ControlClassesOfItem(m->Mode()).first(), QStringLiteral("TMultiSwitchGroupBox"));
    // Any other item: an edit.
    TCalcItem plain;
    EXPECT_EQ(ControlClassOfItem(&plain), QStringLiteral("TFQCalcEdit"));
    EXPECT_EQ(ControlClassesOfItem(&plain).join(u','), common);

    EXPECT_TRUE(ControlNeedsLabel(QStringLiteral("TFQCalcEdit")));
    EXPECT_TRUE(ControlNeedsLabel(QStringLiteral("TCalcComboBox")));
    EXPECT_FALSE(ControlNeedsLabel(QStringLiteral("TCalcCheckBox")));
    EXPECT_FALSE(ControlNeedsLabel(QStringLiteral("TFQCalcLabel")));
}

TEST(ItemControls, NewControlsAreNamedBoundAndSizedByTheirTable) {
    TControlsTestBinding binding;
    QWidget form;
    QWidget page(&form);
    TCalcItem* pressure = binding.Main()->Pressure();
    // Not allowed for a parameter, or nothing to bind: no control.
    EXPECT_EQ(NewControlOfItem(pressure, &binding.source, QStringLiteral("TCalcCheckBox"),
                               QString(), &page, &form, nullptr, nullptr, false),
              nullptr);
    EXPECT_EQ(NewControlOfItem(pressure, nullptr, QStringLiteral("TFQCalcEdit"), QString(), &page,
                               &form, nullptr, nullptr, false),
              nullptr);

    QObject allign;
    QWidget* edit =
        NewControlOfItem(pressure, &binding.source, QStringLiteral("TFQCalcEdit"),
                         QStringLiteral("Pressure"), &page, &form, nullptr, &allign, false);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->objectName(), QStringLiteral("FQCalcEditPressure"));
    EXPECT_EQ(edit->parentWidget(), &page);
    EXPECT_EQ(edit->width(), 492);
    EXPECT_EQ(ItemOfControl(edit), pressure);
    EXPECT_EQ(CalcLinkOfControl(edit)->GetCalcItem(), pressure);

    QWidget* second = NewDefaultControlOfItem(binding.Main()->Heating(), &binding.source, QString(),
                                              &page, &form, nullptr, nullptr, false);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->inherits("TCalcCheckBox"));
    EXPECT_EQ(second->objectName(), QStringLiteral("CalcCheckBox"));
    QWidget* third =
        NewControlOfItem(pressure, &binding.source, QStringLiteral("TFQCalcEdit"),
                         QStringLiteral("Pressure"), &page, &form, nullptr, nullptr, false);
    EXPECT_EQ(third->objectName(), QStringLiteral("FQCalcEditPressure1"));
    EXPECT_EQ(third->width(), 210);

    // An allowed class nobody registered cannot be created (the field's own
    // check box exists only inside a field).
    EXPECT_EQ(MessageOf([&] {
                  NewControlOfItem(binding.Main()->Heating(), &binding.source,
                                   QStringLiteral("TCNCCalcCheckBox"), QString(), &page, &form,
                                   nullptr, nullptr, false);
              }),
              QStringLiteral("Interner Fehler: #IC001"));
    delete edit;
    delete second;
    delete third;
}

TEST(ItemControls, RoutinesSkipPropertiesAControlLacks) {
    TControlsTestBinding binding;
    QWidget plain;
    SetCalcSourceOfControl(&plain, &binding.source);
    SetItemOfControl(&plain, QStringLiteral("Pressure"));
    SetDetailLevelOfControl(&plain, dlLow);
    EXPECT_EQ(CalcSourceOfControl(&plain), nullptr);
    EXPECT_EQ(ItemNameOfControl(&plain), QString());
    EXPECT_EQ(ItemOfControl(&plain), nullptr);
    EXPECT_FALSE(ControlHasItem(&plain));
    EXPECT_EQ(DetailLevelOfControl(&plain), dlHigh);
    EXPECT_TRUE(InvisibleReasonOfControl(&plain).IsEmpty());
    EXPECT_EQ(CalcLinkOfControl(&plain), nullptr);
    EXPECT_EQ(TitleOfControl(&plain), QStringLiteral("[]"));

    // A numeric field names its item by CalcParameterName.
    TFakeNumField field;
    field.setObjectName(QStringLiteral("Field"));
    SetCalcSourceOfControl(&field, &binding.source);
    EXPECT_EQ(TitleOfControl(&field), QStringLiteral("[Field]"));
    SetItemOfControl(&field, QStringLiteral("pressure"));
    EXPECT_EQ(field.CalcParameterName(), QStringLiteral("pressure"));
    EXPECT_EQ(ItemOfControl(&field), binding.Main()->Pressure());
    EXPECT_EQ(TitleOfControl(&field), QStringLiteral("Eintrittsdruck - p1"));
    SetItemOfControl(&field, QStringLiteral("Nothing"));
    EXPECT_EQ(ItemOfControl(&field), nullptr);
}

TEST(ItemControls, TitleJoinsCaptionAndShortCaption) {
    TCalcItem item;
    struct Case {
        const char* Long;
        const char* Short;
        const char* Title;
    };
    for (const Case& c : {Case{"Druck", "p", "Druck - p"}, Case{"Druck", "Druck", "Druck"},
                          Case{"Druck", "", "Druck"}, Case{"", "p", "p"}, Case{"", "", ""}}) {
        item.SetCaption(QLatin1String(c.Long));
        item.SetShortCaption(QLatin1String(c.Short));
        EXPECT_EQ(TitleOfItem(&item), QLatin1String(c.Title)) << c.Long << "/" << c.Short;
    }
}

TEST(ItemControls, HintIsTheTitleWithTheDisplayTextAndUnit) {
    TControlsTestBinding binding;
    TControlsMainModule* m = binding.Main();
    QWidget form;
    TFQCalcEdit edit(&form);
    edit.SetCalcSource(&binding.source);
    edit.SetCalcItemName(QStringLiteral("Remark"));
    // Without a display text: the title alone.
    EXPECT_EQ(edit.toolTip(), QStringLiteral("Bemerkung"));
    m->Remark()->SetText(QStringLiteral("erste Zeile"));
    EXPECT_EQ(edit.toolTip(), QStringLiteral("Bemerkung:\rerste Zeile"));

    edit.SetCalcItemName(QStringLiteral("Pressure"));
    m->Pressure()->SetValuesParallel(QStringLiteral("2.5"), isUser);
    const QString unit = m->Pressure()->GetCalcUnitName();
    ASSERT_FALSE(unit.isEmpty());
    const QString hint = edit.toolTip();
    EXPECT_TRUE(hint.startsWith(QStringLiteral("Eintrittsdruck - p1:\r"))) << hint.toStdString();
    EXPECT_TRUE(hint.endsWith(QLatin1Char(' ') + unit)) << hint.toStdString();

    m->Pressure()->AssignComments(QStringLiteral("vom Kunden"));
    SetHintOfControl(&edit, nullptr);
    EXPECT_TRUE(edit.toolTip().endsWith(unit + QStringLiteral("\rvom Kunden")))
        << edit.toolTip().toStdString();

    // Written only when it changes.
    TEventCounter changes(QEvent::ToolTipChange);
    edit.installEventFilter(&changes);
    SetHintOfControl(&edit, nullptr);
    EXPECT_EQ(changes.Count, 0);

    // Switched off: the hint stays as it is.
    edit.setToolTip(QStringLiteral("eigener Hinweis"));
    edit.SetAutoHint(ahNo);
    SetHintOfControl(&edit, nullptr);
    EXPECT_EQ(edit.toolTip(), QStringLiteral("eigener Hinweis"));
}

TEST(ItemControls, InvisibleReasonLeavesOutTheLevelOfANeverShownItem) {
    TControlsTestBinding binding;
    QWidget form;
    TFQCalcEdit edit(&form);
    edit.SetCalcSource(&binding.source);
    edit.SetCalcItemName(QStringLiteral("Remark"));
    binding.Main()->Remark()->SetDetailLevel(dlInvisible);
    EXPECT_TRUE(edit.GetInvisibleReason().Contains(irDetailLevel));
    EXPECT_FALSE(InvisibleReasonOfControl(&edit).Contains(irDetailLevel));
    edit.SetInvisible(true);
    EXPECT_TRUE(InvisibleReasonOfControl(&edit).Contains(irInvisible));

    binding.Main()->Remark()->SetDetailLevel(dlHigh);
    edit.SetDetailLevel(dlLow);
    EXPECT_EQ(InvisibleReasonOfControl(&edit), (TInvisibleReason{irInvisible, irDetailLevel}));
    EXPECT_EQ(DetailLevelOfControl(&edit), dlLow);
    SetDetailLevelOfControl(&edit, dlHigh);
    EXPECT_EQ(edit.GetDetailLevel(), dlHigh);
}

TEST(ItemControls, ValueDialogsJoinTheFieldsOfTheirItems) {
    QWidget form;
    auto* first = new TCalcValueDialog(&form);
    first->SetCalcItems({QStringLiteral("Pressure")});
    auto* second = new TCalcValueDialog(&form);
    second->SetCalcItems({QStringLiteral("pressure"), QStringLiteral("Remark")});
    auto* open = new TCalcValueDialog(&form);

    auto* pressure = new TFakeNumField(&form);
    pressure->SetCalcParameterName(QStringLiteral("Pressure"));
    auto* remark = new TFakeNumField(&form);
    remark->SetCalcParameterName(QStringLiteral("Remark"));
    auto* date = new TFakeNumField(&form);
    date->SetCalcParameterName(QStringLiteral("Date"));
    date->SetDialog(open);
    auto* manual = new TFakeNumField(&form);
    manual->SetCalcParameterName(QStringLiteral("Pressure"));
    manual->SetDialogAutoConnect(false);

    ConnectFQDialogs(&form, nullptr);
    // The dialog met first wins.
    EXPECT_EQ(pressure->Dialog(), first);
    EXPECT_EQ(remark->Dialog(), second);
    EXPECT_EQ(manual->Dialog(), nullptr);
    // A field whose dialog names no items lends it its item.
    EXPECT_EQ(date->Dialog(), open);
    EXPECT_EQ(open->CalcItems(), QStringList{QStringLiteral("Date")});
    ConnectFQDialogs(&form, nullptr);
    EXPECT_EQ(open->CalcItems(), QStringList{QStringLiteral("Date")});

    // With a parent only its direct children are looked at.
    QWidget box(&form);
    auto* inside = new TFakeNumField(&box);
    inside->SetCalcParameterName(QStringLiteral("Remark"));
    auto* elsewhere = new TFakeNumField(&form);
    elsewhere->SetCalcParameterName(QStringLiteral("Remark"));
    ConnectFQDialogs(&form, &box);
    EXPECT_EQ(inside->Dialog(), second);
    EXPECT_EQ(elsewhere->Dialog(), nullptr);
}

TEST(ItemControls, LabelsCarryTheRadioButtonOfTheirState) {
    QWidget form;
    TFQCalcLabel label(&form);
    label.SetUserCaption(QStringLiteral("Kv-Wert"));
    label.resize(120, 20);
    TCalcRadioButton button(&form);
    EXPECT_EQ(RadioButtonOfControl(&label), nullptr);
    SetRadioButtonOfControl(&label, &button);
    EXPECT_EQ(RadioButtonOfControl(&label), &button);
    EXPECT_EQ(RadioButtonCaption(&label, false), QStringLiteral("Kv-Wert"));
    EXPECT_EQ(RadioButtonWidth(&label), 120);
    QWidget plain;
    SetRadioButtonOfControl(&plain, &button);
    EXPECT_EQ(RadioButtonOfControl(&plain), nullptr);
    EXPECT_EQ(RadioButtonCaption(&plain, true), QString());
    EXPECT_EQ(RadioButtonWidth(&plain), 0);
}

} // namespace ItemControlsTest
