// What the browser page may ask the running game, by name from JavaScript. The page's own
// tests and benchmark use it to aim real touches at the game's objects:
//
//   Module.ccall('town_locate', 'string', ['string'], ['PlayButton'])
//     -> {"x": 640, "y": 360, "active": true}   logical screen pixels (1280x720, y down), and
//        whether the object is active; or {"error": "..."}
//
// The reference is one of the script's (app/ObjectRef.h), "click:TYPE.OP" for the first
// clickable button whose listener calls TYPE.OP, or "ad:close" for the close button of the
// full-screen advertisement on screen (active once its countdown lets it be closed).
//
//   Module.ccall('town_pref', 'string', ['string', 'string'], ['king', 'int'])
//     -> {"value": 50}, or {"missing": true}   the stored preference of that type
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <string>

#include "app/ObjectRef.h"
#include "app/Renderer.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "platform/services/AdNetwork.h"

namespace town {
namespace {

Json Locate(std::string_view ref) {
    if (!World::Exists()) return Json{{"error", "the game is not running"}};
    if (ref == "ad:close") {
        AdNetwork* shown = AdNetworks::OnScreen();
        if (!shown) return Json{{"error", "no advertisement is on screen"}};
        // While its countdown runs the advertisement covers the game but cannot be closed.
        Renderer::PixelRect r = Renderer::AdCloseButton(Screen::width(), Screen::height());
        return Json{{"x", r.x + r.w / 2},
                    {"y", r.y + r.h / 2},
                    {"path", "ad:close"},
                    {"active", shown->screen()->CanClose()}};
    }
    const GameObject* object = nullptr;
    if (ref.starts_with("click:")) {
        std::string_view call = ref.substr(6);
        size_t dot = call.find('.');
        if (dot == std::string_view::npos) return Json{{"error", "expected click:TYPE.OP"}};
        Button* b = ObjectRef::ButtonCalling(call.substr(0, dot), call.substr(dot + 1));
        if (!b) return Json{{"error", "no active button calls " + std::string(call)}};
        object = b->gameObject();
    } else {
        auto found = ObjectRef::Resolve(ref);
        if (!found) return Json{{"error", found.error().message}};
        object = *found;
    }
    const Camera* camera = Camera::main();
    if (!camera) return Json{{"error", "the place has no active camera"}};
    Vec2 px = camera->WorldToScreenPoint(ObjectRef::AimPoint(*object));
    return Json{{"x", px.x},
                {"y", px.y},
                {"path", object->GetPath()},
                {"active", object->activeInHierarchy()}};
}

Json Pref(std::string_view key, std::string_view type) {
    if (!Prefs::IsOpen()) return Json{{"error", "the preferences store is not open"}};
    if (!Prefs::HasKey(key)) return Json{{"missing", true}};
    if (type == "int") return Json{{"value", Prefs::GetInt(key)}};
    if (type == "float") return Json{{"value", Prefs::GetFloat(key)}};
    if (type == "string") return Json{{"value", Prefs::GetString(key)}};
    return Json{{"error", "type is int, float or string"}};
}

}  // namespace
}  // namespace town

extern "C" EMSCRIPTEN_KEEPALIVE const char* town_locate(const char* ref) {
    static std::string answer;
    answer = town::Locate(ref ? ref : "").dump();
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* town_pref(const char* key, const char* type) {
    static std::string answer;
    answer = town::Pref(key ? key : "", type ? type : "").dump();
    return answer.c_str();
}

#endif
