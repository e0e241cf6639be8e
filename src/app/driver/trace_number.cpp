#include "app/driver/trace_number.h"

#include <cmath>
#include <cstdint>

#include "platform/core/bit_cast.h"
#include "platform/core/exact_decimal.h"

namespace beetle {

double TraceNumber(float value) {
    if (!std::isfinite(value)) return value;
    // The float's exact digits, rounded as "%.*g" rounds them; nine significant digits always
    // read back as the same float, fewer often do.
    const auto bits = engine::BitCast<std::uint32_t>(value);
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    const std::uint32_t fraction = bits & 0x7FFFFF;
    const engine::ExactDecimal exact = engine::ExactDecimal::FromBinary(
        (bits >> 31) != 0, biased == 0 ? fraction : fraction | 0x800000,
        (biased == 0 ? 1 : biased) - 150);
    for (int digits = 1; digits <= 9; ++digits) {
        const engine::ExactDecimal shown = exact.RoundedTo(digits);
        if (shown.ToFloat() == value) return shown.ToDouble();
    }
    return value;
}

}  // namespace beetle
