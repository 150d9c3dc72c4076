// A hosted-service configuration of a desktop user read from a configuration
// file in fresh test folders, for the windows that take configured colours
// and pictures.
#pragma once

#include "base/declarations/UCommandLineParam.h"
#include "base/hostedservice/FQVirtualUI_SDK.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/hostedservice/Fluvon.VirtualUI.Virtualisation.h"

#include "tests/base/settings/SettingsTestFolders.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TCustomizedConfiguration {
public:
    // RoleBlock: the JSON members of the one role, e.g. "CustomColors": {...}.
    explicit TCustomizedConfiguration(const QByteArray& RoleBlock) {
        WriteWholeFile(Folder() + QStringLiteral("FluvonSaasConfig.json"),
                       QByteArray(R"({"UseCustomizationLocalUser": true,
                                      "AvailableRoles": ["Alle"],
                                      "Alle": {)") +
                           RoleBlock + "}}");
        fVirtualUI = std::make_unique<TFQVirtualUI>(false);
        fUser = std::make_unique<TFluvonUser>(fVirtualUI.get());
        fUser->InitData(TCommandLineParameter(QStringLiteral("plain")));
        fConfiguration = std::make_unique<TFluvonSaaSConfiguration>(*fUser);
        fConfiguration->InitConfiguration();
    }

    // Where the configuration file lies; pictures may go there too.
    QString Folder() const { return fFolders.Machine() + QStringLiteral("/Kelvo GmbH/FLUVON 11/"); }
    const TCustomSaaSConfiguration& Configuration() const { return *fConfiguration; }

private:
    TSettingsTestFolders fFolders;
    std::unique_ptr<TFQVirtualUI> fVirtualUI;
    std::unique_ptr<TFluvonUser> fUser;
    std::unique_ptr<TFluvonSaaSConfiguration> fConfiguration;
};
