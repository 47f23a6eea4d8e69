/*
 * Describes the sound module's classes to the engine's type registry: base, default constructor
 * and the fields that can be reached by name. One function does it all in a fixed order: framework
 * types, the two sound data types, the channel component, the manager, then the manager's nested
 * types.
 */
#include "shell/sound/SoundRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/resources/ScriptableObject.h"
#include "framework/FrameworkRegistration.h"
#include "framework/singletons/SingletonBehaviour.h"
#include "shell/sound/SoundConfig.h"
#include "shell/sound/SoundConfigsContainer.h"
#include "shell/sound/SoundManager.h"
#include "shell/sound/SoundsSourceController.h"

void RegisterSoundTypes() {
    using Engine::TypeRegistry;
    using namespace Modules::Sound;
    const char* ns = "Modules.Sound";

    RegisterFrameworkTypes();

    TypeRegistry::Register<SoundConfig>(ns, "SoundConfig", ns)
        .Base<Engine::Component>()
        .Constructor<>()
        .Field("audioClip", &SoundConfig::audioClip)
        .Field("volume", &SoundConfig::volume)
        .Field("pitch", &SoundConfig::pitch)
        .Field("shouldIgnoreSourcesLimit", &SoundConfig::shouldIgnoreSourcesLimit);
    TypeRegistry::Register<SoundConfigsContainer>(ns, "SoundConfigsContainer", ns)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("soundConfigsAssetsLink", &SoundConfigsContainer::soundConfigsAssetsLink);
    // No fields are listed, because the controller builds its source pool in Awake.
    TypeRegistry::Register<SoundsSourceController>(ns, "SoundsSourceController", ns)
        .Base<Engine::Behaviour>()
        .Constructor<>();
    // Binding these private members compiles only because SoundManager declares this function a
    // friend. The tracking maps and caches are not listed.
    TypeRegistry::Register<SoundManager>(ns, "SoundManager", ns)
        .Base<Engine::Behaviour>()
        .Interface<Modules::General::ISingletonBehaviour>()
        .Constructor<>()
        .Field("musicController", &SoundManager::musicController)
        .Field("soundController", &SoundManager::soundController)
        .Field("containers", &SoundManager::containers);
    TypeRegistry::RegisterNested<SoundManager::MusicCategory, SoundManager>("MusicCategory")
        .Value("None", SoundManager::MusicCategory::None)
        .Value("UI", SoundManager::MusicCategory::UI)
        .Value("InGame", SoundManager::MusicCategory::InGame)
        .Value("Music", SoundManager::MusicCategory::Music);
    // The element type of the manager's containers field. The registered names are separate
    // strings, so renaming a C++ member does not change them.
    TypeRegistry::RegisterNested<SoundManager::SoundContainerByCategory, SoundManager>(
        "SoundContainerByCategory")
        .Field("category", &SoundManager::SoundContainerByCategory::category)
        .Field("itemsContainer", &SoundManager::SoundContainerByCategory::itemsContainer)
        .Field("categoryMixerGroup", &SoundManager::SoundContainerByCategory::categoryMixerGroup);
}
