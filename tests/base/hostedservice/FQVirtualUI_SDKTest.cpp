#include "base/hostedservice/FQVirtualUI_SDK.h"

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FQVirtualUI_SDKTest {

using FQVirtualUI_SDK::MimeTypeFromFilename;
using FQVirtualUI_SDK::WantVirtualUI;

namespace {

// A host that records what the program asks of it.
class TFakeHost : public IVirtualUIHost {
public:
    bool Active() const override { return *fActive; }
    QString Username() const override { return QStringLiteral("web user"); }
    QString CustomData() const override { return QStringLiteral("{\"uid\":\"7\"}"); }
    int32_t AllowExecute(const QString& Pattern) override {
        Log << QStringLiteral("allow ") + Pattern;
        return VirtualUISDK::cResultOk;
    }
    int32_t DownloadFile(const QString& LocalFile, const QString& RemoteName,
                         const QString& MimeType) override {
        Log << QStringLiteral("download %1 %2 %3").arg(LocalFile, RemoteName, MimeType);
        return fDownloadResult;
    }
    int32_t ApplyModel(TJSObject& Object) override {
        Log << QStringLiteral("model %1 %2 %3")
                   .arg(Object.Id(), Object.Properties().join(u','), Object.Methods().join(u','));
        Applied = &Object;
        return VirtualUISDK::cResultOk;
    }
    int32_t ApplyChanges(TJSObject& Object) override {
        Log << QStringLiteral("changes ") + Object.ChangedProperties().join(u',');
        return VirtualUISDK::cResultOk;
    }
    int32_t FireEvent(TJSObject& Object, const QString& Event, const QVariantList&) override {
        Log << QStringLiteral("event %1 %2").arg(Object.Id(), Event);
        return VirtualUISDK::cResultOk;
    }
    void ReleaseObject(TJSObject& Object) override {
        Log << QStringLiteral("release ") + Object.Id();
        if (Applied == &Object) Applied = nullptr;
    }

    std::shared_ptr<bool> fActive = std::make_shared<bool>(true);
    int32_t fDownloadResult = VirtualUISDK::cResultOk;
    QStringList Log;
    TJSObject* Applied = nullptr;
};

// Installs a loader that hands out one fake host and counts its calls.
class VirtualUI : public ::testing::Test {
protected:
    void SetUp() override {
        VirtualUISDK::SetHostLoader([this]() -> std::unique_ptr<IVirtualUIHost> {
            ++fLoads;
            auto host = std::make_unique<TFakeHost>();
            fHost = host.get();
            host->fActive = fActive;
            return host;
        });
    }
    void TearDown() override { VirtualUISDK::SetHostLoader(nullptr); }

    int fLoads = 0;
    TFakeHost* fHost = nullptr;
    std::shared_ptr<bool> fActive = std::make_shared<bool>(true);
};

} // namespace

TEST_F(VirtualUI, WithoutTheSwitchTheRunTimeIsNeverLoaded) {
    TFQVirtualUI vui(false);
    EXPECT_FALSE(vui.UseVUI());
    EXPECT_FALSE(vui.Ready());
    EXPECT_EQ(fLoads, 0);
    EXPECT_EQ(vui.Host(), nullptr);
    // Every operation does nothing and reports success.
    EXPECT_EQ(vui.DownloadFile(QStringLiteral("/tmp/a.pdf"), QStringLiteral("a.pdf"),
                               QStringLiteral("application/pdf")),
              VirtualUISDK::cResultOk);
    EXPECT_EQ(vui.AllowExecute(QStringLiteral(".+\\.exe")), VirtualUISDK::cResultOk);
    EXPECT_EQ(vui.BrowserInfo().Username(), QString());
    TJSObject object(vui, QStringLiteral("bridge"));
    object.SetProperty(QStringLiteral("p"), 1);
    EXPECT_EQ(object.ApplyModel(), VirtualUISDK::cResultOk);
}

TEST_F(VirtualUI, WithTheSwitchReadyFollowsTheHostConnection) {
    TFQVirtualUI vui(true);
    EXPECT_EQ(fLoads, 1);
    EXPECT_TRUE(vui.Ready());
    *fActive = false;
    EXPECT_FALSE(vui.GetIsReady());
    *fActive = true;
    EXPECT_TRUE(vui.GetIsReady());
    EXPECT_EQ(vui.BrowserInfo().Username(), QStringLiteral("web user"));
    EXPECT_EQ(vui.BrowserInfo().CustomData(), QStringLiteral("{\"uid\":\"7\"}"));
    fHost->fDownloadResult = VirtualUISDK::cResultFail;
    EXPECT_EQ(vui.DownloadFile(QStringLiteral("/tmp/r.pdf"), QStringLiteral("r.pdf"),
                               MimeTypeFromFilename(QStringLiteral("r.pdf"))),
              VirtualUISDK::cResultFail);
    EXPECT_EQ(fHost->Log.last(), QStringLiteral("download /tmp/r.pdf r.pdf application/pdf"));
}

TEST_F(VirtualUI, WithTheSwitchButOutsideAHostNotReady) {
    VirtualUISDK::SetHostLoader(nullptr);
    TFQVirtualUI missingRunTime(true);
    EXPECT_FALSE(missingRunTime.Ready());
    SetUp();
    *fActive = false;
    TFQVirtualUI noConnection(true);
    EXPECT_FALSE(noConnection.Ready());
}

TEST_F(VirtualUI, SharedObjectsTalkToTheHostPage) {
    TFQVirtualUI vui(true);
    std::vector<QVariantList> calls;
    {
        TJSObject object(vui, QStringLiteral("bridge"));
        object.SetProperty(QStringLiteral("user"), QStringLiteral("a"));
        object.AddMethod(QStringLiteral("setData"), [&](const QVariantList& a) {
            calls.push_back(a);
            return QVariant(QStringLiteral("taken"));
        });
        object.AddEvent(QStringLiteral("loaded"));
        EXPECT_EQ(object.ApplyModel(), VirtualUISDK::cResultOk);
        EXPECT_EQ(object.ApplyChanges(), VirtualUISDK::cResultOk);
        object.SetProperty(QStringLiteral("user"), QStringLiteral("a"));
        object.SetProperty(QStringLiteral("lang"), QStringLiteral("de"));
        object.ApplyChanges();
        object.FireEvent(QStringLiteral("loaded"), {});
        ASSERT_EQ(fHost->Applied, &object);
        QVariant answer;
        EXPECT_TRUE(fHost->Applied->CallMethod(QStringLiteral("setData"), {QStringLiteral("x"), 2},
                                               &answer));
        EXPECT_EQ(answer, QVariant(QStringLiteral("taken")));
        EXPECT_FALSE(fHost->Applied->CallMethod(QStringLiteral("unknown"), {}));
        EXPECT_EQ(object.Property(QStringLiteral("lang")), QVariant(QStringLiteral("de")));
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], QVariantList({QStringLiteral("x"), 2}));
    EXPECT_EQ(
        fHost->Log,
        QStringList({QStringLiteral("model bridge user setData"), QStringLiteral("changes user"),
                     QStringLiteral("changes lang"), QStringLiteral("event bridge loaded"),
                     QStringLiteral("release bridge")}));
    EXPECT_EQ(fHost->Applied, nullptr);
}

