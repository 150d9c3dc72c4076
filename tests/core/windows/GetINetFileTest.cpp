// The HTTP client against a server and a proxy on 127.0.0.1: the receive
// area's limit, the request headers, failures by status, the proxy's
// credentials through "Connecting...", the pause after a failed send (on an
// injected clock), file downloads that keep the earlier file unless the
// whole body came, and the encoded query of the version check.
#include "core/windows/GetINetFile.h"

#include "tests/core/windows/HttpTestServer.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Streams.h"
#include "base/rtl/DateUtils.h"
#include "base/settings/uRegisterOptions.h"
#include "core/windows/fAutentication.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QNetworkReply>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace GetINetFileTest {

namespace {

QByteArray Body(qsizetype Size) {
    QByteArray body(Size, 'x');
    for (qsizetype i = 0; i < Size; i += 1000)
        body[i] = char('a' + (i / 1000) % 26);
    return body;
}

QByteArray ReadAll(const QString& FileName) {
    QFile file(FileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString& FileName, const QByteArray& Bytes) {
    QFile file(FileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Bytes);
}

// Every test runs on a clock of its own, a day after the one before and years
// before the real time, so that no pause of one test reaches another; no
// proxy unless a test sets one.
class INetDownload : public ::testing::Test {
protected:
    void SetUp() override {
        static int run = 0;
        fNow = Rtl::QDateTimeToDateTime(QDateTime::currentDateTime()) - 3650 + ++run;
        GetINetFile::SetClock([this] { return fNow; });
        for (const char* name : {"http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"}) {
            fProxyVariables.append({name, qgetenv(name)});
            qunsetenv(name);
        }
        uRegisterOptions::RegDelAllValues(QStringLiteral("UpdateOptions"));
    }
    void TearDown() override {
        GetINetFile::SetClock(nullptr);
        for (const auto& [name, value] : fProxyVariables)
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        YRKComCtrls::SetMessageDlgMode(YRKComCtrls::mdmAuto);
    }
    void Advance(int Seconds) { fNow += Seconds / 86400.0; }

    TDateTime fNow = 0;
    QList<QPair<const char*, QByteArray>> fProxyVariables;
};

TEST_F(INetDownload, BufferBelowTheReceiveAreaArrivesWithTheProgramsHeaders) {
    const QByteArray justBelow = Body(262143);
    THttpTestServer server([&](const THttpTestRequest& Request) {
        THttpTestResponse response;
        response.Body = Request.Target == "/full" ? Body(262144) : justBelow;
        return response;
    });
    tINetDownload download;
    ASSERT_TRUE(download.DownloadToBuffer(server.Url(QStringLiteral("/below"))))
        << download.ErrorMessage().toStdString();
    EXPECT_EQ(download.Status(), 200u);
    EXPECT_EQ(download.BufferList().GetBufferLen(), 262143u);
    EXPECT_EQ(download.BufferList().GetActBuffer()->Bytes(), justBelow);
    // A zero byte follows the data.
    EXPECT_EQ(download.BufferList().GetBuffer()[262143], '\0');
    ASSERT_EQ(server.Requests.size(), 1);
    EXPECT_EQ(server.Requests[0].Method, "GET");
    EXPECT_EQ(server.Requests[0].Headers.value("accept"), "text/html, */*");
    EXPECT_EQ(server.Requests[0].Headers.value("user-agent"),
              QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8());

    // A response that fills the receive area fails as a whole.
    EXPECT_FALSE(download.DownloadToBuffer(server.Url(QStringLiteral("/full"))));
    EXPECT_EQ(download.BufferList().GetCount(), 1);
    // So does an empty one.
    server.Handler = [](const THttpTestRequest&) { return THttpTestResponse(); };
    EXPECT_FALSE(download.DownloadToBuffer(server.Url(QStringLiteral("/empty"))));
    EXPECT_EQ(download.BufferList().GetCount(), 1);
}

TEST_F(INetDownload, TheSameResponseTwiceGivesFalseAndKeepsOneBuffer) {
    THttpTestServer server([](const THttpTestRequest&) {
        THttpTestResponse response;
        response.Body = "Version 11.0.2";
        return response;
    });
    tINetDownload download;
    EXPECT_TRUE(download.DownloadToBuffer(server.Url(QStringLiteral("/v"))));
    EXPECT_FALSE(download.DownloadToBuffer(server.Url(QStringLiteral("/v"))));
    EXPECT_EQ(download.BufferList().GetCount(), 1);
    server.Handler = [](const THttpTestRequest&) {
        THttpTestResponse response;
        response.Body = "Version 11.0.3";
        return response;
    };
    EXPECT_TRUE(download.DownloadToBuffer(server.Url(QStringLiteral("/v"))));
    EXPECT_EQ(download.BufferList().GetCount(), 2);
}

TEST_F(INetDownload, AStatusOf300OrMoreFailsWithTheStatusText) {
    struct TCase {
        int Status;
        QByteArray Reason;
        QString Message;
    };
    const TCase cases[] = {
        {404, "Not Found", QStringLiteral("Not Found")},
        {300, "Multiple Choices", QStringLiteral("Multiple Choices")},
        {503, "", QStringLiteral("Error 503")},
        {299, "Odd", QString()},
    };
    for (const TCase& c : cases) {
        THttpTestServer server([&](const THttpTestRequest&) {
            THttpTestResponse response;
            response.Status = c.Status;
            response.Reason = c.Reason;
            response.Body = "page";
            return response;
        });
        tINetDownload download;
        EXPECT_EQ(download.DownloadToBuffer(server.Url(QStringLiteral("/x"))), c.Status < 300)
            << c.Status;
        EXPECT_EQ(download.Status(), uint32_t(c.Status));
        EXPECT_EQ(download.ErrorMessage(), c.Message) << c.Status;
    }
}

// Answers the dialog "Connecting..." when it appears: records what it shows
// and then enters the credentials and presses OK, or presses Cancel.
class TAuthenticationAnswer {
public:
    TAuthenticationAnswer(bool Accept, QString User, QString Password)
        : fAccept(Accept), fUser(std::move(User)), fPassword(std::move(Password)) {
        QObject::connect(&fTimer, &QTimer::timeout, [this] { Look(); });
        fTimer.start(10);
    }

    int Shown = 0;
    QString Title;
    QString ShownUser;
    QString ShownPassword;

private:
    void Look() {
        auto* dialog = qobject_cast<TfAuthentication*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        ++Shown;
        Title = dialog->windowTitle();
        ShownUser = dialog->UserName();
        ShownPassword = dialog->Password();
        if (fAccept) {
            dialog->SetUserName(fUser);
            dialog->SetPassword(fPassword);
            dialog->ButtonOK->click();
        } else {
            dialog->ButtonCancel->click();
        }
    }

    QTimer fTimer;
    bool fAccept;
    QString fUser;
    QString fPassword;
};

TEST_F(INetDownload, AProxyAsksForCredentialsThroughConnecting) {
    const QByteArray accepted = "Basic " + QByteArray("alice:secret").toBase64();
    THttpTestServer proxy([&](const THttpTestRequest& Request) {
        THttpTestResponse response;
        if (Request.Headers.value("proxy-authorization") != accepted) {
            response.Status = 407;
            response.Reason = "Proxy Authentication Required";
            response.Headers << qMakePair(QByteArray("Proxy-Authenticate"),
                                          QByteArray("Basic realm=\"test\""));
            return response;
        }
        response.Body = "through the proxy: " + Request.Target;
        return response;
    });
    qputenv("http_proxy", proxy.Url(QString()).toUtf8());
    YRKComCtrls::SetMessageDlgMode(YRKComCtrls::mdmShow);
    const QString page = QStringLiteral("http://download.fluvon.example/11/list.txt");

    {
        tINetDownload download;
        download.SetUserName(QStringLiteral("alice"));
        download.SetPassword(QStringLiteral("wrong"));
        TAuthenticationAnswer answer(false, QString(), QString());
        EXPECT_FALSE(download.DownloadToBuffer(page));
        EXPECT_EQ(download.Status(), 407u);
        EXPECT_EQ(answer.Shown, 1);
        EXPECT_EQ(answer.Title, QStringLiteral("Connecting..."));
        EXPECT_EQ(answer.ShownUser, QStringLiteral("alice"));
        EXPECT_EQ(answer.ShownPassword, QStringLiteral("wrong"));
    }
    {
        tINetDownload download;
        download.SetUserName(QStringLiteral("alice"));
        download.SetPassword(QStringLiteral("wrong"));
        TAuthenticationAnswer answer(true, QStringLiteral("alice"), QStringLiteral("secret"));
        ASSERT_TRUE(download.DownloadToBuffer(page)) << download.ErrorMessage().toStdString();
        EXPECT_EQ(answer.Shown, 1);
        EXPECT_EQ(download.Status(), 200u);
        EXPECT_EQ(download.Password(), QStringLiteral("secret"));
        EXPECT_EQ(download.BufferList().GetActBuffer()->Bytes(),
                  "through the proxy: " + page.toUtf8());
        EXPECT_EQ(proxy.Requests.last().Headers.value("proxy-authorization"), accepted);
    }
}

TEST_F(INetDownload, ARedirectIsFollowed) {
    THttpTestServer server([](const THttpTestRequest& Request) {
        THttpTestResponse response;
        if (Request.Target == "/old") {
            response.Status = 302;
            response.Reason = "Found";
            response.Headers << qMakePair(QByteArray("Location"), QByteArray("/new"));
        } else {
            response.Body = "moved here";
        }
        return response;
    });
    tINetDownload download;
    ASSERT_TRUE(download.DownloadToBuffer(server.Url(QStringLiteral("/old"))))
        << download.Status() << ' ' << download.ErrorMessage().toStdString();
    EXPECT_EQ(download.BufferList().GetActBuffer()->Bytes(), "moved here");
}

TEST_F(INetDownload, AfterAFailedSendRequestsPauseForThirtySeconds) {
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    THttpTestServer server([](const THttpTestRequest&) {
        THttpTestResponse response;
        response.Body = "online";
        return response;
    });
    tINetDownload download;
    EXPECT_FALSE(
        download.DownloadToBuffer(QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort)));
    const uint32_t refused = download.Status();
    EXPECT_EQ(refused, uint32_t(QNetworkReply::ConnectionRefusedError));

    // Within the pause nothing is sent and the first failure is the answer.
    for (int seconds : {0, 15, 14}) {
        Advance(seconds);
        EXPECT_FALSE(download.DownloadToBuffer(server.Url(QStringLiteral("/x"))));
        EXPECT_EQ(download.Status(), refused);
        EXPECT_EQ(download.ErrorMessage(), QString());
    }
    EXPECT_EQ(server.Connections, 0);

    Advance(2);
    EXPECT_TRUE(download.DownloadToBuffer(server.Url(QStringLiteral("/x"))));
    EXPECT_EQ(download.Status(), 200u);
    EXPECT_EQ(server.Connections, 1);
}

TEST_F(INetDownload, AFileIsReplacedOnlyByAWholeBody) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Databases.txt"));
    const QByteArray whole = Body(600000);
    bool brokenOff = false;
    THttpTestServer server([&](const THttpTestRequest&) {
        THttpTestResponse response;
        response.Body = brokenOff ? whole.left(300000) : whole;
        if (brokenOff) response.ContentLength = whole.size();
        return response;
    });
    tINetDownload download;
    download.SetFileURL(server.Url(QStringLiteral("/11/Databases.txt")));
    download.SetFileName(target);

