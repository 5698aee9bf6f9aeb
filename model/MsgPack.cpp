// The MessagePack writer that keeps floats at 64 bits, and the strict reader of the saved files.
#include "model/MsgPack.h"

#include <cstring>

namespace msgpack {
namespace {

using nlohmann::json;

// Writing and reading take separate paths here. The writers append to a caller's byte vector, with
// encodeTo walking a JSON value recursively and the public put functions sharing the same helpers,
// so records written field by field match encoded ones byte for byte. Reading first walks the raw
// bytes to bound their nesting and only then hands them to the JSON library, which does the real
// parsing and reports malformed input.
void put8(std::vector<uint8_t>& out, uint8_t b) { out.push_back(b); }

// Big-endian, as MessagePack stores every multi-byte number.
template <class T>
void putBE(std::vector<uint8_t>& out, T value) {
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    // Sending the bytes last to first gives big-endian output from a little-endian host: 0x1234
    // lies in memory as 34 12 and goes out as 12 34.
    for (size_t i = sizeof(T); i-- > 0;) out.push_back(raw[i]);
}

// Takes the shortest form that holds n, so 100 is the single byte 64, 200 becomes CC C8 and 300
// becomes CD 01 2C.
void putUnsigned(std::vector<uint8_t>& out, uint64_t n) {
    if (n < 128) {
        put8(out, static_cast<uint8_t>(n));
    } else if (n <= UINT8_MAX) {
        put8(out, 0xCC);
        put8(out, static_cast<uint8_t>(n));
    } else if (n <= UINT16_MAX) {
        put8(out, 0xCD);
        putBE(out, static_cast<uint16_t>(n));
    } else if (n <= UINT32_MAX) {
        put8(out, 0xCE);
        putBE(out, static_cast<uint32_t>(n));
    } else {
        put8(out, 0xCF);
        putBE(out, n);
    }
}

// Non-negative values use the unsigned forms, so a number encodes alike whether JSON holds it as
// signed or unsigned. Values from -32 to -1 are their own tag byte: -1 is FF and -32 is E0, while
// -33 needs D0 DF.
void putSigned(std::vector<uint8_t>& out, int64_t n) {
    if (n >= 0) {
        putUnsigned(out, static_cast<uint64_t>(n));
    } else if (n >= -32) {
        put8(out, static_cast<uint8_t>(static_cast<int8_t>(n)));
    } else if (n >= INT8_MIN) {
        put8(out, 0xD0);
        putBE(out, static_cast<int8_t>(n));
    } else if (n >= INT16_MIN) {
        put8(out, 0xD1);
        putBE(out, static_cast<int16_t>(n));
    } else if (n >= INT32_MIN) {
        put8(out, 0xD2);
        putBE(out, static_cast<int32_t>(n));
    } else {
        put8(out, 0xD3);
        putBE(out, n);
    }
}

// The length counts bytes, not characters, so UTF-8 text beyond ASCII reaches the longer headers
// sooner.
void putStringImpl(std::vector<uint8_t>& out, const std::string& s) {
    size_t n = s.size();
    if (n < 32) {
        put8(out, static_cast<uint8_t>(0xA0 | n));
    } else if (n <= UINT8_MAX) {
        put8(out, 0xD9);
        put8(out, static_cast<uint8_t>(n));
    } else if (n <= UINT16_MAX) {
        put8(out, 0xDA);
        putBE(out, static_cast<uint16_t>(n));
    } else {
        put8(out, 0xDB);
        putBE(out, static_cast<uint32_t>(n));
    }
    out.insert(out.end(), s.begin(), s.end());
}

// Writes the count only; exactly n elements, or n key and value pairs for a map, must follow.
// There is no 8-bit form, so 16 entries already take the 16-bit tag.
void putContainerHeader(std::vector<uint8_t>& out, size_t n, uint8_t fixBase, uint8_t tag16, uint8_t tag32) {
    if (n < 16) {
        put8(out, static_cast<uint8_t>(fixBase | n));
    } else if (n <= UINT16_MAX) {
        put8(out, tag16);
        putBE(out, static_cast<uint16_t>(n));
    } else {
        put8(out, tag32);
        putBE(out, static_cast<uint32_t>(n));
    }
}

void putBinary(std::vector<uint8_t>& out, const json::binary_t& bin) {
    size_t n = bin.size();
    if (bin.has_subtype()) {
        // An extension value, as the JSON library writes a binary with a subtype.
        uint8_t fixed = n == 1 ? 0xD4 : n == 2 ? 0xD5 : n == 4 ? 0xD6 : n == 8 ? 0xD7 : n == 16 ? 0xD8 : 0;
        // Payloads of 1, 2, 4, 8 or 16 bytes have tags that imply the length; 0 means a length
        // field is needed.
        if (fixed) {
            put8(out, fixed);
        } else if (n <= UINT8_MAX) {
            put8(out, 0xC7);
            put8(out, static_cast<uint8_t>(n));
        } else if (n <= UINT16_MAX) {
            put8(out, 0xC8);
            putBE(out, static_cast<uint16_t>(n));
        } else {
            put8(out, 0xC9);
            putBE(out, static_cast<uint32_t>(n));
        }
        // The type byte follows the tag and any length field, and precedes the payload.
        put8(out, static_cast<uint8_t>(bin.subtype()));
    } else if (n <= UINT8_MAX) {
        put8(out, 0xC4);
        put8(out, static_cast<uint8_t>(n));
    } else if (n <= UINT16_MAX) {
        put8(out, 0xC5);
        putBE(out, static_cast<uint16_t>(n));
    } else {
        put8(out, 0xC6);
        putBE(out, static_cast<uint32_t>(n));
    }
    out.insert(out.end(), bin.begin(), bin.end());
}

// Big-endian unsigned number of n bytes at p.
uint64_t readBE(const uint8_t* p, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// Walks the document without recursion and checks that its arrays and maps nest at most maxDepth
// deep; the JSON library's reader recurses once per level, so a deep file would overflow the stack.
// Stops early (true) at anything malformed, which the library's reader then reports.
bool nestingWithin(const uint8_t* bytes, size_t size, int maxDepth) {
    // Items still to read in each open container, innermost last.
    std::vector<uint64_t> open;
    // For the bytes 92 91 05 06, the outer array opens with 2 items; the inner one takes a slot,
    // leaving 1, and opens with 1; 05 empties and closes it; 06 empties and closes the outer one.
    size_t pos = 0;
    while (pos < size) {
        const uint8_t tag = bytes[pos++];
        uint64_t skip = 0;      // payload bytes after the header
        uint64_t items = 0;     // items of a container that starts here
        bool container = false;
        size_t lenBytes = 0;    // bytes of a length field after the tag
        // These values sit in the tag byte itself, so nothing is skipped or opened.
        if (tag <= 0x7F || tag >= 0xE0 || (tag >= 0xC0 && tag <= 0xC3)) {
        } else if (tag >= 0x80 && tag <= 0x8F) {
            container = true;
            // A map's keys and values are counted as separate items: 0x82 announces 4.
            items = uint64_t(tag & 0x0F) * 2;
        } else if (tag >= 0x90 && tag <= 0x9F) {
            container = true;
            items = tag & 0x0F;
        } else if (tag >= 0xA0 && tag <= 0xBF) {
            skip = tag & 0x1F;
        } else {
            switch (tag) {
                case 0xC4: case 0xD9: lenBytes = 1; break;
                case 0xC5: case 0xDA: lenBytes = 2; break;
                case 0xC6: case 0xDB: lenBytes = 4; break;
                // The extra 1 is the extension's type byte, which the length field does not count:
                // a length of 5 skips 6 bytes.
                case 0xC7: lenBytes = 1; skip = 1; break;
                case 0xC8: lenBytes = 2; skip = 1; break;
                case 0xC9: lenBytes = 4; skip = 1; break;
                case 0xCA: skip = 4; break;
                case 0xCB: skip = 8; break;
                case 0xCC: case 0xD0: skip = 1; break;
                case 0xCD: case 0xD1: skip = 2; break;
                case 0xCE: case 0xD2: skip = 4; break;
                case 0xCF: case 0xD3: skip = 8; break;
                // Fixed extensions skip the type byte plus the payload, from 1 + 1 here up to 1 +
                // 16 for 0xD8.
                case 0xD4: skip = 2; break;
                case 0xD5: skip = 3; break;
                case 0xD6: skip = 5; break;
                case 0xD7: skip = 9; break;
                case 0xD8: skip = 17; break;
                case 0xDC: container = true; lenBytes = 2; break;
                case 0xDD: container = true; lenBytes = 4; break;
                case 0xDE: container = true; lenBytes = 2; break;
                case 0xDF: container = true; lenBytes = 4; break;
                default: return true;  // 0xC1, never used
            }
        }
        if (lenBytes) {
            // pos never exceeds size, so the subtraction cannot wrap, whereas adding a length read
            // from the file to pos could overflow where size_t is narrow.
            if (size - pos < lenBytes) return true;
            const uint64_t n = readBE(bytes + pos, lenBytes);
            pos += lenBytes;
            if (container) items = (tag == 0xDE || tag == 0xDF) ? n * 2 : n;
            else skip += n;
        }
        if (skip > size - pos) return true;
        pos += static_cast<size_t>(skip);
        // This item fills one slot of the container around it.
        if (!open.empty()) --open.back();
        if (container && items > 0) {
            if (static_cast<int>(open.size()) >= maxDepth) return false;
            // The parent's slot had to be taken before this push, since back() now means the new
            // container.
            open.push_back(items);
        } else if (container && static_cast<int>(open.size()) >= maxDepth) {
            // An empty container is never pushed but still counts as a level, so one inside
            // maxDepth open containers is refused too.
            return false;
        }
        while (!open.empty() && open.back() == 0) open.pop_back();
    }
    // Input that ends with containers still open also arrives here and is left for the library to
    // reject.
    return true;
}

}  // namespace

// Recurses once per level and sets no depth limit, so a value nested deeper than kMaxNesting can
// be written but decode will refuse it.
void encodeTo(const json& value, std::vector<uint8_t>& out) {
    switch (value.type()) {
        case json::value_t::null:
        case json::value_t::discarded:
            put8(out, 0xC0);
            break;
        case json::value_t::boolean:
            put8(out, value.get<bool>() ? 0xC3 : 0xC2);
            break;
        case json::value_t::number_integer:
            putSigned(out, value.get<int64_t>());
            break;
        case json::value_t::number_unsigned:
            putUnsigned(out, value.get<uint64_t>());
            break;
        case json::value_t::number_float:
            put8(out, 0xCB);
            putBE(out, value.get<double>());
            break;
        case json::value_t::string:
            putStringImpl(out, value.get_ref<const std::string&>());
            break;
        case json::value_t::binary:
            putBinary(out, value.get_binary());
            break;
        case json::value_t::array:
            putContainerHeader(out, value.size(), 0x90, 0xDC, 0xDD);
            for (const auto& element : value) encodeTo(element, out);
            break;
        case json::value_t::object:
            // The object's map keeps its keys sorted by byte value, which is the order the files use.
            putContainerHeader(out, value.size(), 0x80, 0xDE, 0xDF);
            for (auto it = value.begin(); it != value.end(); ++it) {
                putStringImpl(out, it.key());
                encodeTo(it.value(), out);
            }
            break;
    }
}

void putInt(std::vector<uint8_t>& out, int64_t n) { putSigned(out, n); }

void putFloat64(std::vector<uint8_t>& out, double value) {
    put8(out, 0xCB);
    putBE(out, value);
}

void putBool(std::vector<uint8_t>& out, bool value) { put8(out, value ? 0xC3 : 0xC2); }

void putNil(std::vector<uint8_t>& out) { put8(out, 0xC0); }

void putString(std::vector<uint8_t>& out, const std::string& s) { putStringImpl(out, s); }

void putArrayHeader(std::vector<uint8_t>& out, size_t n) { putContainerHeader(out, n, 0x90, 0xDC, 0xDD); }

// n counts pairs. The caller writes the keys itself and must put them in ascending byte order to
// match encode.
void putMapHeader(std::vector<uint8_t>& out, size_t n) { putContainerHeader(out, n, 0x80, 0xDE, 0xDF); }

std::vector<uint8_t> encode(const json& value) {
    std::vector<uint8_t> out;
    encodeTo(value, out);
    return out;
}

// The nesting check must come first, because it protects the recursive parse below. On failure out
// becomes null rather than keeping its old value. Empty input passes the check and is then refused
// by the library's reader.
bool decode(const uint8_t* bytes, size_t size, json& out, std::string* error) {
    if (!nestingWithin(bytes, size, kMaxNesting)) {
        if (error) *error = "arrays and maps nest deeper than " + std::to_string(kMaxNesting);
        out = json();
        return false;
    }
    try {
        out = json::from_msgpack(bytes, bytes + size, /*strict=*/true);
        return true;
    } catch (const json::exception& e) {
        // Only the library's own exceptions become a false result; others, such as a failed
        // allocation, reach the caller.
        if (error) *error = e.what();
        out = json();
        return false;
    }
}

}  // namespace msgpack