TEST(FQVirtualUI, OneObjectForTheProcessNotReadyWithoutTheSwitch) {
    TFQVirtualUI& first = FQVirtualUI_SDK::FQVirtualUI();
    EXPECT_EQ(&FQVirtualUI_SDK::FQVirtualUI(), &first);
    // The test program is started without "UseVirtualUI".
    EXPECT_FALSE(first.UseVUI());
    EXPECT_FALSE(first.Ready());
    EXPECT_FALSE(WantVirtualUI());
}

TEST(FQVirtualUI, SwitchInEitherFormAndWithEitherPrefix) {
    struct TCase {
        const char* CommandLine;
        bool Want;
    } const cases[] = {
        {"-UseVirtualUI", true}, {"/UseVUI", true}, {"-usevui", true}, {"file.fqc -UseVUI", true},
        {"-UseVUIX", false},     {"UseVUI", false}, {"-Other", false}, {"", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(WantVirtualUI(QString::fromLatin1(c.CommandLine)), c.Want) << c.CommandLine;
}

TEST(FQVirtualUI, MimeTypeByTheExtensionAsWritten) {
    struct TCase {
        const char* FileName;
        const char* Mime;
    } const cases[] = {
        {"report.pdf", "application/pdf"},
        {"a.bmp", "image/bmp"},
        {"a.jpg", "image/jpeg"},
        {"/tmp/x.y/a.jpeg", "image/jpeg"},
        {"a.png", "image/png"},
        {"a.wmf", "image/wmf"},
        {"REPORT.PDF", ""},
        {"a.Png", ""},
        {"noextension", ""},
        {"/tmp/dir.pdf/file", ""},
        {"a.pdf.txt", ""},
        {"", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(MimeTypeFromFilename(QString::fromLatin1(c.FileName)),
                  QString::fromLatin1(c.Mime))
            << c.FileName;
}

} // namespace FQVirtualUI_SDKTest
