// minizip, loaded with the first zip archive read (see LibraryOnDemand.h); most starts read none.
// Without the library no archive opens, and the reader reports the archive as unreadable.
#include <unzip.h>

#include "hostkit/foundation/LibraryOnDemand.h"

namespace {

hostkit::LibraryOnDemand s_minizip("libminizip.so.1", "no zip archive can be read");

} // namespace

#define VX_UNZIP_ENTRY(name) VX_ON_DEMAND_ENTRY(s_minizip, name)

extern "C" {

unzFile unzOpen(const char* path)
{
    VX_UNZIP_ENTRY(unzOpen);
    return real ? real(path) : nullptr;
}

int unzClose(unzFile file)
{
    VX_UNZIP_ENTRY(unzClose);
    return real ? real(file) : UNZ_PARAMERROR;
}

int unzGetGlobalInfo(unzFile file, unz_global_info* info)
{
    VX_UNZIP_ENTRY(unzGetGlobalInfo);
    return real ? real(file, info) : UNZ_PARAMERROR;
}

int unzGoToNextFile(unzFile file)
{
    VX_UNZIP_ENTRY(unzGoToNextFile);
    return real ? real(file) : UNZ_PARAMERROR;
}

int unzLocateFile(unzFile file, const char* name, int caseSensitivity)
{
    VX_UNZIP_ENTRY(unzLocateFile);
    return real ? real(file, name, caseSensitivity) : UNZ_PARAMERROR;
}

int unzGetCurrentFileInfo(unzFile file, unz_file_info* info, char* name, uLong nameSize, void* extra, uLong extraSize,
                          char* comment, uLong commentSize)
{
    VX_UNZIP_ENTRY(unzGetCurrentFileInfo);
    return real ? real(file, info, name, nameSize, extra, extraSize, comment, commentSize) : UNZ_PARAMERROR;
}

int unzOpenCurrentFile(unzFile file)
{
    VX_UNZIP_ENTRY(unzOpenCurrentFile);
    return real ? real(file) : UNZ_PARAMERROR;
}

int unzReadCurrentFile(unzFile file, voidp buffer, unsigned length)
{
    VX_UNZIP_ENTRY(unzReadCurrentFile);
    return real ? real(file, buffer, length) : UNZ_PARAMERROR;
}

int unzCloseCurrentFile(unzFile file)
{
    VX_UNZIP_ENTRY(unzCloseCurrentFile);
    return real ? real(file) : UNZ_PARAMERROR;
}

} // extern "C"
