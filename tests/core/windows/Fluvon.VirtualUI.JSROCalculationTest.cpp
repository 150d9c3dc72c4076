// The calculation side of the bridge to the hosting page: the page's
// parameters reach the identifier, user-defined fields and the items of the
// web-export configuration (never a read-only one); a module window in web
// mode asks for its data and takes them once built; the new-calculation
// dialog fills its module unless it was cancelled; a browser language change
// switches the program's language.
#include "core/windows/Fluvon.VirtualUI.JSROCalculation.h"

#include "tests/core/controls/CalcControlsTestDocument.h"
#include "tests/core/windows/LanguageTestDictionary.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/hostedservice/Fluvon.SaaS.Decl.h"
#include "base/hostedservice/Fluvon.SaaS.JSROParam.h"
#include "base/hostedservice/Fluvon.VirtualUI.JSROParameters.h"
#include "base/hostedservice/Fluvon.VirtualUI.Virtualisation.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/FQAdditionalData.h"
#include "core/windows/FFluvon.h"
#include "core/windows/FNewCalcDialog.h"
#include "core/windows/dmLanguage.h"

#include <QAction>
#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace Fluvon::VirtualUI;

// Data of the kind with a web-export configuration of the test's own.
class TConfiguredData : public TJSROCalcModuleData {
public:
    explicit TConfiguredData(const TJSROExportConfig& Config)
        : TJSROCalcModuleData(ckPipeComp), fConfig(Config) {}

protected:
    const TJSROExportConfig* ExportConfig() const override { return &fConfig; }

private:
    const TJSROExportConfig& fConfig;
};

void AddEntry(TJSROExportConfig& Config, const QString& Key, const QStringList& Items,
              bool ReadOnly) {
    TJSROParam* param = Config.AddParam(Key);
    for (const QString& item : Items)
        param->ParamNames().Add(item);
    param->SetReadOnly(ReadOnly);
}

