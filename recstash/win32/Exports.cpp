#include <windows.h>

// Filled in by the records store; until then every call reports failure.
extern "C" __declspec(dllexport) int __stdcall CreatDB() { return 1; }
extern "C" __declspec(dllexport) int __stdcall InsertData(const void*) { return 1; }
