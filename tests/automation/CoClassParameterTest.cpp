#include "automation/CoClassParameter.h"
#include "automation/ComHelpfulClasses.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/FQAddDataTypes.h"
#include "core/framework/FQAdditionalData.h"
#include "tests/automation/AutomationBus.h"

#include <QDBusObjectPath>
#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CoClassParameterTest {

using namespace AutomationBus;
namespace Tlb = COMFluvon11_TLB;

namespace {

const QString cFailed = QString::fromLatin1(ComServ::cErrorFailed);
const QString cIParameter = QStringLiteral("org.fluvon.COMFluvon11.IParameter");
const QString cICalcUnit = QStringLiteral("org.fluvon.COMFluvon11.ICalcUnit");

// A calculation with a pressure, a temperature, an on/off switch and a
// parameter of variable quantity, and parameter objects over its items
// handed to the client.
class ParameterObjects : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        fModule = std::make_unique<TCalcModule>();
        fModule->SetCalcMessages(&fMessages);
        fPressure = new TCalcParameter(fModule.get(), qPressureBar);
        fPressure->SetName(QStringLiteral("Druck"));
        fTemperature = new TCalcParameter(fModule.get(), qTemperature);
        fTemperature->SetName(QStringLiteral("Temperatur"));
        fSwitch = new TCalcSwitch(fModule.get());
        fSwitch->SetName(QStringLiteral("Schalter"));
        fVar = new tVarQuantityParameter(fModule.get());
        fVar->SetName(QStringLiteral("Variabel"));
        for (TCalcItem* item :
             std::initializer_list<TCalcItem*>{fPressure, fTemperature, fSwitch, fVar})
            fModule->AddCalcItem(item);
    }
    void TearDown() override {
        ServerFixture::TearDown();
        fModule.reset();
    }

    int32_t IndexOf(const QString& Name) const {
        const auto& items = fModule->GetCalcItems();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].Item->Name() == Name) return int32_t(i);
        return -1;
    }
    // The path of a new parameter object over the item of that name (or index).
    QString Param(const QString& Name) { return ParamAt(IndexOf(Name)); }
    QString ParamAt(int32_t Index) {
        auto* param = new TParameter(fModule.get(), Index, false, nullptr, nullptr);
        return fServer->Export(param, fClient->baseService());
    }
    QDBusMessage P(const QString& Path, const QString& Member, const QVariantList& Args = {}) {
        return Call(*fClient, Path, cIParameter, Member, Args);
    }
    QDBusMessage U(const QString& Path, const QString& Member, const QVariantList& Args = {}) {
        return Call(*fClient, Path, cICalcUnit, Member, Args);
    }
    static QVariant Out(const QDBusMessage& Reply) {
        EXPECT_EQ(Reply.type(), QDBusMessage::ReplyMessage) << Reply.errorMessage().toStdString();
        return Reply.arguments().value(0);
    }
    QString UnitOf(const QString& Param) {
        return Out(P(Param, QStringLiteral("CalcUnit"))).value<QDBusObjectPath>().path();
    }
    static void ExpectFailed(const QDBusMessage& Reply, const QString& Containing = {}) {
        ASSERT_EQ(Reply.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(Reply.errorName(), cFailed);
        EXPECT_TRUE(Reply.errorMessage().contains(Containing))
            << Reply.errorMessage().toStdString();
    }

    TCalcMessageContainer fMessages;
    std::unique_ptr<TCalcModule> fModule;
    TCalcParameter* fPressure = nullptr;
    TCalcParameter* fTemperature = nullptr;
    TCalcSwitch* fSwitch = nullptr;
    tVarQuantityParameter* fVar = nullptr;
};

