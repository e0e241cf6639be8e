/*
 * Answers from a clock reading taken at the frame's start and a flag the first granted picture
 * clears.
 */
#include "platform/render/paint_budget.h"

#include <chrono>

namespace engine {

PaintBudget::PaintBudget(Clock clock) : clock_(std::move(clock)) {}

PaintBudget::PaintBudget()
    : PaintBudget([] {
          return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
              .count();
      }) {}

void PaintBudget::StartFrame() {
    first_ = true;
    if (limit_) start_ = clock_();
}

bool PaintBudget::Full() {
    if (!limit_) return true;
    // Tested before the first-picture rule, which would otherwise let one through.
    if (*limit_ <= 0) return false;
    if (first_) {
        first_ = false;
        return true;
    }
    return clock_() - start_ < *limit_;
}

}  // namespace engine