    // Broken off midway: false, the earlier file as it was.
    WriteAll(target, "earlier file");
    brokenOff = true;
    EXPECT_FALSE(download.DownloadToFile());
    EXPECT_FALSE(download.ErrorMessage().isEmpty());
    EXPECT_EQ(ReadAll(target), "earlier file");

    // A refused first block writes nothing.
    brokenOff = false;
    int offered = 0;
    download.OnCheckBlock = [&](const char*, uint32_t Length) {
        ++offered;
        EXPECT_EQ(Length, GetINetFile::cBlockSize);
        return false;
    };
    EXPECT_FALSE(download.DownloadToFile());
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(ReadAll(target), "earlier file");
    QFile::remove(target);
    EXPECT_FALSE(download.DownloadToFile());
    EXPECT_FALSE(QFile::exists(target));

    // A read-only target is made writable and replaced by the whole body.
    download.OnCheckBlock = {};
    WriteAll(target, "read-only file");
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    ASSERT_TRUE(download.DownloadToFile()) << download.ErrorMessage().toStdString();
    EXPECT_EQ(ReadAll(target), whole);
    EXPECT_TRUE(QFileInfo(target).isWritable());

    // A missing file on the server names the file.
    server.Handler = [](const THttpTestRequest&) {
        THttpTestResponse response;
        response.Status = 404;
        response.Reason = "Not Found";
        return response;
    };
    EXPECT_FALSE(download.DownloadToFile());
    EXPECT_EQ(download.ErrorMessage(), QStringLiteral("Not Found (Databases.txt)"));
    EXPECT_EQ(ReadAll(target), whole);
}

