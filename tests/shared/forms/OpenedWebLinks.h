// While it lives, the addresses the device database windows would hand to
// the desktop are collected instead of opened.
#pragma once

#include "shared/forms/UWebLink.h"

#include <QStringList>
#include <QUrl>

struct TOpenedWebLinks {
    TOpenedWebLinks() {
        UWebLink::SetOpenHook([this](const QUrl& Url) {
            Urls << Url.toString();
            return true;
        });
    }
    ~TOpenedWebLinks() { UWebLink::SetOpenHook(nullptr); }
    TOpenedWebLinks(const TOpenedWebLinks&) = delete;
    TOpenedWebLinks& operator=(const TOpenedWebLinks&) = delete;
    QStringList Urls;
};
