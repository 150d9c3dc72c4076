#include "base/controls/cxLookAndFeelPainters.h"

#include <algorithm>

namespace {

bool gDestroyed = false;

struct TManagerHolder {
    TcxLookAndFeelPaintersManager Manager;
    ~TManagerHolder() { gDestroyed = true; }
};

} // namespace

void TcxLookAndFeelPaintersManager::Register(std::unique_ptr<TdxSkinLookAndFeelPainter> Painter) {
    if (!Painter) return;
    Unregister(Painter->LookAndFeelName());
    fPainters.push_back(std::move(Painter));
}

void TcxLookAndFeelPaintersManager::Unregister(const QString& Name) {
    std::erase_if(fPainters, [&](const auto& p) {
        return p->LookAndFeelName().compare(Name, Qt::CaseInsensitive) == 0;
    });
}

const TdxSkinLookAndFeelPainter* TcxLookAndFeelPaintersManager::GetPainter(
    const QString& Name) const {
    const auto it = std::find_if(fPainters.begin(), fPainters.end(), [&](const auto& p) {
        return p->LookAndFeelName().compare(Name, Qt::CaseInsensitive) == 0;
    });
    return it == fPainters.end() ? nullptr : it->get();
}

QStringList TcxLookAndFeelPaintersManager::Names() const {
    QStringList names;
    for (const auto& p : fPainters)
        names << p->LookAndFeelName();
    return names;
}

namespace cxLookAndFeelPainters {

TcxLookAndFeelPaintersManager* cxLookAndFeelPaintersManager() {
    if (gDestroyed) return nullptr;
    static TManagerHolder holder;
    return &holder.Manager;
}

} // namespace cxLookAndFeelPainters
