#pragma once
// Values packed one after another into bytes: the keys of kept landings and the rows of held
// tables. Internal to the table engine.

#include <cstdint>
#include <cstring>
#include <string>
#include <variant>

#include "tariffdata/table_value.h"

namespace quotiva {

// The kinds of packed values, as Value's variant numbers them.
enum PackedKind : char { kPackedNull = 0, kPackedWhole = 1, kPackedNumber = 2, kPackedText = 3 };

// A value packed after others (a row of held bytes, a landing's key): its kind, then a text's
// length and characters or a number's eight bytes, so that no two different values pack alike.
inline void packValue(std::string& out,
                      const std::variant<std::monostate, std::int64_t, double, std::string>& x) {
    out += static_cast<char>(x.index());
    if (const auto* t = std::get_if<std::string>(&x)) {
        const auto n = static_cast<std::uint32_t>(t->size());
        out.append(reinterpret_cast<const char*>(&n), sizeof n);
        out += *t;
    } else if (const auto* i = std::get_if<std::int64_t>(&x)) {
        out.append(reinterpret_cast<const char*>(i), sizeof *i);
    } else if (const auto* d = std::get_if<double>(&x)) {
        out.append(reinterpret_cast<const char*>(d), sizeof *d);
    }
}

// The value packed at `p`; moves `p` past it.
inline Value unpackValue(const char*& p) {
    const char kind = *p++;
    if (kind == kPackedText) {
        std::uint32_t n;
        std::memcpy(&n, p, sizeof n);
        p += sizeof n;
        Value v(std::string(p, n));
        p += n;
        return v;
    }
    if (kind == kPackedWhole) {
        std::int64_t i;
        std::memcpy(&i, p, sizeof i);
        p += sizeof i;
        return Value(i);
    }
    if (kind == kPackedNumber) {
        double d;
        std::memcpy(&d, p, sizeof d);
        p += sizeof d;
        return Value(d);
    }
    return Value();
}

}  // namespace quotiva
