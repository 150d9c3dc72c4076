// The web links of the device databases: which texts open, as what address,
// and that nothing else reaches the desktop.
#include "shared/forms/UWebLink.h"

#include <QList>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

struct TOpened {
    TOpened() {
        UWebLink::SetOpenHook([this](const QUrl& Url) {
            Urls << Url;
            return true;
        });
    }
    ~TOpened() { UWebLink::SetOpenHook(nullptr); }
    QList<QUrl> Urls;
};

} // namespace

TEST(WebLink, OnlyHttpAndHttpsAddressesOpen) {
    const struct {
        const char* Text;
        const char* Opened; // nullptr: not opened
    } cases[] = {
        {"https://maker.example/sv", "https://maker.example/sv"},
        {"www.maker.example", "http://www.maker.example"},
        {"  HTTP://Maker.example/a?b=1  ", "http://maker.example/a?b=1"},
        {"/usr/bin/xterm", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"mailto:info@maker.example", nullptr},
        {"ftp://maker.example/", nullptr},
        {"https://exa mple.org", nullptr},
        {"http://", nullptr},
        {"", nullptr},
        {"   ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TOpened opened;
        const QString text = QString::fromUtf8(c.Text);
        EXPECT_EQ(UWebLink::IsWebLink(text), c.Opened != nullptr);
        EXPECT_EQ(UWebLink::OpenWebLink(text), c.Opened != nullptr);
        if (c.Opened)
            EXPECT_EQ(opened.Urls, QList<QUrl>{QUrl(QString::fromUtf8(c.Opened))});
        else
            EXPECT_TRUE(opened.Urls.isEmpty());
    }
}
