// The hand-off of a hosted-service mail to the outside mail sender.
#include "base/hostedservice/FSaasPrepareMail.h"

#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/hostedservice/Fluvon.Saas.MailOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TBoxes {
    TBoxes() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            return mrOk;
        });
    }
    ~TBoxes() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    QStringList Texts;
};

QSet<QString> ExchangeFiles() {
    const QDir folder(Fluvon::Saas::MailOptions::ExchangeFolder());
    const QStringList names = folder.entryList({QStringLiteral("*.json")}, QDir::Files);
    return QSet<QString>(names.cbegin(), names.cend());
}

} // namespace

TEST(SaasPrepareMail, TheMailSenderGetsCopiesOfTheAttachmentsUnderTheirNames) {
    QTemporaryDir dir;
    auto& options = Fluvon::SaaS::Configuration::SaaSConfiguration().MailOptions();
    const QString oldSender = options.ExternalSendwell();
    auto restore = qScopeGuard([&] { options.SetExternalSendwell(oldSender); });
    const QString program = dir.filePath(QStringLiteral("sendwell"));
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexit 0\n");
    }
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    options.SetExternalSendwell(program);

    const QString calc = dir.filePath(QStringLiteral("x1.FCV"));
    {
        QFile file(calc);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("calc");
    }
    const QSet<QString> before = ExchangeFiles();
    TBoxes boxes;
    EXPECT_TRUE(FSaasPrepareMail::SendMailDirect(
        QStringLiteral("FLUVON Berechnung: a/b"), QStringLiteral("Text"),
        QStringLiteral("an@example.org"), QStringLiteral("von@example.org"),
        QStringList{calc, dir.filePath(QStringLiteral("missing.pdf"))},
        QStringList{QStringLiteral("a/b.FCV"), QStringLiteral("a/b.pdf")}, mtCalculation));
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(u'|').toStdString();
    QFile::remove(calc);

    const QSet<QString> added = ExchangeFiles() - before;
    ASSERT_EQ(added.size(), 1);
    TSaasMailIPCData data;
    data.LoadFromJSON(QDir(Fluvon::Saas::MailOptions::ExchangeFolder()).filePath(*added.cbegin()));
    EXPECT_EQ(data.Recipient(), QStringLiteral("an@example.org"));
    EXPECT_EQ(data.ReplyTo(), QStringLiteral("von@example.org"));
    EXPECT_EQ(data.Subject(), QStringLiteral("FLUVON Berechnung: a/b"));
    ASSERT_EQ(data.AttachmentCount(), 1) << "a missing file is left out";
    EXPECT_EQ(data.AttachmentName(0), QStringLiteral("a/b.FCV"));
    const QFileInfo copy(data.AttachmentFile(0));
    EXPECT_TRUE(copy.exists()) << "the copy outlives the caller's file";
    EXPECT_TRUE(copy.absoluteFilePath().startsWith(Fluvon::Saas::MailOptions::ExchangeFolder()));
    EXPECT_FALSE(copy.fileName().contains(u'/'));
    QFile body(data.BodyFile());
    ASSERT_TRUE(body.open(QIODevice::ReadOnly));
    EXPECT_EQ(body.readAll(), QByteArray("Text"));
}

TEST(SaasPrepareMail, AMissingMailSenderIsReportedAndNothingIsSent) {
    auto& options = Fluvon::SaaS::Configuration::SaaSConfiguration().MailOptions();
    const QString oldSender = options.ExternalSendwell();
    auto restore = qScopeGuard([&] { options.SetExternalSendwell(oldSender); });
    options.SetExternalSendwell(QStringLiteral("/nonexistent/sendwell"));
    TBoxes boxes;
    EXPECT_FALSE(FSaasPrepareMail::SendMailDirect(QStringLiteral("S"), QString(),
                                                  QStringLiteral("a@b.c"), QString(), QString(),
                                                  QString(), QString(), QString(), mtCalculation));
    EXPECT_EQ(boxes.Texts, QStringList(QStringLiteral(
                               "Die aktuelle Berechnung konnte nicht per E-Mail gesendet werden. "
                               "Das konfigurierte E-Mail-Programm konnte nicht gefunden werden.")));
}
