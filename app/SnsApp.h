#pragma once
// The application object: holds the launch command and, while the host window is
// watched, ends the running modal loop once that window has gone.
#include "LaunchCommand.h"
#include "TavAtlExt.h"

class SnsApp : public CTavTimerHandler {
public:
    explicit SnsApp(LaunchCommand command) : command_(std::move(command)) {}

    int OnTimer(DWORD timerId, DWORD tick, DWORD percentOfPeriod) override;

    const LaunchCommand& Command() const { return command_; }
    LaunchCommand& Command() { return command_; }

private:
    LaunchCommand command_;
};