TEST_F(ParameterObjects, ValuesCrossInTheCurrentUnitOfTheItem) {
    const QString temperature = Param(QStringLiteral("Temperatur"));
    // Without a value: 0, undefined, and 0 °C in SI.
    EXPECT_EQ(Out(P(temperature, QStringLiteral("Value"))).toDouble(), 0.0);
    EXPECT_EQ(Out(P(temperature, QStringLiteral("ValueState"))).toInt(), Tlb::vsUndefined);
    EXPECT_TRUE(Out(P(temperature, QStringLiteral("IsEmpty"))).toBool());
    EXPECT_NEAR(Out(P(temperature, QStringLiteral("SIValue"))).toDouble(), 273.15, 1e-9);

    Out(P(temperature, QStringLiteral("SetValue"), {20.0}));
    EXPECT_NEAR(double(fTemperature->GetValue()), 20.0, 1e-12);
    EXPECT_EQ(fTemperature->GetInputState(), isUser);
    EXPECT_EQ(Out(P(temperature, QStringLiteral("ValueState"))).toInt(), Tlb::vsNormal);
    const QString unit = UnitOf(temperature);
    Out(U(unit, QStringLiteral("SetCurrentUnit"), {2}));
    EXPECT_EQ(Out(U(unit, QStringLiteral("UnitName"))).toString(), QStringLiteral("K"));
    EXPECT_NEAR(Out(P(temperature, QStringLiteral("Value"))).toDouble(), 293.15, 1e-9);
    EXPECT_NEAR(double(fTemperature->GetValue()), 20.0, 1e-12);
    Out(P(temperature, QStringLiteral("SetSIValue"), {300.0}));
    EXPECT_NEAR(double(fTemperature->GetValue()), 300.0 - 273.15, 1e-9);

    const QString pressure = Param(QStringLiteral("Druck"));
    Out(P(pressure, QStringLiteral("SetValue"), {3.0}));
    const QString pressureUnit = UnitOf(pressure);
    EXPECT_EQ(Out(U(pressureUnit, QStringLiteral("CurrentUnit"))).toInt(), 1);
    Out(U(pressureUnit, QStringLiteral("SetCurrentUnit"), {2}));
    // Past the quantity's units nothing changes.
    Out(U(pressureUnit, QStringLiteral("SetCurrentUnit"), {99}));
    EXPECT_EQ(Out(U(pressureUnit, QStringLiteral("CurrentUnit"))).toInt(), 2);
    EXPECT_EQ(Out(U(pressureUnit, QStringLiteral("UnitName"))).toString(),
              TQuantityArray::GetUnitName(qPressureBar, 1));
    EXPECT_NEAR(Out(P(pressure, QStringLiteral("Value"))).toDouble(),
                double(TQuantityArray::ConvertFromTo(qPressureBar, 3.0, 0, 1)), 1e-9);
    EXPECT_EQ(Out(U(pressureUnit, QStringLiteral("Quantity"))).toInt(), int(qPressureBar) + 1);
}

TEST_F(ParameterObjects, SetQuantityChangesOnlyAParameterOfVariableQuantity) {
    const QString pressureUnit = UnitOf(Param(QStringLiteral("Druck")));
    Out(U(pressureUnit, QStringLiteral("SetQuantity"), {int(qTemperature) + 1}));
    EXPECT_EQ(fPressure->GetCalcQuantity(), qPressureBar);

    const QString varUnit = UnitOf(Param(QStringLiteral("Variabel")));
    Out(U(varUnit, QStringLiteral("SetQuantity"), {int(qTemperature) + 1}));
    EXPECT_EQ(fVar->GetCalcQuantity(), qTemperature);
    EXPECT_EQ(Out(U(varUnit, QStringLiteral("UnitCount"))).toInt(),
              TQuantityArray::GetCount(qTemperature));
    Out(U(varUnit, QStringLiteral("SetQuantity"), {84}));
    EXPECT_EQ(fVar->GetCalcQuantity(), qTemperature);
    Out(U(varUnit, QStringLiteral("SetQuantity"), {int(qPressureBar) + 1}));
    EXPECT_EQ(Out(U(varUnit, QStringLiteral("UnitCount"))).toInt(),
              TQuantityArray::GetCount(qPressureBar));
}

