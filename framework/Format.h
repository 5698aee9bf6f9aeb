// printf-style text formatting, number lists as text and in-place replacement.
//
// format() is also handed translated texts from the string tables, so every format is checked
// against the arguments it gets before the C library sees it: a translation whose conversions do
// not fit falls back to the English text, and a format that fits nothing is shown as plain text.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

namespace vantor {

namespace format_detail {

// What a printf conversion reads from the argument list.
enum class ArgKind : unsigned char { kInt, kInt64, kDouble, kString };

template <typename T>
constexpr ArgKind kindOf() {
    using U = std::decay_t<T>;
    if constexpr (std::is_enum_v<U>) {
        return sizeof(U) <= sizeof(int) ? ArgKind::kInt : ArgKind::kInt64;
    } else if constexpr (std::is_integral_v<U>) {
        static_assert(sizeof(U) <= 8, "integer too wide to format");
        return sizeof(U) <= sizeof(int) ? ArgKind::kInt : ArgKind::kInt64;
    } else if constexpr (std::is_floating_point_v<U>) {
        static_assert(!std::is_same_v<U, long double>, "long double is not formatted");
        return ArgKind::kDouble;
    } else {
        static_assert(std::is_same_v<U, const char*> || std::is_same_v<U, char*> || std::is_same_v<U, std::string>,
                      "format takes integers, floating-point numbers and strings");
        return ArgKind::kString;
    }
}

// The value handed to the C library for one argument: enums as their number, floats as doubles,
// strings as C strings (a null pointer as "").
template <typename T>
auto passable(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.c_str();
    } else if constexpr (std::is_pointer_v<T>) {
        return value ? static_cast<const char*>(value) : "";
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(value);
    } else {
        return value;
    }
}

// Whether every conversion of fmt reads an argument of the kind given at its place.
bool formatFits(const std::string& fmt, const ArgKind* kinds, size_t count);

// The format to use for these arguments: fmt when it fits, else the first fitting English text of
// a translation equal to fmt. Null when nothing fits (the caller then shows fmt as plain text).
const std::string* chooseFormat(const std::string& fmt, const ArgKind* kinds, size_t count, std::string& fallback);

// snprintf into a string of any length.
std::string print(const char* fmt, ...);

}  // namespace format_detail

// The whole printf-style text of fmt with args, however long.
template <typename... Args>
std::string format(const std::string& fmt, Args... args) {
    using format_detail::ArgKind;
    static constexpr ArgKind kinds[sizeof...(Args) + 1] = {format_detail::kindOf<Args>()..., ArgKind::kInt};
    std::string fallback;
    const std::string* chosen = format_detail::chooseFormat(fmt, kinds, sizeof...(Args), fallback);
    if (!chosen) return fmt;
    return format_detail::print(chosen->c_str(), format_detail::passable(args)...);
}

// printf-style text in a 128-byte buffer: longer output is cut to its first 127 characters.
std::string to_string(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The decimal texts of the integers from first to last with sep between neighbours.
template <typename Iterator>
std::string join(Iterator first, Iterator last, const std::string& sep) {
    std::string out;
    for (bool leading = true; first != last; ++first, leading = false) {
        if (!leading) out += sep;
        out += std::to_string(*first);
    }
    return out;
}

// Replaces every occurrence of from by to, scanning on after each inserted to; an empty from
// changes nothing.
void replaceAll(std::string& text, const std::string& from, const std::string& to);

}  // namespace vantor