TEST_F(INetDownload, TheVersionCheckSendsEveryValueEncodedInItsOrder) {
    THttpTestServer server([](const THttpTestRequest&) {
        THttpTestResponse response;
        response.Body = "11.0.2\r\n";
        return response;
    });
    tINetDownload download;
    download.SetFileURL(
        QStringLiteral("http://download.fluvon.example/11/Version/FLUVONInfo11.txt"));
    EXPECT_EQ(download.GetTraceURL(), download.GetFileURL()) << "without tracing the file itself";
    download.EnableTracing(QStringLiteral("11.0.0.7"), QStringLiteral("a&b"),
                           QStringLiteral("trial=1"), QStringLiteral("hw+7 #2"));
    EXPECT_TRUE(download.GetTraceURL().startsWith(
        QStringLiteral("https://download.fluvon.example/versionCheck.php?file=")))
        << "the default version-check address is https";

    uRegisterOptions::RegWriteStr(QStringLiteral("UpdateOptions"),
                                  QStringLiteral("VersionCheckURL"),
                                  server.Url(QStringLiteral("/versionCheck.php")));
    TStringList lines;
    ASSERT_TRUE(download.GetANSIText(lines)) << download.ErrorMessage().toStdString();
    EXPECT_EQ(lines.ToQStringList(), QStringList{QStringLiteral("11.0.2")});
    ASSERT_EQ(server.Requests.size(), 1);
    const QUrl sent(QString::fromUtf8(server.Requests[0].Target));
    EXPECT_EQ(sent.path(), QStringLiteral("/versionCheck.php"));
    const QUrlQuery query(sent);
    QStringList keys;
    for (const auto& [key, value] : query.queryItems())
        keys << key;
    EXPECT_EQ(keys, (QStringList{"file", "version", "serial", "trial", "id"}));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("file"), QUrl::FullyDecoded),
              download.GetFileURL());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("serial"), QUrl::FullyDecoded),
              QStringLiteral("a&b"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("trial"), QUrl::FullyDecoded),
              QStringLiteral("trial=1"));
    // "+" is sent encoded, so that no server reads it as a blank.
    EXPECT_TRUE(server.Requests[0].Target.contains("id=hw%2B7%20%232"))
        << server.Requests[0].Target.toStdString();
}

