// SetCookie and DeleteCookie: a task on the engine's IO thread each, and a bounded wait
// for its outcome.
#include "CookieRecord.h"
#include "CookieWait.h"
#include "LibraryState.h"
#include "TavWebBrowser.h"

#include <atomic>
#include <new>

namespace {

// Shared by the caller and the task: a task that runs after the caller gave up writes
// only here.
class CompletionState final : public TavEngineCompletion {
public:
    void AddRef() override { ++references_; }
    void Release() override {
        if (--references_ == 0) {
            delete this;
        }
    }
    void Complete(bool success) override {
        if (success) {
            done_ = true;
        }
    }
    static bool IsDone(void* state) { return static_cast<CompletionState*>(state)->done_; }

private:
    ~CompletionState() = default;
    std::atomic<long> references_{1};
    std::atomic<bool> done_{false};
};

// Owns copies of its inputs, since the caller may have returned when it runs.
class CookieTask : public TavEngineTask {
public:
    CookieTask(const TavEngineFunctions* engine, CompletionState* state)
        : engine_(engine), state_(state) {
        state_->AddRef();
    }
    void AddRef() override { ++references_; }
    void Release() override {
        if (--references_ == 0) {
            delete this;
        }
    }

protected:
    virtual ~CookieTask() { state_->Release(); }
    const TavEngineFunctions* engine_;
    CompletionState* state_;

private:
    std::atomic<long> references_{1};
};

class SetCookieTask final : public CookieTask {
public:
    SetCookieTask(const TavEngineFunctions* engine, CompletionState* state, const CookieData& data)
        : CookieTask(engine, state) {
        CopyCookieData(data, data_);
    }
    void Execute() override { engine_->setCookie(data_.url.text, &data_.cookie, state_); }

private:
    ~SetCookieTask() override { ClearCookieData(data_); }
    CookieData data_{};
};

class DeleteCookiesTask final : public CookieTask {
public:
    DeleteCookiesTask(const TavEngineFunctions* engine, CompletionState* state, const char16_t* url,
                      const char16_t* name)
        : CookieTask(engine, state) {
        TavEngineStringSet(url, TavEngineTextLength(url), &url_);
        TavEngineStringSet(name, TavEngineTextLength(name), &name_);
    }
    void Execute() override { engine_->deleteCookies(url_.text, name_.text, state_); }

private:
    ~DeleteCookiesTask() override {
        TavEngineStringClear(&url_);
        TavEngineStringClear(&name_);
    }
    TavEngineString url_{};
    TavEngineString name_{};
};

// Posts the task and waits for its outcome, letting the engine's notifications in.
bool PostAndWait(const TavEngineFunctions* engine, TavEngineTask* task, CompletionState* state) {
    engine->postTask(kTavEngineIoThread, task);
    task->Release();
    const bool done = engine->waitUntil(&CompletionState::IsDone, state, CookieWaitMilliseconds());
    state->Release();
    return done;
}

} // namespace

namespace TavWebBrowser {

bool SetCookie(const Cookie& cookie) {
    const TavEngineFunctions* engine = BoundEngine();
    if (engine == nullptr) {
        return false;
    }
    auto* state = new CompletionState;
    return PostAndWait(
        engine, new SetCookieTask(engine, state, *static_cast<CookieData*>(cookie.data_)), state);
}

bool DeleteCookie(const char16_t* url, const char16_t* name) {
    const TavEngineFunctions* engine = BoundEngine();
    if (engine == nullptr) {
        return false;
    }
    auto* state = new CompletionState;
    return PostAndWait(engine, new DeleteCookiesTask(engine, state, url, name), state);
}

} // namespace TavWebBrowser
