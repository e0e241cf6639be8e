#include "app/driver/trace_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace beetle {

double TraceNumber(float value) {
    if (!std::isfinite(value)) return value;
    char text[32];
    // Nine significant digits always read back as the same float; fewer often do.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
    }
    return value;
}

}  // namespace beetle
