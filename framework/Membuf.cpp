// The read-only memory stream buffer.
#include "framework/Membuf.h"

namespace vantor {

membuf::membuf(const char* b, const char* e) : begin(b), end(e) {
    // The standard buffer's get pointers are non-const; the buffer never writes through them.
    char* p = const_cast<char*>(b);
    setg(p, p, const_cast<char*>(e));
}

membuf::pos_type membuf::seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) {
    const off_type size = end - begin;
    off_type target;
    if (dir == std::ios_base::beg) {
        target = off;
    } else if (dir == std::ios_base::cur) {
        target = (outside_ ? outsidePos_ : off_type(gptr() - eback())) + off;
    } else if (dir == std::ios_base::end) {
        target = size + off;
    } else {
        return outside_ ? pos_type(outsidePos_) : pos_type(gptr() - eback());
    }
    char* first = const_cast<char*>(begin);
    char* last = const_cast<char*>(end);
    if (target >= 0 && target <= size) {
        outside_ = false;
        setg(first, first + target, last);
    } else {
        // Never form a pointer outside the block: park the read position at the end, so reads
        // yield nothing, and remember where the caller asked to be.
        outside_ = true;
        outsidePos_ = target;
        setg(first, last, last);
    }
    return pos_type(target);
}

membuf::pos_type membuf::seekpos(pos_type pos, std::ios_base::openmode which) {
    return seekoff(off_type(pos), std::ios_base::beg, which);
}

}  // namespace vantor
