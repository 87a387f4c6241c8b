/*
 * Checks a list of named waves from its encoded bytes through to playing them. Each test encodes
 * the same two waves, loads them into a fresh list and reaches them by name. Playing works with or
 * without an output, and the play count records the calls either way, so most checks need no sound
 * at all.
 */
#include "DXWaveList.h"

#include "Collections.h"
#include "TestWave.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::vector<uint8_t> SampleCollection()
{
    return EncodeWaveCollection({{"gg", false, MakeWave(2000)}, {"gaz", true, MakeWave(500)}});
}

}  // namespace

TEST(WaveList, LoadsFindsAndPlaysByName)
{
    const auto bytes = SampleCollection();
    TDXWaveList list;
    list.LoadFromBytes(bytes.data(), bytes.size());
    ASSERT_EQ(list.Count(), 2);
    TWave& gaz = list.Find("gaz");
    EXPECT_TRUE(gaz.Looped());
    // Names are found whatever their case: "GG" gives the wave stored as "gg".
    EXPECT_FALSE(list.Find("GG").Looped());
    gaz.Play();
    gaz.Play();  // two at once
    list.Find("gg").Play();
    EXPECT_EQ(gaz.PlayCount(), 2);
    gaz.Stop();
    gaz.Stop();
    EXPECT_EQ(list.Find("gg").PlayCount(), 1);
}

TEST(WaveList, MissingNameRaisesNotFoundNamingIt)
{
    const auto bytes = SampleCollection();
    TDXWaveList list;
    list.LoadFromBytes(bytes.data(), bytes.size());
    try {
        list.Find("SuperExplos");
        ADD_FAILURE();
    } catch (const EWaveNotFound& error) {
        EXPECT_NE(std::string(error.what()).find("SuperExplos"), std::string::npos);
    }
}

TEST(WaveList, PlaysSilentlyWithoutAnOutput)
{
    AudioDriver none("no-such-driver");
    const auto bytes = SampleCollection();
    TDXWaveList list;
    list.LoadFromBytes(bytes.data(), bytes.size());
    list.Find("gaz").Play();
    list.Find("gaz").Stop();
    EXPECT_FALSE(AudioDevice::IsOpen());
    EXPECT_FALSE(AudioDevice::Open());
    // The call was counted although nothing could be heard, and stopping did not take it back.
    EXPECT_EQ(list.Find("gaz").PlayCount(), 1);
}

TEST(WaveList, PlaysThroughTheDummyOutput)
{
    AudioDriver dummy("dummy");
    EXPECT_TRUE(AudioDevice::Open());
    const auto bytes = SampleCollection();
    TDXWaveList list;
    list.LoadFromBytes(bytes.data(), bytes.size());
    // Every play has to be accepted, with channels added or the sound dropped as may be.
    for (int i = 0; i < 40; ++i)  // more than the channels there are at first
        list.Find("gaz").Play();
    list.Find("gaz").Stop();
    EXPECT_TRUE(AudioDevice::IsOpen());
}

TEST(WaveList, ABadCollectionRaisesAndKeepsTheOneThereWas)
{
    const auto good = SampleCollection();
    TDXWaveList list;
    list.LoadFromBytes(good.data(), good.size());
    EXPECT_EQ(list.Count(), 2);
    for (const size_t size : {size_t{20}, size_t{0}}) {
        // Neither the first 20 bytes nor none make a collection. The new one must be read
        // completely before the old is replaced, or a failure would leave the list changed.
        EXPECT_THROW(list.LoadFromBytes(good.data(), size), std::runtime_error) << size;
        EXPECT_EQ(list.Count(), 2);
    }
}
