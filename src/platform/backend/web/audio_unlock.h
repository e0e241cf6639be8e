// Browsers keep a page's sound suspended until the player has touched, clicked or typed; the
// input handlers call this from inside such a gesture, where a resume is allowed, and the
// runner as the page shows again (a call or another app may have suspended it). Sound that
// plays before then is simply not heard.
#pragma once

namespace engine {

// Resumes every suspended (or, in Safari, interrupted) sound context of the page's OpenAL;
// does nothing once they run.
void UnlockSound();

}  // namespace engine