TEST_F(ParameterObjects, SwitchTextsReadOneWay) {
    const QString sw = Param(QStringLiteral("Schalter"));
    const std::pair<const char*, bool> table[] = {
        {"false", false}, {"No", false}, {"nein", false}, {"1", false}, {"true", true},
        {"yes", true},    {"0", true},   {"2", true},     {"", true},
    };
    for (const auto& [text, checked] : table) {
        fSwitch->SetChecked(!checked);
        Out(P(sw, QStringLiteral("SetText"), {QString::fromLatin1(text)}));
        EXPECT_EQ(fSwitch->Checked(), checked) << text;
        EXPECT_EQ(Out(P(sw, QStringLiteral("SwitchState"))).toInt(), checked ? 2 : 1) << text;
    }
    fSwitch->SetChecked(false);
    Out(P(sw, QStringLiteral("SetSwitchState"), {3}));
    EXPECT_TRUE(fSwitch->Checked());
    EXPECT_EQ(Out(P(sw, QStringLiteral("SwitchStateNames"), {0})).toString(),
              QStringLiteral("Yes"));
    EXPECT_EQ(Out(P(sw, QStringLiteral("SwitchStateNames"), {1})).toString(), QStringLiteral("No"));
    EXPECT_EQ(Out(P(sw, QStringLiteral("SwitchStateCount"))).toInt(), 2);
    EXPECT_EQ(Out(P(sw, QStringLiteral("ParamType"))).toInt(), Tlb::ptSwitch);
    EXPECT_EQ(Out(P(sw, QStringLiteral("Value"))).toDouble(), 2.0);
}

TEST_F(ParameterObjects, MessagesAndStatesOfTheItem) {
    const QString pressure = Param(QStringLiteral("Druck"));
    EXPECT_EQ(Out(P(pressure, QStringLiteral("MsgType"))).toInt(), 0);
    EXPECT_EQ(Out(P(pressure, QStringLiteral("MessageID"))).toInt(), -1);
    TCalcItem* const items[] = {fPressure};
    fMessages.CreateMessage(tCalcWarning::ClassType(), 11, CompCalcLink::cNormal, {}, items,
                            fModule.get(), QStringLiteral("Zu hoch"), -1, -1);
    fMessages.CreateMessage(tceCalculationError::ClassType(), 12, CompCalcLink::cNormal, {}, items,
                            fModule.get(), QStringLiteral("Fehler"), -1, -1);
    // The container's order decides which message is the later one.
    int32_t last = -1;
    for (int32_t i = 0; i < fMessages.GetMessageCount(); ++i)
        last = fMessages.GetMessageItem(i)->GetNo();
    EXPECT_EQ(Out(P(pressure, QStringLiteral("MessageID"))).toInt(), last);
    EXPECT_EQ(Out(P(pressure, QStringLiteral("MsgType"))).toInt(), 6);
    EXPECT_TRUE(Out(P(pressure, QStringLiteral("HasMessage"))).toBool());

    Out(P(pressure, QStringLiteral("SetValue"), {2.0}));
    EXPECT_EQ(Out(P(pressure, QStringLiteral("IsOverwritten"))).toBool(),
              Out(P(pressure, QStringLiteral("IsLookedUpOverwritten"))).toBool());
    // A user input stays as it is.
    Out(P(pressure, QStringLiteral("SetOverruled"), {true}));
    EXPECT_EQ(fPressure->GetInputState(), isUser);
    EXPECT_FALSE(fPressure->GetOverruled());
    Out(P(pressure, QStringLiteral("SetDefaultValue"), {QVariant::fromValue(QDBusVariant(5))}));
    EXPECT_EQ(Out(P(pressure, QStringLiteral("DefaultValue"))).value<QDBusVariant>().variant(),
              QVariant(QString()));
    EXPECT_FALSE(Out(P(pressure, QStringLiteral("IsOptional"))).toBool());

    // Shown in no window: the call succeeds and the item stays enabled.
    Out(P(pressure, QStringLiteral("SetEnabled"), {false}));
    EXPECT_TRUE(Out(P(pressure, QStringLiteral("Enabled"))).toBool());
    EXPECT_TRUE(fPressure->GetEnabled());

    Out(P(pressure, QStringLiteral("SetNote"), {QStringLiteral("erste\nzweite")}));
    EXPECT_EQ(fPressure->GetStringListNotes()->Count(), 2);
    EXPECT_EQ(Out(P(pressure, QStringLiteral("Note"))).toString(), QStringLiteral("erste\nzweite"));
    Out(P(pressure, QStringLiteral("SetValue"), {1.234567}));
    EXPECT_NEAR(Out(P(pressure, QStringLiteral("DisplayValue"))).toDouble(), 1.2346, 1e-12);
}

