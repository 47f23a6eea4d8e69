#pragma once

#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Delay.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/TaskAwait.h"
#include "host/web/HttpInterfaces.h"
#include "host/web/TaskExtensions.h"

// Policies around an HTTP operation; each is an operation itself, so they stack.
namespace Http {

// Sends the wrapped operation again while it fails: an error status (400 and above) or no response at all
// (a negative code, a network failure). The last response is delivered when the policy gives up; an
// exception of the wrapped operation (a cancellation) is not retried. A POST repeats an action on the
// server, so its operations are sent once unless the caller allows retrying them (SetRetryPost).
template <class T>
class BaseRepeater : public IHttpPolicy<T> {
public:
    explicit BaseRepeater(std::shared_ptr<IHttpOperation<T>> operation) : operation(std::move(operation)) {}

    Engine::Task<T> SendAsync(std::stop_token cancellationToken) override {
        auto self = std::dynamic_pointer_cast<BaseRepeater>(this->shared_from_this());  // alive until done
        Reset();
        while (true) {
            T response = co_await operation->SendAsync(cancellationToken);
            const int32_t code = response->ResponseCode();
            if (code >= 0 && code < HttpResponseCode::BadRequest) {
                co_return response;
            }
            if (IsPost && !retryPost) {
                co_return response;
            }
            const int32_t delay = GetNextDelayTime();
            if (delay < 0) {
                co_return response;
            }
            Engine::Log::Info("[BaseRepeater] Retry to perform operation in " + std::to_string(delay) +
                              " milliseconds.");
            co_await Engine::Delay(Engine::TimeSpan::FromMilliseconds(static_cast<double>(delay)), cancellationToken);
        }
    }

    // Milliseconds before the next send; negative to stop.
    virtual int32_t GetNextDelayTime() = 0;
    virtual void Reset() = 0;

    [[nodiscard]] bool RetryPost() const { return retryPost; }
    void SetRetryPost(bool value) { retryPost = value; }

    // Whether the operation is a POST (its response type tells).
    static constexpr bool IsPost = std::is_same_v<T, std::shared_ptr<IHttpPostResponse>>;

protected:
    std::shared_ptr<IHttpOperation<T>> operation;

private:
    bool retryPost = false;
};

// Waits BaseDelay x attempt between sends, at most MaxDelay when that is set.
template <class T>
class IncrementalRepeater : public BaseRepeater<T> {
public:
    using BaseRepeater<T>::BaseRepeater;

    int32_t GetNextDelayTime() override {
        attempt += 1;
        if (MaxAttempts > 0 && attempt >= MaxAttempts) {
            return -1;
        }
        const int64_t delay = static_cast<int64_t>(BaseDelay) * attempt;
        if (MaxDelay > 0 && MaxDelay < delay) {
            return MaxDelay;
        }
        return static_cast<int32_t>(std::min<int64_t>(delay, INT32_MAX));
    }
    void Reset() override { attempt = 0; }

    int32_t BaseDelay = 1000;
    int32_t MaxDelay = 0;      // 0: no cap
    int32_t MaxAttempts = 3;   // sends, the first one included; 0 or less: no limit

private:
    int32_t attempt = 0;
};

// Waits Delay between sends.
template <class T>
class UniformRepeater : public BaseRepeater<T> {
public:
    using BaseRepeater<T>::BaseRepeater;

    int32_t GetNextDelayTime() override {
        if (MaxAttempts > 0) {
            attempt += 1;
            if (attempt >= MaxAttempts) {
                return -1;
            }
        }
        return Delay;
    }
    void Reset() override { attempt = 0; }

    int32_t Delay = 1000;
    int32_t MaxAttempts = 2;  // sends, the first one included; 0 or less: no limit

private:
    int32_t attempt = 0;
};

// Holds the send back until the device has network access.
template <class T>
class InternetReachabilityWaiter : public IHttpPolicy<T> {
public:
    explicit InternetReachabilityWaiter(std::shared_ptr<IHttpOperation<T>> operation) : operation(std::move(operation)) {}

    Engine::Task<T> SendAsync(std::stop_token cancellationToken) override {
        auto self = std::dynamic_pointer_cast<InternetReachabilityWaiter>(this->shared_from_this());
        co_await TaskExtensions::WaitForInternetReachableAsync(cancellationToken);
        co_return co_await operation->SendAsync(cancellationToken);
    }

private:
    std::shared_ptr<IHttpOperation<T>> operation;
};

class IncrementalRepeaterExtensions {
public:
    template <class T>
    static std::shared_ptr<IncrementalRepeater<T>> AddIncrementalRepeater(std::shared_ptr<IHttpOperation<T>> operation) {
        return std::make_shared<IncrementalRepeater<T>>(std::move(operation));
    }
    template <class Op>
    static auto AddIncrementalRepeater(const std::shared_ptr<Op>& operation) {
        return AddIncrementalRepeater(Upcast(operation));
    }
    template <class R>
    static R SetBaseDelay(R repeater, int32_t delay) {
        repeater->BaseDelay = delay;
        return repeater;
    }
    template <class R>
    static R SetMaxDelay(R repeater, int32_t delay) {
        repeater->MaxDelay = delay;
        return repeater;
    }
    template <class R>
    static R SetMaxAttempts(R repeater, int32_t maxAttempts) {
        repeater->MaxAttempts = maxAttempts;
        return repeater;
    }
    template <class R>
    static R MakeInfinity(R repeater) {
        repeater->MaxAttempts = 0;
        return repeater;
    }

private:
    template <class Op>
    static auto Upcast(const std::shared_ptr<Op>& operation) {
        using Response = decltype(std::declval<Op&>().SendAsync(std::stop_token()).Result());
        return std::shared_ptr<IHttpOperation<std::remove_cvref_t<Response>>>(operation);
    }
    friend class UniformRepeaterExtensions;
    friend class InternetReachabilityWaiterExtensions;
};

class UniformRepeaterExtensions {
public:
    template <class T>
    static std::shared_ptr<UniformRepeater<T>> AddUniformRepeater(std::shared_ptr<IHttpOperation<T>> operation) {
        return std::make_shared<UniformRepeater<T>>(std::move(operation));
    }
    template <class Op>
    static auto AddUniformRepeater(const std::shared_ptr<Op>& operation) {
        return AddUniformRepeater(IncrementalRepeaterExtensions::Upcast(operation));
    }
    template <class R>
    static R SetDelay(R repeater, int32_t delay) {
        repeater->Delay = delay;
        return repeater;
    }
    template <class R>
    static R SetMaxAttempts(R repeater, int32_t maxAttempts) {
        repeater->MaxAttempts = maxAttempts;
        return repeater;
    }
    template <class R>
    static R MakeInfinity(R repeater) {
        repeater->MaxAttempts = 0;
        return repeater;
    }
};

class InternetReachabilityWaiterExtensions {
public:
    template <class T>
    static std::shared_ptr<InternetReachabilityWaiter<T>> AddInternetReachabilityWaiter(
        std::shared_ptr<IHttpOperation<T>> operation) {
        return std::make_shared<InternetReachabilityWaiter<T>>(std::move(operation));
    }
    template <class Op>
    static auto AddInternetReachabilityWaiter(const std::shared_ptr<Op>& operation) {
        return AddInternetReachabilityWaiter(IncrementalRepeaterExtensions::Upcast(operation));
    }
};

// Lets a repeater send a POST again; without it a POST is sent once.
class RepeaterExtensions {
public:
    template <class R>
    static R AllowPostRetry(R repeater) {
        repeater->SetRetryPost(true);
        return repeater;
    }
};

}  // namespace Http
