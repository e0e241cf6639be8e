// A screen with one overlay canvas and helpers to place rects and drive the pointer,
// for the UI tests of this folder. The default screen is the 1080x1920 reference, so canvas
// units are screen pixels and the canvas centre is (540, 960).
#pragma once

#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace ui_testing {

inline constexpr engine::Vec2 ScreenCentre{540, 960};

enum class Pointer { Mouse, Touch };

class UiTest : public testing_support::EngineTest {
  protected:
    UiTest() : canvas_(&MakeCanvas("Canvas")) {}

    engine::Canvas& canvas() { return *canvas_; }

    engine::Canvas& MakeCanvas(std::string name, int sortingOrder = 0) {
        auto& go = Make(std::move(name));
        go.AddComponent<engine::RectTransform>();
        auto& c = go.AddComponent<engine::Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }

    // A rect of this size centred at this offset from its parent's centre (the canvas's when
    // no parent is given).
    engine::GameObject& MakeRect(std::string name, engine::Vec2 size, engine::Vec2 offset = {},
                                 engine::Transform* parent = nullptr) {
        auto& go = Make(std::move(name), parent ? parent : &canvas_->transform());
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(offset);
        return go;
    }

    void Press(Pointer p, engine::Vec2 at) {
        auto& in = engine().inputCollector();
        if (p == Pointer::Touch) {
            in.TouchDown(0, at);
        } else {
            in.MouseMove(at);
            in.MouseButton(true);
        }
        Step();
    }
    void Move(Pointer p, engine::Vec2 to) {
        auto& in = engine().inputCollector();
        if (p == Pointer::Touch) {
            in.TouchMove(0, to);
        } else {
            in.MouseMove(to);
        }
        Step();
    }
    void Release(Pointer p, engine::Vec2 at) {
        auto& in = engine().inputCollector();
        if (p == Pointer::Touch) {
            in.TouchUp(0, at);
        } else {
            in.MouseMove(at);
            in.MouseButton(false);
        }
        Step();
    }
    void Click(engine::Vec2 at, Pointer p = Pointer::Mouse) {
        Press(p, at);
        Release(p, at);
    }

  private:
    engine::Canvas* canvas_;
};

}  // namespace ui_testing
