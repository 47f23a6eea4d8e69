#include "engine/EngineState.h"

#include "engine/audio/AudioJournal.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Clock.h"
#include "engine/core/Delay.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/StrongHandles.h"
#include "engine/core/Workers.h"
#include "engine/debug/DebugConsole.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Graphics.h"
#include "engine/rendering/SortingLayer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneManager.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/QualitySettings.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/SystemInfo.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/social/SocialPlatform.h"
#include "engine/tween/Tweens.h"

namespace Engine {

void ResetState() {
    // The screen first, so that the new scenes lay out for it; then the objects, whose hooks may still use
    // time, tweens and sounds.
    Screen::Reset();
    // The cached templates are dropped from the persistent scene while it is still there to take them.
    Resources::Reset();
    SceneRuntime::Reset();
    Tweens::Reset();
    AudioJournal::Clear();
    AudioListener::Reset();
    // Pending delays are cancelled before the main-thread queue is emptied, so that no awaiting task
    // comes back into the fresh start.
    Timers::Reset();
    StrongHandles::Reset();
    MainThreadQueue::Discard();
    Time::Reset();
    Input::Reset();
    SystemInfo::Reset();
    QualitySettings::Reset();
    Application::Reset();
    DebugConsole::Reset();
    Graphics::Reset();
    SortingLayer::Reset();
    LayerMask::Reset();
    Haptics::Reset();
    SocialPlatforms::Social::SetActive(nullptr);
    Clock::SetSource({});
    Workers::SetThreadCount(0);
    SceneManager::sceneLoaded().Clear();
    SceneManager::sceneUnloaded().Clear();
    SceneManager::activeSceneChanged().Clear();
    Log::MessageReceived().Clear();
}

}  // namespace Engine
