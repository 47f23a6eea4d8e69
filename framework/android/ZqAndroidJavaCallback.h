#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/scene/GameObject.h"
#include "framework/android/ThreadDispatcher.h"
#include "framework/android/ZqAndroidCallback.h"
#include "sdk/java/VellumkitCallback.h"

namespace Modules::General {

// Java callback proxies: objects implementing the Java library's callback interface, handed to Java as
// call arguments, that forward each OnCallback to a native handler of the same shape.
class ZqAndroidJavaCallback {
public:
    class AndroidJavaProxyCallback : public Sdk::Java::IVellumkitCallback {
    public:
        static constexpr std::string_view VELLUMKIT_INTERFACE_CALLBACK =
            "com.vellumkit.ZqActivity.IVellumkitCallback";
        static_assert(VELLUMKIT_INTERFACE_CALLBACK == Sdk::Java::IVellumkitCallback::kJavaInterface);

        // Makes the "AndroidCallbacksDummy" object when there is none (only the main thread can).
        explicit AndroidJavaProxyCallback(ZqAndroidCallback callback);

        // The owner of delayed callbacks: an object of the current scene, made again by the next proxy
        // once a scene change destroyed it.
        [[nodiscard]] static Engine::Ref<Engine::GameObject> dummyObject();
        // Forgets the scheduler target; the next proxy makes a new one. Part of ResetFrameworkState.
        static void ResetDummyObject();

        void OnCallback() override;
        void OnCallback(const Sdk::Java::JavaString& message) override;
        void OnCallback(const Sdk::Java::JavaString& messageString, bool messageBool) override;
        void OnCallback(const Sdk::Java::JavaString& messageString, int32_t messageInt) override;
        void OnCallback(const Sdk::Java::JavaString& messageString1,
                        const Sdk::Java::JavaString& messageString2) override;
        void OnCallback(const Sdk::Java::JavaString& messageString1,
                        const Sdk::Java::JavaString& messageString2, bool messageBool1,
                        bool messageBool2) override;
        void OnCallback(bool messageBool) override;
        void OnCallback(int32_t messageInt) override;
        void OnCallback(const Sdk::Java::JavaString& messageString1,
                        const Sdk::Java::JavaString& messageString2,
                        const Sdk::Java::JavaString& messageString3, int32_t messageInt) override;
        void OnCallback(const Sdk::Java::JavaString& messageString1,
                        const Sdk::Java::JavaString& messageString2, int32_t messageInt) override;
        void OnCallback(const Sdk::Java::JavaString& messageString1,
                        const Sdk::Java::JavaString& messageString2, int32_t messageInt1,
                        int32_t messageInt2) override;
        void OnCallback(int32_t messageInt, bool messageBool) override;
        void OnCallback(const Sdk::Java::JavaStringArray& messageStringArray) override;
        void OnCallback(int32_t v1, const Sdk::Java::JavaString& v2,
                        const Sdk::Java::JavaString& v3) override;
        void OnCallback(int32_t v1, const Sdk::Java::JavaString& v2) override;
        void OnCallback(int32_t v1, int32_t v2, const Sdk::Java::JavaString& v3) override;
        void OnCallback(int32_t v1, int32_t v2, const Sdk::Java::JavaString& v3,
                        const Sdk::Java::JavaString& v4) override;
        void OnCallback(int32_t v1, int32_t v2, int32_t v3, const Sdk::Java::JavaString& v4) override;
        void OnCallback(int32_t v1, int32_t v2, int32_t v3, const Sdk::Java::JavaString& v4,
                        const Sdk::Java::JavaString& v5) override;

    private:
        // The boundary with the Java thread: what the handler throws is logged here, never passed on.
        void Forward(Sdk::Java::JavaArguments args) const;

        ZqAndroidCallback proxyCallback;
    };

    // A proxy for callback, whose parameters pick the shape of OnCallback it serves; time as in
    // ZqAndroidCallback. Ready to be passed as an argument of a Java call.
    template <class... A>
    requires Sdk::Java::kIsCallbackShape<A...>
    static std::shared_ptr<AndroidJavaProxyCallback> ProxyCallback(Engine::Action<A...> callback,
                                                                   float time) {
        return ThreadDispatcher::CheckThreadAttach([&] {
            ZqAndroidCallback handler;
            handler.Setup(std::move(callback), time);
            return std::make_shared<AndroidJavaProxyCallback>(std::move(handler));
        });
    }
};

}  // namespace Modules::General