TEST_F(ParameterObjects, WithoutItemNeutralAnswersAndAfterClosingEveryCallFails) {
    const QString none = ParamAt(-1);
    EXPECT_EQ(Out(P(none, QStringLiteral("Name"))).toString(), QString());
    EXPECT_FALSE(Out(P(none, QStringLiteral("Assigned"))).toBool());
    EXPECT_EQ(Out(P(none, QStringLiteral("CalcUnit"))).value<QDBusObjectPath>().path(),
              QStringLiteral("/"));
    EXPECT_EQ(Out(P(none, QStringLiteral("ParamType"))).toInt(), Tlb::ptParameter);
    EXPECT_EQ(Out(P(none, QStringLiteral("MessageID"))).toInt(), -1);
    EXPECT_EQ(Out(P(none, QStringLiteral("MessageClass"))).toInt(), Tlb::msgtypError);
    ExpectFailed(P(none, QStringLiteral("InputState")));
    ExpectFailed(P(none, QStringLiteral("LongCaption")));
    Out(P(none, QStringLiteral("SetValue"), {1.0}));

    // A position the list does not have fails.
    ExpectFailed(P(ParamAt(99), QStringLiteral("Name")));

    const QString pressure = Param(QStringLiteral("Druck"));
    const QString unit = UnitOf(pressure);
    fModule.reset();
    for (const QString& member : {QStringLiteral("Name"), QStringLiteral("Value"),
                                  QStringLiteral("SwitchState"), QStringLiteral("Assigned")})
        ExpectFailed(P(pressure, member));
    ExpectFailed(P(none, QStringLiteral("Name")));
    ExpectFailed(U(unit, QStringLiteral("CurrentUnit")));
}

TEST_F(ParameterObjects, ValueOrTextOnAReadOnlyItemFailsNamingIt) {
    const QString pressure = Param(QStringLiteral("Druck"));
    Out(P(pressure, QStringLiteral("SetValue"), {1.0}));
    fPressure->SetReadOnly(true);
    EXPECT_TRUE(Out(P(pressure, QStringLiteral("ReadOnly"))).toBool());
    ExpectFailed(P(pressure, QStringLiteral("SetValue"), {5.0}), QStringLiteral("Druck"));
    ExpectFailed(P(pressure, QStringLiteral("SetText"), {QStringLiteral("5")}),
                 QStringLiteral("Druck"));
    EXPECT_NEAR(double(fPressure->GetValue()), 1.0, 1e-12);
}

} // namespace

