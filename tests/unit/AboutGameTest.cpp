// The about window's link: only a plain address becomes a "mailto:" link.
#include "AboutGame.h"

#include <gtest/gtest.h>

namespace {

struct TAddressCase {
    const char* Address;
    bool Plain;
};

// Besides misplaced or missing at signs, the refused addresses hold characters with a meaning in a
// mailto link: "?cc=" would add a recipient, "%3F" is an encoded question mark, and a comma
// separates two recipients.
const TAddressCase AddressCases[] = {
    {"skitters-author@example.org", true},
    {"a.b+games@mail.example.ru",   true},
    {"",                            false},
    {"no-at-sign.example.org",      false},
    {"@example.org",                false},
    {"author@",                     false},
    {"two@at@example.org",          false},
    {"author@example.org?cc=x@y.z", false},
    {"author@example.org&body=hi",  false},
    {"author@example.org%3Fcc=x",   false},
    {"author @example.org",         false},
    {"author@example.org\n",        false},
    {"a,b@example.org",             false},
};

TEST(AboutGameTest, OnlyPlainAddressesAreLinked)
{
    for (const TAddressCase& c : AddressCases) {
        // A failed expectation does not stop the loop, so the trace tells which address failed.
        SCOPED_TRACE(c.Address);
        EXPECT_EQ(IsMailAddress(QString::fromLatin1(c.Address)), c.Plain);
    }
}

TEST(AboutGameTest, TheBuiltInAddressIsPlain)
{
    // Ties the built-in address to the same check as the table.
    EXPECT_TRUE(IsMailAddress(AuthorAddress()));
}

} // namespace