TEST_F(INetDownload, TextReadersDecodeTheBufferAndClearTheListOnFailure) {
    QByteArray body;
    THttpTestServer server([&](const THttpTestRequest& Request) {
        THttpTestResponse response;
        if (Request.Target == "/missing") {
            response.Status = 404;
            response.Reason = "Not Found";
        }
        response.Body = body;
        return response;
    });
    tINetDownload download;
    TStringList lines;
    download.SetFileURL(server.Url(QStringLiteral("/ansi")));
    body = QByteArray("Gr\xFC\xDF"
                      "e\r\nDruck\0hidden",
                      20);
    ASSERT_TRUE(download.GetANSIText(lines));
    EXPECT_EQ(lines.ToQStringList(),
              (QStringList{QStringLiteral("Grüße"), QStringLiteral("Druck")}));

    download.SetFileURL(server.Url(QStringLiteral("/utf16")));
    const QString wide = QStringLiteral("Δp\r\nβ");
    body = QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2) +
           QByteArray("\0\0zz", 4);
    ASSERT_TRUE(download.GetUnicodeText(lines));
    EXPECT_EQ(lines.ToQStringList(), (QStringList{QStringLiteral("Δp"), QStringLiteral("β")}));

    download.SetFileURL(server.Url(QStringLiteral("/utf8")));
    body = QStringLiteral("Länge\nmm").toUtf8();
    ASSERT_TRUE(download.GetStringList(lines, teUTF8));
    EXPECT_EQ(lines.ToQStringList(), (QStringList{QStringLiteral("Länge"), QStringLiteral("mm")}));

    download.SetFileURL(server.Url(QStringLiteral("/missing")));
    EXPECT_FALSE(download.GetStringList(lines, teUTF8));
    EXPECT_EQ(lines.Count(), 2) << "a failed list download leaves the list";
    EXPECT_FALSE(download.GetANSIText(lines));
    EXPECT_EQ(lines.Count(), 0);
}

