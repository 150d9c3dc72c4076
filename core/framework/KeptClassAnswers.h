#pragma once

#include <QMetaObject>
#include <QObject>

#include <array>
#include <atomic>
#include <cstdint>

namespace CompCalcLink {

// Whether an object's class inherits Base, as qobject_cast tells, with the
// last answers per class kept: the casts are asked on nearly every event and
// bracket, and a document's class chains are long. The answer is one of the
// class alone, so it stands; an object being built or destroyed reports the
// class it is at that moment and is asked by that class.
template <class Base> bool InheritsKept(const QObject* Object) {
    // Each kept answer is one word: the class with the answer in its lowest
    // bit (a class description is aligned wider), so that threads that
    // calculate side by side never see half an answer; a class has one
    // place, taken over by another class of the same place.
    static std::array<std::atomic<std::uintptr_t>, 64> answers{};
    const QMetaObject* meta = Object->metaObject();
    const auto key = reinterpret_cast<std::uintptr_t>(meta);
    std::atomic<std::uintptr_t>& answer = answers[(key * 0x9E3779B97F4A7C15ULL) >> 58];
    if (const std::uintptr_t kept = answer.load(std::memory_order_relaxed);
        (kept & ~std::uintptr_t(1)) == key)
        return (kept & 1) != 0;
    const bool inherits = meta->inherits(&Base::staticMetaObject);
    answer.store(key | std::uintptr_t(inherits), std::memory_order_relaxed);
    return inherits;
}

} // namespace CompCalcLink
