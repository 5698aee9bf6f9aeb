// Format checking against the argument kinds, and the formatting helpers.
#include "framework/Format.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "framework/Strings.h"

namespace vantor {
namespace format_detail {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether c is one of the characters of set. Unlike strchr alone, a NUL byte is in no set: the C
// library stops reading the format there, so taking it for a flag or conversion would let a
// dangling conversion through.
bool isOneOf(const char* set, char c) { return c != '\0' && std::strchr(set, c) != nullptr; }

// Reads a decimal number at i; false when there is none or it is absurdly long.
bool readNumber(const std::string& s, size_t& i, int& out) {
    size_t start = i;
    out = 0;
    while (i < s.size() && isDigit(s[i])) {
        if (i - start >= 6) return false;
        out = out * 10 + (s[i] - '0');
        ++i;
    }
    return i > start;
}

// The conversions of a format in reading order: argument position (1-based) and kind.
struct Use {
    int position;
    ArgKind kind;
};

// Reads "digits$" at i when present; 0 when there is no position there (i unchanged).
int readPosition(const std::string& s, size_t& i) {
    size_t j = i;
    int n = 0;
    if (readNumber(s, j, n) && j < s.size() && s[j] == '$' && n > 0) {
        i = j + 1;
        return n;
    }
    return 0;
}

// Parses the conversions of fmt. False on anything the checker does not accept: unknown or
// dangerous conversions (%n, %p), long double, wide characters, a mix of numbered and plain
// conversions, a dangling '%'.
bool parseUses(const std::string& s, std::vector<Use>& uses) {
    int next = 0;  // plain conversions read arguments in order
    int numbered = -1;  // unknown until the first conversion
    auto take = [&](int position, ArgKind kind) {
        bool isNumbered = position > 0;
        if (numbered == -1) numbered = isNumbered;
        if (numbered != static_cast<int>(isNumbered)) return false;
        uses.push_back({isNumbered ? position : ++next, kind});
        return true;
    };
    for (size_t i = 0; i < s.size();) {
        if (s[i++] != '%') continue;
        if (i >= s.size()) return false;
        if (s[i] == '%') {
            ++i;
            continue;
        }
        int position = readPosition(s, i);
        while (i < s.size() && isOneOf("-+ #0'", s[i])) ++i;
        // Width, then precision: a number or a '*' that reads an int argument.
        for (int part = 0; part < 2; ++part) {
            if (part == 1) {
                if (i >= s.size() || s[i] != '.') break;
                ++i;
            }
            int n = 0;
            if (i < s.size() && s[i] == '*') {
                ++i;
                int starPosition = readPosition(s, i);
                if (!take(starPosition, ArgKind::kInt)) return false;
            } else if (i < s.size() && isDigit(s[i]) && !readNumber(s, i, n)) {
                return false;
            }
        }
        // Length modifier: the byte size of the integer it reads (0: none). Only "l" may stand
        // before a floating-point conversion; "L", "ll" and "q" there read a long double.
        size_t size = 0;
        bool plainLong = false;
        if (s.compare(i, 2, "hh") == 0 || s.compare(i, 2, "ll") == 0) {
            size = s[i] == 'h' ? sizeof(int) : sizeof(long long);
            i += 2;
        } else if (i < s.size() && isOneOf("hlqjzZt", s[i])) {
            switch (s[i]) {
                case 'h': size = sizeof(int); break;
                case 'l': size = sizeof(long); plainLong = true; break;
                case 'q': size = sizeof(long long); break;
                case 'j': size = sizeof(intmax_t); break;
                case 'z': case 'Z': size = sizeof(size_t); break;
                default: size = sizeof(ptrdiff_t); break;
            }
            ++i;
        }
        if (i >= s.size()) return false;
        char conversion = s[i++];
        ArgKind kind;
        if (isOneOf("diouxX", conversion)) {
            size_t wanted = size ? size : sizeof(int);
            if (wanted == sizeof(int)) kind = ArgKind::kInt;
            else if (wanted == 8) kind = ArgKind::kInt64;
            else return false;
        } else if (isOneOf("fFeEgGaA", conversion)) {
            if (size && !plainLong) return false;
            kind = ArgKind::kDouble;
        } else if (conversion == 'c' || conversion == 's') {
            if (size) return false;
            kind = conversion == 'c' ? ArgKind::kInt : ArgKind::kString;
        } else {
            return false;
        }
        if (!take(position, kind)) return false;
    }
    return true;
}

}  // namespace

bool formatFits(const std::string& fmt, const ArgKind* kinds, size_t count) {
    std::vector<Use> uses;
    if (!parseUses(fmt, uses)) return false;
    std::vector<bool> used(count, false);
    int highest = 0;
    for (const auto& use : uses) {
        if (use.position > static_cast<int>(count) || kinds[use.position - 1] != use.kind) return false;
        used[use.position - 1] = true;
        if (use.position > highest) highest = use.position;
    }
    // Numbered conversions may not skip an argument below the highest one they read: the C
    // library could not know its type.
    for (int p = 0; p < highest; ++p)
        if (!used[p]) return false;
    return true;
}

const std::string* chooseFormat(const std::string& fmt, const ArgKind* kinds, size_t count, std::string& fallback) {
    if (formatFits(fmt, kinds, count)) return &fmt;
    for (auto& english : englishTextsFor(fmt)) {
        if (formatFits(english, kinds, count)) {
            engine::log("format: translated text \"%s\" does not fit its arguments; using the English text",
                        fmt.c_str());
            fallback = std::move(english);
            return &fallback;
        }
    }
    engine::log("format: \"%s\" does not fit its %zu arguments; shown as it is", fmt.c_str(), count);
    return nullptr;
}

std::string print(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), fmt, again);
        out.resize(static_cast<size_t>(n));
    } else if (n < 0) {
        engine::log("format: \"%s\" could not be formatted", fmt);
    }
    va_end(again);
    return out;
}

}  // namespace format_detail

std::string to_string(const char* fmt, ...) {
    if (!fmt) return "";
    char buffer[128];
    va_list args;
    va_start(args, fmt);
    int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    if (n < 0) return "";
    return std::string(buffer);
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace vantor
