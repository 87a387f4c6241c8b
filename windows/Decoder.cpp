/*
 * Runs one sequence of amounts over the bytes, which Decode subtracts and Encode adds. The
 * sequence restarts with each call, so an archive must be passed whole, not in pieces.
 */
#include "Decoder.h"

namespace Decoder {

namespace {

template <typename Apply>
void Run(uint8_t* data, size_t size, Apply apply)
{
    uint8_t amount = StartAmount;
    for (size_t k = 0; k < size; ++k) {
        // The amounts go 7, 20, 33 up to 189; the next, 202, is past the bound and becomes 7.
        if (amount > Bound)
            amount = StartAmount;
        data[k] = apply(data[k], amount);
        amount = static_cast<uint8_t>(amount + Step);
    }
}

}  // namespace

void Decode(uint8_t* data, size_t size)
{
    Run(data, size, [](uint8_t b, uint8_t a) { return static_cast<uint8_t>(b - a); });
}

void Encode(uint8_t* data, size_t size)
{
    Run(data, size, [](uint8_t b, uint8_t a) { return static_cast<uint8_t>(b + a); });
}

}  // namespace Decoder
