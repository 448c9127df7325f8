/*
 * Pins the binary format of ByteWriter and ByteReader down to single bytes, then checks that
 * values survive a round trip. Reads follow the order of the writes, because the stream holds no
 * type tags. Bad input must raise ArchiveError with a message that gives the size or offset
 * involved.
 */
#include "engine/core/Archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using namespace engine;
using Bytes = std::vector<std::uint8_t>;

TEST(Archive, SevenBitIntsMatchTheirBytes) {
    struct Case {
        std::int32_t value;
        Bytes bytes;
    };
    // Each byte carries seven bits, lowest group first, with 0x80 set while more follow. 300 is 2
    // * 128 + 44, so it becomes 0x2C | 0x80 = 0xAC and then 0x02. Negatives are written as their
    // unsigned 32-bit pattern and take five bytes, the fifth holding the top four bits.
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {std::numeric_limits<std::int32_t>::max(), {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
        {std::numeric_limits<std::int32_t>::min(), {0x80, 0x80, 0x80, 0x80, 0x08}},
    };
    for (const auto& c : cases) {
        ByteWriter writer;
        writer.Write7BitInt(c.value);
        EXPECT_EQ(writer.Bytes(), c.bytes) << c.value;
        ByteReader reader(c.bytes);
        EXPECT_EQ(reader.Read7BitInt(), c.value);
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(Archive, SixthSevenBitByteIsAnError) {
    // Five bytes already cover 32 bits, so a continuation bit on the fifth is an error even though
    // a sixth byte is there.
    Bytes bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
    ByteReader reader(bytes);
    try {
        reader.Read7BitInt();
        FAIL() << "no error";
    } catch (const ArchiveError& e) {
        EXPECT_STREQ(e.what(), "7 bit encoded int is invalid.");
    }
}

TEST(Archive, ValuesRoundTripInTheirEncodings) {
    ByteWriter writer;
    writer.WriteString("\u00e9");
    writer.WriteBool(true);
    writer.WriteFloat(1.5f);
    writer.WriteIntList({});
    writer.WriteIntList({1, -2});
    // Too wide for 32 bits, and odd above 2^53, so a detour through a double would change it. It
    // is checked by round trip and not in the expected bytes.
    writer.WriteInt64(-9000000000000000001LL);
    // The string's prefix counts UTF-8 bytes, so one accented letter has length 2. Numbers are
    // little-endian: 1.5f is 0x3FC00000, stored as 00 00 C0 3F. A list starts with a four-byte
    // count, which an empty list writes too.
    const Bytes expected{0x02, 0xC3, 0xA9, 0x01, 0x00, 0x00, 0xC0, 0x3F, 0,    0,    0,    0,
                         2,    0,    0,    0,    1,    0,    0,    0,    0xFE, 0xFF, 0xFF, 0xFF};
    // Stops the test before begin() + expected.size() could run past the end of a short buffer.
    ASSERT_GE(writer.Bytes().size(), expected.size());
    EXPECT_EQ(Bytes(writer.Bytes().begin(), writer.Bytes().begin() + expected.size()), expected);

    ByteReader reader(writer.Bytes());
    EXPECT_EQ(reader.ReadString(), "\u00e9");
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_EQ(reader.ReadFloat(), 1.5f);
    std::size_t before = reader.Position();
    EXPECT_TRUE(reader.ReadIntList().empty());
    EXPECT_EQ(reader.Position() - before, 4u);
    EXPECT_EQ(reader.ReadIntList(), (std::vector<int>{1, -2}));
    EXPECT_EQ(reader.ReadInt64(), -9000000000000000001LL);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(Archive, BadInputRaisesClearErrors) {
    struct Case {
        Bytes bytes;
        int what;  // 0 string, 1 int list, 2 float, 3 bool, 4 seven-bit int
        const char* fragment;
    };
    // Sizes are checked before the contents are read: a list count of 3 asks for all 12 bytes at
    // once although 4 are there. Offsets are those of the failing read, so a string whose length
    // takes one byte fails at offset 1.
    const Case cases[] = {
        {{0x05, 'a', 'b'}, 0, "Cannot read 5 bytes at offset 1"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, 0, "negative"},
        {{0xFF, 0xFF, 0xFF, 0xFF}, 1, "Int list count -1 at offset 0 is negative."},
        {{0x03, 0, 0, 0, 1, 0, 0, 0}, 1, "Cannot read 12 bytes"},
        {{0x00, 0x00}, 2, "Cannot read 4 bytes at offset 0"},
        {{}, 3, "Cannot read 1 bytes at offset 0: only 0 of 0 bytes are left."},
        {{0x80, 0x80}, 4, "Cannot read 1 bytes at offset 2"},
    };
    for (const auto& c : cases) {
        ByteReader reader(c.bytes);
        try {
            switch (c.what) {
                case 0:
                    reader.ReadString();
                    break;
                case 1:
                    reader.ReadIntList();
                    break;
                case 2:
                    reader.ReadFloat();
                    break;
                case 3:
                    reader.ReadBool();
                    break;
                default:
                    reader.Read7BitInt();
                    break;
            }
            ADD_FAILURE() << "no error for " << c.fragment;
        } catch (const ArchiveError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}
