#pragma once
// One field value as the table engine stores and passes it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

namespace quotiva {

// One field value as stored: empty (Null), a whole number, a number with a fraction, or text.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(static_cast<std::int64_t>(v)) {}
    Value(std::int64_t v) : v_(v) {}
    Value(bool v) : v_(static_cast<std::int64_t>(v ? 1 : 0)) {}
    Value(double v) : v_(v) {}
    Value(float v) : v_(static_cast<double>(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(v_); }
    // The value as text: "" for Null, whole numbers in decimal, fractions in their shortest form.
    std::string text() const;
    // The value as a number: 0 for Null, the leading number of a text.
    double number() const;
    // The value as a whole number (number() truncated toward zero; beyond the type's range it
    // stops at the nearest end, and a value that is no number gives 0). Fields whose range
    // matters are read through the checked reads of plausible_numbers.h.
    std::int64_t integer() const;
    // A yes/no field: any non-zero number is yes.
    bool yes() const { return number() != 0; }

    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    // The engine's parts that pack values or read a text in place.
    friend class HeldRows;
    friend class KnownPositions;
    std::variant<std::monostate, std::int64_t, double, std::string> v_;
};

// Whether two texts are equal as the database compares text columns: ASCII letters without
// regard to case, every other byte exactly.
bool EqualsNoCase(const std::string& a, const std::string& b);

}  // namespace quotiva
