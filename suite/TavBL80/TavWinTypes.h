#pragma once
// Win32-shaped scalar types shared by the suite libraries and the program. Windows are
// X11 window ids (0 = none); module handles are opaque pointers.
#include <cstdint>

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HWND = uintptr_t;
using HINSTANCE = void*;
using HMODULE = void*;
using HKEY = uintptr_t;

constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct POINT {
    LONG x;
    LONG y;
};

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

#define TAV_EXPORT __attribute__((visibility("default")))
