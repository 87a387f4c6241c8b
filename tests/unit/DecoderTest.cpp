/*
 * Checks that scrambling and unscrambling bytes in place undo each other, and that the amounts
 * added follow their cycle. Both directions start afresh with every call.
 */
#include "Decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint8_t> Sample(size_t length)
{
    std::vector<uint8_t> bytes(length);
    // The factor is odd, so the values repeat only after 256 bytes.
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(i * 131 + 17);
    return bytes;
}

}  // namespace

TEST(Decoder, ScrambleThenUnscrambleGivesBackEveryLength)
{
    for (size_t length = 0; length <= 600; ++length) {
        const auto original = Sample(length);
        auto bytes = original;
        Decoder::Encode(bytes.data(), bytes.size());
        // An empty stream has nothing to change, so only longer ones must differ.
        if (length > 0) {
            EXPECT_NE(bytes, original) << "length " << length;
        }
        Decoder::Decode(bytes.data(), bytes.size());
        ASSERT_EQ(bytes, original) << "length " << length;
    }
}

TEST(Decoder, AmountsRunFromTheStartInStepsAndFallBackPastTheBound)
{
    // Scrambling zeros shows the amounts themselves.
    std::vector<uint8_t> bytes(64, 0);
    Decoder::Encode(bytes.data(), bytes.size());
    EXPECT_EQ(bytes[0], Decoder::StartAmount);
    for (size_t k = 1; k < bytes.size(); ++k) {
        // The sum is wider than a byte, so it can exceed the bound without wrapping round before
        // it is compared.
        const unsigned next = bytes[k - 1] + Decoder::Step;
        const unsigned expected = next > Decoder::Bound ? Decoder::StartAmount : next;
        ASSERT_EQ(bytes[k], expected) << "byte " << k;
        ASSERT_LE(bytes[k], Decoder::Bound);
    }
}

TEST(Decoder, EmptyStreamIsLeftAlone)
{
    Decoder::Decode(nullptr, 0);
    Decoder::Encode(nullptr, 0);
}
