#include "core/types.h"

#include <cfenv>
#include <cmath>
#include <cstdint>

namespace tw {

double roundeven(double v)
{
    // nearbyint honours the rounding mode, which is to-nearest-even by default.
    return std::nearbyint(v);
}

Currency Currency::fromDouble(double v)
{
    // Every average and mark lives far inside 2^51: adding and taking away 2^52 + 2^51 rounds
    // to a whole number, ties to even, without a library call.
    constexpr double magic = 6755399441055744.0;
    double scaled = v * 10000.0;
    if (scaled > -1e15 && scaled < 1e15) {
        return fromRaw(static_cast<std::int64_t>((scaled + magic) - magic));
    }
    double r = roundeven(scaled);
    // Out of range (or not a number) saturates instead of being undefined.
    if (!(r > -9.2e18)) {
        return fromRaw(r != r ? 0 : INT64_MIN);
    }
    if (r > 9.2e18) {
        return fromRaw(INT64_MAX);
    }
    return fromRaw(static_cast<std::int64_t>(r));
}

static std::int64_t divRoundEven(__int128 n, std::int64_t d)
{
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0) { r = -r; }
    __int128 twice = r * 2;
    if (twice > d || (twice == d && (q & 1) != 0)) {
        q += (n < 0) ? -1 : 1;
    }
    // Past the range (a damaged mark) the result stays at its end.
    if (q > INT64_MAX) {
        return INT64_MAX;
    }
    if (q < INT64_MIN) {
        return INT64_MIN;
    }
    return static_cast<std::int64_t>(q);
}

Currency Currency::operator*(Currency o) const
{
    // Marks, weights and percentages fit 64-bit products; only larger factors need 128 bits.
    constexpr std::int64_t limit = std::int64_t{1} << 31;
    if (raw_ > -limit && raw_ < limit && o.raw_ > -limit && o.raw_ < limit) {
        std::int64_t n = raw_ * o.raw_;
        std::int64_t q = n / 10000;
        std::int64_t twice = 2 * (n % 10000 < 0 ? -(n % 10000) : n % 10000);
        if (twice > 10000 || (twice == 10000 && (q & 1) != 0)) {
            q += n < 0 ? -1 : 1;
        }
        return fromRaw(q);
    }
    return fromRaw(divRoundEven(static_cast<__int128>(raw_) * o.raw_, 10000));
}

std::int64_t Currency::toWhole() const
{
    return divRoundEven(raw_, 10000);
}

Integer Currency::toInteger() const
{
    return static_cast<Integer>(toWhole());
}

std::int64_t Currency::floorWhole() const
{
    std::int64_t q = raw_ / 10000;
    if (raw_ % 10000 != 0 && raw_ < 0) {
        --q;
    }
    return q;
}

std::string shorttext(Currency v)
{
    std::int64_t raw = v.raw();
    bool neg = raw < 0;
    unsigned long long mag = neg ? 0ULL - static_cast<unsigned long long>(raw)
                                 : static_cast<unsigned long long>(raw);
    std::string s = std::to_string(mag / 10000);
    unsigned frac = static_cast<unsigned>(mag % 10000);
    if (frac != 0) {
        std::string f = std::to_string(frac);
        f.insert(0, 4 - f.size(), '0');
        while (!f.empty() && f.back() == '0') {
            f.pop_back();
        }
        s += "." + f;
    }
    return neg ? "-" + s : s;
}

std::string numtext(Currency v)
{
    std::string s = shorttext(v);
    return v.raw() < 0 ? s : " " + s;
}

std::string numtext(long long v)
{
    return v < 0 ? std::to_string(v) : " " + std::to_string(v);
}

std::string twodecimals(Currency v, char point)
{
    const std::int64_t raw = v.raw();
    const unsigned long long mag = raw < 0 ? 0ULL - static_cast<unsigned long long>(raw)
                                           : static_cast<unsigned long long>(raw);
    // Ten-thousandths to hundredths on the magnitude: a remainder of 50 goes up, away from zero.
    const unsigned long long cents = mag / 100 + (mag % 100 >= 50 ? 1 : 0);
    std::string frac = std::to_string(cents % 100);
    std::string s = std::to_string(cents / 100) + point + (frac.size() < 2 ? "0" : "") + frac;
    return raw < 0 && cents != 0 ? "-" + s : s;
}

}  // namespace tw
