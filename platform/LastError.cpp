/*
 * Keeps one error code per thread, so a failure on one thread never overwrites the code another is
 * about to read, and separately maps errno values onto the same codes.
 */
#include "platform/LastError.h"

#include <cerrno>

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

DWORD GetLastError() {
    return lastError;
}

void SetLastError(DWORD errorCode) {
    lastError = errorCode;
}

namespace platform {

// Only translates: the result reaches GetLastError once a caller passes it to SetLastError.
DWORD errorFromErrno(int posixError) {
    switch (posixError) {
        case 0:
            return ERROR_SUCCESS;
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
            return ERROR_ACCESS_DENIED;
        case EEXIST:
            return ERROR_FILE_EXISTS;
        case ENOTEMPTY:
            return ERROR_DIR_NOT_EMPTY;
        case EMFILE:
        case ENFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case ENOSPC:
        case EDQUOT:
            return ERROR_DISK_FULL;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case EBADF:
            return ERROR_INVALID_HANDLE;
        case EINVAL:
            return ERROR_INVALID_PARAMETER;
        // Unlisted values, EIO for example, also become ERROR_ACCESS_DENIED, so a nonzero errno
        // never reads as ERROR_SUCCESS.
        default:
            return ERROR_ACCESS_DENIED;
    }
}

}  // namespace platform