namespace {

using ParameterHolder = ParameterObjects;

TEST_F(ParameterHolder, MakesAParameterOnceDocumentAndPositionAreKnown) {
    TParameterComp holder(nullptr, nullptr);
    EXPECT_EQ(holder.MyParameter(), nullptr);
    holder.SetParameterIndex(IndexOf(QStringLiteral("Druck")));
    EXPECT_EQ(holder.MyParameter(), nullptr);
    holder.SetSuperCalcModule(fModule.get());
    ASSERT_NE(holder.MyParameter(), nullptr);
    EXPECT_EQ(holder.MyParameter()->CalcItem(), fPressure);

    // The earlier object lives on while a client holds it.
    const QString held = fServer->Export(holder.MyParameter(), fClient->baseService());
    holder.SetParameterIndex(IndexOf(QStringLiteral("Schalter")));
    EXPECT_EQ(holder.MyParameter()->CalcItem(), fSwitch);
    EXPECT_EQ(Out(P(held, QStringLiteral("Name"))).toString(), QStringLiteral("Druck"));

    TParameterComp dummy(nullptr, nullptr);
    dummy.SetDummy();
    EXPECT_EQ(dummy.MyParameter(), nullptr);
}

} // namespace

namespace {

// A document with a boolean, a text and a parameter field of additional data.
class FieldParameters : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        fDocument = std::make_unique<TSuperCalcModule>();
        TFQAdditionalDatas* fields = fDocument->AdditionalDatas();
        ASSERT_NE(fields, nullptr);
        fFlag = qobject_cast<TFQAddDataBool*>(fields->Add(TFQAddDataBool::ClassInfo()));
        fText = qobject_cast<TFQAddDataStr*>(fields->Add(TFQAddDataStr::ClassInfo()));
        fParam = qobject_cast<TFQAddDataParameter*>(fields->Add(TFQAddDataParameter::ClassInfo()));
        ASSERT_TRUE(fFlag && fText && fParam);
    }
    void TearDown() override {
        ServerFixture::TearDown();
        fDocument.reset();
    }
    QString Field(int32_t Index) {
        auto* param = new TParameter(fDocument.get(), Index, true, nullptr, nullptr);
        return fServer->Export(param, fClient->baseService());
    }
    QDBusMessage P(const QString& Path, const QString& Member, const QVariantList& Args = {}) {
        return Call(*fClient, Path, cIParameter, Member, Args);
    }
    static QVariant Out(const QDBusMessage& Reply) {
        EXPECT_EQ(Reply.type(), QDBusMessage::ReplyMessage) << Reply.errorMessage().toStdString();
        return Reply.arguments().value(0);
    }

    std::unique_ptr<TSuperCalcModule> fDocument;
    TFQAddDataBool* fFlag = nullptr;
    TFQAddDataStr* fText = nullptr;
    TFQAddDataParameter* fParam = nullptr;
};

TEST_F(FieldParameters, BooleanFieldsReadTextsAsSwitchesDo) {
    const QString flag = Field(0);
    EXPECT_TRUE(Out(P(flag, QStringLiteral("IsOptional"))).toBool());
    EXPECT_EQ(Out(P(flag, QStringLiteral("ODParamType"))).toInt(), Tlb::odpkBoolean);
    EXPECT_EQ(Out(P(flag, QStringLiteral("SwitchStateCount"))).toInt(), 2);
    const std::pair<const char*, bool> table[] = {
        {"false", false}, {"no", false}, {"1", false}, {"true", true}, {"0", true}, {"", true},
    };
    for (const auto& [text, value] : table) {
        fFlag->SetData(!value);
        Out(P(flag, QStringLiteral("SetText"), {QString::fromLatin1(text)}));
        EXPECT_EQ(fFlag->Data(), value) << text;
        EXPECT_EQ(Out(P(flag, QStringLiteral("Value"))).toDouble(), value ? 2.0 : 1.0) << text;
    }
    Out(P(flag, QStringLiteral("SetSwitchState"), {1}));
    EXPECT_FALSE(fFlag->Data());

    // The detail level is the field's visibility; invisible changes nothing.
    for (const auto& [level, state] :
         {std::pair{Tlb::dlHigh, cbChecked}, std::pair{Tlb::dlDefault, cbGrayed},
          std::pair{Tlb::dlLow, cbUnchecked}}) {
        Out(P(flag, QStringLiteral("SetDetailLevel"), {int(level)}));
        EXPECT_EQ(fFlag->PermanentlyVisible(), state);
        EXPECT_EQ(Out(P(flag, QStringLiteral("DetailLevel"))).toInt(), level);
    }
    Out(P(flag, QStringLiteral("SetDetailLevel"), {int(Tlb::dlInvisible)}));
    EXPECT_EQ(fFlag->PermanentlyVisible(), cbUnchecked);

    const QString text = Field(1);
    Out(P(text, QStringLiteral("SetText"), {QStringLiteral("Kommentar")}));
    EXPECT_EQ(fText->GetDataStr(), QStringLiteral("Kommentar"));
    EXPECT_EQ(Out(P(text, QStringLiteral("Text"))).toString(), QStringLiteral("Kommentar"));
    EXPECT_TRUE(Out(P(text, QStringLiteral("Assigned"))).toBool());
    // Shown in no window.
    EXPECT_FALSE(Out(P(text, QStringLiteral("ReadOnly"))).toBool());
    Out(P(text, QStringLiteral("SetEnabled"), {false}));
    EXPECT_TRUE(Out(P(text, QStringLiteral("Enabled"))).toBool());
}

