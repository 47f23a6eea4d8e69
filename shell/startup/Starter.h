#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "framework/initialization/InitializationStatus.h"
#include "shell/advertising/AdvertisingNecessaryInfo.h"
#include "shell/configs/BalanceData.h"
#include "shell/startup/LoaderScreen.h"

// The main scene's start-up object. On the cold start of the process it builds Env, registers the
// settings that the framework's ad and analytics services read, runs the start-up queue and, once the
// queue has completed, enters the first room and destroys itself. When the main scene was reloaded by a
// room switch it only hands over to the game's scene loader. Main thread only.
class Starter : public Engine::Behaviour {
public:
    using InitializationStatus = Modules::General::ServicesInitialization::InitializationStatus;

    Starter();

    // Cold start or reload: the balance provider and the quality level, then, on a cold start, the
    // technical steps 1 to 4 around Env::Create and Initialize.
    void Init();
    // Registers the analytics and ad settings and, when the queue configuration exists, starts the queue.
    void Initialize();
    // The queue has completed: ad listeners, the sound facade, the inactivity timer, then LoadGame.
    void Initialization_OnInitialized();
    // Logs every failing report of a queue service.
    static void Initialization_OnError(std::shared_ptr<Engine::Object> service, InitializationStatus status);
    // Enters the first room, hides the loader and destroys this object.
    void LoadGame();
    // The user's personal data was deleted: the game freezes under a grey overlay, silent.
    void AdvertisingNecessaryInfo_OnPersonalDataDeletingDetect();

    Engine::Ref<LoaderScreen> loaderScreen;
    // Enabled at the end of Initialize.
    Engine::Ref<Engine::Camera> starterCamera;
    Engine::Ref<BalanceData> balanceData;
    // The preferences store held no inventory record at this cold start.
    bool isFirstStart = false;
    std::shared_ptr<Code::Advertising::AdvertisingNecessaryInfo> advertisingNecessaryInfo;

protected:
    // Calls Init once, at the end of the frame the object starts in.
    void Start() override;

private:
    static Engine::Routine InitAtEndOfFrame(Engine::Ref<Starter> self);
};
