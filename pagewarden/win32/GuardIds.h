#pragma once
// The identifiers the guard is known by.

#include <windows.h>

#include <oaidl.h>

namespace tallyra::pagewarden::win32 {

// IEEventHook
inline constexpr CLSID kGuardClassId{
    0x6B1E39A4, 0x27C5, 0x4F0D, {0xB8, 0x3E, 0x5D, 0x90, 0xC2, 0xA7, 0xE6, 0x14}};
// IIEEventHook
inline constexpr IID kGuardInterfaceId{
    0xD94C1E62, 0x3B7A, 0x4F05, {0xA6, 0xE8, 0x2C, 0x5D, 0x80, 0xB7, 0x1F, 0x93}};
// Pagewarden_TLB
inline constexpr GUID kTypeLibraryId{
    0x5E27A9D4, 0xC6B1, 0x4A3F, {0x8D, 0x52, 0x91, 0xF0, 0x7B, 0x3E, 0x6C, 0x08}};
inline constexpr WORD kTypeLibraryMajor = 1;
inline constexpr WORD kTypeLibraryMinor = 0;
inline constexpr LCID kTypeLibraryLocale = 0x0409;

inline constexpr wchar_t kGuardProgId[] = L"Pagewarden_TLB.IEEventHook";

// DWebBrowserEvents2 dispatch identifiers the guard handles.
inline constexpr DISPID kBeforeNavigate2 = 250;
inline constexpr DISPID kNewWindow2 = 251;
inline constexpr DISPID kOnToolBar = 255;

}  // namespace tallyra::pagewarden::win32
