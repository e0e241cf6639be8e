#include "platform/backend/web/web_runner.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backend/common/letterbox.h"
#include "platform/backend/common/open_sound.h"
#include "platform/backend/common/scene_screen.h"
#include "platform/backend/common/silent_out.h"
#include "platform/backend/run_loop.h"
#include "platform/backend/stop_signals.h"
#include "platform/backend/web/audio_unlock.h"
#include "platform/backend/web/browser_storage.h"
#include "platform/backend/web/leaderboard_storage.h"
#include "platform/backend/web/local_storage_store.h"
#include "platform/backend/web/ride_storage.h"
#include "platform/backend/web/storage_shelf.h"
#include "platform/backend/web/ui_font.h"
#include "platform/backend/web/web_input.h"
#include "platform/backend/web/web_page.h"
#include "platform/core/engine.h"
#include "platform/core/haptics.h"
#include "platform/core/language_tag.h"
#include "platform/core/math_fingerprint.h"
#include "platform/core/number_text.h"
#include "platform/replay/base64.h"
#include "platform/replay/ride_format.h"
#include "platform/replay/ride_watch.h"

namespace engine {

namespace {

double PageSeconds() {
    return emscripten_get_now() / 1000.0;
}

// The page as the run loop's host: the page's clock, its canvas and safe area, its
// visibility (hidden: the page's loop itself is paused, so no frame asks).
class WebHost final : public RunHost {
  public:
    WebHost(Gles2Device& gpu, MaterialPictures pictures, WebInput::Layout& layout, bool online,
            WebInput& input, Engine& runEngine)
        : screen_(gpu, std::move(pictures)),
          layout_(layout),
          online_(online),
          input_(input),
          runEngine_(runEngine) {}

    SceneScreen& screen() { return screen_; }
    void SetHidden(bool hidden) { hidden_ = hidden; }
    // The engine heard now: the watched ride's while one plays, else the run's.
    Engine& sounding() { return watched_ ? *watched_ : runEngine_; }

    bool Poll(Engine&) override { return true; }  // the page's events came by callbacks
    bool Paused() const override { return hidden_; }
    double BeginFrame(Engine& engine) override;
    int Present(Engine& engine, bool last) override;
    void Watch(Engine* watched) override;
    void BeginWatchedFrame(Engine&) override;

  private:
    // The canvas's size, the letterbox and the safe area's insets as the page has them now.
    void FollowPage();