TEST_F(FieldParameters, DateFieldsTakeIsoTextsAndAutomationDateNumbers) {
    auto* date = qobject_cast<TFQAddDataDate*>(
        fDocument->AdditionalDatas()->Add(TFQAddDataDate::ClassInfo()));
    ASSERT_NE(date, nullptr);
    const QString path = Field(fDocument->AdditionalDatas()->Count() - 1);
    EXPECT_EQ(Out(P(path, QStringLiteral("ODParamType"))).toInt(), Tlb::odpkDate);
    // 1 January 2000 is day 36526 of the automation calendar.
    Out(P(path, QStringLiteral("SetValue"), {36526.5}));
    EXPECT_DOUBLE_EQ(date->Data(), 36526.5);
    EXPECT_DOUBLE_EQ(Out(P(path, QStringLiteral("Value"))).toDouble(), 36526.5);
    Out(P(path, QStringLiteral("SetText"), {QStringLiteral("2000-01-02")}));
    EXPECT_NEAR(Out(P(path, QStringLiteral("Value"))).toDouble(), 36527.0, 1.0);
}

TEST_F(FieldParameters, AFieldParameterTakesANewQuantityAndItsUnitCountFollows) {
    const QString param = Field(2);
    const QString unit = Out(P(param, QStringLiteral("CalcUnit"))).value<QDBusObjectPath>().path();
    Call(*fClient, unit, cICalcUnit, QStringLiteral("SetQuantity"), {int(qTemperature) + 1});
    EXPECT_EQ(fParam->CalcItem()->GetCalcQuantity(), qTemperature);
    EXPECT_EQ(Out(Call(*fClient, unit, cICalcUnit, QStringLiteral("UnitCount"))).toInt(),
              TQuantityArray::GetCount(qTemperature));
}

TEST_F(FieldParameters, TheObjectStaysWithItsFieldAndFailsOnceItIsDeleted) {
    const QString flag = Field(0);
    const QString name = fFlag->Name();
    ASSERT_TRUE(fDocument->AdditionalDatas()->Move(0, 2));
    EXPECT_EQ(Out(P(flag, QStringLiteral("Name"))).toString(), name);
    EXPECT_EQ(Out(P(flag, QStringLiteral("ODParamType"))).toInt(), Tlb::odpkBoolean);
    TFQAdditionalDatas* fields = fDocument->AdditionalDatas();
    for (int32_t i = 0; i < fields->Count(); ++i)
        if (fields->Items(i) == fFlag) fields->Delete(i);
    const QDBusMessage gone = P(flag, QStringLiteral("Name"));
    EXPECT_EQ(gone.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(gone.errorName(), cFailed);
}

} // namespace

} // namespace CoClassParameterTest
