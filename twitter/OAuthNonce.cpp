#include "OAuthNonce.h"

#include <bitset>
#include <charconv>
#include <mutex>
#include <random>

namespace {

constexpr std::size_t kNonceValues = 1000;

// Shared by every signer: jobs run on short-lived worker threads, so per-thread state would
// forget the numbers an earlier job used in the same second.
struct NonceState {
    std::mutex lock;
    std::mt19937 generator{std::random_device{}()};
    std::int64_t second = -1;
    std::bitset<kNonceValues> used;
    std::size_t last = 0;
};

NonceState& SharedState() {
    static NonceState state;
    return state;
}

std::size_t PickUnused(NonceState& state) {
    if (state.used.all()) {
        // A thousand requests in one second: only the previous number stays excluded.
        state.used.reset();
        state.used.set(state.last);
    }
    std::uniform_int_distribution<std::size_t> pick(0, kNonceValues - state.used.count() - 1);
    std::size_t rank = pick(state.generator);
    std::size_t value = 0;
    for (;; ++value) {
        if (!state.used[value]) {
            if (rank == 0) {
                break;
            }
            --rank;
        }
    }
    return value;
}

std::string ToChars(std::int64_t number, int base) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, number, base);
    return std::string(digits, result.ptr);
}

} // namespace

std::string MakeOAuthNonce(std::int64_t secondsSinceEpoch) {
    NonceState& state = SharedState();
    std::lock_guard guard(state.lock);
    if (secondsSinceEpoch != state.second) {
        state.second = secondsSinceEpoch;
        state.used.reset();
    }
    const std::size_t value = PickUnused(state);
    state.used.set(value);
    state.last = value;
    return ToChars(secondsSinceEpoch, 10) + ToChars(static_cast<std::int64_t>(value), 16);
}
