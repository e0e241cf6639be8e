/*
 * Answers both questions by walking from a transform up to its root, passing over disabled groups.
 */
#include "platform/ui/fade_group.h"

#include "platform/core/game_object.h"

namespace engine {

float FadeGroup::EffectiveAlpha(const Transform& t) {
    float a = 1;
    // Several groups on one object all count: two at 0.5 give 0.25.
    for (const Transform* at = &t; at; at = at->parent())
        for (const FadeGroup* g : at->gameObject().GetComponents<FadeGroup>())
            if (g->enabled) a *= g->alpha;
    return a;
}

bool FadeGroup::IgnoresInput(const Transform& t) {
    for (const Transform* at = &t; at; at = at->parent())
        for (const FadeGroup* g : at->gameObject().GetComponents<FadeGroup>())
            if (g->enabled && !g->catchesInput) return true;
    return false;
}

}  // namespace engine