    SceneScreen screen_;
    WebInput::Layout& layout_;
    PageInsets insets_;
    double last_ = PageSeconds();
    bool online_;  // as the browser last said
    bool hidden_ = false;
    bool shown_ = false;  // a frame has been on the page
    WebInput& input_;
    Engine& runEngine_;
    Engine* watched_ = nullptr;  // the recorded ride shown, while one is
};

// Everything a running page holds. Made once and handed to the page's loop, which keeps
// calling into it for as long as the page is open.
struct WebRun {
    HeadlessOptions run;
    WebOptions web;
    StopSignals stopSignals;  // none in a page; the loop asks all the same
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<Gles2Device> gpu;
    std::unique_ptr<Engine> engine;
    WebInput::Layout layout;
    std::unique_ptr<WebInput> input;
    std::unique_ptr<WebHost> host;
    std::unique_ptr<RunSession> session;
    std::string answer;  // the last query's, kept until the next
    bool soundOpened = false;
    bool awake = false;  // as the page was last told
};

// The page is told only when the wish changes; a hidden page has been told to let go.
void FollowAwake(WebRun& r, bool wanted) {
    if (wanted == r.awake) return;
    r.awake = wanted;
    TellPageAwake(wanted);
}

// The sound is opened at the player's first gesture, inside it: a page cannot be heard before
// one anyway, and opening OpenAL (a Web Audio context) would hold the first frame back by
// tens of milliseconds. Until then the game plays on silence; its looping music begins on
// the opened sound. A browser may suspend the sound again later: each gesture resumes it.
void HearFromGesture(WebRun& r) {
    if (!r.soundOpened) {
        r.soundOpened = true;
        r.host->sounding().audio().SetOut(OpenSound(r.web.mute));
    }
    UnlockSound();
}

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE OpenWebGl() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // As on the desktop: everything is drawn back to front with blending.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(CanvasSelector, &attributes);
    if (context > 0) emscripten_webgl_make_context_current(context);
    return context;
}

void WebHost::FollowPage() {
    const PageSize page = FitCanvas();
    const bool resized = page.framebufferWidth != layout_.page.framebufferWidth ||
                         page.framebufferHeight != layout_.page.framebufferHeight ||
                         page.cssWidth != layout_.page.cssWidth;
    layout_.page = page;
    layout_.viewport = GameArea(page.framebufferWidth, page.framebufferHeight);
    if (resized || !shown_) insets_ = ReadInsets();
}

// The canvas's size, the game's screen in it and the safe area, before every frame: a phone turns,
// a window is resized, a browser's bars come and go.
double WebHost::BeginFrame(Engine& engine) {
    const double start = PageSeconds();
    FollowPage();
    const PageSize& page = layout_.page;
    DeviceInfo& device = engine.device();
    device.screenWidth = layout_.viewport.width;
    device.screenHeight = layout_.viewport.height;
    device.safeArea = SafeAreaOf(layout_.viewport, page.framebufferWidth, page.framebufferHeight,
                                 insets_, page.pixelRatio);
    // Only a change of the browser's state is passed on, so a script's own network changes last.
    const bool online = BrowserOnline();
    if (online != online_) {
        device.reachability =
            online ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
        online_ = online;
    }
    // The time a hidden page was away comes as one long delta, which the engine clamps; in
    // whole microseconds, which a ride's recording keeps in a byte or two.
    const double delta = ride_format::ToMicros(start - last_);
    last_ = start;
    return delta;
}

// A watched ride takes no input from the page, and the game's engine, standing still
// meanwhile, gets none either: what a finger does during the watch is dropped. The clock
// starts afresh after, so the game's next frame is an ordinary one.
void WebHost::Watch(Engine* watched) {
    watched_ = watched;
    screen_.Forget();
    input_.SetSink(watched ? nullptr : &runEngine_.inputCollector());
    last_ = PageSeconds();
}

// The watched ride's screen and delta are the recording's; the page only keeps its clock and
// follows the canvas.
void WebHost::BeginWatchedFrame(Engine&) {
    last_ = PageSeconds();
    FollowPage();
}

// A still frame is not drawn: WebGL presents the canvas only after a frame that drew into it,
// so the page keeps showing the last picture (a resized canvas, which loses it, is a change
// of target). The page's animation frames already keep to the display's beat.
int WebHost::Present(Engine& engine, bool) {
    if (screen_.Build(
            engine,
            {layout_.viewport, layout_.page.framebufferWidth, layout_.page.framebufferHeight},
            &engine == watched_))
        screen_.Draw();
    if (!shown_) TellPageFirstFrame();
    shown_ = true;
    return 0;
}

void Frame(void* self) {
    WebRun& r = *static_cast<WebRun*>(self);
    if (!r.session->Step()) {
        FollowAwake(r, false);
        emscripten_cancel_main_loop();
        return;
    }
    FollowAwake(r, r.web.keepAwake && r.web.keepAwake(*r.engine));
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    WebRun& r = *static_cast<WebRun*>(self);
    if (r.session->ended()) return EM_FALSE;
    r.host->SetHidden(e->hidden);
    // A hidden page may never be shown again: a phone closes it without telling. Losing
    // focus saves at once and lets go of every finger and key.
    if (e->hidden) emscripten_pause_main_loop();
    r.session->FollowFocus();
    if (e->hidden) {
        // The browser drops the lock of a hidden page anyway; the first frame back asks again.
        FollowAwake(r, false);
    } else {
        // A call or another app may have suspended the sound; a refused resume is tried again
        // at the next touch.
        if (r.soundOpened) UnlockSound();
        emscripten_resume_main_loop();
    }
    return EM_FALSE;
}

const char* OnLeave(int, const void*, void* self) {
    static_cast<WebRun*>(self)->engine->prefs().Save();
    return nullptr;  // no question to the player
}

// The page's window into the game: Module.query(name, argument) gives the query's JSON text.
EM_JS(void, beetle_page_offer_queries, (void* run), {
    Module["query"] = function(name, argument) {
        return ccall("beetle_query", "string", [ "number", "string", "string" ],
                     [ run, String(name), argument == undefined ? "" : String(argument) ]);
    };
});

// "page": a point in screen pixels ("x y") as CSS pixels on the page, where a finger would go.
std::string PagePoint(const WebRun& r, std::string_view argument) {
    // Two numbers, each after any spaces, as sscanf's "%f %f" would read them.
    float xy[2] = {0, 0};
    std::string_view rest = argument;
    for (float& v : xy) {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
            rest.remove_prefix(1);
        std::size_t length = 0;
        if (!ReadFloatPrefix(rest, v, length)) return "null";
        rest.remove_prefix(length);
    }
    const Vec2 p = r.input->ToPage({xy[0], xy[1]});
    std::string out = "{\"x\":";
    AppendFixed(out, p.x, 2);
    out += ",\"y\":";
    AppendFixed(out, p.y, 2);
    return out + "}";
}

// "device": the device facts as the game reads them now.
std::string DeviceFacts(Engine& engine) {
    const DeviceInfo& d = engine.device();
    std::string text = "{\"platform\":\"" + d.platform + "\",\"language\":\"" + d.systemLanguage +
                       "\",\"reachable\":" +
                       (d.reachability == NetworkReachability::NotReachable ? "false" : "true") +
                       ",\"screen\":{\"width\":" + std::to_string(d.screenWidth) +
                       ",\"height\":" + std::to_string(d.screenHeight) + "},\"safeArea\":{";
    const std::pair<const char*, float> area[] = {{"\"x\":", d.safeArea.x},
                                                  {",\"y\":", d.safeArea.y},
                                                  {",\"width\":", d.safeArea.width},
                                                  {",\"height\":", d.safeArea.height}};
    for (const auto& [key, value] : area) {
        text += key;
        AppendFixed(text, value, 2);
    }
    return text + "}}";
}

std::string WatchJson(const WatchReport& w) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "{\"playing\":%s,\"framesPlayed\":%llu,\"frames\":%llu,\"stated\":%lld,"
                  "\"ended\":%d,\"lastScore\":%s}",
                  w.playing ? "true" : "false", static_cast<unsigned long long>(w.framesPlayed),
                  static_cast<unsigned long long>(w.frames), static_cast<long long>(w.stated),
                  w.ended, w.lastScore ? std::to_string(*w.lastScore).c_str() : "null");
    return text;
}

}  // namespace

