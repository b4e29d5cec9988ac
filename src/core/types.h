// Value types of the class records: Currency, Single, Date, Integer.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace tw {

using Integer = std::int16_t;  // 16-bit flags and counts; true is -1
using Single = float;
using Date = double;           // days since 1899-12-30; the fraction is the time of day

// Fixed-point decimal with four places, held as value x 10000.
class Currency {
public:
    constexpr Currency() = default;
    // Whole numbers enter exactly.
    constexpr Currency(int whole) : raw_(static_cast<std::int64_t>(whole) * 10000) {}

    static constexpr Currency fromRaw(std::int64_t raw) { Currency c; c.raw_ = raw; return c; }
    // Brought to four places, ties to even (the rule for every floating result).
    static Currency fromDouble(double v);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / 10000.0; }
    // Nearest whole number, ties to even, as a 16-bit value (wraps like the stored field would not:
    // callers that can overflow use toWhole()).
    Integer toInteger() const;
    // Nearest whole number, ties to even, without the 16-bit limit.
    std::int64_t toWhole() const;
    // Largest whole number not above the value.
    std::int64_t floorWhole() const;

    // Sums and differences are exact; past the range (only a damaged mark gets there) they
    // stay at its end instead of wrapping round.
    constexpr Currency operator+(Currency o) const { return fromRaw(saturate(raw_, o.raw_, false)); }
    constexpr Currency operator-(Currency o) const { return fromRaw(saturate(raw_, o.raw_, true)); }
    constexpr Currency operator-() const { return fromRaw(raw_ == INT64_MIN ? INT64_MAX : -raw_); }
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    // Product of two Currency values, rounded to four places, ties to even.
    Currency operator*(Currency o) const;

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool operator==(const Currency&) const = default;

private:
    static constexpr std::int64_t saturate(std::int64_t a, std::int64_t b, bool minus)
    {
        std::int64_t r = 0;
        bool over = minus ? __builtin_sub_overflow(a, b, &r) : __builtin_add_overflow(a, b, &r);
        if (!over) {
            return r;
        }
        return (minus ? b < 0 : b > 0) ? INT64_MAX : INT64_MIN;
    }

    std::int64_t raw_ = 0;
};

// Round half to even on a double, the rule of every conversion in this system.
double roundeven(double v);

// The shortest text of a value as the portals show it: no leading blank, no trailing zeros.
std::string shorttext(Currency v);
// The "number text" form: a leading blank when not negative, no trailing zeros.
std::string numtext(Currency v);
std::string numtext(long long v);
// A value with exactly two decimals, rounded from its exact value, halves away from zero
// (26.075 gives "26.08", -0.005 gives "-0.01"); a zero before the point, no thousands
// separators, `point` as the decimal separator. Every window, report and text file that shows
// an amount with two decimals writes it with this.
std::string twodecimals(Currency v, char point = '.');

}  // namespace tw
