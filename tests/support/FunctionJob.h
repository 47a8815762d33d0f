#pragma once
// A background job that runs a function: tests of the wait window give the worker its body.
#include "TavBL.h"

#include <functional>
#include <utility>

class FunctionJob : public CTavMstJob {
public:
    explicit FunctionJob(std::function<void()> body) : body_(std::move(body)) {}
    void Run() override { body_(); }

private:
    std::function<void()> body_;
};
