#pragma once

#include <QMetaObject>
#include <QObject>

#include <array>
#include <atomic>
#include <cstdint>

namespace CompCalcLink {

// Asks Meta whether it inherits Base and keeps the answer in Answer (the
// class with the answer in its lowest bit). Out of line: asked once per
// class and place.
[[gnu::noinline]] inline bool InheritsAndKeep(const QMetaObject* Meta, const QMetaObject* Base,
                                              std::atomic<std::uintptr_t>& Answer) {
    const bool inherits = Meta->inherits(Base);
    Answer.store(reinterpret_cast<std::uintptr_t>(Meta) | std::uintptr_t(inherits),
                 std::memory_order_relaxed);
    return inherits;
}

// Whether an object's class inherits Base, as qobject_cast tells, with the
// last answers per class kept: the casts are asked on nearly every event and
// bracket, and a document's class chains are long. The answer is one of the
// class alone, so it stands; an object being built or destroyed reports the
// class it is at that moment and is asked by that class. Inlined where it is
// asked: a kept answer costs less than the call would.
template <class Base> [[gnu::always_inline]] inline bool InheritsKept(const QObject* Object) {
    // Each kept answer is one word: the class with the answer in its lowest
    // bit (a class description is aligned wider), so that threads that
    // calculate side by side never see half an answer; a class has one
    // place, taken over by another class of the same place.
    static std::array<std::atomic<std::uintptr_t>, 256> answers{};
    const QMetaObject* meta = Object->metaObject();
    const auto key = reinterpret_cast<std::uintptr_t>(meta);
    std::atomic<std::uintptr_t>& answer = answers[(key * 0x9E3779B97F4A7C15ULL) >> 56];
    // The kept word differs from the class in the answer bit alone when it
    // holds this class.
    if (const std::uintptr_t differs = answer.load(std::memory_order_relaxed) ^ key; differs <= 1)
        return differs != 0;
    return InheritsAndKeep(meta, &Base::staticMetaObject, answer);
}

// qobject_cast<T*>(Object) by the kept answers; a null object is answered
// without asking anything.
template <class T> [[gnu::always_inline]] inline T* CastKept(QObject* Object) {
    return Object && InheritsKept<T>(Object) ? static_cast<T*>(Object) : nullptr;
}

template <class T> [[gnu::always_inline]] inline const T* CastKept(const QObject* Object) {
    return Object && InheritsKept<T>(Object) ? static_cast<const T*>(Object) : nullptr;
}

} // namespace CompCalcLink
