#include "core/controls/CalcValueDialog.h"

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkSources.h"

#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QRect>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>

// ---- TValueDialog ----

TValueDialog::TValueDialog(QObject* AOwner)
    : QObject(AOwner), FOnFree(std::make_unique<TEventList>()),
      FOnForceDropDownButtonChange(std::make_unique<TEventList>()) {}

TValueDialog::~TValueDialog() {
    FOnFree->Fire(this);
}

void TValueDialog::SetForceDropDownButton(bool Value) {
    if (Value == FForceDropDownButton) return;
    FForceDropDownButton = Value;
    FOnForceDropDownButtonChange->Fire(this);
}

void TValueDialog::Execute(QObject* Sender) {
    if (!Sender || !Sender->inherits("TCalcNumEdit")) return;
    FCalcLink = ItemControls::CalcLinkOfControl(Sender);
    FCalcUnits = Sender->property("CalcUnits").value<TCalcUnits*>();
}

QString TValueDialog::GetCaption() {
    BasicDecl::RaiseAbstract(QString::fromLatin1(metaObject()->className()),
                             QStringLiteral("GetCaption"));
}

TPoint TValueDialog::GetDlgPos(int32_t Width, int32_t Height) const {
    switch (FAlign) {
    case faCenter:
        return {FX - Width / 2, FY - Height / 2};
    case faLeftTop:
        return {FX, FY};
    case faLeftBottom:
        return {FX, FY - Height};
    case faRightTop:
        return {FX - Width, FY};
    case faRightBottom:
        return {FX - Width, FY - Height};
    }
    return {FX, FY};
}

TPoint TValueDialog::PlaceBeside(const QRect& Field, const QSize& Size, const QRect& Usable) {
    const int32_t right = Field.x() + Field.width();
    const int32_t bottom = Field.y() + Field.height();
    const int32_t usableBottom = Usable.y() + Usable.height();
    const int32_t usableRight = Usable.x() + Usable.width();
    auto below = [&] {
        FX = right;
        FY = bottom;
        FAlign = faRightTop;
        return GetDlgPos(Size.width(), Size.height());
    };
    TPoint pos = below();
    if (pos.Y + Size.height() >= usableBottom) {
        FX = right;
        FY = Field.y();
        FAlign = faRightBottom;
        pos = GetDlgPos(Size.width(), Size.height());
        if (pos.Y < Usable.y()) {
            // Fits neither way: below, pushed up as far as the screen allows.
            pos = below();
            pos.Y = std::max(std::min(pos.Y, usableBottom - Size.height()), int32_t(Usable.y()));
        }
    }
    pos.X = std::max(std::min(pos.X, usableRight - Size.width()), int32_t(Usable.x()));
    return pos;
}

void TValueDialog::AutoPos(QWidget* Control, QWidget* Dialog) {
    if (!Control || !Control->parentWidget() || !Dialog) return;
    Dialog->setWindowTitle(Rtl::Translate(GetCaption()));
    QScreen* screen = Control->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect usable = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect field(Control->mapToGlobal(QPoint(0, 0)), Control->size());
    const TPoint pos = PlaceBeside(field, Dialog->frameGeometry().size(), usable);
    Dialog->move(pos.X, pos.Y);
}

// ---- TCalcValueDialog ----

namespace {

// The live dialogs: a window has a handful among thousands of controls.
// Never freed, so that a dialog that outlives the static objects at exit
// still finds them.
QMutex& DialogsMutex() {
    static auto* mutex = new QMutex;
    return *mutex;
}

std::vector<TCalcValueDialog*>& LiveDialogs() {
    static auto* dialogs = new std::vector<TCalcValueDialog*>;
    return *dialogs;
}

// The child indices from Owner down to Object; empty where Owner is no
// ancestor. Ordered by these, objects come in the order of a recursive
// findChildren (each object before its children, siblings in their order).
std::vector<qsizetype> PathBelow(const QObject* Owner, const QObject* Object) {
    // The dialogs of other windows are passed over before any index is sought.
    const QObject* ancestor = Object->parent();
    while (ancestor && ancestor != Owner)
        ancestor = ancestor->parent();
    if (!ancestor) return {};
    std::vector<qsizetype> path;
    for (const QObject* o = Object; o; o = o->parent()) {
        const QObject* parent = o->parent();
        if (!parent) return {};
        path.push_back(parent->children().indexOf(const_cast<QObject*>(o)));
        if (parent == Owner) {
            std::reverse(path.begin(), path.end());
            return path;
        }
    }
    return {};
}

} // namespace

TCalcValueDialog::TCalcValueDialog(QObject* AOwner) : TValueDialog(AOwner) {
    const QMutexLocker lock(&DialogsMutex());
    LiveDialogs().push_back(this);
}

TCalcValueDialog::~TCalcValueDialog() {
    const QMutexLocker lock(&DialogsMutex());
    std::erase(LiveDialogs(), this);
}

QList<TCalcValueDialog*> TCalcValueDialog::DialogsBelow(const QObject* Owner) {
    std::vector<std::pair<std::vector<qsizetype>, TCalcValueDialog*>> found;
    {
        const QMutexLocker lock(&DialogsMutex());
        for (TCalcValueDialog* dialog : LiveDialogs())
            if (std::vector<qsizetype> path = PathBelow(Owner, dialog); !path.empty())
                found.emplace_back(std::move(path), dialog);
    }
    std::sort(found.begin(), found.end(),
              [](const auto& A, const auto& B) { return A.first < B.first; });
    QList<TCalcValueDialog*> result;
    result.reserve(qsizetype(found.size()));
    for (const auto& entry : found)
        result.append(entry.second);
    return result;
}

void TCalcValueDialog::SetCalcItems(const QStringList& Value) {
    FCalcItems = Value;
    FCalcItemObjects.assign(std::size_t(Value.size()), nullptr);
}

TCalcItem* TCalcValueDialog::CalcItemOfEntry(int32_t Index) const {
    if (Index < 0 || Index >= int32_t(FCalcItemObjects.size())) return nullptr;
    return FCalcItemObjects[std::size_t(Index)];
}

void TCalcValueDialog::AddCalcItem(TCalcItem* Item) {
    if (!Item || FCalcItems.contains(Item->Name(), Qt::CaseInsensitive)) return;
    FCalcItems.append(Item->Name());
    FCalcItemObjects.emplace_back(Item);
}

void TCalcValueDialog::Execute(QObject* Sender) {
    if (!FCalcSource)
        throw ECompCalcLink(CompCalcLink::rsFatalError() + QStringLiteral("ValueDialog ") +
                            objectName() + QStringLiteral(" is not connected to a CalcSource"));
    TValueDialog::Execute(Sender);
}
