#include "core/document/Fluvon.AppInterface.Base.h"

bool TAppIntfClassInfo::InheritsFrom(const TAppIntfClassInfo* Ancestor) const {
    for (const TAppIntfClassInfo* c = this; c; c = c->Parent ? c->Parent() : nullptr)
        if (c == Ancestor) return true;
    return false;
}

namespace {

TAppIntfBase* NewBase() {
    return new TAppIntfBase();
}

constinit const TAppIntfClassInfo cBaseClass{"TAppIntfBase", nullptr, &NewBase};

} // namespace

TAppIntfBase::~TAppIntfBase() = default;

TAppIntfBaseClass TAppIntfBase::ClassType() {
    return &cBaseClass;
}

bool TAppIntfBase::DoAddFileToHistoryList(const QString& Filename) {
    return !Filename.isEmpty();
}

bool TAppIntfBase::DoLockFile(const QString&) {
    return true;
}
