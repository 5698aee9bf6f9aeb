// The MessagePack writer that keeps floats at 64 bits, and the strict reader of the saved files.
#include "model/MsgPack.h"

#include <cstring>

namespace msgpack {
namespace {

using nlohmann::json;

void put8(std::vector<uint8_t>& out, uint8_t b) { out.push_back(b); }

// Big-endian, as MessagePack stores every multi-byte number.
template <class T>
void putBE(std::vector<uint8_t>& out, T value) {
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    for (size_t i = sizeof(T); i-- > 0;) out.push_back(raw[i]);
}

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

}  // namespace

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

void putMapHeader(std::vector<uint8_t>& out, size_t n) { putContainerHeader(out, n, 0x80, 0xDE, 0xDF); }

std::vector<uint8_t> encode(const json& value) {
    std::vector<uint8_t> out;
    encodeTo(value, out);
    return out;
}

bool decode(const uint8_t* bytes, size_t size, json& out, std::string* error) {
    try {
        out = json::from_msgpack(bytes, bytes + size, /*strict=*/true);
        return true;
    } catch (const json::exception& e) {
        if (error) *error = e.what();
        out = json();
        return false;
    }
}

}  // namespace msgpack
