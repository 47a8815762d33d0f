/*
 * Posts a quit once a full timer period finds the host window gone.
 */
#include "SnsApp.h"

int SnsApp::OnTimer(DWORD, DWORD, DWORD percentOfPeriod) {
    if (percentOfPeriod >= 100 && !IsWindow(HostWindowHandle(command_))) {
        PostQuitMessage(0);
    }
    return 1;
}
