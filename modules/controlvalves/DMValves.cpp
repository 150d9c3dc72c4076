#include "modules/controlvalves/DMValves.h"

namespace {

TDataModuleValves* gDataModuleValves = nullptr;

} // namespace

TDataModuleValves::TDataModuleValves(QObject* Owner) : QObject(Owner) {
    setObjectName(QStringLiteral("DataModuleValves"));
}

TDataModuleValves::~TDataModuleValves() = default;

namespace DMValves {

TDataModuleValves* DataModuleValves() {
    return gDataModuleValves;
}

void Create() {
    if (!gDataModuleValves) gDataModuleValves = new TDataModuleValves(nullptr);
}

void Free() {
    TDataModuleValves* module = gDataModuleValves;
    gDataModuleValves = nullptr;
    delete module;
}

} // namespace DMValves
