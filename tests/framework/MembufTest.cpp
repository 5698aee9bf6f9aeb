// The memory stream buffer: seeks from each end and reads past the block.
#include <gtest/gtest.h>

#include <istream>
#include <string>

#include "framework/Membuf.h"

namespace {

// Reads a ten-byte block through a std::istream placed on the memory buffer, checking positions
// and end of input.
class MembufTest : public ::testing::Test {
protected:
    const std::string bytes = "0123456789";
    // The buffer keeps to the range it is given, and members are built in declaration order: bytes
    // must come before buf, and buf before in.
    vantor::membuf buf{bytes.data(), bytes.data() + bytes.size()};
    std::istream in{&buf};
};

TEST_F(MembufTest, ReadsFromTheStartOfTheBlock) {
    EXPECT_EQ(in.get(), '0');
    EXPECT_EQ(in.get(), '1');
}

TEST_F(MembufTest, SeeksFromEachDirection) {
    const struct {
        std::streamoff off;
        std::ios_base::seekdir dir;
        std::streamoff expectedPos;
        char expected;
    } cases[] = {
        {4, std::ios_base::beg, 4, '4'},
        {-3, std::ios_base::end, 7, '7'},
        {2, std::ios_base::cur, 3, '3'},  // after reading '0' the position is 1
    };
    for (const auto& c : cases) {
        in.clear();
        in.seekg(0, std::ios_base::beg);
        // Consumes '0' so that the relative case starts from position 1: 1 + 2 = 3.
        in.get();
        in.seekg(c.off, c.dir);
        EXPECT_EQ(std::streamoff(in.tellg()), c.expectedPos);
        EXPECT_EQ(in.get(), c.expected);
    }
}

TEST_F(MembufTest, SeekToPositionIsSeekFromTheBeginning) {
    in.seekg(std::streampos(9));
    EXPECT_EQ(in.get(), '9');
    EXPECT_EQ(in.get(), std::istream::traits_type::eof());
}

TEST_F(MembufTest, APositionOutsideTheBlockReadsNothing) {
    // Position 10 is one past the last byte; the others lie far beyond the end and before the
    // start.
    for (std::streamoff pos : {std::streamoff(10), std::streamoff(500), std::streamoff(-1)}) {
        // The failed read of the previous round leaves failbit set, and seekg does nothing on a
        // failed stream.
        in.clear();
        in.seekg(pos, std::ios_base::beg);
        EXPECT_EQ(in.get(), std::istream::traits_type::eof()) << pos;
    }
    // A later seek back inside the block reads again.
    in.clear();
    in.seekg(5, std::ios_base::beg);
    EXPECT_EQ(in.get(), '5');
}

}  // namespace
