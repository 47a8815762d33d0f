// A key file of either format, as the store reads it; what it keeps must survive a rewrite.
#include "FuzzInput.h"
#include "RegistryStore.h"

#include <algorithm>

namespace {

using namespace tavbl::registry;

bool SameValues(const Values& a, const Values& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.first == y.first && x.second.type == y.second.type &&
               x.second.data == y.second.data;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Values values;
    Parse(fuzz::BytesOf(data, size), values);

    Values again;
    fuzz::Require(Parse(Serialize(values), again), "a rewritten file reads whole");
    fuzz::Require(SameValues(values, again), "a rewritten file holds the same values");
    return 0;
}
