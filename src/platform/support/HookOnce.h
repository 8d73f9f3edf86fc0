#pragma once

namespace platform {

// Runs `registration` the first time control reaches this call site, and never again: a
// stand-in registers its engine hooks (frame phases, resets) on its first use. Each call site
// passes its own lambda, whose type keeps its flag apart from every other site's.
template <typename Registration>
void HookOnce(Registration registration) {
    static const bool done = (registration(), true);
    (void)done;
}

}  // namespace platform
