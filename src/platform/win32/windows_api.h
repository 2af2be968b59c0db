#pragma once
// <windows.h> for the Windows backend and services, without the macros that would rename the
// platform door's own members (MessageBox, DrawText, PlaySound) and the file calls (DeleteFile).
#ifndef UNICODE
#define UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After it: they take its types.
#include <commdlg.h>
#include <mmsystem.h>
#include <shellapi.h>

#undef MessageBox
#undef DrawText
#undef PlaySound
#undef DeleteFile
#undef CopyFile
