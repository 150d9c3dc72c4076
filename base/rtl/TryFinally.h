// Finally for cleanups that may fail themselves (closing an update bracket,
// firing an event): a scope guard would run them in a destructor, where a
// failure ends the program.
#pragma once

namespace Rtl {

// Runs Body, then Finish in every case. When Body throws, a failure of Finish
// is dropped so that Body's exception is the one the caller sees.
template <class TBody, class TFinish> void TryFinally(TBody&& Body, TFinish&& Finish) {
    try {
        Body();
    } catch (...) {
        try {
            Finish();
        } catch (...) {
        }
        throw;
    }
    Finish();
}

} // namespace Rtl