TEST_F(INetDownload, ATableDownloadLoadsTheDataSet) {
    TClientDataSet source;
    source.FieldDefs().Add("Name", ftString, 20);
    source.CreateDataSet();
    source.Append();
    source.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Template.xlsx"));
    source.Post();
    TMemoryStream stream;
    source.SaveToStream(stream);
    const QByteArray table = stream.Bytes();
    THttpTestServer server([&](const THttpTestRequest& Request) {
        THttpTestResponse response;
        response.Body = Request.Target == "/broken" ? table.left(table.size() / 2) : table;
        return response;
    });
    tINetDownloadCDS download;
    download.SetFileURL(server.Url(QStringLiteral("/list.cds")));
    TClientDataSet target;
    ASSERT_TRUE(download.GetCDS(target)) << download.ErrorMessage().toStdString();
    EXPECT_EQ(target.RecordCount(), 1);
    target.First();
    EXPECT_EQ(target.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Template.xlsx"));
    download.SetFileURL(server.Url(QStringLiteral("/broken")));
    TClientDataSet broken;
    EXPECT_FALSE(download.GetCDS(broken));
    EXPECT_FALSE(download.ErrorMessage().isEmpty());
}

TEST_F(INetDownload, LocalFilesLoadIntoABufferAndSaveOverAReadOnlyFile) {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("list.txt"));
    const QString target = dir.filePath(QStringLiteral("copy.txt"));
    WriteAll(source, "A\r\nB");
    tINetDownload download;
    EXPECT_FALSE(download.LoadFile(dir.filePath(QStringLiteral("none.txt"))));
    ASSERT_TRUE(download.LoadFile(source));
    EXPECT_EQ(download.BufferList().GetActBuffer()->Bytes(), "A\r\nB");
    download.OnCheckBlock = [](const char*, uint32_t) { return false; };
    EXPECT_FALSE(download.LoadFile(source));
    EXPECT_EQ(download.BufferList().GetCount(), 0);
    download.OnCheckBlock = {};
    ASSERT_TRUE(download.LoadFile(source));
    download.SetFileName(target);
    WriteAll(target, "old");
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner));
    EXPECT_TRUE(download.SaveFile());
    EXPECT_EQ(ReadAll(target), "A\r\nB");
}

TEST_F(INetDownload, OnlyWebAddressesAreFetched) {
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("secret.txt"));
    WriteAll(local, "local");
    tINetDownload download;
    for (const QString& url :
         {QUrl::fromLocalFile(local).toString(), QStringLiteral("ftp://127.0.0.1/x"), QString()}) {
        EXPECT_FALSE(download.DownloadToBuffer(url)) << url.toStdString();
        EXPECT_EQ(download.BufferList().GetCount(), 0);
    }
    download.InitFileURL(QStringLiteral("https://Host.example:8443/a/b.txt?x=1"));
    EXPECT_EQ(download.URLScheme(), 4);
    EXPECT_EQ(download.URLPort(), 8443);
    EXPECT_EQ(download.URLHost(), QStringLiteral("host.example"));
    EXPECT_EQ(download.URLSite(), QStringLiteral("/a/b.txt?x=1"));
    download.InitFileURL(QString());
    EXPECT_EQ(download.URLPort(), 80);
    EXPECT_EQ(download.URLScheme(), 0);
    download.SetProtocol(prFTP);
    EXPECT_EQ(download.Protocol(), prHTML);
}

} // namespace

} // namespace GetINetFileTest