QString FromPageThread(const std::function<QString()>& Call) {
    QString answer;
    std::unique_ptr<QThread> thread(QThread::create([&] { answer = Call(); }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
    return answer;
}

// The test document with its pressure and remark published, as a module's
// document publishes the items a web-export configuration names.
class TWebDocument : public TSuperCalcModule {
    Q_OBJECT
    Q_PROPERTY(TInputParameter* Pressure READ Pressure WRITE SetPressure)
    Q_PROPERTY(TCalcRelevantString* Remark READ Remark WRITE SetRemark)

public:
    Q_INVOKABLE explicit TWebDocument(QObject* AOwner = nullptr) : TSuperCalcModule(AOwner) {
        auto* main = new TControlsMainModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }
    QString FileExtension() const override { return QStringLiteral("FWD"); }
    QString GetModuleId() const override { return QStringLiteral("Web"); }
    QString ModuleDescription() const override { return QStringLiteral("Web"); }
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    TControlsMainModule* Main() const { return static_cast<TControlsMainModule*>(fMainCalcModule); }
    TInputParameter* Pressure() const { return Main()->Pressure(); }
    void SetPressure(TInputParameter* Value) { Main()->SetPressure(Value); }
    TCalcRelevantString* Remark() const { return Main()->Remark(); }
    void SetRemark(TCalcRelevantString* Value) { Main()->SetRemark(Value); }
};

// The document set up as a window sets it up; the messages outlive it.
struct TWebBinding {
    TWebBinding() {
        document.SetCalcMessages(&container);
        container.SetActive(true);
        document.Storno();
        document.SetActive(true);
    }
    TCalcMessageContainer container;
    TWebDocument document;
};

TEST(JSROCalculationData, TheIdentifierFieldsAndExportItemsTakeThePagesValues) {
    TWebBinding binding;
    TWebDocument& document = binding.document;
    auto* field =
        qobject_cast<TFQAddDataStr*>(document.AdditionalDatas()->Add(TFQAddDataStr::ClassInfo()));
    ASSERT_NE(field, nullptr);
    field->SetName(QStringLiteral("Pressure"));
    TJSROExportConfig config(ckPipeComp);
    AddEntry(config, QStringLiteral("Pressure"), {QStringLiteral("Pressure")}, false);
    AddEntry(config, QStringLiteral("Druck"),
             {QStringLiteral("Missing"), QStringLiteral("Pressure"), QStringLiteral("Remark")},
             false);
    AddEntry(config, QStringLiteral("Fest"), {QStringLiteral("Pressure")}, true);
    TConfiguredData data(config);
    TInputParameter* pressure = document.Main()->Pressure();
    ASSERT_TRUE(pressure->GetIsUsed());
    ASSERT_EQ(document.CalcItemByName(QStringLiteral("Pressure")), pressure);
    ASSERT_NE(config.GetJSROParamByKey(QStringLiteral("Druck")), nullptr);
    ASSERT_EQ(config.GetJSROParamByKey(QStringLiteral("Druck"))->ParamNames().Count(), 3);
    const QString pressureBefore = pressure->GetText();
    const QString remarkBefore = document.Main()->Remark()->GetText();

    data.SetRawJSROImportData(
        QStringLiteral(R"({"Calculation":{"Identifier":{"Value":"V1"},"Pressure":{"Value":"ABC"},)"
                       R"("Fest":{"Value":"9"},"Note":"8","Unknown":{"Value":"1"}}})"));
    data.ApplyDataTo(&document);
    EXPECT_EQ(document.Identifier()->GetText(), QStringLiteral("V1"));
    // A key naming a user-defined field sets the field, not the item.
    EXPECT_EQ(field->Data(), QStringLiteral("ABC"));
    // A read-only entry is never written; a member that is no object is skipped.
    EXPECT_EQ(pressure->GetText(), pressureBefore);

    // The first existing item in use takes the value, the unit text is not used.
    data.SetRawJSROImportData(
        QStringLiteral(R"({"Calculation":{"Druck":{"Value":"7","CalcUnit":"psi"}}})"));
    data.ApplyDataTo(&document);
    EXPECT_TRUE(pressure->GetText().startsWith(u'7'))
        << pressure->GetText().toStdString() << " was " << pressureBefore.toStdString() << " "
        << int(pressure->GetInputState());
    EXPECT_EQ(pressure->GetInputState(), isUser);
    EXPECT_EQ(document.Main()->Remark()->GetText(), remarkBefore);

    // A text that is no calculation changes nothing.
    data.SetRawJSROImportData(QStringLiteral(R"({"Calculation":"V9"})"));
    data.ApplyDataTo(&document);
    EXPECT_EQ(document.Identifier()->GetText(), QStringLiteral("V1"));
}

// A module window over the test document, in web mode with the features the
// test chooses.
class TWebWindow : public TFormFluvonMain {
public:
    explicit TWebWindow(QList<int32_t> Features) : Features(std::move(Features)) {
        Document = new TControlsDocument(this);
        SetSuperCalcModule(Document);
        FormCreate();
        Document->Storno();
        Document->SetActive(true);
    }
    bool IsWebMode() const override { return true; }
    bool WebFeature(int32_t Feature) const override { return Features.contains(Feature); }
    TECalcKind CalcKind() const override { return ckThermowells; }
    void NewBlankCalculation() override {}

    QList<int32_t> Features;
    TControlsDocument* Document = nullptr;
};

TEST(JSROCalculationWindow, AModuleWindowAsksForItsDataAndTakesThemOnceBuilt) {
    TFluvonJSRO& bridge = JSRO::FluvonJSRO();
    TWebWindow window({sfQueryCalculationData});
    TJSROModuleData* data = bridge.GetModuleData(ckThermowells);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetModuleFormHandle(), window.JSROHandle());
    EXPECT_TRUE(data->GetFormReady());

    const QString answer = FromPageThread([&] {
        return bridge.CalculationImport(
            QStringLiteral(R"({"Calculation":{"Identifier":{"Value":"TW-1"}}})"),
            int(ckThermowells), QString());
    });
    EXPECT_TRUE(answer.contains(QStringLiteral("received. Length:"))) << answer.toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Document->Identifier()->GetText(), QStringLiteral("TW-1"));

    // "Neu" with the ticket feature waits for a ticket answer.
    window.Features = {sfQueryCalculationDataByTicketID};
    window.ActionNew->trigger();
    EXPECT_EQ(data->GetTicketFormHandle(), window.JSROHandle());
}

class TTicketDialog : public TFormNewCalculation {
public:
    bool IsWebMode() const override { return true; }
    TECalcKind CalcKind() const override { return ckPipeComp; }
};

