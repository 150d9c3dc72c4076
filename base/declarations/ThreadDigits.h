// The comparison precision of the thread (BasicDecl::cDigits), read inline:
// the engines' setters and the values they work out again ask it on every
// comparison, and a call into the library costs more than the read itself.
#pragma once

#include <cstdint>

namespace BasicDecl {

// Per thread (initially 11), set through SetCDigits. In the static thread
// storage: the library that defines it is loaded with the program.
[[gnu::tls_model("initial-exec")]] extern constinit thread_local uint8_t CCDigits;

// The same as cDigits().
[[gnu::always_inline]] inline uint8_t ThreadDigits() {
    return CCDigits;
}

} // namespace BasicDecl