int RunWeb(const HeadlessOptions& run, const WebOptions& web) {
    // The run outlives this call: the page's loop owns it from here on.
    auto r = std::make_unique<WebRun>();
    r->run = run;
    r->web = web;
    r->context = OpenWebGl();
    std::string error;
    if (r->context > 0) r->gpu = Gles2Device::Create(error);
    if (!r->gpu) {
        const std::string why = r->context > 0 ? "the GLES2 device failed: " + error
                                               : std::string("this browser gives no WebGL");
        std::fprintf(stderr, "beetle: %s\n", why.c_str());
        TellPageNoWebGl(why);
        return 1;
    }

    EngineSetup setup;
    setup.seed = run.seed;
    setup.device.platform = "web";
    setup.device.dpi = 0;  // a page cannot tell the screen's real density
    setup.device.systemLanguage = LanguageOfTag(run.language.value_or(BrowserLanguage()));
    setup.device.touchScreen = BrowserTouchScreen();
    const bool online = BrowserOnline();
    setup.device.reachability =
        online ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
    setup.store = std::make_unique<LocalStorageStore>(std::make_unique<BrowserStorage>());
    setup.audioOut = std::make_unique<SilentOut>();  // until the first gesture
    setup.sdk = run.sdk;
    // No data folder on a page: the leaderboard lives beside the preferences.
    if (!setup.sdk.gameServices.keeper)
        setup.sdk.gameServices.keeper =
            StorageLeaderboardKeeper(std::make_shared<BrowserStorage>());
    // The game server's client keeps its token, board and waiting reports in the page's storage.
    setup.sdk.onlineShelf = std::make_shared<StorageShelf>(std::make_shared<BrowserStorage>());
    r->engine = std::make_unique<Engine>(std::move(setup));
    if (PageVibrates())
        Haptics::Of(*r->engine).SetMotor([](HapticCue cue) { VibratePage(VibrationPattern(cue)); });
    r->input = std::make_unique<WebInput>(
        r->engine->inputCollector(), r->layout,
        [&engine = *r->engine](bool focused) { engine.SetFocused(focused); },
        [&run = *r] { HearFromGesture(run); });
    const auto storage = std::make_shared<BrowserStorage>();
    RideRecorder::Of(*r->engine).KeepWith(StorageRideKeeper(*r->engine, storage));
    // The game may ask to watch the best ride kept in the storage, which the page then plays.
    if (run.rideScenes) RideWatch::Of(*r->engine).Offer(StorageBestRide(storage), run.rideRules);
    if (run.setup) run.setup(*r->engine);

    std::optional<Font> font = Font::FromBytes(UiFontFile(), Font::BakeSize);
    // The page's clock starts with the host, when everything the first frame needs is made.
    r->host = std::make_unique<WebHost>(*r->gpu, web.materialTexture, r->layout, online, *r->input,
                                        *r->engine);
    if (font) r->host->screen().assets().font = std::make_shared<const Font>(std::move(*font));
    r->session = std::make_unique<RunSession>(*r->engine, *r->host, r->run, r->stopSignals);
    r->web.queries.emplace("page", [&run = *r](Engine&, std::string_view argument) {
        return PagePoint(run, argument);
    });
    r->web.queries.emplace("device", [](Engine& e, std::string_view) { return DeviceFacts(e); });
    // "math": the ride math's fingerprint, for the browser test to hold to the native build's.
    r->web.queries.emplace("math", [](Engine&, std::string_view) { return MathFingerprintJson(); });
    // The last finished ride's recording, as base64 (null before the first).
    r->web.queries.emplace("replay", [](Engine& e, std::string_view) {
        const std::string& file = RideRecorder::Of(e).lastFile();
        return file.empty() ? std::string("null") : "\"" + ToBase64(file) + "\"";
    });

    // The ride watched now ("playing", its frames played and all of them, the score its
    // recording states) and the watches played to their end with the last one's score.
    r->web.queries.emplace("watch", [&run = *r](Engine&, std::string_view) {
        return WatchJson(run.session->watchReport());
    });

    emscripten_set_visibilitychange_callback(r.get(), EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(r.get(), OnLeave);
    WebRun* page = r.release();
    beetle_page_offer_queries(page);
    // No return from here: the page's loop calls Frame on every animation frame.
    emscripten_set_main_loop_arg(Frame, page, 0, EM_TRUE);
    return 0;
}

}  // namespace engine

extern "C" {

// The queries' entry from the page (Module.query above).
EMSCRIPTEN_KEEPALIVE const char* beetle_query(void* run, const char* name, const char* argument) {
    auto& r = *static_cast<engine::WebRun*>(run);
    const auto found = r.web.queries.find(std::string_view(name));
    r.answer = found == r.web.queries.end() ? "null" : found->second(*r.engine, argument);
    return r.answer.c_str();
}
}
