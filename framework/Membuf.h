// A read-only stream buffer over a block of bytes the caller keeps alive, so the level-file
// readers can parse a file read whole into memory through a standard input stream.
#pragma once

#include <streambuf>

namespace vantor {

class membuf : public std::streambuf {
public:
    // The get area is the whole block [begin, end) and reading starts at begin.
    membuf(const char* begin, const char* end);

protected:
    // Moves the read position; a position outside the block makes every later read yield nothing.
    pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                     std::ios_base::openmode which = std::ios_base::in) override;
    // The same as seeking by that offset from the beginning.
    pos_type seekpos(pos_type pos, std::ios_base::openmode which = std::ios_base::in) override;

private:
    const char* begin;
    const char* end;
    // Set while the read position lies outside the block; outsidePos_ holds it.
    bool outside_ = false;
    off_type outsidePos_ = 0;
};

}  // namespace vantor
