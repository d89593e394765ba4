// File calls over POSIX files. Paths are handset paths (see PathMapping.h); handles come from the
// kernel handle table and are closed with CloseHandle. Files are opened without emulating the
// handset's sharing modes: a file may be open more than once at the same moment.
#pragma once

#include "platform/KernelObject.h"
#include "platform/LastError.h"
#include "platform/WinTypes.h"

constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;

constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD FILE_SHARE_DELETE = 0x4;

constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_DEVICE = 0x40;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFFu;

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// Asynchronous reads and writes are not offered; the parameter is accepted and must be null.
struct OVERLAPPED;
typedef OVERLAPPED* LPOVERLAPPED;

// Opens or creates a file. Answers INVALID_HANDLE_VALUE on failure (GetLastError says why:
// ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_FILE_EXISTS, ERROR_ACCESS_DENIED for a folder,
// a FIFO, socket or device (refused at once, never waited on) or a forbidden file, ERROR_INVALID_NAME for a
// path that is not valid text). CREATE_ALWAYS and OPEN_ALWAYS on an existing file succeed and set
// ERROR_ALREADY_EXISTS.
HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);

// Reads up to bytesToRead bytes; TRUE with *bytesRead 0 at the end of the file.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped);

// Writes all bytesToWrite bytes, or fails (for instance ERROR_DISK_FULL) with *bytesWritten the
// count that reached the file.
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
               LPOVERLAPPED overlapped);

// Moves the file position. Without distanceHigh the distance is the signed 32-bit distanceLow;
// with it, the two form a signed 64-bit distance and *distanceHigh receives the new position's
// high half. Answers the new position's low half, or INVALID_SET_FILE_POINTER with the last error
// set (ERROR_NEGATIVE_SEEK before the start of the file). A position of exactly 0xFFFFFFFF is also
// answered as INVALID_SET_FILE_POINTER, with the last error ERROR_SUCCESS.
DWORD SetFilePointer(HANDLE file, LONG distanceLow, PLONG distanceHigh, DWORD moveMethod);

// The file's size: its low half, the high half into *sizeHigh when given; INVALID_FILE_SIZE with
// the last error set on failure.
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);

// Writes the file's data through to the storage device.
BOOL FlushFileBuffers(HANDLE file);

// FILE_ATTRIBUTE_DIRECTORY for a folder; FILE_ATTRIBUTE_DEVICE for anything else that is no
// regular file (a FIFO, socket or device, which CreateFileW refuses); FILE_ATTRIBUTE_NORMAL for a
// writable file, or FILE_ATTRIBUTE_READONLY for a file its owner may not write;
// INVALID_FILE_ATTRIBUTES when the path does not exist or cannot be reached.
DWORD GetFileAttributesW(LPCWSTR fileName);

// Deletes a file (never a folder).
BOOL DeleteFileW(LPCWSTR fileName);

// Renames a file; fails with ERROR_ALREADY_EXISTS when the new name exists.
BOOL MoveFileW(LPCWSTR existingFileName, LPCWSTR newFileName);

// Renames a file. With MOVEFILE_REPLACE_EXISTING an existing target is replaced in one atomic step
// (readers see the old or the new file, never a mix); with MOVEFILE_WRITE_THROUGH the rename is
// also made durable before the call returns. This is how stores are saved: write a temporary
// file, FlushFileBuffers, CloseHandle, then MoveFileExW over the old file.
BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags);

// Creates a folder; fails with ERROR_ALREADY_EXISTS when the path exists.
BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES security);
