#include "platform/backend/web/audio_unlock.h"

#include <emscripten.h>

namespace engine {

namespace {

// Emscripten's OpenAL keeps its Web Audio contexts in AL.contexts.
EM_JS(void, beetle_resume_sound, (), {
    if (typeof AL == "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
        var context = AL.contexts[id];
        // Safari's "interrupted" (a call) comes back the same way as "suspended".
        if (context && context.audioCtx && context.audioCtx.state != "running" &&
            context.audioCtx.state != "closed")
            context.audioCtx.resume().catch(function(){});
    }
});

}  // namespace

void UnlockSound() {
    beetle_resume_sound();
}

}  // namespace engine
