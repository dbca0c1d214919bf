/*
 * Creates the engine's services in a runtime and registers the ordered steps that make up one
 * frame. InstallEngine installs the services first, then fetches the ones the steps drive and
 * captures them by reference. Some steps call the runtime itself, such as update and routines, and
 * the others work on a single service. Data moves down the list, from input through game logic to
 * layout, sound and the finished frame.
 */
#include "engine/host/frame_schedule.h"

#include "engine/audio/audio_world.h"
#include "engine/core/developer_console.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/device/application.h"
#include "engine/device/device.h"
#include "engine/device/permissions_bridge.h"
#include "engine/device/advert_service.h"
#include "engine/device/rating_service.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/locale/localization.h"
#include "engine/net/http.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_world.h"
#include "engine/tween/tween_world.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_render_list.h"

namespace engine {

namespace {

void InstallServices(Runtime& rt) {
    // Destroyed in reverse: the ones installed last may use the earlier ones on the way out.
    rt.Install<Prefs>();
    // Prefs, first in, is the last to go, so the services below can still reach it while they are
    // destroyed.
    rt.Install<Localization>();
    rt.Install<DeveloperConsole>();
    rt.Install<Screen>();
    rt.Install<Application>();
    rt.Install<Device>();
    rt.Install<RatingService>();
    rt.Install<AdvertService>();
    rt.Install<PermissionsBridge>();
    rt.Install<Input>();
    rt.Install<Http>();
    rt.Install<Resources>();
    rt.Install<RenderSettings>();
    rt.Install<QualitySettings>();
    rt.Install<RenderWorld>();
    rt.Install<AudioWorld>();
    rt.Install<PhysicsWorld>();
    rt.Install<TweenWorld>();
    rt.Install<CanvasRegistry>();
    rt.Install<UIRenderList>();
    rt.Install<EventSystem>();
    // Last in and so first destroyed, while RenderWorld and UIRenderList still exist.
    rt.Install<RenderFrame>();
}

// Focus and pause reach the components right after the input they came with.
void BeginInputFrame(Runtime& rt, Input& input) {
    input.BeginFrame(rt.unscaledDeltaTime());
    for (const AppEvent& e : input.PopFocusEvents()) {
        // Events go out in the order they were popped; a kind other than Focus is sent as a pause.
        if (e.kind == AppEvent::Kind::Focus) rt.SendApplicationFocus(e.value);
        else rt.SendApplicationPause(e.value);
    }
}

}  // namespace

void InstallEngine(Runtime& rt) {
    InstallServices(rt);
    // The steps keep these references for every later frame, so the services must stay in place
    // for as long as the schedule can run.
    Input& input = rt.Get<Input>();
    Http& http = rt.Get<Http>();
    EventSystem& events = rt.Get<EventSystem>();
    PhysicsWorld& physics = rt.Get<PhysicsWorld>();
    TweenWorld& tweens = rt.Get<TweenWorld>();
    CanvasRegistry& canvases = rt.Get<CanvasRegistry>();
    RenderWorld& render = rt.Get<RenderWorld>();
    AudioWorld& audio = rt.Get<AudioWorld>();
    RenderFrame& frame = rt.Get<RenderFrame>();
    // The order decides what a step can see. Input and pointer routing precede update, so
    // components react in the same frame. Tweens run between update and late update, so late
    // update sees the tweened values, and layout follows both.
    rt.SetSchedule({
        {"input", [&rt, &input] { BeginInputFrame(rt, input); }},
        {"http", [&http] { http.Pump(); }},
        {"ui pointers", [&events] { events.Process(); }},
        {"physics", [&physics] { physics.Step(); }},
        {"start", [&rt] { rt.StartStep(); }},
        {"update", [&rt] { rt.UpdateStep(); }},
        {"routines", [&rt] { rt.RoutinesStep(); }},
        {"tweens", [&tweens] { tweens.Update(); }},
        {"late update", [&rt] { rt.LateUpdateStep(); }},
        {"ui layout",
         [&canvases] {
             // Both calls share one step, so no other step can come between the refresh and the
             // layouts.
             canvases.Refresh();
             canvases.ApplyLayouts();
         }},
        {"particles and trails", [&render] { render.Simulate(); }},
        {"audio", [&audio] { audio.Tick(); }},
        {"destroys", [&rt] { rt.DestroysStep(); }},
        {"scene loads", [&rt] { rt.SceneLoadsStep(); }},
        // The finished frame, recorded when the backend (or a test) asks for it.
        {"render frame", [&frame] { frame.EndFrame(); }},
    });
}

}  // namespace engine