TEST(NewCalculationDialog, TheAnswerFillsTheModuleUnlessCancelled) {
    TFluvonJSRO& bridge = JSRO::FluvonJSRO();
    const QString calculation =
        QStringLiteral(R"({"Calculation":{"Identifier":{"Value":"T-17 Ventil"}}})");
    TControlsTestBinding binding;
    binding.document.Identifier()->SetText(QStringLiteral("vorher"));
    {
        TTicketDialog dialog;
        dialog.SetSuperCalcModule(&binding.document);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Fluvon: Neue Berechnung"));
        QTest::keyClicks(dialog.EditTicketID, QStringLiteral("T|17?"));
        EXPECT_EQ(dialog.EditTicketID->text(), QStringLiteral("T17"));
        dialog.ButtonOK->click();
        EXPECT_EQ(dialog.StatusText(), QStringLiteral("Verbinde mit Server ..."));
        EXPECT_FALSE(dialog.ButtonOK->isEnabled());
        EXPECT_FALSE(dialog.EditTicketID->isEnabled());
        EXPECT_EQ(bridge.GetModuleData(ckPipeComp)->GetTicketFormHandle(), dialog.JSROHandle());
        dialog.ButtonCancelClick();
        EXPECT_TRUE(dialog.Cancelled());
        // The answer comes late: the page is told it was received, the module stays.
        const QString answer = FromPageThread([&] {
            return bridge.CalculationImport(calculation, int(ckPipeComp), QStringLiteral("T17"));
        });
        EXPECT_TRUE(answer.contains(QStringLiteral("received. Length:")));
        EXPECT_EQ(binding.document.Identifier()->GetText(), QStringLiteral("vorher"));
    }
    // Once the dialog is gone its answer reaches nobody.
    FromPageThread([&] {
        return bridge.CalculationImport(calculation, int(ckPipeComp), QStringLiteral("T17"));
    });
    EXPECT_EQ(binding.document.Identifier()->GetText(), QStringLiteral("vorher"));

    TTicketDialog dialog;
    dialog.SetSuperCalcModule(&binding.document);
    dialog.show();
    EXPECT_FALSE(dialog.Cancelled());
    EXPECT_TRUE(dialog.ButtonOK->isEnabled());
    dialog.EditTicketID->setText(QStringLiteral("T17"));
    QTest::keyClick(dialog.EditTicketID, Qt::Key_Return);
    EXPECT_FALSE(dialog.ButtonOK->isEnabled()) << "Enter asks for the calculation";
    FromPageThread([&] {
        return bridge.CalculationImport(calculation, int(ckPipeComp), QStringLiteral("T17"));
    });
    EXPECT_EQ(binding.document.Identifier()->GetText(), QStringLiteral("T-17 Ventil"));
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.StatusText(), QStringLiteral("Daten empfangen. Verarbeite ..."));
}

const QByteArray cDictionary = "FLUVON-MLD\t1\n"
                               "LANG\tsrc\tOriginal\tOriginal\n"
                               "LANG\tde\tGerman\tDeutsch\n"
                               "LANG\ten\tEnglish\tEnglish\n"
                               "LANG\tfr\tFrench\tFrancais\n";

TEST(JSROBrowserLanguages, ANewBrowserLanguageSwitchesTheProgram) {
    LanguageTest::TDictionary dictionary;
    ASSERT_NO_FATAL_FAILURE(dictionary.Open(cDictionary));
    auto languages = std::make_unique<TDataModuleLanguages>();
    TFluvonUser user;
    user.SetLanguages(QStringLiteral("de"));

    EXPECT_FALSE(
        JSROCalculation::ApplyBrowserLanguages(false, user, languages.get(), QStringLiteral("fr")));
    EXPECT_EQ(user.Languages(), QStringLiteral("de"));
    EXPECT_FALSE(
        JSROCalculation::ApplyBrowserLanguages(true, user, languages.get(), QStringLiteral("de")));

    EXPECT_TRUE(JSROCalculation::ApplyBrowserLanguages(true, user, languages.get(),
                                                       QStringLiteral("fr-FR;en")));
    EXPECT_EQ(user.Languages(), QStringLiteral("fr-FR;en"));
    EXPECT_EQ(dictionary.Dict()->CurrentLanguageCode(), QStringLiteral("fr"));
    languages.reset();
    dictionary.Close();
}

} // namespace

#include "Fluvon.VirtualUI.JSROCalculationTest.moc"
